#include "src/anim/Bat.h"

#include "platform/kernel/Diag.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwSky.h"
#include "src/anim/Char.h"
#include "src/anim/DataBody.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/SkinRender.h"
#include "src/texture/TexUpload.h"

Bat_structBat Bat_batGame = {};
Bat_structBat Bat_batOnDeck = {};
int Bat_iDrawn = 0;
Bat_Position Bat_apositionSwingRecord[BAT_SWING_RECORDS] = {};

namespace
{
constexpr int _kHandleJoint = 1;
constexpr float _kInViewRadiusFeet = 3.0f;
}  // namespace

void Bat_Init(Bat_structBat* pbat)
{
    *pbat = Bat_structBat{};
    auto* pblock = static_cast<Matrix4x4_tMatrix*>(Mem_Alloc("Bat Matrix", 128));
    if (pblock == nullptr)
    {
        DIAG("bat: no room for the block \"Bat Matrix\"");
        return;
    }
    pbat->pm4LastBat = pblock;
    pbat->pm4LastBat2 = pblock + 1;
}

void Bat_Update(Bat_structBat*) {}

void Bat_Animate(Bat_structBat*, _DrawSkin_tDrawSkin* pdrawskin, float fElapsed)
{
    if (pdrawskin == nullptr || !DrawSkinRW_bInCameraTest(pdrawskin))
    {
        return;
    }
    DataBody_RwDrawSkinAnimateBat(pdrawskin, fElapsed);
    if (pdrawskin->pRwFrameDrawSkin != nullptr)
    {
        RwMatrix* pm = RwFrameGetMatrix(pdrawskin->pRwFrameDrawSkin);
        pm->pos = KitCam_GameToKit(pdrawskin->vector3Position);
        RwFrameUpdateObjects(pdrawskin->pRwFrameDrawSkin);
    }
}

void Bat_Draw(Bat_structBat*, _DrawSkin_tDrawSkin* pdrawskin, Ren_tRender*)
{
    if (pdrawskin == nullptr)
    {
        return;
    }
    pdrawskin->bDoDrawShadow = 1;
    // A bat whose body was not updated this frame is drawn where it stands: its pose is brought
    // up to date by no time, never moved on by the on-demand step of a joint query.
    if (!DrawSkin_bUpdateDone(pdrawskin))
    {
        DrawSkin_AnimUpdate(pdrawskin, 0.0f);
    }
    Vector3_tVector handle;
    DrawSkin_GetJointPosition(pdrawskin, _kHandleJoint, &handle);
    // The view test is the application's camera, whichever scene (or shadow texture) is being
    // drawn into.
    RwCamera* pcamera = GameCam_prwcamera != nullptr ? GameCam_prwcamera : Mn_GetCamera3DShell();
    const ClResource* presources = Mn_GetResources();
    const bool bCreatePlayer = presources != nullptr && presources->mCreatePlayerHeadsAreLoaded;
    const bool bVisible =
        bCreatePlayer || (pcamera != nullptr &&
                          !Camera_RW_IsObjectOutsideFrustrum(&handle, _kInViewRadiusFeet, pcamera));
    if (!bVisible)
    {
        return;
    }
    RpClump* pmodel = pdrawskin->pRpClump;
    const bool bBegan = !PS2TexUpload_IsBatchInProgress();
    if (bBegan)
    {
        PS2TexUpload_BeginBatchUpload();
        if (pmodel != nullptr)
        {
            RpClumpForAllAtomics(pmodel, PS2TexUpload_AddAtomicTexturesToBatch, nullptr);
        }
        PS2TexUpload_UploadBatch();
        RpSkinStartModel();
    }
    const Char_tCharacter* pcharacter = GameDraw_pcharacterCurrentDraw;
    if (pcharacter != nullptr &&
        (pcharacter->body.iLOD != 0 || pcharacter->body.anim.drawSkin.bDoDrawShadow))
    {
        RpSkinForceSmallMipLevel(1);
    }
    RwFrame* pmodelframe = pmodel != nullptr ? RpClumpGetFrame(pmodel) : nullptr;
    const bool bAttach = pmodelframe != nullptr && pdrawskin->pRwFrameDrawSkin != nullptr;
    if (bAttach)
    {
        RwFrameAddChild(pdrawskin->pRwFrameDrawSkin, pmodelframe);
    }
    if (DrawSkin_Draw(pdrawskin) == DrawSkin_ErrDrawn)
    {
        ++Bat_iDrawn;
    }
    if (bAttach)
    {
        RwFrameRemoveChild(pmodelframe);
    }
    if (bBegan)
    {
        PS2TexUpload_EndBatchUpload();
    }
}

void Bat_GetHeldBatPosition(Char_tCharacter* pcharacter, Bat_Position* pout)
{
    _DrawSkin_tDrawSkin* pdrawskin = pcharacter->body.anim.pDrawSkinBat;
    if (pdrawskin == nullptr || pdrawskin->pAnimSeq == nullptr ||
        pdrawskin->pAnimSeq->pMatrix4x4Saved == nullptr ||
        static_cast<uint32_t>(_kHandleJoint) >= pdrawskin->pAnimSeq->u32MaplistSize)
    {
        // No bat in his hands (no bat data): an upright bat at his feet, out of every zone.
        pout->vectorOrigin = pcharacter->vectorPosition;
        pout->vectorDirection = {0.0f, 0.0f, 1.0f};
        return;
    }
    // The handle joint's frame: its position is the knob, its second row the axis toward the
    // barrel. Reading the position brings the bat's pose up to this frame first.
    DrawSkin_GetJointPosition(pdrawskin, _kHandleJoint, &pout->vectorOrigin);
    const Matrix4x4_tMatrix& m = pdrawskin->pAnimSeq->pMatrix4x4Saved[_kHandleJoint];
    Vector3_tVector direction = {m.aaf[1][0], m.aaf[1][1], m.aaf[1][2]};
    if (Vector3_Length(&direction) <= 0.0f)
    {
        direction = {0.0f, 0.0f, 1.0f};
    }
    Vector3_Unitize(&direction);
    pout->vectorDirection = direction;
}
