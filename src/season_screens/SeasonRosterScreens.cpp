// The pitching rotation, the major and minor roster screens, the rosters view and the scouting
// comparison of the season and franchise modes (the rotation also of the tournament). The
// rotation edits roles and starter slots and swaps pitchers; the roster screens move marked
// players between the leagues, refusing a promotion past 41 major leaguers and, in a franchise,
// asking before veterans who cannot be sent down are released for budget points.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "src/audio/Audio.h"
#include "src/audio/AudioEffects.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/Injury.h"
#include "src/season/Minors.h"
#include "src/season/Season.h"
#include "src/season/SeasonRoster.h"
#include "src/season/Transactions.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

// Routes each screen message by its screen symbol to one of four handlers, which answer with a
// value, a veto to keep the front end from acting further, or null to let it go on. The handlers
// keep little state of their own: the clubs and the current role live in _seasonCBHInfo, while the
// shown rows and marks live in the StDisp slots. Prompts finish later in the dialog callbacks at
// the end, which read that shared state again, so marks must survive until the answer arrives. The
// index of a letter in this string is the role number kept in iCurrentRole.
const char _aPitcherRoles[] = "SLMUCR";

namespace
{

// Must equal the number of letters in _aPitcherRoles, because it is both the modulus for stepping
// roles and the bound for indexing that string.
constexpr int kRoleCnt = 6;
// A club at this many major leaguers takes nobody more up than it sends down.
constexpr int kMaxMajors = 41;
// The roster pages mark at most this many rows a slot.
constexpr int kMaxMarked = 4;
// Sub-screen bit that swaps the roster panes (majors above, minors below).
constexpr int kOtherHalf = 4;

// Nonzero while no roster screen of this visit is in the menu history; the first entry clears it
// and the back button sets it again.
int _bFirstRoster = 1;

void _Effect(int iEffect)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iEffect, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

void _Go(dmvSymbolType marker)
{
    DMV_ForceMenuToMarker(nullptr, marker);
}

bool _IsClub(int iTeam)
{
    return iTeam >= 0 && iTeam < SEASON_CLUB_CNT;
}

// Returns the index unchecked, so callers test it with _IsClub before using it to pick a team.
int _Club()
{
    return _seasonCBHInfo.iCurrentTeamInx;
}

void _Choice(dmvSymbolType dialog, dialog_tCallback pf)
{
    dialog_Start(dialog, dmvsym_dialog_choice, pf);
}

// Cuts the text to DIALOG_TEXT_MAX, terminator included, and accepts a null buffer. The text goes
// through "%s", so a percent sign in it is printed as it stands.
void _PrintText(char* pText, const char* pszText)
{
    if (pText != nullptr)
        std::snprintf(pText, DIALOG_TEXT_MAX, "%s", pszText);
}

bool _IsRotation(dmvSymbolType s)
{
    return s == dmvsym_Season_PitcherRotation_Menu || s == dmvsym_Franchise_PitcherRotation_Menu ||
           s == dmvsym_Trny_PitcherRotation_Menu;
}

bool _IsMinorRoster(dmvSymbolType s)
{
    return s == dmvsym_Season_Minor_Roster || s == dmvsym_Franchise_Minor_Roster;
}

bool _IsMajorRoster(dmvSymbolType s)
{
    return s == dmvsym_Season_Major_Roster || s == dmvsym_Franchise_Major_Roster;
}

// Lists the two franchise roster screens alone, because it decides whether _Promote looks for
// players who must be released; the other franchise screens give false.
bool _IsFranchiseScreen(dmvSymbolType s)
{
    return s == dmvsym_Franchise_Major_Roster || s == dmvsym_Franchise_Minor_Roster;
}

// The player card of a slot's highlighted row; not answered for an empty row.
void* _PlayerCard(int iSlot)
{
    // The row is relative to what the slot shows, so the record has to be looked up at the moment
    // of the press.
    Stats_tDBForm* p = StDisp_GetDisplayRecord(iSlot, StDisp_GetRow(iSlot));
    if (p == nullptr)
        return nullptr;
    // The current player is set before the jump, so that it is in place when the card screen
    // opens.
    Exhibition_SetCurrentPlayer(p);
    _Go(dmvsym_Player_Card_Scouting_Menu);
    return DMV_AnswerVeto();
}

void* _Column(DMV_CallBackInfo* pInfo)
{
    // Right steps one column forward, and whatever else is routed here steps one back; callers
    // pass only the left and right buttons.
    StDisp_ChangeColumn(0, pInfo->action == dmvsym_rightButton ? 1 : -1, 1);
    return DMV_AnswerVeto();
}

// ---- rotation ----

// iCurrentRole follows the highlighted pitcher; a letter outside the six leaves it.
void _FollowRole()
{
    const Stats_tDBForm* p = StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
    // The test for '\0' is needed because strchr also finds the string's terminator: an empty role
    // would otherwise give index 6, one past the last role.
    if (p == nullptr || p->cPITCH_ROLE == '\0')
        return;
    const char* pRole = std::strchr(_aPitcherRoles, p->cPITCH_ROLE);
    if (pRole != nullptr)
        _seasonCBHInfo.iCurrentRole = int(pRole - _aPitcherRoles);
}

// Steps the highlighted pitcher's role in a ring and writes the letter straight into his record.
// The starter slot is then brought into line with the new role.
void _ChangeRole(int iDelta)
{
    Stats_tDBForm* p = StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
    if (p == nullptr)
        return;
    int iRole = _seasonCBHInfo.iCurrentRole;
    // An index out of range restarts at 0, which keeps the sum below from going negative and the
    // lookup inside the string.
    if (iRole < 0 || iRole >= kRoleCnt)
        iRole = 0;
    // Adding kRoleCnt keeps the remainder from being negative: from role 0 with -1, (0 - 1 + 6) %
    // 6 is 5, the letter 'R'; from role 5 with +1, 12 % 6 is 0, the letter 'S'.
    iRole = (iRole + iDelta + kRoleCnt) % kRoleCnt;
    _seasonCBHInfo.iCurrentRole = iRole;
    p->cPITCH_ROLE = _aPitcherRoles[iRole];
    const int iTeam = p->s8GEN_TEAMINX;
    if (p->cPITCH_ROLE != 'S')
    {
        // A pitcher who is not a starter holds order 0. It is cleared before the remaining
        // starters' slots are looked up, so his old slot no longer counts as his.
        p->s8STARTING_PITCHING_ORDER = 0;
        if (_IsClub(iTeam))
            Lineup_FindSlotsForStarters(iTeam);
    }
    else if (_IsClub(iTeam))
        p->s8STARTING_PITCHING_ORDER = int8_t(Lineup_FindNextOpenStarterSlot(iTeam));
}

// Two marked pitchers are swapped, and a single marked pitcher who is injured opens the injury
// prompt. Any other count, or a marked row without a record, leaves the marks as they are.
void _RotationAction()
{
    _Effect(sfk_darevavado_enter2);
    // The marker is set before the markers are read, so this press is already reflected in the
    // count.
    StDisp_SetSelectMarker(0);
    short* pMarkers = nullptr;
    int n = StDisp_GetSelectMarkers(0, &pMarkers);
    // Without a marker list the count is forced to 0, so the loop below never reads through a null
    // pointer.
    if (pMarkers == nullptr || n < 0)
        n = 0;
    Stats_tDBForm* ap[2] = {};
    // Markers are record numbers, while the lookup wants a row, so the number of the first shown
    // row is subtracted: marker 12 with row 0 at record 10 is row 2. A third mark is not read, and
    // the swap needs exactly two.
    for (int i = 0; i < n && i < 2; ++i)
        ap[i] = StDisp_GetDisplayRecord(0, pMarkers[i] - StDisp_GetRecordNumber(0, 0));
    if (n == 2 && ap[0] != nullptr && ap[1] != nullptr)
    {
        Transactions_SwapPlayersInRoster(ap[0], ap[1], 1);
        // Marks are positions rather than players, so they are dropped before the sort can put
        // other pitchers there.
        StDisp_ClearSelectMarkers(0);
        Stats_SortDBByKey(Stats_kPlayer_Pitcher_Key);
    }
    else if (n == 1 && ap[0] != nullptr && ap[0]->s8GEN_TIME_INJURED > 0)
    {
        // The injury dialog's callback is not handed a player, so he is set before the prompt
        // starts.
        Injury_SetPlayer(ap[0]);
        _Choice(dmvsym_Franchise_SelfManageInjury_Dialog, Injury_InjuredPlayer_DialogCallback);
    }
}

void _RebuildRotation()
{
    const int iTeam = _Club();
    if (_IsClub(iTeam))
        Lineup_MakePitchingRotations(0, iTeam, iTeam);
}

void* _Rotation(DMV_CallBackInfo* pInfo)
{
    const int iTeam = _Club();
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
    {
        StDisp_SetScreen(0, pInfo->subSectionID, 0);
        if (_IsClub(iTeam))
            StDisp_SetTeam(0, iTeam);
        const Season_tSeason* s = Season_GetCurrentSeason();
        // An invalid rotation is changed on entry only if the season's automatic pitching choice
        // is on; otherwise it stays until the user acts or the back button asks about it.
        if (_IsClub(iTeam) && !Lineup_CheckPitchingRotation(iTeam) && s != nullptr &&
            s->choices.bAutoPitchers != 0)
            Lineup_MakePitchingChanges(iTeam);
        StDisp_SortByColumn(0, 1);
        // The highlight is put on the top row only after the sort, and the role is read last, so
        // iCurrentRole matches the pitcher who ended up first.
        StDisp_SetRow(0, 0);
        _FollowRole();
        return nullptr;
    }
    case dmvsym_upButton:
    case dmvsym_downButton: _FollowRole(); return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        // The left trigger moves forward through the role letters and the right trigger moves
        // back.
        _ChangeRole(pInfo->action == dmvsym_leftTrigger ? 1 : -1);
        return DMV_AnswerVeto();
    case dmvsym_actionButton: _RotationAction(); return DMV_AnswerVeto();
    case dmvsym_advanceButton:
        _Choice(dmvsym_TradeVerify_Dialog, _AutoPitching_DialogCallback);
        return DMV_AnswerVeto();
    case dmvsym_BackButton:
        // Leaving is allowed when the rotation passes the check or there is no valid club to
        // check. Otherwise the veto holds the screen, and the dialog's callback does the leaving.
        if (!_IsClub(iTeam) || Lineup_CheckPitchingRotation(iTeam))
            return nullptr;
        _Choice(dmvsym_BadPitcherRotation, _HandleBadRotation_DialogCallback);
        return DMV_AnswerVeto();
    case dmvsym_leftButton:
    case dmvsym_rightButton: return _Column(pInfo);
    case dmvsym_whiteButton: StDisp_TogglePrintFields(0, 1); return DMV_AnswerVeto();
    case dmvsym_blackButton: return _PlayerCard(0);
    default: return nullptr;
    }
}

// ---- major and minor rosters ----

// The marked players of a slot (at most four; rows no longer shown are left out).
int _MarkedPlayers(int iSlot, Stats_tDBForm** ap)
{
    // StDisp_GetPlayerStats gets room for eight records, of which at most kMaxMarked are passed
    // on, so the caller's array needs only four places.
    Stats_tDBForm* aAll[8] = {};
    int n = StDisp_GetPlayerStats(iSlot, aAll);
    if (n > kMaxMarked)
        n = kMaxMarked;
    int nOut = 0;
    // Gaps are closed up: records A, null, B come out as A, B with a count of 2. A negative count
    // skips the loop and gives 0.
    for (int i = 0; i < n; ++i)
        if (aAll[i] != nullptr)
            ap[nOut++] = aAll[i];
    return nOut;
}

// A snapshot of the marks in both slots, taken on construction: A from slot 0 and B from slot 1.
// Clearing the marks later does not change it, but one built after that finds nothing.
struct _tMoves
{
    Stats_tDBForm* apA[kMaxMarked] = {};
    Stats_tDBForm* apB[kMaxMarked] = {};
    int nA = 0, nB = 0;

    _tMoves()
    {
        nA = _MarkedPlayers(0, apA);
        nB = _MarkedPlayers(1, apB);
    }
    // Visits all of slot 0's players before slot 1's; entries below nA and nB are never null.
    template <typename F>
    void ForEach(F fn) const
    {
        for (int i = 0; i < nA; ++i)
            fn(apA[i]);
        for (int i = 0; i < nB; ++i)
            fn(apB[i]);
    }
};

int _CountMajors(int iTeam)
{
    // The search criteria take the club from this access value, so it must be set just before the
    // count.
    Stats_SetAccessValueByKey(SearchCriteria_MajorsOnTeam, Stats_kPlayer_Team_Key, uint32_t(iTeam));
    return Stats_FindPlayerCnt(nullptr, SearchCriteria_MajorsOnTeam, 0);
}

void _ClearMarks()
{
    StDisp_ClearSelectMarkers(0);
    StDisp_ClearSelectMarkers(1);
}

// Runs the checks in order, majors limit first and forced releases second, and moves players only
// when neither stops it. When a prompt is opened the marks stay, since the release callback
// rebuilds its lists from them.
void* _Promote(DMV_CallBackInfo* pInfo)
{
    const _tMoves moves;
    // Only a net gain is refused: at 41 majors, two up for two down passes, but two up for one
    // down does not. The player count is looked up only when more go up than down.
    if (moves.nA > moves.nB && _CountMajors(Franchise_GetTeam()) >= kMaxMajors)
    {
        _Choice(dmvsym_Season_Custom_Dialog, _TooManyMajors_DialogCallback);
        return DMV_AnswerVeto();
    }
    if (_IsFranchiseScreen(pInfo->subSectionID))
    {
        Stats_tDBForm* pMustGo = nullptr;
        moves.ForEach(
            [&pMustGo](Stats_tDBForm* p)
            {
                // The first such player is enough to decide that a prompt is needed; the callback
                // works out the full list itself.
                if (pMustGo == nullptr && Season_MustReleasePlayer(p) != 0)
                    pMustGo = p;
            });
        if (pMustGo != nullptr)
        {
            const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(pMustGo->s8GEN_TEAMINX);
            // With finance mode 0 the budget is not consulted. Otherwise a remaining budget of 0
            // or more allows the release prompt, while a negative one, or a club without a team
            // record, brings the refusal.
            if (Finance_GetFinanceMode() == 0 ||
                (pTeam != nullptr && Finance_CalculateRemainingBudget(pTeam) >= 0))
                _Choice(dmvsym_TradeVerify_Dialog, _PromptReleaseChoice_DialogCallback);
            else
                _Choice(dmvsym_Season_Custom_Dialog, _RejectPlayerSwap_DialogCallback);
            return nullptr;
        }
    }
    if (moves.nA + moves.nB > 0)
        _Effect(sfk_darevavado_enter2);
    moves.ForEach(Minors_PromoteDemote);
    // The marks go only after the moves, so that the next press does not move the same players
    // back.
    _ClearMarks();
    return DMV_AnswerVeto();
}

void* _Rosters(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    const int iTeam = _Club();
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        // Only the minor roster screen sets up the slots; the major roster screen keeps the
        // default handling on entry.
        if (!_IsMinorRoster(screen))
            return nullptr;
        _bOnMinorRoster = 1;
        // Switching between the roster screens replaces the previous one in the history.
        if (!_bFirstRoster)
            DMV_PopMenuStackFrameNoWind(nullptr);
        _bFirstRoster = 0;
        StDisp_SetScreen(0, screen, 0);
        // Slot 1 carries the major roster beside the minor one in slot 0, which is why the moves
        // are collected from both slots. Season and franchise each use their own pair of screens.
        StDisp_SetScreen(1,
                         screen == dmvsym_Season_Minor_Roster ? dmvsym_Season_Major_Roster
                                                              : dmvsym_Franchise_Major_Roster,
                         0);
        StDisp_SetSubScreen(0, 0);
        if (_IsClub(iTeam))
        {
            StDisp_SetTeam(0, iTeam);
            StDisp_SetTeam(1, iTeam);
        }
        StDisp_SortByColumn(0, 0);
        StDisp_SetScrollBar(0, dmvsym_scrollV1_floop);
        return nullptr;
    case dmvsym_intDataRequest:
        // The answer is the reverse of the flag: 0 while the minor half is shown, 1 while the
        // major half is.
        if (pInfo->field == dmvsym_RosterPromotions)
            return DMV_AnswerInt(_bOnMinorRoster != 0 ? 0 : 1);
        return nullptr;
    case dmvsym_stringDataRequest:
        // The players marked to move, as the roster page lists them.
        if ((pInfo->field == dmvsym_PlayersGetting_Field ||
             pInfo->field == dmvsym_PlayersDumping_Field) &&
            pInfo->buffer != nullptr && pInfo->bufferSize > DMV_kTextOffset)
        {
            // The text lies DMV_kTextOffset bytes into the buffer, and the first element tells the
            // reader that offset.
            char* pText = reinterpret_cast<char*>(pInfo->buffer) + DMV_kTextOffset;
            if (StDisp_GetFieldText(pText, unsigned(pInfo->bufferSize - DMV_kTextOffset), 0,
                                    pInfo->field) == nullptr)
                pText[0] = '\0';
            pInfo->buffer[0] = DMV_kTextOffset;
            return pInfo->buffer;
        }
        return nullptr;
    case dmvsym_XButton:
        // The major roster screen jumps to its minor counterpart, whereas the minor screen stays
        // and only swaps its panes.
        if (_IsMajorRoster(screen))
        {
            _Go(screen == dmvsym_Season_Major_Roster ? dmvsym_Season_Minor_Roster
                                                     : dmvsym_Franchise_Minor_Roster);
            return DMV_AnswerVeto();
        }
        _bOnMinorRoster = _bOnMinorRoster != 0 ? 0 : 1;
        // The XOR flips bit 4 and keeps the page: sub-screen 2 becomes 6, and 6 becomes 2 again.
        // The minor roster flag is flipped along with it.
        StDisp_SetSubScreen(0, StDisp_ChangeSubScreen(0, 0, 0, 7) ^ kOtherHalf);
        _Effect(sfk_menu_move_up_down);
        return DMV_AnswerVeto();
    case dmvsym_whiteButton:
    {
        // The four page sets step within the half shown.
        const int iSub = StDisp_GetSubScreen(0);
        // The page wraps within 0 to 3 while bit 4 is carried over: 3 goes to 0, 5 to 6, and 7 to
        // 4.
        StDisp_SetSubScreen(0, ((iSub + 1) % 4) | (iSub & kOtherHalf));
        _Effect(sfk_menu_move_up_down);
        return DMV_AnswerVeto();
    }
    case dmvsym_leftButton:
    case dmvsym_rightButton: return _Column(pInfo);
    case dmvsym_actionButton: StDisp_SetTradeSelectMarker(0); return DMV_AnswerVeto();
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        _Choice(dmvsym_Roster_Rebalance_Dialog, _Season_Rebalance_Roster_Callback);
        return DMV_AnswerVeto();
    case dmvsym_BackButton:
        // The visit ends here, so the next entry must not pop a menu frame that belongs to another
        // screen.
        _bFirstRoster = 1;
        // The roster check is skipped when the off-season management menu is the earlier menu
        // looked up here, and when there is no valid club. Otherwise an invalid roster vetoes the
        // exit and opens the prompt.
        if (DMV_GetPrevMenu(-4) == dmvsym_Franchise_OffSeasonGenManagement_Menu ||
            !_IsClub(iTeam) || Transactions_IsValidRoster(iTeam))
            return nullptr;
        _Choice(dmvsym_TradeVerify_Dialog,
                Transactions_ChangeRosterFromMinorsScreen_DialogCallback);
        return DMV_AnswerVeto();
    // The veto is given even when the highlighted row is empty and no card opens, unlike on the
    // rotation and rosters screens.
    case dmvsym_blackButton: _PlayerCard(0); return DMV_AnswerVeto();
    case dmvsym_advanceButton: return _Promote(pInfo);
    default: return nullptr;
    }
}

// ---- rosters view and scouting comparison ----

void* _RostersView(DMV_CallBackInfo* pInfo)
{
    const int iTeam = _Club();
    // With no other club chosen the view shows the current one.
    const int iTeam2 =
        _IsClub(_seasonCBHInfo.iCurrentTeamInx2) ? _seasonCBHInfo.iCurrentTeamInx2 : iTeam;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        StDisp_SetScreen(0, pInfo->subSectionID, 0);
        StDisp_SetGenUsageVar(0, 0, 0);
        // The view opens on the other club when one is chosen, not on the user's current club.
        if (_IsClub(iTeam2))
            StDisp_SetTeam(0, iTeam2);
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
    {
        // Toggles between the two clubs by what slot 0 shows: with clubs 3 and 8 it goes from 8 to
        // 3 and back to 8. When both are the same club, it stays.
        const int iNext = StDisp_GetTeam(0) == iTeam ? iTeam2 : iTeam;
        if (_IsClub(iNext))
            StDisp_SetTeam(0, iNext);
        return DMV_AnswerVeto();
    }
    case dmvsym_leftButton:
    case dmvsym_rightButton: return _Column(pInfo);
    case dmvsym_whiteButton: StDisp_TogglePrintFields(0, 1); return DMV_AnswerVeto();
    case dmvsym_blackButton: return _PlayerCard(0);
    default: return nullptr;
    }
}

void* _Scouting(DMV_CallBackInfo* pInfo)
{
    const int iTeam = _Club();
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        // The comparison starts with the next club by index, and the modulus brings the last club
        // round to club 0.
        if (_IsClub(iTeam))
            _seasonCBHInfo.iCurrentTeamInx2 = (iTeam + 1) % SEASON_CLUB_CNT;
        return nullptr;
    case dmvsym_startOfScreen:
        if (!_IsClub(iTeam) || !_IsClub(_seasonCBHInfo.iCurrentTeamInx2))
            return nullptr;
        // Slot 0 gets the current club and slot 1 the one compared with it; both clubs' ratings
        // are refreshed for the screen.
        for (int s = 0; s < 2; ++s)
        {
            const int iClub = s == 0 ? iTeam : _seasonCBHInfo.iCurrentTeamInx2;
            StDisp_SetScreen(s, pInfo->subSectionID, 0);
            StDisp_SetTeam(s, iClub);
            Season_RefreshTeamRatings(iClub);
        }
        return nullptr;
    case dmvsym_intDataRequest:
        // The home logo takes the club of slot 1 and the away logo that of slot 0, so the compared
        // club is drawn as the home side.
        if (pInfo->field == dmvsym_AwayTeamLogo || pInfo->field == dmvsym_HomeTeamLogo)
            return DMV_AnswerInt(StDisp_GetTeam(pInfo->field == dmvsym_HomeTeamLogo ? 1 : 0));
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        StDisp_ChangeTeam(1, pInfo->action == dmvsym_leftTrigger ? -1 : 1);
        // The slot picks the new club, and the index is copied back so that the next start of
        // screen shows the same opponent.
        _seasonCBHInfo.iCurrentTeamInx2 = StDisp_GetTeam(1);
        Season_RefreshTeamRatings(_seasonCBHInfo.iCurrentTeamInx2);
        return DMV_AnswerVeto();
    default: return nullptr;
    }
}

// The players of the two lists who must be released rather than moved, their names joined by
// ", " into pszNames (bounded) and their summed release cost.
struct _tRelease
{
    _tMoves moves;
    // Runs parallel to the lists in moves: the first index is 0 for list A and 1 for list B, the
    // second is the position in that list.
    bool abRelease[2][kMaxMarked] = {};
    float fCost = 0.0f;
    char szNames[DIALOG_TEXT_MAX] = {};

    // Only reads the marked players and moves nobody, so it can be built for every dialog message.
    _tRelease()
    {
        size_t nLen = 0;
        for (int l = 0; l < 2; ++l)
        {
            Stats_tDBForm* const* ap = l == 0 ? moves.apA : moves.apB;
            const int n = l == 0 ? moves.nA : moves.nB;
            for (int i = 0; i < n; ++i)
            {
                if (Season_MustReleasePlayer(ap[i]) == 0)
                    continue;
                abRelease[l][i] = true;
                fCost += Season_CalculateReleaseCost(ap[i]);
                // The name is measured within its field and printed with that length, so a name
                // that fills the field without a terminator is not read past its end.
                const int iName = int(strnlen(ap[i]->aGEN_NAME, sizeof(ap[i]->aGEN_NAME)));
                const int nWrote = std::snprintf(szNames + nLen, sizeof(szNames) - nLen, "%s%.*s",
                                                 nLen > 0 ? ", " : "", iName, ap[i]->aGEN_NAME);
                // snprintf returns the length it wanted, not what fitted, so the sum is capped at
                // the last byte. Without the cap a long list would make the remaining size wrap
                // round to a huge value; with it, further names write only the terminator.
                if (nWrote > 0)
                    nLen = std::min(sizeof(szNames) - 1, nLen + size_t(nWrote));
            }
        }
    }
};

}  // namespace

// The screen groups do not overlap, so each message reaches one handler at most; a screen outside
// them gets null, the answer for "not handled".
void* Season_HandleRosterScreens(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    if (_IsRotation(screen))
        return _Rotation(pInfo);
    if (_IsMinorRoster(screen) || _IsMajorRoster(screen))
        return _Rosters(pInfo);
    if (screen == dmvsym_Season_Rosters_Menu || screen == dmvsym_Franchise_Rosters_Menu)
        return _RostersView(pInfo);
    if (screen == dmvsym_Season_Scouting_Menu || screen == dmvsym_Franchise_Scouting_Menu)
        return _Scouting(pInfo);
    return nullptr;
}

void _Season_Rebalance_Roster_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char*)
{
    // Any answer other than 0 rebalances, and the club is looked up when the dialog closes, not
    // when it opened.
    if (iMessage == Dialog_kMessage_Exit && iParm != 0 && _IsClub(_Club()))
        Transactions_RebalanceTeam(_Club(), 0);
}

void _AutoPitching_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char* pText)
{
    // The same callback first supplies the question and later receives the answer; only answer 1
    // rebuilds the rotation.
    if (iMessage == Dialog_kMessage_NeedText)
        _PrintText(pText, "Would you like the AI to rebuild your pitching rotation?");
    else if (iMessage == Dialog_kMessage_Exit && iParm == 1)
    {
        _RebuildRotation();
        StDisp_SortByColumn(0, 1);
        StDisp_SortByColumn(0, 1);
    }
}

void _HandleBadRotation_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char*)
{
    if (iMessage != Dialog_kMessage_Exit)
        return;
    // Answer 1 repairs the rotation and then makes the move to the previous page that the back
    // button's veto held up. Answer 0 kills the dialog and changes no pitcher.
    if (iParm == 1)
    {
        _RebuildRotation();
        StDisp_SortByColumn(0, 1);
        StDisp_SortByColumn(0, 1);
        _Go(dmvsym_PreviousPage);
    }
    else if (iParm == 0)
        dialog_Kill();
}

void _TooManyMajors_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                   char* pText)
{
    // Supplies text only: no answer is acted on, so the marks stay and the user can change the
    // selection.
    if (iMessage == Dialog_kMessage_NeedText)
        _PrintText(pText, "With more than 40 players on your major league roster, you can not "
                          "promote any more minor leaguers.");
}

void _RejectPlayerSwap_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                      char* pText)
{
    // Like the majors limit message, this moves and releases nobody, whatever the answer.
    if (iMessage == Dialog_kMessage_NeedText)
        _PrintText(pText, "One or more of the players you chose must be released rather than "
                          "demoted because of their veteran status and you don't have enough "
                          "reserve budget points.");
}

void _PromptReleaseChoice_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                         int iParm, char* pText)
{
    // Rebuilt from the current marks for each message, so the names in the question and the
    // players handled on exit come from the same marks. On exit all release decisions are made
    // here, before the first player moves.
    const _tRelease r;
    if (iMessage == Dialog_kMessage_NeedText)
    {
        // The cast drops the fraction of the summed cost: 12.75 is shown as 12.
        if (pText != nullptr)
            std::snprintf(pText, DIALOG_TEXT_MAX,
                          "To proceed, you must release the following players who are not "
                          "eligible for demotion at a cost of %d BP's: %s.  Proceed?",
                          int(r.fCost), r.szNames);
        return;
    }
    // Answer 0 leaves rosters and marks untouched; any other answer goes ahead.
    if (iMessage != Dialog_kMessage_Exit || iParm == 0)
        return;
    int iTeam = -1;
    for (int l = 0; l < 2; ++l)
    {
        Stats_tDBForm* const* ap = l == 0 ? r.moves.apA : r.moves.apB;
        const int n = l == 0 ? r.moves.nA : r.moves.nB;
        for (int i = 0; i < n; ++i)
        {
            // Read before the player is released or moved. The last player's club is kept for the
            // lineup work below, and -1 remains if nothing was marked.
            iTeam = ap[i]->s8GEN_TEAMINX;
            if (r.abRelease[l][i])
                Season_ReleasePlayer(ap[i], Season_CalculateReleaseCost(ap[i]));
            else
                Minors_PromoteDemote(ap[i]);
        }
    }
    const Season_tSeason* s = Season_GetCurrentSeason();
    // Lineups are touched only after all moves are done, and only if the club still has the
    // players to build one; each part also needs its automatic choice switched on.
    if (_IsClub(iTeam) && s != nullptr && Lineup_CanBuildaLineup(iTeam))
    {
        if (s->choices.bAutoLineups != 0)
            Lineup_AdjustLineup(iTeam, 1);
        if (s->choices.bAutoPitchers != 0)
            Lineup_MakePitchingRotations(0, iTeam, iTeam);
    }
    // Marks are cleared last, because every message before this one needed them to rebuild the
    // lists.
    _ClearMarks();
}
