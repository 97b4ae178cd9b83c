// Shape characters: DefineShape records into fill shapes and meshes, edit-text records, the
// factory's pool, and the reader's limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "src/movie/Shape.h"
#include "src/render/RenMaterial.h"
#include "tests/movie/MovieRun.h"
#include "tests/movie/ShapeBytes.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace
{

struct Shapes : MovieRun
{
    std::vector<Ren_tMaterial> mats = std::vector<Ren_tMaterial>(4);
    // Starts a movie whose characters 1.. are the given records and answers the shape made from
    // character 1.
    CFlashShape* Make(const std::vector<std::vector<uint8_t>>& records,
                      const std::vector<TexRecord>& textures = {})
    {
        std::vector<std::vector<uint8_t>> chars = {MovieOneFrame()};
        chars.insert(chars.end(), records.begin(), records.end());
        file = MovieFile("S", {}, {"Title_Field"}, chars);
        MovieAddBlock(&file, "TEXTURE RECORDS", TextureRecords(textures));
        for (size_t i = 0; i < mats.size(); ++i)
            mats[i] = {0, reinterpret_cast<RwTexture*>(0x100 * (i + 1))};
        materials = {};
        materials.ppMaterialTable[1] = mats.data();
        materials.ppMaterialTable[5] = mats.data() + mats.size();
        Start("S");
        return _theShapeFactory.CreateInstance(nullptr, DMV_GetRLEFromTagID(nullptr, 1));
    }
    static std::vector<Vector2_structVector> Positions(const CMesh& m)
    {
        std::vector<Vector2_structVector> out;
        for (uint16_t v : MeshVertices(m))
            if (v != EList_kRepeat)
                out.push_back({MeshVtx(v).pos.x / 32.0f, MeshVtx(v).pos.y / 32.0f});
        return out;
    }
};

// A 100 x 50 pixel rectangle of fill style 1 from (20, 40), its edges in the given order.
ShapeRecord Rect(bool bBackwards)
{
    ShapeRecord r;
    r.Styles({ShapeRecord::Solid(200, 100, 50)}, {});
    if (!bBackwards)
    {
        r.Change(-1, 1, -1, true, 400, 800);
        r.Line(2000, 0);
        r.Line(0, 1000);
        r.Line(-2000, 0);
        r.Line(0, -1000);
        return r;
    }
    // Second edge first, then the first drawn from its end back to the start.
    r.Change(-1, 1, -1, true, 2400, 800);
    r.Line(0, 1000);
    r.Change(-1, -1, -1, true, 2400, 800);
    r.Line(-2000, 0);
    r.Change(-1, -1, -1, true, 400, 1800);
    r.Line(2000, 0);
    r.Line(0, 0);
    return r;
}

TEST_F(Shapes, AFourEdgeRectangleIsOneQuadInItsColour)
{
    ShapeRecord r = Rect(false);
    CFlashShape* pShape = Make({r.Bytes()});
    ASSERT_NE(pShape, nullptr);
    const std::vector<uint16_t> v = MeshVertices(pShape->m_mesh);
    ASSERT_EQ(v.size(), 6u);
    const CVertex& c = MeshVtx(v[0]);
    EXPECT_EQ(c.color.red, 200);
    EXPECT_EQ(c.color.green, 100);
    EXPECT_EQ(c.color.alpha, 255);
    EXPECT_EQ(pShape->m_ULCornerVector.fX, 20.0f);
    EXPECT_EQ(pShape->m_ULCornerVector.fY, 40.0f);
    EXPECT_EQ(pShape->m_LRCornerVector.fX, 120.0f);
    EXPECT_EQ(pShape->m_LRCornerVector.fY, 90.0f);
    _theShapeFactory.DeleteInstance(pShape);
}

TEST_F(Shapes, EdgesJoinAtEitherEndOfAnOpenFillShape)
{
    // Edges given out of order: one appended reversed at the tail, one prepended at the head.
    ShapeRecord r;
    r.Styles({ShapeRecord::Solid(1, 2, 3)}, {});
    r.Change(-1, 1, -1, true, 0, 0);
    r.Line(200, 0);  // (0,0)-(10,0)
    r.Change(-1, -1, -1, true, 200, 200);
    r.Line(0, -200);  // (10,10)-(10,0): its end is the tail
    r.Change(-1, -1, -1, true, 0, 200);
    r.Line(0, -200);  // (0,10)-(0,0): its end is the head
    CFlashShape* pShape = Make({r.Bytes()});
    ASSERT_NE(pShape, nullptr);
    // Written at the record's end and closed back to its first point: a quad
    // (0,10) (0,0) (10,0) (10,10).
    const std::vector<Vector2_structVector> p = Positions(pShape->m_mesh);
    ASSERT_EQ(p.size(), 6u);
    const std::vector<std::pair<float, float>> want = {{0, 10}, {0, 0},  {10, 0},
                                                       {0, 10}, {10, 0}, {10, 10}};
    for (size_t i = 0; i < want.size(); ++i)
    {
        EXPECT_EQ(p[i].fX, want[i].first) << i;
        EXPECT_EQ(p[i].fY, want[i].second) << i;
    }
}

TEST_F(Shapes, AnEdgeBetweenTwoFillsExtendsBoth)
{
    // Two squares sharing the edge x = 10: fill 1 left of it, fill 2 right of it.
    ShapeRecord r;
    r.Styles({ShapeRecord::Solid(255, 0, 0), ShapeRecord::Solid(0, 0, 255)}, {});
    r.Change(1, -1, -1, true, 200, 0);
    r.Line(-200, 0);
    r.Line(0, 200);
    r.Line(200, 0);
    r.Change(2, -1, -1, true, 200, 0);
    r.Line(200, 0);
    r.Line(0, 200);
    r.Line(-200, 0);
    r.Change(1, 2, -1, true, 200, 200);
    r.Line(0, -200);  // closes both
    CFlashShape* pShape = Make({r.Bytes()});
    ASSERT_NE(pShape, nullptr);
    const std::vector<uint16_t> v = MeshVertices(pShape->m_mesh);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(MeshVtx(v[0]).color.red, 255);
    EXPECT_EQ(MeshVtx(v[6]).color.blue, 255);
}

TEST_F(Shapes, LineWidthsRoundToPixelsAndChooseTheStroke)
{
    struct Case
    {
        int twips;
        size_t entries;  // of an unfilled 3-point open path
        bool bRepeat;    // thin lines are repeat triples
    };
    const Case cases[] = {
        {9, 0, false},    // 0 pixels: not drawn
        {10, 9, true},    // 1 pixel: thin, closed back to the first point
        {30, 12, false},  // 2 pixels: thick, two quads
    };
    for (const Case& k : cases)
    {
        ShapeRecord r;
        r.Styles({}, {k.twips});
        r.Change(-1, -1, 1, true, 0, 0);
        r.Line(200, 0);
        r.Line(0, 200);
        CFlashShape* pShape = Make({r.Bytes()});
        ASSERT_NE(pShape, nullptr);
        const std::vector<uint16_t> v = MeshVertices(pShape->m_mesh);
        EXPECT_EQ(v.size(), k.entries) << k.twips;
        if (!v.empty())
        {
            EXPECT_EQ(v[0] == EList_kRepeat, k.bRepeat) << k.twips;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Shapes, StyleCountsOfTwoFiftyFiveReadAWord)
{
    ShapeRecord r = Rect(false);
    r.Styles({ShapeRecord::Solid(7, 8, 9)}, {}, true);
    CFlashShape* pShape = Make({r.Bytes()});
    ASSERT_NE(pShape, nullptr);
    const std::vector<uint16_t> v = MeshVertices(pShape->m_mesh);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(MeshVtx(v[0]).color.blue, 9);
}

TEST_F(Shapes, FillsByType)
{
    // A linear gradient 100 pixels wide centred at x 45: its 32,768 twips scaled to 100 pixels.
    std::vector<uint8_t> gradient = {16};
    {
        MovieBits m;
        m.Put(1, 1);  // scale
        m.Put(20, 5);
        const int32_t scale = int32_t(65536.0 * 50.0 * 20.0 / 16384.0);
        m.Put(uint32_t(scale) & 0xFFFFFu, 20);
        m.Put(uint32_t(scale) & 0xFFFFFu, 20);
        m.Put(0, 1);  // no rotation
        m.Put(20, 5);
        m.Put(uint32_t(45 * 20) & 0xFFFFFu, 20);
        m.Put(0, 20);
        gradient.insert(gradient.end(), m.bytes.begin(), m.bytes.end());
        gradient.insert(gradient.end(), {2, 0, 0, 0, 0, 255, 200, 100, 0});
    }
    std::vector<uint8_t> bitmap = {65, 2, 0};  // bitmap character 2, identity matrix at (20, 40)
    {
        MovieBits m;
        m.Put(0, 1);
        m.Put(0, 1);
        m.Put(20, 5);
        m.Put(uint32_t(20 * 20), 20);
        m.Put(uint32_t(40 * 20), 20);
        bitmap.insert(bitmap.end(), m.bytes.begin(), m.bytes.end());
    }
    const std::vector<uint8_t> bits = {6, 2, 0, 0, 0};  // texture index 0
    struct Case
    {
        std::vector<uint8_t> fill;
        std::vector<TexRecord> textures;
        RwRGBA first;  // colour of the first vertex (at (20, 40))
        uintptr_t texture;
    };
    const Case cases[] = {
        {gradient, {}, {50, 25, 0, 255}, 0},           // x 20: a quarter of the way from -5 to 95
        {{18, 0, 0}, {}, {255, 255, 255, 255}, 0},     // radial: white
        {{64, 2, 0, 0}, {}, {255, 255, 255, 255}, 0},  // tiled: white
        {bitmap, {}, {255, 255, 0, 255}, 0},           // no texture record: yellow
        {bitmap, {{1, 2, 0.0f, 0, 0, 1}}, {255, 255, 0, 255}, 0},  // no size: yellow
        {bitmap, {{1, 2, 0.25f, 0, 0.5f, 1}}, {255, 255, 255, 255}, 0x300},
    };
    for (const Case& k : cases)
    {
        ShapeRecord r;
        r.Styles({k.fill}, {});
        r.Change(-1, 1, -1, true, 400, 800);
        r.Line(2000, 0);
        r.Line(0, 1000);
        r.Line(-2000, 0);
        r.Line(0, -1000);
        CFlashShape* pShape = Make({r.Bytes(), bits}, k.textures);
        ASSERT_NE(pShape, nullptr);
        const std::vector<uint16_t> v = MeshVertices(pShape->m_mesh);
        ASSERT_EQ(v.size(), 6u) << int(k.fill[0]);
        const CVertex& c = MeshVtx(v[0]);
        EXPECT_EQ(int(c.color.red), int(k.first.red)) << int(k.fill[0]);
        EXPECT_EQ(int(c.color.green), int(k.first.green)) << int(k.fill[0]);
        EXPECT_EQ(int(c.color.blue), int(k.first.blue)) << int(k.fill[0]);
        EXPECT_EQ(uintptr_t(pShape->m_mesh.pTexture), k.texture) << int(k.fill[0]);
        if (k.texture != 0)
        {  // the corner at the fill's translation takes the record's origin
            EXPECT_EQ(c.uv.x, 8192);
            EXPECT_EQ(MeshVtx(v[2]).uv.x, 8192 + 16384);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Shapes, RecordsPastTheLimitsKeepWhatFitsWithOneLine)
{
    // 40 fill styles: the last 8 are dropped, and an index naming one of them is no fill.
    std::vector<std::vector<uint8_t>> fills;
    for (int i = 0; i < 40; ++i)
        fills.push_back(ShapeRecord::Solid(uint8_t(i), 0, 0));
    ShapeRecord r;
    r.fillBits = 6;
    r.Styles(fills, {});
    r.Change(-1, 40, -1, true, 0, 0);
    r.Line(200, 0);
    r.Line(0, 200);
    r.Line(-200, 0);
    r.Change(-1, 3, -1, true, 400, 0);
    r.Line(200, 0);
    r.Line(0, 200);
    r.Line(-200, -200);
    testing::internal::CaptureStdout();
    CFlashShape* pShape = Make({r.Bytes()});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(pShape, nullptr);
    const std::vector<uint16_t> v = MeshVertices(pShape->m_mesh);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(MeshVtx(v[0]).color.red, 2);
    EXPECT_NE(out.find("fill styles"), std::string::npos) << out;
    EXPECT_EQ(out.find("limits"), out.rfind("limits"));

    // More than 256 vertices: the outline keeps the edges that fit.
    ShapeRecord big;
    big.Styles({ShapeRecord::Solid(1, 1, 1)}, {});
    big.Change(-1, 1, -1, true, 0, 0);
    for (int i = 0; i < 200; ++i)
        big.Line(20, i % 2 == 0 ? 20 : -20);
    testing::internal::CaptureStdout();
    TearDown();
    SetUp();
    pShape = Make({big.Bytes()});
    EXPECT_NE(testing::internal::GetCapturedStdout().find("vertices"), std::string::npos);
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(MeshVertices(pShape->m_mesh).size(), 3u * 128);  // 128 anchors, fanned
}

TEST_F(Shapes, EditTextRecordsHoldOnlyWhatTheirFlagsSay)
{
    const std::vector<uint8_t> plain =
        EditTextRecord(1, 0, 2000, 0, 400, 0x0080, 2, 0, 0, 0, 1, "Hello");
    const std::vector<uint8_t> full =
        EditTextRecord(1, 100, 2100, 200, 600, 0x2084, 1, 0x80FF4020, 2, -50, 0, "Hi");
    auto* p1 = dynamic_cast<CFlashEditText*>(Make({plain}));
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->iFontIndex, 2);
    EXPECT_EQ(p1->iVariableIDSymb, dmvsym_Title_Field);
    EXPECT_STREQ(p1->pString, "Hello");
    EXPECT_EQ(p1->u32FontColor, 0u);
    EXPECT_EQ(p1->iLeading, 0);
    EXPECT_EQ(p1->m_rectBounds.xmax, 2000);
    TearDown();
    SetUp();
    auto* p2 = dynamic_cast<CFlashEditText*>(Make({full}));
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->u32FontColor, 0x80FF4020u);
    EXPECT_EQ(p2->iAlign, 2);
    EXPECT_EQ(p2->iLeading, -2);  // -50 twips toward zero
    EXPECT_EQ(p2->iVariableIDSymb, 0);
    EXPECT_STREQ(p2->pString, "Hi");
    EXPECT_EQ(p2->m_rectBounds.ymin, 200);
}

TEST_F(Shapes, ThePoolHoldsTwoHundredTwentyFiveShapesAndReusesFreedBlocks)
{
    ShapeRecord r = Rect(false);
    std::vector<CFlashShape*> made = {Make({r.Bytes()})};
    const uint8_t* pRLE = DMV_GetRLEFromTagID(nullptr, 1);
    while (made.back() != nullptr && made.size() < 300)
        made.push_back(_theShapeFactory.CreateInstance(nullptr, pRLE));
    EXPECT_EQ(made.size(), 226u);
    CFlashShape* pFreed = made[10];
    _theShapeFactory.DeleteInstance(pFreed);
    EXPECT_EQ(_theShapeFactory.CreateInstance(nullptr, pRLE), pFreed);
    // Text records and other tags make nothing.
    for (uint8_t tag : {11, 33, 6, 39})
    {
        const uint8_t rec[3] = {tag, 0, 0};
        EXPECT_EQ(_theShapeFactory.CreateInstance(nullptr, rec), nullptr) << int(tag);
    }
}

}  // namespace

// A component's corner rounded at its own origin comes out of the movie compiler as a curve (its
// control point exactly at the origin would read as a straight edge): the fan holds arc points
// near the corner, as at the other three.
TEST_F(Shapes, ACornerRoundedAtAComponentsOriginStaysRound)
{
    const MkMovie_tResult movie = MkMovie_CompileText(R"(movie S
component Corner
  rect 0 0 40 40 round 20 fill #ffffff
screen Test_Menu
  use Corner 100 100
)",
                                                      "corner.mvs", ".");
    ASSERT_EQ(movie.sError, "");
    file = movie.bytes;
    Start("S");
    int nCorners = -1;
    for (int id = 1; id < 64 && nCorners < 0; ++id)
    {
        CFlashShape* pShape =
            _theShapeFactory.CreateInstance(nullptr, DMV_GetRLEFromTagID(nullptr, id));
        if (pShape == nullptr)
            continue;
        const std::vector<Vector2_structVector> v = Positions(pShape->m_mesh);
        _theShapeFactory.DeleteInstance(pShape);
        // The component: the one shape spanning 40 x 40 from its origin.
        float fRight = 0.0f, fBottom = 0.0f;
        for (const Vector2_structVector& p : v)
        {
            fRight = std::max(fRight, p.fX);
            fBottom = std::max(fBottom, p.fY);
        }
        if (std::abs(fRight - 40.0f) > 0.5f || std::abs(fBottom - 40.0f) > 0.5f)
            continue;
        // Each quarter's arc passes 5 pixels in from its corner both ways; a corner cut
        // straight has no point within 8 of it both ways.
        nCorners = 0;
        for (auto [cx, cy] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {0.0f, 40.0f}, {40.0f, 40.0f}})
        {
            bool bNear = false;
            for (const Vector2_structVector& p : v)
                bNear = bNear || (std::abs(p.fX - cx) < 8.0f && std::abs(p.fY - cy) < 8.0f);
            nCorners += bNear ? 1 : 0;
        }
    }
    EXPECT_EQ(nCorners, 4);
}
