// The computer's offence manager: once a frame for a computer side at bat it asks the runners'
// pre-pitch calls during the signs, takes the extra lead as the pitcher sets, sends a runner back
// on a pickoff throw, decides the sacrifice bunt, and runs the computer batter through the pitch.

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/ai/BattingAI.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// Points a frame of the pickoff by which the runner's chance to head back grows: certain by the
// twentieth frame.
constexpr int _kRetreatPointsPerFrame = 5;

// The bunt: a sacrifice swing, renewed every frame of the delivery and the pitch.
void _BuntCommand(Team_tTeam* pteam)
{
    pteam->command.eCommand = TEAM_COMMAND_SWING;
    pteam->command.eSwingType = BATTER_SWINGTYPE_BUNTSAC;
}

// The runner on the base the pickoff throw goes to; the throw's base is read only for first to
// third, the bases with a runner role (home or the dugout would index past the roles).
Player_tPlayer* _PickoffRunner()
{
    const int iBase = Fielder_fielders.iThrowTargetBase;
    if (iBase < BASE_FIRST || iBase > BASE_THIRD)
    {
        return nullptr;
    }
    return Player_applayer[PLAYER_ROLE_BATTER + iBase];
}
}  // namespace

void Ai_UpdateOffense()
{
    Team_tTeam* pteam = Team_pteamOffense;
    if (pteam == nullptr)
    {
        return;
    }
    const int iFrame = Game_game.iStateFrame;
    switch (Game_game.iState)
    {
    case GAME_STATE_SIGNALS:
        if (iFrame == 2)
        {
            Ai_ManagerData.bBunt = 0;
            Ai_ManagerData.bCheckSwing = 0;
            BaseRunnerAI_ShouldStealBase();
            BaseRunnerAI_HitandRun();
            BaseRunnerAI_PerformSqueezePlay();
            BaseRunnerAI_LeadoffUpdate(0);
        }
        break;
    case GAME_STATE_SET:
        if (Game_game.fStateTime == 0.0f)
        {
            BaseRunnerAI_LeadoffUpdate(1);
        }
        break;
    case GAME_STATE_PICKOFF:
        if (_PickoffRunner() != nullptr && Rand_rand() % 100 < _kRetreatPointsPerFrame * iFrame)
        {
            pteam->command.eCommand = TEAM_COMMAND_RUNNERRETREAT;
        }
        break;
    case GAME_STATE_DELIVER:
        if (iFrame == 1 && Game_IntRand() % 100 < BattingAI_GetSacbuntProb())
        {
            Ai_ManagerData.bBunt = 1;
        }
        Team_AutoGenerateStepCommand();
        BaseRunner_CheckForQueuedStealers(1);
        if (Ai_ManagerData.bBunt)
        {
            _BuntCommand(pteam);
        }
        break;
    case GAME_STATE_PITCH:
        if (Ai_ManagerData.bBunt)
        {
            _BuntCommand(pteam);
        }
        if (iFrame == 1)
        {
            Pitcher_tPitcher* ppitcher =
                Team_pteamDefense != nullptr ? &Team_pteamDefense->pitcher : nullptr;
            if (ppitcher != nullptr)
            {
                BatAI_PitchIsThrown(Ball_ballGame.fXYSpeedMPH, ppitcher->iPitchType,
                                    &ppitcher->vectorCursorAtRelease,
                                    &ppitcher->vectorStrikeZoneLocation,
                                    ppitcher->iFramesToPlate - 1);
            }
        }
        else if (iFrame >= 2)
        {
            BatAI_Update();
        }
        break;
    default: break;
    }
}
