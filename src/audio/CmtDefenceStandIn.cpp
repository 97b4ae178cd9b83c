// The least of the hit-batsman, error and defensive calls, until it is built: silent; a caught
// out is only recorded on the play (the run calls stay quiet after an out).

#include "src/audio/AudioCommentGuru.h"
#include "src/game/Player.h"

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
void AudioComment_pbpCaughtOut(int)
{
    AudioComment_LastPlayType& play = _CommentaryGuru.LastPlay;
    if (play.iNumOutsLastPlay >= 0 && play.iNumOutsLastPlay < 3)
    {
        play.atOut[play.iNumOutsLastPlay] = {0, 0, Player_applayer[PLAYER_ROLE_BATTER]};
    }
    play.iNumOutsLastPlay += 1;
}
void AudioComment_pbpGather(int) {}
void AudioComment_colorDefensivePlay(int*) {}
void AudioComment_colorPastBall(int*) {}
void AudioComment_colorchargeAtHome(int*) {}
