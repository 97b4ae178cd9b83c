// The HUD's share of a busy playing frame: Hud_Work (the in-game movie's update with its screen
// handler) and Hud_ShellDrawHandler (the movie and the bitmap groups drawn through the 2D driver
// into the software synthesizer) on the pitcher-camera screen with the score bug, the pitch plate,
// twelve hot-zone dots, four racers, the alignment panel's seven fielders and the tracking arrow.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/core/main/KitCamera.h"
#include "src/core/memory/Mem.h"
#include "src/fielding/Fielder.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/FilmLoop.h"
#include "src/render/Camera.h"
#include "src/render/GameCam.h"
#include "src/render/RenMaterial.h"
#include "src/render/RenderGame.h"
#include "src/shell/Hud.h"
#include "src/shell/HudState.h"
#include "src/shell/ShellMovie.h"
#include "tools/mkdisc/movie/MovieCompile.h"
#include "tools/mkdisc/movie/MovieFonts.h"

namespace
{

std::vector<uint8_t> _file;
DMV_tMaterials _materials;

// The load message gets the compiled movie; everything else is the HUD's.
void* _Handler(DMV_CallBackInfo* p)
{
    if (p->action == dmvsym_loadMovie)
    {
        DMV_PutBufferPointer(p->buffer, 0, _file.data());
        DMV_PutBufferPointer(p->buffer, 1, &_materials);
        DMV_PutBufferPointer(p->buffer, 2, reinterpret_cast<void*>(uintptr_t(_file.size())));
        return p->buffer;
    }
    // Straight to the HUD: the loading screen reads the league, which the benchmark has not.
    if (p->action == dmvsym_markerDataRequest && p->field == dmvsym_startupMarker)
        return DMV_AnswerInt(dmvsym_HUD_Menu);
    return Hud_CBH(p);
}

// A kit texture of RGBA pixels (alpha 0x80 opaque, as the disc keeps them).
RwTexture* _Texture(int w, int h, const std::vector<uint8_t>& rgba, bool bCoverage)
{
    RwRaster* r = RwRasterCreate(w, h, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
    uint8_t* pPixels = RwRasterLock(r, 0, rwRASTERLOCKWRITE);
    for (int y = 0; pPixels != nullptr && y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const size_t i = size_t(y * w + x);
            uint8_t px[4] = {255, 255, 255, 0};
            if (bCoverage)
                px[3] = i < rgba.size() ? uint8_t((rgba[i] * 128u + 127u) / 255u) : 0;
            else if (4 * i + 3 < rgba.size())
            {
                std::memcpy(px, &rgba[4 * i], 3);
                px[3] = uint8_t((rgba[4 * i + 3] * 128u + 127u) / 255u);
            }
            std::memcpy(pPixels + y * r->stride + x * 4, px, 4);
        }
    RwRasterUnlock(r);
    return RwTextureCreate(r);
}

void BM_BusyPlayingFrame(benchmark::State& state)
{
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
    Gs_Reset();
    Dma_Reset();
    if (!RwEngineInit(nullptr, 1, 0) || !RwEngineOpen(nullptr) || !RwEngineSetVideoMode(0) ||
        !RwEngineStart())
    {
        state.SkipWithError("the kit did not start");
        return;
    }
    const MkMovie_tResult movie = MkMovie_CompileFile(MkMovie_SamplePath("INGAME"));
    if (!movie.sError.empty())
    {
        state.SkipWithError(movie.sError.c_str());
        return;
    }
    _file = movie.bytes;
    // The materials in the movie's texture order: the font atlases, its pictures, the blit texture.
    std::vector<Ren_tMaterial> mats;
    _materials = {};
    for (const std::string& name : movie.textureNames)
    {
        RwTexture* pTexture = nullptr;
        if (name.rfind("fnt0", 0) == 0)
        {
            const MkFont_tFont& font = MkFont_Make(name.substr(4));
            pTexture =
                _Texture(font.iAtlasWidth, std::max(8, font.iAtlasHeight), font.coverage, true);
        }
        else
        {
            for (const MkMovie_tImage& image : movie.images)
                if (image.sName == name)
                    pTexture = _Texture(image.iWidth, image.iHeight, image.rgba, false);
        }
        mats.push_back({_iDefaultMaterialSwitches, pTexture});
    }
    for (size_t i = 0; i < movie.textureNames.size(); ++i)
    {
        const char c = movie.textureNames[i].size() > 3 ? movie.textureNames[i][3] : 'x';
        if (c >= '0' && c <= '4' && _materials.ppMaterialTable[c - '0'] == nullptr)
            _materials.ppMaterialTable[c - '0'] = &mats[i];
        if (movie.textureNames[i] == MKMOVIE_BLIT_NAME)
            DMV_pBlitTexture = mats[i].prwTexture;
    }
    _materials.ppMaterialTable[5] = mats.data() + mats.size();
    _materials.nCount = int(mats.size());

    // A heap for the camera matrices, the 2D camera the HUD draws through, and the display set
    // up for a game.
    std::vector<uint8_t> memory(1 << 20, 0);
    Mem_tHeap heap{};
    Mem_InitAHeap(&heap, "bench", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16, 0);
    Mem_SetActiveHeap(&heap);
    RwCamera* pCamera = CameraCreate(640, 480, 0, rwRASTERTYPECAMERA);
    Hud_InitModule(pCamera);
    Hud_Init(0, nullptr);

    // The visitors bat with the pitcher's camera (so the pitch-camera screen shows); the home
    // side fields under a player, its centre fielder chosen and off to the right of the view.
    static Team_tTeam aTeam[2];
    static Game_tUserOptions aOptions[2];
    static Game_tUserSettings aSettings[2];
    for (int i = 0; i < 2; ++i)
    {
        aTeam[i] = {};
        aTeam[i].poptions = &aOptions[i];
        aTeam[i].psettings = &aSettings[i];
        aOptions[i].iControl = 4 + i;
        aOptions[i].eUserType = BTN_USERTYPE_HUMAN;
    }
    aOptions[0].ePitchCam = GAMECAM_PITCHCAM_PITCHER;
    Team_pteamAway = Team_pteamOffense = &aTeam[0];
    Team_pteamHome = Team_pteamDefense = &aTeam[1];
    _hudDisplayInfo.iTeamAtBat = GEvt_VisitTeam;
    _hudDisplayInfo.iTeamInField = GEvt_HomeTeam;
    Game_game.iState = GAME_STATE_HITINAIR;
    _gamecam.eState = GAMECAM_STATE_HIT;
    static Player_tPlayer aPlayer[PLAYER_ROLES];
    static Char_tCharacter aChar[PLAYER_ROLES];
    const Vector3_tVector aWhere[PLAYER_ROLES] = {
        {0, 60, 0},   {0, -3, 0},   {85, 15, 0}, {110, 50, 0}, {15, 85, 0},
        {50, 110, 0}, {90, 260, 0}, {400, 0, 0}, {260, 90, 0}, {30, 1, 0},
        {95, 5, 0},   {85, 85, 0},  {3, 88, 0},
    };
    for (int i = 0; i < PLAYER_ROLES; ++i)
    {
        aPlayer[i].pcharacter = &aChar[i];
        aPlayer[i].iRole = Player_enumRole(i);
        aChar[i].iState = i == PLAYER_ROLE_BATTER ? CHAR_STATE_BASERUN : CHAR_STATE_SET;
        aChar[i].vectorPosition = aWhere[i];
        Player_applayer[i] = &aPlayer[i];
    }
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
    const Vector3_tVector from = {0.0f, -100.0f, 10.0f}, at = {0.0f, 100.0f, 0.0f};
    static Camera_tCamera cam{};
    Cam_Init(&cam, &from, &at, 0.0f, 1.0f);
    static _View_tView view{};
    View_Init(&view, 1.0f);
    Ren_Init(&Game_game.renderGame, &cam, &view);
    static Batter_tPitchHistory aHistory[12];
    for (int i = 0; i < 12; ++i)
        aHistory[i] = {{0.25f * float(i % 5) - 0.5f, 0.3f * float(i % 4) - 0.5f},
                       i % 3 == 0 ? BATTER_PITCHHISTORY_BALL : BATTER_PITCHHISTORY_CALLED_STRIKE};

    DMV_Init();
    static const DMV_tMovieSourceData kSource = {"INGAME", _Handler, 0};
    DMV_StartMovie(&kSource);
    unsigned int uiFrame = 0;
    auto frame = [&]
    {
        ++uiFrame;
        // What the game asks for every frame: the pitch plate, the hot zone and its pitches, the
        // alignment panel kept up.
        FilmLoop_SendMsg(HUD_FL_PITCHSELECT, HUD_FLS_PITCHSELECT);
        FilmLoop_SendMsg(HUD_FL_HOTZONE, HUD_FLS_HOTZONE);
        _hudDisplayInfo.pPitchHistory = aHistory;
        _hudDisplayInfo.iPreviousPitchCnt = 12;
        Hud_ResetPlateTimer(HUD_TIMER_ALIGNMENT);
        _aHUDPlateTimerTable[HUD_TIMER_ALIGNMENT].bDisplay = 1;
        Hud_Work(uiFrame, 1.0f / 60.0f);
        Hud_ShellDrawHandler(uiFrame, 1.0f / 60.0f, uiFrame);
    };
    for (int i = 0; i < 8; ++i)
        frame();
    DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_PitchCam);
    FilmLoop_SendMsg(HUD_FL_SCOREBOARD, HUD_FLS_SCORERACER);
    FilmLoop_SendMsg(HUD_FL_DEFALIGN, HUD_FLS_DEFALIGN);
    for (int i = 0; i < 90; ++i)
        frame();
    if (DMV_GetCurrentMenu() != dmvsym_HUD_PitchCam || Hud_BitMapsDrawn(HUD_BMG_HOTZONE) != 12)
        state.SkipWithError("the playing screen did not come up with its dots");
    for (auto _ : state)
        frame();
    state.counters["hotzone_dots"] = Hud_BitMapsDrawn(HUD_BMG_HOTZONE);
    state.counters["racers"] = Hud_BitMapsDrawn(HUD_BMG_RACER);
    state.counters["fielders"] = Hud_BitMapsDrawn(HUD_BMG_ALIGNMENT);
    state.counters["gs_errors"] = double(Gs_GetStats().nErrors);
    DMV_CloseMovie(nullptr);
    DMV_pBlitTexture = nullptr;
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
    std::fill(std::begin(Player_applayer), std::end(Player_applayer), nullptr);
    for (Ren_tMaterial& m : mats)
        if (m.prwTexture != nullptr)
            RwTextureDestroy(m.prwTexture);
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
}
BENCHMARK(BM_BusyPlayingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
