#pragma once
// BTC images in memory: header, palettes and levels, with every offset, count and level size
// checked against the image's byte length before anything is read.

#include <cstddef>
#include <cstdint>

constexpr uint32_t BTC_FMT_ALPHA = 0x1;
constexpr uint32_t BTC_FMT_32BIT = 0x40;
constexpr uint32_t BTC_FMT_INDEXED = 0x100;
constexpr uint32_t BTC_FMT_ONEINDEX = 0x200;
constexpr uint32_t BTC_FMT_DETAILMASK = 0x0FFF0000;
constexpr uint32_t BTC_FMT_LEVEL0ONLY = 0x40000;
constexpr uint32_t BTC_DETAIL_QBT1 = 0x50000;
constexpr uint32_t BTC_DETAIL_QBT2 = 0x60000;
constexpr uint32_t BTC_DETAIL_RAW = 0x800000;

constexpr size_t BTC_HEADER_SIZE = 28;
constexpr size_t BTC_LEVEL_HEADER_SIZE = 12;

struct tagBTC_IMAGE
{
    uint32_t dwSize;
    uint32_t size;
    uint32_t format;
    uint16_t width, height;
    uint16_t mipmapCount;
    uint16_t paletteSize;
    uint16_t numPalettes;
    uint16_t reserved[3];
};
static_assert(sizeof(tagBTC_IMAGE) == BTC_HEADER_SIZE);

struct tagBTC_PALETTE
{
    uint16_t paletteSize;
    uint16_t bitsPerPixel;
};

struct tagBTC_SUBIMAGE
{
    uint32_t format;
    uint16_t width, height;
    int16_t colorPaletteIndex;
    uint16_t pad;
};
static_assert(sizeof(tagBTC_SUBIMAGE) == BTC_LEVEL_HEADER_SIZE);

// A checked view: pointers into the image bytes, valid while they live.
struct BTC_tView
{
    const uint8_t* pData;
    size_t size;
    tagBTC_IMAGE header;
};

size_t BTC_CalculatePaletteSize(uint32_t format, uint32_t paletteSize);
size_t BTC_CalculateColorImageSize(uint32_t format, uint32_t w, uint32_t h);
size_t BTC_CalculateDetailImageSize(uint32_t format, uint32_t w, uint32_t h);
// Format word level n is sized with (changed when BTC_FMT_LEVEL0ONLY is set).
uint32_t BTC_LevelFormat(uint32_t format, int level);

// Checks the header (power-of-two size, at least 4, level count within the size), every
// palette (inside the image, entry count and width as the header says) and every level
// (inside the image, its recorded size equal to the image's halved size). False with a
// diagnostic line otherwise.
[[nodiscard]] bool BTC_Open(const uint8_t* pData, size_t size, BTC_tView* pView);
// Offsets from the image start; only valid on an opened view. Null outside the ranges.
const tagBTC_PALETTE* BTC_GetPalette(const BTC_tView& v, int paletteIndex);
const uint8_t* BTC_GetPaletteEntries(const BTC_tView& v, int paletteIndex);
const tagBTC_SUBIMAGE* BTC_GetMipmap(const BTC_tView& v, int mipmapIndex);
const uint8_t* BTC_GetColorImage(const BTC_tView& v, int mipmapIndex);
const uint8_t* BTC_GetDetailImage(const BTC_tView& v, int mipmapIndex);
