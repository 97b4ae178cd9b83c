// Streamed voices through the audio update in game mode, on the in-process module: creation,
// plays, stitched pairs, the queue of five, the start timeout, pause, volume and shut-down.

#include <algorithm>

#include "platform/sound/Sound.h"
#include "src/audio/Audio.h"
#include "src/core/main/Main.h"
#include "src/shell/ShellGame.h"
#include "tests/audio/AudioTestKit.h"

namespace
{

// Command ids as they appear in SoundTestCommand::iId; the tests pick commands out of the recorded
// batches by them.
constexpr int kPlayStream = 1;
constexpr int kSetVolume = 2;
constexpr int kSetPitch = 3;
constexpr int kStopStream = 5;
constexpr int kAllocateStreamBuffer = 13;
constexpr int kCloseStreamBuffer = 15;
constexpr int kCreateFileInfo = 31;
constexpr int kFreeFileId = 32;
constexpr int kSetFileOffset = 41;
// The sound chip's pitch 4,096 plays at 48 kHz, so a 24 kHz clip needs half of it.
constexpr int kPitch24k = 2048;

// Puts the audio into game mode on the default disc and notes the next free sound address and file
// id, so that tests can state their expectations relative to them.
class AudioVoices : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        Boot();
        Audio_Forget();
        ASSERT_EQ(Audio_Init(), 1);
        Audio_ShellToGame();
        Tick();
        // Read after the switch to game mode, so anything the switch itself reserves is already
        // counted, and before a test creates its first voice.
        uiFirstBuffer = ClVagFileManager::m_iCurrentSPUAddr;
        iFirstFileId = ClVagFileManager::iVagFile;
        ClearSent();
    }
    void TearDown() override
    {
        Audio_Forget();
        AudioTest::TearDown();
    }
    // The audio update runs before the tick, so replies delivered in one frame are acted on by the
    // next frame's update.
    void Frame(int iFrames = 1)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            Audio_Update(1.0f / 60.0f);
            Tick();
        }
    }
    // The sectors of the clips started (in order), read from the offsets sent.
    std::vector<uint32_t> StartedSectors() const
    {
        std::vector<uint32_t> out;
        for (const SoundTestCommand& c : Sent(kSetFileOffset))
        {
            // The byte offset travels as two 16-bit halves, high half first: 1 and 0x1000 make
            // byte 0x11000, which is then divided down to a sector.
            out.push_back((uint32_t(c.args[1]) << 16 | c.args[2]) / AUDIO_SECTOR_BYTES);
        }
        return out;
    }
    // The clip index is 100 + iClip, so a queue entry shows which clip it came from: clip 1 is
    // 101.
    void Play(Aud_structVoice* pVoice, int iClip)
    {
        Audio_VoicePlayWithSectorInfo(pVoice, clips_[size_t(iClip)].uiBytes,
                                      clips_[size_t(iClip)].uiSector, 100 + iClip);
    }
    // Frames until the voice is free (at most iLimit); answers the frames run.
    int RunUntilFree(Aud_structVoice* pVoice, int iLimit = 200)
    {
        // A voice that is already free gives 0. Reaching iLimit does not fail by itself, so
        // callers that care compare the answer with the limit.
        int i = 0;
        while (i < iLimit && pVoice->eStatus != VOICE_STATUS_FREE)
        {
            Frame();
            ++i;
        }
        return i;
    }
    uint32_t uiFirstBuffer = 0;
    int iFirstFileId = 0;
};

TEST_F(AudioVoices, VoicesTakeStreamChannelAndBufferInTurnAndAnEighthIsRefused)
{
    // The first voice names the file and passes -1 for its index; the later ones pass no name and
    // the first one's index, which makes them share its registration.
    Aud_structVoice* pFirst = Audio_VoiceInit(73728, kClipFile, -1);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->s32DirFileIndex, iFirstFileId);
    EXPECT_EQ(pFirst->fVolume, 1.0f);
    std::vector<Aud_structVoice*> voices = {pFirst};
    for (int k = 1; k < AUDIO_MAX_VOICES; ++k)
    {
        voices.push_back(Audio_VoiceInit(73728, nullptr, pFirst->s32DirFileIndex));
        ASSERT_NE(voices.back(), nullptr);
        EXPECT_EQ(voices.back()->s32DirFileIndex, pFirst->s32DirFileIndex) << "a shared file";
    }
    EXPECT_EQ(Audio_VoiceInit(73728, nullptr, pFirst->s32DirFileIndex), nullptr)
        << "stream 9 is the disc loader's";
    EXPECT_EQ(ClVagFileManager::iVagFile, iFirstFileId + 1);
    // The allocations are only queued until this flush, and Sent would not show them before it.
    ASSERT_GE(FlushIOPCommand(0), 0);
    const std::vector<SoundTestCommand> buffers = Sent(kAllocateStreamBuffer);
    ASSERT_EQ(buffers.size(), size_t(AUDIO_MAX_VOICES));
    for (int k = 0; k < AUDIO_MAX_VOICES; ++k)
    {
        EXPECT_EQ(voices[size_t(k)]->pVagVoice->m_StreamChan, 2 + k);
        EXPECT_EQ(voices[size_t(k)]->pVagVoice->m_SPUChan, 2 + k);
        // The buffers lie end to end: voice k starts k buffer sizes after the first. The address
        // is sent as high half, then low half.
        const uint32_t uiAddr = uiFirstBuffer + uint32_t(k) * AUDIO_VOICE_BUFFER_BYTES;
        EXPECT_EQ(buffers[size_t(k)].args,
                  (std::vector<uint16_t>{uint16_t(2 + k), uint16_t(uiAddr >> 16), uint16_t(uiAddr),
                                         0, 0x8000}));
    }
    EXPECT_EQ(Sent(kCreateFileInfo).size(), 1u) << "only the first voice registers the file";
}

TEST_F(AudioVoices, AClipPlaysUnboostedAndTheVoiceFreesAtItsEnd)
{
    Aud_structVoice* pVoice = Audio_VoiceInit(73728, kClipFile, -1);
    ClearSent();
    // Set before the play, because the play command carries the volume: 4,096 x 0.5 = 2,048 on
    // both sides.
    pVoice->fVolume = 0.5f;
    Play(pVoice, 1);
    EXPECT_EQ(pVoice->eStatus, VOICE_STATUS_PLAYING);
    Frame();
    // The file id is the first argument of a play command and tells this voice's play from the
    // crowd bed's.
    const uint16_t uId = uint16_t(pVoice->s32DirFileIndex);
    // The game's first update also starts the crowd bed's stream.
    std::vector<SoundTestCommand> plays = Sent(kPlayStream);
    std::erase_if(plays, [uId](const SoundTestCommand& c) { return c.args[0] != uId; });
    EXPECT_EQ(plays, (std::vector<SoundTestCommand>{
                         {kPlayStream, {uId, 2 << 8 | 2, 2048, 2048, kPitch24k, 1, 0}}}))
        << "volume 4,096 x 0.5, no boost";
    EXPECT_EQ(StartedSectors(), (std::vector<uint32_t>{clips_[1].uiSector}));
    const int iFrames = RunUntilFree(pVoice);
    // Clip 1 has 2,400 samples at 24 kHz, which is 0.1 s or six frames, so both bounds leave room
    // for start and end delays.
    EXPECT_LT(iFrames, 200);
    EXPECT_GE(iFrames, 3) << "the clip lasts a few frames";
    EXPECT_EQ(pVoice->pVagVoice->m_bPlaying, 0);
    const std::vector<Sound_tEvent>& events = Sound_GetEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const Sound_tEvent& e)
                            { return e.eKind == SOUND_EVENT_STREAM_END && e.iStream == 2; }));

    ClearSent();
    // Unlike the volume carried by the play, a volume set this way is boosted by 1.4, and it is
    // sent even though the voice is free by now. The null voice must be ignored: the list below
    // has room for one command on channel 2.
    Audio_VoiceSetVolume(pVoice, 0.5f);
    Audio_VoiceSetVolume(nullptr, 0.5f);
    Frame();
    std::vector<SoundTestCommand> voiceVolumes = Sent(kSetVolume);
    std::erase_if(voiceVolumes, [](const SoundTestCommand& c) { return c.args[0] != 2; });
    EXPECT_EQ(voiceVolumes, (std::vector<SoundTestCommand>{{kSetVolume, {2, 2867, 2867}}}))
        << "0.5 x 1.4 x 4,096";
}

TEST_F(AudioVoices, AStitchedPairPlaysWithoutAGapAndIsIgnoredOnABusyVoice)
{
    Aud_structVoice* pVoice = Audio_VoiceInit(73728, kClipFile, -1);
    ClearSent();
    // The first clip starts and the second is chained to it. The flag joined to index 12 leaves
    // the play itself unchanged as far as this test looks.
    Audio_VoicePlayWithSectorInfoSitched(pVoice, clips_[0].uiBytes, clips_[0].uiSector, 7,
                                         clips_[2].uiBytes, clips_[2].uiSector,
                                         12 | AUDIO_VOICE_BANK_ID);
    Audio_VoicePlayWithSectorInfoSitched(pVoice, clips_[3].uiBytes, clips_[3].uiSector, 8,
                                         clips_[4].uiBytes, clips_[4].uiSector, 9);
    EXPECT_EQ(pVoice->queue.s32NumEntries, 0) << "a stitched play is not queued";
    int iFrames = 0;
    // Runs until the second clip's offset has been sent and checks the status on each frame up to
    // then.
    while (iFrames < 400 && StartedSectors().size() < 2)
    {
        Frame();
        ++iFrames;
        EXPECT_EQ(pVoice->eStatus, VOICE_STATUS_PLAYING) << "never free between the two";
    }
    EXPECT_EQ(StartedSectors(), (std::vector<uint32_t>{clips_[0].uiSector, clips_[2].uiSector}));
    RunUntilFree(pVoice);
    // Still two starts once everything has ended, so the pair refused on the busy voice was
    // dropped and not merely delayed.
    EXPECT_EQ(StartedSectors().size(), 2u);
}

TEST_F(AudioVoices, FiveQueuedClipsPlayInOrderAndASixthIsDropped)
{
    Aud_structVoice* pVoice = Audio_VoiceInit(73728, kClipFile, -1);
    ClearSent();
    Play(pVoice, 0);
    // Clip 0 already occupies the voice, so clips 1 to 5 fill the queue and clip 6 finds it full.
    for (int i = 1; i <= 6; ++i)
    {
        Play(pVoice, i);
    }
    EXPECT_EQ(pVoice->queue.s32NumEntries, AUDIO_VOICE_QUEUE_ENTRIES);
    EXPECT_EQ(pVoice->queue.s32QueueClipIndex[0], 101);
    EXPECT_EQ(pVoice->queue.s32QueueClipIndex[4], 105);
    // Waits for both conditions, since an empty queue only means that the last clip was taken, not
    // that it has finished.
    for (int i = 0;
         i < 2000 && (pVoice->queue.s32NumEntries > 0 || pVoice->eStatus != VOICE_STATUS_FREE); ++i)
    {
        Frame();
    }
    std::vector<uint32_t> expected;
    for (int i = 0; i <= 5; ++i)
    {
        expected.push_back(clips_[size_t(i)].uiSector);
    }
    EXPECT_EQ(StartedSectors(), expected);
}

TEST_F(AudioVoices, PauseHoldsTheVoiceAndItsQueue)
{
    Aud_structVoice* pVoice = Audio_VoiceInit(73728, kClipFile, -1);
    // Clip 5 has 5,600 samples, about 14 frames, so it is still sounding after the two frames
    // below, and the 120 paused frames would outlast it many times over.
    Play(pVoice, 5);
    Play(pVoice, 1);
    Frame(2);
    Audio_GamePaused();
    ClearSent();
    const float fClock = pVoice->pVagVoice->m_CurrentSeconds;
    Frame(120);
    EXPECT_EQ(pVoice->pVagVoice->m_CurrentSeconds, fClock) << "the voice clock stands still";
    EXPECT_EQ(pVoice->queue.s32NumEntries, 1) << "the queued clip waits";
    const std::vector<SoundTestCommand> pitches = Sent(kSetPitch);
    ASSERT_FALSE(pitches.empty());
    // Pitch 0 stops the channel from advancing through its samples, which holds the clip without
    // ending it.
    EXPECT_EQ(pitches.back(), (SoundTestCommand{kSetPitch, {2, 0}}));
    Audio_GameUnPaused();
    ClearSent();
    Frame();
    EXPECT_EQ(Sent(kSetPitch).back(), (SoundTestCommand{kSetPitch, {2, kPitch24k}}));
    RunUntilFree(pVoice, 600);
    // The voice can be free while the queued clip still waits for an update to take it, so two
    // more frames are run before the queue is checked.
    Frame(2);
    EXPECT_EQ(pVoice->queue.s32NumEntries, 0);
}

TEST_F(AudioVoices, AClipThatNeverStartsIsStoppedAfterTenSecondsOnce)
{
    // The start is never sent, so the module never lists the stream as active.
    Aud_structVoice* pVoice = Audio_VoiceInit(73728, kClipFile, -1);
    // Sends the creation commands now, so that what stays in the queue afterwards comes from the
    // play and the updates.
    ASSERT_GE(FlushIOPCommand(0), 0);
    Play(pVoice, 7);
    ClVoice* pVag = pVoice->pVagVoice;
    // Counts stops in the unsent queue, because this test never flushes again and Sent would stay
    // empty.
    const auto stops = [this]
    {
        const std::vector<SoundTestCommand> queued = Queued();
        return std::count(queued.begin(), queued.end(), SoundTestCommand{kStopStream, {2}});
    };
    // The clock is moved by hand and the voice updated directly, since Frame would send the start.
    // 9.9 s is still inside the limit; the further 0.1 s reaches it.
    Mn_object.f32Seconds += 9.9f;
    pVag->Update();
    EXPECT_EQ(pVoice->eStatus, VOICE_STATUS_PLAYING);
    EXPECT_EQ(stops(), 0);
    Mn_object.f32Seconds += 0.1f;
    pVag->Update();
    EXPECT_EQ(pVoice->eStatus, VOICE_STATUS_FREE);
    EXPECT_EQ(stops(), 1);
    pVag->Update();
    pVag->Update();
    EXPECT_EQ(stops(), 1) << "the stop is not sent again";
}

TEST_F(AudioVoices, AStreamThatOutlivesItsClipIsStoppedByTheWatchdogAndItsChainFollows)
{
    Aud_structVoice* pVoice = Audio_VoiceInit(73728, kClipFile, -1);
    ClVoice* pVag = pVoice->pVagVoice;
    Audio_VoicePlayWithSectorInfoSitched(pVoice, clips_[0].uiBytes, clips_[0].uiSector, 7,
                                         clips_[2].uiBytes, clips_[2].uiSector, 8);
    Frame(2);
    // The module holds what it plays while the game is not paused: the first clip never ends.
    SOUND_Pause();
    ASSERT_GE(FlushIOPCommand(0), 0);
    ClearSent();
    // The watchdog allows three seconds beyond the clip's own length. Clip 0 lasts about 0.07 s,
    // so the stop is due a little after 3 s, well within the 600-frame cap.
    const float fLimit = 3.0f + pVag->m_TotalLength;
    float fLastElapsed = 0.0f;
    int iFrames = 0;
    while (iFrames < 600 && Sent(kStopStream).empty())
    {
        // Taken before the frame runs, so after the loop it holds the last elapsed time at which
        // the voice was still left alone.
        fLastElapsed = pVag->m_CurrentSeconds - pVag->m_StartSeconds;
        EXPECT_EQ(pVoice->eStatus, VOICE_STATUS_PLAYING);
        Frame();
        ++iFrames;
    }
    // The two checks bracket the stop: the last value was under the limit and one frame more
    // reaches it. The 1e-4 absorbs float error from adding up frames.
    EXPECT_LT(fLastElapsed, fLimit);
    EXPECT_GE(fLastElapsed + 1.0f / 60.0f, fLimit - 1e-4f) << "stopped on the frame it ran over";
    EXPECT_EQ(Sent(kStopStream), (std::vector<SoundTestCommand>{{kStopStream, {2}}}));
    EXPECT_EQ(StartedSectors(), (std::vector<uint32_t>{clips_[2].uiSector}))
        << "the chained clip starts in the same update";
    EXPECT_EQ(pVoice->eStatus, VOICE_STATUS_PLAYING);
    // The chain mark is used up, so the second clip's end has nothing left to start.
    EXPECT_EQ(pVag->m_bChained, 0);

    // The chained clip is a new sound: it plays through the hold and ends by itself.
    EXPECT_LT(RunUntilFree(pVoice), 200);
    EXPECT_EQ(Sent(kStopStream).size(), 1u);
}

TEST_F(AudioVoices, ShutDownGivesBackStreamsIdsAndSoundMemory)
{
    Aud_structVoice* pFirst = Audio_VoiceInit(73728, kClipFile, -1);
    // Shares the first voice's file: the shut-down must then close two stream buffers but free one
    // file id.
    Audio_VoiceInit(73728, nullptr, pFirst->s32DirFileIndex);
    Play(pFirst, 2);
    Frame();
    ClearSent();
    // The switch comes while clip 2 is still on the voice, so a busy stream has to be given back
    // too.
    Audio_GameToShell();
    EXPECT_EQ(Sent(kFreeFileId),
              (std::vector<SoundTestCommand>{{kFreeFileId, {uint16_t(pFirst->s32DirFileIndex)}}}));
    EXPECT_EQ(Sent(kCloseStreamBuffer).size(), 2u);
    EXPECT_EQ(ClVagFileManager::iVagFile, iFirstFileId);
    EXPECT_EQ(ClVagFileManager::m_iCurrentSPUAddr, uiFirstBuffer);
    EXPECT_EQ(Audio_VoiceGuru()->s32NumVoices, 0);

    Audio_ShellToGame();
    Aud_structVoice* pAgain = Audio_VoiceInit(73728, kClipFile, -1);
    // The same stream and address as the very first voice, which fails if the shut-down leaves
    // either of them taken.
    EXPECT_EQ(pAgain->pVagVoice->m_StreamChan, 2);
    EXPECT_EQ(pAgain->pVagVoice->m_SPUAddr, uiFirstBuffer);
    Play(pAgain, 0);
    EXPECT_LT(RunUntilFree(pAgain), 200) << "stream 2 plays again";
}

}  // namespace
