// The least of the pause mode until its menus are built: entering it, choosing the pause menu,
// and the way back to the game. The menus themselves answer nothing yet.

#include <cstdio>

#include "src/audio/Audio.h"
#include "src/audio/AudioEvent.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "src/game/GameInit.h"
#include "src/game/Team.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/FilmLoop.h"
#include "src/replay/GameReplay.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/Hud.h"
#include "src/shell/HudState.h"
#include "src/shell/Pause.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"

// Takes the game into its pause screens and back, picks the pause menu that fits the moment, and
// runs the dialog shown while a controller is unplugged. Entering notes the current menu in
// _iScreenToReturnTo before a pause menu is forced; leaving reads that and _iModeToReturnTo, then
// resets both for the next pause. The dialog's callback works from _hudDisplayInfo, which holds
// the removed port and the owner to hand control back to. While paused, the update handler keeps
// sound and the movie running frame by frame.
dmvSymbolType HUD_GetPauseScreen()
{
    const bool bReplay = GameReplay_bIsAvailible() != 0;
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
        return bReplay ? dmvsym_Pause_BLCReplay_Menu : dmvsym_Pause_BLC_Menu;
    const bool bKSC = Preg_ShellGameSettings.nGameType == Preg_KSC_GameType;
    const int iState = Game_game.iState;
    const bool bBetweenPitches = iState == GAME_STATE_STARTNEWPLAY ||
                                 iState == GAME_STATE_SIGNALS || iState == GAME_STATE_SET;
    const int iSide = _hudDisplayInfo.iControlOwnerSide;
    const Team_tTeam* pteam = iSide == GEvt_HomeTeam ? Team_pteamHome : Team_pteamAway;
    // A null team or null settings leaves this false, so the between-pitches menus can still be
    // chosen.
    const bool bComputer =
        pteam != nullptr && pteam->psettings != nullptr && pteam->psettings->XXX_iControlMode == 1;
    if (bBetweenPitches && !bComputer)
    {
        if (bReplay)
            return bKSC ? dmvsym_KSC_Pause2_Replay_Menu : dmvsym_Pause2_Replay_Menu;
        return bKSC ? dmvsym_KSC_Pause2_Menu : dmvsym_Pause2_Menu;
    }
    if (bReplay)
        return bKSC ? dmvsym_KSC_Pause4_Menu : dmvsym_Pause4_Menu;
    return bKSC ? dmvsym_KSC_Pause3_Menu : dmvsym_Pause3_Menu;
}

int Hud_Pause_To_Screen(dmvSymbolType marker)
{
    // Read before the force below, so that the stored menu is the one being left and not the pause
    // menu.
    _iScreenToReturnTo = DMV_GetCurrentMenu();
    DMV_ForceMenuToMarker(nullptr, marker);
    Game_game.bPaused = 1;
    AppDir_appdir.RequestMode(APPDIR_MODE_PAUSE);
    return 1;
}

void Hud_Start_Pause(int iController)
{
    HUD_SetController(iController);
    // A demo has no pause menu: the request ends it and goes back to the shell.
    if (Preg_ShellGameSettings.nGameType == Preg_Demo_GameType)
    {
        GInit_GameToShell();
        return;
    }
    Hud_Pause_To_Screen(HUD_GetPauseScreen());
    // The owner passed is iOwner plus one, so iOwner 0 is passed as 1; the plain 0 goes first to
    // drop the earlier owner.
    DMV_SetControlOwner(nullptr, 0);
    DMV_SetControlOwner(nullptr, _hudDisplayInfo.iOwner + 1);
}

void HUD_Pause_ReturnToGame()
{
    for (int i = 0; i < 4; ++i)
        Con_acontroller[i].iControlMode = Con_acontroller[i].enumOldWhoActivated;
    DMV_ResetStack();
    dmvSymbolType screen = _iScreenToReturnTo;
    if (screen == dmvsym_Null)
        screen = dmvsym_HUD_Menu;
    // A pause begun over one of these screens does not resume it; it goes to the plain HUD in game
    // mode, whatever mode was stored.
    if (screen == dmvsym_QuickKey_Menu || screen == dmvsym_QuickKey2_Menu ||
        screen == dmvsym_PitcherStatus_Menu || screen == dmvsym_Lineups_Menu ||
        screen == dmvsym_Replay_Menu)
    {
        screen = dmvsym_HUD_Menu;
        _iModeToReturnTo = APPDIR_MODE_GAME;
    }
    // Stays 1 when the mode to return to is the pause itself. It must be worked out before that
    // mode is reset below.
    Game_game.bPaused = _iModeToReturnTo == APPDIR_MODE_PAUSE ? 1 : 0;
    AppDir_appdir.RequestMode(AppDir_eMode(_iModeToReturnTo));
    DMV_ForceMenuToMarker(nullptr, screen);
    // Reset only after both values have been used. A null screen makes the next return fall back
    // to the HUD menu unless a new pause stores one.
    _iModeToReturnTo = APPDIR_MODE_GAME;
    _iScreenToReturnTo = dmvsym_Null;
    Event_Publish(EVENT_TYPE_endPause, 0, 0);
    _hudDisplayInfo.bReturnfromInjury = 0;
    _hudDisplayInfo.bReturnToGame = 0;
    const Team_tTeam* pBatting = Team_pteamOffense;
    const bool bPowerPro = pBatting != nullptr && pBatting->poptions != nullptr &&
                           pBatting->poptions->eBattingControl == GAME_POWERPRO_HITTING;
    // The power bar gets its message for the side now batting; a missing team or missing options
    // counts as not using that style and sends 0.
    FilmLoop_SendMsg(HUD_FL_POWERBAR, bPowerPro ? HUD_FLS_POWER : 0);
}

void Hud_CheckForValidPitcher() {}

namespace
{
// Closes itself once the port is back; its end gives the movie back to its owner.
void _ControlRemove_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                             char* pTextBuffer)
{
    const int iPort = _hudDisplayInfo.iControllerRemoved;
    switch (iMessage)
    {
    case Dialog_kMessage_NeedText:
        // Ports count from 0 inside and from 1 on the screen, so port 0 reads as controller port
        // 1.
        if (pTextBuffer != nullptr)
            std::snprintf(pTextBuffer, DIALOG_TEXT_MAX,
                          "Please reconnect the controller to controller port %d.", iPort + 1);
        break;
    case Dialog_kMessage_StartOfFrame:
        // The range is tested first so that an out-of-range port is not looked up; with such a
        // port the dialog stays open here.
        if (iPort >= 0 && iPort < CON_CONTROLLERS && Btn_ControllerAttached(iPort) != 0)
            dialog_Kill();
        break;
    case Dialog_kMessage_Exit:
    {
        const dmvSymbolType screen = DMV_GetCurrentMenu();
        // The substitution screens set their own controllers; elsewhere the owner is given back
        // the way Hud_Start_Pause does it.
        if (screen == dmvsym_PreGameSub_Menu || screen == dmvsym_PreGameSub2_Menu)
            Sub_SetPreGameSubControllers();
        else
        {
            DMV_SetControlOwner(nullptr, 0);
            DMV_SetControlOwner(nullptr, _hudDisplayInfo.iOwner + 1);
        }
        _hudDisplayInfo.bDisplayingControllerRemoved = 0;
        break;
    }
    default: break;
    }
}
}  // namespace

int HUD_StartRemovedDialog()
{
    // Raised before the dialog starts and lowered in its exit message, so the flag covers the
    // dialog's whole life.
    _hudDisplayInfo.bDisplayingControllerRemoved = 1;
    return dialog_Start(dmvsym_InGame_ContRemoved_Dialog, dmvsym_dialog_vmu,
                        _ControlRemove_Callback);
}

void* _InGame_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo->action == dmvsym_startOfFrame)
        _hudDisplayInfo.bDontDrawHud = 0;
    return nullptr;
}

void HUD_Pause_OnEntryHandler() {}

void HUD_Pause_OnExitHandler() {}

void HUD_Pause_UpdateHandler(uint32_t uiFrame, float fStep)
{
    Audio_Update(fStep);
    AudioEvent_PauseUpdate();
    DMV_UpdateFlashButtons(nullptr);
    DMV_MovieUpdateHandler(uiFrame, fStep);
    // The instant-replay screen runs a viewer frame at each start of frame while it is up; the
    // screen is not built, so its frame is run from here.
    if (Replay_replay.bShellIsActive != 0)
        Pause_UpdateDebugMenu(uiFrame, fStep);
    HUD_SetLoadedFromFile(0);
}
