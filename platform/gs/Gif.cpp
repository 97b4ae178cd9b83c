// GIF packet unpacking.
#include "platform/gs/Gif.h"
#include "platform/gs/GsInternal.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// Turns a stream of GIF quadwords into synthesizer register writes, keeping the decoding position
// of each path between calls so that a packet can stop at any quadword and resume later.
// Gif_Transfer either holds masked path-3 data or passes it to _Feed, which reads a tag and then
// consumes the data that tag announces. Whole loops of common layouts go out in bulk; leftovers
// and partial loops go one quadword at a time through _Packed, _RegList or the image transfer.
// Both routes must leave the same loop count and register position, since one tag may use both.
struct _tPath
{
    bool bInTag;  // a tag was read and its data is still coming
    uint32_t flg;
    uint32_t nreg;  // 1-16
    uint64_t regs;
    // For image data this counts quadwords, because NREG plays no part there.
    uint32_t loopsLeft;
    // Zero means the next quadword starts a new loop, which the multi-register bulk routes in
    // _Feed require.
    uint32_t regIndex;
    bool bVertexRegList;  // a REGLIST tag of vertex registers only (Gs_IsRegListVertexForm)
};

// Cleared by Gif_Reset.
struct _tGif
{
    _tPath aPath[GIF_PATH_COUNT];
    bool bPath3Masked;
    std::vector<Gs_tQword> held;  // path-3 data waiting for the mask to lift
};
_tGif _gif;

// Answers of Gs_IsRegListVertexForm by tag registers: the skin strips send a handful of forms,
// one tag every four vertices.
struct _tFormMemo
{
    uint64_t regs;
    uint32_t nreg;  // 0: empty
    bool bVertexForm;
};
_tFormMemo _aFormMemo[32];

bool _IsVertexRegList(uint64_t regs, uint32_t nreg)
{
    // The top five bits of the product pick one of the 32 slots. Both key parts are compared
    // afterwards, so a collision merely replaces the entry. An empty slot cannot match, since
    // _Feed passes nreg as 1-16.
    _tFormMemo& m = _aFormMemo[((regs ^ nreg) * 0x9E3779B97F4A7C15ull) >> 59];
    if (m.nreg != nreg || m.regs != regs)
        m = {regs, nreg, Gs_IsRegListVertexForm(regs, nreg)};
    return m.bVertexForm;
}

void _Packed(uint32_t desc, const Gs_tQword& q)
{
    const uint32_t w0 = static_cast<uint32_t>(q.lo), w1 = static_cast<uint32_t>(q.lo >> 32);
    const uint32_t w2 = static_cast<uint32_t>(q.hi), w3 = static_cast<uint32_t>(q.hi >> 32);
    switch (desc)
    {
    case GIF_REG_PRIM: Gs_WriteReg(GS_PRIM, q.lo & 0x7FF); break;
    case GIF_REG_RGBAQ:
    {
        // Packed RGBAQ carries no Q of its own: it takes the one latched by the latest ST, so ST
        // has to come before the colour it belongs to.
        uint32_t qBits;
        std::memcpy(&qBits, &Gs_gs.fQLatch, 4);
        const uint64_t v =
            (w0 & 0xFF) | ((w1 & 0xFF) << 8) | ((w2 & 0xFF) << 16) | (uint64_t{w3 & 0xFF} << 24);
        Gs_WriteReg(GS_RGBAQ, v | (uint64_t{qBits} << 32));
        break;
    }
    case GIF_REG_ST:
        std::memcpy(&Gs_gs.fQLatch, &w2, 4);
        Gs_WriteReg(GS_ST, q.lo);
        break;
    case GIF_REG_UV: Gs_WriteReg(GS_UV, (w0 & 0x3FFF) | (uint64_t{w1 & 0x3FFF} << 16)); break;
    case GIF_REG_XYZF2:
    case GIF_REG_XYZF3:
    {
        // Bit 111 of the quadword (bit 15 of w3) turns the write into its XYZF3 form: the vertex
        // still enters the queue but draws nothing.
        const bool bNoKick = desc == GIF_REG_XYZF3 || ((w3 >> 15) & 1);
        const uint64_t v = (w0 & 0xFFFF) | (uint64_t{w1 & 0xFFFF} << 16) |
                           (uint64_t{(w2 >> 4) & 0xFFFFFF} << 32) |
                           (uint64_t{(w3 >> 4) & 0xFF} << 56);
        Gs_WriteReg(bNoKick ? GS_XYZF3 : GS_XYZF2, v);
        break;
    }
    case GIF_REG_XYZ2:
    case GIF_REG_XYZ3:
    {
        const bool bNoKick = desc == GIF_REG_XYZ3 || ((w3 >> 15) & 1);
        const uint64_t v = (w0 & 0xFFFF) | (uint64_t{w1 & 0xFFFF} << 16) | (uint64_t{w2} << 32);
        Gs_WriteReg(bNoKick ? GS_XYZ3 : GS_XYZ2, v);
        break;
    }
    case GIF_REG_TEX0_1: Gs_WriteReg(GS_TEX0_1, q.lo); break;
    case GIF_REG_TEX0_2: Gs_WriteReg(GS_TEX0_2, q.lo); break;
    case GIF_REG_CLAMP_1: Gs_WriteReg(GS_CLAMP_1, q.lo); break;
    case GIF_REG_CLAMP_2: Gs_WriteReg(GS_CLAMP_2, q.lo); break;
    case GIF_REG_FOG: Gs_WriteReg(GS_FOG, uint64_t{(w3 >> 4) & 0xFF} << 56); break;
    case GIF_REG_AD: Gs_WriteReg(static_cast<uint32_t>(q.hi & 0xFF), q.lo); break;
    default: break;  // 0xB and NOP write nothing
    }
}

void _RegList(uint32_t desc, uint64_t v)
{
    static constexpr uint32_t kTarget[16] = {
        GS_PRIM,    GS_RGBAQ,   GS_ST,  GS_UV, GS_XYZF2, GS_XYZ2, GS_TEX0_1, GS_TEX0_2,
        GS_CLAMP_1, GS_CLAMP_2, GS_FOG, 0xFFu, GS_XYZF3, GS_XYZ3, 0xFFu,     0xFFu};
    const uint32_t reg = kTarget[desc & 0xF];
    // 0xFF marks descriptors without a target here. A+D is one of them, as a 64-bit REGLIST slot
    // has no room for a register address.
    if (reg != 0xFFu)
        Gs_WriteReg(reg, reg == GS_PRIM ? (v & 0x7FF) : v);
}

// Moves past one register slot; answers true when the tag's data is complete.
bool _Advance(_tPath& p)
{
    // With nreg 3 and two loops left, the third call wraps regIndex and leaves one loop, and the
    // sixth ends the tag and answers true.
    if (++p.regIndex == p.nreg)
    {
        p.regIndex = 0;
        if (--p.loopsLeft == 0)
        {
            p.bInTag = false;
            return true;
        }
    }
    return false;
}

void _Feed(_tPath& p, const Gs_tQword* q, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        const Gs_tQword& w = q[i];
        if (!p.bInTag)
        {
            const uint32_t nloop = static_cast<uint32_t>(w.lo & 0x7FFF);
            p.flg = Gs_Bits(w.lo, 58, 2);
            p.nreg = Gs_Bits(w.lo, 60, 4);
            // The four-bit field cannot hold 16, so 0 stands for it.
            if (p.nreg == 0)
                p.nreg = 16;
            p.regs = w.hi;
            p.regIndex = 0;
            p.loopsLeft = nloop;
            // PRIM is written before any of the tag's data, so the vertices that follow use it;
            // this happens even when NLOOP is 0.
            if (p.flg == GIF_FLG_PACKED && Gs_Bits(w.lo, 46, 1))
                Gs_WriteReg(GS_PRIM, Gs_Bits(w.lo, 47, 11));
            // A tag with NLOOP 0 has no data, so the next quadword is read as another tag.
            p.bInTag = nloop != 0;
            p.bVertexRegList = p.flg == GIF_FLG_REGLIST && _IsVertexRegList(p.regs, p.nreg);
            continue;
        }
        // Whole loops of the meshes' vertex form go to the synthesizer in one call.
        constexpr uint64_t kVertexRegs = GIF_REG_ST | (GIF_REG_RGBAQ << 4) | (GIF_REG_XYZ2 << 8);
        // A feed that ends inside a loop leaves regIndex above 0; the single-quadword route then
        // finishes that loop before this one can take over again.
        if (p.flg == GIF_FLG_PACKED && p.nreg == 3 && p.regIndex == 0 &&
            (p.regs & 0xFFF) == kVertexRegs && n - i >= 3)
        {
            const size_t nLoops = std::min<size_t>(p.loopsLeft, (n - i) / 3);
            Gs_WritePackedVertices(q + i, nLoops);
            // One less than the quadwords used, as the for loop adds the last step. With 10
            // quadwords and 5 loops left, 3 loops use 9, i grows by 8 and then 1, and the tenth
            // quadword goes through _Packed.
            i += nLoops * 3 - 1;
            p.loopsLeft -= static_cast<uint32_t>(nLoops);
            p.bInTag = p.loopsLeft != 0;
            continue;
        }
        // Register settings (A+D alone, a packet's state changes) go straight to their
        // registers.
        if (p.flg == GIF_FLG_PACKED && p.nreg == 1 && (p.regs & 0xF) == GIF_REG_AD)
        {
            // One register per loop means one quadword per loop, and regIndex is 0 at each
            // quadword, so it needs no check.
            const size_t nLoops = std::min<size_t>(p.loopsLeft, n - i);
            for (size_t k = 0; k < nLoops; ++k)
                Gs_WriteReg(static_cast<uint32_t>(q[i + k].hi & 0xFF), q[i + k].lo);
            i += nLoops - 1;
            p.loopsLeft -= static_cast<uint32_t>(nLoops);
            p.bInTag = p.loopsLeft != 0;
            continue;
        }
        // So do whole loops of the skin strips' REGLIST vertices.
        if (p.bVertexRegList && p.regIndex == 0 && n - i >= p.nreg / 2)
        {
            // Two registers share a quadword. The vertex form admits only even counts, so nreg / 2
            // is exact and at least 1.
            const size_t nLoops = std::min<size_t>(p.loopsLeft, (n - i) / (p.nreg / 2));
            Gs_WriteRegListVertices(q + i, nLoops, p.regs, p.nreg);
            i += nLoops * (p.nreg / 2) - 1;
            p.loopsLeft -= static_cast<uint32_t>(nLoops);
            p.bInTag = p.loopsLeft != 0;
            continue;
        }
        // And whole loops of any other REGLIST tag of an even count (a sprite's primitive,
        // colour, coordinates and corners; an odd count runs loops across quadwords): their
        // registers in turn.
        if (p.flg == GIF_FLG_REGLIST && p.nreg % 2 == 0 && p.regIndex == 0 && n - i >= p.nreg / 2)
        {
            const uint32_t nq = p.nreg / 2;
            const size_t nLoops = std::min<size_t>(p.loopsLeft, (n - i) / nq);
            const Gs_tQword* l = q + i;
            for (size_t k = 0; k < nLoops; ++k, l += nq)
            {
                // The low nibble names the register in the lower half and the next nibble the one
                // in the upper half; shifting by 8 moves on to the next quadword's pair.
                uint64_t rr = p.regs;
                for (uint32_t j = 0; j < nq; ++j, rr >>= 8)
                {
                    _RegList(static_cast<uint32_t>(rr) & 0xF, l[j].lo);
                    _RegList(static_cast<uint32_t>(rr >> 4) & 0xF, l[j].hi);
                }
            }
            i += nLoops * nq - 1;
            p.loopsLeft -= static_cast<uint32_t>(nLoops);
            p.bInTag = p.loopsLeft != 0;
            continue;
        }
        switch (p.flg)
        {
        case GIF_FLG_PACKED:
            // Descriptors are taken from the lowest nibble up: regs 0x512 gives ST, RGBAQ, then
            // XYZ2.
            _Packed(static_cast<uint32_t>(p.regs >> (4 * p.regIndex)) & 0xF, w);
            _Advance(p);
            break;
        case GIF_FLG_REGLIST:
            _RegList(static_cast<uint32_t>(p.regs >> (4 * p.regIndex)) & 0xF, w.lo);
            // With nreg 3 and one loop, the second quadword's lower half completes the tag. With
            // two loops, its upper half instead holds the first register of the second loop.
            if (_Advance(p))
                break;  // the upper half of the last quadword is padding
            _RegList(static_cast<uint32_t>(p.regs >> (4 * p.regIndex)) & 0xF, w.hi);
            _Advance(p);
            break;
        default:
        {
            uint8_t bytes[16];
            std::memcpy(bytes, &w.lo, 8);
            std::memcpy(bytes + 8, &w.hi, 8);
            Gs_TransferImage(bytes, 16);
            if (--p.loopsLeft == 0)
                p.bInTag = false;
            break;
        }
        }
    }
}

}  // namespace

void Gif_Transfer(Gif_ePath path, const Gs_tQword* pData, size_t n)
{
    if (path == GIF_PATH3 && _gif.bPath3Masked)
    {
        // The words are copied before any tag is decoded, so the path's state stays where it was
        // and a half-sent packet continues correctly later.
        _gif.held.insert(_gif.held.end(), pData, pData + n);
        return;
    }
    Gs_BeginFeed();
    _Feed(_gif.aPath[path], pData, n);
    Gs_EndFeed();
}

void Gif_SetPath3Masked(bool bMasked)
{
    _gif.bPath3Masked = bMasked;
    if (!bMasked && !_gif.held.empty())
    {
        std::vector<Gs_tQword> held;
        // Takes the held words out first, leaving the store empty, then feeds them in arrival
        // order from the path's saved position.
        held.swap(_gif.held);
        Gs_BeginFeed();
        _Feed(_gif.aPath[GIF_PATH3], held.data(), held.size());
        Gs_EndFeed();
    }
}

bool Gif_IsIdle(Gif_ePath path)
{
    // Looks at tag progress alone; words held behind the path-3 mask do not count.
    return !_gif.aPath[path].bInTag;
}

void Gif_Reset()
{
    _gif.held.clear();
    // The vertex-form memo can stay, as its answers depend only on the register list and count.
    for (auto& p : _gif.aPath)
        p = _tPath{};
    _gif.bPath3Masked = false;
}
