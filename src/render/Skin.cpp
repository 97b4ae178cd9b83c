/*
 * Ties bone-skinning data to RenderWare geometries and atomics, streams it in and out, and
 * computes the bone matrices used for drawing. Attaching the plugin reserves the slots and stream
 * callbacks; engine open then creates the skin free list, the pipeline and one shared matrix
 * cache. The stream readers build a skin and hang it on its geometry, and the atomic callbacks
 * afterwards give the atomic the skin pipeline. At draw time the cache is refilled from the
 * current pose, unless the same pose was already prepared in that frame. All of this shares
 * _rpSkinGlobals, whose count of live skins decides when engine close may release the memory.
 */
#include "src/render/Skin.h"

#include <cstring>

#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RxPipeline.h"
#include "src/render/SkinLighting.h"
#include "src/render/SkinMesh.h"
#include "src/render/SkinRender.h"
#include "src/stream/Stream.h"

SkinGlobals _rpSkinGlobals;

namespace
{

// Written in the four bytes before each bone matrix. The reader skips those bytes without looking
// at their value.
constexpr RwUInt32 kDeadMarker = 0xDEADDEADu;
constexpr RwUInt32 kNativeSkinPlatform = 8;
// Two 32-bit words: the platform number and the bone count.
constexpr RwUInt32 kNativeSkinChunkSize = 8;
constexpr RwInt32 kFreeListBlock = 20;
// Room for SKIN_MAX_BONES matrices plus the alignment slack.
constexpr size_t kMatrixCacheBytes = 8207;
// _Align16 can move the start by up to 15 bytes, so without that slack the last matrix could run
// past the block: 8207 - 15 leaves 8192 bytes for matrices.
static_assert(kMatrixCacheBytes >= SKIN_MAX_BONES * sizeof(_rpGenericMatrixTransposed) + 15);

// The offsets as the running engine's registries hold them: the globals outlive an engine's
// termination, and an engine started without the skin plugin has no skin data at all.
RwInt32 _LiveOffset(RwPluginObjectKind kind)
{
    // Asked afresh on each call instead of using the offsets stored at attach. Callers take a
    // negative result to mean that the plugin is not registered and touch no object memory.
    return _rwPluginRegistryGetPluginOffset(_rwPluginRegistryOf(kind), rwID_SKIN);
}

RpSkin*& _GeometrySkin(const RpGeometry* geometry, RwInt32 offset)
{
    // Returns a reference to the slot itself, so one helper serves both the getter and the setter.
    // The cast is there for the getter, which takes a const geometry. The offset must already have
    // been checked as not negative.
    return *RwPluginData<RpSkin*>(const_cast<RpGeometry*>(geometry), offset);
}

// Rounds up to the next multiple of 16: 0x1001 becomes 0x1010, while 0x1010 stays. The block must
// have 15 spare bytes, and the original pointer has to be kept for freeing.
template <typename T>
T* _Align16(void* p)
{
    return reinterpret_cast<T*>((reinterpret_cast<uintptr_t>(p) + 15) & ~uintptr_t{15});
}

// The kit product a x b (row vectors): 3x3 product, a's position through b plus b's position.
RwMatrix _Multiply(const RwMatrix& a, const RwMatrix& b)
{
    // Turns a vector by b's three axes without adding b's position. Directions need just this; the
    // position gets b's translation added separately below.
    auto rot = [&b](const RwV3d& v) -> RwV3d
    {
        return {v.x * b.right.x + v.y * b.up.x + v.z * b.at.x,
                v.x * b.right.y + v.y * b.up.y + v.z * b.at.y,
                v.x * b.right.z + v.y * b.up.z + v.z * b.at.z};
    };
    // Value-initialised so that the members not assigned below are zero instead of stack contents.
    RwMatrix out{};
    out.right = rot(a.right);
    out.up = rot(a.up);
    out.at = rot(a.at);
    // With a.pos (1, 0, 0), b.right (0, 1, 0) and b.pos (5, 0, 0), the turned position is (0, 1,
    // 0) and the result (5, 1, 0).
    const RwV3d p = rot(a.pos);
    out.pos = {p.x + b.pos.x, p.y + b.pos.y, p.z + b.pos.z};
    return out;
}

RwMatrix _Identity()
{
    RwMatrix m{};
    m.right.x = m.up.y = m.at.z = 1.0f;
    return m;
}

// Stores a bone matrix a second time, transposed and scaled by 1 / SKIN_CM_PER_FOOT. Row r
// collects component r of right, up, at and pos, so the translation ends up in the fourth column.
// Only three rows are kept, because the fourth is the constant (0, 0, 0, 1); that is why
// SkinCreate reserves 48 bytes per bone for this form.
void _FillSkinToBone(GenericVector4* rows, const RwMatrix& m)
{
    GenericMatrix44 t;
    const float aRight[3] = {m.right.x, m.right.y, m.right.z};
    const float aUp[3] = {m.up.x, m.up.y, m.up.z};
    const float aAt[3] = {m.at.x, m.at.y, m.at.z};
    const float aPos[3] = {m.pos.x, m.pos.y, m.pos.z};
    for (int r = 0; r < 3; ++r)
    {
        t.m[r][0] = aRight[r];
        t.m[r][1] = aUp[r];
        t.m[r][2] = aAt[r];
        t.m[r][3] = aPos[r];
    }
    t.m[3][0] = t.m[3][1] = t.m[3][2] = 0.0f;
    t.m[3][3] = 1.0f;
    GenericMatrix44 scale;
    GenericMatrix44_Identity(&scale);
    scale.m[0][0] = scale.m[1][1] = scale.m[2][2] = 1.0f / SKIN_CM_PER_FOOT;
    // t is both an operand and the place the result is read from, so this relies on the multiply
    // accepting the same matrix twice.
    GenericMatrix44_Multiply(&t, &scale, &t);
    for (int r = 0; r < 3; ++r)
        rows[r] = GenericMatrix44_GetRow(&t, r);
}

// Each of a vertex's four bone indices that carries weight must name a bone.
bool _IndicesInRange(const RwUInt32* indices, const RwMatrixWeights* weights, RwUInt32 numVertices,
                     RwUInt32 numBones)
{
    for (RwUInt32 v = 0; v < numVertices; ++v)
    {
        // The lowest byte of the index word goes with w0, the next with w1 and so on. With 5
        // bones, the word 0x00000502 and weights (0.5, 0.5, 0, 0), byte 1 names bone 5 and the
        // check fails. With w1 at 0 the same word passes, since unused bytes may hold anything.
        const float w[4] = {weights[v].w0, weights[v].w1, weights[v].w2, weights[v].w3};
        for (int k = 0; k < 4; ++k)
            if (w[k] != 0.0f && ((indices[v] >> (8 * k)) & 0xFF) >= numBones)
                return false;
    }
    return true;
}

// An empty record holding only the bone count (native geometries).
RpSkin* _CreateEmpty(RwUInt32 numBones)
{
    // The free list exists only from engine open until its release in _SkinClose, so no skin can
    // be made outside that span.
    if (_rpSkinGlobals.freeList == nullptr)
        return nullptr;
    auto* skin = static_cast<RpSkin*>(RwFreeListAlloc(_rpSkinGlobals.freeList));
    if (skin == nullptr)
        return nullptr;
    // Free list memory may still hold old contents. Zeroing leaves the array pointers null, which
    // is how later code recognises a skin that has only a bone count.
    std::memset(skin, 0, sizeof(*skin));
    skin->boneData.numBones = numBones;
    // Paired with the decrement in RpSkinDestroy. _SkinClose keeps the free list for as long as
    // this count is not zero.
    ++_rpSkinGlobals.skinInstances;
    return skin;
}

// The bone count of a skin chunk: within the matrix cache. (A skin with a blob must also stay
// within unit 0's matrices; the blob's check refuses the blob then, in whichever order the two
// chunks come.)
bool _BonesFit(RwUInt32 numBones)
{
    return numBones <= SKIN_MAX_BONES;
}

// Reads V index words, V weight records and, per bone, `skip` bytes and a matrix into a new skin.
RpSkin* _ReadSkinBody(RwStream* stream, RwUInt32 numVertices, RwUInt32 numBones, RwUInt32 skip)
{
    // Passing no source arrays makes SkinCreate lay out zeroed storage, and the stream is then
    // read straight into it.
    RpSkin* skin = SkinCreate(numVertices, numBones, nullptr, nullptr, nullptr);
    if (skin == nullptr)
        return nullptr;
    // With no vertices there is nothing to read, and the weight array has no element 0 to read
    // into. Otherwise the weight records are read as one run of floats, 16 bytes per vertex, which
    // needs the four weights to lie next to each other.
    bool ok =
        numVertices == 0 ||
        (RwStreamRead(stream, skin->vertexMaps.matrixIndices, numVertices * 4) == numVertices * 4 &&
         RwStreamReadReal(stream, &skin->vertexMaps.matrixWeights[0].w0, numVertices * 16));
    // Stops at the first failed read. Each bone takes skip + 64 bytes: 68 in the geometry chunk,
    // where skip is 4, and 76 in the atomic chunk, where it is 12.
    for (RwUInt32 i = 0; ok && i < numBones; ++i)
    {
        RwMatrix* m = &skin->boneData.invBoneToSkinMat[i];
        ok = RwStreamSkip(stream, skip) != nullptr &&
             RwStreamRead(stream, m, sizeof(RwMatrix)) == sizeof(RwMatrix);
        // The transposed form is not in the stream, so it is derived as soon as its matrix has
        // arrived.
        if (ok)
            _FillSkinToBone(&skin->boneData.skinToBoneTransposed[3 * i], *m);
    }
    // Has to wait until both indices and weights are in, because a bad index counts only where its
    // weight is not zero.
    if (ok && !_IndicesInRange(skin->vertexMaps.matrixIndices, skin->vertexMaps.matrixWeights,
                               numVertices, numBones))
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_SKIN), E_RW_READ);
        ok = false;
    }
    // RpSkinDestroy returns null, so this line both releases the partly filled skin and reports
    // the failure.
    if (!ok)
        return RpSkinDestroy(skin);
    return skin;
}

// Native geometries: a struct chunk {platform 8, B}.
RwStream* _ReadNative(RwStream* stream, RpGeometry* geometry)
{
    RwUInt32 type = 0, length = 0, version = 0;
    // Passes over chunks of other types until a struct chunk turns up; a header that cannot be
    // read ends the search with a failure.
    for (;;)
    {
        if (!_rwStreamReadChunkHeader(stream, &type, &length, &version, nullptr))
            return nullptr;
        if (type == rwID_STRUCT)
            break;
        if (RwStreamSkip(stream, length) == nullptr)
            return nullptr;
    }
    if (!_rwStreamVersionAccepted(version))
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_SKIN), E_RW_BADVERSION);
        return nullptr;
    }
    RwInt32 words[2];
    // The length is compared first, so nothing is read from a struct of another size.
    if (length != kNativeSkinChunkSize || !RwStreamReadInt32(stream, words, sizeof words))
        return nullptr;
    // The unsigned cast lets one upper-bound test cover negative counts too: -1 becomes 4294967295
    // and is refused by _BonesFit.
    const auto numBones = static_cast<RwUInt32>(words[1]);
    if (static_cast<RwUInt32>(words[0]) != kNativeSkinPlatform)
        return nullptr;
    if (!_BonesFit(numBones))
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_SKIN), E_RW_READ);
        return nullptr;
    }
    // Only the bone count is known here, so the skin has no matrices, indices or weights, and
    // RpSkinGetSkinToBoneMatrices returns null for it.
    RpSkin* skin = _CreateEmpty(numBones);
    if (skin == nullptr)
        return nullptr;
    RpSkinGeometrySetSkin(geometry, skin);
    return stream;
}

// ---- plugin callbacks ----------------------------------------------------------------------

void* _SkinOpen(void* instance, RwInt32 offset, RwInt32)
{
    _rpSkinGlobals.module.globalsOffset = offset;
    // A close that found skins alive kept the globals; they serve the new instance as they are.
    if (_rpSkinGlobals.module.numInstances == 0 && _rpSkinGlobals.freeList == nullptr)
    {
        _rpSkinGlobals.platform.pipeline = _rpSkinPipelinesCreate();
        _rpSkinGlobals.freeList = RwFreeListCreate(sizeof(RpSkin), kFreeListBlock, 16);
        void* cache = RwMalloc(kMatrixCacheBytes);
        // Undoes whatever was created and sets the fields back to null. Since numInstances has not
        // been raised yet, a later open passes the same test and tries again from the start.
        if (_rpSkinGlobals.freeList == nullptr || cache == nullptr)
        {
            RwFree(cache);
            if (_rpSkinGlobals.freeList != nullptr)
                RwFreeListDestroy(_rpSkinGlobals.freeList);
            _rpSkinGlobals.freeList = nullptr;
            _rpSkinPipelinesDestroy(_rpSkinGlobals.platform.pipeline);
            _rpSkinGlobals.platform.pipeline = nullptr;
            return nullptr;
        }
        std::memset(cache, 0, kMatrixCacheBytes);
        _rpSkinGlobals.matrixCache.unaligned = cache;
        // Drawing uses the aligned pointer, but only the unaligned one may be passed to RwFree, so
        // both are kept.
        _rpSkinGlobals.matrixCache.aligned = _Align16<_rpGenericMatrixTransposed>(cache);
        // GlobalInit.
        RpSkinSetPlatform(SKIN_PLATFORM_PS2);
        RpSkinSetBoneClusterQuantThresh(0.2f);
        SkinGeneric::PS2::GlobalInit();
        RpSkinSetAlphaModulate(255);
        RpSkinSetLightingParams(nullptr);
        _rpSkinGlobals.skinInstances = 0;
        // Resets the key that PrepareMatrixWorldSpaceTransposed compares. With both last pointers
        // null its reuse test cannot succeed, so the new cache is filled before its first use.
        _rpSkinGlobals.platform.lastHierarchyUsed = nullptr;
        _rpSkinGlobals.platform.pLastMatrices = nullptr;
        _rpSkinGlobals.platform.pLastMatrixIndexMap = nullptr;
        _rpSkinGlobals.platform.lastRenderFrame = 0;
    }
    ++_rpSkinGlobals.module.numInstances;
    return instance;
}

void* _SkinClose(void* instance, RwInt32, RwInt32)
{
    if (_rpSkinGlobals.module.numInstances > 0)
        --_rpSkinGlobals.module.numInstances;
    // Skins still alive were allocated from this free list and go back to it in RpSkinDestroy, so
    // it must stay until the last one is gone. The next open then finds it and carries on with it.
    if (_rpSkinGlobals.module.numInstances == 0 && _rpSkinGlobals.skinInstances == 0)
    {
        _rpSkinPipelinesDestroy(_rpSkinGlobals.platform.pipeline);
        _rpSkinGlobals.platform.pipeline = nullptr;
        if (_rpSkinGlobals.freeList != nullptr)
            RwFreeListDestroy(_rpSkinGlobals.freeList);
        _rpSkinGlobals.freeList = nullptr;
        RwFree(_rpSkinGlobals.matrixCache.unaligned);
        // Clears the aligned pointer along with the freed one; a null cache makes
        // PrepareMatrixWorldSpaceTransposed return early.
        _rpSkinGlobals.matrixCache = {};
    }
    return instance;
}

void* _AtomicConstruct(void* object, RwInt32 offset, RwInt32)
{
    *RwPluginData<SkinAtomicData>(object, offset) = {};
    return object;
}

void* _AtomicDestruct(void* object, RwInt32 offset, RwInt32)
{
    *RwPluginData<SkinAtomicData>(object, offset) = {};
    return object;
}

// Copies the pointers, not what they point to: the clone refers to the same hierarchy as its
// source until another is set.
void* _AtomicCopy(void* dst, const void* src, RwInt32 offset, RwInt32)
{
    *RwPluginData<SkinAtomicData>(dst, offset) = *RwPluginData<SkinAtomicData>(src, offset);
    return dst;
}

// Writes nothing, in step with the size of 0 reported by _AtomicSize. Skin data is saved with the
// geometry instead.
RwStream* _AtomicWrite(RwStream* stream, RwInt32, const void*, RwInt32, RwInt32)
{
    return stream;
}

RwInt32 _AtomicSize(const void*, RwInt32, RwInt32)
{
    return 0;
}

// Runs after an atomic has been streamed in, whether or not it carried a skin chunk, so atomics
// whose skin came with the geometry get the pipeline too.
RwBool _AtomicAlways(void* object, RwInt32, RwInt32)
{
    SkinAtomicSetup(static_cast<RpAtomic*>(object));
    return 1;
}

RwBool _AtomicRights(void* object, RwInt32, RwInt32, RwUInt32)
{
    SkinAtomicSetup(static_cast<RpAtomic*>(object));
    return 1;
}

void* _GeometryConstruct(void* object, RwInt32 offset, RwInt32)
{
    *RwPluginData<RpSkin*>(object, offset) = nullptr;
    return object;
}

// The geometry owns its skin, so destroying the geometry destroys the skin. Code that destroys a
// skin earlier must clear the slot first, or it would be released a second time here.
void* _GeometryDestruct(void* object, RwInt32 offset, RwInt32)
{
    RpSkin*& skin = *RwPluginData<RpSkin*>(object, offset);
    if (skin != nullptr)
        RpSkinDestroy(skin);
    skin = nullptr;
    return object;
}

// Leaves the copy without a skin. Copying the pointer would give two geometries one skin, and both
// destructors would release it.
void* _GeometryCopy(void* dst, const void*, RwInt32, RwInt32)
{
    return dst;
}

}  // namespace

// ---- registration ---------------------------------------------------------------------------

RwBool RpSkinPluginAttach()
{
    _rpSkinGlobals.engineOffset = RwEngineRegisterPlugin(0, rwID_SKIN, _SkinOpen, _SkinClose);
    _rpSkinGlobals.atomicOffset = RpAtomicRegisterPlugin(
        sizeof(SkinAtomicData), rwID_SKIN, _AtomicConstruct, _AtomicDestruct, _AtomicCopy);
    _rpSkinGlobals.geometryOffset = RpGeometryRegisterPlugin(
        sizeof(RpSkin*), rwID_SKIN, _GeometryConstruct, _GeometryDestruct, _GeometryCopy);
    // Registration reports failure as a negative offset. The stream callbacks below belong to
    // these registrations, so they are added only once all three have succeeded.
    if (_rpSkinGlobals.engineOffset < 0 || _rpSkinGlobals.atomicOffset < 0 ||
        _rpSkinGlobals.geometryOffset < 0)
        return 0;
    if (RpAtomicRegisterPluginStream(rwID_SKIN, SkinAtomicRead, _AtomicWrite, _AtomicSize) < 0 ||
        RpAtomicSetStreamAlwaysCallBack(rwID_SKIN, _AtomicAlways) < 0 ||
        RpAtomicSetStreamRightsCallBack(rwID_SKIN, _AtomicRights) < 0 ||
        RpGeometryRegisterPluginStream(rwID_SKIN, SkinGeometryRead, SkinGeometryWrite,
                                       SkinGeometrySize) < 0)
        return 0;
    return SkinGeneric::PluginAttach();
}

// ---- skins ----------------------------------------------------------------------------------

RpSkin* SkinCreate(RwUInt32 numVertices, RwUInt32 numBones, const RwMatrixWeights* vertexWeights,
                   const RwUInt32* vertexIndices, const RwMatrix* inverseMatrices)
{
    // The vertex limit keeps the 32-bit byte counts in _ReadSkinBody from wrapping: 2^24 vertices
    // at 16 bytes of weights are 268435456 bytes.
    if (numBones > SKIN_MAX_BONES || numVertices > (1u << 24))
        return nullptr;
    RpSkin* skin = _CreateEmpty(numBones);
    if (skin == nullptr)
        return nullptr;
    // One block holds everything: 64 bytes per bone for the matrix, 48 for its three transposed
    // rows, 20 per vertex for the index word and four weights, and 15 for alignment. Two bones and
    // three vertices need 128 + 96 + 60 + 15 = 299 bytes.
    const size_t bytes =
        size_t{numBones} * 64 + size_t{numBones} * 48 + size_t{numVertices} * 20 + 15;
    skin->unaligned = RwMalloc(bytes);
    if (skin->unaligned == nullptr)
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_SKIN), E_RW_NOMEM, bytes);
        // Gives the record back and lowers the instance count that _CreateEmpty raised.
        return RpSkinDestroy(skin);
    }
    // Arrays the caller does not supply stay zero, so their vertices carry no weight.
    std::memset(skin->unaligned, 0, bytes);
    skin->numVertices = numVertices;
    skin->boneData.invBoneToSkinMat = _Align16<RwMatrix>(skin->unaligned);
    // The matrices before this start on a 16-byte boundary and take 64 bytes each, so this
    // alignment moves nothing and uses up no more of the slack.
    skin->boneData.skinToBoneTransposed =
        _Align16<GenericVector4>(skin->boneData.invBoneToSkinMat + numBones);
    skin->vertexMaps.matrixIndices =
        reinterpret_cast<RwUInt32*>(skin->boneData.skinToBoneTransposed + 3 * numBones);
    skin->vertexMaps.matrixWeights =
        reinterpret_cast<RwMatrixWeights*>(skin->vertexMaps.matrixIndices + numVertices);
    if (inverseMatrices != nullptr)
    {
        for (RwUInt32 i = 0; i < numBones; ++i)
        {
            // Both forms of a bone matrix are written together. Code that changes one later must
            // rebuild the other.
            skin->boneData.invBoneToSkinMat[i] = inverseMatrices[i];
            _FillSkinToBone(&skin->boneData.skinToBoneTransposed[3 * i], inverseMatrices[i]);
        }
    }
    if (vertexIndices != nullptr && numVertices != 0)
        std::memcpy(skin->vertexMaps.matrixIndices, vertexIndices, size_t{numVertices} * 4);
    if (vertexWeights != nullptr && numVertices != 0)
        std::memcpy(skin->vertexMaps.matrixWeights, vertexWeights, size_t{numVertices} * 16);
    return skin;
}

// Frees the array block first and then the record, and always returns null so that callers can
// return its result directly. It does not know which geometry holds the skin, so clearing that
// slot is the caller's job.
RpSkin* RpSkinDestroy(RpSkin* skin)
{
    if (skin == nullptr)
        return nullptr;
    RwFree(skin->unaligned);
    // Must come before the record is handed back, because after that its memory belongs to the
    // free list.
    std::memset(skin, 0, sizeof(*skin));
    --_rpSkinGlobals.skinInstances;
    if (_rpSkinGlobals.freeList != nullptr)
        RwFreeListFree(_rpSkinGlobals.freeList, skin);
    return nullptr;
}

RpSkin* RpSkinGeometryGetSkin(const RpGeometry* geometry)
{
    const RwInt32 offset = _LiveOffset(rwPLUGINKIND_GEOMETRY);
    if (geometry == nullptr || offset < 0)
        return nullptr;
    return _GeometrySkin(geometry, offset);
}

RpGeometry* RpSkinGeometrySetSkin(RpGeometry* geometry, RpSkin* skin)
{
    const RwInt32 offset = _LiveOffset(rwPLUGINKIND_GEOMETRY);
    if (geometry == nullptr || offset < 0)
        return geometry;
    RpSkin*& slot = _GeometrySkin(geometry, offset);
    // Replaces the pointer without destroying the previous skin, which stays the responsibility of
    // whoever replaces it. The new skin now belongs to the geometry and is destroyed with it;
    // setting null detaches a skin.
    if (slot != skin)
        slot = skin;
    return geometry;
}

const RwMatrix* RpSkinGetSkinToBoneMatrices(const RpSkin* skin)
{
    return skin != nullptr ? skin->boneData.invBoneToSkinMat : nullptr;
}

RwUInt32 RpSkinGetNumBones(const RpSkin* skin)
{
    return skin != nullptr ? skin->boneData.numBones : 0;
}

// ---- atomics --------------------------------------------------------------------------------

SkinAtomicData* RpSkinAtomicGetData(const RpAtomic* atomic)
{
    const RwInt32 offset = _LiveOffset(rwPLUGINKIND_ATOMIC);
    if (atomic == nullptr || offset < 0)
        return nullptr;
    // The data lives inside the atomic, so the pointer is valid only as long as the atomic is.
    return RwPluginData<SkinAtomicData>(const_cast<RpAtomic*>(atomic), offset);
}

RpAtomic* RpSkinAtomicSetHAnimHierarchy(RpAtomic* atomic, RpHAnimHierarchy* hierarchy)
{
    if (SkinAtomicData* d = RpSkinAtomicGetData(atomic))
        d->hierarchy = hierarchy;
    return atomic;
}

RpHAnimHierarchy* RpSkinAtomicGetHAnimHierarchy(const RpAtomic* atomic)
{
    const SkinAtomicData* d = RpSkinAtomicGetData(atomic);
    return d != nullptr ? d->hierarchy : nullptr;
}

RpAtomic* RpSkinAtomicSetMeshRenderCallbackEx(RpAtomic* atomic, RpSkinMeshRenderCallBackEx callback)
{
    if (SkinAtomicData* d = RpSkinAtomicGetData(atomic))
        d->meshRenderCallbackEx = callback;
    return atomic;
}

RpSkinType RpSkinAtomicGetType(const RpAtomic* atomic)
{
    const RxPipeline* pipeline = RpAtomicGetPipeline(atomic);
    // The two fields are stamped by _rpSkinPipelinesCreate. The plugin id has to be tested first,
    // since pluginData means something else in another plugin's pipeline.
    if (pipeline != nullptr && pipeline->pluginId == rwID_SKIN)
        return static_cast<RpSkinType>(pipeline->pluginData);
    return rpNASKINTYPE;
}

RpAtomic* SkinAtomicSetup(RpAtomic* atomic)
{
    const RpGeometry* geometry = RpAtomicGetGeometry(atomic);
    // An atomic without a skin keeps the pipeline it has. The geometry and its skin must therefore
    // be in place before this is called.
    if (geometry != nullptr && RpSkinGeometryGetSkin(geometry) != nullptr)
        RpAtomicSetPipeline(atomic, _rpSkinGlobals.platform.pipeline);
    return atomic;
}

// ---- settings -------------------------------------------------------------------------------

void RpSkinSetHierarchyMatrices(const float* pMatrices, const RwInt32* pMatrixIndexMap,
                                RwInt32 numMatrices)
{
    // The arrays are not copied and must stay valid until drawing is done. The matrix cache
    // compares their addresses, not their contents, so values changed in place are picked up only
    // in a later render frame. A null matrix pointer goes back to the hierarchy's own matrices.
    _rpSkinGlobals.platform.pMatrices = pMatrices;
    _rpSkinGlobals.platform.pMatrixIndexMap = pMatrixIndexMap;
    _rpSkinGlobals.platform.numMatrices = numMatrices;
}

void RpSkinSetAccessoryCallback(RpSkinAccessoryCallBack callback)
{
    _rpSkinGlobals.platform.pAccessoryCallback = callback;
}

void RpSkinSetEnabledAccessories(const RwUInt8* pIndices, RwInt32 numIndices)
{
    _rpSkinGlobals.platform.pAccessoryIndices = pIndices;
    _rpSkinGlobals.platform.accessoryNumIndices = numIndices;
}

void RpSkinSetAccessoryUVOffsets(const RwUInt8* pUV)
{
    _rpSkinGlobals.platform.pAccessoryUVOffsets = pUV;
}

void RpSkinSetPrivateAccessoryData(void* pPrivateAccessoryData, RwInt32 size, RwInt32 dirtyFlag)
{
    _rpSkinGlobals.platform.pPrivateAccessoryData = pPrivateAccessoryData;
    _rpSkinGlobals.platform.privateAccessoryDataSize = size;
    _rpSkinGlobals.platform.privateAccessoryDataDirty = dirtyFlag;
    // The call takes no arguments, so the three fields above have to be stored before it.
    if (_rpSkinGlobals.skinPlatformID == SKIN_PLATFORM_PS2)
        SkinGeneric::PS2::SetPrivateAccessoryData();
}

void RpSkinSetPlatform(Generic_Skin_Platform platform)
{
    _rpSkinGlobals.skinPlatformID = platform;
}

Generic_Skin_Platform RpSkinGetPlatform()
{
    return _rpSkinGlobals.skinPlatformID;
}

void RpSkinSetBoneClusterQuantThresh(RwReal thresh)
{
    _rpSkinGlobals.platform.boneClusterQuantThresh = thresh;
}

void RpSkinSetAlphaModulate(RwUInt8 alpha)
{
    _rpSkinGlobals.platform.alphaMod = alpha;
}

void RpSkinRenderShadowVolumes() {}

// ---- the skin chunk -------------------------------------------------------------------------

RwStream* SkinGeometryRead(RwStream* stream, RwInt32 length, void* object, RwInt32, RwInt32)
{
    auto* geometry = static_cast<RpGeometry*>(object);
    if (length < 0)
        return nullptr;
    if ((geometry->flags & rpGEOMETRYNATIVE) != 0)
        return _ReadNative(stream, geometry);
    RwInt32 bones = 0;
    if (!RwStreamReadInt32(stream, &bones, 4))
        return nullptr;
    const auto numBones = static_cast<RwUInt32>(bones);
    const auto numVertices = static_cast<RwUInt32>(geometry->numVertices);
    // The bone count, 20 bytes per vertex and 68 per bone. For 100 vertices and 20 bones that is 4
    // + 2000 + 1360 = 3364. The sum is done in 64 bits so that a huge count cannot wrap around to
    // a matching length.
    const uint64_t expected = 4 + uint64_t{numVertices} * 20 + uint64_t{numBones} * 68;
    if (!_BonesFit(numBones) || expected != static_cast<uint64_t>(length))
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_SKIN), E_RW_READ);
        return nullptr;
    }
    // The 4 bytes skipped per bone are the marker word that SkinGeometryWrite puts before each
    // matrix.
    RpSkin* skin = _ReadSkinBody(stream, numVertices, numBones, 4);
    if (skin == nullptr)
        return nullptr;
    // A second skin chunk is refused by the extension reader; a skin made some other way
    // before is kept by its maker.
    RpSkinGeometrySetSkin(geometry, skin);
    return stream;
}

RwStream* SkinGeometryWrite(RwStream* stream, RwInt32, const void* object, RwInt32, RwInt32)
{
    const auto* geometry = static_cast<const RpGeometry*>(object);
    const RpSkin* skin = RpSkinGeometryGetSkin(geometry);
    // Writing nothing is a success here and agrees with the size of 0 from SkinGeometrySize.
    if (skin == nullptr)
        return stream;
    const RwInt32 numBones = static_cast<RwInt32>(skin->boneData.numBones);
    if ((geometry->flags & rpGEOMETRYNATIVE) != 0)
    {
        const RwInt32 words[2] = {static_cast<RwInt32>(kNativeSkinPlatform), numBones};
        if (_rwStreamWriteVersionedChunkHeader(stream, rwID_STRUCT, kNativeSkinChunkSize,
                                               rwLIBRARYCURRENTVERSION,
                                               rwLIBRARYCURRENTBUILD) == nullptr)
            return nullptr;
        return RwStreamWriteInt32(stream, words, sizeof words);
    }
    const RwUInt32 numVertices = static_cast<RwUInt32>(geometry->numVertices);
    // Refuses a skin that has only a bone count, and one made for another number of vertices,
    // whose arrays would not match the length already announced for the chunk.
    if (skin->unaligned == nullptr || skin->numVertices != numVertices)
        return nullptr;
    // The order must mirror SkinGeometryRead: bone count, all index words, all weights, then a
    // marker and a matrix for each bone.
    if (RwStreamWriteInt32(stream, &numBones, 4) == nullptr ||
        (numVertices != 0 &&
         (RwStreamWrite(stream, skin->vertexMaps.matrixIndices, numVertices * 4) == nullptr ||
          RwStreamWriteReal(stream, &skin->vertexMaps.matrixWeights[0].w0, numVertices * 16) ==
              nullptr)))
        return nullptr;
    const RwInt32 marker = static_cast<RwInt32>(kDeadMarker);
    for (RwInt32 i = 0; i < numBones; ++i)
        if (RwStreamWriteInt32(stream, &marker, 4) == nullptr ||
            RwStreamWrite(stream, &skin->boneData.invBoneToSkinMat[i], sizeof(RwMatrix)) == nullptr)
            return nullptr;
    return stream;
}

// Must equal both what SkinGeometryWrite puts out and the length SkinGeometryRead insists on. One
// bone and four vertices give 4 + 80 + 68 = 152.
RwInt32 SkinGeometrySize(const void* object, RwInt32, RwInt32)
{
    const auto* geometry = static_cast<const RpGeometry*>(object);
    const RpSkin* skin = RpSkinGeometryGetSkin(geometry);
    if (skin == nullptr)
        return 0;
    if ((geometry->flags & rpGEOMETRYNATIVE) != 0)
        return static_cast<RwInt32>(rwCHUNKHEADERSIZE + kNativeSkinChunkSize);
    return static_cast<RwInt32>(4 + 20 * static_cast<RwUInt32>(geometry->numVertices) +
                                68 * skin->boneData.numBones);
}

RwStream* SkinAtomicRead(RwStream* stream, RwInt32 length, void* object, RwInt32, RwInt32)
{
    auto* atomic = static_cast<RpAtomic*>(object);
    RpGeometry* geometry = RpAtomicGetGeometry(atomic);
    if (length < 0)
        return nullptr;
    // The older form is only a fallback: a geometry that brought its own skin keeps it, and an
    // atomic without a geometry has no vertex count to read by.
    if (geometry == nullptr || RpSkinGeometryGetSkin(geometry) != nullptr)
        return RwStreamSkip(stream, static_cast<RwUInt32>(length));
    RwInt32 head[2];
    if (!RwStreamReadInt32(stream, head, sizeof head))
        return nullptr;
    // Only the first of the two words is used. The vertex count comes from the geometry, which
    // must therefore be attached already.
    const auto numBones = static_cast<RwUInt32>(head[0]);
    const auto numVertices = static_cast<RwUInt32>(geometry->numVertices);
    // Differs from the geometry chunk by a second leading word and 8 more bytes per bone: 100
    // vertices and 20 bones take 8 + 2000 + 1520 = 3528 bytes.
    const uint64_t expected = 8 + uint64_t{numVertices} * 20 + uint64_t{numBones} * 76;
    if (!_BonesFit(numBones) || expected != static_cast<uint64_t>(length))
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_SKIN), E_RW_READ);
        return nullptr;
    }
    RpSkin* skin = _ReadSkinBody(stream, numVertices, numBones, 12);
    if (skin == nullptr)
        return nullptr;
    RpSkinGeometrySetSkin(geometry, skin);
    return stream;
}

// ---- bone matrices --------------------------------------------------------------------------

namespace SkinGeneric
{

namespace
{

// The game's joint j (row-vector 4x4, feet, game axes) as the kit matrix F x G x W: centimetres
// in, centimetres out, a game point (x, y, z) landing at (x, z, -y).
RwMatrix _GameJointToKit(const float* joint)
{
    // Takes the first three floats of each row; the fourth column is dropped and treated as (0, 0,
    // 0, 1).
    RwMatrix g{};
    g.right = {joint[0], joint[1], joint[2]};
    g.up = {joint[4], joint[5], joint[6]};
    g.at = {joint[8], joint[9], joint[10]};
    g.pos = {joint[12], joint[13], joint[14]};
    RwMatrix f{};
    f.right.x = f.up.y = f.at.z = 1.0f / SKIN_CM_PER_FOOT;
    // Changes feet back to centimetres and swaps the axes in one step. With c for
    // SKIN_CM_PER_FOOT, a joint at (1, 2, 3) feet ends up at (c, 3c, -2c).
    RwMatrix w{};
    w.right = {SKIN_CM_PER_FOOT, 0.0f, 0.0f};
    w.up = {0.0f, 0.0f, -SKIN_CM_PER_FOOT};
    w.at = {0.0f, SKIN_CM_PER_FOOT, 0.0f};
    return _Multiply(_Multiply(f, g), w);
}

// Fills one cache entry per bone from the first pose source that applies: the atomic's own frame
// when there is no hierarchy or no bone matrices, then the matrices set by
// RpSkinSetHierarchyMatrices, then the node frames, then the hierarchy's matrix array. Apart from
// the first case, each bone's inverse matrix S is applied before the pose matrix, which takes a
// vertex from skin space through bone space into the world.
void PrepareAtomicMatrixWorldSpaceTransposed(_rpGenericMatrixTransposed* cache, RpAtomic* atomic,
                                             const RpSkin* skin, const RpHAnimHierarchy* hierarchy)
{
    // Keeps the writes within the cache, which has room for SKIN_MAX_BONES matrices.
    const RwUInt32 numBones =
        skin->boneData.numBones < SKIN_MAX_BONES ? skin->boneData.numBones : SKIN_MAX_BONES;
    const RwMatrix* S = skin->boneData.invBoneToSkinMat;
    const SkinGlobalPlatform& p = _rpSkinGlobals.platform;
    if (hierarchy == nullptr || S == nullptr)
    {
        // Without a pose every bone gets the same world matrix, so the mesh is drawn rigidly in
        // the shape it was modelled in.
        const GenericMatrix44 world = GenericMatrix44_ModelToWorldTransposed(atomic);
        for (RwUInt32 i = 0; i < numBones; ++i)
            std::memcpy(&cache[i], &world, sizeof(world));
        return;
    }
    const RwUInt32 nodes = hierarchy->numNodes > 0 ? static_cast<RwUInt32>(hierarchy->numNodes) : 0;
    // Only bones that have a node are written: 30 bones with 25 nodes fill entries 0 to 24.
    const RwUInt32 count = nodes < numBones ? nodes : numBones;
    if (p.pMatrices != nullptr)
    {
        for (RwUInt32 i = 0; i < count; ++i)
        {
            // The map turns a bone number into a joint number; without a map every bone follows
            // joint 0. An index outside the array also falls back to 0, so the array needs at
            // least one matrix. Joint 3 starts at float 48.
            RwInt32 j = p.pMatrixIndexMap != nullptr ? p.pMatrixIndexMap[i] : 0;
            if (j < 0 || j >= p.numMatrices)
                j = 0;
            const RwMatrix m = _GameJointToKit(p.pMatrices + 16 * j);
            _rpGenericMatrixMultiplyTranspose(&cache[i], &S[i], &m);
        }
        return;
    }
    // The hierarchy holds no matrices of its own, so each node's frame supplies its world matrix.
    // A node without a frame counts as identity.
    if ((hierarchy->flags & rpHANIMHIERARCHYNOMATRICES) != 0 || hierarchy->pMatrixArray == nullptr)
    {
        for (RwUInt32 i = 0; i < count; ++i)
        {
            RwFrame* frame =
                hierarchy->pNodeInfo != nullptr ? hierarchy->pNodeInfo[i].pFrame : nullptr;
            const RwMatrix m = frame != nullptr ? *RwFrameGetLTM(frame) : _Identity();
            _rpGenericMatrixMultiplyTranspose(&cache[i], &S[i], &m);
        }
        return;
    }
    if ((hierarchy->flags & rpHANIMHIERARCHYLOCALSPACEMATRICES) != 0)
    {
        // Here the array is relative to the atomic, so its world matrix is appended to each entry.
        // It is the same for all bones and is fetched once before the loop.
        RwFrame* frame = RpAtomicGetFrame(atomic);
        const RwMatrix world = frame != nullptr ? *RwFrameGetLTM(frame) : _Identity();
        for (RwUInt32 i = 0; i < count; ++i)
        {
            const RwMatrix m = _Multiply(hierarchy->pMatrixArray[i], world);
            _rpGenericMatrixMultiplyTranspose(&cache[i], &S[i], &m);
        }
        return;
    }
    // With neither flag set the array is already in world space and needs no further matrix.
    for (RwUInt32 i = 0; i < count; ++i)
        _rpGenericMatrixMultiplyTranspose(&cache[i], &S[i], &hierarchy->pMatrixArray[i]);
}

}  // namespace

// Returns the shared cache filled for the given pose. There is only one, so the contents last
// until a call with a different pose or a new frame, and the caller must use them before then.
_rpGenericMatrixTransposed* PrepareMatrixWorldSpaceTransposed(RpAtomic* atomic, const RpSkin* skin,
                                                              const RpHAnimHierarchy* hierarchy)
{
    _rpGenericMatrixTransposed* cache = _rpSkinGlobals.matrixCache.aligned;
    SkinGlobalPlatform& p = _rpSkinGlobals.platform;
    if (cache == nullptr || skin == nullptr)
        return cache;
    const RwUInt32 frame = RwEngineGetRenderFrame();
    // Neither the atomic nor the skin is compared, so atomics drawn in one frame with the same
    // hierarchy and matrices share the first one's result. When both sources are null the matrices
    // depend on the atomic alone, so the last condition forces a rebuild.
    if (frame == p.lastRenderFrame && hierarchy == p.lastHierarchyUsed &&
        p.pMatrices == p.pLastMatrices && p.pMatrixIndexMap == p.pLastMatrixIndexMap &&
        (hierarchy != nullptr || p.pMatrices != nullptr))
        return cache;
    p.lastRenderFrame = frame;
    p.lastHierarchyUsed = hierarchy;
    p.pLastMatrices = p.pMatrices;
    p.pLastMatrixIndexMap = p.pMatrixIndexMap;
    PrepareAtomicMatrixWorldSpaceTransposed(cache, atomic, skin, hierarchy);
    return cache;
}

}  // namespace SkinGeneric

// ---- the pipeline ---------------------------------------------------------------------------

namespace
{

// The pipeline is given this definition by address, so it needs static lifetime.
RxNodeDefinition _nodeGenericSkinAtomicAllInOne = {"nodeGenericSkinAtomicAllInOne.csl",
                                                   SkinGeneric::AtomicAllInOneNode};

}  // namespace

RxPipeline* _rpSkinPipelinesCreate()
{
    RxPipeline* pipeline = RxPipelineCreate();
    if (pipeline == nullptr)
        return nullptr;
    // These two stamps are what RpSkinAtomicGetType reads to recognise a skinned atomic.
    pipeline->pluginId = rwID_SKIN;
    pipeline->pluginData = rpSKINTYPEGENERIC;
    RxLockedPipe* locked = RxPipelineLock(pipeline);
    // Nodes may be added only while the pipeline is locked, and unlocking makes it ready to run.
    // The last null ends the list of nodes. If any step fails, the unfinished pipeline is
    // destroyed and null is returned.
    if (locked == nullptr ||
        RxLockedPipeAddFragment(locked, nullptr, &_nodeGenericSkinAtomicAllInOne, nullptr) ==
            nullptr ||
        RxLockedPipeUnlock(locked) == nullptr)
    {
        RxPipelineDestroy(pipeline);
        return nullptr;
    }
    // The node's initialiser has nothing to set up.
    return pipeline;
}

void _rpSkinPipelinesDestroy(RxPipeline* pipeline)
{
    // Null is accepted because _SkinOpen and _SkinClose pass on the stored pointer even when no
    // pipeline could be created.
    if (pipeline != nullptr)
        RxPipelineDestroy(pipeline);
}
