#pragma once
// What a body bound to no animation data plays (every character the game sets up today): the
// animation's described length and root motion, without poses from data. CharAnim_SetAnim and
// CharAnim_Update hand such bodies here.

#include <cstdint>

#include "src/anim/MotionEnums.h"

struct _CharAnim_tCharAnim;

void CharAnimStandIn_SetAnim(_CharAnim_tCharAnim* pcharanim, Motion_eAnim eAnim, float fBlendTime,
                             uint32_t u32Flags, float fSpeed);
void CharAnimStandIn_Update(_CharAnim_tCharAnim* pcharanim, float fElapsed);
