// A movie file from the disc: the block chain, the main block's tables, names and markers, every
// timeline, button, text, shape and font, walked by the movie dump with no output.
#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/moviedump/MovieDump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uiSize)
{
    // A copy of exactly the input's bytes, so a read past them is caught.
    std::vector<uint8_t> bytes(pData, pData + uiSize);
    MovieDump_Write(bytes.data(), bytes.size(), nullptr, nullptr);
    return 0;
}
