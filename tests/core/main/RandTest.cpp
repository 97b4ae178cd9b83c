/*
 * Checks the random numbers and the seeds that start them. Rand_srand and Rand_rand are compared
 * with a second computation of the same step, and a script can answer ahead of them;
 * psGetRandomSeed is checked with a fixed seed and with a virtual clock. Script, generator state
 * and seed override outlive a test, so the tests that set an override switch it off again.
 */
#include <gtest/gtest.h>

#include "src/core/main/Rand.h"

#include "platform/kernel/Kernel.h"
#include "src/core/main/Sky.h"

#include <set>
#include <vector>

namespace
{

// The generator's step written out with 128-bit arithmetic, independent of the 64-bit wrap.
uint32_t ReferenceNext(unsigned __int128* pState)
{
    // 2^64 needs 65 bits, so the modulus is built in the wide type; a 64-bit shift by 64 would be
    // undefined.
    const unsigned __int128 modulus = (unsigned __int128)1 << 64;
    *pState = (*pState * 0x5851F42D4C957F2Dull + 1) % modulus;
    // Bits 32 to 62 of the state are the answer; dropping bit 63 keeps it non-negative as an int.
    return uint32_t(*pState >> 32) & 0x7FFFFFFFu;
}

struct SeedCase
{
    uint32_t u32Seed;
    int aiFirst[3];  // first values, worked out by hand from the formula
};

// Seed 0 steps to state 1, whose high half is 0, and from there follows seed 1, so its row is seed
// 1's row delayed by one value.
const SeedCase kCases[] = {
    {1, {1481765933, 1085377743, 1270216262}},
    {12345, {134732914, 37310602, 141776306}},
    {0, {0, 1481765933, 1085377743}},
};

TEST(Rand, FirstValuesAfterSeedMatchTheFormula)
{
    for (const SeedCase& c : kCases)
    {
        Rand_srand(c.u32Seed);
        unsigned __int128 state = c.u32Seed;
        for (int i = 0; i < 1000; ++i)
        {
            int iValue = Rand_rand();
            ASSERT_EQ(uint32_t(iValue), ReferenceNext(&state))
                << "seed " << c.u32Seed << " value " << i;
            if (i < 3)
            {
                EXPECT_EQ(iValue, c.aiFirst[i]) << "seed " << c.u32Seed << " value " << i;
            }
            ASSERT_GE(iValue, 0);
        }
    }
}

TEST(Rand, ReseedingRepeatsTheSequence)
{
    Rand_srand(777);
    int a = Rand_rand();
    int b = Rand_rand();
    Rand_srand(777);
    EXPECT_EQ(Rand_rand(), a);
    EXPECT_EQ(Rand_rand(), b);
}

TEST(Rand, AScriptAnswersFirstAndLeavesTheGeneratorWhereItWas)
{
    Rand_srand(777);
    const int a = Rand_rand();
    const int b = Rand_rand();
    // The same seed again, so a and b are what the generator gives when no script interferes.
    Rand_srand(777);
    const int aiScript[] = {5, 0, RAND_MAX_VALUE};
    Rand_SetScript(aiScript, 3);
    EXPECT_EQ(Rand_rand(), 5);
    EXPECT_EQ(Rand_ScriptLeft(), 2);
    EXPECT_EQ(Rand_rand(), 0);
    EXPECT_EQ(Rand_rand(), RAND_MAX_VALUE);
    EXPECT_EQ(Rand_ScriptLeft(), 0);
    EXPECT_EQ(Rand_rand(), a);
    Rand_SetScript(aiScript, 3);
    // An empty script drops the three waiting values; b comes next because the scripted answers
    // used up no generator step.
    Rand_SetScript(nullptr, 0);
    EXPECT_EQ(Rand_rand(), b);
}

TEST(Rand, SeedOverrideReplacesTheClock)
{
    psSetRandomSeedOverride(true, 4242);
    EXPECT_EQ(psGetRandomSeed(), 4242u);
    psSetRandomSeedOverride(false, 0);
}

TEST(Rand, ASeededRunAnswersTheSeedThenARepeatableSequence)
{
    const auto run = []
    {
        psSetRandomSeedOverride(true, 5);
        std::vector<uint32_t> seeds;
        for (int i = 0; i < 6; ++i)
            seeds.push_back(psGetRandomSeed());
        return seeds;
    };
    const std::vector<uint32_t> first = run();
    EXPECT_EQ(first[0], 5u);
    EXPECT_EQ(std::set<uint32_t>(first.begin(), first.end()).size(), first.size())
        << "every reseed starts the generator somewhere else";
    EXPECT_EQ(run(), first) << "setting the seed again restarts the sequence";
    psSetRandomSeedOverride(true, 6);
    EXPECT_EQ(psGetRandomSeed(), 6u);
    EXPECT_NE(psGetRandomSeed(), first[1]) << "the sequence follows the seed";
    psSetRandomSeedOverride(false, 0);
}

// Without a fixed seed the clock seeds: a reading that comes again (reseeds within one
// millisecond, as games simulated back to back make) still starts the generator somewhere else,
// and a new reading is answered as it is.
TEST(Rand, TheClockSeedsDifferWithinAMillisecond)
{
    Kernel_Reset(Kernel_VirtualClock());
    psTimerStart();
    psSetRandomSeedOverride(false, 0);
    Kernel_SetVirtualTimeNs(7 * 1000000);
    std::vector<uint32_t> seeds;
    for (int i = 0; i < 6; ++i)
        seeds.push_back(psGetRandomSeed());
    EXPECT_EQ(std::set<uint32_t>(seeds.begin(), seeds.end()).size(), seeds.size());
    Kernel_SetVirtualTimeNs(9 * 1000000);
    // 9,000,000 ns is 9 ms, and the reading in milliseconds is the seed itself.
    EXPECT_EQ(psGetRandomSeed(), 9u);
    psTimerStop();
    Kernel_Reset(nullptr);
}

}  // namespace
