// Page, block and column tables of every storage format, built at compile time.
#include "platform/gs/GsLayout.h"
#include "platform/gs/Gs.h"

#include <algorithm>
#include <array>

namespace
{

// Block numbers inside a page, row 0 first: 8 x 4 blocks (32-bit formats, 8-bit indexes) and
// 4 x 8 blocks (16-bit formats, 4-bit indexes).
constexpr uint8_t kBlocks32[4][8] = {{0, 1, 4, 5, 16, 17, 20, 21},
                                     {2, 3, 6, 7, 18, 19, 22, 23},
                                     {8, 9, 12, 13, 24, 25, 28, 29},
                                     {10, 11, 14, 15, 26, 27, 30, 31}};
constexpr uint8_t kBlocks16[8][4] = {{0, 2, 8, 10},    {1, 3, 9, 11},    {4, 6, 12, 14},
                                     {5, 7, 13, 15},   {16, 18, 24, 26}, {17, 19, 25, 27},
                                     {20, 22, 28, 30}, {21, 23, 29, 31}};
constexpr uint8_t kBlocks16S[8][4] = {{0, 2, 16, 18},   {1, 3, 17, 19},  {8, 10, 24, 26},
                                      {9, 11, 25, 27},  {4, 6, 20, 22},  {5, 7, 21, 23},
                                      {12, 14, 28, 30}, {13, 15, 29, 31}};

// Word inside a 16-word column of the 32-bit pixel (cx, cr) of the column's 8 x 2.
constexpr uint8_t kColumnWord32[2][8] = {{0, 1, 4, 5, 8, 9, 12, 13}, {2, 3, 6, 7, 10, 11, 14, 15}};

enum class _eFamily
{
    k32,
    k16,
    k16S,
    k8,
    k4
};

constexpr int PageW(_eFamily f)
{
    return f == _eFamily::k8 || f == _eFamily::k4 ? 128 : 64;
}
constexpr int PageH(_eFamily f)
{
    return f == _eFamily::k32 ? 32 : f == _eFamily::k4 ? 128 : 64;
}

// Element inside its page of the page-relative pixel (x, y).
constexpr uint32_t ElemInPage(_eFamily f, int x, int y)
{
    switch (f)
    {
    case _eFamily::k32:
    {  // blocks 8 x 8, columns 8 x 2
        const int block = kBlocks32[y / 8][x / 8];
        const int py = y % 8;
        return uint32_t(block * 64 + (py / 2) * 16 + kColumnWord32[py % 2][x % 8]);
    }
    case _eFamily::k16:
    case _eFamily::k16S:
    {  // blocks 16 x 8, columns 16 x 2: pixels x and x + 8 share a word
        const int block = f == _eFamily::k16 ? kBlocks16[y / 8][x / 16] : kBlocks16S[y / 8][x / 16];
        const int px = x % 16, py = y % 8;
        const int word = block * 64 + (py / 2) * 16 + kColumnWord32[py % 2][px % 8];
        return uint32_t(word * 2 + (px >= 8 ? 1 : 0));
    }
    case _eFamily::k8:
    {  // blocks 16 x 16, columns 16 x 4
        const int block = kBlocks32[y / 16][x / 16];
        const int px = x % 16, py = y % 16;
        const int column = py / 4, ty = py % 4;
        // Rows 2 and 3 of a column take the odd bytes, their words rotated by four; odd columns
        // rotate rows 0 and 1 instead.
        const bool bRotate = (ty >= 2) != (column % 2 == 1);
        const int cx = bRotate ? (px % 8 + 4) % 8 : px % 8;
        const int byte = (px < 8 ? 0 : 2) + (ty >= 2 ? 1 : 0);
        const int word = block * 64 + column * 16 + kColumnWord32[ty % 2][cx];
        return uint32_t(word * 4 + byte);
    }
    case _eFamily::k4:
    {  // blocks 32 x 16, columns 32 x 4: the byte rule on nibbles
        const int block = kBlocks16[y / 16][x / 32];
        const int px = x % 32, py = y % 16;
        const int column = py / 4, ty = py % 4;
        const bool bRotate = (ty >= 2) != (column % 2 == 1);
        const int cx = bRotate ? (px % 8 + 4) % 8 : px % 8;
        const int nibble = 2 * (px / 8) + (ty >= 2 ? 1 : 0);
        const int word = block * 64 + column * 16 + kColumnWord32[ty % 2][cx];
        return uint32_t(word * 8 + nibble);
    }
    }
    return 0;
}

template <_eFamily F>
constexpr auto MakeTable()
{
    std::array<uint16_t, size_t(PageW(F)) * size_t(PageH(F))> t{};
    for (int y = 0; y < PageH(F); ++y)
        for (int x = 0; x < PageW(F); ++x)
            t[size_t(y * PageW(F) + x)] = uint16_t(ElemInPage(F, x, y));
    return t;
}

constexpr auto kTable32 = MakeTable<_eFamily::k32>();
constexpr auto kTable16 = MakeTable<_eFamily::k16>();
constexpr auto kTable16S = MakeTable<_eFamily::k16S>();
constexpr auto kTable8 = MakeTable<_eFamily::k8>();
constexpr auto kTable4 = MakeTable<_eFamily::k4>();

// Every element of a page is used by exactly one pixel.
template <size_t N>
constexpr bool IsPermutation(const std::array<uint16_t, N>& t)
{
    std::array<bool, N> seen{};
    for (const uint16_t e : t)
    {
        if (e >= N || seen[e])
            return false;
        seen[e] = true;
    }
    return true;
}
static_assert(IsPermutation(kTable32));
static_assert(IsPermutation(kTable16));
static_assert(IsPermutation(kTable16S));
static_assert(IsPermutation(kTable8));
static_assert(IsPermutation(kTable4));

constexpr Gs_tLayout kLayout32{6, 5, 3, 3, 0, kTable32.data()};
constexpr Gs_tLayout kLayout16{6, 6, 4, 3, 1, kTable16.data()};
constexpr Gs_tLayout kLayout16S{6, 6, 4, 3, 1, kTable16S.data()};
constexpr Gs_tLayout kLayout8{7, 6, 4, 4, 2, kTable8.data()};
constexpr Gs_tLayout kLayout4{7, 7, 5, 4, 3, kTable4.data()};

}  // namespace

const Gs_tLayout* Gs_GetLayout(uint32_t psm)
{
    switch (psm)
    {
    case GS_PSMCT32:
    case GS_PSMCT24:
    case GS_PSMZ32:
    case GS_PSMZ24: return &kLayout32;
    case GS_PSMCT16:
    case GS_PSMZ16: return &kLayout16;
    case GS_PSMCT16S:
    case GS_PSMZ16S: return &kLayout16S;
    case GS_PSMT8: return &kLayout8;
    case GS_PSMT4: return &kLayout4;
    default: return nullptr;
    }
}

uint32_t Gs_BlockSpan(uint32_t psm, uint32_t widthPixels, int w, int h)
{
    const Gs_tLayout* l = Gs_GetLayout(psm);
    if (l == nullptr || w <= 0 || h <= 0)
        return 0;
    const uint32_t across = Gs_PagesAcross(*l, widthPixels);
    const uint32_t bw = 1u << l->blockWLog2, bh = 1u << l->blockHLog2;
    const uint32_t elemsPerBlock = GS_BLOCK_WORDS << l->elemLog2;
    // Page numbers grow with both page coordinates, and a page's blocks all lie above the blocks
    // of lower pages: the highest block lies in the rectangle's last page, in its part of it.
    const uint32_t x0 = (uint32_t(w - 1) >> l->pageWLog2) << l->pageWLog2;
    const uint32_t y0 = (uint32_t(h - 1) >> l->pageHLog2) << l->pageHLog2;
    uint64_t maxBlock = 0;
    // The corner pixel of every block the rectangle meets names that block.
    for (uint32_t y = y0; y < uint32_t(h); y += bh)
        for (uint32_t x = x0; x < uint32_t(w); x += bw)
            maxBlock = std::max(maxBlock, Gs_ElemOffset(*l, across, x, y) / elemsPerBlock);
    return static_cast<uint32_t>(std::min<uint64_t>(maxBlock + 1, UINT32_MAX));
}
