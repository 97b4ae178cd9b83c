// The depth-chart editor of the long-term modes' lineup pages: batting order and positions of the
// starters, who replaces whom, each starter's backup and how often he rests. Everything is edited
// in the variant the season reports as current, in the player records' depth-chart fields.
//
// Each page has one active list: the lineup pages the starters (slot 0) or the bench (slot 1),
// the depth-chart pages the starters (slot 0), the starters with their backups (slot 1) or the
// bench (slot 2). A choice marks the active list's cursor row; a pair of marks is a change.

#include "src/audio/Audio.h"
#include "src/audio/AudioEffects.h"
#include "src/movie/DMV.h"
#include "src/season/Injury.h"
#include "src/season/Season.h"
#include "src/shell/LineupInternal.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

namespace
{
Stats_tDBForm* _pStarter1 = nullptr;
Stats_tDBForm* _pStarter2 = nullptr;

constexpr unsigned int kPageSwitchFilter = 2;
constexpr int kNoBackup = -1;

_tVariant _Var(Stats_tDBForm* p)
{
    return _Variant(p, Season_IsRightyPitcher(), Season_IsDesignatedHitter());
}

bool _IsStarterRecord(Stats_tDBForm* p)
{
    return p != nullptr && *_Var(p).pSlot != 0;
}

// The page's active list.
int _ActiveSlot(dmvSymbolType s)
{
    switch (s)
    {
    case dmvsym_Season_Sub2_Menu:
    case dmvsym_Franchise_Sub2_Menu:
    case dmvsym_Trny_Sub2_Menu:
    case dmvsym_Season_Sub4_Menu:
    case dmvsym_Franchise_Sub4_Menu: return 1;
    case dmvsym_Season_Sub5_Menu:
    case dmvsym_Franchise_Sub5_Menu: return 2;
    default: return 0;
    }
}

bool _IsLineupPage(dmvSymbolType s)
{
    return s == dmvsym_Season_Sub1_Menu || s == dmvsym_Season_Sub2_Menu ||
           s == dmvsym_Franchise_Sub1_Menu || s == dmvsym_Franchise_Sub2_Menu ||
           s == dmvsym_Trny_Sub1_Menu || s == dmvsym_Trny_Sub2_Menu;
}

bool _IsBackupPage(dmvSymbolType s)
{
    return s == dmvsym_Season_Sub4_Menu || s == dmvsym_Franchise_Sub4_Menu;
}

bool _IsEditorPage(dmvSymbolType s)
{
    return _IsLineupPage(s) || _IsBackupPage(s) || s == dmvsym_Season_Sub3_Menu ||
           s == dmvsym_Season_Sub5_Menu || s == dmvsym_Franchise_Sub3_Menu ||
           s == dmvsym_Franchise_Sub5_Menu;
}

void _Click()
{
    Audio_EffectSetVolume(Audio_EffectPlay(0, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

void _ClearAll()
{
    for (int i = 0; i < 3; ++i)
        StDisp_ClearSelectMarkers(i);
}

// The record of the one mark of a slot (null without exactly one).
Stats_tDBForm* _Marked(int iSlot)
{
    short* pMarkers = nullptr;
    if (StDisp_GetSelectMarkers(iSlot, &pMarkers) != 1 || pMarkers == nullptr)
        return nullptr;
    return StDisp_GetDisplayRecord(iSlot, pMarkers[0] - StDisp_GetRecordNumber(iSlot, 0));
}

// The batting row of slot 0's mark (0..8), -1 without one.
int _MarkedRow0()
{
    short* pMarkers = nullptr;
    if (StDisp_GetSelectMarkers(0, &pMarkers) != 1 || pMarkers == nullptr)
        return -1;
    return pMarkers[0] >= 0 && pMarkers[0] <= 8 ? pMarkers[0] : -1;
}

// Backup and rest pass from the old starter to the new one (none for his own backup); nobody
// keeps the new starter as a backup.
void _PassOn(Stats_tDBForm* pOld, Stats_tDBForm* pNew)
{
    const _tVariant n = _Var(pNew);
    if (pOld != nullptr)
    {
        const _tVariant o = _Var(pOld);
        if (*o.pBackup == pNew->s16GENERAL_ID)
        {
            *n.pBackup = kNoBackup;
            *n.pPercent = 100;
        }
        else
        {
            *n.pBackup = *o.pBackup;
            *n.pPercent = *o.pPercent;
        }
        *o.pBackup = kNoBackup;
        *o.pPercent = 0;
    }
    for (int r = 1; r <= 9; ++r)
    {
        Stats_tDBForm* s = Lineup_GetPlayerFromBattingOrder2(
            pNew->s8GEN_TEAMINX, r, Season_IsRightyPitcher(), Season_IsDesignatedHitter());
        if (s == nullptr || s == pNew)
            continue;
        const _tVariant v = _Var(s);
        if (*v.pBackup == pNew->s16GENERAL_ID)
        {
            *v.pBackup = kNoBackup;
            *v.pPercent = 100;
        }
    }
}

// A starter row (0..8) and a bench player: he takes the row, refused for a pitcher's row, the
// ninth row without a designated hitter, and an injured bench player.
void _BenchIntoRow(int iRow, Stats_tDBForm* pOld, Stats_tDBForm* pNew)
{
    const bool bDH = Season_IsDesignatedHitter() != 0;
    if (iRow < 0 || pNew == nullptr || (iRow == 8 && !bDH) ||
        (pOld != nullptr && pOld->s8GEN_POSITION == 1) || Injury_IsPlayerInjured(pNew) != 0)
        return;
    if (pOld != nullptr)
        Lineup_SubstitutePlayer2(pOld, pNew);
    else
        _AssignLineupPosition(pNew, iRow);
    _PassOn(pOld, pNew);
}

void _LineupAction(dmvSymbolType screen)
{
    short* pMarkers = nullptr;
    const int n0 = StDisp_GetSelectMarkers(0, &pMarkers);
    if (n0 == 2)
    {
        const int iFirst = StDisp_GetRecordNumber(0, 0);
        Stats_tDBForm* a = StDisp_GetDisplayRecord(0, pMarkers[0] - iFirst);
        Stats_tDBForm* b = StDisp_GetDisplayRecord(0, pMarkers[1] - iFirst);
        if (a != nullptr && b != nullptr && a != b && a->s8GEN_POSITION != 1 &&
            b->s8GEN_POSITION != 1)
        {
            _pStarter1 = a;
            _pStarter2 = b;
            dialog_Start(dmvsym_Subchoice_Menu, dmvsym_dialog_choice, _LineupChangeDialog_Callback);
        }
        else
            _ClearAll();
        return;
    }
    const int iBenchSlot = _IsLineupPage(screen) ? 1 : 2;
    if (n0 != 1 || StDisp_GetSelectMarkers(iBenchSlot, &pMarkers) != 1)
        return;
    _BenchIntoRow(_MarkedRow0(), _Marked(0), _Marked(iBenchSlot));
    _ClearAll();
}

void _BackupAction()
{
    Stats_tDBForm* pStarter = _Marked(1);
    Stats_tDBForm* pBench = _Marked(2);
    if (pStarter != nullptr && pStarter->s8GEN_TIME_INJURED > 0)
    {
        Injury_SetPlayer(pStarter);
        // The injury screens answer this dialog (they keep the player set above).
        dialog_Start(dmvsym_Franchise_SelfManageInjury_Dialog, dmvsym_dialog_choice, nullptr);
        _ClearAll();
        return;
    }
    if (pStarter == nullptr || pBench == nullptr)
        return;
    const _tVariant v = _Var(pStarter);
    *v.pBackup = pBench->s16GENERAL_ID;
    if (*v.pPercent >= 100)
        *v.pPercent = 99;
    _ClearAll();
}

// Right: one more start up to 100 (the backup goes at 100); left: one fewer while above 50 and
// a backup stands by.
void _ChangeRest(int iDelta)
{
    Stats_tDBForm* p = StDisp_GetDisplayRecord(1, StDisp_GetRow(1));
    if (!_IsStarterRecord(p))
        return;
    const _tVariant v = _Var(p);
    if (iDelta > 0 && *v.pPercent < 100)
    {
        _Click();
        *v.pPercent = int8_t(*v.pPercent + 1);
        if (*v.pPercent >= 100)
            *v.pBackup = kNoBackup;
    }
    else if (iDelta < 0 && *v.pPercent > 50 && *v.pBackup != kNoBackup)
    {
        _Click();
        *v.pPercent = int8_t(*v.pPercent - 1);
    }
}
}  // namespace

void _AssignLineupPosition(Stats_tDBForm* pNewStarter, int iLineupPosition)
{
    if (pNewStarter == nullptr || iLineupPosition < 0 || iLineupPosition > 8)
        return;
    bool abTaken[11] = {};
    const int bRighty = Season_IsRightyPitcher(), bDH = Season_IsDesignatedHitter();
    Stats_SetAccessValueByKey(SearchCriteria_HealthyHitters, Stats_kPlayer_Team_Key,
                              uint32_t(pNewStarter->s8GEN_TEAMINX));
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_HealthyHitters, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_HealthyHitters, 0))
    {
        const int iPos = *_Variant(*pp, bRighty, bDH).pPosition;
        if (iPos >= 0 && iPos <= 10)
            abTaken[iPos] = true;
    }
    static constexpr int8_t Stats_tDBForm::*apAbility[8] = {
        &Stats_tDBForm::s8FIELDING_ABILITY_AT_C,  &Stats_tDBForm::s8FIELDING_ABILITY_AT_1B,
        &Stats_tDBForm::s8FIELDING_ABILITY_AT_2B, &Stats_tDBForm::s8FIELDING_ABILITY_AT_3B,
        &Stats_tDBForm::s8FIELDING_ABILITY_AT_SS, &Stats_tDBForm::s8FIELDING_ABILITY_AT_LF,
        &Stats_tDBForm::s8FIELDING_ABILITY_AT_CF, &Stats_tDBForm::s8FIELDING_ABILITY_AT_RF};
    // The best open position; the lower one of equals.
    int iBest = 0, iBestAbility = -1;
    for (int iPos = 2; iPos <= 9; ++iPos)
    {
        const int iAbility = pNewStarter->*apAbility[iPos - 2];
        if (!abTaken[iPos] && iAbility >= 0 && iAbility > iBestAbility)
        {
            iBest = iPos;
            iBestAbility = iAbility;
        }
    }
    if (iBest == 0 && bDH != 0)
        iBest = 10;
    const _tVariant v = _Variant(pNewStarter, bRighty, bDH);
    *v.pPosition = int8_t(iBest);
    *v.pSlot = int8_t(iLineupPosition + 1);
    *v.pPercent = 100;
    *v.pBackup = kNoBackup;
}

void _LineupChangeDialog_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char*)
{
    if (iMessage != Dialog_kMessage_Exit)
        return;
    if (iParm == 2)
        return;
    if (_pStarter1 != nullptr && _pStarter2 != nullptr)
    {
        if (iParm == 0)
            Lineup_SwapBattingOrder2(_pStarter1, _pStarter2);
        else if (iParm == 1)
            Lineup_SwapFieldingPositions(_pStarter1, _pStarter2);
    }
    _pStarter1 = _pStarter2 = nullptr;
    _ClearAll();
}

void* Sub_HandleLineupAdj(DMV_CallBackInfo* cbInfo)
{
    if (cbInfo == nullptr || !_IsEditorPage(cbInfo->subSectionID))
        return nullptr;
    const dmvSymbolType screen = cbInfo->subSectionID;
    switch (cbInfo->action)
    {
    case dmvsym_startOfScreen:
        if (_ActiveSlot(screen) != 0 || screen == dmvsym_Trny_Sub2_Menu)
            Preg_FilterSwitchAudio(kPageSwitchFilter);
        return nullptr;
    case dmvsym_actionButton:
    {
        const int iSlot = _ActiveSlot(screen);
        StDisp_SetSelectMarker(iSlot);
        if (_IsBackupPage(screen) || screen == dmvsym_Season_Sub5_Menu ||
            screen == dmvsym_Franchise_Sub5_Menu)
            _BackupAction();
        else
            _LineupAction(screen);
        return DMV_AnswerVeto();
    }
    case dmvsym_leftButton:
    case dmvsym_rightButton:
    {
        const int d = cbInfo->action == dmvsym_rightButton ? 1 : -1;
        if (_IsBackupPage(screen))
            _ChangeRest(d);
        else
        {
            StDisp_ChangeColumn(0, d, 1);
            StDisp_ChangeColumn(1, d, 0);
        }
        return DMV_AnswerVeto();
    }
    default: return nullptr;
    }
}
