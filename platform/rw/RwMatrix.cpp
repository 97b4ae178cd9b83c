/*
 * Row-vector maths: a vector multiplies a matrix from the left, so right, up and at are the images
 * of the three axes and pos is added last. Point transforms, products and inverses share
 * _TransformVector, which leaves pos out, so each caller deals with translation itself. Translate,
 * rotate, scale and transform hand a second matrix to _Combine, which settles the order of the
 * product. The matrix operations here finish their result in a local before storing it, so out may
 * be one of the inputs. The identity flag is only ever a hint: a matrix can equal identity without
 * carrying it.
 */
#include "platform/rw/RwTypes.h"

#include <cmath>
#include <cstring>

#include "platform/rw/RwEngine.h"

RwReal RwV3dDotProduct(const RwV3d* a, const RwV3d* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

void RwV3dCrossProduct(RwV3d* out, const RwV3d* a, const RwV3d* b)
{
    // Built in a local because out may be a or b; writing out->x directly would spoil the later
    // terms.
    const RwV3d r = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z,
                     a->x * b->y - a->y * b->x};
    *out = r;
}

RwReal RwV3dLength(const RwV3d* v)
{
    return std::sqrt(RwV3dDotProduct(v, v));
}

RwReal RwV3dNormalize(RwV3d* out, const RwV3d* in)
{
    const RwReal len = RwV3dLength(in);
    // A zero vector has no direction, so it gives zeros and a length of 0, which RwMatrixRotate
    // uses to reject an axis. (3, 0, 4) gives (0.6, 0, 0.8) and answers 5.
    if (len > 0.0f)
    {
        const RwReal inv = 1.0f / len;
        *out = {in->x * inv, in->y * inv, in->z * inv};
    }
    else
    {
        *out = {0.0f, 0.0f, 0.0f};
    }
    return len;
}

void RwV3dAdd(RwV3d* out, const RwV3d* a, const RwV3d* b)
{
    *out = {a->x + b->x, a->y + b->y, a->z + b->z};
}

void RwV3dSub(RwV3d* out, const RwV3d* a, const RwV3d* b)
{
    *out = {a->x - b->x, a->y - b->y, a->z - b->z};
}

void RwV3dScale(RwV3d* out, const RwV3d* in, RwReal s)
{
    *out = {in->x * s, in->y * s, in->z * s};
}

static RwV3d _TransformVector(const RwV3d& v, const RwMatrix* m)
{
    return {v.x * m->right.x + v.y * m->up.x + v.z * m->at.x,
            v.x * m->right.y + v.y * m->up.y + v.z * m->at.y,
            v.x * m->right.z + v.y * m->up.z + v.z * m->at.z};
}

RwV3d* RwV3dTransformPoints(RwV3d* out, const RwV3d* in, RwInt32 count, const RwMatrix* m)
{
    for (RwInt32 i = 0; i < count; ++i)
    {
        // The whole source element is read before out[i] is written, so transforming an array in
        // place works.
        const RwV3d v = _TransformVector(in[i], m);
        out[i] = {v.x + m->pos.x, v.y + m->pos.y, v.z + m->pos.z};
    }
    return out;
}

RwV3d* RwV3dTransformVectors(RwV3d* out, const RwV3d* in, RwInt32 count, const RwMatrix* m)
{
    for (RwInt32 i = 0; i < count; ++i)
        out[i] = _TransformVector(in[i], m);
    return out;
}

RwMatrix* RwMatrixCreate()
{
    auto* m = static_cast<RwMatrix*>(RwMalloc(sizeof(RwMatrix)));
    if (m == nullptr)
        return nullptr;
    return RwMatrixSetIdentity(m);
}

RwBool RwMatrixDestroy(RwMatrix* m)
{
    RwFree(m);
    return 1;
}

RwMatrix* RwMatrixSetIdentity(RwMatrix* m)
{
    // Clears pos and the padding along with the axes; only the diagonal and the flags are left to
    // set.
    std::memset(m, 0, sizeof(*m));
    m->right.x = 1.0f;
    m->up.y = 1.0f;
    m->at.z = 1.0f;
    m->flags = rwMATRIXTYPEORTHONORMAL | rwMATRIXINTERNALIDENTITY;
    return m;
}

RwBool RwMatrixIsIdentity(const RwMatrix* m)
{
    // Compares values exactly and ignores the flags, so a tiny rounding residue is enough to
    // answer false.
    return m->right.x == 1.0f && m->right.y == 0.0f && m->right.z == 0.0f && m->up.x == 0.0f &&
           m->up.y == 1.0f && m->up.z == 0.0f && m->at.x == 0.0f && m->at.y == 0.0f &&
           m->at.z == 1.0f && m->pos.x == 0.0f && m->pos.y == 0.0f && m->pos.z == 0.0f;
}

RwMatrix* RwMatrixMultiply(RwMatrix* out, const RwMatrix* a, const RwMatrix* b)
{
    RwMatrix r;
    // The product applies a first, then b. a's pos is treated as a point, so b's pos is added to
    // it: moving x by 1 and then scaling x by 2 gives pos.x = 2, while the other order gives 1.
    r.right = _TransformVector(a->right, b);
    r.up = _TransformVector(a->up, b);
    r.at = _TransformVector(a->at, b);
    const RwV3d p = _TransformVector(a->pos, b);
    r.pos = {p.x + b->pos.x, p.y + b->pos.y, p.z + b->pos.z};
    // The product counts as orthonormal only when both factors do. The identity hint is dropped
    // even for identity times identity.
    r.flags = a->flags & b->flags & ~rwMATRIXINTERNALIDENTITY;
    r.pad1 = r.pad2 = r.pad3 = 0;
    *out = r;
    return out;
}

static RwMatrix* _Combine(RwMatrix* m, const RwMatrix* t, RwOpCombineType combine)
{
    RwMatrix r;
    switch (combine)
    {
    case rwCOMBINEREPLACE: *m = *t; return m;
    // Preconcat applies t before what m already does; postconcat applies it after. An unknown
    // combine answers null with m untouched.
    case rwCOMBINEPRECONCAT: RwMatrixMultiply(&r, t, m); break;
    case rwCOMBINEPOSTCONCAT: RwMatrixMultiply(&r, m, t); break;
    default: return nullptr;
    }
    *m = r;
    return m;
}

RwMatrix* RwMatrixTranslate(RwMatrix* m, const RwV3d* t, RwOpCombineType combine)
{
    RwMatrix tm;
    RwMatrixSetIdentity(&tm);
    tm.pos = *t;
    // Moving the origin leaves the axes orthonormal, so only the identity hint goes.
    tm.flags &= ~rwMATRIXINTERNALIDENTITY;
    return _Combine(m, &tm, combine);
}

RwMatrix* RwMatrixRotate(RwMatrix* m, const RwV3d* axis, RwReal angle, RwOpCombineType combine)
{
    RwV3d u;
    if (RwV3dNormalize(&u, axis) <= 0.0f)
        return nullptr;
    // Degrees to radians (pi / 180): 90 becomes about 1.5708.
    const RwReal rad = angle * 0.017453292f;
    const RwReal c = std::cos(rad);
    const RwReal s = std::sin(rad);
    const RwReal t = 1.0f - c;
    // Row-vector form of the rotation by angle about u (right-handed).
    RwMatrix r;
    RwMatrixSetIdentity(&r);
    r.flags = rwMATRIXTYPEORTHONORMAL;
    // For 90 degrees about z, c = 0, s = 1 and t = 1, so right becomes (0, 1, 0) and up becomes
    // (-1, 0, 0): x turns towards y.
    r.right = {t * u.x * u.x + c, t * u.x * u.y + s * u.z, t * u.x * u.z - s * u.y};
    r.up = {t * u.x * u.y - s * u.z, t * u.y * u.y + c, t * u.y * u.z + s * u.x};
    r.at = {t * u.x * u.z + s * u.y, t * u.y * u.z - s * u.x, t * u.z * u.z + c};
    return _Combine(m, &r, combine);
}

RwMatrix* RwMatrixScale(RwMatrix* m, const RwV3d* s, RwOpCombineType combine)
{
    RwMatrix r;
    RwMatrixSetIdentity(&r);
    // Scaled axes need not be unit length. With no flags here, the product in _Combine loses m's
    // orthonormal flag too.
    r.flags = 0;
    r.right.x = s->x;
    r.up.y = s->y;
    r.at.z = s->z;
    return _Combine(m, &r, combine);
}

RwMatrix* RwMatrixTransform(RwMatrix* m, const RwMatrix* t, RwOpCombineType combine)
{
    return _Combine(m, t, combine);
}

RwMatrix* RwMatrixInvert(RwMatrix* out, const RwMatrix* in)
{
    const RwV3d& a = in->right;
    const RwV3d& b = in->up;
    const RwV3d& c = in->at;
    RwV3d bc, ca, ab;
    RwV3dCrossProduct(&bc, &b, &c);
    RwV3dCrossProduct(&ca, &c, &a);
    RwV3dCrossProduct(&ab, &a, &b);
    const RwReal det = RwV3dDotProduct(&a, &bc);
    // A zero determinant means the axes are flat and no inverse exists; out is left untouched.
    // There is no tolerance, so a very small determinant still passes.
    if (det == 0.0f || !std::isfinite(det))
        return nullptr;
    const RwReal inv = 1.0f / det;
    // Columns of the inverse 3x3 are the cross products scaled by 1/det.
    RwMatrix r;
    r.right = {bc.x * inv, ca.x * inv, ab.x * inv};
    r.up = {bc.y * inv, ca.y * inv, ab.y * inv};
    r.at = {bc.z * inv, ca.z * inv, ab.z * inv};
    // Undoing the move comes before undoing the axes, so the new pos is the old one through the
    // inverse, negated. Scale 2 with pos.x = 6 inverts to scale 0.5 with pos.x = -3.
    const RwV3d p = _TransformVector(in->pos, &r);
    r.pos = {-p.x, -p.y, -p.z};
    r.flags = in->flags & ~rwMATRIXINTERNALIDENTITY;
    r.pad1 = r.pad2 = r.pad3 = 0;
    *out = r;
    return out;
}

RwMatrix* RwMatrixOrthoNormalize(RwMatrix* out, const RwMatrix* in)
{
    RwMatrix r = *in;
    // at keeps its direction and up gives way: right is made perpendicular to both, then up is
    // rebuilt from at and right. right needs normalizing because up and at may not be
    // perpendicular; the rebuilt up is already unit length when the other two are. pos is carried
    // over.
    RwV3dNormalize(&r.at, &in->at);
    RwV3dCrossProduct(&r.right, &in->up, &r.at);
    RwV3dNormalize(&r.right, &r.right);
    RwV3dCrossProduct(&r.up, &r.at, &r.right);
    r.flags |= rwMATRIXTYPEORTHONORMAL;
    r.flags &= ~rwMATRIXINTERNALIDENTITY;
    *out = r;
    return out;
}

RwMatrix* RwMatrixUpdate(RwMatrix* m)
{
    // For callers that have edited the fields directly: the rows are not examined, the flags
    // simply stop promising anything about them.
    m->flags &= ~(rwMATRIXTYPEORTHONORMAL | rwMATRIXINTERNALIDENTITY);
    return m;
}
