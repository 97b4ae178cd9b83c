// The least of the facts, run-scored calls and the last play, until it is built: silent; the
// runner tests read the runner roles only.

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/game/BaseRunner.h"
#include "src/game/Player.h"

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

namespace
{
int _RunnerOn(Player_enumRole eRole)
{
    const Player_tPlayer* pPlayer = Player_applayer[eRole];
    return pPlayer != nullptr && pPlayer->pbaserunner != nullptr && !pPlayer->pbaserunner->boolOut
               ? 1
               : 0;
}
}  // namespace

int _DecideBaseRunnerOnFirst()
{
    return _RunnerOn(PLAYER_ROLE_RUNNERONFIRST);
}
int _DecideBaseRunnerOnSecond()
{
    return _RunnerOn(PLAYER_ROLE_RUNNERONSECOND);
}
int _DecideBaseRunnerOnThird()
{
    return _RunnerOn(PLAYER_ROLE_RUNNERONTHIRD);
}
int _DecideHitInfield()
{
    return Aud_tCommentary.iLastLandLocation < 30 ? 1 : 0;
}
