#pragma once
// The broadcast game camera: a television-style director that picks a view for each phase of a
// play and eases between views. One record holds the game-space camera through which a game is
// watched, its state and orbit (yaw, pitch and distance about the look-at point), and the kit
// camera it is rendered through. It also shows and hides the catcher and the plate umpire so
// that they do not block the views from behind home plate.

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/render/Camera.h"

struct RwCamera;

enum GameCam_eState : uint8_t
{
    GAMECAM_STATE_NULL = 0,
    GAMECAM_STATE_PITCH = 1,
    GAMECAM_STATE_HIT = 2,
    GAMECAM_STATE_HOMERUN = 3,
    GAMECAM_STATE_FOUL = 4,
    GAMECAM_STATE_FIELDED = 5,
    GAMECAM_STATE_STARTTHROW = 6,
    GAMECAM_STATE_THROWN = 7,
    GAMECAM_STATE_THROWNATBASE = 8,
    GAMECAM_STATE_STEAL = 9,
    GAMECAM_STATE_PICKOFF = 10,
    GAMECAM_STATE_LOOSEBALL = 11,
    GAMECAM_STATE_LASTPITCH = 12,
    GAMECAM_STATES = 13,
};

// The pitch camera chosen in a side's user options (the side at bat's is used).
enum GameCam_ePitchCam : uint8_t
{
    GAMECAM_PITCHCAM_CATCHERLOW = 0,
    GAMECAM_PITCHCAM_CATCHERMEDIUM = 1,
    GAMECAM_PITCHCAM_CATCHERHIGH = 2,
    GAMECAM_PITCHCAM_PITCHER = 3,
};

// The foul-ball views, used in turn from foul to foul.
enum GameCam_eFoulCam : uint8_t
{
    GAMECAM_FOULCAM_1B_MED = 0,
    GAMECAM_FOULCAM_1B_HIGH = 1,
    GAMECAM_FOULCAM_FOULPOLE = 2,
    GAMECAM_FOULCAMS = 3,
};

enum GameCam_eHitType : uint8_t
{
    GAMECAM_HITTYPE_FOUL = 0,
    GAMECAM_HITTYPE_INFIELD = 1,
    GAMECAM_HITTYPE_OUTFIELD = 2,
    GAMECAM_HITTYPE_HOMERUN = 3,
    GAMECAM_HITTYPES = 4,
};

struct _tGameCam
{
    Camera_tCamera camera;
    GameCam_eState eState;
    float fStateTime;  // -1 right after a change, 0 in the state's first update, then +1/60
    int boolAbruptStateChange;
    float fYaw;       // radians, ground plane from +x toward +y
    float fPitch;     // radians; negative with the eye above the look-at point
    float fDistance;  // feet
    Vector3_tVector vectorFulcrum;
    float fPreviousAtDelta;
    float fPreviousFromDelta;
    GameCam_eFoulCam efoulcam;
};

extern _tGameCam _gamecam;
// The record's camera, and the kit camera created for it (null until GameCam_Init).
extern Camera_tCamera* GameCam_pcamera;
extern RwCamera* GameCam_prwcamera;

// The start view (eye (-18, -18, 6.5), look-at (42, 42, 5.5), roll 0, 50 degrees wide) and the
// kit camera (screen size, Z buffer, near 100, far 100000, window 0.25 x 0.1875) in the main
// world (only once the kit has started); then the null state.
void GameCam_Init();
// Destroys the kit camera, removing it from the main world.
void GameCam_Destroy();
// The state changes at the next update (which sees a state time of 0); the abrupt flag is kept.
void GameCam_SetState(GameCam_eState a_eState);
GameCam_eState GameCam_GetState();
float GameCam_GetStateTime();
float GameCam_GetFOV();
// One update of the state machine: the current state's view, then the state clock (1/60 s).
void GameCam_Update();
// The framing of the batted ball: foul (into the stands), infield, outfield (home run is chosen
// later in the flight).
GameCam_eHitType GameCam_SelectHitType();
// 1 when the ball will come down in the stands behind a foul line.
int GameCam_IsBallHitInFoulStands();
