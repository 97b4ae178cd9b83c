/*
 * Creates and frees reference-counted materials and geometries, and sorts a geometry's triangles
 * into per-material index meshes. The destroy calls drop a count and, when it runs out, run the
 * plugin destructors before releasing what the object holds. A geometry is filled in order: create
 * it, write its triangles and append its materials, then build meshes, since the build refuses a
 * triangle whose material index has no entry in the list. Meshes borrow their material pointers
 * from that list, so they must not outlive it.
 */
#include "platform/rw/RpGeometry.h"

#include "platform/rw/RpPS2All.h"

#include <cmath>
#include <cstring>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTexture.h"

namespace
{

// Vertex indices are 16-bit in triangles.
constexpr RwInt32 kMaxVertices = 65536;
// At 8 bytes a triangle this caps the array at 128 MiB, and three indices for each give
// 50,331,648, which still fits the signed count in RpGeometryBuildMeshes.
constexpr RwInt32 kMaxTriangles = 1 << 24;

RwPluginRegistry* _GeometryRegistry()
{
    return _rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY);
}

RwPluginRegistry* _MaterialRegistry()
{
    return _rwPluginRegistryOf(rwPLUGINKIND_MATERIAL);
}

// Null has two meanings here: a count of zero or less, which sets no error, and a failed
// allocation, which sets E_RW_NOMEM. Callers therefore test the count first and only then treat
// null as failure.
template <typename T>
T* _AllocArray(RwInt32 count)
{
    if (count <= 0)
        return nullptr;
    const size_t bytes = sizeof(T) * static_cast<size_t>(count);
    void* p = RwCalloc(1, bytes);
    if (p == nullptr)
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM, bytes);
    return static_cast<T*>(p);
}

}  // namespace

// ---- materials --------------------------------------------------------------------------

RpMaterial* RpMaterialCreate()
{
    return _rwPluginRegistryCreateObject<RpMaterial>(_MaterialRegistry(),
                                                     [](RpMaterial* m)
                                                     {
                                                         m->color = {255, 255, 255, 255};
                                                         m->surfaceProps = {1.0f, 1.0f, 1.0f};
                                                         m->refCount = 1;
                                                     });
}

// Dropping a shared reference and freeing the last one both answer 1, so the result does not tell
// whether the pointer is still valid.
RwBool RpMaterialDestroy(RpMaterial* material)
{
    if (material == nullptr)
        return 0;
    if (--material->refCount > 0)
        return 1;
    RwPluginRegistry* reg = _MaterialRegistry();
    // Plugin destructors run while the texture and the other fields are still in place for them to
    // read.
    _rwPluginRegistryDeInitObject(reg, material);
    if (material->texture != nullptr)
        RwTextureDestroy(material->texture);
    _rwPluginRegistryFreeObject(reg, material);
    return 1;
}

RpMaterial* RpMaterialAddRef(RpMaterial* material)
{
    ++material->refCount;
    return material;
}

RpMaterial* RpMaterialSetTexture(RpMaterial* material, RwTexture* texture)
{
    // The new reference is taken before the old one is dropped: if both are the same texture with
    // a count of 1, the reverse order would free it and then store a dangling pointer.
    if (texture != nullptr)
        RwTextureAddRef(texture);
    if (material->texture != nullptr)
        RwTextureDestroy(material->texture);
    material->texture = texture;
    return material;
}

RwTexture* RpMaterialGetTexture(const RpMaterial* material)
{
    return material->texture;
}

RpMaterial* RpMaterialSetColor(RpMaterial* material, const RwRGBA* color)
{
    material->color = *color;
    return material;
}

RpMaterial* RpMaterialSetSurfaceProperties(RpMaterial* material, const RwSurfaceProperties* props)
{
    material->surfaceProps = *props;
    return material;
}

RpMaterial* RpMaterialClone(RpMaterial* material)
{
    RpMaterial* c = RpMaterialCreate();
    if (c == nullptr)
        return nullptr;
    c->color = material->color;
    c->surfaceProps = material->surfaceProps;
    c->pipelinePluginID = material->pipelinePluginID;
    c->pipeline = material->pipeline;
    // Goes through the setter because the clone needs its own texture reference, which
    // RpMaterialDestroy drops again if the plugin copy below fails.
    RpMaterialSetTexture(c, material->texture);
    if (_rwPluginRegistryCopyObject(_MaterialRegistry(), c, material) == nullptr)
    {
        RpMaterialDestroy(c);
        return nullptr;
    }
    return c;
}

// ---- material lists and meshes ----------------------------------------------------------

RpMaterialList* _rpMaterialListAppend(RpMaterialList* list, RpMaterial* material)
{
    if (list->numMaterials == list->space)
    {
        // Room grows 0, 4, 8, 16: the fifth append finds 4 of 4 slots used and asks for 8. The
        // list's fields change after the reallocation has succeeded, so a failure leaves them as
        // they were.
        const RwInt32 space = list->space == 0 ? 4 : list->space * 2;
        auto* m = static_cast<RpMaterial**>(
            RwRealloc(list->materials, sizeof(RpMaterial*) * static_cast<size_t>(space)));
        if (m == nullptr)
        {
            _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM,
                            sizeof(RpMaterial*) * static_cast<size_t>(space));
            return nullptr;
        }
        list->materials = m;
        list->space = space;
    }
    list->materials[list->numMaterials++] = RpMaterialAddRef(material);
    return list;
}

void _rpMaterialListDeinitialize(RpMaterialList* list)
{
    // One reference is dropped per slot, so a material appended twice is released twice. The list
    // ends empty with no space and can be appended to again.
    for (RwInt32 i = 0; i < list->numMaterials; ++i)
        RpMaterialDestroy(list->materials[i]);
    RwFree(list->materials);
    *list = RpMaterialList{};
}

void _rpMeshHeaderDestroy(RpMeshHeader* mesh)
{
    if (mesh == nullptr)
        return;
    for (RwUInt16 i = 0; i < mesh->numMeshes; ++i)
        RwFree(mesh->meshes[i].indices);
    RwFree(mesh->meshes);
    RwFree(mesh);
}

// ---- geometry ---------------------------------------------------------------------------

static RwInt32 _TexCoordSets(RwUInt32 flags)
{
    // A count in bits 16-23 outranks the textured flags: 0x00030004 gives 3 sets although
    // rpGEOMETRYTEXTURED alone means 1, and 0x000C0000 gives 12, cut to the 8 slots of texCoords.
    const RwInt32 explicitCount = static_cast<RwInt32>((flags >> 16) & 0xFFu);
    if (explicitCount > 0)
        return explicitCount > rwMAXTEXTURECOORDS ? rwMAXTEXTURECOORDS : explicitCount;
    if (flags & rpGEOMETRYTEXTURED2)
        return 2;
    return (flags & rpGEOMETRYTEXTURED) ? 1 : 0;
}

// Frees the geometry's own arrays and its morph targets' (only the targets it counts: a target
// whose allocation failed has already been undone).
static void _FreeArrays(RpGeometry* g)
{
    RwFree(g->triangles);
    RwFree(g->preLitLum);
    for (RwTexCoords* t : g->texCoords)
        RwFree(t);
    for (RwInt32 i = 0; i < g->numMorphTargets; ++i)
    {
        RwFree(g->morphTarget[i].verts);
        RwFree(g->morphTarget[i].normals);
    }
    RwFree(g->morphTarget);
}

RpGeometry* RpGeometryCreate(RwInt32 numVerts, RwInt32 numTriangles, RwUInt32 flags)
{
    if (numVerts < 0 || numVerts > kMaxVertices || numTriangles < 0 || numTriangles > kMaxTriangles)
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_INVALIDPARAM);
        return nullptr;
    }
    RwPluginRegistry* reg = _GeometryRegistry();
    auto* g = static_cast<RpGeometry*>(_rwPluginRegistryAllocObject(reg));
    if (g == nullptr)
        return nullptr;
    // The set count in bits 16-23 is removed from the stored flags and lives on in
    // numTexCoordSets: 0x00030014 is kept as 0x00000014 with 3 sets.
    g->flags = flags & 0xFF00FFFFu;
    g->refCount = 1;
    g->numVertices = numVerts;
    g->numTriangles = numTriangles;
    g->numTexCoordSets = (flags & rpGEOMETRYNATIVE) ? 0 : _TexCoordSets(flags);
    bool ok = true;
    // Native geometry records its counts but gets no triangle, colour or texture coordinate arrays
    // here, and its morph target gets no vertices, so the counts alone do not prove that the
    // arrays exist.
    if (!(flags & rpGEOMETRYNATIVE))
    {
        if (numTriangles > 0)
            ok = ok && (g->triangles = _AllocArray<RpTriangle>(numTriangles)) != nullptr;
        if ((flags & rpGEOMETRYPRELIT) && numVerts > 0)
            ok = ok && (g->preLitLum = _AllocArray<RwRGBA>(numVerts)) != nullptr;
        for (RwInt32 i = 0; ok && i < g->numTexCoordSets && numVerts > 0; ++i)
            ok = (g->texCoords[i] = _AllocArray<RwTexCoords>(numVerts)) != nullptr;
    }
    // The flags and vertex count must be set by now, because RpGeometryAddMorphTargets sizes the
    // first target from them. Plugin constructors come last and so meet a geometry with its arrays
    // in place.
    if (!ok || RpGeometryAddMorphTargets(g, 1) < 0 ||
        _rwPluginRegistryInitObject(reg, g) == nullptr)
    {
        _FreeArrays(g);
        _rwPluginRegistryFreeObject(reg, g);
        return nullptr;
    }
    return g;
}

RwBool RpGeometryDestroy(RpGeometry* geometry)
{
    if (geometry == nullptr)
        return 0;
    if (--geometry->refCount > 0)
        return 1;
    RwPluginRegistry* reg = _GeometryRegistry();
    // Plugin destructors and the instance data release both receive the geometry, so they come
    // before its arrays are freed. The meshes go before the material list they borrow from.
    _rwPluginRegistryDeInitObject(reg, geometry);
    _rxPS2AllFreeInstanceData(geometry);
    _FreeArrays(geometry);
    _rpMeshHeaderDestroy(geometry->mesh);
    _rpMaterialListDeinitialize(&geometry->matList);
    _rwPluginRegistryFreeObject(reg, geometry);
    return 1;
}

RpGeometry* RpGeometryAddRef(RpGeometry* geometry)
{
    ++geometry->refCount;
    return geometry;
}

// RwRealloc may move the array, so RpMorphTarget pointers obtained earlier are stale after a
// successful call. The total may not exceed 65535.
RwInt32 RpGeometryAddMorphTargets(RpGeometry* geometry, RwInt32 count)
{
    if (count <= 0 || geometry->numMorphTargets + count > 0xFFFF)
        return -1;
    const RwInt32 first = geometry->numMorphTargets;
    const RwInt32 total = first + count;
    auto* targets = static_cast<RpMorphTarget*>(
        RwRealloc(geometry->morphTarget, sizeof(RpMorphTarget) * static_cast<size_t>(total)));
    if (targets == nullptr)
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM,
                        sizeof(RpMorphTarget) * static_cast<size_t>(total));
        return -1;
    }
    geometry->morphTarget = targets;
    const bool native = (geometry->flags & rpGEOMETRYNATIVE) != 0;
    for (RwInt32 i = first; i < total; ++i)
    {
        RpMorphTarget& t = targets[i];
        // RwRealloc leaves the new slots unset; clearing each one before allocating gives the undo
        // loop below null pointers for arrays not yet made.
        t = RpMorphTarget{};
        t.parentGeom = geometry;
        bool ok = true;
        if (!native && geometry->numVertices > 0)
        {
            ok = (t.verts = _AllocArray<RwV3d>(geometry->numVertices)) != nullptr;
            if (ok && (geometry->flags & rpGEOMETRYNORMALS))
                ok = (t.normals = _AllocArray<RwV3d>(geometry->numVertices)) != nullptr;
        }
        if (!ok)
        {
            // Undoes the new targets up to and including the failing one. The array keeps its
            // larger block, but the count stays at its old value and the earlier targets remain
            // usable.
            for (RwInt32 j = first; j <= i; ++j)
            {
                RwFree(targets[j].verts);
                RwFree(targets[j].normals);
            }
            geometry->numMorphTargets = first;
            return -1;
        }
    }
    geometry->numMorphTargets = total;
    return first;
}

RpMorphTarget* RpGeometryGetMorphTarget(const RpGeometry* geometry, RwInt32 index)
{
    if (index < 0 || index >= geometry->numMorphTargets)
        return nullptr;
    return &geometry->morphTarget[index];
}

RwInt32 RpGeometryAddMaterial(RpGeometry* geometry, RpMaterial* material)
{
    if (material == nullptr || _rpMaterialListAppend(&geometry->matList, material) == nullptr)
        return -1;
    return geometry->matList.numMaterials - 1;
}

RpMaterial* RpGeometryGetMaterial(const RpGeometry* geometry, RwInt32 index)
{
    if (index < 0 || index >= geometry->matList.numMaterials)
        return nullptr;
    return geometry->matList.materials[index];
}

RwInt32 RpGeometryGetNumMaterials(const RpGeometry* geometry)
{
    return geometry->matList.numMaterials;
}

RpGeometry* RpGeometryBuildMeshes(RpGeometry* geometry)
{
    const RwInt32 numMats = geometry->matList.numMaterials;
    if (numMats <= 0 || numMats > 0xFFFF || geometry->triangles == nullptr)
        return nullptr;
    // Checked before anything is allocated: an index past the list would match no material, and
    // its triangle would silently be left out of the meshes.
    for (RwInt32 t = 0; t < geometry->numTriangles; ++t)
        if (geometry->triangles[t].matIndex >= numMats)
            return nullptr;
    auto* header = static_cast<RpMeshHeader*>(RwCalloc(1, sizeof(RpMeshHeader)));
    auto* meshes = _AllocArray<RpMesh>(numMats);
    if (header == nullptr || meshes == nullptr)
    {
        RwFree(header);
        RwFree(meshes);
        return nullptr;
    }
    header->meshes = meshes;
    header->numMeshes = static_cast<RwUInt16>(numMats);
    // Each material takes one pass to count its indices and one to copy them in triangle order. If
    // triangles A, B, C use materials 1, 0, 1, mesh 0 holds B's 3 indices, mesh 1 holds A's then
    // C's, and the total is 9. An unused material still gets a mesh, with no indices, so mesh and
    // material numbers stay equal.
    for (RwInt32 m = 0; m < numMats; ++m)
    {
        meshes[m].material = geometry->matList.materials[m];
        RwInt32 count = 0;
        for (RwInt32 t = 0; t < geometry->numTriangles; ++t)
            count += geometry->triangles[t].matIndex == m ? 3 : 0;
        if (count > 0 && (meshes[m].indices = _AllocArray<RwUInt16>(count)) == nullptr)
        {
            _rpMeshHeaderDestroy(header);
            return nullptr;
        }
        for (RwInt32 t = 0; t < geometry->numTriangles; ++t)
            if (geometry->triangles[t].matIndex == m)
                for (RwUInt16 v : geometry->triangles[t].vertIndex)
                    meshes[m].indices[meshes[m].numIndices++] = v;
        header->totalIndicesInMesh += meshes[m].numIndices;
    }
    // The old meshes are dropped once the new set is complete, so a failure above leaves them in
    // place.
    _rpMeshHeaderDestroy(geometry->mesh);
    geometry->mesh = header;
    return geometry;
}

// The centre is the middle of the bounding box and the radius the distance to the farthest vertex,
// which need not give the smallest sphere. Vertices (0,0,0), (4,0,0) and (0,2,0) give centre
// (2,1,0) and radius 2.236. Without vertices the result is a zero sphere at the origin. The sphere
// argument may be null.
RpMorphTarget* RpMorphTargetCalcBoundingSphere(RpMorphTarget* target, RwSphere* sphere)
{
    const RwInt32 n = target->parentGeom->numVertices;
    RwSphere s = {{0.0f, 0.0f, 0.0f}, 0.0f};
    if (n > 0 && target->verts != nullptr)
    {
        RwV3d lo = target->verts[0], hi = target->verts[0];
        for (RwInt32 i = 1; i < n; ++i)
        {
            const RwV3d& v = target->verts[i];
            lo = {std::fmin(lo.x, v.x), std::fmin(lo.y, v.y), std::fmin(lo.z, v.z)};
            hi = {std::fmax(hi.x, v.x), std::fmax(hi.y, v.y), std::fmax(hi.z, v.z)};
        }
        s.center = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
        for (RwInt32 i = 0; i < n; ++i)
        {
            RwV3d d;
            RwV3dSub(&d, &target->verts[i], &s.center);
            s.radius = std::fmax(s.radius, RwV3dLength(&d));
        }
    }
    target->boundingSphere = s;
    if (sphere != nullptr)
        *sphere = s;
    return target;
}

RW_KIND_PLUGIN_FUNCS(RpGeometry, rwPLUGINKIND_GEOMETRY)

RW_KIND_PLUGIN_FUNCS(RpMaterial, rwPLUGINKIND_MATERIAL)
