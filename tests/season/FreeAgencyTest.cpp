// The players' free agency over small hand-made leagues: the demand, the score of an offer, the
// computer offers and the decisions of the rounds, and the single operations.

#include <cmath>
#include <cstring>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/movie/DMV.h"
#include "src/season/Franchise.h"
#include "src/season/FreeAgency.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamDB.h"
#include "tests/movie/SampleMovie.h"
#include "tests/season/SeasonFixture.h"

namespace
{
constexpr int kUser = 0;

class FreeAgencyTest : public SeasonTest
{
public:
    void TearDown() override
    {
        FA_EndFreeAgency();
        _pResignInfo = nullptr;
        Rand_SetScript(nullptr, 0);
        psSetRandomSeedOverride(false, 0);
        MovieHarness::Stop();
        Season_Close();
        FranchiseTest_End();
        SeasonTest::TearDown();
    }

    // A player 30 years old (the middle age group), rated 60, worth 100; ids count from 1000.
    Stats_tDBForm& Add(int iTeam, int iPos, int iRating = 60, int iWorth = 100, int iLevel = 1)
    {
        Stats_tDBForm p = MakePlayer(1000 + int(m_players.size()), iTeam, iPos);
        p.s8GEN_LEAGUE_DESIGNATION = int8_t(iLevel);
        p.s8GEN_RATING = int8_t(iRating);
        p.s8GEN_AGE = 30;
        p.s16GEN_VALUE = int16_t(iWorth);
        p.cPITCH_ROLE = iPos == 1 ? 'S' : 0;
        p.s16STAT_G = int16_t(m_players.size() * 7);
        p.s8RUNNING_SPEED = 50;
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
        return Stats_GetPlayerByID(1000 + int(i));
    }

    // Every later draw of the generator answers 0 (the seeded demand draws too).
    void Zeros()
    {
        m_script.assign(4000, 0);
        Rand_SetScript(m_script.data(), int(m_script.size()));
    }

    void Script(std::vector<int> v)
    {
        m_script = std::move(v);
        Rand_SetScript(m_script.data(), int(m_script.size()));
    }

    // The user's offer as the screens record it: linked and stored as his best offer.
    void UserOffer(Stats_tDBForm* p, int iMoney, int iYears)
    {
        m_links.push_back({});
        m_links.push_back({});
        for (size_t i = m_links.size() - 2; i < m_links.size(); ++i)
        {
            m_links[i].iBPOffered = int16_t(iMoney);
            m_links[i].iYearsOffered = int16_t(iYears);
            m_links[i].pPlayer = p;
        }
        Link_AddToTail(&_pFAInfo->lstOffers, &m_links[m_links.size() - 2]);
        Link_AddToTail(&_pFAInfo->lstAllOffers, &m_links.back());
        Offer(p, kUser, iMoney, iYears);
    }

    static void Offer(Stats_tDBForm* p, int iTeam, int iMoney, int iYears)
    {
        p->s8TEMP1 = int8_t(iTeam);
        p->s16GEN_SALARY = int16_t(iMoney);
        p->s8GEN_CONTRACT_LENGTH = int8_t(iYears);
    }

    std::vector<Stats_tDBForm> m_players;
    std::vector<int> m_script;
    std::vector<_tOfferLink> m_links = std::vector<_tOfferLink>(0);
};

// ---- demand and score ----

TEST_F(FreeAgencyTest, DemandRepeatsAndTheClockGoesOnAfterIt)
{
    Add(-1, 2, 60, 100);
    LoadPlayers();
    Stats_tDBForm* p = Id(0);
    psSetRandomSeedOverride(true, 77);
    const int iYears = _FindYearsWanted(p);
    const int iAfter = Rand_rand();
    psSetRandomSeedOverride(true, 77);
    Rand_srand(psGetRandomSeed());
    EXPECT_EQ(iAfter, Rand_rand()) << "the generator goes on from the clock's seed";

    for (int i = 0; i < 3; ++i)
    {
        Rand_srand(uint32_t(1234 + i));  // whatever the generator held before
        EXPECT_EQ(_FindYearsWanted(p), iYears);
        EXPECT_EQ(_FindMoneyWanted(p, iYears), _FindMoneyWanted(p, iYears));
        EXPECT_EQ(_GetAskForFactor(p), _GetAskForFactor(p));
    }
    EXPECT_GE(iYears, 1);
    EXPECT_LE(iYears, 6);
    // Age 30: 0.95 to 1.15 of his worth; asks for 1.1 to 1.25.
    EXPECT_GE(_FindMoneyWanted(p, iYears), 95);
    EXPECT_LE(_FindMoneyWanted(p, iYears), 115);
    EXPECT_GE(_GetAskForFactor(p), 1.1f);
    EXPECT_LE(_GetAskForFactor(p), 1.25f);

    // Re-signing: a loyal player asks less, a disloyal one more; never below 1.
    Script({0, 0, 0, 0, 0, 0});
    _tResignInfo resign = {};
    resign.bResign = 1;
    _pResignInfo = &resign;
    p->s8GEN_LOYALTY_TO_TEAM = 40;
    EXPECT_EQ(_FindMoneyWanted(p, 2), 85);  // 95 x 0.9
    p->s8GEN_LOYALTY_TO_TEAM = -40;
    EXPECT_EQ(_FindMoneyWanted(p, 2), 114);  // 95 x 1.2
    p->s16GEN_VALUE = 0;
    EXPECT_EQ(_FindMoneyWanted(p, 2), 1);
}

TEST_F(FreeAgencyTest, GroupsAndScoresStayInTheirTables)
{
    Add(-1, 2);
    LoadPlayers();
    Stats_tDBForm* p = Id(0);
    struct Group
    {
        int iValue, iGroup;
    };
    for (const Group& g : {Group{-128, 0}, Group{24, 0}, Group{25, 1}, Group{33, 2}, Group{37, 3},
                           Group{44, 4}, Group{45, 0}, Group{127, 0}})
    {
        p->s8GEN_AGE = int8_t(g.iValue);
        EXPECT_EQ(_GetAgeGroup(p), g.iGroup) << "age " << g.iValue;
    }
    for (const Group& g : {Group{-128, 0}, Group{50, 0}, Group{51, 1}, Group{70, 1}, Group{95, 4},
                           Group{100, 5}, Group{101, 0}, Group{127, 0}})
    {
        p->s8GEN_RATING = int8_t(g.iValue);
        EXPECT_EQ(_GetRatingGroup(p), g.iGroup) << "rating " << g.iValue;
        EXPECT_GE(_FindYearsWanted(p), 1);
    }

    struct Score
    {
        int iAge, iYears, iMoney, iWanted, iScore;
    } aScores[] = {
        {20, 3, 100, 3, 100},  // the years wanted: the money
        {20, 4, 100, 3, 74},   // one more, young: 100 / 1.35
        {20, 1, 100, 3, 80},   // two fewer: 100 / 1.25
        {30, 1, 100, 7, 50},   // six fewer at 30: 100 / 2
        {40, 9, 100, 3, 83},   // six more at 40: 100 / 1.2
        {20, 10, 100, 3, 0},   // seven off: nothing
        {30, 1, 100, 8, 0},    // seven short: nothing
        {20, 3, 0, 3, 0},
    };
    for (const Score& s : aScores)
    {
        p->s8GEN_AGE = int8_t(s.iAge);
        EXPECT_EQ(_ScoreOffer(s.iYears, s.iMoney, s.iWanted, p), s.iScore)
            << "age " << s.iAge << ", " << s.iYears << " of " << s.iWanted << " years";
    }
}

TEST_F(FreeAgencyTest, GaussianRedrawsOutsideTheCircleAndAtItsCentre)
{
    // (-1, -1) lies outside, (0, 0) is the centre (its logarithm has no value), then x = 0.5,
    // y = 0: s = 0.25.
    Script({0, 0, 1 << 30, 1 << 30, 3 << 29, 1 << 30});
    const float g = _GaussianRandNum();
    EXPECT_EQ(Rand_ScriptLeft(), 0);
    EXPECT_FALSE(std::isnan(g));
    EXPECT_NEAR(g, 0.5 * std::sqrt(-2.0 * std::log(0.25) / 0.25), 1e-5);
}

// ---- offers and decisions ----

TEST_F(FreeAgencyTest, FirstOfferAboveHalfTheDemandBecomesTheBest)
{
    FranchiseTest_Use(SEASON_FIRST_YEAR, kUser);
    Add(-1, 2, 60, 100);
    LoadPlayers();
    Zeros();
    _StartFADraft();
    ASSERT_NE(_pFAInfo, nullptr);
    Stats_tDBForm* p = Id(0);
    // Draw 0: two years wanted and 95 of money.
    ASSERT_EQ(p->s8GEN_CONTRACT_LENGTH, 2);
    ASSERT_EQ(p->s16GEN_SALARY, 95);
    ASSERT_EQ(p->s8TEMP1, -1);
    ASSERT_EQ(p->s8TEMP2, 2);
    _pFAInfo->aBudgetRemaining[4] = _pFAInfo->aBudgetRemaining[5] = 500;

    // Demand draws, the deviate 0 (x = 0, y = 0.5) and one year: 100 for one year scores 80,
    // below the 95 he wants but above half of it.
    const std::vector<int> aOffer = {0, 0, 1 << 30, 3 << 29, 0};
    Script(aOffer);
    _FormulateOffer(4, p);
    EXPECT_EQ(p->s8TEMP1, 4);
    EXPECT_EQ(p->s16GEN_SALARY, 100);
    EXPECT_EQ(p->s8GEN_CONTRACT_LENGTH, 1);
    EXPECT_EQ(_pFAInfo->aBudgetRemaining[4], 400);

    // An equal offer does not replace it, yet costs its budget all the same.
    Script(aOffer);
    _FormulateOffer(5, p);
    EXPECT_EQ(p->s8TEMP1, 4);
    EXPECT_EQ(_pFAInfo->aBudgetRemaining[5], 400);
}

TEST_F(FreeAgencyTest, CandidateIsTheFirstToWinTheDrawElseTheLastWhoPassed)
{
    FranchiseTest_Use(SEASON_FIRST_YEAR, kUser);
    for (int iWorth : {12, 11, 10})
        Add(-1, 2, 60, iWorth);
    Add(-1, 3, 60, 10);  // another position
    LoadPlayers();
    Zeros();
    _StartFADraft();
    ASSERT_NE(_pFAInfo, nullptr);
    std::vector<Stats_tDBForm*> walk;  // the catchers in the order the club looks at them
    SearchCriteria_FreeSearchCriteria[1].nValue = StatsCalc_kCatcher;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_FreeSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_FreeSearchCriteria, 0))
        walk.push_back(*pp);
    ASSERT_EQ(walk.size(), 3u);
    // After the walk's draws: the demand, the deviate 0 and one year.
    const std::vector<int> aOffer = {0, 0, 1 << 30, 3 << 29, 0};
    struct Case
    {
        const char* pszName;
        int iBudget;
        std::vector<int> aDraws;
        int iPicked;  // place in the walk, -1 nobody, -2 the last worth 11 or less
    } aCases[] = {
        {"the first draw under 51", 100, {50}, 0},
        {"the second", 100, {51, 7}, 1},
        {"nobody wins: the last", 100, {99, 51, 60}, 2},
        {"the dearest is too dear: the last who passed", 36, {99, 51}, -2},
        {"nobody passes: no offer", 34, {}, -1},
    };
    for (const Case& c : aCases)
    {
        for (Stats_tDBForm* p : walk)
            p->s8TEMP1 = -1;
        _pFAInfo->aBudgetRemaining[1] = c.iBudget;
        std::vector<int> v = c.aDraws;
        v.insert(v.end(), aOffer.begin(), aOffer.end());
        Script(v);
        _FindCandidate(1, StatsCalc_kCatcher, -1);
        int iPicked = c.iPicked;
        for (int i = 0; iPicked == -2 && i < 3; ++i)
            if (walk[size_t(2 - i)]->s16GEN_VALUE <= 11)
                iPicked = 2 - i;
        for (size_t i = 0; i < walk.size(); ++i)
            EXPECT_EQ(walk[i]->s8TEMP1, int(i) == iPicked ? 1 : -1) << c.pszName << " " << i;
        EXPECT_EQ(Rand_ScriptLeft(), iPicked == -1 ? int(v.size()) : 0) << c.pszName;
        EXPECT_EQ(Id(3)->s8TEMP1, -1);
    }
}

TEST_F(FreeAgencyTest, DecisionRules)
{
    Add(-1, 2, 60, 100);
    LoadPlayers();
    Stats_tDBForm* p = Id(0);
    // With draws of 0 he wants 2 years and 95; m is the third draw.
    struct Case
    {
        const char* pszRule;
        int iRating, n, iSalary, iYears, iInitialBP, iInitialYears, m, bTake;
    } aCases[] = {
        {"under 70 takes any offer", 65, 1, 50, 2, 0, 0, 0, 1},
        {"70 or more waits", 75, 1, 90, 2, 0, 0, 0, 0},
        {"a draw of 90 takes it", 95, 1, 90, 2, 0, 0, 90, 1},
        {"a draw of 90 no better than before", 95, 2, 80, 2, 90, 2, 90, 0},
        {"the fifth round", 95, 5, 90, 2, 90, 2, 0, 1},
        {"nothing better in three rounds", 95, 3, 90, 2, 90, 2, 0, 1},
        {"nothing better in two", 95, 2, 90, 2, 90, 2, 0, 0},
        {"1.4 times the demand and 10 over it", 95, 1, 133, 2, 0, 0, 0, 1},
        {"better, second round, under 80", 79, 2, 100, 2, 90, 2, 0, 1},
        {"better, second round, 80", 80, 2, 100, 2, 90, 2, 0, 0},
        {"better, third round, under 85", 84, 3, 100, 2, 90, 2, 0, 1},
        {"better, fourth round, under 90", 89, 4, 100, 2, 90, 2, 0, 1},
        {"better, fourth round, 90", 90, 4, 100, 2, 90, 2, 0, 0},
    };
    for (const Case& c : aCases)
    {
        p->s8GEN_RATING = int8_t(c.iRating);
        Offer(p, 3, c.iSalary, c.iYears);
        Script({0, 0, c.m});
        EXPECT_EQ(_DecideTakeOffer(p, c.n, c.iInitialBP, c.iInitialYears), c.bTake) << c.pszRule;
        EXPECT_EQ(Rand_ScriptLeft(), 0) << c.pszRule;
    }
}

TEST_F(FreeAgencyTest, OnlyClubsWithRoomAndMoneyMakeOffers)
{
    FranchiseTest_Use(SEASON_FIRST_YEAR, kUser);
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    s->choices.iPlayerCnt = 1;  // club 0 is a person's
    for (int i = 0; i < 6; ++i)
    {
        // Strong in every skill, so any club's need lets them through.
        Stats_tDBForm& p = Add(-1, 2, 60, 10);
        p.s8HITTING_POWER_RHP = p.s8HITTING_POWER_LHP = p.s8HITTING_RHP = p.s8HITTING_LHP = 99;
        p.s8RUNNING_SPEED = p.s8FIELDING_ACCURACY = p.s8FIELDING_CATCHING = 99;
        p.s8FIELDING_RANGE = p.s8FIELDING_JUMPDIVE = p.s8FIELDING_ARM_STRENGTH = 99;
    }
    for (int i = 0; i < 36; ++i)
        Add(2, 2 + i % 8, 60, 10, i < 25 ? 1 : 0);
    for (int i = 0; i < 35; ++i)
        Add(6, 2 + i % 8, 60, 10, i < 25 ? 1 : 0);
    LoadPlayers();
    _StartFADraft();
    ASSERT_NE(_pFAInfo, nullptr);
    for (int& b : _pFAInfo->aBudgetRemaining)
        b = 1000;
    _pFAInfo->aBudgetRemaining[3] = 24;
    _GenerateAIOffers();
    struct Club
    {
        int iTeam;
        bool bOffers;
    };
    for (const Club& c :
         {Club{0, false}, Club{1, true}, Club{2, false}, Club{3, false}, Club{6, true}})
        EXPECT_EQ(_pFAInfo->aBudgetRemaining[c.iTeam] < (c.iTeam == 3 ? 24 : 1000), c.bOffers)
            << "club " << c.iTeam;

    _pFAInfo->bAutoDraft = 1;
    _GenerateAIOffers();
    EXPECT_LT(_pFAInfo->aBudgetRemaining[kUser], 1000) << "the computer acts for the person";
    int nHolding = 0;
    for (size_t i = 0; i < 6; ++i)
        nHolding += Id(i)->s8TEMP1 >= 0 ? 1 : 0;
    EXPECT_GT(nHolding, 0);
}

TEST_F(FreeAgencyTest, RoundsDecideThenSignEveryHolder)
{
    FranchiseTest_Use(SEASON_FIRST_YEAR, kUser);
    Add(-1, 2, 65, 100);  // signs at once
    Add(-1, 3, 95, 100);  // holds out
    Add(-1, 4, 95, 100);  // no offer
    LoadPlayers();
    Zeros();
    _StartFADraft();
    ASSERT_NE(_pFAInfo, nullptr);
    // No club has money left, so the computer offers nothing.
    Offer(Id(0), 4, 50, 2);
    UserOffer(Id(1), 100, 2);
    EXPECT_EQ(FA_GetOffersMadeCnt(), 1);
    EXPECT_EQ(FA_SumUserOffers(), 100);

    samplemovie::StartOn(dmvsym_Franchise_Schedule_Menu);
    _EndFARound();
    EXPECT_EQ(samplemovie::Settle(), dmvsym_Franchise_Free_Agent_Signings_Menu);
    EXPECT_EQ(Id(0)->s8GEN_TEAMINX, 4);
    EXPECT_EQ(Id(0)->s8GEN_LEAGUE_DESIGNATION, 1);
    EXPECT_EQ(FA_GetNumSignees(), 1);
    EXPECT_EQ(FA_GetSignee(0), Id(0));
    EXPECT_EQ(FA_GetSignee(1), nullptr);
    EXPECT_EQ(FA_GetSignee(-1), nullptr);
    EXPECT_EQ(Id(1)->s8GEN_TEAMINX, -1);
    EXPECT_EQ(_iNumUserOffersPending, 1);
    ASSERT_NE(_FindNode(_pRoot, Id(1)->s16GENERAL_ID), nullptr);
    EXPECT_EQ(_FindNode(_pRoot, Id(1)->s16GENERAL_ID)->iInitialBP, 100);
    EXPECT_EQ(FA_GetUserBudgetRemaining(), -100) << "less what is still on offer";
    EXPECT_EQ(FA_GetOffersMadeCnt(), 0);
    EXPECT_EQ(FA_GetAllOffersMadeCnt(), 1);

    _EndFARound();
    EXPECT_EQ(Id(1)->s8GEN_TEAMINX, -1);
    EXPECT_EQ(_iNumUserOffersPending, 1) << "counted once in each round";
    EXPECT_EQ(_FindNode(_pRoot, Id(1)->s16GENERAL_ID)->iNumRounds, 2);
    EXPECT_EQ(FA_GetNumSignees(), 0) << "a round's list starts empty";
    EXPECT_EQ(FA_GetNumTotalSignees(), 1);

    _pFAInfo->iRound = 6;
    Offer(Id(2), 40, 50, 2);  // a club that does not exist is no offer
    _EndFARound();
    EXPECT_EQ(Id(1)->s8GEN_TEAMINX, kUser);
    EXPECT_EQ(m_links.back().bSignedWithUser, 1);
    EXPECT_EQ(Id(2)->s8GEN_TEAMINX, -1);
    EXPECT_EQ(FA_GetSigneeAcrossAll(1), Id(1));
    EXPECT_EQ(FA_GetSigneeAcrossAll(2), nullptr);

    while (!FA_IsFreeAgencyOver())
        _EndFARound();
    EXPECT_EQ(FA_GetFreeAgentRound(), 10);
    FA_EndFreeAgency();
    EXPECT_EQ(_pFAInfo, nullptr);
    EXPECT_EQ(FA_GetNumTotalSignees(), 0);
    EXPECT_EQ(FA_GetSigneeAcrossAll(0), nullptr);
}

TEST_F(FreeAgencyTest, FinalPassSignsTreePlayersStillHoldingOffers)
{
    FranchiseTest_Use(SEASON_FIRST_YEAR, kUser);
    Add(-1, 2, 95, 100);
    Add(-1, 3, 95, 100);
    LoadPlayers();
    Zeros();
    _StartFADraft();
    ASSERT_NE(_pFAInfo, nullptr);
    // The second has left the walk (signed elsewhere meanwhile); the first holds an offer that
    // the last round's walk does not see because he is not a free agent of the search.
    _InsertTree(&_pRoot, Id(0)->s16GENERAL_ID, 1, 90, 2);
    _InsertTree(&_pRoot, Id(1)->s16GENERAL_ID, 1, 90, 2);
    Offer(Id(0), 7, 90, 2);
    Offer(Id(1), 7, 90, 2);
    Id(1)->s8GEN_TEAMINX = 9;
    Id(0)->s8GEN_TEAMINX = -3;  // outside the free agents' search, still without a club
    _pFAInfo->iRound = 9;
    _EndFARound();
    EXPECT_TRUE(FA_IsFreeAgencyOver());
    EXPECT_EQ(Id(0)->s8GEN_TEAMINX, 7);
    EXPECT_EQ(Id(1)->s8GEN_TEAMINX, 9);
    EXPECT_EQ(FA_GetNumTotalSignees(), 1);
}

TEST_F(FreeAgencyTest, SigneeListsAreNeverWrittenPast)
{
    Add(-1, 2);
    LoadPlayers();
    _StartFADraft();
    ASSERT_NE(_pFAInfo, nullptr);
    for (int i = 0; i < FA_MAX_ALL_SIGNEES + 3; ++i)
        _AddtoSignees(Id(0));
    EXPECT_EQ(FA_GetNumSignees(), FA_MAX_SIGNEES);
    EXPECT_EQ(FA_GetNumTotalSignees(), FA_MAX_ALL_SIGNEES);
    EXPECT_EQ(FA_GetSignee(FA_MAX_SIGNEES - 1), Id(0));
    EXPECT_EQ(FA_GetSignee(FA_MAX_SIGNEES), nullptr);
    EXPECT_EQ(FA_GetSigneeAcrossAll(FA_MAX_ALL_SIGNEES), nullptr);
}

// ---- single operations ----

TEST_F(FreeAgencyTest, ResigningFollowsLoyaltyAndCapRoom)
{
    FranchiseTest_Use(SEASON_FIRST_YEAR, kUser);
    Add(3, 2, 60, 100).s8GEN_CONTRACT_LENGTH = 1;
    LoadPlayers();
    Stats_tDBForm* p = Id(0);
    ASSERT_NE(SeasonTest_Start(), nullptr);
    // Draws: demand (2 years, 95), u (the largest, just under 1: 134 offered), years, loyalty.
    constexpr int kTop = RAND_MAX_VALUE;
    struct Case
    {
        const char* pszName;
        int iLoyaltyTeam, iLoyaltyPlayer, iYearsDraw, iLoyaltyDraw;
        float fCash;
        bool bAccepts;
        int iLength, iFuture, iLoyaltyAfter;
    } aCases[] = {
        {"loyal: two more years", 70, 0, 0, 0, 500.0f, true, 4, 134, 73},
        {"player loyalty raises the offer", 0, 80, 1, 2, 500.0f, true, 3, 147, 6},
        {"loyalty below -49 refuses", -60, 0, 0, 5, 500.0f, false, 1, 0, -65},
        {"a refusal costs up to 10", -50, 0, 2, 0, 500.0f, false, 1, 0, -60},
        {"no cap room: nothing", -60, 0, 0, 5, -500.0f, false, 1, 0, -60},
    };
    for (const Case& c : aCases)
    {
        p->s8GEN_LOYALTY_TO_TEAM = int8_t(c.iLoyaltyTeam);
        p->s8GEN_LOYALTY_TO_PLAYER = int8_t(c.iLoyaltyPlayer);
        p->s8GEN_CONTRACT_LENGTH = 1;
        p->s32GEN_FUTURESALARY = 0;
        Stats_TeamDB_GetTeam(3)->fGEN_CASH_ON_HAND = c.fCash;
        Season_ClearNewsLog();
        Script({0, 0, kTop, c.iYearsDraw, c.iLoyaltyDraw});
        FA_AttemptResign(3, p);
        EXPECT_EQ(p->s8GEN_CONTRACT_LENGTH, c.iLength) << c.pszName;
        EXPECT_EQ(p->s32GEN_FUTURESALARY, c.iFuture) << c.pszName;
        EXPECT_EQ(p->s8GEN_LOYALTY_TO_TEAM, c.iLoyaltyAfter) << c.pszName;
        EXPECT_EQ(SeasonTest_News().size(), c.bAccepts ? 1u : 0u) << c.pszName;
    }
}

TEST_F(FreeAgencyTest, BestFreeAgentAtAPosition)
{
    Add(-1, 2, 60, 20);   // cheap
    Add(-1, 2, 70, 70);   // better and dear
    Add(-1, 1, 90, 100);  // a starter
    Add(4, 6, 99, 10);    // a shortstop with a club
    LoadPlayers();
    FranchiseTest_Use(SEASON_FIRST_YEAR, kUser);
    EXPECT_EQ(FA_FindBestFreeAgent(StatsCalc_kSS, 4), nullptr);
    EXPECT_EQ(FA_FindBestFreeAgent(StatsCalc_kCloser, 4), nullptr);
    EXPECT_EQ(FA_FindBestFreeAgent(StatsCalc_kSP, 4), Id(2));
    // The user's club weighs rating against price; without a budget (finance mode, no money)
    // so does a computer club. Outside a franchise a computer club takes the best.
    EXPECT_EQ(FA_FindBestFreeAgent(StatsCalc_kCatcher, kUser), Id(0));
    EXPECT_EQ(FA_FindBestFreeAgent(StatsCalc_kCatcher, 4), Id(0));
    FranchiseTest_End();
    EXPECT_EQ(FA_FindBestFreeAgent(StatsCalc_kCatcher, 4), Id(1));
}

TEST_F(FreeAgencyTest, SigningAndNegotiating)
{
    Add(-1, 2, 60, 100);
    Add(-1, 3, 60, 100);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    Stats_tDBForm* p = Id(0);
    p->s16GEN_SALARY = 0;
    p->s8GEN_CONTRACT_LENGTH = 0;
    p->s16GEN_BACKUP_VS_RHP = 4;
    p->s8GEN_PERCENT_START_VS_LHP = 50;
    for (int iTeam : {-1, 30, 99})
    {
        FA_Sign(p, iTeam, 1);
        EXPECT_EQ(p->s8GEN_TEAMINX, -1) << iTeam;
    }
    EXPECT_EQ(SeasonTest_News().size(), 0u);
    FA_Sign(p, 5, 1);
    EXPECT_EQ(p->s8GEN_TEAMINX, 5);
    EXPECT_EQ(p->s8GEN_LEAGUE_DESIGNATION, 1);
    EXPECT_EQ(p->s16GEN_SALARY, 1);
    EXPECT_EQ(p->s8GEN_CONTRACT_LENGTH, 1);
    EXPECT_EQ(p->s16GEN_BACKUP_VS_RHP, -1);
    EXPECT_EQ(p->s8GEN_PERCENT_START_VS_LHP, 0);
    EXPECT_GE(p->s8GEN_LOYALTY_TO_TEAM, 11) << "a fresh start on opening day";
    EXPECT_LE(p->s8GEN_LOYALTY_TO_TEAM, 20);
    ASSERT_EQ(SeasonTest_News().size(), 1u);
    EXPECT_EQ(SeasonTest_News()[0].iType, Season_kNews_AcquiredFA);

    // Outside a franchise a club has no budget to offer from: he stays as he was.
    Stats_tDBForm* q = Id(1);
    const Stats_tDBForm before = *q;
    EXPECT_EQ(FA_Negotiate(q, 5), 0);
    EXPECT_EQ(std::memcmp(&before, q, sizeof(before)), 0);
    // With money the club's offer is taken when it scores at least the demand.
    FranchiseTest_Use(SEASON_FIRST_YEAR, kUser);
    Stats_TeamDB_GetTeam(5)->fGEN_CASH_ON_HAND = 500.0f;
    Script({0, 0, RAND_MAX_VALUE, 1, 0, 0});
    EXPECT_EQ(FA_Negotiate(q, 5), 1);
    EXPECT_EQ(q->s8GEN_TEAMINX, 5);
    EXPECT_EQ(q->s16GEN_SALARY, 134);
    EXPECT_EQ(q->s8GEN_CONTRACT_LENGTH, 2);
    EXPECT_EQ(SeasonTest_News().back().iType, Season_kNews_SignedFA);
}

}  // namespace
