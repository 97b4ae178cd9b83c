#pragma once
// The benches: six free players of each side seated along their dugout's bench line, so that
// players who enter or leave the field appear on or vanish from the bench. They decide nothing.

#include "src/anim/Motion.h"
#include "src/core/math/Vector.h"

struct Player_tPlayer;
struct Team_tTeam;

constexpr int BENCH_PLAYERS = 12;  // slots 0-5: the side at bat; 6-11: the side in the field

// Slot i points to bench participant i once Bench_Init has run (null before, and in the
// home-run derby).
extern Player_tPlayer* Bench_applayer[BENCH_PLAYERS];

// One dugout's bench: its two ends (feet) and the seat spacing and facing they give.
struct _tBenchSpec
{
    Vector3_tVector vectorLeftEnd;
    Vector3_tVector vectorRightEnd;
    float fWidth;       // feet between the ends
    float fWidthScale;  // fWidth / 40, held to 0.625..1.5
    float angleSpacing;
    float angleFacing;  // angleSpacing - pi/2, in 0..2 pi
};
// One seat: x along the bench from its left end (scaled by the width scale), y across it.
struct _tPlayerSpec
{
    Vector2_structVector vectorPosition;
    Motion_eAnim eAnim;
};

extern _tBenchSpec _benchspecHome;
extern _tBenchSpec _benchspecAway;

// The bench line from a left end and a right end.
void _Bench_SetSpec(_tBenchSpec* pspec, const Vector3_tVector* pleft,
                    const Vector3_tVector* pright);

// Creates the 12 bench participants and the two bench lines from the stadium's markers; nothing
// in the home-run derby.
void Bench_Init();
// Empties every seat, then seats six free players of each side, non-pitchers first. A side with
// fewer free players leaves the remaining seats empty.
void Bench_AssignPlayers(Team_tTeam* poffense, Team_tTeam* pdefense);
