// The projected shadows of a game frame: Shadow_Update and Shadow_RenderWorld for 20 characters
// spread over the first park's field in the broadcast camera's view (eight of them hold cameras;
// each frame renders the two most urgent textures and projects all eight onto the generated
// shadow ground), by the disc's day sun. The characters' bodies are player-sized boxes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/render/ParkFrame.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "src/anim/Char.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/core/util/INIFile.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/render/Camera.h"
#include "src/render/GameCam.h"
#include "src/render/Lights.h"
#include "src/render/Shadow.h"
#include "src/render/ShadowManager.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamObjects.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/resources/ShadowGround.h"
#include "tools/mkdisc/resources/Stadium.h"
#include "tests/render/ReadFirstChunk.h"

namespace
{

constexpr int kCharacters = 20;

RpClump* ReadClump(const std::vector<uint8_t>& bytes)
{
    return ReadFirstChunk<RpClump>(bytes, rwID_CLUMP, RpClumpStreamRead);
}

void BM_ShadowFrame(benchmark::State& state)
{
    benchpark::ParkFrame park;
    if (!benchpark::Open(&park, state))
        return;
    // The camera behind home plate looking out over the infield.
    const Vector3_tVector from = {-20.0f, -20.0f, 30.0f}, at = {70.0f, 70.0f, 0.0f};
    Cam_Set(GameCam_pcamera, &from, &at, 0.0f, GameCam_GetFOV());
    Ren_Update(&park.render);
    RwCamera_Update(GameCam_prwcamera, GameCam_pcamera);

    ClResource* res = Mn_GetResources();
    const std::string ini = MkRes_LightParamsIni();
    if (tINIFile* f = INIFile_OpenFileFromBuffer("light.ini", ini.data(), int(ini.size())))
    {
        res->loadLightParametersFromINIFile(f, 'd');
        INIFile_CloseFile(f);
    }
    Game_tSettings settings{};
    settings.iCondition = 0;  // day
    Ren_LightsOpen(&settings);
    RpClump* ground = ReadClump(MkRes_ShadowGround());
    res->mpModels[28] = ground;
    res->loadShadowWorld();
    RpClump* body = ReadClump(MkRes_BoxModel(60.0f, 183.0f, 30.0f, 0));
    if (ground == nullptr || body == nullptr || pShadowWorld == nullptr ||
        Ren_pRpLightDirectionalA == nullptr)
    {
        state.SkipWithError("shadow set-up failed");
        return;
    }
    Char_InitCharacterList();
    DataBody_RwAnimatorBodyInit(BODY_ANIMATOR_SLOTS);
    for (_DataBodyRW_tClump& c : DataBody_apClumps)
        c.pRpClump = body;
    std::vector<Player_tPlayer> players(kCharacters);
    std::vector<Char_tCharacter> characters(kCharacters);
    for (int i = 0; i < kCharacters; ++i)
    {
        Char_tCharacter& c = characters[size_t(i)];
        Char_Init(&c, CHAR_TYPE_PLAYER, &players[size_t(i)], nullptr);
        Char_ChangeState(&c, CHAR_STATE_IDLE);
        c.body.anim.drawSkin.pAnimDataList = nullptr;
        c.body.iLOD = CHAR_LOD_00;
        // Four rows of five across the field, from the infield to the outfield grass.
        const float x = 20.0f + 30.0f * float(i % 5), y = 20.0f + 35.0f * float(i / 5);
        Char_Reposition(&c, x, y, 0.0f, 0.3f * float(i));
    }
    Shadow_Init();

    unsigned int frame = 1;
    int visible = 0;
    for (auto _ : state)
    {
        Shadow_Update(&park.render, frame, Ren_pRpLightDirectionalA);
        RwCameraBeginUpdate(GameCam_prwcamera);
        Shadow_RenderWorld(pShadowWorld, 1, Ren_pRpLightDirectionalA, int(frame));
        RwCameraEndUpdate(GameCam_prwcamera);
        visible = g_shadowData.visibleList.numCharacters;
        ++frame;
    }
    state.counters["visible"] = visible;

    Shadow_Shutdown();
    for (_DataBodyRW_tClump& c : DataBody_apClumps)
        c.pRpClump = nullptr;
    Char_destroyCharacterList();
    Char_InitCharacterList();
    RpClumpDestroy(body);
    RpWorldRemoveClump(pShadowWorld, pShadowGeoClump);
    RpWorldDestroy(pShadowWorld);
    pShadowWorld = nullptr;
    pShadowGeoClump = nullptr;
    res->mpModels[28] = nullptr;
    RpClumpDestroy(ground);
    Ren_LightsClose();
    benchpark::Close(&park);
}

}  // namespace

BENCHMARK(BM_ShadowFrame)->Unit(benchmark::kMillisecond);
