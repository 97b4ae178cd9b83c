// The season's hub menus: the main menu and its set-up, general-manager, league, management and
// statistics menus, the post-season menus and the postseason's use of the tournament play menu.
// Their real work is the check before the calendar or the ladder: every club is made playable,
// the computer's silently, a human club by the season's automatic choices or by a prompt that
// sends the user to fix it.

#include <cstdio>

#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/Draft.h"
#include "src/season/Franchise.h"
#include "src/season/Minors.h"
#include "src/season/Season.h"
#include "src/season/SeasonRoster.h"
#include "src/season/Tourney.h"
#include "src/season/Transactions.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

namespace
{

// Below this many players a club on average, the league is rebalanced before any play.
constexpr int kMinAvgPlayers = 17;
// The rotation screen needs this many major-league pitchers.
constexpr int kMinRotationPitchers = 9;

bool _IsClub(int iTeam)
{
    return iTeam >= 0 && iTeam < SEASON_CLUB_CNT;
}

// A club belongs to a human when some player index is attached to it. Index 0 is a real player, so
// the test is for not negative rather than for not zero.
bool _IsHuman(int iTeam)
{
    return Season_GetPlayerInxForTeam(iTeam) >= 0;
}

// Several menus call this without knowing whether a season is loaded; with none, nothing is marked
// for saving.
void _MakeDirty()
{
    if (Season_GetCurrentSeason() != nullptr)
        SaveGame_MakeDirty();
}

void _Choice(dmvSymbolType dialog, dialog_tCallback pfCallback)
{
    dialog_Start(dialog, dmvsym_dialog_choice, pfCallback);
}

// The league is short of players: it is rebalanced before the check can run.
bool _LeagueTooSmall()
{
    // An average of exactly 17 passes; 16 opens the dialog.
    if (Season_GetAvgPlayerCnt() >= kMinAvgPlayers)
        return false;
    // The true answer makes the caller drop its whole check, so nothing is fixed or prompted while
    // this dialog is up. The check does not resume by itself here; any further step is up to the
    // dialog's callback.
    dialog_Start(dmvsym_Generic_VMU, dmvsym_dialog_vmu, Season_RebalanceTeams_DialogCallback);
    return true;
}

// A computer club's first fix that applies (the playoff check and the postseason's ladder).
void _FirstFix(int iTeam)
{
    // The else chain makes at most one repair a call. A club with both a bad roster and a bad
    // lineup gets only the rebalancing, and its lineup is not even tested in that call. The minor
    // leagues are not looked at.
    if (!Transactions_IsValidRoster(iTeam))
        Transactions_RebalanceTeam(iTeam, 0);
    else if (!Lineup_VerifyLineup(iTeam))
        Lineup_AdjustLineup(iTeam, 1);
    else if (!Lineup_CheckPitchingRotation(iTeam))
        Lineup_MakePitchingChanges(iTeam);
}

// A human club's first automatic fix that the season's choices allow; false when none applies.
bool _AutoFix(int iTeam)
{
    // Needs a current season, as the pointer is used untested; both callers return early when
    // there is none.
    const Season_tSeasonChoices& c = Season_GetCurrentSeason()->choices;
    // The minors come first and are the one repair that does not ask for a valid roster. A true
    // answer means that one repair was made, not that the club is now free of problems, so callers
    // that care must test it again.
    if (c.bAutoMinors && !Transactions_IsMinorsValid(iTeam))
    {
        Minors_Balance(iTeam);
        return true;
    }
    // An invalid roster blocks the lineup and rotation repairs even when the choices allow them.
    // Nothing here repairs the roster itself, so that problem is left for the user's prompt.
    if (c.bAutoLineups && !Lineup_VerifyLineup(iTeam) && Transactions_IsValidRoster(iTeam))
    {
        Lineup_AdjustLineup(iTeam, 1);
        return true;
    }
    if (c.bAutoPitchers && !Lineup_CheckPitchingRotation(iTeam) &&
        Transactions_IsValidRoster(iTeam))
    {
        Lineup_MakePitchingChanges(iTeam);
        return true;
    }
    // Reached by a club with nothing wrong as well as by one whose problem the choices do not
    // cover; the caller cannot tell the two apart from this answer.
    return false;
}

// The four prompts of a club's first problem, as they apply at one place of the flow.
struct _tPrompts
{
    // Only minors may be null, which skips that test. A null in one of the others would make a
    // failed test look like no problem, and the tests after it would be passed over as well.
    dialog_tCallback roster, minors, lineup, rotation;
};
// For the case where a single human club is left unfixed: only the user's club is then asked
// about.
constexpr _tPrompts _kBeforeSimulate = {Transactions_ChangeRosterBeforeSimulate_DialogCallback,
                                        Transactions_BalanceMinors_DialogCallback,
                                        Lineup_UserChangeBeforeSimulate_DialogCallback,
                                        Lineup_PitchRotationChangeBeforeSimulate_DialogCallback};
// For the walk over the human clubs, which stops at the first one with a problem.
constexpr _tPrompts _kEachClub = {
    Transactions_ChangeRoster_DialogCallback, Transactions_BalanceMinors_DialogCallback,
    Lineup_UserChange_DialogCallback, Lineup_PitchRotationChange_DialogCallback};

// Opens the prompt of the club's first problem (each test leaves the club for its prompt);
// false when the club has none.
bool _PromptFirstProblem(int iTeam, const _tPrompts& p)
{
    // The first failing test picks the prompt and the later tests are not run. With a bad roster
    // and a bad rotation the user is asked about the roster; the rotation comes up only when the
    // check is run again.
    dialog_tCallback pf = nullptr;
    if (!Transactions_IsValidRoster(iTeam))
        pf = p.roster;
    else if (p.minors != nullptr && !Transactions_IsMinorsValid(iTeam))
        pf = p.minors;
    else if (!Lineup_VerifyLineup(iTeam))
        pf = p.lineup;
    else if (!Lineup_CheckPitchingRotation(iTeam))
        pf = p.rotation;
    if (pf == nullptr)
        return false;
    // The prompts share one dialog screen; the callback alone makes them differ.
    _Choice(dmvsym_TradeVerify_Dialog, pf);
    return true;
}

void _Go(dmvSymbolType marker)
{
    DMV_ForceMenuToMarker(nullptr, marker);
}

// Pressing for the pitching-rotation screen: the club needs nine major-league pitchers.
void _EnterRotation(int iTeam, dmvSymbolType dialog, dmvSymbolType rotation)
{
    // Eight pitchers bring up the dialog, nine open the screen.
    if (Season_CountMajorPitchers(iTeam) < kMinRotationPitchers)
        _Choice(dialog, Season_NotEnoughPitchers_DialogCallback);
    else
        _Go(rotation);
}

// The shoulders step the current club over the human clubs; bFollow: the statistics slot 0
// follows it.
void* _Cycle(DMV_CallBackInfo* pInfo, bool bFollow)
{
    if (Season_GetCurrentSeason() == nullptr)
        return nullptr;
    // The left trigger steps back by one and the right one forward. The answer is tested before
    // the statistics follow it, as it need not be a valid club number.
    const int iTeam = Season_SetNextHumanTeamForCBH(pInfo->action == dmvsym_leftTrigger ? -1 : 1);
    if (bFollow && _IsClub(iTeam))
        StDisp_SetTeam(0, iTeam);
    return DMV_AnswerVeto();
}

void* _SaveCheck()
{
    SaveGame_StartSaveCheck(dmvsym_Season_Save_Menu);
    return DMV_AnswerVeto();
}

// The menus treat the advance and action buttons as the same press.
bool _IsPress(dmvSymbolType action)
{
    return action == dmvsym_advanceButton || action == dmvsym_actionButton;
}

bool _IsShoulder(dmvSymbolType action)
{
    return action == dmvsym_leftTrigger || action == dmvsym_rightTrigger;
}

// The club logo field: the club's number.
void* _Logo(DMV_CallBackInfo* pInfo, int iTeam)
{
    // Answers only a number request for this one logo field, and only with a valid club and a
    // season; every other request gets null.
    if (pInfo->action != dmvsym_intDataRequest || pInfo->field != dmvsym_AwayTeamLogo ||
        !_IsClub(iTeam) || Season_GetCurrentSeason() == nullptr)
        return nullptr;
    return DMV_AnswerInt(iTeam);
}

void* _MainMenu(DMV_CallBackInfo* pInfo)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        // Back from here leaves the season (through the save check), so no history is kept.
        DMV_ResetStack();
        // Merely arriving at the main menu marks the season as changed.
        _MakeDirty();
        // This block runs once, since its flag is cleared at the end; later visits to the menu
        // skip both the draft message and the clearing of the atomic units.
        if (_seasonCBHInfo.bFirstTimeThru)
        {
            if (_seasonCBHInfo.iFantasyDraft)
            {
                dialog_Start(dmvsym_Franchise_Message_Dialog, dmvsym_dialog_vmu,
                             Draft_MinorLeague_DialogCallback);
                // Cleared as soon as the message is started, so that the draft is announced a
                // single time.
                _seasonCBHInfo.iFantasyDraft = 0;
            }
            Stats_ClearAllAtomicUnits();
            _seasonCBHInfo.bFirstTimeThru = 0;
        }
        return nullptr;
    case dmvsym_startOfScreen:
        // Set at each start of the screen, not just on the first visit, so the game type is right
        // again after the user has been elsewhere.
        Preg_ShellGameSettings.nGameType = Preg_Season_GameType;
        // A step of 0 asks for no move in either direction, unlike the -1 and 1 of the shoulders.
        if (s != nullptr)
            Season_SetNextHumanTeamForCBH(0);
        return nullptr;
    case dmvsym_BackButton: return _SaveCheck();
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger: return _Cycle(pInfo, true);
    case dmvsym_advanceButton:
    case dmvsym_actionButton:
        // Quit is handled ahead of the dirty mark below, so pressing it goes straight to the save
        // check.
        if (pInfo->itemNumb == dmvsym_Season_Quit_Btn)
            return _SaveCheck();
        _MakeDirty();
        // Only the schedule item is vetoed: Season_CheckBeforeSchedule picks the next screen or
        // dialog itself, and the button's normal action must not run as well.
        if (pInfo->itemNumb != dmvsym_Season_Schedule_Btn)
            return nullptr;
        if (s != nullptr)
            Season_CheckBeforeSchedule();
        return DMV_AnswerVeto();
    default: return nullptr;
    }
}

void* _PostMainMenu(DMV_CallBackInfo* pInfo)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    // Both modes share this handler. The franchise gets only the date, the stack reset and the
    // dirty mark from it; its buttons and shoulders get null.
    const bool bSeason = pInfo->subSectionID == dmvsym_Season_MainPost_Menu;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        DMV_ResetStack();
        // Each arrival at this menu puts the calendar on the first day of the postseason, whatever
        // date it held before.
        if (s != nullptr)
            s->todaysDate = s->startOfPostSeason;
        return nullptr;
    case dmvsym_endOfScreen: _MakeDirty(); return nullptr;
    case dmvsym_BackButton: return bSeason ? _SaveCheck() : nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger: return bSeason ? _Cycle(pInfo, true) : nullptr;
    case dmvsym_advanceButton:
    case dmvsym_actionButton:
        if (!bSeason)
            return nullptr;
        if (pInfo->itemNumb == dmvsym_Season_Quit_Btn)
            return _SaveCheck();
        if (pInfo->itemNumb != dmvsym_Season_Schedule_Btn)
            return nullptr;
        if (s != nullptr)
            Season_CheckBeforePlayoffs();
        return DMV_AnswerVeto();
    default: return nullptr;
    }
}

void* _TourneyPlayMenu(DMV_CallBackInfo* pInfo)
{
    // The tournament mode's own play menu is the tournament screens'.
    if (Season_GetCurrentSeason() == nullptr)
        return nullptr;
    if (pInfo->action == dmvsym_BackButton)
    {
        // Back returns to the post-season main menu of the mode being played, since both modes
        // reach this tournament screen.
        _Go(Franchise_IsFranchiseMode() ? dmvsym_Franchise_MainPost_Menu
                                        : dmvsym_Season_MainPost_Menu);
        return DMV_AnswerVeto();
    }
    if (!_IsPress(pInfo->action) || pInfo->itemNumb != dmvsym_Trny_Schedule_Btn)
        return nullptr;
    // The same limit as _LeagueTooSmall, but with the tournament's own rebalancing callback.
    if (Season_GetAvgPlayerCnt() < kMinAvgPlayers)
    {
        dialog_Start(dmvsym_Generic_VMU, dmvsym_dialog_vmu, Trny_RebalanceTeams_DialogCallback);
        return DMV_AnswerVeto();
    }
    // Human clubs are included here and are not asked: each club gets at most one silent repair.
    // The null answer afterwards lets the button go on to its normal target.
    for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
        _FirstFix(iTeam);
    return nullptr;
}

void* _ManagementMenu(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    const int iTeam = _seasonCBHInfo.iCurrentTeamInx;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        if (Season_GetCurrentSeason() != nullptr)
            Season_SetNextHumanTeamForCBH(0);
        _MakeDirty();
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger: return _Cycle(pInfo, true);
    case dmvsym_advanceButton:
    case dmvsym_actionButton:
        // The press is vetoed even when the current club is not valid, so the rotation screen
        // cannot open without a club.
        if (pInfo->itemNumb == dmvsym_SeasonMng_Pitching_Btn ||
            pInfo->itemNumb == dmvsym_Season_Pitching_Btn)
        {
            if (_IsClub(iTeam))
                _EnterRotation(iTeam, dmvsym_TradeVerify_Dialog,
                               dmvsym_Season_PitcherRotation_Menu);
            return DMV_AnswerVeto();
        }
        Preg_FilterSwitchAudio(unsigned(Season_GetSoundMask(screen)));
        return nullptr;
    case dmvsym_intDataRequest: return _Logo(pInfo, iTeam);
    default: return nullptr;
    }
}

void* _PostManagerMenu(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    // The shoulders step clubs only on the season's screen; on the franchise's they fall through
    // to the press test and get null.
    if (screen == dmvsym_Season_PostManager_Menu && _IsShoulder(pInfo->action))
        return _Cycle(pInfo, true);
    if (!_IsPress(pInfo->action))
        return nullptr;
    const int item = pInfo->itemNumb;
    // The screens use different pitching buttons, and the franchise has two of them, so the screen
    // decides which items count.
    const bool bPitching =
        screen == dmvsym_Season_PostManager_Menu
            ? item == dmvsym_Season_Pitching_Btn
            : item == dmvsym_Franchise_Pitching_Btn || item == dmvsym_FranchiseMngr_Pitching_Btn;
    if (!bPitching)
        return nullptr;
    const int iTeam = Franchise_GetTeam();
    if (_IsClub(iTeam))
        _EnterRotation(iTeam, dmvsym_TradeVerify_Dialog,
                       screen == dmvsym_Franchise_PostManagement_Menu
                           ? dmvsym_Franchise_PitcherRotation_Menu
                           : dmvsym_Season_PitcherRotation_Menu);
    return DMV_AnswerVeto();
}

void* _GenManagerMenu(DMV_CallBackInfo* pInfo)
{
    switch (pInfo->action)
    {
    case dmvsym_BackButton:
        // Reached from elsewhere (a prompt's way out), back still leads to the main menu.
        if (DMV_GetPrevMenu(-4) == dmvsym_Season_Main_Menu)
            return nullptr;
        _Go(dmvsym_Season_Main_Menu);
        return DMV_AnswerVeto();
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger: return _Cycle(pInfo, true);
    default: return nullptr;
    }
}

void* _PostStatisticsMenu(DMV_CallBackInfo* pInfo)
{
    if (!_IsPress(pInfo->action) || (pInfo->itemNumb != dmvsym_Season_PostPlayerStats_Btn &&
                                     pInfo->itemNumb != dmvsym_Franchise_PostPlayerStats_Btn))
        return nullptr;
    // No ladder yet counts as no series started (the bracket query answers 0 without one).
    if (Tourney_GetBracket() != nullptr && Tourney_GetCurrentBracket() >= 0)
        return nullptr;
    // Reached with no ladder, or with a ladder whose current bracket is negative, say -1. From
    // bracket 0 on, the press is let through to the statistics.
    _Choice(dmvsym_Season_Custom_Dialog, _NoPostSeasonStats_DialogCallback);
    return DMV_AnswerVeto();
}

}  // namespace

int Season_CountMajorPitchers(int iTeam)
{
    // The club number is cast to unsigned below, so a negative one has to be turned away first; it
    // counts as having no pitchers.
    if (!_IsClub(iTeam))
        return 0;
    // The criteria array is shared, and its first entry keeps this club after the call. Set the
    // club anew before each search with it, as is done here.
    SearchCriteria_MajorPitcherSearchCriteria[0].nValue = uint32_t(iTeam);
    return Stats_FindPlayerCnt(nullptr, SearchCriteria_MajorPitcherSearchCriteria, 0);
}

void Season_CheckBeforeSchedule()
{
    // The season is tested first, so the league's average is not asked for without one.
    if (Season_GetCurrentSeason() == nullptr || _LeagueTooSmall())
        return;
    // Counts a human club that had nothing wrong too, because _AutoFix answers false for it. One
    // healthy human club therefore gives 1, finds no problem below and goes on to the schedule; if
    // it was repaired, the count is 0 and the loop over the human clubs tests it again.
    int nLeft = 0;  // human clubs the automatic choices did not fix
    for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
    {
        if (!_IsHuman(iTeam))
        {
            // Every check fixes on its own: a club may need all four.
            if (!Transactions_IsValidRoster(iTeam))
                Transactions_RebalanceTeam(iTeam, 0);
            // Tested after any rebalancing, so it judges the roster as that left it. Moving it
            // ahead of the roster step could leave a lineup built from players who have since
            // moved.
            if (!Lineup_VerifyLineup(iTeam))
                Lineup_AdjustLineup(iTeam, 1);
            if (!Lineup_CheckPitchingRotation(iTeam))
                Lineup_MakePitchingChanges(iTeam);
            if (!Transactions_IsMinorsValid(iTeam))
                Minors_Balance(iTeam);
        }
        else if (!_AutoFix(iTeam))
            ++nLeft;
    }
    const int iUser = Franchise_GetTeam();
    if (nLeft == 1 && _IsClub(iUser))
    {
        if (!_PromptFirstProblem(iUser, _kBeforeSimulate))
            _Go(dmvsym_Season_Schedule_Menu);
        return;
    }
    // Clubs that _AutoFix did repair are tested again here, since it makes only one repair a club.
    // The first remaining problem opens its prompt and ends the check; the schedule opens only
    // when no human club has one.
    for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
        if (_IsHuman(iTeam) && _PromptFirstProblem(iTeam, _kEachClub))
            return;
    _Go(dmvsym_Season_Schedule_Menu);
}

void Season_CheckBeforePlayoffs()
{
    if (Season_GetCurrentSeason() == nullptr || _LeagueTooSmall())
        return;
    const int iUser = Franchise_GetTeam();
    for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
    {
        // Just the user's club is held to the season's choices. Other clubs, those of further
        // human players included, get the silent repair.
        if (iTeam != iUser)
            _FirstFix(iTeam);
        else
            (void)_AutoFix(iTeam);
    }
    // The minor leagues play no postseason: only the major roster, lineup and rotation count.
    constexpr _tPrompts kBeforePlayoffs = {Transactions_ChangeRosterBeforePlayoffs_DialogCallback,
                                           nullptr, Lineup_UserChangeBeforePlayoffs_DialogCallback,
                                           Lineup_PitchRotationChangeBeforePlayoffs_DialogCallback};
    // The answer of _AutoFix was dropped because the club is tested afresh here. Without a valid
    // user club there is nobody to ask, and the ladder opens directly.
    if (!_IsClub(iUser) || !_PromptFirstProblem(iUser, kBeforePlayoffs))
        _Go(dmvsym_Trny_Ladder3_Menu);
}

void* Season_HandleMenus(DMV_CallBackInfo* pInfo)
{
    // The screen alone selects the handler, and each handler then sorts out the action; a screen
    // not listed gets null.
    const dmvSymbolType screen = pInfo->subSectionID;
    switch (screen)
    {
    case dmvsym_Season_Main_Menu: return _MainMenu(pInfo);
    case dmvsym_Season_MainPost_Menu:
    case dmvsym_Franchise_MainPost_Menu: return _PostMainMenu(pInfo);
    case dmvsym_Trny_Play_Menu: return _TourneyPlayMenu(pInfo);
    case dmvsym_Season_Management_Menu: return _ManagementMenu(pInfo);
    case dmvsym_Season_PostManager_Menu:
    case dmvsym_Franchise_PostManagement_Menu: return _PostManagerMenu(pInfo);
    case dmvsym_Season_GenManager_Menu: return _GenManagerMenu(pInfo);
    case dmvsym_Season_League_Menu:
        // On this screen and the statistics one the shoulders change the current club but leave
        // statistics slot 0 on the team it shows.
        if (_IsShoulder(pInfo->action))
            return _Cycle(pInfo, false);
        return _Logo(pInfo, _seasonCBHInfo.iCurrentTeamInx);
    case dmvsym_Season_Statistics_Menu:
        if (_IsShoulder(pInfo->action))
            return _Cycle(pInfo, false);
        // The logo comes from the franchise team here, where the league menu takes the current
        // club.
        return _Logo(pInfo, Franchise_GetTeam());
    case dmvsym_Season_PostStatistics_Menu:
    case dmvsym_Franchise_PostStatistics_Menu: return _PostStatisticsMenu(pInfo);
    default: return nullptr;
    }
}

void Season_NotEnoughPitchers_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                             int iParm, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        std::snprintf(pText, DIALOG_TEXT_MAX, "%s",
                      "You must have at least 9 pitchers on your roster to enter the pitching "
                      "rotation screen.  Would you like the AI to balance your roster?");
    else if (iMessage == Dialog_kMessage_Exit)
    {
        // Answer 0 declines and only closes the dialog; any other answer rebalances the club and
        // opens the rotation screen.
        if (iParm == 0)
        {
            dialog_Kill();
            return;
        }
        if (_IsClub(_seasonCBHInfo.iCurrentTeamInx))
            Transactions_RebalanceTeam(_seasonCBHInfo.iCurrentTeamInx, 0);
        // The rebalancing has to come before this jump, so that the screen opens on the new
        // roster.
        _Go(Franchise_IsFranchiseMode() ? dmvsym_Franchise_PitcherRotation_Menu
                                        : dmvsym_Season_PitcherRotation_Menu);
    }
}

void _NoPostSeasonStats_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                       char* pText)
{
    // Only the text request is served: the message offers no choice, so its exit needs no action.
    // The size limit cuts a text that is too long instead of writing past the buffer.
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        std::snprintf(pText, DIALOG_TEXT_MAX, "%s",
                      "Postseason stats are not viewable until the first game of the playoffs is "
                      "played.");
}
