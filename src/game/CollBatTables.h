#pragma once
// Internal to bat contact: the swing paths, the launch profiles and the hit-type grid
// (CollBatTables.cpp).

#include <array>
#include <cstdint>

#include "src/game/CollBat.h"

struct _tSwingPosition
{
    int32_t boolCollEnable;  // carried, not read: the yaw lies within -25 .. 115 degrees
    float angleHitBallYaw;   // radians
};
constexpr int COLLBAT_SWING_FRAMES = 16;
struct _tSwingPath
{
    std::array<_tSwingPosition, COLLBAT_SWING_FRAMES> aposition;
};
extern const _tSwingPath _swingpathContact11, _swingpathContact9, _swingpathPower9,
    _swingpathContact7, _swingpathPower7, _swingpathPower5;

struct _tProfileEntry
{
    float angleHitBallPitch;  // launch angle, radians
    float fHitBallSpeedMultiplier;
};
constexpr int COLLBAT_PROFILE_ENTRIES = 21;  // vertical miss -1 .. 1 by 0.1
struct _tProfile
{
    std::array<_tProfileEntry, COLLBAT_PROFILE_ENTRIES> aentry;
};
extern const _tProfile _profileContact, _profilePower;

struct _tHitTypeCode
{
    char str[4];
    CollBat_eHitType eHitType;
};
// The 26 codes, then the end mark "?".
extern const std::array<_tHitTypeCode, COLLBAT_HITTYPES> _ahittypecode;

struct _tHitType
{
    char str[4];
};
constexpr int COLLBAT_GRID_ROWS = 27;     // launch angle 90 - 5 x row degrees
constexpr int COLLBAT_GRID_COLUMNS = 16;  // launch speed 10 x column ft/s
extern const std::array<std::array<_tHitType, COLLBAT_GRID_COLUMNS>, COLLBAT_GRID_ROWS> _ahittype;
