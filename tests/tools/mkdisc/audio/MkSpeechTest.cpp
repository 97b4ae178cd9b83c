// Speaking lines with eSpeak NG: the cache (a second build speaks nothing, a spoilt entry is made
// again) and the shaping every clip gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/MkSpeech.h"

namespace
{

// Gives each test a cache directory of its own and one fixed set of lines, so that any difference
// between two renders comes from the state of the cache.
class MkSpeechCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name keeps the fixture's tests out of each other's directory. What an earlier
        // run left there is removed first, or its entries would count as cached. The directory is
        // not created here; the first Render has to do it.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("mkspeech_cache_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
    }

    // Renders the fixture's lines against the current cache. The result is returned as well as
    // expected, so a caller can stop with ASSERT_TRUE before it indexes clips that were not made.
    bool Render(std::vector<MkSpeech_tClip>* pClips, MkSpeech_tStats* pStats)
    {
        std::string sError;
        const bool bOk = MkSpeech_Render(lines_, {}, dir_.string(), 2, pClips, pStats, &sError);
        EXPECT_TRUE(bOk) << sError;
        return bOk;
    }

    // Lists whatever lies in the directory, so a leftover temporary file would show in the count.
    // Call it after a Render, since the iterator throws when the directory does not exist.
    std::vector<std::filesystem::path> Entries() const
    {
        std::vector<std::filesystem::path> out;
        for (const auto& item : std::filesystem::directory_iterator(dir_))
        {
            out.push_back(item.path());
        }
        // Directory order is unspecified; sorting makes an index mean the same entry for the same
        // set of files.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::filesystem::path dir_;
    // The last two lines differ only in their third field and must still give different sound, so
    // that field has to be part of what identifies a cache entry.
    const std::vector<MkSpeech_tLine> lines_ = {
        {"Strike three!", MKSPEECH_UMPIRE, 0},
        {"Peanuts here!", MKSPEECH_VENDOR, 1},
        {"Peanuts here!", MKSPEECH_VENDOR, 2},  // another voice: another entry
    };
};

TEST_F(MkSpeechCache, ASecondBuildSpeaksNothingAndGivesTheSameClips)
{
    std::vector<MkSpeech_tClip> first, second;
    MkSpeech_tStats stats;
    ASSERT_TRUE(Render(&first, &stats));
    EXPECT_EQ(stats.iSynthesized, 3);
    EXPECT_EQ(stats.iCached, 0);
    EXPECT_EQ(Entries().size(), 3u) << "no temporary file is left behind";
    ASSERT_TRUE(Render(&second, &stats));
    // The same stats object is passed again and reads 0 and 3, so the counts are those of one call
    // and not a running sum.
    EXPECT_EQ(stats.iSynthesized, 0);
    EXPECT_EQ(stats.iCached, 3);
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(first[i].blocks, second[i].blocks);
        EXPECT_EQ(first[i].uiSamples, second[i].uiSamples);
        // A clip must last more than a fifth of a second, so that two equal but nearly empty clips
        // cannot pass.
        EXPECT_GT(first[i].uiSamples, MKSPEECH_RATE / 5);
        EXPECT_EQ(first[i].blocks.size() % 16, 0u);
    }
    EXPECT_NE(first[1].blocks, first[2].blocks);
}

TEST_F(MkSpeechCache, HalfWrittenOrMismatchedEntriesAreMadeAgain)
{
    std::vector<MkSpeech_tClip> first;
    MkSpeech_tStats stats;
    ASSERT_TRUE(Render(&first, &stats));
    const std::vector<std::filesystem::path> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    // One cut short, one with a payload byte changed, one emptied.
    std::filesystem::resize_file(entries[0], std::filesystem::file_size(entries[0]) / 2);
    {
        // Opening for both reading and writing keeps the rest of the file. The length stays right,
        // so only a check of the contents can find this change. The inner scope closes the stream,
        // and so flushes the byte, before the next Render reads the file.
        std::fstream f(entries[1], std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(40);
        const char c = 0x5A;
        f.write(&c, 1);
    }
    std::filesystem::resize_file(entries[2], 0);

    std::vector<MkSpeech_tClip> again, cached;
    ASSERT_TRUE(Render(&again, &stats));
    // All three count as spoken again, so each kind of damage was noticed and none made the render
    // fail.
    EXPECT_EQ(stats.iSynthesized, 3);
    ASSERT_TRUE(Render(&cached, &stats));
    EXPECT_EQ(stats.iCached, 3) << "the entries were written whole again";
    for (size_t i = 0; i < first.size(); ++i)
    {
        // The clip read back must equal the one just made byte for byte. Against the very first
        // render only the length is compared, within a tenth: a clip of 24,000 samples may differ
        // by 2,400.
        EXPECT_EQ(again[i].blocks, cached[i].blocks);
        EXPECT_NEAR(double(again[i].uiSamples), double(first[i].uiSamples),
                    first[i].uiSamples * 0.1);
    }
}

// The first line can be spoken and the second is only a space, so the error has to pick out the
// right one. It carries the caller's label and then the text in quotes, which leads back to the
// catalogue row.
TEST(MkSpeech, ALineWithoutSoundFailsNamingIt)
{
    std::vector<MkSpeech_tClip> clips;
    MkSpeech_tStats stats;
    std::string sError;
    EXPECT_FALSE(MkSpeech_Render({{"Ball four!", MKSPEECH_UMPIRE, 0}, {" ", MKSPEECH_UMPIRE, 0}},
                                 {"clip 4091", "clip 4092 (umpire.txt:9)"}, "", 1, &clips, &stats,
                                 &sError));
    EXPECT_NE(sError.find("clip 4092 (umpire.txt:9) \" \""), std::string::npos) << sError;
}

// The shaping on a made-up voice: a 300 Hz burst between quiet stretches.
std::vector<int16_t> _Burst(double dSilence, double dSound)
{
    // For 0.4 s of silence and 0.5 s of sound this is 1.3 s, about 28,665 samples at 22,050 Hz,
    // with the tone from about sample 8,820 for 11,025 samples.
    std::vector<int16_t> out(size_t((2 * dSilence + dSound) * 22050), 0);
    const size_t uStart = size_t(dSilence * 22050);
    for (size_t i = 0; i < size_t(dSound * 22050); ++i)
    {
        out[uStart + i] =
            int16_t(8000.0 * std::sin(2.0 * 3.14159265358979 * 300.0 * double(i) / 22050.0));
    }
    return out;
}

TEST(MkSpeech, ShapingTrimsResamplesAndLeavesHeadroom)
{
    // The input lasts 1.3 s, of which 0.5 s is sound. A maximum of 0.65 s therefore proves that
    // the silence was cut, and a minimum of 0.73 s or more proves that the speaker's effect was
    // left to ring past the end of the tone.
    const struct
    {
        MkSpeech_eSpeaker eSpeaker;
        double dMinSeconds;
        double dMaxSeconds;
    } cases[] = {
        {MKSPEECH_PLAY_BY_PLAY, 0.5, 0.65}, {MKSPEECH_COLOUR, 0.5, 0.65},
        {MKSPEECH_ANNOUNCER, 0.73, 0.9},                                    // the echo's tail
        {MKSPEECH_UMPIRE, 0.5, 0.65},       {MKSPEECH_CHATTER, 0.75, 0.9},  // the crowd's fade
        {MKSPEECH_VENDOR, 0.75, 0.9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.eSpeaker));
        const std::vector<int16_t> out = MkSpeech_Shape(_Burst(0.4, 0.5), c.eSpeaker, 3);
        const double dSeconds = double(out.size()) / MKSPEECH_RATE;
        EXPECT_GE(dSeconds, c.dMinSeconds);
        EXPECT_LE(dSeconds, c.dMaxSeconds);
        int iPeak = 0;
        size_t uFirstLoud = out.size();
        for (size_t i = 0; i < out.size(); ++i)
        {
            iPeak = std::max(iPeak, std::abs(int(out[i])));
        }
        // Finds the first sample above a tenth of the peak, which is why the peak needs a full
        // pass of its own first. If there is none, the index stays at the end and the start check
        // fails.
        for (size_t i = 0; i < out.size() && uFirstLoud == out.size(); ++i)
        {
            if (std::abs(int(out[i])) * 10 > iPeak)
            {
                uFirstLoud = i;
            }
        }
        // -1.5 dB is a factor of about 0.8414, and 0.8414 x 32,767 is about 27,570. The burst
        // peaks near 8,000, so shaping must also raise a quiet voice to this level.
        EXPECT_NEAR(iPeak, 27570, 2);  // -1.5 dBFS
        EXPECT_LE(double(uFirstLoud) / MKSPEECH_RATE, 0.05);
    }
    // A second of pure silence has nothing to keep, so the result is empty and not a clip of
    // zeros.
    EXPECT_TRUE(MkSpeech_Shape(std::vector<int16_t>(22050, 0), MKSPEECH_UMPIRE, 0).empty());
}

}  // namespace
