// Cut-off men: who lines up for a long throw and where, who may replace him, when the ball has
// passed him, and how a throw through him is shortened.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "tests/game/TeamTestKit.h"

namespace
{
// A ball in play on the ground: nobody has a duty yet, the ball lands on the first-base side.
class CutoffTest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        Reset();
    }

    static void Reset()
    {
        Game_game.iState = GAME_STATE_HITONGROUND;
        tAiData.iPlayBase = BASE_NULL;
        tAiData.iCutoffBase = BASE_NULL;
        Land(120.0f, 60.0f);
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Fielder_SetAssignment(F(iRole), FIELDER_ASSIGNMENT_NULL);
            F(iRole)->vectorCutoffPosition = {};
        }
        FielderAI_ClearRegistry();
        tAiData.vectorClosest = {};
    }

    static Player_tPlayer* F(int iRole)
    {
        return Player_applayer[iRole];
    }
    static Fielder_enumAssignment Assignment(int iRole)
    {
        return F(iRole)->pfielder->eAssignment;
    }
    static void Land(float fX, float fY)
    {
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition = {fX, fY, 0.0f};
    }
    // The closest fielder meets the ball this far from the base, straight out along +x (second
    // base: out toward right-centre).
    static void MeetBall(int iBase, float fFeet)
    {
        const Vector3_tVector& b = Base_avectorBasePositions[iBase];
        tAiData.vectorClosest = {b.fX + fFeet, b.fY, 0.0f};
    }
    static void Place(int iRole, const Vector3_tVector& at)
    {
        Char_InitPosition(F(iRole)->pcharacter, &at);
    }
};

TEST_F(CutoffTest, AThrowOf150FtOrMoreGetsACutoffManThreeTenthsOutFromTheBase)
{
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    tAiData.iPlayBase = BASE_SECOND;
    MeetBall(BASE_SECOND, 149.0f);
    CutoffAI_AssignCutoffs();
    EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_CUTOFF_SECOND), nullptr);
    EXPECT_EQ(CutoffAI_GetCutoffMan(BASE_SECOND), nullptr);
    EXPECT_EQ(CutoffAI_GetCutoffPosition(BASE_SECOND), nullptr);

    MeetBall(BASE_SECOND, 150.0f);
    CutoffAI_AssignCutoffs();
    // First-base side: the second baseman first.
    EXPECT_EQ(Assignment(PLAYER_ROLE_SECONDBASE), FIELDER_ASSIGNMENT_CUTOFF_SECOND);
    EXPECT_EQ(CutoffAI_GetCutoffMan(BASE_SECOND), F(PLAYER_ROLE_SECONDBASE));
    const Vector3_tVector* pspot = CutoffAI_GetCutoffPosition(BASE_SECOND);
    ASSERT_NE(pspot, nullptr);
    EXPECT_NEAR(pspot->fX, second.fX + 45.0f, 1e-3f);
    EXPECT_NEAR(pspot->fY, second.fY, 1e-3f);
    EXPECT_EQ(Assignment(PLAYER_ROLE_SHORTSTOP), FIELDER_ASSIGNMENT_NULL);
}

TEST_F(CutoffTest, TheLandingSideAndTheBaseChooseTheCandidates)
{
    // landing point, cut-off base -> holders of CUTOFF_THIRD and CUTOFF_HOME (-1: nobody)
    struct Case
    {
        float fLandX, fLandY;
        int iCutoffBase;
        int iThird, iHome;
    };
    const Case cases[] = {
        {100.0f, 100.0f, BASE_THIRD, PLAYER_ROLE_SHORTSTOP, -1},  // x = y: third-base side
        {101.0f, 100.0f, BASE_THIRD, PLAYER_ROLE_SECONDBASE, -1},
        {100.0f, 100.0f, BASE_HOME, PLAYER_ROLE_SHORTSTOP, PLAYER_ROLE_PITCHER},
        {101.0f, 100.0f, BASE_HOME, PLAYER_ROLE_SECONDBASE, PLAYER_ROLE_PITCHER},
    };
    for (const Case& c : cases)
    {
        Reset();
        Land(c.fLandX, c.fLandY);
        tAiData.iCutoffBase = static_cast<uint8_t>(c.iCutoffBase);
        tAiData.vectorClosest = {300.0f, 300.0f, 0.0f};  // far from both bases
        // Side by side, so the first one tried keeps the spot.
        const Vector3_tVector together = {60.0f, 60.0f, 0.0f};
        Place(PLAYER_ROLE_SECONDBASE, together);
        Place(PLAYER_ROLE_SHORTSTOP, together);
        CutoffAI_AssignCutoffs();
        const Player_tPlayer* pthird =
            FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_CUTOFF_THIRD);
        const Player_tPlayer* phome = FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_CUTOFF_HOME);
        EXPECT_EQ(pthird != nullptr ? pthird->iRole : -1, c.iThird)
            << c.fLandX << " " << c.iCutoffBase;
        EXPECT_EQ(phome != nullptr ? phome->iRole : -1, c.iHome)
            << c.fLandX << " " << c.iCutoffBase;
    }
    // The pitcher busy covering home: the corner on the landing side lines up instead.
    Reset();
    Land(100.0f, 100.0f);
    tAiData.iCutoffBase = BASE_HOME;
    tAiData.vectorClosest = {300.0f, 300.0f, 0.0f};
    FielderAI_SetExclusiveAssignment(F(PLAYER_ROLE_PITCHER), FIELDER_ASSIGNMENT_COVER_HOME);
    CutoffAI_AssignCutoffs();
    EXPECT_EQ(Assignment(PLAYER_ROLE_THIRDBASE), FIELDER_ASSIGNMENT_CUTOFF_HOME);
    EXPECT_EQ(Assignment(PLAYER_ROLE_PITCHER), FIELDER_ASSIGNMENT_COVER_HOME);
}

TEST_F(CutoffTest, FirstIsReadAsSecondButAPlayAtFirstGivesFirst)
{
    // cut-off base, play base -> the cut-off base afterwards
    const int cases[][3] = {
        {BASE_FIRST, BASE_NULL, BASE_SECOND},  {BASE_NULL, BASE_FIRST, BASE_FIRST},
        {BASE_FIRST, BASE_FIRST, BASE_SECOND}, {BASE_SECOND, BASE_THIRD, BASE_THIRD},
        {BASE_HOME, BASE_SECOND, BASE_HOME},   {BASE_NULL, BASE_NULL, BASE_NULL},
    };
    for (const auto& c : cases)
    {
        Reset();
        tAiData.iCutoffBase = static_cast<uint8_t>(c[0]);
        tAiData.iPlayBase = static_cast<uint8_t>(c[1]);
        CutoffAI_AssignCutoffs();
        EXPECT_EQ(tAiData.iCutoffBase, c[2]) << c[0] << " " << c[1];
    }
    // A play at first from deep right: the first cut-off man lines up on the line to first.
    Reset();
    tAiData.iCutoffBase = BASE_NULL;
    tAiData.iPlayBase = BASE_FIRST;
    MeetBall(BASE_FIRST, 200.0f);
    CutoffAI_AssignCutoffs();
    EXPECT_EQ(Assignment(PLAYER_ROLE_SECONDBASE), FIELDER_ASSIGNMENT_CUTOFF_FIRST);
}

TEST_F(CutoffTest, TheHolderIsReplacedOnlyBySomeoneMoreThan20FramesQuicker)
{
    const Vector3_tVector spot = {90.0f + 60.0f, 90.0f, 0.0f};
    // The shortstop holds the assignment and stands on the spot; the second baseman, tried
    // first, stands where his run there is 20 or 21 frames shorter than the shortstop's.
    for (int iSooner : {20, 21})
    {
        Reset();
        tAiData.iPlayBase = BASE_SECOND;
        MeetBall(BASE_SECOND, 200.0f);
        Player_tPlayer* pshort = F(PLAYER_ROLE_SHORTSTOP);
        Player_tPlayer* psecond = F(PLAYER_ROLE_SECONDBASE);
        const Vector3_tVector from = {spot.fX, spot.fY + 60.0f, 0.0f};
        Place(PLAYER_ROLE_SHORTSTOP, from);
        FielderAI_SetExclusiveAssignment(pshort, FIELDER_ASSIGNMENT_CUTOFF_SECOND);
        const int tq = AI_Query_Move(pshort, PLAYER_URGENCY_HIGH, &from, &spot, BASE_NULL, 1.0f,
                                     0.0f, 0.0f, 1);
        bool bPlaced = false;
        for (float d = 0.0f; d < 60.0f && !bPlaced; d += 0.01f)
        {
            const Vector3_tVector at = {spot.fX, spot.fY - d, 0.0f};
            Place(PLAYER_ROLE_SECONDBASE, at);
            const int tp = AI_Query_Move(psecond, PLAYER_URGENCY_HIGH, &at, &spot, BASE_NULL, 1.0f,
                                         0.0f, 0.0f, 1);
            bPlaced = tp + iSooner == tq;
        }
        ASSERT_TRUE(bPlaced) << iSooner;
        CutoffAI_AssignCutoffs();
        EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_CUTOFF_SECOND),
                  iSooner == 20 ? pshort : psecond)
            << iSooner;
        const Player_tPlayer* pholder =
            FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_CUTOFF_SECOND);
        ASSERT_NE(pholder, nullptr);
        EXPECT_NEAR(pholder->vectorCutoffPosition.fX, spot.fX, 1e-3f);
    }
}

TEST_F(CutoffTest, ACoveringOrSelectedFielderIsNeverTaken)
{
    tAiData.iPlayBase = BASE_SECOND;
    MeetBall(BASE_SECOND, 200.0f);
    FielderAI_SetExclusiveAssignment(F(PLAYER_ROLE_SECONDBASE), FIELDER_ASSIGNMENT_COVER_SECOND);
    FielderAI_SetExclusiveAssignment(F(PLAYER_ROLE_SHORTSTOP), FIELDER_ASSIGNMENT_SELECTED);
    CutoffAI_AssignCutoffs();
    EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_CUTOFF_SECOND), nullptr);
    EXPECT_EQ(Assignment(PLAYER_ROLE_SECONDBASE), FIELDER_ASSIGNMENT_COVER_SECOND);
    EXPECT_EQ(Assignment(PLAYER_ROLE_SHORTSTOP), FIELDER_ASSIGNMENT_SELECTED);
}

TEST_F(CutoffTest, AThrowInTheAirLinesUpOnTheGloveAndALooseThrowGetsNobody)
{
    Game_game.iState = GAME_STATE_THROWN;
    const Vector3_tVector& third = Base_avectorBasePositions[BASE_THIRD];
    Fielder_fielders.vectorThrowSource = {third.fX, third.fY + 200.0f, 0.0f};
    Fielder_fielders.vectorThrowTargetGlove = {third.fX, third.fY - 2.0f, 4.0f};
    Ball_ballGame.vectorPosition = Fielder_fielders.vectorThrowSource;
    for (int iBase : {0, static_cast<int>(BASE_DUGOUT), 200})
    {
        Fielder_fielders.iThrowTargetBase = static_cast<uint8_t>(iBase);
        CutoffAI_AssignCutoffs();
        for (int a = FIELDER_ASSIGNMENT_CUTOFF_FIRST; a <= FIELDER_ASSIGNMENT_CUTOFF_HOME; ++a)
        {
            EXPECT_EQ(FielderAI_GetAssignedFielder(static_cast<uint8_t>(a)), nullptr) << iBase;
        }
    }
    Fielder_fielders.iThrowTargetBase = BASE_THIRD;
    CutoffAI_AssignCutoffs();
    const Player_tPlayer* p = FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_CUTOFF_THIRD);
    ASSERT_NE(p, nullptr);
    // 0.3 of the 200 ft from the bag, measured out from the glove, at the glove's height.
    EXPECT_NEAR(p->vectorCutoffPosition.fX, third.fX, 1e-3f);
    EXPECT_NEAR(p->vectorCutoffPosition.fY, third.fY - 2.0f + 60.0f, 1e-3f);
    EXPECT_NEAR(p->vectorCutoffPosition.fZ, 4.0f, 1e-3f);
}

TEST_F(CutoffTest, TheBallHasPassedTheManOnlyInThrownAndJudgedOnX)
{
    // spot x relative to the base's, ball x -> passed
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    const Vector3_tVector& third = Base_avectorBasePositions[BASE_THIRD];
    struct Case
    {
        int iBase;
        Vector3_tVector spot;
        float fBallX;
        int iPassed;
    };
    const Case cases[] = {
        // Spot beyond first on x: the ball comes from larger x and has passed below it.
        {BASE_FIRST, {first.fX + 50.0f, 60.0f, 0.0f}, first.fX + 51.0f, 0},
        {BASE_FIRST, {first.fX + 50.0f, 60.0f, 0.0f}, first.fX + 49.0f, 1},
        // Spot not beyond third's x: passed once the ball's x is above it, y never counts.
        {BASE_THIRD, {third.fX - 10.0f, 300.0f, 0.0f}, third.fX - 11.0f, 0},
        {BASE_THIRD, {third.fX - 10.0f, 300.0f, 0.0f}, third.fX - 9.0f, 1},
        {BASE_THIRD, {third.fX, 150.0f, 0.0f}, third.fX, 0},
    };
    for (const Case& c : cases)
    {
        Ball_ballGame.vectorPosition = {c.fBallX, -500.0f, 3.0f};
        Game_game.iState = GAME_STATE_HITINAIR;
        EXPECT_EQ(CutoffAI_IsBallPastPos(&c.spot, static_cast<uint8_t>(c.iBase)), 0);
        Game_game.iState = GAME_STATE_THROWN;
        EXPECT_EQ(CutoffAI_IsBallPastPos(&c.spot, static_cast<uint8_t>(c.iBase)), c.iPassed)
            << c.iBase << " " << c.fBallX;
    }
    // A man the ball has passed is no longer the cut-off man.
    FielderAI_SetExclusiveAssignment(F(PLAYER_ROLE_SHORTSTOP), FIELDER_ASSIGNMENT_CUTOFF_THIRD);
    F(PLAYER_ROLE_SHORTSTOP)->vectorCutoffPosition = {third.fX - 10.0f, 300.0f, 0.0f};
    Ball_ballGame.vectorPosition = {third.fX - 9.0f, 200.0f, 3.0f};
    EXPECT_EQ(CutoffAI_GetCutoffMan(BASE_THIRD), nullptr);
    Ball_ballGame.vectorPosition = {third.fX - 11.0f, 350.0f, 3.0f};
    EXPECT_EQ(CutoffAI_GetCutoffMan(BASE_THIRD), F(PLAYER_ROLE_SHORTSTOP));
}

TEST_F(CutoffTest, AThrowOf100FtThroughTheCutoffManIsShortenedTo70ChestHigh)
{
    Player_tPlayer* p = F(PLAYER_ROLE_RIGHTFIELD);
    p->pball = &Ball_ballGame;
    for (float fFeet : {100.0f, 99.0f})
    {
        Ball_ballGame.vectorPosition = {fFeet, 0.0f, 6.0f};
        Vector3_tVector target = {0.0f, 0.0f, 3.0f};
        CutoffAI_AdjustThrowTarget(p, &target);
        if (fFeet >= 100.0f)
        {
            EXPECT_NEAR(target.fX, 30.0f, 1e-4f);  // 70 ft left from the ball
            EXPECT_NEAR(target.fY, 0.0f, 1e-4f);
            EXPECT_FLOAT_EQ(target.fZ, 5.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ(target.fX, 0.0f);
            EXPECT_FLOAT_EQ(target.fZ, 3.0f);
        }
    }
    p->pball = nullptr;
}
TEST_F(CutoffTest, TheCutoffManRunsToHisSpotThenTurnsToTheThrowComingToHisBase)
{
    Player_tPlayer* p = F(PLAYER_ROLE_SHORTSTOP);
    Char_tCharacter* pc = p->pcharacter;
    const Vector3_tVector spot = {30.0f, 150.0f, 0.0f};
    Place(PLAYER_ROLE_SHORTSTOP, {100.0f, 150.0f, 0.0f});
    Char_ChangeState(pc, CHAR_STATE_FIELD);
    Char_StartMotion(pc, Mot_motion_F_WOBallLoop);
    Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
    FielderAI_SetExclusiveAssignment(p, FIELDER_ASSIGNMENT_CUTOFF_THIRD);
    p->vectorCutoffPosition = spot;
    tAiData.iThrowTimeToBase[BASE_THIRD] = 241;
    _UpdateCutoff(p, BASE_THIRD);
    // Half the throw's 241 frames (120) less 60 to get there.
    EXPECT_EQ(p->pfielder->iMoveTimer, 60);
    EXPECT_FLOAT_EQ(p->pfielder->vectorMoveTargetPosition.fX, spot.fX);
    EXPECT_EQ(Fielder_GetState(p), FIELDER_STATE_MOVEACCEL);

    // On the spot he stops; with the throw in the air to third he turns to its source and
    // waits for it.
    Place(PLAYER_ROLE_SHORTSTOP, spot);
    Char_AdjustDirection(pc, 3.1415927f);
    Ball_ballGame.vectorPosition = {0.0f, 150.0f, 0.0f};  // straight ahead: no turn
    Fielder_ChangeState(p, FIELDER_STATE_MOVE);
    _UpdateCutoff(p, BASE_THIRD);
    EXPECT_EQ(Fielder_GetState(p), FIELDER_STATE_STOPPED);
    EXPECT_EQ(pc->eMotion, Mot_motion_F_WOBallLoop);
    Game_game.iState = GAME_STATE_THROWN;
    Fielder_fielders.iThrowTargetBase = BASE_THIRD;
    Fielder_fielders.vectorThrowSource = {250.0f, 80.0f, 0.0f};
    Ball_ballGame.vectorPosition = Fielder_fielders.vectorThrowSource;
    _UpdateCutoff(p, BASE_THIRD);
    EXPECT_EQ(pc->eMotion, Mot_motion_F_WOBallToWaitForCatch);
    EXPECT_NEAR(pc->fDirection, std::atan2(80.0f - spot.fY, 250.0f - spot.fX), 1e-3f);
}
}  // namespace
