// Throw aim: a throw to a base goes to the glove of the man covering it, two feet out from his
// stand point toward the ball, and misses by a targeting error whose chance grows with the
// throw's length and falls with the thrower's accuracy. Wide and high misses pull the receiver
// off the bag, which the tag watch and the plate collision then ignore.

#include <cmath>

#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderCoverInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// Throws shorter than this never miss, and one to a receiver this far off the bag neither.
constexpr float _kSafeThrowFeet = 100.0f;
constexpr float _kOffBaseReceiverFeet = 10.0f;
constexpr float _kStraightThrowFeet = 50.0f;  // aimed dead centre
constexpr float _kNobodyCovering = 99.9f;
constexpr float _kBagHeight = 3.0f;
constexpr float _kGloveHeight = 4.0f;
constexpr float _kGloveReach = 2.0f;  // feet in front of the stand point

// Distance bands of the error chance: (base, accuracy slope) below each limit.
struct _tBand
{
    float fBelow;
    float fChance;
    float fAccuracySlope;
};
constexpr _tBand _aband[] = {
    {150.0f, 0.12f, 0.08f},
    {225.0f, 0.24f, 0.16f},
    {1.0e30f, 0.48f, 0.32f},
};

float _Uniform()
{
    return static_cast<float>(Rand_rand()) * (1.0f / 2147483648.0f);
}

float _ErrorChance(float dB, float dC, float a)
{
    if (dB < _kSafeThrowFeet || dC > _kOffBaseReceiverFeet)
    {
        return 0.0f;
    }
    for (size_t i = 0; i < std::size(_aband); ++i)
    {
        const _tBand& band = _aband[i];
        if (dB < band.fBelow)
        {
            const float p = band.fChance - band.fAccuracySlope * a;
            // A steal puts the middle infielder on the run: the short throw misses twice as often.
            return i == 0 && BaseRunner_IsAnyRunnerStealing() != nullptr ? 2.0f * p : p;
        }
    }
    return 0.0f;
}

float _ApplyErrorSetting(float p)
{
    const Team_tTeam* pteam = Team_pteamDefense;
    const int eErrors =
        pteam != nullptr && pteam->poptions != nullptr ? pteam->poptions->eErrors : 2;
    switch (eErrors)
    {
    case FIELDER_ERRORRATE_OFF: p = 0.0f; break;
    case FIELDER_ERRORRATE_FEW: p *= 0.5f; break;
    case FIELDER_ERRORRATE_MANY: p *= 2.0f; break;
    default: break;
    }
    return std::fmin(std::fmax(p, 0.0f), 1.0f);
}

FielderCover_eTargettingErrorType _WideOrHigh()
{
    return _Uniform() < 0.75f ? FIELDERCOVER_TARGETTINGERRORTYPE_PULLOFF
                              : FIELDERCOVER_TARGETTINGERRORTYPE_JUMP;
}

FielderCover_eTargettingErrorType _SelectErrorType(uint8_t eBase, float dB, float p)
{
    if (eBase == BASE_SECOND && FielderAI_IsDoublePlaySituation())
    {
        return FIELDERCOVER_TARGETTINGERRORTYPE_DOUBLEPLAY;
    }
    if (dB < _kStraightThrowFeet)
    {
        return FIELDERCOVER_TARGETTINGERRORTYPE_NULL;
    }
    if (FielderCover_IsForceAtBase(eBase))
    {
        if (_Uniform() < p)
        {
            return _WideOrHigh();
        }
        return _Uniform() >= 0.5f ? FIELDERCOVER_TARGETTINGERRORTYPE_ALLAROUND
                                  : FIELDERCOVER_TARGETTINGERRORTYPE_NULL;
    }
    return _Uniform() < p ? _WideOrHigh() : FIELDERCOVER_TARGETTINGERRORTYPE_UPDOWN;
}

// Sideways (feet, positive to the receiver's right of the throw line) and up.
void _ErrorOffsets(FielderCover_eTargettingErrorType eType, float* pfSide, float* pfUp,
                   int32_t* pboolOffline)
{
    *pfSide = 0.0f;
    *pfUp = 0.0f;
    switch (eType)
    {
    case FIELDERCOVER_TARGETTINGERRORTYPE_UPDOWN:
    {
        const int k = Rand_rand() % 6;
        *pfUp = k == 0 ? 3.0f : (k <= 3 ? 0.5f : -3.0f);
        break;
    }
    case FIELDERCOVER_TARGETTINGERRORTYPE_ALLAROUND:
    {
        static constexpr float s_afSide[8] = {-2.0f, 0.0f, 2.0f, -2.0f, 2.0f, -2.0f, 0.0f, 2.0f};
        static constexpr float s_afUp[8] = {2.5f, 1.0f, 2.5f, 0.0f, 0.0f, -2.5f, -2.5f, -2.5f};
        const int k = Rand_rand() % 8;
        *pfSide = s_afSide[k];
        *pfUp = s_afUp[k];
        break;
    }
    case FIELDERCOVER_TARGETTINGERRORTYPE_PULLOFF:
    {
        *pfSide = _Uniform() < 0.5f ? -7.0f : 7.0f;
        const float u = _Uniform();
        *pfUp = u < 0.3f ? -3.0f : (u <= 0.7f ? 0.0f : 3.0f);
        *pboolOffline = 1;
        break;
    }
    case FIELDERCOVER_TARGETTINGERRORTYPE_JUMP:
        *pfUp = 6.0f;
        *pboolOffline = 1;
        break;
    default: break;
    }
}
}  // namespace

void FieldCover_GetThrowTarget(uint8_t a_eBase, Vector3_tVector* a_pvectorTarget,
                               int32_t* a_pboolOfflineThrow)
{
    int32_t boolOffline = 0;
    const uint8_t eBase = a_eBase < BASE_BASES ? a_eBase : static_cast<uint8_t>(BASE_NULL);
    const Vector3_tVector& base = Base_avectorBasePositions[eBase];
    const Player_tPlayer* pcover = Player_GetPlayerCoveringBase(eBase);
    const Ball_tBall& ball = Ball_ballGame;
    const float dC = pcover != nullptr ? std::hypot(pcover->pcharacter->vectorPosition.fX - base.fX,
                                                    pcover->pcharacter->vectorPosition.fY - base.fY)
                                       : _kNobodyCovering;
    const float dB = std::hypot(ball.vectorPosition.fX - base.fX, ball.vectorPosition.fY - base.fY);
    const Player_tPlayer* pthrower = ball.pplayer;
    const float a = pthrower != nullptr && pthrower->pfielder != nullptr
                        ? pthrower->pfielder->fThrowAccuracy
                        : 1.0f;
    const float p = _ApplyErrorSetting(_ErrorChance(dB, dC, a));
    const FielderCover_eTargettingErrorType eType = _SelectErrorType(eBase, dB, p);

    if (pcover == nullptr || eType == FIELDERCOVER_TARGETTINGERRORTYPE_DOUBLEPLAY)
    {
        *a_pvectorTarget = {base.fX, base.fY, _kBagHeight};
    }
    else
    {
        Vector3_tVector stand;
        _GetStandPosition(pcover, &stand);
        const float rx0 = ball.vectorPosition.fX - stand.fX;
        const float ry0 = ball.vectorPosition.fY - stand.fY;
        const float fLength = std::hypot(rx0, ry0);
        // A ball right over the stand point gives no direction: aim at the point itself.
        const float rx = fLength > 0.0f ? rx0 / fLength : 0.0f;
        const float ry = fLength > 0.0f ? ry0 / fLength : 0.0f;
        float s, h;
        _ErrorOffsets(eType, &s, &h, &boolOffline);
        if (pcover->pfielder->boolLeftHanded)
        {
            s = -s;
        }
        *a_pvectorTarget = {stand.fX + _kGloveReach * rx + s * ry,
                            stand.fY + _kGloveReach * ry - s * rx, _kGloveHeight + h};
    }
    if (a_pboolOfflineThrow != nullptr)
    {
        *a_pboolOfflineThrow = boolOffline;
    }
}
