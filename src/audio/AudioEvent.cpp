/*
 * Turns game events into sound. AudioEvent_Init subscribes one callback to the event bus; the
 * first event after it fixes the mode, regular game or home run derby, and from then on that
 * mode's switch handles the events. The cases play ball, bat and glove effects directly and pass
 * commentary, umpire, crowd and announcer work to the handler table. Aud_tCommentary and
 * Aud_tCrowd carry state from one event to later ones, so the result of an event often depends on
 * those before it: a runner's start during the pitch, for example, changes how the next strike,
 * ball and base touch are treated.
 */
#include "src/audio/AudioEvent.h"

#include "src/anim/Char.h"
#include "src/anim/MotionEnums.h"
#include "src/audio/Aud.h"
#include "src/audio/AudioEffects.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Ball.h"
#include "src/game/CollHitLocation.h"
#include "src/game/Game.h"
#include "src/game/GameRules.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

// Counts and results gathered since the last play event, which empties the record in a regular
// game. The derby switch neither fills nor clears it.
tPitchRecorderType tPitchRecord{};
Aud_tCommentaryType Aud_tCommentary{};

namespace
{

// Cleared by AudioEvent_Init; the mode is fixed by the game's first event.
struct _tAudioEventGuru
{
    // Stays emIdle from AudioEvent_Init until the first event arrives.
    AudioEventModes emMode;
    int iStepOutCount;           // step-outs since the last throw, error or batter introduction
    // Set at endOfPlay and cleared when the ball is handed to the pitcher; while it is set,
    // cutscenes 54 to 56 get no base runner comment.
    int bRunScoredQueued;        // the last play's call was replay-worthy
    // Lets _AudioTouchBase drop a touch that is reported after the sides have changed, when the
    // same position number would name a player of the other team.
    Team_tTeam* pLastTouchSide;  // the batting side when a base was last touched
};
_tAudioEventGuru _audioEventGuru{};

Event_tSubscriberData _AudioEventsubscriberdata{};

int _AudioEvent_Callback(Event_structEvent* pEvent);

// The events the bus delivers here, closed by EVENT_TYPE_Null. Several, such as pause, wildPitch
// and AudioClipComplete, have no case in either switch; they are listed because the callback also
// hands each event to AudioCommentDispatchEvent. A new case in a switch needs its event added here
// too.
constexpr Event_enumType _aAudioEventList[] = {
    EVENT_TYPE_play,
    EVENT_TYPE_ball,
    EVENT_TYPE_strike,
    EVENT_TYPE_land,
    EVENT_TYPE_BatterIntroCutscene,
    EVENT_TYPE_hit,
    EVENT_TYPE_hitBallPathCalculated,
    EVENT_TYPE_stepOut,
    EVENT_TYPE_flyOut,
    EVENT_TYPE_forceOut,
    EVENT_TYPE_tagOut,
    EVENT_TYPE_strikeOut,
    EVENT_TYPE_gotOut,
    EVENT_TYPE_pitch,
    EVENT_TYPE_catch,
    EVENT_TYPE_swing,
    EVENT_TYPE_inning,
    EVENT_TYPE_runTo,
    EVENT_TYPE_touchBase,
    EVENT_TYPE_throw,
    EVENT_TYPE_hitByPitchComment,
    EVENT_TYPE_avoidHitByPitch,
    EVENT_TYPE_playerSlide,
    EVENT_TYPE_playerCollision,
    EVENT_TYPE_startOf1stInning,
    EVENT_TYPE_startOfPitch,
    EVENT_TYPE_error,
    EVENT_TYPE_runsScored,
    EVENT_TYPE_endOfGame,
    EVENT_TYPE_pause,
    EVENT_TYPE_endPause,
    EVENT_TYPE_groundRuleDouble,
    EVENT_TYPE_substitution,
    EVENT_TYPE_HRDendOfRound,
    EVENT_TYPE_HRDendOfInning,
    EVENT_TYPE_HRDendOfDerby,
    EVENT_TYPE_endOfPlay,
    EVENT_TYPE_endOfInning2,
    EVENT_TYPE_sayLastPlayStats,
    EVENT_TYPE_BallHandedToPitcher,
    EVENT_TYPE_Audio_kEndOfPlayComment,
    EVENT_TYPE_wildPitch,
    EVENT_TYPE_passedBall,
    EVENT_TYPE_CutSceneStart,
    EVENT_TYPE_CutSceneEnd,
    EVENT_TYPE_CutSceneEndEarly,
    EVENT_TYPE_ActionReplayStart,
    EVENT_TYPE_ActionReplayEndEarly,
    EVENT_TYPE_Replay_kHit,
    EVENT_TYPE_AudiotouchBase,
    EVENT_TYPE_GameState,
    EVENT_TYPE_AudioClipComplete,
    EVENT_TYPE_Null,
};
// 52 events and the terminator; adding or removing an event means changing the number here.
static_assert(sizeof _aAudioEventList / sizeof _aAudioEventList[0] == 52 + 1);

// Handlers are called through this table without a null test, so the entries used below must be
// filled in before the first event.
const AudioEvent_tHandlers& _H()
{
    return AudioEvent_handlers;
}

// The offense's player at a fielding position (1..9), or null.
Player_tPlayer* _OffensePlayer(int iPosition)
{
    return Team_pteamOffense != nullptr ? Team_GetPositionPlayer(Team_pteamOffense, iPosition)
                                        : nullptr;
}

Player_tPlayer* _Batter()
{
    return Player_applayer[PLAYER_ROLE_BATTER];
}

int _GameState()
{
    return Game_game.iState;
}

// A steal starts with a runTo before the ball is hit and ends with a hit, a new play or the first
// audio base touch that identifies a runner. While it lasts, the comments on balls and on the
// first two strikes are held back.
bool _InSteal()
{
    return Aud_tCommentary.iState2 == Aud_kCommentarySteal;
}

// The volume is a fixed floor plus a share of the router's effect level. With base 0.05 and scale
// 0.55, a level of 0.5 gives 0.325, and a level of 0 still gives 0.05.
void _PlayFX(int iEffect, double dBase, double dScale)
{
    _PlayRouterEffect(iEffect, dBase + dScale * _RouterFX());
}

// The strike event's kind for the current pitch; only the first 20 pitches are kept.
void _StorePitchResult(int iResult)
{
    const int i = tPitchRecord.iNumPitchs;
    // In a long play the pitch count goes on rising past the array; later results are dropped
    // rather than written beyond its end.
    if (i >= 0 && i < AUDIO_PITCH_RESULTS)
    {
        tPitchRecord.iPitchResults[i] = iResult;
    }
}

// Reads Game_game.iStrikes as already holding this strike, so the game must raise its count before
// it publishes the event.
void _Strike(int* p)
{
    _StorePitchResult(p[1]);
    tPitchRecord.iNumStrikes += 1;
    const bool bThird = Game_game.iStrikes >= 3;
    // A third strike is commented on even during a steal; strikes one and two are not, though the
    // umpire and crowd calls below still run.
    if (!_InSteal() || bThird)
    {
        _H().Aud_CommentaryStike(p);
        _H()._Count();
        _H().AudioComment_ColorStrike(p);
        if (bThird)
        {
            _H().Aud_PACrowdStrike();
        }
    }
    // After a hit or dodged pitch the crowd has already reacted, so its strike effect is left out.
    if (Aud_tCommentary.iHitByPitch == 0)
    {
        _StorePitchResult(p[1]);
        // The game's own count replaces the increment made above. When iHitByPitch is set this is
        // skipped and the increment stands.
        tPitchRecord.iNumStrikes = Game_game.iStrikes;
        _H().CrowdAud_PlayCrowdEffectStrike(p[1]);
    }
    _H().Aud_UmpStrike(Game_game.iStrikes);
}

void _Ball(int* p)
{
    // The flag is set by a pitch that hit the batter or was dodged, and stays until the next pitch
    // or play event. Until then the whole ball event is dropped: comment, umpire call, count and
    // crowd.
    if (Aud_tCommentary.iHitByPitch != 0)
    {
        return;
    }
    if (!_InSteal())
    {
        _H().Aud_CommentaryBall(p);
        _H()._Count();
        _H().AudioComment_ColorBall(p);
    }
    _H().Aud_UmpBall(Game_game.iBalls);
    tPitchRecord.iNumBalls = Game_game.iBalls;
    _H().CrowdAud_PlayCrowdEffectBall(p[1]);
}

// p[0] is the outcome of the hit and p[1] the surface it landed on. The landing sound is chosen
// apart from the outcome, so fouls and home runs get one as well.
void _Land(int* p)
{
    Aud_tCrowd.iState = Aud_kStateLand;
    _H().CrowdAud_PlayCrowdEffectBallLands(p);
    if (p[0] == GEvt_kBFoul)
    {
        _H().Aud_UmpFoul();
        Aud_tCommentary.iLastHit = 7;
        // A foul cannot make the third strike: a count of 1 becomes 2, and 2 stays 2.
        if (tPitchRecord.iNumStrikes < 2)
        {
            tPitchRecord.iNumStrikes += 1;
        }
    }
    else if (p[0] == GEvt_kBHomeRun)
    {
        Aud_tCommentary.iLastHit = 8;
        _H().Aud_CommentaryHR();
        if (Game_game.iHalfInning != 0)
        {
            _H().AudioPA_HomeRun();
        }
    }
    else
    {
        _H().AudioComment_pbpBaseHit();
    }
    // Surface 0 is soft dirt, 1 hard dirt, and 2, 3 and 5 share the grass sound. Other values, 4
    // among them, are silent.
    switch (p[1])
    {
    case 0: _PlayFX(sfk_ball_hit_dirt_soft, 0.05, 0.55); break;
    case 1: _PlayFX(sfk_ball_hit_dirt_hard, 0.05, 0.55); break;
    case 2:
    case 3:
    case 5: _PlayFX(sfk_ball_hit_grass_hard, 0.05, 0.55); break;
    default: break;
    }
}

// The ball has been hit and a fielder has reached it, thrown it or let it loose. The two states
// before that, HITINAIR and HITONGROUND, are left out, so callers that want them must add them.
bool _IsLiveBallState(int iState)
{
    return iState == GAME_STATE_FIELDED || iState == GAME_STATE_THROWN ||
           iState == GAME_STATE_LOOSEBALL;
}

// The one player of the offense's roster at fielding position iPosition; null when none or
// more than one.
Player_tPlayer* _UniqueRosterPlayer(int iPosition)
{
    Team_tTeam* pteam = Team_pteamOffense;
    if (pteam == nullptr)
    {
        return nullptr;
    }
    Player_tPlayer* pFound = nullptr;
    // The loop is held to the array's length in case the roster size is larger.
    const int iSize = pteam->iRosterSize < TEAM_ROSTER_MAX ? pteam->iRosterSize : TEAM_ROSTER_MAX;
    for (int i = 0; i < iSize; ++i)
    {
        Player_tPlayer* p = pteam->applayerRoster[i];
        if (p != nullptr && p->iPosition == iPosition)
        {
            // With two players at the same position the event cannot tell which one is meant, so
            // neither is named.
            if (pFound != nullptr)
            {
                return nullptr;
            }
            pFound = p;
        }
    }
    return pFound;
}

// Gives the commentary for a runner reaching a base: p[0] is his fielding position and p[1] the
// base, 4 being home. The crowd's side of a touch is handled separately, under
// EVENT_TYPE_touchBase.
void _AudioTouchBase(int* p)
{
    const int iBase = p[1];
    // If no touch has been recorded yet, or no side is batting, this test lets the event through.
    if (_audioEventGuru.pLastTouchSide != nullptr && Team_pteamOffense != nullptr &&
        _audioEventGuru.pLastTouchSide != Team_pteamOffense)
    {
        return;
    }
    Player_tPlayer* pRunner = _UniqueRosterPlayer(p[0]);
    if (pRunner == nullptr)
    {
        return;
    }
    if (_InSteal())
    {
        // Only a base beyond the runner's own counts as a steal made: the runner from first is
        // safe at 2, 3 or 4, the one from third only at 4. Going back to his own base gets no
        // call.
        if ((pRunner == Player_applayer[PLAYER_ROLE_RUNNERONFIRST] && iBase >= 2 && iBase <= 4) ||
            (pRunner == Player_applayer[PLAYER_ROLE_RUNNERONSECOND] && iBase >= 3 && iBase <= 4) ||
            (pRunner == Player_applayer[PLAYER_ROLE_RUNNERONTHIRD] && iBase == 4))
        {
            _H().AudioComment_pbpStealAttemptBaseRunnerSafe(iBase, pRunner);
        }
        // The first touch by an identified runner ends the steal, called or not, and puts the
        // throw target back to its no-throw value. The return keeps the same touch from also
        // getting the ordinary comments below.
        Aud_tCommentary.iState2 = Aud_kNULL;
        Aud_tCommentary.eBallThrownToBase = GEvt_kAtBat;
        _H().Aud_ClearDoublePlay();
        return;
    }
    // A runner going back to first or standing there has not arrived anywhere, so his touch is not
    // commented on.
    if (pRunner->pcharacter != nullptr &&
        (pRunner->pcharacter->eMotion == Mot_motion_BR_ReturnToFirst ||
         pRunner->pcharacter->eMotion == Mot_motion_BR_StandLoop))
    {
        return;
    }
    const int iState = _GameState();
    // A run is called in the five states that follow a hit, and before the throw test below, so a
    // runner coming home may get both comments.
    if (iBase == 4 && (iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND ||
                       _IsLiveBallState(iState)))
    {
        _H().AudioComment_pbpRun(pRunner);
    }
    if (_IsLiveBallState(iState) || _H().AudioComment_GetInSteal() != 0)
    {
        // Comments only if the ball was thrown to the base the runner reached; iBaseRunnerState
        // must still be 0, the value a play event gives it.
        if (Aud_tCommentary.eBallThrownToBase == iBase && Aud_tCommentary.iBaseRunnerState == 0)
        {
            _H().Aud_CommentBaseRunnerFirst(iBase, pRunner);
        }
    }
}

// The base nearest the ball's holder; 0 when nobody holds it.
int _BallHolderBase()
{
    const Player_tPlayer* pHolder = Ball_ballGame.pplayer;
    if (pHolder == nullptr || pHolder->pcharacter == nullptr)
    {
        return 0;
    }
    return Aud_NearBase(&pHolder->pcharacter->vectorPosition, nullptr);
}

// Serves all five out events. p[0] is the fielding position of the player put out and p[1] the
// kind of out: 1 is a force, 2 a tag, and 0 and 3 get no umpire call.
void _Out(int* p)
{
    Player_tPlayer* pPlayer = _OffensePlayer(p[0]);
    // The pick-off and steal checks come first, and a nonzero answer from either replaces the
    // general crowd reaction. The steal check is not made when the pick-off check has claimed the
    // out.
    if (_H().CrowdAud_IsTagOutPickOff(p) == 0 && _H().CrowdAud_IsTagOutSteal(p) == 0)
    {
        // The third out brings the end-of-inning reaction unless the game is over as well.
        if (Game_game.iOuts == 3 && Game_EndOfGameCheck() == 0)
        {
            _H().CrowdAud_EndOfInning(p);
        }
        _H().CrowdAud_ReactToOut(p);
    }
    if (p[1] != 0 && p[1] != 3)
    {
        _H().Aud_UmpOut();
    }
    if (p[1] == 1 && pPlayer != nullptr)
    {
        // GEvt_kAtBat stands for no throw. If the handler knows of no throw either, the fielder
        // made the out himself, and the base is taken from where the ball's holder stands, 0 if
        // nobody holds it.
        if (Aud_tCommentary.eBallThrownToBase == GEvt_kAtBat &&
            _H().AudioComment_GetBallThrow() == 0)
        {
            _H().Aud_CommentForceOutNoThrow(pPlayer, _BallHolderBase());
        }
        else
        {
            _H().Aud_CommentForceOut(Aud_tCommentary.eBallThrownToBase, 1, pPlayer);
        }
    }
    else if (p[1] == 2 && pPlayer != nullptr)
    {
        _H().AudioComment_pbpTagOut(pPlayer);
    }
    _H().AudioCOmment_CheckforFirstTwoBattersOut();
}

// p[1] is the scene number. The tested ranges do not overlap, so their order is free; a scene
// outside them adds no comment but still refreshes the ball count at the end.
void _CutSceneStart(int* p)
{
    const int iScene = p[1];
    if (iScene >= 54 && iScene <= 56)
    {
        if (!_audioEventGuru.bRunScoredQueued)
        {
            _H().AudioComment_colorBaseRunnerOnBase();
        }
    }
    else if (iScene == 59)
    {
        _H().AudioComment_colorRunScored(0, 1);
    }
    else if (iScene >= 9 && iScene <= 47)
    {
        _H().AudioComment_colorLastPlay();
    }
    else if (iScene == 6)
    {
        _H().Aud_CommentaryEndOfInning();
    }
    else if (iScene == 53)
    {
        _H().Aud_CommentaryShowDefense();
    }
    else if (iScene == 52)
    {
        _H().Aud_CommentaryRecordInjury();
    }
    else if (iScene == 58 && p[0] >= 392 && p[0] <= 399)
    {
        _H().Aud_CommentaryRecordEjection();
    }
    tPitchRecord.iNumBalls = Game_game.iBalls;
}

void _ActionReplayStart(int* p)
{
    switch (p[0])
    {
    case 13: _H().AudioComment_PlayQueuedColor(); break;
    case 7: _H().AudioComment_colorDiving(); break;
    case 2:
    case 3:
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
    case 16:
    case 17:
    case 20: _H().AudioComment_colorDefensivePlay(p); break;
    case 15: _H().AudioComment_colorRunScored(_H().AudioComment_GetLastPlayType(), 1); break;
    case 12:
        // The home run comment is tried first; an answer of 0 means it had nothing to say, and the
        // run-scored comment takes its place.
        if (_H().AudioCommment_ColorHomeRun() == 0)
        {
            _H().AudioComment_colorRunScored(0, 1);
        }
        break;
    case 6: _H().AudioComment_colorchargeAtHome(p); break;
    case 19: _H().AudioComment_colorPastBall(p); break;
    default: break;
    }
    tPitchRecord.iNumBalls = Game_game.iBalls;
}

void _Catch(Event_structEvent* pEvent)
{
    int* p = pEvent->anParameter;
    // Positions 1 to 9 become roles 0 to 8, which index Player_applayer below; anything else is
    // dropped before a sound is played.
    if (p[0] < 1 || p[0] > 9)
    {
        return;
    }
    const int iRole = p[0] - 1;
    _PlayCatchSound(pEvent, 0);
    _H().AudioComment_PlayerHoldBall(iRole);
    const Player_tPlayer* pCatcher = Player_applayer[iRole];
    // A fly-out catch is called as an out whatever the game state; other catches are commented on
    // only if the ball is still in its on-the-ground state when the event arrives.
    if (pCatcher != nullptr && pCatcher->pctCatchType == PLAYER_CATCHTYPE_FLYOUT)
    {
        _H().AudioComment_pbpCaughtOut(iRole);
    }
    else if (_GameState() == GAME_STATE_HITONGROUND)
    {
        _H().AudioComment_pbpGather(iRole);
    }
    _H().CrowdAud_RecordCatch(p);
}

void _GameRegular(Event_structEvent* pEvent)
{
    int* p = pEvent->anParameter;
    switch (pEvent->nID)
    {
    case EVENT_TYPE_GameState:
        if (p[0] == GAME_STATE_PICKOFF)
        {
            tPitchRecord.iNumPicks += 1;
            _H().CrowdAud_SetState(Aud_kStatePickoff);
        }
        break;
    case EVENT_TYPE_inning:
        if (p[0] == 1)
        {
            _H().Aud_PADecideInningOrgan();
        }
        _H().AudioComment_PitcherInningStart();
        break;
    case EVENT_TYPE_play:
        // Clears what one play must not pass to the next: pitch counts, steal, throw target and
        // the hit-by-pitch flag. A new per-play field in the commentary state belongs here too.
        tPitchRecord = tPitchRecorderType{};
        _H().Aud_ClearDoublePlay();
        _H().Aud_ClearBaseHit();
        Aud_tCommentary.iFramesDecrement = -1;
        Aud_tCommentary.iState2 = Aud_kNULL;
        Aud_tCommentary.iStolenBaseAttempt = 0;
        Aud_tCommentary.eBallThrownToBase = GEvt_kAtBat;
        Aud_tCommentary.iBaseRunnerState = 0;
        Aud_tCommentary.iHitByPitch = 0;
        Aud_tCrowd.bStealAttempt = 0;
        _H().CrowdAud_SetState(Aud_kEndOfPlay);
        break;
    case EVENT_TYPE_substitution: _H().AudioComment_Substitute(p[1], p[0]); break;
    case EVENT_TYPE_error:
        if (Player_tPlayer* pPlayer = _OffensePlayer(p[0]); pPlayer != nullptr)
        {
            _H().Aud_CommentaryError(pPlayer, p[1]);
        }
        _audioEventGuru.iStepOutCount = 0;
        _H().CrowdAud_Error(p);
        break;
    case EVENT_TYPE_BatterIntroCutscene:
        _H().AudioComment_StartPitchSequence();
        _H().Aud_PADecideOrgan();
        _H().Aud_PABatterIntro(_Batter());
        _audioEventGuru.iStepOutCount = 0;
        _H().Aud_PACrowdBatterReset();
        break;
    case EVENT_TYPE_BallHandedToPitcher:
        _H().CrowdAud_ReactToPitcherOnMound(p);
        _H().AudioComment_StartPitchSequence();
        _H().AudioComment_StandOnMound();
        _H().Aud_PAFirstPitch();
        _audioEventGuru.bRunScoredQueued = 0;
        break;
    case EVENT_TYPE_startOf1stInning:
        _H().CrowdAud_Init();
        _H().Aud_CommentStartOfGame();
        _H().Aud_PAStartOfFirst();
        break;
    case EVENT_TYPE_startOfPitch:
        // Raised before the pitch's result arrives, because _StorePitchResult uses the count as
        // its index.
        tPitchRecord.iNumPitchs += 1;
        _H().Aud_PACrowdBatterIntro();
        _H().AudioComment_Pitch();
        break;
    case EVENT_TYPE_pitch:
        _H().CrowdAud_SetState(Aud_kStatePitch);
        _H().CrowdAud_SetADSRState(ADSRStatePitchReleased, 0.0f);
        // Ends the silence that a hit or dodged pitch put on ball events.
        Aud_tCommentary.iHitByPitch = 0;
        Aud_tCrowd.iState = Aud_kStatePitch;
        Aud_tCommentary.iLastPitchType = p[0];
        Aud_tCommentary.iLastPitchSpeed = p[1];
        _H().Aud_ClearDoublePlay();
        _PlayFX(sfk_ball_throw, 0.05, 0.85);
        break;
    case EVENT_TYPE_swing:
        _PlaySwingSound();
        tPitchRecord.iNumSwings += 1;
        break;
    case EVENT_TYPE_strike: _Strike(p); break;
    case EVENT_TYPE_ball: _Ball(p); break;
    case EVENT_TYPE_hit:
        _H().CrowdAud_QueueCrowdEffectHit(p);
        // Once the ball is hit, a running steal no longer counts, and later base touches get the
        // ordinary comments.
        Aud_tCommentary.iState2 = Aud_kNULL;
        Aud_tCommentary.iLastLandLocation = p[1];
        Aud_tCrowd.iState = Aud_kStateHit;
        _PlayHitSound(pEvent, 0);
        _H().Aud_ClearDoublePlay();
        _H().AudioComment_pbpSetHit(p);
        break;
    case EVENT_TYPE_hitBallPathCalculated:
        // The call waits for this event instead of being made at the hit, because it needs the
        // location and height of the calculated path.
        _H().AudioComment_pbpHit(p, Coll_GetHitLocation(), _iGetHitHeight());
        _H().CrowdAud_SetballPathValid();
        break;
    // A replayed hit gets only its sound; commentary, crowd and shared state stay as they were.
    case EVENT_TYPE_Replay_kHit: _PlayHitSound(pEvent, 1); break;
    case EVENT_TYPE_land: _Land(p); break;
    case EVENT_TYPE_groundRuleDouble: _H().Aud_CommentaryGroundRuleDouble(); break;
    case EVENT_TYPE_catch: _Catch(pEvent); break;
    case EVENT_TYPE_throw:
        _H().AudioComment_pbpThrowTo(p[0], p[1]);
        _audioEventGuru.iStepOutCount = 0;
        _H().CrowdAud_SetThrowToBase(GEvt_tBase(p[0]));
        break;
    case EVENT_TYPE_runTo:
    {
        const int iState = _GameState();
        // A runner who sets off before the ball is hit is stealing; in other states it is ordinary
        // running, which only the crowd code records.
        if (iState == GAME_STATE_SET || iState == GAME_STATE_DELIVER ||
            iState == GAME_STATE_PITCH || iState == GAME_STATE_PITCHCATCH)
        {
            Aud_tCommentary.iState2 = Aud_kCommentarySteal;
            Aud_tCommentary.iStolenBaseAttempt = p[1];
            Aud_tCommentary.iFramesDecrement = 3;
            if (Player_tPlayer* pRunner = _OffensePlayer(p[0]); pRunner != nullptr)
            {
                _H().AudioComment_pbpStealAttemptStart(pRunner, p[1]);
            }
            _H().CrowdAud_PlayCrowdEffectStealAttempt(p);
        }
        else
        {
            _H().CrowdAud_RecordRun(p);
        }
        break;
    }
    case EVENT_TYPE_touchBase:
        // Stored before the crowd handlers run, for the later AudiotouchBase event to compare
        // with.
        _audioEventGuru.pLastTouchSide = Team_pteamOffense;
        if (_H().CrowdAud_IsBaseTouchPickOff(p) == 0 && _H().CrowdAud_IsBaseTouchSteal(p) == 0)
        {
            _H().CrowdAud_ReactToTouchbase(p);
        }
        break;
    case EVENT_TYPE_AudiotouchBase: _AudioTouchBase(p); break;
    case EVENT_TYPE_flyOut:
    case EVENT_TYPE_forceOut:
    case EVENT_TYPE_tagOut:
    case EVENT_TYPE_strikeOut:
    case EVENT_TYPE_gotOut: _Out(p); break;
    case EVENT_TYPE_runsScored: _H().CrowdAud_RunScores(p); break;
    case EVENT_TYPE_hitByPitchComment:
        Aud_tCrowd.iState = Aud_kStateHitByPitch;
        Aud_tCommentary.iHitByPitch = 1;
        // During a steal only the spoken comment is left out; the thud and the crowd still play.
        if (!_InSteal())
        {
            _H().Aud_CommentaryHitByPitch();
        }
        _PlayFX(sfk_playerhitwoodwall, 0.05, 0.6);
        _H().CrowdAud_PlayCrowdEffectHitByPitch();
        break;
    case EVENT_TYPE_avoidHitByPitch:
        Aud_tCrowd.iState = Aud_kStateAvoidHitByPitch;
        Aud_tCommentary.iHitByPitch = 1;
        _H().Audio_pbpAvoidHitByPitch();
        _H().CrowdAud_PlayCrowdEffectAvoidHitByPitch();
        break;
    case EVENT_TYPE_stepOut:
        _audioEventGuru.iStepOutCount += 1;
        // At every third step-out the announcer may speak. If the draw fails the count runs on, so
        // the next chance comes at 6, then 9; if it succeeds the count restarts at 0. The limit is
        // half of 2^31, an even chance if _AudioRand covers 0 to 2^31 - 1.
        if (_audioEventGuru.iStepOutCount % 3 == 0 && _AudioRand() < (1 << 30))
        {
            _H().Aud_PADelay();
            _audioEventGuru.iStepOutCount = 0;
        }
        break;
    case EVENT_TYPE_sayLastPlayStats:
        if (Player_tPlayer* pBatter = _Batter(); pBatter != nullptr)
        {
            _H().Aud_CommentaryUpToBat(pBatter);
        }
        break;
    case EVENT_TYPE_endOfPlay:
        if (_H().Aud_CommentaryLastPlay() != 0)
        {
            // A nonzero answer marks the play as worth showing again. The event published is not
            // in the list above, so it does not come back to this callback.
            Event_Publish(EVENT_TYPE_actionreplayHit, 0, 0);
            _audioEventGuru.bRunScoredQueued = 1;
        }
        break;
    case EVENT_TYPE_endOfGame: _H().Aud_CommentaryEndOfGame(); break;
    case EVENT_TYPE_CutSceneStart: _CutSceneStart(p); break;
    case EVENT_TYPE_ActionReplayStart: _ActionReplayStart(p); break;
    case EVENT_TYPE_CutSceneEndEarly:
    case EVENT_TYPE_ActionReplayEndEarly: _H().AudioComment_CutsceneEnd(p[0]); break;
    default: break;
    }
}

// The derby's switch uses its own commentary handlers and has no umpire calls, steals or pitch
// record. Hits and landings still update the shared commentary and crowd state as in a regular
// game.
void _HRDerby(Event_structEvent* pEvent)
{
    int* p = pEvent->anParameter;
    switch (pEvent->nID)
    {
    case EVENT_TYPE_CutSceneEndEarly:
    case EVENT_TYPE_ActionReplayEndEarly: _H().AudioComment_CutsceneEnd(p[0]); break;
    case EVENT_TYPE_BatterIntroCutscene: _H().Aud_HRDCommentaryUpToBat(0); break;
    case EVENT_TYPE_hit:
        Aud_tCommentary.iState2 = Aud_kNULL;
        Aud_tCommentary.iLastLandLocation = p[1];
        Aud_tCrowd.iState = Aud_kStateHit;
        _PlayHitSound(pEvent, 0);
        _H().Aud_HRDCommentSetHit(p);
        _H().AudioComment_pbpSetHit(p);
        _H().CrowdAud_QueueCrowdEffectHit(p);
        break;
    case EVENT_TYPE_hitBallPathCalculated:
        _H().Aud_HRDCommentaryHit(p, Coll_GetHitLocation(), _iGetHitHeight());
        _H().CrowdAud_SetballPathValid();
        break;
    case EVENT_TYPE_strike:
        _H().CrowdAud_PlayCrowdEffectStrike(p[0]);
        _H().Aud_HRDCommentStrike(p);
        break;
    case EVENT_TYPE_land:
        Aud_tCrowd.iState = Aud_kStateLand;
        _H().CrowdAud_PlayCrowdEffectBallLands(p);
        if (p[0] == GEvt_kBHomeRun)
        {
            _H().Aud_HRDCommentaryHRHit(p);
        }
        _H().Aud_HRDCommentSetLand();
        break;
    case EVENT_TYPE_pitch:
        _PlayFX(sfk_ball_throw, 0.05, 0.85);
        _H().Aud_HRDCommentClearLand();
        break;
    case EVENT_TYPE_swing: _PlaySwingSound(); break;
    case EVENT_TYPE_catch: _PlayCatchSound(pEvent, 0); break;
    case EVENT_TYPE_runsScored:
    case EVENT_TYPE_flyOut:
    case EVENT_TYPE_forceOut:
    case EVENT_TYPE_tagOut:
    case EVENT_TYPE_strikeOut:
    case EVENT_TYPE_gotOut: _H().CrowdAud_RunScores(p); break;
    case EVENT_TYPE_HRDendOfRound: _H().Aud_HRDCommentEndOfGame(); break;
    case EVENT_TYPE_HRDendOfInning:
        _H().Aud_HRDCommentEndOfInning();
        _H().Aud_HRDCommentaryUpToBat(0);
        break;
    case EVENT_TYPE_CutSceneStart:
        switch (p[1])
        {
        case 1: _H().Aud_HRDCommentStartOfGame(); break;
        case 8: _H().Aud_HRDCommentEndOfInning(); break;
        case 3: _H().Aud_HRDCommentaryUpToBat(1); break;
        default: break;
        }
        break;
    default: break;
    }
}

int _AudioEvent_Callback(Event_structEvent* pEvent)
{
    // The mode is chosen once and kept until AudioEvent_Init runs again, so the game settings must
    // be in place before the first event. With no settings the regular game is chosen.
    if (_audioEventGuru.emMode == emIdle)
    {
        const bool bDerby = Game_game.psettings != nullptr &&
                            Game_game.psettings->iMode == PRDB_GAMEMODE_HOMERUNDERBY;
        _audioEventGuru.emMode = bDerby ? emHomeRunDerby : emRegularGame;
    }
    // Runs for each delivered event in both modes, and before the mode's own switch changes any
    // state.
    _H().AudioCommentDispatchEvent(pEvent);
    if (_audioEventGuru.emMode == emRegularGame)
    {
        _GameRegular(pEvent);
    }
    else if (_audioEventGuru.emMode == emHomeRunDerby)
    {
        _HRDerby(pEvent);
    }
    return 1;
}

}  // namespace

void AudioEvent_Init()
{
    // Only this record is reset; the commentary state and pitch record keep their contents until a
    // play event clears them.
    _audioEventGuru = _tAudioEventGuru{};
    // A second start without an emptied bus must not link the record twice.
    Event_Subscribe(&_AudioEventsubscriberdata, nullptr, nullptr, nullptr);
    Event_Subscribe(&_AudioEventsubscriberdata, "Audio", _AudioEvent_Callback, _aAudioEventList);
}

// Answers emIdle between AudioEvent_Init and the first event, so a caller asking early cannot yet
// tell a derby from a regular game.
AudioEventModes AudioEvent_getMode()
{
    return _audioEventGuru.emMode;
}

void AudioEvent_PauseUpdate() {}
