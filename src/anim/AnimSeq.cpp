/*
 * Plays animations on one skeleton with two controllers, the current one and the next one, and
 * fades between them. AnimSeq_SetAnim starts an animation directly on the current controller or,
 * with a blend time, on the next one; AnimSeq_UpdateAnim advances them and AnimSeq_EndBlend swaps
 * their roles when the fade is over. pPose and pRootState point at the result in force, a
 * controller's own or the blended one, and AnimSeq_EvaluateHierarchy turns that pose into joint
 * matrices. AnimSeq_InitAnimSeq must come first; a null pMatrix4x4Saved marks a sequence that can
 * neither start an animation nor be evaluated.
 */
#include "src/anim/AnimSeq.h"

#include "platform/kernel/Diag.h"

#include "src/anim/AnimationMemory.h"

// Resets the sequence and takes its blocks from the in-game heap. Blocks it held before are
// forgotten, not freed. Returns false if any step fails.
bool AnimSeq_InitAnimSeq(_ANIMSEQ* a_pAnimSeq, tHierarchy* a_hier)
{
    _ANIMSEQ* s = a_pAnimSeq;
    *s = _ANIMSEQ{};
    s->pHier = a_hier;
    s->u32MaplistSize = Hier_NumAnimatedNodes(a_hier);
    // Controllers in place first: a sequence left without its blocks still answers as one
    // that plays nothing.
    AnimSeq_ClearState(s);
    const uint32_t n = s->u32MaplistSize;
    Mem_tHeap* h = AnimationMemory_pMemHeapInGame;
    s->pu32Maplist =
        static_cast<uint32_t*>(AnimationMemory_Alloc(h, "Animseq maplist", sizeof(uint32_t) * n));
    // The heap is aligned directly before the matrices are taken, so no other allocation may come
    // between the two.
    bool bOk =
        s->pu32Maplist != nullptr && AnimationMemory_AlignHeap16(h, "AnimSeqMatrix4x4Saved Align");
    if (bOk)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            // Entry i names node i. The three poses and both controllers share this one map.
            s->pu32Maplist[i] = i;
        }
        s->pMatrix4x4Saved = static_cast<Matrix4x4_tMatrix*>(
            AnimationMemory_Alloc(h, "AnimSeqMatrix4x4Saved", sizeof(Matrix4x4_tMatrix) * n));
        bOk = s->pMatrix4x4Saved != nullptr;
    }
    if (bOk)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            // Until the first evaluation, AnimSeq_GetJointPosition therefore answers with the
            // origin for every joint.
            Matrix4x4_Build_Identity(&s->pMatrix4x4Saved[i]);
        }
        // Controller 1 is given CurPose and controller 2 NextPose. BlendPose goes to neither, so a
        // fade can be written there without disturbing its two sources. The chain stops at the
        // first failure.
        bOk = Pose_InitPose(&s->CurPose, a_hier, s->pu32Maplist) != nullptr &&
              Pose_InitPose(&s->NextPose, a_hier, s->pu32Maplist) != nullptr &&
              Pose_InitPose(&s->BlendPose, a_hier, s->pu32Maplist) != nullptr &&
              AnimCtrl_Init(&s->animCtrl1, &s->CurPose) &&
              AnimCtrl_Init(&s->animCtrl2, &s->NextPose);
    }
    if (!bOk)
    {
        // A sequence only partly given (the heap ran out half-way) must not be evaluated or
        // started: without its saved matrices it counts as having none of its blocks.
        s->pMatrix4x4Saved = nullptr;
    }
    // Repeated because the first call ran before the map and the poses existed and could copy only
    // empty pointers.
    AnimSeq_ClearState(s);
    return bOk;
}

// Returns the playing state to its start, with controller 1 as the current one again. It does not
// touch the blocks or the animations on the controllers.
void AnimSeq_ClearState(_ANIMSEQ* a_pAnimSeq)
{
    _ANIMSEQ* s = a_pAnimSeq;
    s->pCurAnimCtrl = &s->animCtrl1;
    s->pNextAnimCtrl = &s->animCtrl2;
    s->pAnimCtrl = s->pCurAnimCtrl;
    s->animCtrl1.pu32Maplist = s->pu32Maplist;
    s->animCtrl2.pu32Maplist = s->pu32Maplist;
    s->bBlendingEnabled = 1;
    s->fBlendTime = 0.0f;
    s->fCurBlendTime = 0.0f;
    s->fBlendFactor = 0.0f;
    s->pRootState = &s->pCurAnimCtrl->RootState;
    s->pPose = s->pCurAnimCtrl->pPose;
    s->bSetPosePrev = 0;
    s->bLowLod = 1;
    s->bEvalRequired = 0;
    s->bUpdateRequired = 0;
    // -1 stands for no third animation, here and in AnimSeq_ReplayRecorderGetAnimInfo.
    s->siAnim3 = -1;
    s->f32Anim3Key = 0.0f;
    s->u32Anim3Flags = 0;
    s->f32Anim3BlendFactor = 0.0f;
}

void AnimSeq_TopOfFrameInit(_ANIMSEQ* a_pAnimSeq)
{
    if (a_pAnimSeq != nullptr)
    {
        // Also drops the mark that the joints were evaluated, so the next evaluation does its work
        // again.
        a_pAnimSeq->u32CtrlFlags = 0;
        AnimCtrl_TopOfFrameInit(a_pAnimSeq->pCurAnimCtrl);
        AnimCtrl_TopOfFrameInit(a_pAnimSeq->pNextAnimCtrl);
    }
}

// Starts an animation. With nothing playing, it begins at once. With one playing, it fades in over
// a_fBlendTime. In the middle of a fade, the blended picture is frozen first and the new fade
// starts from it. Returns false when the animation could not be started.
bool AnimSeq_SetAnim(_ANIMSEQ* a_pAnimSeq, int a_iAnim, _ANIMDATA* a_pAnimData, float a_fBlendTime,
                     uint32_t a_u32Flags, float a_fSpeed)
{
    _ANIMSEQ* s = a_pAnimSeq;
    if (s->pMatrix4x4Saved == nullptr)
    {
        DIAG("animation %d: the sequence has no blocks to play it on", a_iAnim);
        return false;
    }
    s->bUpdateRequired = 1;
    s->siAnim3 = -1;
    s->f32Anim3Key = 0.0f;
    s->u32Anim3Flags = 0;
    s->f32Anim3BlendFactor = 0.0f;
    if (s->pCurAnimCtrl->p_animdata == nullptr)
    {
        // The first animation never fades in.
        s->fBlendTime = 0.0f;
        s->fBlendFactor = 0.0f;
        if (s->pNextAnimCtrl->p_animdata != nullptr)
        {
            AnimCtrl_EndAnim(s->pNextAnimCtrl);
        }
    }
    else
    {
        if (s->fBlendTime > 0.0f)
        {
            // Freeze the picture of this moment into the incoming controller, which becomes the
            // outgoing side of the new fade.
            Pose_Copy(&s->pNextAnimCtrl->pPose[0], s->pPose);
            // Has to be noted before AnimSeq_EndBlend, which ends this controller's animation and
            // sets the blend factor to 0.
            s->siAnim3 = s->pCurAnimCtrl->e_animenum;
            s->f32Anim3Key = s->pCurAnimCtrl->curkey;
            s->u32Anim3Flags = s->pCurAnimCtrl->u32AnimFlags;
            s->f32Anim3BlendFactor = s->fBlendFactor;
            AnimSeq_EndBlend(s);
        }
        s->fBlendTime = s->bBlendingEnabled ? a_fBlendTime : 0.0f;
    }
    s->u32CtrlFlags &= ~ANIMSEQ_CTRL_DONE_MASK;
    // Written as a negation so that a blend time that is negative or not a number also starts the
    // animation at once.
    if (!(s->fBlendTime > 0.0f))
    {
        s->fBlendTime = 0.0f;
        s->fCurBlendTime = 0.0f;
        s->fBlendFactor = 0.0f;
        const bool bOk = AnimCtrl_SetAnim(s->pCurAnimCtrl, a_iAnim, a_pAnimData, s->pu32Maplist,
                                          a_u32Flags, a_fSpeed, 0.0f);
        // After earlier swaps the current controller may be either of the two, so the output
        // pointers are set from it again, even if the animation was refused.
        s->pAnimCtrl = s->pCurAnimCtrl;
        s->pPose = s->pCurAnimCtrl->pPose;
        s->pRootState = &s->pCurAnimCtrl->RootState;
        return bOk;
    }
    s->fCurBlendTime = 0.0f;
    s->fBlendFactor = 0.0f;
    // A held sequence stays held: the incoming animation inherits the flag, and AnimSeq_UpdateAnim
    // stops the fade's clock while the outgoing one carries it.
    uint32_t u32Flags = a_u32Flags;
    if ((s->pCurAnimCtrl->u32AnimFlags & ANIMCTRL_FLAG_HOLD) != 0)
    {
        u32Flags |= ANIMCTRL_FLAG_HOLD;
    }
    if (!AnimCtrl_SetAnim(s->pNextAnimCtrl, a_iAnim, a_pAnimData, s->pu32Maplist, u32Flags,
                          a_fSpeed, 0.0f))
    {
        // Refused: the current animation plays on without a fade.
        s->fBlendTime = 0.0f;
        return false;
    }
    // From here AnimSeq_bIsFinished asks about the incoming animation. pPose still shows the old
    // picture until the next update.
    s->pAnimCtrl = s->pNextAnimCtrl;
    return true;
}

// Advances the sequence by a_fElapsedTime. Without a_bForcePose the controllers and the fade still
// move on, but the blended pose is not recomputed.
void AnimSeq_UpdateAnim(_ANIMSEQ* a_pAnimSeq, float a_fElapsedTime, int a_bForcePose,
                        int a_bAnimationDriven)
{
    _ANIMSEQ* s = a_pAnimSeq;
    s->u32CtrlFlags &= ~ANIMSEQ_CTRL_DONE_MASK;
    if (s->pCurAnimCtrl->p_animdata == nullptr)
    {
        s->bUpdateRequired = 0;
        // With nothing to play, all channels are marked in both halves of the flags, and no
        // controller is updated.
        s->u32CtrlFlags |= ANIMSEQ_CTRL_ALL_CHANNELS | (ANIMSEQ_CTRL_ALL_CHANNELS << 16);
        return;
    }
    s->u32CtrlFlags = (s->u32CtrlFlags & ~0xFu) | ANIMSEQ_CTRL_UPDATED;
    if (a_bForcePose)
    {
        s->u32CtrlFlags |= ANIMSEQ_CTRL_ALL_CHANNELS | ANIMSEQ_CTRL_FORCE;
    }
    else
    {
        s->u32CtrlFlags &= ~(ANIMSEQ_CTRL_ALL_CHANNELS | ANIMSEQ_CTRL_FORCE);
    }
    s->bSetPosePrev = a_bForcePose;
    if (a_bAnimationDriven)
    {
        s->u32CtrlFlags |= ANIMSEQ_CTRL_ANIMATION_DRIVEN;
    }
    else
    {
        s->u32CtrlFlags &= ~ANIMSEQ_CTRL_ANIMATION_DRIVEN;
    }
    // Only the lower half is the request. It is copied before ANIMSEQ_CTRL_BOTH_RAN can be set, so
    // both controllers receive the same bits.
    const uint32_t u32Request = s->u32CtrlFlags & 0xFFFFu;

    if (AnimSeq_bIsBlendingTimeInRange(s))
    {
        _ANIMCTRL* pOut = s->pCurAnimCtrl;
        _ANIMCTRL* pIn = s->pNextAnimCtrl;
        if ((pOut->u32AnimFlags & ANIMCTRL_FLAG_HOLD) == 0)
        {
            s->fCurBlendTime += a_fElapsedTime;
        }
        // The fade ends within this step. The swap comes first, so the update below runs the
        // animation that was fading in, and the old one is not advanced any more.
        if (!(s->fCurBlendTime < s->fBlendTime))
        {
            AnimSeq_EndBlend(s);
            AnimCtrl_Update(s->pCurAnimCtrl, a_fElapsedTime);
            AnimCtrl_Pose_SetDynamic(s->pCurAnimCtrl, u32Request);
        }
        else
        {
            s->pPose = &s->BlendPose;
            s->pRootState = &s->RootState;
            // A fade of 0.4 seconds that has run for 0.1 gives 0.25. The test above keeps the
            // factor below 1.
            s->fBlendFactor = s->fCurBlendTime / s->fBlendTime;
            // Without this flag the outgoing pose stays as it is, and the fade starts from a still
            // picture.
            if ((pOut->u32CtrlFlags & ANIMCTRL_CTRL_RUN_WHEN_OUTGOING) != 0)
            {
                AnimCtrl_Update(pOut, a_fElapsedTime);
                AnimCtrl_Pose_SetDynamic(pOut, u32Request);
                s->u32CtrlFlags |= ANIMSEQ_CTRL_BOTH_RAN;
            }
            AnimCtrl_Update(pIn, a_fElapsedTime);
            AnimCtrl_Pose_SetDynamic(pIn, u32Request);
            // The root state is taken whole from the incoming animation and is not blended, so it
            // has to be copied after that controller's update.
            s->RootState = pIn->RootState;
            if ((s->u32CtrlFlags & ANIMSEQ_CTRL_ALL_CHANNELS) != 0)
            {
                Pose_BlendPose(&s->BlendPose, pOut->pPose, pIn->pPose, s->fBlendFactor);
            }
        }
    }
    else
    {
        AnimCtrl_Update(s->pCurAnimCtrl, a_fElapsedTime);
        AnimCtrl_Pose_SetDynamic(s->pCurAnimCtrl, u32Request);
    }
    // The lower half is added to the upper one: 0x0012 becomes 0x00120012 if the upper half was
    // clear.
    s->u32CtrlFlags |= (s->u32CtrlFlags & 0xFFFFu) << 16;
    // The pose may have changed, so matrices from an earlier evaluation no longer count.
    s->u32CtrlFlags &= ~ANIMSEQ_CTRL_JOINTS_EVALUATED;
    s->bUpdateRequired = 0;
}

// Ends the current animation and makes the next controller the current one. Only the pointers are
// exchanged, so each controller keeps its own pose, and the old one is free for the next fade.
void AnimSeq_EndBlend(_ANIMSEQ* a_pAnimSeq)
{
    _ANIMSEQ* s = a_pAnimSeq;
    AnimCtrl_EndAnim(s->pCurAnimCtrl);
    _ANIMCTRL* pOld = s->pCurAnimCtrl;
    s->pCurAnimCtrl = s->pNextAnimCtrl;
    s->pNextAnimCtrl = pOld;
    s->pAnimCtrl = s->pCurAnimCtrl;
    s->fBlendTime = 0.0f;
    s->fCurBlendTime = 0.0f;
    s->fBlendFactor = 0.0f;
    s->pRootState = &s->pCurAnimCtrl->RootState;
    s->pPose = s->pCurAnimCtrl->pPose;
}

// A blend time of 0 means that no fade is running.
int AnimSeq_bIsBlendingTimeInRange(const _ANIMSEQ* a_pAnimSeq)
{
    return a_pAnimSeq->fBlendTime > 0.0f && a_pAnimSeq->fCurBlendTime < a_pAnimSeq->fBlendTime ? 1
                                                                                               : 0;
}

int AnimSeq_bIsFinished(const _ANIMSEQ* a_pAnimSeq, float a_fBlendTime)
{
    const _ANIMCTRL* c = a_pAnimSeq->pAnimCtrl;
    if (c == nullptr)
    {
        return 1;  // a sequence never set up plays nothing
    }
    // Already true when no more than a_fBlendTime remains, early enough to fade into a successor.
    // With length 2.0, time 1.8 and blend time 0.25, 0.2 remains and the answer is 1.
    return c->length - AnimCtrl_GetCurTime(c) <= a_fBlendTime ? 1 : 0;
}

int AnimSeq_bJustLooped(const _ANIMSEQ* a_pAnimSeq)
{
    if ((a_pAnimSeq->pCurAnimCtrl->u32AnimFlags & ANIMCTRL_FLAG_JUST_LOOPED) != 0)
    {
        return 1;
    }
    // The next controller counts only during a fade, so a flag left on it while idle is not
    // reported.
    return a_pAnimSeq->fBlendTime > 0.0f &&
                   (a_pAnimSeq->pNextAnimCtrl->u32AnimFlags & ANIMCTRL_FLAG_JUST_LOOPED) != 0
               ? 1
               : 0;
}

// Reports what is needed to describe the current picture. All outputs are written, so none may be
// null. The second and third animations are given only during a fade; the third is the one that
// was current when an earlier fade was cut short.
void AnimSeq_ReplayRecorderGetAnimInfo(const _ANIMSEQ* a_pAnimSeq, int* a_piAnim1, float* a_pfKey1,
                                       uint32_t* a_pu32Flags1, int* a_piAnim2, float* a_pfKey2,
                                       uint32_t* a_pu32Flags2, float* a_pfBlendFactor,
                                       int* a_piAnim3, float* a_pfKey3, uint32_t* a_pu32Flags3,
                                       float* a_pfBlendFactor3)
{
    const _ANIMSEQ* s = a_pAnimSeq;
    *a_piAnim1 = s->pCurAnimCtrl->e_animenum;
    *a_pfKey1 = s->pCurAnimCtrl->curkey;
    *a_pu32Flags1 = s->pCurAnimCtrl->u32AnimFlags;
    *a_piAnim2 = -1;
    *a_pfKey2 = -1.0f;
    *a_pu32Flags2 = 0;
    *a_pfBlendFactor = 0.0f;
    *a_piAnim3 = -1;
    *a_pfKey3 = -1.0f;
    *a_pu32Flags3 = 0;
    *a_pfBlendFactor3 = 0.0f;
    if (AnimSeq_bIsBlendingTimeInRange(s))
    {
        *a_piAnim2 = s->pNextAnimCtrl->e_animenum;
        *a_pfKey2 = s->pNextAnimCtrl->curkey;
        *a_pu32Flags2 = s->pNextAnimCtrl->u32AnimFlags;
        *a_pfBlendFactor = s->fBlendFactor;
        *a_piAnim3 = s->siAnim3;
        *a_pfKey3 = s->f32Anim3Key;
        *a_pu32Flags3 = s->u32Anim3Flags;
        *a_pfBlendFactor3 = s->f32Anim3BlendFactor;
    }
}

// Releases the animations of both controllers but keeps the sequence's blocks, so AnimSeq_SetAnim
// can be used again without a new init.
void AnimSeq_FreeAnimation(_ANIMSEQ* a_pAnimSeq)
{
    AnimCtrl_FreeAnimation(a_pAnimSeq->pCurAnimCtrl);
    AnimCtrl_FreeAnimation(a_pAnimSeq->pNextAnimCtrl);
    AnimSeq_ClearState(a_pAnimSeq);
}

void AnimSeq_SetHierarchy(_ANIMSEQ* a_pAnimSeq, tHierarchy* a_pHier)
{
    // The map and the matrices keep the size they got at init, which is why
    // AnimSeq_EvaluateHierarchy compares the node count before it uses them.
    a_pAnimSeq->pHier = a_pHier;
}

void AnimSeq_EvaluateHierarchy(_ANIMSEQ* a_pAnimSeq, Matrix4x4_tMatrix* a_pMatrix,
                               Vector3_tVector* a_pvector3Scale)
{
    _ANIMSEQ* s = a_pAnimSeq;
    // Until the flags are cleared by an update or at the top of a frame, further calls return
    // without writing to a_pMatrix.
    if ((s->u32CtrlFlags & ANIMSEQ_CTRL_JOINTS_EVALUATED) != 0)
    {
        return;
    }
    // A skeleton with more nodes than the sequence was set up for would write past its arrays.
    if (s->pHier != nullptr && s->pHier->num_nodes <= s->u32MaplistSize &&
        s->pMatrix4x4Saved != nullptr)
    {
        Hier_EvaluateHierarchy(s->pHier, a_pMatrix, s->pMatrix4x4Saved, s->pPose->pTransformData,
                               a_pvector3Scale);
    }
    // Set even when the evaluation was skipped, so the test is not repeated for the same pose.
    s->u32CtrlFlags |= ANIMSEQ_CTRL_JOINTS_EVALUATED;
}

// Reads the translation row of the joint's saved matrix, so the answer belongs to the last
// evaluation and not to a later update. An unknown joint gives the origin.
void AnimSeq_GetJointPosition(const _ANIMSEQ* a_pAnimSeq, int a_iJointIndex,
                              Vector3_tVector* a_pOut)
{
    // The negative case is tested before the cast, which would turn it into a large positive
    // number.
    if (a_iJointIndex < 0 || static_cast<uint32_t>(a_iJointIndex) >= a_pAnimSeq->u32MaplistSize ||
        a_pAnimSeq->pMatrix4x4Saved == nullptr)
    {
        *a_pOut = {0.0f, 0.0f, 0.0f};
        return;
    }
    const Matrix4x4_tMatrix& m = a_pAnimSeq->pMatrix4x4Saved[a_iJointIndex];
    *a_pOut = {m.aaf[3][0], m.aaf[3][1], m.aaf[3][2]};
}
