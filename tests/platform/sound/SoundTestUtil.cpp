/*
 * Synthesizes a small disc of sound files and drives the sound module against it through remote
 * calls. The image is built once, on first use, and shared by the tests of the process, while the
 * client binding and the reply buffer belong to each fixture. SetUp mounts the image and binds the
 * client, after which Send passes a batch and decodes the status block that comes back. Mix then
 * advances the mixer and gathers its output through a temporary tick sink.
 */
#include "tests/platform/sound/SoundTestUtil.h"

#include <cmath>

#include "platform/cdvd/Cdvd.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/LittleEndian.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/disc/IsoWriter.h"
#include "GameTestPaths.h"

namespace
{

// The period is in samples, so Tone(56, 28.0, 8000.0) holds two whole cycles and loops without a
// step. Amplitudes must stay within 32767 to fit the cast.
std::vector<int16_t> Tone(size_t uSamples, double dPeriod, double dAmplitude)
{
    std::vector<int16_t> out(uSamples);
    for (size_t i = 0; i < uSamples; ++i)
    {
        out[i] = int16_t(std::lrint(dAmplitude * std::sin(2.0 * M_PI * double(i) / dPeriod)));
    }
    return out;
}

struct Disc
{
    std::string sPath;
    std::vector<uint32_t> sampleOffsets;
};

const Disc& TheDisc()
{
    static const Disc disc = []
    {
        Disc d;
        // The order must match the SAMPLE_ constants, which index sampleOffsets later.
        std::vector<MkAudio_tSample> samples = {
            {SoundFixture::SAMPLE_BLOCK, 48000, false, std::vector<int16_t>(28, 16384)},
            {SoundFixture::SAMPLE_LOOP, 48000, true, Tone(56, 28.0, 8000.0)},
            {SoundFixture::SAMPLE_SQUARE, 48000, true, {}},
        };
        for (int i = 0; i < 280; ++i)
        {
            // Fourteen samples high and fourteen low make a 28-sample cycle. The 280 samples are
            // ten whole cycles, so the loop joins cleanly.
            samples[2].samples.push_back((i / 14) % 2 == 0 ? 32767 : -32767);
        }
        std::vector<uint8_t> msh, msb;
        MkAudio_WriteBank(samples, &msh, &msb);
        for (size_t i = 0; i < samples.size(); ++i)
        {
            // Entries of 16 bytes follow a 12-byte header, with the offset 8 bytes into each:
            // sample 1 is read at byte 36.
            d.sampleOffsets.push_back(Le_Read32(&msh[12 + 16 * i + 8]));
        }

        std::vector<uint8_t> mih, mib;
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a lambda that
        // yields a value.
        EXPECT_TRUE(MkAudio_WriteMultiTrack({Tone(2000, 100.0, 6000.0), Tone(1500, 37.0, 6000.0)},
                                            48000, SoundFixture::kCrowdTrackSize, true, {7, 8},
                                            &mih, &mib));

        std::vector<uint8_t> clips;
        std::vector<MkAudio_tClipPlace> places;
        MkAudio_WriteClipFile(
            {{1, 24000, Tone(700, 50.0, 9000.0)}, {2, 24000, Tone(300, 20.0, 9000.0)}}, &clips,
            &places);

        // An end block of 4,096s, then loud blocks that must never be heard.
        std::vector<uint8_t> end(48, 0);
        for (int b = 0; b < 3; ++b)
        {
            const uint8_t uNibbles = b == 0 ? 0x11 : 0x77;
            // Each block is 16 bytes, and the fill skips its first two, so the flags set below
            // land in the second byte of blocks 0 and 2.
            std::fill(end.begin() + 16 * b + 2, end.begin() + 16 * b + 16, uNibbles);
        }
        end[1] = 0x01;
        end[33] = 0x01;

        const std::vector<MkDisc_tIsoFile> files = {
            {SoundFixture::kBank, msb},    {"\\AUDIO\\BANK.MSH;1", msh},
            {SoundFixture::kCrowd, mib},   {"\\AUDIO\\CROWD.MIH;1", mih},
            {SoundFixture::kClips, clips}, {SoundFixture::kEnd, end},
        };
        std::vector<uint8_t> image;
        EXPECT_TRUE(MkDisc_BuildIso(files, "SOUNDTEST", &image));
        d.sPath = std::string(GAME_TEST_BINARY_DIR) + "/platform_sound_test.iso";
        EXPECT_TRUE(MkDisc_WriteHostFile(d.sPath, image));
        return d;
    }();
    return disc;
}

}  // namespace

uint32_t SoundFixture::SampleOffset(int iSample)
{
    return TheDisc().sampleOffsets[size_t(iSample)];
}

SoundStatus SoundTest_ParseStatus(const uint8_t* pBlock)
{
    SoundStatus status;
    const uint32_t uiN = Le_Read32(pBlock);
    for (uint32_t k = 0; k < uiN && k < SOUND_STREAMS; ++k)
    {
        // One count word precedes the six-word records, so stream 1 starts at byte 28.
        const uint8_t* p = pBlock + 4 * (1 + 6 * k);
        const uint32_t uiWord0 = Le_Read32(p);
        const uint32_t uiWord2 = Le_Read32(p + 8);
        status.streams.push_back({int((uiWord0 >> 4) & 0x3F), int((uiWord0 >> 10) & 0x3F),
                                  (uiWord2 >> 31) != 0, int(uiWord2 & 0xFFFF),
                                  int(Le_Read32(p + 12) & 0xFF)});
    }
    // The fields after the records move with the stream count: with two streams the counter is
    // word 13.
    const uint32_t uiW = 6 * uiN;
    auto word = [&](uint32_t i) { return Le_Read32(pBlock + 4 * i); };
    status.uiCounter = word(uiW + 1);
    status.uiSpuAddr = word(uiW + 4);
    status.uiEeAddr = word(uiW + 56);
    status.uiCdBits = word(uiW + 58);
    for (int c = 0; c < SOUND_CHANNELS; ++c)
    {
        // Two bits per channel, sixteen channels to a word, from the top down: channel 17 is in
        // the second key word, shifted by 28.
        status.aiKey[c] = int(word(uiW + 6 + c / 16) >> (30 - 2 * (c % 16))) & 3;
    }
    return status;
}

void SoundTest::SetUp()
{
    Cdvd_SetImagePath(TheDisc().sPath.c_str());
    Kernel_Reset(Kernel_VirtualClock());
    Iop_Reset();
    Sound_Install();
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_GE(sceSifLoadModule("cdrom0:\\IOP\\STREAM.IRX;1", 0, nullptr), 0);
    sceSifBindRpc(&client_, SOUND_SERVER_ID, 0);
    ASSERT_NE(client_.serve, nullptr);
}

void SoundTest::TearDown()
{
    Sound_SetTickSink(nullptr, nullptr);
    Sound_Reset();
    Iop_Reset();
}

SoundStatus SoundTest::Send(const SoundBatch& batch)
{
    std::vector<uint8_t> bytes = batch.Bytes();
    // A failed call is only recorded, so the status is then parsed from whatever reply_ holds.
    EXPECT_EQ(sceSifCallRpc(&client_, 0, 0, bytes.data(), int(bytes.size()), reply_, sizeof reply_,
                            nullptr, nullptr),
              0);
    return SoundTest_ParseStatus(reply_);
}

std::vector<int16_t> SoundTest::Mix(int iTicks)
{
    std::vector<int16_t> frames;
    Sound_SetTickSink(
        [](void* pContext, const int16_t* p, int iFrames)
        {
            auto* pOut = static_cast<std::vector<int16_t>*>(pContext);
            // Each frame is two samples, left and right.
            pOut->insert(pOut->end(), p, p + 2 * iFrames);
        },
        &frames);
    Sound_MixTicks(iTicks);
    // The sink points at the local vector, so it must be detached before returning.
    Sound_SetTickSink(nullptr, nullptr);
    return frames;
}

void SoundTest::LoadBank()
{
    SoundBatch batch;
    batch.CreateFileInfo(0, SoundFixture::kBank, 0)
        .Command(14, {SoundBatch::Hi(SOUND_FIRST_SPU_ADDR), SoundBatch::Lo(SOUND_FIRST_SPU_ADDR)})
        .PlayStream(0, 8, 0, 0, 0, 0, SOUND_DEST_SOUND);
    for (int i = 0; i < 3; ++i)
    {
        // Bank offsets become sound memory addresses by adding the load address, sent as two
        // halfwords.
        const uint32_t uiAddr = SOUND_FIRST_SPU_ADDR + SoundFixture::SampleOffset(i);
        batch.Command(28, {uint16_t(i), SoundBatch::Hi(uiAddr), SoundBatch::Lo(uiAddr)});
    }
    Send(batch);
    Send(SoundBatch());
}

std::vector<std::string> SoundTest::Refusals() const
{
    std::vector<std::string> out;
    for (const Sound_tEvent& event : Sound_GetEvents())
    {
        if (event.eKind == SOUND_EVENT_REFUSED)
        {
            out.push_back(event.sWhat);
        }
    }
    return out;
}
