/*
 * Rebuilds a clump from a binary stream, with its frames, geometries, atomics, lights and cameras.
 * RpClumpStreamRead drives the order: counts, frame list, geometry list, then the objects, which
 * name their frame or geometry by index into those lists, and last the clump's own plugin chunks.
 * The lists are temporary: the clump takes over the frames through its root, and atomics keep
 * their own geometry references. The readers for single objects expect their chunk header to be
 * consumed already, and on failure they return null after destroying what they made.
 */
#include <cmath>

#include "src/stream/PluginStream.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamRead.h"

namespace
{

// Mirrors a frame in the stream byte for byte: four vectors of 12 bytes, then two 4-byte integers,
// 56 in all. The size also serves to check the frame count against the stream.
struct FrameRecord
{
    RwV3d right, up, at, pos;
    RwInt32 parentIndex;
    RwUInt32 flags;
};
static_assert(sizeof(FrameRecord) == 56);

// Filled directly from the chunk, so the order and width of the fields are the file format; the
// last word is read but has no effect.
struct AtomicStruct
{
    RwInt32 frameIndex;
    RwInt32 geomIndex;
    RwUInt32 flags;
    RwUInt32 unused;
};

// Five reals and two 16-bit values, 24 bytes; the readers use only the low byte of flags and type.
struct LightStruct
{
    RwReal radius;
    RwReal red, green, blue;
    RwReal minusCosAngle;
    RwUInt16 flags;
    RwUInt16 type;
};
static_assert(sizeof(LightStruct) == 24);

// Two vectors of 8 bytes, three reals and the projection: 32 bytes, read in one piece.
struct CameraStruct
{
    RwV2d viewWindow;
    RwV2d viewOffset;
    RwReal nearPlane, farPlane, fogPlane;
    RwUInt32 projection;
};
static_assert(sizeof(CameraStruct) == 32);

// Orthonormal when the axes have unit length, are perpendicular and right-handed, within
// the tolerances files are written with.
bool _IsOrthonormal(const RwMatrix& m)
{
    // Errors are squared and summed over the three axes. One axis with a squared length of 1.05
    // adds 0.0025 and passes, one with 1.2 adds 0.04 and fails.
    auto sq = [](RwReal x) { return x * x; };
    const RwReal normal = sq(RwV3dDotProduct(&m.right, &m.right) - 1.0f) +
                          sq(RwV3dDotProduct(&m.up, &m.up) - 1.0f) +
                          sq(RwV3dDotProduct(&m.at, &m.at) - 1.0f);
    const RwReal ortho = sq(RwV3dDotProduct(&m.right, &m.up)) + sq(RwV3dDotProduct(&m.up, &m.at)) +
                         sq(RwV3dDotProduct(&m.at, &m.right));
    RwV3d cross;
    RwV3dCrossProduct(&cross, &m.up, &m.at);
    // The determinant is about 1 for right-handed axes and -1 for mirrored ones, which the two
    // sums above cannot tell apart.
    const RwReal det = RwV3dDotProduct(&m.right, &cross);
    return normal <= 0.01f && ortho <= 0.01f && det >= 0.99f;
}

void _DestroyFrames(rwFrameList* list, RwInt32 count)
{
    // Goes backwards because a parent always has a lower index than its children, so children are
    // destroyed before their parents.
    for (RwInt32 i = count - 1; i >= 0; --i)
        RwFrameDestroy(list->frames[i]);
}

void _DropGeometryList(rpGeometryList* list)
{
    // Gives up the list's own reference to each geometry; one that an atomic has taken as well
    // lives on with that atomic.
    for (RwInt32 i = 0; i < list->numGeometries; ++i)
        RpGeometryDestroy(list->geometries[i]);
    RwFree(list->geometries);
    *list = rpGeometryList{};
}

// The frame a clump's light or camera hangs on: a struct chunk with its index in the frame
// list; null when missing or out of range.
RwFrame* _ReadFrameRef(RwStream* stream, const rwFrameList& frames)
{
    // The index starts out of range, and every failure ends in null, so callers need a single
    // test.
    RwInt32 frameIndex = -1;
    if (!RwStreamFindChunk(stream, rwID_STRUCT, nullptr, nullptr) ||
        RwStreamReadInt32(stream, &frameIndex, 4) == nullptr || frameIndex < 0 ||
        frameIndex >= frames.numFrames)
        return nullptr;
    return frames.frames[frameIndex];
}

}  // namespace

// ---- frame list -------------------------------------------------------------------------

rwFrameList* _rwFrameListStreamRead(RwStream* stream, rwFrameList* frameList)
{
    *frameList = rwFrameList{};
    // Works in two passes, as the stream does: first all the frame records, then the plugin chunks
    // of each frame in the same order.
    RwInt32 count;
    if (!RwStreamFindChunk(stream, rwID_STRUCT, nullptr, nullptr) ||
        RwStreamReadInt32(stream, &count, 4) == nullptr)
        return nullptr;
    // Checked before allocating, so a count the stream cannot hold does not lead to a huge
    // request.
    if (!_rwStreamCheckCount(stream, count, sizeof(FrameRecord), rwID_WORLDPLUGIN))
        return nullptr;
    if (count > 0 &&
        (frameList->frames = _rwStreamAlloc<RwFrame*>(count, rwID_WORLDPLUGIN)) == nullptr)
        return nullptr;
    RwInt32 made = 0;
    bool ok = true;
    for (RwInt32 i = 0; ok && i < count; ++i)
    {
        FrameRecord r;
        // The second read covers two adjacent fields, parentIndex and flags, with its 8 bytes.
        ok = RwStreamReadReal(stream, reinterpret_cast<RwReal*>(&r), 48) != nullptr &&
             RwStreamReadInt32(stream, &r.parentIndex, 8) != nullptr;
        // A parent must be an earlier frame; only the first frame may be a root, so the
        // clump's frame owns the whole list.
        if (ok &&
            (r.parentIndex >= i || (r.parentIndex < 0 && i != 0) || (i == 0 && r.parentIndex >= 0)))
        {
            // Frame 0 must have a negative parent index, while frame 3 may name only 0, 1 or 2.
            _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_READ);
            ok = false;
        }
        RwFrame* f = ok ? RwFrameCreate() : nullptr;
        if (f == nullptr)
        {
            ok = false;
            break;
        }
        frameList->frames[made++] = f;
        RwMatrix* m = RwFrameGetMatrix(f);
        m->right = r.right;
        m->up = r.up;
        m->at = r.at;
        m->pos = r.pos;
        // Orthonormal axes get the type flag and lose the identity flag, which a new frame's
        // matrix may carry. Otherwise all flags are cleared, so nothing is assumed about the
        // matrix.
        m->flags = _IsOrthonormal(*m)
                       ? (m->flags & ~rwMATRIXINTERNALIDENTITY) | rwMATRIXTYPEORTHONORMAL
                       : 0u;
        // The parent exists already, because its index is lower than that of the frame being made.
        if (r.parentIndex >= 0)
            RwFrameAddChild(frameList->frames[r.parentIndex], f);
    }
    frameList->numFrames = made;
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_FRAME);
    for (RwInt32 i = 0; ok && i < made; ++i)
        ok = _rwPluginRegistryReadDataChunks(reg, stream, frameList->frames[i]) != nullptr;
    if (!ok)
    {
        // The frames must go before the array that lists them; afterwards the caller finds an
        // empty list.
        _DestroyFrames(frameList, made);
        _rwFrameListDeinitialize(frameList);
        return nullptr;
    }
    return frameList;
}

void _rwFrameListDeinitialize(rwFrameList* frameList)
{
    // Frees the array only. The frames themselves belong to the clump or are destroyed separately.
    if (frameList->numFrames != 0 || frameList->frames != nullptr)
        RwFree(frameList->frames);
    *frameList = rwFrameList{};
}

// ---- geometry list ----------------------------------------------------------------------

rpGeometryList* GeometryListStreamRead(RwStream* stream, rpGeometryList* geomList)
{
    *geomList = rpGeometryList{};
    RwInt32 count;
    if (!RwStreamFindChunk(stream, rwID_STRUCT, nullptr, nullptr) ||
        RwStreamReadInt32(stream, &count, 4) == nullptr)
        return nullptr;
    if (!_rwStreamCheckCount(stream, count, rwCHUNKHEADERSIZE, rwID_WORLDPLUGIN))
        return nullptr;
    if (count > 0 &&
        (geomList->geometries = _rwStreamAlloc<RpGeometry*>(count, rwID_WORLDPLUGIN)) == nullptr)
        return nullptr;
    for (RwInt32 i = 0; i < count; ++i)
    {
        RpGeometry* g = RwStreamFindChunk(stream, rwID_GEOMETRY, nullptr, nullptr)
                            ? RpGeometryStreamRead(stream)
                            : nullptr;
        if (g == nullptr)
        {
            _DropGeometryList(geomList);
            return nullptr;
        }
        // The count grows only with a geometry that was read, so _DropGeometryList after a failure
        // touches just the entries that are filled.
        geomList->geometries[geomList->numGeometries++] = g;
    }
    return geomList;
}

// ---- atomics, lights, cameras -----------------------------------------------------------

RpAtomic* ClumpAtomicStreamRead(RwStream* stream, rwFrameList* frameList, rpGeometryList* geomList)
{
    // An index is checked and used only when its list has entries. With an empty geometry list the
    // geometry is expected inside the atomic's own chunk.
    AtomicStruct s;
    if (!_rwStreamReadStruct(stream, &s, sizeof(s), rwID_WORLDPLUGIN))
        return nullptr;
    // Indices from the file must name entries of the lists.
    if ((frameList->numFrames > 0 && (s.frameIndex < 0 || s.frameIndex >= frameList->numFrames)) ||
        (geomList->numGeometries > 0 &&
         (s.geomIndex < 0 || s.geomIndex >= geomList->numGeometries)))
    {
        _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_READ);
        return nullptr;
    }
    RpAtomic* a = RpAtomicCreate();
    if (a == nullptr)
        return nullptr;
    // Only the low 8 bits of the stored flags are kept, as the object's flag field is one byte
    // wide.
    a->object.object.flags = static_cast<RwUInt8>(s.flags & 0xFF);
    if (frameList->numFrames > 0)
        RpAtomicSetFrame(a, frameList->frames[s.frameIndex]);
    if (geomList->numGeometries > 0)
    {
        RpAtomicSetGeometry(a, geomList->geometries[s.geomIndex], 0);
    }
    else
    {
        RpGeometry* g = RwStreamFindChunk(stream, rwID_GEOMETRY, nullptr, nullptr)
                            ? RpGeometryStreamRead(stream)
                            : nullptr;
        if (g == nullptr)
        {
            RpAtomicDestroy(a);
            return nullptr;
        }
        RpAtomicSetGeometry(a, g, 0);
        // The atomic now holds its own reference, so the one from reading is given back; keeping
        // it would leak the geometry.
        RpGeometryDestroy(g);
    }
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_ATOMIC);
    // Cleared ahead of this atomic's plugin chunks and applied after them, so the order of the
    // three steps matters.
    _rpRightToRenderClear(rpRIGHTSKIND_ATOMIC);
    if (_rwPluginRegistryReadDataChunks(reg, stream, a) == nullptr)
    {
        RpAtomicDestroy(a);
        return nullptr;
    }
    _rpRightToRenderApply(rpRIGHTSKIND_ATOMIC, reg, a);
    return a;
}

RpLight* RpLightStreamRead(RwStream* stream)
{
    LightStruct s;
    if (!_rwStreamReadStruct(stream, &s, sizeof(s), rwID_WORLDPLUGIN))
        return nullptr;
    RpLight* l = RpLightCreate(s.type & 0xFF);
    if (l == nullptr)
        return nullptr;
    l->radius = s.radius;
    l->color.red = s.red;
    l->color.green = s.green;
    l->color.blue = s.blue;
    l->minusCosAngle = s.minusCosAngle;
    // Marks a light whose three colour parts are exactly equal; 0.5, 0.5, 0.5 is grey, while any
    // difference clears the mark.
    l->object.object.privateFlags =
        (s.red == s.green && s.green == s.blue) ? rpLIGHTPRIVATENOCHROMA : 0;
    l->object.object.flags = static_cast<RwUInt8>(s.flags & 0xFF);
    // The helper destroys the light itself if a plugin chunk fails, so there is no cleanup here.
    return _rwPluginRegistryReadDataChunksOrDestroy(rwPLUGINKIND_LIGHT, stream, l, RpLightDestroy);
}

RwCamera* RwCameraStreamRead(RwStream* stream)
{
    CameraStruct s;
    if (!_rwStreamReadStruct(stream, &s, sizeof(s), rwID_COREPLUGIN))
        return nullptr;
    RwCamera* c = RwCameraCreate();
    if (c == nullptr)
        return nullptr;
    // The camera is already destroyed when this returns null, and must not be touched again.
    if (_rwPluginRegistryReadDataChunksOrDestroy(rwPLUGINKIND_CAMERA, stream, c, RwCameraDestroy) ==
        nullptr)
        return nullptr;
    // The kit refuses degenerate values (a zero window, near not below far); the camera then
    // keeps its defaults for them.
    (void)RwCameraSetViewWindow(c, &s.viewWindow);
    (void)RwCameraSetViewOffset(c, &s.viewOffset);
    (void)RwCameraSetFarClipPlane(c, s.farPlane);
    (void)RwCameraSetNearClipPlane(c, s.nearPlane);
    c->fogPlane = s.fogPlane;
    // An unknown projection value is ignored, and the camera keeps the one it was created with.
    if (s.projection == rwPERSPECTIVE || s.projection == rwPARALLEL)
        (void)RwCameraSetProjection(c, static_cast<RwCameraProjection>(s.projection));
    return c;
}

// ---- clump ------------------------------------------------------------------------------

RpClump* RpClumpStreamRead(RwStream* stream)
{
    // Atomics, lights and cameras, in that order. Starting at zero matters for older streams,
    // which store only the first.
    RwInt32 counts[3] = {0, 0, 0};
    RwUInt32 length, version;
    if (!RwStreamFindChunk(stream, rwID_STRUCT, &length, &version))
        return nullptr;
    // Versions before lights were stored have a 4-byte struct, later ones 12 bytes. A longer
    // struct is accepted and its rest skipped, for example 4 bytes when the length is 16.
    const RwUInt32 want = version < rwCLUMPLIGHTSVERSION ? 4u : 12u;
    if (length < want || RwStreamReadInt32(stream, counts, want) == nullptr ||
        (length > want && RwStreamSkip(stream, length - want) == nullptr))
    {
        _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_READ);
        return nullptr;
    }
    // Each atomic, light and camera is at least a chunk header in the stream.
    for (RwInt32 n : counts)
        if (!_rwStreamCheckCount(stream, n, rwCHUNKHEADERSIZE, rwID_WORLDPLUGIN))
            return nullptr;
    RpClump* clump = RpClumpCreate();
    if (clump == nullptr)
        return nullptr;
    rwFrameList frames{};
    rpGeometryList geoms{};
    bool framesOwned = false;  // the clump owns them once its frame is set
    bool ok = RwStreamFindChunk(stream, rwID_FRAMELIST, nullptr, nullptr) &&
              _rwFrameListStreamRead(stream, &frames) != nullptr;
    bool haveFrames = ok;
    // A clump needs at least one frame, since the first becomes its root.
    ok = ok && frames.numFrames > 0;
    if (ok)
    {
        RpClumpSetFrame(clump, frames.frames[0]);
        framesOwned = true;
    }
    ok = ok && RwStreamFindChunk(stream, rwID_GEOMETRYLIST, nullptr, nullptr) &&
         GeometryListStreamRead(stream, &geoms) != nullptr;
    for (RwInt32 i = 0; ok && i < counts[0]; ++i)
    {
        RpAtomic* a = RwStreamFindChunk(stream, rwID_ATOMIC, nullptr, nullptr)
                          ? ClumpAtomicStreamRead(stream, &frames, &geoms)
                          : nullptr;
        ok = a != nullptr;
        // An atomic that was not added has no owner, so it is destroyed here; the ones added
        // before go with the clump.
        if (ok && RpClumpAddAtomic(clump, a) == nullptr)
        {
            RpAtomicDestroy(a);
            ok = false;
        }
    }
    for (RwInt32 i = 0; ok && i < counts[1]; ++i)
    {
        // The frame index precedes the light's chunk in the stream, so it has to be read first. A
        // bad index leaves the light null and ends the loop.
        RwFrame* f = _ReadFrameRef(stream, frames);
        RpLight* l = f != nullptr && RwStreamFindChunk(stream, rwID_LIGHT, nullptr, nullptr)
                         ? RpLightStreamRead(stream)
                         : nullptr;
        ok = l != nullptr;
        if (ok && RpClumpAddLight(clump, RpLightSetFrame(l, f)) == nullptr)
        {
            RpLightDestroy(l);
            ok = false;
        }
    }
    for (RwInt32 i = 0; ok && i < counts[2]; ++i)
    {
        RwFrame* f = _ReadFrameRef(stream, frames);
        RwCamera* c = f != nullptr && RwStreamFindChunk(stream, rwID_CAMERA, nullptr, nullptr)
                          ? RwCameraStreamRead(stream)
                          : nullptr;
        ok = c != nullptr;
        if (ok && RpClumpAddCamera(clump, RwCameraSetFrame(c, f)) == nullptr)
        {
            RwCameraDestroy(c);
            ok = false;
        }
    }
    // The atomics hold their own geometry references.
    _DropGeometryList(&geoms);
    // Frames the clump has taken over are left alone, because RpClumpDestroy deals with them and a
    // second destroy would hit freed memory.
    if (haveFrames && !framesOwned)
        _DestroyFrames(&frames, frames.numFrames);
    _rwFrameListDeinitialize(&frames);
    ok = ok && _rwPluginRegistryReadDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_CLUMP), stream,
                                               clump) != nullptr;
    if (!ok)
    {
        RpClumpDestroy(clump);
        // Set last, so any failure after the counts were checked reports the same read error,
        // whatever code was set deeper down.
        _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_READ);
        return nullptr;
    }
    return clump;
}
