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

void Adpcm_DecodeBlockPair(const uint8_t* pBlockA, int16_t* pOutA, int32_t* pA1, int32_t* pA2,
                           const uint8_t* pBlockB, int16_t* pOutB, int32_t* pB1, int32_t* pB2)
{
    struct _tLane
    {
        const uint8_t* pBlock;
        int iShift;
        int iA;
        int iB;
    };
    const auto lane = [](const uint8_t* pBlock)
    {
        const int iPredictor = (pBlock[0] >> 4) > 4 ? 0 : pBlock[0] >> 4;
        return _tLane{pBlock, std::min(pBlock[0] & 0x0F, 12), ADPCM_PREDICTORS[iPredictor][0],
                      ADPCM_PREDICTORS[iPredictor][1]};
    };
    const _tLane a = lane(pBlockA);
    const _tLane b = lane(pBlockB);
    int32_t a1 = *pA1;
    int32_t a2 = *pA2;
    int32_t b1 = *pB1;
    int32_t b2 = *pB2;
    for (int i = 0; i < ADPCM_BLOCK_SAMPLES; ++i)
    {
        const int iNibbleA = (a.pBlock[2 + i / 2] >> ((i & 1) * 4)) & 0x0F;
        const int iNibbleB = (b.pBlock[2 + i / 2] >> ((i & 1) * 4)) & 0x0F;
        const int32_t iRestA =
            a2 * a.iB + 32 + (int32_t(int16_t(uint16_t(iNibbleA << 12))) >> a.iShift) * 64;
        const int32_t iRestB =
            b2 * b.iB + 32 + (int32_t(int16_t(uint16_t(iNibbleB << 12))) >> b.iShift) * 64;
        int32_t sa = (a1 * a.iA + iRestA) >> 6;
        int32_t sb = (b1 * b.iA + iRestB) >> 6;
        if (uint32_t(sa + 32768) > 65535u) [[unlikely]]
        {
            sa = sa < 0 ? -32768 : 32767;
        }
        if (uint32_t(sb + 32768) > 65535u) [[unlikely]]
        {
            sb = sb < 0 ? -32768 : 32767;
        }
        pOutA[i] = int16_t(sa);
        pOutB[i] = int16_t(sb);
        a2 = a1;
        a1 = sa;
        b2 = b1;
        b1 = sb;
    }
    *pA1 = a1;
    *pA2 = a2;
    *pB1 = b1;
    *pB2 = b2;
}
