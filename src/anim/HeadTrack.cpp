/*
 * Turns one joint of a skeleton towards a moving point, as a state machine stepped from the
 * joint's post call-back. GameAnim_TargetStart only fills in the state; the first call-back
 * captures the animated orientation, and later ones blend to the look-at orientation, hold it, or
 * blend back. A step reads the joint's pose as the animation left it and writes any override over
 * both that pose and the joint's matrix. The pose must therefore be filled afresh before each
 * evaluation, or the next step takes its own override for the animation.
 */
#include <cmath>

#include "platform/kernel/Diag.h"
#include "src/anim/AnimSeq.h"
#include "src/anim/GameAnim.h"
#include "src/core/math/Matrix.h"
#include "src/core/math/Quat.h"
#include "src/render/DrawSkin.h"

namespace
{

constexpr float _kStep = 1.0f / 60.0f;
// Float steps of 1/60 from a whole number of frames land a hair above the last frame.
constexpr float _kLastStep = _kStep + 1e-6f;
constexpr float _kJumpSquared = 7.0f;  // a target that moves more than sqrt(7) ft is let go
// Seconds to ease out after a jump, whatever acquire time the caller chose.
constexpr float _kReleaseTime = 1.0f;
// Leaving ends early once Quat_Tween answers 0.999 or more.
constexpr float _kBackWithin = 0.001f;

// Refers into the evaluation's pose array: the animation's transform until
// GameAnim_JointCallBackSetTransform writes over it, so the steps below copy it first.
const Pose_TransformData& _Pose(const _GameAnim_JointCallBackData* pcbd)
{
    return pcbd->pHier->pTransformData[pcbd->siJointIndex];
}

// Compares with the target of the last computation, not with where tracking began. A target moving
// 2 ft per evaluation (4 against 7) is followed for any distance; one moving 3 ft (9) is let go.
bool _Jumped(const _GameAnim_JointCallBackData* pcbd)
{
    const Vector3_tVector& t = *pcbd->pVector3Target;
    const Vector3_tVector& p = pcbd->Vector3TargetPrevious;
    const float dx = t.fX - p.fX;
    const float dy = t.fY - p.fY;
    const float dz = t.fZ - p.fZ;
    return dx * dx + dy * dy + dz * dz > _kJumpSquared;
}

// When no look-at orientation exists, the current one becomes the goal, so the joint holds still
// instead of turning to a stale goal.
void _Desired(_GameAnim_JointCallBackData* pcbd, tHierarchyNode* pnode, int iNode)
{
    if (!GameAnim_JointCallBackTargetComputeDesiredOrientation(pnode, iNode))
    {
        pcbd->QuatDesiredOrientation = pcbd->QuatCurrentOrientation;
    }
}

// Back on the animation's own transform.
void _Inactive(_GameAnim_JointCallBackData* pcbd)
{
    pcbd->f32AcquireTimeRemaining = 0.0f;
    pcbd->f32AcquireFactor = 1.0f;
    pcbd->eTargetingState = GameAnim_eTargetingState_INACTIVE;
    const Pose_TransformData pose = _Pose(pcbd);
    GameAnim_JointCallBackSetTransform(pcbd->pHier, pcbd->siJointIndex, &pose.quat, &pose.trans);
}

// Runs on the first call-back rather than in GameAnim_TargetStart, because it needs the pose of a
// running evaluation. It leaves the joint's matrix alone, so this evaluation still shows the
// animation.
void _Setup(_GameAnim_JointCallBackData* pcbd, tHierarchyNode* pnode, int iNode)
{
    if (pcbd->pHier == nullptr)
    {
        return;
    }
    pcbd->QuatCurrentOrientation = _Pose(pcbd).quat;
    pcbd->QuatPreviousOrientation = pcbd->QuatCurrentOrientation;
    pcbd->pQuatDesiredOrientation = &pcbd->QuatDesiredOrientation;
    pcbd->pQuatCurrentOrientation = &pcbd->QuatCurrentOrientation;
    pcbd->pQuatPreviousOrientation = &pcbd->QuatPreviousOrientation;
    _Desired(pcbd, pnode, iNode);
    pcbd->f32AcquireFactor = 0.0f;
    pcbd->f32AcquireTimeRemaining = pcbd->f32AcquireTime;
    pcbd->eTargetingState = GameAnim_eTargetingState_ACQUIRING;
}

void _Acquiring(_GameAnim_JointCallBackData* pcbd, tHierarchyNode* pnode, int iNode)
{
    // The exact float comparison works because _Setup copied one field to the other; the
    // subtraction below ends the equality. The first step skips the jump test and restarts from
    // the newest animated pose, which may have moved on since _Setup.
    const bool bFirst = pcbd->f32AcquireTimeRemaining == pcbd->f32AcquireTime;
    if (!bFirst && _Jumped(pcbd))
    {
        GameAnim_TargetStop(pcbd, _kReleaseTime);
        return;
    }
    const Pose_TransformData pose = _Pose(pcbd);
    if (bFirst)
    {
        pcbd->QuatCurrentOrientation = pose.quat;
    }
    pcbd->f32AcquireTimeRemaining -= _kStep;
    pcbd->QuatPreviousOrientation = pcbd->QuatCurrentOrientation;
    _Desired(pcbd, pnode, iNode);
    // An acquire time of zero gets here on the first step, so the joint locks on at the second
    // evaluation after the start.
    if (pcbd->f32AcquireTimeRemaining <= _kLastStep)
    {
        pcbd->f32AcquireTimeRemaining = 0.0f;
        pcbd->f32AcquireFactor = 1.0f;
        pcbd->QuatCurrentOrientation = pcbd->QuatDesiredOrientation;
        pcbd->eTargetingState = GameAnim_eTargetingState_LOCKEDON;
    }
    else
    {
        // Dividing by the time left gives an even turn to a fixed target. With an acquire time of
        // 4/60 s the steps have 3/60, 2/60 and 1/60 left: blend 1/3 of the way, then 1/2 of the
        // rest, then snap to the goal. The test above keeps the divisor over one step, so the
        // factor stays below 1.
        pcbd->f32AcquireFactor = _kStep / pcbd->f32AcquireTimeRemaining;
        Quat_Tween(&pcbd->QuatCurrentOrientation, &pcbd->QuatPreviousOrientation,
                   &pcbd->QuatDesiredOrientation, pcbd->f32AcquireFactor);
    }
    GameAnim_JointCallBackSetTransform(pcbd->pHier, pcbd->siJointIndex,
                                       &pcbd->QuatCurrentOrientation, &pose.trans);
}

void _LockedOn(_GameAnim_JointCallBackData* pcbd, tHierarchyNode* pnode, int iNode)
{
    pcbd->f32AcquireTimeRemaining = 0.0f;
    pcbd->f32AcquireFactor = 1.0f;
    // Must come before _Desired, which overwrites the previous target this test compares with.
    if (_Jumped(pcbd))
    {
        GameAnim_TargetStop(pcbd, _kReleaseTime);
        return;
    }
    const Pose_TransformData pose = _Pose(pcbd);
    _Desired(pcbd, pnode, iNode);
    GameAnim_JointCallBackSetTransform(pcbd->pHier, pcbd->siJointIndex,
                                       &pcbd->QuatDesiredOrientation, &pose.trans);
    // _Leaving starts its blend from this orientation, and _Desired falls back on it.
    pcbd->QuatCurrentOrientation = pcbd->QuatDesiredOrientation;
}

// The mirror of _Acquiring: the goal is the animation's pose, read again on each step because the
// animation keeps moving. It ends when the time runs out or when the joint is close enough to the
// pose.
void _Leaving(_GameAnim_JointCallBackData* pcbd)
{
    pcbd->f32AcquireTimeRemaining -= _kStep;
    const Pose_TransformData pose = _Pose(pcbd);
    if (pcbd->f32AcquireTimeRemaining <= _kLastStep)
    {
        // Has to run before pHier is cleared below, since it reaches the pose and the matrices
        // through it.
        _Inactive(pcbd);
        if (pcbd->pQuatCurrentOrientation != nullptr)
        {
            *pcbd->pQuatCurrentOrientation = pose.quat;
            pcbd->pQuatCurrentOrientation = nullptr;
        }
        // From here GameAnim_TargetingCallBack returns at once for this state, until
        // GameAnim_TargetStart sets a skeleton again.
        pcbd->pHier = nullptr;
        if (pcbd->pDrawSkin != nullptr)
        {
            // Unhooks the state from the instance, so tracking again needs pCBD set as well as a
            // new GameAnim_TargetStart.
            static_cast<_DrawSkin_tDrawSkin*>(pcbd->pDrawSkin)->pCBD = nullptr;
        }
        return;
    }
    pcbd->f32AcquireFactor = _kStep / pcbd->f32AcquireTimeRemaining;
    pcbd->QuatDesiredOrientation = pose.quat;
    pcbd->QuatPreviousOrientation = pcbd->QuatCurrentOrientation;
    const float fCos = Quat_Tween(&pcbd->QuatCurrentOrientation, &pcbd->QuatPreviousOrientation,
                                  &pcbd->QuatDesiredOrientation, pcbd->f32AcquireFactor);
    if (1.0f - fCos <= _kBackWithin)
    {
        _Inactive(pcbd);
        pcbd->QuatCurrentOrientation = pose.quat;
        return;
    }
    GameAnim_JointCallBackSetTransform(pcbd->pHier, pcbd->siJointIndex,
                                       &pcbd->QuatCurrentOrientation, &pose.trans);
}

}  // namespace

// Keeps the target's pointer, so the vector must outlive the tracking. It does not set the
// instance's pCBD; that is left to the caller.
int GameAnim_TargetStart(_GameAnim_JointCallBackData* pcbd, void* pDrawSkin, int iJoint,
                         const Vector3_tVector* pvectorTarget, float fAcquireTime)
{
    auto* pdrawskin = static_cast<_DrawSkin_tDrawSkin*>(pDrawSkin);
    tHierarchy* phier = pdrawskin != nullptr && pdrawskin->pAnimSeq != nullptr
                            ? pdrawskin->pAnimSeq->pHier
                            : nullptr;
    if (pcbd == nullptr || pvectorTarget == nullptr || phier == nullptr)
    {
        DIAG("head tracking: no instance, skeleton or target to track with");
        return 0;
    }
    // A pop on the node before means this joint hangs from a saved parent, while the matrix code
    // below takes iJoint - 1 as the parent.
    if (iJoint < 1 || iJoint >= phier->num_nodes ||
        (phier->nodes[iJoint - 1].u32_type & HIER_NODE_POP) != 0)
    {
        DIAG("head tracking: joint %d of skeleton %u cannot be tracked", iJoint, phier->u32_UID);
        return 0;
    }
    pcbd->pDrawSkin = pDrawSkin;
    pcbd->pHier = phier;
    pcbd->pAnimSeq = pdrawskin->pAnimSeq;
    pcbd->siJointIndex = iJoint;
    pcbd->pVector3Target = pvectorTarget;
    pcbd->Vector3TargetPrevious = *pvectorTarget;
    pcbd->bRecomputed = 0;
    pcbd->bDoCallBack = 1;
    pcbd->eTargetingState = GameAnim_eTargetingState_INIT;
    pcbd->f32AcquireTime = fAcquireTime;
    pcbd->f32AcquireFactor = 0.0f;
    pcbd->pPostCallBackFunction = GameAnim_TargetingCallBack;
    return 1;
}

// Only switches the state; the blend starts at the next call-back from QuatCurrentOrientation. A
// time of zero puts the joint back on the animation at that call-back.
void GameAnim_TargetStop(_GameAnim_JointCallBackData* pcbd, float fTime)
{
    if (pcbd == nullptr)
    {
        return;
    }
    pcbd->eTargetingState = GameAnim_eTargetingState_LEAVING;
    pcbd->f32AcquireTime = fTime;
    pcbd->f32AcquireTimeRemaining = fTime;
}

void GameAnim_TargetingCallBack(tHierarchyNode* pnode, int iNodeIndex)
{
    auto* pcbd = static_cast<_GameAnim_JointCallBackData*>(pnode->callback_data);
    if (pcbd == nullptr || pcbd->pHier == nullptr || pcbd->pHier->pTransformData == nullptr)
    {
        return;
    }
    // Each call-back runs one state's step, so a change of state takes effect at the next
    // evaluation. INACTIVE falls to the default and leaves the animation as it is.
    switch (pcbd->eTargetingState)
    {
    case GameAnim_eTargetingState_INIT: _Setup(pcbd, pnode, iNodeIndex); break;
    case GameAnim_eTargetingState_ACQUIRING: _Acquiring(pcbd, pnode, iNodeIndex); break;
    case GameAnim_eTargetingState_LOCKEDON: _LockedOn(pcbd, pnode, iNodeIndex); break;
    case GameAnim_eTargetingState_LEAVING: _Leaving(pcbd); break;
    default: break;
    }
}

// Call it from the joint's own post call-back: the parent's matrix is finished by then, and the
// stack's current matrix is this joint's slot. At another time the write through pMatrix4x4Current
// would land in a different matrix.
void GameAnim_JointCallBackSetTransform(tHierarchy* phier, int iJoint,
                                        const Vector4_structVector* pq, const Vector3_tVector* pt)
{
    Matrix4x4_tMatrix local;
    Matrix4x4_SetFromQuatVector3(&local, pq, pt);
    Matrix4x4_tMatrix product;
    Matrix4x4_MultByMatrix4x4(&product, &phier->aMatrix[iJoint - 1], &local);
    phier->aMatrix[iJoint] = product;
    if (phier->pMStack != nullptr && phier->pMStack->pMatrix4x4Current != nullptr)
    {
        *phier->pMStack->pMatrix4x4Current = product;
    }
    phier->pTransformData[iJoint].quat = *pq;
    phier->pTransformData[iJoint].trans = *pt;
}

int GameAnim_JointCallBackTargetComputeDesiredOrientation(tHierarchyNode* pnode, int)
{
    auto* pcbd = static_cast<_GameAnim_JointCallBackData*>(pnode->callback_data);
    if (pcbd == nullptr || pcbd->pVector3Target == nullptr || pcbd->pHier == nullptr)
    {
        return 0;
    }
    // Stored before anything can fail, so the next jump test measures one evaluation's movement
    // even when no orientation was found.
    pcbd->Vector3TargetPrevious = *pcbd->pVector3Target;
    const tHierarchy* phier = pcbd->pHier;
    const Pose_TransformData& pose = phier->pTransformData[pcbd->siJointIndex];
    // The joint's frame without its own rotation.
    Matrix4x4_tMatrix translation;
    const Vector4_structVector unit = {0.0f, 0.0f, 0.0f, 1.0f};
    Matrix4x4_SetFromQuatVector3(&translation, &unit, &pose.trans);
    Matrix4x4_tMatrix m;
    // Origin at the joint, axes of the parent. Its inverse brings the target into the space in
    // which the joint's local rotation is expressed.
    Matrix4x4_MultByMatrix4x4(&m, &phier->aMatrix[pcbd->siJointIndex - 1], &translation);
    Matrix4x4_tMatrix inverse;
    if (!Matrix4x4_Invert(&inverse, &m))
    {
        return 0;
    }
    Vector3_tVector d;
    Matrix4x4_TransformVector3(&d, &inverse, pcbd->pVector3Target);
    Matrix4x4_tMatrix look;
    if (!GameAnim_MakeLookAtTransform1(&look, &d))
    {
        return 0;
    }
    // The rotation is what counts; the translation rides in the fourth column.
    look.aaf[0][3] = pose.trans.fX;
    look.aaf[1][3] = pose.trans.fY;
    look.aaf[2][3] = pose.trans.fZ;
    Matrix4x4_QuaternionFromMatrix(&pcbd->QuatDesiredOrientation, &look);
    pcbd->bRecomputed = 1;
    return 1;
}

// Example: d = (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8); a = (0.8, 0, -0.6) and b = (0, 1,
// 0). A direction along +z gives the identity.
int GameAnim_MakeLookAtTransform1(Matrix4x4_tMatrix* pout, const Vector3_tVector* pd)
{
    constexpr float kTiny = 1e-6f;
    const float fD = std::sqrt(pd->fX * pd->fX + pd->fY * pd->fY + pd->fZ * pd->fZ);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(fD > kTiny))
    {
        return 0;
    }
    const Vector3_tVector d = {pd->fX / fD, pd->fY / fD, pd->fZ / fD};
    // a = (0, 1, 0) x d
    Vector3_tVector a = {d.fZ, 0.0f, -d.fX};
    // The horizontal share of d: near zero when d points straight up or down, where no sideways
    // axis can be picked.
    const float fA = std::sqrt(a.fX * a.fX + a.fZ * a.fZ);
    if (!(fA > kTiny))
    {
        return 0;
    }
    a = {a.fX / fA, 0.0f, a.fZ / fA};
    Vector3_tVector b = {d.fY * a.fZ - d.fZ * a.fY, d.fZ * a.fX - d.fX * a.fZ,
                         d.fX * a.fY - d.fY * a.fX};
    // a and d are perpendicular unit vectors, so this length is already about 1 and cannot be
    // zero; dividing only removes rounding.
    const float fB = std::sqrt(b.fX * b.fX + b.fY * b.fY + b.fZ * b.fZ);
    b = {b.fX / fB, b.fY / fB, b.fZ / fB};
    *pout = {{{a.fX, a.fY, a.fZ, 0.0f},
              {b.fX, b.fY, b.fZ, 0.0f},
              {d.fX, d.fY, d.fZ, 0.0f},
              {0.0f, 0.0f, 0.0f, 1.0f}}};
    return 1;
}
