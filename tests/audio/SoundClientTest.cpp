// The sound-streaming client on a fake module: the commands it queues, its refusals, the batch
// limits and the busy link, and the status copy.

#include <algorithm>
#include <functional>
#include <string>

#include "platform/iop/Iop.h"
#include "platform/kernel/LittleEndian.h"
#include "tests/audio/SoundClientTestUtil.h"

namespace
{

using Commands = std::vector<SoundTestCommand>;

// Packs two characters with the first in the low byte, so "AB" gives 0x4241. The uint8_t casts
// keep characters above 127 from sign-extending. A one-character string takes its terminator as
// the high byte ("C" gives 0x0043); an empty string must not be passed, since psz[1] would lie
// past its end.
uint16_t Hw(const char* psz)
{
    return uint16_t(uint8_t(psz[0]) | uint8_t(psz[1]) << 8);
}

// One client call with its result and the commands it must leave queued. Calls without a result of
// interest are wrapped with the comma operator or a return of 0, so they fit the int signature.
struct LayoutCase
{
    const char* pszName;
    std::function<int()> op;
    int iResult;
    // Each entry is a command number followed by its halfword arguments, in queue order.
    Commands expected;
};

TEST_F(SoundClientTest, EachOperationQueuesItsCommandLayout)
{
    // Group 2 mixes at half volume on the left, a quarter on the right.
    SOUND_client.SOUND_MasterVolumeLeft[1] = 2048;
    // The arrays are indexed by group number less one, so group 2 sits at [1].
    SOUND_client.SOUND_MasterVolumeRight[1] = 1024;
    // The group goes in the upper 16 bits and the channel in the lower: kGroup2 | 12 is 0x2000C.
    const uint32_t kGroup2 = 2u << 16;
    // Wide values travel as two halfwords, high one first: 0x00123456 becomes 0x0012, 0x3456.
    // Small values share a halfword, as in 4 + (2 << 8) for channel 4 and stream 2. In the grouped
    // effect the right side is 32767 - (32767 - 20000) x 1024 / 4096 = 32767 - 3191 = 29576. A
    // file name carries its terminator: "AB" needs an extra zero halfword, while in "ABC" the zero
    // shares the last one.
    const std::vector<LayoutCase> cases = {
        {"sfx",
         [] { return SOUND_PlaySFX(5, 12, 1000, 2000, 1881, 3, 2); },
         0,
         {{0, {5, 12, 1000, 2000, 1881, 3 + (2 << 8)}}}},
        // 8,192 x 2,048 / 4,096; above 16,384 the distance to full scale is scaled instead.
        {"sfx in a group",
         [&] { return SOUND_PlaySFX(5, kGroup2 | 12, 8192, 20000, 2048, 0, 0); },
         0,
         {{0, {5, 12, 4096, 29576, 2048, 0}}}},
        {"sfx loop",
         [] { return SOUND_PlaySFXLoop(7, 13, 100, 100, 2048, 0, 0, 3); },
         0,
         {{57, {7, 13, 100, 100, 2048, 0, 3}}}},
        {"stream",
         [] { return SOUND_PlayStream(44, 2, 4, 300, 400, 2048, 0, 0, 0); },
         2,
         {{1, {44, 4 + (2 << 8), 300, 400, 2048, 0, 0}}}},
        {"load to main memory",
         [] { return SOUND_LoadFile(126, 9, 44, 0x00123456); },
         9,
         {{49, {0x0012, 0x3456}}, {1, {44, 9 << 8, 0, 0, 0, 126, 0}}}},
        {"load to sound memory, module's address",
         [] { return SOUND_LoadFile(127, 8, 3, 0); },
         8,
         {{1, {3, 8 << 8, 0, 0, 0, 127, 0}}}},
        {"channel volume",
         [] { return SOUND_SetChannelVolume(3, 500, 600); },
         0,
         {{2, {3, 500, 600}}}},
        {"pitch", [] { return SOUND_SetChannelPitch(3, 1881); }, 0, {{3, {3, 1881}}}},
        {"stop sound", [] { return SOUND_StopSound(47); }, 0, {{4, {47}}}},
        {"stop stream", [] { return SOUND_StopStream(5); }, 0, {{5, {5}}}},
        {"status", [] { return SOUND_GetStatus(3, 1), 0; }, 0, {{9, {3, 1}}}},
        {"pause and resume",
         [] { return SOUND_Pause(), SOUND_Resume(), 0; },
         0,
         {{10, {}}, {11, {}}}},
        {"set-up",
         [] { return SOUND_InitSPU(), SOUND_InitStreamData(1, 2, 3), 0; },
         0,
         {{7, {}}, {12, {1, 2, 3}}}},
        {"stream buffer",
         [] { return SOUND_AllocateStreamBuffer(9, 0x5010, 32768), 0; },
         0,
         {{13, {9, 0, 0x5010, 0, 0x8000}}}},
        {"write addresses",
         []
         {
             // The address splits at bit 16: 0x70810 is sent as 0x7 and 0x0810.
             SOUND_SetSPUWriteAddress(0x70810);
             SOUND_SetIOPWriteAddress(0x20000);
             return 0;
         },
         0,
         {{14, {0x7, 0x0810}}, {50, {0x2, 0}}}},
        {"close buffer", [] { return SOUND_CloseStreamBuffer(4), 0; }, 0, {{15, {4}}}},
        {"patch", [] { return SOUND_PatchSFX(12, 0x71000), 0; }, 0, {{28, {12, 7, 0x1000}}}},
        {"file name, even length",
         [] { return SOUND_CreateFileInfo(44, "AB", 0x10002), 0; },
         0,
         {{31, {44, 1, 2, Hw("AB"), 0}}}},
        {"file name, odd length",
         [] { return SOUND_CreateFileInfo(45, "ABC", 0), 0; },
         0,
         {{31, {45, 0, 0, Hw("AB"), Hw("C")}}}},
        {"files",
         [] { return SOUND_FreeFileID(44), SOUND_AllocateFileMemory(30), 0; },
         0,
         {{32, {44}}, {35, {30}}}},
        {"effects memory and drive",
         [] { return SOUND_AllocateSpotFXMemory(5), SOUND_InitCD(2), 0; },
         0,
         {{37, {5}}, {42, {2}}}},
        {"play range",
         [] { return SOUND_SetFileOffsetAndPlaySize(44, 0x20000, 0x8000), 0; },
         0,
         {{41, {44, 2, 0, 0, 0x8000}}}},
        {"parent",
         [] { return SOUND_SetStreamParent_Int(0, 1, 0x12345); },
         0,
         {{43, {0, 1, 1, 0x2345}}}},
        {"child",
         [] { return SOUND_SetStreamChild_Int(1, 0, 1, 1, 700, 800, 0x5010); },
         0,
         {{44, {(1 << 8) | 0, 1, 1, 700, 800, 0, 0x5010}}}},
        {"disc errors",
         [] { return SOUND_CheckCDError(), SOUND_RestartFromCDError(), 0; },
         0,
         {{55, {}}, {53, {}}}},
    };
    for (const LayoutCase& c : cases)
    {
        // Empties the queue of the previous case's commands, so that the comparison below sees
        // this case's alone. A failed flush ends the test, because later comparisons would mix
        // cases.
        ASSERT_GE(FlushIOPCommand(0), 0);
        // The call must run before Queued() is read, as it is what fills the queue.
        EXPECT_EQ(c.op(), c.iResult) << c.pszName;
        EXPECT_EQ(Queued(), c.expected) << c.pszName;
    }
    // The flush sends what was queued with a status request behind it.
    ASSERT_GE(FlushIOPCommand(0), 0);
    // The last case queued two commands (55 and 53), so its batch holds three with the added
    // request.
    const Commands last = batches_.back();
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[2], (SoundTestCommand{9, {0xFFFF, 0}}));
}

// The values sit on the edges of the ranges: 48 is the first channel past 0-47 and 10 the first
// stream past the limit of 10. SOUND_StopStream takes either a stream number or 64 plus a channel,
// so 50 falls between the two forms and 64 + 48 is past the last channel.
TEST_F(SoundClientTest, RefusalsQueueNothing)
{
    // A call that must be refused, with the error value it returns. The values differ by cause: -1
    // for a number out of range, -2 for a bad loop count or destination.
    struct RefusalCase
    {
        const char* pszName;
        std::function<int()> op;
        int iResult;
        const char* pszPrinted;  // a line printed, or null
    };
    // The order matters for the limit cases: after 48 and -1 are refused as limits, the parent
    // case still prints 0-9, which shows that the old limit is in force.
    const std::vector<RefusalCase> cases = {
        {"sfx channel 48", [] { return SOUND_PlaySFX(1, 48, 0, 0, 0, 0, 0); }, -1, nullptr},
        {"loop count", [] { return SOUND_PlaySFXLoop(1, 2, 0, 0, 0, 0, 0, 65536); }, -2, nullptr},
        {"stream past the limit", [] { return SOUND_PlayStream(1, 10, 2, 0, 0, 0, 0, 0, 0); }, -1,
         "Stream (10) out of range\n"},
        {"negative stream", [] { return SOUND_PlayStream(1, -3, 2, 0, 0, 0, 0, 0, 0); }, -1,
         "Call SOUND_SetMaxStreamLimit to allow more\n"},
        {"stream channel 48", [] { return SOUND_PlayStream(1, 2, 48, 0, 0, 0, 0, 0, 0); }, -1,
         nullptr},
        {"unknown destination", [] { return SOUND_LoadFile(3, 9, 44, 0x100); }, -2,
         "Destination flag not found\n"},
        {"volume channel 48", [] { return SOUND_SetChannelVolume(48, 0, 0); }, -1, nullptr},
        {"pitch channel -1", [] { return SOUND_SetChannelPitch(-1, 0); }, -1, nullptr},
        {"stop channel 48", [] { return SOUND_StopSound(48); }, -1, nullptr},
        {"stop stream -1", [] { return SOUND_StopStream(-1); }, -1, nullptr},
        {"stop unmapped channel", [] { return SOUND_StopStream(64 + 7); }, -1, nullptr},
        {"stop channel past 47", [] { return SOUND_StopStream(64 + 48); }, -1, nullptr},
        {"stop stream past 47", [] { return SOUND_StopStream(50); }, -1, nullptr},
        {"limit 48", [] { return SOUND_SetMaxStreamLimit(48); }, -1,
         "Limit (0x30) out of range (must be 0-47)\n"},
        {"negative limit", [] { return SOUND_SetMaxStreamLimit(-1); }, -1,
         "ERROR: SOUND_SetMaxStreamLimit\n"},
        {"parent past the limit", [] { return SOUND_SetStreamParent_Int(10, 0, 512); }, -1,
         "StrmChan (10) out of range (0-9)\n"},
        {"child's parent", [] { return SOUND_SetStreamChild_Int(1, 48, 2, 0, 0, 0, 0); }, -1,
         "Parent (48) out of range (0-47)\n"},
        {"child's channel", [] { return SOUND_SetStreamChild_Int(1, 0, 48, 0, 0, 0, 0); }, -1,
         "SPUChan (48) out of range (0-47)\n"},
    };
    for (const RefusalCase& c : cases)
    {
        // Output is captured for the silent cases too, but there its text is not compared.
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.op(), c.iResult) << c.pszName;
        const std::string sOut = testing::internal::GetCapturedStdout();
        // The queue is not flushed between cases, so a command slipping through would fail this
        // check for the following cases as well.
        EXPECT_TRUE(Queued().empty()) << c.pszName;
        if (c.pszPrinted != nullptr)
        {
            EXPECT_NE(sOut.find(c.pszPrinted), std::string::npos) << c.pszName << ": " << sOut;
        }
    }
    // Stream 2 was the target of the start refused for channel 48, and channel 2 that of the
    // effect refused for its loop count. Neither may keep a trace of the request, or it would look
    // busy with nothing sent to the module.
    EXPECT_EQ(SOUND_client.SOUND_STREAM_STATUS[2], SOUND_STREAM_FREE)
        << "a refused start leaves its stream free";
    EXPECT_EQ(SOUND_client.SOUND_LastStream, 10);
    EXPECT_EQ(SOUND_client.SOUND_SPUKeyStatus[2], SOUND_KEY_SILENT);
}

// Fills the batch to its last usable halfword, then checks that an oversized command is dropped
// whole while smaller ones after it still get in.
TEST_F(SoundClientTest, AFullBatchDropsTheNextCommandAndSendsTheRestIntact)
{
    testing::internal::CaptureStdout();
    for (int i = 0; i < 128; ++i)
    {
        // Six arguments plus two halfwords of overhead make 8, so 127 effects take 1,016. The next
        // would need halfwords 1,017 to 1,024.
        SOUND_PlaySFX(i, 12, 1, 1, 2048, 0, 0);  // 8 halfwords: 127 fit, the 128th does not
    }
    SOUND_StopSound(1);                                           // halfwords 1,017..1,019
    SOUND_StopSound(2);                                           // ends on halfword 1,022
    SOUND_StopSound(3);                                           // would need halfword 1,023
    // 2,100 characters are 1,050 halfwords, more than the batch holds even when empty. The
    // temporary string lives until the call returns, so the pointer is valid throughout.
    SOUND_CreateFileInfo(60, std::string(2100, 'x').c_str(), 0);  // overruns the staging area
    // 127 x 8 for the effects plus 2 x 3 for the stops that fit. The refused commands leave the
    // count as it was.
    EXPECT_EQ(SOUND_client.IOP_Cnt, 1022);
    // Flushing returns the halfword count sent. Its own status request no longer fits and is
    // dropped, but that does not hold back the batch.
    ASSERT_EQ(FlushIOPCommand(0), 1022);
    const std::string sOut = testing::internal::GetCapturedStdout();
    // The 128th effect, the third stop, the file name and the flush's status request.
    size_t uLines = 0;
    // Resuming the search at u + 1 finds the next occurrence rather than the same one again.
    for (size_t u = sOut.find("IOP Buffer full"); u != std::string::npos;
         u = sOut.find("IOP Buffer full", u + 1))
    {
        ++uLines;
    }
    EXPECT_EQ(uLines, 4u);
    ASSERT_EQ(batches_.size(), 1u);
    const Commands& sent = batches_[0];
    // 127 effects and two stops, with no status request at the end.
    ASSERT_EQ(sent.size(), 129u);
    // Loop index 126 is the last effect that fitted, and its arguments must be whole.
    EXPECT_EQ(sent[126], (SoundTestCommand{0, {126, 12, 1, 1, 2048, 0}}));
    EXPECT_EQ(sent[127], (SoundTestCommand{4, {1}}));
    EXPECT_EQ(sent[128], (SoundTestCommand{4, {2}}));
    EXPECT_TRUE(Queued().empty());
}

// Separates the two ways a flush can fail: -1 means the link is busy and the queue is kept, -2
// means the call was refused and the queue is lost.
TEST_F(SoundClientTest, ABusyLinkKeepsTheBatchUntilTheCallCompletes)
{
    Iop_HoldReplies(true);
    SOUND_PlaySFX(1, 12, 1, 1, 2048, 0, 0);
    // This flush starts the call, which then stays open because replies are held. The stop queued
    // next must wait for a later batch.
    ASSERT_GE(FlushIOPCommand(1), 0);
    SOUND_StopSound(12);
    EXPECT_EQ(FlushIOPCommand(1), -1);
    // Queues an explicit status request, which the later flush finds and so adds none of its own.
    SOUND_GetStatus(0, 0);
    EXPECT_EQ(FlushIOPCommand(0), -1);
    // The first batch was accepted by the link but is not recorded here until replies are
    // released.
    EXPECT_EQ(batches_.size(), 0u);
    Iop_HoldReplies(false);
    // With replies released, the open call completes and this flush can send the waiting commands,
    // giving two batches in all.
    ASSERT_GE(FlushIOPCommand(0), 0);
    ASSERT_EQ(batches_.size(), 2u);
    EXPECT_EQ(batches_[1], (Commands{{4, {12}}, {9, {0, 0}}}))
        << "everything queued while busy, and no second status request";

    // A call the link refuses drops its batch with one line.
    Iop_RefuseCalls(1);
    SOUND_StopSound(13);
    testing::internal::CaptureStdout();
    EXPECT_EQ(FlushIOPCommand(0), -2);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("refused"), std::string::npos);
    ASSERT_GE(FlushIOPCommand(0), 0);
    // The stop for channel 13 is not sent again; the flush carries only its own status request.
    EXPECT_EQ(batches_.back(), (Commands{{9, {0xFFFF, 0}}}));
}

// One step of a status-copy sequence: the block the module answers, then what a probe reads.
struct CopyStep
{
    SoundTestBlock block;
    int iExpected;
};

// A start state and a series of blocks, with one value watched throughout. The probe is a
// function, not a stored value, because it has to be read afresh after each block.
struct CopyCase
{
    const char* pszName;
    std::function<void()> setUp;
    std::function<int()> probe;
    // What the probe reads after setUp and before a block arrives, which shows the client's own
    // immediate change.
    int iBefore;
    std::vector<CopyStep> steps;
};

// Builds a block listing just the given records. Leaving a stream out is how the tests tell the
// client that it has ended.
SoundTestBlock Listing(uint32_t uiCounter, std::vector<SoundTestBlock::Record> records)
{
    SoundTestBlock b;
    b.uiCounter = uiCounter;
    b.records = std::move(records);
    return b;
}

// Builds a block with no records added and one channel's key state set. iChannel indexes the array
// unchecked.
SoundTestBlock Keys(uint32_t uiCounter, int iChannel, int iKey)
{
    SoundTestBlock b;
    b.uiCounter = uiCounter;
    b.aiKey[iChannel] = iKey;
    return b;
}

// The client updates its state when a command is queued, so a block made before the module acted
// on it could undo that. These sequences pin down which values survive a block and for how long.
TEST_F(SoundClientTest, StatusCopySequences)
{
    const SoundTestBlock::Record kStream3 = {3, 5, 44, 0, true, 0};
    const SoundTestBlock::Record kStream4 = {4, 6, 45, 0, true, 0};
    // Returns a probe for one stream. The number is captured by value, since the probe outlives
    // this call.
    auto status = [](int s) { return [s] { return int(SOUND_client.SOUND_STREAM_STATUS[s]); }; };
    // In the first case counter 5 is applied once; its second block, though empty, is ignored, and
    // only counter 6 frees the stream. A key-on needs two blocks without a key to go from 3
    // through 4 to 0, whereas a reported key replaces the 3 at once.
    const std::vector<CopyCase> cases = {
        {"a repeated counter changes nothing",
         [] {},
         status(3),
         0,
         {{Listing(5, {kStream3}), 1}, {Listing(5, {}), 1}, {Listing(6, {}), 0}}},
        {"a stop survives blocks that still list the stream",
         [] { SOUND_StopStream(3); },
         status(3),
         3,
         {{Listing(2, {kStream3}), 3}, {Listing(3, {kStream3}), 3}, {Listing(4, {}), 0}}},
        {"a start stays at 2 until listed",
         [] { SOUND_PlayStream(45, 4, 6, 0, 0, 2048, 0, 0, 0); },
         status(4),
         2,
         {{Listing(2, {}), 2}, {Listing(3, {kStream4}), 1}, {Listing(4, {}), 0}}},
        {"key-on 3 -> 4 -> 0",
         [] { SOUND_PlaySFX(1, 12, 1, 1, 2048, 0, 0); },
         [] { return SOUND_GetKeyStatus(12); },
         3,
         {{Keys(2, 12, 0), 4}, {Keys(3, 12, 0), 0}}},
        {"a reported key state is kept",
         [] { SOUND_PlaySFX(1, 47, 1, 1, 2048, 0, 0); },
         [] { return SOUND_GetKeyStatus(47); },
         3,
         {{Keys(2, 47, 2), 2}, {Keys(3, 0, 1), 0}}},
        {"a listed stream feeds its channel",
         [] {},
         [] { return SOUND_GetStreamChannel(5); },
         -1,
         {{Listing(2, {kStream3}), 3}, {Listing(3, {}), -1}}},
        {"a client-set address is kept over one copy",
         [] { SOUND_SetEEWriteAddress(0x1234); },
         [] { return int(SOUND_client.SOUND_EE_ADDR); },
         0x1234,
         {{[]
           {
               // Both blocks carry the same address and differ in counter only, so the later
               // change to 0x9999 shows that the client's value is protected for one copy and no
               // longer.
               SoundTestBlock b;
               b.uiCounter = 2;
               b.uiEeAddr = 0x9999;
               return b;
           }(),
           0x1234},
          {[]
           {
               SoundTestBlock b;
               b.uiCounter = 3;
               b.uiEeAddr = 0x9999;
               return b;
           }(),
           0x9999}}},
    };
    for (const CopyCase& c : cases)
    {
        // Starts the client afresh for each case. Without this, the last counter and stream states
        // of one case would affect the next, and a block with a repeated counter would be ignored.
        ASSERT_EQ(SOUND_InitIOP(), 1);
        ASSERT_EQ(SOUND_SetMaxStreamLimit(10), 0);
        c.setUp();
        EXPECT_EQ(c.probe(), c.iBefore) << c.pszName;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            Answer(c.steps[i].block);
            EXPECT_EQ(c.probe(), c.steps[i].iExpected) << c.pszName << ", block " << i;
        }
    }
}

// The block links channel 5 to stream 3, so a stop by channel must be sent as a stop of stream 3.
// The link is cut at once, without waiting for another block, which is why a second stop is
// refused instead of queued.
TEST_F(SoundClientTest, StopByChannelFollowsTheListedStream)
{
    Answer(Listing(2, {{3, 5, 44, 0, true, 0}}));
    EXPECT_EQ(SOUND_StopStream(64 + 5), 0);
    EXPECT_EQ(Queued(), (Commands{{5, {3}}}));
    EXPECT_EQ(SOUND_GetStreamChannel(5), -1);
    EXPECT_EQ(SOUND_client.SOUND_STREAM_STATUS[3], SOUND_STREAM_STOPPING);
    EXPECT_EQ(SOUND_StopStream(64 + 5), -1) << "the channel is unmapped now";
}

TEST_F(SoundClientTest, AMalformedStatusBlockIsDroppedWithOneLine)
{
    struct BadCase
    {
        const char* pszName;
        // Alters the block's words after they are built, to make contents that are out of range.
        std::function<void(std::vector<uint32_t>*)> spoil;
    };
    // Word 0 is the record count, where 49 is one more than the 48 allowed. In a record's word the
    // stream starts at bit 4 and the channel at bit 10, so each of the last two cases breaks one
    // field and leaves the other valid.
    const std::vector<BadCase> cases = {
        {"too many records", [](std::vector<uint32_t>* w) { (*w)[0] = 49; }},
        {"records past the block", [](std::vector<uint32_t>* w) { (*w)[0] = 0xFFFFFFFF; }},
        {"too many buffers", [](std::vector<uint32_t>* w) { (*w)[6 + 67] = 49; }},
        {"a record's stream 50",
         [](std::vector<uint32_t>* w) { (*w)[1] = (50u << 4) | (2u << 10); }},
        {"a record's channel 48",
         [](std::vector<uint32_t>* w) { (*w)[1] = (2u << 4) | (48u << 10); }},
    };
    // Puts stream 4 at starting and channel 6 at key requested, the states that must outlast the
    // bad blocks.
    SOUND_PlayStream(45, 4, 6, 0, 0, 2048, 0, 0, 0);
    for (const BadCase& c : cases)
    {
        // Counter 7 can be reused in each round because a dropped block leaves the last counter at
        // 0.
        SoundTestBlock good = Listing(7, {{2, 2, 44, 0, true, 0}});
        good.aiKey[6] = 1;
        std::vector<uint32_t> words = good.Words();
        c.spoil(&words);
        // Sets the raw words directly, as the spoiled block no longer matches the structure it
        // came from.
        reply_ = words;
        testing::internal::CaptureStdout();
        ASSERT_GE(FlushIOPCommand(0), 0);
        const std::string sOut = testing::internal::GetCapturedStdout();
        EXPECT_NE(sOut.find("status block dropped"), std::string::npos) << c.pszName;
        EXPECT_EQ(std::count(sOut.begin(), sOut.end(), '\n'), 1) << c.pszName;
        EXPECT_EQ(SOUND_client.SOUND_STREAM_STATUS[4], SOUND_STREAM_STARTING) << c.pszName;
        // A valid block would have set this key to 1 and the counter to 7. These two checks show
        // that nothing was copied before the fault was found; the starting stream would have
        // stayed at 2 anyway, being unlisted.
        EXPECT_EQ(SOUND_GetKeyStatus(6), SOUND_KEY_REQUESTED) << c.pszName;
        EXPECT_EQ(SOUND_client.SOUND_LastCounter, 0u) << c.pszName;
    }
}

TEST_F(SoundClientTest, VolumeAndPitchArithmetic)
{
    struct ScaleCase
    {
        int iMaster, iVol, iExpected;
    };
    // Up to 16,383 the result is volume x master / 4096. From 16,384 the distance to 32,767 is
    // scaled: 32767 - 16383 x 2048 / 4096 = 32767 - 8191. A master of 0 therefore gives 0 below
    // the switch and 32,767 from it on.
    for (const ScaleCase& c : std::vector<ScaleCase>{{4096, 1000, 1000},
                                                     {2048, 1000, 500},
                                                     {2048, -1001, -500},  // toward zero
                                                     {0, 16383, 0},
                                                     {0, 16384, 32767},
                                                     {2048, 16384, 32767 - 8191},
                                                     {2048, 32767, 32767},
                                                     {4096, 20000, 20000}})
    {
        EXPECT_EQ(SOUND_ScaleVol(c.iMaster, c.iVol), c.iExpected) << c.iMaster << " x " << c.iVol;
    }
    struct HzCase
    {
        uint32_t uiHz, uiExpected;
    };
    // The pitch is Hz x 4096 / 48000, rounded down: 22,050 gives 1881.6, hence 1881.
    for (const HzCase& c :
         std::vector<HzCase>{{22050, 1881}, {24000, 2048}, {48000, 4096}, {44100, 3763}, {0, 0}})
    {
        EXPECT_EQ(SOUND_HzToSPU(c.uiHz), c.uiExpected) << c.uiHz;
    }
    // An ungrouped channel sends its volumes as given; a grouped one stores them for re-mixing.
    SOUND_client.SOUND_MasterVolumeLeft[3] = 1024;
    SOUND_SetSPUChannelVolume(9, 300, 400);
    EXPECT_EQ(SOUND_client.SOUND_MasterL, 300);
    EXPECT_EQ(SOUND_client.SOUND_VolL[9], 0);
    // Group 4 uses index 3, so the left side becomes 4000 x 1024 / 4096 = 1000. The stored value
    // stays at the unscaled 4000, so that re-mixing does not scale it twice.
    SOUND_SetSPUChannelVolume((4u << 16) | 9, 4000, 400);
    EXPECT_EQ(SOUND_client.SOUND_MasterL, 1000);
    EXPECT_EQ(SOUND_client.SOUND_MasterR, 400);
    EXPECT_EQ(SOUND_client.SOUND_VolL[9], 4000);
}

// Builds a header file of exactly uBytes bytes from little-endian words, cut short or padded with
// zeros as needed.
std::vector<uint8_t> Header(std::vector<uint32_t> words, size_t uBytes)
{
    // The buffer first has room for the whole list, so the writes stay in bounds even when the
    // file is to be shorter; the resize afterwards makes the cut.
    std::vector<uint8_t> out(std::max(uBytes, 4 * words.size()), 0);
    for (size_t i = 0; i < words.size(); ++i)
    {
        Le_Write32(&out[4 * i], words[i]);
    }
    out.resize(uBytes);
    return out;
}

TEST_F(SoundClientTest, SoundHeadersAreReadInsideTheirFiles)
{
    // Two samples: {Size, ID, Offset, Pitch} each.
    const std::vector<uint32_t> msh = {44, 0, 2, 100, 7, 0, 22050, 200, 8, 112, 24000};
    SOUND_MSH_INFO info{};
    std::vector<uint8_t> good = Header(msh, 44);
    EXPECT_EQ(SOUND_GetMSHSampleCount(good.data(), 44), 2);
    // The index counts from 0, so 1 selects the second sample. Three leading words and two records
    // of four make the 44 bytes.
    ASSERT_EQ(SOUND_GetMSHInfo(good.data(), 44, &info, 1), 0);
    EXPECT_EQ(info.Size, 200u);
    EXPECT_EQ(info.ID, 8u);
    EXPECT_EQ(info.Offset, 112u);
    EXPECT_EQ(info.Pitch, 24000u);
    EXPECT_EQ(SOUND_PatchMSH(1, 30, good.data(), 44, 0x70810), 0);
    // The effect number is the caller's 30, not the header's ID 8. The sample's offset is added to
    // the base address: 0x70810 + 112 = 0x70880.
    EXPECT_EQ(Queued(), (Commands{{28, {30, 0x7, 0x0810 + 112}}}));

    struct BadHeader
    {
        const char* pszName;
        std::vector<uint8_t> bytes;
        // An index of a sample or file, not a byte offset.
        int iOffset;
        const char* pszPrinted;
    };
    std::vector<uint32_t> huge = msh;
    // At 16 bytes a record this count makes 2^32 bytes, which wraps to 0 in 32 bits. A size check
    // done in 32-bit arithmetic would let it through.
    huge[2] = 0x10000000;
    // The 43-byte file is refused even for sample 0, which lies wholly inside it: the full list
    // must fit before a record is read.
    const std::vector<BadHeader> badMsh = {
        {"a record past the end", Header(msh, 43), 0, "cannot hold 2 samples"},
        {"a count past the end", Header(huge, 44), 0, "cannot hold 268435456"},
        {"shorter than its words", Header(msh, 8), 0, "too short"},
        {"sample 2 of 2", Header(msh, 44), 2, "Header file contains 2 sample data packets"},
        {"sample -1", Header(msh, 44), -1, "SOUND_GetMSHInfo"},
    };
    // Clears the patch queued above, so that the empty-queue check in the loop is meaningful.
    ASSERT_GE(FlushIOPCommand(0), 0);
    for (const BadHeader& c : badMsh)
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(SOUND_GetMSHInfo(c.bytes.data(), uint32_t(c.bytes.size()), &info, c.iOffset), -1)
            << c.pszName;
        // Patching reads the same header and must refuse it too, without queueing a command. The
        // text check below covers the output of both calls together.
        EXPECT_EQ(SOUND_PatchMSH(c.iOffset, 1, c.bytes.data(), uint32_t(c.bytes.size()), 0), -1)
            << c.pszName;
        EXPECT_NE(testing::internal::GetCapturedStdout().find(c.pszPrinted), std::string::npos)
            << c.pszName;
        EXPECT_TRUE(Queued().empty()) << c.pszName;
    }

    // Three file ids after the six words.
    const std::vector<uint32_t> mih = {36, 0, 3, 32000, 512, 2, 54, 55, 56};
    SOUND_MIH_INFO track{};
    std::vector<uint8_t> goodMih = Header(mih, 36);
    // Index 2 picks the last of the three ids, in the final four bytes of the 36.
    ASSERT_EQ(SOUND_GetMIHInfo(goodMih.data(), 36, &track, 2), 0);
    EXPECT_EQ(track.ID, 56u);
    EXPECT_EQ(track.Pitch, 32000u);
    EXPECT_EQ(track.TrackSize, 512u);
    EXPECT_EQ(track.Tracks, 2u);
    // One byte short cuts the last id, which refuses file 0 as well; index 3 is the first past the
    // list.
    const std::vector<BadHeader> badMih = {
        {"an id past the end", Header(mih, 35), 0, "cannot hold 3 file ids"},
        {"shorter than its words", Header(mih, 20), 0, "too short"},
        {"file 3 of 3", Header(mih, 36), 3, "You requested ID info for file 3"},
    };
    for (const BadHeader& c : badMih)
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(SOUND_GetMIHInfo(c.bytes.data(), uint32_t(c.bytes.size()), &track, c.iOffset), -1)
            << c.pszName;
        EXPECT_NE(testing::internal::GetCapturedStdout().find(c.pszPrinted), std::string::npos)
            << c.pszName;
    }
}

TEST_F(SoundClientTest, StreamInfoAndExternalLoadRequests)
{
    SoundTestBlock b = Listing(2, {{9, 0, 44, 126, true, 2}});
    b.uiCdBits = 2;
    b.iRequestLoad = 9;
    b.uiLoadType = 126;
    b.uiDataCheck = 5;
    b.uiDataAddress = 0x4000;
    b.uiDataSize = 2048;
    Answer(b);
    SOUND_STREAM_INFO info{};
    ASSERT_EQ(SOUND_GetStreamInfo(9, &info), 0);
    EXPECT_EQ(info.Status, 1);
    EXPECT_EQ(info.FileID, 44u);
    EXPECT_EQ(info.Type, 126);
    EXPECT_EQ(info.Active, 1);
    EXPECT_EQ(info.CDAccess, 2);
    EXPECT_EQ(info.CDChannel, 9);
    EXPECT_EQ(info.CDInternalError, 1);
    testing::internal::CaptureStdout();
    // Stream 10 is just past the limit, so the call reports failure although it still fills the
    // disc fields.
    EXPECT_EQ(SOUND_GetStreamInfo(10, &info), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Only NON-STREAM related info is valid"),
              std::string::npos);
    EXPECT_EQ(info.CDInternalError, 1) << "the disc fields are filled for any stream";

    // Type 126 answers 1 and, further down, type 124 answers 0, while -1 means there is nothing to
    // load. The call also copies the request's address, size and stream for the caller to use.
    EXPECT_EQ(SOUND_ReadyToLoad(), 1);
    EXPECT_EQ(SOUND_client.SOUND_TempBuffer, 0x4000u);
    EXPECT_EQ(SOUND_client.SOUND_TempSize, 2048u);
    EXPECT_EQ(SOUND_client.SOUND_TempStream, 9);
    EXPECT_EQ(SOUND_ReadyToLoad(), -1) << "the same request again is nothing new";
    // The counter must move on, or the client would ignore the block as a repeat.
    b.uiCounter = 3;
    b.uiLoadType = 124;
    Answer(b);
    EXPECT_EQ(SOUND_ReadyToLoad(), 0);
    b.uiCounter = 4;
    b.iRequestLoad = -1;
    Answer(b);
    EXPECT_EQ(SOUND_ReadyToLoad(), -1);
    // With no stream asking, the remembered stream is cleared too, so 9 does not linger from the
    // earlier request.
    EXPECT_EQ(SOUND_client.SOUND_TempStream, -1);
}

TEST_F(SoundClientTest, NoBindEndsStartUpWithOneLine)
{
    Iop_Reset();  // the module is no longer loaded
    testing::internal::CaptureStderr();
    // 0 is the failure result; a successful start returns 1.
    EXPECT_EQ(SOUND_InitIOP(), 0);
    const std::string sErr = testing::internal::GetCapturedStderr();
    EXPECT_NE(sErr.find("sceSifBindRpc"), std::string::npos);
    // Counting line ends catches repeated messages, which the search for the text alone would
    // miss.
    EXPECT_EQ(std::count(sErr.begin(), sErr.end(), '\n'), 1);
}

}  // namespace
