// The rows of perspective triangles on the split path over a 16-bit frame, by Gouraud << 1 | blended: a file per
// path, so that no one file takes minutes to build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

#define GS_TRI_PERSP(path)                                                                         \
    _TriRowsPersp<path, false, false>, _TriRowsPersp<path, false, true>,                           \
        _TriRowsPersp<path, true, false>, _TriRowsPersp<path, true, true>
const _tTriRowsPerspFn _aTriRowsPerspSplit16[4] = {GS_TRI_PERSP(PATH_SPLIT16)};
#undef GS_TRI_PERSP

}  // namespace GsRaster
