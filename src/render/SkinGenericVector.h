// The skin code's small 4x4 matrix library. GenericMatrix44 is row-major and used in the
// column-vector convention (a point p is transformed as M x p).
#pragma once

#include "platform/rw/RwTypes.h"

struct RpAtomic;

struct GenericVector4
{
    float v[4];
};

struct GenericMatrix44
{
    float m[4][4];
};

// A kit matrix as three column-vector rows; the pads are always (0, 0, 0, 1).
struct _rpGenericMatrixTransposed
{
    float right_x, up_x, at_x, pos_x;
    float right_y, up_y, at_y, pos_y;
    float right_z, up_z, at_z, pos_z;
    float pad1, pad2, pad3, pad4;
};
static_assert(sizeof(_rpGenericMatrixTransposed) == 64);

GenericMatrix44* GenericMatrix44_Identity(GenericMatrix44* dst);
GenericVector4 GenericMatrix44_GetRow(const GenericMatrix44* src, int r);
// dst[r][c] = sum over k of a[r][k] x b[k][c]; dst may be a or b.
GenericMatrix44* GenericMatrix44_Multiply(GenericMatrix44* dst, const GenericMatrix44* a,
                                          const GenericMatrix44* b);
// dst[i] = row i of a dotted with b (four terms); dst may be b.
GenericVector4* GenericMatrix44_TransformTransposed(GenericVector4* dst, const GenericMatrix44* a,
                                                    const GenericVector4* b);
// The world matrix of the atomic's frame: row r = (right[r], up[r], at[r], pos[r]) for
// r = x, y, z, then (0, 0, 0, 1). Identity for an atomic without a frame.
GenericMatrix44 GenericMatrix44_ModelToWorldTransposed(const RpAtomic* Patomic);
// C = matA x matB in the kit's row-vector convention (3x3 product; translation = matA's
// position through matB plus matB's position), written as three column-vector rows.
_rpGenericMatrixTransposed* _rpGenericMatrixMultiplyTranspose(_rpGenericMatrixTransposed* dstMat,
                                                              const RwMatrix* matA,
                                                              const RwMatrix* matB);
