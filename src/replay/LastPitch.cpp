/*
 * Keeps the flight of the last pitch for its view and runs the audio updates while that mode is
 * active. LastPitch_ResetPath must come before each pitch's snapshots, or they are appended to the
 * previous flight until the array is full.
 */
#include "src/replay/LastPitch.h"

#include "src/audio/Audio.h"
#include "src/audio/AudioEvent.h"

void LastPitch_OnEntry() {}

void LastPitch_UpdateHandler(uint32_t, float fStep)
{
    Audio_Update(fStep);
    AudioEvent_PauseUpdate();
}

void LastPitch_OnExit() {}

LastPitch_tBallPath LastPitch_ballpath = {};
float LastPitch_fUpdateFrame = 0.0f;

void LastPitch_AddBallSnapshot(const Vector3_tVector* pposition,
                               const Vector3_tVector* porientation)
{
    LastPitch_tBallPath& r = LastPitch_ballpath;
    if (r.iSnapshots >= 0 && r.iSnapshots < LASTPITCH_SNAPSHOTS)
    {
        r.asnapshot[r.iSnapshots] = {*pposition, *porientation};
        ++r.iSnapshots;
    }
}

void LastPitch_ResetPath(float fZoneTop, float fZoneBottom)
{
    // Only the count is cleared; old snapshots stay in the array, so readers must stop at
    // iSnapshots.
    LastPitch_ballpath.iSnapshots = 0;
    LastPitch_ballpath.fStrikeZoneTop = fZoneTop;
    LastPitch_ballpath.fStrikeZoneBottom = fZoneBottom;
}
