#pragma once
// Decompression of compressed textures by the synthesizer: one fixed GIF packet (a decode
// template) per scheme and width, built once; per texture only the TEX0 values that read its
// rasters are patched before the packet goes into the kit's DMA chain. Levels 0 and 1 are
// decoded into the work buffer at the start of the texture cache (see MipmapTex0.h).

#include <cstdint>

#include "platform/rw/RwTexture.h"
#include "src/texture/ZUDTexture.h"

// Longest template packet in 64-bit words (QBT2A at width 256).
constexpr int PS2TEXDECOMP_MAX_PKT_WORDS = 1024;

// Plain schemes (QBT1, QBT2, QBT2A). Index lists hold positions in 64-bit words from the
// packet start of TEX0 values, ended by -1.
struct QBT_ABSTRACT_PKT
{
    uint32_t NumQuadWords;
    int16_t DetailTEX0Idxs[17];
    int16_t Color0TEX0Idxs[9];
    int16_t Color1TEX0Idxs[9];
    alignas(16) uint64_t GifPkt[PS2TEXDECOMP_MAX_PKT_WORDS];
};

// 8-bit palette schemes (QBT1P8, QBT2P8).
struct QBTP8_ABSTRACT_PKT
{
    uint32_t NumQuadWords;
    int16_t ColorTEX0Idxs[2];
    int16_t DetailTEX0Idxs[2];
    alignas(16) uint64_t GifPkt[PS2TEXDECOMP_MAX_PKT_WORDS];
};

extern QBT_ABSTRACT_PKT PS2TexDecomp_QBT1_128, PS2TexDecomp_QBT1_256;
extern QBT_ABSTRACT_PKT PS2TexDecomp_QBT2_64, PS2TexDecomp_QBT2_128, PS2TexDecomp_QBT2_256;
extern QBT_ABSTRACT_PKT PS2TexDecomp_QBT2A_64, PS2TexDecomp_QBT2A_128, PS2TexDecomp_QBT2A_256;
extern QBTP8_ABSTRACT_PKT PS2TexDecomp_QBT1P8_64, PS2TexDecomp_QBT1P8_128, PS2TexDecomp_QBT1P8_256,
    PS2TexDecomp_QBT1P8_512;
extern QBTP8_ABSTRACT_PKT PS2TexDecomp_QBT2P8_64, PS2TexDecomp_QBT2P8_128, PS2TexDecomp_QBT2P8_256,
    PS2TexDecomp_QBT2P8_512;

// Builds every template for a level-0 buffer and a level-1 buffer (32-bit word addresses).
void _PS2TexDecomp_InitDecompPackets(uint32_t destBaseAddr, uint32_t mip1BaseAddr);

// Template for the record (remembered in pDecompPacketTemplate); null when the scheme and
// width have none.
QBT_ABSTRACT_PKT* PS2TexDecomp_GetQBTTemplate(_ZUDTextureExt* pTexExt);
QBTP8_ABSTRACT_PKT* PS2TexDecomp_GetQBTP8Template(_ZUDTextureExt* pTexExt);

// Patches the texture's template (its rasters must be resident) and copies its quadwords to
// pOutDecompPacket; the quadwords copied, 0 when there is no template or it is longer than
// maxQuadWords.
[[nodiscard]] int PS2TexDecomp_BuildDecodePacket(RwTexture* pTexture, uint64_t* pOutDecompPacket,
                                                 int maxQuadWords);
// Patches the template and appends it to the kit's open DMA packet (the caller opens a GIF
// packet with room and closes it). Nothing is appended without a template.
void PS2TexDecomp_UploadDecodePackets_NoOpen(RwTexture* pTexture, int maxLOD);

// Decodes the texture into the work buffer now, as a packet of its own sent at once. A texture
// decoded before from rasters nothing has written since, under the same drawing state, gets
// the work-buffer memory and drawing state that decode left put back instead of drawn again:
// the same bits, whatever wrote the buffer in between. Nothing is done without a template.
void PS2TexDecomp_Decode(RwTexture* pTexture);
// Forgets the decodes kept for putting back (tests; the synthesizer was reset).
void PS2TexDecomp_ForgetDecodes();

constexpr int PS2TEXDECOMP_RENDERSTATE_QWORDS = 12;
// Restores the kit's drawing state after the decode packets (appended to the open packet);
// a null record counts as one without alpha.
void PS2TexDecomp_SetRenderState(const _ZUDTextureExt* pTexExt);
// The same restore packet into a buffer of 2 * 12 words; answers 12.
int PS2TexDecomp_BuildRenderStatePacket(uint64_t* pPacket, int bCompressedAlpha);
