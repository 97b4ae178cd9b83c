/*
 * Builds, combines, applies and inverts row-vector matrices, writing results into storage the
 * caller owns. The Build functions set the whole target, whatever it held before, while the 2D
 * scale and move functions edit a matrix in place. In both products the second operand is the
 * transform applied first, and the result gets an affine last column. The loaded matrix is the one
 * piece of state here, and none of these functions reads or writes it.
 */
#include "src/core/math/Matrix.h"

#include <cassert>
#include <cmath>
#include <cstring>

// Starts as the identity, so using it before a matrix has been loaded leaves points unchanged.
Matrix4x4_tMatrix Matrix4x4_LoadedMatrix = {
    {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

void Matrix4x4_Build_Identity(Matrix4x4_tMatrix* m)
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            m->aaf[r][c] = r == c ? 1.0f : 0.0f;
        }
    }
}

void Matrix4x4_Build_Trans3(Matrix4x4_tMatrix* m, const Vector3_tVector* t)
{
    Matrix4x4_Build_Identity(m);
    m->aaf[3][0] = t->fX;
    m->aaf[3][1] = t->fY;
    m->aaf[3][2] = t->fZ;
}

// A positive angle turns +x towards +y: with a = pi/2, row 0 is (0, 1, 0, 0), so the point (1, 0,
// 0) goes to (0, 1, 0).
void Matrix4x4_Build_Rot_Z(Matrix4x4_tMatrix* m, float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    Matrix4x4_Build_Identity(m);
    m->aaf[0][0] = c;
    m->aaf[0][1] = s;
    m->aaf[1][0] = -s;
    m->aaf[1][1] = c;
}

void Matrix4x4_Build_Rot_XYZTrans3(Matrix4x4_tMatrix* m, float ax, float ay, float az,
                                   const Vector3_tVector* t)
{
    const float cx = std::cos(ax), sx = std::sin(ax);
    const float cy = std::cos(ay), sy = std::sin(ay);
    const float cz = std::cos(az), sz = std::sin(az);
    // With ax = ay = 0 the first two rows shrink to (cz, sz, 0) and (-sz, cz, 0), the same as
    // Matrix4x4_Build_Rot_Z. With only ay = pi/2, row 0 is (0, 0, -1), so +x turns to -z.
    Matrix4x4_SetRow(m, 0, cz * cy, sz * cy, -sy, 0.0f);
    Matrix4x4_SetRow(m, 1, -sz * cx + sx * cz * sy, sx * sz * sy + cz * cx, cy * sx, 0.0f);
    Matrix4x4_SetRow(m, 2, sz * sx + cx * cz * sy, -cz * sx + cx * sz * sy, cy * cx, 0.0f);
    Matrix4x4_SetRow(m, 3, t->fX, t->fY, t->fZ, 1.0f);
}

void Matrix4x4_SetRow(Matrix4x4_tMatrix* m, int i, float x, float y, float z, float w)
{
    assert(i >= 0 && i < 4);
    m->aaf[i][0] = x;
    m->aaf[i][1] = y;
    m->aaf[i][2] = z;
    m->aaf[i][3] = w;
}

void Matrix4x4_SetColumn(Matrix4x4_tMatrix* m, int i, float x, float y, float z, float w)
{
    assert(i >= 0 && i < 4);
    m->aaf[0][i] = x;
    m->aaf[1][i] = y;
    m->aaf[2][i] = z;
    m->aaf[3][i] = w;
}

void Matrix4x4_GetTranslation(Vector3_tVector* v, const Matrix4x4_tMatrix* m)
{
    v->fX = m->aaf[3][0];
    v->fY = m->aaf[3][1];
    v->fZ = m->aaf[3][2];
}

void Matrix4x4_Assign(Matrix4x4_tMatrix* dst, const Matrix4x4_tMatrix* src)
{
    // dst and src must be separate objects, because memcpy does not allow overlap.
    std::memcpy(dst, src, sizeof *dst);
}

void Matrix4x4_MultByMatrix4x4(Matrix4x4_tMatrix* dst, const Matrix4x4_tMatrix* a,
                               const Matrix4x4_tMatrix* b)
{
    // Elements of dst are written while both operands are still being read, so shared storage
    // would feed finished results into later sums.
    assert(dst != a && dst != b);
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            // If b is a quarter turn about z and a moves by (10, 0, 0), the point (1, 0, 0) first
            // becomes (0, 1, 0) and then (10, 1, 0).
            dst->aaf[r][c] = b->aaf[r][0] * a->aaf[0][c] + b->aaf[r][1] * a->aaf[1][c] +
                             b->aaf[r][2] * a->aaf[2][c] + b->aaf[r][3] * a->aaf[3][c];
        }
        dst->aaf[r][3] = r == 3 ? 1.0f : 0.0f;
    }
}

void Matrix4x4_TransformVector4(Vector4_structVector* dst, const Matrix4x4_tMatrix* m,
                                const Vector4_structVector* v)
{
    // All components are read before the first write, since with dst equal to v a new fX would
    // spoil the sums that follow.
    const float x = v->fX, y = v->fY, z = v->fZ, w = v->fW;
    const float(*a)[4] = m->aaf;
    dst->fX = x * a[0][0] + y * a[1][0] + z * a[2][0] + w * a[3][0];
    dst->fY = x * a[0][1] + y * a[1][1] + z * a[2][1] + w * a[3][1];
    dst->fZ = x * a[0][2] + y * a[1][2] + z * a[2][2] + w * a[3][2];
    dst->fW = x * a[0][3] + y * a[1][3] + z * a[2][3] + w * a[3][3];
}

void Matrix4x4_TransformVector3(Vector3_tVector* dst, const Matrix4x4_tMatrix* m,
                                const Vector3_tVector* v)
{
    const float x = v->fX, y = v->fY, z = v->fZ;
    const float(*a)[4] = m->aaf;
    // The point's w counts as 1, so row 3 is added whole. Column 3 of m is not read and there is
    // no division by w.
    dst->fX = x * a[0][0] + y * a[1][0] + z * a[2][0] + a[3][0];
    dst->fY = x * a[0][1] + y * a[1][1] + z * a[2][1] + a[3][1];
    dst->fZ = x * a[0][2] + y * a[1][2] + z * a[2][2] + a[3][2];
}

bool Matrix4x4_Invert(Matrix4x4_tMatrix* dst, const Matrix4x4_tMatrix* src)
{
    // Scratch copy on the stack: the inversion is re-entrant and dst may be src.
    Matrix4x4_tMatrix s;
    Matrix4x4_Assign(&s, src);
    // dst receives every row operation that is applied to s, so when s has become the identity dst
    // holds the inverse. The copy has to come first, because this call overwrites src when both
    // are the same matrix.
    Matrix4x4_Build_Identity(dst);
    for (int c = 0; c < 4; ++c)
    {
        int pivot = c;
        // Picks the row at or below the diagonal with the largest element in this column. A matrix
        // that swaps x and y has 0 at [0][0] and 1 at [1][0]; exchanging the rows gives a usable
        // pivot.
        for (int r = c + 1; r < 4; ++r)
        {
            if (std::fabs(s.aaf[r][c]) > std::fabs(s.aaf[pivot][c]))
            {
                pivot = r;
            }
        }
        if (pivot != c)
        {
            for (int k = 0; k < 4; ++k)
            {
                float t = s.aaf[c][k];
                s.aaf[c][k] = s.aaf[pivot][k];
                s.aaf[pivot][k] = t;
                t = dst->aaf[c][k];
                dst->aaf[c][k] = dst->aaf[pivot][k];
                dst->aaf[pivot][k] = t;
            }
        }
        // Kept in a local because the division below turns s.aaf[c][c] into 1 while later elements
        // still need the old value.
        const float p = s.aaf[c][c];
        if (!(p != 0.0f))
        {
            return false;  // singular (or NaN): dst keeps the partial elimination
        }
        for (int k = 0; k < 4; ++k)
        {
            s.aaf[c][k] /= p;
            dst->aaf[c][k] /= p;
        }
        // Clears the column above the pivot as well as below it, so no back substitution is
        // needed. With a pivot row (1, 2) and another row (3, 10), f = 3 leaves (0, 4).
        for (int r = 0; r < 4; ++r)
        {
            if (r == c)
            {
                continue;
            }
            const float f = s.aaf[r][c];
            if (f == 0.0f)
            {
                continue;
            }
            for (int k = 0; k < 4; ++k)
            {
                s.aaf[r][k] -= f * s.aaf[c][k];
                dst->aaf[r][k] -= f * dst->aaf[c][k];
            }
        }
    }
    return true;
}

void Matrix4x4_SetFromQuatVector3(Matrix4x4_tMatrix* m, const Vector4_structVector* q,
                                  const Vector3_tVector* t)
{
    // q must have unit length, or the rows come out scaled and skewed. For a quarter turn about z,
    // z = w = 0.7071, which gives rows (0, 1, 0) and (-1, 0, 0), as Matrix4x4_Build_Rot_Z does.
    const float x = q->fX, y = q->fY, z = q->fZ, w = q->fW;
    Matrix4x4_SetRow(m, 0, 1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z),
                     2.0f * (x * z - w * y), 0.0f);
    Matrix4x4_SetRow(m, 1, 2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z),
                     2.0f * (y * z + w * x), 0.0f);
    Matrix4x4_SetRow(m, 2, 2.0f * (x * z + w * y), 2.0f * (y * z - w * x),
                     1.0f - 2.0f * (x * x + y * y), 0.0f);
    Matrix4x4_SetRow(m, 3, t->fX, t->fY, t->fZ, 1.0f);
}

void Matrix3x3_Build_Identity(Matrix3x3_tMatrix* m)
{
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            m->aaf[r][c] = r == c ? 1.0f : 0.0f;
        }
    }
}

void Matrix3x3_Build_Rot(Matrix3x3_tMatrix* m, float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    Matrix3x3_Build_Identity(m);
    m->aaf[0][0] = c;
    m->aaf[0][1] = s;
    m->aaf[1][0] = -s;
    m->aaf[1][1] = c;
}

void Matrix3x3_Assign(Matrix3x3_tMatrix* dst, const Matrix3x3_tMatrix* src)
{
    std::memcpy(dst, src, sizeof *dst);
}

void Matrix3x3_MultByMatrix3x3(Matrix3x3_tMatrix* dst, const Matrix3x3_tMatrix* a,
                               const Matrix3x3_tMatrix* b)
{
    assert(dst != a && dst != b);
    const float(*A)[3] = a->aaf;
    const float(*B)[3] = b->aaf;
    // The last columns of a and b are taken to be (0, 0, 1) and are not read.
    for (int r = 0; r < 2; ++r)
    {
        for (int c = 0; c < 2; ++c)
        {
            dst->aaf[r][c] = B[r][0] * A[0][c] + B[r][1] * A[1][c];
        }
        dst->aaf[r][2] = 0.0f;
    }
    // The translation of b goes through the 2x2 part of a before a's own is added. If a doubles
    // and moves by (5, 0) and b moves by (1, 1), the row is (7, 2).
    dst->aaf[2][0] = A[2][0] + B[2][0] * A[0][0] + B[2][1] * A[1][0];
    dst->aaf[2][1] = A[2][1] + B[2][0] * A[0][1] + B[2][1] * A[1][1];
    dst->aaf[2][2] = 1.0f;
}

// The translation row keeps its value, so the scaling is about the point where the origin lands.
// With translation (10, 0) and s = 2, the point (1, 0) moves from (11, 0) to (12, 0), not to (22,
// 0).
void Matrix3x3_Scale(Matrix3x3_tMatrix* m, float s)
{
    m->aaf[0][0] *= s;
    m->aaf[0][1] *= s;
    m->aaf[1][0] *= s;
    m->aaf[1][1] *= s;
}

// Working by columns stretches along the output axes, after any rotation already in m.
void Matrix3x3_ScaleXY(Matrix3x3_tMatrix* m, float sx, float sy)
{
    m->aaf[0][0] *= sx;
    m->aaf[1][0] *= sx;
    m->aaf[0][1] *= sy;
    m->aaf[1][1] *= sy;
}

// The offset is in output space: rotation and scale already in m do not affect it.
void Matrix3x3_TransXY(Matrix3x3_tMatrix* m, float tx, float ty)
{
    m->aaf[2][0] += tx;
    m->aaf[2][1] += ty;
}

void Matrix3x3_ProjectVertex(Vector2_structVector* dst, const Matrix3x3_tMatrix* m,
                             const Vector2_structVector* v)
{
    const float x = v->fX, y = v->fY;
    dst->fX = x * m->aaf[0][0] + y * m->aaf[1][0] + m->aaf[2][0];
    dst->fY = x * m->aaf[0][1] + y * m->aaf[1][1] + m->aaf[2][1];
}
