#pragma once
// The animation sequence: what a body, a bat or another skinned object plays. A skeleton, three
// poses and two controllers, so a new animation can fade in over a blend time while the old one
// fades out (frozen unless its controller carries 0x100). It decides which pose is shown, which
// root motion applies and what evaluation work this frame asks of the controllers.

#include <cstdint>

#include "src/anim/AnimCtrl.h"
#include "src/core/math/Matrix.h"

// u32CtrlFlags of the sequence: the low 16 bits are this frame's requests, copied into the high
// 16 bits when the update is done.
constexpr uint32_t ANIMSEQ_CTRL_UPDATED = 0x1;
constexpr uint32_t ANIMSEQ_CTRL_ALL_CHANNELS = 0x10;
constexpr uint32_t ANIMSEQ_CTRL_ANIMATION_DRIVEN = 0x20;
constexpr uint32_t ANIMSEQ_CTRL_FORCE = 0x40;
constexpr uint32_t ANIMSEQ_CTRL_DONE_MASK = 0xFF0000;
constexpr uint32_t ANIMSEQ_CTRL_JOINTS_EVALUATED = 0x800000;
constexpr uint32_t ANIMSEQ_CTRL_BOTH_RAN = 0x1000000;

struct _ANIMSEQ
{
    tPose CurPose;
    tPose NextPose;
    tPose BlendPose;
    tPose* pPose;                        // shown: a controller's pose, or BlendPose during a blend
    Matrix4x4_tMatrix* pMatrix4x4Saved;  // one evaluated matrix per node
    tHierarchy* pHier;
    uint32_t* pu32Maplist;  // identity, one entry per node
    uint32_t u32MaplistSize;
    int bSetPosePrev;
    int bLowLod;
    _ANIMCTRL* pAnimCtrl;      // the animation being played (incoming during a blend)
    _ANIMCTRL* pCurAnimCtrl;   // outgoing during a blend
    _ANIMCTRL* pNextAnimCtrl;  // incoming during a blend
    _ANIMCTRL animCtrl1;
    _ANIMCTRL animCtrl2;
    int bBlendingEnabled;
    float fBlendTime;              // seconds, 0 when no blend runs
    float fCurBlendTime;           // seconds done
    float fBlendFactor;            // 0 shows the outgoing pose, 1 the incoming
    AnimCtrl_RootState RootState;  // shown during a blend
    AnimCtrl_RootState* pRootState;
    Vector3_tVector BrovCurTrans;
    Vector3_tVector BrovNextTrans;
    int bUpdateRequired;
    int bEvalRequired;
    uint32_t u32CtrlFlags;
    int siAnim3;  // the interrupted animation of the last start during a blend, -1 when none
    float f32Anim3Key;
    uint32_t u32Anim3Flags;
    float f32Anim3BlendFactor;
};

// Sets the sequence up on the skeleton from the in-game heap. False (with a diagnostic) when
// the heap cannot give its blocks.
[[nodiscard]] bool AnimSeq_InitAnimSeq(_ANIMSEQ* a_pAnimSeq, tHierarchy* a_hier);
void AnimSeq_ClearState(_ANIMSEQ* a_pAnimSeq);
void AnimSeq_TopOfFrameInit(_ANIMSEQ* a_pAnimSeq);
// Starts an animation, cutting or cross-fading over a_fBlendTime seconds. False when the
// controller refused the data (nothing is then bound on the controller that would play it).
bool AnimSeq_SetAnim(_ANIMSEQ* a_pAnimSeq, int a_iAnim, _ANIMDATA* a_pAnimData, float a_fBlendTime,
                     uint32_t a_u32Flags, float a_fSpeed);
void AnimSeq_UpdateAnim(_ANIMSEQ* a_pAnimSeq, float a_fElapsedTime, int a_bForcePose,
                        int a_bAnimationDriven);
void AnimSeq_EndBlend(_ANIMSEQ* a_pAnimSeq);
int AnimSeq_bIsBlendingTimeInRange(const _ANIMSEQ* a_pAnimSeq);
int AnimSeq_bIsFinished(const _ANIMSEQ* a_pAnimSeq, float a_fBlendTime);
int AnimSeq_bJustLooped(const _ANIMSEQ* a_pAnimSeq);
void AnimSeq_ReplayRecorderGetAnimInfo(const _ANIMSEQ* a_pAnimSeq, int* a_piAnim1, float* a_pfKey1,
                                       uint32_t* a_pu32Flags1, int* a_piAnim2, float* a_pfKey2,
                                       uint32_t* a_pu32Flags2, float* a_pfBlendFactor,
                                       int* a_piAnim3, float* a_pfKey3, uint32_t* a_pu32Flags3,
                                       float* a_pfBlendFactor3);
void AnimSeq_FreeAnimation(_ANIMSEQ* a_pAnimSeq);
void AnimSeq_SetHierarchy(_ANIMSEQ* a_pAnimSeq, tHierarchy* a_pHier);
// Evaluates the shown pose once a frame (bit 0x800000) into pMatrix4x4Saved.
void AnimSeq_EvaluateHierarchy(_ANIMSEQ* a_pAnimSeq, Matrix4x4_tMatrix* a_pMatrix,
                               Vector3_tVector* a_pvector3Scale);
// The translation row of the node's evaluated matrix; the origin for a node outside the skeleton.
void AnimSeq_GetJointPosition(const _ANIMSEQ* a_pAnimSeq, int a_iJointIndex,
                              Vector3_tVector* a_pOut);
