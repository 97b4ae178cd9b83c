// Per-state logic: the waits of SET, FOUL and the pitch catch, the home-run scene holding the
// state clock, entry actions that move players and the ball.

#include "src/game/GameRules.h"
#include "src/replay/ReplayGame.h"
#include "tests/game/GameTestKit.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
class StateTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    }
    void Enter(Game_enumState eState)
    {
        Game_RequestStateChange(eState);
        Frames(1);
        ASSERT_EQ(Game_game.iState, eState);
    }
    // Frames run until a request for eState is pending (at most iLimit); -1 if it never came.
    int FramesUntilRequest(Game_enumState eState, int iLimit = 400)
    {
        for (int i = 1; i <= iLimit; ++i)
        {
            Frames(1);
            if (Game_game.iStateChangeRequest == eState)
            {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(StateTest, SetEndsAGameThatIsOver2Point5SecondsAfterItWasSeen)
{
    Enter(GAME_STATE_SET);
    Frames(30);  // not over yet: nothing happens
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
    Game_game.iInning = 9;
    Game_game.iHalfInning = 1;
    SetRuns(GEvt_HomeTeam, 1);
    const int iFrames = FramesUntilRequest(GAME_STATE_GAMEOVER);
    // First seen at state time 0.5; over once the state time exceeds 3.0 s.
    EXPECT_GE(iFrames, 150);
    EXPECT_LE(iFrames, 152);
}

TEST_F(StateTest, AQueuedHomeRunSceneHoldsTheStateClock)
{
    Enter(GAME_STATE_HITINAIR);
    Frames(3);
    const float fTime = Game_game.fStateTime;
    const int iFrame = Game_game.iStateFrame;
    const int iGameFrame = Game_game.iGameFrame;
    Cut_tPending homerun = {};
    homerun.eCutSceneCategory = CutScene_kHomeRun;
    Cut_cutscene.ppending = &homerun;
    Frames(10);
    EXPECT_EQ(Game_game.fStateTime, fTime);
    EXPECT_EQ(Game_game.iStateFrame, iFrame);
    EXPECT_EQ(Game_game.iGameFrame, iGameFrame + 10);  // the game clock runs on
    Cut_cutscene.ppending = nullptr;
}

TEST_F(StateTest, FoulWaitsLongerForABallLandingDeepInFoulTerritory)
{
    struct Case
    {
        Vector3_tVector landing;
        int iFrames;
    };
    const Case cases[] = {
        {{100.0f, -10.0f, 0.0f}, 46}, {{100.0f, -50.0f, 0.0f}, 61}, {{-46.0f, 80.0f, 0.0f}, 61}};
    for (const Case& c : cases)
    {
        Ball_PathData.tEvents[0].vectorBallPosition = c.landing;
        Game_RequestStateChange(GAME_STATE_FOUL);
        const int iFrames = FramesUntilRequest(GAME_STATE_STARTNEWPLAY);
        EXPECT_NEAR(iFrames, c.iFrames, 1) << c.landing.fX << ", " << c.landing.fY;
        Frames(1);
        ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    }
    // A caught foul for the third out ends the half inning at once.
    Game_game.iOuts = 3;
    Player_applayer[PLAYER_ROLE_BATTER]->pbaserunner->boolOut = 1;
    Enter(GAME_STATE_FOUL);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_BETWEENINNINGS);
}

TEST_F(StateTest, HitBatsmanIsAwardedFirstAndTheNextBatterComesUp)
{
    Game_game.iStrikes = 2;
    Ball_ballGame.boolPitchHitBatter = 1;
    Ball_ballGame.vectorPitchLocation = {-0.9f, -0.9f};
    Enter(GAME_STATE_PITCHCATCH);
    EXPECT_EQ(Game_game.iPitchTargetLocation2, 48);
    EXPECT_EQ(Game_game.iStrikeLocation, 20);
    EXPECT_EQ(Of(EVENT_TYPE_hitByPitch).size(), 1u);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_FIELDED);
    Frames(1);  // FIELDED: the batter was just awarded first, so the play ends at once
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_STARTNEWPLAY);
    EXPECT_EQ(Of(EVENT_TYPE_endOfPlay).size(), 1u);
    Ball_ballGame.boolPitchHitBatter = 0;
    ASSERT_TRUE(RunUntilState(GAME_STATE_STARTNEWPLAY, 3));
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    EXPECT_EQ(Game_game.iBalls + Game_game.iStrikes, 0);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER]->pcharacter->iState, CHAR_STATE_SET);

    // STARTNEWPLAY straight after a pitch catch puts the pitcher back on the mound with the ball.
    Enter(GAME_STATE_PITCHCATCH);
    Player_GiveBallToPlayer(PLAYER_ROLE_CATCHER, &Ball_ballGame);
    Enter(GAME_STATE_STARTNEWPLAY);
    const Char_tCharacter& pitcher = *Player_applayer[PLAYER_ROLE_PITCHER]->pcharacter;
    EXPECT_EQ(pitcher.iState, CHAR_STATE_STARTNEWPLAY);
    EXPECT_FLOAT_EQ(pitcher.vectorPosition.fX, 42.78f);
    EXPECT_FLOAT_EQ(pitcher.vectorPosition.fY, 42.78f);
    EXPECT_FLOAT_EQ(pitcher.fDirection, 3.9269907f);
    // Placed idle by the new play, he starts taking his signs in the same frame.
    EXPECT_TRUE(pitcher.eMotion == Mot_motion_P_WindupSign ||
                pitcher.eMotion == Mot_motion_P_StretchSign)
        << pitcher.eMotion;
    EXPECT_EQ(Ball_ballGame.pplayer, Player_applayer[PLAYER_ROLE_PITCHER]);
}

TEST_F(StateTest, DerbyGivesBackATakenPitchAndLooseBallDropsTheHolder)
{
    m_settings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    Game_game.iHRDOuts = 3;
    Enter(GAME_STATE_PITCHCATCH);
    EXPECT_EQ(Game_game.iHRDOuts, 2);
    EXPECT_EQ(Game_game.iBalls + Game_game.iStrikes, 0);
    Game_RequestStateChange(GAME_STATE_SIGNALS);
    Frames(1);
    Player_applayer[PLAYER_ROLE_BATTER]->pbatter->boolSwung = 1;
    Enter(GAME_STATE_PITCHCATCH);
    EXPECT_EQ(Game_game.iHRDOuts, 2);

    Player_GiveBallToPlayer(PLAYER_ROLE_SHORTSTOP, &Ball_ballGame);
    Enter(GAME_STATE_LOOSEBALL);
    EXPECT_EQ(Ball_ballGame.pplayer, nullptr);
}

TEST_F(StateTest, APlayStuckForTwoMinutesEndsAsADeadBallAndANewPlayStartsTheCountAgain)
{
    // The state held where it is, as a character that never finishes its animation holds it.
    auto hold = [](Game_enumState eState, int iFrames)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            Game_game.iState = eState;
            Game_game.iStateChangeRequest = GAME_STATE_NULL;
            Game_UpdateStateLogic(GAME_FRAME_TIME);
        }
    };
    Enter(GAME_STATE_LOOSEBALL);
    hold(GAME_STATE_LOOSEBALL, 100 * 60);
    // Out of play for a frame (the play ended), then stuck again: the count starts over.
    hold(GAME_STATE_SIGNALS, 1);
    hold(GAME_STATE_THROWN, 120 * 60 - 1);
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    Game_UpdateStateLogic(GAME_FRAME_TIME);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
    // One frame more and the play is over: the pitcher gets the ball for the next one.
    Game_UpdateStateLogic(GAME_FRAME_TIME);
    EXPECT_TRUE(Game_game.iStateChangeRequest == GAME_STATE_STARTNEWPLAY ||
                Game_game.iStateChangeRequest == GAME_STATE_SIGNALS)
        << Game_StateName(Game_game.iStateChangeRequest);
    EXPECT_EQ(Ball_ballGame.pplayer, Player_applayer[PLAYER_ROLE_PITCHER]);
}
}  // namespace
