#pragma once
// Render states and immediate-mode 2D/3D drawing. The kit keeps the state table and hands
// every primitive, with the states current at that moment, to the graphics layer's hooks;
// without hooks the primitives are only counted.

#include "platform/rw/RwTypes.h"

struct RwRaster;

enum RwRenderState : RwInt32
{
    rwRENDERSTATENARENDERSTATE = 0,
    rwRENDERSTATETEXTURERASTER,
    rwRENDERSTATETEXTUREADDRESS,
    rwRENDERSTATETEXTUREADDRESSU,
    rwRENDERSTATETEXTUREADDRESSV,
    rwRENDERSTATETEXTUREPERSPECTIVE,
    rwRENDERSTATEZTESTENABLE,
    rwRENDERSTATESHADEMODE,
    rwRENDERSTATEZWRITEENABLE,
    rwRENDERSTATETEXTUREFILTER,
    rwRENDERSTATESRCBLEND,
    rwRENDERSTATEDESTBLEND,
    rwRENDERSTATEVERTEXALPHAENABLE,
    rwRENDERSTATEBORDERCOLOR,
    rwRENDERSTATEFOGENABLE,
    rwRENDERSTATEFOGCOLOR,
    rwRENDERSTATEFOGTYPE,
    rwRENDERSTATECULLMODE,
    rwRENDERSTATEALPHATESTFUNCTION,
    rwRENDERSTATEALPHATESTFUNCTIONREF,
    rwRENDERSTATECOUNT
};

enum RwShadeMode : RwInt32
{
    rwSHADEMODEFLAT = 1,
    rwSHADEMODEGOURAUD = 2,
};

enum RwBlendFunction : RwInt32
{
    rwBLENDZERO = 1,
    rwBLENDONE = 2,
    rwBLENDSRCCOLOR = 3,
    rwBLENDINVSRCCOLOR = 4,
    rwBLENDSRCALPHA = 5,
    rwBLENDINVSRCALPHA = 6,
    rwBLENDDESTALPHA = 7,
    rwBLENDINVDESTALPHA = 8,
    rwBLENDDESTCOLOR = 9,
    rwBLENDINVDESTCOLOR = 10,
    rwBLENDSRCALPHASAT = 11,
};

enum RwCullMode : RwInt32
{
    rwCULLMODECULLNONE = 1,
    rwCULLMODECULLBACK = 2,
    rwCULLMODECULLFRONT = 3,
};

enum RwAlphaTestFunction : RwInt32
{
    rwALPHATESTFUNCTIONNEVER = 1,
    rwALPHATESTFUNCTIONLESS = 2,
    rwALPHATESTFUNCTIONEQUAL = 3,
    rwALPHATESTFUNCTIONLESSEQUAL = 4,
    rwALPHATESTFUNCTIONGREATER = 5,
    rwALPHATESTFUNCTIONNOTEQUAL = 6,
    rwALPHATESTFUNCTIONGREATEREQUAL = 7,
    rwALPHATESTFUNCTIONALWAYS = 8,
};

// Values travel as pointer-sized words (integers, enumerations or a raster pointer).
RwBool RwRenderStateSet(RwRenderState state, void* value);
RwBool RwRenderStateGet(RwRenderState state, void* value);  // value points at a void*
// The whole table (indexed by RwRenderState) for the graphics layer.
const uintptr_t* RwRenderStateTable();

enum RwPrimitiveType : RwInt32
{
    rwPRIMTYPENAPRIMTYPE = 0,
    rwPRIMTYPELINELIST = 1,
    rwPRIMTYPEPOLYLINE = 2,
    rwPRIMTYPETRILIST = 3,
    rwPRIMTYPETRISTRIP = 4,
    rwPRIMTYPETRIFAN = 5,
    rwPRIMTYPEPOINTLIST = 6,
};

using RwImVertexIndex = RwUInt16;

// A screen-space vertex: pixels, screen Z, 1/camera Z, colour as 0xAARRGGBB, texture u, v.
struct RwIm2DVertex
{
    RwReal x, y, z;
    RwReal rhw;
    RwUInt32 emissiveColor;
    RwReal u, v;
};

inline void RwIm2DVertexSetScreenX(RwIm2DVertex* v, RwReal x)
{
    v->x = x;
}
inline void RwIm2DVertexSetScreenY(RwIm2DVertex* v, RwReal y)
{
    v->y = y;
}
inline void RwIm2DVertexSetScreenZ(RwIm2DVertex* v, RwReal z)
{
    v->z = z;
}
inline void RwIm2DVertexSetRecipCameraZ(RwIm2DVertex* v, RwReal r)
{
    v->rhw = r;
}
inline void RwIm2DVertexSetIntRGBA(RwIm2DVertex* v, RwUInt8 r, RwUInt8 g, RwUInt8 b, RwUInt8 a)
{
    v->emissiveColor = (RwUInt32{a} << 24) | (RwUInt32{r} << 16) | (RwUInt32{g} << 8) | RwUInt32{b};
}
inline void RwIm2DVertexSetU(RwIm2DVertex* v, RwReal u, RwReal)
{
    v->u = u;
}
inline void RwIm2DVertexSetV(RwIm2DVertex* v, RwReal vv, RwReal)
{
    v->v = vv;
}

// Screen Z of the near and far planes for 2D vertices.
RwReal RwIm2DGetNearScreenZ();
RwReal RwIm2DGetFarScreenZ();

// Fail for an unknown primitive, no vertices, or an index outside the vertices.
RwBool RwIm2DRenderPrimitive(RwPrimitiveType type, RwIm2DVertex* vertices, RwInt32 numVertices);
RwBool RwIm2DRenderIndexedPrimitive(RwPrimitiveType type, RwIm2DVertex* vertices,
                                    RwInt32 numVertices, RwImVertexIndex* indices,
                                    RwInt32 numIndices);
RwBool RwIm2DRenderTriangle(RwIm2DVertex* vertices, RwInt32 numVertices, RwInt32 v1, RwInt32 v2,
                            RwInt32 v3);
RwBool RwIm2DRenderLine(RwIm2DVertex* vertices, RwInt32 numVertices, RwInt32 v1, RwInt32 v2);

// An object-space vertex.
struct RwIm3DVertex
{
    RwV3d objVertex;
    RwV3d objNormal;
    RwUInt32 color;  // 0xAARRGGBB
    RwReal u, v;
};

enum RwIm3DTransformFlags : RwUInt32
{
    rwIM3D_VERTEXUV = 0x01,
    rwIM3D_ALLOPAQUE = 0x02,
    rwIM3D_NOCLIP = 0x04,
    rwIM3D_VERTEXXYZ = 0x08,
    rwIM3D_VERTEXRGBA = 0x10,
};

// Starts a 3D batch: the vertices are taken by reference until RwIm3DEnd, with the matrix
// (null: identity) copied. Answers the vertices, or null when a batch is already open.
void* RwIm3DTransform(RwIm3DVertex* vertices, RwUInt32 numVertices, const RwMatrix* ltm,
                      RwUInt32 flags);
RwBool RwIm3DRenderPrimitive(RwPrimitiveType type);
RwBool RwIm3DRenderIndexedPrimitive(RwPrimitiveType type, RwImVertexIndex* indices,
                                    RwInt32 numIndices);
RwBool RwIm3DEnd();

// What the graphics layer receives.
struct RwImPrimitive
{
    RwPrimitiveType type;
    RwInt32 dimensions;              // 2 or 3
    const RwIm2DVertex* vertices2d;  // for 2D
    const RwIm3DVertex* vertices3d;  // for 3D
    RwInt32 numVertices;
    const RwImVertexIndex* indices;  // null when not indexed
    RwInt32 numIndices;
    const RwMatrix* ltm;            // 3D only
    RwUInt32 flags;                 // 3D transform flags
    const uintptr_t* renderStates;  // the state table at the time of the call
};
using RwImPrimitiveFn = void (*)(const RwImPrimitive* primitive);
void RwImSetPrimitiveHook(RwImPrimitiveFn fn);
// Primitives submitted since the engine was initialised.
RwInt32 RwImGetPrimitiveCount();
