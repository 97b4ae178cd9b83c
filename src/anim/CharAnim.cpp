#include "src/anim/CharAnim.h"

#include "platform/kernel/Diag.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/AnimCtrl.h"
#include "src/anim/Char.h"
#include "src/anim/DataBody.h"
#include "src/anim/Motion.h"
#include "src/game/Player.h"

void CharAnim_ReplayRecorderAnimInfoGet(const _CharAnim_tCharAnim* pcharanim,
                                        _CharAnim_tReplayAnimInfo* pinfo)
{
    _CharAnim_tReplayAnimInfo& r = *pinfo;
    const _ANIMSEQ* pseq = pcharanim->drawSkin.pAnimSeq != nullptr ? pcharanim->drawSkin.pAnimSeq
                                                                   : &pcharanim->animseq;
    int iAnim1, iAnim2, iAnim3;
    AnimSeq_ReplayRecorderGetAnimInfo(pseq, &iAnim1, &r.f32Key1, &r.u32Flags1, &iAnim2, &r.f32Key2,
                                      &r.u32Flags2, &r.f32BlendFactor2, &iAnim3, &r.f32Key3,
                                      &r.u32Flags3, &r.f32BlendFactor3);
    r.iAnim1 = iAnim1;
    r.iAnim2 = iAnim2;
    r.iAnim3 = iAnim3;
    const _DrawSkin_tDrawSkin* pbat = pcharanim->pDrawSkinBat;
    const _ANIMCTRL* pctrl =
        pbat != nullptr && pbat->pAnimSeq != nullptr ? pbat->pAnimSeq->pCurAnimCtrl : nullptr;
    r.iAnim4 = pctrl != nullptr ? pctrl->e_animenum : -1;
    r.f32Key4 = pctrl != nullptr ? pctrl->curkey : 0.0f;
    r.u32Flags4 = pctrl != nullptr ? pctrl->u32AnimFlags : 0u;
}

namespace
{

// The bat animation that goes with a body animation, 0 (the bind pose) when it has none.
int _BatAnim(int iAnim)
{
    return iAnim >= 0 && iAnim < Motion_kAnims
               ? Motion_GetMatchingBatAnim(static_cast<Motion_eAnim>(iAnim))
               : Motion_kbatanim_bindpose_bat;
}

// Only the batter's body, while he is on the field, takes the bat.
bool _IsBattersBody(const _CharAnim_tCharAnim* pcharanim)
{
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    return pbatter != nullptr && pbatter->pcharacter != nullptr &&
           pbatter->pcharacter->boolDraw != 0 && &pbatter->pcharacter->body.anim == pcharanim;
}

// The bat's draw instance, once the body data has given it a sequence.
_DrawSkin_tDrawSkin* _BatInstance()
{
    const _DrawSkinlist& list = DataBody_gDrawSkinList;
    if (list.pDrawSkins == nullptr || DATABODY_SLOT_BAT >= list.iMaxDrawSkins)
    {
        return nullptr;
    }
    _DrawSkin_tDrawSkin* pbat = &list.pDrawSkins[DATABODY_SLOT_BAT];
    return pbat->pAnimSeq != nullptr ? pbat : nullptr;
}

bool _BatAttached(const _CharAnim_tCharAnim* pcharanim)
{
    return pcharanim->pDrawSkinBat != nullptr && pcharanim->pDrawSkinBat->pAnimSeq != nullptr;
}

// The bat is placed and turned with the body only while the body's animation has a bat one.
bool _BatFollows(const _CharAnim_tCharAnim* pcharanim)
{
    return _BatAttached(pcharanim) &&
           _BatAnim(pcharanim->e_animenum) != Motion_kbatanim_bindpose_bat;
}

}  // namespace

CharAnim_tSetAnimRecord CharAnim_setanimLast = {};
int CharAnim_iSetAnimCalls = 0;
int CharAnim_iStartsRefused = 0;
int CharAnim_iLastRefusedAnim = -1;

void CharAnim_SetAnim(_CharAnim_tCharAnim* pcharanim, Motion_eAnim eAnim, float fBlendTime,
                      uint32_t u32Flags, float fSpeed)
{
    CharAnim_setanimLast = {pcharanim, eAnim, fBlendTime, u32Flags, fSpeed};
    ++CharAnim_iSetAnimCalls;
    pcharanim->e_animenum = static_cast<Motion_eAnim>(eAnim & ~Motion_kStartAtOnce);
    const int iAnim = eAnim & ~Motion_kStartAtOnce;
    const int bMirror = (u32Flags & ANIMCTRL_FLAG_MIRROR) != 0 ? 1 : 0;
    // A mirrored header is there whether or not its animation is resident.
    _ANIMDATA* pdata =
        iAnim >= 0 && iAnim < Motion_kAnims &&
                AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBodyList, iAnim, 0) !=
                    nullptr
            ? AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBodyList, iAnim, bMirror)
            : nullptr;
    _ANIMSEQ* pseq = pcharanim->drawSkin.pAnimSeq;
    if (pseq == nullptr || pseq->pMatrix4x4Saved == nullptr)
    {
        // A body whose sequence the heap could not give (already reported) plays nothing.
        DIAG("character animation %d cannot start (no sequence)", iAnim);
        ++CharAnim_iStartsRefused;
        CharAnim_iLastRefusedAnim = iAnim;
        pcharanim->bStartRefused = 1;
        return;
    }
    const _ANIMCTRL before = *pseq->pCurAnimCtrl;
    if (pdata == nullptr || !AnimSeq_SetAnim(pseq, iAnim, pdata, fBlendTime, u32Flags, fSpeed))
    {
        // A cut the controller refused has already ended the current animation: start it again
        // where it was, as it was bound (the controller's own mirror flag; the data's mirror bit
        // only says a body header may be mirrored).
        _ANIMCTRL* pctrl = pseq->pCurAnimCtrl;
        if (pctrl->p_animdata == nullptr && before.p_animdata != nullptr &&
            AnimSeq_SetAnim(pseq, before.e_animenum, before.p_animdata, 0.0f,
                            before.u32AnimFlags & ANIMCTRL_FLAG_MIRROR, before.speed))
        {
            pctrl->curkey = before.curkey;
            pctrl->bKeyWasSet = 1;
        }
        // Role code waiting for the end moves on rather than waiting for ever.
        DIAG("character animation %d cannot start (%s)", iAnim,
             pdata == nullptr ? "not resident" : "refused");
        ++CharAnim_iStartsRefused;
        CharAnim_iLastRefusedAnim = iAnim;
        pcharanim->bStartRefused = 1;
        return;
    }
    pcharanim->bStartRefused = 0;
    if (!_IsBattersBody(pcharanim))
    {
        pcharanim->pDrawSkinBat = nullptr;
        return;
    }
    // The bat keeps its last animation (and its place) through animations without one.
    const int iBat = _BatAnim(iAnim);
    if (iBat == Motion_kbatanim_bindpose_bat)
    {
        return;
    }
    if (pcharanim->pDrawSkinBat == nullptr)
    {
        pcharanim->pDrawSkinBat = _BatInstance();
    }
    if (!_BatAttached(pcharanim))
    {
        return;
    }
    _ANIMDATA* pbat =
        AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBatList, iBat, bMirror);
    if (pbat == nullptr || !AnimSeq_SetAnim(pcharanim->pDrawSkinBat->pAnimSeq, iBat, pbat,
                                            fBlendTime, u32Flags, fSpeed))
    {
        DIAG("bat animation %d cannot start", iBat);
    }
    const _DrawSkin_tDrawSkin& body = pcharanim->drawSkin;
    DrawSkin_SetPosition(pcharanim->pDrawSkinBat, &body.vector3Position);
    DrawSkin_SetOrientationXYZ(pcharanim->pDrawSkinBat, 0.0f, 0.0f, body.vector3Orientation.fZ);
}

void CharAnim_Update(_CharAnim_tCharAnim* pcharanim, float fElapsed)
{
    DrawSkin_AnimUpdate(&pcharanim->drawSkin, fElapsed);
    if (!_BatAttached(pcharanim))
    {
        return;
    }
    // The bat keeps step with the body, also through a cross-fade out of its animation.
    _DrawSkin_tDrawSkin* pbat = pcharanim->pDrawSkinBat;
    pbat->pAnimSeq->pCurAnimCtrl->u32CtrlFlags |= ANIMCTRL_CTRL_RUN_WHEN_OUTGOING;
    pbat->bRequireAllJointsEval = 1;
    DrawSkin_AnimUpdate(pbat, fElapsed);
}

void CharAnim_InitCharAnim(_CharAnim_tCharAnim* pcharanim)
{
    // A sequence the in-game heap could not give is reported by the sequence; its body then
    // refuses every start (see CharAnim_SetAnim) and stays where it is put.
    (void)AnimSeq_InitAnimSeq(&pcharanim->animseq, AnimTitle_pPlayerHier);
    pcharanim->e_animenum = Mot_anim_bindpose;
    pcharanim->pDrawSkinBat = nullptr;
    pcharanim->bStartRefused = 0;
}

void CharAnim_SetVector3Position(_CharAnim_tCharAnim* pcharanim, const Vector3_tVector* pposition)
{
    DrawSkin_SetPosition(&pcharanim->drawSkin, pposition);
    if (_BatFollows(pcharanim))
    {
        DrawSkin_SetPosition(pcharanim->pDrawSkinBat, pposition);
    }
}

void CharAnim_SetfDirection(_CharAnim_tCharAnim* pcharanim, float fDirection)
{
    DrawSkin_SetOrientationXYZ(&pcharanim->drawSkin, 0.0f, 0.0f, fDirection);
    if (_BatFollows(pcharanim))
    {
        DrawSkin_SetOrientationXYZ(pcharanim->pDrawSkinBat, 0.0f, 0.0f, fDirection);
    }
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
    return pctrl->p_animdata != nullptr
               ? AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(pctrl, iSpecialFrame)
               : -1.0f;
}
