#include "src/replay/LastPitch.h"

void LastPitch_OnEntry() {}

void LastPitch_UpdateHandler(uint32_t, float) {}

void LastPitch_OnExit() {}

LastPitch_tRecord LastPitch_record = {};

void LastPitch_AddBallSnapshot(const Vector3_tVector* pposition,
                               const Vector3_tVector* porientation)
{
    LastPitch_tRecord& r = LastPitch_record;
    if (r.iCount < 100)
    {
        r.avectorPosition[r.iCount] = *pposition;
        r.avectorOrientation[r.iCount] = *porientation;
        ++r.iCount;
    }
}

void LastPitch_ResetPath(float fZoneTop, float fZoneBottom)
{
    LastPitch_record.iCount = 0;
    LastPitch_record.fZoneTop = fZoneTop;
    LastPitch_record.fZoneBottom = fZoneBottom;
}
