#pragma once
// Skinned-mesh model data: the pre-processed copy of a skinned body that the console renderer
// draws, carried in the geometry extension chunk 0x027A3EAD. The blob is read whole into DMA
// memory (aligned to 32 bytes), checked, and relocated once: every offset field listed below
// becomes a 32-bit DMA address (blob address + offset), so the renderer's DMA chains can point
// straight into it. Host code reaches the records through SkinMesh_Ptr.

#include <cstddef>
#include <cstdint>

#include "platform/rw/RwTypes.h"

struct RpGeometry;
struct RwStream;

constexpr RwUInt32 rwID_SKINNEDMESH = 0x027A3EAD;

// Limits of the renderer: packs of four vertices per unit, runs per unit, blended matrices per
// model, texture and strip records per submesh.
constexpr RwUInt32 RENMESH_MAX_UNIT_PACKS = 16;
constexpr RwUInt32 RENMESH_MAX_PACKS = 2 * RENMESH_MAX_UNIT_PACKS;
constexpr RwUInt32 RENMESH_MAX_UNIT_RUNS = 20;
constexpr RwUInt32 RENMESH_MAX_BLENDED = 256;
constexpr RwUInt32 RENMESH_MAX_ST = 256;
constexpr RwUInt32 RENMESH_MAX_STRIP = 88;
// The accessory code bytes carry a gap between submeshes in 14 bits.
constexpr RwUInt32 RENMESH_MAX_SUBMESHES = 16384;

struct RenMesh_Header
{
    RwUInt32 u32ID;        // the exporter's; not read
    RwUInt32 u32Platform;  // low byte: Generic_Skin_Platform (2); either byte order
    RwUInt32 u32Len;       // the exporter's; not read
    RwUInt32 u32Adler32;   // the exporter's; not read
    RwUInt32 pModel;       // offset, then address, of the RenMesh_Model
};
static_assert(sizeof(RenMesh_Header) == 20);

struct RenMesh_Model
{
    RwUInt32 numBlendedMatrices;
    RwUInt32 pBlendedMatrices;
    RwUInt32 numSubmeshes;
    RwUInt32 pSubmeshes;
};
static_assert(sizeof(RenMesh_Model) == 16);

struct WeightedBone
{
    RwUInt32 boneIndex;
    RwReal boneWeight;
};

// The weighted sum of 1 to 4 bones' matrices.
struct RenMesh_BlendedMatrix
{
    RwUInt32 numBones;
    WeightedBone bones[4];  // entries past numBones are ignored
};
static_assert(sizeof(RenMesh_BlendedMatrix) == 36);

struct RenMesh_XFormGroup
{
    RwUInt32 total_verts;
    RwUInt32 total_vertbones;
};

struct RenMesh_VuCounts
{
    RwUInt32 num_verts;
    RwUInt32 num_vertbones;
};

struct RenMesh_TriStrip
{
    RwUInt32 pStrip;
    RwInt32 iStripSize;  // 16-byte records
};

struct RenMesh_Submesh
{
    RwUInt32 matIndex;  // into the geometry's material list
    RwUInt32 num_groups;
    RenMesh_XFormGroup xFormGroups;
    RenMesh_XFormGroup group;
    RenMesh_VuCounts vu[2];
    RwUInt32 pVertBones;              // unit 0's runs, then unit 1's
    RwUInt32 dma_chains[2];           // 0 in the file; the renderer's cached chains
    RwUInt32 numPackedInputVertices;  // 48-byte packs, even; the first half is unit 0's
    RwUInt32 pPackedInputVertices;
    RwUInt32 numST;
    RwUInt32 pST;
    RenMesh_TriStrip tristrip;
    RwUInt32 shadowFlag;  // non-zero: shadow model, never drawn by the skin renderer
};
static_assert(sizeof(RenMesh_Submesh) == 80);
static_assert(offsetof(RenMesh_Submesh, pVertBones) == 40);
static_assert(offsetof(RenMesh_Submesh, numPackedInputVertices) == 52);
static_assert(offsetof(RenMesh_Submesh, tristrip) == 68);

// s16Count consecutive packs transformed by one blended matrix.
struct RenMesh_VertBones
{
    int16_t s16Count;
    int16_t s16BlendedMatrixIndex;
};
static_assert(sizeof(RenMesh_VertBones) == 4);

// Four vertices side by side: position (u16 - 32768) / 64 model units, normal
// (u16 - 32768) / 32768.
struct RenMesh_PackedInputVertexType
{
    RwUInt16 Vertex_XXXX[4];
    RwUInt16 Vertex_YYYY[4];
    RwUInt16 Vertex_ZZZZ[4];
    RwUInt16 Normal_XXXX[4];
    RwUInt16 Normal_YYYY[4];
    RwUInt16 Normal_ZZZZ[4];
};
static_assert(sizeof(RenMesh_PackedInputVertexType) == 48);

struct RenMesh_STTType
{
    RwReal s, t;
    RwReal s1, t1;  // what the renderer draws with
};
static_assert(sizeof(RenMesh_STTType) == 16);

// Four strip vertices: vertex numbers (units interleaved four at a time), texture records, and
// the upper halves of floats giving the inverse texel area, signed by the front winding.
struct RenMesh_TriangleStripVertexType
{
    RwUInt8 u8VertexIndex[4];
    RwUInt8 u8STIndex[4];
    RwUInt16 f16InvTexArea[4];
};
static_assert(sizeof(RenMesh_TriangleStripVertexType) == 16);

// The geometry extension.
struct SkinGeometryMeshData
{
    RwUInt32 length;       // blob bytes; 0: none
    RwUInt32 rawAddress;   // the DMA allocation
    RwUInt32 blobAddress;  // the blob inside it, aligned to 32
    RwUInt8 platform;      // Generic_Skin_Platform; 0 without a blob
};

// A host pointer to count records at a DMA address; null when they do not lie in DMA memory.
template <typename T>
T* SkinMesh_Ptr(RwUInt32 address, RwUInt32 count = 1);

namespace SkinGeneric
{
// Registers the geometry extension and its stream callbacks, and the check that ties a blob to
// its skin after the geometry's extensions are read. 1, or 0 when the kit refuses.
RwBool PluginAttach();
SkinGeometryMeshData* GeometryGetMeshData(const RpGeometry* geometry);
// The relocated model of a geometry with a drawable blob (platform 2), else null.
RenMesh_Model* GeometryGetModel(const RpGeometry* geometry);
void PlatformGeometryInit(RpGeometry* Pgeom);

namespace PS2
{
RwBool PluginAttach();
// The console's own blob reader: declines (0).
RwBool GeometryRead(RwStream* stream, RwInt32 length, RpGeometry* geometry);
// Relocates the blob in place.
void GeometryInit(RpGeometry* geometry);
// Frees the cached DMA chains of every submesh.
void GeometryDestruct(RpGeometry* geometry);
}  // namespace PS2
}  // namespace SkinGeneric

// Reverses the four bytes of a word in place.
void Common_Mesh_endian_invert(RwUInt32* word);

// Stream callbacks of the extension (also the fuzz target's entry points).
RwStream* SkinMeshGeometryRead(RwStream* stream, RwInt32 length, void* object, RwInt32 offset,
                               RwInt32 size);
RwStream* SkinMeshGeometryWrite(RwStream* stream, RwInt32 length, const void* object,
                                RwInt32 offset, RwInt32 size);
RwInt32 SkinMeshGeometrySize(const void* object, RwInt32 offset, RwInt32 size);
// Checks the blob against its geometry's skin (bone count and indices); a blob that does not fit
// is dropped with a diagnostic. Always 1: the geometry loads, undrawn.
RwBool SkinMeshGeometryAlways(void* object, RwInt32 offset, RwInt32 size);

// Template definition.
#include "platform/gs/Dma.h"

template <typename T>
T* SkinMesh_Ptr(RwUInt32 address, RwUInt32 count)
{
    return static_cast<T*>(Dma_Ptr(address, static_cast<uint32_t>(sizeof(T)) * count));
}
