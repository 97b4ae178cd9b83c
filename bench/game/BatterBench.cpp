// The batter's step: the stride-to-swing frame (swing choice, critique, sweet-area radius, head
// tracking) and one frame of the swing with its bat sample.

#include <benchmark/benchmark.h>

#include "src/anim/Char.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"

namespace
{

struct _tBatterRig
{
    Player_tPlayer player{};
    Batter_tBatter batter{};
    BaseRunner_tBaseRunner runner{};
    Char_tCharacter character{};
    Game_tUserOptions options{};

    _tBatterRig()
    {
        CharAnim_InitCharAnim(&character.body.anim);
        character.iState = CHAR_STATE_STEP;
        player.pbatter = &batter;
        player.pbaserunner = &runner;
        player.pcharacter = &character;
        player.pteam = &Team_ateam[0];
        batter.fStrikeZoneTop = PITCHER_ZONE_TOP_DEFAULT;
        batter.fStrikeZoneBottom = PITCHER_ZONE_BOTTOM_DEFAULT;
        batter.attributesVsRightHandedPitcher = {0.6f, 0.4f, 0.3f, 0.2f};
        Pitcher_ConvertStrikeZoneToTarget(0.3f, -0.2f, 0.7071f, &batter.vectorSwingTarget);
        options.eBattingCursorSize = 2;
        Team_ateam[0].poptions = &options;
        Team_pteamOffense = &Team_ateam[0];
        Team_pteamDefense = &Team_ateam[1];
        Team_ateam[1].pitcher.vectorStrikeZoneLocation = {0.1f, 0.1f};
        Player_applayer[PLAYER_ROLE_BATTER] = &player;
        Game_game.psettings = nullptr;
        Game_game.iState = GAME_STATE_PITCH;
        Ball_ballGame.vectorPosition = {14.0f, 14.0f, 3.5f};
        Ball_ballGame.fXYDistanceFromHome = 20.0f;
    }
};

void BM_BatterStartsASwing(benchmark::State& state)
{
    _tBatterRig rig;
    for (auto _ : state)
    {
        Char_ChangeState(&rig.character, CHAR_STATE_STEP);
        Team_pteamOffense->command.eCommand = TEAM_COMMAND_SWING;
        Team_pteamOffense->command.eSwingType = BATTER_SWINGTYPE_CONTACT;
        Batter_Update(&rig.player);
        benchmark::DoNotOptimize(rig.character.eAnim);
    }
}
BENCHMARK(BM_BatterStartsASwing);

void BM_BatterSwingFrame(benchmark::State& state)
{
    _tBatterRig rig;
    Team_pteamOffense->command.eCommand = TEAM_COMMAND_NULL;
    Char_ChangeState(&rig.character, CHAR_STATE_SWING);
    Char_StartAnim(&rig.character, Mot_anim_bsswing_zone6);
    for (auto _ : state)
    {
        rig.character.iStateFrame = 7;
        Batter_Update(&rig.player);
        benchmark::DoNotOptimize(rig.batter.fCollisionRadius);
    }
}
BENCHMARK(BM_BatterSwingFrame);

}  // namespace
