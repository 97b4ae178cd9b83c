/*
 * Checks the sound code from the block decoder up to the written WAV file. Most tests build a
 * batch of numbered commands, send it, and read the status that comes back. They then mix some
 * ticks and look at the frames, the key states, the events or the lines logged for refusals. A
 * tick is 800 stereo frames, one sixtieth of a second at 48,000 Hz, and time in the module moves
 * on through mixing, so the order of sends and mixes matters. The module's state is shared, which
 * is why tests that repeat a scenario reset it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/sound/Adpcm.h"
#include "platform/sound/Wav.h"
#include "tests/platform/sound/SoundTestUtil.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "GameTestPaths.h"

using SoundFixture::SAMPLE_BLOCK;
using SoundFixture::SAMPLE_LOOP;
using SoundFixture::SAMPLE_SQUARE;

namespace
{

// The samples are interleaved left and right, and a frame counts as heard if either side is
// non-zero. A sample without a partner at the end is left out.
int NonSilentFrames(const std::vector<int16_t>& frames)
{
    int iCount = 0;
    for (size_t i = 0; i + 1 < frames.size(); i += 2)
    {
        iCount += frames[i] != 0 || frames[i + 1] != 0 ? 1 : 0;
    }
    return iCount;
}

// The largest distance from zero on either side, or 0 for no frames. Working in int lets -32768
// count as 32768, which an int16_t couldn't hold.
int Peak(const std::vector<int16_t>& frames)
{
    int iPeak = 0;
    for (int16_t s : frames)
    {
        iPeak = std::max(iPeak, std::abs(int(s)));
    }
    return iPeak;
}

// Binary mode keeps the bytes as written on every platform. A file that can't be opened gives an
// empty vector.
std::vector<uint8_t> FileBytes(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Adpcm, HandWorkedBlocksPerPredictorAndShift)
{
    struct Case
    {
        uint8_t uHeader;  // predictor << 4 | shift
        uint8_t uNibble;  // of the first sample
        // The decoder's history: iS1 is the latest sample before the block and iS2 the one before
        // that.
        int32_t iS1, iS2;
        int16_t iExpected;
    };
    // A sample is its signed nibble times 4,096, shifted down, plus the weighted history, with 32
    // added to round the division by 64. In the seventh row nibble 0xE is -2, so -8,192 >> 2 =
    // -2,048; the history gives 12,032 >> 6 = 188, and the sum is -1,860.
    const Case cases[] = {
        {0x00, 0x7, 0, 0, 28672},          // 7 << 12, no prediction
        {0x00, 0x8, 0, 0, -32768},         // -8 << 12
        {0x0C, 0x1, 0, 0, 1},              // 4,096 >> 12
        {0x0C, 0xF, 0, 0, -1},             // -4,096 >> 12
        {0x14, 0x1, 1000, 0, 1194},        // 256 + (1,000 x 60 + 32) >> 6 = 256 + 938
        {0x28, 0x2, 1000, 500, 1423},      // 32 + (115,000 - 26,000 + 32) >> 6 = 32 + 1,391
        {0x32, 0xE, -1000, -2000, -1860},  // -2,048 + (-98,000 + 110,000 + 32) >> 6
        {0x40, 0x0, 30000, 0, 32767},      // 57,188 clamps
        {0x0F, 0x1, 0, 0, 1},              // a shift above 12 counts as 12
        {0x70, 0x1, 5000, 0, 4096},        // a predictor above 4 counts as none
    };
    for (const Case& c : cases)
    {
        // Byte 0 is the header, byte 1 the flags and byte 2 the first two samples, low nibble
        // first. The value under test therefore lands in ai[0], and the remaining nibbles are
        // zero.
        uint8_t au[16] = {c.uHeader, 0, c.uNibble};
        int16_t ai[28];
        int32_t s1 = c.iS1, s2 = c.iS2;
        Adpcm_DecodeBlock(au, ai, &s1, &s2);
        EXPECT_EQ(ai[0], c.iExpected) << "header 0x" << std::hex << int(c.uHeader);
        // After a block the history holds its last two samples, the newest in s1, so that the next
        // block can carry on from there.
        EXPECT_EQ(s2, ai[26]);
        EXPECT_EQ(s1, ai[27]);
    }
}

// The pair decoder must give the same samples and the same history as two single decodes. The
// fixed seed makes a failure repeatable.
TEST(Adpcm, APairOfBlocksDecodesAsEachBlockAlone)
{
    // Every header byte (out-of-range predictors and shifts too) against a block of another
    // header, from states near full scale so that clamping happens in both.
    uint32_t u = 99;
    const auto next = [&u]
    {
        // Unsigned overflow wraps, as the generator needs. The low 8 bits repeat soonest in a
        // generator of this kind, so they are dropped.
        u = u * 1664525u + 1013904223u;
        return u >> 8;
    };
    for (int iHeader = 0; iHeader < 256; ++iHeader)
    {
        uint8_t auA[16] = {uint8_t(iHeader), 0};
        // 255 - iHeader differs from iHeader for every byte value, since 255 is odd, so the two
        // blocks never share a header.
        uint8_t auB[16] = {uint8_t(255 - iHeader), 0};
        for (int i = 2; i < 16; ++i)
        {
            auA[i] = uint8_t(next());
            auB[i] = uint8_t(next());
        }
        // The order is a1, a2, b1, b2. The random entries cover the whole 16-bit range from -32768
        // to 32767, and the fixed ones sit at its two ends.
        const int32_t aiStart[4] = {int32_t(next() % 65536) - 32768, 32767, -32768,
                                    int32_t(next() % 65536) - 32768};
        int16_t aiA[28], aiB[28], aiPairA[28], aiPairB[28];
        int32_t a1 = aiStart[0], a2 = aiStart[1], b1 = aiStart[2], b2 = aiStart[3];
        Adpcm_DecodeBlock(auA, aiA, &a1, &a2);
        Adpcm_DecodeBlock(auB, aiB, &b1, &b2);
        // The single decodes have moved a1 to b2 on, so the pair starts again from the saved
        // values.
        int32_t pa1 = aiStart[0], pa2 = aiStart[1], pb1 = aiStart[2], pb2 = aiStart[3];
        Adpcm_DecodeBlockPair(auA, aiPairA, &pa1, &pa2, auB, aiPairB, &pb1, &pb2);
        ASSERT_TRUE(std::equal(aiA, aiA + 28, aiPairA)) << "header " << iHeader;
        ASSERT_TRUE(std::equal(aiB, aiB + 28, aiPairB)) << "header " << iHeader;
        // Equal samples aren't enough: a wrong history would show up only in the block after this
        // one.
        EXPECT_EQ(std::vector<int32_t>({a1, a2, b1, b2}),
                  std::vector<int32_t>({pa1, pa2, pb1, pb2}));
    }
}

// Each case must log exactly one refusal with the expected reason, leave sound memory as it was
// and start no channel.
TEST_F(SoundTest, BadBatchesAreRefusedWithALogLineAndWriteNothing)
{
    struct Case
    {
        const char* pszName;
        SoundBatch batch;
        const char* pszReason;
    };
    // 16 bytes below the end leaves room for a single block, so a longer buffer or load starting
    // here runs over.
    const uint32_t uiOutside = SOUND_MEMORY_BYTES - 16;
    SoundBatch unterminated;
    // The name's halfwords are all letters, so no zero byte ends it within the command's
    // arguments.
    unterminated.Command(31, {40, 0, 0, 0x4141, 0x4141});
    SoundBatch bigLoad;
    bigLoad.CreateFileInfo(3, SoundFixture::kCrowd, 0)
        .Command(14, {SoundBatch::Hi(uiOutside), SoundBatch::Lo(uiOutside)})
        .PlayStream(3, 4, 0, 0, 0, 0, SOUND_DEST_SOUND);
    SoundBatch mainLoad;
    // This load names a main-memory address for which the test has opened no window.
    mainLoad.CreateFileInfo(3, SoundFixture::kEnd, 0)
        .Command(49, {0x7000, 0})
        .PlayStream(3, 4, 0, 0, 0, 0, SOUND_DEST_MAIN);
    // Channel 48 is one past the last, as channels run from 0 to 47. Sample 9 is well formed but
    // was never set up by the bank.
    std::vector<Case> cases = {
        {"channel 48", SoundBatch().PlaySfx(SAMPLE_BLOCK, 48, 4096, 4096), "channel out of range"},
        {"unpatched", SoundBatch().PlaySfx(9, 3, 4096, 4096), "not patched"},
        {"unterminated name", unterminated, "not terminated"},
        {"stream past the limit",
         SoundBatch().Command(16, {4}).PlayStream(0, 6, 3, 4096, 4096, 4096, 0),
         "stream past the limit"},
        {"stream buffer outside",
         SoundBatch().Command(13,
                              {2, SoundBatch::Hi(uiOutside), SoundBatch::Lo(uiOutside), 0, 0x100}),
         "outside sound memory"},
        {"sample outside", SoundBatch().Command(28, {5, 0x20, 0}), "outside sound memory"},
        {"load past the end of sound memory", bigLoad, "outside sound memory"},
        {"load outside every window", mainLoad, "outside every main-memory window"},
        {"too few arguments", SoundBatch().Command(0, {1, 2}), "too few arguments"},
    };
    for (Case& c : cases)
    {
        // A reset before each case keeps the refusals and sounding channels of the previous one
        // out of the counts.
        Sound_Reset();
        LoadBank();
        // The copy is taken after the bank is loaded, so a difference later can come only from the
        // batch under test.
        const std::vector<uint8_t> memory(Sound_GetMemory(),
                                          Sound_GetMemory() + SOUND_MEMORY_BYTES);
        const SoundStatus status = Send(c.batch);
        const std::vector<std::string> refusals = Refusals();
        // Exactly one line: a missing refusal fails here, and so does a second complaint about the
        // same batch. The next check reads the first entry, so this one has to stop the test.
        ASSERT_EQ(refusals.size(), 1u) << c.pszName;
        EXPECT_NE(refusals[0].find(c.pszReason), std::string::npos)
            << c.pszName << ": " << refusals[0];
        EXPECT_TRUE(std::equal(memory.begin(), memory.end(), Sound_GetMemory())) << c.pszName;
        for (int ch = 0; ch < SOUND_CHANNELS; ++ch)
        {
            EXPECT_EQ(status.aiKey[ch], 0) << c.pszName << " channel " << ch;
        }
    }
}

TEST_F(SoundTest, BatchIsAppliedInOrderUpToItsEnd)
{
    LoadBank();
    // An unknown command is skipped by its length; the play after it still happens.
    SoundBatch batch;
    // The command carries its argument count, here 3, which is what lets a reader step over a
    // number it doesn't know.
    batch.Command(200, {1, 2, 3}).PlaySfx(SAMPLE_LOOP, 4, 4096, 4096);
    EXPECT_EQ(Send(batch).aiKey[4], 1);

    // A count of commands that runs past halfword 1,023 ends the batch there.
    std::vector<uint8_t> bytes(SOUND_BATCH_BYTES, 0);
    auto* pu = reinterpret_cast<uint16_t*>(bytes.data());
    // The batch opens with its number of commands. Each command is then its number, its argument
    // count and its arguments.
    pu[0] = 3;
    const uint16_t aPlay[] = {0, 6, SAMPLE_LOOP, 5, 4096, 4096, 4096, 0};
    // The play takes halfwords 1 to 8: number, count and six arguments. The next command therefore
    // starts at halfword 9.
    std::memcpy(pu + 1, aPlay, sizeof aPlay);
    pu[9] = 250;  // an unknown command whose arguments run past the batch
    // The arguments would begin at halfword 11 and end at 1,030, past the last one at 1,023. The
    // third command promised by the count is never reached.
    pu[10] = 1020;
    ASSERT_EQ(sceSifCallRpc(&client_, 0, 0, bytes.data(), int(bytes.size()), reply_, sizeof reply_,
                            nullptr, nullptr),
              0);
    const SoundStatus status = SoundTest_ParseStatus(reply_);
    // The play came before the broken command, so it still takes effect.
    EXPECT_EQ(status.aiKey[5], 1);
    ASSERT_EQ(Refusals().size(), 1u);
    EXPECT_NE(Refusals()[0].find("overruns"), std::string::npos);
}

TEST_F(SoundTest, SampleAtHalfPitchPlaysABlockIn56FramesAndPitchZeroHoldsSilent)
{
    LoadBank();
    // A pitch of 4096 moves one sample per frame. At 2048 the 28 samples of the block last 56
    // frames.
    Send(SoundBatch().PlaySfx(SAMPLE_BLOCK, 0, 4096, 2048));
    std::vector<int16_t> frames = Mix(1);
    EXPECT_EQ(NonSilentFrames(frames), 56);
    EXPECT_EQ(frames[0], 16384) << "unity volume";
    EXPECT_EQ(Sound_GetKeyState(0), 0);

    // At pitch 0 the position stands still, so ten ticks bring the voice no nearer to its end and
    // it stays keyed on.
    Send(SoundBatch().PlaySfx(SAMPLE_BLOCK, 1, 4096, 0));
    EXPECT_EQ(NonSilentFrames(Mix(10)), 0);
    EXPECT_EQ(Sound_GetKeyState(1), 1) << "held, not ended";
    // Command 3 sets the channel's pitch. All 28 frames are then heard, which shows that nothing
    // was used up while the voice was held.
    Send(SoundBatch().Command(3, {1, 4096}));
    EXPECT_EQ(NonSilentFrames(Mix(1)), 28);
}

// Key states are 0 for silent, 1 for sounding and 2 for releasing. The reply's counter lets a
// reader tell that a state has changed, so an empty batch must leave it alone.
TEST_F(SoundTest, KeyStatesGoSoundingReleasingSilentAndTheCounterMovesOnChange)
{
    LoadBank();
    const uint32_t uiIdle = Send(SoundBatch()).uiCounter;
    EXPECT_EQ(Send(SoundBatch()).uiCounter, uiIdle) << "nothing changed";
    SoundStatus status = Send(SoundBatch().PlaySfx(SAMPLE_LOOP, 17, 4096, 4096));
    EXPECT_EQ(status.aiKey[17], 1);
    EXPECT_NE(status.uiCounter, uiIdle);
    // Command 4 lets go of the channel. The reply already says 2, although no frame has been mixed
    // since.
    status = Send(SoundBatch().Command(4, {17}));
    EXPECT_EQ(status.aiKey[17], 2);
    // The release lasts 5 ms: 240 frames fade to nothing within the next tick.
    const std::vector<int16_t> frames = Mix(1);
    // 5 ms at 48,000 Hz is 240 frames, so the fade fits well within the 800 frames of one tick.
    EXPECT_LE(NonSilentFrames(frames), 240);
    EXPECT_EQ(Send(SoundBatch()).aiKey[17], 0);
    const std::vector<Sound_tEvent>& events = Sound_GetEvents();
    // The checks below index from the end of the list, so at least two events must exist.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].eKind, SOUND_EVENT_KEY_ON);
    EXPECT_EQ(events.back().eKind, SOUND_EVENT_KEY_OFF);
    EXPECT_EQ(events.back().iChannel, 17);
}

TEST_F(SoundTest, LoopedSampleRepeatsFromItsLoopStart)
{
    LoadBank();
    Send(SoundBatch().PlaySfx(SAMPLE_LOOP, 2, 4096, 4096));
    // 120 ticks are 96,000 frames, or about 1,700 passes through the two-block loop.
    const std::vector<int16_t> frames = Mix(120);
    EXPECT_EQ(Sound_GetKeyState(2), 1);
    // Two blocks repeated: each 56-frame period of the mix is the same as the one before.
    for (size_t i = 2 * 1000; i < 2 * 1400; ++i)
    {
        // Indexes count samples, so a period of 56 frames is 2 x 56 entries. Starting at frame
        // 1,000 leaves the first passes out of the comparison.
        ASSERT_EQ(frames[i], frames[i + 2 * 56]) << "frame " << i / 2;
    }
    // Silence would repeat perfectly too, so the sound must also be loud enough to be real.
    EXPECT_GT(Peak(frames), 3000);

    // A sample without a loop of its own repeats as often as the loop command asks.
    Send(SoundBatch().Command(4, {2}));
    Mix(1);
    // The last argument asks for 2 repeats after the first pass, so the 28-sample block is heard
    // three times: 84 frames.
    Send(SoundBatch().Command(57, {SAMPLE_BLOCK, 3, 4096, 4096, 4096, 0, 2}));
    EXPECT_EQ(NonSilentFrames(Mix(1)), 3 * 28);
}

// The first block of the file carries the end flag, so its 28 samples play and the louder block
// behind it must not.
TEST_F(SoundTest, StreamEndKeysOffAndNeverReadsTheNextBlock)
{
    SoundStatus status = Send(SoundBatch()
                                  .CreateFileInfo(12, SoundFixture::kEnd, 0)
                                  .PlayStream(12, 3, 3, 4096, 4096, 4096, 1));
    ASSERT_NE(status.Find(3), nullptr);
    EXPECT_TRUE(status.Find(3)->bActive);
    EXPECT_EQ(status.Find(3)->iFileId, 12);
    const std::vector<int16_t> frames = Mix(2);
    // Two ticks give 1,600 frames, far more than the stream needs, so a second block would raise
    // the count to 56.
    EXPECT_EQ(NonSilentFrames(frames), 28);
    EXPECT_LE(Peak(frames), 4096) << "the loud block after the end is never heard";
    EXPECT_EQ(Sound_GetKeyState(3), 0);
    status = Send(SoundBatch());
    EXPECT_EQ(status.aiKey[3], 0);
    EXPECT_EQ(status.Find(3), nullptr) << "listed once, then gone";
}

// A short stream can come and go between two replies. It is still reported as active once, so that
// the caller learns it ran.
TEST_F(SoundTest, StreamThatEndsBeforeAReplyIsStillListedOnce)
{
    Send(SoundBatch().CreateFileInfo(12, SoundFixture::kEnd, 0));
    // Started and finished within one call's catch-up: the module must still show it.
    SoundBatch batch;
    batch.PlayStream(12, 2, 2, 4096, 4096, 4096, 1);
    std::vector<uint8_t> bytes = batch.Bytes();
    // Served without a reply buffer, so no status has yet reported the stream when the three ticks
    // play it to its end.
    Sound_Serve(bytes.data(), int(bytes.size()), nullptr, 0);
    Mix(3);
    const SoundStatus status = Send(SoundBatch());
    ASSERT_NE(status.Find(2), nullptr);
    EXPECT_TRUE(status.Find(2)->bActive);
    // The earlier reply used up the one report.
    EXPECT_EQ(Send(SoundBatch()).Find(2), nullptr);
}

TEST_F(SoundTest, LoadLandsInItsWindowAndEndsOneReplyAfterItIsListed)
{
    // The filler 0xEE makes any byte that the load didn't write easy to recognise.
    std::vector<uint8_t> host(4096, 0xEE);
    const uint32_t uiBus = Iop_OpenWindow(host.data(), uint32_t(host.size()));
    // The file is 48 bytes long and the play skips 16, so 32 bytes are written from offset 32 of
    // the window. The reported address then stands at 32 + 32 = 64.
    SoundStatus status =
        Send(SoundBatch()
                 .CreateFileInfo(9, SoundFixture::kEnd, 16)
                 .Command(49, {SoundBatch::Hi(uiBus + 32), SoundBatch::Lo(uiBus + 32)})
                 .PlayStream(9, 5, 0, 0, 0, 0, SOUND_DEST_MAIN));
    ASSERT_NE(status.Find(5), nullptr);
    EXPECT_EQ(status.Find(5)->iType, SOUND_DEST_MAIN);
    EXPECT_EQ(status.uiEeAddr, uiBus + 32 + 32);
    // The file's last 32 bytes (past the 16 skipped) landed 32 bytes into the window.
    EXPECT_EQ(host[31], 0xEE);
    EXPECT_EQ(host[32], 0x00);  // block 1's header
    EXPECT_EQ(host[34], 0x77);
    EXPECT_EQ(host[33 + 16], 0x01);  // block 2's end flag
    EXPECT_EQ(host[64], 0xEE);
    EXPECT_EQ(Send(SoundBatch()).Find(5), nullptr);

    // Into sound memory: the module's write address moves past the data.
    status = Send(SoundBatch()
                      .CreateFileInfo(10, SoundFixture::kEnd, 0)
                      .Command(14, {0, 0x1000})
                      .PlayStream(10, 5, 0, 0, 0, 0, SOUND_DEST_SOUND));
    // This time nothing is skipped, so the address moves on by the file's full 48 bytes from
    // 0x1000.
    EXPECT_EQ(status.uiSpuAddr, 0x1000u + 48);
    EXPECT_EQ(Sound_GetMemory()[0x1000 + 1], 0x01);
    // The window points into the local vector, so it is closed before the vector goes away.
    Iop_CloseWindow(uiBus);
}

TEST_F(SoundTest, ParentAndChildTracksStayInStepAndALoopedBedStillSoundsAfterTenMinutes)
{
    using SoundFixture::kCrowdTrackSize;
    // Command 43 sets up stream 6 as the parent with its track size. Command 44 packs the child's
    // number, 7, into the high byte and the parent's into the low byte, and gives the child
    // channel 31.
    SoundStatus status = Send(SoundBatch()
                                  .CreateFileInfo(20, SoundFixture::kCrowd, 0)
                                  .Command(43, {6, 0, 0, uint16_t(kCrowdTrackSize)})
                                  .Command(44, {uint16_t(7 << 8 | 6), 31, 1, 3000, 3000, 0, 0})
                                  .PlayStream(20, 6, 30, 3000, 3000, 4096, 1));
    ASSERT_NE(status.Find(6), nullptr);
    ASSERT_NE(status.Find(7), nullptr);
    EXPECT_EQ(status.Find(7)->iChannel, 31);
    EXPECT_EQ(status.aiKey[30], 1);
    EXPECT_EQ(status.aiKey[31], 1);
    Sound_MixTicks(600);
    // At 60 ticks a second this is 10 seconds in. Comparing block positions would show one track
    // running ahead of the other.
    EXPECT_EQ(Sound_GetChannelBlock(30), Sound_GetChannelBlock(31)) << "after 10 s";
    // Another 59 x 10 seconds brings the total to 10 minutes, over many passes of the looped file.
    Sound_MixTicks(600 * 59);
    EXPECT_EQ(Sound_GetKeyState(30), 1);
    EXPECT_EQ(Sound_GetKeyState(31), 1);
    EXPECT_GT(Peak(Mix(1)), 1000) << "still heard after 10 minutes";
    EXPECT_EQ(Sound_GetChannelBlock(30), Sound_GetChannelBlock(31));
    // The tracks differ: the child plays its own.
    Send(SoundBatch().Command(2, {31, 0, 0}));
    const std::vector<int16_t> parentOnly = Mix(1);
    Send(SoundBatch().Command(2, {31, 3000, 3000}).Command(2, {30, 0, 0}));
    EXPECT_NE(parentOnly, Mix(1));

    // Stopping names the parent alone. One tick is then mixed so that both channels can fade out.
    status = Send(SoundBatch().Command(5, {6}));
    Mix(1);
    EXPECT_EQ(Sound_GetKeyState(30), 0);
    EXPECT_EQ(Sound_GetKeyState(31), 0) << "stopping the parent stops its child";
}

TEST_F(SoundTest, ATrackSetUpAfterItsPlayInTheSameBatchStillStartsBothTracks)
{
    // Music sends the play first, then the parent and child set-up: the stream starts at the
    // batch's end with both tracks.
    using SoundFixture::kCrowdTrackSize;
    // Stream 6 is played before its tracks are described, and stream 8 is played and then stopped.
    // Starting streams only once the whole batch has been read makes both work: 6 starts with its
    // child, and 8 doesn't start.
    const SoundStatus status =
        Send(SoundBatch()
                 .CreateFileInfo(20, SoundFixture::kCrowd, 0)
                 .PlayStream(20, 6, 30, 3000, 3000, 4096, 1)
                 .Command(43, {6, 0, 0, uint16_t(kCrowdTrackSize)})
                 .Command(44, {uint16_t(7 << 8 | 6), 31, 1, 3000, 3000, 0, 0})
                 .PlayStream(20, 8, 32, 3000, 3000, 4096, 1)
                 .Command(5, {8}));
    ASSERT_NE(status.Find(7), nullptr);
    EXPECT_EQ(status.Find(7)->iChannel, 31);
    EXPECT_EQ(status.aiKey[30], 1);
    EXPECT_EQ(status.aiKey[31], 1);
    EXPECT_EQ(status.aiKey[32], 0) << "a stream stopped in its own batch never starts";
    Sound_MixTicks(60);
    // The two tracks began together, so after one second they must still be on the same block.
    EXPECT_EQ(Sound_GetChannelBlock(30), Sound_GetChannelBlock(31));
}

// A pause, command 10, acts on the voices that sound at that moment and not on the mixer as a
// whole. Command 11 lets them go on.
TEST_F(SoundTest, PauseHoldsWhatSoundsAndLaterStartsAreHeard)
{
    LoadBank();
    Send(SoundBatch().PlaySfx(SAMPLE_LOOP, 10, 4096, 4096));
    EXPECT_GT(Peak(Mix(1)), 0);
    Send(SoundBatch().Command(10, {}));
    EXPECT_EQ(Peak(Mix(5)), 0);
    // The voice is silent but still keyed on, so a caller doesn't take the pause for the end of
    // the sound.
    EXPECT_EQ(Sound_GetKeyState(10), 1);
    Send(SoundBatch().PlaySfx(SAMPLE_BLOCK, 11, 4096, 4096));
    // Exactly 28 frames means that the new block is heard and the held loop adds nothing to it.
    EXPECT_EQ(NonSilentFrames(Mix(1)), 28) << "a key-on after the pause is heard";
    Send(SoundBatch().Command(11, {}));
    // The loop fills nearly the whole tick again. The limit is below 800 because a frame of a
    // playing sample can itself be zero.
    EXPECT_GT(NonSilentFrames(Mix(1)), 700);
}

// 60000 doesn't fit in a signed 16-bit number, so an id read back as signed would come out
// negative and fail the comparison.
TEST_F(SoundTest, ClipsOfLargeAndSmallFileIdsBothPlay)
{
    // Clips are read 48 bytes past each clip's sector: its header is never played.
    for (const uint16_t uId : {uint16_t(54), uint16_t(60000)})
    {
        SoundStatus status = Send(SoundBatch()
                                      .CreateFileInfo(uId, SoundFixture::kClips, 48)
                                      .Command(41, {uId, 0, 2048, 0, 0})
                                      .PlayStream(uId, 2, 2, 4096, 4096, 2048, 1));
        ASSERT_NE(status.Find(2), nullptr) << uId;
        EXPECT_EQ(status.Find(2)->iFileId, uId);
        const std::vector<int16_t> frames = Mix(2);
        // 11 blocks of 28 are 308 samples, stretched to 616 frames at half pitch. One of those
        // frames is zero, which leaves 615.
        EXPECT_EQ(NonSilentFrames(frames), 2 * 308 - 1) << uId;  // 11 blocks at half rate
        EXPECT_EQ(Sound_GetKeyState(2), 0);
    }
    EXPECT_TRUE(Refusals().empty());
}

// Two failures with different outcomes: a missing file loses its play for good, while a disc error
// puts the play off until the sound side is restarted.
TEST_F(SoundTest, MissingFilesFailTheirPlayAndDiscErrorsHoldUntilRestart)
{
    SoundStatus status = Send(SoundBatch()
                                  .CreateFileInfo(4, "\\AUDIO\\NOPE.VB;1", 0)
                                  .PlayStream(4, 1, 1, 4096, 4096, 4096, 1));
    // The caller sees the stream once with its channel silent, and can tell from this that the
    // play came to nothing.
    ASSERT_NE(status.Find(1), nullptr) << "a refused play is listed once";
    EXPECT_EQ(status.aiKey[1], 0);
    EXPECT_EQ(Send(SoundBatch()).Find(1), nullptr);
    ASSERT_EQ(Refusals().size(), 1u);

    Sound_InjectDiscErrors(1);
    status = Send(SoundBatch()
                      .CreateFileInfo(5, SoundFixture::kEnd, 0)
                      .PlayStream(5, 1, 1, 4096, 4096, 4096, 1));
    // The mask looks at the two lowest bits alone, since others may be set while the drive is
    // failing.
    EXPECT_EQ(status.uiCdBits & 3u, 3u);
    EXPECT_EQ(status.aiKey[1], 0);
    EXPECT_EQ(Send(SoundBatch()).uiCdBits & 3u, 3u) << "held until the restart";
    // After command 55 the value is exactly 3: any higher bits have gone, but the error itself is
    // still held.
    status = Send(SoundBatch().Command(55, {}));
    EXPECT_EQ(status.uiCdBits, 3u) << "the drive answers again";
    // Command 53 is the restart. It clears the held bits and starts the waiting stream without a
    // new play command.
    status = Send(SoundBatch().Command(53, {}));
    EXPECT_EQ(status.uiCdBits, 0u);
    EXPECT_EQ(status.aiKey[1], 1) << "the stream asked for during the error plays";
}

// All channels play a square wave at the highest volume used here, and the limiter has to hold the
// sum just below the top of the 16-bit range.
TEST_F(SoundTest, FortyEightFullScaleVoicesNeverReachFullScale)
{
    LoadBank();
    SoundBatch batch;
    for (int c = 0; c < SOUND_CHANNELS; ++c)
    {
        // The pitches differ by one step per channel, so the waves slide against each other and
        // the sum passes through many alignments.
        batch.PlaySfx(SAMPLE_SQUARE, c, 0x3FFF, uint16_t(4096 + c));
    }
    Send(batch);
    const std::vector<int16_t> frames = Mix(120);
    EXPECT_LT(Peak(frames), 32767);
    // The lower bound matters as well: a limiter that pressed the mix down too far would pass the
    // first check.
    EXPECT_GT(Peak(frames), 30000);
    // After the voices stop the limiter lets go over about 100 ms.
    SoundBatch stop;
    // Channel 0 is left out so that one quiet voice remains to show how far the limiter has let
    // go.
    for (int c = 1; c < SOUND_CHANNELS; ++c)
    {
        stop.Command(4, {uint16_t(c)});
    }
    stop.Command(2, {0, 512, 512});
    Send(stop);
    const std::vector<int16_t> after = Mix(60);
    // The last 1,600 samples are the last tick of a full second, long after the release. A gain
    // still held down would keep this voice under the bound.
    EXPECT_GT(Peak(std::vector<int16_t>(after.end() - 1600, after.end())), 3000);
}

// Plays the same commands twice from a reset and compares the files byte for byte, which covers
// the header as well as the sound.
TEST_F(SoundTest, SameCommandsGiveTheSameWavBytes)
{
    const std::string sDir = std::string(GAME_TEST_BINARY_DIR);
    std::vector<std::vector<uint8_t>> runs;
    for (int iRun = 0; iRun < 2; ++iRun)
    {
        Sound_Reset();
        const std::string sWav = sDir + "/platform_sound_run" + std::to_string(iRun) + ".wav";
        std::string sError;
        // Just the WAV path is given; the log path is left empty.
        ASSERT_TRUE(Sound_OpenOutputs({false, sWav, ""}, &sError)) << sError;
        LoadBank();
        Send(
            SoundBatch().PlaySfx(SAMPLE_LOOP, 3, 3000, 3500).PlaySfx(SAMPLE_SQUARE, 9, 9000, 1881));
        Sound_MixTicks(30);
        Send(SoundBatch()
                 .CreateFileInfo(54, SoundFixture::kClips, 48)
                 .PlayStream(54, 2, 2, 4096, 4096, 2048, 1));
        Sound_MixTicks(100);
        // The file is closed before it is read back, so that its sizes and its last samples are in
        // place.
        Sound_CloseOutputs();
        runs.push_back(FileBytes(sWav));
        Wav_tFile wav;
        std::string sWhy;
        ASSERT_TRUE(Wav_Read(sWav, &wav, &sWhy)) << sWhy;
        EXPECT_EQ(wav.iRate, 48000);
        EXPECT_EQ(wav.iChannels, 2);
        // 30 + 100 ticks of 800 stereo frames make 208,000 samples. Sending a batch adds no frames
        // of its own.
        EXPECT_EQ(wav.samples.size(), 2u * 800 * 130);
        std::remove(sWav.c_str());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(SoundOutputs, UnwritablePathsFailWithOneLine)
{
    // One case fails on the WAV path and the other on the log path. The message must name the path
    // and hold no line break, so that it can be printed as one line.
    for (const Sound_tOutputs& outputs : {Sound_tOutputs{false, "/nonexistent-dir/out.wav", ""},
                                          Sound_tOutputs{false, "", "/nonexistent-dir/sound.log"}})
    {
        std::string sError;
        EXPECT_FALSE(Sound_OpenOutputs(outputs, &sError));
        EXPECT_NE(sError.find("/nonexistent-dir/"), std::string::npos);
        EXPECT_EQ(sError.find('\n'), std::string::npos);
    }
}

TEST(Wav, ReaderChecksEverySize)
{
    // Two channels of 16 bits take 4 bytes a frame, so 8 bytes of data are two frames, or four
    // samples.
    std::vector<uint8_t> good(WAV_HEADER_BYTES + 8, 0);
    Wav_Header(good.data(), 48000, 2, 8);
    // Samples are stored low byte first, so 0x34 followed by 0x12 reads as 0x1234.
    good[WAV_HEADER_BYTES] = 0x34;
    good[WAV_HEADER_BYTES + 1] = 0x12;
    Wav_tFile wav;
    std::string sWhy;
    ASSERT_TRUE(Wav_Parse(good.data(), good.size(), &wav, &sWhy)) << sWhy;
    ASSERT_EQ(wav.samples.size(), 4u);
    EXPECT_EQ(wav.samples[0], 0x1234);

    struct Case
    {
        const char* pszName;
        // The one byte of the good file to overwrite, the value to put there, and the length to
        // tell the reader.
        size_t uAt;
        uint8_t uValue;
        size_t uSize;
    };
    // Offset 16 holds the format chunk's size, 34 the bits per sample and 40 the data size. A data
    // size of 6 is one and a half frames. The "no data chunk" case writes back the R that was
    // already there, so its one change is the length, which stops just before the data chunk.
    const Case cases[] = {
        {"not RIFF", 0, 'X', good.size()},
        {"data runs past the end", 40, 200, good.size()},
        {"format chunk runs past the end", 16, 0xF0, good.size()},
        {"8-bit samples", 34, 8, good.size()},
        {"no data chunk", 0, 'R', WAV_HEADER_BYTES - 8},
        {"half a frame", 40, 6, good.size()},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case keeps one damaged byte from hiding the next.
        std::vector<uint8_t> bad = good;
        bad[c.uAt] = c.uValue;
        EXPECT_FALSE(Wav_Parse(bad.data(), c.uSize, &wav, &sWhy)) << c.pszName;
    }
}
