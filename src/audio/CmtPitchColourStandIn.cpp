// The least of the strike and ball colour, until it is built: silent.

#include "src/audio/AudioComment.h"

void AudioComment_ColorStrike(int*) {}
void AudioComment_ColorBall(int*) {}
