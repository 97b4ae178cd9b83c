/*
 * Runs one step of the game in progress in a fixed order and answers small questions about its
 * state. A pending state change is applied near the top of the step. Human input, AI and team
 * decisions follow, then the players and characters, the ball, collisions, the HUD, the cameras
 * and the state logic. Replay recording, delayed events and the game clock close the step, so they
 * see its finished result. Nearly everything here works on the shared record Game_game, whose
 * settings and options are borrowed pointers.
 */
#include "src/game/Game.h"

#include "src/ai/AI.h"
#include "src/anim/Bat.h"
#include "src/anim/Char.h"
#include "src/anim/Crowd.h"
#include "src/audio/Audio.h"
#include "src/core/input/Con.h"
#include "src/core/main/Rand.h"
#include "src/core/save/StorageDevice.h"
#include "src/core/util/Event.h"
#include "src/game/Coll.h"
#include "src/game/GameEvent.h"
#include "src/game/GameInit.h"
#include "src/game/Ump.h"
#include "src/core/main/KitCamera.h"
#include "src/render/DynamicObjects.h"
#include "src/render/GameCam.h"
#include "src/render/RenderGame.h"
#include "src/render/Swipe.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/ShellGame.h"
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

// Zeroed at start, so psettings and poptions are null until a game is set up; _SideControl and
// Game_IsMode test for that.
Game_tGame Game_game = {};

namespace
{
// The controller record of the home / away side, -1 without options.
int _SideControl(bool bHome)
{
    const Game_tOptions* poptions = Game_game.poptions;
    if (poptions == nullptr)
    {
        return -1;
    }
    // With iHomeUserSettings 0, or no settings, home is entry 0 and away entry 1; any other value
    // swaps them, so home reads entry 1 and away entry 0.
    const int iHomeEntry =
        Game_game.psettings != nullptr && Game_game.psettings->iHomeUserSettings != 0 ? 1 : 0;
    return poptions->auseroptions[bHome ? iHomeEntry : 1 - iHomeEntry].iControl;
}

// Range test for a side's iControl before it is used as an index into Con_acontroller.
bool _ControllerRecordValid(int i)
{
    return i >= 0 && i < CON_CONTROLLERS;
}

void _UpdateStablePlayTime(float dt)
{
    // The step is added first and cleared afterwards, so a frame with unstable runners ends at
    // exactly 0 rather than at dt.
    Game_game.fStablePlayTime += dt;
    if (!BaseRunner_BaseRunnersAreStable())
    {
        Game_game.fStablePlayTime = 0.0f;
    }
    for (int iRole = PLAYER_ROLE_LEFTFIELD; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        // Only the first frame of a throw clears the timer. From the second frame on it counts
        // again, so each throw restarts the wait once instead of holding it at 0 until the arm
        // movement ends.
        if (pplayer != nullptr && Player_GetState(pplayer) == CHAR_STATE_THROW &&
            pplayer->pcharacter->iStateFrame == 1)
        {
            Game_game.fStablePlayTime = 0.0f;
        }
    }
}

void _PauseRequests()
{
    if (Cut_cutscene.bIsActive && ActionReplay_cutscene.bIsActive)
    {
        return;
    }
    const int iHome = _SideControl(true);
    const int iAway = _SideControl(false);
    // Records 5 and 4 are the computer's home and away sides. When both play, no person owns a
    // side, so START on any record from 0 to 4 may pause.
    const bool bBothComputer = iHome == 5 && iAway == 4;
    // Every record that pressed START is handled; no early exit.
    for (int i = 0; i <= 4; ++i)
    {
        if (!Con_acontroller[i].inputsRemapped.aiButtonEdgeDown[CON_BUTTON_START])
        {
            continue;
        }
        if (i == iHome || i == iAway || bBothComputer)
        {
            Hud_Start_Pause(i);
            if (Preg_ShellGameSettings.nGameType != Preg_Demo_GameType)
            {
                Event_Publish(EVENT_TYPE_pause, 0, 0);
            }
        }
    }
    // In a demo any button will do, not just START. The two insertion tests take no port, so an
    // insertion is normally reported for port 0, and the break keeps this loop to one pause per
    // step.
    if (Preg_ShellGameSettings.nGameType == Preg_Demo_GameType)
    {
        for (int iPort = 0; iPort < 4; ++iPort)
        {
            if (Con_AnyButtonIsDown(iPort) || Con_ControllerWasInserted() || SD_MUInserted())
            {
                Hud_Start_Pause(iPort);
                break;
            }
        }
    }
}
}  // namespace

int (*Game_pfnHoldGameOver)() = nullptr;

void Game_Update(unsigned int a_uiGameFrame, float a_timeElapsed)
{
    const float dt = a_timeElapsed;
    // 1. Nothing on the field moves while a scene plays; its own mode keeps audio and crowd going.
    if (Cut_cutscene.bIsActive || ActionReplay_cutscene.bIsActive)
    {
        return;
    }
    // 2-5.
    Crowd_Tick();
    Audio_Update(dt);
    Swipe_Update();
    Game_UpdateTopOfFrameInitAnimation();
    // Must come before the GAMEOVER test, so that a game-over request applied here ends the step
    // at once, with no further play simulated.
    Game_ApplyStateChangeRequest();
    if (Game_game.iState == GAME_STATE_GAMEOVER)
    {
        if (Game_pfnHoldGameOver != nullptr && Game_pfnHoldGameOver())
        {
            // Leaving here, or after the shell request below, skips the clocks as well, so
            // iGameFrame and fGameTime stay as they were when the game ended.
            return;
        }
        GInit_GameToShell();
        return;
    }
    // 6-7.
    _UpdateStablePlayTime(dt);
    for (Player_tPlayer* pplayer : Player_applayer)
    {
        if (pplayer != nullptr)
        {
            // Saved before anything in this step moves the characters; the velocity loop after the
            // ball update subtracts it from the new position.
            pplayer->vectorPreviousPosition = pplayer->pcharacter->vectorPosition;
        }
    }
    // 8-13: inputs become commands before anyone moves.
    Team_TranslateHumanControls();
    AI_CalcRuntimeData();
    Team_UpdateOffense();
    Team_UpdateDefense();
    for (Player_tPlayer* pplayer : Player_applayer)
    {
        if (pplayer != nullptr)
        {
            Player_Update(pplayer);
        }
    }
    Ump_UpdateAllUmpires();
    Bat_Update(&Bat_batGame);
    Char_UpdateCharacters(dt);
    // 14-16: the ball moves after every participant, collisions after the ball.
    Ball_Update(&Ball_ballGame, dt);
    for (Player_tPlayer* pplayer : Player_applayer)
    {
        if (pplayer != nullptr)
        {
            const Vector3_tVector& now = pplayer->pcharacter->vectorPosition;
            const Vector3_tVector& before = pplayer->vectorPreviousPosition;
            // Movement over one frame times 60 frames gives units per second: a player who moved
            // 0.5 along X gets 30. The factor is the fixed tick rate, not dt, so a different step
            // length would not change it.
            const Vector3_tVector velocity = {(now.fX - before.fX) * 60.0f,
                                              (now.fY - before.fY) * 60.0f,
                                              (now.fZ - before.fZ) * 60.0f};
            Char_SetVelocity(pplayer->pcharacter, &velocity);
        }
    }
    Coll_Check();
    // 17-19.
    Hud_Work(a_uiGameFrame, dt);
    Ren_Update(&Game_game.renderGame);
    RwCamera_Update(GameCam_prwcamera, Game_game.renderGame.pCam);
    GameCam_Update();
    Game_UpdateStateLogic(dt);
    // 20-21.
    if (Replay_replay.bRecording)
    {
        Replay_Update(&Replay_replay, static_cast<float>(Replay_s32ReplayFrame),
                      Game_game.renderGame.pCam);
        ++Replay_s32ReplayFrame;
    }
    Cutscene_EventRecorderUpdate();
    ActionReplay_EventRecorderUpdate();
    GameEvent_UpdateEventPublisher();
    // 22: the game clock counts frames, not the step handed in.
    ++Game_game.iGameFrame;
    Game_game.fGameTime += GAME_FRAME_TIME;
    // 23-25.
    _PauseRequests();
    DO_UpdateDynamicObjects(dt);
    PMEmitter_Update(dt);
    BGEmitter_Update(dt);
}

int Game_IntRand()
{
    return Rand_rand();
}

float Game_FloatRand()
{
    // rand() x 2^-31. The largest values of rand() round to 2^31 as floats, which would answer
    // exactly 1; they are kept just below it so the range stays [0, 1).
    const float f = static_cast<float>(Rand_rand()) * 4.656612873e-10f;
    // For example, 2147483647 becomes 2147483648.0 as a float and the product is 1, so 0.99999994,
    // the largest float below 1, is returned instead.
    return f < 1.0f ? f : 0.99999994f;
}

void Game_UpdateTopOfFrameInitAnimation()
{
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_TopOfFrameInit(Char_characterlist.apcharacter[i]);
    }
    DrawSkin_TopOfFrameInit();
}

void Game_FreeAllAnimationUse()
{
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_FreeAnimation(Char_characterlist.apcharacter[i]);
    }
    DrawSkin_FreeAnimation();
}

// Needs non-null options. All four ports are first set to computer, then each side overwrites its
// own record; if both sides name the same record, the second entry wins.
void Game_InitControlModes(const Game_tOptions* poptions)
{
    for (int iPort = 0; iPort < 4; ++iPort)
    {
        Con_acontroller[iPort].iControlMode = BTN_USERTYPE_COMPUTER;
    }
    for (const Game_tUserOptions& side : poptions->auseroptions)
    {
        if (_ControllerRecordValid(side.iControl))
        {
            Con_acontroller[side.iControl].iControlMode = side.eUserType;
        }
    }
    for (int iPort = 0; iPort < 4; ++iPort)
    {
        // A separate pass after both sides are applied, so the copy holds the final mode and not
        // the computer default.
        Con_acontroller[iPort].enumOldWhoActivated = Con_acontroller[iPort].iControlMode;
    }
}

void Game_CheckForShellStartNewPlay()
{
    auto quiet = [](int iState)
    {
        return iState == GAME_STATE_PREGAME || iState == GAME_STATE_BETWEENINNINGS ||
               iState == GAME_STATE_STARTNEWPLAY || iState == GAME_STATE_GAMEOVER;
    };
    // Both tests must pass. In THROWN with nothing pending, a new play is requested; in THROWN
    // with BETWEENINNINGS pending, that request is left in place and not overwritten.
    if (!quiet(Game_game.iState) && !quiet(Game_game.iStateChangeRequest))
    {
        Game_RequestStateChange(GAME_STATE_STARTNEWPLAY);
    }
}

// GAMEOVER answers 1 here, although Game_CheckForShellStartNewPlay groups it with these three
// states; the two lists are not interchangeable.
int Game_StateRequiresDirtyPauseToBeNull(Game_enumState eState)
{
    return eState == GAME_STATE_PREGAME || eState == GAME_STATE_BETWEENINNINGS ||
                   eState == GAME_STATE_STARTNEWPLAY
               ? 0
               : 1;
}

int Game_IsMode(prdb_eGameMode eMode)
{
    // Without settings the answer is 0 for every mode, which is what makes Game_IsRegularGame
    // answer 1 in that case.
    return Game_game.psettings != nullptr && Game_game.psettings->iMode == eMode ? 1 : 0;
}

bool Game_IsBallInPlay()
{
    switch (Game_game.iState)
    {
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND:
    case GAME_STATE_FIELDED:
    case GAME_STATE_THROWN:
    case GAME_STATE_LOOSEBALL: return true;
    default: return false;
    }
}

int Game_IsRegularGame()
{
    return Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) ? 0 : 1;
}
