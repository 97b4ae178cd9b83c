#pragma once
// The sample park's collision world as the stadium's, loaded once for a benchmark program.

#include <cstdint>
#include <vector>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwEngine.h"
#include "src/game/CollPlayfield.h"
#include "src/render/Playfield.h"
#include "src/stream/AssetStreams.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamPlugins.h"
#include "tools/mkdisc/assets/Ballpark.h"

inline bool _LoadSamplePark()
{
    static bool loaded = false;
    if (loaded)
        return true;
    if (!(RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768) && RpWorldPluginAttach() &&
          RpCollisionPluginAttach() && RpUserDataPluginAttach() && RpMatFXPluginAttach() &&
          StreamAssets_Attach() && RwEngineOpen(nullptr) && RwEngineStart()))
        return false;
    static std::vector<uint8_t> bytes = MkAssets_BallparkBytes(MkAssets_kSamplePark);
    loaded = CollPlayfield_ReadWorld(bytes.data(), bytes.size());
    return loaded;
}
