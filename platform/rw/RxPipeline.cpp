/*
 * Draws atomics through pipelines of node bodies. RpAtomicRender calls the atomic's callback; the
 * default one picks a pipeline and hands the atomic to RxPipelineExecute, which runs the bodies in
 * order until one answers 0. The built-in pipeline has a single node, whose body transforms,
 * lights, clips and projects the triangles on the CPU and submits them as one 2D triangle list per
 * material. The locked flag sets the order of use: lock, append nodes, unlock, then execute. The
 * generic pipeline is shared by all atomics without one of their own.
 */
#include "platform/rw/RxPipeline.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <vector>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"

// ---- pipelines ------------------------------------------------------------------------------

RxPipeline* RxPipelineCreate()
{
    // The zeroed block is already an empty, unlocked pipeline, so it must be locked before nodes
    // can be added.
    auto* pipeline = static_cast<RxPipeline*>(RwCalloc(1, sizeof(RxPipeline)));
    if (pipeline == nullptr)
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM, sizeof(RxPipeline));
    return pipeline;
}

// Frees each node's private block first, because the node array lies inside the pipeline's own
// block. The node definitions are only pointed at and stay. Atomics that still refer to the
// pipeline are not updated, so detach them beforehand.
void RxPipelineDestroy(RxPipeline* pipeline)
{
    if (pipeline != nullptr)
        for (RwUInt32 i = 0; i < pipeline->numNodes; ++i)
            RwFree(pipeline->nodes[i].privateData);
    RwFree(pipeline);
}

RxLockedPipe* RxPipelineLock(RxPipeline* pipeline)
{
    if (pipeline == nullptr || pipeline->locked)
        return nullptr;
    // A plain flag marking the pipeline as under construction, not a thread lock.
    pipeline->locked = 1;
    return pipeline;
}

RxPipeline* RxLockedPipeUnlock(RxLockedPipe* pipeline)
{
    if (pipeline == nullptr || !pipeline->locked)
        return nullptr;
    pipeline->locked = 0;
    return pipeline;
}

// Works in two passes: the whole list is gathered and checked in defs, then appended, so a failure
// leaves the pipeline and *firstIndex as they were.
RxLockedPipe* RxLockedPipeAddFragment(RxLockedPipe* pipeline, RwUInt32* firstIndex,
                                      RxNodeDefinition* firstDef, ...)
{
    if (pipeline == nullptr || !pipeline->locked || firstDef == nullptr)
        return nullptr;
    RxNodeDefinition* defs[rxPIPELINEMAXNODES];
    RwUInt32 count = 0;
    va_list args;
    va_start(args, firstDef);
    bool bFits = true;
    for (RxNodeDefinition* def = firstDef; def != nullptr; def = va_arg(args, RxNodeDefinition*))
    {
        // With 14 nodes present two more fit (14 + 0 and 14 + 1 are below 16) and a third stops
        // the loop. The same test keeps defs within its bounds.
        if (def->nodeBody == nullptr || pipeline->numNodes + count >= rxPIPELINEMAXNODES)
        {
            bFits = false;
            break;
        }
        defs[count++] = def;
    }
    // Has to run on the failure path too, which is why the loop breaks out instead of returning.
    va_end(args);
    if (!bFits)
        return nullptr;
    // Taken before the append below moves numNodes on.
    if (firstIndex != nullptr)
        *firstIndex = pipeline->numNodes;
    for (RwUInt32 i = 0; i < count; ++i)
        pipeline->nodes[pipeline->numNodes++] = {defs[i], nullptr};
    return pipeline;
}

// The pointer goes into the pipeline's inline array, so appending more nodes does not move it; it
// lasts until the pipeline is destroyed.
RxPipelineNode* RxPipelineFindNodeByIndex(RxPipeline* pipeline, RwUInt32 index)
{
    if (pipeline == nullptr || index >= pipeline->numNodes)
        return nullptr;
    return &pipeline->nodes[index];
}

// The unnamed last argument is ignored. All bodies get the same param. What earlier nodes did
// stays done when a later one stops the run, and a pipeline without nodes succeeds.
RxPipeline* RxPipelineExecute(RxPipeline* pipeline, void* data, RwBool)
{
    if (pipeline == nullptr || pipeline->locked)
        return nullptr;
    const RxPipelineNodeParam param = {data};
    for (RwUInt32 i = 0; i < pipeline->numNodes; ++i)
        if (!pipeline->nodes[i].nodeDef->nodeBody(&pipeline->nodes[i], &param))
            return nullptr;
    return pipeline;
}

// ---- atomics --------------------------------------------------------------------------------

RpAtomic* RpAtomicSetRenderCallBack(RpAtomic* atomic, RpAtomicCallBackRender callback)
{
    if (atomic == nullptr)
        return nullptr;
    // Stores the default itself rather than null, so the getter then returns something callable.
    atomic->renderCallBack = callback != nullptr ? callback : AtomicDefaultRenderCallBack;
    return atomic;
}

RpAtomicCallBackRender RpAtomicGetRenderCallBack(const RpAtomic* atomic)
{
    return atomic != nullptr ? atomic->renderCallBack : nullptr;
}

RpAtomic* RpAtomicRender(RpAtomic* atomic)
{
    if (atomic == nullptr)
        return nullptr;
    return atomic->renderCallBack != nullptr ? atomic->renderCallBack(atomic)
                                             : AtomicDefaultRenderCallBack(atomic);
}

// The atomic borrows the pipeline: the one it had before is not freed here.
RpAtomic* RpAtomicSetPipeline(RpAtomic* atomic, RxPipeline* pipeline)
{
    if (atomic == nullptr)
        return nullptr;
    atomic->pipeline = pipeline;
    return atomic;
}

RxPipeline* RpAtomicGetPipeline(const RpAtomic* atomic)
{
    return atomic != nullptr ? atomic->pipeline : nullptr;
}

// Expects a non-null atomic, which RpAtomicRender has already checked. Null comes back when the
// pipeline is locked or a body stopped it.
RpAtomic* AtomicDefaultRenderCallBack(RpAtomic* atomic)
{
    RxPipeline* pipeline =
        atomic->pipeline != nullptr ? atomic->pipeline : RpAtomicGetGenericPipeline();
    if (pipeline == nullptr)
        return nullptr;
    return RxPipelineExecute(pipeline, atomic, 1) != nullptr ? atomic : nullptr;
}

namespace
{

RxPipeline* _pGeneric = nullptr;

// Drops the triangle count and answers 1 even when nothing was drawn, so an atomic without
// geometry still counts as rendered.
RwBool _GenericBody(RxPipelineNode*, const RxPipelineNodeParam* params)
{
    _rpAtomicGenericRender(static_cast<RpAtomic*>(params->dataParam));
    return 1;
}

RxNodeDefinition _genericNode = {"nodeGenericAtomicAllInOne", _GenericBody};

// Clearing the pointer lets a later request build a new pipeline instead of returning the freed
// one.
void _DestroyGeneric()
{
    RxPipelineDestroy(_pGeneric);
    _pGeneric = nullptr;
}

// A vertex in camera space with its colour and texture coordinates.
struct _Vert
{
    RwV3d c;  // x along the camera's right, y along up, z along at
    // On a scale of 0 to 255, kept as floats until _Byte so that clipping blends unrounded values.
    RwReal r, g, b, a;
    RwReal u, v;
};

// Runs in camera space, before the divide by depth, where colours and texture coordinates vary
// linearly along an edge. Red 0 and 200 at t 0.25 give 50.
_Vert _Lerp(const _Vert& p, const _Vert& q, RwReal t)
{
    auto mix = [t](RwReal x, RwReal y) { return x + (y - x) * t; };
    return {{mix(p.c.x, q.c.x), mix(p.c.y, q.c.y), mix(p.c.z, q.c.z)},
            mix(p.r, q.r),
            mix(p.g, q.g),
            mix(p.b, q.b),
            mix(p.a, q.a),
            mix(p.u, q.u),
            mix(p.v, q.v)};
}

// The part of the triangle in front of the near plane: 0, 3 or 4 vertices.
int _ClipNear(const _Vert in[3], RwReal nearZ, _Vert out[4])
{
    // Walks the edges in order, so the winding survives for the later cull test. One vertex in
    // front gives itself and two cuts; two in front give four vertices. A vertex exactly on the
    // plane counts as in front.
    int n = 0;
    for (int i = 0; i < 3; ++i)
    {
        const _Vert& p = in[i];
        const _Vert& q = in[(i + 1) % 3];
        const bool pIn = p.c.z >= nearZ, qIn = q.c.z >= nearZ;
        if (pIn)
            out[n++] = p;
        // The ends lie on different sides, so the divisor is not zero. With nearZ 1, p at 3 and q
        // at -1, t is -2 / -4 = 0.5 and the new depth is 1.
        if (pIn != qIn)
            out[n++] = _Lerp(p, q, (nearZ - p.c.z) / (q.c.z - p.c.z));
    }
    return n;
}

// Clamps before adding the half, so 255 becomes 255.5 and truncates to 255 instead of overflowing;
// 127.6 rounds to 128.
RwUInt8 _Byte(RwReal x)
{
    return static_cast<RwUInt8>(std::clamp(x, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

RxPipeline* RpAtomicGetGenericPipeline()
{
    if (_pGeneric != nullptr)
        return _pGeneric;
    RxPipeline* pipeline = RxPipelineCreate();
    if (pipeline == nullptr)
        return nullptr;
    RxPipelineLock(pipeline);
    // The first null declines the index and the last one ends the list.
    RxLockedPipeAddFragment(pipeline, nullptr, &_genericNode, nullptr);
    RxLockedPipeUnlock(pipeline);
    _pGeneric = pipeline;
    _rwEngineAtClose(_DestroyGeneric);
    return _pGeneric;
}

// Recomputes a vertex for each triangle that uses it. Missing input returns 0 before the render
// state is touched.
RwInt32 _rpAtomicGenericRender(RpAtomic* atomic)
{
    RwCamera* camera = RwCameraGetCurrentCamera();
    RpGeometry* geometry = atomic != nullptr ? atomic->geometry : nullptr;
    RwFrame* frame = atomic != nullptr ? RpAtomicGetFrame(atomic) : nullptr;
    if (camera == nullptr || geometry == nullptr || frame == nullptr ||
        (geometry->flags & rpGEOMETRYNATIVE) != 0 || geometry->numMorphTargets < 1 ||
        geometry->morphTarget[0].verts == nullptr || camera->frameBuffer == nullptr)
        return 0;
    // A parallel camera (a shadow texture's) maps the view window straight to the picture.
    const bool bParallel = camera->projectionType == rwPARALLEL;
    const RpMorphTarget& target = geometry->morphTarget[0];
    const RwMatrix ltm = *RwFrameGetLTM(frame);
    RwFrame* camFrame = RwCameraGetFrame(camera);
    RwMatrix camLtm;
    if (camFrame != nullptr)
        camLtm = *RwFrameGetLTM(camFrame);
    else
        RwMatrixSetIdentity(&camLtm);
    const RwReal width = RwReal(camera->frameBuffer->width);
    const RwReal height = RwReal(camera->frameBuffer->height);

    // Lights of the atomic's world: the ambient sum and the directional ones (world directions).
    const RwUInt32 flags = geometry->flags;
    // The flag alone is not enough: without normals the geometry counts as unlit.
    const bool bLit = (flags & rpGEOMETRYLIGHT) != 0 && target.normals != nullptr;
    const bool bPrelit = (flags & rpGEOMETRYPRELIT) != 0 && geometry->preLitLum != nullptr;
    RwRGBAReal ambient = {0, 0, 0, 0};
    struct DirLight
    {
        RwV3d dir;  // towards the light, world space
        RwRGBAReal colour;
    };
    std::vector<DirLight> directional;
    // Without a clump in a world there are no lights, so lit geometry without pre-lit colours
    // comes out black.
    RpWorld* world = atomic->clump != nullptr ? atomic->clump->world : nullptr;
    if (bLit && world != nullptr)
        for (RwInt32 i = 0; i < world->lights.count; ++i)
        {
            const auto* light = static_cast<const RpLight*>(world->lights.items[i]);
            if ((light->object.object.flags & rpLIGHTLIGHTATOMICS) == 0)
                continue;
            if (light->object.object.subType == rpLIGHTAMBIENT)
            {
                ambient.red += light->color.red;
                ambient.green += light->color.green;
                ambient.blue += light->color.blue;
            }
            else if (light->object.object.subType == rpLIGHTDIRECTIONAL)
            {
                RwFrame* lf = RpLightGetFrame(const_cast<RpLight*>(light));
                const RwV3d at = lf != nullptr ? RwFrameGetLTM(lf)->at : RwV3d{0, 0, 1};
                // Negated so that a positive dot product with a normal means the surface faces the
                // light.
                directional.push_back({{-at.x, -at.y, -at.z}, light->color});
            }
        }

    uintptr_t savedRaster = 0;
    RwRenderStateGet(rwRENDERSTATETEXTURERASTER, &savedRaster);
    const uintptr_t cull = RwRenderStateTable()[rwRENDERSTATECULLMODE];
    const RwReal nearZ = camera->nearPlane;
    const RwReal farZ = camera->farPlane;
    RwInt32 drawn = 0;
    std::vector<RwIm2DVertex> out;
    // Each material scans all triangles and draws its own in one call, since the raster is set per
    // call. A matIndex outside the list matches no pass and is not drawn.
    for (RwInt32 m = 0; m < geometry->matList.numMaterials; ++m)
    {
        const RpMaterial* material = geometry->matList.materials[m];
        const bool bModulate = (flags & rpGEOMETRYMODULATEMATERIALCOLOR) != 0;
        const RwRGBA mc = bModulate ? material->color : RwRGBA{255, 255, 255, 255};
        const RwTexture* texture = material->texture;
        const bool bTextured = texture != nullptr && geometry->texCoords[0] != nullptr;
        out.clear();
        for (RwInt32 t = 0; t < geometry->numTriangles; ++t)
        {
            const RpTriangle& tri = geometry->triangles[t];
            if (tri.matIndex != m)
                continue;
            _Vert v[3];
            bool bValid = true;
            for (int k = 0; k < 3; ++k)
            {
                const RwUInt16 idx = tri.vertIndex[k];
                if (idx >= geometry->numVertices)
                {
                    bValid = false;
                    break;
                }
                RwV3d world3;
                RwV3dTransformPoints(&world3, &target.verts[idx], 1, &ltm);
                RwV3d d;
                RwV3dSub(&d, &world3, &camLtm.pos);
                // Starting colour: pre-lit values if present, white if neither pre-lit nor lit,
                // otherwise black for the lights to add to.
                RwReal r = 0, g = 0, b = 0, a = 255;
                if (bPrelit)
                {
                    const RwRGBA& p = geometry->preLitLum[idx];
                    r = p.red, g = p.green, b = p.blue, a = p.alpha;
                }
                else if (!bLit)
                {
                    r = g = b = 255;
                }
                if (bLit)
                {
                    RwV3d n;
                    RwV3dTransformVectors(&n, &target.normals[idx], 1, &ltm);
                    // The matrix may scale, which would otherwise change the brightness.
                    RwV3dNormalize(&n, &n);
                    RwReal lr = ambient.red * material->surfaceProps.ambient;
                    RwReal lg = ambient.green * material->surfaceProps.ambient;
                    RwReal lb = ambient.blue * material->surfaceProps.ambient;
                    for (const DirLight& l : directional)
                    {
                        const RwReal dot = std::max(0.0f, RwV3dDotProduct(&n, &l.dir)) *
                                           material->surfaceProps.diffuse;
                        lr += l.colour.red * dot;
                        lg += l.colour.green * dot;
                        lb += l.colour.blue * dot;
                    }
                    r += 255.0f * lr;
                    g += 255.0f * lg;
                    b += 255.0f * lb;
                }
                v[k].c = {RwV3dDotProduct(&d, &camLtm.right), RwV3dDotProduct(&d, &camLtm.up),
                          RwV3dDotProduct(&d, &camLtm.at)};
                // Capped before the material colour is applied: a lit 400 with material 128 gives
                // 128, not 200.
                v[k].r = std::min(r, 255.0f) * mc.red / 255.0f;
                v[k].g = std::min(g, 255.0f) * mc.green / 255.0f;
                v[k].b = std::min(b, 255.0f) * mc.blue / 255.0f;
                v[k].a = a * mc.alpha / 255.0f;
                v[k].u = bTextured ? geometry->texCoords[0][idx].u : 0.0f;
                v[k].v = bTextured ? geometry->texCoords[0][idx].v : 0.0f;
            }
            if (!bValid)
                continue;
            _Vert clipped[4];
            const int n = _ClipNear(v, nearZ, clipped);
            if (n < 3)
                continue;
            RwIm2DVertex sv[4];
            for (int k = 0; k < n; ++k)
            {
                const _Vert& p = clipped[k];
                // Clipping left no depth below nearZ, so with a positive near plane the division
                // is well defined.
                const RwReal rz = bParallel ? 1.0f : 1.0f / p.c.z;
                // The camera's right vector points to the left of the picture.
                sv[k].x = width * 0.5f * (1.0f - p.c.x * rz / camera->viewWindow.x);
                // Picture y grows downwards. For height 448, window 0.5 and a point 2 up at depth
                // 8, the ratio is 0.5 and y is 112.
                sv[k].y = height * 0.5f * (1.0f - p.c.y * rz / camera->viewWindow.y);
                // Both forms give 0 at the near plane and 1 at the far one. For planes 1 and 100,
                // depth 2 gives about 0.01 in parallel and 0.505 in perspective.
                const RwReal depth = bParallel ? (p.c.z - nearZ) / (farZ - nearZ)
                                               : farZ * (p.c.z - nearZ) / (p.c.z * (farZ - nearZ));
                sv[k].z = std::clamp(depth, 0.0f, 1.0f);
                sv[k].rhw = rz;
                sv[k].emissiveColor = (RwUInt32{_Byte(p.a)} << 24) | (RwUInt32{_Byte(p.r)} << 16) |
                                      (RwUInt32{_Byte(p.g)} << 8) | RwUInt32{_Byte(p.b)};
                sv[k].u = p.u;
                sv[k].v = p.v;
            }
            if (cull == rwCULLMODECULLBACK || cull == rwCULLMODECULLFRONT)
            {
                const RwReal area = (sv[1].x - sv[0].x) * (sv[2].y - sv[0].y) -
                                    (sv[2].x - sv[0].x) * (sv[1].y - sv[0].y);
                // Back culling drops negative areas; front culling drops the rest, zero area
                // included.
                if ((cull == rwCULLMODECULLBACK) == (area < 0.0f))
                    continue;
            }
            // A fan around vertex 0: four vertices give 0,1,2 and 0,2,3, still counted as one
            // triangle drawn.
            for (int k = 1; k + 1 < n; ++k)
                out.insert(out.end(), {sv[0], sv[k], sv[k + 1]});
            ++drawn;
        }
        if (out.empty())
            continue;
        RwRenderStateSet(rwRENDERSTATETEXTURERASTER,
                         bTextured ? static_cast<void*>(texture->raster) : nullptr);
        RwIm2DRenderPrimitive(rwPRIMTYPETRILIST, out.data(), RwInt32(out.size()));
    }
    // Puts back the one render state this function sets.
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, reinterpret_cast<void*>(savedRaster));
    return drawn;
}
