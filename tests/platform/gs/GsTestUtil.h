// Helpers for the synthesizer tests: a GIF packet builder that sends through the packet
// manager, a standard 64 x 64 target, and golden-image comparison.
#pragma once

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace gstest
{

constexpr int W = 64, H = 64;
constexpr uint32_t FBP = 0;        // frame at page 0 (64 x 64 x 4 bytes = 8 pages)
constexpr uint32_t ZBP = 16;       // Z at page 16
constexpr uint32_t TBP = 64 * 32;  // textures from page 64 (in blocks)

// Register field builders.
inline uint64_t Prim(uint32_t type, bool iip, bool tme, bool abe, bool fst = false, int ctxt = 0)
{
    return type | (uint64_t{iip} << 3) | (uint64_t{tme} << 4) | (uint64_t{abe} << 6) |
           (uint64_t{fst} << 8) | (uint64_t(ctxt) << 9);
}
inline uint64_t Rgbaq(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (uint64_t{a} << 24) | (uint64_t{0x3F800000} << 32);
}
inline uint64_t Xyz(int x16, int y16, uint32_t z)
{
    return (uint64_t(x16) & 0xFFFF) | ((uint64_t(y16) & 0xFFFF) << 16) | (uint64_t{z} << 32);
}
inline uint64_t Frame(uint32_t fbp, uint32_t fbw, uint32_t psm, uint32_t mask = 0)
{
    return fbp | (uint64_t{fbw} << 16) | (uint64_t{psm} << 24) | (uint64_t{mask} << 32);
}
inline uint64_t Zbuf(uint32_t zbp, uint32_t psm, bool zmsk)
{
    return zbp | (uint64_t{psm} << 24) | (uint64_t{zmsk} << 32);
}
inline uint64_t Scissor(int x0, int x1, int y0, int y1)
{
    return uint64_t(x0) | (uint64_t(x1) << 16) | (uint64_t(y0) << 32) | (uint64_t(y1) << 48);
}
inline uint64_t Test(bool ate, uint32_t atst, uint32_t aref, uint32_t afail, bool date, bool datm,
                     bool zte, uint32_t ztst)
{
    return uint64_t{ate} | (atst << 1) | (aref << 4) | (afail << 12) | (uint64_t{date} << 14) |
           (uint64_t{datm} << 15) | (uint64_t{zte} << 16) | (uint64_t{ztst} << 17);
}
inline uint64_t Alpha(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t fix)
{
    return a | (b << 2) | (c << 4) | (d << 6) | (uint64_t{fix} << 32);
}
inline uint64_t Tex0(uint32_t tbp, uint32_t tbw, uint32_t psm, uint32_t tw, uint32_t th, bool tcc,
                     uint32_t tfx, uint32_t cbp = 0, uint32_t cpsm = 0, uint32_t csa = 0,
                     uint32_t cld = 0)
{
    return tbp | (uint64_t{tbw} << 14) | (uint64_t{psm} << 20) | (uint64_t{tw} << 26) |
           (uint64_t{th} << 30) | (uint64_t{tcc} << 34) | (uint64_t{tfx} << 35) |
           (uint64_t{cbp} << 37) | (uint64_t{cpsm} << 51) | (uint64_t{csa} << 56) |
           (uint64_t{cld} << 61);
}
inline uint64_t Tex1(bool lcm, uint32_t mxl, bool mmag, uint32_t mmin, int k16 = 0)
{
    return uint64_t{lcm} | (mxl << 2) | (uint64_t{mmag} << 5) | (mmin << 6) |
           ((uint64_t(k16) & 0xFFF) << 32);
}
inline uint64_t Clamp(uint32_t wms, uint32_t wmt, uint32_t minu = 0, uint32_t maxu = 0,
                      uint32_t minv = 0, uint32_t maxv = 0)
{
    return wms | (wmt << 2) | (uint64_t{minu} << 4) | (uint64_t{maxu} << 14) |
           (uint64_t{minv} << 24) | (uint64_t{maxv} << 34);
}
inline uint64_t St(float s, float t)
{
    uint32_t a, b;
    std::memcpy(&a, &s, 4);
    std::memcpy(&b, &t, 4);
    return a | (uint64_t{b} << 32);
}
inline uint64_t Uv(uint32_t u16, uint32_t v16)
{
    return u16 | (uint64_t{v16} << 16);
}

// Collects A+D register writes and sends them as one PACKED GIF packet through the packet
// manager (so every test also walks the DMA/VIF/GIF path).
class Packet
{
public:
    Packet& Ad(uint32_t reg, uint64_t data)
    {
        m_ad.push_back({data, reg});
        return *this;
    }
    void Send()
    {
        if (Dma_SendAd(m_ad.data(), static_cast<uint32_t>(m_ad.size())))
            m_ad.clear();
    }

private:
    std::vector<Gs_tQword> m_ad;
};

// Resets the synthesizer and sets context 1 to draw a 64 x 64 CT32 frame with a Z32 buffer,
// Z test ALWAYS, cleared to the colour given.
void Begin(uint32_t clearRgba = 0xFF000000u);
// Sends a 64x64-wide texture image (host to local) at block tbp.
void Upload(uint32_t tbp, uint32_t tbw, uint32_t psm, int w, int h, const void* data, size_t bytes);
// Reads the 64 x 64 frame through the display path (alpha forced to 255).
std::vector<uint32_t> ReadFrame();
// Compares the frame with tests/platform/gs/golden/<name>.png (exact); GS_UPDATE_GOLDEN=1
// rewrites it. Answers an empty string when equal, else a description of the difference.
std::string CheckGolden(const std::string& name);
// Writes a small checkerboard-and-gradient 16 x 16 texture helper: texel (x, y) as RGBA.
uint32_t Texel16(int x, int y);

}  // namespace gstest
