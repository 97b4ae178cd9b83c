// The injury prompts: a user's player is hurt, still hurt after his time on the disabled list,
// off the list or recovered, and the user chooses the list, the computer's judgement or a roster
// screen. Those that come up while a simulation is paused start it again when they close, unless
// the user goes to a roster screen (the simulation then ends there).

#include <cstdio>
#include <cstring>

#include "src/movie/DMV.h"
#include "src/season/Franchise.h"
#include "src/season/Injury.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"

namespace
{

constexpr int kShortDL = 15;
constexpr int kLongDL = 60;
// The computer's judgement on the list: above this many days the 15-day list, from the second
// bound the 60-day list.
constexpr int kAutoShortFrom = 11;
constexpr int kAutoLongFrom = 51;
// iAutoInjury: the computer decides about injuries from now on.
constexpr int8_t kAutoInjuryComputer = 2;

enum _tAnswer : int
{
    kStay = 0,
    kRosterScreen = 1,
    kShortList = 2,
    kLongList = 3,
    kComputerDecides = 4,
};

// The prompt's player's names (the records' names need not end in a NUL).
struct _tNames
{
    char aClub[sizeof(Stats_tTeamDBForm::aNAME) + 1] = {};
    char aPlayer[sizeof(Stats_tDBForm::aGEN_NAME) + 1] = {};
};

_tNames _Names(const Stats_tDBForm* p)
{
    _tNames n;
    if (p == nullptr)
        return n;
    std::snprintf(n.aPlayer, sizeof(n.aPlayer), "%.*s",
                  int(strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME))), p->aGEN_NAME);
    if (const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(p->s8GEN_TEAMINX))
        std::snprintf(n.aClub, sizeof(n.aClub), "%.*s",
                      int(strnlen(pTeam->aNAME, sizeof(pTeam->aNAME))), pTeam->aNAME);
    return n;
}

bool _IsClub(int iTeam)
{
    return iTeam >= 0 && iTeam < SEASON_CLUB_CNT;
}

Season_tSeasonChoices* _Choices()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr ? &s->choices : nullptr;
}

void _Go(dmvSymbolType marker)
{
    DMV_ForceMenuToMarker(nullptr, marker);
}

// The simulation goes on: its progress prompt opens again and the stepping resumes.
void _Resume()
{
    dialog_Start(dmvsym_Season_Schedule3_Menu, dmvsym_dialog_choice,
                 Season_Schedule3_DialogCallback);
    Season_UnPauseSim(1);
}

// With two or more users the screens follow the player's club; one user keeps his own.
void _MakeClubCurrent(const Stats_tDBForm* p)
{
    const Season_tSeasonChoices* c = _Choices();
    if (c != nullptr && c->iPlayerCnt >= 2 && _IsClub(p->s8GEN_TEAMINX))
        Season_SetCurrentTeam(0, p->s8GEN_TEAMINX);
}

// Days hurt as the list prompts announce them: a player hurt today is out for at least a day.
int _DaysAnnounced(const Stats_tDBForm* p)
{
    const int d = p != nullptr ? p->s8GEN_TIME_INJURED : 0;
    return d == 0 ? 1 : d;
}

void _PlaceOnDL(Stats_tDBForm* p, int iLength)
{
    Transactions_PlaceonDL(p, iLength, Season_GetDate());
}

void _RepairClub(const Stats_tDBForm* p, bool bPitcher)
{
    const int iTeam = p->s8GEN_TEAMINX;
    if (!_IsClub(iTeam))
        return;
    if (bPitcher)
        Lineup_MakePitchingRotations(0, iTeam, iTeam);
    else
        Lineup_AdjustLineup(iTeam, 1);
}

enum _tListPrompt
{
    kSimulation,  // a simulated game's injury
    kInGame,      // a played game's injury
    kStillHurt,   // the list's time is over and he is still hurt
};

void _ListPromptText(_tListPrompt kind, char* pText)
{
    Stats_tDBForm* p = Injury_GetPlayer();
    const _tNames n = _Names(p);
    const int d = _DaysAnnounced(p);
    if (kind == kStillHurt)
        std::snprintf(pText, DIALOG_TEXT_MAX,
                      d == 1 ? "%s: %s is still hurt for %d more day. Do you want to place him "
                               "back on the DL?"
                             : "%s: %s is still hurt for %d more days. Do you want to place him "
                               "back on the DL?",
                      n.aClub, n.aPlayer, d);
    else
        std::snprintf(pText, DIALOG_TEXT_MAX,
                      d == 1 ? "%s: %s is out for %d day with %s. Do you want to place him on the "
                               "DL?\nNote: Holes in the lineup have been filled.\n "
                             : "%s: %s is out for %d days with %s. Do you want to place him on "
                               "the DL?\nNote: Holes in the lineup have been filled.\n ",
                      n.aClub, n.aPlayer, d, Injury_GetInjuryName(p));
}

void _ListPromptExit(_tListPrompt kind, int iAnswer)
{
    Stats_tDBForm* p = Injury_GetPlayer();
    if (p == nullptr)
        return;
    const int d = _DaysAnnounced(p);
    Season_tSeasonChoices* c = _Choices();
    switch (iAnswer)
    {
    case kComputerDecides:
        if (c != nullptr)
            c->iAutoInjury = kAutoInjuryComputer;
        if (d >= kAutoLongFrom)
            _PlaceOnDL(p, kLongDL);
        else if (d >= kAutoShortFrom)
            _PlaceOnDL(p, kShortDL);
        break;
    case kLongList: _PlaceOnDL(p, kLongDL); break;
    case kShortList:
        _PlaceOnDL(p, kShortDL);
        // During a game the club's staff is mended at once where the computer manages it.
        if (kind == kInGame && c != nullptr && _IsClub(p->s8GEN_TEAMINX))
        {
            if (p->s8GEN_POSITION == 1 && c->bAutoPitchers)
                Lineup_MakePitchingRotations(0, p->s8GEN_TEAMINX, p->s8GEN_TEAMINX);
            else if (p->s8GEN_POSITION != 1 && c->bAutoLineups)
                Lineup_AdjustLineup(p->s8GEN_TEAMINX, 1);
        }
        break;
    case kRosterScreen:
        _Go(Franchise_IsFranchiseMode() ? dmvsym_Franchise_InjuredReserve_Menu
                                        : dmvsym_Season_InjuredReserve_Menu);
        if (kind != kInGame)
        {
            // The user takes over on the injured-reserve screen: the simulation ends there.
            Season_UnPauseSim(0);
            Season_EndSim();
        }
        _MakeClubCurrent(p);
        return;
    default: break;
    }
    if (kind != kInGame)
        _Resume();
}

void _ListPrompt(_tListPrompt kind, dialog_Messages iMessage, int iAnswer, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        _ListPromptText(kind, pText);
    else if (iMessage == Dialog_kMessage_Exit)
        _ListPromptExit(kind, iAnswer);
}

// Off the list or recovered: 0 goes on, 1 ends the simulation on the club's lineup or rotation
// screen, 2 lets the computer mend that side of the club, 3 (recovered only) also leaves it to
// the computer from now on.
void _BackPrompt(bool bPitcher, bool bRecovered, dialog_Messages iMessage, int iAnswer, char* pText)
{
    Stats_tDBForm* p = Injury_GetPlayer();
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
    {
        const _tNames n = _Names(p);
        std::snprintf(pText, DIALOG_TEXT_MAX,
                      bRecovered ? "%s: %s has fully recovered from his injury!  He is placed on "
                                   "the bench.  Would you like to make any changes?"
                                 : "%s: %s has come off the DL and he is no longer hurt!  Do you "
                                   "want to make roster changes?",
                      n.aClub, n.aPlayer);
        return;
    }
    if (iMessage != Dialog_kMessage_Exit || p == nullptr)
        return;
    const bool bFranchise = Franchise_IsFranchiseMode() != 0;
    switch (iAnswer)
    {
    case 0: _Resume(); return;
    case 1:
        Season_EndSim();
        if (bPitcher)
            _Go(bFranchise ? dmvsym_Franchise_PitcherRotation_Menu
                           : dmvsym_Season_PitcherRotation_Menu);
        else
            _Go(bFranchise ? dmvsym_Franchise_Sub1_Menu : dmvsym_Season_Sub1_Menu);
        _MakeClubCurrent(p);
        return;
    case 3:
        if (!bRecovered)
            return;
        if (Season_tSeasonChoices* c = _Choices())
        {
            if (bPitcher)
                c->bAutoPitchers = 1;
            else
                c->bAutoLineups = 1;
        }
        [[fallthrough]];
    case 2:
        _RepairClub(p, bPitcher);
        _Resume();
        return;
    default: return;
    }
}

}  // namespace

void Injury_InjuredPlayer_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                         int iAnswer, char* pText)
{
    Stats_tDBForm* p = Injury_GetPlayer();
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
    {
        const _tNames n = _Names(p);
        const int d = p != nullptr ? p->s8GEN_TIME_INJURED : 0;
        std::snprintf(pText, DIALOG_TEXT_MAX,
                      d == 1 ? "%s is out for %d more day with %s. What do you want to do with him?"
                             : "%s is out for %d more days with %s. What do you want to do with "
                               "him?",
                      n.aPlayer, d, Injury_GetInjuryName(p));
    }
    else if (iMessage == Dialog_kMessage_Exit && p != nullptr && iAnswer != 0)
        _PlaceOnDL(p, iAnswer == 1 ? kShortDL : kLongDL);
}

void Injury_DLChoice_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                    int iAnswer, char* pText)
{
    _ListPrompt(kSimulation, iMessage, iAnswer, pText);
}

void Injury_DLChoiceInGame_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                          int iAnswer, char* pText)
{
    _ListPrompt(kInGame, iMessage, iAnswer, pText);
}

void Injury_Stillhurt_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                     int iAnswer, char* pText)
{
    _ListPrompt(kStillHurt, iMessage, iAnswer, pText);
}

void _OffDL_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                           char* pText)
{
    _BackPrompt(false, false, iMessage, iAnswer, pText);
}

void _OffDLPitcher_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                  int iAnswer, char* pText)
{
    _BackPrompt(true, false, iMessage, iAnswer, pText);
}

void _Recovered_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                               char* pText)
{
    _BackPrompt(false, true, iMessage, iAnswer, pText);
}

void _RecoveredPitcher_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                      int iAnswer, char* pText)
{
    _BackPrompt(true, true, iMessage, iAnswer, pText);
}
