// One collision pass over a full field on the sample park: nine fielders (three of them running
// close together), the batter-runner and three runners, four umpires and the batting side's two
// coaches, with a grounder rolling through the outfield gap out of everyone's reach.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game/SamplePark.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Coll.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"

namespace
{

Player_tPlayer _aplayer[PLAYER_ROLES];
Char_tCharacter _acharacter[PLAYER_ROLES];
Fielder_tFielder _afielder[PLAYER_ROLES];
BaseRunner_tBaseRunner _arunner[PLAYER_ROLES];
Game_tUserOptions _options;
Vector3_tVector _aposition[PLAYER_ROLES];

// Where each role stands (feet); the middle infielders and the pitcher run toward one spot.
constexpr float _afAt[PLAYER_ROLES][2] = {
    {50.0f, 50.0f},  {-3.0f, -3.0f},  {95.0f, 20.0f},   {102.0f, 68.0f}, {20.0f, 95.0f},
    {100.0f, 72.0f}, {90.0f, 250.0f}, {220.0f, 220.0f}, {250.0f, 90.0f}, {40.0f, 1.0f},
    {92.0f, 30.0f},  {60.0f, 90.0f},  {0.6f, 80.0f},
};

void _Place(int iRole)
{
    Char_tCharacter& c = _acharacter[iRole];
    c.vectorPosition = _aposition[iRole];
    // A standing body: feet on the ground, hands and head above, the rest between.
    for (int r = 0; r < CHAR_REGISTRATIONS; ++r)
    {
        c.avectorRegistration[r] = {c.vectorPosition.fX + 0.3f * static_cast<float>(r % 3) - 0.3f,
                                    c.vectorPosition.fY + 0.2f * static_cast<float>(r % 2),
                                    0.3f * static_cast<float>(r % 20)};
    }
}

void _SetUpField()
{
    Char_InitCharacterList();
    Game_game = Game_tGame{};
    Game_game.iState = GAME_STATE_HITONGROUND;
    Game_game.fStateTime = 2.0f;
    Team_pteamOffense = &Team_ateam[0];
    Team_pteamDefense = &Team_ateam[1];
    _options.eErrors = FIELDER_ERRORRATE_NORMAL;
    Team_pteamDefense->poptions = &_options;
    for (int iRole = 0; iRole < PLAYER_ROLES; ++iRole)
    {
        Player_tPlayer& p = _aplayer[iRole];
        p = Player_tPlayer{};
        p.iRole = static_cast<Player_enumRole>(iRole);
        p.iPosition = iRole < PLAYER_ROLE_BATTER ? iRole + 1 : 0;
        p.pcharacter = &_acharacter[iRole];
        _acharacter[iRole].iState = CHAR_STATE_RUN;
        _aposition[iRole] = {_afAt[iRole][0], _afAt[iRole][1], 0.0f};
        if (iRole <= PLAYER_ROLE_RIGHTFIELD)
        {
            p.pfielder = &_afielder[iRole];
            _afielder[iRole].boolCatch = iRole >= PLAYER_ROLE_LEFTFIELD ? 1 : 0;
            _acharacter[iRole].eMotion = Mot_motion_F_Run;
            _acharacter[iRole].fDirection = 0.9f;
            _acharacter[iRole].vectorVelocity = {12.0f, 15.0f, 0.0f};
        }
        else
        {
            p.pbaserunner = &_arunner[iRole];
            _arunner[iRole] = BaseRunner_tBaseRunner{};
            _arunner[iRole].ePreviousBase = static_cast<Base_enumBase>(iRole - PLAYER_ROLE_BATTER);
            _arunner[iRole].eRunTargetBase =
                static_cast<Base_enumBase>(iRole - PLAYER_ROLE_BATTER + 1);
            _arunner[iRole].eForcedBase = _arunner[iRole].eRunTargetBase;
        }
        Player_applayer[iRole] = &p;
        _Place(iRole);
    }
    Ump_InitAllUmpires(&Ump_umps);
    Ump_postitionAllUmpsForPlay();
    for (BaseCoach_tBaseCoach& coach : Team_pteamOffense->tBaseCoaches.aCoachs)
    {
        coach.character.iState = CHAR_STATE_SET;
    }
    Team_pteamOffense->tBaseCoaches.aCoachs[0].character.vectorPosition = {75.0f, -20.0f, 0.0f};
    Team_pteamOffense->tBaseCoaches.aCoachs[1].character.vectorPosition = {-18.0f, 75.0f, 0.0f};
    Ball_Init(&Ball_ballGame);
    Ball_ballGame.eState = BALL_STATE_ONGROUND;
}

void BM_CollCheckFullField(benchmark::State& state)
{
    const SamplePark park;
    if (!park.Loaded())
        return state.SkipWithError("no park");
    _SetUpField();
    const Vector3_tVector velocity = {45.0f, 40.0f, 0.0f};
    for (auto _ : state)
    {
        // The same frame again: the ball and the sidestepping fielders back where they were.
        Ball_ballGame.vectorPosition = {150.0f, 140.0f, BALL_RADIUS};
        Ball_SetVelocity(&Ball_ballGame, &velocity, 0);
        for (int iRole = 0; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            _acharacter[iRole].vectorPosition = _aposition[iRole];
        }
        Coll_Check();
    }
}
BENCHMARK(BM_CollCheckFullField);

}  // namespace
