/*
 * Keeps a single flag that a roster change raises and a clean call lowers; both change queries
 * read that same flag.
 */
#include "src/season_screens/RostersStandIn.h"

#include "src/core/util/CallLog.h"

namespace
{
int _bDirty = 0;  // cleared at program start
}  // namespace

void Rosters_MakeDirty()
{
    _bDirty = 1;
    CallLog_Note("Rosters_MakeDirty");
}

int Rosters_IsDirty()
{
    return _bDirty;
}

int Rosters_ChangedRoster()
{
    return _bDirty;
}

void Rosters_MakeClean()
{
    _bDirty = 0;
}

int Rosters_IsRosterScreen(int)
{
    return 0;
}
