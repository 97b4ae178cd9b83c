// The least of the running, throw and force-out calls, until it is built: silent; force and tag
// outs are only recorded on the play (the run calls stay quiet after an out).

#include "src/audio/AudioCommentGuru.h"

namespace
{
void _RecordOut(int iType, int iBase, Player_tPlayer* pPlayer)
{
    AudioComment_LastPlayType& play = _CommentaryGuru.LastPlay;
    if (play.iNumOutsLastPlay >= 0 && play.iNumOutsLastPlay < 3)
    {
        play.atOut[play.iNumOutsLastPlay] = {iType, iBase, pPlayer};
    }
    play.iNumOutsLastPlay += 1;
}
}  // namespace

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
void AudioComment_pbpTagOut(Player_tPlayer* a_pPlayer)
{
    _RecordOut(2, 0, a_pPlayer);
}
void AudioComment_pbpThrowTo(int, int) {}
void Aud_CommentBaseRunnerFirst(int, Player_tPlayer*) {}
void Aud_CommentForceOutNoThrow(Player_tPlayer* a_pPlayer, int iBase)
{
    _RecordOut(1, iBase, a_pPlayer);
}
void Aud_CommentForceOut(int iBase, int, Player_tPlayer* a_pPlayer)
{
    _RecordOut(1, iBase, a_pPlayer);
}
