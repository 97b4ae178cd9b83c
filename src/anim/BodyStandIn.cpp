/*
 * A plainer implementation of body functions that Body.cpp and BodyDraw.cpp also define, so a
 * program can link one set or the other, not both. Animator slots here are only flags in a fixed
 * array, with no frames or hierarchies bound to the body. Drawing is immediate or goes through a
 * single queue: Body_StartDraw empties it, Body_DrawDeferred adds to it, and Body_FlushDeferred
 * passes its entries to Body_Draw in the order they came.
 */
#include "src/anim/Body.h"

#include "platform/kernel/Diag.h"
#include "src/anim/Char.h"

namespace
{
_Animator_tAnimatorResource _aanimator[BODY_ANIMATOR_SLOTS];
int _iAnimatorSlots = BODY_ANIMATOR_SLOTS;

struct _tDeferred
{
    _Body_tBody* pbody;
    RpClump* pclump;
    Ren_tRender* prender;
};
_tDeferred _adeferred[CHAR_MAX_CHARACTERS];
int _iDeferred = 0;
}  // namespace

// Clears the flags of the whole array, also past the new limit. Bodies are not told, so they must
// give their slots back first; a later Body_AnimatorDelete from one could free a slot that another
// body has taken since.
void DataBody_RwAnimatorBodyInit(int iSlots)
{
    _iAnimatorSlots =
        iSlots < 0 ? 0 : (iSlots > BODY_ANIMATOR_SLOTS ? BODY_ANIMATOR_SLOTS : iSlots);
    for (_Animator_tAnimatorResource& animator : _aanimator)
    {
        animator.bUsed = 0;
    }
}

void DataBody_RwAnimatorBodyDestroy()
{
    // Leaves a limit of 0, so Body_AnimatorNew finds no slot until the pool is set up again.
    DataBody_RwAnimatorBodyInit(0);
}

// The bodies draw from the system set's models until the body data is built: the game's
// loading stages have nothing of their own to load.
int DataBody_RwLoad(int, Game_tSettings*)
{
    return 0;
}

int DataBody_InitWorldDrawSkins(int, Game_tSettings*)
{
    return 0;
}

int DataBody_InitHUDDrawSkins(int, Game_tSettings*)
{
    return 0;
}

void DataBody_InitDrawSkinList() {}

void DataBody_RwUnLoad() {}

int DataBody_AnimatorsInUse()
{
    int iUsed = 0;
    for (int i = 0; i < _iAnimatorSlots; ++i)
    {
        iUsed += _aanimator[i].bUsed;
    }
    return iUsed;
}

void Body_Init(_Body_tBody* pbody, int iType, Body_eModel eModel, const Stats_tDBForm*)
{
    CharAnim_InitCharAnim(&pbody->anim);
    DrawSkin_Init(&pbody->anim.drawSkin, &pbody->anim.animseq, &AnimationTitle_pAnimDataBodyList);
    pbody->iType = iType;
    pbody->iModel = eModel;
    pbody->iLOD = -1;
    pbody->iForcedLOD = -1;
    pbody->fDistanceToCamera = 0.0f;
    pbody->bInCameraTest = 0;
    pbody->bAnimateDone = 0;
}

void Body_Destroy(_Body_tBody* pbody)
{
    Body_AnimatorDelete(pbody);
}

void Body_AnimatorNew(_Body_tBody* pbody)
{
    if (pbody->pAnimatorResource != nullptr)
    {
        return;
    }
    for (int i = 0; i < _iAnimatorSlots; ++i)
    {
        if (!_aanimator[i].bUsed)
        {
            _aanimator[i].bUsed = 1;
            pbody->pAnimatorResource = &_aanimator[i];
            return;
        }
    }
    DIAG("no animator left (%d slots)", _iAnimatorSlots);
}

void Body_AnimatorDelete(_Body_tBody* pbody)
{
    if (pbody->pAnimatorResource != nullptr)
    {
        pbody->pAnimatorResource->bUsed = 0;
        pbody->pAnimatorResource = nullptr;
    }
}

void Body_TopOfFrameInit(_Body_tBody* pbody)
{
    pbody->bAnimateDone = 0;
    DrawSkin_TopOfFrameInit(&pbody->anim.drawSkin);
}

// Only entry 0 is -1; the language fills the others with 0.
int DataBody_aiHierHighParentMap[DATABODY_HIER_HIGH_JOINTS] = {-1};

RpClump* DataBodyRW_apRpClumpStandIn[DATABODY_STANDIN_CLUMPS] = {};

RpClump* DataBodyRW_GetDataBodyRpClump(int iIndex)
{
    // An index in range can also give null, as the table starts out empty.
    return iIndex >= 0 && iIndex < DATABODY_STANDIN_CLUMPS ? DataBodyRW_apRpClumpStandIn[iIndex]
                                                           : nullptr;
}

void Body_Animate(_Body_tBody* pbody, float)
{
    pbody->bInCameraTest = DrawSkinRW_bInCameraTest(&pbody->anim.drawSkin);
    if (pbody->bInCameraTest && !pbody->bAnimateDone)
    {
        pbody->bAnimateDone = 1;
    }
}

void Body_StartDraw()
{
    _iDeferred = 0;
}

void Body_DrawDeferred(_Body_tBody* pbody, RpClump* pclump, Ren_tRender* prender)
{
    if (_iDeferred >= CHAR_MAX_CHARACTERS)
    {
        DIAG("deferred body queue full (%d)", _iDeferred);
        return;
    }
    _adeferred[_iDeferred++] = {pbody, pclump, prender};
}

void Body_FlushDeferred()
{
    for (int i = 0; i < _iDeferred; ++i)
    {
        Body_Draw(_adeferred[i].pbody, _adeferred[i].pclump, _adeferred[i].prender, 0);
    }
    _iDeferred = 0;
}

Ren_tRender* Body_prenderLastDrawStandIn = nullptr;

// Only the body's own clump is drawn here, with no head, hands or bat and no texture batch.
void Body_Draw(_Body_tBody* pbody, RpClump* pclump, Ren_tRender* prender, int)
{
    Body_prenderLastDrawStandIn = prender;
    DrawSkinRW_SetClump(&pbody->anim.drawSkin, pclump);
    DrawSkin_Draw(&pbody->anim.drawSkin);
}
