// The triangle rows of the split state over a 32-bit frame, textured, flat-shaded, unblended and
// blended: a file per path, texturing and shading, so that no one file takes over a minute to
// build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

const _tTriRowsFn _aTriRowsSplit32Tex[2] = {_TriRows<PATH_SPLIT32, true, false, false>,
                                            _TriRows<PATH_SPLIT32, true, false, true>};

}  // namespace GsRaster
