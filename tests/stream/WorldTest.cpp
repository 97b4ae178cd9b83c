/*
 * Checks that worlds written by the disc tools are read into the right sectors, planes, bounding
 * boxes and native mesh data, and that inconsistent worlds are refused. Small builders make a
 * world of one or two cube sectors, a test changes the few fields it is about, and the fixture's
 * Read writes the result to a stream and reads it back. A test destroys the worlds it gets. The
 * builders' numbers are chosen so that a value from the wrong source shows, such as a struct box
 * far larger than the geometry.
 */
#include <gtest/gtest.h>

#include "platform/rw/RpUserData.h"
#include "platform/rw/RpWorld.h"
#include "src/stream/StreamExtensions.h"
#include "src/stream/StreamObjects.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/assets/AssetWriter.h"

namespace
{

// A cube's corners and 12 triangles in one sector.
MkAssets_tSector Cube(float x0)
{
    MkAssets_tSector s;
    // The bits of i choose the corner: bit 0 moves x, bit 1 y and bit 2 z, so vertex 7 is (x0 + 1,
    // 1, 1).
    for (int i = 0; i < 8; ++i)
        s.afPositions.insert(s.afPositions.end(),
                             {x0 + static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                              static_cast<float>((i >> 2) & 1)});
    // The indexes wrap modulo 8 to stay within the eight vertices; triangle 7 is 7, 0, 2. They
    // need only be valid, not form the cube's faces. The leading 0 is the material.
    for (int t = 0; t < 12; ++t)
        s.aPolygons.push_back({0, static_cast<uint16_t>(t % 8), static_cast<uint16_t>((t + 1) % 8),
                               static_cast<uint16_t>((t + 3) % 8)});
    s.afInf[0] = x0;
    s.afSup[0] = x0 + 1;
    s.afSup[1] = s.afSup[2] = 1;
    return s;
}

MkAssets_tWorld OneSector()
{
    MkAssets_tWorld w;
    // Three materials make 0 to 2 the valid indexes, which the material tests rely on.
    w.aMaterials.resize(3);
    w.aSectors = {Cube(0)};
    // The cube ends at 1, so a 9 read back can only have come from this box.
    w.afSup[0] = w.afSup[1] = w.afSup[2] = 9;
    return w;
}

// Two sectors under one plane split at x = 1.5.
MkAssets_tWorld Split(bool overlap)
{
    MkAssets_tWorld w = OneSector();
    w.aSectors.push_back(Cube(2));
    // The cubes span x 0..1 and 2..3, with the plane between them. The left and right values 1.25
    // and 1.75 differ from the split at 1.5, so a test can tell which were kept. The last two
    // numbers are the sectors on each side.
    w.aPlanes = {{0, 1.5f, 1.25f, 1.75f, true, true, 0, 1}};
    // The root is now the plane and no longer a sector.
    w.bRootAtomic = false;
    if (overlap)
        w.uFormat |= rpWORLDSECTORSOVERLAP;
    return w;
}

class WorldTest : public AssetFixture
{
protected:
    // Answers null both when the world chunk is not found and when its read fails. The caller owns
    // the world returned.
    RpWorld* Read(const MkAssets_tWorld& w)
    {
        MkStream_tWriter out;
        MkAssets_World(out, w);
        return Open(out, rwID_WORLD) != nullptr ? RpWorldStreamRead(stream) : nullptr;
    }
};

TEST_F(WorldTest, OneAtomicSectorWithPrelightAndUnpackedTriangles)
{
    MkAssets_tWorld w = OneSector();
    w.uFormat = 0x08;
    // Four bytes for each of the eight vertices.
    w.aSectors[0].aPrelit.assign(32, 7);
    // Material 2 replaces the cube's 0, so the check on matIndex cannot pass by default.
    w.aSectors[0].aPolygons[0] = {2, 0, 1, 3};
    w.afOrigin[0] = 4;
    RpWorld* world = Read(w);
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(RpWorldGetNumWorldSectors(world), 1);
    auto* s = static_cast<RpWorldSector*>(world->sectors.items[0]);
    EXPECT_EQ(s->numVertices, 8);
    EXPECT_EQ(s->numTriangles, 12);
    EXPECT_EQ(s->preLitLum[7].blue, 7);
    EXPECT_EQ(s->triangles[0].matIndex, 2);
    EXPECT_EQ(s->triangles[0].vertIndex[0], 0);
    EXPECT_EQ(s->triangles[0].vertIndex[1], 1);
    EXPECT_EQ(s->triangles[0].vertIndex[2], 3);
    EXPECT_FLOAT_EQ(s->vertices[7].z, 1.0f);
    EXPECT_FLOAT_EQ(RpWorldGetBSP(world)->worldOrigin.x, 4.0f);
    EXPECT_EQ(RpWorldSectorGetWorld(s), world);
    RpWorldDestroy(world);
}

TEST_F(WorldTest, PlaneSectorsKeepTheirValuesOnlyWhenSectorsOverlap)
{
    for (bool overlap : {false, true})
    {
        RpWorld* world = Read(Split(overlap));
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(RpWorldGetNumWorldSectors(world), 2);
        const RpWorldBSP* bsp = RpWorldGetBSP(world);
        ASSERT_EQ(bsp->numPlaneSectors, 1);
        EXPECT_FALSE(bsp->rootIsAtomic);
        const RpPlaneSector& p = bsp->planeSectors[0];
        // Without the overlap flag both sides take the split value, whatever the stream holds for
        // them.
        EXPECT_FLOAT_EQ(p.leftValue, overlap ? 1.25f : 1.5f);
        EXPECT_FLOAT_EQ(p.rightValue, overlap ? 1.75f : 1.5f);
        EXPECT_EQ(p.leftIndex, 0);
        EXPECT_EQ(p.rightIndex, 1);
        EXPECT_FLOAT_EQ(
            static_cast<RpWorldSector*>(world->sectors.items[1])->tightBoundingBox.inf.x, 2.0f);
        RpWorldDestroy(world);
    }
}

TEST_F(WorldTest, BoundingBoxComesFromTheStructOnlyFromVersion34003)
{
    // The last version on the old side of the boundary and the first on the new. On the old side 3
    // needs both sectors joined, as the first alone ends at 1.
    for (RwUInt32 version : {0x34002u, 0x34003u})
    {
        MkAssets_tWorld w = Split(false);
        w.uVersion = version;
        RpWorld* world = Read(w);
        ASSERT_NE(world, nullptr) << std::hex << version;
        // The struct says 9; the sectors span x 0..3.
        EXPECT_FLOAT_EQ(world->boundingBox.sup.x, version >= 0x34003 ? 9.0f : 3.0f);
        RpWorldDestroy(world);
    }
}

TEST_F(WorldTest, NativeWorldReservesNoArraysAndReadsSectorNativeDataAfterItsMeshes)
{
    MkAssets_tWorld w = OneSector();
    w.uFormat = 0x01000000 | 0x02;
    // A reference into the world, so the swap of extensions further down changes what the second
    // Read writes.
    MkAssets_tSector& s = w.aSectors[0];
    s.iNumVertices = 8;
    s.iNumPolygons = 12;
    std::vector<uint8_t> packets;
    MkAssets_DmaTag(packets, 7, 0, 0);
    // One mesh of 36 indexes, three for each of the 12 triangles, given as a count with no index
    // list.
    s.ext.push_back({0x50E, MkAssets_MeshPayload(0, {{0, {}, 36}}, true)});
    s.ext.push_back({0x510, MkAssets_NativeDataPayload({{true, packets}})});
    RpWorld* world = Read(w);
    ASSERT_NE(world, nullptr);
    auto* sector = static_cast<RpWorldSector*>(world->sectors.items[0]);
    EXPECT_EQ(sector->vertices, nullptr);
    EXPECT_EQ(sector->triangles, nullptr);
    const RwMeshCache* cache = RpNativeWorldSectorGetMeshCache(sector);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->lengthOfMeshesArray, 1u);
    RpWorldDestroy(world);

    // Without the mesh extension first there is nothing to receive the data.
    std::swap(s.ext[0], s.ext[1]);
    EXPECT_EQ(Read(w), nullptr);
}

// Each broken world fails and leaves nothing registered (the sanitizer build checks leaks).
TEST_F(WorldTest, BrokenWorldsFail)
{
    struct Case
    {
        const char* what;
        void (*spoil)(MkAssets_tWorld&);
        RwInt32 code;
    };
    // The bad indexes are one past the end: vertex 8 of 0..7 and material 3 of 0..2. Both sit in
    // the second sector, so the first has already been read when the world is refused.
    const Case cases[] = {
        {"collision sector size", [](MkAssets_tWorld& w) { w.iColSectorSize = 1; },
         E_RW_BADVERSION},
        {"vertex index", [](MkAssets_tWorld& w) { w.aSectors[1].aPolygons[3].v2 = 8; }, E_RW_READ},
        {"material index", [](MkAssets_tWorld& w) { w.aSectors[1].aPolygons[3].uMaterial = 3; },
         E_RW_READ},
        {"user data of format 4",
         [](MkAssets_tWorld& w)
         {
             MkAssets_tUserArray a;
             a.uFormat = 4;
             w.aSectors[0].ext.push_back({0x11F, MkAssets_UserDataPayload({a})});
         },
         E_RW_READ},
    };
    for (const Case& k : cases)
    {
        MkAssets_tWorld w = Split(false);
        k.spoil(w);
        EXPECT_EQ(Read(w), nullptr) << k.what;
        EXPECT_EQ(LastError().errorCode, k.code) << k.what;
    }
    // Sectors, triangles or plane sectors beyond the world's counts run past what it reserved.
    MkStream_tWriter out;
    MkAssets_World(out, Split(false));
    // The world's chunk header and its struct's header, 12 bytes each, come before the counts.
    constexpr size_t kStruct = 12 + 12;
    for (size_t field : {16u, 24u, 28u})  // triangles 24, plane sectors 1, atomic sectors 2
    {
        std::vector<uint8_t> b = out.aBytes;
        // Lowers one count by one, such as 24 triangles to 23, while the sectors keep their data.
        // None of these low bytes is 0, so nothing borrows from the next byte. The fresh copy
        // leaves the other counts right.
        --b[kStruct + field];
        ASSERT_NE(Open(b, rwID_WORLD), nullptr);
        EXPECT_EQ(RpWorldStreamRead(stream), nullptr) << field;
    }
}

}  // namespace
