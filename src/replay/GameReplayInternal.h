#pragma once
// Shared between the instant replay's recorder and its post-processing passes.

#include <cstdint>

// 1 normally; 0 during the post-processing playback, when no character is posed.
extern int32_t _boolDisplayDebug;
