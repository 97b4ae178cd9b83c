// The least of the HUD's plates and their scheduling until they are built: the plates answer
// nothing (their texts stay empty); the game-event subscriber follows the side at bat, the
// batter and the last pitch and leaves the loading screen when the game starts; the pop-ups are
// recorded. The injury flow: the pop-up's dialogue is kept (and printed), the injury scene shows
// it, and the scene's end settles the change. The substitution screens are not built, so the
// computer picks the replacement for a human side too. The least player of the game: the
// winning side's player with the most hits.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/main/AppDir.h"
#include "src/core/util/Event.h"
#include "src/movie/DMV.h"
#include "src/movie/FilmLoop.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/replay/CutScene.h"
#include "src/shell/Hud.h"
#include "src/shell/HudPlates.h"
#include "src/shell/HudState.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"

namespace
{
constexpr size_t _kDialogueChars = sizeof _hudDisplayInfo.aDialogueTitle;

Hud_tDisplayInfo& _popup = _hudDisplayInfo;
Event_tSubscriberData _EventSubscriptionData;

const Event_enumType _aHudEvents[] = {EVENT_TYPE_inning,
                                      EVENT_TYPE_play,
                                      EVENT_TYPE_pitch,
                                      EVENT_TYPE_FirstSubScreen,
                                      EVENT_TYPE_CutSceneStart,
                                      EVENT_TYPE_CutSceneEnd,
                                      static_cast<Event_enumType>(0)};

void _Copy(char* pDest, const char* pSrc)
{
    std::snprintf(pDest, _kDialogueChars, "%s", pSrc != nullptr ? pSrc : "");
}

bool _Side(int iSide)
{
    return iSide == GEvt_VisitTeam || iSide == GEvt_HomeTeam;
}

// The side at bat, the batter and the last pitch that the HUD's screens show.
void _FollowGame(const Event_structEvent* e)
{
    const int p0 = e->anParameter[0], p1 = e->anParameter[1];
    switch (e->nID)
    {
    case EVENT_TYPE_inning:
        if (!_Side(p0))
            break;
        _hudDisplayInfo.iTeamAtBat = GEvt_tSide(p0);
        _hudDisplayInfo.iTeamInField = GEvt_tSide(1 - p0);
        _hudDisplayInfo.pCurrentBatterStats = nullptr;
        _hudDisplayInfo.aBullPenPitchers[0] = _hudDisplayInfo.aBullPenPitchers[1] = nullptr;
        break;
    case EVENT_TYPE_play:
        if (!_Side(p0))
            break;
        _hudDisplayInfo.pCurrentBatterStats = Lineup_GetPlayerFromPosition(p0, p1);
        _hudDisplayInfo.aiDueUpBattingOrder[p0] = Lineup_GetBattingOrderFromPosition(p0, p1);
        Hud_ClearPlateTimer(HUD_TIMER_PLAY);
        _hudDisplayInfo.iLastPitchSpeed = 0;
        _hudDisplayInfo.bOut = 0;
        break;
    case EVENT_TYPE_pitch:
        _hudDisplayInfo.iLastPitchSpeed = p1;
        _hudDisplayInfo.iLastPitchType = p0;
        if (_Side(_hudDisplayInfo.iTeamInField))
            ++_hudDisplayInfo.aiPitchCnt[_hudDisplayInfo.iTeamInField];
        _hudDisplayInfo.pSwingType[0] = '\0';
        _hudDisplayInfo.bShowWind = 0;
        _hudDisplayInfo.iBaseCnt = GStats_GetOnBaseCount();
        break;
    case EVENT_TYPE_FirstSubScreen: DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu); break;
    default: break;
    }
}

// The injury scene has ended: the side's replacement comes in and the pair is recorded for the
// season's post-game handling.
void _SettleInjury()
{
    Player_tPlayer* pPlayer = _popup.pInjuredPlayer;
    if (pPlayer != nullptr && pPlayer->pstats != nullptr)
    {
        Stats_tDBForm* pInjured = pPlayer->pstats;
        const GEvt_tSide eOffense =
            Team_pteamOffense != nullptr ? Team_Side(Team_pteamOffense) : GEvt_VisitTeam;
        Stats_tDBForm* pReplacement = Sub_AIReplaceInjuredPlayers(eOffense, pPlayer);
        Lineup_HandleInjuredPlayerInGame(_popup.iSideOfPlayer, pInjured, pReplacement);
    }
    _popup.pInjuredPlayer = nullptr;
    _popup.bDialogDisplayed = 0;
}

int _HudEventSubscriber(Event_structEvent* pEvent)
{
    if (pEvent->nID != EVENT_TYPE_CutSceneStart && pEvent->nID != EVENT_TYPE_CutSceneEnd)
    {
        _FollowGame(pEvent);
        return 0;
    }
    if (pEvent->anParameter[1] != CutScene_kInjurySubstitution)
        return 0;
    if (pEvent->nID == EVENT_TYPE_CutSceneStart)
        _popup.bDialogDisplayed = 1;
    else if (_popup.pInjuredPlayer != nullptr)
        _SettleInjury();
    return 0;
}
}  // namespace

void Hud_InjuryInit()
{
    _popup.aDialogueTitle[0] = _popup.aDialogueMessage[0] = '\0';
    _popup.pInjuredPlayer = nullptr;
    _popup.iSideOfPlayer = GEvt_VisitTeam;
    _popup.bDialogDisplayed = _popup.bReturnfromInjury = 0;
    Event_Subscribe(&_EventSubscriptionData, nullptr, nullptr, nullptr);
    Event_Subscribe(&_EventSubscriptionData, "HUD", _HudEventSubscriber, _aHudEvents);
}

void Hud_Show_InjuryPopup(const char* pTitle, const char* pMessage, Player_tPlayer* pPlayer,
                          GEvt_tSide eSide)
{
    _Copy(_popup.aDialogueTitle, pTitle);
    _Copy(_popup.aDialogueMessage, pMessage);
    _popup.pInjuredPlayer = pPlayer;
    _popup.iSideOfPlayer = eSide;
    _popup.bDialogDisplayed = 0;
    DIAG("%s: %s", _popup.aDialogueTitle, _popup.aDialogueMessage);
}

int HUD_InjuryOnField()
{
    return _popup.pInjuredPlayer != nullptr && !_popup.bDialogDisplayed ? 1 : 0;
}

Player_tPlayer* HUD_GetInjuredPlayer()
{
    return _popup.pInjuredPlayer;
}

int HUD_InjuryInProgress()
{
    return _popup.bReturnfromInjury;
}

int HUD_ReturnFromInjury()
{
    if (!_popup.bReturnfromInjury)
        return 0;
    _popup.bReturnfromInjury = 0;
    AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
    return 1;
}

const char* Hud_GetInjuryTitle()
{
    return _popup.aDialogueTitle;
}

const char* Hud_GetInjuryMessage()
{
    return _popup.aDialogueMessage;
}

Stats_tDBForm* HUD_GetPlayerOfGame()
{
    // The visitors win a tie, as the commentary counts it.
    const GEvt_tSide eWinner =
        GStats_GetTheScore(GEvt_HomeTeam) > GStats_GetTheScore(GEvt_VisitTeam) ? GEvt_HomeTeam
                                                                               : GEvt_VisitTeam;
    const GStats_tTeamStatGatherInfo* pBox = GStats_GetTeamStatsPtr(eWinner);
    if (pBox == nullptr)
    {
        return nullptr;
    }
    Stats_tDBForm* pBest = nullptr;
    int iBestHits = -1;
    const int iPlayers = std::clamp(pBox->nPlayersPlayedInGame, 0, GSTATS_LINEUP_MAX);
    for (int i = 0; i < iPlayers; ++i)
    {
        const GStats_tPlayerStatGatherInfo& line = pBox->aLineUp[i];
        Stats_tDBForm* pStats = GStats_GetEntryStats(&line);
        if (pStats == nullptr)
        {
            continue;
        }
        // Ties go to the lower player id.
        if (pBest == nullptr || line.nSTAT_H > iBestHits ||
            (line.nSTAT_H == iBestHits && pStats->s16GENERAL_ID < pBest->s16GENERAL_ID))
        {
            pBest = pStats;
            iBestHits = line.nSTAT_H;
        }
    }
    return pBest;
}

// ---- the plates: nothing to show yet ----

void* _ShowStartOfGamePlate(DMV_CallBackInfo*)
{
    return nullptr;
}
void* _ShowLineScorePlate(DMV_CallBackInfo*)
{
    return nullptr;
}
void* _ShowPlayerPlate(DMV_CallBackInfo*)
{
    return nullptr;
}
void* _ShowPitcherPlate(DMV_CallBackInfo*)
{
    return nullptr;
}
void* _ShowRunnerPlate(DMV_CallBackInfo*)
{
    return nullptr;
}
void* _ShowDialoguePlate(DMV_CallBackInfo*)
{
    return nullptr;
}
void* _ShowEndOfGamePlate(DMV_CallBackInfo*)
{
    return nullptr;
}

// Of the per-frame housekeeping only the alignment panel's: it leaves once its row lapses.
void _HandleOddFilmLoops()
{
    if (!_aHUDPlateTimerTable[HUD_TIMER_ALIGNMENT].bDisplay)
        FilmLoop_SendMsg(HUD_FL_DEFALIGN, 0);
}

// ---- the pop-ups: recorded until their texts are made ----

namespace
{
Hud_tAnnouncement _lastAnnouncement = {};
int _nAnnouncements = 0;

void _Announce(Hud_tAnnouncementKind eKind, int iWhich, int iValue, const Stats_tDBForm* pStats)
{
    _lastAnnouncement = {eKind, iWhich, iValue, pStats};
    ++_nAnnouncements;
}
}  // namespace

void Hud_Show_Milestone(Stats_tDBForm* pStats, Hud_tMilestoneEnum e, int iValue, int)
{
    _Announce(Hud_kAnnounce_Milestone, e, iValue, pStats);
}
void Hud_Show_BattingRecord(Stats_tDBForm* pStats, _tBattingSeasonRecord e, int iValue)
{
    _Announce(Hud_kAnnounce_BattingRecord, e, iValue, pStats);
}
void Hud_Show_BattingCareerRecord(Stats_tDBForm* pStats, _tBattingCareerRecord e, int iValue)
{
    _Announce(Hud_kAnnounce_BattingCareerRecord, e, iValue, pStats);
}
void Hud_Show_PitchingRecord(Stats_tDBForm* pStats, _tPitchingSeasonRecord e, int iValue)
{
    _Announce(Hud_kAnnounce_PitchingRecord, e, iValue, pStats);
}
void Hud_Show_PitchingCareerRecord(Stats_tDBForm* pStats, _tPitchingCareerRecord e, int iValue)
{
    _Announce(Hud_kAnnounce_PitchingCareerRecord, e, iValue, pStats);
}

const Hud_tAnnouncement* Hud_GetLastAnnouncement()
{
    return &_lastAnnouncement;
}

int Hud_GetAnnouncementCount()
{
    return _nAnnouncements;
}

void Hud_ClearAnnouncements()
{
    _lastAnnouncement = {};
    _nAnnouncements = 0;
    HUD_RecordSubstitutePlayers(nullptr, nullptr);
}
