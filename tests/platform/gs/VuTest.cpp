// Vector units, VIF0, microprogram dispatch, XGKICK, the scratchpad channels and the packet
// memory allocator.
#include "tests/platform/gs/GsTestUtil.h"

#include "platform/gs/Vif.h"
#include "platform/gs/Vu.h"

#include <gtest/gtest.h>

#include <bit>

using namespace gstest;

namespace
{

struct Run
{
    uint32_t id;
    Vu_eUnit unit;
    uint32_t addr;
    uint32_t row0, top;
};
std::vector<Run> g_runs;

template <uint32_t ID>
void Record(Vu_eUnit unit, uint32_t addr, const Vif_tRegs& regs)
{
    g_runs.push_back({ID, unit, addr, regs.row[0], regs.top});
}

// Writes quadwords into fresh packet memory and answers the address.
uint32_t Put(const std::vector<Gs_tQword>& q)
{
    const uint32_t a = Dma_Alloc(uint32_t(q.size() * 16));
    std::memcpy(Dma_Ptr(a, uint32_t(q.size() * 16)), q.data(), q.size() * 16);
    return a;
}

// VIF words packed into quadwords (padded with NOPs).
std::vector<Gs_tQword> Words(std::vector<uint32_t> w)
{
    while (w.size() % 4)
        w.push_back(Vif_Code(VIF_NOP, 0, 0));
    std::vector<Gs_tQword> q(w.size() / 4);
    std::memcpy(q.data(), w.data(), w.size() * 4);
    return q;
}

// MPG of n slots at `at`, each carrying program id `id`.
std::vector<uint32_t> Mpg(uint32_t at, uint32_t n, uint32_t id)
{
    std::vector<uint32_t> w = {Vif_Code(VIF_NOP, 0, 0), Vif_Code(VIF_MPG, n, at)};
    for (uint32_t i = 0; i < n; ++i)
    {
        w.push_back(id);
        w.push_back(0);
    }
    return w;
}

void Send(Vif_eChannel ch, const std::vector<uint32_t>& w)
{
    const auto q = Words(w);
    const uint32_t a = Put(q);
    if (ch == VIF0)
        Dma_SendVif0(a, uint32_t(q.size()));
    else
        Dma_SendVif1(a, uint32_t(q.size()));
}

TEST(GsVu, MpgThenMscalRunsTheRegisteredProgramAndAReloadReplacesIt)
{
    Begin();
    g_runs.clear();
    ASSERT_TRUE(Vu_RegisterProgram(5, Record<5>));
    ASSERT_TRUE(Vu_RegisterProgram(6, Record<6>));
    auto w = Mpg(0x400, 8, 5);
    for (uint32_t x :
         {Vif_Code(VIF_STROW, 0, 0), 0x4B000000u, 0u, 0u, 0u, Vif_Code(VIF_BASE, 0, 0x20),
          Vif_Code(VIF_OFFSET, 0, 0x100), Vif_Code(VIF_MSCAL, 0, 0x404), Vif_Code(VIF_MSCNT, 0, 0)})
        w.push_back(x);
    Send(VIF1, w);
    // The same slots loaded with another program: the next call runs that one.
    auto w2 = Mpg(0x400, 8, 6);
    w2.push_back(Vif_Code(VIF_MSCAL, 0, 0x404));
    Send(VIF1, w2);
    // Unit 0 has its own table: the same address there runs nothing until loaded.
    Gs_SetQuiet(true);
    auto w3 = Mpg(0x10, 1, 5);
    w3.push_back(Vif_Code(VIF_MSCAL, 0, 0x404));
    w3.push_back(Vif_Code(VIF_MSCAL, 0, 0x10));
    Send(VIF0, w3);
    EXPECT_TRUE(Vu0_CallMicro(0x10));
    ASSERT_EQ(g_runs.size(), 5u);
    EXPECT_EQ(g_runs[0].id, 5u);
    EXPECT_EQ(g_runs[0].addr, 0x404u);
    EXPECT_EQ(g_runs[0].row0, 0x4B000000u);
    EXPECT_EQ(g_runs[0].top, 0x20u);    // first MSCAL hands over BASE
    EXPECT_EQ(g_runs[1].addr, 0x404u);  // MSCNT continues there
    EXPECT_EQ(g_runs[1].top, 0x120u);   // the other buffer
    EXPECT_EQ(g_runs[2].id, 6u);
    EXPECT_EQ(g_runs[3].unit, VU0);
    EXPECT_EQ(g_runs[3].addr, 0x10u);
    EXPECT_EQ(g_runs[4].unit, VU0);
    EXPECT_EQ(Gs_GetStats().nErrors, 1u);  // unit 0's MSCAL at 0x404
}

TEST(GsVu, StartsWithoutAProgramAreReportedAndSkipped)
{
    Begin();
    Gs_SetQuiet(true);
    g_runs.clear();
    Vu_LoadCode(VU1, 0x40, 4, 33);  // an id nobody registered
    EXPECT_FALSE(Vu_Start(VU1, 0x200, Vif_GetRegs(VIF1)));
    EXPECT_FALSE(Vu_Start(VU1, 0x40, Vif_GetRegs(VIF1)));
    EXPECT_FALSE(Vu_RegisterProgram(0, Record<1>));
    EXPECT_FALSE(Vu_RegisterProgram(VU_PROGRAM_ID_COUNT, Record<1>));
    EXPECT_EQ(Gs_GetStats().nErrors, 2u);
    EXPECT_TRUE(g_runs.empty());
    // Code addresses wrap at the unit's size.
    ASSERT_TRUE(Vu_RegisterProgram(7, Record<7>));
    Vu_LoadCode(VU0, VU0_CODE_SLOTS + 3, 1, 7);
    EXPECT_EQ(Vu_CodeAt(VU0, 3), 7u);
    EXPECT_TRUE(Vu0_CallMicro(3));
}

uint32_t Comp(const Gs_tQword& q, int c)
{
    return uint32_t((c < 2 ? q.lo : q.hi) >> ((c & 1) * 32));
}

TEST(GsVu, Vif0UnpacksV416WithTheRowOffsetIntoUnitZero)
{
    Begin();
    // The packed-vertex set-up: STCYCL 1/1, STROW 0x4B000000, offset mode, V4-16 unsigned.
    const uint16_t v[4] = {0, 1, 0x8000, 0xFFFF};
    uint32_t d0, d1;
    std::memcpy(&d0, v, 4);
    std::memcpy(&d1, v + 2, 4);
    Send(VIF0, {Vif_Code(VIF_STCYCL, 0, 0x0101), Vif_Code(VIF_STROW, 0, 0), 0x4B000000u,
                0x4B000000u, 0x4B000000u, 0x4B000000u, Vif_Code(VIF_STMOD, 0, 1),
                Vif_Unpack(VIF_V4_16, 1, 0x80, true), d0, d1,
                // Addresses wrap at unit 0's 256 quadwords.
                Vif_Code(VIF_STMOD, 0, 0), Vif_Unpack(VIF_S_32, 1, 0x105), 77});
    const Gs_tQword q = Vu_Qword(VU0, 0x80);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(std::bit_cast<float>(Comp(q, c)), 8388608.0f + float(v[c])) << c;
    EXPECT_EQ(Comp(Vu_Qword(VU0, 5), 0), 77u);
    EXPECT_EQ(Comp(Vu_Qword(VU1, 0x80), 0), 0u);  // unit 1 untouched
}

// Unit 1 program that kicks the packet at quadword 0x10.
void KickAt10(Vu_eUnit, uint32_t, const Vif_tRegs&)
{
    Vu_XgKick(0x10);
}

TEST(GsVu, XgKickedPacketDrawsATriangle)
{
    Begin();
    ASSERT_TRUE(Vu_RegisterProgram(9, KickAt10));
    // A Gouraud triangle as a PACKED packet (PRIM in the tag), unpacked into unit-1 memory.
    std::vector<Gs_tQword> pkt = {
        {Gif_TagLo(1, false, true, Prim(GS_PRIM_TRIANGLE, true, false, false), GIF_FLG_PACKED, 6),
         0x515151},
    };
    const int xy[3][2] = {{4, 6}, {60, 14}, {22, 58}};
    const uint32_t rgb[3][3] = {{250, 30, 30}, {30, 250, 30}, {30, 30, 250}};
    for (int i = 0; i < 3; ++i)
    {
        pkt.push_back({rgb[i][0] | (uint64_t{rgb[i][1]} << 32), rgb[i][2] | (0x80ull << 32)});
        pkt.push_back({uint64_t(xy[i][0] * 16) | (uint64_t(xy[i][1] * 16) << 32), 0});
    }
    pkt.push_back({Gif_TagLo(0, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_NOP});
    std::vector<uint32_t> w = Mpg(0, 1, 9);
    w.push_back(Vif_Code(VIF_STCYCL, 0, 0x0101));
    w.push_back(Vif_Unpack(VIF_V4_32, uint32_t(pkt.size()), 0x10));
    std::vector<uint32_t> data(pkt.size() * 4);
    std::memcpy(data.data(), pkt.data(), pkt.size() * 16);
    w.insert(w.end(), data.begin(), data.end());
    w.push_back(Vif_Code(VIF_MSCAL, 0, 0));
    Send(VIF1, w);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    EXPECT_EQ(CheckGolden("xgkick_triangle"), "");
    // The same packet wrapping past the end of unit-1 memory draws the same.
    Begin();
    const uint32_t wrapAt = VU1_MEM_QWORDS - 3;
    for (size_t i = 0; i < pkt.size(); ++i)
        Vu_Qword(VU1, wrapAt + uint32_t(i)) = pkt[i];
    Vu_XgKick(wrapAt);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    EXPECT_EQ(CheckGolden("xgkick_triangle"), "");

    // A packet without an end never leaves unit-1 memory.
    Gs_SetQuiet(true);
    const auto before = Gs_GetStats().nPrimitives;
    for (uint32_t i = 0; i < VU1_MEM_QWORDS; ++i)
        Vu_Qword(VU1, i) = {Gif_TagLo(0, false, false, 0, GIF_FLG_PACKED, 1), 0};
    Vu_XgKick(0);
    EXPECT_EQ(Gs_GetStats().nErrors, 1u);
    EXPECT_EQ(Gs_GetStats().nPrimitives, before);
}

TEST(GsSpr, NormalAndChainTransfersAreCutAtTheirBounds)
{
    Begin();
    Gs_SetQuiet(true);
    std::vector<Gs_tQword> q(4);
    for (uint32_t i = 0; i < 4; ++i)
        q[i] = {0x1000u + i, 0x2000u + i};
    const uint32_t src = Put(q);
    // Normal mode both ways, the scratchpad address wrapping at 16 KiB.
    EXPECT_EQ(Dma_ToSpr(src, DMA_SPR_BYTES - 32, 4), 4u);
    EXPECT_EQ(std::memcmp(Dma_Spr(), &q[2], 32), 0);
    const uint32_t dst = Dma_Alloc(64);
    EXPECT_EQ(Dma_FromSpr(DMA_SPR_BYTES - 32, dst, 4), 4u);
    EXPECT_EQ(std::memcmp(Dma_Ptr(dst, 64), q.data(), 64), 0);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);

    // toSPR chain: cnt then ref then end, landing one after the other.
    const uint32_t ref = Put({q[3]});
    const uint32_t chain =
        Put({Dma_Tag(DMA_CNT, 1, 0), q[0], Dma_Tag(DMA_REF, 1, ref), Dma_Tag(DMA_END, 1, 0), q[1]});
    EXPECT_EQ(Dma_WalkToSpr(chain, 0x100), 3u);
    EXPECT_EQ(std::memcmp(Dma_Spr() + 0x100, &q[0], 16), 0);
    EXPECT_EQ(std::memcmp(Dma_Spr() + 0x110, &q[3], 16), 0);
    EXPECT_EQ(std::memcmp(Dma_Spr() + 0x120, &q[1], 16), 0);

    // fromSPR chain: a cnt tag then an end tag, each followed by its data in the scratchpad.
    const uint32_t out = Dma_Alloc(48);
    const Gs_tQword dchain[5] = {Dma_Tag(0, 2, out), q[2], q[3], Dma_Tag(7, 1, out + 32), q[0]};
    std::memcpy(Dma_Spr() + 0x200, dchain, sizeof(dchain));
    EXPECT_EQ(Dma_WalkFromSpr(0x200), 3u);
    EXPECT_EQ(std::memcmp(Dma_Ptr(out, 48), dchain + 1, 32), 0);
    EXPECT_EQ(std::memcmp(Dma_Ptr(out + 32, 16), &q[0], 16), 0);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);

    struct Case
    {
        const char* what;
        uint32_t (*run)();
        uint32_t moved;
    };
    const Case cases[] = {
        {"more than the scratchpad", [] { return Dma_ToSpr(16, 0, DMA_SPR_QWORDS + 5); },
         DMA_SPR_QWORDS},
        {"memory side past the end", [] { return Dma_FromSpr(0, DMA_MEMORY_BYTES - 32, 8); }, 2},
        {"memory side outside", [] { return Dma_ToSpr(DMA_MEMORY_BYTES, 0, 1); }, 0},
        {"chain that never ends",
         []
         {
             const Gs_tQword tag = Dma_Tag(0, 0, 16);
             for (uint32_t i = 0; i < DMA_SPR_QWORDS; ++i)
                 std::memcpy(Dma_Spr() + i * 16, &tag, 16);
             return Dma_WalkFromSpr(0);
         },
         0},
    };
    for (const auto& c : cases)
    {
        const auto errors = Gs_GetStats().nErrors;
        EXPECT_EQ(c.run(), c.moved) << c.what;
        EXPECT_EQ(Gs_GetStats().nErrors, errors + 1) << c.what;
    }
}

TEST(GsDma, WaitsAnswerAtOnceAndAStuckChannelTimesOut)
{
    Begin();
    for (Dma_eChannel ch : {DMA_CH_VIF0, DMA_CH_VIF1, DMA_CH_GIF, DMA_CH_FROMSPR, DMA_CH_TOSPR})
    {
        EXPECT_FALSE(Dma_IsBusy(ch));
        EXPECT_TRUE(Dma_Wait(ch, 0x2000000));
    }
    Dma_SetStuck(DMA_CH_FROMSPR, true);
    EXPECT_FALSE(Dma_Wait(DMA_CH_FROMSPR, 0x8000000));
    EXPECT_TRUE(Dma_Wait(DMA_CH_TOSPR, 0x8000000));
    Dma_SetStuck(DMA_CH_FROMSPR, false);
    EXPECT_TRUE(Dma_Wait(DMA_CH_FROMSPR, 1));
    Dma_SetInterruptMask(0x307);
    EXPECT_EQ(Dma_GetInterruptMask(), 0x307u);
    EXPECT_FALSE(Vu_IsBusy(VU0));
    EXPECT_FALSE(Vu_IsBusy(VU1));
}

TEST(GsDma, FreedPacketMemoryIsReusedAndMerged)
{
    Begin();
    const uint32_t base = Dma_GetAllocatedBytes();
    const uint32_t a = Dma_Alloc(100), b = Dma_Alloc(32), c = Dma_Alloc(16);
    EXPECT_EQ(b, a + 112);
    EXPECT_EQ(Dma_GetAllocatedBytes(), base + 160);
    Dma_Free(a);
    EXPECT_EQ(Dma_Alloc(64), a);  // first fit in the freed block
    Dma_Free(a);
    Dma_Free(b);
    EXPECT_EQ(Dma_Alloc(140), a);  // a and b merged
    Dma_Free(a);
    Dma_Free(c);
    EXPECT_EQ(Dma_GetAllocatedBytes(), base);
    EXPECT_EQ(Dma_Alloc(16), a);  // everything merged back into the top
    Gs_SetQuiet(true);
    Dma_Free(a + 16);  // never handed out
    EXPECT_EQ(Gs_GetStats().nErrors, 1u);
    EXPECT_EQ(Dma_Alloc(DMA_MEMORY_BYTES), 0u);
}

}  // namespace
