#pragma once
// The kit's PS2All pipeline nodes: an atomic node that sets up the object (the world-to-screen
// transform in vector-unit-1 memory, the transform type) and hands each mesh to the PS2AllMat
// node of its material's pipeline, which instances the mesh into vector-unit clusters (kept as a
// reference-counted entry with the geometry), and lets the owner's bridge callback send it.
//
// Instanced data lives in DMA packet memory as a chain ending in a RET tag, so a bridge DMA-calls
// it: per batch of vertices, a header quadword (x: the batch's vertex count) and one UNPACK per
// cluster into the double buffer (STCYCL of the input stride, so the clusters interleave), then
// MSCAL 0.
//
// The kit state the bridges read is here too: clip vectors and clipper modes, user switches,
// the GIF tag template and the vertex-alpha flag (the primitive state, the texture-alpha flag and
// the uploaded-code record are the driver's, RwSky.h).

#include "platform/gs/Gs.h"
#include "platform/rw/RwTypes.h"

struct RpAtomic;
struct RpGeometry;
struct RpMesh;
struct RpMeshHeader;
struct RpWorldSector;
struct RxPipeline;
struct RxPipelineNode;
struct RxNodeDefinition;
struct RpMaterial;

// ---- clusters -----------------------------------------------------------------------------
// Cluster types of a PS2AllMat node: where a cluster's data comes from. The user types are
// filled by the owner's instance callback.
enum RxPS2ClusterType : RwUInt32
{
    CL_XYZ = 0,
    CL_UV = 1,
    CL_UV2 = 2,
    CL_RGBA = 3,
    CL_NORMAL = 4,
    CL_USER1 = 5,
    CL_USER2 = 6,
    CL_USER3 = 7,
    CL_USER4 = 8,
    CL_MAXCL = 9
};

// Attribute flags of a cluster definition (low byte); the top half holds the UNPACK code the
// cluster is sent with (format in bits 24-27, unsigned bit 0x4000).
constexpr RwUInt32 CL_ATTRIB_REQUIRED = 0x01;
constexpr RwUInt32 CL_ATTRIB_READ = 0x02;
constexpr RwUInt32 CL_ATTRIB_WRITE = 0x04;
constexpr RwUInt32 CL_ATTRIB_DONT_FILL = 0x08;

struct RxClusterDefinition
{
    const RwChar* name;
    RwUInt32 defaultStride;
    RwUInt32 defaultAttributes;
    const RwChar* attributeSet;
};
// The kit's user cluster definitions (copied and adjusted by pipelines that use them).
extern RxClusterDefinition RxClPS2user1, RxClPS2user2, RxClPS2user3, RxClPS2user4;

// Bytes one vertex of a cluster takes in host memory (from its UNPACK format); 0 for a bad one.
RwUInt32 RxPS2ClusterVertexBytes(RwUInt32 attributes);

// ---- per-mesh pipeline data -----------------------------------------------------------------
// Transform-type bits.
constexpr RwUInt32 rxSKYTRANSTYPEFOG = 0x01;
constexpr RwUInt32 rxSKYTRANSTYPECLIP = 0x02;
constexpr RwUInt32 rxSKYTRANSTYPELIST = 0x04;
constexpr RwUInt32 rxSKYTRANSTYPEISO = 0x08;
constexpr RwUInt32 rxSKYTRANSTYPELINE = 0x10;
constexpr RwUInt32 rxSKYTRANSTYPECULL = 0x20;

// An instanced mesh: the packet-memory chain of its batches, reference-counted while a DMA
// packet calls it.
struct RxPS2AllResEntry
{
    RwInt32 refCnt;          // packets that call it and are not sent yet
    RwUInt32 dmaAddr;        // the chain (0: none)
    RwUInt32 dmaBytes;       // its size
    RwUInt32 dmaGeneration;  // Dma_GetResetCount() when built
    RwUInt32 numVerts;       // instanced vertices
    RwUInt32 numBatches;
    RwUInt32 serialNum;  // the mesh header's serial number when instanced
    RwBool failed;       // instancing refused the mesh (not tried again until it changes)
};

struct RxPS2AllPipeData
{
    void* sourceObject;  // the atomic or the world sector
    RpGeometry* geometry;
    RpMeshHeader* meshHeader;
    const RpMesh* mesh;
    RwUInt32 meshIndex;
    RxPipelineNode* matNode;           // the PS2AllMat node drawing it
    RxPS2AllResEntry** cacheEntryRef;  // where the mesh's entry is kept
    RwUInt32 transType;                // rxSKYTRANSTYPE bits
    RwUInt32 vu1CodeIndex;             // chosen by the bridge
    RwUInt32 primType;                 // GS PRIM bits of the mesh (11 bits)
    RwBool matModulate;                // the material colour modulates
    RwUInt32 numVerts;                 // vertices to instance (an instance callback may lower it)
    void** clusterData;                // the cluster arrays while the mesh is instanced
};

using RxPipelineNodePS2AllMatInstanceTestCallBack = RwBool (*)(RxPS2AllPipeData* pipeData);
using RxPipelineNodePS2AllMatResEntryAllocCallBack =
    RxPS2AllResEntry* (*)(RxPS2AllPipeData* pipeData, RxPS2AllResEntry** entryRef);
// clusterData[i]: the host array of cluster i (numVerts vertices of its vertex size), to fill.
using RxPipelineNodePS2AllMatInstanceCallBack = RwBool (*)(RxPS2AllPipeData* pipeData,
                                                           void** clusterData,
                                                           RwUInt32 numClusters);
using RxPipelineNodePS2AllMatBridgeCallBack = RwBool (*)(RxPS2AllPipeData* pipeData);
using RxPipelineNodePS2AllObjectSetupCallBack = RwBool (*)(RxPS2AllPipeData* pipeData,
                                                           RwMatrix** transform);
using RxPipelineNodePS2AllObjectFinalizeCallBack = RwBool (*)(RxPS2AllPipeData* pipeData);

enum RxPipelineNodePS2AllMatCallBackType : RwInt32
{
    rxPS2ALLMATCALLBACKINSTANCETEST = 0,
    rxPS2ALLMATCALLBACKRESENTRYALLOC = 1,
    rxPS2ALLMATCALLBACKINSTANCE = 2,
    rxPS2ALLMATCALLBACKBRIDGE = 3
};
enum RxPipelineNodePS2AllCallBackType : RwInt32
{
    rxPS2ALLCALLBACKOBJECTSETUP = 0,
    rxPS2ALLCALLBACKOBJECTFINALIZE = 1
};

constexpr RwUInt32 rxPS2ALLMAT_MAXCODES = 8;

// A PS2AllMat node's set-up (the node's privateData, made on first use, freed with the pipeline).
struct RxPS2AllMatNodeData
{
    RwUInt32 numClusters;
    struct
    {
        const RxClusterDefinition* definition;
        RwUInt32 type;  // RxPS2ClusterType
        RwUInt32 attributes;
    } clusters[CL_MAXCL];
    RwUInt32 inputStride;  // quadwords per vertex in vector-unit memory
    RwUInt32 tsVerts;      // vertices of one buffer on the transform-and-shade path
    RwUInt32 tlTris;       // triangles of one buffer on the transform-and-light path
    RwUInt32 vifOffset;    // second half of the double buffer
    RwUInt32 vu1Code[rxPS2ALLMAT_MAXCODES];  // packet-memory upload chains (0: none)
    RwUInt32 numCodes;
    RxPipelineNodePS2AllMatInstanceTestCallBack instanceTestCB;
    RxPipelineNodePS2AllMatResEntryAllocCallBack resEntryAllocCB;
    RxPipelineNodePS2AllMatInstanceCallBack instanceCB;
    RxPipelineNodePS2AllMatBridgeCallBack bridgeCB;
};
struct RxPS2AllNodeData
{
    RxPipelineNodePS2AllObjectSetupCallBack objectSetupCB;
    RxPipelineNodePS2AllObjectFinalizeCallBack objectFinalizeCB;
};

// The node definitions.
RxNodeDefinition* RxNodeDefinitionGetPS2All();
RxNodeDefinition* RxNodeDefinitionGetPS2AllMat();

// Node set-up; each answers the node, or null for a node of another kind (or a bad argument).
RxPipelineNode* RxPipelineNodePS2AllMatGenerateCluster(RxPipelineNode* node,
                                                       const RxClusterDefinition* definition,
                                                       RwUInt32 clusterType);
RxPipelineNode* RxPipelineNodePS2AllMatSetTriangleVUBufferSizes(RxPipelineNode* node,
                                                                RwInt32 strideOfInputCluster,
                                                                RwInt32 vuTSVertexMaxCount,
                                                                RwInt32 vuTLTriMaxCount);
RxPipelineNode* RxPipelineNodePS2AllMatSetVIFOffset(RxPipelineNode* node, RwInt32 vifOffset);
// Each entry is the packet-memory address of an upload chain (a DMA end tag and its MPG data).
RxPipelineNode* RxPipelineNodePS2AllMatSetVU1CodeArray(RxPipelineNode* node, const RwUInt32* code,
                                                       RwUInt32 length);
// A null callback selects the kit's default (instance test, entry allocation, object set-up) or
// none (instance, bridge, finalize).
RxPipelineNode* RxPipelineNodePS2AllMatSetCallBack(RxPipelineNode* node,
                                                   RxPipelineNodePS2AllMatCallBackType type,
                                                   void* callback);
RxPipelineNode* RxPipelineNodePS2AllSetCallBack(RxPipelineNode* node,
                                                RxPipelineNodePS2AllCallBackType type,
                                                void* callback);
RxPS2AllMatNodeData* RxPipelineNodePS2AllMatGetData(RxPipelineNode* node);

// The kit's defaults.
RwBool RxPipelineNodePS2AllMatDefaultInstanceTest(RxPS2AllPipeData* pipeData);
RxPS2AllResEntry* RxPipelineNodePS2AllMatDefaultResEntryAlloc(RxPS2AllPipeData* pipeData,
                                                              RxPS2AllResEntry** entryRef);
// Uploads the atomic's world-to-screen rows and sets the object's transform type.
RwBool RxPipelineNodePS2AllDefaultObjectSetup(RxPS2AllPipeData* pipeData, RwMatrix** transform);

// The kit's instancing of one mesh (for an instance callback that wants it first): the entry
// allocated through the node's allocation callback, the cluster arrays filled (positions, UVs,
// colours from the source; user clusters by the node's instance callback, given as `userCB`),
// and the chain built. 0 when the mesh cannot be instanced (reported).
RwBool RpAtomicPS2AllInstance(RxPS2AllPipeData* pipeData);
RwBool RpWorldSectorPS2AllInstance(RxPS2AllPipeData* pipeData);

// Material pipelines: the pipeline a material is drawn with by the PS2All atomic node (null:
// the material is not drawn).
RpMaterial* RpMaterialSetPipeline(RpMaterial* material, RxPipeline* pipeline);
RxPipeline* RpMaterialGetPipeline(const RpMaterial* material);

// Forgets the instanced entries of a geometry or sector (its destructor, and tests).
void _rxPS2AllFreeInstanceData(const void* owner);

// ---- kit state the bridges read -------------------------------------------------------------
// Vector-unit-1 quadwords the kit writes: the world-to-screen rows X, Y, Z, W (GS pixels after
// the division by W; Z in 24-bit depth units, larger nearer).
constexpr RwUInt32 rxPS2ALL_VU1_MATRIX = 1012;
// Clip vectors: each pair is a lower and an upper bound (x, y in GS pixels; z the near and far
// W). The first pair is the camera's window (a clipper off drops what leaves it); the second
// the guard band (a clipper on cuts triangles there and at the near plane).
extern RwReal skyClipVect1[2][4];
extern RwReal skyClipVect2[2][4];
extern RwBool skyTSClipperMode, skyTLClipperMode;
extern RwUInt32 skyUserSwitch1, skyUserSwitch2;
extern Gs_tQword skyGifTag;  // the template: PACKED, EOP, no PRIM
extern RwBool skyVertexAlpha;
// The cull mode in force (rwCULLMODE values).
RwInt32 _rxPS2AllCullState();
// Objects drawn through the nodes since the last reset (tests, benchmarks).
RwUInt32 _rxPS2AllMeshesDrawn();
