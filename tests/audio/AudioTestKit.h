#pragma once
// The audio managers on the in-process sound module, over a small disc of fixture sound files:
// an effect bank, music pieces and a clip file. Every batch sent is recorded.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"
#include "tests/audio/SoundClientTestUtil.h"
#include "tests/core/file/TestDisc.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/disc/Content.h"

// What the fixture disc holds. The default is a whole bank of 54 short one-shot samples.
struct AudioTestDiscSpec
{
    int iBankSamples = 54;
    // Replaces the bank header's bytes when set (bad headers).
    std::function<void(std::vector<uint8_t>*)> fnPatchHeader;
    bool bNoBankHeader = false;
    // Replaces the "18-TRACK" music header's bytes when set.
    std::function<void(std::vector<uint8_t>*)> fnPatchMusicHeader;
    // The captions manifest (every clip of the clip file, "words of clip <n>") is spoilt.
    bool bBadCaptions = false;
    // Registers more files (clips_ holds the clip file's places by then).
    std::function<void(MkDisc_tContent*)> fnMoreFiles;
};

class AudioTest : public SoundClientTest
{
public:
    // The clips of the fixture clip file "\AUDIO\COMMENT.BIN" (each a few frames long).
    static constexpr int kClips = 8;
    static constexpr const char* kClipFile = "cdrom0:\\AUDIO\\COMMENT.BIN;1";

protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the disc (call before Boot when the default is not wanted).
    void BuildDisc(const AudioTestDiscSpec& spec);
    // The hardware start-up's set-up batch on the bound module, an empty clip layer and the
    // class-wide counters at their start values.
    void Boot();

    // One frame: mixes a vertical blank, moves the game clock by 1/60 s and delivers replies.
    void Tick(int iFrames = 1);

    // Every command with this id sent since the last ClearSent, in order.
    std::vector<SoundTestCommand> Sent(int iId) const;
    void ClearSent()
    {
        batches_.clear();
    }

    // Completion events published, as {handle, second parameter}.
    std::vector<std::pair<int, int>> completions_;
    std::vector<MkAudio_tClipPlace> clips_;

private:
    std::unique_ptr<TestDisc> disc_;
    std::vector<uint8_t> memory_ = std::vector<uint8_t>(2 * 1024 * 1024);
    Mem_tHeap heap_{};
    Event_tSubscriberData subscriber_{};
};
