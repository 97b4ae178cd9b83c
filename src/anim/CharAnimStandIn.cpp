#include "src/anim/CharAnim.h"

#include <initializer_list>

namespace
{
// Two distinct skeletons to choose between; nothing is evaluated on them yet.
tHierarchy _hierFull{};
tHierarchy _hierLow{};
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
    pcharanim->animseq.fBlendTime = fBlendTime;
    CharAnim_setanimLast = {pcharanim, eAnim, fBlendTime, u32Flags, fSpeed};
    ++CharAnim_iSetAnimCalls;
}

void CharAnim_Update(_CharAnim_tCharAnim* pcharanim, float fElapsed)
{
    pcharanim->drawSkin.bUpdateDone = 1;
    pcharanim->drawSkin.fAdvancedTime += fElapsed;
    if (pcharanim->animseq.pCurAnimCtrl != nullptr)
    {
        pcharanim->animseq.pCurAnimCtrl->bKeyWasSet = 0;
    }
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
