// The roster rules, the balancing of a club, the minor leagues and the moves of single players,
// over small hand-made clubs, and every club of the sample league rebalanced after random
// demotions.

#include <cstring>
#include <set>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/core/util/CallLog.h"
#include "src/season/Lifeline.h"
#include "src/season/Minors.h"
#include "src/season/RosterServices.h"
#include "src/season/SeasonRoster.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsCalc.h"
#include "tests/season/SeasonFixture.h"

namespace
{
constexpr int kClub = 3;

// Players are described in m_players, loaded in one go and then reached through Id by their order
// of adding. Injuries may be set before the load, but days on the disabled list have to be written
// on the loaded record, since a load clears them.
class TransactionsTest : public SeasonTest
{
public:
    void TearDown() override
    {
        // A script of draws left in place would feed the next test, and its numbers belong to a
        // vector that is gone by then.
        Rand_SetScript(nullptr, 0);
        Season_Close();
        SeasonTest::TearDown();
    }

    // A player of a club (or -1 a free agent) at level 1 major or 0 minor; ids count from 1000.
    Stats_tDBForm& Add(int iTeam, int iPos, int iLevel, char cRole = 'R', int iRating = 50)
    {
        Stats_tDBForm p = MakePlayer(1000 + int(m_players.size()), iTeam, iPos);
        p.s8GEN_LEAGUE_DESIGNATION = int8_t(iLevel);
        p.cPITCH_ROLE = iPos == 1 ? uint8_t(cRole) : 0;
        p.s8GEN_RATING = int8_t(iRating);
        // At 25 a player can be sent down freely. Tests that need someone who has to be released
        // instead set his age to 31 and give him a salary.
        p.s8GEN_AGE = 25;
        std::snprintf(p.aGEN_NAME, sizeof(p.aGEN_NAME), "Player %zu", m_players.size());
        m_players.push_back(p);
        // The reference is good until the next Add, which may move the vector's elements.
        return m_players.back();
    }

    // A club's major roster: nPitchers (the first nStarters of them starters) and nHitters
    // position players cycling catcher to right field.
    void Roster(int iTeam, int nPitchers, int nStarters, int nHitters, int iLevel = 1)
    {
        // Pitchers go in before position players and starters before relievers. For a first roster
        // of 12 and 13 the starters begin at 0, the relievers follow them, and the catchers are 12
        // and 20.
        for (int i = 0; i < nPitchers; ++i)
            Add(iTeam, 1, iLevel, i < nStarters ? 'S' : 'R');
        for (int i = 0; i < nHitters; ++i)
            Add(iTeam, 2 + i % 8, iLevel);
    }

    // Loads the players as a new league (the disabled list is cleared by every load).
    void LoadPlayers()
    {
        Stats_Reset();
        m_region.clear();
        // The ASSERT leaves this helper and not the test, so a failed load shows up again in the
        // checks that follow.
        ASSERT_TRUE(Load(m_players));
    }

    static Stats_tDBForm* Id(size_t i)
    {
        return Stats_GetPlayerByID(1000 + int(i));
    }

    // The filter is a plain function pointer, so tests can pass the named filters below or a
    // lambda that captures nothing.
    static int Count(int iTeam, bool (*f)(const Stats_tDBForm*))
    {
        return _CountClub(iTeam, f);
    }

    // The kinds come back in the order the news was logged, so comparing the whole vector checks
    // both what happened and in which order.
    static std::vector<int> NewsKinds()
    {
        std::vector<int> v;
        for (const Season_tNews& n : SeasonTest_News())
            v.push_back(n.iType);
        return v;
    }

    std::vector<Stats_tDBForm> m_players;
};

// These filters share the signature that the club counts and searches take. A major leaguer on the
// disabled list is not active and falls out of this one and the next.
bool _ActivePitcher(const Stats_tDBForm* p)
{
    return _IsActiveMajor(p) && _IsPitcher(p);
}
bool _ActiveHitter(const Stats_tDBForm* p)
{
    return _IsActiveMajor(p) && !_IsPitcher(p);
}
bool _Minor(const Stats_tDBForm* p)
{
    return _IsMinorLeaguer(p);
}
bool _MinorPitcher(const Stats_tDBForm* p)
{
    return _IsMinorLeaguer(p) && _IsPitcher(p);
}

// ---- the four rules ----

struct RuleCase
{
    const char* pszName;
    int nPitchers, nStarters, nHitters;
    // The hurt are among the players counted above and do not come on top of them: 13 position
    // players with 3 hurt means 10 healthy.
    int nHurtHitters, nHurtStarters;
    int iValid;
    // For a valid roster this holds _Roster_Err_Cnt as a filler and is not compared.
    _Roster_Err_Type iError;
};

TEST_F(TransactionsTest, TheFourRulesAreTestedInOrder)
{
    // The third row breaks several rules at once, with 18 players, 4 starters and 8 healthy
    // hitters, and must still report the pitchers, so that rule is tested first. The last row
    // shows that 9 pitchers are enough when the total is 25.
    const RuleCase aCases[] = {
        {"12 and 13 with 5 starters", 12, 5, 13, 0, 0, 1, _Roster_Err_Cnt},
        {"4 healthy starters", 12, 5, 13, 0, 1, 0, _Roster_Err_FewSP},
        {"8 pitchers whatever else", 8, 4, 10, 2, 0, 0, _Roster_Err_FewPitchers},
        {"10 healthy hitters", 12, 5, 13, 3, 0, 0, _Roster_Err_FewHitters},
        {"26 players", 12, 5, 14, 0, 0, 0, _Roster_Err_TeamSize},
        {"9 pitchers, 16 hitters", 9, 5, 16, 0, 0, 1, _Roster_Err_Cnt},
    };
    for (const RuleCase& c : aCases)
    {
        m_players.clear();
        Roster(kClub, c.nPitchers, c.nStarters, c.nHitters);
        int nHurtHitters = c.nHurtHitters, nHurtStarters = c.nHurtStarters;
        // The first matching players are hurt until the row's numbers are used up. The injury is
        // written before the load, so it reaches the loaded record.
        for (Stats_tDBForm& p : m_players)
        {
            if (p.s8GEN_POSITION != 1 && nHurtHitters > 0)
            {
                p.s8GEN_TIME_INJURED = 5;
                --nHurtHitters;
            }
            if (p.cPITCH_ROLE == 'S' && nHurtStarters > 0)
            {
                p.s8GEN_TIME_INJURED = 3;
                --nHurtStarters;
            }
        }
        Add(kClub, 1, 0, 'S');  // minor leaguers and the list do not count
        // This major leaguer would make one too many in the rows with 25 players. He is put on the
        // disabled list right after the load and must then not count.
        Add(kClub, 2, 1);
        LoadPlayers();
        Id(m_players.size() - 1)->s8GEN_TIME_LEFT_ON_DL = 10;
        _rosterInfo = {};
        EXPECT_EQ(Transactions_IsValidRoster(kClub), c.iValid) << c.pszName;
        if (c.iValid)
            continue;
        EXPECT_EQ(_rosterInfo.iError, c.iError) << c.pszName;
        EXPECT_EQ(_rosterInfo.iTeamRef, kClub) << c.pszName;
        // The reported counts include the hurt players, although the rules for starters and
        // hitters look at the healthy ones.
        EXPECT_EQ(_rosterInfo.iPitchCnt, c.nPitchers) << c.pszName;
        EXPECT_EQ(_rosterInfo.iHitCnt, c.nHitters) << c.pszName;
    }
}

TEST_F(TransactionsTest, AClubOfMoreThanFiftyIsReadAsItsFirstFifty)
{
    // Sixty pitchers are more than a club's list holds. The rest are left out and the count stops
    // at 50 instead of running past the end.
    Roster(kClub, 60, 10, 0);
    Roster(kClub + 1, 3, 0, 3, 0);
    LoadPlayers();
    EXPECT_EQ(Transactions_IsValidRoster(kClub), 0);
    EXPECT_EQ(_rosterInfo.iPitchCnt, 50);
    // Six minor leaguers, three of each kind, pass the check, while club 3 has none at all and
    // fails. The failure also records which club it was.
    EXPECT_EQ(Transactions_IsMinorsValid(kClub + 1), 1);
    EXPECT_EQ(Transactions_IsMinorsValid(kClub), 0);
    EXPECT_EQ(_rosterInfo.iTeamRef, kClub);
    // Club indexes run from 0 to 29, and one outside them gives an invalid roster instead of a
    // read out of bounds.
    EXPECT_EQ(Transactions_IsValidRoster(-1), 0);
    EXPECT_EQ(Transactions_IsValidRoster(30), 0);
}

// ---- balancing steps ----

TEST_F(TransactionsTest, TheScarcestPositionBreaksTiesByOneDrawEach)
{
    // Positions are compared from catcher to right field and a tie with the best so far costs one
    // draw. Eight equal positions take seven draws. A draw of 20 keeps the earlier position and 21
    // moves on, so 20 leaves 2 and 21 ends at 9.
    struct
    {
        std::vector<int> positions;  // active major position players
        std::vector<int> draws;
        int iWant;
    } aCases[] = {
        {{2, 2, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}, {}, 3},       // the only single
        {{2, 3, 4, 6, 7, 8, 9}, {0, 0}, 5},                           // none ends at once
        {{2, 3, 4, 5, 6, 7, 8, 9}, {20, 20, 20, 20, 20, 20, 20}, 2},  // ties kept
        {{2, 3, 4, 5, 6, 7, 8, 9}, {21, 21, 21, 21, 21, 21, 21}, 9},  // ties taken
        {{2, 3, 4, 5, 6, 7, 8, 9}, {99, 0, 0, 0, 0, 0, 0}, 3},
    };
    for (const auto& c : aCases)
    {
        m_players.clear();
        for (int iPos : c.positions)
            Add(kClub, iPos, 1);
        // In the second row nobody active plays position 5, and that is the answer. Counting this
        // minor leaguer would give it one player and make it one more tie.
        Add(kClub, 5, 0);  // a minor leaguer is not counted
        LoadPlayers();
        Rand_SetScript(c.draws.data(), int(c.draws.size()));
        EXPECT_EQ(_FindScarcestPosition(kClub), c.iWant);
        // An empty script proves the number of draws. In the second row the two draws go to the
        // ties at 3 and 4, and the empty position 5 ends the search before 6 is looked at.
        EXPECT_EQ(Rand_ScriptLeft(), 0);
        Rand_SetScript(nullptr, 0);
    }
}

// The dearer the release, the more the next-worst pitcher's rating is marked down before it is
// compared with the worst one's 40. A cost of 6 gives a factor of 0.9, 30 gives 0.8 and 60 gives
// 0.5.
struct CutCase
{
    int iSalary, iContract;  // of the 31-year-old worst pitcher (rating 40)
    int iAltRating;          // the next-worst pitcher, 25 and free to send down
    bool bAltSentDown;
};

TEST_F(TransactionsTest, ADearReleaseSendsTheNextWorstDownInstead)
{
    // Cost at opening day: 0.75 x salary + 0.5 x salary per contract year past this one.
    const CutCase aCases[] = {
        {24, 2, 45, true},   // 30: 45 x 0.8 = 36 below 40
        {24, 2, 51, false},  // 51 x 0.8 = 40.8
        {8, 1, 44, true},    // 6: 44 x 0.9 = 39.6
        {8, 1, 45, false},   // 40.5
        {80, 1, 79, true},   // 60: 79 x 0.5
    };
    // The release cost counts within a franchise, so the rows run in one and the last part of the
    // test repeats the cut without it.
    FranchiseTest_Use(SEASON_FIRST_YEAR);
    for (const CutCase& c : aCases)
    {
        m_players.clear();
        Roster(kClub, 10, 5, 13);
        // Everyone else is lifted to 90, which leaves the two pitchers added next as the only
        // candidates for the cut.
        for (Stats_tDBForm& p : m_players)
            p.s8GEN_RATING = 90;
        Stats_tDBForm& w = Add(kClub, 1, 1, 'R', 40);
        w.s8GEN_AGE = 31;
        w.s16GEN_SALARY = int16_t(c.iSalary);
        w.s8GEN_CONTRACT_LENGTH = int8_t(c.iContract);
        Add(kClub, 1, 1, 'R', c.iAltRating);
        const size_t iWorst = m_players.size() - 2, iAlt = m_players.size() - 1;
        LoadPlayers();
        Stats_pTeamDB[kClub].fGEN_CASH_ON_HAND = 1000.0f;
        ASSERT_NE(SeasonTest_Start(), nullptr);
        // This checks the premise of the test. If the worst pitcher could simply be sent down, the
        // cost would not come into it.
        ASSERT_TRUE(Season_MustReleasePlayer(Id(iWorst)));
        _CutPlayer(kClub, 1);
        // Either the worst pitcher stays and the other goes down, or the worst becomes a free
        // agent with club -1 and the other keeps his place.
        EXPECT_EQ(Id(iWorst)->s8GEN_TEAMINX, c.bAltSentDown ? kClub : -1) << c.iSalary;
        EXPECT_EQ(Id(iAlt)->s8GEN_LEAGUE_DESIGNATION, c.bAltSentDown ? 0 : 1) << c.iAltRating;
        // Exactly one entry is expected, so a cut that both released one man and sent the other
        // down would fail here.
        EXPECT_EQ(NewsKinds(),
                  std::vector<int>{c.bAltSentDown ? Season_kNews_SentDown : Season_kNews_Released});
    }
    // Without finances (outside the franchise) the worst player is released whatever it costs.
    FranchiseTest_End();
    m_players.clear();
    Roster(kClub, 10, 5, 13);
    Add(kClub, 1, 1, 'R', 40).s8GEN_AGE = 31;
    m_players.back().s16GEN_SALARY = 24;
    Add(kClub, 1, 1, 'R', 45);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    _CutPlayer(kClub, 1);
    EXPECT_EQ(Id(m_players.size() - 2)->s8GEN_TEAMINX, -1);
}

TEST_F(TransactionsTest, WorstPlayerSearchesWeighLoyaltyAndReleases)
{
    Roster(kClub, 0, 0, 11);
    for (Stats_tDBForm& p : m_players)
        p.s8GEN_RATING = 90;
    Add(kClub, 2, 1, 0, 60).s8GEN_LOYALTY_TO_PLAYER = 40;  // 60 x 1.1 = 66
    Add(kClub, 3, 1, 0, 64);                               // 64
    Add(kClub, 4, 1, 0, 62).s8GEN_TIME_INJURED = 2;        // skipped when healthy only
    Add(kClub, 5, 0, 0, 10);                               // a minor leaguer
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    // With both last flags on, the hurt 62 is skipped and loyalty counts, so 64 beats 66 and
    // Id(12) is the worst. Without the last flag the bare ratings decide and the 60 is chosen.
    EXPECT_EQ(Transactions_FindWorstPlayer(kClub, 1, 0, 1, 1), Id(12));
    EXPECT_EQ(Transactions_FindWorstPlayer(kClub, 1, 0, 1, 0), Id(11));
    EXPECT_EQ(Transactions_FindWorstPlayer(kClub, 1, 0, 0, 0), Id(11));
    // The second argument picks the level and the third asks for pitchers. The minors hold just
    // the player rated 10, and the club has no pitcher, so the search below finds nobody.
    EXPECT_EQ(Transactions_FindWorstPlayer(kClub, 0, 0, 0, 0), Id(14));
    EXPECT_EQ(Transactions_FindWorstPlayer(kClub, 1, 1, 0, 0), nullptr);
    // A 31-year-old who costs to release is passed over, or counted 200 higher.
    Id(11)->s8GEN_AGE = 31;
    Id(11)->s16GEN_SALARY = 10;
    EXPECT_EQ(Transactions_FindNonReleaseWorstPlayer(kClub, 1, 0), Id(13));
    EXPECT_EQ(Transactions_FindNonReleaseWorstPlayer2(kClub, 1, 0), Id(13));
    Id(13)->s8GEN_RATING = 90;
    Id(12)->s8GEN_RATING = 90;
    // Everyone left is rated 90 and the must-release player counts 60 + 200 = 260, so the first of
    // the equals is returned.
    EXPECT_EQ(Transactions_FindNonReleaseWorstPlayer2(kClub, 1, 0), Id(0));
    // Once a must-release player is met, loyalty weighs twice for the rest of the search: the
    // later 60 with loyalty 40 counts 72, not 66, and ties with him.
    Id(12)->s8GEN_RATING = 60;
    Id(12)->s8GEN_LOYALTY_TO_PLAYER = 40;
    EXPECT_EQ(Transactions_FindWorstPlayer(kClub, 1, 0, 1, 1), Id(11));
    // Without a must-release player both count 60 x 1.1 = 66, and the earlier one wins the tie. A
    // rating of 61 then lifts him to 67.1 and the choice moves to Id(12).
    Id(11)->s8GEN_AGE = 25;
    EXPECT_EQ(Transactions_FindWorstPlayer(kClub, 1, 0, 1, 1), Id(11));
    Id(11)->s8GEN_RATING = 61;
    EXPECT_EQ(Transactions_FindWorstPlayer(kClub, 1, 0, 1, 1), Id(12));
}

TEST_F(TransactionsTest, TenStartersInTheOrganisationLoseTheWorstFirst)
{
    Roster(kClub, 12, 5, 13);
    // The minor-league starters have indexes 25 to 28, the one rated 30 is 29 and the reliever is
    // 30. Five major and five minor starters make the ten that set off a release.
    for (int i = 0; i < 4; ++i)
        Add(kClub, 1, 0, 'S', 60 + i);
    Add(kClub, 1, 0, 'S', 30);  // the worst of ten
    Add(kClub, 1, 0, 'R', 55);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    ASSERT_EQ(_CountOrganisationStarters(kClub), 10);
    _ConstrainStartingPitchers(kClub);
    EXPECT_EQ(Id(29)->s8GEN_TEAMINX, -1);
    EXPECT_EQ(_CountOrganisationStarters(kClub), 9);
    // The released man came from the minors, so the major-league rotation still has its five.
    EXPECT_EQ(_CountHealthyStarters(kClub), 5);
    EXPECT_EQ(NewsKinds(), std::vector<int>{Season_kNews_Released});

    // A major-league starter released is replaced by the best minor-league pitcher.
    m_players.clear();
    Roster(kClub, 12, 5, 13);
    // The worst starter is now in the majors. Releasing him opens a place there, and the best of
    // the minor leaguers, Id(29) with 64, must fill it to bring the pitchers back to 12.
    m_players[0].s8GEN_RATING = 20;
    for (int i = 0; i < 5; ++i)
        Add(kClub, 1, 0, 'S', 60 + i);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    _ConstrainStartingPitchers(kClub);
    EXPECT_EQ(Id(0)->s8GEN_TEAMINX, -1);
    EXPECT_EQ(Id(29)->s8GEN_LEAGUE_DESIGNATION, 1);
    EXPECT_EQ(Count(kClub, _ActivePitcher), 12);
}

TEST_F(TransactionsTest, TooFewStartersCallUpOrSignOneAndSendARelieverDown)
{
    // Four starters, 0 to 3, are one too few. Calling a fifth up would make 13 pitchers, so a
    // reliever has to go down, and Id(11) is marked as the worst of them.
    Roster(kClub, 12, 4, 13);
    m_players[11].s8GEN_RATING = 20;  // the worst reliever
    Add(kClub, 1, 0, 'S', 70);
    Add(-1, 1, 0, 'S', 60);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    _ConstrainStartingPitchers(kClub);
    EXPECT_EQ(Id(25)->s8GEN_LEAGUE_DESIGNATION, 1);  // the minor leaguer is better
    // The free agent is not the better starter, but the call-up has emptied the minors and he is
    // signed to fill them.
    EXPECT_EQ(Id(26)->s8GEN_TEAMINX, kClub);         // the free agent fills the minors
    EXPECT_EQ(Id(26)->s8GEN_LEAGUE_DESIGNATION, 0);
    EXPECT_EQ(Id(11)->s8GEN_LEAGUE_DESIGNATION, 0);
    EXPECT_EQ(_CountHealthyStarters(kClub), 5);

    // No starter anywhere: a free-agent reliever is signed, a reliever goes down, and the step
    // ends instead of looping.
    m_players.clear();
    // With three starters and none to be found, a loop that waits for five would not end. The step
    // makes its one exchange of relievers and leaves the three as they are.
    Roster(kClub, 12, 3, 13);
    Add(-1, 1, 0, 'R', 50);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    _ConstrainStartingPitchers(kClub);
    EXPECT_EQ(_CountHealthyStarters(kClub), 3);
    EXPECT_EQ(Id(25)->s8GEN_TEAMINX, kClub);
}

// ---- rebalancing ----

TEST_F(TransactionsTest, AUsersInvalidRosterPromptsAndStays)
{
    // Eleven pitchers and 13 position players are 24, one short. The minor leaguer at 24 and the
    // free agent at 25 could both fill the gap, so staying at 11 is a choice and not a lack of
    // players.
    Roster(kClub, 11, 5, 13);
    Add(kClub, 1, 0, 'R', 70);
    Add(-1, 1, 0, 'R', 60);
    LoadPlayers();
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    // One human player whose first team is club 3 makes it a user's club, and the rebalancing then
    // asks instead of acting.
    s->choices.iPlayerCnt = 1;
    s->aTeamList[0].iTeamInx = kClub;
    // Any earlier dialog is closed so that the callback found below must come from this
    // rebalancing. The same is done again before the second part, where no dialog may open.
    dialog_RudelyKill(0);
    Transactions_RebalanceTeam(kClub, 1);
    EXPECT_EQ(dialog_GetCallback(), &Transactions_ChangeRoster_DialogCallback);
    EXPECT_EQ(Count(kClub, _ActivePitcher), 11);
    EXPECT_EQ(Id(24)->s8GEN_LEAGUE_DESIGNATION, 0);
    dialog_RudelyKill(0);

    // With the automatic roster choice on, the roster is filled instead.
    s->choices.bAutoMinors = 1;
    Transactions_RebalanceTeam(kClub, 1);
    EXPECT_EQ(dialog_GetCallback(), nullptr);
    EXPECT_EQ(Count(kClub, _ActivePitcher), 12);
    EXPECT_EQ(Id(24)->s8GEN_LEAGUE_DESIGNATION, 1);
}

// These tests use the whole sample league instead of hand-made clubs, with a season already
// started, so there are real minor leaguers and lineups to work with.
class SampleTransactionsTest : public TransactionsTest
{
public:
    void SetUp() override
    {
        TransactionsTest::SetUp();
        LoadSampleLeague();
        ASSERT_NE(SeasonTest_Start(), nullptr);
    }

    // Finds the match with index n, counting from 0, and returns null when there are too few.
    static Stats_tDBForm* Nth(int iTeam, bool (*f)(const Stats_tDBForm*), int n)
    {
        _tClubList list;
        _GetClubPlayers(iTeam, &list);
        for (int i = 0; i < list.n; ++i)
            if (f(list.ap[i]) && n-- == 0)
                return list.ap[i];
        return nullptr;
    }
};

TEST_F(SampleTransactionsTest, ThirteenPitchersAndTwelveHittersSwapOneOfEach)
{
    ASSERT_EQ(Transactions_IsValidRoster(kClub), 1);
    // One pitcher comes up and the last of 13 position players goes down. The total stays 25 and
    // the split changes, which the two asserts below make sure of before the rebalancing is tried.
    Minors_Promote(Nth(kClub, _MinorPitcher, 0), 0);
    Minors_Demote(Nth(kClub, _ActiveHitter, 12), 0);
    ASSERT_EQ(Count(kClub, _ActivePitcher), 13);
    ASSERT_EQ(Count(kClub, _ActiveHitter), 12);
    Transactions_RebalanceTeam(kClub, 0);
    EXPECT_EQ(Count(kClub, _ActivePitcher), 12);
    EXPECT_EQ(Count(kClub, _ActiveHitter), 13);
    EXPECT_EQ(Transactions_IsValidRoster(kClub), 1);
    EXPECT_EQ(Transactions_IsMinorsValid(kClub), 1);
}

TEST_F(SampleTransactionsTest, EveryClubRebalancesAfterRandomDemotions)
{
    // The fixed seed makes the same players go down on each run, so a failing club can be found
    // again.
    Rand_srand(7);
    for (int iTeam = 0; iTeam < STATS_TEAM_CLUB_CNT; ++iTeam)
    {
        for (int i = 0; i < 4; ++i)
        {
            // The count is taken again before each demotion because the group shrinks by one each
            // time. Taking the remainder by it keeps the index among the players who are left.
            const int n = Count(iTeam, [](const Stats_tDBForm* p) { return _IsActiveMajor(p); });
            Minors_Demote(Nth(
                              iTeam, [](const Stats_tDBForm* p) { return _IsActiveMajor(p); },
                              Rand_rand() % n),
                          0);
        }
        // This makes sure that the demotions did break the roster. Otherwise the checks after the
        // rebalancing would prove nothing.
        ASSERT_EQ(Transactions_IsValidRoster(iTeam), 0) << iTeam;
        Transactions_RebalanceTeam(iTeam, 0);
        EXPECT_EQ(Transactions_IsValidRoster(iTeam), 1) << iTeam;
        EXPECT_EQ(Count(iTeam, _ActivePitcher), 12) << iTeam;
        // A legal roster is not enough: the demoted men may have been in the lineup or the
        // rotation, so both have to be whole again as well.
        EXPECT_EQ(Lineup_VerifyLineup(iTeam), 1) << iTeam;
        EXPECT_EQ(Lineup_CheckPitchingRotation(iTeam), 1) << iTeam;
        const int nMinors = Count(iTeam, _Minor);
        EXPECT_TRUE(nMinors >= 8 && nMinors <= 18) << iTeam << ": " << nMinors;
    }
}

// ---- minor leagues ----

TEST_F(TransactionsTest, MinorRostersAreKeptBetweenEightAndEighteen)
{
    // Besides the total, the rows show a floor of three for each kind. Ten with 2 pitchers sign a
    // third, and 8 with 2 position players sign one more and end at 9, although the total was
    // already allowed.
    struct
    {
        const char* pszName;
        int nPitchers, nHitters;
        std::vector<int> news;  // kinds logged by the balance
        int nMinors, nMinorPitchers;
    } aCases[] = {
        {"20 with 5 pitchers", 5, 15, {Season_kNews_Released, Season_kNews_Released}, 18, 4},
        {"10 with 2 pitchers", 2, 8, {Season_kNews_AcquiredFA}, 11, 3},
        {"6 with 3 pitchers", 3, 3, {Season_kNews_AcquiredFA, Season_kNews_AcquiredFA}, 8, 3},
        {"8 with 6 pitchers", 6, 2, {Season_kNews_AcquiredFA}, 9, 6},
    };
    for (const auto& c : aCases)
    {
        m_players.clear();
        Roster(kClub, c.nPitchers, 0, c.nHitters, 0);
        // One man of each kind is marked as the worst. Going from 20 to 18 releases one pitcher
        // and one position player, and they should be these two.
        m_players[0].s8GEN_RATING = 20;                    // the worst pitcher
        m_players[size_t(c.nPitchers)].s8GEN_RATING = 20;  // the worst position player
        // Three free agents of each kind are more than any row signs, so a row does not fall short
        // for want of players.
        for (int i = 0; i < 3; ++i)
        {
            Add(-1, 1, 0, 'R', 40 + i);
            Add(-1, 2 + i, 0, 0, 40 + i);
        }
        LoadPlayers();
        ASSERT_NE(SeasonTest_Start(), nullptr);
        Minors_Balance(kClub);
        EXPECT_EQ(NewsKinds(), c.news) << c.pszName;
        EXPECT_EQ(Count(kClub, _Minor), c.nMinors) << c.pszName;
        EXPECT_EQ(Count(kClub, _MinorPitcher), c.nMinorPitchers) << c.pszName;
        // The worst players are checked when the club got smaller, since the other rows release
        // nobody.
        if (c.nMinors < c.nPitchers + c.nHitters)
        {
            EXPECT_EQ(Id(0)->s8GEN_TEAMINX, -1) << c.pszName;
            EXPECT_EQ(Id(size_t(c.nPitchers))->s8GEN_TEAMINX, -1) << c.pszName;
        }
    }

    // With nobody to sign the balance stops short.
    m_players.clear();
    // Two minor leaguers are far below eight and there is no free agent, so the balancing has to
    // give up instead of trying for ever.
    Roster(kClub, 1, 0, 1, 0);
    LoadPlayers();
    Minors_Balance(kClub);
    EXPECT_EQ(Count(kClub, _Minor), 2);
}

TEST_F(TransactionsTest, PromotingTheEighthLastMinorLeaguerSignsAFreeAgent)
{
    // Pitchers are 0 to 3, position players 4 to 7 and the free agents 8 to 10. The promotion
    // leaves 3 pitchers and 4 position players, seven in all, so one man must be signed to get
    // back to eight.
    Roster(kClub, 4, 0, 4, 0);
    Add(-1, 1, 0, 'R', 60);
    Add(-1, 1, 0, 'R', 65);
    Add(-1, 2, 0, 0, 70);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    Minors_Promote(Id(0), 1);
    EXPECT_EQ(Id(0)->s8GEN_LEAGUE_DESIGNATION, 1);
    // A promotion also gives the player a major-league deal: salary 1 for 3 years.
    EXPECT_EQ(Id(0)->s16GEN_SALARY, 1);
    EXPECT_EQ(Id(0)->s8GEN_CONTRACT_LENGTH, 3);
    EXPECT_EQ(Count(kClub, _Minor), 8);
    EXPECT_EQ(Id(10)->s8GEN_TEAMINX, kClub);  // the best position player: 3 pitchers are left
    EXPECT_EQ(Id(10)->s8GEN_LEAGUE_DESIGNATION, 0);
    EXPECT_EQ(NewsKinds(), (std::vector<int>{Season_kNews_CalledUp, Season_kNews_AcquiredFA}));

    // Sending one down clears his backups and start shares; a roster of 19 is trimmed.
    Minors_Demote(Id(0), 0);
    EXPECT_EQ(Id(0)->s8GEN_LEAGUE_DESIGNATION, 0);
    EXPECT_EQ(Id(0)->s16GEN_BACKUP_VS_LHP, -1);
    // This call turns the level over whichever way it stands, so two calls in a row bring him back
    // to the minors.
    Minors_PromoteDemote(Id(0));
    EXPECT_EQ(Id(0)->s8GEN_LEAGUE_DESIGNATION, 1);
    Minors_PromoteDemote(Id(0));
    EXPECT_EQ(Id(0)->s8GEN_LEAGUE_DESIGNATION, 0);
}

TEST_F(TransactionsTest, BestMinorSearchesAndFreeAgentChoice)
{
    Add(kClub, 1, 0, 'S', 60);
    Add(kClub, 1, 0, 'C', 70);
    Add(kClub, 2, 0, 0, 50);
    Add(kClub, 2, 0, 0, 0);  // valued 0: never chosen
    // The major-league starter rated 99 is the best of all the pitchers here, and the searches
    // must still pass over him because he is not in the minors.
    Add(kClub, 1, 1, 'S', 99);
    Add(-1, 2, 0, 0, 30).s16GEN_VALUE = 600;  // too dear: 2 x 30 / 600 = 0
    Add(-1, 2, 0, 0, 20);
    LoadPlayers();
    EXPECT_EQ(Minors_FindPosition(StatsCalc_kSP, kClub), Id(0));
    EXPECT_EQ(Minors_FindPosition(StatsCalc_kCloser, kClub), Id(1));
    // A role must match exactly. Neither the starter nor the closer stands in for a reliever,
    // while the search for the best minor-league pitcher below takes either and returns the closer
    // with 70.
    EXPECT_EQ(Minors_FindPosition(StatsCalc_kRP, kClub), nullptr);
    EXPECT_EQ(Minors_FindPosition(StatsCalc_kCatcher, kClub), Id(2));
    // Values outside the known positions and roles find nobody.
    EXPECT_EQ(Minors_FindPosition(-2, kClub), nullptr);
    EXPECT_EQ(Minors_FindPosition(11, kClub), nullptr);
    EXPECT_EQ(Minors_FindBestMinor(kClub, 1), Id(1));
    EXPECT_EQ(Minors_FindBestMinor(kClub, 0), Id(2));
    Id(2)->s8GEN_RATING = 0;
    EXPECT_EQ(Minors_FindBestMinor(kClub, 0), nullptr);
    // The dearer man has the better rating, but 2 x 30 / 600 is 0 in whole numbers and a value of
    // 0 is not chosen, so the cheaper 20 is signed.
    EXPECT_EQ(_FindFreeAgent(kClub, 0), Id(6));
    EXPECT_EQ(_FindFreeAgent(kClub, 1), nullptr);
}

TEST_F(TransactionsTest, FutureRolesAndTheirNames)
{
    // Future roles read the projected ratings: records whose ratings give their overall rating,
    // between their peaks for the next years, so the projection stays at it.
    const auto consistent = [](Stats_tDBForm& p, int iAgainst)
    {
        // The peak lies between 20 and 40. At 25 the players stay inside it for the four years
        // tested, and their projected rating does not change.
        p.s8GEN_PEAK1 = 20;
        p.s8GEN_PEAK2 = 40;
        if (p.s8GEN_POSITION == 1)  // (23.725 + 0.384 x against - 15) x 1.7 - 5
        {
            p.s8PITCHING_2B_R = p.s8PITCHING_2B_L = p.s8PITCHING_HR_R = p.s8PITCHING_HR_L = 100;
            p.s8PITCH_BB = 11;
            p.s8PITCH_OUT_BY_KO = 15;
            // With 62 this gives (23.725 + 23.808 - 15) x 1.7 - 5 = 50.3, the 50 passed to Add.
            // With 108 it gives 80.3, the 80 of the reliever.
            p.s8PITCH_AGAINST_RHB = p.s8PITCH_AGAINST_LHB = int8_t(iAgainst);
        }
        else  // 0.67 x 70 + 0.47 x 100 + 0.3 x 5
        {
            // The sum is 46.9 + 47 + 1.5 = 95.4, which matches the rating of 95.
            p.s8HITTING_RHP = p.s8HITTING_LHP = p.s8HITTING_HR_R = p.s8HITTING_HR_L = 100;
            p.s8HITTING_OUT_BY_KO = 25;
            p.s8HITTING_ON_BY_WALK = 5;
        }
    };
    consistent(Add(kClub, 1, 0, 'S', 50), 62);
    consistent(Add(kClub, 1, 0, 'R', 80), 108);
    consistent(Add(kClub, 3, 0, 0, 95), 0);
    LoadPlayers();
    // The groups below are right only if the projection really stays at the rating, so this
    // premise is checked first for each year.
    for (size_t i = 0; i < 3; ++i)
        for (int iYears = 0; iYears <= 4; ++iYears)
            ASSERT_EQ(Lifeline_GetFutureRating(Id(i), iYears), Id(i)->s8GEN_RATING) << i;
    int iGroup = -1;
    EXPECT_EQ(_GetFutureRole(Id(0), &iGroup), 0);
    EXPECT_EQ(iGroup, 0);
    EXPECT_STREQ(Minors_GetGroupName(iGroup, Id(0)), "Scrub");
    _GetFutureRole(Id(1), &iGroup);
    EXPECT_EQ(iGroup, 2);
    EXPECT_STREQ(Minors_GetGroupName(iGroup, Id(1)), "Setup");
    _GetFutureRole(Id(2), &iGroup);
    EXPECT_EQ(iGroup, 3);
    // The same group number has a different name for a starter (0), a reliever (1) and a position
    // player (2). Numbers outside the groups, here 4 and -1, give an empty text instead of reading
    // past the table.
    const struct
    {
        int iGroup;
        size_t iPlayer;
        const char* psz;
    } aNames[] = {{1, 0, "Spot Starter"}, {1, 1, "Mopup"}, {1, 2, "Backup"}, {2, 0, "Starter"},
                  {2, 2, "Starter"},      {3, 1, "Star"},  {4, 2, ""},       {-1, 0, ""}};
    for (const auto& n : aNames)
        EXPECT_STREQ(Minors_GetGroupName(n.iGroup, Id(n.iPlayer)), n.psz) << n.iGroup;
}

// ---- moves of single players ----

TEST_F(TransactionsTest, SwappingRosterPlacesMovesLoyaltyAndLineups)
{
    // Loyalty moves when exactly one of the two is an active major leaguer: the one going down
    // loses 12 and the one coming up gains 10. In the last row the first player is on the disabled
    // list, so neither counts as active.
    struct
    {
        int iLevel1, iDL1, iLevel2;
        int iLoyalty1, iLoyalty2;  // before: 0 and 0
    } aCases[] = {
        {1, 0, 0, -12, 10}, {0, 0, 1, 10, -12}, {0, 0, 0, 0, 0},
        {1, 0, 1, 0, 0},    {1, 5, 0, 0, 0},  // on the list: not an active major leaguer
    };
    for (const auto& c : aCases)
    {
        m_players.clear();
        Stats_tDBForm& a = Add(kClub, 4, c.iLevel1);
        a.s8STARTING_POSITION_RHP = 4;
        a.s8HITTING_LINEUP_VS_RHP = 2;
        a.s8GEN_PERCENT_START_VS_RHP = 100;
        a.s16GEN_BACKUP_VS_RHP = 77;
        // This Add may move the vector's elements, so the reference to the first player is not
        // used after it.
        Add(kClub, 4, c.iLevel2).s8GEN_PERCENT_START_VS_LHP = 100;
        LoadPlayers();
        Id(0)->s8GEN_TIME_LEFT_ON_DL = int8_t(c.iDL1);
        Transactions_SwapPlayersInRoster(Id(0), Id(1), 0);
        EXPECT_EQ(Id(0)->s8GEN_LOYALTY_TO_TEAM, c.iLoyalty1) << c.iLevel1 << c.iLevel2;
        EXPECT_EQ(Id(1)->s8GEN_LOYALTY_TO_TEAM, c.iLoyalty2) << c.iLevel1 << c.iLevel2;
        EXPECT_EQ(Id(0)->s8GEN_LEAGUE_DESIGNATION, c.iLevel2);
        EXPECT_EQ(Id(1)->s8GEN_LEAGUE_DESIGNATION, c.iLevel1);
        // The second player takes over the first one's position, batting place and start share,
        // and the first is left with none, whatever levels the two had.
        EXPECT_EQ(Id(1)->s8STARTING_POSITION_RHP, 4);
        EXPECT_EQ(Id(1)->s8HITTING_LINEUP_VS_RHP, 2);
        EXPECT_EQ(Id(1)->s8GEN_PERCENT_START_VS_RHP, 100);
        EXPECT_EQ(Id(0)->s8STARTING_POSITION_RHP, 0);
        EXPECT_EQ(Id(0)->s8GEN_PERCENT_START_VS_RHP, 0);
        EXPECT_EQ(Id(1)->s8GEN_PERCENT_START_VS_LHP, 0);  // in no lineup: 0 everywhere
        EXPECT_EQ(Id(0)->s8GEN_PERCENT_START_VS_LHP, 0);
        // A backup of 77 was planted on the first player. It is cleared and not handed on, so both
        // end with -1.
        EXPECT_EQ(Id(0)->s16GEN_BACKUP_VS_RHP, -1);
        EXPECT_EQ(Id(1)->s16GEN_BACKUP_VS_RHP, -1);
    }
    m_players.clear();
    // The loyalties are set close to the limits: -95 - 12 and 95 + 10 would be -107 and 105, and
    // they must stop at -99 and 99.
    Add(kClub, 1, 1, 'S').s8GEN_LOYALTY_TO_TEAM = -95;
    m_players.back().s8STARTING_PITCHING_ORDER = 2;
    Add(kClub, 1, 0, 'R').s8GEN_LOYALTY_TO_TEAM = 95;
    LoadPlayers();
    Transactions_SwapPlayersInRoster(Id(0), Id(1), 1);
    EXPECT_EQ(Id(0)->s8GEN_LOYALTY_TO_TEAM, -99);
    EXPECT_EQ(Id(1)->s8GEN_LOYALTY_TO_TEAM, 99);
    EXPECT_EQ(Id(1)->s8STARTING_PITCHING_ORDER, 2);
    // The role goes with the place in the rotation, so the reliever becomes the starter and the
    // starter takes the reliever's role.
    EXPECT_EQ(Id(1)->cPITCH_ROLE, 'S');
    EXPECT_EQ(Id(0)->cPITCH_ROLE, 'R');
}

TEST_F(TransactionsTest, AHurtCatcherIsReplacedByTheNearestKindOfPlayer)
{
    // Ratings rise as the players fit less well, from the catcher's 50 to the pitcher's 90. A
    // search by rating alone would therefore choose in the opposite order.
    Add(kClub, 2, 1);                                // the hurt catcher
    Add(kClub, 1, 0, 'R', 90);                       // anyone
    Add(kClub, 8, 0, 0, 80);                         // an outfielder
    Add(kClub, 4, 0, 0, 70);                         // an infielder
    Add(kClub, 2, 0, 0, 50);                         // a catcher
    Add(kClub, 2, 0, 0, 60).s8GEN_TIME_INJURED = 4;  // hurt: never
    Add(kClub, 2, 1, 0, 99);                         // a major leaguer: not from the minors
    LoadPlayers();
    for (size_t iWant : {4, 3, 2, 1})
    {
        EXPECT_EQ(Transactions_FindBestReplacementPlayer(kClub, GEvt_kCatcher, 0), Id(iWant));
        // The man just found is moved to another club, so the next round has to fall back on the
        // next kind of player.
        Id(iWant)->s8GEN_TEAMINX = 9;
    }
    // The healthy minor leaguers are gone and the hurt catcher is still there, yet nobody is
    // returned. With the last argument at 1 the search looks at the major leaguers instead.
    EXPECT_EQ(Transactions_FindBestReplacementPlayer(kClub, GEvt_kCatcher, 0), nullptr);
    EXPECT_EQ(Transactions_FindBestReplacementPlayer(kClub, GEvt_kCatcher, 1), Id(6));
    EXPECT_EQ(Transactions_FindBestReplacementPlayer(kClub, 0, 1), nullptr);
    EXPECT_EQ(Transactions_FindBestReplacementPlayer(kClub, 11, 1), nullptr);
    EXPECT_EQ(Transactions_FindBestReplacementPlayer(31, GEvt_kCatcher, 1), nullptr);
}

TEST_F(TransactionsTest, PlacingOnTheListCallsUpTheReplacement)
{
    Roster(kClub, 12, 5, 13);
    Add(kClub, 5, 0, 0, 70);
    LoadPlayers();
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    s->choices.iPlayerCnt = 1;
    s->aTeamList[0].iTeamInx = kClub;   // a user's club is not rebalanced
    // The position players start at 12 with the catcher, so three further on is position 5, the
    // same position as the one minor leaguer.
    Stats_tDBForm* pHurt = Id(12 + 3);  // a third baseman
    pHurt->s8GEN_TIME_INJURED = 20;
    Transactions_PlaceonDL(pHurt, 20, Season_GetDate());
    EXPECT_EQ(pHurt->s8GEN_TIME_LEFT_ON_DL, 20);
    // The replacement is called up by the move to the list itself, as the user's club gets no
    // rebalancing to do it later. That keeps the active roster at 25 and valid.
    EXPECT_EQ(Id(25)->s8GEN_LEAGUE_DESIGNATION, 1);
    EXPECT_EQ(NewsKinds(), (std::vector<int>{Season_kNews_Injury, Season_kNews_CalledUp}));
    // The first entry is the injury, and it carries the number of days on the list.
    EXPECT_EQ(SeasonTest_News()[0].iParam1, 20);
    EXPECT_EQ(Transactions_IsValidRoster(kClub), 1);
}

TEST_F(TransactionsTest, AHurtStartersSlotGoesToTheStrongestReliever)
{
    // Candidates for the slot are compared by rating plus twice their stamina: 80 + 2 x 30 = 140
    // against 50 + 2 x 50 = 150. The lower-rated man therefore wins, as a starter has to last
    // longer.
    Stats_tDBForm& sp = Add(kClub, 1, 1, 'S', 70);
    sp.s8STARTING_PITCHING_ORDER = 3;
    Add(kClub, 1, 1, 'S', 99);                       // an idle starter: not chosen
    Add(kClub, 1, 1, 'R', 80).s8PITCH_STAMINA = 30;  // 140
    Add(kClub, 1, 1, 'U', 50).s8PITCH_STAMINA = 50;  // 150
    Add(kClub, 1, 1, 'C', 90).s8PITCH_STAMINA = 90;  // a closer: not chosen
    Add(kClub, 1, 0, 'R', 90).s8PITCH_STAMINA = 90;  // a minor leaguer: not chosen
    LoadPlayers();
    Transactions_ReplaceInjuredPlayerLineup(Id(0));
    // He gets the number of the slot as well as the starter's role, and the hurt man's slot number
    // is cleared so that no two pitchers share it.
    EXPECT_EQ(Id(3)->s8STARTING_PITCHING_ORDER, 3);
    EXPECT_EQ(Id(3)->cPITCH_ROLE, 'S');
    EXPECT_EQ(Id(0)->s8STARTING_PITCHING_ORDER, 0);
    EXPECT_EQ(Id(2)->cPITCH_ROLE, 'R');
}

TEST_F(TransactionsTest, AHurtStartersLineupPlacesGoToTheBench)
{
    Stats_tDBForm& a = Add(kClub, 6, 1, 0, 80);  // starts at short against left-handers only
    a.s8STARTING_POSITION_LHP = 6;
    a.s8HITTING_LINEUP_VS_LHP = 1;
    a.s8GEN_PERCENT_START_VS_LHP = 100;
    // This is the weakest of the major leaguers and still the right choice: one of the others
    // already starts in this lineup, one is hurt and one is in the minors.
    Stats_tDBForm& b = Add(kClub, 6, 1, 0, 60);  // the bench
    b.s8FIELDING_ABILITY_AT_SS = 90;
    Add(kClub, 4, 1, 0, 90).s8STARTING_POSITION_LHP = 4;  // already starts there
    Add(kClub, 6, 1, 0, 90).s8GEN_TIME_INJURED = 3;       // hurt
    Add(kClub, 6, 0, 0, 95);                              // the replacement from the minors
    LoadPlayers();
    Transactions_ReplaceInjuredPlayerLineup(Id(0));
    EXPECT_EQ(Id(1)->s8STARTING_POSITION_LHP, 6);
    EXPECT_EQ(Id(1)->s8HITTING_LINEUP_VS_LHP, 1);
    EXPECT_EQ(Id(1)->s8GEN_PERCENT_START_VS_LHP, 100);
    EXPECT_EQ(Id(0)->s8STARTING_POSITION_LHP, 0);
    EXPECT_EQ(Id(0)->s16GEN_BACKUP_VS_LHP, -1);
    // The hurt man had a place against left-handers only, so his substitute gets nothing in the
    // lineup against right-handers.
    EXPECT_EQ(Id(1)->s8STARTING_POSITION_RHP, 0);  // a variant he did not start stays

    // Swapped out after the injury, the replacement from the minors takes his places instead.
    Id(1)->s8STARTING_POSITION_LHP = 0;
    // The places are given back to the hurt man by hand, so that this second way of replacing him
    // starts from the same state.
    Id(0)->s8STARTING_POSITION_LHP = 6;
    Id(0)->s8HITTING_LINEUP_VS_LHP = 1;
    Transactions_SwapPlayersAfterInjury(Id(0), Id(4));
    EXPECT_EQ(Id(4)->s8GEN_LEAGUE_DESIGNATION, 1);
    EXPECT_EQ(Id(0)->s8GEN_LEAGUE_DESIGNATION, 0);
    EXPECT_EQ(Id(4)->s8STARTING_POSITION_LHP, 6);
    EXPECT_EQ(Id(4)->s8HITTING_LINEUP_VS_LHP, 1);
    EXPECT_EQ(Id(0)->s8STARTING_POSITION_LHP, 0);
    // An injury is not held against the club: he goes down without the loss of 12 that an ordinary
    // swap of an active major leaguer brings.
    EXPECT_EQ(Id(0)->s8GEN_LOYALTY_TO_TEAM, 0);
}

TEST_F(TransactionsTest, TheLeastValuablePlayerComesFromWhereTheClubCanSpareHim)
{
    Roster(kClub, 10, 5, 0);
    // The starter rated 10 is the worst pitcher of all and is passed over, so the reliever rated
    // 30 is the one expected.
    m_players[0].s8GEN_RATING = 10;  // a starter: spared
    m_players[7].s8GEN_RATING = 30;
    Add(kClub, 2, 1, 0, 40);
    Add(kClub, 7, 1, 0, 60);
    Add(kClub, 8, 1, 0, 45);
    LoadPlayers();
    EXPECT_EQ(Transactions_FindLeastValuablePlayer(kClub, GEvt_kPitcher), Id(7));
    EXPECT_EQ(Transactions_FindLeastValuablePlayer(kClub, GEvt_kCatcher), Id(10));
    // With ten pitchers the club can spare one even when the place needed is at shortstop.
    EXPECT_EQ(Transactions_FindLeastValuablePlayer(kClub, GEvt_kShortStop), Id(7));
    // With 9 pitchers none is spare: the weakest outfielder goes, none when there is none.
    Id(5)->s8GEN_TEAMINX = 9;
    EXPECT_EQ(Transactions_FindLeastValuablePlayer(kClub, GEvt_kShortStop), Id(12));
    Id(12)->s8GEN_TEAMINX = 9;
    EXPECT_EQ(Transactions_FindLeastValuablePlayer(kClub, GEvt_kShortStop), Id(11));
    Id(11)->s8GEN_TEAMINX = 9;
    EXPECT_EQ(Transactions_FindLeastValuablePlayer(kClub, GEvt_kShortStop), nullptr);
    EXPECT_EQ(Transactions_FindLeastValuablePlayer(kClub, 0), nullptr);
}
}  // namespace

namespace
{
// Too few healthy position players: the most hurt goes on the list for a minor leaguer, and the
// rebalancing that the list and the injury search ask for inside it starts no second one.
TEST_F(TransactionsTest, TooFewHealthyHittersSendTheMostHurtToTheList)
{
    Roster(kClub, 12, 5, 13);
    Add(kClub, 2, 0, 0, 60);
    Add(kClub, 4, 0, 0, 60);
    Add(kClub, 1, 0, 'R', 60);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    // Three hurt of 13 leave ten healthy position players, one of the cases that the roster rules
    // refuse.
    Id(12)->s8GEN_TIME_INJURED = 4;  // a catcher
    Id(14)->s8GEN_TIME_INJURED = 8;  // a second baseman, the most hurt
    Id(15)->s8GEN_TIME_INJURED = 2;
    Transactions_RebalanceTeam(kClub, 0);
    // The stay on the list is 15 days although the injury lasts 8.
    EXPECT_EQ(Id(14)->s8GEN_TIME_LEFT_ON_DL, 15);
    EXPECT_EQ(Id(26)->s8GEN_LEAGUE_DESIGNATION, 1);  // the minor-league second baseman
    // Moving one man is enough. With the call-up there are 13 again and two of them hurt, so
    // eleven are healthy and the other two hurt players stay active.
    EXPECT_EQ(Id(12)->s8GEN_TIME_LEFT_ON_DL, 0);
    EXPECT_EQ(Transactions_IsValidRoster(kClub), 1);
    const std::vector<int> news = NewsKinds();
    // The size is asserted before the entries are read, and more than two are allowed, since the
    // rebalancing may log further moves after these.
    ASSERT_GE(news.size(), 2u);
    EXPECT_EQ(news[0], Season_kNews_Injury);
    EXPECT_EQ(news[1], Season_kNews_CalledUp);

    // Nobody hurt to move: the search's own rebalancing is not started again, and the step ends.
    m_players.clear();
    // Ten healthy position players are again too few, but nobody is hurt and there is no minor
    // leaguer to call. The step is called directly and must return with the ten unchanged instead
    // of repeating itself.
    Roster(kClub, 12, 5, 10);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    _ConstrainHealthyHitters(kClub);
    EXPECT_EQ(Count(kClub, _ActiveHitter), 10);
}
}  // namespace
