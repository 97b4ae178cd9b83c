// Accessory render data: the per-model cache of active submeshes in a body's private block, its
// code bytes, and the submesh list the renderer gets.
#include "src/render/SkinAccessory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/rw/RpWorld.h"
#include "src/render/SkinRender.h"
#include "tests/render/SkinFixture.h"

namespace
{

// Checks which submeshes of a skinned model reach the renderer, and with which UV offsets, when
// accessories are switched on by index. The fixture builds small models, hands the skin plugin a
// list of enabled slots, a table of offset bytes and a 512-byte block, then calls SetupSubmeshInfo
// through Draw(). The first draw of a model encodes its active submeshes into an entry in the
// block, and later draws reuse it. Tests therefore look at both the returned list and the raw
// block. The plugin is given bare pointers to fixture members, so these must outlive each draw.
constexpr uint32_t kMatFX = 0x120;

// n submeshes, submesh s on material s whose accessory slot is s; material 1 is environment
// mapped.
MkSkin_tMesh Pieces(int n)
{
    // Every submesh is one triangle with three vertices of its own, so n pieces have 3 * n
    // vertices, the count Model() passes on to Geometry().
    MkSkin_tMesh m;
    for (int i = 0; i < n; ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            MkSkin_tVertex v{};
            v.afPos[0] = float(i);
            v.afPos[1] = float(k);
            v.afNormal[2] = 1.0f;
            v.afUV[0] = float(k) * 0.5f;
            v.afUV[1] = float(k == 2);
            v.afWeights[0] = 1.0f;
            m.aVertices.push_back(v);
        }
        const auto a = uint16_t(3 * i);
        m.aTriangles.push_back({{a, uint16_t(a + 1), uint16_t(a + 2)}, uint16_t(i)});
    }
    return m;
}

// What matters is that a callback is set on the atomic: without one the enabled list is ignored
// and no entry is made.
RwBool MeshCallback(RpAtomic*, RpMaterial*, float*, float*, RwTexture**)
{
    return 1;
}

struct Drawn
{
    int index;
    float u, v;
    // The defaulted comparison is exact on the floats, so expected offsets must be computed by the
    // same division or compared with EXPECT_FLOAT_EQ.
    bool operator==(const Drawn&) const = default;
};

class Accessories : public SkinFixture
{
protected:
    void TearDown() override
    {
        // Atomics go before the geometries they refer to. The plugin's pointers are then cleared,
        // since the arrays behind them die with the fixture.
        for (RpAtomic* a : atomics)
            RpAtomicDestroy(a);
        for (RpGeometry* g : geometries)
            RpGeometryDestroy(g);
        RpSkinSetEnabledAccessories(nullptr, 0);
        RpSkinSetAccessoryUVOffsets(nullptr);
        RpSkinSetPrivateAccessoryData(nullptr, 0, 0);
        SkinFixture::TearDown();
    }

    // A skinned atomic over a model of n pieces (shadow pieces as given), drawn with accessories
    // when bCallback.
    RpAtomic* Model(int n, bool bCallback = true, std::vector<int> shadows = {})
    {
        // Shadow flags are set on the exported blob, before it is packed into the geometry's
        // plugin data, because the runtime model is read from there.
        MkSkin_tBlob blob;
        EXPECT_TRUE(MkSkin_Export(Pieces(n), &blob));
        for (int s : shadows)
            blob.aSubmeshes[size_t(s)].uShadowFlag = 1;
        const MkSkin_tSkin skin = MkSkin_SkinOf(Pieces(n), {MkSkin_Translation(0, 0, 0)});
        MkAssets_tGeometry g = Geometry(3 * n,
                                        {{MkSkin_kPluginID, MkSkin_GeometryPayload(skin)},
                                         {MkSkin_kBlobPluginID, MkSkin_Blob(blob)}},
                                        n);
        MkAssets_tMatFXSlot env;
        env.uEffect = 2;
        env.fCoefficient = 1.0f;
        // A one-piece model has no material 1, hence the guard.
        if (n > 1)
            g.aMaterials[1].ext.push_back({kMatFX, MkAssets_MatFXMaterialPayload(2, env, {})});
        RpGeometry* geometry = Read(g);
        EXPECT_NE(geometry, nullptr);
        EXPECT_NE(SkinGeneric::GeometryGetModel(geometry), nullptr);
        geometries.push_back(geometry);
        RpAtomic* atomic = RpAtomicCreate();
        RpAtomicSetGeometry(atomic, geometry, 0);
        if (bCallback)
            RpSkinAtomicSetMeshRenderCallbackEx(atomic, MeshCallback);
        atomics.push_back(atomic);
        return atomic;
    }

    std::vector<Drawn> Draw(RpAtomic* atomic, std::vector<int8_t>* envMapped = nullptr)
    {
        RpGeometry* g = RpAtomicGetGeometry(atomic);
        const RenMesh_Model* model = SkinGeneric::GeometryGetModel(g);
        // Room for 256 entries is more than the largest model here, 140 pieces, can fill.
        std::vector<tSubmeshInfo> info(256);
        const int n = SetupSubmeshInfo(info.data(), int(info.size()), atomic, g, model);
        std::vector<Drawn> out;
        // Subtracting the start of the model's submesh array turns each returned pointer back into
        // an index.
        const auto* first = SkinMesh_Ptr<RenMesh_Submesh>(model->pSubmeshes, model->numSubmeshes);
        for (int i = 0; i < n; ++i)
        {
            out.push_back({int(info[size_t(i)].pSubmesh - first), info[size_t(i)].fUOffset,
                           info[size_t(i)].fVOffset});
            if (envMapped != nullptr)
                envMapped->push_back(info[size_t(i)].bEnvMapped);
        }
        return out;
    }

    void Enable(std::vector<uint8_t> indices)
    {
        // The list is moved into a member because the plugin gets only a pointer to it; a local
        // vector would be gone by the time of the draw.
        enabled = std::move(indices);
        RpSkinSetEnabledAccessories(enabled.data(), RwInt32(enabled.size()));
    }
    void HandOver(bool bDirty = true)
    {
        RpSkinSetPrivateAccessoryData(block.data(), RwInt32(block.size()), bDirty);
    }
    AccessoryData* Header()
    {
        return reinterpret_cast<AccessoryData*>(block.data());
    }
    // The code bytes of the block's entry i.
    std::vector<uint8_t> Codes(int i, int count)
    {
        // Pmodel_render_data and Psubmesh_delta_indices hold byte offsets from the start of the
        // block, not addresses.
        const auto* e = reinterpret_cast<const ModelRenderData*>(block.data() +
                                                                 Header()->Pmodel_render_data[i]);
        return {block.data() + e->Psubmesh_delta_indices,
                block.data() + e->Psubmesh_delta_indices + count};
    }

    std::vector<RpGeometry*> geometries;
    std::vector<RpAtomic*> atomics;
    std::vector<uint8_t> enabled;
    // Two bytes, u then v, for each of 256 slots; a byte b stands for an offset of b / 255.
    std::array<uint8_t, 512> uv{};
    alignas(16) std::array<uint8_t, 512> block{};
};

}  // namespace

TEST_F(Accessories, WithoutACallbackOrABlockEverySubmeshIsDrawnWithoutOffsets)
{
    // Only slot 1 is enabled, so a full list below proves that the enabled list was not consulted.
    Enable({1});
    HandOver();
    RpAtomic* plain = Model(3, false);
    const std::vector<Drawn> all = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    std::vector<int8_t> env;
    EXPECT_EQ(Draw(plain, &env), all);
    EXPECT_EQ(env, (std::vector<int8_t>{0, 1, 0}));
    // The block was handed over but stays empty, since an atomic without the callback never gets
    // an entry.
    EXPECT_EQ(Header()->num_models, 0);
    // With the callback but no block handed over: the same.
    RpSkinSetPrivateAccessoryData(nullptr, 0, 0);
    EXPECT_EQ(Draw(Model(3)), all);
    // A shadow submesh is never listed.
    EXPECT_EQ(Draw(Model(3, false, {1})), (std::vector<Drawn>{{0, 0, 0}, {2, 0, 0}}));
}

TEST_F(Accessories, CodeBytesGapsShadowsAndOffsets)
{
    struct Case
    {
        const char* name;
        int pieces;
        std::vector<int> shadows;
        std::vector<uint8_t> enabled;
        std::vector<std::array<uint8_t, 3>> uv;  // slot, u, v
        std::vector<Drawn> drawn;
        std::vector<uint8_t> codes;
    };
    // A code byte holds in its low six bits the number of submeshes skipped since the last active
    // one. 0x40 says a second byte follows with the gap's higher part, in units of 64, and 0x80
    // marks an offset. From 64 to 129 the gap is 64, written 0x40, 1; from 0 to 64 it is 63 and
    // fits one byte. A first submesh of 69 with an offset gives 0x80 | 0x40 | 5, then 1. Skipped
    // shadow submeshes still count in the gap, so 0, 2, 4 become 0, 1, 1.
    const Case cases[] = {
        {"nothing enabled", 4, {}, {}, {}, {}, {}},
        {"gaps of 63 and 64",
         140,
         {},
         {0, 64, 129},
         {},
         {{0, 0, 0}, {64, 0, 0}, {129, 0, 0}},
         {0, 63, 0x40, 1}},
        {"shadow submeshes take no code",
         5,
         {1, 3},
         {0, 1, 2, 3, 4},
         {},
         {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}},
         {0, 1, 1}},
        {"offsets (0, 0) and (255, 0)",
         4,
         {},
         {1, 3},
         {{1, 0, 0}, {3, 255, 0}},
         {{1, 0, 0}, {3, 1.0f, 0}},
         {1, 0x81}},
        {"a two-byte gap with an offset",
         70,
         {},
         {69},
         {{69, 51, 102}},
         {{69, 0.2f, 0.4f}},
         {0x80 | 0x40 | 5, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Offsets left by the previous case would set 0x80 in this one's codes.
        uv.fill(0);
        for (const auto& e : c.uv)
        {
            uv[2 * e[0]] = e[1];
            uv[2 * e[0] + 1] = e[2];
        }
        RpSkinSetAccessoryUVOffsets(uv.data());
        Enable(c.enabled);
        // The dirty hand-over empties the block, so each case finds its own model at entry 0.
        HandOver();
        RpAtomic* atomic = Model(c.pieces, true, c.shadows);
        const std::vector<Drawn> drawn = Draw(atomic);
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            EXPECT_EQ(drawn[i].index, c.drawn[i].index);
            EXPECT_FLOAT_EQ(drawn[i].u, c.drawn[i].u);
            EXPECT_FLOAT_EQ(drawn[i].v, c.drawn[i].v);
        }
        // This holds even with nothing enabled: an empty result is cached as an entry too.
        ASSERT_EQ(Header()->num_models, 1);
        EXPECT_EQ(Codes(0, int(c.codes.size())), c.codes);
        // Drawn again: the entry is found, not rebuilt.
        const int32_t used = Header()->allocated_size;
        EXPECT_EQ(Draw(atomic).size(), c.drawn.size());
        EXPECT_EQ(Header()->num_models, 1);
        // An unchanged size shows that the second draw added no bytes to the block.
        EXPECT_EQ(Header()->allocated_size, used);
    }
}

TEST_F(Accessories, AFullBlockIsEmptiedAndRefilledAndOverflowsDecodeUncached)
{
    // Ten pieces, all enabled with offsets: 16 + 10 + 15 + 80 bytes, so three fit in 452.
    for (int s = 0; s < 10; ++s)
        uv[size_t(2 * s)] = uint8_t(10 + s);
    RpSkinSetAccessoryUVOffsets(uv.data());
    Enable({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    HandOver();
    std::vector<RpAtomic*> models;
    for (int m = 0; m < 4; ++m)
        models.push_back(Model(10));
    std::vector<Drawn> expected;
    // The same expression, byte over 255, keeps the exact comparison of Drawn valid.
    for (int s = 0; s < 10; ++s)
        expected.push_back({s, float(10 + s) / 255.0f, 0});
    // Each entry needs up to 121 bytes, so three take 363 of the 452 left after the 60-byte
    // header, and a fourth would need 484.
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(Draw(models[size_t(m)]), expected);
    EXPECT_EQ(Header()->num_models, 3);
    EXPECT_EQ(Draw(models[3]), expected);  // emptied, then refilled by this model
    EXPECT_EQ(Header()->num_models, 1);
    EXPECT_EQ(Draw(models[0]), expected);  // rebuilt when drawn next
    // Emptying the block for models[3] dropped the entry of models[0], so this draw adds it again
    // beside the new one.
    EXPECT_EQ(Header()->num_models, 2);
    EXPECT_LE(Header()->allocated_size, 512);

    // An entry too big for an empty block (140 pieces with offsets) is decoded uncached.
    for (int s = 0; s < 140; ++s)
        uv[size_t(2 * s)] = 1;
    std::vector<uint8_t> all(140);
    for (int s = 0; s < 140; ++s)
        all[size_t(s)] = uint8_t(s);
    // There is no new hand-over here, so the two entries from before are still in the block when
    // the big model is drawn.
    Enable(all);
    RpAtomic* big = Model(140);
    const std::vector<Drawn> drawn = Draw(big);
    ASSERT_EQ(drawn.size(), 140u);
    EXPECT_EQ(drawn[139].index, 139);
    EXPECT_FLOAT_EQ(drawn[139].u, 1.0f / 255.0f);
    EXPECT_LE(Header()->allocated_size, 512);
    // The 140 offsets alone outgrow the block. Trying to fit them emptied it and stored nothing,
    // yet the list came back complete.
    EXPECT_EQ(Header()->num_models, 0);
}

TEST_F(Accessories, AThirteenthModelIsDecodedUncached)
{
    // One enabled piece without offsets keeps entries small, so the limit of 12 models is reached
    // before the bytes run out.
    Enable({0});
    HandOver();
    std::vector<RpAtomic*> models;
    for (int m = 0; m < 13; ++m)
        models.push_back(Model(2));
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(Draw(models[size_t(m)]), (std::vector<Drawn>{{0, 0, 0}}));
    EXPECT_EQ(Header()->num_models, 12);
    // The uncached path still obeys the enabled list: piece 1 is left out.
    EXPECT_EQ(Draw(models[12]), (std::vector<Drawn>{{0, 0, 0}}));
    // Unlike a lack of bytes, a lack of entry slots does not empty the block; the twelve models
    // keep their entries.
    EXPECT_EQ(Header()->num_models, 12);
    // A dirty hand-over empties the block; a clean one keeps it.
    HandOver(false);
    EXPECT_EQ(Header()->num_models, 12);
    HandOver(true);
    EXPECT_EQ(Header()->num_models, 0);
    // The header itself counts as allocated, so an empty block starts at 60 rather than 0.
    EXPECT_EQ(Header()->allocated_size, 60);
    EXPECT_EQ(Header()->buffer_size, 512);
}
