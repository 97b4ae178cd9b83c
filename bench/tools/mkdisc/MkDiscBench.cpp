// The sample disc's sound step: ADPCM encoding of ten seconds of spoken 24 kHz sound on one core
// (the budget is 20 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/MkSpeech.h"

namespace
{

// Ten seconds of the play-by-play voice: one spoken line, repeated.
const std::vector<int16_t>& _Speech()
{
    static std::vector<int16_t> s_speech;
    if (s_speech.empty())
    {
        std::vector<MkSpeech_tClip> clips;
        MkSpeech_tStats stats;
        std::string sError;
        if (!MkSpeech_Render({{"Ground ball through the left side, and the runner scores from "
                               "second with ease!",
                               MKSPEECH_PLAY_BY_PLAY, 0}},
                             {}, "", 1, &clips, &stats, &sError))
        {
            std::fprintf(stderr, "%s\n", sError.c_str());
            return s_speech;
        }
        const std::vector<int16_t> line = MkAudio_Decode(clips[0].blocks);
        while (s_speech.size() < 10 * MKSPEECH_RATE)
        {
            s_speech.insert(s_speech.end(), line.begin(), line.end());
        }
        s_speech.resize(10 * MKSPEECH_RATE);
    }
    return s_speech;
}

void BM_EncodeTenSecondsOfSpeech(benchmark::State& state)
{
    const std::vector<int16_t>& speech = _Speech();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(MkAudio_Encode(speech, false));
    }
}
BENCHMARK(BM_EncodeTenSecondsOfSpeech)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
