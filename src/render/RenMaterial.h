#pragma once
// A material of the movie UI's textures: the blend switches it draws with and its texture. The
// movie loader fills one per texture name, the set of the name choosing the switches.

#include <cstdint>

struct RwTexture;

struct Ren_tMaterial
{
    int32_t s32TSP;         // blend switches: one of the three sets below
    RwTexture* prwTexture;  // null when the dictionary lacks the texture
};

// The graphics synthesizer's alpha-blend selections ((A - B) x C + D, two bits each: A, B, C, D
// from the low bits up; 0 source, 1 destination, 2 zero): material sets 0-2 blend over the
// screen, set 3 subtracts, set 4 adds.
extern const int32_t _iDefaultMaterialSwitches;      // (Cs - Cd) x As + Cd
extern const int32_t _iSubtractiveMaterialSwitches;  // (0 - Cs) x As + Cd
extern const int32_t _iAdditiveMaterialSwitches;     // (Cs - 0) x As + Cd
