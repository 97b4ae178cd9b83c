/*
 * Runs the front-end movie: the title, the main and game mode menus, the options, the controller
 * diagrams, player cards and the scrolling background. _Attract_CBH takes each message from the
 * movie, offers it to the common handler and then to a list of handlers until one answers, and
 * fills leftover statistics fields itself. _MainSel_CBH splits its share by screen. The handlers
 * share _state for timers, the last button, the diagram row and the scroll offset, and put the
 * chosen game type in Preg_ShellGameSettings. Choices that need a confirmation open a dialog,
 * whose callback finishes the work.
 */
#include "src/shell/PreGame.h"

#include <algorithm>
#include <cstdio>

#include "platform/kernel/Diag.h"
#include "platform/rw/RwEngine.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioEffects.h"
#include "src/audio/AudioMusic.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/math/Vector.h"
#include "src/core/memory/Mem.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/movie/Credits.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/PPix.h"
#include "src/movie/Typewriter.h"
#include "src/season/Draft.h"
#include "src/season/Franchise.h"
#include "src/season/FreeAgency.h"
#include "src/season/Season.h"
#include "src/season/Tourney.h"
#include "src/season/Transactions.h"
#include "src/season_screens/Rosters.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/shell/Lineup.h"
#include "src/shell/EndOfGame.h"
#include "src/shell/CreatePlayerScreens.h"
#include "src/shell/Exhibition.h"
#include "src/shell/PreGameAudio.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/shell/ShellMovie.h"
#include "src/shell/Title.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/TeamSummary.h"
#include "src/stats_screens/UserScreens.h"

// The number is the page's count of rows, which bounds the cursor in Preg_Controllers_CBH. The
// order of the entries is the order in which the triggers turn the pages.
const Preg_tControllerScreen attractControllerScreens[Preg_kControllerScreens] = {
    {10, dmvsym_ControllerPitching_Menu}, {7, dmvsym_ControllerBatting_Menu},
    {8, dmvsym_ControllerStealing_Menu},  {12, dmvsym_ControllerBaseRunning_Menu},
    {3, dmvsym_ControllerFielding_Menu},  {7, dmvsym_ControllerFieldingWithBall_Menu},
};
// Preg_Controllers_CBH knows an in-game diagram by this table's address, so it has to stay an
// array of its own.
const Preg_tControllerScreen ingameControllerScreens[Preg_kControllerScreens] = {
    {10, dmvsym_InGame_ControllerPitching_Menu}, {7, dmvsym_InGame_ControllerBatting_Menu},
    {8, dmvsym_InGame_ControllerStealing_Menu},  {12, dmvsym_InGame_ControllerBaseRunning_Menu},
    {3, dmvsym_InGame_ControllerFielding_Menu},  {7, dmvsym_InGame_ControllerFieldingWithBall_Menu},
};

namespace
{

// How long the title waits without a press before the demo starts.
constexpr float kDemoDelaySeconds = 30.0f;
// The clubs that the main menu's exhibition button starts with; the stadium is looked up from the
// home club.
constexpr int kMainExhibitionAway = 4, kMainExhibitionHome = 16;
// _EnsureValidRosters walks clubs 0 to 29 by this count.
constexpr int kClubs = 30;
// The background's three panels: speed (pixels a frame), wrap edge and length, panel offsets.
constexpr int _iScrollBackgroundXSpd = 2, _iScrollBackgroundLeftEdge = -896,
              _iScrollBackgroundSize = 1856, _iScrollOffset2X = 302, _iScrollOffset3X = 602;

// The values stand in the order of the struct's fields. PreGame_ResetState repeats them, so a
// change here has to be made there too.
PreGame_tState _state = {kDemoDelaySeconds, 0.0f, 0, dmvsym_Main_Exhibition_Btn, 0, 0, 0, 0};
// Turned true by the first PreG_InitTitle; later calls restart the music themselves.
bool _bTitleShownOnce = false;

// The screen handlers of the front-end movie, tried in order after the common handler; the
// first answer wins. The statistics pages' handler comes after the user-record and save screens,
// which draw their own row bars on some pages, and before the summary screens, which look at the
// row the statistics handler has just moved. The audio options come after the options list,
// which has changed the row's value by the time they see the key. The long-term mode, roster
// and substitution handlers join as they are built; create-a-player comes after the statistics
// pages' handler, which has moved the pool list's row by the time it looks, and so does the
// roster editor, which reads the edit list's cursor row. The season's handler comes after the
// options list (which has moved the set-up lists' cursor row by the time it looks) and after the
// summary screens' handler, which answers the season's summary and award screens.
using tHandler = void* (*)(DMV_CallBackInfo*);
// The closing null ends the walk in _Attract_CBH and must stay last.
constexpr tHandler _aMainCallbackFuncList[] = {dialog_CBH,
                                               Preg_SwitchAudio,
                                               _PlayerCard_CBH,
                                               _PlayerPic_CBH,
                                               RuleS_CBH,
                                               _MainSel_CBH,
                                               Exhibition_CBH,
                                               Exhibition_PostGame_CBH,
                                               BLC_CBH,
                                               TW_TypeWriter_CBH,
                                               User_CBH,
                                               SaveGame_CBH,
                                               StDisp_MsgHandler,
                                               _AudioOptions_CBH,
                                               TeamSummary_CBH,
                                               Preg_ScrollBackground_CBH,
                                               Season_CBH,
                                               Rosters_CBH,
                                               CreatePlayer_CBH,
                                               Sub_Substitution_CBH,
                                               nullptr};

// The statistics slot whose page fills a text field: the fields of page 0, 1 or 2; -1 for others.
int _StatsSlotOfField(dmvSymbolType field)
{
    // The first and last symbols are markers that lie outside the range, hence the strict
    // comparisons. This relies on the fields of a page being numbered together between their
    // markers.
    if (field > dmvsym_firstPage0Field && field < dmvsym_lastPage0Field)
        return 0;
    if (field > dmvsym_firstPage1Field && field < dmvsym_lastPage1Field)
        return 1;
    if (field > dmvsym_firstPage2Field && field < dmvsym_lastPage2Field)
        return 2;
    return StDisp_GetListFieldSlot(field);
}

// A statistics field no screen handler answered: the text of its slot's page.
void* _AnswerStatsField(DMV_CallBackInfo* pInfo, int nSlot)
{
    // Without room for at least one character after the offset, the request is left unanswered.
    if (pInfo->buffer == nullptr || pInfo->bufferSize <= DMV_kTextOffset)
        return nullptr;
    char* pText = reinterpret_cast<char*>(pInfo->buffer) + DMV_kTextOffset;
    // The length passed is what remains after the offset, capped at 2044: 100 bytes left pass 100,
    // while 4000 left pass 2044. A null from the page still gives an answer, an empty text.
    if (StDisp_GetFieldText(pText, unsigned(std::min(2044, pInfo->bufferSize - DMV_kTextOffset)),
                            nSlot, pInfo->field) == nullptr)
        pText[0] = '\0';
    // The first element holds the offset at which the text was written.
    pInfo->buffer[0] = DMV_kTextOffset;
    return pInfo->buffer;
}

bool _IsPress(const DMV_CallBackInfo* pInfo)
{
    return pInfo->action == dmvsym_advanceButton || pInfo->action == dmvsym_actionButton;
}

bool _HumanUserExists()
{
    return User_GetNextUser(nullptr, SearchCriteria_HumanUserCriteria, 0) != nullptr;
}

void _ChooseQuestion(dmvSymbolType dialog, dialog_tCallback pfCallback)
{
    dialog_Start(dialog, dmvsym_dialog_choice, pfCallback);
}

// The set-up back to the defaults, then the options the user keeps.
void _ResetSetUp()
{
    // The defaults go first; in the other order they would overwrite the options just copied from
    // the saved set.
    Preg_CopyDefaultToCurr();
    Preg_CopySavedToCurrent();
}

void _CloseLongTermModes()
{
    Tourney_Close();
    Season_Close();
    Franchise_Close();
}

// A season, franchise, tournament or challenge left from the menus: nothing of it stays.
void _LeaveMode()
{
    Preg_RestoreStats();
    _CloseLongTermModes();
    FA_AbruptStop();
    Draft_AbruptStop();
    Preg_CopySavedToCurrent();
    SaveGame_MakeClean();
    // With the type null again _ModeLoaded answers false, so the next start of a menu screen does
    // not tear everything down a second time.
    Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
}

bool _ModeLoaded()
{
    const int nType = Preg_ShellGameSettings.nGameType;
    // An exhibition does not count as a loaded mode, so coming back from one to the main menu
    // skips _LeaveMode.
    return nType != Preg_Null_GameType && nType != Preg_Exhibition_GameType;
}

void _StartDemoGame()
{
    PreGameSettings_SetSettings(Preg_Demo_GameType);
    PreGameSettings_SetGameMatchup();
    Preg_InitAllPreGameVars(PRDB_GAMEMODE_EXHIBITION);
}

void* _TitleScreen(DMV_CallBackInfo* pInfo)
{
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        // Both timers start afresh on each visit. The title timer starts at zero, so a press is
        // acted on at the next start of frame, while the demo timer holds the full 30 seconds.
        _state.fShowDemoModeTimer = kDemoDelaySeconds;
        _state.bForceStartAfterDelay = 0;
        _state.fShowTitleScreenTimer = 0.0f;
        Preg_FilterSwitchAudio(119);
        Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
        return nullptr;
    case dmvsym_advanceButton:
        // The press only raises the flag; the start-of-frame case below makes the move, and the
        // veto leaves it to that case.
        _state.bForceStartAfterDelay = 1;
        PreGame_SetQuickStartTeams();
        return DMV_AnswerVeto();
    case dmvsym_actionButton: return DMV_AnswerVeto();
    case dmvsym_startOfFrame:
        _state.fShowTitleScreenTimer -= pInfo->fTimeElapsed;
        // Tested before the demo timer and returning at once, so a press wins over a demo that
        // would have begun in the same frame.
        if (_state.bForceStartAfterDelay && _state.fShowTitleScreenTimer <= 0.0f)
        {
            DMV_ForceMenuToMarker(nullptr, dmvsym_MainSel_Menu);
            _state.bForceStartAfterDelay = 0;
            return nullptr;
        }
        // The test below is true only in the frame that crosses zero. With 0.01 left and a frame
        // of 0.03 the timer falls to -0.02, and -0.02 + 0.03 is above zero, so the demo starts; a
        // frame later -0.05 + 0.03 is not.
        _state.fShowDemoModeTimer -= pInfo->fTimeElapsed;
        // Once: the demo's request stands until the mode changes.
        if (_state.fShowDemoModeTimer <= 0.0f &&
            _state.fShowDemoModeTimer + pInfo->fTimeElapsed > 0.0f)
            _StartDemoGame();
        return nullptr;
    default: return nullptr;
    }
}

void* _MainMenu(DMV_CallBackInfo* pInfo)
{
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        DMV_ResetStack();
        HUD_SetLoadedFromFile(0);
        return nullptr;
    case dmvsym_startOfScreen:
        // Arriving here with a season, challenge or similar still loaded means the player has
        // backed out of it.
        if (_ModeLoaded())
            _LeaveMode();
        Preg_FilterSwitchAudio(39);
        return nullptr;
    // Answers with the button last pressed on this menu, or the exhibition button before the first
    // press.
    case dmvsym_intDataRequest: return DMV_AnswerInt(_state.iMainSelButtonName);
    case dmvsym_advanceButton:
    case dmvsym_actionButton:
        _state.iMainSelButtonName = pInfo->itemNumb;
        if (pInfo->itemNumb == dmvsym_Main_Exhibition_Btn)
        {
            Preg_tShellGameSettings& s = Preg_ShellGameSettings;
            s.nAwayTeamInx = kMainExhibitionAway;
            s.nHomeTeamInx = kMainExhibitionHome;
            // The current and the default stadium both follow the home club, so the team indices
            // have to be set first.
            s.nStadiumInx = s.iDefaultStadium = StadiumDB_GetStadiumIndexByTeam(s.nHomeTeamInx);
            s.nGameType = Preg_Exhibition_GameType;
            // Zero means that a question about a bad roster is now open; the veto keeps the menu
            // in place beneath it. On success the check has already forced the team selection
            // screen.
            if (_EnsureValidRosters(0) == 0)
                return DMV_AnswerVeto();
        }
        return nullptr;
    default: return nullptr;
    }
}

void* _GameModesMenu(DMV_CallBackInfo* pInfo)
{
    if (pInfo->action == dmvsym_startOfScreen)
    {
        Preg_FilterSwitchAudio(35);
        if (_ModeLoaded())
        {
            Preg_CopySavedToCurrent();
            _LeaveMode();
        }
        return nullptr;
    }
    if (!_IsPress(pInfo))
        return nullptr;
    if (pInfo->itemNumb == dmvsym_Main_BigLeague_Btn)
    {
        // The mode starts from the default rosters, so a player with changed ones is asked first.
        // The callback then sets the game type and opens the rules, and only on a yes.
        if (Rosters_ChangedRoster())
        {
            _ChooseQuestion(dmvsym_TradeVerify_Dialog, _BLCRestoreRosters_DialogCallback);
            return DMV_AnswerVeto();
        }
        Preg_ShellGameSettings.nGameType = Preg_BLC_GameType;
        return nullptr;
    }
    if (pInfo->itemNumb == dmvsym_Main_Exhibition_Btn)
    {
        // The teams are chosen before the roster check, which ends by opening the team selection
        // screen.
        PreGame_SetQuickStartTeams();
        Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
        // The check moves the menu itself.
        _EnsureValidRosters(0);
        return DMV_AnswerVeto();
    }
    return nullptr;
}

void* _SportsChallengeMenu(DMV_CallBackInfo* pInfo)
{
    if (pInfo->action == dmvsym_startOfScreen)
    {
        Preg_FilterSwitchAudio(35);
        return nullptr;
    }
    if (pInfo->action == dmvsym_BackButton)
    {
        // The way back uses the previous page only when the main menu is found at that place in
        // the history; otherwise the main menu is forced outright.
        DMV_ForceMenuToMarker(nullptr, DMV_GetPrevMenu(-4) == dmvsym_MainSel_Menu
                                           ? dmvsym_PreviousPage
                                           : dmvsym_MainSel_Menu);
        return DMV_AnswerVeto();
    }
    if (!_IsPress(pInfo))
        return nullptr;
    if (pInfo->itemNumb == dmvsym_PlayChallenge_Btn)
    {
        // A challenge is tied to a user record, so at least one human user must exist. With one,
        // the overwrite question comes up and its callback does the set-up; without one, the
        // dialog only informs and has no callback.
        if (_HumanUserExists())
        {
            Preg_ShellGameSettings.nGameType = Preg_KSC_GameType;
            _ChooseQuestion(dmvsym_OverWriteCheckKSC_Menu, _KSCOverWriteCheckDialog_Callback);
        }
        else
        {
            _ChooseQuestion(dmvsym_KSC_NeedAUserToPlay_Dialog, nullptr);
        }
        return DMV_AnswerVeto();
    }
    // These two pages also need a human user, since they show what such users have scored.
    if ((pInfo->itemNumb == dmvsym_ChallengeAverages_Btn ||
         pInfo->itemNumb == dmvsym_GameRecords_Btn) &&
        !_HumanUserExists())
    {
        _ChooseQuestion(dmvsym_KSC_NeedAUserToScore_Dialog, nullptr);
        return DMV_AnswerVeto();
    }
    return nullptr;
}

bool _IsAttractControllerScreen(dmvSymbolType screen)
{
    return std::any_of(std::begin(attractControllerScreens), std::end(attractControllerScreens),
                       [screen](const Preg_tControllerScreen& c) { return c.screen == screen; });
}

// The options screen, the front-end diagrams and the credits.
void* _OptionsAndDiagrams(DMV_CallBackInfo* pInfo)
{
    if (pInfo->subSectionID == dmvsym_GameOptions_Menu)
    {
        if (pInfo->action == dmvsym_startOfScreen)
        {
            Preg_FilterSwitchAudio(3);
            return nullptr;
        }
        if (_IsPress(pInfo) && pInfo->itemNumb == dmvsym_ResetOptions_Btn)
        {
            _ChooseQuestion(dmvsym_Preg_ResetOptions_Dialog, _ResetOptions_DialogCallback);
            return DMV_AnswerVeto();
        }
    }
    // Reached by the diagram screens and by whatever the options branch above did not answer. The
    // diagrams' handler returns null for a screen outside its tables, which lets the credits look
    // at the message next.
    if (void* pAnswer = Preg_Controllers_CBH(pInfo))
        return pAnswer;
    return Credits_HandleCreditsScreen(pInfo);
}

// The diagram table and row of a screen, or null.
const Preg_tControllerScreen* _FindDiagram(dmvSymbolType screen, int* piRow)
{
    // The front-end table is searched first. The row is written only on a match, so after a null
    // answer it keeps the caller's value.
    for (const Preg_tControllerScreen* pTable : {attractControllerScreens, ingameControllerScreens})
        for (int i = 0; i < Preg_kControllerScreens; ++i)
            if (pTable[i].screen == screen)
            {
                *piRow = i;
                return pTable;
            }
    return nullptr;
}

}  // namespace

const PreGame_tState& PreGame_GetState()
{
    return _state;
}

void PreGame_ResetState()
{
    _state = {kDemoDelaySeconds, 0.0f, 0, dmvsym_Main_Exhibition_Btn, 0, 0, 0, 0};
    PreGame_ResetStartupTransition();
    _bTitleShownOnce = false;
}

void* _Attract_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    // Set again at each start of frame. The two substitution screens are left out so that the
    // owners chosen for them are not overwritten here.
    if (pInfo->action == dmvsym_startOfFrame && pInfo->subSectionID != dmvsym_PreGameSub_Menu &&
        pInfo->subSectionID != dmvsym_PreGameSub2_Menu)
        DMV_SetControlOwner(nullptr, 100);
    if (void* pAnswer = DMV_Generic_CBH(pInfo))
        return pAnswer;
    for (const tHandler* ppf = _aMainCallbackFuncList; *ppf != nullptr; ++ppf)
        if (void* pAnswer = (*ppf)(pInfo))
            return pAnswer;
    // Comes after the walk so that a screen's own handler can claim a statistics field first. A
    // negative slot means the field belongs to no page and falls through.
    if (pInfo->action == dmvsym_stringDataRequest && _StatsSlotOfField(pInfo->field) >= 0)
        return _AnswerStatsField(pInfo, _StatsSlotOfField(pInfo->field));
    // Scroll bars that no handler has claimed get their own film loop record back as it stands.
    if (pInfo->action == dmvsym_filmLoopInfoRequest &&
        (pInfo->field == dmvsym_scrollV1_floop || pInfo->field == dmvsym_scrollV2_floop))
        return DMV_FilmLoopOf(pInfo);
    // The month calendar's cell, drawn again for every day of slot 0's month.
    if (pInfo->action == dmvsym_spriteInfoRequest && pInfo->field == dmvsym_calendar_dayrect__PC1)
        return StDisp_MakeCalendar(nullptr, DMV_SpriteOf(pInfo), 0, pInfo->field);
    return nullptr;
}

void* _MainSel_CBH(DMV_CallBackInfo* pInfo)
{
    // The movie asks for its first marker before it has a screen, hence the null section. The
    // answer comes from the start-up transition, and the shell mode is requested along with it.
    if (pInfo->action == dmvsym_markerDataRequest && pInfo->field == dmvsym_startupMarker &&
        pInfo->subSectionID == dmvsym_Null)
    {
        AppDir_appdir.RequestMode(APPDIR_MODE_SHELLDMV);
        return DMV_AnswerInt(PreGame_ProcessStartupTransisiton());
    }
    switch (pInfo->subSectionID)
    {
    case dmvsym_Title_Scrn: return _TitleScreen(pInfo);
    case dmvsym_MainSel_Menu: return _MainMenu(pInfo);
    case dmvsym_GameModes_Menu: return _GameModesMenu(pInfo);
    case dmvsym_KSC_MainSel_Menu: return _SportsChallengeMenu(pInfo);
    case dmvsym_GameOptions_Menu:
    case dmvsym_Credits_Menu: return _OptionsAndDiagrams(pInfo);
    // Diagram screens are found through the table, so one added there is routed without a case of
    // its own here.
    default:
        return _IsAttractControllerScreen(pInfo->subSectionID) ? _OptionsAndDiagrams(pInfo)
                                                               : nullptr;
    }
}

void* Preg_Controllers_CBH(DMV_CallBackInfo* pInfo)
{
    int iRow = 0;
    // Serves both sets of diagrams: the screen's table and row are looked up for each message, and
    // a screen in neither table is left to other handlers.
    const Preg_tControllerScreen* pTable = _FindDiagram(pInfo->subSectionID, &iRow);
    if (pTable == nullptr)
        return nullptr;
    const bool bInGame = pTable == ingameControllerScreens;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        // Each diagram opens with the cursor on its first row, and the wrap below uses that
        // diagram's own row count.
        _state.iControllerRow = 0;
        _state.iMaxControllerRow = pTable[iRow].iRows;
        Preg_FilterSwitchAudio(PREG_AUDIO_kNoAdvance);
        return nullptr;
    case dmvsym_spriteInfoRequest:
        if (pInfo->field != dmvsym_PS2_Controller || DMV_SpriteOf(pInfo) == nullptr)
            return nullptr;
        // Drawn here: no picture of the movie's is asked for.
        PPix_Controller(DMV_SpriteOf(pInfo));
        return nullptr;
    case dmvsym_intDataRequest:
        return pInfo->field == dmvsym_StatLineBackrnd_Pix ? DMV_AnswerInt(_state.iControllerRow)
                                                          : nullptr;
    case dmvsym_upButton:
    case dmvsym_downButton:
    {
        // At least one row, so the remainder below cannot divide by zero.
        const int nRows = std::max(1, _state.iMaxControllerRow);
        const int iStep = pInfo->action == dmvsym_upButton ? -1 : 1;
        // A remainder in C++ keeps the sign of the dividend, so the count is added and the
        // remainder taken again. With 10 rows, up from row 0 gives -1, then 9; down from row 9
        // gives 10, then 0.
        _state.iControllerRow = ((_state.iControllerRow + iStep) % nRows + nRows) % nRows;
        Audio_EffectSetVolume(
            Audio_EffectPlay(sfk_menu_move_up_down, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
        return nullptr;
    }
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
    {
        const int iStep = pInfo->action == dmvsym_leftTrigger ? -1 : 1;
        // The count is added before the remainder so that the left trigger on the first page gives
        // the last one. The next page comes from the same table, so in-game diagrams lead only to
        // in-game diagrams.
        const int iNext = (iRow + iStep + Preg_kControllerScreens) % Preg_kControllerScreens;
        DMV_ForceMenuToMarker(nullptr, pTable[iNext].screen);
        return nullptr;
    }
    case dmvsym_advanceButton:
        // The front-end diagrams do not leave by this button. In the game it leads to the HUD, and
        // the end-of-screen case then lifts the pause.
        if (!bInGame)
            return DMV_AnswerVeto();
        DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
        return nullptr;
    case dmvsym_actionButton: return DMV_AnswerVeto();
    case dmvsym_endOfScreen:
        // At the end of a screen the item tells what closed it. The advance button during a pause
        // goes back to the game and clears the drawn controllers; no item at all drops the
        // screen's frame from the menu stack.
        if (pInfo->itemNumb == dmvsym_advanceButton &&
            AppDir_appdir.GetCurrentMode() == APPDIR_MODE_PAUSE)
        {
            HUD_Pause_ReturnToGame();
            PPix_ClearControllers();
        }
        else if (pInfo->itemNumb == dmvsym_Null)
        {
            DMV_PopMenuStackFrameNoWind(nullptr);
        }
        return nullptr;
    default: return nullptr;
    }
}

void* _PlayerCard_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo->action != dmvsym_playerCardButton)
        return nullptr;
    // The screen decides which statistics slot holds the highlighted player; screens not listed
    // leave the button unanswered.
    int nSlot = -1;
    switch (pInfo->subSectionID)
    {
    case dmvsym_Trny_Rosters_Menu:
    case dmvsym_Franchise_InjuredReserve_Menu:
    case dmvsym_Season_InjuredReserve_Menu:
    case dmvsym_Franchise_Free_Agent_Signings_Menu:
    case dmvsym_Franchise_Free_Agent_Signings2_Menu:
    case dmvsym_Franchise_Player_Performance_Menu:
    case dmvsym_HRDerby_Substitutions:
    case dmvsym_Season_Major_Roster:
    case dmvsym_Season_Minor_Roster:
    case dmvsym_Franchise_Major_Roster:
    case dmvsym_Franchise_Minor_Roster:
    case dmvsym_Season_Draft_Roster_Menu:
    case dmvsym_Season_PitcherRotation_Menu:
    case dmvsym_Trny_PitcherRotation_Menu:
    case dmvsym_Franchise_PitcherRotation_Menu:
    case dmvsym_Franchise_Draft_Menu:
    case dmvsym_Season_UserDraft_Menu:
    case dmvsym_Franchise_AllStar_Menu:
    case dmvsym_Season_AllStar_Menu:
    case dmvsym_Season_BattingLeaders_Menu:
    case dmvsym_Franchise_BattingLeaders_Menu:
    case dmvsym_Trny_Batting_Leaders_Menu:
    case dmvsym_Season_PitchingLeaders_Menu:
    case dmvsym_Franchise_PitchingLeaders_Menu:
    case dmvsym_Trny_Pitching_Leaders_Menu: nSlot = 0; break;
    case dmvsym_HRDerby_Participants: nSlot = 1; break;
    // This screen's slot is not fixed, so it is asked for at each press.
    case dmvsym_Season_TradeRoster_Menu: nSlot = StDisp_GetTradeDispScrn(); break;
    default: return nullptr;
    }
    Stats_tDBForm* pPlayer = StDisp_GetDisplayRecord(nSlot, StDisp_GetRow(nSlot));
    // A row without a record opens no card.
    if (pPlayer == nullptr)
        return nullptr;
    // Set before the card is opened, because _PlayerPic_CBH draws the card's portrait from this
    // current player.
    Exhibition_SetCurrentPlayer(pPlayer);
    DMV_ForceMenuToMarker(nullptr, dmvsym_Player_Card_Scouting_Menu);
    return DMV_AnswerVeto();
}

void* _PlayerPic_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo->action != dmvsym_spriteInfoRequest || pInfo->field != dmvsym_PlayerPicture1_Rect)
        return nullptr;
    const Stats_tDBForm* pPlayer = nullptr;
    // The injured list takes the player under its cursor in slot 0. The card pages take the
    // current player instead, and their range test relies on those screens being numbered in one
    // run.
    if (pInfo->subSectionID == dmvsym_Season_InjuredReserve_Menu)
        pPlayer = StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
    else if (pInfo->subSectionID >= dmvsym_Player_Card_Scouting_Menu &&
             pInfo->subSectionID <= dmvsym_Player_Card_BatRatings_Menu)
        pPlayer = Exhibition_GetCurrentPlayer();
    DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo);
    if (pPlayer == nullptr || pSprite == nullptr)
        return nullptr;
    // Null is returned even after drawing, so the handlers further down the list still see the
    // request.
    PPix_DrawPortrate(pPlayer, pSprite);
    return nullptr;
}

void* Preg_ScrollBackground_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo->action != dmvsym_filmLoopInfoRequest)
        return nullptr;
    // The three panels share one offset, the second and third adding 302 and 602, so they keep
    // their spacing while it moves.
    int iX = 0;
    switch (pInfo->field)
    {
    case dmvsym_ZNTV_BG1: iX = _state.iScrollBackgroundX; break;
    case dmvsym_ZNTV_BG2: iX = _state.iScrollBackgroundX + _iScrollOffset2X; break;
    case dmvsym_ZNTV_BG3: iX = _state.iScrollBackgroundX + _iScrollOffset3X; break;
    default: return nullptr;
    }
    DMV_FilmLoopInfo* pLoop = DMV_FilmLoopOf(pInfo);
    if (pLoop == nullptr)
        return nullptr;
    Vector2_structVector v = {0.0f, 0.0f};
    // The position is read first so that only its x changes and the height set by the movie is
    // kept.
    DMV_GetFilmLoopPosition(pLoop, &v);
    v.fX = float(iX);
    DMV_SetFilmLoopPosition(pLoop, &v);
    // Only the first panel's request moves the offset. If all three did, the background would run
    // three times as fast.
    if (pInfo->field == dmvsym_ZNTV_BG1)
    {
        _state.iScrollBackgroundX -= _iScrollBackgroundXSpd;
        // From 0 the offset steps down by 2 to -896, which is still allowed; the next step gives
        // -898, and adding 1856 puts it at 958 on the right.
        if (_state.iScrollBackgroundX < _iScrollBackgroundLeftEdge)
            _state.iScrollBackgroundX += _iScrollBackgroundSize;
    }
    // A panel at -302 or further left gets null instead of its record. The test uses the position
    // just set, not the offset already moved for the next frame.
    return iX > -_iScrollOffset2X ? pInfo->buffer : nullptr;
}

int _EnsureValidRosters(int bRepair)
{
    // Each club is checked for its roster, then its lineup, then its pitching rotation. Lineups
    // and rotations are put right without asking; a bad roster is rebalanced only when bRepair is
    // set, and otherwise ends the walk with a question and a 0.
    for (int iClub = 0; iClub < kClubs; ++iClub)
    {
        Stats_GTDB_Clear();
        Stats_GTDB_Open(iClub, -1);
        // Kept for _ChangeRoster_DialogCallback, which has no other way to learn which club the
        // question is about.
        _state.iTeamRef = iClub;
        if (Transactions_IsValidRoster(iClub) == 0)
        {
            if (!bRepair)
            {
                Stats_GTDB_Close(0);
                _ChooseQuestion(dmvsym_Rosters_Validate_Dialog, _ChangeRoster_DialogCallback);
                return 0;
            }
            // The club is closed for the rebalance and opened again afterwards, because the lineup
            // check that follows works on the open club.
            Stats_GTDB_Close(0);
            Transactions_RebalanceTeam(iClub, 0);
            Stats_GTDB_Open(iClub, -1);
        }
        if (Lineup_VerifyLineup(iClub) == 0)
        {
            Stats_GTDB_Close(0);
            Lineup_AdjustLineup(iClub, 1);
            Stats_GTDB_Open(iClub, -1);
        }
        if (Lineup_CheckPitchingRotation(iClub) == 0)
        {
            Stats_GTDB_Close(0);
            Lineup_MakePitchingChanges(iClub);
        }
        Stats_GTDB_Close(0);
    }
    // Reached only when the whole walk has finished, so callers do not open the team selection
    // screen themselves.
    DMV_ForceMenuToMarker(nullptr, dmvsym_TeamSelect1_Menu);
    return 1;
}

void Preg_RestoreStats()
{
    Title_ModeShellReLoadStats();
    Rosters_MakeClean();
}

void Preg_KillMode(int bToMainMenu)
{
    _ResetSetUp();
    Preg_RestoreStats();
    _CloseLongTermModes();
    BLC_Close();
    // With zero the caller chooses the next screen.
    if (bToMainMenu)
        DMV_ForceMenuToMarker(nullptr, dmvsym_MainSel_Menu);
}

void Preg_KillGame_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char*)
{
    // Only an exit with answer 1 goes on; other messages and answers change nothing.
    if (iMessage != Dialog_kMessage_Exit || iParm != 1)
        return;
    Mem_PopHeapFunc(-1);
    Preg_KillMode(1);
}

void _ChangeRoster_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
    {
        const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(_state.iTeamRef);
        // A club without a record gives an empty name in the text.
        SaveGame_SetDialogText(
            pText,
            "There is a problem with the %s' roster.  Would you like it to be automatically "
            "fixed?",
            pTeam != nullptr ? pTeam->aNAME : "");
        return;
    }
    // An answer of 0 leaves the roster and the menu as they are.
    if (iMessage != Dialog_kMessage_Exit || iParm == 0)
        return;
    if (iParm == 1)
        Transactions_RebalanceTeam(_state.iTeamRef, 0);
    // The check starts over from club 0, so the next club with a bad roster raises a question of
    // its own; once none is left, the check opens the team selection screen.
    _EnsureValidRosters(0);
}

void _BLCRestoreRosters_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
    {
        SaveGame_SetDialogText(pText, "Starting a Var Ovirad Aradidazo will reset your roster to "
                                      "the default.  Do you wish to continue?");
        return;
    }
    // Any answer but 1 keeps the changed rosters and leaves the game type alone.
    if (iMessage != Dialog_kMessage_Exit || iParm != 1)
        return;
    Preg_ShellGameSettings.nGameType = Preg_BLC_GameType;
    DMV_ForceMenuToMarker(nullptr, dmvsym_BLC_Rules);
    Preg_RestoreStats();
}

void _KSCOverWriteCheckDialog_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char*)
{
    if (iMessage != Dialog_kMessage_Exit || iParm != 1)
        return;
    _CloseLongTermModes();
    // The reset comes before User_KSCSetSettings; the other way round the defaults would wipe out
    // the challenge's settings.
    _ResetSetUp();
    User_KSCSetSettings();
    Preg_RestoreStats();
    DMV_ForceMenuToMarker(nullptr, dmvsym_KSC_TeamSelect_Menu);
}

void _ResetOptions_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char*)
{
    if (iMessage != Dialog_kMessage_Exit || iParm != 1)
        return;
    Preg_CopyDefaultToCurr();
    // Without this copy the next Preg_CopySavedToCurrent would bring the old options back.
    Preg_SavedOptions = Preg_ShellGameSettings;
    SaveGame_SaveAutoSaves();
    // The music choice may have changed with the reset, so it is started again; the offset turns
    // the option's value into a music number.
    Audio_MusicPlayMusicNextFrame(
        Preg_ShellGameSettings.GameOptions.iBackgroundMusic + AUDIO_MUSIC_OPTION_OFFSET, 0);
}

void PreGame_ModeShellDMVAttractOnEntry()
{
    RwFreeListPurgeAllFreeLists();
    // One heap line before the title is set up and one after, each following a purge of the free
    // lists, so the two can be compared in the log.
    Mn_PrintHeapLine(__FILE__, __LINE__);
    // The dialogs' lines go to the run's log.
    DMV_DriverSetEcho(stdout);
    PreG_InitTitle();
    RwFreeListPurgeAllFreeLists();
    Mn_PrintHeapLine(__FILE__, __LINE__);
    HUD_GameOver(0);
}

void PreGame_ModeShellOnExit()
{
    // The movie started by PreG_InitTitle is closed here, along with the music and what the
    // create-a-player screens hold.
    DMV_CloseMovie(nullptr);
    Audio_MusicStop();
    CreatePlayer_Destroy();
}

void PreG_InitTitle()
{
    DMV_Init();
    DMV_StartMovie(&ShellMovie_aMovies[SHELLMOVIE_ATTRACT]);
    // The first time the start-up card check starts the music with the saved options.
    if (!_bTitleShownOnce)
    {
        _bTitleShownOnce = true;
        return;
    }
    // Later visits come here without the start-up check, so the old music is stopped and the
    // chosen one asked for again.
    Audio_MusicStop();
    Audio_MusicPlayMusicNextFrame(
        Preg_ShellGameSettings.GameOptions.iBackgroundMusic + AUDIO_MUSIC_OPTION_OFFSET, 0);
}

void PreG_ShellUpdateHandler(uint32_t uiFrame, float fStep)
{
    // The movie tells whether sound has to be updated from here, so the call is made only on
    // request.
    if (DMV_bIsAudioUpdateRequired())
        Audio_Update(fStep);
    // This loop only logs the button edges of the first two controllers; the presses themselves
    // reach the screens through the movie calls below.
    for (int i = 0; i < 2; i++)
    {
        const Con_tInputs& in = Con_acontroller[i].inputsRemapped;
        for (int b = 0; b < CON_BUTTONS; b++)
        {
            if (in.aiButtonEdgeDown[b])
                DIAG("attract: frame %u controller %d %s down", uiFrame, i, Con_GetButtonName(b));
            if (in.aiButtonEdgeUp[b])
                DIAG("attract: frame %u controller %d %s up", uiFrame, i, Con_GetButtonName(b));
        }
    }
    // The pads move the focus before the movie's frame runs its scripts.
    DMV_UpdateFlashButtons(nullptr);
    DMV_MovieUpdateHandler(uiFrame, fStep);
}
