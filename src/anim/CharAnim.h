#pragma once
// The animation state of one body: its cross-fading sequence, its skinned draw instance, the
// animation last set and the bat's draw instance while attached.
//
// A body whose draw instance is bound to the player animation list (DrawSkin_InitWithHier with
// AnimationTitle_pAnimDataBodyList) plays the animation data: poses, root motion and special
// frames come from the data, and an attached bat plays the matching bat animation in step.
// CharAnim_InitCharAnim binds a body to no data (the stand-in the game's characters still use):
// a start is recorded and its key advances over the animation's described length (the batter's
// motions and the pitchers' deliveries carry plausible lengths, the deliveries their THROW
// marks). That body plays on the player skeleton in a stand-in pose: joint j stands j/16 ft
// above the root (each joint's transform is its offset from its parent), so every joint answers
// a point of its own that follows the instance; the throwing hand (joint 58, 36 in a mirrored
// animation) holds the ball 6 ft up, 1.5 ft in front of him.

#include <cstdint>

#include "src/anim/AnimSeq.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/MotionEnums.h"
#include "src/core/math/Vector.h"
#include "src/render/DrawSkin.h"

constexpr int CHARANIM_STANDIN_JOINTS = 65;

struct _CharAnim_tCharAnim
{
    _ANIMSEQ animseq;
    _DrawSkin_tDrawSkin drawSkin;
    Motion_eAnim e_animenum;            // the animation last set
    _DrawSkin_tDrawSkin* pDrawSkinBat;  // the bat's instance while attached, else null
    int bStartRefused;                  // the last start could not play: the animation is over
    // The evaluated matrices and the stand-in pose, one per joint.
    Matrix4x4_tMatrix amatrixStandIn[CHARANIM_STANDIN_JOINTS];
    Pose_TransformData atransformStandIn[CHARANIM_STANDIN_JOINTS];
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

void CharAnim_InitCharAnim(_CharAnim_tCharAnim* pcharanim);
// Starts the animation on the body (flag 0x100000: mirrored) and, when a bat is attached and the
// animation has a bat animation, that one on the bat with the same blend, flags and speed. An
// animation that is not resident or that the controller refuses is reported, the current one
// keeps playing and counts as finished.
void CharAnim_SetAnim(_CharAnim_tCharAnim* pcharanim, Motion_eAnim eAnim, float fBlendTime,
                      uint32_t u32Flags, float fSpeed);
// Advances body and bat by the elapsed time (seconds); the bat is placed in the body's position
// and heading only while the body's animation has a bat animation.
void CharAnim_Update(_CharAnim_tCharAnim* pcharanim, float fElapsed);
void CharAnim_SetVector3Position(_CharAnim_tCharAnim* pcharanim, const Vector3_tVector* pposition);
void CharAnim_SetfDirection(_CharAnim_tCharAnim* pcharanim, float fDirection);
// Releases the animation data held by the draw instance; null is ignored.
void CharAnim_FreeAnimation(_CharAnim_tCharAnim* pcharanim);

// Seconds an animation lasts at speed 1, and the time from its start to the first change of a
// special-frame channel (negative when it has none): what the timing estimates need without
// playing it.
float CharAnim_fGetAnimLength(Motion_eAnim eAnim);
float CharAnim_fGetAnimSpecialFrameTime(Motion_eAnim eAnim, int iSpecialFrame);

// The sequence and the draw instance.
_ANIMCTRL* AnimSeq_pGetActiveCtrl(_ANIMSEQ* pseq);
// Seconds until the special frame's channel next changes, negative when it never does.
float AnimCtrl_fSpecialFramesGetTimeToNextChange(_ANIMCTRL* pctrl, int iSpecialFrame);
