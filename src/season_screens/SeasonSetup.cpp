// The season's set-up screens: the rules screen over SEASONRules, which builds the season on
// advance, the pick-teams screen where each human player takes a club and a user profile, and
// the fictional-names prompt that renames the league a hundred players a frame.

#include <cstdio>
#include <cstring>

#include "src/audio/Audio.h"
#include "src/audio/AudioEffects.h"
#include "src/core/memory/Mem.h"
#include "src/core/save/SaveGame.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/movie/PPix.h"
#include "src/season/Season.h"
#include "src/season/Tourney.h"
#include "src/season_screens/FictionalNames.h"
#include "src/season_screens/Rosters.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/shell/Exhibition.h"
#include "src/shell/NameGen.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"

Stats_tDBForm** _ppFictionalStats = nullptr;
int _iNumGenerated = 0;

namespace
{

constexpr int kNamesPerBatch = 100;

// The fictional-names prompt may name its next batch (set by each need-text message).
int _bCanCompute = 0;
// The pick-teams screen's heap mark is held (pushed on its start, popped once on its end).
int _bPickHeapMark = 0;
// The screen's start waits for the fictional-names prompt to close (below).
int _bPickStartPending = 0;

// The texts a pick-teams row shows after a change: the list keeps the pointers, so each row has
// its own buffers that outlive the list.
char _aRowClub[SEASON_CLUB_CNT][sizeof(Stats_tTeamDBForm::aNAME) + 1];
char _aRowUser[SEASON_CLUB_CNT][sizeof(User_tDBForm::aGEN_NAME) + 1];

void _Clip(int iClip)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iClip, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

// The game-mode region of the persistent block when it holds a season, else null.
void* _SeasonRegion()
{
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    unsigned char* pBlock = SaveGame_GetStickyRamBase();
    if (pBlock == nullptr || s.pModeRam == 0 || s.pModeRam > SaveGame_kStickyRamSize ||
        sizeof(Season_tSeason) > SaveGame_kStickyRamSize - s.pModeRam ||
        s.iSizeOfModeRam < sizeof(Season_tSeason))
        return nullptr;
    return pBlock + s.pModeRam;
}

// The highlighted row's pair, or null when the row is not one of the human players' (the count
// read from the season record is kept within the 30 entries).
Tourney_tTeamUserPair* _RowPair()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    const int iRow = Rules_GetDataRow();
    if (s == nullptr || iRow < 0 || iRow >= s->choices.iPlayerCnt || iRow >= SEASON_CLUB_CNT)
        return nullptr;
    return &s->aTeamList[iRow];
}

int _PlayerCnt()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || s->choices.iPlayerCnt < 0)
        return 0;
    return s->choices.iPlayerCnt < SEASON_CLUB_CNT ? s->choices.iPlayerCnt : SEASON_CLUB_CNT;
}

// The highlighted row's club; another row (or a club outside the 30) answers the current club.
int _RowClub()
{
    const Tourney_tTeamUserPair* p = _RowPair();
    if (p != nullptr && p->iTeamInx >= 0 && p->iTeamInx < SEASON_CLUB_CNT)
        return p->iTeamInx;
    return Season_GetCurrentTeam(0);
}

void _RefreshRatings(int iTeam)
{
    Season_RefreshTeamRatings(iTeam);
}

// The preview and the two statistics slots follow the row's club.
void _FollowRow(int iTeam)
{
    Exhibition_StartPickATeam2(&iTeam);
    StDisp_SetTeam(0, iTeam);
    StDisp_SetTeam(2, iTeam);
}

void _StepClub(int iStep)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    Tourney_tTeamUserPair* p = _RowPair();
    const int iCnt = _PlayerCnt();
    if (p != nullptr && iCnt < SEASON_CLUB_CNT && p->iTeamInx >= 0 && p->iTeamInx < SEASON_CLUB_CNT)
    {
        p->iTeamInx = Tourney_NextTeamInx(p->iTeamInx, s->aTeamList, iCnt, iStep);
        const int iRow = int(p - s->aTeamList);
        const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(p->iTeamInx);
        std::snprintf(_aRowClub[iRow], sizeof(_aRowClub[iRow]), "%.*s",
                      pTeam != nullptr ? int(strnlen(pTeam->aNAME, sizeof(pTeam->aNAME))) : 0,
                      pTeam != nullptr ? pTeam->aNAME : "");
        RuleS_SetRuleRecord(_seasonCBHInfo.pTeamPickRules, iRow, 0, _aRowClub[iRow]);
        _FollowRow(p->iTeamInx);
    }
    // With every club human the row cannot change: the shoulders only refresh and click.
    _RefreshRatings(_RowClub());
    _Clip(sfk_darevavado_mov5b);
}

void _StepUser(int iStep)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    Tourney_tTeamUserPair* p = _RowPair();
    if (p == nullptr)
        return;
    const int iCnt = _PlayerCnt();
    int aTaken[SEASON_CLUB_CNT];
    for (int i = 0; i < iCnt; ++i)
        aTaken[i] = s->aTeamList[i].iUserInx;
    const int iUser = User_NextAvailableUserIndex(p->iUserInx, iStep, aTaken, iCnt, 0);
    if (iUser == p->iUserInx)
        return;
    p->iUserInx = iUser;
    if (iUser > 0)
        p->iUserID = User_KSC_GetUserIDByInx(iUser);
    _Clip(sfk_darevavado_mov5b);
    const int iRow = int(p - s->aTeamList);
    const User_tDBForm* pUser = User_GetUserByInx(iUser);
    std::snprintf(_aRowUser[iRow], sizeof(_aRowUser[iRow]), "%.*s",
                  pUser != nullptr ? int(strnlen(pUser->aGEN_NAME, sizeof(pUser->aGEN_NAME))) : 0,
                  pUser != nullptr ? pUser->aGEN_NAME : "");
    RuleS_SetRuleRecord(_seasonCBHInfo.pTeamPickRules, iRow, 1, _aRowUser[iRow]);
}

// The fictional-names prompt holds the name tables in a heap scope that it closes by popping the
// top mark; a mark the screen pushed meanwhile would be the one popped, releasing the screen's
// list while it is shown. So the screen starts once the prompt has closed.
bool _NamingUnderWay()
{
    return dialog_GetCallback() == _FictionalNames_DialogCallback;
}

void _StartPickTeams(dmvSymbolType screen)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (!_bPickHeapMark && Mem_PushHeapFunc() >= 0)
        _bPickHeapMark = 1;
    _seasonCBHInfo.pTeamPickRules = Tourney_MakePickTeamRules(_PlayerCnt(), s->aTeamList);
    if (_seasonCBHInfo.pTeamPickRules != nullptr)
        RuleS_SetScreen(_seasonCBHInfo.pTeamPickRules, &_teamSelectRuler);
    const int iTeam = _RowClub();
    StDisp_SetScreen(0, screen, 0);
    StDisp_SetScreen(2, screen, 0);
    _FollowRow(iTeam);
    _RefreshRatings(iTeam);
}

void _EndPickTeams()
{
    _bPickStartPending = 0;
    Exhibition_StopPickATeam();
    _seasonCBHInfo.pTeamPickRules = nullptr;
    if (_bPickHeapMark)
    {
        _bPickHeapMark = 0;
        (void)Mem_PopHeapFunc(-1);
    }
}

}  // namespace

int Season_PickTeamsHoldsHeapMark()
{
    return _bPickHeapMark;
}

void* Season_HandleRulesScreen(DMV_CallBackInfo* pInfo)
{
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        // An existing season keeps the choices last shown.
        if (Season_GetCurrentSeason() == nullptr)
            RuleS_SetDefaults(SEASONRules);
        return nullptr;
    case dmvsym_startOfScreen:
        RuleS_SetScreen(SEASONRules, &_RulesRuler);
        StDisp_SetScreen(0, dmvsym_RULES_SCREEN, 0);
        return nullptr;
    case dmvsym_advanceButton:
    {
        Preg_ShellGameSettings.nGameType = Preg_Season_GameType;
        Season_tSeasonChoices choices = {};
        Season_SetFromSettings(&choices);
        Preg_bUsingCustomRoster = 0;
        if (!Season_NewSeason(_SeasonRegion(), &choices))
        {
            // No season could be built (no region, or the disc's schedule is bad): stay here.
            Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
            return DMV_AnswerVeto();
        }
        return nullptr;
    }
    case dmvsym_BackButton:
        if (Preg_ShellGameSettings.nGameType != Preg_Season_GameType)
            return nullptr;
        dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                     Roster_RulesLoseRoster_DialogCallback);
        // The options list let its table go on the back key; the screen stays, so it shows it
        // again.
        RuleS_SetScreen(SEASONRules, &_RulesRuler);
        return DMV_AnswerVeto();
    default: return nullptr;
    }
}

void* Season_HandlePickTeamsScreen(DMV_CallBackInfo* pInfo)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    const dmvSymbolType screen = pInfo->subSectionID;
    // Without a season there are no rows: the screen is left to the pages' own handling.
    if (s == nullptr && pInfo->action != dmvsym_endOfScreen)
        return nullptr;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        PPix_ClearLargeTeamLogo();
        if (_NamingUnderWay())
            _bPickStartPending = 1;
        else
            _StartPickTeams(screen);
        return nullptr;
    case dmvsym_startOfFrame:
        if (_bPickStartPending && !_NamingUnderWay())
        {
            _bPickStartPending = 0;
            _StartPickTeams(screen);
        }
        return nullptr;
    case dmvsym_endOfScreen: _EndPickTeams(); return nullptr;
    case dmvsym_spriteInfoRequest:
        // Drawn here: the answer is null, as no picture of the movie's is asked for.
        if (pInfo->field == dmvsym_AwayTeamLogo && DMV_SpriteOf(pInfo) != nullptr)
            PPix_DrawLargeTeamLogo(_RowClub(), DMV_SpriteOf(pInfo), 0);
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        _StepClub(pInfo->action == dmvsym_leftTrigger ? -1 : 1);
        return DMV_AnswerVeto();
    case dmvsym_upButton:
    case dmvsym_downButton:
        // The options list has moved its cursor already.
        _FollowRow(_RowClub());
        _RefreshRatings(_RowClub());
        return nullptr;
    case dmvsym_whiteButton:
    case dmvsym_blackButton:
        _StepUser(pInfo->action == dmvsym_whiteButton ? -1 : 1);
        return DMV_AnswerVeto();
    case dmvsym_intDataRequest:
        if (pInfo->field == dmvsym_AwayTeamLogo)
            return DMV_AnswerInt(_RowClub());
        if (pInfo->field == dmvsym_TeamA_Bar1 || pInfo->field == dmvsym_TeamA_Bar2 ||
            pInfo->field == dmvsym_TeamA_Bar3)
            return DMV_AnswerInt(StDisp_MakeFlashPowerBars(0, pInfo->field - dmvsym_TeamA_Bar1));
        return nullptr;
    case dmvsym_advanceButton:
        _seasonCBHInfo.bRememberFictional = 0;
        if (screen == dmvsym_Franchise_PickTeam_Menu)
            return nullptr;
        DMV_ForceMenuToMarker(nullptr, _seasonCBHInfo.iFantasyDraft != 0 ? dmvsym_Season_Draft_Menu
                                                                         : dmvsym_Season_Main_Menu);
        return DMV_AnswerVeto();
    default: return nullptr;
    }
}

void _FictionalNames_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int,
                                    char* pText)
{
    switch (msg)
    {
    case Dialog_kMessage_NeedText:
        if (pText != nullptr)
        {
            // The range the batch after this text names, cut at the league's end.
            const int iLeague = Stats_FindPlayerCnt(nullptr, SearchCriteria_AllSearchCriteria, 0);
            int iLast = _iNumGenerated + kNamesPerBatch;
            if (iLast > iLeague && iLeague > _iNumGenerated)
                iLast = iLeague;
            if (_iNumGenerated > 0)
                std::snprintf(pText, DIALOG_TEXT_MAX, "Generating players %d to %d!",
                              _iNumGenerated + 1, iLast);
            else
                std::snprintf(pText, DIALOG_TEXT_MAX, " ");
        }
        _bCanCompute = 1;
        break;
    case Dialog_kMessage_StartOfFrame:
        if (!_bCanCompute || !dialog_IsDialogOpen())
            break;
        for (;;)
        {
            _ppFictionalStats =
                Stats_FindNextPlayer(_ppFictionalStats, SearchCriteria_AllSearchCriteria, 0);
            if (_ppFictionalStats == nullptr)
            {
                // Past the last player: a null cursor would start the walk again.
                _bCanCompute = 0;
                NameGen_CloseNames();
                dialog_RudelyKill(0);
                return;
            }
            NameGen_MakeNewPlayerName(*_ppFictionalStats);
            if (++_iNumGenerated % kNamesPerBatch == 0)
            {
                _bCanCompute = 0;
                break;
            }
            Audio_Update(1.0f / 60.0f);
        }
        break;
    default: break;
    }
}

void Season_RefreshTeamRatings(int iTeam)
{
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeam);
    if (pTeam == nullptr || iTeam < 0 || iTeam >= SEASON_CLUB_CNT)
        return;
    pTeam->s8HIT_RATING = int8_t(StatsCalc_GetTeamRating(Stats_kTeam_Hitting_Rating, iTeam, 0));
    pTeam->s8PITCH_RATING = int8_t(StatsCalc_GetTeamRating(Stats_kTeam_Pitching_Rating, iTeam, 0));
}
