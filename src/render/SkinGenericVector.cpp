/*
 * Implements the small matrix helpers of the skin code, bridging the kit's row-vector matrices and
 * the column-vector layout used for skinning. The functions keep no state and write through the
 * destination they are given. The two that take kit matrices turn each axis and the position into
 * a column, so translation ends up in the fourth column.
 */
#include "src/render/SkinGenericVector.h"

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"

namespace
{

// v (row vector) through the 3x3 block of m.
RwV3d _Rotate(const RwV3d& v, const RwMatrix& m)
{
    return {v.x * m.right.x + v.y * m.up.x + v.z * m.at.x,
            v.x * m.right.y + v.y * m.up.y + v.z * m.at.y,
            v.x * m.right.z + v.y * m.up.z + v.z * m.at.z};
}

}  // namespace

GenericMatrix44* GenericMatrix44_Identity(GenericMatrix44* dst)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            dst->m[r][c] = r == c ? 1.0f : 0.0f;
    return dst;
}

GenericVector4 GenericMatrix44_GetRow(const GenericMatrix44* src, int r)
{
    // The mask wraps the row number into 0 to 3, so 5 reads row 1 instead of running past the
    // matrix.
    const float* row = src->m[r & 3];
    return {{row[0], row[1], row[2], row[3]}};
}

GenericMatrix44* GenericMatrix44_Multiply(GenericMatrix44* dst, const GenericMatrix44* a,
                                          const GenericMatrix44* b)
{
    // The product is built in a temporary because dst may be one of the inputs, whose elements are
    // still needed for later rows.
    GenericMatrix44 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m[r][c] = a->m[r][0] * b->m[0][c] + a->m[r][1] * b->m[1][c] +
                        a->m[r][2] * b->m[2][c] + a->m[r][3] * b->m[3][c];
    *dst = t;
    return dst;
}

GenericVector4* GenericMatrix44_TransformTransposed(GenericVector4* dst, const GenericMatrix44* a,
                                                    const GenericVector4* b)
{
    GenericVector4 t;
    for (int i = 0; i < 4; ++i)
        t.v[i] = a->m[i][0] * b->v[0] + a->m[i][1] * b->v[1] + a->m[i][2] * b->v[2] +
                 a->m[i][3] * b->v[3];
    *dst = t;
    return dst;
}

GenericMatrix44 GenericMatrix44_ModelToWorldTransposed(const RpAtomic* Patomic)
{
    GenericMatrix44 out;
    // Identity serves as the answer when there is no frame, and otherwise supplies the last row
    // (0, 0, 0, 1), which the loop below leaves alone.
    GenericMatrix44_Identity(&out);
    RwFrame* frame = Patomic != nullptr ? RpAtomicGetFrame(Patomic) : nullptr;
    if (frame == nullptr)
        return out;
    const RwMatrix& w = *RwFrameGetLTM(frame);
    const float aRight[3] = {w.right.x, w.right.y, w.right.z};
    const float aUp[3] = {w.up.x, w.up.y, w.up.z};
    const float aAt[3] = {w.at.x, w.at.y, w.at.z};
    const float aPos[3] = {w.pos.x, w.pos.y, w.pos.z};
    // A frame at position (5, 6, 7) puts 5, 6 and 7 in the fourth column of rows 0, 1 and 2.
    for (int r = 0; r < 3; ++r)
    {
        out.m[r][0] = aRight[r];
        out.m[r][1] = aUp[r];
        out.m[r][2] = aAt[r];
        out.m[r][3] = aPos[r];
    }
    return out;
}

_rpGenericMatrixTransposed* _rpGenericMatrixMultiplyTranspose(_rpGenericMatrixTransposed* dstMat,
                                                              const RwMatrix* matA,
                                                              const RwMatrix* matB)
{
    const RwV3d right = _Rotate(matA->right, *matB);
    const RwV3d up = _Rotate(matA->up, *matB);
    const RwV3d at = _Rotate(matA->at, *matB);
    const RwV3d p = _Rotate(matA->pos, *matB);
    // The position is a point, so it takes matB's translation as well, while the axes are just
    // rotated. With both rotations identity, positions (1, 0, 0) and (0, 2, 0) combine to (1, 2,
    // 0).
    const RwV3d pos = {p.x + matB->pos.x, p.y + matB->pos.y, p.z + matB->pos.z};
    *dstMat = {right.x, up.x, at.x, pos.x, right.y, up.y, at.y, pos.y,
               right.z, up.z, at.z, pos.z, 0.0f,    0.0f, 0.0f, 1.0f};
    return dstMat;
}
