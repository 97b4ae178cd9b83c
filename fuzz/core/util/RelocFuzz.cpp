// Relocatable data files: any bytes are either relocated in place or refused, never read or
// written outside the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "src/core/util/Reloc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1 << 20))
    {
        return 0;
    }
    std::vector<uint8_t> file(data, data + size);
    uint8_t* payload =
        Bin2XML_SwizzleData(file.data(), static_cast<uint32_t>(size), 0x12345678u, "fuzz.bin");
    if (!payload && size > 0 && std::memcmp(file.data(), data, size) != 0)
    {
        __builtin_trap();  // a refused file must be left untouched
    }
    return 0;
}
