#pragma once
// The pose continuity scan of a drawn computer game: once a game frame every character's shown
// pose (each joint's rotation in its parent, and his heading) is compared with the last frame's.
// A turn of more than CPUGAMEPOSES_MAX_DEGREES in one frame is a pop, unless the camera cut in
// that frame or the character was placed anew (a jump of more than 3 ft), when nobody sees it.

#include <cstdint>

constexpr float CPUGAMEPOSES_MAX_DEGREES = 30.0f;

// The worst pop found: the game frame, the character's list index and type, the joint (-1 for
// the heading), its turn and the animation he played.
struct CpuGamePoses_tPop
{
    int32_t iFrame = -1;
    int32_t iCharacter = -1;
    int32_t iType = -1;
    int32_t iJoint = -1;
    float fDegrees = 0.0f;
    int32_t iAnim = -1;
};

// Forgets every pose seen; the scan starts again with the next frame.
void CpuGamePoses_Start();
// Compares the characters' poses with the last frame's; once per game frame, after the
// characters have been stepped.
void CpuGamePoses_Frame(int32_t iGameFrame);
// Pops found since the start, and the worst (iFrame -1 when none).
int32_t CpuGamePoses_Pops(CpuGamePoses_tPop* pworst);
// The turn in degrees between two unit rotations (x, y, z, w), 0 to 180.
float CpuGamePoses_Degrees(const float* pq0, const float* pq1);
