#pragma once
// Render contexts and views: the layer between a game-space camera (feet, z up) and the 640 x 480
// screen. Every 3D view owns a context; each frame it updates its camera and combines the view
// matrix with the view's projection. Also the stadium passes of the game frame, the renderer's
// loading stage, a clump renderer that keeps frame matrices in step cheaply, and the RwUtil_
// helpers on kit frames, atomics and clumps.

#include "platform/rw/RwTypes.h"
#include "src/core/math/Matrix.h"
#include "src/render/BGEmitter.h"
#include "src/render/PMEmitter.h"

struct Camera_tCamera;
struct RpAtomic;
struct RpClump;
struct RwFrame;
struct RpHAnimHierarchy;
struct RpLight;

// A perspective view onto the 640 x 480 screen.
struct _View_tView
{
    Matrix4x4_tMatrix* pProjectionMatrix;  // 64 bytes
    Matrix4x4_tMatrix* pProjCenterMatrix;  // allocated, unused
    float fviewAngleHalf;                  // half the field of view, radians
    float fcenterH;                        // 320
    float fcenterV;                        // 240
    int brecompute;                        // set when the projection must be rebuilt
};

// A render context: one per 3D view, filled by Ren_Init.
struct Ren_tRender
{
    Matrix4x4_tMatrix* pRenMatrix;  // view-projection matrix, 16-byte aligned
    Camera_tCamera* pCam;
    _View_tView* pView;
    int bInitDone;  // Ren_Update and Ren_RenderWorld do nothing while 0
};

// Takes both matrices ("View") from the active heap, centres the view on the screen, sets the
// projection to identity and builds it for a_fviewAngle (the full field of view, radians).
void View_Init(_View_tView* a_pView, float a_fviewAngle);
// With t = tan(fviewAngleHalf): [0][0] = 320 / t, [1][1] = -320 / t, [2][0] = fcenterH,
// [2][1] = fcenterV; the other elements stay. A view-space point (x, y, z) maps to
// (320x/t + 320z, -320y/t + 240z, z): after division by z, on the screen with y down.
void View_CreateProjectionMatrix(_View_tView* a_pView);

// Takes the render matrix ("Render", 64 bytes) from the active heap, stepping the heap by 4 bytes
// and trying again (at most three times) while the block is not 16-byte aligned; stores the
// camera and view and marks the context ready.
void Ren_Init(Ren_tRender* a_pRenderContext, Camera_tCamera* a_pCam, _View_tView* a_pView);
// Updates the camera, takes the view angle from its field of view, rebuilds the projection and
// sets the render matrix to the camera's view matrix followed by the projection.
void Ren_Update(Ren_tRender* a_pRender);
// Each input point (x, y, z) through Matrix4x4_LoadedMatrix as (x, y, z, 1) gives (X, Y, Z);
// writes 0, X r, Y r, r with r = 1 / Z when Z > 1, else 1. Answers 0.
int Ren_ProjectFloatVertices(int a_iVertexCount, const float* a_pInputVerts, float* a_pOutputVerts);

// The stadium passes; each assumes a begun scene.
// Opaque stadium (at most 4 atomics, 2 in the pitch view unless the pitcher camera), the sky,
// dynamic objects and dust. Nothing while the context is not initialised.
void Ren_RenderWorld(Ren_tRender* a_pRender);
// Renders the clump's flagged atomics in list order, counting every atomic toward the limit.
void Ren_PS2RenderStadiumClump(RpClump* pClump);
// Alpha-sorted atomics, when Ren_AlphaSort is set.
void Ren_RenderWorldAlpha();
// The list twice (Z write on with blending off, then Z write off with blending on); the four
// render states it changes are restored.
void RenderAlphaSortedAtomics();
// Frees the alpha list; with orderStringToo also the order string.
void DestroyAlphaAtomicsList(int orderStringToo);
// Projected shadows on the shadow world, when one is loaded.
void Ren_RenderWorldShadows(int iFrame);
void Particle_Draw(void* pRwCamera);

extern int Ren_AlphaSort;
extern RpLight* Ren_pRpLightDirectionalA;
// The alpha list: nodes {atomic, unused word, next}, freed with the kit's free.
struct Ren_tAlphaAtomic
{
    RpAtomic* pAtomic;
    int iUnused;
    Ren_tAlphaAtomic* pNext;
};
extern Ren_tAlphaAtomic* AlphaAtomics;
extern char* RenderOrderString;

// The renderer's loading stage: state 0 answers 1; state 1 steps the playfield loader and
// answers 1 until it is done, then 0; any other state is answered unchanged.
int Ren_Load(int a_siInitState, void* pGameSettings);
void Ren_Unload();

// Renders the clump's flagged atomics in list order. Unless skinned (the skin renderer already
// holds the joint matrices), each atomic's frame hierarchy is brought up to date first.
RpClump* MyClumpRender(RpClump* clump, unsigned char skinned);
// Brings the LTMs of the subtree from frame (it, its children and its siblings) up to date:
// a frame whose combined flags ask for it takes its parent's LTM with its own modelling
// translation added. At most 32 pending siblings; past that the rest of the walk is refused
// with a diagnostic. Answers 1, or 0 when refused.
int MyFrameSyncHierarchyLTMRecurse(RwFrame* frame, int flags);

// RwUtil_ helpers.
RwV3d RwUtil_CameraLookAt(RwMatrix* a_pRwCameraMatrix, const RwV3d* a_pv3OldCameraLookAt);
RpHAnimHierarchy* RwUtil_ClumpGetHierarchy(RpClump* a_pClump);
RwFrame* RwUtil_FrameGetChildFrameHierarchy(RwFrame* frame, void* data);
RpAtomic* RwUtil_AtomicSetRenderFlags(RpAtomic* atomic, void* data);
RpAtomic* RwUtil_AtomicSetHierarchyForSkinAtomic(RpAtomic* atomic, void* data);
RpAtomic* RwUtil_TurnOffLightingCB(RpAtomic* atomic, void* data);
extern const RwV3d RwUtil_RwV3dXAxis;
extern const RwV3d RwUtil_RwV3dYAxis;
extern const RwV3d RwUtil_RwV3dZAxis;
extern const RwV3d RwUtil_RwV3dScaleFeetToCm;

// The body data's non-character skinned instances.
void DrawSkin_TopOfFrameInit();
void DrawSkin_FreeAnimation();
