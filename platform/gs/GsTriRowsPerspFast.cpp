// The rows of flat-shaded perspective triangles on the fast path, unblended and blended: a file per
// path and shading, so that no one file takes over a minute to build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

const _tTriRowsPerspFn _aTriRowsPerspFast[2] = {_TriRowsPersp<PATH_FAST, false, false>,
                                                _TriRowsPersp<PATH_FAST, false, true>};

}  // namespace GsRaster
