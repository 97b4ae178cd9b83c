#include "tools/mkdisc/assets/SkinWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

constexpr uint32_t kMaxUnitPacks = 16;
constexpr uint32_t kMaxUnitRuns = 20;
constexpr uint32_t kMaxBlended = 256;
constexpr uint32_t kMaxST = 256;
constexpr uint32_t kMaxStripRecords = 88;

void _Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

void _Matrix(MkStream_tWriter& w, const MkSkin_tMatrix& m)
{
    for (float f : m)
        MkStream_F32(w, f);
}

void _Maps(MkStream_tWriter& w, const MkSkin_tSkin& skin)
{
    for (uint32_t i : skin.aIndices)
        MkStream_U32(w, i);
    for (float f : skin.aWeights)
        MkStream_F32(w, f);
}

uint32_t _Adler32(const uint8_t* p, size_t n)
{
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < n; ++i)
    {
        a = (a + p[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

size_t _Align(std::vector<uint8_t>& out, size_t align)
{
    while (out.size() % align != 0)
        out.push_back(0);
    return out.size();
}

}  // namespace

MkSkin_tMatrix MkSkin_Translation(float x, float y, float z)
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 0};
}

std::vector<uint8_t> MkSkin_GeometryPayload(const MkSkin_tSkin& skin)
{
    MkStream_tWriter w;
    MkStream_U32(w, skin.uNumBones);
    _Maps(w, skin);
    for (const MkSkin_tMatrix& m : skin.aInverse)
    {
        MkStream_U32(w, MkSkin_kDeadMarker);
        _Matrix(w, m);
    }
    return w.aBytes;
}

std::vector<uint8_t> MkSkin_NativePayload(uint32_t uNumBones, uint32_t uVersion, uint32_t uPlatform)
{
    MkStream_tWriter w;
    MkStream_RawHeader(w, 0x01, 8, MkStream_PackStamp(uVersion, MkStream_kBuild));
    MkStream_U32(w, uPlatform);
    MkStream_U32(w, uNumBones);
    return w.aBytes;
}

std::vector<uint8_t> MkSkin_AtomicPayload(const MkSkin_tSkin& skin)
{
    MkStream_tWriter w;
    MkStream_U32(w, skin.uNumBones);
    MkStream_Zeros(w, 4);
    _Maps(w, skin);
    for (const MkSkin_tMatrix& m : skin.aInverse)
    {
        MkStream_Zeros(w, 12);
        _Matrix(w, m);
    }
    return w.aBytes;
}

std::vector<uint8_t> MkSkin_Blob(const MkSkin_tBlob& blob)
{
    std::vector<uint8_t> out(20, 0);
    _Put32(out, 0, blob.uID);
    _Put32(out, 4, blob.uPlatform);
    const size_t model = _Align(out, 16);
    _Put32(out, 16, uint32_t(model));
    out.resize(model + 16);
    const size_t blended = _Align(out, 16);
    for (const MkSkin_tBlended& b : blob.aBlended)
    {
        const size_t at = out.size();
        out.resize(at + 36);
        _Put32(out, at, uint32_t(b.aBones.size()));
        for (size_t k = 0; k < b.aBones.size() && k < 4; ++k)
        {
            uint32_t bits;
            std::memcpy(&bits, &b.aBones[k].second, 4);
            _Put32(out, at + 4 + 8 * k, b.aBones[k].first);
            _Put32(out, at + 8 + 8 * k, bits);
        }
    }
    const size_t submeshes = _Align(out, 16);
    out.resize(submeshes + 80 * blob.aSubmeshes.size());
    _Put32(out, model + 0, uint32_t(blob.aBlended.size()));
    _Put32(out, model + 4, uint32_t(blended));
    _Put32(out, model + 8, uint32_t(blob.aSubmeshes.size()));
    _Put32(out, model + 12, uint32_t(submeshes));
    for (size_t s = 0; s < blob.aSubmeshes.size(); ++s)
    {
        const MkSkin_tSubmesh& sm = blob.aSubmeshes[s];
        const size_t rec = submeshes + 80 * s;
        const uint32_t runs0 = uint32_t(sm.aRuns[0].size()), runs1 = uint32_t(sm.aRuns[1].size());
        const size_t runs = _Align(out, 16);
        for (const auto& unit : sm.aRuns)
            for (const MkSkin_tRun& r : unit)
            {
                out.push_back(uint8_t(r.iCount));
                out.push_back(uint8_t(uint16_t(r.iCount) >> 8));
                out.push_back(uint8_t(r.iBlended));
                out.push_back(uint8_t(uint16_t(r.iBlended) >> 8));
            }
        const size_t packs = _Align(out, 16);
        for (const MkSkin_tPack& p : sm.aPacks)
            for (const auto& row : p.aa)
                for (uint16_t v : row)
                {
                    out.push_back(uint8_t(v));
                    out.push_back(uint8_t(v >> 8));
                }
        const size_t st = _Align(out, 16);
        for (const auto& r : sm.aST)
            for (float f : r)
            {
                uint32_t bits;
                std::memcpy(&bits, &f, 4);
                const size_t at = out.size();
                out.resize(at + 4);
                _Put32(out, at, bits);
            }
        const size_t strip = _Align(out, 16);
        for (const MkSkin_tStripRecord& r : sm.aStrip)
        {
            out.insert(out.end(), r.aVertex.begin(), r.aVertex.end());
            out.insert(out.end(), r.aST.begin(), r.aST.end());
            for (uint16_t v : r.aInvArea)
            {
                out.push_back(uint8_t(v));
                out.push_back(uint8_t(v >> 8));
            }
        }
        const uint32_t verts = sm.auUnitVerts[0] + sm.auUnitVerts[1];
        const uint32_t words[20] = {sm.uMatIndex,
                                    1,
                                    verts,
                                    runs0 + runs1,
                                    verts,
                                    runs0 + runs1,
                                    sm.auUnitVerts[0],
                                    runs0,
                                    sm.auUnitVerts[1],
                                    runs1,
                                    uint32_t(runs),
                                    0,
                                    0,
                                    uint32_t(sm.aPacks.size()),
                                    uint32_t(packs),
                                    uint32_t(sm.aST.size()),
                                    uint32_t(st),
                                    uint32_t(strip),
                                    uint32_t(sm.aStrip.size()),
                                    sm.uShadowFlag};
        for (int k = 0; k < 20; ++k)
            _Put32(out, rec + 4 * size_t(k), words[k]);
    }
    _Align(out, 16);
    _Put32(out, 8, uint32_t(out.size()));
    _Put32(out, 12, _Adler32(out.data() + 20, out.size() - 20));
    return out;
}

// ---- the exporter ----------------------------------------------------------------------------

namespace
{

using _tBlendKey = std::vector<std::pair<uint32_t, float>>;

_tBlendKey _KeyOf(const MkSkin_tVertex& v)
{
    _tBlendKey key;
    for (int k = 0; k < 4; ++k)
        if (v.afWeights[k] != 0.0f)
            key.emplace_back(v.aBones[k], v.afWeights[k]);
    if (key.empty())
        key.emplace_back(0u, 1.0f);
    std::sort(key.begin(), key.end());
    return key;
}

uint16_t _Quantise(float f, float scale)
{
    const long q = std::lround(f * scale) + 32768;
    return uint16_t(std::clamp(q, 0L, 65535L));
}

// The upper half of the float's bits (the lower half is dropped).
uint16_t _F16(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return uint16_t(bits >> 16);
}

struct _tLayout
{
    MkSkin_tSubmesh sm;
    std::vector<_tBlendKey> newKeys;  // blended matrices this submesh adds to the model
};

// Lays out one submesh from its triangles: false when it passes a limit.
bool _Layout(const MkSkin_tMesh& mesh, const std::vector<size_t>& tris,
             const std::map<_tBlendKey, uint32_t>& model, _tLayout* out)
{
    MkSkin_tSubmesh sm;
    sm.uMatIndex = mesh.aTriangles[tris.front()].uMatIndex;
    // Vertices by first use, grouped by blended matrix.
    std::vector<uint16_t> verts;
    for (size_t t : tris)
        for (uint16_t v : mesh.aTriangles[t].auVert)
            if (std::find(verts.begin(), verts.end(), v) == verts.end())
                verts.push_back(v);
    std::vector<_tBlendKey> keys;
    std::vector<std::vector<uint16_t>> groups;
    for (uint16_t v : verts)
    {
        const _tBlendKey key = _KeyOf(mesh.aVertices[v]);
        auto it = std::find(keys.begin(), keys.end(), key);
        if (it == keys.end())
        {
            keys.push_back(key);
            groups.emplace_back();
            it = keys.end() - 1;
        }
        groups[size_t(it - keys.begin())].push_back(v);
    }
    std::vector<_tBlendKey> newKeys;
    std::vector<int16_t> blendedOf;
    for (const _tBlendKey& key : keys)
    {
        auto found = model.find(key);
        if (found != model.end())
        {
            blendedOf.push_back(int16_t(found->second));
            continue;
        }
        blendedOf.push_back(int16_t(model.size() + newKeys.size()));
        newKeys.push_back(key);
    }
    if (model.size() + newKeys.size() > kMaxBlended)
        return false;
    // Packs: each group padded with its last vertex; an odd total gets one more pack.
    std::vector<std::array<uint16_t, 4>> packVerts;
    std::vector<int16_t> packBlended;
    for (size_t g = 0; g < groups.size(); ++g)
        for (size_t i = 0; i < groups[g].size(); i += 4)
        {
            std::array<uint16_t, 4> p;
            for (size_t l = 0; l < 4; ++l)
                p[l] = groups[g][std::min(i + l, groups[g].size() - 1)];
            packVerts.push_back(p);
            packBlended.push_back(blendedOf[g]);
        }
    if (packVerts.size() % 2 != 0)
    {
        packVerts.push_back(packVerts.back());
        packBlended.push_back(packBlended.back());
    }
    const size_t half = packVerts.size() / 2;
    if (half > kMaxUnitPacks)
        return false;
    std::map<uint16_t, uint8_t> number;  // mesh vertex -> strip vertex number
    for (size_t p = 0; p < packVerts.size(); ++p)
    {
        const size_t base = p < half ? 8 * p : 8 * (p - half) + 4;
        for (size_t l = 0; l < 4; ++l)
            number.emplace(packVerts[p][l], uint8_t(base + l));
    }
    for (int unit = 0; unit < 2; ++unit)
    {
        const size_t from = unit == 0 ? 0 : half, to = unit == 0 ? half : packVerts.size();
        for (size_t p = from; p < to; ++p)
        {
            if (!sm.aRuns[unit].empty() && sm.aRuns[unit].back().iBlended == packBlended[p])
                ++sm.aRuns[unit].back().iCount;
            else
                sm.aRuns[unit].push_back({1, packBlended[p]});
        }
        if (sm.aRuns[unit].size() > kMaxUnitRuns)
            return false;
        sm.auUnitVerts[unit] = uint32_t(4 * (to - from));
    }
    for (size_t p = 0; p < packVerts.size(); ++p)
    {
        MkSkin_tPack pack;
        for (size_t l = 0; l < 4; ++l)
        {
            const MkSkin_tVertex& v = mesh.aVertices[packVerts[p][l]];
            for (int c = 0; c < 3; ++c)
            {
                pack.aa[size_t(c)][l] = _Quantise(v.afPos[c], 64.0f);
                pack.aa[size_t(3 + c)][l] = _Quantise(v.afNormal[c], 32767.0f);
            }
        }
        sm.aPacks.push_back(pack);
    }
    // Texture records by distinct coordinates.
    std::map<std::pair<float, float>, uint8_t> stOf;
    for (uint16_t v : verts)
    {
        const auto uv = std::make_pair(mesh.aVertices[v].afUV[0], mesh.aVertices[v].afUV[1]);
        if (stOf.count(uv) != 0)
            continue;
        if (sm.aST.size() >= kMaxST)
            return false;
        stOf.emplace(uv, uint8_t(sm.aST.size()));
        sm.aST.push_back({uv.first, uv.second, uv.first, uv.second});
    }
    // The strip: triangles continue it when they share its last edge, else degenerates join them.
    std::vector<uint16_t> strip;
    std::vector<float> invArea;  // per strip vertex
    auto area = [&mesh](const MkSkin_tTriangle& t)
    {
        const float* a = mesh.aVertices[t.auVert[0]].afUV;
        const float* b = mesh.aVertices[t.auVert[1]].afUV;
        const float* c = mesh.aVertices[t.auVert[2]].afUV;
        const float uvArea =
            0.5f * std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]));
        const float texels = uvArea * MkSkin_kTexelsPerUV * MkSkin_kTexelsPerUV;
        return 1.0f / std::max(texels, 1.0f / 65536.0f);
    };
    // +1 when (x, y, z) is a rotation of the triangle's winding, -1 when reversed.
    auto winding = [](const MkSkin_tTriangle& t, uint16_t x, uint16_t y, uint16_t z)
    {
        for (int r = 0; r < 3; ++r)
        {
            if (t.auVert[r] == x && t.auVert[(r + 1) % 3] == y && t.auVert[(r + 2) % 3] == z)
                return 1.0f;
            if (t.auVert[r] == x && t.auVert[(r + 2) % 3] == y && t.auVert[(r + 1) % 3] == z)
                return -1.0f;
        }
        return 1.0f;
    };
    for (size_t t : tris)
    {
        const MkSkin_tTriangle& tri = mesh.aTriangles[t];
        const float inv = area(tri);
        bool joined = false;
        if (strip.size() >= 2)
        {
            const uint16_t x = strip[strip.size() - 2], y = strip.back();
            for (int r = 0; r < 3 && !joined; ++r)
            {
                const uint16_t z = tri.auVert[r];
                const bool hasX = std::find(std::begin(tri.auVert), std::end(tri.auVert), x) !=
                                  std::end(tri.auVert);
                const bool hasY = std::find(std::begin(tri.auVert), std::end(tri.auVert), y) !=
                                  std::end(tri.auVert);
                if (hasX && hasY && z != x && z != y && x != y)
                {
                    strip.push_back(z);
                    invArea.push_back(winding(tri, x, y, z) * inv);
                    joined = true;
                }
            }
        }
        if (joined)
            continue;
        if (!strip.empty())
        {
            const float last = invArea.back();
            strip.push_back(strip.back());
            invArea.push_back(last);
            strip.push_back(tri.auVert[0]);
            invArea.push_back(last);
        }
        strip.push_back(tri.auVert[0]);
        invArea.push_back(inv);
        strip.push_back(tri.auVert[1]);
        invArea.push_back(inv);
        strip.push_back(tri.auVert[2]);
        invArea.push_back(inv);
    }
    while (strip.size() % 4 != 0)
    {
        strip.push_back(strip.back());
        invArea.push_back(invArea.back());
    }
    if (strip.size() / 4 > kMaxStripRecords)
        return false;
    for (size_t i = 0; i < strip.size(); i += 4)
    {
        MkSkin_tStripRecord r;
        for (size_t l = 0; l < 4; ++l)
        {
            const MkSkin_tVertex& v = mesh.aVertices[strip[i + l]];
            r.aVertex[l] = number.at(strip[i + l]);
            r.aST[l] = stOf.at({v.afUV[0], v.afUV[1]});
            r.aInvArea[l] = _F16(invArea[i + l]);
        }
        sm.aStrip.push_back(r);
    }
    out->sm = std::move(sm);
    out->newKeys = std::move(newKeys);
    return true;
}

}  // namespace

bool MkSkin_Export(const MkSkin_tMesh& mesh, MkSkin_tBlob* pOut)
{
    MkSkin_tBlob blob;
    blob.uID = mesh.uID;
    std::map<_tBlendKey, uint32_t> model;
    std::vector<uint16_t> materials;
    for (const MkSkin_tTriangle& t : mesh.aTriangles)
    {
        for (uint16_t v : t.auVert)
            if (v >= mesh.aVertices.size())
                return false;
        if (std::find(materials.begin(), materials.end(), t.uMatIndex) == materials.end())
            materials.push_back(t.uMatIndex);
    }
    auto close = [&](const _tLayout& layout)
    {
        for (const _tBlendKey& key : layout.newKeys)
        {
            model.emplace(key, uint32_t(blob.aBlended.size()));
            blob.aBlended.push_back({key});
        }
        blob.aSubmeshes.push_back(layout.sm);
    };
    for (uint16_t m : materials)
    {
        std::vector<size_t> current;
        _tLayout layout;
        for (size_t t = 0; t < mesh.aTriangles.size(); ++t)
        {
            if (mesh.aTriangles[t].uMatIndex != m)
                continue;
            current.push_back(t);
            _tLayout next;
            if (_Layout(mesh, current, model, &next))
            {
                layout = std::move(next);
                continue;
            }
            current.pop_back();
            if (current.empty())
                return false;  // one triangle alone passes a limit (too many blended matrices)
            close(layout);
            current = {t};
            if (!_Layout(mesh, current, model, &layout))
                return false;
        }
        if (!current.empty())
            close(layout);
    }
    *pOut = std::move(blob);
    return true;
}

MkSkin_tSkin MkSkin_SkinOf(const MkSkin_tMesh& mesh, const std::vector<MkSkin_tMatrix>& inverse)
{
    MkSkin_tSkin skin;
    skin.uNumBones = uint32_t(inverse.size());
    skin.aInverse = inverse;
    for (const MkSkin_tVertex& v : mesh.aVertices)
    {
        skin.aIndices.push_back(uint32_t(v.aBones[0]) | uint32_t(v.aBones[1]) << 8 |
                                uint32_t(v.aBones[2]) << 16 | uint32_t(v.aBones[3]) << 24);
        skin.aWeights.insert(skin.aWeights.end(), std::begin(v.afWeights), std::end(v.afWeights));
    }
    return skin;
}
