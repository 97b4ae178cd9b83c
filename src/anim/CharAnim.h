#pragma once
// The animation state of one body: its cross-fading sequence, its skinned draw instance, the
// animation last set and the bat's draw instance while attached.
//
// The sequence lives on the in-game animation heap; the body binds its draw instance to it and
// to the player animation list, so poses, root motion and special frames come from the data, and
// an attached bat plays the matching bat animation in step.

#include <cstdint>

#include "src/anim/AnimSeq.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/MotionEnums.h"
#include "src/core/math/Vector.h"
#include "src/render/DrawSkin.h"

struct _CharAnim_tCharAnim
{
    _ANIMSEQ animseq;
    _DrawSkin_tDrawSkin drawSkin;
    Motion_eAnim e_animenum;            // the animation last set
    _DrawSkin_tDrawSkin* pDrawSkinBat;  // the bat's instance while attached, else null
    int bStartRefused;                  // the last start could not play: the animation is over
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
// Starts refused since the program began (not resident, not decodable, no sequence), and the
// animation of the last one; a played game must see none.
extern int CharAnim_iStartsRefused;
extern int CharAnim_iLastRefusedAnim;

// The snapshot the replay recorder takes of a body's animation state: the active animation, the
// one being blended with and the sequence's frozen third one (as the sequence reports them),
// and the bat's active animation (-1, 0, 0 without a bat).
struct _CharAnim_tReplayAnimInfo
{
    int32_t iAnim1;
    float f32Key1;
    uint32_t u32Flags1;
    int32_t iAnim2;
    float f32Key2;
    uint32_t u32Flags2;
    float f32BlendFactor2;
    int32_t iAnim3;
    float f32Key3;
    uint32_t u32Flags3;
    float f32BlendFactor3;
    int32_t iAnim4;
    float f32Key4;
    uint32_t u32Flags4;
};
static_assert(sizeof(_CharAnim_tReplayAnimInfo) == 56);

void CharAnim_ReplayRecorderAnimInfoGet(const _CharAnim_tCharAnim* pcharanim,
                                        _CharAnim_tReplayAnimInfo* pinfo);

// Sets the sequence up on the full player skeleton from the in-game heap, with no bat; the body
// then binds drawSkin to it (Body_Init).
void CharAnim_InitCharAnim(_CharAnim_tCharAnim* pcharanim);
// Starts the animation on the body (flag 0x100000: mirrored) and, when a bat is attached and the
// animation has a bat animation, that one on the bat with the same blend, flags and speed. An
// animation that is not resident or that the controller refuses is reported, the current one
// keeps playing and counts as finished.
void CharAnim_SetAnim(_CharAnim_tCharAnim* pcharanim, Motion_eAnim eAnim, float fBlendTime,
                      uint32_t u32Flags, float fSpeed);
// Advances the body and an attached bat by the elapsed time (seconds), in step.
void CharAnim_Update(_CharAnim_tCharAnim* pcharanim, float fElapsed);
// Place and turn the body, and the bat with it while the body's animation has a bat animation.
void CharAnim_SetVector3Position(_CharAnim_tCharAnim* pcharanim, const Vector3_tVector* pposition);
void CharAnim_SetfDirection(_CharAnim_tCharAnim* pcharanim, float fDirection);
// Releases the animation data held by the draw instance; null is ignored.
void CharAnim_FreeAnimation(_CharAnim_tCharAnim* pcharanim);

// The sequence and the draw instance.
_ANIMCTRL* AnimSeq_pGetActiveCtrl(_ANIMSEQ* pseq);
// Seconds until the special frame's channel next changes, negative when it never does.
float AnimCtrl_fSpecialFramesGetTimeToNextChange(_ANIMCTRL* pctrl, int iSpecialFrame);
