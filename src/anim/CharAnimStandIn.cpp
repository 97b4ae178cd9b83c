#include "src/anim/CharAnim.h"

namespace
{
// Two distinct skeletons to choose between; nothing is evaluated on them yet.
const int _aiHierFull[1] = {};
const int _aiHierLow[1] = {};
}  // namespace

const tHierarchy* AnimTitle_pPlayerHier = reinterpret_cast<const tHierarchy*>(_aiHierFull);
const tHierarchy* AnimTitle_pPlayerHierLow = reinterpret_cast<const tHierarchy*>(_aiHierLow);

CharAnim_tSetAnimRecord CharAnim_setanimLast = {};
int CharAnim_iSetAnimCalls = 0;

void CharAnim_InitCharAnim(_CharAnim_tCharAnim* pcharanim)
{
    *pcharanim = _CharAnim_tCharAnim{};
    pcharanim->animseq.pHier = AnimTitle_pPlayerHier;
    pcharanim->animseq.animCtrl1.length = 1.0f;
    pcharanim->drawSkin.pAnimSeq = &pcharanim->animseq;
}

void CharAnim_SetAnim(_CharAnim_tCharAnim* pcharanim, Motion_eAnim eAnim, float fBlendTime,
                      uint32_t u32Flags, float fSpeed)
{
    pcharanim->e_animenum = eAnim;
    _ANIMCTRL& ctrl = pcharanim->animseq.animCtrl1;
    ctrl.e_animenum = eAnim;
    ctrl.bHasData = 1;
    ctrl.curkey = 0.0f;
    ctrl.bKeySet = 0;
    ctrl.u32AnimFlags = u32Flags;
    ctrl.fSpeed = fSpeed;
    pcharanim->animseq.fBlendTime = fBlendTime;
    CharAnim_setanimLast = {pcharanim, eAnim, fBlendTime, u32Flags, fSpeed};
    ++CharAnim_iSetAnimCalls;
}

void CharAnim_Update(_CharAnim_tCharAnim* pcharanim, float fElapsed)
{
    pcharanim->drawSkin.bUpdateDone = 1;
    pcharanim->drawSkin.fAdvancedTime += fElapsed;
    pcharanim->animseq.animCtrl1.bKeySet = 0;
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
    return &pseq->animCtrl1;
}

int AnimSeq_bIsFinished(const _ANIMSEQ* pseq, float fMargin)
{
    const _ANIMCTRL& ctrl = pseq->animCtrl1;
    return (1.0f - ctrl.curkey) * ctrl.length <= fMargin ? 1 : 0;
}

void AnimSeq_SetHierarchy(_ANIMSEQ* pseq, const tHierarchy* phier)
{
    pseq->pHier = phier;
}

float AnimCtrl_fSpecialFramesGetTimeToNextChange(_ANIMCTRL*, int)
{
    return -1.0f;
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
