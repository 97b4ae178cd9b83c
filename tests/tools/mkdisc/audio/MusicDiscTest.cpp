// The sample disc's music as built: six stereo loops at 32 kHz that keep their tempo and close
// without a click, the organ's tunes in the announcer's clip file with their lengths and
// captions, and a soundfont that does not load failing the build with one line naming the tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"
#include "platform/kernel/LittleEndian.h"
#include "platform/sound/Wav.h"
#include "src/audio/AudioCaptions.h"
#include "src/core/file/DirArchive.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/MkMusic.h"

namespace
{

// Returns a file of the built image, or an empty vector when the image does not open, the file is
// not found or the read fails. Callers therefore check sizes before they index.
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
        // The disc is read in whole sectors, so the buffer is rounded up and cut back afterwards:
        // a file of 5,000 bytes is read as 3 sectors, 6,144 bytes, and then trimmed to 5,000.
        // After a failed read the buffer is empty and the trim leaves it so.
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

// The beat period (seconds) a sound keeps: the lag within 0.8-1.25 of dNear at which its onsets
// (rises of its 5 ms energy of the highs, where the drums' hats and snare stand out of the tune)
// correlate best.
double _BeatSeconds(const std::vector<int16_t>& s, int iRate, double dNear)
{
    // A two-hundredth of a second, 160 samples at 32 kHz. Lags are counted in these hops, so the
    // result is a multiple of 5 ms.
    const size_t uHop = size_t(iRate) / 200;
    std::vector<double> energy;
    // Starts at 1 because each sample is compared with the one before it. That difference is a
    // simple high-pass: slow waves change little between samples, and hats and snare change a lot.
    for (size_t at = 1; at + uHop <= s.size(); at += uHop)
    {
        double d = 0;
        for (size_t i = at; i < at + uHop; ++i)
        {
            const double dHigh = double(s[i]) - double(s[i - 1]);
            d += dHigh * dHigh;
        }
        energy.push_back(std::sqrt(d / double(uHop)));
    }
    std::vector<double> onset(energy.size(), 0.0);
    for (size_t i = 1; i < energy.size(); ++i)
    {
        // Only rises count; a sound dying away is not an onset.
        onset[i] = std::max(0.0, energy[i] - energy[i - 1]);
    }
    const double dHop = double(uHop) / iRate;
    size_t uBest = 0;
    double dBest = -1;
    // For a beat of 0.5 s the lags run from 80 to 125 hops. The range leaves out half and twice
    // the beat, which would correlate well too. The sound must be longer than the longest lag.
    for (size_t lag = size_t(0.8 * dNear / dHop); lag <= size_t(1.25 * dNear / dHop); ++lag)
    {
        double d = 0;
        for (size_t i = 0; i + lag < onset.size(); ++i)
        {
            d += onset[i] * onset[i + lag];
        }
        // Longer lags have fewer pairs to add up, so the mean is compared and not the sum, which
        // would favour short lags.
        d /= double(onset.size() - lag);
        if (d > dBest)
        {
            dBest = d;
            uBest = lag;
        }
    }
    return double(uBest) * dHop;
}

// The step from a loop's last sample to its first is no larger than its largest steps inside.
void _ExpectSeamless(const std::vector<int16_t>& s, const std::string& sWhat)
{
    ASSERT_GT(s.size(), 1000u) << sWhat;
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i)
    {
        steps.push_back(std::abs(int(s[i]) - int(s[i - 1])));
    }
    std::sort(steps.begin(), steps.end());
    // The limit is the step 99.9 % of the way up the sorted list, so a few sharp attacks cannot
    // excuse a click at the seam. A minute at 32 kHz has 1,919,999 steps, of which 1,919 lie above
    // the limit.
    EXPECT_LE(std::abs(int(s.front()) - int(s.back())), steps[steps.size() * 999 / 1000]) << sWhat;
}

// Reads each piece back from the disc image, separates its two channels, decodes them and measures
// the sound itself, so an error in rendering, encoding, interleaving or the image would show here.
TEST(MusicDisc, MenuPiecesAreStereoLoopsThatKeepTheirTempo)
{
    uint64_t u64Bytes = 0;
    for (const MkMusic_tTune& tune : MkMusic_Pieces())
    {
        SCOPED_TRACE(tune.sName);
        const std::vector<uint8_t> mih = _Read(("\\AUDIO\\" + tune.sName + ".MIH").c_str());
        const std::vector<uint8_t> mib = _Read(("\\AUDIO\\" + tune.sName + ".MIB").c_str());
        ASSERT_GE(mih.size(), 32u);
        u64Bytes += mih.size() + mib.size();
        EXPECT_EQ(Le_Read32(&mih[8]), 2u) << "NumberOfFiles";
        EXPECT_EQ(Le_Read32(&mih[12]), 32000u);
        EXPECT_EQ(Le_Read32(&mih[16]), MKMUSIC_TRACK_BYTES);
        ASSERT_EQ(Le_Read32(&mih[20]), 2u) << "Tracks";
        // The body must be whole left and right pairs, which keeps the copying below within its
        // end.
        ASSERT_EQ(mib.size() % (2 * MKMUSIC_TRACK_BYTES), 0u);
        for (uint32_t t = 0; t < 2; ++t)
        {
            SCOPED_TRACE(t == 0 ? "left" : "right");
            std::vector<uint8_t> blocks;
            // Track blocks alternate left, right, left, right. Channel t starts t blocks in and
            // then steps over two at a time. The pieces are joined before decoding because each
            // ADPCM block is predicted from the samples before it.
            for (size_t at = t * MKMUSIC_TRACK_BYTES; at < mib.size();
                 at += 2 * MKMUSIC_TRACK_BYTES)
            {
                blocks.insert(blocks.end(), mib.begin() + long(at),
                              mib.begin() + long(at + MKMUSIC_TRACK_BYTES));
            }
            const std::vector<int16_t> s = MkAudio_Decode(blocks);
            const double dSeconds = double(s.size()) / 32000.0;
            EXPECT_GE(dSeconds, 60.0);
            EXPECT_LE(dSeconds, 120.0);
            // Encoding works in blocks of 28 samples, so the decoded length may differ from the
            // tune's by up to one block.
            EXPECT_NEAR(double(s.size()), double(tune.uSamples), 28.0);
            _ExpectSeamless(s, "seam");
            if (t == 0)
            {
                // At 120 beats a minute this is 0.5 s, and the measured beat may be off by 2 %, or
                // 0.01 s. Tempo and loudness are measured on the left channel only.
                const double dBeat = 60.0 / tune.dBpm;
                EXPECT_NEAR(_BeatSeconds(s, 32000, dBeat), dBeat, 0.02 * dBeat);
                int iPeak = 0;
                for (const int16_t v : s)
                {
                    iPeak = std::max(iPeak, std::abs(int(v)));
                }
                EXPECT_GT(iPeak, 32767 / 4);
            }
        }
    }
    // The limit is on all pieces together, headers included, which is why the sum is kept outside
    // the loop.
    EXPECT_LE(u64Bytes, 25u * 1000u * 1000u);
}

// Follows a tune the long way round: its clip number indexes the location table in the archive,
// the table gives a sector and a length in the clip file, and that same sector finds the caption.
// All three files must agree for a tune to pass.
TEST(MusicDisc, OrganTunesAreClipsOfTheirLengthsWithTheirCaptions)
{
    const std::vector<uint8_t> bin = _Read("\\AUDIO\\ORGANPA.BIN");
    const std::vector<uint8_t> dir = _Read("\\AUDIO\\ORGANPA.DIR");
    const std::vector<uint8_t> script = _Read("\\AUDIO\\SCRIPT.BIN");
    AudioCaptions_tManifest captions{};
    ASSERT_EQ(AudioCaptions_Read(script.data(), uint32_t(script.size()), &captions), 1);
    std::vector<ClDirectoryEntry> entries;
    ASSERT_TRUE(ClDir_ReadTable(dir.data(), dir.size(), "archive", &entries));
    const ClDirectoryEntry* pMacro =
        ClDir_FindEntry(entries.data(), uint32_t(entries.size()), "OrganPAMacro.xml.bin");
    ASSERT_NE(pMacro, nullptr);
    // The table's payload starts 8 bytes into the entry and has 12 bytes for each clip. The
    // pointer looks into dir, which must stay alive and unchanged while it is used.
    const uint8_t* pTable = &dir[size_t(pMacro->mSector) * 2048 + 8];
    const std::vector<MkMusic_tTune> tunes = MkMusic_OrganTunes();
    ASSERT_EQ(tunes.size(), 19u + 8u + 32u + 1u);
    std::map<std::string, int> kinds;
    for (const MkMusic_tTune& tune : tunes)
    {
        SCOPED_TRACE(tune.sName);
        // Clip n's record ends at 8 + 12n + 12, or 12n + 20. For clip 8790 that is 105,500, which
        // must lie inside the entry before the record is read.
        ASSERT_LT(size_t(tune.iClip) * 12 + 20, pMacro->mByteSize);
        const uint32_t uiSector = Le_Read32(pTable + 12 * size_t(tune.iClip));
        const uint32_t uiBytes = Le_Read32(pTable + 12 * size_t(tune.iClip) + 4);
        const size_t uAt = size_t(uiSector) * 2048;
        // The sector and length come from the disc, so they are checked against the clip file
        // before anything is read through them.
        ASSERT_LE(uAt + MKAUDIO_CLIP_HEADER_BYTES + uiBytes, bin.size());
        EXPECT_EQ(Le_Read32(&bin[uAt + 8]), 24000u);
        const std::vector<int16_t> s = MkAudio_Decode(
            std::vector<uint8_t>(bin.begin() + long(uAt + MKAUDIO_CLIP_HEADER_BYTES),
                                 bin.begin() + long(uAt + MKAUDIO_CLIP_HEADER_BYTES + uiBytes)));
        const double dSeconds = double(s.size()) / 24000.0;
        // Captions that mention the innings or the seventh mark the long tunes, 15 to 30 s; the
        // others are short cues of 5 to 10 s. Rewording a caption can therefore change which
        // limits apply.
        const bool bLong = tune.sCaption.find("innings") != std::string::npos ||
                           tune.sCaption.find("seventh") != std::string::npos;
        EXPECT_GE(dSeconds, bLong ? 15.0 : 5.0);
        EXPECT_LE(dSeconds, bLong ? 30.0 : 10.0);
        int iPeak = 0;
        for (const int16_t v : s)
        {
            iPeak = std::max(iPeak, std::abs(int(v)));
        }
        // The peak may not pass 29,204 and must reach half of it, 14,602, so that no tune is
        // overdriven or much too quiet.
        EXPECT_LE(iPeak, 29204);
        EXPECT_GE(iPeak, 29204 / 2);
        AudioCaptions_tCaption caption{};
        ASSERT_EQ(AudioCaptions_Find(&captions, "\\AUDIO\\ORGANPA.BIN;1", uiSector, &caption), 1);
        EXPECT_EQ(std::string(caption.pText, caption.uiLength), tune.sCaption);
        ++kinds[tune.sCaption];
    }
    // These three captions account for 59 of the 60 tunes. The remaining one comes last and has
    // the fixed clip number 8790.
    EXPECT_EQ(kinds["(walk-up music)"], 19);
    EXPECT_EQ(kinds["(organ before the batter)"], 8);
    EXPECT_EQ(kinds["(organ between innings)"], 32);
    EXPECT_EQ(tunes.back().iClip, 8790);
}

TEST(MusicDisc, ASoundfontThatDoesNotLoadNamesTheTune)
{
    const std::string sBad = std::string(SPOKEN_TEST_OUT) + "/not-a-soundfont.sf2";
    {
        FILE* p = std::fopen(sBad.c_str(), "wb");
        ASSERT_NE(p, nullptr);
        std::fputs("this is not a soundfont", p);
        std::fclose(p);
    }
    const std::vector<MkMusic_tTune> tunes = {MkMusic_OrganTunes().back()};
    // Two ways to fail: a file that exists but holds plain text, and one that is not there. Both
    // must be reported under the tune's name and on one line.
    for (const std::string& sFont : {sBad, std::string(SPOKEN_TEST_OUT) + "/missing.sf2"})
    {
        std::vector<MkMusic_tRendered> out;
        MkMusic_tStats stats;
        std::string sError;
        EXPECT_FALSE(MkMusic_Render(tunes, sFont, "", 1, &out, &stats, &sError));
        EXPECT_NE(sError.find("organ 8790"), std::string::npos) << sError;
        EXPECT_EQ(sError.find('\n'), std::string::npos);
    }
}

// What the game played: after the card check the title's music is heard.
TEST(GameWav, TheTitlesMusicIsHeardAfterTheCardCheck)
{
    Wav_tFile wav;
    std::string sWhy;
    ASSERT_TRUE(Wav_Read(SPOKEN_TEST_OUT "/title.wav", &wav, &sWhy)) << sWhy;
    ASSERT_EQ(wav.iRate, 48000);
    ASSERT_EQ(wav.iChannels, 2);
    // The last 20 of its 60 seconds.
    const size_t uFrom = wav.samples.size() - std::min(wav.samples.size(), size_t(20 * 48000 * 2));
    double d = 0;
    for (size_t i = uFrom; i < wav.samples.size(); ++i)
    {
        d += double(wav.samples[i]) * wav.samples[i];
    }
    const double dRms = std::sqrt(d / double(wav.samples.size() - uFrom)) / 32768.0;
    // -30 dB is an RMS of about 0.0316 of full scale, or 1,036 of 32,768. The tiny addend keeps
    // the logarithm finite: pure silence comes out as -240 dB and fails as an ordinary number.
    EXPECT_GT(20 * std::log10(dRms + 1e-12), -30.0);
}

}  // namespace
