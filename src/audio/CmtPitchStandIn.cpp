// The least of the pitch and count calls, until it is built: silent; as the pitcher takes the
// mound the play's records start afresh (the runners and outs the run calls need).

#include "src/audio/AudioCommentGuru.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"

// Only the mound step does work here: it clears what the last play left in _CommentaryGuru, then
// records the situation the next play starts from. The other calls keep their callers linked and
// do nothing.
void AudioComment_Pitch() {}

void AudioComment_StandOnMound()
{
    __CommentaryGuru& g = _CommentaryGuru;
    g.ThrowGuru = AudioComment_ThrowGuruType{};
    g.ThrowGuru.bPresent = 1;
    g.bThrowingError = g.bFieldingError = g.bDivingCatch = 0;
    g.bReallyDoveAndNotJustOverTheShoulder = 0;
    g.PitchGuru.eStealSeq = StealSequence_kNull;
    g.PitchGuru.bHitByPitch = g.PitchGuru.bPitched = 0;
    g.eCurrentSequence = CommentarySequence_kNull;
    g.HitGuru.bBaseHit = g.HitGuru.bHomeRunCommentIsComplete = g.HitGuru.bHit = 0;
    g.LastPlay.bCommentBatterAtBase = 0;
    g.LastPlay.iRuns = 0;
    // Stays zeroed when no team is at bat, so the play then starts with 0 runs on record.
    GStats_tInningStats line{};
    if (Team_pteamOffense != nullptr)
    {
        GStats_GetLineScore(&line,
                            GStats_GetTeamStatsPtr(
                                Team_pteamOffense->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam),
                            Game_game.iInning);
    }
    g.StartOfPlay.iRuns = line.nRuns;
    g.StartOfPlay.eSituation = _getBaseSituation();
    g.StartOfPlay.iOuts = Game_game.iOuts;
    // A role slot may still hold a runner who is already out; the test turns such a runner into
    // null.
    g.StartOfPlay.pRunnerOnFirst =
        _DecideBaseRunnerOnFirst() ? Player_applayer[PLAYER_ROLE_RUNNERONFIRST] : nullptr;
    g.StartOfPlay.pRunnerOnSecond =
        _DecideBaseRunnerOnSecond() ? Player_applayer[PLAYER_ROLE_RUNNERONSECOND] : nullptr;
    g.StartOfPlay.pRunnerOnThird =
        _DecideBaseRunnerOnThird() ? Player_applayer[PLAYER_ROLE_RUNNERONTHIRD] : nullptr;
    // The out recorders write at index iNumOutsLastPlay and then raise it, so the entries and the
    // count are cleared together.
    for (_OutType& out : g.LastPlay.atOut)
    {
        out = _OutType{};
    }
    g.LastPlay.iNumOutsLastPlay = 0;
    g.LastPlay.pDefensivePlayer = nullptr;
}

void AudioComment_StartPitchSequence() {}
void _Count() {}
void Aud_CommentaryBall(int*) {}
void Aud_CommentaryStike(int*) {}
