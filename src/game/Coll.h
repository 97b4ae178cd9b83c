#pragma once
// The collision pass: what touched what once every role and the ball have moved.

#include "src/core/math/Vector.h"

// 1 when the point is on the base: within 0.625 + fDistance ft of its centre along x and y and
// within 0.5 ft of its height (0.25 ft for home). A base outside first..home answers 0.
int Coll_CheckPositionVsBase(const Vector3_tVector* ppoint, int iBase, float fDistance);

// When a game is set up: the stadium's collision world (no world: flat ground, no walls).
void Coll_Init();

// Once per frame, after every role and the ball have moved: bat contact; the players (ground and
// walls, gloves, bodies, hit by pitch, runners on bases, sidesteps, tags, force outs); the ball
// against the stadium; the loose-ball rules.
void Coll_Check();
