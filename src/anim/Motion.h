#pragma once
// Motions and animations: starting one on a character's animation state, and what the tables
// say about an animation. The character layer (Char_) wraps the starts; role code names
// animations and motions by the enumerators of MotionEnums.h.

#include <cstdint>

#include "src/anim/MotionEnums.h"
#include "src/anim/MotionStyles.h"

struct _CharAnim_tCharAnim;

// ORed into a motion or animation id handed to a start function: start without cross-fade.
// Lies above every id; stored ids never carry it.
constexpr int Motion_kStartAtOnce = 0x1000;

// Flag words handed to CharAnim_SetAnim.
constexpr uint32_t MOTION_ANIMFLAGS_MIRRORED = 0x100000;
constexpr uint32_t MOTION_ANIMFLAGS_OWN = 0x80000000u;  // the animation's own flags

// The next animation of the batter's idle cycle; zeroed by game initialisation.
extern int16_t Motion_iBatterIdleAnim;

// Chooses an animation of the motion and starts it; answers the animation without the
// start-at-once bit, or -1 (nothing started) for an id outside the table.
Motion_eAnim Motion_StartMotion(Motion_eMotion a_iMotion, _CharAnim_tCharAnim* a_pcharanim,
                                int a_boolMirror, float a_fSpeed);
// Starts that one animation; answers its motion, or -1 (nothing started) for an id outside
// the table.
Motion_eMotion Motion_StartAnim(Motion_eAnim a_iAnim, _CharAnim_tCharAnim* a_pcharanim,
                                int a_boolMirror, float a_fSpeed);

// Any animation of the motion, last included (Game_IntRand).
Motion_eAnim Motion_GetRandomAnim(Motion_eMotion eMotion);

// Row queries; ids without the start-at-once bit. An id outside the table answers row 0 with a
// diagnostic.
Motion_eMotion Motion_GetMotion(Motion_eAnim eAnim);
float Motion_GetAnimBlendTime(Motion_eAnim eAnim);
Motion_enumBatAnim Motion_GetMatchingBatAnim(Motion_eAnim eAnim);
// The animation's name; the start-at-once bit is cleared first.
const char* Motion_GetAnimName(Motion_eAnim eAnim);
const char* Motion_GetAnimNameBysiIndex(int iIndex);

// Signature styles to animations. A style outside its table (it comes from a player record)
// answers row 0 with a diagnostic.
Motion_eAnim Motion_eAnimGetSigWindupAnim(uint8_t uStyle);
Motion_eAnim Motion_eAnimGetSigStretchAnim(uint8_t uStyle);
Motion_eAnim Motion_eAnimGetSigStretchDeliveryAnim(uint8_t uStyle);
Motion_eAnim Motion_eAnimGetSigReturnToMoundAnim(uint8_t uStyle);
Motion_eAnim Motion_eAnimGetSigBattingAnim(uint8_t uStyle);
Batter_enumCrouchStyle Motion_eAnimGetSigBattingCrouchStyle(uint8_t uStyle);
