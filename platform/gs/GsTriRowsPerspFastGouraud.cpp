// The rows of Gouraud-shaded perspective triangles on the fast path, unblended and blended: a file
// per path and shading, so that no one file takes over a minute to build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

const _tTriRowsPerspFn _aTriRowsPerspFastGouraud[2] = {_TriRowsPersp<PATH_FAST, true, false>,
                                                       _TriRowsPersp<PATH_FAST, true, true>};

}  // namespace GsRaster
