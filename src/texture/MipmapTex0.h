#pragma once
// Mip TEX0 register sets: one complete TEX0 value per mip level of the texture being drawn,
// which the pipelines' microcode picks from per primitive. Entry 9 is level 0, entry 3 level 6;
// entries 0 to 2 repeat entry 3.

#include <cstdint>

#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"

constexpr int PS2_MIPTEX0_COUNT = 10;

// TEX0 fields as the synthesizer defines them.
namespace Tex0
{
constexpr uint64_t Field(uint64_t v, int shift, int bits)
{
    return (v & ((1ull << bits) - 1)) << shift;
}
constexpr uint64_t Get(uint64_t r, int shift, int bits)
{
    return (r >> shift) & ((1ull << bits) - 1);
}
constexpr uint64_t Set(uint64_t r, int shift, int bits, uint64_t v)
{
    return (r & ~Field(~0ull, shift, bits)) | Field(v, shift, bits);
}
constexpr int TBP0 = 0, TBW = 14, PSM = 20, TW = 26, TH = 30, TCC = 34, TFX = 35, CBP = 37,
              CPSM = 51, CSM = 55, CSA = 56, CLD = 61;
constexpr uint64_t PSMCT32 = 0x00, PSMCT16 = 0x02, PSMCT16S = 0x0A, PSMT8 = 0x13, PSMT4 = 0x14;
// The TEX0 value the kit keeps for a raster; 0 for no raster.
inline uint64_t RasterTex0(const RwRaster* r)
{
    return r == nullptr ? 0 : (static_cast<uint64_t>(r->sky.tex0Msb) << 32) | r->sky.tex0Lsb;
}
}  // namespace Tex0

extern uint64_t _MipmapTEX0[PS2_MIPTEX0_COUNT];

// Decoded-level work buffer (32-bit word addresses): level 0 at the start, level 1 0x10000
// words later. Set by PS2TexDecomp_Init from the texture cache's start.
extern uint32_t _PS2TexDecomp_BufferStart;
extern uint32_t _PS2TexDecomp_BufferStartMipmap1;
constexpr uint32_t _PS2TexDecomp_BufferSize = 0x14000;
constexpr uint32_t _PS2TexDecomp_BufferMip1Offset = 0x10000;
// The memory taken for the buffer: the night camera effects also draw their occlusion squares
// into it as a 640 x 448 16-bit surface (10 x 7 pages of 2048 words), which reaches further than
// the decoded levels do; a smaller area would let lamps low on the screen write into the cache.
constexpr uint32_t _PS2TexDecomp_ReservedWords =
    _PS2TexDecomp_BufferSize > 10 * 7 * 2048 ? _PS2TexDecomp_BufferSize : 10 * 7 * 2048;

void PS2MipmapTEX0_Init();
// Once per run of the kit's driver (later calls answer 1 at once): the kit's mip-level limit to
// 7, the work buffer taken from the texture cache's start (the cache starts after it), the
// decode templates for its addresses and the mip TEX0 templates.
int PS2TexDecomp_Init();
uint64_t* PS2MipmapTex0_SetUncompressed(const RwTexture* pTexture, uint64_t* pMipmapTex0,
                                        int forceMipmap);
uint64_t* PS2MipmapTex0_SetCompressed(const RwTexture* pTexture, int bCompressed,
                                      uint64_t* pMipmapTex0, int forceMipmap);
void PS2MipmapTex0_ForceMipmap(uint64_t* pMipmapTex0, int forceMipmapIndex);
void PS2MipmapTex0_DisableLowLevelMips();
constexpr uint32_t PS2_MIPTEX0_VU_ADDR = 0x3C6;
constexpr int PS2_MIPTEX0_UPLOAD_QWORDS = 1 + PS2_MIPTEX0_COUNT;
// Appends _MipmapTEX0 to the kit's open DMA packet: a quadword of STCYCL (4, 4) and UNPACK V4-32
// of 10 quadwords to 0x3C6 in its upper half, then one quadword per entry (the entry in its
// lower half): entries 0 to 9, or in replay mip-map mode 0, 0, 1 to 8. False, writing nothing,
// without an open packet with room for the 11 quadwords.
bool PS2MipmapTex0_Upload(int bReplayMipmapMode);
// DMA end tag (n / 2 quadwords), STCYCL (4, 4), UNPACK V2-32 of n elements to addr, then the n
// values: 2 + n 64-bit words written to pPacket.
void PS2MipmapTex0_BuildUploadPacket(const uint64_t* pMipmapTex0, int tableSize, uint32_t addr,
                                     uint64_t* pPacket);
