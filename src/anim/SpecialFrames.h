#pragma once
// The special frames the game understands: boolean channels of an animation, named in the data
// by a 32-bit id, each with an event type of its own (79 + index).

#include <cstdint>

constexpr int SpecialFrames_MAX_SPECIAL_FRAMES = 35;
// The indexes the game asks by name: a catch's gather and a throw's release.
constexpr int SpecialFrames_GATHER = 25;
constexpr int SpecialFrames_THROW = 33;

// The ids by index; a 36th entry, 0, is never matched.
extern const uint32_t SpecialFrames_au32SpecialFramesHashes[SpecialFrames_MAX_SPECIAL_FRAMES + 1];

// Index 0 to 34 of the id, or -1 when it is none of the 35.
int SpecialFrames_GetEnumValueFromId(uint32_t u32Id);
