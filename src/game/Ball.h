#pragma once
// The game ball: its record, its launches, the flight step every free ball takes once per
// 1/60-s simulation step, the aiming search, the strike zone, the misplays, and the predicted
// path of the game ball with its events (feet, feet per second, seconds; x along the
// first-base line, y along the third-base line, z up, home plate at the origin).

#include <cstdint>

#include "src/core/math/Vector.h"

struct Player_tPlayer;
struct Char_tCharacter;

enum Ball_eState : uint8_t
{
    BALL_STATE_NULL = 0,  // no ball in play
    BALL_STATE_HELD = 1,
    BALL_STATE_INAIR = 2,  // moving freely, in the air or rolling
    BALL_STATE_ONGROUND = 3,
    BALL_STATE_INSTANDS = 4,
    BALL_STATES = 5,
};

struct Ball_tShadow
{
    Vector3_tVector vectorPosition;
};

// Cleared by game initialisation; lives for the game.
struct Ball_tBall
{
    Ball_eState eState;
    float fStateTime;         // seconds in the state
    Player_tPlayer* pplayer;  // holder while HELD; the thrower, pitcher or batter after a launch
    Vector3_tVector vectorPosition;  // feet
    Vector3_tVector vectorVelocity;  // feet per second
    Vector3_tVector vectorLastPosition;
    Vector3_tVector vectorOrientation;  // radians
    float fXYDistanceFromHome;          // feet
    Vector3_tVector vectorUnitVelocity;
    float fSpeed, fSpeedMPH;
    float fXYSpeed, fXYSpeedMPH;
    float fTimeMultiplier;
    float fSpin, fSpinAcceleration, fSpinJerk;
    float fMagnusMultiplier;
    float fMagnusEffect;
    Vector3_tVector vectorMagnusNormal;
    Vector3_tVector vectorMagnusDirection;
    Vector3_tVector vectorKnuckleballForce1, vectorKnuckleballForce2;
    int32_t boolStrike;                        // a pitch has passed through the strike zone
    Vector2_structVector vectorPitchLocation;  // where the pitch crossed the plate, zone units
    int32_t boolVisible;
    Ball_tShadow shadow;
    float fMaxBallHeight;
    Vector3_tVector vectorMaxHeightPosition;
    int32_t iFramesUntilCatchCircle;
    uint32_t uiLastDrawFrame;
    Vector3_tVector v3LastBall, v3LastBall2;
    Vector3_tVector avectorBlur[7];
    float fInitialHitSpeed;
    float fInitialHitAngle;
    int32_t bWillHitWall;
    float fHomeRunDistance;
    int32_t boolBunted;
    float fCaughtSpeedMPH;
    float fHitTime;
    float fHitSpeed;
    float fHitYaw;    // radians from the first-base line
    float fHitPitch;  // radians
    Vector3_tVector vectorHitPosition;
    int32_t boolRepeatLastHit;
    Vector2_structVector vectorHitWind;
    int32_t boolHitBallTouchedWhileFair;
    int32_t boolHitBallLandedFair;
    int32_t boolPitchHitBatter;
    uint8_t eHitType;  // CollBat_eHitType
};

extern Ball_tBall Ball_ballGame;

// The ball's radius (feet), gravity (feet per second squared) and the speed conversion.
constexpr float BALL_RADIUS = 0.121024169f;
constexpr float BALL_GRAVITY = 32.174f;
constexpr float BALL_FPS_TO_MPH = 0.6818182f;

// A plane; a point p is on its positive side when (p - origin) . normal >= 0.
struct Plane_structPlane
{
    Vector3_tVector vectorOrigin;
    Vector3_tVector vectorNormal;
};

// ---- The predicted path ----

constexpr int BALL_PATH_FRAMES = 1800;  // 30 s of 1/60-s frames
constexpr int BALL_PATH_EVENTS = 11;

enum Ball_ePathEvent : int32_t
{
    BALL_PATHEVENT_LAND = 0,       // first landing
    BALL_PATHEVENT_HOMERUN = 1,    // leaves the park
    BALL_PATHEVENT_WALL = 2,       // hits a wall
    BALL_PATHEVENT_BELOW4 = 3,     // descending below 4 ft
    BALL_PATHEVENT_BELOW6 = 4,     // descending below 6 ft
    BALL_PATHEVENT_APEX = 5,       // top of the flight (batted balls)
    BALL_PATHEVENT_FIRSTBASE = 6,  // passes the infielders' planes (batted balls)
    BALL_PATHEVENT_SECONDBASE = 7,
    BALL_PATHEVENT_THIRDBASE = 8,
    BALL_PATHEVENT_SHORTSTOP = 9,
    BALL_PATHEVENT_NONE = 10,  // never recorded
};

struct Ball_tFrameData
{
    Vector3_tVector vectorPosition;
};

struct Ball_tPathEvent
{
    int32_t iValid;  // 0 not found, 1 by the fast pass, 2 by the accurate pass
    int32_t iFrame;
    Vector3_tVector vectorBallPosition;
};

// Started by every launch or deflection, continued once a frame; nothing clears it when the
// play ends.
struct Ball_tPathAnnotated
{
    Ball_tFrameData atFrameData[BALL_PATH_FRAMES];  // frame 0: where the path started
    int32_t iValidFrames;
    int32_t iCurrentFrame;    // the present; advanced by the computer players' timing model
    int32_t iAccurateFrames;  // frames below this were computed with the stadium
    int32_t iParamKnuckle, iParamWind, iParamBat;
    Ball_tBall tBallStored;  // the accurate part's end, where the next call continues
    Ball_tPathEvent tEvents[BALL_PATH_EVENTS];
};
extern Ball_tPathAnnotated Ball_PathData;

// ---- Ball state and flight ----

// A fresh ball: NULL, not held, not visible, time multiplier 1, no hit yet.
void Ball_Init(Ball_tBall* pball);
void Ball_ChangeState(Ball_tBall* pball, int iState);
// Position with zero velocity.
void Ball_InitPosition(Ball_tBall* pball, const Vector3_tVector* pposition);
void Ball_SetPosition(Ball_tBall* pball, const Vector3_tVector* pposition);
// Velocity, speed and unit velocity; unless predicting also the ground speed and MPH copies.
void Ball_SetVelocity(Ball_tBall* pball, const Vector3_tVector* pvelocity, int boolPrediction);
// The player now holds the ball: HELD, held by him, no knuckle forces, not drawn by itself.
void Ball_Caught(Ball_tBall* pball, Player_tPlayer* pplayer);
// The game frame's update (before the collision pass); dt is 1/60 s.
void Ball_Update(Ball_tBall* pball, float dt);
// One flight step; answers the surface touched when collisions are tested (prediction only),
// else 0. The knuckle flag is accepted and not read.
int Ball_UpdateMotion(Ball_tBall* pball, int boolKnuckle, int boolWind, int boolCollisions,
                      int boolPrediction, int boolBatHit);
// Sets the velocity that carries the ball at the speed onto the plane's origin; answers the
// flight time in 1/60-s frames. At most 8 trials of at most BALL_PATH_FRAMES steps each.
int Ball_Aim(Ball_tBall* pball, const Plane_structPlane* pplane, float fSpeed);
// Launches a throw toward the target (feet) at the speed (feet per second); answers frames.
int Ball_Throw(Ball_tBall* pball, Player_tPlayer* pthrower, const Vector3_tVector* ptarget,
               float fSpeed);
// Launches a pitch from the release point toward the target; answers frames.
int Ball_Pitch(Ball_tBall* pball, float fSpeed, float fSpin, float fSpinAcceleration,
               float fSpinJerk, float fMagnusMultiplier, const Vector3_tVector* pmagnusNormal,
               const Vector3_tVector* prelease, const Vector3_tVector* ptarget);
// Launches a batted ball from the contact point: speed (ft/s), yaw from the first-base line and
// launch angle (radians), unit direction, spin (rad/s) about the spin axis.
void Ball_Hit(Ball_tBall* pball, const Vector3_tVector* pcontact, float fSpeed, float fYaw,
              float fPitch, const Vector3_tVector* pdirection, float fSpin,
              const Vector3_tVector* pspinAxis);
// A missed catch: the ball squirts past at a quarter of its ground speed.
void Ball_ScootPastPlayer(Ball_tBall* pball, Player_tPlayer* pplayer);
// A bobbled ground ball bounces off the player.
void Ball_DeflectOffPlayer(Ball_tBall* pball, Player_tPlayer* pplayer);
// The strike zone's top and bottom planes for the batter (feet).
void Ball_SetStrikeZonePlanes(float fTop, float fBottom);
// 1 when the ball's centre is inside the seven-plane strike zone or its last step crossed into
// it (only within 2 ft of home plate).
int Ball_IsBallInStrikeZone(const Ball_tBall* pball);
// 0..4: whether a hard-hit ball comes at a coach or umpire (see the type argument).
int Ball_HitAtMe(const Char_tCharacter* pcharacter, int iType);

// ---- Path queries ----

// Starts a new path from the ball, or continues the present one (no ball).
void Ball_FillBallpath(const Ball_tBall* pball, int iKnuckle, int iWind, int iBat);
// Frames from the present to the event; -1 when it is not valid (or out of range).
int Ball_FramesTillEvent(int iEvent);
// The predicted position iFrames ahead (the nearest valid frame, or the live ball).
void Ball_GetFuturePosition(Vector3_tVector* pout, int iFrames);
// Frame offset at which the path reaches the target's x and y (bisection).
int Ball_FindTimeOnBallPath(const Vector3_tVector* pstart, int iStart, const Vector3_tVector* pend,
                            int iEnd, const Vector3_tVector* ptarget);
int Ball_IsHitObviouslyFoul();
