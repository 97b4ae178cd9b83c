/*
 * Rebuilds geometry, materials and mesh lists from a binary stream, and sizes and writes the mesh
 * lists back. RpGeometryStreamRead drives the main path: it reads the struct with its arrays, then
 * the material list, which calls RpMaterialStreamRead for each material stored in full, and last
 * the geometry's plugin chunks. The mesh functions exchange material indexes with the stream for
 * material pointers in memory, so they need a material list that is already filled. Two values are
 * shared across calls: the default surface that new materials start with, and the serial number
 * given to mesh headers. A reader that fails destroys what it had built and answers null.
 */
#include <cstring>

#include "platform/rw/RwTexture.h"
#include "src/stream/PluginStream.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamPlugins.h"
#include "src/stream/StreamRead.h"
#include "src/stream/StreamTextures.h"

namespace
{

// Restored whenever the default is set to null, and used for a geometry whose struct carries no
// surface of its own.
constexpr RwSurfaceProperties kBuiltInSurface = {1.0f, 1.0f, 1.0f};
RwSurfaceProperties _defaultSurface = kBuiltInSurface;
// Goes up by one for each mesh header allocated by _rpMeshRead, even if reading that header's
// meshes fails later. Being 16 bits wide, it returns to 0 after 65535.
RwUInt16 _meshSerial = 0;

// Read straight from the stream, so the order and size of the fields are the file layout. The
// first four fields take 16 bytes; surfaceProps fills the remaining 12 and is absent from shorter
// structs.
struct MaterialStruct
{
    RwUInt32 flags;
    RwRGBA color;
    RwUInt32 unused;
    RwUInt32 textured;
    RwSurfaceProperties surfaceProps;
};
static_assert(sizeof(MaterialStruct) == 28);

struct GeometryHeader
{
    RwUInt32 format;
    RwInt32 numTriangles;
    RwInt32 numVertices;
    RwInt32 numMorphTargets;
};
static_assert(sizeof(GeometryHeader) == 16);

// The two flags tell whether an array of points and an array of normals follow this record, in
// that order, before the next target's record.
struct MorphTargetRecord
{
    RwSphere boundingSphere;
    RwUInt32 pointsPresent;
    RwUInt32 normalsPresent;
};
static_assert(sizeof(MorphTargetRecord) == 24);

// A length of zero succeeds without touching the stream, so callers need no special case for empty
// arrays.
bool _ReadReals(RwStream* stream, void* dst, RwUInt32 bytes)
{
    return bytes == 0 || RwStreamReadReal(stream, static_cast<RwReal*>(dst), bytes) != nullptr;
}

}  // namespace

void _rpMaterialSetDefaultSurfaceProperties(const RwSurfaceProperties* props)
{
    _defaultSurface = props != nullptr ? *props : kBuiltInSurface;
}

const RwSurfaceProperties* _rpMaterialGetDefaultSurfaceProperties()
{
    return &_defaultSurface;
}

// ---- materials --------------------------------------------------------------------------

RpMaterial* RpMaterialStreamRead(RwStream* stream)
{
    MaterialStruct s;
    RwUInt32 length;
    if (!_rwStreamReadStruct(stream, &s, sizeof(s), rwID_WORLDPLUGIN, &length))
        return nullptr;
    RpMaterial* m = RpMaterialCreate();
    if (m == nullptr)
        return nullptr;
    // The default goes in first because a struct of 16 bytes or less ends before surfaceProps;
    // only a longer one replaces it with its own values. RpGeometryStreamRead sets that default
    // for the materials of older geometry.
    m->surfaceProps = _defaultSurface;
    m->color = s.color;
    if (length > 16)
        m->surfaceProps = s.surfaceProps;
    if (s.textured != 0)
    {
        if (!RwStreamFindChunk(stream, rwID_TEXTURE, nullptr, nullptr))
        {
            RpMaterialDestroy(m);
            return nullptr;
        }
        // A null texture alone is not an error: without the failed mark the material is kept
        // untextured and reading goes on. Only the mark makes the whole material fail.
        bool failed = false;
        RwTexture* t = _rwTextureStreamReadChecked(stream, &failed);
        if (failed)
        {
            RpMaterialDestroy(m);
            return nullptr;
        }
        if (t != nullptr)
        {
            // The material takes its own reference; the reader's goes.
            RpMaterialSetTexture(m, t);
            RwTextureDestroy(t);
        }
    }
    return _rwPluginRegistryReadDataChunksOrDestroy(rwPLUGINKIND_MATERIAL, stream, m,
                                                    RpMaterialDestroy);
}

// Fills the list from a table of 32-bit entries followed by material chunks. A negative entry
// means that the next chunk holds a new material; any other value names an earlier slot to share.
// With entries -1, -1, 0 the stream holds two materials and slot 2 shares the one in slot 0. The
// list is emptied first, so its old contents are gone even when reading fails.
RpMaterialList* _rpMaterialListStreamRead(RwStream* stream, RpMaterialList* matList)
{
    _rpMaterialListDeinitialize(matList);
    RwInt32 count;
    if (!RwStreamFindChunk(stream, rwID_STRUCT, nullptr, nullptr) ||
        RwStreamReadInt32(stream, &count, 4) == nullptr)
        return nullptr;
    if (count == 0)
        return matList;
    if (!_rwStreamCheckCount(stream, count, 4, rwID_WORLDPLUGIN))
        return nullptr;
    // The whole table is read before the first material because the entries lie together ahead of
    // the material chunks.
    RwInt32* entries = _rwStreamAlloc<RwInt32>(count, rwID_WORLDPLUGIN);
    if (entries == nullptr)
        return nullptr;
    bool ok = RwStreamReadInt32(stream, entries, static_cast<RwUInt32>(count) * 4u) != nullptr;
    for (RwInt32 i = 0; ok && i < count; ++i)
    {
        RpMaterial* m;
        if (entries[i] >= 0)
        {
            // Only an earlier slot can be shared.
            if (entries[i] >= i)
            {
                _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_READ);
                ok = false;
                break;
            }
            m = RpMaterialAddRef(matList->materials[entries[i]]);
        }
        else
        {
            m = RwStreamFindChunk(stream, rwID_MATERIAL, nullptr, nullptr)
                    ? RpMaterialStreamRead(stream)
                    : nullptr;
            if (m == nullptr)
            {
                ok = false;
                break;
            }
        }
        ok = _rpMaterialListAppend(matList, m) != nullptr;
        // Both branches above leave one reference held here, from the reader or from
        // RpMaterialAddRef. It is given up whether or not the append worked.
        RpMaterialDestroy(m);
    }
    RwFree(entries);
    if (!ok)
    {
        _rpMaterialListDeinitialize(matList);
        return nullptr;
    }
    return matList;
}

// ---- geometry ---------------------------------------------------------------------------

RpGeometry* RpGeometryStreamRead(RwStream* stream)
{
    RwUInt32 structLength, version;
    if (!RwStreamFindChunk(stream, rwID_STRUCT, &structLength, &version))
        return nullptr;
    // Taken before the header is read, so the header's own 16 bytes count towards the struct
    // length compared further down.
    const uint64_t start = _rwStreamTell(stream);
    GeometryHeader h;
    RwSurfaceProperties surface = kBuiltInSurface;
    if (!_rwStreamReadExact(stream, &h, sizeof(h), rwID_WORLDPLUGIN))
        return nullptr;
    if (version < rwGEOMETRYNOSURFVERSION &&
        !_rwStreamReadExact(stream, &surface, sizeof(surface), rwID_WORLDPLUGIN))
        return nullptr;
    // Native geometry keeps its vertex data elsewhere, so colours, texture coordinates and
    // triangles are not in this struct. Morph target records are still read.
    const bool native = (h.format & rpGEOMETRYNATIVE) != 0;
    const RwInt32 sets = _rwStreamTexCoordSets(h.format);
    // Vertex indexes are kept in 16 bits, which is why more than 0xFFFF vertices are refused.
    // Negative counts must be stopped here too, before they are turned into unsigned sizes.
    if (h.numVertices < 0 || h.numVertices > 0xFFFF || h.numTriangles < 0 ||
        h.numMorphTargets < 0 || h.numMorphTargets > 0xFFFF || sets > rwMAXTEXTURECOORDS)
    {
        _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_READ);
        return nullptr;
    }
    // Every stored array must still be in the stream before anything is sized from it.
    if (!native && h.numVertices > 0 &&
        !_rwStreamCheckCount(stream, h.numTriangles, 8, rwID_WORLDPLUGIN))
        return nullptr;
    if (!_rwStreamCheckCount(stream, h.numMorphTargets, sizeof(MorphTargetRecord),
                             rwID_WORLDPLUGIN))
        return nullptr;
    RpGeometry* g = RpGeometryCreate(h.numVertices,
                                     (native || h.numVertices == 0) ? 0 : h.numTriangles, h.format);
    if (g == nullptr)
        return nullptr;
    // A generic geometry without vertices has no triangles to read either.
    g->numTriangles = (native || h.numVertices > 0) ? h.numTriangles : 0;
    // The mask 0x7B drops bits 0x04 and 0x80 of the stored format. The textured flags are set
    // below from the number of coordinate sets the geometry really has, not from the stored bits.
    g->flags = (h.format & 0x7Bu) | (h.format & 0x0F000000u) | (h.format & 0x00FF0000u);
    if (g->numTexCoordSets == 1)
        g->flags |= rpGEOMETRYTEXTURED;
    else if (g->numTexCoordSets >= 2)
        g->flags |= rpGEOMETRYTEXTURED2;
    // The new geometry already has its first morph target, so only the rest are added: a stored
    // count of 3 adds 2. Counts of 0 and 1 add none.
    bool ok = h.numMorphTargets < 2 || RpGeometryAddMorphTargets(g, h.numMorphTargets - 1) >= 0;
    const RwUInt32 nv = static_cast<RwUInt32>(h.numVertices);
    RwUInt32* packed = nullptr;
    if (ok && !native && nv > 0)
    {
        // The arrays are read in file order: colours, each texture coordinate set, then triangles.
        // Colours are four single bytes per vertex and are read raw, while coordinates go through
        // the reader for reals.
        if (h.format & rpGEOMETRYPRELIT)
            ok = _rwStreamReadExact(stream, g->preLitLum, nv * 4, rwID_WORLDPLUGIN);
        for (RwInt32 i = 0; ok && i < g->numTexCoordSets; ++i)
            ok = _ReadReals(stream, g->texCoords[i], nv * 8);
        if (ok && h.numTriangles > 0)
        {
            packed = _rwStreamAlloc<RwUInt32>(static_cast<int64_t>(h.numTriangles) * 2,
                                              rwID_WORLDPLUGIN);
            ok = packed != nullptr && RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(packed),
                                                        static_cast<RwUInt32>(h.numTriangles) * 8u);
            for (RwInt32 i = 0; ok && i < h.numTriangles; ++i)
            {
                // Each triangle is two words holding four 16-bit values, high half first. The
                // words 0x00010002 and 0x00030000 give vertices 1, 2, 3 and material 0. Vertex
                // indexes are checked at once, but the material index has to wait until the
                // material list is read.
                RpTriangle& t = g->triangles[i];
                t.vertIndex[0] = static_cast<RwUInt16>(packed[2 * i] >> 16);
                t.vertIndex[1] = static_cast<RwUInt16>(packed[2 * i] & 0xFFFF);
                t.vertIndex[2] = static_cast<RwUInt16>(packed[2 * i + 1] >> 16);
                t.matIndex = static_cast<RwUInt16>(packed[2 * i + 1] & 0xFFFF);
                for (RwUInt16 v : t.vertIndex)
                    if (v >= nv)
                        ok = false;
            }
            RwFree(packed);
            if (!ok)
                _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_READ);
        }
    }
    for (RwInt32 i = 0; ok && i < h.numMorphTargets; ++i)
    {
        MorphTargetRecord r;
        RpMorphTarget& t = g->morphTarget[i];
        ok = _ReadReals(stream, &r, sizeof(r));
        if (!ok)
            break;
        t.boundingSphere = r.boundingSphere;
        // An array the target already has is filled in place; otherwise it is allocated here. The
        // stream is checked for enough bytes first, so a false count does not lead to a large
        // allocation.
        if (r.pointsPresent && nv > 0)
        {
            ok = _rwStreamCheckCount(stream, nv, 12, rwID_WORLDPLUGIN) &&
                 (t.verts != nullptr ||
                  (t.verts = _rwStreamAlloc<RwV3d>(nv, rwID_WORLDPLUGIN)) != nullptr) &&
                 _ReadReals(stream, t.verts, nv * 12);
        }
        if (ok && r.normalsPresent && nv > 0)
        {
            ok = _rwStreamCheckCount(stream, nv, 12, rwID_WORLDPLUGIN) &&
                 (t.normals != nullptr ||
                  (t.normals = _rwStreamAlloc<RwV3d>(nv, rwID_WORLDPLUGIN)) != nullptr) &&
                 _ReadReals(stream, t.normals, nv * 12);
        }
    }
    // The arrays must lie inside the struct; anything after them is passed over.
    if (ok)
    {
        // The array reads are not limited by the struct's length, so the total is compared
        // afterwards. With a length of 100, having used 88 skips 12 bytes to reach the next chunk,
        // while having used 104 is a read error.
        const uint64_t used = _rwStreamTell(stream) - start;
        ok = used <= structLength &&
             (used == structLength ||
              RwStreamSkip(stream, static_cast<RwUInt32>(structLength - used)) != nullptr);
        if (!ok)
            _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_READ);
    }
    RwUInt32 matVersion = 0;
    ok = ok && RwStreamFindChunk(stream, rwID_MATLIST, nullptr, &matVersion);
    if (ok)
    {
        // The default surface is shared state, set just for this list and put back right after it
        // on success and failure alike. Otherwise materials read later would start with this
        // geometry's surface.
        if (matVersion < rwGEOMETRYNOSURFVERSION)
            _rpMaterialSetDefaultSurfaceProperties(&surface);
        ok = _rpMaterialListStreamRead(stream, &g->matList) != nullptr;
        _rpMaterialSetDefaultSurfaceProperties(nullptr);
    }
    // Triangle materials index the list just read.
    if (ok && g->triangles != nullptr)
        for (RwInt32 i = 0; i < h.numTriangles; ++i)
            if (g->triangles[i].matIndex >= g->matList.numMaterials)
            {
                _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_READ);
                ok = false;
                break;
            }
    // Plugin data comes last in the stream, and its readers get a geometry whose arrays and
    // materials are complete. The mesh extension depends on this, since its records index the
    // material list.
    ok = ok && _rwPluginRegistryReadDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY), stream,
                                               g) != nullptr;
    if (!ok)
    {
        RpGeometryDestroy(g);
        return nullptr;
    }
    return g;
}

// ---- meshes -----------------------------------------------------------------------------

RpMeshHeader* _rpMeshRead(RwStream* stream, RwInt32 length, bool native, RwInt32 numVertices,
                          const RpMaterialList* matList)
{
    RwUInt32 head[3];
    if (length < 12 ||
        RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(head), sizeof(head)) == nullptr)
        return nullptr;
    const RwUInt32 numMeshes = head[1];
    // The count is stored in a 16-bit field, and a larger value would be cut off there without
    // notice.
    if (numMeshes > 0xFFFF)
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_MESHPLUGIN), E_RW_READ);
        return nullptr;
    }
    if (!_rwStreamCheckCount(stream, numMeshes, 8, rwID_MESHPLUGIN))
        return nullptr;  // the check records the read error
    auto* mesh = _rwStreamAlloc<RpMeshHeader>(1, static_cast<RwInt32>(rwID_MESHPLUGIN));
    if (mesh == nullptr)
        return nullptr;
    mesh->flags = head[0];
    mesh->numMeshes = static_cast<RwUInt16>(numMeshes);
    mesh->serialNum = _meshSerial++;
    mesh->totalIndicesInMesh = head[2];
    if (numMeshes > 0 && (mesh->meshes = _rwStreamAlloc<RpMesh>(
                              numMeshes, static_cast<RwInt32>(rwID_MESHPLUGIN))) == nullptr)
    {
        _rpMeshHeaderDestroy(mesh);
        return nullptr;
    }
    // Kept in 64 bits so that adding 32-bit counts cannot wrap past the test against the stored
    // total. The sum may stay below that total but not exceed it.
    uint64_t sum = 0;
    for (RwUInt32 i = 0; i < numMeshes; ++i)
    {
        RwUInt32 rec[2];
        bool ok = RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(rec), 8) != nullptr;
        ok = ok && rec[1] < static_cast<RwUInt32>(matList->numMaterials);
        sum += rec[0];
        ok = ok && sum <= mesh->totalIndicesInMesh;
        RpMesh& m = mesh->meshes[i];
        if (ok)
        {
            m.numIndices = rec[0];
            // The pointer is copied without taking a reference, so the mesh relies on the material
            // list to keep the material alive.
            m.material = matList->materials[rec[1]];
        }
        if (ok && !native && rec[0] > 0)
        {
            ok = _rwStreamCheckCount(stream, rec[0], 4, static_cast<RwInt32>(rwID_MESHPLUGIN)) &&
                 (m.indices = _rwStreamAlloc<RwUInt16>(
                      rec[0], static_cast<RwInt32>(rwID_MESHPLUGIN))) != nullptr;
            // Indices are 32-bit words in the stream and 16-bit in memory, so they pass through a
            // small fixed buffer. A mesh with 600 indices is read in batches of 256, 256 and 88.
            RwUInt32 batch[256];
            for (RwUInt32 done = 0; ok && done < rec[0];)
            {
                const RwUInt32 n = rec[0] - done < 256 ? rec[0] - done : 256;
                ok = RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(batch), n * 4) != nullptr;
                for (RwUInt32 k = 0; ok && k < n; ++k)
                {
                    m.indices[done + k] = static_cast<RwUInt16>(batch[k] & 0xFFFF);
                    ok = m.indices[done + k] < numVertices;
                }
                done += n;
            }
        }
        if (!ok)
        {
            _rwErrorSetCode(static_cast<RwInt32>(rwID_MESHPLUGIN), E_RW_READ);
            _rpMeshHeaderDestroy(mesh);
            return nullptr;
        }
    }
    return mesh;
}

// Must agree byte for byte with what _rpMeshWrite puts out: 12 for the header, 8 per mesh and 4
// per index. Two meshes of 30 and 12 indices take 12 + 16 + 168 = 196 bytes, or 28 when native. A
// null header takes none.
RwInt32 _rpMeshSize(const RpMeshHeader* mesh, bool native)
{
    if (mesh == nullptr)
        return 0;
    RwInt32 size = 12 + 8 * mesh->numMeshes;
    if (!native)
        for (RwUInt16 i = 0; i < mesh->numMeshes; ++i)
            size += 4 * static_cast<RwInt32>(mesh->meshes[i].numIndices);
    return size;
}

RwStream* _rpMeshWrite(const RpMeshHeader* mesh, bool native, RwStream* stream,
                       const RpMaterialList* matList)
{
    // The total is counted anew from the meshes instead of taken from totalIndicesInMesh, so the
    // header matches the counts written after it.
    RwUInt32 total = 0;
    for (RwUInt16 i = 0; i < mesh->numMeshes; ++i)
        total += mesh->meshes[i].numIndices;
    const RwUInt32 head[3] = {mesh->flags, mesh->numMeshes, total};
    if (RwStreamWriteInt32(stream, reinterpret_cast<const RwInt32*>(head), sizeof(head)) == nullptr)
        return nullptr;
    for (RwUInt16 i = 0; i < mesh->numMeshes; ++i)
    {
        const RpMesh& m = mesh->meshes[i];
        // Turns the material pointer back into a list index, the reverse of _rpMeshRead. The
        // search stops at the first match, so a material shared by slots 0 and 2 is written as 0.
        RwUInt32 matIndex = 0;
        for (RwInt32 k = 0; k < matList->numMaterials; ++k)
            if (matList->materials[k] == m.material)
            {
                matIndex = static_cast<RwUInt32>(k);
                break;
            }
        const RwUInt32 rec[2] = {m.numIndices, matIndex};
        if (RwStreamWriteInt32(stream, reinterpret_cast<const RwInt32*>(rec), 8) == nullptr)
            return nullptr;
        if (native)
            continue;
        // Widens the 16-bit indices to the 32-bit words of the stream, in the same batches of up
        // to 256 that the reader uses.
        RwUInt32 batch[256];
        for (RwUInt32 done = 0; done < m.numIndices;)
        {
            const RwUInt32 n = m.numIndices - done < 256 ? m.numIndices - done : 256;
            for (RwUInt32 k = 0; k < n; ++k)
                batch[k] = m.indices[done + k];
            if (RwStreamWriteInt32(stream, reinterpret_cast<const RwInt32*>(batch), n * 4) ==
                nullptr)
                return nullptr;
            done += n;
        }
    }
    return stream;
}
