#pragma once
// The computer players (stand-in: nothing is computed yet, the ball has no predicted path, and
// the computer fills no command).

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/game/GEvt.h"

// The computer's per-frame timing model.
struct Ai_tAiD
{
    int32_t iBallTimeToBase[6];            // frames the ball needs to each base (Base_enumBase)
    int32_t iCachedThrowBase;              // the base chosen for the next throw, 0 none
    int32_t iFramesTillSelectedIntercept;  // frames until the selected fielder meets the ball
    int32_t iTargetRole;                   // the role the model plays the ball with, -1 none
    int32_t iFramesSinceHit;
    int32_t iCachedThrowLife;  // frames the cached throw stays valid
    int32_t bCutoff;           // a cut-off was asked for
};
extern Ai_tAiD tAiData;

// Once per game frame, after the human controls and before the sides' updates.
void AI_CalcRuntimeData();

// The fielding position of the fielder who should make the current play (called with 1), 0
// when nobody is chosen. The stand-in answers what AI_SetWhoShouldMakePlay last set, until the
// fielding AI chooses from the ball's path.
GEvt_tPlayerID AI_WhoShouldMakePlay(int iMode);
void AI_SetWhoShouldMakePlay(GEvt_tPlayerID iPlayer);

// The computer's commands for its side this frame.
void Ai_UpdateOffense();
void Ai_UpdateDefense();
void AI_NonSim_DefensiveSubstitutions();
// A new batter comes up: slot iBatter of the side's order.
void BatAI_NewBatter(GEvt_tSide eSide, int iBatter);
void PitchingAI_HandleNewBatter();

// Fixes a plane through each of the pitcher's and the four infielders' characters across his
// facing (called when a new ball path starts).
void AI_SetUrgencyPlanes();
// 1 when the point lies on or behind the role's plane; 0 for a role without one.
int AI_QueryUrgencyPlaneCross(int iRole, const Vector3_tVector* ppoint);
