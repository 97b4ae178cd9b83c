// A game-mode audio update: six voices playing with full queues, twenty looping effects, the
// frame's batch sent to the in-process module and its status block copied back. One hit event
// through the audio event router: its handlers and the bat's effect, with the module's service
// kept out of the timing and in it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/iop/Iop.h"
#include "platform/kernel/Kernel.h"
#include "platform/sound/Sound.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioComment.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/CrowdAudioModel.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "src/game/GEvt.h"
#include "tests/core/file/TestDisc.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/Register.h"

namespace
{

constexpr const char* kClipFile = "cdrom0:\\AUDIO\\COMMENT.BIN;1";

// The disc made from content, a heap of its own, the disc's file system and the sound module: what each
// benchmark needs before the audio starts. False (the benchmark skipped) when the disc fails.
bool _StartDiscAndModule(benchmark::State& state, const MkDisc_tContent& content,
                         const char* pszName, TestDisc* pdisc)
{
    if (!pdisc->Build(content, pszName))
    {
        state.SkipWithError("the disc cannot be built");
        return false;
    }
    static std::vector<uint8_t> memory(4 * 1024 * 1024);
    static Mem_tHeap heap;
    Mem_InitAHeap(&heap, "bench", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16, 0);
    Mem_SetActiveHeap(&heap);
    ClRwFileSys::init();  // the commentary opens its archive from the disc when a game starts
    Sound_Install();
    return true;
}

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
    if (!_StartDiscAndModule(state, content, "bench_audio", &disc))
    {
        return;
    }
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

// The in-process module stands in for the sound processor, which works beside the game's
// processor. In the router figure its batches are kept while the hits are timed and served
// between them, so the figure is the game thread's: the router, the effect layer, the commands
// staged and the transfer's copies. The reply carries the last status block served.
struct _tBenchModule
{
    bool bDefer = false;
    bool bKeepStatus = false;
    std::vector<std::vector<uint8_t>> batches;
    std::vector<uint8_t> status;
};
_tBenchModule _module;

void _BenchServer(void*, unsigned int, const void* pSend, int iSendSize, void* pReply,
                  int iReplySize)
{
    const auto* pBytes = static_cast<const uint8_t*>(pSend);
    if (_module.bDefer)
    {
        _module.batches.emplace_back(pBytes, pBytes + iSendSize);
        if (!_module.status.empty())
        {
            std::memcpy(pReply, _module.status.data(),
                        std::min(_module.status.size(), size_t(iReplySize)));
        }
        return;
    }
    Sound_Serve(pSend, iSendSize, pReply, iReplySize);
    if (_module.bKeepStatus)
    {
        const auto* pStatus = static_cast<const uint8_t*>(pReply);
        _module.status.assign(pStatus, pStatus + iReplySize);
    }
}

void _ServeKept()
{
    _module.bDefer = false;
    for (const std::vector<uint8_t>& batch : _module.batches)
    {
        Sound_Serve(batch.data(), int(batch.size()), nullptr, 0);
    }
    _module.batches.clear();
}

// One hit event through the router: its handlers, the bat's effect started and its volume set
// (which sends the frame's commands so far). bServed: the module serves every batch as it comes,
// as the in-process module does in a run; otherwise it serves them between the timed hits.
void _RouterHits(benchmark::State& state, bool bServed)
{
    Kernel_Reset(Kernel_VirtualClock());
    MkDisc_tContent content;
    MkDisc_Register_audio(&content);
    TestDisc disc;
    if (!_StartDiscAndModule(state, content, "bench_audio_router", &disc))
    {
        return;
    }
    Iop_RegisterServer(SOUND_SERVER_ID, "STREAM.IRX", _BenchServer, nullptr);
    _module = {};
    _module.bKeepStatus = !bServed;
    if (!AudioSys_InitHardware() || Audio_Init() != 1)
    {
        state.SkipWithError("the audio cannot start");
        return;
    }
    Audio_ShellToGame();
    Event_Init();
    AudioEvent_Init();
    // A round of hits, then a frame's update that ends the bat sounds, untimed.
    constexpr int kHitsPerFrame = 32;
    int iHits = 0;
    _module.bDefer = !bServed;
    for (auto _ : state)
    {
        Event_Publish(EVENT_TYPE_hit, GEvt_kHTGrounder, 40);
        if (++iHits % kHitsPerFrame == 0)
        {
            state.PauseTiming();
            _ServeKept();
            Audio_EffectKillAll();
            Audio_Update(1.0f / 60.0f);
            _module.bDefer = !bServed;
            state.ResumeTiming();
        }
    }
    _ServeKept();
    Event_Init();
    Audio_GameToShell();
    Audio_Forget();
    Mem_SetActiveHeap(nullptr);
}

void BM_RouterHit(benchmark::State& state)
{
    _RouterHits(state, false);
}
BENCHMARK(BM_RouterHit)->Unit(benchmark::kNanosecond);

void BM_RouterHitServed(benchmark::State& state)
{
    _RouterHits(state, true);
}
BENCHMARK(BM_RouterHitServed)->Unit(benchmark::kNanosecond);

// One crowd update in a game with the primary and boo envelopes playing and the three loops away
// from their destinations, so each steps and sends its volume. The module keeps the batches while
// the updates are timed and serves them between rounds.
void BM_CrowdUpdate(benchmark::State& state)
{
    Kernel_Reset(Kernel_VirtualClock());
    // A bank of short tones (the loops loop) is all the crowd needs.
    std::vector<MkAudio_tSample> samples;
    for (uint32_t i = 0; i < sfk_numEffects; ++i)
    {
        std::vector<int16_t> tone(2205);
        for (size_t k = 0; k < tone.size(); ++k)
        {
            tone[k] = int16_t(std::lrint(4000.0 * std::sin(double(k) * 0.03 * (i + 1))));
        }
        samples.push_back({i, 22050, i >= sfk_CheerLoopFr && i <= sfk_BooLoopFr, tone});
    }
    std::vector<uint8_t> msh;
    std::vector<uint8_t> msb;
    MkAudio_WriteBank(samples, &msh, &msb);
    MkDisc_tContent content;
    MkDisc_RegisterFile(&content, "AUDIO\\ENTIRE.MSH",
                        [msh](std::vector<uint8_t>* p) { return *p = msh, true; });
    MkDisc_RegisterFile(&content, "AUDIO\\ENTIRE.MSB",
                        [msb](std::vector<uint8_t>* p) { return *p = msb, true; });
    TestDisc disc;
    if (!_StartDiscAndModule(state, content, "bench_audio_crowd", &disc))
    {
        return;
    }
    Iop_RegisterServer(SOUND_SERVER_ID, "STREAM.IRX", _BenchServer, nullptr);
    _module = {};
    _module.bKeepStatus = true;
    if (!AudioSys_InitHardware() || Audio_Init() != 1)
    {
        state.SkipWithError("the audio cannot start");
        return;
    }
    Audio_ShellToGame();
    const auto saved = std::make_unique<Game_tGame>(Game_game);
    Game_game.bPaused = 0;
    Game_game.iInning = 7;
    Aud_UpdateCrowd(1.0f / 60.0f);  // starts the bed and the loops
    constexpr int kUpdatesPerRound = 32;
    int iUpdates = 0;
    _module.bDefer = true;
    for (auto _ : state)
    {
        if (adsrPrimary.ADSRState == ADSRStateIdle)
        {
            CrowdAud_SetADSRState(ADSRStateLinear, 0.8f);
        }
        if (adsrBoo.ADSRState == ADSRStateIdle)
        {
            CrowdAud_SetADSRState(ADSRStateBoo, 0.5f);
        }
        for (AudioEffect* pLoop : {&theCheerLoop, &theClapLoop, &theBooLoop})
        {
            Aud_cLoop& loop = pLoop->theEffects[0];
            loop.fVolume = loop.fVolumeDest > 0.5f ? 0.0f : 1.0f;
        }
        Aud_UpdateCrowd(1.0f / 60.0f);
        if (++iUpdates % kUpdatesPerRound == 0)
        {
            state.PauseTiming();
            _ServeKept();
            Audio_Update(1.0f / 60.0f);
            _module.bDefer = true;
            state.ResumeTiming();
        }
    }
    _ServeKept();
    Game_game = *saved;
    Audio_GameToShell();
    Audio_Forget();
    Mem_SetActiveHeap(nullptr);
}
BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kNanosecond);

// The broadcast's opening and close as the router calls them, on the sample disc's commentary:
// each pass makes both (about twenty requests); the queue is emptied between passes, untimed.
void BM_CommentStartAndEndOfGame(benchmark::State& state)
{
    Kernel_Reset(Kernel_VirtualClock());
    MkDisc_tContent content;
    MkDisc_Register_audio(&content);
    TestDisc disc;
    if (!_StartDiscAndModule(state, content, "bench_audio_game_comment", &disc))
    {
        return;
    }
    if (!AudioSys_InitHardware() || Audio_Init() != 1)
    {
        state.SkipWithError("the audio cannot start");
        return;
    }
    Audio_ShellToGame();
    for (auto _ : state)
    {
        Aud_CommentStartOfGame();
        Aud_CommentaryEndOfGame();
        state.PauseTiming();
        _CommentaryGuru.tQueue.iSize = 0;
        state.ResumeTiming();
    }
    Audio_GameToShell();
    Audio_Forget();
    Mem_SetActiveHeap(nullptr);
}
BENCHMARK(BM_CommentStartAndEndOfGame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
