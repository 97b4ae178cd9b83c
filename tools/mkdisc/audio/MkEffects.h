#pragma once
// The effect bank's sounds and the crowd bed, synthesized (see MkEffects.cpp).

#include <array>
#include <cstdint>
#include <vector>

inline constexpr uint32_t MKEFFECTS_RATE = 22050;
inline constexpr int MKEFFECTS_COUNT = 54;
// The crowd bed: two tracks at 24,000 Hz, 50 stream blocks of 28,672 samples (59.7 s), so the
// loop fills its last block and closes without silence.
inline constexpr uint32_t MKEFFECTS_BED_RATE = 24000;
inline constexpr size_t MKEFFECTS_BED_SAMPLES = 50 * 28672;

struct MkEffects_tSpec
{
    const char* pszName;
    double dSeconds;
    bool bLoop;    // a seamless loop
    double dPeak;  // of full scale
};

// By effect id.
const std::array<MkEffects_tSpec, MKEFFECTS_COUNT>& MkEffects_Specs();
// Effect iId's samples at MKEFFECTS_RATE (0 <= iId < MKEFFECTS_COUNT).
std::vector<int16_t> MkEffects_Sound(int iId);
// The crowd bed's two tracks.
std::vector<std::vector<int16_t>> MkEffects_CrowdBed();
