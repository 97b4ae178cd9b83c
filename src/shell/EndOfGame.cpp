// The end-of-game step (see EndOfGame.h).

#include "src/shell/EndOfGame.h"

#include "src/core/save/SaveGameScreens.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsGTDB.h"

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
