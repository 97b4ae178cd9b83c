#pragma once
// The animation controller: plays one animation onto one pose. It keeps the position as a key in
// unit time, advances it by elapsed time at a speed (looping, clamping or playing backwards),
// keeps one search cache per set of key times, publishes the special frames as game events
// (79 + special frame, or 78 for an unknown id) and takes the top node's motion out of the pose
// as root motion.
//
// Compressed data is decoded into the channel buffer when it is first played (a mirrored header
// mirrored once per decode); plain data is played as it is.

#include <cstdint>

#include "src/anim/AnimData.h"
#include "src/anim/Pose.h"
#include "src/core/math/Vector.h"

struct AnimCtrl_RootState
{
    Vector3_tVector v3PrevRoot, v3CurRoot, v3DeltaRoot;    // top node translation, feet
    Vector4_structVector qPrevRoot, qCurRoot, qDeltaRoot;  // top node rotation
    float fPrevAngle, fCurAngle, fDeltaAngle;              // heading about z, radians
};

struct _CHANNEL_BOOL_TweenCache
{
    _ANIMDATA_CACHE* pAnimDataCache;
    int32_t* pbLeftKeyValue;  // value of the cached interval's left key
    int32_t bPrevValue;       // value last reported by an event
};
struct _CHANNEL_TRANS_TweenCache
{
    _ANIMDATA_CACHE* pAnimDataCache;
};
struct _ChannelQuat_TweenCache
{
    _ANIMDATA_CACHE* pAnimDataCache;
};

// u32AnimFlags
constexpr uint32_t ANIMCTRL_FLAG_LOOP = 0x2;
constexpr uint32_t ANIMCTRL_FLAG_BACKWARDS = 0x8;
constexpr uint32_t ANIMCTRL_FLAG_HOLD = 0x20000;
constexpr uint32_t ANIMCTRL_FLAG_MIRROR = 0x100000;
constexpr uint32_t ANIMCTRL_FLAG_JUST_LOOPED = 0x1000000;
constexpr uint32_t ANIMCTRL_FLAG_USE_ANIM_FLAGS = 0x80000000;
// u32CtrlFlags
constexpr uint32_t ANIMCTRL_CTRL_ALL_CHANNELS = 0x10;
constexpr uint32_t ANIMCTRL_CTRL_FORCE = 0x40;
constexpr uint32_t ANIMCTRL_CTRL_RUN_WHEN_OUTGOING = 0x100;
constexpr uint32_t ANIMCTRL_CTRL_ALL_EVALUATED = 0x100000;
constexpr uint32_t ANIMCTRL_CTRL_TOP_EVALUATED = 0x400000;

// Cache capacities: one per special frame; per node; 2 key-owning dynamic translations on
// skeletons of 61 nodes or more (top node and root).
constexpr uint32_t ANIMCTRL_MAX_BOOL_CHANNELS = 35;
constexpr uint32_t ANIMCTRL_BIG_SKELETON_NODES = 61;
constexpr uint32_t ANIMCTRL_BIG_SKELETON_TRANS_CACHES = 2;

struct _ANIMCTRL
{
    tPose* pPose;
    uint32_t* pu32Maplist;  // pose slot of each channel node (static channels)
    _ANIMDATA* p_animdata;
    int e_animenum;  // -1 when none
    uint32_t u32AnimFlags;
    uint32_t u32CtrlFlags;
    uint32_t u32CtrlFlagsPrev;
    _CHANNEL_BOOL_TweenCache* pCacheBool;
    _CHANNEL_TRANS_TweenCache* pCacheTrans;
    _ChannelQuat_TweenCache* pCacheQuat;
    uint32_t u32NumSharedChannelsBool;
    uint32_t u32NumSharedChannelsTrans;
    uint32_t u32NumSharedChannelsQuat;
    _ANIMDATA_CACHE* pAnimDataCacheSharedBool;
    _ANIMDATA_CACHE* pAnimDataCacheSharedTrans;
    _ANIMDATA_CACHE* pAnimDataCacheSharedQuat;
    uint32_t u32CapacityTrans;  // search caches of pAnimDataCacheSharedTrans
    uint32_t u32CapacityNodes;  // tween records per list, search caches for rotations
    int bKeyWasSet;             // the next update does not advance the key
    int bForcePose;
    float fPrevKey;  // key of the last pose writing, -1 before the first
    float curkey;
    float speed;   // never negative
    float length;  // seconds the key range takes at this speed
    float fStartKey;
    float fEndKey;
    float fKeyDeltaPerSecond;
    AnimCtrl_RootState RootState;
};

// The node map of the player skeleton's left-right mirror (65 joints).
extern const uint32_t mirroredmaplist[65];

// Set-up and state. AnimCtrl_Init answers false when the in-game heap cannot give the caches.
[[nodiscard]] bool AnimCtrl_Init(_ANIMCTRL* a_pAnimCtrl, tPose* a_pPose);
void AnimCtrl_InitDefaults(_ANIMCTRL* a_pAnimCtrl);
void AnimCtrl_ClearRootState(AnimCtrl_RootState* a_pRootState);
void AnimCtrl_TopOfFrameInit(_ANIMCTRL* a_pAnimCtrl);
// Binds and starts an animation. Refuses (nothing bound, one diagnostic naming the id, answers
// false) data whose channels fail the checks or do not fit the caches, and compressed data that
// cannot be decoded.
bool AnimCtrl_SetAnim(_ANIMCTRL* a_pAnimCtrl, int a_iAnim, _ANIMDATA* a_pAnimData,
                      uint32_t* a_pu32Maplist, uint32_t a_u32Flags, float a_fSpeed,
                      float a_fStartTime);
void AnimCtrl_SetFlag(_ANIMCTRL* a_pAnimCtrl, uint32_t a_u32Flags);
// Speed 0 holds the key (the length stays finite).
void AnimCtrl_SetSpeed(_ANIMCTRL* a_pAnimCtrl, float a_speed);
float AnimCtrl_ComputeLengthWithSpeed(const _ANIMCTRL* a_pAnimCtrl);

// Time and key.
float AnimCtrl_ConvertTimeToKey(const _ANIMCTRL* a_pAnimCtrl, float a_time);
void AnimCtrl_SetTime(_ANIMCTRL* a_pAnimCtrl, float a_time);
float AnimCtrl_ConvertKeyToTime(const _ANIMCTRL* a_pAnimCtrl, float a_fKey);
float AnimCtrl_GetCurTime(const _ANIMCTRL* a_pAnimCtrl);
void AnimCtrl_UpdateCurKey(_ANIMCTRL* a_pAnimCtrl, float a_fElapsedTime);
void AnimCtrl_Update(_ANIMCTRL* a_pAnimCtrl, float a_fElapsedTime);

// Data lock.
void AnimCtrl_AnimDataUnLock(_ANIMCTRL* a_pAnimCtrl);
void AnimCtrl_EndAnim(_ANIMCTRL* a_pAnimCtrl);
void AnimCtrl_FreeAnimation(_ANIMCTRL* a_pAnimCtrl);

// Special frames.
int AnimCtrl_iFindChannelBoolIndex(const _ANIMCTRL* a_pAnimCtrl, uint32_t a_u32ChannelBoolHash);
int AnimCtrl_Cache_bChannelBoolGetCachedValue(const _ANIMCTRL* a_pAnimCtrl,
                                              int a_siAnimDataChannelBoolIndex);
// Seconds until the special frame (enumeration value) next changes, -1 when it never does.
float AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(_ANIMCTRL* a_pAnimCtrl,
                                                     int a_siChannelBoolIndex);

// Channel caches, mirroring and pose writing.
void AnimCtrl_Cache_Clear(_ANIMCTRL* a_pAnimCtrl);
void AnimCtrl_UpdateChannelCaches(_ANIMCTRL* a_pAnimCtrl);
void AnimCtrl_ChannelTransUpdateSharedChannelCaches(_ANIMCTRL* a_pAnimCtrl, int a_s32Start,
                                                    int a_s32End);
void AnimCtrl_ChannelQuatUpdateSharedChannelCaches(_ANIMCTRL* a_pAnimCtrl, int a_s32Start,
                                                   int a_s32End);
void AnimCtrl_Channel_EndAnim(_ANIMCTRL* a_pAnimCtrl);
// Mirrors channel data in place with the controller's node map as the mirror map.
void AnimCtrl_MirrorChannelTrans(_ANIMCTRL* a_pAnimCtrl, _CHANNEL_TRANS* a_pChannel, int a_bBat);
void AnimCtrl_MirrorChannelQuat(_ANIMCTRL* a_pAnimCtrl, _CHANNEL_QUAT* a_pChannel);
void AnimCtrl_MirrorChannelTransList(_ANIMCTRL* a_pAnimCtrl, _CHANNEL_LIST_TRANS* a_pList,
                                     int a_bBat);
void AnimCtrl_MirrorChannelQuatList(_ANIMCTRL* a_pAnimCtrl, _CHANNEL_LIST_QUAT* a_pList);
// Make compressed data usable and count one more user: decoded into the channel buffer on first
// use; a mirrored header's data is mirrored once per decode (translations by the bat's rules
// with a_bBat). False when the data cannot be decoded.
bool AnimCtrl_UseUncompressedAnimData(_ANIMCTRL* a_pAnimCtrl, _ANIMDATA* a_pAnimData);
bool AnimCtrl_UseUncompressedAnimDataMirrored(_ANIMCTRL* a_pAnimCtrl, _ANIMDATA* a_pAnimData,
                                              int a_bBat);
// Mirrors all four translation and rotation lists of the data with mirroredmaplist.
void AnimCtrl_MirrorAnimData(_ANIMCTRL* a_pAnimCtrl, _ANIMDATA* a_pAnimData, int a_bBat);
void AnimCtrl_Pose_SetStatic(_ANIMCTRL* a_pAnimCtrl);
void AnimCtrl_Pose_SetDynamic(_ANIMCTRL* a_pAnimCtrl, uint32_t a_u32ControlFlags);
