// Stand-in for the console skinned-mesh renderer until it is built: the skin pipeline's node
// draws nothing and the model and mip settings have nothing to act on yet.

#include "src/render/SkinRender.h"

void SkinGeneric::PS2::GlobalInit() {}

RwBool SkinGeneric::PS2::AllInOneNode(RxPipelineNode*, const RxPipelineNodeParam*)
{
    return 1;
}

void RpSkinStartModel() {}

void RpSkinForceSmallMipLevel(RwBool) {}
