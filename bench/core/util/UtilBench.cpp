/*
 * Times an INI parse and a pointer relocation, both on input built in memory before the loop, so
 * no file access is measured. The parse runs on a heap of its own, while the relocation works
 * directly on a byte vector.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/memory/Mem.h"
#include "src/core/util/INIFile.h"
#include "src/core/util/Reloc.h"

namespace
{

void BM_INIParse4KiB(benchmark::State& state)
{
    std::string text;
    for (int section = 0; text.size() < 4096; ++section)
    {
        text += "[Light" + std::to_string(section) + "]\n";
        text += "; ambient and directional colours\n";
        text += "AmbientR=0.25\nAmbientG=0.3\nAmbientB=0.35\n";
        text += "DirectionalX = -0.5   ; towards home plate\n";
        text += "Intensity=" + std::to_string(section * 7) + "\n";
    }
    // Sections are added until the text passes 4096 bytes, then the tail is cut, even inside a
    // line, to match the byte count reported below.
    text.resize(4096);
    std::vector<uint8_t> memory(1 << 20);
    Mem_tHeap heap{};
    Mem_InitAHeap(&heap, "bench", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16, 0);
    // The heap lives in a local vector, so the previous one must be active again before this
    // function returns.
    Mem_tHeap* previous = Mem_pActiveHeap;
    Mem_SetActiveHeap(&heap);
    for (auto _ : state)
    {
        // The push and pop bracket each parse's allocations, so passes do not pile up in the 1 MiB
        // heap.
        Mem_PushHeapFunc();
        tINIFile* f = INIFile_OpenFileFromBuffer("LightParams.ini", text.data(),
                                                 static_cast<uint32_t>(text.size()));
        benchmark::DoNotOptimize(f);
        Mem_PopHeapFunc(0);
    }
    Mem_SetActiveHeap(previous);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_INIParse4KiB);

// A 1 MiB file whose payload is all pointer words, one relocation step each.
void BM_Relocate1MiB(benchmark::State& state)
{
    constexpr uint32_t kPayload = 1 << 20;
    const uint32_t words = kPayload / 4;
    // An 8-byte header, the payload, then two bytes per word and two for the closing entry.
    std::vector<uint8_t> file(8 + kPayload + 2 * (words + 1));
    const uint32_t streamOffset = 8 + kPayload;
    // The stream's offset, low byte first: 1048584 is stored as 08 00 10 00.
    file[4] = static_cast<uint8_t>(streamOffset);
    file[5] = static_cast<uint8_t>(streamOffset >> 8);
    file[6] = static_cast<uint8_t>(streamOffset >> 16);
    file[7] = static_cast<uint8_t>(streamOffset >> 24);
    uint8_t* stream = file.data() + streamOffset;
    for (uint32_t i = 0; i < words; ++i)
    {
        // The first step skips the 8-byte header, the others one 4-byte word.
        stream[2 * i] = i == 0 ? 8 : 4;
        stream[2 * i + 1] = 0;
    }
    stream[2 * words] = 0x00;
    stream[2 * words + 1] = 0x80;
    for (auto _ : state)
    {
        uint8_t* payload =
            Bin2XML_SwizzleData(file.data(), static_cast<uint32_t>(file.size()), 0x1000, "bench");
        benchmark::DoNotOptimize(payload);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPayload);
}
BENCHMARK(BM_Relocate1MiB);

}  // namespace

BENCHMARK_MAIN();
