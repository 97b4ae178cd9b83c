// The batter's step: the stride-to-swing frame (swing choice, critique, sweet-area radius, head
// tracking) and one frame of the swing with its bat sample; the bat-contact test of a frame whose
// pitch crosses the plate, and a batted ball against a fielder's body.

#include <benchmark/benchmark.h>

#include "src/anim/Char.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollLimb.h"
#include "src/game/Game.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"

namespace
{

// (The globals it points at itself are cleared when it goes: the next rig must not read a dead
// one.)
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
        Player_applayer[PLAYER_ROLE_BATTER] = &player;
        Pitcher_ConvertStrikeZoneToTarget(0.3f, -0.2f, 0.7071f, &batter.vectorSwingTarget);
        options.eBattingCursorSize = 2;
        Team_ateam[0].poptions = &options;
        Team_pteamOffense = &Team_ateam[0];
        Team_pteamDefense = &Team_ateam[1];
        Team_ateam[1].pitcher.vectorStrikeZoneLocation = {0.1f, 0.1f};
        Game_game.psettings = nullptr;
        Game_game.iState = GAME_STATE_PITCH;
        Ball_ballGame.vectorPosition = {14.0f, 14.0f, 3.5f};
        Ball_ballGame.fXYDistanceFromHome = 20.0f;
    }
    ~_tBatterRig()
    {
        Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
        Team_ateam[0].poptions = nullptr;
    }
    _tBatterRig(const _tBatterRig&) = delete;
    _tBatterRig& operator=(const _tBatterRig&) = delete;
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

// The pitch crosses the plane in front of the target this frame, inside the sweet area; the
// request it makes is dropped so every iteration tests the same frame.
void BM_CollBatCrossingFrame(benchmark::State& state)
{
    _tBatterRig rig;
    rig.batter.fCollisionRadius = 1.0f;
    Char_ChangeState(&rig.character, CHAR_STATE_SWING);
    Char_StartAnim(&rig.character, Mot_anim_bsswing_zone5);
    rig.character.iStateFrame = 9;
    const Vector3_tVector& t = rig.batter.vectorSwingTarget;
    for (auto _ : state)
    {
        Game_game.iState = GAME_STATE_PITCH;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        rig.batter.boolMadeContact = 0;
        rig.batter.swingcritique.boolTooEarly = rig.batter.swingcritique.boolTooLate = 0;
        Ball_ballGame.vectorLastPosition = {t.fX + 0.7f, t.fY + 0.7f, t.fZ + 0.2f};
        Ball_ballGame.vectorPosition = {t.fX - 0.7f, t.fY - 0.7f, t.fZ + 0.2f};
        CollBat_Check();
        benchmark::DoNotOptimize(Ball_ballGame.fHitSpeed);
    }
    state.counters["contact"] = rig.batter.boolMadeContact;
}
BENCHMARK(BM_CollBatCrossingFrame);

// A batted ball passing a fielder standing 3 ft off its line: every shape is placed and tested.
void BM_CollLimbBallPastABody(benchmark::State& state)
{
    Char_tCharacter character{};
    for (int r = 0; r < CHAR_REGISTRATIONS; ++r)
    {
        character.avectorRegistration[r] = {100.0f, 3.0f, 0.25f * static_cast<float>(r)};
    }
    character.vectorPosition = {100.0f, 3.0f, 0.0f};
    Ball_tBall ball{};
    ball.vectorPosition = {100.0f, 0.0f, 2.0f};
    ball.vectorVelocity = {-90.0f, 10.0f, 0.0f};
    Vector3_tVector point, normal;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CollLimb_CheckBallVsCharacter(&ball, &character, &point, &normal));
    }
}
BENCHMARK(BM_CollLimbBallPastABody);

}  // namespace
