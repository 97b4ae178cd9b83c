// The pause mode: entering it, choosing the pause menu, the pause and substitution menus' buttons,
// the quit dialogs, the controller-removed check and dialog, the check for a real pitcher on the
// mound, and the way back to the game.

#include <cmath>
#include <cstdio>

#include "src/audio/Audio.h"
#include "src/audio/AudioEvent.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/save/SaveGame.h"
#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "src/game/GameInit.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Dialog.h"
#include "src/movie/FilmLoop.h"
#include "src/movie/PPix.h"
#include "src/render/DynamicObjects.h"
#include "src/render/GameCam.h"
#include "src/replay/CutScene.h"
#include "src/replay/GameReplay.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/Bullpen.h"
#include "src/shell/Hud.h"
#include "src/shell/HudState.h"
#include "src/shell/Lineup.h"
#include "src/shell/Pause.h"
#include "src/shell/PreGame.h"
#include "src/shell/PreGameAudio.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats/StatsViews.h"

namespace
{

// The movie's control owner is a port + 1 (0: nobody).
void _GiveMovieTo(int iPort)
{
    DMV_SetControlOwner(nullptr, 0);
    // Port 0 becomes owner 1 and port 3 becomes owner 4; a port of -1 gives 0, which leaves the
    // movie with nobody.
    DMV_SetControlOwner(nullptr, iPort + 1);
}

const Team_tTeam* _Team(int iSide)
{
    // Any value other than GEvt_HomeTeam gives the visitors. The pointer can be null, so callers
    // test it before use.
    return iSide == GEvt_HomeTeam ? Team_pteamHome : Team_pteamAway;
}

// Control mode 1: the computer plays the side.
bool _ComputerSide(int iSide)
{
    const Team_tTeam* pteam = _Team(iSide);
    // A side with no team or no settings counts as not played by the computer, so
    // HUD_GetPauseScreen can still offer it the full menu.
    return pteam != nullptr && pteam->psettings != nullptr &&
           pteam->psettings->XXX_iControlMode == 1;
}

// The menus _InGame_CBH passes to _PauseMenu with bFull set. HUD_GetPauseScreen picks the Pause2
// ones between pitches; it does not return the Pause5 ones, but they get the same button handling
// when they are up.
bool _IsFullPauseMenu(dmvSymbolType s)
{
    return s == dmvsym_Pause2_Menu || s == dmvsym_Pause2_Replay_Menu || s == dmvsym_Pause5_Menu ||
           s == dmvsym_KSC_Pause2_Menu || s == dmvsym_KSC_Pause2_Replay_Menu ||
           s == dmvsym_KSC_Pause5_Menu;
}

// The menus for a pause during a play, for a computer side and for the home run derby. _PauseMenu
// runs them with bFull clear: the substitutions button gets no handling there and the quit
// button's own move is vetoed.
bool _IsLimitedPauseMenu(dmvSymbolType s)
{
    return s == dmvsym_Pause3_Menu || s == dmvsym_Pause4_Menu || s == dmvsym_KSC_Pause3_Menu ||
           s == dmvsym_KSC_Pause4_Menu || s == dmvsym_Pause_BLC_Menu ||
           s == dmvsym_Pause_BLCReplay_Menu;
}

bool _IsSubstitutionMenu(dmvSymbolType s)
{
    return s == dmvsym_Substitutions_Menu || s == dmvsym_Substitutions2_Menu ||
           s == dmvsym_Substitutions3_Menu;
}

// A pitcher of the side who has not played in this game yet.
bool _HasPitcherToBringIn(GEvt_tSide iSide)
{
    // The list ends with a blank entry, so a further condition has to go in front of it and the
    // array has to grow with it.
    const Stats_tAccessInfo aCriteria[4] = {{Stats_kPlayer_Side_Key, uint32_t(iSide)},
                                            {Stats_kIsNotInGame_key, 0},
                                            {Stats_kPlayer_Pos_Key, GEvt_kPitcher},
                                            {}};
    return Stats_FindNextPlayer(nullptr, aCriteria, 0) != nullptr;
}

// Handlers return this to refuse the movie's own reaction to a button, mostly where they have
// already sent it elsewhere; returning nullptr leaves the event to the movie.
void* _Veto()
{
    return DMV_AnswerVeto();
}

// ---- team options ----

Game_tUserOptions* _Options(int iSide)
{
    const Team_tTeam* pteam = _Team(iSide);
    // This points at the team's own options, so a write through it takes effect at once. Null
    // means the side has no team, or the team has no options.
    return pteam != nullptr ? pteam->poptions : nullptr;
}

// Turns a negative choice into 0. The callers narrow many of these values to uint8_t, where a
// choice of -1 would otherwise be stored as 255.
int _Value(const RuleS_tRule& rule)
{
    return rule.iChoiceValue < 0 ? 0 : rule.iChoiceValue;
}

void _PlaySwitchSideEffect()
{
    // The inner call starts the sound and its result names that sound to the volume call, so the
    // volume is set on this one effect.
    Audio_EffectSetVolume(
        Audio_EffectPlay(sfk_menu_move_up_down, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

void* _AnswerClubOptionsName(DMV_CallBackInfo* pInfo)
{
    // The title follows the side whose options are being edited, which the X button switches, and
    // not the side that owns the controls.
    const int iTeam = _hudDisplayInfo.iOptionsChangeSide == GEvt_HomeTeam
                          ? Preg_ShellGameSettings.nHomeTeamInx
                          : Preg_ShellGameSettings.nAwayTeamInx;
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeam);
    // The precision caps the copy at the size of the name array, so a name that fills it without a
    // terminator is not read past its end. The sizeof is not evaluated, so it is valid even when
    // pTeam is null.
    return DMV_AnswerText(pInfo, "%.*s Options", int(sizeof(pTeam->aNAME)),
                          pTeam != nullptr ? pTeam->aNAME : "");
}

}  // namespace

void _CopyOptionsToScreen(GEvt_tSide iSide)
{
    // Difficulty and swing info belong to the game rather than to a side, so they are loaded
    // before the side's options are looked up and are shown even when the side has none.
    const Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    AI_DIFFICULTYRule.iChoiceValue = int16_t(o.iAIDifficulty);
    SWING_INFORule.iChoiceValue = int16_t(Preg_ShellGameSettings.bSwingInfo != 0);
    const Game_tUserOptions* p = _Options(iSide);
    // The side rows keep the values they last held when there are no options to read.
    if (p == nullptr)
        return;
    ERRORSRule.iChoiceValue = int16_t(p->eErrors);
    // Flags are reduced to 0 or 1 here and below, because the rule holds the number of a choice
    // and a flag may be stored as some other non-zero value.
    PITCHER_FATIGUERule.iChoiceValue = int16_t(p->boolPitcherFatigue != 0);
    K_ZONERule.iChoiceValue = int16_t(p->boolVisibleStrikeZone != 0);
    PITCH_CURSORRule.iChoiceValue = int16_t(p->boolVisiblePitchCursor != 0);
    BATTING_CURSORRule.iChoiceValue = int16_t(p->eBattingCursorSize);
    PITCH_SPEEDRule.iChoiceValue = int16_t(p->ePitchSpeed);
    VARIABLE_PITCH_CURSORRule.iChoiceValue = int16_t(p->eVariablePitchCursor);
    PITCH_PREVIEWRule.iChoiceValue = int16_t(p->boolPitchPreview != 0);
    BATTING_CONTROLRule.iChoiceValue = int16_t(p->eBattingControl);
    FIELD_LOCKRule.iChoiceValue = int16_t(p->boolFieldLock != 0);
}

void _CopyOptionsFromScreen(GEvt_tSide iSide)
{
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    o.iAIDifficulty = uint8_t(_Value(AI_DIFFICULTYRule));
    Preg_ShellGameSettings.bSwingInfo = _Value(SWING_INFORule);
    // Errors and fatigue are one rule of the game: both sides take them.
    for (const int iOther : {GEvt_VisitTeam, GEvt_HomeTeam})
    {
        // A side without options is passed over and the other one is still written.
        if (Game_tUserOptions* p = _Options(iOther))
        {
            p->eErrors = uint8_t(_Value(ERRORSRule));
            p->boolPitcherFatigue = _Value(PITCHER_FATIGUERule);
        }
    }
    // The remaining rows belong to one side, so iSide must be the side the screen was loaded for;
    // with the other one, its settings would be overwritten by values it never showed.
    Game_tUserOptions* p = _Options(iSide);
    if (p == nullptr)
        return;
    p->boolVisibleStrikeZone = _Value(K_ZONERule);
    p->boolVisiblePitchCursor = _Value(PITCH_CURSORRule);
    p->eBattingCursorSize = uint8_t(_Value(BATTING_CURSORRule));
    p->ePitchSpeed = uint8_t(_Value(PITCH_SPEEDRule));
    p->eVariablePitchCursor = uint8_t(_Value(VARIABLE_PITCH_CURSORRule));
    p->boolPitchPreview = _Value(PITCH_PREVIEWRule);
    p->eBattingControl = uint8_t(_Value(BATTING_CONTROLRule));
    p->boolFieldLock = _Value(FIELD_LOCKRule);
}

namespace
{

// The button that is taking the player off the team options screen. It is kept because the return
// to play waits for endOfScreen, an event that does not say which button caused it.
dmvSymbolType _lastTeamOptionsButton = dmvsym_Null;

// Edits one side's options at a time through the shared rule objects. Values are loaded when the
// screen opens, written back on X, back or advance, and loaded again when X changes the side.
void* _HandleTeamOptionsScreen(DMV_CallBackInfo* pInfo)
{
    const GEvt_tSide iSide = _hudDisplayInfo.iOptionsChangeSide;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        RuleS_SetScreen(USER_OPTIONSRules, nullptr);
        StDisp_SetScreen(0, dmvsym_RULES_SCREEN, 1);
        // Editing starts with the side that owns the controls. The field is set before the copy
        // because the copy takes its side from it; iSide, read above, may still be the side from
        // an earlier visit.
        _hudDisplayInfo.iOptionsChangeSide = GEvt_tSide(_hudDisplayInfo.iControlOwnerSide);
        _CopyOptionsToScreen(_hudDisplayInfo.iOptionsChangeSide);
        _lastTeamOptionsButton = dmvsym_Null;
        return nullptr;
    case dmvsym_stringDataRequest:
        if (pInfo->field == dmvsym_TeamName_Field)
            return _AnswerClubOptionsName(pInfo);
        return nullptr;
    case dmvsym_XButton:
        // The old side is saved before the other side's values are loaded, since both use the same
        // rule objects and the edits would be lost.
        _CopyOptionsFromScreen(iSide);
        // The comparison is 1 for the home side, giving side 0, and 0 for the visitors, giving
        // side 1.
        _hudDisplayInfo.iOptionsChangeSide = GEvt_tSide(1 - (iSide == GEvt_HomeTeam));
        _CopyOptionsToScreen(_hudDisplayInfo.iOptionsChangeSide);
        _PlaySwitchSideEffect();
        return _Veto();
    case dmvsym_BackButton:
        _CopyOptionsFromScreen(iSide);
        // Back stores the options as advance does, but endOfScreen then finds no advance and the
        // game stays paused.
        _lastTeamOptionsButton = dmvsym_BackButton;
        return nullptr;
    case dmvsym_advanceButton:
        _CopyOptionsFromScreen(iSide);
        _hudDisplayInfo.bReturnToGame = 1;
        // The movie is sent to the HUD here, but HUD_Pause_ReturnToGame waits for endOfScreen,
        // when this screen has left.
        _lastTeamOptionsButton = dmvsym_advanceButton;
        DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
        return nullptr;
    case dmvsym_actionButton: return _Veto();
    case dmvsym_endOfScreen:
        if (_lastTeamOptionsButton == dmvsym_advanceButton)
            HUD_Pause_ReturnToGame();
        // Cleared so that a later endOfScreen cannot act on an old button.
        _lastTeamOptionsButton = dmvsym_Null;
        return nullptr;
    default: return nullptr;
    }
}

// ---- presentation options ----

float* _Volume(Game_tOptions& o, int iRow)
{
    // Rows 1 to 6 match the entries of _apVolumeRules, so a change of order here needs the same
    // change there. Any other row gives null, and the callers dereference the result without a
    // test, so they must stay within 1 to 6.
    switch (iRow)
    {
    case 1: return &o.fAnnouncerVol;
    case 2: return &o.fPAVol;
    case 3: return &o.fMusicVol;
    case 4: return &o.fCrowdVol;
    case 5: return &o.fUmpireVol;
    case 6: return &o.fGameFXVol;
    default: return nullptr;
    }
}

// Entry 0 is null because the rows are counted from 1; loops over the table start at 1.
RuleS_tRule* const _apVolumeRules[7] = {
    nullptr,           &ANNOUNCER_VOLUMERule, &PA_ANNOUNCER_VOLUMERule, &MUSIC_VOLUMERule,
    &CROWD_VOLUMERule, &UMPIRE_VOLUMERule,    &GAME_FX_VOLUMERule};

// The value of the selected row when it was last looked at. Left and right compare against it to
// tell a real change from a press that changed nothing.
int _iLastPresentationValue = 0;
dmvSymbolType _lastPresentationButton = dmvsym_Null;

// Loads the two rows that belong to a side, vibration and camera; the volumes and the computer
// pitcher camera are shared and are loaded by startOfScreen.
void _LoadSideView(GEvt_tSide iSide)
{
    const Game_tUserOptions* p = _Options(iSide);
    if (p == nullptr)
        return;
    RUMBLE_PACKRule.iChoiceValue = int16_t(p->boolVibration != 0);
    // The list has no pitcher view: a side on it shows the low catcher's.
    USER_CAMERA_VIEWSRule.iChoiceValue =
        int16_t(p->ePitchCam == GAMECAM_PITCHCAM_PITCHER ? int(GAMECAM_PITCHCAM_CATCHERLOW)
                                                         : int(p->ePitchCam));
}

// The counterpart of _LoadSideView. A side that was on the pitcher view was shown the low
// catcher's, and that is what gets stored here, so callers run HUD_ApplyPitcherCamRule afterwards
// to set the view by the rule again.
void _StoreSideView(GEvt_tSide iSide)
{
    Game_tUserOptions* p = _Options(iSide);
    // This setting is shared by both sides, so it is stored even when the side has no options.
    Preg_ShellGameSettings.GameOptions.boolAIPitcherCam = _Value(AI_PITCHER_CAMRule);
    if (p == nullptr)
        return;
    p->boolVibration = _Value(RUMBLE_PACKRule);
    p->ePitchCam = uint8_t(_Value(USER_CAMERA_VIEWSRule));
}

// Answers the value a slider should show, or -1 where it has no row. The slider's place is added
// to the first visible row: with top row 1, Slider_3 gives iRow 3, which is table row 4.
void* _PresentationSlider(DMV_CallBackInfo* pInfo)
{
    const int iSlider = int(pInfo->field) - int(dmvsym_Slider_1);
    const bool bDerby = Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY);
    // The seventh slider gets no row, and in the home run derby the sixth gets none either.
    if (pInfo->field == dmvsym_Slider_7 || (pInfo->field == dmvsym_Slider_6 && bDerby))
        return DMV_AnswerInt(-1);
    int iRow = Rules_GetTopRow() + iSlider;
    // In the derby the fifth slider skips one row: with top row 0 it goes from iRow 4 to 5 and so
    // reads table row 6.
    if (pInfo->field == dmvsym_Slider_5 && bDerby)
        ++iRow;
    const RuleS_tRules* paRules = RuleS_GetScreen();
    // The range 0 to 5 limits the lookup below to table rows 1 to 6.
    if (paRules == nullptr || iRow < 0 || iRow > 5)
        return DMV_AnswerInt(-1);
    // Row n of the window is table row n + 1: the heading row is never shown.
    const RuleS_tRule* pRule = paRules[iRow + 1].pRule;
    return DMV_AnswerInt(pRule != nullptr ? pRule->iChoiceValue : -1);
}

// Runs the sound and camera options. The six volumes are shared and are stored on leaving, while
// vibration and camera belong to one side and are also stored when X changes the side.
void* _PresentationMenu(DMV_CallBackInfo* pInfo)
{
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    const bool bBLC = Preg_ShellGameSettings.nGameType == Preg_BLC_GameType;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
    {
        _hudDisplayInfo.iOptionsChangeSide = GEvt_tSide(_hudDisplayInfo.iControlOwnerSide);
        // Set to 1 when the computer plays at least one side.
        _hudDisplayInfo.bPlayingComp =
            _ComputerSide(GEvt_VisitTeam) || _ComputerSide(GEvt_HomeTeam) ? 1 : 0;
        RuleS_tRules* paRules = HUD_OPTIONSRules;
        // The derby test comes first, so a derby gets the derby table whatever the game type;
        // network games share that table.
        if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) ||
            Preg_ShellGameSettings.nGameType == Preg_Network_GameType)
            paRules = HR_DERBY_HUD_OPTIONSRules;
        else if (Preg_ShellGameSettings.nGameType == Preg_KSC_GameType)
            paRules = KSC_HUD_OPTIONSRules;
        for (int iRow = 1; iRow <= 6; ++iRow)
            _apVolumeRules[iRow]->iChoiceValue = int16_t(std::lround(10.0f * *_Volume(o, iRow)));
        AI_PITCHER_CAMRule.iChoiceValue = int16_t(o.boolAIPitcherCam != 0);
        _LoadSideView(_hudDisplayInfo.iOptionsChangeSide);
        // The volumes are drawn as sliders, not numbers.
        RuleS_SetScreen2(paRules, &_OptionsRuler2, 126);
        StDisp_SetScreen(0, dmvsym_RULES_SCREEN, 1);
        Preg_FilterSwitchAudio(19);
        // A change of 0 reads the selected row without altering it. It is read after the rule
        // table is set, so it belongs to the new screen.
        _iLastPresentationValue = RuleS_ChangeChoice(0);
        _lastPresentationButton = dmvsym_Null;
        return nullptr;
    }
    case dmvsym_stringDataRequest:
        if (pInfo->field != dmvsym_TeamName_Field)
            return nullptr;
        // Options in this game type are not titled with a club's name, which goes with X being
        // ignored below.
        if (bBLC)
            return DMV_AnswerText(pInfo, "%s", "Presentation Options");
        return _AnswerClubOptionsName(pInfo);
    case dmvsym_intDataRequest:
        if (pInfo->field >= dmvsym_Slider_1 && pInfo->field <= dmvsym_Slider_7)
            return _PresentationSlider(pInfo);
        return nullptr;
    case dmvsym_upButton:
    // The selection may now be on another row, so the value is read afresh. Without this, moving
    // from a row at 7 to a row at 3 would make the next left or right press look like a change
    // even if it did nothing.
    case dmvsym_downButton: _iLastPresentationValue = RuleS_ChangeChoice(0); return nullptr;
    case dmvsym_leftButton:
    case dmvsym_rightButton:
    {
        const int v = RuleS_ChangeChoice(0);
        // At the end of a row's range the value stays the same, so no feedback is played.
        if (v != _iLastPresentationValue)
            Preg_AudioFeedbackFromOptions(pInfo, v);
        _iLastPresentationValue = v;
        return nullptr;
    }
    case dmvsym_XButton:
    {
        if (bBLC)
            return nullptr;
        const GEvt_tSide iSide = _hudDisplayInfo.iOptionsChangeSide;
        // The old side must be stored and the camera rule applied before the side changes, because
        // _LoadSideView then overwrites the shared rule objects.
        _StoreSideView(iSide);
        HUD_ApplyPitcherCamRule();
        _hudDisplayInfo.iOptionsChangeSide = GEvt_tSide(1 - (iSide == GEvt_HomeTeam));
        _LoadSideView(_hudDisplayInfo.iOptionsChangeSide);
        _PlaySwitchSideEffect();
        return _Veto();
    }
    case dmvsym_advanceButton:
    case dmvsym_BackButton:
        o.iPresentation = 2;
        for (int iRow = 1; iRow <= 6; ++iRow)
            *_Volume(o, iRow) = float(_Value(*_apVolumeRules[iRow])) * 0.1f;
        _StoreSideView(_hudDisplayInfo.iOptionsChangeSide);
        // This follows _StoreSideView, which has just written both the setting this rule reads and
        // a camera choice the rule may have to replace.
        HUD_ApplyPitcherCamRule();
        _lastPresentationButton = pInfo->action;
        if (pInfo->action == dmvsym_advanceButton)
        {
            // As on the team options screen, advance picks the HUD now and endOfScreen completes
            // the return to play.
            _hudDisplayInfo.bReturnToGame = 1;
            DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
        }
        return nullptr;
    case dmvsym_actionButton: return _Veto();
    case dmvsym_endOfScreen:
        if (_lastPresentationButton == dmvsym_advanceButton)
            HUD_Pause_ReturnToGame();
        _lastPresentationButton = dmvsym_Null;
        return nullptr;
    default: return nullptr;
    }
}

// Remembers the current menu, pauses the game and gives the pause menu to a port (a
// demonstration game ends instead).
void _PauseForPort(int iPort)
{
    // The controller is set first, because the choice of menu goes by the controlling side and the
    // movie is later given to iOwner.
    HUD_SetController(iPort);
    if (Preg_ShellGameSettings.nGameType == Preg_Demo_GameType)
    {
        GInit_GameToShell();
        return;
    }
    Hud_Pause_To_Screen(HUD_GetPauseScreen());
    // The movie changes hands after the pause is requested, and goes to the owner recorded in
    // _hudDisplayInfo.
    _GiveMovieTo(_hudDisplayInfo.iOwner);
}

// Closes itself once the port is back; its end gives the movie back to its owner.
void _ControlRemove_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                             char* pTextBuffer)
{
    // Read afresh for each message, so iControllerRemoved must go on naming the missing port while
    // the dialog is up.
    const int iPort = _hudDisplayInfo.iControllerRemoved;
    switch (iMessage)
    {
    case Dialog_kMessage_NeedText:
        if (pTextBuffer != nullptr)
            std::snprintf(pTextBuffer, DIALOG_TEXT_MAX,
                          "Please reconnect the analog controller (DUALSHOCK>2) to controller "
                          "port %d.",
                          iPort + 1);
        break;
    case Dialog_kMessage_StartOfFrame:
        // The range test comes first so that the attachment query is made for a real port number.
        if (iPort >= 0 && iPort < CON_CONTROLLERS && Btn_ControllerAttached(iPort) != 0)
            dialog_Kill();
        break;
    case Dialog_kMessage_Exit:
    {
        const dmvSymbolType screen = DMV_GetCurrentMenu();
        // The pregame substitution screens set up their own controllers; elsewhere the movie goes
        // back to the owner, if there is one.
        if (screen == dmvsym_PreGameSub_Menu || screen == dmvsym_PreGameSub2_Menu)
            Sub_SetPreGameSubControllers();
        else if (_hudDisplayInfo.iOwner >= 0)
            _GiveMovieTo(_hudDisplayInfo.iOwner);
        // Clearing the flag lets _CheckRemovedControllers look at the ports again, so a second
        // missing controller can then bring up its own dialog.
        _hudDisplayInfo.bDisplayingControllerRemoved = 0;
        break;
    }
    default: break;
    }
}

// Answer 1 ends the game; 2 (the quit dialog only) goes to the in-game save screen first.
void _QuitCheckDialog_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                               char*)
{
    // The answer is read on the exit message alone, so nothing happens while the player is still
    // choosing.
    if (iMessage != Dialog_kMessage_Exit)
        return;
    if (iParm == 1)
        GInit_GameToShell();
    else if (iParm == 2)
    {
        // The game is not ended here: the flag records that the player is quitting while the save
        // screen is up. Opening a pause menu again clears it.
        _hudDisplayInfo.bQuitGame = 1;
        DMV_ForceMenuToMarker(nullptr, dmvsym_InGame_Save_Menu);
    }
}

void _NoSaveQuitCheckDialog_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                     int iParm, char*)
{
    // The dialog without a save choice has one answer that acts, so a 2 is ignored here.
    if (iMessage == Dialog_kMessage_Exit && iParm == 1)
        GInit_GameToShell();
}

void _OpenQuitDialog()
{
    // The game type decides which dialog opens, and the callback has to match it: the plain one
    // must not be given the handler that leads to the save screen.
    const int nType = Preg_ShellGameSettings.nGameType;
    if (nType == Preg_KSC_GameType || nType == Preg_BLC_GameType)
        dialog_Start(dmvsym_NoSave_Quitconfirm_Menu, dmvsym_dialog_choice,
                     _NoSaveQuitCheckDialog_Callback);
    else
        dialog_Start(dmvsym_Quitconfirm_Menu, dmvsym_dialog_choice, _QuitCheckDialog_Callback);
}

// The substitution menu for the pausing side: which changes it can make now.
dmvSymbolType _SubstitutionMenu(GEvt_tSide iSide)
{
    const bool bBench = Sub_HasBenchSubs(iSide) != 0;
    // A side in the field, or one with an empty bench, gets the third menu. A batting side with a
    // bench gets the first menu with a runner on base and the second with the bases empty.
    if (!bBench || iSide != _hudDisplayInfo.iTeamAtBat)
        return dmvsym_Substitutions3_Menu;
    return Player_AnyPlayerOnBase() != 0 ? dmvsym_Substitutions_Menu : dmvsym_Substitutions2_Menu;
}

// Handles the buttons of both groups of pause menus; bFull tells them apart. Resume returns to the
// game at once, while back sets bReturnToGame and lets endOfScreen do it.
void* _PauseMenu(DMV_CallBackInfo* pInfo, bool bFull)
{
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        // Drops a quit begun from an earlier pause that was not carried through.
        _hudDisplayInfo.bQuitGame = 0;
        PPix_ClearControllers();
        Preg_FilterSwitchAudio(35);
        return nullptr;
    case dmvsym_BackButton:
        _hudDisplayInfo.bReturnToGame = 1;
        DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
        return _Veto();
    case dmvsym_endOfScreen:
        // HUD_Pause_ReturnToGame clears this flag, so a resume that has already run it is not
        // repeated when the screen ends.
        if (_hudDisplayInfo.bReturnToGame != 0)
            HUD_Pause_ReturnToGame();
        return nullptr;
    case dmvsym_advanceButton:
    case dmvsym_actionButton: break;
    default: return nullptr;
    }
    switch (dmvSymbolType(pInfo->itemNumb))
    {
    case dmvsym_Pause_ResumeBtn: HUD_Pause_ReturnToGame(); return _Veto();
    case dmvsym_Pause_QuitBtn:
        _OpenQuitDialog();
        // The full menus let the dialog come up over them; the limited ones refuse the move.
        return bFull ? nullptr : _Veto();
    case dmvsym_Pause_Subs_Btn:
    {
        if (!bFull)
            return nullptr;
        const GEvt_tSide iSide = GEvt_tSide(_hudDisplayInfo.iControlOwnerSide);
        // The computer makes its own changes, so the button does nothing for a side it plays.
        if (_ComputerSide(iSide))
            return _Veto();
        // The veto below stops the button's own move, so the menu chosen here is the one that
        // opens.
        DMV_ForceMenuToMarker(nullptr, _SubstitutionMenu(iSide));
        return _Veto();
    }
    default: return nullptr;
    }
}

void* _SubstitutionsMenu(DMV_CallBackInfo* pInfo)
{
    // Screen and frame events fall through here, because itemNumb is read as a button just for the
    // two press actions.
    if (pInfo->action != dmvsym_advanceButton && pInfo->action != dmvsym_actionButton)
        return nullptr;
    const dmvSymbolType button = dmvSymbolType(pInfo->itemNumb);
    if (button == dmvsym_Pause_ResumeBtn)
    {
        HUD_Pause_ReturnToGame();
        return _Veto();
    }
    if (button != dmvsym_Pause_PinchHitBtn && button != dmvsym_Pause_PinchRunBtn &&
        button != dmvsym_Pause_BullpenBtn && button != dmvsym_Pause_DefChangesBtn)
        return nullptr;
    const GEvt_tSide iSide = GEvt_tSide(_hudDisplayInfo.iControlOwnerSide);
    // The substitution session is started before any of the four screens can open. Pinch hitter,
    // pinch runner and defensive changes then follow the button's own move.
    Sub_StartSubstitutions(iSide, Preg_GameSettings.iDesignatedHitter, 0, 0);
    if (button != dmvsym_Pause_BullpenBtn)
        return nullptr;
    // With the bullpen setting off, the third bullpen menu is used. With it on, a reliever already
    // in the bullpen leads to the second menu, and otherwise the button's own move stands.
    if (Preg_ShellGameSettings.iBullpen == 0)
    {
        DMV_ForceMenuToMarker(nullptr, dmvsym_BullPen3_Menu);
        return _Veto();
    }
    if (Bullpen_RelieverInBullpen(iSide) != 0)
    {
        DMV_ForceMenuToMarker(nullptr, dmvsym_BullPen2_Menu);
        return _Veto();
    }
    return nullptr;
}

// ---- lineups and pitcher status ----

int _Club(int iSide)
{
    return iSide == GEvt_HomeTeam ? Preg_ShellGameSettings.nHomeTeamInx
                                  : Preg_ShellGameSettings.nAwayTeamInx;
}

// Shared by the lineups and pitcher-status screens; both clear it at startOfScreen, so a button
// from one cannot carry over to the other.
dmvSymbolType _lastStatusButton = dmvsym_Null;

// The buttons the lineups and pitcher-status screens share: action refused; advance goes back to
// play once the screen has left.
void* _StatusScreenButtons(DMV_CallBackInfo* pInfo)
{
    switch (pInfo->action)
    {
    case dmvsym_actionButton: return _Veto();
    case dmvsym_BackButton: _lastStatusButton = dmvsym_BackButton; return nullptr;
    case dmvsym_advanceButton:
        _lastStatusButton = dmvsym_advanceButton;
        DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
        return nullptr;
    case dmvsym_endOfScreen:
        if (_lastStatusButton == dmvsym_advanceButton)
            HUD_Pause_ReturnToGame();
        _lastStatusButton = dmvsym_Null;
        return nullptr;
    default: return nullptr;
    }
}

void _ShowLineup(GEvt_tSide iSide)
{
    // The side is remembered because the logo request and the triggers read it later.
    _hudDisplayInfo.iLineupSide = iSide;
    StDisp_SetScreen(0, dmvsym_Lineups_Menu, 1);
    StDisp_SetTeam(0, _Club(iSide));
}

void* _LineupsMenu(DMV_CallBackInfo* pInfo)
{
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        _lastStatusButton = dmvsym_Null;
        _ShowLineup(_hudDisplayInfo.iTeamAtBat);
        Preg_FilterSwitchAudio(16);
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        // With two sides, either trigger simply shows the other one.
        _ShowLineup(GEvt_tSide(1 - (_hudDisplayInfo.iLineupSide == GEvt_HomeTeam)));
        return nullptr;
    case dmvsym_intDataRequest:
        if (pInfo->field == dmvsym_Team_Logo)
            return DMV_AnswerInt(_Club(_hudDisplayInfo.iLineupSide));
        return nullptr;
    default: return _StatusScreenButtons(pInfo);
    }
}

// The pitcher in a bullpen slot, null when the slot is empty.
const Stats_tDBForm* _BullpenPitcher(GEvt_tSide iSide, int iSlot)
{
    // An id of 0 or less means an empty slot, so no player is looked up for it.
    const int iID = Bullpen_GetIDfromSlot(iSide, iSlot);
    return iID > 0 ? Stats_GetPlayerByID(iID) : nullptr;
}

void* _PitcherStatusMenu(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType f = pInfo->field;
    // The field decides the side: the B and home fields listed here mean the home team, and
    // anything else the visitors. A new home field must be added to this list, or it would show
    // the visitors' data.
    const GEvt_tSide iSide = f == dmvsym_PlayerBName_Field || f == dmvsym_PlayerBNumber_Field ||
                                     f == dmvsym_PlayerBHand_Field ||
                                     f == dmvsym_BullpenBName_Field || f == dmvsym_TeamB_Bar1 ||
                                     f == dmvsym_TeamB_Bar2 || f == dmvsym_HomeTeamLogo ||
                                     f == dmvsym_HomeTeam_IntroLogo
                                 ? GEvt_HomeTeam
                                 : GEvt_VisitTeam;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        _lastStatusButton = dmvsym_Null;
        for (int iSlot = 0; iSlot < 3; ++iSlot)
            StDisp_SetScreen(iSlot, dmvsym_PitcherStatus_Menu, iSlot == 0);
        Preg_FilterSwitchAudio(26);
        return nullptr;
    case dmvsym_stringDataRequest:
    {
        const Stats_tDBForm* p = Lineup_GetPlayerFromPosition(iSide, GEvt_kPitcher);
        switch (f)
        {
        case dmvsym_PlayerAName_Field:
        case dmvsym_PlayerBName_Field:
            return DMV_AnswerText(pInfo, "%.*s", int(sizeof p->aGEN_NAME),
                                  p != nullptr ? p->aGEN_NAME : "");
        case dmvsym_PlayerANumber_Field:
        case dmvsym_PlayerBNumber_Field:
            if (p == nullptr)
                return DMV_AnswerText(pInfo, "%s", "");
            // The number is two characters rather than a string with a terminator, so they are
            // printed one by one.
            return DMV_AnswerText(pInfo, "%c%c", p->aGEN_NUMBER[0], p->aGEN_NUMBER[1]);
        case dmvsym_PlayerAHand_Field:
        case dmvsym_PlayerBHand_Field:
            if (p == nullptr)
                return DMV_AnswerText(pInfo, "%s", "");
            return DMV_AnswerText(pInfo, "%c", p->cGEN_THROWS);
        case dmvsym_BullpenAName_Field:
        case dmvsym_BullpenBName_Field:
        {
            const Stats_tDBForm* p0 = _BullpenPitcher(iSide, 0);
            const Stats_tDBForm* p1 = _BullpenPitcher(iSide, 1);
            // Both names go into one text. An empty slot still contributes its empty line, so the
            // second pitcher's name stays in its own place when the first slot is empty.
            return DMV_AnswerText(pInfo, "%.*s\n\n%.*s", int(sizeof p->aGEN_NAME),
                                  p0 != nullptr ? p0->aGEN_NAME : "", int(sizeof p->aGEN_NAME),
                                  p1 != nullptr ? p1->aGEN_NAME : "");
        }
        default: return nullptr;
        }
    }
    case dmvsym_intDataRequest:
        switch (f)
        {
        case dmvsym_TeamA_Bar1:
        case dmvsym_TeamA_Bar2:
        case dmvsym_TeamB_Bar1:
        case dmvsym_TeamB_Bar2:
        {
            // Bar 1 stands for bullpen slot 0 and bar 2 for slot 1, on either team.
            const int iSlot = f == dmvsym_TeamA_Bar2 || f == dmvsym_TeamB_Bar2 ? 1 : 0;
            const int iID = Bullpen_GetIDfromSlot(iSide, iSlot);
            if (iID <= 0)
                return DMV_AnswerInt(0);
            // The bar gets the sum of the two results, so a pitcher losing health shows a
            // different value from one who has the same warmth and is not.
            return DMV_AnswerInt(Bullpen_GetWarmthRating(iID, iSide) +
                                 Bullpen_IsPlayerLosingHealth(iID, iSide));
        }
        case dmvsym_AwayTeamLogo:
        case dmvsym_HomeTeamLogo:
        case dmvsym_AwayTeam_IntroLogo:
        case dmvsym_HomeTeam_IntroLogo: return DMV_AnswerInt(_Club(iSide));
        default: return nullptr;
        }
    default: return _StatusScreenButtons(pInfo);
    }
}

// A port a human side plays that has been pulled out: 0..3, control mode 0, not attached.
bool _PortRemoved(int iPort)
{
    // The range is tested before the array is indexed, so a side with port -1 is never reported as
    // removed.
    return iPort >= 0 && iPort < 4 && Con_acontroller[iPort].iControlMode == 0 &&
           Btn_ControllerAttached(iPort) == 0;
}

// Looks for a missing controller and reacts in one of three ways: side selection for a game loaded
// from a save, a dialog when the help menu object is present, or otherwise an ordinary pause for
// that port.
void _CheckRemovedControllers()
{
    // Nothing is checked while the dialog is up or the check is on hold, otherwise a new one would
    // be opened on each frame.
    if (Preg_ShellGameSettings.nGameType == Preg_Network_GameType ||
        _hudDisplayInfo.bDisplayingControllerRemoved != 0 || _bHudHoldControllerCheck != 0)
        return;
    for (const int iPort :
         {Preg_ShellGameSettings.iAwayCntlrPort, Preg_ShellGameSettings.iHomeCntlrPort})
    {
        // The away port is tested first, and the return at the end of the loop means one missing
        // port is handled per call.
        if (!_PortRemoved(iPort))
            continue;
        if (HUD_IsLoadedFromFile() != 0)
        {
            // A game resumed from a save seats its sides again instead.
            _bHudHoldControllerCheck = 1;
            _hudDisplayInfo.bDisplayingControllerRemoved = 0;
            // The mode and menu are recorded before the movie and the mode are changed, since
            // HUD_Pause_ReturnToGame uses them to find the way back.
            _iModeToReturnTo = uint8_t(AppDir_appdir.GetCurrentMode());
            _iScreenToReturnTo = DMV_GetCurrentMenu();
            DMV_ForceMenuToMarker(nullptr, dmvsym_Loading_ChooseSide_Menu);
            Game_game.bPaused = 1;
            AppDir_appdir.RequestMode(APPDIR_MODE_PAUSE);
        }
        else if (DMV_FindObjectByName(dmvsym_helpmenu) != nullptr)
        {
            // The port is set before the dialog starts, because the callback takes it from here
            // for its text and for the test that closes it.
            _hudDisplayInfo.iControllerRemoved = iPort;
            dialog_Start(dmvsym_InGame_ContRemoved_Dialog, dmvsym_dialog_vmu,
                         _ControlRemove_Callback);
            DMV_SetMenuLatch(nullptr, dmvsym_Null);
            _hudDisplayInfo.bDisplayingControllerRemoved = 1;
        }
        else
        {
            _PauseForPort(iPort);
        }
        return;
    }
}

}  // namespace

dmvSymbolType HUD_GetPauseScreen()
{
    // Replay availability picks between two versions of a menu in each branch below. For example,
    // a human side in the SIGNALS state gets Pause2_Replay with a replay and Pause2 without;
    // during a play the same side gets Pause4 or Pause3.
    const bool bReplay = GameReplay_bIsAvailible() != 0;
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
        return bReplay ? dmvsym_Pause_BLCReplay_Menu : dmvsym_Pause_BLC_Menu;
    const bool bKSC = Preg_ShellGameSettings.nGameType == Preg_KSC_GameType;
    const int iState = Game_game.iState;
    const bool bBetweenPitches = iState == GAME_STATE_STARTNEWPLAY ||
                                 iState == GAME_STATE_SIGNALS || iState == GAME_STATE_SET;
    if (bBetweenPitches && !_ComputerSide(_hudDisplayInfo.iControlOwnerSide))
    {
        if (bReplay)
            return bKSC ? dmvsym_KSC_Pause2_Replay_Menu : dmvsym_Pause2_Replay_Menu;
        return bKSC ? dmvsym_KSC_Pause2_Menu : dmvsym_Pause2_Menu;
    }
    if (bReplay)
        return bKSC ? dmvsym_KSC_Pause4_Menu : dmvsym_Pause4_Menu;
    return bKSC ? dmvsym_KSC_Pause3_Menu : dmvsym_Pause3_Menu;
}

void HUD_ApplyPitcherCamRule()
{
    Game_tUserOptions* pBat = _Options(_hudDisplayInfo.iTeamAtBat);
    Game_tUserOptions* pField = _Options(_hudDisplayInfo.iTeamInField);
    const bool bBatComputer = _ComputerSide(_hudDisplayInfo.iTeamAtBat);
    const bool bFieldComputer = _ComputerSide(_hudDisplayInfo.iTeamInField);
    if (Preg_ShellGameSettings.GameOptions.boolAIPitcherCam != 0)
    {
        // The human watches the computer's pitcher from behind him.
        if (bBatComputer && pBat != nullptr)
            pBat->ePitchCam = GAMECAM_PITCHCAM_PITCHER;
        else if (bFieldComputer && pField != nullptr)
            pField->ePitchCam = GAMECAM_PITCHCAM_PITCHER;
        return;
    }
    if (pBat != nullptr && pBat->ePitchCam == GAMECAM_PITCHCAM_PITCHER)
        pBat->ePitchCam = GAMECAM_PITCHCAM_CATCHERLOW;
    else if (pField != nullptr && pField->ePitchCam == GAMECAM_PITCHCAM_PITCHER)
        pField->ePitchCam = GAMECAM_PITCHCAM_CATCHERLOW;
}

int Hud_Pause_To_Screen(dmvSymbolType marker)
{
    // The current menu must be read before the movie is sent away, or the pause menu itself would
    // be remembered as the place to return to. The mode to return to is not touched here.
    _iScreenToReturnTo = DMV_GetCurrentMenu();
    DMV_ForceMenuToMarker(nullptr, marker);
    Game_game.bPaused = 1;
    AppDir_appdir.RequestMode(APPDIR_MODE_PAUSE);
    return 1;
}

void Hud_Start_Pause(int iController)
{
    _PauseForPort(iController);
}

void HUD_Pause_ReturnToGame()
{
    for (int i = 0; i < 4; ++i)
        Con_acontroller[i].iControlMode = Con_acontroller[i].enumOldWhoActivated;
    // Tested before the menu check below, which may replace the remembered mode with the game
    // mode.
    if (_iModeToReturnTo == APPDIR_MODE_CUTSCENE)
        Cut_cutscene.bIsActive = 1;
    if (AppDir_emodeDirtyPause != APPDIR_MODE_NULL)
    {
        // A pause that broke into a play starts it again rather than resuming half of it.
        const int iRequest = Game_game.iStateChangeRequest;
        // A requested state counts ahead of the current one, because it is the state the game is
        // about to enter. In the derby the play starts again just when no request is pending.
        const bool bPending = iRequest != GAME_STATE_NULL;
        const int iState = bPending ? iRequest : Game_game.iState;
        if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY)
                ? !bPending
                : Game_StateRequiresDirtyPauseToBeNull(Game_enumState(iState)) != 0)
            Game_CheckForShellStartNewPlay();
    }
    DMV_ResetStack();
    dmvSymbolType screen = _iScreenToReturnTo;
    // With no menu remembered, the HUD is the default.
    if (screen == dmvsym_Null)
        screen = dmvsym_HUD_Menu;
    if (screen == dmvsym_QuickKey_Menu || screen == dmvsym_QuickKey2_Menu ||
        screen == dmvsym_PitcherStatus_Menu || screen == dmvsym_Lineups_Menu ||
        screen == dmvsym_Replay_Menu)
    {
        // These menus are not returned to. Both values change together and before they are used:
        // pausing from the replay menu thus ends on the HUD, in the game mode and with bPaused 0.
        screen = dmvsym_HUD_Menu;
        _iModeToReturnTo = APPDIR_MODE_GAME;
    }
    // Stays 1 when the remembered mode is itself the pause mode, so going back to another paused
    // screen does not start play.
    Game_game.bPaused = _iModeToReturnTo == APPDIR_MODE_PAUSE ? 1 : 0;
    AppDir_appdir.RequestMode(AppDir_eMode(_iModeToReturnTo));
    DMV_ForceMenuToMarker(nullptr, screen);
    // Both are reset after use, so a later pause that records no mode returns to the game mode.
    _iModeToReturnTo = APPDIR_MODE_GAME;
    _iScreenToReturnTo = dmvsym_Null;
    Event_Publish(EVENT_TYPE_endPause, 0, 0);
    _hudDisplayInfo.bReturnfromInjury = 0;
    _hudDisplayInfo.bReturnToGame = 0;
    SaveGame_MakeDirty();
    // The batting control can be changed on the team options screen, so the power bar is set again
    // to match it. Without a batting team or options, it is sent 0.
    const Team_tTeam* pBatting = Team_pteamOffense;
    const bool bPowerPro = pBatting != nullptr && pBatting->poptions != nullptr &&
                           pBatting->poptions->eBattingControl == GAME_POWERPRO_HITTING;
    FilmLoop_SendMsg(HUD_FL_POWERBAR, bPowerPro ? HUD_FLS_POWER : 0);
}

void Hud_CheckForValidPitcher()
{
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
        return;
    const GEvt_tSide iSide = _hudDisplayInfo.iTeamInField;
    // Before the sides are settled the field may hold neither team, and there is then no mound to
    // check.
    if (iSide != GEvt_VisitTeam && iSide != GEvt_HomeTeam)
        return;
    const Stats_tDBForm* pMound = Lineup_GetPlayerFromPosition(iSide, GEvt_kPitcher);
    // The player's own listed position is compared, not the place he now fills: a fielder standing
    // on the mound passes this line and a real pitcher does not.
    if (pMound == nullptr || pMound->s8GEN_POSITION == GEvt_kPitcher)
        return;
    // Opening the bullpen with nobody to bring in would reopen it at every state change and
    // the game could not go on: the fielder stays on the mound.
    if (!_HasPitcherToBringIn(iSide))
        return;
    // The session is started before the bullpen screen is requested, as _SubstitutionsMenu does.
    Sub_StartSubstitutions(iSide, Preg_GameSettings.iDesignatedHitter, 0, 0);
    Hud_Pause_To_Screen(Preg_ShellGameSettings.iBullpen != 0 ? dmvsym_BullPen_Menu
                                                             : dmvsym_BullPen3_Menu);
    const int iPort = iSide == GEvt_HomeTeam ? Preg_ShellGameSettings.iHomeCntlrPort
                                             : Preg_ShellGameSettings.iAwayCntlrPort;
    // The fielding side gets the controls, whoever held them before, because it has to choose the
    // pitcher.
    DMV_SetControlOwner(nullptr, iPort + 1);
}

int HUD_StartRemovedDialog()
{
    // Set before the dialog opens, so _CheckRemovedControllers does not start a second one. The
    // callback reads iControllerRemoved, so that must already name the port.
    _hudDisplayInfo.bDisplayingControllerRemoved = 1;
    return dialog_Start(dmvsym_InGame_ContRemoved_Dialog, dmvsym_dialog_vmu,
                        _ControlRemove_Callback);
}

// Offers an event to the rules handler, then to the controllers handler, and then to the handler
// of the current menu. The first answer that is not null ends the search, so the menu handlers
// here see just the events the first two left unanswered.
void* _InGame_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    if (void* pAnswer = RuleS_CBH(pInfo))
        return pAnswer;
    if (void* pAnswer = Preg_Controllers_CBH(pInfo))
        return pAnswer;
    if (pInfo->action == dmvsym_startOfFrame)
        _hudDisplayInfo.bDontDrawHud = 0;
    const dmvSymbolType screen = pInfo->subSectionID;
    if (_IsFullPauseMenu(screen))
        return _PauseMenu(pInfo, true);
    if (_IsLimitedPauseMenu(screen))
        return _PauseMenu(pInfo, false);
    if (_IsSubstitutionMenu(screen))
        return _SubstitutionsMenu(pInfo);
    if (screen == dmvsym_TeamSetup_Menu)
        return _HandleTeamOptionsScreen(pInfo);
    if (screen == dmvsym_Presentation_Menu)
        return _PresentationMenu(pInfo);
    if (screen == dmvsym_Lineups_Menu)
        return _LineupsMenu(pInfo);
    if (screen == dmvsym_PitcherStatus_Menu)
        return _PitcherStatusMenu(pInfo);
    return nullptr;
}

void HUD_Pause_OnEntryHandler() {}

void HUD_Pause_OnExitHandler() {}

void HUD_Pause_UpdateHandler(uint32_t uiFrame, float fStep)
{
    DO_UpdateDynamicObjects(fStep);
    Audio_Update(fStep);
    AudioEvent_PauseUpdate();
    DMV_UpdateFlashButtons(nullptr);
    // The movie runs before the replay frame and the controller check, so those two work with the
    // menu this frame has left up.
    DMV_MovieUpdateHandler(uiFrame, fStep);
    // The instant-replay screen runs a viewer frame at each start of frame while it is up; the
    // screen is not built, so its frame is run from here.
    if (Replay_replay.bShellIsActive != 0)
        Pause_UpdateDebugMenu(uiFrame, fStep);
    _CheckRemovedControllers();
    // Cleared after the check, which reads it to choose side selection for a loaded game. Clearing
    // it sooner would send that game down the dialog or pause path.
    HUD_SetLoadedFromFile(0);
}
