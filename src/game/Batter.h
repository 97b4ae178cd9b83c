#pragma once
// The batter: his record (kept with each player who can bat) and the operations the sides and
// the game-state machine call. The batter's own update (stance, stride, swing) comes with the
// batter module; until then a new batter steps in and waits in the box.

#include <cstdint>

#include "src/anim/MotionEnums.h"
#include "src/anim/MotionStyles.h"
#include "src/core/math/Vector.h"

struct Player_tPlayer;

enum Batter_eSwingType : uint8_t
{
    BATTER_SWINGTYPE_BUNTSAC = 0,
    BATTER_SWINGTYPE_BUNTHIT = 1,
    BATTER_SWINGTYPE_CONTACT = 2,
    BATTER_SWINGTYPE_POWER = 3,
};

enum Batter_enumHotZone : int8_t
{
    BATTER_HOTZONE_NONE = -1,
    BATTER_HOTZONE_UPPERLEFT = 0,
    BATTER_HOTZONE_UPPERCENTER = 1,
    BATTER_HOTZONE_UPPERRIGHT = 2,
    BATTER_HOTZONE_MIDDLELEFT = 3,
    BATTER_HOTZONE_MIDDLECENTER = 4,
    BATTER_HOTZONE_MIDDLERIGHT = 5,
    BATTER_HOTZONE_LOWERLEFT = 6,
    BATTER_HOTZONE_LOWERCENTER = 7,
    BATTER_HOTZONE_LOWERRIGHT = 8,
};

enum Batter_tPitchHistoryType : uint8_t
{
    BATTER_PITCHHISTORY_BALL = 0,
    BATTER_PITCHHISTORY_SWINGING_STRIKE = 1,
    BATTER_PITCHHISTORY_CALLED_STRIKE = 2,
};

struct Batter_tAttributes
{
    float fContact, fPower, fBuntSac, fBuntHit;  // 0..1
};

struct Batter_tSwingCritique
{
    int32_t boolTooEarly, boolTooLate, boolTooLow, boolTooHigh, boolTooInside, boolTooOutside;
    int32_t boolWayTooHigh, boolWayTooLow, boolShowSwingTarget;
    Vector3_tVector vectorSwingTarget;
    float fCollisionRadius;
    Vector3_tVector vectorBallPosition;
};

struct Batter_tPitchHistory
{
    Vector2_structVector vectorPitchLocation;  // strike-zone units
    Batter_tPitchHistoryType iType;
};

// One per player with a record; set up by Batter_Init, reset in part by each new at-bat.
struct Batter_tBatter
{
    uint8_t iHandedness;  // Player_enumHandedness
    Batter_tAttributes attributesVsRightHandedPitcher;
    Batter_tAttributes attributesVsLeftHandedPitcher;
    float fStrikeZoneTop;     // feet
    float fStrikeZoneBottom;  // feet
    Batter_enumCrouchStyle iCrouchStyle;
    Motion_eAnim iWaggleAnim;
    int32_t boolLeftHanded;  // bats left-handed in this at-bat
    Vector2_structVector vectorSwingCursor;
    Vector2_structVector vectorCursorOrigin;
    Vector3_tVector vectorSwingTarget;  // feet
    Batter_enumHotZone ehotzoneTarget;
    float fCollisionRadius;  // feet
    int32_t boolSwung;
    int32_t boolMadeContact;
    int32_t boolStruckOut;
    Batter_eSwingType eSwingType;
    Batter_tSwingCritique swingcritique;
    int32_t iPitchesThisAtBat;
    int32_t iPitchesLastAtBat;
    Batter_tPitchHistory apitchhistory[9];
    int32_t iPitchesInHistory;
    float fPitchHistoryMatrix[25];
    int32_t boolSubstitute;
    float fBuntDeadeningTime;
    int32_t iStepIntoPitchFrame;
    int32_t iSwingFrame;
    int32_t iCollisionFrame;
};

// Fills the record from the player's database record.
void Batter_Init(Player_tPlayer* pplayer);
// Makes the player the batter and sets up a new at-bat (role 9, count 0-0, the play event).
void Batter_NewAtBat(Player_tPlayer* pplayer);
void Batter_Update(Player_tPlayer* pplayer);
void Batter_AjustForPitcher(Player_tPlayer* pplayer);
void Batter_RepositionBatter(Player_tPlayer* pplayer);
// The batting order moves on (back) one slot, except in the home-run derby.
void Batter_NextBatter();
void Batter_PreviousBatter();
void Batter_ShowPitchHistory();
void Batter_ResetCritique();
void Batter_AddToPitchHistory(int iArg);
void Batter_StrikeOut();
