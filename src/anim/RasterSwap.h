#pragma once
// Swapping a texture's look for another's: the raster and the compressed-texture fields that
// describe it travel together. The serial index, its VU words and the table row stay with the
// texture they were made for.

#include "src/texture/ZUDTexture.h"

inline void RasterSwap_CopyFields(_ZUDTextureExt* pTo, const _ZUDTextureExt& from)
{
    pTo->format = from.format;
    pTo->flags = from.flags;
    pTo->width = from.width;
    pTo->height = from.height;
    pTo->tw = from.tw;
    pTo->th = from.th;
    pTo->pDetailRaster = from.pDetailRaster;
    pTo->pColorRaster = from.pColorRaster;
    pTo->pPaletteRaster = from.pPaletteRaster;
    pTo->pSwizzledColorRaster = from.pSwizzledColorRaster;
    pTo->pDecompPacketTemplate = from.pDecompPacketTemplate;
    pTo->batchIndex = from.batchIndex;
    pTo->pMipmapTex0[0] = from.pMipmapTex0[0];
    pTo->pMipmapTex0[1] = from.pMipmapTex0[1];
    pTo->pDecompPacket = from.pDecompPacket;
}
