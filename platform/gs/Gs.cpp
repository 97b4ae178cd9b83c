// Register file, vertex queue, local memory access, transfers and the display record.
#include "platform/gs/Gs.h"
#include "platform/kernel/Diag.h"
#include "platform/gs/Gif.h"
#include "platform/gs/GsInternal.h"
#include "platform/gs/GsLayout.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <emmintrin.h>
#include <sys/mman.h>

Gs_tState Gs_gs;
// On 2 MiB pages where the kernel gives them (see Gs_Reset): every primitive's spans sweep frame,
// Z and textures across these 4 MiB, a thousand small pages' translations. (The vector spans
// also rely on whole 64-byte column lines.)
alignas(2 << 20) uint32_t Gs_aMem[GS_MEM_WORDS];

namespace
{

bool _bQuiet = false;

uint32_t _StorePixel(uint32_t base, uint32_t width, uint32_t psm, int x, int y, uint32_t value);

// Registers whose writes change how the next primitive is drawn.
constexpr bool _IsEnvReg(uint32_t addr)
{
    switch (addr)
    {
    case GS_TEX0_1:
    case GS_TEX0_2:
    case GS_CLAMP_1:
    case GS_CLAMP_2:
    case GS_TEX1_1:
    case GS_TEX1_2:
    case GS_TEX2_1:
    case GS_TEX2_2:
    case GS_XYOFFSET_1:
    case GS_XYOFFSET_2:
    case GS_PRMODECONT:
    case GS_PRMODE:
    case GS_MIPTBP1_1:
    case GS_MIPTBP1_2:
    case GS_MIPTBP2_1:
    case GS_MIPTBP2_2:
    case GS_TEXA:
    case GS_SCISSOR_1:
    case GS_SCISSOR_2:
    case GS_ALPHA_1:
    case GS_ALPHA_2:
    case GS_DIMX:
    case GS_DTHE:
    case GS_COLCLAMP:
    case GS_TEST_1:
    case GS_TEST_2:
    case GS_PABE:
    case GS_FBA_1:
    case GS_FBA_2:
    case GS_FRAME_1:
    case GS_FRAME_2:
    case GS_ZBUF_1:
    case GS_ZBUF_2:
    case GS_PRIM:
    case GS_TEXFLUSH: return true;
    default: return false;
    }
}

constexpr bool _IsKnownReg(uint32_t addr)
{
    if (addr <= GS_FOG || addr == GS_XYZF3 || addr == GS_XYZ3)
        return true;
    if (_IsEnvReg(addr))
        return true;
    switch (addr)
    {
    case GS_SCANMSK:
    case GS_FOGCOL:
    case GS_BITBLTBUF:
    case GS_TRXPOS:
    case GS_TRXREG:
    case GS_TRXDIR:
    case GS_HWREG:
    case GS_SIGNAL:
    case GS_FINISH:
    case GS_LABEL:
    case GS_DUMMY: return true;
    default: return false;
    }
}

// What a write does beside storing its value.
enum _eEffect : uint8_t
{
    EFFECT_NONE,
    EFFECT_PRIM,  // starts a new vertex queue
    EFFECT_KICK,  // latches a vertex (XYZ2, XYZ3, XYZF2, XYZF3)
    EFFECT_TEX0,  // may load the CLUT
    EFFECT_TEX2,  // changes TEX0's format and CLUT fields and may load the CLUT
    EFFECT_TRXDIR,
    EFFECT_HWREG  // image data, not stored
};

constexpr _eEffect _Effect(uint32_t addr)
{
    switch (addr)
    {
    case GS_PRIM: return EFFECT_PRIM;
    case GS_XYZ2:
    case GS_XYZ3:
    case GS_XYZF2:
    case GS_XYZF3: return EFFECT_KICK;
    case GS_TEX0_1:
    case GS_TEX0_2: return EFFECT_TEX0;
    case GS_TEX2_1:
    case GS_TEX2_2: return EFFECT_TEX2;
    case GS_TRXDIR: return EFFECT_TRXDIR;
    case GS_HWREG: return EFFECT_HWREG;
    default: return EFFECT_NONE;
    }
}

// The facts above of every address, looked up once per write: known (bit 0), changes the
// drawing state (bit 1), its effect (from bit 2).
constexpr uint8_t kRegKnown = 1, kRegEnv = 2;
struct _tRegFlags
{
    uint8_t a[GS_REG_COUNT];
};
constexpr _tRegFlags _RegFlags()
{
    _tRegFlags f{};
    for (uint32_t addr = 0; addr < GS_REG_COUNT; ++addr)
        f.a[addr] = static_cast<uint8_t>((_IsKnownReg(addr) ? kRegKnown : 0) |
                                         (_IsEnvReg(addr) ? kRegEnv : 0) | (_Effect(addr) << 2));
    return f;
}
constexpr _tRegFlags _regFlags = _RegFlags();

// Context (0 or 1) of the primitive being assembled.
int _CurrentContext()
{
    const uint64_t prim =
        (Gs_gs.aReg[GS_PRMODECONT] & 1) ? Gs_gs.aReg[GS_PRIM] : Gs_gs.aReg[GS_PRMODE];
    return Gs_Bits(prim, 9, 1);
}

// Puts a latched vertex into the queue of a primitive of `type`, drawing what it completes.
inline void _QueueVertex(const Gs_tVertex& v, uint32_t type, bool bDraw)
{
    Gs_tVertex* q = Gs_gs.aVtx;
    switch (type)
    {
    case GS_PRIM_TRIANGLE:
        q[Gs_gs.nVtx++] = v;
        if (Gs_gs.nVtx == 3)
        {
            if (bDraw)
                Gs_DrawTriangle(q[0], q[1], q[2]);
            Gs_gs.nVtx = 0;
        }
        break;
    case GS_PRIM_TRISTRIP:
        if (Gs_gs.nVtx == 3)
        {
            q[0] = q[1];
            q[1] = q[2];
            Gs_gs.nVtx = 2;
        }
        q[Gs_gs.nVtx++] = v;
        if (Gs_gs.nVtx == 3 && bDraw)
            Gs_DrawTriangle(q[0], q[1], q[2]);
        break;
    case GS_PRIM_SPRITE:
        q[Gs_gs.nVtx++] = v;
        if (Gs_gs.nVtx == 2)
        {
            if (bDraw)
                Gs_DrawSprite(q[0], q[1]);
            Gs_gs.nVtx = 0;
        }
        break;
    default:
        // Points, lines and fans are never drawn by this program.
        if (!Gs_gs.bUnsupportedPrimReported)
        {
            Gs_gs.bUnsupportedPrimReported = true;
            GS_REPORT("primitive type %u is not supported; its vertices are ignored", type);
        }
        Gs_gs.nVtx = 0;
        break;
    }
}

void _KickVertex(uint64_t xyz, bool bFog, bool bDraw)
{
    const int ctx = _CurrentContext();
    const uint64_t ofs = Gs_gs.aReg[GS_XYOFFSET_1 + ctx];
    Gs_tVertex v;
    v.x = static_cast<int32_t>(Gs_Bits(xyz, 0, 16)) - static_cast<int32_t>(Gs_Bits(ofs, 0, 16));
    v.y = static_cast<int32_t>(Gs_Bits(xyz, 16, 16)) - static_cast<int32_t>(Gs_Bits(ofs, 32, 16));
    v.z = bFog ? Gs_Bits(xyz, 32, 24) : Gs_Bits(xyz, 32, 32);
    v.fog = bFog ? Gs_Bits(xyz, 56, 8) : Gs_Bits(Gs_gs.aReg[GS_FOG], 56, 8);
    const uint64_t rgbaq = Gs_gs.aReg[GS_RGBAQ];
    v.rgba = static_cast<uint32_t>(rgbaq);
    const uint32_t qBits = static_cast<uint32_t>(rgbaq >> 32);
    std::memcpy(&v.q, &qBits, 4);
    const uint64_t st = Gs_gs.aReg[GS_ST];
    const uint32_t sBits = static_cast<uint32_t>(st), tBits = static_cast<uint32_t>(st >> 32);
    std::memcpy(&v.s, &sBits, 4);
    std::memcpy(&v.t, &tBits, 4);
    v.u = Gs_Bits(Gs_gs.aReg[GS_UV], 0, 14);
    v.v = Gs_Bits(Gs_gs.aReg[GS_UV], 16, 14);

    _QueueVertex(v, Gs_Bits(Gs_gs.aReg[GS_PRIM], 0, 3), bDraw);
}

// Bits per pixel of a storage format as its layout stores it (24-bit formats take a word); 0
// for an unknown one.
uint32_t _PsmBits(uint32_t psm)
{
    const Gs_tLayout* l = Gs_GetLayout(psm);
    return l ? 32u >> l->elemLog2 : 0;
}

// Element index (in units of the format's pixel size) of pixel (x, y) of the buffer at
// `baseBlocks`, not yet wrapped to memory.
uint64_t _ElementIndex(const Gs_tLayout& l, uint32_t baseBlocks, uint32_t width, int x, int y)
{
    return (uint64_t{baseBlocks} * GS_BLOCK_WORDS << l.elemLog2) +
           Gs_ElemOffset(l, Gs_PagesAcross(l, width), static_cast<uint32_t>(x),
                         static_cast<uint32_t>(y));
}

uint64_t _MemElems(const Gs_tLayout& l)
{
    return uint64_t{GS_MEM_WORDS} << l.elemLog2;
}

// Stores one pixel at element `e` (inside memory) of a format of 2^-elemLog2 words a pixel.
inline void _StoreElement(uint32_t elemLog2, uint32_t psm, uint64_t e, uint32_t value)
{
    switch (elemLog2)
    {
    case 0:
    {
        uint32_t& w = Gs_aMem[e];
        w = (psm == GS_PSMCT24 || psm == GS_PSMZ24) ? ((w & 0xFF000000u) | (value & 0xFFFFFF))
                                                    : value;
        break;
    }
    case 1: reinterpret_cast<uint16_t*>(Gs_aMem)[e] = static_cast<uint16_t>(value); break;
    case 2: reinterpret_cast<uint8_t*>(Gs_aMem)[e] = static_cast<uint8_t>(value); break;
    default:
    {
        uint8_t& b = reinterpret_cast<uint8_t*>(Gs_aMem)[e >> 1];
        b = (e & 1) ? static_cast<uint8_t>((b & 0x0F) | ((value & 0xF) << 4))
                    : static_cast<uint8_t>((b & 0xF0) | (value & 0xF));
        break;
    }
    }
}

void _StartTransfer()
{
    Gs_DrawHeld();
    Gs_tTransfer& t = Gs_gs.transfer;
    if (t.bActive && t.y < t.h)
    {
        GS_REPORT("image transfer ended early at row %d of %d", t.y, t.h);
    }
    t = Gs_tTransfer{};
    const uint32_t dir = Gs_Bits(Gs_gs.aReg[GS_TRXDIR], 0, 2);
    if (dir != 0)
    {
        if (dir != 3)
            GS_REPORT("transfer direction %u is not supported", dir);
        return;
    }
    const uint64_t blt = Gs_gs.aReg[GS_BITBLTBUF];
    t.dbp = Gs_Bits(blt, 32, 14);
    t.dbw = Gs_Bits(blt, 48, 6) * 64;
    t.dpsm = Gs_Bits(blt, 56, 6);
    t.x0 = static_cast<int>(Gs_Bits(Gs_gs.aReg[GS_TRXPOS], 32, 11));
    t.y0 = static_cast<int>(Gs_Bits(Gs_gs.aReg[GS_TRXPOS], 48, 11));
    t.w = static_cast<int>(Gs_Bits(Gs_gs.aReg[GS_TRXREG], 0, 12));
    t.h = static_cast<int>(Gs_Bits(Gs_gs.aReg[GS_TRXREG], 32, 12));
    if (_PsmBits(t.dpsm) == 0 || t.w == 0 || t.h == 0)
    {
        if (_PsmBits(t.dpsm) == 0)
            GS_REPORT("image transfer to unknown format 0x%X", t.dpsm);
        return;
    }
    t.bActive = true;
    t.pLayout = Gs_GetLayout(t.dpsm);
    t.across = Gs_PagesAcross(*t.pLayout, t.dbw);
    t.baseElems = uint64_t{t.dbp} * GS_BLOCK_WORDS << t.pLayout->elemLog2;
    t.memElems = _MemElems(*t.pLayout);
    // The whole destination rectangle counts as written from here (rows past the end of memory
    // are dropped, not wrapped).
    const uint32_t nBlocks = Gs_BlockSpan(t.dpsm, t.dbw, t.x0 + t.w, t.y0 + t.h);
    const uint64_t nWords = std::min<uint64_t>(uint64_t{nBlocks} * GS_BLOCK_WORDS, GS_MEM_WORDS);
    if (t.dbp < GS_MEM_WORDS / GS_BLOCK_WORDS)
        Gs_TouchMemory(t.dbp * GS_BLOCK_WORDS, static_cast<uint32_t>(nWords));
}

void _TransferPixel(uint32_t value)
{
    Gs_tTransfer& t = Gs_gs.transfer;
    const uint64_t e =
        t.baseElems + Gs_ElemOffset(*t.pLayout, t.across, static_cast<uint32_t>(t.x0 + t.x),
                                    static_cast<uint32_t>(t.y0 + t.y));
    if (e >= t.memElems)
        ++t.nDropped;
    else
        _StoreElement(t.pLayout->elemLog2, t.dpsm, e, value);  // pages touched at the start
    if (++t.x == t.w)
    {
        t.x = 0;
        if (++t.y == t.h)
        {
            t.bActive = false;
            if (t.nDropped)
                GS_REPORT("image transfer wrote %u pixels outside local memory; skipped",
                          t.nDropped);
        }
    }
}

}  // namespace

void Gs_Report(const char* file, int line, const char* fmt, ...)
{
    ++Gs_gs.stats.nErrors;
    if (_bQuiet)
        return;
    va_list ap;
    va_start(ap, fmt);
    Diag_VPrintf(file, line, fmt, ap);
    va_end(ap);
}

void Gs_SetQuiet(bool bQuiet)
{
    _bQuiet = bQuiet;
}

void Gs_Reset()
{
    // (Asked before the clearing below first touches the memory, so its pages come large; where
    // the kernel refuses, small pages do.)
    [[maybe_unused]] static const int once = madvise(Gs_aMem, sizeof(Gs_aMem), MADV_HUGEPAGE);
    Gs_bMaskHeld = Gs_bSquareHeld = false;  // (memory is cleared)
    std::memset(Gs_aMem, 0, sizeof(Gs_aMem));
    Gs_gs = Gs_tState{};
    Gs_gs.aReg[GS_PRMODECONT] = 1;
    Gs_gs.aReg[GS_COLCLAMP] = 1;  // the kit's set-up value; 0 (wrap colours) is opt-in
    Gs_gs.fQLatch = 1.0f;
    Gs_gs.bEnvDirty = true;
    Gs_TexReset();
    Gs_TouchPages(0, GS_MEM_WORDS / GS_PAGE_WORDS - 1);
}

const Gs_tStats& Gs_GetStats()
{
    return Gs_gs.stats;
}

uint64_t Gs_ReadReg(uint32_t addr)
{
    return addr < GS_REG_COUNT ? Gs_gs.aReg[addr] : 0;
}

void Gs_WriteReg(uint32_t addr, uint64_t data)
{
    const uint32_t flags = addr < GS_REG_COUNT ? _regFlags.a[addr] : 0;
    if (!(flags & kRegKnown))
    {
        GS_REPORT("write to unknown register 0x%X ignored", addr);
        return;
    }
    // The skin strips write TEX0 before every vertex, mostly with the value it holds: that keeps
    // the environment (a palette the write reloads changed marks it itself).
    if ((flags & kRegEnv) &&
        !((addr == GS_TEX0_1 || addr == GS_TEX0_2) && Gs_gs.aReg[addr] == data))
        Gs_gs.bEnvDirty = true;
    // Most writes only store (a branch the packets' register settings predict well).
    const _eEffect effect = static_cast<_eEffect>(flags >> 2);
    if (effect == EFFECT_NONE)
    {
        Gs_gs.aReg[addr] = data;
        return;
    }
    switch (effect)
    {
    case EFFECT_PRIM:
        Gs_gs.aReg[GS_PRIM] = data & 0x7FF;
        Gs_gs.nVtx = 0;
        return;
    case EFFECT_KICK:
        Gs_gs.aReg[addr] = data;
        _KickVertex(data, addr == GS_XYZF2 || addr == GS_XYZF3,
                    addr == GS_XYZ2 || addr == GS_XYZF2);
        return;
    case EFFECT_TEX0:
        Gs_gs.aReg[addr] = data;
        Gs_ClutLoad(data);
        return;
    case EFFECT_TEX2:
    {
        // TEX2 replaces the format (bits 20-25) and CLUT fields (bits 37-63) of TEX0.
        const uint32_t tex0 = addr == GS_TEX2_1 ? GS_TEX0_1 : GS_TEX0_2;
        const uint64_t fields = (uint64_t{0x3F} << 20) | (~uint64_t{0} << 37);
        Gs_gs.aReg[addr] = data;
        Gs_gs.aReg[tex0] = (Gs_gs.aReg[tex0] & ~fields) | (data & fields);
        Gs_ClutLoad(Gs_gs.aReg[tex0]);
        return;
    }
    case EFFECT_TRXDIR:
        Gs_gs.aReg[addr] = data;
        _StartTransfer();
        return;
    case EFFECT_HWREG:
    {
        uint8_t bytes[8];
        std::memcpy(bytes, &data, 8);
        Gs_TransferImage(bytes, 8);
        return;
    }
    case EFFECT_NONE: break;
    }
}

void Gs_WritePackedVertices(const Gs_tQword* q, size_t nLoops)
{
    // As the three PACKED writes one by one: none of the registers changes the drawing state.
    uint32_t qBits;
    std::memcpy(&qBits, &Gs_gs.fQLatch, 4);
    if (Gs_Bits(Gs_gs.aReg[GS_PRIM], 0, 3) != GS_PRIM_TRIANGLE || Gs_gs.nVtx > 2)
    {
        for (size_t i = 0; i < nLoops; ++i, q += 3)
        {
            qBits = static_cast<uint32_t>(q[0].hi);
            Gs_gs.aReg[GS_ST] = q[0].lo;
            const uint64_t c = q[1].lo, a = q[1].hi;
            Gs_gs.aReg[GS_RGBAQ] = (c & 0xFF) | ((c >> 24) & 0xFF00) | ((a & 0xFF) << 16) |
                                   (((a >> 32) & 0xFF) << 24) | (uint64_t{qBits} << 32);
            const uint64_t xy = q[2].lo, zw = q[2].hi;
            const uint64_t v = (xy & 0xFFFF) | ((xy >> 16) & 0xFFFF0000u) | (zw << 32);
            const bool bNoKick = (zw >> 47) & 1;
            Gs_gs.aReg[bNoKick ? GS_XYZ3 : GS_XYZ2] = v;
            _KickVertex(v, false, !bNoKick);
        }
        std::memcpy(&Gs_gs.fQLatch, &qBits, 4);
        return;
    }
    // Triangles (the meshes): each vertex goes straight into the queue as _KickVertex would
    // latch it; what no vertex write changes (context, offset, fog, UV) is read once.
    const uint64_t ofs = Gs_gs.aReg[GS_XYOFFSET_1 + _CurrentContext()];
    const int32_t ox = static_cast<int32_t>(Gs_Bits(ofs, 0, 16));
    const int32_t oy = static_cast<int32_t>(Gs_Bits(ofs, 32, 16));
    const uint32_t fog = Gs_Bits(Gs_gs.aReg[GS_FOG], 56, 8);
    const uint32_t tu = Gs_Bits(Gs_gs.aReg[GS_UV], 0, 14), tv = Gs_Bits(Gs_gs.aReg[GS_UV], 16, 14);
    // Latches one vertex into v (not its XYZ register); answers whether it may kick.
    auto latch = [&](const Gs_tQword* p, Gs_tVertex& v)
    {
        // The low bytes of the four 32-bit fields R, G, B, A.
        __m128i c;
        std::memcpy(&c, &p[1], 16);
        c = _mm_and_si128(c, _mm_set1_epi32(0xFF));
        c = _mm_packs_epi32(c, c);
        v.rgba = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, c)));
        const uint64_t xy = p[2].lo, zw = p[2].hi;
        v.x = static_cast<int32_t>(xy & 0xFFFF) - ox;
        v.y = static_cast<int32_t>((xy >> 32) & 0xFFFF) - oy;
        v.z = static_cast<uint32_t>(zw);
        static_assert(offsetof(Gs_tVertex, t) == offsetof(Gs_tVertex, s) + 4 &&
                      offsetof(Gs_tVertex, q) == offsetof(Gs_tVertex, s) + 8);
        std::memcpy(&v.s, &p[0], 12);  // S, T and Q as the packet's first three words
        v.u = tu;
        v.v = tv;
        v.fog = fog;
        return ((zw >> 47) & 1) == 0;
    };
    // The XYZ2 (bKick) or XYZ3 register the vertex at p writes.
    auto setXyz = [](const Gs_tQword* p, bool bKick)
    {
        const uint64_t xy = p[2].lo, zw = p[2].hi;
        Gs_gs.aReg[bKick ? GS_XYZ2 : GS_XYZ3] =
            (xy & 0xFFFF) | ((xy >> 16) & 0xFFFF0000u) | (zw << 32);
    };
    // ST and RGBAQ as the vertex at p leaves them.
    auto setRegs = [](const Gs_tQword* p, const Gs_tVertex& v)
    {
        Gs_gs.aReg[GS_ST] = p[0].lo;
        Gs_gs.aReg[GS_RGBAQ] = v.rgba | (uint64_t{static_cast<uint32_t>(p[0].hi)} << 32);
    };
    size_t i = 0;
    auto one = [&]()
    {
        Gs_tVertex& v = Gs_gs.aVtx[Gs_gs.nVtx];
        const bool bKick = latch(q, v);
        setXyz(q, bKick);
        setRegs(q, v);
        if (++Gs_gs.nVtx == 3)
        {
            if (bKick)
                Gs_DrawTriangle(Gs_gs.aVtx[0], Gs_gs.aVtx[1], Gs_gs.aVtx[2]);
            Gs_gs.nVtx = 0;
        }
        ++i;
        q += 3;
    };
    while (i < nLoops && Gs_gs.nVtx != 0)
        one();
    // Whole triangles: only the last vertex's ST and RGBAQ outlive the triangle, as do the last
    // XYZ2 and XYZ3 written, and the queue is empty after each.
    Gs_tVertex* const t = Gs_gs.aVtx;
    for (; i + 3 <= nLoops; i += 3, q += 9)
    {
        const bool bKick0 = latch(q, t[0]);
        const bool bKick1 = latch(q + 3, t[1]);
        const bool bKick = latch(q + 6, t[2]);
        if (bKick0 != bKick1 && bKick0 != bKick)
            setXyz(q, bKick0);
        if (bKick1 != bKick)
            setXyz(q + 3, bKick1);
        setXyz(q + 6, bKick);
        setRegs(q + 6, t[2]);
        if (bKick)
            Gs_DrawTriangle(t[0], t[1], t[2]);
    }
    while (i < nLoops)
        one();
    if (nLoops != 0)
    {
        const uint32_t qBits = static_cast<uint32_t>(q[-3].hi);
        std::memcpy(&Gs_gs.fQLatch, &qBits, 4);
    }
}

bool Gs_IsRegListVertexForm(uint64_t regs, uint32_t nreg)
{
    constexpr uint32_t kAllowed = (1u << GIF_REG_NOP) | (1u << GIF_REG_TEX0_1) |
                                  (1u << GIF_REG_ST) | (1u << GIF_REG_RGBAQ) |
                                  (1u << GIF_REG_XYZ2) | (1u << GIF_REG_XYZ3);
    if (nreg % 2 != 0)
        return false;
    for (uint32_t i = 0; i < nreg; ++i)
    {
        if (!((kAllowed >> ((regs >> (4 * i)) & 0xF)) & 1))
            return false;
    }
    return true;
}

void Gs_WriteRegListVertices(const Gs_tQword* q, size_t nLoops, uint64_t regs, uint32_t nreg)
{
    // As the REGLIST writes one by one: a TEX0 write changes only the texture, so what the
    // vertices read of the rest of the state (context, offset, fog, UV, primitive) is read once.
    const uint64_t ofs = Gs_gs.aReg[GS_XYOFFSET_1 + _CurrentContext()];
    const int32_t ox = static_cast<int32_t>(Gs_Bits(ofs, 0, 16));
    const int32_t oy = static_cast<int32_t>(Gs_Bits(ofs, 32, 16));
    const uint32_t fog = Gs_Bits(Gs_gs.aReg[GS_FOG], 56, 8);
    const uint32_t tu = Gs_Bits(Gs_gs.aReg[GS_UV], 0, 14), tv = Gs_Bits(Gs_gs.aReg[GS_UV], 16, 14);
    const uint32_t type = Gs_Bits(Gs_gs.aReg[GS_PRIM], 0, 3);
    // The 2D renderer's triangles (RGBAQ, ST, XYZ2, NOP): each vertex straight into the queue
    // with no dispatch on the register list. The three registers hold what the last vertex
    // wrote when a triangle is drawn (the environment, worked out at a kick, reads Q) and at
    // the end; nothing reads them between.
    constexpr uint64_t k2d =
        GIF_REG_RGBAQ | (GIF_REG_ST << 4) | (GIF_REG_XYZ2 << 8) | (uint64_t{GIF_REG_NOP} << 12);
    if (nreg == 4 && (regs & 0xFFFF) == k2d && type == GS_PRIM_TRIANGLE && Gs_gs.nVtx < 3 &&
        nLoops != 0)
    {
        Gs_tVertex* const aV = Gs_gs.aVtx;
        // Latches the vertex at p into v; answers its window Y.
        auto latch = [&](const Gs_tQword* p, Gs_tVertex& v)
        {
            const uint64_t rgbaq = p[0].lo, st = p[0].hi, xyz = p[1].lo;
            v.x = static_cast<int32_t>(xyz & 0xFFFF) - ox;
            v.y = static_cast<int32_t>((xyz >> 16) & 0xFFFF) - oy;
            v.z = static_cast<uint32_t>(xyz >> 32);
            v.rgba = static_cast<uint32_t>(rgbaq);
            const uint32_t qBits = static_cast<uint32_t>(rgbaq >> 32);
            std::memcpy(&v.q, &qBits, 4);
            std::memcpy(&v.s, &st, 8);  // S then T
            v.u = tu;
            v.v = tv;
            v.fog = fog;
        };
        auto setRegs = [](const Gs_tQword* p)
        {
            Gs_gs.aReg[GS_RGBAQ] = p[0].lo;
            Gs_gs.aReg[GS_ST] = p[0].hi;
            Gs_gs.aReg[GS_XYZ2] = p[1].lo;
        };
        auto draw = [&](const Gs_tQword* pLast)
        {
            setRegs(pLast);
            Gs_gs.nVtx = 3;  // (as the queue stands while the triangle is drawn)
            Gs_DrawTriangle(aV[0], aV[1], aV[2]);
            Gs_gs.nVtx = 0;
        };
        size_t l = 0;
        // A triangle begun by an earlier feed is finished first.
        for (; l < nLoops && Gs_gs.nVtx != 0; ++l, q += 2)
        {
            latch(q, aV[Gs_gs.nVtx]);
            if (++Gs_gs.nVtx == 3)
                draw(q);
        }
        // Whole triangles. One with no row inside the scissor's rows (text scrolled or laid out
        // off the screen) only counts itself.
        int rowY0 = 0, rowY1 = -1;
        bool bRows = Gs_TriangleRows(rowY0, rowY1);
        for (; l + 3 <= nLoops; l += 3, q += 6)
        {
            latch(q, aV[0]);
            latch(q + 2, aV[1]);
            latch(q + 4, aV[2]);
            if (bRows)
            {
                const int32_t x0 = static_cast<int32_t>(q[1].lo & 0xFFFF),
                              y0 = static_cast<int32_t>((q[1].lo >> 16) & 0xFFFF);
                const int32_t x1 = static_cast<int32_t>(q[3].lo & 0xFFFF),
                              y1 = static_cast<int32_t>((q[3].lo >> 16) & 0xFFFF);
                const int32_t x2 = static_cast<int32_t>(q[5].lo & 0xFFFF),
                              y2 = static_cast<int32_t>((q[5].lo >> 16) & 0xFFFF);
                // (The offset cancels out of the area.)
                if (int64_t(x1 - x0) * (y2 - y0) == int64_t(x2 - x0) * (y1 - y0))
                    continue;
                const int32_t minY = std::min({y0, y1, y2}) - oy,
                              maxY = std::max({y0, y1, y2}) - oy;
                if (std::max((minY + 15) >> 4, rowY0) > std::min(maxY >> 4, rowY1))
                {
                    ++Gs_gs.stats.nPrimitives;
                    continue;
                }
            }
            draw(q + 4);
            bRows = Gs_TriangleRows(rowY0, rowY1);
        }
        // A triangle left to the next feed.
        for (; l < nLoops; ++l, q += 2)
            latch(q, aV[Gs_gs.nVtx++]);
        setRegs(q - 2);
        return;
    }
    auto write = [&](uint32_t desc, uint64_t v)
    {
        switch (desc)
        {
        case GIF_REG_ST: Gs_gs.aReg[GS_ST] = v; break;
        case GIF_REG_RGBAQ: Gs_gs.aReg[GS_RGBAQ] = v; break;
        case GIF_REG_TEX0_1:
            if (Gs_gs.aReg[GS_TEX0_1] == v)
                Gs_ClutLoad(v);  // all the write does when TEX0 holds the value already
            else
                Gs_WriteReg(GS_TEX0_1, v);
            break;
        case GIF_REG_XYZ2:
        case GIF_REG_XYZ3:
        {
            const bool bDraw = desc == GIF_REG_XYZ2;
            Gs_gs.aReg[bDraw ? GS_XYZ2 : GS_XYZ3] = v;
            Gs_tVertex vtx;
            vtx.x = static_cast<int32_t>(v & 0xFFFF) - ox;
            vtx.y = static_cast<int32_t>((v >> 16) & 0xFFFF) - oy;
            vtx.z = static_cast<uint32_t>(v >> 32);
            vtx.fog = fog;
            const uint64_t rgbaq = Gs_gs.aReg[GS_RGBAQ];
            vtx.rgba = static_cast<uint32_t>(rgbaq);
            const uint32_t qBits = static_cast<uint32_t>(rgbaq >> 32);
            std::memcpy(&vtx.q, &qBits, 4);
            const uint64_t st = Gs_gs.aReg[GS_ST];
            const uint32_t sBits = static_cast<uint32_t>(st),
                           tBits = static_cast<uint32_t>(st >> 32);
            std::memcpy(&vtx.s, &sBits, 4);
            std::memcpy(&vtx.t, &tBits, 4);
            vtx.u = tu;
            vtx.v = tv;
            _QueueVertex(vtx, type, bDraw);
            break;
        }
        default: break;  // NOP
        }
    };
    for (size_t l = 0; l < nLoops; ++l)
    {
        uint64_t rr = regs;
        for (uint32_t r = 0; r < nreg; r += 2, ++q, rr >>= 8)
        {
            write(static_cast<uint32_t>(rr) & 0xF, q->lo);
            write(static_cast<uint32_t>(rr >> 4) & 0xF, q->hi);
        }
    }
}

uint32_t* Gs_Memory()
{
    Gs_DrawHeld();
    return Gs_aMem;
}

namespace
{
// The parts of the state record that drawing reads and writes, in the order they are kept.
struct _tDrawState
{
    uint64_t aReg[GS_REG_COUNT];
    float fQLatch;
    Gs_tVertex aVtx[3];
    int nVtx;
    uint16_t aClut[512];
    uint32_t cbp0, cbp1;
    uint64_t clutSerial;
};
}  // namespace

size_t Gs_DrawStateBytes()
{
    return sizeof(_tDrawState);
}

void Gs_SaveDrawState(void* p)
{
    _tDrawState s;
    std::memcpy(s.aReg, Gs_gs.aReg, sizeof s.aReg);
    s.fQLatch = Gs_gs.fQLatch;
    std::memcpy(s.aVtx, Gs_gs.aVtx, sizeof s.aVtx);
    s.nVtx = Gs_gs.nVtx;
    std::memcpy(s.aClut, Gs_gs.aClut, sizeof s.aClut);
    s.cbp0 = Gs_gs.cbp0;
    s.cbp1 = Gs_gs.cbp1;
    s.clutSerial = Gs_gs.clutSerial;
    std::memcpy(p, &s, sizeof s);
}

void Gs_LoadDrawState(const void* p, const uint32_t* aReg, size_t nReg)
{
    Gs_DrawHeld();
    _tDrawState s;
    std::memcpy(&s, p, sizeof s);
    for (size_t i = 0; i < nReg; ++i)
        if (aReg[i] < GS_REG_COUNT)
            Gs_gs.aReg[aReg[i]] = s.aReg[aReg[i]];
    std::memcpy(Gs_gs.aVtx, s.aVtx, sizeof s.aVtx);
    Gs_gs.nVtx = s.nVtx;
    std::memcpy(Gs_gs.aClut, s.aClut, sizeof s.aClut);
    Gs_gs.cbp0 = s.cbp0;
    Gs_gs.cbp1 = s.cbp1;
    Gs_gs.clutSerial = s.clutSerial;
    Gs_gs.bEnvDirty = true;
    Gs_ClutForget();
}

void Gs_TouchMemory(uint32_t wordAddr, uint32_t nWords)
{
    if (nWords == 0)
        return;
    const uint64_t last = uint64_t{wordAddr} + nWords - 1;
    Gs_TouchBlocks(wordAddr / GS_BLOCK_WORDS,
                   static_cast<uint32_t>(last >= GS_MEM_WORDS ? GS_MEM_WORDS - 1 : last) /
                       GS_BLOCK_WORDS);
}

uint32_t Gs_ReadPixel(uint32_t base, uint32_t width, uint32_t psm, int x, int y)
{
    const Gs_tLayout* l = Gs_GetLayout(psm);
    if (l == nullptr)
        return 0;
    const uint64_t e = _ElementIndex(*l, base, width, x, y) & (_MemElems(*l) - 1);
    switch (l->elemLog2)
    {
    case 0:
    {
        const uint32_t w = Gs_aMem[e];
        return (psm == GS_PSMCT24 || psm == GS_PSMZ24) ? (w & 0xFFFFFF) : w;
    }
    case 1: return reinterpret_cast<const uint16_t*>(Gs_aMem)[e];
    case 2: return reinterpret_cast<const uint8_t*>(Gs_aMem)[e];
    default:
    {
        const uint8_t b = reinterpret_cast<const uint8_t*>(Gs_aMem)[e >> 1];
        return (e & 1) ? (b >> 4) : (b & 0xF);
    }
    }
}

namespace
{

// Stores one pixel; answers the word written (for the page counters), or ~0 for no format or
// when the word holds what it held (nothing cached from it goes stale).
uint32_t _StorePixel(uint32_t base, uint32_t width, uint32_t psm, int x, int y, uint32_t value)
{
    const Gs_tLayout* l = Gs_GetLayout(psm);
    if (l == nullptr)
        return ~0u;
    const uint64_t e = _ElementIndex(*l, base, width, x, y) & (_MemElems(*l) - 1);
    const uint32_t word = static_cast<uint32_t>(e >> l->elemLog2);
    // Byte copies: the store may go through a halfword or byte pointer, which a word read
    // would not be ordered with.
    uint32_t before, after;
    std::memcpy(&before, &Gs_aMem[word], 4);
    _StoreElement(l->elemLog2, psm, e, value);
    std::memcpy(&after, &Gs_aMem[word], 4);
    return after != before ? word : ~0u;
}

}  // namespace

// A texture the kit uploads again unchanged (every frame, as its cache cycles) marks nothing
// written, so the decoded levels of it stay.
uint32_t Gs_StorePixel(uint32_t base, uint32_t width, uint32_t psm, int x, int y, uint32_t value)
{
    return _StorePixel(base, width, psm, x, y, value);
}

void Gs_WritePixel(uint32_t base, uint32_t width, uint32_t psm, int x, int y, uint32_t value)
{
    const uint32_t word = _StorePixel(base, width, psm, x, y, value);
    if (word != ~0u)
        Gs_TouchPages(word / GS_PAGE_WORDS, word / GS_PAGE_WORDS);
}

void Gs_TransferImage(const uint8_t* p, size_t n)
{
    Gs_DrawHeld();
    Gs_tTransfer& t = Gs_gs.transfer;
    if (!t.bActive)
    {
        if (n)
            GS_REPORT("%zu bytes of image data without a transfer; dropped", n);
        return;
    }
    const uint32_t bits = _PsmBits(t.dpsm);
    size_t i = 0;
    if (bits == 32 && t.dpsm != GS_PSMCT24 && t.dpsm != GS_PSMZ24)
    {
        for (; i + 4 <= n && t.bActive; i += 4)
        {
            uint32_t w;
            std::memcpy(&w, p + i, 4);
            _TransferPixel(w);
        }
    }
    else
    {
        const int pixelBits =
            (t.dpsm == GS_PSMCT24 || t.dpsm == GS_PSMZ24) ? 24 : static_cast<int>(bits);
        for (; i < n && t.bActive; ++i)
        {
            t.partial |= uint32_t{p[i]} << t.nPartialBits;
            t.nPartialBits += 8;
            while (t.nPartialBits >= pixelBits && t.bActive)
            {
                const uint32_t mask = pixelBits == 32 ? 0xFFFFFFFFu : ((1u << pixelBits) - 1);
                _TransferPixel(t.partial & mask);
                t.partial = pixelBits == 32 ? 0 : t.partial >> pixelBits;
                t.nPartialBits -= pixelBits;
            }
        }
    }
    if (i < n && !t.bActive)
    {
        GS_REPORT("%zu bytes of image data beyond the transfer rectangle; dropped", n - i);
    }
}

void Gs_SetDisplay(const Gs_tDisplay& display)
{
    Gs_gs.display = display;
}
const Gs_tDisplay& Gs_GetDisplay()
{
    return Gs_gs.display;
}

void Gs_WritePrivileged(uint32_t offset, uint64_t value)
{
    if (offset % 16 != 0 || offset / 16 >= 16)
    {
        GS_REPORT("privileged register 0x%X ignored", offset);
        return;
    }
    Gs_gs.aPriv[offset / 16] = value;
    // Circuit 2 (DISPFB2 0x90, DISPLAY2 0xA0) wins when it has a size, else circuit 1.
    int circuit = -1;
    if (Gs_Bits(Gs_gs.aPriv[0xA], 32, 12) != 0)
        circuit = 1;
    else if (Gs_Bits(Gs_gs.aPriv[0x8], 32, 12) != 0)
        circuit = 0;
    if (circuit < 0)
        return;
    const uint64_t fb = Gs_gs.aPriv[circuit ? 0x9 : 0x7];
    const uint64_t disp = Gs_gs.aPriv[circuit ? 0xA : 0x8];
    Gs_tDisplay d;
    d.fbp = Gs_Bits(fb, 0, 9);
    d.fbw = Gs_Bits(fb, 9, 6);
    d.psm = Gs_Bits(fb, 15, 5);
    d.dbx = static_cast<int>(Gs_Bits(fb, 32, 11));
    d.dby = static_cast<int>(Gs_Bits(fb, 43, 11));
    const int magh = static_cast<int>(Gs_Bits(disp, 23, 4)) + 1;
    const int magv = static_cast<int>(Gs_Bits(disp, 27, 2)) + 1;
    d.width = (static_cast<int>(Gs_Bits(disp, 32, 12)) + 1) / magh;
    d.height = (static_cast<int>(Gs_Bits(disp, 44, 11)) + 1) / magv;
    Gs_gs.display = d;
}

bool Gs_ReadDisplayRGBA(uint32_t* pRgba, int width, int height)
{
    const Gs_tDisplay& d = Gs_gs.display;
    if (d.width <= 0 || d.height <= 0 || d.fbw == 0 || width != d.width || height != d.height)
        return false;
    const Gs_tLayout* l = Gs_GetLayout(d.psm);
    if (l == nullptr || l->elemLog2 > 1)
    {  // not a display format: the raw values, pixel by pixel
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pRgba[y * width + x] = (Gs_ReadPixel(d.fbp * (GS_PAGE_WORDS / GS_BLOCK_WORDS),
                                                     d.fbw * 64, d.psm, d.dbx + x, d.dby + y) &
                                        0xFFFFFF) |
                                       0xFF000000u;
        return true;
    }
    const uint64_t base = uint64_t{d.fbp} * GS_PAGE_WORDS << l->elemLog2;
    const uint32_t across = Gs_PagesAcross(*l, d.fbw * 64);
    const uint64_t mask = _MemElems(*l) - 1;
    const bool b16 = l->elemLog2 == 1;
    const uint16_t* mem16 = reinterpret_cast<const uint16_t*>(Gs_aMem);
    for (int y = 0; y < height; ++y)
    {
        const uint32_t py = static_cast<uint32_t>(d.dby + y);
        // The row's page row and its offsets inside a page; pixels step through pages across.
        const uint64_t row = base + ((uint64_t{py >> l->pageHLog2} * across) << (11 + l->elemLog2));
        const uint16_t* tab = l->pOffset + ((py & ((1u << l->pageHLog2) - 1)) << l->pageWLog2);
        for (int x = 0; x < width; ++x)
        {
            const uint32_t px = static_cast<uint32_t>(d.dbx + x);
            const uint64_t e = (row + (uint64_t{px >> l->pageWLog2} << (11 + l->elemLog2)) +
                                tab[px & ((1u << l->pageWLog2) - 1)]) &
                               mask;
            const uint32_t v = b16 ? mem16[e] : Gs_aMem[e];
            uint32_t rgb;
            if (b16)
            {
                const uint32_t r = (v & 0x1F) << 3, g = ((v >> 5) & 0x1F) << 3,
                               b = ((v >> 10) & 0x1F) << 3;
                rgb = r | (g << 8) | (b << 16);
            }
            else
            {
                rgb = v & 0xFFFFFF;
            }
            pRgba[y * width + x] = rgb | 0xFF000000u;
        }
    }
    return true;
}
