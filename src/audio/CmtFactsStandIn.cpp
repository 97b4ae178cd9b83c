// The least of the facts, run-scored calls and the last play, until it is built: silent.

#include "src/audio/AudioComment.h"

void AudioComment_pbpRun(Player_tPlayer*) {}
void Aud_ClearBaseHit() {}
void Aud_ClearDoublePlay() {}
void Aud_CommentaryGroundRuleDouble() {}
int Aud_CommentaryLastPlay()
{
    return 0;
}
void AudioCOmment_CheckforFirstTwoBattersOut() {}
int AudioComment_colorRunScored(int, int)
{
    return 0;
}
int AudioComment_GetLastPlayType()
{
    return 0;
}
