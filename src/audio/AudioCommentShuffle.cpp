/*
 * Steps a shift register through a scrambled run of numbers and skips those above the counter's
 * maximum. Setup chooses the taps and seeds the register; each draw hands out the value held
 * before the step, so a cycle opens with its seed, and coming back to that seed starts a new one.
 * All state sits in the caller's struct, and a zeroed struct simply answers 0.
 */
#include "src/audio/AudioCommentShuffle.h"

#include "platform/kernel/Diag.h"

#include "src/audio/AudioEventSounds.h"

namespace
{

// Taps of a maximal-length register of n bits, n the bit length of the maximum (2..12 bits).
constexpr int32_t _aiTaps[13] = {0,    0,    0x3,   0x6,   0xC,   0x14, 0x30,
                                 0x60, 0xB8, 0x110, 0x240, 0x500, 0xCA0};

int _BitLength(int iValue)
{
    int iBits = 0;
    while (iValue > 0)
    {
        ++iBits;
        iValue >>= 1;
    }
    return iBits;
}

CModuloCounter _Made(int iMaximum)
{
    CModuloCounter c{};
    CModuloCounter_Setup(&c, iMaximum);
    return c;
}

}  // namespace

CModuloCounter cmodLastPitchSequence = _Made(10);
CModuloCounter cmodPitchSequence = _Made(31);

int CModuloCounter_Setup(CModuloCounter* pCounter, int iMaximum)
{
    if (iMaximum < CMODULOCOUNTER_MIN || iMaximum > CMODULOCOUNTER_MAX)
    {
        DIAG("shuffle counter: maximum %d is outside %d..%d; refused", iMaximum, CMODULOCOUNTER_MIN,
             CMODULOCOUNTER_MAX);
        *pCounter = CModuloCounter{};
        return 0;
    }
    pCounter->iMaximumInRange = iMaximum;
    // A maximum of 10 has 4 bits and takes taps 0xC, so the register runs through 1..15 and draws
    // pass over 11..15.
    pCounter->iMask = _aiTaps[_BitLength(iMaximum)];
    CModuloCounter_Seed(pCounter);
    return 1;
}

void CModuloCounter_Seed(CModuloCounter* pCounter)
{
    // Also keeps the remainder below from dividing by zero on an unset counter.
    if (pCounter->iMaximumInRange < CMODULOCOUNTER_MIN)
    {
        return;
    }
    int iSeed = _AudioRand() % pCounter->iMaximumInRange;
    // A register at 0 would stay at 0 on every step.
    if (iSeed == 0)
    {
        iSeed = 1;
    }
    pCounter->iFirstNumberGenerated = iSeed;
    pCounter->iCurrentNumber = iSeed;
}

int CModuloCounter_Draw(CModuloCounter* pCounter)
{
    // Without taps (or with a register left at 0) the walk would never come back to its seed.
    if (pCounter->iMask == 0 || pCounter->iCurrentNumber <= 0 ||
        pCounter->iFirstNumberGenerated <= 0)
    {
        return 0;
    }
    for (;;)
    {
        const int32_t iPrevious = pCounter->iCurrentNumber;
        const int32_t iShifted = int32_t(uint32_t(iPrevious) >> 1);
        pCounter->iCurrentNumber = (iPrevious & 1) != 0 ? (iShifted ^ pCounter->iMask) : iShifted;
        if (pCounter->iCurrentNumber == pCounter->iFirstNumberGenerated)
        {
            CModuloCounter_Seed(pCounter);
            return 0;
        }
        // With maximum 10, 1 steps to 12, which is skipped on the next draw, and 6 follows.
        if (iPrevious <= pCounter->iMaximumInRange)
        {
            return iPrevious;
        }
    }
}
