#include <cmath>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "src/audio/Audio.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/render/RenderGame.h"
#include "src/render/Skin.h"
#include "src/render/Swipe.h"

namespace
{

constexpr int kSwipeModelSlot = 26;  // "swipe3.dff"
constexpr int kSwipeAnimSlot = 6;    // "swipe3.anm"
constexpr float kRefuseWithin = 1.0f;
constexpr float kDissolveLength = 0.5f;
constexpr float kAlphaStep = 1.0f / 120.0f;
constexpr int kSfkSwipe = 38;
constexpr int kAudioPriorityMedium = 1;
constexpr RwUInt8 kAtomicRender = 0x04;
constexpr RwInt32 kHierFlags = rpHANIMHIERARCHYUPDATEMODELLINGMATRICES |
                               rpHANIMHIERARCHYUPDATELTMS | rpHANIMHIERARCHYLOCALSPACEMATRICES;

struct AlphaKey
{
    int iFrame;  // -1 ends a table
    float fAlpha;
};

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

constexpr const AlphaKey* sAlphaAnims[Swipe_kNumLayers] = {sGleam, sZNTVLogoAlpha, sSwirl2, sSwirl1,
                                                           sBackground};

bool s_bInitialised = false;

// The alpha of one layer at u (0..1 of the timeline), f being the whole frame u falls in.
float _alphaAt(const AlphaKey* pkeys, float u, int f)
{
    float fAlpha = pkeys[0].fAlpha;
    int k = 1;
    for (; pkeys[k].iFrame >= 0; ++k)
    {
        if (pkeys[k - 1].iFrame <= f && f <= pkeys[k].iFrame)
        {
            const float u0 = static_cast<float>(pkeys[k - 1].iFrame) / Swipe_kAlphaFrames;
            const float u1 = static_cast<float>(pkeys[k].iFrame) / Swipe_kAlphaFrames;
            const float t = u1 > u0 ? (u - u0) / (u1 - u0) : 1.0f;
            fAlpha = pkeys[k - 1].fAlpha + (pkeys[k].fAlpha - pkeys[k - 1].fAlpha) * t;
            break;
        }
    }
    if (pkeys[k].iFrame < 0)
    {
        fAlpha = pkeys[k - 1].fAlpha;
    }
    return std::fmin(std::fmax(fAlpha, 0.0f), 1.0f);
}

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

RpAtomic* _SetupHAnimCB(RpAtomic* patomic, void* data)
{
    if (patomic->geometry != nullptr && RpSkinGeometryGetSkin(patomic->geometry) != nullptr)
    {
        RpSkinAtomicSetHAnimHierarchy(patomic, static_cast<RpHAnimHierarchy*>(data));
    }
    return patomic;
}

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
    RwUInt8 uiFlags = kAtomicRender;
    RpClumpForAllAtomics(pclump, RwUtil_AtomicSetRenderFlags, &uiFlags);
    pmodel->iNumAtomics = 0;
    RpClumpForAllAtomics(pclump, _MakeAtomicList, pmodel);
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
        script.mTickValue =
            kAlphaStep * script.pRpHAnimAnimation->duration / script.fTotalSwipeLength;
    }
    if (pmodel->pHAnimHier != nullptr)
    {
        RpClumpForAllAtomics(pclump, _SetupHAnimCB, pmodel->pHAnimHier);
        pmodel->pHAnimHier->flags |= kHierFlags;
        if (script.pRpHAnimAnimation != nullptr)
        {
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

void _UnloadRwModel(Swipe_structRWModel* pmodel)
{
    *pmodel = Swipe_structRWModel{};
    AnimatedSwipeScript[Swipe_kBall].pRpHAnimAnimation = nullptr;
}

RtAnimInterpolator* _ballInterpolator()
{
    RpHAnimHierarchy* phier = _swipeGuru.AmimatedGuru.model.pHAnimHier;
    return phier != nullptr ? phier->currentAnim : nullptr;
}

void Swipe_UpdateAnimatedSwipe()
{
    _updateAlphaAnimation(kAlphaStep);
    if (RtAnimInterpolator* pinterp = _ballInterpolator();
        pinterp != nullptr && pinterp->pCurrentAnim != nullptr)
    {
        RtAnimInterpolatorAddAnimTime(pinterp, AnimatedSwipeScript[Swipe_kBall].mTickValue);
        RpHAnimHierarchyUpdateMatrices(_swipeGuru.AmimatedGuru.model.pHAnimHier);
    }
}

void Swipe_UpdateFrameBufferSwipe(float t)
{
    FrameBufferSwipeGuruType& fb = _swipeGuru.FrameBufferGuru;
    if (_swipeGuru.fStartTime > 0.0f && t < _swipeGuru.fTotalTime)
    {
        fb.iAlpha = 200 - static_cast<int>(200.0f * t / _swipeGuru.fTotalTime);
        return;
    }
    fb.iAlpha = 255;
    fb.fLeftSideLoc = 0.0f;
    fb.fUpSideLoc = 0.0f;
    fb.fRightSideLoc = 1.0f;
    fb.fDownSideLoc = 1.0f;
    fb.fScale = 1.0f;
}

}  // namespace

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

int Swipe_ShutDown()
{
    if (!s_bInitialised)
    {
        return 1;
    }
    // The swipe's own camera, raster and texture are never created, so there is nothing of
    // them to release.
    _UnloadRwModel(&_swipeGuru.AmimatedGuru.model);
    s_bInitialised = false;
    return 1;
}

void Swipe_SetNextUpdateHandler(AppDir_eMode a_eappdirmodeNext, float startPercent)
{
    _swipeGuru.eappdirmodeNext = a_eappdirmodeNext;
    AppDir_appdir.RequestMode(APPDIR_MODE_SWIPE);
    Swipe_StartSwipe(SWIPE_ANIMATED, Swipe_kBall, startPercent);
}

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
        _swipeGuru.FrameBufferGuru.eCurrentSwipe = Swipe_kDissolve;
        _swipeGuru.fTotalTime = kDissolveLength;
        _swipeGuru.eCurrentSwipe = SWIPE_FRAMEBUFFER;
    }
    return 1;
}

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
        const bool bDue = t > _swipeGuru.fTotalTime ||
                          (bAnimated && t >= AnimatedSwipeScript[Swipe_kBall].fUpdateSwitchLength);
        if (bDue)
        {
            AppDir_appdir.RequestMode(_swipeGuru.eappdirmodeNext);
            _swipeGuru.eappdirmodeNext = APPDIR_MODE_NULL;
        }
    }
    return 1;
}

void _updateAlphaAnimation(float a_fStep)
{
    Swipe_structRWModel& model = _swipeGuru.AmimatedGuru.model;
    const float fTotal = _swipeGuru.fTotalTime;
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
        model.mAlphaVal[i] = static_cast<unsigned char>(255.0f * _alphaAt(sAlphaAnims[i], u, f));
    }
}

int Swipe_DoDrawSwipe()
{
    const float t = Mn_f32GetSeconds() - _swipeGuru.fStartTime;
    return _swipeGuru.fStartTime > 0.0f && t < _swipeGuru.fTotalTime ? 1 : 0;
}

Swipe_enumTypes Swipe_GetCurrentSwipeType()
{
    return _swipeGuru.eCurrentSwipe;
}

// The swipe model and the frame-buffer picture are not drawn yet.
void Swipe_Draw(_ZUDRender_tScene*) {}
