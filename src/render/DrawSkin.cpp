/*
 * Carries a model instance through a frame. DrawSkin_TopOfFrameInit opens the frame,
 * DrawSkin_AnimUpdate advances the sequence and applies its root motion,
 * DrawSkin_EvaluateHierarchy turns the result into joint matrices, and DrawSkin_Draw hands the
 * clump to the kit side. The done byte in the sequence's flags ties these together: the setters
 * clear it to ask for another update, and the queries run whatever step is still due. The draw
 * result feeds back through bVisible, which decides whether later updates and evaluations cover
 * the joints or just the root.
 */
#include "src/render/DrawSkin.h"

#include "src/anim/Body.h"
#include "src/core/math/Matrix.h"
#include "src/core/memory/Mem.h"

namespace
{

constexpr float _kStep = 1.0f / 60.0f;

// Scratch of one evaluation or one root-motion step; evaluations must not interleave.
Matrix4x4_tMatrix _SkinMatrix;
Matrix4x4_tMatrix _RotZ;

bool _bDone(const _ANIMSEQ* pseq)
{
    return (pseq->u32CtrlFlags & ANIMSEQ_CTRL_DONE_MASK) != 0;
}

// On demand: one 1/60 s step unless the sequence holds requests of its own this frame.
float _fOnDemandStep(const _ANIMSEQ* pseq)
{
    return (pseq->u32CtrlFlags & DRAWSKIN_SEQ_REQUESTS) == 0 ? _kStep : 0.0f;
}

}  // namespace

void DrawSkinList_Init(_DrawSkinlist* a_pDrawSkinList, int a_s32MaxDrawSkins)
{
    // A negative count becomes 0 here; converted to size_t below it would ask for an enormous
    // block.
    const int n = a_s32MaxDrawSkins > 0 ? a_s32MaxDrawSkins : 0;
    a_pDrawSkinList->pDrawSkins = static_cast<_DrawSkin_tDrawSkin*>(
        Mem_Alloc("DrawSkinList DrawSkins", sizeof(_DrawSkin_tDrawSkin) * size_t(n)));
    a_pDrawSkinList->iMaxDrawSkins = a_pDrawSkinList->pDrawSkins != nullptr ? n : 0;
    // The entries themselves are not set up here; each one still has to go through DrawSkin_Init
    // or DrawSkin_InitWithHier.
    a_pDrawSkinList->iNumDrawSkins = 0;
}

int DrawSkin_InitWithHier(_DrawSkin_tDrawSkin* a_pDrawSkin, tHierarchy* a_pHier,
                          _ANIMDATALIST* a_pAnimDataList)
{
    if (a_pDrawSkin == nullptr)
    {
        return 0;
    }
    // A sequence the heap could not give is reported by the sequence; the instance then plays
    // nothing but still draws and answers joints at the origin.
    (void)AnimSeq_InitAnimSeq(&a_pDrawSkin->animSeq, a_pHier);
    // The instance now points into itself, at its own animSeq. Copying the structure elsewhere
    // would leave the copy's pAnimSeq aimed at the first one's sequence.
    return DrawSkin_Init(a_pDrawSkin, &a_pDrawSkin->animSeq, a_pAnimDataList);
}

int DrawSkin_Init(_DrawSkin_tDrawSkin* a_pDrawSkin, _ANIMSEQ* a_pAnimSeq,
                  _ANIMDATALIST* a_pAnimDataList)
{
    _DrawSkin_tDrawSkin* d = a_pDrawSkin;
    if (d == nullptr)
    {
        return 0;
    }
    // The clump, kit hierarchy and joint map pointers are not touched by this function;
    // DrawSkinRW_SetClump and DrawSkinRW_Animate store the clump and the map.
    d->CallBackData.pHier = nullptr;
    d->HierarchyParentMap = DataBody_aiHierHighParentMap;
    d->pAnimDataList = a_pAnimDataList;
    d->pAnimSeq = a_pAnimSeq;
    d->iLOD = 0;
    d->iAnimIndex = -1;
    d->fAnimSpeed = 1.0f;
    d->fScale = 1.0f;
    d->bAnimationDriven = 1;
    d->bVisible = 1;
    d->bRequireAllJointsEval = 0;
    d->bElapsedTime = 0;
    d->bDoUpdate = 1;
    d->bDoDraw = 1;
    d->bDoDrawShadow = 0;
    d->pabSegmentEnable = nullptr;
    d->bWeightedVerts = 0;
    d->pCBD = nullptr;
    const Vector3_tVector zero = {0.0f, 0.0f, 0.0f};
    // Both setters reach through pAnimSeq, so it must be stored before them. They leave the done
    // byte clear and bElapsedTime at 1, so the first update is not skipped and may spend time.
    DrawSkin_SetPosition(d, &zero);
    DrawSkin_SetOrientationXYZ(d, 0.0f, 0.0f, 0.0f);
    return 0;
}

void DrawSkin_SetPosition(_DrawSkin_tDrawSkin* a_pDrawSkin,
                          const Vector3_tVector* a_pvectorPosition)
{
    if (a_pDrawSkin == nullptr)
    {
        return;
    }
    a_pDrawSkin->vector3Position = *a_pvectorPosition;
    DrawSkin_SetUpdateRequired(a_pDrawSkin, 0);
}

void DrawSkin_SetOrientation(_DrawSkin_tDrawSkin* a_pDrawSkin,
                             const Vector3_tVector* a_pvectorOrientation)
{
    if (a_pDrawSkin == nullptr)
    {
        return;
    }
    a_pDrawSkin->vector3Orientation = *a_pvectorOrientation;
    DrawSkin_SetUpdateRequired(a_pDrawSkin, 0);
}

void DrawSkin_SetOrientationXYZ(_DrawSkin_tDrawSkin* a_pDrawSkin, float fX, float fY, float fZ)
{
    if (a_pDrawSkin == nullptr)
    {
        return;
    }
    a_pDrawSkin->vector3Orientation = {fX, fY, fZ};
    DrawSkin_SetUpdateRequired(a_pDrawSkin, 0);
}

void DrawSkin_SetUpdateRequired(_DrawSkin_tDrawSkin* a_pDrawSkin, int a_bElapsedTime)
{
    _ANIMSEQ* pseq = a_pDrawSkin->pAnimSeq;
    if (pseq == nullptr)
    {
        a_pDrawSkin->bElapsedTime = 1;
        return;
    }
    // Time already spent this frame must not be spent twice: a repeat update only re-applies
    // the placement.
    a_pDrawSkin->bElapsedTime = _bDone(pseq) ? a_bElapsedTime : 1;
    // Must follow the test above, which reads the same bits. The byte also holds 0x800000, joints
    // evaluated, so the joints are worked out again under the new placement.
    pseq->u32CtrlFlags &= ~ANIMSEQ_CTRL_DONE_MASK;
}

int DrawSkin_bUpdateDone(const _DrawSkin_tDrawSkin* a_pDrawSkin)
{
    return a_pDrawSkin->pAnimSeq != nullptr && _bDone(a_pDrawSkin->pAnimSeq) ? 1 : 0;
}

void DrawSkin_TopOfFrameInit(_DrawSkin_tDrawSkin* a_pDrawSkin)
{
    if (a_pDrawSkin == nullptr)
    {
        return;
    }
    // A forced evaluation lasts one frame; a joint query in the next frame raises the flag again.
    a_pDrawSkin->bRequireAllJointsEval = 0;
    a_pDrawSkin->bElapsedTime = 1;
    AnimSeq_TopOfFrameInit(a_pDrawSkin->pAnimSeq);
}

int DrawSkin_AnimUpdate(_DrawSkin_tDrawSkin* a_pDrawSkin, float a_fElapsedTime)
{
    _DrawSkin_tDrawSkin* d = a_pDrawSkin;
    // Once the done byte is set, further calls in the frame stop here, so the caller that comes
    // first decides the time step and later values are ignored.
    if (d == nullptr || d->pAnimSeq == nullptr || _bDone(d->pAnimSeq))
    {
        return 0;
    }
    _ANIMSEQ* pseq = d->pAnimSeq;
    if (d->pAnimDataList == nullptr)
    {
        // 0x400000 lies inside the done byte 0xFF0000, so a rigid model counts as updated too and
        // its next call ends at the test above.
        pseq->u32CtrlFlags |= DRAWSKIN_SEQ_NO_ANIMATION;
        return 0;
    }
    const float fElapsed = d->bElapsedTime ? a_fElapsedTime : 0.0f;
    AnimSeq_UpdateAnim(pseq, fElapsed, d->bVisible || d->bRequireAllJointsEval,
                       d->bAnimationDriven);
    const AnimCtrl_RootState* proot = pseq->pRootState;
    if (proot == nullptr)
    {
        return 0;
    }
    Vector3_tVector& pos = d->vector3Position;
    Vector3_tVector& ori = d->vector3Orientation;
    // An update by 0 s with bElapsedTime set takes neither branch, so position and orientation
    // stay as they are.
    if (fElapsed > 0.0f)
    {
        // Taking out fPrevAngle leaves the heading on which the animation's own turn is laid, and
        // the root movement is rotated by that. With heading 1.5, fPrevAngle 0.2 and fCurAngle
        // 0.3, a is 1.3, the movement is turned by 1.3 and the new heading is 1.6.
        const float a = ori.fZ - proot->fPrevAngle;
        Matrix4x4_Build_Rot_Z(&_RotZ, a);
        Vector3_tVector delta;
        Matrix4x4_TransformVector3(&delta, &_RotZ, &proot->v3DeltaRoot);
        pos.fX += delta.fX;
        pos.fY += delta.fY;
        pos.fZ += delta.fZ;
        // Tilt about x and y is dropped whenever root motion is applied; just the heading
        // survives.
        ori = {0.0f, 0.0f, a + proot->fCurAngle};
    }
    else if (!d->bElapsedTime)
    {
        // A placement set after this frame's update: the heading is re-derived from the root
        // angles, the position stays where it was put.
        ori = {0.0f, 0.0f, ori.fZ - proot->fPrevAngle + proot->fCurAngle};
    }
    return 0;
}

void DrawSkin_EvaluateHierarchy(_DrawSkin_tDrawSkin* a_pDrawSkin, unsigned char animUpdate)
{
    _DrawSkin_tDrawSkin* d = a_pDrawSkin;
    if (d == nullptr || d->pAnimSeq == nullptr)
    {
        return;
    }
    _ANIMSEQ* pseq = d->pAnimSeq;
    if (animUpdate && !_bDone(pseq))
    {
        DrawSkin_AnimUpdate(d, 0.0f);
    }
    const Vector3_tVector& o = d->vector3Orientation;
    // Built after the update, because that may have derived the heading anew.
    Matrix4x4_Build_Rot_XYZTrans3(&_SkinMatrix, o.fX, o.fY, o.fZ, &d->vector3Position);
    if (d->bVisible || d->bRequireAllJointsEval)
    {
        tHierarchyNode* pnode = nullptr;
        _GameAnim_JointCallBackData* pcbd = d->pCBD;
        if (pcbd != nullptr && pseq->pHier != nullptr && pcbd->siJointIndex >= 0 &&
            pcbd->siJointIndex < pseq->pHier->num_nodes)
        {
            // The node belongs to the skeleton, not to this instance, so the callback is hooked in
            // just for this evaluation. Left attached, it would also run for another sequence
            // evaluated on the same skeleton.
            pcbd->pHier = pseq->pHier;
            pcbd->pAnimSeq = pseq;
            pnode = &pseq->pHier->nodes[pcbd->siJointIndex];
            pnode->callback_data = pcbd;
            pnode->post_Callback = pcbd->pPostCallBackFunction;
            pnode->u32_type |= HIER_NODE_POST_CALLBACK;
        }
        AnimSeq_EvaluateHierarchy(pseq, &_SkinMatrix, nullptr);
        // The node is left with no callback at all; one it held before is not put back.
        if (pnode != nullptr)
        {
            pnode->post_Callback = nullptr;
            pnode->callback_data = nullptr;
            pnode->u32_type &= ~HIER_NODE_POST_CALLBACK;
        }
    }
    else if (pseq->pMatrix4x4Saved != nullptr)
    {
        // Slot 0 takes the placement while the other matrices keep their earlier values.
        pseq->pMatrix4x4Saved[0] = _SkinMatrix;
    }
}

void DrawSkin_GetJointPosition(_DrawSkin_tDrawSkin* a_pDrawSkin, int a_iJointIndex,
                               Vector3_tVector* a_pVector3Position)
{
    _DrawSkin_tDrawSkin* d = a_pDrawSkin;
    if (d == nullptr || d->pAnimSeq == nullptr)
    {
        *a_pVector3Position = {0.0f, 0.0f, 0.0f};
        return;
    }
    _ANIMSEQ* pseq = d->pAnimSeq;
    if (!_bDone(pseq) || (pseq->u32CtrlFlags & DRAWSKIN_SEQ_ALL_CHANNELS_DONE) == 0)
    {
        // Raised before the update, which passes it to AnimSeq_UpdateAnim with the same weight as
        // being visible.
        d->bRequireAllJointsEval = 1;
        DrawSkin_AnimUpdate(d, _fOnDemandStep(pseq));
    }
    if ((pseq->u32CtrlFlags & ANIMSEQ_CTRL_JOINTS_EVALUATED) == 0)
    {
        // Without this an invisible instance would have just its root placed, and the joint asked
        // for would be stale.
        d->bRequireAllJointsEval = 1;
        DrawSkin_EvaluateHierarchy(d, 1);
    }
    AnimSeq_GetJointPosition(pseq, a_iJointIndex, a_pVector3Position);
}

float DrawSkin_fSpecialFramesGetTimeToNextChange(_DrawSkin_tDrawSkin* a_pDrawSkin,
                                                 int a_s32SpecialFrameIndex)
{
    _DrawSkin_tDrawSkin* d = a_pDrawSkin;
    if (d == nullptr || d->pAnimSeq == nullptr || d->pAnimSeq->pAnimCtrl == nullptr)
    {
        // Negative, like the answer for a channel that never changes, so callers need no separate
        // test for a missing sequence.
        return -1.0f;
    }
    _ANIMSEQ* pseq = d->pAnimSeq;
    if (!_bDone(pseq))
    {
        d->bRequireAllJointsEval = 1;
        DrawSkin_AnimUpdate(d, _fOnDemandStep(pseq));
    }
    return AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(pseq->pAnimCtrl, a_s32SpecialFrameIndex);
}

void DrawSkin_FreeAnimation(_DrawSkin_tDrawSkin* a_pDrawSkin)
{
    if (a_pDrawSkin != nullptr && a_pDrawSkin->pAnimSeq != nullptr)
    {
        AnimSeq_FreeAnimation(a_pDrawSkin->pAnimSeq);
    }
}

_DrawSkin_eReturnCodes DrawSkin_Draw(_DrawSkin_tDrawSkin* a_pDrawSkin)
{
    _DrawSkin_tDrawSkin* d = a_pDrawSkin;
    if (d == nullptr)
    {
        return DrawSkin_ErrNullDrawSkin;
    }
    if (!d->bDoDraw)
    {
        return DrawSkin_ErrNotDrawn;
    }
    if (d->pRpClump == nullptr)
    {
        return DrawSkin_ErrNoErr;
    }
    const _DrawSkin_eReturnCodes e =
        d->pAnimDataList != nullptr ? DrawSkinRW_DrawClump(d) : DrawSkinRW_DrawClumpInAnimate(d);
    // The early returns above leave bVisible as it was. A failed camera test clears it, and later
    // updates then skip the joints unless something asks for them.
    d->bVisible = e == DrawSkin_ErrDrawn ? 1 : 0;
    return e;
}

int DrawSkin_UpdateAndDraw(_DrawSkin_tDrawSkin* a_pDrawSkin, float a_fScale,
                           const Vector3_tVector* a_pVector3Position, Ren_tRender*)
{
    if (a_pDrawSkin == nullptr)
    {
        // The same value as DrawSkin_ErrNoErr, so a null instance answers like one without a
        // clump, not with DrawSkin_ErrNullDrawSkin.
        return 0;
    }
    a_pDrawSkin->fScale = a_fScale;
    a_pDrawSkin->vector3Position = *a_pVector3Position;
    DrawSkin_SetUpdateRequired(a_pDrawSkin, 0);
    // By no time, so root motion cannot shift the instance from the position just given.
    DrawSkin_AnimUpdate(a_pDrawSkin, 0.0f);
    return DrawSkin_Draw(a_pDrawSkin);
}
