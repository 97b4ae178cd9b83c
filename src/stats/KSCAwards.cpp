// Challenge award code texts (see KSCAwards.h).

#include "src/stats/KSCAwards.h"

#include "src/stats/User.h"

namespace
{
uint16_t _awKSCCodeBuffer[KSC_CODE_CHARS];
char _aKSCCodeBuffer[KSC_CODE_CHARS];
const char _kscSpacingString[2] = {1, 2};  // text printer: move right by 2

// Each character's low byte, spaced apart; stops before the buffer would overflow.
const char* _PrintCode()
{
    int o = 0;
    for (int i = 0; i < KSC_CODE_CHARS && _awKSCCodeBuffer[i] != 0; ++i)
    {
        const int need = (i > 0 ? 2 : 0) + 1;
        if (o + need >= KSC_CODE_CHARS)
        {
            break;
        }
        if (i > 0)
        {
            _aKSCCodeBuffer[o++] = _kscSpacingString[0];
            _aKSCCodeBuffer[o++] = _kscSpacingString[1];
        }
        _aKSCCodeBuffer[o++] = static_cast<char>(_awKSCCodeBuffer[i] & 0xFF);
    }
    _aKSCCodeBuffer[o] = '\0';
    return _aKSCCodeBuffer;
}
}  // namespace

void DareVavadoAwards_GenerateHighCode(User_tDBForm*, int, uint16_t* pBuffer)
{
    pBuffer[0] = 0;
}

void DareVavadoAwards_GenerateAverageCode(User_tDBForm*, uint16_t* pBuffer)
{
    pBuffer[0] = 0;
}

const char* _UserDB_KSC_GetAverageCode(User_tDBForm* pUStats)
{
    const User_tDBFormKSC* k = User_KSC_GetUserByUser(pUStats);
    if (k == nullptr || k->s16PSTAT_W + k->s16PSTAT_L < 5)
    {
        return "You must complete 5 games to get a code!";
    }
    DareVavadoAwards_GenerateAverageCode(pUStats, _awKSCCodeBuffer);
    return _PrintCode();
}

const char* _UserDB_KSC_GetBestCode(User_tDBForm* pUStats, int iStat)
{
    _awKSCCodeBuffer[0] = 0;
    if (User_GetKSCHighTriplet(pUStats, iStat) != nullptr)
    {
        DareVavadoAwards_GenerateHighCode(pUStats, iStat, _awKSCCodeBuffer);
    }
    return _PrintCode();
}
