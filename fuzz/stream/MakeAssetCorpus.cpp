// Writes the seed corpus of fuzz_stream_assets with the asset writers:
//   stream_assets_fuzz_corpus <dir>
// Each seed's first byte selects the reader (see FuzzAssets.cpp).

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/stream/CorpusFile.h"
#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/Ballpark.h"

namespace
{

// A small clump whose parts carry every extension payload.
std::vector<uint8_t> _RichClump()
{
    // Starts from a plain grid clump and hangs one more payload on a frame, the geometry or a
    // material at each step.
    MkAssets_tClump c = MkAssets_GridClump(8);
    c.aFrames.push_back({});
    // The second frame becomes a child of the first, giving the two-node hierarchy below a
    // matching frame tree.
    c.aFrames[1].iParent = 0;
    c.aFrames[0].ext.push_back({0x11E, MkAssets_HAnimPayload(0, {{0, 0, 0}, {1, 1, 0}})});
    // This reference points into the vector, so no geometry may be added to the clump while it is
    // in use.
    MkAssets_tGeometry& g = c.aGeometries[0];
    g.ext.push_back(
        {0x11D, MkAssets_CollisionPayload(MkAssets_BuildCollisionTree({0, 0, 0, 1, 0, 0}, 1))});
    // Only the string list is filled, and one of its two strings is empty to cover that case.
    MkAssets_tUserArray a{"n", 3, {}, {}, {"x", ""}};
    g.ext.push_back({0x11F, MkAssets_UserDataPayload({a})});
    MkAssets_tDMorphTarget t;
    t.uNumPoints = 1;
    // One point takes three floats, so this list must grow with uNumPoints.
    t.afPositions = {1, 2, 3};
    g.ext.push_back({0x122, MkAssets_DMorphPayload({t})});
    g.aMaterials[0].ext.push_back(
        {0x120, MkAssets_MatFXMaterialPayload(2, {2, 0.5f, 1, 0, 0, "t", ""}, {})});
    c.aLights.push_back({});
    c.aCameras.push_back({});
    MkStream_tWriter w;
    // The writer takes the clump as it stands, so all additions have to be made before this call.
    MkAssets_Clump(w, c);
    return w.aBytes;
}

// Builds a geometry of 10 vertices whose mesh entry has an empty list, with DMA packets in a
// native data chunk of their own.
std::vector<uint8_t> _NativeGeometry()
{
    MkAssets_tGeometry g;
    g.uFormat = 0x01000002;
    g.iNumVertices = 10;
    g.aMaterials.resize(1);
    std::vector<uint8_t> packets;
    MkAssets_DmaTag(packets, 3, 1, 2);
    MkAssets_DmaTag(packets, 1, 1, 0);
    // Zero-fills up to byte 48, so the last tag starts at a multiple of 16.
    packets.resize(48, 0);
    MkAssets_DmaTag(packets, 7, 0, 0);
    g.ext.push_back({0x50E, MkAssets_MeshPayload(0, {{0, {}, 3}}, true)});
    g.ext.push_back({0x510, MkAssets_NativeDataPayload({{false, packets}})});
    MkStream_tWriter w;
    MkAssets_Geometry(w, g);
    return w.aBytes;
}

// A geometry whose extension carries the user-data plugin's chunk twice: refused, and the
// arrays the first one made are freed (a leak fails the fuzz run).
std::vector<uint8_t> _GeometryWithUserDataTwice()
{
    // Copies the geometry out of a temporary clump, which is gone after this statement.
    MkAssets_tGeometry g = MkAssets_GridClump(2).aGeometries[0];
    MkAssets_tUserArray a{"n", 3, {}, {}, {"x", ""}};
    g.ext.push_back({0x11F, MkAssets_UserDataPayload({a})});
    g.ext.push_back({0x11F, MkAssets_UserDataPayload({a})});
    MkStream_tWriter w;
    MkAssets_Geometry(w, g);
    return w.aBytes;
}

// Builds a world with one dividing plane over two sectors, so the reader has to descend through a
// plane to reach them.
std::vector<uint8_t> _SmallWorld()
{
    MkAssets_tBallpark park;
    park.afPositions = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    // The corners form a unit square, cut into two triangles that share the edge from corner 1 to
    // corner 2. The leading 0 and 1 give each triangle its own entry in aiSurfaces.
    park.aPolygons = {{0, 0, 1, 2}, {1, 1, 3, 2}};
    park.aiSurfaces = {1, 2};
    MkAssets_tWorld w = MkAssets_BallparkWorld(park);
    // The second sector is a plain copy, there to give the plane something on its other side.
    MkAssets_tSector second = w.aSectors[0];
    w.aSectors.push_back(second);
    w.aPlanes = {{0, 0.5f, 0, 0, true, true, 0, 1}};
    // With a plane at the top the root is no longer a sector, so this flag has to agree with
    // aPlanes.
    w.bRootAtomic = false;
    MkStream_tWriter out;
    MkAssets_World(out, w);
    return out.aBytes;
}

}  // namespace

// Returns 1 on wrong usage or when a seed cannot be written. The folder must already exist,
// because Corpus_Write only opens files in it.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "%s:%d: usage: stream_assets_fuzz_corpus <dir>\n", __FILE__, __LINE__);
        return 1;
    }
    const std::string dir = argv[1];
    MkStream_tWriter texref, anim, face, native;
    MkAssets_TextureRef(texref, 0x10306, "grass", "mask", {{0x110, MkAssets_SkyTexturePayload(1)}});
    MkAssets_Animation(anim, {{0, {0, 0, 0, 1}, {0, 0, 0}, 0}, {1, {0, 0, 0, 1}, {1, 0, 0}, 0}}, 1);
    // The second list is empty, so the face animation also covers a target without keys.
    MkAssets_DMorphAnimation(face, {{{0, 1, 1, 1, 0}}, {}});
    MkAssets_NativeTexture(native, MkAssets_ParkTextures()[0]);
    // A raster record declaring 4096 x 4096 texels over a few hundred bytes of data.
    MkStream_tWriter huge;
    MkAssets_tNativeTexture hugeTexture = MkAssets_ParkTextures()[0];
    // Only the two sizes change; the copied texel data stay as they were.
    hugeTexture.iWidth = hugeTexture.iHeight = 4096;
    MkAssets_NativeTexture(huge, hugeTexture);
    // The numbers are indexes into kReaders of FuzzAssets.cpp, from 0 for a clump to 7 for a face
    // animation, so reordering that table means changing them here. The chain stops at the first
    // failure and leaves the later seeds unwritten.
    bool ok = Corpus_Write(dir, "clump", 0, _RichClump()) &&
              Corpus_Write(dir, "ball", 0, MkAssets_BallBytes()) &&
              Corpus_Write(dir, "geometry", 1, _NativeGeometry()) &&
              Corpus_Write(dir, "geometry-user-data-twice", 1, _GeometryWithUserDataTwice()) &&
              Corpus_Write(dir, "world", 2, _SmallWorld()) &&
              Corpus_Write(dir, "dictionary", 3, MkAssets_ParkTexDictBytes()) &&
              Corpus_Write(dir, "texture", 4, texref.aBytes) &&
              Corpus_Write(dir, "native", 5, native.aBytes) &&
              Corpus_Write(dir, "native-larger-than-its-data", 5, huge.aBytes) &&
              Corpus_Write(dir, "animation", 6, anim.aBytes) &&
              Corpus_Write(dir, "face", 7, face.aBytes);
    return ok ? 0 : 1;
}
