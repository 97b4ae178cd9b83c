// The in-game substitution screens: the bullpen pages and their questions, the bench, pinch-hit,
// pinch-run and defensive screens over the lineup rearrangement, the double switch, and the
// changes the game forces on a human side (ejection, injury).

#include <cstdio>

#include "src/audio/Audio.h"
#include "src/audio/AudioEffects.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/movie/DMV.h"
#include "src/movie/PPix.h"
#include "src/season/Injury.h"
#include "src/shell/Bullpen.h"
#include "src/shell/Hud.h"
#include "src/shell/InGameSub.h"
#include "src/shell/Lineup.h"
#include "src/shell/Pause.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/shell/SubstitutionInternal.h"
#include "src/shell/SubstitutionState.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

namespace
{
constexpr unsigned int kBullpenSoundFilter = 2;  // no page-switch clip
// Played by _HandleInGameSubs on the X button before the forced-player test, so the sound is heard
// even when the page change is then refused.
constexpr int kMoveEffect = 5;

void _Effect(int iEffect)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iEffect, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

// Zeroed on entry to a lineup screen and by _Commit, which does nothing while it is 0. It is also
// set when _EnterLineupScreen preselects a player, so leaving from there calls
// InGameSub_CommitChanges even if no bench player was taken.
int _bMadeSub = 0;          // the bench screens changed the rearrangement
// The bullpen, bench and double switch handlers share this flag. Advance sets it and forces the
// HUD menu; the end-of-screen message that follows clears it and resumes the game. Clearing before
// the call keeps one advance from resuming twice.
int _bLeftWithAdvance = 0;  // the screen's end returns to the game

GEvt_tSide _Side()
{
    return _substitutionInfo.nCurrentLineUpSide;
}

bool _SideAtBat()
{
    return Game_game.iSideAtBat == _Side();
}

// Tells whether a batter, runner or fielder must still be replaced. An injured pitcher does not
// count here: InGameSub_ForceSubstitute moves his record to pEjectedPitcher, so he answers to
// _ForcedPitcher instead.
bool _ForcedPlayer()
{
    return _forcedSubstitutionInfo.pPlayer != nullptr;
}

bool _ForcedPitcher()
{
    return _forcedSubstitutionInfo.pEjectedPitcher != nullptr;
}

// The iBullpen setting picks between the pages with a warm-up list and the single page BullPen3,
// where a pitcher is changed directly without being sent to warm up.
dmvSymbolType _BullpenScreen()
{
    return Preg_ShellGameSettings.iBullpen != 0 ? dmvsym_BullPen_Menu : dmvsym_BullPen3_Menu;
}

// The buffer is emptied first, so a null player gives an empty name instead of leftover stack
// contents. nLen must be at least 1, because the terminator is written unconditionally.
void _Name(char* pOut, unsigned int nLen, Stats_tDBForm* p)
{
    pOut[0] = '\0';
    if (p != nullptr)
        StDisp_PrintStat(pOut, nLen, p, Stats_kPlayer_Name_Key);
}

// Fills a dialog's text from a format with one or two %s, each standing for a player's name in
// argument order. Both names are passed on each call; a format with a single %s ignores the
// second, as snprintf allows. Text beyond DIALOG_TEXT_MAX is cut off.
void _Say(char* pText, const char* pFormat, Stats_tDBForm* p1, Stats_tDBForm* p2 = nullptr)
{
    if (pText == nullptr)
        return;
    char a1[64], a2[64];
    _Name(a1, sizeof(a1), p1);
    _Name(a2, sizeof(a2), p2);
    std::snprintf(pText, DIALOG_TEXT_MAX, pFormat, a1, a2);
}

void _Notice(dmvSymbolType dialog, dialog_tCallback pf)
{
    dialog_Start(dialog, dmvsym_dialog_choice, pf);
}

int _ID(const Stats_tDBForm* p)
{
    return p != nullptr ? p->s16GENERAL_ID : 0;
}

// A double switch is on offer outside the pre-game change, without a designated hitter, with a
// batter on the bench and two pitchers available.
bool _DoubleSwitchOffered()
{
    if (_substitutionInfo.bIsPreGameSub != 0 || Lineup_HasDH() != 0)
        return false;
    const uint32_t side = uint32_t(_Side());
    // The criteria tables are shared, so the side has to be written into both filters before
    // searching, or the answer would be for whichever side was stored last. One available pitcher
    // is not enough: the count is then 1, below the required 2, and no double switch is offered.
    SearchCriteria_BattingSubs[0].nValue = side;
    SearchCriteria_BattingSubs[1].nValue = side;
    SearchCriteria_PitchingSubs[0].nValue = side;
    SearchCriteria_PitchingSubs[1].nValue = side;
    return Stats_FindNextPlayer(nullptr, SearchCriteria_BattingSubs, 0) != nullptr &&
           Stats_FindPlayerCnt(nullptr, SearchCriteria_PitchingSubs, 0) >= 2;
}

// Back to the game, or to the screen the forced change still owes.
void _Done()
{
    const dmvSymbolType next = _forcedSubstitutionInfo.iNextMenuSymb;
    if (next != dmvsym_Null && (_ForcedPlayer() || _ForcedPitcher()))
    {
        _forcedSubstitutionInfo.iNextMenuSymb = dmvsym_Null;
        DMV_ForceMenuToMarker(nullptr, next);
        return;
    }
    // HUD_Pause_ReturnToGame is called directly here, so a pending advance is dropped first;
    // otherwise the end of the screen would call it a second time.
    _bLeftWithAdvance = 0;
    HUD_Pause_ReturnToGame();
}

// The bullpen lists after a change: counted again, from their tops.
void _RefreshLists()
{
    // Both lists go back to the top because sending or pulling a pitcher can change either of
    // them, and an old cursor could then stand past the end of a shorter list.
    for (int i = 0; i < 2; ++i)
    {
        StDisp_SetRecordNumber(i, 0);
        StDisp_ChangeRecordNoSound(i, 0);
        StDisp_SetRow(i, 0);
    }
}

// Used after a change made from the warming page, whose list may have become empty. The page
// number is reset before the lists, so that _BullpenPage already answers 0 when the menu moves.
void _FirstPage()
{
    _substitutionInfo.iPageNum = 0;
    _RefreshLists();
    if (DMV_GetCurrentMenu() == dmvsym_BullPen2_Menu)
    {
        // The second page's frame is popped before the first page is entered, so the two pages
        // replace each other and do not pile up on the menu stack.
        DMV_PopMenuStackFrameNoWind(nullptr);
        DMV_ForceMenuToMarker(nullptr, dmvsym_BullPen_Menu);
    }
}

// Resets the state that tells how far the switch has come. A null pDoubleSwitchStats means the new
// pitcher has no batting slot yet; set with a nonzero iReplacePosition, a field position is still
// to be filled; set with iReplacePosition 0, the switch is complete. pNewPlayerStats must already
// hold the new pitcher, since the later questions insert that player.
void _StartDoubleSwitch()
{
    _substitutionInfo.bDS_FirstTime = 1;
    _substitutionInfo.iReplacePosition = GEvt_tPlayerID(0);
    _substitutionInfo.pDoubleSwitchStats = nullptr;
    DMV_ForceMenuToMarker(nullptr, dmvsym_DoubleSwitch1_Menu);
}

// ---- the bullpen pages ----

// The page whose list is active: 0 the first, 1 the warming pitchers, 2 the change without the
// active bullpen.
int _BullpenPage(dmvSymbolType screen)
{
    // Tested before the page number, because _EnterBullpen leaves iPageNum at 0 for this screen
    // too and the number alone would make it look like the first page.
    if (screen == dmvsym_BullPen3_Menu)
        return 2;
    return _substitutionInfo.iPageNum != 0 ? 1 : 0;
}

// Prepares both lists whichever bullpen page is entered, takes the pitcher to be replaced from the
// card, and opens at most one notice. The questions opened later by _ChoosePitcher rely on
// pOldPlayerStats being set here.
void _EnterBullpen(dmvSymbolType screen)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    const GEvt_tSide side = _Side();
    s.pOldPlayerStats = s.pTempPlayerStats = Lineup_GetPlayerFromPosition(side, GEvt_kPitcher);
    s.iPageNum = screen == dmvsym_BullPen2_Menu ? 1 : 0;
    _bLeftWithAdvance = 0;
    // List 0 belongs to the first page or to BullPen3, and list 1 to the warming pitchers. Setting
    // up both at each entry lets the X button on the first page ask how many pitchers are warming
    // before it turns the page.
    StDisp_SetScreen(0, screen == dmvsym_BullPen3_Menu ? dmvsym_BullPen3_Menu : dmvsym_BullPen_Menu,
                     0);
    StDisp_SetScreen(1, dmvsym_BullPen2_Menu, 0);
    for (int i = 0; i < 2; ++i)
    {
        StDisp_SetSide(i, side);
        StDisp_SetTeam(i, s.nCurrentBenchTeam);
        StDisp_SetPlayer(i, s.pOldPlayerStats);
    }
    // A player whose own position is not 1 on the mound brings a reminder, but only while the side
    // is in the field. It takes precedence over the forced-pitcher notice, so two dialogs are not
    // started on the same entry. Neither notice clears the forced record.
    if (s.pOldPlayerStats != nullptr && s.pOldPlayerStats->s8GEN_POSITION != 1 && !_SideAtBat())
        _Notice(dmvsym_ForceSub_Dialog, _InvalidPitcher_Callback);
    else if (_ForcedPitcher())
        _Notice(dmvsym_ForceSub_Dialog, _ForcePitcherSubstitution_Callback);
    Preg_FilterSwitchAudio(kBullpenSoundFilter);
}

// Remembers the highlighted pitcher as pNewPlayerStats and opens the question that fits the
// situation. The card and the bullpen stay untouched here; the dialog callbacks make the change.
// The tests run in order of weight: a forced change first, then whether the side is at bat, then
// the page.
void _ChoosePitcher(dmvSymbolType screen)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    const int iPage = _BullpenPage(screen);
    const int iSlot = iPage == 1 ? 1 : 0;
    Stats_tDBForm* p = StDisp_GetDisplayRecord(iSlot, StDisp_GetRow(iSlot));
    if (p == nullptr)
        return;
    s.pNewPlayerStats = p;
    const bool bDS = _DoubleSwitchOffered();
    const GEvt_tSide side = _Side();
    const bool bRoom = Bullpen_SpaceInBullpen(side) != 0;
    // The DH variant of a dialog is taken whenever no double switch is on offer, which includes a
    // pre-game change, an empty bench or a single available pitcher, and not just a game with the
    // designated hitter.
    auto full = [&](dialog_tCallback pf)
    {
        dialog_Start(bDS ? dmvsym_PitchSubBullpenFull_Dialog : dmvsym_PitchSubBullpenFullDH_Dialog,
                     dmvsym_dialog_choice, pf);
    };
    // A forced change ignores the page and the room in the bullpen. The pitcher who is out cannot
    // stay while another warms up, so the question allows an immediate replacement and has no
    // warm-up answer.
    if (_ForcedPitcher())
        full(_ConfirmBullpenFullSub_Callback);
    else if (_SideAtBat())
    {
        // While the side bats, a new pitcher cannot enter from these pages. Warming pitchers may
        // be pulled, others may be sent to warm up if there is room, and the page without the
        // active bullpen only shows a notice pointing to the pinch-hit menu.
        if (iPage == 1)
            dialog_Start(dmvsym_PitchPullFromBullpen_Dialog, dmvsym_dialog_choice,
                         _ConfirmPullFromBullpen_Callback);
        else if (iPage == 2)
            _Notice(dmvsym_Season_Custom_Dialog, _CantSubPitcher_Callback);
        else if (bRoom)
            dialog_Start(dmvsym_PitchBullpenOnlyVerify_Dialog, dmvsym_dialog_choice,
                         _ConfirmBullpenOnlySub_Callback);
        else
            _Notice(dmvsym_Season_Custom_Dialog, _CantSubstitute_Callback);
    }
    else if (iPage == 0)
    {
        // With room left, the question offers both warming up and a cold change. Without room,
        // warming up is impossible and the cold change is what remains, asked through the
        // bullpen-full dialog.
        if (bRoom)
            dialog_Start(bDS ? dmvsym_PitchBullpenVerify_Dialog
                             : dmvsym_PitchBullpenVerifyDH_Dialog,
                         dmvsym_dialog_choice, _ConfirmBullpenSub_Callback);
        else
            full(_ConfirmBullpenFullSub_Callback);
    }
    else if (iPage == 2)
        full(_ConfirmReplaceSub_Callback);
    else
        dialog_Start(bDS ? dmvsym_PitchSubBullpenFromWarmup_Dialog
                         : dmvsym_PitchSubBullpenFromWarmupDH_Dialog,
                     dmvsym_dialog_choice,
                     bDS ? _ConfirmBullpenFromWarmupSub_Callback
                         : _ConfirmBullpenFromWarmupSubDH_Callback);
}

// The pitcher under the active list's cursor.
Stats_tDBForm* _PanelPitcher(dmvSymbolType screen)
{
    const int iSlot = _BullpenPage(screen) == 1 ? 1 : 0;
    return StDisp_GetDisplayRecord(iSlot, StDisp_GetRow(iSlot));
}

void* _HandleBullpen(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    if (pInfo->action == dmvsym_stringDataRequest && pInfo->field == dmvsym_PitchRating_Field)
    {
        // The panel text holds a stamina line, the season figures and up to five pitches. It is
        // handed on as an argument to "%s" and not as the format itself, so a percent sign in it
        // would not be read as a conversion.
        char aText[512];
        Sub_PitcherPanelText(_PanelPitcher(screen), aText, sizeof(aText));
        return DMV_AnswerText(pInfo, "%s", aText);
    }
    if (pInfo->action == dmvsym_spriteInfoRequest && pInfo->field == dmvsym_PlayerPicture1_Rect)
    {
        DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo);
        if (Stats_tDBForm* p = _PanelPitcher(screen); p != nullptr && pSprite != nullptr)
            PPix_DrawPortrate(p, pSprite);
        return nullptr;
    }
    // While either forced record is set, advance and back only repeat the notice, and the end of
    // the screen does not resume the game. The screen can then be left for the game only through a
    // confirmed replacement.
    const bool bPending = _ForcedPitcher() || _ForcedPlayer();
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen: _EnterBullpen(screen); return nullptr;
    case dmvsym_actionButton: _ChoosePitcher(screen); return DMV_AnswerVeto();
    case dmvsym_XButton:
        // Turning to the second page needs at least one warming pitcher, while turning back is
        // allowed at any time. With nobody warming the key is consumed and nothing happens. The
        // current frame is popped first for the same reason as in _FirstPage.
        if (screen == dmvsym_BullPen_Menu && StDisp_GetDisplayRecordCnt(1) > 0)
        {
            DMV_PopMenuStackFrameNoWind(nullptr);
            DMV_ForceMenuToMarker(nullptr, dmvsym_BullPen2_Menu);
        }
        else if (screen == dmvsym_BullPen2_Menu)
        {
            DMV_PopMenuStackFrameNoWind(nullptr);
            DMV_ForceMenuToMarker(nullptr, dmvsym_BullPen_Menu);
        }
        return DMV_AnswerVeto();
    case dmvsym_advanceButton:
        if (bPending)
            _Notice(dmvsym_ForceSub_Dialog, _ForcedPitcher() ? _ForcePitcherSubstitution_Callback
                                                             : _ForceSubstitution_Callback);
        else
        {
            // The flag has to be set before the menu is forced, because the end-of-screen message
            // caused by leaving is what reads it and resumes the game.
            _bLeftWithAdvance = 1;
            DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
        }
        return DMV_AnswerVeto();
    case dmvsym_BackButton:
        if (bPending)
        {
            _Notice(dmvsym_ForceSub_Dialog, _ForcedPitcher() ? _ForcePitcherSubstitution_Callback
                                                             : _ForceSubstitution_Callback);
            return DMV_AnswerVeto();
        }
        HUD_ReturnFromInjury();
        return nullptr;
    case dmvsym_endOfScreen:
        if (_bLeftWithAdvance != 0 && !bPending)
        {
            _bLeftWithAdvance = 0;
            HUD_Pause_ReturnToGame();
        }
        return nullptr;
    default: return nullptr;
    }
}

// ---- the bench screens ----

bool _IsLineupScreen(dmvSymbolType s)
{
    return s == dmvsym_OffensiveSub1_Menu || s == dmvsym_OffensiveSub2_Menu ||
           s == dmvsym_DefensiveSub_Menu;
}

// The 0-based batting slot of the side's batter. A missing team or a value outside 0..8 becomes 0,
// so the result can be used as a lineup row without a further check: 8 stays 8, while 9 or -1
// gives 0.
int _CurrentBatterSlot(GEvt_tSide side)
{
    const Team_tTeam* t = side == GEvt_HomeTeam ? Team_pteamHome : Team_pteamAway;
    const int i = t != nullptr ? t->iBatter : 0;
    return i >= 0 && i < 9 ? i : 0;
}

// Compares the record with those in the first, second and third base roles, which must stay
// consecutive for the loop to cover them. The null test comes first because a null player would
// otherwise match a base whose lookup gives null.
bool _IsOnBase(Stats_tDBForm* p)
{
    if (p == nullptr)
        return false;
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
        if (Player_GetPlayerStats(iRole) == p)
            return true;
    return false;
}

// Starts a new rearrangement for the side and points the two lists at the lineup and the bench. If
// it is already clear who has to leave, that player is selected in advance and the bench opens at
// once; otherwise the user picks a row through _ChooseLineupRow.
void _EnterLineupScreen(dmvSymbolType screen)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    const GEvt_tSide side = _Side();
    InGameSub_Init(side);
    StDisp_SetScreen(0, screen, 0);
    StDisp_SetScreen(1, dmvsym_Bench_Menu, 0);
    for (int i = 0; i < 2; ++i)
    {
        StDisp_SetSide(i, side);
        StDisp_SetTeam(i, s.nCurrentBenchTeam);
    }
    StDisp_SetRowBar(0, dmvsym_StatLineBackrnd_Pix);
    // The lineup list is given the current batter's slot and a flag that is 1 on the defensive
    // screen only. Both have to be set again at each entry, since the batter and the screen may
    // differ from last time.
    StDisp_SetGenUsageVar(0, 1, _CurrentBatterSlot(side));
    StDisp_SetGenUsageVar(0, 2, screen == dmvsym_DefensiveSub_Menu ? 1 : 0);
    _bMadeSub = 0;
    _bLeftWithAdvance = 0;
    s.pNewPlayerStats = nullptr;
    // A forced player goes before the batter. The current batter is preselected on the pinch-hit
    // screen alone; on the other two screens, without a forced player, the function ends here with
    // nothing selected.
    s.pTempPlayerStats = _forcedSubstitutionInfo.pPlayer;
    if (s.pTempPlayerStats == nullptr && screen == dmvsym_OffensiveSub1_Menu)
        s.pTempPlayerStats = HUD_GetCurrentBatter();
    if (s.pTempPlayerStats == nullptr)
        return;
    // Slots are 0-based. A player who is not found in slots 0..8 cannot be shown as a row, so the
    // preselection is dropped and the lineup page stays open for a manual choice.
    const int iSlot = Lineup_GetBattingOrderFromPlayer(side, s.pTempPlayerStats);
    if (iSlot < 0 || iSlot > 8)
        return;
    // The list is scrolled to its top first so that the row equals the batting slot: slot 4 is the
    // fifth row. The on-screen mark and the selection inside the rearrangement are separate, and
    // both must be set for the next bench pick to complete the pair.
    StDisp_SetRecordNumber(0, 0);
    StDisp_SetRow(0, iSlot);
    StDisp_ChangeRow(0, 0, 0);
    StDisp_SetSelectMarker(0);
    _IGS_SelectPlayer(1, iSlot);
    _bMadeSub = 1;
    DMV_ForceMenuToMarker(nullptr, dmvsym_Bench_Menu);
}

// The lineup list's action: which rows may be chosen depends on the screen.
void _ChooseLineupRow(dmvSymbolType screen)
{
    const int iRow = StDisp_GetRecordNumber(0, StDisp_GetRow(0));
    Stats_tDBForm* p = InGameSub_GetPlayerFromInx(1, iRow);
    if (p == nullptr)
        return;
    const GEvt_tSide side = _Side();
    // Each screen limits the rows that can be chosen: pinch runners replace players on base, pinch
    // hitters the current batter, and the defensive screen anyone but the pitcher, whose changes
    // belong to the bullpen pages. A refused row leaves the marks and the selection as they were.
    if (screen == dmvsym_OffensiveSub2_Menu && !_IsOnBase(p))
        return;
    if (screen == dmvsym_OffensiveSub1_Menu && iRow != _CurrentBatterSlot(side))
        return;
    if (screen == dmvsym_DefensiveSub_Menu && InGameSub_GetPositionFromInx(iRow) == GEvt_kPitcher)
        return;
    StDisp_SetSelectMarker(0);
    // A change can take two picks. _kIGSSub means this pick completed one with an earlier
    // selection, so the marks go. _kIGSSelect means the row now waits for a partner, and the bench
    // opens if it has players.
    const _tIGSAction e = _IGS_SelectPlayer(1, iRow);
    if (e == _kIGSSub)
    {
        _bMadeSub = 1;
        StDisp_ClearSelectMarkers(0);
    }
    else if (e == _kIGSSelect && InGameSub_GetBenchPlayerCnt() > 0)
    {
        _substitutionInfo.pTempPlayerStats = p;
        DMV_ForceMenuToMarker(nullptr, dmvsym_Bench_Menu);
    }
}

void _ChooseBenchRow()
{
    _tSubstitutionInfo& s = _substitutionInfo;
    const int iRow = StDisp_GetRecordNumber(1, StDisp_GetRow(1));
    Stats_tDBForm* p = InGameSub_GetPlayerFromInx(0, iRow);
    if (p == nullptr)
        return;
    // An injured player cannot come in. The rearrangement's selection and the marks of both lists
    // are dropped together, since clearing only one of them would leave the screen showing a
    // choice the rearrangement no longer holds, or the reverse.
    if (Injury_IsPlayerInjured(p) != 0)
    {
        _IGS_ClearSelection();
        StDisp_ClearSelectMarkers(0);
        StDisp_ClearSelectMarkers(1);
        return;
    }
    // pTempPlayerStats still holds the player picked on the lineup page or on entry; he becomes
    // the one who leaves. The pair is stored before the dialog starts because its text and its
    // callback read these fields.
    s.pNewPlayerStats = p;
    s.pOldPlayerStats = s.pTempPlayerStats;
    // A forced change does not go through the rearrangement. It asks for confirmation, and
    // _ConfirmReplaceSub_Callback then changes the card itself, so nothing waits for _Commit.
    if (_ForcedPlayer())
    {
        _forcedSubstitutionInfo.iNextMenuSymb = _ForcedPitcher() ? _BullpenScreen() : dmvsym_Null;
        dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _ConfirmReplaceSub_Callback);
        return;
    }
    // The pair is only exchanged in the rearrangement at this point. The card follows when _Commit
    // runs on advance or back, so several changes can be collected first.
    if (_IGS_SelectPlayer(0, iRow) == _kIGSSub)
    {
        _bMadeSub = 1;
        StDisp_ClearSelectMarkers(0);
        HUD_RecordSubstitutePlayers(s.pOldPlayerStats, s.pNewPlayerStats);
        DMV_ForceMenuToMarker(nullptr, dmvsym_PreviousPage);
    }
}

// Applies the collected rearrangement in one step. The three player pointers are cleared because
// they describe a choice that is finished, and a repeated call does nothing since the flag is back
// at 0.
void _Commit()
{
    _tSubstitutionInfo& s = _substitutionInfo;
    if (_bMadeSub == 0)
        return;
    s.pOldPlayerStats = s.pTempPlayerStats = s.pNewPlayerStats = nullptr;
    InGameSub_CommitChanges();
    _bMadeSub = 0;
}

void* _HandleInGameSubs(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    const bool bBench = screen == dmvsym_Bench_Menu;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        // Only the lineup screens run the setup. Running it for the bench as well would start a
        // new rearrangement and lose the selection that led there.
        if (_IsLineupScreen(screen))
            _EnterLineupScreen(screen);
        return nullptr;
    case dmvsym_actionButton:
        if (bBench)
            _ChooseBenchRow();
        else
            _ChooseLineupRow(screen);
        return DMV_AnswerVeto();
    case dmvsym_XButton:
        _Effect(kMoveEffect);
        // X moves between the lineup and the bench, but a forced player blocks the way back from
        // the bench: the notice repeats until a replacement has been confirmed.
        if (!bBench)
            DMV_ForceMenuToMarker(nullptr, dmvsym_Bench_Menu);
        else if (_ForcedPlayer())
            _Notice(dmvsym_ForceSub_Dialog, _ForceSubstitution_Callback);
        else
            DMV_ForceMenuToMarker(nullptr, dmvsym_PreviousPage);
        return DMV_AnswerVeto();
    case dmvsym_leftButton:
    case dmvsym_rightButton:
    {
        const int d = pInfo->action == dmvsym_leftButton ? -1 : 1;
        // Both lists change column together, so that the lineup and the bench keep showing the
        // same figures for comparison.
        StDisp_ChangeColumn(0, d, 1);
        StDisp_ChangeColumn(1, d, 0);
        return DMV_AnswerVeto();
    }
    case dmvsym_advanceButton:
    case dmvsym_BackButton:
        // Tested before _Commit, so that a preselected forced player cannot cause a commit or let
        // the user leave without naming a replacement.
        if (_ForcedPlayer())
        {
            _Notice(dmvsym_ForceSub_Dialog, _ForceSubstitution_Callback);
            return DMV_AnswerVeto();
        }
        _Commit();
        if (pInfo->action == dmvsym_advanceButton)
        {
            _bLeftWithAdvance = 1;
            DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
            return DMV_AnswerVeto();
        }
        if (bBench)
            DMV_PopMenuStackFrameNoWind(nullptr);
        return nullptr;
    case dmvsym_endOfScreen:
        if (_bLeftWithAdvance != 0)
        {
            _bLeftWithAdvance = 0;
            HUD_Pause_ReturnToGame();
        }
        return nullptr;
    case dmvsym_stringDataRequest:
        if (pInfo->field == dmvsym_PlayerName_Field)
        {
            char aName[64];
            _Name(aName, sizeof(aName), _substitutionInfo.pNewPlayerStats);
            return aName[0] != '\0' ? DMV_AnswerText(pInfo, "New Pitcher: %s", aName)
                                    : DMV_AnswerText(pInfo, "%s", "");
        }
        return nullptr;
    default: return nullptr;
    }
}

// ---- the double switch ----

void* _HandleDoubleSwitch(DMV_CallBackInfo* pInfo)
{
    // The switch works in stages. On the first page the new pitcher is inserted into a batting
    // slot, which opens that player's field position; further picks there may shift the open
    // position to another fielder. On the second page a bench player then fills it. The struct's
    // fields carry the stage from one page to the other.
    _tSubstitutionInfo& s = _substitutionInfo;
    const dmvSymbolType screen = pInfo->subSectionID;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        // The setup runs once per switch. Coming back from the second page must not start the
        // rearrangement or the opening dialog again, hence the flag that _StartDoubleSwitch sets
        // and this branch clears.
        if (screen == dmvsym_DoubleSwitch1_Menu && s.bDS_FirstTime != 0)
        {
            s.bDS_FirstTime = 0;
            InGameSub_Init(_Side());
            StDisp_SetScreen(0, dmvsym_DoubleSwitch1_Menu, 0);
            StDisp_SetScreen(1, dmvsym_DoubleSwitch2_Menu, 0);
            for (int i = 0; i < 2; ++i)
            {
                StDisp_SetSide(i, _Side());
                StDisp_SetTeam(i, s.nCurrentBenchTeam);
            }
            dialog_Start(dmvsym_ChoosePitcherLoc_Menu, dmvsym_dialog_help,
                         _ChoosePitcherLocDialog_Callback);
        }
        else if (screen == dmvsym_DoubleSwitch2_Menu && s.iReplacePosition != 0)
            dialog_Start(dmvsym_ReplacePitcher_Menu, dmvsym_dialog_help,
                         _ReplacePitcherDialog_Callback);
        return nullptr;
    case dmvsym_actionButton:
    {
        const int iSlot = screen == dmvsym_DoubleSwitch2_Menu ? 1 : 0;
        const int iRow = StDisp_GetRecordNumber(iSlot, StDisp_GetRow(iSlot));
        // A placed pitcher together with no open position means the switch is finished, so further
        // picks on either page get a notice and change nothing.
        if (s.bDS_FirstTime == 0 && s.pDoubleSwitchStats != nullptr && s.iReplacePosition == 0)
        {
            _Notice(dmvsym_Season_Custom_Dialog, _NoMoreDoubleSwitch_Callback);
            return DMV_AnswerVeto();
        }
        if (iSlot == 0)
        {
            Stats_tDBForm* p = Lineup_GetPlayerFromBattingOrder(_Side(), iRow);
            if (p == nullptr)
                return DMV_AnswerVeto();
            s.pTempPlayerStats = p;
            // The first pick decides whose batting slot the new pitcher takes. Once
            // pDoubleSwitchStats is set, the same key asks to move the picked fielder into the
            // open position.
            if (s.pDoubleSwitchStats == nullptr)
                dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                             _ConfirmStartDoubleSwitchSub_Callback);
            else
                dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                             _ConfirmContDoubleSwitchSub_Callback);
        }
        else
        {
            Stats_tDBForm* p = InGameSub_GetPlayerFromInx(0, iRow);
            // The bench page can be reached with X before the pitcher has been placed. Without
            // this test a bench player could be picked while there is no open position for him.
            if (p == nullptr || s.pDoubleSwitchStats == nullptr)
                return DMV_AnswerVeto();
            if (Injury_IsPlayerInjured(p) != 0)
                return DMV_AnswerVeto();
            s.pTempPlayerStats = p;
            dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                         _DSBenchReplaceSub_Callback);
        }
        return DMV_AnswerVeto();
    }
    case dmvsym_XButton:
        DMV_ForceMenuToMarker(nullptr, screen == dmvsym_DoubleSwitch1_Menu
                                           ? dmvsym_DoubleSwitch2_Menu
                                           : dmvsym_PreviousPage);
        return DMV_AnswerVeto();
    case dmvsym_advanceButton:
    case dmvsym_BackButton:
        // An ejected or injured pitcher has to be replaced before either key leaves the double
        // switch. Otherwise advance resumes the game, and back clears the menu stack and goes to
        // the pause screen.
        if (_ForcedPitcher())
        {
            _Notice(dmvsym_ForceSub_Dialog, _ForcePitcherSubstitution_Callback);
            return DMV_AnswerVeto();
        }
        if (pInfo->action == dmvsym_advanceButton)
        {
            _bLeftWithAdvance = 1;
            DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
        }
        else
        {
            DMV_ResetStack();
            DMV_ForceMenuToMarker(nullptr, HUD_GetPauseScreen());
        }
        return DMV_AnswerVeto();
    case dmvsym_endOfScreen:
        if (_bLeftWithAdvance != 0)
        {
            _bLeftWithAdvance = 0;
            HUD_Pause_ReturnToGame();
        }
        return nullptr;
    default: return nullptr;
    }
}

bool _IsBullpenScreen(dmvSymbolType s)
{
    return s == dmvsym_BullPen_Menu || s == dmvsym_BullPen2_Menu || s == dmvsym_BullPen3_Menu;
}

bool _IsBenchScreen(dmvSymbolType s)
{
    return _IsLineupScreen(s) || s == dmvsym_Bench_Menu;
}

bool _IsDoubleSwitchScreen(dmvSymbolType s)
{
    return s == dmvsym_DoubleSwitch1_Menu || s == dmvsym_DoubleSwitch2_Menu;
}
}  // namespace

// ---- the bullpen's pitcher panel ----

int Sub_PitchRating(Stats_tDBForm* p, int iPitchType)
{
    // Gives a whole number from 0 to 100, with 0 for a null player or an unknown pitch type.
    // Sub_PitcherPanelText treats 0 as a pitch not worth a line.
    if (p == nullptr || iPitchType < GEvt_kPTFastball || iPitchType >= GEvt_kPTCnt)
        return 0;
    const GEvt_enumPitchType e = GEvt_enumPitchType(iPitchType);
    const float fControl = Stats_GetUnitPitchAttr(p, e, Stats_kPitchAttrType_Control, 0);
    const float fMovement = Stats_GetUnitPitchAttr(p, e, Stats_kPitchAttrType_Movement, 0);
    // The fastball averages three parts, with speed scaled down by 100: control 0.8, movement 0.6
    // and speed 90 give (0.8 + 0.6 + 0.9) / 3, about 0.767, shown as 77. Other pitches average
    // two: 0.9 and 0.6 give 0.75, shown as 75. Adding 0.5 before the cast rounds to the nearest
    // number.
    const float fRating =
        e == GEvt_kPTFastball
            ? (fControl + fMovement +
               Stats_GetUnitPitchAttr(p, e, Stats_kPitchAttrType_Speed, 0) / 100.0f) /
                  3.0f
            : (fControl + fMovement) / 2.0f;
    const int iRating = int(0.5f + 100.0f * fRating);
    return iRating < 0 ? 0 : (iRating > 100 ? 100 : iRating);
}

void Sub_PitcherPanelText(Stats_tDBForm* p, char* pOut, unsigned int nLen)
{
    if (pOut == nullptr || nLen == 0)
        return;
    pOut[0] = '\0';
    if (p == nullptr)
        return;
    // Indexed by the pitch type, so the names have to stay in the order of the pitch enumeration,
    // and a new type needs a name here.
    static const char* const apNames[GEvt_kPTCnt] = {"Fastball", "Slider",    "Curveball",
                                                     "Changeup", "Screwball", "Knuckleball",
                                                     "Sinker",   "Splitter",  "Cutter"};
    int iStamina = int(Stats_GetIntFieldByKey(p, Stats_kPitcher_Stamina_Key));
    iStamina = iStamina < 1 ? 1 : iStamina;
    // snprintf returns the length the whole text would have needed, not what was stored. That is
    // why n is compared with nLen before more text is added.
    int n = std::snprintf(pOut, nLen, "%s %d\nERA %1.2f\nW %d\nL %d", "Stamina", iStamina,
                          double(Stats_GetERA(p, Stats_kPitcher_ERA_Key)),
                          int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Wins_Key)),
                          int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Loses_Key)));
    int nShown = 0;
    // Pitches are listed in enumeration order, not by rating, and the list stops after five. With
    // seven rated pitches, the last two in that order are left out.
    for (int i = GEvt_kPTFastball; i < GEvt_kPTCnt && nShown < 5; ++i)
    {
        const int iRating = Sub_PitchRating(p, i);
        // This also protects the append below: once n has reached nLen, the subtraction nLen - n
        // would give 0 or wrap around to a huge size, and pOut + n would point past the buffer.
        if (iRating == 0 || n < 0 || unsigned(n) >= nLen)
            continue;
        n += std::snprintf(pOut + n, nLen - unsigned(n), "\n%s %d", apNames[i], iRating);
        ++nShown;
    }
}

// ---- the changes every confirmed question makes ----

void _Sub_Confirmed(Stats_tDBForm* pOld, Stats_tDBForm* pNew)
{
    // The position is looked up before the substitution, because afterwards the old player no
    // longer holds one on the card. If he has none already, or no new player is given, nothing is
    // changed.
    const GEvt_tSide side = _Side();
    const GEvt_tPlayerID ePos = Lineup_GetPositionFromPlayer(side, pOld);
    if (pNew == nullptr || ePos == GEvt_kNullID)
        return;
    const bool bForcedPitcher = _ForcedPitcher();
    Lineup_SubstitutePlayer(side, ePos, pNew);
    if (_forcedSubstitutionInfo.nReasonForSub == Sub_kInjurySub)
        Lineup_HandleInjuredPlayerInGame(side, pOld, pNew);
    // A forced pitcher change sends the new pitcher in fully warm.
    if (bForcedPitcher && ePos == GEvt_kPitcher)
        Bullpen_SetPitcherFullyWarm(_ID(pNew), side);
    const dmvSymbolType next = _forcedSubstitutionInfo.iNextMenuSymb;
    _forcedSubstitutionInfo = {};
    _forcedSubstitutionInfo.iNextMenuSymb = next;
    // The pitcher is read from the card again, so the next question names the player now on the
    // mound and both bullpen lists refer to him.
    _substitutionInfo.pOldPlayerStats = _substitutionInfo.pTempPlayerStats =
        Lineup_GetPlayerFromPosition(side, GEvt_kPitcher);
    for (int i = 0; i < 2; ++i)
        StDisp_SetPlayer(i, _substitutionInfo.pOldPlayerStats);
}

// ---- dialog callbacks ----

void _ConfirmBullpenOnlySub_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                     int iParm, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _Say(pText, "Send %s to the Bullpen?", _substitutionInfo.pNewPlayerStats);
    else if (iMessage == Dialog_kMessage_Exit && iParm == 1)
    {
        // Only the bullpen changes here; the pitcher on the mound stays. The lists are refreshed
        // afterwards because the chosen player may have moved from one to the other.
        Bullpen_AddReliever(_Side(), _ID(_substitutionInfo.pNewPlayerStats));
        _RefreshLists();
    }
}

void _ConfirmBullpenSub_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                 char* pText)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    if (iMessage == Dialog_kMessage_NeedText)
        _Say(pText,
             "Cold substitute %s for %s? Or do you want to send him to the bullpen to warm up "
             "first?",
             s.pNewPlayerStats, s.pOldPlayerStats);
    if (iMessage != Dialog_kMessage_Exit)
        return;
    // Answer 1 sends him to warm up, 2 puts him in cold, 3 starts the double switch. The offer is
    // tested again because the DH variant of the dialog uses this same callback. Unlike the
    // bullpen-full question, the cold change here does not return to the game.
    if (iParm == 1)
    {
        Bullpen_AddReliever(_Side(), _ID(s.pNewPlayerStats));
        _RefreshLists();
    }
    else if (iParm == 2)
        _Sub_Confirmed(s.pOldPlayerStats, s.pNewPlayerStats);
    else if (iParm == 3 && _DoubleSwitchOffered())
        _StartDoubleSwitch();
}

void _ConfirmBullpenFullSub_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                     int iParm, char* pText)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    if (iMessage == Dialog_kMessage_NeedText)
        _Say(pText,
             _ForcedPitcher() ? "Substitute %s for %s?"
                              : "The Bullpen is full. Cold substitute %s for %s?",
             s.pNewPlayerStats,
             _ForcedPitcher() ? _forcedSubstitutionInfo.pEjectedPitcher : s.pOldPlayerStats);
    if (iMessage != Dialog_kMessage_Exit)
        return;
    // The numbering differs from _ConfirmBullpenSub_Callback: with no warm-up answer, 1 is the
    // change itself and 2 the double switch. A confirmed change ends with _Done.
    if (iParm == 1)
    {
        _Sub_Confirmed(_ForcedPitcher() ? _forcedSubstitutionInfo.pEjectedPitcher
                                        : s.pOldPlayerStats,
                       s.pNewPlayerStats);
        _Done();
    }
    else if (iParm == 2 && _DoubleSwitchOffered())
        _StartDoubleSwitch();
}

void _ConfirmPullFromBullpen_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                      int iParm, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _Say(pText, "Pull %s from the Bullpen?", _substitutionInfo.pNewPlayerStats);
    else if (iMessage == Dialog_kMessage_Exit && iParm == 1)
    {
        // The player's ID comes before the side here, the reverse of Bullpen_AddReliever.
        // _FirstPage follows because the warming list may now be empty.
        Bullpen_RemoveReliever(_ID(_substitutionInfo.pNewPlayerStats), _Side());
        _FirstPage();
    }
}

void _ConfirmBullpenFromWarmupSub_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                           int iParm, char* pText)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    if (iMessage == Dialog_kMessage_NeedText)
        _Say(pText, "Substitute %s for %s? Or do you want to remove him from the bullpen?",
             s.pNewPlayerStats, s.pOldPlayerStats);
    if (iMessage != Dialog_kMessage_Exit)
        return;
    // Answer 1 brings the warmed pitcher in, 2 starts the double switch, 3 takes him out of the
    // bullpen. Answers 1 and 3 both leave the warming page, as he is no longer waiting there.
    if (iParm == 1)
    {
        _Sub_Confirmed(s.pOldPlayerStats, s.pNewPlayerStats);
        _FirstPage();
    }
    else if (iParm == 2 && _DoubleSwitchOffered())
        _StartDoubleSwitch();
    else if (iParm == 3)
    {
        Bullpen_RemoveReliever(_ID(s.pNewPlayerStats), _Side());
        _FirstPage();
    }
}

void _ConfirmBullpenFromWarmupSubDH_Callback(dmvSymbolType a, dmvSymbolType b,
                                             dialog_Messages iMessage, int iParm, char* pText)
{
    // With the designated hitter there is no double switch: the second answer removes him.
    _ConfirmBullpenFromWarmupSub_Callback(
        a, b, iMessage, iMessage == Dialog_kMessage_Exit && iParm == 2 ? 3 : iParm, pText);
}

void _ConfirmReplaceSub_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                 char* pText)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    // The leaving player is settled once for both the text and the change: a forced player first,
    // then a forced pitcher, then the one chosen on screen. The local copy also stays valid after
    // _Sub_Confirmed has emptied the forced record.
    Stats_tDBForm* pOld = _ForcedPlayer()    ? _forcedSubstitutionInfo.pPlayer
                          : _ForcedPitcher() ? _forcedSubstitutionInfo.pEjectedPitcher
                                             : s.pOldPlayerStats;
    if (iMessage == Dialog_kMessage_NeedText)
        _Say(pText, "Replace %s for %s?", pOld, s.pNewPlayerStats);
    if (iMessage != Dialog_kMessage_Exit)
        return;
    if (iParm == 1)
    {
        _Sub_Confirmed(pOld, s.pNewPlayerStats);
        // The rearrangement follows the card again.
        InGameSub_Init(_Side());
        _Done();
    }
    else if (iParm == 2 && _DoubleSwitchOffered())
        _StartDoubleSwitch();
}

void _ConfirmStartDoubleSwitchSub_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                           int iParm, char* pText)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    const GEvt_tSide side = _Side();
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
    {
        char aName[64];
        _Name(aName, sizeof(aName), s.pNewPlayerStats);
        // Batting slots count from 0 on the card and from 1 on screen: slot 5 is shown as 6.
        std::snprintf(pText, DIALOG_TEXT_MAX, "Insert %s into slot %d?", aName,
                      Lineup_GetBattingOrderFromPlayer(side, s.pTempPlayerStats) + 1);
    }
    if (iMessage != Dialog_kMessage_Exit || iParm != 1)
        return;
    const GEvt_tPlayerID ePos = Lineup_GetPositionFromPlayer(side, s.pTempPlayerStats);
    if (ePos == GEvt_kNullID || s.pNewPlayerStats == nullptr)
        return;
    // Set before the pitcher test, so that an ordinary change into the pitcher's own slot also
    // counts as a completed switch: with iReplacePosition 0, further picks get the notice.
    s.pDoubleSwitchStats = s.pTempPlayerStats;
    if (ePos == GEvt_kPitcher)
    {
        // Into the pitcher's own slot: an ordinary change, complete in one step.
        _Sub_Confirmed(s.pTempPlayerStats, s.pNewPlayerStats);
        s.iReplacePosition = GEvt_tPlayerID(0);
        _Done();
        return;
    }
    // The new pitcher first takes the fielder's place and batting slot while the old pitcher stays
    // on the mound. If the left fielder bats sixth, the new pitcher now stands in left field
    // batting sixth, and left field is the position to fill. The exchange in
    // _DSBenchReplaceSub_Callback later puts him on the mound with the sixth slot kept.
    Lineup_SubstitutePlayer(side, ePos, s.pNewPlayerStats);
    s.iReplacePosition = ePos;
    InGameSub_Init(side);
    DMV_ForceMenuToMarker(nullptr, dmvsym_DoubleSwitch2_Menu);
}

void _ConfirmContDoubleSwitchSub_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                          int iParm, char* pText)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    const GEvt_tSide side = _Side();
    const GEvt_tPlayerID ePos = Lineup_GetPositionFromPlayer(side, s.pTempPlayerStats);
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
    {
        char aName[64];
        _Name(aName, sizeof(aName), s.pTempPlayerStats);
        std::snprintf(pText, DIALOG_TEXT_MAX, "Move %s from %s to %s?", aName,
                      Lineup_GetPositionString(ePos), Lineup_GetPositionString(s.iReplacePosition));
    }
    if (iMessage != Dialog_kMessage_Exit || iParm != 1)
        return;
    // Refused for a player without a position, for the pitcher, when no position is open, and for
    // the new pitcher himself, who is standing in the open position.
    if (ePos == GEvt_kNullID || ePos == GEvt_kPitcher || s.iReplacePosition == 0 ||
        ePos == s.iReplacePosition)
        return;
    // The new pitcher moves along with the open position. If left field is open and the center
    // fielder is chosen, he goes to left, the new pitcher stands in center, and center becomes the
    // position to fill.
    Lineup_SwapPlayers(side, ePos, s.iReplacePosition);
    s.iReplacePosition = ePos;
}

void _DSBenchReplaceSub_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                 char* pText)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    const GEvt_tSide side = _Side();
    if (iMessage == Dialog_kMessage_NeedText)
        _Say(pText, "Replace %s for %s?", s.pOldPlayerStats, s.pTempPlayerStats);
    if (iMessage != Dialog_kMessage_Exit || iParm != 1)
        return;
    const GEvt_tPlayerID eFill = s.iReplacePosition;
    // The old pitcher has to be read before the substitution takes him off the card, since the
    // injury handling below still needs him.
    Stats_tDBForm* pOldPitcher = Lineup_GetPlayerFromPosition(side, GEvt_kPitcher);
    if (eFill == 0 || pOldPitcher == nullptr || s.pTempPlayerStats == nullptr)
        return;
    // The bench player takes the old pitcher's slot, then the new pitcher and he change places.
    Lineup_SubstitutePlayer(side, GEvt_kPitcher, s.pTempPlayerStats);
    // This must come second. Swapping first would put the new pitcher on the mound, and the
    // substitution at the pitcher's position would then remove him instead of the old one.
    Lineup_SwapPlayers(side, eFill, GEvt_kPitcher);
    if (_forcedSubstitutionInfo.nReasonForSub == Sub_kInjurySub)
        Lineup_HandleInjuredPlayerInGame(side, pOldPitcher, s.pNewPlayerStats);
    if (_ForcedPitcher())
        Bullpen_SetPitcherFullyWarm(_ID(s.pNewPlayerStats), side);
    const dmvSymbolType next = _forcedSubstitutionInfo.iNextMenuSymb;
    _forcedSubstitutionInfo = {};
    _forcedSubstitutionInfo.iNextMenuSymb = next;
    // Zero marks the switch as complete. pDoubleSwitchStats stays set, and the pair of values is
    // what _HandleDoubleSwitch checks before refusing another pick.
    s.iReplacePosition = GEvt_tPlayerID(0);
    s.pOldPlayerStats = s.pTempPlayerStats = Lineup_GetPlayerFromPosition(side, GEvt_kPitcher);
    _Done();
}

void _ReplacePitcherDialog_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                    char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        std::snprintf(pText, DIALOG_TEXT_MAX, "Select a new %s.",
                      Lineup_GetPositionString(_substitutionInfo.iReplacePosition));
}

void _NoMoreDoubleSwitch_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                  char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        std::snprintf(pText, DIALOG_TEXT_MAX, "%s", "Double Switch Complete");
}

void _CantSubPitcher_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                              char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        std::snprintf(pText, DIALOG_TEXT_MAX, "%s", "Use the Pinch Hit menu to sub your pitcher.");
}

void _CantSubstitute_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                              char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        std::snprintf(pText, DIALOG_TEXT_MAX, "%s", "Your Bullpen is full.");
}

// Only supplies the notice's text. Closing it leaves the forced record in place, so the screen
// goes on refusing to be left.
void _ForceSubstitution_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                 char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _Say(pText, "%s is out of the game. You need to replace him.",
             _forcedSubstitutionInfo.pPlayer);
}

void _ForcePitcherSubstitution_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                        char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _Say(pText, "%s is out of the game. You need to replace him.",
             _forcedSubstitutionInfo.pEjectedPitcher);
}

void _InvalidPitcher_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                              char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _Say(pText, "%s is not normally a pitcher. You should replace him.",
             _substitutionInfo.pOldPlayerStats);
}

// The opening help dialog takes no text from here, and closing it changes nothing; the first row
// picked on the page moves the switch on.
void _ChoosePitcherLocDialog_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*) {}

// ---- the game's forced changes ----

void InGameSub_ForceSubstitute(Player_tPlayer* pPlayer, Player_tPlayer* pPitcher,
                               Sub_tSubReason tSubReason, GEvt_tSide iSide)
{
    // Once the game is over nobody needs replacing, so neither the forced record nor the screen is
    // touched.
    if (Game_game.iState == GAME_STATE_GAMEOVER)
        return;
    _tForcedSubstitutionInfo& f = _forcedSubstitutionInfo;
    const GEvt_tSide atBat = GEvt_tSide(Game_game.iSideAtBat);
    const GEvt_tSide inField = atBat == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam;
    const int bDH = Lineup_HasDH();
    if (pPlayer != nullptr)
    {
        f = {};
        f.pPlayer = pPlayer->pstats;
        f.pEjectedPitcher = pPitcher != nullptr ? pPitcher->pstats : nullptr;
        f.nReasonForSub = tSubReason;
        f.iNextMenuSymb = dmvsym_Null;
        // These defaults serve an ejection: the side at bat, on the screen where players on base
        // are replaced. The caller's iSide has no effect there; it counts only for an injured
        // fielder.
        GEvt_tSide side = atBat;
        dmvSymbolType screen = dmvsym_OffensiveSub2_Menu;
        if (tSubReason != Sub_kEjectionSub)
        {
            const int iRole = pPlayer->iRole;
            if (iRole == PLAYER_ROLE_PITCHER)
            {
                // An injured pitcher is recorded as the pitcher to replace, not as the player, so
                // that the bullpen pages accept the change and show the matching notice. His side
                // is the one in the field.
                f.pEjectedPitcher = f.pPlayer;
                f.pPlayer = nullptr;
                side = inField;
                screen = _BullpenScreen();
            }
            else if (iRole == PLAYER_ROLE_BATTER)
                screen = dmvsym_OffensiveSub1_Menu;
            else if (iRole >= PLAYER_ROLE_RUNNERONFIRST && iRole <= PLAYER_ROLE_RUNNERONTHIRD)
                screen = dmvsym_OffensiveSub2_Menu;
            else
            {
                // For an injury in the field the caller may name the side. Without one, the side
                // not at bat is taken.
                side = iSide == Sub_kNullSide ? inField : iSide;
                screen = dmvsym_DefensiveSub_Menu;
            }
        }
        // The order matters: the forced record is filled first, then the side's changes are
        // started, then the screen opens, because the screen's entry code reads both the record
        // and the current side.
        Sub_StartSubstitutions(side, bDH, 0, 0);
        Hud_Pause_To_Screen(screen);
        return;
    }
    if (pPitcher == nullptr)
        return;
    // With no player given, the pitcher is the one to replace, so the side in the field goes
    // straight to the bullpen screen that the setting selects.
    f = {};
    f.pEjectedPitcher = pPitcher->pstats;
    f.nReasonForSub = tSubReason;
    Sub_StartSubstitutions(inField, bDH, 0, 0);
    Hud_Pause_To_Screen(_BullpenScreen());
}

void* _Sub_HandleInGameScreens(DMV_CallBackInfo* pInfo)
{
    // Hands the message to the handler of its screen group. The groups do not overlap, so the
    // order of the tests does not matter, and null is the answer for a screen outside them.
    const dmvSymbolType screen = pInfo->subSectionID;
    if (_IsBullpenScreen(screen))
        return _HandleBullpen(pInfo);
    if (_IsBenchScreen(screen))
        return _HandleInGameSubs(pInfo);
    if (_IsDoubleSwitchScreen(screen))
        return _HandleDoubleSwitch(pInfo);
    return nullptr;
}
