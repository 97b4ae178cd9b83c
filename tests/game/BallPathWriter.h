#pragma once
// Writes the game ball's predicted path for tests, without the stadium: a batted ball launched
// at a speed and two angles flies under gravity (no drag, no spin), bounces at 40 % of its fall
// and rolls out slowing by 10 ft/s every second; or a ball moves along a straight line at a
// constant velocity. The path's events (first landing, the descent below 6 and 4 ft, the apex)
// are recorded; the game ball is put at the path's present frame with its velocity.

#include <cmath>

#include "src/game/Ball.h"

struct BallPathWriter_tLaunch
{
    Vector3_tVector vectorFrom;  // feet
    float fSpeed;                // feet per second
    float fYaw;                  // radians from the first-base line toward the third-base line
    float fPitch;                // radians above the ground; negative into it
};

// Typical launches from the plate (3 ft up): a fly ball to centre landing about 300 ft out, a
// line drive to left centre and a grounder toward the shortstop.
inline BallPathWriter_tLaunch BallPathWriter_FlyBall()
{
    return {{1.0f, 1.0f, 3.0f}, 100.0f, 0.785f, 0.785f};
}
inline BallPathWriter_tLaunch BallPathWriter_LineDrive()
{
    return {{1.0f, 1.0f, 3.0f}, 140.0f, 1.0f, 0.12f};
}
inline BallPathWriter_tLaunch BallPathWriter_Grounder()
{
    return {{1.0f, 1.0f, 3.0f}, 110.0f, 1.05f, -0.1f};
}

namespace BallPathWriter_detail
{
inline void Event(int iEvent, int iFrame, const Vector3_tVector& at)
{
    Ball_tPathEvent& e = Ball_PathData.tEvents[iEvent];
    if (e.iValid == 0)
    {
        e = {2, iFrame, at};
    }
}

inline void Finish(int nFrames, int iPresent)
{
    Ball_tPathAnnotated& path = Ball_PathData;
    path.iValidFrames = nFrames;
    path.iAccurateFrames = nFrames;
    path.iCurrentFrame = iPresent;
    Ball_tBall& ball = Ball_ballGame;
    ball.eState = BALL_STATE_INAIR;
    ball.pplayer = nullptr;
    const int i = iPresent < nFrames - 1 ? iPresent : nFrames - 2;
    ball.vectorPosition = path.atFrameData[i].vectorPosition;
    const Vector3_tVector& next = path.atFrameData[i + 1].vectorPosition;
    const Vector3_tVector v = {(next.fX - ball.vectorPosition.fX) * 60.0f,
                               (next.fY - ball.vectorPosition.fY) * 60.0f,
                               (next.fZ - ball.vectorPosition.fZ) * 60.0f};
    Ball_SetVelocity(&ball, &v, 0);
}

inline void Clear()
{
    for (Ball_tPathEvent& e : Ball_PathData.tEvents)
    {
        e = {};
    }
}
}  // namespace BallPathWriter_detail

// A batted ball: nFrames frames of path (at most BALL_PATH_FRAMES), the present at iPresent.
// Answers the frame of the first landing, -1 when it never lands within the path.
inline int BallPathWriter_Write(const BallPathWriter_tLaunch& launch, int nFrames = 600,
                                int iPresent = 0)
{
    using namespace BallPathWriter_detail;
    constexpr float kStep = 1.0f / 60.0f;
    constexpr float kGravity = 32.174f;
    nFrames = nFrames < 2 ? 2 : nFrames > BALL_PATH_FRAMES ? BALL_PATH_FRAMES : nFrames;
    Clear();
    Vector3_tVector p = launch.vectorFrom;
    const float fGround = launch.fSpeed * std::cos(launch.fPitch);
    Vector3_tVector v = {fGround * std::cos(launch.fYaw), fGround * std::sin(launch.fYaw),
                         launch.fSpeed * std::sin(launch.fPitch)};
    bool bRolling = false;
    float fTop = p.fZ;
    int iTop = 0;
    for (int f = 0; f < nFrames; ++f)
    {
        Ball_PathData.atFrameData[f].vectorPosition = p;
        if (p.fZ > fTop)
        {
            fTop = p.fZ;
            iTop = f;
        }
        if (v.fZ < 0.0f && p.fZ < 6.0f)
        {
            Event(BALL_PATHEVENT_BELOW6, f, p);
        }
        if (v.fZ < 0.0f && p.fZ < 4.0f)
        {
            Event(BALL_PATHEVENT_BELOW4, f, p);
        }
        p = {p.fX + v.fX * kStep, p.fY + v.fY * kStep, p.fZ + v.fZ * kStep};
        if (bRolling)
        {
            const float s = std::hypot(v.fX, v.fY);
            const float fSlower = s > 10.0f * kStep ? (s - 10.0f * kStep) / s : 0.0f;
            v = {v.fX * fSlower, v.fY * fSlower, 0.0f};
            continue;
        }
        v.fZ -= kGravity * kStep;
        if (p.fZ <= 0.0f)
        {
            p.fZ = 0.0f;
            Event(BALL_PATHEVENT_LAND, f + 1, p);
            v = {v.fX * 0.8f, v.fY * 0.8f, -0.4f * v.fZ};
            bRolling = v.fZ < 3.0f;
        }
    }
    if (iTop > 0)
    {
        Event(BALL_PATHEVENT_APEX, iTop, Ball_PathData.atFrameData[iTop].vectorPosition);
    }
    Finish(nFrames, iPresent);
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    return land.iValid != 0 ? land.iFrame : -1;
}

// A ball on a straight line that passes the point at frame iAt with the velocity (ft/s); frames
// 0 to nFrames - 1, the present at iPresent. No events.
inline void BallPathWriter_WriteLine(const Vector3_tVector& at, int iAt,
                                     const Vector3_tVector& velocity, int nFrames = 300,
                                     int iPresent = 0)
{
    using namespace BallPathWriter_detail;
    nFrames = nFrames < 2 ? 2 : nFrames > BALL_PATH_FRAMES ? BALL_PATH_FRAMES : nFrames;
    Clear();
    for (int f = 0; f < nFrames; ++f)
    {
        const float t = static_cast<float>(f - iAt) / 60.0f;
        Ball_PathData.atFrameData[f].vectorPosition = {
            at.fX + velocity.fX * t, at.fY + velocity.fY * t, at.fZ + velocity.fZ * t};
    }
    Finish(nFrames, iPresent);
}
