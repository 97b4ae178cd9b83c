// Sound effects on the in-process module: the bank load, refusals and remapped ids, the channel
// rounds, volumes, pause, kill and the end watch, and bad banks.

#include <algorithm>

#include "platform/kernel/Kernel.h"
#include "platform/kernel/LittleEndian.h"
#include "platform/sound/Sound.h"
#include "src/audio/Audio.h"
#include "tests/audio/AudioTestKit.h"

namespace
{

// Drives the sound-effect layer on the in-process sound module and checks both what the layer
// keeps, its slots and file records, and the commands it queues and sends. Tests that go through
// Load get a booted module, a loaded bank and an empty list of sent commands; they play effects by
// id and use the handles returned as indexes into the slots of pGuru. Frame moves time on until
// sounds end and show up as completions. A command is visible in Queued before a flush and in Sent
// after it, so the order of flush, tick and clear decides what a check sees.
constexpr int kPlaySfx = 0;
constexpr int kSetVolume = 2;
constexpr int kSetPitch = 3;
constexpr int kStopSound = 4;
constexpr int kStopStream = 5;
constexpr int kCloseStreamBuffer = 15;
constexpr int kFreeFileId = 32;
constexpr int kPatchSfx = 28;
constexpr int kPitch22k = 1881;

class AudioEffects : public AudioTest
{
protected:
    // Brings the layer up with a bank made to spec: the disc before the boot, the init before the
    // load. The patch commands are read out of the sent list before it is cleared, so a test then
    // sees just the commands it causes.
    void Load(const AudioTestDiscSpec& spec = {})
    {
        BuildDisc(spec);
        Boot();
        pGuru = Audio_EffectsInit();
        Audio_EffectsLoad(0);
        patched_.clear();
        for (const SoundTestCommand& c : Sent(kPatchSfx))
        {
            patched_.push_back(c.args[0]);
        }
        ClearSent();
    }
    // One frame of the effect layer: the end watch, the batch, a vertical blank.
    void Frame(int iFrames = 1)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            // Runs before the flush so that what it queues, such as the pitch change of a pause,
            // goes out in the same frame.
            cEffectGuru.UpdateVags();
            ASSERT_GE(FlushIOPCommand(0), 0);
            Tick();
        }
    }
    bool Completed(int iHandle) const
    {
        return std::count(completions_.begin(), completions_.end(), std::pair{iHandle, 0}) == 1;
    }
    Aud_EffectsGuruType* pGuru = nullptr;
    std::vector<int> patched_;  // the samples the bank load patched
};

template <typename F>
AudioTestDiscSpec _Spec(F fnSet)
{
    AudioTestDiscSpec spec;
    fnSet(&spec);
    return spec;
}

// The callback is a plain function, so what it saw has to live at file scope. The counter keeps
// its value between tests and must be zeroed by a test that reads it.
int _iCalledWith = -1;
int _iCalls = 0;
void _Callback(int iHandle)
{
    _iCalledWith = iHandle;
    ++_iCalls;
}

// The default bank holds 54 samples of 1,264 bytes. They end at 0x70810 + 54 x 1264 = 0x812B0,
// which becomes the next free sound address; file ids run from 0 to 53 in bank order.
TEST_F(AudioEffects, TheBankLoadsIntoSoundMemoryAndItsSamplesPlay)
{
    Load();
    EXPECT_EQ(cEffectGuru.m_iNumFilesInMemory, 54);
    EXPECT_EQ(cEffectGuru.m_VagFiles[0].iId, 0);
    EXPECT_EQ(cEffectGuru.m_VagFiles[53].iId, 53);
    EXPECT_EQ(ClVagFileManager::iVagFile, 54);
    // 2,205 samples fill 79 blocks of 16 bytes.
    EXPECT_FLOAT_EQ(cEffectGuru.m_VagFiles[0].SecondLength, 28.0f * 1264.0f / 16.0f / 22050.0f);
    EXPECT_EQ(ClVagFileManager::m_iCurrentSPUAddr, 0x70810u + 54u * 1264u)
        << "voice buffers follow the bank";

    const int h = Audio_EffectPlay(sfk_ball_throw, 0, nullptr, 0);
    ASSERT_EQ(h, 0);
    EXPECT_EQ(pGuru->aEffect[h].priority, AUDIO_PRIORITY_MEDIUM);
    EXPECT_EQ(Audio_EffectSetVolume(h, 0.5f), 0);
    Frame();
    const std::vector<Sound_tEvent>& events = Sound_GetEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const Sound_tEvent& e)
                            {
                                return e.eKind == SOUND_EVENT_KEY_ON &&
                                       e.iSource == sfk_ball_throw && e.iChannel == 13 &&
                                       e.iPitch == kPitch22k;
                            }));
}

// Blocking refuses ids 0, 1, 2 and 6 but lets 3 through. Ids 45 to 51 are refused without blocking
// too, 52 and 53 play samples 23 and 22 instead of their own, and ids outside 0 to 53 answer -1.
TEST_F(AudioEffects, RefusedBlockedAndRemappedIds)
{
    Load();
    struct Case
    {
        bool bBlocked;
        int iId;
        int iSample;  // -1: refused
    };
    const Case cases[] = {
        {true, 0, -1},     {true, 1, -1},   {true, 2, -1},   {true, 6, -1},   {true, 3, 3},
        {true, 52, 23},    {false, 1, 1},   {false, 6, 6},   {false, 45, -1}, {false, 46, -1},
        {false, 47, -1},   {false, 48, -1}, {false, 49, -1}, {false, 50, -1}, {false, 51, -1},
        {false, 52, 23},   {false, 53, 22}, {false, 44, 44}, {false, -1, -1}, {false, 54, -1},
        {false, 1000, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "id " << c.iId << (c.bBlocked ? " blocked" : ""));
        c.bBlocked ? Audio_EffectBlockAll() : Audio_EffectUnBlockAll();
        const int h = Audio_EffectPlay(c.iId, 0, nullptr, AUDIO_PRIORITY_LOW);
        const std::vector<SoundTestCommand> queued = Queued();
        if (c.iSample < 0)
        {
            EXPECT_EQ(h, -1);
            EXPECT_TRUE(queued.empty());
            continue;
        }
        ASSERT_GE(h, 0);
        EXPECT_EQ(pGuru->aEffect[h].m_iClipIndex, c.iSample);
        EXPECT_EQ(cEffectGuru.m_pEffect[h], &pGuru->aEffect[h]);
        ASSERT_EQ(queued.size(), 1u);
        const int iChannel = pGuru->aEffect[h].iSPUChannel;
        EXPECT_EQ(queued[0],
                  (SoundTestCommand{kPlaySfx,
                                    {uint16_t(c.iSample), uint16_t(iChannel), 0, 0, kPitch22k, 0}}))
            << "starts silent at 22,050 Hz";
        // Empties the queue so that the next row's command is again alone in it; refused rows
        // queue nothing and can skip this.
        ASSERT_GE(FlushIOPCommand(0), 0);
    }
}

// Slots are counted apart from channels: the loops share channels 10 to 13, yet a slot stays taken
// until the end watch frees it, and no Frame runs here. Once sfk_numEffects handles are out, the
// next play answers -1 and queues nothing.
TEST_F(AudioEffects, AllSlotsInUseRefuseTheNextPlay)
{
    Load();
    for (int i = 0; i < sfk_numEffects; ++i)
    {
        ASSERT_EQ(Audio_EffectPlay(sfk_CheerLoopFr, 1, nullptr, 0), i);
        ASSERT_GE(FlushIOPCommand(0), 0);
    }
    EXPECT_EQ(Audio_EffectPlay(sfk_ball_throw, 0, nullptr, 0), -1);
    EXPECT_TRUE(Queued().empty());
}

// Loops step through channels 10 to 13 and one-shots through 13 to 23, so the two rings overlap in
// channel 13. One loop and two one-shots end up with slots on that channel.
TEST_F(AudioEffects, LoopsAndOneShotsTakeTheirChannelsInTurnSharingThirteen)
{
    Load();
    // Four loops (10..13), then twelve one-shots (13..23, then 13 again).
    const int aiLoopChannels[] = {10, 11, 12, 13};
    std::vector<int> handles;
    for (int iChannel : aiLoopChannels)
    {
        const int h = Audio_EffectPlay(sfk_CheerLoopFr, 1, nullptr, 0);
        EXPECT_EQ(pGuru->aEffect[h].iSPUChannel, iChannel);
        handles.push_back(h);
    }
    const int hLoop13 = handles.back();
    const int hFirst = Audio_EffectPlay(sfk_glove_catch_hard1, 0, nullptr, 0);
    EXPECT_EQ(pGuru->aEffect[hFirst].iSPUChannel, 13);
    for (int iChannel = 14; iChannel <= 23; ++iChannel)
    {
        const int h = Audio_EffectPlay(sfk_glove_catch_hard1 + iChannel % 2, 0, nullptr, 0);
        EXPECT_EQ(pGuru->aEffect[h].iSPUChannel, iChannel);
    }
    ASSERT_GE(FlushIOPCommand(0), 0);
    Tick(2);
    const int h12 = Audio_EffectPlay(sfk_bat_bunt, 0, nullptr, 0);
    EXPECT_EQ(pGuru->aEffect[h12].iSPUChannel, 13) << "the twelfth one-shot retakes 13";
    // A fifth loop wraps round to channel 10. The first loop's slot shares that channel and stays
    // uncompleted, because something still sounds there.
    EXPECT_EQ(pGuru->aEffect[Audio_EffectPlay(sfk_CheerLoopFr, 1, nullptr, 0)].iSPUChannel, 10);
    ASSERT_GE(FlushIOPCommand(0), 0);
    const std::vector<Sound_tEvent>& events = Sound_GetEvents();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const Sound_tEvent& e) {
                                return e.eKind == SOUND_EVENT_KEY_ON && e.iChannel == 13 &&
                                       e.iSource == sfk_bat_bunt;
                            }),
              1);

    // When the bunt ends, all three slots of channel 13 complete in the same update.
    for (int i = 0; i < 30 && !Completed(h12); ++i)
    {
        // Marks the length before the frame, so the slice below holds just what this frame added;
        // a slot of channel 13 completing earlier or later would be missing from it.
        const size_t uBefore = completions_.size();
        Frame();
        if (Completed(h12))
        {
            const std::vector<std::pair<int, int>> now(completions_.begin() + long(uBefore),
                                                       completions_.end());
            for (int h : {hLoop13, hFirst, h12})
            {
                EXPECT_NE(std::find(now.begin(), now.end(), std::pair{h, 0}), now.end()) << h;
            }
        }
    }
    EXPECT_TRUE(Completed(h12));
    EXPECT_FALSE(Completed(handles[0])) << "the loop on channel 10 still plays";
    EXPECT_EQ(pGuru->aEffect[hLoop13].iInUse, 0);
}

// The slot stores the request times 1.4, even outside 0 to 1. The level sent is that value held to
// 0 to 1, times the master, times 4096: 0.75 stores 1.05 and sends 4096, half master then gives
// 2048 rather than 2150, and 0.25 gives 0.35 x 0.5 x 4096 = 716.8, cut to 716.
TEST_F(AudioEffects, VolumesAreBoostedClampedAndScaledByTheMaster)
{
    Load();
    const int h = Audio_EffectPlay(sfk_CheerLoopFr, 1, nullptr, 0);
    const uint16_t uChannel = uint16_t(pGuru->aEffect[h].iSPUChannel);
    struct Case
    {
        const char* pszWhat;
        float fMaster;  // < 0: unchanged
        bool bVolume;
        float fVol;
        float fStored;
        int iLevel;
    };
    // The rows build on each other: the half master set in the second row still holds for the
    // third and fourth.
    const Case cases[] = {
        {"0.75 is sent at full scale", -1.0f, true, 0.75f, 1.05f, 4096},
        {"the stored 1.05 is not boosted again", 0.5f, false, 0.0f, 1.05f, 2048},
        {"a quarter under half master", -1.0f, true, 0.25f, 0.35f, 716},
        {"volume 0", -1.0f, true, 0.0f, 0.0f, 0},
        {"below 0 sends silence", 2.0f, true, -0.5f, -0.7f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        ClearSent();
        if (c.fMaster >= 0.0f)
        {
            EXPECT_EQ(Audio_EffectSetMasterVolume(c.fMaster), 0);
        }
        if (c.bVolume)
        {
            // When a row changes the master as well, the command from that is let out and dropped
            // first, so the single command counted below belongs to the volume call.
            Tick();
            ClearSent();
            EXPECT_EQ(Audio_EffectSetVolume(h, c.fVol), 0);
        }
        Tick();
        EXPECT_FLOAT_EQ(pGuru->aEffect[h].fVolume, c.fStored);
        const std::vector<SoundTestCommand> sent = Sent(kSetVolume);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].args[0], uChannel);
        EXPECT_EQ(int16_t(sent[0].args[1]), c.iLevel);
        EXPECT_EQ(int16_t(sent[0].args[2]), c.iLevel);
    }
    ClearSent();
    EXPECT_EQ(Audio_EffectSetVolume(-1, 1.0f), 1);
    EXPECT_EQ(Audio_EffectSetVolume(54, 1.0f), 1);
    EXPECT_EQ(Audio_EffectSetVolume(h + 1, 1.0f), 1) << "a slot not in use";
    Tick();
    EXPECT_TRUE(Sent(kSetVolume).empty());
}

// The pause flag is set directly and takes effect in the next Frame. The list of pitch commands is
// compared whole, so a command for the menu loop's channel would fail the test.
TEST_F(AudioEffects, PauseHoldsGameEffectsAtPitchZeroAndMenuEffectsPlayOn)
{
    Load();
    const int hGame = Audio_EffectPlay(sfk_CheerLoopFr, 1, nullptr, 0);
    const int hMenu = Audio_EffectPlay(sfk_menu_hilite_loop, 1, nullptr, 0);
    const uint16_t uGame = uint16_t(pGuru->aEffect[hGame].iSPUChannel);
    ASSERT_GE(FlushIOPCommand(0), 0);
    for (int bPaused : {1, 0})
    {
        _AudioSysGuru.bPaused = bPaused;
        ClearSent();
        Frame();
        EXPECT_EQ(Sent(kSetPitch), (std::vector<SoundTestCommand>{
                                       {kSetPitch, {uGame, uint16_t(bPaused ? 0 : kPitch22k)}}}))
            << "paused " << bPaused;
    }
    EXPECT_EQ(pGuru->aEffect[hMenu].iInUse, 1);
}

TEST_F(AudioEffects, TheEndWatchCallsBackPublishesAndFreesTheSlot)
{
    Load();
    _iCalls = 0;
    const int hShot = Audio_EffectPlay(sfk_ball_throw, 0, _Callback, 0);
    const int hLoop = Audio_EffectPlay(sfk_CheerLoopFr, 1, _Callback, 0);
    Audio_EffectSetVolume(hShot, 1.0f);
    // A sample lasts 79 x 28 / 22050, about 0.1 s or 6 frames at 60 a second, so 30 frames leave
    // ample room.
    for (int i = 0; i < 30 && !Completed(hShot); ++i)
    {
        Frame();
    }
    EXPECT_TRUE(Completed(hShot));
    EXPECT_EQ(_iCalls, 1);
    EXPECT_EQ(_iCalledWith, hShot);
    EXPECT_EQ(pGuru->aEffect[hShot].iInUse, 0);
    EXPECT_EQ(cEffectGuru.m_pEffect[hShot], nullptr);
    // The slot is back at its resting value: the 1.0 asked for above was stored boosted, as 1.4.
    EXPECT_EQ(pGuru->aEffect[hShot].fVolume, 1.0f);

    // A killed loop is stopped and completed by the end watch without its callback.
    ClearSent();
    EXPECT_EQ(Audio_EffectKill(hLoop), 0);
    // Kill frees the slot at once and queues the stop, and the channel number can still be read
    // from the freed slot. The completion follows in the frames after.
    EXPECT_EQ(Queued(), (std::vector<SoundTestCommand>{
                            {kStopSound, {uint16_t(pGuru->aEffect[hLoop].iSPUChannel)}}}));
    EXPECT_EQ(pGuru->aEffect[hLoop].iInUse, 0);
    Frame(4);
    EXPECT_TRUE(Completed(hLoop));
    EXPECT_EQ(_iCalls, 1);
    EXPECT_EQ(Audio_EffectKill(-1), 0);
    EXPECT_EQ(Audio_EffectKill(54), 0);
    ClearSent();
    EXPECT_EQ(Audio_EffectKillAll(), 0);
    EXPECT_TRUE(Queued().empty()) << "nothing plays";
    EXPECT_EQ(Audio_EffectSetPan(0, {}), 1);
}

TEST_F(AudioEffects, BadBanksLoadWhatTheyCanAndRefuseTheRest)
{
    struct Case
    {
        const char* pszWhat;
        AudioTestDiscSpec spec;
        int iLoaded;
        int iSilentSample;  // a sample not patched (-1 none)
    };
    // Disc files are whole sectors: a count past the first sector's records is a short header.
    const auto tooMany = [](std::vector<uint8_t>* p) { Le_Write32(p->data() + 8, 200); };
    // Writes to byte 12 + 16 x 7 + 8 = 132, past the 12-byte header and inside the 16-byte record
    // of sample 7, which moves that sample's data 16 MiB in, outside the body.
    const auto farOffset = [](std::vector<uint8_t>* p)
    { Le_Write32(p->data() + 12 + 16 * 7 + 8, 0x1000000); };
    const Case cases[] = {
        {"no header", _Spec([](AudioTestDiscSpec* p) { p->bNoBankHeader = true; }), 0, -1},
        {"a header too short for its count",
         _Spec([&](AudioTestDiscSpec* p) { p->fnPatchHeader = tooMany; }), 0, -1},
        {"more than 54 samples", _Spec([](AudioTestDiscSpec* p) { p->iBankSamples = 60; }), 54, -1},
        {"a sample outside the body",
         _Spec([&](AudioTestDiscSpec* p) { p->fnPatchHeader = farOffset; }), 54, 7},
        {"a short bank", _Spec([](AudioTestDiscSpec* p) { p->iBankSamples = 12; }), 12, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Load(c.spec);
        EXPECT_EQ(cEffectGuru.m_iNumFilesInMemory, c.iLoaded);
        EXPECT_EQ(ClVagFileManager::iVagFile, 54) << "every effect gets its file id";
        EXPECT_EQ(int(patched_.size()), c.iLoaded - (c.iSilentSample >= 0 ? 1 : 0));
        EXPECT_EQ(std::count(patched_.begin(), patched_.end(), c.iSilentSample), 0);
        if (c.iLoaded == 0)
        {
            EXPECT_EQ(ClVagFileManager::m_iCurrentSPUAddr, 0x70810u);
        }
        // Takes the module down by hand so that the next row's Load can build and boot afresh. The
        // framework tears down again after the last row, so this has to be repeatable.
        SoundClientTest::TearDown();
    }
}

TEST_F(AudioEffects, ABankLoadThatNeverEndsIsGivenUpAfterTenSeconds)
{
    // A disc error leaves the bank's stream waiting for a restart that the bank wait never asks
    // for: stream 8 reports itself running until the wait gives up.
    BuildDisc({});
    Boot();
    pGuru = Audio_EffectsInit();
    // The error has to be in place after the boot and the init but before the load, so this test
    // does the steps of Load itself.
    Sound_InjectDiscErrors(1);
    const uint64_t u64Start = Kernel_VBlankCount();
    testing::internal::CaptureStdout();
    Audio_EffectsLoad(0);
    const std::string sLog = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Kernel_VBlankCount() - u64Start, 600u) << "10 s of vertical blanks";
    size_t uLines = 0;
    for (size_t at = sLog.find("did not load within 10 s"); at != std::string::npos;
         at = sLog.find("did not load within 10 s", at + 1))
    {
        ++uLines;
    }
    EXPECT_EQ(uLines, 1u) << sLog;
    // Giving up has to undo what the load opened, once each: stop stream 8, free file id 0 and
    // close the stream's buffer.
    EXPECT_EQ(Sent(kStopStream), (std::vector<SoundTestCommand>{{kStopStream, {8}}}));
    EXPECT_EQ(Sent(kFreeFileId), (std::vector<SoundTestCommand>{{kFreeFileId, {0}}}));
    EXPECT_EQ(Sent(kCloseStreamBuffer), (std::vector<SoundTestCommand>{{kCloseStreamBuffer, {8}}}));
    EXPECT_EQ(ClVagFileManager::m_iCurrentSPUAddr, 0x70810u) << "nothing was loaded";
    EXPECT_EQ(ClVagFileManager::iVagFile, 54) << "every effect still gets its file id";
    EXPECT_GE(Audio_EffectPlay(sfk_ball_throw, 0, nullptr, 0), 0) << "the layer goes on";
}

// The bank holds samples 0 to 11 and has no data for the bunt. The effect still gets a slot, and
// the end watch must complete it within four frames, or the slot would stay taken.
TEST_F(AudioEffects, AnEffectPastAShortBankStillCompletes)
{
    AudioTestDiscSpec spec;
    spec.iBankSamples = 12;
    Load(spec);
    const int h = Audio_EffectPlay(sfk_bat_bunt, 0, nullptr, 0);
    ASSERT_GE(h, 0);
    Frame(4);
    EXPECT_TRUE(Completed(h));
    EXPECT_EQ(pGuru->aEffect[h].iInUse, 0);
}

}  // namespace
