// Lineup checks: whether a club's depth charts and rotation are valid and can be built, the
// computer's rebuilds, injured players in a game and the fix dialogs for a user's club.

#include <cstdio>

#include "src/core/util/Event.h"
#include "src/movie/DMV.h"
#include "src/replay/ReplayGame.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/shell/LineupInternal.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

namespace
{

// Only a failing Lineup_VerifyLineup or Lineup_CheckPitchingRotation writes this; a passing check
// leaves the older value. The dialogs below take both the name they show and the club they fix
// from it, so a failed check of another club before the user answers redirects the fix.
int _iTeamRef = 0;  // the team whose check failed last

// Null starts the search and a previous result continues it. The criteria are shared, so
// _CheckLineUP has to fill them before the first call and leave them alone between calls.
Stats_tDBForm** _NextLineupMatch(Stats_tDBForm** pp)
{
    return Stats_FindNextPlayer(pp, SearchCriteria_Lineups, 0);
}

void _RecordInjury(int iSide, Stats_tDBForm* pInjured, Stats_tDBForm* pReplacement)
{
    _tGameTeamInfo& t = _lineupGuru.aTeamInfo[iSide];
    // Four pairs fit (the snapshot's room); a fifth in one game is not recorded.
    if (t.iInjuryCnt >= Lineup_kInjuryPairs)
        return;
    // Pairs lie flat in the list, the injured player at the even index and his replacement right
    // after him: with two pairs already stored, the third goes to indexes 4 and 5.
    t.aInjuryList[2 * t.iInjuryCnt] = pInjured;
    t.aInjuryList[2 * t.iInjuryCnt + 1] = pReplacement;
    ++t.iInjuryCnt;
}

void _LineupFix()
{
    // The 1 asks for new depth charts even though a user runs the club; with 0,
    // Lineup_BuildAndWriteLineups would write the lineups and skip a user club's depth charts.
    Lineup_AdjustLineup(_iTeamRef, 1);
}

void _RotationFix()
{
    Lineup_MakePitchingChanges(_iTeamRef);
}

void _Go(dmvSymbolType marker)
{
    DMV_ForceMenuToMarker(nullptr, marker);
}

void _EndSim()
{
    Season_UnPauseSim(0);
    Season_EndSim();
}

dmvSymbolType _ScheduleMenu()
{
    return Franchise_IsFranchiseMode() ? dmvsym_Franchise_Schedule_Menu
                                       : dmvsym_Season_Schedule_Menu;
}

// Leaves the dialog after a refused fix. A franchise goes to the general manager menu only if
// DMV_GetPrevMenu(-4) reports the simulation menu, otherwise one page back; a plain season goes to
// its own general manager menu in either case.
void _AfterTradeNo()
{
    if (Franchise_IsFranchiseMode())
        _Go(DMV_GetPrevMenu(-4) == dmvsym_Franchise_Simulation_Menu
                ? dmvsym_Franchise_GenManager_Menu
                : dmvsym_PreviousPage);
    else
        _Go(dmvsym_Season_GenManager_Menu);
}

constexpr const char* _kLineupText =
    "%s:  Your lineup needs adjustment.  Would you like the AI to automatically do this for you?";
constexpr const char* _kLineupBeforeText =
    "%s:  Your lineup needs adjustment before proceeding.  Would you like the AI to automatically "
    "do this for you?";
constexpr const char* _kRotationText =
    "%s:  Your pitching rotation needs adjustment.  Would you like the AI to automatically do "
    "this for you?";
constexpr const char* _kRotationBeforeText =
    "%s:  Your pitching rotation needs adjustment before proceeding.  Would you like the AI to "
    "automatically do this for you?";

// The common part of the fix dialogs: the text with the team's name, or the answer's action.
template <typename Yes, typename No>
void _FixDialog(dialog_Messages iMessage, int iParm, char* pTextBuffer, const char* pFormat,
                bool bYesOnlyOn1, Yes yes, No no)
{
    // A text request with a null buffer does nothing: it fails here, and the other branch accepts
    // only the exit message.
    if (iMessage == Dialog_kMessage_NeedText && pTextBuffer != nullptr)
    {
        const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(_iTeamRef);
        // One byte longer than the name field and zeroed, so the copy is terminated even when the
        // name fills the whole field. If the team is not found, the name stays empty and the text
        // starts with the colon.
        char aName[sizeof(pTeam->aNAME) + 1] = {};
        if (pTeam != nullptr)
            std::snprintf(aName, sizeof(aName), "%.*s", int(sizeof(pTeam->aNAME)),
                          reinterpret_cast<const char*>(pTeam->aNAME));
        // The format has to hold exactly one %s, and the caller's buffer has to have room for
        // DIALOG_TEXT_MAX bytes; longer text is cut there.
        std::snprintf(pTextBuffer, DIALOG_TEXT_MAX, pFormat, aName);
    }
    else if (iMessage == Dialog_kMessage_Exit)
    {
        // An answer of 2 shows the difference between the two modes: it runs yes() when any
        // nonzero answer counts, but no() when bYesOnlyOn1 is set.
        if (bYesOnlyOn1 ? iParm == 1 : iParm != 0)
            yes();
        else
            no();
    }
}

}  // namespace

int Lineup_GetTeamRef()
{
    return _iTeamRef;
}

// Returns 1 when every position from catcher to right fielder, plus the DH if there is one, is
// held by exactly one matching player, and these players have different batting slots from 1 to 9.
// The pitcher is not looked at.
int _CheckLineUP(int iTeamIndex, int bDesignatedHitter, int bAgainstRighty)
{
    Stats_tAccessInfo* pList = SearchCriteria_Lineups;
    pList[0] = {Stats_kPlayer_Team_Key, uint32_t(iTeamIndex)};
    // The key picks the position field of this variant of the lineup. Its value 0 is only a
    // placeholder that the loop replaces for each position, so this entry has to stay at index 1.
    pList[1] = {Stats_tAccessKey(_VariantKey(bAgainstRighty, bDesignatedHitter)), 0};
    pList[2] = {Stats_kPlayer_MajorMinor_Key, 0};
    pList[3] = {Stats_kPlayerInjury_Key, 0};
    bool abUsed[10] = {};
    const int iLast = bDesignatedHitter ? GEvt_kDHitter : GEvt_kRightFielder;
    for (int iPos = GEvt_kCatcher; iPos <= iLast; ++iPos)
    {
        pList[1].nValue = uint32_t(iPos);
        Stats_tDBForm** pp = _NextLineupMatch(nullptr);
        // The second search, continued from the first hit, catches two players listed at one
        // position; an empty position fails on the first search.
        if (pp == nullptr || _NextLineupMatch(pp) != nullptr)
            return 0;
        // With a DH, nine different slots from 1 to 9 mean that the order is full. Without one,
        // eight slots are taken and any single slot may be the free one.
        const int iSlot = *_Variant(*pp, bAgainstRighty, bDesignatedHitter).pSlot;
        if (iSlot < 1 || iSlot > 9 || abUsed[iSlot])
            return 0;
        abUsed[iSlot] = true;
    }
    return 1;
}

int Lineup_VerifyLineup(int iTeam)
{
    static constexpr int _aVariants[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};  // {DH, righty}
    for (const auto& v : _aVariants)
    {
        // The first bad variant ends the check, so the caller learns which team failed but not
        // which of the four lineups.
        if (!_CheckLineUP(iTeam, v[0], v[1]))
        {
            _iTeamRef = iTeam;
            return 0;
        }
    }
    return 1;
}

// Passes when each rotation slot from 1 to the team's rotation size has exactly one pitcher. An
// unknown team fails, while a size of 0 passes because there is no slot to check.
int Lineup_CheckPitchingRotation(int iTeamIndex)
{
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeamIndex);
    if (pTeam == nullptr)
    {
        _iTeamRef = iTeamIndex;
        return 0;
    }
    for (int iSlot = 1; iSlot <= pTeam->s8PITCHING_ROTATION_SIZE; ++iSlot)
    {
        Stats_SetAccessValueByKey(SearchCriteria_PitcherRotation, Stats_kPlayer_Team_Key,
                                  uint32_t(iTeamIndex));
        Stats_SetAccessValueByKey(SearchCriteria_PitcherRotation, Stats_kPlayer_Rotation_Key,
                                  uint32_t(iSlot));
        // Anything but 1 fails: 0 means that the slot is empty, 2 or more that several pitchers
        // share it.
        if (Stats_FindPlayerCnt(nullptr, SearchCriteria_PitcherRotation, 0) != 1)
        {
            _iTeamRef = iTeamIndex;
            return 0;
        }
    }
    return 1;
}

// Counts the healthy hitters and needs nine, enough for eight fielders and a DH. It does not look
// at the positions they can play, and a failure does not change _iTeamRef.
int Lineup_CanBuildaLineup2(int iTeamIndex)
{
    Stats_SetAccessValueByKey(SearchCriteria_HealthyHitters, Stats_kPlayer_Team_Key,
                              uint32_t(iTeamIndex));
    Stats_SetAccessValueByKey(SearchCriteria_HealthyHitters, Stats_kPlayer_MajorMinor_Key, 0);
    return Stats_FindPlayerCnt(nullptr, SearchCriteria_HealthyHitters, 0) >= 9 ? 1 : 0;
}

// Adds a demand for three players matching the healthy starter criteria to the nine hitters. The
// hitters are counted first, so the pitcher search is skipped when they already fall short.
int Lineup_CanBuildaLineup(int iTeamIndex)
{
    if (!Lineup_CanBuildaLineup2(iTeamIndex))
        return 0;
    Stats_SetAccessValueByKey(SearchCriteria_HealthySP, Stats_kPlayer_Team_Key,
                              uint32_t(iTeamIndex));
    Stats_SetAccessValueByKey(SearchCriteria_HealthySP, Stats_kPlayer_Side_Key, 0);
    return Stats_FindPlayerCnt(nullptr, SearchCriteria_HealthySP, 0) >= 3 ? 1 : 0;
}

void Lineup_AdjustLineup(int iTeamInx, int bUserDepthChart)
{
    // The building has to happen between opening and closing the team copies. It uses side 0 as
    // its workspace, and seeding clears that side's whole team info, including its card and injury
    // pairs.
    _OpenTeamCopies(iTeamInx, SearchCriteria_PlayersonTeam);
    Lineup_BuildAndWriteLineups(0, iTeamInx, iTeamInx, bUserDepthChart);
    _CloseTeamCopies();
}

void Lineup_RebuildTeamLineup(int iTeamInx)
{
    // A player index of 0 or more marks a user's club, whose lineup is left alone.
    if (Season_GetPlayerInxForTeam(iTeamInx) < 0)
        Lineup_AdjustLineup(iTeamInx, 0);
}

void Lineup_RebuildLineupAndPitching(int iTeamIndex)
{
    if (Season_GetPlayerInxForTeam(iTeamIndex) >= 0)
        return;
    // Lineups and rotations are written within one opening of the team copies. Passing the same
    // team as start and end limits both steps to this club.
    _OpenTeamCopies(iTeamIndex, SearchCriteria_PlayersonTeam);
    Lineup_BuildAndWriteLineups(0, iTeamIndex, iTeamIndex, 0);
    Lineup_MakePitchingRotations(0, iTeamIndex, iTeamIndex);
    _CloseTeamCopies();
}

void Lineup_HandleInjuredPlayer(int iSide, int nPlayerID)
{
    if (!_ValidSide(iSide) || nPlayerID < GEvt_kPitcher || nPlayerID > GEvt_kDHitter)
        return;
    _tGameTeamInfo& t = _lineupGuru.aTeamInfo[iSide];
    Stats_tDBForm* pReplacement =
        Transactions_FindBestReplacementPlayer(t.iTeamInx, GEvt_tPlayerID(nPlayerID), 1);
    // Has to be read before the card is overwritten below, since both the injury pair and the last
    // subbed-out player need the old entry.
    Stats_tDBForm* pInjured = t.aLineUpCard[nPlayerID].pStats;
    _lineupGuru.pLastSubbedOutPlayer = pInjured;
    // Only the player changes; the batting slot on the card stays, so the replacement bats where
    // the injured man did.
    t.aLineUpCard[nPlayerID].pStats = pReplacement;
    GameReplay_RequestReplayBlock();
    // Published after the card has changed, so that whoever handles the event finds the
    // replacement there.
    Event_Publish(EVENT_TYPE_substitution, iSide, nPlayerID);
    _RecordInjury(iSide, pInjured, pReplacement);
}

// Only notes the pair. Unlike Lineup_HandleInjuredPlayer it neither picks a replacement nor
// touches the card, so the caller has to do the substitution.
void Lineup_HandleInjuredPlayerInGame(int iSide, Stats_tDBForm* pInjuredPlayer,
                                      Stats_tDBForm* pReplacement)
{
    if (_ValidSide(iSide))
        _RecordInjury(iSide, pInjuredPlayer, pReplacement);
}

// Yes rebuilds the lineup without leading to another menu; no ends the simulation.
void Lineup_UserChange_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                      int iParm, char* pTextBuffer)
{
    _FixDialog(iMessage, iParm, pTextBuffer, _kLineupText, false, _LineupFix, _EndSim);
}

void Lineup_UserChangeBeforeSimulate_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                    dialog_Messages iMessage, int iParm,
                                                    char* pTextBuffer)
{
    _FixDialog(
        iMessage, iParm, pTextBuffer, _kLineupBeforeText, false,
        []
        {
            // The fix runs before the menu changes, so the schedule opens with the lineup already
            // rebuilt. Declining does nothing at all, which leaves the lineup unfixed.
            _LineupFix();
            _Go(_ScheduleMenu());
        },
        [] {});
}

void Lineup_UserChangeBeforePlayoffs_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                    dialog_Messages iMessage, int iParm,
                                                    char* pTextBuffer)
{
    _FixDialog(
        iMessage, iParm, pTextBuffer, _kLineupBeforeText, false,
        []
        {
            _LineupFix();
            _Go(dmvsym_Trny_Ladder3_Menu);
        },
        [] {});
}

// Yes fixes the lineup and returns one page; no leaves it as it is and lets _AfterTradeNo choose
// the menu by game mode.
void Lineup_UserChangeAfterTrade_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                dialog_Messages iMessage, int iParm,
                                                char* pTextBuffer)
{
    _FixDialog(
        iMessage, iParm, pTextBuffer, _kLineupText, false,
        []
        {
            _LineupFix();
            _Go(dmvsym_PreviousPage);
        },
        _AfterTradeNo);
}

void Lineup_UserChange_DialogCallback2(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char* pTextBuffer)
{
    // The true makes 1 the only answer that fixes the lineup. Both answers then lead to the
    // previous page.
    _FixDialog(
        iMessage, iParm, pTextBuffer, _kLineupText, true,
        []
        {
            _LineupFix();
            _Go(dmvsym_PreviousPage);
        },
        [] { _Go(dmvsym_PreviousPage); });
}

void Lineup_PitchRotationChange_DialogCallback(dmvSymbolType, dmvSymbolType,
                                               dialog_Messages iMessage, int iParm,
                                               char* pTextBuffer)
{
    // Mirrors Lineup_UserChange_DialogCallback for the rotation: the failed team comes from
    // Lineup_CheckPitchingRotation, and no again ends the simulation.
    _FixDialog(iMessage, iParm, pTextBuffer, _kRotationText, false, _RotationFix, _EndSim);
}

void Lineup_PitchRotationChangeBeforeSimulate_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                             dialog_Messages iMessage, int iParm,
                                                             char* pTextBuffer)
{
    _FixDialog(
        iMessage, iParm, pTextBuffer, _kRotationBeforeText, false,
        []
        {
            _RotationFix();
            _Go(_ScheduleMenu());
        },
        [] {});
}

void Lineup_PitchRotationChangeBeforePlayoffs_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                             dialog_Messages iMessage, int iParm,
                                                             char* pTextBuffer)
{
    _FixDialog(
        iMessage, iParm, pTextBuffer, _kRotationBeforeText, false,
        []
        {
            // The rotation is repaired before the playoff ladder opens; a refusal neither repairs
            // it nor moves on.
            _RotationFix();
            _Go(dmvsym_Trny_Ladder3_Menu);
        },
        [] {});
}

void Lineup_PitchRotationChangeAfterTrade_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                         dialog_Messages iMessage, int iParm,
                                                         char* pTextBuffer)
{
    _FixDialog(
        iMessage, iParm, pTextBuffer, _kRotationText, false,
        []
        {
            _RotationFix();
            _Go(dmvsym_PreviousPage);
        },
        _AfterTradeNo);
}
