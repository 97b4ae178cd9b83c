/*
 * Hands an instance's clump to the kit renderer, as a skin over evaluated joints or as a rigid
 * model placed through its frame. DrawSkin_Draw picks the path, and both paths test the camera
 * unless a shadow is being drawn. DrawSkinRW_SetClump and DrawSkinRW_Animate must have supplied
 * the clump and the joint map before a skinned draw.
 */
#include "platform/kernel/Diag.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RpWorld.h"
#include "src/core/main/KitCamera.h"
#include "src/render/DrawSkin.h"
#include "src/render/RenderGame.h"
#include "src/render/Skin.h"
#include "src/render/ZUDRender.h"

namespace
{

constexpr float _kCameraTestRadiusCm = 182.88f;  // 6 ft
constexpr float _kDegreesPerRadian = 57.29578f;

}  // namespace

void DrawSkin_RenderClump(_DrawSkin_tDrawSkin* a_pDrawSkin, RpClump* pClump)
{
    _ANIMSEQ* pseq = a_pDrawSkin->pAnimSeq;
    if (pseq == nullptr)
    {
        return;
    }
    if ((pseq->u32CtrlFlags & ANIMSEQ_CTRL_JOINTS_EVALUATED) == 0)
    {
        // bVisible still tells of the previous draw, so an instance just coming into view needs
        // this flag to get more than its root. The 0 below skips the animation update, so the
        // joints come from the channels as they stand.
        a_pDrawSkin->bRequireAllJointsEval = 1;
        DrawSkin_EvaluateHierarchy(a_pDrawSkin, 0);
    }
    RpSkinSetHierarchyMatrices(reinterpret_cast<float*>(pseq->pMatrix4x4Saved),
                               a_pDrawSkin->pJointMap,
                               pseq->pHier != nullptr ? pseq->pHier->num_nodes : 0);
    MyClumpRender(pClump, 1);
    // Keeps a clump rendered later from picking up this instance's matrices.
    RpSkinSetHierarchyMatrices(nullptr, nullptr, 0);
}

void DrawSkinRW_Animate(_DrawSkin_tDrawSkin* a_pDrawSkin, float, int* a_psiRW2GMXJointMap)
{
    a_pDrawSkin->pJointMap = a_psiRW2GMXJointMap;
}

void DrawSkinRW_SetClump(_DrawSkin_tDrawSkin* a_pDrawSkin, RpClump* a_pRpClump)
{
    a_pDrawSkin->pRpClump = a_pRpClump;
    if (a_pRpClump != nullptr)
    {
        // The hierarchy is passed on here, so pRpHAnimHierarchy must be set before this call.
        RpClumpForAllAtomics(a_pRpClump, RwUtil_AtomicSetHierarchyForSkinAtomic,
                             a_pDrawSkin->pRpHAnimHierarchy);
    }
}

int DrawSkinRW_bInCameraTest(const _DrawSkin_tDrawSkin* a_pDrawSkin)
{
    if (a_pDrawSkin->bDoDrawShadow)
    {
        return 1;
    }
    // Every caller tests inside a begun scene; one outside it has no camera to test against.
    _ZUDRender_tScene* pscene = ZUDRender_pGetScene();
    RwCamera* pcamera = pscene != nullptr ? ZUDRender_pGetCamera(pscene) : nullptr;
    if (pcamera == nullptr)
    {
        DIAG("camera test of an instance with no scene being drawn: taken as outside");
        return 0;
    }
    const RwSphere sphere = {KitCam_GameToKit(a_pDrawSkin->vector3Position), _kCameraTestRadiusCm};
    return RwCameraFrustumTestSphere(pcamera, &sphere) != rwSPHEREOUTSIDE ? 1 : 0;
}

_DrawSkin_eReturnCodes DrawSkinRW_DrawClump(_DrawSkin_tDrawSkin* a_pDrawSkin)
{
    if (a_pDrawSkin->pRpClump == nullptr)
    {
        return DrawSkin_ErrNullRpClump;
    }
    if (!a_pDrawSkin->bDoDrawShadow && !DrawSkinRW_bInCameraTest(a_pDrawSkin))
    {
        return DrawSkin_ErrNotDrawn;
    }
    DrawSkin_RenderClump(a_pDrawSkin, a_pDrawSkin->pRpClump);
    return DrawSkin_ErrDrawn;
}

_DrawSkin_eReturnCodes DrawSkinRW_DrawClumpInAnimate(_DrawSkin_tDrawSkin* a_pDrawSkin)
{
    _DrawSkin_tDrawSkin* d = a_pDrawSkin;
    if (d->pRpClump == nullptr)
    {
        return DrawSkin_ErrNullRpClump;
    }
    RwFrame* frame = RpClumpGetFrame(d->pRpClump);
    if (frame == nullptr)
    {
        return DrawSkin_ErrNullRwFrame;
    }
    // Game space (feet, z up) to kit space (centimetres, y up): the game's y axis is the kit's
    // -z, its z the kit's y.
    const RwV3d xAxis = {1.0f, 0.0f, 0.0f};
    const RwV3d yAxis = {0.0f, 1.0f, 0.0f};
    const RwV3d zAxis = {0.0f, 0.0f, 1.0f};
    const RwV3d scale = {d->fScale, d->fScale, d->fScale};
    const Vector3_tVector& o = d->vector3Orientation;
    const RwV3d position = KitCam_GameToKit(d->vector3Position);
    // The frame still holds the last draw's matrix, so it starts from identity. Each step is
    // appended to the one before, and the translation comes last because an earlier one would be
    // scaled and rotated with the model.
    RwFrameSetIdentity(frame);
    RwFrameScale(frame, &scale, rwCOMBINEPOSTCONCAT);
    RwFrameRotate(frame, &xAxis, o.fX * _kDegreesPerRadian, rwCOMBINEPOSTCONCAT);
    // A positive turn about the game's y is a negative one about the kit's z, since those axes
    // point opposite ways. The heading keeps its sign, so 1.5708 radians becomes 90 degrees about
    // the kit's y.
    RwFrameRotate(frame, &zAxis, -o.fY * _kDegreesPerRadian, rwCOMBINEPOSTCONCAT);
    RwFrameRotate(frame, &yAxis, o.fZ * _kDegreesPerRadian, rwCOMBINEPOSTCONCAT);
    RwFrameTranslate(frame, &position, rwCOMBINEPOSTCONCAT);
    // Tested after the placement, so the clump's frame is current even when the instance is not
    // drawn.
    if (!d->bDoDrawShadow && !DrawSkinRW_bInCameraTest(d))
    {
        return DrawSkin_ErrNotDrawn;
    }
    MyClumpRender(d->pRpClump, 0);
    return DrawSkin_ErrDrawn;
}
