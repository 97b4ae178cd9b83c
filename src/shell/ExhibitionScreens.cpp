// The exhibition handler's screens besides team select: the game options of every mode, the
// sports-challenge options, the computer-player sliders, the standings, leaders, team and player
// statistics, and the player card's pages.

#include <cstdio>

#include "src/audio/Audio.h"
#include "src/audio/AudioEffects.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/DMV.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/Tourney.h"
#include "src/shell/Exhibition.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"

namespace
{

// Leagues of the statistics pages.
constexpr int _kNationalLeague = 0, _kMajorLeague = 2;
// The team statistics' triggers step through leagues 0 to 2 and wrap at both ends.
constexpr int _kLeagues = 3;
// The gameplay level that takes the saved sliders.
constexpr int _kCustomLevel = 4;
constexpr int _kLogoFrame = 34;
// Distance the highlight moves for each row, in the movie's position units.
constexpr float _kRowHeight = 22.0f;

// Cleared when a screen starts: whether the options file must be written on Back.
bool _bOptionsDirty = false;
// Set only when a slider is changed at the custom level. Changing the level alone does not cause
// the options file to be written.
bool _bSlidersDirty = false;
// True until the first page of a card visit has been set up. Other pages of the same visit also
// get firstOfScreen, and this flag keeps them from pushing the display state again; Back sets it
// once more.
int _bFirst = 1;
// Which list the combined leaders screens show; other code reads it through
// Exhibition_IsBattingLeaders.
int _bOnBattingLeaders = 1;

constexpr const char* _aOptionsSideSelectStrings[] = {"Away Team's Options", "Home Team's Options",
                                                      "Both Teams' Options"};

void _Clip(int iClip)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iClip, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

void _GoTo(dmvSymbolType screen)
{
    DMV_ForceMenuToMarker(nullptr, screen);
}

// Back from an options screen once its rules are stored: the previous page, the movie's own back
// refused.
void* _Back()
{
    _GoTo(dmvsym_PreviousPage);
    return DMV_AnswerVeto();
}

// The season and franchise screens share one rule table, and the other game options screens use
// the exhibition one.
RuleS_tRules* _OptionsTable(dmvSymbolType screen)
{
    return screen == dmvsym_Season_GameOptions_Menu || screen == dmvsym_Franchise_GameOptions_Menu
               ? SEASON_GAMEOPTIONSRules
               : EXHIBITIONRules;
}

Exhibition_tWhichTeamChoice _Choice()
{
    return Exhibition_tWhichTeamChoice(_exhibitionCBHInfo.eWhichTeamChoice);
}

bool _IsGameOptions(dmvSymbolType s)
{
    return s == dmvsym_Options_GameOptions_Menu || s == dmvsym_Exhibition_Rules_Menu ||
           s == dmvsym_Trny_GameOptions_Menu || s == dmvsym_Season_GameOptions_Menu ||
           s == dmvsym_Franchise_GameOptions_Menu;
}

// The rules on screen are a working copy for the current team choice. They are loaded when the
// screen starts or the choice changes, and stored before the choice changes or the screen is left.
// Edits made between those points live only in the rule objects.
void* _GameOptions(DMV_CallBackInfo* pInfo)
{
    _tExhibitionCBHInfo& e = _exhibitionCBHInfo;
    const dmvSymbolType screen = pInfo->subSectionID;
    RuleS_tRules* paRules = _OptionsTable(screen);
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
    {
        // The exhibition rules screen keeps the team choice it finds, because it can switch
        // between the teams. The other screens edit both teams together.
        if (screen != dmvsym_Exhibition_Rules_Menu)
        {
            e.eWhichTeamChoice = Exhibition_kBothChoice;
            _bOptionsDirty = false;
        }
        RuleS_SetScreen(paRules, &_ExhibiitonRulesRuler);
        StDisp_SetScreen(0, dmvsym_RULES_SCREEN, 0);
        // Game types outside these two groups leave bChangeTeamsAllowed as it was.
        const int nType = Preg_ShellGameSettings.nGameType;
        if (nType == 0 || nType == Preg_Exhibition_GameType || nType == 6 || nType == 7)
            e.bChangeTeamsAllowed = 1;
        else if (nType >= Preg_Tournament_GameType && nType <= Preg_Franchise_GameType)
            e.bChangeTeamsAllowed = 0;
        // The general options screen edits the saved options by way of the current settings, so
        // they are copied over before the rules are filled from them. Back copies them the other
        // way.
        if (screen == dmvsym_Options_GameOptions_Menu)
            Preg_CopySavedToCurrent();
        PreGameSettings_SetToOptionsScreen(_Choice());
        // Remembers the difficulty just loaded, so the left and right buttons can tell a change of
        // difficulty from a change of any other rule.
        e.iCurrDifficulty = GAME_DIFFICULTYRule.iChoiceValue;
        Preg_FilterSwitchAudio(10);
        return nullptr;
    }
    case dmvsym_leftButton:
    case dmvsym_rightButton:
        _bOptionsDirty = true;
        if (GAME_DIFFICULTYRule.iChoiceValue != e.iCurrDifficulty)
        {
            e.iCurrDifficulty = GAME_DIFFICULTYRule.iChoiceValue;
            Exhibition_SetGameDifficultyChoice(e.iCurrDifficulty);
        }
        return nullptr;
    case dmvsym_XButton:
        if (screen != dmvsym_Exhibition_Rules_Menu)
            return nullptr;
        _Clip(0);
        // The rules on screen belong to the old choice and must be stored before it changes;
        // loading the new side first would overwrite them.
        PreGameSettings_SetFromOptionsScreen(_Choice());
        // Switches between 0 and 1. A choice of 2, both teams, goes to 0, so this button never
        // leads back to it.
        e.eWhichTeamChoice = uint8_t(e.eWhichTeamChoice + 1 >= 2 ? 0 : e.eWhichTeamChoice + 1);
        PreGameSettings_SetToOptionsScreen(_Choice());
        e.iCurrDifficulty = GAME_DIFFICULTYRule.iChoiceValue;
        return nullptr;
    case dmvsym_stringDataRequest:
        if (pInfo->field != dmvsym_TeamName_Field)
            return nullptr;
        // Limits the index to the last string, so a larger choice value cannot read past the
        // table.
        return DMV_AnswerText(
            pInfo, "%s",
            _aOptionsSideSelectStrings[e.eWhichTeamChoice <= 2 ? e.eWhichTeamChoice : 2]);
    case dmvsym_BackButton:
        // Stored into the current settings on every one of these screens. Only the general options
        // screen goes on to update the saved options, and only after a left or right press; the
        // copy has to come before the save so that the file receives the edits.
        PreGameSettings_SetFromOptionsScreen(_Choice());
        if (screen == dmvsym_Options_GameOptions_Menu && _bOptionsDirty)
        {
            Preg_CopyCurrentToSaved();
            SaveGame_SaveAutoSaves();
        }
        return _Back();
    // Refused so that these buttons do not leave the page; Back is the way out, and it is where
    // the rules are stored.
    case dmvsym_advanceButton:
    case dmvsym_actionButton: return DMV_AnswerVeto();
    default: return nullptr;
    }
}

// Edits the settings through the shared rule objects: the uniform types are copied in when the
// screen starts, and Back copies them out along with the game conditions. Nothing here writes the
// options file.
void* _SportsChallengeOptions(DMV_CallBackInfo* pInfo)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        RuleS_SetScreen2(KSCRules, &_ExhibiitonRulesRuler, 0);
        StDisp_SetScreen(0, dmvsym_RULES_SCREEN, 0);
        Preg_FilterSwitchAudio(10);
        HOMEUNIFORM_TYPERule.iChoiceValue = int16_t(s.eHomeUniformType);
        AWAYUNIFORM_TYPERule.iChoiceValue = int16_t(s.eAwayUniformType);
        return nullptr;
    case dmvsym_BackButton:
        s.iGameConditions = GAME_CONDITIONSRule.iChoiceValue;
        s.eHomeUniformType = HOMEUNIFORM_TYPERule.iChoiceValue;
        s.eAwayUniformType = AWAYUNIFORM_TYPERule.iChoiceValue;
        return _Back();
    case dmvsym_advanceButton:
    case dmvsym_actionButton: return DMV_AnswerVeto();
    default: return nullptr;
    }
}

// Row n of the sliders table (0 the level, 1-6 the sliders).
RuleS_tRule* _SliderRule(int n)
{
    // A null rule ends the table, so the rows are walked from the start instead of indexing
    // straight to n. If the end is at row 3, a request for row 5 returns null there and does not
    // touch rows 4 and 5.
    for (int i = 0; i <= n; ++i)
        if (GAMEPLAY_SLIDERSRules[i].pRule == nullptr)
            return nullptr;
    return GAMEPLAY_SLIDERSRules[n].pRule;
}

// A row the table does not have counts as 0, which draws an empty bar and prints 0.
int _SliderValue(int n)
{
    const RuleS_tRule* pRule = _SliderRule(n);
    return pRule != nullptr ? pRule->iChoiceValue : 0;
}

// Row 0 selects a level and rows 1 to 6 are slider values. Slider changes go into the saved
// options at once when the level is custom, and Back then only has to write the file.
void* _Sliders(DMV_CallBackInfo* pInfo)
{
    _tExhibitionCBHInfo& e = _exhibitionCBHInfo;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        RuleS_SetScreen(GAMEPLAY_SLIDERSRules, &_ExhibiitonRulesRuler);
        PreGameSettings_SetToSlidersScreen(&Preg_GetSavedOptions()->GameOptions);
        // The screen starts at level 1 each time, whatever level was used last. The rule's own set
        // function is preferred, with a plain assignment for a rule that has none.
        e.iGameplayLevel = 1;
        Exhibition_SetAISlidersChoice(1);
        if (GAMEPLAY_LEVELRule.pSetFunc != nullptr)
            GAMEPLAY_LEVELRule.pSetFunc(&GAMEPLAY_LEVELRule, 1);
        else
            GAMEPLAY_LEVELRule.iChoiceValue = 1;
        _bSlidersDirty = false;
        return nullptr;
    case dmvsym_intDataRequest:
        // Slider symbols 1 to 6 map to table rows 1 to 6 by subtraction, which relies on the
        // symbols being consecutive.
        if (pInfo->field >= dmvsym_Slider_1 && pInfo->field <= dmvsym_Slider_6)
            return DMV_AnswerInt(_SliderValue(pInfo->field - dmvsym_Slider_1 + 1));
        return nullptr;
    case dmvsym_spriteInfoRequest:
        if (pInfo->field < dmvsym_Slider_1 || pInfo->field > dmvsym_Slider_6)
            return nullptr;
        // Values are taken as percentages: 75 draws a bar at 0.75 of its width with the left end
        // fixed. Exhibition_ScaleBar limits anything outside 0 to 100.
        return Exhibition_ScaleBar(DMV_SpriteOf(pInfo),
                                   float(_SliderValue(pInfo->field - dmvsym_Slider_1 + 1)) / 100.0f,
                                   false);
    case dmvsym_stringDataRequest:
        if (pInfo->field == dmvsym_StatsDisp_Field)
        {
            // The choice value counts from the rule's basis, while the names start at entry 1 of
            // the text table. With a basis of 1, a choice of 3 gives index 2 and takes entry 3.
            const int iValue = GAMEPLAY_LEVELRule.iChoiceValue - GAMEPLAY_LEVELRule.iChoiceBasis;
            const char* pszName = "";
            if (GAMEPLAY_LEVELRule.paRulesText != nullptr && iValue >= 0 &&
                iValue < Rules_GetChoiceCount(&GAMEPLAY_LEVELRule))
                pszName = GAMEPLAY_LEVELRule.paRulesText[iValue + 1];
            return DMV_AnswerText(pInfo, "%s", pszName != nullptr ? pszName : "");
        }
        // The movie shows the six values in two text fields, four lines in the first and two in
        // the second.
        if (pInfo->field == dmvsym_StatsTopA_Field)
            return DMV_AnswerText(pInfo, "%d\n%d\n%d\n%d\n", _SliderValue(1), _SliderValue(2),
                                  _SliderValue(3), _SliderValue(4));
        if (pInfo->field == dmvsym_StatsBotmA_Field)
            return DMV_AnswerText(pInfo, "%d\n%d\n", _SliderValue(5), _SliderValue(6));
        return nullptr;
    case dmvsym_upButton:
    case dmvsym_downButton:
    {
        const int iRow = Rules_GetDataRow();
        const bool bCustom = GAMEPLAY_LEVELRule.iChoiceValue == _kCustomLevel;
        // Slider rows 1 to 4 are locked unless the level is custom. The level row itself stays
        // unlocked, or there would be no way to reach the custom level.
        RuleS_SetLock(iRow >= 1 && iRow <= 4 && !bCustom ? 1 : 0);
        return nullptr;
    }
    case dmvsym_leftButton:
    case dmvsym_rightButton:
    {
        const int iRow = Rules_GetDataRow();
        // A slider step counts as an edit only at the custom level. On the level row the new level
        // is applied instead, and the saved sliders are not written.
        if (iRow != 0 && GAMEPLAY_LEVELRule.iChoiceValue == _kCustomLevel)
        {
            _bSlidersDirty = true;
            PreGameSettings_SetFromSlidersScreen(&Preg_GetSavedOptions()->GameOptions);
        }
        else if (iRow == 0)
            Exhibition_SetAISlidersChoice(GAMEPLAY_LEVELRule.iChoiceValue);
        e.iGameplayLevel = GAMEPLAY_LEVELRule.iChoiceValue;
        return nullptr;
    }
    case dmvsym_BackButton:
        // The saved options already hold the new values, so this only decides whether the file is
        // written.
        if (_bSlidersDirty)
            SaveGame_SaveAutoSaves();
        return _Back();
    case dmvsym_advanceButton:
    case dmvsym_actionButton: return DMV_AnswerVeto();
    default: return nullptr;
    }
}

// ---- statistics screens ----

void* _Standings(DMV_CallBackInfo* pInfo)
{
    _tExhibitionCBHInfo& e = _exhibitionCBHInfo;
    const dmvSymbolType screen = pInfo->subSectionID;
    switch (pInfo->action)
    {
    // Comes before startOfScreen matters: that case shows whatever league is stored, which without
    // a season is the 0 set here.
    case dmvsym_firstOfScreen: e.iCurrentLeague = 0; return nullptr;
    case dmvsym_startOfScreen:
    {
        StDisp_SetScreen(0, screen, 1);
        StDisp_SetLeague(0, e.iCurrentLeague);
        // The division steps below are counted from sub-screen 0, so it has to be selected first.
        StDisp_SetSubScreen(0, 0);
        if (Season_GetCurrentSeason() != nullptr)
        {
            // The user's own division is shown first.
            const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(Franchise_GetTeam());
            if (pTeam != nullptr)
            {
                // The division code is read as two letters, league and then division. NC gives
                // league 0 and one step; AE gives league 1 and two steps. Any other second letter
                // stays on the first sub-screen.
                e.iCurrentLeague = pTeam->aDIVISION[0] == 'N' ? 0 : 1;
                StDisp_SetLeague(0, e.iCurrentLeague);
                const int iSteps = pTeam->aDIVISION[1] == 'C'   ? 1
                                   : pTeam->aDIVISION[1] == 'E' ? 2
                                                                : 0;
                if (iSteps != 0)
                    StDisp_ChangeSubScreen(0, iSteps, 0, 3);
            }
        }
        Preg_FilterSwitchAudio(40);
        return nullptr;
    }
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        // Switches between leagues 0 and 1 only; the standings have no combined page like the team
        // statistics.
        e.iCurrentLeague = 1 - e.iCurrentLeague;
        StDisp_SetLeague(0, e.iCurrentLeague);
        return nullptr;
    case dmvsym_leftButton:
    case dmvsym_rightButton:
        StDisp_ChangeSubScreen(0, pInfo->action == dmvsym_leftButton ? -1 : 1, 0, 3);
        _Clip(5);
        return nullptr;
    default: return nullptr;
    }
}

bool _IsLeaders(dmvSymbolType s)
{
    return s == dmvsym_Batting_Leaders_Menu || s == dmvsym_Pitching_Leaders_Menu ||
           s == dmvsym_Trny_League_Leaders_Menu || s == dmvsym_Season_LeagueLeaders_Menu ||
           s == dmvsym_Franchise_LeagueLeaders_Menu;
}

// Takes the league as a parameter so that opening the screen can start at the National League
// while a batting or pitching toggle keeps the league in view.
void _ShowLeaders(dmvSymbolType screen, int iLeague)
{
    StDisp_SetScreen(0, screen, 1);
    StDisp_SetScrollBar(0, dmvsym_scrollV1_floop);
    StDisp_SetLeague(0, iLeague);
}

// Reads the row selected in display slot 0, so the answer is tied to the list now on screen.
Stats_tDBForm* _HighlightedRecord()
{
    return StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
}

// Opening the card happens in two steps: the button only starts the move to the card page, and the
// highlighted player is made current when this screen ends.
void* _Leaders(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        _bOnBattingLeaders = 1;
        _ShowLeaders(screen, _kNationalLeague);
        return nullptr;
    case dmvsym_startOfScreen: Preg_FilterSwitchAudio(24); return nullptr;
    case dmvsym_playerCardButton:
        // Without a highlighted player nothing is opened and the press is not refused.
        if (_HighlightedRecord() == nullptr)
            return nullptr;
        _GoTo(dmvsym_Player_Card_Scouting_Menu);
        return DMV_AnswerVeto();
    case dmvsym_endOfScreen:
        // Only now: the leaders list keeps its rows until the screen goes.
        if (Stats_tDBForm* p = _HighlightedRecord())
            Exhibition_SetCurrentPlayer(p);
        return nullptr;
    case dmvsym_leftButton:
    case dmvsym_rightButton:
        StDisp_ChangeSubScreenWSort(0, pInfo->action == dmvsym_leftButton ? -1 : 1, -1);
        _Clip(5);
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        StDisp_ChangeLeague(0, pInfo->action == dmvsym_leftTrigger ? -1 : 1);
        return nullptr;
    case dmvsym_toggleButton:
        // These two screens each show a fixed list; only the tournament, season and franchise
        // screens switch between batting and pitching.
        if (screen == dmvsym_Batting_Leaders_Menu || screen == dmvsym_Pitching_Leaders_Menu)
            return nullptr;
        // Flipped before the screen is set up again, so a call to Exhibition_IsBattingLeaders
        // during the setup sees the new list.
        _bOnBattingLeaders = !_bOnBattingLeaders;
        _ShowLeaders(screen, StDisp_GetLeague(0));
        _Clip(5);
        return nullptr;
    case dmvsym_stringDataRequest:
        if (pInfo->field != dmvsym_Title_Field)
            return nullptr;
        return DMV_AnswerText(pInfo, "%s", _bOnBattingLeaders ? "- BATTING" : "- PITCHING");
    default: return nullptr;
    }
}

bool _IsTeamStats(dmvSymbolType s)
{
    return s == dmvsym_Team_Stats_Menu || s == dmvsym_Trny_Team_Stats_Menu ||
           s == dmvsym_Season_TeamStats_Menu || s == dmvsym_Franchise_TeamStats_Menu;
}

// Rebuilds the display from the stored side and league, so both survive leaving the screen and
// coming back. The sort comes after them and uses the column currently selected.
void _ShowTeamStats(dmvSymbolType screen)
{
    _tExhibitionCBHInfo& e = _exhibitionCBHInfo;
    StDisp_SetScreen(0, screen, 1);
    StDisp_SetSide(0, GEvt_tSide(e.iCurrentSide));
    StDisp_SetLeague(0, e.iCurrentLeague);
    StDisp_SortByColumn(0, StDisp_GetColumn(0));
    StDisp_SetScrollBar(0, dmvsym_scrollV1_floop);
}

// Moves the highlight sprite in place and still returns null. Row 3 puts it at 3 * 22 = 66; row 0
// leaves it with no offset.
void* _RowHighlight(DMV_CallBackInfo* pInfo)
{
    if (pInfo->field != dmvsym_StatLineBackrnd_Pix)
        return nullptr;
    if (DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo))
        DMV_ChangeSpritePosition(pSprite, 0.0f,
                                 _kRowHeight * float(_exhibitionCBHInfo.iCurrentBarRow));
    return nullptr;
}

// The side and league live in _exhibitionCBHInfo, and each change is passed on to display slot 0
// at once. The bar row goes the other way: it is copied from the display after a move so that the
// highlight can follow.
void* _TeamStats(DMV_CallBackInfo* pInfo)
{
    _tExhibitionCBHInfo& e = _exhibitionCBHInfo;
    const dmvSymbolType screen = pInfo->subSectionID;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        e.iCurrentBarRow = 0;
        e.iCurrentBarColumn = 1;
        return nullptr;
    case dmvsym_startOfScreen:
        e.iCurrentBarRow = 0;
        e.iCurrentBarColumn = 1;
        _ShowTeamStats(screen);
        Preg_FilterSwitchAudio(24);
        return nullptr;
    case dmvsym_upButton:
    case dmvsym_downButton: e.iCurrentBarRow = StDisp_GetRow(0); return nullptr;
    case dmvsym_leftButton:
    case dmvsym_rightButton:
        StDisp_ChangeColumn(0, pInfo->action == dmvsym_leftButton ? -1 : 1, 1);
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        // Wraps by hand on the left, because a remainder of -1 would be negative in C++: 0 goes to
        // 2. On the right, 2 goes to 3 % 3 = 0.
        e.iCurrentLeague = pInfo->action == dmvsym_leftTrigger
                               ? (e.iCurrentLeague <= 0 ? _kMajorLeague : e.iCurrentLeague - 1)
                               : (e.iCurrentLeague + 1) % _kLeagues;
        StDisp_SetLeague(0, e.iCurrentLeague);
        return nullptr;
    case dmvsym_toggleButton:
        // Side 0 is batting and 1 is pitching, as the title request below shows.
        e.iCurrentSide = 1 - e.iCurrentSide;
        StDisp_SetSide(0, GEvt_tSide(e.iCurrentSide));
        StDisp_ChangeField(0, 0, 1);
        _Clip(0);
        return nullptr;
    case dmvsym_stringDataRequest:
        if (pInfo->field != dmvsym_Title_Field)
            return nullptr;
        return DMV_AnswerText(pInfo, "%s", e.iCurrentSide == 0 ? " - BATTING" : " - PITCHING");
    case dmvsym_spriteInfoRequest: return _RowHighlight(pInfo);
    default: return nullptr;
    }
}

bool _IsPlayerStats(dmvSymbolType s)
{
    return s == dmvsym_Player_Stats_Menu || s == dmvsym_Trny_Player_Stats_Menu ||
           s == dmvsym_Season_PlayerStats_Menu || s == dmvsym_Franchise_PlayerStats_Menu ||
           s == dmvsym_Season_PostPlayerStats_Menu || s == dmvsym_Franchise_PostPlayerStats_Menu;
}

// The highlighted record becomes the current player as soon as the card button is pressed, before
// the page changes. That differs from the leaders screen, which waits until it ends.
void* _PlayerStats(DMV_CallBackInfo* pInfo)
{
    _tExhibitionCBHInfo& e = _exhibitionCBHInfo;
    const dmvSymbolType screen = pInfo->subSectionID;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        e.iCurrentBarColumn = e.iCurrentBarRow = 0;
        // Set up here and not in startOfScreen, so a start without firstOfScreen keeps the team,
        // column and row the user had reached.
        StDisp_SetScreen(0, screen, 1);
        StDisp_SetTeam(0, Franchise_GetTeam());
        StDisp_SetScrollBar(0, dmvsym_scrollV1_floop);
        return nullptr;
    case dmvsym_startOfScreen: Preg_FilterSwitchAudio(24); return nullptr;
    case dmvsym_playerCardButton:
        e.pCurrentPlayerStats = _HighlightedRecord();
        if (e.pCurrentPlayerStats != nullptr)
            _GoTo(dmvsym_Player_Card_Scouting_Menu);
        // Refused even if no record is highlighted; in that case the button does nothing at all.
        return DMV_AnswerVeto();
    case dmvsym_upButton:
    case dmvsym_downButton: e.iCurrentBarRow = StDisp_GetRow(0); return nullptr;
    case dmvsym_leftButton:
    case dmvsym_rightButton:
        e.iCurrentBarColumn =
            StDisp_ChangeColumn(0, pInfo->action == dmvsym_leftButton ? -1 : 1, 1);
        return nullptr;
    case dmvsym_toggleButton: StDisp_TogglePrintFields(0, 1); return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
    {
        const int iStep = pInfo->action == dmvsym_leftTrigger ? -1 : 1;
        StDisp_ChangeTeam(0, iStep);
        // In tournament and postseason statistics, teams that did not take part are passed over in
        // the direction of the press. The first step is always taken, so the search begins at the
        // neighbouring team.
        if (screen == dmvsym_Trny_Player_Stats_Menu ||
            screen == dmvsym_Season_PostPlayerStats_Menu ||
            screen == dmvsym_Franchise_PostPlayerStats_Menu)
        {
            // Bounded: a bracket without any participant must not spin for ever.
            for (int n = 0; n < 64 && Tourney_TeamParticipated(StDisp_GetTeam(0)) == 0; ++n)
                StDisp_ChangeTeam(0, iStep);
        }
        return nullptr;
    }
    case dmvsym_stringDataRequest:
        if (pInfo->field != dmvsym_Title_Field)
            return nullptr;
        return DMV_AnswerText(pInfo, "%s",
                              StDisp_GetToggleFieldInx(0) == 0 ? " - BATTING" : " - PITCHING");
    case dmvsym_spriteInfoRequest: return _RowHighlight(pInfo);
    default: return nullptr;
    }
}

// ---- the player card ----

bool _IsCardPage(dmvSymbolType s)
{
    return s == dmvsym_Player_Card_Scouting_Menu || s == dmvsym_Player_Card_BatStats_Menu ||
           s == dmvsym_Player_Card_PitchStats_Menu || s == dmvsym_Player_Card_Defense_Menu ||
           s == dmvsym_Player_Card_PitchRatings_Menu || s == dmvsym_Player_Card_BatRatings_Menu;
}

// The pages that load the career history and from which a graph can be opened; the defense page is
// not one of them.
bool _IsStatsPage(dmvSymbolType s)
{
    return s == dmvsym_Player_Card_BatStats_Menu || s == dmvsym_Player_Card_PitchStats_Menu;
}

// The history holds the shown page, so its frame is dropped before the next page replaces it:
// Back from any page returns to the screen that opened the card.
void _ChangePage(dmvSymbolType page)
{
    DMV_PopMenuStackFrameNoWind(nullptr);
    _GoTo(page);
    // Counts page changes since the last firstOfScreen, which sets it back to 0.
    ++_exhibitionCBHInfo.iPlayerCardStackFlag;
}

// The pages form a ring: scouting, statistics, ratings and back to scouting, with right going
// forward and left backward. Batting statistics and defense share the middle place, so a pitcher
// viewing either one goes right to the pitching ratings. An unknown page returns itself.
dmvSymbolType _TriggerPage(dmvSymbolType page, bool bRight, bool bPitcher)
{
    const dmvSymbolType stats =
        bPitcher ? dmvsym_Player_Card_PitchStats_Menu : dmvsym_Player_Card_BatStats_Menu;
    const dmvSymbolType ratings =
        bPitcher ? dmvsym_Player_Card_PitchRatings_Menu : dmvsym_Player_Card_BatRatings_Menu;
    switch (page)
    {
    case dmvsym_Player_Card_Scouting_Menu: return bRight ? stats : ratings;
    case dmvsym_Player_Card_BatStats_Menu:
    case dmvsym_Player_Card_Defense_Menu:
        return bRight ? ratings : dmvsym_Player_Card_Scouting_Menu;
    case dmvsym_Player_Card_PitchStats_Menu:
        return bRight ? dmvsym_Player_Card_PitchRatings_Menu : dmvsym_Player_Card_Scouting_Menu;
    case dmvsym_Player_Card_PitchRatings_Menu:
        return bRight ? dmvsym_Player_Card_Scouting_Menu : dmvsym_Player_Card_PitchStats_Menu;
    case dmvsym_Player_Card_BatRatings_Menu:
        return bRight ? dmvsym_Player_Card_Scouting_Menu : stats;
    default: return page;
    }
}

// A visit runs from the first page until Back and may pass through several pages and graphs. The
// first page pushes the display state and asks for the career history; Back undoes both.
// Everything between relies on pCurrentPlayerStats having been set by the screen that opened the
// card.
void* _CardPage(DMV_CallBackInfo* pInfo)
{
    _tExhibitionCBHInfo& e = _exhibitionCBHInfo;
    const dmvSymbolType page = pInfo->subSectionID;
    Stats_tDBForm* p = e.pCurrentPlayerStats;
    const bool bPitcher = p != nullptr && p->s8GEN_POSITION == 1;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        if (_bFirst)
        {
            StDisp_PushScreens();
            e.iPlayerCardToggleTracker = 0;
            _bFirst = 0;
            _bOpenCareerStats = true;
        }
        // All three display slots get the same page and player, because a ratings page shows up to
        // three tables at once, each filled from its own slot.
        for (int slot = 0; slot < 3; ++slot)
        {
            StDisp_SetScreen(slot, page, 1);
            StDisp_SetPlayer(slot, p);
        }
        Preg_FilterSwitchAudio(16);
        _Clip(7);
        e.iCurrentBarColumn = 0;
        // The page changes counted have already given up their frames (_ChangePage).
        e.iPlayerCardStackFlag = 0;
        Preg_FilterSwitchAudio(34);
        return nullptr;
    case dmvsym_startOfScreen:
        // The read is requested by the first page but done only when a statistics page starts, so
        // a visit without one does not open the archive here. Later calls return early once the
        // history is loaded.
        if (_IsStatsPage(page))
            Exhibition_ReadCareerStats(p);
        return nullptr;
    case dmvsym_endOfScreen:
        if (_IsStatsPage(page))
            StDisp_SetHistoricalCareerIndexFlag(0);
        return nullptr;
    case dmvsym_advanceButton:
    case dmvsym_actionButton:
    case dmvsym_sortButton:
        if (!_IsStatsPage(page))
            return nullptr;
        // The selected column is relative to the first field displayed, so the two are added to
        // find the statistic: column 2 with first field 5 asks for key 7. The type has to be set
        // before the screen change, as the graph computes its scale from it when it opens.
        Exhibition_SetCurrentGraphType(Exhibition_GraphTypeOfKey(
            StDisp_GetStatKey(0, e.iCurrentBarColumn + StDisp_GetField(0))));
        _Clip(5);
        _GoTo(dmvsym_Franchise_CareerStatsGraph_Menu);
        return DMV_AnswerVeto();
    case dmvsym_stringDataRequest:
    {
        // Chooses the slot that fills a rating field. The batting ratings page has no pitching
        // table, so batting takes slot 0 and fielding slot 1; elsewhere they take 1 and 2 behind
        // pitching. The value -1 marks any other field.
        int iSlot = -1;
        if (pInfo->field == dmvsym_PitchRating_Field)
            iSlot = 0;
        else if (pInfo->field == dmvsym_BatRating_Field)
            iSlot = page == dmvsym_Player_Card_BatRatings_Menu ? 0 : 1;
        else if (pInfo->field == dmvsym_FieldRating_Field)
            iSlot = page == dmvsym_Player_Card_BatRatings_Menu ? 1 : 2;
        // The text is written after an offset in the buffer, so a buffer no larger than that
        // offset has no room for any of it.
        if (iSlot < 0 || pInfo->buffer == nullptr || pInfo->bufferSize <= DMV_kTextOffset)
            return nullptr;
        char aText[2048];
        StDisp_GetFieldText(aText, sizeof(aText), iSlot, pInfo->field);
        return DMV_AnswerText(pInfo, "%s", aText);
    }
    case dmvsym_leftButton:
    case dmvsym_rightButton:
    {
        const int iStep = pInfo->action == dmvsym_leftButton ? -1 : 1;
        // The tables on a ratings page are stepped together so that their columns stay in line,
        // two for batting and three for pitching. Only slot 0's result is remembered as the bar
        // column. The scouting page has no column to move.
        if (page == dmvsym_Player_Card_BatRatings_Menu)
        {
            e.iCurrentBarColumn = StDisp_ChangeColumn(0, iStep, 1);
            StDisp_ChangeColumn(1, iStep, 0);
        }
        else if (page == dmvsym_Player_Card_PitchRatings_Menu)
        {
            e.iCurrentBarColumn = StDisp_ChangeColumn(0, iStep, 0);
            StDisp_ChangeColumn(1, iStep, 1);
            StDisp_ChangeColumn(2, iStep, 0);
        }
        else if (page != dmvsym_Player_Card_Scouting_Menu)
            e.iCurrentBarColumn = StDisp_ChangeColumn(0, iStep, 1);
        return nullptr;
    }
    case dmvsym_toggleButton:
        // For a pitcher the button runs through pitching, batting and defense and back to
        // pitching. For a batter it alternates between batting and defense. The scouting and
        // ratings pages ignore it.
        if (page == dmvsym_Player_Card_BatStats_Menu)
            _ChangePage(dmvsym_Player_Card_Defense_Menu);
        else if (page == dmvsym_Player_Card_PitchStats_Menu)
            _ChangePage(dmvsym_Player_Card_BatStats_Menu);
        else if (page == dmvsym_Player_Card_Defense_Menu)
            _ChangePage(bPitcher ? dmvsym_Player_Card_PitchStats_Menu
                                 : dmvsym_Player_Card_BatStats_Menu);
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        _ChangePage(_TriggerPage(page, pInfo->action == dmvsym_rightTrigger, bPitcher));
        return nullptr;
    case dmvsym_BackButton:
        // Undoes the first page's setup: the pushed display state is queued to be popped, the next
        // visit will count as new, and the career history is dropped so that another player cannot
        // inherit it. Back from a graph does not come here, so the history survives the return to
        // the card.
        StDisp_QueuePopScreens();
        _bFirst = 1;
        Exhibition_CloseCareerStats();
        return nullptr;
    default: return nullptr;
    }
}

// Screens whose background logo is answered by Exhibition_CBH itself. The standings, card and
// graph pages are not among them.
bool _HasLogo(dmvSymbolType s)
{
    return _IsGameOptions(s) || s == dmvsym_KSC_Rules_Menu || s == dmvsym_GameplaySliders_Menu ||
           _IsLeaders(s) || _IsTeamStats(s) || _IsPlayerStats(s);
}

}  // namespace

int Exhibition_IsBattingLeaders()
{
    return _bOnBattingLeaders;
}

// Puts the screens and the career graph back to their initial state, including any history still
// loaded from a card visit.
void Exhibition_ResetScreens()
{
    _bOptionsDirty = _bSlidersDirty = false;
    _bFirst = 1;
    _bOnBattingLeaders = 1;
    Exhibition_ResetCareerGraph();
}

// Sends a movie callback to the handler of its screen, chosen by subSectionID. A null result means
// the request was not answered here, which is also what an unknown screen gets.
void* Exhibition_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    const dmvSymbolType s = pInfo->subSectionID;
    // Team selection is passed on before the logo test, so its handler receives all of its own
    // requests.
    if (s == dmvsym_TeamSelect1_Menu || s == dmvsym_KSC_TeamSelect_Menu ||
        s == dmvsym_ChooseSide_Menu || s == dmvsym_Loading_ChooseSide_Menu)
        return Exhibition_HandleSelectScreen(pInfo);
    // Has to come before the screen handlers: they do not know this field and would answer null.
    if (pInfo->action == dmvsym_intDataRequest && pInfo->field == dmvsym_BG_Logo && _HasLogo(s))
        return DMV_AnswerInt(_kLogoFrame);
    if (_IsGameOptions(s))
        return _GameOptions(pInfo);
    if (s == dmvsym_KSC_Rules_Menu)
        return _SportsChallengeOptions(pInfo);
    if (s == dmvsym_GameplaySliders_Menu)
        return _Sliders(pInfo);
    if (s == dmvsym_Team_Standings_Menu || s == dmvsym_Season_TeamStandings_Menu ||
        s == dmvsym_Franchise_TeamStandings_Menu)
        return _Standings(pInfo);
    if (_IsLeaders(s))
        return _Leaders(pInfo);
    if (_IsTeamStats(s))
        return _TeamStats(pInfo);
    if (_IsPlayerStats(s))
        return _PlayerStats(pInfo);
    if (_IsCardPage(s))
        return _CardPage(pInfo);
    // No season handler serves the front end's movie yet: the graph is reached through here.
    if (s == dmvsym_Franchise_CareerStatsGraph_Menu)
        return Exhibition_HandleCareerStatsGraphScreen(pInfo);
    return nullptr;
}
