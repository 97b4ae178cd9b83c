// INI text from an archive member: any bytes must parse and answer look-ups without touching
// memory outside the text.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/core/memory/Mem.h"
#include "src/core/util/INIFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1 << 16))
    {
        return 0;
    }
    static std::vector<uint8_t> memory(1 << 22);
    static Mem_tHeap heap;
    Mem_InitAHeap(&heap, "fuzz", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16, 0);
    Mem_SetActiveHeap(&heap);
    // An exact-size copy so reads past the end are caught.
    std::vector<uint8_t> text(data, data + size);
    tINIFile* f = INIFile_OpenFileFromBuffer("fuzz.ini", text.data(), static_cast<uint32_t>(size));
    if (f)
    {
        char out[16];
        for (uint32_t s = 0; s < f->numSections; ++s)
        {
            for (uint32_t k = 0; k < f->numKeyValuePairs; ++k)
            {
                INIFile_GetString(f, f->sections[s].sectionName, f->keyValuePairs[k].keyString, "d",
                                  out, sizeof out);
                (void)INIFile_GetInt(f, f->sections[s].sectionName, f->keyValuePairs[k].keyString,
                                     0);
                (void)INIFile_GetFloat(f, f->sections[s].sectionName, f->keyValuePairs[k].keyString,
                                       0);
            }
        }
    }
    Mem_SetActiveHeap(nullptr);
    return 0;
}
