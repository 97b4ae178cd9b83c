#pragma once
// The sample park's collision world as the stadium's, on a kit engine of its own: made by one
// benchmark and gone with it, so that the next (a whole game's start among them) finds the kit
// closed.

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

class SamplePark final
{
public:
    SamplePark()
    {
        m_bEngine = RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768) &&
                    RpWorldPluginAttach() && RpCollisionPluginAttach() &&
                    RpUserDataPluginAttach() && RpMatFXPluginAttach() && StreamAssets_Attach() &&
                    RwEngineOpen(nullptr) && RwEngineStart();
        if (!m_bEngine)
            return;
        // (The park's bytes are the generator's: the same for every benchmark.)
        static const std::vector<uint8_t> bytes = MkAssets_BallparkBytes(MkAssets_kSamplePark);
        m_bLoaded = CollPlayfield_ReadWorld(bytes.data(), bytes.size());
    }
    ~SamplePark()
    {
        if (PF_Playfield.prpworldCollision != nullptr)
            RpWorldDestroy(PF_Playfield.prpworldCollision);
        PF_Playfield.prpworldCollision = nullptr;
        if (m_bEngine)
        {
            RwEngineStop();
            RwEngineClose();
        }
        RwEngineTerm();
    }
    SamplePark(const SamplePark&) = delete;
    SamplePark& operator=(const SamplePark&) = delete;

    bool Loaded() const
    {
        return m_bLoaded;
    }

private:
    bool m_bEngine = false;
    bool m_bLoaded = false;
};
