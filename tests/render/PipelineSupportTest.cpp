// Hardware support of the skinned-mesh renderer and its vector-unit programs.
#include "src/render/PipelineSupport.h"
#include "src/render/vu/CustomFXPRS.h"
#include "src/render/vu/SkinPrograms.h"
#include "src/render/vu/VuPrograms.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Vif.h"
#include "platform/gs/Vu.h"
#include "platform/rw/RwSky.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

namespace
{

void Fresh()
{
    Gs_Reset();
    Dma_Reset();
    Gs_SetQuiet(false);
    VuPrograms_Register();
}

uint32_t Lane(const Gs_tQword& q, int i)
{
    return uint32_t((i < 2 ? q.lo : q.hi) >> ((i & 1) * 32));
}
float F(const Gs_tQword& q, int i)
{
    return std::bit_cast<float>(Lane(q, i));
}
Gs_tQword Fq(float a, float b, float c, float d)
{
    return {std::bit_cast<uint32_t>(a) | (uint64_t{std::bit_cast<uint32_t>(b)} << 32),
            std::bit_cast<uint32_t>(c) | (uint64_t{std::bit_cast<uint32_t>(d)} << 32)};
}
Gs_tQword Iq(uint32_t a, uint32_t b, uint32_t c = 0, uint32_t d = 0)
{
    return {a | (uint64_t{b} << 32), c | (uint64_t{d} << 32)};
}

TEST(PipelineSupport, ScratchpadSaveAndRestoreRoundTripOnBothPaths)
{
    for (int bDma : {1, 0})
    {
        SCOPED_TRACE(bDma ? "DMA channels" : "CPU copy");
        Fresh();
        useDMAFrom = useDMATo = bDma;
        for (uint32_t i = 0; i < DMA_SPR_BYTES; ++i)
            Dma_Spr()[i] = uint8_t(i * 7 + (i >> 8));
        const std::vector<uint8_t> before(Dma_Spr(), Dma_Spr() + DMA_SPR_BYTES);
        EXPECT_EQ(pipeline_SaveSPAD(), 0);
        std::memset(Dma_Spr(), 0xEE, DMA_SPR_BYTES);
        ASSERT_NE(spad_buff(), nullptr);
        EXPECT_EQ(std::memcmp(spad_buff(), before.data(), DMA_SPR_BYTES), 0);
        EXPECT_EQ(pipeline_RestoreSPAD(), 0);
        EXPECT_EQ(std::memcmp(Dma_Spr(), before.data(), DMA_SPR_BYTES), 0);
    }
    useDMAFrom = useDMATo = 1;
    // A channel that never clears: the wait runs out and says so.
    Dma_SetStuck(DMA_CH_FROMSPR, true);
    EXPECT_EQ(pipeline_SaveSPAD(), 1);
    EXPECT_EQ(pipeline_RestoreSPAD(), 0);
    Dma_SetStuck(DMA_CH_FROMSPR, false);
}

TEST(PipelineSupport, InitVifSetsTheRowOffsetOnBothUnits)
{
    Fresh();
    transform_InitVIF();
    uint32_t head[4];
    std::memcpy(head, Dma_Spr() + 0x3040, 16);
    EXPECT_EQ(head[2], Vif_Code(VIF_STCYCL, 0, 0x0101));
    for (Vif_eChannel ch : {VIF0, VIF1})
    {
        const Vif_tRegs& r = Vif_GetRegs(ch);
        EXPECT_EQ(r.cl, 1u);
        EXPECT_EQ(r.wl, 1u);
        for (uint32_t row : r.row)
            EXPECT_EQ(row, 0x4B000000u);
        const uint16_t v[4] = {0, 7, 0x8000, 0xFFFF};
        uint32_t w[4] = {Vif_Code(VIF_STMOD, 0, 1), Vif_Unpack(VIF_V4_16, 1, 0x80, true)};
        std::memcpy(w + 2, v, 8);
        Vif_Feed(ch, w, 4);
        const Gs_tQword q = Vu_Qword(ch == VIF0 ? VU0 : VU1, 0x80);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(F(q, c), 8388608.0f + float(v[c]));
    }
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
}

TEST(PipelineSupport, ProgramUploadsFillTheirUnitsCodeAndClearTheKitsRecord)
{
    Fresh();
    skyUploadedCode = 0x1234;
    const uint32_t swaps = Dma_GetSwapCount();
    pipeline_KillRenderware();
    EXPECT_EQ(Dma_GetSwapCount(), swaps + 2);
    pipeline_vu1Init();
    EXPECT_EQ(skyUploadedCode, 0u);
    EXPECT_EQ(Vu_CodeAt(VU1, VU1PROGRAM_TRANSFORM), VUPROGRAM_VU1);
    EXPECT_EQ(Vu_CodeAt(VU1, 0x7FF), VUPROGRAM_VU1);
    EXPECT_EQ(Vu_CodeAt(VU1, 0x3FF), 0u);  // the kit's code space stays the kit's
    skyUploadedCode = 0x1234;
    pipeline_vu0TransInit();
    EXPECT_EQ(skyUploadedCode, 0x1234u);
    EXPECT_EQ(Vu_CodeAt(VU0, VU0PROGRAM_STRIP), VUPROGRAM_VU0);
    // The stadium program's chain loads the kit's half of unit 1.
    Dma_WalkVif1(CustomFXPRS());
    EXPECT_EQ(Vu_CodeAt(VU1, 0), VUPROGRAM_CUSTOMFXPRS);
    EXPECT_EQ(Vu_CodeAt(VU1, 0x400), VUPROGRAM_VU1);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    // Chains are rebuilt after the packet memory was reset.
    Fresh();
    pipeline_vu1Init();
    EXPECT_EQ(Vu_CodeAt(VU1, VU1PROGRAM_STRIP), VUPROGRAM_VU1);
}

TEST(SkinPrograms, MeasureClasses)
{
    const struct
    {
        float m;
        uint32_t cls;
    } cases[] = {{2.0f, 63},
                 {1.0f, 63},
                 {0.5f, 63},
                 {0.49f, 62},
                 {0.125f, 62},
                 {1 / 32.f, 61},
                 {1 / 32768.f, 56},
                 {1 / 40000.f, 55},
                 {0.0f, 55},
                 {-1.0f, 55},
                 {std::bit_cast<float>(0x7FC00000u), 55}};
    for (const auto& c : cases)
        EXPECT_EQ(SkinPrograms_Class(c.m), c.cls) << c.m;
}

TEST(SkinPrograms, TagEntriesFromTheClassesOfAStripRecord)
{
    const struct
    {
        uint32_t prev, cls[4];
        uint32_t b1, b2;
    } cases[] = {
        {60, {61, 62, 63, 62}, 0, 0},   // every class new, all drawn
        {61, {61, 61, 61, 61}, 5, 5},   // one class throughout: TEX0 written by no vertex
        {61, {55, 55, 61, 61}, 14, 1},  // two undrawn vertices, then a change of class
        {55, {55, 61, 55, 55}, 9, 11},  // 1 same as before and undrawn; 3 and 4 undrawn, same
        {62, {63, 55, 61, 61}, 2, 1},   // 2 undrawn; 3 writes its TEX0 again
        {63, {63, 63, 55, 63}, 5, 2},   // 3 undrawn; 4 differs from 3
    };
    for (const auto& c : cases)
    {
        uint32_t b1 = 0, b2 = 0;
        SkinPrograms_TagEntries(c.prev, c.cls, &b1, &b2);
        EXPECT_EQ(b1, c.b1) << c.prev << ' ' << c.cls[0] << ' ' << c.cls[1];
        EXPECT_EQ(b2, c.b2) << c.cls[2] << ' ' << c.cls[3];
    }
}

// One pack per unit: raw position u16 values become screen offsets through a matrix that
// undoes the ROW offset; the hemisphere term k = 1 everywhere.
void LoadPack(Vu_eUnit u, float wScale, const uint16_t (&x)[4])
{
    Vu_Qword(u, VUSKIN_RUNLIST) = Iq((31u << 8) | 5u, 0);  // one entry, matrix at 5
    Vu_Qword(u, 5) = Fq(1, 0, 0, -8388608.0f);             // RX
    Vu_Qword(u, 6) = Fq(0, 1, 0, -8388608.0f);             // RY
    Vu_Qword(u, 7) = Fq(0, 0, 0, wScale);                  // RW
    Vu_Qword(u, 8) = Fq(0, 0, 0, 0);                       // D: no directional term
    Vu_Qword(u, 9) = Fq(0, 0, 0, 1);                       // H: k = 1
    const float base = 8388608.0f;
    Vu_Qword(u, VUSKIN_PACKS + 0) = Fq(base + x[0], base + x[1], base + x[2], base + x[3]);
    Vu_Qword(u, VUSKIN_PACKS + 1) = Fq(base + 2, base + 2, base + 2, base + 2);
}

TEST(SkinPrograms, TransformStepHandsBothUnitsVerticesToTheCpu)
{
    Fresh();
    pipeline_vu1Init();
    pipeline_vu0TransInit();
    LoadPack(VU0, 4.0f, {0, 16, 32, 48});
    LoadPack(VU1, 0.5f, {100, 200, 300, 400});  // W below 1 is taken as 1
    // colourData: h = (10, 20, 30), b = (100, 250, 200); gScale 1000, depth shift 6.
    Vu_Qword(VU0, VUSKIN_LIGHTING + 0) = Fq(10, 100, 20, 250);
    Vu_Qword(VU0, VUSKIN_LIGHTING + 1) = Fq(30, 200, 1000, 6);
    Vu_Qword(VU0, VUSKIN_LIGHTING + 2) = Fq(0, 0, 0, 0);
    Vu_Qword(VU0, VUSKIN_CONTROL) = Iq(1, 0x40);
    ASSERT_TRUE(Vu_Start(VU1, VU1PROGRAM_TRANSFORM, Vif_GetRegs(VIF1)));
    ASSERT_TRUE(Vu0_CallMicro(VU0PROGRAM_TRANSFORM));
    struct Want
    {
        int k;
        float sx;
        uint32_t z;
    };
    const Want want[] = {{0, 526336.0f + 0 / 4.0f, 256},
                         {3, 526336.0f + 48 / 4.0f, 256},
                         {4, 526336.0f + 100, 1006},
                         {7, 526336.0f + 400, 1006}};
    for (const auto& w : want)
    {
        SCOPED_TRACE(w.k);
        const Gs_tQword pos = Vu_Qword(VU0, VUSKIN_RESULT + 2 * w.k);
        const Gs_tQword col = Vu_Qword(VU0, VUSKIN_RESULT + 2 * w.k + 1);
        EXPECT_EQ(F(pos, 0), w.sx);
        EXPECT_EQ(F(pos, 2), w.sx);
        EXPECT_EQ(F(pos, 1), 526336.0f + 2.0f / (w.k < 4 ? 4.0f : 1.0f));
        // Red 110, green 255 (270 clamped), blue 230, alpha the model's, Q 1.0.
        EXPECT_EQ(col.lo,
                  110u | (255u << 8) | (230u << 16) | (0x40u << 24) | (uint64_t{0x3F800000} << 32));
        EXPECT_EQ(col.hi & 0xFFFF, std::bit_cast<uint32_t>(w.sx) & 0xFFFF);
        EXPECT_EQ(uint32_t(col.hi >> 32), w.z);
    }
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
}

TEST(SkinPrograms, StripDrawsOnlyFrontFacingTrianglesAndWritesTex0OnClassChanges)
{
    Fresh();
    pipeline_vu1Init();
    pipeline_vu0TransInit();
    // Tag table into unit 1 through VIF1, TEX0 table in unit 0 (entry i = 0x100 + i).
    const uint32_t tags = Dma_Alloc(21 * 16);
    VuPrograms_BuildGifTagTable(static_cast<Gs_tQword*>(Dma_Ptr(tags, 21 * 16)), false);
    Dma_WalkVif1(tags);
    for (uint32_t i = 0; i < 10; ++i)
        Vu_Qword(VU0, VUSKIN_TEX0_TABLE + i) = {0x100 + i, 0};
    // A zigzag strip of eight vertices. The stored inverse areas alternate in sign with the
    // strip's winding; strip vertex 6 has the wrong sign (back-facing).
    const float xy[8][2] = {{0, 0},  {0, 16},  {16, 0}, {16, 16},
                            {32, 0}, {32, 16}, {48, 0}, {48, 16}};
    const float inv[8] = {1,          1,           1.0f / 512,  -1.0f / 512,
                          1.0f / 512, -1.0f / 512, -1.0f / 512, -1.0f / 256};
    Vu_Qword(VU0, VUSKIN_STRIP_TEXOFFSET) = Fq(0, 0, 0.25f, 0.5f);
    Vu_Qword(VU0, VUSKIN_STRIP_BASE) = Iq(0xE0, 2);
    const uint64_t before = Gs_GetStats().nPrimitives;
    ASSERT_TRUE(Vu_Start(VU1, VU1PROGRAM_STRIP, Vif_GetRegs(VIF1)));
    for (int r = 0; r < 2; ++r)
    {
        for (int i = 0; i < 4; ++i)
        {
            const int k = r * 4 + i;
            const float sx = 526336.0f + xy[k][0], sy = 526336.0f + xy[k][1];
            Vu_Qword(VU0, VUSKIN_STRIP_POS + i) = Fq(sx, sy, sx, sy);
            Vu_Qword(VU0, VUSKIN_STRIP_COLOUR +
                              i) = {0x80808080u | (uint64_t{0x3F800000} << 32),
                                    (std::bit_cast<uint32_t>(sx) & 0xFFFF) |
                                        ((std::bit_cast<uint32_t>(sy) & 0xFFFF) << 16)};
            Vu_Qword(VU0, VUSKIN_STRIP_TEX + i) = Fq(9, 9, 0.5f, 0.25f);
        }
        Vu_Qword(VU0, VUSKIN_STRIP_INVAREA) =
            Fq(inv[r * 4], inv[r * 4 + 1], inv[r * 4 + 2], inv[r * 4 + 3]);
        ASSERT_TRUE(Vu0_CallMicro(VU0PROGRAM_STRIP));
    }
    // Strip vertices 2..7 close triangles; 6 is back-facing. Cross products of +-256 times the
    // inverse areas give 0.5 (class 63); vertex 7's measure is exactly 1.0 (class 63 too).
    EXPECT_EQ(Gs_GetStats().nPrimitives - before, 5u);
    const Gs_tQword tag0 = Vu_Qword(VU1, 0xE2);
    auto reg = [&](const Gs_tQword& t, int v, int r)
    { return uint32_t(t.hi >> (4 * (v * 4 + r))) & 0xF; };
    EXPECT_EQ(reg(tag0, 0, 0), GIF_REG_TEX0_1);  // first vertex: no class before it
    EXPECT_EQ(reg(tag0, 0, 3), GIF_REG_XYZ3);
    EXPECT_EQ(reg(tag0, 1, 0), GIF_REG_NOP);  // same class (55) as the one before
    EXPECT_EQ(reg(tag0, 1, 3), GIF_REG_XYZ3);
    EXPECT_EQ(reg(tag0, 2, 0), GIF_REG_TEX0_1);  // 55 -> 63
    EXPECT_EQ(reg(tag0, 2, 3), GIF_REG_XYZ2);
    EXPECT_EQ(reg(tag0, 3, 0), GIF_REG_NOP);
    const Gs_tQword tag1 = Vu_Qword(VU1, 0xE2 + 9);
    EXPECT_EQ(reg(tag1, 0, 0), GIF_REG_NOP);  // class 63 as the record before ended
    EXPECT_EQ(reg(tag1, 1, 0), GIF_REG_NOP);
    EXPECT_EQ(reg(tag1, 2, 0), GIF_REG_TEX0_1);  // the back-facing vertex: class 55
    EXPECT_EQ(reg(tag1, 2, 3), GIF_REG_XYZ3);
    EXPECT_EQ(reg(tag1, 3, 0), GIF_REG_TEX0_1);  // the first drawn vertex after it
    EXPECT_EQ(reg(tag1, 3, 3), GIF_REG_XYZ2);
    // The vertex data: TEX0 of class 63 (entry 9) and S, T from the second pair plus offset.
    const Gs_tQword v3 = Vu_Qword(VU1, 0xE3 + 2 * 2);
    EXPECT_EQ(v3.lo, 0x109u);
    EXPECT_EQ(F(v3, 2), 0.75f);
    EXPECT_EQ(F(v3, 3), 0.75f);
    EXPECT_EQ(Gs_ReadReg(GS_PRIM) & 0x7FF, 0x5Cu);
    EXPECT_EQ(Gs_ReadReg(GS_TEX0_1), 0x109u);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
}

}  // namespace

namespace
{

// One vertex of the stadium program's buffer at `top`.
void PutVertex(uint32_t top, uint32_t i, float x, float y, uint32_t ctrl, float w)
{
    Vu_Qword(VU1, top + 1 + 3 * i) = Fq(x, y, 0.5f, 0);
    Vu_Qword(VU1, top + 2 + 3 * i) = {std::bit_cast<uint32_t>(x / 64.0f) |
                                          (uint64_t{std::bit_cast<uint32_t>(y / 64.0f)} << 32),
                                      ctrl | (uint64_t{std::bit_cast<uint32_t>(w)} << 32)};
    Vu_Qword(VU1, top + 3 + 3 * i) = Iq(128, 64, 32, 128);
}

TEST(CustomFXPRS, TrianglesTakeTheirMipClassAndBackFacesAreNotDrawn)
{
    Fresh();
    Dma_WalkVif1(CustomFXPRS());
    // Screen = position (W = 1), Z scaled by 1000; TEX0 entry i = 0x200 + i; the usage slot of
    // the texture is word 2, lane 1.
    Vu_Qword(VU1, CUSTOMFXPRS_MATRIX + 0) = Fq(1, 0, 0, 0);
    Vu_Qword(VU1, CUSTOMFXPRS_MATRIX + 1) = Fq(0, 1, 0, 0);
    Vu_Qword(VU1, CUSTOMFXPRS_MATRIX + 2) = Fq(0, 0, 1000, 0);
    Vu_Qword(VU1, CUSTOMFXPRS_MATRIX + 3) = Fq(0, 0, 0, 1);
    // Everything inside the clip pair; clipper off.
    Vu_Qword(VU1, CUSTOMFXPRS_CLIP) = Fq(0, 0, 0.5f, 0);
    Vu_Qword(VU1, CUSTOMFXPRS_CLIP + 1) = Fq(4000, 4000, 2, 0);
    Vu_Qword(VU1, CUSTOMFXPRS_SWITCHES) = Iq(0, 0);
    for (uint32_t i = 0; i < 10; ++i)
        Vu_Qword(VU1, CUSTOMFXPRS_TEX0_TABLE + i) = {0x200 + i, 0};
    Vu_Qword(VU1, CUSTOMFXPRS_VUDATA) = Iq(0x10005, (1 << 2) | 2);
    Vu_Qword(VU1, CUSTOMFXPRS_DEPTH) = Fq(0, 0, 6, 0);
    Vu_Qword(VU1, CUSTOMFXPRS_GIFTAG).lo = Gif_TagLo(0, false, true, 0x13, GIF_FLG_PACKED, 10);
    Vu_Qword(VU1, CUSTOMFXPRS_GIFTAG).hi =
        GIF_REG_ST | (GIF_REG_RGBAQ << 4) | (GIF_REG_XYZF2 << 8) | (GIF_REG_ST << 12) |
        (GIF_REG_RGBAQ << 16) | (GIF_REG_XYZF2 << 20) | (uint64_t{GIF_REG_TEX0_1} << 24) |
        (uint64_t{GIF_REG_ST} << 28) | (uint64_t{GIF_REG_RGBAQ} << 32) |
        (uint64_t{GIF_REG_XYZF2} << 36);
    // Group 1: a quad whose triangles reach classes 63 (m = 900/1024) and 62 (900/4096).
    // Group 2: the same quad with its second triangle's term of the wrong sign (back-facing).
    const uint32_t top = 300;
    const float quad[4][2] = {{10, 10}, {10, 40}, {40, 10}, {40, 40}};
    const float aW[2][2] = {{-1.0f / 1024, 1.0f / 4096}, {-1.0f / 1024, -1.0f / 4096}};
    for (uint32_t g = 0; g < 2; ++g)
        for (uint32_t k = 0; k < 4; ++k)
            PutVertex(top, 4 * g + k, quad[k][0], quad[k][1], k == 0 ? CUSTOMFXPRS_QUADS : 9u,
                      k >= 2 ? aW[g][k - 2] : 0.0f);
    Vu_Qword(VU1, top) = Iq(8, 0);
    const uint32_t w[2] = {Vif_Code(VIF_BASE, 0, top), Vif_Code(VIF_OFFSET, 0, 0)};
    Vif_Feed(VIF1, w, 2);
    const uint64_t before = Gs_GetStats().nPrimitives;
    const uint32_t mscal = Vif_Code(VIF_MSCAL, 0, 0);
    Vif_Feed(VIF1, &mscal, 1);
    EXPECT_EQ(Gs_GetStats().nPrimitives - before, 3u);
    EXPECT_EQ(Vu_Qword(VU1, CUSTOMFXPRS_PACKET + 1 + 6).lo, 0x209u);       // class 63
    EXPECT_EQ(Vu_Qword(VU1, CUSTOMFXPRS_PACKET + 1 + 10 + 6).lo, 0x208u);  // class 62
    const Gs_tQword last = Vu_Qword(VU1, CUSTOMFXPRS_PACKET + 1 + 39);
    EXPECT_EQ(Lane(last, 3) & 0x8000, 0x8000u);  // ADC on the back face's third vertex
    EXPECT_EQ(Lane(last, 2) >> 4, 506u);         // 0.5 x 1000 + 6
    EXPECT_EQ(Lane(Vu_Qword(VU1, CUSTOMFXPRS_USAGE + 2), 1), 5u);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
}

}  // namespace
