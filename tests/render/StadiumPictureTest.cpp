// The first park of the sample disc drawn through the stadium pipeline: by day and by night from
// the game camera's start view, and from behind the plate in the pitch view with only the first
// two atomics. Compared with tests/render/golden/park01_*.png (GS_UPDATE_GOLDEN=1 rewrites).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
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
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Loader.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/resources/Resources.h"
#include "src/stream/StreamTextures.h"
#include "src/render/CameraEffects.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/Playfield.h"
#include "src/render/RenderGame.h"
#include "src/render/ZUDRender.h"
#include "src/render/vu/VuPrograms.h"
#include "src/texture/ZUDTexture.h"
#include "tests/render/KitSetup.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/resources/Stadium.h"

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
        ASSERT_TRUE(MkRes_ParkDictionary(&s_dictionary));
        s_day = MkAssets_ParkModelBytes(MkAssets_kSamplePark, false);
        s_night = MkAssets_ParkModelBytes(MkAssets_kSamplePark, true);
    }

    void SetUp() override
    {
        ASSERT_TRUE(kitsetup::Start(0, PluginAttach));
        VuPrograms_Register();
        ASSERT_EQ(PS2AtomicPipe_Open(), 1);
        m_memory.resize(1 << 16);
        m_previous = Mem_pActiveHeap;
        Mem_InitAHeap(&m_heap, "test", reinterpret_cast<uintptr_t>(m_memory.data()),
                      m_memory.size(), 16, 0);
        Mem_SetActiveHeap(&m_heap);
        m_saved = RsGlobal;
        RsGlobal.maximumWidth = 640;
        RsGlobal.maximumHeight = 448;
        ASSERT_EQ(Mn_InitWorld(), 1);
        GameCam_Init();
        View_Init(&m_view, GameCam_GetFOV());
        Ren_Init(&m_render, GameCam_pcamera, &m_view);
        Ren_Update(&m_render);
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
        GameCam_Destroy();
        RpWorldDestroy(Mn_object.pRpWorldMain);
        Mn_object.pRpWorldMain = nullptr;
        RsGlobal = m_saved;
        Mem_SetActiveHeap(m_previous);
        PS2AtomicPipe_Close();
        (void)RwEngineStop();
        (void)RwEngineClose();
        (void)RwEngineTerm();
        _ZUDTextureModule.textureOffset = -1;
    }

    // Loads the park of the condition as the stadium loading does, and places it.
    void Load(bool bNight)
    {
        RwTexDictionary* dictionaries[1] = {};
        ASSERT_EQ(loadRWTextureDicCallback(s_dictionary.data(), int(s_dictionary.size()),
                                           dictionaries, 0),
                  0);
        m_dictionary = dictionaries[0];
        ASSERT_NE(m_dictionary, nullptr);
        RwTexDictionarySetCurrent(m_dictionary);
        std::vector<uint8_t>& bytes = bNight ? s_night : s_day;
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
        {
            _ZUDRender_tScene scene{};
            ZUDRender_InitScene(&scene, GameCam_prwcamera);
            ASSERT_EQ(ZUDRender_BeginScene(&scene), GameCam_prwcamera);
            RwCameraClear(GameCam_prwcamera, &sky, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
            Ren_RenderWorld(&m_render);
            ZUDRender_EndScene(&scene);
            ZUDRender_DrawScene(&scene);
        }
    }

    static inline std::vector<uint8_t> s_dictionary, s_day, s_night;
    RpClump* m_clump = nullptr;
    RwTexDictionary* m_dictionary = nullptr;
    _View_tView m_view{};
    Ren_tRender m_render{};
    std::vector<uint8_t> m_memory;
    Mem_tHeap m_heap{};
    Mem_tHeap* m_previous = nullptr;
    RsGlobalType m_saved{};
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

TEST_F(ParkPicture, ByNightFromTheStartView)
{
    Load(true);
    Draw(kStartFrom, kStartAt, kNightSky);
    EXPECT_EQ(kitsetup::CheckGolden("park01_night"), "");
}

// The night camera effects over the park from centre field toward home: smears on every lamp in
// view, a flare from the first-base tower near the view axis.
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
    RwTexDictionarySetCurrent(effects);
    LensFlare_TextureLoad(&settings);
    RwTexDictionarySetCurrent(m_dictionary);
    // The park's lamps as the resource manager reads them: main, minor, flare tables in feet.
    const std::string text = MkRes_NightLightText();
    const char* p = text.c_str();
    const zud::PS2CameraEffects::LightType types[3] = {zud::PS2CameraEffects::LIGHT_TYPE_MAJOR,
                                                       zud::PS2CameraEffects::LIGHT_TYPE_MINOR,
                                                       zud::PS2CameraEffects::LIGHT_TYPE_FLARE};
    for (zud::PS2CameraEffects::LightType type : types)
    {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        p = end;
        for (long i = 0; i < n; ++i)
        {
            float v[3];
            for (float& f : v)
            {
                while (*p == ',' || *p == ' ' || *p == '\n')
                    ++p;
                f = std::strtof(p, &end);
                p = end;
            }
            zud::PS2CameraEffects::Light l{};
            l.type = type;
            l.loc = {30.48f * v[0], 30.48f * v[2], -30.48f * v[1]};
            zud::PS2CameraEffects::Lights().push_back(l);
        }
    }
    ASSERT_EQ(zud::PS2CameraEffects::Lights().size(), 2 * std::size(MkAssets_aTowers) + 40);
    const Vector3_tVector from = {330.0f, 330.0f, 25.0f}, at = {60.0f, -40.0f, 40.0f};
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

}  // namespace
