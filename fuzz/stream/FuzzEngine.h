#pragma once
// The engine every fuzz target runs against: started once, with start-up's plugins attached
// (and, for the extension target, a few plugins with exact-size readers).

#include "platform/rw/RpToolkits.h"
#include "platform/rw/RwEngine.h"
#include "src/render/MatProp.h"
#include "src/render/Skin.h"
#include "src/stream/StreamPlugins.h"

inline bool FuzzEngine_Start(void (*attachMore)())
{
    if (!RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768))
        return false;
    RpPDSPluginAttach(7);
    for (RwUInt32 pipe = 0; pipe < rpPDS_PIPE_COUNT; ++pipe)
        RpPDSRegisterPipe(pipe);
    if (!(RtAnimInitialize() && RpWorldPluginAttach() && RpHAnimPluginAttach() &&
          RpSkinPluginAttach() && RpCollisionPluginAttach() && RpUserDataPluginAttach() &&
          RpMatFXPluginAttach() && matProp_PluginAttach() >= 0 && RpDMorphPluginAttach() &&
          RpPTankPluginAttach() && ZUDTexturePluginAttach()))
        return false;
    if (attachMore != nullptr)
        attachMore();
    return RwEngineOpen(nullptr) && RwEngineStart();
}
