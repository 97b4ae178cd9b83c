// The stadium atomic pipeline: instancing, texel areas, the bridges' packets and what they draw.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "tests/render/KitSetup.h"
#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/gs/Vif.h"
#include "platform/gs/Vu.h"
#include "platform/rw/RpPS2All.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RxPipeline.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/vu/CustomFXPRS.h"
#include "src/render/vu/VuPrograms.h"
#include "src/texture/MipmapTex0.h"
#include "src/texture/ZUDTexture.h"

namespace
{

uint32_t Bits(float f)
{
    return std::bit_cast<uint32_t>(f);
}

Gs_tQword Words(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return {a | (uint64_t{b} << 32), c | (uint64_t{d} << 32)};
}

uint32_t Lane(const Gs_tQword& q, int i)
{
    return static_cast<uint32_t>((i < 2 ? q.lo : q.hi) >> ((i & 1) * 32));
}

TEST(TexelArea, BiasDegenerateCoordinatesAndZeroWidth)
{
    struct Case
    {
        RwTexCoords a, b, c;
        RwReal w, bias, area, inverse;
    } cases[] = {
        // Half a texel-unit square on 256 texels: A = 0.25, S = 16384.
        {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, 256, 1.0f, 1.0f / 65536, 1.0f / 16384},
        // "P_": the bias halves both terms.
        {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, 256, 0.5f, 0.5f / 65536, 0.5f / 16384},
        // The other winding: both signs turned, the terms stay positive.
        {{0, 0}, {0.5f, 0.5f}, {0.5f, 0}, 256, 1.0f, 1.0f / 65536, 1.0f / 16384},
        // Degenerate in texture space, and a texture of width 0: 1.0 both.
        {{0.3f, 0.3f}, {0.3f, 0.3f}, {0.7f, 0.1f}, 256, 1.0f, 1.0f, 1.0f},
        {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, 0, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        RwReal out[2];
        CalculateTexelArea(c.a, c.b, c.c, c.w, c.bias, out);
        EXPECT_FLOAT_EQ(out[0], c.area);
        EXPECT_FLOAT_EQ(out[1], c.inverse);
    }
}

TEST(UsageTable, TheEntryTheProgramWritesForEveryIndexCode)
{
    // Quadword 961 + (v & 3), lane (v >> 2) & 3: every 4-bit code names its own entry, and high
    // bits never index past the 16 words.
    for (uint32_t v = 0; v < 64; ++v)
    {
        const uint32_t e = PS2AtomicPipe_UsageIndex(v);
        EXPECT_LT(e, 16u);
        EXPECT_EQ(e, (v & 3) * 4 + ((v >> 2) & 3));
    }
}

// A started kit with the compressed-texture plugin, the programs and the pipeline, and a
// 640 x 448 camera at the origin looking along +z.
class StadiumPipe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kitsetup::Start(0, ZUDTexturePluginAttach));
        VuPrograms_Register();
        ASSERT_EQ(PS2AtomicPipe_Open(), 1);
        raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
        zRaster = RwRasterCreate(640, 448, 0, rwRASTERTYPEZBUFFER);
        camera = RwCameraCreate();
        RwCameraSetRaster(camera, raster);
        RwCameraSetZRaster(camera, zRaster);
        RwCameraSetFrame(camera, RwFrameCreate());
        const RwV2d window = {1.0f, 1.0f};
        RwCameraSetViewWindow(camera, &window);
        RwCameraSetNearClipPlane(camera, 1.0f);
        RwCameraSetFarClipPlane(camera, 1000.0f);
        ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
        const RwRGBA black = {0, 0, 0, 255};
        RwCameraClear(camera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
        RwRenderStateSet(rwRENDERSTATEZTESTENABLE, reinterpret_cast<void*>(intptr_t{1}));
        RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(intptr_t{1}));
    }
    void TearDown() override
    {
        RwCameraEndUpdate(camera);
        for (RpAtomic* a : atomics)
        {
            RwFrame* f = RpAtomicGetFrame(a);
            RpAtomicDestroy(a);
            RwFrameDestroy(f);
        }
        for (RwTexture* t : textures)
            RwTextureDestroy(t);
        RwFrame* f = RwCameraGetFrame(camera);
        RwCameraDestroy(camera);
        RwFrameDestroy(f);
        RwRasterDestroy(raster);
        RwRasterDestroy(zRaster);
        PS2AtomicPipe_Close();
        kitsetup::Stop();
    }

    RwTexture* Texture(const char* name, uint32_t rgba, int size = 16)
    {
        RwRaster* r = RwRasterCreate(size, size, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
        uint8_t* p = RwRasterLock(r, 0, rwRASTERLOCKWRITE);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                std::memcpy(p + y * r->stride + 4 * x, &rgba, 4);
        RwRasterUnlock(r);
        RwTexture* t = RwTextureCreate(r);
        RwTextureSetName(t, name);
        textures.push_back(t);
        return t;
    }

    // A quad at depth z over the square of half size h (camera units), as one group of four
    // (strip order, facing the camera), pre-lit, textured.
    RpAtomic* Quad(RwTexture* texture, RwReal z, RwReal h, RwRGBA colour,
                   std::vector<RwUInt16> indices = {0, 1, 2, 3})
    {
        RpGeometry* g =
            RpGeometryCreate(4, 0, rpGEOMETRYPOSITIONS | rpGEOMETRYTEXTURED | rpGEOMETRYPRELIT);
        const RwV3d v[4] = {{-h, -h, z}, {h, -h, z}, {-h, h, z}, {h, h, z}};
        const RwTexCoords uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int k = 0; k < 4; ++k)
        {
            g->morphTarget[0].verts[k] = v[k];
            g->texCoords[0][k] = uv[k];
            g->preLitLum[k] = colour;
        }
        RpMaterial* m = RpMaterialCreate();
        RpMaterialSetTexture(m, texture);
        RpGeometryAddMaterial(g, m);
        RpMaterialDestroy(m);
        auto* header = static_cast<RpMeshHeader*>(RwCalloc(1, sizeof(RpMeshHeader)));
        header->flags = rpMESHHEADERUNINDEXED;
        header->numMeshes = 1;
        header->meshes = static_cast<RpMesh*>(RwCalloc(1, sizeof(RpMesh)));
        header->meshes[0].indices =
            static_cast<RwUInt16*>(RwCalloc(indices.size() + 1, sizeof(RwUInt16)));
        std::copy(indices.begin(), indices.end(), header->meshes[0].indices);
        header->meshes[0].numIndices = RwUInt32(indices.size());
        header->meshes[0].material = g->matList.materials[0];
        header->totalIndicesInMesh = RwUInt32(indices.size());
        g->mesh = header;
        RpAtomic* a = RpAtomicCreate();
        RpAtomicSetGeometry(a, g, 0);
        RpGeometryDestroy(g);
        RpAtomicSetFrame(a, RwFrameCreate());
        EXPECT_EQ(PS2AtomicPipe_Enable(a), a);
        atomics.push_back(a);
        return a;
    }

    uint32_t Pixel(int x, int y)
    {
        const Gs_tDisplay& d = Gs_GetDisplay();
        std::vector<uint32_t> px(size_t(d.width) * size_t(d.height));
        EXPECT_TRUE(Gs_ReadDisplayRGBA(px.data(), d.width, d.height));
        return px[size_t(y) * size_t(d.width) + size_t(x)];
    }

    RwRaster* raster = nullptr;
    RwRaster* zRaster = nullptr;
    RwCamera* camera = nullptr;
    std::vector<RpAtomic*> atomics;
    std::vector<RwTexture*> textures;
};

TEST_F(StadiumPipe, EnableChoosesTheLightmapPipelineForLmTextures)
{
    RpAtomic* base = Quad(Texture("P_grass", 0xFF40A040), 100, 20, {255, 255, 255, 255});
    RpAtomic* lm = Quad(Texture("lm_field", 0xFF808080), 100, 20, {255, 255, 255, 255});
    EXPECT_EQ(RpAtomicGetPipeline(base), _PS2AtomicPipe_Data.pAtomicPipe);
    EXPECT_EQ(RpMaterialGetPipeline(base->geometry->matList.materials[0]),
              _PS2AtomicPipe_Data.pMatPipe);
    EXPECT_EQ(RpMaterialGetPipeline(lm->geometry->matList.materials[0]),
              _PS2AtomicPipe_Data.pMatPipeLightmap);
    // Before the pipelines exist nothing is switched.
    PS2AtomicPipe_Close();
    EXPECT_EQ(PS2AtomicPipe_Enable(base), nullptr);
    ASSERT_EQ(PS2AtomicPipe_Open(), 1);
}

TEST_F(StadiumPipe, InstancingWritesGroupsOfFourWithTheirControlWords)
{
    // Three groups: a quad, a triangle (last two equal), a quad; then two stray indices.
    RpAtomic* a = Quad(Texture("P_dirt", 0xFF406080, 64), 100, 20, {201, 100, 0, 255},
                       {0, 1, 2, 3, 0, 1, 2, 2, 1, 3, 2, 0, 3, 1});
    RxPS2AllPipeData pd{};
    pd.sourceObject = a;
    pd.geometry = a->geometry;
    pd.meshHeader = a->geometry->mesh;
    pd.mesh = &a->geometry->mesh->meshes[0];
    std::vector<float> pos(3 * 14);
    std::vector<uint32_t> tex(4 * 14);
    std::vector<uint8_t> col(4 * 14);
    void* clusters[3] = {pos.data(), tex.data(), col.data()};
    ASSERT_TRUE(PS2Instance_MeshInstance(&pd, clusters));
    EXPECT_EQ(pd.numVerts, 12u);  // the partial group is lost
    // Control words: 3 before the first equal pair, 12 from it on; the second vertex 9.
    EXPECT_EQ(tex[2], 3u);
    EXPECT_EQ(tex[4 + 2], 9u);
    EXPECT_EQ(tex[16 + 2], 12u);
    EXPECT_EQ(tex[32 + 2], 12u);
    // Area terms on 64 texels with the "P_" bias: (0,0) (1,0) (0,1) has A = 1.
    RwReal t[2];
    CalculateTexelArea({0, 0}, {1, 0}, {0, 1}, 64, 0.5f, t);
    EXPECT_EQ(tex[8 + 2], Bits(-t[0]));
    EXPECT_EQ(tex[8 + 3], Bits(t[1]));
    CalculateTexelArea({1, 0}, {0, 1}, {1, 1}, 64, 0.5f, t);
    EXPECT_EQ(tex[12 + 2], Bits(t[0]));
    EXPECT_EQ(tex[12 + 3], Bits(-t[1]));
    // Colours halved to the synthesizer's scale, rounding down after adding one.
    EXPECT_EQ(col[0], 101);
    EXPECT_EQ(col[1], 50);
    EXPECT_EQ(col[2], 0);
    EXPECT_EQ(col[3], 128);
    EXPECT_FLOAT_EQ(pos[3 * 3 + 0], 20.0f);

    // Refused: meshes without flag 0x100, without a texture.
    a->geometry->mesh->flags = 0;
    EXPECT_FALSE(PS2Instance_MeshInstance(&pd, clusters));
    a->geometry->mesh->flags = rpMESHHEADERUNINDEXED;
    RpMaterialSetTexture(a->geometry->matList.materials[0], nullptr);
    EXPECT_FALSE(PS2Instance_MeshInstance(&pd, clusters));
}

TEST_F(StadiumPipe, IndicesPastTheVerticesAreRefusedBeforeInstancing)
{
    RpAtomic* a = Quad(Texture("wall", 0xFF808080), 100, 20, {255, 255, 255, 255}, {0, 1, 2, 9});
    const uint64_t before = Gs_GetStats().nPrimitives;
    RpAtomicRender(a);
    RpAtomicRender(a);  // refused once, not tried again every frame
    EXPECT_EQ(Gs_GetStats().nPrimitives, before);
}

TEST_F(StadiumPipe, AQuadIsDrawnWithTheTexturesMipAndLightmapsMultiply)
{
    RpAtomic* base = Quad(Texture("grass", 0xFFFFFFFF), 200, 40, {200, 120, 40, 255});
    RpAtomic* lm = Quad(Texture("lm_shade", 0x40FFFFFF), 100, 10, {255, 255, 255, 255});
    // Texel alpha 0x40 is half (128 is opaque). The lightmap first and nearer: it writes no depth, so the field behind still draws; then
    // the lightmap again over it halves the colour (destination times source alpha).
    PS2AtomicPipe_BeginUpdate();
    RpAtomicRender(lm);
    _rwDMAClosePkt();
    EXPECT_EQ(Lane(Vu_Qword(VU1, CUSTOMFXPRS_DEPTH), 2), Bits(5.0f));  // the lightmap's shift
    const RwUInt32 drawn = _rxPS2AllMeshesDrawn();
    RpAtomicRender(base);
    _rwDMAClosePkt();  // sent, as the kit's next packet or swap would
    EXPECT_EQ(_rxPS2AllMeshesDrawn(), drawn + 1);
    EXPECT_EQ(Lane(Vu_Qword(VU1, CUSTOMFXPRS_DEPTH), 2), Bits(0.0f));
    const uint32_t outside = Pixel(320 + 40, 224);  // base only
    RpAtomicRender(lm);
    PS2AtomicPipe_EndUpdate();
    const uint32_t inside = Pixel(320, 224);
    EXPECT_NEAR(int(outside & 0xFF), 200, 3);
    EXPECT_NEAR(int((outside >> 8) & 0xFF), 120, 3);
    EXPECT_NEAR(int(inside & 0xFF), 100, 3);
    EXPECT_NEAR(int((inside >> 8) & 0xFF), 60, 3);
    // The blend and the depth writes are back as they were.
    intptr_t alpha = 0;
    RpSkyRenderStateGet(rpSKYRENDERSTATEALPHA_1, &alpha);
    EXPECT_NE(uint64_t(alpha), 0x89u | (uint64_t{0x80} << 32));
    EXPECT_EQ(RwRenderStateTable()[rwRENDERSTATEZWRITEENABLE], 1u);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
}

TEST_F(StadiumPipe, ABackFacingQuadIsNotDrawnAndUsageNeedsAClosePass)
{
    RwTexture* t = Texture("wall", 0xFFFFFFFF, 256);
    ZUDTextureGetExtension(t)->vuData[0] = 0x0004;
    ZUDTextureGetExtension(t)->vuData[1] = (2 << 2) | 1;  // word 962, lane 2: entry 6
    // Seen from behind (the quad's far side): nothing drawn.
    RpAtomic* back = Quad(t, 100, 20, {255, 255, 255, 255}, {0, 2, 1, 3});
    PS2AtomicPipe_BeginUpdate();
    RpAtomicRender(back);
    PS2AtomicPipe_EndUpdate();
    EXPECT_EQ(Pixel(320, 224) & 0xFFFFFF, 0u);
    EXPECT_EQ(_PS2AtomicPipe_Data.usageTable[6], 0u);
    // Far away a 256-texel texture stays below class 62: no use recorded.
    RpAtomic* far = Quad(t, 900, 20, {255, 255, 255, 255});
    PS2AtomicPipe_BeginUpdate();
    RpAtomicRender(far);
    PS2AtomicPipe_EndUpdate();
    EXPECT_NE(Pixel(320, 224) & 0xFFFFFF, 0u);
    EXPECT_EQ(_PS2AtomicPipe_Data.usageTable[6], 0u);
    // Close up it reaches class 62 or 63: the texture's bits land in its entry.
    RpAtomic* near = Quad(t, 20, 20, {255, 255, 255, 255});
    PS2AtomicPipe_BeginUpdate();
    RpAtomicRender(near);
    PS2AtomicPipe_EndUpdate();
    EXPECT_EQ(_PS2AtomicPipe_Data.usageTable[6], 4u);
    // And the next update starts from a cleared table.
    PS2AtomicPipe_BeginUpdate();
    PS2AtomicPipe_EndUpdate();
    EXPECT_EQ(_PS2AtomicPipe_Data.usageTable[6], 0u);
}

TEST_F(StadiumPipe, TrianglesCrossingTheNearPlaneAreClippedNotWrapped)
{
    // A floor from behind the camera to far ahead: only the part in front is drawn, and the
    // bottom of the picture is covered.
    RpAtomic* a = Quad(Texture("P_grass", 0xFF30C030), 0, 0, {255, 255, 255, 255});
    RwV3d* v = a->geometry->morphTarget[0].verts;
    v[0] = {-500, -10, -50};
    v[1] = {500, -10, -50};
    v[2] = {-500, -10, 900};
    v[3] = {500, -10, 900};
    PS2AtomicPipe_BeginUpdate();
    RpAtomicRender(a);
    PS2AtomicPipe_EndUpdate();
    EXPECT_NE(Pixel(320, 440) & 0xFFFFFF, 0u);  // the floor under the camera
    EXPECT_EQ(Pixel(320, 100) & 0xFFFFFF, 0u);  // the sky above the horizon stays clear
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
}

// The common part's packet as the pipeline's description lays it out, for an uncompressed
// texture drawn by the normal bridge with the clipper on and the code already uploaded.
std::vector<Gs_tQword> ExpectedCommonPacket(const _ZUDTextureExt& ext, uint64_t tag,
                                            uint32_t transBits, uint32_t entry)
{
    auto header = [](uint32_t num, uint32_t addr)
    { return Words(0, 0, Vif_Code(VIF_STCYCL, 0, 0x0404), Vif_Unpack(VIF_V4_32, num, addr)); };
    std::vector<Gs_tQword> p;
    p.push_back(Words(0, 0, 0, Vif_Code(VIF_DIRECT, 0, 12)));
    p.insert(p.end(), 12, Gs_tQword{});  // the decompressor's state: its own packet
    p.push_back(header(10, 966));
    for (uint64_t t : _MipmapTEX0)
        p.push_back({t, 0});
    p.push_back(header(1, 965));
    p.push_back(Words(ext.vuData[0], ext.vuData[1] & 15, ext.vuData[2], ext.vuData[3]));
    p.push_back(header(1, 1016));
    p.push_back(Words(0, 0, Bits(0.0f), 0));
    p.push_back(header(1, 1018));
    // ST, RGBAQ, XYZF2, ST, RGBAQ, XYZF2, TEX0_1, ST, RGBAQ, XYZF2.
    const uint64_t list[10] = {GIF_REG_ST,    GIF_REG_RGBAQ, GIF_REG_XYZF2,  GIF_REG_ST,
                               GIF_REG_RGBAQ, GIF_REG_XYZF2, GIF_REG_TEX0_1, GIF_REG_ST,
                               GIF_REG_RGBAQ, GIF_REG_XYZF2};
    uint64_t regs = 0;
    for (int i = 0; i < 10; ++i)
        regs |= list[i] << (4 * i);
    p.push_back({tag, regs});
    p.push_back(header(3, 1021));
    for (int k = 0; k < 2; ++k)
        p.push_back(Words(Bits(skyClipVect2[k][0]), Bits(skyClipVect2[k][1]),
                          Bits(skyClipVect2[k][2]), Bits(skyClipVect2[k][3])));
    p.push_back(Words(transBits, 0, 0, 0));
    Gs_tQword cnt = Dma_Tag(DMA_CNT, uint32_t(p.size()), 0);
    p.insert(p.begin(), cnt);
    p.push_back(
        Dma_Tag(DMA_CALL, 0, entry, Vif_Code(VIF_BASE, 0, 0), Vif_Code(VIF_OFFSET, 0, 201)));
    return p;
}

TEST_F(StadiumPipe, TheCommonPartsPacketByteForByte)
{
    RwTexture* t = Texture("P_infield", 0xFF8080FF, 64);
    _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
    ext->vuData[0] = 0x12345;
    ext->vuData[1] = 0xF7;  // only the low 4 bits reach the program
    ext->vuData[2] = 7;
    ext->vuData[3] = 9;
    RpAtomic* a = Quad(t, 100, 20, {255, 255, 255, 255});
    const RwRGBA translucent = {255, 255, 255, 128};  // material alpha: blending on
    RpMaterialSetColor(a->geometry->matList.materials[0], &translucent);
    RpAtomicRender(a);  // uploads the texture and the program once
    const uint32_t from = []
    {
        _rwDMAOpenVIFPkt(0, 1);
        const uint32_t at = Dma_Addr(_rwDMAPktPtr);
        _rwDMAClosePkt();
        return at;
    }();
    RpAtomicRender(a);
    // The packet starts at the CNT tag before the decompressor's DIRECT; its CALL names the
    // kit's instanced entry.
    const uint8_t* mem = Dma_Memory();
    const Gs_tQword direct = Words(0, 0, 0, Vif_Code(VIF_DIRECT, 0, 12));
    uint32_t start = 0;
    for (uint32_t at = from + 16; at + 16 <= from + 0x8000 && start == 0; at += 16)
    {
        Gs_tQword q;
        std::memcpy(&q, mem + at, 16);
        if (q.lo == direct.lo && q.hi == direct.hi)
            start = at - 16;
    }
    ASSERT_NE(start, 0u);
    Gs_tQword call;
    std::memcpy(&call, mem + start + 16 * 35, 16);
    const uint32_t entry = static_cast<uint32_t>(call.lo >> 32);
    const uint64_t prim = (skyPrim_State | GS_PRIM_TRIANGLE | 0x8 | 0x40) & 0x7FF;
    const uint64_t tag = (skyGifTag.lo & ~((uint64_t{0x7FF} << 47) | (uint64_t{0xF} << 60))) |
                         (prim << 47) | (uint64_t{10} << 60);
    const uint32_t bits = ((rxSKYTRANSTYPECLIP | rxSKYTRANSTYPELIST) & 7) + 8;
    const std::vector<Gs_tQword> want = ExpectedCommonPacket(*ext, tag, bits, entry);
    ASSERT_EQ(want.size(), 36u);
    for (size_t i = 0; i < want.size(); ++i)
    {
        if (i >= 2 && i < 14)
            continue;  // the decompressor's state packet
        Gs_tQword got;
        std::memcpy(&got, mem + start + 16 * i, 16);
        EXPECT_EQ(got.lo, want[i].lo) << "quadword " << i;
        EXPECT_EQ(got.hi, want[i].hi) << "quadword " << i;
    }
}

TEST(CustomFXPRSClass, AZeroMeasureTakesTheCoarsestEntry)
{
    Gs_Reset();
    Dma_Reset();
    VuPrograms_Register();
    Dma_WalkVif1(CustomFXPRS());
    const float id[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1000, 0}, {0, 0, 0, 1}};
    for (uint32_t r = 0; r < 4; ++r)
        Vu_Qword(VU1, CUSTOMFXPRS_MATRIX + r) =
            Words(Bits(id[r][0]), Bits(id[r][1]), Bits(id[r][2]), Bits(id[r][3]));
    for (uint32_t i = 0; i < 10; ++i)
        Vu_Qword(VU1, CUSTOMFXPRS_TEX0_TABLE + i) = {0x300 + i, 0};
    Vu_Qword(VU1, CUSTOMFXPRS_CLIP) = Words(0, 0, Bits(0.5f), 0);
    Vu_Qword(VU1, CUSTOMFXPRS_CLIP + 1) = Words(Bits(4000.0f), Bits(4000.0f), Bits(2.0f), 0);
    Vu_Qword(VU1, CUSTOMFXPRS_SWITCHES) = Words(0, 0, 0, 0);
    Vu_Qword(VU1, CUSTOMFXPRS_GIFTAG).lo = Gif_TagLo(0, false, true, 0x13, GIF_FLG_PACKED, 10);
    Vu_Qword(VU1, CUSTOMFXPRS_GIFTAG).hi =
        GIF_REG_ST | (GIF_REG_RGBAQ << 4) | (GIF_REG_XYZF2 << 8) | (GIF_REG_ST << 12) |
        (GIF_REG_RGBAQ << 16) | (GIF_REG_XYZF2 << 20) | (uint64_t{GIF_REG_TEX0_1} << 24) |
        (uint64_t{GIF_REG_ST} << 28) | (uint64_t{GIF_REG_RGBAQ} << 32) |
        (uint64_t{GIF_REG_XYZF2} << 36);
    // One group whose first triangle has an inverse-area term of 0 (m = 0) and whose last two
    // indices are equal (a triangle only).
    const uint32_t top = 300;
    const float p[4][2] = {{10, 10}, {40, 10}, {10, 40}, {10, 40}};
    for (uint32_t k = 0; k < 4; ++k)
    {
        Vu_Qword(VU1, top + 1 + 3 * k) = Words(Bits(p[k][0]), Bits(p[k][1]), Bits(0.5f), 0);
        Vu_Qword(VU1, top + 2 + 3 * k) =
            Words(0, 0, k == 0 ? CUSTOMFXPRS_TRIANGLES : 9u, Bits(0.0f));
        Vu_Qword(VU1, top + 3 + 3 * k) = Words(128, 128, 128, 128);
    }
    Vu_Qword(VU1, top) = Words(4, 0, 0, 0);
    const uint32_t w[3] = {Vif_Code(VIF_BASE, 0, top), Vif_Code(VIF_OFFSET, 0, 0),
                           Vif_Code(VIF_MSCAL, 0, 0)};
    const uint64_t before = Gs_GetStats().nPrimitives;
    Vif_Feed(VIF1, w, 3);
    EXPECT_EQ(Gs_GetStats().nPrimitives - before, 1u);
    EXPECT_EQ(Vu_Qword(VU1, CUSTOMFXPRS_PACKET + 1 + 6).lo, 0x301u);  // class 55: entry 1
    EXPECT_EQ(Lane(Vu_Qword(VU1, CUSTOMFXPRS_PACKET + 1 + 9), 3) & 0x8000, 0u);
    EXPECT_EQ(Lane(Vu_Qword(VU1, CUSTOMFXPRS_PACKET + 1 + 9), 3) >> 4 & 0xFF, 255u);  // fog
}

}  // namespace
