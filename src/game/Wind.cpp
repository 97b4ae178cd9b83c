/*
 * Picks a wind for the game from the park's monthly figures, then lets it wander around that base.
 * Wind_Init must run first: it fills the shared _windInfo and the game's wind velocity.
 * Wind_Update then eases the speed and angle toward random targets, which the getters report.
 * Whether the wind acts on the ball is a separate test of play state and height.
 */
#include "src/game/Wind.h"

#include <algorithm>
#include <cmath>

#include "src/core/main/Rand.h"
#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/shell/ShellGame.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
Wind_tInfo _windInfo = {};

constexpr float _fSpeedDeltaPercentage = 0.33f;
constexpr float _fStadiumAngleOffset = 45.0f;
constexpr float _fAngleDeltaRange = 60.0f;
constexpr float _fSpeedDeltaRange = 5.0f;
constexpr float _fAngleHoldTimeMin = 0.5f;
constexpr float _fAngleHoldTimeRange = 1.0f;
constexpr float _fWindAngleChangeDenom = 40.0f;
constexpr float _fWindSpeedChangeDenom = 100.0f;
constexpr float _fVelocityToGameEffect = 0.45f;
constexpr float _fMphToFeetPerSecond = 1.4666667f;
constexpr float _fDegreesToRadians = 0.017453292f;
constexpr float _fDirectionStep = 22.5f;  // degrees per step of the park's facing and winds

// The C library's generator as a fraction in [0, 1).
float _Unit()
{
    // The factor is slightly under 1/2^31, so even a draw of 2147483647, which rounds up as a
    // float, gives about 0.999999 and stays below 1.
    return static_cast<float>(Rand_rand()) * 4.6566082e-10f;
}

int _MonthIndex(int iMonth)
{
    // Months outside the tables use the nearest month they cover.
    return std::clamp(iMonth, WIND_FIRST_MONTH, WIND_LAST_MONTH) - WIND_FIRST_MONTH;
}
}  // namespace

int Wind_Init(int, const Game_tSettings* psettings)
{
    _windInfo = Wind_tInfo{};
    const Stadium_tData* pstadium =
        psettings != nullptr ? StadiumDB_GetStadiumByIndex(psettings->iStadium) : nullptr;
    if (pstadium != nullptr && psettings->iWind != 0 && pstadium->cGEN_STADIUM_TYPE == 'O')
    {
        const int iMonth = _MonthIndex(psettings->iMonth);
        const float s = static_cast<float>(pstadium->as8WIND_SPD[iMonth]);
        const float u1 = _Unit();
        // Between 67% and 100% of the park's figure: 10 mph with a draw of 0.5 gives 8.35.
        _windInfo.fBaseSpeed = s - _fSpeedDeltaPercentage * (s * u1);
        _windInfo.fSpeed = _windInfo.fTargetSpeed = _windInfo.fBaseSpeed;
        const float a = 180.0f +
                        _fDirectionStep * static_cast<float>(pstadium->s8STADIUM_FACING_DIRECTION) -
                        _fStadiumAngleOffset -
                        _fDirectionStep * static_cast<float>(pstadium->as8WIND_DIR[iMonth]);
        const float u2 = _Unit();
        // Up to 30 degrees either side of the park's angle. Facing 4 and wind direction 2 give 180
        // + 90 - 45 - 45 = 180, so 150 to 210.
        _windInfo.fBaseAngle = a + _fAngleDeltaRange * u2 - _fAngleDeltaRange / 2.0f;
        _windInfo.fAngle = _windInfo.fTargetAngle = _windInfo.fBaseAngle;
        _windInfo.fTimer = 0.0f;
    }
    // 8.35 mph becomes about 5.51 feet per second; without wind the vector is zero. Wind_Update
    // does not rewrite it.
    const float v = _fMphToFeetPerSecond * _windInfo.fBaseSpeed * _fVelocityToGameEffect;
    const float r = _fDegreesToRadians * _windInfo.fAngle;
    Game_game.vectorWindVelocity = {v * std::cos(r), v * std::sin(r)};
    return 0;
}

void Wind_Update(float dt)
{
    if (_windInfo.fBaseSpeed == 0.0f)
    {
        return;
    }
    _windInfo.fTimer -= dt;
    // The timer starts at zero, so the first update picks targets, then holds them 0.5 to 1.5
    // seconds. They are drawn around the base values, so the wind cannot drift away for good.
    if (_windInfo.fTimer <= 0.0f)
    {
        _windInfo.fTargetAngle =
            _windInfo.fBaseAngle + _fAngleDeltaRange * _Unit() - _fAngleDeltaRange / 2.0f;
        _windInfo.fTargetSpeed =
            _windInfo.fBaseSpeed + _fSpeedDeltaRange * _Unit() - _fSpeedDeltaRange / 2.0f;
        _windInfo.fTimer = _fAngleHoldTimeMin + _fAngleHoldTimeRange * _Unit();
    }
    // Each call closes 1/40 of the remaining gap, whatever dt is: 40 degrees off moves 1, then
    // 0.975.
    _windInfo.fAngle += (_windInfo.fTargetAngle - _windInfo.fAngle) / _fWindAngleChangeDenom;
    _windInfo.fSpeed += (_windInfo.fTargetSpeed - _windInfo.fSpeed) / _fWindSpeedChangeDenom;
}

float Wind_GetWindSpeed()
{
    return Preg_ShellGameSettings.iWind != 0 ? _windInfo.fSpeed : 0.0f;
}

float Wind_GetWindDegrees()
{
    // Not wrapped to 0..360: facing 12 with direction 0 starts near 405.
    return _windInfo.fAngle;
}

int Wind_IsInEffect()
{
    return Wind_IsInEffectAt(Ball_ballGame.vectorPosition.fZ, 0);
}

int Wind_IsInEffectAt(float fZ, int boolBatHit)
{
    // boolBatHit lets a caller ask before the game state shows the hit. A ball exactly at mound
    // height counts.
    const bool bBattedBall = boolBatHit != 0 || Game_game.iState == GAME_STATE_HITINAIR ||
                             Game_game.iState == GAME_STATE_HITONGROUND;
    return bBattedBall && !(fZ < Pitcher_vectorMound.fZ) ? 1 : 0;
}

const Wind_tInfo* Wind_GetInfo()
{
    // Points at the live record, so its values change with each update.
    return &_windInfo;
}
