// The least of the pitch and count calls, until it is built: silent.

#include "src/audio/AudioComment.h"

void AudioComment_Pitch() {}
void AudioComment_StandOnMound() {}
void AudioComment_StartPitchSequence() {}
void _Count() {}
void Aud_CommentaryBall(int*) {}
void Aud_CommentaryStike(int*) {}
