// The rows of flat-shaded perspective triangles on the split path over a 32-bit frame, unblended
// and blended: a file per path and shading, so that no one file takes over a minute to build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

const _tTriRowsPerspFn _aTriRowsPerspSplit32[2] = {_TriRowsPersp<PATH_SPLIT32, false, false>,
                                                   _TriRowsPersp<PATH_SPLIT32, false, true>};

}  // namespace GsRaster
