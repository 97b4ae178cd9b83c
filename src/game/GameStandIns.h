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
void Bench_AssignPlayers(Team_tTeam* poffense, Team_tTeam* pdefense);

// ---- Collisions ----

void Coll_Check();
// The outfield wall straight ahead of a point along a heading (feet to it; far when none).
struct CollPlayfield_tNearestWall
{
    float fDistance;
    float fHeight;
};
void CollPlayfield_GetForwardDistanceToWall(const Vector3_tVector* pfrom, float fDirection,
                                            CollPlayfield_tNearestWall* pout);
// A foul ball ruled by the stadium collision (publish, surface, umpire call).
void Coll_FoulBall(int iPublish, int iSurface, int iUmpireCall);
// 1 when the predicted path surely ends in a home run at least that high (feet).
int Coll_WillBeDefiniteHomeRun(float fMinimumHeight);
// The dugout steps of a side (feet).
void CollPlayfield_GetDugoutSteps(int boolHomeTeam, Vector3_tVector* pout);

// ---- Game loading ----

// Hands the finished game over to the game-to-shell mode.
void GInit_GameToShell();

// ---- Application director ----

// The mode the pause menu returns to once play is clean again; APPDIR_MODE_NULL for none.
// (Belongs to the director; kept here until the director has it.)
extern int32_t AppDir_emodeDirtyPause;
