#pragma once
// Animations in memory: the animation record, its channel lists, the animation lists with their
// mirrored headers, the key search with its per-channel cache, and the special-frame queries.
//
// Key times are unit time (frame / (frames - 1)), rising within a channel from 0 to 1, at least
// two per channel. They are never negative, so the search compares them as 32-bit patterns read
// as signed integers, which orders them as the floats themselves.
//
// Channel lists and channel records keep the console's layout of 8 and 16 bytes on a 64-bit host:
// where the console kept an address they hold a 32-bit reference relative to the field itself,
// so the decoded-buffer sizes of the compressed format stay exact. A list, its records, key
// times and values therefore live in one block (the decoded buffer) and are built in place;
// copying a record elsewhere would break its references.

#include <cassert>
#include <cstdint>

#include "src/core/math/Vector.h"

struct ResourceBuffer_ResourceBuffer;

// A reference to data of the same block: the target's distance in bytes from this field, 0 for
// null.
template <typename T>
struct AnimData_tRef
{
    int32_t s32Offset;

    AnimData_tRef() = default;
    // A copy elsewhere would address other bytes: records are built in place.
    AnimData_tRef(const AnimData_tRef&) = delete;
    AnimData_tRef& operator=(const AnimData_tRef&) = delete;

    T* get() const
    {
        if (s32Offset == 0)
        {
            return nullptr;
        }
        return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(this) +
                                    static_cast<intptr_t>(s32Offset));
    }
    template <typename U>
    U* getAs() const
    {
        return reinterpret_cast<U*>(get());
    }
    void set(const void* pTarget)
    {
        if (pTarget == nullptr)
        {
            s32Offset = 0;
            return;
        }
        const intptr_t d = reinterpret_cast<intptr_t>(pTarget) - reinterpret_cast<intptr_t>(this);
        assert(d != 0 && d >= INT32_MIN && d <= INT32_MAX);
        s32Offset = static_cast<int32_t>(d);
    }
};

// A sharing channel's count is the owner's index minus this.
constexpr int32_t ANIMDATA_SHARED_CHANNEL_BASE = 30000;

// The head of every channel.
struct _CHANNEL
{
    uint32_t u32_anim_node_index;  // skeleton node; for a boolean channel the special frame's id
    // The key times, or for a sharing channel the record of the channel whose times it uses.
    AnimData_tRef<float> p_keys;
    int32_t s32_NumKeys;  // > 0; a sharing channel: owner index - 30000
};
static_assert(sizeof(_CHANNEL) == 12);

// Value per key: 0 or 1, holding from its key time to the next key.
struct _CHANNEL_BOOL
{
    _CHANNEL channel_data;
    AnimData_tRef<int32_t> keyvalues;
};
// Node translation per key.
struct _CHANNEL_TRANS
{
    _CHANNEL channel_data;
    AnimData_tRef<Vector3_tVector> keyvalues;
};
// Unit rotation (x, y, z, w) per key; the values start on a 16-byte boundary.
struct _CHANNEL_QUAT
{
    _CHANNEL channel_data;
    AnimData_tRef<Vector4_structVector> keyvalues;
};
static_assert(sizeof(_CHANNEL_BOOL) == 16 && sizeof(_CHANNEL_TRANS) == 16 &&
              sizeof(_CHANNEL_QUAT) == 16);

struct _CHANNEL_LIST_BOOL
{
    uint32_t u32_NumChannels;
    AnimData_tRef<_CHANNEL_BOOL> p_Channel;
};
struct _CHANNEL_LIST_TRANS
{
    uint32_t u32_NumChannels;
    AnimData_tRef<_CHANNEL_TRANS> p_Channel;
};
struct _CHANNEL_LIST_QUAT
{
    uint32_t u32_NumChannels;
    AnimData_tRef<_CHANNEL_QUAT> p_Channel;
};
static_assert(sizeof(_CHANNEL_LIST_BOOL) == 8 && sizeof(_CHANNEL_LIST_TRANS) == 8 &&
              sizeof(_CHANNEL_LIST_QUAT) == 8);

// u32Flags bits the runtime reads or writes; the others come from the file and pass on to the
// controller's flags.
constexpr uint32_t ANIMDATA_FLAG_LOOP = 0x2;
constexpr uint32_t ANIMDATA_FLAG_BACKWARDS = 0x8;
constexpr uint32_t ANIMDATA_FLAG_NOT_DECODED = 0x100;  // the channel lists are not valid
constexpr uint32_t ANIMDATA_FLAG_DECODED = 0x200;
constexpr uint32_t ANIMDATA_FLAG_DECODE_STATE = 0xF00;
constexpr uint32_t ANIMDATA_FLAG_MIRROR_BODY = 0x1000;
constexpr uint32_t ANIMDATA_FLAG_MIRROR_BAT = 0x2000;

// One animation. The record itself lives outside the decoded buffer, so it holds host pointers.
struct _ANIMDATA
{
    uint32_t u32_UID;
    uint32_t u32Flags;
    float length;  // seconds at speed 1
    float enter;   // seconds; carried for callers
    float exit;    // seconds; carried for callers
    uint32_t u32_num_frames;
    uint32_t u32UncompressedBufferBytes;  // bytes the decoded channel data needs
    uint32_t u32CompressedBufferBytes;
    _CHANNEL_LIST_BOOL* pChannelsBool;              // special frames, or null
    _CHANNEL_LIST_TRANS* p_static_channels_trans;   // set once at the start, or null
    _CHANNEL_LIST_QUAT* p_static_channels_quat;     // set once at the start, or null
    _CHANNEL_LIST_TRANS* p_dynamic_channels_trans;  // interpolated, or null
    _CHANNEL_LIST_QUAT* p_dynamic_channels_quat;    // interpolated, or null
    int8_t* ps8CompressedChannels;                  // the compressed block, or null for plain data
    int8_t* ps8UncompressedChannels;  // the decoded data in the resource buffer, or null
};

// The body list (1,637 ids) or the bat list (298 ids).
struct _ANIMDATALIST
{
    int iNumAnimData;
    _ANIMDATA** pAnimData;         // per id; null while not resident
    _ANIMDATA* pAnimDataMirrored;  // per id: the mirrored header, decoded on its own
    char** pAnimDataNames;
    uint32_t u32MaxUncompressedSize;  // largest decoded size among the resident animations
};

// The search state of one set of key times.
struct _ANIMDATA_CACHE
{
    int32_t* ps32LeftKey;      // the left key time of the cached interval, as a bit pattern
    _CHANNEL* pSharedChannel;  // the channel whose key times are searched
    float fTween;              // 0 at the left key, 1 at the right key
    int16_t s16LeftKeyIndex;
    int8_t bRebuild;      // the next search starts again at the first key
    int8_t bCacheMissed;  // the last search moved to another interval
};

enum _KEY_SEARCH_RESULT_VALS : int32_t
{
    e_ANIMDATA_KEY_ERROR = 0,
    e_ANIMDATA_KEY_FOUND = 1,
    e_ANIMDATA_KEY_TWEEN = 2,
};

// The channel that owns a's key times: a itself when its count is positive, otherwise the
// channel its reference names, followed at most two steps. Null when the chain ends elsewhere.
const _CHANNEL* Channel_pGetKeyOwner(const _CHANNEL* a_channel);
// The owner's key count and key times (0 and null without an owner).
int32_t Channel_s32GetNumKeys(const _CHANNEL* a_channel);
const float* Channel_pGetKeys(const _CHANNEL* a_channel);

// Finds the interval of a_channel's key times that holds a_fCurKey, continuing from the cached
// one: the cache then holds its left key and the position in it. Answers e_ANIMDATA_KEY_TWEEN,
// or e_ANIMDATA_KEY_ERROR for a channel without key times of its own (never in checked data).
_KEY_SEARCH_RESULT_VALS Channel_FindKey(_CHANNEL* a_channel, float a_fCurKey,
                                        _ANIMDATA_CACHE* a_cache);

// Checks the channel lists of decoded or plain data before anything searches them: at least two
// key times per owning channel, none negative or NaN, none falling, at most 32,767; values and
// times present; a sharing channel names a channel of its own list by index and address, and
// reaches an owner within two steps. Answers false with one diagnostic naming the id.
[[nodiscard]] bool AnimData_bChannelsAreValid(const _ANIMDATA* a_pAnimData);

// Builds the mirrored headers of a freshly loaded list from the permanent anim-data heap
// ("Mirrored Animation Headers"). a_u32AnimDataFlagMirrorType is 0x1000 for the body list and
// 0x2000 for the bat list. Answers false (nothing changed but the allocation) when the heap
// cannot give the block.
[[nodiscard]] bool AnimData_InitAnimDataList(_ANIMDATALIST* a_pAnimDataList,
                                             uint32_t a_u32AnimDataFlagMirrorType);
// Marks every compressed animation of the list, normal and mirrored, as not decoded; for when
// the resource buffer holding decoded data is emptied.
void AnimData_AnimDataListResetUncompressedPointers(_ANIMDATALIST* a_pAnimDataList);
// Entry i (null while not resident) or, with a_bMirror, mirrored record i. Null for a null list
// or an index outside it.
_ANIMDATA* AnimData_pGetAnimDataFromList(_ANIMDATALIST* a_pAnimDataList, int i, int a_bMirror);
// Copies the record; a copy of compressed data starts not decoded with no channel lists but the
// boolean one, which the decoder replaces.
void AnimData_Copy(_ANIMDATA* a_pAnimDataDst, const _ANIMDATA* a_pAnimDataSrc);

// Special frames. These read decoded data; compressed data that is not decoded answers as an
// animation without boolean channels.
// Index of the first boolean channel with that id, -1 when none.
int AnimData_s32FindChannelBoolIndex(const _ANIMDATA* a_pAnimData, uint32_t a_u32ChannelBoolHash);
// Unit time of the first key whose value is 1, -1 when the channel is missing or never turns on.
float AnimData_f32SpecialFrameKeyTrue(const _ANIMDATA* a_pAnimData, uint32_t a_u32ChannelBoolHash);
// That time in seconds from the start at speed 1, or -1.
float AnimData_f32SpecialFrameGetTimeToSpecialFrame(const _ANIMDATA* a_pAnimData,
                                                    uint32_t a_u32ChannelBoolHash);

// ---- Making compressed data usable ----

// For a record with compressed data: when it is not decoded, takes an entry of its decoded size
// (plus the alignment slack) from the channel buffer, owned by the record, and decodes into it
// (the entry counts one user); when it is decoded, counts one more user. Answers whether the
// channel lists are usable afterwards (always for plain data); a decode that fails, or no room,
// leaves the record not decoded with a diagnostic naming it.
bool AnimData_UseUncompressedAnimData(_ANIMDATA* a_pAnimData);
// One user less of a decoded record's entry (never below 0); the entry stays until reclaimed.
void AnimData_DecrementUserCount(_ANIMDATA* a_pAnimData);
// The channel buffer's remove callback: the record (the owner) is marked not decoded and loses
// its channel lists but the boolean one.
void AnimData_RemoveResourceCallbackHandler(void* a_pAnimData, void* a_pData);
ResourceBuffer_ResourceBuffer* AnimData_GetResourceBuffer();
