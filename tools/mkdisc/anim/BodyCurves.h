#pragma once
// Generated curves like body motion, for the encoder's tests and benchmarks: 61 joints swinging
// about their own axes with keys on every, every second or every third frame, the top node
// travelling 20 ft and turning, the root bobbing at hip height, one special frame.

#include <cstdint>

#include "tools/mkdisc/anim/AnimEncode.h"

MkAnim_tAnimation MkAnim_BodyCurves(uint32_t u32Id, uint16_t u16Frames, bool bLoop);
