#pragma once
// The last-pitch view: handlers of the last-pitch mode (stand-in).

#include <cstdint>

#include "src/core/math/Vector.h"

// The last pitch's record: up to 100 ball snapshots and the batter's zone.
struct LastPitch_tRecord
{
    int32_t iCount;
    Vector3_tVector avectorPosition[100];
    Vector3_tVector avectorOrientation[100];
    float fZoneTop, fZoneBottom;  // feet
};
extern LastPitch_tRecord LastPitch_record;

// Appends one snapshot of the pitched ball (further ones beyond 100 are dropped).
void LastPitch_AddBallSnapshot(const Vector3_tVector* pposition,
                               const Vector3_tVector* porientation);
// Empties the record for a new pitch to a batter with that zone (feet).
void LastPitch_ResetPath(float fZoneTop, float fZoneBottom);

void LastPitch_OnEntry();
void LastPitch_UpdateHandler(uint32_t uiFrame, float fStep);
void LastPitch_OnExit();
