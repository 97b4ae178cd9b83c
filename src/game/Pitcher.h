#pragma once
// The pitcher: his record (one per side) and the operations the sides call. Pitching itself
// (signs, set, delivery, release) comes with the pitcher module.

#include <cstdint>

#include "src/anim/MotionEnums.h"
#include "src/core/math/Vector.h"

struct Player_tPlayer;
struct Stats_tDBForm;
struct Team_tTeam;

enum Pitcher_enumPitchType : int8_t
{
    PITCHER_PITCHTYPE_NULL = -1,
    PITCHER_PITCHTYPE_FASTBALL = 0,
    PITCHER_PITCHTYPE_SLIDER = 1,
    PITCHER_PITCHTYPE_CURVEBALL = 2,
    PITCHER_PITCHTYPE_CHANGEUP = 3,
    PITCHER_PITCHTYPE_SCREWBALL = 4,
    PITCHER_PITCHTYPE_KNUCKLEBALL = 5,
    PITCHER_PITCHTYPE_SINKER = 6,
    PITCHER_PITCHTYPE_SPLITTER = 7,
    PITCHER_PITCHTYPE_CUTFASTBALL = 8,
    PITCHER_PITCHTYPES = 9,
};

struct Pitcher_tPitchAbility
{
    int32_t boolEnable;
    float fSpeedMPH;
    float fMovement;
    float fControl;
    float fLikelyHood;
};

// One per side; set up by Pitcher_Init for the side's pitcher.
struct Pitcher_tPitcher
{
    float fControl;
    Pitcher_tPitchAbility aability[PITCHER_PITCHTYPES];
    Motion_eAnim iWindupDeliveryAnim;  // 0: no wind-up, he pitches from the stretch
    Motion_eAnim iStretchAnim;
    Motion_eAnim iStretchDeliveryAnim;
    float fHealth;
    float fWarmth;
    float fBurnRate;
    float fFatiguedControlRadius;  // feet
    int32_t boolPitchOut;
    int32_t boolPlunkBatter;
    Pitcher_enumPitchType iPitchType;
    int32_t boolEffortTimerStarted;
    float fEffortTime;  // seconds
    Vector2_structVector vectorCursor;
    int32_t boolCursorReturnedToCenter;
    Vector2_structVector vectorCursorAtRelease;
    Vector3_tVector vectorTarget;  // feet
    Vector2_structVector vectorStrikeZoneLocation;
    Vector3_tVector vectorFakeTarget;
    int32_t iFramesToPlate;
    int32_t iPitchesToBatter;
    float fDeliveryStartTime;
    float fDeliveryEndTime;
    float fPitchCatchTime;
};

// The pitcher's spot on the rubber (feet) and his facing there (toward home).
extern const Vector3_tVector Pitcher_vectorMound;
constexpr float PITCHER_MOUND_DIRECTION = 3.92699f;

// Sets up the side's pitcher record for the player at its pitcher's position.
void Pitcher_Init(Team_tTeam* pteam);
// The signature animations from the record's style bytes (none: the generic styles of row 0).
void Pitcher_SetSignatureAnims(Pitcher_tPitcher* ppitcher, const Stats_tDBForm* pstats);
void Pitcher_Update(Player_tPlayer* pplayer);
void Pitcher_AnimationUnload(Player_tPlayer* pplayer);
