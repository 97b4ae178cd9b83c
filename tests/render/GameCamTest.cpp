// The broadcast game camera: its driver, framing, and the views of the pitch, steals,
// pick-offs, the last-pitch orbit and batted and thrown balls, on small fixtures of the game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/fielding/Fielder.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Player.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/render/GameCam.h"
#include "src/render/GameCamInternal.h"
#include "tests/game/BallTestKit.h"
#include "tests/render/KitSetup.h"

namespace
{
// Radians in one degree (pi / 180). The expected angles are written in degrees and multiplied by
// this, since the camera holds its yaw, pitch and field of view in radians.
constexpr float kDeg = 0.017453292f;
// One update's step of the camera's state time, 1/60 s, so 30 updates are half a second and 80 are
// about 1.33 s.
constexpr float kFrame = 0.016666668f;

// A stadium database of the fewest records, every park with the backstop distance.
std::vector<uint32_t> _StadiumFile(float fBackstop)
{
    // The whole image is sized from the smallest record count, so callers must pass
    // StadiumDB_Adopt the same byte size: header plus n records.
    const uint32_t n = STADIUMDB_MIN_RECORDS;
    const uint32_t uiSize = STADIUMDB_HEADER_SIZE + n * STADIUMDB_RECORD_SIZE;
    // Words rather than bytes keep the buffer aligned for 32-bit reads. The count rounds up, so 10
    // bytes would take 3 words, while the header still states the unrounded byte size.
    std::vector<uint32_t> words((uiSize + 3) / 4);
    uint8_t* p = reinterpret_cast<uint8_t*>(words.data());
    const uint32_t header[3] = {STADIUMDB_FILE_ID, uiSize, n};
    std::memcpy(p, header, sizeof(header));
    for (uint32_t i = 0; i < n; ++i)
    {
        // Value-initialised, so each field but the index and the backstop distance is zero.
        Stadium_tData d{};
        d.s8INDEX = static_cast<int8_t>(i);
        d.fBACKSTOP_DISTANCE = fBackstop;
        // Copied bytewise because a record's offset need not suit the alignment of the struct.
        std::memcpy(p + STADIUMDB_HEADER_SIZE + i * STADIUMDB_RECORD_SIZE, &d, sizeof(d));
    }
    return words;
}

// Builds a small game around the camera: two sides, one player per role, an umpire and a camera
// with its own matrix. The game's global tables are pointed at members of this object, so SetUp
// fills the members before a test runs and TearDown must detach the tables before the object dies.
// Tests set the game state and ball, call Enter or GameCam_Update, then read _gamecam and the draw
// flags.
class GameCamTest : public BallWorldTest
{
protected:
    void SetUp() override
    {
        // The picture tests leave the kit running; this fixture starts its own.
        kitsetup::Stop();
        // The ball world is set up first, so that the values below are laid over it and not lost
        // to it.
        BallWorldTest::SetUp();
        m_settings = {};
        Game_game.psettings = &m_settings;
        Game_game.iPreviousState = GAME_STATE_NULL;
        Game_game.fStateTime = 0.0f;
        Game_game.iOuts = 0;
        for (int i = 0; i < 2; ++i)
        {
            m_options[i] = {};
            // Side i reads controller i. With side 0 at bat and side 1 in the field, controller 0
            // is the offense and controller 1 the defense.
            m_options[i].iControl = i;
            Team_ateam[i].poptions = &m_options[i];
        }
        // Other fixtures in the same program read these pointers, so the found values are kept for
        // TearDown.
        m_savedOffense = Team_pteamOffense;
        m_savedDefense = Team_pteamDefense;
        Team_pteamOffense = &Team_ateam[0];
        Team_pteamDefense = &Team_ateam[1];
        // Each role gets a zeroed player linked to its own character and runner. Positions
        // therefore start at the origin, which the steal test relies on for a catcher who has not
        // yet moved.
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            m_players[i] = {};
            m_chars[i] = {};
            m_runners[i] = {};
            m_chars[i].iState = CHAR_STATE_IDLE;
            m_chars[i].boolDraw = 1;
            m_players[i].pcharacter = &m_chars[i];
            m_players[i].pbaserunner = &m_runners[i];
            m_players[i].iRole = static_cast<Player_enumRole>(i);
            Player_applayer[i] = &m_players[i];
        }
        m_ump = {};
        m_ump.boolDraw = 1;
        Ump_umps.iUmps = UMP_MAXUMPS;
        Ump_umps.aump[UMP_HOMEPLATE].pcharacter = &m_ump;
        // No throw target and no selected fielder is the neutral start. Several views choose their
        // next state from these two, so a value left by another test would change the hand-overs.
        Fielder_fielders.iThrowTargetBase = BASE_NULL;
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
        // The controllers are global, so a stick or button left pressed by one test would steer
        // the orbit in the next.
        for (Con_tController& c : Con_acontroller)
        {
            c.inputsNonRemapped = {};
            c.inputsRemapped = {};
        }
        // The camera as GameCam_Init leaves it, its matrix held here.
        _gamecam.camera.pMatrix4x4 = &m_matrix;
        // The eye stands behind home on the line x = y and looks out along it: from (-18, -18) to
        // (42, 42) is a yaw of 45 degrees.
        const Vector3_tVector from = {-18.0f, -18.0f, 6.5f};
        const Vector3_tVector at = {42.0f, 42.0f, 5.5f};
        Cam_Set(&_gamecam.camera, &from, &at, 0.0f, 50.0f * kDeg);
        Cam_Update(&_gamecam.camera);
        // The state goes first and the flag second, because GameCam_SetState does not clear a
        // pending abrupt flag.
        GameCam_SetState(GAMECAM_STATE_NULL);
        _gamecam.boolAbruptStateChange = 0;
    }
    void TearDown() override
    {
        GameCam_SetState(GAMECAM_STATE_NULL);
        // The matrix is a member of this fixture, so the global camera must not keep its address.
        _gamecam.camera.pMatrix4x4 = nullptr;
        for (Player_tPlayer*& p : Player_applayer)
            p = nullptr;
        Ump_umps = {};
        // Put back as found: the park pictures read the side at bat.
        Team_pteamOffense = m_savedOffense;
        Team_pteamDefense = m_savedDefense;
        // The options are members too. Clearing both sides keeps the team table from pointing into
        // a dead fixture.
        for (Team_tTeam& t : Team_ateam)
            t.poptions = nullptr;
        Game_game.psettings = nullptr;  // the fixture's own settings go with it
        // A database adopted by one test must not give its backstop distance to the next.
        StadiumDB_Reset();
        // The base class is torn down last, in the reverse of the order in SetUp.
        BallWorldTest::TearDown();
    }
    // Enters the state and runs its first update.
    void Enter(GameCam_eState e)
    {
        // Setting the state puts its time at -1, and the update that follows runs the view at time
        // 0. A view that hands over in that update leaves another state current, so callers check
        // the state afterwards.
        GameCam_SetState(e);
        GameCam_Update();
    }
    // Compares the eye axis by axis. The default tolerance suits expected values rounded to two
    // decimals; a caller with coarser numbers passes its own.
    void ExpectFrom(Vector3_tVector v, float tol = 0.02f)
    {
        EXPECT_NEAR(_gamecam.camera.vectorFrom.fX, v.fX, tol);
        EXPECT_NEAR(_gamecam.camera.vectorFrom.fY, v.fY, tol);
        EXPECT_NEAR(_gamecam.camera.vectorFrom.fZ, v.fZ, tol);
    }
    Game_tSettings m_settings;
    Game_tUserOptions m_options[2];
    Team_tTeam* m_savedOffense = nullptr;
    Team_tTeam* m_savedDefense = nullptr;
    Player_tPlayer m_players[PLAYER_ROLES];
    Char_tCharacter m_chars[PLAYER_ROLES];
    BaseRunner_tBaseRunner m_runners[PLAYER_ROLES];
    Char_tCharacter m_ump;
    Matrix4x4_tMatrix m_matrix;
};

TEST_F(GameCamTest, AStateChangeIsSeenAtTimeZeroOnceAndTheAbruptFlagLastsItsFirstUpdate)
{
    Game_game.iState = GAME_STATE_SIGNALS;
    GameCam_SetState(GAMECAM_STATE_PITCH);
    // -1 marks a state that has not run. The next update treats it as 0 and then adds a frame,
    // which is why the time reads 1/60 s after one update and 2/60 s after two.
    EXPECT_EQ(GameCam_GetStateTime(), -1.0f);
    _gamecam.boolAbruptStateChange = 1;
    GameCam_SetState(GAMECAM_STATE_PITCH);
    EXPECT_EQ(_gamecam.boolAbruptStateChange, 1) << "SetState keeps a pending abrupt flag";
    GameCam_Update();
    EXPECT_EQ(_gamecam.boolAbruptStateChange, 0);
    EXPECT_FLOAT_EQ(GameCam_GetStateTime(), kFrame);
    GameCam_Update();
    EXPECT_FLOAT_EQ(GameCam_GetStateTime(), 2 * kFrame);

    // A view's own change: the new view runs on the next update, at time 0.
    Game_game.iState = GAME_STATE_FIELDED;
    // The previous state matters: a ball fielded after a hit on the ground cuts to the fielded
    // view, while one caught from a pitch can go to the steal view.
    Game_game.iPreviousState = GAME_STATE_HITONGROUND;
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_FIELDED);
    EXPECT_EQ(_gamecam.boolAbruptStateChange, 1);
    // The hand-over happened inside the update, yet the new state is still unrun, so its time is
    // negative until the next one.
    EXPECT_LT(GameCam_GetStateTime(), 0.0f);
    GameCam_Update();
    EXPECT_EQ(_gamecam.boolAbruptStateChange, 0);
    EXPECT_FLOAT_EQ(GameCam_GetStateTime(), kFrame);
}

TEST_F(GameCamTest, DirectWritesLeaveTheViewMatrixUntilTheCameraIsMarkedStale)
{
    // The pick-off view sets its field of view on its first update and then moves the eye by
    // writing it: the view matrix keeps the first frame's eye until the next Cam_SetFOV.
    Game_game.iState = GAME_STATE_THROWN;
    // A pick-off to second starts at a distance and pitch that then ease over time, which gives
    // the eye a movement to measure.
    Fielder_fielders.iThrowTargetBase = BASE_SECOND;
    _gamecam.fYaw = 0.3f;
    Enter(GAMECAM_STATE_PICKOFF);
    EXPECT_EQ(_gamecam.camera.brecompute, 1);
    // Builds the matrix for the first frame and uses up the stale mark that setting the field of
    // view left.
    Cam_Update(&_gamecam.camera);
    const Matrix4x4_tMatrix first = m_matrix;
    const Vector3_tVector firstFrom = _gamecam.camera.vectorFrom;
    for (int i = 0; i < 30; ++i)
        GameCam_Update();
    EXPECT_EQ(_gamecam.camera.brecompute, 0);
    EXPECT_GT(std::fabs(_gamecam.camera.vectorFrom.fX - firstFrom.fX) +
                  std::fabs(_gamecam.camera.vectorFrom.fY - firstFrom.fY),
              1.0f)
        << "the eye moved";
    // The mark is clear, so this call leaves the matrix as it was although the eye has moved by
    // more than a foot.
    Cam_Update(&_gamecam.camera);
    EXPECT_EQ(std::memcmp(&m_matrix, &first, sizeof(first)), 0);
    // The same field of view is passed back in: it is the call that marks the camera stale, not a
    // changed value.
    Cam_SetFOV(&_gamecam.camera, _gamecam.camera.angleFieldOfView);
    Cam_Update(&_gamecam.camera);
    EXPECT_NE(std::memcmp(&m_matrix, &first, sizeof(first)), 0);
}

// The option of the side at bat picks the eye point. All three catcher views share one yaw and
// field of view and hide the catcher and the plate umpire, who would stand in the picture.
TEST_F(GameCamTest, CatcherViewsByThePitchCameraOption)
{
    const struct
    {
        GameCam_ePitchCam e;
        Vector3_tVector from;
    } cases[] = {
        {GAMECAM_PITCHCAM_CATCHERHIGH, {-24.37f, -24.37f, 11.08f}},
        {GAMECAM_PITCHCAM_CATCHERMEDIUM, {-18.31f, -18.31f, 5.77f}},
        {GAMECAM_PITCHCAM_CATCHERLOW, {-17.87f, -17.87f, 2.59f}},
    };
    Game_game.iState = GAME_STATE_SIGNALS;
    for (const auto& c : cases)
    {
        m_options[0].ePitchCam = c.e;
        m_options[1].ePitchCam = GAMECAM_PITCHCAM_PITCHER;  // the side in the field is not read
        // Both flags are raised again for each case, since the previous catcher view lowered them
        // and the check below would otherwise pass without this view doing anything.
        m_chars[PLAYER_ROLE_CATCHER].boolDraw = 1;
        m_ump.boolDraw = 1;
        Enter(GAMECAM_STATE_PITCH);
        ExpectFrom(c.from);
        EXPECT_NEAR(_gamecam.fYaw, 45.0f * kDeg, 1e-4f);
        EXPECT_NEAR(GameCam_GetFOV(), 23.0f * kDeg, 1e-6f);
        EXPECT_EQ(m_chars[PLAYER_ROLE_CATCHER].boolDraw, 0);
        EXPECT_EQ(m_ump.boolDraw, 0);
    }
    // The long view from centre field shows them.
    m_options[0].ePitchCam = GAMECAM_PITCHCAM_PITCHER;
    Enter(GAMECAM_STATE_PITCH);
    // The wider tolerance matches expected values given to one decimal. The eye is some 300 ft
    // from home, so the field of view is just 3 degrees.
    ExpectFrom({194.2f, 228.1f, 15.6f}, 0.1f);
    EXPECT_NEAR(GameCam_GetFOV(), 3.0f * kDeg, 1e-6f);
    EXPECT_EQ(m_chars[PLAYER_ROLE_CATCHER].boolDraw, 1);
    EXPECT_EQ(m_ump.boolDraw, 1);
    // A pitch camera value past the options is read as the low catcher view.
    m_options[0].ePitchCam = 9;
    Enter(GAMECAM_STATE_PITCH);
    ExpectFrom({-17.87f, -17.87f, 2.59f});
}

TEST_F(GameCamTest, PitchViewHandsOverByGameState)
{
    // Each row gives the game's state, the state before it, the time in it and the outs, then the
    // camera state and abrupt flag expected after one update. The two FIELDED rows after a caught
    // pitch differ just in the outs: 2 leads to the steal view, 3 ends the play and cuts to the
    // fielded view.
    const struct
    {
        uint8_t iState, iPrevious;
        float fGameTime;
        int iOuts;
        GameCam_eState eNext;
        int boolAbrupt;
    } cases[] = {
        {GAME_STATE_PITCH, GAME_STATE_DELIVER, 0.5f, 0, GAMECAM_STATE_PITCH, 0},
        {GAME_STATE_HITINAIR, GAME_STATE_PITCH, 0.0f, 0, GAMECAM_STATE_HIT, 0},
        {GAME_STATE_HITONGROUND, GAME_STATE_PITCH, 0.0f, 0, GAMECAM_STATE_HIT, 0},
        {GAME_STATE_THROWN, GAME_STATE_PITCHCATCH, 0.05f, 0, GAMECAM_STATE_PITCH, 0},
        {GAME_STATE_THROWN, GAME_STATE_PICKOFF, 0.1f, 0, GAMECAM_STATE_PICKOFF, 0},
        {GAME_STATE_FIELDED, GAME_STATE_PITCHCATCH, 0.0f, 2, GAMECAM_STATE_STEAL, 0},
        {GAME_STATE_FIELDED, GAME_STATE_PITCHCATCH, 0.0f, 3, GAMECAM_STATE_FIELDED, 1},
        {GAME_STATE_FIELDED, GAME_STATE_HITONGROUND, 0.0f, 0, GAMECAM_STATE_FIELDED, 1},
        {GAME_STATE_LOOSEBALL, GAME_STATE_PITCH, 0.0f, 0, GAMECAM_STATE_LOOSEBALL, 0},
    };
    // The hand-over must not depend on where the pitch was watched from, so the table runs for a
    // catcher view and for the centre-field view.
    for (GameCam_ePitchCam eCam : {GAMECAM_PITCHCAM_CATCHERMEDIUM, GAMECAM_PITCHCAM_PITCHER})
    {
        for (const auto& c : cases)
        {
            m_options[0].ePitchCam = eCam;
            Game_game.iState = c.iState;
            Game_game.iPreviousState = c.iPrevious;
            Game_game.fStateTime = c.fGameTime;
            Game_game.iOuts = c.iOuts;
            // Cleared for each row because GameCam_SetState keeps a pending flag, and a row that
            // cuts would pass its flag on to the next.
            _gamecam.boolAbruptStateChange = 0;
            Enter(GAMECAM_STATE_PITCH);
            EXPECT_EQ(GameCam_GetState(), c.eNext) << int(c.iState) << " " << int(eCam);
            EXPECT_EQ(_gamecam.boolAbruptStateChange, c.boolAbrupt) << int(c.iState);
            // Even from centre field the fielded, steal and loose-ball views start behind home.
            if (c.iState == GAME_STATE_FIELDED || c.iState == GAME_STATE_LOOSEBALL)
            {
                EXPECT_NEAR(_gamecam.fYaw, 45.0f * kDeg, 1e-4f);
                // The steal view sets its own 40 degrees on its next update. Until then the 23
                // degrees of the catcher view stand, even when the pitch was seen at 3 degrees.
                EXPECT_NEAR(GameCam_GetFOV(), 23.0f * kDeg, 1e-6f) << "steal FOV waits";
            }
        }
    }
}

TEST_F(GameCamTest, StealViewAndItsHandOvers)
{
    Game_game.iState = GAME_STATE_FIELDED;
    Game_game.iPreviousState = GAME_STATE_PITCHCATCH;
    // The steal view is reached through the pitch view, as in play, so that it starts from the
    // framing the pitch view leaves.
    Enter(GAMECAM_STATE_PITCH);
    ASSERT_EQ(GameCam_GetState(), GAMECAM_STATE_STEAL);
    // The steal view's first own update: it widens to 40 degrees, moves the eye high behind home
    // and shows the catcher again.
    GameCam_Update();
    EXPECT_NEAR(GameCam_GetFOV(), 40.0f * kDeg, 1e-6f);
    ExpectFrom({-66.83f, -66.83f, 105.32f});
    EXPECT_EQ(m_chars[PLAYER_ROLE_CATCHER].boolDraw, 1);
    // With the catcher still at the origin and no throw target, nothing ends the steal view.
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_STEAL);

    // The catcher walks 8 ft out from the origin.
    m_chars[PLAYER_ROLE_CATCHER].vectorPosition = {0.0f, 8.0f, 0.0f};
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_FIELDED);
    EXPECT_EQ(_gamecam.boolAbruptStateChange, 1);

    // Entered with a throw target already set: fielded in the same update, abruptly.
    m_chars[PLAYER_ROLE_CATCHER].vectorPosition = {};
    // The hand-over above left the flag set. It is cleared so that the check below sees a flag
    // raised by this entry.
    _gamecam.boolAbruptStateChange = 0;
    Fielder_fielders.iThrowTargetBase = BASE_SECOND;
    Enter(GAMECAM_STATE_PITCH);
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_FIELDED);
    EXPECT_EQ(_gamecam.boolAbruptStateChange, 1);
}

// The yaw is chosen by the target base, while the distance and pitch start at 45 ft and 20 degrees
// above and ease in to 25 ft and 10 degrees.
TEST_F(GameCamTest, PickoffViewFramesTheBaseFromItsSide)
{
    const struct
    {
        uint8_t eBase;
        float fYawDeg;  // < -900: the previous yaw is kept
    } cases[] = {
        {BASE_FIRST, 10.0f},
        {BASE_SECOND, 25.0f},
        {BASE_THIRD, 80.0f},
        {BASE_HOME, -1000.0f},
    };
    Game_game.iState = GAME_STATE_THROWN;
    for (const auto& c : cases)
    {
        // A known yaw that no row expects of a base with its own angle, so the home row can show
        // that the old yaw is kept.
        _gamecam.fYaw = 0.3f;
        Fielder_fielders.iThrowTargetBase = c.eBase;
        Enter(GAMECAM_STATE_PICKOFF);
        const float fYaw = c.fYawDeg < -900.0f ? 0.3f : c.fYawDeg * kDeg;
        EXPECT_NEAR(_gamecam.fYaw, fYaw, 1e-5f) << int(c.eBase);
        const Vector3_tVector& base = Base_avectorBasePositions[c.eBase];
        EXPECT_NEAR(_gamecam.camera.vectorAt.fX, base.fX, 1e-4f);
        // The look-at height is a fixed 3 ft.
        EXPECT_NEAR(_gamecam.camera.vectorAt.fZ, 3.0f, 1e-6f);
        EXPECT_NEAR(_gamecam.fDistance, 45.0f, 1e-4f);
        EXPECT_NEAR(_gamecam.fPitch, -20.0f * kDeg, 1e-5f);
    }
    // 1.25 s later: 25 ft at 10 degrees above.
    for (int i = 0; i < 80; ++i)
        GameCam_Update();
    // The 80 updates above are about 1.33 s, a little past the end of the ease, so both values
    // must have arrived.
    EXPECT_NEAR(_gamecam.fDistance, 25.0f, 1e-4f);
    EXPECT_NEAR(_gamecam.fPitch, -10.0f * kDeg, 1e-5f);

    // A runner sent back to first whose previous base is first shifts the view toward second.
    m_runners[PLAYER_ROLE_RUNNERONFIRST].eSentToBase = BASE_FIRST;
    m_runners[PLAYER_ROLE_RUNNERONFIRST].ePreviousBase = BASE_FIRST;
    Fielder_fielders.iThrowTargetBase = BASE_FIRST;
    Enter(GAMECAM_STATE_PICKOFF);
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    // The shift is 4 percent of the way from first to second, applied to x and y alike.
    EXPECT_NEAR(_gamecam.camera.vectorAt.fX, first.fX + 0.04f * (second.fX - first.fX), 1e-4f);
    EXPECT_NEAR(_gamecam.camera.vectorAt.fY, first.fY + 0.04f * (second.fY - first.fY), 1e-4f);

    // Transitions.
    Game_game.iState = GAME_STATE_FIELDED;
    _gamecam.boolAbruptStateChange = 0;
    // The target base is still set and no fielder is selected, so the ball counts as on its way to
    // a base and the camera cuts to the thrown view.
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_THROWN);
    EXPECT_EQ(_gamecam.boolAbruptStateChange, 1);
    Game_game.iState = GAME_STATE_THROWN;
    Fielder_fielders.iThrowTargetBase = BASE_FIRST;
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_FIRSTBASE;
    // First base is at y 0.625, so this fielder stands about 7.3 ft from it. The view holds at
    // that range and ends when he is placed about 8.4 ft away.
    m_chars[PLAYER_ROLE_FIRSTBASE].vectorPosition = {first.fX, 7.9f, 0.0f};
    Enter(GAMECAM_STATE_PICKOFF);
    Game_game.iState = GAME_STATE_FIELDED;
    // With a target still set the view would hand over to the thrown view as above. Cleared, the
    // outcome rests on how far the fielder is from the base.
    Fielder_fielders.iThrowTargetBase = BASE_NULL;
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_PICKOFF);
    m_chars[PLAYER_ROLE_FIRSTBASE].vectorPosition = {first.fX, 9.0f, 0.0f};
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_FIELDED);
}

// As the look-at point goes behind home, the pitch is pulled from the wanted value toward -89
// degrees, so the camera ends up looking nearly straight down near the backstop.
TEST_F(GameCamTest, BackstopPullAndFulcrum)
{
    std::vector<uint32_t> file = _StadiumFile(60.0f);
    ASSERT_EQ(
        StadiumDB_Adopt(reinterpret_cast<uint8_t*>(file.data()),
                        STADIUMDB_HEADER_SIZE + STADIUMDB_MIN_RECORDS * STADIUMDB_RECORD_SIZE),
        1);
    m_settings.iStadium = 0;
    // The full depth is the backstop distance less 10 ft, here 50 ft. Divided by the square root
    // of 2 it gives 35.36 on each axis of the line x = y.
    const float d = 50.0f / 1.41421356f;  // 50 ft behind home, the full depth for 60 ft
    // The pull grows with the square of the depth. At half depth the share is 0.5 * 0.5 = 0.25, so
    // the pitch is -10 + 0.25 * (-79) = -29.75 degrees. In the last row a filter of 0.1 is raised
    // to 0.5, which takes the pitch from 0 to -44.5 degrees in one call.
    const struct
    {
        Vector3_tVector at;
        float fPitchFilter;
        float fExpectPitch;
    } cases[] = {
        {{10.0f, 10.0f, 3.0f}, 1.0f, -10.0f * kDeg},    // in front: never pulled
        {{0.0f, 0.0f, 3.0f}, 1.0f, -10.0f * kDeg},      // on the plate
        {{-d, -d, 3.0f}, 1.0f, -89.0f * kDeg},          // at the backstop depth
        {{-2 * d, -2 * d, 3.0f}, 1.0f, -89.0f * kDeg},  // beyond: clamped
        {{-d / 2, -d / 2, 3.0f}, 1.0f, -10.0f * kDeg + 0.25f * (-79.0f * kDeg)},
        // The pull eases at least by half.
        {{-d, -d, 3.0f}, 0.1f, 0.5f * -89.0f * kDeg},
    };
    for (const auto& c : cases)
    {
        _gamecam.camera.vectorAt = c.at;
        // The pitch eases from its last value, so each row must start from 0 for the half-way
        // result of the last one to hold.
        _gamecam.fPitch = 0.0f;
        _SetFulcrumYawPitchDistance(-10.0f * kDeg, 30.0f, 1.0f, c.fPitchFilter, 1.0f);
        EXPECT_NEAR(_gamecam.fPitch, c.fExpectPitch, 1e-4f) << c.at.fX;
    }
    // The fulcrum: halfway along the centre line toward the look-at point, at most 125 ft out.
    _gamecam.camera.vectorAt = {0.0f, 0.0f, 3.0f};
    _SetFulcrumYawPitchDistance(0.0f, 30.0f, 1.0f, 1.0f, 1.0f);
    // The centre line starts 100 ft behind home, at -70.71 on each axis. Halfway from there to the
    // plate is -35.355.
    EXPECT_NEAR(_gamecam.vectorFulcrum.fX, -35.355f, 0.01f);
    _gamecam.camera.vectorAt = {300.0f, 300.0f, 0.0f};
    _SetFulcrumYawPitchDistance(0.0f, 30.0f, 1.0f, 1.0f, 1.0f);
    // Here the look-at point is about 524 ft along the line and half of that is 262, so the 125 ft
    // limit applies: -70.71 + 88.39 = 17.68.
    EXPECT_NEAR(_gamecam.vectorFulcrum.fX, -70.71f + 0.7071f * 125.0f, 0.01f);

    // A backstop at 10 ft is not pulled (no division by zero); a look-at point on the fulcrum
    // keeps the last yaw.
    std::vector<uint32_t> shallow = _StadiumFile(10.0f);
    ASSERT_EQ(
        StadiumDB_Adopt(reinterpret_cast<uint8_t*>(shallow.data()),
                        STADIUMDB_HEADER_SIZE + STADIUMDB_MIN_RECORDS * STADIUMDB_RECORD_SIZE),
        1);
    _gamecam.camera.vectorAt = {-70.71f, -70.71f, 3.0f};
    // The look-at point is the start of the centre line, so the fulcrum falls on it and there is
    // no direction to take a yaw from. This value must come through unchanged.
    _gamecam.fYaw = 0.7f;
    _SetFulcrumYawPitchDistance(-10.0f * kDeg, 30.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(_gamecam.fYaw, 0.7f);
    EXPECT_NEAR(_gamecam.fPitch, -10.0f * kDeg, 1e-6f);
    EXPECT_TRUE(std::isfinite(_gamecam.camera.vectorFrom.fX));
    // A stadium index past the database: no pull, no crash.
    m_settings.iStadium = 99;
    _gamecam.camera.vectorAt = {-d, -d, 3.0f};
    _SetFulcrumYawPitchDistance(-10.0f * kDeg, 30.0f, 1.0f, 1.0f, 1.0f);
    // This look-at point is at full depth, where the first database gave -89 degrees. Keeping -10
    // shows that the missing record switches the pull off.
    EXPECT_NEAR(_gamecam.fPitch, -10.0f * kDeg, 1e-6f);
}

TEST_F(GameCamTest, MoveAndEasing)
{
    Vector3_tVector p = {0, 0, 0};
    const Vector3_tVector target = {10, 0, 0};
    float prev = 0.0f;
    // The step grows by 0.5 an update up to 2: 0.5, 1, 1.5, 2, 2, 2. From 9 a full step would
    // overshoot, so the last one is cut to the remaining 1.
    const float expect[] = {0.5f, 1.5f, 3.0f, 5.0f, 7.0f, 9.0f, 10.0f};
    for (float e : expect)
    {
        _Move(&p, &target, &prev, 0.5f, 2.0f);
        EXPECT_NEAR(p.fX, e, 1e-5f);
    }
    EXPECT_NEAR(prev, 1.0f, 1e-5f) << "slows at once near the target";
    // A pending cut makes _Move jump straight to the target and drop the carried speed, so the
    // next view does not start with motion from the old one.
    _gamecam.boolAbruptStateChange = 1;
    p = {};
    prev = 3.0f;
    _Move(&p, &target, &prev, 0.5f, 2.0f);
    EXPECT_EQ(p.fX, 10.0f);
    EXPECT_EQ(prev, 0.0f);

    // Two parabolas meet at (0.5, 0.5): 2 * x * x below and its mirror above. So 0.25 gives 0.125,
    // and 0.75 gives 1 - 0.125 = 0.875.
    const float xs[][2] = {{0, 0}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1, 1}};
    for (const auto& x : xs)
        EXPECT_FLOAT_EQ(_ConvertLinearToSigmoid(x[0]), x[1]);
}

TEST_F(GameCamTest, LastPitchOrbitSticksButtonsAndClamps)
{
    m_options[0].ePitchCam = GAMECAM_PITCHCAM_CATCHERMEDIUM;
    Enter(GAMECAM_STATE_LASTPITCH);
    EXPECT_EQ(m_chars[PLAYER_ROLE_CATCHER].boolDraw, 0);
    // Taken after the first update, which places the orbit, so the cases measure stick motion
    // alone.
    const float fYaw0 = _gamecam.fYaw;
    Con_tInputs& defense = Con_acontroller[1].inputsNonRemapped;
    Con_tInputs& offense = Con_acontroller[0].inputsNonRemapped;

    const struct
    {
        // Stick values of the two sides and the degrees of yaw expected in one update; a full
        // stick turns 1 degree. The defense steers when its stick is outside the 0.05 dead zone,
        // and the offense is read when it is not.
        float fDefense, fOffense, fExpect;
    } cases[] = {
        {0.05f, 0.0f, 0.0f},   // dead zone edge counts as centred
        {-0.05f, 0.5f, 0.5f},  // then the offense steers
        {0.3f, 1.0f, 0.3f},    // the defense first
        {0.0f, -0.05f, 0.0f},  // both centred
        {-1.0f, 0.0f, -1.0f},
    };
    float fYaw = fYaw0;
    for (const auto& c : cases)
    {
        defense.afAnalogPosition[0] = c.fDefense;
        offense.afAnalogPosition[0] = c.fOffense;
        GameCam_Update();
        // The expected yaw accumulates, because the orbit keeps its angle between updates.
        fYaw += c.fExpect * kDeg;
        EXPECT_NEAR(_gamecam.fYaw, fYaw, 1e-5f) << c.fDefense << " " << c.fOffense;
    }
    // Both sticks are centred so that the pitch checks start without further yaw.
    defense.afAnalogPosition[0] = offense.afAnalogPosition[0] = 0.0f;

    // Pitch: clamped to 5 degrees up and 89.9 down.
    defense.afAnalogPosition[1] = 1.0f;
    for (int i = 0; i < 30; ++i)
        GameCam_Update();
    EXPECT_NEAR(_gamecam.fPitch, 5.0f * kDeg, 1e-6f);
    defense.afAnalogPosition[1] = -1.0f;
    // From 5 degrees up to 89.9 down is 94.9 degrees, so these 120 updates must each turn at least
    // about 0.8 of a degree to reach the limit.
    for (int i = 0; i < 120; ++i)
        GameCam_Update();
    EXPECT_NEAR(_gamecam.fPitch, -89.9f * kDeg, 1e-5f);
    defense.afAnalogPosition[1] = 0.0f;

    // Distance: 12 to 30 ft from either side's buttons.
    Con_acontroller[0].inputsRemapped.aiButtonLevel[CON_BUTTON_BLACK] = 1;
    for (int i = 0; i < 100; ++i)
        GameCam_Update();
    EXPECT_EQ(_gamecam.fDistance, 12.0f);
    // The button is let go before the other side presses its own, so that the two do not work
    // against each other.
    Con_acontroller[0].inputsRemapped.aiButtonLevel[CON_BUTTON_BLACK] = 0;
    Con_acontroller[1].inputsRemapped.aiButtonLevel[CON_BUTTON_WHITE] = 1;
    for (int i = 0; i < 100; ++i)
        GameCam_Update();
    EXPECT_EQ(_gamecam.fDistance, 30.0f);
    Con_acontroller[1].inputsRemapped.aiButtonLevel[CON_BUTTON_WHITE] = 0;
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_LASTPITCH);

    // Controller records out of range are not read.
    m_options[0].iControl = 99;
    m_options[1].iControl = -3;
    // 99 and -3 lie outside the controller table. The update must still finish, with the distance
    // unchanged.
    GameCam_Update();
    EXPECT_EQ(_gamecam.fDistance, 30.0f);
}

// A landing short of 170 ft is an infield hit at the tested 40 degree launch. At 170 ft a launch
// of 11 degrees is still infield and 11.5 is outfield.
TEST_F(GameCamTest, HitTypeByLandingDistanceAndLaunchAngle)
{
    const struct
    {
        float fLand;
        float fPitchDeg;
        GameCam_eHitType e;
    } cases[] = {
        {169.0f, 40.0f, GAMECAM_HITTYPE_INFIELD},
        {170.0f, 11.0f, GAMECAM_HITTYPE_INFIELD},
        {170.0f, 11.5f, GAMECAM_HITTYPE_OUTFIELD},
        {300.0f, 30.0f, GAMECAM_HITTYPE_OUTFIELD},
    };
    for (const auto& c : cases)
    {
        // Splits the distance evenly over x and y, so the landing point lies that far from home on
        // the line x = y: 170 ft gives about 120.2 on each axis.
        const float f = c.fLand / 1.41421356f;
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, 100, {f, f, 0.0f}};
        Ball_ballGame.fHitPitch = c.fPitchDeg * kDeg;
        EXPECT_EQ(GameCam_SelectHitType(), c.e) << c.fLand << " " << c.fPitchDeg;
    }
}

TEST_F(GameCamTest, FoulStandsTestProbesAroundTheFourFootMark)
{
    // Crowd everywhere, with a grass patch 10 ft beyond the 4-ft mark at (-40, 100).
    MkAssets_tBallpark park = Floor(COLL_SURFACETYPE_CROWD);
    // The index of the first added vertex. Positions are stored as three floats each, so it must
    // be taken before the patch is appended.
    const auto base = static_cast<uint16_t>(park.afPositions.size() / 3);
    park.afPositions.insert(park.afPositions.end(),
                            {-32, 107, 0.5f, -28, 107, 0.5f, -28, 113, 0.5f, -32, 113, 0.5f});
    // Two triangles over the four new corners, sharing the diagonal from the first corner to the
    // third.
    park.aPolygons.push_back(
        {0, base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2)});
    park.aPolygons.push_back(
        {0, base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
    // Surfaces run parallel to the polygons, so each added triangle needs its own entry in the
    // same order.
    park.aiSurfaces.push_back(COLL_SURFACETYPE_GRASS);
    park.aiSurfaces.push_back(COLL_SURFACETYPE_GRASS);
    Use(park);
    // The grass patch covers x -32 to -28 and y 107 to 113. From (-40, 100) the probe at (+10,
    // +10) lands on (-30, 110), inside it. From (-40, 125) the nearest probes in y are at 115,
    // just clear of the edge.
    const struct
    {
        int iValid;
        Vector3_tVector p;
        int iExpect;
    } cases[] = {
        {1, {-40, 200, 4}, 1},  // behind the first-base line, stands all round
        {1, {200, -40, 4}, 1},  // behind the third-base line
        {0, {-40, 200, 4}, 0},  // no 4-ft mark
        {1, {-19, 200, 4}, 0},  // not 20 ft past the line
        {1, {-40, 100, 4}, 0},  // one probe (+10, +10) finds grass
        {1, {-40, 125, 4}, 1},  // the patch lies between the probes
    };
    for (const auto& c : cases)
    {
        Ball_PathData.tEvents[BALL_PATHEVENT_BELOW4] = {c.iValid, 100, c.p};
        EXPECT_EQ(GameCam_IsBallHitInFoulStands(), c.iExpect) << c.p.fX << " " << c.p.fY;
    }
    // And the hit type follows it.
    Ball_PathData.tEvents[BALL_PATHEVENT_BELOW4] = {1, 100, {-40, 200, 4}};
    // The foul test is enough to decide the type here: this test sets no landing event.
    EXPECT_EQ(GameCam_SelectHitType(), GAMECAM_HITTYPE_FOUL);
}

TEST_F(GameCamTest, FoulViewsCycleAndZoomToAFloor)
{
    // Entering the foul view moves to the next camera first, so the known start makes the order
    // below predictable: heights of 75, 50 and 25 ft, then 75 again.
    _gamecam.efoulcam = GAMECAM_FOULCAM_1B_MED;  // as at program start
    Game_game.iState = GAME_STATE_FOUL;
    // Above 45 degrees the eye coordinates are used as they stand; the later 30 degrees is on the
    // other side of the centre line.
    Ball_ballGame.fHitYaw = 60.0f * kDeg;
    const struct
    {
        float fz, fFovDeg;
    } expect[] = {{75, 30}, {50, 23}, {25, 30}, {75, 30}};
    for (const auto& e : expect)
    {
        Enter(GAMECAM_STATE_FOUL);
        EXPECT_EQ(_gamecam.camera.vectorFrom.fZ, e.fz);
        EXPECT_NEAR(GameCam_GetFOV(), e.fFovDeg * kDeg, 0.2f * kDeg);
    }
    EXPECT_EQ(_gamecam.camera.vectorFrom.fX, 90.0f);
    // A ball toward the first-base side swaps x and y of the eye.
    Ball_ballGame.fHitYaw = 30.0f * kDeg;
    // Long enough for the zoom to reach its limit. The view in use started at 30 degrees, so it
    // must stop at 15.
    for (int i = 0; i < 400; ++i)
        GameCam_Update();
    EXPECT_EQ(_gamecam.camera.vectorFrom.fX, -50.0f);
    EXPECT_EQ(_gamecam.camera.vectorFrom.fY, 90.0f);
    EXPECT_FLOAT_EQ(GameCam_GetFOV(), 15.0f * kDeg) << "never below half the start";
    EXPECT_EQ(m_chars[PLAYER_ROLE_CATCHER].boolDraw, 1);
}

TEST_F(GameCamTest, AnOutfieldFlyBecomesAHomeRunViewInTheDerby)
{
    m_settings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    Game_game.iState = GAME_STATE_HITINAIR;
    Ball_ballGame.fHitPitch = 30.0f * kDeg;
    // 180 on both axes is about 255 ft, an outfield distance, and the launch is above the angle
    // limit. Its first field is 0, so the landing may not be used yet.
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {0, 100, {180.0f, 180.0f, 0.0f}};
    Enter(GAMECAM_STATE_HIT);
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_HIT) << "no valid landing yet";
    // The game stays in HITINAIR throughout, so the change to the home run view comes from this
    // flag together with the derby mode.
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].iValid = 1;
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_HOMERUN);
}

// The home run view follows a ball of its own, started from the game ball's position and velocity,
// and leaves the game ball alone.
TEST_F(GameCamTest, PrivateHomeRunBallStopsAtTheGround)
{
    Game_game.iState = GAME_STATE_HOMERUN;
    Game_game.fStateTime = 0.0f;
    Ball_ballGame.fHitYaw = 30.0f * kDeg;
    // 3 ft up and falling at 30 ft/s, the ball is down in about a tenth of a second, some six
    // updates.
    const Vector3_tVector p = {300.0f, 300.0f, 3.0f};
    const Vector3_tVector v = {40.0f, 40.0f, -30.0f};
    Ball_InitPosition(&Ball_ballGame, &p);
    Ball_SetVelocity(&Ball_ballGame, &v, 0);
    Ball_ballGame.fTimeMultiplier = 1.0f;
    Enter(GAMECAM_STATE_HOMERUN);
    ExpectFrom({-100.0f, 50.0f, 50.0f});
    // The look-at point is at 0.85 of the ball's x, here 255.
    EXPECT_NEAR(_gamecam.camera.vectorAt.fX, 300.0f * 0.85f, 1e-3f);
    // The field of view narrows from 25 degrees by up to 17.5 as the ball's distance from the eye
    // goes from 200 to 550 ft. The offsets 400, 250 and 47 make 474 ft, a share of 0.783, eased to
    // 0.906, which leaves about 9.1 degrees.
    EXPECT_NEAR(GameCam_GetFOV(),
                0.43633232f -
                    0.30543262f * _ConvertLinearToSigmoid(
                                      (std::hypot(400.0f, 250.0f, 47.0f) - 200.0f) / 350.0f),
                1e-4f);
    Game_game.fStateTime = kFrame;
    Vector3_tVector last = _gamecam.camera.vectorAt;
    int iMoves = 0;
    for (int i = 0; i < 60; ++i)
    {
        GameCam_Update();
        // Counts the updates in which the view moved. The two bounds below allow for the ball's
        // short fall without fixing the exact frame of landing.
        if (_gamecam.camera.vectorAt.fX != last.fX)
            ++iMoves;
        last = _gamecam.camera.vectorAt;
    }
    EXPECT_GT(iMoves, 3);
    EXPECT_LT(iMoves, 20) << "the camera holds once its ball is down";
    EXPECT_LE(_gamecam.camera.vectorAt.fZ, 0.0f);
    EXPECT_EQ(Ball_ballGame.vectorPosition.fX, 300.0f) << "the game ball is not moved";
}

TEST_F(GameCamTest, FieldedViewApproachesTheHolderSoftly)
{
    Game_game.iState = GAME_STATE_FIELDED;
    Ball_ballGame.eState = BALL_STATE_HELD;
    Ball_ballGame.pplayer = &m_players[PLAYER_ROLE_SHORTSTOP];
    _gamecam.camera.vectorAt = {40.0f, 60.0f, 0.0f};
    _gamecam.fPreviousAtDelta = 10.0f;
    // The step is 0.6 ft at most and shrinks with the square of the gap inside 5 ft. A gap of 4
    // gives 0.6 * 16 / 25 = 0.384 and a gap of 1 gives 0.024.
    const struct
    {
        float fGap, fStep;
    } cases[] = {{20.0f, 0.6f}, {4.0f, 0.6f * 16.0f / 25.0f}, {1.0f, 0.6f / 25.0f}};
    for (const auto& c : cases)
    {
        // The holder is placed at a height of 5 ft, yet the look-at point must stay on the ground.
        m_chars[PLAYER_ROLE_SHORTSTOP].vectorPosition = {40.0f + c.fGap, 60.0f, 5.0f};
        _gamecam.camera.vectorAt = {40.0f, 60.0f, 0.0f};
        // Set back for each case to a last step well above 0.6, so that a start from rest does not
        // shorten the step being measured.
        _gamecam.fPreviousAtDelta = 10.0f;
        Enter(GAMECAM_STATE_FIELDED);
        EXPECT_NEAR(_gamecam.camera.vectorAt.fX - 40.0f, c.fStep, 1e-4f) << c.fGap;
        EXPECT_EQ(_gamecam.camera.vectorAt.fZ, 0.0f);
    }
    // Nobody holds the ball: the look-at point stays.
    Ball_ballGame.eState = BALL_STATE_INAIR;
    const Vector3_tVector at = _gamecam.camera.vectorAt;
    // The holder pointer is still set, so it is the ball's state that tells the view there is
    // nobody to follow.
    GameCam_Update();
    EXPECT_EQ(_gamecam.camera.vectorAt.fX, at.fX);
    EXPECT_EQ(_gamecam.camera.vectorAt.fY, at.fY);
    // A loose-ball request hands over.
    Game_game.iStateChangeRequest = GAME_STATE_LOOSEBALL;
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_LOOSEBALL);
}

// Adds a throw whose arrival time and rival runner are known, for the views that compare the two
// at a base.
class GameCamThrowTest : public GameCamTest
{
protected:
    // A throw from short toward first, the batter-runner forced there.
    void Throw(float fRunnerFeet)
    {
        // The order matters little here, but the whole set is needed: target base, throw source,
        // ball in flight and a runner forced at that base.
        Game_game.iState = GAME_STATE_THROWN;
        Fielder_fielders.iThrowTargetBase = BASE_FIRST;
        Fielder_fielders.vectorThrowSource = {30.0f, 110.0f, 5.0f};
        const Vector3_tVector p = Fielder_fielders.vectorThrowSource;
        const Vector3_tVector first = Base_avectorBasePositions[BASE_FIRST];
        Vector3_tVector v = Vector3_Sub(first, p);
        // Scales the direction to 120 ft/s, so the flight time is the straight distance divided by
        // 120.
        v = Vector3_Scale(v, 120.0f / Vector3_Length(&v));
        Ball_InitPosition(&Ball_ballGame, &p);
        Ball_SetVelocity(&Ball_ballGame, &v, 0);
        m_runners[PLAYER_ROLE_BATTER].eForcedBase = BASE_FIRST;
        // The runner stands the given number of feet short of first along x; 0 puts him at the
        // base.
        m_chars[PLAYER_ROLE_BATTER].vectorPosition = {first.fX - fRunnerFeet, 0.0f, 0.0f};
    }
};

TEST_F(GameCamThrowTest, CloseRaceAtABaseOnTheFirstUpdateOnly)
{
    // The distance from the source to first is about 124.6 ft, which takes about 1.04 s.
    const float fBallTime = std::hypot(89.375f - 30.0f, 0.625f - 110.0f, -5.0f) / 120.0f;
    // Runner times around the ball's arrival. Gaps of up to 0.45 s in either direction count as
    // close, and 0.6 s does not.
    const struct
    {
        float fRunnerTime;
        GameCam_eState e;
    } cases[] = {
        {fBallTime, GAMECAM_STATE_THROWNATBASE},
        {fBallTime + 0.45f, GAMECAM_STATE_THROWNATBASE},
        {fBallTime - 0.45f, GAMECAM_STATE_THROWNATBASE},
        {fBallTime + 0.6f, GAMECAM_STATE_THROWN},
        {fBallTime - 0.6f, GAMECAM_STATE_THROWN},
    };
    for (const auto& c : cases)
    {
        // 26.808 ft/s turns the wanted running time into feet: a tie at 1.04 s puts the runner
        // about 27.8 ft from the base.
        Throw(c.fRunnerTime * 26.808f);
        Enter(GAMECAM_STATE_THROWN);
        EXPECT_EQ(GameCam_GetState(), c.e) << c.fRunnerTime - fBallTime;
    }
    // Not on a later update of the throw.
    Throw(0.0f);
    Enter(GAMECAM_STATE_THROWN);
    ASSERT_EQ(GameCam_GetState(), GAMECAM_STATE_THROWN);
    // The race is now a tie, which would have chosen the close-play view on the first update. The
    // choice has been made, so the thrown view goes on.
    m_chars[PLAYER_ROLE_BATTER].vectorPosition.fX = 89.375f - fBallTime * 26.808f;
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_THROWN);
    // Thrown from deep in the outfield (over 90 ft from the mound): no close-play view.
    Throw(fBallTime * 26.808f);
    // Just the recorded source moves. The ball and runner still tie, so the source's distance is
    // what rules the close-play view out.
    Fielder_fielders.vectorThrowSource = {200.0f, 200.0f, 5.0f};
    Enter(GAMECAM_STATE_THROWN);
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_THROWN);
}

TEST_F(GameCamThrowTest, CloseRaceViewAndItsEnd)
{
    Throw(0.0f);
    // Raised first so that the check below sees the view hide the coach, who is shown again when
    // it ends.
    Team_ateam[0].tBaseCoaches.aCoachs[0].character.boolDraw = 1;
    Enter(GAMECAM_STATE_THROWNATBASE);
    EXPECT_EQ(Team_ateam[0].tBaseCoaches.aCoachs[0].character.boolDraw, 0);
    EXPECT_NEAR(_gamecam.camera.vectorAt.fZ, 3.0f, 1e-6f);
    EXPECT_NEAR(_gamecam.fDistance, 50.0f, 1e-4f);
    // The view looks from the base back toward the throw's source, turned 5 degrees. Over its ease
    // it turns 25 more while the distance closes from 50 to 35 ft.
    const float fYaw =
        std::atan2(110.0f - _gamecam.camera.vectorAt.fY, 30.0f - _gamecam.camera.vectorAt.fX) -
        5.0f * kDeg;
    EXPECT_NEAR(_gamecam.fYaw, fYaw, 1e-4f);
    for (int i = 0; i < 100; ++i)
        GameCam_Update();
    EXPECT_NEAR(_gamecam.fYaw, fYaw - 25.0f * kDeg, 1e-4f);
    EXPECT_NEAR(_gamecam.fDistance, 35.0f, 1e-4f);
    Game_game.iState = GAME_STATE_FIELDED;
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_FIELDED);
    EXPECT_EQ(_gamecam.boolAbruptStateChange, 1);
    EXPECT_EQ(Team_ateam[0].tBaseCoaches.aCoachs[0].character.boolDraw, 1);

    // Without a target base the play goes to the fielded view.
    Fielder_fielders.iThrowTargetBase = BASE_NULL;
    Enter(GAMECAM_STATE_THROWNATBASE);
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_FIELDED);
    // A number that is no base is treated like no target, so it is not used to look up a base
    // position.
    Fielder_fielders.iThrowTargetBase = 77;
    Enter(GAMECAM_STATE_THROWNATBASE);
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_FIELDED);
}

TEST_F(GameCamTest, GenericFollowingHidesTheCatcherEarlyAndSettlesOnTheBall)
{
    Game_game.iState = GAME_STATE_HITINAIR;
    Ball_ballGame.fHitPitch = 40.0f * kDeg;
    // (60, 60) is about 85 ft out, an infield hit even at this steep launch, so the general
    // following view is used.
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, 200, {60.0f, 60.0f, 0.0f}};
    const Vector3_tVector p = {20.0f, 20.0f, 30.0f};
    // The ball is given no velocity and nothing here steps it, so the camera has a fixed point to
    // settle on.
    Ball_InitPosition(&Ball_ballGame, &p);
    Enter(GAMECAM_STATE_PITCH);
    ASSERT_EQ(GameCam_GetState(), GAMECAM_STATE_HIT);
    // The first update of the hit view. The catcher is still hidden from the pitch view and must
    // not appear in front of the eye yet.
    GameCam_Update();
    EXPECT_EQ(m_chars[PLAYER_ROLE_CATCHER].boolDraw, 0);
    for (int i = 0; i < 60; ++i)
        GameCam_Update();
    EXPECT_EQ(m_chars[PLAYER_ROLE_CATCHER].boolDraw, 1);
    EXPECT_NEAR(_gamecam.fPitch, -15.0f * kDeg, 1e-4f);
    EXPECT_NEAR(_gamecam.camera.vectorAt.fX, 20.0f, 0.01f);
    // The ball hangs at 30 ft but the look-at point settles on the ground below it.
    EXPECT_NEAR(_gamecam.camera.vectorAt.fZ, 0.0f, 1e-4f);
    Game_game.iState = GAME_STATE_FIELDED;
    GameCam_Update();
    EXPECT_EQ(GameCam_GetState(), GAMECAM_STATE_FIELDED);
}
}  // namespace
