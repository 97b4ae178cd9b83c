// The console skinned-mesh renderer: its global set-up, the start of a model (per-camera
// matrices, the unit-1 code once per camera per frame) and the per-model flags.

#include "src/render/SkinRender.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Vu.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "src/render/SkinGeneric.h"
#include "src/render/SkinLighting.h"
#include "src/render/vu/VuPrograms.h"
#include "src/texture/MipmapTex0.h"
#include "src/texture/TexDecomp.h"

namespace SkinGeneric::PS2
{

tPerFrameData PerFrameData;
float gScale = 0.0f;
float gShift = 0.0f;
RwTexture* g_envMapTexture = nullptr;

namespace
{

// The synthesizer's depth range (24-bit Z buffer), as the kit's own pipelines use it.
constexpr float kDepthMax = 16777215.0f;
// Screen scale of the environment-map coordinates, divided by the projection's x and y scale.
constexpr float kEnvMapScale = 0.000971704f;
// Spin limit of the waits before a microprogram upload.
constexpr uint32_t kDmaWaitRounds = 0x2000000;
// The DMA channels this renderer drives itself; their completion interrupts stay masked while
// it does so the kit's handlers never see its transfers.
constexpr uint32_t kOwnChannels = (1u << DMA_CH_VIF0) | (1u << DMA_CH_VIF1) | (1u << DMA_CH_GIF) |
                                  (1u << DMA_CH_FROMSPR) | (1u << DMA_CH_TOSPR);

bool _bSmallMip = false;
bool _bFlatShade = false;
RwUInt32 _lastRenderFrame = ~0u;
Gs_tQword _renderState[PS2TEXDECOMP_RENDERSTATE_QWORDS];

// Builds the decompressor's render-state packet into the private buffer instead of the kit's
// packet stream (it is sent later, after decode packets).
void _CaptureRenderState()
{
    uint64_t p[2 * PS2TEXDECOMP_RENDERSTATE_QWORDS];
    const int n = PS2TexDecomp_BuildRenderStatePacket(p, 0);
    for (int i = 0; i < n && i < PS2TEXDECOMP_RENDERSTATE_QWORDS; ++i)
        _renderState[i] = {p[2 * i], p[2 * i + 1]};
}

void _UploadVU1Program()
{
    const uint32_t oldMask = Dma_GetInterruptMask();
    Dma_SetInterruptMask(oldMask & ~kOwnChannels);
    while (Vu_IsBusy(VU0) || Vu_IsBusy(VU1))
    {
    }
    (void)Dma_Wait(DMA_CH_VIF1, kDmaWaitRounds);
    if (const uint32_t chain = VU1Program())
        Dma_WalkVif1(chain);
    // The kit reloads its own unit-1 code before its next use.
    skyUploadedCode = 0;
    (void)Dma_Wait(DMA_CH_VIF1, kDmaWaitRounds);
    Dma_SetInterruptMask(oldMask);
}

GenericMatrix44 _Diag(float a, float b, float c, float d)
{
    GenericMatrix44 m{};
    m.m[0][0] = a;
    m.m[1][1] = b;
    m.m[2][2] = c;
    m.m[3][3] = d;
    return m;
}

}  // namespace

void ComputeCameraData(const RwCamera* camera, tPerCameraData* pData)
{
    RwMatrix cam;
    if (RwFrame* frame = RwCameraGetFrame(camera))
        cam = *RwFrameGetLTM(frame);
    else
        RwMatrixSetIdentity(&cam);
    GenericMatrix44& wv = pData->world_to_view_transposed;
    const RwV3d* axes[3] = {&cam.right, &cam.up, &cam.at};
    for (int r = 0; r < 3; ++r)
    {
        const RwV3d& a = *axes[r];
        wv.m[r][0] = a.x;
        wv.m[r][1] = a.y;
        wv.m[r][2] = a.z;
        wv.m[r][3] = -(a.x * cam.pos.x + a.y * cam.pos.y + a.z * cam.pos.z);
    }
    wv.m[3][0] = wv.m[3][1] = wv.m[3][2] = 0.0f;
    wv.m[3][3] = 1.0f;

    const RwV2d r = camera->recipViewWindow, o = camera->viewOffset;
    const float n = camera->nearPlane, f = camera->farPlane;
    GenericMatrix44& vp = pData->view_to_proj_transposed;
    vp = GenericMatrix44{};
    vp.m[0][0] = -r.x;
    vp.m[0][2] = r.x * o.x;
    vp.m[0][3] = -r.x * o.x;
    vp.m[1][1] = r.y;
    vp.m[1][2] = r.y * o.y;
    vp.m[1][3] = -r.y * o.y;
    const bool bParallel = camera->projectionType == rwPARALLEL;
    if (bParallel)
    {
        vp.m[2][2] = 1.0f / (f - n);
        vp.m[2][3] = -n / (f - n);
        vp.m[3][3] = 1.0f;
    }
    else
    {
        vp.m[2][2] = f / (f - n);
        vp.m[2][3] = -f * n / (f - n);
        vp.m[3][2] = 1.0f;
    }
    // The kit keeps no depth scale on its cameras: the one its pipelines use, depth D at the
    // near plane and 0 at the far one (z = D f n / ((f - n) W) - D n / (f - n)), with the
    // constant term carried in the shift beside the camera's own zShift.
    gScale = kDepthMax * f * n / (f - n);
    gShift = camera->zShift - kDepthMax * n / (f - n);

    const RwRaster* fb = camera->frameBuffer;
    const float w = fb != nullptr ? float(RwRasterGetWidth(fb)) : 0.0f;
    const float h = fb != nullptr ? float(RwRasterGetHeight(fb)) : 0.0f;
    pData->proj_to_viewport_transposed = _Diag(w / 2.0f, -h / 2.0f, 1.0f, 1.0f);
    pData->raw_pose_to_pose = _Diag(1.0f / 64.0f, 1.0f / 64.0f, 1.0f / 64.0f, 1.0f);

    GenericMatrix44 p;
    GenericMatrix44_Multiply(&p, &pData->proj_to_viewport_transposed, &vp);
    pData->fEnvMapScaleS = p.m[0][0] != 0.0f ? kEnvMapScale / p.m[0][0] : 0.0f;
    pData->fEnvMapScaleT = p.m[1][1] != 0.0f ? -kEnvMapScale / p.m[1][1] : 0.0f;
}

void GlobalInit()
{
    RpSkinSetLightingParams(nullptr);
    PS2TexDecomp_Init();
}

void StartModel()
{
    _bSmallMip = false;
    _bFlatShade = false;
    _rwDMAForceBufferSwap();
    _rwDMAForceBufferSwap();

    const RwUInt32 frame = RwEngineGetRenderFrame();
    tPerCameraData& cd = PerFrameData.CameraData;
    if (frame != _lastRenderFrame)
    {
        _lastRenderFrame = frame;
        cd.pRWCamera = nullptr;
        _CaptureRenderState();
    }
    const RwCamera* camera = RwCameraGetCurrentCamera();
    if (camera == nullptr || camera == cd.pRWCamera)
        return;
    cd.pRWCamera = camera;
    ComputeCameraData(camera, &cd);
    _CaptureRenderState();
    _UploadVU1Program();
}

void ForceSmallMipLevel(RwBool bForceSmall)
{
    _bSmallMip = (bForceSmall & 1) != 0;
    _bFlatShade = (bForceSmall & 2) != 0;
}

void SetEnvMapTexture(RwTexture* pTexture)
{
    g_envMapTexture = pTexture;
}

bool SmallMipLevel()
{
    return _bSmallMip;
}

bool FlatShade()
{
    return _bFlatShade;
}

const Gs_tQword* CapturedRenderState()
{
    return _renderState;
}

}  // namespace SkinGeneric::PS2

void SkinGenericNewFrame()
{
    SkinGeneric::PS2::PerFrameData.CameraData.pRWCamera = nullptr;
}

void RpSkinStartModel()
{
    SkinGeneric::PS2::StartModel();
}

void RpSkinForceSmallMipLevel(RwBool bForceSmall)
{
    SkinGeneric::PS2::ForceSmallMipLevel(bForceSmall);
}

void RpSkinSetEnvMapTexture(RwTexture* pTexture)
{
    SkinGeneric::PS2::SetEnvMapTexture(pTexture);
}

RwTexture* RpSkinGetEnvMapTexture()
{
    return SkinGeneric::PS2::g_envMapTexture;
}
