// The least of the HUD's injury flow: the pop-up's dialogue is kept (and printed, as nothing is
// drawn yet), the injury scene shows it, and the scene's end settles the change. The substitution
// screens are not built, so the computer picks the replacement for a human side too. The least
// player of the game: the winning side's player with the most hits.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/main/AppDir.h"
#include "src/core/util/Event.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/replay/CutScene.h"
#include "src/shell/Hud.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"

namespace
{
constexpr size_t _kDialogueChars = 64;

struct _tInjuryPopup
{
    char aTitle[_kDialogueChars];
    char aMessage[_kDialogueChars];
    Player_tPlayer* pInjuredPlayer;
    GEvt_tSide iSideOfPlayer;
    int bDialogDisplayed;
    int bReturnfromInjury;
};
_tInjuryPopup _popup = {};
Event_tSubscriberData _EventSubscriptionData;

const Event_enumType _aCutSceneHooks[] = {EVENT_TYPE_CutSceneStart, EVENT_TYPE_CutSceneEnd,
                                          static_cast<Event_enumType>(0)};

void _Copy(char* pDest, const char* pSrc)
{
    std::snprintf(pDest, _kDialogueChars, "%s", pSrc != nullptr ? pSrc : "");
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
    _popup = {};
    Event_Subscribe(&_EventSubscriptionData, nullptr, nullptr, nullptr);
    Event_Subscribe(&_EventSubscriptionData, "HUD", _HudEventSubscriber, _aCutSceneHooks);
}

void Hud_Show_InjuryPopup(const char* pTitle, const char* pMessage, Player_tPlayer* pPlayer,
                          GEvt_tSide eSide)
{
    _Copy(_popup.aTitle, pTitle);
    _Copy(_popup.aMessage, pMessage);
    _popup.pInjuredPlayer = pPlayer;
    _popup.iSideOfPlayer = eSide;
    _popup.bDialogDisplayed = 0;
    DIAG("%s: %s", _popup.aTitle, _popup.aMessage);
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
    return _popup.aTitle;
}

const char* Hud_GetInjuryMessage()
{
    return _popup.aMessage;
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
