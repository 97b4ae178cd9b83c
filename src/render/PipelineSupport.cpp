/*
 * Prepares the hardware for the renderer's own drawing: vector-unit uploads, scratchpad save and
 * restore, and the starting VIF registers. The save area comes from packet memory through one
 * helper, so a save and its restore must fall within the same packet-memory generation; after a
 * reset the restore would read a fresh area. The waits are bounded by round counts, so a stuck
 * unit cannot hang the caller.
 */
#include "src/render/PipelineSupport.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Vif.h"
#include "platform/gs/Vu.h"
#include "platform/rw/RwSky.h"
#include "src/render/vu/VuPrograms.h"

#include <cstring>

int useDMAFrom = 1;
int useDMATo = 1;

namespace
{

constexpr uint32_t SPAD_WAIT_ROUNDS = 0x8000000;
constexpr uint32_t DMA_WAIT_ROUNDS = 0x2000000;
constexpr uint32_t INITVIF_SPR_ADDR[2] = {0x3000, 0x3040};

// The save area's packet-memory address and the packet-memory generation it belongs to.
uint32_t _spadAddr = 0;
uint32_t _spadGeneration = 0;

// Allocates on first use and again once the reset count has moved on. A failed allocation stores
// 0, which makes the next call try again.
uint32_t _SpadAddr()
{
    if (_spadAddr == 0 || _spadGeneration != Dma_GetResetCount())
    {
        _spadAddr = Dma_Alloc(DMA_SPR_BYTES);
        _spadGeneration = Dma_GetResetCount();
    }
    return _spadAddr;
}

// Both units idle and the channel free before an upload.
void _WaitForUpload(Dma_eChannel ch)
{
    for (uint32_t i = 0; i < DMA_WAIT_ROUNDS && (Vu_IsBusy(VU0) || Vu_IsBusy(VU1)); ++i)
    {
    }
    (void)Dma_Wait(ch, DMA_WAIT_ROUNDS);
}

}  // namespace

uint8_t* spad_buff()
{
    const uint32_t addr = _SpadAddr();
    return addr != 0 ? static_cast<uint8_t*>(Dma_Ptr(addr, DMA_SPR_BYTES)) : nullptr;
}

void pipeline_vu1Init()
{
    _WaitForUpload(DMA_CH_VIF1);
    if (const uint32_t chain = VU1Program())
        Dma_WalkVif1(chain);
    // The upload replaces unit 1's code, so the kit's record no longer describes it.
    skyUploadedCode = 0;
}

void pipeline_vu0TransInit()
{
    _WaitForUpload(DMA_CH_VIF0);
    if (const uint32_t chain = VU0Program())
        Dma_WalkVif0(chain);
}

void pipeline_KillRenderware()
{
    _rwDMAForceBufferSwap();
    _rwDMAForceBufferSwap();
}

int pipeline_SaveSPAD()
{
    const uint32_t addr = _SpadAddr();
    if (addr == 0)
        return 0;
    if (useDMAFrom)
    {
        Dma_FromSpr(0, addr, DMA_SPR_QWORDS);
        return Dma_Wait(DMA_CH_FROMSPR, SPAD_WAIT_ROUNDS) ? 0 : 1;
    }
    uint8_t* dst = static_cast<uint8_t*>(Dma_Ptr(addr, DMA_SPR_BYTES));
    for (uint32_t i = 0; i < DMA_SPR_BYTES; i += 64)
        std::memcpy(dst + i, Dma_Spr() + i, 64);
    return 0;
}

int pipeline_RestoreSPAD()
{
    const uint32_t addr = _SpadAddr();
    if (addr == 0)
        return 0;
    if (useDMATo)
    {
        Dma_ToSpr(addr, 0, DMA_SPR_QWORDS);
        return Dma_Wait(DMA_CH_TOSPR, SPAD_WAIT_ROUNDS) ? 0 : 1;
    }
    const uint8_t* src = static_cast<const uint8_t*>(Dma_Ptr(addr, DMA_SPR_BYTES));
    for (uint32_t i = 0; i < DMA_SPR_BYTES; i += 64)
        std::memcpy(Dma_Spr() + i, src + i, 64);
    return 0;
}

void transform_InitVIF()
{
    // 0x4B000000 is the float 2^23, where neighbouring floats lie exactly 1 apart, so adding the
    // integer 5 to the bits gives 8,388,613.0. The two 32-byte copies overwrite scratchpad 0x3000
    // to 0x301F and 0x3040 to 0x305F.
    const Gs_tQword packet[2] = {
        Dma_Tag(DMA_END, 1, 0, Vif_Code(VIF_STCYCL, 0, 0x0101), Vif_Code(VIF_STROW, 0, 0)),
        {0x4B0000004B000000ull, 0x4B0000004B000000ull}};
    for (uint32_t i = 0; i < 2; ++i)
    {
        std::memcpy(Dma_Spr() + INITVIF_SPR_ADDR[i], packet, sizeof(packet));
        const Dma_eChannel ch = i == 0 ? DMA_CH_VIF0 : DMA_CH_VIF1;
        (void)Dma_Wait(ch, DMA_WAIT_ROUNDS);
        if (i == 0)
            Dma_WalkVif0(DMA_SPR_FLAG | INITVIF_SPR_ADDR[i]);
        else
            Dma_WalkVif1(DMA_SPR_FLAG | INITVIF_SPR_ADDR[i]);
    }
}
