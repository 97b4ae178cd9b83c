/*
 * Drives the synthesizer through its packet path and checks what lands in the frame. A test calls
 * Begin first, optionally sends texels with Upload, draws with its own packets, then ends in
 * CheckGolden, which takes the picture from ReadFrame. The state they share is the synthesizer's
 * and the packet manager's, so a picture depends on everything sent since the last Begin.
 */
#include "tests/platform/gs/GsTestUtil.h"

#include "platform/gs/GsPng.h"

#include <cstdio>
#include <cstdlib>

namespace gstest
{

// Clears by drawing one sprite with Z 0. Its corners are in sixteenths of a pixel, so 64 * 16 =
// 1024 reaches the far edge, while the scissor bounds are inclusive and stop at 63.
void Begin(uint32_t clearRgba)
{
    Gs_Reset();
    Dma_Reset();
    Gs_SetQuiet(false);
    Packet p;
    p.Ad(GS_FRAME_1, Frame(FBP, 1, GS_PSMCT32))
        .Ad(GS_ZBUF_1, Zbuf(ZBP, 0, false))
        .Ad(GS_SCISSOR_1, Scissor(0, W - 1, 0, H - 1))
        .Ad(GS_XYOFFSET_1, 0)
        .Ad(GS_TEST_1, Test(false, 1, 0, 0, false, false, true, 1))
        .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false))
        .Ad(GS_RGBAQ, Rgbaq(clearRgba & 0xFF, (clearRgba >> 8) & 0xFF, (clearRgba >> 16) & 0xFF,
                            clearRgba >> 24))
        .Ad(GS_XYZ2, Xyz(0, 0, 0))
        .Ad(GS_XYZ2, Xyz(W * 16, H * 16, 0))
        .Send();
    Gs_SetDisplay({FBP, 1, GS_PSMCT32, 0, 0, W, H});
}

void Upload(uint32_t tbp, uint32_t tbw, uint32_t psm, int w, int h, const void* data, size_t bytes)
{
    Packet p;
    p.Ad(GS_BITBLTBUF, (uint64_t{tbp} << 32) | (uint64_t{tbw} << 48) | (uint64_t{psm} << 56))
        .Ad(GS_TRXPOS, 0)
        .Ad(GS_TRXREG, uint64_t(w) | (uint64_t(h) << 32))
        .Ad(GS_TRXDIR, 0)
        .Send();
    // Rounds up to whole quadwords: 100 bytes give 7, with the last 12 bytes zero. The packet
    // opens with one more for the GIF tag.
    const uint32_t nq = static_cast<uint32_t>((bytes + 15) / 16);
    if (!_rwDMAOpenVIFPkt(DMA_PKT_GIF, nq + 1))
        return;
    *_rwDMAPktPtr++ = {Gif_TagLo(nq, true, false, 0, GIF_FLG_IMAGE, 0), 0};
    // The padded copy keeps the quadword-sized memcpy from reading past the end of data.
    std::vector<uint8_t> buf(size_t{nq} * 16, 0);
    std::memcpy(buf.data(), data, bytes);
    std::memcpy(_rwDMAPktPtr, buf.data(), buf.size());
    _rwDMAPktPtr += nq;
    _rwDMAClosePkt();
}

std::vector<uint32_t> ReadFrame()
{
    std::vector<uint32_t> v(size_t{W} * H);
    // An empty vector means failure, which CheckGolden reports as "no display".
    if (!Gs_ReadDisplayRGBA(v.data(), W, H))
        v.clear();
    return v;
}

std::string CheckGolden(const std::string& name)
{
    const char* src = std::getenv("GAME_SOURCE_DIR");
    const std::string path =
        std::string(src ? src : ".") + "/tests/platform/gs/golden/" + name + ".png";
    const std::vector<uint32_t> got = ReadFrame();
    if (got.empty())
        return "no display";
    const char* upd = std::getenv("GS_UPDATE_GOLDEN");
    if (upd && std::string(upd) == "1")
    {
        if (!Gs_WritePng(path.c_str(), got.data(), W, H))
            return "cannot write " + path;
        return "";
    }
    std::vector<uint32_t> want;
    int w = 0, h = 0;
    if (!Gs_ReadPng(path.c_str(), want, w, h))
        return "missing golden " + path + " (run with GS_UPDATE_GOLDEN=1)";
    if (w != W || h != H)
        return "golden size differs";
    int nDiff = 0, firstX = -1, firstY = -1;
    for (int i = 0; i < W * H; ++i)
    {
        if (got[size_t(i)] != want[size_t(i)])
        {
            // Only the first mismatch in row order is kept: i = 130 gives (2, 2).
            if (nDiff++ == 0)
            {
                firstX = i % W;
                firstY = i / W;
            }
        }
    }
    if (nDiff == 0)
        return "";
    char msg[160];
    std::snprintf(msg, sizeof(msg), "%d pixels differ, first at (%d, %d): got %08X want %08X",
                  nDiff, firstX, firstY, got[size_t(firstY * W + firstX)],
                  want[size_t(firstY * W + firstX)]);
    return msg;
}

// Expects x and y in 0..15, where red and green span 15..255; larger values would spill into the
// next channel. Texel (5, 2) lies in a bright 4 x 4 check and gives 0x80FF2F5F.
uint32_t Texel16(int x, int y)
{
    const bool bCheck = ((x >> 2) ^ (y >> 2)) & 1;
    const uint32_t r = static_cast<uint32_t>(x * 16 + 15), g = static_cast<uint32_t>(y * 16 + 15);
    const uint32_t b = bCheck ? 255u : 40u;
    return r | (g << 8) | (b << 16) | (0x80u << 24);
}

}  // namespace gstest
