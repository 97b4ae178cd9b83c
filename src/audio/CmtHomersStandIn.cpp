// The least of the base-hit and home-run calls, until it is built: silent.

#include "src/audio/AudioComment.h"

void AudioComment_pbpBaseHit() {}
void Aud_CommentaryHR() {}
int AudioCommment_ColorHomeRun()
{
    return 0;
}
