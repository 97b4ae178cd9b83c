// Reads any bytes as skinned model data, chosen by the first byte: 0 a geometry chunk (skin
// chunk and blob in its extension), 1 a native geometry's skin chunk, 2 a clump. A geometry that
// loads is then prepared for drawing (bone matrices, submesh list with accessories) and written
// back.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/stream/FuzzEngine.h"
#include "platform/rw/RpWorld.h"
#include "src/render/SkinAccessory.h"
#include "src/render/SkinMesh.h"
#include "src/stream/PluginStream.h"
#include "src/stream/StreamObjects.h"

namespace
{

// Reads none of its arguments and returns nonzero for every material.
RwBool _MeshCallback(RpAtomic*, RpMaterial*, float*, float*, RwTexture**)
{
    return 1;
}

// Borrows the geometry: the atomic made here is destroyed at the end, and both callers still
// destroy the geometry themselves afterwards.
void _Use(RpGeometry* geometry)
{
    RpAtomic* atomic = RpAtomicCreate();
    RpAtomicSetGeometry(atomic, geometry, 0);
    RpSkinAtomicSetMeshRenderCallbackEx(atomic, _MeshCallback);
    // A geometry can load without a skin, and then the matrix step is skipped.
    if (const RpSkin* skin = RpSkinGeometryGetSkin(geometry))
        SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, nullptr);
    if (const RenMesh_Model* model = SkinGeneric::GeometryGetModel(geometry))
    {
        // These arrays are static, so the pointers handed to the setters stay valid after this
        // call returns.
        static const RwUInt8 enabled[4] = {0, 1, 2, 3};
        static RwUInt8 uv[512];
        uv[2] = 255;
        alignas(16) static RwUInt8 block[512];
        RpSkinSetEnabledAccessories(enabled, 4);
        RpSkinSetAccessoryUVOffsets(uv);
        RpSkinSetPrivateAccessoryData(block, sizeof block, 1);
        std::vector<tSubmeshInfo> info(model->numSubmeshes);
        SetupSubmeshInfo(info.data(), int(info.size()), atomic, geometry, model);
        // The repeat call runs over entries the first one has already filled, with the same
        // accessory settings.
        SetupSubmeshInfo(info.data(), int(info.size()), atomic, geometry, model);
        // Unregisters the block so that the next input does not start with it set.
        RpSkinSetPrivateAccessoryData(nullptr, 0, 0);
    }
    // Starts empty because the memory stream allocates its own buffer; closing it stores the
    // address and length here, so the free must follow the close.
    RwMemory out{nullptr, 0};
    if (RwStream* ws = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, &out))
    {
        (void)_rwPluginRegistryWriteDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY), ws,
                                               geometry);
        RwStreamClose(ws, &out);
        RwFree(out.start);
    }
    RpAtomicDestroy(atomic);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = FuzzEngine_Start(nullptr);
    // The zero test guards both data[0] and size - 1, which would wrap round; inputs above 1 MiB
    // are skipped.
    if (!started || size == 0 || size > 1u << 20)
        return 0;
    RwMemory mem = {const_cast<RwUInt8*>(data) + 1, static_cast<RwUInt32>(size - 1)};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    if (s == nullptr)
        return 0;
    // The remainder gives every byte value a case: 3 acts as 0, and 5 as 2.
    switch (data[0] % 3)
    {
    case 0:
        if (RwStreamFindChunk(s, 0x0F, nullptr, nullptr))
            if (RpGeometry* g = RpGeometryStreamRead(s))
            {
                _Use(g);
                RpGeometryDestroy(g);
            }
        break;
    case 1:
    {
        RpGeometry* g = RpGeometryCreate(0, 0, 0);
        // Set before the skin is read, so the reader is given a geometry already marked native.
        g->flags |= rpGEOMETRYNATIVE;
        if (SkinGeometryRead(s, static_cast<RwInt32>(mem.length), g, 0, 0) != nullptr)
            _Use(g);
        RpGeometryDestroy(g);
        break;
    }
    default:
        if (RwStreamFindChunk(s, 0x10, nullptr, nullptr))
            if (RpClump* c = RpClumpStreamRead(s))
                RpClumpDestroy(c);
        break;
    }
    RwStreamClose(s, nullptr);
    // Fetching the error also clears it, so a refused input leaves none behind for the next run.
    RwError e;
    RwErrorGet(&e);
    return 0;
}
