#include "src/anim/Body.h"

#include "platform/kernel/Diag.h"

namespace
{
_Animator_tAnimatorResource _aanimator[BODY_ANIMATOR_SLOTS];
int _iAnimatorSlots = BODY_ANIMATOR_SLOTS;
}  // namespace

void DataBody_RwAnimatorBodyInit(int iSlots)
{
    _iAnimatorSlots =
        iSlots < 0 ? 0 : (iSlots > BODY_ANIMATOR_SLOTS ? BODY_ANIMATOR_SLOTS : iSlots);
    for (_Animator_tAnimatorResource& animator : _aanimator)
    {
        animator.bUsed = 0;
    }
}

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
    pbody->anim.drawSkin.bUpdateDone = 0;
}
