// BTC build (image to rasters), CPU reference decode and synthesizer decode (the patched
// decode packet through the GIF, reading the texture's resident rasters) throughput per scheme,
// in Mtexels/s of level 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gs/Gif.h"
#include "platform/rw/RwEngine.h"
#include "src/texture/MipmapTex0.h"
#include "src/texture/TexDecomp.h"
#include "src/texture/TexUpload.h"
#include "src/texture/ZUDTexture.h"
#include "tools/mkdisc/textures/BtcEncode.h"

namespace
{

// The static initialiser runs once, so every benchmark shares one engine and a failed start is not
// tried again. The texture plugin attaches between init and open, as RenderWare requires.
bool StartEngine()
{
    static const bool started = RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768) &&
                                ZUDTexturePluginAttach() && RwEngineOpen(nullptr) &&
                                RwEngineStart();
    return started;
}

// The last argument of the test image is true for MKTEX_QBT2A alone.
std::vector<uint8_t> Encode(MkTex_eScheme scheme, int size)
{
    MkTex_tOptions opt;
    opt.eScheme = scheme;
    std::vector<uint8_t> btc;
    (void)MkTex_EncodeBtc(MkTex_TestImage(size, 0, scheme == MKTEX_QBT2A), opt, &btc);
    return btc;
}

// The leading cast makes the whole product a double, so it cannot overflow int. At size 128 an
// iteration counts 16,384 texels, so 1,000 iterations give 16.384 Mtexels, which kIsRate then
// divides by the elapsed time.
void CountTexels(benchmark::State& state, int size)
{
    const double texels = static_cast<double>(state.iterations()) * size * size;
    state.SetItemsProcessed(static_cast<int64_t>(texels));
    state.counters["Mtexels/s"] = benchmark::Counter(texels / 1e6, benchmark::Counter::kIsRate);
}

// Encoding happens before the loop, but RwTextureDestroy is inside it, so the figure covers
// creation and destruction.
void BM_Build(benchmark::State& state)
{
    StartEngine();
    const auto scheme = static_cast<MkTex_eScheme>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    const std::vector<uint8_t> btc = Encode(scheme, size);
    for (auto _ : state)
    {
        RwTexture* t = ZUDTexture_CreateTexture("b", btc.data(), btc.size());
        benchmark::DoNotOptimize(t);
        RwTextureDestroy(t);
    }
    CountTexels(state, size);
}

// The texture and the output buffer of size * size 32-bit texels are made once, which leaves only
// the decode in the timed loop.
void BM_DecodeReference(benchmark::State& state)
{
    StartEngine();
    const auto scheme = static_cast<MkTex_eScheme>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    const std::vector<uint8_t> btc = Encode(scheme, size);
    RwTexture* t = ZUDTexture_CreateTexture("d", btc.data(), btc.size());
    std::vector<uint32_t> out(static_cast<size_t>(size) * size);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ZUDTexture_DecodeReference(t, out.data()));
    }
    RwTextureDestroy(t);
    CountTexels(state, size);
}

// Levels 0 and 1 decoded by the synthesizer; texels counted at level 0.
void BM_DecodeSynthesizer(benchmark::State& state)
{
    StartEngine();
    PS2TexDecomp_Init();
    const auto scheme = static_cast<MkTex_eScheme>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    const std::vector<uint8_t> btc = Encode(scheme, size);
    RwTexture* t = ZUDTexture_CreateTexture("g", btc.data(), btc.size());
    PS2TexUpload_UploadTexture(t, 0);  // the decode packet reads the resident rasters
    std::vector<uint64_t> pkt(2 * PS2TEXDECOMP_MAX_PKT_WORDS);
    std::vector<Gs_tQword> q;
    for (auto _ : state)
    {
        // The packet is rebuilt and repacked in every iteration, so the figure includes that CPU
        // work as well as the transfer. A result of 0 ends the run before anything is sent.
        const int n = PS2TexDecomp_BuildDecodePacket(t, pkt.data(), PS2TEXDECOMP_MAX_PKT_WORDS / 2);
        if (n == 0)
        {
            state.SkipWithError("no decode template");
            break;
        }
        q.resize(static_cast<size_t>(n));
        // n counts quadwords, each taken from two neighbouring 64-bit words: quadword 3 comes from
        // pkt[6] and pkt[7].
        for (int i = 0; i < n; ++i)
            q[static_cast<size_t>(i)] = {pkt[2 * static_cast<size_t>(i)],
                                         pkt[2 * static_cast<size_t>(i) + 1]};
        Gif_Transfer(GIF_PATH2, q.data(), q.size());
    }
    RwTextureDestroy(t);
    CountTexels(state, size);
}

// Registers one run per scheme at size 128. The order in Args must stay scheme, then size, because
// the benchmarks read them as range(0) and range(1).
void Schemes(benchmark::internal::Benchmark* b)
{
    for (int s : {MKTEX_QBT1, MKTEX_QBT2, MKTEX_QBT2A, MKTEX_QBT1P8, MKTEX_QBT2P8})
        b->Args({s, 128});
    b->ArgNames({"scheme", "size"});
}

}  // namespace

BENCHMARK(BM_Build)->Apply(Schemes);
BENCHMARK(BM_DecodeReference)->Apply(Schemes);
BENCHMARK(BM_DecodeSynthesizer)->Apply(Schemes);
BENCHMARK_MAIN();
