// Any text as a typed award code: refused with one line or read back, never read past its end.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tools/awardcode/AwardService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's length, so a read past it is caught.
    const std::unique_ptr<char[]> text(new char[size == 0 ? 1 : size]);
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(data[i]);
    AwardService_tCode code;
    std::string error;
    if (AwardService_Decode(std::string_view(text.get(), size), 2718281828u, &code, &error))
        (void)AwardService_Describe(code);
    return 0;
}
