// The least of the last-play and batter-on-base colour, until it is built: silent.

#include "src/audio/AudioComment.h"

void AudioComment_colorBaseRunnerOnBase() {}
void AudioComment_PlayerHoldBall(int) {}
void AudioComment_colorLastPlay() {}
