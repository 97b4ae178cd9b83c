#pragma once
// The batter: his record (kept with each player who can bat), the per-step state machine of the
// role-9 batter on his character state, and the operations the sides, the game-state machine,
// bat contact and the computer players call. Where and when to swing comes from outside (the
// offense's command and the record's swing target); this module carries it out.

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

// Fills the record from the player's database record (when the player is created).
void Batter_Init(Player_tPlayer* pplayer);
// Makes the player the batter and sets up a new at-bat (role 9, count 0-0, the play event).
void Batter_NewAtBat(Player_tPlayer* pplayer);
// The batter role's step; called by the role dispatch once per simulation step.
void Batter_Update(Player_tPlayer* pplayer);
// Which side he bats from against the role-0 pitcher's throwing hand (switch hitters).
void Batter_AjustForPitcher(Player_tPlayer* pplayer);
// Puts the role-9 batter's character at his spot in the box for his side.
void Batter_RepositionBatter();
// The batting order moves on (back) one slot, except in the home-run derby.
void Batter_NextBatter();
void Batter_PreviousBatter();
// The role-9 batter is out on strikes; the batting order moves on.
void Batter_StrikeOut();
// The hot-zone panel from this at-bat's pitches (the last at-bat's before the first pitch).
void Batter_ShowPitchHistory();
// Clears the nine flags of the role-9 batter's critique.
void Batter_ResetCritique();
// Records the pitch just finished for the role-9 batter: an entry while fewer than 9 are held,
// and the matrix cell of its location (+1 put in play, -1 a strike or a swing without it).
void Batter_AddToPitchHistory(int bHasBeenHit);
// 1 when his swing target is more than 1.5 weighted zone units from the pitch (the critique
// says which way), else 0; never with one-button batting.
int Batter_CheckForBadSwing(Player_tPlayer* pplayer);
// Ends a bunt for a hit; 1 while one of its motions is playing or it ended this step.
int Batter_IsBuntForHit(Player_tPlayer* pplayer);
// Exit speed (feet per second) of a ball off the role-9 batter's bat: 115 + 35 x his power
// against the pitcher's hand.
float Batter_GetDefaultBallSpeed();
// One attribute of the batter (on deck) against the pitcher's hand, by its byte position in
// Batter_tAttributes (0 contact, 4 power, 8 sacrifice bunt, 12 bunt for hit); 0 for any other
// position or with nobody there.
float Batter_GetAttribute(unsigned int iSize);
float Batter_GetOnDeckAttribute(unsigned int iSize);
// The offense's player in the next batting-order slot, or null.
Player_tPlayer* Batter_GetOnDeckPlayer();
