#pragma once
// Accessory render data: for each model drawn with a body's accessory set, the skinned-mesh
// renderer keeps the list of active submeshes and their texture offsets in the body's private
// block (handed over by RpSkinSetPrivateAccessoryData) and decodes it into its per-atomic
// submesh list. The block holds offsets from its own start, never host pointers.

#include <cstdint>

#include "platform/rw/RwTypes.h"

struct RpAtomic;
struct RpGeometry;
struct RenMesh_Model;
struct RenMesh_Submesh;

constexpr int ACCESSORY_MAX_MODELS = 12;

// The block's header, at its start; 60 bytes, so an empty block has allocated_size 60.
struct AccessoryData
{
    int32_t allocated_size;  // bytes used from the block's start
    int32_t buffer_size;     // the block's size
    int32_t num_models;
    uint32_t Pmodel_render_data[ACCESSORY_MAX_MODELS];  // offsets of the entries; 0 none
};
static_assert(sizeof(AccessoryData) == 60);

// One model's entry, carved from the block.
struct ModelRenderData
{
    uint32_t Pmodel;  // DMA address of the model's RenMesh_Model
    int32_t num_active_submeshes;
    uint32_t Psubmesh_delta_indices;  // offset of the code bytes
    uint32_t Psubmesh_uv_offsets;     // offset of the float (u, v) pairs, 16-aligned
};
static_assert(sizeof(ModelRenderData) == 16);

struct RpSkinUV
{
    float u, v;
};

// The renderer's list entry: one per submesh to draw.
struct tSubmeshInfo
{
    RenMesh_Submesh* pSubmesh;
    int8_t bEnvMapped;  // the submesh's material has the environment-map effect
    float fUOffset, fVOffset;
};

// Empties the block: no models, header only, buffer_size the size given.
void AccessoryData_Clear(AccessoryData* block, int32_t size);
// The entry of the model in the block, built when missing (the block is emptied when full).
// Null when the model cannot be cached in the block (a 13th model, or an entry too big for an
// empty block).
ModelRenderData* AccessoryData_find(AccessoryData* block, const RpGeometry* Pgeom,
                                    const RenMesh_Model* Pmodel);
// The atomic's entry: null when the atomic draws without accessories (no mesh render callback)
// or no block was handed over.
ModelRenderData* GetModelRenderData(const RpAtomic* Patomic, const RpGeometry* Pgeom,
                                    const RenMesh_Model* Pmodel);
// Fills the renderer's list (at most maxInfo entries) with the submeshes to draw, in order, and
// answers how many were written. Without accessory data: every submesh but the shadow model's,
// offset 0.
int SetupSubmeshInfo(tSubmeshInfo* pSubmeshInfo, int maxInfo, const RpAtomic* Patomic,
                     const RpGeometry* Pgeometry, const RenMesh_Model* Pmodel);
