// The triangle rows of the split state over a 16-bit frame, untextured, flat-shaded, unblended and
// blended: a file per path, texturing and shading, so that no one file takes over a minute to
// build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

const _tTriRowsFn _aTriRowsSplit16[2] = {_TriRows<PATH_SPLIT16, false, false, false>,
                                         _TriRows<PATH_SPLIT16, false, false, true>};

void _DrawSpanSplit16(const _tEnv& e, int y, int x0, int x1, const _tAttr& a)
{
    _DrawSpan<PATH_SPLIT16>(e, _PathState<PATH_SPLIT16>(e), y, x0, x1, a, _tAttr{});
}

}  // namespace GsRaster
