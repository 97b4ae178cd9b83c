// The offense's update: the computer or the queued steals, the idle timer, the coaches, the
// next batter, the swing cursor and the runner orders of the side's command.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/input/Con.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/ShellGame.h"

// Runs the batting side's frame. Team_UpdateOffense lets the computer act or checks the queued
// steals, updates the idle timer and the base coaches, then branches on the game state. Between
// plays it reassigns the runners' roles and brings up a batter if none is there. From the set
// until the play ends it refreshes the runners' places on the base path and turns the side's
// command into orders to go, hold or return. Orders pass through the shared player table, and the
// helpers read each runner's present orders so that a command standing for several frames is not
// applied to one runner after another.
void Team_UpdateIdleTimer(Team_tTeam* pteam);

namespace
{
// Also asks for a runner record, so code that passes this test may use pbaserunner directly.
bool _Active(const Player_tPlayer* pplayer)
{
    return pplayer != nullptr && pplayer->pcharacter != nullptr &&
           pplayer->pcharacter->iState != CHAR_STATE_NULL && pplayer->pbaserunner != nullptr;
}

bool _BeforeThePitchIsPutInPlay()
{
    return Game_game.iState == GAME_STATE_SET || Game_game.iState == GAME_STATE_DELIVER ||
           Game_game.iState == GAME_STATE_PITCH;
}

// Sends the first eligible runner toward base eTarget: one within fWindow bases short of it.
void _SendForwardToward(Base_enumBase eTarget, float fWindow)
{
    const float fTarget = static_cast<float>(eTarget);  // base-path location of the base
    // Goes from the runner on third back to the batter, so the test covers everybody before any
    // order is given.
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        if (_Active(pplayer) && pplayer->pbaserunner->eRunTargetBase == eTarget &&
            pplayer->pbaserunner->ePreviousBase < eTarget)
        {
            return;  // somebody already runs there from behind it
        }
    }
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        // A runner on his way to the dugout may still have a location inside the window, so he is
        // ruled out by his state.
        if (!_Active(pplayer) || pplayer->pcharacter->iState == CHAR_STATE_TODUGOUT)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
        const float fAt = prunner->fBasePathLocation;
        // The window reaches back from the base and leaves the base itself out. With third at 3
        // and a window of 1.33, places from 1.67 up to just under 3 qualify: a runner at 2 goes,
        // one at 1.2 does not.
        if (prunner->eRunTargetBase < eTarget && fAt >= fTarget - fWindow && fAt < fTarget)
        {
            BaseRunner_SendToBase(pplayer, eTarget);
            return;
        }
    }
}

// Before the ball is in play, runners forced by the runner behind them go too.
void _SendForcedRunners()
{
    Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_RUNNERONFIRST];
    Player_tPlayer* psecond = Player_applayer[PLAYER_ROLE_RUNNERONSECOND];
    Player_tPlayer* pthird = Player_applayer[PLAYER_ROLE_RUNNERONTHIRD];
    const bool bThirdEmpty = !_Active(pthird);
    // Works forward from first. Only a runner whose sent-to base is still null is pushed, so an
    // order he already has is not overwritten.
    if (_Active(pfirst) && pfirst->pbaserunner->eSentToBase >= BASE_SECOND)
    {
        if (_Active(psecond) && psecond->pbaserunner->eSentToBase == BASE_NULL && bThirdEmpty)
        {
            BaseRunner_SendToBase(psecond, BASE_THIRD);
        }
        if (_Active(pthird) && pthird->pbaserunner->eSentToBase == BASE_NULL)
        {
            BaseRunner_SendToBase(pthird, BASE_HOME);
        }
    }
    if (_Active(psecond) && psecond->pbaserunner->eSentToBase >= BASE_THIRD && _Active(pthird) &&
        pthird->pbaserunner->eSentToBase == BASE_NULL)
    {
        BaseRunner_SendToBase(pthird, BASE_HOME);
    }
}

// Without a base, all runners advance, the leading ones first. With men at 1 and 2, nobody is
// within 1.33 of home, the man at 2 goes to third and the man at 1 to second. An order naming
// first base sends nobody.
void _Advance(Base_enumBase eBase)
{
    if (eBase == BASE_NULL)
    {
        _SendForwardToward(BASE_HOME, 1.33f);
        _SendForwardToward(BASE_THIRD, 1.33f);
        _SendForwardToward(BASE_SECOND, 1.33f);
    }
    else if (eBase != BASE_FIRST)
    {
        // A window this wide drops the distance limit: the leading runner short of the base goes,
        // however far back he is.
        _SendForwardToward(eBase, 99.9f);
    }
    // An advance before the ball is in play can be a steal, so forced runners are moved along and
    // the replay starts here if it is not recording yet.
    if (_BeforeThePitchIsPutInPlay())
    {
        _SendForcedRunners();
        if (!Replay_replay.bRecording)
        {
            GameReplay_StartRecorder();
        }
    }
}

// Without a base every active runner is held; with one, only those who have been sent to that
// base.
void _Hold(Base_enumBase eBase)
{
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (_Active(pplayer) && (eBase == BASE_NULL || pplayer->pbaserunner->eSentToBase == eBase))
        {
            BaseRunner_Hold(pplayer);
        }
    }
}

// Sends back the first runner found whose previous base is this one and who is not standing on it.
// The choice is stored and carried out after the loop, so a runner found later to be returning
// already can still cancel it.
void _RetreatToward(Base_enumBase eBase)
{
    Player_tPlayer* pfirstToGo = nullptr;
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (!_Active(pplayer) || pplayer->pbaserunner->boolOut)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
        if (prunner->eSentToBase == eBase && prunner->ePreviousBase == eBase &&
            prunner->eOnBase != eBase)
        {
            return;  // one already goes back there
        }
        // A batter who has been awarded first is not chosen, so a retreat order cannot call him
        // back.
        const bool bAwardedBatter =
            iRole == PLAYER_ROLE_BATTER && prunner->eAwardedBase == BASE_FIRST;
        if (pfirstToGo == nullptr && prunner->ePreviousBase == eBase && prunner->eOnBase != eBase &&
            !bAwardedBatter)
        {
            pfirstToGo = pplayer;
        }
        // A fly ball in the air: the runner of that base goes back to tag up.
        if (Game_game.iState == GAME_STATE_HITINAIR && iRole - PLAYER_ROLE_BATTER == eBase &&
            prunner->eOnBase != eBase)
        {
            BaseRunner_SendToBase(pplayer, eBase);
        }
    }
    if (pfirstToGo != nullptr)
    {
        BaseRunner_SendToBase(pfirstToGo, eBase);
    }
}

// Without a base, each of the three bases calls back its own runner. An order naming home does
// nothing.
void _Retreat(Base_enumBase eBase)
{
    if (eBase == BASE_NULL)
    {
        _RetreatToward(BASE_FIRST);
        _RetreatToward(BASE_SECOND);
        _RetreatToward(BASE_THIRD);
    }
    else if (eBase != BASE_HOME)
    {
        _RetreatToward(eBase);
    }
}

void _CarryOutRunnerOrders()
{
    // Places are refreshed before the command is read, because _SendForwardToward compares them
    // with its window and would otherwise judge by old positions.
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        if (Player_applayer[iRole] != nullptr && Player_applayer[iRole]->pbaserunner != nullptr)
        {
            BaseRunner_UpdateBasePathLocation(Player_applayer[iRole]);
        }
    }
    const Team_tCommand& command = Team_pteamOffense->command;
    // A base number past the last one becomes the null base, which the three handlers take as an
    // order for every base.
    const Base_enumBase eBase =
        command.eBase < BASE_BASES ? static_cast<Base_enumBase>(command.eBase) : BASE_NULL;
    switch (command.eCommand)
    {
    case TEAM_COMMAND_RUNNERADVANCE: _Advance(eBase); break;
    case TEAM_COMMAND_RUNNERHOLD: _Hold(eBase); break;
    case TEAM_COMMAND_RUNNERRETREAT: _Retreat(eBase); break;
    default: break;
    }
}

// Only notes where each man belongs after a foul. The batter goes home and the others get their
// role's distance from the batter as base, so the runner roles must follow the batter's in base
// order.
void _TellFoulReturnBases()
{
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (_Active(pplayer))
        {
            pplayer->pbaserunner->eReturnToBase =
                iRole == PLAYER_ROLE_BATTER
                    ? BASE_HOME
                    : static_cast<Base_enumBase>(iRole - PLAYER_ROLE_BATTER);
        }
    }
}
}  // namespace

void Team_UpdateIdleTimer(Team_tTeam* pteam)
{
    // The step is added first and any input then sets the timer to zero, so a frame with input
    // ends at exactly 0.
    pteam->fIdleTimer += 1.0f / 60.0f;
    const Con_tController& controller = Con_acontroller[Team_ControllerRecord(pteam)];
    for (int iButton = CON_BUTTON_LUP; iButton <= CON_BUTTON_RTRIG2; ++iButton)
    {
        // Counts the press and not the hold: a button kept down does not keep the timer at zero.
        if (controller.inputsRemapped.aiButtonEdgeDown[iButton])
        {
            pteam->fIdleTimer = 0.0f;
        }
    }
    for (int iAxis = 0; iAxis < 2; ++iAxis)
    {
        // The dead zone applies in both directions: 0.04 is ignored, while -0.06 counts as input.
        if (std::fabs(controller.inputsNonRemapped.afAnalogPosition[iAxis]) > 0.05f)
        {
            pteam->fIdleTimer = 0.0f;
        }
    }
}

void Team_UpdateOffense()
{
    Team_tTeam* pteam = Team_pteamOffense;
    if (pteam == nullptr)
    {
        return;
    }
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // In the home run derby the batter himself decides who is in control, not the side, and an
    // empty batter slot counts as the computer's.
    const bool bComputerBats = Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY)
                                   ? pbatter == nullptr || !BLC_IsHumanPlayer(pbatter)
                                   : Team_IsComputer(pteam);
    if (bComputerBats)
    {
        Ai_UpdateOffense();
    }
    else if (!Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        BaseRunner_CheckForQueuedStealers(0);
    }
    Team_UpdateIdleTimer(pteam);
    BaseCoach_UpdateCharacterBaseCoaches(pteam);

    // The state logic counts the frames after the sides have run: 0 on the first frame.
    const bool bFirstFrame = Game_game.iStateFrame == 0;
    switch (Game_game.iState)
    {
    case GAME_STATE_STARTNEWPLAY:
        if (bFirstFrame && !CutScene_bIsHRQueued())
        {
            BaseRunner_ReassignBaseRunnerRoles();
            // The slot is read again because pbatter was fetched before the roles were reassigned.
            // The walk-in flag is for regular games, while the next batter is started in any mode.
            if (Player_applayer[PLAYER_ROLE_BATTER] == nullptr && Game_IsRegularGame())
            {
                Game_game.bNewBatter |= GAME_NEWBATTER_WALKIN;
            }
            if (Player_applayer[PLAYER_ROLE_BATTER] == nullptr)
            {
                Team_StartNextBatter(pteam);
            }
        }
        break;
    case GAME_STATE_SIGNALS:
        if (bFirstFrame)
        {
            BaseRunner_ReassignBaseRunnerRoles();
            BaseRunner_ResetQueuedStealers();
        }
        Team_SetSwingCursor();
        break;
    case GAME_STATE_SET:
        // The cursor is centred once, on entering the set. The case then falls through, so the set
        // shares the cursor and runner work of the delivery and the pitch.
        if (bFirstFrame && pbatter != nullptr && pbatter->pbatter != nullptr)
        {
            pbatter->pbatter->vectorSwingCursor = {0.0f, 0.0f};
        }
        [[fallthrough]];
    case GAME_STATE_DELIVER:
    case GAME_STATE_PITCH:
        Team_SetSwingCursor();
        // The computer batter places his own swing target; the cursor would pull it to the
        // zone's centre every frame.
        if (!bComputerBats)
        {
            Team_ConvertSwingCursorToTarget();
        }
        _CarryOutRunnerOrders();
        break;
    case GAME_STATE_PICKOFF:
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND:
    case GAME_STATE_HOMERUN:
    case GAME_STATE_FIELDED:
    case GAME_STATE_THROWN:
    case GAME_STATE_LOOSEBALL:
        if (pbatter != nullptr)
        {
            Player_ReleaseHeadTrackingTarget(pbatter, 1.0f);
        }
        _CarryOutRunnerOrders();
        break;
    case GAME_STATE_FOUL: _TellFoulReturnBases(); break;
    default: break;
    }
}
