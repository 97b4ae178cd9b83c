// The least of the audio event router, until it is built: nothing subscribes.

#include "src/audio/Audio.h"

void AudioEvent_Init() {}
