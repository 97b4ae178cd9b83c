// Stand-in for the skin plugin until the skin renderer is built: it registers the plugin's ids and
// data sizes so start-up can attach and report it, and a skinned atomic is handed to the skin
// renderer.

#include "src/render/RenderPluginsStandIn.h"

#include "platform/rw/RpWorld.h"
#include "src/stream/StreamPlugins.h"

namespace
{

RwBool _SkinAlways(void*, RwInt32, RwInt32)
{
    return 1;
}

// The skin plugin takes over rendering of the atomic it is given.
RwBool _SkinRights(void* object, RwInt32, RwInt32, RwUInt32 extraData)
{
    auto* atomic = static_cast<RpAtomic*>(object);
    atomic->pipelinePluginID = rwID_SKINPLUGIN;
    atomic->pipelineData = extraData;
    return 1;
}

}  // namespace

RwBool RpSkinPluginAttach()
{
    if (!StreamPlugins_RegisterData(rwID_SKINPLUGIN,
                                    StreamPlugins_Kind(rwPLUGINKIND_ATOMIC) |
                                        StreamPlugins_Kind(rwPLUGINKIND_GEOMETRY),
                                    8) ||
        !StreamPlugins_RegisterData(rwID_SKINNEDMESHPLUGIN,
                                    StreamPlugins_Kind(rwPLUGINKIND_GEOMETRY), 8))
        return 0;
    return RpAtomicSetStreamAlwaysCallBack(rwID_SKINPLUGIN, _SkinAlways) >= 0 &&
           RpAtomicSetStreamRightsCallBack(rwID_SKINPLUGIN, _SkinRights) >= 0;
}

RpAtomic* RpSkinAtomicSetHAnimHierarchy(RpAtomic* atomic, RpHAnimHierarchy*)
{
    return atomic;
}
