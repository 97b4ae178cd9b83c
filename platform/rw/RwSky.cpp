#include "platform/rw/RwSky.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/gs/GsLayout.h"
#include "platform/gs/GsShow.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"

RwInt32 skyFSAA0VisibleWidth, skyFSAA0VisibleHeight, skyFSAA0RenderWidth, skyFSAA0RenderHeight;
RpSkyDisplayBuffer skyDisplayBuffer;
RwUInt64 skyFrame_1, skyZbuf_1, skyClamp_1, skyTest_1, skyXyoffset_1, skyScissor_1;
RwUInt64 skyTex1_1;
RwUInt32 skyPrim_State;
RwBool skyAlphaTex;
RwUInt32 skyUploadedCode;

namespace
{

constexpr RwUInt32 kBlocksPerPage = GS_PAGE_WORDS / GS_BLOCK_WORDS;
constexpr RwUInt32 kMemBlocks = GS_MEM_WORDS / GS_BLOCK_WORDS;
constexpr RwUInt64 kTestZAlways = (RwUInt64{1} << 16) | (RwUInt64{1} << 17);
constexpr RwUInt64 kTestZGequal = (RwUInt64{1} << 16) | (RwUInt64{2} << 17);
constexpr RwUInt32 kPrimIip = 1u << 3, kPrimTme = 1u << 4, kPrimAbe = 1u << 6;
// A+D writes per packet and triangles per immediate-mode packet (well inside a GIF loop).
constexpr RwUInt32 kMaxAd = 16;
constexpr RwUInt32 kTrianglesPerPacket = 1000;
// TEXA: a 16-bit texel's alpha bit 0 reads as 0, 1 as 0x80.
constexpr RwUInt64 kKitTexa = RwUInt64{0x80} << 32;
// Depths the kit's pipelines write: the near plane 2^24 - 1, the far one 0.
constexpr double kPipelineDepthMax = 16777215.0;

struct Resident
{
    const RwRaster* raster;
    RwUInt32 firstBlock, nBlocks;
    RwUInt64 tex0, miptbp1, miptbp2;
    RwInt32 maxLevel;
    bool bLocked;  // in the locked area at the top of the cache; no flush evicts it
    bool bStale;   // a locked raster's pixels changed: uploaded again at its next use
    // A camera-texture raster without pixels of its own: its place in the cache is the memory a
    // camera renders into and the texture reads, so nothing is ever uploaded to it.
    bool bTarget = false;
    RwUInt32 psm = 0, tbw = 0;
    // In use since the last flush (always, when locked). A flushed raster keeps its place until
    // something is put over it; used again while its pages hold what was uploaded (nothing wrote
    // them since the write count `serial`, its pixels still hash to `hash`), it is not uploaded
    // again.
    bool bLive = true;
    size_t pixelBytes = 0, paletteBytes = 0;
    std::uint64_t hash = 0, serial = 0;
};

struct Driver
{
    intptr_t atest = 0;
    intptr_t dither = 0;
    RwBool bAlphaSet = 0;  // ALPHA_1 set through the driver state (until a blend state changes)
    RwUInt64 alpha = 0;
    RpSkyFSAA0SetupCallback fsaaCallback = nullptr;
    bool bFsaaPackets = false;
    Gs_tQword* fsaaPackets[4] = {};
    bool bStarted = false;
    // The cache: rasters are placed from cacheStart up to cacheEnd in turn from cacheNext,
    // wrapping round over flushed ones; the locked rasters lie from cacheEnd to the end of memory.
    RwUInt32 cacheStart = 0, cacheNext = 0, cacheEnd = kMemBlocks;
    RwUInt32 reserved = 0;  // blocks taken off the cache's start since the driver started
    std::vector<Resident> cache;
    RwUInt32 shown = 0;
};
Driver _sky;

// One GIF packet of A+D register writes through the packet manager.
class AdPacket
{
public:
    void Add(RwUInt32 reg, RwUInt64 value)
    {
        if (_n == kMaxAd)
            Send();
        _a[_n++] = {value, reg};
    }
    void Send()
    {
        if (_n != 0)
            Dma_SendAd(_a, _n);
        _n = 0;
    }
    ~AdPacket()
    {
        Send();
    }

private:
    Gs_tQword _a[kMaxAd];
    RwUInt32 _n = 0;
};

const uintptr_t* _States()
{
    return RwRenderStateTable();
}

RwUInt64 _AlphaReg()
{
    const uintptr_t src = _States()[rwRENDERSTATESRCBLEND], dst = _States()[rwRENDERSTATEDESTBLEND];
    // (A - B) * C >> 7 + D with A, B, D: 0 source, 1 destination, 2 zero; C: 0 source alpha,
    // 1 destination alpha, 2 FIX. Pairs the synthesizer cannot express fall back to the usual.
    auto abcd = [](RwUInt64 a, RwUInt64 b, RwUInt64 c, RwUInt64 d, RwUInt64 fix = 0)
    { return a | (b << 2) | (c << 4) | (d << 6) | (fix << 32); };
    if (src == rwBLENDONE && dst == rwBLENDONE)
        return abcd(0, 2, 2, 1, 0x80);
    if (src == rwBLENDSRCALPHA && dst == rwBLENDONE)
        return abcd(0, 2, 0, 1);
    if (src == rwBLENDONE && dst == rwBLENDZERO)
        return abcd(0, 2, 2, 2, 0x80);
    if (src == rwBLENDZERO && dst == rwBLENDONE)
        return abcd(2, 2, 2, 1);
    if (src == rwBLENDZERO && dst == rwBLENDINVSRCALPHA)
        return abcd(2, 1, 0, 1);
    if (src == rwBLENDINVSRCALPHA && dst == rwBLENDSRCALPHA)
        return abcd(1, 0, 0, 0);
    if (src == rwBLENDDESTALPHA && dst == rwBLENDINVDESTALPHA)
        return abcd(0, 1, 1, 1);
    return abcd(0, 1, 0, 1);  // source alpha, inverse source alpha
}

// DIMX: the ordered 4 x 4 matrix (-4..3) the anti-aliasing pass loads too. Without it a 16-bit
// frame drawn with dithering on only truncates, and gradients show hard bands.
RwUInt64 _DimxReg()
{
    static constexpr int kRows[4][4] = {
        {-4, 2, -3, 3}, {0, -2, 1, -1}, {-3, 3, -4, 2}, {1, -1, 0, -2}};
    RwUInt64 v = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            v |= RwUInt64(RwUInt32(kRows[r][c]) & 7) << (r * 16 + c * 4);
    return v;
}

RwUInt64 _ClampReg()
{
    auto mode = [](uintptr_t a) -> RwUInt64
    { return (a == rwTEXTUREADDRESSCLAMP || a == rwTEXTUREADDRESSBORDER) ? 1 : 0; };
    return mode(_States()[rwRENDERSTATETEXTUREADDRESSU]) |
           (mode(_States()[rwRENDERSTATETEXTUREADDRESSV]) << 2);
}

RwUInt64 _Tex1Reg(RwInt32 maxLevel)
{
    const uintptr_t f = _States()[rwRENDERSTATETEXTUREFILTER];
    const RwUInt64 lin = (f == rwFILTERNEAREST || f == rwFILTERMIPNEAREST) ? 0 : 1;
    // LCM 1 with K 0: the base level is always used.
    return 1 | (RwUInt64(maxLevel & 7) << 2) | (lin << 5) | (lin << 6);
}

RwUInt64 _TestReg(bool bZ)
{
    const bool bZTest = bZ && _States()[rwRENDERSTATEZTESTENABLE] != 0;
    return (RwUInt64(_sky.atest) & 0xFFFF) | (bZTest ? kTestZGequal : kTestZAlways);
}

std::vector<Resident>::iterator _FindResident(const RwRaster* raster);

// Where a camera's raster is drawn: the display's frame buffer (a camera raster, or a window of
// one) or a camera-texture raster's place in the cache; offset and size inside that buffer and
// its FRAME register. bDraws is false for a raster nothing can be drawn into.
struct Placement
{
    bool bDraws;
    bool bScreen;
    RwInt32 x, y, w, h;
    RwUInt64 frame;
};

RwUInt64 _FrameReg(RwUInt64 fbmsk);

Placement _Place(const RwRaster* raster)
{
    Placement p{false, false, 0, 0, 0, 0, 0};
    if (raster == nullptr)
        return p;
    const RwRaster* parent = raster->parent != nullptr ? raster->parent : raster;
    p.x = raster->nOffsetX - parent->nOffsetX;
    p.y = raster->nOffsetY - parent->nOffsetY;
    p.w = raster->width;
    p.h = raster->height;
    if (raster->cType == rwRASTERTYPECAMERA)
    {
        p.bDraws = p.bScreen = true;
        p.frame = _FrameReg(0);
        return p;
    }
    if (raster->cType != rwRASTERTYPECAMERATEXTURE)
        return p;
    const auto it = _FindResident(parent);
    if (it == _sky.cache.end() || !it->bTarget)
        return p;
    p.bDraws = true;
    p.frame =
        (it->firstBlock / kBlocksPerPage) | (RwUInt64{it->tbw} << 16) | (RwUInt64{it->psm} << 24);
    return p;
}

// SCISSOR of the placement's rectangle (frame buffer pixels).
RwUInt64 _ScissorReg(const Placement& p)
{
    return RwUInt64(p.x) | RwUInt64(p.x + p.w - 1) << 16 | RwUInt64(p.y) << 32 |
           RwUInt64(p.y + p.h - 1) << 48;
}

// XYOFFSET that puts the placement's centre at the drawing window's centre (2048, 2048), 12.4.
RwUInt64 _XyoffsetReg(const Placement& p)
{
    return RwUInt64(2048 - p.w / 2 - p.x) * 16 | (RwUInt64(2048 - p.h / 2 - p.y) * 16) << 32;
}

RwUInt64 _FrameReg(RwUInt64 fbmsk)
{
    const RpSkyDisplayBuffer& d = skyDisplayBuffer;
    return d.frameBasePage | (RwUInt64(RwUInt32(d.width) / 64) << 16) |
           (RwUInt64(d.framePsm) << 24) | (fbmsk << 32);
}

RwUInt64 _ZbufReg(bool bMask)
{
    return skyDisplayBuffer.zBasePage | (RwUInt64(skyDisplayBuffer.zPsm & 0xF) << 24) |
           (RwUInt64(bMask) << 32);
}

bool _HasAlpha(const RwRaster* r)
{
    const RwInt32 pixel = RwRasterGetFormat(r) & rwRASTERFORMATPIXELFORMATMASK;
    return pixel == rwRASTERFORMAT8888 || pixel == rwRASTERFORMAT1555 ||
           pixel == rwRASTERFORMAT4444;
}

RwUInt32 _Log2Up(RwInt32 v)
{
    RwUInt32 n = 0;
    while (n < 10 && (1 << n) < v)
        ++n;
    return n;
}

// Synthesizer format of a raster's pixels and of its palette. 16-bit pixels and palettes are
// stored in the PSMCT16S arrangement, the one the compressed-texture decoder addresses them in.
bool _Formats(const RwRaster* r, RwUInt32* psm, RwUInt32* cpsm)
{
    const RwInt32 format = RwRasterGetFormat(r);
    const RwInt32 pixel = format & rwRASTERFORMATPIXELFORMATMASK;
    *cpsm = RwRasterGetPaletteEntrySize(r) == 4 ? GS_PSMCT32 : GS_PSMCT16S;
    if (format & rwRASTERFORMATPAL4)
        *psm = GS_PSMT4;
    else if (format & rwRASTERFORMATPAL8)
        *psm = GS_PSMT8;
    else if (r->depth == 32)
        *psm = pixel == rwRASTERFORMAT888 ? GS_PSMCT24 : GS_PSMCT32;
    else if (r->depth == 24)
        *psm = GS_PSMCT24;
    else if (r->depth == 16)
        *psm = GS_PSMCT16S;
    else
        return false;
    return true;
}

// Blocks a level of w x h pixels reaches with its buffer width rounded up to 64 pixels.
RwUInt32 _LevelBlocks(RwInt32 w, RwInt32 h, RwUInt32 psm)
{
    return Gs_BlockSpan(psm, RwUInt32((w + 63) / 64) * 64, w, h);
}

void _SetTextureRegs(const Resident& res)
{
    AdPacket ad;
    ad.Add(GS_TEXFLUSH, 0);
    // A 16-bit texel's alpha bit reads as the kit's alpha: 0 clear, 1 opaque (the texture decoder
    // leaves its own reading behind).
    const RwUInt32 psm = static_cast<RwUInt32>((res.tex0 >> 20) & 0x3F);
    if (psm == GS_PSMCT16 || psm == GS_PSMCT16S)
        ad.Add(GS_TEXA, kKitTexa);
    ad.Add(GS_TEX0_1, res.tex0);
    ad.Add(GS_TEX1_1, _Tex1Reg(res.maxLevel));
    ad.Add(GS_MIPTBP1_1, res.miptbp1);
    ad.Add(GS_MIPTBP2_1, res.miptbp2);
    skyClamp_1 = _ClampReg();
    ad.Add(GS_CLAMP_1, skyClamp_1);
}

// Stores pixels straight into the synthesizer's memory through a format's layout and marks
// only the blocks whose words changed as written. The kit flushes its cache several times a frame
// and uploads the same textures again, mostly to where they lay: those leave the decoded copies
// of them cached, and the marking costs one call per run of changed blocks rather than one per
// pixel.
class LevelWriter
{
public:
    LevelWriter(RwUInt32 psm, RwUInt32 block, RwUInt32 widthPixels)
        : _psm(psm), _block(block), _width(widthPixels)
    {
    }
    LevelWriter(const LevelWriter&) = delete;
    LevelWriter& operator=(const LevelWriter&) = delete;
    ~LevelWriter()
    {
        RwUInt32 b = 0;
        while (b < kMemBlocks)
        {
            if (_changed[b >> 6] == 0)
            {
                b = (b | 63) + 1;
                continue;
            }
            if (!_Changed(b))
            {
                ++b;
                continue;
            }
            const RwUInt32 first = b;
            while (b < kMemBlocks && _Changed(b))
                ++b;
            Gs_TouchMemory(first * GS_BLOCK_WORDS, (b - first) * GS_BLOCK_WORDS);
        }
    }
    bool Valid() const
    {
        return Gs_GetLayout(_psm) != nullptr;
    }
    void Put(RwInt32 x, RwInt32 y, RwUInt32 value)
    {
        const RwUInt32 word = Gs_StorePixel(_block, _width, _psm, x, y, value);
        if (word != ~0u)
        {
            const RwUInt32 block = word / GS_BLOCK_WORDS;
            _changed[block >> 6] |= std::uint64_t{1} << (block & 63);
        }
    }

private:
    bool _Changed(RwUInt32 b) const
    {
        return (_changed[b >> 6] >> (b & 63)) & 1;
    }
    RwUInt32 _psm, _block, _width;
    std::uint64_t _changed[kMemBlocks / 64] = {};
};

// Writes one level into the synthesizer's memory at `block` with buffer width tbw x 64.
void _UploadLevel(const RwUInt8* src, RwInt32 w, RwInt32 h, RwInt32 stride, RwInt32 depth,
                  RwUInt32 psm, RwUInt32 block, RwUInt32 tbw)
{
    LevelWriter out(psm, block, tbw * 64);
    if (!out.Valid())
        return;
    for (RwInt32 y = 0; y < h; ++y)
    {
        const RwUInt8* p = src + static_cast<size_t>(y) * static_cast<size_t>(stride);
        if (depth == 24)
            for (RwInt32 x = 0; x < w; ++x)
                out.Put(x, y,
                        p[x * 3] | (RwUInt32{p[x * 3 + 1]} << 8) | (RwUInt32{p[x * 3 + 2]} << 16));
        else if (psm == GS_PSMT4)
            for (RwInt32 x = 0; x < w; ++x)
                out.Put(x, y, (p[x / 2] >> ((x & 1) * 4)) & 0xF);
        else if (psm == GS_PSMT8)
            for (RwInt32 x = 0; x < w; ++x)
                out.Put(x, y, p[x]);
        else if (psm == GS_PSMCT16S)
            for (RwInt32 x = 0; x < w; ++x)
                out.Put(x, y, p[x * 2] | (RwUInt32{p[x * 2 + 1]} << 8));
        else
            for (RwInt32 x = 0; x < w; ++x)
            {
                RwUInt32 v;
                std::memcpy(&v, p + x * 4, 4);
                out.Put(x, y, v);
            }
    }
}

// Palette entry e goes where the synthesizer's CLUT (storage mode 1) reads entry e from.
void _UploadPalette(const RwRaster* r, RwUInt32 psm, RwUInt32 cpsm, RwUInt32 block)
{
    const RwUInt8* pal = r->paletteBlock + rwSKY_PALETTE_HEADER;
    const RwInt32 n = RwRasterGetPaletteEntries(r), size = RwRasterGetPaletteEntrySize(r);
    LevelWriter out(cpsm, block, 64);
    if (!out.Valid())
        return;
    for (RwInt32 e = 0; e < n; ++e)
    {
        RwUInt32 v = 0;
        std::memcpy(&v, pal + e * size, static_cast<size_t>(size));
        const RwInt32 p =
            psm == GS_PSMT8 ? static_cast<RwInt32>(Gs_ClutSwap8(static_cast<RwUInt32>(e))) : e;
        const RwInt32 perRow = psm == GS_PSMT8 ? 16 : 8;
        out.Put(p % perRow, p / perRow, v);
    }
}

RwInt32 _Levels(const RwRaster* r)
{
    return r->numLevels > 7 ? 7 : (r->numLevels < 1 ? 1 : r->numLevels);
}

// Blocks of a palette: the CLUT is a 16 x 16 (8-bit indexes) or 8 x 2 (4-bit) rectangle of a
// 64-wide buffer.
RwUInt32 _PaletteBlocks(RwUInt32 psm, RwUInt32 cpsm)
{
    if (psm != GS_PSMT8 && psm != GS_PSMT4)
        return 0;
    return Gs_BlockSpan(cpsm, 64, psm == GS_PSMT8 ? 16 : 8, psm == GS_PSMT8 ? 16 : 2);
}

// Blocks a raster takes in the cache: its levels, then its palette.
RwUInt32 _CacheBlocks(const RwRaster* r, RwUInt32 psm, RwUInt32 cpsm, RwUInt32 levelBlocks[7])
{
    RwUInt32 total = 0;
    for (RwInt32 l = 0; l < _Levels(r); ++l)
    {
        const RwInt32 w = std::max(1, r->originalWidth >> l),
                      h = std::max(1, r->originalHeight >> l);
        levelBlocks[l] = _LevelBlocks(w, h, psm);
        total += levelBlocks[l];
    }
    return total + _PaletteBlocks(psm, cpsm);
}

// Every unlocked raster leaves the cache, which is empty from its start.
void _EvictUnlocked()
{
    std::erase_if(_sky.cache, [](const Resident& r) { return !r.bLocked; });
    _sky.cacheNext = _sky.cacheStart;
}

// A flush: all the cache's room is free for what comes next. The game flushes several times a
// frame and uses most of the same textures again each frame; the flushed rasters keep their places
// until room is taken over them, so one used again soon needs no upload.
void _FlushUnlocked()
{
    for (Resident& r : _sky.cache)
        if (!r.bLocked)
            r.bLive = false;
}

bool _Overlaps(const Resident& r, RwUInt32 first, RwUInt32 n)
{
    return r.firstBlock < first + n && first < r.firstBlock + r.nBlocks;
}

// Room for n blocks of an unlocked raster: the first from cacheNext on (wrapping round at the
// locked area) that no raster in use since the last flush takes; the flushed rasters there are
// evicted. Without such room every unlocked raster is evicted, as when a full cache is flushed.
RwUInt32 _Allocate(RwUInt32 n)
{
    const RwUInt32 from = std::clamp(_sky.cacheNext, _sky.cacheStart, _sky.cacheEnd);
    RwUInt32 pos = from;
    bool bWrapped = false;
    for (size_t guard = 0; guard < 2 * _sky.cache.size() + 4; ++guard)
    {
        if (bWrapped && pos >= from)
            break;
        if (pos + n > _sky.cacheEnd)
        {
            if (bWrapped)
                break;
            bWrapped = true;
            pos = _sky.cacheStart;
            continue;
        }
        const auto inUse = std::find_if(_sky.cache.begin(), _sky.cache.end(),
                                        [&](const Resident& r)
                                        { return (r.bLive || r.bLocked) && _Overlaps(r, pos, n); });
        if (inUse == _sky.cache.end())
        {
            std::erase_if(_sky.cache, [&](const Resident& r)
                          { return !r.bLive && !r.bLocked && _Overlaps(r, pos, n); });
            _sky.cacheNext = pos + n;
            return pos;
        }
        pos = inUse->firstBlock + inUse->nBlocks;
    }
    _EvictUnlocked();
    _sky.cacheNext = _sky.cacheStart + n;
    return _sky.cacheStart;
}

// The locked area grows down to `end`: the unlocked rasters in the way are evicted (all of them
// when one of those is in use, as a flush of the kit's would).
void _LowerCacheEnd(RwUInt32 end)
{
    const auto inWay = [end](const Resident& r)
    { return !r.bLocked && r.firstBlock + r.nBlocks > end; };
    if (std::any_of(_sky.cache.begin(), _sky.cache.end(),
                    [&](const Resident& r) { return inWay(r) && r.bLive; }))
        _EvictUnlocked();
    else
        std::erase_if(_sky.cache, inWay);
    _sky.cacheEnd = end;
    if (_sky.cacheNext > end)
        _sky.cacheNext = _sky.cacheStart;
}

// The locked area starts at its lowest locked raster.
void _ShrinkLockedArea()
{
    _sky.cacheEnd = kMemBlocks;
    for (const Resident& r : _sky.cache)
        if (r.bLocked)
            _sky.cacheEnd = std::min(_sky.cacheEnd, r.firstBlock);
}

// Places a camera-texture raster in the locked area as a render target: whole pages (a frame
// buffer starts on a page), nothing uploaded. Null when it does not fit.
const Resident* _PlaceTarget(RwRaster* r)
{
    RwUInt32 psm, cpsm;
    if (!_Formats(r, &psm, &cpsm) || psm == GS_PSMT8 || psm == GS_PSMT4 || r->originalWidth <= 0 ||
        r->originalHeight <= 0 || r->originalWidth > 2048 || r->originalHeight > 2048)
        return nullptr;
    const RwUInt32 tbw = static_cast<RwUInt32>((r->originalWidth + 63) / 64);
    const RwUInt32 pages =
        (Gs_BlockSpan(psm, tbw * 64, r->originalWidth, r->originalHeight) + kBlocksPerPage - 1) /
        kBlocksPerPage;
    const RwUInt32 total = pages * kBlocksPerPage;
    const RwUInt32 lowest =
        (_sky.cacheStart + kBlocksPerPage - 1) / kBlocksPerPage * kBlocksPerPage;
    const RwUInt32 first = _sky.cacheEnd / kBlocksPerPage * kBlocksPerPage;
    if (_sky.cacheStart == 0 || first < lowest + total)
    {
        GS_REPORT("render target of %d x %d does not fit the texture cache", r->originalWidth,
                  r->originalHeight);
        return nullptr;
    }
    _LowerCacheEnd(first - total);
    Resident res{r, first - total, total, 0, 0, 0, 0, true, false};
    res.bTarget = true;
    res.psm = psm;
    res.tbw = tbw;
    res.tex0 = res.firstBlock | (RwUInt64{tbw} << 14) | (RwUInt64{psm} << 20) |
               (RwUInt64{_Log2Up(r->originalWidth)} << 26) |
               (RwUInt64{_Log2Up(r->originalHeight)} << 30) | (RwUInt64{_HasAlpha(r)} << 34);
    _sky.cache.push_back(res);
    return &_sky.cache.back();
}

// A hash of the bytes an upload writes from: the pixel block's levels and the palette.
std::uint64_t _UploadHash(const RwRaster* r, size_t pixelBytes, size_t paletteBytes)
{
    const std::uint64_t h =
        Gs_HashBytes(r->pixelBlock, pixelBytes,
                     0x9E3779B97F4A7C15ull ^ pixelBytes ^ (std::uint64_t{paletteBytes} << 32));
    return paletteBytes != 0 ? Gs_HashBytes(r->paletteBlock + rwSKY_PALETTE_HEADER, paletteBytes, h)
                             : h;
}

// A flushed raster still holds its place: nothing wrote its blocks since its upload and its pixels
// are those uploaded.
bool _Intact(const Resident& res)
{
    return res.nBlocks != 0 &&
           !Gs_BlocksWrittenSince(res.firstBlock, res.firstBlock + res.nBlocks - 1, res.serial) &&
           _UploadHash(res.raster, res.pixelBytes, res.paletteBytes) == res.hash;
}

// Uploads the raster into the cache, or with bLock just below the locked area (the area grows
// down; unlocked rasters in the way are flushed). Null when it does not fit.
const Resident* _Upload(RwRaster* r, bool bLock)
{
    RwUInt32 psm, cpsm;
    if (bLock && r->pixelBlock == nullptr && r->cType == rwRASTERTYPECAMERATEXTURE)
        return _PlaceTarget(r);
    if (r->pixelBlock == nullptr || !_Formats(r, &psm, &cpsm))
        return nullptr;
    const RwInt32 levels = _Levels(r);
    RwUInt32 levelBlocks[7];
    RwUInt32 total = _CacheBlocks(r, psm, cpsm, levelBlocks);
    const bool bPal = psm == GS_PSMT8 || psm == GS_PSMT4;
    const RwUInt32 palBlocks = _PaletteBlocks(psm, cpsm);
    if (bPal && r->paletteBlock == nullptr)
        return nullptr;
    if (_sky.cacheStart == 0 || total > _sky.cacheEnd - _sky.cacheStart)
    {
        GS_REPORT("raster of %d x %d does not fit the texture cache", r->originalWidth,
                  r->originalHeight);
        return nullptr;
    }
    const RwUInt32 prevNext = _sky.cacheNext, prevEnd = _sky.cacheEnd;
    if (bLock)
        _LowerCacheEnd(_sky.cacheEnd - total);
    Resident res{r,    bLock ? _sky.cacheEnd : _Allocate(total), total, 0, 0, 0, levels - 1, bLock,
                 false};

    RwUInt32 block = res.firstBlock;
    size_t offset = 0;
    RwUInt32 tbp[7] = {}, tbw[7] = {};
    for (RwInt32 l = 0; l < levels; ++l)
    {
        const RwInt32 w = std::max(1, r->originalWidth >> l),
                      h = std::max(1, r->originalHeight >> l);
        const RwInt32 stride = static_cast<RwInt32>((static_cast<int64_t>(w) * r->depth + 7) / 8);
        const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(h);
        if (offset + bytes > r->pixelBlockSize)
        {
            res.maxLevel = l - 1;  // the levels the pixel block holds
            break;
        }
        tbp[l] = block;
        tbw[l] = static_cast<RwUInt32>((w + 63) / 64);
        _UploadLevel(r->pixelBlock + offset, w, h, stride, r->depth, psm, block, tbw[l]);
        offset += bytes;
        block += levelBlocks[l];
    }
    if (res.maxLevel < 0)
    {
        _sky.cacheNext = std::min(prevNext, _sky.cacheNext);
        _sky.cacheEnd = prevEnd;
        return nullptr;
    }
    const RwUInt32 cbp = res.firstBlock + total - palBlocks;
    if (bPal)
        _UploadPalette(r, psm, cpsm, cbp);
    res.pixelBytes = offset;
    res.paletteBytes =
        bPal ? static_cast<size_t>(RwRasterGetPaletteEntries(r) * RwRasterGetPaletteEntrySize(r))
             : 0;
    res.hash = _UploadHash(r, res.pixelBytes, res.paletteBytes);
    res.serial = Gs_WriteSerial();

    const bool bTcc =
        bPal ? cpsm == GS_PSMCT32 ||
                   (RwRasterGetFormat(r) & rwRASTERFORMATPIXELFORMATMASK) == rwRASTERFORMAT1555
             : _HasAlpha(r);
    res.tex0 = tbp[0] | (RwUInt64{tbw[0]} << 14) | (RwUInt64{psm} << 20) |
               (RwUInt64{_Log2Up(r->originalWidth)} << 26) |
               (RwUInt64{_Log2Up(r->originalHeight)} << 30) | (RwUInt64{bTcc} << 34);
    if (bPal)
        res.tex0 |= (RwUInt64{cbp} << 37) | (RwUInt64{cpsm} << 51) | (RwUInt64{1} << 61);
    for (int l = 1; l <= 3; ++l)
        res.miptbp1 |= (RwUInt64{tbp[l] & 0x3FFF} | (RwUInt64{tbw[l] & 0x3F} << 14))
                       << ((l - 1) * 20);
    for (int l = 4; l <= 6; ++l)
        res.miptbp2 |= (RwUInt64{tbp[l] & 0x3FFF} | (RwUInt64{tbw[l] & 0x3F} << 14))
                       << ((l - 4) * 20);
    _sky.cache.push_back(res);
    return &_sky.cache.back();
}

// The raster's driver record follows its residency: TEX0 with the cache address, the mip base
// pointers relative to level 0, and the size it takes.
void _SetRasterRecord(RwRaster* owner, const Resident& res)
{
    RwSkyRasterExt& x = owner->sky;
    x.tex0Lsb = static_cast<RwUInt32>(res.tex0);
    x.tex0Msb = static_cast<RwUInt32>(res.tex0 >> 32);
    RwUInt64 mip[2] = {res.miptbp1, res.miptbp2};
    for (RwUInt64& m : mip)
        for (int i = 0; i < 3; ++i)
        {
            const RwUInt64 tbp = (m >> (20 * i)) & 0x3FFF;
            if (tbp != 0)
                m = (m & ~(RwUInt64{0x3FFF} << (20 * i))) |
                    (((tbp - res.firstBlock) & 0x3FFF) << (20 * i));
        }
    x.miptbp1Lsb = static_cast<RwUInt32>(mip[0]);
    x.miptbp1Msb = static_cast<RwUInt32>(mip[0] >> 32);
    x.miptbp2Lsb = static_cast<RwUInt32>(mip[1]);
    x.miptbp2Msb = static_cast<RwUInt32>(mip[1] >> 32);
    x.cacheSize = res.nBlocks * GS_BLOCK_WORDS * 4;
}

// The cache entry of a top raster, or the cache's end.
std::vector<Resident>::iterator _FindResident(const RwRaster* raster)
{
    return std::find_if(_sky.cache.begin(), _sky.cache.end(),
                        [raster](const Resident& r) { return r.raster == raster; });
}

void _WriteContext(AdPacket& ad)
{
    ad.Add(GS_FRAME_1, skyFrame_1);
    ad.Add(GS_ZBUF_1, skyZbuf_1);
    ad.Add(GS_TEST_1, skyTest_1);
    ad.Add(GS_XYOFFSET_1, skyXyoffset_1);
    ad.Add(GS_SCISSOR_1, skyScissor_1);
}

RwUInt32 _ZMax()
{
    return (skyDisplayBuffer.zPsm & 0xF) == 0
               ? 0xFFFFFFFFu
               : ((skyDisplayBuffer.zPsm & 0xF) == 1 ? 0xFFFFFFu : 0xFFFFu);
}

bool _bCameraZ = false;

}  // namespace

// ---- render states ------------------------------------------------------------------------

RwBool RpSkyRenderStateSet(RwInt32 state, void* value)
{
    const intptr_t v = reinterpret_cast<intptr_t>(value);
    if (state == rpSKYRENDERSTATEDITHER)
    {
        // The value is kept as given (a dither matrix word or 1); any non-zero value dithers.
        _sky.dither = v;
        if (_sky.bStarted)
        {
            AdPacket ad;
            ad.Add(GS_DTHE, RwUInt64(_sky.dither != 0));
        }
        return 1;
    }
    if (state == rpSKYRENDERSTATEALPHA_1)
    {
        _sky.bAlphaSet = 1;
        _sky.alpha = RwUInt64(static_cast<uintptr_t>(v));
        if (_sky.bStarted)
        {
            AdPacket ad;
            ad.Add(GS_ALPHA_1, _sky.alpha);
        }
        return 1;
    }
    if (state == rpSKYRENDERSTATEATEST)
    {
        _sky.atest = v & 0xFFFF;
        skyTest_1 = (skyTest_1 & ~RwUInt64{0xFFFF}) | RwUInt64(_sky.atest);
        if (_sky.bStarted)
        {
            AdPacket ad;
            ad.Add(GS_TEST_1, skyTest_1);
        }
        return 1;
    }
    return 0;
}

RwBool RpSkyRenderStateGet(RwInt32 state, void* value)
{
    if (value == nullptr)
        return 0;
    if (state == rpSKYRENDERSTATEDITHER)
        *static_cast<intptr_t*>(value) = _sky.dither;
    else if (state == rpSKYRENDERSTATEATEST)
        *static_cast<intptr_t*>(value) = _sky.atest;
    else if (state == rpSKYRENDERSTATEALPHA_1)
        *static_cast<intptr_t*>(value) = intptr_t(_sky.bAlphaSet ? _sky.alpha : _AlphaReg());
    else
        return 0;
    return 1;
}

void _rwSkyRenderStateChanged(RwInt32 state)
{
    if (!_sky.bStarted)
        return;
    AdPacket ad;
    switch (state)
    {
    case rwRENDERSTATESRCBLEND:
    case rwRENDERSTATEDESTBLEND:
        _sky.bAlphaSet = 0;
        ad.Add(GS_ALPHA_1, _AlphaReg());
        break;
    case rwRENDERSTATEZTESTENABLE:
        skyTest_1 = _TestReg(_bCameraZ);
        ad.Add(GS_TEST_1, skyTest_1);
        break;
    case rwRENDERSTATEZWRITEENABLE:
        skyZbuf_1 = (skyZbuf_1 & ~(RwUInt64{1} << 32)) |
                    (RwUInt64(!_bCameraZ || _States()[rwRENDERSTATEZWRITEENABLE] == 0) << 32);
        ad.Add(GS_ZBUF_1, skyZbuf_1);
        break;
    case rwRENDERSTATETEXTUREADDRESS:
    case rwRENDERSTATETEXTUREADDRESSU:
    case rwRENDERSTATETEXTUREADDRESSV:
        skyClamp_1 = _ClampReg();
        ad.Add(GS_CLAMP_1, skyClamp_1);
        break;
    default: break;
    }
}

// ---- texture cache ----------------------------------------------------------------------

RwBool RpSkyTexCacheAccessRaster(RwRaster* raster, RwBool bForce)
{
    if (raster == nullptr || !_sky.bStarted)
        return 0;
    RwRaster* owner = raster->parent != nullptr ? raster->parent : raster;
    const Resident* res = nullptr;
    bool bLocked = false;
    const auto it = _FindResident(owner);
    if (it != _sky.cache.end())
    {
        if ((bForce || it->bStale) && !it->bTarget)
        {
            // A locked raster is uploaded again into the locked area.
            bLocked = it->bLocked;
            _sky.cache.erase(it);
            _ShrinkLockedArea();
        }
        else if (!it->bLive && !_Intact(*it))
            _sky.cache.erase(it);
        else
        {
            it->bLive = true;
            res = &*it;
        }
    }
    if (res == nullptr)
        res = _Upload(owner, bLocked);
    if (res == nullptr)
        return 0;
    _SetRasterRecord(owner, *res);
    _SetTextureRegs(*res);
    return 1;
}

RwUInt32 _rwSkyRasterCacheSize(const RwRaster* raster)
{
    RwUInt32 psm, cpsm, levelBlocks[7];
    if (raster == nullptr || !_Formats(raster, &psm, &cpsm))
        return 0;
    return _CacheBlocks(raster, psm, cpsm, levelBlocks) * GS_BLOCK_WORDS * 4;
}

RwUInt32 RpSkyTexCacheReserve(RwUInt32 nBlocks)
{
    if (!_sky.bStarted || _sky.cacheStart == 0 || nBlocks >= _sky.cacheEnd - _sky.cacheStart)
        return 0;
    const RwUInt32 first = _sky.cacheStart;
    _EvictUnlocked();
    _sky.cacheStart = _sky.cacheNext = first + nBlocks;
    _sky.reserved += nBlocks;
    return first;
}

RwUInt32 RpSkyTexCacheReservedBlocks()
{
    return _sky.bStarted ? _sky.reserved : 0;
}

void RpSkyTexCacheFlush()
{
    _FlushUnlocked();
}

void RpSkyTexCacheRestore()
{
    _FlushUnlocked();
}

RwBool RpSkyTexCacheRasterLock(RwRaster* raster, RwBool bLock)
{
    if (raster == nullptr || !_sky.bStarted)
        return 0;
    RwRaster* owner = raster->parent != nullptr ? raster->parent : raster;
    const auto it = _FindResident(owner);
    if (bLock && it != _sky.cache.end() && it->bLocked)
        return 1;
    if (!bLock)
    {
        if (it != _sky.cache.end() && it->bLocked)
        {
            _sky.cache.erase(it);  // the next access uploads it into the cache again
            _ShrinkLockedArea();
        }
        return 1;
    }
    if (it != _sky.cache.end())
        _sky.cache.erase(it);
    const Resident* res = _Upload(owner, true);
    if (res == nullptr)
        return 0;
    _SetRasterRecord(owner, *res);
    return 1;
}

RwBool RpSkyTexCacheRasterIsResident(const RwRaster* raster)
{
    const RwRaster* owner =
        raster != nullptr && raster->parent != nullptr ? raster->parent : raster;
    if (owner == nullptr)
        return 0;
    const auto it = _FindResident(owner);
    return it != _sky.cache.end() && (it->bLive || it->bLocked);
}

RwBool RpSkyTexCacheRasterIsLocked(const RwRaster* raster)
{
    const RwRaster* owner =
        raster != nullptr && raster->parent != nullptr ? raster->parent : raster;
    const auto it = _FindResident(owner);
    return it != _sky.cache.end() && it->bLocked;
}

RwUInt32 RpSkyTexCacheStartBlock()
{
    return _sky.cacheStart;
}

RwUInt32 RpSkyTexCacheEndBlock()
{
    return kMemBlocks;
}

void _rwSkyTexCacheRasterChanged(const RwRaster* raster)
{
    const auto it = _FindResident(raster);
    if (it != _sky.cache.end() && it->bLocked)
        it->bStale = true;  // stays locked; its next use uploads the new pixels
    else
        _rwSkyTexCacheForget(raster);
}

void _rwSkyTexCacheForget(const RwRaster* raster)
{
    const auto it = _FindResident(raster);
    if (it != _sky.cache.end())
    {
        _sky.cache.erase(it);
        _ShrinkLockedArea();
    }
}

// ---- anti-aliasing mode 0 -----------------------------------------------------------------

RwBool RpSkyFSAA0ModeSetBufferSize(RwInt32 visibleWidth, RwInt32 visibleHeight, RwInt32 renderWidth,
                                   RwInt32 renderHeight)
{
    if (visibleWidth <= 0 || visibleHeight <= 0 || renderWidth < visibleWidth ||
        renderHeight < visibleHeight || renderWidth > 2048 || renderHeight > 2048)
        return 0;
    skyFSAA0VisibleWidth = visibleWidth;
    skyFSAA0VisibleHeight = visibleHeight;
    skyFSAA0RenderWidth = renderWidth;
    skyFSAA0RenderHeight = renderHeight;
    return 1;
}

RwBool RpSkySetFSAA0SetupCallback(RpSkyFSAA0SetupCallback callback)
{
    _sky.fsaaCallback = callback;
    _sky.bFsaaPackets = false;
    return 1;
}

RpSkyFSAA0SetupCallback _rwSkyGetFSAA0SetupCallback()
{
    return _sky.fsaaCallback;
}

// ---- engine start and cameras -----------------------------------------------------------

void _rwSkyDriverReset()
{
    // The anti-aliasing set-up is the program's, made once: it survives an engine restart.
    const RpSkyFSAA0SetupCallback callback = _sky.fsaaCallback;
    _sky = Driver{};
    _sky.fsaaCallback = callback;
    skyDisplayBuffer = RpSkyDisplayBuffer{};
    skyFrame_1 = skyZbuf_1 = skyClamp_1 = skyTest_1 = skyXyoffset_1 = skyScissor_1 = 0;
    skyUploadedCode = 0;
    _bCameraZ = false;
}

void _rwSkyDriverStart()
{
    RwVideoMode mode{};
    if (RwEngineGetVideoModeInfo(&mode, RwEngineGetCurrentVideoMode()) == nullptr)
        mode = {640, 448, 32, 0, 60, 0};
    const bool bFsaa0 = (mode.flags & rwVIDEOMODEFSAA0) != 0 && skyFSAA0RenderHeight > 0;
    RpSkyDisplayBuffer& d = skyDisplayBuffer;
    d.width = (mode.width + 63) / 64 * 64;
    d.height = bFsaa0 ? skyFSAA0RenderHeight : mode.height;
    d.visibleHeight = bFsaa0 ? skyFSAA0VisibleHeight : mode.height;
    d.framePsm = mode.depth == 16 ? GS_PSMCT16 : (mode.depth == 24 ? GS_PSMCT24 : GS_PSMCT32);
    d.zPsm = RpSkyGetZBufferDepth() == 32 ? GS_PSMZ32 : GS_PSMZ16;
    // Whole pages: a buffer's rows fill pages of 32 or 64 rows.
    auto pages = [&](RwUInt32 psm)
    {
        return (Gs_BlockSpan(psm, RwUInt32(d.width), d.width, d.height) + kBlocksPerPage - 1) /
               kBlocksPerPage;
    };
    d.frameBasePage = 0;
    d.zBasePage = pages(d.framePsm);
    const RwUInt32 end = d.zBasePage + pages(d.zPsm);
    _sky.cacheStart = _sky.cacheNext = end * kBlocksPerPage < kMemBlocks ? end * kBlocksPerPage : 0;
    _sky.cacheEnd = kMemBlocks;
    _sky.cache.clear();
    _sky.reserved = 0;
    _sky.bStarted = true;

    skyFrame_1 = _FrameReg(0);
    _bCameraZ = true;
    skyZbuf_1 = _ZbufReg(_States()[rwRENDERSTATEZWRITEENABLE] == 0);
    skyTest_1 = _TestReg(true);
    const Placement whole{true, true, 0, 0, d.width, d.height, 0};
    skyXyoffset_1 = _XyoffsetReg(whole);
    skyScissor_1 = _ScissorReg(whole);
    skyClamp_1 = _ClampReg();
    Gs_SetDisplay(
        {d.frameBasePage, RwUInt32(d.width) / 64, d.framePsm, 0, 0, d.width, d.visibleHeight});

    AdPacket ad;
    ad.Add(GS_PRMODECONT, 1);
    ad.Add(GS_COLCLAMP, 1);
    ad.Add(GS_PABE, 0);
    ad.Add(GS_FBA_1, 0);
    ad.Add(GS_TEXA, kKitTexa);
    ad.Add(GS_DIMX, _DimxReg());
    ad.Add(GS_DTHE, RwUInt64(_sky.dither != 0));
    ad.Add(GS_ALPHA_1, _AlphaReg());
    ad.Add(GS_CLAMP_1, skyClamp_1);
    _WriteContext(ad);
}

void _rwSkyDriverStop()
{
    _sky.bStarted = false;
}

void _rwSkyCameraBegin(RwCamera* camera)
{
    if (!_sky.bStarted || camera == nullptr)
        return;
    const Placement p = _Place(camera->frameBuffer);
    // The display's cameras and those rendering into a camera-texture raster placed in the cache
    // draw; any other camera's drawing is masked. Only the display has a Z buffer.
    _bCameraZ = p.bScreen && camera->zBuffer != nullptr;
    skyFrame_1 = p.bDraws ? p.frame : _FrameReg(0xFFFFFFFFu);
    skyZbuf_1 = _ZbufReg(!_bCameraZ || _States()[rwRENDERSTATEZWRITEENABLE] == 0);
    skyTest_1 = _TestReg(_bCameraZ);
    if (p.bDraws)
    {
        skyXyoffset_1 = _XyoffsetReg(p);
        skyScissor_1 = _ScissorReg(p);
    }
    AdPacket ad;
    _WriteContext(ad);
    ad.Add(GS_ALPHA_1, _AlphaReg());
}

void _rwSkyCameraEnd(RwCamera* camera)
{
    // After a texture's camera the context goes back to the display, so drawing outside any
    // camera cannot reach the texture.
    if (_sky.bStarted && camera != nullptr && !_Place(camera->frameBuffer).bScreen)
    {
        const RpSkyDisplayBuffer& d = skyDisplayBuffer;
        const Placement whole{true, true, 0, 0, d.width, d.height, _FrameReg(0)};
        skyFrame_1 = whole.frame;
        skyXyoffset_1 = _XyoffsetReg(whole);
        skyScissor_1 = _ScissorReg(whole);
        AdPacket ad;
        _WriteContext(ad);
    }
    _rwDMAClosePkt();
}

void _rwSkyCameraClear(RwCamera* camera, const RwRGBA* colour, RwInt32 clearMode)
{
    if (!_sky.bStarted || camera == nullptr ||
        (clearMode & (rwCAMERACLEARIMAGE | rwCAMERACLEARZ)) == 0)
        return;
    const Placement p = _Place(camera->frameBuffer);
    if (!p.bDraws || p.w <= 0 || p.h <= 0)
        return;
    const bool bZ = p.bScreen && (clearMode & rwCAMERACLEARZ) != 0 && camera->zBuffer != nullptr;
    const RwRGBA c = colour != nullptr ? *colour : RwRGBA{0, 0, 0, 0};
    AdPacket ad;
    const RwUInt64 mask = (clearMode & rwCAMERACLEARIMAGE) ? 0 : RwUInt64{0xFFFFFFFFu} << 32;
    ad.Add(GS_FRAME_1, (p.frame & 0xFFFFFFFFu) | mask);
    ad.Add(GS_ZBUF_1, _ZbufReg(!bZ));
    ad.Add(GS_TEST_1, kTestZAlways);
    ad.Add(GS_XYOFFSET_1, 0);
    ad.Add(GS_SCISSOR_1, _ScissorReg(p));
    ad.Add(GS_PRIM, GS_PRIM_SPRITE);
    ad.Add(GS_RGBAQ,
           c.red | (RwUInt64{c.green} << 8) | (RwUInt64{c.blue} << 16) | (RwUInt64{c.alpha} << 24));
    ad.Add(GS_XYZ2, RwUInt64(p.x * 16) | RwUInt64(p.y * 16) << 16);
    ad.Add(GS_XYZ2, RwUInt64((p.x + p.w) * 16) | RwUInt64((p.y + p.h) * 16) << 16);
    _WriteContext(ad);
}

// ---- immediate mode -----------------------------------------------------------------------

namespace
{

// A vertex on its way to the synthesizer: pixels from the camera window's top-left corner, the
// depth as the Z buffer stores it (larger nearer), colour 0xAARRGGBB, texture coordinates and Q
// (1 / depth in perspective: the synthesizer divides S = u Q and T = v Q by it at every pixel).
struct SkyVertex
{
    double x, y;
    RwUInt32 z;
    RwUInt32 colour;
    RwReal u, v;
    RwReal q = 1.0f;
};

// Triangles as vertex index triples: lists, strips and fans; lines and points are not drawn.
std::vector<RwInt32> _Triangles(const RwImPrimitive* prim)
{
    const RwInt32 n = prim->indices != nullptr ? prim->numIndices : prim->numVertices;
    auto vertexAt = [prim](RwInt32 i)
    { return prim->indices != nullptr ? RwInt32(prim->indices[i]) : i; };
    std::vector<RwInt32> tri;
    if (prim->type == rwPRIMTYPETRILIST)
        for (RwInt32 i = 0; i + 2 < n; i += 3)
            tri.insert(tri.end(), {vertexAt(i), vertexAt(i + 1), vertexAt(i + 2)});
    else if (prim->type == rwPRIMTYPETRISTRIP)
        for (RwInt32 i = 0; i + 2 < n; ++i)
            tri.insert(tri.end(), {vertexAt(i), vertexAt(i + 1), vertexAt(i + 2)});
    else if (prim->type == rwPRIMTYPETRIFAN)
        for (RwInt32 i = 1; i + 1 < n; ++i)
            tri.insert(tri.end(), {vertexAt(0), vertexAt(i), vertexAt(i + 1)});
    return tri;
}

// Sends triangles (three vertices each) with the primitive's states to the current camera's
// buffer.
void _EmitTriangles(const uintptr_t* st, const std::vector<SkyVertex>& verts)
{
    if (verts.empty())
        return;
    auto* raster = reinterpret_cast<RwRaster*>(st[rwRENDERSTATETEXTURERASTER]);
    const bool bTex = raster != nullptr && RpSkyTexCacheAccessRaster(raster, 0) != 0;
    const bool bBlend = st[rwRENDERSTATEVERTEXALPHAENABLE] != 0 ||
                        (bTex && _HasAlpha(raster->parent ? raster->parent : raster));
    const RwUInt32 primReg = GS_PRIM_TRIANGLE |
                             (st[rwRENDERSTATESHADEMODE] == rwSHADEMODEGOURAUD ? kPrimIip : 0) |
                             (bTex ? kPrimTme : 0) | (bBlend ? kPrimAbe : 0);
    const RwCamera* camera = RwCameraGetCurrentCamera();
    const Placement p = _Place(camera != nullptr ? camera->frameBuffer : nullptr);
    const RwInt64 cx = p.bDraws ? RwInt64(2048 - p.w / 2)
                                : RwInt64(2048 - skyDisplayBuffer.width / 2),
                  cy = p.bDraws ? RwInt64(2048 - p.h / 2)
                                : RwInt64(2048 - skyDisplayBuffer.height / 2);

    const size_t nVerts = verts.size() / 3 * 3;
    for (size_t first = 0; first < nVerts; first += 3 * kTrianglesPerPacket)
    {
        const RwUInt32 count = RwUInt32(std::min<size_t>(nVerts - first, 3 * kTrianglesPerPacket));
        if (!_rwDMAOpenVIFPkt(DMA_PKT_GIF, 1 + 3 * count))
            return;
        *_rwDMAPktPtr++ = {Gif_TagLo(count, true, true, primReg, GIF_FLG_PACKED, 3),
                           GIF_REG_ST | (GIF_REG_RGBAQ << 4) | (GIF_REG_XYZ2 << 8)};
        for (RwUInt32 k = 0; k < count; ++k)
        {
            const SkyVertex& v = verts[first + k];
            RwUInt32 s, t, q;
            const float su = v.u * v.q, tv = v.v * v.q;
            std::memcpy(&s, &su, 4);
            std::memcpy(&t, &tv, 4);
            std::memcpy(&q, &v.q, 4);
            *_rwDMAPktPtr++ = {s | (RwUInt64{t} << 32), q};
            RwUInt32 r = (v.colour >> 16) & 0xFF, g = (v.colour >> 8) & 0xFF, b = v.colour & 0xFF;
            const RwUInt32 a = ((v.colour >> 24) * 128 + 127) / 255;  // 128 is opaque
            if (bTex)  // textures are modulated with 128 as 1.0
            {
                r = (r * 128 + 127) / 255;
                g = (g * 128 + 127) / 255;
                b = (b * 128 + 127) / 255;
            }
            *_rwDMAPktPtr++ = {r | (RwUInt64{g} << 32), b | (RwUInt64{a} << 32)};
            const RwInt64 x =
                std::clamp<RwInt64>(std::llround((double(cx) + v.x) * 16.0), 0, 0xFFFF);
            const RwInt64 y =
                std::clamp<RwInt64>(std::llround((double(cy) + v.y) * 16.0), 0, 0xFFFF);
            *_rwDMAPktPtr++ = {RwUInt64(x) | (RwUInt64(y) << 32), RwUInt64(v.z)};
        }
        _rwDMAClosePkt();
    }
}

void _Immediate2D(const RwImPrimitive* prim)
{
    const std::vector<RwInt32> tri = _Triangles(prim);
    const double zMax = _ZMax();
    std::vector<SkyVertex> verts;
    verts.reserve(tri.size());
    for (const RwInt32 i : tri)
    {
        const RwIm2DVertex& v = prim->vertices2d[i];
        const double z = std::isfinite(v.z) ? std::clamp(double(v.z), 0.0, 1.0) : 1.0;
        verts.push_back(
            {double(v.x), double(v.y), RwUInt32((1.0 - z) * zMax), v.emissiveColor, v.u, v.v});
    }
    _EmitTriangles(prim->renderStates != nullptr ? prim->renderStates : _States(), verts);
}

// A 3D vertex in camera space (x right, y up, z along the view) with what is interpolated.
struct CamVertex
{
    RwReal c[3];
    RwReal r, g, b, a, u, v;
};

CamVertex _Lerp(const CamVertex& p, const CamVertex& q, RwReal t)
{
    CamVertex o;
    for (int i = 0; i < 3; ++i)
        o.c[i] = p.c[i] + (q.c[i] - p.c[i]) * t;
    o.r = p.r + (q.r - p.r) * t;
    o.g = p.g + (q.g - p.g) * t;
    o.b = p.b + (q.b - p.b) * t;
    o.a = p.a + (q.a - p.a) * t;
    o.u = p.u + (q.u - p.u) * t;
    o.v = p.v + (q.v - p.v) * t;
    return o;
}

// Keeps the part of the polygon where d(vertex) >= 0 (Sutherland-Hodgman).
template <typename Dist>
void _ClipPolygon(std::vector<CamVertex>& poly, Dist d)
{
    std::vector<CamVertex> out;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
    {
        const CamVertex& p = poly[i];
        const CamVertex& q = poly[(i + 1) % n];
        const RwReal dp = d(p), dq = d(q);
        if (dp >= 0.0f)
            out.push_back(p);
        if ((dp >= 0.0f) != (dq >= 0.0f))
            out.push_back(_Lerp(p, q, dp / (dp - dq)));
    }
    poly.swap(out);
}

RwUInt32 _Channel(RwReal x)
{
    return RwUInt32(std::clamp(x, 0.0f, 255.0f) + 0.5f);
}

// 3D immediate mode: the vertices through the batch's matrix into the current camera's space,
// clipped to the near and far planes and to a guard band round the window (the synthesizer's
// coordinates reach 2048 pixels either side of its centre), projected, culled by the cull mode
// and drawn at the depths the kit's pipelines write.
void _Immediate3D(const RwImPrimitive* prim)
{
    RwCamera* camera = RwCameraGetCurrentCamera();
    if (camera == nullptr || camera->frameBuffer == nullptr)
        return;
    const std::vector<RwInt32> tri = _Triangles(prim);
    if (tri.empty())
        return;
    RwMatrix cam;
    if (RwFrame* f = RwCameraGetFrame(camera))
        cam = *RwFrameGetLTM(f);
    else
        RwMatrixSetIdentity(&cam);
    const bool bParallel = camera->projectionType == rwPARALLEL;
    const RwReal w = RwReal(camera->frameBuffer->width), h = RwReal(camera->frameBuffer->height);
    const RwReal n = camera->nearPlane, f = camera->farPlane;
    if (!(w > 0.0f) || !(h > 0.0f) || !(f > n))
        return;
    const RwReal vx = camera->viewWindow.x, vy = camera->viewWindow.y;
    const RwReal gx = vx * 4000.0f / w, gy = vy * 4000.0f / h;
    const double depthMax = std::min<double>(_ZMax(), kPipelineDepthMax);
    const uintptr_t* st = prim->renderStates != nullptr ? prim->renderStates : _States();
    const uintptr_t cull = st[rwRENDERSTATECULLMODE];
    const bool bColour = (prim->flags & rwIM3D_VERTEXRGBA) != 0;
    const bool bUv = (prim->flags & rwIM3D_VERTEXUV) != 0;
    const bool bTextured = bUv && st[rwRENDERSTATETEXTURERASTER] != 0;
    const auto clamped = [](uintptr_t mode)
    { return mode == rwTEXTUREADDRESSCLAMP || mode == rwTEXTUREADDRESSBORDER; };
    const bool bClamp =
        clamped(st[rwRENDERSTATETEXTUREADDRESSU]) && clamped(st[rwRENDERSTATETEXTUREADDRESSV]);

    std::vector<CamVertex> space(size_t(prim->numVertices));
    for (RwInt32 i = 0; i < prim->numVertices; ++i)
    {
        const RwIm3DVertex& src = prim->vertices3d[i];
        RwV3d p = src.objVertex;
        if (prim->ltm != nullptr)
            RwV3dTransformPoints(&p, &p, 1, prim->ltm);
        RwV3d d;
        RwV3dSub(&d, &p, &cam.pos);
        CamVertex& o = space[size_t(i)];
        o.c[0] = RwV3dDotProduct(&d, &cam.right);
        o.c[1] = RwV3dDotProduct(&d, &cam.up);
        o.c[2] = RwV3dDotProduct(&d, &cam.at);
        const RwUInt32 c = bColour ? src.color : 0xFFFFFFFFu;
        o.a = RwReal(c >> 24);
        o.r = RwReal((c >> 16) & 0xFF);
        o.g = RwReal((c >> 8) & 0xFF);
        o.b = RwReal(c & 0xFF);
        o.u = bUv ? src.u : 0.0f;
        o.v = bUv ? src.v : 0.0f;
    }

    std::vector<SkyVertex> verts;
    std::vector<CamVertex> poly;
    const auto project = [&](const CamVertex& p)
    {
        const RwReal z = std::max(p.c[2], n);
        const RwReal rz = bParallel ? 1.0f : 1.0f / z;
        SkyVertex o;
        // The camera's right vector points to the left of the picture.
        o.x = double(w) * 0.5 * (1.0 - double(p.c[0] * rz / vx));
        o.y = double(h) * 0.5 * (1.0 - double(p.c[1] * rz / vy));
        const double depth = bParallel ? depthMax * (f - z) / (f - n)
                                       : depthMax * n * (f - z) / (double(z) * (f - n));
        o.z = RwUInt32(std::clamp(depth, 0.0, depthMax));
        o.colour =
            (_Channel(p.a) << 24) | (_Channel(p.r) << 16) | (_Channel(p.g) << 8) | _Channel(p.b);
        o.u = p.u;
        o.v = p.v;
        o.q = bTextured && !bParallel ? rz : 1.0f;
        return o;
    };
    // Textured triangles go with Q = 1 / depth and are interpolated in perspective by the
    // synthesizer. A part whose coordinates all lie on one side of the clamped texture samples
    // only its edge across them and goes with Q = 1, stepped linearly.
    const auto outside = [bClamp](const CamVertex& a, const CamVertex& b, const CamVertex& c)
    {
        return bClamp && ((a.u < 0 && b.u < 0 && c.u < 0) || (a.u > 1 && b.u > 1 && c.u > 1) ||
                          (a.v < 0 && b.v < 0 && c.v < 0) || (a.v > 1 && b.v > 1 && c.v > 1));
    };
    // The scissor rectangle in the window's pixels (one spare): a part wholly outside it draws
    // nothing and is neither halved nor sent.
    const Placement place = _Place(camera->frameBuffer);
    const double sx0 = double(skyScissor_1 & 0x7FF) - place.x - 1.0,
                 sx1 = double((skyScissor_1 >> 16) & 0x7FF) - place.x + 1.0,
                 sy0 = double((skyScissor_1 >> 32) & 0x7FF) - place.y - 1.0,
                 sy1 = double((skyScissor_1 >> 48) & 0x7FF) - place.y + 1.0;
    const auto offScissor = [&](const CamVertex& a, const CamVertex& b, const CamVertex& c)
    {
        if (!place.bDraws)
            return false;
        const CamVertex* v[3] = {&a, &b, &c};
        double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30;
        for (const CamVertex* p : v)
        {
            const RwReal z = std::max(p->c[2], n);
            const RwReal rz = bParallel ? 1.0f : 1.0f / z;
            const double x = double(w) * 0.5 * (1.0 - double(p->c[0] * rz / vx));
            const double y = double(h) * 0.5 * (1.0 - double(p->c[1] * rz / vy));
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        return x1 < sx0 || x0 > sx1 || y1 < sy0 || y0 > sy1;
    };
    const auto emit = [&](const CamVertex& a, const CamVertex& b, const CamVertex& c)
    {
        if (offScissor(a, b, c))
            return;
        SkyVertex pv[3] = {project(a), project(b), project(c)};
        if (outside(a, b, c))
            for (SkyVertex& v : pv)
                v.q = 1.0f;
        verts.insert(verts.end(), {pv[0], pv[1], pv[2]});
    };
    for (size_t t = 0; t + 2 < tri.size(); t += 3)
    {
        poly = {space[size_t(tri[t])], space[size_t(tri[t + 1])], space[size_t(tri[t + 2])]};
        _ClipPolygon(poly, [n](const CamVertex& p) { return p.c[2] - n; });
        _ClipPolygon(poly, [f](const CamVertex& p) { return f - p.c[2]; });
        const RwReal sx = bParallel ? 0.0f : 1.0f;  // the window grows with depth in perspective
        const RwReal cx = bParallel ? gx : 0.0f, cy = bParallel ? gy : 0.0f;
        _ClipPolygon(poly, [=](const CamVertex& p) { return gx * sx * p.c[2] + cx - p.c[0]; });
        _ClipPolygon(poly, [=](const CamVertex& p) { return gx * sx * p.c[2] + cx + p.c[0]; });
        _ClipPolygon(poly, [=](const CamVertex& p) { return gy * sx * p.c[2] + cy - p.c[1]; });
        _ClipPolygon(poly, [=](const CamVertex& p) { return gy * sx * p.c[2] + cy + p.c[1]; });
        if (poly.size() < 3)
            continue;
        if (cull == rwCULLMODECULLBACK || cull == rwCULLMODECULLFRONT)
        {
            const SkyVertex p0 = project(poly[0]), p1 = project(poly[1]), p2 = project(poly[2]);
            const double area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
            if ((cull == rwCULLMODECULLBACK) == (area < 0.0))
                continue;
        }
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            emit(poly[0], poly[k], poly[k + 1]);
    }
    _EmitTriangles(st, verts);
}

}  // namespace

void _rwSkyImmediate(const RwImPrimitive* prim)
{
    if (!_sky.bStarted || prim == nullptr)
        return;
    if (prim->dimensions == 2 && prim->vertices2d != nullptr)
        _Immediate2D(prim);
    else if (prim->dimensions == 3 && prim->vertices3d != nullptr)
        _Immediate3D(prim);
}

// ---- showing --------------------------------------------------------------------------------

void _rwSkyShowRaster(RwRaster* raster)
{
    if (!_sky.bStarted || !_Place(raster).bScreen)
        return;
    _rwDMAClosePkt();
    RwVideoMode mode{};
    const bool bFsaa0 = _sky.fsaaCallback != nullptr &&
                        RwEngineGetVideoModeInfo(&mode, RwEngineGetCurrentVideoMode()) != nullptr &&
                        (mode.flags & rwVIDEOMODEFSAA0) != 0;
    if (bFsaa0)
    {
        if (!_sky.bFsaaPackets)
        {
            for (Gs_tQword*& p : _sky.fsaaPackets)
                p = nullptr;
            _sky.fsaaCallback(_sky.fsaaPackets);
            _sky.bFsaaPackets = true;
        }
        // Slots 0-1 serve the first field, 2-3 the second; packets outside packet memory are refused.
        const auto* packet =
            reinterpret_cast<const uint8_t*>(_sky.fsaaPackets[(_sky.shown & 1) * 2]);
        if (packet != nullptr && packet >= Dma_Memory() &&
            packet + 16 <= Dma_Memory() + DMA_MEMORY_BYTES)
            Dma_WalkGif(static_cast<uint32_t>(packet - Dma_Memory()));
    }
    ++_sky.shown;
    _rwDMAForceBufferSwap();
    Gs_ShowDisplay();
}
