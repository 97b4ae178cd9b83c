#pragma once
// The skin plugin: the program's skinning interface on the kit (plugin id 0x116 on the engine,
// atomics and geometries). It reads and writes the skin chunk of models, keeps one RpSkin per
// skinned geometry, gives skinned atomics the skin pipeline, prepares the per-bone matrices the
// skinned-mesh renderer draws with, and holds that renderer's per-model settings.

#include <cstdint>

#include "platform/rw/RwTypes.h"
#include "src/render/SkinGenericVector.h"

struct RpAtomic;
struct RpGeometry;
struct RpHAnimHierarchy;
struct RpMaterial;
struct RwFreeList;
struct RwTexture;
struct RxPipeline;
struct RwStream;

constexpr RwUInt32 rwID_SKIN = 0x116;

// The bone-matrix cache holds this many bones; no skin or hierarchy may exceed it.
constexpr RwUInt32 SKIN_MAX_BONES = 128;
// Vector unit 0 holds this many matrices while blending: the most bones of a skin whose geometry
// has a skinned-mesh blob.
constexpr RwUInt32 SKIN_MAX_BLOB_BONES = 64;
// Centimetres in a foot: the kit's models are in centimetres, the game in feet.
constexpr float SKIN_CM_PER_FOOT = 30.48f;

enum Generic_Skin_Platform : RwUInt8
{
    SKIN_PLATFORM_INVALID = 0,
    SKIN_PLATFORM_GC = 1,
    SKIN_PLATFORM_PS2 = 2,
    SKIN_PLATFORM_XBOX = 3,
    SKIN_PLATFORM_PC = 4,
    SKIN_PLATFORM_NUM = 5,
};

enum RpSkinType : RwInt32
{
    rpNASKINTYPE = 0,
    rpSKINTYPEGENERIC = 1,
    rpSKINTYPEMATFX = 2,
    rpSKINTYPETOON = 3,
};

struct RwMatrixWeights
{
    RwReal w0, w1, w2, w3;
};
static_assert(sizeof(RwMatrixWeights) == 16);

struct SkinBoneData
{
    RwUInt32 numBones;
    RwMatrix* invBoneToSkinMat;  // numBones inverse bind matrices (skin space to bone space)
    // Three rows per bone: the transposed inverse bind matrix in feet (rows divided by 30.48).
    GenericVector4* skinToBoneTransposed;
};

struct SkinVertexMaps
{
    RwUInt32* matrixIndices;         // one word per vertex: four u8 bone indices, as read
    RwMatrixWeights* matrixWeights;  // one record per vertex
};

struct SkinPlatformData
{
    void* pad;
};

// One per skinned geometry, from the plugin's free list. A skin read from a native geometry
// holds only numBones (no arrays).
struct RpSkin
{
    SkinBoneData boneData;
    SkinVertexMaps vertexMaps;
    SkinPlatformData platformData;
    void* unaligned;       // the one allocation holding the four arrays
    RwUInt32 numVertices;  // vertices the maps were made for (what the writer writes)
};

// Per-mesh callbacks of an atomic drawn with accessories. The extended one answers 0 to skip the
// mesh, else 1 with the piece's texture offset in u and v (0 to 255) and a texture (or null).
using RpSkinMeshRenderCallBack = RwBool (*)(RpAtomic* atomic, RpMaterial* material);
using RpSkinMeshRenderCallBackEx = RwBool (*)(RpAtomic* atomic, RpMaterial* material, float* u,
                                              float* v, RwTexture** texture);
// Answers the accessory piece of a material.
using RpSkinAccessoryCallBack = RwInt32 (*)(RpMaterial* material);

// The atomic extension.
struct SkinAtomicData
{
    RpHAnimHierarchy* hierarchy;
    RpSkinMeshRenderCallBack meshRenderCallback;
    RpSkinMeshRenderCallBackEx meshRenderCallbackEx;
};

struct SkinMatrixCache
{
    _rpGenericMatrixTransposed* aligned;  // SKIN_MAX_BONES entries, 16-byte aligned
    void* unaligned;
};

struct RwModuleInfo
{
    RwInt32 globalsOffset;
    RwInt32 numInstances;  // engine instances opened
};

// The renderer's per-model settings and the matrix cache's key. The lighting record and the
// environment map are kept by the lighting and renderer modules themselves.
struct SkinGlobalPlatform
{
    RxPipeline* pipeline;
    const RpHAnimHierarchy* lastHierarchyUsed;
    RwUInt32 lastRenderFrame;
    RwInt32 geometryOffset;  // of the skinned-mesh extension
    RwReal boneClusterQuantThresh;
    void* PdMorphSource;
    RwInt32 numDMorphFrames;
    RwInt32 dMorphFrameIndices[4];
    RwReal dMorphFrameWeights[4];
    RpAtomic* pShadowAtomic;
    RwUInt8 alphaMod;
    RpSkinAccessoryCallBack pAccessoryCallback;
    const RwUInt8* pAccessoryIndices;
    RwInt32 accessoryNumIndices;
    const RwUInt8* pAccessoryUVOffsets;  // u then v per accessory index; may be null
    void* pPrivateAccessoryData;
    RwInt32 privateAccessoryDataDirty;
    RwInt32 privateAccessoryDataSize;
    const float* pMatrices;  // 4x4 joint matrices of the body drawn, feet and game axes
    const RwInt32* pMatrixIndexMap;
    RwInt32 numMatrices;  // joint matrices in pMatrices
    const float* pLastMatrices;
    const RwInt32* pLastMatrixIndexMap;
};

// Cleared at static initialisation; the engine's first open fills the pipeline, free list and
// cache, the last close (with no skin alive) frees them.
struct SkinGlobals
{
    RwInt32 engineOffset;
    RwInt32 atomicOffset;
    RwInt32 geometryOffset;
    RwInt32 skinInstances;  // live RpSkin records
    SkinMatrixCache matrixCache;
    RwFreeList* freeList;
    RwModuleInfo module;
    SkinGlobalPlatform platform;
    Generic_Skin_Platform skinPlatformID;
};
extern SkinGlobals _rpSkinGlobals;

// ---- registration -------------------------------------------------------------------------
// Registers the engine, atomic and geometry extensions with their callbacks and the skinned-mesh
// extension. 1, or 0 when the kit refuses a registration. Between engine init and open.
RwBool RpSkinPluginAttach();

// ---- skins --------------------------------------------------------------------------------
// A skin for numVertices vertices and numBones bones (at most SKIN_MAX_BONES); the arrays are
// copied from the ones given (each may be null: zeros). Null when out of memory or too many bones.
RpSkin* SkinCreate(RwUInt32 numVertices, RwUInt32 numBones, const RwMatrixWeights* vertexWeights,
                   const RwUInt32* vertexIndices, const RwMatrix* inverseMatrices);
// Frees the skin; answers null.
RpSkin* RpSkinDestroy(RpSkin* skin);
RpSkin* RpSkinGeometryGetSkin(const RpGeometry* geometry);
// The old skin is not destroyed; null unskins the geometry.
RpGeometry* RpSkinGeometrySetSkin(RpGeometry* geometry, RpSkin* skin);
const RwMatrix* RpSkinGetSkinToBoneMatrices(const RpSkin* skin);
RwUInt32 RpSkinGetNumBones(const RpSkin* skin);

// ---- atomics ------------------------------------------------------------------------------
SkinAtomicData* RpSkinAtomicGetData(const RpAtomic* atomic);
RpAtomic* RpSkinAtomicSetHAnimHierarchy(RpAtomic* atomic, RpHAnimHierarchy* hierarchy);
RpHAnimHierarchy* RpSkinAtomicGetHAnimHierarchy(const RpAtomic* atomic);
RpAtomic* RpSkinAtomicSetMeshRenderCallbackEx(RpAtomic* atomic,
                                              RpSkinMeshRenderCallBackEx callback);
// rpSKINTYPEGENERIC when the atomic draws through the skin pipeline, else rpNASKINTYPE.
RpSkinType RpSkinAtomicGetType(const RpAtomic* atomic);
// A skinned atomic (its geometry has a skin) gets the skin pipeline.
RpAtomic* SkinAtomicSetup(RpAtomic* atomic);

// ---- per-model settings -------------------------------------------------------------------
// The joint matrices of the body drawn next (numMatrices 4x4 float matrices) and the map from
// hierarchy node to joint; entries that are negative or not below numMatrices take joint 0. The
// draw instance sets them before rendering a clump and clears them (null, null, 0) after.
void RpSkinSetHierarchyMatrices(const float* pMatrices, const RwInt32* pMatrixIndexMap,
                                RwInt32 numMatrices);
void RpSkinSetAccessoryCallback(RpSkinAccessoryCallBack callback);
void RpSkinSetEnabledAccessories(const RwUInt8* pIndices, RwInt32 numIndices);
// 256 pairs of bytes (u, v) by accessory index, or null.
void RpSkinSetAccessoryUVOffsets(const RwUInt8* pUV);
// The body's private block (size bytes, owned by the caller); dirtyFlag empties it.
void RpSkinSetPrivateAccessoryData(void* pPrivateAccessoryData, RwInt32 size, RwInt32 dirtyFlag);
void RpSkinSetPlatform(Generic_Skin_Platform platform);
Generic_Skin_Platform RpSkinGetPlatform();
void RpSkinSetBoneClusterQuantThresh(RwReal thresh);
void RpSkinSetAlphaModulate(RwUInt8 alpha);
// Draws nothing: no code of this program fills the shadow-volume feature.
void RpSkinRenderShadowVolumes();

// The skin pipeline: plugin id 0x116, plugin data rpSKINTYPEGENERIC, one node running the
// skinned-mesh renderer's all-in-one body. Null when the kit refuses.
RxPipeline* _rpSkinPipelinesCreate();
void _rpSkinPipelinesDestroy(RxPipeline* pipeline);

namespace SkinGeneric
{
// The bone matrices of a skinned atomic for this render frame (SKIN_MAX_BONES entries, at least
// min(bones, nodes) filled), reused while the render frame, hierarchy and joint matrices are
// unchanged. Null before the engine opened the plugin.
_rpGenericMatrixTransposed* PrepareMatrixWorldSpaceTransposed(RpAtomic* atomic, const RpSkin* skin,
                                                              const RpHAnimHierarchy* hierarchy);
}  // namespace SkinGeneric

// The skin chunk's stream callbacks (also the fuzz target's entry points).
RwStream* SkinGeometryRead(RwStream* stream, RwInt32 length, void* object, RwInt32 offset,
                           RwInt32 size);
RwStream* SkinGeometryWrite(RwStream* stream, RwInt32 length, const void* object, RwInt32 offset,
                            RwInt32 size);
RwInt32 SkinGeometrySize(const void* object, RwInt32 offset, RwInt32 size);
RwStream* SkinAtomicRead(RwStream* stream, RwInt32 length, void* object, RwInt32 offset,
                         RwInt32 size);
