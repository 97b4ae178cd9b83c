/*
 * Shares a small set of shadow cameras among the visible characters nearest the game camera and
 * spreads the redrawing of their shadow textures over several frames. Shadow_Update lists the
 * characters, ranks the visible ones by distance, hands out cameras and redraws the textures of
 * highest priority; Shadow_RenderWorld then projects the shadow of each visible character that
 * holds a camera. Both work on g_shadowData, where pCacheEntry ties a character to its camera.
 * Shadow_Init must run first; the cameras follow at the first update.
 */
#include "src/render/ShadowManager.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwEngine.h"
#include "src/anim/Char.h"
#include "src/core/main/AppDir.h"
#include "src/game/Player.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/Shadow.h"

// Cache entries point at the cameras in here and the visible list points at its characters, so the
// structure must stay in place while in use.
tagShadow_Data g_shadowData;

namespace
{

int sIsInited = 0;
// The cameras are made at the first update, not with the game: game set-ups that never draw
// (the simulation and its tests) then hold no kit objects.
bool sCamerasMade = false;
int maxUpdate = 0;

constexpr float kCmPerFoot = 30.48f;
constexpr float kNotVisible = 1e10f;
// The character's sphere: 3.8 ft across, its centre 3 ft up for the view test.
constexpr float kSphereRadiusCm = 115.824f;
constexpr float kSphereRaiseFt = 3.0f;
constexpr float kShadowRange = 400.0f;
constexpr float kShadowStrength = 0.28f;
constexpr unsigned int kSharpFlags = 7;   // 128 x 128, no effects
constexpr unsigned int kCoarseFlags = 6;  // 64 x 64
// Cameras 0 to 2 are sharp and form cache 0, for distance ranks 0 to 2; the rest form cache 1.
constexpr int kSharpCameras = 3;
constexpr float kForcedPriority = 1e37f;
constexpr unsigned int kStaleFrames = 60;

// Turns game space (feet, z up) into kit space (centimetres, y up): (10, 60, 0) raised by 3 gives
// (304.8, 91.44, -1828.8).
RwV3d _KitPoint(const Vector3_tVector& v, float raiseFt)
{
    return {v.fX * kCmPerFoot, (v.fZ + raiseFt) * kCmPerFoot, -v.fY * kCmPerFoot};
}

// Pushes the character's entry back on its own cache's free list, which has room for every entry.
// Clearing pCacheEntry keeps one entry from being pushed twice; a character without a camera is
// left alone.
void _GiveBack(tagShadow_ShadowCharacter* sc)
{
    tagShadow_CameraCacheEntry* e = sc->pCacheEntry;
    if (e == nullptr)
        return;
    tagShadow_CameraCache* cache = e->pParentCache;
    cache->pFreeList[cache->freeCount++] = e;
    sc->pCacheEntry = nullptr;
}

// Aims the character's camera at its root joint with the light's direction.
void _Aim(tagShadow_ShadowCharacter* sc, const RwMatrix* pLight)
{
    Vector3_tVector root{};
    Char_GetJointPosition(sc->pCharacter, 1, &root);
    const RwSphere sphere = {_KitPoint(root, 0.0f), kSphereRadiusCm};
    ProjTexShadow_SetCameraPosition(sc->pCacheEntry->pShadowCam, pLight, &sphere);
}

// The fallback is one static matrix, filled again at each use, so callers must only read through
// the pointer.
const RwMatrix* _LightMatrix(RpLight* pLight)
{
    static RwMatrix down;
    if (pLight != nullptr)
        if (RwFrame* f = RpLightGetFrame(pLight))
            return RwFrameGetLTM(f);
    // No light: straight down.
    RwMatrixSetIdentity(&down);
    // The identity's right axis (1, 0, 0) stays, and right cross up gives at, so the three axes
    // remain perpendicular.
    down.up = {0.0f, 0.0f, 1.0f};
    down.at = {0.0f, -1.0f, 0.0f};
    return &down;
}

// Must run after m_numProjTexShadowCam is set. With first 3 and 6 cameras set up, cameras 3, 4 and
// 5 go on the free list, which is then reversed to 5, 4, 3. If an allocation fails, freeCount is
// still 0 and the cache hands out nothing.
bool _CacheInit(tagShadow_CameraCache* cache, int first, int count)
{
    cache->entryCount = count;
    cache->freeCount = 0;
    cache->pEntryList = static_cast<tagShadow_CameraCacheEntry*>(
        RwMalloc(sizeof(tagShadow_CameraCacheEntry) * count));
    cache->pFreeList = static_cast<tagShadow_CameraCacheEntry**>(
        RwMalloc(sizeof(tagShadow_CameraCacheEntry*) * count));
    if (cache->pEntryList == nullptr || cache->pFreeList == nullptr)
        return false;
    for (int i = 0; i < count; ++i)
    {
        tagShadow_CameraCacheEntry& e = cache->pEntryList[i];
        e.pParentCache = cache;
        e.pShadowCam = &g_shadowData.m_projTexShadowCamList[first + i];
        e.pCharacter = nullptr;
        // Only cameras that were set up are handed out.
        if (first + i < g_shadowData.m_numProjTexShadowCam)
            cache->pFreeList[cache->freeCount++] = &e;
    }
    // Popped from the top: the lowest camera first.
    for (int i = 0, j = cache->freeCount - 1; i < j; ++i, --j)
        std::swap(cache->pFreeList[i], cache->pFreeList[j]);
    return true;
}

void _CacheFree(tagShadow_CameraCache* cache)
{
    RwFree(cache->pEntryList);
    RwFree(cache->pFreeList);
    cache->pEntryList = nullptr;
    cache->pFreeList = nullptr;
    cache->entryCount = 0;
    cache->freeCount = 0;
}

// Holds a priority worked out once before sorting, so the comparison need not compute it again.
struct tCandidate
{
    tagShadow_ShadowCharacter* pCharacter;
    float fPriority;
};

}  // namespace

// Clearing g_shadowData also empties the character list, which makes the next Shadow_Update
// rebuild it for the new game. Cameras from an earlier game must already be shut down, as their
// pointers are lost here.
int Shadow_Init()
{
    sIsInited = 1;
    std::memset(&g_shadowData, 0, sizeof g_shadowData);
    sCamerasMade = false;
    return 1;
}

// Does nothing when called twice. Characters keep their pCacheEntry pointers into the freed lists,
// so Shadow_Init must clear them before the next update.
void Shadow_Shutdown()
{
    if (!sIsInited)
        return;
    if (sCamerasMade)
        Shadow_ShutdownProjTexShadows();
    sIsInited = 0;
}

// On a failed start sCamerasMade stays false, so the next update tries again. Set-up stops at the
// first camera that fails, leaving cameras 0 to n - 1 usable.
int Shadow_InitProjTexShadows()
{
    if (!ProjTexShadow_Init())
        return 0;
    sCamerasMade = true;
    int n = 0;
    while (n < kShadowNumCameras &&
           ProjTexShadow_InitCamera(&g_shadowData.m_projTexShadowCamList[n],
                                    n < kSharpCameras ? kSharpFlags : kCoarseFlags, kShadowRange,
                                    kShadowStrength))
        ++n;
    g_shadowData.m_numProjTexShadowCam = n;
    _CacheInit(&g_shadowData.m_cameraCache[0], 0, kSharpCameras);
    _CacheInit(&g_shadowData.m_cameraCache[1], kSharpCameras, kShadowNumCameras - kSharpCameras);
    return 1;
}

void Shadow_ShutdownProjTexShadows()
{
    // A camera whose set-up failed may hold rasters made before the failure.
    const int made = g_shadowData.m_numProjTexShadowCam < kShadowNumCameras
                         ? g_shadowData.m_numProjTexShadowCam + 1
                         : kShadowNumCameras;
    for (int i = 0; i < made; ++i)
        ProjTexShadow_ShutdownCamera(&g_shadowData.m_projTexShadowCamList[i]);
    g_shadowData.m_numProjTexShadowCam = 0;
    ProjTexShadow_Shutdown();
    _CacheFree(&g_shadowData.m_cameraCache[0]);
    _CacheFree(&g_shadowData.m_cameraCache[1]);
    sCamerasMade = false;
}

// The sorted elements are themselves pointers, hence the extra indirection. Nearest comes first,
// and Shadow_AssignCharacterCameras takes the position in this order as the rank.
int Shadow_CompareDistanceFromCamera(const void* a, const void* b)
{
    const auto* x = *static_cast<tagShadow_ShadowCharacter* const*>(a);
    const auto* y = *static_cast<tagShadow_ShadowCharacter* const*>(b);
    return x->fSqrDistanceFromCamera <= y->fSqrDistanceFromCamera ? -1 : 1;
}

int Shadow_PrioritySortFunc(const void* a, const void* b)
{
    const auto* x = static_cast<const tCandidate*>(a);
    const auto* y = static_cast<const tCandidate*>(b);
    return x->fPriority < y->fPriority ? 1 : -1;
}

// The parent is read as a player only for the two types listed; any other type answers 0 even when
// iType matches.
int Shadow_IsSameCharacter(Char_tCharacter* pCharacter, int iType, int iRole)
{
    if (pCharacter == nullptr || pCharacter->eType != iType || pCharacter->pParent == nullptr)
        return 0;
    if (iType == CHAR_TYPE_PLAYER || iType == CHAR_TYPE_BASECOACH)
        return static_cast<const Player_tPlayer*>(pCharacter->pParent)->iRole == iRole;
    return 0;
}

// Grows with the square of the frames since the last redraw and falls with squared distance. At
// 1000 cm, k is 1032768 / 65536 = 15, so 6 frames give 36 / 15 = 2.4, or 6 for the pitcher.
float Shadow_Priority(const tagShadow_ShadowCharacter* sc, unsigned int iFrame)
{
    if (sc->forceShadowUpdate)
        return kForcedPriority;
    const unsigned int e = iFrame - sc->iLastRenderFrame;
    long long k = static_cast<long long>(sc->fSqrDistanceFromCamera + 32768.0f) / 65536;
    if (k < 1)
        k = 1;
    float p = static_cast<float>(e) * static_cast<float>(e) / static_cast<float>(k);
    if (sc->pCharacter != nullptr && sc->pCharacter->iState == CHAR_STATE_IDLE)
        p *= 0.35f;
    if (Shadow_IsSameCharacter(sc->pCharacter, CHAR_TYPE_PLAYER, PLAYER_ROLE_PITCHER))
        p *= 2.5f;
    // Without this bonus a priority is at most 60 * 60 * 2.5 = 9000, so an unforced character past
    // 60 frames goes ahead of every unforced one that is not.
    if (e > kStaleFrames)
        p += 100000.0f;
    return p;
}

// Rebuilds the visible list from nothing, nearest first. Without a game camera no character counts
// as visible.
void Shadow_UpdateCharacterList()
{
    tagShadow_CharacterList& list = g_shadowData.characterList;
    tagShadow_CharacterPtrList& visible = g_shadowData.visibleList;
    visible.numCharacters = 0;
    RwV3d eye = {0.0f, 0.0f, 0.0f};
    if (GameCam_prwcamera != nullptr)
        if (RwFrame* f = RwCameraGetFrame(GameCam_prwcamera))
            eye = RwFrameGetLTM(f)->pos;
    for (int i = 0; i < list.numCharacters; ++i)
    {
        tagShadow_ShadowCharacter* sc = &list.character[i];
        sc->fSqrDistanceFromCamera = kNotVisible;
        Char_tCharacter* ch = sc->pCharacter;
        bool bVisible = false;
        if (ch != nullptr && ch->eType != CHAR_TYPE_BENCH && ch->iState != CHAR_STATE_NULL &&
            ch->boolDraw && GameCam_prwcamera != nullptr)
        {
            const RwSphere sphere = {_KitPoint(ch->vectorPosition, kSphereRaiseFt),
                                     kSphereRadiusCm};
            // A sphere partly inside the view counts as visible.
            if (RwCameraFrustumTestSphere(GameCam_prwcamera, &sphere) != rwSPHEREOUTSIDE)
            {
                const float dx = sphere.center.x - eye.x, dy = sphere.center.y - eye.y,
                            dz = sphere.center.z - eye.z;
                sc->fSqrDistanceFromCamera = dx * dx + dy * dy + dz * dz;
                visible.pCharacter[visible.numCharacters++] = sc;
                bVisible = true;
            }
        }
        // Handing the camera back at once means only visible characters hold one when cameras are
        // assigned.
        if (!bVisible)
            _GiveBack(sc);
    }
    std::qsort(visible.pCharacter, static_cast<size_t>(visible.numCharacters),
               sizeof visible.pCharacter[0], Shadow_CompareDistanceFromCamera);
}

void Shadow_AssignCharacterCameras()
{
    tagShadow_CharacterPtrList& visible = g_shadowData.visibleList;
    tagShadow_CameraCache* caches = g_shadowData.m_cameraCache;
    // All returns come before any hand-out, so characters can trade caches in one update: when
    // ranks 2 and 3 swap, both give back first, then one takes a sharp camera and the other a
    // coarse one.
    for (int i = 0; i < visible.numCharacters; ++i)
    {
        tagShadow_ShadowCharacter* sc = visible.pCharacter[i];
        tagShadow_CameraCache* want = &caches[i < kSharpCameras ? 0 : 1];
        if (sc->pCacheEntry != nullptr &&
            (sc->pCacheEntry->pParentCache != want || i >= kShadowNumCameras))
            _GiveBack(sc);
        sc->updateRate = static_cast<signed char>(i < 2 ? 2 : i < 4 ? 3 : 5);
    }
    if (caches[0].freeCount == 0 && caches[1].freeCount == 0)
        return;
    for (int i = 0; i < visible.numCharacters && i < kShadowNumCameras; ++i)
    {
        tagShadow_ShadowCharacter* sc = visible.pCharacter[i];
        if (sc->pCacheEntry != nullptr)
            continue;
        tagShadow_CameraCache* cache = &caches[i < kSharpCameras ? 0 : 1];
        // Taken only when a cache has fewer cameras than ranks to serve, as after a failed set-up;
        // later ranks then get no new camera in this update either.
        if (cache->freeCount == 0)
            return;
        tagShadow_CameraCacheEntry* e = cache->pFreeList[--cache->freeCount];
        sc->pCacheEntry = e;
        sc->iLastRenderFrame = 0;
        // The texture may still show the camera's previous holder, so the new one goes to the
        // front of the redraw queue in this same update.
        sc->forceShadowUpdate = 1;
        e->pCharacter = sc;
        e->pShadowCam->vb.count = 0;
    }
}

void Shadow_Update(Ren_tRender* a_pRender, unsigned int iFrame, RpLight* pLight)
{
    if (!sIsInited || AppDir_appdir.GetCurrentMode() == APPDIR_MODE_LASTPITCH)
        return;
    // If this fails both caches are empty, so no character gets a camera and the rest of the
    // update draws nothing.
    if (!sCamerasMade)
        Shadow_InitProjTexShadows();
    const RwMatrix* light = _LightMatrix(pLight);
    tagShadow_CharacterList& list = g_shadowData.characterList;
    // Built only while empty, so characters added later are not picked up until Shadow_Init clears
    // the list.
    if (list.numCharacters == 0)
    {
        const int n = Char_characterlist.iCharacters < kShadowMaxCharacters
                          ? Char_characterlist.iCharacters
                          : kShadowMaxCharacters;
        for (int i = 0; i < n; ++i)
        {
            // The slot is used up only for a non-null character, which packs the list: A, null, B
            // fills entries 0 and 1.
            tagShadow_ShadowCharacter& sc = list.character[list.numCharacters];
            if (Char_characterlist.apcharacter[i] == nullptr)
                continue;
            sc = {};
            sc.pCharacter = Char_characterlist.apcharacter[i];
            sc.fSqrDistanceFromCamera = kNotVisible;
            sc.forceShadowUpdate = 1;
            ++list.numCharacters;
        }
    }
    Shadow_UpdateCharacterList();
    Shadow_AssignCharacterCameras();

    tCandidate candidates[kShadowNumCameras];
    int numCandidates = 0;
    const tagShadow_CharacterPtrList& visible = g_shadowData.visibleList;
    for (int i = 0; i < visible.numCharacters && numCandidates < kShadowNumCameras; ++i)
    {
        tagShadow_ShadowCharacter* sc = visible.pCharacter[i];
        if (sc->pCacheEntry == nullptr)
            continue;
        // The unsigned difference is 0 only for the same frame, so a second update in one frame
        // redraws just forced characters.
        if (iFrame - sc->iLastRenderFrame > 0 || sc->forceShadowUpdate)
            candidates[numCandidates++] = {sc, Shadow_Priority(sc, iFrame)};
    }
    std::qsort(candidates, static_cast<size_t>(numCandidates), sizeof candidates[0],
               Shadow_PrioritySortFunc);
    int count = 0;
    for (int i = 0; i < numCandidates; ++i)
    {
        tagShadow_ShadowCharacter* sc = candidates[i].pCharacter;
        // Read before the flag is cleared, because the limit at the end of the loop needs it.
        const bool bForced = sc->forceShadowUpdate != 0;
        sc->forceShadowUpdate = 0;
        sc->iLastRenderFrame = iFrame;
        tagProjTexShadowCam* cam = sc->pCacheEntry->pShadowCam;
        ProjTexShadow_CameraInitUpdate(cam, static_cast<int>(iFrame));
        _Aim(sc, light);
        if (ProjTexShadow_CameraBeginUpdate(cam))
            GameDraw_DrawShadowCharacter(a_pRender, sc->pCharacter, 1);
        ProjTexShadow_CameraEndUpdate(cam);
        ProjTexShadow_CameraDeinitUpdate(cam);
        ++count;
        // Forced characters sort first and are all drawn; the limit applies after an unforced one.
        // With enough candidates, none or one forced gives 2 redraws, and three forced give 4.
        if (!bForced && count >= 2)
            break;
    }
    if (count > maxUpdate)
        maxUpdate = count;
}

// Relies on the visible list and cameras left by Shadow_Update, so it must run after it in the
// frame.
void Shadow_RenderWorld(RpWorld* pWorld, int, RpLight* pLight, int iFrame)
{
    if (!sIsInited || !sCamerasMade || AppDir_appdir.GetCurrentMode() == APPDIR_MODE_LASTPITCH)
        return;
    const RwMatrix* light = _LightMatrix(pLight);
    ProjTexShadow_BeginRender();
    const tagShadow_CharacterPtrList& visible = g_shadowData.visibleList;
    for (int i = 0; i < visible.numCharacters; ++i)
    {
        tagShadow_ShadowCharacter* sc = visible.pCharacter[i];
        if (sc->pCacheEntry == nullptr)
            continue;
        // A camera redrawn this frame is already aimed. The others keep an older texture, and
        // aiming them again makes that shadow follow the character.
        if (sc->iLastRenderFrame != static_cast<unsigned int>(iFrame))
            _Aim(sc, light);
        ProjTexShadow_Render(sc->pCacheEntry->pShadowCam, pWorld, 0);
    }
    ProjTexShadow_EndRender();
}
