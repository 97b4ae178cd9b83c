// parkview: a park of the sample disc seen through the broadcast game camera. The camera is run
// through scripted plays (each pitch camera, a steal, pick-offs, a fly to left, a home run and a
// foul into the stands, the flights launched by the ball code) and the frames are written as
// PNGs. --check compares the medium catcher view with a reference picture.
//
//   parkview --stadium N [--night] --out DIR [--check REFERENCE.png]

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/gs/GsPng.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTexture.h"
#include "src/core/input/Con.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Loader.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/render/CameraEffects.h"
#include "src/stream/StreamTextures.h"
#include "src/render/GameCam.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/Playfield.h"
#include "src/render/RenderGame.h"
#include "src/render/ZUDRender.h"
#include "src/render/vu/VuPrograms.h"
#include "tools/mkdisc/assets/Ballpark.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/resources/Stadium.h"

namespace
{
constexpr float kDeg = 0.017453292f;
constexpr RwRGBA kDaySky = {110, 150, 210, 255};
constexpr RwRGBA kNightSky = {8, 10, 24, 255};
constexpr const char* kCheckedShot = "pitch_catcher_medium";

struct Options
{
    int iStadium = 0;
    bool bNight = false;
    std::string sOut;
    std::string sCheck;
};

bool ParseArgs(int argc, char** argv, Options* po)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--stadium" && i + 1 < argc)
        {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || n < 0 || n >= MKGAME_PARK_CNT)
            {
                std::fprintf(stderr, "parkview: --stadium takes 0..%d\n", MKGAME_PARK_CNT - 1);
                return false;
            }
            po->iStadium = int(n);
        }
        else if (a == "--night")
            po->bNight = true;
        else if (a == "--out" && i + 1 < argc)
            po->sOut = argv[++i];
        else if (a == "--check" && i + 1 < argc)
            po->sCheck = argv[++i];
        else
        {
            std::fprintf(stderr, "parkview: unknown argument %s\n", a.c_str());
            return false;
        }
    }
    if (po->sOut.empty())
    {
        std::fprintf(stderr,
                     "usage: parkview --stadium N [--night] --out DIR [--check REFERENCE.png]\n");
        return false;
    }
    return true;
}

class ParkView
{
public:
    explicit ParkView(const Options& o) : m_options(o) {}

    ~ParkView()
    {
        if (m_effects != nullptr)
        {
            LensFlare_Shutdown();
            zud::PS2CameraEffects::Lights().clear();
            RwTexDictionaryDestroy(m_effects);
        }
        PF_UnLoadPlayfield();
        if (m_clump != nullptr)
            RpClumpDestroy(m_clump);
        if (m_dictionary != nullptr)
            RwTexDictionaryDestroy(m_dictionary);
        GameCam_SetState(GAMECAM_STATE_NULL);
        GameCam_Destroy();
        if (Mn_object.pRpWorldMain != nullptr)
            RpWorldDestroy(Mn_object.pRpWorldMain);
        Mn_object.pRpWorldMain = nullptr;
        PS2AtomicPipe_Close();
        (void)RwEngineStop();
        (void)RwEngineClose();
        (void)RwEngineTerm();
        Team_pteamOffense = Team_pteamDefense = nullptr;
        Game_game.psettings = nullptr;
    }

    bool Start()
    {
        // Made before the kit starts: the dictionary's builder runs an engine of its own.
        if (!MkRes_ParkDictionary(&m_dictionaryBytes))
            return false;
        const MkAssets_tParkWalls walls =
            MkAssets_ParkWalls(m_options.iStadium, MkAssets_apszParkStems[m_options.iStadium]);
        m_parkBytes = MkAssets_ParkModelBytes(walls, m_options.bNight);

        Gs_Reset();
        Dma_Reset();
        if (!(RwEngineInit(nullptr, 1, 0) && PluginAttach() && RwEngineOpen(nullptr) &&
              RwEngineSetVideoMode(0) && RwEngineStart()))
        {
            std::fprintf(stderr, "parkview: the kit did not start\n");
            return false;
        }
        VuPrograms_Register();
        if (PS2AtomicPipe_Open() != 1)
            return false;
        m_memory.resize(1 << 16);
        Mem_InitAHeap(&m_heap, "parkview", reinterpret_cast<uintptr_t>(m_memory.data()),
                      m_memory.size(), 16, 0);
        Mem_SetActiveHeap(&m_heap);
        RsGlobal.maximumWidth = 640;
        RsGlobal.maximumHeight = 448;
        if (Mn_InitWorld() != 1)
            return false;
        GameCam_Init();
        View_Init(&m_view, GameCam_GetFOV());
        Ren_Init(&m_render, GameCam_pcamera, &m_view);
        Ren_Update(&m_render);

        RwTexDictionary* dictionaries[1] = {};
        if (loadRWTextureDicCallback(m_dictionaryBytes.data(), int(m_dictionaryBytes.size()),
                                     dictionaries, 0) != 0 ||
            dictionaries[0] == nullptr)
            return false;
        m_dictionary = dictionaries[0];
        RwTexDictionarySetCurrent(m_dictionary);
        RpClump* models[1] = {};
        if (loadRWStadiumClumpCallback(m_parkBytes.data(), int(m_parkBytes.size()), models, 0) !=
                0 ||
            models[0] == nullptr)
            return false;
        m_clump = models[0];
        PF_Playfield.pRpClumpPlayfield = m_clump;
        _PF_InitPlayfield();

        // The game the camera reads: the side at bat's options and the park.
        m_settings.iStadium = m_options.iStadium;
        m_settings.iCondition = m_options.bNight ? 1 : 0;
        Game_game.psettings = &m_settings;
        for (int i = 0; i < 2; ++i)
        {
            m_userOptions[i] = {};
            m_userOptions[i].iControl = i;
            Team_ateam[i].poptions = &m_userOptions[i];
        }
        Team_pteamOffense = &Team_ateam[0];
        Team_pteamDefense = &Team_ateam[1];
        for (Player_tPlayer*& p : Player_applayer)
            p = nullptr;
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
        Fielder_fielders.iThrowTargetBase = BASE_NULL;
        return !m_options.bNight || NightLights();
    }

    // The night's light smears and lens flares: the game dictionary's effect textures and the
    // park's lamps as the resource manager reads them (main, minor and flare tables in feet).
    bool NightLights()
    {
        std::vector<uint8_t> game = MkRes_GameDictionary();
        RwMemory mem{game.data(), RwUInt32(game.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        if (s == nullptr)
            return false;
        if (RwStreamFindChunk(s, 0x16, nullptr, nullptr))
            m_effects = RwTexDictionaryStreamRead(s);
        RwStreamClose(s, nullptr);
        if (m_effects == nullptr)
            return false;
        // The park's lamps as the resource manager reads them; the flare set-up takes them
        // from there.
        std::string text = MkRes_NightLightText();
        Mn_GetResources()->parseLightData(text.data(), int(text.size()));
        RwTexDictionarySetCurrent(m_effects);
        LensFlare_TextureLoad(&m_settings);
        RwTexDictionarySetCurrent(m_dictionary);
        return true;
    }

    // Draws the camera's present view and writes it as NAME.png.
    bool Shot(const char* pszName)
    {
        Ren_Update(&m_render);
        if (RwCamera_Update(GameCam_prwcamera, GameCam_pcamera) != 1)
            return false;
        const RwRGBA sky = m_options.bNight ? kNightSky : kDaySky;
        // Two frames: the first fills the usage table the second decides by.
        for (int frame = 0; frame < 2; ++frame)
        {
            _ZUDRender_tScene scene{};
            ZUDRender_InitScene(&scene, GameCam_prwcamera);
            if (ZUDRender_BeginScene(&scene) != GameCam_prwcamera)
                return false;
            RwCameraClear(GameCam_prwcamera, const_cast<RwRGBA*>(&sky),
                          rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
            Ren_RenderWorld(&m_render);
            if (m_effects != nullptr)
                zud::PS2CameraEffects::Render(0);
            ZUDRender_EndScene(&scene);
            ZUDRender_DrawScene(&scene);
        }
        const Gs_tDisplay& d = Gs_GetDisplay();
        m_pixels.assign(size_t(d.width) * size_t(d.height), 0);
        if (!Gs_ReadDisplayRGBA(m_pixels.data(), d.width, d.height))
            return false;
        const std::string path = m_options.sOut + "/" + pszName + ".png";
        if (!Gs_WritePng(path.c_str(), m_pixels.data(), d.width, d.height))
            return false;
        ++m_iShots;
        if (!m_options.sCheck.empty() && std::strcmp(pszName, kCheckedShot) == 0)
            m_bChecked = Compare();
        return true;
    }

    // Mean difference over every colour channel of the shot and the reference: 2 or less.
    bool Compare()
    {
        std::vector<uint32_t> want;
        int w = 0, h = 0;
        const Gs_tDisplay& d = Gs_GetDisplay();
        if (!Gs_ReadPng(m_options.sCheck.c_str(), want, w, h))
            return false;
        if (w != d.width || h != d.height)
        {
            std::fprintf(stderr, "parkview: reference is %d x %d, the shot %d x %d\n", w, h,
                         d.width, d.height);
            return false;
        }
        double fSum = 0.0;
        for (size_t i = 0; i < want.size(); ++i)
            for (int c = 0; c < 3; ++c)
                fSum += std::abs(int((want[i] >> (8 * c)) & 0xFF) -
                                 int((m_pixels[i] >> (8 * c)) & 0xFF));
        const double fMean = fSum / (3.0 * double(want.size()));
        std::printf("%s: mean channel difference %.3f\n", kCheckedShot, fMean);
        return fMean <= 2.0;
    }

    // Runs n camera updates.
    static void Run(int n)
    {
        for (int i = 0; i < n; ++i)
            GameCam_Update();
    }

    // Steps the game ball (its flight only) and the camera together for n frames, or until the
    // ball is down.
    static void Fly(int n)
    {
        for (int i = 0; i < n && Ball_ballGame.vectorPosition.fZ > 0.0f; ++i)
        {
            Ball_UpdateMotion(&Ball_ballGame, 0, 0, 0, 0, 1);
            Game_game.fStateTime += 1.0f / 60.0f;
            GameCam_Update();
        }
    }

    // Launches a batted ball from the plate and fills its predicted path.
    static void Hit(float fSpeed, float fYawDeg, float fPitchDeg)
    {
        const float fYaw = fYawDeg * kDeg, fPitch = fPitchDeg * kDeg;
        const Vector3_tVector contact = {1.0f, 1.0f, 3.0f};
        const Vector3_tVector dir = {std::cos(fPitch) * std::cos(fYaw),
                                     std::cos(fPitch) * std::sin(fYaw), std::sin(fPitch)};
        const Vector3_tVector axis = {0.0f, 0.0f, 1.0f};
        Ball_Init(&Ball_ballGame);
        Ball_Hit(&Ball_ballGame, &contact, fSpeed, fYaw, fPitch, &dir, 0.0f, &axis);
        for (int i = 0; i < 200; ++i)
            Ball_FillBallpath(nullptr, 0, 0, 0);
        SetGameState(GAME_STATE_HITINAIR);
    }

    static void SetGameState(uint8_t iState)
    {
        Game_game.iPreviousState = Game_game.iState;
        Game_game.iState = iState;
        Game_game.fStateTime = 0.0f;
    }

    bool Plays()
    {
        bool ok = true;
        Game_game.iOuts = 0;
        // Each pitch camera, as the signals are given.
        const struct
        {
            GameCam_ePitchCam e;
            const char* psz;
        } pitchcams[] = {{GAMECAM_PITCHCAM_CATCHERLOW, "pitch_catcher_low"},
                         {GAMECAM_PITCHCAM_CATCHERMEDIUM, kCheckedShot},
                         {GAMECAM_PITCHCAM_CATCHERHIGH, "pitch_catcher_high"},
                         {GAMECAM_PITCHCAM_PITCHER, "pitch_centre_field"}};
        for (const auto& c : pitchcams)
        {
            m_userOptions[0].ePitchCam = c.e;
            SetGameState(GAME_STATE_SIGNALS);
            GameCam_SetState(GAMECAM_STATE_PITCH);
            Run(2);
            ok = ok && Shot(c.psz);
        }
        m_userOptions[0].ePitchCam = GAMECAM_PITCHCAM_CATCHERMEDIUM;

        // A steal: the catcher holds the pitch.
        SetGameState(GAME_STATE_PITCHCATCH);
        GameCam_SetState(GAMECAM_STATE_PITCH);
        Run(1);
        SetGameState(GAME_STATE_FIELDED);
        Run(3);
        ok = ok && Shot("steal");

        // Pick-offs to each base, the start of the glide and its end.
        const struct
        {
            Base_enumBase e;
            const char* pszStart;
            const char* pszEnd;
        } pickoffs[] = {{BASE_FIRST, "pickoff_first_start", "pickoff_first"},
                        {BASE_SECOND, "pickoff_second_start", "pickoff_second"},
                        {BASE_THIRD, "pickoff_third_start", "pickoff_third"}};
        for (const auto& p : pickoffs)
        {
            SetGameState(GAME_STATE_SIGNALS);
            GameCam_SetState(GAMECAM_STATE_PITCH);
            Run(1);
            SetGameState(GAME_STATE_THROWN);
            Fielder_fielders.iThrowTargetBase = p.e;
            Game_game.fStateTime = 0.2f;
            Run(2);
            ok = ok && Shot(p.pszStart);
            Run(80);
            ok = ok && Shot(p.pszEnd);
        }
        Fielder_fielders.iThrowTargetBase = BASE_NULL;

        // A fly to left, followed from behind the plate.
        const struct
        {
            float fSpeed, fYaw, fPitch;
            const char* pszName;
            int aiShots[4];
        } flights[] = {
            {130.0f, 75.0f, 35.0f, "fly_left", {15, 45, 90, 150}},
            {165.0f, 40.0f, 32.0f, "home_run", {15, 60, 120, 200}},
            {110.0f, 100.0f, 55.0f, "foul_stands", {15, 60, 120, 180}},
            {80.0f, 45.0f, 8.0f, "grounder", {10, 25, 45, 70}},
        };
        for (const auto& f : flights)
        {
            SetGameState(GAME_STATE_PITCH);
            GameCam_SetState(GAMECAM_STATE_PITCH);
            Run(1);
            Hit(f.fSpeed, f.fYaw, f.fPitch);
            int iFrame = 0;
            for (int k = 0; k < 4; ++k)
            {
                Fly(f.aiShots[k] - iFrame);
                iFrame = f.aiShots[k];
                const std::string name = std::string(f.pszName) + "_" + std::to_string(k + 1);
                ok = ok && Shot(name.c_str());
            }
        }

        // The last-pitch orbit swung about the plate.
        SetGameState(GAME_STATE_SIGNALS);
        GameCam_SetState(GAMECAM_STATE_LASTPITCH);
        Run(1);
        Con_acontroller[1].inputsNonRemapped.afAnalogPosition[0] = 1.0f;
        Run(60);
        Con_acontroller[1].inputsNonRemapped.afAnalogPosition[0] = 0.0f;
        ok = ok && Shot("last_pitch_orbit");

        // The start view and a high overview from behind home.
        const struct
        {
            Vector3_tVector from, at;
            float fFov;
            const char* psz;
        } fixed[] = {{{-18.0f, -18.0f, 6.5f}, {42.0f, 42.0f, 5.5f}, 50.0f, "start_view"},
                     {{-150.0f, -150.0f, 160.0f}, {150.0f, 150.0f, 0.0f}, 50.0f, "overview"},
                     {{400.0f, 400.0f, 80.0f}, {0.0f, 0.0f, 0.0f}, 50.0f, "from_centre_field"}};
        GameCam_SetState(GAMECAM_STATE_NULL);
        for (const auto& f : fixed)
        {
            Cam_Set(GameCam_pcamera, &f.from, &f.at, 0.0f, f.fFov * kDeg);
            ok = ok && Shot(f.psz);
        }
        return ok;
    }

    int Shots() const
    {
        return m_iShots;
    }
    bool Checked() const
    {
        return m_bChecked;
    }

private:
    Options m_options;
    std::vector<uint8_t> m_dictionaryBytes, m_parkBytes, m_memory;
    RpClump* m_clump = nullptr;
    RwTexDictionary* m_dictionary = nullptr;
    RwTexDictionary* m_effects = nullptr;
    _View_tView m_view{};
    Ren_tRender m_render{};
    Mem_tHeap m_heap{};
    Game_tSettings m_settings{};
    Game_tUserOptions m_userOptions[2]{};
    std::vector<uint32_t> m_pixels;
    int m_iShots = 0;
    bool m_bChecked = false;
};
}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArgs(argc, argv, &options))
        return 2;
    ParkView view(options);
    if (!view.Start())
    {
        std::fprintf(stderr, "parkview: park %d could not be set up\n", options.iStadium);
        return 1;
    }
    const bool ok = view.Plays();
    std::printf("parkview: park %d by %s, %d pictures in %s\n", options.iStadium,
                options.bNight ? "night" : "day", view.Shots(), options.sOut.c_str());
    if (!ok)
    {
        std::fprintf(stderr, "parkview: a picture could not be drawn or written\n");
        return 1;
    }
    if (!options.sCheck.empty() && !view.Checked())
    {
        std::fprintf(stderr, "parkview: %s differs from %s\n", kCheckedShot,
                     options.sCheck.c_str());
        return 1;
    }
    return 0;
}
