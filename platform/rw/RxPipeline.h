#pragma once
// Render pipelines: a pipeline is an ordered list of nodes, each running a body on the object being
// rendered. Built while locked (fragments of node definitions are appended), run while unlocked.
// Atomics render through a render callback whose default runs the atomic's pipeline, or the
// kit's generic pipeline when it has none. The generic pipeline draws rigid, non-native geometry:
// pre-lit or lit by its world's ambient and directional lights, modulated by the material colour,
// textured, clipped at the camera's near plane, and sent as GIF triangles through the console
// driver.

#include "platform/rw/RwTypes.h"

struct RpAtomic;
struct RxPipeline;
struct RxPipelineNode;

// What a node body is handed: the object being rendered.
struct RxPipelineNodeParam
{
    void* dataParam;
};

// A body answers non-zero to let the pipeline go on, 0 to stop it.
using RxNodeBodyFn = RwBool (*)(RxPipelineNode* self, const RxPipelineNodeParam* params);

struct RxNodeDefinition
{
    const RwChar* name;
    RxNodeBodyFn nodeBody;
};

struct RxPipelineNode
{
    RxNodeDefinition* nodeDef;
    void* privateData;  // the node's own block (RwMalloc), freed with the pipeline
};

constexpr RwUInt32 rxPIPELINEMAXNODES = 16;

struct RxPipeline
{
    RwBool locked;
    RwUInt32 numNodes;
    RxPipelineNode nodes[rxPIPELINEMAXNODES];
    RwUInt32 pluginId;    // the plugin that owns the pipeline
    RwUInt32 pluginData;  // free for that plugin
};
using RxLockedPipe = RxPipeline;

RxPipeline* RxPipelineCreate();
void RxPipelineDestroy(RxPipeline* pipeline);
// Null when already locked.
RxLockedPipe* RxPipelineLock(RxPipeline* pipeline);
// Null when not locked.
RxPipeline* RxLockedPipeUnlock(RxLockedPipe* pipeline);
// Appends the node definitions (a null-terminated list); *firstIndex gets the index of the first
// one when given. Null (nothing appended) when not locked, a definition has no body, or the
// pipeline would pass rxPIPELINEMAXNODES nodes.
RxLockedPipe* RxLockedPipeAddFragment(RxLockedPipe* pipeline, RwUInt32* firstIndex,
                                      RxNodeDefinition* firstDef, ...);
RxPipelineNode* RxPipelineFindNodeByIndex(RxPipeline* pipeline, RwUInt32 index);
// Runs the node bodies in order on data; null when the pipeline is locked or a body stops it.
RxPipeline* RxPipelineExecute(RxPipeline* pipeline, void* data, RwBool heapReset);

// ---- atomics --------------------------------------------------------------------------------
using RpAtomicCallBackRender = RpAtomic* (*)(RpAtomic* atomic);

// Null restores the default callback.
RpAtomic* RpAtomicSetRenderCallBack(RpAtomic* atomic, RpAtomicCallBackRender callback);
RpAtomicCallBackRender RpAtomicGetRenderCallBack(const RpAtomic* atomic);
// Runs the atomic's render callback.
RpAtomic* RpAtomicRender(RpAtomic* atomic);
// The default: the atomic's pipeline, or the generic one.
RpAtomic* AtomicDefaultRenderCallBack(RpAtomic* atomic);
// Null selects the generic pipeline.
RpAtomic* RpAtomicSetPipeline(RpAtomic* atomic, RxPipeline* pipeline);
RxPipeline* RpAtomicGetPipeline(const RpAtomic* atomic);
// The generic pipeline (made at first use, destroyed when the engine closes).
RxPipeline* RpAtomicGetGenericPipeline();
// The generic pipeline's body on one atomic, for the current camera: triangles drawn.
RwInt32 _rpAtomicGenericRender(RpAtomic* atomic);
