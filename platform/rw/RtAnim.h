#pragma once
// The animation toolkit's records: interpolation schemes (registered by type id), animations
// (keyframes of one scheme) and interpolators. Playing animations is the game's business;
// the kit only holds and hands out these records.

#include "platform/rw/RwTypes.h"

struct RwStream;
struct RtAnimAnimation;
struct RtAnimInterpolator;

using RtAnimKeyFrameApplyCallBack = void (*)(void* result, void* voidIFrame);
using RtAnimKeyFrameBlendCallBack = void (*)(void* out, void* in1, void* in2, RwReal alpha);
using RtAnimKeyFrameInterpolateCallBack = void (*)(void* out, void* in1, void* in2, RwReal time,
                                                   void* customData);
using RtAnimKeyFrameAddCallBack = void (*)(void* out, void* in1, void* in2);
using RtAnimKeyFrameMulRecipCallBack = void (*)(void* frame, void* start);
using RtAnimKeyFrameStreamReadCallBack = RtAnimAnimation* (*)(RwStream* stream,
                                                              RtAnimAnimation* animation);
using RtAnimKeyFrameStreamWriteCallBack = RwBool (*)(const RtAnimAnimation* animation,
                                                     RwStream* stream);
using RtAnimKeyFrameStreamGetSizeCallBack = RwInt32 (*)(const RtAnimAnimation* animation);

struct RtAnimInterpolatorInfo
{
    RwInt32 typeID;
    RwInt32 keyFrameSize;  // bytes of one keyframe in memory
    RtAnimKeyFrameApplyCallBack keyFrameApplyCB;
    RtAnimKeyFrameBlendCallBack keyFrameBlendCB;
    RtAnimKeyFrameInterpolateCallBack keyFrameInterpolateCB;
    RtAnimKeyFrameAddCallBack keyFrameAddCB;
    RtAnimKeyFrameMulRecipCallBack keyFrameMulRecipCB;
    RtAnimKeyFrameStreamReadCallBack keyFrameStreamReadCB;
    RtAnimKeyFrameStreamWriteCallBack keyFrameStreamWriteCB;
    RtAnimKeyFrameStreamGetSizeCallBack keyFrameStreamGetSizeCB;
};

struct RtAnimAnimation
{
    RtAnimInterpolatorInfo* interpInfo;
    RwInt32 numFrames;
    RwInt32 flags;
    RwReal duration;
    void* pFrames;  // numFrames x interpInfo->keyFrameSize bytes, zeroed at creation
};

struct RtAnimInterpolator
{
    RtAnimAnimation* pCurrentAnim;  // not owned
    RwReal currentTime;
    RwInt32 numNodes;
    RwInt32 maxKeyFrameSize;
    void* pKeyFrames;  // numNodes interpolated keyframes of maxKeyFrameSize bytes
};

// Up to 8 schemes; registering a type id again replaces it.
RwBool RtAnimRegisterInterpolationScheme(const RtAnimInterpolatorInfo* info);
RtAnimInterpolatorInfo* RtAnimGetInterpolatorInfo(RwInt32 typeID);

// Null for an unknown scheme, a negative count or when memory runs out.
RtAnimAnimation* RtAnimAnimationCreate(RwInt32 typeID, RwInt32 numFrames, RwInt32 flags,
                                       RwReal duration);
RwBool RtAnimAnimationDestroy(RtAnimAnimation* animation);

RtAnimInterpolator* RtAnimInterpolatorCreate(RwInt32 numNodes, RwInt32 maxKeyFrameSize);
void RtAnimInterpolatorDestroy(RtAnimInterpolator* interpolator);
// Fails when the animation's keyframes are larger than the interpolator holds.
RwBool RtAnimInterpolatorSetCurrentAnim(RtAnimInterpolator* interpolator,
                                        RtAnimAnimation* animation);
