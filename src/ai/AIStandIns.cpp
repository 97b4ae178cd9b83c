// The computer players' parts not built yet: its managers only run the pitcher, the chance of
// throwing at the batter is 0, and nobody is ejected after a mound charge.

#include "src/ai/AI.h"

#include "src/game/Game.h"
#include "src/game/Pitcher.h"
#include "src/game/Team.h"

// The offence manager is not built, and until the fielders field balls in play the computer
// batter (BattingAI.cpp) is not called here: its batters take every pitch.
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

void AI_NonSim_DefensiveSubstitutions() {}

int _AI_Calc_Sit_Retaliation()
{
    return 0;
}

void AI_PrepareEjections() {}
