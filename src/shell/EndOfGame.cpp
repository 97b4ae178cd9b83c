// The end of a game: its box score folded into the databases and users, the attract movie's start
// marker, the screen that follows the game and the box-score screens (see EndOfGame.h).

#include "src/shell/EndOfGame.h"

#include "platform/kernel/Diag.h"
#include "src/core/main/AppDir.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/DMV.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonServices.h"
#include "src/season/Tourney.h"
#include "src/shell/Hud.h"
#include "src/shell/Lineup.h"
#include "src/shell/Pause.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

void Preg_ProcessEndOfGame()
{
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    const bool bComplete = GStats_GameIsComplete() != 0;
    bool bToDatabases = false, bToUsers = false;
    switch (s.nGameType)
    {
    case Preg_Exhibition_GameType:
    case Preg_KSC_GameType:
    case Preg_Network_GameType: bToUsers = true; break;
    case Preg_Tournament_GameType:
        bToUsers = true;
        bToDatabases = bComplete;
        if (bComplete)
            Tourney_ProcessEndOfGame();
        break;
    case Preg_Season_GameType:
    case Preg_Franchise_GameType:
    {
        bToUsers = true;
        // An All-Star game (sides 30 and 31) never counts; the classic side (32) does.
        const bool bAllStar = s.nAwayTeamInx >= 30 && s.nAwayTeamInx != 32;
        bToDatabases = bComplete && !bAllStar;
        if (bComplete && Season_SeasonIsOver())
            Tourney_ProcessEndOfGame();
        break;
    }
    default: break;
    }
    if (bToDatabases)
    {
        GStats_ApplyGameStatsToDB(GEvt_VisitTeam);
        GStats_ApplyGameStatsToDB(GEvt_HomeTeam);
    }
    if (bToUsers)
    {
        GStats_ApplyGameStatsToUsers(s.iAwayUser, s.iHomeUser);
        if (s.iAwayUser >= 1 || s.iHomeUser >= 1)
            SaveGame_SaveAutoSaves();
    }
    Stats_GTDB_Close(bToDatabases ? 1 : 0);
    GStats_ShutDown();
}

namespace
{

// The attract movie has not been started since power-on.
bool _bFirst = true;
// The button that last left a box-score screen (its end decides the way back to a game).
dmvSymbolType _iBoxScoreLastButton = dmvsym_Null;

// The players on a team's major-league roster; the team is filled in before each search.
Stats_tAccessInfo _aTeamSearchCriteria[] = {
    {Stats_kPlayer_Team_Key, 0},
    {Stats_kPlayer_MajorMinor_Key, 0},
    {Stats_tAccessKey(0), 0},
};

bool _Paused()
{
    return AppDir_appdir.GetCurrentMode() == APPDIR_MODE_PAUSE;
}

// An exhibition leaves no trace on a side's club: its rotation moves on to the next starter and
// nobody stays injured.
void _PostGameRosterAdjustments(GEvt_tSide side)
{
    if (Stats_tTeamDBForm* pTeam = Lineup_GetTeamStats(side))
    {
        ++pTeam->s8PITCHING_ROTATION_POS;
        if (pTeam->s8PITCHING_ROTATION_POS > pTeam->s8PITCHING_ROTATION_SIZE)
            pTeam->s8PITCHING_ROTATION_POS = 1;
    }
    const int iTeam = Lineup_GetTeam(side);
    if (iTeam < 0)
        return;
    _aTeamSearchCriteria[0].nValue = uint32_t(iTeam);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, _aTeamSearchCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, _aTeamSearchCriteria, 0))
    {
        (*pp)->s8GEN_TIME_INJURED = 0;
        (*pp)->s8GEN_INJURY_TYPE = 0;
        Stats_SetHealth(*pp, 1.0f);
    }
}

}  // namespace

dmvSymbolType PreGame_ProcessStartupTransisiton()
{
    switch (Preg_ShellGameSettings.nGameType)
    {
    case Preg_BLC_GameType:
    {
        const dmvSymbolType marker = Preg_PostGameDispatch(1);
        Stats_GTDB_Close(0);
        GStats_ShutDown();
        return marker;
    }
    case Preg_Null_GameType:
    case Preg_Demo_GameType:
    {
        const dmvSymbolType marker = _bFirst ? dmvsym_Loading_Menu : dmvsym_Title_Scrn;
        _bFirst = false;
        if (Preg_ShellGameSettings.nGameType == Preg_Demo_GameType)
        {
            Stats_GTDB_Close(0);
            GStats_ShutDown();
        }
        return marker;
    }
    default:
    {
        // Read before the box score is shut down with the game's data.
        const bool bComplete = GStats_GameIsComplete() != 0;
        Preg_ProcessEndOfGame();
        return bComplete ? dmvsym_BoxScore2_Menu : Preg_PostGameDispatch(0);
    }
    }
}

void PreGame_ResetStartupTransition()
{
    _bFirst = true;
    _iBoxScoreLastButton = dmvsym_Null;
}

dmvSymbolType Preg_PostGameDispatch(int bCompleteGame)
{
    dmvSymbolType next = dmvsym_MainSel_Menu;
    switch (Preg_ShellGameSettings.nGameType)
    {
    case Preg_Exhibition_GameType: next = Exhibition_PostGame(); break;
    case Preg_Tournament_GameType: next = Tourney_PostGame(bCompleteGame); break;
    case Preg_Season_GameType: next = Season_PostGame(bCompleteGame); break;
    case Preg_Franchise_GameType: next = dmvSymbolType(Franchise_PostGame(bCompleteGame)); break;
    case Preg_KSC_GameType:
        (void)Exhibition_PostGame();
        next = dmvsym_KSC_MainSel_Menu;
        break;
    case Preg_Null_GameType:
    case Preg_BLC_GameType: break;
    default:
        // Quick-start, network and demo games never come here: the main menu is the safe screen.
        DIAG("post-game: game type %d has no post-game screen; the main menu follows",
             Preg_ShellGameSettings.nGameType);
        break;
    }
    // A game quit from the pause menu goes back to the main menu whatever its mode.
    if (HUD_UserQuitGame(1) != 0)
        next = dmvsym_MainSel_Menu;
    return next;
}

dmvSymbolType Exhibition_PostGame()
{
    _PostGameRosterAdjustments(GEvt_VisitTeam);
    _PostGameRosterAdjustments(GEvt_HomeTeam);
    return dmvsym_MainSel_Menu;
}

void* Exhibition_PostGame_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr || (pInfo->subSectionID != dmvsym_BoxScore1_Menu &&
                             pInfo->subSectionID != dmvsym_BoxScore2_Menu))
        return nullptr;
    const bool bPaused = _Paused();
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
    {
        if (!bPaused)
            DMV_ResetStack();
        const int nGameType = Preg_ShellGameSettings.nGameType;
        // The box score counts the game into the season's lines where it belongs to one.
        const bool bLongTerm = nGameType == Preg_Season_GameType ||
                               Franchise_IsFranchiseMode() != 0 ||
                               nGameType == Preg_Tournament_GameType;
        StDisp_SetScreen(0, pInfo->subSectionID, 1);
        StDisp_SetGenUsageVar(0, 0, bLongTerm ? 1 : 0);
        StDisp_SetSubScreen(0, bPaused ? 1 : 0);
        _iBoxScoreLastButton = dmvsym_Null;
        return nullptr;
    }
    case dmvsym_startOfScreen:
        // No advance sound on the first box score, no back sound on the second.
        Preg_FilterSwitchAudio(pInfo->subSectionID == dmvsym_BoxScore1_Menu ? 8 : 4);
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        StDisp_ChangeSubScreen(0, pInfo->action == dmvsym_leftTrigger ? -1 : 1, bPaused ? 1 : 0, 4);
        StDisp_SetRow(0, 0);
        return nullptr;
    case dmvsym_advanceButton:
        _iBoxScoreLastButton = dmvsym_advanceButton;
        DMV_ForceMenuToMarker(nullptr, bPaused ? dmvsym_HUD_Menu : Preg_PostGameDispatch(1));
        return DMV_AnswerVeto();
    case dmvsym_actionButton: return DMV_AnswerVeto();
    case dmvsym_BackButton:
        if (!bPaused)
            return DMV_AnswerVeto();
        _iBoxScoreLastButton = dmvsym_BackButton;
        return nullptr;
    case dmvsym_endOfScreen:
        if (pInfo->subSectionID == dmvsym_BoxScore1_Menu && bPaused &&
            _iBoxScoreLastButton == dmvsym_advanceButton)
            HUD_Pause_ReturnToGame();
        _iBoxScoreLastButton = dmvsym_Null;
        return nullptr;
    default: return nullptr;
    }
}
