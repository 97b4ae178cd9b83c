/*
 * Turns a 0 to 100 option into a gameplay factor by picking a row of anchors by slider type and
 * blending between the two anchors around the value.
 */
#include "src/game/Slider.h"

#include <array>

#include "platform/kernel/Diag.h"

namespace
{
constexpr std::array<Slider_tSpec, SLIDER_TYPES> _asliderspec = {{
    {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f},    // pitching ability
    {0.0f, 0.5f, 1.0f, 1.67f, 3.0f, 4.0f},   // batting average
    {0.0f, 0.5f, 1.0f, 1.25f, 1.6f, 1.75f},  // take balls
    {0.0f, 0.5f, 1.0f, 1.25f, 1.6f, 1.75f},  // swing strikes
    {0.7f, 0.9f, 1.1f, 1.2f, 1.3f, 1.4f},    // throw strikes
    {0.0f, 0.5f, 1.0f, 1.25f, 1.5f, 2.0f},   // stealing
}};
static_assert(_asliderspec.size() == SLIDER_TYPES);
}  // namespace

float Slider_GetGameValue(Slider_eType eType, int iValue)
{
    if (eType >= SLIDER_TYPES)
    {
        DIAG("slider type %d unknown", eType);
        return 1.0f;
    }
    const Slider_tSpec& spec = _asliderspec[eType];
    const float afAnchors[6] = {spec.f0, spec.f20, spec.f40, spec.f60, spec.f80, spec.f100};
    if (iValue < 0)
    {
        return spec.f0;
    }
    if (iValue >= 100)
    {
        return spec.f100;
    }
    // Values below 0 and from 100 up have already returned, so k is 0 to 4 and k + 1 stays inside
    // the array. Batting average at 70: k = 3, 1.67 + 0.05 x 10 x (3.0 - 1.67) = 2.335.
    const int k = iValue / 20;
    return afAnchors[k] +
           0.05f * static_cast<float>(iValue - 20 * k) * (afAnchors[k + 1] - afAnchors[k]);
}
