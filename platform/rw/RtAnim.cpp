/*
 * Keeps a small table of interpolation schemes and creates the animations, interpolators and node
 * hierarchies that build on it. A scheme must be registered before an animation of its type can be
 * created, because the scheme's keyframe size determines the buffer size. Animations then point
 * into the table rather than copying the scheme. A hierarchy may own an interpolator, which in
 * turn refers to an animation without owning it.
 */
#include <cstdint>
#include <cstring>

#include "platform/rw/RpHAnim.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwModules.h"

namespace
{

constexpr RwInt32 kMaxSchemes = 8;
constexpr RwInt32 kMaxNodes = 4096;
constexpr RwInt32 kMaxFrames = 1 << 22;

// Reset by RwEngineInit.
struct Anim
{
    RtAnimInterpolatorInfo schemes[kMaxSchemes] = {};
    RwInt32 numSchemes = 0;
};
Anim _anim;

}  // namespace

// Empties the scheme table in place. Animations hold pointers into it, so those made before a
// reset no longer see their scheme, and schemes have to be registered again.
void _rwAnimModuleReset()
{
    _anim = Anim{};
}

RwBool RtAnimRegisterInterpolationScheme(const RtAnimInterpolatorInfo* info)
{
    if (info == nullptr || info->keyFrameSize <= 0)
        return 0;
    // A known type id is overwritten in its slot, even when the table is full. Animations that
    // already point to the slot see the new callbacks and keyframe size, while their frame buffers
    // keep the old size.
    if (RtAnimInterpolatorInfo* existing = RtAnimGetInterpolatorInfo(info->typeID))
    {
        *existing = *info;
        return 1;
    }
    if (_anim.numSchemes >= kMaxSchemes)
        return 0;
    _anim.schemes[_anim.numSchemes++] = *info;
    return 1;
}

// The pointer leads into the module's table, so the caller must not free it.
RtAnimInterpolatorInfo* RtAnimGetInterpolatorInfo(RwInt32 typeID)
{
    for (RwInt32 i = 0; i < _anim.numSchemes; ++i)
        if (_anim.schemes[i].typeID == typeID)
            return &_anim.schemes[i];
    return nullptr;
}

RtAnimAnimation* RtAnimAnimationCreate(RwInt32 typeID, RwInt32 numFrames, RwInt32 flags,
                                       RwReal duration)
{
    RtAnimInterpolatorInfo* info = RtAnimGetInterpolatorInfo(typeID);
    // Zero frames is allowed and gives an animation whose pFrames is null.
    if (info == nullptr || numFrames < 0 || numFrames > kMaxFrames)
        return nullptr;
    auto* a = static_cast<RtAnimAnimation*>(RwCalloc(1, sizeof(RtAnimAnimation)));
    // The multiplication is done in size_t; 10 frames of 36 bytes, for example, take 360 bytes.
    const size_t bytes = static_cast<size_t>(numFrames) * static_cast<size_t>(info->keyFrameSize);
    void* frames = bytes > 0 ? RwCalloc(1, bytes) : nullptr;
    // Both allocations are tried before either is checked, so one may have succeeded and both
    // pointers are handed to RwFree.
    if (a == nullptr || (bytes > 0 && frames == nullptr))
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM, bytes);
        RwFree(a);
        RwFree(frames);
        return nullptr;
    }
    a->interpInfo = info;
    a->numFrames = numFrames;
    a->flags = flags;
    a->duration = duration;
    a->pFrames = frames;
    return a;
}

// Interpolators that have this animation set keep their pointer to it, so give them another one
// before they are used again.
RwBool RtAnimAnimationDestroy(RtAnimAnimation* animation)
{
    if (animation == nullptr)
        return 0;
    RwFree(animation->pFrames);
    RwFree(animation);
    return 1;
}

RtAnimInterpolator* RtAnimInterpolatorCreate(RwInt32 numNodes, RwInt32 maxKeyFrameSize)
{
    // The upper limits bound the buffer at 4096 nodes of 4096 bytes, which is 16 MiB.
    if (numNodes <= 0 || numNodes > kMaxNodes || maxKeyFrameSize <= 0 || maxKeyFrameSize > 4096)
        return nullptr;
    auto* ip = static_cast<RtAnimInterpolator*>(RwCalloc(1, sizeof(RtAnimInterpolator)));
    void* frames = RwCalloc(static_cast<size_t>(numNodes), static_cast<size_t>(maxKeyFrameSize));
    if (ip == nullptr || frames == nullptr)
    {
        RwFree(ip);
        RwFree(frames);
        return nullptr;
    }
    ip->numNodes = numNodes;
    ip->maxKeyFrameSize = maxKeyFrameSize;
    ip->pKeyFrames = frames;
    return ip;
}

void RtAnimInterpolatorDestroy(RtAnimInterpolator* interpolator)
{
    if (interpolator == nullptr)
        return;
    RwFree(interpolator->pKeyFrames);
    RwFree(interpolator);
}

RwBool RtAnimInterpolatorSetCurrentAnim(RtAnimInterpolator* interpolator,
                                        RtAnimAnimation* animation)
{
    // Only the keyframe size is compared; the node count is not. On failure the previous animation
    // and time stay as they were.
    if (interpolator == nullptr || animation == nullptr ||
        animation->interpInfo->keyFrameSize > interpolator->maxKeyFrameSize)
        return 0;
    interpolator->pCurrentAnim = animation;
    // Playback starts over at time 0, but pKeyFrames is not refilled here.
    interpolator->currentTime = 0.0f;
    return 1;
}

RpHAnimHierarchy* RpHAnimHierarchyCreate(RwInt32 numNodes, const RwUInt32* nodeFlags,
                                         const RwInt32* nodeIDs, RwInt32 flags,
                                         RwInt32 maxKeyFrameSize)
{
    if (numNodes <= 0 || numNodes > kMaxNodes)
        return nullptr;
    auto* h = static_cast<RpHAnimHierarchy*>(RwCalloc(1, sizeof(RpHAnimHierarchy)));
    if (h == nullptr)
        return nullptr;
    h->flags = flags;
    h->numNodes = numNodes;
    h->pNodeInfo = static_cast<RpHAnimNodeInfo*>(
        RwCalloc(static_cast<size_t>(numNodes), sizeof(RpHAnimNodeInfo)));
    bool ok = h->pNodeInfo != nullptr;
    if (ok && !(flags & rpHANIMHIERARCHYNOMATRICES))
    {
        // The 15 extra bytes leave room to round the start up to a 16-byte boundary. A block at
        // 0x1008 gives 0x1017 after the addition and 0x1010 after masking. The raw pointer is kept
        // because that is the one to free.
        h->pMatrixArrayUnaligned = RwMalloc(sizeof(RwMatrix) * static_cast<size_t>(numNodes) + 15);
        ok = h->pMatrixArrayUnaligned != nullptr;
        if (ok)
        {
            const uintptr_t p =
                (reinterpret_cast<uintptr_t>(h->pMatrixArrayUnaligned) + 15) & ~uintptr_t{15};
            h->pMatrixArray = reinterpret_cast<RwMatrix*>(p);
            for (RwInt32 i = 0; i < numNodes; ++i)
                RwMatrixSetIdentity(&h->pMatrixArray[i]);
        }
    }
    // With a maxKeyFrameSize of 0 or less the hierarchy has no interpolator and currentAnim stays
    // null.
    if (ok && maxKeyFrameSize > 0)
        ok = (h->currentAnim = RtAnimInterpolatorCreate(numNodes, maxKeyFrameSize)) != nullptr;
    if (!ok)
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM);
        // Destroying a half-built hierarchy works because it was allocated zeroed, so the parts
        // not reached are null.
        RpHAnimHierarchyDestroy(h);
        return nullptr;
    }
    for (RwInt32 i = 0; i < numNodes; ++i)
    {
        h->pNodeInfo[i].nodeID = nodeIDs != nullptr ? nodeIDs[i] : 0;
        h->pNodeInfo[i].nodeIndex = i;
        h->pNodeInfo[i].flags = nodeFlags != nullptr ? static_cast<RwInt32>(nodeFlags[i]) : 0;
    }
    return h;
}

// Answers null in every case, so a caller can clear its pointer with the result. The animation
// being played is not freed.
RpHAnimHierarchy* RpHAnimHierarchyDestroy(RpHAnimHierarchy* hierarchy)
{
    if (hierarchy == nullptr)
        return nullptr;
    RtAnimInterpolatorDestroy(hierarchy->currentAnim);
    RwFree(hierarchy->pMatrixArrayUnaligned);
    RwFree(hierarchy->pNodeInfo);
    RwFree(hierarchy);
    return nullptr;
}

// A linear search in which the lowest index wins when ids repeat. Without nodeIDs at creation
// every id is 0, so 0 finds node 0 and other ids give -1.
RwInt32 RpHAnimIDGetIndex(const RpHAnimHierarchy* hierarchy, RwInt32 id)
{
    for (RwInt32 i = 0; i < hierarchy->numNodes; ++i)
        if (hierarchy->pNodeInfo[i].nodeID == id)
            return i;
    return -1;
}
