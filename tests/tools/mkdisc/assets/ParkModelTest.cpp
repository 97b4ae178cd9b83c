// The ballparks' drawn models: every park's day and night model on the sample disc, read back by
// the clump reader, with the figures the generator names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwTexture.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamTextures.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/game/SampleParks.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "GameTestPaths.h"

namespace
{

class ParkModelTest : public AssetFixture
{
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        Cdvd_SetImagePath(GAME_TEST_BINARY_DIR "/disc/sample.iso");
        Cdvd_Reset();
        FileSys_ResetAsync();
        ClRwFileSys::init();
        // The parks' dictionary, so the models' materials find their textures.
        if (Open(Member("STADIUMS.DIR", "PARK01d.txd"), rwID_TEXDICTIONARY) != nullptr)
            dict = RwTexDictionaryStreamRead(stream);
        ASSERT_NE(dict, nullptr);
        RwTexDictionarySetCurrent(dict);
    }
    void TearDown() override
    {
        if (dict != nullptr)
            RwTexDictionaryDestroy(dict);
        AssetFixture::TearDown();
    }
    RwTexDictionary* dict = nullptr;

    static std::vector<uint8_t> Member(const char* archive, const std::string& name)
    {
        const int h = ClRwFileSys::openDirFile(archive, 0, 0);
        EXPECT_GT(h, 0) << archive;
        std::vector<uint8_t> out(ClRwFileSys::getFileInDirSize(h, name.c_str()));
        EXPECT_FALSE(out.empty()) << name;
        if (!out.empty())
        {
            EXPECT_EQ(ClRwFileSys::readFileFromDir(h, name.c_str(), out.data(), 0), 1) << name;
        }
        ClRwFileSys::closeDirFile(h, 0);
        return out;
    }

    RpClump* ReadModel(const std::vector<uint8_t>& bytes)
    {
        if (Open(bytes, rwID_CLUMP) == nullptr)
            return nullptr;
        return RpClumpStreamRead(stream);
    }
};

RpGeometry* Geometry(RpClump* c, int i)
{
    return static_cast<RpAtomic*>(c->atomics.items[i])->geometry;
}

// The texture of the field atomic's surface at (x, y): the material of the highest triangle
// there (the mound stands on the ground), and its height.
std::string GroundTextureAt(RpGeometry* g, float x, float y, float* pz = nullptr)
{
    std::string best;
    float top = -1e30f;
    for (RwUInt16 m = 0; m < g->mesh->numMeshes; ++m)
    {
        const RpMesh& mesh = g->mesh->meshes[m];
        for (RwUInt32 q = 0; q + 3 < mesh.numIndices; q += 4)
            for (int t = 0; t < 2; ++t)
            {
                const RwUInt16* i = mesh.indices + q + t;
                const RwV3d& a = g->morphTarget[0].verts[i[0]];
                const RwV3d& b = g->morphTarget[0].verts[i[1]];
                const RwV3d& c = g->morphTarget[0].verts[i[2]];
                const float d = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                if (d == 0)
                    continue;
                const float u = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / d;
                const float v = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / d;
                if (u < 0 || v < 0 || u + v > 1)
                    continue;
                const std::string name =
                    mesh.material->texture != nullptr ? mesh.material->texture->name : "";
                if (name.rfind("lm_", 0) == 0 || name == MkAssets_kTexChalk)
                    continue;  // layers over the ground
                const float z = a.z + u * (b.z - a.z) + v * (c.z - a.z);
                if (z > top)
                {
                    top = z;
                    best = name;
                }
            }
    }
    if (pz != nullptr)
        *pz = top;
    return best;
}

TEST_F(ParkModelTest, EveryParkHasFourAtomicsOfGroupsOfFourWithinTheTriangleBudget)
{
    for (int iPark = 0; iPark < MKGAME_PARK_CNT; ++iPark)
        for (const char c : {'d', 'n'})
        {
            const std::string name = std::string(MkAssets_apszParkStems[iPark]) + c + ".dff";
            RpClump* clump = ReadModel(Member("STADIUMS.DIR", name));
            ASSERT_NE(clump, nullptr) << name;
            ASSERT_EQ(clump->atomics.count, MkAssets_kParkAtomics) << name;
            int triangles = 0;
            for (int a = 0; a < MkAssets_kParkAtomics; ++a)
            {
                RpGeometry* g = Geometry(clump, a);
                ASSERT_NE(g->mesh, nullptr);
                EXPECT_EQ(g->mesh->flags, 0x100u) << name;
                EXPECT_NE(g->flags & rpGEOMETRYPRELIT, 0u);
                for (RwUInt16 m = 0; m < g->mesh->numMeshes; ++m)
                {
                    const RpMesh& mesh = g->mesh->meshes[m];
                    EXPECT_EQ(mesh.numIndices % 4, 0u) << name;
                    for (RwUInt32 q = 0; q < mesh.numIndices; q += 4)
                        triangles += mesh.indices[q + 3] == mesh.indices[q + 2] ? 1 : 2;
                }
            }
            EXPECT_GE(triangles, MkAssets_kParkTrianglesMin) << name;
            EXPECT_LE(triangles, MkAssets_kParkTrianglesMax) << name;
            RpClumpDestroy(clump);
        }
}

TEST_F(ParkModelTest, TheFieldsFiguresAndTheWallsTheBallHits)
{
    RpClump* clump = ReadModel(MkAssets_ParkModelBytes(MkAssets_kSamplePark, false));
    ASSERT_NE(clump, nullptr);
    RpGeometry* field = Geometry(clump, 0);
    const float r = MkAssets_kMoundDistance / std::sqrt(2.0f);  // the rubber
    const float d = 1.0f / std::sqrt(2.0f);
    struct Case
    {
        float x, y;
        const char* texture;
    } cases[] = {
        {r + 90 * d, r + 90 * d, MkAssets_kTexDirt},     // inside the 95 ft arc, behind second
        {r + 100 * d, r + 100 * d, MkAssets_kTexGrass},  // beyond it
        {45, 0.5f, MkAssets_kTexDirt},                   // the path to first
        {70, 20, MkAssets_kTexGrass},                    // the infield grass
        {MkAssets_kBasePath - 1, MkAssets_kBasePath / 2, MkAssets_kTexDirt},  // first to second
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroundTextureAt(field, c.x, c.y), c.texture) << c.x << ", " << c.y;
    // The warning track: dirt within 15 ft of the centre-field wall, grass 25 ft in.
    const float cf = MkAssets_WallDistanceAt(MkAssets_kSamplePark, 3.14159265f / 4);
    EXPECT_EQ(GroundTextureAt(field, (cf - 8) * d, (cf - 8) * d), MkAssets_kTexDirt);
    EXPECT_EQ(GroundTextureAt(field, (cf - 25) * d, (cf - 25) * d), MkAssets_kTexGrass);
    // The mound: 10 inches high at the rubber, level with the field 9 ft out.
    float z = 0;
    EXPECT_EQ(GroundTextureAt(field, r + 0.3f, r + 0.3f, &z), MkAssets_kTexDirt);
    EXPECT_NEAR(z, 10.0f / 12.0f, 1e-4f);
    // Bases 90 ft apart, chalked foul lines on both axes.
    bool bFirst = false, bSecond = false;
    for (RwInt32 v = 0; v < field->numVertices; ++v)
    {
        const RwV3d& p = field->morphTarget[0].verts[v];
        bFirst = bFirst || (std::fabs(p.x - (90 + MkAssets_kBaseSide / 2)) < 1e-3f && p.z > 0.2f);
        bSecond = bSecond || (std::fabs(p.y - (90 + MkAssets_kBaseSide / 2)) < 1e-3f &&
                              std::fabs(p.x - (90 + MkAssets_kBaseSide / 2)) < 1e-3f);
    }
    EXPECT_TRUE(bFirst);
    EXPECT_TRUE(bSecond);
    // The edges are cut along the arcs, not stepped cell by cell: behind the bases no dirt
    // reaches past the 95 ft arc and the edge's points lie on it; the bases stand 3 inches.
    int onArc = 0;
    float baseTop = 0;
    for (RwUInt16 m = 0; m < field->mesh->numMeshes; ++m)
    {
        const RpMesh& mesh = field->mesh->meshes[m];
        const std::string name =
            mesh.material->texture != nullptr ? mesh.material->texture->name : "";
        for (RwUInt32 i = 0; i < mesh.numIndices; ++i)
        {
            const RwV3d& p = field->morphTarget[0].verts[mesh.indices[i]];
            if (name == MkAssets_kTexBase && std::hypot(p.x - 90, p.y) < 1.0f)
                baseTop = std::max(baseTop, p.z);
            if (name != MkAssets_kTexDirt || p.x < 100 || p.y < 100 || p.z > 0.01f)
                continue;
            const float arc = std::hypot(p.x - r, p.y - r);
            if (std::hypot(p.x, p.y) > 250.0f)
                continue;  // the warning track's dirt far beyond
            EXPECT_LE(arc, MkAssets_kInfieldArc + 0.05f) << p.x << ", " << p.y;
            onArc += std::fabs(arc - MkAssets_kInfieldArc) < 0.05f;
        }
    }
    EXPECT_GT(onArc, 20);
    EXPECT_FLOAT_EQ(baseTop, MkAssets_kBaseHeight);
    // The outfield wall stands on the table's points at the table's heights.
    RpGeometry* outfield = Geometry(clump, 1);
    for (int i = 0; i < 8; ++i)
    {
        const MkAssets_tPoint w = MkAssets_WallPoint(MkAssets_kSamplePark, i);
        float top = -1;
        for (RwInt32 v = 0; v < outfield->numVertices; ++v)
        {
            const RwV3d& p = outfield->morphTarget[0].verts[v];
            if (std::fabs(p.x - w.x) < 1e-3f && std::fabs(p.y - w.y) < 1e-3f)
                top = std::max(top, p.z);
        }
        EXPECT_GE(top, float(MkAssets_kSamplePark.as8Height[i])) << i;
    }
    // The backstop's foot lies at the stadium record's distance behind home.
    bool bBackstop = false;
    for (int a : {2, 3})
    {
        RpGeometry* g = Geometry(clump, a);
        for (RwInt32 v = 0; v < g->numVertices; ++v)
        {
            const RwV3d& p = g->morphTarget[0].verts[v];
            bBackstop = bBackstop || (std::fabs(-(p.x + p.y) / std::sqrt(2.0f) -
                                                float(MkGame_BackstopDistance(0))) < 0.01f &&
                                      p.z == MkAssets_kBackstopHeight);
        }
    }
    EXPECT_TRUE(bBackstop);
    RpClumpDestroy(clump);
}

TEST_F(ParkModelTest, TowersStandOnTheTowerPointsAndNightLightDiffersFromDay)
{
    RpClump* day = ReadModel(MkAssets_ParkModelBytes(MkAssets_kSamplePark, false));
    RpClump* night = ReadModel(MkAssets_ParkModelBytes(MkAssets_kSamplePark, true));
    ASSERT_NE(day, nullptr);
    ASSERT_NE(night, nullptr);
    const std::vector<MkAssets_tTower> towers = MkAssets_ParkTowers(0);
    ASSERT_FALSE(towers.empty());
    for (const MkAssets_tTower& t : towers)
    {
        bool bFound = false;
        for (int a = 1; a < MkAssets_kParkAtomics; ++a)
        {
            RpGeometry* g = Geometry(day, a);
            for (RwInt32 v = 0; v < g->numVertices && !bFound; ++v)
            {
                const RwV3d& p = g->morphTarget[0].verts[v];
                bFound =
                    std::fabs(p.x - t.fX) <= 3.01f && std::fabs(p.y - t.fY) <= 3.01f && p.z == t.fZ;
            }
        }
        EXPECT_TRUE(bFound) << t.fX << ", " << t.fY;
    }
    // Open parks stand four, six or eight towers, every one behind the stands (clear of every
    // stand quad's foot), and their lamps light above the stands; a dome or a roof has none.
    // Every bank on a tower throws a lens flare; the lamps under a dome throw none (a ring of
    // them over every view drew flare ghosts all over the field).
    for (int park = 0; park < MKGAME_PARK_CNT; ++park)
    {
        const MkGame_tParkStyle style = MkGame_ParkStyle(park);
        const std::vector<MkAssets_tTower> ts = MkAssets_ParkTowers(park);
        const MkAssets_tParkLamps lamps = MkAssets_ParkLamps(park);
        SCOPED_TRACE(park);
        if (style.cRoof == 'D')
        {
            EXPECT_TRUE(lamps.aFlare.empty());
        }
        if (style.cRoof != 'O')
        {
            EXPECT_TRUE(ts.empty());
            EXPECT_FALSE(lamps.aMajor.empty()) << "the roof carries the lamps";
            continue;
        }
        EXPECT_EQ(lamps.aFlare.size(), ts.size());
        EXPECT_EQ(int(ts.size()), style.iTowers);
        EXPECT_TRUE(ts.size() == 4 || ts.size() == 6 || ts.size() == 8);
        const MkAssets_tParkWalls walls = MkAssets_ParkWalls(park, MkAssets_apszParkStems[park]);
        float top = 0;
        for (const MkAssets_tStandQuad& q : MkAssets_StandQuads(walls))
            for (const MkAssets_tV3& p : q.p)
            {
                top = std::max(top, p.z);
                for (const MkAssets_tTower& t : ts)
                    EXPECT_GT(std::hypot(p.x - t.fX, p.y - t.fY), 3.0f) << t.fX << ", " << t.fY;
            }
        for (const MkAssets_tTower& t : ts)
            EXPECT_GT(t.fZ, top);
    }
    // The same shapes, lit otherwise: the floodlit field is clearly darker at night than by day
    // (at 83 % of the day's light it looked no darker).
    RpGeometry* gd = Geometry(day, 0);
    RpGeometry* gn = Geometry(night, 0);
    ASSERT_EQ(gd->numVertices, gn->numVertices);
    long sumDay = 0, sumNight = 0;
    for (RwInt32 v = 0; v < gd->numVertices; ++v)
    {
        sumDay += gd->preLitLum[v].green;
        sumNight += gn->preLitLum[v].green;
    }
    EXPECT_LT(double(sumNight), 0.75 * double(sumDay));
    RpClumpDestroy(day);
    RpClumpDestroy(night);
}

}  // namespace
