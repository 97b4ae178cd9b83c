/*
 * Rebuilds a world and its sector tree from a stream. RpWorldStreamRead checks the header struct,
 * creates the world, reads the material list and then follows the tree: _ReadChild finds the chunk
 * kind the parent announced, _ReadPlane calls it for both sides and so recurses, and _ReadSector
 * fills a leaf. A shared Cursor holds the tree to the header's counts. Leaves go into the world's
 * sector array and plane sectors into the RpWorldBSP plugin data, so _rpWorldBSPAttach must have
 * run before a world is read.
 */
#include <algorithm>

#include "src/stream/PluginStream.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamRead.h"

namespace
{

struct WorldStruct  // from 0x34001
{
    RwUInt32 rootIsWorldSector;
    RwV3d invWorldOrigin;
    RwInt32 numTriangles;
    RwInt32 numVertices;
    RwInt32 numPlaneSectors;
    RwInt32 numWorldSectors;
    RwInt32 colSectorSize;
    RwUInt32 format;
    RwBBox boundingBox;
};
static_assert(sizeof(WorldStruct) == 64);

struct WorldStructOld  // below 0x34001
{
    RwUInt32 rootIsWorldSector;
    RwV3d invWorldOrigin;
    RwSurfaceProperties surfaceProps;
    RwInt32 numTriangles;
    RwInt32 numVertices;
    RwInt32 numPlaneSectors;
    RwInt32 numWorldSectors;
    RwInt32 colSectorSize;
    RwUInt32 format;
};
static_assert(sizeof(WorldStructOld) == 52);

struct PlaneStruct
{
    RwInt32 type;
    RwReal value;
    RwUInt32 leftIsWorldSector;
    RwUInt32 rightIsWorldSector;
    RwReal leftValue;
    RwReal rightValue;
};
static_assert(sizeof(PlaneStruct) == 24);

// Front part of a sector's struct chunk. The vertex and polygon arrays follow in the same payload,
// which is why _ReadSector does not use _rwStreamReadStruct for it.
struct SectorHeader
{
    RwInt32 matListWindowBase;
    RwInt32 numPolygons;
    RwInt32 numVertices;
    RwV3d inf;
    RwV3d sup;
    RwUInt32 unused1, unused2;
};
static_assert(sizeof(SectorHeader) == 44);

// What the world's struct reserved; every sector read takes from it.
struct Cursor
{
    RpWorld* world;
    RpWorldBSP* bsp;
    RwUInt32 format;
    // These count down from the header's totals and are upper limits: a tree that asks for more
    // fails, one that uses less is accepted.
    RwInt32 planeLeft, sectorsLeft, verticesLeft, trianglesLeft;
    RwInt32 depth;
};

constexpr RwInt32 kMaxDepth = 64;  // plane sector nesting (the stream's limit stack is the bound)

RpWorldBSP* _BSP(const RpWorld* world)
{
    const RwInt32 off = RpWorldGetPluginOffset(rwID_WORLDBSPPLUGIN);
    return off < 0 ? nullptr : RwPluginData<RpWorldBSP>(const_cast<RpWorld*>(world), off);
}

// Runs when the world is destroyed, and so frees the plane array on the failure paths of
// RpWorldStreamRead too. The sectors are not touched here.
void* _BSPDestructor(void* object, RwInt32 offset, RwInt32)
{
    RpWorldBSP* bsp = RwPluginData<RpWorldBSP>(object, offset);
    RwFree(bsp->planeSectors);
    *bsp = RpWorldBSP{};
    return object;
}

bool _Fail()
{
    _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_READ);
    return false;
}

bool _ReadSector(RwStream* stream, Cursor& c, RwInt32* indexOut);
bool _ReadPlane(RwStream* stream, Cursor& c, RwInt32* indexOut);

bool _ReadChild(RwStream* stream, Cursor& c, bool atomic, RwInt32* indexOut)
{
    if (!RwStreamFindChunk(stream, atomic ? rwID_ATOMICSECT : rwID_PLANESECT, nullptr, nullptr))
        return false;
    return atomic ? _ReadSector(stream, c, indexOut) : _ReadPlane(stream, c, indexOut);
}

bool _ReadPlane(RwStream* stream, Cursor& c, RwInt32* indexOut)
{
    PlaneStruct s;
    if (!_rwStreamReadStruct(stream, &s, sizeof(s), rwID_WORLDPLUGIN))
        return false;
    // The plane limit guards the fixed-size array, the depth limit the recursion: the 65th nested
    // plane sector is refused.
    if (c.planeLeft <= 0 || c.depth >= kMaxDepth)
    {
        _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_NOMEM);
        return false;
    }
    --c.planeLeft;
    // The slot is taken before the children are read, so a plane precedes its descendants in the
    // array and a root plane has index 0.
    const RwInt32 index = c.bsp->numPlaneSectors++;
    RpPlaneSector& p = c.bsp->planeSectors[index];
    p.type = s.type;
    p.value = s.value;
    const bool overlap = (c.format & rpWORLDSECTORSOVERLAP) != 0;
    // Without the overlap flag both sides meet at the plane itself, whatever the file has in the
    // two extra fields.
    p.leftValue = overlap ? s.leftValue : s.value;
    p.rightValue = overlap ? s.rightValue : s.value;
    // These flags decide which array a child's index refers to: the world's sectors when set,
    // planeSectors when clear.
    p.leftIsAtomic = s.leftIsWorldSector != 0;
    p.rightIsAtomic = s.rightIsWorldSector != 0;
    ++c.depth;
    RwInt32 left = -1, right = -1;
    const bool ok = _ReadChild(stream, c, p.leftIsAtomic, &left) &&
                    _ReadChild(stream, c, p.rightIsAtomic, &right);
    --c.depth;
    // The array does not move (sized from the struct's count), so p is still valid.
    p.leftIndex = left;
    p.rightIndex = right;
    *indexOut = index;
    return ok;
}

// Allocates an array and fills it from the stream, bytesEach being an element's size in the file.
// A count of 0 succeeds and leaves the pointer as it was, so an absent array stays null. The
// stream must still hold enough bytes before memory is requested.
template <typename T>
bool _Take(RwStream* stream, T** out, RwInt32 count, RwUInt32 bytesEach, bool reals)
{
    if (count <= 0)
        return true;
    if (!_rwStreamCheckCount(stream, count, bytesEach, rwID_WORLDPLUGIN))
        return false;
    *out = _rwStreamAlloc<T>(count, rwID_WORLDPLUGIN);
    if (*out == nullptr)
        return false;
    const RwUInt32 bytes = static_cast<RwUInt32>(count) * bytesEach;
    if (reals)
        return RwStreamReadReal(stream, reinterpret_cast<RwReal*>(*out), bytes) != nullptr;
    return _rwStreamReadExact(stream, *out, bytes, rwID_WORLDPLUGIN);
}

bool _ReadSector(RwStream* stream, Cursor& c, RwInt32* indexOut)
{
    SectorHeader h;
    RwUInt32 length = 0;
    if (!RwStreamFindChunk(stream, rwID_STRUCT, &length, nullptr))
        return false;
    const uint64_t start = _rwStreamTell(stream);
    if (length < sizeof(h) || !_rwStreamReadExact(stream, &h, sizeof(h), rwID_WORLDPLUGIN))
        return _Fail();
    // The upper limits make the window base and the vertex indexes fit their 16-bit fields, and
    // they keep products such as nv * 4 far from overflow.
    if (c.sectorsLeft <= 0 || h.numPolygons < 0 || h.numVertices < 0 || h.numVertices > 0xFFFF ||
        h.numPolygons > 0xFFFF || h.matListWindowBase < 0 || h.matListWindowBase > 0xFFFF)
        return _Fail();
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_WORLDSECTOR);
    auto* s = static_cast<RpWorldSector*>(_rwPluginRegistryAllocObject(reg));
    if (s == nullptr)
        return false;
    s->world = c.world;
    s->tightBoundingBox.inf = h.inf;
    s->tightBoundingBox.sup = h.sup;
    s->boundingBox = s->tightBoundingBox;
    s->matListWindowBase = static_cast<RwUInt16>(h.matListWindowBase);
    s->numVertices = h.numVertices;
    s->numTriangles = h.numPolygons;
    // Until the append below succeeds, cleanup is done by hand and mirrors the steps taken: free
    // alone if the plugin data was not initialised, deinit and then free afterwards.
    if (_rwPluginRegistryInitObject(reg, s) == nullptr)
    {
        _rwPluginRegistryFreeObject(reg, s);
        return false;
    }
    // From here the world owns the sector: RpWorldDestroy frees it and its arrays.
    if (!_rwPtrArrayAppend(&c.world->sectors, s))
    {
        _rwPluginRegistryDeInitObject(reg, s);
        _rwPluginRegistryFreeObject(reg, s);
        return false;
    }
    --c.sectorsLeft;
    *indexOut = c.world->sectors.count - 1;
    // For a native world no arrays are read from this struct; whatever follows the 44-byte header
    // is skipped further down.
    const bool native = (c.format & rpGEOMETRYNATIVE) != 0;
    if (!native)
    {
        // With 1000 vertices announced and 600 used by the first sector, the second may bring at
        // most 400.
        if (h.numVertices > c.verticesLeft || h.numPolygons > c.trianglesLeft)
            return _Fail();
        c.verticesLeft -= h.numVertices;
        c.trianglesLeft -= h.numPolygons;
        const RwInt32 nv = h.numVertices;
        if (!_Take(stream, &s->vertices, nv, 12, true))
            return false;
        if (c.format & rpGEOMETRYNORMALS)
        {
            RwInt8* packed = nullptr;
            if (!_Take(stream, &packed, nv * 4, 1, false))
                return false;
            if (nv > 0 && (s->normals = _rwStreamAlloc<RwV3d>(nv, rwID_WORLDPLUGIN)) == nullptr)
            {
                RwFree(packed);
                return false;
            }
            // Three signed bytes make a normal and the fourth is ignored: 127 becomes 1.0 and -64
            // about -0.504.
            for (RwInt32 i = 0; i < nv; ++i)
                s->normals[i] = {packed[4 * i] / 127.0f, packed[4 * i + 1] / 127.0f,
                                 packed[4 * i + 2] / 127.0f};
            RwFree(packed);
        }
        if ((c.format & rpGEOMETRYPRELIT) && !_Take(stream, &s->preLitLum, nv, 4, false))
            return false;
        for (RwInt32 i = 0; i < c.bsp->numTexCoordSets; ++i)
            if (!_Take(stream, &s->texCoords[i], nv, 8, true))
                return false;
        RwUInt16* polys = nullptr;
        if (!_Take(stream, &polys, h.numPolygons * 4, 2, false))
            return false;
        if (h.numPolygons > 0)
        {
            s->triangles = _rwStreamAlloc<RpTriangle>(h.numPolygons, rwID_WORLDPLUGIN);
            bool ok = s->triangles != nullptr;
            for (RwInt32 i = 0; ok && i < h.numPolygons; ++i)
            {
                const RwUInt16* p = polys + 4 * i;
                RpTriangle& t = s->triangles[i];
                t.matIndex = p[0];
                t.vertIndex[0] = p[1];
                t.vertIndex[1] = p[2];
                t.vertIndex[2] = p[3];
                // The material index counts from the sector's window: base 10 and index 3 mean
                // material 13, so the list must hold at least 14. matIndex is stored without the
                // base, which users of the triangle have to add.
                ok = p[0] + s->matListWindowBase < c.world->matList.numMaterials && p[1] < nv &&
                     p[2] < nv && p[3] < nv;
            }
            RwFree(polys);
            // A failed allocation has already recorded out of memory, which _Fail would replace
            // with a read error.
            if (!ok)
                return s->triangles == nullptr ? false : _Fail();
        }
    }
    // The arrays must lie inside the struct; anything after them is passed over.
    const uint64_t used = _rwStreamTell(stream) - start;
    // If 1000 bytes were announced and 980 used, 20 are skipped and the stream stands at the
    // extension. Having used more than length means the counts do not match the struct.
    if (used > length ||
        (used < length && RwStreamSkip(stream, static_cast<RwUInt32>(length - used)) == nullptr))
        return _Fail();
    RwPluginRegistry* sreg = _rwPluginRegistryOf(rwPLUGINKIND_WORLDSECTOR);
    // Clear, read and apply must stay in this order; otherwise a right noted for an earlier sector
    // could be applied to this one.
    _rpRightToRenderClear(rpRIGHTSKIND_WORLDSECTOR);
    if (_rwPluginRegistryReadDataChunks(sreg, stream, s) == nullptr)
        return false;
    _rpRightToRenderApply(rpRIGHTSKIND_WORLDSECTOR, sreg, s);
    return true;
}

}  // namespace

RpWorldBSP* RpWorldGetBSP(const RpWorld* world)
{
    return _BSP(world);
}

bool _rpWorldIsNative(const RpWorld* world)
{
    return (world->flags & rpGEOMETRYNATIVE) != 0;
}

RwBool _rpWorldBSPAttach()
{
    if (RpWorldGetPluginOffset(rwID_WORLDBSPPLUGIN) >= 0)
        return 1;
    return RpWorldRegisterPlugin(sizeof(RpWorldBSP), rwID_WORLDBSPPLUGIN, nullptr, _BSPDestructor,
                                 nullptr) >= 0;
}

// The caller must already have found the world chunk, since the first step looks for the struct
// inside it. The result belongs to the caller; on failure a partly built world is destroyed and
// null returned.
RpWorld* RpWorldStreamRead(RwStream* stream)
{
    RwUInt32 length, version;
    if (!RwStreamFindChunk(stream, rwID_STRUCT, &length, &version))
        return nullptr;
    WorldStruct s{};
    if (version >= rwGEOMETRYNOSURFVERSION)
    {
        if (length > sizeof(WorldStruct) ||
            !_rwStreamReadExact(stream, &s, length, rwID_WORLDPLUGIN))
            return _Fail(), nullptr;
    }
    else
    {
        WorldStructOld o{};
        if (length > sizeof(WorldStructOld) ||
            !_rwStreamReadExact(stream, &o, length, rwID_WORLDPLUGIN))
            return _Fail(), nullptr;
        s.rootIsWorldSector = o.rootIsWorldSector;
        s.invWorldOrigin = o.invWorldOrigin;
        s.numTriangles = o.numTriangles;
        s.numVertices = o.numVertices;
        s.numPlaneSectors = o.numPlaneSectors;
        s.numWorldSectors = o.numWorldSectors;
        s.colSectorSize = o.colSectorSize;
        s.format = o.format;
    }
    if (s.colSectorSize > 0)
    {
        _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_BADVERSION);
        return nullptr;
    }
    const RwInt32 sets = _rwStreamTexCoordSets(s.format);
    // Counts from the file: each sector is at least a chunk header, each vertex 12 bytes,
    // each triangle 8.
    const bool native = (s.format & rpGEOMETRYNATIVE) != 0;
    if (sets > rwMAXTEXTURECOORDS || s.numWorldSectors < 1)
        return _Fail(), nullptr;
    // The count checks record their own read error.
    if (!_rwStreamCheckCount(stream, s.numWorldSectors, rwCHUNKHEADERSIZE, rwID_WORLDPLUGIN) ||
        !_rwStreamCheckCount(stream, s.numPlaneSectors, rwCHUNKHEADERSIZE, rwID_WORLDPLUGIN) ||
        (!native && (!_rwStreamCheckCount(stream, s.numVertices, 12, rwID_WORLDPLUGIN) ||
                     !_rwStreamCheckCount(stream, s.numTriangles, 8, rwID_WORLDPLUGIN))))
        return nullptr;
    RpWorldBSP* probe = nullptr;
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_WORLD);
    auto* w = static_cast<RpWorld*>(_rwPluginRegistryAllocObject(reg));
    if (w == nullptr)
        return nullptr;
    w->object.type = rpWORLD;
    w->flags = s.format;
    RpWorldSetSectorRenderCallBack(w, nullptr);
    if (_rwPluginRegistryInitObject(reg, w) == nullptr)
    {
        _rwPluginRegistryFreeObject(reg, w);
        return nullptr;
    }
    probe = _BSP(w);
    if (probe == nullptr)
    {
        // The partition record is attached with the readers (StreamAssets_Attach).
        RpWorldDestroy(w);
        _rwErrorSetCode(rwID_WORLDPLUGIN, E_RW_INVALIDPARAM);
        return nullptr;
    }
    // The file holds the negated origin: (-10, 2, 5) gives (10, -2, -5).
    probe->worldOrigin = {-s.invWorldOrigin.x, -s.invWorldOrigin.y, -s.invWorldOrigin.z};
    probe->numTexCoordSets = sets;
    // Allocated once at full size, because _ReadPlane keeps a reference to its slot across the
    // recursion. A count of 0 leaves the pointer null, which suits a world whose root is a sector.
    bool ok = s.numPlaneSectors == 0 || (probe->planeSectors = _rwStreamAlloc<RpPlaneSector>(
                                             s.numPlaneSectors, rwID_WORLDPLUGIN)) != nullptr;
    RwUInt32 matVersion = 0;
    // The materials have to be read before the tree, because _ReadSector needs their number to
    // check the polygons.
    ok = ok && RwStreamFindChunk(stream, rwID_MATLIST, nullptr, &matVersion) &&
         _rpMaterialListStreamRead(stream, &w->matList) != nullptr;
    Cursor c{
        w, probe, s.format, s.numPlaneSectors, s.numWorldSectors, s.numVertices, s.numTriangles, 0};
    RwInt32 root = -1;
    ok = ok && _ReadChild(stream, c, s.rootIsWorldSector != 0, &root);
    if (ok)
    {
        probe->rootIsAtomic = s.rootIsWorldSector != 0;
        probe->rootIndex = root;
        if (version >= rwWORLDBBOXVERSION)
        {
            w->boundingBox = s.boundingBox;
        }
        else
        {
            // Older worlds get the union of their sectors' boxes: lower x bounds of 0 and -5 give
            // -5. A tree read without error ends in at least one leaf, so items[0] exists.
            RwBBox b = static_cast<RpWorldSector*>(w->sectors.items[0])->tightBoundingBox;
            for (RwInt32 i = 1; i < w->sectors.count; ++i)
            {
                const RwBBox& t =
                    static_cast<RpWorldSector*>(w->sectors.items[i])->tightBoundingBox;
                b.inf = {std::min(b.inf.x, t.inf.x), std::min(b.inf.y, t.inf.y),
                         std::min(b.inf.z, t.inf.z)};
                b.sup = {std::max(b.sup.x, t.sup.x), std::max(b.sup.y, t.sup.y),
                         std::max(b.sup.z, t.sup.z)};
            }
            w->boundingBox = b;
        }
        _rpRightToRenderClear(rpRIGHTSKIND_WORLD);
        ok = _rwPluginRegistryReadDataChunks(reg, stream, w) != nullptr;
        if (ok)
            _rpRightToRenderApply(rpRIGHTSKIND_WORLD, reg, w);
    }
    if (!ok)
    {
        RpWorldDestroy(w);
        return nullptr;
    }
    return w;
}
