// The least of create-a-player that the save screens call, until it is built.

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
    uint8_t aPlayerPool[CreatePlayer_kPoolCnt * CreatePlayer_kRecordSize];
};
_tShellStandIn _shell;

}  // namespace

void CreatePlayer_InitPlayerPool()
{
    std::memset(_shell.aPlayerPool, 0, sizeof(_shell.aPlayerPool));
}

uint8_t* CreatePlayer_GetPlayerPool()
{
    return _shell.aPlayerPool;
}
