// Fuzz target: arbitrary bytes as a DMA chain on the VIF0, VIF1, GIF or scratchpad channels, or
// as a raw VIF code stream, into the vector units and the synthesizer (a registered program
// kicks a packet from unit-1 memory). Nothing may read or write outside packet, scratchpad,
// vector-unit or local memory.
#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/gs/Vif.h"
#include "platform/gs/Vu.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{

constexpr uint32_t BASE = 0x10000;  // where the input lands in packet memory
constexpr size_t MAX_INPUT = 256 * 1024;

// Program 1: XGKICK from where the VIF's TOP points.
void _Kick(Vu_eUnit, uint32_t, const Vif_tRegs& regs)
{
    Vu_XgKick(regs.top);
}

bool Init()
{
    Gs_SetQuiet(true);
    Gs_Reset();
    Dma_Reset();
    Vu_RegisterProgram(1, _Kick);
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
    const uint32_t* w = static_cast<const uint32_t*>(Dma_Ptr(BASE, uint32_t(size)));
    switch (mode % 7)
    {
    case 0: Dma_WalkVif1(BASE); break;
    case 1: Dma_WalkGif(BASE); break;
    case 2:
        Vif_BeginWalk(VIF1);
        Vif_Feed(VIF1, w, size / 4);
        break;
    case 3: Dma_WalkVif0(BASE); break;
    case 4:
        Vif_BeginWalk(VIF0);
        Vif_Feed(VIF0, w, size / 4);
        break;
    case 5: Dma_WalkToSpr(BASE, uint32_t(data[0]) << 4); break;
    default:
        // The input as a destination chain in the scratchpad.
        std::memcpy(Dma_Spr(), data, size < DMA_SPR_BYTES ? size : DMA_SPR_BYTES);
        Dma_WalkFromSpr(0);
        break;
    }
    return 0;
}
