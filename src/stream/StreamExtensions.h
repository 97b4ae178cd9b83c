#pragma once
// Plugin extensions on models and worlds: the collision tree (0x11D), user-data arrays
// (0x11F), material effects (0x120) and the console's native geometry data (0x510).

#include "platform/rw/RpCollision.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpUserData.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwTexture.h"
#include "src/stream/Stream.h"

// ---- collision --------------------------------------------------------------------------
RpCollisionData* RpCollisionGeometryGetData(const RpGeometry* geometry);
RpCollisionData* RpCollisionWorldSectorGetData(const RpWorldSector* sector);
// Bytes of the tree for L leaves, as stored: (L - 1) x 16 + L x 4.
RwInt32 _rpCollBSPTreeStreamGetSize(const RpCollBSPTree* tree);

// ---- material effects -------------------------------------------------------------------
enum RpMatFXMaterialFlags : RwUInt32
{
    rpMATFXEFFECTNULL = 0,
    rpMATFXEFFECTBUMPMAP = 1,
    rpMATFXEFFECTENVMAP = 2,
    rpMATFXEFFECTBUMPENVMAP = 3,
    rpMATFXEFFECTDUAL = 4,
};

struct rpMatFXSlot
{
    RwUInt32 effect;      // 1 bump, 2 environment, 4 dual, else none
    RwReal coefficient;   // bump or environment
    RwReal invBumpWidth;  // 1 / width of the bump texture's raster (A present)
    RwBool frameBufferAlpha;
    RwUInt32 srcBlendMode, dstBlendMode;
    RwTexture* texture;      // bump A, environment or dual texture (one reference)
    RwTexture* bumpTexture;  // bump B (one reference)
};

struct rpMatFXMaterialData
{
    RwUInt32 effects;  // RpMatFXMaterialFlags
    rpMatFXSlot slot[2];
};

rpMatFXMaterialData* RpMatFXMaterialGetData(const RpMaterial* material);
RwBool RpMatFXAtomicQueryEffects(const RpAtomic* atomic);
RwBool RpMatFXWorldSectorQueryEffects(const RpWorldSector* sector);

// ---- native data ------------------------------------------------------------------------
// One block of a mesh's DMA packets. Addresses inside stay offsets (16-byte units from
// data); RpNativeDataAddress turns one into a pointer when the data is used.
struct RwResEntry
{
    RwUInt32 size;  // data size + 527
    void* owner;    // the geometry or sector
    RwUInt32 dataSize;
    RwBool noPointers;  // the data holds no reference tags
    RwUInt8* data;      // 64- (or 128- with noPointers) byte aligned inside the entry
};

struct RwMeshCache
{
    RwUInt32 lengthOfMeshesArray;
    RwResEntry* meshes[1];  // lengthOfMeshesArray slots (allocated to size)
};

RwMeshCache* RpNativeGeometryGetMeshCache(const RpGeometry* geometry);
RwMeshCache* RpNativeWorldSectorGetMeshCache(const RpWorldSector* sector);
// Checks a DMA chain (tags and the quadwords they cover) inside size bytes: it must end with
// refe, ret or end (next, refs and call also stop it) inside the block, and every ref's
// quadwords must lie inside the block. Answers whether it holds, and counts the ref tags.
bool _rpNativeDataCheckChain(const RwUInt8* data, RwUInt32 size, RwInt32* numRefs);
// The address a ref tag's stored offset names.
inline const RwUInt8* RpNativeDataAddress(const RwResEntry* entry, RwUInt32 offset)
{
    return entry->data + static_cast<size_t>(offset) * 16u;
}

// Registers the stream callbacks (and the destructors of their plugin data) of 0x11D, 0x11F,
// 0x120, 0x510 and the mesh extension 0x50E.
RwBool _rpCollisionStreamAttach();
RwBool _rpUserDataStreamAttach();
RwBool _rpMatFXStreamAttach();
RwBool _rpNativeDataStreamAttach();
RwBool _rpMeshStreamAttach();
