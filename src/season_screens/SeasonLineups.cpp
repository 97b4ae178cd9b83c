// The lineup and depth-chart screens of the season, franchise and tournament modes: five linked
// screens over one club (1 and 2 the lineup and bench, 3 to 5 the depth chart), each showing one
// of four variants (bit 0: a right-handed opposing starter, 2 and 3: the designated hitter).
// Moving players within the pages is the depth-chart editor's (Sub_HandleLineupAdj); these
// screens set the pages up, clean stale entries out of the saved depth charts, step the ring and
// the variants, and offer the automatic lineups.

#include <cstdio>

#include "src/audio/Audio.h"
#include "src/audio/AudioEffects.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/shell/Lineup.h"
#include "src/shell/LineupInternal.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

int _bFirstOfLineup = 1;
int _bWentToPlayerCard = 0;
int _bToggledBack = 0;

namespace
{

enum _tMode : int
{
    kSeason,
    kFranchise,
    kTourney,
};

// The five linked screens of each mode; the tournament has only the first two.
constexpr dmvSymbolType _aScreens[3][5] = {
    {dmvsym_Season_Sub1_Menu, dmvsym_Season_Sub2_Menu, dmvsym_Season_Sub3_Menu,
     dmvsym_Season_Sub4_Menu, dmvsym_Season_Sub5_Menu},
    {dmvsym_Franchise_Sub1_Menu, dmvsym_Franchise_Sub2_Menu, dmvsym_Franchise_Sub3_Menu,
     dmvsym_Franchise_Sub4_Menu, dmvsym_Franchise_Sub5_Menu},
    {dmvsym_Trny_Sub1_Menu, dmvsym_Trny_Sub2_Menu, dmvsym_Null, dmvsym_Null, dmvsym_Null},
};

// The fewest healthy hitters that make a lineup; 26 healthy players are more than a roster holds.
constexpr int kMinHitters = 9;
constexpr int kMaxHealthyPlayers = 25;
// Slot and position values 0..10 index the clean-up's flag tables.
constexpr int kFlagCnt = 11;

// The screen's mode and its place 1..5 in the ring; false for another screen.
bool _Locate(dmvSymbolType screen, _tMode* pMode, int* pN)
{
    for (int m = 0; m < 3; ++m)
        for (int n = 0; n < 5; ++n)
            if (_aScreens[m][n] == screen && screen != dmvsym_Null)
            {
                *pMode = _tMode(m);
                *pN = n + 1;
                return true;
            }
    return false;
}

void _Effect(int iEffect)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iEffect, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

void _Go(dmvSymbolType marker)
{
    DMV_ForceMenuToMarker(nullptr, marker);
}

int _Club()
{
    return _seasonCBHInfo.iCurrentTeamInx;
}

bool _IsClub(int iTeam)
{
    return iTeam >= 0 && iTeam < SEASON_CLUB_CNT;
}

bool _AutoLineups()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr && s->choices.bAutoLineups != 0;
}

// The four variants in the order of their record fields.
constexpr struct
{
    int bRighty, bDH;
} _aVariants[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

// The club's major leaguers in database order (the masters are side 0).
template <typename F>
void _ForEachMajor(int iTeam, F fn)
{
    Stats_SetAccessValueByKey(SearchCriteria_MajorsonTeam, Stats_kPlayer_Team_Key, uint32_t(iTeam));
    Stats_SetAccessValueByKey(SearchCriteria_MajorsonTeam, Stats_kPlayer_Side_Key, 0);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorsonTeam, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorsonTeam, 0))
        fn(*pp);
}

// A backup who left the club or the major roster, or names nobody at all.
bool _IsStaleBackup(int iBackup, int iTeam)
{
    if (iBackup < 0)
        return false;
    const Stats_tDBForm* p = Stats_GetPlayerByID(iBackup);
    return p == nullptr || p->s8GEN_TEAMINX != iTeam || p->s8GEN_LEAGUE_DESIGNATION != 1;
}

// One pass over the variants' slots (bPositions: the positions) as keys: the first player seen
// with a key keeps it, a later one loses both slot and position of that variant. A value outside
// 0..10 (a damaged save) is cleared the same way.
void _ClearDoubles(int iTeam, bool bPositions)
{
    bool aabSeen[4][kFlagCnt] = {};
    _ForEachMajor(iTeam,
                  [&](Stats_tDBForm* p)
                  {
                      for (int v = 0; v < 4; ++v)
                      {
                          const _tVariant f = _Variant(p, _aVariants[v].bRighty, _aVariants[v].bDH);
                          const int iKey = bPositions ? *f.pPosition : *f.pSlot;
                          if (iKey == 0)
                              continue;
                          if (iKey > 0 && iKey < kFlagCnt && !aabSeen[v][iKey])
                          {
                              aabSeen[v][iKey] = true;
                              continue;
                          }
                          *f.pSlot = 0;
                          *f.pPosition = 0;
                      }
                  });
}

int _CountHealthy(Stats_tAccessInfo* pCriteria)
{
    return Stats_FindPlayerCnt(nullptr, pCriteria, 0);
}

void _AskHealthyHittersFor(int iTeam)
{
    Stats_SetAccessValueByKey(SearchCriteria_HealthyHitters, Stats_kPlayer_Team_Key,
                              uint32_t(iTeam));
}

// The user's club plays in the league without the designated hitter: 'N' leads its division.
bool _UserClubUsesDH()
{
    if (Season_GetCurrentSeason() == nullptr)
        return false;
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(Franchise_GetTeam());
    return pTeam != nullptr && pTeam->aDIVISION[0] != 'N';
}

void _SetGeneralValues(bool bVariant)
{
    if (bVariant)
        StDisp_SetGenUsageVar(0, 0, _seasonCBHInfo.iGenUseInx);
    StDisp_SetGenUsageVar(0, 2, -1);
}

void _ShowScreens(_tMode m, int iFirst, int nSlots, int iTeam)
{
    for (int s = 0; s < nSlots; ++s)
    {
        StDisp_SetScreen(s, _aScreens[m][iFirst + s], 0);
        StDisp_SetTeam(s, iTeam);
    }
}

// The set-up of a fresh visit; answers whether the screen was set up.
bool _SetUp(_tMode m, int n)
{
    const int iTeam = _Club();
    const bool bFresh = _bFirstOfLineup != 0;
    const bool bToggled = _bToggledBack != 0;
    if (!_IsClub(iTeam))
        return false;
    switch (n)
    {
    case 1:
        if (!bFresh && !bToggled)
            return false;
        _seasonCBHInfo.iGenUseInx = 0;
        if (!Lineup_VerifyLineup(iTeam) && Lineup_CanBuildaLineup(iTeam) &&
            (Season_GetCurrentSeason() == nullptr || _AutoLineups()))
            Lineup_AdjustLineup(iTeam, 0);
        _ShowScreens(m, 0, 2, iTeam);
        StDisp_SortByColumn(1, 3);
        _seasonCBHInfo.iGenUseInx = _UserClubUsesDH() ? 3 : 1;
        _SetGeneralValues(true);
        return true;
    case 2:
        if (!bFresh)
            return false;
        _seasonCBHInfo.iGenUseInx = 0;
        if (!Lineup_VerifyLineup(iTeam) && _AutoLineups())
            Lineup_AdjustLineup(iTeam, 0);
        _ShowScreens(m, 0, 2, iTeam);
        StDisp_SortByColumn(1, 3);
        _SetGeneralValues(false);
        return true;
    case 3:
        if (!bFresh && !bToggled)
            return false;
        _seasonCBHInfo.iGenUseInx = 0;
        if (!Lineup_VerifyLineup(iTeam) && _AutoLineups() && Lineup_CanBuildaLineup2(iTeam))
            Lineup_AdjustLineup(iTeam, 0);
        _ShowScreens(m, 2, 3, iTeam);
        _seasonCBHInfo.iGenUseInx = _UserClubUsesDH() ? 3 : 1;
        _SetGeneralValues(true);
        return true;
    default:
        if (!bFresh)
            return false;
        _seasonCBHInfo.iGenUseInx = 0;
        _ShowScreens(m, 2, 3, iTeam);
        _SetGeneralValues(false);
        return true;
    }
}

void* _StartOfScreen(DMV_CallBackInfo* pInfo, _tMode m, int n)
{
    const bool bSetUp = _SetUp(m, n);
    if (n != 3 || bSetUp)
        Preg_FilterSwitchAudio(unsigned(Season_GetSoundMask(pInfo->subSectionID)));
    // Moving between the linked screens keeps one frame of history for the group.
    const bool bKeep = (_bFirstOfLineup != 0 && n <= 3) || _bWentToPlayerCard != 0;
    if (!bKeep)
        DMV_PopMenuStackFrameNoWind(nullptr);
    _bFirstOfLineup = 0;
    _bWentToPlayerCard = 0;
    if (n == 1 || n == 3)
        _bToggledBack = 0;
    if (n == 3)
        StDisp_SetScrollBar(0, dmvsym_scrollV1_floop);
    else if (n == 4)
        StDisp_SetScrollBar(1, dmvsym_scrollV1_floop);
    else if (n == 5)
        StDisp_SetScrollBar(2, dmvsym_scrollV2_floop);
    return nullptr;
}

void* _Ring(_tMode m, int n)
{
    static constexpr int aNext[5] = {2, 1, 4, 5, 3};
    _Go(_aScreens[m][aNext[n - 1] - 1]);
    _Effect(sfk_menu_move_up_down);
    return nullptr;
}

void* _White(_tMode m, int n)
{
    if (n >= 3)
    {
        _bToggledBack = 1;
        _Go(_aScreens[m][0]);
    }
    else if (m == kTourney)
    {
        StDisp_TogglePrintFields(0, 1);
        StDisp_TogglePrintFields(1, 0);
    }
    else if (StDisp_GetToggleFieldInx(0) == 1)
    {
        _bToggledBack = 1;
        _Go(_aScreens[m][2]);
    }
    else
    {
        StDisp_TogglePrintFields(0, 0);
        StDisp_TogglePrintFields(1, 0);
    }
    _Effect(sfk_menu_move_up_down);
    return DMV_AnswerVeto();
}

void* _Shoulder(bool bLeft)
{
    _seasonCBHInfo.iGenUseInx = (_seasonCBHInfo.iGenUseInx + (bLeft ? -1 : 1)) & 3;
    StDisp_SetGenUsageVar(0, 0, _seasonCBHInfo.iGenUseInx);
    StDisp_ChangeRecord(1, 0, 1);
    return DMV_AnswerVeto();
}

void _ShowCard(Stats_tDBForm* p)
{
    Exhibition_SetCurrentPlayer(p);
    _Go(dmvsym_Player_Card_Scouting_Menu);
}

void* _PlayerCard(int n)
{
    if (n == 4)
    {
        Stats_tDBForm* pStarter = StDisp_GetDisplayRecord(1, StDisp_GetRow(1));
        if (pStarter == nullptr)
            return DMV_AnswerVeto();
        const _tVariant v =
            _Variant(pStarter, Season_IsRightyPitcher(), Season_IsDesignatedHitter());
        Stats_tDBForm* pBackup = *v.pBackup >= 0 ? Stats_GetPlayerByID(*v.pBackup) : nullptr;
        if (pBackup != nullptr && pBackup->s8GEN_POSITION != 1)
        {
            _ShowCard(pBackup);
            _bWentToPlayerCard = 1;
        }
        return DMV_AnswerVeto();
    }
    // Screens 1, 2 and 5 show their list's hitters; screen 3's lineup shows pitchers too.
    const int iSlot = n == 2 ? 1 : n == 5 ? 2 : 0;
    Stats_tDBForm* p = StDisp_GetDisplayRecord(iSlot, StDisp_GetRow(iSlot));
    if (p != nullptr && (n == 3 || p->s8GEN_POSITION != 1))
        _ShowCard(p);
    _bWentToPlayerCard = 1;
    return DMV_AnswerVeto();
}

void* _Back()
{
    const int iTeam = _Club();
    _bFirstOfLineup = 1;
    _AskHealthyHittersFor(iTeam);
    if (_IsClub(iTeam) && !Lineup_VerifyLineup(iTeam) &&
        _CountHealthy(SearchCriteria_HealthyHitters) >= kMinHitters)
        dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                     Lineup_UserChange_DialogCallback2);
    else
        _Go(dmvsym_PreviousPage);
    return DMV_AnswerVeto();
}

void* _Advance(_tMode m)
{
    if (m == kTourney)
    {
        _Effect(sfk_darevavado_enter2);
        dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                     _AutoLineupPlayoffs_DialogCallback);
        return DMV_AnswerVeto();
    }
    _Effect(sfk_menu_move_up_down);
    Stats_SetAccessValueByKey(SearchCriteria_HealthyPlayers, Stats_kPlayer_Team_Key,
                              uint32_t(_Club()));
    Stats_SetAccessValueByKey(SearchCriteria_HealthyPlayers, Stats_kPlayer_Side_Key, 0);
    if (_CountHealthy(SearchCriteria_HealthyPlayers) <= kMaxHealthyPlayers)
        dialog_Start(dmvsym_Franchise_AutoLineups, dmvsym_dialog_choice,
                     _AutoLineup_DialogCallback);
    else
        dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                     _ValidRosterBeforeAutoGenerateLineup_DialogCallback);
    return DMV_AnswerVeto();
}

// Builds the lineups (answer 0 or 2) or every depth chart (1) when the club has the hitters.
void _AutoGenerate(int iAnswer)
{
    const int iTeam = _Club();
    if (_CountHealthy(SearchCriteria_HealthyHitters) < kMinHitters)
    {
        dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                     _NotEnoughPlayersToAutogenerate_DialogCallback);
        return;
    }
    if (!_IsClub(iTeam))
        return;
    if (iAnswer == 1)
        for (const auto& v : {_aVariants[0], _aVariants[1], _aVariants[2], _aVariants[3]})
            Lineup_AutoGenerateDepthChart(iTeam, v.bRighty, v.bDH);
    else
        Lineup_AdjustLineup(iTeam, iAnswer == 2 ? 1 : 0);
}

void _PrintText(char* pText, const char* pszText)
{
    if (pText != nullptr)
        std::snprintf(pText, DIALOG_TEXT_MAX, "%s", pszText);
}

}  // namespace

void Season_CleanUpLineups(int iTeam)
{
    if (!_IsClub(iTeam))
        return;
    // At most one stale backup a player a visit: the first variant found.
    _ForEachMajor(iTeam,
                  [iTeam](Stats_tDBForm* p)
                  {
                      for (const auto& v : _aVariants)
                      {
                          const _tVariant f = _Variant(p, v.bRighty, v.bDH);
                          if (_IsStaleBackup(*f.pBackup, iTeam))
                          {
                              *f.pBackup = -1;
                              *f.pPercent = 100;
                              return;
                          }
                      }
                  });
    _ClearDoubles(iTeam, false);
    _ClearDoubles(iTeam, true);
}

void* Season_HandleLineupScreens(DMV_CallBackInfo* pInfo)
{
    _tMode m = kSeason;
    int n = 0;
    if (!_Locate(pInfo->subSectionID, &m, &n))
        return nullptr;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        if (n == 1 && m != kTourney)
        {
            Season_CleanUpLineups(_Club());
            Preg_FilterSwitchAudio(0);
        }
        return nullptr;
    case dmvsym_startOfScreen: return _StartOfScreen(pInfo, m, n);
    case dmvsym_XButton: return _Ring(m, n);
    case dmvsym_whiteButton: return _White(m, n);
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger: return _Shoulder(pInfo->action == dmvsym_leftTrigger);
    case dmvsym_blackButton: return _PlayerCard(n);
    case dmvsym_BackButton: return _Back();
    case dmvsym_advanceButton: return _Advance(m);
    default: return nullptr;
    }
}

void _AutoLineup_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _PrintText(pText, "");
    if (iMessage != Dialog_kMessage_Exit)
        return;
    const int iTeam = _Club();
    switch (iParm)
    {
    case 0:
    case 1:
    case 2: _AutoGenerate(iParm); break;
    case 3:
        if (_IsClub(iTeam))
            for (const auto& v : _aVariants)
                Lineup_ClearDepthChart(iTeam, v.bRighty, v.bDH);
        break;
    default: break;
    }
}

void _AutoLineupPlayoffs_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                        int iParm, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _PrintText(pText, "Would you like the AI to autogenerate your lineup?");
    else if (iMessage == Dialog_kMessage_Exit && iParm == 1)
        _AutoGenerate(0);
}

void _NotEnoughPlayersToAutogenerate_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                    dialog_Messages iMessage, int, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _PrintText(pText,
                   "You do not have enough batters to autogenerate a lineup or depth chart.");
}

void _ValidRosterBeforeAutoGenerateLineup_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                         dialog_Messages iMessage, int, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _PrintText(pText, "With more than 25 hitters on your roster, you can not autogenerate "
                          "your lineup.  Try fixing your roster.");
}
