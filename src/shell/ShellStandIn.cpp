// The least of the set-up screens (the team-select carousel), HUD and create-a-player that the
// save screens call; they record their calls until built.

#include "src/core/input/Con.h"
#include "src/core/util/CallLog.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsGTDB.h"

#include <cstring>

namespace
{

// Stand-in state; cleared at program start.
struct _tShellStandIn
{
    int bHold;
    int bQuit;
    int bLoadedFromFile;
    int bGotoChooseSides;
    uint8_t aPlayerPool[CreatePlayer_kPoolCnt * CreatePlayer_kRecordSize];
};
_tShellStandIn _shell;

}  // namespace

void HUD_SetHold(int bHold)
{
    _shell.bHold = bHold;
    CallLog_Note("HUD_SetHold %d", bHold);
}

int HUD_GetHold()
{
    return _shell.bHold;
}

int HUD_GetController()
{
    return 0;
}

int HUD_UserQuitGame(int bClear)
{
    const int bQuit = _shell.bQuit;
    if (bClear)
        _shell.bQuit = 0;
    return bQuit;
}

void HUD_SetUserQuitGame(int bQuit)
{
    _shell.bQuit = bQuit;
}

void HUD_SetLoadedFromFile(int bLoaded)
{
    _shell.bLoadedFromFile = bLoaded;
    CallLog_Note("HUD_SetLoadedFromFile %d", bLoaded);
}

int HUD_IsLoadedFromFile()
{
    return _shell.bLoadedFromFile;
}

void HUD_SetGotoChooseSides(int bGoto)
{
    _shell.bGotoChooseSides = bGoto;
    CallLog_Note("HUD_SetGotoChooseSides %d", bGoto);
}

int HUD_GetGotoChooseSides()
{
    return _shell.bGotoChooseSides;
}

void CreatePlayer_InitPlayerPool()
{
    std::memset(_shell.aPlayerPool, 0, sizeof(_shell.aPlayerPool));
}

uint8_t* CreatePlayer_GetPlayerPool()
{
    return _shell.aPlayerPool;
}

void Preg_RestoreStats()
{
    CallLog_Note("Preg_RestoreStats");
}

void Exhibition_StartPickATeam(int* pTeamInx, int bAllStarOK)
{
    CallLog_Note("Exhibition_StartPickATeam %d %d", pTeamInx != nullptr ? *pTeamInx : -1,
                 bAllStarOK);
}
