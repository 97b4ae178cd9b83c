#include "src/core/main/Rand.h"

#include "src/core/main/Sky.h"

namespace
{
uint64_t _u64State = 1;  // the state a C library starts with when srand is never called
bool _bSeedOverride = false;
uint32_t _u32SeedOverride = 0;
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
    _u64State = _u64State * 0x5851F42D4C957F2Dull + 1;
    return int((_u64State >> 32) & 0x7FFFFFFF);
}

uint32_t psGetRandomSeed()
{
    return _bSeedOverride ? _u32SeedOverride : psTimer();
}

void psSetRandomSeedOverride(bool bOverride, uint32_t u32Seed)
{
    _bSeedOverride = bOverride;
    _u32SeedOverride = u32Seed;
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
