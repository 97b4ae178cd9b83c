#pragma once
// Frames: a hierarchy of transforms. Each frame holds its modelling matrix (relative to its
// parent) and answers its LTM (local to world: modelling * parent's LTM) on request.
// Atomics, cameras and lights hang from frames.

#include "platform/rw/RwObject.h"
#include "platform/rw/RwPlugin.h"
#include "platform/rw/RwTypes.h"

// Private flags of a frame (object.privateFlags): set when its modelling matrix or place in the
// hierarchy changes, cleared by whoever brings the LTMs up to date (RwFrameGetLTM always computes).
enum RwFramePrivateFlag : RwUInt8
{
    rwFRAMEPRIVATEHIERARCHYSYNCLTM = 0x01,  // on a root: some frame below changed
    rwFRAMEPRIVATESUBTREESYNCLTM = 0x04,    // this frame's LTM (and those below) is stale
};

struct RwFrame
{
    RwObject object;            // type rwFRAMEOBJECT; parent unused
    RwMatrix modelling;         // relative to the parent frame
    RwMatrix ltm;               // refreshed by RwFrameGetLTM
    RwFrame* parent;            // null for a root
    RwFrame* child;             // first child
    RwFrame* next;              // next sibling
    RwObjectHasFrame* objects;  // objects hanging from this frame
    RwFrame* root;              // top of the hierarchy (itself for a root), kept on relinking
};

using RwFrameCallBack = RwFrame* (*)(RwFrame* frame, void* data);
using RwObjectCallBack = RwObject* (*)(RwObject* object, void* data);

RwFrame* RwFrameCreate();
// Detaches the frame from its parent; its children become roots and its objects lose their
// frame. Answers 1.
RwBool RwFrameDestroy(RwFrame* frame);
// Destroys the frame and all its descendants.
RwBool RwFrameDestroyHierarchy(RwFrame* frame);
// Moves child (with its subtree) under parent, as parent's first child.
RwFrame* RwFrameAddChild(RwFrame* parent, RwFrame* child);
RwFrame* RwFrameRemoveChild(RwFrame* child);
RwFrame* RwFrameGetParent(const RwFrame* frame);
RwFrame* RwFrameGetRoot(const RwFrame* frame);
RwMatrix* RwFrameGetMatrix(RwFrame* frame);
RwMatrix* RwFrameGetLTM(RwFrame* frame);
RwFrame* RwFrameTranslate(RwFrame* frame, const RwV3d* v, RwOpCombineType combine);
RwFrame* RwFrameRotate(RwFrame* frame, const RwV3d* axis, RwReal angle, RwOpCombineType combine);
RwFrame* RwFrameScale(RwFrame* frame, const RwV3d* v, RwOpCombineType combine);
RwFrame* RwFrameTransform(RwFrame* frame, const RwMatrix* m, RwOpCombineType combine);
RwFrame* RwFrameSetIdentity(RwFrame* frame);
RwFrame* RwFrameUpdateObjects(RwFrame* frame);
// Stops early when the callback answers null.
RwFrame* RwFrameForAllChildren(RwFrame* frame, RwFrameCallBack cb, void* data);
RwFrame* RwFrameForAllObjects(RwFrame* frame, RwObjectCallBack cb, void* data);
// Frames in the hierarchy under and including frame.
RwInt32 RwFrameCount(const RwFrame* frame);
// Copies the hierarchy (matrices and plugin data, not objects); null on failure.
RwFrame* RwFrameCloneHierarchy(RwFrame* root);

RwInt32 RwFrameRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                              RwPluginObjectConstructor constructCB,
                              RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RwFrameGetPluginOffset(RwUInt32 pluginID);
RwInt32 RwFrameRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                    RwPluginDataChunkWriteCallBack writeCB,
                                    RwPluginDataChunkGetSizeCallBack getSizeCB);
