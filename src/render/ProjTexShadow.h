#pragma once
// Projected-texture shadows: a shadow camera renders one character's silhouette from the sun's
// direction into a small texture, then darkens the receiving ground and stadium triangles under
// the character through that texture. Kit space: centimetres, y up.

#include "platform/rw/RpCollision.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwTypes.h"

struct RwCamera;
struct RwRaster;
struct RwTexture;
struct RpWorld;

using RxObjSpace3DVertex = RwIm3DVertex;

// Most receiver vertices one shadow draws (22 triangles).
constexpr unsigned int kShadowMaxVertices = 66;

struct tagShadowVertexBuffer
{
    unsigned int count;  // vertices in use, a multiple of 3
    unsigned int size;
    RxObjSpace3DVertex vertices[kShadowMaxVertices];
};

// dwFlags: bits 0-3 index c_texSize; 0x10-0x40 blur passes; render large and resample to half
// size; fade with depth.
constexpr unsigned int kShadowFlagSizeMask = 0xF;
constexpr unsigned int kShadowFlagBlurMask = 0xF0;
constexpr unsigned int kShadowFlagResample = 0x100;
constexpr unsigned int kShadowFlagFade = 0x200;

struct tagProjTexShadowCam
{
    int iLastFrame;
    int iFrameRate;
    RwCamera* pCamera;
    RwRaster* pShadowRaster;
    RwRaster* pLargeRaster;
    RwRaster* pSmallRaster;
    RwCamera* pIPCamera;
    RwRaster* pIPRaster;
    RpIntersection shadowRegion;
    RwSphere boundingSphere;
    RwMatrix invMatrix;
    RwV3d atVector;
    unsigned int dwFlags;
    unsigned char iBlurLevel;
    float fFadeDistance;
    float fShadowRange;
    unsigned char cShadowStrength;
    RwV3d prevPosition;
    tagShadowVertexBuffer vb;
};

struct tagProjTexShadow_Data
{
    RwCamera* pCamera32;
    RwCamera* pCamera64;
    RwCamera* pCamera128;
    RwCamera* pCamera256;
    RwRaster* pIPRaster32;
    RwRaster* pIPRaster64;
    RwRaster* pIPRaster128;
    RwRaster* pIPRaster256;
    RwTexture* pDefaultShadowTexture;
    unsigned int ditherState;
};

extern const int c_texSize[16];
extern tagProjTexShadow_Data g_projTexShadowData;
// The synthesizer's alpha-test bits saved while a shadow texture is drawn.
extern unsigned int AlphaTest;

// Camera-texture rasters: 16-bit, no memory of their own, kept resident in the texture cache.
constexpr int kShadowRasterFlags = 0x185;

int ProjTexShadow_Init();
void ProjTexShadow_Shutdown();
// Shared per size (32, 64, 128 or 256), made on first use; other sizes or failures: null.
RwRaster* ProjTexShadow_GetIPRaster(int shadowRasterSize);
RwCamera* ProjTexShadow_GetIPCamera(int shadowRasterSize);
void ShadowCameraDestroy(RwCamera* pShadowCamera);

int ProjTexShadow_InitCamera(tagProjTexShadowCam* pShadowCam, unsigned int dwFlags,
                             float fShadowRange, float fShadowStrength);
void ProjTexShadow_ShutdownCamera(tagProjTexShadowCam* pShadowCam);
void ProjTexShadow_SetCameraPosition(tagProjTexShadowCam* pShadowCam, const RwMatrix* pDirection,
                                     const RwSphere* pBoundingSphere);

void ProjTexShadow_CameraInitUpdate(tagProjTexShadowCam* pShadowCam, int iFrame);
int ProjTexShadow_CameraBeginUpdate(tagProjTexShadowCam* pShadowCam);
void ProjTexShadow_CameraEndUpdate(tagProjTexShadowCam* pShadowCam);
int ProjTexShadow_CameraDeinitUpdate(tagProjTexShadowCam* pShadowCam);
void ProjTexShadow_ApplyEffects(tagProjTexShadowCam* pShadowCam);

void ProjTexShadow_BeginRender();
void ProjTexShadow_Render(tagProjTexShadowCam* pShadowCam, RpWorld* pWorld, int iUnused);
void ProjTexShadow_EndRender();

int ShadowRasterResample(RwRaster* pDestRaster, RwRaster* pSourceRaster, RwCamera* pCamera);
int ShadowRasterBlur(RwRaster* pShadowRaster, RwRaster* pTempRaster, RwCamera* pCamera,
                     unsigned int numPass);
void Im2DSetVertex(RwIm2DVertex* vertex, float x, float y, float z, float u, float v,
                   float recipCamZ);

// Adds one receiver triangle (world positions) to the buffer; 1 when added.
int ProjTexShadow_CreateIm3dTriVerts(tagProjTexShadowCam* pShadowCam, const RwV3d* pV0,
                                     const RwV3d* pV1, const RwV3d* pV2);
// The ground quad under the region sphere, 1 cm up.
void _ProjTexShadow_CreatePlanarGeometry(tagProjTexShadowCam* pShadowCam);

// The synthesizer's scissor (register 0x40) and frame-buffer alpha (register 0x4A), written
// through the kit's packet chain in order with the drawing. The scissor value packs the
// rectangle inside the camera's raster, kept `margin` texels off its edges.
unsigned long long _CameraScissorValue(const RwCamera* pCamera, unsigned int margin);
void _CameraSetScissor(RwCamera* pCamera, unsigned int margin);
void _SetFrameBufferAlpha(unsigned char fba);
