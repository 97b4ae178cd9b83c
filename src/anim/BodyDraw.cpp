// Drawing bodies: at once, or queued by uniform side so that one texture batch (the side's team
// textures, the bats, the environment map and as many skin textures as fit) serves many bodies.

#include "platform/kernel/Diag.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwSky.h"
#include "src/anim/Bat.h"
#include "src/anim/Body.h"
#include "src/anim/Char.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/render/RenderGame.h"
#include "src/render/Skin.h"
#include "src/render/SkinRender.h"
#include "src/texture/TexUpload.h"

tBodyListType gtBodyList = {};
Body_tDrawCounts Body_drawcounts = {};

namespace
{

// Beyond this squared distance (scaled square feet) skin textures use their small mip levels.
constexpr int hackTextureLodTest = 3000;
// The uniform side of a body that belongs to neither team; Body_DrawDeferred puts it in tVarious.
constexpr uint8_t _kNoTeam = 0xFF;

// Both sides of the test are squared, so no root is taken: at a scale of 1, a body 60 ft away
// gives 3600 and uses the small levels, while one 50 ft away gives 2500 and does not.
bool _bSmallMips(const _Body_tBody* pbody)
{
    return pbody->fDistanceToCamera > static_cast<float>(hackTextureLodTest);
}

RwTexture* _EnvironmentTexture()
{
    return RpSkinGetEnvMapTexture();
}

RpClump* _EnvironmentModel()
{
    ClResource* presources = Mn_GetResources();
    return presources != nullptr ? presources->getModel(DATABODY_CLUMP_ENVIRONMENT) : nullptr;
}

// Clears the caller's flag at an atomic without skin data and never sets it, so one rigid atomic
// rules out the whole model. Returning the atomic keeps RpClumpForAllAtomics going.
RpAtomic* _AtomicSkinned(RpAtomic* patomic, void* pdata)
{
    const RpGeometry* pgeometry = RpAtomicGetGeometry(patomic);
    if (pgeometry == nullptr || RpSkinGeometryGetSkin(pgeometry) == nullptr)
    {
        *static_cast<bool*>(pdata) = false;
    }
    return patomic;
}

// A model drawn on the body's skeleton: the head, the environment model. Answers whether it was
// drawn.
bool _Body_DrawClumpBodyPart(_Body_tBody* pbody, RpClump* pmodel, RwFrame* pframe,
                             RpHAnimHierarchy* phier)
{
    if (pmodel == nullptr || pframe == nullptr || phier == nullptr)
    {
        return false;
    }
    // Only a skinned model follows the skeleton; a rigid one would stand at its own frame.
    bool bSkinned = true;
    RpClumpForAllAtomics(pmodel, _AtomicSkinned, &bSkinned);
    if (!bSkinned)
    {
        return false;
    }
    // The environment model is one clump shared by the bodies, so its atomics are bound to this
    // body's hierarchy before each draw; otherwise they would keep the hierarchy of the body drawn
    // before.
    RpClumpForAllAtomics(pmodel, RwUtil_AtomicSetHierarchyForSkinAtomic, phier);
    DrawSkin_RenderClump(&pbody->anim.drawSkin, pmodel);
    return true;
}

void _Body_BodyPartAttachmentAnimate(_Body_tBodyPartAttachment* ppart)
{
    _DrawSkin_tDrawSkin* pdrawskin = ppart->pDrawSkin;
    const _DataBodyRW_tClump* pclump = ppart->pDataBodyClumpPart;
    DrawSkinRW_SetClump(pdrawskin, pclump != nullptr ? pclump->pRpClump : nullptr);
    // The hand plays on the body's own sequence, so it is given no elapsed time of its own.
    DrawSkinRW_Animate(pdrawskin, 0.0f,
                       pclump != nullptr ? pclump->psiRW2GMXJointIndexMap : nullptr);
    ppart->bAnimateDone = 1;
}

void _Body_BodyPartAttachmentDraw(_Body_tBodyPartAttachment* ppart)
{
    _DrawSkin_tDrawSkin* pdrawskin = ppart->pDrawSkin;
    const _DataBodyRW_tClump* pclump = ppart->pDataBodyClumpPart;
    RpClump* pmodel = pclump != nullptr ? pclump->pRpClump : nullptr;
    if (pmodel == nullptr || pdrawskin->pJointMap == nullptr)
    {
        return;
    }
    DrawSkinRW_SetClump(pdrawskin, pmodel);
    DrawSkin_RenderClump(pdrawskin, pmodel);
    ++Body_drawcounts.iHands;
}

// After the instance reports it was drawn: the environment model, the head and the hands.
void _DrawParts(_Body_tBody* pbody, bool bHeadAndHands)
{
    _DrawSkin_tDrawSkin* pdrawskin = &pbody->anim.drawSkin;
    ++Body_drawcounts.iBodies;
    // The result is ignored: a body without an environment model still gets its head and hands.
    _Body_DrawClumpBodyPart(pbody, _EnvironmentModel(), pdrawskin->pRwFrameDrawSkin,
                            pdrawskin->pRpHAnimHierarchy);
    // The separate head and hands are drawn at level 0 only, the same level at which Body_Animate
    // prepares the hands.
    RpClump* phead = pbody->iLOD == 0 ? pbody->mHeadData.mpModel : nullptr;
    if (phead != nullptr && bHeadAndHands)
    {
        pbody->mHeadData.setAnimData();
        if (_Body_DrawClumpBodyPart(pbody, phead, pdrawskin->pRwFrameDrawSkin,
                                    pdrawskin->pRpHAnimHierarchy))
        {
            ++Body_drawcounts.iHeads;
        }
        // Runs even when the head was refused, so that each setAnimData is matched.
        pbody->mHeadData.unsetAnimData();
    }
    if (pbody->iLOD == 0 && pbody->iType != CHAR_TYPE_UMP && bHeadAndHands)
    {
        _Body_BodyPartAttachmentDraw(&pbody->HandData.HandLeft);
        _Body_BodyPartAttachmentDraw(&pbody->HandData.HandRight);
    }
}

// A body with no animator has no frames of its own: it is not drawn.
bool _bBound(const _Body_tBody* pbody)
{
    return pbody->pAnimatorResource != nullptr;
}

void _DrawBat(_Body_tBody* pbody, Ren_tRender* prender)
{
    if (pbody->anim.pDrawSkinBat != nullptr)
    {
        // Bat_iDrawn counts over the program's whole run, so the difference across the call tells
        // whether this bat was really drawn.
        const int iBefore = Bat_iDrawn;
        Bat_Draw(nullptr, pbody->anim.pDrawSkinBat, prender);
        Body_drawcounts.iBats += Bat_iDrawn - iBefore;
    }
}

void _DrawDeferredBody(_Body_tBody* pbody, RpClump* pclump, Ren_tRender* prender)
{
    _DrawSkin_tDrawSkin* pdrawskin = &pbody->anim.drawSkin;
    Body_drawcounts.prenderLast = prender;
    pbody->mAccessoryData.setCurrent();
    if (pbody->bInCameraTest && _bBound(pbody))
    {
        RpSkinForceSmallMipLevel(_bSmallMips(pbody) || pdrawskin->bDoDrawShadow);
        DrawSkinRW_SetClump(pdrawskin, pclump);
        if (DrawSkin_Draw(pdrawskin) == DrawSkin_ErrDrawn)
        {
            _DrawParts(pbody, !pdrawskin->bDoDrawShadow);
        }
    }
    // Outside the in-view test because Bat_Draw makes its own: a bat can be in view while the 4 ft
    // sphere round the root joint is not.
    _DrawBat(pbody, prender);
}

// Begins a batch for the entries from iStart and answers how many of them it covers (every
// remaining one when none is in view: no batch then).
int _SetBodiesTexture(tTeamBodyListType* plist, int iStart, bool* pbBatchStarted)
{
    bool bAnyInView = false;
    for (int i = iStart; i < plist->iCount; ++i)
    {
        bAnyInView = bAnyInView || plist->apBodys[i].pBody->bInCameraTest;
    }
    if (!bAnyInView)
    {
        // Covers the rest of the list in one step without uploading anything. _FlushList still
        // visits these bodies, so their bats get their own view test.
        return plist->iCount - iStart;
    }
    RpSkyTexCacheFlush();
    PS2TexUpload_BeginBatchUpload();
    *pbBatchStarted = true;
    ++Body_drawcounts.iBatches;
    // The bats of the whole remainder go in, even those of bodies that end up in a later batch,
    // because how far this batch reaches is not known until the skins are added.
    for (int i = iStart; i < plist->iCount; ++i)
    {
        _DrawSkin_tDrawSkin* pbat = plist->apBodys[i].pBody->anim.pDrawSkinBat;
        if (pbat != nullptr && pbat->pRpClump != nullptr)
        {
            RpClumpForAllAtomics(pbat->pRpClump, PS2TexUpload_AddAtomicTexturesToBatch, nullptr);
        }
    }
    if (RwTexture* penv = _EnvironmentTexture())
    {
        PS2TexUpload_AddTexToBatch(penv, 0);
    }
    // One entry speaks for the run, since a side's list holds bodies of one mTeam.
    plist->apBodys[iStart].pBody->mAccessoryData.addTeamTexturesToBatchUpload();
    int n = 0;
    // Bodies out of view are counted but add no skin. The first skin that does not fit ends the
    // run: if entries 0 to 2 fit and 3 does not, n is 3 and the next batch starts at entry 3.
    for (int i = iStart; i < plist->iCount; ++i, ++n)
    {
        const _Body_tBody* pbody = plist->apBodys[i].pBody;
        if (pbody->bInCameraTest &&
            !pbody->mAccessoryData.addSkinTextureToBatchUpload(_bSmallMips(pbody)))
        {
            break;
        }
    }
    PS2TexUpload_UploadBatch();
    RpSkinStartModel();
    return n;
}

void _FlushList(tTeamBodyListType* plist)
{
    int iStart = 0;
    while (iStart < plist->iCount)
    {
        bool bBatchStarted = false;
        int n = _SetBodiesTexture(plist, iStart, &bBatchStarted);
        if (n == 0)
        {
            // Its textures do not fit even an empty batch: it draws with what the batch holds
            // (the renderer uploads the rest as it meets them) rather than holding the list up.
            DIAG("body textures do not fit the texture cache: drawn without their batch");
            n = 1;
        }
        for (int i = iStart; i < iStart + n; ++i)
        {
            const tTeamBodyRenderAssetListType& e = plist->apBodys[i];
            _DrawDeferredBody(e.pBody, e.pRpClumpBody, e.pRender);
        }
        if (bBatchStarted)
        {
            PS2TexUpload_EndBatchUpload();
        }
        iStart += n;
    }
    // Emptied after drawing, so a second flush without new entries draws nothing.
    plist->iCount = 0;
}

}  // namespace

void Body_Animate(_Body_tBody* pbody, float fElapsed)
{
    // Checked on each call, while the preparation below runs once until Body_TopOfFrameInit clears
    // bAnimateDone, so a second call in the same frame does not advance the body's animation
    // twice.
    Body_DoInCameraCheck(pbody);
    _DrawSkin_tDrawSkin* pdrawskin = &pbody->anim.drawSkin;
    if (pbody->bInCameraTest && !pbody->bAnimateDone)
    {
        pbody->bAnimateDone = 1;
        DataBody_RwDrawSkinAnimatePlayer(pdrawskin, fElapsed);
        if (pdrawskin->pRwFrameDrawSkin != nullptr)
        {
            RwMatrix* pm = RwFrameGetMatrix(pdrawskin->pRwFrameDrawSkin);
            pm->pos = KitCam_GameToKit(pdrawskin->vector3Position);
            // The position was written straight into the frame's matrix, so the engine has to be
            // told to rebuild what it derives from it.
            RwFrameUpdateObjects(pdrawskin->pRwFrameDrawSkin);
        }
        if (pbody->iLOD == 0)
        {
            _Body_BodyPartAttachmentAnimate(&pbody->HandData.HandLeft);
            _Body_BodyPartAttachmentAnimate(&pbody->HandData.HandRight);
        }
    }
    // Called for a body out of view too, since the bat has its own view test.
    Bat_Animate(nullptr, pbody->anim.pDrawSkinBat, fElapsed);
}

void Body_StartDraw()
{
    gtBodyList.tTeam0.iCount = 0;
    gtBodyList.tTeam1.iCount = 0;
    gtBodyList.tVarious.iCount = 0;
}

// Only pointers are stored, so the body, clump and render context must stay valid until
// Body_FlushDeferred. An mTeam other than 0, 1 or 0xFF matches no list, and the body is dropped
// without a message.
void Body_DrawDeferred(_Body_tBody* pbody, RpClump* pclump, Ren_tRender* prender)
{
    const uint8_t team = pbody->mAccessoryData.mTeam;
    tTeamBodyListType* plist = team == 0          ? &gtBodyList.tTeam0
                               : team == 1        ? &gtBodyList.tTeam1
                               : team == _kNoTeam ? &gtBodyList.tVarious
                                                  : nullptr;
    if (plist == nullptr)
    {
        return;
    }
    if (plist->iCount >= BODY_DEFERRED_ENTRIES)
    {
        DIAG("deferred body list full (%d): body not drawn", plist->iCount);
        return;
    }
    plist->apBodys[plist->iCount++] = {pbody, pclump, prender};
}

void Body_FlushDeferred()
{
    _FlushList(&gtBodyList.tTeam0);
    _FlushList(&gtBodyList.tTeam1);
    _FlushList(&gtBodyList.tVarious);
}

void Body_Draw(_Body_tBody* pbody, RpClump* pclump, Ren_tRender* prender, int bShadowLod)
{
    _DrawSkin_tDrawSkin* pdrawskin = &pbody->anim.drawSkin;
    Body_drawcounts.prenderLast = prender;
    pbody->mAccessoryData.setCurrent();
    if (pbody->bInCameraTest && _bBound(pbody))
    {
        const bool bSmall = _bSmallMips(pbody) || pdrawskin->bDoDrawShadow;
        RpSkyTexCacheFlush();
        // A batch the caller has open stays open; otherwise this one is ours to end.
        const bool bBegan = !PS2TexUpload_IsBatchInProgress();
        if (bBegan)
        {
            PS2TexUpload_BeginBatchUpload();
            ++Body_drawcounts.iBatches;
        }
        // When the uniform does not add its textures, the model's own go into the batch instead; a
        // null clump adds none.
        if (pbody->mAccessoryData.addTexturesToBatchUpload(bSmall))
        {
            pbody->mAccessoryData.addSkinTextureToBatchUpload(bSmall);
            if (RwTexture* penv = _EnvironmentTexture())
            {
                PS2TexUpload_AddTexToBatch(penv, 0);
            }
        }
        else if (pclump != nullptr)
        {
            int iSmall = 1;
            RpClumpForAllAtomics(pclump, PS2TexUpload_AddAtomicTexturesToBatch,
                                 bSmall ? &iSmall : nullptr);
        }
        PS2TexUpload_UploadBatch();
        RpSkinStartModel();
        RpSkinForceSmallMipLevel(bSmall);
        DrawSkinRW_SetClump(pdrawskin, pclump);
        if (DrawSkin_Draw(pdrawskin) == DrawSkin_ErrDrawn)
        {
            // Head and hands are left out only for a shadow with bShadowLod set; a shadow drawn
            // with bShadowLod 0 keeps them, unlike one from the deferred lists.
            _DrawParts(pbody, !(pdrawskin->bDoDrawShadow && bShadowLod));
        }
        if (bBegan)
        {
            PS2TexUpload_EndBatchUpload();
        }
    }
    // Comes after this function's own batch is closed, so the bat opens another; if the caller's
    // batch is still open, the bat draws within that.
    _DrawBat(pbody, prender);
    RpSkyTexCacheRestore();
}
