// The replay ring on an owner of the test's own: records of chosen sizes carrying their frame,
// a static block with a pattern, and a replay callback that notes what it was handed.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "src/core/util/Event.h"
#include "src/replay/Replay.h"

namespace
{

// The whole static entry, header included, so the pattern fills only kStaticSize -
// REPLAY_ENTRY_HEADER_SIZE bytes. Frame records must stay behind these 100 bytes.
constexpr int32_t kStaticSize = 100;
constexpr uint8_t kStaticByte = 0x5A;

// Counts the header as well as the data. Tests change it between updates to make a single record
// too small or too large; SetUp puts it back to 500.
int32_t g_iRecordSize = 500;    // what the frame callback answers
std::vector<int32_t> g_played;  // frames of the records the replay callback was handed
// Operations in the order the replay callback received them, so a test can tell that the static
// block came before the first frame.
std::vector<int32_t> g_ops;
int g_hits = 0;
std::vector<std::pair<int, int>> g_catches;

// Fills the entry it is handed and answers its full size. The frame it stores is the absolute one
// passed in, whereas the ring's own entry frame counts from the start of the recording.
int32_t RecordCallback(tag_Replay_Object*, int32_t iOperation, int8_t* pentry, float fFrame)
{
    switch (iOperation)
    {
    case REPLAY_OP_RECORD_STATIC:
        std::memset(pentry + REPLAY_ENTRY_HEADER_SIZE, kStaticByte,
                    kStaticSize - REPLAY_ENTRY_HEADER_SIZE);
        return kStaticSize;
    case REPLAY_OP_RECORD_FRAME:
    {
        // The data part carries the frame it was written for.
        const int32_t iFrame = static_cast<int32_t>(fFrame);
        // Sizes without room for the four data bytes, such as 0 or -4, leave the entry untouched.
        // Oversized answers such as 4000 still write only these four bytes, so the callback itself
        // never fills the size it claims.
        if (g_iRecordSize >= REPLAY_ENTRY_HEADER_SIZE + 4)
        {
            std::memcpy(pentry + REPLAY_ENTRY_HEADER_SIZE, &iFrame, sizeof iFrame);
        }
        return g_iRecordSize;
    }
    default: return REPLAY_ENTRY_HEADER_SIZE;
    }
}

float ReplayCallback(int32_t iOperation, int8_t* pentry, float)
{
    g_ops.push_back(iOperation);
    if (iOperation == REPLAY_OP_PLAY_FRAME)
    {
        // The frame is looked up through the global Replay_replay, so this callback suits only
        // playback of that object, not of a copy.
        g_played.push_back(Replay_siGetReplayEntryFrame(&Replay_replay, pentry));
    }
    return 0.0f;
}

// SetUp subscribes to just the hit and catch types, which is why everything that is not a hit is
// noted as a catch with its first two parameters.
int OnEvent(Event_structEvent* pevent)
{
    if (pevent->nID == EVENT_TYPE_Replay_kHit)
    {
        ++g_hits;
    }
    else
    {
        g_catches.emplace_back(pevent->anParameter[0], pevent->anParameter[1]);
    }
    return 0;
}

// Gives each test a fresh global ring over a 16384-byte buffer. With 500-byte records at most 32
// fit behind the static block, (16384 - 100) / 500, so recordings of 61 or 201 frames wrap while
// one of 21 does not.
class ReplayRing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Event_Init();
        // No count is passed along, so the Null type at the end closes the list.
        static const Event_enumType kTypes[] = {EVENT_TYPE_Replay_kHit, EVENT_TYPE_Replay_kCatch,
                                                EVENT_TYPE_Null};
        Event_Subscribe(&m_subscriber, "ring test", OnEvent, kTypes);
        g_iRecordSize = 500;
        g_played.clear();
        g_ops.clear();
        g_hits = 0;
        g_catches.clear();
        // Must come before Replay_InitRecorder, as clearing the object afterwards would wipe the
        // buffer just given to it.
        Replay_replay = {};
        m_buffer.assign(16384, 0);
        Replay_InitRecorder(&Replay_replay, m_buffer.data(), static_cast<int32_t>(m_buffer.size()));
    }
    void TearDown() override
    {
        Event_Init();
        // The object is global and outlives the fixture, so it must not keep pointing into
        // m_buffer, which is destroyed with the test.
        Replay_replay = {};
    }

    // Records frames iFirst..iLast (the recording starts at iFirst).
    static void Record(int iFirst, int iLast)
    {
        Replay_StartRecording(&Replay_replay, RecordCallback, iFirst);
        // Starting already writes the record for iFirst, so the updates begin one frame later;
        // Record(0, 20) yields 21 records.
        for (int f = iFirst + 1; f <= iLast; ++f)
        {
            Replay_Update(&Replay_replay, static_cast<float>(f));
        }
        Replay_StopRecording(&Replay_replay, iLast + 1);
    }

    // The frames of the list from the oldest, checking the links both ways.
    static std::vector<int32_t> Frames(const tag_Replay_Object* r)
    {
        std::vector<int32_t> out;
        const int8_t* pprev = nullptr;
        // On the first pass pprev is null, which also demands that the oldest entry has no older
        // one. After the last pass it holds the newest entry, or null for an empty list, and is
        // compared with Replay_GetLastEntry.
        for (int8_t* p = Replay_GetFirstEntry(r); p != nullptr; p = Replay_GetNewerEntry(r, p))
        {
            EXPECT_EQ(Replay_GetOlderEntry(r, p), pprev);
            out.push_back(Replay_siGetReplayEntryFrame(r, p));
            pprev = p;
        }
        EXPECT_EQ(pprev, Replay_GetLastEntry(r));
        EXPECT_EQ(static_cast<int>(out.size()), r->FrameLinkList.iCount);
        return out;
    }

    // The ring works directly in this memory, so it must not be resized after SetUp.
    std::vector<int8_t> m_buffer;
    Event_tSubscriberData m_subscriber{};
};

TEST_F(ReplayRing, ARecordingLongerThanTheBufferKeepsItsNewestFramesAndTheStaticBlock)
{
    // 201 records of 500 bytes need far more than the buffer holds, so the ring has to wrap and
    // drop old records many times over.
    Record(1000, 1200);
    const std::vector<int32_t> frames = Frames(&Replay_replay);
    ASSERT_FALSE(frames.empty());
    // Frames count from the recording's start; the newest survive, consecutive.
    EXPECT_EQ(frames.back(), 200);
    EXPECT_GT(frames.front(), 0) << "the oldest records were dropped";
    for (size_t i = 1; i < frames.size(); ++i)
    {
        EXPECT_EQ(frames[i], frames[i - 1] + 1);
    }
    EXPECT_EQ(Replay_f32GetFirstFrame(&Replay_replay), static_cast<float>(frames.front()));
    EXPECT_EQ(Replay_f32GetLastFrame(&Replay_replay), 200.0f);
    // Every kept record is whole: its data still names its own frame, it lies behind the static
    // block and before the buffer's end.
    std::set<const int8_t*> starts;
    for (int8_t* p = Replay_GetFirstEntry(&Replay_replay); p != nullptr;
         p = Replay_GetNewerEntry(&Replay_replay, p))
    {
        int32_t iFrame;
        std::memcpy(&iFrame, p + REPLAY_ENTRY_HEADER_SIZE, sizeof iFrame);
        // Data written for frame 1200 belongs to the entry numbered 200. A newer record that
        // overwrote part of a kept one would break this match.
        EXPECT_EQ(iFrame - 1000, Replay_siGetReplayEntryFrame(&Replay_replay, p));
        EXPECT_GE(p, m_buffer.data() + kStaticSize);
        EXPECT_LE(p + Replay_iGetEntrySize(p), m_buffer.data() + m_buffer.size());
        starts.insert(p);
    }
    EXPECT_EQ(starts.size(), frames.size());
    for (int i = REPLAY_ENTRY_HEADER_SIZE; i < kStaticSize; ++i)
    {
        ASSERT_EQ(static_cast<uint8_t>(m_buffer[i]), kStaticByte) << "static byte " << i;
    }
}

// The links are offsets inside the buffer: a copy of the buffer reads as the same ring.
TEST_F(ReplayRing, LinksAreOffsetsSoACopiedBufferReadsTheSame)
{
    Record(0, 60);
    tag_Replay_Object copy = Replay_replay;
    std::vector<int8_t> other = m_buffer;
    // From here the copy shares nothing with the original buffer. The 61 records have wrapped, so
    // links across the wrap are covered too.
    copy.ps8ReplayBuffer = other.data();
    const std::vector<int32_t> frames = Frames(&Replay_replay);
    EXPECT_EQ(Frames(&copy), frames);
    for (int8_t* p = Replay_GetFirstEntry(&copy); p != nullptr; p = Replay_GetNewerEntry(&copy, p))
    {
        // Equal frame lists alone would not prove the point: links stored as absolute addresses
        // would lead back into the original buffer and read the same frames there.
        ASSERT_GE(p, other.data());
        ASSERT_LT(p, other.data() + other.size());
    }
}

TEST_F(ReplayRing, TheCursorLandsOnTheOlderRecordBetweenAndOnTheEndsOutside)
{
    // Records at frames 0, 2, 4 and 6.
    Replay_StartRecording(&Replay_replay, RecordCallback, 0);
    for (int f = 2; f <= 6; f += 2)
    {
        Replay_Update(&Replay_replay, static_cast<float>(f));
    }
    Replay_StopRecording(&Replay_replay, 7);
    Replay_StartReplay(&Replay_replay, ReplayCallback, 0.0f);
    ASSERT_EQ(Replay_replay.bReplaying, 1);
    EXPECT_EQ(g_ops, (std::vector<int32_t>{REPLAY_OP_PLAY_STATIC, REPLAY_OP_PLAY_FRAME}));
    EXPECT_EQ(g_played, std::vector<int32_t>{0});
    EXPECT_EQ(Replay_replay.bRestoreScreen, 1);
    // The order of the cases matters, because each update searches from the record the previous
    // one left. Frame 4 appears twice: reached from record 6 it gives 4, reached from record 2 it
    // gives 2.
    const struct
    {
        float fFrame;
        int32_t iExpected;
    } kCases[] = {
        {3.0f, 2},    // between 2 and 4: the older
        {5.5f, 4},    //
        {1.0f, 0},    // backwards
        {-5.0f, 0},   // before the oldest
        {100.0f, 6},  // after the newest
        {4.0f, 4},    // from above onto a record: that record
        {2.0f, 2},    //
        {4.0f, 2},    // from below: the newest record below it (the weight then is 1)
    };
    for (const auto& c : kCases)
    {
        g_played.clear();
        Replay_Update(&Replay_replay, c.fFrame);
        // Comparing the whole vector also checks that an update hands over exactly one record.
        EXPECT_EQ(g_played, std::vector<int32_t>{c.iExpected}) << "frame " << c.fFrame;
        EXPECT_EQ(Replay_replay.fReplayFrame, c.fFrame);
    }
}

TEST_F(ReplayRing, TheHitCueFiresOnceGoingForwardNeverOnAJumpOrBackwards)
{
    Record(0, 20);
    Replay_replay.s32HitEventFrame = 10;
    // The count is the index of the last cue, so -1 stands for none and the first added cue goes
    // to index 0.
    Replay_replay.s32GloveSoundCount = -1;
    Replay_AddGloveSoundEvent(&Replay_replay, 12, 7, 8);
    Replay_StartReplay(&Replay_replay, ReplayCallback, 0.0f);
    // The start itself is no step: from the newest frame to the oldest fires nothing.
    for (int f = 0; f <= 20; ++f)
    {
        Replay_Update(&Replay_replay, static_cast<float>(f));
    }
    EXPECT_EQ(g_hits, 1);
    EXPECT_EQ(g_catches, (std::vector<std::pair<int, int>>{{7, 8}}));

    // Playback is not restarted between cases, so the first step of each one moves from where the
    // last case ended. Those moves must not fire either: "standing on it" begins with a jump from
    // 9 to 12, across the cue at 10.
    const struct
    {
        const char* what;
        std::vector<float> steps;
        int iHits;
    } kCases[] = {
        {"half frames", {9.0f, 9.5f, 10.0f, 10.5f}, 1},
        {"a jump of two", {9.0f, 11.0f}, 0},
        {"a jump of three", {8.0f, 11.0f}, 0},
        {"backwards", {11.0f, 10.0f, 9.0f}, 0},
        {"standing on it", {12.0f, 10.0f, 10.0f}, 0},
        {"onto it from just below", {9.9f, 10.0f}, 1},
    };
    for (const auto& c : kCases)
    {
        g_hits = 0;
        for (float f : c.steps)
        {
            Replay_Update(&Replay_replay, f);
        }
        EXPECT_EQ(g_hits, c.iHits) << c.what;
    }
}

TEST_F(ReplayRing, CatchCuesPastThirtyTwoAreCountedNeverWritten)
{
    Record(0, 60);
    Replay_replay.s32GloveSoundCount = -1;
    const tag_Replay_GloveSoundEvent kGuard = {-7, -7, -7};
    for (tag_Replay_GloveSoundEvent& e : Replay_replay.aeventGlove)
    {
        e = kGuard;
    }
    const int32_t iBefore = Replay_replay.bRunnerUnstable;  // the field after the cues' block
    // Cue i sits at frame i + 1 and carries i as its first parameter. Starting from -1, forty
    // calls bring the count to 39, though only indexes 0 to 31 have a place in the array.
    for (int i = 0; i < 40; ++i)
    {
        Replay_AddGloveSoundEvent(&Replay_replay, i + 1, i, 0);
    }
    EXPECT_EQ(Replay_replay.s32GloveSoundCount, 39);
    EXPECT_EQ(Replay_replay.aeventGlove[31].s32Param1, 31);
    EXPECT_EQ(Replay_replay.bRunnerUnstable, iBefore);
    Replay_StartReplay(&Replay_replay, ReplayCallback, 0.0f);
    // The oldest records are gone by now, yet the cues from frame 1 on must still play: they
    // follow the replay frame, not the records that were kept. The last one stored, 31, plays at
    // frame 32.
    for (int f = 0; f <= 60; ++f)
    {
        Replay_Update(&Replay_replay, static_cast<float>(f));
    }
    ASSERT_EQ(g_catches.size(), 32u) << "only the stored cues play";
    EXPECT_EQ(g_catches.back().first, 31);
}

TEST_F(ReplayRing, NoPlaybackWhileRecordingAndRecordingTakesPrecedence)
{
    Replay_StartRecording(&Replay_replay, RecordCallback, 0);
    Replay_Update(&Replay_replay, 1.0f);
    // Refused outright while recording: not even the static block reaches the callback.
    Replay_StartReplay(&Replay_replay, ReplayCallback, 0.0f);
    EXPECT_EQ(Replay_replay.bReplaying, 0);
    EXPECT_TRUE(g_ops.empty());
    // A playback step asked for while recording records instead.
    Replay_Update(&Replay_replay, 2.0f);
    EXPECT_EQ(Frames(&Replay_replay), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(g_ops.empty());
}

TEST_F(ReplayRing, ARecordOfABadSizeEndsTheRecordingWithoutRecords)
{
    const struct
    {
        int32_t iSize;
        bool bOk;
    } kCases[] = {{11, false}, {0, false}, {-4, false}, {2049, false}, {12, true}, {2048, true}};
    for (const auto& c : kCases)
    {
        g_iRecordSize = 500;
        Replay_StartRecording(&Replay_replay, RecordCallback, 0);
        Replay_Update(&Replay_replay, 1.0f);
        // Two good records exist at this point. A bad size for the third discards them as well, so
        // no replay frames remain. The good sizes come last, which shows that an earlier failure
        // does not stick to the object.
        g_iRecordSize = c.iSize;
        Replay_Update(&Replay_replay, 2.0f);
        Replay_Update(&Replay_replay, 3.0f);
        EXPECT_EQ(Replay_replay.bRecording, c.bOk ? 1 : 0) << c.iSize;
        EXPECT_EQ(Replay_bHasReplayFrames(&Replay_replay), c.bOk ? 1 : 0) << c.iSize;
        EXPECT_EQ(Replay_replay.bFailed, c.bOk ? 0 : 1) << c.iSize;
        Replay_StopRecording(&Replay_replay, 4);
    }
    // The first record is checked as well.
    g_iRecordSize = 4000;
    // The start asks for the static block and the first frame at once, so the oversized answer
    // ends the recording before any update.
    Replay_StartRecording(&Replay_replay, RecordCallback, 0);
    EXPECT_EQ(Replay_replay.bRecording, 0);
    EXPECT_EQ(Replay_bHasReplayFrames(&Replay_replay), 0);
}

TEST_F(ReplayRing, ARecordingPastSixteenBitFramesStops)
{
    g_iRecordSize = 16;
    Replay_StartRecording(&Replay_replay, RecordCallback, 100);
    // The limit applies to the frame counted from the start at 100, not to the absolute one, so
    // this record gets exactly REPLAY_MAX_FRAME. One frame more stops the recording but keeps what
    // was recorded.
    Replay_Update(&Replay_replay, 100.0f + REPLAY_MAX_FRAME);
    EXPECT_EQ(Replay_replay.bRecording, 1);
    EXPECT_EQ(Replay_f32GetLastFrame(&Replay_replay), static_cast<float>(REPLAY_MAX_FRAME));
    Replay_Update(&Replay_replay, 101.0f + REPLAY_MAX_FRAME);
    EXPECT_EQ(Replay_replay.bRecording, 0);
    EXPECT_EQ(Replay_f32GetLastFrame(&Replay_replay), static_cast<float>(REPLAY_MAX_FRAME))
        << "no frame number wrapped to 0";
}

TEST_F(ReplayRing, NoBufferRecordsNothing)
{
    // Replaces the buffer from SetUp. The size stays large on purpose, so it is the null pointer
    // alone that must prevent recording.
    Replay_InitRecorder(&Replay_replay, nullptr, 409600);
    Replay_StartRecording(&Replay_replay, RecordCallback, 0);
    Replay_Update(&Replay_replay, 1.0f);
    EXPECT_EQ(Replay_replay.bRecording, 0);
    EXPECT_EQ(Replay_bHasReplayFrames(&Replay_replay), 0);
    EXPECT_EQ(Replay_GetFirstEntry(&Replay_replay), nullptr);
}

}  // namespace
