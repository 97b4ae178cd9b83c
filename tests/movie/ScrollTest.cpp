// The scroll-bar thumb's size and place, its screen handler, and the scrolling text's prepared
// lines, fade bands, movement and end.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "src/movie/DMVRuntime.h"
#include "src/movie/Font.h"
#include "src/movie/ScrollBar.h"
#include "src/movie/ScrollText.h"
#include "src/movie/Shape.h"
#include "src/stats_screens/StDispInternal.h"
#include "tools/mkdisc/movie/MovieCompile.h"
#include "tests/movie/MovieRun.h"
#include "GameTestPaths.h"

namespace
{

// A thumb sprite: a shape spanning y0..y1 (x 0..20) placed at (300, 100).
struct Thumb
{
    CFlashShape shape;
    DMV_structObj obj = {};
    CFlashPlaceObject place = *DMV_IdentityPlaceObject();
    DMV_SpriteInfo info = {};

    Thumb(float y0, float y1)
    {
        shape.m_ULCornerVector = {0.0f, y0};
        shape.m_LRCornerVector = {20.0f, y1};
        // The pointers set here and in info lead to this Thumb's own members, so a Thumb must stay
        // where it was built; a copy would still point into its source.
        obj.pShape = &shape;
        place.m_matMatrix.aaf[2][0] = 300.0f;
        place.m_matMatrix.aaf[2][1] = 100.0f;
        info = {0, 0, 0, 0, DMV_kSpriteSignature, &obj, &place};
    }
    // Top and height on the screen.
    std::pair<float, float> Span()
    {
        // Corners are turned into a top and a height so that a test can check movement and scaling
        // apart. A fresh Thumb(0, 200) gives {100, 200}: the placement's 100 plus the shape's own
        // top, then the length.
        Vector2_structVector ul, lr;
        DMV_GetSpriteScreenBounds(&info, &ul, &lr);
        return {ul.fY, lr.fY - ul.fY};
    }
};

TEST(ScrollBar, TheThumbTakesThePagesShareAndMovesWithThePosition)
{
    // The height is the track times page over total, and the top moves by the track times position
    // over total. For 10 of 40 at 20 on 200 pixels that is 50 high and 100 down. In the last row,
    // a quarter scale puts the thumb's top 12.5 below its reference point, so a reference point on
    // a whole pixel leaves the top on a half: 20 becomes 20.5.
    const struct
    {
        int iPage, iTotal, iPos;
        float y0, y1;  // the track's shape (200 pixels)
        float fTopBelowTrack, fHeight;
    } kCases[] = {
        {10, 40, 20, 0.0f, 200.0f, 100.0f, 50.0f},
        {10, 40, 20, -100.0f, 100.0f, 100.0f, 50.0f},  // the reference point in the middle
        {10, 40, 0, 0.0f, 200.0f, 0.0f, 50.0f},        // the track's top edge
        {10, 40, 30, 0.0f, 200.0f, 150.0f, 50.0f},     // the last page ends at the bottom
        {1, 3, 1, 0.0f, 200.0f, 67.0f, 200.0f / 3.0f},
        // The reference point's share moves by whole pixels: 112.5 becomes 113.
        {25, 100, 10, 50.0f, 250.0f, 20.5f, 50.0f},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.iPage << "/" << c.iTotal << " at " << c.iPos << ", " << c.y0);
        Thumb t(c.y0, c.y1);
        // Measured before drawing, because ScrollBar_DrawThumb changes the placement that Span
        // reads.
        const float fTrackTop = t.Span().first;
        // The total comes before the page here, the reverse of the order in the table.
        ScrollBar_Init(dmvsym_scrollV1_floop, c.iTotal, c.iPage, 1);
        ScrollBar_SetPos(dmvsym_scrollV1_floop, c.iPos);
        ASSERT_EQ(ScrollBar_DrawThumb(dmvsym_scrollV1_floop, &t.info), &t.info);
        EXPECT_NEAR(t.Span().first - fTrackTop, c.fTopBelowTrack, 0.01f);
        EXPECT_NEAR(t.Span().second, c.fHeight, 0.01f);
    }
}

TEST(ScrollBar, NoThumbForAWholePageAnEmptyTotalOrAnotherSymbol)
{
    // A thumb needs a positive total that is larger than the page. {40, 40} is the boundary case,
    // where everything already fits.
    const struct
    {
        int iPage, iTotal;
    } kNoThumb[] = {{40, 40}, {50, 40}, {10, 0}, {10, -5}, {0, 0}};
    for (const auto& c : kNoThumb)
    {
        Thumb t(0.0f, 200.0f);
        ScrollBar_Init(dmvsym_scrollV2_floop, c.iTotal, c.iPage, 1);
        EXPECT_EQ(ScrollBar_DrawThumb(dmvsym_scrollV2_floop, &t.info), nullptr) << c.iPage;
        EXPECT_EQ(t.Span(), (std::pair{100.0f, 200.0f})) << "left alone";
    }
    // Only the two bars have records: other symbols are ignored, whatever their neighbours.
    ScrollBar_Init(dmvsym_scrollV1_floop, 40, 10, 1);
    // The first bar was just set up with its position at 0. Each outside symbol is then given
    // position 5, so a write that strayed into the neighbouring record would show in the iPos
    // check after the loop.
    for (dmvSymbolType sym : {dmvSymbolType(dmvsym_scrollV1_floop - 1),
                              dmvSymbolType(dmvsym_scrollV2_floop + 1), dmvsym_Null})
    {
        ScrollBar_Init(sym, 40, 10, 1);
        ScrollBar_SetPos(sym, 5);
        Thumb t(0.0f, 200.0f);
        EXPECT_EQ(ScrollBar_DrawThumb(sym, &t.info), nullptr) << sym;
        EXPECT_EQ(ScrollBar_GetInfo(sym), nullptr) << sym;
    }
    EXPECT_EQ(ScrollBar_GetInfo(dmvsym_scrollV1_floop)->iPos, 0);
    // The two symbols are consecutive, which makes 645 and 648 the nearest ones outside the pair,
    // as used in the loop above.
    EXPECT_EQ(int(dmvsym_scrollV1_floop), 646);
    EXPECT_EQ(int(dmvsym_scrollV2_floop), 647);
}

// The handler answers only thumb requests of a bar a statistics page has set up.
TEST(ScrollBar, TheHandlerAnswersThumbsInsideAPagesBar)
{
    Thumb t(0.0f, 200.0f);
    // The handler learns which bar a thumb belongs to by climbing from the thumb's object to its
    // parent score, then to that score's parent object and its name symbol. These lines build that
    // chain by hand.
    DMV_structScore barScore = {};
    DMV_structObj bar = {};
    bar.placeObject.iNameSymb = dmvsym_scrollV2_floop;
    barScore.pParentObj = &bar;
    t.obj.pParentScore = &barScore;
    ScrollBar_Init(dmvsym_scrollV2_floop, 40, 10, 1);
    // The request carries the address of a slot that holds the sprite info pointer, not the
    // pointer itself, so the slot has to outlive every call made with msg or its copies.
    void* slot[1] = {&t.info};
    DMV_CallBackInfo msg = {dmvsym_spriteInfoRequest,
                            dmvsym_scrollThumb_floop,
                            dmvsym_Null,
                            0.0f,
                            0,
                            reinterpret_cast<int*>(slot),
                            0};
    // The pages are shared state that outlives a test, so all are cleared first; otherwise a page
    // that still named this bar would answer the first request.
    for (int i = 0; i < StDisp_kSlotCnt; ++i)
        _Page(i)->tScrollSym = dmvsym_Null;
    EXPECT_EQ(ScrollBar_ScrollHandler(&msg), nullptr) << "no page has this bar";
    _Page(1)->tScrollSym = dmvsym_scrollV2_floop;
    EXPECT_EQ(ScrollBar_ScrollHandler(&msg), &t.info);
    EXPECT_NEAR(t.Span().second, 50.0f, 0.01f);
    // Each copy differs from the accepted message in one field, so a null answer can be blamed on
    // that field alone.
    DMV_CallBackInfo other = msg;
    other.field = dmvsym_scrollV2_floop;
    EXPECT_EQ(ScrollBar_ScrollHandler(&other), nullptr);
    other = msg;
    other.action = dmvsym_filmLoopInfoRequest;
    EXPECT_EQ(ScrollBar_ScrollHandler(&other), nullptr);
    t.obj.pParentScore = nullptr;
    EXPECT_EQ(ScrollBar_ScrollHandler(&msg), nullptr) << "a thumb outside any bar";
    // Puts the shared page back so that later tests find no bar set up.
    _Page(1)->tScrollSym = dmvsym_Null;
}

// The drawing fixture started for its fonts; the text uses Arial15.
struct ScrollText : MovieRun
{
    int h = 0, l = 0;
    void SetUp() override
    {
        MovieRun::SetUp();
        const MkMovie_tResult movie = MkMovie_CompileFile(std::string(GAME_TEST_SOURCE_DIR) +
                                                          "/tests/movie/movies/drawing/movie.mvs");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its movie.
        ASSERT_EQ(movie.sError, "");
        file = movie.bytes;
        Start("DRAWING");
        DMF_NewFrame();
        ASSERT_EQ(DMF_SetFontExternal(dmvsym_Arial15), 1);
        // The expected bands are computed from these measured values, so the tests don't depend on
        // the font's actual numbers.
        DMF_GetFontInfo(nullptr, &h, &l);
        ASSERT_GT(h, 0);
    }
    // Builds the ten bytes that stand before each prepared line: code 4 with the alpha, then four
    // pairs of code and argument. No argument may be 0, since the prepared text is a C string.
    static std::string Prefix(int a0, int c1, int a1, int c2, int a2, int c3, int a3, int c4,
                              int a4)
    {
        return {char(4),  char(a0), char(c1), char(a1), char(c2),
                char(a2), char(c3), char(a3), char(c4), char(a4)};
    }
    // Moves the block so that its first line stands at y.
    static void MoveTo(int y)
    {
        // At one pixel a second the lapsed time equals the distance, so the update lands on y
        // exactly; from 380 to 450 it is -70, which moves the block down. The text must be
        // running, because Update leaves a stopped one in place. The rate stays at 1 afterwards.
        ScrollText_SetRate(1.0f);
        ScrollText_Update(ScrollText_GetInfo()->fLoc - float(y));
    }
};

TEST_F(ScrollText, LinesArePreparedBehindTheirPrefixesAndRiseFromTheBottomBand)
{
    ScrollText_Init(100, 400, 60.0f);
    const ScrollText_tInfo& s = *ScrollText_GetInfo();
    EXPECT_EQ(s.iTopYFadeEnd, 100);
    EXPECT_EQ(s.iTopYFadeBegin, 100 + h + l);
    // The bottom band is crossed upwards, so its begin lies below its end, and the two are h + l
    // apart.
    EXPECT_EQ(s.iBtmYFadeBegin, 400 - h);
    EXPECT_EQ(s.iBtmYFadeEnd, 400 - 2 * h - l);
    EXPECT_EQ(ScrollText_GetText(0.0f), nullptr) << "stopped after Init";

    ScrollText_Start("One\n\nThree");
    const std::string full = Prefix(255, 2, 127, 2, 127, 2, 127, 2, 127);
    // The empty middle line gets a full prefix too, and the last line stays without a newline.
    EXPECT_EQ(std::string(s.aText), full + "One\n" + full + "\n" + full + "Three");
    EXPECT_EQ(s.fLoc, float(400 - h));

    // 60 pixels a second for half a second: 30 pixels up.
    EXPECT_EQ(ScrollText_GetRate(), 60.0f);
    ScrollText_Update(0.5f);
    EXPECT_FLOAT_EQ(s.fLoc, float(400 - h - 30));
}

TEST_F(ScrollText, TheFirstVisibleLineCarriesItsStepsAndEveryLineItsFade)
{
    // A first line at y 300 on the bottom band's begin: steps 127, 127, 46, then its alpha (1,
    // as every line from there down).
    ScrollText_Init(0, 300 + h, 60.0f);
    // Init was given 300 + h as the bottom, so the first line starts at 300 whatever the font's
    // height.
    ScrollText_Start("A\nB\n");
    const char* p = ScrollText_GetText(0.0f);
    ASSERT_NE(p, nullptr);
    // Only the first visible line carries steps, since 300 = 127 + 127 + 46. Pairs that aren't
    // needed repeat the alpha, which keeps every prefix the same length.
    EXPECT_EQ(std::string(p), Prefix(1, 2, 127, 2, 127, 2, 46, 4, 1) + "A\n" +
                                  Prefix(1, 4, 1, 4, 1, 4, 1, 4, 1) + "B\n");

    ScrollText_Init(100, 400, 60.0f);
    const ScrollText_tInfo& s = *ScrollText_GetInfo();
    const int iHalfBand = (s.iBtmYFadeBegin - s.iBtmYFadeEnd) / 2;
    const struct
    {
        int y;
        int iAlpha;
    } kCases[] = {
        {s.iTopYFadeEnd, 1},  // 0 would end the text
        {s.iTopYFadeBegin, 255}, {s.iBtmYFadeEnd - 1, 255},
        {s.iBtmYFadeEnd, 255},   {s.iBtmYFadeEnd + iHalfBand, 127},
        {s.iBtmYFadeBegin, 1},   {s.iBtmYFadeBegin + 40, 1},
    };
    for (const auto& c : kCases)
    {
        ScrollText_Start("Line\n");
        MoveTo(c.y);
        const char* pLine = ScrollText_GetText(0.0f);
        ASSERT_NE(pLine, nullptr) << c.y;
        // Plain char may be signed, in which case an alpha of 255 would read as -1 without the
        // cast.
        EXPECT_EQ(uint8_t(pLine[1]), c.iAlpha) << "y " << c.y;
    }
    // Lines above the window are skipped; the block then starts at the first one inside.
    ScrollText_Start("Gone\nKept\n");
    // Lines are h + l apart, so this puts the first one above the window and the second at 107.
    // That fits in a single step, as the last two checks expect.
    MoveTo(s.iTopYFadeEnd - h - l + 7);
    const char* pKept = ScrollText_GetText(0.0f);
    ASSERT_NE(pKept, nullptr);
    EXPECT_EQ(std::string(pKept + ScrollText_kPrefixBytes), "Kept\n");
    EXPECT_EQ(pKept[2], 2);
    EXPECT_EQ(pKept[3], s.iTopYFadeEnd + 7);
}

TEST_F(ScrollText, TheWindowStaysEmptyForThreeSecondsAfterTheLastLineThenStops)
{
    ScrollText_Init(100, 400, 60.0f);
    ScrollText_Start("Only\n");
    MoveTo(100 - h - l - 1);
    // These add up to 2.5 seconds, and the next call brings the total to exactly 3. All the values
    // are exact in binary, so the limit is met without rounding. An empty string means the text is
    // still running; null means it has ended.
    for (float fLapsed : {1.0f, 1.0f, 0.5f})
    {
        const char* p = ScrollText_GetText(fLapsed);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p, "");
    }
    EXPECT_EQ(ScrollText_GetText(0.5f), nullptr);
    EXPECT_EQ(ScrollText_GetInfo()->aText[0], 0) << "stopped";
    EXPECT_EQ(ScrollText_GetInfo()->fDelayAfterEnd, 0.0f);
    const float fLoc = ScrollText_GetInfo()->fLoc;
    ScrollText_Update(1.0f);
    EXPECT_EQ(ScrollText_GetInfo()->fLoc, fLoc) << "a stopped text does not move";
    EXPECT_EQ(ScrollText_GetText(1.0f), nullptr);
}

TEST_F(ScrollText, ALongTextKeepsWholeLinesAndADanglingCodeEndsIt)
{
    ScrollText_Init(100, 400, 60.0f);
    std::string sLong;
    // Counting from 100 keeps every number at three digits, so all lines have the same length.
    for (int i = 0; i < 200; ++i)
        sLong += "Line " + std::to_string(100 + i) + "\n";  // 9 bytes, 19 prepared
    ScrollText_Start(sLong.c_str());
    const ScrollText_tInfo& s = *ScrollText_GetInfo();
    const size_t n = std::strlen(s.aText);
    // 78 lines of 19 bytes make 1482. The 79th would bring it to 1501 and is left out whole rather
    // than cut; as the numbers start at 100, the last one kept is 177.
    EXPECT_EQ(n, size_t(78 * 19));
    EXPECT_EQ(std::string(s.aText + n - 9), "Line 177\n");

    const struct
    {
        const char* pIn;
        const char* pKept;  // the last line as prepared
    } kCases[] = {
        {"Ab\n\x03", "Ab\n"},
        {"Ab\x03", "Ab"},
        {"A\x03\nb\nC", "C"},  // a code's argument is never a line end
    };
    for (const auto& c : kCases)
    {
        ScrollText_Start(c.pIn);
        const std::string got = s.aText;
        ASSERT_GE(got.size(), size_t(ScrollText_kPrefixBytes)) << c.pIn;
        EXPECT_EQ(got.substr(got.size() - std::strlen(c.pKept)), c.pKept) << c.pIn;
        // Code 3 takes the byte after it as its argument. Kept as the last byte, it would make a
        // reader take the terminator for that argument.
        EXPECT_EQ(got.back() == '\x03', false) << c.pIn;
    }
    ScrollText_Start("A\x03\nb\nC");
    // The newline after code 3 is its argument, so the first line runs on to the second newline:
    // five bytes behind one prefix.
    EXPECT_EQ(std::string(s.aText + ScrollText_kPrefixBytes, 5), "A\x03\nb\n");
    ScrollText_Start("");
    EXPECT_EQ(ScrollText_GetText(0.0f), nullptr) << "an empty text does not run";
}

TEST_F(ScrollText, WithoutAFontNoBandIsDividedBy)
{
    // Closing the movie that SetUp started takes its fonts away, so both bands shrink to nothing.
    DMV_CloseMovie(nullptr);
    DMF_NewFrame();
    ScrollText_Init(100, 400, 60.0f);
    const ScrollText_tInfo& s = *ScrollText_GetInfo();
    EXPECT_EQ(s.iTopYFadeBegin, s.iTopYFadeEnd);
    EXPECT_EQ(s.iBtmYFadeBegin, s.iBtmYFadeEnd);
    for (int y : {100, 200, 399, 400, 450})
    {
        ScrollText_Start("A\nB\n");
        MoveTo(y);
        const char* p = ScrollText_GetText(0.0f);
        ASSERT_NE(p, nullptr) << y;
        // With no band to cross, the alpha is a plain step at the bottom edge: 399 gives 255 and
        // 400 gives 1. Even the top edge, which gives 1 when there is a font, is fully opaque
        // here.
        EXPECT_EQ(uint8_t(p[1]), y < 400 ? 255 : 1) << y;
    }
    // Every line stands on the same y: all leave the top together.
    ScrollText_Start("A\nB\n");
    MoveTo(99);
    EXPECT_STREQ(ScrollText_GetText(0.0f), "");
}

TEST(ScrollTextCodes, SearchAndCopySkipCodesWithTheirArguments)
{
    // A code and its argument are passed over as a pair, so the newline at index 2 of the first
    // case is ignored and the one at 4 is found. Bytes such as 0x81 count as codes too, and a code
    // can't itself be found, as the last case shows.
    const struct
    {
        const char* pIn;
        char c;
        int iAt;  // -1: null
    } kChr[] = {
        {"a\x03\nb\n", '\n', 4}, {"\x81\nx\n", '\n', 3}, {"ab\x04", 'z', -1},
        {"abc", 'z', -1},        {"abc", 'c', 2},        {"\x04", '\x04', -1},
    };
    for (const auto& c : kChr)
    {
        const char* p = ScrollText_StrChr(c.pIn, c.c);
        EXPECT_EQ(p == nullptr ? -1 : int(p - c.pIn), c.iAt) << c.pIn;
    }
    // iMax counts source bytes without the terminator, and a pair is copied whole or not at all:
    // with 3, "ab" stays alone, since the pair needs a fourth byte. The literals are split after
    // \x05 because the c and d that follow would be read as more hex digits.
    const struct
    {
        const char* pIn;
        int iMax;
        const char* pOut;
    } kCpy[] = {
        {"ab\x03\x05"
         "cd",
         3, "ab"},
        {"ab\x03\x05"
         "cd",
         4, "ab\x03\x05"},
        {"abc", 2, "ab"},
        {"a\x04", 5, "a"},
        {"\x90xyz", 3, "\x90xy"},
        {"abc", 0, ""},
    };
    for (const auto& c : kCpy)
    {
        char acOut[16];
        // The filler makes a missing terminator visible, above all for iMax 0, where the
        // terminator is the only byte expected.
        std::memset(acOut, 'q', sizeof acOut);
        EXPECT_EQ(ScrollText_StrCpy(acOut, c.pIn, c.iMax), acOut);
        EXPECT_STREQ(acOut, c.pOut) << c.pIn << " " << c.iMax;
    }
}

}  // namespace
