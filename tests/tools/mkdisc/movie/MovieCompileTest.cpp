#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tools/mkdisc/movie/MovieCompile.h"
#include "tools/mkdisc/movie/MovieFonts.h"
#include "tools/mkdisc/movie/MovieGeometry.h"
#include "tools/moviedump/MovieDump.h"
#include "GameTestPaths.h"

namespace
{

const std::string kMovies = std::string(GAME_TEST_SOURCE_DIR) + "/tools/mkdisc/movies";

std::string Dump(const std::vector<uint8_t>& file)
{
    char* pText = nullptr;
    size_t uiLength = 0;
    FILE* f = open_memstream(&pText, &uiLength);
    const int ok = MovieDump_Write(file.data(), file.size(), nullptr, f);
    std::fclose(f);
    std::string s(pText, uiLength);
    std::free(pText);
    return ok ? s : "";
}

std::string ReadAll(const std::string& sPath)
{
    std::ifstream f(sPath);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A small screen's source with one line replaced.
std::string Screen(const std::string& sBody)
{
    return "movie TEST\nscreen Test_Menu\n" + sBody;
}

}  // namespace

// Each sample movie compiles to the same bytes twice, and its dump shows every screen's marker,
// every name its sources give and every glue call they make.
TEST(MovieCompile, SamplesAreStableAndDumpWhole)
{
    for (const char* pMovie : {"LOADING", "ATTRACT", "INGAME"})
    {
        SCOPED_TRACE(pMovie);
        const std::string sFolder = kMovies + "/" + pMovie;
        const MkMovie_tResult a = MkMovie_CompileFile(sFolder + "/movie.mvs");
        ASSERT_EQ(a.sError, "");
        const MkMovie_tResult b = MkMovie_CompileFile(sFolder + "/movie.mvs");
        EXPECT_EQ(a.bytes, b.bytes);
        EXPECT_LE(a.iNames, MKMOVIE_NAME_BUDGET);
        const std::string dump = Dump(a.bytes);
        ASSERT_FALSE(dump.empty());
        EXPECT_NE(dump.find("movie " + std::string(pMovie) + ":"), std::string::npos);
        // Every source of the folder: screens, named things and calls.
        std::string sAll = ReadAll(sFolder + "/movie.mvs");
        const std::regex include(R"(include (\S+))");
        const std::string sMain = sAll;  // sAll grows as the loop reads
        for (std::sregex_iterator it(sMain.begin(), sMain.end(), include), end; it != end; ++it)
            sAll += ReadAll(sFolder + "/" + (*it)[1].str());
        const std::regex screen(R"((?:^|\n)screen (\w+))"),
            named(R"((?:button|field|component) (\w+))"), call(R"(call (\w+))");
        int screens = 0;
        for (std::sregex_iterator it(sAll.begin(), sAll.end(), screen), end; it != end;
             ++it, ++screens)
            EXPECT_NE(dump.find("marker " + (*it)[1].str() + ": frame"), std::string::npos)
                << (*it)[1];
        EXPECT_GT(screens, 0);
        for (std::sregex_iterator it(sAll.begin(), sAll.end(), named), end; it != end; ++it)
            EXPECT_TRUE(std::regex_search(dump, std::regex("name \\d+: " + (*it)[1].str() + " = ")))
                << (*it)[1];
        for (std::sregex_iterator it(sAll.begin(), sAll.end(), call), end; it != end; ++it)
        {
            EXPECT_TRUE(std::regex_search(
                dump, std::regex("\\d+ \"" + (*it)[1].str() + "\"\n    CallFunction")))
                << (*it)[1];
            EXPECT_TRUE(std::regex_search(
                dump, std::regex("DefineFunction \"" + (*it)[1].str() + "\" \\(")))
                << (*it)[1];
        }
        for (const char* pFont : {"Arial15", "Arial13", "AGMdCn18"})
            EXPECT_NE(dump.find(std::string("font ") + pFont + ":"), std::string::npos) << pFont;
        EXPECT_NE(dump.find("DefineFunction \"AGlue_MenuIntro\" (iFrameRef)"), std::string::npos);
        EXPECT_NE(dump.find("texture 0: fnt0"), std::string::npos);
    }
}

// A screen's content is one sprite on the main timeline: placed at the intro with the screen's
// marker, removed at the exit; its button keeps its look and its scripts.
TEST(MovieCompile, ScreensButtonsAndTexts)
{
    const std::string kSource = Screen(
        "  rect 10 10 100 50 fill #ff0000 stroke 1 #ffffff\n"
        "  button Go_Btn 20 100 120 30 up #102030\n"
        "    on press: call AGlue_PushAndGo Next_Menu\n"
        "    on b: goto Top\n"
        "  text 20 140 200 20 Arial13 right #00ff00 field Score_Field \"0\"\n"
        "  text 20 170 200 60 Arial15 left field Rows_Field leading 4\n"
        "screen Next_Menu next Test_Menu\n"
        "  rect 0 0 640 448 gradient #000000 #ffffff\n"
        "  path M 0 0 L 30 0 L 30 10 L 10 10 L 10 40 L 0 40 fill #00ff00 stroke 1 #ffffff\n");
    const MkMovie_tResult r = MkMovie_CompileText(kSource, "test.mvs", ".");
    ASSERT_EQ(r.sError, "");
    EXPECT_EQ(MkMovie_CompileText(kSource, "test.mvs", ".").bytes, r.bytes);
    const std::string d = Dump(r.bytes);
    for (const char* pLine :
         {"marker Test_Menu: frame 2 of timeline 0", "marker Next_Menu: frame 5 of timeline 0",
          "  frame 2: place depth 1 character", "  frame 4: remove depth 1",
          "    Push \"Test_Menu\" 1 \"AGlue_MenuIntro\"\n    CallFunction",
          "    Push 0 \"AGlue_MenuHold\"\n    CallFunction", "  look up hit character",
          "  look over character", "  look down character",
          "  on 0x0004\n    Push \"Next_Menu\" 1 \"AGlue_PushAndGo\"\n    CallFunction\n",
          "  on 0xc400\n    Push \"Top\"\n    GotoFrame2 flags 0\n",
          "  on 0xc200\n    Push 0 \"AGlue_HitAdvanceKey\"\n    CallFunction",
          "font 1 colour ff00ff00 align 1 leading 0 field Score_Field \"0\"",
          "align 0 leading 4 field Rows_Field", "name \"Go_Btn\""})
        EXPECT_NE(d.find(pLine), std::string::npos) << pLine << "\nin:\n" << d;
    // The L-shaped path: its two convex pieces, each a fill style.
    EXPECT_NE(d.find("bounds 0,0-30,40, 2 fill styles"), std::string::npos) << d;
    EXPECT_TRUE(std::regex_search(
        d, std::regex("shape \\d+: code 32 id \\d+ bounds 10,10-110,60, 1 fill styles")))
        << d;
}

// The movie's button style dresses the buttons that give no look: rounded ends, the over look
// outlined with a pointer; a button with looks of its own keeps its plain rectangles.
TEST(MovieCompile, TheButtonStyleDressesButtonsWithoutLooks)
{
    const std::string kSource =
        "movie TEST\n"
        "buttonstyle up #102030 over #f0a040 down #081018 outline #ffffff pointer #fffffe\n"
        "screen Test_Menu\n"
        "  button Styled_Btn 20 100 280 34\n"
        "  button Plain_Btn 20 200 200 30 up #00000000 over #00000000 down #00000000\n";
    const MkMovie_tResult r = MkMovie_CompileText(kSource, "test.mvs", ".");
    ASSERT_EQ(r.sError, "");
    const std::string d = Dump(r.bytes);
    const struct
    {
        const char* pWhat;
        const char* pPattern;
        size_t n;
    } kCases[] = {
        {"styled looks", "bounds 0,0-280,34, [12] fill styles", 3},
        {"over: body and pointer, outlined", "bounds 0,0-280,34, 2 fill styles", 1},
        {"the pointer's fill", "fill 2: solid fffeffff", 1},
        {"plain looks", "bounds 0,0-200,30, 1 fill styles", 3},
    };
    for (const auto& c : kCases)
    {
        const std::regex re(c.pPattern);
        const size_t n = size_t(
            std::distance(std::sregex_iterator(d.begin(), d.end(), re), std::sregex_iterator()));
        EXPECT_EQ(n, c.n) << c.pWhat << "\nin:\n" << d;
    }
}

// Bitmap fills, strips and clips: the movie's own textures follow the fonts in "TEXTURE NAMES"
// sorted by material set, each bitmap record selects the texture record of its texture (a strip
// frame its slice), and a clip is a looping sprite of one frame per strip frame.
TEST(MovieCompile, BitmapsStripsAndClips)
{
    const std::string kSource = "movie TEST\n"
                                "texture Panel 16 8 #ff0000 #0000ff set 2\n"
                                "texture Ball 64 16 #ffffff\n"
                                "strip Spin Ball 4\n"
                                "screen Test_Menu\n"
                                "  rect 10 20 100 50 bitmap Panel\n"
                                "  rect 200 20 50 50 bitmap Panel stroke 1 #ffffff\n"
                                "  clip Spinner 300 100 16 16 Spin depth 9\n";
    const MkMovie_tResult r = MkMovie_CompileText(kSource, "test.mvs", ".");
    ASSERT_EQ(r.sError, "");
    EXPECT_EQ(MkMovie_CompileText(kSource, "test.mvs", ".").bytes, r.bytes);
    const std::vector<std::string> names = {"fnt0Arial15", "fnt0Arial13", "fnt0AGMdCn18",
                                            "img1Ball", "img2Panel"};
    EXPECT_EQ(r.textureNames, names);
    ASSERT_EQ(r.images.size(), 2u);
    EXPECT_EQ(r.images[0].sName, "img1Ball");
    EXPECT_EQ(r.images[1].sName, "img2Panel");
    // Panel: 8-pixel squares of red and blue, opaque.
    ASSERT_EQ(r.images[1].rgba.size(), 16u * 8u * 4u);
    const auto pixel = [&](int x, int y)
    {
        const uint8_t* p = &r.images[1].rgba[size_t(4 * (y * 16 + x))];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    EXPECT_EQ(pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(pixel(7, 7), 0xff0000ffu);
    EXPECT_EQ(pixel(8, 0), 0x0000ffffu);

    const std::string d = Dump(r.bytes);
    for (const char* pLine : {"texture 3: img1Ball", "texture 4: img2Panel",
                              ": texture index 3, record 3: set 2 texture 0 uv 0,0 size 1,1",
                              ": texture index 4, record 4: set 1 texture 0 uv 0,0 size 0.25,1",
                              ": texture index 7, record 7: set 1 texture 0 uv 0.75,0 size 0.25,1",
                              " 4 frames\n", " place depth 9 character", "name \"Spinner\""})
        EXPECT_NE(d.find(pLine), std::string::npos) << pLine << "\nin:\n" << d;
    // One bitmap for Panel, shared by both rectangles, and one a strip frame.
    const std::regex bitmap(R"(\nbitmap (\d+): texture index)");
    std::vector<std::string> bitmaps;
    for (std::sregex_iterator it(d.begin(), d.end(), bitmap), end; it != end; ++it)
        bitmaps.push_back((*it)[1].str());
    ASSERT_EQ(bitmaps.size(), 5u) << d;
    // The fills name the bitmap and place its picture at the outline's corner.
    EXPECT_NE(d.find("fill 1: bitmap " + bitmaps[0] + " type 65 at 10,20"), std::string::npos) << d;
    EXPECT_NE(d.find("fill 1: bitmap " + bitmaps[0] + " type 65 at 200,20"), std::string::npos)
        << d;
    // The clip's timeline: frame k shows strip frame k, the previous one removed.
    for (int k = 1; k <= 4; ++k)
        EXPECT_NE(d.find("fill 1: bitmap " + bitmaps[size_t(k)] + " type 65 at 0,0"),
                  std::string::npos)
            << k;
    EXPECT_NE(d.find("  frame 2: remove depth 1\n  frame 2: place depth 1 character"),
              std::string::npos)
        << d;
    EXPECT_NE(d.find("  frame 4: place depth 1 character"), std::string::npos) << d;
}

// The HUD's blit texture: listed last under its own name, outside the material sets, its cells
// discs that are opaque inside, clear outside and carry their numbers in a dark ink.
TEST(MovieCompile, TheBlitTextureCarriesTheHudsDots)
{
    const std::string kSource = "movie TEST\n"
                                "texture Panel 16 8 #ff0000\n"
                                "blit\n"
                                "screen Test_Menu\n"
                                "  rect 10 20 100 50 bitmap Panel\n";
    const MkMovie_tResult r = MkMovie_CompileText(kSource, "test.mvs", ".");
    ASSERT_EQ(r.sError, "");
    ASSERT_FALSE(r.textureNames.empty());
    EXPECT_EQ(r.textureNames.back(), "Z_PAGE_0");
    ASSERT_EQ(r.images.size(), 2u);
    const MkMovie_tImage& blit = r.images.back();
    EXPECT_EQ(blit.sName, "Z_PAGE_0");
    ASSERT_EQ(blit.iWidth, 64);
    ASSERT_EQ(blit.iHeight, 64);
    ASSERT_EQ(blit.rgba.size(), 64u * 64u * 4u);
    const auto at = [&](int x, int y) { return &blit.rgba[size_t(4 * (y * 64 + x))]; };
    struct Cell
    {
        const char* sWhat;
        int x, y, w, h;
        bool bText;
    } aCells[] = {
        {"dot 1", 0, 0, 17, 17, true},         {"dot 5", 17, 17, 17, 17, true},
        {"dot 9", 34, 34, 17, 17, true},       {"dot 10+", 0, 51, 17, 13, true},
        {"the plain dot", 51, 0, 8, 8, false},
    };
    for (const Cell& c : aCells)
    {
        SCOPED_TRACE(c.sWhat);
        EXPECT_EQ(at(c.x, c.y)[3], 0) << "the corner is clear";
        EXPECT_EQ(at(c.x + c.w - 1, c.y + c.h - 1)[3], 0) << "the corner is clear";
        int nOpaque = 0, nInk = 0, nWhite = 0;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x)
            {
                nOpaque += at(x, y)[3] == 255 ? 1 : 0;
                nInk += at(x, y)[3] == 255 && at(x, y)[0] < 100 ? 1 : 0;
                nWhite += at(x, y)[3] == 255 && at(x, y)[0] == 255 ? 1 : 0;
            }
        EXPECT_GE(nOpaque, c.w * c.h / 2);
        EXPECT_GT(nWhite, 0) << "white inside, so the drawing colour shows";
        EXPECT_GT(nInk, c.bText ? 20 : 4) << "a rim, and the number's ink";
    }
    // Outside the cells nothing is drawn.
    EXPECT_EQ(at(60, 60)[3], 0);
    EXPECT_EQ(at(55, 30)[3], 0);
    // A movie without the line has no such texture; the line takes no words and comes once.
    const MkMovie_tResult plain =
        MkMovie_CompileText("movie TEST\nscreen Test_Menu\n", "test.mvs", ".");
    EXPECT_EQ(std::count(plain.textureNames.begin(), plain.textureNames.end(), "Z_PAGE_0"), 0);
    EXPECT_NE(MkMovie_CompileText("movie TEST\nblit\nblit\nscreen Test_Menu\n", "t.mvs", ".")
                  .sError.find("t.mvs:3: \"blit\" twice"),
              std::string::npos);
    EXPECT_NE(MkMovie_CompileText("movie TEST\nblit 64\nscreen Test_Menu\n", "t.mvs", ".")
                  .sError.find("t.mvs:2:"),
              std::string::npos);
}

// The intro and exit lines move every screen's content: in from the right over the intro's
// frames while it fades in, the hold, then out to the left over the exit's while it fades out,
// the content removed on the exit's last frame.
TEST(MovieCompile, IntroAndExitSlideEveryScreenInAndOut)
{
    const std::string kSource = "movie T\nintro 10 120 fade\nexit 6 -120 fade\n"
                                "screen A_Menu\n  rect 0 0 10 10 fill #ffffff\n"
                                "screen B_Menu\n  rect 0 0 10 10 fill #ffffff\n";
    const MkMovie_tResult r = MkMovie_CompileText(kSource, "test.mvs", ".");
    ASSERT_EQ(r.sError, "");
    const std::string d = Dump(r.bytes);
    // 1 + 2 x (10 intro + hold + 6 exit) frames; B's marker follows A's 17 frames.
    EXPECT_NE(d.find("timeline 0: sprite 0, 35 frames"), std::string::npos) << d;
    // The content's depth on the main timeline: each frame's place, move or remove of it.
    struct Step
    {
        std::string what;
        double x = 0.0, alpha = 1.0;
    };
    std::map<int, Step> steps;
    const std::regex line(R"(\n  frame (\d+): (place|move) depth (\d+)[^\n]* at (-?[\d.e+-]+),0)"
                          R"((?: colour x1,1,1,([\d.e+-]+))?)");
    int contentDepth = -1;
    for (std::sregex_iterator it(d.begin(), d.end(), line), end; it != end; ++it)
    {
        const std::smatch& m = *it;
        const int depth = std::stoi(m[3].str());
        if (m[2].str() == "place" && contentDepth < 0 && std::stoi(m[1].str()) == 2)
            contentDepth = depth;
        if (depth != contentDepth)
            continue;
        steps[std::stoi(m[1].str())] = {m[2].str(), std::stod(m[4].str()),
                                        m[5].matched ? std::stod(m[5].str()) : 1.0};
    }
    ASSERT_GT(contentDepth, 0) << d;
    for (const int first : {2, 19})
    {
        SCOPED_TRACE(first);
        // Intro: placed right of its place and clear, each frame nearer and more opaque, in
        // place and opaque on the tenth.
        ASSERT_EQ(steps[first].what, "place");
        EXPECT_GT(steps[first].x, 0.0);
        EXPECT_LT(steps[first].alpha, 0.2);
        for (int k = 1; k < 10; ++k)
        {
            const Step& s = steps[first + k];
            EXPECT_EQ(s.what, "move") << k;
            EXPECT_LT(s.x, steps[first + k - 1].x) << k;
            EXPECT_GT(s.alpha, steps[first + k - 1].alpha) << k;
        }
        EXPECT_EQ(steps[first + 9].x, 0.0);
        EXPECT_EQ(steps[first + 9].alpha, 1.0);
        // The hold does not move it; the exit's first five frames move it left and fade it.
        EXPECT_EQ(steps.count(first + 10), 0u);
        double x = 0.0, alpha = 1.0;
        for (int k = 11; k < 16; ++k)
        {
            const Step& s = steps[first + k];
            EXPECT_EQ(s.what, "move") << k;
            EXPECT_LT(s.x, x) << k;
            EXPECT_LT(s.alpha, alpha) << k;
            x = s.x;
            alpha = s.alpha;
        }
        EXPECT_GE(x, -120.0);
        EXPECT_EQ(steps.count(first + 16), 0u);
        EXPECT_NE(d.find("  frame " + std::to_string(first + 16) + ": remove depth " +
                         std::to_string(contentDepth)),
                  std::string::npos)
            << d;
    }
    // The hold and the exit call at their frames.
    for (const auto& [frame, glue] : {std::pair{12, "AGlue_MenuHold"},
                                      {18, "AGlue_MenuExit"},
                                      {29, "AGlue_MenuHold"},
                                      {35, "AGlue_MenuExit"}})
    {
        const size_t at = d.find("  frame " + std::to_string(frame) + ": actions");
        ASSERT_NE(at, std::string::npos) << frame;
        EXPECT_EQ(d.find(glue, at), d.find("\"" + std::string(glue) + "\"", at) + 1) << frame;
    }
}

// A film loop's slides: its frames move the content in from its markers' "in" frame to its place
// and out again, stopping at each end; the markers belong to the loop's own timeline. A needle
// asks for its frame on every frame.
TEST(MovieCompile, FilmLoopSlidesAndNeedles)
{
    const std::string kSource = Screen("  loop Board_FLoop 10 10\n"
                                       "    rect 0 0 40 20 fill #ffffff\n"
                                       "    slide Board_In Board_Out 4 -100 0 fade\n"
                                       "    slide Swap_In - 1 0 0\n"
                                       "  end\n"
                                       "  needle Dial 100 100 10 8\n");
    const MkMovie_tResult r = MkMovie_CompileText(kSource, "test.mvs", ".");
    ASSERT_EQ(r.sError, "");
    const std::string d = Dump(r.bytes);
    const std::smatch m = [&]
    {
        std::smatch found;
        std::regex_search(d, found, std::regex(R"(marker Board_In: frame 2 of timeline (\d+))"));
        return found;
    }();
    ASSERT_FALSE(m.empty()) << d;
    const std::string loop = m[1].str();
    ASSERT_NE(loop, "0");
    // Frame 1 at rest, 4 in frames, 4 out frames, then the second slide's in and out frame.
    EXPECT_NE(d.find("marker Board_Out: frame 6 of timeline " + loop), std::string::npos) << d;
    EXPECT_NE(d.find("marker Swap_In: frame 10 of timeline " + loop), std::string::npos) << d;
    EXPECT_NE(d.find("timeline " + loop + ": sprite " + loop + ", 11 frames"), std::string::npos)
        << d;
    // The needle: 8 frames, each asking its handler.
    EXPECT_NE(d.find(", 8 frames"), std::string::npos) << d;
    size_t asks = 0;
    for (size_t at = d.find("AGlue_SetFrameNumberForObject"); at != std::string::npos;
         at = d.find("AGlue_SetFrameNumberForObject", at + 1))
        ++asks;
    EXPECT_GE(asks, 8u) << d;

    struct Case
    {
        std::string source, error;
    };
    const Case bad[] = {
        {Screen("  slide A_In A_Out 4 0 0\n"), "bad.mvs:3: \"slide\" outside a loop"},
        {Screen("  loop L 0 0\n    slide A_In A_Out 0 0 0\n  end\n"),
         "bad.mvs:4: a slide over 0 frames (1-60)"},
        {Screen("  loop L 0 0\n    slide A_In A_Out 2 0 0\n    slide B_In A_In 2 0 0\n  end\n"),
         "bad.mvs:5: marker \"A_In\" twice in a loop"},
        {Screen("  needle N 100 100 10 1\n"), "bad.mvs:3: a needle of 1 frames (2-360)"},
        {Screen("  needle N 5 100 10 8\n"),
         "bad.mvs:3: a needle outside the screen, or shorter than 4 pixels"},
    };
    for (const Case& c : bad)
    {
        const MkMovie_tResult b = MkMovie_CompileText(c.source, "bad.mvs", ".");
        EXPECT_EQ(b.sError, c.error) << c.source;
    }
}

// Bad sources fail with the file and line of the fault.
TEST(MovieCompile, BadSourcesNameFileAndLine)
{
    // Test_Menu and 2,046 variables fill the names; the next variable is one too many.
    std::string manyNames = Screen("");
    for (int i = 0; i < 2047; ++i)
        manyNames += "  do set V" + std::to_string(i) + " 1\n";
    std::string manyFills = Screen("  shape Many\n");
    for (int i = 0; i < 33; ++i)
        manyFills += "  rect " + std::to_string(i * 10) + " 0 8 8 fill #ffffff\n";
    manyFills += "  text 0 0 10 10 Arial13 left\n";
    struct Case
    {
        const char* what;
        std::string source;
        std::string error;
    };
    const Case cases[] = {
        {"unknown glue", Screen("  button B 0 0 10 10\n    on press: call AGlue_Jump\n"),
         "bad.mvs:4: unknown glue function \"AGlue_Jump\""},
        {"depth 608", Screen("  rect 0 0 10 10 fill #ffffff depth 608\n"),
         "bad.mvs:3: depth 608 outside 1-607"},
        {"leading 101", Screen("  text 0 0 10 10 Arial13 left leading 101\n"),
         "bad.mvs:3: a leading outside 0-100"},
        {"2,048 names", manyNames, "bad.mvs:2049: more than 2047 names (\"V2046\")"},
        {"33 fill styles", manyFills, "bad.mvs:36: a shape of 33 fill styles (at most 32)"},
        {"self-crossing fill", Screen("  path M 0 0 L 100 100 L 100 0 L 0 100 fill #ffffff\n"),
         "bad.mvs:3: a self-crossing filled outline"},
        {"no movie line", "screen A_Menu\n", "bad.mvs: no \"movie NAME\" line"},
        {"outside a screen", "movie T\nrect 0 0 1 1 fill #ffffff\n",
         "bad.mvs:2: \"rect\" outside a screen"},
        {"bad colour", Screen("  rect 0 0 10 10 fill #12\n"),
         "bad.mvs:3: \"#12\" is not a colour (#RRGGBB or #RRGGBBAA)"},
        {"unknown texture", Screen("  rect 0 0 10 10 bitmap Nothing\n"),
         "bad.mvs:3: unknown texture \"Nothing\""},
        {"texture side", "movie T\ntexture T 12 8 #ffffff\n",
         "bad.mvs:2: a texture side of 12 (a power of two, 8-512)"},
        {"texture set", "movie T\ntexture T 8 8 #ffffff set 0\n",
         "bad.mvs:2: material set 0 (1-4; 0 is the fonts')"},
        {"strip frames", "movie T\ntexture T 16 8 #ffffff\nstrip S T 3\n",
         "bad.mvs:3: texture \"T\" is not a whole number of frames wide"},
        {"unknown strip", Screen("  clip C 0 0 10 10 Nothing\n"),
         "bad.mvs:3: unknown strip \"Nothing\""},
        {"icon of no component", "movie T\nicon 1 Nothing\n",
         "bad.mvs:2: unknown component \"Nothing\""},
        {"icon 128", "movie T\ncomponent C\n  rect 0 0 4 4 fill #ffffff\nicon 128 C\n",
         "bad.mvs:4: icon 128 outside 1-127"},
        {"icon twice", "movie T\ncomponent C\n  rect 0 0 4 4 fill #ffffff\nicon 2 C\nicon 2 C\n",
         "bad.mvs:5: icon 2 twice"},
        {"icon after a picture",
         "movie T\ncomponent C\n  rect 0 0 4 4 fill #ffffff\nscreen A_Menu\n  picture P 0 0\n"
         "icon 1 C\n",
         "bad.mvs:6: an icon after the first picture"},
        {"image without a picture", Screen("  image fill #ffffff\n"),
         "bad.mvs:3: an image not right after a sized picture or its images"},
        {"image after an icon picture", Screen("  picture P 0 0\n  image fill #ffffff\n"),
         "bad.mvs:4: an image not right after a sized picture or its images"},
        {"image after another element",
         Screen("  picture P 0 0 8 8 fill #ffffff\n  image fill #ff0000\n"
                "  rect 0 0 4 4 fill #ffffff\n  image fill #00ff00\n"),
         "bad.mvs:6: an image not right after a sized picture or its images"},
        {"end of nothing", Screen("  end\n"), "bad.mvs:3: \"end\" without a loop or an overlay"},
        {"loop left open", Screen("  loop L 0 0\n    rect 0 0 4 4 fill #ffffff\n"),
         "bad.mvs: a loop or an overlay without its \"end\""},
        {"screen inside an overlay", "movie T\noverlay\nscreen A_Menu\n",
         "bad.mvs:3: \"screen\" before the open loop's or overlay's \"end\""},
        {"overlay inside a screen", Screen("overlay\n"), "bad.mvs:3: an overlay inside a screen"},
        {"ball of odd frames", Screen("  ball B 100 100 20 7\n"),
         "bad.mvs:3: a ball of 7 frames (an even 4-360)"},
        {"ball past the edge", Screen("  ball B 630 100 20 8\n"),
         "bad.mvs:3: a ball outside the 640 x 480 screen, or smaller than 4 pixels"},
        {"ball without frames", Screen("  ball B 100 100 20\n"),
         "bad.mvs:3: \"ball\" wants a name, x, y, a radius and a frame count"},
        {"intro of no frames", "movie T\nintro 0 120\n",
         "bad.mvs:2: \"intro\" over 0 frames (1-60)"},
        {"exit past the screen", "movie T\nexit 6 -700 fade\n",
         "bad.mvs:2: \"exit\" from -700 pixels off (at most the screen's width)"},
        {"exit fading twice", "movie T\nexit 6 -100 fade fade\n",
         "bad.mvs:2: \"exit\" wants a frame count, a distance and maybe \"fade\""},
    };
    for (const Case& c : cases)
    {
        const MkMovie_tResult r = MkMovie_CompileText(c.source, "bad.mvs", ".");
        EXPECT_EQ(r.sError, c.error) << c.what;
        EXPECT_TRUE(r.bytes.empty()) << c.what;
    }
}

// The player counts a picture's numbers on through every plain shape after its base, so the icon
// chain (an empty base, then icons 1-3 with 2 empty) is the movie's last characters: a sized
// picture's images placed later in the source never follow it, and its sprites place its base.
TEST(MovieCompile, TheIconChainComesLast)
{
    const MkMovie_tResult r = MkMovie_CompileText(
        "movie TEST\ncomponent Dot\n  rect 0 0 4 4 fill #ffffff\nicon 1 Dot\nicon 3 Dot\n"
        "screen Test_Menu\n  picture Icons 10 10\n  picture Cell 40 40 8 8 fill #101010\n"
        "  image fill #ff0000\n  image fill #00ff00\nscreen Other_Menu\n  picture More 0 0\n",
        "icons.mvs", ".");
    ASSERT_EQ(r.sError, "");
    const std::string dump = Dump(r.bytes);
    const std::smatch count = [&]
    {
        std::smatch m;
        std::regex_search(dump, m, std::regex(R"(movie TEST: (\d+) characters)"));
        return m;
    }();
    ASSERT_FALSE(count.empty()) << dump;
    const int nCharacters = std::stoi(count[1].str());
    // Plain shapes (code 2, the pictures' images) by id, with their width.
    std::vector<std::pair<int, int>> plain;
    const std::regex shape(R"(shape (\d+): code 2 id \d+ bounds (-?\d+),-?\d+-(-?\d+),)");
    for (std::sregex_iterator it(dump.begin(), dump.end(), shape), end; it != end; ++it)
        plain.emplace_back(std::stoi((*it)[1].str()),
                           std::stoi((*it)[3].str()) - std::stoi((*it)[2].str()));
    // The two cell images, then the chain: base, icon 1, empty 2, icon 3.
    ASSERT_EQ(plain.size(), 6u) << dump;
    EXPECT_LT(plain[1].first + 1, plain[2].first) << dump;
    for (size_t i = 2; i < plain.size(); ++i)
        EXPECT_EQ(plain[i].first, nCharacters - 6 + int(i)) << dump;
    EXPECT_EQ(plain[0].second, 8);
    EXPECT_EQ(plain[1].second, 8);
    EXPECT_EQ(plain[3].second, 4);
    EXPECT_EQ(plain[5].second, 4);
    EXPECT_EQ(plain[2].second + plain[4].second, 0);
    // Both icon pictures place the chain's base.
    const std::regex place("place depth \\d+ character " + std::to_string(plain[2].first) + " at");
    EXPECT_EQ(std::distance(std::sregex_iterator(dump.begin(), dump.end(), place),
                            std::sregex_iterator()),
              2)
        << dump;
}

// An L-shaped outline becomes convex pieces that cover each of its pixels exactly once.
TEST(MovieCompile, ConcaveFillsBecomeConvexPieces)
{
    MkGeo_tOutline l;
    for (MkGeo_tPoint p :
         {MkGeo_tPoint{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 800}, {0, 800}})
        l.Line(p);
    std::vector<MkGeo_tOutline> pieces;
    std::string why;
    ASSERT_TRUE(MkGeo_ConvexPieces(l, &pieces, &why)) << why;
    EXPECT_GE(pieces.size(), 2u);
    for (const MkGeo_tOutline& p : pieces)
        EXPECT_TRUE(MkGeo_IsConvex(p.points));
    auto inside = [](const std::vector<MkGeo_tPoint>& v, double x, double y)
    {
        bool in = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
            if ((v[i].y > y) != (v[j].y > y) &&
                x < double(v[j].x - v[i].x) * (y - v[i].y) / double(v[j].y - v[i].y) + v[i].x)
                in = !in;
        return in;
    };
    // Pixel centres (20 twips a pixel).
    for (int py = 0; py < 40; ++py)
        for (int px = 0; px < 30; ++px)
        {
            const double x = px * 20 + 10, y = py * 20 + 10;
            int covered = 0;
            for (const MkGeo_tOutline& p : pieces)
                covered += inside(p.points, x, y) ? 1 : 0;
            EXPECT_EQ(covered, inside(l.points, x, y) ? 1 : 0) << px << "," << py;
        }
    // A convex outline, curves and all, stays one piece.
    ASSERT_TRUE(MkGeo_ConvexPieces(MkGeo_Rect(0, 0, 400, 200, 40), &pieces, &why));
    EXPECT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].points.size(), 8u);
}

// Glyphs carry FreeType's metrics; the bars are 1 to 24 pixels high; no two atlas cells (with
// their empty row and column) overlap.
TEST(MovieCompile, FontsFromFreeType)
{
    const MkFont_tFont& f = MkFont_Make("AGMdCn18");
    ASSERT_FALSE(f.coverage.empty());
    FT_Library lib;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    ASSERT_EQ(FT_New_Face(lib, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, 18);
    ASSERT_EQ(FT_Load_Char(face, 'A', FT_LOAD_RENDER), 0);
    const MkFont_tGlyph& a = f.glyphs[size_t('A')];
    EXPECT_EQ(a.w, int(face->glyph->bitmap.width));
    EXPECT_EQ(a.h, int(face->glyph->bitmap.rows));
    EXPECT_EQ(a.xoff, face->glyph->bitmap_left);
    EXPECT_EQ(a.advance, int(face->glyph->advance.x >> 6));
    EXPECT_EQ(a.yoff, int(face->size->metrics.ascender >> 6) - face->glyph->bitmap_top);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    EXPECT_EQ(f.glyphs[129].h, 1);
    EXPECT_EQ(f.glyphs[152].h, 24);
    EXPECT_GT(f.glyphs[128].w, 0);
    for (int c = MKFONT_FIRST; c <= MKFONT_LAST; ++c)
    {
        const MkFont_tGlyph& g = f.glyphs[c];
        if (g.w == 0)
            continue;
        EXPECT_LE(g.u + g.w + 1, f.iAtlasWidth) << c;
        EXPECT_LE(g.v + g.h + 1, f.iAtlasHeight) << c;
        for (int d = c + 1; d <= MKFONT_LAST; ++d)
        {
            const MkFont_tGlyph& o = f.glyphs[d];
            if (o.w == 0)
                continue;
            const bool apart = g.u + g.w + 1 <= o.u || o.u + o.w + 1 <= g.u ||
                               g.v + g.h + 1 <= o.v || o.v + o.h + 1 <= g.v;
            EXPECT_TRUE(apart) << c << " and " << d;
        }
    }
    // The variant tag is not part of the height; Bold names draw bold.
    EXPECT_EQ(MkFont_PixelHeight("AGMdExFIX213"), 13);
    EXPECT_EQ(MkFont_PixelHeight("BLUE_HIGHWAY_18"), 18);
    EXPECT_EQ(MkFont_PixelHeight("Plain"), 0);
    auto ink = [](const MkFont_tFont& font, int c)
    {
        const MkFont_tGlyph& g = font.glyphs[c];
        int sum = 0;
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                sum += font.coverage[size_t((g.v + y) * font.iAtlasWidth + g.u + x)];
        return sum;
    };
    EXPECT_GT(ink(MkFont_Make("AGBoldCn15"), 'A'), ink(MkFont_Make("AGMdCn15"), 'A'));
}
