// Team ratings: pitching staff, position ratings, set and optimal line-ups, weakness, shopping.

#include <cstddef>

#include "src/core/memory/Mem.h"
#include "src/core/util/SHeap.h"
#include "src/stats/StatsCalc.h"
#include "src/shell/ShellGame.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/stats/StatsRatingsFixture.h"

namespace
{
class CalcTest : public RatingsTest
{
public:
    void SetUp() override
    {
        RatingsTest::SetUp();
        ASSERT_TRUE(LoadTeams(MakeTeams()));
        // The sort heaps come from the active linear heap.
        m_heapMemory.resize(256 * 1024);
        Mem_InitAHeap(&m_heap, "DRAM", reinterpret_cast<uintptr_t>(m_heapMemory.data()),
                      m_heapMemory.size(), 128, 0);
        Mem_SetActiveHeap(&m_heap);
    }

    std::vector<uint8_t> m_heapMemory;
    Mem_tHeap m_heap;

    // A position player with flat hitting ratings.
    static Stats_tDBForm Hitter(int iID, int iTeam, int iPos, int iRating)
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, iPos);
        p.s8GEN_RATING = static_cast<int8_t>(iRating);
        p.s8HITTING_RHP = p.s8HITTING_LHP = static_cast<int8_t>(iRating);
        p.s8HITTING_HR_R = p.s8HITTING_HR_L = static_cast<int8_t>(iRating);
        p.s8RUNNING_SPEED = static_cast<int8_t>(iRating);
        return p;
    }
};

TEST_F(CalcTest, PitchingRatingFromStartersBullpenAndCloser)
{
    std::vector<Stats_tDBForm> a;
    const int aiStarters[] = {70, 80, 90};
    for (int i = 0; i < 3; ++i)
        a.push_back(MakePitcher(i + 1, 0, 'S', aiStarters[i]));
    a.push_back(MakePitcher(10, 0, 'U', 60));
    a.push_back(MakePitcher(11, 0, 'M', 60));
    a.push_back(MakePitcher(12, 0, 'R', 60));
    a.push_back(MakePitcher(13, 0, 'C', 70));
    Stats_tDBForm hurt = MakePitcher(14, 0, 'S', 10);
    hurt.s8GEN_TIME_INJURED = 5;  // not a healthy starter
    a.push_back(hurt);
    a.push_back(MakePitcher(15, 1, 'S', 99));  // another club
    ASSERT_TRUE(Load(a));
    EXPECT_EQ(StatsCalc_CalculateStartingStaffRating(0), 80);
    EXPECT_EQ(StatsCalc_CalculateBullpenRating(0), 60);
    EXPECT_EQ(StatsCalc_CalculateCloserRating(0), 70);
    // 2 x ((5 x 80 + 60 + 70) / 7) − 70 = 2 x 75 − 70.
    EXPECT_EQ(StatsCalc_GetTeamRating(Stats_kTeam_Pitching_Rating, 0, 0), 80);
    // Bullpen groups below the floor (50 outside franchise mode, 65 in it) are raised to it.
    Player(10)->s8GEN_RATING = 20;
    EXPECT_EQ(StatsCalc_CalculateBullpenRating(0),
              static_cast<int>(0.35f * 50 + 0.5f * 60 + 0.15f * 60));
    Preg_ShellGameSettings.nGameType = Preg_Franchise_GameType;
    EXPECT_EQ(StatsCalc_CalculateBullpenRating(0), 65);
    // A club without pitchers: only the floors; without minor leaguers the minors rate 20.
    EXPECT_EQ(StatsCalc_GetTeamRating(Stats_kTeam_Pitching_Rating, 2, 0), 0);
    EXPECT_EQ(StatsCalc_GetTeamRating(Stats_kTeam_Minors_Rating, 2, 0), 20);
    EXPECT_EQ(StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating2, 0, 0), 0);
}

TEST_F(CalcTest, PositionRatingFromTheBestTwo)
{
    std::vector<Stats_tDBForm> a = {Hitter(1, 0, 2, 80)};
    ASSERT_TRUE(Load(a));
    EXPECT_EQ(StatsCalc_CalculateRating(0, StatsCalc_kCatcher, 0), 76);
    EXPECT_EQ(StatsCalc_CalculateRating(0, StatsCalc_kSS, 0), 0);
    // A second catcher of 60, found before or after the first: 0.9 x 80 + 0.1 x 60.
    for (bool bFirst : {true, false})
    {
        Stats_Reset();
        m_region.clear();
        std::vector<Stats_tDBForm> b = {Hitter(1, 0, 2, 80)};
        b.insert(bFirst ? b.begin() : b.end(), Hitter(2, 0, 2, 60));
        ASSERT_TRUE(Load(b));
        EXPECT_EQ(StatsCalc_CalculateRating(0, StatsCalc_kCatcher, 0), 78) << bFirst;
    }
}

TEST_F(CalcTest, SetLineupsWeighRightHandersSeventyPercent)
{
    // 'N' club 0: one player in both line-ups, one only against left-handers.
    Stats_tDBForm both = Hitter(1, 0, 3, 0);
    both.s8HITTING_RHP = 80;
    both.s8HITTING_LHP = 60;
    both.s8HITTING_LINEUP_VS_RHP = 1;
    both.s8HITTING_LINEUP_VS_LHP = 1;
    both.s8FIELDING_RANGE = 70;
    Stats_tDBForm lefties = Hitter(2, 0, 4, 0);
    lefties.s8HITTING_LHP = 40;
    lefties.s8HITTING_LINEUP_VS_LHP = 2;
    lefties.s8FIELDING_RANGE = 35;
    // 'A' club 20: its designated-hitter line-ups count, not the plain ones.
    Stats_tDBForm dh = Hitter(3, 20, 10, 50);
    dh.s8HITTING_LINEUP_VS_RHP_DH = 1;
    Stats_tDBForm plainOnly = Hitter(4, 20, 3, 90);
    plainOnly.s8HITTING_LINEUP_VS_RHP = 1;
    ASSERT_TRUE(Load({both, lefties, dh, plainOnly}));
    // (0.7 x 80 + 0.3 x 60 + 0.3 x 40) / 1.5
    EXPECT_EQ(StatsCalc_CalculateTeamRating(0, Stats_kHitAttrType_Overall, 0, 0),
              static_cast<int>((0.7f * 80 + 0.3f * 60 + 0.3f * 40) / 1.5f));
    // Only in the line-up against right-handers: 0.7 x 50 over a count of 0.5.
    EXPECT_EQ(StatsCalc_CalculateTeamRating(20, Stats_kHitAttrType_Overall, 0, 0), 70);
    // A club with nobody in its line-ups rates 0 (no division by a zero count).
    EXPECT_EQ(StatsCalc_CalculateTeamRating(5, Stats_kHitAttrType_Overall, 0, 0), 0);
    EXPECT_EQ(StatsCalc_CalculateTeamDefRating(5), 0);
    // Defence: (0.7 x 10 + 0.3 x 10 + 0.3 x 5) / 1.5, the ratings being the seven-field means.
    EXPECT_EQ(StatsCalc_CalculateTeamDefRating(0),
              static_cast<int>((0.7f * 10 + 0.3f * 10 + 0.3f * 5) / 1.5f));
    EXPECT_EQ(StatsCalc_GetTeamRating(Stats_kTeam_Defense_Rating, 0, 0),
              StatsCalc_CalculateTeamDefRating(0) + 10);
}

TEST_F(CalcTest, OptimalLineupAndStarters)
{
    std::vector<Stats_tDBForm> a;
    for (int iPos = 2; iPos <= 9; ++iPos)
    {
        Stats_tDBForm p = Hitter(iPos, 20, iPos, 60 + iPos);
        reinterpret_cast<int8_t*>(&p)[offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_C) + iPos - 2] =
            90;
        a.push_back(p);
    }
    a.push_back(Hitter(20, 20, 10, 85));  // the best of the rest: designated hitter
    a.push_back(Hitter(21, 20, 10, 30));
    ASSERT_TRUE(Load(a));
    for (int iPos = 2; iPos <= 9; ++iPos)
        EXPECT_EQ(StatsCalc_GetStarterAtPos(20, iPos), Player(iPos)) << iPos;
    EXPECT_EQ(StatsCalc_GetStarterAtPos(20, 10), Player(20));
    EXPECT_EQ(StatsCalc_GetStarterAtPos(20, 1), nullptr);
    EXPECT_EQ(StatsCalc_GetStarterAtPos(3, 10), nullptr);  // a club without players
    Stats_tDBForm* apStarters[11];
    StatsCalc_GetStartersAtPositions(20, apStarters);
    for (int iPos = 0; iPos <= 10; ++iPos)
        EXPECT_EQ(apStarters[iPos], StatsCalc_GetStarterAtPos(20, iPos)) << iPos;
    // 'A' league: 9 terms (the 8 picks and the designated hitter) over 9.
    int iSum = 85;
    for (int iPos = 2; iPos <= 9; ++iPos)
        iSum += 60 + iPos;
    EXPECT_EQ(StatsCalc_CalculateTeamRating(20, Stats_kHitAttrType_Overall, 1, 0), iSum / 9);
    EXPECT_EQ(StatsCalc_GetTeamRating(Stats_kTeam_Speed_Rating, 20, 1), iSum / 9 + 15);
    EXPECT_EQ(StatsCalc_CalculateTeamRating(3, Stats_kHitAttrType_Overall, 1, 0), 0);
}

TEST_F(CalcTest, WeakestPositionIsTheFirstOfTheLowest)
{
    std::vector<Stats_tDBForm> a = {MakePitcher(1, 0, 'C', 90), MakePitcher(2, 0, 'S', 90)};
    // Every field position rated 0 except the catcher: the weakest is the first among the
    // lowest in the order closer, relief, starter, catcher, ...
    Stats_tDBForm c = Hitter(3, 0, 2, 70);
    c.s8STARTING_POSITION_RHP = 2;
    c.s8STARTING_POSITION_LHP = 2;
    a.push_back(c);
    ASSERT_TRUE(Load(a));
    EXPECT_EQ(StatsCalc_CalculateRating(0, StatsCalc_kCatcher, 1), 70);
    EXPECT_EQ(StatsCalc_GetTeamWeakness(0), StatsCalc_k1B);
    EXPECT_STREQ(StatsCalc_GetTextWeakness(0), "first baseman");
    EXPECT_STREQ(StatsCalc_GetTextWeakness(9), "closer");  // all equal: the first

    SHeap* pHeap = SHeap_Init(16);
    ASSERT_NE(pHeap, nullptr);
    StatsCalc_FillWeaknesses(0, pHeap, 0);
    EXPECT_EQ(SHeap_GetSize(pHeap), 11);
    SHeap_Node* pTop = SHeap_Extract_Max(pHeap);
    EXPECT_EQ(pTop->iKey, 100);  // a position rated 0
    SHeap_Kill(pHeap);
}

TEST_F(CalcTest, ShoppingListAndTradeRating)
{
    std::vector<Stats_tDBForm> a;
    for (int i = 0; i < 4; ++i)
    {
        Stats_tDBForm p = Hitter(i + 1, 0, 2, 50 + 10 * i);
        p.s8GEN_LOYALTY_TO_PLAYER = static_cast<int8_t>(i == 3 ? 100 : 0);
        a.push_back(p);
    }
    Stats_tDBForm target = Hitter(9, 5, 2, 95);
    a.push_back(target);
    ASSERT_TRUE(Load(a));
    SHeap* pHeap = SHeap_Init(16);
    ASSERT_NE(pHeap, nullptr);
    const int iRating = StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, 0, 1);
    StatsCalc_FillShoppedPlayers(0, StatsCalc_kCatcher, Player(9), pHeap, iRating);
    // Player 4's loyalty of 100 always passes him over; the target is never listed and goes back.
    EXPECT_EQ(SHeap_GetSize(pHeap), 3);
    while (SHeap_GetSize(pHeap) > 0)
        EXPECT_NE(static_cast<Stats_tDBForm*>(SHeap_Extract_Max(pHeap)->pObj), Player(4));
    EXPECT_EQ(Player(9)->s8GEN_TEAMINX, 5);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Player(i)->s8GEN_TEAMINX, 0);
    SHeap_Kill(pHeap);

    Stats_tDBForm* apTrade[] = {Player(1), nullptr};
    StatsCalc_CalcNewTeamRating(0, apTrade, Player(9));
    EXPECT_EQ(Player(1)->s8GEN_TEAMINX, 0);
    EXPECT_EQ(Player(9)->s8GEN_TEAMINX, 0);  // the extra record stays with the club
    EXPECT_EQ(StatsCalc_GetMajorSearchCriteria(0, -2), nullptr);
    EXPECT_EQ(StatsCalc_GetPos(Player(9)), StatsCalc_kCatcher);
}
}  // namespace
