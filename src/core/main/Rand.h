#pragma once
// The program's own random numbers: the C library's generator as the game was built with it.
// srand sets a 64-bit state to the seed; each rand sets state = state x 0x5851F42D4C957F2D + 1
// and answers bits 32 to 62 of the new state (0..0x7FFFFFFF). Simulated results depend on this
// exact sequence, so nothing may use the host's rand.

#include <cstdint>

constexpr int RAND_MAX_VALUE = 0x7FFFFFFF;

void Rand_srand(uint32_t u32Seed);
int Rand_rand();
// The same rule on a state of the caller's (a stream that must not move the game's draws, such
// as the sound's); a state set to a seed starts as srand(seed) would.
int Rand_Next(uint64_t* pu64State);

// The generator's state with the run's sequence of seeds, taken and put back around work that
// must not move the draws a seeded run makes after it.
struct Rand_tState
{
    uint64_t u64State;
    uint64_t u64SeedState;
    bool bSeedAnswered;
    bool bClockAnswered;
    uint32_t u32LastClock;
    uint32_t nClockRepeats;
};
Rand_tState Rand_GetState();
void Rand_SetState(const Rand_tState& state);

// Test hook in front of the generator: while a script is set, Rand_rand answers its values in
// turn (the generator's state does not move); past its end the generator answers again. The
// values are the caller's and must outlive the script; a null script or a count of 0 removes it.
void Rand_SetScript(const int* piValues, int nCount);
// Values of the script not yet answered (0 without a script).
int Rand_ScriptLeft();

// The seed of a run: the millisecond clock, or, with the number given by --seed (set at start-up
// through psSetRandomSeedOverride, which also restarts the sequence), that number first and
// then a repeatable sequence of different seeds, one per call, so a whole run repeats.
uint32_t psGetRandomSeed();
void psSetRandomSeedOverride(bool bOverride, uint32_t u32Seed);
