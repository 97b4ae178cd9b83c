// The computer players' parts not built yet: its batters never swing, its pitcher throws at
// random targets, and the pre-pitch chances of a pitch-out and of throwing at the batter are 0.

#include "src/ai/AI.h"

#include "src/game/Game.h"
#include "src/game/Pitcher.h"
#include "src/game/Team.h"

namespace
{
// Cursor range of the random targets: +-0.75 of the pitch cursor's reach puts about half of
// them in the zone before the pitcher's control scatters them.
constexpr float _kTargetReach = 0.75f;
// Seconds the pitch is held before the release: effort from none (0.2 s) to full (0.7 s).
constexpr float _kHoldLeast = 0.2f;
constexpr float _kHoldRange = 0.5f;
float _fHold = 0.0f;

Pitcher_enumPitchType _RandomPitchType(const Pitcher_tPitcher& pitcher)
{
    int aiTypes[PITCHER_PITCHTYPES];
    int nTypes = 0;
    for (int i = 0; i < PITCHER_PITCHTYPES; ++i)
    {
        if (pitcher.aability[i].boolEnable)
        {
            aiTypes[nTypes++] = i;
        }
    }
    if (nTypes == 0)
    {
        return PITCHER_PITCHTYPE_FASTBALL;
    }
    return static_cast<Pitcher_enumPitchType>(aiTypes[Game_IntRand() % nTypes]);
}
}  // namespace

void Ai_UpdateOffense() {}

void Ai_UpdateDefense()
{
    Team_tTeam* pteam = Team_pteamDefense;
    if (pteam == nullptr)
    {
        return;
    }
    Pitcher_tPitcher& pitcher = pteam->pitcher;
    Team_tCommand& cmd = pteam->command;
    cmd = Team_tCommand{};
    switch (Game_game.iState)
    {
    case GAME_STATE_SIGNALS:
        if (pitcher.iPitchType == PITCHER_PITCHTYPE_NULL)
        {
            cmd.eCommand = TEAM_COMMAND_PITCH;
            cmd.ePitchType = static_cast<int8_t>(_RandomPitchType(pitcher));
            const Vector2_structVector cursor = {_kTargetReach * (2.0f * Game_FloatRand() - 1.0f),
                                                 _kTargetReach * (2.0f * Game_FloatRand() - 1.0f)};
            const Vector2_structVector origin = {0.0f, 0.0f};
            Team_ConvertCursorToTarget(&cursor, &origin, &pitcher.vectorFakeTarget, 0.8f, 0.8f,
                                       1.0f);
            _fHold = _kHoldLeast + _kHoldRange * Game_FloatRand();
        }
        break;
    case GAME_STATE_SET:
    case GAME_STATE_DELIVER:
        if (!pitcher.boolEffortTimerStarted || pitcher.fEffortTime < _fHold)
        {
            cmd.eCommand = TEAM_COMMAND_PITCH;
        }
        break;
    default: break;
    }
}

void BatAI_Init() {}

void AI_NonSim_DefensiveSubstitutions() {}

void BatAI_NewBatter(GEvt_tSide, int) {}

void PitchingAI_HandleNewBatter() {}

int PitchingAI_PitchOut()
{
    return 0;
}

int _AI_Calc_Sit_Retaliation()
{
    return 0;
}
