#pragma once
// The console skinned-mesh renderer's entry points that the skin plugin and the bodies call.

#include "platform/gs/Gs.h"
#include "platform/rw/RwTypes.h"
#include "src/render/SkinGenericVector.h"

struct RxPipelineNode;
struct RxPipelineNodeParam;
struct RpAtomic;
struct RpGeometry;
struct RwCamera;
struct RwTexture;
struct RenMesh_Model;

// One blended matrix as the vector units take it (five quadwords, streamed by the cached
// chains): the X, Y and W rows of its pose-to-screen transform, each with the unpacking offset
// of the packed positions folded into its translation, then the directional light's direction
// and the hemisphere axis in its pose space (normalised, scaled by 1/32768, the unpacking
// correction of the packed normals in the fourth element).
struct pipelineMatrix
{
    float matrix[3][4];
    float lightData[2][4];
};
static_assert(sizeof(pipelineMatrix) == 80);

namespace SkinGeneric
{
// The skin pipeline's node body: hands the atomic (the pipeline's data) to the console
// renderer when the geometry's blob (or, without one, the skin platform) is the console's;
// any other platform answers 0, a node failure.
RwBool AtomicAllInOneNode(RxPipelineNode* self, const RxPipelineNodeParam* params);
}  // namespace SkinGeneric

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
// The blended matrices of the atomic being drawn. The cached chains point into this one buffer,
// so it lives in packet memory and keeps its address while the packet memory is not reset.
constexpr int PMBUFF_ENTRIES = 256;
pipelineMatrix* pmbuff();
// Its packet-memory address; 0 when the packet memory is exhausted.
uint32_t pmbuffAddr();
// The camera's depth scale and shift: z = gScale / W + depth shift.
extern float gScale;
extern float gShift;
extern RwTexture* g_envMapTexture;

// The renderer's global set-up, run when the skin plugin opens.
void GlobalInit();
// Draws the skinned atomic unless its geometry has no vertex or no blob; answers 1.
RwBool AtomicAllInOneNode(RpAtomic* atomic, RpGeometry* geometry);
// Draws one atomic's blob: blended matrices, both units' transforms, the strips and the
// environment pass, with the scratchpad saved and restored around it.
void AtomicTestRender(RpAtomic* atomic, RpGeometry* geometry);
// Builds the two cached DMA chains of every submesh (dma_chains); false when packet memory
// runs out (the chains built so far are freed again).
bool CacheDMAChains(RenMesh_Model* model);
// The model's blended matrices into out (numBlendedMatrices entries) from the bone matrices in
// unit-0 memory (four quadwords each from address 0), the per-camera matrices and the
// lighting axes; the left 3x3 block of each `matrix` stored transposed (the drawing swaps it
// back).
void CalcBlendedMatrices_PS2(const RenMesh_Model* model, pipelineMatrix* out);
// Decode packets sent since start (tests).
uint32_t DecodePacketsSent();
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
// The environment-map texture of the skinned models' second pass (null: none).
void RpSkinSetEnvMapTexture(RwTexture* pTexture);
RwTexture* RpSkinGetEnvMapTexture();
