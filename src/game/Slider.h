#pragma once
// Gameplay sliders: six settings (0..100) that tune the computer players, each turned into a
// factor by piecewise-linear interpolation between anchors at 0, 20, .., 100.

#include <cstdint>

enum Slider_eType : uint8_t
{
    SLIDER_TYPE__CPU_PITCHING_ABILITY = 0,  // option iPitchAbility
    SLIDER_TYPE__CPU_BATTING_AVERAGE = 1,   // iBattingAvg
    SLIDER_TYPE__CPU_TAKE_BALLS = 2,        // iTakeBalls
    SLIDER_TYPE__CPU_SWING_STRIKES = 3,     // iSwingStrikes
    SLIDER_TYPE__CPU_THROW_STRIKES = 4,     // iThrowStrikes
    SLIDER_TYPE__CPU_STEALING = 5,          // iStealing
    SLIDER_TYPES = 6,
};

struct Slider_tSpec
{
    float f0, f20, f40, f60, f80, f100;
};

// Below 0 the 0 anchor, from 100 up the 100 anchor. A type outside the table answers 1 (no
// effect) after a diagnostic.
float Slider_GetGameValue(Slider_eType eType, int iValue);
