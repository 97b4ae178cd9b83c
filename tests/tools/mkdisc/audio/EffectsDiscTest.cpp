// The sample disc's effect bank and crowd bed as built: each effect's length and peak, the bat's
// crack a sharp attack that dies within its length, loops that run from their end into their
// start without a click, and a minute of murmuring park in two tracks that swells and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"
#include "platform/kernel/LittleEndian.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/MkEffects.h"

namespace
{

std::vector<uint8_t> _Read(const char* pszPath)
{
    CdvdIso_tImage iso;
    if (!CdvdIso_Open(&iso, SPOKEN_TEST_IMAGE))
    {
        return {};
    }
    CdvdIso_tFile file{};
    std::vector<uint8_t> out;
    if (CdvdIso_FindFile(&iso, pszPath, &file))
    {
        out.resize(size_t((file.uiSize + 2047) / 2048 * 2048));
        if (!CdvdIso_ReadSectors(&iso, file.uiLsn, uint32_t(out.size() / 2048), out.data()))
        {
            out.clear();
        }
        out.resize(std::min<size_t>(out.size(), file.uiSize));
    }
    CdvdIso_Close(&iso);
    return out;
}

int _Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX)
{
    int iPeak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
    {
        iPeak = std::max(iPeak, std::abs(int(s[i])));
    }
    return iPeak;
}

// A seam is click-free when the step from the last sample to the first is no larger than the
// largest steps inside the sound (its 99.9th percentile).
void _ExpectSeamless(const std::vector<int16_t>& s, const std::string& sWhat)
{
    ASSERT_GT(s.size(), 1000u) << sWhat;
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i)
    {
        steps.push_back(std::abs(int(s[i]) - int(s[i - 1])));
    }
    std::sort(steps.begin(), steps.end());
    const int iTypical = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(int(s.front()) - int(s.back())), iTypical) << sWhat;
}

double _Rms(const std::vector<int16_t>& s, size_t from, size_t to)
{
    double d = 0;
    for (size_t i = from; i < to; ++i)
    {
        d += double(s[i]) * s[i];
    }
    return std::sqrt(d / double(to - from));
}

TEST(EffectsDisc, EveryEffectHasItsLengthPeakAndLoop)
{
    const std::vector<uint8_t> msh = _Read("\\AUDIO\\ENTIRE.MSH");
    const std::vector<uint8_t> msb = _Read("\\AUDIO\\ENTIRE.MSB");
    ASSERT_GE(msh.size(), 12u + 16u * MKEFFECTS_COUNT);
    ASSERT_EQ(Le_Read32(&msh[8]), uint32_t(MKEFFECTS_COUNT));
    EXPECT_LE(msb.size(), 1024u * 1024u) << "the bank fits sound memory";
    // Lengths by kind (seconds, inclusive).
    struct Range
    {
        int iFrom, iTo;
        double dMin, dMax;
    };
    const Range ranges[] = {
        {0, 5, 0.03, 0.25},  {7, 10, 0.03, 0.25}, {22, 23, 0.2, 0.4}, {13, 13, 0.1, 0.25},
        {26, 32, 0.1, 0.25}, {34, 34, 4.5, 5.5},  {42, 42, 2.5, 3.5}, {35, 35, 1.2, 1.8},
        {43, 43, 1.2, 1.8},  {36, 36, 1.0, 2.0},  {44, 44, 1.0, 2.0}, {45, 53, 0.0, 0.05},
    };
    for (int i = 0; i < MKEFFECTS_COUNT; ++i)
    {
        SCOPED_TRACE("effect " + std::to_string(i));
        const uint8_t* pRecord = &msh[12 + 16 * size_t(i)];
        const uint32_t uiSize = Le_Read32(pRecord);
        const uint32_t uiOffset = Le_Read32(pRecord + 8);
        EXPECT_EQ(Le_Read32(pRecord + 4), uint32_t(i));
        EXPECT_EQ(Le_Read32(pRecord + 12), MKEFFECTS_RATE);
        ASSERT_LE(uint64_t(uiOffset) + uiSize, msb.size());
        const std::vector<uint8_t> blocks(msb.begin() + uiOffset, msb.begin() + uiOffset + uiSize);
        const std::vector<int16_t> s = MkAudio_Decode(blocks);
        const MkEffects_tSpec& spec = MkEffects_Specs()[size_t(i)];
        EXPECT_EQ((blocks[1] & 0x04) != 0, spec.bLoop) << "loop start";
        const double dSeconds = double(s.size()) / MKEFFECTS_RATE;
        EXPECT_NEAR(dSeconds, spec.dSeconds, 28.0 / MKEFFECTS_RATE);
        for (const Range& r : ranges)
        {
            if (i >= r.iFrom && i <= r.iTo)
            {
                EXPECT_GE(dSeconds, r.dMin);
                EXPECT_LE(dSeconds, r.dMax);
            }
        }
        if (i < 45)
        {
            // Within a decibel of its level, never clipped.
            EXPECT_NEAR(20 * std::log10(_Peak(s) / 32767.0), 20 * std::log10(spec.dPeak), 1.0);
        }
        if (spec.bLoop)
        {
            // The padding to a whole block is not heard: the loop is the sound's own length.
            _ExpectSeamless(
                std::vector<int16_t>(s.begin(), s.begin() + long(spec.dSeconds * MKEFFECTS_RATE)),
                "loop seam");
        }
    }
}

TEST(EffectsDisc, TheBatsCrackIsASharpAttackThatDiesAway)
{
    const std::vector<uint8_t> msh = _Read("\\AUDIO\\ENTIRE.MSH");
    const std::vector<uint8_t> msb = _Read("\\AUDIO\\ENTIRE.MSB");
    ASSERT_FALSE(msh.empty());
    for (const int iId : {22, 23, 52, 53})
    {
        SCOPED_TRACE(iId);
        const uint8_t* pRecord = &msh[12 + 16 * size_t(iId)];
        const uint32_t uiOffset = Le_Read32(pRecord + 8);
        const std::vector<int16_t> s = MkAudio_Decode(std::vector<uint8_t>(
            msb.begin() + uiOffset, msb.begin() + uiOffset + Le_Read32(pRecord)));
        if (iId >= 52)
        {
            // Only the game's ids 22 and 23 are heard (52 and 53 play them).
            EXPECT_LE(_Peak(s), 32767 / 9);
            continue;
        }
        const size_t uMs = MKEFFECTS_RATE / 1000;
        const int iPeak = _Peak(s);
        EXPECT_EQ(_Peak(s, 0, 5 * uMs), iPeak) << "the peak comes in the first 5 ms";
        EXPECT_GT(_Rms(s, 0, 20 * uMs), 8 * _Rms(s, 120 * uMs, 200 * uMs)) << "it dies away";
    }
}

TEST(EffectsDisc, TheCrowdBedIsAMinuteOfSwellingMurmurThatLoops)
{
    const std::vector<uint8_t> mih = _Read("\\AUDIO\\CRWDIDLE.MIH");
    const std::vector<uint8_t> mib = _Read("\\AUDIO\\CRWDIDLE.MIB");
    ASSERT_GE(mih.size(), 24u);
    EXPECT_EQ(Le_Read32(&mih[12]), MKEFFECTS_BED_RATE);
    const uint32_t uiTrack = Le_Read32(&mih[16]);
    ASSERT_EQ(Le_Read32(&mih[20]), 2u);
    ASSERT_GT(uiTrack, 0u);
    ASSERT_EQ(mib.size() % (2 * uiTrack), 0u);
    for (uint32_t t = 0; t < 2; ++t)
    {
        SCOPED_TRACE("track " + std::to_string(t));
        std::vector<uint8_t> blocks;
        for (size_t at = t * uiTrack; at < mib.size(); at += 2 * uiTrack)
        {
            blocks.insert(blocks.end(), mib.begin() + long(at), mib.begin() + long(at + uiTrack));
        }
        const std::vector<int16_t> s = MkAudio_Decode(blocks);
        const double dSeconds = double(s.size()) / MKEFFECTS_BED_RATE;
        EXPECT_GE(dSeconds, 59.0);
        EXPECT_LE(dSeconds, 61.0);
        _ExpectSeamless(s, "bed seam");
        // Slow swells: second-long levels rise and fall, and the park is never silent.
        double dLow = 1e9, dHigh = 0;
        for (size_t w = 0; w + MKEFFECTS_BED_RATE <= s.size(); w += MKEFFECTS_BED_RATE)
        {
            const double d = _Rms(s, w, w + MKEFFECTS_BED_RATE);
            dLow = std::min(dLow, d);
            dHigh = std::max(dHigh, d);
        }
        EXPECT_GT(dLow, 500.0);
        EXPECT_GT(dHigh, 1.3 * dLow);
    }
}

}  // namespace
