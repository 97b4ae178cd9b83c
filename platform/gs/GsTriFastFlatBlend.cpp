// The fast state's triangle rows, flat-shaded, blended: one quarter of the fast rows table, each
// quarter a file of its own so that no one file takes minutes to build.
#include "platform/gs/GsRaster.h"

namespace GsRaster
{

// Indexed by filter and addressing * 4 + Z choice, the Z choice 1 to 3 for the plain state's Z
// test and 0 for the rest.
#define GS_TRI_FAST_Z(f, r)                                                                        \
    _TriRowsFast<false, true, f, r, false, 0>, _TriRowsFast<false, true, f, r, true, 1>,           \
        _TriRowsFast<false, true, f, r, true, 2>, _TriRowsFast<false, true, f, r, true, 3>
const _tTriRowsFn _aTriRowsFastFlatBlend[20] = {
    GS_TRI_FAST_Z(FILTER_NONE, false), GS_TRI_FAST_Z(FILTER_NEAREST, false),
    GS_TRI_FAST_Z(FILTER_NEAREST, true), GS_TRI_FAST_Z(FILTER_BILINEAR, false),
    GS_TRI_FAST_Z(FILTER_BILINEAR, true)};
#undef GS_TRI_FAST_Z

}  // namespace GsRaster
