#include "src/audio/AudioEventSounds.h"

#include "src/core/main/Rand.h"

#include <cmath>

#include "src/audio/AudioEffects.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/GEvt.h"
#include "src/game/Player.h"
#include "src/anim/Char.h"
#include "src/render/Camera.h"
#include "src/shell/ShellGame.h"

namespace
{

// What the replay of a hit plays: the live sound's code (0..10), kept between hits.
struct _tHitSoundKind
{
    int iEffect;
    bool bFull;  // fx + 0.05, else 0.05 + 0.85 x fx
};
constexpr _tHitSoundKind _aHitCodes[11] = {
    {sfk_bat_bunt, true},   {sfk_BatSoftFr, false}, {sfk_BatSoftFr, false}, {sfk_BatHardFr, false},
    {sfk_BatHardFr, false}, {sfk_BatHardFr, true},  {sfk_BatHardFr, true},  {sfk_BatHardFr, true},
    {sfk_BatHardFr, true},  {sfk_BatHardFr, true},  {sfk_BatSoftFr, true},
};

// Kept for the run: a replay repeats the last hit that sounded.
int _iLastHitCode = 0;

// The kept code of each kind of batted ball that sounds; -1 for the silent kinds.
int _HitCode(int iKind)
{
    switch (iKind)
    {
    case GEvt_kHTBunt: return 0;
    case GEvt_kHTFlyball: return 1;
    case GEvt_kHTPopFly: return 2;
    case GEvt_kHTGrounder: return 3;
    case GEvt_kHTLiner: return 4;
    case GEvt_kHTSmash: return 5;
    case GEvt_kHTBloop: return 10;
    default: return -1;
    }
}

// Beyond any camera: the far level.
constexpr float kFarFeet = 1.0e6f;
// A path height past this is a broken path, not a fly ball.
constexpr float kMaxPathHeight = 10000.0f;

// The audio's generator state (the C library's start).
uint64_t _u64AudioRandState = 1;

// rand() below this: the first of two samples (about one time in two).
constexpr int kHalfChance = 0x3FFFFFFF;

}  // namespace

int _AudioRand()
{
    return Rand_Next(&_u64AudioRandState);
}

void _AudioSrand(uint32_t u32Seed)
{
    _u64AudioRandState = u32Seed;
}

float _RouterFX()
{
    return Preg_ShellGameSettings.GameOptions.fGameFXVol;
}

void _PlayRouterEffect(int iEffect, double dVolume)
{
    const int iHandle = Audio_EffectPlay(iEffect, 0, nullptr, AUDIO_PRIORITY_MEDIUM);
    if (iHandle >= 0)
    {
        Audio_EffectSetVolume(iHandle, float(dVolume));
    }
}

int _PlayHitSound(Event_structEvent* pEvent, int a_bPlayLast)
{
    const double dFX = _RouterFX();
    int iCode = _iLastHitCode;
    if (!a_bPlayLast)
    {
        iCode = _HitCode(pEvent->anParameter[0]);
        if (iCode < 0)
        {
            return 0;
        }
        _iLastHitCode = iCode;
    }
    if (iCode < 0 || iCode > 10)
    {
        return 0;
    }
    const _tHitSoundKind& kind = _aHitCodes[iCode];
    _PlayRouterEffect(kind.iEffect, kind.bFull ? dFX + 0.05 : 0.05 + 0.85 * dFX);
    return 1;
}

void _PlaySwingSound()
{
    const int iEffect = _AudioRand() < kHalfChance ? sfk_bat_swing_hard1 : sfk_bat_swing_soft1;
    _PlayRouterEffect(iEffect, double(_RouterFX()) + 0.05);
}

float _GetPlayerDistanceFromCam(int iPlayer)
{
    if (iPlayer < 0 || iPlayer >= PLAYER_ROLES)
    {
        return kFarFeet;
    }
    const Player_tPlayer* pPlayer = Player_applayer[iPlayer];
    const Camera_tCamera* pCam = Game_game.renderGame.pCam;
    if (pPlayer == nullptr || pPlayer->pcharacter == nullptr || pCam == nullptr)
    {
        return kFarFeet;
    }
    return Vector3_Distance(&pCam->vectorFrom, &pPlayer->pcharacter->vectorPosition);
}

int _iGetHitHeight()
{
    const float fZ = Ball_PathData.tEvents[BALL_PATHEVENT_APEX].vectorBallPosition.fZ;
    if (!std::isfinite(fZ) || std::fabs(fZ) > kMaxPathHeight)
    {
        return 0;
    }
    return int(fZ);
}

int _PlayCatchSound(Event_structEvent* pEvent, int)
{
    const int iPosition = pEvent->anParameter[0];
    if (iPosition < 1 || iPosition > 9)
    {
        return 1;
    }
    const float fDistance = _GetPlayerDistanceFromCam(iPosition - 1);
    float fLevel = fDistance < 30.0f ? 0.8f : fDistance < 200.0f ? 0.75f : 0.6f;
    const float fSpeed = Ball_ballGame.fCaughtSpeedMPH;
    const bool bFirst = _AudioRand() < kHalfChance;
    int iEffect = 0;
    if (iPosition == 2)
    {
        fLevel = 0.8f;
        if (fSpeed < 85.0f)
        {
            iEffect = bFirst ? sfk_catcher_catch_soft1 : sfk_catcher_catch_soft2;
        }
        else
        {
            iEffect = bFirst ? sfk_catcher_catch_hard1 : sfk_catcher_catch_hard2;
        }
    }
    else if (fSpeed < 30.0f)
    {
        iEffect = sfk_player_catch_low1;
    }
    else
    {
        iEffect = bFirst ? sfk_glove_catch_hard1 : sfk_glove_catch_hard2;
    }
    // A ball barely rolling into the glove is dragged along the ground, softer.
    if (fSpeed < 5.0f)
    {
        iEffect = sfk_glove_drag_ground1;
        fLevel -= 0.4f;
    }
    _PlayRouterEffect(iEffect, 0.05 + double(fLevel) * _RouterFX());
    Event_Publish(EVENT_TYPE_catchSoundPlayed, iEffect, int(100.0f * fLevel));
    return 1;
}
