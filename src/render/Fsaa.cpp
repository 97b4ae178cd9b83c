// Full-screen anti-aliasing mode 0: the reduction packet of ten vertical strips, each filtered
// from the render buffer into a scratch area (the Z buffer's memory) and copied to the display.
#include "src/render/Fsaa.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwSky.h"

Gs_tQword* _PS2FSAA0_dmaData1 = nullptr;
Gs_tQword* _PS2FSAA0_dmaData2 = nullptr;

namespace
{

bool _bInitialised = false;

// Ten strips cut a 640-pixel display into pieces of 64 pixels, which is the width of the scratch
// area.
constexpr int STRIP_COUNT = 10;
constexpr uint32_t PRIM_UV_SPRITE = 0x116;  // sprite, textured, UV coordinates
constexpr uint64_t AD = GIF_REG_AD;

// Writes through a bounded cursor: a packet never grows past its buffer.
struct _tWriter
{
    Gs_tQword* p;
    // The count `n` goes on rising past `max` while the writes are dropped, so the builder must
    // clamp it before using it as a length. The limit is 4000 / 16 = 250 quadwords.
    uint32_t n, max;
    void Put(uint64_t lo, uint64_t hi)
    {
        if (n < max)
            p[n] = {lo, hi};
        ++n;
    }
    void Tag(uint32_t nloop, uint32_t flg, uint32_t nreg, uint64_t regs)
    {
        Put(Gif_TagLo(nloop, true, false, 0, flg, nreg), regs);
    }
    // In address-and-data format the value fills the low half of the quadword and the register
    // number the high half, hence the swapped arguments.
    void Reg(uint32_t reg, uint64_t v)
    {
        Put(v, reg);
    }
};

uint64_t _Frame(uint32_t fbp, uint32_t widthPixels, uint32_t psm)
{
    // The buffer width is stored in units of 64 pixels, so 640 becomes 10 and a width that is not
    // a multiple of 64 is rounded down.
    return fbp | (uint64_t{widthPixels / 64} << 16) | (uint64_t{psm} << 24);
}

uint64_t _Tex0(uint32_t tbp, uint32_t widthPixels, uint32_t psm, uint32_t tw, uint32_t th)
{
    // The base is in blocks, not pages as in _Frame, and `tw` and `th` are powers of two: 10 means
    // 1024 texels.
    return tbp | (uint64_t{widthPixels / 64} << 14) | (uint64_t{psm} << 20) | (uint64_t{tw} << 26) |
           (uint64_t{th} << 30) | (uint64_t{1} << 34) /* TCC */ | (uint64_t{1} << 35) /* decal */;
}

void _SetDrawState(_tWriter& w, uint32_t ta0, uint64_t frame, uint64_t tex0)
{
    // The loop count must equal the number of Reg calls that follow, or the synthesizer would read
    // the next tag as register data.
    w.Tag(3, GIF_FLG_PACKED, 1, AD);
    w.Reg(GS_TEXA, ta0);
    w.Reg(GS_FRAME_1, frame);
    w.Reg(GS_TEX0_1, tex0);
}

void _SetAlpha(_tWriter& w, uint32_t ta0)
{
    w.Tag(1, GIF_FLG_PACKED, 1, AD);
    w.Reg(GS_TEXA, ta0);
}

void _DrawSprite(_tWriter& w, int x, int y, int sw, int sh, int u, int v, int uw, int vh)
{
    // Positions have four fraction bits, so pixel 64 is stored as 1024.
    auto xy = [](int px, int py)
    { return uint64_t(uint32_t(16 * px) & 0xFFFF) | (uint64_t(uint32_t(16 * py) & 0xFFFF) << 16); };
    // Texture coordinates keep only 14 bits, four of them fraction. The largest whole texel is
    // 1023; 1024 would wrap to 0.
    auto uv = [](int pu, int pv)
    { return uint64_t(uint32_t(16 * pu) & 0x3FFF) | (uint64_t(uint32_t(16 * pv) & 0x3FFF) << 16); };
    w.Put(Gif_TagLo(1, true, false, 0, GIF_FLG_REGLIST, 5),
          GIF_REG_PRIM | (GIF_REG_UV << 4) | (GIF_REG_XYZ2 << 8) | (GIF_REG_UV << 12) |
              (GIF_REG_XYZ2 << 16));
    w.Put(PRIM_UV_SPRITE, uv(u, v));
    w.Put(xy(x, y), uv(u + uw, v + vh));
    w.Put(xy(x + sw, y + sh), 0);  // the upper half is the zero word
}

uint64_t _Dimx()
{
    static constexpr int kRows[4][4] = {
        {-4, 2, -3, 3}, {0, -2, 1, -1}, {-3, 3, -4, 2}, {1, -1, 0, -2}};
    // Each entry is a signed 3-bit number in its own 4-bit cell, with 16 bits to a row. The first
    // row, -4, 2, -3, 3, packs to 0x3524.
    uint64_t v = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            v |= uint64_t(uint32_t(kRows[r][c]) & 7) << (r * 16 + c * 4);
    return v;
}

bool _EnsureBuffers()
{
    // Both pointers are set only after both allocations succeed, so testing the first one covers
    // the pair.
    if (_PS2FSAA0_dmaData1)
        return true;
    const uint32_t a1 = Dma_Alloc(PS2FSAA0_PACKET_BYTES), a2 = Dma_Alloc(PS2FSAA0_PACKET_BYTES);
    if (a1 == 0 || a2 == 0)
        return false;
    _PS2FSAA0_dmaData1 = static_cast<Gs_tQword*>(Dma_Ptr(a1, PS2FSAA0_PACKET_BYTES));
    _PS2FSAA0_dmaData2 = static_cast<Gs_tQword*>(Dma_Ptr(a2, PS2FSAA0_PACKET_BYTES));
    return true;
}

}  // namespace

uint32_t _PS2FSAA0_BuildBlitStripsDmaPacket(Gs_tQword* pPacket, int field)
{
    const int vw = skyFSAA0VisibleWidth, vh = skyFSAA0VisibleHeight;
    const int rw = skyFSAA0RenderWidth, rh = skyFSAA0RenderHeight;
    // Integer division: columns left over when a width is not a multiple of ten belong to no
    // strip.
    const int sw = vw / STRIP_COUNT, rsw = rw / STRIP_COUNT;
    const RpSkyDisplayBuffer& db = skyDisplayBuffer;
    _tWriter w{pPacket, 0, PS2FSAA0_PACKET_BYTES / 16};
    w.Put(0, 0);  // DMA tag, written last

    w.Tag(11, GIF_FLG_PACKED, 1, AD);
    w.Reg(GS_XYOFFSET_1, 0);
    w.Reg(GS_SCISSOR_1, uint64_t{2047} << 16 | uint64_t{2047} << 48);
    w.Reg(GS_TEST_1, 0x20000);
    // Bit 32 masks depth writes. The scratch area lies in the Z buffer's memory, so depth values
    // written there would damage the filtered strip.
    w.Reg(GS_ZBUF_1, db.zBasePage | (uint64_t{db.zPsm & 0xF} << 24) | (uint64_t{1} << 32));
    // Region clamping holds the filter's samples inside the render buffer at its right and bottom
    // edges.
    w.Reg(GS_CLAMP_1, 2 | (2 << 2) | (uint64_t(uint32_t(rw - 1) & 0x3FF) << 14) |
                          (uint64_t(uint32_t(rh - 1) & 0x3FF) << 34));
    w.Reg(GS_TEX1_1, 0x61);
    w.Reg(GS_ALPHA_1, 0x44);
    w.Reg(GS_PABE, 0);
    w.Reg(GS_TEXA, 0x80);
    w.Reg(GS_FBA_1, 0);
    w.Reg(GS_DIMX, _Dimx());

    // The frame register counts in pages and the texture register in blocks, 32 to a page, so the
    // same memory needs both numbers.
    const uint32_t scratchBlocks = db.zBasePage * (GS_PAGE_WORDS / GS_BLOCK_WORDS);
    const uint32_t renderBlocks = db.frameBasePage * (GS_PAGE_WORDS / GS_BLOCK_WORDS);
    // All strips share the same scratch columns, so each must be copied out before the next is
    // filtered. A strip takes 16 quadwords, or 22 with the second pass, which makes the whole
    // packet 180 or 240 and keeps it under the limit of 250.
    for (int i = 0; i < STRIP_COUNT; ++i)
    {
        const int rx = i * rsw, vx = i * sw;
        // Filter the strip from the render buffer into the scratch area (64 wide, 24-bit).
        _SetDrawState(w, 0x80, _Frame(db.zBasePage, 64, GS_PSMCT24),
                      _Tex0(renderBlocks, uint32_t(rw), db.framePsm, 10, 10));
        _DrawSprite(w, 0, 0, sw, vh, rx, field, rsw, rh);
        if (vh * 2 != rh)
        {
            _SetAlpha(w, 0x40);
            _DrawSprite(w, 0, 0, sw, vh, rx, field + 1, rsw, rh);
        }
        // Copy it into the display buffer.
        _SetDrawState(w, 0x80, _Frame(0, uint32_t(vw), db.framePsm),
                      _Tex0(scratchBlocks, 64, GS_PSMCT24, 6, 9));
        _DrawSprite(w, vx, 0, sw, vh, 0, 0, rsw, vh);
    }

    // Puts back the kit's own values for these registers, so that drawing after the reduction does
    // not inherit the packet's set-up.
    w.Tag(6, GIF_FLG_PACKED, 1, AD);
    w.Reg(GS_CLAMP_1, skyClamp_1);
    w.Reg(GS_TEST_1, skyTest_1);
    w.Reg(GS_XYOFFSET_1, skyXyoffset_1);
    w.Reg(GS_FRAME_1, skyFrame_1);
    w.Reg(GS_ZBUF_1, skyZbuf_1);
    w.Reg(GS_TEXA, uint64_t{0x80} << 32);

    const uint32_t n = w.n < w.max ? w.n : w.max;
    // The tag's count leaves out the tag itself, and the total is known only now: 180 quadwords
    // give a count of 179.
    pPacket[0] = Dma_Tag(DMA_END, n - 1, 0);
    return n;
}

void PS2FSAA0_DoInitPacket(Gs_tQword** ppPackets)
{
    // On a null array or a failed allocation the caller's slots are left untouched.
    if (!ppPackets || !_EnsureBuffers())
        return;
    _PS2FSAA0_BuildBlitStripsDmaPacket(_PS2FSAA0_dmaData1, 0);
    // Below 448 lines the two fields need different source lines and so a packet each; from 448 up
    // one packet fills all four slots.
    if (skyFSAA0VisibleHeight < 448)
    {
        _PS2FSAA0_BuildBlitStripsDmaPacket(_PS2FSAA0_dmaData2,
                                           1);  // the second field one line lower
        ppPackets[0] = ppPackets[1] = _PS2FSAA0_dmaData1;
        ppPackets[2] = ppPackets[3] = _PS2FSAA0_dmaData2;
    }
    else
    {
        ppPackets[0] = ppPackets[1] = ppPackets[2] = ppPackets[3] = _PS2FSAA0_dmaData1;
    }
}

int PS2FSAA0_Init(int visibleWidth, int visibleHeight, int renderWidth, int renderHeight)
{
    // Later calls succeed without looking at their sizes; the first successful call's sizes stay
    // in force.
    if (_bInitialised)
        return 1;
    RwVideoMode mode{};
    if (!RwEngineGetVideoModeInfo(&mode, RwEngineGetCurrentVideoMode()) ||
        !(mode.flags & rwVIDEOMODEFSAA0))
        return 0;
    RpSkyFSAA0ModeSetBufferSize(visibleWidth, visibleHeight, renderWidth, renderHeight);
    RpSkySetFSAA0SetupCallback(PS2FSAA0_DoInitPacket);
    _bInitialised = true;
    return 1;
}
