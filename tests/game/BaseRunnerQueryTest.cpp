// Questions about the batter and the runners: occupancy, forced runners, stability, fatigue.

#include "src/fielding/Fielder.h"
#include "tests/game/TeamTestKit.h"

namespace
{
using QueryTest = TeamTest;

// A runner counts when his role slot is filled and his character state isn't null, so both halves
// matter. Here second's slot stays filled while its character is inactive: first and third give 2
// on base, and of those only third is in scoring position, which gives 1.
TEST_F(QueryTest, OccupancyCountsOnlyActiveCharacters)
{
    Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    Player_tPlayer* psecond = Runner(PLAYER_ROLE_RUNNERONSECOND, 2.0f);
    Char_ChangeState(psecond->pcharacter, CHAR_STATE_NULL);  // held, but inactive
    Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f);
    EXPECT_EQ(BaseRunner_RunnersOnBase(), 2);
    EXPECT_EQ(BaseRunner_RunnersInScoringPosition(), 1);
    EXPECT_EQ(BaseRunner_RunnerOnFirst(), 1);
    EXPECT_EQ(BaseRunner_RunnerOnSecond(), 0);
    EXPECT_EQ(BaseRunner_RunnerOnThird(), 1);
    EXPECT_EQ(BaseRunner_BasesEmpty(), 0);
    EXPECT_EQ(BaseRunner_BasesJuiced(), 0);
    // Only the character state changes here, not the role slot, and that alone turns the bases
    // from not full to full.
    Char_ChangeState(psecond->pcharacter, CHAR_STATE_LEADOFF);
    EXPECT_EQ(BaseRunner_BasesJuiced(), 1);
}

// A force is a chain that starts at the batter: he must count as a runner, and every base between
// him and the runner asked about must be occupied. Breaking the chain at either end frees the
// runners beyond the break.
TEST_F(QueryTest, ForcedRunnersNeedEveryBaseBehindFilledAndABatterWhoRuns)
{
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    Player_tPlayer* pfirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    Player_tPlayer* pthird = Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f);
    // The batter still in the box before the pitch: nobody is forced.
    Game_game.iState = GAME_STATE_SET;
    EXPECT_EQ(Baserunner_IsBatterValidBaserunner(), 0);
    EXPECT_EQ(BaseRunner_RunnerIsForced(pfirst), 0);
    // Ball in play: the runner on first is forced, the one on third (second empty) is not.
    Game_game.iState = GAME_STATE_HITONGROUND;
    EXPECT_EQ(BaseRunner_RunnerIsForced(pfirst), 1);
    EXPECT_EQ(BaseRunner_RunnerIsForced(pthird), 0);
    // A fielder gets 1 as well, so the answer doesn't show that the player is a runner; a caller
    // has to know that already.
    EXPECT_EQ(BaseRunner_RunnerIsForced(Player_applayer[PLAYER_ROLE_SHORTSTOP]), 1);
    // The batter, first and third make 3: being a valid runner doesn't require being forced.
    EXPECT_EQ(BaseRunner_NumValidBaserunners(), 3);
    // Putting the batter out removes the start of the chain, so first is no longer forced, and the
    // count drops from 3 to 2.
    pbatter->pbaserunner->boolOut = 1;
    EXPECT_EQ(BaseRunner_RunnerIsForced(pfirst), 0);
    EXPECT_EQ(BaseRunner_NumValidBaserunners(), 2);
}

TEST_F(QueryTest, StabilityOfTheRunners)
{
    struct
    {
        const char* pszName;
        bool bTwoOnSecond;
        bool bBatterOverranFirst;
        int iStable;
    } const acase[] = {
        {"two on second", true, false, 0},
        {"batter overran first, awarded", false, true, 1},
    };
    for (const auto& c : acase)
    {
        // Each case gets a fresh kit, so the runners and the three outs of the case before don't
        // carry over. The batter is looked up only after this call.
        SetUp();
        Game_game.iState = GAME_STATE_FIELDED;
        Game_game.iOuts = 0;
        Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        Char_ChangeState(pbatter->pcharacter, CHAR_STATE_BASERUN);
        if (c.bTwoOnSecond)
        {
            // Both runners are put on second by position and by base fields, while the batter has
            // first to himself, so the shared base is the one conflict.
            for (const int iRole : {PLAYER_ROLE_RUNNERONFIRST, PLAYER_ROLE_RUNNERONSECOND})
            {
                Player_tPlayer* p = Runner(iRole, 2.0f, CHAR_STATE_BASERUN);
                p->pbaserunner->eOnBase = BASE_SECOND;
                p->pbaserunner->ePreviousBase = BASE_SECOND;
            }
            pbatter->pbaserunner->eOnBase = BASE_FIRST;
            pbatter->pbaserunner->ePreviousBase = BASE_FIRST;
        }
        if (c.bBatterOverranFirst)
        {
            // First is 90 ft up the x axis, so he stands 5 ft past it and on no base. He still
            // counts as settled, being awarded first and sent no farther.
            const Vector3_tVector past = {95.0f, 0.0f, 0.0f};
            Char_AdjustPosition(pbatter->pcharacter, &past);
            pbatter->pbaserunner->eAwardedBase = BASE_FIRST;
            pbatter->pbaserunner->eSentToBase = BASE_FIRST;
            pbatter->pbaserunner->eOnBase = BASE_NULL;
        }
        EXPECT_EQ(BaseRunner_BaseRunnersAreStable(), c.iStable) << c.pszName;
        // With three outs the answer is 1 whatever the runners do; the first case flips from 0 to
        // 1.
        Game_game.iOuts = 3;
        EXPECT_EQ(BaseRunner_BaseRunnersAreStable(), 1) << c.pszName;
        TearDown();
    }
    // The fixture tears down once more after the body, and the loop has already torn down its last
    // kit, so this call gives that teardown a kit to work on.
    SetUp();
}

// The loss is subtracted, not scaled: a third change costs 0.1875, so 1.15 becomes 0.9625 (scaling
// by 0.8125 would give about 0.934). The fourth costs 0.25 in all, and nine changes cost no more
// than four.
TEST_F(QueryTest, FatiguedSpeedFromTheThirdChangeOfDirection)
{
    Player_tPlayer* p = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    struct
    {
        float fSpeed;
        int iDirChange;
        float fExpected;
    } const acase[] = {{1.0f, 2, 1.0f},
                       {1.0f, 3, 0.8125f},
                       {1.0f, 4, 0.75f},
                       {1.15f, 3, 0.9625f},
                       {1.0f, 9, 0.75f}};
    for (const auto& c : acase)
    {
        p->pbaserunner->fSpeed = c.fSpeed;
        p->pbaserunner->iDirChange = c.iDirChange;
        EXPECT_NEAR(Baserunner_QueryFatiguedRunnerSpeed(p), c.fExpected, 1e-6f);
    }
}

TEST_F(QueryTest, BaseStompAdvancingAndStealing)
{
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // The window is half open, from 81 ft up to but not including 81.75 ft along the line, so the
    // stomp starts about 9 ft short of the bag.
    for (const auto& c :
         {std::pair{80.99f, 0}, std::pair{81.0f, 1}, std::pair{81.74f, 1}, std::pair{81.75f, 0}})
    {
        const Vector3_tVector at = {c.first, 0.0f, 0.0f};
        Char_AdjustPosition(pbatter->pcharacter, &at);
        EXPECT_EQ(BaseRunner_TimeToStartFirstBaseStomp(pbatter), c.second) << c.first;
    }
    Player_tPlayer* pfirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.5f, CHAR_STATE_BASERUN);
    pfirst->pbaserunner->eRunTargetBase = BASE_SECOND;
    // The result is the runner's role, not a flag; 0 means nobody.
    EXPECT_EQ(BaseRunner_BaseRunnerAdvancingTowardsBase(BASE_SECOND), PLAYER_ROLE_RUNNERONFIRST);
    EXPECT_EQ(BaseRunner_BaseRunnerAdvancingTowardsBase(BASE_FIRST),
              0);  // looks at the batter only
    EXPECT_EQ(BaseRunner_BaseRunnerAdvancingTowardsBase(7), 0);
    EXPECT_EQ(BaseRunner_BaseRunnersAdvancing(0), 1);
    EXPECT_EQ(BaseRunner_GetBaseFromRole(pfirst), BASE_FIRST);
    EXPECT_EQ(BaseRunner_GetBaseFromRole(pbatter), BASE_NULL);
    EXPECT_EQ(BaseRunner_IsAnyRunnerStealing(), nullptr);
    Player_tPlayer* pthird = Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f);
    // Both are flagged so that the result depends on the search order; with a single flag any
    // order would pass.
    pfirst->pbaserunner->boolStealing = 1;
    pthird->pbaserunner->boolStealing = 1;
    EXPECT_EQ(BaseRunner_IsAnyRunnerStealing(), pthird);  // third is asked first
}

TEST_F(QueryTest, DoublePlaySlideIntoTheFielderCoveringSecond)
{
    // Progress is measured in bases: 1.6 is six tenths of the way from first to second. The
    // query's second argument is the least progress that allows a slide, so 1.5 passes and 1.7
    // doesn't.
    Player_tPlayer* prunner = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.6f, CHAR_STATE_BASERUN);
    EXPECT_EQ(BaseRunner_QueryForDoublePlaySlide(prunner, 1.5f), 0);  // nobody covers
    Player_tPlayer* pshort = Player_applayer[PLAYER_ROLE_SHORTSTOP];
    Fielder_SetAssignment(pshort, FIELDER_ASSIGNMENT_COVER_SECOND);
    pshort->pfielder->cover.eState = FIELDERCOVER_STATE_DPWAIT;
    EXPECT_EQ(BaseRunner_QueryForDoublePlaySlide(prunner, 1.5f), 1);
    EXPECT_EQ(BaseRunner_QueryForDoublePlaySlide(prunner, 1.7f), 0);
    // The assignment to cover second isn't enough by itself; without the waiting state the answer
    // falls back to 0.
    pshort->pfielder->cover.eState = FIELDERCOVER_STATE_NULL;
    EXPECT_EQ(BaseRunner_QueryForDoublePlaySlide(prunner, 1.5f), 0);
    // The fielder's catch animation at the bag serves in place of the waiting state, which is
    // still null here.
    Char_StartAnim(pshort->pcharacter, Mot_anim_ffedbsscatchn45j_r);
    EXPECT_EQ(BaseRunner_QueryForDoublePlaySlide(prunner, 1.5f), 1);
    EXPECT_EQ(BaseRunner_QueryForDoublePlaySlide(nullptr, 1.5f), 0);
}

TEST_F(QueryTest, RunnerRolesAreRebuiltFromTheBasesReached)
{
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    Player_tPlayer* pfirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f, CHAR_STATE_BASERUN);
    // The batter reached first, the runner from first reached third.
    Char_ChangeState(pbatter->pcharacter, CHAR_STATE_BASERUN);
    // The rebuild goes by the previous base, not by where the runner stands: the second runner is
    // still placed at first but recorded at third. The batter also takes the slot that runner is
    // leaving, so neither may be lost in the swap.
    pbatter->pbaserunner->ePreviousBase = BASE_FIRST;
    pfirst->pbaserunner->ePreviousBase = BASE_THIRD;
    BaseRunner_ReassignBaseRunnerRoles();
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER], nullptr);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONFIRST], pbatter);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONSECOND], nullptr);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONTHIRD], pfirst);
    EXPECT_EQ(pfirst->iRole, PLAYER_ROLE_RUNNERONTHIRD);
    EXPECT_EQ(pfirst->pcharacter->iState, CHAR_STATE_LEADOFF);
    EXPECT_EQ(pfirst->pcharacter->eMotion, Mot_motion_BR_OnBaseIdles);
    // He was standing at first, so matching third's y shows that the rebuild also moves the
    // character to his new bag.
    EXPECT_EQ(pfirst->pcharacter->vectorPosition.fY, Base_avectorBasePositions[BASE_THIRD].fY);
    EXPECT_EQ(pbatter->pbaserunner->ePreviousBase, BASE_FIRST);
}
}  // namespace
