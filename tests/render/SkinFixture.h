// A started kit with the game's stream plugins, the skin plugin and material properties, and
// helpers that read writer-made skinned geometries.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/rw/RpGeometry.h"
#include "src/render/MatProp.h"
#include "src/render/Skin.h"
#include "src/render/SkinMesh.h"
#include "src/stream/PluginStream.h"
#include "src/stream/StreamObjects.h"
#include "tests/render/KitSetup.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/SkinWriter.h"

class SkinFixture : public AssetFixture
{
protected:
    // The renderer's other tests leave the kit running.
    void SetUp() override
    {
        kitsetup::Stop();
        AssetFixture::SetUp();
    }
    void AttachPlugins() override
    {
        AssetFixture::AttachPlugins();
        ASSERT_GT(matProp_PluginAttach(), 0);
    }

    // A geometry of numVertices vertices (one triangle when there are three or more) with
    // numMaterials materials (accessory slots 0, 1, 2, ...) and the given plugin chunks.
    static MkAssets_tGeometry Geometry(int numVertices, const MkAssets_tExtension& ext,
                                       int numMaterials = 1)
    {
        MkAssets_tGeometry g;
        g.iNumVertices = numVertices;
        g.aMorphTargets[0].afPositions.assign(size_t(3 * numVertices), 1.0f);
        if (numVertices >= 3)
            g.aTriangles.push_back({{0, 1, 2}, 0});
        for (int m = 0; m < numMaterials; ++m)
        {
            MkAssets_tMaterial mat;
            mat.ext.push_back(
                {MATPROP_PLUGIN_ID, MkAssets_MatPropPayload("piece", uint32_t(m), 1.0f)});
            g.aMaterials.push_back(mat);
        }
        g.ext = ext;
        return g;
    }

    // Reads the geometry chunk; null when the read fails.
    RpGeometry* Read(const MkAssets_tGeometry& g)
    {
        MkStream_tWriter w;
        MkAssets_Geometry(w, g);
        if (Open(w.aBytes, 0x0F) == nullptr)
            return nullptr;
        return RpGeometryStreamRead(stream);
    }

    // Writes the geometry's extension chunks and reads them back into a new geometry of the
    // same vertex count, flags and number of materials.
    static RpGeometry* RoundTrip(const RpGeometry* geometry)
    {
        RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY);
        RwMemory mem{nullptr, 0};
        RwStream* ws = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, &mem);
        if (ws == nullptr || _rwPluginRegistryWriteDataChunks(reg, ws, geometry) == nullptr)
            return nullptr;
        RwStreamClose(ws, &mem);
        RpGeometry* copy = RpGeometryCreate(geometry->numVertices, 0, 0);
        copy->flags = geometry->flags;
        for (RwInt32 m = 0; m < RpGeometryGetNumMaterials(geometry); ++m)
        {
            RpMaterial* material = RpMaterialCreate();
            RpGeometryAddMaterial(copy, material);
            RpMaterialDestroy(material);
        }
        RwStream* rs = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        const bool ok = _rwPluginRegistryReadDataChunks(reg, rs, copy) != nullptr;
        RwStreamClose(rs, nullptr);
        RwFree(mem.start);
        if (!ok)
        {
            RpGeometryDestroy(copy);
            return nullptr;
        }
        return copy;
    }

    // Bytes of the geometry's plugin chunk as the size callbacks answer.
    static RwInt32 ChunkSize(const RpGeometry* geometry, RwUInt32 pluginID)
    {
        const RwPluginRegEntry* e =
            _rwPluginRegistryFindEntry(_rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY), pluginID);
        return e->getSizeCB(geometry, e->offset, e->size);
    }
};

// A skin of v vertices and b bones: vertex i on bone i % b (weight 1), bone i translated by
// (i, 2i, 3i) centimetres.
inline MkSkin_tSkin MakeSkin(uint32_t v, uint32_t b)
{
    MkSkin_tSkin s;
    s.uNumBones = b;
    for (uint32_t i = 0; i < v; ++i)
    {
        s.aIndices.push_back(b != 0 ? i % b : 0);
        s.aWeights.insert(s.aWeights.end(), {b != 0 ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f});
    }
    for (uint32_t i = 0; i < b; ++i)
        s.aInverse.push_back(MkSkin_Translation(float(i), float(2 * i), float(3 * i)));
    return s;
}
