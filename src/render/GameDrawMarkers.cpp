#include "src/core/math/Vector.h"
#include "src/game/Ball.h"
#include "src/render/Camera.h"
#include "src/render/Cursors.h"
#include "src/render/GameCam.h"
#include "src/render/RenderGame.h"
#include "src/replay/ReplayGame.h"

namespace
{

constexpr float kEnlargeFrom = 100.0f;  // feet from the camera before the ball grows
constexpr float kEnlargePerFoot = 0.01f;
constexpr float kMaxEnlarge = 3.0f;
constexpr float kNarrowFov = 0.08726646f;  // 5 degrees: a zoomed-in camera shows the true size
constexpr float kWideFov = 0.43633232f;    // 25 degrees: the enlargement in full
constexpr float kCircleInsideWall = 3.0f;  // feet the catch circle keeps from the wall
constexpr float kFielderCircleMin = 6.0f;
constexpr float kFielderCircleMax = 18.0f;

}  // namespace

float _BallDrawScale(float a_fDistance, int a_bEnlarge, int a_bHeld, float a_fFieldOfView)
{
    float s = 1.0f;
    if (a_bEnlarge)
    {
        if (a_fDistance > kEnlargeFrom)
        {
            s += kEnlargePerFoot * (a_fDistance - kEnlargeFrom);
        }
        if (s > kMaxEnlarge)
        {
            s = kMaxEnlarge;
        }
        if (a_bHeld)
        {
            s = (1.0f + s) / 2.0f;
        }
    }
    float e = s - 1.0f;
    e = a_fFieldOfView <= kNarrowFov ? 0.0f : e * a_fFieldOfView / kWideFov;
    return 1.0f + e;
}

float GameDraw_GetBallDrawScale(Ren_tRender* a_pRender, Ball_tBall* a_pball)
{
    // A context that has no camera yet sees the ball from nowhere: no enlargement.
    const Camera_tCamera* pcam = a_pRender != nullptr ? a_pRender->pCam : nullptr;
    const float d =
        pcam != nullptr ? Vector3_Distance(&pcam->vectorFrom, &a_pball->vectorPosition) : 0.0f;
    const int bEnlarge =
        !Replay_replay.bReplaying && !Cut_cutscene.bIsActive && !ActionReplay_cutscene.bIsActive;
    return _BallDrawScale(d, bEnlarge, a_pball->eState == BALL_STATE_HELD, GameCam_GetFOV());
}

void _ClampCatchPointInsidePark(Vector3_tVector* a_pp, float a_fWallDistance)
{
    const float fLimit = a_fWallDistance - kCircleInsideWall;
    const float fLength = Vector3_Length(a_pp);
    // A wall closer than the margin would flip the point through home plate.
    if (fLimit > 0.0f && fLength > fLimit)
    {
        const float k = fLimit / fLength;
        *a_pp = Vector3_Scale(*a_pp, k);
    }
}

float _FielderCircleScale(float a_fCameraDistance)
{
    const float fScale = 2.0f + a_fCameraDistance / 16.0f;
    return fScale < kFielderCircleMin   ? kFielderCircleMin
           : fScale > kFielderCircleMax ? kFielderCircleMax
                                        : fScale;
}
