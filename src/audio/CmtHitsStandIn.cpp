// The least of the batted-ball play-by-play, until it is built: silent.

#include "src/audio/AudioComment.h"

void AudioComment_pbpSetHit(int*) {}
void AudioComment_pbpHit(int*, GEvt_tFieldLocation, int) {}
