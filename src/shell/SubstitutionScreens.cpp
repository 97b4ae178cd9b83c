// The substitution screens' start and handler, and the pre-game substitution screen: both
// starting lineups side by side, each controller acting on its own side only.

#include <cstdio>

#include "src/core/input/Con.h"
#include "src/game/Game.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/season/Injury.h"
#include "src/shell/Exhibition.h"
#include "src/shell/Hud.h"
#include "src/shell/InGameSub.h"
#include "src/shell/Lineup.h"
#include "src/shell/Pause.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/shell/SubstitutionInternal.h"
#include "src/shell/SubstitutionState.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

// Answers the substitution screens' movie messages. Sub_Substitution_CBH works on a copy of each
// message, turns some advance presses into action presses, and passes it to the pre-game handler
// or the in-game one, answering null for depth-chart pages. On the pre-game screen a press is
// traced from pad to side to list, and _PreGameSubInfo holds which sides have confirmed and which
// computer side is being edited. Opening the screen must come first, since it resets that state
// and the lists. A swap of two fielders finishes later, in the dialog's callback. Once both sides
// are confirmed, the pre-game variables are initialised.
_tSubstitutionInfo _substitutionInfo;
_tForcedSubstitutionInfo _forcedSubstitutionInfo;
// Nobody edits a computer side's pitcher until the screen opens: the statistics pages ask.
_tPreGameSubInfo _PreGameSubInfo = {0, 0, 0, 0, 1, 1, {0, 0}};
// Latch for the removed-controller dialog: it stays 1 while a side's pad is out, so the check made
// at each frame start opens the dialog once and not again on the next frame.
int bDialogRunning = 0;

namespace
{
constexpr unsigned int kPreGameSoundFilter = 11;  // no value-change, page-switch or advance clip

bool _IsDepthChartPage(dmvSymbolType s)
{
    // The season and franchise tests are ranges, so they hold only while the Sub1 to Sub5 symbols
    // keep their order with no other screen's symbol between them.
    return (s >= dmvsym_Season_Sub1_Menu && s <= dmvsym_Season_Sub5_Menu) ||
           (s >= dmvsym_Franchise_Sub1_Menu && s <= dmvsym_Franchise_Sub5_Menu) ||
           s == dmvsym_Trny_Sub1_Menu || s == dmvsym_Trny_Sub2_Menu;
}

bool _IsPreGameScreen(dmvSymbolType s)
{
    return s == dmvsym_PreGameSub_Menu || s == dmvsym_PreGameSub2_Menu;
}

int _SidePort(int iSide)
{
    // Ports are 0-based like pad numbers, and callers treat a value outside 0..3 as no pad.
    return iSide == GEvt_HomeTeam ? Preg_ShellGameSettings.iHomeCntlrPort
                                  : Preg_ShellGameSettings.iAwayCntlrPort;
}

bool _HasUser(int iSide)
{
    // A user index of -1 marks a side without a human; 0 is a valid user.
    return (iSide == GEvt_HomeTeam ? Preg_ShellGameSettings.iHomeUser
                                   : Preg_ShellGameSettings.iAwayUser) != -1;
}

// The 0-based pad that sent a button: pad messages carry it, the advance and action keys name
// the focused button, so then the pad the movie saw press last. -1 for none.
int _SendingPad(const DMV_CallBackInfo* pInfo)
{
    // Pad messages count from 1, so item 3 is pad 2.
    if (pInfo->itemNumb >= 1 && pInfo->itemNumb <= 4)
        return pInfo->itemNumb - 1;
    if (DMV_CurrentMoviePtr == nullptr)
        return -1;
    const int iLast = DMV_GetLastControllerPressed(DMV_CurrentMoviePtr);
    return iLast >= 0 && iLast < 4 ? iLast : -1;
}

}  // namespace

// Tells an advance message caused by the lower right button from one caused by Start, by looking
// at the sending pad's unmapped button edges. If both went down together the message stays an
// advance, so Start wins and the side confirms.
bool Sub_IsPadActionKey(const DMV_CallBackInfo* pInfo)
{
    if (pInfo->action != dmvsym_advanceButton)
        return false;
    if (DMV_CurrentMoviePtr == nullptr)
        return false;
    const int iPad = _SendingPad(pInfo);
    if (iPad < 0)
        return false;
    const Con_tInputs& in = Con_acontroller[iPad].inputsNonRemapped;
    return in.aiButtonEdgeDown[CON_BUTTON_RDOWN] != 0 && in.aiButtonEdgeDown[CON_BUTTON_START] == 0;
}

namespace
{

// The side a pad acts for: only a side's own controller; -1 for any other pad.
int _SideOfPad(int iPad)
{
    if (iPad < 0 || iPad > 3)
        return -1;
    // The visiting side is tested first, so a pad set for both sides would act for the visitors.
    if (_SidePort(GEvt_VisitTeam) == iPad)
        return GEvt_VisitTeam;
    if (_SidePort(GEvt_HomeTeam) == iPad)
        return GEvt_HomeTeam;
    return -1;
}

bool _SideDone(int iSide)
{
    return (iSide == GEvt_HomeTeam ? _PreGameSubInfo.bHomeDone : _PreGameSubInfo.bAwayDone) != 0;
}

void _SetDone(int iSide, int bDone)
{
    // Only the low two bits are kept: 0 and 1 store unchanged, but a value such as 4 would store 0
    // and read as not confirmed.
    if (iSide == GEvt_HomeTeam)
        _PreGameSubInfo.bHomeDone = uint8_t(bDone) & 3;
    else
        _PreGameSubInfo.bAwayDone = uint8_t(bDone) & 3;
}

// The computer side whose pitcher the human of iSide edits now; -1 when he edits his own list.
int _EditedCpuSide(int iSide)
{
    // The test is crosswise: the visitors' human edits the home computer side and the reverse. A
    // zero flag means that editing is open.
    if (iSide == GEvt_VisitTeam && _PreGameSubInfo.bCPUHomeDone == 0)
        return GEvt_HomeTeam;
    if (iSide == GEvt_HomeTeam && _PreGameSubInfo.bCPUAwayDone == 0)
        return GEvt_VisitTeam;
    return -1;
}

bool _IsPitcher(const Stats_tDBForm* p)
{
    return p != nullptr && p->s8GEN_POSITION == 1;
}

// The two players marked on the side's list; 0 unless exactly two records are marked.
int _SelectedPair(int iSide, Stats_tDBForm** ap)
{
    short* pMarkers = nullptr;
    // The markers hold record numbers, while the display lookup wants rows counted from the first
    // shown record. With row 0 showing record 4, markers 5 and 9 become rows 1 and 5. Callers must
    // check the result before using the pair, since one entry can be null on failure.
    if (StDisp_GetSelectMarkers(iSide, &pMarkers) != 2 || pMarkers == nullptr)
        return 0;
    const int iFirst = StDisp_GetRecordNumber(iSide, 0);
    for (int i = 0; i < 2; ++i)
        ap[i] = StDisp_GetDisplayRecord(iSide, pMarkers[i] - iFirst);
    return ap[0] != nullptr && ap[1] != nullptr ? 1 : 0;
}

void _ClearSelection(int iSide)
{
    StDisp_ClearSelectMarkers(iSide);
}

void _OpenPreGame(dmvSymbolType screen)
{
    _tPreGameSubInfo& g = _PreGameSubInfo;
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    g = {};
    // Clearing the structure leaves both computer flags 0, which would mean both lists are being
    // edited, so they are set back to 1 at once.
    g.bCPUAwayDone = 1;
    g.bCPUHomeDone = 1;
    const bool bBothUsers = _HasUser(GEvt_VisitTeam) && _HasUser(GEvt_HomeTeam);
    g.bHumanVScpu =
        (s.nGameType == Preg_Exhibition_GameType || s.nGameType == Preg_KSC_GameType) && !bBothUsers
            ? 1
            : 0;
    // A side without a user starts out confirmed, so a lone human's single confirmation is enough
    // to go on.
    g.bAwayDone = _HasUser(GEvt_VisitTeam) ? 0 : 1;
    g.bHomeDone = _HasUser(GEvt_HomeTeam) ? 0 : 1;
    bDialogRunning = 0;
    for (int i = 0; i < 4; ++i)
        StDisp_SetScreen(i, screen, 0);
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        StDisp_SetSide(iSide, GEvt_tSide(iSide));
        StDisp_SetTeam(iSide, Lineup_GetTeam(iSide));
        StDisp_SetScrollBar(iSide, iSide == 0 ? dmvsym_scrollV1_floop : dmvsym_scrollV2_floop);
        StDisp_ChangeRow(iSide, 0, 0);
    }
    // This reads the two done flags, so it has to come after they are set.
    Sub_SetPreGameSubControllers();
}

// A side's controller pulled out opens the removed-controller dialog once.
void _CheckControllers()
{
    if (Preg_ShellGameSettings.nGameType == Preg_Network_GameType)
        return;
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        const int iPort = _SidePort(iSide);
        // A side without a local pad has nothing to unplug and must not raise the dialog.
        if (iPort < 0 || iPort > 3)
            continue;
        if (Btn_ControllerAttached(iPort) == 0)
        {
            if (bDialogRunning == 0)
            {
                bDialogRunning = 1;
                HUD_SetRemovedController(iPort);
                HUD_StartRemovedDialog();
            }
            // Leaving here skips the reset below, which keeps the latch set for as long as this
            // pad is out.
            return;
        }
    }
    // Reached only when no side's pad is missing, so a later removal opens the dialog again.
    bDialogRunning = 0;
}

// The computer side's starting pitcher from its rotation row (rows from the fourth on).
void _PickCpuPitcher(int iCpuSide)
{
    const int iRow = StDisp_GetRecordNumber(iCpuSide, StDisp_GetRow(iCpuSide));
    // The first three records can't be picked. Record 3 gives rotation value 1 and record 5 gives
    // 3.
    if (iRow < 3)
        return;
    // The criteria table is shared and keeps its last values, so side, team and rotation value are
    // all filled in before the search.
    SearchCriteria_InGamePitcherRotation[0].nValue = uint32_t(iCpuSide);
    SearchCriteria_InGamePitcherRotation[1].nValue = uint32_t(Lineup_GetTeam(iCpuSide));
    SearchCriteria_InGamePitcherRotation[2].nValue = uint32_t(iRow - 2);
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_InGamePitcherRotation, 0);
    Stats_tDBForm* pNew = pp != nullptr ? *pp : nullptr;
    Stats_tDBForm* pOld = Lineup_GetPlayerFromPosition(iCpuSide, GEvt_kPitcher);
    // Nothing changes unless both are pitchers, they differ and the new one is uninjured; a failed
    // search arrives here as null and is refused by the pitcher test.
    if (!_IsPitcher(pNew) || !_IsPitcher(pOld) || pNew == pOld || Injury_IsPlayerInjured(pNew))
        return;
    Lineup_SubstitutePlayer(iCpuSide, GEvt_kPitcher, pNew);
    Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
}

// Two rows selected on the side's own list.
void _TwoSelected(int iSide, int iPad)
{
    Stats_tDBForm* ap[2] = {};
    if (_SelectedPair(iSide, ap) == 0)
        return;
    const GEvt_tPlayerID e0 = Lineup_GetPositionFromPlayer(iSide, ap[0]);
    const GEvt_tPlayerID e1 = Lineup_GetPositionFromPlayer(iSide, ap[1]);
    // A null position means the player is not on the card. The two flags split the cases: both on
    // swaps within the lineup, one on is a substitution, none on does nothing and keeps the marks.
    const bool bOn0 = e0 != GEvt_kNullID, bOn1 = e1 != GEvt_kNullID;
    if (bOn0 && bOn1)
    {
        if (e0 != GEvt_kPitcher && e1 != GEvt_kPitcher)
        {
            // The callback gets no side of its own and reads it from here, so it must be stored
            // before the dialog starts. The marks stay too, because the callback looks the pair up
            // again.
            _PreGameSubInfo.bHome = uint8_t(iSide);
            dialog_StartOwner(dmvsym_Subchoice_Menu, dmvsym_dialog_choice,
                              _PreGameSubDialog_Callback, iPad);
            return;
        }
        // The pitcher bats only without a designated hitter: then the two slots change places;
        // with one the pitcher has no slot and the selection stays.
        if (Lineup_HasDH() == 0)
        {
            Lineup_SwapBattingOrder(iSide, Lineup_GetBattingOrderFromPlayer(iSide, ap[0]),
                                    Lineup_GetBattingOrderFromPlayer(iSide, ap[1]));
            _ClearSelection(iSide);
        }
        return;
    }
    if (!bOn0 && !bOn1)
        return;
    Stats_tDBForm* pCard = bOn0 ? ap[0] : ap[1];
    Stats_tDBForm* pOther = bOn0 ? ap[1] : ap[0];
    // Pitchers change only with pitchers and other players only with other players: a marked
    // starter at another position and a relief pitcher are refused.
    const bool bSameKind = _IsPitcher(pCard) == _IsPitcher(pOther);
    if (bSameKind && !Injury_IsPlayerInjured(pCard) && !Injury_IsPlayerInjured(pOther))
    {
        Lineup_SubstitutePlayer(iSide, bOn0 ? e0 : e1, pOther);
        Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
    }
    // The marks go even when the change was refused, so the next choice starts from an empty
    // selection.
    _ClearSelection(iSide);
}

// Finds which side the pad acts for and which list it moves in, then carries out the button.
// Handled buttons are answered with a veto, others with null.
void* _PreGameButton(DMV_CallBackInfo* pInfo)
{
    const int iPad = _SendingPad(pInfo);
    const int iSide = _SideOfPad(iPad);
    // A confirmed side's presses are swallowed, including Back; only the other side can reopen it.
    if (iSide < 0 || _SideDone(iSide))
        return DMV_AnswerVeto();
    _tPreGameSubInfo& g = _PreGameSubInfo;
    const int iCpuSide = _EditedCpuSide(iSide);
    switch (pInfo->action)
    {
    case dmvsym_upButton:
    case dmvsym_downButton:
        StDisp_ChangeRow(iCpuSide >= 0 ? iCpuSide : iSide,
                         pInfo->action == dmvsym_upButton ? -1 : 1, 1);
        return DMV_AnswerVeto();
    case dmvsym_actionButton:
        g.bHome = uint8_t(iSide);
        if (iCpuSide >= 0)
            _PickCpuPitcher(iCpuSide);
        else if (StDisp_SetSelectMarker(iSide) != 0)
            _TwoSelected(iSide, iPad);
        return DMV_AnswerVeto();
    case dmvsym_XButton:
    {
        // Toggles editing of the computer side's pitcher, and only for a human against the
        // computer.
        if (g.bHumanVScpu == 0)
            return DMV_AnswerVeto();
        const int iOther = 1 - iSide;
        if (_HasUser(iOther))
            return DMV_AnswerVeto();
        int bDone;
        // The flag flips between 1 and 0. For a home human the first press takes bCPUAwayDone from
        // 1 to 0 and puts the visitors' row at 1; the second restores 1 and row 0.
        if (iOther == GEvt_HomeTeam)
            bDone = g.bCPUHomeDone = g.bCPUHomeDone != 0 ? 0 : 1;
        else
            bDone = g.bCPUAwayDone = g.bCPUAwayDone != 0 ? 0 : 1;
        StDisp_SetRow(iOther, bDone == 0 ? 1 : 0);
        StDisp_SetRecordNumber(iOther, 0);
        StDisp_ChangeRow(iOther, 0, 0);
        return DMV_AnswerVeto();
    }
    case dmvsym_playerCardButton:
    {
        // While a computer side is being edited, the card shown is the one under the cursor in
        // that side's list.
        const int iList = iCpuSide >= 0 ? iCpuSide : iSide;
        Stats_tDBForm* p = StDisp_GetDisplayRecord(iList, StDisp_GetRow(iList));
        if (p != nullptr)
        {
            Exhibition_SetCurrentPlayer(p);
            DMV_ForceMenuToMarker(nullptr, dmvsym_Player_Card_Scouting_Menu);
        }
        return DMV_AnswerVeto();
    }
    case dmvsym_toggleButton: StDisp_TogglePrintFields(iSide, 1); return DMV_AnswerVeto();
    case dmvsym_advanceButton:
        // The side is marked first, so the test below counts this press. If the other side is
        // still open, control passes to its pad instead.
        _SetDone(iSide, 1);
        if (g.bAwayDone != 0 && g.bHomeDone != 0)
        {
            Preg_ShellGameSettings.iDefaultStadium = Preg_ShellGameSettings.nStadiumInx;
            Preg_InitAllPreGameVars(0);
        }
        else
            Sub_SetPreGameSubControllers();
        return DMV_AnswerVeto();
    case dmvsym_BackButton:
    {
        // Only a human side's confirmation is taken back: a side without a user stays confirmed,
        // or the game could never start.
        const int iOther = 1 - iSide;
        if (_SideDone(iOther) && _HasUser(iOther))
        {
            _SetDone(iOther, 0);
            Sub_SetPreGameSubControllers();
        }
        else
            DMV_ForceMenuToMarker(nullptr, dmvsym_PreviousPage);
        return DMV_AnswerVeto();
    }
    default: return nullptr;
    }
}
}  // namespace

// Gives the computer side being edited as 1 for the visitors or 2 for the home side, and 0 for
// none.
int Sub_GetPreGameSubCPUActive()
{
    if (_PreGameSubInfo.bCPUAwayDone == 0)
        return 1;
    return _PreGameSubInfo.bCPUHomeDone == 0 ? 2 : 0;
}

void Sub_SetPreGameSubControllers()
{
    int iPort = -1;
    // One pad owns the screen only when exactly one side is still unconfirmed; with both open or
    // both done the port stays -1.
    if (_PreGameSubInfo.bAwayDone != 0 && _PreGameSubInfo.bHomeDone == 0)
        iPort = _SidePort(GEvt_HomeTeam);
    else if (_PreGameSubInfo.bHomeDone != 0 && _PreGameSubInfo.bAwayDone == 0)
        iPort = _SidePort(GEvt_VisitTeam);
    DMV_SetControlOwner(nullptr, 0);
    // Owners count from 1, so port 2 is passed as 3. A port outside 0..3 falls back to 100.
    DMV_SetControlOwner(nullptr, iPort >= 0 && iPort <= 3 ? iPort + 1 : 100);
}

// Finishes the swap that _TwoSelected began. Answer 0 exchanges the two batting slots, 1 exchanges
// the fielding positions, and 2 changes nothing and leaves both players marked.
void _PreGameSubDialog_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                char*)
{
    if (iMessage != Dialog_kMessage_Exit)
        return;
    const int iSide = _PreGameSubInfo.bHome != 0 ? GEvt_HomeTeam : GEvt_VisitTeam;
    if (iParm == 2)
        return;
    Stats_tDBForm* ap[2] = {};
    if ((iParm == 0 || iParm == 1) && _SelectedPair(iSide, ap) != 0)
    {
        if (iParm == 0)
            Lineup_SwapBattingOrder(iSide, Lineup_GetBattingOrderFromPlayer(iSide, ap[0]),
                                    Lineup_GetBattingOrderFromPlayer(iSide, ap[1]));
        else
            Lineup_SwapPlayers(iSide, Lineup_GetPositionFromPlayer(iSide, ap[0]),
                               Lineup_GetPositionFromPlayer(iSide, ap[1]));
    }
    _ClearSelection(iSide);
}

void* _HandlePreGameSubs(DMV_CallBackInfo* cbInfo)
{
    // Null for any screen but the two pre-game ones, before any state is touched.
    if (cbInfo == nullptr || !_IsPreGameScreen(cbInfo->subSectionID))
        return nullptr;
    switch (cbInfo->action)
    {
    case dmvsym_firstOfScreen: _OpenPreGame(cbInfo->subSectionID); return nullptr;
    // The front end's default filter comes with every start of a screen: ours follows it.
    case dmvsym_startOfScreen: Preg_FilterSwitchAudio(kPreGameSoundFilter); return nullptr;
    case dmvsym_startOfFrame: _CheckControllers(); return nullptr;
    case dmvsym_upButton:
    case dmvsym_downButton:
    case dmvsym_actionButton:
    case dmvsym_XButton:
    case dmvsym_playerCardButton:
    case dmvsym_toggleButton:
    case dmvsym_BackButton:
    case dmvsym_advanceButton: return _PreGameButton(cbInfo);
    default: return nullptr;
    }
}

// Prepares the substitution state for a side and returns the screen to show. Given the null side
// it moves on from the last side started: after side 0 comes 1, and after 1 the lineups are set
// and the HUD follows.
dmvSymbolType Sub_StartSubstitutions(GEvt_tSide iSubSide, int bDesignatedHitter, int bInShell,
                                     int bPregame)
{
    _tSubstitutionInfo& s = _substitutionInfo;
    if (iSubSide == Sub_kNullSide)
    {
        const int iNext = int(s.nCurrentLineUpSide) + 1;
        if (iNext >= 2 || iNext < 0)
        {
            GStats_SetLineups();
            return dmvsym_HUD_Menu;
        }
        iSubSide = GEvt_tSide(iNext);
    }
    if (iSubSide != GEvt_VisitTeam && iSubSide != GEvt_HomeTeam)
        return dmvsym_none;
    // Wipes the previous side, so the step to the next side has to be worked out before this line.
    s = {};
    s.nCurrentLineUpSide = iSubSide;
    s.nCurrentBenchTeam = Lineup_GetTeam(iSubSide);
    s.bDesignatedHitter = bDesignatedHitter;
    s.bIsPreGameSub = bPregame;
    s.iPageNum = 0;
    // In the shell only the state is wanted: no control owner is set and no screen is named.
    if (bInShell)
        return dmvsym_none;
    const Game_tSettings& g = Preg_GameSettings;
    // The settings entry matches the side when iHomeUserSettings is set and is crossed otherwise,
    // so side 0 then reads entry 1.
    const int iEntry = g.iHomeUserSettings != 0 ? iSubSide : 1 - iSubSide;
    const Game_tUserSettings& u = g.ausersettings[iEntry];
    // For any control mode but 0 and 2 no screen is opened, though the state above is already
    // filled in.
    if (u.XXX_iControlMode != 0 && u.XXX_iControlMode != 2)
        return dmvsym_none;
    DMV_SetControlOwner(nullptr, 0);
    DMV_SetControlOwner(nullptr, u.XXX_iControl + 1);
    return dmvsym_PreGameSub_Menu;
}

void* Sub_Substitution_CBH(DMV_CallBackInfo* cbInfo)
{
    if (cbInfo == nullptr)
        return nullptr;
    // The action may be rewritten below, so a copy is changed and the caller's message stays as it
    // came.
    DMV_CallBackInfo info = *cbInfo;
    if (Sub_IsPadActionKey(cbInfo))
        info.action = dmvsym_actionButton;
    if (_IsPreGameScreen(info.subSectionID))
        return _HandlePreGameSubs(&info);
    // The season screens' handler passes the lineup pages' messages on to the depth-chart editor.
    if (_IsDepthChartPage(info.subSectionID))
        return nullptr;
    return _Sub_HandleInGameScreens(&info);
}
