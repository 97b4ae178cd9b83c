/*
 * Draws glows around the stadium's night lamps and lens flares for those near the viewing axis, by
 * writing GS packets straight into the kit's DMA chain. Loading reads the textures and turns the
 * resource's lamp positions into kit centimetres. Each frame, Render takes the current camera's
 * matrices, projects each lamp to a screen point, marks that point in an off-screen occlusion
 * buffer and draws a sprite that samples the mark. The matrices, camera position and depth scale
 * are shared module state, so _CalcMatrices has to succeed before any lamp is projected.
 */
#include "src/render/CameraEffects.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/game/Game.h"
#include "src/render/SkinRender.h"
#include "src/texture/MipmapTex0.h"

namespace
{

constexpr float kCmPerFoot = 30.48f;
constexpr float gwidth = 640.0f, gheight = 448.0f;
constexpr float LENSFLARE_COS_ANG_THRESH = 0.92f;
constexpr float kSmearDistance = 19000.0f;  // centimetres at which a smear has its base size
constexpr float kMinW = 50.0f;              // nearer lamps (or behind) are skipped
constexpr float kMargin = 50.0f;            // pixels around the screen a lamp may lie
constexpr int kReserve = 256;

std::vector<zud::PS2CameraEffects::Light> G_lights;
RwTexture* G_Pflare_texture = nullptr;
RwTexture* G_Pminor_bloom_texture = nullptr;
RwTexture* G_Pmajor_bloom_texture = nullptr;
float G_world_to_screen[4][4];  // row vectors: (p, 1) x M
Vector3_tVector G_world_cam_pos;
float gScale = 0.0f, gShift = 0.0f;

uint64_t _Ad(uint64_t value)
{
    return value;
}

// A packed A+D tag of n registers and one register list tag.
Gs_tQword _PackedTag(uint32_t n, bool eop)
{
    // The n quadwords after this tag each hold a value in the low half and the number of its GS
    // register in the high half.
    return {Gif_TagLo(n, eop, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD};
}
Gs_tQword _ListTag(uint32_t nreg, uint64_t regs)
{
    // A register list packs two 64-bit values into a quadword, so 4 registers take two quadwords
    // and 6 take three.
    return {Gif_TagLo(1, true, false, 0, GIF_FLG_REGLIST, nreg), regs};
}
uint64_t _Xyz(uint32_t x, uint32_t y, uint32_t z)
{
    // x and y are in sixteenths of a pixel and are cut to 16 bits; the depth takes the upper 32.
    return (uint64_t{x} & 0xFFFF) | ((uint64_t{y} & 0xFFFF) << 16) | (uint64_t{z} << 32);
}
uint64_t _Uv(uint32_t u, uint32_t v)
{
    // Texel coordinates in sixteenths, cut to 14 bits each.
    return (uint64_t{u} & 0x3FFF) | ((uint64_t{v} & 0x3FFF) << 16);
}
uint64_t _Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (uint64_t{a} << 24);
}

// The bit of a ZBUF register that stops depth writes while depth tests still work.
constexpr uint64_t kZbufMask = uint64_t{1} << 32;

// The occlusion buffer (the texture-decompression buffer) in 2048-word pages.
uint32_t _OcclusionPage()
{
    return _PS2TexDecomp_BufferStart / 2048;
}

// Opens a GIF packet of n quadwords in the kit's chain; null when it cannot.
Gs_tQword* _Open(uint32_t n)
{
    if (!_rwDMAOpenVIFPkt(DMA_PKT_GIF, n) || Dma_PktRoom() < n)
        return nullptr;
    Gs_tQword* p = _rwDMAPktPtr;
    // The chain moves past all n quadwords at once, so a caller must fill every one of them.
    _rwDMAPktPtr += n;
    return p;
}

// (p, 1) x G_world_to_screen.
void _Project(const Vector3_tVector& v, float out[4])
{
    for (int c = 0; c < 4; ++c)
        out[c] = v.fX * G_world_to_screen[0][c] + v.fY * G_world_to_screen[1][c] +
                 v.fZ * G_world_to_screen[2][c] + G_world_to_screen[3][c];
}

unsigned int _Gs(float pixel, float centre)
{
    // GS coordinates count sixteenths of a pixel, with the screen's centre at 2048. Pixel 0 across
    // gives 16 * (2048 - 320) = 27648 = 0x6C00, and pixel 0 down gives 16 * (2048 - 224) = 0x7200,
    // the offsets used in the packets below.
    return static_cast<unsigned int>(16.0f * (pixel + 2048.0f - centre));
}

// The lamp's screen point, or false when it lies behind, too near or off screen (visibility 0).
bool _ScreenPoint(zud::PS2CameraEffects::Light& lamp, float* x, float* y, float* z)
{
    float p[4];
    _Project(lamp.loc, p);
    // Tested before the divisions by p[3]; the negated form also rejects a NaN. This way out
    // leaves visibility untouched.
    if (!(p[3] >= kMinW))
        return false;
    *x = p[0] / p[3];
    *y = p[1] / p[3];
    *z = gScale / p[3] + gShift;
    // Accepts x from -50 to just under 690 and y from -50 to just under 498.
    if (*x < -kMargin || *x >= gwidth + kMargin || *y < -kMargin || *y >= gheight + kMargin)
    {
        lamp.visibility = 0.0f;
        return false;
    }
    return true;
}

// The matrices of the kit's current camera (those of the skinned-mesh renderer, with this
// module's viewport).
bool _CalcMatrices()
{
    const RwCamera* camera = RwCameraGetCurrentCamera();
    if (camera == nullptr)
        return false;
    // The skinned-mesh renderer's depth scale stays its own camera's.
    const float skinScale = SkinGeneric::PS2::gScale, skinShift = SkinGeneric::PS2::gShift;
    // ComputeCameraData also changes the renderer's gScale and gShift, so they are saved before
    // it, copied for this module after it and then put back.
    SkinGeneric::PS2::tPerCameraData cd{};
    SkinGeneric::PS2::ComputeCameraData(camera, &cd);
    gScale = SkinGeneric::PS2::gScale;
    gShift = SkinGeneric::PS2::gShift;
    SkinGeneric::PS2::gScale = skinScale;
    SkinGeneric::PS2::gShift = skinShift;
    // Takes projected x and y from -1..1 to pixels, with y turned over because screen rows count
    // downwards. The centre, x = 0, lands at 320 - 0.53125 = 319.46875.
    GenericMatrix44 viewport{};
    viewport.m[0][0] = 0.5f * gwidth;
    viewport.m[0][3] = 0.5f * gwidth - 0.53125f;
    viewport.m[1][1] = -0.5f * gheight;
    viewport.m[1][3] = 0.5f * gheight - 0.53125f;
    viewport.m[2][2] = 1.0f;
    viewport.m[3][3] = 1.0f;
    GenericMatrix44 s;
    GenericMatrix44_Multiply(&s, &cd.view_to_proj_transposed, &cd.world_to_view_transposed);
    GenericMatrix44_Multiply(&s, &viewport, &s);
    // The product is laid out for column vectors; swapping rows and columns gives the row-vector
    // form _Project uses.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            G_world_to_screen[r][c] = s.m[c][r];
    const RwMatrix* m = RwFrameGetLTM(RwCameraGetFrame(camera));
    G_world_cam_pos = {m->pos.x, m->pos.y, m->pos.z};
    return true;
}

}  // namespace

// Grows a sprite as the camera comes closer, between 1 and 5. Half of kSmearDistance, 9500, gives
// 2 to the power 0.8, about 1.74; the upper limit is reached at about 2541 centimetres. A distance
// of zero, below zero or NaN takes the largest size.
float CameraEffects_SizeFactor(float dist)
{
    if (!(dist > 0.0f))
        return 5.0f;
    if (dist >= kSmearDistance)
        return 1.0f;  // what the power gives there (at most one), without working it out
    const float s = std::pow(kSmearDistance / dist, 0.8f);
    return s < 1.0f ? 1.0f : (s > 5.0f ? 5.0f : s);
}

float CameraEffects_FlareFade(float cosTheta)
{
    // Rounding can lift a cosine slightly above 1, for which acos would give NaN.
    const float c = cosTheta > 1.0f ? 1.0f : cosTheta;
    const float limit = std::acos(LENSFLARE_COS_ANG_THRESH);
    // Linear in the angle, not in the cosine: 1 on the axis and 0 at about 23 degrees, where the
    // cosine is 0.92. A cosine of 0.98, about 11.5 degrees, gives roughly 0.5.
    const float f = (limit - std::acos(c)) / limit;
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

void CameraEffects_FlareElementCentre(float x, float y, int pos, float* cx, float* cy)
{
    // Position 100 is the lamp itself, 0 the screen centre, and a negative one lies beyond the
    // centre on the far side. For a lamp at x = 120, position 70 gives 120 + 200 * 0.3 = 180, and
    // -15 gives 120 + 200 * 1.15 = 350.
    const float t = (100.0f - float(pos)) / 100.0f;
    *cx = x + (gwidth / 2 - x) * t;
    *cy = y + (gheight / 2 - y) * t;
}

// Draws the same small square twice into the occlusion buffer: first with alpha 0, then, after
// TEST_2 is changed, with alpha 255. What remains there is the mark the next bloom samples. The
// packet sets only registers of the second drawing context, so the first context's frame and tests
// stay as they were.
void RenderLensflareOcclusionPoint(unsigned int ix, unsigned int iy, unsigned int iz)
{
    Gs_tQword* p = _Open(LENSFLARE_OCCLUSION_QWORDS);
    if (p == nullptr)
        return;
    const uint64_t frame2 =
        uint64_t{_OcclusionPage()} | (uint64_t{10} << 16) | (uint64_t{0x0A} << 24);
    // Depth writes are masked so that the square cannot alter the scene's depth, against which
    // later lamps are still tested.
    const uint64_t zbuf2 = skyZbuf_1 | kZbufMask;
    const uint64_t xyoffset2 = 0x6C00u | (uint64_t{0x7200} << 32);
    const uint64_t scissor2 = uint64_t{639} << 16 | (uint64_t{447} << 48);
    // 0x50 is 80 sixteenths, so the square reaches 5 pixels to each side of the lamp.
    const uint64_t a = _Xyz(ix - 0x50, iy - 0x50, iz), b = _Xyz(ix + 0x50, iy + 0x50, iz);
    const uint64_t list =
        GIF_REG_PRIM | (GIF_REG_RGBAQ << 4) | (GIF_REG_XYZ2 << 8) | (GIF_REG_XYZ2 << 12);
    // The count in each packed tag must equal the register writes that follow it, here p[1] to
    // p[5]; adding a register means changing the tag, the indices and the reserved size together.
    p[0] = _PackedTag(5, false);
    p[1] = {frame2, GS_FRAME_2};
    p[2] = {zbuf2, GS_ZBUF_2};
    p[3] = {0x31001, GS_TEST_2};
    p[4] = {xyoffset2, GS_XYOFFSET_2};
    p[5] = {scissor2, GS_SCISSOR_2};
    p[6] = _ListTag(4, list);
    p[7] = {0x206, _Rgba(64, 128, 255, 0)};
    p[8] = {a, b};
    p[9] = _PackedTag(1, false);
    p[10] = {0x51001, GS_TEST_2};
    p[11] = _ListTag(4, list);
    p[12] = {0x206, _Rgba(255, 0, 255, 255)};
    p[13] = {a, b};
}

namespace
{

// The kit's alpha blend as RenderLensflareBloom's last register puts back.
intptr_t _KitAlpha()
{
    intptr_t kitAlpha = 0;
    RpSkyRenderStateGet(rpSKYRENDERSTATEALPHA_1, &kitAlpha);
    return kitAlpha;
}

// RenderLensflareBloom with the kit's alpha blend given (a frame's lamps read it once).
void _Bloom(unsigned int ix, unsigned int iy, unsigned int x1, unsigned int y1, unsigned int x2,
            unsigned int y2, unsigned int u1, unsigned int v1, unsigned int u2, unsigned int v2,
            unsigned int alpha, uint64_t tex0, intptr_t kitAlpha)
{
    // Passes lamps from pixel 2 to 637 across and 2 to 445 down: 0x6C20 is 0x6C00 plus 32
    // sixteenths. A lamp in the wider margin that _ScreenPoint accepts therefore gets no sprite.
    if (ix < 0x6C20 || ix >= 0x93D1 || iy < 0x7220 || iy >= 0x8DD1)
        return;
    Gs_tQword* p = _Open(LENSFLARE_BLOOM_QWORDS);
    if (p == nullptr)
        return;
    // A texture's base address counts blocks of 64 words, while the frame register counts pages of
    // 2048, hence the factor 32.
    const uint64_t occlusion = uint64_t{_OcclusionPage() * 32} | (uint64_t{10} << 14) |
                               (uint64_t{0x0A} << 20) | (uint64_t{10} << 26) |
                               (uint64_t{10} << 30) | (uint64_t{1} << 34) | (uint64_t{1} << 35);
    const uint64_t texa = uint64_t{0x80} << 32;
    const uint64_t list = GIF_REG_PRIM | (GIF_REG_RGBAQ << 4) | (GIF_REG_UV << 8) |
                          (GIF_REG_XYZ2 << 12) | (GIF_REG_UV << 16) |
                          (uint64_t{GIF_REG_XYZ2} << 20);
    // The lamp's own texel in the occlusion buffer, taken at its middle: 0x6BF8 is 0x6C00 less
    // half a pixel. At pixel 100 the result is 1608, or 100.5 texels. Both corners of the first
    // sprite use this one coordinate, so the whole rectangle takes the mark of a single point.
    const uint64_t mask = _Uv(ix - 0x6BF8, iy - 0x71F8);
    p[0] = _PackedTag(6, true);
    p[1] = {0, GS_TEXFLUSH};
    p[2] = {0x31001, GS_TEST_1};
    p[3] = {0x80000000A9ull, GS_ALPHA_1};
    p[4] = {occlusion, GS_TEX0_1};
    p[5] = {0, GS_TEX1_1};
    p[6] = {texa, GS_TEXA};
    p[7] = _ListTag(6, list);
    p[8] = {0x156, 0xFFFFFFFFu};
    p[9] = {mask, _Xyz(x1, y1, 0)};
    p[10] = {mask, _Xyz(x2, y2, 0)};
    // The second sprite covers the same rectangle with the glow texture, and has to follow the
    // first, which prepares the frame under it.
    p[11] = _PackedTag(6, true);
    p[12] = {skyZbuf_1 | kZbufMask, GS_ZBUF_1};
    p[13] = {0x3C04B, GS_TEST_1};
    // The strength is cut to one byte and goes both into the blend register and into the sprite's
    // colour below.
    p[14] = {0x48 | (uint64_t{alpha & 0xFF} << 32), GS_ALPHA_1};
    p[15] = {tex0, GS_TEX0_1};
    p[16] = {0x60, GS_TEX1_1};
    p[17] = {texa, GS_TEXA};
    p[18] = _ListTag(6, list);
    p[19] = {0x156, _Rgba(255, 255, 255, alpha & 0xFF)};
    // Texels become sixteenths: 255 gives 4080, well inside the 14 bits _Uv keeps.
    p[20] = {_Uv(u1 * 16, v1 * 16), _Xyz(x1, y1, 0)};
    p[21] = {_Uv(u2 * 16, v2 * 16), _Xyz(x2, y2, 0)};
    // Puts the kit's depth, blend, test and filter registers back and allows depth writes again;
    // the kit's later drawing would otherwise run with the sprite's settings.
    p[22] = _PackedTag(4, true);
    p[23] = {skyZbuf_1 & ~kZbufMask, GS_ZBUF_1};
    p[24] = {_Ad(static_cast<uint64_t>(kitAlpha)), GS_ALPHA_1};
    p[25] = {skyTest_1, GS_TEST_1};
    p[26] = {skyTex1_1, GS_TEX1_1};
}

}  // namespace

void RenderLensflareBloom(unsigned int ix, unsigned int iy, unsigned int x1, unsigned int y1,
                          unsigned int x2, unsigned int y2, unsigned int u1, unsigned int v1,
                          unsigned int u2, unsigned int v2, unsigned int alpha, uint64_t tex0)
{
    _Bloom(ix, iy, x1, y1, x2, y2, u1, v1, u2, v2, alpha, tex0, _KitAlpha());
}

// The textures are read only if the flare handle is still null, whereas the lamp list is rebuilt
// on each call.
void LensFlare_TextureLoad(const Game_tSettings*)
{
    zud::PS2CameraEffects::InitTextures();
    zud::PS2CameraEffects::InitLights();
}

void LensFlare_Shutdown()
{
    // InitTextures tests the flare handle, so it must be null again for the next load to read the
    // textures anew.
    G_Pflare_texture = G_Pminor_bloom_texture = G_Pmajor_bloom_texture = nullptr;
    G_lights.clear();
}

namespace zud
{

// Each row gives the sprite's row in G_lens_flare_uv, its position along the line from lamp to
// screen centre, and its full size in pixels. The first row is sprite 0 on the lamp itself, 250
// pixels wide.
const PS2CameraEffects::LensFlareElements PS2CameraEffects::G_lens_flare_elements[12] = {
    {0, 100, 250}, {1, 70, 200}, {6, 90, 150}, {2, 80, 50},  {3, 50, 140}, {4, 75, 50},
    {2, 85, 90},   {6, 35, 80},  {4, 10, 70},  {5, -10, 90}, {3, 85, 90},  {6, -15, 50}};

// Left, top, right and bottom as fractions, which Render multiplies by 255 and truncates. Sprite 1
// ends at texel 127 and sprite 0 starts at 130, so neighbours do not share an edge.
const float PS2CameraEffects::G_lens_flare_uv[7][4] = {
    {0.51f, 0.51f, 1.0f, 1.0f},   {0.01f, 0.01f, 0.5f, 0.5f},  {0.26f, 0.76f, 0.5f, 1.0f},
    {0.01f, 0.51f, 0.25f, 0.75f}, {0.26f, 0.51f, 0.5f, 0.75f}, {0.51f, 0.01f, 1.0f, 0.5f},
    {0.01f, 0.76f, 0.25f, 1.0f}};

void PS2CameraEffects::InitTextures()
{
    // The flare handle stands for all three: if its read failed, a later call reads the whole set
    // again.
    if (G_Pflare_texture != nullptr)
        return;
    // The console's reads went through its development host's folder; the path is put back
    // afterwards, so the game's later reads by name find their files as before.
    char previous[256];
    // Copied rather than kept as a pointer, because the path is replaced before the old one is
    // needed again.
    std::snprintf(previous, sizeof previous, "%s", RwImageGetPath());
    RwImageSetPath("host0:../../common\\");
    // Chosen before the reads, since RwTextureRead looks in the current dictionary and adds new
    // textures to it.
    if (ClResource* res = Mn_GetResources())
        res->setCurrentTextureDictionary(1);
    // The dictionary keeps the textures: the references the reads add are given back at once,
    // so a game's end (which only forgets the handles) leaves nothing behind.
    auto read = [](const char* name)
    {
        RwTexture* t = RwTextureRead(name, nullptr);
        // Only a texture held by a dictionary may lose this reference; without one it could be the
        // last, and the handle returned would point to freed memory.
        if (t != nullptr && t->dict != nullptr)
            RwTextureDestroy(t);
        return t;
    };
    G_Pflare_texture = read("lensflare1");
    G_Pminor_bloom_texture = read("lightsmear1");
    G_Pmajor_bloom_texture = read("lightsmear2");
    RwImageSetPath(previous);
}

void PS2CameraEffects::InitLights()
{
    // Without this a second load would list every lamp twice.
    G_lights.clear();
    G_lights.reserve(kReserve);
    const ClResource* res = Mn_GetResources();
    if (res == nullptr)
        return;
    auto add = [](LightType type, const Vector3_tVector* feet, int n)
    {
        // The resource's count is capped at the array size, and a count of zero or less adds
        // nothing.
        for (int i = 0; i < n && i < RESOURCE_NIGHT_LIGHTS; ++i)
        {
            Light l{};
            l.type = type;
            // From feet with z up to centimetres with y up: (100, 200, 50) becomes (3048, 1524,
            // -6096), the space the camera position is in.
            l.loc = {kCmPerFoot * feet[i].fX, kCmPerFoot * feet[i].fZ, -kCmPerFoot * feet[i].fY};
            G_lights.push_back(l);
        }
    };
    add(LIGHT_TYPE_MAJOR, res->mMajorNight, res->mNumberMainNightLights);
    add(LIGHT_TYPE_MINOR, res->mMinorNight, res->mNumberMinorNightLights);
    add(LIGHT_TYPE_FLARE, res->mNightLoc, res->mNumberNightFlareLocs);
}

std::vector<PS2CameraEffects::Light>& PS2CameraEffects::Lights()
{
    return G_lights;
}

void PS2CameraEffects::InitRenderStates()
{
    // Undithered: each sprite first draws the frame back onto itself (its occlusion mask) and
    // then adds texels that are black toward its edges. Dithered, every such pass drops the
    // pixels under the matrix's negative half by a 16-bit level, leaving a darker box around
    // every glow and ghost; the projected shadows switch dithering off for the same reason.
    RpSkyRenderStateSet(rpSKYRENDERSTATEDITHER, nullptr);
}

void PS2CameraEffects::DeinitRenderStates()
{
    RpSkyRenderStateSet(rpSKYRENDERSTATEDITHER, nullptr);
}

void PS2CameraEffects::SetTexture(RwTexture* pTexture, uint64_t* ptex0)
{
    *ptex0 = 0;
    // The value stays 0 when there is no texture, no raster or no place in the texture cache. The
    // cache access comes before the register value is read, because it brings the raster into GS
    // memory.
    RwRaster* raster = pTexture != nullptr ? RwTextureGetRaster(pTexture) : nullptr;
    if (raster != nullptr && RpSkyTexCacheAccessRaster(raster, 0))
        *ptex0 = Tex0::RasterTex0(raster);
}

// Works in two passes over the same list, first glows for major and minor lamps, then flares, so
// flares are drawn over all the glows. Nothing is drawn when the settings' iCondition is 0, the
// list is empty, or the occlusion buffer or the camera is missing.
void PS2CameraEffects::Render(unsigned char)
{
    const Game_tSettings* settings = Game_game.psettings;
    if (settings == nullptr || settings->iCondition == 0 || G_lights.empty())
        return;
    // The occlusion squares go into the decompression buffer; without one they would land on
    // the frame itself.
    if (_PS2TexDecomp_BufferStart == 0)
        (void)PS2TexDecomp_Init();
    if (_PS2TexDecomp_BufferStart == 0 || !_CalcMatrices())
        return;
    InitRenderStates();
    const intptr_t kitAlpha = _KitAlpha();
    uint64_t tex0 = 0;
    SetTexture(G_Pminor_bloom_texture, &tex0);
    for (Light& lamp : G_lights)
    {
        if (lamp.type != LIGHT_TYPE_MAJOR && lamp.type != LIGHT_TYPE_MINOR)
            continue;
        const float dx = lamp.loc.fX - G_world_cam_pos.fX, dy = lamp.loc.fY - G_world_cam_pos.fY,
                    dz = lamp.loc.fZ - G_world_cam_pos.fZ;
        const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
        float x, y, z;
        if (!_ScreenPoint(lamp, &x, &y, &z))
            continue;
        const float s = CameraEffects_SizeFactor(dist);
        const bool bMajor = lamp.type == LIGHT_TYPE_MAJOR;
        // At kSmearDistance or beyond, a major lamp has W = 50 and H = 100: the sprite runs 50
        // pixels to each side, 48 up and 38 down.
        const float W = (bMajor ? 50.0f : 15.0f) * s, H = (bMajor ? 100.0f : 15.0f) * s;
        const unsigned int ix = _Gs(x, 320.0f), iy = _Gs(y, 224.0f);
        // Must come before the bloom, which reads the mark this leaves at the same ix and iy.
        RenderLensflareOcclusionPoint(ix, iy, static_cast<unsigned int>(z));
        _Bloom(ix, iy, _Gs(x - W, 320.0f), _Gs(y - 0.48f * H, 224.0f), _Gs(x + W, 320.0f),
               _Gs(y + 0.38f * H, 224.0f), 0, 0, 255, 255, 127, tex0, kitAlpha);
    }
    SetTexture(G_Pflare_texture, &tex0);
    // The current camera can be used without a test here, because _CalcMatrices has already
    // returned false for a null one.
    const RwMatrix* cam = RwFrameGetLTM(RwCameraGetFrame(RwCameraGetCurrentCamera()));
    const Vector3_tVector axis = {cam->at.x, cam->at.y, cam->at.z};
    for (Light& lamp : G_lights)
    {
        if (lamp.type != LIGHT_TYPE_FLARE)
            continue;
        const float dx = lamp.loc.fX - G_world_cam_pos.fX, dy = lamp.loc.fY - G_world_cam_pos.fY,
                    dz = lamp.loc.fZ - G_world_cam_pos.fZ;
        const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (!(len > 0.0f))
            continue;  // a lamp at the camera
        // The absolute value lets a lamp straight behind the camera pass the angle test;
        // _ScreenPoint then drops it for its depth.
        const float cosTheta = std::fabs(axis.fX * dx + axis.fY * dy + axis.fZ * dz) / len;
        if (cosTheta < LENSFLARE_COS_ANG_THRESH)
            continue;
        float x, y, z;
        if (!_ScreenPoint(lamp, &x, &y, &z))
            continue;
        // Full strength is 128 on the axis, falling to 0 at the threshold; a cosine of 0.98 gives
        // 64.
        const unsigned int alpha =
            static_cast<unsigned int>(128.0f * CameraEffects_FlareFade(cosTheta));
        const unsigned int ix = _Gs(x, 320.0f), iy = _Gs(y, 224.0f);
        for (const LensFlareElements& e : G_lens_flare_elements)
        {
            float cx, cy;
            CameraEffects_FlareElementCentre(x, y, e.pos, &cx, &cy);
            const float half = float(e.size) / 2.0f;
            const float* uv = G_lens_flare_uv[e.sprite];
            // Marks the lamp's point, not the element's, so every element of a flare depends on
            // whether the lamp itself is hidden.
            RenderLensflareOcclusionPoint(ix, iy, static_cast<unsigned int>(z));
            _Bloom(ix, iy, _Gs(cx - half, 320.0f), _Gs(cy - half, 224.0f), _Gs(cx + half, 320.0f),
                   _Gs(cy + half, 224.0f), static_cast<unsigned int>(uv[0] * 255.0f),
                   static_cast<unsigned int>(uv[1] * 255.0f),
                   static_cast<unsigned int>(uv[2] * 255.0f),
                   static_cast<unsigned int>(uv[3] * 255.0f), alpha, tex0, kitAlpha);
        }
    }
    _rwDMAClosePkt();
    DeinitRenderStates();
}

}  // namespace zud
