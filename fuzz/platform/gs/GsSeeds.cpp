// Writes the seed corpus of fuzz_gs_packets: packets the synthesizer takes in full, in the
// input's three forms (the first byte: 0 a VIF1 DMA chain, 1 a GIF DMA chain, 2 raw VIF codes).
// They draw a sprite through A+D register writes, once into a frame on page 0 and once into a
// frame on the last page whose lower half lies past the end of local memory.
//   gs_fuzz_seeds FOLDER
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/gs/Vif.h"

namespace
{

// A GIF packet: one PACKED tag of A+D writes drawing a 64 x 64 sprite into the frame at page fbp.
std::vector<Gs_tQword> _SpritePacket(uint32_t fbp)
{
    const std::vector<std::pair<uint32_t, uint64_t>> writes = {
        {GS_FRAME_1, fbp | (uint64_t{2} << 16)},  // 128 wide, 32-bit
        {GS_ZBUF_1, uint64_t{1} << 32},           // Z masked
        {GS_SCISSOR_1, uint64_t{127} << 16 | uint64_t{127} << 48},
        {GS_TEST_1, uint64_t{1} << 16 | uint64_t{1} << 17},  // Z test ALWAYS
        {GS_PRIM, GS_PRIM_SPRITE},
        {GS_RGBAQ, 0x80FF8040u},
        {GS_XYZ2, 0},
        {GS_XYZ2, (uint64_t{128 * 16} & 0xFFFF) | (uint64_t{128 * 16} << 16)},
    };
    std::vector<Gs_tQword> q;
    q.push_back(
        {Gif_TagLo(uint32_t(writes.size()), true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD});
    for (const auto& [reg, value] : writes)
        q.push_back({value, reg});
    return q;
}

std::vector<uint8_t> _Bytes(uint8_t mode, const std::vector<Gs_tQword>& q)
{
    std::vector<uint8_t> b(1 + 16 * q.size());
    b[0] = mode;
    std::memcpy(b.data() + 1, q.data(), 16 * q.size());
    return b;
}

// The chains are laid where the target puts its input (0x10000 in packet memory).
constexpr uint32_t kBase = 0x10000;

std::vector<uint8_t> _GifChain(uint32_t fbp)
{
    const std::vector<Gs_tQword> packet = _SpritePacket(fbp);
    std::vector<Gs_tQword> q;
    // A cnt tag carrying the first half, a ref tag pointing back at the rest, and the end.
    const uint32_t half = uint32_t(packet.size() / 2);
    q.push_back(Dma_Tag(DMA_CNT, half, 0));
    q.insert(q.end(), packet.begin(), packet.begin() + half);
    const uint32_t restAt = kBase + 16 * uint32_t(q.size() + 2);
    q.push_back(Dma_Tag(DMA_REF, uint32_t(packet.size()) - half, restAt));
    q.push_back(Dma_Tag(DMA_END, 0, 0));
    q.insert(q.end(), packet.begin() + half, packet.end());
    return _Bytes(1, q);
}

std::vector<uint8_t> _VifChain(uint32_t fbp)
{
    const std::vector<Gs_tQword> packet = _SpritePacket(fbp);
    std::vector<Gs_tQword> q;
    q.push_back(Dma_Tag(DMA_END, uint32_t(packet.size()), 0, 0,
                        Vif_Code(VIF_DIRECT, 0, uint32_t(packet.size()))));
    q.insert(q.end(), packet.begin(), packet.end());
    return _Bytes(0, q);
}

std::vector<uint8_t> _VifCodes()
{
    // STCYCL 1/1, UNPACK V4-32 of two vectors, then DIRECT with the sprite packet.
    const std::vector<Gs_tQword> packet = _SpritePacket(0);
    std::vector<uint32_t> w = {Vif_Code(VIF_STCYCL, 1, 0x0101), Vif_Unpack(VIF_V4_32, 2, 0)};
    for (int i = 0; i < 8; ++i)
        w.push_back(0x3F800000u);
    w.push_back(0);
    w.push_back(0);
    w.push_back(0);
    w.push_back(Vif_Code(VIF_DIRECT, 0, uint32_t(packet.size())));
    std::vector<uint8_t> b(1 + 4 * w.size() + 16 * packet.size());
    b[0] = 2;
    std::memcpy(b.data() + 1, w.data(), 4 * w.size());
    std::memcpy(b.data() + 1 + 4 * w.size(), packet.data(), 16 * packet.size());
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: gs_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    const uint32_t lastPage = GS_MEM_WORDS / GS_PAGE_WORDS - 1;
    const bool ok =
        seeds::Write(dir, "gs_packets", "gif-chain", _GifChain(0)) &&
        seeds::Write(dir, "gs_packets", "vif-chain", _VifChain(0)) &&
        seeds::Write(dir, "gs_packets", "vif-codes", _VifCodes()) &&
        seeds::Write(dir, "gs_packets", "drawing-past-the-end-of-memory", _GifChain(lastPage));
    return ok ? 0 : 1;
}
