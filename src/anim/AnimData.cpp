/*
 * Resolves which key times a channel uses, finds the interval around a playback key, checks
 * channel lists, builds mirrored headers, and decodes compressed records into a shared channel
 * buffer. A compressed record has to pass through AnimData_UseUncompressedAnimData before its
 * lists are read, and each successful use is paired with AnimData_DecrementUserCount.
 * ANIMDATA_FLAG_NOT_DECODED is the shared state that ties these steps together: a copy, a reset or
 * the buffer's remove callback sets it, and the special-frame queries then treat the record as
 * having no boolean channels. Channel_FindKey trusts its data, so AnimData_bChannelsAreValid
 * belongs before the first search.
 */
#include "src/anim/AnimData.h"

#include <bit>
#include <cstring>

#include "src/anim/AnimCodec.h"
#include "src/anim/AnimationMemory.h"
#include "platform/kernel/Diag.h"

// Greatest key count: the search cache holds the left index in 16 signed bits.
constexpr int32_t _MAX_KEYS = 32767;
// Bit pattern of +infinity; finite non-negative floats lie below it.
constexpr int32_t _INFINITY_BITS = 0x7F800000;

// The sign of s32_NumKeys decides how p_keys is read: positive means key times, negative means
// another channel record. With a count of -29997 the reference leads to record 3 of the list
// (-29997 + 30000), and the loop goes on from there.
const _CHANNEL* Channel_pGetKeyOwner(const _CHANNEL* a_channel)
{
    const _CHANNEL* c = a_channel;
    for (int iStep = 0; c != nullptr; ++iStep)
    {
        if (c->s32_NumKeys > 0)
        {
            return c;
        }
        // The step limit also ends a chain that loops back on itself. Three records at most are
        // looked at: the channel and two more.
        if (c->s32_NumKeys == 0 || iStep == 2)
        {
            return nullptr;
        }
        c = c->p_keys.getAs<const _CHANNEL>();
    }
    return nullptr;
}

int32_t Channel_s32GetNumKeys(const _CHANNEL* a_channel)
{
    const _CHANNEL* pOwner = Channel_pGetKeyOwner(a_channel);
    return pOwner != nullptr ? pOwner->s32_NumKeys : 0;
}

// For a sharing channel this gives the owner's times, so an index into them also fits the sharing
// channel's own values.
const float* Channel_pGetKeys(const _CHANNEL* a_channel)
{
    const _CHANNEL* pOwner = Channel_pGetKeyOwner(a_channel);
    return pOwner != nullptr ? pOwner->p_keys.get() : nullptr;
}

// Turns the bit patterns back into floats to get the position between two neighbouring key times.
// For times 0.25 and 0.5, key 0.4 gives 0.15 / 0.25 = 0.6. Nothing is clamped, so a key outside
// the interval gives a result below 0 or above 1.
static float _Tween(float fKey, const int32_t* ps32Left)
{
    const float fLeft = std::bit_cast<float>(ps32Left[0]);
    const float fRight = std::bit_cast<float>(ps32Left[1]);
    // Equal neighbours would divide by zero; they only occur in unchecked data.
    return fRight > fLeft ? (fKey - fLeft) / (fRight - fLeft) : 0.0f;
}

// Tries the cached interval first and walks the key times only on a miss. bRebuild must be set
// before a cache is first used or is moved to other key times, because while it is clear
// ps32LeftKey is read at once.
_KEY_SEARCH_RESULT_VALS Channel_FindKey(_CHANNEL* a_channel, float a_fCurKey,
                                        _ANIMDATA_CACHE* a_cache)
{
    const int32_t s32Key = std::bit_cast<int32_t>(a_fCurKey);
    a_cache->bCacheMissed = 0;
    // Both ends count as inside, so a key exactly on the right key time stays in this interval
    // with a tween of 1. A hit returns before the owner is looked up, which keeps steady playback
    // cheap.
    if (!a_cache->bRebuild && s32Key >= a_cache->ps32LeftKey[0] &&
        s32Key <= a_cache->ps32LeftKey[1])
    {
        a_cache->fTween = _Tween(a_fCurKey, a_cache->ps32LeftKey);
        return e_ANIMDATA_KEY_TWEEN;
    }

    const _CHANNEL* pOwner = Channel_pGetKeyOwner(a_channel);
    // One key time forms no interval, so a boolean channel with a single key also ends here. Apart
    // from bCacheMissed, the cache is left as it was.
    if (pOwner == nullptr || pOwner->s32_NumKeys < 2)
    {
        return e_ANIMDATA_KEY_ERROR;
    }
    int32_t* ps32Keys = pOwner->p_keys.getAs<int32_t>();
    const int iLast = pOwner->s32_NumKeys - 1;

    // Forward playback continues from the cached index. A key before the cached interval, as after
    // a loop or in backwards play, starts again at the first key, since the walk only moves right.
    int iLeft = 0;
    if (!a_cache->bRebuild && s32Key >= a_cache->ps32LeftKey[0])
    {
        iLeft = a_cache->s16LeftKeyIndex;
        // The walk reads the entry after iLeft, so an index that does not fit this channel's key
        // count falls back to 0.
        if (iLeft < 0 || iLeft >= iLast)
        {
            iLeft = 0;
        }
    }
    // A key equal to a key time ends in the interval that has it as its right end; the search
    // never moves past the last interval.
    while (iLeft < iLast - 1 && ps32Keys[iLeft + 1] < s32Key)
    {
        ++iLeft;
    }

    // Index, pointer and tween are stored together because the next call relies on all of them.
    // The index fits 16 bits as long as the key count is within _MAX_KEYS.
    a_cache->s16LeftKeyIndex = static_cast<int16_t>(iLeft);
    a_cache->ps32LeftKey = &ps32Keys[iLeft];
    a_cache->fTween = _Tween(a_fCurKey, a_cache->ps32LeftKey);
    a_cache->bRebuild = 0;
    a_cache->bCacheMissed = 1;
    return e_ANIMDATA_KEY_TWEEN;
}

// ---- Checks ----

template <typename TRecord, typename TList>
static bool _ChannelListIsValid(const TList* pList, const char* pKind, uint32_t u32UID,
                                int32_t s32MinKeys = 2)
{
    // An animation may lack any kind of channel, so a missing list passes, as does an empty list
    // without records.
    if (pList == nullptr)
    {
        return true;
    }
    const uint32_t uCount = pList->u32_NumChannels;
    const TRecord* pRecords = pList->p_Channel.get();
    if (uCount > 0 && pRecords == nullptr)
    {
        DIAG("animation %u: %s list of %u channels has no records", u32UID, pKind, uCount);
        return false;
    }
    for (uint32_t i = 0; i < uCount; ++i)
    {
        const _CHANNEL* c = &pRecords[i].channel_data;
        const int32_t s32Count = c->s32_NumKeys;
        if (pRecords[i].keyvalues.get() == nullptr)
        {
            DIAG("animation %u: %s channel %u has no values", u32UID, pKind, i);
            return false;
        }
        if (s32Count < 0)
        {
            // Index and address must name the same record. The range test comes first so that
            // pRecords is not indexed outside the list: a count of -1 would mean owner 29999 and
            // fails in any shorter list.
            const int32_t s32Owner = s32Count + ANIMDATA_SHARED_CHANNEL_BASE;
            if (s32Owner < 0 || static_cast<uint32_t>(s32Owner) >= uCount ||
                c->p_keys.template getAs<const TRecord>() != &pRecords[s32Owner] ||
                Channel_pGetKeyOwner(c) == nullptr)
            {
                DIAG("animation %u: %s channel %u shares key times it cannot reach (count %d)",
                     u32UID, pKind, i, s32Count);
                return false;
            }
            // The shared times are not walked here; they are checked when the loop reaches the
            // record that owns them.
            continue;
        }
        if (s32Count < s32MinKeys || s32Count > _MAX_KEYS || c->p_keys.get() == nullptr)
        {
            DIAG("animation %u: %s channel %u has %d key times", u32UID, pKind, i, s32Count);
            return false;
        }
        const int32_t* ps32Keys = c->p_keys.template getAs<const int32_t>();
        for (int32_t k = 0; k < s32Count; ++k)
        {
            // Compared as integers, a set sign bit makes the pattern negative, and infinity and
            // positive NaNs lie at or above _INFINITY_BITS. This refuses -0.0 too, which would
            // break the integer ordering of the search. Equal neighbours pass, and _Tween answers
            // 0 for them.
            if (ps32Keys[k] < 0 || ps32Keys[k] >= _INFINITY_BITS ||
                (k > 0 && ps32Keys[k] < ps32Keys[k - 1]))
            {
                DIAG("animation %u: %s channel %u: key time %d is negative, not finite or falls",
                     u32UID, pKind, i, k);
                return false;
            }
        }
    }
    return true;
}

// The checks stop at the first list that fails, which keeps it to one diagnostic. The list
// pointers are followed without looking at the decode flags, so a compressed record must be
// decoded first.
bool AnimData_bChannelsAreValid(const _ANIMDATA* a_pAnimData)
{
    if (a_pAnimData == nullptr)
    {
        return false;
    }
    const uint32_t u = a_pAnimData->u32_UID;
    // A special frame of one record is a channel of one key; values are interpolated only
    // between two keys.
    return _ChannelListIsValid<_CHANNEL_BOOL>(a_pAnimData->pChannelsBool, "boolean", u, 1) &&
           _ChannelListIsValid<_CHANNEL_TRANS>(a_pAnimData->p_static_channels_trans,
                                               "static translation", u) &&
           _ChannelListIsValid<_CHANNEL_QUAT>(a_pAnimData->p_static_channels_quat,
                                              "static rotation", u) &&
           _ChannelListIsValid<_CHANNEL_TRANS>(a_pAnimData->p_dynamic_channels_trans, "translation",
                                               u) &&
           _ChannelListIsValid<_CHANNEL_QUAT>(a_pAnimData->p_dynamic_channels_quat, "rotation", u);
}

// ---- Lists ----

bool AnimData_InitAnimDataList(_ANIMDATALIST* a_pAnimDataList, uint32_t a_u32AnimDataFlagMirrorType)
{
    if (a_pAnimDataList == nullptr || a_pAnimDataList->iNumAnimData < 0)
    {
        return false;
    }
    const int n = a_pAnimDataList->iNumAnimData;
    auto* pMirrored = static_cast<_ANIMDATA*>(
        AnimationMemory_Alloc(AnimationMemory_pMemHeapPermanentAnimData,
                              "Mirrored Animation Headers", sizeof(_ANIMDATA) * n));
    // An empty list may get a null block, and that counts as success.
    if (pMirrored == nullptr && n > 0)
    {
        return false;
    }
    // Records of animations that are not resident stay empty until the on-demand loader fills
    // them; empty, they hold no compressed data that a reset could touch.
    if (n > 0)
    {
        std::memset(pMirrored, 0, sizeof(_ANIMDATA) * n);
    }
    a_pAnimDataList->pAnimDataMirrored = pMirrored;

    // The resident records get a single mirror type, with the body winning if both bits are given,
    // while the mirrored headers get every bit passed in.
    uint32_t u32ResidentType = 0;
    if (a_u32AnimDataFlagMirrorType & ANIMDATA_FLAG_MIRROR_BODY)
    {
        u32ResidentType = ANIMDATA_FLAG_MIRROR_BODY;
    }
    else if (a_u32AnimDataFlagMirrorType & ANIMDATA_FLAG_MIRROR_BAT)
    {
        u32ResidentType = ANIMDATA_FLAG_MIRROR_BAT;
    }

    uint32_t u32Max = 0;
    for (int i = 0; i < n; ++i)
    {
        _ANIMDATA* pAnim =
            a_pAnimDataList->pAnimData != nullptr ? a_pAnimDataList->pAnimData[i] : nullptr;
        if (pAnim == nullptr)
        {
            continue;
        }
        // Set before the copy so that both records carry the type.
        pAnim->u32Flags |= u32ResidentType;
        AnimData_Copy(&pMirrored[i], pAnim);
        pMirrored[i].u32Flags |= a_u32AnimDataFlagMirrorType;
        if (pAnim->u32UncompressedBufferBytes > u32Max)
        {
            u32Max = pAnim->u32UncompressedBufferBytes;
        }
    }
    a_pAnimDataList->u32MaxUncompressedSize = u32Max;
    return true;
}

// Plain data is skipped because its lists do not live in the resource buffer and stay usable when
// that is emptied.
static void _ResetUncompressed(_ANIMDATA* pAnim)
{
    if (pAnim != nullptr && pAnim->ps8CompressedChannels != nullptr)
    {
        pAnim->ps8UncompressedChannels = nullptr;
        pAnim->u32Flags |= ANIMDATA_FLAG_NOT_DECODED;
    }
}

void AnimData_AnimDataListResetUncompressedPointers(_ANIMDATALIST* a_pAnimDataList)
{
    if (a_pAnimDataList == nullptr)
    {
        return;
    }
    for (int i = 0; i < a_pAnimDataList->iNumAnimData; ++i)
    {
        if (a_pAnimDataList->pAnimData != nullptr)
        {
            _ResetUncompressed(a_pAnimDataList->pAnimData[i]);
        }
        if (a_pAnimDataList->pAnimDataMirrored != nullptr)
        {
            _ResetUncompressed(&a_pAnimDataList->pAnimDataMirrored[i]);
        }
    }
}

// The two kinds differ for an animation that is not resident: the normal entry is null, but the
// mirrored one is the address of an array element and so not null, even if the record is still all
// zero.
_ANIMDATA* AnimData_pGetAnimDataFromList(_ANIMDATALIST* a_pAnimDataList, int i, int a_bMirror)
{
    if (a_pAnimDataList == nullptr || i < 0 || i >= a_pAnimDataList->iNumAnimData)
    {
        return nullptr;
    }
    if (a_bMirror)
    {
        return a_pAnimDataList->pAnimDataMirrored != nullptr
                   ? &a_pAnimDataList->pAnimDataMirrored[i]
                   : nullptr;
    }
    return a_pAnimDataList->pAnimData != nullptr ? a_pAnimDataList->pAnimData[i] : nullptr;
}

// The copy is shallow: for plain data both records point at the same channel lists, so changing
// channel data through one changes it for the other.
void AnimData_Copy(_ANIMDATA* a_pAnimDataDst, const _ANIMDATA* a_pAnimDataSrc)
{
    *a_pAnimDataDst = *a_pAnimDataSrc;
    if (a_pAnimDataDst->ps8CompressedChannels != nullptr)
    {
        // The whole decode state is replaced and other flags are kept: 0x1202 becomes 0x1102. The
        // copy must not claim the source's decoded entry, as it holds no user count on it.
        a_pAnimDataDst->u32Flags =
            (a_pAnimDataDst->u32Flags & ~ANIMDATA_FLAG_DECODE_STATE) | ANIMDATA_FLAG_NOT_DECODED;
        a_pAnimDataDst->ps8UncompressedChannels = nullptr;
        a_pAnimDataDst->p_static_channels_trans = nullptr;
        a_pAnimDataDst->p_static_channels_quat = nullptr;
        a_pAnimDataDst->p_dynamic_channels_trans = nullptr;
        a_pAnimDataDst->p_dynamic_channels_quat = nullptr;
    }
}

// ---- Special frames ----

// The boolean list, or null when there is none or it is not valid (compressed, not decoded: the
// list would address a buffer entry that may have been reclaimed).
static const _CHANNEL_LIST_BOOL* _BoolList(const _ANIMDATA* a_pAnimData)
{
    if (a_pAnimData == nullptr || (a_pAnimData->ps8CompressedChannels != nullptr &&
                                   (a_pAnimData->u32Flags & ANIMDATA_FLAG_NOT_DECODED)))
    {
        return nullptr;
    }
    return a_pAnimData->pChannelsBool;
}

int AnimData_s32FindChannelBoolIndex(const _ANIMDATA* a_pAnimData, uint32_t a_u32ChannelBoolHash)
{
    const _CHANNEL_LIST_BOOL* pList = _BoolList(a_pAnimData);
    if (pList == nullptr)
    {
        return -1;
    }
    const _CHANNEL_BOOL* pChannels = pList->p_Channel.get();
    for (uint32_t i = 0; i < pList->u32_NumChannels; ++i)
    {
        if (pChannels[i].channel_data.u32_anim_node_index == a_u32ChannelBoolHash)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Looks for the value 1 exactly, in key order. Key times are not negative, so -1 cannot be
// mistaken for one, and 0 is a real answer for a frame that is on from the start.
float AnimData_f32SpecialFrameKeyTrue(const _ANIMDATA* a_pAnimData, uint32_t a_u32ChannelBoolHash)
{
    const int iChannel = AnimData_s32FindChannelBoolIndex(a_pAnimData, a_u32ChannelBoolHash);
    if (iChannel < 0)
    {
        return -1.0f;
    }
    const _CHANNEL_BOOL* pChannel = &_BoolList(a_pAnimData)->p_Channel.get()[iChannel];
    const int32_t s32Count = Channel_s32GetNumKeys(&pChannel->channel_data);
    const float* pfKeys = Channel_pGetKeys(&pChannel->channel_data);
    const int32_t* ps32Values = pChannel->keyvalues.get();
    if (s32Count < 1 || pfKeys == nullptr || ps32Values == nullptr)
    {
        return -1.0f;
    }
    for (int32_t k = 0; k < s32Count; ++k)
    {
        if (ps32Values[k] == 1)
        {
            return pfKeys[k];
        }
    }
    return -1.0f;
}

float AnimData_f32SpecialFrameGetTimeToSpecialFrame(const _ANIMDATA* a_pAnimData,
                                                    uint32_t a_u32ChannelBoolHash)
{
    const float fKey = AnimData_f32SpecialFrameKeyTrue(a_pAnimData, a_u32ChannelBoolHash);
    // Unit time scales by the length: key 0.25 in an animation of 2 seconds gives 0.5.
    return fKey < 0.0f ? -1.0f : fKey * a_pAnimData->length;
}

// Each true answer for compressed data leaves one user counted on the entry, which the caller
// gives back with AnimData_DecrementUserCount. A false answer adds none, so it must not be paired
// with a decrement.
bool AnimData_UseUncompressedAnimData(_ANIMDATA* a_pAnimData)
{
    _ANIMDATA* p = a_pAnimData;
    if (p == nullptr || p->ps8CompressedChannels == nullptr)
    {
        return p != nullptr;
    }
    if ((p->u32Flags & ANIMDATA_FLAG_NOT_DECODED) == 0)
    {
        if (p->ps8UncompressedChannels == nullptr)
        {
            return false;
        }
        ResourceBuffer_IncrementUserCount(p->ps8UncompressedChannels);
        return true;
    }
    ResourceBuffer_ResourceBuffer* b = &AnimData_AnimChannelResourceBuffer;
    // A block smaller than its own header cannot be read at all, so it is refused before any
    // buffer space is taken.
    if (b->ps8ResourceBuffer == nullptr || AnimData_AnimCodec_Decompress_TempExpBuffer == nullptr ||
        p->u32CompressedBufferBytes < sizeof(CAFile_tAnimationHeader))
    {
        DIAG("animation %u: cannot be decoded (no channel buffer or no block)", p->u32_UID);
        return false;
    }
    int8_t* e = static_cast<int8_t*>(ResourceBuffer_GetResourceMemory(
        b, p, p->u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK));
    if (e == nullptr)
    {
        DIAG("animation %u: no room to decode %u bytes", p->u32_UID,
             p->u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK);
        return false;
    }
    // Later calls count users through this pointer, so it must stay the address the buffer handed
    // out.
    p->ps8UncompressedChannels = e;
    if (AnimCodec_Decompress(p->ps8CompressedChannels, p, e,
                             AnimData_AnimCodec_Decompress_TempExpBuffer) == nullptr)
    {
        // The entry goes back; its callback marks the record not decoded again.
        ResourceBuffer_DecrementUserCount(e);
        ResourceBuffer_FreeUnusedEntry(b, e);
        return false;
    }
    return true;
}

// Does nothing for plain data or a record already marked not decoded, so callers need not tell the
// kinds apart.
void AnimData_DecrementUserCount(_ANIMDATA* a_pAnimData)
{
    _ANIMDATA* p = a_pAnimData;
    if (p != nullptr && p->ps8CompressedChannels != nullptr &&
        (p->u32Flags & ANIMDATA_FLAG_NOT_DECODED) == 0 && p->ps8UncompressedChannels != nullptr)
    {
        ResourceBuffer_DecrementUserCount(p->ps8UncompressedChannels);
    }
}

void AnimData_RemoveResourceCallbackHandler(void* a_pAnimData, void*)
{
    _ANIMDATA* p = static_cast<_ANIMDATA*>(a_pAnimData);
    if (p == nullptr || p->ps8CompressedChannels == nullptr)
    {
        return;
    }
    // After this the next use decodes again. The channel pointers are cleared because the memory
    // behind them may be handed to another animation; the boolean pointer stays, and _BoolList
    // withholds it while the flag is set.
    p->u32Flags = (p->u32Flags & ~ANIMDATA_FLAG_DECODE_STATE) | ANIMDATA_FLAG_NOT_DECODED;
    p->ps8UncompressedChannels = nullptr;
    p->p_static_channels_trans = nullptr;
    p->p_static_channels_quat = nullptr;
    p->p_dynamic_channels_trans = nullptr;
    p->p_dynamic_channels_quat = nullptr;
}

ResourceBuffer_ResourceBuffer* AnimData_GetResourceBuffer()
{
    return &AnimData_AnimChannelResourceBuffer;
}
