// One cut-scene frame's interpreter work for 19 scene characters: the start-of-game scene run
// wait by wait, with the ball and camera interpolated every frame. The characters' animation is
// left out (they stand inactive, so animation opcodes do nothing); placing and turning them is in.

#include <benchmark/benchmark.h>

#include <array>

#include "src/anim/Char.h"
#include "src/game/BaseCoach.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/replay/CutScene.h"
#include "src/replay/CutScripts.h"

namespace
{

void BM_CutSceneFrame19Characters(benchmark::State& state)
{
    std::array<Char_tCharacter, CUT_CHARACTERS> acharacter{};
    std::array<Player_tPlayer, PLAYER_ROLES> aplayer{};
    for (int i = 0; i < PLAYER_ROLES; ++i)
    {
        aplayer[i].pcharacter = &acharacter[i];
        Player_applayer[i] = &aplayer[i];
    }
    static Team_tTeam team{};
    team.boolAtBat = 1;
    Team_pteamHome = &team;
    for (int i = 0; i < 2; ++i)
    {
        team.tBaseCoaches.aCoachs[i].character.eType = CHAR_TYPE_BASECOACH;
    }
    Ump_umps.iUmps = 4;
    for (int i = 0; i < 4; ++i)
    {
        Ump_umps.aump[i].pcharacter = &acharacter[15 + i];
    }
    const Cut_tScript& script = Cut_ascripts[4];
    Cut_tCutScene scene = {};
    int frames = 0;
    for (auto _ : state)
    {
        if (scene.ps32ScriptPos == nullptr ||
            (scene.s32CutSceneFrame >= scene.s32EndFrame && _CutScene_ProcessScript(&scene) == 0))
        {
            scene = Cut_tCutScene{};
            scene.ps32Script = scene.ps32ScriptPos = script.ps32Words;
            scene.ps32ScriptEnd = script.ps32Words + script.s32Words;
            scene.eBallState = CSBS_kInGlove;
            _CutScene_ProcessScript(&scene);
        }
        _InterpolateBall(&scene);
        _InterpolateCamera(&scene);
        ++scene.s32CutSceneFrame;
        ++scene.s32BallFrame;
        ++frames;
        benchmark::DoNotOptimize(scene);
    }
    state.counters["frames"] = frames;
    for (Player_tPlayer*& pplayer : Player_applayer)
    {
        pplayer = nullptr;
    }
    Team_pteamHome = nullptr;
    Ump_umps = Ump_tUmps{};
}
BENCHMARK(BM_CutSceneFrame19Characters);

}  // namespace

BENCHMARK_MAIN();
