// Animation files from the disc: an on-demand file (its record reference, record and block) and a
// permanent list file (count, references, records and blocks), each relocated in place first.
#include <cstdint>
#include <cstring>
#include <vector>

#include "src/anim/AnimationTitle.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/Reloc.h"

namespace
{
struct Heap
{
    Heap() : memory(1 << 21)
    {
        Mem_InitAHeap(&heap, "fuzz", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16,
                      0);
    }
    std::vector<uint8_t> memory;
    Mem_tHeap heap{};
};

uint32_t Word(const uint8_t* p)
{
    uint32_t u;
    std::memcpy(&u, p, 4);
    return u;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Heap s_heap;
    if (size < 16 || size > (1u << 20))
    {
        return 0;
    }
    const auto uSize = static_cast<uint32_t>(size);
    // Files sit on a 16-byte boundary in the loader's buffers.
    std::vector<uint32_t> file((size + 3) / 4);
    std::memcpy(file.data(), data, size);
    auto* p = reinterpret_cast<uint8_t*>(file.data());
    if (Bin2XML_SwizzleData(p, uSize, 0, "fuzz") != nullptr)
    {
        _ANIMDATA record{};
        (void)AnimationTitle_InitRecordFromFile(&record, p, uSize, Word(p + 8));
    }
    std::memcpy(file.data(), data, size);
    Mem_ResetAHeap(&s_heap.heap);
    _ANIMDATALIST list{};
    const int iCount = Word(p + 12) == 1637u ? 1637 : 298;
    (void)AnimationTitle_SetUpAnimDataList(&list, p, uSize, iCount, "fuzz", "fuzz list",
                                           &s_heap.heap);
    return 0;
}
