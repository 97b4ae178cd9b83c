// The timing model over hand-built situations: the path frame and the thinking flag by state,
// the pitch history, the ball's times to the bases, the runners' think values, the play base
// with its urgency, who answers for a play, and the throw speed it predicts with.

#include <cmath>

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Char.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "tests/game/TeamTestKit.h"

namespace
{
class AITimingTest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        Team_pteamDefense->poptions->eUserType = 1;
        Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_NULL);
        Fielder_ClearAllFielderStates();
        FielderAI_ePlayMode = FIELDERAI_PLAYMODE_NULL;
        tAiData.eUrgency = PLAYER_URGENCY_HIGH;
        // Every fielder has a perfect arm, stands still, and the bases are covered already.
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Player_tPlayer* p = Player_applayer[iRole];
            p->pfielder->fThrowSpeed = 1.0f;
            Char_ChangeState(p->pcharacter, CHAR_STATE_FIELD);
            Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
        }
        Place(PLAYER_ROLE_FIRSTBASE, Base_avectorBasePositions[BASE_FIRST]);
        Place(PLAYER_ROLE_SECONDBASE, Base_avectorBasePositions[BASE_SECOND]);
        Place(PLAYER_ROLE_THIRDBASE, Base_avectorBasePositions[BASE_THIRD]);
        Place(PLAYER_ROLE_CATCHER, Base_avectorBasePositions[BASE_HOME]);
        Game_game.iOuts = 0;
        FreshPath();
    }
    void TearDown() override
    {
        Rand_SetScript(nullptr, 0);
        FreshPath();
        TeamTest::TearDown();
    }

    // The ball's path as a new play starts it. Every timing pass advances its frame, and every
    // sixth frame the fielders pick their rotations, which then move the bases' cover times.
    static void FreshPath()
    {
        Ball_PathData.iCurrentFrame = 0;
        for (Ball_tPathEvent& e : Ball_PathData.tEvents)
        {
            e = {};
        }
    }

    static void Place(int iRole, const Vector3_tVector& at)
    {
        Char_Reposition(Player_applayer[iRole]->pcharacter, at.fX, at.fY, 0.0f, 0.0f);
    }
    // A runner standing on the line between his bases, not moving (no delays).
    Player_tPlayer* Running(int iRole, float fLocation, int eForced, int eTarget,
                            float fSpeed = 1.0f)
    {
        Player_tPlayer* p = iRole == PLAYER_ROLE_BATTER
                                ? Player_applayer[PLAYER_ROLE_BATTER]
                                : Runner(iRole, fLocation, CHAR_STATE_BASERUN);
        BaseRunner_tBaseRunner* r = p->pbaserunner;
        if (iRole == PLAYER_ROLE_BATTER)
        {
            BaseRunner_ResetState(p, 1);
            Char_ChangeState(p->pcharacter, CHAR_STATE_BASERUN);
            const Vector3_tVector at = {90.0f * fLocation, 0.0f, 0.0f};
            Char_AdjustPosition(p->pcharacter, &at);
            r->fBasePathLocation = fLocation;
        }
        r->eState = BASERUNNER_STATE_STOP;
        r->eForcedBase = static_cast<Base_enumBase>(eForced);
        r->eRunTargetBase = static_cast<Base_enumBase>(eTarget);
        r->fSpeed = fSpeed;
        return p;
    }
    // The ball thrown toward a base at 60 ft/s (one foot a frame), the given feet from it.
    static void Thrown(int iBase, float fFeet)
    {
        Game_game.iState = GAME_STATE_THROWN;
        Fielder_fielders.iThrowTargetBase = static_cast<uint8_t>(iBase);
        Ball_ballGame.eState = BALL_STATE_INAIR;
        Ball_ballGame.pplayer = nullptr;
        const Vector3_tVector& b = Base_avectorBasePositions[iBase];
        Ball_ballGame.vectorPosition = {b.fX + fFeet, b.fY, 5.0f};
        Ball_ballGame.fXYSpeed = 60.0f;
    }
    static void Held(int iRole, int iState)
    {
        Game_game.iState = static_cast<uint8_t>(iState);
        Ball_ballGame.eState = BALL_STATE_HELD;
        Ball_ballGame.pplayer = Player_applayer[iRole];
        Ball_ballGame.vectorPosition = Player_applayer[iRole]->pcharacter->vectorPosition;
    }
};

TEST_F(AITimingTest, PathFrameAndThinkingByState)
{
    struct
    {
        const char* pszName;
        int iState, iMode, iPathFrame;
        float fStateTime;
        int iPathAfter, iThink;
        bool bTimes;  // player times refreshed
    } const acase[] = {
        {"derby only advances the path", GAME_STATE_THROWN, PRDB_GAMEMODE_HOMERUNDERBY, 5, 0.5f, 6,
         7, false},
        {"pitch thinks on a sixth frame", GAME_STATE_PITCH, PRDB_GAMEMODE_EXHIBITION, 11, 0.5f, 12,
         1, false},
        {"pitch between sixth frames", GAME_STATE_PITCH, PRDB_GAMEMODE_EXHIBITION, 12, 0.5f, 13, 0,
         false},
        {"fielded's first frame thinks", GAME_STATE_FIELDED, PRDB_GAMEMODE_EXHIBITION, 13, 0.0f, 14,
         1, true},
        {"fielded later", GAME_STATE_FIELDED, PRDB_GAMEMODE_EXHIBITION, 13, 0.1f, 14, 0, true},
        {"the signs neither", GAME_STATE_SIGNALS, PRDB_GAMEMODE_EXHIBITION, 13, 0.1f, 13, 7, false},
    };
    Player_tPlayer* p = Player_applayer[PLAYER_ROLE_SHORTSTOP];
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        Held(PLAYER_ROLE_SHORTSTOP, c.iState);
        m_settings.iMode = c.iMode;
        Game_game.fStateTime = c.fStateTime;
        Ball_PathData.iCurrentFrame = c.iPathFrame;
        tAiData.iThinkFrame = 7;
        tAiData.iPlayBase = BASE_DUGOUT;
        p->iFramesToBase[BASE_FIRST] = -7;
        AI_CalcRuntimeData();
        EXPECT_EQ(Ball_PathData.iCurrentFrame, c.iPathAfter);
        EXPECT_EQ(tAiData.iThinkFrame, c.iThink);
        EXPECT_EQ(p->iFramesToBase[BASE_FIRST] != -7, c.bTimes);
        EXPECT_EQ(tAiData.iPlayBase != BASE_DUGOUT, c.bTimes);  // no runner: no play
    }
    m_settings.iMode = PRDB_GAMEMODE_EXHIBITION;
}

TEST_F(AITimingTest, TheSeventeenthPitchOverwritesTheLastHistorySlot)
{
    Ai_ManagerData.iPitchCount = 0;
    Game_game.iState = GAME_STATE_PITCH;
    Game_game.iStateFrame = 1;
    Team_tTeam* pdefense = Team_pteamDefense;
    for (int i = 0; i < 17; ++i)
    {
        pdefense->iPlunkCount = 2;
        pdefense->iPlunkPitcher = 1;
        Fielder_fielders.iFieldedCount = 3;
        pdefense->pitcher.iPitchType = static_cast<Pitcher_enumPitchType>(i % 5);
        AI_CalcRuntimeData();
    }
    EXPECT_EQ(Ai_ManagerData.iPitchCount, 15);
    EXPECT_EQ(Ai_ManagerData.iPitchTypeHistory[14], 14 % 5);
    EXPECT_EQ(Ai_ManagerData.iPitchTypeHistory[15], 16 % 5);
    EXPECT_EQ(pdefense->iPlunkCount, 0);
    EXPECT_EQ(pdefense->iPlunkPitcher, 0);
    EXPECT_EQ(Fielder_fielders.iFieldedCount, 0);
    // Only the first frame of the pitch counts it.
    Game_game.iStateFrame = 2;
    AI_CalcRuntimeData();
    EXPECT_EQ(Ai_ManagerData.iPitchTypeHistory[15], 16 % 5);
}

TEST_F(AITimingTest, BallTimesWithoutAFielderAndOverLongThrows)
{
    // Nobody to field the ball: no throw, no run.
    Player_tPlayer* asaved[9];
    for (int iRole = 0; iRole < 9; ++iRole)
    {
        asaved[iRole] = Player_applayer[iRole];
        Player_applayer[iRole] = nullptr;
    }
    Game_game.iState = GAME_STATE_HITINAIR;
    Ball_ballGame.eState = BALL_STATE_INAIR;
    AI_CalcRuntimeData();
    for (int iRole = 0; iRole < 9; ++iRole)
    {
        Player_applayer[iRole] = asaved[iRole];
    }
    EXPECT_EQ(tAiData.iRoleClosest, PLAYER_ROLE_NULL);
    for (int b = BASE_FIRST; b <= BASE_HOME; ++b)
    {
        EXPECT_EQ(tAiData.iThrowTimeToBase[b], 9999) << b;
        EXPECT_EQ(tAiData.iBallTimeToBase[b], 9999) << b;
    }
    // The right fielder meets a grounder 200 ft from first: set, then 200 / (111.97 / 60) at
    // full speed; at 201 ft 92 % of 112.09 ft/s.
    struct
    {
        float fFeet;
        int iFrames;
    } const acase[] = {{200.0f, 45 + 107}, {201.0f, 45 + 116}};
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    for (const auto& c : acase)
    {
        const Vector3_tVector at = {first.fX + c.fFeet, first.fY, 0.0f};
        Place(PLAYER_ROLE_RIGHTFIELD, at);
        Held(PLAYER_ROLE_RIGHTFIELD, GAME_STATE_HITONGROUND);
        tAiData.vectorClosest = at;
        AI_CalcRuntimeData();
        EXPECT_EQ(tAiData.iRoleClosest, PLAYER_ROLE_RIGHTFIELD);
        EXPECT_EQ(tAiData.iThrowTimeToBase[BASE_FIRST], c.iFrames) << c.fFeet;
        EXPECT_EQ(tAiData.iBallTimeToBase[BASE_FIRST], c.iFrames) << c.fFeet;
    }
    // A ball that neither is held nor moves never gets anywhere.
    Thrown(BASE_SECOND, 30.0f);
    Ball_ballGame.fXYSpeed = 0.5f;
    AI_CalcRuntimeData();
    for (int b = BASE_FIRST; b <= BASE_HOME; ++b)
    {
        EXPECT_EQ(tAiData.iBallTimeToBase[b], 9999) << b;
    }
}

TEST_F(AITimingTest, ForcedRunnerMarginsDecideCareAndUrgency)
{
    // The runner from first, forced to second and 45 ft from it, against a throw to second.
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.5f, BASE_SECOND, BASE_SECOND);
    // The middle infielders wait on the bag for the throw, so the cover man is ready before any
    // of the throws; nobody keeps a cover from an earlier play.
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Fielder_SetAssignment(Player_applayer[iRole], FIELDER_ASSIGNMENT_NULL);
    }
    FielderAI_ClearRegistry();
    Place(PLAYER_ROLE_SECONDBASE, Base_avectorBasePositions[BASE_SECOND]);
    Place(PLAYER_ROLE_SHORTSTOP, Base_avectorBasePositions[BASE_SECOND]);
    Thrown(BASE_SECOND, 100.0f);
    AI_CalcRuntimeData();
    for (int iRole : {PLAYER_ROLE_SECONDBASE, PLAYER_ROLE_SHORTSTOP})
    {
        Player_applayer[iRole]->pfielder->cover.eState = FIELDERCOVER_STATE_WAITFORCATCH;
    }
    const int F = p->iFramesToBase[BASE_SECOND];
    ASSERT_GT(F, 81);
    struct
    {
        int iMargin;  // his frames minus the ball's
        int iCare, iPlayBase, eUrgency, iPossible;
    } const acase[] = {
        {-60, 0, BASE_NULL, -1, 0},
        {-59, 1, BASE_NULL, -1, 0},
        {60, 1, BASE_SECOND, PLAYER_URGENCY_HIGH, 1},
        {70, 1, BASE_SECOND, PLAYER_URGENCY_MEDIUM, 1},
        {81, 1, BASE_SECOND, PLAYER_URGENCY_LOW, 1},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.iMargin);
        Thrown(BASE_SECOND, static_cast<float>(F - c.iMargin) + 0.5f);
        AI_CalcRuntimeData();
        const BaseRunner_tBaseRunner* r = p->pbaserunner;
        EXPECT_EQ(r->iFramesToThinkAdvance, c.iMargin);
        EXPECT_EQ(r->iFramesToThinkReturn, c.iMargin);
        EXPECT_EQ(r->iAdvanceBase, BASE_SECOND);
        EXPECT_EQ(r->iRunnerAIForcedBase, BASE_SECOND);
        EXPECT_EQ(r->iFieldersCareAboutMe, c.iCare);
        EXPECT_EQ(AI_IsPlayPossible(), c.iPossible);
        if (c.eUrgency >= 0)
        {
            EXPECT_EQ(tAiData.iPlayBase, c.iPlayBase);
            EXPECT_EQ(tAiData.iPlayRole, PLAYER_ROLE_RUNNERONFIRST);
            EXPECT_EQ(tAiData.eUrgency, c.eUrgency);
        }
    }
    // With three outs the play stays as it was.
    Game_game.iOuts = 3;
    tAiData.iPlayBase = BASE_THIRD;
    tAiData.iPlayRole = PLAYER_ROLE_RUNNERONSECOND;
    AI_CalcRuntimeData();
    EXPECT_EQ(tAiData.iPlayBase, BASE_THIRD);
    EXPECT_EQ(tAiData.iPlayRole, PLAYER_ROLE_RUNNERONSECOND);
}

TEST_F(AITimingTest, ALoneRunnerHalfwayGoesOnJustShortOfItGoesBack)
{
    // The pitcher holds the ball halfway up the third-base line, about 60 frames of throw from
    // first and from second; the runner between them has no run target and is quick enough to
    // be within 30 frames of the ball either way.
    const Vector3_tVector mound = {0.0f, 45.0f, 0.0f};
    Place(PLAYER_ROLE_PITCHER, mound);
    struct
    {
        float fLocation;
        int iPlayBase, iPlayRole;
    } const acase[] = {
        {1.5f, BASE_SECOND, PLAYER_ROLE_RUNNERONFIRST},
        {1.45f, BASE_NULL, PLAYER_ROLE_NULL},  // back to first, where a relay would not catch him
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.fLocation);
        Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, c.fLocation, BASE_NULL, BASE_NULL);
        Held(PLAYER_ROLE_PITCHER, GAME_STATE_FIELDED);
        AI_CalcRuntimeData();
        const BaseRunner_tBaseRunner* r = p->pbaserunner;
        EXPECT_EQ(r->iAdvanceBase, BASE_SECOND);
        EXPECT_EQ(r->iReturnBase, BASE_FIRST);
        EXPECT_GT(r->iFramesToThinkAdvance, 0);
        EXPECT_GT(r->iFramesToThinkReturn, 0);
        EXPECT_EQ(r->iFieldersCareAboutMe, 1);
        EXPECT_EQ(tAiData.iPlayBase, c.iPlayBase);
        EXPECT_EQ(tAiData.iPlayRole, c.iPlayRole);
        m_iNextBench = 0;
        Player_applayer[PLAYER_ROLE_RUNNERONFIRST] = nullptr;
        p->iRole = PLAYER_ROLE_NULL;
    }
}

TEST_F(AITimingTest, ADeepBallBeatingTheBatterToFirstIsPlayedAtSecond)
{
    const Vector3_tVector deep = {160.0f, 60.0f, 0.0f};
    Place(PLAYER_ROLE_RIGHTFIELD, deep);
    Player_tPlayer* p = Running(PLAYER_ROLE_BATTER, 0.15f, BASE_NULL, BASE_FIRST);
    Held(PLAYER_ROLE_RIGHTFIELD, GAME_STATE_FIELDED);
    AI_CalcRuntimeData();
    EXPECT_GE(p->pbaserunner->iFramesToThinkAdvance, 30);  // too far behind for a play at first
    EXPECT_EQ(tAiData.iPlayBase, BASE_SECOND);
    EXPECT_EQ(tAiData.iPlayRole, PLAYER_ROLE_BATTER);
    EXPECT_EQ(tAiData.eUrgency, PLAYER_URGENCY_MEDIUM);
    // A ball nearer home with him nearer first: a close play at first on him.
    Place(PLAYER_ROLE_RIGHTFIELD, {120.0f, 30.0f, 0.0f});
    Running(PLAYER_ROLE_BATTER, 0.75f, BASE_NULL, BASE_FIRST);
    Held(PLAYER_ROLE_RIGHTFIELD, GAME_STATE_FIELDED);
    AI_CalcRuntimeData();
    EXPECT_EQ(tAiData.iPlayRole, PLAYER_ROLE_BATTER);
    EXPECT_EQ(tAiData.iPlayBase, BASE_FIRST);
    EXPECT_EQ(tAiData.eUrgency, PLAYER_URGENCY_HIGH);
}

TEST_F(AITimingTest, WhoMakesThePlayBeforeTheCatch)
{
    Ball_PathData.iCurrentFrame = 0;
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, 100, {}};
    tAiData.iRoleClosest = PLAYER_ROLE_CENTERFIELD;
    struct
    {
        int iTravel;
        GEvt_tPlayerID id;
    } const acase[] = {{69, PLAYER_ROLE_CENTERFIELD + 1}, {70, 0}};
    for (const auto& c : acase)
    {
        tAiData.iFramesTillClosestTravel = c.iTravel;
        EXPECT_EQ(AI_WhoShouldMakePlay(0), c.id) << c.iTravel;
    }
    tAiData.iRoleClosest = PLAYER_ROLE_NULL;
    EXPECT_EQ(AI_WhoShouldMakePlay(0), 0);
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {};
}

TEST_F(AITimingTest, RunnerQuestions)
{
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONSECOND, 2.5f, BASE_NULL, BASE_THIRD);
    BaseRunner_tBaseRunner* r = p->pbaserunner;
    EXPECT_EQ(BaseRunnerAI_DoesRunnerMatter(nullptr), 0);
    EXPECT_EQ(BaseRunnerAI_RunnerIsInRundown(nullptr), 0);
    struct
    {
        const char* pszName;
        Char_enumState eState;
        int boolOut, eOnBase, eTarget, iRunnerFrames, iBallFrames;
        int iMatters, iRundown;
    } const acase[] = {
        {"caught between with no target", CHAR_STATE_BASERUN, 0, BASE_NULL, BASE_NULL, 50, 40, 1,
         1},
        {"the ball there 10 frames after him", CHAR_STATE_BASERUN, 0, BASE_NULL, BASE_THIRD, 50, 60,
         1, 1},
        {"the ball there 11 frames after him", CHAR_STATE_BASERUN, 0, BASE_NULL, BASE_THIRD, 50, 61,
         1, 0},
        {"on a base", CHAR_STATE_BASERUN, 0, BASE_SECOND, BASE_NULL, 50, 40, 1, 0},
        {"out", CHAR_STATE_BASERUN, 1, BASE_NULL, BASE_NULL, 50, 40, 0, 0},
        {"walking off no longer matters", CHAR_STATE_TODUGOUT, 0, BASE_NULL, BASE_NULL, 50, 40, 0,
         1},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        Char_ChangeState(p->pcharacter, c.eState);
        r->boolOut = c.boolOut;
        r->eOnBase = static_cast<Base_enumBase>(c.eOnBase);
        r->eRunTargetBase = static_cast<Base_enumBase>(c.eTarget);
        p->iFramesToBase[BASE_THIRD] = c.iRunnerFrames;
        tAiData.iBallTimeToBase[BASE_THIRD] = c.iBallFrames;
        EXPECT_EQ(BaseRunnerAI_DoesRunnerMatter(p), c.iMatters);
        EXPECT_EQ(BaseRunnerAI_RunnerIsInRundown(p), c.iRundown);
    }
    m_settings.iGameLength = 7;
    Game_game.iInning = 5;
    EXPECT_EQ(AI_GetEquivalentGameInning(), 7);
}

TEST_F(AITimingTest, ThrowSpeeds)
{
    Player_tPlayer* pss = Player_applayer[PLAYER_ROLE_SHORTSTOP];
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    struct
    {
        const char* pszName;
        float fFeet, fArm;
        int eUrgency;
        float fSpeed;
    } const acase[] = {
        {"a toss inside 30 ft", 29.0f, 1.0f, PLAYER_URGENCY_HIGH, 75.0f},
        {"a toss still scaled by urgency and arm", 29.0f, 0.0f, PLAYER_URGENCY_MEDIUM,
         75.0f * 0.9f * 0.85f},
        {"60 ft", 60.0f, 1.0f, PLAYER_URGENCY_HIGH, 95.0f},
        {"225 ft", 225.0f, 1.0f, PLAYER_URGENCY_NULL, 115.0f},
        {"never faster than 115", 400.0f, 1.0f, PLAYER_URGENCY_HIGH, 115.0f},
        {"low urgency", 225.0f, 1.0f, PLAYER_URGENCY_LOW, 92.0f},
        {"very low urgency", 225.0f, 1.0f, PLAYER_URGENCY_VERYLOW, 92.0f},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        Place(PLAYER_ROLE_SHORTSTOP, {first.fX + c.fFeet, first.fY, 0.0f});
        pss->pfielder->fThrowSpeed = c.fArm;
        tAiData.eUrgency = static_cast<uint8_t>(c.eUrgency);
        EXPECT_NEAR(Fielder_GetThrowSpeed(pss, BASE_FIRST, 0), c.fSpeed, 0.01f);
    }
    tAiData.eUrgency = PLAYER_URGENCY_HIGH;
    EXPECT_EQ(Fielder_GetThrowSpeed(pss, BASE_BASES, 0), 0.0f);
    EXPECT_EQ(Fielder_GetThrowSpeed(nullptr, BASE_FIRST, 0), 0.0f);

    // The pitcher's flip ahead of the batter-runner.
    Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    Place(PLAYER_ROLE_PITCHER, {first.fX, first.fY + 60.0f, 0.0f});
    Running(PLAYER_ROLE_BATTER, 0.5f, BASE_FIRST, BASE_FIRST);
    EXPECT_NEAR(Fielder_GetThrowSpeed(ppitcher, BASE_FIRST, 0), 85.0f, 0.01f);

    // The catcher on a steal of second: out from behind the plate 0.7 of his speed; behind it
    // his time delta (here a 1.5 s delivery, NORMAL pitch speed, the middle of the random
    // spread: 0.06 - 0.15 = -0.09 s off the flight).
    Player_tPlayer* pcatcher = Player_applayer[PLAYER_ROLE_CATCHER];
    Player_tPlayer* pthief = Running(PLAYER_ROLE_RUNNERONFIRST, 1.2f, BASE_NULL, BASE_SECOND);
    pthief->pbaserunner->boolStealing = 1;
    Team_pteamDefense->pitcher.fDeliveryStartTime = 1.0f;
    Team_pteamDefense->pitcher.fPitchCatchTime = 2.5f;
    Team_pteamDefense->poptions->ePitchSpeed = 1;
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    for (float fOut : {12.0f, 20.0f})
    {
        Place(PLAYER_ROLE_CATCHER, {-fOut, 0.0f, 0.0f});
        const float d = std::hypot(second.fX + fOut, second.fY);
        const float fNormal = 95.0f + 20.0f * (d - 60.0f) / 165.0f;
        EXPECT_NEAR(Fielder_GetThrowSpeed(pcatcher, BASE_SECOND, 0), 0.7f * fNormal, 0.01f) << fOut;
    }
    Place(PLAYER_ROLE_CATCHER, {-3.0f, -3.0f, 0.0f});
    const int aiHalf[] = {1 << 30};
    Rand_SetScript(aiHalf, 1);
    EXPECT_NEAR(Fielder_GetThrowSpeed(pcatcher, BASE_SECOND, 0), 111.59f, 0.05f);
}

TEST_F(AITimingTest, ReleaseFramesComeFromTheAnimationListInFrames)
{
    const _ANIMDATALIST saved = AnimationTitle_pAnimDataBodyList;
    _ANIMDATA throwing{};
    throwing.exit = 0.4f;  // seconds: frame 24
    _ANIMDATA* apAnim[3] = {nullptr, &throwing, nullptr};
    AnimationTitle_pAnimDataBodyList.iNumAnimData = 3;
    AnimationTitle_pAnimDataBodyList.pAnimData = apAnim;
    EXPECT_EQ(Fielder_ReturnThrowFrameInUnloadedAnim(1), 24);
    EXPECT_EQ(Fielder_ReturnThrowFrameInUnloadedAnim(0), 0);  // not resident
    EXPECT_EQ(Fielder_ReturnThrowFrameInUnloadedAnim(3), 0);  // beyond the list
    EXPECT_EQ(Fielder_ReturnThrowFrameInUnloadedAnim(0x10001), 24);
    EXPECT_EQ(Fielder_ReturnThrowFrameInUnloadedAnim(-1), 0);
    AnimationTitle_pAnimDataBodyList = saved;
    EXPECT_EQ(Fielder_SelectThrowAnimSpeed(nullptr), 1.0f);
}
}  // namespace
