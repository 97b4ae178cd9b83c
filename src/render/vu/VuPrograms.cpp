// Program registration, the upload chains and the skinned-mesh renderer's GS tag table.
#include "src/render/vu/VuPrograms.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Vif.h"
#include "platform/gs/Vu.h"
#include "src/render/vu/CustomFXPRS.h"
#include "src/render/vu/SkinPrograms.h"

#include <cstring>

namespace
{

// Ties the C++ unit programs to the platform's program ids and builds the DMA data that uploads
// them. Each chain fills its MPG slots with a program id in place of machine code, so the id a
// function is registered under must equal the one in its _aUpload entry. Chains are cached until
// the packet memory is reset and built anew on the next request. The GIF tag table is written into
// the caller's buffer and uses none of that cached state.
constexpr uint32_t MPG_MAX_SLOTS = 256;

struct _tUpload
{
    uint32_t id;
    uint32_t firstSlot, nSlots;
    uint32_t addr;        // packet-memory address of the built chain (0: not built)
    uint32_t generation;  // Dma_GetResetCount when built
};
_tUpload _aUpload[3] = {{VUPROGRAM_VU0, 0x000, VU0_CODE_SLOTS, 0, 0},
                        {VUPROGRAM_VU1, 0x400, 0x400, 0, 0},
                        {VUPROGRAM_CUSTOMFXPRS, 0x000, 0x400, 0, 0}};

// One DMA end tag, then per 256 slots: NOP, MPG, and the slots (program id, 0).
uint32_t _Chain(_tUpload& u)
{
    // An address from before a reset no longer belongs to this chain, so the generation must match
    // too.
    if (u.addr != 0 && u.generation == Dma_GetResetCount())
        return u.addr;
    const uint32_t nBlocks = (u.nSlots + MPG_MAX_SLOTS - 1) / MPG_MAX_SLOTS;
    const uint32_t nWords = nBlocks * 2 + u.nSlots * 2;
    const uint32_t nQwords = (nWords + 3) / 4;
    // The extra quadword holds the end tag. For 0x400 slots: 4 blocks, 8 + 2048 = 2056 words, 514
    // quadwords, so 515 are allocated.
    const uint32_t addr = Dma_Alloc((nQwords + 1) * 16);
    if (addr == 0)
        return 0;
    uint8_t* p = static_cast<uint8_t*>(Dma_Ptr(addr, (nQwords + 1) * 16));
    const Gs_tQword tag =
        Dma_Tag(DMA_END, nQwords, 0, Vif_Code(VIF_NOP, 0, 0), Vif_Code(VIF_NOP, 0, 0));
    std::memcpy(p, &tag, 16);
    uint32_t* w = reinterpret_cast<uint32_t*>(p + 16);
    uint32_t k = 0;
    for (uint32_t slot = 0; slot < u.nSlots; slot += MPG_MAX_SLOTS)
    {
        const uint32_t n = u.nSlots - slot < MPG_MAX_SLOTS ? u.nSlots - slot : MPG_MAX_SLOTS;
        // The NOP puts MPG in an odd word, so the slots after it start on the 64-bit boundary the
        // VIF requires.
        w[k++] = Vif_Code(VIF_NOP, 0, 0);
        // A full block gives 256 & 0xFF = 0, which the VIF reads as 256.
        w[k++] = Vif_Code(VIF_MPG, n & 0xFF, u.firstSlot + slot);
        for (uint32_t i = 0; i < n; ++i)
        {
            w[k++] = u.id;
            w[k++] = 0;
        }
    }
    while (k % 4 != 0)
        w[k++] = Vif_Code(VIF_NOP, 0, 0);
    u.addr = addr;
    u.generation = Dma_GetResetCount();
    return addr;
}

}  // namespace

void VuPrograms_Register()
{
    Vu_RegisterProgram(VUPROGRAM_VU0, SkinPrograms_Unit0);
    Vu_RegisterProgram(VUPROGRAM_VU1, SkinPrograms_Unit1);
    Vu_RegisterProgram(VUPROGRAM_CUSTOMFXPRS, CustomFXPRS_Run);
}

uint32_t VU0Program()
{
    return _Chain(_aUpload[0]);
}

uint32_t VU1Program()
{
    return _Chain(_aUpload[1]);
}

uint32_t CustomFXPRS()
{
    return _Chain(_aUpload[2]);
}

void VuPrograms_BuildGifTagTable(Gs_tQword* p, bool bFlatShade)
{
    p[0] = Dma_Tag(DMA_END, VUSKIN_GIFTAG_QWORDS, 0, Vif_Code(VIF_STCYCL, 0, 0x0404),
                   Vif_Unpack(VIF_V4_32, VUSKIN_GIFTAG_QWORDS, VUSKIN_GIFTAGS));
    Gs_tQword* t = p + 1;
    for (uint32_t b = 0; b < 16; ++b)
    {
        uint64_t regs = 0;
        for (uint32_t v = 0; v < 4; ++v)
        {
            const bool bOuter = v == 0 || v == 3;  // strip vertices 1 and 4
            const bool bNoTex = bFlatShade || (bOuter ? (b & 1) : (b & 4));
            const bool bNoKick = bOuter ? (b & 8) : (b & 2);
            const uint64_t aReg[4] = {bNoTex ? GIF_REG_NOP : GIF_REG_TEX0_1, GIF_REG_ST,
                                      GIF_REG_RGBAQ, bNoKick ? GIF_REG_XYZ3 : GIF_REG_XYZ2};
            // Four bits per register: vertices 1 and 2 fill the low 32 bits, 3 and 4 the high.
            // _Unit0StripRecord joins halves of two tags and relies on this split.
            for (uint32_t r = 0; r < 4; ++r)
                regs |= aReg[r] << (4 * (v * 4 + r));
        }
        t[b] = {Gif_TagLo(1, false, false, 0, GIF_FLG_REGLIST, 16), regs};
    }
    t[16] = {Gif_TagLo(1, true, false, 0, GIF_FLG_REGLIST, 1), GIF_REG_NOP};
    t[17] = {0, 0};
    t[18] = {Gif_TagLo(1, false, false, 0, GIF_FLG_REGLIST, 1), GIF_REG_PRIM};
    t[19] = {bFlatShade ? VUSKIN_PRIM_UNTEXTURED : VUSKIN_PRIM_TEXTURED, 0};
}
