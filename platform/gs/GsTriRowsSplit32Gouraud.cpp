// The triangle rows of the split state over a 32-bit frame, untextured, Gouraud-shaded, unblended
// and blended: a file per path, texturing and shading, so that no one file takes over a minute to
// build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

const _tTriRowsFn _aTriRowsSplit32Gouraud[2] = {_TriRows<PATH_SPLIT32, false, true, false>,
                                                _TriRows<PATH_SPLIT32, false, true, true>};

}  // namespace GsRaster
