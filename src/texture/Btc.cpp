// BTC image layout: sizes of palettes, colour and detail images, and the walk to a level.

#include "src/texture/Btc.h"

#include <cstring>

#include "platform/kernel/Diag.h"

namespace
{

// Works out where everything sits in a BTC image held in memory. An image is a 28-byte header,
// then equal-sized palettes, then the levels from the largest down, each with a 12-byte header, a
// colour image and a detail image. Offsets are not read from the image but summed from sizes that
// the format word gives. BTC_Open checks that chain once and fills the view; the getters then walk
// it again through the same size functions, without comparing against the byte length.
bool _IsPow2(uint32_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

// Detail kinds sized at one bit per texel. BTC_CalculateDetailImageSize sizes the others at two
// bits, apart from none and raw.
bool _Is1Bit(uint32_t detail)
{
    return detail == 0x10000 || detail == 0x50000 || detail == 0x90000;
}

size_t _LevelSize(uint32_t format, uint32_t w, uint32_t h)
{
    // A side shifted down to 0 means the level takes no bytes, not even a header. Without this
    // test the minimum sizes in the two calls below would still count it.
    if (w == 0 || h == 0)
        return 0;
    return BTC_LEVEL_HEADER_SIZE + BTC_CalculateColorImageSize(format, w, h) +
           BTC_CalculateDetailImageSize(format, w, h);
}

size_t _PalettesEnd(const tagBTC_IMAGE& h)
{
    return BTC_HEADER_SIZE +
           static_cast<size_t>(h.numPalettes) * BTC_CalculatePaletteSize(h.format, h.paletteSize);
}

// Has to add up the same sizes as the level loop in BTC_Open, or the getters would point at bytes
// that loop did not check.
size_t _LevelOffset(const tagBTC_IMAGE& h, int level)
{
    size_t off = _PalettesEnd(h);
    for (int i = 0; i < level; ++i)
        off += _LevelSize(BTC_LevelFormat(h.format, i), h.width >> i, h.height >> i);
    return off;
}

}  // namespace

size_t BTC_CalculatePaletteSize(uint32_t format, uint32_t paletteSize)
{
    if (!(format & (BTC_FMT_INDEXED | BTC_FMT_ONEINDEX)))
        return 0;
    // The 4 bytes are the palette's own header: 256 entries take 4 + 256 * 2 = 516 bytes, or 1028
    // with BTC_FMT_32BIT. A result of 0 can therefore only mean that the format has no palettes.
    return 4 + static_cast<size_t>(paletteSize) * ((format & BTC_FMT_32BIT) ? 4 : 2);
}

size_t BTC_CalculateColorImageSize(uint32_t format, uint32_t w, uint32_t h)
{
    const uint32_t detail = format & BTC_FMT_DETAILMASK;
    if (detail == 0)
        return 0;
    // Unless raw, colour is kept per 4x4 block, with at least one block a side. An 8x8 level has 4
    // blocks: 8 bytes indexed, 4 with BTC_FMT_ONEINDEX too, 16 as 16-bit colours.
    if (detail != BTC_DETAIL_RAW)
    {
        w = w / 4 > 0 ? w / 4 : 1;
        h = h / 4 > 0 ? h / 4 : 1;
    }
    const size_t n = static_cast<size_t>(w) * h;
    if (format & BTC_FMT_INDEXED)
        return (format & BTC_FMT_ONEINDEX) ? n : 2 * n;
    return n * 2 * ((format & BTC_FMT_32BIT) ? 4 : 2);
}

size_t BTC_CalculateDetailImageSize(uint32_t format, uint32_t w, uint32_t h)
{
    const uint32_t detail = format & BTC_FMT_DETAILMASK;
    if (detail == 0 || detail == BTC_DETAIL_RAW)
        return 0;
    // 8x8 texels take 8 bytes at one bit and 16 at two. 2x2 at one bit divides to 0 and is raised
    // to 1 below.
    const size_t n = static_cast<size_t>(w) * h / (_Is1Bit(detail) ? 8 : 4);
    return n > 0 ? n : 1;
}

uint32_t BTC_LevelFormat(uint32_t format, int level)
{
    // BTC_FMT_LEVEL0ONLY lies inside BTC_FMT_DETAILMASK, so detail kinds such as BTC_DETAIL_QBT1
    // carry it. Levels 1 and 2 then lose their detail bits and shrink to a bare 12-byte header,
    // and level 3 onwards is sized as raw.
    if (!(format & BTC_FMT_LEVEL0ONLY) || level == 0)
        return format;
    if (level == 1)
        return format & ~BTC_FMT_DETAILMASK;
    if (level == 2)
        return format & ~(BTC_FMT_DETAILMASK | BTC_FMT_ONEINDEX);
    return (format & ~BTC_FMT_DETAILMASK) | BTC_DETAIL_RAW;
}

bool BTC_Open(const uint8_t* pData, size_t size, BTC_tView* pView)
{
    if (pData == nullptr || size < BTC_HEADER_SIZE)
    {
        DIAG("BTC image: %zu bytes is shorter than its header", size);
        return false;
    }
    tagBTC_IMAGE h;
    std::memcpy(&h, pData, sizeof(h));
    // The count is tested for 0 before it is used as a shift. Only one side of the last level must
    // be nonzero: 8x4 passes with 4 levels, though level 3 is 1x0 and takes no bytes.
    if (!_IsPow2(h.width) || !_IsPow2(h.height) || h.width < 4 || h.height < 4 ||
        h.mipmapCount == 0 || h.mipmapCount > 16 ||
        ((h.width >> (h.mipmapCount - 1)) == 0 && (h.height >> (h.mipmapCount - 1)) == 0))
    {
        DIAG("BTC image: bad size %ux%u or level count %u", h.width, h.height, h.mipmapCount);
        return false;
    }
    if (h.paletteSize > 256)
    {
        DIAG("BTC image: %u palette entries (at most 256)", h.paletteSize);
        return false;
    }
    const size_t palEnd = _PalettesEnd(h);
    if (palEnd > size)
    {
        DIAG("BTC image: %u palettes overrun the %zu-byte image", h.numPalettes, size);
        return false;
    }
    const size_t palSize = BTC_CalculatePaletteSize(h.format, h.paletteSize);
    for (uint32_t i = 0; palSize != 0 && i < h.numPalettes; ++i)
    {
        tagBTC_PALETTE p;
        std::memcpy(&p, pData + BTC_HEADER_SIZE + i * palSize, sizeof(p));
        const uint16_t bpp = (h.format & BTC_FMT_32BIT) ? 32 : 16;
        if (p.paletteSize != h.paletteSize || p.bitsPerPixel != bpp)
        {
            DIAG("BTC image: palette %u has %u entries of %u bits, the header says %u of %u", i,
                 p.paletteSize, p.bitsPerPixel, h.paletteSize, bpp);
            return false;
        }
    }
    size_t off = palEnd;
    for (int n = 0; n < h.mipmapCount; ++n)
    {
        const uint32_t w = h.width >> n, hh = h.height >> n;
        const size_t levelSize = _LevelSize(BTC_LevelFormat(h.format, n), w, hh);
        // off starts at most at size and grows only by levels that fitted, so the subtraction
        // cannot wrap.
        if (levelSize > size - off)
        {
            DIAG("BTC image: level %d overruns the %zu-byte image", n, size);
            return false;
        }
        if (levelSize != 0)
        {
            tagBTC_SUBIMAGE sub;
            std::memcpy(&sub, pData + off, sizeof(sub));
            if (sub.width != w || sub.height != hh)
            {
                DIAG("BTC image: level %d is %ux%u, expected %ux%u", n, sub.width, sub.height, w,
                     hh);
                return false;
            }
        }
        off += levelSize;
    }
    // The view is written only after every check has passed; on failure it keeps what it held.
    pView->pData = pData;
    pView->size = size;
    pView->header = h;
    return true;
}

const tagBTC_PALETTE* BTC_GetPalette(const BTC_tView& v, int paletteIndex)
{
    const size_t palSize = BTC_CalculatePaletteSize(v.header.format, v.header.paletteSize);
    if (paletteIndex < 0 || paletteIndex >= v.header.numPalettes || palSize == 0)
        return nullptr;
    return reinterpret_cast<const tagBTC_PALETTE*>(v.pData + BTC_HEADER_SIZE +
                                                   paletteIndex * palSize);
}

const uint8_t* BTC_GetPaletteEntries(const BTC_tView& v, int paletteIndex)
{
    const tagBTC_PALETTE* p = BTC_GetPalette(v, paletteIndex);
    return p != nullptr ? reinterpret_cast<const uint8_t*>(p) + 4 : nullptr;
}

const tagBTC_SUBIMAGE* BTC_GetMipmap(const BTC_tView& v, int mipmapIndex)
{
    if (mipmapIndex < 0 || mipmapIndex >= v.header.mipmapCount)
        return nullptr;
    // Such a level was accepted by BTC_Open but has no header, so its offset would point at
    // whatever follows.
    if ((v.header.width >> mipmapIndex) == 0 || (v.header.height >> mipmapIndex) == 0)
        return nullptr;
    return reinterpret_cast<const tagBTC_SUBIMAGE*>(v.pData + _LevelOffset(v.header, mipmapIndex));
}

const uint8_t* BTC_GetColorImage(const BTC_tView& v, int mipmapIndex)
{
    const tagBTC_SUBIMAGE* m = BTC_GetMipmap(v, mipmapIndex);
    return m != nullptr ? reinterpret_cast<const uint8_t*>(m) + BTC_LEVEL_HEADER_SIZE : nullptr;
}

const uint8_t* BTC_GetDetailImage(const BTC_tView& v, int mipmapIndex)
{
    const uint8_t* c = BTC_GetColorImage(v, mipmapIndex);
    if (c == nullptr)
        return nullptr;
    // The level's own format is needed here, as the colour size can differ from what the image's
    // format word gives.
    const uint32_t f = BTC_LevelFormat(v.header.format, mipmapIndex);
    return c + BTC_CalculateColorImageSize(f, v.header.width >> mipmapIndex,
                                           v.header.height >> mipmapIndex);
}
