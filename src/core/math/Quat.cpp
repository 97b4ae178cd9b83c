/*
 * Interpolates quaternions, converts z rotations to and from angles, and extracts a quaternion
 * from a matrix. Blended and extracted results pass through one normalising helper, which removes
 * the length error of the arithmetic. Since q and -q are the same rotation, Quat_Tween and
 * Quat_ZRotQuat_NormalizeWithPrevious may negate a quaternion to keep it near its partner.
 */
#include "src/core/math/Quat.h"

#include <cmath>

#include "src/core/math/Matrix.h"

// Scales q to unit length unless it is already within 1e-7 of it. A zero quaternion has no
// direction and is left as it is rather than turned into NaNs.
static void _Quat_Normalize(Vector4_structVector* q)
{
    const float n = q->fX * q->fX + q->fY * q->fY + q->fZ * q->fZ + q->fW * q->fW;
    // Both tests are negated so that a NaN n also returns here.
    if (!(std::fabs(1.0f - n) > 1e-7f) || !(n > 0.0f))
    {
        return;
    }
    const float inv = 1.0f / std::sqrt(n);
    q->fX *= inv;
    q->fY *= inv;
    q->fZ *= inv;
    q->fW *= inv;
}

// The signs of the inputs are not matched, so callers should pass quaternions of the same
// hemisphere. Exactly opposite inputs at t = 0.5 cancel to zero, which stays zero.
void Quat_LinearlyInterpolate(Vector4_structVector* dst, const Vector4_structVector* q1,
                              const Vector4_structVector* q2, float t)
{
    const float u = 1.0f - t;
    dst->fX = q1->fX * u + q2->fX * t;
    dst->fY = q1->fY * u + q2->fY * t;
    dst->fZ = q1->fZ * u + q2->fZ * t;
    dst->fW = q1->fW * u + q2->fW * t;
    _Quat_Normalize(dst);
}

float Quat_Tween(Vector4_structVector* dst, const Vector4_structVector* q1,
                 const Vector4_structVector* q2, float t)
{
    if (q1->fX == q2->fX && q1->fY == q2->fY && q1->fZ == q2->fZ)
    {
        *dst = *q2;
        return 1.0f;
    }
    // Local copies let dst be either input and keep the sign change below out of the caller's q2.
    const Vector4_structVector a = *q1;
    Vector4_structVector b = *q2;
    float d = a.fX * b.fX + a.fY * b.fY + a.fZ * b.fZ + a.fW * b.fW;
    // Negating b keeps its rotation but shortens the arc: for d = -0.9 the angle drops from about
    // 154 to 26 degrees.
    if (d < 0.0f)
    {
        b.fX = -b.fX;
        b.fY = -b.fY;
        b.fZ = -b.fZ;
        b.fW = -b.fW;
        d = -d;
    }
    // Also catches a d that rounding has pushed above 1, which std::acos could not take.
    if (1.0f - d <= 0.001f)
    {
        // Nearly parallel: sin(theta) is too small to divide by.
        dst->fX = a.fX + t * (b.fX - a.fX);
        dst->fY = a.fY + t * (b.fY - a.fY);
        dst->fZ = a.fZ + t * (b.fZ - a.fZ);
        dst->fW = a.fW + t * (b.fW - a.fW);
    }
    else
    {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1; halfway through a 60 degree arc
        // both are 0.577.
        const float wa = std::sin((1.0f - t) * theta) / sinTheta;
        const float wb = std::sin(t * theta) / sinTheta;
        dst->fX = a.fX * wa + b.fX * wb;
        dst->fY = a.fY * wa + b.fY * wb;
        dst->fZ = a.fZ * wa + b.fZ * wb;
        dst->fW = a.fW * wa + b.fW * wb;
    }
    _Quat_Normalize(dst);
    return d;
}

void Ma_iAngleZ_To_Quat(float a, Vector4_structVector* q)
{
    q->fX = 0.0f;
    q->fY = 0.0f;
    q->fZ = std::sin(a * 0.5f);
    q->fW = std::cos(a * 0.5f);
}

float Quat_mGetAngleFromZRotQuat(Vector4_structVector* q)
{
    float z = q->fZ;
    if (z > 1.0f)
    {
        z = 1.0f;
        q->fW = 0.0f;
    }
    else if (z < -1.0f)
    {
        z = -1.0f;
        q->fW = 0.0f;
    }
    const float a = 2.0f * std::asin(z);
    // A negative w means -q has the principal angle. For 3pi/2, z = 0.707 and w = -0.707, so a =
    // pi/2 and the answer is -pi/2.
    return q->fW < 0.0f ? -a : a;
}

void Quat_ZRotQuat_NormalizeWithPrevious(Vector4_structVector* q,
                                         const Vector4_structVector* previous)
{
    q->fX = 0.0f;
    q->fY = 0.0f;
    if (std::fabs(q->fZ) <= 1e-6f)
    {
        q->fZ = 0.0f;
        q->fW = q->fW < 0.0f ? -1.0f : 1.0f;
    }
    else if (std::fabs(q->fW) <= 1e-6f)
    {
        q->fZ = q->fZ < 0.0f ? -1.0f : 1.0f;
        q->fW = 0.0f;
    }
    const float pz = previous->fZ * q->fZ;
    const float pw = previous->fW * q->fW;
    // Flips only when neither component agrees in sign with previous and at least one disagrees. A
    // heading passing pi changes the sign of w alone and is left as it is.
    if (pz <= 0.0f && pw <= 0.0f && (pz < 0.0f || pw < 0.0f))
    {
        q->fZ = -q->fZ;
        q->fW = -q->fW;
    }
}

void Matrix4x4_QuaternionFromMatrix(Vector4_structVector* q, const Matrix4x4_tMatrix* m)
{
    const float(*a)[4] = m->aaf;
    const float trace = a[0][0] + a[1][1] + a[2][2];
    // For a rotation with a[3][3] = 1 the radicand is 4w², so s is 2|w| and stays above 1 in this
    // branch.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + a[3][3]);
        const float f = 0.5f / s;
        q->fW = s * 0.5f;
        q->fX = (a[1][2] - a[2][1]) * f;
        q->fY = (a[2][0] - a[0][2]) * f;
        q->fZ = (a[0][1] - a[1][0]) * f;
    }
    else
    {
        // Solving for the largest vector component keeps the divisor away from zero. A half turn
        // about x has diagonal (1, -1, -1), giving r = 4, s = 2 and x = 1.
        int i = 0;
        if (a[1][1] > a[0][0])
        {
            i = 1;
        }
        if (a[2][2] > a[i][i])
        {
            i = 2;
        }
        const int j = (i + 1) % 3;
        const int k = (j + 1) % 3;
        float v[3];
        // Rounding can push the radicand of a proper rotation slightly below zero.
        const float r = a[i][i] - (a[j][j] + a[k][k]) + 1.0f;
        const float s = r > 0.0f ? std::sqrt(r) : 0.0f;
        const float f = s > 0.0f ? 0.5f / s : s;
        v[i] = s * 0.5f;
        q->fW = (a[j][k] - a[k][j]) * f;
        v[j] = (a[i][j] + a[j][i]) * f;
        v[k] = (a[i][k] + a[k][i]) * f;
        q->fX = v[0];
        q->fY = v[1];
        q->fZ = v[2];
    }
    _Quat_Normalize(q);
}
