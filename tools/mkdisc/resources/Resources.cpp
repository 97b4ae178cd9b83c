#include "tools/mkdisc/resources/Resources.h"

#include "tools/mkdisc/resources/Markers.h"

#include "tools/mkdisc/resources/Bodies.h"
#include "tools/mkdisc/resources/Uniforms.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/stream/PluginStream.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamTextures.h"
#include "src/texture/ZUDTexture.h"
#include "tools/mkdisc/assets/SkinWriter.h"
#include "tools/mkdisc/stream/ChunkWriter.h"
#include "tools/mkdisc/textures/BtcEncode.h"

namespace
{

constexpr uint32_t kTexDictionary = 0x16;
constexpr uint32_t kSkyTexturePlugin = 0x110;
constexpr uint32_t kHAnimPlugin = 0x11E;
constexpr uint32_t kMeshPlugin = 0x50E;

// log2 of a power of two.
uint32_t _Log2(int i)
{
    uint32_t n = 0;
    while ((1 << (n + 1)) <= i)
        ++n;
    return n;
}

// TEX0 of a texture: buffer width in 64-texel units (at least 1), format, log2 sizes, alpha
// from the texture.
void _Tex0(MkAssets_tNativeTexture& t, uint32_t uPsm)
{
    const uint32_t uBw = std::max(1, t.iWidth / 64);
    t.uTex0Lsb = (uBw << 14) | (uPsm << 20) | (_Log2(t.iWidth) << 26) | (_Log2(t.iHeight) << 30);
    t.uTex0Msb = (_Log2(t.iHeight) >> 2) | (1u << 2);
}

}  // namespace

std::vector<uint8_t> MkRes_TextureUnit(const MkAssets_tNativeTexture& texture)
{
    MkStream_tWriter w;
    MkAssets_NativeTexture(w, texture);
    MkAssets_Extension(w, texture.ext);
    return w.aBytes;
}

std::vector<uint8_t> MkRes_Dictionary(const std::vector<std::vector<uint8_t>>& units)
{
    MkStream_tWriter w;
    MkStream_BeginChunk(w, kTexDictionary);
    MkStream_Struct(w, MkStream_Words({static_cast<uint32_t>(units.size())}));
    for (const std::vector<uint8_t>& u : units)
        MkStream_Bytes(w, u.data(), u.size());
    MkStream_EmptyExtension(w);
    MkStream_EndChunk(w);
    return w.aBytes;
}

MkAssets_tNativeTexture MkRes_PlainTexture(const std::string& sName, int iWidth, int iHeight,
                                           uint32_t uRgb)
{
    MkAssets_tNativeTexture t;
    t.sName = sName;
    t.iWidth = iWidth;
    t.iHeight = iHeight;
    t.iDepth = 32;
    _Tex0(t, 0x00);  // PSMCT32
    t.uCacheSize = uint32_t(iWidth * iHeight * 4);
    t.aPixels.reserve(t.uCacheSize);
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x)
        {
            const int iShade = ((x / 8 + y / 8) % 2) != 0 ? 16 : 0;
            for (int k = 0; k < 3; ++k)
                t.aPixels.push_back(uint8_t(std::min(255, int((uRgb >> (8 * k)) & 0xFF) + iShade)));
            t.aPixels.push_back(0x80);
        }
    t.ext.push_back({kSkyTexturePlugin, MkAssets_SkyTexturePayload(t.uMipmapKL)});
    return t;
}

MkAssets_tNativeTexture MkRes_PortraitTexture(const std::string& sName, uint32_t uRgb, int iSize)
{
    MkAssets_tNativeTexture t;
    t.sName = sName;
    t.iWidth = t.iHeight = iSize;
    t.iDepth = 8;
    t.uTypeFormat = uint16_t((0x2000 | 0x0500 | 0x04));  // 8-bit palette of 8888, texture
    t.uLayout = 1;   // the palette follows the pixels, read into the raster's palette block
    _Tex0(t, 0x13);  // PSMT8
    t.uCacheSize = uint32_t(iSize * iSize + 1024);
    // A head-and-shoulders silhouette in the colour on a dark ground: index 0 the ground, 1..255
    // the colour in steps of light. Drawn on a 64-texel grid, scaled to the size.
    for (int yy = 0; yy < iSize; ++yy)
        for (int xx = 0; xx < iSize; ++xx)
        {
            const int x = xx * MKRES_PORTRAIT_SIZE / iSize, y = yy * MKRES_PORTRAIT_SIZE / iSize;
            const int dx = x - 32, dyHead = y - 24;
            const bool bHead = dx * dx + dyHead * dyHead < 14 * 14;
            const bool bShoulders = y > 44 && dx * dx < (y - 30) * (y - 30);
            t.aPixels.push_back(bHead || bShoulders ? uint8_t(64 + y * 2) : 0);
        }
    for (int i = 0; i < 256; ++i)
    {
        for (int k = 0; k < 3; ++k)
            t.aPalette.push_back(i == 0 ? 24
                                        : uint8_t(((uRgb >> (8 * k)) & 0xFF) * uint32_t(i) / 255));
        t.aPalette.push_back(0x80);
    }
    t.ext.push_back({kSkyTexturePlugin, MkAssets_SkyTexturePayload(t.uMipmapKL)});
    return t;
}

bool MkRes_BadgeUnit(std::vector<uint8_t>* pOut)
{
    return MkRes_CompressedUnit("titlelogo", MkTex_TitleLogo(MKTEX_TITLE_LOGO_SIZE), MKTEX_QBT2,
                                pOut);
}

bool MkRes_CompressedUnit(const char* pszName, const MkTex_tImage& image, int iScheme,
                          std::vector<uint8_t>* pOut)
{
    MkTex_tOptions opt;
    opt.eScheme = static_cast<MkTex_eScheme>(iScheme);
    std::vector<uint8_t> btc;
    if (!MkTex_EncodeBtc(image, opt, &btc))
        return false;
    // The game's builder makes the compressed rasters; the kit's writers store them.
    if (!RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768))
        return false;
    bool bOk = ZUDTexturePluginAttach() && RwEngineOpen(nullptr);
    if (bOk && RwEngineStart())
    {
        RwTexture* pTexture = ZUDTexture_CreateTexture(pszName, btc.data(), btc.size());
        if (pTexture != nullptr)
        {
            // The builder keeps every palette in a block of its own: stored in the raster layout
            // that keeps it so (pixels, then the whole palette block).
            _ZUDTextureExt* pExt = ZUDTextureGetExtension(pTexture);
            for (RwRaster* pRaster : {pTexture->raster, pExt->pDetailRaster, pExt->pColorRaster,
                                      pExt->pPaletteRaster, pExt->pSwizzledColorRaster})
            {
                if (pRaster != nullptr)
                    pRaster->sky.flags |= 0x01;
            }
        }
        RwStream* pStream = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, nullptr);
        bOk = pTexture != nullptr && pStream != nullptr &&
              SkyNativeTextureWrite(pStream, pTexture) &&
              _rwPluginRegistryWriteDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE), pStream,
                                               pTexture) != nullptr;
        RwMemory mem{};
        if (pStream != nullptr)
            RwStreamClose(pStream, &mem);
        if (bOk)
            pOut->assign(mem.start, mem.start + mem.length);
        RwFree(mem.start);
        if (pTexture != nullptr)
            RwTextureDestroy(pTexture);
        RwEngineStop();
    }
    else
    {
        bOk = false;
    }
    RwEngineClose();
    RwEngineTerm();
    return bOk;
}

MkAssets_tNativeTexture MkRes_DustTexture()
{
    MkAssets_tNativeTexture t = MkRes_PlainTexture("Dust01", MKRES_DUST_SIZE, MKRES_DUST_SIZE, 0);
    const float fHalf = MKRES_DUST_SIZE * 0.5f;
    for (int y = 0; y < MKRES_DUST_SIZE; ++y)
        for (int x = 0; x < MKRES_DUST_SIZE; ++x)
        {
            const float dx = (x + 0.5f - fHalf) / fHalf, dy = (y + 0.5f - fHalf) / fHalf;
            const float fFall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            // A fixed hash of the texel: the same grain on every disc built.
            uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 12;
            const float fNoise = float(h & 0xFFFF) / 65535.0f;
            const float fAlpha = 128.0f * fFall * fFall * (1.0f - MKRES_DUST_NOISE * fNoise);
            uint8_t* px = &t.aPixels[size_t(4 * (y * MKRES_DUST_SIZE + x))];
            for (int k = 0; k < 3; ++k)
                px[k] = MKRES_DUST_RGB[k];
            px[3] = uint8_t(std::lround(fAlpha));  // the synthesizer's scale: 128 opaque
        }
    return t;
}

bool MkRes_SystemDictionary(std::vector<uint8_t>* pOut)
{
    std::vector<uint8_t> badge;
    if (!MkRes_BadgeUnit(&badge))
        return false;
    std::vector<std::vector<uint8_t>> units = {
        badge,
        MkRes_TextureUnit(MkRes_PortraitTexture("genericplayer", 0x90A0B0)),
        // The skinned models' environment maps, night and day.
        MkRes_TextureUnit(MkRes_PlainTexture("sky", 32, 32, 0x402010)),
        MkRes_TextureUnit(MkRes_PlainTexture("daysky", 32, 32, 0xE0B070)),
        // The dust of running players and landing balls.
        MkRes_TextureUnit(MkRes_DustTexture()),
    };
    for (std::vector<uint8_t>& unit : MkBody_SystemTextureUnits())
        units.push_back(std::move(unit));
    *pOut = MkRes_Dictionary(units);
    return true;
}

namespace
{

// A texture drawn by a function of the texel centre (u, v in 0 to 1) giving an RGB intensity
// triple 0 to 1 each.
template <typename Fn>
MkAssets_tNativeTexture _Painted(const std::string& sName, int iSize, Fn fn)
{
    MkAssets_tNativeTexture t = MkRes_PlainTexture(sName, iSize, iSize, 0);
    for (int y = 0; y < iSize; ++y)
        for (int x = 0; x < iSize; ++x)
        {
            float rgb[3];
            fn((x + 0.5f) / float(iSize), (y + 0.5f) / float(iSize), rgb);
            uint8_t* px = &t.aPixels[size_t(4 * (y * iSize + x))];
            for (int k = 0; k < 3; ++k)
                px[k] = uint8_t(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f);
        }
    return t;
}

// The lens flare's seven sprites at their places in the unit square (u1, v1, u2, v2): a bright
// halo, a soft halo, two rings, a small disc, a streak and a hexagonal ghost. The ghosts are
// faint, as a lens's reflections are: the flare's chain crosses the whole screen, over the field.
void _Flare(float u, float v, float* rgb)
{
    static const float kCells[7][4] = {{0.51f, 0.51f, 1.0f, 1.0f},  {0.01f, 0.01f, 0.5f, 0.5f},
                                       {0.26f, 0.76f, 0.5f, 1.0f},  {0.01f, 0.51f, 0.25f, 0.75f},
                                       {0.26f, 0.51f, 0.5f, 0.75f}, {0.51f, 0.01f, 1.0f, 0.5f},
                                       {0.01f, 0.76f, 0.25f, 1.0f}};
    rgb[0] = rgb[1] = rgb[2] = 0.0f;
    for (int c = 0; c < 7; ++c)
    {
        const float* r = kCells[c];
        if (u < r[0] || u >= r[2] || v < r[1] || v >= r[3])
            continue;
        const float x = (u - r[0]) / (r[2] - r[0]) * 2 - 1, y = (v - r[1]) / (r[3] - r[1]) * 2 - 1;
        const float d = std::sqrt(x * x + y * y);
        float k = 0.0f;
        switch (c)
        {
        case 0: k = std::max(0.0f, 1 - d) * std::max(0.0f, 1 - d); break;  // halo
        case 1: k = 0.3f * std::max(0.0f, 1 - d); break;                   // soft halo
        case 2:
        case 3: k = 0.35f * std::max(0.0f, 1 - std::fabs(d - 0.75f) * 8); break;  // rings
        case 4: k = d < 0.5f ? 0.2f : 0.0f; break;                                // disc
        case 5: k = std::max(0.0f, 1 - std::fabs(y) * 12) * std::max(0.0f, 1 - std::fabs(x)); break;
        default:
        {
            // A hexagon: the largest of three projections.
            const float h = std::max(
                {std::fabs(x), std::fabs(0.5f * x + 0.866f * y), std::fabs(0.5f * x - 0.866f * y)});
            k = h < 0.8f ? 0.15f : 0.0f;
        }
        }
        rgb[0] = k * 0.9f;
        rgb[1] = k * 0.95f;
        rgb[2] = k;
    }
}

// A soft white glow, taller than wide by `aspect` (grey texels: the sprite's vertex colour gives
// the lamp its colour).
void _Smear(float u, float v, float aspect, float* rgb)
{
    const float x = (u - 0.5f) * 2 * aspect, y = (v - 0.5f) * 2;
    const float k = std::max(0.0f, 1 - std::sqrt(x * x + y * y));
    rgb[0] = rgb[1] = rgb[2] = k * k;
}

}  // namespace

std::vector<uint8_t> MkRes_GameDictionary()
{
    std::vector<std::vector<uint8_t>> units = {
        MkRes_TextureUnit(MkRes_PlainTexture("catchcircle", 32, 32, 0x30D0F0)),
        MkRes_TextureUnit(MkRes_PlainTexture("strikezone", 32, 32, 0xF0F0F0)),
        MkRes_TextureUnit(MkRes_PlainTexture("ballshadow", 16, 16, 0x101010)),
        MkRes_TextureUnit(MkMarkers_SwipeTexture()),
    };
    for (std::vector<uint8_t>& unit : MkBody_GameTextureUnits())
        units.push_back(std::move(unit));
    // The night camera effects: the flare's sprites and the lamps' smears (the narrow one is
    // drawn, the wide one only loaded).
    units.push_back(MkRes_TextureUnit(_Painted("lensflare1", MKRES_EFFECTS_TEXTURE_SIZE, _Flare)));
    units.push_back(
        MkRes_TextureUnit(_Painted("lightsmear1", MKRES_EFFECTS_TEXTURE_SIZE,
                                   [](float u, float v, float* rgb) { _Smear(u, v, 2.0f, rgb); })));
    units.push_back(MkRes_TextureUnit(_Painted(
        "lightsmear2", 128, [](float u, float v, float* rgb) { _Smear(u, v, 1.0f, rgb); })));
    return MkRes_Dictionary(units);
}

std::vector<uint8_t> MkRes_TeamDictionary(const std::string& sStem, char cUniform)
{
    // The club's colour from its stem, lighter for the home whites.
    uint32_t uRgb = 0;
    for (char c : sStem)
        uRgb = uRgb * 131 + uint8_t(c);
    uRgb &= 0x7F7F7F;
    if (cUniform == 'h' || cUniform == 'H')
        uRgb |= 0x808080;
    std::vector<std::vector<uint8_t>> units = {
        MkRes_TextureUnit(MkRes_PlainTexture(sStem + "_jersey", 16, 16, uRgb)),
        MkRes_TextureUnit(MkRes_PlainTexture(sStem + "_cap", 8, 8, uRgb ^ 0x7F7F7F)),
    };
    for (std::vector<uint8_t>& unit : MkUniform_TeamTextureUnits(sStem, cUniform))
        units.push_back(std::move(unit));
    return MkRes_Dictionary(units);
}

std::vector<uint8_t> MkRes_BoxModel(float fWidth, float fHeight, float fDepth, int iNodes,
                                    bool bSkinned)
{
    MkAssets_tGeometry g;
    g.uFormat = 0x02 | 0x10;  // positions, normals
    MkAssets_tMorphTarget& mt = g.aMorphTargets[0];
    const float x = fWidth / 2, z = fDepth / 2;
    // Standing on y = 0.
    const float corners[8][3] = {{-x, 0, -z}, {x, 0, -z}, {x, fHeight, -z}, {-x, fHeight, -z},
                                 {-x, 0, z},  {x, 0, z},  {x, fHeight, z},  {-x, fHeight, z}};
    for (const auto& c : corners)
    {
        mt.afPositions.insert(mt.afPositions.end(), c, c + 3);
        const float fLen = std::max(1e-3f, float(std::sqrt(c[0] * c[0] + c[2] * c[2])));
        mt.afNormals.insert(mt.afNormals.end(), {c[0] / fLen, 0.0f, c[2] / fLen});
    }
    g.iNumVertices = 8;
    const uint16_t faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                                  {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    std::vector<uint32_t> indices;
    for (const auto& f : faces)
    {
        g.aTriangles.push_back({{f[0], f[1], f[2]}, 0});
        g.aTriangles.push_back({{f[0], f[2], f[3]}, 0});
        indices.insert(indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    }
    mt.afSphere[1] = fHeight / 2;
    mt.afSphere[3] = std::max({fWidth, fHeight, fDepth});
    MkAssets_tMaterial m;
    g.aMaterials.push_back(m);
    g.ext.push_back({kMeshPlugin, MkAssets_MeshPayload(0, {{0, indices, 0}}, false)});
    if (bSkinned && iNodes > 0)
    {
        MkSkin_tMesh mesh;
        mesh.uID = MKRES_SKINNED_BOX_ID;
        for (size_t v = 0; v < 8; ++v)
        {
            MkSkin_tVertex sv{};
            std::copy_n(&mt.afPositions[3 * v], 3, sv.afPos);
            std::copy_n(&mt.afNormals[3 * v], 3, sv.afNormal);
            sv.aBones[0] = uint8_t(corners[v][1] > 0 ? iNodes - 1 : 0);
            sv.afWeights[0] = 1.0f;
            mesh.aVertices.push_back(sv);
        }
        for (const MkAssets_tTriangle& t : g.aTriangles)
            mesh.aTriangles.push_back({{t.v[0], t.v[1], t.v[2]}, t.uMaterial});
        std::vector<MkSkin_tMatrix> binds;
        for (int i = 0; i < iNodes; ++i)
            binds.push_back(MkSkin_Translation(0, -fHeight * float(i) / float(iNodes), 0));
        MkSkin_tBlob blob;
        if (MkSkin_Export(mesh, &blob))
        {
            g.ext.push_back({MkSkin_kPluginID, MkSkin_GeometryPayload(MkSkin_SkinOf(mesh, binds))});
            g.ext.push_back({MkSkin_kBlobPluginID, MkSkin_Blob(blob)});
        }
    }

    MkAssets_tClump c;
    // The node hierarchy: a chain of frames up the model, the root listing every node.
    std::vector<MkAssets_tHAnimNode> nodes;
    for (int i = 0; i < std::max(1, iNodes); ++i)
    {
        MkAssets_tFrame f;
        f.iParent = i - 1;
        f.afPos[1] = i == 0 ? 0.0f : fHeight / float(std::max(1, iNodes));
        nodes.push_back({i, i, (i == iNodes - 1) ? 1 : 0});
        c.aFrames.push_back(f);
    }
    if (iNodes > 0)
    {
        for (int i = 0; i < iNodes; ++i)
            c.aFrames[size_t(i)].ext.push_back(
                {kHAnimPlugin,
                 MkAssets_HAnimPayload(i, i == 0 ? nodes : std::vector<MkAssets_tHAnimNode>{})});
    }
    c.aGeometries.push_back(std::move(g));
    MkAssets_tAtomic a;
    a.iFrame = 0;
    c.aAtomics.push_back(a);
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    return w.aBytes;
}

std::vector<uint8_t> MkRes_BindPose(int iNodes)
{
    const float fDuration = 1.0f / 30.0f;
    std::vector<MkAssets_tKeyFrame> frames;
    const int n = std::max(1, iNodes);
    // Scheme 1 keeps each node's two keys together: all first keys, then all second keys, each
    // second key pointing back at its node's first.
    for (int i = 0; i < n; ++i)
        frames.push_back({0.0f, {0, 0, 0, 1}, {0, 0, 0}, 0});
    for (int i = 0; i < n; ++i)
        frames.push_back({fDuration, {0, 0, 0, 1}, {0, 0, 0}, uint32_t(i * 36)});
    MkStream_tWriter w;
    MkAssets_Animation(w, frames, fDuration);
    return w.aBytes;
}

std::vector<uint8_t> MkRes_FaceAnimation(int iTargets)
{
    std::vector<std::vector<MkAssets_tDMorphFrame>> targets(size_t(std::max(1, iTargets)),
                                                            {{0.0f, 0.0f, 1.0f, 1.0f, 0}});
    MkStream_tWriter w;
    MkAssets_DMorphAnimation(w, targets);
    return w.aBytes;
}

std::vector<uint8_t> MkRes_MovieBinary(const std::string& sMovie,
                                       const std::vector<std::string>& textureNames)
{
    std::vector<uint8_t> out;
    auto block = [&](const std::string& sName, const std::vector<uint8_t>& data)
    {
        const uint32_t uSize = uint32_t(36 + data.size());
        for (int k = 0; k < 4; ++k)
            out.push_back(uint8_t(uSize >> (8 * k)));
        char acName[32] = {};
        std::memcpy(acName, sName.data(), std::min<size_t>(31, sName.size()));
        out.insert(out.end(), acName, acName + 32);
        out.insert(out.end(), data.begin(), data.end());
    };
    // The main block: eight table offsets (from the file's start) to tables that are all empty:
    // a marker table ended at record 1, a character table of the main timeline alone, no names.
    const uint32_t uMain = 36;
    const uint32_t uTables = uMain + 32;
    std::vector<uint32_t> main = {uTables,      uTables + 12, uTables + 16, uTables + 24,
                                  uTables + 28, uTables + 32, uTables + 36, uTables + 40};
    std::vector<uint8_t> data;
    for (uint32_t u : main)
        for (int k = 0; k < 4; ++k)
            data.push_back(uint8_t(u >> (8 * k)));
    // Markers: record 0 unused, record 1 ends (name 0); 12 bytes.
    data.insert(data.end(), 12, 0);
    // Tag stream: the end tag.
    data.insert(data.end(), 4, 0);
    // Character table: the main timeline at the tag stream, then the end.
    for (uint32_t u : {uTables + 12, 0u})
        for (int k = 0; k < 4; ++k)
            data.push_back(uint8_t(u >> (8 * k)));
    // Texture indices, fonts, names, symbol keys, strings: empty.
    data.insert(data.end(), 20, 0);
    block(sMovie, data);
    std::vector<uint8_t> names;
    for (const std::string& s : textureNames)
    {
        names.insert(names.end(), s.begin(), s.end());
        names.push_back(0);
    }
    names.push_back(0);
    block("TEXTURE NAMES", names);
    out.insert(out.end(), 36, 0);  // a header of size 0 ends the chain
    return out;
}

std::vector<uint8_t> MkRes_MovieDictionary(const std::string& sPrefix, uint32_t uiBytes,
                                           std::vector<std::string>* pNames,
                                           const std::vector<MkAssets_tNativeTexture>& first)
{
    // Sizes cycle so texture ends fall at varied offsets of the 2 MiB pieces.
    constexpr int kSides[][2] = {{256, 256}, {128, 64}, {256, 128}, {64, 32}, {128, 128}};
    std::vector<std::vector<uint8_t>> units;
    uint32_t uiTotal = 64;
    for (const MkAssets_tNativeTexture& t : first)
    {
        units.push_back(MkRes_TextureUnit(t));
        uiTotal += uint32_t(units.back().size());
    }
    for (int i = 0; uiTotal < uiBytes; ++i)
    {
        const auto& s = kSides[size_t(i) % std::size(kSides)];
        const std::string sName = sPrefix + std::to_string(i);
        units.push_back(MkRes_TextureUnit(
            MkRes_PlainTexture(sName, s[0], s[1], 0x203040u + uint32_t(i) * 0x0B0907u)));
        uiTotal += uint32_t(units.back().size());
        if (pNames != nullptr)
            pNames->push_back(sName);
    }
    return MkRes_Dictionary(units);
}
