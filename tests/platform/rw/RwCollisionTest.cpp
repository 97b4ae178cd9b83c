#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/rw/RpCollision.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RpUserData.h"
#include "platform/rw/RpWorld.h"
#include "tests/platform/rw/RwTestEngine.h"

namespace
{

class RwCollision : public RwEngineFixture
{
protected:
    void AttachPlugins() override
    {
        ASSERT_GE(RpWorldSectorRegisterPlugin(sizeof(RpUserDataList), rwID_USERDATAPLUGINID,
                                              nullptr, _rpUserDataDestructor, nullptr),
                  0);
    }

    // A ground square (z = 0, -10..10) as two triangles and a wall at x = 10 (y -5..5, z 0..10).
    RpWorld* MakeWorld()
    {
        const RwBBox box = {{100, 100, 100}, {-100, -100, -100}};
        RpWorld* w = RpWorldCreate(&box);
        auto* s = static_cast<RpWorldSector*>(w->sectors.items[0]);
        const RwV3d verts[] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0},
                               {10, -5, 0},   {10, 5, 0},   {10, 5, 10}};
        const RpTriangle tris[] = {{{0, 1, 2}, 0}, {{0, 2, 3}, 0}, {{4, 5, 6}, 0}, {{0, 0, 1}, 0}};
        s->numVertices = 7;
        s->vertices = static_cast<RwV3d*>(RwMalloc(sizeof(verts)));
        std::memcpy(s->vertices, verts, sizeof(verts));
        s->numTriangles = 4;  // the last is degenerate
        s->triangles = static_cast<RpTriangle*>(RwMalloc(sizeof(tris)));
        std::memcpy(s->triangles, tris, sizeof(tris));
        return w;
    }
};

struct Hit
{
    RwInt32 index;
    RwReal distance;
    RwV3d normal;
};

RpCollisionTriangle* _Collect(RpIntersection*, RpWorldSector*, RpCollisionTriangle* t, RwReal d,
                              void* data)
{
    static_cast<std::vector<Hit>*>(data)->push_back({t->index, d, t->normal});
    return t;
}

RpCollisionTriangle* _First(RpIntersection*, RpWorldSector*, RpCollisionTriangle* t, RwReal d,
                            void* data)
{
    static_cast<std::vector<Hit>*>(data)->push_back({t->index, d, t->normal});
    return nullptr;
}

}  // namespace

TEST_F(RwCollision, LineAndSphereQueriesReportEveryTriangleMet)
{
    RpWorld* w = MakeWorld();
    std::vector<Hit> hits;

    RpIntersection down{};
    down.type = rpINTERSECTLINE;
    down.t.line = {{5, -2, 20}, {5, -2, -20}};
    ASSERT_EQ(RpCollisionWorldForAllIntersections(w, &down, _Collect, &hits), w);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_FLOAT_EQ(hits[0].distance, 0.5f);
    EXPECT_FLOAT_EQ(hits[0].normal.z, 1.0f);

    hits.clear();
    RpIntersection ahead{};
    ahead.type = rpINTERSECTLINE;
    ahead.t.line = {{0, 0, 1}, {600, 0, 1}};
    RpCollisionWorldForAllIntersections(w, &ahead, _Collect, &hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 2);
    EXPECT_NEAR(hits[0].distance, 10.0f / 600.0f, 1e-6f);

    hits.clear();
    RpIntersection ball{};
    ball.type = rpINTERSECTSPHERE;
    ball.t.sphere = {{9.5f, 0, 0.5f}, 1.0f};  // touches the ground's lower half and the wall
    RpCollisionWorldForAllIntersections(w, &ball, _Collect, &hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_FLOAT_EQ(hits[0].distance, 0.5f);  // centre 0.5 from the ground, radius 1
    EXPECT_EQ(hits[1].index, 2);

    hits.clear();
    RpCollisionWorldForAllIntersections(w, &ball, _First, &hits);
    EXPECT_EQ(hits.size(), 1u);  // the callback stopped the query

    hits.clear();
    ball.t.sphere = {{0, 0, 50}, 1.0f};
    RpCollisionWorldForAllIntersections(w, &ball, _Collect, &hits);
    EXPECT_TRUE(hits.empty());
    RpIntersection box{};
    box.type = rpINTERSECTBOX;
    EXPECT_EQ(RpCollisionWorldForAllIntersections(w, &box, _Collect, &hits), nullptr);
    RpWorldDestroy(w);
}

TEST_F(RwCollision, SectorUserDataArrays)
{
    RpWorld* w = MakeWorld();
    auto* s = static_cast<RpWorldSector*>(w->sectors.items[0]);
    EXPECT_EQ(RpWorldSectorGetUserDataArrayCount(s), 0);
    RpUserDataList* list = _rpUserDataListOf(rwPLUGINKIND_WORLDSECTOR, s);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(_rpUserDataListAddArray(list, "Collision.CollisionPoly", rpINTUSERDATA, 4), 0);
    ASSERT_EQ(_rpUserDataListAddArray(list, "names", rpSTRINGUSERDATA, 1), 1);
    EXPECT_EQ(_rpUserDataListAddArray(list, "bad", rpNAUSERDATAFORMAT, 1), -1);
    static_cast<RwChar**>(list->userData[1].data)[0] = static_cast<RwChar*>(RwCalloc(1, 4));
    EXPECT_EQ(RpWorldSectorGetUserDataArrayCount(s), 2);
    RpUserDataArray* a = RpWorldSectorGetUserDataArray(s, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->name, "Collision.CollisionPoly");
    static_cast<RwInt32*>(a->data)[3] = 17;
    EXPECT_EQ(RpWorldSectorGetUserDataArray(s, 2), nullptr);
    RpWorldDestroy(w);  // the destructor frees the arrays (checked under the sanitizers)
}

namespace
{

// A clump of one atomic in feet with z up (a 10 ft ground square as two triangles, an upright
// triangle 100 ft off, and a triangle with an index past the vertices), its frame turned and
// scaled into centimetres with y up as the shadow world's is.
RpClump* FeetClump(RpWorld* world, RwReal x0)
{
    RpGeometry* g = RpGeometryCreate(7, 4, rpGEOMETRYPOSITIONS);
    const RwV3d verts[7] = {{x0, 0, 0},       {x0 + 10, 0, 0},  {x0 + 10, 10, 0}, {x0, 10, 0},
                            {x0 + 100, 0, 0}, {x0 + 100, 5, 0}, {x0 + 100, 0, 5}};
    std::memcpy(g->morphTarget[0].verts, verts, sizeof verts);
    g->triangles[0] = {{0, 1, 2}, 0};
    g->triangles[1] = {{0, 2, 3}, 0};
    g->triangles[2] = {{4, 5, 6}, 0};
    g->triangles[3] = {{0, 1, 9}, 0};
    RpMorphTargetCalcBoundingSphere(&g->morphTarget[0], &g->morphTarget[0].boundingSphere);
    RpMaterial* m = RpMaterialCreate();
    RpGeometryAddMaterial(g, m);
    RpMaterialDestroy(m);
    RpAtomic* a = RpAtomicCreate();
    RpAtomicSetGeometry(a, g, 0);
    RpGeometryDestroy(g);
    RpClump* c = RpClumpCreate();
    RwFrame* f = RwFrameCreate();
    RpClumpSetFrame(c, f);
    RpAtomicSetFrame(a, f);
    RpClumpAddAtomic(c, a);
    const RwV3d xAxis = {1, 0, 0}, scale = {30.48f, 30.48f, 30.48f};
    RwFrameRotate(f, &xAxis, -90.0f, rwCOMBINEREPLACE);
    RwFrameScale(f, &scale, rwCOMBINEPOSTCONCAT);
    RpWorldAddClump(world, c);
    return c;
}

struct AtomicHits
{
    std::vector<RpAtomic*> atomics;
    std::vector<RwInt32> triangles;
    std::vector<RwV3d> firstCorners;
    std::vector<RwV3d> normals;
    bool bStopAtFirst = false;
};

RpCollisionTriangle* _TriangleHit(RpIntersection*, RpCollisionTriangle* t, RwReal, void* data)
{
    auto* hits = static_cast<AtomicHits*>(data);
    hits->triangles.push_back(t->index);
    hits->firstCorners.push_back(*t->vertices[0]);
    hits->normals.push_back(t->normal);
    return hits->bStopAtFirst ? nullptr : t;
}

RpAtomic* _AtomicHit(RpIntersection* is, RpWorldSector*, RpAtomic* a, RwReal, void* data)
{
    static_cast<AtomicHits*>(data)->atomics.push_back(a);
    RpAtomicForAllIntersections(a, is, _TriangleHit, data);
    return a;
}

}  // namespace

TEST_F(RwCollision, ASphereMeetsTheAtomicsNearItAndTheirTrianglesInWorldSpace)
{
    const RwBBox box = {{20000, 20000, 20000}, {-20000, -20000, -20000}};
    RpWorld* w = RpWorldCreate(&box);
    RpClump* near = FeetClump(w, 0.0f);
    RpClump* far = FeetClump(w, 400.0f);
    // A sphere 1 m across resting on the square's middle: (5, 5, 0) ft is (152.4, 0, -152.4) cm.
    RpIntersection sphere{};
    sphere.type = rpINTERSECTSPHERE;
    sphere.t.sphere = {{152.4f, 30.0f, -152.4f}, 50.0f};
    AtomicHits hits;
    ASSERT_EQ(RpWorldForAllAtomicIntersections(w, &sphere, _AtomicHit, &hits), w);
    ASSERT_EQ(hits.atomics.size(), 1u) << "the far clump's atomic lies beyond its bound";
    EXPECT_EQ(RpAtomicGetFrame(hits.atomics[0]), RpClumpGetFrame(near));
    // Both halves of the square (the sphere sits on their shared edge), not the upright one far
    // off nor the one with a bad index; corners and normals as the geometry holds them (feet).
    ASSERT_EQ(hits.triangles, (std::vector<RwInt32>{0, 1}));
    EXPECT_FLOAT_EQ(hits.firstCorners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(hits.normals[0].z, 1.0f);

    // Lifted clear of the ground it meets nothing; a callback answering null stops the walk.
    sphere.t.sphere.center.y = 60.0f;
    hits = {};
    RpWorldForAllAtomicIntersections(w, &sphere, _AtomicHit, &hits);
    EXPECT_TRUE(hits.triangles.empty());
    sphere.t.sphere.center.y = 30.0f;
    hits = {};
    hits.bStopAtFirst = true;
    RpWorldForAllAtomicIntersections(w, &sphere, _AtomicHit, &hits);
    EXPECT_EQ(hits.triangles.size(), 1u);
    // The upright triangle 100 ft out along x.
    sphere.t.sphere = {{101.0f * 30.48f, 60.0f, -30.0f}, 40.0f};
    hits = {};
    RpWorldForAllAtomicIntersections(w, &sphere, _AtomicHit, &hits);
    EXPECT_EQ(hits.triangles, (std::vector<RwInt32>{2}));
    // Only spheres are asked.
    RpIntersection line{};
    line.type = rpINTERSECTLINE;
    EXPECT_EQ(RpWorldForAllAtomicIntersections(w, &line, _AtomicHit, &hits), nullptr);
    EXPECT_EQ(RpAtomicForAllIntersections(hits.atomics[0], &line, _TriangleHit, &hits), nullptr);

    for (RpClump* c : {near, far})
    {
        RpWorldRemoveClump(w, c);
        RpClumpDestroy(c);
    }
    RpWorldDestroy(w);
}
