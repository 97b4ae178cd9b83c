// The triangle rows of the split state over a 16-bit frame, textured, Gouraud-shaded, unblended and
// blended: a file per path, texturing and shading, so that no one file takes over a minute to
// build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

const _tTriRowsFn _aTriRowsSplit16TexGouraud[2] = {_TriRows<PATH_SPLIT16, true, true, false>,
                                                   _TriRows<PATH_SPLIT16, true, true, true>};

}  // namespace GsRaster
