#pragma once
// What the cut-scene player and its interpreter share.

#include <cstdint>

#include "src/core/math/Vector.h"

// Hides the batter's bat (its draw instance is kept aside), when there is a batter.
void CutScene_HideBat();
// Where a thrown ball is at a frame of its flight: on the straight line from start to target,
// raised by a rise that peaks at fPeak 0.7 of the way through; a flight of no frames has landed.
Vector3_tVector CutScene_BallInFlight(const Vector3_tVector& from, const Vector3_tVector& to,
                                      float fPeak, int32_t s32Frame, int32_t s32EndFrame);
// The scene characters (bit n for character n) a script selects with its character opcode; read
// without running it, up to its end opcode or the stream's end.
uint32_t CutScene_ScriptCharacters(const int32_t* ps32Script, const int32_t* ps32End);
