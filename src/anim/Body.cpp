/*
 * Sets up and tears down a character's body and lends it the engine frames and hierarchies it is
 * drawn with. Body_Init builds the animation state, the draw instance, the uniform, the head and
 * the hands, but no frames. Body_AnimatorNew borrows those from the shared pool
 * DataBody_RwpAnimatorBody, and Body_AnimatorDelete gives them back. Each frame
 * Body_TopOfFrameInit clears the per-frame state, and the in-view check then stores the flag that
 * preparation and drawing go by.
 */
#include "src/anim/Body.h"

#include "platform/kernel/Diag.h"
#include "platform/rw/RwCamera.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Char.h"
#include "src/core/main/KitCamera.h"
#include "src/render/ZUDRender.h"

namespace
{

constexpr int _kRootJoint = 1;  // lod_d00_Root
constexpr float _kInViewRadiusFeet = 4.0f;

void _BodyPartAttachmentInit(_Body_tBodyPartAttachment* ppart, _DataBodyRW_tClump* pclump,
                             _ANIMSEQ* pseq, _ANIMDATALIST* plist, int iNode)
{
    // The pointer leads into the same struct, so a body copied byte by byte would still draw
    // through the hand of the one it was copied from.
    ppart->pDrawSkin = &ppart->DrawSkinPart;
    ppart->pDataBodyClumpPart = pclump;
    ppart->siJointAttachIndex = iNode;
    ppart->pBodyPartAttachedHierarchy = nullptr;
    ppart->bAnimateDone = 0;
    DrawSkin_Init(ppart->pDrawSkin, pseq, plist);
    DataBody_RwDrawSkinClumpInitNoAnimInit(ppart->pDrawSkin, pclump,
                                           pclump != nullptr ? pclump->pRpHAnimAnimation : nullptr);
}

void _BodyPartAttachmentDestroy(_Body_tBodyPartAttachment* ppart)
{
    if (ppart->pDrawSkin != nullptr)
    {
        DataBody_RwDrawSkinClumpDestroyNoAnimDestroy(ppart->pDrawSkin);
    }
}

}  // namespace

void Body_Init(_Body_tBody* pbody, int iType, Body_eModel eModel, const Stats_tDBForm* pstats)
{
    pbody->iType = iType;
    pbody->iModel = eModel;
    pbody->iLOD = -1;
    pbody->iForcedLOD = -1;
    pbody->fDistanceToCamera = 0.0f;
    pbody->bInCameraTest = 0;
    // Sets up the sequence and the draw instance on it with the body animation list.
    CharAnim_InitCharAnim(&pbody->anim);
    DrawSkin_Init(&pbody->anim.drawSkin, &pbody->anim.animseq, &AnimationTitle_pAnimDataBodyList);
    DataBody_RwDrawSkinPlayerInit(&pbody->anim.drawSkin);
    pbody->mAccessoryData.init();
    pbody->mHeadData.initialize(pstats, iType != CHAR_TYPE_UMP);
    // Must follow DrawSkin_Init: the hands take their sequence and animation list pointers from
    // the body's draw instance.
    Body_HandInit(pbody);
    pbody->bAnimateDone = 0;
    // Clears the pointer without returning a slot, so a body that still holds one must go through
    // Body_AnimatorDelete before it is set up again.
    pbody->pAnimatorResource = nullptr;
}

void Body_Destroy(_Body_tBody* pbody)
{
    Body_HandDestroy(&pbody->HandData);
    DataBody_RwDrawSkinPlayerDestroy(&pbody->anim.drawSkin);
    CharAnim_FreeAnimation(&pbody->anim);
    // Still reaches the hands' draw instances after Body_HandDestroy: they are members of the
    // body, and their pDrawSkin pointers are left in place.
    Body_AnimatorDelete(pbody);
}

void Body_HandInit(_Body_tBody* pbody)
{
    _ANIMSEQ* pseq = pbody->anim.drawSkin.pAnimSeq;
    _ANIMDATALIST* plist = pbody->anim.drawSkin.pAnimDataList;
    _BodyPartAttachmentInit(&pbody->HandData.HandLeft, &DataBody_apClumps[DATABODY_CLUMP_LEFTHAND],
                            pseq, plist, BODY_HAND_NODE_LEFT);
    _BodyPartAttachmentInit(&pbody->HandData.HandRight,
                            &DataBody_apClumps[DATABODY_CLUMP_RIGHTHAND], pseq, plist,
                            BODY_HAND_NODE_RIGHT);
}

void Body_HandDestroy(_Body_tHandData* phands)
{
    _BodyPartAttachmentDestroy(&phands->HandLeft);
    _BodyPartAttachmentDestroy(&phands->HandRight);
}

void Body_AnimatorNew(_Body_tBody* pbody)
{
    // A second call keeps the slot already held; taking another would overwrite the only pointer
    // through which the first is returned.
    if (pbody->pAnimatorResource != nullptr)
    {
        return;
    }
    _Animator_tAnimatorResource* r = Animator_pGetAnimatorResource(&DataBody_RwpAnimatorBody);
    if (r == nullptr)
    {
        DIAG("no animator left (%d slots): the body is not drawn",
             DataBody_RwpAnimatorBody.siNumSlots);
        return;
    }
    pbody->pAnimatorResource = r;
    pbody->anim.drawSkin.pRwFrameDrawSkin = r->pRwFrameBody;
    pbody->anim.drawSkin.pRpHAnimHierarchy = r->pRpHAnimHierarchyBody;
    pbody->HandData.HandLeft.pDrawSkin->pRwFrameDrawSkin = r->pRwFrameLeftHand;
    pbody->HandData.HandLeft.pDrawSkin->pRpHAnimHierarchy = r->pRpHAnimHierarchyLeftHand;
    pbody->HandData.HandRight.pDrawSkin->pRwFrameDrawSkin = r->pRwFrameRightHand;
    pbody->HandData.HandRight.pDrawSkin->pRpHAnimHierarchy = r->pRpHAnimHierarchyRightHand;
}

void Body_AnimatorDelete(_Body_tBody* pbody)
{
    if (pbody->pAnimatorResource == nullptr)
    {
        return;
    }
    Animator_ReturnAnimatorResource(&DataBody_RwpAnimatorBody, pbody->pAnimatorResource);
    // The slot may go to another body next, so the borrowed pointers are dropped here; one left
    // behind would reach that body's frames.
    pbody->anim.drawSkin.pRwFrameDrawSkin = nullptr;
    pbody->anim.drawSkin.pRpHAnimHierarchy = nullptr;
    pbody->HandData.HandLeft.pDrawSkin->pRwFrameDrawSkin = nullptr;
    pbody->HandData.HandLeft.pDrawSkin->pRpHAnimHierarchy = nullptr;
    pbody->HandData.HandRight.pDrawSkin->pRwFrameDrawSkin = nullptr;
    pbody->HandData.HandRight.pDrawSkin->pRpHAnimHierarchy = nullptr;
    pbody->pAnimatorResource = nullptr;
}

RpHAnimHierarchy* Body_GetRpHAnimHierarchy(_Body_tBody* pbody)
{
    return pbody->anim.drawSkin.pRpHAnimHierarchy;
}

void Body_TopOfFrameInit(_Body_tBody* pbody)
{
    DrawSkin_TopOfFrameInit(&pbody->anim.drawSkin);
    if (pbody->anim.pDrawSkinBat != nullptr)
    {
        DrawSkin_TopOfFrameInit(pbody->anim.pDrawSkinBat);
    }
    pbody->bAnimateDone = 0;
}

int Body_DoInCameraCheck(_Body_tBody* pbody)
{
    Vector3_tVector root;
    DrawSkin_GetJointPosition(&pbody->anim.drawSkin, _kRootJoint, &root);
    _ZUDRender_tScene* pscene = ZUDRender_pGetScene();
    RwCamera* pcamera = pscene != nullptr ? ZUDRender_pGetCamera(pscene) : nullptr;
    // With no scene or no camera the flag is 0, and Body_Animate and Body_Draw then skip the
    // body's models.
    pbody->bInCameraTest =
        pcamera != nullptr && !Camera_RW_IsObjectOutsideFrustrum(&root, _kInViewRadiusFeet, pcamera)
            ? 1
            : 0;
    return pbody->bInCameraTest;
}
