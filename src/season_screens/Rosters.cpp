/*
 * Runs the rosters menu, the edit list and the club list from one entry point, Rosters_CBH, which
 * hands each event to the handler of its screen. On advance the edit list stores the player under
 * the cursor in _RosterCBHInfo.pCurrentPlayer and opens an action prompt; the prompt's callback
 * later acts on that stored player, and so does the club list when it completes a move. The edit
 * list and the club list share display slot 0, so the edit list rebuilds its view from the saved
 * state at each start of screen. Edits made here to a player record go with _MarkChanged.
 */
#include "src/season_screens/Rosters.h"

#include <algorithm>

#include "src/audio/AudioEffects.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/DMV.h"
#include "src/movie/PPix.h"
#include "src/season/Lifeline.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/PreGame.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

// Starts unchanged, on club 0 and its pitchers. pCurrentPlayer stays null until the edit list's
// advance button stores a player, which is why the prompts and the club list test it first.
Roster_RosterInfo _RosterCBHInfo = {0, nullptr, 0, 0, Stats_kPlayer_Pos_Key};
int _editRosterToggleTracker = 0;

// Row by row the keys of the edit list's three column sets after name, position and rating.
const std::array<Rosters_tAttribute, Rosters_kColumnSets* Rosters_kAttributesPerSet>
    _aEverybodyAttributes = {{
        // Pitching ratings.
        {&Stats_tDBForm::s8PITCH_STAMINA, 30, 127},
        {&Stats_tDBForm::s8PITCH_AGAINST_RHB, 1, 100},
        {&Stats_tDBForm::s8PITCH_AGAINST_LHB, 1, 100},
        {&Stats_tDBForm::s8PITCHING_SO, 1, 100},
        {&Stats_tDBForm::s8PITCHING_BB, 1, 100},
        {&Stats_tDBForm::s8PITCHING_2B_R, 1, 100},
        {&Stats_tDBForm::s8PITCHING_2B_L, 1, 100},
        {&Stats_tDBForm::s8PITCHING_HR_R, 1, 100},
        {&Stats_tDBForm::s8PITCHING_HR_L, 1, 100},
        {nullptr, 1, 100},
        {nullptr, 1, 100},
        {nullptr, 1, 100},
        {nullptr, 1, 100},
        {nullptr, 1, 100},
        {nullptr, 1, 100},
        // Batting ratings.
        {&Stats_tDBForm::s8HITTING_RHP, 1, 100},
        {&Stats_tDBForm::s8HITTING_LHP, 1, 100},
        {&Stats_tDBForm::s8HITTING_2B_R, 1, 100},
        {&Stats_tDBForm::s8HITTING_2B_L, 1, 100},
        {&Stats_tDBForm::s8HITTING_3B_R, 1, 100},
        {&Stats_tDBForm::s8HITTING_3B_L, 1, 100},
        {&Stats_tDBForm::s8HITTING_HR_R, 1, 100},
        {&Stats_tDBForm::s8HITTING_HR_L, 1, 100},
        {&Stats_tDBForm::s8RUNNING_SPEED, 1, 100},
        {&Stats_tDBForm::s8GEN_STEALING, 1, 100},
        {&Stats_tDBForm::s8RUNNING_AGRESSIVENESS, 1, 100},
        {&Stats_tDBForm::s8HITTING_BUNTING, 1, 100},
        {&Stats_tDBForm::s8HITTING_BUNTING_FOR_HIT, 1, 100},
        {&Stats_tDBForm::s8HITTING_BB, 1, 100},
        {&Stats_tDBForm::s8HITTING_SO, 1, 100},
        // Fielding ratings.
        {&Stats_tDBForm::s8FIELDING_RANGE, 1, 100},
        {&Stats_tDBForm::s8FIELDING_CATCHING, 1, 100},
        {&Stats_tDBForm::s8FIELDING_ACCURACY, 1, 100},
        {&Stats_tDBForm::s8FIELDING_ARM_STRENGTH, 1, 100},
        {&Stats_tDBForm::s8FIELDING_JUMPDIVE, 1, 100},
        {&Stats_tDBForm::s8FIELDING_ABILITY_AT_C, 1, 100},
        {&Stats_tDBForm::s8FIELDING_ABILITY_AT_1B, 1, 100},
        {&Stats_tDBForm::s8FIELDING_ABILITY_AT_2B, 1, 100},
        {&Stats_tDBForm::s8FIELDING_ABILITY_AT_3B, 1, 100},
        {&Stats_tDBForm::s8FIELDING_ABILITY_AT_SS, 1, 100},
        {&Stats_tDBForm::s8FIELDING_ABILITY_AT_LF, 1, 100},
        {&Stats_tDBForm::s8FIELDING_ABILITY_AT_CF, 1, 100},
        {&Stats_tDBForm::s8FIELDING_ABILITY_AT_RF, 1, 100},
        {nullptr, 1, 100},
        {nullptr, 1, 100},
    }};

namespace
{

// Position 1 is the pitchers' side of the limit per club; any other position counts as a hitter.
constexpr int kPitcher = 1;
// Clubs count from 0, so 30 clubs end at 29; the free agents sit outside this range at -1.
constexpr int kLastClub = STATS_TEAM_CLUB_CNT - 1;

// The club a refused move was meant for, named by the too-many-players prompt.
int _iMoveTarget = 0;

// The volume is set on what the play call returns, so the effect has to be started first.
void _PlayEffect(int iEffect)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iEffect, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

// The two marks have different lives: the main menu's first-of-screen clears the save mark but
// leaves bChangedRoster up, so later modes can still tell that the rosters were edited.
void _MarkChanged()
{
    SaveGame_MakeDirty();
    _RosterCBHInfo.bChangedRoster = 1;
}

void _OpenChoice(dmvSymbolType dialog, dialog_tCallback pfCallback)
{
    dialog_Start(dialog, dmvsym_dialog_choice, pfCallback);
}

// Null when the cursor's row has no record, as in an empty list; callers test for it before they
// touch the player.
Stats_tDBForm* _CursorPlayer()
{
    return StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
}

// The column set shown, advanced until it is iSet (the toggle record has three sets).
void _ToggleToSet(int iSet)
{
    // From set 2 to set 1 takes two steps, 2 to 0 to 1. The bound of three stops the loop after a
    // full circle, should iSet be none of the sets.
    for (int i = 0; i < Rosters_kColumnSets && _editRosterToggleTracker != iSet; ++i)
    {
        // The counter and the display must advance together, since the counter is what picks the
        // attribute entry for the column on screen.
        _editRosterToggleTracker = (_editRosterToggleTracker + 1) % Rosters_kColumnSets;
        StDisp_TogglePrintFields(0, 0);
    }
}

// The list's column under the cursor, counted over the whole key list.
int _CursorColumn()
{
    return StDisp_GetColumn(0) + StDisp_GetField(0);
}

// One step of the rating under the cursor; a step that leaves the range changes nothing.
void _StepRating(int iStep)
{
    Stats_tDBForm* p = _CursorPlayer();
    const Rosters_tAttribute* pAttr =
        Rosters_GetAttribute(_editRosterToggleTracker, _CursorColumn());
    if (p == nullptr || pAttr == nullptr)
        return;
    // pField is a pointer to member, so this reference writes straight into the player's record.
    // Rosters_GetAttribute has already turned entries without a field into null.
    int8_t& rValue = p->*(pAttr->pField);
    const int v = rValue;
    // The sum is done in int, so stamina at 127 plus 1 gives 128 and is cut back to 127 before the
    // cast to int8_t. The result then equals v and nothing is marked. A value that starts outside
    // its range is pulled to the nearest bound: a stamina of 20 stepped up becomes 30.
    const int iNew = std::max(std::min(v + iStep, int(pAttr->iHighest)), int(pAttr->iLowest));
    if (iNew == v)
        return;
    rValue = int8_t(iNew);
    // These follow the store so that they get the record with its new rating, and they are skipped
    // when the step changed nothing.
    Lifeline_SetRating(p);
    Lifeline_SetOnByWalkAndOutByKO(p);
    _MarkChanged();
    _PlayEffect(sfk_darevavado_mov5b);
}

// The free agents' -1 lies just below club 0, so one clamp covers both: 30 becomes 29 and -5
// becomes -1. The display gets the clamped value, which keeps it equal to the saved team.
void _SetEditingTeam(int iTeam)
{
    _RosterCBHInfo.iTeamEditingInx = std::clamp(iTeam, int(STATS_TEAM_FREE_AGENT), kLastClub);
    StDisp_SetTeam(0, _RosterCBHInfo.iTeamEditingInx);
}

// The triggers step through the clubs with the free agents between the last club and the first.
void _StepTeam(int iStep)
{
    // Stepping left runs 1, 0, -1, 29 and stepping right runs 28, 29, -1, 0. The four turns around
    // -1 are handled here; for other steps StDisp_ChangeTeam picks the club, and its answer is
    // saved so that the state follows the list.
    const int iTeam = StDisp_GetTeam(0);
    if (iStep < 0 && iTeam == 0)
        _SetEditingTeam(STATS_TEAM_FREE_AGENT);
    else if (iStep < 0 && iTeam == STATS_TEAM_FREE_AGENT)
        _SetEditingTeam(kLastClub);
    else if (iStep > 0 && iTeam == kLastClub)
        _SetEditingTeam(STATS_TEAM_FREE_AGENT);
    else if (iStep > 0 && iTeam == STATS_TEAM_FREE_AGENT)
        _SetEditingTeam(0);
    else
        _RosterCBHInfo.iTeamEditingInx = StDisp_ChangeTeam(0, iStep);
    _PlayEffect(sfk_menu_move_up_down);
}

// Pitchers and position players change places, each with its own column set.
void _SwapPlayerKind()
{
    Stats_tAccessInfo* pCriteria = StDisp_GetAccessInfo(0);
    // Entry 1 of the criteria is the position test. Only its key kind is swapped, between "is this
    // position" and "is not this position"; its value stays, so the same number first selects the
    // pitchers and then excludes them.
    const bool bToBatters = pCriteria[1].nType == Stats_kPlayer_Pos_Key;
    const Stats_tAccessKey iKey = bToBatters ? Stats_kPlayer_NotPos_Key : Stats_kPlayer_Pos_Key;
    pCriteria[1].nType = iKey;
    // Batters open on set 1 and pitchers on set 0, whichever set was shown before, fielding
    // included.
    _ToggleToSet(bToBatters ? 1 : 0);
    // Record and row are updated after the key is swapped, so that they work on the list of the
    // new kind.
    StDisp_ChangeRecord(0, 0, 1);
    StDisp_ChangeRow(0, 0, 1);
    _PlayEffect(sfk_menu_move_up_down);
    // Saved so that _StartScreenEditList can bring back the same kind of player when the screen
    // starts again.
    _RosterCBHInfo.iEditingKey = iKey;
}

// Rebuilds the view from the saved state, because the prompts' other screens may have used the
// display in between. The screen has to be set first: team, column set, key kind and cursor column
// are then laid over it.
void _StartScreenEditList()
{
    StDisp_SetScreen(0, dmvsym_Rosters_EditRoster_Menu, 1);
    _SetEditingTeam(_RosterCBHInfo.iTeamEditingInx);
    // The toggles are replayed from the first set: a tracker of 2 gives two toggles and shows the
    // fielding ratings. The clamp keeps a stray value from running past the three sets.
    _editRosterToggleTracker = std::clamp(_editRosterToggleTracker, 0, Rosters_kColumnSets - 1);
    for (int i = 0; i < _editRosterToggleTracker; ++i)
        StDisp_TogglePrintFields(0, 0);
    StDisp_GetAccessInfo(0)[1].nType = _RosterCBHInfo.iEditingKey;
    Preg_FilterSwitchAudio(14);
    // Column 3 is the first after name, position and overall rating, so the cursor begins on a
    // rating column.
    StDisp_SetColumn(0, Rosters_kFirstEditableColumn);
}

void* _MainMenu(DMV_CallBackInfo* cbInfo)
{
    switch (cbInfo->action)
    {
    // Clears only the save mark. bChangedRoster is left alone, since edits from an earlier visit
    // are still in the database.
    case dmvsym_firstOfScreen: SaveGame_MakeClean(); return nullptr;
    case dmvsym_startOfScreen:
        Preg_bUsingCustomRoster = 1;
        Preg_FilterSwitchAudio(39);
        return nullptr;
    case dmvsym_BackButton:
        // The veto holds back the menu's own back step, as the save check takes over leaving the
        // screen.
        SaveGame_StartSaveCheck(dmvsym_Rosters_Save_Menu);
        return DMV_AnswerVeto();
    case dmvsym_advanceButton:
    case dmvsym_actionButton:
        if (cbInfo->itemNumb == dmvsym_RosterMain_ResetRstr_Btn)
            _OpenChoice(dmvsym_Rosters_NewRoster_Dialog, _NewRoster_DialogCallback);
        return nullptr;
    default: return nullptr;
    }
}

// Works in two stages. The first switch answers what is valid at any time, including the buttons
// that steer a rating edit; the remaining buttons break out of it, pass the bModifying test and
// are handled by the second switch. A new button that must wait during an edit therefore needs a
// case in both switches.
void* _EditList(DMV_CallBackInfo* cbInfo)
{
    Roster_RosterInfo& r = _RosterCBHInfo;
    switch (cbInfo->action)
    {
    // Resets the state only; _StartScreenEditList builds the display from it. Column set 0 and the
    // pitchers' key belong together, as set 0 holds the pitching ratings.
    case dmvsym_firstOfScreen:
        _editRosterToggleTracker = 0;
        r.bModifying = 0;
        r.iEditingKey = Stats_kPlayer_Pos_Key;
        Stats_SortDBByKeyReverse(Stats_kPlayer_Name_Key);
        r.iTeamEditingInx = 0;
        return nullptr;
    case dmvsym_startOfScreen: _StartScreenEditList(); return nullptr;
    case dmvsym_spriteInfoRequest:
    {
        // Drawn here; an answer would be read as a picture record.
        DMV_SpriteInfo* pSprite = DMV_SpriteOf(cbInfo);
        if (pSprite == nullptr)
            return nullptr;
        if (cbInfo->field == dmvsym_PlayerPicture1_Rect)
        {
            if (const Stats_tDBForm* p = _CursorPlayer())
                PPix_DrawPortrate(p, pSprite, 0);
        }
        else if (cbInfo->field == dmvsym_Team_Logo)
        {
            // The shield of the club the integer request names; none for the free agents.
            PPix_DrawTeamShield(StDisp_GetTeam(0), pSprite);
        }
        return nullptr;
    }
    case dmvsym_filmLoopInfoRequest:
        // The film loop is answered only while a rating is being edited, so it shows that left and
        // right now change the value.
        if (cbInfo->field != dmvsym_EditRating_Pix || r.bModifying == 0)
            return nullptr;
        return DMV_FilmLoopOf(cbInfo);
    case dmvsym_intDataRequest:
        if (cbInfo->field != dmvsym_Team_Logo)
            return nullptr;
        // Shifted by one so that the free agents' -1 becomes 0, club 0 becomes 1 and club 29
        // becomes 30.
        return DMV_AnswerInt(StDisp_GetTeam(0) + 1);
    case dmvsym_leftButton:
    case dmvsym_rightButton:
    {
        const int iStep = cbInfo->action == dmvsym_leftButton ? -1 : 1;
        if (r.bModifying != 0)
            _StepRating(iStep);
        else
            StDisp_ChangeColumn(0, iStep, 1);
        return nullptr;
    }
    case dmvsym_advanceButton:
        if (StDisp_GetDisplayRecordCnt(0) == 0)
            return DMV_AnswerVeto();
        // This press ends the edit. Each step has already been written to the record, so there is
        // nothing left to store and no earlier value to return to.
        if (r.bModifying != 0)
        {
            r.bModifying = 0;
            _PlayEffect(sfk_darevavado_mov5b);
            return DMV_AnswerVeto();
        }
        // Stored before the prompt opens because the dialog callback is given only an answer, not
        // the player it concerns.
        r.pCurrentPlayer = _CursorPlayer();
        if (r.pCurrentPlayer == nullptr)
            return DMV_AnswerVeto();
        // Each prompt needs its own callback: the free agents' prompt has no release, so its
        // answers are numbered one lower.
        if (StDisp_GetTeam(0) == STATS_TEAM_FREE_AGENT)
            _OpenChoice(dmvsym_Rosters_EditFreeAgentRosterAction_Dialog,
                        _EditFreeAgentRosterAction_DialogCallback);
        else
            _OpenChoice(dmvsym_Rosters_EditRosterAction_Dialog, _EditRosterAction_DialogCallback);
        return DMV_AnswerVeto();
    case dmvsym_BackButton:
    case dmvsym_playerCardButton:
    case dmvsym_XButton:
    case dmvsym_toggleButton:
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger: break;
    default: return nullptr;
    }
    // The buttons other than advance, left and right wait while a rating is edited.
    if (r.bModifying != 0)
        return DMV_AnswerVeto();
    switch (cbInfo->action)
    {
    case dmvsym_playerCardButton:
        if (Stats_tDBForm* p = _CursorPlayer())
        {
            Exhibition_SetCurrentPlayer(p);
            DMV_ForceMenuToMarker(nullptr, dmvsym_Player_Card_Scouting_Menu);
            return DMV_AnswerVeto();
        }
        _PlayEffect(sfk_menu_back_all);
        return nullptr;
    case dmvsym_BackButton: _PlayEffect(sfk_menu_back_all); return nullptr;
    case dmvsym_XButton: _SwapPlayerKind(); return nullptr;
    case dmvsym_toggleButton:
        StDisp_TogglePrintFields(0, 1);
        // Moves the counter along with the toggle above, 0 to 1 to 2 and back to 0; otherwise
        // edits would reach a rating other than the one shown.
        _editRosterToggleTracker = (_editRosterToggleTracker + 1) % Rosters_kColumnSets;
        return nullptr;
    case dmvsym_leftTrigger: _StepTeam(-1); return DMV_AnswerVeto();
    case dmvsym_rightTrigger: _StepTeam(1); return DMV_AnswerVeto();
    default: return nullptr;
    }
}

// Counts one club's pitchers or its other players in the database. It works on a copy so that the
// shared search criteria keep their values; the copy has room for three entries, and entry 1 must
// be the position test.
int _CountOfKind(int iTeam, bool bPitchers)
{
    Stats_tAccessInfo aCriteria[3];
    std::copy(std::begin(SearchCriteria_PosTeamSearchCriteria),
              std::end(SearchCriteria_PosTeamSearchCriteria), aCriteria);
    Stats_SetAccessValueByKey(aCriteria, Stats_kPlayer_Team_Key, uint32_t(iTeam));
    Stats_SetAccessValueByKey(aCriteria, Stats_kPlayer_Pos_Key, kPitcher);
    // Has to come after the position value is set, because that call finds its entry by
    // Stats_kPlayer_Pos_Key, which this line replaces.
    if (!bPitchers)
        aCriteria[1].nType = Stats_kPlayer_NotPos_Key;
    return Stats_FindPlayerCnt(nullptr, aCriteria, 0);
}

// The move's destination: the club of the cursor row.
void* _ClubListAdvance()
{
    Stats_tDBForm* p = _RosterCBHInfo.pCurrentPlayer;
    const int iTeam = StDisp_GetRecordNumber(0, StDisp_GetRow(0));
    // A row without a club, or no stored player, leaves the user on the list with nothing changed.
    if (p == nullptr || iTeam < 0 || iTeam > kLastClub)
        return DMV_AnswerVeto();
    // Choosing the player's present club skips the limit and the change marks and simply goes
    // back.
    if (p->s8GEN_TEAMINX != iTeam)
    {
        // The player is not in the new club yet, so the count leaves him out: with 21 of his kind
        // he may join as the 22nd, with 22 he is refused.
        if (_CountOfKind(iTeam, p->s8GEN_POSITION == kPitcher) >= Rosters_kMaxOfAKind)
        {
            // Set before the prompt opens, since its callback looks up the club's name from this
            // value.
            _iMoveTarget = iTeam;
            _OpenChoice(dmvsym_Season_Custom_Dialog, _TooManyPlayersDialogCallback);
            return DMV_AnswerVeto();
        }
        _MarkChanged();
        p->s8GEN_TEAMINX = int8_t(iTeam);
        // His places in the old club's depth chart mean nothing in the new one.
        p->s8STARTING_PITCHING_ORDER = 0;
        p->s8STARTING_POSITION_RHP = p->s8STARTING_POSITION_RHP_DH = 0;
        p->s8STARTING_POSITION_LHP = p->s8STARTING_POSITION_LHP_DH = 0;
        p->s8HITTING_LINEUP_VS_RHP = p->s8HITTING_LINEUP_VS_RHP_DH = 0;
        p->s8HITTING_LINEUP_VS_LHP = p->s8HITTING_LINEUP_VS_LHP_DH = 0;
        p->s16GEN_BACKUP_VS_RHP = p->s16GEN_BACKUP_VS_RHP_DH = -1;
        p->s16GEN_BACKUP_VS_LHP = p->s16GEN_BACKUP_VS_LHP_DH = -1;
    }
    DMV_ForceMenuToMarker(nullptr, dmvsym_PreviousPage);
    return DMV_AnswerVeto();
}

// Takes over slot 0 from the edit list and also sets up slot 1. In slot 0 a row's record number is
// the club number, which the logo, the shield and the move all rely on.
void* _ClubList(DMV_CallBackInfo* cbInfo)
{
    switch (cbInfo->action)
    {
    case dmvsym_startOfScreen:
        StDisp_SetScreen(0, dmvsym_Rosters_ReleaseTeam_Menu, 1);
        StDisp_SetScreen(1, dmvsym_Rosters_ReleaseTeam_Menu, 0);
        Preg_FilterSwitchAudio(2);
        return nullptr;
    case dmvsym_intDataRequest:
        if (cbInfo->field != dmvsym_AwayTeamLogo)
            return nullptr;
        return DMV_AnswerInt(StDisp_GetRecordNumber(0, StDisp_GetRow(0)));
    case dmvsym_spriteInfoRequest:
        if (cbInfo->field == dmvsym_AwayTeamLogo && DMV_SpriteOf(cbInfo) != nullptr)
            PPix_DrawTeamShield(StDisp_GetRecordNumber(0, StDisp_GetRow(0)), DMV_SpriteOf(cbInfo));
        return nullptr;
    case dmvsym_advanceButton: return _ClubListAdvance();
    default: return nullptr;
    }
}

// The player's name as the action prompts name him.
void _PlayerPromptText(char* pText)
{
    const Stats_tDBForm* p = _RosterCBHInfo.pCurrentPlayer;
    if (p == nullptr)
    {
        // Without a stored player the name is left empty, so the prompt still gets a complete
        // sentence.
        SaveGame_SetDialogText(pText, "Select an action for %s", "");
        return;
    }
    // The precision stops the read at the end of the name array, so a name that fills it without a
    // terminating zero is still printed correctly.
    SaveGame_SetDialogText(pText, "Select an action for %.*s", int(sizeof(p->aGEN_NAME)),
                           p->aGEN_NAME);
}

// Changing the team takes the player off the club's list, so record and row are updated after it.
// The depth-chart fields are not touched here; a later move through the club list clears them.
void _Release(Stats_tDBForm* p)
{
    p->s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
    StDisp_ChangeRecord(0, 0, 0);
    StDisp_ChangeRow(0, 0, 0);
    _MarkChanged();
}

// Flips between the two leagues: 1 - 0 gives 1 and 1 - 1 gives 0. This holds only while the field
// is 0 or 1.
void _SwitchLeague(Stats_tDBForm* p)
{
    p->s8GEN_LEAGUE_DESIGNATION = int8_t(1 - p->s8GEN_LEAGUE_DESIGNATION);
    _MarkChanged();
}

// Editing starts only on a column that has a rating. While it is on, left and right step the value
// and the toggle button is refused, so the cursor stays on that column until advance ends the
// edit.
void _EditRatings()
{
    if (Rosters_GetAttribute(_editRosterToggleTracker, _CursorColumn()) == nullptr)
        _OpenChoice(dmvsym_Season_Custom_Dialog, _CannotEditRating_DialogCallback);
    else
        _RosterCBHInfo.bModifying = 1;
}

// The player is handed over before the jump, so that the edit screens have him when they start. No
// change is marked at this point.
void _EditPlayer(Stats_tDBForm* p)
{
    CreatePlayer_SetPlayer(p);
    DMV_ForceMenuToMarker(nullptr, dmvsym_Rosters_EPStats_Menu);
}

// The actions common to both prompts; a club's prompt has the release at 1 before them.
enum _tAction
{
    // The values are the answers of a club's prompt, 0 to 5, and the free agents' callback adds
    // one to reach them. Reordering them would change what the prompts' choices do.
    _kNothing,
    _kRelease,
    _kSwitchLeague,
    _kMove,
    _kEditRatings,
    _kEditPlayer,
};

// Acts on the player stored when the prompt opened, not on the cursor, and does nothing if there
// is none.
void _DoAction(_tAction eAction)
{
    Stats_tDBForm* p = _RosterCBHInfo.pCurrentPlayer;
    if (p == nullptr)
        return;
    switch (eAction)
    {
    case _kRelease: _Release(p); break;
    case _kSwitchLeague: _SwitchLeague(p); break;
    // Only opens the club list; _ClubListAdvance makes the move once a club is chosen, using the
    // same stored player.
    case _kMove: DMV_ForceMenuToMarker(nullptr, dmvsym_Rosters_ReleaseTeam_Menu); break;
    case _kEditRatings: _EditRatings(); break;
    case _kEditPlayer: _EditPlayer(p); break;
    case _kNothing: break;
    }
}

}  // namespace

// Set 1, column 5 gives entry 2 and index 1 x 15 + 2 = 17, s8HITTING_2B_R. Columns 0 to 2 give a
// negative entry, and column 18 gives entry 15, which is refused because it would run into the
// next set.
const Rosters_tAttribute* Rosters_GetAttribute(int iSet, int iColumn)
{
    const int iEntry = iColumn - Rosters_kFirstEditableColumn;
    if (iSet < 0 || iSet >= Rosters_kColumnSets || iEntry < 0 ||
        iEntry >= Rosters_kAttributesPerSet)
        return nullptr;
    const Rosters_tAttribute& a =
        _aEverybodyAttributes[size_t(iSet * Rosters_kAttributesPerSet + iEntry)];
    // Set 0 fills only nine of its 15 entries, so its column 12, entry 9, ends here as null.
    return a.pField != nullptr ? &a : nullptr;
}

// The screen handler's result is returned unchanged: null, a veto or the data that was asked for.
void* Rosters_CBH(DMV_CallBackInfo* cbInfo)
{
    if (cbInfo == nullptr)
        return nullptr;
    switch (cbInfo->subSectionID)
    {
    case dmvsym_Rosters_Main_Menu: return _MainMenu(cbInfo);
    case dmvsym_Rosters_EditRoster_Menu: return _EditList(cbInfo);
    case dmvsym_Rosters_ReleaseTeam_Menu: return _ClubList(cbInfo);
    default: return nullptr;
    }
}

// Compares symbol values, both ends included, so the editor's screens must stay in one unbroken
// run of the symbol list.
int Rosters_IsRosterScreen(dmvSymbolType nScreen)
{
    return nScreen >= dmvsym_Rosters_Main_Menu && nScreen <= dmvsym_Rosters_EPFundamentals_Menu ? 1
                                                                                                : 0;
}

int Rosters_ChangedRoster()
{
    return _RosterCBHInfo.bChangedRoster;
}

// Drops the roster flag alone; the save mark is separate, so _NewRoster_DialogCallback clears
// both.
void Rosters_MakeClean()
{
    _RosterCBHInfo.bChangedRoster = 0;
}

// Unlike _MarkChanged this leaves the save mark alone: rosters just loaded from a file differ from
// the default but are not unsaved edits.
void Rosters_MakeDirty()
{
    _RosterCBHInfo.bChangedRoster = 1;
}

// The range test keeps the cast within the enum's values, so any other answer is ignored.
void _EditRosterAction_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                      int iAnswer, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _PlayerPromptText(pText);
    else if (iMessage == Dialog_kMessage_Exit && iAnswer >= _kNothing && iAnswer <= _kEditPlayer)
        _DoAction(_tAction(iAnswer));
}

// Answers 1 to 4 become actions 2 to 5, so 1 switches the league and 4 edits the player; the
// release, action 1, cannot be reached.
void _EditFreeAgentRosterAction_DialogCallback(dmvSymbolType, dmvSymbolType,
                                               dialog_Messages iMessage, int iAnswer, char* pText)
{
    // A free agent has nobody to release him: the same actions from the league switch on.
    if (iMessage == Dialog_kMessage_NeedText)
        _PlayerPromptText(pText);
    else if (iMessage == Dialog_kMessage_Exit && iAnswer > _kNothing && iAnswer < _kEditPlayer)
        _DoAction(_tAction(iAnswer + 1));
}

void _CannotEditRating_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                      char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(pText, "You cannot edit this attribute.");
}

void _TooManyPlayersDialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                   char* pText)
{
    if (iMessage != Dialog_kMessage_NeedText)
        return;
    // Uses the same position test as the limit in _ClubListAdvance, so the word names the kind
    // that was counted. An unknown club prints as an empty name.
    const Stats_tDBForm* p = _RosterCBHInfo.pCurrentPlayer;
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(_iMoveTarget);
    const char* pKind = p != nullptr && p->s8GEN_POSITION == kPitcher ? "pitchers" : "hitters";
    SaveGame_SetDialogText(pText,
                           "The %.*s have too many %s.  You cannot put more than %d %s on a team.",
                           pTeam != nullptr ? int(sizeof(pTeam->aNAME)) : 0,
                           pTeam != nullptr ? pTeam->aNAME : "", pKind, Rosters_kMaxOfAKind, pKind);
}

void _NewRoster_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                               char*)
{
    // Only answer 1 on closing resets the rosters; every other message or answer leaves the
    // database as it is.
    if (iMessage != Dialog_kMessage_Exit || iAnswer != 1)
        return;
    // The default players are restored first and both marks dropped afterwards, so neither the
    // save check nor the modes see the reset as an edit. The notice that follows needs no
    // reaction, hence its null callback.
    Preg_RestoreStats();
    SaveGame_MakeClean();
    Rosters_MakeClean();
    dialog_Start(dmvsym_Rosters_LoadedDefault_Dialog, dmvsym_dialog_choice, nullptr);
}

void Roster_RulesLoseRoster_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                           int iAnswer, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
    {
        SaveGame_SetDialogText(pText,
                               "Do you want to quit?  Your roster will be reset to default.");
        return;
    }
    // Only answer 1 quits. The mode is ended before the jump to the previous page; any other
    // answer keeps the user on the set-up screen.
    if (iMessage != Dialog_kMessage_Exit || iAnswer != 1)
        return;
    Preg_KillMode(0);
    DMV_ForceMenuToMarker(nullptr, dmvsym_PreviousPage);
}
