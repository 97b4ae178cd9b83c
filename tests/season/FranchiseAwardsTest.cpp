// The franchise's end-of-season books: the manager rating, the team and career medallions of the
// regular season and the postseason, the team-ranking score, and the loyalty passes.

#include <cstring>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/season/FranchiseAwards.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats_screens/TeamSummary.h"
#include "tests/season/SeasonFixture.h"

namespace
{

// Checks the end-of-season passes by writing club and player figures straight into the live
// tables, running one pass, and reading back the franchise record or the players' loyalties. SetUp
// loads the team table that Club() indexes, so club figures can be set only after it; a test that
// needs players loads its own list first and starts a franchise on it. Tests that run several
// cases start a new franchise for each and close it with Season_ResetServices, so career counters
// and loyalties do not carry over. The rating and ranking tests pair FranchiseTest_Use with
// FranchiseTest_End instead.
class FranchiseAwardsTest : public SeasonTest
{
public:
    void SetUp() override
    {
        // The base fixture goes first because the team image loaded below is inherited from it. A
        // failed ASSERT here skips the test body, but TearDown still runs.
        SeasonTest::SetUp();
        // The team sort list the rankings walk is built by a load.
        m_teamCopy = m_teamImage;
        ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(m_teamImage.data(), uint32_t(m_teamImage.size()),
                                                m_teamCopy.data(), uint32_t(m_teamCopy.size())));
    }

    void TearDown() override
    {
        // The script is set from a vector local to one test, which is gone by the time this runs.
        // Ending it here also covers a test that left early on a failed ASSERT, so later tests
        // draw from the generator again.
        Rand_SetScript(nullptr, 0);
        Stats_TeamDB_Reset();
        SeasonTest::TearDown();
    }

    static Stats_tTeamDBForm& Club(int i)
    {
        // The reference is to the live row, so a write through it is what the next pass reads. The
        // index is not checked: i must lie in 0 to SEASON_CLUB_CNT - 1.
        return Stats_pTeamDB[i];
    }

    // Club i wins 2i and loses 40: the clubs from 21 on have a winning record.
    static void SetRecords()
    {
        // Wins rise strictly with the club number, so a ranking by record has no ties: club 29
        // leads with 58-40 and club 0 is last with 0-40. Club 20 stands at 40-40, which is not a
        // winning record.
        for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        {
            Club(i).s16STAT_W = int16_t(2 * i);
            Club(i).s16STAT_L = 40;
        }
    }

    // A 25-year-old major leaguer without statistics, paid enough that no club's payroll is small.
    static Stats_tDBForm Regular(int iID, int iTeam, int iPos = 4)
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, iPos);
        // At 25 and without statistics a player earns no loyalty change from his own season, as
        // the "no at-bats" case further down shows. A change seen in the club tests therefore
        // comes from the club.
        p.s8GEN_AGE = 25;
        p.s16GEN_SALARY = 300;
        p.s8GEN_CONTRACT_LENGTH = 2;
        return p;
    }

    // A member and not a local of SetUp, so that the second buffer given to the team load lives as
    // long as the test does.
    std::vector<uint8_t> m_teamCopy;
};

TEST_F(FranchiseAwardsTest, ManagerRatingIsCappedAndFoldedYearly)
{
    Franchise_tFranchise* f = FranchiseTest_Use(2003, 0);
    const struct
    {
        // Each row sets the rating before the raise, so the rows are independent. 95 + 10 would be
        // 105 and stops at 100, while 0 - 3 gives -3: there is a ceiling but no floor at zero.
        int iCurrent, iAmount, iAfter;
    } aRaises[] = {{95, 10, 100}, {50, 5, 55}, {100, 5, 100}, {0, -3, -3}};
    for (const auto& r : aRaises)
    {
        f->iManagerRatingCurrent = int8_t(r.iCurrent);
        Franchise_IncreaseManagerRanking(r.iAmount);
        EXPECT_EQ(f->iManagerRatingCurrent, r.iAfter) << r.iCurrent << " + " << r.iAmount;
    }

    // These rows build on each other and must run in year order. The total grows 60, 100, 175, and
    // the average divides it by the years played: 100 / 2 = 50, then 175 / 3 = 58.3, cut to 58.
    const struct
    {
        int iYear, iCurrent;
        int iHi, iLo, iTotal, iAvg;
    } aYears[] = {
        {2003, 60, 60, 60, 60, 60},  // the first year's average is the total
        {2004, 40, 60, 40, 100, 50},
        {2005, 75, 75, 40, 175, 58},
    };
    // Zero is lower than any rating in the rows, so the low of 60 expected for 2003 shows that the
    // first year sets the low outright instead of taking the minimum with what was stored.
    f->iManagerRatingHi = f->iManagerRatingLo = f->iManagerRatingAvg = 0;
    f->iManagerRatingTotal = 0;
    for (const auto& y : aYears)
    {
        f->iYear = int16_t(y.iYear);
        f->iManagerRatingCurrent = int8_t(y.iCurrent);
        Franchise_UpdateManagerRatings();
        EXPECT_EQ(f->iManagerRatingHi, y.iHi) << y.iYear;
        EXPECT_EQ(f->iManagerRatingLo, y.iLo) << y.iYear;
        EXPECT_EQ(f->iManagerRatingTotal, y.iTotal) << y.iYear;
        EXPECT_EQ(f->iManagerRatingAvg, y.iAvg) << y.iYear;
    }
    // A year before the first leaves the average.
    f->iYear = 2002;
    // The current rating is still 75 from the last row, so the total becomes 175 + 75 = 250.
    // Counting years from 2003 as the first, 2002 would give a divisor of 0, which is why the
    // average has to stay at 58.
    Franchise_UpdateManagerRatings();
    EXPECT_EQ(f->iManagerRatingTotal, 250);
    EXPECT_EQ(f->iManagerRatingAvg, 58);
    FranchiseTest_End();
}

TEST_F(FranchiseAwardsTest, TeamRankingScoreHalvesTheMeanPlace)
{
    // Club 7 leads every key (fewest earned runs too); club 8 trails every one.
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        Stats_tTeamDBForm& t = Club(i);
        const int16_t v = int16_t(i == 7 ? 500 : i == 8 ? 0 : 100 + i);
        // At-bats and innings are the same for all clubs, so batting average follows hits alone
        // and earned run average follows earned runs alone. The other clubs lie between 100 and
        // 129, well clear of 500 and 0.
        t.s16STAT_AB = 1000;
        t.s16STAT_H = int16_t(v / 2);
        t.s16STAT_HR = t.s16STAT_R = t.s16STAT_RBI = t.s16STAT_BB = t.s16STAT_SB = v;
        t.s16STAT_W = t.s16PSTAT_SV = t.s16PSTAT_SO = v;
        t.s16PSTAT_ER = int16_t(i == 7 ? 1 : i == 8 ? 900 : 300);
        t.s16PSTAT_IP = 1000;
    }
    // Both ends fit 31 less half the mean place in whole numbers: first everywhere gives 31 - 0 =
    // 31, and thirtieth everywhere gives 31 - 15 = 16.
    EXPECT_EQ(TeamSummary_CalculateTeamRankings2(&Club(7)), 31);
    EXPECT_EQ(TeamSummary_CalculateTeamRankings2(&Club(8)), 16);
    EXPECT_EQ(TeamSummary_CalculateTeamRankings2(nullptr), 16);  // never met: 30 each
    // The version without an argument takes the user's club from the franchise, so with club 7 it
    // must agree with the first result above.
    FranchiseTest_Use(2003, 7);
    EXPECT_EQ(TeamSummary_CalculateTeamRankings(), 31);
    FranchiseTest_End();
}

TEST_F(FranchiseAwardsTest, CareerRecordFillsTheMedallionsAndCountsTheTopThree)
{
    // One player is enough here, since the medallions checked below come from club records, trades
    // and ratings.
    ASSERT_TRUE(Load({Regular(1, 0)}));
    struct Case
    {
        int iUser;
        int iWinsPlace;  // the career counter of row 7 that grows, -1 none
    };
    for (const Case& c : {Case{29, 0}, Case{27, 2}, Case{26, -1}, Case{0, -1}})
    {
        Franchise_tFranchise* f = FranchiseTest_Start(2004, c.iUser);
        ASSERT_NE(f, nullptr);
        SetRecords();
        // Clubs 4 and 9 share the most trades with 6; the others have i % 5, at most 4. The tie is
        // there to show which of the two takes the single place.
        for (int i = 0; i < SEASON_CLUB_CNT; ++i)
            Club(i).s8GEN_NUM_PLAYERS_TRADED = int8_t(i == 4 || i == 9 ? 6 : i % 5);
        // Clubs 23 and 25 gained most since the start; club 3 more, but with a losing record.
        for (int i = 0; i < SEASON_CLUB_CNT; ++i)
            f->season.aRatings[i] = i == 23 || i == 25 ? -10 : i == 3 ? -50 : 0;
        // Zero is a real club number, so clearing to it means that every 255 expected below must
        // have been written by the update. The career counters are not cleared here and rely on
        // the new franchise of this case.
        std::memset(f->iTeamMedallions, 0, sizeof(f->iTeamMedallions));
        f->iWins = 100;
        f->iLosses = 90;

        Franchise_UpdateCareerRecord();
        EXPECT_EQ(f->iWins, 100 + 2 * c.iUser) << c.iUser;
        EXPECT_EQ(f->iLosses, 130) << c.iUser;
        // Four clubs are named and the last two places stay empty at 255. The comparison covers
        // all six bytes of the row.
        const uint8_t aDominant[6] = {29, 28, 27, 26, 255, 255};
        const uint8_t aCellar[6] = {0, 1, 2, 3, 255, 255};
        EXPECT_EQ(std::memcmp(f->iTeamMedallions[7], aDominant, 6), 0) << c.iUser;
        EXPECT_EQ(std::memcmp(f->iTeamMedallions[8], aCellar, 6), 0) << c.iUser;
        EXPECT_EQ(f->iTeamMedallions[13][0], 4) << c.iUser;  // ties go to the lower club
        EXPECT_EQ(f->iTeamMedallions[14][0], 23) << c.iUser;
        // Rows 12 to 14 name a single winner, so places 1 to 5 are empty.
        for (int iRow = 12; iRow < 15; ++iRow)
            for (int i = 1; i < 6; ++i)
                EXPECT_EQ(f->iTeamMedallions[iRow][i], 255) << iRow << " " << i;
        // Rows 15 to 17 are the ones the postseason awards fill. The update turns them from 0 to
        // 255, so it belongs before Franchise_PostSeasonAwards in the year.
        for (int iRow = 15; iRow < 18; ++iRow)
            EXPECT_EQ(f->iTeamMedallions[iRow][0], 255) << iRow;
        // A place of -1 matches no iPlace, so all three counters must be 0. Club 26 is the telling
        // case: it stands fourth in the team row, yet fourth place is not counted in the career.
        for (int iPlace = 0; iPlace < 3; ++iPlace)
            EXPECT_EQ(f->iCareerMedallions[7][iPlace], iPlace == c.iWinsPlace ? 1 : 0)
                << c.iUser << " place " << iPlace;
        // The cellar is a medallion too: the last club counts its first place.
        EXPECT_EQ(f->iCareerMedallions[8][0], c.iUser == 0 ? 1 : 0) << c.iUser;
        Season_ResetServices();
    }
}

TEST_F(FranchiseAwardsTest, NoWinningClubLeavesTheMostImprovedEmpty)
{
    ASSERT_TRUE(Load({Regular(1, 0)}));
    Franchise_tFranchise* f = FranchiseTest_Start(2004, 0);
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        // An even 50-50 is not a winning record, and the start rating of -100 makes each club look
        // much improved. Only the rule on winning records can therefore keep the award empty.
        Club(i).s16STAT_W = 50;
        Club(i).s16STAT_L = 50;
        f->season.aRatings[i] = -100;
    }
    Franchise_UpdateCareerRecord();
    EXPECT_EQ(f->iTeamMedallions[14][0], 255);
    EXPECT_EQ(f->iCareerMedallions[14][0], 0);
}

TEST_F(FranchiseAwardsTest, PostseasonAwardsAndLoyaltyFollowTheLadder)
{
    // Entries 0..3 National League clubs, 4..7 American; entry 0 wins three series, entry 4 two,
    // entries 2 and 6 one.
    const int aiClub[TOURNEY_MAX_TEAMS] = {1, 2, 3, 4, 20, 21, 22, 23};
    std::vector<Stats_tDBForm> v;
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        v.push_back(Regular(i + 1, i));
    ASSERT_TRUE(Load(v));
    for (int iUser : {1, 20})
    {
        Franchise_tFranchise* f = FranchiseTest_Start(2004, iUser);
        ASSERT_NE(f, nullptr);
        // The entry number, 0 to 7, is not the club number: entry 4 is club 20. The brackets below
        // name entries, and the award checks name clubs.
        Tourney_tTeamUserPair aEntries[TOURNEY_MAX_TEAMS] = {};
        for (int i = 0; i < TOURNEY_MAX_TEAMS; ++i)
            aEntries[i] = {aiClub[i], -1, i + 1, 0};
        Tourney_StartPlayoffs(&f->season.tournament, aEntries);
        Tourney_tTourney& t = f->season.tournament;
        // Written again after the start so that entry i stands for aiClub[i] whatever order the
        // start left in the list.
        for (int i = 0; i < TOURNEY_MAX_TEAMS; ++i)
            t.description.aTeamList[i].iTeamInx = aiClub[i];
        // Bracket 0 is the final, 1 and 2 the series that lead to it, 3 to 6 the first round. The
        // first entry of each pair is the winner, since iWinner is set to side 0: entry 0 takes
        // brackets 0, 1 and 3, entry 4 takes 2 and 5.
        const int aSides[TOURNEY_BRACKETS][2] = {{0, 4}, {0, 2}, {4, 6}, {0, 1},
                                                 {2, 3}, {4, 5}, {6, 7}};
        for (int b = 0; b < TOURNEY_BRACKETS; ++b)
        {
            t.aBrackets[b].aiTeamInx[0] = aSides[b][0];
            t.aBrackets[b].aiTeamInx[1] = aSides[b][1];
            t.aBrackets[b].iWinner = 0;
        }
        // The first letter of the division tells the league, so clubs 1 to 4 are National and 20
        // to 23 American.
        for (int i = 0; i < SEASON_CLUB_CNT; ++i)
            Club(i).aDIVISION[0] = uint8_t(i < 16 ? 'N' : 'A');

        Franchise_PostSeasonAwards();
        EXPECT_EQ(f->iTeamMedallions[17][0], 1);
        EXPECT_EQ(f->iTeamMedallions[16][0], 1);
        EXPECT_EQ(f->iTeamMedallions[15][0], 20);
        // A career medallion is counted only when the user's own club wins. With club 20 the user
        // lost the final, so row 15 alone grows.
        EXPECT_EQ(f->iCareerMedallions[17][0], iUser == 1 ? 1 : 0);
        EXPECT_EQ(f->iCareerMedallions[16][0], iUser == 1 ? 1 : 0);
        EXPECT_EQ(f->iCareerMedallions[15][0], iUser == 20 ? 1 : 0);

        // Cleared so that the values read afterwards are the changes made by this one pass.
        for (int i = 0; i < SEASON_CLUB_CNT; ++i)
            Player(i + 1)->s8GEN_LOYALTY_TO_TEAM = Player(i + 1)->s8GEN_LOYALTY_TO_PLAYER = 0;
        Franchise_PostSeasonLoyalty();
        // Club 2 went out in the first round and still gains the same 5 and 5 as club 3, which won
        // one series. Clubs 0 and 29 were not in the ladder and lose 2 and 3.
        const struct
        {
            int iClub, d, e;
        } aLoyalty[] = {{1, 25, 15}, {20, 10, 10}, {3, 5, 5}, {2, 5, 5}, {0, -2, -3}, {29, -2, -3}};
        for (const auto& l : aLoyalty)
        {
            EXPECT_EQ(Player(l.iClub + 1)->s8GEN_LOYALTY_TO_TEAM, l.d) << l.iClub;
            EXPECT_EQ(Player(l.iClub + 1)->s8GEN_LOYALTY_TO_PLAYER, l.e) << l.iClub;
        }
        Season_ResetServices();
    }
}

TEST_F(FranchiseAwardsTest, RegularSeasonLoyaltyFollowsTheClubsRecord)
{
    // A good record raises only the loyalty to the team, while a bad one lowers both. 55-45 gives
    // 8 and 59-41 already the full 15; 45-55 costs 10 and 10, and 40-60 costs 20 and 15, no less
    // than 20-80 does.
    const struct
    {
        int W, L;
        int d, e;
    } aClubs[] = {
        {0, 0, 0, 0},        // no decision: the record changes nothing
        {81, 81, 0, 0},      // .500 neither way
        {40, 60, -20, -15},  // .400
        {60, 40, 15, 0},     //
        {55, 45, 8, 0},      //
        {45, 55, -10, -10},  //
        {52, 48, 0, 0},      //
        {59, 41, 15, 0},     //
        {20, 80, -20, -15},  //
    };
    std::vector<Stats_tDBForm> v;
    for (int i = 0; i < int(std::size(aClubs)); ++i)
        v.push_back(Regular(i + 1, i));
    Stats_tDBForm cheap = Regular(50, 10);  // the only player of a club paid below 250
    cheap.s16GEN_SALARY = 100;
    v.push_back(cheap);
    ASSERT_TRUE(Load(v));
    ASSERT_NE(FranchiseTest_Start(2004, 0), nullptr);
    // An even record changes nothing, so for the cheap player of club 10 the payroll draw is the
    // only cause left. The next loop then overwrites clubs 0 to 8 and must come second.
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        Club(i).s16STAT_W = Club(i).s16STAT_L = 50;
    for (int i = 0; i < int(std::size(aClubs)); ++i)
    {
        Club(i).s16STAT_W = int16_t(aClubs[i].W);
        Club(i).s16STAT_L = int16_t(aClubs[i].L);
    }
    // One draw for each club below 250, in club order: 9 to 29 (the empty ones too).
    std::vector<int> aDraws(21, 3);  // 3 % 11 - 15 = -12
    Rand_SetScript(aDraws.data(), int(aDraws.size()));

    Franchise_RegularSeasonLoyalty();
    // Clubs 0 to 8 each pay 300 and must not draw. Clubs 9 to 29 make 21 draws; a value left over
    // would mean that one of them was skipped.
    EXPECT_EQ(Rand_ScriptLeft(), 0);
    for (int i = 0; i < int(std::size(aClubs)); ++i)
    {
        EXPECT_EQ(Player(i + 1)->s8GEN_LOYALTY_TO_TEAM, aClubs[i].d)
            << aClubs[i].W << "-" << aClubs[i].L;
        EXPECT_EQ(Player(i + 1)->s8GEN_LOYALTY_TO_PLAYER, aClubs[i].e)
            << aClubs[i].W << "-" << aClubs[i].L;
    }
    // The draw moves only the loyalty to the team, and its formula spans -15 to -5.
    EXPECT_EQ(Player(50)->s8GEN_LOYALTY_TO_TEAM, -12);
    EXPECT_EQ(Player(50)->s8GEN_LOYALTY_TO_PLAYER, 0);
}

TEST_F(FranchiseAwardsTest, RegularSeasonLoyaltyFollowsEachPlayersSeason)
{
    struct Case
    {
        const char* pszWhat;
        int iPos, iAge, iYears;
        int AB, H, R, RBI;        // batting
        int IP, G, ER, W, L, SV;  // pitching
        int iStart;
        int d, e;
    };
    // The rates behind the cases: 165 / 550 is .300, 50 earned runs in 200 innings are 50 x 9 /
    // 200 = 2.25, and 40 in 60 are 6.00. The pitcher without an inning has no such rate to divide
    // out, yet his 10-2 record still counts. In the last case both loyalties start at 98 and stop
    // at 99.
    const Case aCases[] = {
        {"a veteran on the bench hitting .200", 4, 30, 0, 100, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, -5,
         -5},
        {"a regular at .300 with 210 runs and RBI", 4, 30, 0, 550, 165, 100, 110, 0, 0, 0, 0, 0, 0,
         0, 5, 18},
        {"a young bench player", 4, 26, 0, 100, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"no at-bats", 4, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"a veteran pitcher without an inning", 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 10, 2, 0, 0, -5, 4},
        {"a starter with 2.25", 1, 28, 0, 0, 0, 0, 0, 200, 30, 50, 15, 5, 0, 0, 5, 10},
        {"a busy reliever with 6.00", 1, 28, 0, 0, 0, 0, 0, 60, 60, 40, 2, 6, 8, 0, 5, -5},
        {"three years with the club", 4, 25, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4},
        {"kept within 99", 4, 25, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 98, 99, 99},
    };
    std::vector<Stats_tDBForm> v;
    for (int i = 0; i < int(std::size(aCases)); ++i)
    {
        const Case& c = aCases[i];
        Stats_tDBForm p = Regular(i + 1, 11, c.iPos);
        p.s8GEN_AGE = int8_t(c.iAge);
        p.s8GEN_YEARS_TEAM = int8_t(c.iYears);
        p.s16STAT_AB = int16_t(c.AB);
        p.s16STAT_H = int16_t(c.H);
        p.s16STAT_R = int16_t(c.R);
        p.s16STAT_RBI = int16_t(c.RBI);
        p.s16PSTAT_IP_ = int16_t(c.IP);
        p.s8PSTAT_G = int8_t(c.G);
        p.s16PSTAT_ER = int16_t(c.ER);
        p.s8PSTAT_W = int8_t(c.W);
        p.s8PSTAT_L = int8_t(c.L);
        p.s8PSTAT_SV = int8_t(c.SV);
        p.s8GEN_LOYALTY_TO_TEAM = p.s8GEN_LOYALTY_TO_PLAYER = int8_t(c.iStart);
        v.push_back(p);
    }
    ASSERT_TRUE(Load(v));
    ASSERT_NE(FranchiseTest_Start(2004, 0, 162), nullptr);
    // 81-81 takes the club's record out of the result. Club 11 pays nine players 300 each and
    // makes no payroll draw; the clubs that do draw have no players here, so no script is needed.
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        Club(i).s16STAT_W = Club(i).s16STAT_L = 81;

    Franchise_RegularSeasonLoyalty();
    for (int i = 0; i < int(std::size(aCases)); ++i)
    {
        EXPECT_EQ(Player(i + 1)->s8GEN_LOYALTY_TO_TEAM, aCases[i].d) << aCases[i].pszWhat;
        EXPECT_EQ(Player(i + 1)->s8GEN_LOYALTY_TO_PLAYER, aCases[i].e) << aCases[i].pszWhat;
    }
}

TEST_F(FranchiseAwardsTest, StartAndEndOfSeasonRecordsPerClub)
{
    Franchise_tFranchise* f = FranchiseTest_Start(2004, 0);
    ASSERT_NE(f, nullptr);
    SetRecords();
    Franchise_StoreTeamRecords();
    for (int i : {0, 13, 29})
        EXPECT_EQ(f->aNumTeamWins[i], 2 * i) << i;
    // Filled with -1 so that a rating the call failed to store would show up.
    for (int32_t& r : f->season.aRatings)
        r = -1;
    Franchise_SetInitialTeamRatings();
    for (int i : {0, 29})
        EXPECT_EQ(f->season.aRatings[i], StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, i, 0))
            << i;
}

}  // namespace
