// What a throw will take before it is made: its speed from where the fielder stands, the frame
// of a throw animation on which the ball leaves the hand, and the rate throws play at. The
// timing model asks these every frame to predict throws.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Char.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// Throw speeds (ft/s): a short toss, the pitcher's flip to first ahead of the batter-runner,
// and the overhand throw that grows from 95 at 60 ft to 115 at 225 ft.
constexpr float _kShortTossSpeed = 75.0f;
constexpr float _kShortTossFeet = 30.0f;
constexpr float _kPitcherFlipSpeed = 85.0f;
constexpr float _kOverhandSpeed = 95.0f;
constexpr float _kOverhandGain = 20.0f;
constexpr float _kOverhandFromFeet = 60.0f;
constexpr float _kOverhandSpanFeet = 165.0f;
// A catcher who has come out from behind the plate throws a stealing runner out slower.
constexpr float _kCatcherOutFeet = 12.0f;
constexpr float _kCatcherOutFactor = 0.7f;

float _Distance3(const Vector3_tVector& a, const Vector3_tVector& b)
{
    const float dx = a.fX - b.fX, dy = a.fY - b.fY, dz = a.fZ - b.fZ;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool _BatterRunnerBetweenHomeAndFirst()
{
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter == nullptr || pbatter->pbaserunner == nullptr || pbatter->pbaserunner->boolOut)
    {
        return false;
    }
    const float fLocation = pbatter->pbaserunner->fBasePathLocation;
    return fLocation > 0.0f && fLocation < 1.0f;
}

// Seconds added to a catcher's throw on a steal: a slow delivery gives him a head start, the
// pitch speed option and the base shape the rest, with a little chance.
float _StealThrowDelta(int a_iTargetBase)
{
    float t = 0.0f;
    const Team_tTeam* pdefense = Team_pteamDefense;
    if (pdefense != nullptr)
    {
        const float T = pdefense->pitcher.fPitchCatchTime - pdefense->pitcher.fDeliveryStartTime;
        t = std::fmin(std::fmax(-0.6f * (T - 1.5f), -0.2f), 0.0f);
    }
    switch (pdefense != nullptr && pdefense->poptions != nullptr ? pdefense->poptions->ePitchSpeed
                                                                 : 1)
    {
    case 0: t -= 0.02f; break;  // SLOW
    case 2: t += 0.14f; break;  // FAST
    case 3: t += 0.22f; break;  // VERYFAST
    default: t += 0.06f; break;
    }
    if (a_iTargetBase == BASE_SECOND)
    {
        t -= 0.15f;
    }
    else if (a_iTargetBase == BASE_THIRD)
    {
        t -= 0.05f;
    }
    t += static_cast<float>(Rand_rand()) * (1.0f / 2147483648.0f) * 0.2f - 0.1f;
    const float fLow = a_iTargetBase == BASE_SECOND ? -0.35f : -0.25f;
    return std::fmin(std::fmax(t, fLow), 2.0f);
}
}  // namespace

float Fielder_GetThrowSpeed(Player_tPlayer* a_pplayer, int a_iTargetBase, int)
{
    if (a_pplayer == nullptr || a_pplayer->pcharacter == nullptr || a_iTargetBase < BASE_NULL ||
        a_iTargetBase >= BASE_BASES)
    {
        return 0.0f;
    }
    const float d =
        _Distance3(Base_avectorBasePositions[a_iTargetBase], a_pplayer->pcharacter->vectorPosition);
    const float f = std::fmin(std::fmax((d - _kOverhandFromFeet) / _kOverhandSpanFeet, 0.0f), 1.0f);
    float fSpeed = _kOverhandSpeed + _kOverhandGain * f;
    if (d < _kShortTossFeet)
    {
        fSpeed = _kShortTossSpeed;
    }
    else if (a_pplayer->iRole == PLAYER_ROLE_PITCHER && _BatterRunnerBetweenHomeAndFirst())
    {
        fSpeed = _kPitcherFlipSpeed;
    }
    switch (tAiData.eUrgency)
    {
    case PLAYER_URGENCY_MEDIUM: fSpeed *= 0.9f; break;
    case PLAYER_URGENCY_LOW:
    case PLAYER_URGENCY_VERYLOW: fSpeed *= 0.8f; break;
    default: break;
    }
    const float fArm = a_pplayer->pfielder != nullptr ? a_pplayer->pfielder->fThrowSpeed : 0.0f;
    fSpeed *= 0.85f + 0.15f * fArm;
    if (a_pplayer->iRole != PLAYER_ROLE_CATCHER || a_iTargetBase < BASE_FIRST ||
        a_iTargetBase > BASE_THIRD || BaseRunner_IsAnyRunnerStealing() == nullptr)
    {
        return fSpeed;
    }
    const Vector3_tVector& at = a_pplayer->pcharacter->vectorPosition;
    if (std::sqrt(at.fX * at.fX + at.fY * at.fY + at.fZ * at.fZ) >= _kCatcherOutFeet)
    {
        return fSpeed * _kCatcherOutFactor;
    }
    const float fFlight = d / fSpeed + _StealThrowDelta(a_iTargetBase);
    // A head start larger than the flight itself would make the throw instant or backwards.
    return fFlight > 0.0f ? d / fFlight : fSpeed;
}

int Fielder_ReturnThrowFrameInUnloadedAnim(int a_iAnim)
{
    const int iAnim = a_iAnim & 0xFFFF;
    if (iAnim >= Motion_kAnims || iAnim >= AnimationTitle_pAnimDataBodyList.iNumAnimData)
    {
        return 0;
    }
    const _ANIMDATA* pdata = AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim));
    if (pdata == nullptr || !(pdata->exit > 0.0f) || !(pdata->exit < 1000.0f))
    {
        return 0;
    }
    // The disc keeps the release moment in seconds; the frame it falls on is wanted.
    return static_cast<int>(std::lround(pdata->exit * 60.0f));
}

float Fielder_SelectThrowAnimSpeed(Player_tPlayer*)
{
    return 1.0f;
}
