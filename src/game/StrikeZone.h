#pragma once
// Strike-zone units, the three pitch-location grids and the pitch-path record.
//
// Strike-zone units describe a point at the plate for the current batter (role 9): across in
// half plate widths (0.7083333 ft), positive toward first base; height -1 at the bottom and +1 at
// the top of his zone. With no batter, or a batter whose zone has no height, both are 0.

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/game/GEvt.h"

constexpr int PITCHER_PITCH_RECORDS = 12;
constexpr int PITCHER_PITCH_POSITIONS = 60;

// The ball's positions, one per recorded step, of one pitch.
struct Pitcher_tPitchRecord
{
    int32_t iPositions;  // 0..60
    Vector3_tVector avectorPosition[PITCHER_PITCH_POSITIONS];
};

// The pitches of the current plate appearance; cleared at the start of every at-bat. The
// thirteenth and later pitches reuse the twelfth record.
struct Pitcher_tPitchSequence
{
    int32_t iPitches;  // 0..12
    Pitcher_tPitchRecord apitchrecord[PITCHER_PITCH_RECORDS];
};

// Half the width of the plate, feet.
constexpr float PITCHER_HALF_PLATE = 0.7083333f;
// Default zone of a batter, feet.
constexpr float PITCHER_ZONE_TOP_DEFAULT = 3.917f;
constexpr float PITCHER_ZONE_BOTTOM_DEFAULT = 1.833f;

void Pitcher_InitPitchSequence(Pitcher_tPitchSequence* psequence);
// Starts the record of a new pitch (the twelfth record is reused once twelve are held).
void Pitcher_StartPitchPath(Pitcher_tPitchSequence* psequence);
// Appends a position to the newest record while it holds fewer than 60; nothing before the
// first pitch was started.
void Pitcher_RecordPitchPathPosition(Pitcher_tPitchSequence* psequence,
                                     const Vector3_tVector* pvectorBall);

// Field point (feet) to strike-zone units.
void Pitcher_ConvertToLeftRightUpDown(const Vector3_tVector* pvectorPoint, float* pfAcross,
                                      float* pfHeight);
// Cursor to strike-zone units; the extensions are in feet (across, and height of the zone).
void Pitcher_ConvertCursorToStrikeZone(const Vector2_structVector* pvectorCursor,
                                       const Vector2_structVector* pvectorOrigin,
                                       float fAcrossExtension, float fHeightExtension,
                                       float* pfAcross, float* pfHeight);
// Strike-zone units to a field point on the plate plane through the XY origin fOrigin.
void Pitcher_ConvertStrikeZoneToTarget(float fAcross, float fHeight, float fOrigin,
                                       Vector3_tVector* pvectorTarget);

GEvt_enumPitchLocation Pitcher_ConvertToPitchLocation(const Vector3_tVector* pvectorPoint);
// Zone point: fX across, fY height.
GEvt_enumPitchLocation Pitcher_ConvertToPitchLocation2D(const Vector2_structVector* pvectorZone);
// With bBatterRelative and a left-handed batter the columns are mirrored.
GEvt_enumPitchLocation2 Pitcher_ConvertToPitchLocation2(const Vector2_structVector* pvectorZone,
                                                        int bBatterRelative);
GEvt_enumStrikeLocation
Pitcher_ConvertDiscreetStrikeLocation(const Vector2_structVector* pvectorZone);
