/*
 * Serialises in-memory clumps, worlds, texture dictionaries and animations as nested chunks,
 * appending fields to a MkStream_tWriter in exactly the order they are to be read. A chunk stays
 * open while its children are written, so begin and end calls must pair up and the call order is
 * the file layout. The chunk writers append to the caller's writer, while the payload builders
 * return plain bytes that a caller puts in a MkAssets_tPlugin for MkAssets_Extension to write.
 * MkAssets_Clump and MkAssets_World sit at the top and drive the geometry, material, light and
 * sector writers. Array lengths are not checked against the counts, format bits or indices beside
 * them, so the caller must keep these in agreement.
 */
#include "tools/mkdisc/assets/AssetWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

namespace
{

constexpr uint32_t kStruct = 0x01, kString = 0x02, kTexture = 0x06, kMaterial = 0x07,
                   kMatList = 0x08, kAtomicSect = 0x09, kPlaneSect = 0x0A, kWorld = 0x0B,
                   kFrameList = 0x0E, kGeometry = 0x0F, kClump = 0x10, kLight = 0x12,
                   kUnicode = 0x13, kAtomic = 0x14, kNative = 0x15, kTexDict = 0x16,
                   kGeomList = 0x1A, kAnim = 0x1B, kDMorphAnim = 0x1E;
constexpr uint32_t kCamera = 0x05;

// Writes n floats with no count or header of their own. With n = 0 the pointer is not read, so
// data() of an empty vector can be passed.
void _F32s(MkStream_tWriter& w, const float* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        MkStream_F32(w, p[i]);
}

// A string with its length word (terminator counted); an empty string is the length 0 alone.
void _Name(MkStream_tWriter& w, const std::string& s)
{
    if (s.empty())
    {
        MkStream_U32(w, 0);
        return;
    }
    // The length includes the zero byte, so "abc" is stored as 4 followed by four bytes. No
    // padding follows, which leaves the next field possibly off a 4-byte boundary.
    MkStream_U32(w, static_cast<uint32_t>(s.size() + 1));
    MkStream_Bytes(w, s.c_str(), s.size() + 1);
}

int _SetsOf(uint32_t format)
{
    const int n = static_cast<int>((format >> 16) & 0xFF);
    if (n)
        return n;
    return (format & 0x80) ? 2 : (format & 0x04) ? 1 : 0;
}

}  // namespace

void MkAssets_Extension(MkStream_tWriter& w, const MkAssets_tExtension& ext)
{
    if (ext.empty())
    {
        MkStream_EmptyExtension(w);
        return;
    }
    MkStream_BeginExtension(w);
    // List order is file order, and two entries with the same id are both written.
    for (const MkAssets_tPlugin& p : ext)
        MkStream_PluginChunk(w, p.uID, p.aPayload);
    MkStream_EndExtension(w);
}

// ---- strings and textures ---------------------------------------------------------------

void MkAssets_String(MkStream_tWriter& w, const std::string& s)
{
    std::vector<uint8_t> p(s.begin(), s.end());
    // Rounds up to a multiple of 4 while leaving room for at least one zero byte: 3 characters
    // give 4 bytes, 4 characters give 8, and an empty string still gives 4 zero bytes.
    p.resize((s.size() + 4) & ~size_t{3}, 0);
    MkStream_Chunk(w, kString, p);
}

// Widens each byte to a 16-bit unit by adding a zero high byte, so input is taken as one byte per
// character and UTF-8 sequences are not decoded. The two closing zeros are the terminator: "ab"
// gives a payload of 6 bytes.
void MkAssets_UnicodeString(MkStream_tWriter& w, const std::string& s)
{
    std::vector<uint8_t> p;
    for (char c : s)
    {
        p.push_back(static_cast<uint8_t>(c));
        p.push_back(0);
    }
    p.push_back(0);
    p.push_back(0);
    MkStream_Chunk(w, kUnicode, p);
}

// Both strings are written even when empty, so a reader finds the name and the mask at fixed
// places; an absent mask is a string chunk of zeros.
void MkAssets_TextureRef(MkStream_tWriter& w, uint32_t uFilterAddressing, const std::string& sName,
                         const std::string& sMask, const MkAssets_tExtension& ext)
{
    MkStream_BeginChunk(w, kTexture);
    MkStream_Struct(w, MkStream_Words({uFilterAddressing}));
    MkAssets_String(w, sName);
    MkAssets_String(w, sMask);
    MkAssets_Extension(w, ext);
    MkStream_EndChunk(w);
}

void MkAssets_NativeTexture(MkStream_tWriter& w, const MkAssets_tNativeTexture& t)
{
    MkStream_BeginChunk(w, kNative);
    // Eight bytes: the platform tag with its zero byte, then the filter and addressing word split
    // by hand, low byte first, because this struct is built from a byte list.
    MkStream_Struct(w, {'P', 'S', '2', 0, static_cast<uint8_t>(t.uFilterAddressing),
                        static_cast<uint8_t>(t.uFilterAddressing >> 8),
                        static_cast<uint8_t>(t.uFilterAddressing >> 16),
                        static_cast<uint8_t>(t.uFilterAddressing >> 24)});
    MkAssets_String(w, t.sName);
    MkAssets_String(w, t.sMask);
    // This outer struct only wraps two inner ones: a 64-byte raster header, then the pixel and
    // palette data.
    MkStream_BeginChunk(w, kStruct);
    MkStream_BeginChunk(w, kStruct);
    MkStream_U32(w, static_cast<uint32_t>(t.iWidth));
    MkStream_U32(w, static_cast<uint32_t>(t.iHeight));
    MkStream_U32(w, static_cast<uint32_t>(t.iDepth));
    MkStream_U16(w, t.uTypeFormat);
    MkStream_U16(w, t.uLayout);
    MkStream_U32(w, t.uTex0Lsb);
    MkStream_U32(w, t.uTex0Msb);
    MkStream_U32(w, t.uPaletteOffset);
    MkStream_U32(w, t.uMaxMipLevel);
    for (uint32_t m : t.auMiptbp)
        MkStream_U32(w, m);
    // The two sizes come from the vectors themselves. The data struct below joins pixels and
    // palette without a divider, so these are what tells a reader where the palette starts.
    MkStream_U32(w, static_cast<uint32_t>(t.aPixels.size()));
    MkStream_U32(w, static_cast<uint32_t>(t.aPalette.size()));
    MkStream_U32(w, t.uCacheSize);
    MkStream_U16(w, t.uMipmapKL);
    MkStream_U16(w, 0);
    MkStream_EndChunk(w);
    MkStream_BeginChunk(w, kStruct);
    MkStream_Bytes(w, t.aPixels.data(), t.aPixels.size());
    MkStream_Bytes(w, t.aPalette.data(), t.aPalette.size());
    MkStream_EndChunk(w);
    MkStream_EndChunk(w);
    MkStream_EndChunk(w);
}

// The count goes first, then each texture as a native chunk followed by its extension as a
// sibling. The extension is written even when empty, which keeps the pairs regular. The last empty
// extension belongs to the dictionary itself.
void MkAssets_TexDictionary(MkStream_tWriter& w,
                            const std::vector<MkAssets_tNativeTexture>& textures)
{
    MkStream_BeginChunk(w, kTexDict);
    MkStream_Struct(w, MkStream_Words({static_cast<uint32_t>(textures.size())}));
    for (const MkAssets_tNativeTexture& t : textures)
    {
        MkAssets_NativeTexture(w, t);
        MkAssets_Extension(w, t.ext);
    }
    MkStream_EmptyExtension(w);
    MkStream_EndChunk(w);
}

std::vector<uint8_t> MkAssets_SkyTexturePayload(uint32_t uMipmapKL)
{
    return MkStream_Words({uMipmapKL});
}

// ---- materials and geometry -------------------------------------------------------------

std::vector<uint8_t> MkAssets_MatPropPayload(const std::string& sName, uint32_t uIndex,
                                             float fAlpha)
{
    // Layout: bytes 0-15 name, 16-19 index, 20-23 alpha. Starting from zeros means a short name is
    // padded without further work.
    std::vector<uint8_t> p(24, 0);
    // Copies at most 15 characters so that byte 15 stays zero and ends the name; a longer name is
    // cut there.
    std::memcpy(p.data(), sName.data(), std::min<size_t>(sName.size(), 15));
    for (int i = 0; i < 4; ++i)
        p[16 + i] = static_cast<uint8_t>(uIndex >> (8 * i));
    uint32_t bits;
    // Takes the float's bit pattern through memcpy, since reading it through a cast pointer would
    // break the aliasing rules. The shifts then store it low byte first on any host.
    std::memcpy(&bits, &fAlpha, 4);
    for (int i = 0; i < 4; ++i)
        p[20 + i] = static_cast<uint8_t>(bits >> (8 * i));
    return p;
}

// Writes a struct of 28 bytes with the surface values or 16 without, then the texture reference,
// then the extension. The textured word in the struct and the presence of the reference both
// follow bTextured, because a reader needs the word to know whether a texture chunk comes next.
void MkAssets_Material(MkStream_tWriter& w, const MkAssets_tMaterial& m)
{
    MkStream_BeginChunk(w, kMaterial);
    MkStream_BeginChunk(w, kStruct);
    MkStream_U32(w, 0);
    MkStream_Bytes(w, m.aColor, 4);
    MkStream_U32(w, 0);
    MkStream_U32(w, m.bTextured ? 1 : 0);
    if (m.bSurface)
        _F32s(w, m.afSurface, 3);
    MkStream_EndChunk(w);
    if (m.bTextured)
        MkAssets_TextureRef(w, m.uTextureWord, m.sTexture, m.sMask);
    // Works on a copy, so the default material-properties record can be appended without changing
    // the caller's material. A record already in ext is kept as it is and in its place.
    MkAssets_tExtension ext = m.ext;
    if (std::none_of(ext.begin(), ext.end(),
                     [](const MkAssets_tPlugin& p) { return p.uID == MkAssets_kMatPropID; }))
        ext.push_back({MkAssets_kMatPropID, MkAssets_MatPropPayload()});
    MkAssets_Extension(w, ext);
    MkStream_EndChunk(w);
}

// Writes the slot table and then only the new materials. With entries {-1, -1, 0} and two
// materials the table holds three slots, two material chunks follow, and the third slot reuses
// slot 0. The version argument goes to the list's own chunk; the struct and the materials take the
// default.
void MkAssets_MaterialList(MkStream_tWriter& w, const std::vector<int32_t>& entries,
                           const std::vector<MkAssets_tMaterial>& materials, uint32_t uVersion)
{
    MkStream_BeginChunk(w, kMatList, uVersion);
    MkStream_BeginChunk(w, kStruct);
    MkStream_U32(w, static_cast<uint32_t>(entries.size()));
    for (int32_t e : entries)
        MkStream_U32(w, static_cast<uint32_t>(e));
    MkStream_EndChunk(w);
    // Each negative entry takes the next material in order. The caller must supply at least one
    // material per negative entry, as the loop stops writing when they run out although the table
    // already announces them. Surplus materials are ignored.
    size_t next = 0;
    for (int32_t e : entries)
        if (e < 0 && next < materials.size())
            MkAssets_Material(w, materials[next++]);
    MkStream_EndChunk(w);
}

// Writes the struct with counts and vertex data, then the material list, then the extension.
// Positions and normals belong to the morph targets, so they come after the triangles and not with
// the colours and texture coordinates.
void MkAssets_Geometry(MkStream_tWriter& w, const MkAssets_tGeometry& g)
{
    // Bit 0x01000000 marks native geometry, whose struct keeps the counts but leaves out colours,
    // texture coordinates and triangles. Such a geometry sets iNumTriangles, because its
    // aTriangles can be empty.
    const bool native = (g.uFormat & 0x01000000) != 0;
    const uint32_t nt = g.iNumTriangles >= 0 ? static_cast<uint32_t>(g.iNumTriangles)
                                             : static_cast<uint32_t>(g.aTriangles.size());
    MkStream_BeginChunk(w, kGeometry, g.uVersion);
    MkStream_BeginChunk(w, kStruct, g.uVersion);
    MkStream_U32(w, g.uFormat);
    MkStream_U32(w, nt);
    MkStream_U32(w, static_cast<uint32_t>(g.iNumVertices));
    MkStream_U32(w, static_cast<uint32_t>(g.aMorphTargets.size()));
    // The struct has three extra floats below version 0x34001. Both the version words and this
    // test use g.uVersion, so the layout matches the version the chunk declares.
    if (g.uVersion < 0x34001)
        _F32s(w, g.afSurface, 3);
    // The arrays are written at whatever length they have and only iNumVertices is stored. Colours
    // therefore need 4 bytes per vertex and each texture set 2 floats per vertex, or the fields
    // after them shift.
    if (!native && g.iNumVertices > 0)
    {
        if (g.uFormat & 0x08)
            MkStream_Bytes(w, g.aPrelit.data(), g.aPrelit.size());
        for (const std::vector<float>& set : g.aTexCoords)
            _F32s(w, set.data(), set.size());
        for (const MkAssets_tTriangle& t : g.aTriangles)
        {
            // Two 16-bit values share each word with the first in the high half: vertices 1, 2, 3
            // with material 0 become 0x00010002 and 0x00030000.
            MkStream_U32(w, (static_cast<uint32_t>(t.v[0]) << 16) | t.v[1]);
            MkStream_U32(w, (static_cast<uint32_t>(t.v[2]) << 16) | t.uMaterial);
        }
    }
    for (const MkAssets_tMorphTarget& m : g.aMorphTargets)
    {
        // Also runs for native geometry. Empty arrays give two zero flags and no data, so such a
        // target can be its sphere alone. The flags come from the arrays, and each non-empty one
        // must hold 3 floats per vertex.
        _F32s(w, m.afSphere, 4);
        MkStream_U32(w, m.afPositions.empty() ? 0 : 1);
        MkStream_U32(w, m.afNormals.empty() ? 0 : 1);
        _F32s(w, m.afPositions.data(), m.afPositions.size());
        _F32s(w, m.afNormals.data(), m.afNormals.size());
    }
    MkStream_EndChunk(w);
    std::vector<int32_t> entries = g.aMaterialEntries;
    // Without explicit entries each material counts as new, which gives one slot per material in
    // the same order.
    if (entries.empty())
        entries.assign(g.aMaterials.size(), -1);
    MkAssets_MaterialList(w, entries, g.aMaterials, g.uVersion);
    MkAssets_Extension(w, g.ext);
    MkStream_EndChunk(w);
}

// Header of flags, mesh count and total index count, then each mesh. Two non-native meshes with 3
// and 4 indices give a total of 7 and 12 + 2 * 8 + 7 * 4 = 56 bytes. For native data the counts
// come from uNumIndices and no indices follow; otherwise uNumIndices is ignored.
std::vector<uint8_t> MkAssets_MeshPayload(uint32_t uFlags,
                                          const std::vector<MkAssets_tMesh>& meshes, bool bNative)
{
    MkStream_tWriter b;
    uint32_t total = 0;
    for (const MkAssets_tMesh& m : meshes)
        total += bNative ? m.uNumIndices : static_cast<uint32_t>(m.aIndices.size());
    MkStream_U32(b, uFlags);
    MkStream_U32(b, static_cast<uint32_t>(meshes.size()));
    MkStream_U32(b, total);
    for (const MkAssets_tMesh& m : meshes)
    {
        MkStream_U32(b, bNative ? m.uNumIndices : static_cast<uint32_t>(m.aIndices.size()));
        MkStream_U32(b, m.uMaterial);
        if (!bNative)
            for (uint32_t i : m.aIndices)
                MkStream_U32(b, i);
    }
    return b.aBytes;
}

// The payload is itself a struct chunk: the platform word, then size, flag and bytes for each
// block. The number of blocks is not stored, so a reader must know it from elsewhere, and the
// blocks must stay in mesh order.
std::vector<uint8_t> MkAssets_NativeDataPayload(const std::vector<MkAssets_tNativeBlock>& blocks,
                                                uint32_t uPlatform)
{
    MkStream_tWriter w;
    MkStream_BeginChunk(w, kStruct);
    MkStream_U32(w, uPlatform);
    for (const MkAssets_tNativeBlock& blk : blocks)
    {
        MkStream_U32(w, static_cast<uint32_t>(blk.aData.size()));
        MkStream_U32(w, blk.bNoPointers ? 1 : 0);
        MkStream_Bytes(w, blk.aData.data(), blk.aData.size());
    }
    MkStream_EndChunk(w);
    return w.aBytes;
}

// Appends one 16-byte tag to out; the last two words are zero. Id 3 with count 2 gives 0x30000002.
// The count is cut to its low 16 bits, so 0x10002 becomes 2, and the id must stay below 8 or it
// reaches bit 31.
void MkAssets_DmaTag(std::vector<uint8_t>& out, uint32_t uID, uint32_t uCount, uint32_t uAddress)
{
    MkStream_tWriter b;
    MkStream_U32(b, (uID << 28) | (uCount & 0xFFFF));
    MkStream_U32(b, uAddress);
    MkStream_U32(b, 0);
    MkStream_U32(b, 0);
    out.insert(out.end(), b.aBytes.begin(), b.aBytes.end());
}

// ---- clumps -----------------------------------------------------------------------------

void MkAssets_Light(MkStream_tWriter& w, const MkAssets_tLight& l)
{
    // The light's frame index is not written here. MkAssets_Clump puts it in a struct just before
    // this chunk, as it does for cameras.
    MkStream_BeginChunk(w, kLight);
    MkStream_BeginChunk(w, kStruct);
    MkStream_F32(w, l.fRadius);
    _F32s(w, l.afColor, 3);
    MkStream_F32(w, l.fMinusCosAngle);
    MkStream_U16(w, l.uFlags);
    MkStream_U16(w, l.uType);
    MkStream_EndChunk(w);
    MkAssets_Extension(w, l.ext);
    MkStream_EndChunk(w);
}

void MkAssets_Camera(MkStream_tWriter& w, const MkAssets_tCamera& c)
{
    MkStream_BeginChunk(w, kCamera);
    MkStream_BeginChunk(w, kStruct);
    _F32s(w, c.afViewWindow, 2);
    _F32s(w, c.afViewOffset, 2);
    MkStream_F32(w, c.fNear);
    MkStream_F32(w, c.fFar);
    MkStream_F32(w, c.fFog);
    MkStream_U32(w, c.uProjection);
    MkStream_EndChunk(w);
    MkAssets_Extension(w, c.ext);
    MkStream_EndChunk(w);
}

// The order is fixed: counts, frame list, geometry list, atomics, lights, cameras, extension.
// Atomics, lights and cameras refer to frames by index, and atomics to geometries, so reordering
// those vectors means renumbering the indices.
void MkAssets_Clump(MkStream_tWriter& w, const MkAssets_tClump& c)
{
    MkStream_BeginChunk(w, kClump);
    MkStream_BeginChunk(w, kStruct, c.uStructVersion);
    MkStream_U32(w, static_cast<uint32_t>(c.aAtomics.size()));
    // Below version 0x33001 the struct holds the atomic count alone. The loops for lights and
    // cameras further down do not look at the version, so an older clump should have both lists
    // empty.
    if (c.uStructVersion >= 0x33001)
    {
        MkStream_U32(w, static_cast<uint32_t>(c.aLights.size()));
        MkStream_U32(w, static_cast<uint32_t>(c.aCameras.size()));
    }
    MkStream_EndChunk(w);
    MkStream_BeginChunk(w, kFrameList);
    MkStream_BeginChunk(w, kStruct);
    MkStream_U32(w, static_cast<uint32_t>(c.aFrames.size()));
    // Each frame takes 56 bytes: three axes, the position, the parent index and a zero word. A
    // root's parent of -1 is stored as 0xFFFFFFFF.
    for (const MkAssets_tFrame& f : c.aFrames)
    {
        _F32s(w, f.afRight, 3);
        _F32s(w, f.afUp, 3);
        _F32s(w, f.afAt, 3);
        _F32s(w, f.afPos, 3);
        MkStream_U32(w, static_cast<uint32_t>(f.iParent));
        MkStream_U32(w, 0);
    }
    MkStream_EndChunk(w);
    // Extensions come after the whole frame table, one per frame in the same order. Empty ones are
    // written too, since position is the only link between an extension and its frame.
    for (const MkAssets_tFrame& f : c.aFrames)
        MkAssets_Extension(w, f.ext);
    MkStream_EndChunk(w);
    MkStream_BeginChunk(w, kGeomList);
    MkStream_Struct(w, MkStream_Words({static_cast<uint32_t>(c.aGeometries.size())}));
    for (const MkAssets_tGeometry& g : c.aGeometries)
        MkAssets_Geometry(w, g);
    MkStream_EndChunk(w);
    for (const MkAssets_tAtomic& a : c.aAtomics)
    {
        MkStream_BeginChunk(w, kAtomic);
        MkStream_Struct(w, MkStream_Words({static_cast<uint32_t>(a.iFrame),
                                           static_cast<uint32_t>(a.iGeometry), a.uFlags, 0}));
        // Here iGeometry indexes aOwnGeometries and not the shared list, and it must be a valid
        // index there. The geometry list chunk above is still written, with a count of 0 when
        // aGeometries is empty.
        if (a.bOwnGeometry)
            MkAssets_Geometry(w, c.aOwnGeometries[static_cast<size_t>(a.iGeometry)]);
        MkAssets_Extension(w, a.ext);
        MkStream_EndChunk(w);
    }
    for (const MkAssets_tLight& l : c.aLights)
    {
        // The frame index sits in a struct of its own ahead of the light, outside the light chunk.
        MkStream_Struct(w, MkStream_Words({static_cast<uint32_t>(l.iFrame)}));
        MkAssets_Light(w, l);
    }
    for (const MkAssets_tCamera& cam : c.aCameras)
    {
        MkStream_Struct(w, MkStream_Words({static_cast<uint32_t>(cam.iFrame)}));
        MkAssets_Camera(w, cam);
    }
    MkAssets_Extension(w, c.ext);
    MkStream_EndChunk(w);
}

// ---- worlds -----------------------------------------------------------------------------

namespace
{

// Writes one leaf of the world tree. The vertex layout follows world.uFormat, so all sectors of a
// world share it and each must fill the arrays that format calls for.
void _Sector(MkStream_tWriter& w, const MkAssets_tWorld& world, const MkAssets_tSector& s)
{
    const bool native = (world.uFormat & 0x01000000) != 0;
    // A negative count means the arrays decide, so 9 position floats give 3 vertices.
    // MkAssets_World repeats this rule for its totals, and the two must be changed together.
    const uint32_t nv = s.iNumVertices >= 0 ? static_cast<uint32_t>(s.iNumVertices)
                                            : static_cast<uint32_t>(s.afPositions.size() / 3);
    const uint32_t np = s.iNumPolygons >= 0 ? static_cast<uint32_t>(s.iNumPolygons)
                                            : static_cast<uint32_t>(s.aPolygons.size());
    MkStream_BeginChunk(w, kAtomicSect);
    MkStream_BeginChunk(w, kStruct);
    MkStream_U32(w, static_cast<uint32_t>(s.iWindowBase));
    MkStream_U32(w, np);
    MkStream_U32(w, nv);
    _F32s(w, s.afInf, 3);
    _F32s(w, s.afSup, 3);
    MkStream_U32(w, 0);
    MkStream_U32(w, 0);
    // A native sector stops after the bounds and the two zero words; its counts then have to come
    // from iNumVertices and iNumPolygons.
    if (!native)
    {
        _F32s(w, s.afPositions.data(), s.afPositions.size());
        if (world.uFormat & 0x10)
            MkStream_Bytes(w, s.aNormals.data(), s.aNormals.size());
        if (world.uFormat & 0x08)
            MkStream_Bytes(w, s.aPrelit.data(), s.aPrelit.size());
        for (const std::vector<float>& set : s.aTexCoords)
            _F32s(w, set.data(), set.size());
        for (const MkAssets_tPolygon& p : s.aPolygons)
        {
            MkStream_U16(w, p.uMaterial);
            MkStream_U16(w, p.v0);
            MkStream_U16(w, p.v1);
            MkStream_U16(w, p.v2);
        }
    }
    MkStream_EndChunk(w);
    MkAssets_Extension(w, s.ext);
    MkStream_EndChunk(w);
}

// Writes the tree depth first, left before right. The flag says whether index points into aSectors
// or aPlanes. The index is not checked, and the planes must form a tree, because a plane reachable
// from itself would never stop the recursion.
void _Node(MkStream_tWriter& w, const MkAssets_tWorld& world, bool atomic, int32_t index)
{
    if (atomic)
    {
        _Sector(w, world, world.aSectors[static_cast<size_t>(index)]);
        return;
    }
    const MkAssets_tPlane& p = world.aPlanes[static_cast<size_t>(index)];
    MkStream_BeginChunk(w, kPlaneSect);
    MkStream_BeginChunk(w, kStruct);
    MkStream_U32(w, static_cast<uint32_t>(p.iType));
    MkStream_F32(w, p.fValue);
    MkStream_U32(w, p.bLeftAtomic ? 1 : 0);
    MkStream_U32(w, p.bRightAtomic ? 1 : 0);
    MkStream_F32(w, p.fLeftValue);
    MkStream_F32(w, p.fRightValue);
    MkStream_EndChunk(w);
    // Both children go inside the still open plane chunk, so nesting in the file mirrors the tree.
    // A root plane over two sectors is one plane chunk holding its struct and two sector chunks.
    _Node(w, world, p.bLeftAtomic, p.iLeft);
    _Node(w, world, p.bRightAtomic, p.iRight);
    MkStream_EndChunk(w);
}

}  // namespace

// Adds up the sector totals first, because they stand in the world struct ahead of the sectors.
// The struct is 52 bytes below version 0x34001 and 64 from there on.
void MkAssets_World(MkStream_tWriter& w, const MkAssets_tWorld& world)
{
    uint32_t nv = 0, nt = 0;
    for (const MkAssets_tSector& s : world.aSectors)
    {
        nv += s.iNumVertices >= 0 ? static_cast<uint32_t>(s.iNumVertices)
                                  : static_cast<uint32_t>(s.afPositions.size() / 3);
        nt += s.iNumPolygons >= 0 ? static_cast<uint32_t>(s.iNumPolygons)
                                  : static_cast<uint32_t>(s.aPolygons.size());
    }
    MkStream_BeginChunk(w, kWorld);
    MkStream_BeginChunk(w, kStruct, world.uVersion);
    MkStream_U32(w, world.bRootAtomic ? 1 : 0);
    // Stores the negated origin, so (1, 2, 3) becomes (-1, -2, -3). A zero component is stored as
    // negative zero, which matters when comparing bytes.
    for (float f : world.afOrigin)
        MkStream_F32(w, -f);
    if (world.uVersion < 0x34001)
        _F32s(w, std::array<float, 3>{1, 1, 1}.data(), 3);
    MkStream_U32(w, nt);
    MkStream_U32(w, nv);
    MkStream_U32(w, static_cast<uint32_t>(world.aPlanes.size()));
    MkStream_U32(w, static_cast<uint32_t>(world.aSectors.size()));
    MkStream_U32(w, static_cast<uint32_t>(world.iColSectorSize));
    MkStream_U32(w, world.uFormat);
    // The upper corner comes before the lower one here, the reverse of the sector struct. The
    // older layout has no bounds and carries three ones before the counts instead.
    if (world.uVersion >= 0x34001)
    {
        _F32s(w, world.afSup, 3);
        _F32s(w, world.afInf, 3);
    }
    MkStream_EndChunk(w);
    // World materials are all new, one -1 per material, so sharing an earlier slot is not possible
    // here. The list takes the default version even if world.uVersion differs.
    MkAssets_MaterialList(w, std::vector<int32_t>(world.aMaterials.size(), -1), world.aMaterials);
    _Node(w, world, world.bRootAtomic, world.iRoot);
    MkAssets_Extension(w, world.ext);
    MkStream_EndChunk(w);
    (void)_SetsOf;
}

// ---- plugin payloads --------------------------------------------------------------------

std::vector<uint8_t> MkAssets_CollisionPayload(const MkAssets_tCollTree& tree)
{
    // Only the leaf and map counts are stored. A reader derives the branch count as leaves - 1, so
    // a tree that breaks this relation would shift all that follows.
    MkStream_tWriter b;
    MkStream_U32(b, static_cast<uint32_t>(tree.aLeaves.size()));
    MkStream_U32(b, static_cast<uint32_t>(tree.aMap.size()));
    for (const MkAssets_tCollBranch& n : tree.aBranches)
    {
        // Packs the type in the high half and one kind in each low byte: type 4 with a branch on
        // the left and a leaf on the right gives 0x00040001.
        MkStream_U32(b, (static_cast<uint32_t>(n.uType) << 16) |
                            (static_cast<uint32_t>(n.uLeftKind) << 8) | n.uRightKind);
        MkStream_U32(b, (static_cast<uint32_t>(n.uLeft) << 16) | n.uRight);
        MkStream_F32(b, n.fLeftValue);
        MkStream_F32(b, n.fRightValue);
    }
    for (const MkAssets_tCollLeaf& l : tree.aLeaves)
        MkStream_U32(b, (static_cast<uint32_t>(l.uNumPolygons) << 16) | l.uFirstPolygon);
    // Map entries are 16 bits in memory but take a full word each in the payload.
    for (uint16_t m : tree.aMap)
        MkStream_U32(b, m);
    return b.aBytes;
}

namespace
{

// Builds the subtree over idx[first, first + count); answers {kind, index}.
struct _tBoxes
{
    // Pointers to the triangles' lowest and highest corners, three floats each. They are borrowed
    // for the build; when null, _Split falls back to the centres.
    const std::vector<float>* low;
    const std::vector<float>* high;
};

// Splits a range of idx in place and recurses on the halves. Five triangles with at most 2 per
// leaf split into 2 and 3, then the 3 into 1 and 2, which gives leaves {2, 0}, {1, 2}, {2, 3} as
// count and first, and two branches.
std::pair<uint8_t, uint16_t> _Split(MkAssets_tCollTree& t, const std::vector<float>& c,
                                    std::vector<uint16_t>& idx, size_t first, size_t count,
                                    uint32_t maxPerLeaf, const _tBoxes& boxes)
{
    // A leaf stores a range of idx, not the triangles. The range stays valid because later calls
    // only reorder inside their own, separate ranges. Zero triangles end here too, as one empty
    // leaf and no branch.
    if (count <= maxPerLeaf)
    {
        t.aLeaves.push_back({static_cast<uint16_t>(count), static_cast<uint16_t>(first)});
        return {1, static_cast<uint16_t>(t.aLeaves.size() - 1)};
    }
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (size_t i = first; i < first + count; ++i)
        for (int a = 0; a < 3; ++a)
        {
            lo[a] = std::min(lo[a], c[3 * idx[i] + a]);
            hi[a] = std::max(hi[a], c[3 * idx[i] + a]);
        }
    int axis = 0;
    // The strict comparison keeps the lower axis on a tie, so x wins when the extents are equal.
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[axis] - lo[axis])
            axis = a;
    // Count is at least 2 here because maxPerLeaf is at least 1, so both halves are non-empty and
    // smaller than the range, which ends the recursion.
    const size_t half = count / 2;
    // Partitions around the median without a full sort: nothing in the first half has a greater
    // centre on this axis than anything in the second. Triangles with equal centres may land on
    // either side.
    std::nth_element(idx.begin() + static_cast<long>(first),
                     idx.begin() + static_cast<long>(first + half),
                     idx.begin() + static_cast<long>(first + count),
                     [&](uint16_t a, uint16_t b) { return c[3 * a + axis] < c[3 * b + axis]; });
    // Reserves the slot before recursing, so a parent precedes its children and the root is branch
    // 0. It is kept as an index because the recursive calls grow aBranches, which could leave a
    // reference dangling.
    const size_t self = t.aBranches.size();
    t.aBranches.push_back({});
    // With boxes the two sides may overlap: if the left reaches up to 5 and the right starts at 4,
    // the values are 5 and 4, and a query between them has to visit both.
    float leftMax = -1e30f, rightMin = 1e30f;
    const std::vector<float>& lo2 = boxes.low != nullptr ? *boxes.low : c;
    const std::vector<float>& hi2 = boxes.high != nullptr ? *boxes.high : c;
    for (size_t i = first; i < first + half; ++i)
        leftMax = std::max(leftMax, hi2[3 * idx[i] + axis]);
    for (size_t i = first + half; i < first + count; ++i)
        rightMin = std::min(rightMin, lo2[3 * idx[i] + axis]);
    const auto l = _Split(t, c, idx, first, half, maxPerLeaf, boxes);
    const auto r = _Split(t, c, idx, first + half, count - half, maxPerLeaf, boxes);
    // The type is the axis times 4, the byte offset of that float in a vector, so a z split gives
    // 8.
    t.aBranches[self] = {
        static_cast<uint16_t>(axis * 4), l.first, r.first, l.second, r.second, leftMax, rightMin};
    return {0, static_cast<uint16_t>(self)};
}

}  // namespace

// Starts from the identity order and lets _Split shuffle it; the result becomes the map from leaf
// positions to original triangle numbers. Indices and counts are 16 bits wide, so the number of
// triangles must fit that range.
MkAssets_tCollTree MkAssets_BuildCollisionTree(const std::vector<float>& afCentres,
                                               uint32_t uMaxPerLeaf,
                                               const std::vector<float>* pafLow,
                                               const std::vector<float>* pafHigh)
{
    MkAssets_tCollTree t;
    std::vector<uint16_t> idx(afCentres.size() / 3);
    std::iota(idx.begin(), idx.end(), uint16_t{0});
    // Boxes count only when both arrays are given and match the centres in length. Otherwise the
    // centres are used without any report.
    const bool bBoxes = pafLow != nullptr && pafHigh != nullptr &&
                        pafLow->size() == afCentres.size() && pafHigh->size() == afCentres.size();
    // Raises a limit of 0 to 1, since a single triangle could never meet a limit of 0 and the
    // splitting would not end.
    _Split(t, afCentres, idx, 0, idx.size(), std::max(uMaxPerLeaf, 1u),
           bBoxes ? _tBoxes{pafLow, pafHigh} : _tBoxes{nullptr, nullptr});
    t.aMap = idx;
    return t;
}

// Writes the array count, then name, format, element count and elements for each array. Only the
// vector chosen by uFormat is written, and a value other than 1 or 2 selects the strings.
std::vector<uint8_t> MkAssets_UserDataPayload(const std::vector<MkAssets_tUserArray>& arrays)
{
    MkStream_tWriter b;
    MkStream_U32(b, static_cast<uint32_t>(arrays.size()));
    for (const MkAssets_tUserArray& a : arrays)
    {
        _Name(b, a.sName);
        MkStream_U32(b, a.uFormat);
        if (a.uFormat == 1)
        {
            MkStream_U32(b, static_cast<uint32_t>(a.aiInts.size()));
            for (int32_t i : a.aiInts)
                MkStream_U32(b, static_cast<uint32_t>(i));
        }
        else if (a.uFormat == 2)
        {
            MkStream_U32(b, static_cast<uint32_t>(a.afReals.size()));
            for (float f : a.afReals)
                MkStream_F32(b, f);
        }
        else
        {
            MkStream_U32(b, static_cast<uint32_t>(a.asStrings.size()));
            for (const std::string& s : a.asStrings)
                _Name(b, s);
        }
    }
    return b.aBytes;
}

// Writes both slots, each starting with its effect word. An effect other than 1, 2 or 4 adds
// nothing after that word, so two default slots give 12 bytes in all. uEffects is stored as passed
// and must suit the slots.
std::vector<uint8_t> MkAssets_MatFXMaterialPayload(uint32_t uEffects, const MkAssets_tMatFXSlot& s0,
                                                   const MkAssets_tMatFXSlot& s1)
{
    MkStream_tWriter b;
    MkStream_U32(b, uEffects);
    // A presence word comes before each optional texture, so a reader knows whether a reference
    // chunk follows. The reference has an empty mask and the default filter word.
    auto tex = [&](const std::string& name)
    {
        MkStream_U32(b, name.empty() ? 0 : 1);
        if (!name.empty())
            MkAssets_TextureRef(b, 0x1102, name);
    };
    for (const MkAssets_tMatFXSlot* s : {&s0, &s1})
    {
        MkStream_U32(b, s->uEffect);
        if (s->uEffect == 1)
        {
            MkStream_F32(b, s->fCoefficient);
            tex(s->sTexture);
            tex(s->sTexture2);
        }
        else if (s->uEffect == 2)
        {
            MkStream_F32(b, s->fCoefficient);
            MkStream_U32(b, s->uFrameBufferAlpha);
            tex(s->sTexture);
        }
        else if (s->uEffect == 4)
        {
            MkStream_U32(b, s->uSrcBlend);
            MkStream_U32(b, s->uDstBlend);
            tex(s->sTexture);
        }
    }
    return b.aBytes;
}

// An empty node list ends the payload after 12 bytes, leaving out the flags and keyframe size. Two
// nodes give 12 + 8 + 2 * 12 = 44 bytes. The default keyframe size of 36 matches what
// MkAssets_Animation writes per frame.
std::vector<uint8_t> MkAssets_HAnimPayload(int32_t iNodeID,
                                           const std::vector<MkAssets_tHAnimNode>& nodes,
                                           int32_t iFlags, int32_t iMaxKeyFrameSize)
{
    MkStream_tWriter b;
    MkStream_U32(b, 0x100);
    MkStream_U32(b, static_cast<uint32_t>(iNodeID));
    MkStream_U32(b, static_cast<uint32_t>(nodes.size()));
    if (!nodes.empty())
    {
        MkStream_U32(b, static_cast<uint32_t>(iFlags));
        MkStream_U32(b, static_cast<uint32_t>(iMaxKeyFrameSize));
        for (const MkAssets_tHAnimNode& n : nodes)
        {
            MkStream_U32(b, static_cast<uint32_t>(n.iID));
            MkStream_U32(b, static_cast<uint32_t>(n.iIndex));
            MkStream_U32(b, static_cast<uint32_t>(n.iFlags));
        }
    }
    return b.aBytes;
}

std::vector<uint8_t> MkAssets_DMorphPayload(const std::vector<MkAssets_tDMorphTarget>& targets)
{
    MkStream_tWriter b;
    MkStream_U32(b, static_cast<uint32_t>(targets.size()));
    for (const MkAssets_tDMorphTarget& t : targets)
    {
        _Name(b, t.sName);
        MkStream_U32(b, t.uFlags);
        MkStream_U32(b, t.uLockFlags);
        // Both lengths come before the data they describe. The run-length bytes go out as given,
        // without encoding or padding.
        MkStream_U32(b, static_cast<uint32_t>(t.aRle.size()));
        MkStream_U32(b, t.uNumPoints);
        MkStream_Bytes(b, t.aRle.data(), t.aRle.size());
        // The point arrays carry no lengths, so their sizes must fit uNumPoints. With no points
        // they are skipped even if filled, while the sphere below is written in either case.
        if (t.uNumPoints > 0)
        {
            for (float f : t.afPositions)
                MkStream_F32(b, f);
            for (float f : t.afNormals)
                MkStream_F32(b, f);
            MkStream_Bytes(b, t.aPrelit.data(), t.aPrelit.size());
            for (float f : t.afTexCoords)
                MkStream_F32(b, f);
        }
        for (float f : t.afSphere)
            MkStream_F32(b, f);
    }
    return b.aBytes;
}

// ---- animations -------------------------------------------------------------------------

void MkAssets_Animation(MkStream_tWriter& w, const std::vector<MkAssets_tKeyFrame>& frames,
                        float fDuration, uint32_t uScheme, uint32_t uVersion, int32_t iFlags)
{
    // The fields lie directly in this chunk with no inner struct, unlike the face animation below:
    // a 20-byte header, then the frames.
    MkStream_BeginChunk(w, kAnim);
    MkStream_U32(w, uVersion);
    MkStream_U32(w, uScheme);
    MkStream_U32(w, static_cast<uint32_t>(frames.size()));
    MkStream_U32(w, static_cast<uint32_t>(iFlags));
    MkStream_F32(w, fDuration);
    for (const MkAssets_tKeyFrame& k : frames)
    {
        // A frame is 36 bytes: time, four quaternion floats, three translation floats and the
        // previous key's offset. The offset counts bytes, so a key whose predecessor is frame 2
        // holds 72.
        MkStream_F32(w, k.fTime);
        _F32s(w, k.afQuat, 4);
        _F32s(w, k.afTrans, 3);
        MkStream_U32(w, k.uPrevOffset);
    }
    MkStream_EndChunk(w);
}

// Each target's sequence starts with its own frame count, and an empty one is just the count 0.
// Frames take 20 bytes each. The reciprocal duration is written as given, so the caller must keep
// it in step with fDuration.
void MkAssets_DMorphAnimation(MkStream_tWriter& w,
                              const std::vector<std::vector<MkAssets_tDMorphFrame>>& targets,
                              uint32_t uVersion)
{
    MkStream_BeginChunk(w, kDMorphAnim);
    MkStream_BeginChunk(w, kStruct);
    MkStream_U32(w, uVersion);
    MkStream_U32(w, 0);
    MkStream_U32(w, static_cast<uint32_t>(targets.size()));
    MkStream_U32(w, 0);
    for (const std::vector<MkAssets_tDMorphFrame>& seq : targets)
    {
        MkStream_U32(w, static_cast<uint32_t>(seq.size()));
        for (const MkAssets_tDMorphFrame& f : seq)
        {
            MkStream_F32(w, f.fStart);
            MkStream_F32(w, f.fEnd);
            MkStream_F32(w, f.fDuration);
            MkStream_F32(w, f.fRecipDuration);
            MkStream_U32(w, f.uNext);
        }
    }
    MkStream_EndChunk(w);
    MkStream_EndChunk(w);
}

// Finds the box of the positions, with i % 3 choosing the axis, and needs at least one position to
// have a box at all. The sphere encloses the points but need not be the smallest one.
void MkAssets_SetBoundingSphere(MkAssets_tMorphTarget& m)
{
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < m.afPositions.size(); ++i)
    {
        lo[i % 3] = std::min(lo[i % 3], m.afPositions[i]);
        hi[i % 3] = std::max(hi[i % 3], m.afPositions[i]);
    }
    float r = 0;
    for (int k = 0; k < 3; ++k)
    {
        m.afSphere[k] = (lo[k] + hi[k]) / 2;
        // Sums the squared half extents. A box of 2 by 4 by 4 gives (4 + 16 + 16) / 4 = 9, so the
        // radius is 3.
        r += (hi[k] - lo[k]) * (hi[k] - lo[k]) / 4;
    }
    m.afSphere[3] = std::sqrt(r);
}
