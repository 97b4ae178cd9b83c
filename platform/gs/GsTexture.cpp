// CLUT buffer loads and the decoded-texture cache.
//
// The rasteriser samples RGBA words; a texture level is decoded from local memory (through the
// CLUT and TEXA as its format asks) once and kept until the CLUT buffer changes or it is
// evicted. A write to some of its pages marks them: the next look-up decodes those pages again
// when the level's pages map one-to-one onto rectangles of it (a rendered buffer sampled after
// each small draw into it), else the whole level.
#include "platform/gs/GsInternal.h"
#include "platform/gs/GsLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

uint64_t Gs_writeSerial = 0;
uint64_t Gs_texLevelsSerial = 0;

namespace
{

struct _tTexEntry
{
    bool bValid;
    uint32_t tbp, tbw, psm, wLog2, hLog2;
    uint64_t clutSerial;  // indexed formats only
    uint32_t cpsm, csa;   // indexed formats only
    uint32_t texa;        // formats with TEXA only
    uint32_t firstPage, lastPage;
    bool bPartial;  // pages map onto texel rectangles (see _Partial)
    bool bDirty;    // pages dirtyFirst..dirtyLast were written since decoding
    uint32_t dirtyFirst, dirtyLast;
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> runs;  // per row (see Gs_TexRuns); empty until asked for
    uint8_t oneAlpha;            // Gs_TexOneAlpha: 0 not worked out yet, 1 true, 2 false
    uint8_t greyState;           // Gs_TexGrey: 0 not worked out yet, 1 grey, 2 not
    std::vector<uint8_t> grey;   // Gs_TexGrey's bytes while greyState is 1
};

// Levels kept decoded: a game frame samples some sixty textures and their mip levels.
constexpr int TEX_CACHE_SIZE = 96;
std::array<_tTexEntry, TEX_CACHE_SIZE> _aCache;
int _nextVictim = 0;
// The entry a level was last found in, by a hash of its base, size and CLUT offset: looked at
// before the walk of the cache (a frame looks levels up for every mesh it draws).
constexpr size_t kHints = 256;
std::array<int16_t, kHints> _aHint = []
{
    std::array<int16_t, kHints> a{};
    a.fill(-1);
    return a;
}();
int _lastReturned = -1;  // never evicted by the next look-up (an environment holds two levels)
// Pages any valid entry may watch (a superset, widened as entries come, reset when all go):
// drawing touches frame and Z pages every primitive, which this keeps out of the cache walk.
uint32_t _watchFirst = UINT32_MAX, _watchLast = 0;
// Valid entries watching each page, and a bit per page that has any: a touch of pages no entry
// watches (the frame and Z of every primitive, beside rendered textures) skips the walk.
constexpr uint32_t kPages = GS_MEM_WORDS / GS_PAGE_WORDS;
std::array<uint8_t, kPages> _aWatchCount{};
std::array<uint64_t, kPages / 64> _aWatched{};
// Writes to local memory are counted (Gs_writeSerial); the count at each whole page's last
// write and at each block's last write of part of a page.
constexpr uint32_t kBlocks = GS_MEM_WORDS / GS_BLOCK_WORDS, kBlocksPerPage = kBlocks / kPages;
std::array<uint64_t, kPages> _aPageSerial{};
std::array<uint64_t, kBlocks> _aBlockSerial{};

// The last CLUT load from a 16 x 16 or 8 x 2 rectangle: the same load again, with no write to
// its source pages between, would store what the CLUT buffer already holds (the game reloads
// the same palette for every mesh that uses it).
struct _tClutLoad
{
    bool bValid;
    uint64_t tex0;  // the load's fields (base, formats, storage mode, offset)
    uint32_t firstPage, lastPage;
};
_tClutLoad _clutLast{};

// Pages outside _heedFirst.._heedLast hold nothing a decoded level or the last CLUT load read: a
// write there needs its stamp only (the frame and Z of nearly every primitive). Worked out
// again whenever the watched pages or the CLUT load change.
uint32_t _heedFirst = UINT32_MAX, _heedLast = 0;
void _Heed()
{
    _heedFirst = _watchFirst;
    _heedLast = _watchLast;
    if (_clutLast.bValid)
    {
        _heedFirst = std::min(_heedFirst, _clutLast.firstPage);
        _heedLast = std::max(_heedLast, _clutLast.lastPage);
    }
}

void _PagesWritten(uint32_t first, uint32_t last);

// Levels decoded again as a whole, kept by the words they were decoded from: memory that holds
// one texture's words, then another's, then the first's again (a work buffer that textures
// share in turn) finds the level again instead of decoding it again. At most two contents are
// kept for one level's place and format, so levels rewritten with new contents every frame only
// replace their own.
struct _tKept
{
    bool bValid = false;
    uint64_t lastUse = 0;
    _tTexEntry key{};  // the level's fields (no pixels)
    std::vector<uint32_t> words, pixels;
};
constexpr int kKept = 8;
constexpr uint32_t kKeptMaxPages = 32;
std::array<_tKept, kKept> _aKept;
uint64_t _keptClock = 0;

bool _SameLevel(const _tTexEntry& a, const _tTexEntry& b)
{
    return a.tbp == b.tbp && a.tbw == b.tbw && a.psm == b.psm && a.wLog2 == b.wLog2 &&
           a.hLog2 == b.hLog2 && a.clutSerial == b.clutSerial && a.cpsm == b.cpsm &&
           a.csa == b.csa && a.texa == b.texa;
}

// The words the level is decoded from (its watched pages); false when they wrap or are many.
bool _LevelWords(const _tTexEntry& e, const uint32_t** ppWords, size_t* pnWords)
{
    if (e.lastPage < e.firstPage || e.lastPage - e.firstPage >= kKeptMaxPages ||
        uint64_t{e.tbp} * GS_BLOCK_WORDS / GS_PAGE_WORDS != e.firstPage)
        return false;
    *ppWords = Gs_aMem + size_t{e.firstPage} * GS_PAGE_WORDS;
    *pnWords = size_t{e.lastPage - e.firstPage + 1} * GS_PAGE_WORDS;
    return true;
}

// Gives the entry the pixels kept for its words as they stand; false when none are.
bool _TakeKept(_tTexEntry& e)
{
    const uint32_t* pWords;
    size_t nWords;
    if (!_LevelWords(e, &pWords, &nWords))
        return false;
    for (_tKept& k : _aKept)
        if (k.bValid && _SameLevel(k.key, e) && k.words.size() == nWords &&
            k.pixels.size() == e.pixels.size() &&
            std::memcmp(k.words.data(), pWords, nWords * 4) == 0)
        {
            std::copy(k.pixels.begin(), k.pixels.end(), e.pixels.begin());
            k.lastUse = ++_keptClock;
            return true;
        }
    return false;
}

// Keeps the entry's pixels, just decoded as a whole, with the words they came from.
void _Keep(const _tTexEntry& e)
{
    const uint32_t* pWords;
    size_t nWords;
    if (!_LevelWords(e, &pWords, &nWords))
        return;
    _tKept* pSlot = nullptr;
    int nSame = 0;
    _tKept* pOldestSame = nullptr;
    for (_tKept& k : _aKept)
        if (k.bValid && _SameLevel(k.key, e))
        {
            ++nSame;
            if (pOldestSame == nullptr || k.lastUse < pOldestSame->lastUse)
                pOldestSame = &k;
        }
    if (nSame >= 2)
        pSlot = pOldestSame;
    for (_tKept& k : _aKept)
        if (pSlot == nullptr && !k.bValid)
            pSlot = &k;
    for (_tKept& k : _aKept)
        if (pSlot == nullptr || (pSlot->bValid && nSame < 2 && k.lastUse < pSlot->lastUse))
            pSlot = &k;
    pSlot->bValid = true;
    pSlot->lastUse = ++_keptClock;
    pSlot->key = e;
    pSlot->key.pixels = {};
    pSlot->words.assign(pWords, pWords + nWords);
    pSlot->pixels = e.pixels;
}

void _Watch(const _tTexEntry& e, int delta)
{
    for (uint32_t p = e.firstPage; p <= e.lastPage; ++p)
    {
        _aWatchCount[p] = static_cast<uint8_t>(_aWatchCount[p] + delta);
        const uint64_t bit = uint64_t{1} << (p & 63);
        _aWatched[p >> 6] = _aWatchCount[p] ? _aWatched[p >> 6] | bit : _aWatched[p >> 6] & ~bit;
    }
}

// True when an entry watches any page of first..last (both inside memory).
bool _AnyWatched(uint32_t first, uint32_t last)
{
    for (uint32_t w = first >> 6; w <= last >> 6; ++w)
    {
        uint64_t m = ~uint64_t{0};
        if (w == first >> 6)
            m &= ~uint64_t{0} << (first & 63);
        if (w == last >> 6)
            m &= ~uint64_t{0} >> (63 - (last & 63));
        if (_aWatched[w] & m)
            return true;
    }
    return false;
}

bool _IsIndexed(uint32_t psm)
{
    return psm == GS_PSMT8 || psm == GS_PSMT4;
}

uint32_t _ColourPsm(uint32_t psm)
{
    switch (psm)
    {
    case GS_PSMZ32: return GS_PSMCT32;
    case GS_PSMZ24: return GS_PSMCT24;
    case GS_PSMZ16: return GS_PSMCT16;
    case GS_PSMZ16S: return GS_PSMCT16S;
    default: return psm;
    }
}

// TEXA packed as TA0 | AEM << 8 | TA1 << 16.
uint32_t _Texa()
{
    const uint64_t t = Gs_gs.aReg[GS_TEXA];
    return Gs_Bits(t, 0, 8) | (Gs_Bits(t, 15, 1) << 8) | (Gs_Bits(t, 32, 8) << 16);
}

// Inlined: the decode of a 16-bit level calls it for every texel.
[[gnu::always_inline]] inline uint32_t _Expand16(uint32_t v, uint32_t texa)
{
    const uint32_t rgb = ((v & 0x1F) << 3) | (((v >> 5) & 0x1F) << 11) | (((v >> 10) & 0x1F) << 19);
    uint32_t a;
    if (v & 0x8000)
        a = (texa >> 16) & 0xFF;
    else
        a = ((texa & 0x100) && rgb == 0) ? 0 : (texa & 0xFF);
    return rgb | (a << 24);
}

uint32_t _Expand24(uint32_t v, uint32_t texa)
{
    const uint32_t rgb = v & 0xFFFFFF;
    const uint32_t a = ((texa & 0x100) && rgb == 0) ? 0 : (texa & 0xFF);
    return rgb | (a << 24);
}

uint32_t _ClutEntry(uint32_t index, uint32_t cpsm, uint32_t csa, uint32_t texa)
{
    if (cpsm == GS_PSMCT32 || cpsm == GS_PSMCT24)
    {
        const uint32_t i = (csa * 16 + index) & 0xFF;
        const uint32_t v = Gs_gs.aClut[i] | (uint32_t{Gs_gs.aClut[i + 256]} << 16);
        return cpsm == GS_PSMCT24 ? _Expand24(v, texa) : v;
    }
    return _Expand16(Gs_gs.aClut[(csa * 16 + index) & 0x1FF], texa);
}

// Raw texel reader of one level: the layout's tables without the per-call format look-up.
class _TexelReader
{
public:
    _TexelReader(uint32_t psm, uint32_t tbp, uint32_t tbw)
        : _l(*Gs_GetLayout(psm)), _across(Gs_PagesAcross(_l, tbw)),
          _base(uint64_t{tbp} * GS_BLOCK_WORDS << _l.elemLog2),
          _mask((uint64_t{GS_MEM_WORDS} << _l.elemLog2) - 1)
    {
    }
    uint32_t operator()(uint32_t x, uint32_t y) const
    {
        const uint64_t e = (_base + Gs_ElemOffset(_l, _across, x, y)) & _mask;
        switch (_l.elemLog2)
        {
        case 0: return Gs_aMem[e];
        case 1: return reinterpret_cast<const uint16_t*>(Gs_aMem)[e];
        case 2: return reinterpret_cast<const uint8_t*>(Gs_aMem)[e];
        default: return (reinterpret_cast<const uint8_t*>(Gs_aMem)[e >> 1] >> ((e & 1) * 4)) & 0xF;
        }
    }

private:
    const Gs_tLayout& _l;
    uint32_t _across;
    uint64_t _base, _mask;
};

// Element `e` (already wrapped) of local memory in units of 1 << kElemLog2 per word.
template <uint32_t kElemLog2>
inline uint32_t _ReadElem(uint64_t e)
{
    if constexpr (kElemLog2 == 0)
        return Gs_aMem[e];
    else if constexpr (kElemLog2 == 1)
        return reinterpret_cast<const uint16_t*>(Gs_aMem)[e];
    else if constexpr (kElemLog2 == 2)
        return reinterpret_cast<const uint8_t*>(Gs_aMem)[e];
    else
        return (reinterpret_cast<const uint8_t*>(Gs_aMem)[e >> 1] >> ((e & 1) * 4)) & 0xF;
}

// Texels x0..x1-1 of rows y0..y1-1 through `expand` into the entry's pixels, addressed as
// Gs_ElemOffset does with the row's offsets and page row taken once a row.
template <uint32_t kElemLog2, typename Expand>
void _DecodeRows(_tTexEntry& e, const Gs_tLayout& l, uint32_t x0, uint32_t y0, uint32_t x1,
                 uint32_t y1, Expand expand)
{
    const uint32_t w = 1u << e.wLog2;
    const uint32_t across = Gs_PagesAcross(l, e.tbw);
    const uint64_t base = uint64_t{e.tbp} * GS_BLOCK_WORDS << kElemLog2;
    const uint64_t mask = (uint64_t{GS_MEM_WORDS} << kElemLog2) - 1;
    const uint32_t pageWLog2 = l.pageWLog2, pageW = 1u << pageWLog2;
    const uint32_t pageHMask = (1u << l.pageHLog2) - 1;
    uint32_t* out = e.pixels.data();
    for (uint32_t y = y0; y < y1; ++y)
    {
        const uint16_t* rowOffset = l.pOffset + (size_t{y & pageHMask} << pageWLog2);
        const uint64_t rowPage = uint64_t{y >> l.pageHLog2} * across;
        uint32_t* row = out + size_t{y} * w;
        for (uint32_t x = x0; x < x1;)
        {
            // One page's run of the row: its page base fixed.
            const uint32_t xEnd = std::min(x1, (x | (pageW - 1)) + 1);
            const uint64_t page = base + ((rowPage + (x >> pageWLog2)) << (11 + kElemLog2));
            for (; x < xEnd; ++x)
                row[x] = expand(_ReadElem<kElemLog2>((page + rowOffset[x & (pageW - 1)]) & mask));
        }
    }
}

// Decodes texels x0..x1-1 of rows y0..y1-1 into the entry's pixels (already sized).
void _DecodeRect(_tTexEntry& e, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    const uint32_t texa = e.texa;
    const Gs_tLayout& l = *Gs_GetLayout(e.psm);
    const auto rows = [&](auto expand)
    {
        switch (l.elemLog2)
        {
        case 0: _DecodeRows<0>(e, l, x0, y0, x1, y1, expand); break;
        case 1: _DecodeRows<1>(e, l, x0, y0, x1, y1, expand); break;
        case 2: _DecodeRows<2>(e, l, x0, y0, x1, y1, expand); break;
        default: _DecodeRows<3>(e, l, x0, y0, x1, y1, expand); break;
        }
    };
    if (_IsIndexed(e.psm))
    {
        // The CLUT expands to at most 256 words once, then every texel is one look-up.
        uint32_t aPal[256];
        const uint32_t n = e.psm == GS_PSMT8 ? 256 : 16;
        for (uint32_t i = 0; i < n; ++i)
            aPal[i] = _ClutEntry(i, e.cpsm, e.csa, texa);
        rows([&aPal, n](uint32_t v) { return aPal[v & (n - 1)]; });
        return;
    }
    switch (e.psm)
    {
    case GS_PSMCT24: rows([texa](uint32_t v) { return _Expand24(v, texa); }); break;
    case GS_PSMCT16:
    case GS_PSMCT16S: rows([texa](uint32_t v) { return _Expand16(v, texa); }); break;
    default: rows([](uint32_t v) { return v; }); break;
    }
}

void _Decode(_tTexEntry& e)
{
    const uint32_t w = 1u << e.wLog2, h = 1u << e.hLog2;
    e.pixels.resize(size_t{w} * h);
    if (Gs_GetLayout(e.psm) == nullptr)
    {  // an unknown format samples as transparent black
        std::fill(e.pixels.begin(), e.pixels.end(), 0u);
        return;
    }
    _DecodeRect(e, 0, 0, w, h);
}

// Decodes again the texels that lie in written pages. Texels (x, y) sharing x / pageW and
// y / pageH share one page's worth of words from the base (rows wider than the buffer fold into
// the next page row, so several such rectangles may share a page); with the base inside a page
// those words span that page and the next.
void _Refresh(_tTexEntry& e)
{
    const Gs_tLayout& l = *Gs_GetLayout(e.psm);
    const uint32_t across = Gs_PagesAcross(l, e.tbw);
    const uint32_t w = 1u << e.wLog2, h = 1u << e.hLog2;
    const uint64_t baseWord = uint64_t{e.tbp} * GS_BLOCK_WORDS;
    auto dirty = [&](uint64_t word)
    {
        const uint32_t page = static_cast<uint32_t>((word % GS_MEM_WORDS) / GS_PAGE_WORDS);
        return page >= e.dirtyFirst && page <= e.dirtyLast;
    };
    for (uint32_t y0 = 0; y0 < h; y0 += 1u << l.pageHLog2)
    {
        for (uint32_t x0 = 0; x0 < w; x0 += 1u << l.pageWLog2)
        {
            const uint64_t first =
                baseWord +
                (uint64_t{y0 >> l.pageHLog2} * across + (x0 >> l.pageWLog2)) * GS_PAGE_WORDS;
            if (!dirty(first) && !dirty(first + GS_PAGE_WORDS - 1))
                continue;
            _DecodeRect(e, x0, y0, std::min(w, x0 + (1u << l.pageWLog2)),
                        std::min(h, y0 + (1u << l.pageHLog2)));
        }
    }
    e.bDirty = false;
}

}  // namespace

void Gs_TexReset()
{
    ++Gs_texLevelsSerial;
    for (auto& e : _aCache)
    {
        e.bValid = false;
        e.pixels.clear();
        e.pixels.shrink_to_fit();
    }
    _nextVictim = 0;
    for (auto& k : _aKept)
        k = _tKept{};
    _aHint.fill(-1);
    _clutLast.bValid = false;
    _aWatchCount.fill(0);
    _aWatched.fill(0);
    _watchFirst = UINT32_MAX;
    _watchLast = 0;
    _Heed();
}

void Gs_ClutForget()
{
    _clutLast.bValid = false;
    _Heed();
}

uint64_t Gs_WriteSerial()
{
    return Gs_writeSerial;
}

uint64_t Gs_HashBytes(const void* p, size_t n, uint64_t h)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        uint64_t w;
        std::memcpy(&w, b + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < n; ++i)
        h = (h ^ b[i]) * 0x100000001B3ull;
    return h;
}

bool Gs_BlocksWrittenSince(uint32_t first, uint32_t last, uint64_t serial)
{
    if (first > last || last >= kBlocks)
        return true;
    for (uint32_t b = first; b <= last; ++b)
        if (_aPageSerial[b / kBlocksPerPage] > serial || _aBlockSerial[b] > serial)
            return true;
    return false;
}

void Gs_TouchPages(uint32_t first, uint32_t last)
{
    Gs_TouchBlocks(first * kBlocksPerPage,
                   last < kPages ? last * kBlocksPerPage + kBlocksPerPage - 1 : kBlocks - 1);
}

void Gs_TouchBlocks(uint32_t firstBlock, uint32_t lastBlock)
{
    ++Gs_writeSerial;
    for (uint32_t b = firstBlock; b <= lastBlock && b < kBlocks;)
    {
        if (b % kBlocksPerPage == 0 && b + kBlocksPerPage - 1 <= lastBlock)
        {
            _aPageSerial[b / kBlocksPerPage] = Gs_writeSerial;
            b += kBlocksPerPage;
        }
        else
            _aBlockSerial[b++] = Gs_writeSerial;
    }
    _PagesWritten(firstBlock / kBlocksPerPage, lastBlock / kBlocksPerPage);
}

namespace
{

// Gs_StampPageRows from a run that wraps or that something reads.
[[gnu::noinline]] void _StampPageRowsRead(uint32_t first, uint32_t nPages, uint32_t nRows,
                                          uint32_t stride)
{
    const uint64_t serial = Gs_writeSerial;
    for (; nRows != 0; --nRows, first += stride)
    {
        first %= kPages;
        const uint32_t last = first + nPages - 1;
        const uint32_t end = std::min(last, kPages - 1);
        for (uint32_t p = first; p <= end; ++p)
            _aPageSerial[p] = serial;
        _PagesWritten(first, end);
        if (last >= kPages)  // wrapped
        {
            for (uint32_t p = 0; p <= last - kPages; ++p)
                _aPageSerial[p] = serial;
            _PagesWritten(0, last - kPages);
        }
    }
}

}  // namespace

void Gs_StampPageRows(uint32_t first, uint32_t nPages, uint32_t nRows, uint32_t stride)
{
    if (nPages == 0 || nRows == 0)
        return;
    if (nPages > 2)
        return _StampPageRowsRead(first, std::min(nPages, kPages), nRows, stride);
    // A primitive's run is a page or two.
    const uint64_t serial = Gs_writeSerial;
    const uint32_t lastOffset = nPages - 1;
    do
    {
        first %= kPages;
        const uint32_t last = first + lastOffset;
        if (last >= kPages || (last >= _heedFirst && first <= _heedLast))
            return _StampPageRowsRead(first, nPages, nRows, stride);
        // Nothing reads these pages: stamps only.
        _aPageSerial[first] = serial;
        _aPageSerial[last] = serial;
        first += stride;
    } while (--nRows != 0);
}

namespace
{

// What a write of pages first..last does beyond the stamps: the decoded levels and the CLUT load
// reading them go stale.
void _PagesWritten(uint32_t first, uint32_t last)
{
    if (_clutLast.bValid && !(last < _clutLast.firstPage || first > _clutLast.lastPage))
    {
        _clutLast.bValid = false;
        _Heed();
    }
    if (last < _watchFirst || first > _watchLast)
        return;
    if (first <= last && last < kPages && !_AnyWatched(first, last))
        return;
    bool bAnyValid = false;
    for (auto& e : _aCache)
    {
        if (e.bValid && !(last < e.firstPage || first > e.lastPage))
        {
            if (e.bPartial)
            {
                e.dirtyFirst = e.bDirty ? std::min(e.dirtyFirst, first) : first;
                e.dirtyLast = e.bDirty ? std::max(e.dirtyLast, last) : last;
                e.bDirty = true;
            }
            else
            {
                e.bValid = false;
                _Watch(e, -1);
            }
            Gs_gs.bEnvDirty = true;  // a drawing environment may point at the stale pixels
            ++Gs_texLevelsSerial;
        }
        bAnyValid = bAnyValid || e.bValid;
    }
    if (!bAnyValid)
    {
        _watchFirst = UINT32_MAX;
        _watchLast = 0;
        _Heed();
    }
}

// The cache key of a level: where and how it is stored, and what its decoding reads.
_tTexEntry _Key(uint64_t tex0, uint64_t miptbp1, uint64_t miptbp2, int level)
{
    _tTexEntry key{};
    key.psm = _ColourPsm(Gs_Bits(tex0, 20, 6));
    const int tw = std::min<int>(Gs_Bits(tex0, 26, 4), 10);
    const int th = std::min<int>(Gs_Bits(tex0, 30, 4), 10);
    key.wLog2 = static_cast<uint32_t>(std::max(tw - level, 0));
    key.hLog2 = static_cast<uint32_t>(std::max(th - level, 0));
    Gs_TexLevelPlace(tex0, miptbp1, miptbp2, level, key.tbp, key.tbw);
    if (_IsIndexed(key.psm))
    {
        key.clutSerial = Gs_gs.clutSerial;
        key.cpsm = Gs_Bits(tex0, 51, 4);
        key.csa = Gs_Bits(tex0, 56, 5);
    }
    if (key.psm != GS_PSMCT32)
        key.texa = _Texa();
    return key;
}

}  // namespace

uint32_t Gs_TexTexel(uint64_t tex0, uint64_t miptbp1, uint64_t miptbp2, int level, uint32_t x,
                     uint32_t y)
{
    // The level's place and format only, as _Key gives them (a whole key costs more than the
    // read).
    const uint32_t psm = _ColourPsm(Gs_Bits(tex0, 20, 6));
    if (Gs_GetLayout(psm) == nullptr)
        return 0;  // as _Decode
    uint32_t tbp, tbw;
    Gs_TexLevelPlace(tex0, miptbp1, miptbp2, level, tbp, tbw);
    const uint32_t v = _TexelReader(psm, tbp, tbw)(x, y);
    const uint32_t cpsm = Gs_Bits(tex0, 51, 4), csa = Gs_Bits(tex0, 56, 5);
    switch (psm)
    {
    case GS_PSMT8: return _ClutEntry(v & 0xFF, cpsm, csa, _Texa());
    case GS_PSMT4: return _ClutEntry(v & 0xF, cpsm, csa, _Texa());
    case GS_PSMCT24: return _Expand24(v, _Texa());
    case GS_PSMCT16:
    case GS_PSMCT16S: return _Expand16(v, _Texa());
    default: return v;
    }
}

Gs_tTexLevel Gs_TexGetLevel(uint64_t tex0, uint64_t miptbp1, uint64_t miptbp2, int level)
{
    const _tTexEntry key = _Key(tex0, miptbp1, miptbp2, level);
    const auto matches = [&key](const _tTexEntry& e)
    {
        return e.bValid && e.tbp == key.tbp && e.tbw == key.tbw && e.psm == key.psm &&
               e.wLog2 == key.wLog2 && e.hLog2 == key.hLog2 && e.clutSerial == key.clutSerial &&
               e.cpsm == key.cpsm && e.csa == key.csa && e.texa == key.texa;
    };
    const size_t slot = ((key.tbp * 0x9E3779B1u) >> 20 ^ key.wLog2 ^ (key.csa << 4)) & (kHints - 1);
    int found = _aHint[slot] >= 0 && matches(_aCache[size_t(_aHint[slot])]) ? _aHint[slot] : -1;
    for (int i = 0; i < TEX_CACHE_SIZE && found < 0; ++i)
        if (matches(_aCache[size_t(i)]))
            found = i;
    if (found >= 0)
    {
        _tTexEntry& e = _aCache[size_t(found)];
        _aHint[slot] = static_cast<int16_t>(found);
        _lastReturned = found;
        if (e.bDirty)
        {
            // Written all over: maybe with words it was decoded from before.
            const bool bWhole = e.dirtyFirst <= e.firstPage && e.dirtyLast >= e.lastPage;
            if (bWhole && _TakeKept(e))
                e.bDirty = false;
            else
            {
                _Refresh(e);
                if (bWhole)
                    _Keep(e);
            }
            e.runs.clear();
            e.oneAlpha = 0;
            e.greyState = 0;
        }
        return {e.pixels.data(), int(e.wLog2), int(e.hLog2), found};
    }
    // A stale entry whose buffer holds the level takes it (a texture redecoded after every write,
    // such as a rendered frame read back, reuses its memory); else the next in turn.
    const size_t nTexels = size_t{1} << (key.wLog2 + key.hLog2);
    int victim = -1;
    for (int i = 0; i < TEX_CACHE_SIZE && victim < 0; ++i)
        if (!_aCache[i].bValid && i != _lastReturned && _aCache[i].pixels.capacity() >= nTexels)
            victim = i;
    if (victim < 0)
    {
        if (_nextVictim == _lastReturned)
            _nextVictim = (_nextVictim + 1) % TEX_CACHE_SIZE;
        victim = _nextVictim;
        _nextVictim = (_nextVictim + 1) % TEX_CACHE_SIZE;
    }
    _lastReturned = victim;
    _aHint[slot] = static_cast<int16_t>(victim);
    _tTexEntry& e = _aCache[victim];
    ++Gs_texLevelsSerial;
    if (e.bValid)
        _Watch(e, -1);
    std::vector<uint32_t> keep = std::move(e.pixels);
    e = key;
    e.pixels = std::move(keep);
    _Decode(e);
    // Watch every page from the base block to the last block the level reaches.
    const uint64_t firstWord = uint64_t{key.tbp} * GS_BLOCK_WORDS;
    const uint64_t nBlocks =
        std::max<uint32_t>(Gs_BlockSpan(key.psm, key.tbw, 1 << key.wLog2, 1 << key.hLog2), 1);
    const uint64_t lastWord = firstWord + nBlocks * GS_BLOCK_WORDS - 1;
    e.firstPage =
        static_cast<uint32_t>((firstWord / GS_PAGE_WORDS) % (GS_MEM_WORDS / GS_PAGE_WORDS));
    e.lastPage = static_cast<uint32_t>(
        std::min<uint64_t>(lastWord / GS_PAGE_WORDS, GS_MEM_WORDS / GS_PAGE_WORDS - 1));
    if (lastWord >= GS_MEM_WORDS)
        e.firstPage = 0;  // wrapped: watch all of memory
    e.bPartial = Gs_GetLayout(e.psm) != nullptr;
    e.bDirty = false;
    e.bValid = true;
    _Watch(e, +1);
    _watchFirst = std::min(_watchFirst, e.firstPage);
    _watchLast = std::max(_watchLast, e.lastPage);
    _Heed();
    return {e.pixels.data(), int(e.wLog2), int(e.hLog2), victim};
}

namespace
{

// The entry holding the level as it stands, or null.
_tTexEntry* _LevelEntry(const Gs_tTexLevel& level)
{
    if (level.entry < 0 || level.entry >= TEX_CACHE_SIZE)
        return nullptr;
    _tTexEntry& e = _aCache[size_t(level.entry)];
    if (!e.bValid || e.bDirty || e.pixels.data() != level.pRgba || int(e.wLog2) != level.wLog2 ||
        int(e.hLog2) != level.hLog2)
        return nullptr;
    return &e;
}

}  // namespace

const uint32_t* Gs_TexRuns(const Gs_tTexLevel& level)
{
    _tTexEntry* e = _LevelEntry(level);
    if (e == nullptr)
        return nullptr;
    const size_t h = size_t{1} << e->hLog2;
    if (e->runs.size() != h)
        e->runs.assign(h, GS_TEX_RUN_UNKNOWN);
    return e->runs.data();
}

void Gs_TexLevelPlace(uint64_t tex0, uint64_t miptbp1, uint64_t miptbp2, int level, uint32_t& tbp,
                      uint32_t& tbw)
{
    if (level == 0)
    {
        tbp = Gs_Bits(tex0, 0, 14);
        tbw = Gs_Bits(tex0, 14, 6) * 64;
    }
    else
    {
        const uint64_t mip = level <= 3 ? miptbp1 : miptbp2;
        const int shift = ((level - 1) % 3) * 20;
        tbp = Gs_Bits(mip, shift, 14);
        tbw = Gs_Bits(mip, shift + 14, 6) * 64;
    }
    if (tbw == 0)
        tbw = 64;  // a zero width is a packing error; read it as one unit
}

bool Gs_TexOneAlpha(const Gs_tTexLevel& level)
{
    _tTexEntry* e = _LevelEntry(level);
    if (e == nullptr)
        return false;
    if (e->oneAlpha == 0)
    {
        const uint32_t first = e->pixels[0] >> 24;
        uint32_t other = 0;
        for (const uint32_t p : e->pixels)
            other |= (p >> 24) ^ first;
        e->oneAlpha = other == 0 ? 1 : 2;
    }
    return e->oneAlpha == 1;
}

const uint8_t* Gs_TexGrey(const Gs_tTexLevel& level)
{
    _tTexEntry* e = _LevelEntry(level);
    if (e == nullptr)
        return nullptr;
    if (e->greyState == 0)
    {
        uint32_t other = 0;
        for (const uint32_t p : e->pixels)
            other |= ((p >> 8) ^ p) | ((p >> 16) ^ p);
        e->greyState = (other & 0xFF) == 0 ? 1 : 2;
        if (e->greyState == 1)
        {
            e->grey.resize(e->pixels.size() + GS_TEX_GREY_PAD);
            for (size_t i = 0; i < e->pixels.size(); ++i)
                e->grey[i] = static_cast<uint8_t>(e->pixels[i] ^ 0x80);
            std::fill(e->grey.begin() + std::ptrdiff_t(e->pixels.size()), e->grey.end(), 0x80);
        }
    }
    return e->greyState == 1 ? e->grey.data() : nullptr;
}

uint32_t Gs_TexRowRun(const Gs_tTexLevel& level, uint32_t row)
{
    const uint32_t w = 1u << level.wLog2;
    _tTexEntry* e = _LevelEntry(level);
    if (e == nullptr || e->runs.size() != size_t{1} << e->hLog2 || row >= e->runs.size())
        return (w - 1) << 16 | 1u << 31;  // the whole row, of any alpha
    uint32_t& run = e->runs[row];
    if (run == GS_TEX_RUN_UNKNOWN)
    {
        const uint32_t* p = e->pixels.data() + size_t{row} * w;
        const uint32_t border = e->pixels[0];
        uint32_t lo = 0, hi = w - 1;
        while (lo < w && p[lo] == border)
            ++lo;
        while (hi > lo && p[hi] == border)
            --hi;
        bool bAlpha = false;
        for (uint32_t x = lo; x <= hi && x < w; ++x)
            bAlpha = bAlpha || (p[x] ^ border) >> 24 != 0;
        run = (lo == w ? w : lo | (hi << 16)) | uint32_t{bAlpha} << 31;
    }
    return run;
}

namespace
{

// A TEX0 of an indexed format: its CLUT load (kept apart from Gs_ClutLoad, whose callers mostly
// name direct-colour textures and should not pay for this frame).
[[gnu::noinline]] void _ClutLoadIndexed(uint64_t tex0, uint32_t psm)
{
    const uint32_t cbp = Gs_Bits(tex0, 37, 14);
    const uint32_t cpsm = Gs_Bits(tex0, 51, 4);
    const uint32_t csm = Gs_Bits(tex0, 55, 1);
    const uint32_t csa = Gs_Bits(tex0, 56, 5);
    const uint32_t cld = Gs_Bits(tex0, 61, 3);
    switch (cld)
    {
    case 0: return;
    case 1: break;
    case 2: Gs_gs.cbp0 = cbp; break;
    case 3: Gs_gs.cbp1 = cbp; break;
    case 4:
        if (Gs_gs.cbp0 == cbp)
            return;
        Gs_gs.cbp0 = cbp;
        break;
    case 5:
        if (Gs_gs.cbp1 == cbp)
            return;
        Gs_gs.cbp1 = cbp;
        break;
    default: return;
    }
    Gs_DrawHeld();  // (a held mask's pixels may be the palette's)
    // Base, texel format, CLUT format, storage mode and offset: all a CSM1 load reads.
    const uint64_t key = tex0 & ((((uint64_t{1} << 24) - 1) << 37) | (uint64_t{0x3F} << 20));
    if (csm == 0 && _clutLast.bValid && _clutLast.tex0 == key)
        return;
    uint16_t aOld[512];
    std::memcpy(aOld, Gs_gs.aClut, sizeof(aOld));
    const bool b8 = psm == GS_PSMT8;
    const uint32_t n = b8 ? 256 : 16;
    const bool b32 = cpsm == GS_PSMCT32 || cpsm == GS_PSMCT24;
    const uint64_t texclut = Gs_gs.aReg[GS_TEXCLUT];
    // The rectangle's buffer: 64 wide, or as TEXCLUT says; an unknown format reads as zeros.
    const uint32_t width = csm == 0 ? 64 : Gs_Bits(texclut, 0, 6) * 64;
    const bool bKnown = Gs_GetLayout(cpsm) != nullptr;
    const _TexelReader texel(bKnown ? cpsm : GS_PSMCT32, cbp, width);
    const uint32_t valueMask = !bKnown ? 0 : cpsm == GS_PSMCT24 ? 0xFFFFFFu : 0xFFFFFFFFu;
    for (uint32_t p = 0; p < n; ++p)
    {
        uint32_t x, y;
        uint32_t entry = p;
        if (csm == 0)
        {
            // 16 x 16 (8-bit) or 8 x 2 (4-bit) rectangle in a 64-wide buffer; for 8-bit indexes the
            // rectangle keeps entries 8-15 and 16-23 of every 32 swapped.
            x = b8 ? p % 16 : p % 8;
            y = b8 ? p / 16 : p / 8;
            if (b8)
                entry = Gs_ClutSwap8(p);
        }
        else
        {
            x = Gs_Bits(texclut, 6, 6) * 16 + p;
            y = Gs_Bits(texclut, 12, 10);
        }
        const uint32_t v = texel(x, y) & valueMask;
        if (b32)
        {
            const uint32_t i = (csa * 16 + entry) & 0xFF;
            Gs_gs.aClut[i] = static_cast<uint16_t>(v);
            Gs_gs.aClut[i + 256] = static_cast<uint16_t>(v >> 16);
        }
        else
        {
            Gs_gs.aClut[(csa * 16 + entry) & 0x1FF] = static_cast<uint16_t>(v);
        }
    }
    // A CSM1 rectangle reads across a wider buffer: only the small ones are remembered. The
    // rectangle lies in the page of its base or the next (the base need not be page aligned).
    _clutLast.bValid = csm == 0;
    _clutLast.tex0 = key;
    _clutLast.firstPage = cbp / (GS_PAGE_WORDS / GS_BLOCK_WORDS);
    _clutLast.lastPage = _clutLast.firstPage + 1;
    if (_clutLast.lastPage >= GS_MEM_WORDS / GS_PAGE_WORDS)
    {  // wraps: watch all of memory
        _clutLast.firstPage = 0;
        _clutLast.lastPage = GS_MEM_WORDS / GS_PAGE_WORDS - 1;
    }
    _Heed();
    if (std::memcmp(aOld, Gs_gs.aClut, sizeof(aOld)) != 0)
    {
        Gs_gs.clutSerial = Gs_HashBytes(Gs_gs.aClut, sizeof(Gs_gs.aClut), 0xCBF29CE484222325ull);
        Gs_gs.bEnvDirty = true;
    }
}

}  // namespace

void Gs_ClutLoad(uint64_t tex0)
{
    const uint32_t psm = Gs_Bits(tex0, 20, 6);
    if (_IsIndexed(psm))
        _ClutLoadIndexed(tex0, psm);
}
