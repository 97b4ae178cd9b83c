/*
 * Plays two full-screen transitions, an animated skinned model and a fading picture of the last
 * frame, both kept in the global _swipeGuru. Swipe_Init fetches the model, Swipe_StartSwipe stamps
 * the start time and picks the kind, Swipe_Update advances it and issues the stored mode request,
 * and Swipe_Draw renders it. The end of a swipe is judged by the game clock, while the model's
 * animation and its layer alphas move by a fixed step per update. Swipe_Draw does not test whether
 * a swipe is running, so a caller has to ask Swipe_DoDrawSwipe first.
 */
#include <cmath>

#include "platform/kernel/Diag.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RxPipeline.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "src/audio/Audio.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/render/RenderGame.h"
#include "src/render/Skin.h"
#include "src/render/SkinLighting.h"
#include "src/render/SkinRender.h"
#include "src/texture/TexUpload.h"
#include "src/render/Swipe.h"

namespace
{

constexpr int kSwipeModelSlot = 26;  // "swipe3.dff"
constexpr int kSwipeAnimSlot = 6;    // "swipe3.anm"
// Seconds after a start during which Swipe_StartSwipe turns down another one.
constexpr float kRefuseWithin = 1.0f;
constexpr float kDissolveLength = 0.5f;
// Seconds added to the alpha clock per update, whatever time really passed: a one-second swipe
// takes 120 updates to run its timeline from 0 to the end.
constexpr float kAlphaStep = 1.0f / 120.0f;
constexpr int kSfkSwipe = 38;
constexpr int kAudioPriorityMedium = 1;
constexpr RwUInt8 kAtomicRender = 0x04;
// Works out at 579.12.
constexpr float kSwipeDistance = 19.0f * 30.48f;  // centimetres before the eye
// Half extents of the view at unit distance, in the ratio 4:3 (0.29 x 0.75 = 0.2175). It replaces
// the game camera's own window while the model draws, so the model's size on screen does not
// follow the game's zoom.
constexpr RwV2d kSwipeViewWindow = {0.29f, 0.2175f};
constexpr int kShotSize = 256;  // texels a side of the dissolve's picture
constexpr RwInt32 kHierFlags = rpHANIMHIERARCHYUPDATEMODELLINGMATRICES |
                               rpHANIMHIERARCHYUPDATELTMS | rpHANIMHIERARCHYLOCALSPACEMATRICES;

// One key of a layer's alpha curve; values between two keys are interpolated linearly. A table
// must start with a real key, because _alphaAt reads entry 0 unconditionally, and its frames must
// rise.
struct AlphaKey
{
    int iFrame;  // -1 ends a table
    float fAlpha;
};

// Frames run from 0 to Swipe_kAlphaFrames. All five tables are at 0 on frames 0, 35 and 70, so the
// layers fade in and out twice during one swipe.
constexpr AlphaKey sGleam[] = {{0, 0.0f},  {8, 0.8f},  {25, 0.6f}, {35, 0.0f},
                               {48, 0.6f}, {55, 0.8f}, {70, 0.0f}, {-1, 0.0f}};
constexpr AlphaKey sZNTVLogoAlpha[] = {{0, 0.0f},  {8, 1.0f},  {25, 1.0f}, {35, 0.0f},
                                       {48, 1.0f}, {55, 1.0f}, {70, 0.0f}, {-1, 0.0f}};
constexpr AlphaKey sSwirl2[] = {{0, 0.0f},  {6, 0.0f},  {18, 0.6f}, {29, 0.6f}, {35, 0.0f},
                                {45, 0.0f}, {51, 0.6f}, {55, 0.6f}, {70, 0.0f}, {-1, 0.0f}};
constexpr AlphaKey sSwirl1[] = {{0, 0.0f},  {12, 0.6f}, {15, 0.6f}, {25, 0.0f}, {35, 0.0f},
                                {41, 0.0f}, {54, 0.6f}, {61, 0.0f}, {70, 0.0f}, {-1, 0.0f}};
constexpr AlphaKey sBackground[] = {{0, 0.0f},  {9, 1.0f},  {27, 1.0f}, {35, 0.0f},
                                    {48, 1.0f}, {70, 0.0f}, {-1, 0.0f}};

// Indexed by the atomic's place in the clump, the same index as apRwAtomic and mAlphaVal.
// Reordering the model's atomics gives layers the wrong curve.
constexpr const AlphaKey* sAlphaAnims[Swipe_kNumLayers] = {sGleam, sZNTVLogoAlpha, sSwirl2, sSwirl1,
                                                           sBackground};

// Set by Swipe_Init even when the model is absent, so that Swipe_ShutDown still releases the
// dissolve's picture.
bool s_bInitialised = false;

// The alpha of one layer at u (0..1 of the timeline), f being the whole frame u falls in.
float _alphaAt(const AlphaKey* pkeys, float u, int f)
{
    float fAlpha = pkeys[0].fAlpha;
    int k = 1;
    for (; pkeys[k].iFrame >= 0; ++k)
    {
        // The whole frame f picks the segment and the exact u places the value inside it. For
        // sGleam at u = 0.25, f is 17, which lies between keys 8 and 25; t = (17.5 - 8) / 17 =
        // 0.559, so alpha falls from 0.8 towards 0.6 and gives 0.688.
        if (pkeys[k - 1].iFrame <= f && f <= pkeys[k].iFrame)
        {
            const float u0 = static_cast<float>(pkeys[k - 1].iFrame) / Swipe_kAlphaFrames;
            const float u1 = static_cast<float>(pkeys[k].iFrame) / Swipe_kAlphaFrames;
            // Two keys on the same frame would divide by zero; the later key's value is taken
            // instead.
            const float t = u1 > u0 ? (u - u0) / (u1 - u0) : 1.0f;
            fAlpha = pkeys[k - 1].fAlpha + (pkeys[k].fAlpha - pkeys[k - 1].fAlpha) * t;
            break;
        }
    }
    // The loop ran into the end mark without a match, so f is past the last key and that key's
    // value holds.
    if (pkeys[k].iFrame < 0)
    {
        fAlpha = pkeys[k - 1].fAlpha;
    }
    // When f equals a key's frame, the segment ending there matches first and t can pass 1. With
    // sZNTVLogoAlpha at u = 8.5 / 70 the sum is 1.0625; the clamp brings it back to 1, which keeps
    // the later conversion to a byte in range.
    return std::fmin(std::fmax(fAlpha, 0.0f), 1.0f);
}

// Appends the atomic to the model's list. iNumAtomics must be 0 before the walk starts; returning
// the atomic keeps the walk going.
RpAtomic* _MakeAtomicList(RpAtomic* patomic, void* data)
{
    auto* pmodel = static_cast<Swipe_structRWModel*>(data);
    // The draw and the key tables cover five layers; more than twenty are not listed at all.
    if (pmodel->iNumAtomics < Swipe_kMaxAtomics)
    {
        pmodel->apRwAtomic[pmodel->iNumAtomics++] = patomic;
    }
    return patomic;
}

// Ties a skinned atomic to the hierarchy passed as data; atomics without geometry or skin data are
// passed over.
RpAtomic* _SetupHAnimCB(RpAtomic* patomic, void* data)
{
    if (patomic->geometry != nullptr && RpSkinGeometryGetSkin(patomic->geometry) != nullptr)
    {
        RpSkinAtomicSetHAnimHierarchy(patomic, static_cast<RpHAnimHierarchy*>(data));
    }
    return patomic;
}

// Fills the model record from the loaded resources and prepares the clump for drawing. The clump
// and the animation are borrowed from the resource manager, so nothing here destroys them.
void _LoadRwModel(Swipe_structRWModel* pmodel)
{
    const ClResource* presources = Mn_GetResources();
    RpClump* pclump = presources != nullptr ? presources->getModel(kSwipeModelSlot) : nullptr;
    // Without the model (a disc that lacks it) the swipes keep their timing and draw nothing.
    if (pclump == nullptr)
    {
        return;
    }
    pmodel->pRpClump = pclump;
    RpClumpForAllAtomics(pclump, RwUtil_TurnOffLightingCB, nullptr);
    // Only the render flag is passed.
    RwUInt8 uiFlags = kAtomicRender;
    RpClumpForAllAtomics(pclump, RwUtil_AtomicSetRenderFlags, &uiFlags);
    pmodel->iNumAtomics = 0;
    RpClumpForAllAtomics(pclump, _MakeAtomicList, pmodel);
    // A different count is only reported: updating and drawing both take the smaller of
    // iNumAtomics and Swipe_kNumLayers.
    if (pmodel->iNumAtomics != Swipe_kNumLayers)
    {
        DIAG("swipe: the swipe model has %d atomics, %d expected", pmodel->iNumAtomics,
             Swipe_kNumLayers);
    }

    Swipe_SwipeScriptType& script = AnimatedSwipeScript[Swipe_kBall];
    pmodel->pHAnimHier = RwUtil_ClumpGetHierarchy(pclump);
    script.pRpHAnimAnimation = presources->getAnim(kSwipeAnimSlot);
    if (script.pRpHAnimAnimation != nullptr && script.fTotalSwipeLength > 0.0f)
    {
        // Scales the alpha step to the animation's own length so that both end together. An
        // animation of 2 seconds played as a 1 second swipe adds 2 / 120 per update and is through
        // after 120 updates.
        script.mTickValue =
            kAlphaStep * script.pRpHAnimAnimation->duration / script.fTotalSwipeLength;
    }
    if (pmodel->pHAnimHier != nullptr)
    {
        RpClumpForAllAtomics(pclump, _SetupHAnimCB, pmodel->pHAnimHier);
        pmodel->pHAnimHier->flags |= kHierFlags;
        if (script.pRpHAnimAnimation != nullptr)
        {
            // The animation has to be current before the first matrix update, which poses the
            // skeleton from it.
            RpHAnimHierarchySetCurrentAnim(pmodel->pHAnimHier, script.pRpHAnimAnimation);
        }
        RpHAnimHierarchyAttach(pmodel->pHAnimHier);
        RpHAnimHierarchyUpdateMatrices(pmodel->pHAnimHier);
    }
    if (RwFrame* pframe = RpClumpGetFrame(pclump))
    {
        RwFrameRotate(pframe, &RwUtil_RwV3dXAxis, -90.0f, rwCOMBINEPOSTCONCAT);
    }
}

// Forgets the model without destroying it. With pRpClump and pHAnimHier null, later updates and
// draws pass over the model.
void _UnloadRwModel(Swipe_structRWModel* pmodel)
{
    *pmodel = Swipe_structRWModel{};
    AnimatedSwipeScript[Swipe_kBall].pRpHAnimAnimation = nullptr;
}

// The interpolator of the loaded model, or null when there is no hierarchy. Callers also test
// pCurrentAnim, since a hierarchy can be present without its animation.
RtAnimInterpolator* _ballInterpolator()
{
    RpHAnimHierarchy* phier = _swipeGuru.AmimatedGuru.model.pHAnimHier;
    return phier != nullptr ? phier->currentAnim : nullptr;
}

// Moves the layer alphas and the skeleton on by one fixed step. The alphas advance even when there
// is no animation to play.
void Swipe_UpdateAnimatedSwipe()
{
    _updateAlphaAnimation(kAlphaStep);
    if (RtAnimInterpolator* pinterp = _ballInterpolator();
        pinterp != nullptr && pinterp->pCurrentAnim != nullptr)
    {
        RtAnimInterpolatorAddAnimTime(pinterp, AnimatedSwipeScript[Swipe_kBall].mTickValue);
        // Adding time changes only the interpolated keys; the joint matrices used for skinning
        // follow with this call.
        RpHAnimHierarchyUpdateMatrices(_swipeGuru.AmimatedGuru.model.pHAnimHier);
    }
}

// Sets the opacity of the dissolve's picture from t, the seconds since the start.
void Swipe_UpdateFrameBufferSwipe(float t)
{
    FrameBufferSwipeGuruType& fb = _swipeGuru.FrameBufferGuru;
    if (_swipeGuru.fStartTime > 0.0f && t < _swipeGuru.fTotalTime)
    {
        // Falls from 200 to 0 over the swipe: at t = 0.25 of 0.5 seconds it is 200 - 100 = 100.
        fb.iAlpha = 200 - static_cast<int>(200.0f * t / _swipeGuru.fTotalTime);
        return;
    }
    // With no dissolve running, the quad is set to the full screen at full alpha. The running
    // branch changes only iAlpha, so the rectangle a dissolve is drawn with is the one left by
    // this path.
    fb.iAlpha = 255;
    fb.fLeftSideLoc = 0.0f;
    fb.fUpSideLoc = 0.0f;
    fb.fRightSideLoc = 1.0f;
    fb.fDownSideLoc = 1.0f;
    fb.fScale = 1.0f;
}

void _SetState(RwRenderState state, uintptr_t value)
{
    RwRenderStateSet(state, reinterpret_cast<void*>(value));
}

// Draws the model's layers into the camera update opened by the caller, which has already checked
// that the clump exists.
void Swipe_DrawAnimated()
{
    Swipe_structRWModel& model = _swipeGuru.AmimatedGuru.model;
    // The layers are blended over each other by draw order, so the depth test is off for them and
    // put back on afterwards.
    _SetState(rwRENDERSTATEZTESTENABLE, 0);
    // The textures of all atomics are collected and uploaded as one batch before the first layer
    // draws; the batch stays open until the last one is done.
    PS2TexUpload_BeginBatchUpload();
    RpClumpForAllAtomics(model.pRpClump, PS2TexUpload_AddAtomicTexturesToBatch, nullptr);
    PS2TexUpload_UploadBatch();
    RpSkinStartModel();
    // The skin lighting is global state, so the current parameters are kept and put back after the
    // layers.
    RpSkinLightingParams saved;
    RpSkinGetLightingParams(&saved);
    // Lit white from above and below: the layers show their own colours whatever the park's
    // lights.
    RpSkinLightingParams white;
    RpSkinInitLightingParamsStruct(&white);
    white.hemi_top_color = RwRGBARealInit(255.0f, 255.0f, 255.0f, 255.0f);
    white.hemi_bottom_color = RwRGBARealInit(255.0f, 255.0f, 255.0f, 255.0f);
    RpSkinSetLightingParams(&white);
    // Back to front; a model with fewer layers draws the ones it has.
    const int iLayers = model.iNumAtomics < Swipe_kNumLayers ? model.iNumAtomics : Swipe_kNumLayers;
    // The highest index is the rearmost layer, the one that uses sBackground; index 0, with
    // sGleam, goes on top.
    for (int i = iLayers - 1; i >= 0; --i)
    {
        RpSkinSetAlphaModulate(model.mAlphaVal[i]);
        RpAtomicRender(model.apRwAtomic[i]);
    }
    RpSkinSetLightingParams(&saved);
    // The modulate value is global too; left at the last layer's alpha it would fade skinned
    // models drawn later.
    RpSkinSetAlphaModulate(255);
    _SetState(rwRENDERSTATEZTESTENABLE, 1);
    PS2TexUpload_EndBatchUpload();
}

// Places the model in front of the camera and draws it with a view window of its own. The camera
// must be inside an update on entry and is inside one again on return, so the caller can go on
// drawing the scene.
void _DrawAnimatedSwipe(RwCamera* pcamera)
{
    Swipe_structRWModel& model = _swipeGuru.AmimatedGuru.model;
    RwFrame* pframe = model.pRpClump != nullptr ? RpClumpGetFrame(model.pRpClump) : nullptr;
    RwFrame* pcamframe = RwCameraGetFrame(pcamera);
    // Leaves before any state is touched, with the caller's camera update still open.
    if (pframe == nullptr || pcamframe == nullptr)
    {
        return;
    }
    _SetState(rwRENDERSTATECULLMODE, rwCULLMODECULLBACK);
    _SetState(rwRENDERSTATEZTESTENABLE, 1);
    _SetState(rwRENDERSTATEZWRITEENABLE, 1);
    _SetState(rwRENDERSTATESHADEMODE, rwSHADEMODEGOURAUD);
    _SetState(rwRENDERSTATEVERTEXALPHAENABLE, 1);
    _SetState(rwRENDERSTATESRCBLEND, rwBLENDSRCALPHA);
    _SetState(rwRENDERSTATEDESTBLEND, rwBLENDINVSRCALPHA);
    _SetState(rwRENDERSTATETEXTUREFILTER, 2);
    // A new view window takes effect when an update begins, so the caller's update is closed here
    // and a fresh one opened after the change.
    RwCameraEndUpdate(pcamera);

    // The model stands kSwipeDistance before the eye, facing it, upright in the view.
    const RwMatrix cam = *RwFrameGetLTM(pcamframe);
    RwMatrix m = cam;
    RwV3d ahead;
    RwV3dScale(&ahead, &cam.at, kSwipeDistance);
    RwV3dAdd(&m.pos, &cam.pos, &ahead);
    RwUtil_CameraLookAt(&m, &cam.pos);
    m.up = cam.up;
    // A model that faces the eye has its at axis turned against the camera's. The right axis must
    // turn with it, or the matrix would mirror the model.
    m.right = {-cam.right.x, -cam.right.y, -cam.right.z};
    // Replaces the clump's whole transform on each draw, so nothing from an earlier camera
    // position accumulates.
    RwFrameTransform(pframe, &m, rwCOMBINEREPLACE);

    const RwV2d saved = *RwCameraGetViewWindow(pcamera);
    RwCameraSetViewWindow(pcamera, &kSwipeViewWindow);
    if (RwCameraBeginUpdate(pcamera) != nullptr)
    {
        Swipe_DrawAnimated();
        RwCameraEndUpdate(pcamera);
    }
    // The game's window has to be back before the update is reopened, or the rest of the scene
    // would be drawn through the swipe's.
    RwCameraSetViewWindow(pcamera, &saved);
    RwCameraBeginUpdate(pcamera);
}

// The picture of the frame the dissolve covers: the frame buffer as it stands when the swipe
// starts (between frames, so it holds the last frame shown), sampled into the swipe texture.
void _TakeShot()
{
    CameraType& cam = _swipeGuru.Cam;
    const RpSkyDisplayBuffer& db = skyDisplayBuffer;
    const int w = db.width;
    const int h = db.visibleHeight;
    // No display (the kit is not running): nothing to take.
    if (RwEngineGetStatus() != rwENGINESTATUSSTARTED || w <= 0 || h <= 0)
    {
        return;
    }
    // The texture is created at the first dissolve and reused by later ones until _DeInitCamera.
    if (cam.pRwTexture == nullptr)
    {
        RwRaster* praster =
            RwRasterCreate(kShotSize, kShotSize, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
        if (praster == nullptr)
        {
            return;
        }
        cam.pRaster = praster;
        cam.pRwTexture = RwTextureCreate(praster);
        if (cam.pRwTexture == nullptr)
        {
            // No texture took the raster over, so it is destroyed here; pRwTexture stays null and
            // the dissolve draws nothing.
            RwRasterDestroy(praster);
            cam.pRaster = nullptr;
            return;
        }
    }
    RwRaster* praster = RwTextureGetRaster(cam.pRwTexture);
    RwUInt8* pixels = RwRasterLock(praster, 0, rwRASTERLOCKWRITE);
    if (pixels == nullptr)
    {
        RwRasterUnlock(praster);
        return;
    }
    // The display buffer gives its base in pages while the pixel reader takes blocks. A GS page
    // holds 32 blocks, so page 10 becomes block 320.
    const uint32_t uBase = db.frameBasePage * (GS_PAGE_WORDS / GS_BLOCK_WORDS);
    const uint32_t uWidth = static_cast<uint32_t>(db.width);
    for (int y = 0; y < kShotSize; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(pixels + y * RwRasterGetStride(praster));
        const int sy = y * h / kShotSize;
        for (int x = 0; x < kShotSize; ++x)
        {
            // Opaque at the synthesizer's full alpha; the quad's vertices fade it.
            row[x] =
                (Gs_ReadPixel(uBase, uWidth, db.framePsm, x * w / kShotSize, sy) & 0x00FFFFFFu) |
                0x80000000u;
        }
    }
    RwRasterUnlock(praster);
}

// Draws a textured white rectangle in screen space whose opacity is iAlpha.
void _RenderQuad(float x1, float y1, float x2, float y2, float z, float rhw, int iAlpha)
{
    RwIm2DVertex v[4];
    // Corner order is top left, bottom left, top right, bottom right, as a strip of two triangles
    // needs. The texture coordinates run from 0.1 to 0.9, so the outer tenth of the picture on
    // each side is not shown.
    const float coords[4][4] = {
        {x1, y1, 0.1f, 0.1f}, {x1, y2, 0.1f, 0.9f}, {x2, y1, 0.9f, 0.1f}, {x2, y2, 0.9f, 0.9f}};
    // Clamped before narrowing, since 256 would wrap to 0 and make the quad vanish.
    const auto a = static_cast<RwUInt8>(iAlpha < 0 ? 0 : iAlpha > 255 ? 255 : iAlpha);
    for (int i = 0; i < 4; ++i)
    {
        RwIm2DVertexSetScreenX(&v[i], coords[i][0]);
        RwIm2DVertexSetScreenY(&v[i], coords[i][1]);
        RwIm2DVertexSetScreenZ(&v[i], z);
        RwIm2DVertexSetRecipCameraZ(&v[i], rhw);
        RwIm2DVertexSetIntRGBA(&v[i], 255, 255, 255, a);
        RwIm2DVertexSetU(&v[i], coords[i][2], rhw);
        RwIm2DVertexSetV(&v[i], coords[i][3], rhw);
    }
    RwIm2DRenderPrimitive(rwPRIMTYPETRISTRIP, v, 4);
}

// Blends the stored picture over the frame; as iAlpha falls, the new view shows through.
void Swipe_RenderRasterPreview(RwCamera* pcamera)
{
    // Without a picture there is nothing to fade out.
    if (_swipeGuru.Cam.pRwTexture == nullptr)
    {
        return;
    }
    const RwRaster* pframe = RwCameraGetRaster(pcamera);
    if (pframe == nullptr)
    {
        return;
    }
    // The rectangle is held as fractions of the screen. Taking one off maps 1.0 to the last pixel:
    // 639 for a width of 640.
    const float w = static_cast<float>(RwRasterGetWidth(pframe) - 1);
    const float h = static_cast<float>(RwRasterGetHeight(pframe) - 1);
    const FrameBufferSwipeGuruType& fb = _swipeGuru.FrameBufferGuru;
    _SetState(rwRENDERSTATEDESTBLEND, rwBLENDINVSRCALPHA);
    _SetState(rwRENDERSTATESRCBLEND, rwBLENDSRCALPHA);
    _SetState(rwRENDERSTATEVERTEXALPHAENABLE, 1);
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, RwTextureGetRaster(_swipeGuru.Cam.pRwTexture));
    // Lies on the near plane, in front of the scene's geometry, with the matching reciprocal
    // depth.
    _RenderQuad(fb.fLeftSideLoc * w, fb.fUpSideLoc * h, fb.fRightSideLoc * w, fb.fDownSideLoc * h,
                RwIm2DGetNearScreenZ(), 1.0f / RwCameraGetNearClipPlane(pcamera), fb.iAlpha);
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, nullptr);
}

void _DeInitCamera()
{
    CameraType& cam = _swipeGuru.Cam;
    if (cam.pRwTexture != nullptr)
    {
        // The texture owns its raster.
        RwTextureDestroy(cam.pRwTexture);
        cam.pRwTexture = nullptr;
        cam.pRaster = nullptr;
    }
}

}  // namespace

// Rows follow Swipe_enumAnimatedTypes. The ball lasts one second and asks for the next mode at
// half a second; the logo's length of 0 means Swipe_DoDrawSwipe never reports it as running.
Swipe_SwipeScriptType AnimatedSwipeScript[Swipe_kNumAnimatedSwipes] = {
    {1.0f, 0.5f, 0.0f, nullptr},
    {0.0f, 0.0f, 0.0f, nullptr},
};

Swipe_tGuru _swipeGuru{};
float sAnimAlphaTime = 0.0f;

void Swipe_Init()
{
    _LoadRwModel(&_swipeGuru.AmimatedGuru.model);
    s_bInitialised = true;
}

// A second call, or one without Swipe_Init before it, returns at once.
int Swipe_ShutDown()
{
    if (!s_bInitialised)
    {
        return 1;
    }
    // The swipe has no camera of its own; the picture of the dissolve is released.
    _DeInitCamera();
    _UnloadRwModel(&_swipeGuru.AmimatedGuru.model);
    s_bInitialised = false;
    return 1;
}

void Swipe_SetNextUpdateHandler(AppDir_eMode a_eappdirmodeNext, float startPercent)
{
    // The result of Swipe_StartSwipe is not looked at. If the start is refused, this mode still
    // stands and is timed from the earlier start: 0.7 seconds after a ball swipe began, the next
    // Swipe_Update requests it immediately.
    _swipeGuru.eappdirmodeNext = a_eappdirmodeNext;
    AppDir_appdir.RequestMode(APPDIR_MODE_SWIPE);
    Swipe_StartSwipe(SWIPE_ANIMATED, Swipe_kBall, startPercent);
}

// startPercent is a fraction from 0 to 1 and applies only to the animated kind. It moves the
// animation and the alpha clock forward but not fStartTime, so the swipe still lasts its full
// length.
int Swipe_StartSwipe(Swipe_enumTypes a_eSwipe, Swipe_enumAnimatedTypes a_eAnimation,
                     float startPercent)
{
    const float now = Mn_f32GetSeconds();
    // Before the first swipe there is no earlier start to be close to.
    if (_swipeGuru.fStartTime > 0.0f && now - _swipeGuru.fStartTime < kRefuseWithin)
    {
        return 0;
    }
    _swipeGuru.fStartTime = now;
    _swipeGuru.iTakeshot = 1;
    if (a_eSwipe == SWIPE_ANIMATED)
    {
        if (a_eAnimation != Swipe_kBall && a_eAnimation != Swipe_kLogo)
        {
            return 1;
        }
        const Swipe_SwipeScriptType& script = AnimatedSwipeScript[a_eAnimation];
        _swipeGuru.eCurrentSwipe = SWIPE_ANIMATED;
        _swipeGuru.AmimatedGuru.eCurrentSwipe = a_eAnimation;
        _swipeGuru.fTotalTime = script.fTotalSwipeLength;
        // A swipe can run again without reloading, so the animation's time is set afresh rather
        // than continuing from where the last run stopped.
        if (RtAnimInterpolator* pinterp = _ballInterpolator();
            pinterp != nullptr && pinterp->pCurrentAnim != nullptr)
        {
            RtAnimInterpolatorSetCurrentTime(pinterp,
                                             startPercent * pinterp->pCurrentAnim->duration);
        }
        sAnimAlphaTime = startPercent * script.fTotalSwipeLength;
        const int iHandle = Audio_EffectPlay(kSfkSwipe, 0, nullptr, kAudioPriorityMedium);
        Audio_EffectSetVolume(iHandle, 1.0f);
    }
    else
    {
        // The frame buffer must be read now, before the new view is drawn over it.
        _TakeShot();
        _swipeGuru.FrameBufferGuru.eCurrentSwipe = Swipe_kDissolve;
        _swipeGuru.fTotalTime = kDissolveLength;
        _swipeGuru.eCurrentSwipe = SWIPE_FRAMEBUFFER;
    }
    return 1;
}

// Elapsed time goes only to the audio, which would otherwise not be serviced from this handler;
// the swipe itself reads the game clock.
void Swipe_UpdateHandler(uint32_t, float a_fElapsedTime)
{
    Audio_Update(a_fElapsedTime);
    Swipe_Update();
}

int Swipe_Update()
{
    const float t = Mn_f32GetSeconds() - _swipeGuru.fStartTime;
    const bool bAnimated = _swipeGuru.eCurrentSwipe == SWIPE_ANIMATED;
    if (bAnimated)
    {
        Swipe_UpdateAnimatedSwipe();
    }
    else
    {
        Swipe_UpdateFrameBufferSwipe(t);
    }
    if (_swipeGuru.eappdirmodeNext != APPDIR_MODE_NULL)
    {
        // An animated swipe hands over at fUpdateSwitchLength and a dissolve only once its time is
        // past. For the ball that is 0.5 of its 1.0 seconds, so it is still being drawn when the
        // next mode is requested.
        const bool bDue = t > _swipeGuru.fTotalTime ||
                          (bAnimated && t >= AnimatedSwipeScript[Swipe_kBall].fUpdateSwitchLength);
        if (bDue)
        {
            AppDir_appdir.RequestMode(_swipeGuru.eappdirmodeNext);
            // Clearing the stored mode makes the request happen once; later updates of the same
            // swipe find nothing pending.
            _swipeGuru.eappdirmodeNext = APPDIR_MODE_NULL;
        }
    }
    return 1;
}

// Moves the alpha clock and turns it into one byte per layer for Swipe_DrawAnimated.
void _updateAlphaAnimation(float a_fStep)
{
    Swipe_structRWModel& model = _swipeGuru.AmimatedGuru.model;
    const float fTotal = _swipeGuru.fTotalTime;
    // Held at the end of the swipe, so u stays at or below 1 and f at or below the tables' last
    // frame, 70.
    sAnimAlphaTime = std::fmin(sAnimAlphaTime + a_fStep, fTotal);
    const int iLayers = model.iNumAtomics < Swipe_kNumLayers ? model.iNumAtomics : Swipe_kNumLayers;
    // A swipe of no length (the logo row) shows nothing rather than dividing by zero.
    if (!(fTotal > 0.0f))
    {
        for (int i = 0; i < iLayers; ++i)
        {
            model.mAlphaVal[i] = 0;
        }
        return;
    }
    const float u = sAnimAlphaTime / fTotal;
    const int f = static_cast<int>(Swipe_kAlphaFrames * u);
    for (int i = 0; i < iLayers; ++i)
    {
        // The fraction is cut off: sGleam's 0.688 at a quarter of the timeline becomes 175.
        model.mAlphaVal[i] = static_cast<unsigned char>(255.0f * _alphaAt(sAlphaAnims[i], u, f));
    }
}

// A start time of 0 marks that no swipe has begun yet. The end is exclusive, so a swipe of length
// 0 never counts as running.
int Swipe_DoDrawSwipe()
{
    const float t = Mn_f32GetSeconds() - _swipeGuru.fStartTime;
    return _swipeGuru.fStartTime > 0.0f && t < _swipeGuru.fTotalTime ? 1 : 0;
}

// Keeps the kind of the last swipe after it ends, so it does not tell whether one is running.
Swipe_enumTypes Swipe_GetCurrentSwipeType()
{
    return _swipeGuru.eCurrentSwipe;
}

void Swipe_Draw(_ZUDRender_tScene*)
{
    // No camera is current outside a camera update, and then nothing is drawn.
    RwCamera* pcamera = RwCameraGetCurrentCamera();
    if (pcamera == nullptr)
    {
        return;
    }
    if (_swipeGuru.eCurrentSwipe == SWIPE_ANIMATED)
    {
        _DrawAnimatedSwipe(pcamera);
    }
    else
    {
        Swipe_RenderRasterPreview(pcamera);
    }
}
