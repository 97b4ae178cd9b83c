#include "src/anim/CharAnim.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "src/anim/Motion.h"

namespace
{
// Two distinct skeletons to choose between; nothing is evaluated on them yet.
tHierarchy _hierFull{};
tHierarchy _hierLow{};

// What an animation does to its body until the animation data play: how long it lasts, whether
// it loops, and the root motion it carries (feet per 1/60-s step at speed 1, forward along the
// heading and to the right of it, and the turn over the whole animation). The figures are the
// sample disc's: the run cycle 0.4468 ft a step, the jog 0.2988, walks 0.08; a slide covers the
// 20.4 ft from the slide point, a pull-up the 8 ft from where it starts, a leadoff 9 + 3 x station
// feet. Every other animation lasts a second and stands still.
struct _tRootMotion
{
    float fSeconds;
    bool bLoop;
    float fForward;
    float fRight;
    float fTurn;  // radians over the animation, positive to the left
};
constexpr _tRootMotion _kStandStill = {1.0f, false, 0.0f, 0.0f, 0.0f};
constexpr float _kPi = 3.1415927f;
constexpr float _kRun = 0.4468f;
constexpr float _kJog = 0.2988f;
constexpr float _kWalk = 0.08f;

struct _tMotionRoot
{
    Motion_eMotion eMotion;
    _tRootMotion root;
};
constexpr std::array<_tMotionRoot, 28> _amotionroot = {{
    {Mot_motion_BR_Run, {0.6f, true, _kRun, 0.0f, 0.0f}},
    {Mot_motion_BR_Jog, {0.6f, true, _kJog, 0.0f, 0.0f}},
    {Mot_motion_G_WalkCycle, {1.0f, true, _kWalk, 0.0f, 0.0f}},
    {Mot_motion_BR_StandLoop, {1.0f, true, 0.0f, 0.0f, 0.0f}},
    {Mot_motion_BR_HoldLoop, {1.0f, true, 0.0f, 0.0f, 0.0f}},
    {Mot_motion_BR_LeadOffLoop, {1.0f, true, 0.0f, 0.0f, 0.0f}},
    {Mot_motion_F_WOBallLoop, {1.0f, true, 0.0f, 0.0f, 0.0f}},
    {Mot_motion_BR_LeadoffRun, {0.5f, false, 0.3f, 0.0f, -0.5f * _kPi}},
    {Mot_motion_BR_RunAccel, {0.5f, false, 0.3f, 0.0f, 0.0f}},
    {Mot_motion_BR_HoldContinue, {0.5f, false, 0.3f, 0.0f, 0.0f}},
    {Mot_motion_BR_HoldGoBack, {0.6f, false, 0.2f, 0.0f, _kPi}},
    {Mot_motion_BR_ChangeDirection, {0.6f, false, 0.05f, 0.0f, _kPi}},
    {Mot_motion_BR_Hold, {0.5f, false, 0.2f, 0.0f, 0.0f}},
    {Mot_motion_BR_RunPastFirst, {1.0f, false, 0.35f, 0.0f, 0.0f}},
    {Mot_motion_BR_ReturnToFirst, {1.5f, false, _kWalk, 0.0f, _kPi}},
    {Mot_motion_BR_RunToJog, {0.6f, false, 0.35f, 0.0f, 0.0f}},
    {Mot_motion_BR_RunToWalk, {0.8f, false, 0.2f, 0.0f, 0.0f}},
    {Mot_motion_BR_JogToStand, {0.8f, false, 0.12f, 0.0f, 0.0f}},
    {Mot_motion_BR_WalkToStand, {0.8f, false, 0.05f, 0.0f, 0.0f}},
    {Mot_motion_BR_SlideStand, {1.0f, false, 0.34f, 0.0f, 0.0f}},
    {Mot_motion_BR_SlideJog, {1.0f, false, 0.34f, 0.0f, 0.0f}},
    {Mot_motion_BR_StopAtBase, {1.0f, false, 8.0f / 60.0f, 0.0f, 0.0f}},
    {Mot_motion_BR_LeadoffMoves, {1.0f, false, 0.0f, 0.0f, 0.0f}},
    {Mot_motion_BR_OnBaseIdles, {1.0f, true, 0.0f, 0.0f, 0.0f}},
    // The batter's run-out: leaves the box toward first, turning to face down the line.
    {Mot_motion_B_SwingContact, {1.0f, false, 0.12f, 0.0f, 0.0f}},
    {Mot_motion_B_SwingHomer, {1.0f, false, 0.12f, 0.0f, 0.0f}},
    {Mot_motion_B_BuntContact, {1.0f, false, 0.12f, 0.0f, 0.0f}},
    {Mot_motion_F_WOBallToIdle, {0.5f, false, 0.0f, 0.0f, 0.0f}},
}};

// Leadoffs move him sideways: to his right away from his base, to his left back onto it.
struct _tAnimRoot
{
    Motion_eAnim eAnim;
    _tRootMotion root;
};
constexpr float _kLeadStep = 3.0f;
constexpr _tRootMotion _Sideways(float fSeconds, float fFeet)
{
    return {fSeconds, false, 0.0f, fFeet / (60.0f * fSeconds), 0.0f};
}
constexpr std::array<_tAnimRoot, 16> _aanimroot = {{
    {Mot_anim_rsstepoff_1, _Sideways(1.0f, 9.0f)},
    {Mot_anim_rsstepoff_2nd, _Sideways(1.0f, 15.0f)},
    {Mot_anim_rlleadstepl, _Sideways(0.5f, _kLeadStep)},
    {Mot_anim_rlleadstepr, _Sideways(0.5f, -_kLeadStep)},
    {Mot_anim_rlwalkback_1, _Sideways(1.5f, -9.0f)},
    {Mot_anim_rlwalkback_2, _Sideways(1.5f, -12.0f)},
    {Mot_anim_rlwalkback_3, _Sideways(1.5f, -15.0f)},
    {Mot_anim_rlwalkback_4, _Sideways(1.5f, -18.0f)},
    {Mot_anim_rlwalkback_5, _Sideways(1.5f, -21.0f)},
    {Mot_anim_rlleaddiveback_2, _Sideways(1.0f, -9.0f)},
    {Mot_anim_rlleaddiveback_3, _Sideways(1.0f, -12.0f)},
    {Mot_anim_rlleaddiveback_4, _Sideways(1.0f, -15.0f)},
    {Mot_anim_rlleaddiveback_5, _Sideways(1.0f, -18.0f)},
    {Mot_anim_rlleaddiveback_6, _Sideways(1.0f, -21.0f)},
    {Mot_anim_bbuntrun1st, {1.0f, false, 0.12f, 0.0f, 0.0f}},
    {Mot_anim_bbuntrun3rd, {1.0f, false, 0.12f, 0.0f, 0.0f}},
}};

const _tRootMotion& _RootMotion(Motion_eAnim eAnim)
{
    const int iAnim = eAnim & ~Motion_kStartAtOnce;
    for (const _tAnimRoot& row : _aanimroot)
    {
        if (row.eAnim == iAnim)
        {
            return row.root;
        }
    }
    if (iAnim < 0 || iAnim >= Motion_kAnims)
    {
        return _kStandStill;
    }
    const Motion_eMotion eMotion = Motion_GetMotion(static_cast<Motion_eAnim>(iAnim));
    for (const _tMotionRoot& row : _amotionroot)
    {
        if (row.eMotion == eMotion)
        {
            return row.root;
        }
    }
    return _kStandStill;
}

// The batter's run-out turns him to face down the first-base line (heading 0).
bool _FacesFirst(Motion_eAnim eAnim)
{
    if (eAnim == Mot_anim_bbuntrun1st || eAnim == Mot_anim_bbuntrun3rd)
    {
        return true;
    }
    const Motion_eMotion eMotion = Motion_GetMotion(eAnim);
    return eMotion == Mot_motion_B_SwingContact || eMotion == Mot_motion_B_SwingHomer;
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
    pcharanim->animseq.pAnimCtrl = &ctrl;
    const _tRootMotion& root = _RootMotion(eAnim);
    ctrl.e_animenum = eAnim;
    ctrl.curkey = 0.0f;
    ctrl.bKeyWasSet = 0;
    ctrl.u32AnimFlags = u32Flags | (root.bLoop ? 4u : 0u);
    ctrl.speed = fSpeed;
    ctrl.fStartKey = 0.0f;
    ctrl.fEndKey = 1.0f;
    ctrl.length = root.fSeconds;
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
    if (pctrl->bKeyWasSet || pctrl->e_animenum < 0 || !(fElapsed > 0.0f))
    {
        pctrl->bKeyWasSet = 0;
        return;
    }
    // The key runs 0..1 over the animation's length at speed 1; a loop wraps, anything else
    // stops at its end, and the root moves only while the key does.
    const _tRootMotion& root = _RootMotion(static_cast<Motion_eAnim>(pctrl->e_animenum));
    const float fSpeed = pctrl->speed > 0.0f ? pctrl->speed : 0.0f;
    const float fLength = root.fSeconds > 0.0f ? root.fSeconds : 1.0f;
    pctrl->length = fSpeed > 0.01f ? fLength / fSpeed : fLength / 0.01f;
    const float fOldKey = pctrl->curkey;
    float fKey = fOldKey + fElapsed * fSpeed / fLength;
    if (fKey >= 1.0f)
    {
        fKey = root.bLoop ? fKey - std::floor(fKey) : 1.0f;
    }
    pctrl->curkey = fKey;
    if (!root.bLoop && fOldKey >= 1.0f)
    {
        return;
    }
    const float fSteps = (root.bLoop ? fElapsed * fSpeed : (fKey - fOldKey) * fLength) * 60.0f;
    _DrawSkin_tDrawSkin& drawskin = pcharanim->drawSkin;
    float& fHeading = drawskin.vector3Orientation.fZ;
    if (_FacesFirst(static_cast<Motion_eAnim>(pctrl->e_animenum)))
    {
        // Turns toward heading 0 at up to a half turn a second.
        float fError = std::remainder(-fHeading, 2.0f * _kPi);
        const float fMax = _kPi * fSteps / 60.0f;
        fError = std::fmax(-fMax, std::fmin(fMax, fError));
        fHeading += fError;
    }
    else if (root.fTurn != 0.0f)
    {
        fHeading += root.fTurn * fSteps / (60.0f * fLength);
    }
    const float fCos = std::cos(fHeading);
    const float fSin = std::sin(fHeading);
    drawskin.vector3Position.fX += (root.fForward * fCos + root.fRight * fSin) * fSteps;
    drawskin.vector3Position.fY += (root.fForward * fSin - root.fRight * fCos) * fSteps;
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
