// Pictures of a fixture movie (tests/movie/movies/drawing) drawn through the 2D packet driver
// into the software synthesizer and compared with references (tests/movie/golden) by the golden
// rule of Gs_MatchesPng. GS_UPDATE_GOLDEN=1 rewrites the references.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/gs/GsPng.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Mesh.h"
#include "src/movie/Shape.h"
#include "src/render/RenMaterial.h"
#include "tools/mkdisc/movie/MovieCompile.h"
#include "tools/mkdisc/movie/MovieFonts.h"
#include "tests/movie/MovieRun.h"
#include "GameTestPaths.h"

namespace
{

const std::string kSource = GAME_TEST_SOURCE_DIR;

RwTexture* _Texture(int width, int height, const std::vector<uint32_t>& rgba)
{
    RwRaster* raster = RwRasterCreate(width, height, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
    uint8_t* p = RwRasterLock(raster, 0, rwRASTERLOCKWRITE);
    for (int y = 0; p != nullptr && y < height; ++y)
        std::memcpy(p + y * raster->stride, rgba.data() + size_t(y) * size_t(width),
                    size_t(width) * 4);
    RwRasterUnlock(raster);
    return RwTextureCreate(raster);
}

struct MovieDrawing : MovieRun
{
    std::vector<Ren_tMaterial> mats;
    // The handler's answers to the fixture's fields, by field name.
    std::vector<std::pair<std::string, std::string>> fields;

    void SetUp() override
    {
        MovieRun::SetUp();
        (void)RwEngineStop();
        (void)RwEngineClose();
        (void)RwEngineTerm();
        Gs_Reset();
        Dma_Reset();
        ASSERT_TRUE(RwEngineInit(nullptr, 1, 0) && RwEngineOpen(nullptr) &&
                    RwEngineSetVideoMode(0) && RwEngineStart());
    }
    void TearDown() override
    {
        MovieRun::TearDown();
        for (Ren_tMaterial& m : mats)
            RwTextureDestroy(m.prwTexture);
        (void)RwEngineStop();
        (void)RwEngineClose();
        (void)RwEngineTerm();
    }

    // Compiles the fixture (or another movie), makes its textures as the sample disc does (font
    // atlases white with their coverage as alpha, pictures opaque; 0x80 is opaque) and starts it.
    void StartFixture(const std::string& sPath = kSource + "/tests/movie/movies/drawing/movie.mvs",
                      const char* pMovie = "DRAWING")
    {
        const MkMovie_tResult movie = MkMovie_CompileFile(sPath);
        ASSERT_TRUE(movie.sError.empty()) << movie.sError;
        file = movie.bytes;
        mats.clear();
        materials = {};
        for (const std::string& name : movie.textureNames)
        {
            std::vector<uint32_t> rgba;
            int w = 0, h = 0;
            if (name.rfind("fnt0", 0) == 0)
            {
                const MkFont_tFont& font = MkFont_Make(name.substr(4));
                w = font.iAtlasWidth;
                h = std::max(8, font.iAtlasHeight);
                rgba.assign(size_t(w) * size_t(h), 0x00FFFFFFu);
                for (size_t i = 0; i < font.coverage.size(); ++i)
                    rgba[i] = 0x00FFFFFFu | uint32_t((font.coverage[i] * 128 + 127) / 255) << 24;
            }
            else
                for (const MkMovie_tImage& image : movie.images)
                    if (image.sName == name)
                    {
                        w = image.iWidth;
                        h = image.iHeight;
                        rgba.resize(size_t(w) * size_t(h));
                        std::memcpy(rgba.data(), image.rgba.data(), rgba.size() * 4);
                        for (uint32_t& u : rgba)
                            u = (u & 0xFFFFFFu) | 0x80000000u;
                    }
            ASSERT_GT(w, 0) << name;
            const int set = name.size() > 3 ? name[3] - '0' : 0;
            mats.push_back({set, _Texture(w, h, rgba)});
        }
        // Materials by set: entry k is the set's first, entry 5 the end.
        for (int k = 4; k >= 0; --k)
            for (size_t i = 0; i < mats.size(); ++i)
                if (movie.textureNames[i][3] - '0' == k)
                {
                    materials.ppMaterialTable[k] = &mats[i];
                    break;
                }
        materials.ppMaterialTable[5] = mats.data() + mats.size();
        materials.nCount = int(mats.size());
        for (Ren_tMaterial& m : mats)
            m.s32TSP = _iDefaultMaterialSwitches;
        answer = [this](DMV_CallBackInfo* p) -> void*
        {
            if (p->action != dmvsym_stringDataRequest)
                return nullptr;
            for (const auto& f : fields)
                if (DMV_StringToSymbol(f.first.c_str()) == p->field)
                {
                    auto* pBuf = reinterpret_cast<char*>(p->buffer);
                    const int32_t iOffset = 16;
                    std::memcpy(pBuf, &iOffset, 4);
                    std::strncpy(pBuf + iOffset, f.second.c_str(), 1000);
                    return p->buffer;
                }
            return nullptr;
        };
        Start(pMovie, 3);
    }

    // Draws the movie into a cleared frame and answers the picture.
    static std::vector<uint32_t> Draw()
    {
        const Gs_tDisplay& d = Gs_GetDisplay();
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                Gs_WritePixel(0, 640, GS_PSMCT32, x, y, 0x80000000u);
        DMV_DrawHandler(nullptr);
        std::vector<uint32_t> got(size_t(d.width) * size_t(d.height));
        if (!Gs_ReadDisplayRGBA(got.data(), d.width, d.height))
            got.clear();
        return got;
    }

    static ::testing::AssertionResult Matches(const std::string& name,
                                              const std::vector<uint32_t>& got)
    {
        const Gs_tDisplay& d = Gs_GetDisplay();
        const std::string path = kSource + "/tests/movie/golden/" + name + ".png";
        const char* pUpdate = std::getenv("GS_UPDATE_GOLDEN");
        if (pUpdate != nullptr && std::string(pUpdate) == "1")
        {
            if (!Gs_WritePng(path.c_str(), got.data(), d.width, d.height))
                return ::testing::AssertionFailure() << "cannot write " << path;
            return ::testing::AssertionSuccess();
        }
        Gs_tPictureDiff diff = {};
        if (!Gs_MatchesPng(path.c_str(), got.data(), d.width, d.height, &diff))
            return ::testing::AssertionFailure()
                   << name << ": mean " << diff.fMean << ", worst tile " << diff.fWorstTile
                   << " at " << diff.iTileX << ", " << diff.iTileY;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(MovieDrawing, PanelsOutlinesTextsAndAChangingField)
{
    fields = {
        {"Drawing_Left", "Left \x03\x05red\x03\x01 and \x05\x02shadowed\x05\x01 plain"},
        {"Drawing_Center", "Centred \x03\x07"
                           "blue \x03\x08gold"},
        {"Drawing_Right", "\x05\x02Right, shadowed"},
        {"Drawing_Bars", "Bars \x81\x84\x88\x8c\x90\x94\x98"},
        {"Drawing_Changing", "Changing field: 1"},
    };
    StartFixture();
    const uint64_t uErrors = Gs_GetStats().nErrors;
    const std::vector<uint32_t> first = Draw();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(Matches("drawing_screen", first));
    fields.back().second = "Changing field: 22";
    const std::vector<uint32_t> second = Draw();
    EXPECT_TRUE(Matches("drawing_screen_changed", second));
    EXPECT_EQ(Gs_GetStats().nErrors, uErrors);
}

// Every screen of the sample front end carries the dialog panel's film loop and the two sprite
// pictures whose images are the pad icons: each picture number the dialog letters and the
// pointer use draws its own icon; numbers without an icon, or past the strip, draw nothing.
TEST_F(MovieDrawing, EveryPadIconIsAPictureOfTheIconStrip)
{
    StartFixture(MkMovie_SamplePath("ATTRACT"), "ATTRACT");
    const DMV_structObj* pLoop = DMV_FindObjectByName(dmvsym_helpmenu);
    ASSERT_TRUE(pLoop != nullptr && pLoop->pChildScore != nullptr);
    EXPECT_TRUE(pLoop->pChildScore->iFlags & DMV_SCORE_FILMLOOP);
    DMV_structObj* apBase[2] = {};
    int i = 0;
    for (dmvSymbolType name : {dmvsym_Dialog_Background_Pix, dmvsym_Ticker_Background_Pix})
    {
        const DMV_structObj* pPicture = DMV_FindObjectByName(name);
        ASSERT_TRUE(pPicture != nullptr && pPicture->pChildScore != nullptr) << name;
        EXPECT_TRUE(pPicture->pChildScore->iFlags & DMV_SCORE_SPRITEPIC) << name;
        apBase[i] = pPicture->pChildScore->pObjHead;
        ASSERT_NE(apBase[i++], nullptr) << name;
    }
    EXPECT_EQ(apBase[0]->iBaseCharacter, apBase[1]->iBaseCharacter);

    // Drawn alone at (100, 100) on a cleared frame: the pixels around it that changed.
    auto draw = [&](int iPicture)
    {
        const Gs_tDisplay& d = Gs_GetDisplay();
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                Gs_WritePixel(0, 640, GS_PSMCT32, x, y, 0x80000000u);
        CFlashPlaceObject at = *DMV_IdentityPlaceObject();
        at.m_matMatrix.aaf[2][0] = 100.0f;
        at.m_matMatrix.aaf[2][1] = 100.0f;
        DMV_SpriteInfo info = {
            0, iPicture, apBase[0]->iBaseCharacter, 0, DMV_kSpriteSignature, apBase[0], &at};
        CMesh::BeginDraw();
        DMV_DrawSprite(&info);
        CMesh::EndDraw();
        std::vector<uint32_t> got(size_t(d.width) * size_t(d.height));
        EXPECT_TRUE(Gs_ReadDisplayRGBA(got.data(), d.width, d.height));
        std::vector<uint32_t> box;
        for (int y = 40; y < 130; ++y)
            for (int x = 60; x < 140; ++x)
                box.push_back(got[size_t(y) * size_t(d.width) + size_t(x)]);
        int n = 0;
        for (uint32_t u : box)
            n += (u & 0xFFFFFFu) != 0 ? 1 : 0;
        return std::pair{n, box};
    };
    std::vector<std::vector<uint32_t>> seen;
    for (int iPicture : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 85})
    {
        const auto [n, box] = draw(iPicture);
        EXPECT_GT(n, 20) << "picture " << iPicture;
        for (const std::vector<uint32_t>& other : seen)
            EXPECT_NE(box, other) << "picture " << iPicture << " repeats an icon";
        seen.push_back(box);
    }
    for (int iPicture : {0, 4, 16, 84, 86, 5000})
        EXPECT_EQ(draw(iPicture).first, 0) << "picture " << iPicture;

    // A button the keyboard plays shows its key cap beside it (two for the L/R and W/C pairs);
    // the pointer, the choice, the d-pad, the sticks and the page turners show none.
    auto caps = [&](int iPicture)
    {
        int n = 0;
        for (uint32_t u : draw(iPicture).second)
        {
            // The cap's #c8d2e0 (red in the low byte), give or take the blend's rounding.
            const int r = int(u & 0xFF), g = int(u >> 8 & 0xFF), b = int(u >> 16 & 0xFF);
            n += std::abs(r - 0xC8) <= 4 && std::abs(g - 0xD2) <= 4 && std::abs(b - 0xE0) <= 4;
        }
        return n;
    };
    const int iOneCap = caps(10);
    EXPECT_GT(iOneCap, 40);
    for (int iPicture : {3, 8, 9, 11, 12, 13, 14, 15, 17})
        EXPECT_NEAR(caps(iPicture), iOneCap, 25) << "picture " << iPicture;
    for (int iPicture : {20, 21})
        EXPECT_NEAR(caps(iPicture), 2 * iOneCap, 50) << "picture " << iPicture;
    for (int iPicture : {1, 2, 6, 7, 18, 19, 85})
        EXPECT_EQ(caps(iPicture), 0) << "picture " << iPicture;
}

TEST(GoldenRule, OneChangedTileFailsAPictureWhoseMeanPasses)
{
    const int w = 512, h = 256;
    std::vector<uint32_t> want(size_t(w) * h, 0xFF404040u);
    std::vector<uint32_t> have = want;
    // One 32 x 32 tile of 128 turned from grey to white: the mean moves by 191 / 128, the tile
    // by 191.
    for (int y = 64; y < 96; ++y)
        for (int x = 32; x < 64; ++x)
            have[size_t(y) * w + size_t(x)] = 0xFFFFFFFFu;
    const Gs_tPictureDiff d = Gs_ComparePictures(want.data(), have.data(), w, h);
    EXPECT_LE(d.fMean, Gs_kMaxMeanDiff);
    EXPECT_FALSE(Gs_PictureMatches(d));
    EXPECT_EQ(d.iTileX, 32);
    EXPECT_EQ(d.iTileY, 64);
    // A slight change everywhere passes; a larger one everywhere fails on the mean.
    struct Case
    {
        uint32_t pixel;
        bool bMatch;
    };
    for (const Case& k : {Case{0xFF414141u, true}, Case{0xFF474747u, false}})
    {
        std::fill(have.begin(), have.end(), k.pixel);
        EXPECT_EQ(Gs_PictureMatches(Gs_ComparePictures(want.data(), have.data(), w, h)), k.bMatch)
            << std::hex << k.pixel;
    }
}

}  // namespace

namespace
{

// Every screen of the busiest sample movies drawn in turn: their meshes fit the pools.
TEST_F(MovieRun, EverySampleScreenFitsTheMeshPools)
{
    for (const char* pName : {"ATTRACT", "INGAME"})
    {
        const MkMovie_tResult movie = MkMovie_CompileFile(MkMovie_SamplePath(pName));
        ASSERT_EQ(movie.sError, "") << pName;
        file = movie.bytes;
        testing::internal::CaptureStdout();
        Start(pName);
        DMV_structScore* pMain = Main();
        ASSERT_NE(pMain, nullptr) << pName;
        int nScreens = 0;
        markerTableRecord marker;
        for (int i = 1; DMV_GetMarker(DMV_GetCurrentMovieFile(), i, &marker); ++i)
        {
            if (marker.iScoreTag != 0)
                continue;
            DMV_GoToFrame(pMain, marker.frameNumber, 0, 0);
            Update();
            DMV_Draw(nullptr);
            ++nScreens;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_GT(nScreens, 0) << pName;
        EXPECT_FALSE(EList_PoolFullSeen()) << pName;
        EXPECT_EQ(out.find("pool is full"), std::string::npos) << out;
        EXPECT_EQ(out.find("limits"), std::string::npos) << out;
        DMV_CloseMovie(nullptr);
    }
}

}  // namespace

// The loading screen's ball turns: its square changes from frame to frame, shows the same
// picture again half a turn (90 frames) later, carries the seam's red on the leather, and
// leaves the pixels around it as the corner of its square.
TEST_F(MovieDrawing, TheLoadingBallTurnsAndRepeatsEveryHalfTurn)
{
    StartFixture(MkMovie_SamplePath("LOADING"), "LOADING");
    // The ball is centred on (320, 392) with a radius of 20; the frame shows from line 16.
    auto ball = []
    {
        const std::vector<uint32_t> got = Draw();
        const Gs_tDisplay& d = Gs_GetDisplay();
        std::vector<uint32_t> box;
        for (int y = 376 - 26; y < 376 + 26; ++y)
            for (int x = 320 - 26; x < 320 + 26; ++x)
                box.push_back(got.empty() ? 0u : got[size_t(y) * size_t(d.width) + size_t(x)]);
        return box;
    };
    // Past the screen's intro (it slides in over 10 frames).
    Update(12);
    std::vector<std::vector<uint32_t>> turn;
    for (int f = 0; f < 100; ++f)
    {
        turn.push_back(ball());
        Update();
    }
    for (int f = 0; f < 10; ++f)
    {
        EXPECT_NE(turn[size_t(f)], turn[size_t(f + 1)]) << f;
        EXPECT_EQ(turn[size_t(f)], turn[size_t(f + 90)]) << f;
        int seam = 0, edge = 0;
        for (size_t i = 0; i < turn[size_t(f)].size(); ++i)
        {
            const uint32_t c = turn[size_t(f)][i];
            const int r = int(c & 0xFF), g = int(c >> 8 & 0xFF), b = int(c >> 16 & 0xFF);
            seam += r > 150 && g < 90 && b < 90 ? 1 : 0;
            const int x = int(i % 52) - 26, y = int(i / 52) - 26;
            edge += x * x + y * y > 23 * 23 && c != turn[size_t(f)][0] ? 1 : 0;
        }
        EXPECT_GT(seam, 20) << f;
        EXPECT_EQ(edge, 0) << f;
    }
}
