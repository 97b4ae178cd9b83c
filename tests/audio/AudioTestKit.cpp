/*
 * Makes a disc of synthesised sounds in memory, boots the sound module on it and steps the module,
 * the kernel clock and the game clock together in 1/60 s frames. BuildDisc writes the bank, clips,
 * captions and music and registers them as callbacks; Boot falls back to the default disc when
 * none was built. SetUp has to come first, then an optional BuildDisc, then Boot, then Tick.
 * Completion events reach the running fixture through a file-level pointer that SetUp sets and
 * TearDown clears.
 */
#include "tests/audio/AudioTestKit.h"

#include <cmath>
#include <cstring>

#include "platform/iop/Iop.h"
#include "platform/kernel/Kernel.h"
#include "platform/sound/Sound.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioPS2.h"
#include "src/audio/AudioSys.h"
#include "src/core/main/Main.h"
#include "tools/mkdisc/audio/MkCommentData.h"

namespace
{

// A sine of amplitude 8000, well inside 16 bits. dPeriod counts samples per cycle, so 50.0 at
// 24,000 Hz sounds at 480 Hz.
std::vector<int16_t> _Tone(size_t uSamples, double dPeriod)
{
    std::vector<int16_t> out(uSamples);
    for (size_t i = 0; i < uSamples; ++i)
    {
        out[i] = int16_t(std::lrint(8000.0 * std::sin(2.0 * M_PI * double(i) / dPeriod)));
    }
    return out;
}

std::vector<std::pair<int, int>>* _pCompletions = nullptr;

int _OnEvent(Event_structEvent* pEvent)
{
    if (_pCompletions != nullptr)
    {
        _pCompletions->push_back({pEvent->anParameter[0], pEvent->anParameter[1]});
    }
    return 0;
}

// Every call generates both files from the same fixed input and hands back one, so a header and a
// body from separate calls still match.
bool _Music(const AudioTestDiscSpec& spec, bool bHeader, bool bPatch, std::vector<uint8_t>* pOut)
{
    std::vector<uint8_t> mih;
    std::vector<uint8_t> mib;
    // Two tracks of 0.2 s at 24 kHz in 4 KiB track blocks.
    if (!MkAudio_WriteMultiTrack({_Tone(4800, 50.0), _Tone(4800, 70.0)}, 24000, 4096, true, {0},
                                 &mih, &mib))
    {
        return false;
    }
    if (bHeader && bPatch && spec.fnPatchMusicHeader)
    {
        spec.fnPatchMusicHeader(&mih);
    }
    *pOut = bHeader ? mih : mib;
    return true;
}

}  // namespace

void AudioTest::BuildDisc(const AudioTestDiscSpec& spec)
{
    std::vector<MkAudio_tSample> samples;
    for (int i = 0; i < spec.iBankSamples; ++i)
    {
        // About 0.1 s each: a one-shot sounds for a few frames.
        samples.push_back({uint32_t(i), 22050, false, _Tone(2205, 30.0 + i)});
    }
    std::vector<uint8_t> msh;
    std::vector<uint8_t> msb;
    MkAudio_WriteBank(samples, &msh, &msb);
    // The patch has to run before the callback below captures its copy of msh.
    if (spec.fnPatchHeader)
    {
        spec.fnPatchHeader(&msh);
    }
    std::vector<MkAudio_tClip> clipList;
    for (int i = 0; i < kClips; ++i)
    {
        // Clip 0 has 1,600 samples (about 0.07 s) and clip 7 has 7,200 (0.3 s).
        clipList.push_back({uint32_t(i), 24000, _Tone(1600 + 800 * size_t(i), 40.0 + i)});
    }
    std::vector<uint8_t> clipFile;
    // Fills clips_ with each clip's place, which the captions below and the tests' plays read.
    MkAudio_WriteClipFile(clipList, &clipFile, &clips_);

    std::vector<MkAudio_tCaption> captions;
    for (int i = 0; i < kClips; ++i)
    {
        captions.push_back({"\\AUDIO\\COMMENT.BIN;1", clips_[size_t(i)].uiSector, 0,
                            "words of clip " + std::to_string(i)});
    }
    std::vector<uint8_t> manifest;
    std::string sError;
    ASSERT_TRUE(MkAudio_WriteCaptions(captions, &manifest, &sError)) << sError;
    if (spec.bBadCaptions)
    {
        manifest[0] = 'X';
    }

    MkDisc_tContent content;
    // The callback holds a copy of the bytes, so it does not depend on this function's locals. The
    // comma expression assigns and then answers true for success.
    MkDisc_RegisterFile(&content, "AUDIO\\SCRIPT.BIN",
                        [manifest](std::vector<uint8_t>* p) { return *p = manifest, true; });
    if (!spec.bNoBankHeader)
    {
        MkDisc_RegisterFile(&content, "AUDIO\\ENTIRE.MSH",
                            [msh](std::vector<uint8_t>* p) { return *p = msh, true; });
    }
    MkDisc_RegisterFile(&content, "AUDIO\\ENTIRE.MSB",
                        [msb](std::vector<uint8_t>* p) { return *p = msb, true; });
    MkDisc_RegisterFile(&content, "AUDIO\\COMMENT.BIN",
                        [clipFile](std::vector<uint8_t>* p) { return *p = clipFile, true; });
    for (const char* pszName : {"18-TRACK", "38-TRACK", "CRWDIDLE"})
    {
        const std::string sName = pszName;
        const bool bPatch = sName == "18-TRACK";
        MkDisc_RegisterFile(&content, "AUDIO\\" + sName + ".MIH",
                            [spec, bPatch](std::vector<uint8_t>* p)
                            { return _Music(spec, true, bPatch, p); });
        MkDisc_RegisterFile(&content, "AUDIO\\" + sName + ".MIB",
                            [spec](std::vector<uint8_t>* p)
                            { return _Music(spec, false, false, p); });
    }
    if (spec.fnMoreFiles)
    {
        spec.fnMoreFiles(&content);
    }
    disc_ = std::make_unique<TestDisc>();
    ASSERT_TRUE(disc_->Build(content, "audio_front"));
}

void AudioTest::SetUp()
{
    Mem_InitAHeap(&heap_, "audio test", reinterpret_cast<uintptr_t>(memory_.data()), memory_.size(),
                  16, 0);
    Mem_SetActiveHeap(&heap_);
    Kernel_Reset(Kernel_VirtualClock());
    Mn_object.f32Seconds = 0.0f;
    std::memset(&_AudioSysGuru, 0, sizeof _AudioSysGuru);
    Event_Init();
    completions_.clear();
    _pCompletions = &completions_;
    static const Event_enumType kTypes[] = {EVENT_TYPE_AudioClipComplete, Event_enumType(0)};
    Event_Subscribe(&subscriber_, "audio test", _OnEvent, kTypes);
}

void AudioTest::Boot()
{
    if (!disc_)
    {
        BuildDisc({});
    }
    Sound_Reset();
    bForward_ = true;
    SoundClientTest::SetUp();
    SOUND_InitSPU();
    SOUND_InitCD(2);
    SOUND_InitStreamData(0, 0, 0);
    SOUND_AllocateFileMemory(30);
    SOUND_SetSPUWriteAddress(0x70810);
    // The set-up calls above only queue commands; this sends them as one batch.
    ASSERT_GE(FlushIOPCommand(0), 0);
    // These counters are class-wide and outlive a test, so voice addresses and file ids would
    // otherwise depend on which tests ran before.
    ClVagFileManager::m_iCurrentSPUAddr = AUDIOPS2_FIRST_SPU_ADDR;
    ClVagFileManager::iVagFile = 0;
    AudioSys_Init();
    batches_.clear();
}

void AudioTest::TearDown()
{
    // Subscribing again without types leaves the member subscriber listening to nothing before it
    // is destroyed.
    Event_Subscribe(&subscriber_, "audio test", _OnEvent, nullptr);
    _pCompletions = nullptr;
    Sound_Reset();
    SoundClientTest::TearDown();
    disc_.reset();
    Mem_SetActiveHeap(nullptr);
}

void AudioTest::Tick(int iFrames)
{
    for (int i = 0; i < iFrames; ++i)
    {
        // Aims at the absolute time of the next blank, rounded up to a whole nanosecond, so
        // rounding does not build up: blank 1 is at 16,666,667 ns and blank 3 at exactly
        // 50,000,000.
        const uint64_t u64Next = (Kernel_VBlankCount() + 1) * 1000000000ull;
        Kernel_AdvanceVirtualTimeNs((u64Next + 59) / 60 - Kernel_NowNs());
        Sound_Update();
        Mn_object.f32Seconds += 1.0f / 60.0f;
        Iop_Poll();
    }
}

// Looks only at batches already flushed; a command still in the queue is not found here.
std::vector<SoundTestCommand> AudioTest::Sent(int iId) const
{
    std::vector<SoundTestCommand> out;
    for (const std::vector<SoundTestCommand>& batch : batches_)
    {
        for (const SoundTestCommand& c : batch)
        {
            if (c.iId == iId)
            {
                out.push_back(c);
            }
        }
    }
    return out;
}
