// The console skinned-mesh renderer drawing atomics: the GS packets of a two-submesh model
// against packets built here from the blob and the renderer's tables, texture choice, depth
// shift, small mips, the environment pass and the cases that draw nothing.
#include "tests/render/KitSetup.h"
#include "src/render/SkinRender.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/gs/Vu.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RxPipeline.h"
#include "src/anim/Body.h"
#include "src/anim/Char.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/resource/Resource.h"
#include "src/render/MatProp.h"
#include "src/render/Skin.h"
#include "src/render/SkinGeneric.h"
#include "src/render/SkinLighting.h"
#include "src/render/SkinMesh.h"
#include "src/render/vu/SkinPrograms.h"
#include "src/render/vu/VuPrograms.h"
#include "src/stream/StreamObjects.h"
#include "src/texture/MipmapTex0.h"
#include "src/texture/TexUpload.h"
#include "src/texture/ZUDTexture.h"
#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/SkinWriter.h"

namespace
{

using namespace SkinGeneric::PS2;

constexpr float kScale = 1024.0f;  // gScale of the fixture camera
constexpr float kShift = 100.0f;   // gShift

float F(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}
uint32_t B(float f)
{
    return std::bit_cast<uint32_t>(f);
}

// A quad of four vertices at depth 2 cm (so W = 2) in the x-y plane, facing +z, on one bone.
void Quad(MkSkin_tMesh& m, float x0, float y0, float size, uint16_t material)
{
    const auto base = uint16_t(m.aVertices.size());
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : corners)
    {
        MkSkin_tVertex v{};
        v.afPos[0] = x0 + c[0] * size;
        v.afPos[1] = y0 + c[1] * size;
        v.afPos[2] = 2.0f;
        v.afNormal[2] = 1.0f;
        v.afUV[0] = c[0];
        v.afUV[1] = c[1];
        v.afWeights[0] = 1.0f;
        m.aVertices.push_back(v);
    }
    m.aTriangles.push_back({{base, uint16_t(base + 1), uint16_t(base + 2)}, material});
    m.aTriangles.push_back(
        {{uint16_t(base + 1), uint16_t(base + 3), uint16_t(base + 2)}, material});
}

class SkinDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kitsetup::Start(0, ::PluginAttach));
        VuPrograms_Register();
        raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
        camera = RwCameraCreate();
        RwCameraSetRaster(camera, raster);
        RwCameraSetFrame(camera, RwFrameCreate());
        ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
        SkinGenericNewFrame();
        RpSkinStartModel();
        // Exact matrices: world = view, W = z, screen units = projection units with y down.
        tPerCameraData& cd = PerFrameData.CameraData;
        ASSERT_EQ(cd.pRWCamera, camera);
        GenericMatrix44_Identity(&cd.world_to_view_transposed);
        GenericMatrix44_Identity(&cd.view_to_proj_transposed);
        cd.view_to_proj_transposed.m[3][2] = 1.0f;
        cd.view_to_proj_transposed.m[3][3] = 0.0f;
        GenericMatrix44_Identity(&cd.proj_to_viewport_transposed);
        cd.proj_to_viewport_transposed.m[1][1] = -1.0f;  // screen y down
        cd.fEnvMapScaleS = 1.0f / 32768.0f;
        cd.fEnvMapScaleT = 1.0f / 32768.0f;
        gScale = kScale;
        gShift = kShift;
        // Light straight into the quads: sky (100, 50, 25), ground (50, 50, 50), directional
        // (20, 40, 60) once halved.
        RpSkinLightingParams light;
        RpSkinInitLightingParamsStruct(&light);
        light.inf_dir = {0.0f, 0.0f, -1.0f};
        light.inf_diffuse_color = {40, 80, 120, 255};
        light.hemi_axis = {0.0f, 0.0f, 1.0f};
        light.hemi_top_color = {200, 100, 50, 255};
        light.hemi_bottom_color = {100, 100, 100, 255};
        RpSkinSetLightingParams(&light);
        SkinPrograms_SetGifLog(&log);
    }
    void TearDown() override
    {
        SkinPrograms_SetGifLog(nullptr);
        RpSkinSetEnvMapTexture(nullptr);
        PS2TexUpload_EndBatchUpload();  // the batch holds the textures destroyed below
        for (RpAtomic* a : atomics)
        {
            RwFrame* f = RpAtomicGetFrame(a);
            RpAtomicDestroy(a);
            RwFrameDestroy(f);
        }
        for (RpGeometry* g : geometries)
            RpGeometryDestroy(g);
        for (RwTexture* t : textures)
            RwTextureDestroy(t);
        RwCameraEndUpdate(camera);
        RwFrame* f = RwCameraGetFrame(camera);
        RwCameraDestroy(camera);
        RwFrameDestroy(f);
        RwRasterDestroy(raster);
    }

    RwTexture* Texture(const char* name, uint32_t rgba)
    {
        RwRaster* r = RwRasterCreate(8, 8, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
        uint8_t* p = RwRasterLock(r, 0, rwRASTERLOCKWRITE);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                std::memcpy(p + y * r->stride + 4 * x, &rgba, 4);
        RwRasterUnlock(r);
        RwTexture* t = RwTextureCreate(r);
        RwTextureSetName(t, name);
        textures.push_back(t);
        return t;
    }

    // A skinned atomic of the mesh on one bone at the origin; material m gets textures[m] (when
    // given) and the environment-map effect when listed in envMapped.
    RpAtomic* Atomic(const MkSkin_tMesh& mesh, int nMaterials, std::vector<RwTexture*> tex,
                     std::vector<int> envMapped = {})
    {
        MkSkin_tBlob blob;
        EXPECT_TRUE(MkSkin_Export(mesh, &blob));
        const MkSkin_tSkin skin = MkSkin_SkinOf(mesh, {MkSkin_Translation(0, 0, 0)});
        MkAssets_tGeometry g;
        g.iNumVertices = int32_t(mesh.aVertices.size());
        g.aMorphTargets[0].afPositions.assign(3 * mesh.aVertices.size(), 0.0f);
        g.aTriangles.push_back({{0, 1, 2}, 0});
        for (int m = 0; m < nMaterials; ++m)
        {
            MkAssets_tMaterial mat;
            mat.ext.push_back(
                {MATPROP_PLUGIN_ID, MkAssets_MatPropPayload("piece", uint32_t(m), 1.0f)});
            for (int e : envMapped)
                if (e == m)
                {
                    MkAssets_tMatFXSlot env;
                    env.uEffect = 2;
                    env.fCoefficient = 1.0f;
                    mat.ext.push_back({0x120, MkAssets_MatFXMaterialPayload(2, env, {})});
                }
            g.aMaterials.push_back(mat);
        }
        g.ext = {{MkSkin_kPluginID, MkSkin_GeometryPayload(skin)},
                 {MkSkin_kBlobPluginID, MkSkin_Blob(blob)}};
        MkStream_tWriter w;
        MkAssets_Geometry(w, g);
        RwMemory mem{w.aBytes.data(), RwUInt32(w.aBytes.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        EXPECT_TRUE(RwStreamFindChunk(s, 0x0F, nullptr, nullptr));
        RpGeometry* geometry = RpGeometryStreamRead(s);
        RwStreamClose(s, nullptr);
        EXPECT_NE(geometry, nullptr);
        if (geometry == nullptr)
            return nullptr;
        geometries.push_back(geometry);
        for (size_t m = 0; m < tex.size(); ++m)
            RpMaterialSetTexture(RpGeometryGetMaterial(geometry, RwInt32(m)), tex[m]);
        RpAtomic* atomic = RpAtomicCreate();
        RpAtomicSetGeometry(atomic, geometry, 0);
        RpAtomicSetFrame(atomic, RwFrameCreate());
        SkinAtomicSetup(atomic);
        atomics.push_back(atomic);
        return atomic;
    }

    // Makes the textures resident with their TEX0 tables, as the bodies' batches do.
    void Batch()
    {
        PS2TexUpload_BeginBatchUpload();
        for (RwTexture* t : textures)
            EXPECT_TRUE(PS2TexUpload_AddTexToBatch(t, 0));
        PS2TexUpload_UploadBatch();
    }

    RwRaster* raster = nullptr;
    RwCamera* camera = nullptr;
    std::vector<RpAtomic*> atomics;
    std::vector<RpGeometry*> geometries;
    std::vector<RwTexture*> textures;
    std::vector<Gs_tQword> log;
};

// ---- the packets, built from the blob and the renderer's tables ----

// The register list of tag entry b: four registers for each of four strip vertices.
uint64_t TagRegs(uint32_t b)
{
    uint64_t regs = 0;
    for (uint32_t v = 0; v < 4; ++v)
    {
        const bool outer = v == 0 || v == 3;
        const bool noTex = outer ? (b & 1) : (b & 4);
        const bool noKick = outer ? (b & 8) : (b & 2);
        const uint64_t r[4] = {noTex ? 0xFu : 0x6u, 0x2, 0x1, noKick ? 0xDu : 0x5u};
        for (uint32_t k = 0; k < 4; ++k)
            regs |= r[k] << (4 * (4 * v + k));
    }
    return regs;
}

uint32_t ClassOf(float m)
{
    if (!(m > 1.0f / 131072))
        m = 1.0f / 131072;
    if (m > 1.0f)
        m = 1.0f;
    return B(m) >> 24;
}

struct Vertex
{
    float sx, sy;
    uint64_t rgbaq, xyz;
};

// The transform of vertex v of a submesh drawn by the fixture's camera and light, from the
// Part's formulas.
Vertex Transform(const RenMesh_Submesh& sm, uint32_t v, float depthShift)
{
    const auto* packs = SkinMesh_Ptr<RenMesh_PackedInputVertexType>(sm.pPackedInputVertices,
                                                                    sm.numPackedInputVertices);
    const uint32_t group = v / 4, lane = v % 4;
    const uint32_t unit = group % 2, m = group / 2;
    const RenMesh_PackedInputVertexType& p = packs[unit * sm.numPackedInputVertices / 2 + m];
    const float x = (float(p.Vertex_XXXX[lane]) - 32768.0f) / 64.0f;
    const float y = (float(p.Vertex_YYYY[lane]) - 32768.0f) / 64.0f;
    float w = (float(p.Vertex_ZZZZ[lane]) - 32768.0f) / 64.0f;
    const float nz = (float(p.Normal_ZZZZ[lane]) - 32768.0f) / 32768.0f;
    w = w < 1.0f ? 1.0f : w;
    const float q = 1.0f / w;
    Vertex out;
    out.sx = 526336.0f + x * q;
    out.sy = 526336.0f + -y * q;
    const auto z = uint32_t(int32_t(kScale * q + depthShift));
    // The light and the hemisphere axis are both +z: d = k = the normal's z.
    const float h[3] = {25.0f, 0.0f, -12.5f}, b[3] = {75.0f, 50.0f, 37.5f},
                dc[3] = {20.0f, 40.0f, 60.0f};
    uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c)
    {
        float col = b[c] + h[c] * nz + dc[c] * (nz > 0.0f ? nz : 0.0f);
        col = col > 255.0f ? 255.0f : col;
        rgb |= uint32_t(int32_t(col)) << (8 * c);
    }
    out.rgbaq = rgb | (127u << 24) | (uint64_t{B(1.0f)} << 32);
    out.xyz = (B(out.sx) & 0xFFFF) | ((B(out.sy) & 0xFFFF) << 16) | (uint64_t{z} << 32);
    return out;
}

// The strip packet of one submesh: PRIM, per record the tag and eight quadwords, EOP.
std::vector<Gs_tQword> StripPacket(const RenMesh_Submesh& sm, const uint64_t* tex0Table,
                                   float depthShift, uint32_t prim = 0x5C)
{
    std::vector<Gs_tQword> p;
    p.push_back({Gif_TagLo(1, false, false, 0, GIF_FLG_REGLIST, 1), 0x0});
    p.push_back({prim, 0});
    const auto* strip = SkinMesh_Ptr<RenMesh_TriangleStripVertexType>(
        sm.tristrip.pStrip, uint32_t(sm.tristrip.iStripSize));
    const auto* st = SkinMesh_Ptr<RenMesh_STTType>(sm.pST, sm.numST);
    uint32_t prev = 0;
    float hx[2] = {0, 0}, hy[2] = {0, 0};
    int n = 0;
    for (int r = 0; r < sm.tristrip.iStripSize; ++r)
    {
        uint32_t cls[4];
        Vertex vx[4];
        for (int i = 0; i < 4; ++i)
        {
            vx[i] = Transform(sm, strip[r].u8VertexIndex[i], depthShift);
            float m = 0.0f;
            if (n >= 2)
            {
                const float ex = vx[i].sx - hx[0], ey = vx[i].sy - hy[0];
                const float fx = hx[0] - hx[1], fy = hy[0] - hy[1];
                m = (ex * fy - ey * fx) * F(uint32_t{strip[r].f16InvTexArea[i]} << 16);
            }
            cls[i] = ClassOf(m);
            hx[1] = hx[0];
            hy[1] = hy[0];
            hx[0] = vx[i].sx;
            hy[0] = vx[i].sy;
            ++n;
        }
        const uint32_t b1 =
            (cls[0] == prev) * 1 + (cls[1] == cls[0]) * 4 + (cls[1] == 55) * 2 + (cls[0] == 55) * 8;
        const uint32_t b2 = (cls[2] == cls[1]) * 4 + (cls[2] == 55) * 2 + (cls[3] == cls[2]) * 1 +
                            (cls[3] == 55) * 8;
        prev = cls[3];
        p.push_back({Gif_TagLo(1, false, false, 0, GIF_FLG_REGLIST, 16),
                     (TagRegs(b1) & 0xFFFFFFFFu) | (TagRegs(b2) & 0xFFFFFFFF00000000u)});
        for (int i = 0; i < 4; ++i)
        {
            const RenMesh_STTType& t = st[strip[r].u8STIndex[i]];
            p.push_back({tex0Table[cls[i] - 54], B(t.s1) | (uint64_t{B(t.t1)} << 32)});
            p.push_back({vx[i].rgbaq, vx[i].xyz});
        }
    }
    p.push_back({Gif_TagLo(1, true, false, 0, GIF_FLG_REGLIST, 1), 0xF});
    p.push_back({0, 0});
    return p;
}

// The ten TEX0 values of a texture's prepared table (the record's values follow its tag).
const uint64_t* Tex0Table(RwTexture* t, int which = 0)
{
    return ZUDTextureGetExtension(t)->pMipmapTex0[which] + 2;
}

const RenMesh_Submesh* Submeshes(RpAtomic* a)
{
    const RenMesh_Model* model = SkinGeneric::GeometryGetModel(RpAtomicGetGeometry(a));
    return SkinMesh_Ptr<RenMesh_Submesh>(model->pSubmeshes, model->numSubmeshes);
}

bool SameQwords(const std::vector<Gs_tQword>& a, const std::vector<Gs_tQword>& b)
{
    if (a.size() != b.size())
    {
        ADD_FAILURE() << a.size() << " quadwords against " << b.size();
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].lo != b[i].lo || a[i].hi != b[i].hi)
        {
            ADD_FAILURE() << "quadword " << i << std::hex << ": " << a[i].hi << ' ' << a[i].lo
                          << " against " << b[i].hi << ' ' << b[i].lo;
            return false;
        }
    return true;
}

TEST_F(SkinDraw, TwoSubmeshesSendThePacketsOfTheirStrips)
{
    MkSkin_tMesh mesh;
    Quad(mesh, -40, -30, 32, 0);
    Quad(mesh, 10, 4, 24, 1);
    RwTexture* a = Texture("skin", 0x80FFFFFF);
    RwTexture* b = Texture("jersey", 0x80FF8040);
    RpAtomic* atomic = Atomic(mesh, 2, {a, b});
    Batch();
    const uint64_t before = Gs_GetStats().nPrimitives;
    ASSERT_NE(RpAtomicRender(atomic), nullptr);
    const RenMesh_Submesh* sm = Submeshes(atomic);
    std::vector<Gs_tQword> want = StripPacket(sm[0], Tex0Table(a), kShift);
    const std::vector<Gs_tQword> second = StripPacket(sm[1], Tex0Table(b), kShift);
    want.insert(want.end(), second.begin(), second.end());
    EXPECT_TRUE(SameQwords(log, want));
    // Two quads, front-facing: four triangles.
    EXPECT_EQ(Gs_GetStats().nPrimitives - before, 4u);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    // The chains were cached with the model and are reused by the next draw.
    const uint32_t chain = sm[0].dma_chains[0];
    EXPECT_NE(chain, 0u);
    log.clear();
    ASSERT_NE(RpAtomicRender(atomic), nullptr);
    EXPECT_EQ(sm[0].dma_chains[0], chain);
    EXPECT_TRUE(SameQwords(log, want));
}

TEST_F(SkinDraw, CachedChainsStreamPacksMatricesAndRunList)
{
    MkSkin_tMesh mesh;
    Quad(mesh, 0, 0, 8, 0);
    RpAtomic* atomic = Atomic(mesh, 1, {});
    ASSERT_NE(RpAtomicRender(atomic), nullptr);
    const RenMesh_Submesh& sm = Submeshes(atomic)[0];
    const auto* runs = SkinMesh_Ptr<RenMesh_VertBones>(sm.pVertBones, 2);
    const uint32_t P = sm.numPackedInputVertices / 2;
    ASSERT_EQ(P, 1u);
    for (uint32_t u = 0; u < 2; ++u)
    {
        SCOPED_TRACE(u);
        const auto* q = static_cast<const Gs_tQword*>(Dma_Ptr(sm.dma_chains[u], 4 * 16));
        ASSERT_NE(q, nullptr);
        // The packs: ref tag, QWC 3P, offset mode, V4-16 unsigned of 6P to 0x80.
        EXPECT_EQ(q[0].lo,
                  3u * P | (3u << 28) | (uint64_t{sm.pPackedInputVertices + 48 * P * u} << 32));
        EXPECT_EQ(q[0].hi, 0x05000001u | (uint64_t{0x6D064080u} << 32));
        // One run: its blended matrix (five quadwords at 5).
        const uint32_t idx = uint32_t(runs[u].s16BlendedMatrixIndex);
        EXPECT_EQ(q[1].lo, 5u | (3u << 28) | (uint64_t{pmbuffAddr() + 80 * idx} << 32));
        EXPECT_EQ(q[1].hi, 0x05000000u | (uint64_t{0x6C050005u} << 32));
        // End tag and one quadword of run list: the last count is given as 32.
        EXPECT_EQ(q[2].lo, 1u | (7u << 28));
        EXPECT_EQ(q[2].hi, 0x05000000u | (uint64_t{0x6D014000u} << 32));
        EXPECT_EQ(q[3].lo, (31u << 8) + 5u);
        EXPECT_EQ(q[3].hi, 0u);
    }
}

TEST_F(SkinDraw, BlendedMatricesFoldTheUnpackingOffsetIntoTheTranslation)
{
    MkSkin_tMesh mesh;
    Quad(mesh, 0, 0, 8, 0);
    RpAtomic* atomic = Atomic(mesh, 1, {});
    ASSERT_NE(RpAtomicRender(atomic), nullptr);
    // One bone at identity, world = screen, W = z: X = x, Y = -y, W = z on the unpacked values.
    const pipelineMatrix& pm = pmbuff()[0];
    const float want[3][4] = {
        {1 / 64.f, 0, 0, -131584.0f}, {0, -1 / 64.f, 0, 131584.0f}, {0, 0, 1 / 64.f, -131584.0f}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(pm.matrix[r][c], want[r][c]) << r << c;
    // Both light axes are +z: (0, 0, 1/32768, -8421376/32768).
    for (int a = 0; a < 2; ++a)
    {
        EXPECT_EQ(pm.lightData[a][2], 1.0f / 32768);
        EXPECT_EQ(pm.lightData[a][3], -257.0f);
    }
}

TEST_F(SkinDraw, DepthShiftRisesForTheNameTextureAndStaysForTheSameTexture)
{
    // Three submeshes: "name01" twice (the second also environment mapped), then "skin".
    MkSkin_tMesh mesh;
    Quad(mesh, -40, -30, 16, 0);
    Quad(mesh, 0, 0, 16, 1);
    Quad(mesh, 20, -30, 16, 2);
    RwTexture* name = Texture("name01", 0x80FFFFFF);
    RwTexture* skin = Texture("skin", 0x80808080);
    RwTexture* env = Texture("daysky", 0x80404040);
    RpAtomic* atomic = Atomic(mesh, 3, {name, name, skin}, {1});
    Batch();
    RpSkinSetEnvMapTexture(env);
    ASSERT_NE(RpAtomicRender(atomic), nullptr);
    const RenMesh_Submesh* sm = Submeshes(atomic);
    // The second submesh kept the first one's environment flag (clear): no blend packets.
    std::vector<Gs_tQword> want = StripPacket(sm[0], Tex0Table(name), kShift + 6.0f);
    for (const auto& [s, t, shift] :
         {std::tuple{1, name, kShift + 6.0f}, std::tuple{2, skin, kShift}})
    {
        const std::vector<Gs_tQword> p = StripPacket(sm[s], Tex0Table(t), shift);
        want.insert(want.end(), p.begin(), p.end());
    }
    EXPECT_TRUE(SameQwords(log, want));
}

TEST_F(SkinDraw, EnvironmentPassBlendsAdditivelyAndRestoresTheKitsAlpha)
{
    MkSkin_tMesh mesh;
    Quad(mesh, -20, -20, 32, 0);
    RwTexture* helmet = Texture("helmet", 0x80202020);
    RwTexture* env = Texture("sky", 0x80C0C0C0);
    RpAtomic* atomic = Atomic(mesh, 1, {helmet}, {0});
    Batch();
    RpSkinSetEnvMapTexture(env);
    intptr_t kitAlpha = 0x44;
    RpSkyRenderStateSet(rpSKYRENDERSTATEALPHA_1, reinterpret_cast<void*>(kitAlpha));
    RpSkyRenderStateGet(rpSKYRENDERSTATEALPHA_1, &kitAlpha);
    ASSERT_NE(RpAtomicRender(atomic), nullptr);
    const RenMesh_Submesh& sm = Submeshes(atomic)[0];
    const size_t first = StripPacket(sm, Tex0Table(helmet), kShift).size();
    ASSERT_GT(log.size(), first + 4);
    // Set: Cs x 0x50 + Cd; the second strip; reset with FIX 0x38 and the kit's selectors.
    const Gs_tQword adTag = {Gif_TagLo(1, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD};
    EXPECT_TRUE(SameQwords({log[first], log[first + 1]},
                           {adTag, {0x68u | (uint64_t{0x50} << 32), GS_ALPHA_1}}));
    const size_t reset = log.size() - 2;
    EXPECT_TRUE(SameQwords({log[reset], log[reset + 1]},
                           {adTag, {uint32_t(kitAlpha) | (uint64_t{0x38} << 32), GS_ALPHA_1}}));
    // The second strip takes the environment texture, and texture records made from the
    // normals: along z, s = t = 0.5.
    const size_t second = first + 2;
    bool bFromEnvTable = false;
    for (int e = 1; e < 10; ++e)
        bFromEnvTable = bFromEnvTable || log[second + 3].lo == Tex0Table(env)[e];
    EXPECT_TRUE(bFromEnvTable);
    EXPECT_EQ(F(uint32_t(log[second + 3].hi)), 0.5f);
    EXPECT_EQ(F(uint32_t(log[second + 3].hi >> 32)), 0.5f);
    uint64_t alpha = Gs_ReadReg(GS_ALPHA_1);
    EXPECT_EQ(alpha, uint32_t(kitAlpha) | (uint64_t{0x38} << 32));
}

TEST_F(SkinDraw, SmallMipsSendOnlyTheSmallTableAndNoDecodePacket)
{
    MkSkin_tMesh mesh;
    Quad(mesh, 0, 0, 16, 0);
    RwTexture* t = Texture("jersey", 0x80FFFFFF);
    RpAtomic* atomic = Atomic(mesh, 1, {t});
    // A compressed texture's two tables and its decode record, made by hand.
    _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
    const uint32_t tables = Dma_Alloc(2 * 7 * 16);
    const uint32_t record = Dma_Alloc(sizeof(TEX_DECOMP_PKT));
    ASSERT_NE(tables, 0u);
    ASSERT_NE(record, 0u);
    for (int k = 0; k < 2; ++k)
    {
        uint64_t values[10];
        for (int e = 0; e < 10; ++e)
            values[e] = 0x1000u * uint64_t(k + 1) + uint64_t(e);
        ext->pMipmapTex0[k] = static_cast<uint64_t*>(Dma_Ptr(tables + 112 * uint32_t(k), 112));
        PS2MipmapTex0_BuildUploadPacket(values, 10, VUSKIN_TEX0_TABLE, ext->pMipmapTex0[k]);
    }
    auto* pkt = static_cast<TEX_DECOMP_PKT*>(Dma_Ptr(record, sizeof(TEX_DECOMP_PKT)));
    std::memset(pkt, 0, sizeof *pkt);
    const Gs_tQword end = Dma_Tag(DMA_END, 0, 0);
    std::memcpy(pkt->DmaPkt, &end, 16);
    ext->pDecompPacket = pkt;
    ext->format = 1;
    struct Case
    {
        RwBool small;
        uint64_t table;
        uint32_t decodes;
    };
    for (const Case& c : {Case{0, 0x2000, 1}, Case{1, 0x1000, 0}})
    {
        SCOPED_TRACE(c.small);
        RpSkinStartModel();
        RpSkinForceSmallMipLevel(c.small);
        const uint32_t before = DecodePacketsSent();
        ASSERT_NE(RpAtomicRender(atomic), nullptr);
        EXPECT_EQ(DecodePacketsSent() - before, c.decodes);
        for (uint32_t e = 0; e < 10; ++e)
            EXPECT_EQ(Vu_Qword(VU0, VUSKIN_TEX0_TABLE + e).lo, c.table + e);
    }
    ext->format = 0;
    ext->pDecompPacket = nullptr;
    ext->pMipmapTex0[0] = ext->pMipmapTex0[1] = nullptr;
}

TEST_F(SkinDraw, FlatShadeAndUntexturedMaterialsDrawUntextured)
{
    MkSkin_tMesh mesh;
    Quad(mesh, 0, 0, 16, 0);
    RwTexture* t = Texture("jersey", 0x80FFFFFF);
    struct Case
    {
        bool bTexture;
        RwBool flags;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 2}})
    {
        SCOPED_TRACE(c.flags);
        log.clear();
        RpAtomic* atomic = Atomic(mesh, 1, c.bTexture ? std::vector{t} : std::vector<RwTexture*>{});
        Batch();
        RpSkinStartModel();
        RpSkinForceSmallMipLevel(c.flags);
        ASSERT_NE(RpAtomicRender(atomic), nullptr);
        ASSERT_GT(log.size(), 2u);
        EXPECT_EQ(log[1].lo, 0x0Cu);  // untextured strip
        for (size_t i = 2; i + 2 < log.size(); i += 9)
            EXPECT_EQ(log[i].hi & 0x000F000F000F000Full, 0x000F000F000F000Full);  // TEX0 never sent
    }
}

TEST_F(SkinDraw, ASubmeshWithoutTextureDrawsUntexturedUnderTheAtomicsTable)
{
    // A textured submesh and one whose material has no texture, in both orders: the atomic keeps
    // the textured tag table it loaded, and the untextured strip carries its own untextured
    // PRIM and no TEX0 writes.
    RwTexture* t = Texture("jersey", 0x80FFFFFF);
    for (const int iTextured : {0, 1})
    {
        SCOPED_TRACE(iTextured);
        MkSkin_tMesh mesh;
        Quad(mesh, -40, -30, 16, 0);
        Quad(mesh, 0, 0, 16, 1);
        std::vector<RwTexture*> tex = {nullptr, nullptr};
        tex[size_t(iTextured)] = t;
        RpAtomic* atomic = Atomic(mesh, 2, tex);
        Batch();
        log.clear();
        ASSERT_NE(RpAtomicRender(atomic), nullptr);
        const RenMesh_Submesh* sm = Submeshes(atomic);
        std::vector<Gs_tQword> want;
        std::vector<bool> abTex0Data;  // quadwords whose TEX0 half the GS never reads
        for (int s = 0; s < 2; ++s)
        {
            const bool bTextured = s == iTextured;
            std::vector<Gs_tQword> p =
                StripPacket(sm[s], Tex0Table(t), kShift, bTextured ? 0x5Cu : 0x0Cu);
            std::vector<bool> abUnread(p.size(), false);
            for (size_t r = 2; !bTextured && r + 2 < p.size(); r += 9)
            {
                p[r].hi |= 0x000F000F000F000Full;  // NOP in place of every TEX0_1
                for (size_t v = 0; v < 4; ++v)
                    abUnread[r + 1 + 2 * v] = true;
            }
            want.insert(want.end(), p.begin(), p.end());
            abTex0Data.insert(abTex0Data.end(), abUnread.begin(), abUnread.end());
        }
        ASSERT_EQ(log.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k)
        {
            if (!abTex0Data[k])
            {
                EXPECT_EQ(log[k].lo, want[k].lo) << "quadword " << k;
            }
            EXPECT_EQ(log[k].hi, want[k].hi) << "quadword " << k;
        }
        EXPECT_EQ(Vu_Qword(VU1, VUSKIN_GIFTAGS + 19).lo, 0x5Cu) << "the atomic's table switched";
    }
}

TEST_F(SkinDraw, SubmeshesLeavingTheCoordinateRangeAreDroppedForBodies)
{
    // Screen x = half the world x here (W = 2): 1,024 GS units to either side is 2,048 cm. The
    // atomic's frame carries the quad there (model coordinates stay below 512 cm).
    struct Case
    {
        float x;
        bool bJoints;
        bool bDrawn;
    };
    const float joint[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const Case& c : {Case{-8, true, true}, Case{2000, true, true}, Case{2100, true, false},
                          Case{-2150, true, false}, Case{2100, false, true}})
    {
        SCOPED_TRACE(c.x);
        MkSkin_tMesh mesh;
        Quad(mesh, 0, 0, 16, 0);
        RpAtomic* atomic = Atomic(mesh, 1, {});
        const RwV3d at = {c.x, 0.0f, 0.0f};
        RwFrameTranslate(RpAtomicGetFrame(atomic), &at, rwCOMBINEREPLACE);
        // A new render frame: the bone matrices of the last atomic are not reused.
        _rwEngineNextRenderFrame();
        RpSkinSetHierarchyMatrices(c.bJoints ? joint : nullptr, nullptr, c.bJoints ? 1 : 0);
        log.clear();
        ASSERT_NE(RpAtomicRender(atomic), nullptr);
        RpSkinSetHierarchyMatrices(nullptr, nullptr, 0);
        EXPECT_EQ(!log.empty(), c.bDrawn);
    }
}

TEST_F(SkinDraw, NothingIsDrawnWithoutVerticesOrBlob)
{
    MkSkin_tMesh mesh;
    Quad(mesh, 0, 0, 16, 0);
    RpAtomic* atomic = Atomic(mesh, 1, {});
    RpGeometry* geometry = RpAtomicGetGeometry(atomic);
    const uint64_t before = Gs_GetStats().nPrimitives;
    const RwInt32 n = geometry->numVertices;
    geometry->numVertices = 0;
    EXPECT_EQ(AtomicAllInOneNode(atomic, geometry), 1);
    geometry->numVertices = n;
    SkinGeometryMeshData* d = SkinGeneric::GeometryGetMeshData(geometry);
    const SkinGeometryMeshData kept = *d;
    d->platform = 0;
    EXPECT_EQ(AtomicAllInOneNode(atomic, geometry), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Gs_GetStats().nPrimitives, before);
    // A blob of another platform fails the node.
    d->platform = SKIN_PLATFORM_XBOX;
    const RxPipelineNodeParam param = {atomic};
    EXPECT_EQ(SkinGeneric::AtomicAllInOneNode(nullptr, &param), 0);
    *d = kept;
}

}  // namespace

TEST_F(SkinDraw, BodiesWhoseTexturesFitNoBatchStillDrawAndTheFlushEnds)
{
    // The texture cache wholly locked: no batch takes even one body's skin.
    RwTexture* skin = Texture("skin", 0x80FFFFFF);
    const uint32_t uLocked = _PS2TexUpload_Data.totalTexLockSize;
    _PS2TexUpload_Data.totalTexLockSize = UINT32_MAX;
    std::vector<Char_tCharacter> characters(3);
    Body_StartDraw();
    for (Char_tCharacter& c : characters)
    {
        Char_Init(&c, CHAR_TYPE_PLAYER, nullptr, nullptr);
        c.body.mAccessoryData.mpSkinTexture = skin;
        c.body.bInCameraTest = 1;
        Body_DrawDeferred(&c.body, nullptr, nullptr);
    }
    Body_drawcounts = {};
    Body_FlushDeferred();
    EXPECT_EQ(Body_drawcounts.iBatches, 3);  // one each, and the flush ended
    EXPECT_EQ(gtBodyList.tVarious.iCount, 0);
    EXPECT_EQ(PS2TexUpload_IsBatchInProgress(), 0);
    _PS2TexUpload_Data.totalTexLockSize = uLocked;
    Char_destroyCharacterList();
    Char_InitCharacterList();
}

TEST_F(SkinDraw, AModelWithMoreSkeletonNodesThanItsJointMapIsNotBound)
{
    RpClump* pclump = RpClumpCreate();
    RwFrame* pframe = RwFrameCreate();
    RpClumpSetFrame(pclump, pframe);
    RpHAnimHierarchy* phier =
        RpHAnimHierarchyCreate(40, nullptr, nullptr, 0, int(sizeof(RpHAnimKeyFrame)));
    ASSERT_NE(phier, nullptr);
    ASSERT_NE(RpHAnimFrameSetHierarchy(pframe, phier), nullptr);
    ClResource* presources = Mn_GetResources();
    RpClump* psaved = presources->mpModels[DATABODY_CLUMP_BAT];
    presources->mpModels[DATABODY_CLUMP_BAT] = pclump;
    _DataBodyRW_tClump record{};
    DataBodyRw_LoadClump(&record, DATABODY_CLUMP_BAT);  // the bat's map has 4 nodes
    EXPECT_EQ(record.pRpClump, nullptr);
    presources->mpModels[DATABODY_CLUMP_BAT] = psaved;
    RpHAnimFrameSetHierarchy(pframe, nullptr);
    RpHAnimHierarchyDestroy(phier);
    RpClumpDestroy(pclump);
}
