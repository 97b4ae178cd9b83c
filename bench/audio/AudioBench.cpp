// A game-mode audio update: six voices playing with full queues, twenty looping effects, the
// frame's batch sent to the in-process module and its status block copied back. One hit event
// through the audio event router: its handlers and the bat's effect.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/kernel/Kernel.h"
#include "platform/sound/Sound.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioEvent.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"
#include "src/game/GEvt.h"
#include "tests/core/file/TestDisc.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/Register.h"

namespace
{

constexpr const char* kClipFile = "cdrom0:\\AUDIO\\COMMENT.BIN;1";

void BM_GameModeUpdate(benchmark::State& state)
{
    Kernel_Reset(Kernel_VirtualClock());
    std::vector<MkAudio_tClip> clipList;
    for (uint32_t i = 0; i < 8; ++i)
    {
        std::vector<int16_t> samples(24000 * 20);
        for (size_t k = 0; k < samples.size(); ++k)
        {
            samples[k] = int16_t(std::lrint(5000.0 * std::sin(double(k) * 0.05 * (i + 1))));
        }
        clipList.push_back({i, 24000, samples});
    }
    std::vector<uint8_t> clipFile;
    std::vector<MkAudio_tClipPlace> places;
    MkAudio_WriteClipFile(clipList, &clipFile, &places);
    MkDisc_tContent content;
    MkDisc_Register_audio(&content);
    MkDisc_RegisterFile(&content, "AUDIO\\COMMENT.BIN",
                        [clipFile](std::vector<uint8_t>* p) { return *p = clipFile, true; });
    TestDisc disc;
    if (!disc.Build(content, "bench_audio"))
    {
        state.SkipWithError("the disc cannot be built");
        return;
    }
    static std::vector<uint8_t> memory(4 * 1024 * 1024);
    static Mem_tHeap heap;
    Mem_InitAHeap(&heap, "bench", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16, 0);
    Mem_SetActiveHeap(&heap);
    Sound_Install();
    if (!AudioSys_InitHardware() || Audio_Init() != 1)
    {
        state.SkipWithError("the audio cannot start");
        return;
    }
    Audio_ShellToGame();
    Aud_structVoice* pFirst = Audio_VoiceInit(73728, kClipFile, -1);
    std::vector<Aud_structVoice*> voices = {pFirst};
    while (voices.size() < 6)
    {
        voices.push_back(Audio_VoiceInit(73728, nullptr, pFirst->s32DirFileIndex));
    }
    for (Aud_structVoice* pVoice : voices)
    {
        for (int i = 0; i <= AUDIO_VOICE_QUEUE_ENTRIES; ++i)
        {
            const MkAudio_tClipPlace& place = places[size_t(i) % places.size()];
            Audio_VoicePlayWithSectorInfo(pVoice, place.uiBytes, place.uiSector, i);
        }
    }
    for (int i = 0; i < 20; ++i)
    {
        Audio_EffectSetVolume(Audio_EffectPlay(sfk_CheerLoopFr + i % 3, 1, nullptr, 0), 0.5f);
    }
    Audio_Update(1.0f / 60.0f);
    for (auto _ : state)
    {
        Audio_Update(1.0f / 60.0f);
    }
    Audio_GameToShell();
    Audio_Forget();
    Mem_SetActiveHeap(nullptr);
}
BENCHMARK(BM_GameModeUpdate)->Unit(benchmark::kMicrosecond);

void BM_RouterHit(benchmark::State& state)
{
    Kernel_Reset(Kernel_VirtualClock());
    MkDisc_tContent content;
    MkDisc_Register_audio(&content);
    TestDisc disc;
    if (!disc.Build(content, "bench_audio_router"))
    {
        state.SkipWithError("the disc cannot be built");
        return;
    }
    static std::vector<uint8_t> memory(4 * 1024 * 1024);
    static Mem_tHeap heap;
    Mem_InitAHeap(&heap, "bench", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16, 0);
    Mem_SetActiveHeap(&heap);
    Sound_Install();
    if (!AudioSys_InitHardware() || Audio_Init() != 1)
    {
        state.SkipWithError("the audio cannot start");
        return;
    }
    Audio_ShellToGame();
    Event_Init();
    AudioEvent_Init();
    int iHits = 0;
    for (auto _ : state)
    {
        Event_Publish(EVENT_TYPE_hit, GEvt_kHTGrounder, 40);
        // The frame's update ends the bat sounds and sends their commands, as in a game.
        if (++iHits % 8 == 0)
        {
            state.PauseTiming();
            Audio_EffectKillAll();
            Audio_Update(1.0f / 60.0f);
            state.ResumeTiming();
        }
    }
    Event_Init();
    Audio_GameToShell();
    Audio_Forget();
    Mem_SetActiveHeap(nullptr);
}
BENCHMARK(BM_RouterHit)->Unit(benchmark::kNanosecond);

}  // namespace
BENCHMARK_MAIN();
