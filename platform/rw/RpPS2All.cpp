/*
 * Draws an atomic mesh by mesh through the PS2All node and turns each mesh into a DMA chain for
 * vector unit 1. The node's body runs the object set-up, finds the PS2AllMat node in each
 * material's pipeline, asks the instance test whether the cached chain still holds, rebuilds it
 * when it does not, and calls the bridge. Instancing fills one host array per cluster, then cuts
 * the arrays into batches in packet memory. Entries are cached by owner address and mesh index,
 * and tied to the DMA reset count. Clusters, buffer sizes and callbacks must be set on the
 * PS2AllMat node before it draws.
 */
#include "platform/rw/RpPS2All.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Vif.h"
#include "platform/kernel/Diag.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RxPipeline.h"

// The zero attributes decode as UNPACK format 0, which is one 32-bit value or 4 bytes per vertex.
// A pipeline that wants another layout sets the format bits in its copy before generating the
// cluster.
RxClusterDefinition RxClPS2user1 = {"PS2user1.csl", 16, 0, nullptr};
RxClusterDefinition RxClPS2user2 = {"PS2user2.csl", 16, 0, nullptr};
RxClusterDefinition RxClPS2user3 = {"PS2user3.csl", 16, 0, nullptr};
RxClusterDefinition RxClPS2user4 = {"PS2user4.csl", 16, 0, nullptr};

// Both pairs are rewritten by the default object set-up for each object it gets through the camera
// checks, so a bridge sees the values of the object being drawn.
RwReal skyClipVect1[2][4];
RwReal skyClipVect2[2][4];
RwBool skyTSClipperMode = 1, skyTLClipperMode = 1;
RwUInt32 skyUserSwitch1 = 0, skyUserSwitch2 = 0;
Gs_tQword skyGifTag = {Gif_TagLo(0, true, true, 0, GIF_FLG_PACKED, 0), 0};
RwBool skyVertexAlpha = 0;

namespace
{

// The Gouraud shading bit of the GS PRIM register.
constexpr RwUInt32 kPrimIip = 1u << 3;
// Depth is written through XYZF2, so 24 bits of it.
constexpr RwReal kDepthMax = 16777215.0f;
// GS window coordinates span 0 to 4096 with the picture centred on 2048, so the guard band stops 8
// pixels short of either end.
constexpr RwReal kGuardLow = 8.0f, kGuardHigh = 4088.0f;

RwUInt32 _nMeshesDrawn = 0;

// Entries by owner (geometry or sector), one slot per mesh.
std::unordered_map<const void*, std::vector<RxPS2AllResEntry*>>& _Caches()
{
    // A function-local static is built on the first call, so the map exists however early another
    // static object asks for it.
    static std::unordered_map<const void*, std::vector<RxPS2AllResEntry*>> caches;
    return caches;
}

// Releases the entry in a fixed order: outstanding packet references first, because they point at
// the counter inside the entry, then the chain, then the entry itself.
void _FreeEntry(RxPS2AllResEntry* e)
{
    if (e == nullptr)
        return;
    if (e->refCnt > 0)
        Dma_DropPURef(&e->refCnt);
    // A chain built before the last DMA reset no longer owns its address. Freeing it then could
    // release a block that has since been given to someone else.
    if (e->dmaAddr != 0 && e->dmaGeneration == Dma_GetResetCount())
        Dma_Free(e->dmaAddr);
    RwFree(e);
}

// Declared ahead so that the node definition below can hold its address; the body needs that
// definition through _AllData.
RwBool _PS2AllBody(RxPipelineNode* self, const RxPipelineNodeParam* params);
RwBool _PS2AllMatBody(RxPipelineNode*, const RxPipelineNodeParam*)
{
    return 1;  // run by the PS2All node, mesh by mesh
}

RxNodeDefinition _ps2AllDef = {"nodePS2All.csl", _PS2AllBody};
RxNodeDefinition _ps2AllMatDef = {"nodePS2AllMat.csl", _PS2AllMatBody};

// The definition pointer is compared before the cast, since privateData has another layout in
// other nodes. The data is made zeroed on first use, so a callback never set reads as null and
// selects the default or nothing.
RxPS2AllNodeData* _AllData(RxPipelineNode* node)
{
    if (node == nullptr || node->nodeDef != &_ps2AllDef)
        return nullptr;
    if (node->privateData == nullptr)
        node->privateData = RwCalloc(1, sizeof(RxPS2AllNodeData));
    return static_cast<RxPS2AllNodeData*>(node->privateData);
}

// Takes the first PS2AllMat node. A null answer, also given for a locked pipeline, makes the
// atomic node skip the mesh.
RxPipelineNode* _MatNodeOf(RxPipeline* pipeline)
{
    if (pipeline == nullptr || pipeline->locked)
        return nullptr;
    for (RwUInt32 i = 0; i < pipeline->numNodes; ++i)
        if (pipeline->nodes[i].nodeDef == &_ps2AllMatDef)
            return &pipeline->nodes[i];
    return nullptr;
}

// A row of the world-to-camera part: coefficients of an object point's x, y, z and constant.
void _CameraRow(const RwMatrix& ltm, const RwV3d& camPos, const RwV3d& axis, RwReal out[4])
{
    // The row is the dot product of the axis with (ltm * p - camPos), split by p's components.
    // With an identity ltm moved to (0, 0, 10), the camera at the origin and the axis (0, 0, 1),
    // it is {0, 0, 1, 10}: a point at z 2 lies 12 units deep.
    out[0] = RwV3dDotProduct(&ltm.right, &axis);
    out[1] = RwV3dDotProduct(&ltm.up, &axis);
    out[2] = RwV3dDotProduct(&ltm.at, &axis);
    RwV3d d;
    RwV3dSub(&d, &ltm.pos, &camPos);
    out[3] = RwV3dDotProduct(&d, &axis);
}

// Packs four floats bit for bit into a quadword, the first in the lowest 32 bits, which is the
// order UNPACK V4_32 writes x, y, z, w.
Gs_tQword _Fq(const RwReal* f)
{
    uint32_t w[4];
    std::memcpy(w, f, 16);
    return {w[0] | (uint64_t{w[1]} << 32), w[2] | (uint64_t{w[3]} << 32)};
}

// Host arrays of the clusters of one mesh while it is instanced.
struct _tStaging
{
    // The pointers refer into these vectors, so the staging must live until the chain has been
    // copied out of it.
    std::vector<uint8_t> data[CL_MAXCL];
    void* pointers[CL_MAXCL] = {};
};

// Fills the kit's own cluster types from the source's arrays.
void _FillKitClusters(const RxPS2AllMatNodeData& md, RxPS2AllPipeData* pd, const RwV3d* verts,
                      const RwTexCoords* uv, const RwRGBA* prelit, void** clusters)
{
    // Each index is expanded to a full vertex, so the output has numVerts entries and shared
    // vertices repeat. The strides of 12, 8 and 4 bytes are fixed: a position, UV or colour
    // cluster needs an UNPACK format of that size. Other types, and types whose source array is
    // null, keep the zeros the staging started with.
    const RpMesh* mesh = pd->mesh;
    for (RwUInt32 c = 0; c < md.numClusters; ++c)
    {
        const RwUInt32 type = md.clusters[c].type;
        auto* out = static_cast<uint8_t*>(clusters[c]);
        for (RwUInt32 k = 0; k < pd->numVerts && out != nullptr; ++k)
        {
            // Used without a range check here; _Instance has compared each index with the source's
            // vertex count before this runs.
            const RwUInt16 idx = mesh->indices[k];
            if (type == CL_XYZ && verts != nullptr)
                std::memcpy(out + 12 * k, &verts[idx], 12);
            else if (type == CL_UV && uv != nullptr)
                std::memcpy(out + 8 * k, &uv[idx], 8);
            else if (type == CL_RGBA && prelit != nullptr)
                std::memcpy(out + 4 * k, &prelit[idx], 4);
        }
    }
}

// The chain of the instanced batches: per batch a CNT block (header, one STCYCL + UNPACK per
// cluster with its data, MSCAL 0), then RET.
bool _BuildChain(const RxPS2AllMatNodeData& md, RxPS2AllResEntry* e, void* const* clusters,
                 RwUInt32 numVerts)
{
    // The NUM field of an UNPACK has 8 bits, and 0 there means 256, so a batch is held to 255
    // vertices at most.
    RwUInt32 batch = std::min<RwUInt32>(md.tsVerts, 255);
    // With tsVerts 70 a batch is 60 vertices, and a mesh of 96 then gives (96 + 59) / 60 = 2
    // batches, of 60 and 36. A tsVerts below 12 leaves 0 and is refused below.
    batch -= batch % 12;  // whole triangles and whole groups of four
    if (batch == 0 || md.inputStride == 0)
    {
        DIAG("PS2AllMat node without vertex buffer sizes: nothing instanced");
        return false;
    }
    std::vector<uint32_t> words;
    const RwUInt32 nBatches = (numVerts + batch - 1) / batch;
    for (RwUInt32 b = 0; b < nBatches; ++b)
    {
        const RwUInt32 first = b * batch;
        const RwUInt32 n = std::min(batch, numVerts - first);
        const size_t tagAt = words.size();
        words.resize(words.size() + 4);  // the CNT tag, filled below
        // The upper half of the tag quadword carries two VIF codes, here the ones for the header,
        // so the header's data can follow the tag directly.
        words[tagAt + 2] = Vif_Code(VIF_STCYCL, 0, 0x0101);
        words[tagAt + 3] = Vif_Unpack(VIF_V4_32, 1, 0, false, false, true);
        // The batch's vertex count goes to offset 0 of the buffer, which is why the clusters start
        // at offset 1.
        words.insert(words.end(), {n, 0, 0, 0});
        for (RwUInt32 c = 0; c < md.numClusters; ++c)
        {
            const RwUInt32 attr = md.clusters[c].attributes;
            const RwUInt32 bytes = RxPS2ClusterVertexBytes(attr);
            const RwUInt32 fmt = (attr >> 24) & 0xF;
            // Write one quadword, then advance by inputStride. Vertex v of cluster c lands at 1 +
            // c + v * inputStride: with a stride of 4, vertex 3 of cluster 2 is at 15. The stride
            // must be at least the number of clusters, or neighbouring vertices overwrite each
            // other.
            words.push_back(Vif_Code(VIF_STCYCL, 0, (1u << 8) | md.inputStride));
            words.push_back(Vif_Unpack(fmt, n, 1 + c, (attr & 0x4000) != 0, false, true));
            const auto* src = static_cast<const uint8_t*>(clusters[c]) + size_t(first) * bytes;
            // VIF data is counted in whole words. Three vertices of 2 bytes are 6 bytes and take 2
            // words, the last half of which stays zero.
            const size_t nWords = (size_t(n) * bytes + 3) / 4;
            const size_t at = words.size();
            words.resize(at + nWords, 0);
            std::memcpy(words.data() + at, src, size_t(n) * bytes);
        }
        words.push_back(Vif_Code(VIF_MSCAL, 0, 0));
        // A DMA tag counts quadwords, so the batch is filled up with NOPs until its length is a
        // multiple of four words.
        while ((words.size() & 3) != 0)
            words.push_back(Vif_Code(VIF_NOP, 0, 0));
        // The tag itself is not part of its count: a batch of 24 words in all gives 24 / 4 - 1 =
        // 5.
        const uint32_t qwc = static_cast<uint32_t>((words.size() - tagAt) / 4 - 1);
        const Gs_tQword tag = Dma_Tag(DMA_CNT, qwc, 0, words[tagAt + 2], words[tagAt + 3]);
        std::memcpy(words.data() + tagAt, &tag, 16);
    }
    const Gs_tQword ret = Dma_Tag(DMA_RET, 0, 0);
    const size_t at = words.size();
    words.resize(at + 4);
    std::memcpy(words.data() + at, &ret, 16);
    const uint32_t bytes = static_cast<uint32_t>(words.size() * 4);
    const uint32_t addr = Dma_Alloc(bytes);
    // The entry has not been touched yet, so it still holds its former chain; the atomic node
    // releases that one when it sees the failure.
    if (addr == 0)
    {
        DIAG("packet memory exhausted: mesh of %u vertices not instanced", numVerts);
        return false;
    }
    std::memcpy(Dma_Ptr(addr, bytes), words.data(), bytes);
    // The old chain goes only after the new one has been allocated and written, and only if it
    // belongs to the present DMA generation.
    if (e->dmaAddr != 0 && e->dmaGeneration == Dma_GetResetCount())
        Dma_Free(e->dmaAddr);
    e->dmaAddr = addr;
    e->dmaBytes = bytes;
    e->dmaGeneration = Dma_GetResetCount();
    e->numVerts = numVerts;
    e->numBatches = nBatches;
    return true;
}

// Sources of the kit's clusters for an atomic or a sector.
struct _tSource
{
    const RwV3d* verts = nullptr;
    const RwTexCoords* uv = nullptr;
    const RwRGBA* prelit = nullptr;
    RwInt32 numVertices = 0;
};

// Common first half of both instancing functions: makes the entry and checks the indices, but
// copies no vertices. A 0 means the cluster arrays were not filled.
RwBool _Instance(RxPS2AllPipeData* pd, const _tSource& src)
{
    RxPS2AllMatNodeData* md = RxPipelineNodePS2AllMatGetData(pd->matNode);
    if (md == nullptr || pd->mesh == nullptr)
        return 0;
    RxPipelineNodePS2AllMatResEntryAllocCallBack alloc =
        md->resEntryAllocCB != nullptr ? md->resEntryAllocCB
                                       : RxPipelineNodePS2AllMatDefaultResEntryAlloc;
    // The entry is made before the indices are checked, so a refused mesh still has one on which
    // the atomic node can record the failure.
    if (alloc(pd, pd->cacheEntryRef) == nullptr)
        return 0;
    // This check is what lets _FillKitClusters index the source arrays directly. A mesh of 0
    // vertices passes even with null indices, and the atomic node later refuses to build a chain
    // for it.
    for (RwUInt32 k = 0; k < pd->numVerts; ++k)
        if (pd->mesh->indices == nullptr || pd->mesh->indices[k] >= src.numVertices)
        {
            DIAG("mesh index %u past the %d vertices: mesh not instanced",
                 pd->mesh->indices != nullptr ? pd->mesh->indices[k] : 0u, src.numVertices);
            return 0;
        }
    return 1;
}

}  // namespace

// ---- clusters and nodes ---------------------------------------------------------------------

RwUInt32 RxPS2ClusterVertexBytes(RwUInt32 attributes)
{
    // The format is vn in bits 2-3 (components less one) and vl in bits 0-1 (32, 16 or 8 bits).
    // V3_32 has vn 2 and vl 0, so 4 * 3 = 12 bytes; V4_8 has vn 3 and vl 2, so 1 * 4 = 4. Size
    // code 3 is valid only as V4_5, a packed 16-bit colour, and gives 0 otherwise.
    const RwUInt32 fmt = (attributes >> 24) & 0xF;
    const RwUInt32 vn = (fmt >> 2) & 3, vl = fmt & 3;
    if (fmt == VIF_V4_5)
        return 2;
    const RwUInt32 elem = vl == 0 ? 4 : vl == 1 ? 2 : vl == 2 ? 1 : 0;
    return elem * (vn + 1);
}

RxNodeDefinition* RxNodeDefinitionGetPS2All()
{
    return &_ps2AllDef;
}

RxNodeDefinition* RxNodeDefinitionGetPS2AllMat()
{
    return &_ps2AllMatDef;
}

// Doubles as the kind check for the set-up functions: null for a null or foreign node, or when the
// data cannot be allocated. The zeroed data has no clusters and no buffer sizes, and _BuildChain
// refuses a node left that way.
RxPS2AllMatNodeData* RxPipelineNodePS2AllMatGetData(RxPipelineNode* node)
{
    if (node == nullptr || node->nodeDef != &_ps2AllMatDef)
        return nullptr;
    if (node->privateData == nullptr)
        node->privateData = RwCalloc(1, sizeof(RxPS2AllMatNodeData));
    return static_cast<RxPS2AllMatNodeData*>(node->privateData);
}

// The order of calls matters: the n-th cluster added is element n of the callback's clusterData
// and sits n quadwords into each vertex. The attributes are copied now, so later changes to the
// definition have no effect, while the definition is kept by pointer and must outlive the node.
RxPipelineNode* RxPipelineNodePS2AllMatGenerateCluster(RxPipelineNode* node,
                                                       const RxClusterDefinition* definition,
                                                       RwUInt32 clusterType)
{
    RxPS2AllMatNodeData* md = RxPipelineNodePS2AllMatGetData(node);
    if (md == nullptr || definition == nullptr || clusterType >= CL_MAXCL ||
        md->numClusters >= CL_MAXCL || RxPS2ClusterVertexBytes(definition->defaultAttributes) == 0)
        return nullptr;
    md->clusters[md->numClusters++] = {definition, clusterType, definition->defaultAttributes};
    return node;
}

RxPipelineNode* RxPipelineNodePS2AllMatSetTriangleVUBufferSizes(RxPipelineNode* node,
                                                                RwInt32 strideOfInputCluster,
                                                                RwInt32 vuTSVertexMaxCount,
                                                                RwInt32 vuTLTriMaxCount)
{
    RxPS2AllMatNodeData* md = RxPipelineNodePS2AllMatGetData(node);
    if (md == nullptr || strideOfInputCluster <= 0 || vuTSVertexMaxCount <= 0 ||
        vuTLTriMaxCount <= 0)
        return nullptr;
    // All three arguments have been checked by now, so a refused call leaves the former sizes in
    // place.
    md->inputStride = RwUInt32(strideOfInputCluster);
    md->tsVerts = RwUInt32(vuTSVertexMaxCount);
    md->tlTris = RwUInt32(vuTLTriMaxCount);
    return node;
}

RxPipelineNode* RxPipelineNodePS2AllMatSetVIFOffset(RxPipelineNode* node, RwInt32 vifOffset)
{
    RxPS2AllMatNodeData* md = RxPipelineNodePS2AllMatGetData(node);
    // Vector unit 1 has 1024 quadwords of data memory, so the second buffer must start at 1 to
    // 1023.
    if (md == nullptr || vifOffset <= 0 || vifOffset >= 1024)
        return nullptr;
    md->vifOffset = RwUInt32(vifOffset);
    return node;
}

RxPipelineNode* RxPipelineNodePS2AllMatSetVU1CodeArray(RxPipelineNode* node, const RwUInt32* code,
                                                       RwUInt32 length)
{
    RxPS2AllMatNodeData* md = RxPipelineNodePS2AllMatGetData(node);
    if (md == nullptr || code == nullptr || length == 0 || length > rxPS2ALLMAT_MAXCODES)
        return nullptr;
    // The addresses are copied, so the caller's array may go away. A shorter array leaves older
    // addresses behind it, which is why numCodes has to bound any use.
    std::copy(code, code + length, md->vu1Code);
    md->numCodes = length;
    return node;
}

// The callback arrives untyped and is cast to the signature of its slot, so the caller must pair
// type and function correctly; a mismatch is not noticed here. An unknown type changes nothing and
// answers null.
RxPipelineNode* RxPipelineNodePS2AllMatSetCallBack(RxPipelineNode* node,
                                                   RxPipelineNodePS2AllMatCallBackType type,
                                                   void* callback)
{
    RxPS2AllMatNodeData* md = RxPipelineNodePS2AllMatGetData(node);
    if (md == nullptr)
        return nullptr;
    switch (type)
    {
    case rxPS2ALLMATCALLBACKINSTANCETEST:
        md->instanceTestCB =
            reinterpret_cast<RxPipelineNodePS2AllMatInstanceTestCallBack>(callback);
        break;
    case rxPS2ALLMATCALLBACKRESENTRYALLOC:
        md->resEntryAllocCB =
            reinterpret_cast<RxPipelineNodePS2AllMatResEntryAllocCallBack>(callback);
        break;
    case rxPS2ALLMATCALLBACKINSTANCE:
        md->instanceCB = reinterpret_cast<RxPipelineNodePS2AllMatInstanceCallBack>(callback);
        break;
    case rxPS2ALLMATCALLBACKBRIDGE:
        md->bridgeCB = reinterpret_cast<RxPipelineNodePS2AllMatBridgeCallBack>(callback);
        break;
    default: return nullptr;
    }
    return node;
}

RxPipelineNode* RxPipelineNodePS2AllSetCallBack(RxPipelineNode* node,
                                                RxPipelineNodePS2AllCallBackType type,
                                                void* callback)
{
    RxPS2AllNodeData* nd = _AllData(node);
    if (nd == nullptr)
        return nullptr;
    // Both slots are read anew for each atomic, so a change takes effect with the next one drawn.
    if (type == rxPS2ALLCALLBACKOBJECTSETUP)
        nd->objectSetupCB = reinterpret_cast<RxPipelineNodePS2AllObjectSetupCallBack>(callback);
    else if (type == rxPS2ALLCALLBACKOBJECTFINALIZE)
        nd->objectFinalizeCB =
            reinterpret_cast<RxPipelineNodePS2AllObjectFinalizeCallBack>(callback);
    else
        return nullptr;
    return node;
}

// ---- defaults -------------------------------------------------------------------------------

RwBool RxPipelineNodePS2AllMatDefaultInstanceTest(RxPS2AllPipeData* pd)
{
    // Answers 1 when the mesh must be instanced. The generation is compared first, because after a
    // DMA reset the other fields describe a chain that is gone.
    const RxPS2AllResEntry* e = pd->cacheEntryRef != nullptr ? *pd->cacheEntryRef : nullptr;
    if (e == nullptr || e->dmaGeneration != Dma_GetResetCount())
        return 1;
    if (pd->meshHeader != nullptr && e->serialNum != pd->meshHeader->serialNum)
        return 1;
    if (pd->geometry != nullptr && pd->geometry->lockedSinceLastInst != 0)
        return 1;
    // An entry without a chain is tried again unless it is marked failed. A failed mesh therefore
    // waits for a new serial number, a geometry lock or a DMA reset.
    return e->dmaAddr == 0 && !e->failed;
}

RxPS2AllResEntry* RxPipelineNodePS2AllMatDefaultResEntryAlloc(RxPS2AllPipeData*,
                                                              RxPS2AllResEntry** entryRef)
{
    if (entryRef == nullptr)
        return nullptr;
    // An existing entry is reused, so its old chain stays known and _BuildChain can release it. A
    // new one is zeroed: no chain, not failed.
    if (*entryRef == nullptr)
        *entryRef = static_cast<RxPS2AllResEntry*>(RwCalloc(1, sizeof(RxPS2AllResEntry)));
    return *entryRef;
}

// Builds rows that take an object point straight to GS window coordinates, sets the clip vectors
// and sends the rows to vector unit 1. A 0 makes the atomic node leave the whole object undrawn.
RwBool RxPipelineNodePS2AllDefaultObjectSetup(RxPS2AllPipeData* pd, RwMatrix** transform)
{
    auto* atomic = static_cast<RpAtomic*>(pd->sourceObject);
    RwCamera* camera = RwCameraGetCurrentCamera();
    RwFrame* frame = atomic != nullptr ? RpAtomicGetFrame(atomic) : nullptr;
    if (camera == nullptr || camera->frameBuffer == nullptr || frame == nullptr)
        return 0;
    const RwMatrix* ltm = RwFrameGetLTM(frame);
    // This is the frame's own matrix and not a copy, so a caller may read through it but must not
    // write.
    if (transform != nullptr)
        *transform = const_cast<RwMatrix*>(ltm);
    RwMatrix cam;
    if (RwFrame* cf = RwCameraGetFrame(camera))
        cam = *RwFrameGetLTM(cf);
    else
        RwMatrixSetIdentity(&cam);
    RwReal cx[4], cy[4], cz[4];
    _CameraRow(*ltm, cam.pos, cam.right, cx);
    _CameraRow(*ltm, cam.pos, cam.up, cy);
    _CameraRow(*ltm, cam.pos, cam.at, cz);
    const RwReal w = RwReal(camera->frameBuffer->width), h = RwReal(camera->frameBuffer->height);
    // Pixels per unit of the view window. A width of 640 and viewWindow.x 0.5 give kx = 640.
    const RwReal kx = w / (2.0f * camera->viewWindow.x), ky = h / (2.0f * camera->viewWindow.y);
    const RwReal n = camera->nearPlane, f = camera->farPlane;
    // Chosen so that zs + zc / z is kDepthMax at the near plane and 0 at the far plane. With near
    // 1 and far 101, zs is -0.01 and zc 1.01 times kDepthMax: depth 1 gives the full value, depth
    // 101 gives 0.
    const RwReal zs = -kDepthMax * n / (f - n), zc = kDepthMax * f * n / (f - n);
    const bool bParallel = camera->projectionType != rwPERSPECTIVE;
    RwReal rows[4][4];
    for (int k = 0; k < 4; ++k)
    {
        // For parallel projection there is no division by depth, so the rows hold final pixels and
        // W is the constant 1 set after the loop.
        if (bParallel)
        {
            // x, y straight to the window; depth linear from near to far.
            rows[0][k] = -w / (2.0f * camera->viewWindow.x) * cx[k];
            rows[1][k] = -h / (2.0f * camera->viewWindow.y) * cy[k];
            rows[2][k] = -kDepthMax / (f - n) * cz[k];
            rows[3][k] = 0.0f;
        }
        else
        {
            // The centre 2048 is multiplied by the depth so that it survives the division by W.
            // The minus sign puts positive camera x left of the centre: with kx 640, x 0.25 at
            // depth 1 gives 2048 - 160 = 1888.
            rows[0][k] = 2048.0f * cz[k] - kx * cx[k];
            rows[1][k] = 2048.0f * cz[k] - ky * cy[k];
            rows[2][k] = zs * cz[k];
            rows[3][k] = cz[k];
        }
    }
    if (bParallel)
    {
        // Constants belong only in the last column, the one multiplied by the point's implied 1,
        // so they are added outside the loop.
        rows[0][3] += 2048.0f;
        rows[1][3] += 2048.0f;
        rows[2][3] += kDepthMax * f / (f - n);
        rows[3][3] = 1.0f;
    }
    else
    {
        rows[2][3] += zc;
    }
    // The window and the guard band, with the near and far planes in W.
    const RwReal lo[4] = {2048.0f - w / 2.0f, 2048.0f - h / 2.0f, bParallel ? -1e30f : n, 0};
    // A 640 by 448 picture gives x from 1728 to 2368 and y from 1824 to 2272. In parallel
    // projection W is 1 at any depth and says nothing about near and far, so those bounds are
    // opened to plus and minus 1e30.
    const RwReal hi[4] = {2048.0f + w / 2.0f, 2048.0f + h / 2.0f, bParallel ? 1e30f : f, 0};
    std::copy(lo, lo + 4, skyClipVect1[0]);
    std::copy(hi, hi + 4, skyClipVect1[1]);
    const RwReal glo[4] = {kGuardLow, kGuardLow, lo[2], 0};
    const RwReal ghi[4] = {kGuardHigh, kGuardHigh, hi[2], 0};
    std::copy(glo, glo + 4, skyClipVect2[0]);
    std::copy(ghi, ghi + 4, skyClipVect2[1]);
    // Five quadwords: the tag and the four rows.
    if (!_rwDMAOpenVIFPkt(0, 5))
        return 0;
    *_rwDMAPktPtr++ = Dma_Tag(DMA_CNT, 4, 0, Vif_Code(VIF_STCYCL, 0, 0x0404),
                              Vif_Unpack(VIF_V4_32, 4, rxPS2ALL_VU1_MATRIX));
    for (const auto& row : rows)
        *_rwDMAPktPtr++ = _Fq(row);
    _rwDMAClosePkt();
    const RwInt32 cull = _rxPS2AllCullState();
    // Only the object-wide bits are set here; the atomic node adds the list bit for each mesh.
    pd->transType =
        (bParallel ? rxSKYTRANSTYPEISO : 0) |
        (cull == rwCULLMODECULLBACK || cull == rwCULLMODECULLFRONT ? rxSKYTRANSTYPECULL : 0);
    return 1;
}

// ---- instancing -----------------------------------------------------------------------------

RwBool RpAtomicPS2AllInstance(RxPS2AllPipeData* pd)
{
    // Uses the first morph target and the first UV set only. matNode, mesh, cacheEntryRef,
    // numVerts and clusterData must be set before the call. An instance callback can call this and
    // then fill its user clusters, which are left as they were.
    auto* atomic = static_cast<RpAtomic*>(pd->sourceObject);
    RpGeometry* g = atomic != nullptr ? atomic->geometry : nullptr;
    if (g == nullptr || g->numMorphTargets < 1)
        return 0;
    _tSource src;
    src.verts = g->morphTarget[0].verts;
    src.uv = g->texCoords[0];
    src.prelit = g->preLitLum;
    src.numVertices = g->numVertices;
    if (!_Instance(pd, src))
        return 0;
    RxPS2AllMatNodeData* md = RxPipelineNodePS2AllMatGetData(pd->matNode);
    _FillKitClusters(*md, pd, src.verts, src.uv, src.prelit, pd->clusterData);
    return 1;
}

RwBool RpWorldSectorPS2AllInstance(RxPS2AllPipeData* pd)
{
    // Takes the same path as the atomic version, with the sector's own arrays as the source.
    auto* sector = static_cast<RpWorldSector*>(pd->sourceObject);
    if (sector == nullptr)
        return 0;
    _tSource src;
    src.verts = sector->vertices;
    src.uv = sector->texCoords[0];
    src.prelit = sector->preLitLum;
    src.numVertices = sector->numVertices;
    if (!_Instance(pd, src))
        return 0;
    RxPS2AllMatNodeData* md = RxPipelineNodePS2AllMatGetData(pd->matNode);
    _FillKitClusters(*md, pd, src.verts, src.uv, src.prelit, pd->clusterData);
    return 1;
}

// ---- material pipelines and entries ---------------------------------------------------------

RpMaterial* RpMaterialSetPipeline(RpMaterial* material, RxPipeline* pipeline)
{
    if (material == nullptr)
        return nullptr;
    // Only the pointer is stored; the material does not take over the pipeline.
    material->pipeline = pipeline;
    return material;
}

RxPipeline* RpMaterialGetPipeline(const RpMaterial* material)
{
    return material != nullptr ? material->pipeline : nullptr;
}

// The owner's address serves only as a key and is never followed. Call this before that memory is
// reused, or a new object at the same address would find the old entries.
void _rxPS2AllFreeInstanceData(const void* owner)
{
    auto& caches = _Caches();
    const auto it = caches.find(owner);
    if (it == caches.end())
        return;
    for (RxPS2AllResEntry* e : it->second)
        _FreeEntry(e);
    caches.erase(it);
}

RwInt32 _rxPS2AllCullState()
{
    return RwInt32(RwRenderStateTable()[rwRENDERSTATECULLMODE]);
}

RwUInt32 _rxPS2AllMeshesDrawn()
{
    // Counts bridge calls that answered nonzero, so an atomic with three such meshes adds three.
    return _nMeshesDrawn;
}

// ---- the atomic node ------------------------------------------------------------------------

namespace
{

// Answers 1 on each path, also when nothing was drawn, so one refused object or mesh does not fail
// the pipeline.
RwBool _PS2AllBody(RxPipelineNode* self, const RxPipelineNodeParam* params)
{
    auto* atomic = static_cast<RpAtomic*>(params->dataParam);
    RpGeometry* g = atomic != nullptr ? atomic->geometry : nullptr;
    if (g == nullptr || g->mesh == nullptr || g->mesh->numMeshes == 0)
        return 1;
    RxPS2AllNodeData* nd = _AllData(self);
    RxPS2AllPipeData obj{};
    // The object-wide template: each mesh works on its own copy, so what a callback changes for
    // one mesh does not reach the next or the finalize callback.
    obj.sourceObject = atomic;
    obj.geometry = g;
    obj.meshHeader = g->mesh;
    RwMatrix* transform = nullptr;
    RxPipelineNodePS2AllObjectSetupCallBack setup = nd != nullptr && nd->objectSetupCB != nullptr
                                                        ? nd->objectSetupCB
                                                        : RxPipelineNodePS2AllDefaultObjectSetup;
    // The finalize callback is not run for an object whose set-up was refused.
    if (!setup(&obj, &transform))
        return 1;
    // The map keeps its elements in place when it grows, so this reference holds through the loop.
    // The callbacks must not free this geometry's instance data meanwhile, as that would destroy
    // the vector.
    std::vector<RxPS2AllResEntry*>& cache = _Caches()[g];
    // Slots correspond to mesh indices, so a different mesh count makes the old entries
    // meaningless and all are dropped.
    if (cache.size() != g->mesh->numMeshes)
    {
        for (RxPS2AllResEntry* e : cache)
            _FreeEntry(e);
        cache.assign(g->mesh->numMeshes, nullptr);
    }
    const bool bList = (g->mesh->flags & (rpMESHHEADERTRISTRIP | rpMESHHEADERTRIFAN)) == 0;
    for (RwUInt32 i = 0; i < g->mesh->numMeshes; ++i)
    {
        const RpMesh* mesh = &g->mesh->meshes[i];
        RxPipelineNode* matNode = _MatNodeOf(RpMaterialGetPipeline(mesh->material));
        RxPS2AllMatNodeData* md = RxPipelineNodePS2AllMatGetData(matNode);
        if (md == nullptr)
            continue;
        RxPS2AllPipeData pd = obj;
        pd.mesh = mesh;
        pd.meshIndex = i;
        pd.matNode = matNode;
        pd.cacheEntryRef = &cache[i];
        pd.transType = obj.transType | (bList ? rxSKYTRANSTYPELIST : 0);
        pd.primType = GS_PRIM_TRIANGLE | kPrimIip;
        pd.matModulate = (g->flags & rpGEOMETRYMODULATEMATERIALCOLOR) != 0;
        pd.numVerts = mesh->numIndices;
        RxPipelineNodePS2AllMatInstanceTestCallBack test =
            md->instanceTestCB != nullptr ? md->instanceTestCB
                                          : RxPipelineNodePS2AllMatDefaultInstanceTest;
        if (test(&pd))
        {
            _tStaging staging;
            for (RwUInt32 c = 0; c < md->numClusters; ++c)
            {
                // Sized for the full index count before the callback runs. The callback may lower
                // pd.numVerts, but raising it would make the chain read past these arrays.
                staging.data[c].assign(
                    size_t(pd.numVerts) * RxPS2ClusterVertexBytes(md->clusters[c].attributes), 0);
                staging.pointers[c] = staging.data[c].data();
            }
            pd.clusterData = staging.pointers;
            const RwBool ok = md->instanceCB != nullptr
                                  ? md->instanceCB(&pd, staging.pointers, md->numClusters)
                                  : RpAtomicPS2AllInstance(&pd);
            // Read only after instancing, since the allocation callback fills the slot. An
            // instance callback that does not use the kit's instancing has to provide the entry
            // itself, or the mesh is skipped.
            RxPS2AllResEntry* e = cache[i];
            const bool bBuilt = ok && e != nullptr && pd.numVerts != 0 &&
                                _BuildChain(*md, e, staging.pointers, pd.numVerts);
            if (e != nullptr)
            {
                // Recorded for failures too; otherwise the default test would see a changed serial
                // number and retry the mesh on each draw.
                e->serialNum = g->mesh->serialNum;
                e->failed = !bBuilt;
                if (!bBuilt)
                {
                    // The former chain shows outdated vertices, so it is released rather than
                    // drawn in place of the failed one.
                    if (e->dmaAddr != 0 && e->dmaGeneration == Dma_GetResetCount())
                        Dma_Free(e->dmaAddr);
                    e->dmaAddr = 0;
                    // The present generation is stored even without a chain, because the default
                    // test would take an older one as a reason to instance again.
                    e->dmaGeneration = Dma_GetResetCount();
                }
            }
            if (!bBuilt)
                continue;  // the kit skips a mesh it could not instance
            // The arrays die with this block, so the bridge must not find a pointer to them.
            pd.clusterData = nullptr;
        }
        // Also catches meshes the test left alone because they had failed earlier: their entry
        // exists but has no chain.
        if (cache[i] == nullptr || cache[i]->dmaAddr == 0)
            continue;
        if (md->bridgeCB != nullptr && md->bridgeCB(&pd))
            ++_nMeshesDrawn;
    }
    // Cleared only after the loop, because the default test reads it for each mesh; clearing it
    // earlier would leave the later meshes with old data.
    g->lockedSinceLastInst = 0;
    if (nd != nullptr && nd->objectFinalizeCB != nullptr)
        nd->objectFinalizeCB(&obj);
    return 1;
}

}  // namespace
