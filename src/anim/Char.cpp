#include "src/anim/Char.h"

#include "platform/kernel/Diag.h"

namespace
{
Char_tCharacter* _apCharacters[CHAR_LIST_MAX];
int _iCharacters = 0;
}  // namespace

void Char_InitCharacterList()
{
    for (int i = 0; i < _iCharacters; ++i)
    {
        _apCharacters[i]->bInList = 0;
    }
    _iCharacters = 0;
}

void Char_destroyCharacterList()
{
    Char_InitCharacterList();
}

void Char_Init(Char_tCharacter* pchar, Char_eType eType, void* pParent)
{
    const int32_t bInList = pchar->bInList;
    *pchar = Char_tCharacter{};
    pchar->eType = eType;
    pchar->pParent = pParent;
    pchar->iState = CHAR_STATE_NULL;
    pchar->bInList = bInList;
    if (pchar->bInList)
    {
        return;
    }
    if (_iCharacters >= CHAR_LIST_MAX)
    {
        DIAG("character list full (%d)", CHAR_LIST_MAX);
        return;
    }
    _apCharacters[_iCharacters++] = pchar;
    pchar->bInList = 1;
}

int Char_GetCharacterCount()
{
    return _iCharacters;
}

Char_tCharacter* Char_GetCharacter(int i)
{
    return i >= 0 && i < _iCharacters ? _apCharacters[i] : nullptr;
}

void Char_TopOfFrameInit(Char_tCharacter*) {}

void Char_FreeAnimation(Char_tCharacter*) {}

void Char_UpdateCharacters(float dt)
{
    for (int i = 0; i < _iCharacters; ++i)
    {
        _apCharacters[i]->fStateTime += dt;
        ++_apCharacters[i]->iStateFrame;
    }
}

void Char_ChangeState(Char_tCharacter* pchar, Char_enumState eState)
{
    pchar->iPreviousState = pchar->iState;
    pchar->iState = eState;
    pchar->fStateTime = 0.0f;
    pchar->iStateFrame = 0;
}

void Char_SetVelocity(Char_tCharacter* pchar, const Vector3_tVector* pvectorVelocity)
{
    pchar->vectorVelocity = *pvectorVelocity;
}

void Char_StartMotion(Char_tCharacter* pchar, Motion_eMotion eMotion)
{
    pchar->eMotion = eMotion;
    pchar->boolAnimFinished = 0;
}

int Char_AnimIsFinished(const Char_tCharacter* pchar)
{
    return pchar->boolAnimFinished ? 1 : 0;
}

void Char_SetStatePositionAndMotion(Char_tCharacter* pchar, Char_enumState eState, float fX,
                                    float fY, float fZ, float fHeading, Motion_eMotion eMotion)
{
    pchar->vectorPosition = {fX, fY, fZ};
    pchar->vectorVelocity = {0.0f, 0.0f, 0.0f};
    pchar->fDirection = fHeading;
    Char_ChangeState(pchar, eState);
    Char_StartMotion(pchar, eMotion);
}
