// The least of the running, throw and force-out calls, until it is built: silent.

#include "src/audio/AudioComment.h"

int AudioComment_GetBallThrow()
{
    return 0;
}
int AudioComment_GetInSteal()
{
    return 0;
}
void AudioComment_pbpStealAttemptBaseRunnerSafe(int, Player_tPlayer*) {}
void AudioComment_pbpStealAttemptStart(Player_tPlayer*, int) {}
void AudioComment_pbpTagOut(Player_tPlayer*) {}
void AudioComment_pbpThrowTo(int, int) {}
void Aud_CommentBaseRunnerFirst(int, Player_tPlayer*) {}
void Aud_CommentForceOutNoThrow(Player_tPlayer*, int) {}
void Aud_CommentForceOut(int, int, Player_tPlayer*) {}
