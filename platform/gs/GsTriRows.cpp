// The triangle rows of the general state (one layout for frame and Z, any format), by textured << 2 | Gouraud << 1 | blended: a file per path, so
// that no one file takes minutes to build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

#define GS_TRI_ROWS(path)                                                                          \
    _TriRows<path, false, false, false>, _TriRows<path, false, false, true>,                       \
        _TriRows<path, false, true, false>, _TriRows<path, false, true, true>,                     \
        _TriRows<path, true, false, false>, _TriRows<path, true, false, true>,                     \
        _TriRows<path, true, true, false>, _TriRows<path, true, true, true>
const _tTriRowsFn _aTriRowsGeneral[8] = {GS_TRI_ROWS(PATH_GENERAL)};
#undef GS_TRI_ROWS

}  // namespace GsRaster
