#include "platform/sound/Adpcm.h"

#include <algorithm>
#include <cstdint>

void Adpcm_DecodeBlock(const uint8_t* pBlock, int16_t* pOut, int32_t* pS1, int32_t* pS2)
{
    int iPredictor = pBlock[0] >> 4;
    if (iPredictor > 4)
    {
        iPredictor = 0;
    }
    const int iShift = std::min(pBlock[0] & 0x0F, 12);
    const int iA = ADPCM_PREDICTORS[iPredictor][0];
    const int iB = ADPCM_PREDICTORS[iPredictor][1];
    int32_t s1 = *pS1;
    int32_t s2 = *pS2;
    for (int i = 0; i < ADPCM_BLOCK_SAMPLES; ++i)
    {
        const int iNibble = (pBlock[2 + i / 2] >> ((i & 1) * 4)) & 0x0F;
        // Sign-extend the nibble into the top of a 16-bit value, then scale it down.
        const int32_t iDelta = int32_t(int16_t(uint16_t(iNibble << 12))) >> iShift;
        // delta + (s1 a + s2 b + 32) / 64 (rounded down) with the delta folded in as 64ths, so
        // only s1 a waits on the sample before: decoding is a chain from sample to sample.
        const int32_t iRest = s2 * iB + 32 + iDelta * 64;
        int32_t s = (s1 * iA + iRest) >> 6;
        if (uint32_t(s + 32768) > 65535u) [[unlikely]]
        {
            s = s < 0 ? -32768 : 32767;
        }
        pOut[i] = int16_t(s);
        s2 = s1;
        s1 = s;
    }
    *pS1 = s1;
    *pS2 = s2;
}
