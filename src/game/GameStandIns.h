#pragma once
// Stand-ins for the parts of the on-field game that are not built yet: umpires and bench,
// collisions, the hand-over to the shell. Each keeps only what the game object, the state
// machine and the rules read or call, under the names the finished modules will have.

#include <cstdint>

#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

// ---- Umpires and bench ----

struct Ump_tUmps
{
    int32_t iUmpOuts;  // counted and reset with the game's outs
};
extern Ump_tUmps Ump_umps;
void Ump_UpdateAllUmpires();
// The home-plate umpire points to first (a walk) / ducks away from a runner crashing home.
void Ump_WalkCall();
void Ump_Avoid();
void Bench_AssignPlayers(Team_tTeam* poffense, Team_tTeam* pdefense);

// ---- Umpire calls ----

// The umpire's out call on the runner.
void Ump_CallOut(Player_tPlayer* pplayer);
// The umpire's foul call.
void Ump_FoulCall();

// Set up at game initialisation: the four umpires, the benches, the collision pass's state.
void Ump_InitAllUmpires(Ump_tUmps* pumps);
void Bench_Init();
void Coll_Init();

// ---- Application director ----

// The mode the pause menu returns to once play is clean again; APPDIR_MODE_NULL for none.
// (Belongs to the director; kept here until the director has it.)
extern int32_t AppDir_emodeDirtyPause;
