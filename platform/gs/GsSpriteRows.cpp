// The sprite's rows through the path its state takes, then its pixel count and page stamps: the
// fast and general paths' row loops and the vector sprites (the split paths' in
// GsSpriteRowsSplit.cpp), built apart from the rest of the rasteriser.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

void _DrawSpriteRows(const _tEnv& e, int x0, int x1, int y0, int y1, const _tAttr& a,
                     const _tAttr& d, double u0, double ta, double ya, double dvdy)
{
    if (e.bFast)
    {
        if (!_SpriteRowsVec(e, x0, x1, y0, y1, a, d, u0, ta, ya, dvdy))
            _SpriteRows<PATH_FAST>(e, x0, x1, y0, y1, a, d, u0, ta, ya, dvdy);
    }
    else if (_SmallFlatSprite16(e, x0, x1, y0, y1, a))
    {
    }
    else if (e.bSplit)
        _SpriteRowsSplit(e, x0, x1, y0, y1, a, d, u0, ta, ya, dvdy);
    else
        _SpriteRows<PATH_GENERAL>(e, x0, x1, y0, y1, a, d, u0, ta, ya, dvdy);
    _CountSpriteRows(e, x0, x1, y0, y1);
}

}  // namespace GsRaster
