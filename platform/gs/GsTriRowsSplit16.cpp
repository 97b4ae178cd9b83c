// The triangle rows of the split state over a 16-bit frame, by textured << 2 | Gouraud << 1 | blended: a file per path, so
// that no one file takes minutes to build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

#define GS_TRI_ROWS(path)                                                                          \
    _TriRows<path, false, false, false>, _TriRows<path, false, false, true>,                       \
        _TriRows<path, false, true, false>, _TriRows<path, false, true, true>,                     \
        _TriRows<path, true, false, false>, _TriRows<path, true, false, true>,                     \
        _TriRows<path, true, true, false>, _TriRows<path, true, true, true>
const _tTriRowsFn _aTriRowsSplit16[8] = {GS_TRI_ROWS(PATH_SPLIT16)};
#undef GS_TRI_ROWS

void _DrawSpanSplit16(const _tEnv& e, int y, int x0, int x1, const _tAttr& a)
{
    _DrawSpan<PATH_SPLIT16>(e, _PathState<PATH_SPLIT16>(e), y, x0, x1, a, _tAttr{});
}

}  // namespace GsRaster
