// The bitmap-font driver (fonts, layout, control codes, widths, drawing corrections) and the
// drawing of text fields and sprite pictures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/movie/Font.h"
#include "src/movie/Shape.h"
#include "platform/rw/RwTexture.h"
#include "src/render/RenMaterial.h"
#include "tests/movie/MovieRun.h"
#include "tests/movie/ShapeBytes.h"

namespace
{

// Cells of the test fonts: A and B ordinary, C 101 pixels wide when alone, bar a tall cell.
const std::vector<FontCell> _cells = {
    {'A', 10, 20, 7, 9, 1, 2, 8},
    {'B', 30, 20, 6, 9, 0, 2, 7},
    {'C', 0, 40, 99, 9, 1, 2, 50},
};

// Each test first calls StartWith, which builds a one-frame movie with fonts in it and starts it.
// It then calls Layout, or the font driver directly, and reads the glyphs back from the mesh. The
// expected numbers come from the cell table above: the sixth and seventh values of a cell shift
// the glyph right and down from the pen, and the last one advances the pen.
struct Fonts : MovieRun
{
    // A texture without a raster: drawn untextured, told apart by its address.
    Ren_tMaterial mat = {0, RwTextureCreate(nullptr)};
    // The test framework calls TearDown before it deletes the fixture, so the texture outlives the
    // movie's own teardown.
    ~Fonts() override
    {
        RwTextureDestroy(mat.prwTexture);
    }
    CMesh mesh = {};
    CFlashPlaceObject place = {};

    // Fonts named by the movie's names 1.. ("Arial12", "Arial13", "AGMdCn18", "Arial15" as
    // given), each with the test cells on texture record 0; then the characters.
    void StartWith(const std::vector<std::string>& fontNames,
                   const std::vector<std::vector<uint8_t>>& records = {},
                   std::vector<uint8_t> fonts = {})
    {
        std::vector<std::string> names = fontNames;
        // Names count from 1, so the field's name comes right after the fonts. With one font it is
        // name 2, which the text-field records below write as 1 + 1.
        names.push_back("Title_Field");
        // Without a chain from the caller, each name gets one block, and all blocks have the same
        // cells, so only the name tells two fonts apart. A chain passed in is used as it stands
        // and must bring its own four closing zero bytes.
        if (fonts.empty())
        {
            for (size_t i = 0; i < fontNames.size(); ++i)
            {
                const std::vector<uint8_t> b = FontBlock(int(i + 1), 0, 12, 4, 'Z', _cells);
                fonts.insert(fonts.end(), b.begin(), b.end());
            }
            fonts.insert(fonts.end(), 4, 0);
        }
        // The one-frame clip takes index 0, so the first record passed in becomes character 1.
        std::vector<std::vector<uint8_t>> chars = {MovieOneFrame()};
        chars.insert(chars.end(), records.begin(), records.end());
        file = MovieFile("F", {}, names, chars, fonts);
        MovieAddBlock(&file, "TEXTURE RECORDS",
                      TextureRecords({{1, 0, 0, 0, 1.0f / 256, 1.0f / 256}}));
        materials = {};
        materials.ppMaterialTable[1] = &mat;
        materials.ppMaterialTable[5] = &mat + 1;
        Start("F");
        mesh.Init();
        place = {};
        // With an identity matrix and colour multipliers of 1, glyph positions follow from the
        // window and the cells alone.
        place.m_matMatrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        for (float& m : place.m_cxColorTransform.multiplier)
            m = 1.0f;
    }
    // Lays pText out with font index iFont in a window and answers the top-left corner of each
    // glyph (whole pixels) with its colour.
    struct Glyph
    {
        int x, y;
        RwRGBA c;
    };
    std::vector<Glyph> Layout(const char* pText, int iFont = 1, int left = 100, int top = 50,
                              int width = 300, dmvSymbolType justify = dmvsym_JustifyLeft)
    {
        // The mesh is emptied first, so the vertices read back belong to this text only. Font,
        // window and alignment must be set before the text is put, and the flush is what writes
        // the glyphs into the mesh.
        mesh.DeInit();
        DMF_NewFrame();
        DMF_SetFontInternal(int8_t(iFont));
        DMF_SetWin(left, top, width, 100);
        DMF_SetJustifyExternal(justify);
        DMF_Puts(pText);
        DMF_FlushInternal(1, &place, &mesh);
        std::vector<Glyph> out;
        const std::vector<uint16_t> v = MeshVertices(mesh);
        // Each glyph takes six entries, two triangles, and the first of them is its top-left
        // corner.
        for (size_t i = 0; i + 5 < v.size(); i += 6)
        {
            const CVertex& c = MeshVtx(v[i]);
            // Positions are in 1/32 pixel, and the integer division drops any fraction.
            out.push_back({c.pos.x / 32, c.pos.y / 32, c.color});
        }
        return out;
    }
};

TEST_F(Fonts, LeftTextStartsAtTheWindowAndAdvancesByCell)
{
    StartWith({"AGMdCn18"});
    const std::vector<Glyph> g = Layout("AB");
    ASSERT_EQ(g.size(), 2u);
    // The window starts at 100, 50. A is shifted by 1 and 2, giving 101, 52. The pen then advances
    // by A's 8, and B has no shift to the right, giving 108.
    EXPECT_EQ(g[0].x, 101);
    EXPECT_EQ(g[0].y, 52);
    EXPECT_EQ(g[1].x, 108);
    EXPECT_EQ(g[1].y, 52);
    // Texture coordinates: the cell's texels, one extra texel across and down.
    const std::vector<uint16_t> v = MeshVertices(mesh);
    // One texel is 128 units. A's cell starts at texel 10, 20 and is 7 by 9, so with the extra
    // texel its far edges are 10 + 7 + 1 = 18 and 20 + 9 + 1 = 30.
    EXPECT_EQ(MeshVtx(v[0]).uv.x, 10 * 128);
    EXPECT_EQ(MeshVtx(v[1]).uv.x, 18 * 128);
    EXPECT_EQ(MeshVtx(v[2]).uv.y, 30 * 128);
    EXPECT_EQ(mesh.pTexture, mat.prwTexture);
}

TEST_F(Fonts, AlignmentUsesTheWidthOfTheRestOfTheLine)
{
    StartWith({"AGMdCn18"});
    DMF_NewFrame();
    DMF_SetFontInternal(1);
    // The last glyph of a line counts with its drawn cell and not its advance, so C measures 101
    // although its advance is 50. A control code and its argument add no width, and measuring
    // stops at the line break.
    EXPECT_EQ(DMV_GetStringWidth("C"), 101);
    EXPECT_EQ(DMV_GetStringWidth("A\x03\x05"), DMV_GetStringWidth("A"));
    EXPECT_EQ(DMV_GetStringWidth("AB\nCCC"), 8 + 6);
    struct Case
    {
        dmvSymbolType justify;
        int x;  // of the C cell
    };
    // The 1 added in each row is C's own shift to the right. Centring leaves 99.5 pixels on each
    // side, which is cut to 99.
    const Case cases[] = {
        {dmvsym_JustifyCenter, 0 + 99 + 1},  // (300 - 101) / 2
        {dmvsym_JustifyRight, 0 + 199 + 1},  // 300 - 101
        {dmvsym_JustifyLeft, 0 + 1},
        {dmvsym_BG_Logo, 0 + 199 + 1},  // any other symbol aligns right
    };
    for (const Case& k : cases)
    {
        const std::vector<Glyph> g = Layout("C", 1, 0, 0, 300, k.justify);
        ASSERT_EQ(g.size(), 1u);
        EXPECT_EQ(g[0].x, k.x) << k.justify;
    }
}

TEST_F(Fonts, ControlCodes)
{
    StartWith({"AGMdCn18"});
    struct Case
    {
        // The literals are split because a hex escape takes every hex digit after it: "\x05A"
        // would be the single character 0x5A, not code 5 followed by the letter A.
        std::string text;
        std::vector<int> xs, ys;
        RwRGBA last;  // colour of the last glyph
    };
    const RwRGBA white = {255, 255, 255, 255};
    // Code 1 moves the pen across by a signed byte: after A at 101, 8 + 10 gives 119, then 8 - 2
    // gives 125. Code 2 moves it down. Codes 12, 13 and 14 set red, green and blue. Code 3 picks a
    // palette colour and leaves the alpha from code 4 alone: 128 x 255 / 256 is 127. The arguments
    // 0x41 of codes 6 and 7 are the letter A, and must be consumed, not drawn. Two line breaks of
    // 12 rows take 52 to 76.
    const Case cases[] = {
        {"A\x03\x05"
         "A",
         {101, 109},
         {52, 52},
         {255, 64, 44, 254}},  // alpha 255 x 255 / 256
        {"A\x01\x0a"
         "A\x01\xfe"
         "A",
         {101, 119, 125},
         {52, 52, 52},
         white},
        {"A\x02\x05"
         "A",
         {101, 109},
         {52, 57},
         white},
        {"\x0c\x10\x0d\x20\x0e\x30"
         "A",
         {101},
         {52},
         {16, 32, 48, 255}},
        {"\x04\x80"
         "A\x03\x01"
         "A",
         {101, 109},
         {52, 52},
         {242, 242, 242, 127}},
        {"\x08\x09"
         "A\x06\x41\x07\x41"
         "A",
         {101, 109},
         {52, 52},
         white},
        {"A\x01", {101}, {52}, white},  // an argument that is the terminator ends it
        {"A\x0b\x07"
         "A",
         {101},
         {52},
         white},  // a font index past the chain: no font
        {"A\n\nA", {101, 101}, {52, 76}, white},
    };
    for (const Case& k : cases)
    {
        const std::vector<Glyph> g = Layout(k.text.c_str());
        ASSERT_EQ(g.size(), k.xs.size()) << k.text;
        for (size_t i = 0; i < g.size(); ++i)
        {
            EXPECT_EQ(g[i].x, k.xs[i]) << k.text << " glyph " << i;
            EXPECT_EQ(g[i].y, k.ys[i]) << k.text << " glyph " << i;
        }
        // The last glyph exists here, because the count was asserted above and every case expects
        // at least one.
        const RwRGBA& c = g.back().c;
        EXPECT_EQ((std::vector<int>{c.red, c.green, c.blue, c.alpha}),
                  (std::vector<int>{k.last.red, k.last.green, k.last.blue, k.last.alpha}))
            << k.text;
    }
    // Code 5 switches the drop shadow, on with argument 2 and off with 1. It takes effect even
    // when no glyph follows it, and the state can still be read after the flush.
    Layout("A\x05\x02");
    EXPECT_EQ(DMF_CurrentInfo()->iDropShadow, 1);
    Layout("\x05\x02"
           "A\x05\x01");
    EXPECT_EQ(DMF_CurrentInfo()->iDropShadow, 0);
}

TEST_F(Fonts, CorrectionsStepLinesOfArialTwelveAndThirteen)
{
    StartWith({"Arial12", "Arial13", "AGMdCn18"});
    struct Case
    {
        int font;
        int step;
    };
    // The three blocks differ only in their names, so the correction depends on the font's name.
    // With height 12 and leading 3 a line steps by 14 for Arial12, 13 for Arial13 and 15 for the
    // other font.
    for (const Case& k : {Case{1, 12 + 3 - 1}, Case{2, 12 + 3 - 2}, Case{3, 12 + 3}})
    {
        mesh.DeInit();
        DMF_NewFrame();
        DMF_SetFontInternal(int8_t(k.font));
        DMV_SetLeading(3);
        DMF_SetWin(0, 0, 300, 100);
        DMF_Puts("A\nA");
        DMF_FlushInternal(1, &place, &mesh);
        const std::vector<uint16_t> v = MeshVertices(mesh);
        ASSERT_EQ(v.size(), 12u);
        EXPECT_EQ(MeshVtx(v[6]).pos.y / 32 - MeshVtx(v[0]).pos.y / 32, k.step) << k.font;
        int h = 0, lead = 0;
        DMF_GetFontInfo(nullptr, &h, &lead);
        // The reported height and leading include the correction, so callers that measure lines
        // agree with what is drawn.
        EXPECT_EQ(h + lead, k.step);
    }
    // Lines starting at row 481 or below are dropped; the pen keeps the line reached.
    mesh.DeInit();
    DMF_NewFrame();
    DMF_SetFontInternal(3);
    // The lines start at 460 and 472, and the third at 484, or at 475 and 490 if the leading of 3
    // still holds. Either way two glyphs remain, which is 12 entries.
    DMF_SetWin(0, 460, 300, 100);
    DMF_Puts("A\nA\nA");
    DMF_FlushInternal(1, &place, &mesh);
    EXPECT_EQ(MeshVertices(mesh).size(), 12u);
}

TEST_F(Fonts, SelectingFontsBySymbolFallsBackToArialFifteen)
{
    StartWith({"Arial12", "Arial15"});
    DMF_NewFrame();
    EXPECT_EQ(DMF_GetFontInfo(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(DMV_GetStringWidth("AB"), 0);
    EXPECT_EQ(DMV_GetCharacterDWidth('A'), 0);
    EXPECT_EQ(DMF_SetFontExternal(dmvsym_Arial12), 1);
    EXPECT_EQ(DMF_GetFontInfo(nullptr, nullptr, nullptr), dmvsym_Arial12);
    // The result is 1 for a substitute too, so only the symbol from DMF_GetFontInfo tells which
    // font was really selected.
    EXPECT_EQ(DMF_SetFontExternal(dmvsym_Arial13), 1);
    EXPECT_EQ(DMF_GetFontInfo(nullptr, nullptr, nullptr), dmvsym_Arial15);
    int w = 0;
    DMF_GetFontInfo(&w, nullptr, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(DMV_GetCharacterDWidth(' '), 4);
    EXPECT_EQ(DMV_GetCharacterDWidth('A'), 8);
    EXPECT_EQ(DMV_GetCharacterDWidth('z'), 0);  // past the font's last character
    // Font indexes run from 1 to the number of fonts, here 2, so both 0 and 3 are refused.
    EXPECT_EQ(DMF_SetFontInternal(0), 0);
    EXPECT_EQ(DMF_SetFontInternal(3), 0);

    // With neither the requested font nor Arial15 in the movie there is nothing to fall back to,
    // and the selection fails.
    StartWith({"Arial12"});
    DMF_NewFrame();
    EXPECT_EQ(DMF_SetFontExternal(dmvsym_Arial13), 0);
}

TEST_F(Fonts, BadFontBlocksEndTheChainOrLoseTheirCells)
{
    // Block 1 claims characters to 'Z' but holds cells only to 'A'; block 2 is under its header.
    std::vector<uint8_t> fonts = FontBlock(1, 0, 12, 4, 'A', _cells);
    // Only the last-character byte is raised, and no cells are added. B is then inside the claimed
    // range but has no cell, so "AB" gives one glyph while the font itself stays in the chain.
    fonts[14] = 'Z';
    // The first four bytes read 10, lowest byte first, which is less than the 12 bytes present.
    // The chain ends here, and the count stays at 1.
    const std::vector<uint8_t> bad = {10, 0, 0, 0, 2, 0, 0, 0, 12, 12, 8, 4};
    fonts.insert(fonts.end(), bad.begin(), bad.end());
    fonts.insert(fonts.end(), 4, 0);
    StartWith({"AGMdCn18", "Arial15"}, {}, fonts);
    EXPECT_EQ(DMF_FontCount(), 1);
    EXPECT_EQ(Layout("AB").size(), 1u);
    // A texture record outside the movie's table draws no glyph.
    fonts = FontBlock(1, 7, 12, 4, 'Z', _cells);
    fonts.insert(fonts.end(), 4, 0);
    StartWith({"AGMdCn18"}, {}, fonts);
    EXPECT_TRUE(Layout("AB").empty());
}

TEST_F(Fonts, PlacementsNearUnitScaleDrawAtUnitScale)
{
    StartWith({"AGMdCn18"});
    struct Case
    {
        float scale;
        int32_t m00;  // 16.16, in 1/32 pixel
    };
    // Unit scale is 65536 / 32 = 2048. The scales 1.04 and 0.96 would give about 2129 and 1966 but
    // are drawn as 2048, while 1.05 is kept: 1.05 x 2048 = 2150.4, cut to 2150.
    for (const Case& k : {Case{1.04f, 2048}, Case{0.96f, 2048}, Case{1.05f, 2150}})
    {
        place.m_matMatrix.aaf[0][0] = k.scale;
        Layout("A");
        EXPECT_EQ(ClPs22d::sM00, k.m00) << k.scale;
    }
}

// A text field answering the handler's string.
TEST_F(Fonts, TextFieldsRebuildOnlyWhenTheirTextChanges)
{
    // The first field is centred and carries the name Title_Field, so the handler is asked for its
    // text. The second is left-aligned with name 0 and shows the text in its record.
    StartWith({"AGMdCn18"},
              {EditTextRecord(1, 0, 6000, 0, 400, 0x2084, 1, 0xFFFFFFFF, 2, 0, 1 + 1, "AB"),
               EditTextRecord(2, 0, 6000, 0, 400, 0x0084, 1, 0xFFFFFFFF, 0, 0, 0, "AB")});
    std::string sAnswer = "AB";
    bool bAnswerNull = false;
    // The locals are captured by reference, so changing sAnswer or bAnswerNull changes what the
    // next draw receives without a new handler.
    answer = [&](DMV_CallBackInfo* p) -> void*
    {
        if (p->action != dmvsym_stringDataRequest || p->field != dmvsym_Title_Field)
            return nullptr;
        if (bAnswerNull)
            return nullptr;
        auto* pBuf = reinterpret_cast<char*>(p->buffer);
        const int32_t iOffset = 16;
        // The reply starts with a four-byte offset, counted from the start of the buffer, to where
        // the text lies.
        std::memcpy(pBuf, &iOffset, 4);
        std::strcpy(pBuf + iOffset, sAnswer.c_str());
        return p->buffer;
    };
    auto* pField = static_cast<CFlashEditText*>(
        _theShapeFactory.CreateInstance(nullptr, DMV_GetRLEFromTagID(nullptr, 1)));
    ASSERT_NE(pField, nullptr);
    pField->Draw(&place, 0);
    // The start of the vertex string is kept to show that a second draw with the same text leaves
    // the built mesh in place.
    const short* pBuilt = pField->m_mesh.pStartOfVertexString;
    const std::vector<uint16_t> first = MeshVertices(pField->m_mesh);
    ASSERT_EQ(first.size(), 12u);
    // Centred in 300 pixels: "AB" is A's advance and B's cell, 8 + 6 wide.
    EXPECT_EQ(MeshVtx(first[0]).pos.x / 32, (300 - 14) / 2 + 1);
    pField->Draw(&place, 0);
    EXPECT_EQ(pField->m_mesh.pStartOfVertexString, pBuilt);
    EXPECT_EQ(MeshVertices(pField->m_mesh), first) << "the same text is not laid out again";
    sAnswer = "ABA";
    pField->Draw(&place, 0);
    EXPECT_EQ(MeshVertices(pField->m_mesh).size(), 18u);
    // A fast draw asks nothing.
    const size_t asked = log.size();
    sAnswer = "A";
    // The answer would now be one glyph, 6 entries. The mesh keeps the 18 of "ABA", because a fast
    // draw draws what is already built.
    pField->Draw(&place, 1);
    EXPECT_EQ(log.size(), asked);
    EXPECT_EQ(MeshVertices(pField->m_mesh).size(), 18u);
    // Nobody answering keeps the record's text; a null text draws nothing.
    bAnswerNull = true;
    pField->Draw(&place, 0);
    // The 18 entries show that the mesh of the last answer, "ABA", stays. The record's own two
    // letters would give 12.
    EXPECT_EQ(MeshVertices(pField->m_mesh).size(), 18u);

    auto* pFixed = static_cast<CFlashEditText*>(
        _theShapeFactory.CreateInstance(nullptr, DMV_GetRLEFromTagID(nullptr, 2)));
    ASSERT_NE(pFixed, nullptr);
    pFixed->Draw(&place, 0);
    const std::vector<uint16_t> fixed = MeshVertices(pFixed->m_mesh);
    ASSERT_EQ(fixed.size(), 12u);
    EXPECT_EQ(MeshVtx(fixed[0]).pos.x / 32, 1);
}

// A field with no text of its own, drawn fast (a settled film loop's content), shows the mesh
// of its last answer instead of nothing.
TEST_F(Fonts, AFieldDrawnFastShowsItsLastAnswer)
{
    StartWith({"AGMdCn18"},
              {EditTextRecord(1, 0, 6000, 0, 400, 0x2004, 1, 0xFFFFFFFF, 2, 0, 1 + 1, "")});
    answer = [&](DMV_CallBackInfo* p) -> void*
    {
        if (p->action != dmvsym_stringDataRequest || p->field != dmvsym_Title_Field)
            return nullptr;
        auto* pBuf = reinterpret_cast<char*>(p->buffer);
        const int32_t iOffset = 16;
        std::memcpy(pBuf, &iOffset, 4);
        std::strcpy(pBuf + iOffset, "AB");
        return p->buffer;
    };
    auto* pField = static_cast<CFlashEditText*>(
        _theShapeFactory.CreateInstance(nullptr, DMV_GetRLEFromTagID(nullptr, 1)));
    ASSERT_NE(pField, nullptr);
    // Before any answer a fast draw has nothing to show.
    const auto packetsOf = [&](int bFast)
    {
        // The packet count is read between BeginDraw and EndDraw, while the drawing is still open.
        CMesh::BeginDraw();
        pField->Draw(&place, bFast);
        const int n = ClPs22d::sDebugCount;
        CMesh::EndDraw();
        return n;
    };
    // The order of these draws matters: the full draw in the middle asks for the text and builds
    // the mesh that the second fast draw then shows.
    EXPECT_EQ(packetsOf(1), 0);
    EXPECT_GT(packetsOf(0), 0);
    const size_t asked = log.size();
    EXPECT_GT(packetsOf(1), 0);
    EXPECT_EQ(log.size(), asked) << "a fast draw asks nothing";
    EXPECT_EQ(MeshVertices(pField->m_mesh).size(), 12u);
}

TEST_F(Fonts, SpritePicturesCountOnlyDefineShapeCharacters)
{
    ShapeRecord r;
    r.Styles({ShapeRecord::Solid(1, 2, 3)}, {});
    r.Change(-1, 1, -1, true, 0, 0);
    r.Line(200, 0);
    r.Line(0, 200);
    r.Line(-200, 0);
    // The 39 copies only fill up the numbering, so that the base picture lands on character 40.
    std::vector<std::vector<uint8_t>> records(39, r.Bytes());  // characters 1..39
    records.push_back(r.Bytes());                              // 40: the base
    records.push_back(r.Bytes());                              // 41
    records.push_back({6, 2, 0, 0, 0});                        // 42: a bitmap
    records.push_back(r.Bytes());                              // 43
    StartWith({"AGMdCn18"}, records);
    DMV_structObj* pObj = DMV_CreateObject(Main(), 5);
    ASSERT_NE(pObj, nullptr);
    DMV_AddChildToObject(pObj, 40);
    struct Case
    {
        int image;
        int shown;
    };
    // Pictures count from the base: 0 is 40 and 1 is 41, while 2 is 43 because the bitmap 42 is
    // passed over. There is no picture 3, and the object still shows the 41 left by the case
    // before it, so the order of the cases matters.
    for (const Case& k : {Case{2, 43}, Case{0, 40}, Case{1, 41}, Case{3, 41}})
    {
        DMV_SpriteInfo info = {0, k.image, 40, 0, DMV_kSpriteSignature, pObj, &place};
        DMV_DrawSprite(&info);
        EXPECT_EQ(pObj->iCharacter, k.shown) << k.image;
        // The base must stay 40 while the shown character changes, since later picture numbers are
        // counted from it.
        EXPECT_EQ(pObj->iBaseCharacter, 40);
        EXPECT_NE(pObj->pShape, nullptr);
    }
}

}  // namespace
