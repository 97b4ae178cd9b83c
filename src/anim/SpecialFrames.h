#pragma once
// The special frames the game understands: boolean channels of an animation, named in the data
// by a 32-bit id, each with an event type of its own (79 + index).

#include <cstdint>

#include "src/anim/MotionEnums.h"

// The special frames by index.
enum SpecialFrames : uint8_t
{
    SpecialFrames_BASESLIDE = 0,
    SpecialFrames_BASESTOMP,
    SpecialFrames_CHARGE,
    SpecialFrames_EMITTER00,
    SpecialFrames_EMITTER01,
    SpecialFrames_EMITTER02,
    SpecialFrames_EMITTER03,
    SpecialFrames_EMITTER04,
    SpecialFrames_EMITTER05,
    SpecialFrames_EMITTER06,
    SpecialFrames_EMITTER07,
    SpecialFrames_EMITTER08,
    SpecialFrames_EMITTER09,
    SpecialFrames_EMITTER10,
    SpecialFrames_EMITTER11,
    SpecialFrames_EMITTER12,
    SpecialFrames_EMITTER13,
    SpecialFrames_EMITTER14,
    SpecialFrames_EMITTER15,
    SpecialFrames_EMITTER_01,
    SpecialFrames_EMITTER_04,
    SpecialFrames_EMITTER_05,
    SpecialFrames_EMITTER_07,
    SpecialFrames_EMITTER_08,
    SpecialFrames_ERROR,
    SpecialFrames_GATHER,
    SpecialFrames_HOMERUN,
    SpecialFrames_SAFE,
    SpecialFrames_SPECCATCH,
    SpecialFrames_SPECLUNGEGATHER,
    SpecialFrames_SPECPASTBALL,
    SpecialFrames_SPECTHROW,
    SpecialFrames_SPECWALLJUMP,
    SpecialFrames_THROW,
    SpecialFrames_XFERBALL,
    SpecialFrames_MAX_SPECIAL_FRAMES,
};
static_assert(SpecialFrames_GATHER == 25 && SpecialFrames_THROW == 33 &&
              SpecialFrames_MAX_SPECIAL_FRAMES == 35);

// The ids by index; a 36th entry, 0, is never matched.
extern const uint32_t SpecialFrames_au32SpecialFramesHashes[SpecialFrames_MAX_SPECIAL_FRAMES + 1];

// Index 0 to 34 of the id, or -1 when it is none of the 35.
int SpecialFrames_GetEnumValueFromId(uint32_t u32Id);

// Queries the timing models ask before an animation is started, on the animation's unmirrored
// entry of the body list (the game's side, not the disc tools'). Seconds from the start to the
// special frame at speed 1 (its data made usable for the question and given back), or -1 when
// the animation never sets it; the animation's length in seconds. An animation that is not
// resident, or an index outside the table, answers -1 with a diagnostic.
float SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(Motion_eAnim a_eAnim, int a_iSpecialFrame);
float SpecialFrames_f32MotionQueryGetLengthSeconds(Motion_eAnim a_eAnim);
