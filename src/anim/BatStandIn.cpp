// The bat in the batter's hands until the bat is a model on the body: a straight 2.8 ft stick
// whose handle stays in front of his belt and whose axis follows the motion he plays.

#include <cmath>

#include "src/anim/Bat.h"
#include "src/anim/Char.h"

Bat_Position Bat_apositionSwingRecord[BAT_SWING_RECORDS] = {};

namespace
{
constexpr float _kHandleForward = 1.0f;  // feet in front of him, along his facing
constexpr float _kHandleHeight = 3.0f;   // feet
constexpr float _kDegrees = 0.017453292f;
// A swing sweeps the barrel from behind him (toward the catcher) through the line of his facing,
// which it crosses a sixth of a second in, and round to the pitcher's side.
constexpr float _kSweepStart = -95.0f * _kDegrees;
constexpr float _kSweepEnd = 95.0f * _kDegrees;
constexpr float _kSweepSeconds = 1.0f / 3.0f;  // the first 20 frames cover the whole sweep
constexpr float _kSwingDip = -0.2f;            // the barrel's slope down through the zone

bool _Swinging(Motion_eMotion eMotion)
{
    return eMotion == Mot_motion_B_Swing || eMotion == Mot_motion_B_PowerSwing ||
           eMotion == Mot_motion_B_SwingAtBall || eMotion == Mot_motion_B_SwingContact ||
           eMotion == Mot_motion_B_SwingCheck;
}

bool _Bunting(Motion_eMotion eMotion)
{
    return eMotion == Mot_motion_B_BuntTry || eMotion == Mot_motion_B_BuntWaggle ||
           (eMotion >= Mot_motion_B_GoToBunt_C && eMotion <= Mot_motion_B_GoToBunt_O) ||
           eMotion == Mot_motion_B_BuntForHitHigh || eMotion == Mot_motion_B_BuntForHitMedium ||
           eMotion == Mot_motion_B_BuntForHitLow;
}
}  // namespace

void Bat_GetHeldBatPosition(Char_tCharacter* pcharacter, Bat_Position* pout)
{
    const float fFacing = pcharacter->fDirection;
    const float fSide = pcharacter->boolMirroredAnim ? -1.0f : 1.0f;
    pout->vectorOrigin = {pcharacter->vectorPosition.fX + _kHandleForward * std::cos(fFacing),
                          pcharacter->vectorPosition.fY + _kHandleForward * std::sin(fFacing),
                          pcharacter->vectorPosition.fZ + _kHandleHeight};
    float fAngle;
    float fDip;
    if (_Swinging(pcharacter->eMotion))
    {
        // The key is unit time; the sweep is timed in seconds of the swing.
        const _ANIMCTRL* pctrl = AnimSeq_pGetActiveCtrl(&pcharacter->body.anim.animseq);
        const float fSeconds = Char_GetAnimUnitTime(pcharacter) * pctrl->length;
        float u = fSeconds / _kSweepSeconds;
        u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
        fAngle = fFacing + fSide * (_kSweepStart + (_kSweepEnd - _kSweepStart) * u);
        fDip = _kSwingDip;
    }
    else if (_Bunting(pcharacter->eMotion))
    {
        fAngle = fFacing;  // level across the plate
        fDip = 0.0f;
    }
    else
    {
        // Upright over the back shoulder.
        fAngle = fFacing + fSide * _kSweepStart;
        fDip = 3.0f;
    }
    Vector3_tVector direction = {std::cos(fAngle), std::sin(fAngle), fDip};
    Vector3_Unitize(&direction);
    pout->vectorDirection = direction;
}
