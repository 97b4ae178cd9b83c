/*
 * Checks angle folding, vectors, 3x3 and 4x4 matrices and quaternions against values worked out by
 * hand or against a second route through the library. Matrices follow the row-vector convention:
 * translation sits in the last row, and a product of a and b applies b first. Quaternions are
 * built from angles or matrices, blended or normalised, then often turned back for comparison.
 * Since q and -q are the same rotation, several checks allow or choose the sign.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/core/math/Matrix.h"
#include "src/core/math/Quat.h"
#include "src/core/math/Trig.h"
#include "src/core/math/Vector.h"

namespace
{

constexpr float kEps = 1e-5f;

void ExpectVec3(const Vector3_tVector& v, float x, float y, float z)
{
    EXPECT_NEAR(v.fX, x, kEps);
    EXPECT_NEAR(v.fY, y, kEps);
    EXPECT_NEAR(v.fZ, z, kEps);
}

// Two unit quaternions describe the same rotation when their dot product is 1 or -1, since q and
// -q turn alike; hence the absolute value.
void ExpectQuatSameRotation(const Vector4_structVector& a, const Vector4_structVector& b)
{
    const float d = a.fX * b.fX + a.fY * b.fY + a.fZ * b.fZ + a.fW * b.fW;
    EXPECT_NEAR(std::fabs(d), 1.0f, 1e-5f);
}

// Both ends of the signed range, -pi and pi, stay as they are. For -7 the signed fold adds one
// turn and gives about -0.717, while the unsigned fold needs two and gives about 5.566.
TEST(Trig, AngleFolding)
{
    struct Case
    {
        float in;
        float signedOut;
        float unsignedOut;
    };
    const Case cases[] = {
        {4.0f, 4.0f - Trig_k2Pi, 4.0f},
        {-Trig_kPi, -Trig_kPi, -Trig_kPi + Trig_k2Pi},
        {Trig_kPi, Trig_kPi, Trig_kPi},
        {-1.0f, -1.0f, Trig_k2Pi - 1.0f},
        {7.0f, 7.0f - Trig_k2Pi, 7.0f - Trig_k2Pi},
        {Trig_k2Pi, 0.0f, Trig_k2Pi},  // exactly 2pi stays 2pi when unsigned
        {-7.0f, -7.0f + Trig_k2Pi, -7.0f + 2.0f * Trig_k2Pi},
        {3.0f * Trig_k2Pi + 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        EXPECT_NEAR(Trig_NormalizeSignedAngle(c.in), c.signedOut, 1e-5f);
        EXPECT_NEAR(Trig_NormalizeUnsignedAngle(c.in), c.unsignedOut, 1e-5f);
    }
    // Values inside the range come back bit for bit.
    EXPECT_EQ(Trig_NormalizeSignedAngle(-Trig_kPi), -Trig_kPi);
    EXPECT_NEAR(Trig_NormalizeSignedAngle(4.0f), -2.2831853f, 1e-6f);
}

// The error is the heading minus the direction to the target, folded into the signed range, and
// uses only x and y: heading 0 against a target at pi/2 gives -pi/2, although the z values differ
// by 5.
TEST(Trig, TargetError)
{
    const Vector3_tVector pos = {1.0f, 1.0f, 5.0f};
    const Vector3_tVector north = {1.0f, 3.0f, 0.0f};  // direction +y, pi/2
    EXPECT_NEAR(Trig_TargetError(&pos, 0.0f, &north), -Trig_kPi / 2, kEps);
    EXPECT_NEAR(Trig_TargetError(&pos, Trig_kPi / 2, &north), 0.0f, kEps);
    // Heading just past +pi while the target lies at -pi/2 folds back into range.
    const Vector3_tVector south = {1.0f, -3.0f, 0.0f};
    // 3 - (-pi/2) is about 4.571, past pi, so a full turn comes off and leaves about -1.712.
    EXPECT_NEAR(Trig_TargetError(&pos, 3.0f, &south), 3.0f + Trig_kPi / 2 - Trig_k2Pi, kEps);
}

// A vector with no length has no direction: the 3D version answers the x axis, the 2D version
// leaves zero as it is. Neither may divide by the zero length.
TEST(Vector, UnitizeAndDegenerate)
{
    Vector3_tVector v3 = {0.0f, 0.0f, 0.0f};
    Vector3_Unitize(&v3);
    ExpectVec3(v3, 1.0f, 0.0f, 0.0f);
    v3 = {0.0f, 3.0f, 4.0f};
    Vector3_Unitize(&v3);
    ExpectVec3(v3, 0.0f, 0.6f, 0.8f);

    Vector2_structVector v2 = {0.0f, 0.0f};
    Vector2_Unitize(&v2);
    EXPECT_EQ(v2.fX, 0.0f);
    EXPECT_EQ(v2.fY, 0.0f);
    v2 = {1e-30f, 0.0f};  // squared length underflows to zero
    Vector2_Unitize(&v2);
    EXPECT_FALSE(std::isnan(v2.fX));
    v2 = {-3.0f, 4.0f};
    Vector2_Unitize(&v2);
    EXPECT_NEAR(v2.fX, -0.6f, kEps);
    EXPECT_NEAR(v2.fY, 0.8f, kEps);

    const Vector3_tVector a = {1, 2, 3}, b = {4, 6, 3};
    EXPECT_FLOAT_EQ(Vector3_Distance(&a, &b), 5.0f);
}

TEST(Vector, Rotate)
{
    Vector2_structVector v = {2.0f, 1.0f};
    const Vector2_structVector centre = {1.0f, 1.0f};
    // The point lies (1, 0) from the centre; a quarter turn makes that (0, 1), which added back
    // gives (1, 2). A null centre, as below, means the origin.
    Vector2_Rotate(&v, &centre, Trig_kPi / 2);
    EXPECT_NEAR(v.fX, 1.0f, kEps);
    EXPECT_NEAR(v.fY, 2.0f, kEps);
    v = {1.0f, 0.0f};
    Vector2_Rotate(&v, nullptr, Trig_kPi);
    EXPECT_NEAR(v.fX, -1.0f, kEps);
    EXPECT_NEAR(v.fY, 0.0f, kEps);
}

// The point (1, 0, 0) is turned to (0, 1, 0) and then moved to (1, 1, 0); in the other order it
// would end at (0, 2, 0).
TEST(Matrix4x4, MultiplyAppliesBThenA)
{
    Matrix4x4_tMatrix a, b, m;
    const Vector3_tVector t = {1.0f, 0.0f, 0.0f};
    Matrix4x4_Build_Trans3(&a, &t);
    Matrix4x4_Build_Rot_Z(&b, Trig_kPi / 2);
    Matrix4x4_MultByMatrix4x4(&m, &a, &b);
    const Vector3_tVector p = {1.0f, 0.0f, 0.0f};
    Vector3_tVector out;
    Matrix4x4_TransformVector3(&out, &m, &p);
    ExpectVec3(out, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(m.aaf[0][3], 0.0f);
    EXPECT_EQ(m.aaf[3][3], 1.0f);
}

TEST(Matrix4x4, RotXYZTurnsXThenYThenZ)
{
    const float ax = 0.3f, ay = -0.7f, az = 1.1f;
    const Vector3_tVector t = {5.0f, -2.0f, 0.5f};
    const Vector3_tVector zero = {0, 0, 0};
    Matrix4x4_tMatrix m, rx, ry, rz, tmp, prod;
    Matrix4x4_Build_Rot_XYZTrans3(&m, ax, ay, az, &t);
    // Build the three axis rotations independently for the row-vector convention.
    Matrix4x4_Build_Rot_XYZTrans3(&rx, ax, 0, 0, &zero);
    Matrix4x4_Build_Rot_XYZTrans3(&ry, 0, ay, 0, &zero);
    Matrix4x4_Build_Rot_Z(&rz, az);
    Matrix4x4_MultByMatrix4x4(&tmp, &ry, &rx);    // x then y
    Matrix4x4_MultByMatrix4x4(&prod, &rz, &tmp);  // then z
    // Rows 0 to 2 only: the product was built without translation, so row 3 of m differs and is
    // checked through GetTranslation.
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_NEAR(m.aaf[r][c], prod.aaf[r][c], kEps) << r << "," << c;
        }
    }
    Vector3_tVector got;
    Matrix4x4_GetTranslation(&got, &m);
    ExpectVec3(got, 5.0f, -2.0f, 0.5f);
    // Rotation about x alone: +y turns toward +z.
    const Vector3_tVector y = {0, 1, 0};
    Matrix4x4_TransformVector3(&got, &rx, &y);
    ExpectVec3(got, 0.0f, std::cos(ax), std::sin(ax));
}

TEST(Matrix4x4, InvertRoundTripAndSingular)
{
    Matrix4x4_tMatrix m, inv, prod;
    const Vector3_tVector t = {3.0f, -4.0f, 2.0f};
    Matrix4x4_Build_Rot_XYZTrans3(&m, 0.4f, 1.2f, -2.0f, &t);
    // The inverse and the product use all four columns, so the last one is set to 0, 0, 0, 1 to
    // make m a full affine matrix.
    Matrix4x4_SetColumn(&m, 3, 0, 0, 0, 1);
    ASSERT_TRUE(Matrix4x4_Invert(&inv, &m));
    Matrix4x4_MultByMatrix4x4(&prod, &inv, &m);
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_NEAR(prod.aaf[r][c], r == c ? 1.0f : 0.0f, 1e-5f);
        }
    }
    // In place.
    Matrix4x4_tMatrix same = m;
    // Input and output are the same matrix here, so the inverse must not depend on input it has
    // already overwritten.
    ASSERT_TRUE(Matrix4x4_Invert(&same, &same));
    EXPECT_NEAR(same.aaf[3][0], inv.aaf[3][0], 1e-6f);

    // A pivot requiring a row swap.
    Matrix4x4_tMatrix swap;
    Matrix4x4_Build_Identity(&swap);
    // Element [0][0] is 0, so elimination can't start without exchanging rows 0 and 1. The rows
    // hold 2 and 4 crosswise, which makes the inverse hold 1/2 and 1/4 at the mirrored places.
    Matrix4x4_SetRow(&swap, 0, 0, 2, 0, 0);
    Matrix4x4_SetRow(&swap, 1, 4, 0, 0, 0);
    ASSERT_TRUE(Matrix4x4_Invert(&inv, &swap));
    EXPECT_FLOAT_EQ(inv.aaf[0][1], 0.25f);
    EXPECT_FLOAT_EQ(inv.aaf[1][0], 0.5f);

    Matrix4x4_tMatrix singular;
    Matrix4x4_Build_Identity(&singular);
    Matrix4x4_SetColumn(&singular, 2, 0, 0, 0, 0);
    EXPECT_FALSE(Matrix4x4_Invert(&inv, &singular));
    // The elimination stopped at column 2: the first two columns were already solved.
    EXPECT_EQ(inv.aaf[0][0], 1.0f);
    EXPECT_EQ(inv.aaf[1][1], 1.0f);
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_FALSE(std::isnan(inv.aaf[r][c]));
        }
    }
}

// Output and input are the same record. x is 1 + 2 * 10 = 21, where the 2 is the input w scaling
// row 3, and w is 1 + 2 + 3 + 2 = 8 from the column of ones.
TEST(Matrix4x4, TransformVector4UsesAllComponents)
{
    Matrix4x4_tMatrix m;
    Matrix4x4_Build_Identity(&m);
    Matrix4x4_SetRow(&m, 3, 10, 20, 30, 1);
    Matrix4x4_SetColumn(&m, 3, 1, 1, 1, 1);
    Vector4_structVector v = {1, 2, 3, 2};
    Matrix4x4_TransformVector4(&v, &m, &v);
    EXPECT_FLOAT_EQ(v.fX, 21.0f);
    EXPECT_FLOAT_EQ(v.fY, 42.0f);
    EXPECT_FLOAT_EQ(v.fZ, 63.0f);
    EXPECT_FLOAT_EQ(v.fW, 8.0f);
}

TEST(Quat, MatrixRoundTrip)
{
    // Rotations that exercise the trace branch and each largest-diagonal branch.
    const float angles[][3] = {
        {0.1f, 0.2f, 0.3f}, {3.0f, 0.1f, 0.0f},     {0.0f, 3.0f, 0.2f},
        {0.1f, 0.0f, 3.1f}, {Trig_kPi, 0.0f, 0.0f},
    };
    const Vector3_tVector zero = {0, 0, 0};
    for (const auto& a : angles)
    {
        SCOPED_TRACE(a[0] + 10 * a[1] + 100 * a[2]);
        Matrix4x4_tMatrix m, back;
        Matrix4x4_Build_Rot_XYZTrans3(&m, a[0], a[1], a[2], &zero);
        Vector4_structVector q;
        Matrix4x4_QuaternionFromMatrix(&q, &m);
        EXPECT_NEAR(q.fX * q.fX + q.fY * q.fY + q.fZ * q.fZ + q.fW * q.fW, 1.0f, 1e-5f);
        Matrix4x4_SetFromQuatVector3(&back, &q, &zero);
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
            {
                EXPECT_NEAR(back.aaf[r][c], m.aaf[r][c], 2e-5f) << r << "," << c;
            }
        }
    }
}

TEST(Quat, TweenEdgeCases)
{
    Vector4_structVector out;
    // Equal vector parts: the answer is q2 and 1, even though w differs.
    const Vector4_structVector id = {0, 0, 0, 1}, negId = {0, 0, 0, -1};
    EXPECT_EQ(Quat_Tween(&out, &id, &negId, 0.5f), 1.0f);
    EXPECT_EQ(out.fW, -1.0f);

    // Opposite signs of the same rotation: the sign fix makes them equal, no NaNs.
    Vector4_structVector q, nq;
    Ma_iAngleZ_To_Quat(1.0f, &q);
    nq = {-q.fX, -q.fY, -q.fZ, -q.fW};
    EXPECT_NEAR(Quat_Tween(&out, &q, &nq, 0.3f), 1.0f, 1e-6f);
    ExpectQuatSameRotation(out, q);

    // Halfway between 0 and 2 radians about z is 1 radian; the answer is cos(1).
    Vector4_structVector q0, q2, q1;
    // Quaternions hold half the angle: q2 is (0, 0, sin 1, cos 1), so its dot product with q0 is
    // cos 1, about 0.540.
    Ma_iAngleZ_To_Quat(0.0f, &q0);
    Ma_iAngleZ_To_Quat(2.0f, &q2);
    Ma_iAngleZ_To_Quat(1.0f, &q1);
    EXPECT_NEAR(Quat_Tween(&out, &q0, &q2, 0.5f), std::cos(1.0f), 1e-6f);
    EXPECT_NEAR(out.fZ, q1.fZ, 1e-6f);
    EXPECT_NEAR(out.fW, q1.fW, 1e-6f);

    // Far sides of the sphere: interpolation takes the short way.
    Vector4_structVector far;
    Ma_iAngleZ_To_Quat(2.0f * Trig_kPi - 0.2f, &far);  // same as -0.2
    // The dot product is about -0.995, so the blend must head for the negated end and cover 0.2
    // radians instead of about 6.08; only the size of the result, 0.1, is checked.
    Quat_Tween(&out, &q0, &far, 0.5f);
    EXPECT_NEAR(std::fabs(Quat_mGetAngleFromZRotQuat(&out)), 0.1f, 1e-5f);

    // Linear interpolation renormalises.
    Quat_LinearlyInterpolate(&out, &q0, &q2, 0.5f);
    EXPECT_NEAR(out.fZ * out.fZ + out.fW * out.fW, 1.0f, 1e-6f);
}

TEST(Quat, ZRotationAngles)
{
    Vector4_structVector q;
    for (float a : {0.0f, 0.5f, -2.0f, 3.0f})
    {
        Ma_iAngleZ_To_Quat(a, &q);
        EXPECT_NEAR(Quat_mGetAngleFromZRotQuat(&q), a, 1e-5f) << a;
    }
    // z beyond 1 is clamped and w cleared in the caller's record.
    q = {0, 0, 1.0001f, 0.3f};
    EXPECT_NEAR(Quat_mGetAngleFromZRotQuat(&q), Trig_kPi, 1e-6f);
    EXPECT_EQ(q.fW, 0.0f);
    // A negative w means the same turn with all signs reversed, so z 0.5 gives -2 * asin(0.5),
    // about -1.047.
    q = {0, 0, 0.5f, -0.8f};
    EXPECT_NEAR(Quat_mGetAngleFromZRotQuat(&q), -2.0f * std::asin(0.5f), 1e-6f);
}

// x and y are cleared, and a z or w as small as 5e-7 snaps to 0 while the other becomes 1 in size
// with its sign kept. The sign is then matched to the previous quaternion when that lies clearly
// opposite; mixed signs change nothing.
TEST(Quat, ZRotNormalizeWithPrevious)
{
    struct Case
    {
        Vector4_structVector q, prev;
        float z, w;
    };
    const Case cases[] = {
        {{0.1f, 0.2f, 5e-7f, -0.4f}, {0, 0, 0, -1}, 0.0f, -1.0f},  // z snapped, w sign kept
        {{0, 0, -0.7f, 5e-7f}, {0, 0, -1, 0}, -1.0f, 0.0f},        // w snapped
        {{0, 0, 0.6f, 0.8f}, {0, 0, -0.6f, -0.8f}, -0.6f, -0.8f},  // other hemisphere: flipped
        {{0, 0, 0.6f, 0.8f}, {0, 0, 0.6f, -0.8f}, 0.6f, 0.8f},     // mixed signs: kept
        {{0, 0, 0.0f, 1.0f}, {0, 0, 0.0f, -1.0f}, 0.0f, -1.0f},    // pz 0, pw < 0: flipped
        {{0, 0, 0.0f, 1.0f}, {0, 0, 1.0f, 0.0f}, 0.0f, 1.0f},      // both 0: kept
    };
    for (const Case& c : cases)
    {
        Vector4_structVector q = c.q;
        Quat_ZRotQuat_NormalizeWithPrevious(&q, &c.prev);
        EXPECT_EQ(q.fX, 0.0f);
        EXPECT_EQ(q.fY, 0.0f);
        EXPECT_FLOAT_EQ(q.fZ, c.z);
        EXPECT_FLOAT_EQ(q.fW, c.w);
    }
}

TEST(Matrix3x3, ComposeScaleTranslateProject)
{
    Matrix3x3_tMatrix a, b, m;
    Matrix3x3_Build_Identity(&a);
    Matrix3x3_TransXY(&a, 10.0f, 0.0f);
    Matrix3x3_Build_Rot(&b, Trig_kPi / 2);
    Matrix3x3_MultByMatrix3x3(&m, &a, &b);
    Vector2_structVector p = {1.0f, 0.0f};
    // p is both input and output. It is turned to (0, 1) first and then moved by 10 along x,
    // giving (10, 1).
    Matrix3x3_ProjectVertex(&p, &m, &p);
    EXPECT_NEAR(p.fX, 10.0f, kEps);
    EXPECT_NEAR(p.fY, 1.0f, kEps);

    // Translation of b is carried through a's linear part.
    Matrix3x3_Build_Identity(&a);
    Matrix3x3_ScaleXY(&a, 2.0f, 3.0f);
    Matrix3x3_Build_Identity(&b);
    Matrix3x3_TransXY(&b, 1.0f, 1.0f);
    Matrix3x3_MultByMatrix3x3(&m, &a, &b);
    EXPECT_FLOAT_EQ(m.aaf[2][0], 2.0f);
    EXPECT_FLOAT_EQ(m.aaf[2][1], 3.0f);
    Matrix3x3_Scale(&m, 0.5f);
    EXPECT_FLOAT_EQ(m.aaf[0][0], 1.0f);
    EXPECT_FLOAT_EQ(m.aaf[1][1], 1.5f);
    EXPECT_FLOAT_EQ(m.aaf[2][0], 2.0f);  // translation untouched
    EXPECT_FLOAT_EQ(m.aaf[2][2], 1.0f);
}

}  // namespace
