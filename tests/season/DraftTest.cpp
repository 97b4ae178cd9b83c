// The player draft over small hand-made leagues: the round orders of each occasion, the end of
// the draft after its last round, the screens it sends a pick to, the computer's pick (holes,
// slot limits, the salary cap, ties), the record of a pick, the opening release and the closing.

#include <algorithm>
#include <numeric>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/movie/DMV.h"
#include "src/season/Draft.h"
#include "src/season/Franchise.h"
#include "src/stats/StatsViews.h"
#include "tests/movie/SampleMovie.h"
#include "tests/season/SeasonFixture.h"

using namespace draft;

namespace
{
constexpr int kFirstId = 1000;

std::vector<int> _Row(int iRound)
{
    const int* p = _pDraftInfo->aiDraftOrderTab[iRound - 1];
    return std::vector<int>(p, p + DRAFT_CLUB_CNT);
}

bool _IsPermutation(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    std::vector<int> clubs(DRAFT_CLUB_CNT);
    std::iota(clubs.begin(), clubs.end(), 0);
    return v == clubs;
}

// Steps through whole rounds; answers the places at which a new round was reported.
std::vector<int> _CycleRounds(int nRounds)
{
    std::vector<int> starts;
    for (int i = 0; i < nRounds * DRAFT_CLUB_CNT; ++i)
    {
        if (_CycleDraftTeamInx())
            starts.push_back(i);
        EXPECT_EQ(
            _pDraftInfo->iCurrentTeam,
            _pDraftInfo->aiDraftOrderTab[_pDraftInfo->iDraftRound - 1][_pDraftInfo->iDraftTeamInx]);
    }
    return starts;
}

class DraftTest : public SeasonTest
{
public:
    void TearDown() override
    {
        if (!dialog_IsDialogClosed())
            dialog_RudelyKill(0);
        Draft_AbruptStop();
        Rand_SetScript(nullptr, 0);
        MovieHarness::Stop();
        Season_Close();
        FranchiseTest_End();
        SeasonTest::TearDown();
    }

    // Aged 31 so that his score is 1.2 x his rating; worth his salary, so never overpaid.
    Stats_tDBForm& Add(int iTeam, int iPos, int iRating, int iSalary = 1, char cRole = 0)
    {
        Stats_tDBForm p = MakePlayer(kFirstId + int(m_players.size()), iTeam, iPos);
        p.s8GEN_AGE = 31;
        p.s8GEN_RATING = int8_t(iRating);
        p.s16GEN_SALARY = int16_t(iSalary);
        p.s16GEN_VALUE = int16_t(iSalary);
        p.cPITCH_ROLE = p.cPITCH_SUGGESTED_ROLE = uint8_t(iPos == 1 ? cRole : 0);
        std::snprintf(p.aGEN_NAME, sizeof(p.aGEN_NAME), "P%zu", m_players.size());
        m_players.push_back(p);
        return m_players.back();
    }

    void LoadPlayers()
    {
        Stats_Reset();
        m_region.clear();
        ASSERT_TRUE(Load(m_players));
    }

    static Stats_tDBForm* Id(size_t i)
    {
        return Stats_GetPlayerByID(kFirstId + int(i));
    }

    // Puts player i on a club after the opening release.
    static void Place(size_t i, int iTeam, int iLevel = 1)
    {
        Id(i)->s8GEN_TEAMINX = int8_t(iTeam);
        Id(i)->s8GEN_LEAGUE_DESIGNATION = int8_t(iLevel);
    }

    // A draft whose round r has just begun (the order row left as it is).
    static void AtRound(int iRound)
    {
        _pDraftInfo->iDraftRound = iRound;
        _pDraftInfo->iDraftTeamInx = 0;
    }

    void Script(std::vector<int> v)
    {
        m_script = std::move(v);
        Rand_SetScript(m_script.data(), int(m_script.size()));
    }

    std::vector<Stats_tDBForm> m_players;
    std::vector<int> m_script;
};

}  // namespace

// ---- orders ----

// Two draws fix a round's random order: start (int)(30 u1), step (int)(1 + 29 u2) through the
// clubs modulo 31, stepping over 30. Whatever the draws, every club picks exactly once.
TEST_F(DraftTest, EveryRandomOrderIsAPermutationWhateverTheTwoDraws)
{
    LoadPlayers();
    Draft_Start(1);
    ASSERT_NE(_pDraftInfo, nullptr);
    _seasonCBHInfo.iFantasyDraft = 1;
    auto order = [&](int a, int b)
    {
        Script({a, b});
        _pDraftInfo->iDraftRound = 0;
        _pDraftInfo->iDraftTeamInx = DRAFT_CLUB_CNT;
        EXPECT_EQ(_CycleDraftTeamInx(), 1);
        EXPECT_EQ(Rand_ScriptLeft(), 0);
        return _Row(1);
    };
    std::vector<int> ascending(DRAFT_CLUB_CNT);
    std::iota(ascending.begin(), ascending.end(), 0);
    EXPECT_EQ(order(0, 0), ascending) << "start 0, step 1";
    // Start 29 and step 29 run down the odd clubs, meet 30 and step over it to the even ones.
    std::vector<int> down;
    for (int c = 29; c >= 1; c -= 2)
        down.push_back(c);
    for (int c = 28; c >= 0; c -= 2)
        down.push_back(c);
    EXPECT_EQ(order(RAND_MAX_VALUE, RAND_MAX_VALUE), down);

    for (int i = 0; i <= 64; ++i)
        for (int j = 0; j <= 64; ++j)
        {
            const int a = int(std::min<int64_t>(RAND_MAX_VALUE, int64_t(i) << 25));
            const int b = int(std::min<int64_t>(RAND_MAX_VALUE, (int64_t(j) << 25) - (j & 1)));
            EXPECT_TRUE(_IsPermutation(order(a, b))) << a << " " << b;
        }
}

// Round 1 is drawn for every choice; after it a random draft draws again, a fixed one repeats
// round 1 and a serpentine one reverses the round before. Any other choice leaves the rows.
TEST_F(DraftTest, LaterRoundsFollowTheFantasyDraftChoice)
{
    LoadPlayers();
    for (int iType = 0; iType <= 3; ++iType)
    {
        SCOPED_TRACE(iType);
        Rand_srand(uint32_t(7 + iType));
        Draft_Start(1);
        ASSERT_NE(_pDraftInfo, nullptr);
        _seasonCBHInfo.iFantasyDraft = iType;
        EXPECT_EQ(_CycleRounds(3), (std::vector<int>{0, 30, 60}));
        const std::vector<int> r1 = _Row(1), r2 = _Row(2), r3 = _Row(3);
        if (iType == 0)
        {
            EXPECT_EQ(r1, std::vector<int>(DRAFT_CLUB_CNT, 0));
            EXPECT_EQ(r3, r1);
        }
        else
        {
            EXPECT_TRUE(_IsPermutation(r1) && _IsPermutation(r2) && _IsPermutation(r3));
        }
        if (iType == 1)
        {
            EXPECT_TRUE(r2 != r1 || r3 != r2) << "each round is drawn anew";
        }
        if (iType == 2)
        {
            EXPECT_TRUE(r2 == r1 && r3 == r1);
        }
        if (iType == 3)
        {
            EXPECT_EQ(r2, std::vector<int>(r1.rbegin(), r1.rend()));
            EXPECT_EQ(r3, r1);
            EXPECT_EQ(r2.front(), r1.back()) << "the last of round 1 picks first in round 2";
        }
        Draft_AbruptStop();
    }
}

// A rookie draft orders every round by last season's wins, fewest first, the lower club index
// first on ties; outside a franchise every club counts no wins, so the order is by index.
TEST_F(DraftTest, RookieOrderIsByLastSeasonsWinsLowerIndexFirst)
{
    LoadPlayers();
    _seasonCBHInfo.iFantasyDraft = 3;  // not read by a rookie draft
    for (const bool bFranchise : {true, false})
    {
        SCOPED_TRACE(bFranchise ? "franchise" : "no franchise");
        std::vector<int> expected(DRAFT_CLUB_CNT);
        std::iota(expected.begin(), expected.end(), 0);
        if (bFranchise)
        {
            Franchise_tFranchise* f = FranchiseTest_Use(SEASON_FIRST_YEAR + 1);
            for (int t = 0; t < DRAFT_CLUB_CNT; ++t)
                f->aNumTeamWins[t] = t == 29 ? 0 : (t * 7) % 5 + 1;  // ties in sixes
            std::stable_sort(expected.begin(), expected.end(),
                             [f](int a, int b) { return f->aNumTeamWins[a] < f->aNumTeamWins[b]; });
            EXPECT_EQ(expected.front(), 29);
        }
        else
            FranchiseTest_End();
        Draft_Start(0);
        ASSERT_NE(_pDraftInfo, nullptr);
        (void)_CycleRounds(DRAFT_ROOKIE_ROUNDS);
        for (int r = 1; r <= DRAFT_ROOKIE_ROUNDS; ++r)
            EXPECT_EQ(_Row(r), expected) << "round " << r;
        Draft_AbruptStop();
    }
}

// ---- rounds and screens ----

// A first-year franchise drafts 35 rounds, a later year 5, a season 25: the step after the last
// pick takes the round one past the last only for a moment; the draft is then complete in its
// last round and stays so.
TEST_F(DraftTest, TheDraftEndsAfterItsLastRound)
{
    LoadPlayers();
    struct Case
    {
        const char* pszWhat;
        int iYear;  // 0: no franchise
        int bInitial;
        int iLastRound;
        dmvSymbolType iSummary;
    };
    const Case aCases[] = {
        {"first-year franchise", SEASON_FIRST_YEAR, 1, 35, dmvsym_Franchise_Draft_Summary_Menu},
        {"later franchise year", SEASON_FIRST_YEAR + 2, 0, 5, dmvsym_Franchise_Draft_Summary_Menu},
        {"season", 0, 1, 25, dmvsym_Season_Draft_Menu},
    };
    _seasonCBHInfo.iFantasyDraft = 3;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        if (c.iYear != 0)
            FranchiseTest_Use(c.iYear);
        else
            FranchiseTest_End();
        Draft_Start(c.bInitial);
        ASSERT_NE(_pDraftInfo, nullptr);
        _pDraftInfo->iAutoDraft = 1;
        int nCalls = 0, iMaxRound = 0;
        for (int iGuard = 0; iGuard < 40 * DRAFT_CLUB_CNT; ++iGuard)
        {
            ++nCalls;
            const int iAnswer = _NextDraft(c.iSummary);
            iMaxRound = std::max(iMaxRound, _pDraftInfo->iDraftRound);
            if (iAnswer != 0)
                break;
            EXPECT_FALSE(_pDraftInfo->bDraftComplete);
        }
        EXPECT_EQ(nCalls, c.iLastRound * DRAFT_CLUB_CNT + 1);
        EXPECT_EQ(iMaxRound, c.iLastRound);
        EXPECT_TRUE(_pDraftInfo->bDraftComplete);
        EXPECT_EQ(_pDraftInfo->iDraftRound, c.iLastRound);
        EXPECT_EQ(_NextDraft(c.iSummary), 1);
        EXPECT_EQ(_pDraftInfo->iDraftRound, c.iLastRound) << "a complete draft stays complete";
        EXPECT_EQ(Draft_GetDraftee(0, DRAFT_MAX_ROUNDS + 1), nullptr);
        Draft_AbruptStop();
    }
}

// The computer picks on the summary screen, a person on the pick screen: the summary keeps
// picking (0) while the computer is next, hands over (1) for a person's club without moving,
// and a person's pick screen goes back to the summary for a computer club.
TEST_F(DraftTest, NextDraftSendsThePickToTheScreenOfWhoMakesIt)
{
    LoadPlayers();
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    constexpr int kHuman = 12;
    s->choices.iPlayerCnt = 1;
    s->aTeamList[0].iTeamInx = kHuman;
    const dmvSymbolType summary = dmvsym_Season_Draft_Menu, pick = dmvsym_Season_UserDraft_Menu;
    struct Case
    {
        bool bHumanNext;
        int iAutoDraft;
        dmvSymbolType iCurrent;
        int iAnswer;
        dmvSymbolType iShownAfter;
    };
    const Case aCases[] = {
        {false, 0, summary, 0, summary}, {true, 0, summary, 1, summary},
        {true, 1, summary, 0, summary},  {true, 0, pick, 0, pick},
        {false, 0, pick, 1, summary},    {true, 1, pick, 1, summary},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.bHumanNext << c.iAutoDraft << " " << c.iCurrent);
        Draft_Start(1);
        ASSERT_NE(_pDraftInfo, nullptr);
        AtRound(1);
        _pDraftInfo->aiDraftOrderTab[0][1] = c.bHumanNext ? kHuman : 3;
        _pDraftInfo->iAutoDraft = c.iAutoDraft;
        samplemovie::StartOn(summary);
        if (c.iCurrent == pick)
            samplemovie::Show(pick);
        EXPECT_EQ(_NextDraft(c.iCurrent), c.iAnswer);
        samplemovie::Settle();
        EXPECT_EQ(DMV_GetCurrentMenu(), c.iShownAfter);
        EXPECT_EQ(_pDraftInfo->iCurrentTeam, c.bHumanNext ? kHuman : 3);
        Draft_AbruptStop();
    }
}

// ---- the computer's pick ----

// Before round 16, and in the minor-league draft, the best scored player of any slot; from round
// 16 the club's first hole first (here its missing catcher); when the hole offers nobody, the
// walk over every slot, the catchers included.
TEST_F(DraftTest, ComputerTakesTheBestAndFillsItsHolesFromRound16)
{
    Add(-1, 2, 40);          // 0: a catcher
    Add(-1, 1, 90, 1, 'S');  // 1: a starting pitcher
    Add(-1, 2, 70);          // 2: a catcher, on club 0 in the last cases
    LoadPlayers();
    struct Case
    {
        int iRound;
        int iMinorRnd;
        bool bClubHasCatcher;  // then its first hole is first base, which nobody offers, and
                               // the pitcher has gone to another club
        size_t iExpected;
    };
    const Case aCases[] = {
        {1, -1, false, 1},  {15, -1, false, 1}, {16, -1, false, 2}, {25, -1, false, 2},
        {26, -1, false, 1}, {20, 10, false, 1}, {16, -1, true, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "round " << c.iRound << " minors " << c.iMinorRnd
                                        << " catcher " << c.bClubHasCatcher);
        for (size_t i = 0; i < 3; ++i)
            Place(i, -1);
        Draft_Start(1);
        ASSERT_NE(_pDraftInfo, nullptr);
        AtRound(c.iRound);
        _pDraftInfo->iMinorLeagueDraftRnd = c.iMinorRnd;
        if (c.bClubHasCatcher)
        {
            Place(2, 0);
            Place(1, 5);
        }
        EXPECT_EQ(_HolesinTeam(0), c.bClubHasCatcher ? 1 : 0);
        Draft_CompDraftAPlayer(0);
        EXPECT_EQ(Draft_GetDraftee(0, c.iRound), Id(c.iExpected));
        EXPECT_EQ(Id(c.iExpected)->s8GEN_TEAMINX, 0);
        Draft_AbruptStop();
    }
}

// In an initial draft a slot the club has filled to its count is passed over (club 1 has two
// second basemen); a rookie draft knows no counts. In finance mode the first 15 rounds spend at most half the budget less a
// point for each round up to 25; later rounds the whole budget less those points.
TEST_F(DraftTest, SlotCountsAndTheSalaryCapPassPlayersOver)
{
    Add(1, 4, 60);  // 0, 1: club 1's second basemen, at the slot's count of 2
    Add(1, 4, 60);
    Add(-1, 4, 99, 26);  // 2: the best, costing 26
    Add(-1, 6, 50, 25);  // 3: a shortstop costing 25
    LoadPlayers();
    struct Case
    {
        const char* pszWhat;
        int bInitial;
        int iYear;  // 0: no franchise, so no finances
        int iRound;
        int iBudget;
        int iClub;  // 1 has its second basemen, 2 nobody
        size_t iExpected;
    };
    const Case aCases[] = {
        {"initial: 2B full", 1, 0, 1, 0, 1, 3},
        {"initial: 2B open", 1, 0, 1, 0, 2, 2},
        {"rookie: no counts", 0, 0, 1, 0, 1, 2},
        {"cap 100 / 2 - 25 = 25", 1, SEASON_FIRST_YEAR, 1, 100, 2, 3},
        {"cap 102 / 2 - 25 = 26", 1, SEASON_FIRST_YEAR, 1, 102, 2, 2},
        {"cap 35 - 10 = 25", 1, SEASON_FIRST_YEAR, 16, 35, 2, 3},
        {"cap 36 - 10 = 26", 1, SEASON_FIRST_YEAR, 16, 36, 2, 2},
        {"cap 25 + 1 = 26 in the minors", 1, SEASON_FIRST_YEAR, 27, 25, 2, 2},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        if (c.iYear != 0)
            FranchiseTest_Use(c.iYear);
        else
            FranchiseTest_End();
        Draft_Start(c.bInitial);
        ASSERT_NE(_pDraftInfo, nullptr);
        if (!dialog_IsDialogClosed())
            dialog_RudelyKill(0);
        AtRound(c.iRound);
        _pDraftInfo->aBudgetRemaining[c.iClub] = c.iBudget;
        Place(0, 1);
        Place(1, 1);
        Place(2, c.bInitial ? -1 : -3);
        Place(3, c.bInitial ? -1 : -3);
        Draft_CompDraftAPlayer(c.iClub);
        EXPECT_EQ(Draft_GetDraftee(0, c.iRound), Id(c.iExpected));
        if (c.iYear != 0)
        {
            EXPECT_EQ(_pDraftInfo->aBudgetRemaining[c.iClub],
                      c.iBudget - Id(c.iExpected)->s16GEN_SALARY);
        }
        Draft_AbruptStop();
    }
}

// A club with nobody to take, and a club whose every slot is at its count, make no pick.
TEST_F(DraftTest, AClubWithNothingToTakeMakesNoPick)
{
    Add(-1, 2, 80);  // 0: the one free agent, a catcher
    for (int i = 0; i < 3; ++i)
        Add(4, 2, 50);  // club 4's three catchers
    LoadPlayers();
    Draft_Start(1);
    ASSERT_NE(_pDraftInfo, nullptr);
    for (size_t i = 1; i <= 3; ++i)
        Place(i, 4);
    AtRound(1);
    EXPECT_EQ(_SlotAvailableCnt(4, 0), 0);
    Draft_CompDraftAPlayer(4);
    EXPECT_EQ(Draft_GetDraftee(0, 1), nullptr);
    EXPECT_EQ(Id(0)->s8GEN_TEAMINX, -1);
    Draft_CompDraftAPlayer(5);
    EXPECT_EQ(Draft_GetDraftee(0, 1), Id(0));
    Draft_CompDraftAPlayer(6);
    EXPECT_EQ(Draft_GetDraftee(1, 1), nullptr) << "the pool is empty";
}

// Equal scores: each later one takes the place on a fresh draw of rand % 4 >= 2.
TEST_F(DraftTest, EqualScoresAreSettledByAFreshDraw)
{
    Add(-1, 3, 70);  // 0, 1: two first basemen of the same score
    Add(-1, 3, 70);
    LoadPlayers();
    for (const int iDraw : {0, 1, 2, 3})
    {
        SCOPED_TRACE(iDraw);
        Place(0, -1);
        Place(1, -1);
        Draft_Start(1);
        ASSERT_NE(_pDraftInfo, nullptr);
        AtRound(1);
        Script({iDraw});
        Draft_CompDraftAPlayer(2);
        EXPECT_EQ(Rand_ScriptLeft(), 0) << "one draw for the one tie";
        EXPECT_EQ(Draft_GetDraftee(0, 1), Id(iDraw >= 2 ? 1 : 0));
        Draft_AbruptStop();
    }
}

// ---- recording, opening and closing ----

// A pick joins the club with no years there, in the majors only in the main rounds of an initial
// draft, and takes the round's next place; finances pay his salary out of the budget.
TEST_F(DraftTest, APickJoinsTheClubInItsLeague)
{
    Add(-1, 5, 60, 12);
    Add(-1, 5, 60, 7);
    LoadPlayers();
    struct Case
    {
        int bInitial;
        int iRound;
        int iMinorRnd;
        int iYear;
        int iLevel;
    };
    const Case aCases[] = {
        {1, 1, -1, 0, 1}, {1, 25, -1, SEASON_FIRST_YEAR, 1},    {1, 26, -1, SEASON_FIRST_YEAR, 0},
        {1, 3, 10, 0, 0}, {0, 1, -1, SEASON_FIRST_YEAR + 1, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.bInitial << " round " << c.iRound);
        if (c.iYear != 0)
            FranchiseTest_Use(c.iYear);
        else
            FranchiseTest_End();
        Draft_Start(c.bInitial);
        ASSERT_NE(_pDraftInfo, nullptr);
        AtRound(c.iRound);
        _pDraftInfo->iMinorLeagueDraftRnd = c.iMinorRnd;
        _pDraftInfo->aBudgetRemaining[8] = 50;
        for (size_t i = 0; i < 2; ++i)
        {
            Place(i, -3, 1);
            Id(i)->s8GEN_YEARS_TEAM = 4;
        }
        EXPECT_EQ(_AddAPlayer(8, 3, Id(0)), 1);
        EXPECT_EQ(_AddAPlayer(9, 3, Id(1)), 1);
        for (size_t i = 0; i < 2; ++i)
        {
            EXPECT_EQ(Id(i)->s8GEN_TEAMINX, 8 + int(i));
            EXPECT_EQ(Id(i)->s8GEN_YEARS_TEAM, 0);
            EXPECT_EQ(Id(i)->s8GEN_LEAGUE_DESIGNATION, c.iLevel);
            EXPECT_EQ(Draft_GetDraftee(int(i), c.iRound), Id(i));
        }
        EXPECT_EQ(_pDraftInfo->aBudgetRemaining[8], c.iYear != 0 ? 50 - 12 : 50);
        Draft_AbruptStop();
    }
}

// An initial draft frees every player except the created ones and the special sides (and sends
// him to the minors, a set-up man becoming a reliever); a rookie draft frees nobody. The draft
// starts before its first round with the minor-league draft not entered.
TEST_F(DraftTest, AnInitialDraftReleasesThePlayersFirst)
{
    const int aiClubs[] = {0, 29, -1, -3, -2, 30, 31};
    for (const int iClub : aiClubs)
        Add(iClub, 1, 60, 1, 'U');
    LoadPlayers();
    for (const int bInitial : {0, 1})
    {
        SCOPED_TRACE(bInitial);
        for (size_t i = 0; i < std::size(aiClubs); ++i)
            Place(i, aiClubs[i]);
        Draft_Start(bInitial);
        ASSERT_NE(_pDraftInfo, nullptr);
        for (size_t i = 0; i < std::size(aiClubs); ++i)
        {
            const bool bFreed = bInitial && aiClubs[i] != -2 && aiClubs[i] < 30;
            EXPECT_EQ(Id(i)->s8GEN_TEAMINX, bFreed ? -1 : aiClubs[i]) << aiClubs[i];
            EXPECT_EQ(Id(i)->s8GEN_LEAGUE_DESIGNATION, bFreed ? 0 : 1);
            EXPECT_EQ(Id(i)->cPITCH_ROLE, bFreed ? 'R' : 'U');
        }
        EXPECT_EQ(Draft_IsInitial(), bInitial);
        EXPECT_EQ(_pDraftInfo->iDraftRound, 0);
        EXPECT_EQ(_pDraftInfo->iDraftTeamInx, DRAFT_CLUB_CNT);
        EXPECT_EQ(_pDraftInfo->iMinorLeagueDraftRnd, -1);
        EXPECT_EQ(_pDraftInfo->bFirstDraftPick, 1);
        EXPECT_EQ(_InMinorDraft(), 0);
        Draft_AbruptStop();
    }
}

// Slot counts: the main rounds count a club's major leaguers against the slot's count, the
// minor-league draft its minor leaguers against 2. A hole is the first slot below its minimum.
TEST_F(DraftTest, SlotCountsAndHolesReadTheClubsRoster)
{
    Add(3, 2, 50);  // 0, 1: two major-league catchers
    Add(3, 2, 50);
    Add(3, 2, 50);  // 2: a minor-league catcher
    LoadPlayers();
    Draft_Start(0);
    ASSERT_NE(_pDraftInfo, nullptr);
    Id(2)->s8GEN_LEAGUE_DESIGNATION = 0;
    AtRound(1);
    EXPECT_EQ(_SlotAvailableCnt(3, 0), 3 - 2);
    EXPECT_EQ(_SlotAvailableCnt(3, 1), 3);
    EXPECT_EQ(_SlotAvailableCnt(3, 8), 5);
    EXPECT_EQ(_SlotAvailableCnt(3, 13), 0);
    EXPECT_EQ(_HolesinTeam(3), 1) << "first base";
    EXPECT_EQ(_HolesinTeam(4), 0);
    AtRound(26);
    EXPECT_EQ(_InMinorDraft(), 1);
    EXPECT_EQ(_SlotAvailableCnt(3, 0), 2 - 1);
    EXPECT_EQ(_SlotAvailableCnt(3, 1), 2);
}

// Closing a rookie draft in finance mode frees the rookies nobody took and the draft state at
// once; any other draft closes through the rebalancing dialog, which frees it when done.
TEST_F(DraftTest, EndClosesTheDraftByItsOccasion)
{
    Add(-3, 2, 50);
    LoadPlayers();
    struct Case
    {
        const char* pszWhat;
        int bInitial;
        int iYear;
        bool bDialog;
        int iClubAfter;
    };
    const Case aCases[] = {
        {"rookie draft in a franchise", 0, SEASON_FIRST_YEAR + 1, false, -1},
        {"initial draft in a franchise", 1, SEASON_FIRST_YEAR, true, -1},
        {"season draft", 1, 0, true, -3},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        if (c.iYear != 0)
            FranchiseTest_Use(c.iYear);
        else
            FranchiseTest_End();
        const size_t uFree = Mem_HeapAvailableBytes();
        Draft_Start(c.bInitial);
        ASSERT_NE(_pDraftInfo, nullptr);
        if (!dialog_IsDialogClosed())
            dialog_RudelyKill(0);
        Place(0, -3);
        Draft_End();
        EXPECT_EQ(Id(0)->s8GEN_TEAMINX, c.iClubAfter);
        EXPECT_EQ((dialog_IsDialogClosed() == 0), c.bDialog);
        for (int iFrame = 0; iFrame < 200 && !dialog_IsDialogClosed(); ++iFrame)
            dialog_StepFrame();
        EXPECT_TRUE(dialog_IsDialogClosed());
        EXPECT_EQ(_pDraftInfo, nullptr);
        EXPECT_EQ(Mem_HeapAvailableBytes(), uFree) << "the draft's heap mark is popped";
    }
}

// Calls without a draft and arguments out of range answer 0 or null and change nothing; a
// round's row takes 30 picks and no more; past round 35 no order row is read.
TEST_F(DraftTest, BadInputIsRefused)
{
    Add(-1, 2, 50);
    LoadPlayers();
    EXPECT_EQ(_AddAPlayer(0, 0, Id(0)), 0);
    EXPECT_EQ(_InMinorDraft(), 0);
    EXPECT_EQ(Draft_IsInitial(), 0);
    EXPECT_EQ(Draft_GetDraftee(0, 1), nullptr);
    EXPECT_EQ(_CycleDraftTeamInx(), 0);
    Draft_CompDraftAPlayer(0);
    EXPECT_EQ(Id(0)->s8GEN_TEAMINX, -1);
    EXPECT_EQ(Draft_GetDraftSlot(-1), nullptr);
    EXPECT_EQ(Draft_GetDraftSlot(DRAFT_SLOT_CNT), nullptr);
    ASSERT_NE(Draft_GetDraftSlot(0), nullptr);
    EXPECT_STREQ(Draft_GetDraftSlot(0)->pName, "C ");
    EXPECT_EQ(Draft_GetDraftSlot(DRAFT_SLOT_CNT - 1)->iValue, 0x3FCu);

    Draft_Start(1);
    ASSERT_NE(_pDraftInfo, nullptr);
    AtRound(2);
    static Stats_tDBForm aOthers[DRAFT_CLUB_CNT];
    for (Stats_tDBForm& p : aOthers)
        ASSERT_EQ(_AddAPlayer(5, 0, &p), 1);
    EXPECT_EQ(_AddAPlayer(6, 0, Id(0)), 0) << "a 31st pick in one round";
    EXPECT_EQ(Id(0)->s8GEN_TEAMINX, -1);
    EXPECT_EQ(_AddAPlayer(DRAFT_CLUB_CNT, 0, Id(0)), 0);
    EXPECT_EQ(_AddAPlayer(-1, 0, Id(0)), 0);
    EXPECT_EQ(_AddAPlayer(6, 0, nullptr), 0);
    AtRound(3);
    Draft_CompDraftAPlayer(DRAFT_CLUB_CNT);
    Draft_CompDraftAPlayer(-1);
    EXPECT_EQ(Id(0)->s8GEN_TEAMINX, -1);
    for (const auto& [iPlace, iRound] :
         {std::pair{-1, 2}, {DRAFT_CLUB_CNT, 2}, {0, 0}, {0, -4}, {0, DRAFT_MAX_ROUNDS + 1}})
        EXPECT_EQ(Draft_GetDraftee(iPlace, iRound), nullptr) << iPlace << " " << iRound;
    EXPECT_EQ(Draft_GetDraftee(DRAFT_CLUB_CNT - 1, 2), &aOthers[DRAFT_CLUB_CNT - 1]);

    _pDraftInfo->iDraftRound = DRAFT_MAX_ROUNDS + 1;
    _pDraftInfo->iDraftTeamInx = 3;
    _pDraftInfo->iCurrentTeam = 17;
    EXPECT_EQ(_CycleDraftTeamInx(), 0);
    EXPECT_EQ(_pDraftInfo->iCurrentTeam, 17) << "no order row past round 35";
    EXPECT_EQ(_AddAPlayer(6, 0, Id(0)), 0);
}
