#include "src/core/main/Rand.h"

#include "src/core/main/Sky.h"

namespace
{
uint64_t _u64State = 1;  // the state a C library starts with when srand is never called
bool _bSeedOverride = false;
uint32_t _u32SeedOverride = 0;
uint64_t _u64SeedState = 0;  // the sequence of seeds after the first, on its own state
bool _bSeedAnswered = false;
uint32_t _u32LastClock = 0;  // the clock's last answer and how often it came again since
uint32_t _nClockRepeats = 0;
bool _bClockAnswered = false;
const int* _piScript = nullptr;
int _nScriptLeft = 0;
}  // namespace

void Rand_srand(uint32_t u32Seed)
{
    _u64State = u32Seed;
}

int Rand_rand()
{
    if (_nScriptLeft > 0)
    {
        --_nScriptLeft;
        return *_piScript++;
    }
    return Rand_Next(&_u64State);
}

int Rand_Next(uint64_t* pu64State)
{
    *pu64State = *pu64State * 0x5851F42D4C957F2Dull + 1;
    return int((*pu64State >> 32) & 0x7FFFFFFF);
}

uint32_t psGetRandomSeed()
{
    if (!_bSeedOverride)
    {
        // Games simulated back to back (a series, the postseason ladder) reseed within one
        // millisecond on a fast machine: the same clock reading would restart the generator at
        // the same place and every such game would draw the same numbers. A reading that comes
        // again is moved on by the count of its repeats.
        const uint32_t u32Now = psTimer();
        _nClockRepeats = _bClockAnswered && u32Now == _u32LastClock ? _nClockRepeats + 1 : 0;
        _u32LastClock = u32Now;
        _bClockAnswered = true;
        return u32Now + _nClockRepeats * 0x9E3779B9u;
    }
    // A fixed seed answered every time would restart the generator at each reseed, so every
    // game would draw the same numbers. The first answer is the seed itself; later ones follow
    // a sequence of its own (SplitMix64), so they repeat from run to run and never touch the
    // game's generator.
    if (!_bSeedAnswered)
    {
        _bSeedAnswered = true;
        return _u32SeedOverride;
    }
    _u64SeedState += 0x9E3779B97F4A7C15ull;
    uint64_t z = _u64SeedState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t(z ^ (z >> 31));
}

void psSetRandomSeedOverride(bool bOverride, uint32_t u32Seed)
{
    _bSeedOverride = bOverride;
    _u32SeedOverride = u32Seed;
    _u64SeedState = u32Seed;
    _bSeedAnswered = false;
}

void Rand_SetScript(const int* piValues, int nCount)
{
    _piScript = piValues;
    _nScriptLeft = piValues != nullptr && nCount > 0 ? nCount : 0;
}

int Rand_ScriptLeft()
{
    return _nScriptLeft;
}

Rand_tState Rand_GetState()
{
    return {_u64State,       _u64SeedState, _bSeedAnswered,
            _bClockAnswered, _u32LastClock, _nClockRepeats};
}

void Rand_SetState(const Rand_tState& state)
{
    _u64State = state.u64State;
    _u64SeedState = state.u64SeedState;
    _bSeedAnswered = state.bSeedAnswered;
    _bClockAnswered = state.bClockAnswered;
    _u32LastClock = state.u32LastClock;
    _nClockRepeats = state.nClockRepeats;
}
