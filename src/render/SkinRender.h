#pragma once
// The console skinned-mesh renderer's entry points that the skin plugin and the bodies call.

#include "platform/gs/Gs.h"
#include "platform/rw/RwTypes.h"
#include "src/render/SkinGenericVector.h"

struct RxPipelineNode;
struct RxPipelineNodeParam;
struct RwCamera;
struct RwTexture;

namespace SkinGeneric::PS2
{
// The matrices of one camera, column-vector convention, recomputed when the kit's current
// camera is no longer pRWCamera.
struct tPerCameraData
{
    GenericMatrix44 world_to_view_transposed;
    GenericMatrix44 view_to_proj_transposed;
    GenericMatrix44 proj_to_viewport_transposed;       // to screen units
    GenericMatrix44 raw_pose_to_pose;                  // the scale of the packed positions
    GenericMatrix44 gmx_world_to_viewport_transposed;  // reserved, not filled
    float fEnvMapScaleS;
    float fEnvMapScaleT;
    const RwCamera* pRWCamera;  // null forces a recomputation
};

struct tPerFrameData
{
    tPerCameraData CameraData;
};

extern tPerFrameData PerFrameData;
// The camera's depth scale and shift: z = gScale / W + depth shift.
extern float gScale;
extern float gShift;
extern RwTexture* g_envMapTexture;

// The renderer's global set-up, run when the skin plugin opens.
void GlobalInit();
// The skin pipeline's node body: draws the skinned atomic it is given. Answers 1.
RwBool AllInOneNode(RxPipelineNode* self, const RxPipelineNodeParam* params);
// Hands the body's private accessory block to the renderer; a dirty block is emptied.
void SetPrivateAccessoryData();

// Start of a model: flags cleared, the kit's packets drained, the per-camera data brought up
// to date for the kit's current camera and the unit-1 code loaded once per camera per frame.
void StartModel();
// Bit 0: draw the small mip levels only; bit 1: flat shading (no texture).
void ForceSmallMipLevel(RwBool bForceSmall);
void SetEnvMapTexture(RwTexture* pTexture);
bool SmallMipLevel();
bool FlatShade();
// The texture decompressor's render-state packet as captured at the last capture (12 quadwords
// of GIF data).
const Gs_tQword* CapturedRenderState();
// The per-camera matrices for `camera` (its frame's LTM and current frame buffer); also sets
// gScale and gShift.
void ComputeCameraData(const RwCamera* camera, tPerCameraData* pData);
}  // namespace SkinGeneric::PS2

// Starts a model: the renderer re-reads the textures of the batch drawn next.
void RpSkinStartModel();
// Draw only the small mip levels while set.
void RpSkinForceSmallMipLevel(RwBool bForceSmall);
