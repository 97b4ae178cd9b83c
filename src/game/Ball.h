#pragma once
// The game ball: its record and the operations the participants call. The flight, the
// predicted path and the collisions come with the ball module; until then the operations below
// keep the record consistent and nothing flies.

#include <cstdint>

#include "src/core/math/Vector.h"

struct Player_tPlayer;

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

// One event of the predicted path.
struct Ball_tPathEvent
{
    int32_t iValid;
    int32_t iFrame;
    Vector3_tVector vectorBallPosition;
};

// The game ball's predicted path (event 0: first landing).
struct Ball_tPathAnnotated
{
    int32_t iValidFrames;
    int32_t iCurrentFrame;
    Ball_tPathEvent tEvents[11];
};
extern Ball_tPathAnnotated Ball_PathData;

void Ball_Update(Ball_tBall* pball, float dt);
void Ball_ChangeState(Ball_tBall* pball, int iState);
// The player now holds the ball: HELD, held by him.
void Ball_Caught(Ball_tBall* pball, Player_tPlayer* pplayer);
// Launches the ball from the thrower toward the target at the speed (feet per second).
void Ball_Throw(Ball_tBall* pball, Player_tPlayer* pthrower, const Vector3_tVector* ptarget,
                float fSpeed);
// The predicted position iFrames ahead (the present position while no path is known).
void Ball_GetFuturePosition(Vector3_tVector* pout, int iFrames);
// The strike zone's top and bottom planes for the batter (feet).
void Ball_SetStrikeZonePlanes(float fTop, float fBottom);
