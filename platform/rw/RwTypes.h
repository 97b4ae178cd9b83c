#pragma once
// Basic types of the rendering kit: fixed-width integers, reals, vectors, colours, boxes and
// the 4x3 matrix. The kit works in row vectors: a point p maps to p * M, the rows of M being
// right, up, at and pos.

#include <cstddef>
#include <cstdint>

using RwInt8 = int8_t;
using RwUInt8 = uint8_t;
using RwInt16 = int16_t;
using RwUInt16 = uint16_t;
using RwInt32 = int32_t;
using RwUInt32 = uint32_t;
using RwInt64 = int64_t;
using RwUInt64 = uint64_t;
using RwReal = float;
using RwBool = int32_t;  // 0 false, anything else true
using RwChar = char;

struct RwV2d
{
    RwReal x, y;
};

struct RwV3d
{
    RwReal x, y, z;
};

struct RwRGBA
{
    RwUInt8 red, green, blue, alpha;
};

struct RwRGBAReal
{
    RwReal red, green, blue, alpha;
};

struct RwTexCoords
{
    RwReal u, v;
};

struct RwRect
{
    RwInt32 x, y, w, h;
};

struct RwSphere
{
    RwV3d center;
    RwReal radius;
};

// sup is the maximum corner, inf the minimum.
struct RwBBox
{
    RwV3d sup;
    RwV3d inf;
};

// Set on RwMatrix::flags when right, up and at are orthonormal.
constexpr RwUInt32 rwMATRIXTYPEORTHONORMAL = 0x00000003;
constexpr RwUInt32 rwMATRIXINTERNALIDENTITY = 0x00020000;

struct RwMatrix
{
    RwV3d right;
    RwUInt32 flags;
    RwV3d up;
    RwUInt32 pad1;
    RwV3d at;
    RwUInt32 pad2;
    RwV3d pos;
    RwUInt32 pad3;
};
static_assert(sizeof(RwMatrix) == 64);

// How a new transformation meets the one already held.
enum RwOpCombineType : RwInt32
{
    rwCOMBINEREPLACE = 0,     // the new one replaces it
    rwCOMBINEPRECONCAT = 1,   // new * old: applied before the old one
    rwCOMBINEPOSTCONCAT = 2,  // old * new: applied after the old one
};

// Vectors.
RwReal RwV3dDotProduct(const RwV3d* a, const RwV3d* b);
void RwV3dCrossProduct(RwV3d* out, const RwV3d* a, const RwV3d* b);
RwReal RwV3dLength(const RwV3d* v);
// Normalises in place into out; answers the original length (0 leaves out zero).
RwReal RwV3dNormalize(RwV3d* out, const RwV3d* in);
void RwV3dAdd(RwV3d* out, const RwV3d* a, const RwV3d* b);
void RwV3dSub(RwV3d* out, const RwV3d* a, const RwV3d* b);
void RwV3dScale(RwV3d* out, const RwV3d* in, RwReal s);
// Points get the translation, vectors do not. in and out may alias.
RwV3d* RwV3dTransformPoints(RwV3d* out, const RwV3d* in, RwInt32 count, const RwMatrix* m);
RwV3d* RwV3dTransformVectors(RwV3d* out, const RwV3d* in, RwInt32 count, const RwMatrix* m);

// Matrices (allocated ones come from the kit allocator).
RwMatrix* RwMatrixCreate();
RwBool RwMatrixDestroy(RwMatrix* m);
RwMatrix* RwMatrixSetIdentity(RwMatrix* m);
RwBool RwMatrixIsIdentity(const RwMatrix* m);
// out = a * b: apply a, then b. out may alias neither input.
RwMatrix* RwMatrixMultiply(RwMatrix* out, const RwMatrix* a, const RwMatrix* b);
RwMatrix* RwMatrixTranslate(RwMatrix* m, const RwV3d* t, RwOpCombineType combine);
// angle in degrees about the given axis (normalised here).
RwMatrix* RwMatrixRotate(RwMatrix* m, const RwV3d* axis, RwReal angle, RwOpCombineType combine);
RwMatrix* RwMatrixScale(RwMatrix* m, const RwV3d* s, RwOpCombineType combine);
RwMatrix* RwMatrixTransform(RwMatrix* m, const RwMatrix* t, RwOpCombineType combine);
// General affine inverse; a singular matrix answers null and leaves out unchanged.
RwMatrix* RwMatrixInvert(RwMatrix* out, const RwMatrix* in);
RwMatrix* RwMatrixOrthoNormalize(RwMatrix* out, const RwMatrix* in);
RwMatrix* RwMatrixUpdate(RwMatrix* m);
