#pragma once
// Head tracking: a skinned instance's joint (the head, 60) turned towards a point in the field by
// overriding its animated orientation while the skeleton is evaluated. The state rides in the
// instance (CallBackData); the instance installs GameAnim_TargetingCallBack as the joint's post
// call-back while its pCBD points at it. Tracking eases in over the acquire time, follows the
// point while locked on, and eases back to the animation when stopped or when the point jumps
// more than sqrt(7) ft between two evaluations. Each evaluation counts as 1/60 s.

#include <cstdint>

#include "src/anim/Hier.h"
#include "src/core/math/Vector.h"

struct _ANIMSEQ;

enum _GameAnim_eTargetingState : uint8_t
{
    GameAnim_eTargetingState_INIT = 0,
    GameAnim_eTargetingState_INACTIVE = 1,
    GameAnim_eTargetingState_ACQUIRING = 2,
    GameAnim_eTargetingState_LOCKEDON = 3,
    GameAnim_eTargetingState_LEAVING = 4,
    GameAnim_eNumTargetingStates = 5,
};

struct _GameAnim_JointCallBackData
{
    Vector4_structVector QuatCurrentOrientation;   // applied to the joint this frame
    Vector4_structVector QuatDesiredOrientation;   // looks at the target
    Vector4_structVector QuatPreviousOrientation;  // of the previous frame
    Vector4_structVector QuatRotationArc;          // not used by the tracking
    Vector3_tVector Vector3Target;                 // not used by the tracking
    Vector3_tVector Vector3TargetPrevious;  // the target when the desired one was last computed
    tHierarchy* pHier;                      // the skeleton being evaluated; null when tracking ends
    _ANIMSEQ* pAnimSeq;                     // the instance's sequence
    int siJointIndex;                       // the tracked joint
    Hier_tNodeCallback pPostCallBackFunction;
    int32_t bDoCallBack;  // 1 once tracking was started
    int32_t cur_axis;     // not used by the tracking
    float cur_angle_rad;  // not used by the tracking
    void* pDrawSkin;      // the instance being tracked
    _GameAnim_eTargetingState eTargetingState;
    const Vector3_tVector* pVector3Target;  // owned by the caller, read every evaluation
    float f32AcquireTime;                   // seconds to ease in (or out)
    float f32AcquireTimeRemaining;
    float f32AcquireFactor;  // the blend step of this evaluation
    Vector4_structVector* pQuatDesiredOrientation;
    Vector4_structVector* pQuatCurrentOrientation;
    Vector4_structVector* pQuatPreviousOrientation;
    int32_t bRecomputed;
};

// Starts tracking the target with the instance's joint (pDrawSkin is a _DrawSkin_tDrawSkin).
// Answers 0 and starts nothing for joint 0, a joint outside the instance's skeleton or one whose
// parent is not the node before it (its matrix is rebuilt from that node's).
int GameAnim_TargetStart(_GameAnim_JointCallBackData* pcbd, void* pDrawSkin, int iJoint,
                         const Vector3_tVector* pvectorTarget, float fAcquireTime);
// Eases back to the animation over fTime seconds. Null: nothing.
void GameAnim_TargetStop(_GameAnim_JointCallBackData* pcbd, float fTime);
// The joint's post call-back.
void GameAnim_TargetingCallBack(tHierarchyNode* pnode, int iNodeIndex);
// The joint's local matrix from q and t, times its parent's (the node before it): the joint's
// matrix, and q and t its transform data.
void GameAnim_JointCallBackSetTransform(tHierarchy* phier, int iJoint,
                                        const Vector4_structVector* pq, const Vector3_tVector* pt);
// The orientation that points the joint's third axis at the target; 0 (the desired orientation
// kept) when the target is at the joint or straight along the parent's up axis.
int GameAnim_JointCallBackTargetComputeDesiredOrientation(tHierarchyNode* pnode, int iNodeIndex);
// Rows (a, 0), (b, 0), (d, 0), (0, 0, 0, 1) with a = up x d, b = d x a, up = (0, 1, 0). Answers
// 0 (out untouched) when d is zero or along up.
int GameAnim_MakeLookAtTransform1(Matrix4x4_tMatrix* pout, const Vector3_tVector* pd);
