// The sample league generator: repeatable, shaped like a league, and its files well formed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "src/anim/MotionStyles.h"
#include "src/season/FinanceWorth.h"
#include "src/stats/StatsDB.h"
#include "tools/mkdisc/league/League.h"
#include "platform/kernel/LittleEndian.h"

namespace
{
// One league is generated for the whole suite and shared by its tests, which get it only as a
// const reference, so no test can disturb the data another one reads.
class LeagueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once before the suite's first test. League() dereferences this pointer, so it may
        // be called only between here and TearDownTestSuite.
        s_league = new MkLeague_tLeague(MkLeague_Generate(MKLEAGUE_DEFAULT_SEED));
    }

    static void TearDownTestSuite()
    {
        delete s_league;
        s_league = nullptr;
    }

    static const MkLeague_tLeague& League()
    {
        return *s_league;
    }

    static MkLeague_tLeague* s_league;
};
MkLeague_tLeague* LeagueTest::s_league = nullptr;

// Looks for a zero inside the field's own n bytes. Tests call it before they treat a field as a C
// string, since strlen on an unterminated field would read beyond it.
bool _Terminated(const char* p, size_t n)
{
    return std::memchr(p, 0, n) != nullptr;
}

// Compares the finished files rather than the structures, so the repeatability covers the writing
// of the files as well as the generation.
TEST_F(LeagueTest, SameSeedSameBytesOtherSeedOtherLeague)
{
    const MkLeague_tLeague again = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    EXPECT_EQ(MkLeague_PlayerFile(again), MkLeague_PlayerFile(League()));
    EXPECT_EQ(MkLeague_TeamFile(again), MkLeague_TeamFile(League()));
    const MkLeague_tLeague other = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED + 1);
    EXPECT_NE(MkLeague_PlayerFile(other), MkLeague_PlayerFile(League()));
}

// Goes through all players once per club and sorts that club's men into major leaguers, with a
// league designation of at least 1, and minor leaguers. The lineup, rotation and position checks
// apply to the major leaguers only.
TEST_F(LeagueTest, EveryClubHasAFullMajorLeagueRoster)
{
    for (int iTeam = 0; iTeam < MKLEAGUE_CLUB_CNT; ++iTeam)
    {
        int nMajors = 0, nPitchers = 0, nMinors = 0;
        // Sets gather which slots and positions occur; comparing them with the full list
        // afterwards shows both that none is missing and that no number outside the list turns up.
        std::set<int> rotation, positions, slotsDH, slotsNoDH;
        std::map<char, int> roles, minorRoles;
        std::set<std::string> numbers;
        for (const Stats_tDBForm& p : League().aPlayers)
        {
            if (p.s8GEN_TEAMINX != iTeam)
                continue;
            // Takes exactly two bytes instead of reading up to a terminator, so a number that
            // fills both bytes is read correctly.
            numbers.insert(std::string(reinterpret_cast<const char*>(p.aGEN_NUMBER), 2));
            if (p.s8GEN_LEAGUE_DESIGNATION < 1)
            {
                ++nMinors;
                if (p.s8GEN_POSITION == 1)
                    ++minorRoles[static_cast<char>(p.cPITCH_ROLE)];
                continue;
            }
            ++nMajors;
            if (p.s8GEN_POSITION == 1)
            {
                ++nPitchers;
                ++roles[static_cast<char>(p.cPITCH_ROLE)];
                if (p.s8STARTING_PITCHING_ORDER > 0)
                    rotation.insert(p.s8STARTING_PITCHING_ORDER);
            }
            else
            {
                positions.insert(p.s8GEN_POSITION);
            }
            // Slot 0 means that the player is not in this lineup. Those who are in it must start
            // at their own position.
            if (p.s8HITTING_LINEUP_VS_RHP_DH)
            {
                slotsDH.insert(p.s8HITTING_LINEUP_VS_RHP_DH);
                EXPECT_EQ(p.s8STARTING_POSITION_RHP_DH, p.s8GEN_POSITION);
            }
            if (p.s8HITTING_LINEUP_VS_RHP)
            {
                slotsNoDH.insert(p.s8HITTING_LINEUP_VS_RHP);
                // Position 10 is the designated hitter, who has no place in the lineup without
                // one; that lineup has eight slots here instead of nine.
                EXPECT_NE(p.s8GEN_POSITION, 10);
            }
        }
        EXPECT_EQ(nMajors, 25) << iTeam;
        EXPECT_EQ(nPitchers, 12) << iTeam;
        // Indexing a map creates a missing role with the count 0, so a club without starters fails
        // the comparison and does not throw.
        EXPECT_GE(roles['S'], 5) << iTeam;
        EXPECT_EQ(roles['C'], 1) << iTeam;
        EXPECT_EQ(rotation, (std::set<int>{1, 2, 3, 4, 5})) << iTeam;
        EXPECT_EQ(positions, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10})) << iTeam;
        EXPECT_EQ(slotsDH, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << iTeam;
        EXPECT_EQ(slotsNoDH, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8})) << iTeam;
        EXPECT_EQ(nMinors, MKLEAGUE_MINORS_PER_CLUB) << iTeam;
        // As many different numbers as players: nobody in the club shares a uniform number, majors
        // and minors taken together.
        EXPECT_EQ(numbers.size(), static_cast<size_t>(25 + MKLEAGUE_MINORS_PER_CLUB)) << iTeam;
        EXPECT_GE(minorRoles['S'], 3) << iTeam;
        // With at least 5 starters in the majors and 3 in the minors, a club can have only 8 or 9
        // in all.
        EXPECT_LT(roles['S'] + minorRoles['S'], 10) << iTeam;
    }
}

TEST_F(LeagueTest, PlayersOutsideTheClubsAndIdentity)
{
    const auto& players = League().aPlayers;
    ASSERT_EQ(players.size(), static_cast<size_t>(MKLEAGUE_PLAYER_CNT));
    EXPECT_GT(players.size(), 1550u);
    std::map<int, int> byTeam;
    std::set<int> ids;
    std::set<std::string> names;
    for (const Stats_tDBForm& p : players)
    {
        ++byTeam[p.s8GEN_TEAMINX];
        ids.insert(p.s16GENERAL_ID);
        EXPECT_TRUE(_Terminated(p.aGEN_NAME, sizeof(p.aGEN_NAME)));
        EXPECT_TRUE(_Terminated(p.aGEN_INITIAL_, sizeof(p.aGEN_INITIAL_)));
        EXPECT_TRUE(_Terminated(p.aGEN_BACK_PRINT_UNIFORM, sizeof(p.aGEN_BACK_PRINT_UNIFORM)));
        EXPECT_NE(std::strchr(p.aGEN_INITIAL_, ' '), nullptr) << p.aGEN_INITIAL_;
        names.insert(p.aGEN_NAME);
        EXPECT_TRUE(p.s8GEN_POSITION >= 1 && p.s8GEN_POSITION <= 10);
        // Holds in both directions: every player in the created group carries the 'Y' mark, and
        // nobody outside it does.
        EXPECT_EQ(p.cIS_BUILD_A_PLAYER_SLOT == 'Y', p.s8GEN_TEAMINX == STATS_TEAM_CREATED);
        EXPECT_EQ(p.s8GEN_SIDE_IN_GAME, 0);
        EXPECT_EQ(p.s16GEN_CAREER_STATS_INDEX, -1);
    }
    // As many different ids and names as players, so each is unique in the whole league; the
    // career test relies on this when it looks players up by id.
    EXPECT_EQ(ids.size(), players.size());
    EXPECT_EQ(names.size(), players.size());
    EXPECT_EQ(byTeam[STATS_TEAM_FREE_AGENT], MKLEAGUE_FREE_AGENTS);
    // Enough free agents to fill rosters, in every pitching role (-1 closer, 0 reliever, 1
    // starter) and at every fielding position.
    EXPECT_GE(MKLEAGUE_FREE_AGENTS, 100);
    std::set<int> freeKinds;
    for (const Stats_tDBForm& p : players)
        if (p.s8GEN_TEAMINX == STATS_TEAM_FREE_AGENT)
            freeKinds.insert(p.s8GEN_POSITION != 1  ? p.s8GEN_POSITION
                             : p.cPITCH_ROLE == 'S' ? 1
                             : p.cPITCH_ROLE == 'C' ? -1
                                                    : 0);
    // Positions 2 to 10 stand for themselves and position 1 is split into three roles, which makes
    // twelve kinds that must all be on offer.
    EXPECT_EQ(freeKinds, (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(byTeam[STATS_TEAM_NONE], MKLEAGUE_PROSPECTS);
    EXPECT_EQ(byTeam[STATS_TEAM_CREATED], MKLEAGUE_CREATED_SLOTS);
    // Nobody may belong to teams 30 to 32. count() is used because indexing the map would insert
    // the very keys being asked about.
    EXPECT_EQ(byTeam.count(30) + byTeam.count(31) + byTeam.count(32), 0u);
}

// Gathers sums and sums of squares in one pass, apart for minors (index 0) and majors (index 1),
// and works out mean and deviation from them afterwards.
TEST_F(LeagueTest, RatingsAreSpreadLikeALeague)
{
    double aSum[2] = {}, aSq[2] = {};
    int aCnt[2] = {}, iMin = 100, iMax = 0;
    for (const Stats_tDBForm& p : League().aPlayers)
    {
        // Negative team numbers are players without a club; they would blur the comparison between
        // majors and minors.
        if (p.s8GEN_TEAMINX < 0)
            continue;
        const int iMajor = p.s8GEN_LEAGUE_DESIGNATION >= 1 ? 1 : 0;
        aSum[iMajor] += p.s8GEN_RATING;
        aSq[iMajor] += p.s8GEN_RATING * p.s8GEN_RATING;
        ++aCnt[iMajor];
        if (iMajor)
        {
            iMin = std::min<int>(iMin, p.s8GEN_RATING);
            iMax = std::max<int>(iMax, p.s8GEN_RATING);
        }
    }
    const double fMajorMean = aSum[1] / aCnt[1];
    const double fMinorMean = aSum[0] / aCnt[0];
    // Mean of the squares minus square of the mean. Ratings of 60 and 80 give a mean of 70 and
    // 5,000 - 4,900 = 100, so a deviation of 10.
    const double fMajorDev = std::sqrt(aSq[1] / aCnt[1] - fMajorMean * fMajorMean);
    EXPECT_GT(fMajorMean, 58.0);
    EXPECT_LT(fMajorMean, 78.0);
    EXPECT_LT(fMinorMean, fMajorMean - 5.0);
    EXPECT_GT(fMajorDev, 5.0);
    EXPECT_LT(iMin, 55);
    EXPECT_GT(iMax, 85);
}

// Pitch speeds are miles per hour as the game throws them: major-league fastballs average about
// 92 mph between 84 and 100, every other pitch is slower than the pitcher's fastball and within
// the speeds the game allows its kind.
TEST_F(LeagueTest, PitchSpeedsAreMilesPerHour)
{
    // Holds a pointer to the speed field, so one loop can check all the secondary pitches, each
    // against its own limits.
    struct Kind
    {
        const char* pszName;
        int8_t Stats_tDBForm::*pSpeed;
        int iMin, iMax;
    };
    const Kind aKinds[] = {
        {"curve", &Stats_tDBForm::s8PITCH_CURVE_SPEED, 60, 90},
        {"slider", &Stats_tDBForm::s8PITCH_SLIDER_SPEED, 60, 95},
        {"changeup", &Stats_tDBForm::s8PITCH_CHANGEUP_SPEED, 60, 95},
        {"sinker", &Stats_tDBForm::s8PITCH_SINKER_SPEED, 80, 100},
        {"splitter", &Stats_tDBForm::s8PITCH_SPLITTER_SPEED, 80, 100},
        {"cutter", &Stats_tDBForm::s8PITCH_CUTTER_SPEED, 80, 100},
        {"screwball", &Stats_tDBForm::s8PITCH_SCREWBALL_SPEED, 60, 90},
        {"knuckleball", &Stats_tDBForm::s8PITCH_KNUCKLE_SPEED, 60, 80},
    };
    double fSum = 0.0;
    int nPitchers = 0, nSecondary = 0;
    for (const Stats_tDBForm& p : League().aPlayers)
    {
        if (p.s8GEN_POSITION != 1)
            continue;
        // Adds the player's id to any failure in this pass, since the checks below do not print
        // it.
        SCOPED_TRACE(p.s16GENERAL_ID);
        EXPECT_GE(p.s8PITCH_FASTBALL_SPEED, 84);
        EXPECT_LE(p.s8PITCH_FASTBALL_SPEED, 100);
        // The speed limits hold for every pitcher, but only major leaguers of the clubs count
        // towards the average checked at the end.
        if (p.s8GEN_TEAMINX >= 0 && p.s8GEN_LEAGUE_DESIGNATION >= 1)
        {
            fSum += p.s8PITCH_FASTBALL_SPEED;
            ++nPitchers;
        }
        for (const Kind& k : aKinds)
        {
            const int iSpeed = p.*k.pSpeed;
            if (iSpeed == 0)
                continue;  // not in his repertoire
            ++nSecondary;
            EXPECT_GE(iSpeed, k.iMin) << k.pszName;
            EXPECT_LE(iSpeed, k.iMax) << k.pszName;
            // Up to 3 mph above the fastball still passes: beside a fastball of 90, a sinker of 93
            // is accepted and one of 94 is not.
            EXPECT_LE(iSpeed, p.s8PITCH_FASTBALL_SPEED + 3) << k.pszName;
        }
    }
    ASSERT_GT(nPitchers, 100);
    // Shows that the limits above were really tested: if nearly all speeds were 0, the loop would
    // skip them and pass without checking anything.
    EXPECT_GT(nSecondary, nPitchers);
    EXPECT_NEAR(fSum / nPitchers, 92.0, 2.0);
}

// The game reads a pitch's control as its share of the league's range and fools the batter's
// speed guess only for strike-out ratings from 61: the average major-league pitcher's worst pitch
// sits low in that range (his misses reach the batter now and then) while the most precise keep
// the top, and most major-league pitchers are past the strike-out threshold.
TEST_F(LeagueTest, PitchControlBunchesLowAndStrikeOutStuffPassesTheThreshold)
{
    // The curve presses middling values down, 60 to 28, and stays within 1 to 100. The lower end
    // must not reach 0, because a stored 0 marks a pitch that the pitcher does not throw.
    EXPECT_EQ(MkLeague_StoredControl(0), 1);
    EXPECT_EQ(MkLeague_StoredControl(60), 28);
    EXPECT_EQ(MkLeague_StoredControl(100), 100);
    EXPECT_EQ(MkLeague_StoredControl(130), 100);
    int8_t Stats_tDBForm::*const apControl[] = {
        &Stats_tDBForm::s8PITCH_FASTBALL_CONTROL, &Stats_tDBForm::s8PITCH_CURVE_CONTROL,
        &Stats_tDBForm::s8PITCH_SLIDER_CONTROL,   &Stats_tDBForm::s8PITCH_CHANGEUP_CONTROL,
        &Stats_tDBForm::s8PITCH_SINKER_CONTROL,   &Stats_tDBForm::s8PITCH_SPLITTER_CONTROL,
        &Stats_tDBForm::s8PITCH_CUTTER_CONTROL,   &Stats_tDBForm::s8PITCH_SCREWBALL_CONTROL,
        &Stats_tDBForm::s8PITCH_KNUCKLE_CONTROL};
    // The range is taken from the fastball control of every pitcher, with or without a club. It
    // needs a pass of its own, since the shares below cannot be worked out until both ends are
    // known.
    int iMin = 100, iMax = 0;
    for (const Stats_tDBForm& p : League().aPlayers)
    {
        if (p.s8GEN_POSITION != 1)
            continue;
        iMin = std::min<int>(iMin, p.s8PITCH_FASTBALL_CONTROL);
        iMax = std::max<int>(iMax, p.s8PITCH_FASTBALL_CONTROL);
    }
    // The difference is the divisor for the shares below, so the two ends must not be equal.
    ASSERT_GT(iMax, iMin);
    double fShare = 0.0;
    int nMajors = 0, nPastThreshold = 0;
    for (const Stats_tDBForm& p : League().aPlayers)
    {
        if (p.s8GEN_POSITION != 1 || p.s8GEN_TEAMINX < 0 || p.s8GEN_LEAGUE_DESIGNATION < 1)
            continue;
        // Starts at 100, the highest value StoredControl gives, and drops to the lowest control
        // among the pitches he throws.
        int iWorst = 100;
        for (auto pControl : apControl)
        {
            if (p.*pControl != 0)
                iWorst = std::min<int>(iWorst, p.*pControl);
        }
        // Where the worst pitch lies in the range, from 0 to 1. In a range of 10 to 100, a worst
        // control of 28 gives 18 / 90 = 0.20, between the two limits below. The cast keeps the
        // division from being cut to a whole number.
        fShare += static_cast<double>(iWorst - iMin) / (iMax - iMin);
        nPastThreshold += p.s8PITCHING_SO >= 61 ? 1 : 0;
        ++nMajors;
    }
    ASSERT_GT(nMajors, 100);
    EXPECT_GT(iMax, 90);
    EXPECT_GT(fShare / nMajors, 0.12);
    EXPECT_LT(fShare / nMajors, 0.35);
    EXPECT_GT(nPastThreshold, nMajors / 2);
}

TEST_F(LeagueTest, HittersContactAndPowerAreOnTheTeamRatingsScale)
{
    // Major-league position players' contact and power against right-handers: centred near 50
    // (the regulars near 55), a standard deviation near 12, so the team ratings do not saturate.
    for (int8_t Stats_tDBForm::*pField :
         {&Stats_tDBForm::s8HITTING_RHP, &Stats_tDBForm::s8HITTING_POWER_RHP})
    {
        // Starts afresh for each of the two fields, so contact and power have to meet the limits
        // separately.
        double fSum = 0, fSq = 0;
        int n = 0;
        for (const Stats_tDBForm& p : League().aPlayers)
        {
            if (p.s8GEN_TEAMINX < 0 || p.s8GEN_LEAGUE_DESIGNATION < 1 || p.s8GEN_POSITION == 1)
                continue;
            fSum += p.*pField;
            fSq += double(p.*pField) * p.*pField;
            ++n;
        }
        // 25 major leaguers less 12 pitchers leave 13 in each of the 30 clubs, or 390 players, so
        // the bound fails only if many are missing.
        ASSERT_GT(n, 300);
        const double fMean = fSum / n;
        const double fDev = std::sqrt(fSq / n - fMean * fMean);
        EXPECT_GT(fMean, 45.0);
        EXPECT_LT(fMean, 55.0);
        EXPECT_GT(fDev, 9.0);
        EXPECT_LT(fDev, 15.0);
    }
}

TEST_F(LeagueTest, ClubsFormTwoLeaguesOfThreeDivisions)
{
    const auto& teams = League().aTeams;
    ASSERT_EQ(teams.size(), static_cast<size_t>(MKLEAGUE_TEAM_CNT));
    std::map<std::string, int> divisions;
    std::set<std::string> abbrevs;
    std::set<int> stadiums, alphabet;
    for (int i = 0; i < MKLEAGUE_TEAM_CNT; ++i)
    {
        const Stats_tTeamDBForm& t = teams[static_cast<size_t>(i)];
        // A team's place in the list is also its number, which lets other code and tests fetch a
        // club by index.
        EXPECT_EQ(t.s8INDEX, i);
        EXPECT_TRUE(_Terminated(t.aNAME, sizeof(t.aNAME)));
        EXPECT_TRUE(_Terminated(t.aLOCATION, sizeof(t.aLOCATION)));
        EXPECT_GT(std::strlen(t.aNAME), 0u);
        // The teams after the clubs only need their index and readable names; they take no part in
        // divisions, stadiums or uniforms.
        if (i >= MKLEAGUE_CLUB_CNT)
            continue;
        // The code is two letters: N or A for the league, then W, C or E for the division. Clubs 0
        // to 15 are in the first league, 16 to 29 in the second.
        const std::string division(reinterpret_cast<const char*>(t.aDIVISION), 2);
        ++divisions[division];
        EXPECT_EQ(division[0], i < 16 ? 'N' : 'A') << i;
        abbrevs.insert(std::string(reinterpret_cast<const char*>(t.aABREVIATION), 3));
        // Collected to show that each club has a stadium and an alphabetical place of its own: 30
        // clubs must give 30 different values.
        stadiums.insert(t.s8STADIUM_INDEX);
        alphabet.insert(t.s8ALPHABET_ORDER);
        EXPECT_EQ(t.s8PITCHING_ROTATION_POS, 1);
        EXPECT_EQ(t.s8PITCHING_ROTATION_SIZE, 5);
        // Team select names the three classic uniforms from these.
        for (const auto& [pText, uSize] : {std::pair{t.aClassic1, sizeof(t.aClassic1)},
                                           std::pair{t.aClassic2, sizeof(t.aClassic2)},
                                           std::pair{t.aClassic3, sizeof(t.aClassic3)}})
        {
            EXPECT_TRUE(_Terminated(pText, uSize)) << i;
            EXPECT_GT(std::strlen(pText), 0u) << i;
        }
    }
    // Has to come before the sums below, because indexing the map with a missing division would
    // add it and change the size.
    EXPECT_EQ(divisions.size(), 6u);
    EXPECT_EQ(divisions["NW"] + divisions["NC"] + divisions["NE"], 16);
    EXPECT_EQ(divisions["AW"] + divisions["AC"] + divisions["AE"], 14);
    EXPECT_EQ(abbrevs.size(), 30u);
    EXPECT_EQ(stadiums.size(), 30u);
    EXPECT_EQ(alphabet.size(), 30u);
}

// Last season's record reads "W-L (place division)": 162 games, 62-100 wins, and places
// 1st, 2nd, ... within each division in order of wins.
TEST_F(LeagueTest, LastSeasonRecordsRankTheClubsOfEachDivision)
{
    struct Club
    {
        int iW;
        int iPlace;
    };
    std::map<std::string, std::vector<Club>> divisions;
    const char* aOrdinal[] = {"", "1st", "2nd", "3rd", "4th", "5th", "6th"};
    for (int i = 0; i < MKLEAGUE_CLUB_CNT; ++i)
    {
        const Stats_tTeamDBForm& t = League().aTeams[static_cast<size_t>(i)];
        ASSERT_TRUE(_Terminated(t.aGEN_2000_RECORD, sizeof(t.aGEN_2000_RECORD))) << i;
        int iW = 0, iL = 0, iPlace = 0;
        // Zeroed because %2c writes two characters and no terminator; the third byte then ends the
        // string. The width of 15 leaves room for a terminator in aDiv.
        char aOrd[3] = {}, aDiv[16] = {};
        // For "95-67 (2nd East)" the five conversions yield 95, 67, 2, "nd" and "East". The
        // closing bracket comes after the last conversion and does not affect the returned count,
        // so it is checked separately below.
        ASSERT_EQ(std::sscanf(t.aGEN_2000_RECORD, "%d-%d (%d%2c %15[A-Za-z])", &iW, &iL, &iPlace,
                              aOrd, aDiv),
                  5)
            << t.aGEN_2000_RECORD;
        EXPECT_EQ(iW + iL, 162) << t.aGEN_2000_RECORD;
        EXPECT_TRUE(iW >= 62 && iW <= 100) << t.aGEN_2000_RECORD;
        // An assertion, because the place is used as an index into aOrdinal, which has entries for
        // 0 to 6.
        ASSERT_TRUE(iPlace >= 1 && iPlace <= 6) << t.aGEN_2000_RECORD;
        // Puts the number and its two letters together again, 2 and "nd" to "2nd", so an ending
        // such as "2th" would fail.
        EXPECT_EQ(std::to_string(iPlace) + aOrd, aOrdinal[iPlace]) << t.aGEN_2000_RECORD;
        EXPECT_EQ(std::string(t.aGEN_2000_RECORD).back(), ')') << t.aGEN_2000_RECORD;
        const char c = char(t.aDIVISION[1]);
        EXPECT_STREQ(aDiv, c == 'W' ? "West" : c == 'C' ? "Central" : "East") << i;
        divisions[std::string(reinterpret_cast<const char*>(t.aDIVISION), 2)].push_back(
            {iW, iPlace});
    }
    for (auto& [name, clubs] : divisions)
    {
        std::sort(clubs.begin(), clubs.end(),
                  [](const Club& a, const Club& b) { return a.iPlace < b.iPlace; });
        // Once sorted, the club at index k must hold place k + 1, which rules out gaps and shared
        // places. Clubs with equal wins may stand next to each other in either order.
        for (size_t k = 0; k < clubs.size(); ++k)
        {
            EXPECT_EQ(clubs[k].iPlace, int(k) + 1) << name;
            if (k > 0)
            {
                EXPECT_GE(clubs[k - 1].iW, clubs[k].iW) << name;
            }
        }
    }
}

// The clubs' coaches are counted by club and kind, the free ones by kind alone. The list must hold
// all the clubs' staffs before its first free coach.
TEST_F(LeagueTest, EveryClubHasAStaffOfFiveAndFreeCoachesWait)
{
    const std::vector<Coach_tDBForm>& coaches = League().aCoaches;
    std::map<std::pair<int, char>, int> staff;
    std::map<char, int> free;
    std::set<std::string> names;
    std::set<int> ids;
    int nFree = 0;
    bool bFreeSeen = false;
    for (const Coach_tDBForm& c : coaches)
    {
        ASSERT_TRUE(_Terminated(c.aGEN_NAME, sizeof(c.aGEN_NAME)));
        // insert() reports false for a name already present, so the failure names the duplicate
        // itself.
        EXPECT_TRUE(names.insert(c.aGEN_NAME).second) << c.aGEN_NAME;
        EXPECT_TRUE(ids.insert(c.s16GEN_ID).second) << c.s16GEN_ID;
        // Must hold before the shares are looked up, since kShares.at() throws for a letter it
        // does not have.
        ASSERT_NE(std::strchr(MKLEAGUE_COACH_TYPES, c.cGEN_IS_A_SCOUT), nullptr);
        for (int r : {int(c.s8COACH_PITCHRATING), int(c.s8COACH_HITRATING)})
        {
            EXPECT_GE(r, MKLEAGUE_COACH_RATING_MIN);
            EXPECT_LE(r, MKLEAGUE_COACH_RATING_MAX);
        }
        // The time shares of the coach's own kind add up to his whole time.
        const int8_t* p = &c.s8MANAGER_COACH_TIME;
        // First index and number of shares for each kind. The runs follow one another and fill all
        // 17 places, 4 + 3 + 4 + 2 + 4; kind 'P', for example, owns 7 to 10.
        const std::map<char, std::pair<int, int>> kShares = {
            {'H', {0, 4}}, {'B', {4, 3}}, {'P', {7, 4}}, {'M', {11, 2}}, {'S', {13, 4}}};
        const auto [first, n] = kShares.at(char(c.cGEN_IS_A_SCOUT));
        int sum = 0;
        for (int i = 0; i < 17; ++i)
        {
            // Each share of the coach's own kind is at least 10, and the shares of the other kinds
            // must be 0.
            if (i >= first && i < first + n)
            {
                EXPECT_GE(p[i], 10);
                sum += p[i];
            }
            else
            {
                EXPECT_EQ(p[i], 0);
            }
        }
        EXPECT_EQ(sum, 100) << c.aGEN_NAME;
        // The stored salary must be what the game works out from the same record, so a change to
        // the formula or to the ratings it uses has to reach the generator too.
        EXPECT_EQ(c.s8GEN_SALARY, Coach_GetSalary(&c)) << c.aGEN_NAME;
        EXPECT_EQ(c.s8BEST_OFFER, -1);
        EXPECT_GE(c.s8GEN_CONTRACT_LENGTH, 1);
        EXPECT_LE(c.s8GEN_CONTRACT_LENGTH, MKLEAGUE_COACH_CONTRACT_MAX);
        if (c.s8GEN_TEAMINX >= 0)
        {
            EXPECT_FALSE(bFreeSeen) << "the clubs' staffs come first";
            EXPECT_LT(c.s8GEN_TEAMINX, MKLEAGUE_CLUB_CNT);
            ++staff[{c.s8GEN_TEAMINX, char(c.cGEN_IS_A_SCOUT)}];
        }
        else
        {
            bFreeSeen = true;
            ++nFree;
            ++free[char(c.cGEN_IS_A_SCOUT)];
            EXPECT_EQ(c.s8GEN_TEAMINX, -1);
            EXPECT_GE(c.s8YEARS_WANTED, 1);
            EXPECT_LE(c.s8YEARS_WANTED, MKLEAGUE_COACH_YEARS_WANTED_MAX);
        }
    }
    // Together with the loop below this gives exactly one coach of each kind per club: the size
    // shows that no pair is missing, the counts that none is doubled.
    EXPECT_EQ(staff.size(), size_t(MKLEAGUE_CLUB_CNT * MKLEAGUE_COACH_TYPE_CNT));
    for (const auto& [key, n] : staff)
    {
        EXPECT_EQ(n, 1) << key.first << " " << key.second;
    }
    // Works because each pair has just one coach, so the size of staff is also the number of
    // coaches employed.
    EXPECT_EQ(size_t(nFree) + staff.size(), coaches.size());
    ASSERT_EQ(free.size(), size_t(MKLEAGUE_COACH_TYPE_CNT));
    for (const auto& [cType, n] : free)
    {
        EXPECT_GE(n, MKLEAGUE_FREE_COACHES_MIN) << cType;
        EXPECT_LE(n, MKLEAGUE_FREE_COACHES_MAX) << cType;
    }
}

// Each member is checked with its own record size; for the last three, a size of 1 means that
// their length is counted in single bytes.
TEST_F(LeagueTest, ArchiveMembersAreWellFormedRecordFiles)
{
    const std::map<std::string, uint32_t> recordSizes = {
        {"FullLeagueStats.bin", 392}, {"TeamDB.bin", 292}, {"UserRecords.bin", 44},
        {"STADIUMDB.BIN", 188},       {"COACHDB.BIN", 64}, {"PITCHPROFILES.BIN", 1},
        {"BATTINGPROFILES.BIN", 1},   {"PLAYBASE.BIN", 1},
    };
    const std::vector<MkLeague_tFile> files = MkLeague_StatsMembers(League());
    ASSERT_EQ(files.size(), recordSizes.size());
    for (const MkLeague_tFile& f : files)
    {
        ASSERT_EQ(recordSizes.count(f.name), 1u) << f.name;
        EXPECT_TRUE(Stats_CheckRecordFile(f.name.c_str(), f.bytes.data(),
                                          static_cast<uint32_t>(f.bytes.size()),
                                          recordSizes.at(f.name), 0xFFFF))
            << f.name;
        // In the 12-byte header of a record file, bytes 4 to 7 hold the length of the whole file,
        // header included, and bytes 8 to 11 the number of records.
        const uint32_t nSize = Le_Read32(&f.bytes[4]);
        EXPECT_EQ(nSize, f.bytes.size()) << f.name;
    }
    const std::vector<uint8_t> users = MkLeague_UserFile(League());
    ASSERT_EQ(users.size(), 12u + 44u * MKLEAGUE_USER_SLOTS);
    for (int i = 0; i < MKLEAGUE_USER_SLOTS; ++i)
    {
        // The index is the first two bytes of a 44-byte record: that of slot 2 is at 12 + 88 =
        // 100. Every slot must start out marked as empty.
        const auto iIndex =
            static_cast<int16_t>(Le_Read16(&users[12 + 44 * static_cast<size_t>(i)]));
        EXPECT_EQ(iIndex, USER_INDEX_EMPTY);
    }
}
}  // namespace

namespace
{
// Checks the lines of batters and pitchers one by one, collects each player's years from both
// lists and then compares these years with his age.
TEST_F(LeagueTest, CareerSeasonsRunBackToAge22WithPlausibleLines)
{
    std::vector<Stats_tCareerBatterDBForm> bat;
    std::vector<Stats_tCareerPitcherDBForm> pitch;
    MkLeague_CareerSeasons(League(), &bat, &pitch);
    std::map<int, const Stats_tDBForm*> byId;
    for (const Stats_tDBForm& p : League().aPlayers)
        byId[p.s16GENERAL_ID] = &p;
    // Seasons of each player, checked for his age, kind and the years' run.
    std::map<int, std::vector<int>> years;
    int iLastId = -1;
    for (const Stats_tCareerBatterDBForm& r : bat)
    {
        // An id repeats for each of a player's seasons but must never go down, so his lines stand
        // together in the file.
        ASSERT_GE(r.s16GENERAL_ID, iLastId);  // ids ascending
        iLastId = r.s16GENERAL_ID;
        // An unknown id has to stop the test here: indexing byId would insert a null pointer, and
        // the next line would follow it.
        ASSERT_EQ(byId.count(r.s16GENERAL_ID), 1u);
        EXPECT_NE(byId[r.s16GENERAL_ID]->s8GEN_POSITION, 1);
        years[r.s16GENERAL_ID].push_back(r.s16YEAR);
        EXPECT_GE(r.s16ATBATS, 80);
        EXPECT_LE(r.s16ATBATS, 650);
        // The batting average in thousandths: 150 hits in 500 at-bats give 300, that is .300.
        const int iAvg = r.s16HITS * 1000 / r.s16ATBATS;
        EXPECT_GE(iAvg, 200) << r.s16GENERAL_ID << " " << r.s16YEAR;
        EXPECT_LE(iAvg, 330);
        EXPECT_GE(r.s8HOME_RUNS, 0);
        EXPECT_LE(r.s8HOME_RUNS, 50);
        // Doubles, triples and home runs are hits themselves, so together they cannot exceed the
        // hit total.
        EXPECT_LE(r.s8DOUBLES + r.s8TRIPLES + r.s8HOME_RUNS, r.s16HITS);
        EXPECT_GE(r.s8TEAM, 0);
        EXPECT_LT(r.s8TEAM, MKLEAGUE_CLUB_CNT);
    }
    iLastId = -1;
    for (const Stats_tCareerPitcherDBForm& r : pitch)
    {
        ASSERT_GE(r.s16GENERAL_ID, iLastId);
        iLastId = r.s16GENERAL_ID;
        ASSERT_EQ(byId.count(r.s16GENERAL_ID), 1u);
        EXPECT_EQ(byId[r.s16GENERAL_ID]->s8GEN_POSITION, 1);
        years[r.s16GENERAL_ID].push_back(r.s16YEAR);
        // Innings are stored in thirds, so 600 stands for 200 innings.
        const int iIP = r.s16IP_X3 / 3;
        EXPECT_GE(iIP, 20);
        EXPECT_LE(iIP, 250);
        // The earned run average times 100: 80 runs in 200 innings give 72,000 / 200 = 360, or
        // 3.60. The limits are therefore 2.50 and 6.00.
        const int iERA = r.s16ER * 900 / iIP;
        EXPECT_GE(iERA, 250) << r.s16GENERAL_ID << " " << r.s16YEAR;
        EXPECT_LE(iERA, 600);
        EXPECT_GE(r.s8WINS, 0);
        EXPECT_LE(r.s8WINS, 22);
        EXPECT_GE(r.s8LOSES, 0);
    }
    int nOlder = 0;
    for (const Stats_tDBForm& p : League().aPlayers)
    {
        // Players of team -2 and those of 23 or younger have no past seasons at all, neither as
        // batters nor as pitchers.
        if (p.s8GEN_TEAMINX == -2 || p.s8GEN_AGE <= 23)
        {
            EXPECT_EQ(years.count(p.s16GENERAL_ID), 0u);
            continue;
        }
        ++nOlder;
        const std::vector<int>& y = years[p.s16GENERAL_ID];
        // One season for each year of age from 22 up to last year, with 40 at most: a player of 30
        // has 8, and the youngest with any, at 24, has 2.
        ASSERT_EQ(int(y.size()), std::min(p.s8GEN_AGE - 22, 40)) << p.s16GENERAL_ID;
        // The years must run without a gap and end in MKLEAGUE_CAREER_LAST_YEAR; with 3 seasons
        // the first is that year less 2.
        for (size_t i = 0; i < y.size(); ++i)
            EXPECT_EQ(y[i], MKLEAGUE_CAREER_LAST_YEAR - int(y.size() - 1 - i));
    }
    EXPECT_GT(nOlder, 500);
    // Record files of 28- and 24-byte records, the same bytes on every build.
    const std::vector<MkLeague_tFile> files = MkLeague_CareerMembers(League());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "CAREERSTATSBATTING.BIN");
    EXPECT_EQ(Le_Read32(&files[0].bytes[8]), bat.size());
    EXPECT_EQ(files[0].bytes.size(), 12 + 28 * bat.size());
    EXPECT_EQ(files[1].name, "CAREERSTATSPITCHER.BIN");
    EXPECT_EQ(files[1].bytes.size(), 12 + 24 * pitch.size());
    // Generates the members a second time and expects the same bytes.
    EXPECT_EQ(MkLeague_CareerMembers(League())[1].bytes, files[1].bytes);
}

TEST_F(LeagueTest, SimulationRatingsFollowTheirDerivations)
{
    double fAggressiveness = 0;
    int nRegulars = 0;
    std::set<int> classes;
    for (const Stats_tDBForm& p : League().aPlayers)
    {
        if (p.s8GEN_TEAMINX < 0 || p.s8GEN_TEAMINX >= MKLEAGUE_CLUB_CNT)
            continue;
        // Walks and strike-outs derive from eye and contact as a new player's are recomputed.
        EXPECT_EQ(p.s8HITTING_ON_BY_WALK, static_cast<int>(p.s8HITTING_BB / 5.5)) << p.aGEN_NAME;
        // A contact rating of 45 gives 900 / 45 = 20. Ratings of 9 and below reach the cap of 100,
        // and zero or less is set to 100 directly, which avoids dividing by zero.
        EXPECT_EQ(p.s8HITTING_OUT_BY_KO,
                  p.s8HITTING_SO <= 0 ? 100 : std::min(900 / p.s8HITTING_SO, 100));
        if (p.s8GEN_POSITION == 1)
        {
            // The scale runs the other way for pitchers: the better the control, the fewer the
            // walks. A rating of 40 leaves 60 / 5.5 = 10.9, stored as 10.
            EXPECT_EQ(p.s8PITCH_BB, static_cast<int>((100.0f - p.s8PITCHING_BB) / 5.5f));
            // A rating of 54 gives 70 - 30 = 40 and 900 / 40 = 22.5, stored as 22; a higher rating
            // makes the divisor smaller and the result larger.
            EXPECT_EQ(p.s8PITCH_OUT_BY_KO,
                      static_cast<int>(900.0 / (70.0 - p.s8PITCHING_SO / 1.8)));
            EXPECT_EQ(p.s8HITTING_HIT_DISTRIBUTION, 0);
            // Pitchers leave here, so their fixed 0 does not count towards the hit distribution
            // classes that the other players have to cover.
            continue;
        }
        EXPECT_GE(p.s8HITTING_ON_BY_WALK, 5);
        EXPECT_LE(p.s8HITTING_ON_BY_WALK, 16);
        EXPECT_GE(p.s8HITTING_OUT_BY_GROUNDER, 0);
        classes.insert(p.s8HITTING_HIT_DISTRIBUTION);
        // Regulars are the major leaguers with a slot in the lineup that uses the designated
        // hitter; their average is what has to come out near 30.
        if (p.s8GEN_LEAGUE_DESIGNATION >= 1 && p.s8HITTING_LINEUP_VS_RHP_DH >= 1)
        {
            fAggressiveness += p.s8RUNNING_AGRESSIVENESS;
            ++nRegulars;
        }
    }
    EXPECT_EQ(classes, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_NEAR(fAggressiveness / nRegulars, 30.0, 4.0);
    // Home batters and road pitchers gain .004, road batters and home pitchers lose it.
    for (const Stats_tTeamDBForm& t : League().aTeams)
    {
        EXPECT_EQ(t.fHITTING_HOME_EFFECT, 0.004f);
        EXPECT_EQ(t.fPITCHING_ROAD_EFFECT, 0.004f);
        EXPECT_EQ(t.fHITTING_ROAD_EFFECT, -0.004f);
        EXPECT_EQ(t.fPITCHING_HOME_EFFECT, -0.004f);
    }
}
}  // namespace

// Every signature row of the style tables has players, so every signature animation on the
// disc is played by someone; no style lies outside its table.
TEST_F(LeagueTest, StylesCoverEverySignatureRow)
{
    std::set<int> windup, stretch, stance;
    for (const Stats_tDBForm& p : League().aPlayers)
    {
        ASSERT_GE(p.s8STYLE_STANCE, 0);
        // The range checks make the size checks at the end sufficient: N different values from 0
        // to N - 1 can only be all N rows.
        ASSERT_LT(p.s8STYLE_STANCE, Batter_kSigAnims);
        stance.insert(p.s8STYLE_STANCE);
        // Windup and stretch styles are looked at for pitchers only, while every player needs a
        // valid batting stance.
        if (p.s8GEN_POSITION == 1)
        {
            ASSERT_GE(p.s8STYLE_WINDUP, 0);
            ASSERT_LT(p.s8STYLE_WINDUP, Pitcher_kSigWindupAnims);
            ASSERT_GE(p.s8STYLE_PITCH, 0);
            ASSERT_LT(p.s8STYLE_PITCH, Pitcher_kSigStretchAnims);
            windup.insert(p.s8STYLE_WINDUP);
            stretch.insert(p.s8STYLE_PITCH);
        }
    }
    EXPECT_EQ(windup.size(), static_cast<size_t>(Pitcher_kSigWindupAnims));
    EXPECT_EQ(stretch.size(), static_cast<size_t>(Pitcher_kSigStretchAnims));
    EXPECT_EQ(stance.size(), static_cast<size_t>(Batter_kSigAnims));
}

TEST_F(LeagueTest, MoneyInBudgetPointsNearEachPlayersWorth)
{
    int aiPayroll[MKLEAGUE_CLUB_CNT] = {};
    int nContracts = 0, nEnding = 0, nRegulars = 0, nStars = 0, nMajors = 0;
    for (const Stats_tDBForm& p : League().aPlayers)
    {
        // The worth is cut to a whole number, as the stored value must be, so the true figure can
        // lie almost one point higher.
        const int iWorth = static_cast<int>(Finance_GetPlayerWorth(&p));
        EXPECT_EQ(p.s16GEN_VALUE, iWorth) << p.aGEN_NAME;
        EXPECT_EQ(p.s32GEN_FUTURESALARY, 0);
        const int iTeam = p.s8GEN_TEAMINX;
        const bool bClub = iTeam >= 0 && iTeam < MKLEAGUE_CLUB_CNT;
        const int iSalary = p.s16GEN_SALARY;
        if ((bClub || iTeam == -1) && p.s8GEN_LEAGUE_DESIGNATION >= 1)
        {
            // The band around the worth allows for that cut, with iWorth + 1 on the upper side and
            // one more point at each end. With a spread of 10 percent, a worth of 20 would allow
            // from 17 to 24.1.
            const float fLow = iWorth * (100 - MKLEAGUE_SALARY_SPREAD) / 100.0f - 1.0f;
            const float fHigh = (iWorth + 1) * (100 + MKLEAGUE_SALARY_SPREAD) / 100.0f + 1.0f;
            // Salaries are held between the league's minimum and maximum, so the band gives way at
            // both ends: a star worth more than the maximum may still be paid just the maximum.
            EXPECT_GE(iSalary, std::min<float>(fLow, MKLEAGUE_MAJOR_SALARY_MAX)) << p.aGEN_NAME;
            EXPECT_LE(iSalary, std::max<float>(fHigh, MKLEAGUE_MAJOR_SALARY_MIN)) << p.aGEN_NAME;
            EXPECT_GE(iSalary, MKLEAGUE_MAJOR_SALARY_MIN);
            EXPECT_LE(iSalary, MKLEAGUE_MAJOR_SALARY_MAX);
            if (bClub)
            {
                ++nMajors;
                nRegulars += iSalary <= 20 ? 1 : 0;
                nStars += iSalary >= 30 ? 1 : 0;
            }
        }
        else
        {
            // Minor leaguers of the clubs and of team -1 earn up to the minor-league maximum; the
            // upper limit for everybody else is 0, which with the check below means exactly 0.
            EXPECT_LE(iSalary, (bClub || iTeam == -1) ? MKLEAGUE_MINOR_SALARY_MAX : 0)
                << p.aGEN_NAME;
            EXPECT_GE(iSalary, 0);
        }
        if (bClub)
        {
            aiPayroll[iTeam] += iSalary;
            ++nContracts;
            // A length of 1 marks a contract in its last year; these are set against all club
            // contracts in the share checked below.
            nEnding += p.s8GEN_CONTRACT_LENGTH == 1 ? 1 : 0;
            EXPECT_GE(p.s8GEN_CONTRACT_LENGTH, 1);
            EXPECT_LE(p.s8GEN_CONTRACT_LENGTH, MKLEAGUE_CONTRACT_MAX_YEARS);
        }
        else
        {
            EXPECT_EQ(p.s8GEN_CONTRACT_LENGTH, 0);
        }
    }
    // Most major leaguers earn a regular's pay; a few stars in the league.
    EXPECT_GT(nRegulars, nMajors * 3 / 4);
    EXPECT_GT(nStars, MKLEAGUE_CLUB_CNT / 2);
    // A quarter of the contracts end each year.
    EXPECT_NEAR(double(nEnding) / nContracts, MKLEAGUE_CONTRACTS_ENDING_PERCENT / 100.0, 0.04);
    // The coaches' pay has to be added before the loop below, because the budget margin is
    // measured against the whole payroll and not the players' part alone.
    for (const Coach_tDBForm& c : League().aCoaches)
        if (c.s8GEN_TEAMINX >= 0)
            aiPayroll[c.s8GEN_TEAMINX] += c.s8GEN_SALARY;
    int iBudgets = 0;
    for (int i = 0; i < MKLEAGUE_CLUB_CNT; ++i)
    {
        const Stats_tTeamDBForm& t = League().aTeams[size_t(i)];
        const int iBudget = t.s16GEN_EXPECTED_INCOME;
        iBudgets += iBudget;
        EXPECT_GE(iBudget, MKLEAGUE_BUDGET_MIN);
        EXPECT_LE(iBudget, MKLEAGUE_BUDGET_MAX);
        // A budget that sits at one of its limits may have been moved there, so its distance from
        // the payroll says nothing; only budgets strictly between the limits must show the margin.
        if (iBudget > MKLEAGUE_BUDGET_MIN && iBudget < MKLEAGUE_BUDGET_MAX)
        {
            EXPECT_GE(iBudget - aiPayroll[i], MKLEAGUE_BUDGET_MARGIN_MIN) << i;
            EXPECT_LE(iBudget - aiPayroll[i], MKLEAGUE_BUDGET_MARGIN_MAX) << i;
        }
        EXPECT_GE(t.fGEN_CASH_ON_HAND, 0.0f);
        EXPECT_LE(t.fGEN_CASH_ON_HAND, float(MKLEAGUE_CASH_MAX));
    }
    EXPECT_NEAR(iBudgets / double(MKLEAGUE_CLUB_CNT), MKLEAGUE_BUDGET_AVERAGE, 25.0);
}

namespace
{
// The name lists: the counts asked for, distinct names that fit their 16 bytes, weights that
// fall with commonness and add up to 1, in well-formed record files.
TEST(LeagueNameListsTest, CountsTotalsAndRecordFiles)
{
    const std::vector<MkLeague_tFile> files = MkLeague_NameMembers();
    ASSERT_EQ(files.size(), 2u);
    // Listed in the order in which MkLeague_NameMembers returns its files, as the loop pairs the
    // two by index.
    const struct
    {
        const char* pszName;
        int nCount;
    } aWanted[] = {{"FIRSTNAMESDB.BIN", MKLEAGUE_FIRST_NAMES},
                   {"LASTNAMESDB.BIN", MKLEAGUE_LAST_NAMES}};
    for (size_t k = 0; k < files.size(); ++k)
    {
        const MkLeague_tFile& f = files[k];
        EXPECT_EQ(f.name, aWanted[k].pszName);
        ASSERT_TRUE(Stats_CheckRecordFile(f.name.c_str(), f.bytes.data(),
                                          static_cast<uint32_t>(f.bytes.size()),
                                          NAMEGEN_RECORD_SIZE, 0xFFFF));
        // Asserted because the loop below reads this many records straight from the bytes.
        ASSERT_EQ(Le_Read32(&f.bytes[8]), uint32_t(aWanted[k].nCount)) << f.name;
        EXPECT_EQ(Le_Read32(&f.bytes[4]), f.bytes.size());
        std::set<std::string> names;
        double fTotal = 0.0;
        // No share can be above 1, so the first name always passes; from then on each share may
        // equal the one before it but not exceed it.
        float fPrevious = 1.0f;
        for (int i = 0; i < aWanted[k].nCount; ++i)
        {
            Stats_tFirstNamesDBForm rec;
            // Copied out rather than read through a cast pointer, since a record inside a byte
            // vector carries no promise of the alignment its float needs. Last names are read
            // through the same structure as first names.
            std::memcpy(&rec, &f.bytes[12 + size_t(i) * NAMEGEN_RECORD_SIZE], sizeof(rec));
            ASSERT_TRUE(_Terminated(rec.aName, sizeof(rec.aName)));
            EXPECT_GE(std::strlen(rec.aName), 3u);
            names.insert(rec.aName);
            EXPECT_GT(rec.fFrequency, 0.0f);
            EXPECT_LE(rec.fFrequency, fPrevious) << rec.aName;
            fPrevious = rec.fFrequency;
            fTotal += rec.fFrequency;
        }
        EXPECT_EQ(int(names.size()), aWanted[k].nCount) << f.name;
        // The shares are stored as floats, so many small rounding errors add up; the tolerance
        // takes them in.
        EXPECT_NEAR(fTotal, 1.0, 1e-4) << f.name;
    }
    // The same lists every time.
    EXPECT_EQ(MkLeague_NameMembers()[1].bytes, files[1].bytes);
}
}  // namespace
