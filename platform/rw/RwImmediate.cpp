/*
 * Holds the render state table and turns immediate-mode draw calls into primitive records. A draw
 * call checks its arguments, fills a record on the stack and submits it, which attaches the state
 * table, counts it and passes it to the Sky layer and then to the optional hook. 2D calls stand
 * alone, while 3D calls draw from a batch that must first be opened with RwIm3DTransform and is
 * closed with RwIm3DEnd. The table, the count and the batch share one object, so a module reset
 * clears them together.
 */
#include "platform/rw/RwImmediate.h"

#include "platform/rw/RwModules.h"
#include "platform/rw/RwSky.h"

namespace
{

// Reset by RwEngineInit (the hook stays: the graphics layer installs it once).
struct Immediate
{
    uintptr_t states[rwRENDERSTATECOUNT] = {};
    RwInt32 primitives = 0;
    // Borrowed from the caller, never freed here; the vertices must stay alive while the batch is
    // open.
    RwIm3DVertex* batch = nullptr;
    RwUInt32 batchVertices = 0;
    RwMatrix batchLtm{};
    RwUInt32 batchFlags = 0;
    bool batchOpen = false;
};
Immediate _im;
RwImPrimitiveFn _hook = nullptr;

// Expects a table that has just been zeroed: states not listed here, such as the texture raster
// and fog enable, start at 0.
void _DefaultStates()
{
    uintptr_t* s = _im.states;
    s[rwRENDERSTATETEXTUREADDRESS] = 1;
    s[rwRENDERSTATETEXTUREADDRESSU] = 1;
    s[rwRENDERSTATETEXTUREADDRESSV] = 1;
    s[rwRENDERSTATETEXTUREPERSPECTIVE] = 1;
    s[rwRENDERSTATEZTESTENABLE] = 1;
    s[rwRENDERSTATESHADEMODE] = rwSHADEMODEGOURAUD;
    s[rwRENDERSTATEZWRITEENABLE] = 1;
    s[rwRENDERSTATETEXTUREFILTER] = 2;  // linear
    // Ordinary transparency: a source alpha of 0.25 gives a quarter of the new colour plus three
    // quarters of what is already there.
    s[rwRENDERSTATESRCBLEND] = rwBLENDSRCALPHA;
    s[rwRENDERSTATEDESTBLEND] = rwBLENDINVSRCALPHA;
    s[rwRENDERSTATEFOGTYPE] = 1;
    s[rwRENDERSTATECULLMODE] = rwCULLMODECULLBACK;
    s[rwRENDERSTATEALPHATESTFUNCTION] = rwALPHATESTFUNCTIONGREATER;
}

bool _ValidType(RwPrimitiveType type)
{
    return type >= rwPRIMTYPELINELIST && type <= rwPRIMTYPEPOINTLIST;
}

void _Submit(RwImPrimitive& p)
{
    // This is the live table, not a copy, and the record itself is on the caller's stack. A
    // receiver that needs either after it returns must copy it.
    p.renderStates = _im.states;
    ++_im.primitives;
    _rwSkyImmediate(&p);
    if (_hook != nullptr)
        _hook(&p);
}

bool _IndicesInRange(const RwImVertexIndex* indices, RwInt32 numIndices, RwInt32 numVertices)
{
    if (indices == nullptr || numIndices <= 0)
        return false;
    // Indices are unsigned, so only the upper bound is tested: with 4 vertices, 0 to 3 pass and 4
    // fails. A null or empty index list has already been refused.
    for (RwInt32 i = 0; i < numIndices; ++i)
        if (indices[i] >= numVertices)
            return false;
    return true;
}

}  // namespace

void _rwImmediateModuleReset()
{
    // This also drops an open 3D batch. The defaults must come after it, or they would be wiped.
    _im = Immediate{};
    _DefaultStates();
}

RwBool RwRenderStateSet(RwRenderState state, void* value)
{
    if (state <= rwRENDERSTATENARENDERSTATE || state >= rwRENDERSTATECOUNT)
        return 0;
    _im.states[state] = reinterpret_cast<uintptr_t>(value);
    // The combined address state overwrites both axes, but setting U or V alone leaves the
    // combined entry as it was.
    if (state == rwRENDERSTATETEXTUREADDRESS)
        _im.states[rwRENDERSTATETEXTUREADDRESSU] = _im.states[rwRENDERSTATETEXTUREADDRESSV] =
            _im.states[state];
    // Called after the table is written, so the new value can already be read there.
    _rwSkyRenderStateChanged(state);
    return 1;
}

RwBool RwRenderStateGet(RwRenderState state, void* value)
{
    if (state <= rwRENDERSTATENARENDERSTATE || state >= rwRENDERSTATECOUNT || value == nullptr)
        return 0;
    *static_cast<void**>(value) = reinterpret_cast<void*>(_im.states[state]);
    return 1;
}

const uintptr_t* RwRenderStateTable()
{
    return _im.states;
}

RwReal RwIm2DGetNearScreenZ()
{
    return 0.0f;
}

RwReal RwIm2DGetFarScreenZ()
{
    return 1.0f;
}

static RwBool _Render2D(RwPrimitiveType type, RwIm2DVertex* vertices, RwInt32 numVertices,
                        RwImVertexIndex* indices, RwInt32 numIndices)
{
    // Zeroing leaves the 3D vertices, matrix and flags empty for a 2D primitive.
    RwImPrimitive p{};
    p.type = type;
    p.dimensions = 2;
    p.vertices2d = vertices;
    p.numVertices = numVertices;
    p.indices = indices;
    p.numIndices = numIndices;
    _Submit(p);
    return 1;
}

RwBool RwIm2DRenderPrimitive(RwPrimitiveType type, RwIm2DVertex* vertices, RwInt32 numVertices)
{
    if (!_ValidType(type) || vertices == nullptr || numVertices <= 0)
        return 0;
    return _Render2D(type, vertices, numVertices, nullptr, 0);
}

RwBool RwIm2DRenderIndexedPrimitive(RwPrimitiveType type, RwIm2DVertex* vertices,
                                    RwInt32 numVertices, RwImVertexIndex* indices,
                                    RwInt32 numIndices)
{
    if (!_ValidType(type) || vertices == nullptr || numVertices <= 0 ||
        !_IndicesInRange(indices, numIndices, numVertices))
        return 0;
    return _Render2D(type, vertices, numVertices, indices, numIndices);
}

RwBool RwIm2DRenderTriangle(RwIm2DVertex* vertices, RwInt32 numVertices, RwInt32 v1, RwInt32 v2,
                            RwInt32 v3)
{
    // Checked before narrowing to 16 bits: 65536 would otherwise become 0 and pass the later range
    // test. The comparison with numVertices happens in the indexed call.
    if (v1 < 0 || v2 < 0 || v3 < 0 || v1 > 0xFFFF || v2 > 0xFFFF || v3 > 0xFFFF)
        return 0;
    RwImVertexIndex idx[3] = {static_cast<RwImVertexIndex>(v1), static_cast<RwImVertexIndex>(v2),
                              static_cast<RwImVertexIndex>(v3)};
    return RwIm2DRenderIndexedPrimitive(rwPRIMTYPETRILIST, vertices, numVertices, idx, 3);
}

RwBool RwIm2DRenderLine(RwIm2DVertex* vertices, RwInt32 numVertices, RwInt32 v1, RwInt32 v2)
{
    // The same guard against wrapping as for triangles.
    if (v1 < 0 || v2 < 0 || v1 > 0xFFFF || v2 > 0xFFFF)
        return 0;
    RwImVertexIndex idx[2] = {static_cast<RwImVertexIndex>(v1), static_cast<RwImVertexIndex>(v2)};
    return RwIm2DRenderIndexedPrimitive(rwPRIMTYPELINELIST, vertices, numVertices, idx, 2);
}

void* RwIm3DTransform(RwIm3DVertex* vertices, RwUInt32 numVertices, const RwMatrix* ltm,
                      RwUInt32 flags)
{
    // The limit of 65536 vertices matches what 16-bit indices can reach, 0 to 65535. A refused
    // call leaves an open batch unchanged.
    if (_im.batchOpen || vertices == nullptr || numVertices == 0 || numVertices > 0x10000)
        return nullptr;
    _im.batch = vertices;
    _im.batchVertices = numVertices;
    if (ltm != nullptr)
        _im.batchLtm = *ltm;
    else
        RwMatrixSetIdentity(&_im.batchLtm);
    _im.batchFlags = flags;
    _im.batchOpen = true;
    return vertices;
}

static RwBool _Render3D(RwPrimitiveType type, RwImVertexIndex* indices, RwInt32 numIndices)
{
    // The batch is only read here, so several primitives can be drawn from it before RwIm3DEnd.
    RwImPrimitive p{};
    p.type = type;
    p.dimensions = 3;
    p.vertices3d = _im.batch;
    p.numVertices = static_cast<RwInt32>(_im.batchVertices);
    p.indices = indices;
    p.numIndices = numIndices;
    p.ltm = &_im.batchLtm;
    p.flags = _im.batchFlags;
    _Submit(p);
    return 1;
}

RwBool RwIm3DRenderPrimitive(RwPrimitiveType type)
{
    if (!_im.batchOpen || !_ValidType(type))
        return 0;
    return _Render3D(type, nullptr, 0);
}

RwBool RwIm3DRenderIndexedPrimitive(RwPrimitiveType type, RwImVertexIndex* indices,
                                    RwInt32 numIndices)
{
    if (!_im.batchOpen || !_ValidType(type) ||
        !_IndicesInRange(indices, numIndices, static_cast<RwInt32>(_im.batchVertices)))
        return 0;
    return _Render3D(type, indices, numIndices);
}

RwBool RwIm3DEnd()
{
    if (!_im.batchOpen)
        return 0;
    // The matrix and flags may stay behind, because the next RwIm3DTransform overwrites both. A
    // second end without a new batch answers 0.
    _im.batchOpen = false;
    _im.batch = nullptr;
    _im.batchVertices = 0;
    return 1;
}

// There is one hook at a time: a new one replaces the old, and null removes it.
void RwImSetPrimitiveHook(RwImPrimitiveFn fn)
{
    _hook = fn;
}

// Draw calls refused by their checks are not counted, and the count includes a primitive already
// while its hook runs.
RwInt32 RwImGetPrimitiveCount()
{
    return _im.primitives;
}
