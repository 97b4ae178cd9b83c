#include "src/audio/Audio.h"

void Audio_Update(float) {}
