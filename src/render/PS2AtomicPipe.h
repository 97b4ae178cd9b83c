#pragma once
// The stadium atomic pipeline: the kit's PS2All nodes with the program's own instancing, bridges
// and unit-1 program (CustomFXPRS). Meshes are drawn as groups of four vertices (a quad, or a
// triangle when the last two indices are equal), every triangle with its own mip level from its
// texel area; compressed textures are decompressed only when the program saw them in close-up
// use during the previous frame; "lm_" materials draw as a second, multiplicative pass.

#include <cstdint>

#include "platform/rw/RwTypes.h"

struct RpAtomic;
struct RpMaterial;
struct RwTexture;
struct RxPipeline;
struct RxPS2AllPipeData;

struct _PS2AtomicPipe_tData
{
    uint32_t usageTable[16];  // copied back from unit-1 memory at the end of every update
    RxPipeline* pAtomicPipe;
    RxPipeline* pMatPipe;
    RxPipeline* pMatPipeLightmap;
    uint16_t meshCount;     // meshes drawn since the last forced buffer swap
    uint8_t texDecompMode;  // 0 never decompress, 1 always, 2 by the usage table
    uint8_t mipmapMode;     // the mip register functions get mode - 1
    uint8_t lightmapPass;   // the bridge draws the lightmap pass
    uint8_t opened;         // 1 after a successful open
    uint8_t mipTableByte;   // handed to the mip-table upload
};
extern _PS2AtomicPipe_tData _PS2AtomicPipe_Data;

// Creates the three pipelines and the texture decompressor; 1, or 0 (nothing left) on failure.
int PS2AtomicPipe_Open();
// Destroys the pipelines (engine shutdown and tests); the atomics keep dangling pointers, so it
// runs only when none are drawn again.
void PS2AtomicPipe_Close();
// An atomic callback: puts the atomic on the pipeline and its materials on the normal or the
// lightmap ("lm_") material pipeline; null before the pipelines exist.
RpAtomic* PS2AtomicPipe_Enable(RpAtomic* pAtomic);
RpMaterial* _PS2AtomicPipe_MaterialSetPipelineAuto(RpMaterial* pMaterial);

void PS2AtomicPipe_SetTexDecompMode(int mode);
int PS2AtomicPipe_GetTexDecompMode();
void PS2AtomicPipe_SetMipmapMode(int mode);

// Around the stadium's drawing: the usage table cleared in unit-1 memory, and read back.
void PS2AtomicPipe_BeginUpdate();
void PS2AtomicPipe_EndUpdate();

// The texel-area terms of a triangle's texture coordinates (a, b, c) on a texture w texels
// wide, with the area bias: out[0] the area term a, out[1] the inverse-area term r.
void CalculateTexelArea(const RwTexCoords& a, const RwTexCoords& b, const RwTexCoords& c, RwReal w,
                        RwReal bias, RwReal out[2]);
// The usage-table entry of a texture's vuData[1]: the word the program writes.
constexpr uint32_t PS2AtomicPipe_UsageIndex(uint32_t v)
{
    return ((v & 3) << 2) | ((v >> 2) & 3);
}

// The pipeline's callbacks (tests drive them directly).
RwBool _PS2AtomicPipe_MeshInstanceCallback(RxPS2AllPipeData* pipeData, void** clusterData,
                                           RwUInt32 numClusters);
RwBool PS2Instance_MeshInstance(RxPS2AllPipeData* pipeData, void** clusterData);
RwBool _PS2AtomicPipe_MeshBridgeCallback(RxPS2AllPipeData* pipeData);
RwBool _PS2AtomicPipe_MeshBridgeLightmapCallback(RxPS2AllPipeData* pipeData);
