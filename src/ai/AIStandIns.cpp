// The computer players' parts not built yet: its batters never swing, its manager only runs the
// pitcher, and the chance of throwing at the batter is 0.

#include "src/ai/AI.h"

#include "src/game/Game.h"
#include "src/game/Pitcher.h"
#include "src/game/Team.h"

void Ai_UpdateOffense() {}

// The least of the defence manager: the pitch-type request is reset as the signs start, and the
// computer pitcher runs from half a second into the signs and a second into the set, and holds
// the pitch button into the delivery.
void Ai_UpdateDefense()
{
    Team_tTeam* pteam = Team_pteamDefense;
    if (pteam == nullptr)
    {
        return;
    }
    switch (Game_game.iState)
    {
    case GAME_STATE_SIGNALS:
        if (Game_game.fStateTime == 0.0f)
        {
            pteam->command.ePitchType = PITCHER_PITCHTYPE_NULL;
        }
        if (Game_game.fStateTime >= 0.5f)
        {
            PitchingAI_Update();
        }
        break;
    case GAME_STATE_SET:
        if (Game_game.fStateTime >= 1.0f)
        {
            PitchingAI_Update();
        }
        break;
    case GAME_STATE_DELIVER: PitchingAI_Update(); break;
    default: break;
    }
}

void BatAI_Init() {}

void AI_NonSim_DefensiveSubstitutions() {}

// The manager's memory of the pitches to a batter starts afresh, and the computer defence may
// walk him intentionally.
void BatAI_NewBatter(GEvt_tSide, int)
{
    Ai_tManagerData& m = Ai_ManagerData;
    m.iIntentionalWalk = 0;
    m.iPitchCount = 0;
    m.iPitchoutHistory = 0;
    if (Game_IntRand() % 100 < PitchingAI_GetIWalkProb())
    {
        m.iIntentionalWalk = 1;
    }
}

int _AI_Calc_Sit_Retaliation()
{
    return 0;
}
