#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/kernel/LittleEndian.h"
#include "platform/sound/Adpcm.h"
#include "tools/mkdisc/audio/MkAudio.h"

namespace
{

// The RMS error of the decoded sound, as a fraction of full scale. (Four bits a sample leave
// broadband noise about 8 % off its own RMS; tones and band-limited sound do far better.)
double RmsErrorOfFullScale(const std::vector<int16_t>& source, const std::vector<int16_t>& decoded)
{
    double dError = 0.0;
    for (size_t i = 0; i < source.size(); ++i)
    {
        const double d = double(decoded[i]) - double(source[i]);
        dError += d * d;
    }
    return std::sqrt(dError / double(source.size())) / 32768.0;
}

// A repeatable noise: a linear congruential generator, smoothed by a one-pole filter when
// dSmooth > 0 (a gentle low-pass).
std::vector<int16_t> Noise(size_t uSamples, double dAmplitude, double dSmooth)
{
    std::vector<int16_t> out(uSamples);
    uint32_t u = 12345;
    double dLast = 0.0;
    for (size_t i = 0; i < uSamples; ++i)
    {
        u = u * 1664525u + 1013904223u;
        const double d = (double(u >> 8) / double(1 << 24) * 2.0 - 1.0) * dAmplitude;
        dLast = dSmooth * dLast + (1.0 - dSmooth) * d;
        out[i] = int16_t(std::lrint(dLast));
    }
    return out;
}

// The least-error search done the plain way: every predictor and shift in order, the first of
// least squared error wins. The encoder's own search must choose byte for byte the same.
std::vector<uint8_t> EncodeExhaustively(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    int32_t s1 = 0;
    int32_t s2 = 0;
    for (size_t at = 0; at + ADPCM_BLOCK_SAMPLES <= samples.size(); at += ADPCM_BLOCK_SAMPLES)
    {
        int64_t i64Best = -1;
        uint8_t auBest[ADPCM_BLOCK_BYTES] = {};
        int32_t aiBestState[2] = {};
        for (int iPredictor = 0; iPredictor < 5; ++iPredictor)
        {
            for (int iShift = 0; iShift <= 12; ++iShift)
            {
                uint8_t au[ADPCM_BLOCK_BYTES] = {uint8_t(iPredictor << 4 | iShift), 0};
                int32_t t1 = s1;
                int32_t t2 = s2;
                int64_t i64Error = 0;
                for (int i = 0; i < ADPCM_BLOCK_SAMPLES; ++i)
                {
                    const int32_t iPredicted = (t1 * ADPCM_PREDICTORS[iPredictor][0] +
                                                t2 * ADPCM_PREDICTORS[iPredictor][1] + 32) >>
                                               6;
                    // The nibble whose delta, 4,096 per unit shifted down, lies nearest.
                    const double dStep = 4096.0 / double(1 << iShift);
                    const double dWanted = double(samples[at + size_t(i)] - iPredicted) / dStep;
                    const int iNibble = std::clamp(int(std::lround(dWanted)), -8, 7);
                    const int32_t s = std::clamp(iPredicted + int32_t(std::lrint(iNibble * dStep)),
                                                 -32768, 32767);
                    const int64_t i64Diff = s - samples[at + size_t(i)];
                    i64Error += i64Diff * i64Diff;
                    au[2 + i / 2] |= uint8_t((iNibble & 0x0F) << (4 * (i & 1)));
                    t2 = t1;
                    t1 = s;
                }
                if (i64Best < 0 || i64Error < i64Best)
                {
                    i64Best = i64Error;
                    std::memcpy(auBest, au, sizeof au);
                    aiBestState[0] = t1;
                    aiBestState[1] = t2;
                }
            }
        }
        out.insert(out.end(), auBest, auBest + ADPCM_BLOCK_BYTES);
        s1 = aiBestState[0];
        s2 = aiBestState[1];
    }
    return out;
}

uint64_t Fnv1a(const std::vector<uint8_t>& bytes)
{
    uint64_t u = 14695981039346656037ull;
    for (uint8_t b : bytes)
    {
        u = (u ^ b) * 1099511628211ull;
    }
    return u;
}

}  // namespace

TEST(MkAudio, SineAndNoiseRoundTripWithinOnePercentRms)
{
    struct Case
    {
        const char* pszName;
        std::vector<int16_t> samples;
    };
    std::vector<int16_t> sine(48000);
    for (size_t i = 0; i < sine.size(); ++i)
    {
        sine[i] = int16_t(std::lrint(20000.0 * std::sin(2.0 * M_PI * 440.0 * double(i) / 48000.0)));
    }
    const Case cases[] = {
        {"440 Hz sine", sine},
        {"noise", Noise(48000, 12000.0, 0.5)},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> blocks = MkAudio_Encode(c.samples, false);
        ASSERT_EQ(blocks.size() % ADPCM_BLOCK_BYTES, 0u);
        const std::vector<int16_t> decoded = MkAudio_Decode(blocks);
        ASSERT_GE(decoded.size(), c.samples.size());
        EXPECT_LT(RmsErrorOfFullScale(c.samples, decoded), 0.01) << c.pszName;
    }
}

TEST(MkAudio, BlockChoosesTheExactPredictorAndShiftWhenOneFits)
{
    // 16,384 throughout is nibble 4 at shift 0 with no prediction; a ramp that the first
    // predictor continues exactly would need s = s1 x 60/64.
    int16_t ai[28];
    for (int16_t& s : ai)
    {
        s = 16384;
    }
    uint8_t au[16];
    int32_t s1 = 0, s2 = 0;
    MkAudio_EncodeBlock(ai, ADPCM_FLAG_END, &s1, &s2, au);
    EXPECT_EQ(au[0], 0x00);
    EXPECT_EQ(au[1], ADPCM_FLAG_END);
    for (int i = 2; i < 16; ++i)
    {
        EXPECT_EQ(au[i], 0x44);
    }
    EXPECT_EQ(s1, 16384);
}

TEST(MkAudio, LoopFlagsAndWriterLayouts)
{
    // A looped sound: loop start on the first block, end and repeat on the last only.
    const std::vector<uint8_t> looped = MkAudio_Encode(std::vector<int16_t>(60, 100), true);
    ASSERT_EQ(looped.size(), 3u * 16);
    EXPECT_EQ(looped[1], ADPCM_FLAG_LOOP_START);
    EXPECT_EQ(looped[17], 0);
    EXPECT_EQ(looped[33], ADPCM_FLAG_END | ADPCM_FLAG_REPEAT);
    EXPECT_EQ(MkAudio_Encode({}, false).size(), 16u) << "an empty sound is one silent end block";

    // Bank: header records point into the body.
    std::vector<uint8_t> msh, msb;
    MkAudio_WriteBank({{5, 22050, false, std::vector<int16_t>(28, 1)},
                       {6, 22050, true, std::vector<int16_t>(29, 1)}},
                      &msh, &msb);
    ASSERT_EQ(msh.size(), 12u + 32);
    EXPECT_EQ(Le_Read32(&msh[0]), 44u);
    EXPECT_EQ(Le_Read32(&msh[8]), 2u);
    EXPECT_EQ(Le_Read32(&msh[28]), 32u);  // second sample's size
    EXPECT_EQ(Le_Read32(&msh[32]), 6u);   // its id
    EXPECT_EQ(Le_Read32(&msh[36]), 16u);  // its offset
    EXPECT_EQ(Le_Read32(&msh[40]), 22050u);
    EXPECT_EQ(msb.size(), 48u);

    // Two tracks of different lengths: both fill whole track blocks, interleaved in turn,
    // each with its loop start first and its end and repeat last.
    std::vector<uint8_t> mih, mib;
    ASSERT_TRUE(MkAudio_WriteMultiTrack({std::vector<int16_t>(200, 7), std::vector<int16_t>(10, 9)},
                                        24000, 64, true, {3, 4}, &mih, &mib));
    EXPECT_EQ(Le_Read32(&mih[0]), 32u);
    EXPECT_EQ(Le_Read32(&mih[8]), 2u);
    EXPECT_EQ(Le_Read32(&mih[12]), 24000u);
    EXPECT_EQ(Le_Read32(&mih[16]), 64u);
    EXPECT_EQ(Le_Read32(&mih[20]), 2u);
    EXPECT_EQ(Le_Read32(&mih[28]), 4u);
    ASSERT_EQ(mib.size(), 2u * 2 * 64);  // 200 samples need 2 chunks of 4 blocks
    EXPECT_EQ(mib[1], ADPCM_FLAG_LOOP_START);
    EXPECT_EQ(mib[64 + 1], ADPCM_FLAG_LOOP_START);
    EXPECT_EQ(mib[128 + 48 + 1], ADPCM_FLAG_END | ADPCM_FLAG_REPEAT);
    EXPECT_EQ(mib[192 + 48 + 1], ADPCM_FLAG_END | ADPCM_FLAG_REPEAT);
    EXPECT_FALSE(MkAudio_WriteMultiTrack({{1}}, 24000, 24, false, {}, &mih, &mib));

    // Clip file: every clip on a sector with its 48-byte header.
    std::vector<uint8_t> clips;
    std::vector<MkAudio_tClipPlace> places;
    MkAudio_WriteClipFile({{11, 24000, std::vector<int16_t>(3000, 5)}, {12, 24000, {1, 2, 3}}},
                          &clips, &places);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].uiSector, 0u);
    EXPECT_EQ(places[0].uiBytes, 108u * 16);
    EXPECT_EQ(places[1].uiSector, 1u);
    EXPECT_EQ(places[1].uiBytes, 16u);
    EXPECT_EQ(std::memcmp(&clips[2048], MKAUDIO_CLIP_MAGIC, 4), 0);
    EXPECT_EQ(Le_Read32(&clips[2048 + 4]), 16u);
    EXPECT_EQ(Le_Read32(&clips[2048 + 8]), 24000u);
    EXPECT_EQ(Le_Read32(&clips[2048 + 12]), 12u);
    EXPECT_EQ(clips.size(), 2048u + 48 + 16);
    EXPECT_EQ(clips[2048 + 48 + 1], ADPCM_FLAG_END);
}

TEST(MkAudio, EncoderChoosesWhatTheExhaustiveSearchChooses)
{
    // Sounds that stress the choice: silence, tones quiet and loud, a clipped square, noise
    // rough and smooth, a decaying chirp (speech-like), and full-scale alternation.
    std::vector<int16_t> chirp(28 * 400);
    std::vector<int16_t> tones(28 * 400);
    std::vector<int16_t> square(28 * 100);
    std::vector<int16_t> alternate(28 * 20);
    for (size_t i = 0; i < chirp.size(); ++i)
    {
        const double d = double(i);
        chirp[i] = int16_t(std::lrint(30000.0 * std::exp(-d / 4000.0) *
                                      std::sin(2.0 * M_PI * d * (0.002 + d * 2e-6))));
        tones[i] = int16_t(std::lrint((i < 5600 ? 40.0 : 9000.0) * std::sin(d / 7.0)));
    }
    for (size_t i = 0; i < square.size(); ++i)
    {
        square[i] = (i / 37) % 2 == 0 ? 32767 : -32768;
    }
    for (size_t i = 0; i < alternate.size(); ++i)
    {
        alternate[i] = i % 2 == 0 ? 32767 : -32768;
    }
    struct Case
    {
        const char* pszName;
        std::vector<int16_t> samples;
    };
    const Case cases[] = {
        {"silence", std::vector<int16_t>(28 * 10, 0)},
        {"quiet then loud tone", tones},
        {"clipped square", square},
        {"rough noise", Noise(28 * 300, 30000.0, 0.0)},
        {"smooth noise", Noise(28 * 300, 12000.0, 0.9)},
        {"decaying chirp", chirp},
        {"full-scale alternation", alternate},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> encoded = MkAudio_Encode(c.samples, false);
        std::vector<uint8_t> expected = EncodeExhaustively(c.samples);
        expected[expected.size() - ADPCM_BLOCK_BYTES + 1] = ADPCM_FLAG_END;  // the last block
        EXPECT_EQ(encoded, expected) << c.pszName;
    }
    // One known encoding pinned, so the disc's cached speech stays what it was.
    EXPECT_EQ(Fnv1a(MkAudio_Encode(chirp, false)), 0x11122128bf57152eull);
}
