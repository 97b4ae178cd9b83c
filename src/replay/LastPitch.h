#pragma once
// The last-pitch view: handlers of the last-pitch mode (stand-in) and the recorded flight of the
// last pitch that the view draws as a trail.

#include <cstdint>

#include "src/core/math/Vector.h"

constexpr int LASTPITCH_SNAPSHOTS = 100;

struct LastPitch_tSnapshot
{
    Vector3_tVector vectorPosition;  // feet
    Vector3_tVector vectorOrientation;
};

// The last pitch: up to 100 ball snapshots, the batter's zone and where the pitch was aimed.
struct LastPitch_tBallPath
{
    int32_t iSnapshots;
    LastPitch_tSnapshot asnapshot[LASTPITCH_SNAPSHOTS];
    float fStrikeZoneTop, fStrikeZoneBottom;  // feet
    Vector3_tVector vectorPitchTarget;
};
extern LastPitch_tBallPath LastPitch_ballpath;
// The trail's playback frame: snapshots up to it are drawn.
extern float LastPitch_fUpdateFrame;

// Appends one snapshot of the pitched ball (further ones beyond 100 are dropped).
void LastPitch_AddBallSnapshot(const Vector3_tVector* pposition,
                               const Vector3_tVector* porientation);
// Empties the record for a new pitch to a batter with that zone (feet).
void LastPitch_ResetPath(float fZoneTop, float fZoneBottom);

void LastPitch_OnEntry();
void LastPitch_UpdateHandler(uint32_t uiFrame, float fStep);
void LastPitch_OnExit();
