#pragma once
// Bat-ball contact: once per frame of a pitch, whether the batter's swing or bunt meets the ball
// and, when it does, the ball's exit speed, direction and spin; and the grade of a batted ball
// by launch angle and speed.

#include <cstdint>

// Batted-ball grades by launch angle and speed (informational: no rule of play reads them).
enum CollBat_eHitType : uint8_t
{
    COLLBAT_HITTYPE_NULL = 0,
    COLLBAT_HITTYPE_DRIBBLER0 = 1,
    COLLBAT_HITTYPE_DRIBBLER1 = 2,
    COLLBAT_HITTYPE_GOUNDER1 = 3,
    COLLBAT_HITTYPE_GOUNDER2 = 4,
    COLLBAT_HITTYPE_GOUNDER3 = 5,
    COLLBAT_HITTYPE_LINEDRIVE1 = 6,
    COLLBAT_HITTYPE_LINEDRIVE2 = 7,
    COLLBAT_HITTYPE_LINEDRIVE3 = 8,
    COLLBAT_HITTYPE_LINEDRIVE4 = 9,
    COLLBAT_HITTYPE_LINEDRIVE5 = 10,
    COLLBAT_HITTYPE_LINEDRIVE6 = 11,
    COLLBAT_HITTYPE_LINEDRIVE7 = 12,
    COLLBAT_HITTYPE_FLYBALL2 = 13,
    COLLBAT_HITTYPE_FLYBALL3 = 14,
    COLLBAT_HITTYPE_FLYBALL4 = 15,
    COLLBAT_HITTYPE_FLYBALL5 = 16,
    COLLBAT_HITTYPE_FLYBALL6 = 17,
    COLLBAT_HITTYPE_FLYBALL7 = 18,
    COLLBAT_HITTYPE_FLYBALL8 = 19,
    COLLBAT_HITTYPE_POPUP0 = 20,
    COLLBAT_HITTYPE_POPUP1 = 21,
    COLLBAT_HITTYPE_POPUP2 = 22,
    COLLBAT_HITTYPE_POPUP3 = 23,
    COLLBAT_HITTYPE_POPUP4 = 24,
    COLLBAT_HITTYPE_POPUP5 = 25,
    COLLBAT_HITTYPE_POPUP6 = 26,
    COLLBAT_HITTYPES = 27,
};

// The contact test of the frame (first step of the collision pass); only in GAME_STATE_PITCH.
void CollBat_Check();
// The grade of a ball launched at the angle (radians) and speed (feet per second).
CollBat_eHitType CollBat_GetHitType(float fAngle, float fSpeed);
// Timing factor of a power swing: 1.1 for a swing 30 frames after the stride, down to 0.75 at 15
// frames or more from that; 0 with no batter.
float CollBat_GetPowerSwingResult();
