// The first park of the sample disc drawn through the stadium pipeline: by day and by night from
// the game camera's start view, and from behind the plate in the pitch view with only the first
// two atomics. Compared with tests/render/golden/park01_*.png (GS_UPDATE_GOLDEN=1 rewrites).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/gs/GsPng.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Loader.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "tools/mkdisc/resources/Resources.h"
#include "src/stream/StreamTextures.h"
#include "src/render/CameraEffects.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/Playfield.h"
#include "src/render/RenderGame.h"
#include "src/render/ZUDRender.h"
#include "src/render/vu/VuPrograms.h"
#include "src/texture/ZUDTexture.h"
#include "tests/render/GameViewSetup.h"
#include "tests/render/KitSetup.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "tools/mkdisc/resources/DynamicObjects.h"
#include "tools/mkdisc/resources/Stadium.h"
#include "src/core/resource/Resource.h"
#include "src/core/util/INIFile.h"
#include "src/render/DynamicObjects.h"
#include "src/render/TexAnim.h"
#include "platform/rw/RtAnim.h"
#include "src/render/ParticleSystem.h"

namespace
{

// Pixels still showing the clear colour in the rows below the horizon line given.
int SkyPixelsBelow(uint32_t sky, int fromRow)
{
    const Gs_tDisplay& d = Gs_GetDisplay();
    std::vector<uint32_t> px(size_t(d.width) * size_t(d.height));
    if (!Gs_ReadDisplayRGBA(px.data(), d.width, d.height))
        return -1;
    int n = 0;
    for (int y = fromRow; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            n += (px[size_t(y) * size_t(d.width) + size_t(x)] & 0xFFFFFF) == (sky & 0xFFFFFF);
    return n;
}

class ParkPicture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Made before the kit starts: the dictionary's builder runs an engine of its own.
        kitsetup::Stop();
        ASSERT_TRUE(MkRes_ParkDictionary(&s_dictionary));
        s_day = MkAssets_ParkModelBytes(MkAssets_kSamplePark, false);
        s_night = MkAssets_ParkModelBytes(MkAssets_kSamplePark, true);
    }

    void SetUp() override
    {
        ASSERT_TRUE(kitsetup::Start(0, PluginAttach));
        VuPrograms_Register();
        ASSERT_EQ(PS2AtomicPipe_Open(), 1);
        m_world.emplace(&m_render);
        ASSERT_TRUE(m_world->bReady);
        AppDir_appdir = AppDir_cAppDir(kitsetup::kQuietModeTable);
    }

    void TearDown() override
    {
        PF_UnLoadPlayfield();
        if (m_clump != nullptr)
            RpClumpDestroy(m_clump);
        if (m_dictionary != nullptr)
            RwTexDictionaryDestroy(m_dictionary);
        GameCam_SetState(GAMECAM_STATE_NULL);
        AppDir_appdir = AppDir_cAppDir();
        m_world.reset();
        PS2AtomicPipe_Close();
        kitsetup::Stop();
    }

    // Loads the park of the condition as the stadium loading does, and places it: the first
    // park, or another one's dictionary and day model.
    void Load(bool bNight, int iPark = 0)
    {
        std::vector<uint8_t> otherDictionary, otherModel;
        if (iPark != 0)
        {
            ASSERT_TRUE(MkRes_ParkDictionary(iPark, false, &otherDictionary));
            otherModel = MkAssets_ParkModelBytes(
                MkAssets_ParkWalls(iPark, MkAssets_apszParkStems[iPark]), false);
        }
        std::vector<uint8_t>& dictionary = iPark != 0 ? otherDictionary : s_dictionary;
        RwTexDictionary* dictionaries[1] = {};
        ASSERT_EQ(
            loadRWTextureDicCallback(dictionary.data(), int(dictionary.size()), dictionaries, 0),
            0);
        m_dictionary = dictionaries[0];
        ASSERT_NE(m_dictionary, nullptr);
        RwTexDictionarySetCurrent(m_dictionary);
        std::vector<uint8_t>& bytes = iPark != 0 ? otherModel : bNight ? s_night : s_day;
        RpClump* models[1] = {};
        ASSERT_EQ(loadRWStadiumClumpCallback(bytes.data(), int(bytes.size()), models, 0), 0);
        m_clump = models[0];
        ASSERT_NE(m_clump, nullptr);
        ASSERT_EQ(m_clump->atomics.count, MkAssets_kParkAtomics);
        PF_Playfield.pRpClumpPlayfield = m_clump;
        _PF_InitPlayfield();
    }

    // Two frames (the first fills the usage table the second decides by).
    void Draw(const Vector3_tVector& from, const Vector3_tVector& at, RwRGBA sky)
    {
        Cam_Set(GameCam_pcamera, &from, &at, 0.0f, GameCam_GetFOV());
        ASSERT_EQ(RwCamera_Update(GameCam_prwcamera, GameCam_pcamera), 1);
        for (int frame = 0; frame < 2; ++frame)
            ASSERT_TRUE(gameview::DrawWorld(&m_render, sky));
    }

    static inline std::vector<uint8_t> s_dictionary, s_day, s_night;
    RpClump* m_clump = nullptr;
    RwTexDictionary* m_dictionary = nullptr;
    Ren_tRender m_render{};
    std::optional<gameview::World> m_world;
};

constexpr Vector3_tVector kStartFrom = {-18.0f, -18.0f, 6.5f};
constexpr Vector3_tVector kStartAt = {42.0f, 42.0f, 5.5f};
constexpr RwRGBA kDaySky = {110, 150, 210, 255};
constexpr RwRGBA kNightSky = {8, 10, 24, 255};

TEST_F(ParkPicture, ByDayFromTheStartView)
{
    Load(false);
    Draw(kStartFrom, kStartAt, kDaySky);
    EXPECT_EQ(kitsetup::CheckGolden("park01_day"), "");
}

// Two other parks from high behind home: a dome over three tiers, and an open retractable roof
// parked over the outfield stands.
TEST_F(ParkPicture, ADomeAndAnOpenRoofByDayFromHighBehindHome)
{
    struct Case
    {
        int iPark;
        const char* pszGolden;
    } cases[] = {{10, "park11_day_overview"}, {1, "park02_day_overview"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszGolden);
        ASSERT_EQ(MkGame_ParkStyle(c.iPark).cRoof, c.iPark == 10 ? 'D' : 'R');
        Load(false, c.iPark);
        Draw({-200.0f, -200.0f, 290.0f}, {170.0f, 170.0f, 0.0f}, kDaySky);
        EXPECT_EQ(kitsetup::CheckGolden(c.pszGolden), "");
        PF_UnLoadPlayfield();
        RpClumpDestroy(m_clump);
        m_clump = nullptr;
        RwTexDictionaryDestroy(m_dictionary);
        m_dictionary = nullptr;
    }
}

TEST_F(ParkPicture, ByNightFromTheStartView)
{
    Load(true);
    Draw(kStartFrom, kStartAt, kNightSky);
    EXPECT_EQ(kitsetup::CheckGolden("park01_night"), "");
}

// The night camera effects over the park from centre field toward home: smears on every lamp in
// view, a flare from the first-base side tower near the view axis.
TEST_F(ParkPicture, ByNightFromCentreFieldWithSmearsAndFlares)
{
    std::vector<uint8_t> game = MkRes_GameDictionary();
    RwMemory mem{game.data(), RwUInt32(game.size())};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    ASSERT_TRUE(RwStreamFindChunk(s, 0x16, nullptr, nullptr));
    RwTexDictionary* effects = RwTexDictionaryStreamRead(s);
    RwStreamClose(s, nullptr);
    ASSERT_NE(effects, nullptr);
    Load(true);
    Game_tSettings settings{};
    settings.iCondition = 1;
    Game_tSettings* saved = Game_game.psettings;
    Game_game.psettings = &settings;
    // The park's lamps as the resource manager reads them; the flare set-up takes them from there.
    ClResource* res = Mn_GetResources();
    const int aiSaved[4] = {res->mNumberMainNightLights, res->mNumberMinorNightLights,
                            res->mNumberNightFlareLocs, res->mLightLocationsValid};
    std::string text = MkRes_NightLightText(0);
    res->parseLightData(text.data(), int(text.size()));
    RwTexDictionarySetCurrent(effects);
    LensFlare_TextureLoad(&settings);
    RwTexDictionarySetCurrent(m_dictionary);
    const MkAssets_tParkLamps lamps = MkAssets_ParkLamps(0);
    ASSERT_EQ(zud::PS2CameraEffects::Lights().size(),
              lamps.aMajor.size() + lamps.aMinor.size() + lamps.aFlare.size());
    // From shallow centre field, a little off the first-base side tower's bank.
    const MkAssets_tV3 bank = lamps.aFlare[0];
    const Vector3_tVector from = {250.0f, 250.0f, 30.0f},
                          at = {(bank.x + 60.0f) / 2, (bank.y - 40.0f) / 2, 50.0f};
    Cam_Set(GameCam_pcamera, &from, &at, 0.0f, GameCam_GetFOV());
    ASSERT_EQ(RwCamera_Update(GameCam_prwcamera, GameCam_pcamera), 1);
    for (int frame = 0; frame < 2; ++frame)
    {
        _ZUDRender_tScene scene{};
        ZUDRender_InitScene(&scene, GameCam_prwcamera);
        ASSERT_EQ(ZUDRender_BeginScene(&scene), GameCam_prwcamera);
        RwCameraClear(GameCam_prwcamera, &kNightSky, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
        Ren_RenderWorld(&m_render);
        zud::PS2CameraEffects::Render(0);
        ZUDRender_EndScene(&scene);
        ZUDRender_DrawScene(&scene);
    }
    LensFlare_Shutdown();
    res->mNumberMainNightLights = aiSaved[0];
    res->mNumberMinorNightLights = aiSaved[1];
    res->mNumberNightFlareLocs = aiSaved[2];
    res->mLightLocationsValid = uint8_t(aiSaved[3]);
    Game_game.psettings = saved;
    RwTexDictionaryDestroy(effects);
    EXPECT_EQ(kitsetup::CheckGolden("park01_night_effects"), "");
}

TEST_F(ParkPicture, ThePitchViewFromBehindThePlateNeedsOnlyTheFirstTwoAtomics)
{
    Load(false);
    AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
    AppDir_appdir.CheckForModeChange();
    GameCam_SetState(GAMECAM_STATE_PITCH);
    Game_tUserOptions options{};
    options.ePitchCam = 0;
    Team_tTeam* offense = Team_pteamOffense;
    Game_tUserOptions* saved = offense->poptions;
    offense->poptions = &options;
    const Vector3_tVector from = {-30.0f, -30.0f, 14.0f}, at = {60.0f, 60.0f, 4.0f};
    Draw(from, at, kDaySky);
    offense->poptions = saved;
    EXPECT_EQ(kitsetup::CheckGolden("park01_pitch"), "");
    // Nothing missing: below the top of the stands no clear colour shows through.
    EXPECT_EQ(SkyPixelsBelow(0xFFu << 24 | 210u << 16 | 150u << 8 | 110u, 200), 0);
}

TEST_F(ParkPicture, CompressedTexturesDecompressOnlyAfterAFrameOfCloseUse)
{
    Load(false);
    RwTexture* grass = RwTexDictionaryFindNamedTexture(m_dictionary, MkAssets_kTexGrass);
    ASSERT_NE(grass, nullptr);
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(grass);
    ASSERT_NE(ext->format, 0u);
    ASSERT_EQ(ext->pDecompPacketTemplate, nullptr);  // made on the first decompression
    const uint32_t entry = PS2AtomicPipe_UsageIndex(ext->vuData[1]);
    ASSERT_EQ(PS2AtomicPipe_GetTexDecompMode(), 2);
    for (uint32_t& w : _PS2AtomicPipe_Data.usageTable)
        w = 0;  // as at start-up: an earlier test's last frame is forgotten
    // From a mile up every grass triangle stays below class 62: no use, no decompression.
    Draw({-3000.0f, -3000.0f, 2500.0f}, {200.0f, 200.0f, 0.0f}, kDaySky);
    EXPECT_EQ(_PS2AtomicPipe_Data.usageTable[entry] & ext->vuData[0] & 0xFFFF, 0u);
    EXPECT_EQ(ext->pDecompPacketTemplate, nullptr);
    // From the start view the grass at the camera's feet is close: its first frame records the
    // use, its second decompresses.
    Draw(kStartFrom, kStartAt, kDaySky);
    EXPECT_NE(_PS2AtomicPipe_Data.usageTable[entry] & ext->vuData[0] & 0xFFFF, 0u);
    EXPECT_NE(ext->pDecompPacketTemplate, nullptr);
}

// The park's dynamic objects as the disc has them: the flags mid-wave, then the home-run board
// and the fireworks after a home-run cut-scene starts.
class ParkObjectsPicture : public ParkPicture
{
protected:
    // From an empty event bus, as TearDown leaves it: another suite may have left its
    // subscribers on it.
    void SetUp() override
    {
        Event_Init();
        ParkPicture::SetUp();
    }
    void LoadObjects()
    {
        m_objectMemory.assign(4 << 20, 0);
        Mem_InitAHeap(&m_objectHeap, "objects", reinterpret_cast<uintptr_t>(m_objectMemory.data()),
                      m_objectMemory.size(), 16, 0);
        Mem_SetActiveHeap(&m_objectHeap);
        Rand_srand(7);                   // the sparks' draws
        randColourOffset = 0xA9F7B84Du;  // and their shimmer, as the program starts it
        const MkAssets_tPoint left = MkAssets_WallPoint(MkAssets_kSamplePark, 0);
        const MkAssets_tPoint right = MkAssets_WallPoint(MkAssets_kSamplePark, 7);
        const float d = MkAssets_WallDistanceAt(MkAssets_kSamplePark, 0.785398f) + 2.0f;
        struct
        {
            const char* name;
            std::vector<uint8_t> bytes;
            bool clump;
        } files[] = {
            {"flag_l.dff", MkRes_FlagModel(left.x - 6.0f, left.y + 6.0f), true},
            {"flag_l.anm", MkRes_FlagWave(left.x - 6.0f, left.y + 6.0f), false},
            {"flag_r.dff", MkRes_FlagModel(right.x + 6.0f, right.y - 6.0f), true},
            {"flag_r.anm", MkRes_FlagWave(right.x + 6.0f, right.y - 6.0f), false},
            {"scoreboard.dff",
             MkRes_ScoreboardModel(d / 1.41421356f, d / 1.41421356f,
                                   MkAssets_kBattersEyeHeight + 2.0f),
             true},
        };
        m_files.assign(std::size(files), ClDynamicObjectFiles{});
        for (size_t i = 0; i < std::size(files); ++i)
        {
            std::strcpy(m_files[i].mName, files[i].name);
            ASSERT_EQ((files[i].clump ? loadDOClumpCallback : loadDOHanimCallback)(
                          files[i].bytes.data(), int(files[i].bytes.size()), &m_files[i].mData, 0),
                      0)
                << files[i].name;
        }
        m_res = std::make_unique<ClResource>();
        m_res->mpDOFiles = m_files.data();
        m_res->mDOEntryCount = int32_t(m_files.size());
        m_ini = MkRes_DynamicObjectsIni(0, 'd');
        m_res->DO_DefinitionFile =
            INIFile_OpenFileFromBuffer("PARK01d_DO.ini", m_ini.data(), int(m_ini.size()));
        RwTexDictionarySetCurrent(m_dictionary);
        ASSERT_EQ(DO_LoadDynamicObjectsFromResource(m_res.get()), 0);
        ASSERT_EQ(PF_NumDynamicObjects, 4u);
        DO_ResetClock();
        DO_InitSystem();
    }
    void TearDown() override
    {
        for (uint32_t i = 0; i < PF_NumDynamicObjects; ++i)
        {
            DO_Destroy(PF_DynamicObjects[i]);
            PF_DynamicObjects[i] = nullptr;
        }
        PF_NumDynamicObjects = 0;
        for (ClDynamicObjectFiles& f : m_files)
        {
            if (f.mData != nullptr && std::strstr(f.mName, ".anm") != nullptr)
                RtAnimAnimationDestroy(static_cast<RtAnimAnimation*>(f.mData));
        }
        for (ClDynamicObjectFiles& f : m_files)
        {
            if (f.mData != nullptr && std::strstr(f.mName, ".dff") != nullptr)
                RpClumpDestroy(static_cast<RpClump*>(f.mData));
        }
        if (m_res != nullptr)
        {
            m_res->mpDOFiles = nullptr;
            m_res->mDOEntryCount = 0;
            m_res->DO_DefinitionFile = nullptr;
            m_res.reset();
        }
        Event_Init();
        ParkPicture::TearDown();
    }
    static void Updates(int n)
    {
        for (int i = 0; i < n; ++i)
            DO_UpdateDynamicObjects(1.0f / 60.0f);
    }
    std::vector<uint8_t> m_objectMemory;
    Mem_tHeap m_objectHeap{};
    std::vector<ClDynamicObjectFiles> m_files;
    std::unique_ptr<ClResource> m_res;
    std::string m_ini;
};

TEST_F(ParkObjectsPicture, TheFlagsMidWave)
{
    Load(false);
    LoadObjects();
    // A quarter of the 3 s wave on the objects' half-rate clock: the flags swung furthest.
    Updates(int(MKRES_FLAG_WAVE_S / 4 * 60.0f * 2.0f));
    const tag_HierarchicalAnimation* wave = PF_DynamicObjects[1]->hAnim->hierarchicalAnim;
    EXPECT_NEAR(wave->rTimeBase, MKRES_FLAG_WAVE_S / 4, 0.02f);
    const MkAssets_tPoint right = MkAssets_WallPoint(MkAssets_kSamplePark, 7);
    Draw({right.x - 70.0f, right.y + 60.0f, 25.0f}, {right.x + 6.0f, right.y - 6.0f, 36.0f},
         kDaySky);
    EXPECT_EQ(kitsetup::CheckGolden("park01_flags_midwave"), "");
}

TEST_F(ParkObjectsPicture, TheBoardAndFireworksAfterAHomeRun)
{
    Load(false);
    LoadObjects();
    Team_tTeam* saved = Team_pteamOffense;
    Game_game.iSideAtBat = GEvt_HomeTeam;
    Event_Publish(EVENT_TYPE_CutSceneStart, 0, DO_CUTSCENE_HOMERUN);
    DO_sDynamicObj* fireworks = PF_DynamicObjects[2];
    DO_sDynamicObj* board = PF_DynamicObjects[3];
    EXPECT_TRUE(DO_IsAnimating(fireworks));
    EXPECT_TRUE(DO_IsAnimating(board));
    Updates(70);  // 35 steps of the objects' clock: the board's third frame
    EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(fireworks->particles->particleSystem),
              MKRES_FIREWORK_SPARKS);
    EXPECT_EQ(board->texAnim->texAnims[0]->iCurrRaster, 2u);
    Draw({60.0f, 60.0f, 20.0f}, {283.0f, 283.0f, 90.0f}, kDaySky);
    Team_pteamOffense = saved;
    EXPECT_EQ(kitsetup::CheckGolden("park01_homerun_objects"), "");
}

}  // namespace
