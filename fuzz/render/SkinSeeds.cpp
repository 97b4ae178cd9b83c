// Writes the seed corpus of fuzz_render_skin with the skin writers and the blob exporter: a
// skinned geometry with its blob (read to the end and drawn), one with no bones, a native skin
// chunk, and a clump whose atomic carries the older skin form.
//   fuzz_render_seeds FOLDER

#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/SkinWriter.h"

namespace
{

// A strip of three quads on two bones and two materials.
MkSkin_tMesh _Mesh()
{
    MkSkin_tMesh m;
    m.uID = 0x5EED;
    // Vertices are stored column by column, so the one at (i, j) has index 2 * i + j, eight in
    // all; the triangles below rely on this order.
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j < 2; ++j)
        {
            MkSkin_tVertex v{};
            v.afPos[0] = float(i);
            v.afPos[1] = float(j);
            v.afNormal[2] = 1.0f;
            v.afUV[0] = float(i) / 3.0f;
            v.afUV[1] = float(j);
            // Even columns put bone 0 first and odd columns bone 1, so the 0.75 weight alternates
            // between the two bones along the strip; each vertex's weights sum to 1.
            v.aBones[0] = uint8_t(i % 2);
            v.aBones[1] = uint8_t((i + 1) % 2);
            v.afWeights[0] = 0.75f;
            v.afWeights[1] = 0.25f;
            m.aVertices.push_back(v);
        }
    for (int i = 0; i < 3; ++i)
    {
        // The first vertex of column i. For i = 1, a is 2, which gives triangles (2, 4, 3) and (3,
        // 4, 5) with material 1; the three quads use materials 0, 1 and 0.
        const auto a = uint16_t(2 * i);
        m.aTriangles.push_back({{a, uint16_t(a + 2), uint16_t(a + 1)}, uint16_t(i % 2)});
        m.aTriangles.push_back(
            {{uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 3)}, uint16_t(i % 2)});
    }
    return m;
}

// Carries over only positions, triangles and material indices from the mesh; bones and weights
// reach the output only through the extension the caller passes.
MkAssets_tGeometry _Geometry(const MkSkin_tMesh& mesh, const MkAssets_tExtension& ext)
{
    MkAssets_tGeometry g;
    g.iNumVertices = int32_t(mesh.aVertices.size());
    for (const MkSkin_tVertex& v : mesh.aVertices)
        g.aMorphTargets[0].afPositions.insert(g.aMorphTargets[0].afPositions.end(),
                                              std::begin(v.afPos), std::end(v.afPos));
    for (const MkSkin_tTriangle& t : mesh.aTriangles)
        g.aTriangles.push_back({{t.auVert[0], t.auVert[1], t.auVert[2]}, t.uMatIndex});
    // Two materials, because the triangles' material indices are 0 and 1.
    for (uint32_t m = 0; m < 2; ++m)
    {
        MkAssets_tMaterial mat;
        mat.ext.push_back({0x027A3E00, MkAssets_MatPropPayload("piece", m, 1.0f)});
        g.aMaterials.push_back(mat);
    }
    g.ext = ext;
    return g;
}

// Puts the selector in front of the bytes, where the fuzz target takes its first byte modulo 3 to
// choose a reader.
std::vector<uint8_t> _Selected(uint8_t selector, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> out = {selector};
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for a wrong argument count, 1 when the export or a write fails, 0 when all
    // seeds are written.
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    const MkSkin_tMesh mesh = _Mesh();
    MkSkin_tBlob blob;
    if (!MkSkin_Export(mesh, &blob))
        return 1;
    // One matrix for each of the two bones that the vertices index.
    const MkSkin_tSkin skin =
        MkSkin_SkinOf(mesh, {MkSkin_Translation(0, 0, 0), MkSkin_Translation(-1, 0, 0)});
    MkStream_tWriter geometry;
    MkAssets_Geometry(geometry, _Geometry(mesh, {{MkSkin_kPluginID, MkSkin_GeometryPayload(skin)},
                                                 {MkSkin_kBlobPluginID, MkSkin_Blob(blob)}}));
    // No matrices are given, and the weights copied from the mesh are zeroed too, so no vertex is
    // left with influence from a bone that does not exist.
    MkSkin_tSkin boneless = MkSkin_SkinOf(mesh, {});
    for (float& w : boneless.aWeights)
        w = 0.0f;
    MkStream_tWriter noBones;
    MkAssets_Geometry(noBones,
                      _Geometry(mesh, {{MkSkin_kPluginID, MkSkin_GeometryPayload(boneless)}}));
    MkAssets_tClump clump;
    clump.aFrames.resize(1);
    // The geometry gets an empty extension, so the atomic's own extension holds the only skin in
    // this clump.
    clump.aGeometries.push_back(_Geometry(mesh, {}));
    MkAssets_tAtomic atomic;
    atomic.ext.push_back({MkSkin_kPluginID, MkSkin_AtomicPayload(skin)});
    clump.aAtomics.push_back(atomic);
    MkStream_tWriter older;
    MkAssets_Clump(older, clump);
    // The chain stops at the first failed write; seeds written before it stay in the folder.
    const bool ok =
        seeds::Write(folder, "render_skin", "geometry-with-blob", _Selected(0, geometry.aBytes)) &&
        seeds::Write(folder, "render_skin", "geometry-no-bones", _Selected(0, noBones.aBytes)) &&
        seeds::Write(folder, "render_skin", "native", _Selected(1, MkSkin_NativePayload(20))) &&
        seeds::Write(folder, "render_skin", "atomic-form", _Selected(2, older.aBytes));
    return ok ? 0 : 1;
}
