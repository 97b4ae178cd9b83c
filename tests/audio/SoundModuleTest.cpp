// The sound-streaming client against the in-process module, on a small disc of sound files.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/cdvd/Cdvd.h"
#include "platform/kernel/Kernel.h"
#include "platform/sound/Sound.h"
#include "tests/audio/SoundClientTestUtil.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/disc/IsoWriter.h"
#include "GameTestPaths.h"

namespace
{

constexpr const char* kBankBody = "\\AUDIO\\BANK.MSB;1";
constexpr const char* kClips = "\\AUDIO\\CLIPS.BIN;1";
constexpr uint32_t kBankAddress = 0x70810;
constexpr int kSample = 3;

// Makes a sine of amplitude 9000, well inside the 16-bit range, with dPeriod samples to a cycle:
// Tone(600, 40.0) holds 15 full cycles.
std::vector<int16_t> Tone(size_t uSamples, double dPeriod)
{
    std::vector<int16_t> out(uSamples);
    for (size_t i = 0; i < uSamples; ++i)
    {
        out[i] = int16_t(std::lrint(9000.0 * std::sin(2.0 * M_PI * double(i) / dPeriod)));
    }
    return out;
}

struct Disc
{
    std::string sPath;
    std::vector<uint8_t> msh;
    MkAudio_tClipPlace clip;
};

// Builds the image on the first call and shares it between the tests, so they must treat it as
// read-only. The checks inside are EXPECT because a fatal ASSERT needs a function returning void,
// and this lambda returns the disc.
const Disc& TheDisc()
{
    static const Disc disc = []
    {
        Disc d;
        std::vector<uint8_t> msb;
        MkAudio_WriteBank({{kSample, 22050, false, Tone(600, 40.0)}}, &d.msh, &msb);
        std::vector<uint8_t> clips;
        std::vector<MkAudio_tClipPlace> places;
        MkAudio_WriteClipFile({{1, 24000, Tone(1200, 30.0)}}, &clips, &places);
        d.clip = places[0];
        std::vector<uint8_t> image;
        EXPECT_TRUE(MkDisc_BuildIso({{kBankBody, msb}, {kClips, clips}}, "AUDIOTEST", &image));
        d.sPath = std::string(GAME_TEST_BINARY_DIR) + "/audio_sound_client_test.iso";
        EXPECT_TRUE(MkDisc_WriteHostFile(d.sPath, image));
        return d;
    }();
    return disc;
}

class SoundModule : public SoundClientTest
{
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp, which already sends the initialisation batches;
        // otherwise the fake would answer them and the module would never see them.
        bForward_ = true;
        Cdvd_SetImagePath(TheDisc().sPath.c_str());
        Kernel_Reset(Kernel_VirtualClock());
        Sound_Reset();
        SoundClientTest::SetUp();
    }
    void TearDown() override
    {
        Sound_Reset();
        SoundClientTest::TearDown();
    }

    // Mixes a tick and sends an empty batch until the probe answers the wanted value.
    template <typename Probe>
    bool MixUntil(Probe probe, int iWanted, int iTicks = 30)
    {
        // Probes before mixing, so a value that already holds costs no tick. The flush fetches a
        // new status block after each tick, and the probe after the loop covers the last one. With
        // the default the wait ends after 30 rounds, returning false instead of hanging.
        for (int i = 0; i < iTicks; ++i)
        {
            if (probe() == iWanted)
            {
                return true;
            }
            Sound_MixTicks(1);
            EXPECT_GE(FlushIOPCommand(0), 0);
        }
        return probe() == iWanted;
    }

    // Starts the fixture clip on stream 2, channel 2.
    int StartClip()
    {
        SOUND_CreateFileInfo(2, kClips, 0);
        // Starts past the clip's header and limits the size to the clip's own bytes, so playback
        // ends by itself and the tests can wait for the stream to become free.
        SOUND_SetFileOffsetAndPlaySize(2, MKAUDIO_CLIP_HEADER_BYTES, TheDisc().clip.uiBytes);
        return SOUND_PlayStream(2, 2, 2, 0x3000, 0x3000, int(SOUND_HzToSPU(24000)), 0, 0, 0);
    }
};

TEST_F(SoundModule, APatchedSampleKeysOnAndFallsSilent)
{
    SOUND_CreateFileInfo(1, kBankBody, 0);
    ASSERT_EQ(SOUND_LoadFile(SOUND_LOAD_SPU, 8, 1, kBankAddress), 8);
    ASSERT_GE(FlushIOPCommand(0), 0);
    const std::vector<uint8_t>& msh = TheDisc().msh;
    // The header is patched with the same address the bank body was loaded to; with a different
    // one the sample would be looked up where no data lies.
    ASSERT_EQ(SOUND_PatchMSH(0, kSample, msh.data(), uint32_t(msh.size()), kBankAddress), 0);
    ASSERT_EQ(SOUND_PlaySFX(kSample, 14, 0x3000, 0x3000, int(SOUND_HzToSPU(22050)), 0, 0), 0);
    // The request is known only to the client until the next flush; the status turns to 1 once the
    // module has answered.
    EXPECT_EQ(SOUND_GetKeyStatus(14), SOUND_KEY_REQUESTED);
    ASSERT_GE(FlushIOPCommand(0), 0);
    EXPECT_EQ(SOUND_GetKeyStatus(14), 1) << "the module reports the key-on";
    EXPECT_TRUE(MixUntil([] { return SOUND_GetKeyStatus(14); }, SOUND_KEY_SILENT));
    const auto& events = Sound_GetEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const Sound_tEvent& e)
                            {
                                // The pitch counts 4096 as 48000 Hz, so 22050 * 4096 / 48000 =
                                // 1881.6, cut to 1881.
                                return e.eKind == SOUND_EVENT_KEY_ON && e.iChannel == 14 &&
                                       e.iSource == kSample && e.iPitch == 1881;
                            }));
}

TEST_F(SoundModule, AClipStreamsIsListedAndEnds)
{
    ASSERT_EQ(StartClip(), 2);
    // Set by the client as soon as the play is queued, before the module has heard of it.
    EXPECT_EQ(SOUND_client.SOUND_STREAM_STATUS[2], SOUND_STREAM_STARTING);
    ASSERT_GE(FlushIOPCommand(0), 0);
    SOUND_STREAM_INFO info{};
    ASSERT_EQ(SOUND_GetStreamInfo(2, &info), 0);
    EXPECT_EQ(info.Status, 1);
    EXPECT_EQ(info.FileID, 2u);
    EXPECT_EQ(info.SPUChannel, 2);
    EXPECT_EQ(SOUND_GetStreamChannel(2), 2);
    EXPECT_EQ(SOUND_GetKeyStatus(2), 1);
    // The clip is 1200 samples at 24000 Hz, a twentieth of a second, so it runs out within the
    // allowed ticks.
    EXPECT_TRUE(
        MixUntil([] { return int(SOUND_client.SOUND_STREAM_STATUS[2]); }, SOUND_STREAM_FREE));
    ASSERT_EQ(SOUND_GetStreamInfo(2, &info), 0);
    EXPECT_EQ(info.Status, 0);
    EXPECT_EQ(SOUND_FindFreeStream(), 0);
}

TEST_F(SoundModule, ADiscErrorIsReportedOnceRestartedAndRecovered)
{
    // The single error is used up by the play itself, so the drive is good again when the handler
    // checks it.
    Sound_InjectDiscErrors(1);
    ASSERT_EQ(StartClip(), 2);
    ASSERT_GE(FlushIOPCommand(0), 0);
    EXPECT_EQ(SOUND_client.SOUND_CD_ERROR, 1u);
    // Both handler calls are captured together, so the exact match below also proves that the
    // second call adds no message.
    testing::internal::CaptureStdout();
    const int iFirst = SOUND_HandleCDErrors();
    const int iSecond = SOUND_HandleCDErrors();
    const std::string sOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(iFirst, 0);
    EXPECT_EQ(iSecond, 0);
    EXPECT_EQ(sOut, "\nMultiStream CD Error detected. All audio streams are now paused\n"
                    "CD is valid. IOP will now request last stream again..\n"
                    "Data requested during CD error is loaded\n"
                    "MultiStream fully functional again\n");
    EXPECT_EQ(SOUND_GetKeyStatus(2), 1) << "the clip plays after the restart";
    EXPECT_TRUE(
        MixUntil([] { return int(SOUND_client.SOUND_STREAM_STATUS[2]); }, SOUND_STREAM_FREE));
}

TEST_F(SoundModule, ADiscErrorThatStandsKeepsReportingIt)
{
    Sound_InjectDiscErrors(3);  // the play and both drive checks fail
    ASSERT_EQ(StartClip(), 2);
    ASSERT_GE(FlushIOPCommand(0), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(SOUND_HandleCDErrors(), -1);
    EXPECT_EQ(SOUND_HandleCDErrors(), -1);
    const std::string sOut = testing::internal::GetCapturedStdout();
    // The detection message both begins and ends with a line break, so two breaks match one
    // printing of it, although both calls return -1.
    EXPECT_EQ(std::count(sOut.begin(), sOut.end(), '\n'), 2) << sOut;
}

}  // namespace
