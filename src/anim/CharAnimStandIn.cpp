#include "src/anim/CharAnim.h"

#include <initializer_list>

#include "src/anim/Motion.h"

namespace
{
// Two distinct skeletons to choose between; nothing is evaluated on them yet.
tHierarchy _hierFull{};
tHierarchy _hierLow{};

// Seconds an animation of the motion plays at speed 1 until the animations are played from their
// data: the batter's motions by what they show, everything else one second.
float _StandInSeconds(Motion_eAnim eAnim)
{
    const Motion_eMotion eMotion = Motion_GetMotion(eAnim);
    switch (eMotion)
    {
    case Mot_motion_B_StepIn: return 2.0f;
    case Mot_motion_B_Idle: return 2.5f;
    case Mot_motion_B_Crouch_C:
    case Mot_motion_B_Crouch_L:
    case Mot_motion_B_Crouch_M:
    case Mot_motion_B_Crouch_O:
    case Mot_motion_B_Uncrouch_C:
    case Mot_motion_B_Uncrouch_L:
    case Mot_motion_B_Uncrouch_M:
    case Mot_motion_B_Uncrouch_O:
    case Mot_motion_B_GoToBunt_C:
    case Mot_motion_B_GoToBunt_H:
    case Mot_motion_B_GoToBunt_L:
    case Mot_motion_B_GoToBunt_M:
    case Mot_motion_B_GoToBunt_O:
    case Mot_motion_B_SwingCheck: return 0.5f;
    case Mot_motion_B_PracticeSwing_C:
    case Mot_motion_B_PracticeSwing_H:
    case Mot_motion_B_PracticeSwing_L:
    case Mot_motion_B_PracticeSwing_M:
    case Mot_motion_B_PracticeSwing_O: return 1.2f;
    case Mot_motion_B_Step_C:
    case Mot_motion_B_Step_H:
    case Mot_motion_B_Step_L:
    case Mot_motion_B_Step_M:
    case Mot_motion_B_Step_O:
    case Mot_motion_B_PowerStep_C:
    case Mot_motion_B_PowerStep_H:
    case Mot_motion_B_PowerStep_L:
    case Mot_motion_B_PowerStep_M:
    case Mot_motion_B_PowerStep_O: return 0.4f;
    case Mot_motion_B_StepRecover:
    case Mot_motion_B_PowerStepRecover:
    case Mot_motion_B_BuntTry:
    case Mot_motion_B_BuntRecrouch_C:
    case Mot_motion_B_BuntRecrouch_H:
    case Mot_motion_B_BuntRecrouch_L:
    case Mot_motion_B_BuntRecrouch_M:
    case Mot_motion_B_BuntRecrouch_O:
    case Mot_motion_B_SlapBunt: return 0.6f;
    case Mot_motion_B_SwingCheckRecover:
    case Mot_motion_B_BuntCheckRecover:
    case Mot_motion_B_BuntMissRecover:
    case Mot_motion_B_StepOutQuick:
    case Mot_motion_B_Swing:
    case Mot_motion_B_PowerSwing:
    case Mot_motion_B_SwingAtBall: return 0.8f;
    case Mot_motion_B_BuntForHitHigh:
    case Mot_motion_B_BuntForHitMedium:
    case Mot_motion_B_BuntForHitLow: return 0.9f;
    case Mot_motion_B_FoulBall: return 1.2f;
    case Mot_motion_B_SwingStrikeOut:
    case Mot_motion_B_NoSwingOut:
    case Mot_motion_B_AvoidHitWalk:
    case Mot_motion_B_NoSwingWalk:
    case Mot_motion_B_SwingCheckWalk:
    case Mot_motion_B_BuntCheckWalk: return 1.5f;
    case Mot_motion_B_StepOutQuickLoop:
    case Mot_motion_B_HiWaggle:
    case Mot_motion_B_MedWaggle:
    case Mot_motion_B_LowWaggle:
    case Mot_motion_B_OpenWaggle:
    case Mot_motion_B_ClosedWaggle: return 2.0f;
    default: return 1.0f;
    }
}
}  // namespace

tHierarchy* AnimTitle_pPlayerHier = &_hierFull;
tHierarchy* AnimTitle_pPlayerHierLow = &_hierLow;

CharAnim_tSetAnimRecord CharAnim_setanimLast = {};
int CharAnim_iSetAnimCalls = 0;

void CharAnim_InitCharAnim(_CharAnim_tCharAnim* pcharanim)
{
    *pcharanim = _CharAnim_tCharAnim{};
    _ANIMSEQ& seq = pcharanim->animseq;
    seq.pHier = AnimTitle_pPlayerHier;
    AnimSeq_ClearState(&seq);
    for (_ANIMCTRL* pctrl : {&seq.animCtrl1, &seq.animCtrl2})
    {
        pctrl->e_animenum = -1;
        pctrl->length = 1.0f;
        pctrl->fEndKey = 1.0f;
        pctrl->speed = 1.0f;
    }
    pcharanim->drawSkin.pAnimSeq = &pcharanim->animseq;
}

void CharAnim_SetAnim(_CharAnim_tCharAnim* pcharanim, Motion_eAnim eAnim, float fBlendTime,
                      uint32_t u32Flags, float fSpeed)
{
    pcharanim->e_animenum = eAnim;
    if (pcharanim->animseq.pCurAnimCtrl == nullptr)
    {
        AnimSeq_ClearState(&pcharanim->animseq);
    }
    _ANIMCTRL& ctrl = *pcharanim->animseq.pCurAnimCtrl;
    ctrl.e_animenum = eAnim;
    ctrl.curkey = 0.0f;
    ctrl.bKeyWasSet = 0;
    ctrl.u32AnimFlags = u32Flags;
    ctrl.speed = fSpeed;
    // A key runs from 0 to 1 over the animation's seconds at this speed (speed 0 holds it).
    ctrl.fStartKey = 0.0f;
    ctrl.fEndKey = 1.0f;
    ctrl.length = _StandInSeconds(eAnim) / (fSpeed > 0.0f ? fSpeed : 1.0f);
    ctrl.fKeyDeltaPerSecond = fSpeed > 0.0f ? 1.0f / ctrl.length : 0.0f;
    pcharanim->animseq.fBlendTime = fBlendTime;
    CharAnim_setanimLast = {pcharanim, eAnim, fBlendTime, u32Flags, fSpeed};
    ++CharAnim_iSetAnimCalls;
}

void CharAnim_Update(_CharAnim_tCharAnim* pcharanim, float fElapsed)
{
    pcharanim->drawSkin.bUpdateDone = 1;
    pcharanim->drawSkin.fAdvancedTime += fElapsed;
    _ANIMCTRL* pctrl = pcharanim->animseq.pCurAnimCtrl;
    if (pctrl == nullptr)
    {
        return;
    }
    // A key set since the last update stands for this frame; otherwise the key runs on and
    // stays at the end (nothing loops yet).
    if (pctrl->bKeyWasSet == 0 && pctrl->e_animenum >= 0 && fElapsed > 0.0f)
    {
        const float fKey = pctrl->curkey + fElapsed * pctrl->fKeyDeltaPerSecond;
        pctrl->curkey = fKey < pctrl->fEndKey ? fKey : pctrl->fEndKey;
    }
    pctrl->bKeyWasSet = 0;
}

void CharAnim_SetVector3Position(_CharAnim_tCharAnim* pcharanim, const Vector3_tVector* pposition)
{
    pcharanim->drawSkin.vector3Position = *pposition;
}

void CharAnim_SetfDirection(_CharAnim_tCharAnim* pcharanim, float fDirection)
{
    pcharanim->drawSkin.vector3Orientation = {0.0f, 0.0f, fDirection};
}

void CharAnim_FreeAnimation(_CharAnim_tCharAnim*) {}

_ANIMCTRL* AnimSeq_pGetActiveCtrl(_ANIMSEQ* pseq)
{
    return pseq->pAnimCtrl != nullptr ? pseq->pAnimCtrl : &pseq->animCtrl1;
}

float AnimCtrl_fSpecialFramesGetTimeToNextChange(_ANIMCTRL* pctrl, int iSpecialFrame)
{
    return AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(pctrl, iSpecialFrame);
}

int DrawSkin_bIsUpdateDone(const _DrawSkin_tDrawSkin* pdrawskin)
{
    return pdrawskin->bUpdateDone;
}

void DrawSkin_EvaluateHierarchy(_DrawSkin_tDrawSkin* pdrawskin, int)
{
    ++pdrawskin->iEvaluations;
    pdrawskin->pEvaluatedHier =
        pdrawskin->pAnimSeq != nullptr ? pdrawskin->pAnimSeq->pHier : nullptr;
}

void DrawSkin_GetJointPosition(_DrawSkin_tDrawSkin* pdrawskin, int iJoint, Vector3_tVector* pout)
{
    // Joint j stands j/16 ft above the instance, so each joint answers a point of its own.
    *pout = pdrawskin->vector3Position;
    pout->fZ += static_cast<float>(iJoint) / 16.0f;
}
