// The runners' running, leadoffs, steals and the rules of awarded and forced bases, driven one
// step at a time on runners placed by hand.

#include <cmath>

#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Coll.h"
#include "src/game/Team.h"
#include "tests/game/TeamTestKit.h"

namespace
{
class RunnerTest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        // Outside the ball-in-play states the computer's base running gives no orders, and
        // outside SET nothing clears them.
        Game_game.iState = GAME_STATE_PITCHCATCH;
        Game_game.iOuts = 0;
        Fielder_fielders.iThrowTargetBase = BASE_NULL;
        Ball_ballGame.vectorPosition = {300.0f, 300.0f, 0.0f};
        Ball_ballGame.eState = BALL_STATE_ONGROUND;
    }

    // A runner running in BASERUN toward the base he was sent to.
    Player_tPlayer* Running(int iRole, float fLocation, Base_enumBase eTo)
    {
        Player_tPlayer* p = Runner(iRole, fLocation, CHAR_STATE_BASERUN);
        BaseRunner_SendToBase(p, eTo);
        p->pbaserunner->eRunTargetBase = eTo;
        p->pbaserunner->eHeadingBase = eTo;
        p->pbaserunner->eState = BASERUNNER_STATE_RUN;
        Char_StartMotion(p->pcharacter, Mot_motion_BR_Run);
        return p;
    }

    // The point fFeet before the base on the path from the base behind it.
    static Vector3_tVector Before(int iBase, float fFeet)
    {
        const Vector3_tVector& a = Base_avectorBasePositions[iBase - 1];
        const Vector3_tVector& b = Base_avectorBasePositions[iBase];
        const float fDx = a.fX - b.fX;
        const float fDy = a.fY - b.fY;
        const float fLength = std::sqrt(fDx * fDx + fDy * fDy);
        return {b.fX + fDx * fFeet / fLength, b.fY + fDy * fFeet / fLength, 0.0f};
    }

    // The batter, out of the box and put on a base by hand.
    Player_tPlayer* BatterOn(Base_enumBase eBase, Char_enumState eState = CHAR_STATE_BASERUN)
    {
        Player_tPlayer* p = Player_applayer[PLAYER_ROLE_BATTER];
        Char_ChangeState(p->pcharacter, eState);
        BaseRunner_ResetState(p, 1);
        p->pbaserunner->ePreviousBase = eBase;
        return p;
    }
};

TEST_F(RunnerTest, TrafficStopsARunnerWithinATenthAndAHalfOfABasePathBehindAnother)
{
    struct
    {
        float fGap;
        int iStop;
    } const acase[] = {{0.10f, 1}, {0.12f, 0}};
    for (const auto& c : acase)
    {
        SetUp();
        Player_tPlayer* pfirst = Running(PLAYER_ROLE_RUNNERONFIRST, 1.3f, BASE_SECOND);
        Running(PLAYER_ROLE_RUNNERONSECOND, 1.3f + c.fGap, BASE_SECOND);
        BaseRunner_Update(pfirst);
        EXPECT_EQ(pfirst->pbaserunner->boolStop, c.iStop) << "gap " << c.fGap;
        EXPECT_EQ(pfirst->pbaserunner->eRunTargetBase == BASE_NULL, c.iStop == 1);
        EXPECT_EQ(pfirst->pbaserunner->eState == BASERUNNER_STATE_STOP, c.iStop == 1);
    }
}

TEST_F(RunnerTest, SlideAtTheSlidePointByHisSpeedAndTheTraffic)
{
    struct
    {
        const char* pszName;
        float fSpeed;
        bool bRunnerOnSecond;  // another runner standing on second
        Motion_eAnim eAnim;    // -1: he runs on
    } const acase[] = {
        {"fastest always head first", 1.15f, false, Mot_anim_rndive_1},
        {"1.07 never head first", 1.07f, false, Mot_anim_rnrunslide},
        {"slow never head first", 0.95f, false, Mot_anim_rnrunslide},
        {"a runner within 25 ft: no slide", 1.15f, true, static_cast<Motion_eAnim>(-1)},
    };
    for (const auto& c : acase)
    {
        for (int iSeed = 1; iSeed <= 5; ++iSeed)
        {
            SetUp();
            Rand_srand(static_cast<unsigned>(iSeed));
            // The ball waits at second: a close play there.
            Ball_ballGame.vectorPosition = Base_avectorBasePositions[BASE_SECOND];
            Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.5f, BASE_SECOND);
            p->pbaserunner->fSpeed = c.fSpeed;
            const Vector3_tVector at = Before(BASE_SECOND, 20.4f);
            Char_AdjustPosition(p->pcharacter, &at);
            BaseRunner_UpdateBasePathLocation(p);
            if (c.bRunnerOnSecond)
            {
                Player_tPlayer* pother =
                    Runner(PLAYER_ROLE_RUNNERONSECOND, 2.0f, CHAR_STATE_BASERUN);
                pother->pbaserunner->eOnBase = BASE_SECOND;
            }
            BaseRunner_Update(p);
            if (c.eAnim < 0)
            {
                EXPECT_EQ(p->pcharacter->eMotion, Mot_motion_BR_Run) << c.pszName;
                EXPECT_EQ(p->pbaserunner->eState, BASERUNNER_STATE_RUN) << c.pszName;
            }
            else
            {
                EXPECT_EQ(p->pcharacter->eAnim, c.eAnim) << c.pszName << " seed " << iSeed;
                EXPECT_EQ(p->pbaserunner->eState, BASERUNNER_STATE_SLIDE_PULLUP) << c.pszName;
            }
        }
    }
}

TEST_F(RunnerTest, TheThirdOutSendsEveryoneButTheDoublePlaySliderToTheDugout)
{
    Player_tPlayer* pshortstop = Player_applayer[PLAYER_ROLE_SHORTSTOP];
    Fielder_SetAssignment(pshortstop, FIELDER_ASSIGNMENT_COVER_SECOND);
    pshortstop->pfielder->cover.eState = FIELDERCOVER_STATE_DPWAIT;
    Player_tPlayer* pslider = Running(PLAYER_ROLE_RUNNERONFIRST, 1.8f, BASE_SECOND);
    Player_tPlayer* pother = Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f, CHAR_STATE_BASERUN);
    Char_StartMotion(pother->pcharacter, Mot_motion_BR_StandLoop);
    Game_game.iOuts = 3;
    BaseRunner_Update(pslider);
    BaseRunner_Update(pother);
    EXPECT_EQ(pslider->pcharacter->iState, CHAR_STATE_BASERUN);
    EXPECT_EQ(pother->pcharacter->iState, CHAR_STATE_TODUGOUT);
    const int iDelay = pother->pfielder->iBehaviorTimer;
    EXPECT_GE(iDelay, 30);
    EXPECT_LE(iDelay, 59);
    // He leaves only once his delay has passed.
    pother->pcharacter->iStateFrame = iDelay - 1;
    BaseRunner_Update(pother);
    EXPECT_NE(pother->pcharacter->eMotion, Mot_motion_BR_Jog);
    pother->pcharacter->iStateFrame = iDelay;
    BaseRunner_Update(pother);
    EXPECT_EQ(pother->pcharacter->eMotion, Mot_motion_BR_Jog);
}

TEST_F(RunnerTest, InfieldFlyRule)
{
    struct
    {
        const char* pszName;
        int iOuts;
        float fX, fY;
        int iFrame;
        bool bOut;
    } const acase[] = {
        {"one out, infield, late", 1, 60.0f, 70.0f, 170, true},
        {"two outs", 2, 60.0f, 70.0f, 170, false},
        {"landing in the outfield", 1, 130.0f, 20.0f, 170, false},
        {"a line drive", 1, 60.0f, 70.0f, 150, false},
    };
    for (const auto& c : acase)
    {
        SetUp();
        Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
        Runner(PLAYER_ROLE_RUNNERONSECOND, 2.0f);
        Player_tPlayer* pbatter = BatterOn(BASE_NULL, CHAR_STATE_DROPBAT);
        pbatter->pbaserunner->eForcedBase = BASE_FIRST;
        Char_StartAnim(pbatter->pcharacter, Mot_anim_bsbasehit01_r);
        Char_SetAnimUnitTime(pbatter->pcharacter, 1.0f);
        Game_game.iState = GAME_STATE_HITINAIR;
        Game_game.iOuts = c.iOuts;
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, c.iFrame, {c.fX, c.fY, 0.0f}};
        s_events.clear();
        BaseRunner_Update(pbatter);
        EXPECT_EQ(pbatter->pbaserunner->boolOut != 0, c.bOut) << c.pszName;
        if (c.bOut)
        {
            EXPECT_EQ(Of(EVENT_TYPE_whocaughtflyOut).size(), 1u);
            EXPECT_EQ(Of(EVENT_TYPE_whocaughtflyOut)[0].i1, PLAYER_ROLE_BATTER);
            EXPECT_EQ(Of(EVENT_TYPE_whocaughtflyOut)[0].i2, 4);
        }
        else
        {
            EXPECT_EQ(pbatter->pcharacter->iState, CHAR_STATE_BASERUN) << c.pszName;
            EXPECT_EQ(pbatter->pcharacter->eMotion, Mot_motion_BR_Run) << c.pszName;
        }
    }
}

TEST_F(RunnerTest, RolesAreReassignedByTheBaseReached)
{
    // The batter reached second and the runner from first scored.
    Player_tPlayer* pbatter = BatterOn(BASE_SECOND);
    Player_tPlayer* pscored = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f, CHAR_STATE_TODUGOUT);
    pscored->pbaserunner->ePreviousBase = BASE_HOME;
    BaseRunner_ReassignBaseRunnerRoles();
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONSECOND], pbatter);
    EXPECT_EQ(pbatter->iRole, PLAYER_ROLE_RUNNERONSECOND);
    EXPECT_EQ(pbatter->pcharacter->iState, CHAR_STATE_LEADOFF);
    EXPECT_FLOAT_EQ(pbatter->pcharacter->vectorPosition.fX, 90.0f);
    EXPECT_FLOAT_EQ(pbatter->pcharacter->vectorPosition.fY, 90.0f);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONFIRST], nullptr);
    EXPECT_EQ(pscored->pcharacter->iState, CHAR_STATE_NULL);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER], nullptr);

    // Two players ending on one base: the lead runner keeps it.
    SetUp();
    Player_tPlayer* pbatter2 = BatterOn(BASE_SECOND);
    Player_tPlayer* plead = Runner(PLAYER_ROLE_RUNNERONSECOND, 2.0f, CHAR_STATE_BASERUN);
    BaseRunner_ReassignBaseRunnerRoles();
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONSECOND], plead);
    EXPECT_EQ(pbatter2->pcharacter->iState, CHAR_STATE_NULL);
}

TEST_F(RunnerTest, ABatterSentHomeByAFoulStaysAtBat)
{
    // A foul bunt: the batter ran out of the box and is told back home; whether he is still on
    // his way or already back on the plate, the next play finds him at bat with his count.
    struct
    {
        const char* pszName;
        Base_enumBase eOnBase;
    } const acase[] = {{"on his way back", BASE_NULL}, {"back on the plate", BASE_HOME}};
    for (const auto& c : acase)
    {
        SetUp();
        Player_tPlayer* pbatter = BatterOn(BASE_NULL);
        Player_tPlayer* pfirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f, CHAR_STATE_BASERUN);
        pbatter->pbaserunner->eOnBase = c.eOnBase;
        pbatter->pbaserunner->eReturnToBase = BASE_HOME;
        pfirst->pbaserunner->eReturnToBase = BASE_FIRST;
        Game_game.iState = GAME_STATE_FOUL;
        BaseRunner_Update(pbatter);
        BaseRunner_ReassignBaseRunnerRoles();
        EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER], pbatter) << c.pszName;
        EXPECT_EQ(pbatter->iRole, PLAYER_ROLE_BATTER) << c.pszName;
        EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONFIRST], pfirst) << c.pszName;
    }
}

TEST_F(RunnerTest, AwardsOfAWalkAndAGroundRuleDouble)
{
    // A walk with first and third: the runner on third is not forced.
    Player_tPlayer* pfirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    Player_tPlayer* pthird = Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f);
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    const int iSlot = Team_pteamOffense->iBatter;
    s_events.clear();
    BaseRunner_AwardWalk(EVENT_TYPE_baseOnBalls);
    EXPECT_EQ(pbatter->pbaserunner->eAwardedBase, BASE_FIRST);
    EXPECT_EQ(pfirst->pbaserunner->eAwardedBase, BASE_SECOND);
    EXPECT_EQ(pthird->pbaserunner->eAwardedBase, BASE_NULL);
    ASSERT_EQ(Of(EVENT_TYPE_baseOnBalls).size(), 1u);
    EXPECT_EQ(Of(EVENT_TYPE_baseOnBalls)[0].i1, iSlot);
    EXPECT_EQ(Team_pteamOffense->iBatter, (iSlot + 1) % 9);

    // A ground-rule double with the bases loaded.
    SetUp();
    Player_tPlayer* a[3] = {Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f, CHAR_STATE_BASERUN),
                            Runner(PLAYER_ROLE_RUNNERONSECOND, 2.0f, CHAR_STATE_BASERUN),
                            Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f, CHAR_STATE_BASERUN)};
    a[0]->pbaserunner->eForcedBase = BASE_SECOND;
    BaseRunner_AwardGroundRuleDouble();
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER]->pbaserunner->eAwardedBase, BASE_SECOND);
    EXPECT_EQ(a[0]->pbaserunner->eAwardedBase, BASE_THIRD);
    EXPECT_EQ(a[0]->pbaserunner->eForcedBase, BASE_NULL);
    EXPECT_EQ(a[1]->pbaserunner->eAwardedBase, BASE_HOME);
    EXPECT_EQ(a[2]->pbaserunner->eAwardedBase, BASE_HOME);
    EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, -1);
}

TEST_F(RunnerTest, AcceleratedAwardsTouchEveryBaseInOrderAndMoveOnlyTheAwarded)
{
    Player_tPlayer* pthird = Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f, CHAR_STATE_BASERUN);
    Player_tPlayer* pfirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f, CHAR_STATE_BASERUN);
    Player_tPlayer* pbatter = BatterOn(BASE_NULL);
    BaseRunner_AwardWalk(EVENT_TYPE_baseOnBalls);
    s_events.clear();
    BaseRunner_AccelerateAwardedBases();
    EXPECT_EQ(pbatter->pbaserunner->ePreviousBase, BASE_FIRST);
    EXPECT_EQ(pfirst->pbaserunner->ePreviousBase, BASE_SECOND);
    EXPECT_EQ(pthird->pbaserunner->ePreviousBase, BASE_THIRD);  // not awarded: stays
    EXPECT_FLOAT_EQ(pfirst->pcharacter->vectorPosition.fX, 90.0f);
    const std::vector<GameTestKit_tEvent> touches = Of(EVENT_TYPE_touchBase);
    ASSERT_EQ(touches.size(), 2u);

    // A home run with runners on first and third: passes of roles 12 down to 9.
    SetUp();
    Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f, CHAR_STATE_BASERUN);
    Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f, CHAR_STATE_BASERUN);
    BatterOn(BASE_NULL);
    BaseRunner_AwardHomeRun();
    s_events.clear();
    BaseRunner_AccelerateAwardedBases();
    std::vector<int> aiBases;
    for (const GameTestKit_tEvent& e : Of(EVENT_TYPE_touchBase))
    {
        aiBases.push_back(e.i2);
    }
    const std::vector<int> aiExpected = {
        Base_BaseToGameEventBase(BASE_HOME),   Base_BaseToGameEventBase(BASE_SECOND),
        Base_BaseToGameEventBase(BASE_FIRST),  Base_BaseToGameEventBase(BASE_THIRD),
        Base_BaseToGameEventBase(BASE_SECOND), Base_BaseToGameEventBase(BASE_HOME),
        Base_BaseToGameEventBase(BASE_THIRD),  Base_BaseToGameEventBase(BASE_HOME)};
    EXPECT_EQ(aiBases, aiExpected);
}

TEST_F(RunnerTest, TagUpAfterACatchThenSentAgain)
{
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.5f, BASE_SECOND);
    BaseRunner_ForceRunnersBack();
    EXPECT_EQ(p->pbaserunner->eForcedBase, BASE_FIRST);
    EXPECT_EQ(p->pbaserunner->eSentToBase, BASE_FIRST);
    BaseRunner_Update(p);
    EXPECT_EQ(p->pbaserunner->eDestinationBase, BASE_FIRST);
    EXPECT_EQ(p->pbaserunner->eRunTargetBase, BASE_FIRST);
    // Orders do not move him before he has touched first.
    BaseRunner_SendToBase(p, BASE_SECOND);
    BaseRunner_Update(p);
    EXPECT_EQ(p->pbaserunner->eDestinationBase, BASE_FIRST);
    // Touching first ends the force; he may be sent again.
    p->pbaserunner->eOnBase = BASE_FIRST;
    BaseRunner_Update(p);
    EXPECT_EQ(p->pbaserunner->eForcedBase, BASE_NULL);
    BaseRunner_SendToBase(p, BASE_SECOND);
    BaseRunner_Update(p);
    EXPECT_EQ(p->pbaserunner->eDestinationBase, BASE_SECOND);
    EXPECT_EQ(p->pbaserunner->eRunTargetBase, BASE_SECOND);
}

TEST_F(RunnerTest, ForcedBasesForwardBackAndPotential)
{
    Player_tPlayer* pfirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.2f, CHAR_STATE_BASERUN);
    Player_tPlayer* pthird = Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f, CHAR_STATE_BASERUN);
    Player_tPlayer* pbatter = BatterOn(BASE_NULL);
    // Potential forces stop at the first empty base.
    BaseRunner_SetPotentialForwardForces();
    EXPECT_EQ(pbatter->pbaserunner->ePotentialForwardForcedBase, BASE_FIRST);
    EXPECT_EQ(pfirst->pbaserunner->ePotentialForwardForcedBase, BASE_SECOND);
    EXPECT_EQ(pthird->pbaserunner->ePotentialForwardForcedBase, BASE_NULL);
    // On landing only the chain behind a filled base is forced.
    BaseRunner_SetForwardForcedBases();
    EXPECT_EQ(pfirst->pbaserunner->eForcedBase, BASE_SECOND);
    EXPECT_EQ(pthird->pbaserunner->eForcedBase, BASE_NULL);
    // A runner already past second is not forced there.
    pfirst->pbaserunner->eForcedBase = BASE_NULL;
    pfirst->pbaserunner->fBasePathLocation = 2.0f;
    BaseRunner_SetForwardForcedBases();
    EXPECT_EQ(pfirst->pbaserunner->eForcedBase, BASE_NULL);
    // The batter's out removes the force on the runner from first.
    pfirst->pbaserunner->fBasePathLocation = 1.2f;
    BaseRunner_SetForwardForcedBases();
    BaseRunner_RemoveForwardForcedBases(pbatter);
    EXPECT_EQ(pfirst->pbaserunner->eForcedBase, BASE_NULL);
}

TEST_F(RunnerTest, LeadoffStepsStayWithinTheStations)
{
    struct
    {
        int iRole;
        int iStation;
        int iOrders;
        int iCache;
    } const acase[] = {
        {PLAYER_ROLE_RUNNERONFIRST, 2, 1, 0},   // first: at most station 2
        {PLAYER_ROLE_RUNNERONFIRST, 0, 5, 2},   //
        {PLAYER_ROLE_RUNNERONSECOND, 2, 5, 2},  // second: up to station 4 (21 ft)
    };
    for (const auto& c : acase)
    {
        SetUp();
        Game_game.iState = GAME_STATE_SET;
        Player_tPlayer* p = Runner(c.iRole, static_cast<float>(c.iRole - PLAYER_ROLE_BATTER));
        p->pbaserunner->eLeadoffStation = static_cast<uint8_t>(c.iStation);
        Char_StartMotion(p->pcharacter, Mot_motion_BR_Leadoff_Step);
        Team_pteamOffense->command.eCommand = TEAM_COMMAND_RUNNERADVANCELEADOFF;
        Team_pteamOffense->command.eBase = BASE_NULL;
        for (int i = 0; i < c.iOrders; ++i)
        {
            BaseRunner_Update(p);
        }
        EXPECT_EQ(p->pbaserunner->iLeadoffCache, c.iCache) << "role " << c.iRole;
    }
}

// On the sample disc a runner steps off to his first station (9 ft off first or third, 15 ft
// off second, toward the next base), a lead step takes him 3 ft farther, and the walk back
// after the pitch ends on the bag.
TEST_F(RunnerTest, LeadingOffReachesTheStationsAndTheWalkBackEndsOnTheBag)
{
    struct
    {
        int iRole;
        float fFirstStation;
    } const acase[] = {{PLAYER_ROLE_RUNNERONFIRST, 9.0f},
                       {PLAYER_ROLE_RUNNERONSECOND, 15.0f},
                       {PLAYER_ROLE_RUNNERONTHIRD, 9.0f}};
    for (const auto& c : acase)
    {
        SetUp();
        const int iBase = c.iRole - PLAYER_ROLE_BATTER;
        SCOPED_TRACE(iBase);
        Player_tPlayer* p = Runner(c.iRole, static_cast<float>(iBase));
        Char_tCharacter* pc = p->pcharacter;
        const Vector3_tVector& base = Base_avectorBasePositions[iBase];
        const Vector3_tVector& next = Base_avectorBasePositions[iBase + 1];
        auto off = [&](const Vector3_tVector& b)
        { return std::hypot(pc->vectorPosition.fX - b.fX, pc->vectorPosition.fY - b.fY); };
        // Frames until the motion plays (and, unless it loops, its animation has finished).
        auto until = [&](Motion_eMotion eMotion, bool bFinished = true)
        {
            for (int i = 0; i < 300; ++i)
            {
                Char_TopOfFrameInit(pc);
                Char_AnimationUpdate(pc, GAME_FRAME_TIME, 1);
                Char_Update(pc);
                BaseRunner_Update(p);
                ++Game_game.iStateFrame;
                Game_game.fStateTime += GAME_FRAME_TIME;
                if (pc->eMotion == eMotion && (!bFinished || Char_AnimIsFinished(pc)))
                {
                    return;
                }
            }
            ADD_FAILURE() << "motion " << eMotion << " never finished";
        };
        Game_game.iState = GAME_STATE_SIGNALS;
        Game_game.iStateFrame = 0;
        Game_game.fStateTime = 0.0f;
        BaseRunner_Update(p);
        until(Mot_motion_BR_LeadoffMoves, false);
        EXPECT_NEAR(off(base), c.fFirstStation, 0.5f);
        const float fPath = std::hypot(next.fX - base.fX, next.fY - base.fY);
        EXPECT_NEAR(off(base) + off(next), fPath, 0.3f);  // on the path toward the next base
        Team_pteamOffense->command.eCommand = TEAM_COMMAND_RUNNERADVANCELEADOFF;
        Team_pteamOffense->command.eBase = BASE_NULL;
        BaseRunner_Update(p);
        Team_pteamOffense->command.eCommand = TEAM_COMMAND_NULL;
        until(Mot_motion_BR_LeadOffLoop, false);
        EXPECT_NEAR(off(base), c.fFirstStation + 3.0f, 0.5f);
        Game_game.iState = GAME_STATE_PITCHCATCH;
        Game_game.fStateTime = 1.5f;
        until(Mot_motion_BR_WalkBack);
        EXPECT_LT(off(base), 0.5f);
    }
}

TEST_F(RunnerTest, QueuedStealsGoAtFrameThirtyOfTheDelivery)
{
    struct
    {
        const char* pszName;
        bool bQueueFirst, bQueueSecond;
        int iFrame;
        Base_enumBase eFirstTo, eSecondTo;
    } const acase[] = {
        {"first queued: both go", true, false, 30, BASE_SECOND, BASE_THIRD},
        {"second queued: only he goes", false, true, 30, BASE_NULL, BASE_THIRD},
        {"not yet at frame 29", true, true, 29, BASE_NULL, BASE_NULL},
    };
    for (const auto& c : acase)
    {
        SetUp();
        Player_tPlayer* pfirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
        Player_tPlayer* psecond = Runner(PLAYER_ROLE_RUNNERONSECOND, 2.0f);
        pfirst->pbaserunner->bWillSteal = c.bQueueFirst;
        psecond->pbaserunner->bWillSteal = c.bQueueSecond;
        Game_game.iState = GAME_STATE_DELIVER;
        Game_game.iStateFrame = c.iFrame;
        BaseRunner_CheckForQueuedStealers(1);
        EXPECT_EQ(pfirst->pbaserunner->eSentToBase, c.eFirstTo) << c.pszName;
        EXPECT_EQ(psecond->pbaserunner->eSentToBase, c.eSecondTo) << c.pszName;
    }
}

TEST_F(RunnerTest, AStealStartsFromTheLeadoffAndTheFieldersCover)
{
    Game_game.iState = GAME_STATE_DELIVER;
    Player_tPlayer* p = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    Char_StartMotion(p->pcharacter, Mot_motion_BR_LeadoffMoves);
    BaseRunner_SendForward(p);
    s_events.clear();
    BaseRunner_Update(p);
    EXPECT_EQ(p->pcharacter->iState, CHAR_STATE_BASERUN);
    EXPECT_EQ(p->pcharacter->eMotion, Mot_motion_BR_LeadoffRun);
    EXPECT_EQ(p->pbaserunner->boolStealing, 1);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_SECONDBASE]->pfielder->eAssignment,
              FIELDER_ASSIGNMENT_COVER_SECOND);
    ASSERT_EQ(Of(EVENT_TYPE_runTo).size(), 1u);
    EXPECT_EQ(Of(EVENT_TYPE_runTo)[0].i2, BASE_SECOND);
}

TEST_F(RunnerTest, AChangeOfMindTurnsHimAndTires)
{
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.5f, BASE_SECOND);
    Char_tCharacter* c = p->pcharacter;
    BaseRunner_tBaseRunner* r = p->pbaserunner;
    r->fSpeed = 1.0f;
    Base_enumBase eTo = BASE_FIRST;
    for (int iChange = 1; iChange <= 4; ++iChange)
    {
        BaseRunner_SendToBase(p, eTo);
        BaseRunner_Update(p);
        EXPECT_EQ(r->eState, BASERUNNER_STATE_TURN) << iChange;
        EXPECT_EQ(c->eMotion, Mot_motion_BR_ChangeDirection);
        EXPECT_EQ(r->eTurnTargetBase, eTo);
        EXPECT_EQ(r->iDirChange, iChange);
        // The turn done, he runs the new way.
        Char_SetAnimUnitTime(c, 1.0f);
        BaseRunner_Update(p);
        EXPECT_EQ(r->eState, BASERUNNER_STATE_RUN);
        EXPECT_EQ(c->eMotion, Mot_motion_BR_Run);
        EXPECT_EQ(r->eTurnTargetBase, BASE_NULL);
        eTo = eTo == BASE_FIRST ? BASE_SECOND : BASE_FIRST;
    }
    EXPECT_FLOAT_EQ(Baserunner_QueryFatiguedRunnerSpeed(p), 0.75f);
    // Without a target he holds.
    BaseRunner_Hold(p);
    r->eRunTargetBase = BASE_NULL;
    p->pbaserunner->fBasePathLocation = 1.5f;
    BaseRunner_Update(p);
    EXPECT_EQ(r->eState, BASERUNNER_STATE_HOLD);
    EXPECT_EQ(c->eMotion, Mot_motion_BR_Hold);
}

// A runner sent on to third again while still turning back toward second ends the change of
// direction facing sideways, off the base path: he sets off facing third, not in a loop out
// toward left field at the run's degree a frame.
TEST_F(RunnerTest, ARunnerTurnedHalfWayRoundSetsOffFacingTheBase)
{
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONSECOND, 2.4f, BASE_THIRD);
    Char_tCharacter* c = p->pcharacter;
    BaseRunner_tBaseRunner* r = p->pbaserunner;
    const Vector3_tVector at = {54.0f, 90.0f, 0.0f};
    Char_AdjustPosition(c, &at);
    Char_StartMotion(c, Mot_motion_BR_ChangeDirection);
    Char_AdjustDirection(c, 1.5707964f);  // facing out toward left field
    r->eState = BASERUNNER_STATE_TURN;
    r->eTurnTargetBase = BASE_THIRD;
    Char_SetAnimUnitTime(c, 1.0f);
    BaseRunner_Update(p);
    EXPECT_EQ(r->eState, BASERUNNER_STATE_RUN);
    EXPECT_EQ(c->eMotion, Mot_motion_BR_Run);
    const Vector3_tVector& third = Base_avectorBasePositions[BASE_THIRD];
    const float fToThird = std::atan2(third.fY - at.fY, third.fX - at.fX);
    EXPECT_NEAR(std::remainder(c->fDirection - fToThird, 6.2831853f), 0.0f, 0.02f);
}

// A runner sent home who touched third with his root wide of the bag, and turned for home
// before coming within half a foot of it, has rounded third: he runs on and does not turn back.
TEST_F(RunnerTest, ARunnerWhoTurnedForHomeWideOfThirdHasRoundedIt)
{
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONSECOND, 3.03f, BASE_HOME);
    BaseRunner_tBaseRunner* r = p->pbaserunner;
    const Vector3_tVector at = {1.9f, 86.5f, 0.0f};
    Char_AdjustPosition(p->pcharacter, &at);
    Char_AdjustDirection(p->pcharacter, -1.5707964f);
    r->ePreviousBase = BASE_THIRD;
    r->eHeadingBase = BASE_THIRD;
    BaseRunner_Update(p);
    EXPECT_EQ(r->eRunTargetBase, BASE_HOME);
    EXPECT_EQ(r->eHeadingBase, BASE_HOME);
    EXPECT_EQ(r->eState, BASERUNNER_STATE_RUN);
    EXPECT_EQ(r->iDirChange, 0);
    EXPECT_NE(p->pcharacter->eMotion, Mot_motion_BR_ChangeDirection);
}

TEST_F(RunnerTest, APickoffDiveBackCorrectsOntoTheBase)
{
    // Caught mid-step 10.5 ft off first at station 1 (12 ft): the dive covers 12 ft, the
    // correction gives back the 1.5 ft he had not taken.
    Player_tPlayer* p = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    Char_tCharacter* c = p->pcharacter;
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    const Vector3_tVector off = {first.fX, first.fY + 10.5f, 0.0f};
    Char_AdjustPosition(c, &off);
    Char_AdjustDirection(c, 3.1415927f);
    p->pbaserunner->eLeadoffStation = 1;
    Char_StartMotion(c, Mot_motion_BR_Leadoff_Step);
    Game_game.iState = GAME_STATE_PICKOFF;
    Game_game.fStateTime = 1.5f;
    Fielder_fielders.iThrowTargetBase = BASE_FIRST;
    BaseRunner_Update(p);
    EXPECT_EQ(c->eAnim, Mot_anim_rlleaddiveback_3);
    EXPECT_EQ(c->iState, CHAR_STATE_BASERUN);
    EXPECT_EQ(p->pbaserunner->eState, BASERUNNER_STATE_SLIDE_PULLUP);
    EXPECT_NEAR(p->pbaserunner->v2LeadoffOffset.fY, 1.5f, 1e-4f);
    for (int i = 0; i < 60 && !Char_AnimIsFinished(c); ++i)
    {
        Char_TopOfFrameInit(c);
        Char_AnimationUpdate(c, GAME_FRAME_TIME, 1);
        Char_Update(c);
        BaseRunner_Update(p);
    }
    EXPECT_NEAR(c->vectorPosition.fY, first.fY, 0.25f);
    EXPECT_EQ(p->pbaserunner->v2FudgeFactor.fY, 0.0f);
}

TEST_F(RunnerTest, BadOrdersAndBadBases)
{
    // No base after home.
    Player_tPlayer* p = Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f, CHAR_STATE_BASERUN);
    p->pbaserunner->ePreviousBase = BASE_HOME;
    BaseRunner_SendForward(p);
    EXPECT_EQ(p->pbaserunner->eSentToBase, BASE_NULL);
    // A record whose leadoff station lies past the last one uses the last one's animations.
    Player_tPlayer* pfirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    pfirst->pbaserunner->eLeadoffStation = 200;
    Game_game.iState = GAME_STATE_PITCHCATCH;
    Char_StartMotion(pfirst->pcharacter, Mot_motion_BR_LeadoffMoves);
    BaseRunner_Update(pfirst);
    EXPECT_EQ(pfirst->pcharacter->eAnim, Mot_anim_rlwalkback_5);
    // Bases outside the table in a record are taken as none; the hurried awards move nobody
    // whose award or base is not a base, and stop.
    Player_tPlayer* psecond = Running(PLAYER_ROLE_RUNNERONSECOND, 2.5f, BASE_THIRD);
    psecond->pbaserunner->eSentToBase = static_cast<Base_enumBase>(99);
    psecond->pbaserunner->eRunTargetBase = static_cast<Base_enumBase>(250);
    BaseRunner_Update(psecond);
    EXPECT_EQ(psecond->pbaserunner->eRunTargetBase, BASE_NULL);
    psecond->pbaserunner->eAwardedBase = static_cast<Base_enumBase>(40);
    p->pbaserunner->ePreviousBase = static_cast<Base_enumBase>(200);
    p->pbaserunner->eAwardedBase = BASE_HOME;
    s_events.clear();
    BaseRunner_AccelerateAwardedBases();
    EXPECT_TRUE(Of(EVENT_TYPE_touchBase).empty());
    // Bases outside first..home are on nothing.
    const Vector3_tVector origin = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(Coll_CheckPositionVsBase(&origin, BASE_NULL, 100.0f), 0);
    EXPECT_EQ(Coll_CheckPositionVsBase(&origin, BASE_DUGOUT, 100.0f), 0);
    EXPECT_EQ(Coll_CheckPositionVsBase(&origin, 77, 100.0f), 0);
}

TEST(CollBaseTest, APointOnTheEdgeIsOnTheBaseAndHomeIsLower)
{
    struct
    {
        int iBase;
        float fDx, fDy, fDz;
        int iOn;
    } const acase[] = {
        {BASE_FIRST, 1.125f, 1.125f, 0.5f, 1},  // 0.625 + 0.5 along x and y
        {BASE_FIRST, 1.13f, 0.0f, 0.0f, 0},    {BASE_SECOND, 0.0f, -1.125f, 0.0f, 1},
        {BASE_HOME, 0.0f, 0.0f, 0.25f, 1},     {BASE_HOME, 0.0f, 0.0f, 0.3f, 0},
        {BASE_THIRD, 0.0f, 0.0f, 0.5f, 1},
    };
    for (const auto& c : acase)
    {
        const Vector3_tVector& b = Base_avectorBasePositions[c.iBase];
        const Vector3_tVector p = {b.fX + c.fDx, b.fY + c.fDy, b.fZ + c.fDz};
        EXPECT_EQ(Coll_CheckPositionVsBase(&p, c.iBase, 0.5f), c.iOn)
            << c.iBase << " " << c.fDx << " " << c.fDy << " " << c.fDz;
    }
}
}  // namespace
