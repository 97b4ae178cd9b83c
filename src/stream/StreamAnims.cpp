/*
 * Moves animation data between binary streams and the objects that use it: node hierarchies on
 * frames, delta-morph targets on geometries, skeletal keyframes and face animations. The two
 * attach functions at the end reserve plugin data and register the read, write and size callbacks,
 * so they must run before objects carrying these extensions are streamed. For each extension the
 * three callbacks describe one byte layout and must change together. Keyframe links are pointers
 * in memory but byte offsets in the stream, which is why stored and host keyframe sizes are kept
 * apart throughout.
 */
#include "src/stream/StreamAnims.h"

#include <cstring>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "src/stream/PluginStream.h"
#include "src/stream/StreamPlugins.h"
#include "src/stream/StreamRead.h"

namespace
{

// Upper limit for the keyframe size a stored hierarchy may ask for; _HAnimRead rejects larger or
// negative values before creating the interpolator.
constexpr RwInt32 kMaxKeyFrameSize = 1024;
// Counts the stored bytes of a target name, including the terminator that _DMorphWrite adds.
constexpr RwUInt32 kMaxNameLength = 256;

// ---- hierarchy --------------------------------------------------------------------------

void* _HAnimDtor(void* object, RwInt32 offset, RwInt32)
{
    RpHAnimFrameExtension* x = RwPluginData<RpHAnimFrameExtension>(object, offset);
    RpHAnimHierarchyDestroy(x->hierarchy);
    // The extension stays in the frame's plugin memory, so the pointer is cleared to keep it from
    // dangling after the hierarchy is gone.
    x->hierarchy = nullptr;
    return object;
}

// A hierarchy stores the console's size of its keyframes: 36 bytes for the standard keyframe,
// whose link to the previous keyframe is 32 bits there. Here that link is a host pointer, so the
// hierarchy's interpolator must hold the host's larger keyframe, or no animation of the standard
// scheme could be made current on it.
RwInt32 _HostKeyFrameSize(RwInt32 iStored)
{
    // Only a stored size of 36 is translated; any other size, such as 24 or 0, passes through
    // unchanged.
    return iStored == rpHANIMSTOREDKEYFRAMESIZE ? static_cast<RwInt32>(sizeof(RpHAnimKeyFrame))
                                                : iStored;
}

// Inverse of _HostKeyFrameSize, used when writing: the host's sizeof becomes 36 again, so the
// stream never depends on the pointer width of the machine that wrote it.
RwInt32 _StoredKeyFrameSize(RwInt32 iHost)
{
    return iHost == static_cast<RwInt32>(sizeof(RpHAnimKeyFrame)) ? rpHANIMSTOREDKEYFRAMESIZE
                                                                  : iHost;
}

// The layout is version, id and node count (12 bytes), then, for a hierarchy root, flags and
// keyframe size (8 bytes) and three integers per node. The new hierarchy is built completely
// before it replaces the old one, so a failure leaves the frame's previous hierarchy in place.
RwStream* _HAnimRead(RwStream* stream, RwInt32 length, void* object, RwInt32 offset, RwInt32)
{
    RpHAnimFrameExtension* x = RwPluginData<RpHAnimFrameExtension>(object, offset);
    RwInt32 head[3];
    if (length < 12 || !RwStreamReadInt32(stream, head, 12))
        return _rwStreamFail(rwID_HANIMPLUGIN), nullptr;
    if (static_cast<RwUInt32>(head[0]) != rpHANIMSTREAMCURRENTVERSION)
        return _rwStreamFail(rwID_HANIMPLUGIN), nullptr;
    x->id = head[1];
    const RwInt32 numNodes = head[2];
    // A frame that is merely a node stores its id and no hierarchy; the chunk must then be exactly
    // 12 bytes long.
    if (numNodes < 1)
        return length == 12 ? stream : (_rwStreamFail(rwID_HANIMPLUGIN), nullptr);
    RwInt32 more[2];
    // The limit of 4096 is tested first so that 20 + 12 * numNodes cannot overflow. Three nodes
    // need a length of exactly 20 + 36 = 56 bytes.
    if (numNodes > 4096 || length != 20 + 12 * numNodes || !RwStreamReadInt32(stream, more, 8) ||
        more[1] < 0 || more[1] > kMaxKeyFrameSize)
        return _rwStreamFail(rwID_HANIMPLUGIN), nullptr;
    // Node records go through a temporary array, so the whole block is known to be readable before
    // a hierarchy is created.
    auto* nodes = _rwStreamAlloc<RwInt32>(3 * numNodes, static_cast<RwInt32>(rwID_HANIMPLUGIN));
    if (nodes == nullptr ||
        !RwStreamReadInt32(stream, nodes, 12u * static_cast<RwUInt32>(numNodes)))
    {
        RwFree(nodes);
        return nullptr;
    }
    // The stored flags are handed over as they are, while the keyframe size is converted: 36 in
    // the stream becomes the size of the host's keyframe.
    RpHAnimHierarchy* h =
        RpHAnimHierarchyCreate(numNodes, nullptr, nullptr, more[0], _HostKeyFrameSize(more[1]));
    bool ok = h != nullptr;
    for (RwInt32 i = 0; ok && i < numNodes; ++i)
    {
        h->pNodeInfo[i].nodeID = nodes[3 * i];
        h->pNodeInfo[i].nodeIndex = nodes[3 * i + 1];
        h->pNodeInfo[i].flags = nodes[3 * i + 2];
        h->pNodeInfo[i].pFrame = nullptr;  // bound to frames after loading
        // A node index must lie in 0 to numNodes - 1; the loop ends at the first one that does
        // not, and the hierarchy is dropped below.
        ok = nodes[3 * i + 1] >= 0 && nodes[3 * i + 1] < numNodes;
    }
    RwFree(nodes);
    if (!ok)
    {
        RpHAnimHierarchyDestroy(h);
        return _rwStreamFail(rwID_HANIMPLUGIN), nullptr;
    }
    h->parentFrame = static_cast<RwFrame*>(object);
    // A hierarchy read from a stream is a root, so it is its own parent.
    h->parentHierarchy = h;
    // Releasing the old hierarchy here lets a second chunk on the same frame replace the first
    // without leaking it.
    RpHAnimHierarchyDestroy(x->hierarchy);
    x->hierarchy = h;
    return stream;
}

RwInt32 _HAnimSize(const void* object, RwInt32 offset, RwInt32)
{
    const RpHAnimFrameExtension* x = RwPluginData<RpHAnimFrameExtension>(object, offset);
    const RpHAnimHierarchy* h = x->hierarchy;
    // A sub-hierarchy is stored like a plain node, since its nodes belong to the root's record. A
    // root with 2 nodes takes 20 + 24 = 44 bytes, the length _HAnimRead insists on.
    if (h == nullptr || (h->flags & rpHANIMHIERARCHYSUBHIERARCHY))
        return 12;
    return 20 + 12 * h->numNodes;
}

RwStream* _HAnimWrite(RwStream* stream, RwInt32, const void* object, RwInt32 offset, RwInt32)
{
    const RpHAnimFrameExtension* x = RwPluginData<RpHAnimFrameExtension>(object, offset);
    const RpHAnimHierarchy* h = x->hierarchy;
    // This must stay the same test as in _HAnimSize, or the bytes written would not match the size
    // reported.
    const bool root = h != nullptr && !(h->flags & rpHANIMHIERARCHYSUBHIERARCHY);
    const RwInt32 head[3] = {static_cast<RwInt32>(rpHANIMSTREAMCURRENTVERSION), x->id,
                             root ? h->numNodes : 0};
    if (!RwStreamWriteInt32(stream, head, 12))
        return nullptr;
    if (!root)
        return stream;
    // The keyframe size comes from the current animation and is turned back to the stored 36 for
    // standard keyframes. Without a current animation 0 is written, which _HAnimRead accepts.
    const RwInt32 more[2] = {h->flags, h->currentAnim != nullptr
                                           ? _StoredKeyFrameSize(h->currentAnim->maxKeyFrameSize)
                                           : 0};
    if (!RwStreamWriteInt32(stream, more, 8))
        return nullptr;
    for (RwInt32 i = 0; i < h->numNodes; ++i)
    {
        const RwInt32 n[3] = {h->pNodeInfo[i].nodeID, h->pNodeInfo[i].nodeIndex,
                              h->pNodeInfo[i].flags};
        if (!RwStreamWriteInt32(stream, n, 12))
            return nullptr;
    }
    return stream;
}

// ---- delta morph ------------------------------------------------------------------------

void _FreeDMorph(RpDMorphGeometryData*& d)
{
    // Takes the pointer by reference so the plugin slot itself ends up null, and a slot that is
    // already null is left alone.
    if (d == nullptr)
        return;
    for (RwInt32 i = 0; i < d->numDMorphTargets; ++i)
    {
        RwFree(d->dmorphTargets[i].name);
        RwFree(d->dmorphTargets[i].rle);
        // Vertices, normals, colours and texture coordinates all point into this block, so they
        // must not be freed one by one.
        RwFree(d->dmorphTargets[i].block);
    }
    RwFree(d->dmorphTargets);
    RwFree(d);
    d = nullptr;
}

void* _DMorphDtor(void* object, RwInt32 offset, RwInt32)
{
    // The plugin data is a pointer to the morph data and not the data itself, hence the extra
    // dereference.
    _FreeDMorph(*RwPluginData<RpDMorphGeometryData*>(object, offset));
    return object;
}

RwUInt32 _PointBytes(RwUInt32 flags)
{
    // Bytes one point takes over the arrays present. Positions with texture coordinates give 12 +
    // 8 = 20, all four arrays give 36.
    return ((flags & rpGEOMETRYPOSITIONS) ? 12u : 0u) + ((flags & rpGEOMETRYNORMALS) ? 12u : 0u) +
           ((flags & rpGEOMETRYPRELIT) ? 4u : 0u) + ((flags & rpGEOMETRYTEXTURED) ? 8u : 0u);
}

// Reads one target in stream order: name, four header words, run-length map, point arrays,
// bounding sphere. On failure the buffers made so far stay in the target, where _FreeDMorph finds
// them later.
bool _ReadTarget(RwStream* stream, RpDMorphTarget& t)
{
    constexpr RwInt32 id = static_cast<RwInt32>(rwID_DMORPHPLUGIN);
    RwUInt32 nameLen;
    if (!_rwStreamReadU32(stream, &nameLen, id))
        return false;
    if (nameLen > 0)
    {
        // The length is checked against both the limit and the stream before memory is requested
        // for it.
        if (nameLen > kMaxNameLength || !_rwStreamCountFits(stream, nameLen, 1))
            return _rwStreamFail(id);
        // One byte more than the stored length is requested, which leaves room for a terminator
        // behind a name stored without one.
        if ((t.name = _rwStreamAlloc<RwChar>(nameLen + 1, id)) == nullptr ||
            !_rwStreamReadExact(stream, t.name, nameLen, id))
            return false;
    }
    RwUInt32 h[4];
    if (!RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(h), 16))
        return false;
    t.flags = h[0];
    t.lockFlags = h[1];
    t.rleSize = h[2];
    const uint64_t pointBytes = _PointBytes(t.flags);
    // With at most 65535 points the arrays take no more than 65535 * 36 = 2359260 bytes, which
    // fits the 32-bit sizes used below. The sum is done in 64 bits because rleSize can be any
    // 32-bit value. A map of 50 bytes and 100 points with positions and normals needs 50 + 2400 +
    // 16 = 2466 bytes, the last 16 for the bounding sphere.
    if (h[3] > 0xFFFF ||
        !_rwStreamCountFits(stream, static_cast<uint64_t>(t.rleSize) + h[3] * pointBytes + 16, 1))
        return _rwStreamFail(id);
    t.numPoints = static_cast<RwInt32>(h[3]);
    if (t.rleSize > 0 && ((t.rle = _rwStreamAlloc<RwUInt8>(t.rleSize, id)) == nullptr ||
                          !_rwStreamReadExact(stream, t.rle, t.rleSize, id)))
        return false;
    if (t.numPoints > 0 && pointBytes > 0)
    {
        // All arrays share one allocation in the order they are read. For 10 points with positions
        // and texture coordinates it is 200 bytes, and texCoords starts at byte 120.
        auto* block = _rwStreamAlloc<RwUInt8>(static_cast<int64_t>(pointBytes) * t.numPoints, id);
        if ((t.block = block) == nullptr)
            return false;
        const RwUInt32 n = static_cast<RwUInt32>(t.numPoints);
        // The order of these four steps is the order in the stream and must match _DMorphWrite;
        // each step moves block past its own array.
        if (t.flags & rpGEOMETRYPOSITIONS)
        {
            t.vertices = reinterpret_cast<RwV3d*>(block);
            block += 12 * n;
            if (!RwStreamReadReal(stream, reinterpret_cast<RwReal*>(t.vertices), 12 * n))
                return false;
        }
        if (t.flags & rpGEOMETRYNORMALS)
        {
            t.normals = reinterpret_cast<RwV3d*>(block);
            block += 12 * n;
            if (!RwStreamReadReal(stream, reinterpret_cast<RwReal*>(t.normals), 12 * n))
                return false;
        }
        if (t.flags & rpGEOMETRYPRELIT)
        {
            t.preLightColors = reinterpret_cast<RwRGBA*>(block);
            block += 4 * n;
            // Colours are single bytes, so they are read raw and not as reals.
            if (!_rwStreamReadExact(stream, t.preLightColors, 4 * n, id))
                return false;
        }
        if (t.flags & rpGEOMETRYTEXTURED)
        {
            t.texCoords = reinterpret_cast<RwTexCoords*>(block);
            if (!RwStreamReadReal(stream, reinterpret_cast<RwReal*>(t.texCoords), 8 * n))
                return false;
        }
    }
    // Four reals: the sphere's centre and its radius.
    return RwStreamReadReal(stream, reinterpret_cast<RwReal*>(&t.boundingSphere), 16) != nullptr;
}

RwStream* _DMorphRead(RwStream* stream, RwInt32, void* object, RwInt32 offset, RwInt32)
{
    constexpr RwInt32 id = static_cast<RwInt32>(rwID_DMORPHPLUGIN);
    RpDMorphGeometryData*& slot = *RwPluginData<RpDMorphGeometryData*>(object, offset);
    // Data from an earlier chunk goes first, which also leaves the slot null if the count cannot
    // be read.
    _FreeDMorph(slot);
    RwUInt32 count;
    // The smallest target takes 36 bytes: 4 for an empty name's length, 16 for the header and 16
    // for the sphere.
    if (!_rwStreamReadU32(stream, &count, id) || !_rwStreamCheckCount(stream, count, 36, id))
        return nullptr;
    if ((slot = _rwStreamAlloc<RpDMorphGeometryData>(1, id)) == nullptr)
        return nullptr;
    if (count > 0 && (slot->dmorphTargets = _rwStreamAlloc<RpDMorphTarget>(count, id)) == nullptr)
        return nullptr;
    // Set before the targets are read, so that _FreeDMorph also visits a target whose reading
    // broke off.
    slot->numDMorphTargets = static_cast<RwInt32>(count);
    for (RwUInt32 i = 0; i < count; ++i)
    {
        slot->dmorphTargets[i].geometry = static_cast<RpGeometry*>(object);
        if (!_ReadTarget(stream, slot->dmorphTargets[i]))
            return nullptr;  // what was made goes with the geometry
    }
    return stream;
}

RwInt32 _DMorphSize(const void* object, RwInt32 offset, RwInt32)
{
    const RpDMorphGeometryData* d = *RwPluginData<RpDMorphGeometryData*>(object, offset);
    if (d == nullptr || d->numDMorphTargets == 0)
        return 0;
    RwInt32 size = 4;
    for (RwInt32 i = 0; i < d->numDMorphTargets; ++i)
    {
        const RpDMorphTarget& t = d->dmorphTargets[i];
        // The terminator is stored and counted: "smile" gives 6, a missing name 0.
        const RwInt32 nameLen =
            t.name != nullptr ? static_cast<RwInt32>(std::strlen(t.name)) + 1 : 0;
        // A target named "smile" with no map and 10 points of positions takes 4 + 6 + 16 + 0 + 120
        // + 16 = 162 bytes. Any change to _DMorphWrite has to be repeated here.
        size += 4 + nameLen + 16 + static_cast<RwInt32>(t.rleSize) +
                t.numPoints * static_cast<RwInt32>(_PointBytes(t.flags)) + 16;
    }
    return size;
}

RwStream* _DMorphWrite(RwStream* stream, RwInt32, const void* object, RwInt32 offset, RwInt32)
{
    const RpDMorphGeometryData* d = *RwPluginData<RpDMorphGeometryData*>(object, offset);
    // The morph data must exist at this point; _DMorphSize reports 0 for a geometry that has none.
    if (!RwStreamWriteInt32(stream, &d->numDMorphTargets, 4))
        return nullptr;
    for (RwInt32 i = 0; i < d->numDMorphTargets; ++i)
    {
        const RpDMorphTarget& t = d->dmorphTargets[i];
        const RwInt32 nameLen =
            t.name != nullptr ? static_cast<RwInt32>(std::strlen(t.name)) + 1 : 0;
        const RwUInt32 h[4] = {t.flags, t.lockFlags, t.rleSize, static_cast<RwUInt32>(t.numPoints)};
        const RwUInt32 n = static_cast<RwUInt32>(t.numPoints);
        bool ok = RwStreamWriteInt32(stream, &nameLen, 4) &&
                  (nameLen == 0 || RwStreamWrite(stream, t.name, static_cast<RwUInt32>(nameLen))) &&
                  RwStreamWriteInt32(stream, reinterpret_cast<const RwInt32*>(h), 16) &&
                  (t.rleSize == 0 || RwStreamWrite(stream, t.rle, t.rleSize));
        if (n > 0)
        {
            // The arrays are chosen by pointer here but by flags in _DMorphSize, so flags and
            // pointers of a target have to agree, as _ReadTarget leaves them.
            ok = ok &&
                 (t.vertices == nullptr || RwStreamWriteReal(stream, &t.vertices->x, 12 * n)) &&
                 (t.normals == nullptr || RwStreamWriteReal(stream, &t.normals->x, 12 * n)) &&
                 (t.preLightColors == nullptr || RwStreamWrite(stream, t.preLightColors, 4 * n)) &&
                 (t.texCoords == nullptr || RwStreamWriteReal(stream, &t.texCoords->u, 8 * n));
        }
        ok = ok && RwStreamWriteReal(stream, &t.boundingSphere.center.x, 16);
        if (!ok)
            return nullptr;
    }
    return stream;
}

RwBool _DMorphAtomicAlways(void* object, RwInt32 offset, RwInt32)
{
    auto* a = static_cast<RpAtomic*>(object);
    RpDMorphAtomicData* state = RwPluginData<RpDMorphAtomicData>(object, offset);
    // The count comes from the geometry, so the atomic must already have its geometry when this
    // runs.
    const RwInt32 n = a->geometry != nullptr ? RpDMorphGeometryGetNumDMorphTargets(a->geometry) : 0;
    // Without targets the state is left untouched, and the callback still reports success.
    if (n > 0)
    {
        state->numValues = n;
        state->initialised = 1;
    }
    return 1;
}

// ---- keyframes of scheme 1 --------------------------------------------------------------

RtAnimKeyFrameStreamReadCallBack _readCB = RpHAnimKeyFrameStreamRead;

}  // namespace

RtAnimAnimation* RpHAnimKeyFrameStreamRead(RwStream* stream, RtAnimAnimation* animation)
{
    // The caller must have created the animation with room for numFrames host keyframes. On
    // failure the animation is left to the caller, partly filled.
    auto* frames = static_cast<RpHAnimKeyFrame*>(animation->pFrames);
    const RwInt32 n = animation->numFrames;
    for (RwInt32 i = 0; i < n; ++i)
    {
        RwReal r[8];
        RwUInt32 off;
        if (!RwStreamReadReal(stream, r, 32) ||
            !RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(&off), 4))
            return nullptr;
        // The previous keyframe must be one of this array.
        const RwUInt32 index = off / static_cast<RwUInt32>(rpHANIMSTOREDKEYFRAMESIZE);
        // The stored link is a byte offset into an array of 36-byte keyframes: 72 means 72 / 36 =
        // 2, hence frames[2]. Only the array bounds are enforced, not that the link points
        // backwards.
        if (index >= static_cast<RwUInt32>(n))
            return _rwStreamFail(rwID_ANIMPLUGIN), nullptr;
        RpHAnimKeyFrame& k = frames[i];
        k.time = r[0];
        // The stream holds the quaternion's imaginary part first and the real part last.
        k.q = {{r[1], r[2], r[3]}, r[4]};
        k.t = {r[5], r[6], r[7]};
        k.prevFrame = &frames[index];
    }
    return animation;
}

RwBool RpHAnimKeyFrameStreamWrite(const RtAnimAnimation* animation, RwStream* stream)
{
    const auto* frames = static_cast<const RpHAnimKeyFrame*>(animation->pFrames);
    for (RwInt32 i = 0; i < animation->numFrames; ++i)
    {
        const RpHAnimKeyFrame& k = frames[i];
        const RwReal r[8] = {k.time,   k.q.imag.x, k.q.imag.y, k.q.imag.z,
                             k.q.real, k.t.x,      k.t.y,      k.t.z};
        // The pointer difference is an index, scaled by the stored size: a link to frames[2] is
        // written as 72. A null link becomes 0, which reads back as a link to the first keyframe.
        const RwInt32 off = k.prevFrame != nullptr ? static_cast<RwInt32>(k.prevFrame - frames) *
                                                         rpHANIMSTOREDKEYFRAMESIZE
                                                   : 0;
        if (!RwStreamWriteReal(stream, r, 32) || !RwStreamWriteInt32(stream, &off, 4))
            return 0;
    }
    return 1;
}

RwInt32 RpHAnimKeyFrameStreamGetSize(const RtAnimAnimation* animation)
{
    // Uses the stored size, matching the 32 + 4 bytes written per keyframe, and not the larger
    // host size.
    return rpHANIMSTOREDKEYFRAMESIZE * animation->numFrames;
}

RwBool _rpHAnimRegisterScheme()
{
    RtAnimInterpolatorInfo info{};
    info.typeID = rpHANIMSTDKEYFRAMETYPEID;
    // Size of a keyframe in memory; the stream callbacks deal with the 36-byte form themselves.
    info.keyFrameSize = sizeof(RpHAnimKeyFrame);
    info.keyFrameStreamReadCB = _readCB;
    info.keyFrameStreamWriteCB = RpHAnimKeyFrameStreamWrite;
    info.keyFrameStreamGetSizeCB = RpHAnimKeyFrameStreamGetSize;
    return RtAnimRegisterInterpolationScheme(&info);
}

RtAnimAnimation* RtAnimAnimationStreamRead(RwStream* stream)
{
    // Starts right at the chunk's contents, so the caller must already have found the animation
    // chunk.
    RwUInt32 head[2];
    if (!RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(head), 8) ||
        head[0] != rtANIMSTREAMCURRENTVERSION)
        return nullptr;
    // The scheme must have been registered before, for standard keyframes by
    // _rpHAnimRegisterScheme, since its callback is what reads the keyframes.
    RtAnimInterpolatorInfo* info = RtAnimGetInterpolatorInfo(static_cast<RwInt32>(head[1]));
    if (info == nullptr || info->keyFrameStreamReadCB == nullptr)
    {
        _rwErrorSetCode(rwID_ANIMPLUGIN, 2);
        return nullptr;
    }
    RwInt32 nf[2];
    RwReal duration;
    if (!RwStreamReadInt32(stream, nf, 8) || !RwStreamReadReal(stream, &duration, 4))
        return nullptr;
    // Standard keyframes take 36 bytes each in the stream. For other schemes the size is not known
    // here, so one byte per keyframe serves as a lower bound.
    const uint64_t stored =
        info->typeID == rpHANIMSTDKEYFRAMETYPEID ? rpHANIMSTOREDKEYFRAMESIZE : 1;
    if (!_rwStreamCheckCount(stream, nf[0], stored, rwID_ANIMPLUGIN))
        return nullptr;
    RtAnimAnimation* a = RtAnimAnimationCreate(info->typeID, nf[0], nf[1], duration);
    if (a == nullptr)
        return nullptr;
    if (info->keyFrameStreamReadCB(stream, a) == nullptr)
    {
        // The read callback does not free the animation when it fails, so it is released here.
        RtAnimAnimationDestroy(a);
        return nullptr;
    }
    return a;
}

// ---- delta-morph data and face animations -----------------------------------------------

RpDMorphGeometryData* RpDMorphGeometryGetData(const RpGeometry* geometry)
{
    const RwInt32 off = _rwStreamPluginOffset(rwPLUGINKIND_GEOMETRY, rwID_DMORPHPLUGIN);
    // A negative offset means the plugin has no data on geometries; callers then get null, the
    // same as for a geometry without morph data.
    return off < 0 ? nullptr : *RwPluginData<RpDMorphGeometryData*>(geometry, off);
}

RwInt32 RpDMorphGeometryGetNumDMorphTargets(const RpGeometry* geometry)
{
    const RpDMorphGeometryData* d = RpDMorphGeometryGetData(geometry);
    return d != nullptr ? d->numDMorphTargets : 0;
}

RpDMorphAtomicData* RpDMorphAtomicGetData(const RpAtomic* atomic)
{
    const RwInt32 off = _rwStreamPluginOffset(rwPLUGINKIND_ATOMIC, rwID_DMORPHPLUGIN);
    // Unlike on geometries, the data lies in the atomic itself, so the result is valid only as
    // long as the atomic.
    return off < 0 ? nullptr
                   : const_cast<RpDMorphAtomicData*>(RwPluginData<RpDMorphAtomicData>(atomic, off));
}

RpHAnimFrameExtension* RpHAnimFrameGetExtension(const RwFrame* frame)
{
    const RwInt32 off = _rwStreamPluginOffset(rwPLUGINKIND_FRAME, rwID_HANIMPLUGIN);
    return off < 0 ? nullptr
                   : const_cast<RpHAnimFrameExtension*>(
                         RwPluginData<RpHAnimFrameExtension>(frame, off));
}

RpDMorphAnimation* RpDMorphAnimationCreate(RwUInt32 numDMorphTargets)
{
    auto* a = _rwStreamAlloc<RpDMorphAnimation>(1, static_cast<RwInt32>(rwID_DMORPHPLUGIN));
    if (a == nullptr)
        return nullptr;
    a->numDMorphTargets = numDMorphTargets;
    // With zero targets no sequence array is made, and that is not treated as a failure.
    if (numDMorphTargets > 0 &&
        (a->frameSequences = _rwStreamAlloc<rpDMorphFrameSequence>(
             numDMorphTargets, static_cast<RwInt32>(rwID_DMORPHPLUGIN))) == nullptr)
    {
        RwFree(a);
        return nullptr;
    }
    return a;
}

RwBool RpDMorphAnimationDestroy(RpDMorphAnimation* animation)
{
    if (animation == nullptr)
        return 0;
    // Also used on half-read animations, so numFrames and frames of a sequence may still be unset
    // for later targets.
    for (RwUInt32 i = 0; i < animation->numDMorphTargets; ++i)
        RwFree(animation->frameSequences[i].frames);
    RwFree(animation->frameSequences);
    RwFree(animation);
    return 1;
}

RpDMorphAnimation* RpDMorphAnimationStreamRead(RwStream* stream)
{
    constexpr RwInt32 id = static_cast<RwInt32>(rwID_DMORPHPLUGIN);
    // Only the version in h[0] and the target count in h[2] are used; the other two words are read
    // to step over them.
    RwUInt32 h[4];
    if (!RwStreamFindChunk(stream, rwID_STRUCT, nullptr, nullptr) ||
        !RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(h), 16))
        return nullptr;
    if (h[0] > rpDMORPHANIMSTREAMVERSION)
    {
        _rwErrorSetCode(id, E_RW_BADVERSION);
        return nullptr;
    }
    // Each target has at least its 4-byte frame count in the stream.
    if (!_rwStreamCheckCount(stream, h[2], 4, id))
        return nullptr;
    RpDMorphAnimation* a = RpDMorphAnimationCreate(h[2]);
    if (a == nullptr)
        return nullptr;
    for (RwUInt32 t = 0; t < h[2]; ++t)
    {
        RwUInt32 n;
        // A frame takes 20 bytes, four reals and the index of the next frame; a sequence of zero
        // frames is accepted.
        bool ok = _rwStreamReadU32(stream, &n, id) && _rwStreamCheckCount(stream, n, 20, id);
        rpDMorphFrameSequence& seq = a->frameSequences[t];
        if (ok && n > 0)
        {
            seq.frames = _rwStreamAlloc<rpDMorphFrame>(n, id);
            ok = seq.frames != nullptr;
            if (ok)
                seq.numFrames = n;
        }
        for (RwUInt32 f = 0; ok && f < n; ++f)
        {
            rpDMorphFrame& fr = seq.frames[f];
            // One read fills startValue, endValue, duration and recipDuration, so these fields
            // must stay adjacent and in this order.
            ok = RwStreamReadReal(stream, &fr.startValue, 16) &&
                 RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(&fr.nextFrame), 4);
            // The sequence's next frame must be one of its own.
            ok = ok && (fr.nextFrame < n || _rwStreamFail(id));
        }
        if (!ok)
        {
            RpDMorphAnimationDestroy(a);
            return nullptr;
        }
    }
    return a;
}

RwBool _rpHAnimStreamAttach()
{
    // The data is reserved before the stream callbacks are registered, because these work on the
    // extension at its offset in the frame.
    if (!_rwPluginRegistryEnsureData(_rwPluginRegistryOf(rwPLUGINKIND_FRAME), rwID_HANIMPLUGIN,
                                     sizeof(RpHAnimFrameExtension), _HAnimDtor))
        return 0;
    return RwFrameRegisterPluginStream(rwID_HANIMPLUGIN, _HAnimRead, _HAnimWrite, _HAnimSize) >=
               0 &&
           _rpHAnimRegisterScheme();
}

RwBool _rpDMorphStreamAttach()
{
    // The geometry's 8 bytes hold a host pointer whose target _DMorphDtor frees. The atomic's data
    // is held in place and owns nothing, so it needs no destructor.
    if (!_rwPluginRegistryEnsureData(_rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY), rwID_DMORPHPLUGIN,
                                     8, _DMorphDtor) ||
        !_rwPluginRegistryEnsureData(_rwPluginRegistryOf(rwPLUGINKIND_ATOMIC), rwID_DMORPHPLUGIN,
                                     sizeof(RpDMorphAtomicData), nullptr))
        return 0;
    return RpGeometryRegisterPluginStream(rwID_DMORPHPLUGIN, _DMorphRead, _DMorphWrite,
                                          _DMorphSize) >= 0 &&
           RpAtomicSetStreamAlwaysCallBack(rwID_DMORPHPLUGIN, _DMorphAtomicAlways) >= 0;
}
