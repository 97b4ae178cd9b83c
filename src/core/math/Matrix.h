#pragma once
// 4x4 matrices of 3D transforms and 3x3 matrices of 2D affine transforms.
//
// Convention for both: a point is a row vector multiplied on the left, p' = p * M; the
// translation is the last row; the last column is (0, 0, 0, 1) (or (0, 0, 1)) for affine
// transforms. Angles are radians.

#include "src/core/math/Vector.h"

// Stored 16-byte aligned so rows load and store as whole quadwords.
struct alignas(16) Matrix4x4_tMatrix
{
    float aaf[4][4];
};
static_assert(sizeof(Matrix4x4_tMatrix) == 64);

struct Matrix3x3_tMatrix
{
    float aaf[3][3];
};
static_assert(sizeof(Matrix3x3_tMatrix) == 36);

// The maths module's current matrix: callers load one here before the projections that use it.
extern Matrix4x4_tMatrix Matrix4x4_LoadedMatrix;

void Matrix4x4_Build_Identity(Matrix4x4_tMatrix* m);
// Identity with translation row t.
void Matrix4x4_Build_Trans3(Matrix4x4_tMatrix* m, const Vector3_tVector* t);
// Rotation by a about z: rows (c, s, 0, 0), (-s, c, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1).
void Matrix4x4_Build_Rot_Z(Matrix4x4_tMatrix* m, float a);
// Rx * Ry * Rz (a point turns about x first, then y, then z) with translation row t.
void Matrix4x4_Build_Rot_XYZTrans3(Matrix4x4_tMatrix* m, float ax, float ay, float az,
                                   const Vector3_tVector* t);
void Matrix4x4_SetRow(Matrix4x4_tMatrix* m, int i, float x, float y, float z, float w);
void Matrix4x4_SetColumn(Matrix4x4_tMatrix* m, int i, float x, float y, float z, float w);
// v = row 3.
void Matrix4x4_GetTranslation(Vector3_tVector* v, const Matrix4x4_tMatrix* m);
void Matrix4x4_Assign(Matrix4x4_tMatrix* dst, const Matrix4x4_tMatrix* src);
// dst = b * a with the last column forced to (0, 0, 0, 1): a point transformed by dst is
// transformed by b and then by a. dst must be neither a nor b.
void Matrix4x4_MultByMatrix4x4(Matrix4x4_tMatrix* dst, const Matrix4x4_tMatrix* a,
                               const Matrix4x4_tMatrix* b);
// dst = v * m (all four components). dst may be v.
void Matrix4x4_TransformVector4(Vector4_structVector* dst, const Matrix4x4_tMatrix* m,
                                const Vector4_structVector* v);
// dst = first three components of (v, 1) * m. dst may be v.
void Matrix4x4_TransformVector3(Vector3_tVector* dst, const Matrix4x4_tMatrix* m,
                                const Vector3_tVector* v);
// Gauss-Jordan inversion with partial pivoting. Answers false for a singular matrix (a zero
// pivot); dst then holds the partial result of the elimination up to that column.
[[nodiscard]] bool Matrix4x4_Invert(Matrix4x4_tMatrix* dst, const Matrix4x4_tMatrix* src);
// Rotation of the unit quaternion q (for row vectors) with translation row t.
void Matrix4x4_SetFromQuatVector3(Matrix4x4_tMatrix* m, const Vector4_structVector* q,
                                  const Vector3_tVector* t);
// The unit quaternion of the rotation part of m.
void Matrix4x4_QuaternionFromMatrix(Vector4_structVector* q, const Matrix4x4_tMatrix* m);

void Matrix3x3_Build_Identity(Matrix3x3_tMatrix* m);
// Rows (c, s, 0), (-s, c, 0), (0, 0, 1).
void Matrix3x3_Build_Rot(Matrix3x3_tMatrix* m, float a);
void Matrix3x3_Assign(Matrix3x3_tMatrix* dst, const Matrix3x3_tMatrix* src);
// dst = b * a (affine): a point transformed by dst is transformed by b and then by a.
// dst must be neither a nor b.
void Matrix3x3_MultByMatrix3x3(Matrix3x3_tMatrix* dst, const Matrix3x3_tMatrix* a,
                               const Matrix3x3_tMatrix* b);
// The four elements of the 2x2 part times s.
void Matrix3x3_Scale(Matrix3x3_tMatrix* m, float s);
// Column 0 of rows 0 and 1 times sx, column 1 times sy.
void Matrix3x3_ScaleXY(Matrix3x3_tMatrix* m, float sx, float sy);
// Adds (tx, ty) to the translation row.
void Matrix3x3_TransXY(Matrix3x3_tMatrix* m, float tx, float ty);
// dst = (v.x*m00 + v.y*m10 + m20, v.x*m01 + v.y*m11 + m21). dst may be v.
void Matrix3x3_ProjectVertex(Vector2_structVector* dst, const Matrix3x3_tMatrix* m,
                             const Vector2_structVector* v);
