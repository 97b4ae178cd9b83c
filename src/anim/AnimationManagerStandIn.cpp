#include <array>

#include "src/anim/AnimationManager.h"

namespace
{
std::array<int, Motion_kAnims> _aiLoads = {};

bool _Valid(Motion_eAnim eAnim)
{
    return eAnim >= 0 && eAnim < Motion_kAnims;
}
}  // namespace

void AnimationManager_LoadAnim(Motion_eAnim eAnim)
{
    if (_Valid(eAnim))
    {
        ++_aiLoads[eAnim];
    }
}

void AnimationManager_UnLoadAnim(Motion_eAnim eAnim)
{
    if (_Valid(eAnim) && _aiLoads[eAnim] > 0)
    {
        --_aiLoads[eAnim];
    }
}

int AnimationManager_GetLoadCount(Motion_eAnim eAnim)
{
    return _Valid(eAnim) ? _aiLoads[eAnim] : 0;
}
