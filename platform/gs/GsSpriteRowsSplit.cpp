// The sprite's rows on the split paths, over a 16-bit or a 32-bit frame: apart from the other
// paths' (GsSpriteRows.cpp) so that no one file takes over a minute to build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

void _SpriteRowsSplit(const _tEnv& e, int x0, int x1, int y0, int y1, const _tAttr& a,
                      const _tAttr& d, double u0, double ta, double ya, double dvdy)
{
    if (e.fb16)
        _SpriteRows<PATH_SPLIT16>(e, x0, x1, y0, y1, a, d, u0, ta, ya, dvdy);
    else
        _SpriteRows<PATH_SPLIT32>(e, x0, x1, y0, y1, a, d, u0, ta, ya, dvdy);
}

}  // namespace GsRaster
