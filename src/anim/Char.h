#pragma once
// Characters on the field: the least the game's frame needs of them so far (state, position,
// velocity, running motion and the common character list). Animation playback comes later;
// until then a motion "finishes" only when told to.

#include <cstdint>

#include "src/core/math/Vector.h"

enum Char_enumState : int32_t
{
    CHAR_STATE_NULL = 0,  // inactive
    CHAR_STATE_STARTNEWPLAY,
    CHAR_STATE_SET,
    CHAR_STATE_RECOVER,
    CHAR_STATE_BUNT,
    CHAR_STATE_DROPBAT,
    CHAR_STATE_FIELD,
    CHAR_STATE_THROW,
    CHAR_STATE_TODUGOUT,
    CHAR_STATE_BASERUN,
    CHAR_STATE_ERROR,
    CHAR_STATE_WALLCOLLISION,
};

enum Motion_eMotion : int32_t
{
    Mot_motion_Null = 0,
    Mot_motion_F_Idle,
    Mot_motion_P_ReturnToMound,
};

enum Char_eType : int32_t
{
    CHAR_TYPE_PLAYER = 0,
    CHAR_TYPE_UMPIRE,
    CHAR_TYPE_COACH,
    CHAR_TYPE_BENCH,
};

struct Char_tCharacter
{
    Char_eType eType;
    void* pParent;   // the participant or umpire record that owns it
    int32_t iState;  // Char_enumState
    int32_t iPreviousState;
    float fStateTime;     // seconds in the state
    int32_t iStateFrame;  // frames in the state
    int32_t boolDraw;
    int32_t eMotion;  // Motion_eMotion
    int32_t eAnim;
    int32_t boolBallInHand;
    int32_t boolAnimFinished;        // set when the running animation has reached its end
    Vector3_tVector vectorPosition;  // feet
    Vector3_tVector vectorVelocity;  // feet per second
    float fDirection;                // heading, radians from +x
    int32_t bInList;
};

// The common character list: at most this many characters.
constexpr int CHAR_LIST_MAX = 64;

void Char_InitCharacterList();
void Char_destroyCharacterList();
// Sets type and parent, clears draw flag, motion and animation, state NULL, and adds the
// character to the common list (once; a full list drops it with a diagnostic).
void Char_Init(Char_tCharacter* pchar, Char_eType eType, void* pParent);
int Char_GetCharacterCount();
Char_tCharacter* Char_GetCharacter(int i);

void Char_TopOfFrameInit(Char_tCharacter* pchar);
void Char_FreeAnimation(Char_tCharacter* pchar);
// Advances every listed character by dt (state clock).
void Char_UpdateCharacters(float dt);

void Char_ChangeState(Char_tCharacter* pchar, Char_enumState eState);
void Char_SetVelocity(Char_tCharacter* pchar, const Vector3_tVector* pvectorVelocity);
void Char_StartMotion(Char_tCharacter* pchar, Motion_eMotion eMotion);
int Char_AnimIsFinished(const Char_tCharacter* pchar);
void Char_SetStatePositionAndMotion(Char_tCharacter* pchar, Char_enumState eState, float fX,
                                    float fY, float fZ, float fHeading, Motion_eMotion eMotion);
