// Skinned-mesh blobs: reading into DMA memory, relocation, writing back, the checks that refuse a
// bad blob, and the exporter that makes them.
#include "src/render/SkinMesh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/render/SkinFixture.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

// A ribbon of quads along x, two vertices per step; step i's vertices ride bone i % bones (the
// odd steps blended half and half with the next bone), triangles on material i % materials.
MkSkin_tMesh Ribbon(int steps, uint32_t bones, int materials, uint32_t id = 0x5EED)
{
    MkSkin_tMesh m;
    m.uID = id;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j < 2; ++j)
        {
            MkSkin_tVertex v{};
            v.afPos[0] = float(i);
            v.afPos[1] = float(j) * 10.0f;
            v.afNormal[2] = 1.0f;
            v.afUV[0] = float(i) / float(steps);
            v.afUV[1] = float(j);
            v.aBones[0] = uint8_t(uint32_t(i) % bones);
            v.aBones[1] = uint8_t(uint32_t(i + 1) % bones);
            v.afWeights[0] = i % 2 != 0 && bones > 1 ? 0.5f : 1.0f;
            v.afWeights[1] = i % 2 != 0 && bones > 1 ? 0.5f : 0.0f;
            m.aVertices.push_back(v);
        }
    for (int i = 0; i < steps; ++i)
    {
        const auto a = uint16_t(2 * i), b = uint16_t(a + 1), c = uint16_t(a + 2),
                   d = uint16_t(a + 3);
        const auto mat = uint16_t(i % materials);
        m.aTriangles.push_back({{a, c, b}, mat});
        m.aTriangles.push_back({{b, c, d}, mat});
    }
    return m;
}

std::vector<MkSkin_tMatrix> Binds(uint32_t bones)
{
    std::vector<MkSkin_tMatrix> out;
    for (uint32_t b = 0; b < bones; ++b)
        out.push_back(MkSkin_Translation(-float(b), 0, 0));
    return out;
}

// Every address a relocated blob holds, with the bytes it covers.
std::vector<std::pair<RwUInt32, RwUInt32>> Addresses(const RenMesh_Model* model,
                                                     RwUInt32 modelAddress)
{
    std::vector<std::pair<RwUInt32, RwUInt32>> out = {
        {modelAddress, 16},
        {model->pBlendedMatrices, 36 * model->numBlendedMatrices},
        {model->pSubmeshes, 80 * model->numSubmeshes}};
    const auto* sm = SkinMesh_Ptr<RenMesh_Submesh>(model->pSubmeshes, model->numSubmeshes);
    for (RwUInt32 s = 0; s < model->numSubmeshes; ++s)
    {
        out.push_back(
            {sm[s].pVertBones, 4 * (sm[s].vu[0].num_vertbones + sm[s].vu[1].num_vertbones)});
        out.push_back({sm[s].pPackedInputVertices, 48 * sm[s].numPackedInputVertices});
        out.push_back({sm[s].pST, 16 * sm[s].numST});
        out.push_back({sm[s].tristrip.pStrip, 16 * RwUInt32(sm[s].tristrip.iStripSize)});
    }
    return out;
}

class SkinMeshes : public SkinFixture
{
protected:
    // A geometry with the ribbon's skin and the given blob.
    RpGeometry* ReadWithBlob(const MkSkin_tMesh& mesh, uint32_t bones,
                             const std::vector<uint8_t>& blob, int materials = 2)
    {
        const MkSkin_tSkin skin = MkSkin_SkinOf(mesh, Binds(bones));
        return Read(Geometry(
            int(mesh.aVertices.size()),
            {{MkSkin_kPluginID, MkSkin_GeometryPayload(skin)}, {MkSkin_kBlobPluginID, blob}},
            materials));
    }
    static std::vector<uint8_t> Export(const MkSkin_tMesh& mesh)
    {
        MkSkin_tBlob blob;
        EXPECT_TRUE(MkSkin_Export(mesh, &blob));
        return MkSkin_Blob(blob);
    }
};

}  // namespace

TEST_F(SkinMeshes, TwoBlobsRelocateIntoThemselvesAndWriteBackAsRead)
{
    const MkSkin_tMesh mesh = Ribbon(6, 3, 2);
    const std::vector<uint8_t> bytes = Export(mesh);
    RpGeometry* a = ReadWithBlob(mesh, 3, bytes);
    RpGeometry* b = ReadWithBlob(mesh, 3, bytes);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (RpGeometry* g : {a, b})
    {
        const SkinGeometryMeshData* d = SkinGeneric::GeometryGetMeshData(g);
        ASSERT_EQ(d->length, bytes.size());
        EXPECT_EQ(d->platform, SKIN_PLATFORM_PS2);
        EXPECT_EQ(d->blobAddress % 32, 0u);
        const RenMesh_Model* model = SkinGeneric::GeometryGetModel(g);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->numSubmeshes, 2u);
        for (const auto& [address, size] : Addresses(model, Dma_Addr(model)))
        {
            EXPECT_GE(address, d->blobAddress);
            EXPECT_LE(address + size, d->blobAddress + d->length);
        }
        EXPECT_EQ(ChunkSize(g, rwID_SKINNEDMESH), RwInt32(bytes.size()));
        // Written back as offsets: the same bytes as read.
        RpGeometry* copy = RoundTrip(g);
        ASSERT_NE(copy, nullptr);
        const SkinGeometryMeshData* c = SkinGeneric::GeometryGetMeshData(copy);
        ASSERT_EQ(c->length, bytes.size());
        EXPECT_NE(c->blobAddress, d->blobAddress);
        std::vector<uint8_t> held(bytes.size());
        std::memcpy(held.data(), SkinMesh_Ptr<uint8_t>(d->blobAddress, d->length), d->length);
        EXPECT_NE(held, bytes);  // relocated in memory
        RwMemory mem{nullptr, 0};
        RwStream* ws = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, &mem);
        const RwPluginRegEntry* e = _rwPluginRegistryFindEntry(
            _rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY), rwID_SKINNEDMESH);
        ASSERT_NE(e->writeCB(ws, RwInt32(d->length), g, e->offset, e->size), nullptr);
        RwStreamClose(ws, &mem);
        EXPECT_EQ(std::vector<uint8_t>(mem.start, mem.start + mem.length), bytes);
        RwFree(mem.start);
        RpGeometryDestroy(copy);
    }
    EXPECT_NE(SkinGeneric::GeometryGetMeshData(a)->blobAddress,
              SkinGeneric::GeometryGetMeshData(b)->blobAddress);
    const uint32_t before = Dma_GetAllocatedBytes();
    RpGeometryDestroy(a);
    RpGeometryDestroy(b);
    EXPECT_LT(Dma_GetAllocatedBytes(), before);
}

TEST_F(SkinMeshes, PlatformByteOrderEmptyChunksAndShadowSubmeshes)
{
    MkSkin_tBlob blob;
    MkSkin_tMesh mesh = Ribbon(4, 2, 2);
    ASSERT_TRUE(MkSkin_Export(mesh, &blob));
    blob.aSubmeshes[1].uShadowFlag = 1;
    blob.uPlatform = 0x02000000;  // the other byte order
    RpGeometry* g = ReadWithBlob(mesh, 2, MkSkin_Blob(blob));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(SkinGeneric::GeometryGetMeshData(g)->platform, SKIN_PLATFORM_PS2);
    const RenMesh_Model* model = SkinGeneric::GeometryGetModel(g);
    ASSERT_NE(model, nullptr);
    const auto* sm = SkinMesh_Ptr<RenMesh_Submesh>(model->pSubmeshes, 2);
    EXPECT_EQ(sm[1].shadowFlag, 1u);
    const RwUInt32 base = SkinGeneric::GeometryGetMeshData(g)->blobAddress;
    EXPECT_GT(sm[1].pPackedInputVertices, base);  // relocated like the others
    EXPECT_GT(sm[1].tristrip.pStrip, base);
    RpGeometryDestroy(g);

    // A chunk of length 0 leaves no blob; another platform stays unrelocated and undrawn.
    g = ReadWithBlob(mesh, 2, {});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(SkinGeneric::GeometryGetMeshData(g)->platform, 0);
    EXPECT_EQ(SkinGeneric::GeometryGetModel(g), nullptr);
    RpGeometryDestroy(g);
    blob.uPlatform = SKIN_PLATFORM_XBOX;
    g = ReadWithBlob(mesh, 2, MkSkin_Blob(blob));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(SkinGeneric::GeometryGetMeshData(g)->platform, SKIN_PLATFORM_XBOX);
    EXPECT_EQ(SkinGeneric::GeometryGetModel(g), nullptr);
    RpGeometryDestroy(g);
}

TEST_F(SkinMeshes, BadBlobsAreRefusedAndTheGeometryLoadsUndrawn)
{
    const MkSkin_tMesh mesh = Ribbon(4, 2, 1);
    MkSkin_tBlob good;
    ASSERT_TRUE(MkSkin_Export(mesh, &good));
    struct Case
    {
        const char* name;
        std::function<void(MkSkin_tBlob&)> spoil;
        uint32_t bones = 2;
    };
    const Case cases[] = {
        {"odd packs", [](MkSkin_tBlob& b) { b.aSubmeshes[0].aPacks.pop_back(); }},
        {"33 packs a submesh",
         [](MkSkin_tBlob& b)
         {
             auto& s = b.aSubmeshes[0];
             s.aPacks.resize(34, s.aPacks[0]);
             s.aRuns[0] = {{17, 0}};
             s.aRuns[1] = {{17, 0}};
         }},
        {"a run of no packs",
         [](MkSkin_tBlob& b) {
             b.aSubmeshes[0].aRuns[0].push_back({0, 0});
         }},
        {"21 runs a unit",
         [](MkSkin_tBlob& b) {
             b.aSubmeshes[0].aRuns[0].resize(21, {1, 0});
         }},
        {"runs not summing to the packs",
         [](MkSkin_tBlob& b) { ++b.aSubmeshes[0].aRuns[1][0].iCount; }},
        {"a run's blended matrix past the list", [](MkSkin_tBlob& b)
         { b.aSubmeshes[0].aRuns[0][0].iBlended = int16_t(b.aBlended.size()); }},
        {"a blended matrix of 5 bones",
         [](MkSkin_tBlob& b) {
             b.aBlended[0].aBones.resize(5, {0, 0.2f});
         }},
        {"a blended matrix of no bones", [](MkSkin_tBlob& b) { b.aBlended[0].aBones.clear(); }},
        {"89 strip records",
         [](MkSkin_tBlob& b) { b.aSubmeshes[0].aStrip.resize(89, b.aSubmeshes[0].aStrip[0]); }},
        {"257 texture records",
         [](MkSkin_tBlob& b) { b.aSubmeshes[0].aST.resize(257, b.aSubmeshes[0].aST[0]); }},
        {"a strip vertex past the packs",
         [](MkSkin_tBlob& b) { b.aSubmeshes[0].aStrip[0].aVertex[1] = 200; }},
        {"a texture index past the records",
         [](MkSkin_tBlob& b) { b.aSubmeshes[0].aStrip[0].aST[2] = 255; }},
        {"a material past the list", [](MkSkin_tBlob& b) { b.aSubmeshes[0].uMatIndex = 1; }},
        {"a bone the skin does not have",
         [](MkSkin_tBlob& b) { b.aBlended[0].aBones[0].first = 2; }},
        {"65 bones with a blob", [](MkSkin_tBlob&) {}, 65},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MkSkin_tBlob bad = good;
        c.spoil(bad);
        const uint32_t allocated = Dma_GetAllocatedBytes();
        RpGeometry* g = ReadWithBlob(mesh, c.bones, MkSkin_Blob(bad), 1);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(SkinGeneric::GeometryGetModel(g), nullptr);
        EXPECT_EQ(SkinGeneric::GeometryGetMeshData(g)->length, 0u);
        EXPECT_EQ(Dma_GetAllocatedBytes(), allocated);
        EXPECT_EQ(RpSkinGetNumBones(RpSkinGeometryGetSkin(g)), c.bones);  // the skin stays
        RpGeometryDestroy(g);
    }

    // Offsets outside the blob, or stored DMA chains, in the raw bytes.
    const std::vector<uint8_t> bytes = MkSkin_Blob(good);
    const uint32_t model = bytes[16] | bytes[17] << 8;
    const uint32_t submesh = bytes[model + 12] | bytes[model + 13] << 8;
    for (uint32_t field : {16u, model + 4, model + 12, submesh + 40, submesh + 56, submesh + 64,
                           submesh + 68, submesh + 44})
    {
        SCOPED_TRACE(field);
        std::vector<uint8_t> bad = bytes;
        bad[field + 2] = 0x01;  // + 64 KiB
        RpGeometry* g = ReadWithBlob(mesh, 2, bad, 1);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(SkinGeneric::GeometryGetModel(g), nullptr);
        RpGeometryDestroy(g);
    }
    // Records sharing bytes with the ones relocated in place: a model over the header's model
    // field (relocated twice, once as each) and texture records over the submesh.
    {
        std::vector<uint8_t> overHeader(64, 0);
        const auto put = [&](uint32_t at, uint32_t v) { std::memcpy(&overHeader[at], &v, 4); };
        put(4, 2);    // platform
        put(12, 1);   // the model's one blended matrix, of one bone
        put(16, 12);  // the model, and its blended matrices, at 12; no submeshes
        std::vector<uint8_t> overSubmesh = bytes;
        const uint32_t st = submesh & ~15u;
        std::memcpy(&overSubmesh[submesh + 64], &st, 4);
        for (const auto& bad : {overHeader, overSubmesh})
        {
            RpGeometry* g = ReadWithBlob(mesh, 64, bad, 1);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(SkinGeneric::GeometryGetModel(g), nullptr);
            EXPECT_EQ(SkinGeneric::GeometryGetMeshData(g)->length, 0u);
            RpGeometryDestroy(g);
        }
    }
    // A blob shorter than its header fails the read.
    EXPECT_EQ(ReadWithBlob(mesh, 2, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12), 1),
              nullptr);
    // The good one, for contrast, with the most bones a blob allows.
    RpGeometry* g = ReadWithBlob(mesh, 64, bytes, 1);
    ASSERT_NE(g, nullptr);
    EXPECT_NE(SkinGeneric::GeometryGetModel(g), nullptr);
    RpGeometryDestroy(g);
}

TEST_F(SkinMeshes, TheExporterKeepsEverySubmeshWithinTheRenderersLimits)
{
    // 300 quads on one material, 40 bones: several submeshes, each within the limits, and every
    // triangle's vertices found again through the strip numbering.
    const MkSkin_tMesh mesh = Ribbon(300, 40, 1);
    MkSkin_tBlob blob;
    ASSERT_TRUE(MkSkin_Export(mesh, &blob));
    ASSERT_GT(blob.aSubmeshes.size(), 1u);
    EXPECT_LE(blob.aBlended.size(), 256u);
    size_t triangles = 0;
    for (const MkSkin_tSubmesh& s : blob.aSubmeshes)
    {
        EXPECT_EQ(s.aPacks.size() % 2, 0u);
        EXPECT_LE(s.aPacks.size(), 32u);
        for (int u = 0; u < 2; ++u)
        {
            EXPECT_GE(s.aRuns[u].size(), 1u);
            EXPECT_LE(s.aRuns[u].size(), 20u);
            int packs = 0;
            for (const MkSkin_tRun& r : s.aRuns[u])
                packs += r.iCount;
            EXPECT_EQ(size_t(packs), s.aPacks.size() / 2);
        }
        EXPECT_LE(s.aStrip.size(), 88u);
        EXPECT_LE(s.aST.size(), 256u);
        // Count the strip's non-degenerate triangles.
        std::vector<uint8_t> v;
        for (const MkSkin_tStripRecord& r : s.aStrip)
            v.insert(v.end(), r.aVertex.begin(), r.aVertex.end());
        for (size_t k = 2; k < v.size(); ++k)
            triangles += v[k] != v[k - 1] && v[k] != v[k - 2] && v[k - 1] != v[k - 2];
    }
    EXPECT_EQ(triangles, mesh.aTriangles.size());
    // And the reader takes it.
    RpGeometry* g = ReadWithBlob(mesh, 40, MkSkin_Blob(blob), 1);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(SkinGeneric::GeometryGetModel(g), nullptr);
    EXPECT_EQ(SkinGeneric::GeometryGetModel(g)->numSubmeshes, blob.aSubmeshes.size());
    RpGeometryDestroy(g);
}

TEST_F(SkinMeshes, TheExporterSignsTheInverseTexelAreaByWinding)
{
    // One quad: the second triangle continues the strip listed against its winding.
    MkSkin_tMesh mesh = Ribbon(1, 1, 1);
    MkSkin_tBlob blob;
    ASSERT_TRUE(MkSkin_Export(mesh, &blob));
    ASSERT_EQ(blob.aSubmeshes.size(), 1u);
    const MkSkin_tStripRecord& r = blob.aSubmeshes[0].aStrip[0];
    // (a, c, b) then d: the strip triangle (c, b, d) is the mesh's (b, c, d) reversed.
    EXPECT_EQ(r.aInvArea[2] & 0x8000, 0);
    EXPECT_EQ(r.aInvArea[3] & 0x8000, 0x8000);
    // A triangle of half the unit square on a 256-texel texture: 1 / 32768 texels.
    uint32_t bits = uint32_t(r.aInvArea[2]) << 16;
    float inv;
    std::memcpy(&inv, &bits, 4);
    EXPECT_NEAR(inv, 1.0f / 32768.0f, 1e-7f);
    // Exactly one pack pair, one run per unit.
    EXPECT_EQ(blob.aSubmeshes[0].aPacks.size(), 2u);
}

TEST_F(SkinMeshes, TheSampleDiscsBodiesCarryASkinAndABlob)
{
    const std::vector<uint8_t> bytes = MkRes_BoxModel(50, 185, 30, MKRES_BODY_NODES, true);
    ASSERT_NE(Open(bytes, 0x10), nullptr);
    RpClump* clump = RpClumpStreamRead(stream);
    ASSERT_NE(clump, nullptr);
    auto* atomic = static_cast<RpAtomic*>(clump->atomics.items[0]);
    RpGeometry* g = RpAtomicGetGeometry(atomic);
    EXPECT_EQ(RpSkinGetNumBones(RpSkinGeometryGetSkin(g)), RwUInt32(MKRES_BODY_NODES));
    const RenMesh_Model* model = SkinGeneric::GeometryGetModel(g);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->numSubmeshes, 1u);
    EXPECT_EQ(model->numBlendedMatrices, 2u);  // the bottom and the top corners
    EXPECT_EQ(SkinMesh_Ptr<RenMesh_Header>(SkinGeneric::GeometryGetMeshData(g)->blobAddress)->u32ID,
              MKRES_SKINNED_BOX_ID);
    EXPECT_EQ(RpSkinAtomicGetType(atomic), rpSKINTYPEGENERIC);
    RpClumpDestroy(clump);
}
