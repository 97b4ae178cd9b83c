#pragma once
// Shared by the broadcast camera's driver and its views of batted and thrown balls: the framing
// operations, the state change made by a view, and the game reads every view needs.

#include "src/core/math/Vector.h"
#include "src/render/GameCam.h"

struct Char_tCharacter;

constexpr float GAMECAM_DEG = 0.017453292f;  // one degree, radians
constexpr float GAMECAM_FOV_23 = 0.40142572f;

// A change made by a view: takes effect at the next update; abrupt changes skip all easing in
// the new state's first update.
void GameCam_ChangeState(GameCam_eState a_eState, int a_boolAbrupt);

// vectorFrom from the look-at point and the orbit.
void _ConvertYawPitchDistanceToFrom();
// Aims the orbit about the fulcrum on the line through second base, with the backstop pull.
void _SetFulcrumYawPitchDistance(float a_fPitch, float a_fDistance, float a_fYawFilter,
                                 float a_fPitchFilter, float a_fDistanceFilter);
// Moves the position toward the target, gaining at most acceleration feet per update of speed
// each update up to maxDelta; jumps there during an abrupt first update.
void _Move(Vector3_tVector* a_pposition, const Vector3_tVector* a_ptarget, float* a_pfPrevious,
           float a_fAcceleration, float a_fMaxDelta);
// Ease in and out over [0, 1].
float _ConvertLinearToSigmoid(float a_x);
// The side at bat's pitch camera option (the low catcher view when there is none).
GameCam_ePitchCam GameCam_OffensePitchCam();
// The catcher view for the side at bat's option; hides the catcher and the plate umpire.
void _UpdateCatcherCam();
// Draws or hides the catcher and the plate umpire.
void GameCam_ShowCatcherAndUmpire(int a_boolShow);
// The character of the player in the role, or null.
Char_tCharacter* GameCam_RoleCharacter(int a_iRole);
// The base's position, or null for an index outside the bases.
const Vector3_tVector* GameCam_BasePosition(int a_iBase);
float GameCam_GroundDistance(const Vector3_tVector& a, const Vector3_tVector& b);

// The views of batted and thrown balls.
void _UpdateHit();
void _UpdateHomeRun();
void _UpdateFoul();
void _UpdateLooseBall();
void _UpdateFielded();
void _UpdateStartThrow();
void _UpdateThrown();
void _UpdateThrownAtBase();
