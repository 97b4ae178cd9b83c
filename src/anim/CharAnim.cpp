#include "src/anim/CharAnim.h"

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
