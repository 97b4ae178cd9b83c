// simgame: starts the program on a disc image as far as the title's cold start (which loads the
// league, the ballparks and the simulation tables), simulates one game between two clubs as the
// season does, prints its newspaper box score and folds it away as an exhibition.
//   simgame [--seed N] [--disc IMAGE.iso] AWAY HOME
// The same seed plays the same game: the generator starts from N right before the first pitch.
// Exit status 0 for a game played to a decision, 1 when it could not be, 2 for a bad command line.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cdvd/Cdvd.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/Kernel.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/season/Simulation.h"
#include "src/shell/EndOfGame.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"
#include "tools/gstatsscript/GStatsScript.h"
#include "tools/coldstart/ColdStart.h"

namespace
{

int _Usage()
{
    std::fprintf(stderr, "usage: simgame [--seed N] [--disc IMAGE.iso] AWAY HOME (clubs 0..29)\n");
    return 2;
}

std::string _ClubName(int iTeam)
{
    const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(iTeam);
    return p != nullptr ? std::string(p->aLOCATION) + " " + p->aNAME
                        : "club " + std::to_string(iTeam);
}

}  // namespace

int main(int argc, char** argv)
{
    long lSeed = 1;
    const char* pszDisc = nullptr;
    long alClubs[2] = {-1, -1};
    int nClubs = 0;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, 0xFFFFFFFFL, &lSeed))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--disc") == 0 && i + 1 < argc)
            pszDisc = argv[++i];
        else if (nClubs < 2 &&
                 ColdStart_Number(argv[i], 0, STATS_TEAM_CLUB_CNT - 1, &alClubs[nClubs]))
            ++nClubs;
        else
            return _Usage();
    }
    if (nClubs != 2 || alClubs[0] == alClubs[1])
        return _Usage();
    const int iAway = int(alClubs[0]), iHome = int(alClubs[1]);
    const uint32_t u32Seed = uint32_t(lSeed);

    // Started as the program starts, on a virtual clock, with the seed in place of the clock's.
    bool bColdStarted = false;
    if (!ColdStart_Run("simgame", pszDisc, u32Seed, &bColdStarted))
        return 1;
    if (!bColdStarted || Sim_GetSimulationData() == nullptr || Sim_GetRefusedMember() != nullptr)
    {
        DIAG_FAIL("simgame: the cold start did not load the simulation tables");
        return 1;
    }

    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    s.nGameType = Preg_Exhibition_GameType;
    s.nAwayTeamInx = iAway;
    s.nHomeTeamInx = iHome;
    s.iAwayUser = s.iHomeUser = -1;
    Stats_GTDB_Clear();
    Stats_GTDB_Open(iAway, iHome);
    Rand_srand(psGetRandomSeed());
    const bool bPlayed = Sim_SimulateGame(iAway, iHome);
    std::printf("simgame: seed %u: %s at %s\n", u32Seed, _ClubName(iAway).c_str(),
                _ClubName(iHome).c_str());
    std::fputs(GStatsScript_PrintBoxScore().c_str(), stdout);
    std::printf("Final: %s %d, %s %d%s\n", _ClubName(iAway).c_str(),
                GStats_GetTheScore(GEvt_VisitTeam), _ClubName(iHome).c_str(),
                GStats_GetTheScore(GEvt_HomeTeam),
                GStats_GameIsComplete() ? "" : " (not completed)");
    Preg_ProcessEndOfGame();

    ColdStart_Stop();
    if (!bPlayed)
    {
        DIAG_FAIL("simgame: %s at %s was not played to a decision", _ClubName(iAway).c_str(),
                  _ClubName(iHome).c_str());
        return 1;
    }
    return 0;
}
