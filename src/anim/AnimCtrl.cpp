/*
 * Plays one animation at a time on a pose: it turns elapsed time into a key, publishes
 * special-frame events and writes the interpolated channels into the pose's nodes. AnimCtrl_Init
 * comes first and allocates the search caches; AnimCtrl_SetAnim then decodes and checks the data,
 * writes its static channels and ties each dynamic channel to a cache. In a frame,
 * AnimCtrl_TopOfFrameInit shifts the control flags, AnimCtrl_Update moves the key and
 * AnimCtrl_Pose_SetDynamic evaluates the pose and root motion. A negative fPrevKey marks a binding
 * whose pose has not been evaluated yet, and several steps depend on it.
 */
#include "src/anim/AnimCtrl.h"

#include <algorithm>
#include <limits>

#include "src/anim/AnimationMemory.h"
#include "src/anim/ResourceBuffer.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/math/Quat.h"
#include "src/core/math/Trig.h"
#include "src/core/util/Event.h"
#include "platform/kernel/Diag.h"

// clang-format off
const uint32_t mirroredmaplist[65] = {
    0, 1,
    7, 8, 9, 10, 11,
    2, 3, 4, 5, 6,
    12, 13, 14,
    37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58,
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
    59, 60, 61, 62,
    64, 63,
};
// clang-format on

namespace
{
// Special frame e is published as event 79 + e, so the event numbers have to stay consecutive and
// in the order of the special-frame enum.
constexpr int kEventSpecialFrameFirst = 79;
constexpr uint32_t kMirrorMapEntries = 65;

Vector4_structVector _UnitQuat()
{
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

// A null list counts as empty, so loops over its channels do not run and its pointer is not
// followed.
uint32_t _Count(const void* pList, uint32_t u32Count)
{
    return pList != nullptr ? u32Count : 0u;
}
uint32_t _NumBool(const _ANIMDATA* p)
{
    return p->pChannelsBool != nullptr ? p->pChannelsBool->u32_NumChannels : 0u;
}
uint32_t _NumTrans(const _CHANNEL_LIST_TRANS* l)
{
    return _Count(l, l != nullptr ? l->u32_NumChannels : 0u);
}
uint32_t _NumQuat(const _CHANNEL_LIST_QUAT* l)
{
    return _Count(l, l != nullptr ? l->u32_NumChannels : 0u);
}

// Key-time owner's index within its list (validated data names a channel of the same list).
template <typename TChannel>
uint32_t _OwnerIndex(const TChannel* aChannels, uint32_t i)
{
    // The owner's _CHANNEL address is taken as the address of its enclosing TChannel, so
    // channel_data has to remain the first member of the channel types.
    const _CHANNEL* pOwner = Channel_pGetKeyOwner(&aChannels[i].channel_data);
    return static_cast<uint32_t>(reinterpret_cast<const TChannel*>(pOwner) - aChannels);
}

// A channel owns its key times when s32_NumKeys is positive; the others share an owner's times.
// Only owners need a search cache.
uint32_t _CountOwners(const _CHANNEL_LIST_TRANS* l)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < _NumTrans(l); ++i)
    {
        n += l->p_Channel.get()[i].channel_data.s32_NumKeys > 0 ? 1u : 0u;
    }
    return n;
}

// Gives each channel of a list its search cache: owners take the next one, sharers the owner's.
template <typename TChannel, typename TTween>
uint32_t _BuildCaches(TChannel* aChannels, uint32_t u32Count, TTween* aTween,
                      _ANIMDATA_CACHE* aShared)
{
    // With key counts 3, 0, 5, where channel 1 shares the times of channel 0, channels 0 and 2
    // take caches 0 and 1, channel 1 points at cache 0 and the result is 2.
    uint32_t u32Used = 0;
    for (uint32_t i = 0; i < u32Count; ++i)
    {
        if (aChannels[i].channel_data.s32_NumKeys > 0)
        {
            _ANIMDATA_CACHE* c = &aShared[u32Used++];
            *c = _ANIMDATA_CACHE{};
            c->pSharedChannel = &aChannels[i].channel_data;
            c->ps32LeftKey = reinterpret_cast<int32_t*>(aChannels[i].channel_data.p_keys.get());
            c->bRebuild = 1;
            aTween[i].pAnimDataCache = c;
        }
    }
    // A second pass, because a sharer may stand in front of its owner in the list and the owner's
    // cache must already be assigned.
    for (uint32_t i = 0; i < u32Count; ++i)
    {
        if (aChannels[i].channel_data.s32_NumKeys <= 0)
        {
            aTween[i].pAnimDataCache = aTween[_OwnerIndex(aChannels, i)].pAnimDataCache;
        }
    }
    return u32Used;
}

// Special frame 3 goes out as event 82 with the new value and the enum value 3. Both numbers are
// narrowed to 8 bits.
void _Publish(uint32_t u32Id, int32_t iValue)
{
    const int e = SpecialFrames_GetEnumValueFromId(u32Id);
    const auto u8Type = static_cast<uint8_t>(kEventSpecialFrameFirst + e);
    const auto u8Enum = static_cast<uint8_t>(e);
    Event_Publish(static_cast<Event_enumType>(u8Type), iValue, u8Enum);
}

// The key advance per second; 0 at speed 0, one whole range per update for a length of 0.
float _KeyDelta(const _ANIMCTRL* c)
{
    // Tested before the length, so that a stopped animation of length 0 holds its key and does not
    // jump a whole range.
    if (c->speed <= 0.0f)
    {
        return 0.0f;
    }
    // The huge delta is cut down to one key range by the min in AnimCtrl_UpdateCurKey.
    if (c->length <= 0.0f)
    {
        return std::numeric_limits<float>::max();
    }
    // The length already includes the speed, so speed is not applied again. Keys 0 to 1 over 2
    // seconds give 0.5 per second.
    return (c->fEndKey - c->fStartKey) / c->length;
}

// Guards the fixed arrays made by AnimCtrl_Init, which AnimCtrl_SetAnim then fills without further
// bounds checks.
bool _Fits(const _ANIMCTRL* c, const _ANIMDATA* p)
{
    const uint32_t n = c->u32CapacityNodes;
    const uint32_t aCounts[4] = {
        _NumTrans(p->p_static_channels_trans), _NumQuat(p->p_static_channels_quat),
        _NumTrans(p->p_dynamic_channels_trans), _NumQuat(p->p_dynamic_channels_quat)};
    if (_NumBool(p) > ANIMCTRL_MAX_BOOL_CHANNELS)
    {
        DIAG("animation %u: %u special-frame channels, at most %u", p->u32_UID, _NumBool(p),
             ANIMCTRL_MAX_BOOL_CHANNELS);
        return false;
    }
    // The tween caches hold one entry per node, so no dynamic list may be longer than that; the
    // static lists are held to the same limit.
    for (uint32_t u : aCounts)
    {
        if (u > n)
        {
            DIAG("animation %u: %u channels in a list, the pose has %u nodes", p->u32_UID, u, n);
            return false;
        }
    }
    // Big skeletons have their own limit for translation search caches, so key owners are counted
    // separately here. Rotations need no such test: their search caches number as many as the
    // nodes, and that limit was checked above.
    if (_CountOwners(p->p_dynamic_channels_trans) > c->u32CapacityTrans)
    {
        DIAG("animation %u: %u key-owning translation channels, at most %u", p->u32_UID,
             _CountOwners(p->p_dynamic_channels_trans), c->u32CapacityTrans);
        return false;
    }
    return true;
}

// Nodes 2 and beyond take their rest translation (animations move nodes 0 and 1 only); mirrored,
// that of their mirror node with x negated.
void _SetRestTranslations(_ANIMCTRL* c, bool bMirror)
{
    tPose* pPose = c->pPose;
    const tHierarchy* h = pPose->pHier;
    for (uint32_t i = 2; i < pPose->u32_num_nodes; ++i)
    {
        uint32_t m = i;
        // Node 2 takes the rest translation of node 7, for example. A node past the end of the
        // map, or whose partner is not in this pose, keeps its own with x negated.
        if (bMirror && i < kMirrorMapEntries && mirroredmaplist[i] < pPose->u32_num_nodes)
        {
            m = mirroredmaplist[i];
        }
        Vector3_tVector t = h->nodes[m].restTranslation;
        if (bMirror)
        {
            t.fX = -t.fX;
        }
        pPose->pTransformData[i].trans = t;
    }
}

// Makes the data usable (decoding compressed data on first use, and mirroring a mirrored
// header's data once per decode) and counts one more user; false when it cannot be decoded.
bool _AnimDataLock(_ANIMCTRL* c, _ANIMDATA* p, uint32_t u32Flags)
{
    // Data without a compressed block is usable as it stands and takes no user count;
    // AnimCtrl_AnimDataUnLock makes the same distinction.
    if (p->ps8CompressedChannels != nullptr)
    {
        const bool bOk = (u32Flags & ANIMCTRL_FLAG_MIRROR) != 0
                             ? AnimCtrl_UseUncompressedAnimDataMirrored(
                                   c, p, (p->u32Flags & ANIMDATA_FLAG_MIRROR_BAT) != 0)
                             : AnimCtrl_UseUncompressedAnimData(c, p);
        if (!bOk)
        {
            DIAG("animation %u: not decoded", p->u32_UID);
            return false;
        }
    }
    return true;
}

// Upper bound for node numbers that may index the control's map. The built-in map has 65 entries,
// so a larger pose is cut to that; a map supplied by the caller has to cover every node of the
// pose.
uint32_t _MirrorLimit(const _ANIMCTRL* c)
{
    uint32_t n = c->pPose->u32_num_nodes;
    if (c->pu32Maplist == mirroredmaplist)
    {
        n = std::min(n, kMirrorMapEntries);
    }
    return n;
}

// The cache must already have been searched for the current key, and a value has to follow the
// left one. Values 2 and 6 with a tween of 0.25 give 3.
void _WriteTrans(const _CHANNEL_TRANS* ch, const _ANIMDATA_CACHE* cache, Vector3_tVector* out)
{
    const Vector3_tVector* v = ch->keyvalues.get() + cache->s16LeftKeyIndex;
    const float t = cache->fTween;
    out->fX = v[0].fX + (v[1].fX - v[0].fX) * t;
    out->fY = v[0].fY + (v[1].fY - v[0].fY) * t;
    out->fZ = v[0].fZ + (v[1].fZ - v[0].fZ) * t;
}

void _WriteQuat(const _CHANNEL_QUAT* ch, const _ANIMDATA_CACHE* cache, Vector4_structVector* out)
{
    const Vector4_structVector* v = ch->keyvalues.get() + cache->s16LeftKeyIndex;
    // Keys that agree in x, y and z are taken as the same rotation, and the right one is copied
    // without interpolation.
    if (v[1].fX == v[0].fX && v[1].fY == v[0].fY && v[1].fZ == v[0].fZ)
    {
        *out = v[1];
        return;
    }
    Pose_InterpolateRotation(out, &v[0], &v[1], cache->fTween);
}
}  // namespace

// Overwrites the whole control, including any cache pointers it held, so it is meant for a control
// that has no caches yet. The capacities recorded here are the limits that _Fits checks later.
bool AnimCtrl_Init(_ANIMCTRL* a_pAnimCtrl, tPose* a_pPose)
{
    *a_pAnimCtrl = _ANIMCTRL{};
    a_pAnimCtrl->pPose = a_pPose;
    a_pAnimCtrl->e_animenum = -1;
    const uint32_t n = a_pPose->u32_num_nodes;
    Mem_tHeap* h = AnimationMemory_pMemHeapInGame;
    // Translation search caches come in a fixed number for big skeletons and one per node
    // otherwise. The tween caches still get one entry per node in both cases.
    const bool bBig = n >= ANIMCTRL_BIG_SKELETON_NODES;
    a_pAnimCtrl->u32CapacityNodes = n;
    a_pAnimCtrl->u32CapacityTrans = bBig ? ANIMCTRL_BIG_SKELETON_TRANS_CACHES : n;
    a_pAnimCtrl->pAnimDataCacheSharedBool = static_cast<_ANIMDATA_CACHE*>(AnimationMemory_Alloc(
        h, "AnimCtrl shared Bool Cache", sizeof(_ANIMDATA_CACHE) * ANIMCTRL_MAX_BOOL_CHANNELS));
    a_pAnimCtrl->pAnimDataCacheSharedTrans = static_cast<_ANIMDATA_CACHE*>(
        AnimationMemory_Alloc(h, bBig ? "AnimCtrl shared trans Cache" : "AnimCtrl Trans Cache",
                              sizeof(_ANIMDATA_CACHE) * a_pAnimCtrl->u32CapacityTrans));
    a_pAnimCtrl->pAnimDataCacheSharedQuat = static_cast<_ANIMDATA_CACHE*>(
        AnimationMemory_Alloc(h, "AnimCtrl shared quat Cache", sizeof(_ANIMDATA_CACHE) * n));
    a_pAnimCtrl->pCacheBool = static_cast<_CHANNEL_BOOL_TweenCache*>(AnimationMemory_Alloc(
        h, "AnimCtrl Bool  Cache", sizeof(_CHANNEL_BOOL_TweenCache) * ANIMCTRL_MAX_BOOL_CHANNELS));
    a_pAnimCtrl->pCacheTrans = static_cast<_CHANNEL_TRANS_TweenCache*>(
        AnimationMemory_Alloc(h, "AnimCtrl Trans Cache", sizeof(_CHANNEL_TRANS_TweenCache) * n));
    a_pAnimCtrl->pCacheQuat = static_cast<_ChannelQuat_TweenCache*>(
        AnimationMemory_Alloc(h, "AnimCtrl Quat  Cache", sizeof(_ChannelQuat_TweenCache) * n));
    // The cache memory is not initialised here. That is fine because the shared-channel counts are
    // still 0, so nothing reads an entry before AnimCtrl_SetAnim fills it.
    if (a_pAnimCtrl->pAnimDataCacheSharedBool == nullptr ||
        a_pAnimCtrl->pAnimDataCacheSharedTrans == nullptr ||
        a_pAnimCtrl->pAnimDataCacheSharedQuat == nullptr || a_pAnimCtrl->pCacheBool == nullptr ||
        a_pAnimCtrl->pCacheTrans == nullptr || a_pAnimCtrl->pCacheQuat == nullptr)
    {
        // Without caches nothing can be bound.
        a_pAnimCtrl->u32CapacityNodes = 0;
        // With zero capacities _Fits refuses an animation that has translation or rotation
        // channels.
        a_pAnimCtrl->u32CapacityTrans = 0;
        AnimCtrl_InitDefaults(a_pAnimCtrl);
        return false;
    }
    AnimCtrl_InitDefaults(a_pAnimCtrl);
    return true;
}

// Puts playback back to the first key at speed 1 and marks the pose as not yet evaluated. When
// data is bound, its flags and length are taken over, so p_animdata has to be set before the call.
void AnimCtrl_InitDefaults(_ANIMCTRL* a_pAnimCtrl)
{
    _ANIMCTRL* c = a_pAnimCtrl;
    c->u32AnimFlags = ANIMCTRL_FLAG_USE_ANIM_FLAGS;
    c->bForcePose = 0;
    c->u32CtrlFlags = 0;
    c->u32CtrlFlagsPrev = 0;
    // Makes the next AnimCtrl_UpdateCurKey take the key as it is and not add the elapsed time.
    c->bKeyWasSet = 1;
    c->curkey = 0.0f;
    // A negative value lies outside the normal key range, so it can stand for "not evaluated yet".
    c->fPrevKey = -1.0f;
    c->fStartKey = 0.0f;
    c->fEndKey = 1.0f;
    c->speed = 1.0f;
    if (c->p_animdata != nullptr)
    {
        c->u32AnimFlags = c->p_animdata->u32Flags;
        c->length = c->p_animdata->length;
        // Reads the speed, length and key range, so it has to follow their assignments above.
        c->fKeyDeltaPerSecond = _KeyDelta(c);
    }
    AnimCtrl_ClearRootState(&c->RootState);
    AnimCtrl_Cache_Clear(c);
}

void AnimCtrl_ClearRootState(AnimCtrl_RootState* a_pRootState)
{
    *a_pRootState = AnimCtrl_RootState{};
    // An all-zero quaternion is not a rotation, so the three root rotations are set to the
    // identity after the clear.
    a_pRootState->qPrevRoot = _UnitQuat();
    a_pRootState->qCurRoot = _UnitQuat();
    a_pRootState->qDeltaRoot = _UnitQuat();
}

// Call once per frame before the pose is evaluated. AnimCtrl_Pose_SetDynamic only adds flags to
// u32CtrlFlags and reads the previous set to decide whether it can skip its work.
void AnimCtrl_TopOfFrameInit(_ANIMCTRL* a_pAnimCtrl)
{
    if (a_pAnimCtrl != nullptr)
    {
        a_pAnimCtrl->u32CtrlFlagsPrev = a_pAnimCtrl->u32CtrlFlags;
        a_pAnimCtrl->u32CtrlFlags = 0;
    }
}

// Binds an animation, ending the current one first. On false no animation is bound, even if one
// was playing before the call.
bool AnimCtrl_SetAnim(_ANIMCTRL* a_pAnimCtrl, int a_iAnim, _ANIMDATA* a_pAnimData,
                      uint32_t* a_pu32Maplist, uint32_t a_u32Flags, float a_fSpeed,
                      float a_fStartTime)
{
    _ANIMCTRL* c = a_pAnimCtrl;
    // Has to run while the old data is still bound: its closing events and the release of its user
    // count both go through p_animdata.
    if (c->p_animdata != nullptr)
    {
        AnimCtrl_EndAnim(c);
    }
    if (a_pAnimData == nullptr)
    {
        DIAG("animation %d: no data", a_iAnim);
        return false;
    }
    // Comes before the checks, because the channel lists of compressed data do not exist until the
    // block is decoded.
    if (!_AnimDataLock(c, a_pAnimData, a_u32Flags))
    {
        DIAG("animation %d refused", a_iAnim);
        return false;
    }
    if (!AnimData_bChannelsAreValid(a_pAnimData) || !_Fits(c, a_pAnimData))
    {
        // The lock above already counted a user. p_animdata is not set yet, so no later
        // AnimCtrl_EndAnim would give that count back.
        AnimData_DecrementUserCount(a_pAnimData);
        DIAG("animation %d refused", a_iAnim);
        return false;
    }
    c->pu32Maplist = a_pu32Maplist;
    // Written before the static channels, so that an animation's own static translation replaces
    // the rest value.
    _SetRestTranslations(c, (a_u32Flags & ANIMCTRL_FLAG_MIRROR) != 0);
    c->e_animenum = a_iAnim;
    c->p_animdata = a_pAnimData;

    // The order from here on matters: the defaults overwrite flags and speed, AnimCtrl_SetSpeed
    // computes the length, and AnimCtrl_SetTime needs both that length and the backwards flag to
    // find the start key.
    AnimCtrl_InitDefaults(c);
    // Static channels hold one value for the whole animation, so they are written once at binding
    // and not on each update.
    AnimCtrl_Pose_SetStatic(c);
    AnimCtrl_SetFlag(c, a_u32Flags);
    AnimCtrl_SetSpeed(c, a_fSpeed);
    AnimCtrl_SetTime(c, a_fStartTime);
    c->fKeyDeltaPerSecond = _KeyDelta(c);

    _ANIMDATA* p = a_pAnimData;
    // Cleared first, so that a list this animation lacks does not leave the previous animation's
    // caches in use.
    c->u32NumSharedChannelsBool = 0;
    c->u32NumSharedChannelsTrans = 0;
    c->u32NumSharedChannelsQuat = 0;
    if (p->pChannelsBool != nullptr)
    {
        c->u32NumSharedChannelsBool =
            _BuildCaches(p->pChannelsBool->p_Channel.get(), p->pChannelsBool->u32_NumChannels,
                         c->pCacheBool, c->pAnimDataCacheSharedBool);
        // Channels may share a search cache but each has its own values, so the value pointer is
        // set per channel. A previous value of 0 means that no event is open.
        for (uint32_t i = 0; i < p->pChannelsBool->u32_NumChannels; ++i)
        {
            c->pCacheBool[i].pbLeftKeyValue = p->pChannelsBool->p_Channel.get()[i].keyvalues.get();
            c->pCacheBool[i].bPrevValue = 0;
        }
    }
    if (p->p_dynamic_channels_trans != nullptr)
    {
        c->u32NumSharedChannelsTrans = _BuildCaches(p->p_dynamic_channels_trans->p_Channel.get(),
                                                    p->p_dynamic_channels_trans->u32_NumChannels,
                                                    c->pCacheTrans, c->pAnimDataCacheSharedTrans);
    }
    if (p->p_dynamic_channels_quat != nullptr)
    {
        c->u32NumSharedChannelsQuat = _BuildCaches(p->p_dynamic_channels_quat->p_Channel.get(),
                                                   p->p_dynamic_channels_quat->u32_NumChannels,
                                                   c->pCacheQuat, c->pAnimDataCacheSharedQuat);
    }
    return true;
}

// The special value replaces the flags with those of the data; any other value is added to what is
// set. Bits therefore cannot be cleared one by one through this call.
void AnimCtrl_SetFlag(_ANIMCTRL* a_pAnimCtrl, uint32_t a_u32Flags)
{
    if (a_u32Flags == ANIMCTRL_FLAG_USE_ANIM_FLAGS)
    {
        a_pAnimCtrl->u32AnimFlags =
            a_pAnimCtrl->p_animdata != nullptr ? a_pAnimCtrl->p_animdata->u32Flags : 0u;
        return;
    }
    a_pAnimCtrl->u32AnimFlags |= a_u32Flags;
}

void AnimCtrl_SetSpeed(_ANIMCTRL* a_pAnimCtrl, float a_speed)
{
    // The sign is dropped, since direction comes from the backwards flag. Data of 2 seconds at
    // speed -4 gets length 0.5 and, with keys 0 to 1, a delta of 2 per second.
    a_pAnimCtrl->speed = a_speed < 0.0f ? -a_speed : a_speed;
    a_pAnimCtrl->length = AnimCtrl_ComputeLengthWithSpeed(a_pAnimCtrl);
    a_pAnimCtrl->fKeyDeltaPerSecond = _KeyDelta(a_pAnimCtrl);
}

float AnimCtrl_ComputeLengthWithSpeed(const _ANIMCTRL* a_pAnimCtrl)
{
    // Starts from the data's own length, so that repeated speed changes do not multiply into each
    // other.
    const float fLength =
        a_pAnimCtrl->p_animdata != nullptr ? a_pAnimCtrl->p_animdata->length : a_pAnimCtrl->length;
    const float fRange = a_pAnimCtrl->fEndKey - a_pAnimCtrl->fStartKey;
    // At speed 0 the key holds (no key delta); the length stays that of speed 1.
    if (!(a_pAnimCtrl->speed > 0.0f))
    {
        return fLength * fRange;
    }
    return fLength * fRange / a_pAnimCtrl->speed;
}

// With keys 0 to 1 and a length of 2 seconds, time 0.5 gives key 0.25, or 0.75 when playing
// backwards. Times outside the length are clamped to its ends.
float AnimCtrl_ConvertTimeToKey(const _ANIMCTRL* a_pAnimCtrl, float a_time)
{
    const _ANIMCTRL* c = a_pAnimCtrl;
    // An animation without length stands at its end.
    float f = 1.0f;
    if (c->length > 0.0f)
    {
        f = std::clamp(a_time, 0.0f, c->length) / c->length;
    }
    const float fRange = c->fEndKey - c->fStartKey;
    if ((c->u32AnimFlags & ANIMCTRL_FLAG_BACKWARDS) != 0)
    {
        return c->fStartKey + (1.0f - f) * fRange;
    }
    return c->fStartKey + f * fRange;
}

void AnimCtrl_SetTime(_ANIMCTRL* a_pAnimCtrl, float a_time)
{
    a_pAnimCtrl->curkey = AnimCtrl_ConvertTimeToKey(a_pAnimCtrl, a_time);
    // Keeps the next update from moving past the key just set, so that it is evaluated exactly.
    a_pAnimCtrl->bKeyWasSet = 1;
}

// For the default key range 0 to 1 this undoes AnimCtrl_ConvertTimeToKey: at length 2, key 0.25 is
// time 0.5 forwards and 1.5 backwards.
float AnimCtrl_ConvertKeyToTime(const _ANIMCTRL* a_pAnimCtrl, float a_fKey)
{
    if ((a_pAnimCtrl->u32AnimFlags & ANIMCTRL_FLAG_BACKWARDS) != 0)
    {
        return a_pAnimCtrl->length * (a_pAnimCtrl->fEndKey - a_fKey);
    }
    return a_pAnimCtrl->length * (a_fKey - a_pAnimCtrl->fStartKey);
}

float AnimCtrl_GetCurTime(const _ANIMCTRL* a_pAnimCtrl)
{
    return AnimCtrl_ConvertKeyToTime(a_pAnimCtrl, a_pAnimCtrl->curkey);
}

void AnimCtrl_UpdateCurKey(_ANIMCTRL* a_pAnimCtrl, float a_fElapsedTime)
{
    _ANIMCTRL* c = a_pAnimCtrl;
    // A held animation, or an update without elapsed time, keeps its key. A key that was just set
    // still goes through, so that it is brought into the range below.
    if (((c->u32AnimFlags & ANIMCTRL_FLAG_HOLD) != 0 || !(a_fElapsedTime > 0.0f)) &&
        c->bKeyWasSet != 1)
    {
        c->bKeyWasSet = 0;
        return;
    }
    // The flag describes only the latest step: AnimCtrl_Pose_SetDynamic reads it to compute root
    // motion across the seam.
    c->u32AnimFlags &= ~ANIMCTRL_FLAG_JUST_LOOPED;
    // With an empty range the wrapping loops below would add or subtract zero and never end.
    if (c->fEndKey == c->fStartKey)
    {
        c->bKeyWasSet = 0;
        return;
    }
    const float fRange = c->fEndKey - c->fStartKey;
    const bool bLoop = (c->u32AnimFlags & ANIMCTRL_FLAG_LOOP) != 0;
    float fKey = c->curkey;
    if (!c->bKeyWasSet && a_fElapsedTime > 0.0f)
    {
        // The cap of one range keeps a long frame from skipping several loops and makes the huge
        // delta of a zero-length animation usable.
        const float fStep = std::min(c->fKeyDeltaPerSecond * a_fElapsedTime, fRange);
        fKey += (c->u32AnimFlags & ANIMCTRL_FLAG_BACKWARDS) != 0 ? -fStep : fStep;
    }
    // Only a key strictly past the end wraps, so the end key itself can be shown. With keys 0 to
    // 1, a step of 0.1 from 0.95 gives 1.05 and loops to 0.05; without looping it stays at 1.
    if (fKey > c->fEndKey)
    {
        if (bLoop)
        {
            c->u32AnimFlags |= ANIMCTRL_FLAG_JUST_LOOPED;
            while (fKey > c->fEndKey)
            {
                fKey -= fRange;
            }
        }
        else
        {
            fKey = c->fEndKey;
        }
    }
    else if (fKey < c->fStartKey)
    {
        // The mirror case for backward play: a step of 0.1 from 0.05 gives -0.05 and loops to
        // 0.95.
        if (bLoop)
        {
            c->u32AnimFlags |= ANIMCTRL_FLAG_JUST_LOOPED;
            while (fKey < c->fStartKey)
            {
                fKey += fRange;
            }
        }
        else
        {
            fKey = c->fStartKey;
        }
    }
    c->curkey = fKey;
    c->bKeyWasSet = 0;
}

void AnimCtrl_Update(_ANIMCTRL* a_pAnimCtrl, float a_fElapsedTime)
{
    // The key has to move first, because the special-frame channels are compared with the new one.
    // The pose itself is not written here.
    AnimCtrl_UpdateCurKey(a_pAnimCtrl, a_fElapsedTime);
    AnimCtrl_UpdateChannelCaches(a_pAnimCtrl);
}

void AnimCtrl_AnimDataUnLock(_ANIMCTRL* a_pAnimCtrl)
{
    _ANIMDATA* p = a_pAnimCtrl->p_animdata;
    // Counterpart of _AnimDataLock: only data decoded from a compressed block carries a user count
    // to give back.
    if (p != nullptr && p->ps8CompressedChannels != nullptr &&
        p->ps8UncompressedChannels != nullptr)
    {
        ResourceBuffer_DecrementUserCount(p->ps8UncompressedChannels);
    }
    a_pAnimCtrl->e_animenum = -1;
    a_pAnimCtrl->p_animdata = nullptr;
}

void AnimCtrl_EndAnim(_ANIMCTRL* a_pAnimCtrl)
{
    // Special frames still open are closed only if the pose was evaluated at least once since
    // binding. This has to come before the unlock, which clears p_animdata and with it the channel
    // list.
    if (a_pAnimCtrl->p_animdata != nullptr && !(a_pAnimCtrl->fPrevKey < 0.0f))
    {
        AnimCtrl_Channel_EndAnim(a_pAnimCtrl);
    }
    AnimCtrl_AnimDataUnLock(a_pAnimCtrl);
}

// Releases the data without publishing closing events, unlike AnimCtrl_EndAnim. A null control or
// one without an animation is accepted.
void AnimCtrl_FreeAnimation(_ANIMCTRL* a_pAnimCtrl)
{
    if (a_pAnimCtrl != nullptr && a_pAnimCtrl->p_animdata != nullptr)
    {
        AnimCtrl_AnimDataUnLock(a_pAnimCtrl);
    }
}

int AnimCtrl_iFindChannelBoolIndex(const _ANIMCTRL* a_pAnimCtrl, uint32_t a_u32ChannelBoolHash)
{
    if (a_pAnimCtrl->p_animdata == nullptr)
    {
        return -1;
    }
    return AnimData_s32FindChannelBoolIndex(a_pAnimCtrl->p_animdata, a_u32ChannelBoolHash);
}

// Needs a bound animation with special-frame channels and an index inside that list. The cached
// interval has to contain the current key, since no search is done here.
int AnimCtrl_Cache_bChannelBoolGetCachedValue(const _ANIMCTRL* a_pAnimCtrl,
                                              int a_siAnimDataChannelBoolIndex)
{
    const _CHANNEL_BOOL* ch =
        &a_pAnimCtrl->p_animdata->pChannelsBool->p_Channel.get()[a_siAnimDataChannelBoolIndex];
    const _ANIMDATA_CACHE* cache =
        a_pAnimCtrl->pCacheBool[a_siAnimDataChannelBoolIndex].pAnimDataCache;
    const float* keys = Channel_pGetKeys(&ch->channel_data);
    const int l = cache->s16LeftKeyIndex;
    const int32_t* v = ch->keyvalues.get();
    // A channel of one key has no right key: its value holds from that key on.
    const int r = l + 1 < Channel_s32GetNumKeys(&ch->channel_data) ? l + 1 : l;
    // A key takes effect exactly when it is reached. With keys 0, 0.5, 1, values 0, 1, 0 and the
    // left key at 0, the answer is 0 at 0.49 and 1 at 0.5.
    return a_pAnimCtrl->curkey == keys[r] ? v[r] : v[l];
}

// Answers the seconds until the special frame's value next differs from its current one, or -1
// when there is no animation, no such channel or no further change.
float AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(_ANIMCTRL* a_pAnimCtrl,
                                                     int a_siChannelBoolIndex)
{
    _ANIMCTRL* c = a_pAnimCtrl;
    if (c->p_animdata == nullptr || a_siChannelBoolIndex < 0 ||
        a_siChannelBoolIndex >= SpecialFrames_MAX_SPECIAL_FRAMES)
    {
        return -1.0f;
    }
    const int iChannel = AnimCtrl_iFindChannelBoolIndex(
        c, SpecialFrames_au32SpecialFramesHashes[a_siChannelBoolIndex]);
    if (iChannel < 0)
    {
        return -1.0f;
    }
    const _CHANNEL_BOOL* ch = &c->p_animdata->pChannelsBool->p_Channel.get()[iChannel];
    const int32_t iValue = AnimCtrl_Cache_bChannelBoolGetCachedValue(c, iChannel);
    const float* keys = Channel_pGetKeys(&ch->channel_data);
    const int n = Channel_s32GetNumKeys(&ch->channel_data);
    const int32_t* v = ch->keyvalues.get();
    const bool bLoop = (c->u32AnimFlags & ANIMCTRL_FLAG_LOOP) != 0;
    const float fKey = std::max(c->curkey, 0.0f);
    int i = c->pCacheBool[iChannel].pAnimDataCache->s16LeftKeyIndex;
    // Steps on from the cached key to the first key after the current one; the separate test below
    // allows the last key to be chosen too.
    while (!(fKey < keys[i]) && i < n - 2)
    {
        ++i;
    }
    if (!(fKey < keys[i]) && i == n - 2)
    {
        ++i;
    }
    bool bWrapped = false;
    // When looping, the last key coincides with the first key of the next pass, so the search goes
    // on from key 0. Without looping, nothing can follow once the last key is reached.
    if (i == n - 1)
    {
        if (bLoop)
        {
            i = 0;
            bWrapped = true;
        }
        else if (fKey == keys[i])
        {
            return -1.0f;
        }
    }
    const int iStart = i;
    // Keys that repeat the current value are not changes and are passed over. The search wraps at
    // most once, and coming back to its starting key means the value is constant.
    while (v[i] == iValue)
    {
        ++i;
        if (i >= n)
        {
            if (!bLoop || bWrapped)
            {
                return -1.0f;
            }
            i = 0;
            bWrapped = true;
        }
        if (i == iStart)
        {
            return -1.0f;
        }
    }
    float fTime = AnimCtrl_ConvertKeyToTime(c, keys[i]) - AnimCtrl_GetCurTime(c);
    // A key found after the wrap belongs to the next pass. At length 2 and key 0.75, a change at
    // key 0 is 0 - 1.5 + 2 = 0.5 seconds away.
    if (bWrapped)
    {
        fTime += c->length;
    }
    return fTime;
}

// Marks the caches in use as stale. The special-frame caches keep their index here;
// AnimCtrl_UpdateChannelCaches resets it while fPrevKey is negative.
void AnimCtrl_Cache_Clear(_ANIMCTRL* a_pAnimCtrl)
{
    _ANIMCTRL* c = a_pAnimCtrl;
    for (uint32_t i = 0; i < c->u32NumSharedChannelsBool; ++i)
    {
        c->pAnimDataCacheSharedBool[i].bRebuild = 1;
    }
    for (uint32_t i = 0; i < c->u32NumSharedChannelsTrans; ++i)
    {
        c->pAnimDataCacheSharedTrans[i].bRebuild = 1;
        c->pAnimDataCacheSharedTrans[i].s16LeftKeyIndex = 0;
    }
    for (uint32_t i = 0; i < c->u32NumSharedChannelsQuat; ++i)
    {
        c->pAnimDataCacheSharedQuat[i].bRebuild = 1;
        c->pAnimDataCacheSharedQuat[i].s16LeftKeyIndex = 0;
    }
}

// Moves each special-frame channel's cached interval to the current key and publishes one event
// per value change. Translation and rotation caches are left to AnimCtrl_Pose_SetDynamic.
void AnimCtrl_UpdateChannelCaches(_ANIMCTRL* a_pAnimCtrl)
{
    _ANIMCTRL* c = a_pAnimCtrl;
    if (c->p_animdata == nullptr || c->p_animdata->pChannelsBool == nullptr)
    {
        return;
    }
    const _CHANNEL_LIST_BOOL* pList = c->p_animdata->pChannelsBool;
    const float fKey = c->curkey;
    for (uint32_t ci = 0; ci < pList->u32_NumChannels; ++ci)
    {
        const _CHANNEL_BOOL* ch = &pList->p_Channel.get()[ci];
        _CHANNEL_BOOL_TweenCache* t = &c->pCacheBool[ci];
        _ANIMDATA_CACHE* cache = t->pAnimDataCache;
        const uint32_t u32Id = ch->channel_data.u32_anim_node_index;
        const float* keys = Channel_pGetKeys(&ch->channel_data);
        const int n = Channel_s32GetNumKeys(&ch->channel_data);
        int32_t* v = ch->keyvalues.get();
        // Before the first pose evaluation each channel starts from a previous value of 0, so a
        // special frame already set at the start key is reported.
        if (c->fPrevKey < 0.0f)
        {
            t->bPrevValue = 0;
            if (cache->bRebuild)
            {
                cache->s16LeftKeyIndex = 0;
                cache->ps32LeftKey = reinterpret_cast<int32_t*>(const_cast<float*>(&keys[0]));
                t->pbLeftKeyValue = &v[0];
            }
        }
        int l = cache->s16LeftKeyIndex;
        // Publishes only when the value differs from the last one sent, so neighbouring keys of
        // equal value cause no repeated event.
        const auto report = [&](int k)
        {
            if (v[k] != t->bPrevValue)
            {
                t->bPrevValue = v[k];
                _Publish(u32Id, v[k]);
            }
        };
        // The cached interval; a channel of one key has no right end.
        if (!(fKey < keys[l]) && (l + 1 >= n || !(fKey > keys[l + 1])))
        {
            const int32_t iValue =
                AnimCtrl_Cache_bChannelBoolGetCachedValue(c, static_cast<int>(ci));
            if (iValue != t->bPrevValue)
            {
                t->bPrevValue = iValue;
                t->pbLeftKeyValue = &v[l];
                _Publish(u32Id, iValue);
            }
            continue;
        }
        // Each change crossed on the way gets its event, in order.
        while (l < n - 2 && keys[l + 1] < fKey)
        {
            ++l;
            report(l);
        }
        // Landing exactly on the right key already reports its value, while the cached interval
        // stays to the left of it.
        if (l + 1 < n && fKey == keys[l + 1])
        {
            report(l + 1);
        }
        // The key went down, by backward play or by a loop, so the intervals are walked back and
        // each change on the way is reported.
        while (l > 0 && fKey < keys[l])
        {
            --l;
            report(l);
        }
        cache->s16LeftKeyIndex = static_cast<int16_t>(l);
        cache->ps32LeftKey = reinterpret_cast<int32_t*>(const_cast<float*>(&keys[l]));
        t->pbLeftKeyValue = &v[l];
        cache->bRebuild = 0;
        cache->bCacheMissed = 1;
    }
}

void AnimCtrl_ChannelTransUpdateSharedChannelCaches(_ANIMCTRL* a_pAnimCtrl, int a_s32Start,
                                                    int a_s32End)
{
    // Searches the caches from a_s32Start up to but not including a_s32End, which lets the caller
    // leave out the top node's. One search serves all channels that share the key times.
    for (int i = a_s32Start; i < a_s32End; ++i)
    {
        _ANIMDATA_CACHE* cache = &a_pAnimCtrl->pAnimDataCacheSharedTrans[i];
        Channel_FindKey(cache->pSharedChannel, a_pAnimCtrl->curkey, cache);
    }
}

void AnimCtrl_ChannelQuatUpdateSharedChannelCaches(_ANIMCTRL* a_pAnimCtrl, int a_s32Start,
                                                   int a_s32End)
{
    for (int i = a_s32Start; i < a_s32End; ++i)
    {
        _ANIMDATA_CACHE* cache = &a_pAnimCtrl->pAnimDataCacheSharedQuat[i];
        Channel_FindKey(cache->pSharedChannel, a_pAnimCtrl->curkey, cache);
    }
}

// Sends a value of 0 for each special frame still set, so that no listener is left with an open
// one. Clearing bPrevValue makes a second call publish nothing.
void AnimCtrl_Channel_EndAnim(_ANIMCTRL* a_pAnimCtrl)
{
    const _ANIMDATA* p = a_pAnimCtrl->p_animdata;
    if (p == nullptr || p->pChannelsBool == nullptr)
    {
        return;
    }
    for (uint32_t i = 0; i < p->pChannelsBool->u32_NumChannels; ++i)
    {
        if (a_pAnimCtrl->pCacheBool[i].bPrevValue != 0)
        {
            a_pAnimCtrl->pCacheBool[i].bPrevValue = 0;
            _Publish(p->pChannelsBool->p_Channel.get()[i].channel_data.u32_anim_node_index, 0);
        }
    }
}

// Mirrors one channel's values in place and gives it the number of the partner node. A second run
// would undo or distort the result, so it may run only once per decode.
void AnimCtrl_MirrorChannelTrans(_ANIMCTRL* a_pAnimCtrl, _CHANNEL_TRANS* a_pChannel, int a_bBat)
{
    const uint32_t k = a_pChannel->channel_data.u32_anim_node_index;
    // A node outside the map keeps both its values and its number.
    if (k >= _MirrorLimit(a_pAnimCtrl) || a_pAnimCtrl->pu32Maplist == nullptr)
    {
        return;
    }
    const uint32_t m = a_pAnimCtrl->pu32Maplist[k];
    const Vector3_tVector r = a_pAnimCtrl->pPose->pHier->nodes[k].restTranslation;
    const int n = Channel_s32GetNumKeys(&a_pChannel->channel_data);
    Vector3_tVector* v = a_pChannel->keyvalues.get();
    for (int i = 0; i < n; ++i)
    {
        if (m != k)
        {
            // Reflects x about the rest position of the original node: with a rest x of 3, a value
            // of 5 becomes 1.
            v[i].fX = 2.0f * r.fX - v[i].fX;
        }
        else if (k == 0)
        {
            // The top node mirrors across y, in line with the x and z sign change of its rotation
            // in AnimCtrl_MirrorChannelQuat.
            v[i].fY = -v[i].fY;
        }
        else if (k == 1)
        {
            // Node 1 also mirrors along y: about zero for bat data, otherwise about its rest
            // position.
            v[i].fY = a_bBat ? -v[i].fY : 2.0f * r.fY - v[i].fY;
        }
        else
        {
            v[i].fX = 2.0f * r.fX - v[i].fX;
        }
    }
    // Done last, as the cases above and the rest translation go by the original node number.
    a_pChannel->channel_data.u32_anim_node_index = m;
}

// Rotation counterpart of AnimCtrl_MirrorChannelTrans, with the same limit on nodes and the same
// need to run only once.
void AnimCtrl_MirrorChannelQuat(_ANIMCTRL* a_pAnimCtrl, _CHANNEL_QUAT* a_pChannel)
{
    const uint32_t k = a_pChannel->channel_data.u32_anim_node_index;
    if (k >= _MirrorLimit(a_pAnimCtrl) || a_pAnimCtrl->pu32Maplist == nullptr)
    {
        return;
    }
    const uint32_t m = a_pAnimCtrl->pu32Maplist[k];
    const int n = Channel_s32GetNumKeys(&a_pChannel->channel_data);
    Vector4_structVector* v = a_pChannel->keyvalues.get();
    for (int i = 0; i < n; ++i)
    {
        Vector4_structVector& q = v[i];
        if (m != k)
        {
            // Negating y and z of a quaternion gives the rotation reflected in the plane x = 0.
            q.fY = -q.fY;
            q.fZ = -q.fZ;
        }
        else if (k == 1)
        {
            // Turns (x, y, z, w) into (y, x, w, z), which keeps the quaternion's length.
            std::swap(q.fX, q.fY);
            std::swap(q.fZ, q.fW);
        }
        else if (k == 61)
        {
            // The jaw keeps its keys.
        }
        else if (k == 0)
        {
            q.fX = -q.fX;
            q.fZ = -q.fZ;
            if (i > 0)
            {
                // Works against the previous key in its mirrored form, so the keys have to be
                // processed in ascending order.
                Quat_ZRotQuat_NormalizeWithPrevious(&q, &v[i - 1]);
            }
        }
        else
        {
            q.fY = -q.fY;
            q.fZ = -q.fZ;
        }
    }
    a_pChannel->channel_data.u32_anim_node_index = m;
}

void AnimCtrl_MirrorChannelTransList(_ANIMCTRL* a_pAnimCtrl, _CHANNEL_LIST_TRANS* a_pList,
                                     int a_bBat)
{
    for (uint32_t i = 0; i < _NumTrans(a_pList); ++i)
    {
        AnimCtrl_MirrorChannelTrans(a_pAnimCtrl, &a_pList->p_Channel.get()[i], a_bBat);
    }
}

void AnimCtrl_MirrorChannelQuatList(_ANIMCTRL* a_pAnimCtrl, _CHANNEL_LIST_QUAT* a_pList)
{
    for (uint32_t i = 0; i < _NumQuat(a_pList); ++i)
    {
        AnimCtrl_MirrorChannelQuat(a_pAnimCtrl, &a_pList->p_Channel.get()[i]);
    }
}

bool AnimCtrl_UseUncompressedAnimData(_ANIMCTRL*, _ANIMDATA* a_pAnimData)
{
    return AnimData_UseUncompressedAnimData(a_pAnimData);
}

bool AnimCtrl_UseUncompressedAnimDataMirrored(_ANIMCTRL* a_pAnimCtrl, _ANIMDATA* a_pAnimData,
                                              int a_bBat)
{
    // Has to be read before the call below, because decoding clears the not-decoded state that it
    // tests.
    const bool bFresh = a_pAnimData != nullptr && a_pAnimData->ps8CompressedChannels != nullptr &&
                        (a_pAnimData->u32Flags & ANIMDATA_FLAG_NOT_DECODED) != 0;
    if (!AnimData_UseUncompressedAnimData(a_pAnimData))
    {
        return false;
    }
    // Mirrored once per decode, in place; later users find it mirrored.
    if (bFresh)
    {
        AnimCtrl_MirrorAnimData(a_pAnimCtrl, a_pAnimData, a_bBat);
    }
    return true;
}

void AnimCtrl_MirrorAnimData(_ANIMCTRL* a_pAnimCtrl, _ANIMDATA* a_pAnimData, int a_bBat)
{
    // The channel functions take the map from the control, so the mirror map is put there for the
    // duration. During AnimCtrl_SetAnim the control still holds the earlier map at this point, and
    // it is put back afterwards.
    uint32_t* pSaved = a_pAnimCtrl->pu32Maplist;
    a_pAnimCtrl->pu32Maplist = const_cast<uint32_t*>(mirroredmaplist);
    AnimCtrl_MirrorChannelTransList(a_pAnimCtrl, a_pAnimData->p_static_channels_trans, a_bBat);
    AnimCtrl_MirrorChannelQuatList(a_pAnimCtrl, a_pAnimData->p_static_channels_quat);
    AnimCtrl_MirrorChannelTransList(a_pAnimCtrl, a_pAnimData->p_dynamic_channels_trans, a_bBat);
    AnimCtrl_MirrorChannelQuatList(a_pAnimCtrl, a_pAnimData->p_dynamic_channels_quat);
    a_pAnimCtrl->pu32Maplist = pSaved;
}

// Writes the single value of each static channel to its node, or to the node the control's map
// names for it.
void AnimCtrl_Pose_SetStatic(_ANIMCTRL* a_pAnimCtrl)
{
    _ANIMCTRL* c = a_pAnimCtrl;
    const _ANIMDATA* p = c->p_animdata;
    tPose* pPose = c->pPose;
    const uint32_t n = pPose->u32_num_nodes;
    const auto slot = [&](uint32_t k) { return c->pu32Maplist != nullptr ? c->pu32Maplist[k] : k; };
    // Runs from the last channel to the first, so if two channels name the same node, the earlier
    // one in the list wins.
    for (uint32_t i = _NumTrans(p->p_static_channels_trans); i-- > 0;)
    {
        const _CHANNEL_TRANS* ch = &p->p_static_channels_trans->p_Channel.get()[i];
        const uint32_t k = ch->channel_data.u32_anim_node_index;
        // The first test has to come first: it keeps k within the pose before k is used as an
        // index into the map.
        if (k < n && slot(k) < n)
        {
            pPose->pTransformData[slot(k)].trans = ch->keyvalues.get()[0];
        }
    }
    for (uint32_t i = _NumQuat(p->p_static_channels_quat); i-- > 0;)
    {
        const _CHANNEL_QUAT* ch = &p->p_static_channels_quat->p_Channel.get()[i];
        const uint32_t k = ch->channel_data.u32_anim_node_index;
        if (k < n && slot(k) < n)
        {
            pPose->pTransformData[slot(k)].quat = ch->keyvalues.get()[0];
        }
    }
}

// Evaluates the pose at the current key. The top node is always handled when work is needed, and
// its motion goes into RootState; the other nodes follow on the first evaluation or when all
// channels are asked for.
void AnimCtrl_Pose_SetDynamic(_ANIMCTRL* a_pAnimCtrl, uint32_t a_u32ControlFlags)
{
    _ANIMCTRL* c = a_pAnimCtrl;
    c->u32CtrlFlags |= a_u32ControlFlags;
    AnimCtrl_RootState* rs = &c->RootState;
    if (c->p_animdata == nullptr)
    {
        return;
    }
    // Nothing needs computing if the key has not moved, no one forces it, and either only the top
    // node is wanted or the previous frame already evaluated all channels.
    if ((c->u32CtrlFlags & ANIMCTRL_CTRL_FORCE) == 0 && c->fPrevKey == c->curkey &&
        ((c->u32CtrlFlags & ANIMCTRL_CTRL_ALL_CHANNELS) == 0 ||
         (c->u32CtrlFlagsPrev & ANIMCTRL_CTRL_ALL_EVALUATED) != 0))
    {
        // The pose stands still, so the root's previous state catches up with the current one and
        // all deltas are zero. Without this the last movement would be applied again.
        rs->v3PrevRoot = rs->v3CurRoot;
        rs->qPrevRoot = rs->qCurRoot;
        rs->fPrevAngle = rs->fCurAngle;
        rs->v3DeltaRoot = {0.0f, 0.0f, 0.0f};
        rs->qDeltaRoot = _UnitQuat();
        rs->fDeltaAngle = 0.0f;
        // Passes on what is already evaluated, so that an unmoved key can be skipped in the
        // following frame too.
        c->u32CtrlFlags |=
            c->u32CtrlFlagsPrev & (ANIMCTRL_CTRL_ALL_EVALUATED | ANIMCTRL_CTRL_TOP_EVALUATED);
        return;
    }
    c->u32CtrlFlags |= ANIMCTRL_CTRL_TOP_EVALUATED;
    // Saved before the new root values are read below, since the deltas are the difference of the
    // two.
    rs->v3PrevRoot = rs->v3CurRoot;
    rs->qPrevRoot = rs->qCurRoot;
    rs->fPrevAngle = rs->fCurAngle;

    const _ANIMDATA* p = c->p_animdata;
    tPose* pPose = c->pPose;
    Pose_TransformData* td = pPose->pTransformData;
    const uint32_t n = pPose->u32_num_nodes;
    const uint32_t nTrans = _NumTrans(p->p_dynamic_channels_trans);
    const uint32_t nQuat = _NumQuat(p->p_dynamic_channels_quat);
    const _CHANNEL_TRANS* aTrans =
        nTrans > 0 ? p->p_dynamic_channels_trans->p_Channel.get() : nullptr;
    const _CHANNEL_QUAT* aQuat = nQuat > 0 ? p->p_dynamic_channels_quat->p_Channel.get() : nullptr;
    // The top node is recognised only as the first channel of a list, so channel lists have to put
    // node 0 first.
    const bool bTopTrans = nTrans > 0 && aTrans[0].channel_data.u32_anim_node_index == 0 && n > 0;
    const bool bTopQuat = nQuat > 0 && aQuat[0].channel_data.u32_anim_node_index == 0 && n > 0;
    uint32_t u32TransStart = 0;
    uint32_t u32QuatStart = 0;
    if (bTopTrans)
    {
        _ANIMDATA_CACHE* cache = c->pCacheTrans[0].pAnimDataCache;
        Channel_FindKey(cache->pSharedChannel, c->curkey, cache);
        _WriteTrans(&aTrans[0], cache, &td[0].trans);
        u32TransStart = 1;
    }
    if (bTopQuat)
    {
        _ANIMDATA_CACHE* cache = c->pCacheQuat[0].pAnimDataCache;
        Channel_FindKey(cache->pSharedChannel, c->curkey, cache);
        _WriteQuat(&aQuat[0], cache, &td[0].quat);
        u32QuatStart = 1;
    }

    if (n > 0)
    {
        rs->v3CurRoot = td[0].trans;
        rs->qCurRoot = td[0].quat;
        // The angle is taken from a copy, so the pose's own rotation is left alone.
        Vector4_structVector q = td[0].quat;
        rs->fCurAngle = Quat_mGetAngleFromZRotQuat(&q);
    }
    // Across a loop the movement is the rest of the old pass plus the start of the new one. With a
    // last x of 10, a previous x of 9 and a current x of 0.5 the delta is 1.5, where a plain
    // difference would give -8.5.
    if ((c->u32AnimFlags & ANIMCTRL_FLAG_JUST_LOOPED) != 0)
    {
        rs->v3DeltaRoot = {0.0f, 0.0f, 0.0f};
        if (bTopTrans)
        {
            const int k = Channel_s32GetNumKeys(&aTrans[0].channel_data);
            const Vector3_tVector last = aTrans[0].keyvalues.get()[k - 1];
            rs->v3DeltaRoot = {last.fX - rs->v3PrevRoot.fX + rs->v3CurRoot.fX,
                               last.fY - rs->v3PrevRoot.fY + rs->v3CurRoot.fY,
                               last.fZ - rs->v3PrevRoot.fZ + rs->v3CurRoot.fZ};
        }
        rs->fDeltaAngle = 0.0f;
        if (bTopQuat)
        {
            const int k = Channel_s32GetNumKeys(&aQuat[0].channel_data);
            Vector4_structVector last = aQuat[0].keyvalues.get()[k - 1];
            rs->fDeltaAngle = Quat_mGetAngleFromZRotQuat(&last) - rs->fPrevAngle + rs->fCurAngle;
            Ma_iAngleZ_To_Quat(rs->fDeltaAngle, &rs->qDeltaRoot);
        }
    }
    else
    {
        rs->v3DeltaRoot = {rs->v3CurRoot.fX - rs->v3PrevRoot.fX,
                           rs->v3CurRoot.fY - rs->v3PrevRoot.fY,
                           rs->v3CurRoot.fZ - rs->v3PrevRoot.fZ};
        rs->fDeltaAngle = Trig_NormalizeUnsignedAngle(rs->fCurAngle - rs->fPrevAngle);
        Ma_iAngleZ_To_Quat(rs->fDeltaAngle, &rs->qDeltaRoot);
    }
    // The root's movement is handed over through RootState only; left in the node as well, it
    // would be applied twice by a caller that moves the body with the deltas.
    if (n > 0)
    {
        td[0].trans = {0.0f, 0.0f, 0.0f};
        td[0].quat = _UnitQuat();
    }

    if (c->fPrevKey < 0.0f || (c->u32CtrlFlags & ANIMCTRL_CTRL_ALL_CHANNELS) != 0)
    {
        // Search caches after the top node's own: the top channel owns cache 0 when it owns keys.
        const uint32_t u32TransCacheStart =
            bTopTrans && aTrans[0].channel_data.s32_NumKeys > 0 ? 1u : 0u;
        const uint32_t u32QuatCacheStart =
            bTopQuat && aQuat[0].channel_data.s32_NumKeys > 0 ? 1u : 0u;
        AnimCtrl_ChannelTransUpdateSharedChannelCaches(
            c, static_cast<int>(u32TransCacheStart),
            static_cast<int>(c->u32NumSharedChannelsTrans));
        AnimCtrl_ChannelQuatUpdateSharedChannelCaches(
            c, static_cast<int>(u32QuatCacheStart), static_cast<int>(c->u32NumSharedChannelsQuat));
        // The tween entries point at the search caches brought up to date just above, so these
        // loops have to come after those calls.
        for (uint32_t i = u32TransStart; i < nTrans; ++i)
        {
            const uint32_t k = aTrans[i].channel_data.u32_anim_node_index;
            // Channels for nodes that this pose does not have are ignored.
            if (k < n)
            {
                _WriteTrans(&aTrans[i], c->pCacheTrans[i].pAnimDataCache, &td[k].trans);
            }
        }
        for (uint32_t i = u32QuatStart; i < nQuat; ++i)
        {
            const uint32_t k = aQuat[i].channel_data.u32_anim_node_index;
            if (k < n)
            {
                _WriteQuat(&aQuat[i], c->pCacheQuat[i].pAnimDataCache, &td[k].quat);
            }
        }
        c->u32CtrlFlags |= ANIMCTRL_CTRL_ALL_EVALUATED;
    }
    // Set last, because the tests above need the old value. From now on the key is no longer
    // negative, which ends the first-evaluation handling and lets AnimCtrl_EndAnim publish closing
    // events.
    c->fPrevKey = c->curkey;
}
