// The stadium passes of the game frame and the renderer's loading stage: the parts of the render
// contexts that read the game's state (the mode, the broadcast camera, the side at bat's options,
// the main world and the resource manager).

#include <cstdint>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RxPipeline.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "src/render/BGEmitter.h"
#include "src/render/DynamicObjects.h"
#include "src/render/PMEmitter.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/Playfield.h"
#include "src/render/RenderGame.h"
#include "src/core/resource/Resource.h"
#include "src/render/Shadow.h"

namespace
{

constexpr RwUInt32 _kWorldFlagsPrelit = rpGEOMETRYPRELIT | rpGEOMETRYMODULATEMATERIALCOLOR;  // 0x48
constexpr int _kStadiumAtomics = 4;
constexpr int _kStadiumAtomicsPitchView = 2;

int _iPlayfieldState = 0;

void _SetState(RwRenderState state, uintptr_t value)
{
    RwRenderStateSet(state, reinterpret_cast<void*>(value));
}

// Cull none, nearest filter, Z test and write on, source-alpha blending; world geometry pre-lit.
void _WorldStates()
{
    _SetState(rwRENDERSTATECULLMODE, rwCULLMODECULLNONE);
    _SetState(rwRENDERSTATETEXTUREFILTER, 1);
    _SetState(rwRENDERSTATEZTESTENABLE, 1);
    _SetState(rwRENDERSTATEZWRITEENABLE, 1);
    _SetState(rwRENDERSTATESRCBLEND, rwBLENDSRCALPHA);
    _SetState(rwRENDERSTATEDESTBLEND, rwBLENDINVSRCALPHA);
    if (RpWorld* pWorld = Mn_GetWorldMain())
    {
        pWorld->flags = _kWorldFlagsPrelit;
    }
}

// From behind the plate in the pitch view the far half of the stadium is never seen.
bool _PitchViewFromBehindPlate()
{
    if (AppDir_appdir.GetCurrentMode() != APPDIR_MODE_GAME ||
        GameCam_GetState() != GAMECAM_STATE_PITCH)
    {
        return false;
    }
    const Game_tUserOptions* options =
        Team_pteamOffense != nullptr ? Team_pteamOffense->poptions : nullptr;
    return options == nullptr || options->ePitchCam != GAMECAM_PITCHCAM_PITCHER;
}

}  // namespace

void Ren_PS2RenderStadiumClump(RpClump* pClump)
{
    if (pClump == nullptr)
    {
        return;
    }
    const int limit = _PitchViewFromBehindPlate() ? _kStadiumAtomicsPitchView : _kStadiumAtomics;
    for (RwInt32 i = 0; i < pClump->atomics.count && i < limit; ++i)
    {
        auto* atomic = static_cast<RpAtomic*>(pClump->atomics.items[i]);
        if ((atomic->object.object.flags & rpATOMICRENDER) != 0)
        {
            RpAtomicRender(atomic);
        }
    }
}

void Ren_RenderWorld(Ren_tRender* a_pRender)
{
    if (a_pRender == nullptr || !a_pRender->bInitDone)
    {
        return;
    }
    _WorldStates();
    RpSkyTexCacheFlush();
    PS2AtomicPipe_BeginUpdate();
    Ren_PS2RenderStadiumClump(PF_Playfield.pRpClumpPlayfield);
    PS2AtomicPipe_EndUpdate();
    // The sky never decompresses and keeps to its small mip levels.
    const int decompression = PS2AtomicPipe_GetTexDecompMode();
    PS2AtomicPipe_SetTexDecompMode(0);
    PS2AtomicPipe_SetMipmapMode(1);
    _DrawDynamicSkyObjects(0);
    PS2AtomicPipe_SetMipmapMode(0);
    _DrawLoadableDynamicObjects(7);
    BGEmitter_Render();
    PMEmitter_Render();
    PS2AtomicPipe_SetTexDecompMode(decompression);
    RpSkyTexCacheFlush();
}

void Ren_RenderWorldAlpha()
{
    if (!Ren_AlphaSort)
    {
        return;
    }
    _WorldStates();
    RenderAlphaSortedAtomics();
}

void Ren_RenderWorldShadows(int iFrame)
{
    _WorldStates();
    if (pShadowWorld != nullptr)
    {
        Shadow_RenderWorld(pShadowWorld, 1, Ren_pRpLightDirectionalA, iFrame);
    }
}

int Ren_Load(int a_siInitState, void* pGameSettings)
{
    switch (a_siInitState)
    {
    case 0: return 1;
    case 1:
        _iPlayfieldState = PF_LoadPlayfield(_iPlayfieldState, pGameSettings);
        return _iPlayfieldState != 0 ? 1 : 0;
    default: return a_siInitState;
    }
}

void Ren_Unload()
{
    PF_UnLoadPlayfield();
}
