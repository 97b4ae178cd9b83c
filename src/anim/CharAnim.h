#pragma once
// The animation state of one body: its cross-fading sequence, its skinned draw instance, the
// animation last set and the bat's draw instance (stand-in until the animation runtime and the
// draw instances are built). No animation data is played yet: a start is recorded and its key
// advances over the animation's stand-in length (the batter's motions and the pitchers'
// deliveries carry plausible lengths, the deliveries their THROW marks), and joints answer fixed points around the instance's position.

#include <cstdint>

#include "src/anim/AnimSeq.h"
#include "src/anim/MotionEnums.h"
#include "src/core/math/Vector.h"

// The full and the reduced player skeletons, made at the title's cold start.
extern tHierarchy* AnimTitle_pPlayerHier;
extern tHierarchy* AnimTitle_pPlayerHierLow;

struct _DrawSkin_tDrawSkin
{
    _ANIMSEQ* pAnimSeq;
    Vector3_tVector vector3Position;     // feet
    Vector3_tVector vector3Orientation;  // radians about x, y, z
    int32_t bRequireAllJointsEval;
    int32_t bUpdateDone;               // advanced since the top of the frame
    float fAdvancedTime;               // seconds advanced in all
    int32_t iEvaluations;              // hierarchy evaluations in all
    const tHierarchy* pEvaluatedHier;  // skeleton of the last evaluation
};

struct _CharAnim_tCharAnim
{
    _ANIMSEQ animseq;
    _DrawSkin_tDrawSkin drawSkin;
    Motion_eAnim e_animenum;            // the animation last set
    _DrawSkin_tDrawSkin* pDrawSkinBat;  // the bat's instance while attached, else null
};

// The last CharAnim_SetAnim call and the number of calls since the program began.
struct CharAnim_tSetAnimRecord
{
    const _CharAnim_tCharAnim* pcharanim;
    Motion_eAnim eAnim;
    float fBlendTime;
    uint32_t u32Flags;
    float fSpeed;
};
extern CharAnim_tSetAnimRecord CharAnim_setanimLast;
extern int CharAnim_iSetAnimCalls;

void CharAnim_InitCharAnim(_CharAnim_tCharAnim* pcharanim);
// Starts the animation on the body (flag 0x100000: mirrored).
void CharAnim_SetAnim(_CharAnim_tCharAnim* pcharanim, Motion_eAnim eAnim, float fBlendTime,
                      uint32_t u32Flags, float fSpeed);
// Advances body and bat by the elapsed time (seconds).
void CharAnim_Update(_CharAnim_tCharAnim* pcharanim, float fElapsed);
void CharAnim_SetVector3Position(_CharAnim_tCharAnim* pcharanim, const Vector3_tVector* pposition);
void CharAnim_SetfDirection(_CharAnim_tCharAnim* pcharanim, float fDirection);
// Releases the animation data held by the draw instance; null is ignored.
void CharAnim_FreeAnimation(_CharAnim_tCharAnim* pcharanim);

// The sequence and the draw instance.
_ANIMCTRL* AnimSeq_pGetActiveCtrl(_ANIMSEQ* pseq);
// Seconds until the special frame's channel next changes, negative when it never does.
float AnimCtrl_fSpecialFramesGetTimeToNextChange(_ANIMCTRL* pctrl, int iSpecialFrame);
int DrawSkin_bIsUpdateDone(const _DrawSkin_tDrawSkin* pdrawskin);
void DrawSkin_EvaluateHierarchy(_DrawSkin_tDrawSkin* pdrawskin, int bAllJoints);
void DrawSkin_GetJointPosition(_DrawSkin_tDrawSkin* pdrawskin, int iJoint, Vector3_tVector* pout);
