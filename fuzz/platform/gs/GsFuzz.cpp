// Fuzz target: arbitrary bytes as a DMA chain on the VIF1 or GIF channel, or as a raw VIF code
// stream, into the synthesizer. Nothing may read or write outside packet or local memory.
#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/gs/Vif.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{

constexpr uint32_t BASE = 0x10000;  // where the input lands in packet memory
constexpr size_t MAX_INPUT = 256 * 1024;

bool Init()
{
    Gs_SetQuiet(true);
    Gs_Reset();
    Dma_Reset();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool bInit = Init();
    (void)bInit;
    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    data += 1;
    size -= 1;
    if (size > MAX_INPUT)
        size = MAX_INPUT;
    Gif_Reset();
    Vif_Reset();
    std::memcpy(Dma_Ptr(BASE, uint32_t(size)), data, size);
    // Stale bytes after the input stay as earlier inputs left them: still inside packet memory.
    switch (mode % 3)
    {
    case 0: Dma_WalkVif1(BASE); break;
    case 1: Dma_WalkGif(BASE); break;
    default:
    {
        const uint32_t* w = static_cast<const uint32_t*>(Dma_Ptr(BASE, uint32_t(size)));
        Vif_BeginWalk(VIF1);
        Vif_Feed(VIF1, w, size / 4);
        break;
    }
    }
    return 0;
}
