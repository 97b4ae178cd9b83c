#include "src/anim/CharAnimStandIn.h"

#include "src/anim/CharAnim.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "src/anim/AnimCtrl.h"
#include "src/anim/Motion.h"
#include "src/anim/PlayerSkeleton.h"
#include "src/anim/SpecialFrames.h"

namespace
{

// Until animation data plays, every animation lasts one second of its own time, except the
// batter's (below) and the pitchers' deliveries, which carry the sample disc's lengths and THROW marks: stored 1.333
// times longer than they are played, so a wind-up lasts 1.6 s releasing at 1.2 s and a stretch
// delivery 1.2 s releasing at 0.9 s (the generic over-the-top wind-up is played at speed 1).
constexpr float _kDefaultLength = 1.0f;
constexpr float _kSignatureSpeed = 1.333f;
constexpr float _kWindupPlayed = 1.6f;
constexpr float _kStretchDeliveryPlayed = 1.2f;
constexpr float _kThrowKey = 0.75f;  // 1.2 of 1.6 s, 0.9 of 1.2 s
constexpr float _kFrame = 1.0f / 60.0f;
constexpr int _kThrowingHand = 58;
constexpr int _kThrowingHandMirrored = 36;

struct _tStandInAnim
{
    float fLength;    // seconds at speed 1
    float fThrowKey;  // key of the THROW mark, negative when it has none
};

// The batter's motions last what they show (seconds at speed 1); every other motion one second.
float _BatterSeconds(Motion_eMotion eMotion)
{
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
    default: return _kDefaultLength;
    }
}

// What an animation does to its body until the animation data play: how long it lasts, whether
// it loops, and the root motion it carries (feet per 1/60-s step at speed 1, forward along the
// heading and to the right of it, and the turn over the whole animation). The figures are the
// sample disc's: the run cycle 0.4468 ft a step, the jog 0.2988, walks 0.08; a slide covers the
// 20.4 ft from the slide point, a pull-up the 8 ft from where it starts, a leadoff 9 + 3 x station
// feet. Other animations stand still.
struct _tRootMotion
{
    float fSeconds;
    bool bLoop;
    float fForward;
    float fRight;
    float fTurn;  // radians over the animation, positive to the left
};
constexpr float _kPi = 3.1415927f;
constexpr float _kRun = 0.4468f;
constexpr float _kJog = 0.2988f;
constexpr float _kWalk = 0.08f;
constexpr float _kFielderRun = 0.4435f;
constexpr float _kFielderJogFast = 0.2988f;
constexpr float _kFielderJog = 0.1388f;

struct _tMotionRoot
{
    Motion_eMotion eMotion;
    _tRootMotion root;
};
constexpr std::array<_tMotionRoot, 33> _amotionroot = {{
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
    // Fielders: the run cycle covers what the movement estimate counts on (0.4435 ft a step at
    // full range); first steps and starts into a jog or walk edge forward.
    {Mot_motion_F_Run, {0.6f, true, _kFielderRun, 0.0f, 0.0f}},
    {Mot_motion_F_FirstMove, {0.5f, false, 0.15f, 0.0f, 0.0f}},
    {Mot_motion_F_JogFirstMove, {0.5f, false, 0.12f, 0.0f, 0.0f}},
    {Mot_motion_F_WOBallToJog, {0.5f, false, 0.12f, 0.0f, 0.0f}},
    {Mot_motion_F_WOBallToWalk, {0.5f, false, 0.05f, 0.0f, 0.0f}},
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
constexpr std::array<_tAnimRoot, 26> _aanimroot = {{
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
    {Mot_anim_fjjogcycle_fast, {0.6f, true, _kFielderJogFast, 0.0f, 0.0f}},
    {Mot_anim_fjjogcycle, {0.6f, true, _kFielderJog, 0.0f, 0.0f}},
    // A fielder's first step turns him toward its sector as he starts.
    {Mot_anim_fsfirstmove0_2, {0.5f, false, 0.15f, 0.0f, 0.0f}},
    {Mot_anim_fsfirstmoven45_2, {0.5f, false, 0.15f, 0.0f, 0.25f * _kPi}},
    {Mot_anim_fsfirstmoven90_2, {0.5f, false, 0.15f, 0.0f, 0.5f * _kPi}},
    {Mot_anim_fsfirstmoven135_2, {0.5f, false, 0.15f, 0.0f, 0.75f * _kPi}},
    {Mot_anim_fsfirstmove180_2, {0.5f, false, 0.15f, 0.0f, _kPi}},
    {Mot_anim_fsfirstmove135_2, {0.5f, false, 0.15f, 0.0f, -0.75f * _kPi}},
    {Mot_anim_fsfirstmove90_2, {0.5f, false, 0.15f, 0.0f, -0.5f * _kPi}},
    {Mot_anim_fsfirstmove45_2, {0.5f, false, 0.15f, 0.0f, -0.25f * _kPi}},
}};

const _tRootMotion* _RootMotion(int eAnim)
{
    const int iAnim = eAnim & ~Motion_kStartAtOnce;
    for (const _tAnimRoot& row : _aanimroot)
    {
        if (row.eAnim == iAnim)
        {
            return &row.root;
        }
    }
    if (iAnim < 0 || iAnim >= Motion_kAnims)
    {
        return nullptr;
    }
    const Motion_eMotion eMotion = Motion_GetMotion(static_cast<Motion_eAnim>(iAnim));
    for (const _tMotionRoot& row : _amotionroot)
    {
        if (row.eMotion == eMotion)
        {
            return &row.root;
        }
    }
    return nullptr;
}

// The batter's run-out turns him to face down the first-base line (heading 0).
bool _FacesFirst(int eAnim)
{
    if (eAnim < 0 || eAnim >= Motion_kAnims)
    {
        return false;
    }
    if (eAnim == Mot_anim_bbuntrun1st || eAnim == Mot_anim_bbuntrun3rd)
    {
        return true;
    }
    const Motion_eMotion eMotion = Motion_GetMotion(static_cast<Motion_eAnim>(eAnim));
    return eMotion == Mot_motion_B_SwingContact || eMotion == Mot_motion_B_SwingHomer;
}

_tStandInAnim _Describe(int eAnim)
{
    if (eAnim < 0)
    {
        return {_kDefaultLength, -1.0f};
    }
    if (const _tRootMotion* proot = _RootMotion(eAnim))
    {
        return {proot->fSeconds, -1.0f};
    }
    const Motion_eMotion eMotion = Motion_GetMotion(static_cast<Motion_eAnim>(eAnim));
    if (eMotion == Mot_motion_P_WindupDelivery)
    {
        const float fSpeed = eAnim == Mot_anim_pwovertop ? 1.0f : _kSignatureSpeed;
        return {_kWindupPlayed * fSpeed, _kThrowKey};
    }
    if (eMotion == Mot_motion_P_StretchDelivery)
    {
        return {_kStretchDeliveryPlayed * _kSignatureSpeed, _kThrowKey};
    }
    return {_BatterSeconds(eMotion), -1.0f};
}

// Joint j at j/16 ft above the root; the throwing hand 6 ft up, 1.5 ft in front.
Vector3_tVector _JointAt(int iJoint, int iThrowingHand)
{
    return iJoint == iThrowingHand ? Vector3_tVector{1.5f, 0.0f, 6.0f}
                                   : Vector3_tVector{0.0f, 0.0f, float(iJoint) / 16.0f};
}

// Without rotations a joint's transform is its offset from its parent on the player skeleton.
Pose_TransformData _JointTransform(int iJoint, int iThrowingHand)
{
    Vector3_tVector at = _JointAt(iJoint, iThrowingHand);
    const int iParent = iJoint < PLAYERSKELETON_NUM_NODES ? PlayerSkeleton_as8Parent[iJoint] : -1;
    if (iParent >= 0)
    {
        const Vector3_tVector parent = _JointAt(iParent, iThrowingHand);
        at = {at.fX - parent.fX, at.fY - parent.fY, at.fZ - parent.fZ};
    }
    return {{0.0f, 0.0f, 0.0f, 1.0f}, at, 1.0f};
}

// The body animation list: present (so bodies draw skinned) and empty.
_ANIMDATALIST _animdatalistBody{};

}  // namespace

void CharAnim_InitCharAnim(_CharAnim_tCharAnim* pcharanim)
{
    *pcharanim = _CharAnim_tCharAnim{};
    _ANIMSEQ& seq = pcharanim->animseq;
    seq.pHier = AnimTitle_pPlayerHier;
    seq.u32MaplistSize = CHARANIM_STANDIN_JOINTS;
    seq.pMatrix4x4Saved = pcharanim->amatrixStandIn;
    for (int j = 0; j < CHARANIM_STANDIN_JOINTS; ++j)
    {
        Matrix4x4_Build_Identity(&pcharanim->amatrixStandIn[j]);
        pcharanim->atransformStandIn[j] = _JointTransform(j, _kThrowingHand);
    }
    seq.CurPose = {seq.pHier, pcharanim->atransformStandIn, CHARANIM_STANDIN_JOINTS, nullptr};
    seq.animCtrl1.pPose = &seq.CurPose;
    seq.animCtrl2.pPose = &seq.CurPose;
    AnimSeq_ClearState(&seq);
    for (_ANIMCTRL* pctrl : {&seq.animCtrl1, &seq.animCtrl2})
    {
        pctrl->e_animenum = -1;
        pctrl->length = 1.0f;
        pctrl->fEndKey = 1.0f;
        pctrl->speed = 1.0f;
    }
    DrawSkin_Init(&pcharanim->drawSkin, &seq, &_animdatalistBody);
}

void CharAnimStandIn_SetAnim(_CharAnim_tCharAnim* pcharanim, Motion_eAnim eAnim, float fBlendTime,
                             uint32_t u32Flags, float fSpeed)
{
    pcharanim->e_animenum = eAnim;
    if (pcharanim->animseq.pCurAnimCtrl == nullptr)
    {
        AnimSeq_ClearState(&pcharanim->animseq);
    }
    _ANIMCTRL& ctrl = *pcharanim->animseq.pCurAnimCtrl;
    pcharanim->animseq.pAnimCtrl = &ctrl;
    const _tRootMotion* proot = _RootMotion(eAnim);
    ctrl.e_animenum = eAnim;
    ctrl.curkey = 0.0f;
    ctrl.bKeyWasSet = 0;
    ctrl.u32AnimFlags = u32Flags | (proot != nullptr && proot->bLoop ? ANIMCTRL_FLAG_LOOP : 0u);
    ctrl.speed = std::fabs(fSpeed);
    ctrl.fStartKey = 0.0f;
    ctrl.fEndKey = 1.0f;
    // A speed of 0 holds the key; the length stays that of speed 1.
    const float fLength = _Describe(eAnim).fLength;
    ctrl.length = ctrl.speed > 0.0f ? fLength / ctrl.speed : fLength;
    ctrl.fKeyDeltaPerSecond = ctrl.speed > 0.0f ? 1.0f / ctrl.length : 0.0f;
    pcharanim->animseq.fBlendTime = fBlendTime;
    // The hand that holds the ball follows the mirror; the joints are evaluated anew.
    const int iHand =
        (u32Flags & ANIMCTRL_FLAG_MIRROR) != 0 ? _kThrowingHandMirrored : _kThrowingHand;
    for (int j : {_kThrowingHand, _kThrowingHandMirrored})
    {
        pcharanim->atransformStandIn[j] = _JointTransform(j, iHand);
    }
    pcharanim->animseq.u32CtrlFlags &= ~ANIMSEQ_CTRL_JOINTS_EVALUATED;
}

void CharAnimStandIn_Update(_CharAnim_tCharAnim* pcharanim, float fElapsed)
{
    DrawSkin_AnimUpdate(&pcharanim->drawSkin, fElapsed);
    _ANIMCTRL* pctrl = pcharanim->animseq.pCurAnimCtrl;
    if (pctrl == nullptr || pctrl->e_animenum < 0)
    {
        if (pctrl != nullptr)
        {
            pctrl->bKeyWasSet = 0;
        }
        return;
    }
    // Speed changes while playing keep the length that of the animation at its new speed.
    const float fLength = _Describe(pctrl->e_animenum).fLength;
    pctrl->length = pctrl->speed > 0.0f ? fLength / pctrl->speed : fLength;
    pctrl->fKeyDeltaPerSecond = pctrl->speed > 0.0f ? 1.0f / pctrl->length : 0.0f;
    const float fOldKey = pctrl->curkey;
    AnimCtrl_UpdateCurKey(pctrl, fElapsed);
    const _tRootMotion* proot = _RootMotion(pctrl->e_animenum);
    if (proot == nullptr)
    {
        return;
    }
    // The root moves with the key: a loop by the time played, anything else until its end.
    float fKeyStep = pctrl->curkey - fOldKey;
    if ((pctrl->u32AnimFlags & ANIMCTRL_FLAG_JUST_LOOPED) != 0)
    {
        fKeyStep += 1.0f;
    }
    const float fSteps = fKeyStep * proot->fSeconds * 60.0f;
    if (!(fSteps > 0.0f))
    {
        return;
    }
    _DrawSkin_tDrawSkin& drawskin = pcharanim->drawSkin;
    float& fHeading = drawskin.vector3Orientation.fZ;
    if (_FacesFirst(pctrl->e_animenum))
    {
        // Turns toward heading 0 at up to a half turn a second.
        float fError = std::remainder(-fHeading, 2.0f * _kPi);
        const float fMax = _kPi * fSteps / 60.0f;
        fError = std::fmax(-fMax, std::fmin(fMax, fError));
        fHeading += fError;
    }
    else if (proot->fTurn != 0.0f)
    {
        fHeading += proot->fTurn * fSteps / (60.0f * proot->fSeconds);
    }
    const float fCos = std::cos(fHeading);
    const float fSin = std::sin(fHeading);
    drawskin.vector3Position.fX += (proot->fForward * fCos + proot->fRight * fSin) * fSteps;
    drawskin.vector3Position.fY += (proot->fForward * fSin - proot->fRight * fCos) * fSteps;
}

void CharAnim_SetVector3Position(_CharAnim_tCharAnim* pcharanim, const Vector3_tVector* pposition)
{
    DrawSkin_SetPosition(&pcharanim->drawSkin, pposition);
}

void CharAnim_SetfDirection(_CharAnim_tCharAnim* pcharanim, float fDirection)
{
    DrawSkin_SetOrientationXYZ(&pcharanim->drawSkin, 0.0f, 0.0f, fDirection);
}

void CharAnim_FreeAnimation(_CharAnim_tCharAnim* pcharanim)
{
    if (pcharanim != nullptr)
    {
        DrawSkin_FreeAnimation(&pcharanim->drawSkin);
    }
}

_ANIMCTRL* AnimSeq_pGetActiveCtrl(_ANIMSEQ* pseq)
{
    return pseq->pAnimCtrl != nullptr ? pseq->pAnimCtrl : &pseq->animCtrl1;
}

float AnimCtrl_fSpecialFramesGetTimeToNextChange(_ANIMCTRL* pctrl, int iSpecialFrame)
{
    if (pctrl->p_animdata != nullptr)
    {
        return AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(pctrl, iSpecialFrame);
    }
    const float fThrowKey = _Describe(pctrl->e_animenum).fThrowKey;
    if (iSpecialFrame != SpecialFrames_THROW || fThrowKey < 0.0f)
    {
        return -1.0f;
    }
    // The mark is on for one frame: its start is the next change, then its end, then none.
    const float fNow = AnimCtrl_GetCurTime(pctrl);
    const float fOn = AnimCtrl_ConvertKeyToTime(pctrl, fThrowKey);
    if (fNow < fOn)
    {
        return fOn - fNow;
    }
    return fNow < fOn + _kFrame ? fOn + _kFrame - fNow : -1.0f;
}

float CharAnim_fGetAnimLength(Motion_eAnim eAnim)
{
    return _Describe(eAnim).fLength;
}

float CharAnim_fGetAnimSpecialFrameTime(Motion_eAnim eAnim, int iSpecialFrame)
{
    const _tStandInAnim anim = _Describe(eAnim);
    return iSpecialFrame == SpecialFrames_THROW && anim.fThrowKey >= 0.0f
               ? anim.fThrowKey * anim.fLength
               : -1.0f;
}
