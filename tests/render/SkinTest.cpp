// The skin plugin: the skin chunk's three forms, the skin records and their lifecycle, the skin
// pipeline, and the bone matrices the renderer draws with.
#include "src/render/Skin.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RxPipeline.h"
#include "tests/render/SkinFixture.h"

namespace
{

class Skins : public SkinFixture
{
protected:
    RpGeometry* ReadSkinned(uint32_t v, const MkSkin_tSkin& skin)
    {
        return Read(Geometry(int(v), {{MkSkin_kPluginID, MkSkin_GeometryPayload(skin)}}));
    }
};

RwMatrix Kit(const MkSkin_tMatrix& m)
{
    RwMatrix out;
    std::memcpy(&out, m.data(), sizeof out);
    return out;
}

// A kit matrix rotating 90 degrees about y and moving to (px, py, pz).
RwMatrix Turned(float px, float py, float pz)
{
    RwMatrix m{};
    m.right = {0, 0, -1};
    m.up = {0, 1, 0};
    m.at = {1, 0, 0};
    m.pos = {px, py, pz};
    return m;
}

// The point through a cache entry (column vectors).
RwV3d Apply(const _rpGenericMatrixTransposed& e, RwV3d p)
{
    return {e.right_x * p.x + e.up_x * p.y + e.at_x * p.z + e.pos_x,
            e.right_y * p.x + e.up_y * p.y + e.at_y * p.z + e.pos_y,
            e.right_z * p.x + e.up_z * p.y + e.at_z * p.z + e.pos_z};
}

void ExpectNear(RwV3d a, RwV3d b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

TEST_F(Skins, TheGeometryFormRoundTripsAndFillsTheFeetRows)
{
    for (uint32_t bones : {0u, 3u})
    {
        SCOPED_TRACE(bones);
        const MkSkin_tSkin src = MakeSkin(5, bones);
        const std::vector<uint8_t> payload = MkSkin_GeometryPayload(src);
        EXPECT_EQ(payload.size(), 4 + 20 * 5 + 68 * bones);
        RpGeometry* g = ReadSkinned(5, src);
        ASSERT_NE(g, nullptr);
        const RpSkin* skin = RpSkinGeometryGetSkin(g);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(RpSkinGetNumBones(skin), bones);
        EXPECT_EQ(ChunkSize(g, rwID_SKIN), RwInt32(payload.size()));
        for (uint32_t i = 0; i < 5; ++i)
            EXPECT_EQ(skin->vertexMaps.matrixIndices[i], src.aIndices[i]);
        EXPECT_EQ(skin->vertexMaps.matrixWeights[4].w0, src.aWeights[16]);
        for (uint32_t b = 0; b < bones; ++b)
        {
            EXPECT_EQ(std::memcmp(&skin->boneData.invBoneToSkinMat[b], src.aInverse[b].data(), 64),
                      0);
            // Row r = (right[r], up[r], at[r], pos[r]) / 30.48: the translation's x and y.
            EXPECT_FLOAT_EQ(skin->boneData.skinToBoneTransposed[3 * b].v[3], float(b) / 30.48f);
            EXPECT_FLOAT_EQ(skin->boneData.skinToBoneTransposed[3 * b + 1].v[1], 1.0f / 30.48f);
        }
        EXPECT_EQ(reinterpret_cast<uintptr_t>(skin->boneData.invBoneToSkinMat) % 16, 0u);

        RpGeometry* copy = RoundTrip(g);
        ASSERT_NE(copy, nullptr);
        const RpSkin* again = RpSkinGeometryGetSkin(copy);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(RpSkinGetNumBones(again), bones);
        EXPECT_EQ(std::memcmp(again->vertexMaps.matrixIndices, skin->vertexMaps.matrixIndices, 20),
                  0);
        EXPECT_EQ(std::memcmp(again->vertexMaps.matrixWeights, skin->vertexMaps.matrixWeights, 80),
                  0);
        if (bones > 0)
        {
            EXPECT_EQ(std::memcmp(again->boneData.invBoneToSkinMat, skin->boneData.invBoneToSkinMat,
                                  64 * bones),
                      0);
        }
        RpGeometryDestroy(copy);
        RpGeometryDestroy(g);
    }
    EXPECT_EQ(_rpSkinGlobals.skinInstances, 0);
}

TEST_F(Skins, BadGeometryChunksFailTheRead)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> payload;
    };
    MkSkin_tSkin tooMany = MakeSkin(3, 129);
    MkSkin_tSkin badIndex = MakeSkin(3, 2);
    badIndex.aIndices[1] = 2;  // weighted bone 2 of 2
    std::vector<uint8_t> shortPayload = MkSkin_GeometryPayload(MakeSkin(3, 2));
    shortPayload.resize(shortPayload.size() - 4);
    const Case cases[] = {
        {"129 bones", MkSkin_GeometryPayload(tooMany)},
        {"a weighted index past the bones", MkSkin_GeometryPayload(badIndex)},
        {"a payload shorter than 4 + 20V + 68B", shortPayload},
        {"vertex maps for another vertex count", MkSkin_GeometryPayload(MakeSkin(4, 2))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(Geometry(3, {{MkSkin_kPluginID, c.payload}})), nullptr);
    }
    EXPECT_EQ(_rpSkinGlobals.skinInstances, 0);
    // The cache's 128 bones are accepted (no blob).
    RpGeometry* g = ReadSkinned(3, MakeSkin(3, 128));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(RpSkinGetNumBones(RpSkinGeometryGetSkin(g)), 128u);
    RpGeometryDestroy(g);
}

TEST_F(Skins, NativeGeometriesCarryOnlyTheBoneCountWithinTheVersionWindow)
{
    struct Case
    {
        uint32_t version, platform;
        bool ok;
        RwInt32 error;
    };
    const Case cases[] = {
        {0x30FFF, 8, false, E_RW_BADVERSION}, {0x31000, 8, true, 0},  {0x34004, 8, true, 0},
        {0x34005, 8, false, E_RW_BADVERSION}, {0x34004, 7, false, 0},
    };
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY);
    const RwPluginRegEntry* e = _rwPluginRegistryFindEntry(reg, rwID_SKIN);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        std::vector<uint8_t> payload = MkSkin_NativePayload(40, c.version, c.platform);
        ASSERT_EQ(payload.size(), 20u);
        RpGeometry* g = RpGeometryCreate(0, 0, 0);
        g->flags |= rpGEOMETRYNATIVE;
        RwMemory mem{payload.data(), RwUInt32(payload.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        LastError();
        const bool ok = e->readCB(s, 20, g, e->offset, e->size) != nullptr;
        EXPECT_EQ(ok, c.ok);
        const RwError err = LastError();
        EXPECT_EQ(err.errorCode, c.error);
        if (c.error != 0)
        {
            EXPECT_EQ(err.pluginID, RwInt32(rwID_SKIN));
        }
        RwStreamClose(s, nullptr);
        if (ok)
        {
            const RpSkin* skin = RpSkinGeometryGetSkin(g);
            ASSERT_NE(skin, nullptr);
            EXPECT_EQ(RpSkinGetNumBones(skin), 40u);
            EXPECT_EQ(skin->unaligned, nullptr);
            EXPECT_EQ(ChunkSize(g, rwID_SKIN), 20);
            RpGeometry* copy = RoundTrip(g);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(RpSkinGetNumBones(RpSkinGeometryGetSkin(copy)), 40u);
            RpGeometryDestroy(copy);
        }
        RpGeometryDestroy(g);
    }
    EXPECT_EQ(_rpSkinGlobals.skinInstances, 0);
}

TEST_F(Skins, TheAtomicFormBuildsASkinOnlyWhenTheGeometryHasNone)
{
    const MkSkin_tSkin older = MakeSkin(3, 2);
    const std::vector<uint8_t> payload = MkSkin_AtomicPayload(older);
    ASSERT_EQ(payload.size(), 8 + 20 * 3 + 76 * 2u);
    for (bool geometryHasSkin : {false, true})
    {
        SCOPED_TRACE(geometryHasSkin);
        MkAssets_tClump c;
        c.aFrames.resize(1);
        MkAssets_tExtension gext;
        if (geometryHasSkin)
            gext.push_back({MkSkin_kPluginID, MkSkin_GeometryPayload(MakeSkin(3, 5))});
        c.aGeometries.push_back(Geometry(3, gext));
        MkAssets_tAtomic a;
        a.ext.push_back({MkSkin_kPluginID, payload});
        c.aAtomics.push_back(a);
        MkStream_tWriter w;
        MkAssets_Clump(w, c);
        ASSERT_NE(Open(w.aBytes, 0x10), nullptr);
        RpClump* clump = RpClumpStreamRead(stream);
        ASSERT_NE(clump, nullptr);
        RpAtomic* atomic = static_cast<RpAtomic*>(clump->atomics.items[0]);
        const RpSkin* skin = RpSkinGeometryGetSkin(RpAtomicGetGeometry(atomic));
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(RpSkinGetNumBones(skin), geometryHasSkin ? 5u : 2u);
        if (!geometryHasSkin)
        {
            EXPECT_EQ(
                std::memcmp(&skin->boneData.invBoneToSkinMat[1], older.aInverse[1].data(), 64), 0);
        }
        // The atomic extension's always callback gave it the skin pipeline.
        EXPECT_EQ(RpAtomicGetPipeline(atomic), _rpSkinGlobals.platform.pipeline);
        EXPECT_EQ(RpSkinAtomicGetType(atomic), rpSKINTYPEGENERIC);
        RpClumpDestroy(clump);
    }
}

TEST_F(Skins, RecordsOpensAndClosesKeepTheirOwners)
{
    // Setting the skin a geometry has keeps it; null unskins without freeing.
    RpGeometry* g = ReadSkinned(3, MakeSkin(3, 2));
    ASSERT_NE(g, nullptr);
    RpSkin* skin = RpSkinGeometryGetSkin(g);
    EXPECT_EQ(RpSkinGeometrySetSkin(g, skin), g);
    EXPECT_EQ(RpSkinGeometryGetSkin(g), skin);
    RpSkinGeometrySetSkin(g, nullptr);
    EXPECT_EQ(RpSkinGeometryGetSkin(g), nullptr);
    EXPECT_EQ(_rpSkinGlobals.skinInstances, 1);
    RpGeometryDestroy(g);
    EXPECT_EQ(_rpSkinGlobals.skinInstances, 1);

    // A second engine instance creates nothing; closing with a skin alive keeps the globals.
    RxPipeline* pipeline = _rpSkinGlobals.platform.pipeline;
    ASSERT_NE(pipeline, nullptr);
    EXPECT_EQ(pipeline->pluginId, rwID_SKIN);
    EXPECT_EQ(pipeline->pluginData, RwUInt32(rpSKINTYPEGENERIC));
    EXPECT_EQ(pipeline->numNodes, 1u);
    EXPECT_STREQ(pipeline->nodes[0].nodeDef->name, "nodeGenericSkinAtomicAllInOne.csl");
    EXPECT_EQ(_rpSkinGlobals.module.numInstances, 1);
    EXPECT_EQ(RpSkinGetPlatform(), SKIN_PLATFORM_PS2);
    EXPECT_EQ(_rpSkinGlobals.platform.alphaMod, 255);
    EXPECT_FLOAT_EQ(_rpSkinGlobals.platform.boneClusterQuantThresh, 0.2f);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(_rpSkinGlobals.matrixCache.aligned) % 16, 0u);

    ASSERT_TRUE(RwEngineStop());
    ASSERT_TRUE(RwEngineClose());
    EXPECT_EQ(_rpSkinGlobals.module.numInstances, 0);
    EXPECT_EQ(_rpSkinGlobals.platform.pipeline, pipeline);  // the skin is still alive
    // Opening again while a skin outlived the close takes the kept globals over (making new
    // ones would lose the old and miscount the skins).
    ASSERT_TRUE(RwEngineOpen(nullptr));
    EXPECT_EQ(_rpSkinGlobals.platform.pipeline, pipeline);
    EXPECT_EQ(_rpSkinGlobals.skinInstances, 1);
    ASSERT_TRUE(RwEngineStart());
    RpSkinDestroy(skin);
    EXPECT_EQ(_rpSkinGlobals.skinInstances, 0);
}

TEST_F(Skins, TheLastCloseWithNoSkinTearsDown)
{
    ASSERT_NE(_rpSkinGlobals.platform.pipeline, nullptr);
    ASSERT_TRUE(RwEngineStop());
    ASSERT_TRUE(RwEngineClose());
    EXPECT_EQ(_rpSkinGlobals.platform.pipeline, nullptr);
    EXPECT_EQ(_rpSkinGlobals.freeList, nullptr);
    EXPECT_EQ(_rpSkinGlobals.matrixCache.aligned, nullptr);
    ASSERT_TRUE(RwEngineOpen(nullptr));
    ASSERT_TRUE(RwEngineStart());
    EXPECT_NE(_rpSkinGlobals.platform.pipeline, nullptr);
}

TEST_F(Skins, TheCacheIsReusedInAFrameAndRedoneOnAPointerChange)
{
    RpGeometry* g = RpGeometryCreate(0, 0, 0);
    const RwMatrix inverse = Kit(MkSkin_Translation(-10, 0, 0));
    RpSkin* skin = SkinCreate(0, 1, nullptr, nullptr, &inverse);
    RpSkinGeometrySetSkin(g, skin);
    RpAtomic* atomic = RpAtomicCreate();
    RpAtomicSetGeometry(atomic, g, 0);
    RpHAnimHierarchy* h = RpHAnimHierarchyCreate(1, nullptr, nullptr, 0, 36);
    ASSERT_NE(h, nullptr);
    h->pMatrixArray[0] = Kit(MkSkin_Translation(5, 0, 0));

    RwCamera* camera = RwCameraCreate();
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    _rpGenericMatrixTransposed* cache =
        SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, h);
    ASSERT_NE(cache, nullptr);
    EXPECT_FLOAT_EQ(cache[0].pos_x, -5.0f);
    // Same frame, same hierarchy and joint pointers: the cache is not touched.
    h->pMatrixArray[0] = Kit(MkSkin_Translation(7, 0, 0));
    SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, h);
    EXPECT_FLOAT_EQ(cache[0].pos_x, -5.0f);
    // A new joint-matrix pointer redoes it (joint 0 at the game origin: back to the bind pose).
    float joints[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    RwInt32 map[1] = {0};
    RpSkinSetHierarchyMatrices(joints, map, 1);
    SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, h);
    EXPECT_FLOAT_EQ(cache[0].pos_x, -10.0f);
    RpSkinSetHierarchyMatrices(nullptr, nullptr, 0);
    SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, h);
    EXPECT_FLOAT_EQ(cache[0].pos_x, -3.0f);
    // A new render frame redoes it too.
    h->pMatrixArray[0] = Kit(MkSkin_Translation(9, 0, 0));
    RwCameraEndUpdate(camera);
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, h);
    EXPECT_FLOAT_EQ(cache[0].pos_x, -1.0f);
    RwCameraEndUpdate(camera);
    RwCameraDestroy(camera);

    RpHAnimHierarchyDestroy(h);
    RpAtomicDestroy(atomic);
    RpGeometryDestroy(g);
}

TEST_F(Skins, TheFourMatrixSourcesAndTheGameJoints)
{
    RpGeometry* g = RpGeometryCreate(0, 0, 0);
    const RwMatrix inverse[2] = {Kit(MkSkin_Translation(0, -100, 0)), Turned(0, 0, 0)};
    RpSkin* skin = SkinCreate(0, 2, nullptr, nullptr, inverse);
    RpSkinGeometrySetSkin(g, skin);
    RpAtomic* atomic = RpAtomicCreate();
    RpAtomicSetGeometry(atomic, g, 0);
    RwFrame* frame = RwFrameCreate();
    const RwV3d up50 = {0, 0, 50};
    RwFrameTranslate(frame, &up50, rwCOMBINEREPLACE);
    RpAtomicSetFrame(atomic, frame);
    const RwV3d p = {1, 100, 0};  // a skin-space point near bone 0's bind position

    // No hierarchy: the atomic's world matrix for every bone.
    _rpGenericMatrixTransposed* c =
        SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, nullptr);
    ExpectNear(Apply(c[0], p), {1, 100, 50});
    ExpectNear(Apply(c[1], p), {1, 100, 50});

    RpHAnimHierarchy* h = RpHAnimHierarchyCreate(2, nullptr, nullptr, 0, 36);
    h->pMatrixArray[0] = Kit(MkSkin_Translation(0, 20, 0));
    h->pMatrixArray[1] = Kit(MkSkin_Translation(3, 0, 0));
    // The matrix array: S x node matrix.
    c = SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, h);
    ExpectNear(Apply(c[0], p), {1, 20, 0});
    ExpectNear(Apply(c[1], {1, 0, 0}), {3, 0, -1});
    // Each case below in a render frame of its own (same hierarchy, same joint pointers).
    RwCamera* camera = RwCameraCreate();
    auto nextFrame = [camera]
    {
        RwCameraEndUpdate(camera);
        RwCameraBeginUpdate(camera);
    };
    // Local-space matrices go through the atomic's frame too.
    h->flags = rpHANIMHIERARCHYLOCALSPACEMATRICES;
    nextFrame();
    c = SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, h);
    ExpectNear(Apply(c[0], p), {1, 20, 50});
    // No matrix array: the world matrices of the nodes' frames (none: the identity).
    h->flags = rpHANIMHIERARCHYNOMATRICES;
    h->pNodeInfo[0].pFrame = frame;
    h->pNodeInfo[1].pFrame = nullptr;
    nextFrame();
    c = SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, h);
    ExpectNear(Apply(c[0], p), {1, 0, 50});
    ExpectNear(Apply(c[1], {1, 0, 0}), {0, 0, -1});
    h->pNodeInfo[0].pFrame = nullptr;

    // Game joints in feet and game axes: joint 1 puts the bone 2 ft along game y, 1 ft up. A
    // negative map entry and one past the joints take joint 0 (the identity).
    float joints[32] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                        1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2, 1, 1};
    for (RwInt32 bad : {-1, 2})
    {
        SCOPED_TRACE(bad);
        RwInt32 map[2] = {1, bad};
        RpSkinSetHierarchyMatrices(joints, map, 2);
        c = SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, h);
        // Bone 0's bind point (0, 100, 0) cm lands at game (0, 2, 1) ft = kit (0, 30.48, -60.96).
        ExpectNear(Apply(c[0], {0, 100, 0}), {0, 30.48f, -60.96f});
        // Joint 0 is the identity in game space, which still swaps the kit's axes: S turns
        // (1, 0, 0) into (0, 0, -1), and the game identity carries kit (a, b, c) to (a, c, -b).
        ExpectNear(Apply(c[1], {1, 0, 0}), {0, -1, 0});
    }
    RpSkinSetHierarchyMatrices(nullptr, nullptr, 0);

    RwCameraEndUpdate(camera);
    RpHAnimHierarchyDestroy(h);
    RwCameraDestroy(camera);
    RpAtomicDestroy(atomic);
    RwFrameDestroy(frame);
    RpGeometryDestroy(g);
}

namespace
{

// An engine started after a skinned one, without the skin plugin.
class SkinsNotAttached : public SkinFixture
{
protected:
    void AttachPlugins() override {}
};

}  // namespace

TEST_F(SkinsNotAttached, AnEngineWithoutThePluginHasNoSkinData)
{
    RpAtomic* atomic = RpAtomicCreate();
    RpGeometry* geometry = RpGeometryCreate(3, 0, 0);
    EXPECT_EQ(RpSkinAtomicGetData(atomic), nullptr);
    EXPECT_EQ(RpSkinAtomicSetHAnimHierarchy(atomic, nullptr), atomic);
    EXPECT_EQ(RpSkinGeometryGetSkin(geometry), nullptr);
    EXPECT_EQ(SkinGeneric::GeometryGetMeshData(geometry), nullptr);
    RpGeometryDestroy(geometry);
    RpAtomicDestroy(atomic);
}
