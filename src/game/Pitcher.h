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

// One row of the pitch specification: the pitch's flight and its speed limits.
struct _tPitchSpec
{
    float fTimeMultiplier;
    float fFatigueSpeedDerating;
    float fSpeedRandomness;  // carried, not read by the release
    float fSpin, fSpinAcceleration, fSpinJerk;
    float fMinMagnus, fMaxMagnus;
    float fFatigueMagnusDerating;
    float fMagnusRandomness;              // carried, not read by the release
    Vector3_tVector vectorMagnusNormalR;  // direction of the break for a right-hander
    Vector3_tVector vectorMagnusNormalL;
    float fMinSpeedMPH, fMaxSpeedMPH;
};
extern const _tPitchSpec _apitchspec[PITCHER_PITCHTYPES];

// One knuckleball wobble direction, one per 45 degrees around the line of flight.
struct _tKnuckleballSpec
{
    Vector3_tVector vectorForceDirection;
    Vector2_structVector vectorTargetOffset;  // carried, not read by the release
};
constexpr int PITCHER_KNUCKLEBALL_SPECS = 8;
extern const _tKnuckleballSpec _aknuckleballspec[PITCHER_KNUCKLEBALL_SPECS];

// The side's option for the size of the control error.
enum Pitcher_eVariablePitchCursorRange : uint8_t
{
    PITCHER_VARIABLEPITCHCURSORRANGE_NONE = 0,
    PITCHER_VARIABLEPITCHCURSORRANGE_LOW = 1,
    PITCHER_VARIABLEPITCHCURSORRANGE_MEDIUM = 2,
    PITCHER_VARIABLEPITCHCURSORRANGE_HIGH = 3,
};

// The pitcher's spot on the rubber (feet) and his facing there (toward home).
extern const Vector3_tVector Pitcher_vectorMound;
constexpr float PITCHER_MOUND_DIRECTION = 3.92699f;

// Sets up the side's pitcher record for the player at its pitcher's position.
void Pitcher_Init(Team_tTeam* pteam);
// His pitches (speed, movement, control, likelihood, thrown at all) and his control (the least
// of his pitches') from his player record.
void Pitcher_SetPitchAbilities(Pitcher_tPitcher* ppitcher, Stats_tDBForm* pstats);
// The signature animations from the record's style bytes (none: the generic styles of row 0; a
// style outside its range: no such animation).
void Pitcher_SetSignatureAnims(Pitcher_tPitcher* ppitcher, const Stats_tDBForm* pstats);
void Pitcher_Update(Player_tPlayer* pplayer);
// Set to 2 when the pitcher takes his signs; read by the in-game draw handler.
extern int newPitcherAnimation;
// 1 when the pitch comes from the stretch: a runner on, no wind-up delivery, or the derby.
int Pitcher_UseStretchDelivery();
// The pitch type's speed limits (miles per hour); a type outside the table answers the
// fastball's.
void Pitcher_GetMinMaxSpeed(int iPitchType, float* pfMinMPH, float* pfMaxMPH);
// Bit t set for each pitch type t the defense's pitcher throws.
int Pitcher_GetPitchEnableMask();

// The pitch itself, in the order the release runs it (the pitcher's state machine calls them;
// tests reach them here). The record is the defense's pitcher's.
// Warmth x the square root of health.
float Pitcher_GetEffectiveness(const Pitcher_tPitcher* ppitcher);
// The control radius (feet, 0..1.25) from his control, effectiveness and the side's option.
void Pitcher_UpdateFatiguedControlRadius(Pitcher_tPitcher* ppitcher, int eRange);
// Health spent on one pitch of that effort (0..1), written back to his record.
void Pitcher_UpdateHealth(Pitcher_tPitcher* ppitcher, Stats_tDBForm* pstats, float fEffort,
                          int boolFatigue);
// Where the pitch will cross: the aim with the control error, the pitch-out spot or the plunk.
void Pitcher_ComputePitchLocation(Pitcher_tPitcher* ppitcher, Vector3_tVector* pout);
// Releases the game ball: speed, break, knuckle forces, aim and time multiplier by the side's
// options, then the pitch counts, warmth and health.
void Pitcher_PitchBall(Team_tTeam* pteam, Player_tPlayer* pplayer);
// Makes the pitcher's signature animations resident (wind-up delivery and its walk back, stretch,
// stretch delivery and its walk back); the unload releases the same set for the record given.
void Pitcher_AnimationLoad(Team_tTeam* pteam);
void Pitcher_AnimationUnload(Team_tTeam* pteam, const Stats_tDBForm* pstats);
