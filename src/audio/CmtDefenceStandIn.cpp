// The least of the hit-batsman, error and defensive calls, until it is built: silent.

#include "src/audio/AudioComment.h"

void Audio_pbpAvoidHitByPitch() {}
int Aud_CommentaryHitByPitch()
{
    return 0;
}
void Aud_CommentaryError(Player_tPlayer*, int) {}
int AudioComment_PitcherInningStart()
{
    return 0;
}
void AudioComment_colorDiving() {}
void AudioComment_pbpCaughtOut(int) {}
void AudioComment_pbpGather(int) {}
void AudioComment_colorDefensivePlay(int*) {}
void AudioComment_colorPastBall(int*) {}
void AudioComment_colorchargeAtHome(int*) {}
