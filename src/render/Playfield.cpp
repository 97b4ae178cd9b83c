/*
 * Loads the stadium in steps and keeps it in one global, PF_Playfield. The caller feeds each
 * answer of PF_LoadPlayfield back in until it gets 0, which is both the start and the finished
 * state. Unloading takes the model out of the world and forgets the pointers got from the resource
 * manager, without destroying what they point to.
 */
#include "src/render/Playfield.h"

#include "platform/kernel/Diag.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "src/anim/Crowd.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/render/RenderGame.h"

PF_stPlayField PF_Playfield = {};

int PF_LoadPlayfield(int a_iLoadPFState, void*)
{
    switch (a_iLoadPFState)
    {
    case 0: return 3;
    case 3:
    {
        ClResource* pResources = Mn_GetResources();
        PF_Playfield.pRpClumpPlayfield =
            pResources != nullptr ? pResources->getModel(PF_STADIUM_MODEL_SLOT) : nullptr;
        PF_Playfield.prpworldCollision =
            pResources != nullptr ? pResources->getWorldBsp() : nullptr;
        return 4;
    }
    case 4: return 5;
    case 5: _PF_InitPlayfield(); return 7;
    case 7: return 0;
    default: return a_iLoadPFState;
    }
}

void _PF_InitPlayfield()
{
    RpClump* pClump = PF_Playfield.pRpClumpPlayfield;
    RwFrame* pFrame = pClump != nullptr ? RpClumpGetFrame(pClump) : nullptr;
    if (pFrame == nullptr)
    {
        DIAG("no stadium model to place: the stadium pass stays empty");
        // Forgotten so that PF_UnLoadPlayfield does not remove a clump that was never added.
        PF_Playfield.pRpClumpPlayfield = nullptr;
        return;
    }
    if (RpWorld* pWorld = Mn_GetWorldMain())
    {
        RpWorldAddClump(pWorld, pClump);
    }
    RpClumpForAllAtomics(pClump, RwUtil_TurnOffLightingCB, nullptr);
    // The model is in feet with z up; the kit's world is in centimetres with y up.
    RwFrameRotate(pFrame, &RwUtil_RwV3dXAxis, -90.0f, rwCOMBINEREPLACE);
    // The turn replaces whatever the frame held, so placing twice does not add up; the scale
    // follows it. A point 10 feet up, (0, 0, 10), turns to (0, 10, 0) and becomes about (0, 304.8,
    // 0).
    RwFrameScale(pFrame, &RwUtil_RwV3dScaleFeetToCm, rwCOMBINEPOSTCONCAT);
    PF_SetTextureMipFilters();
}

void PF_UnLoadPlayfield()
{
    RpWorld* pWorld = Mn_GetWorldMain();
    if (pWorld != nullptr && PF_Playfield.pRpClumpPlayfield != nullptr)
    {
        RpWorldRemoveClump(pWorld, PF_Playfield.pRpClumpPlayfield);
    }
    PF_Playfield.pRpClumpPlayfield = nullptr;
    Crowd_destroy();
    PF_Playfield.prpworldCollision = nullptr;
}

void PF_SetTextureMipFilters() {}
