/*
 * Folds angles into a single turn and measures heading errors with the signed fold.
 */
#include "src/core/math/Trig.h"

#include <cmath>

static float _FoldTwoPi(float a)
{
    // The remainder is taken in double with 2pi widened from single precision.
    return static_cast<float>(std::fmod(static_cast<double>(a), static_cast<double>(Trig_k2Pi)));
}

float Trig_NormalizeSignedAngle(float a)
{
    if (a >= -Trig_kPi && a <= Trig_kPi)
    {
        return a;
    }
    float r = _FoldTwoPi(a);
    // std::fmod keeps the sign of a and stays within one turn, so one correction is enough: -4
    // becomes 2.283.
    if (r > Trig_kPi)
    {
        r -= Trig_k2Pi;
    }
    else if (r < -Trig_kPi)
    {
        r += Trig_k2Pi;
    }
    return r;
}

float Trig_NormalizeUnsignedAngle(float a)
{
    float r = a;
    if (std::fabs(a) > Trig_k2Pi)
    {
        r = _FoldTwoPi(a);
    }
    if (r < 0.0f)
    {
        r += Trig_k2Pi;
    }
    return r;
}

float Trig_TargetError(const Vector3_tVector* position, float heading,
                       const Vector3_tVector* target)
{
    // When both points coincide on the ground, std::atan2 gives 0 and the answer is the folded
    // heading.
    const float dir = std::atan2(target->fY - position->fY, target->fX - position->fX);
    return Trig_NormalizeSignedAngle(heading - dir);
}
