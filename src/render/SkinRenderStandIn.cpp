// Stand-in for the skin pipeline's node body until the console drawing of skinned atomics is
// built: the node draws nothing.

#include "src/render/SkinRender.h"

RwBool SkinGeneric::PS2::AllInOneNode(RxPipelineNode*, const RxPipelineNodeParam*)
{
    return 1;
}
