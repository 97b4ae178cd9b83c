#pragma once
// The console skinned-mesh renderer's entry points that the skin plugin and the bodies call.

#include "platform/rw/RwTypes.h"

struct RxPipelineNode;
struct RxPipelineNodeParam;

namespace SkinGeneric::PS2
{
// The renderer's global set-up, run when the skin plugin opens.
void GlobalInit();
// The skin pipeline's node body: draws the skinned atomic it is given. Answers 1.
RwBool AllInOneNode(RxPipelineNode* self, const RxPipelineNodeParam* params);
// Hands the body's private accessory block to the renderer; a dirty block is emptied.
void SetPrivateAccessoryData();
}  // namespace SkinGeneric::PS2

// Starts a model: the renderer re-reads the textures of the batch drawn next.
void RpSkinStartModel();
// Draw only the small mip levels while set.
void RpSkinForceSmallMipLevel(RwBool bForceSmall);
