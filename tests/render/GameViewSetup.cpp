/*
 * Builds what drawing tests need to render through the game camera: a heap, a world, a camera with
 * its view, a generated ground mesh and a clump that counts its draws. Setup starts the kit,
 * constructs a World around the game's render context, then runs GameDraw_Init. DrawWorld and the
 * draw handler reach the camera through globals, so they need a World that is still alive.
 */
#include "tests/render/GameViewSetup.h"

#include <cstdlib>

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RxPipeline.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/game/Game.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/Skin.h"
#include "src/render/ZUDRender.h"
#include "src/stream/StreamPlugins.h"
#include "tests/render/KitSetup.h"

namespace gameview
{

// Runs on across passes and tests; a test zeroes it before counting.
int iSkinRenders = 0;
const float* pSkinMatricesSeen = nullptr;
const int* pSkinJointMapSeen = nullptr;

namespace
{

// Submits no geometry. It keeps the skin matrix and joint map pointers, not copies, so they show
// only what the latest draw used.
RpAtomic* _SkinRender(RpAtomic* atomic)
{
    ++iSkinRenders;
    pSkinMatricesSeen = _rpSkinGlobals.platform.pMatrices;
    pSkinJointMapSeen = _rpSkinGlobals.platform.pMatrixIndexMap;
    return atomic;
}

}  // namespace

World::World(Ren_tRender* pRender, size_t nHeapBytes) : m_memory(nHeapBytes)
{
    m_pPrevious = Mem_pActiveHeap;
    Mem_InitAHeap(&m_heap, "test", reinterpret_cast<uintptr_t>(m_memory.data()), m_memory.size(),
                  16, 0);
    Mem_SetActiveHeap(&m_heap);
    m_savedGlobal = RsGlobal;
    RsGlobal.maximumWidth = 640;
    RsGlobal.maximumHeight = 448;
    const bool bWorld = Mn_InitWorld() == 1;
    GameCam_Init();
    View_Init(&view, GameCam_GetFOV());
    Ren_Init(pRender, GameCam_pcamera, &view);
    Ren_Update(pRender);
    // The camera update runs only once the world and camera exist. Failure is reported through
    // bReady alone, so the caller has to check it.
    bReady = bWorld && GameCam_prwcamera != nullptr &&
             RwCamera_Update(GameCam_prwcamera, GameCam_pcamera) == 1;
}

World::~World()
{
    GameCam_Destroy();
    RpWorldDestroy(Mn_object.pRpWorldMain);
    Mn_object.pRpWorldMain = nullptr;
    RsGlobal = m_savedGlobal;
    Mem_SetActiveHeap(m_pPrevious);
}

// Returns false, with nothing cleared or rendered, when the scene does not begin on the game
// camera.
bool DrawWorld(Ren_tRender* pRender, const RwRGBA& sky)
{
    _ZUDRender_tScene scene{};
    ZUDRender_InitScene(&scene, GameCam_prwcamera);
    if (ZUDRender_BeginScene(&scene) != GameCam_prwcamera)
        return false;
    RwCameraClear(GameCam_prwcamera, &sky, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    Ren_RenderWorld(pRender);
    ZUDRender_EndScene(&scene);
    ZUDRender_DrawScene(&scene);
    return true;
}

Setup::Setup(bool bSmallDisplay, RwBool (*attach)())
{
    if (attach == nullptr)
    {
        kitsetup::Reset(0, bSmallDisplay);
    }
    else if (!kitsetup::Start(0, attach, true))
    {
        std::abort();
    }
    // The kit restarts without the skin plugin; offsets a skin test left behind would point past
    // the new atomics.
    _rpSkinGlobals.atomicOffset = RpAtomicGetPluginOffset(rwID_SKINPLUGIN);
    _rpSkinGlobals.geometryOffset = RpGeometryGetPluginOffset(rwID_SKINPLUGIN);
    // Built only now because its constructor creates RenderWare objects, which need the engine
    // already started.
    m_world.emplace(&Game_game.renderGame);
    GameDraw_Init();
}

Setup::~Setup()
{
    // Cleared first, as it was set up from the camera and view that the reset destroys.
    Game_game.renderGame = Ren_tRender{};
    m_world.reset();
}

// The generated ground: a checkerboard of 30-foot squares over the field, 2 greens, pre-lit.
constexpr float kSquareFeet = 30.0f;
constexpr int kSquares = 12;
RpAtomic* GroundAtomic(RwFrame* frame)
{
    const int squares = kSquares * kSquares;
    // Squares share no vertices, since colour is stored per vertex and each square needs one flat
    // shade: 144 squares take 576 vertices and 288 triangles. The 16-bit indices allow at most 128
    // squares a side.
    RpGeometry* g =
        RpGeometryCreate(4 * squares, 2 * squares,
                         rpGEOMETRYPOSITIONS | rpGEOMETRYPRELIT | rpGEOMETRYMODULATEMATERIALCOLOR);
    RwV3d* v = g->morphTarget[0].verts;
    for (int j = 0; j < kSquares; ++j)
        for (int i = 0; i < kSquares; ++i)
        {
            // For i = 2, j = 1: s = 14, corner (60, 30), vertices 56 to 59, triangles 28 and 29,
            // and the darker green because 3 is odd.
            const int s = j * kSquares + i;
            const float x = i * kSquareFeet, y = j * kSquareFeet;
            v[4 * s + 0] = {x, y, 0.0f};
            v[4 * s + 1] = {x + kSquareFeet, y, 0.0f};
            v[4 * s + 2] = {x + kSquareFeet, y + kSquareFeet, 0.0f};
            v[4 * s + 3] = {x, y + kSquareFeet, 0.0f};
            const RwRGBA c = ((i + j) & 1) ? RwRGBA{40, 120, 40, 255} : RwRGBA{70, 160, 60, 255};
            for (int k = 0; k < 4; ++k)
                g->preLitLum[4 * s + k] = c;
            const RwUInt16 b = RwUInt16(4 * s);
            g->triangles[2 * s] = {{b, RwUInt16(b + 1), RwUInt16(b + 2)}, 0};
            g->triangles[2 * s + 1] = {{b, RwUInt16(b + 2), RwUInt16(b + 3)}, 0};
        }
    RpMaterial* m = RpMaterialCreate();
    RpGeometryAddMaterial(g, m);
    // Drops only the creator's reference; the geometry keeps its own. The geometry is handed to
    // the atomic likewise.
    RpMaterialDestroy(m);
    RpAtomic* a = RpAtomicCreate();
    RpAtomicSetGeometry(a, g, 0);
    RpGeometryDestroy(g);
    RpAtomicSetFrame(a, frame);
    return a;
}

// The atomic has no geometry, which works because its render callback never looks at any. The
// caller destroys the clump.
RpClump* CountingClump()
{
    RpClump* clump = RpClumpCreate();
    RwFrame* frame = RwFrameCreate();
    RpClumpSetFrame(clump, frame);
    RpAtomic* atomic = RpAtomicCreate();
    RpAtomicSetFrame(atomic, frame);
    RpAtomicSetRenderCallBack(atomic, _SkinRender);
    RpClumpAddAtomic(clump, atomic);
    return clump;
}

}  // namespace gameview
