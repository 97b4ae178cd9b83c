// Rasteriser figures: fill rate for flat, bilinear-textured and blended triangles (and flat
// ones into 16-bit buffers), and a 640 x 448 frame of 20,000 textured triangles. The BM_Dma*
// figures send their triangles as the game does, a DMA chain walked through VIF1 (DIRECT) and
// the GIF as PACKED ST, RGBAQ, XYZ2 loops; the others write the registers directly. The
// argument of the fill and DMA figures is the fast spans' instruction set (0 scalar, 1 AVX2,
// 2 AVX-512; the best the processor has when it lacks one). BM_WritePngGameShot writes a drawn
// game frame as --shots does.
#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/gs/GsPng.h"
#include "platform/gs/Vif.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

constexpr int SW = 640, SH = 448;
constexpr uint32_t TBP = 400 * 32;  // texture pages after frame and Z

void Ad(uint32_t reg, uint64_t v)
{
    Gs_WriteReg(reg, v);
}

// Frame and Z formats of a figure.
struct Buffers
{
    uint32_t fbPsm = GS_PSMCT32, zPsm = GS_PSMZ32;
};

void Setup(bool bTex, bool bBilinear, bool bBlend, Buffers buf = {})
{
    Gs_Reset();
    Gs_SetSimd(Gs_GetBestSimd());
    Ad(GS_FRAME_1, 0 | (uint64_t{SW / 64} << 16) | (uint64_t{buf.fbPsm} << 24));
    Ad(GS_ZBUF_1, 150 | (uint64_t{buf.zPsm & 0xF} << 24));
    Ad(GS_SCISSOR_1, uint64_t(SW - 1) << 16 | (uint64_t(SH - 1) << 48));
    Ad(GS_TEST_1, (1u << 16) | (2u << 17));  // Z GEQUAL
    Ad(GS_ALPHA_1, 0x44);
    for (int i = 0; i < 256 * 256; ++i)
        Gs_WritePixel(TBP, 256, GS_PSMCT32, i % 256, i / 256,
                      0x80000000u | uint32_t(i * 2654435761u >> 8));
    Ad(GS_TEX0_1,
       TBP | (uint64_t{4} << 14) | (uint64_t{8} << 26) | (uint64_t{8} << 30) | (uint64_t{1} << 34));
    Ad(GS_TEX1_1, bBilinear ? 0x61 : 0x01);
    Ad(GS_CLAMP_1, 0);  // repeat
    Ad(GS_PRIM, 3 | (1 << 3) | (bTex ? 1 << 4 : 0) | (bBlend ? 1 << 6 : 0));
}

struct Vtx
{
    int x, y;
    float s, t;
    uint32_t rgba;
};

void Draw(const std::vector<Vtx>& v, uint32_t z)
{
    for (const Vtx& p : v)
    {
        uint32_t s, t;
        std::memcpy(&s, &p.s, 4);
        std::memcpy(&t, &p.t, 4);
        Ad(GS_RGBAQ, p.rgba | (uint64_t{0x3F800000} << 32));
        Ad(GS_ST, s | (uint64_t{t} << 32));
        Ad(GS_XYZ2, uint64_t(p.x) | (uint64_t(p.y) << 16) | (uint64_t{z} << 32));
    }
}

// Large triangles covering the screen twice: fill-rate bound.
std::vector<Vtx> BigTriangles()
{
    return {{0, 0, 0, 0, 0x80FF8040},
            {SW * 16, 0, 1, 0, 0x8040FF80},
            {0, SH * 16, 0, 1, 0x808040FF},
            {SW * 16, 0, 1, 0, 0x80FF8040},
            {SW * 16, SH * 16, 1, 1, 0x8040FF80},
            {0, SH * 16, 0, 1, 0x808040FF}};
}

void FillRate(benchmark::State& state, bool bTex, bool bBilinear, bool bBlend, Buffers buf = {})
{
    Setup(bTex, bBilinear, bBlend, buf);
    Gs_SetSimd(static_cast<Gs_eSimd>(state.range(0)));
    const auto tris = BigTriangles();
    uint32_t z = 1;
    const uint64_t p0 = Gs_GetStats().nPixels;
    for (auto _ : state)
        Draw(tris, z++);
    const double pixels = double(Gs_GetStats().nPixels - p0);
    state.counters["Mpixels/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsRate);
}

void BM_FillFlat(benchmark::State& s)
{
    FillRate(s, false, false, false);
}
void BM_FillTexturedBilinear(benchmark::State& s)
{
    FillRate(s, true, true, false);
}
void BM_FillAlphaBlended(benchmark::State& s)
{
    FillRate(s, false, false, true);
}
BENCHMARK(BM_FillFlat)->DenseRange(0, 2);
BENCHMARK(BM_FillTexturedBilinear)->DenseRange(0, 2);
BENCHMARK(BM_FillAlphaBlended)->DenseRange(0, 2);
// 16-bit frame and Z buffers (the game's video mode), and a 32-bit frame over 16-bit Z (the
// park's buffers).
void BM_FillFlat16(benchmark::State& s)
{
    FillRate(s, false, false, false, {GS_PSMCT16S, GS_PSMZ16S});
}
void BM_FillFlat32Z16(benchmark::State& s)
{
    FillRate(s, false, false, false, {GS_PSMCT32, GS_PSMZ16S});
}
BENCHMARK(BM_FillFlat16)->DenseRange(0, 2);
BENCHMARK(BM_FillFlat32Z16)->DenseRange(0, 2);

// A 1024 x 1024 32-bit texture decoded afresh every iteration (a write to its pages, as when a
// rendered frame is read back as a texture), then sampled by one small sprite.
void BM_TextureDecode1024(benchmark::State& state)
{
    Gs_Reset();
    Ad(GS_FRAME_1, 0 | (uint64_t{SW / 64} << 16));
    Ad(GS_SCISSOR_1, uint64_t(SW - 1) << 16 | (uint64_t(SH - 1) << 48));
    Ad(GS_TEST_1, (1u << 16) | (1u << 17));
    constexpr uint32_t tbp = 512 * 32 - 16 * 32 * 32;  // the last 512 pages
    Ad(GS_TEX0_1, tbp | (uint64_t{16} << 14) | (uint64_t{10} << 26) | (uint64_t{10} << 30));
    Ad(GS_PRIM, GS_PRIM_SPRITE | (1 << 4) | (1 << 8));
    uint32_t n = 0;
    for (auto _ : state)
    {
        Gs_WritePixel(tbp, 1024, GS_PSMCT32, int(n % 1024), 0, n);
        ++n;
        Ad(GS_UV, 0);
        Ad(GS_XYZ2, 0);
        Ad(GS_UV, uint64_t{16 * 16} | (uint64_t{16 * 16} << 16));
        Ad(GS_XYZ2, uint64_t{16 * 16} | (uint64_t{16 * 16} << 16));
    }
    state.counters["Mtexels/s"] =
        benchmark::Counter(double(n) * 1024 * 1024 / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextureDecode1024)->Unit(benchmark::kMillisecond);

void RunFrame(benchmark::State& state, const std::vector<Vtx>& v)
{
    uint64_t frames = 0;
    const uint64_t p0 = Gs_GetStats().nPixels;
    for (auto _ : state)
    {
        Draw(v, uint32_t(frames + 1));
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["px/frame"] = double(Gs_GetStats().nPixels - p0) / double(frames ? frames : 1);
}

// The target figure: 20,000 textured (nearest, modulated), Z-tested triangles drawn as meshes
// are, neighbour after neighbour: two layers of an 80 x 64 grid of quads with jittered corners
// over the 640 x 448 frame (the screen covered about twice).
std::vector<Vtx> MeshTriangles()
{
    std::vector<Vtx> v;
    uint32_t seed = 12345;
    auto jitter = [&]()
    {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % 33u) - 16;  // +-1 pixel in 12.4
    };
    constexpr int GX = 80, GY = 64, CW = SW / GX, CH = SH / GY;
    std::vector<int> cx((GX + 1) * (GY + 1)), cy((GX + 1) * (GY + 1));
    for (int layer = 0; layer < 2 && v.size() < 60000; ++layer)
    {
        for (int j = 0; j <= GY; ++j)
            for (int i = 0; i <= GX; ++i)
            {
                const bool bEdge = i == 0 || j == 0 || i == GX || j == GY;
                cx[size_t(j * (GX + 1) + i)] = i * CW * 16 + (bEdge ? 0 : jitter());
                cy[size_t(j * (GX + 1) + i)] = j * CH * 16 + (bEdge ? 0 : jitter());
            }
        for (int j = 0; j < GY; ++j)
            for (int i = 0; i < GX && v.size() < 60000; ++i)
            {
                auto corner = [&](int di, int dj)
                {
                    const size_t k = size_t((j + dj) * (GX + 1) + i + di);
                    return Vtx{cx[k], cy[k], float(i + di) / 16.0f, float(j + dj) / 16.0f,
                               0x80808080u};
                };
                const Vtx a = corner(0, 0), b = corner(1, 0), c = corner(0, 1), d = corner(1, 1);
                v.insert(v.end(), {a, b, c, b, d, c});
            }
    }
    return v;
}

void BM_Frame20kTexturedMesh(benchmark::State& state)
{
    Setup(true, false, false);
    RunFrame(state, MeshTriangles());
}
BENCHMARK(BM_Frame20kTexturedMesh)->Unit(benchmark::kMillisecond);

// The same count of triangles (about 25 pixels each) at random places: every triangle misses
// the caches for frame, Z and texture. A worst case, not a game's frame.
void BM_Frame20kTexturedScattered(benchmark::State& state)
{
    Setup(true, false, false);
    std::vector<Vtx> v;
    uint32_t seed = 12345;
    auto rnd = [&](int n)
    {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    for (int i = 0; i < 20000; ++i)
    {
        const int x = rnd(SW - 8) * 16, y = rnd(SH - 8) * 16;
        const float s = float(rnd(200)) / 256.0f, t = float(rnd(200)) / 256.0f;
        v.push_back({x, y, s, t, 0x80808080});
        v.push_back({x + 7 * 16 + rnd(16), y + rnd(16), s + 0.03f, t, 0x80A0A0A0});
        v.push_back({x + rnd(16), y + 7 * 16 + rnd(16), s, t + 0.03f, 0x80606060});
    }
    RunFrame(state, v);
}
BENCHMARK(BM_Frame20kTexturedScattered)->Unit(benchmark::kMillisecond);

// ---- Through the DMA, VIF and GIF ----

// The vertices as a chain in packet memory: cnt tags of at most 60,000 quadwords, each a VIF
// DIRECT of one PACKED GIF packet (ST, RGBAQ, XYZ2 per vertex); the last tag ends the chain.
uint32_t BuildChain(const std::vector<Vtx>& v, uint32_t z)
{
    Dma_Reset();
    constexpr size_t kPerTag = 19998;  // vertices per tag (three quadwords each, plus the tag)
    const size_t nTags = (v.size() + kPerTag - 1) / kPerTag;
    const uint32_t bytes = uint32_t((v.size() * 3 + nTags * 2) * 16);
    const uint32_t addr = Dma_Alloc(bytes);
    Gs_tQword* q = static_cast<Gs_tQword*>(Dma_Ptr(addr, bytes));
    for (size_t first = 0; first < v.size(); first += kPerTag)
    {
        const size_t n = std::min(kPerTag, v.size() - first);
        const uint32_t qwc = uint32_t(n * 3 + 1);
        const bool bLast = first + n == v.size();
        *q++ = Dma_Tag(bLast ? DMA_END : DMA_CNT, qwc, 0, Vif_Code(VIF_NOP, 0, 0),
                       Vif_Code(VIF_DIRECT, 0, qwc));
        *q++ = {Gif_TagLo(uint32_t(n), true, false, 0, GIF_FLG_PACKED, 3),
                GIF_REG_ST | (GIF_REG_RGBAQ << 4) | (GIF_REG_XYZ2 << 8)};
        for (size_t i = first; i < first + n; ++i)
        {
            const Vtx& p = v[i];
            uint32_t s, t;
            std::memcpy(&s, &p.s, 4);
            std::memcpy(&t, &p.t, 4);
            *q++ = {s | (uint64_t{t} << 32), 0x3F800000};
            *q++ = {(p.rgba & 0xFF) | (uint64_t{(p.rgba >> 8) & 0xFF} << 32),
                    ((p.rgba >> 16) & 0xFF) | (uint64_t{p.rgba >> 24} << 32)};
            *q++ = {uint32_t(p.x) | (uint64_t(uint32_t(p.y)) << 32), z};
        }
    }
    return addr;
}

void DmaRun(benchmark::State& state, const std::vector<Vtx>& v, const char* counter)
{
    Gs_SetSimd(static_cast<Gs_eSimd>(state.range(0)));
    const uint32_t chain = BuildChain(v, 1);
    uint64_t frames = 0;
    const uint64_t p0 = Gs_GetStats().nPixels;
    for (auto _ : state)
    {
        // Z GEQUAL with one Z everywhere: every frame draws every pixel again.
        Dma_WalkVif1(chain);
        ++frames;
    }
    const double pixels = double(Gs_GetStats().nPixels - p0);
    if (counter != nullptr)
        state.counters[counter] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsRate);
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["px/frame"] = pixels / double(frames ? frames : 1);
}

void BM_DmaFillFlat(benchmark::State& s)
{
    Setup(false, false, false);
    DmaRun(s, BigTriangles(), "Mpixels/s");
}
void BM_DmaFillTexturedBilinear(benchmark::State& s)
{
    Setup(true, true, false);
    DmaRun(s, BigTriangles(), "Mpixels/s");
}
void BM_DmaFillAlphaBlended(benchmark::State& s)
{
    Setup(false, false, true);
    DmaRun(s, BigTriangles(), "Mpixels/s");
}
BENCHMARK(BM_DmaFillFlat)->DenseRange(0, 2);
BENCHMARK(BM_DmaFillTexturedBilinear)->DenseRange(0, 2);
BENCHMARK(BM_DmaFillAlphaBlended)->DenseRange(0, 2);

// The target frame: 20,000 bilinear-textured, modulated, Z-tested triangles of the mesh above.
void BM_DmaFrame20kBilinearMesh(benchmark::State& state)
{
    Setup(true, true, false);
    DmaRun(state, MeshTriangles(), nullptr);
}
BENCHMARK(BM_DmaFrame20kBilinearMesh)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A screenshot of a drawn park (one of the render tests' references) written as a --shots run
// writes each shot.
void BM_WritePngGameShot(benchmark::State& state)
{
    std::vector<uint32_t> rgba;
    int width = 0, height = 0;
    if (!Gs_ReadPng(GAME_BENCH_SHOT, rgba, width, height))
    {
        return state.SkipWithError("the reference shot did not read");
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / "bench_platform_gs_shot.png").string();
    for (auto _ : state)
    {
        if (!Gs_WritePng(path.c_str(), rgba.data(), width, height))
        {
            state.SkipWithError("the shot did not write");
            break;
        }
    }
    std::error_code ec;
    state.counters["bytes"] = double(std::filesystem::file_size(path, ec));
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_WritePngGameShot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
