// The sample ballpark as the game finds it: read from the sample disc image through the disc
// file system and the archive reader, then from memory by the world reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpUserData.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwTexture.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/game/Stadium.h"
#include "src/stream/StreamExtensions.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamTextures.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/resources/Crowd.h"
#include "tools/mkdisc/assets/Ballpark.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "tools/mkdisc/resources/DynamicObjects.h"
#include "tools/mkdisc/resources/Stadium.h"
#include "GameTestPaths.h"

namespace
{

class BallparkTest : public AssetFixture
{
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        Cdvd_SetImagePath(GAME_TEST_BINARY_DIR "/disc/sample.iso");
        Cdvd_Reset();
        FileSys_ResetAsync();
        ClRwFileSys::init();
    }

    // Reads one member of an archive of the sample disc.
    static std::vector<uint8_t> Member(const char* archive, const char* name)
    {
        const int h = ClRwFileSys::openDirFile(archive, 0, 0);
        EXPECT_GT(h, 0) << archive;
        std::vector<uint8_t> out(ClRwFileSys::getFileInDirSize(h, name));
        EXPECT_FALSE(out.empty()) << name;
        if (!out.empty())
        {
            EXPECT_EQ(ClRwFileSys::readFileFromDir(h, name, out.data(), 0), 1) << name;
        }
        ClRwFileSys::closeDirFile(h, 0);
        return out;
    }
};

TEST_F(BallparkTest, WorldOnTheSampleDiscMatchesTheGenerator)
{
    const MkAssets_tBallpark park = MkAssets_MakeBallpark(MkAssets_kSamplePark);
    const std::string stem = MkAssets_kSamplePark.pszStem;

    // The park's dictionary first, as the stadium loader does, so the world's materials
    // find their textures.
    ASSERT_NE(Open(Member("STADIUMS.DIR", (stem + "d.txd").c_str()), rwID_TEXDICTIONARY), nullptr);
    RwTexDictionary* dict = RwTexDictionaryStreamRead(stream);
    ASSERT_NE(dict, nullptr);
    // The park's own, the crowd and flag frames and the dynamic objects' textures.
    EXPECT_EQ(RwTexDictionaryCount(dict), MKRES_PARK_TEXTURES + MKCROWD_FRAMES +
                                              MKCROWD_FLAG_FRAMES + MKRES_DYNAMIC_OBJECT_TEXTURES);
    RwTexDictionarySetCurrent(dict);

    ASSERT_NE(Open(Member("STADIUMS.DIR", (stem + ".bsp").c_str()), rwID_WORLD), nullptr);
    RpWorld* world = RpWorldStreamRead(stream);
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(RpWorldGetNumWorldSectors(world), 1);
    auto* sector = static_cast<RpWorldSector*>(world->sectors.items[0]);
    ASSERT_EQ(sector->numTriangles, static_cast<RwInt32>(park.aPolygons.size()));
    EXPECT_EQ(sector->numVertices, static_cast<RwInt32>(park.afPositions.size() / 3));
    EXPECT_NE(world->matList.materials[0]->texture, nullptr) << "grass found in the dictionary";

    // One surface per triangle, in triangle order, in user-data array 0.
    ASSERT_GE(RpWorldSectorGetUserDataArrayCount(sector), 1);
    const RpUserDataArray* surfaces = RpWorldSectorGetUserDataArray(sector, 0);
    EXPECT_STREQ(surfaces->name, MkAssets_kSurfaceArrayName);
    ASSERT_EQ(surfaces->numElements, sector->numTriangles);
    int counts[32] = {};
    for (RwInt32 i = 0; i < surfaces->numElements; ++i)
    {
        const RwInt32 s = static_cast<const RwInt32*>(surfaces->data)[i];
        ASSERT_EQ(s, park.aiSurfaces[static_cast<size_t>(i)]) << i;
        ++counts[s & 0xFF];
    }
    EXPECT_GT(counts[MKASSETS_SURFACE_DIRT], 0);
    EXPECT_GT(counts[MKASSETS_SURFACE_GRASS], 0);
    // Outfield wall 14, the side walls 4 and the short walls to the poles 4; the backstop 2;
    // the stands as the drawn model has them, two triangles a quad (one where a facing narrows
    // to a point).
    EXPECT_EQ(counts[MKASSETS_SURFACE_PAD], 22);
    EXPECT_EQ(counts[MKASSETS_SURFACE_FENCE], 2);
    auto area = [](const MkAssets_tV3& a, const MkAssets_tV3& b, const MkAssets_tV3& c)
    {
        const float e[3] = {b.x - a.x, b.y - a.y, b.z - a.z},
                    f[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
        return std::hypot(e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2],
                          e[0] * f[1] - e[1] * f[0]);
    };
    int crowd = 0;
    for (const MkAssets_tStandQuad& q : MkAssets_StandQuads(MkAssets_kSamplePark))
        if (q.bCollides)
            crowd +=
                (area(q.p[0], q.p[1], q.p[2]) > 1e-3f) + (area(q.p[0], q.p[2], q.p[3]) > 1e-3f);
    EXPECT_EQ(counts[MKASSETS_SURFACE_CROWD], crowd);
    EXPECT_GT(crowd, 100);
    EXPECT_EQ(counts[MKASSETS_SURFACE_HOMERUN], 14);
    EXPECT_EQ(counts[MKASSETS_SURFACE_FOULPOLE], 16);
    for (const MkAssets_tMarker& m : MkAssets_aMarkers)
    {
        EXPECT_EQ(counts[m.iSurface], 1) << m.iSurface;
    }

    // The backstop stands at the stadium record's backstop distance behind home plate, and the
    // home-run line reaches 300 ft.
    float highestLine = 0;
    for (RwInt32 i = 0; i < sector->numTriangles; ++i)
    {
        const int32_t s = park.aiSurfaces[static_cast<size_t>(i)];
        for (RwUInt16 v : sector->triangles[i].vertIndex)
        {
            const RwV3d& p = sector->vertices[v];
            if (s == MKASSETS_SURFACE_FENCE)
            {
                EXPECT_NEAR(-(p.x + p.y) / std::sqrt(2.0f), MkGame_BackstopDistance(0), 0.01f);
            }
            if (s == MKASSETS_SURFACE_HOMERUN)
            {
                highestLine = std::max(highestLine, p.z);
            }
        }
    }
    EXPECT_FLOAT_EQ(highestLine, MkAssets_kHomeRunLineTop);

    // The collision tree covers every triangle exactly once.
    const RpCollisionData* coll = RpCollisionWorldSectorGetData(sector);
    ASSERT_NE(coll, nullptr);
    ASSERT_EQ(coll->numTriangles, sector->numTriangles);
    std::vector<int> seen(static_cast<size_t>(sector->numTriangles), 0);
    for (RwUInt32 l = 0; l < coll->tree->numLeafNodes; ++l)
    {
        const RpCollBSPLeafNode& leaf = coll->tree->leafNodes[l];
        for (int k = 0; k < leaf.numPolygons; ++k)
            ++seen[coll->triangleMap[leaf.firstPolygon + k]];
    }
    for (int n : seen)
        ASSERT_EQ(n, 1);

    // The wall stands where the stadium record says: the left-field line point at its
    // distance, as high as its height.
    float leftLineTop = 0;
    for (RwInt32 i = 0; i < sector->numTriangles; ++i)
    {
        if (park.aiSurfaces[static_cast<size_t>(i)] != MKASSETS_SURFACE_PAD)
            continue;
        for (RwUInt16 v : sector->triangles[i].vertIndex)
        {
            const RwV3d& p = sector->vertices[v];
            if (std::fabs(p.x) < 0.01f &&
                std::fabs(p.y - MkAssets_kSamplePark.as16Distance[0]) < 0.01f)
                leftLineTop = std::max(leftLineTop, p.z);
        }
    }
    EXPECT_FLOAT_EQ(leftLineTop, MkAssets_kSamplePark.as8Height[0]);
    RpWorldDestroy(world);
    RwTexDictionaryDestroy(dict);
}

TEST_F(BallparkTest, WallsAgreeWithTheStadiumRecordOnTheDisc)
{
    const std::vector<uint8_t> db = Member("STATS\\STATS.BIN", "STADIUMDB.BIN");
    ASSERT_GE(db.size(), 12 + sizeof(Stadium_tData));
    Stadium_tData record;
    std::memcpy(&record, db.data() + 12, sizeof(record));
    EXPECT_STREQ(record.aFILE_NAME, MkAssets_kSamplePark.pszStem);
    EXPECT_EQ(record.fBACKSTOP_DISTANCE, static_cast<float>(MkGame_BackstopDistance(0)));
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(record.as16DIST_FROM_WALL[i], MkAssets_kSamplePark.as16Distance[i]) << i;
        EXPECT_EQ(record.as8HEIGHT_OF_WALL[i], MkAssets_kSamplePark.as8Height[i]) << i;
    }
}

TEST_F(BallparkTest, EveryParkOfTheDatabaseHasItsWorldOnTheDisc)
{
    const std::vector<uint8_t> db = Member("STATS\\STATS.BIN", "STADIUMDB.BIN");
    ASSERT_EQ(db.size(), 12 + MKGAME_PARK_CNT * sizeof(Stadium_tData));
    for (int iPark = 0; iPark < MKGAME_PARK_CNT; ++iPark)
    {
        Stadium_tData record;
        std::memcpy(&record, db.data() + 12 + iPark * sizeof(record), sizeof(record));
        const std::string name = std::string(record.aFILE_NAME) + ".bsp";
        ASSERT_NE(Open(Member("STADIUMS.DIR", name.c_str()), rwID_WORLD), nullptr) << name;
        RpWorld* world = RpWorldStreamRead(stream);
        ASSERT_NE(world, nullptr) << name;
        RpWorldDestroy(world);
    }
}

TEST_F(BallparkTest, BallOnTheSampleDiscIsOneRigidAtomic)
{
    ASSERT_NE(Open(Member("SYSTEM.DIR", "ball_d00.dff"), rwID_CLUMP), nullptr);
    RpClump* clump = RpClumpStreamRead(stream);
    ASSERT_NE(clump, nullptr);
    EXPECT_EQ(RpClumpGetNumAtomics(clump), 1);
    EXPECT_EQ(RwFrameCount(RpClumpGetFrame(clump)), 1);
    RpClumpDestroy(clump);
}

}  // namespace

namespace
{
RpAtomic* _CheckSkyAtomic(RpAtomic* atomic, void* pData)
{
    auto* pGroups = static_cast<int*>(pData);
    const RpGeometry* g = RpAtomicGetGeometry(atomic);
    if (g == nullptr || g->mesh == nullptr)
        return atomic;
    const RwV3d* v = g->morphTarget[0].verts;
    float fLowest = 0.0f;
    for (RwInt32 i = 0; i < g->numVertices; ++i)
        fLowest = std::min(fLowest, v[i].y);
    // Cameras above the stands look below the horizon.
    EXPECT_LT(fLowest, -0.2f * MKRES_SKY_RADIUS_FT);
    for (RwUInt16 m = 0; m < g->mesh->numMeshes; ++m)
    {
        const RpMesh& mesh = g->mesh->meshes[m];
        for (RwUInt32 q = 0; q + 3 < mesh.numIndices; q += 4)
        {
            // The stadium pipeline draws the group's first triangle only when it winds this way
            // as seen from the dome's middle; the rest of the group follows it.
            const RwV3d& a = v[mesh.indices[q]];
            const RwV3d& b = v[mesh.indices[q + 1]];
            const RwV3d& c = v[mesh.indices[q + 2]];
            const RwV3d e1 = {b.x - a.x, b.y - a.y, b.z - a.z};
            const RwV3d e2 = {c.x - a.x, c.y - a.y, c.z - a.z};
            const RwV3d n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z,
                             e1.x * e2.y - e1.y * e2.x};
            EXPECT_GT(n.x * a.x + n.y * a.y + n.z * a.z, 0.0f) << "group " << q / 4;
            ++*pGroups;
        }
    }
    return atomic;
}
}  // namespace

TEST_F(BallparkTest, SkyDomesFaceTheirInsideAndReachBelowTheHorizon)
{
    for (const bool bNight : {false, true})
    {
        ASSERT_NE(Open(MkRes_SkyDome(1, bNight), rwID_CLUMP), nullptr);
        RpClump* clump = RpClumpStreamRead(stream);
        ASSERT_NE(clump, nullptr);
        int iGroups = 0;
        RpClumpForAllAtomics(clump, _CheckSkyAtomic, &iGroups);
        EXPECT_EQ(iGroups, MKRES_SKY_RINGS * MKRES_SKY_SEGMENTS + (bNight ? MKRES_NIGHT_STARS : 0));
        RpClumpDestroy(clump);
    }
}

namespace
{
// Counts the home-run board's groups seen from home plate (textured: their corners take different
// texels) and from behind (one texel, so no lettering reads mirrored there).
struct BoardSides
{
    int iFront = 0, iBack = 0;
};
RpAtomic* _CheckBoardAtomic(RpAtomic* atomic, void* pData)
{
    auto* pSides = static_cast<BoardSides*>(pData);
    const RpGeometry* g = RpAtomicGetGeometry(atomic);
    if (g == nullptr || g->mesh == nullptr || g->numTexCoordSets < 1)
        return atomic;
    const RwV3d* v = g->morphTarget[0].verts;
    const RwTexCoords* uv = g->texCoords[0];
    for (RwUInt16 m = 0; m < g->mesh->numMeshes; ++m)
    {
        const RpMesh& mesh = g->mesh->meshes[m];
        for (RwUInt32 q = 0; q + 3 < mesh.numIndices; q += 4)
        {
            const RwV3d& a = v[mesh.indices[q]];
            const RwV3d& b = v[mesh.indices[q + 1]];
            const RwV3d& c = v[mesh.indices[q + 2]];
            const RwV3d e1 = {b.x - a.x, b.y - a.y, b.z - a.z};
            const RwV3d e2 = {c.x - a.x, c.y - a.y, c.z - a.z};
            const RwV3d n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z,
                             e1.x * e2.y - e1.y * e2.x};
            // Seen from home plate (the origin) when its first triangle winds the drawn way.
            const bool bFront = n.x * a.x + n.y * a.y + n.z * a.z > 0.0f;
            bool bOneTexel = true;
            for (int k = 1; k < 4; ++k)
            {
                const RwTexCoords& t0 = uv[mesh.indices[q]];
                const RwTexCoords& tk = uv[mesh.indices[q + RwUInt32(k)]];
                bOneTexel = bOneTexel && t0.u == tk.u && t0.v == tk.v;
            }
            EXPECT_EQ(bOneTexel, !bFront) << "group " << q / 4;
            ++(bFront ? pSides->iFront : pSides->iBack);
        }
    }
    return atomic;
}
}  // namespace

TEST_F(BallparkTest, TheHomeRunBoardReadsFromHomeAndIsPlainFromBehind)
{
    ASSERT_NE(Open(MkRes_ScoreboardModel(300.0f, 300.0f, 40.0f), rwID_CLUMP), nullptr);
    RpClump* clump = RpClumpStreamRead(stream);
    ASSERT_NE(clump, nullptr);
    BoardSides sides;
    RpClumpForAllAtomics(clump, _CheckBoardAtomic, &sides);
    EXPECT_EQ(sides.iFront, 1);
    EXPECT_EQ(sides.iBack, 1);
    RpClumpDestroy(clump);
}
