#pragma once
// The pose continuity scan of a drawn computer game: once a game frame every character's shown
// pose (each joint's rotation in its parent, and his heading) is compared with the last picture's.
// A turn of more than CPUGAMEPOSES_MAX_DEGREES in one frame is a pop, unless the camera cut in
// that frame (a cut-scene shown in between is a cut: it places the characters as it opens and
// its frames are not game frames), the character was placed anew (a jump of more than 3 ft) or
// was hidden, when nobody sees it.

#include <cstdint>

constexpr float CPUGAMEPOSES_MAX_DEGREES = 30.0f;
// Game frames a drawn picture spans at most: poses are compared picture to picture.
constexpr int32_t CPUGAMEPOSES_PICTURE_FRAMES = 2;

// A pop: the game frame, the character's list index and type, the joint (-1 for the heading),
// its turn, the animation he played and the one he played the frame before.
struct CpuGamePoses_tPop
{
    int32_t iFrame = -1;
    int32_t iCharacter = -1;
    int32_t iType = -1;
    int32_t iJoint = -1;
    float fDegrees = 0.0f;
    int32_t iAnim = -1;
    int32_t iAnimBefore = -1;
};

// The first pops of a scan are kept to be listed.
constexpr int CPUGAMEPOSES_KEPT = 64;

// Forgets every pose seen; the scan starts again with the next frame.
void CpuGamePoses_Start();
// Compares the characters' poses with the last frame's; once per game frame, after the
// characters have been stepped.
void CpuGamePoses_Frame(int32_t iGameFrame);
// A cut-scene started or ended: the next picture is a cut.
void CpuGamePoses_SceneCut();
// Pops found since the start, and the worst (iFrame -1 when none).
int32_t CpuGamePoses_Pops(CpuGamePoses_tPop* pworst);
// The i-th pop found (0 up to the lesser of the count and CPUGAMEPOSES_KEPT), false past them.
bool CpuGamePoses_Pop(int32_t i, CpuGamePoses_tPop* ppop);
// The turn in degrees between two unit rotations (x, y, z, w), 0 to 180.
float CpuGamePoses_Degrees(const float* pq0, const float* pq1);
