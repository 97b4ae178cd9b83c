/*
 * Builds the view and projection matrices of a render context, draws alpha atomics and clumps, and
 * supplies camera, frame and atomic helpers. View_Init and Ren_Init allocate the matrices and tie
 * camera, view and context together; Ren_Update then refreshes the combined matrix from the
 * camera. Ren_ProjectFloatVertices works from the globally loaded matrix and not from a context,
 * so the wanted matrix must be loaded before it is called. The alpha list is a global chain that
 * one function draws and another frees.
 */
#include "src/render/RenderGame.h"

#include <cmath>
#include <cstdint>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RxPipeline.h"
#include "src/core/memory/Mem.h"
#include "src/render/Camera.h"
#include "src/render/Skin.h"

int Ren_AlphaSort = 1;
RpLight* Ren_pRpLightDirectionalA = nullptr;
Ren_tAlphaAtomic* AlphaAtomics = nullptr;
char* RenderOrderString = nullptr;

const RwV3d RwUtil_RwV3dXAxis = {1.0f, 0.0f, 0.0f};
const RwV3d RwUtil_RwV3dYAxis = {0.0f, 1.0f, 0.0f};
const RwV3d RwUtil_RwV3dZAxis = {0.0f, 0.0f, 1.0f};
// Centimetres per foot on each axis: 10 feet scale to 304.8.
const RwV3d RwUtil_RwV3dScaleFeetToCm = {30.48f, 30.48f, 30.48f};

namespace
{

constexpr float _kCenterH = 320.0f;
constexpr float _kCenterV = 240.0f;
constexpr int _kSyncStack = 32;

void _SetState(RwRenderState state, uintptr_t value)
{
    RwRenderStateSet(state, reinterpret_cast<void*>(value));
}

uintptr_t _GetState(RwRenderState state)
{
    void* value = nullptr;
    RwRenderStateGet(state, &value);
    return reinterpret_cast<uintptr_t>(value);
}

}  // namespace

// ---- views and contexts ---------------------------------------------------------------------

void View_Init(_View_tView* a_pView, float a_fviewAngle)
{
    a_pView->pProjectionMatrix =
        static_cast<Matrix4x4_tMatrix*>(Mem_Alloc("View", sizeof(Matrix4x4_tMatrix)));
    a_pView->pProjCenterMatrix =
        static_cast<Matrix4x4_tMatrix*>(Mem_Alloc("View", sizeof(Matrix4x4_tMatrix)));
    a_pView->fcenterH = _kCenterH;
    a_pView->fcenterV = _kCenterV;
    if (a_pView->pProjectionMatrix != nullptr)
    {
        // The projection builder writes four entries only, so the rest must already be those of an
        // identity; entry 2,2 of 1 carries depth through for the later divide.
        Matrix4x4_Build_Identity(a_pView->pProjectionMatrix);
    }
    a_pView->fviewAngleHalf = a_fviewAngle / 2.0f;
    View_CreateProjectionMatrix(a_pView);
}

void View_CreateProjectionMatrix(_View_tView* a_pView)
{
    a_pView->brecompute = 0;
    Matrix4x4_tMatrix* p = a_pView->pProjectionMatrix;
    const float t = std::tan(a_pView->fviewAngleHalf);
    // Written as a negated comparison so that a NaN tangent is refused along with zero and
    // negative ones.
    if (p == nullptr || !(t > 0.0f) || !std::isfinite(t))
    {
        return;  // no projection for this angle: keep the last one
    }
    // For a 90 degree view t is 1 and the scales are 320 and -320; the minus turns y up into
    // screen y down. The centre is multiplied by depth in row 2, so the divide by depth gives it
    // back as a plain offset.
    p->aaf[0][0] = 320.0f / t;
    p->aaf[1][1] = -320.0f / t;
    p->aaf[2][0] = a_pView->fcenterH;
    p->aaf[2][1] = a_pView->fcenterV;
}

void Ren_Init(Ren_tRender* a_pRenderContext, Camera_tCamera* a_pCam, _View_tView* a_pView)
{
    auto* m = static_cast<Matrix4x4_tMatrix*>(Mem_Alloc("Render", sizeof(Matrix4x4_tMatrix)));
    // Looks for a 16-byte boundary with at most three further tries, and stops early when an
    // allocation fails.
    for (int i = 0; i < 3 && m != nullptr && (reinterpret_cast<uintptr_t>(m) & 15) != 0; ++i)
    {
        // Earlier misaligned blocks stay allocated; the step moves the heap on.
        (void)Mem_Alloc("Mstack_stack", 4);
        m = static_cast<Matrix4x4_tMatrix*>(Mem_Alloc("Render", sizeof(Matrix4x4_tMatrix)));
    }
    if (m != nullptr)
    {
        Matrix4x4_Build_Identity(m);
    }
    a_pRenderContext->pRenMatrix = m;
    a_pRenderContext->pCam = a_pCam;
    a_pRenderContext->pView = a_pView;
    // Set even when the matrix allocation failed, which is why Ren_Update checks pRenMatrix
    // separately.
    a_pRenderContext->bInitDone = 1;
}

void Ren_Update(Ren_tRender* a_pRender)
{
    if (a_pRender == nullptr || !a_pRender->bInitDone || a_pRender->pCam == nullptr ||
        a_pRender->pView == nullptr)
    {
        return;
    }
    Camera_tCamera* cam = a_pRender->pCam;
    // The camera is updated first, because the field of view and view matrix read below come from
    // it.
    Cam_Update(cam);
    a_pRender->pView->fviewAngleHalf = cam->angleFieldOfView / 2.0f;
    View_CreateProjectionMatrix(a_pRender->pView);
    if (a_pRender->pRenMatrix != nullptr && cam->pMatrix4x4 != nullptr &&
        a_pRender->pView->pProjectionMatrix != nullptr)
    {
        // A point passes the camera's view matrix first, then the projection.
        Matrix4x4_MultByMatrix4x4(a_pRender->pRenMatrix, a_pRender->pView->pProjectionMatrix,
                                  cam->pMatrix4x4);
    }
}

// Reads three floats per vertex and writes four: 0, screen x, screen y and the reciprocal depth.
// The output outgrows the input, so the buffers must not overlap.
int Ren_ProjectFloatVertices(int a_iVertexCount, const float* a_pInputVerts, float* a_pOutputVerts)
{
    const Matrix4x4_tMatrix& m = Matrix4x4_LoadedMatrix;
    for (int i = 0; i < a_iVertexCount; ++i)
    {
        const float* in = a_pInputVerts + 3 * i;
        float* out = a_pOutputVerts + 4 * i;
        float v[3];
        for (int c = 0; c < 3; ++c)
        {
            v[c] = in[0] * m.aaf[0][c] + in[1] * m.aaf[1][c] + in[2] * m.aaf[2][c] + m.aaf[3][c];
        }
        // Depths of 1 or less are not divided, which avoids zero and negative divisors. With a 90
        // degree projection and an identity view, (10, 0, 20) gives 9600, 4800, 20 and so lands at
        // 480, 240.
        const float r = v[2] > 1.0f ? 1.0f / v[2] : 1.0f;
        out[0] = 0.0f;
        out[1] = v[0] * r;
        out[2] = v[1] * r;
        out[3] = r;
    }
    return 0;
}

// ---- alpha list -----------------------------------------------------------------------------

void RenderAlphaSortedAtomics()
{
    // The four states are saved here and put back at the end, so the caller's settings survive
    // both passes.
    const uintptr_t zTest = _GetState(rwRENDERSTATEZTESTENABLE);
    const uintptr_t zWrite = _GetState(rwRENDERSTATEZWRITEENABLE);
    const uintptr_t src = _GetState(rwRENDERSTATESRCBLEND);
    const uintptr_t dst = _GetState(rwRENDERSTATEDESTBLEND);
    // Opaque texels first with Z written, then the blended ones over them without.
    _SetState(rwRENDERSTATEZTESTENABLE, 1);
    _SetState(rwRENDERSTATEZWRITEENABLE, 1);
    _SetState(rwRENDERSTATESRCBLEND, rwBLENDONE);
    _SetState(rwRENDERSTATEDESTBLEND, rwBLENDZERO);
    // Both passes follow the list as it is linked; nothing is sorted here.
    for (Ren_tAlphaAtomic* n = AlphaAtomics; n != nullptr; n = n->pNext)
    {
        RpAtomicRender(n->pAtomic);
    }
    _SetState(rwRENDERSTATEZTESTENABLE, 1);
    _SetState(rwRENDERSTATEZWRITEENABLE, 0);
    _SetState(rwRENDERSTATESRCBLEND, rwBLENDSRCALPHA);
    _SetState(rwRENDERSTATEDESTBLEND, rwBLENDINVSRCALPHA);
    for (Ren_tAlphaAtomic* n = AlphaAtomics; n != nullptr; n = n->pNext)
    {
        RpAtomicRender(n->pAtomic);
    }
    _SetState(rwRENDERSTATEZTESTENABLE, zTest);
    _SetState(rwRENDERSTATEZWRITEENABLE, zWrite);
    _SetState(rwRENDERSTATESRCBLEND, src);
    _SetState(rwRENDERSTATEDESTBLEND, dst);
}

void DestroyAlphaAtomicsList(int orderStringToo)
{
    while (AlphaAtomics != nullptr)
    {
        // The link is read before its node is freed. The nodes go, but the atomics they point to
        // are left alone.
        Ren_tAlphaAtomic* next = AlphaAtomics->pNext;
        RwFree(AlphaAtomics);
        AlphaAtomics = next;
    }
    if (orderStringToo != 0)
    {
        RwFree(RenderOrderString);
        RenderOrderString = nullptr;
    }
}

void Particle_Draw(void*) {}

// ---- clump rendering ------------------------------------------------------------------------

int MyFrameSyncHierarchyLTMRecurse(RwFrame* frame, int flags)
{
    struct Pending
    {
        RwFrame* frame;
        int flags;
    };
    Pending stack[_kSyncStack];
    int depth = 0;
    RwFrame* f = frame;
    int inherited = flags;
    while (true)
    {
        while (f != nullptr)
        {
            // Taken before the frame's own flag is cleared, so a changed frame still forces its
            // whole subtree to be updated.
            const int combined = inherited | f->object.privateFlags;
            if ((combined & rwFRAMEPRIVATESUBTREESYNCLTM) != 0 && f->parent != nullptr)
            {
                // The parent's rotation as it stands, the local translation added unrotated.
                const RwMatrix& p = f->parent->ltm;
                f->ltm = p;
                // A parent at (10, 0, 0) and a local offset of (1, 2, 0) give (11, 2, 0); the
                // frame's own rotation is not used.
                f->ltm.pos = {p.pos.x + f->modelling.pos.x, p.pos.y + f->modelling.pos.y,
                              p.pos.z + f->modelling.pos.z};
                f->object.privateFlags &= static_cast<RwUInt8>(~rwFRAMEPRIVATESUBTREESYNCLTM);
            }
            if (f->next != nullptr)
            {
                if (depth == _kSyncStack)
                {
                    DIAG("frame walk needs more than %d pending siblings; the rest is left",
                         _kSyncStack);
                    return 0;
                }
                // The sibling is stored with the parent's flags, not this frame's, so a change
                // here does not spread sideways. Its slot is free again when it is popped, so a
                // long row of siblings needs one slot and only nesting adds more.
                stack[depth++] = {f->next, inherited};
            }
            inherited = combined;
            f = f->child;
        }
        if (depth == 0)
        {
            return 1;
        }
        --depth;
        f = stack[depth].frame;
        inherited = stack[depth].flags;
    }
}

RpClump* MyClumpRender(RpClump* clump, unsigned char skinned)
{
    if (clump == nullptr)
    {
        return nullptr;
    }
    for (RwInt32 i = 0; i < clump->atomics.count; ++i)
    {
        auto* atomic = static_cast<RpAtomic*>(clump->atomics.items[i]);
        if ((atomic->object.object.flags & rpATOMICRENDER) == 0)
        {
            continue;
        }
        RwFrame* frame = RpAtomicGetFrame(atomic);
        // Skinned clumps skip this update and are drawn with the frame matrices as they stand.
        if (skinned == 0 && frame != nullptr)
        {
            RwFrame* root = RwFrameGetRoot(frame);
            const RwUInt8 rootFlags = root->object.privateFlags;
            if ((rootFlags & rwFRAMEPRIVATEHIERARCHYSYNCLTM) != 0)
            {
                if ((rootFlags & rwFRAMEPRIVATESUBTREESYNCLTM) != 0)
                {
                    // The root has no parent, so its local matrix is its world matrix. It must be
                    // set before the walk, since the children copy from it.
                    root->ltm = root->modelling;
                }
                MyFrameSyncHierarchyLTMRecurse(root->child, rootFlags);
                // With the flags cleared, further atomics under the same root do not repeat the
                // walk.
                root->object.privateFlags &= static_cast<RwUInt8>(
                    ~(rwFRAMEPRIVATEHIERARCHYSYNCLTM | rwFRAMEPRIVATESUBTREESYNCLTM));
            }
        }
        RpAtomicRender(atomic);
    }
    return clump;
}

// ---- RwUtil_ --------------------------------------------------------------------------------

RwV3d RwUtil_CameraLookAt(RwMatrix* a_pRwCameraMatrix, const RwV3d* a_pv3OldCameraLookAt)
{
    RwV3d at;
    // The second argument is a point to look at, not a direction. It must not lie straight above
    // or below the camera, where the cross product with the Z axis vanishes.
    RwV3dSub(&at, a_pv3OldCameraLookAt, &a_pRwCameraMatrix->pos);
    RwV3dNormalize(&at, &at);
    RwV3d right;
    RwV3dCrossProduct(&right, &at, &RwUtil_RwV3dZAxis);
    RwV3dNormalize(&right, &right);
    RwV3d up;
    RwV3dCrossProduct(&up, &right, &at);
    RwV3dNormalize(&up, &up);
    // Stored negated, but up is computed from the unnegated vector. Looking along +y, right is (1,
    // 0, 0), up becomes (0, 0, 1) and the matrix receives (-1, 0, 0).
    a_pRwCameraMatrix->right = {-right.x, -right.y, -right.z};
    a_pRwCameraMatrix->up = up;
    a_pRwCameraMatrix->at = at;
    // Needed after writing the axes directly, so that the matrix's internal flags match its
    // contents.
    RwMatrixUpdate(a_pRwCameraMatrix);
    return at;
}

RwFrame* RwUtil_FrameGetChildFrameHierarchy(RwFrame* frame, void* data)
{
    auto** found = static_cast<RpHAnimHierarchy**>(data);
    *found = RpHAnimFrameGetHierarchy(frame);
    if (*found != nullptr)
    {
        return nullptr;  // stop the walk
    }
    RwFrameForAllChildren(frame, RwUtil_FrameGetChildFrameHierarchy, data);
    // Returning null passes the stop on to the level above; otherwise the next sibling would
    // overwrite the result.
    return *found != nullptr ? nullptr : frame;
}

RpHAnimHierarchy* RwUtil_ClumpGetHierarchy(RpClump* a_pClump)
{
    RpHAnimHierarchy* found = nullptr;
    RwFrame* frame = a_pClump != nullptr ? RpClumpGetFrame(a_pClump) : nullptr;
    if (frame != nullptr)
    {
        // The walk starts at the children, so a hierarchy attached to the clump's own frame is not
        // reported.
        RwFrameForAllChildren(frame, RwUtil_FrameGetChildFrameHierarchy, &found);
    }
    return found;
}

RpAtomic* RwUtil_AtomicSetRenderFlags(RpAtomic* atomic, void* data)
{
    // Replaces the whole flag byte, so the caller's value must hold every bit that is to stay set.
    atomic->object.object.flags = *static_cast<const RwUInt8*>(data);
    return atomic;
}

RpAtomic* RwUtil_AtomicSetHierarchyForSkinAtomic(RpAtomic* atomic, void* data)
{
    // Here data is the hierarchy pointer itself, not the address of one.
    RpSkinAtomicSetHAnimHierarchy(atomic, static_cast<RpHAnimHierarchy*>(data));
    return atomic;
}

RpAtomic* RwUtil_TurnOffLightingCB(RpAtomic* atomic, void*)
{
    if (atomic->geometry != nullptr)
    {
        // The flag belongs to the geometry, so other atomics that share it lose their lighting
        // too.
        atomic->geometry->flags &= ~static_cast<RwUInt32>(rpGEOMETRYLIGHT);
    }
    return atomic;
}

// ---- other modules' per-frame calls, not built yet --------------------------------------------

void DrawSkin_TopOfFrameInit() {}

void DrawSkin_FreeAnimation() {}
