// Where a pixel of each storage format lives in local memory, as on the console.
//
// Memory is cut into pages of 2048 words (8 KiB), a page into 32 blocks of 64 words, a block
// into 4 columns of 16 words. A buffer's pixels fill whole pages: a page holds a rectangle of
// pageW x pageH pixels (64 x 32 for 32-bit formats, 64 x 64 for 16-bit ones, 128 x 64 for 8-bit
// indexes, 128 x 128 for 4-bit ones), and a buffer of width BW pixels at base block B keeps page
// (px, py) at word B*64 + (py * max(1, BW / pageW) + px) * 2048. Inside a page the blocks and
// inside a block the columns and their words are interleaved in a fixed order per format, so the
// same memory read in another format gives a known shuffle of the pixels (the compressed-texture
// decoder depends on it). B need not be page aligned: the layout is relative to it. Addresses
// wrap at the end of memory.
#pragma once

#include <cstdint>

// Addressing tables of one format family.
struct Gs_tLayout
{
    uint32_t pageWLog2, pageHLog2;    // page size in pixels
    uint32_t blockWLog2, blockHLog2;  // block size in pixels
    uint32_t elemLog2;                // log2 of the pixels per word: 0 (32-bit) ... 3 (4-bit)
    // Element (pixel-sized unit: word, halfword, byte or nibble) inside its page of pixel
    // (x mod pageW, y mod pageH), row-major with pageW entries per row. A halfword, byte or nibble
    // index e is unit e % (pixels per word) of word e / (pixels per word), counted from bit 0.
    const uint16_t* pOffset;
};

// Layout of a PSM value (Z formats share their colour counterpart's); nullptr when unknown.
const Gs_tLayout* Gs_GetLayout(uint32_t psm);

// Elements a page holds (2048 words' worth).
inline uint32_t Gs_PageElems(const Gs_tLayout& l)
{
    return 2048u << l.elemLog2;
}

// Pages across a buffer of width `widthPixels`.
inline uint32_t Gs_PagesAcross(const Gs_tLayout& l, uint32_t widthPixels)
{
    const uint32_t n = widthPixels >> l.pageWLog2;
    return n ? n : 1;
}

// Element index of pixel (x, y) counted from the buffer's base, before wrapping.
inline uint64_t Gs_ElemOffset(const Gs_tLayout& l, uint32_t pagesAcross, uint32_t x, uint32_t y)
{
    const uint32_t inPage = l.pOffset[((y & ((1u << l.pageHLog2) - 1)) << l.pageWLog2) |
                                      (x & ((1u << l.pageWLog2) - 1))];
    const uint64_t page = uint64_t{y >> l.pageHLog2} * pagesAcross + (x >> l.pageWLog2);
    return (page << (11 + l.elemLog2)) + inPage;
}

// A 256-entry CLUT stored as a 16 x 16 rectangle (storage mode CSM1) keeps entries 8-15 and
// 16-23 of every 32 swapped: the entry at rectangle position p is entry Gs_ClutSwap8(p), and
// the other way round.
inline uint32_t Gs_ClutSwap8(uint32_t p)
{
    return (p & 0xE7) | ((p & 0x08) << 1) | ((p & 0x10) >> 1);
}

// Blocks from the base block a w x h rectangle at (0, 0) of a buffer of width `widthPixels`
// reaches: the highest block offset it touches plus one (what an allocator must reserve).
// 0 for an unknown format or an empty rectangle.
uint32_t Gs_BlockSpan(uint32_t psm, uint32_t widthPixels, int w, int h);
