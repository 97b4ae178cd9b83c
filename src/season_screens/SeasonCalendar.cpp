// The screens that move the season forward: the calendar picks a date, the day list a game of
// one date, and a start prompt chooses how far to go; the simulation screen then steps the
// season's driver one game a frame and turns its warnings and end states into prompts.

#include <cstdio>

#include "src/audio/AudioEffects.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/AllStar.h"
#include "src/season/Franchise.h"
#include "src/season/FranchiseAwards.h"
#include "src/season/Injury.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"

namespace
{

// Steps are written in the hour-and-minute form of iTime24, where 2400 is one whole day, so a week
// is 7 x 2400 = 16800.
constexpr int kOneDay = 2400;
constexpr int kOneWeek = 16800;
// The time a simulated day is shown at: its very end, so every game of it counts as played.
constexpr int16_t kEndOfDayShown = 2359;

void _PlayEffect(int iEffect)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iEffect, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

void _Go(dmvSymbolType marker)
{
    DMV_ForceMenuToMarker(nullptr, marker);
}

void _Choice(dmvSymbolType dialog, dialog_tCallback pfCallback)
{
    dialog_Start(dialog, dmvsym_dialog_choice, pfCallback);
}

// Looks at the visiting side alone: 30, 31 and anything from 33 up count, while 32 and 0 to 29 do
// not.
bool _IsAllStar(const Season_tMatchup& m)
{
    return m.iVisitTeam == 30 || m.iVisitTeam == 31 || m.iVisitTeam > 32;
}

// The lookup gives the player's index, so 0 is a valid human and a negative result means that no
// player has the club.
bool _IsHuman(int iTeam)
{
    return Season_GetPlayerInxForTeam(iTeam) >= 0;
}

// The comparison is strict: two dates with equal keys are not before one another, which is what
// lets _MoveDate land exactly on either bound.
bool _IsBefore(const Season_tDate& a, const Season_tDate& b)
{
    return Season_DateKey(a) < Season_DateKey(b);
}

// Null stands both for no season and for a current index that names no game, so callers need a
// single test.
Season_tMatchup* _CurrentMatchup()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr ? Season_GetMatchup(s->pCurrentMatchup) : nullptr;
}

// A date moved by a day or a week, refused (false, nothing changed) when it would leave the
// regular season: the week moves stop at the bounds rather than land on them.
bool _MoveDate(Season_tDate* pDate, int iDelta)
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return false;
    // The moved date is built in a local, so a failed addition or a refused target leaves the
    // caller's date as it was.
    Season_tDate target;
    if (!Season_AddTimeToDate(&target, pDate, iDelta, nullptr, nullptr))
        return false;
    // Both bounds are inclusive. With three days left before the end, a week's move is refused as
    // a whole, while three single-day moves still succeed.
    if (_IsBefore(target, s->openningDate) || _IsBefore(s->endOfRegularSeasonAM, target))
        return false;
    *pDate = target;
    return true;
}

// The user's club must be able to play before any game is simulated or played: the first rule
// it breaks opens the prompt that offers to fix it.
bool _ClubReady()
{
    // The checks run in the order roster, lineup, rotation and stop at the first failure. A club
    // that breaks two of them gets the second prompt on its next attempt, once the first is put
    // right.
    const int iTeam = _seasonCBHInfo.iCurrentTeamInx;
    dialog_tCallback pfPrompt = nullptr;
    if (!Transactions_IsValidRoster(iTeam))
        pfPrompt = Transactions_ChangeRoster_DialogCallback;
    else if (!Lineup_VerifyLineup(iTeam))
        pfPrompt = Lineup_UserChange_DialogCallback;
    else if (!Lineup_CheckPitchingRotation(iTeam))
        pfPrompt = Lineup_PitchRotationChange_DialogCallback;
    if (pfPrompt == nullptr)
        return true;
    _Choice(dmvsym_TradeVerify_Dialog, pfPrompt);
    // False means a prompt is now open, so the caller must drop what it was starting; nothing here
    // takes it up again afterwards.
    return false;
}

bool _IsScheduleScreen(dmvSymbolType screen)
{
    return screen == dmvsym_Season_Schedule_Menu || screen == dmvsym_Franchise_Schedule_Menu;
}

bool _IsDayScreen(dmvSymbolType screen)
{
    return screen == dmvsym_Season_Day_Menu || screen == dmvsym_Franchise_Day_Menu;
}

// ---- calendar ----

// A page set into a slot takes the statistics pages' own menu-sound filter: the screen's goes
// back on after it.
void _SetSoundFilter(dmvSymbolType screen)
{
    // Season_GetSoundMask gives -1 for a screen it does not list, which the cast would turn into a
    // mask with all bits set. The schedule (10) and day (11) screens passed here are listed.
    Preg_FilterSwitchAudio(unsigned(Season_GetSoundMask(screen)));
}

void _CalendarStart(dmvSymbolType screen)
{
    // The page goes into slot 0 first; the filter, date and club that follow are then set on top
    // of it.
    StDisp_SetScreen(0, screen, 0);
    _SetSoundFilter(screen);
    StDisp_SetDate(0, &_seasonCBHInfo.selectDate);
    // Runs before the club is read on the next line, so the page shows the club that this call
    // settles on.
    Season_SetNextHumanTeamForCBH(0);
    StDisp_SetTeam(0, _seasonCBHInfo.iCurrentTeamInx);
    // Arms the one-time catch-up in _CalendarFrame. The flag below it is armed again too, because
    // _UserSim_DialogCallback clears it when the user lets a simulation carry on.
    _seasonCBHInfo.bCheckForNoMoreHumanGames = 1;
    _seasonCBHInfo.bCheckHumanTeams = 1;
    Stats_StoreUserCoaches();
}

void _CalendarFrame()
{
    if (_seasonCBHInfo.bCheckForNoMoreHumanGames)
    {
        // Done from the first frame after the screen starts, and once per arming, since the flag
        // is lowered right after the call.
        _PlayUnPlayedGames();
        _seasonCBHInfo.bCheckForNoMoreHumanGames = 0;
    }
    // Tested after the catch-up, so if that call raised this flag the prompt opens in the same
    // frame. Lowering it keeps later frames from opening the prompt again.
    if (_seasonCBHInfo.bPostSeasonSafety)
    {
        _Choice(dmvsym_Season_PrePost_Menu, _PrePost_DialogCallback);
        _seasonCBHInfo.bPostSeasonSafety = 0;
    }
}

// Play or simulate up to the chosen date: the start prompt by how many games lie before the
// club's game and whose game it is.
void* _CalendarAdvance()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    // The season is tested first, so no prompt to fix the club opens without one. Each path of
    // this function answers with a veto, which leaves any move to another screen to the prompt's
    // callback.
    if (s == nullptr || !_ClubReady())
        return DMV_AnswerVeto();
    Season_tCBHInfo& cbh = _seasonCBHInfo;
    Season_tMatchup* m = Season_GetNextGameForDate(&cbh.selectDate, nullptr, cbh.iCurrentTeamInx);
    // The game is kept in the season as an index, which _CurrentMatchup and the last-day rule read
    // back once an answer is given.
    s->pCurrentMatchup = Season_GetMatchupIndex(m);
    if (m != nullptr)
        cbh.endDate = m->date;
    else
    {
        // With no game for the club, the run ends at 2400 on the chosen day, so that day's own
        // games fall inside the span.
        cbh.endDate = cbh.selectDate;
        cbh.endDate.iTime24 = kOneDay;
    }
    // Counts from today up to and including the club's game. Zero means there is nothing to play,
    // so no prompt opens.
    const int n = _GetCountOfGamesIncludingMatchup(&s->todaysDate, &cbh.endDate, m);
    if (n == 0)
        return DMV_AnswerVeto();
    // One game left, with a score still at 0-0, means the club's own game is next and can be
    // played at once. A single game that already stands at 3-2 falls through to the 2b prompts
    // instead.
    if (n == 1 && m != nullptr && m->iVisitingScore == 0 && m->iHomeScore == 0)
    {
        if (_IsAllStar(*m))
            _Choice(dmvsym_Season_AllStarSchedule2c_Menu, _AllStarSchedule2c_DialogCallback);
        else
            _Choice(dmvsym_Season_Schedule2c_Menu, _Schedule2c_DialogCallback);
    }
    else if (m == nullptr)
        _Choice(dmvsym_Season_Schedule2a_Menu, _Schedule2a_DialogCallback);
    else if (_IsAllStar(*m))
        _Choice(dmvsym_Season_AllStarSchedule2b_Menu, _AllStarSchedule2b_DialogCallback);
    else
        _Choice(dmvsym_Season_Schedule2b_Menu, _Schedule2b_DialogCallback);
    return DMV_AnswerVeto();
}

void* _Calendar(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    Season_tCBHInfo& cbh = _seasonCBHInfo;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen: _CalendarStart(screen); return nullptr;
    case dmvsym_startOfFrame: _CalendarFrame(); return nullptr;
    // The calendar's cells are the front end's (its list answers the cell's request for every
    // screen that shows the month): the month ends on a null answer, which another answer here
    // would let through to be drawn on.
    case dmvsym_stringDataRequest:
        return pInfo->field == dmvsym_Year_Field ? DMV_AnswerText(pInfo, "%d", Franchise_GetYear())
                                                 : nullptr;
    case dmvsym_rightButton:
    case dmvsym_leftButton:
    case dmvsym_downButton:
    case dmvsym_upButton:
    {
        // Left and right move by a day, up and down by a week. Right adds 2400 and up subtracts
        // 16800; a refused move changes neither the page nor the sound.
        const int iDelta = pInfo->action == dmvsym_rightButton  ? kOneDay
                           : pInfo->action == dmvsym_leftButton ? -kOneDay
                           : pInfo->action == dmvsym_downButton ? kOneWeek
                                                                : -kOneWeek;
        if (_MoveDate(&cbh.selectDate, iDelta))
        {
            StDisp_SetDate(0, &cbh.selectDate);
            _PlayEffect(sfk_menu_move_up_down);
        }
        return nullptr;
    }
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        // Left steps to the previous human club and right to the next. The chosen date stays, so
        // the same day can be looked at for several clubs.
        Season_SetNextHumanTeamForCBH(pInfo->action == dmvsym_leftTrigger ? -1 : 1);
        StDisp_SetTeam(0, cbh.iCurrentTeamInx);
        return nullptr;
    case dmvsym_XButton:
        // The day list works on its own copy of the date, so moving through days there leaves the
        // calendar's selection alone.
        cbh.barDate = cbh.selectDate;
        // Season_CBH answers the movie's next alternate-path enquiry with 1 and clears this flag,
        // so it has to be raised before the jump.
        cbh.iAltPathFlag = 1;
        cbh.nCurrentDateBarRecord = 0;
        _Go(screen == dmvsym_Season_Schedule_Menu ? dmvsym_Season_Day_Menu
                                                  : dmvsym_Franchise_Day_Menu);
        _PlayEffect(sfk_menu_forward_sub);
        return nullptr;
    case dmvsym_BackButton:
    {
        const dmvSymbolType main = screen == dmvsym_Season_Schedule_Menu
                                       ? dmvsym_Season_Main_Menu
                                       : dmvsym_Franchise_Main_Menu;
        // If the history lookup already gives the right main menu, null leaves the key to its
        // normal handling. Otherwise the jump is forced and the key vetoed, so that it does not
        // act a second time.
        if (DMV_GetPrevMenu(-4) == main)
            return nullptr;
        _Go(main);
        return DMV_AnswerVeto();
    }
    case dmvsym_advanceButton:
    case dmvsym_actionButton: return _CalendarAdvance();
    default: return nullptr;
    }
}

// ---- day list ----

void* _DayAdvance()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    Season_tCBHInfo& cbh = _seasonCBHInfo;
    if (s == nullptr)
        return DMV_AnswerVeto();
    // The day page's rows are the date's games: only a record inside the schedule is one.
    const int32_t iMatchup = Season_GetMatchupIndex(reinterpret_cast<const Season_tMatchup*>(
        StDisp_GetDisplayRecord(0, cbh.nCurrentDateBarRecord)));
    // The displayed record goes through its index and back, so from here on the code reads the
    // schedule's own entry, or stops on null when the row holds no game.
    Season_tMatchup* m = Season_GetMatchup(iMatchup);
    s->pCurrentMatchup = iMatchup;
    if (m == nullptr)
        return DMV_AnswerVeto();
    const bool bAllStar = _IsAllStar(*m);
    // One human side is enough, whether visiting or at home.
    const bool bInteractive = bAllStar || _IsHuman(m->iVisitTeam) || _IsHuman(m->iHomeTeam);
    // The run's end is the picked game's own date, not the end of the day, so later games that day
    // stay outside it.
    cbh.endDate = m->date;
    // The picked game is part of the count: 1 means it is next in line, and 5 means four others
    // have to be simulated before it. Zero leaves nothing to start.
    const int n = _GetCountOfGamesIncludingMatchup(&s->todaysDate, &cbh.endDate, m);
    if (n == 0)
        return DMV_AnswerVeto();
    _PlayEffect(sfk_menu_forward_sub);
    // The All-Star test comes first because such a game also counts as interactive. A human club's
    // game with n = 5 opens the Day2b prompt, where answer 0 sets state 1.
    if (bAllStar)
        _Choice(n == 1 ? dmvsym_Season_AllStarDay2a_Menu : dmvsym_Season_AllStarDay2b_Menu,
                n == 1 ? _AllStarDay2a_DialogCallback : _AllStarDay2b_DialogCallback);
    else if (bInteractive)
        _Choice(n == 1 ? dmvsym_Season_Day2a_Menu : dmvsym_Season_Day2b_Menu,
                n == 1 ? _Day2a_DialogCallback : _Day2b_DialogCallback);
    else
        _Choice(n == 1 ? dmvsym_Season_Day2c_Menu : dmvsym_Season_Day2d_Menu,
                n == 1 ? _Day2c_DialogCallback : _Day2d_DialogCallback);
    return DMV_AnswerVeto();
}

void* _DayList(DMV_CallBackInfo* pInfo)
{
    Season_tCBHInfo& cbh = _seasonCBHInfo;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        StDisp_SetScreen(0, pInfo->subSectionID, 0);
        // Has to follow StDisp_SetScreen, which puts the statistics page's own filter in place.
        _SetSoundFilter(pInfo->subSectionID);
        StDisp_SetDate(0, &cbh.barDate);
        StDisp_SetScrollBar(0, dmvsym_scrollV1_floop);
        return nullptr;
    // Empties slot 0 on the way out, so the day page does not stay set after its screen has gone.
    case dmvsym_endOfScreen: StDisp_SetScreen(0, dmvsym_Null, 0); return nullptr;
    case dmvsym_upButton:
    // The row is copied from the page, which does the moving; _DayAdvance later uses this number
    // to find the picked game.
    case dmvsym_downButton: cbh.nCurrentDateBarRecord = StDisp_GetRow(0); return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        // A refused move keeps both the day and the row. After an accepted one the list starts
        // again from its top, because the old position belonged to another day's games.
        if (_MoveDate(&cbh.barDate, pInfo->action == dmvsym_leftTrigger ? -kOneDay : kOneDay))
        {
            StDisp_SetDate(0, &cbh.barDate);
            cbh.nCurrentDateBarRecord = 0;
            StDisp_ChangeRow(0, 0, 0);
            StDisp_ChangeRecord(0, 0, 0);
            _PlayEffect(sfk_menu_move_up_down);
        }
        return nullptr;
    case dmvsym_advanceButton:
    case dmvsym_actionButton: return _DayAdvance();
    default: return nullptr;
    }
}

// ---- simulation screen ----

void _SimulationFrame()
{
    Season_tCBHInfo& cbh = _seasonCBHInfo;
    // Despite its name, this flag works as leave to go on: a frame acts while it is raised and the
    // last dialog has closed. Lowering it holds the simulation still.
    if (!cbh.bDialogIsOpen || !dialog_IsDialogClosed())
        return;
    // A pending warning or an end state is dealt with before another step is taken, so no further
    // game is simulated past it.
    if (cbh.iSimWarning != _kNo_SimWarning || cbh.iSimulationState >= _kEndSimulationStates)
    {
        // Lowered before the prompt opens, so the frames that follow return early until something
        // raises it again.
        cbh.bDialogIsOpen = 0;
        // An injury is handled ahead of a human club's game; with neither warning set, it is the
        // end state that gets acted on.
        if (cbh.iSimWarning == _kInjury_SimWarning)
            _Choice(dmvsym_Franchise_ManageInjury_Dialog, Injury_DLChoice_DialogCallback);
        else if (cbh.iSimWarning == _kHumanTeam_SimWarning)
            _Choice(dmvsym_Franchise_SimulateUserGame_Dialog, _UserSim_DialogCallback);
        else
            _EndSimulationState();
        return;
    }
    // One step per frame keeps the screen drawing and the back button answered while a long run
    // goes on.
    _NextSimulationState();
    // Read after the step, so the page shows the day of the latest game simulated. With no such
    // game yet, the shown date is left alone.
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (const Season_tMatchup* m = s != nullptr ? Season_GetMatchup(s->pLastSimMatchup) : nullptr)
    {
        // Works on a copy, because setting the time on the matchup itself would change the
        // schedule.
        Season_tDate shown = m->date;
        shown.iTime24 = kEndOfDayShown;
        StDisp_SetDate(0, &shown);
    }
}

void _SimulationStart()
{
    Season_tCBHInfo& cbh = _seasonCBHInfo;
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(cbh.iCurrentTeamInx);
    // Both slots get the same screen and club, while the league and division below are set for
    // slot 0 alone.
    for (int nSlot = 0; nSlot < 2; ++nSlot)
    {
        StDisp_SetScreen(nSlot, dmvsym_Franchise_Simulation_Menu, 0);
        if (pTeam != nullptr)
            StDisp_SetTeam(nSlot, pTeam->s8INDEX);
    }
    if (pTeam != nullptr)
    {
        // The first letter of the division text decides: N gives league 0 and anything else gives
        // 1. The triggers later flip between the two.
        cbh.iCurrentLeague = pTeam->aDIVISION[0] == 'N' ? 0 : 1;
        StDisp_SetLeague(0, cbh.iCurrentLeague);
        StDisp_SetSubScreen(0, Stats_TeamDB_GetDivisionInxForTeam(pTeam));
    }
    // Raised before the direct call, because _SimulationFrame returns at once without it. Calling
    // it here lets the run begin without waiting for the next frame.
    cbh.bDialogIsOpen = 1;
    _SimulationFrame();
}

// Restarting is offered only while the season has a game left before the end of the last run,
// and never for an All-Star game already decided.
void _SimulationRestart()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    const Season_tCBHInfo& cbh = _seasonCBHInfo;
    const Season_tMatchup* m = _CurrentMatchup();
    // If the last run was meant to reach day 40 and stopped on day 35, a restart is offered. Once
    // today's date reaches the end date, or while a state is still active, the key does nothing.
    if (s == nullptr || cbh.iSimulationState != _kNoSimulation ||
        !_IsBefore(s->todaysDate, cbh.endDate) || m == nullptr)
        return;
    // A score above zero on either side marks the All-Star game as decided.
    if (_dayInYear(&m->date) == _GetAllstarDay() && (m->iVisitingScore > 0 || m->iHomeScore > 0))
        return;
    _Choice(dmvsym_TradeVerify_Dialog, _RestartSimulation_DialogCallback);
}

void* _Simulation(DMV_CallBackInfo* pInfo)
{
    Season_tCBHInfo& cbh = _seasonCBHInfo;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen: _SimulationStart(); return nullptr;
    case dmvsym_startOfFrame: _SimulationFrame(); return nullptr;
    case dmvsym_BackButton:
        // With no simulation active the button leaves at once. Otherwise a pause prompt opens, and
        // the lowered flag keeps frames from stepping until answer 0 raises it again.
        if (cbh.iSimulationState == _kNoSimulation)
            _Go(dmvsym_PreviousPage);
        else
        {
            _Choice(dmvsym_Simulation_Pause_Menu, _SimulationQuit_DialogCallback);
            cbh.bDialogIsOpen = 0;
        }
        return DMV_AnswerVeto();
    // The veto is given whether or not a restart prompt opened, so this key does not move on from
    // the screen.
    case dmvsym_advanceButton: _SimulationRestart(); return DMV_AnswerVeto();
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        cbh.iCurrentLeague = cbh.iCurrentLeague == 0 ? 1 : 0;
        StDisp_SetLeague(0, cbh.iCurrentLeague);
        return nullptr;
    case dmvsym_leftButton:
    case dmvsym_rightButton:
        _PlayEffect(sfk_darevavado_mov5b);
        StDisp_ChangeSubScreen(0, pInfo->action == dmvsym_leftButton ? -1 : 1, 0, 3);
        return nullptr;
    default: return nullptr;
    }
}

// ---- start prompts ----

// What an answer of a start prompt does: the state it sets (-1: nothing), whether the
// simulation then runs through the progress prompt or ends at once, and whether the club's game
// on the last regular-season day takes the whole day with it.
struct _tStartAnswer
{
    // Signed so that -1 can mark an answer without effect. It has to be filtered out before the
    // value is stored as an unsigned state.
    int8_t iState;
    bool bProgress;
    bool bLastDay;
};
constexpr _tStartAnswer kNothing = {-1, false, false};
// Shorter prompts are filled up with kNothing, so one range check covers all the tables and unused
// answers fall out by themselves.
constexpr int kStartAnswers = 4;
using _tStartPrompt = _tStartAnswer[kStartAnswers];

// Builds an answer whose run goes through the progress prompt; the last-day rule is off unless
// asked for.
constexpr _tStartAnswer P(int iState, bool bLastDay = false)
{
    return {int8_t(iState), true, bLastDay};
}
// Builds an answer whose state is acted on at once, with no progress prompt and no last-day rule.
constexpr _tStartAnswer E(int iState)
{
    return {int8_t(iState), false, false};
}

constexpr _tStartPrompt _aSchedule2a = {P(2), kNothing, kNothing, kNothing};
// The position in a table is the answer's number. Here 0 sets state 1, 1 sets state 2 after the
// last-day rule, 2 sets state 4, and 3 changes nothing.
constexpr _tStartPrompt _aSchedule2b = {P(1), P(2, true), P(4), kNothing};
constexpr _tStartPrompt _aSchedule2c = {E(6), P(3), E(9), kNothing};
constexpr _tStartPrompt _aAllStarSchedule2b = {P(1), P(2, true), kNothing, kNothing};
constexpr _tStartPrompt _aAllStarSchedule2c = {E(6), P(3), kNothing, kNothing};
constexpr _tStartPrompt _aDay2a = {E(6), P(3), P(4), kNothing};
constexpr _tStartPrompt _aDay2b = {P(1), P(2), P(4), kNothing};
constexpr _tStartPrompt _aDay2cd = {P(2), P(4), kNothing, kNothing};
constexpr _tStartPrompt _aAllStarDay2a = {E(6), P(3), kNothing, kNothing};
constexpr _tStartPrompt _aAllStarDay2b = {P(1), P(2), kNothing, kNothing};

void _StartAnswer(dialog_Messages iMessage, int iAnswer, const _tStartPrompt& prompt)
{
    // Dialogs also send messages while they are open, such as the request for text; the answer
    // counts on exit alone.
    if (iMessage != Dialog_kMessage_Exit || iAnswer < 0 || iAnswer >= kStartAnswers)
        return;
    const _tStartAnswer& a = prompt[iAnswer];
    if (a.iState < 0)
        return;
    // Applied before the state is set and the run starts, so the run already finds the later game
    // and end date in place.
    if (a.bLastDay)
        Season_ApplyLastDayRule();
    _seasonCBHInfo.iSimulationState = uint8_t(a.iState);
    if (a.bProgress)
        _Choice(dmvsym_Season_Schedule3_Menu, Season_Schedule3_DialogCallback);
    else
        _EndSimulationState();
}

}  // namespace

// Season_CBH sends the calendar group here, and the screen decides which of the three handlers
// gets the message. Null means the message was not answered.
void* Season_HandleCalendar(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    if (_IsScheduleScreen(screen))
        return _Calendar(pInfo);
    if (_IsDayScreen(screen))
        return _DayList(pInfo);
    if (screen == dmvsym_Franchise_Simulation_Menu)
        return _Simulation(pInfo);
    return nullptr;
}

void Season_ApplyLastDayRule()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    const Season_tMatchup* m = _CurrentMatchup();
    // Applies when the current game falls on the regular season's last day; on any other day the
    // game and end date stay as chosen.
    if (s == nullptr || m == nullptr || s->iScheduleLength <= 0 ||
        !_SameDayInYear(&m->date, &s->endOfRegularSeason))
        return;
    const Season_tMatchup* pLast = Season_GetMatchup(s->iScheduleLength - 1);
    if (pLast == nullptr)
        return;
    // With a schedule of 100 games this is index 99. Game and end date are moved together, so both
    // describe the same final entry.
    s->pCurrentMatchup = s->iScheduleLength - 1;
    _seasonCBHInfo.endDate = pLast->date;
}

void _Schedule2a_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                                char*)
{
    // This prompt comes up when the club has no game, so answer 0 (state 2) is the one that does
    // something.
    _StartAnswer(iMessage, iAnswer, _aSchedule2a);
}

void _Schedule2b_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                                char*)
{
    _StartAnswer(iMessage, iAnswer, _aSchedule2b);
}

void _Schedule2c_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                                char*)
{
    // Answer 3 leaves things as they are; any answer but 1, 2 and 3 plays the game.
    if (iAnswer != 1 && iAnswer != 2 && iAnswer != 3)
        iAnswer = 0;
    // An answer of -1 or 7 has become 0 by now and sets state 6, whereas the other start prompts
    // would drop it in _StartAnswer.
    _StartAnswer(iMessage, iAnswer, _aSchedule2c);
}

void _AllStarSchedule2b_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iAnswer, char*)
{
    _StartAnswer(iMessage, iAnswer, _aAllStarSchedule2b);
}

void _AllStarSchedule2c_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iAnswer, char*)
{
    _StartAnswer(iMessage, iAnswer, _aAllStarSchedule2c);
}

void _Day2a_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                           char*)
{
    _StartAnswer(iMessage, iAnswer, _aDay2a);
}

void _Day2b_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                           char*)
{
    _StartAnswer(iMessage, iAnswer, _aDay2b);
}

void _Day2c_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                           char*)
{
    // Shares its table with Day2d: the two dialogs differ by whether games come before the picked
    // one, but their answers set the same states.
    _StartAnswer(iMessage, iAnswer, _aDay2cd);
}

void _Day2d_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                           char*)
{
    _StartAnswer(iMessage, iAnswer, _aDay2cd);
}

void _AllStarDay2a_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                  int iAnswer, char*)
{
    _StartAnswer(iMessage, iAnswer, _aAllStarDay2a);
}

void _AllStarDay2b_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                  int iAnswer, char*)
{
    _StartAnswer(iMessage, iAnswer, _aAllStarDay2b);
}

// ---- the simulation's other prompts ----

void _SimulationQuit_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                    int iAnswer, char*)
{
    if (iMessage != Dialog_kMessage_Exit)
        return;
    // Answer 0 raises the flag again, and the next frame after the dialog has closed goes on from
    // the same state. Any other answer leaves the screen.
    if (iAnswer == 0)
        _seasonCBHInfo.bDialogIsOpen = 1;
    else
        _Go(dmvsym_PreviousPage);
}

void _UserSim_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                             char*)
{
    if (iMessage != Dialog_kMessage_Exit)
        return;
    if (iAnswer != 0)
    {
        // Going on switches off the check for human clubs, until the calendar screen starts again
        // and arms it. The progress prompt is then opened and the simulation released.
        _seasonCBHInfo.bCheckHumanTeams = 0;
        _Choice(dmvsym_Season_Schedule3_Menu, Season_Schedule3_DialogCallback);
        Season_UnPauseSim(1);
        return;
    }
    // Answer 0 ends the simulation before leaving the page, rather than leaving it paused.
    Season_EndSim();
    _Go(dmvsym_PreviousPage);
}

void _RestartSimulation_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iAnswer, char* pText)
{
    // The restart question uses the general verify dialog, so its wording is supplied here, cut to
    // DIALOG_TEXT_MAX if need be. The club's rules are checked last, after a yes (answer 1), so a
    // refusal opens no further prompt.
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        std::snprintf(pText, DIALOG_TEXT_MAX, "%s", "Would you like to restart simulation?");
    else if (iMessage == Dialog_kMessage_Exit && iAnswer == 1 && _ClubReady())
    {
        Season_UnPauseSim(1);
        // The state was idle when the restart was offered, so the earlier one is fetched back to
        // let the run continue in the same way.
        _seasonCBHInfo.iSimulationState = Season_GetOldSimulationState();
    }
}

void _FinishedSimulation_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                        int iAnswer, char*)
{
    if (iMessage != Dialog_kMessage_Exit || iAnswer != 0)
        return;
    // _EndSimulationState takes no argument and works from the stored state, so the state has to
    // be set before the call.
    _seasonCBHInfo.iSimulationState = _kEndSimulation2;
    _EndSimulationState();
}

void _FinishedSimulation_PlayGame_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                 dialog_Messages iMessage, int iAnswer, char*)
{
    if (iMessage != Dialog_kMessage_Exit)
        return;
    // Answer 0 goes on to the game. Answer 1 returns to idle, where the back button leaves at once
    // and a restart can be offered.
    if (iAnswer == 0)
    {
        _seasonCBHInfo.iSimulationState = _kEndSimulationWithAGame2;
        // The game's screens replace the simulation screen: back from them leads past it.
        DMV_PopMenuStackFrameNoWind(nullptr);
        _EndSimulationState();
    }
    else if (iAnswer == 1)
        _seasonCBHInfo.iSimulationState = _kNoSimulation;
}

void _PrePost_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int, char*)
{
    // The answer itself is not looked at: closing the prompt in any way leads on to the postseason
    // screens.
    if (iMessage != Dialog_kMessage_Exit)
        return;
    if (Franchise_IsFranchiseMode())
    {
        // Ratings are brought up to date before the jump, so the manager summary opens after the
        // update.
        Franchise_UpdateManagerRatings();
        _Go(dmvsym_Franchise_Manager_Summary_Menu);
    }
    else
        _Go(dmvsym_Season_MainPost_Menu);
}
