// The statistics display state that other subsystems read.

#include "src/stats_screens/StDisp.h"

namespace
{
// Cleared at program start; the statistics pages set it when they show a side in a game.
struct _tStDisp
{
    int iSide;
} _stDisp = {};
} // namespace

int StDisp_GetSide()
{
    return _stDisp.iSide;
}
