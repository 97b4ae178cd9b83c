#include "src/anim/CharAnim.h"

#include <initializer_list>

namespace
{

// The stand-in skeleton: a root and 64 joints hung from it, joint j at j/16 ft above the root.
// Full and reduced skeletons are distinct records of the same shape, so the choice between them
// can be seen.
struct _tStandInSkeleton
{
    tHierarchyNode anode[CHARANIM_STANDIN_JOINTS];
    int8_t aiStack[4];
    _Mstack_tMStack mstack;
    tHierarchy hier;
};

_tStandInSkeleton _skeletonFull;
_tStandInSkeleton _skeletonLow;

tHierarchy* _MakeSkeleton(_tStandInSkeleton* ps, uint32_t u32Uid)
{
    for (int j = 0; j < CHARANIM_STANDIN_JOINTS; ++j)
    {
        tHierarchyNode& node = ps->anode[j];
        node = tHierarchyNode{};
        node.u32_UID = uint32_t(j);
        // Each joint under the root: saved before, restored after.
        node.u32_type =
            j == 0 ? HIER_NODE_COMPUTE : HIER_NODE_COMPUTE | HIER_NODE_PUSH | HIER_NODE_POP;
        node.restTranslation = {0.0f, 0.0f, float(j) / 16.0f};
        node.restOrientation = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    ps->mstack = _Mstack_tMStack{};
    ps->mstack.pMstack_stack = ps->aiStack;
    ps->mstack.u32MaxStackDepth = sizeof(ps->aiStack);
    ps->hier = tHierarchy{};
    ps->hier.u32_UID = u32Uid;
    ps->hier.pMStack = &ps->mstack;
    ps->hier.num_nodes = CHARANIM_STANDIN_JOINTS;
    ps->hier.nodes = ps->anode;
    ps->hier.fScale = 1.0f;
    return &ps->hier;
}

// The body animation list: present (so bodies draw skinned) and empty.
_ANIMDATALIST _animdatalistBody{};

}  // namespace

tHierarchy* AnimTitle_pPlayerHier = _MakeSkeleton(&_skeletonFull, 1);
tHierarchy* AnimTitle_pPlayerHierLow = _MakeSkeleton(&_skeletonLow, 2);

CharAnim_tSetAnimRecord CharAnim_setanimLast = {};
int CharAnim_iSetAnimCalls = 0;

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
        pcharanim->atransformStandIn[j] = {
            {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, float(j) / 16.0f}, 1.0f};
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
    DrawSkin_AnimUpdate(&pcharanim->drawSkin, fElapsed);
    if (pcharanim->animseq.pCurAnimCtrl != nullptr)
    {
        pcharanim->animseq.pCurAnimCtrl->bKeyWasSet = 0;
    }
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
    return AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(pctrl, iSpecialFrame);
}
