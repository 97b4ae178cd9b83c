// The 2D mesh kit: pools and index strings, outline collection, tessellation and strokes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "src/movie/Mesh.h"
#include "tests/movie/ShapeBytes.h"

namespace
{

// Exercises the mesh code bottom up, from the index, vertex and texture pools through outline
// filling and strokes to drawing. The pools and theEdgeList are global, so the fixture resets them
// before each test; expected slot numbers such as vertex 1 or texture slot 1 depend on that. The
// usual path is an outline collected in theEdgeList, emitted into a CMesh, then read back from its
// string: MeshEntries gives texture and repeat entries too, while MeshVertices is checked as
// triangle corners, three to a triangle.
struct Mesh : testing::Test
{
    CMesh mesh = {};
    void SetUp() override
    {
        EList_Init();
        mesh.Init();
        theEdgeList.Init();
        // The corner UVs run round the unit square in outline order, with no reference point. The
        // rectangle test relies on them: its third corner must read u = 1, stored as 32768.
        const RwV2d u0 = {0, 0}, u1 = {1, 0}, u2 = {1, 1}, u3 = {0, 1};
        theEdgeList.SetUV(nullptr, &u0, &u1, &u2, &u3);
    }
    static void Outline(const std::vector<Vector2_structVector>& pts, bool bClose = true)
    {
        theEdgeList.Init();
        for (const Vector2_structVector& p : pts)
            theEdgeList.AddPoint(&p);
        if (bClose)
            theEdgeList.CloseEdge();
    }
};

// A string is built from two-entry cells. The pointer each append returns is the one to pass to
// the next append, while the first pointer, a, stays the handle for reading and freeing the whole
// string.
TEST_F(Mesh, StringGrowsThroughAJumpAndFreesEveryEntry)
{
    short* a = _vertInxTable.AddToString(nullptr, 1);  // cell 0
    short* b = _vertInxTable.AddToString(nullptr, 2);  // cell 1 blocks a's next cell
    ASSERT_EQ(a, _vertInxTable.pBuffer);
    ASSERT_EQ(b, _vertInxTable.pBuffer + 2);
    short* end = _vertInxTable.AddToString(a, 3);  // jump from entry 1 to cell 2
    // Cell 1, entries 2 and 3, belongs to b, so the string goes on at entry 4. That is three past
    // entry 1, and the jump stores the distance 3 on top of EList_kJump.
    EXPECT_EQ(uint16_t(a[1]), EList_kJump + 3);
    EXPECT_EQ(end, _vertInxTable.pBuffer + 4);
    end = _vertInxTable.AddToString(end, 4);  // second entry of cell 2, end in cell 3
    EXPECT_EQ(end, _vertInxTable.pBuffer + 6);
    EXPECT_EQ(uint16_t(*end), EList_kEnd);
    end = _vertInxTable.AddToString(end, 5);
    EXPECT_EQ((std::vector<uint16_t>{1, 3, 4, 5}), MeshEntries(a));
    _vertInxTable.RemoveString(a);
    // These are the entries of cells 0, 2 and 3, so freeing has to follow the jump. Entries 2 and
    // 3 are left out because b still owns them.
    for (int i : {0, 1, 4, 5, 6, 7})
        EXPECT_EQ(_vertInxTable.pBuffer[i], 0) << "entry " << i;
    EXPECT_EQ((std::vector<uint16_t>{2}), MeshEntries(b));
    // The lowest free cell is taken again.
    EXPECT_EQ(_vertInxTable.AddToString(nullptr, 9), _vertInxTable.pBuffer);
}

TEST_F(Mesh, FreeingReturnsVerticesAndTextureSlotsLowestFirst)
{
    // Made-up addresses: the textures only have to be told apart here, so nothing on this path may
    // read through them.
    auto* t1 = reinterpret_cast<RwTexture*>(0x1000);
    auto* t2 = reinterpret_cast<RwTexture*>(0x2000);
    CMesh other = {};
    other.Init();
    Outline({{0, 0}, {10, 0}, {0, 10}});
    theEdgeList.SetTexture(t1);
    theEdgeList.Trianglate(&mesh);  // vertices 1-3, slot 1
    theEdgeList.SetTexture(t2);
    theEdgeList.Trianglate(&other);  // vertices 4-6, slot 2
    EXPECT_EQ((std::vector<uint16_t>{EList_kTexture + 1, 1, 2, 3}),
              MeshEntries(mesh.pStartOfVertexString));
    EXPECT_EQ((std::vector<uint16_t>{EList_kTexture + 2, 4, 5, 6}),
              MeshEntries(other.pStartOfVertexString));
    mesh.DeInit();
    EXPECT_EQ(mesh.pStartOfVertexString, nullptr);
    // Handing out starts at slot 1 in both pools, so after the first mesh is freed both free
    // pointers must move back there, although the other mesh still holds vertices 4-6 and texture
    // slot 2.
    EXPECT_EQ(_vertTable.pFreeVert, _vertTable.pVerticies + 1);
    EXPECT_EQ(_textureTable.pFree, _textureTable.pTextureHandles + 1);
    const Vector2_structVector p = {1, 1};
    const RwRGBA c = {1, 2, 3, 4};
    const RwV2d uv = {0, 0};
    EXPECT_EQ(_vertTable.Add(&p, &c, &uv), 1);
    EXPECT_EQ(_vertTable.Add(&p, &c, &uv), 2);
    EXPECT_EQ(_vertTable.Add(&p, &c, &uv), 3);
    // Slots 1-3 are used up again and 4-6 still belong to the other mesh, so the next free one is
    // 7.
    EXPECT_EQ(_vertTable.Add(&p, &c, &uv), 7);
    EXPECT_EQ(_textureTable.Add(t1), 1);
    // A null texture is answered with 0, which is never the slot of a real texture here.
    EXPECT_EQ(_textureTable.Add(nullptr), 0);
}

// Slots freed among full words, or in the last slots of the pool, are handed out lowest first,
// then the first never used.
TEST_F(Mesh, FreedVertexSlotsAreHandedOutLowestFirstAcrossThePool)
{
    const Vector2_structVector p = {1, 1};
    const RwRGBA c = {1, 2, 3, 4};
    const RwV2d uv = {0, 0};
    const struct
    {
        int nFilled;
        std::vector<int> freed;
    } kCases[] = {
        {300, {250, 70, 200, 63, 64}},                // across the first words
        {4200, {4150, 100, 4095, 4096, 4159}},        // across a run of 4,096
        {EList_kVertexCount - 2, {16000, 5, 16382}},  // a full pool
    };
    for (const auto& k : kCases)
    {
        EList_Init();
        for (int i = 1; i <= k.nFilled; ++i)
            ASSERT_EQ(_vertTable.Add(&p, &c, &uv), i);
        for (int i : k.freed)
            _vertTable.Remove(i);
        // Slots freed as 250, 70, 200, 63, 64 must come back as 63, 64, 70, 200, 250, so neither
        // the order of freeing nor its reverse would pass.
        std::vector<int> expected = k.freed;
        std::sort(expected.begin(), expected.end());
        // With room left, two more adds must go on past the filled run, as 301 and 302 after 300.
        // A full pool has no such slots, so there only the freed ones are expected.
        if (k.nFilled < EList_kVertexCount - 2)
            expected.insert(expected.end(), {k.nFilled + 1, k.nFilled + 2});
        for (int i : expected)
            EXPECT_EQ(_vertTable.Add(&p, &c, &uv), i) << k.nFilled;
        if (k.nFilled == EList_kVertexCount - 2)
        {
            EXPECT_EQ(_vertTable.pFreeVert, nullptr);
        }
    }
}

// Positions are kept in 1/32 pixel as signed 16-bit values and UVs in 1/32768 as unsigned ones:
// 1.5 becomes 48, -2.25 becomes -72 and u = 0.5 becomes 16384. Out of range values stop at the
// limits instead of wrapping: 2000 * 32 = 64000 is stored as 32767, and v = -1 as 0.
TEST_F(Mesh, VerticesAreStoredInFixedPointAndClamped)
{
    struct Case
    {
        float x, y, u, v;
        int16_t px, py;
        uint16_t pu, pv;
    };
    const Case cases[] = {
        {1.5f, -2.25f, 0.5f, 1.0f, 48, -72, 16384, 32768},
        {0.015625f, -0.015625f, 0, 0, 1, -1, 0, 0},  // half a unit rounds away from zero
        {2000.0f, -2000.0f, 3.0f, -1.0f, 32767, -32768, 65535, 0},
    };
    const RwRGBA c = {9, 8, 7, 6};
    for (const Case& k : cases)
    {
        const Vector2_structVector p = {k.x, k.y};
        const RwV2d uv = {k.u, k.v};
        const CVertex& v = MeshVtx(_vertTable.Add(&p, &c, &uv));
        EXPECT_EQ(v.pos.x, k.px) << k.x;
        EXPECT_EQ(v.pos.y, k.py) << k.y;
        EXPECT_EQ(v.uv.x, k.pu) << k.u;
        EXPECT_EQ(v.uv.y, k.pv) << k.v;
        EXPECT_EQ(v.color.red, 9);
    }
}

TEST_F(Mesh, FullPoolsLeaveTheMeshAsBuiltWithOneLine)
{
    testing::internal::CaptureStdout();
    Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    int quads = 0;
    // The second condition only ends the loop should bFull never be set; each quad takes four
    // vertices, so the pool runs out long before it.
    while (!mesh.bFull && quads < EList_kVertexCount)
    {
        theEdgeList.Trianglate(&mesh);
        ++quads;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    // The count includes the quad that failed, hence quads - 1. That quad must leave no indices
    // behind, so the mesh holds six for each whole quad.
    EXPECT_EQ((EList_kVertexCount - 2) / 4, quads - 1);
    EXPECT_EQ(MeshVertices(mesh).size(), size_t(6 * (quads - 1)));
    EXPECT_NE(out.find("pool is full"), std::string::npos);
    // The first and the last match are the same one, so the message was printed once.
    EXPECT_EQ(out.find("pool is full"), out.rfind("pool is full"));
    // Freeing the mesh gives every vertex back.
    mesh.DeInit();
    // The whole capacity is free again, so vertices taken for the quad that failed must not be
    // lost either.
    EXPECT_EQ(EList_FreeVertices(), EList_kVertexCount - 2);
}

TEST_F(Mesh, NoStringJumpsFurtherThanItsReach)
{
    testing::internal::CaptureStdout();
    short* a = _vertInxTable.AddToString(nullptr, 1);
    // Fill the cells after a's with single-entry strings, past a jump's reach.
    for (int i = 1; i <= EList_kMaxJump / 2 + 1; ++i)
        ASSERT_NE(_vertInxTable.AddToString(nullptr, 2), nullptr);
    // Cells up to EList_kMaxJump / 2 + 1 are taken, so the next free cell starts more than
    // EList_kMaxJump entries after entry 1. The append is refused with null, and the string must
    // stay as it was, still ended after its 1.
    EXPECT_EQ(_vertInxTable.AddToString(a, 3), nullptr);
    EXPECT_EQ((std::vector<uint16_t>{1}), MeshEntries(a));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("index pool is full"), std::string::npos);
}

// The tested t starts at 1/4 and halves until the curve's point there is within 2 pixels of the
// start; the step is then 2t. For (0,0), (10,10), (20,0) the point at 1/8 is (2.5, 2.19), about
// 3.3 away, and at 1/16 it is (1.25, 1.17), about 1.7 away. The step of 1/8 gives eight segments
// and nine points.
TEST_F(Mesh, CurvesHalveUntilTheFirstStepIsShort)
{
    struct Case
    {
        Vector2_structVector a, b, c;
        int points;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, {2, 0}, 3},             // the point at 1/4 lies within 2 pixels
        {{0, 0}, {10, 10}, {20, 0}, 9},          // halves to t = 1/16: step 1/8
        {{0, 0}, {5000, 5000}, {10000, 0}, 33},  // stops at t = 1/64: step 1/32
        {{3, 3}, {3, 3}, {3, 3}, 3},             // a point
    };
    for (const Case& k : cases)
    {
        theEdgeList.Init();
        theEdgeList.AddCurve(&k.a, &k.b, &k.c);
        ASSERT_EQ(theEdgeList.PointCount(), k.points) << k.b.fX;
        EXPECT_EQ(theEdgeList.pFirstPoint->fX, k.a.fX);
        EXPECT_FLOAT_EQ(theEdgeList.pLastPoint->fX, k.c.fX);
        EXPECT_FLOAT_EQ(theEdgeList.pLastPoint->fY, k.c.fY);
    }
    // A long curve's first step is under 2 pixels, the step before it was not.
    theEdgeList.Init();
    const Vector2_structVector a = {0, 0}, b = {10, 10}, c = {20, 0};
    theEdgeList.AddCurve(&a, &b, &c);
    const Vector2_structVector& p1 = theEdgeList.pFirstPoint[1];
    // The first point after the start lies at twice the tested t, here t = 1/8, so its squared
    // distance is about 11. The bound is therefore 4 pixels squared, not 2.
    EXPECT_LT(p1.fX * p1.fX + p1.fY * p1.fY, 16.0f);
}

TEST_F(Mesh, PointsPastTheLimitAreDropped)
{
    theEdgeList.Init();
    for (int i = 0; i < EList_kMaxPoints + 5; ++i)
    {
        const Vector2_structVector p = {float(i), 0};
        theEdgeList.AddPoint(&p);
    }
    EXPECT_EQ(theEdgeList.PointCount(), EList_kMaxPoints);
    EXPECT_EQ(theEdgeList.iDropped, 5);
}

// The corner near the reference point takes UV0 and the others follow in outline order, so corner
// i has UV (uvOfFirst + i) % 4. With p1 near, uvOfFirst is 3 and p1 gets (3 + 1) % 4 = 0.
TEST_F(Mesh, QuadCornersTakeTheirUVsFromTheReferencePoint)
{
    struct Case
    {
        RwV2d ref;
        int uvOfFirst;  // the UV number of p0; the others follow along the outline
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, 0},    // p0 near the reference
        {{10.5f, 0.0f}, 3},   // p1
        {{10.0f, 10.9f}, 2},  // p2 within a pixel: it takes UV0 and p0 UV2
        {{50.0f, 50.0f}, 1},  // none near: p3 takes UV0
    };
    const RwV2d uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Case& k : cases)
    {
        // Resetting the pools discards the string the mesh pointed to, so the mesh is initialised
        // again rather than freed.
        EList_Init();
        mesh.Init();
        Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        theEdgeList.SetUV(&k.ref, &uv[0], &uv[1], &uv[2], &uv[3]);
        theEdgeList.Trianglate(&mesh);
        const std::vector<uint16_t> v = MeshVertices(mesh);
        ASSERT_EQ(v.size(), 6u);
        // The quad is split along p0-p2 into p0 p1 p2 and p0 p2 p3, with four vertices for six
        // indices. p3 appears only as the last index, which is why it is read from v[5] below.
        EXPECT_EQ((std::vector<uint16_t>{v[0], v[1], v[2], v[0], v[2], v[5]}), v);
        for (int i = 0; i < 4; ++i)
        {
            const RwV2d& want = uv[(k.uvOfFirst + i) % 4];
            const uint16_t vi = i < 3 ? v[i] : v[5];
            EXPECT_EQ(MeshVtx(vi).uv.x, uint16_t(want.x * 32768)) << k.ref.x << " corner " << i;
            EXPECT_EQ(MeshVtx(vi).uv.y, uint16_t(want.y * 32768)) << k.ref.x << " corner " << i;
        }
    }
}

TEST_F(Mesh, OutlinesOfFiveOrMorePointsAreFannedFromTheRoundedCentroid)
{
    // A U shape: its centroid lies in the opening, which the fan covers too.
    Outline({{0, 0}, {3, 0}, {3, 9}, {6, 9}, {6, 0}, {9, 0}, {9, 10}, {0, 10}});
    theEdgeList.Trianglate(&mesh);
    const std::vector<uint16_t> v = MeshVertices(mesh);
    ASSERT_EQ(v.size(), 8u * 3);
    const CVertex& centre = MeshVtx(v[2]);
    EXPECT_EQ(centre.pos.x, 5 * 32);  // 39/8 + 0.5 truncated
    EXPECT_EQ(centre.pos.y, 5 * 32);  // 38/8 + 0.5 truncated
    for (int t = 0; t < 8; ++t)
    {
        EXPECT_EQ(v[3 * t + 2], v[2]);
        if (t > 0)
        {
            // A triangle starts on the vertex where the one before it ended its side, so v[3]
            // equals v[1]. With the second vertex for p0, eight points make nine rim vertices plus
            // the centre.
            EXPECT_EQ(v[3 * t], v[3 * t - 2]) << "rim vertices are shared";
        }
    }
    EXPECT_NE(v[0], v[22]) << "p0 opens and closes the fan with two vertices";
    EXPECT_EQ(MeshVtx(v[0]).pos.x, MeshVtx(v[22]).pos.x);

    // Five points: five triangles; three points: one; two or an open outline: none.
    struct Case
    {
        std::vector<Vector2_structVector> pts;
        bool bClose;
        size_t entries;
    };
    const Case cases[] = {
        {{{0, 0}, {4, 0}, {6, 3}, {2, 6}, {-2, 3}}, true, 15},
        {{{0, 0}, {4, 0}, {2, 3}}, true, 3},
        {{{0, 0}, {4, 0}, {2, 3}, {0, 0}}, true, 3},  // closing drops the repeated first point
        {{{0, 0}, {4, 0}}, true, 0},
        {{{0, 0}, {4, 0}, {2, 3}, {1, 1}}, false, 0},
    };
    for (const Case& k : cases)
    {
        // Frees the previous outline's triangles, the U shape's at first, so that the count covers
        // this case alone.
        mesh.DeInit();
        Outline(k.pts, k.bClose);
        theEdgeList.Trianglate(&mesh);
        EXPECT_EQ(MeshVertices(mesh).size(), k.entries) << k.pts.size();
    }
}

TEST_F(Mesh, GradientsRunAlongXAndStayInsideTheirColours)
{
    const RwRGBA cols[2] = {{0, 0, 0, 255}, {255, 128, 0, 255}};
    const Vector2_structVector locs[2] = {{10, 0}, {110, 0}};
    theEdgeList.SetGradientColor(cols, locs, 2);
    struct Case
    {
        float x;
        uint8_t r, g;
    };
    // Halfway, at x = 60, red is 127.5, kept as 127, and green is 64. Points beyond either end
    // take that end's colour rather than extrapolating, and y = 77 must make no difference.
    const Case cases[] = {
        {10, 0, 0}, {60, 127, 64}, {110, 255, 128}, {-500, 0, 0}, {900, 255, 128}};
    for (const Case& k : cases)
    {
        const Vector2_structVector p = {k.x, 77};
        const RwRGBA* c = theEdgeList.GetVertColor(&p);
        EXPECT_EQ(c->red, k.r) << k.x;
        EXPECT_EQ(c->green, k.g) << k.x;
    }
    // Both points share x = 10, which leaves no span to interpolate over; the first colour is
    // expected everywhere.
    const Vector2_structVector same[2] = {{10, 0}, {10, 0}};
    theEdgeList.SetGradientColor(cols, same, 2);
    const Vector2_structVector p = {60, 0};
    EXPECT_EQ(theEdgeList.GetVertColor(&p)->red, 0) << "coinciding points fill solid";
}

TEST_F(Mesh, ThinLinesAreRepeatTriples)
{
    const RwRGBA c = {1, 2, 3, 255};
    struct Case
    {
        std::vector<Vector2_structVector> pts;
        size_t triples;
    };
    // Both outlines are left open, yet four points give four triples: the stroke adds the closing
    // side itself, except for a lone segment.
    const Case cases[] = {{{{0, 0}, {5, 0}}, 1}, {{{0, 0}, {5, 0}, {5, 5}, {0, 5}}, 4}};
    for (const Case& k : cases)
    {
        mesh.DeInit();
        Outline(k.pts, false);
        theEdgeList.AddThinLine(&mesh, &c);
        const std::vector<uint16_t> e = MeshEntries(mesh.pStartOfVertexString);
        ASSERT_EQ(e.size(), 3 * k.triples);
        for (size_t t = 0; t < k.triples; ++t)
            EXPECT_EQ(e[3 * t], EList_kRepeat);
        // For the lone segment e.back() is e[2] itself, so this check has force only for the
        // square, whose fourth triple must reuse the first vertex instead of adding a copy.
        EXPECT_EQ(e.back(), k.triples > 1 ? e[1] : e[2]) << "closed back to the first vertex";
        EXPECT_EQ(MeshVtx(e[1]).color.blue, 3);
    }
}

TEST_F(Mesh, ThickLinesReachHalfTheirWidthPastEachEnd)
{
    const RwRGBA c = {200, 0, 0, 255};
    struct Case
    {
        float width;
        float minX, maxX, minY, maxY;
    };
    // Half the width is added on every side: width 4 turns x from 0 to 10 into -2 to 12, and width
    // 8 into -4 to 14.
    const Case cases[] = {
        {4, -2, 12, -2, 2},  // square ends: 10 + 4 along the segment
        {8, -4, 14, -4, 4},  // round ends
    };
    for (const Case& k : cases)
    {
        mesh.DeInit();
        Outline({{0, 0}, {10, 0}}, false);
        theEdgeList.AddThickLine(&mesh, k.width, &c);
        const std::vector<uint16_t> v = MeshVertices(mesh);
        ASSERT_FALSE(v.empty());
        // The limits start inverted, so the first vertex replaces all four.
        float lo = 1e9f, hi = -1e9f, top = 1e9f, bottom = -1e9f;
        for (uint16_t i : v)
        {
            lo = std::fmin(lo, MeshVtx(i).pos.x / 32.0f);
            hi = std::fmax(hi, MeshVtx(i).pos.x / 32.0f);
            top = std::fmin(top, MeshVtx(i).pos.y / 32.0f);
            bottom = std::fmax(bottom, MeshVtx(i).pos.y / 32.0f);
            EXPECT_EQ(MeshVtx(i).color.red, 200);
        }
        EXPECT_FLOAT_EQ(lo, k.minX) << k.width;
        EXPECT_FLOAT_EQ(hi, k.maxX) << k.width;
        EXPECT_FLOAT_EQ(top, k.minY) << k.width;
        EXPECT_FLOAT_EQ(bottom, k.maxY) << k.width;
        if (k.width < 6)
        {
            EXPECT_EQ(v.size(), 6u) << "a quad";
        }
    }
    // A closed outline strokes its closing side too: four sides, four quads.
    mesh.DeInit();
    Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    theEdgeList.AddThickLine(&mesh, 2, &c);
    EXPECT_EQ(MeshVertices(mesh).size(), 4u * 6);
}

TEST_F(Mesh, RectsAreTwoTrianglesWithTheirCornerUVs)
{
    auto* tex = reinterpret_cast<RwTexture*>(0x3000);
    const RwRGBA c = {10, 20, 30, 40};
    theEdgeList.SetSolidColor(&c);
    theEdgeList.SetTexture(tex);
    theEdgeList.AddRect(5, 6, 7, 8, &mesh);
    theEdgeList.AddRect(0, 0, 1, 1, &mesh);  // same texture: no second switch
    const std::vector<uint16_t> e = MeshEntries(mesh.pStartOfVertexString);
    // One texture entry and six indices for each of the two rectangles; a second texture switch
    // would make 14.
    ASSERT_EQ(e.size(), 13u);
    EXPECT_EQ(e[0], EList_kTexture + 1);
    EXPECT_EQ(mesh.pTexture, tex);
    EXPECT_EQ((std::vector<uint16_t>{1, 2, 3, 1, 3, 4}),
              std::vector<uint16_t>(e.begin() + 1, e.begin() + 7));
    // Vertex 3 is the corner opposite the origin: 5 + 7 = 12 and 6 + 8 = 14, in 1/32 pixel.
    EXPECT_EQ(MeshVtx(3).pos.x, 12 * 32);
    EXPECT_EQ(MeshVtx(3).pos.y, 14 * 32);
    EXPECT_EQ(MeshVtx(3).uv.x, 32768);
    EXPECT_EQ(MeshVtx(4).uv.y, 32768);
    EXPECT_EQ(MeshVtx(4).color.alpha, 40);
}

TEST_F(Mesh, DrawingSetsTheDriverOnlyOutsideFastDraw)
{
    Outline({{0, 0}, {10, 0}, {10, 10}});
    theEdgeList.Trianglate(&mesh);
    Matrix3x3_tMatrix m = {{{2, 0, 0}, {0, 3, 0}, {5, 6, 1}}};
    const RwRGBAReal one = {1, 1, 1, 1}, zero = {0, 0, 0, 0};
    CMesh::BeginDraw();
    mesh.Draw(&m, one, zero);
    // The driver's matrix is 16.16 fixed point, divided by 32 because stored positions are in 1/32
    // pixel: a scale of 2 becomes 4096.
    EXPECT_EQ(ClPs22d::sM00, 2 * 65536 / 32);
    EXPECT_EQ(ClPs22d::sM11, 3 * 65536 / 32);
    // Changed so that a fast draw which still set the transform would show up as 8192 instead of
    // 4096.
    m.aaf[0][0] = 4;
    mesh.SetFastDraw(1);
    mesh.Draw(&m, one, zero);
    EXPECT_EQ(ClPs22d::sM00, 2 * 65536 / 32) << "fast draw keeps the last transform";
    CMesh::EndDraw();
}

// A mesh drawn again unchanged with the same placement and colours reuses its transformed
// vertices; any other placement, colour or a rebuilt string is transformed afresh.
TEST_F(Mesh, UnchangedMeshesReuseTheirTransformOnlyWhileNothingChanged)
{
    // Finds the first entry below EList_kRepeat, taken as a vertex index. The loop has no other
    // exit, so the mesh must hold at least one vertex.
    const auto firstVertex = [](const CMesh& m)
    {
        for (const short* p = m.pStartOfVertexString;; ++p)
            if (uint16_t(*p) < EList_kRepeat)
                return uint16_t(*p);
    };
    const auto triangle = [&](CMesh* pMesh, float x)
    {
        Outline({{x, 0}, {x + 10, 0}, {x + 10, 10}});
        theEdgeList.Trianglate(pMesh);
    };
    CMesh other = {};
    other.Init();
    triangle(&mesh, 0);
    triangle(&other, 50);
    const Matrix3x3_tMatrix at1 = {{{1, 0, 0}, {0, 1, 0}, {100, 20, 1}}};
    const Matrix3x3_tMatrix at2 = {{{1, 0, 0}, {0, 1, 0}, {300, 20, 1}}};
    const RwRGBAReal one = {1, 1, 1, 1}, half = {0.5f, 0.5f, 0.5f, 1}, zero = {0, 0, 0, 0};
    CMesh::BeginDraw();
    const auto drawn = [&](const Matrix3x3_tMatrix& m, const RwRGBAReal& scale)
    {
        mesh.Draw(&m, scale, zero);
        other.Draw(&at2, one, zero);  // the driver's words move on between draws
        const ClPs22d::ClVertex& v = _aTargetVertList[firstVertex(mesh)];
        return std::vector<uint32_t>{uint16_t(v.mX), uint16_t(v.mY), v.mColor};
    };
    const std::vector<uint32_t> first = drawn(at1, one);
    EXPECT_EQ(drawn(at1, one), first);
    const std::vector<uint32_t> moved = drawn(at2, one);
    // x moves from 100 to 300, and target positions count sixteenths of a pixel, so the difference
    // is 3200.
    EXPECT_EQ(int(moved[0]) - int(first[0]), 200 * 16) << "12.4 pixels";
    EXPECT_NE(drawn(at1, half)[2], first[2]);
    // Going back to the first placement and colours must not pick up what the half-scale draw left
    // behind.
    EXPECT_EQ(drawn(at1, one), first);
    // Rebuilt in the same vertex slots 5 pixels further right: no stale transform.
    const uint16_t slot = firstVertex(mesh);
    mesh.DeInit();
    triangle(&mesh, 5);
    // The lowest free slots are taken first, so the rebuilt triangle lands in the slots just
    // freed. Without that the next check would prove nothing, since a stale transform could only
    // be found under the same slot.
    ASSERT_EQ(firstVertex(mesh), slot);
    // Placement and colours equal those of the last draw, so only the rebuilding can tell that the
    // vertices changed; a reused transform would give 0 instead of 80.
    EXPECT_EQ(int(drawn(at1, one)[0]) - int(first[0]), 5 * 16);
    CMesh::EndDraw();
}

}  // namespace
