/*
 * Builds one synthetic animation from closed-form sines, so the same arguments give the same keys
 * each time. One pass per joint fills its rotation channel, and for the first two joints a
 * translation channel; a single on/off channel is added last.
 */
#include "tools/mkdisc/anim/BodyCurves.h"

#include <cmath>

namespace
{

// Curves like body motion: 61 joints swinging about their own axes, the top node travelling
// 20 ft and turning, the root bobbing at hip height.
constexpr int kJoints = 61;
constexpr float kRootTravelFeet = 20.0f;
constexpr float kHipHeightFeet = 3.62f;
constexpr float kBobFeet = 0.15f;
constexpr float kPi = 3.14159265f;

// Unit quaternion, w last, for a turn of a radians. Dividing by the axis length lets callers pass
// an unnormalised axis, but not a zero one.
Vector4_structVector AxisAngle(float x, float y, float z, float a)
{
    const float l = std::sqrt(x * x + y * y + z * z);
    const float s = std::sin(a / 2) / l;
    return {x * s, y * s, z * s, std::cos(a / 2)};
}

}  // namespace

MkAnim_tAnimation MkAnim_BodyCurves(uint32_t u32Id, uint16_t u16Frames, bool bLoop)
{
    MkAnim_tAnimation anim;
    anim.u32Id = u32Id;
    anim.u32Flags = bLoop ? 0x2u : 0u;
    anim.u16Frames = u16Frames;
    // Frames are 1/60 s apart, so 61 frames last 1 s.
    anim.fLength = (u16Frames - 1) / 60.0f;
    anim.fExit = anim.fLength * 0.75f;
    const float fLast = static_cast<float>(u16Frames - 1);
    for (int j = 0; j < kJoints; ++j)
    {
        MkAnim_tBone bone;
        bone.u32Joint = static_cast<uint32_t>(j);
        // Joints keep every frame, every second or every third, and always the last.
        const int iStep = 1 + j % 3;
        // The constant z keeps the axis from ever having zero length.
        const float ax = std::sin(1.0f + j), ay = std::cos(2.0f * j), az = 0.5f;
        const float fAmp = 0.2f + 1.0f * ((j * 7) % 10) / 10.0f;
        const float fBias = -2.5f + 5.0f * ((j * 13) % 17) / 16.0f;
        for (int f = 0; f < u16Frames; ++f)
        {
            // With step 3 and 60 frames the keys are 0, 3 .. 57, then 59.
            if (f % iStep != 0 && f != u16Frames - 1)
            {
                continue;
            }
            const float t = f / fLast;
            bone.au16RotFrames.push_back(static_cast<uint16_t>(f));
            if (j == 0)
            {
                bone.aRot.push_back(AxisAngle(0, 0, 1, 1.5f * t));  // turning
            }
            else
            {
                // One full sine period, so the swing ends where it began.
                bone.aRot.push_back(
                    AxisAngle(ax, ay, az, fBias + fAmp * std::sin(2 * kPi * t + 0.3f * j)));
            }
            if (j <= 1)
            {
                bone.au16PosFrames.push_back(static_cast<uint16_t>(f));
                if (j == 0)
                {
                    bone.aPos.push_back({kRootTravelFeet * t, 0.3f * std::sin(kPi * t), 0.0f});
                }
                else
                {
                    bone.aPos.push_back(
                        {0.0f, kHipHeightFeet + kBobFeet * std::sin(4 * kPi * t), 0.05f * t});
                }
            }
        }
        anim.bones.push_back(bone);
    }
    MkAnim_tSpecialFrame release;
    release.u32Id = 0x5EAD0001u + u32Id;
    // The third key lies inside the animation only from 7 frames up: 7 / 2 + 3 = 6, the last
    // frame.
    release.au16Frames = {0, static_cast<uint16_t>(u16Frames / 2),
                          static_cast<uint16_t>(u16Frames / 2 + 3)};
    release.abOn = {0, 1, 0};
    anim.specials.push_back(release);
    return anim;
}
