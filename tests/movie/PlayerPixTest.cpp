// Player pictures from the portrait ring, drawn through the 2D packet driver into the software
// synthesizer: which picture each kind draws, where, and how logos and the pad diagram fade in.
// The ring holds the sample disc's own pictures (tools/mkdisc/resources/Pictures).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/gs/GsPng.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/Main.h"
#include "src/core/resource/ClubStems.h"
#include "src/core/resource/Loader.h"
#include "src/core/resource/Resource.h"
#include "src/movie/Mesh.h"
#include "src/movie/PPix.h"
#include "src/movie/Shape.h"
#include "src/render/RenMaterial.h"
#include "src/stats/StatsDB.h"
#include "tests/movie/MovieRun.h"
#include "tools/mkdisc/movie/MovieCompile.h"
#include "tools/mkdisc/movie/MovieFonts.h"
#include "tools/mkdisc/resources/Heads.h"
#include "tools/mkdisc/resources/Pictures.h"
#include "tools/mkdisc/resources/Resources.h"
#include "GameTestPaths.h"

namespace
{

const std::string kSource = GAME_TEST_SOURCE_DIR;
constexpr int kTeam = 5;

RwTexture* _Load(const MkAssets_tNativeTexture& t)
{
    std::vector<uint8_t> unit = MkRes_TextureUnit(t);
    return loadNatFromMemory(reinterpret_cast<char*>(unit.data()), int(unit.size()));
}

// A sprite over a shape of w x h pixels placed at (x, y).
struct Sprite
{
    CFlashShape shape;
    DMV_structObj obj = {};
    CFlashPlaceObject place = *DMV_IdentityPlaceObject();
    DMV_SpriteInfo info = {};
    Sprite(float x, float y, float w, float h)
    {
        shape.m_ULCornerVector = {0.0f, 0.0f};
        shape.m_LRCornerVector = {w, h};
        obj.pShape = &shape;
        place.m_matMatrix.aaf[2][0] = x;
        place.m_matMatrix.aaf[2][1] = y;
        info = {0, 0, 0, 0, DMV_kSpriteSignature, &obj, &place};
    }
};

struct PlayerPix : MovieRun
{
    ClResource* pRes = Mn_GetResources();
    std::vector<Ren_tMaterial> mats;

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
        EList_Init();
        // A player with a portrait of his own, id 10 ("pt10").
        MkRes_tHeadPlan plan;
        plan.players = {{10, "pt10", ""}};
        const char* g[4] = {"generic_asian", "generic_black", "generic_latino", "generic_white"};
        for (int i = 0; i < RESOURCE_CREATE_HEADS; ++i)
            plan.create.emplace_back(i >= 11 && i <= 14 ? g[i - 11] : "face" + std::to_string(i),
                                     i >= 11 && i <= 14 ? "ABLW"[i - 11] : 'B');
        const std::vector<uint8_t> data = MkRes_HeadData(plan);
        ASSERT_TRUE(Resource_AdoptHeadData(data.data(), uint32_t(data.size())));
        pRes->mpDefaultPortrait =
            _Load(MkRes_PortraitTexture("genericplayer", 0x90A0B0, MKRES_RING_SIZE));
        PPix_ClearLargeTeamLogo();
        PPix_ClearControllers();
    }
    void TearDown() override
    {
        MovieRun::TearDown();
        Ring({});
        RwTextureDestroy(pRes->mpDefaultPortrait);
        pRes->mpDefaultPortrait = nullptr;
        Resource_ResetHeadData();
        for (Ren_tMaterial& m : mats)
            RwTextureDestroy(m.prwTexture);
        (void)RwEngineStop();
        (void)RwEngineClose();
        (void)RwEngineTerm();
    }
    // The ring holds exactly these pictures (at most eight): the disc's own, or opaque squares
    // that show where a picture's 128 x 128 texels land.
    void Ring(const std::vector<std::string>& names, bool bSolid = false)
    {
        for (RwTexture*& p : pRes->mpShellPortraits)
        {
            if (p != nullptr)
                RwTextureDestroy(p);
            p = nullptr;
        }
        pRes->mShellPortraitCurrentSlot = int32_t(names.size()) % RESOURCE_PORTRAITS;
        for (size_t i = 0; i < names.size(); ++i)
            pRes->mpShellPortraits[i] =
                bSolid ? _Load(MkPix_Texture(names[i], Solid()))
                : names[i].rfind("pt", 0) == 0
                    ? _Load(MkRes_PortraitTexture(names[i], 0x3080C0, MKRES_RING_SIZE))
                    : _Load(MkPix_Texture(names[i], Image(names[i])));
    }
    static MkPix_tImage Solid()
    {
        return MkPix_tImage(size_t(MKRES_RING_SIZE * MKRES_RING_SIZE), 0xFF3080C0u);
    }
    // The disc's picture of a name (a portrait's is drawn by MkRes_PortraitTexture).
    static MkPix_tImage Image(const std::string& s)
    {
        const std::string stem = Resource_aClubStems[size_t(kTeam)];
        if (s == stem + "_L" || s == stem + "_R")
            return MkPix_LogoHalf(kTeam, s.back() == 'R' ? 1 : 0);
        if (s == stem + "_S")
            return MkPix_Shield(kTeam);
        for (int i = 0; i < PPix_kSaveImages; ++i)
            if (s == PPix_aSaveGameImages[size_t(i)])
                return MkPix_SaveImage(i);
        for (int i = 0; i < PPix_kControllerTiles; ++i)
            if (s == PPix_aControllerImageNames[size_t(i)])
                return MkPix_ControllerTile(i);
        return Solid();
    }
    // The movie's textures as the sample disc makes them: font atlases white with their
    // coverage as alpha, pictures opaque (the synthesizer's alpha, 128 opaque).
    void Materials(const MkMovie_tResult& movie)
    {
        file = movie.bytes;
        materials = {};
        mats.clear();
        std::vector<int> sets;
        mats.reserve(movie.textureNames.size());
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
            RwRaster* r = RwRasterCreate(w, h, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
            uint8_t* p = RwRasterLock(r, 0, rwRASTERLOCKWRITE);
            for (int y = 0; p != nullptr && y < h; ++y)
                std::memcpy(p + y * r->stride, rgba.data() + size_t(y) * size_t(w), size_t(w) * 4);
            RwRasterUnlock(r);
            mats.push_back({_iDefaultMaterialSwitches, RwTextureCreate(r)});
            sets.push_back(name.size() > 3 ? name[3] - '0' : 0);
        }
        // Materials by set: entry k is the set's first, entry 5 the end.
        for (int k = 4; k >= 0; --k)
            for (size_t i = 0; i < mats.size(); ++i)
                if (sets[i] == k)
                {
                    materials.ppMaterialTable[k] = &mats[i];
                    break;
                }
        materials.ppMaterialTable[5] = mats.data() + mats.size();
        materials.nCount = int(mats.size());
    }
    // The frame matches its reference tests/movie/golden/<name>.png (GS_UPDATE_GOLDEN=1
    // rewrites it).
    static ::testing::AssertionResult Matches(const std::string& name,
                                              const std::vector<uint32_t>& got)
    {
        const Gs_tDisplay& d = Gs_GetDisplay();
        const std::string path = kSource + "/tests/movie/golden/" + name + ".png";
        const char* pUpdate = std::getenv("GS_UPDATE_GOLDEN");
        if (pUpdate != nullptr && std::string(pUpdate) == "1" &&
            !Gs_WritePng(path.c_str(), got.data(), d.width, d.height))
            return ::testing::AssertionFailure() << "cannot write " << path;
        Gs_tPictureDiff diff = {};
        if (!Gs_MatchesPng(path.c_str(), got.data(), d.width, d.height, &diff))
            return ::testing::AssertionFailure()
                   << name << ": mean " << diff.fMean << ", worst tile " << diff.fWorstTile
                   << " at " << diff.iTileX << ", " << diff.iTileY;
        return ::testing::AssertionSuccess();
    }
    static void Clear()
    {
        const Gs_tDisplay& d = Gs_GetDisplay();
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                Gs_WritePixel(0, 640, GS_PSMCT32, x, y, 0x80000000u);
    }
    static std::vector<uint32_t> Read()
    {
        const Gs_tDisplay& d = Gs_GetDisplay();
        std::vector<uint32_t> got(size_t(d.width) * size_t(d.height));
        EXPECT_TRUE(Gs_ReadDisplayRGBA(got.data(), d.width, d.height));
        return got;
    }
    // The box of the pixels a drawing changed on a cleared frame, in screen pixels: {x0, y0, x1,
    // y1}, x1 and y1 past the last; {0, 0, 0, 0} when none changed. The display starts at the
    // screen's line 16.
    template <typename F>
    static std::array<int, 4> Drawn(F draw)
    {
        Clear();
        CMesh::BeginDraw();
        draw();
        CMesh::EndDraw();
        const std::vector<uint32_t> got = Read();
        const int w = Gs_GetDisplay().width, h = Gs_GetDisplay().height;
        std::array<int, 4> box = {w, h, 0, 0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((got[size_t(y * w + x)] & 0xFFFFFFu) != 0)
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
                           std::max(box[3], y + 1)};
        return box[2] == 0 ? std::array<int, 4>{0, 0, 0, 0}
                           : std::array<int, 4>{box[0], box[1] + 16, box[2], box[3] + 16};
    }
};

TEST_F(PlayerPix, PortraitsFallBackToTheGenericOne)
{
    Ring({"pt10"}, true);
    Stats_tDBForm own = {}, created = {}, unknown = {};
    own.s16GENERAL_ID = 10;
    created.s16GENERAL_ID = 10;
    created.s8GEN_IS_GENERATED_PLAYER = 1;
    unknown.s16GENERAL_ID = 11;
    Sprite s(100.4f, 50.6f, 64.0f, 64.0f);
    // Portraits are not floored: the corners round to whole pixels.
    const std::array<int, 4> kBox = {100, 51, 164, 115};
    EXPECT_EQ(Drawn([&] { PPix_DrawPortrate(&own, &s.info); }), kBox);
    const std::vector<uint32_t> ownPixels = Read();
    for (const Stats_tDBForm* p : {&created, &unknown})
    {
        EXPECT_EQ(Drawn([&] { PPix_DrawPortrate(p, &s.info); }), kBox);
        EXPECT_NE(Read(), ownPixels) << "the generic portrait";
    }
    // His own portrait not in the ring yet: the generic one meanwhile.
    Ring({});
    EXPECT_EQ(Drawn([&] { PPix_DrawPortrate(&own, &s.info); }), kBox);
}

TEST_F(PlayerPix, UsefulPartsFillTheSpriteFromItsFlooredCorner)
{
    const std::string stem = Resource_aClubStems[size_t(kTeam)];
    Ring({stem + "_S", "Save_Season"}, true);
    // A 46 x 35 shield sprite draws the 64 x 64 picture from its floored corner, so that the
    // shield's 92 x 70 texels fill the sprite; a save picture's 83 x 83 do the same.
    // The corner is floored, not rounded; the far corner keeps its fraction.
    const struct
    {
        float x, y;
        std::array<int, 4> box;
    } kShields[] = {{100.0f, 50.0f, {100, 50, 164, 114}}, {100.6f, 50.3f, {100, 50, 165, 115}}};
    for (const auto& k : kShields)
    {
        Sprite at(k.x, k.y, 46.0f, 35.0f);
        EXPECT_EQ(Drawn([&] { PPix_DrawTeamShield(kTeam, &at.info); }), k.box) << k.x;
    }
    Sprite shield(100.0f, 50.0f, 46.0f, 35.0f);
    Sprite save(200.0f, 100.0f, 83.0f, 83.0f);
    EXPECT_EQ(Drawn([&] { PPix_DrawSaveGameImage(3, &save.info); }),
              (std::array<int, 4>{200, 100, 328, 228}));
    // Nothing for clubs, kinds or sprites outside the tables.
    const std::array<int, 4> kNone = {0, 0, 0, 0};
    for (int i : {-1, PPix_kTeams, 1000})
        EXPECT_EQ(Drawn([&] { PPix_DrawTeamShield(i, &shield.info); }), kNone) << i;
    for (int i : {-1, PPix_kSaveImages})
        EXPECT_EQ(Drawn([&] { PPix_DrawSaveGameImage(i, &save.info); }), kNone) << i;
    EXPECT_EQ(Drawn([&] { PPix_DrawSaveGameImage(3, nullptr); }), kNone);
    shield.info.void_op = nullptr;
    EXPECT_EQ(Drawn([&] { PPix_DrawTeamShield(kTeam, &shield.info); }), kNone);
    // A picture the ring lacks draws nothing this frame.
    EXPECT_EQ(Drawn([&] { PPix_DrawSaveGameImage(4, &save.info); }), kNone);
}

TEST_F(PlayerPix, ALogoFadesInOnlyOnceBothHalvesAreThere)
{
    const std::string stem = Resource_aClubStems[size_t(kTeam)];
    Sprite logo(100.0f, 60.0f, 195.0f, 128.0f);
    Ring({stem + "_L"});
    const std::array<int, 4> box = Drawn([&] { PPix_DrawLargeTeamLogo(kTeam, &logo.info, 1); });
    EXPECT_EQ(logo.place.m_cxColorTransform.multiplier[3], 0.0f) << "the sprite takes the fade";
    EXPECT_EQ(PPix_GetLargeTeamLogoAlpha(1), 0.0f);
    logo.place.m_cxColorTransform.multiplier[3] = 1.0f;
    (void)box;
    Ring({stem + "_L", stem + "_R"});
    for (float fAfter : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f})
    {
        const float fBefore = PPix_GetLargeTeamLogoAlpha(1);
        (void)Drawn([&] { PPix_DrawLargeTeamLogo(kTeam, &logo.info, 1); });
        EXPECT_EQ(logo.place.m_cxColorTransform.multiplier[3], fBefore);
        EXPECT_EQ(PPix_GetLargeTeamLogoAlpha(1), fAfter);
    }
    EXPECT_EQ(PPix_GetLargeTeamLogoAlpha(0), 0.0f) << "each position fades on its own";
    // The halves side by side, each 128/195 of the sprite's width and its full height.
    Ring({stem + "_L", stem + "_R"}, true);
    Sprite half(100.5f, 60.0f, 97.5f, 64.0f);
    EXPECT_EQ(Drawn([&] { PPix_DrawLargeTeamLogo(kTeam, &half.info, 1); }),
              (std::array<int, 4>{100, 60, 228, 124}));
    PPix_ClearLargeTeamLogo();
    EXPECT_EQ(PPix_GetLargeTeamLogoAlpha(1), 0.0f);
    for (int i : {-1, 2})
    {
        PPix_DrawLargeTeamLogo(kTeam, &logo.info, i);
        EXPECT_EQ(PPix_GetLargeTeamLogoAlpha(i), 0.0f) << i;
    }
}

TEST_F(PlayerPix, TheControllerIsFullOnTheFourthFrameWithAllSixTiles)
{
    Sprite pad(20.0f, 40.0f, 300.0f, 200.0f);
    std::vector<std::string> tiles(PPix_aControllerImageNames.begin(),
                                   PPix_aControllerImageNames.end());
    Ring({tiles.begin(), tiles.end() - 1});
    EXPECT_EQ(PPix_LoadController(), 0);
    EXPECT_EQ(PPix_Controller(&pad.info), 0);
    EXPECT_EQ(PPix_GetControllerAlpha(), 0.0f) << "a tile missing: no fade";
    Ring(tiles, true);
    for (int iFrame = 1; iFrame <= 4; ++iFrame)
        EXPECT_EQ(PPix_Controller(&pad.info), iFrame == 4 ? 1 : 0) << iFrame;
    PPix_ClearControllers();
    EXPECT_EQ(PPix_Controller(&pad.info), 0);
    EXPECT_EQ(PPix_LoadController(), 1);
    EXPECT_EQ(PPix_GetControllerAlpha(), 1.0f);
    pad.place.m_cxColorTransform.multiplier[3] = 1.0f;
    // Tiles of 128/300 of the width and 128/200 of the height, three across and two down.
    EXPECT_EQ(Drawn([&] { PPix_Controller(&pad.info); }), (std::array<int, 4>{20, 40, 404, 296}));
}

// The fixture screen with every kind of picture, compared with its reference
// (tests/movie/golden/pictures_screen.png; GS_UPDATE_GOLDEN=1 rewrites it).
TEST_F(PlayerPix, AFixtureScreenWithPortraitsShieldsALogoAndASave)
{
    const MkMovie_tResult movie =
        MkMovie_CompileFile(kSource + "/tests/movie/movies/pictures/movie.mvs");
    ASSERT_EQ(movie.sError, "");
    Materials(movie);
    const std::string stem = Resource_aClubStems[size_t(kTeam)];
    Stats_tDBForm own = {}, created = {};
    own.s16GENERAL_ID = 10;
    created.s8GEN_IS_GENERATED_PLAYER = 1;
    const std::pair<const char*, std::function<void(DMV_SpriteInfo*)>> kPictures[] = {
        {"Pix_Portrait", [&](DMV_SpriteInfo* s) { PPix_DrawPortrate(&own, s); }},
        {"Pix_Generic", [&](DMV_SpriteInfo* s) { PPix_DrawPortrate(&created, s); }},
        {"Pix_Shield", [&](DMV_SpriteInfo* s) { PPix_DrawTeamShield(kTeam, s); }},
        {"Pix_Small", [&](DMV_SpriteInfo* s) { PPix_DrawTeamShield(kTeam, s); }},
        {"Pix_Logo", [&](DMV_SpriteInfo* s) { PPix_DrawLargeTeamLogo(kTeam, s, 0); }},
        {"Pix_Save", [&](DMV_SpriteInfo* s) { PPix_DrawSaveGameImage(3, s); }},
    };
    answer = [&](DMV_CallBackInfo* p) -> void*
    {
        DMV_SpriteInfo* s = p->action == dmvsym_spriteInfoRequest ? DMV_SpriteOf(p) : nullptr;
        for (const auto& [pName, draw] : kPictures)
            if (s != nullptr && p->field == dmvSymbolType(DMV_StringToSymbol(pName)))
                draw(s);
        return nullptr;
    };
    Start("PICTURES", 3);
    const uint64_t uErrors = Gs_GetStats().nErrors;
    Ring({"pt10", stem + "_S", stem + "_L", stem + "_R", "Save_Season"});
    // The logo fades in over four drawn frames; from the fifth the screen holds still.
    for (int i = 0; i < 5; ++i)
        (void)Drawn([] { DMV_DrawHandler(nullptr); });
    const std::vector<uint32_t> got = Read();
    (void)Drawn([] { DMV_DrawHandler(nullptr); });
    EXPECT_EQ(Read(), got);
    EXPECT_TRUE(Matches("pictures_screen", got));
    EXPECT_EQ(Gs_GetStats().nErrors, uErrors);
}

// The sample load screen with a season save chosen: its kind's picture in the details panel.
TEST_F(PlayerPix, TheLoadScreenShowsTheChosenSavesKind)
{
    const MkMovie_tResult movie = MkMovie_CompileFile(MkMovie_SamplePath("ATTRACT"));
    ASSERT_EQ(movie.sError, "");
    Materials(movie);
    const std::pair<dmvSymbolType, const char*> kTexts[] = {
        {dmvsym_StatsTitle_Field, "SAVE                        DATE               KB     TYPE"},
        {dmvsym_StatsDisp_Field,
         "SSeaso1     04/02/2027  212  Season\nEExhib1     03/28/2027   96  "
         "Exhibition\n"},
        {dmvsym_StatName_Field, "MEMORY CARD slot 1"},
        {dmvsym_StatsTopA_Field, "SSeaso1"},
        {dmvsym_Date_Field, "04/02/2027 21:14"},
        {dmvsym_Size_Field, "212 Kb"},
    };
    answer = [&](DMV_CallBackInfo* p) -> void*
    {
        if (p->action == dmvsym_markerDataRequest && p->field == dmvsym_startupMarker)
            return DMV_AnswerInt(dmvsym_Load_Menu);
        if (p->action == dmvsym_spriteInfoRequest && p->field == dmvsym_SaveImage_Rect)
            PPix_DrawSaveGameImage(3, DMV_SpriteOf(p));
        if (p->action == dmvsym_stringDataRequest)
            for (const auto& [field, pText] : kTexts)
                if (p->field == field)
                    return DMV_AnswerText(p, "%s", pText);
        return nullptr;
    };
    Ring({"Save_Season"});
    Start("ATTRACT", 3);
    for (int i = 0; i < 60 && DMV_GetCurrentMenu() != dmvsym_Load_Menu; ++i)
        Update();
    ASSERT_EQ(DMV_GetCurrentMenu(), dmvsym_Load_Menu);
    Update(30);
    Clear();
    DMV_DrawHandler(nullptr);
    EXPECT_TRUE(Matches("load_screen_save_picture", Read()));
}

}  // namespace
