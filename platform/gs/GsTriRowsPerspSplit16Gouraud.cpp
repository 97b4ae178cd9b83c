// The rows of Gouraud-shaded perspective triangles on the split path over a 16-bit frame, unblended
// and blended: a file per path and shading, so that no one file takes over a minute to build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

const _tTriRowsPerspFn _aTriRowsPerspSplit16Gouraud[2] = {_TriRowsPersp<PATH_SPLIT16, true, false>,
                                                          _TriRowsPersp<PATH_SPLIT16, true, true>};

}  // namespace GsRaster
