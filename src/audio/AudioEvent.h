#pragma once
// The audio event router: the one audio subscriber of the event bus ("Audio"). For each event
// it hands the event to the commentary's dispatcher, then by its mode (a regular game or the
// home-run challenge) calls the commentary, crowd, announcer and umpire handlers the event
// concerns, plays the bat, ball and glove effects, and keeps the pitch record of the at-bat.

#include "src/audio/AudioComment.h"
#include "src/audio/AudioCommentHRD.h"
#include "src/audio/AudioPA.h"
#include "src/audio/CrowdAudio.h"
#include "src/core/util/Event.h"
#include "src/game/GEvt.h"

// Only idle, the regular game and the challenge are entered.
enum AudioEventModes : int
{
    emIdle = 0,
    emRegularGame = 1,
    emGameOutOfHand = 2,
    emGameIdle = 3,
    emHomeRunDerby = 4
};

inline constexpr int AUDIO_PITCH_RESULTS = 20;

// The current at-bat: cleared by EVENT_TYPE_play. Pitches are numbered from 1 by the start of
// each pitch; a result is kept only for the first 20 (the counts go on).
struct tPitchRecorderType
{
    int iNumPitchs, iNumStrikes, iNumBalls, iNumSwings, iNumPicks;
    int iPitchResults[AUDIO_PITCH_RESULTS];  // the strike event's kind, by pitch number
};
extern tPitchRecorderType tPitchRecord;

enum Aud_enumCommenatryState : int
{
    Aud_kNULL = -1,
    Aud_kCommentarySteal = 13
};

// The play facts the router records for the commentary; partly cleared by EVENT_TYPE_play.
struct Aud_tCommentaryType
{
    int iLastPitchType;
    int iLastPitchSpeed;    // mph
    int iLastHit;           // 7 after a foul landing, 8 after a home run's
    int iLastLandLocation;  // the hit event's location
    int iHitByPitch;        // the pitch hit (or nearly hit) the batter
    GEvt_tBase eBallThrownToBase;
    int iFramesDecrement;
    int iStolenBaseAttempt;  // the base run to
    float fStableBaseRunnerTime;
    int iBaseRunnerState;
    Aud_enumCommenatryState iState2;
};
extern Aud_tCommentaryType Aud_tCommentary;

// At the start of each game's initialisation: idle until the game's first event, subscribed.
// (Declared with the front API too.)
void AudioEvent_Init();
AudioEventModes AudioEvent_getMode();
// Each frame of the pause and last-pitch screens; nothing to do on this platform.
void AudioEvent_PauseUpdate();

// The handlers the router calls, one entry per function of the same name. The router always
// calls through AudioEvent_handlers; tests put recorders in it.
struct AudioEvent_tHandlers
{
    // The commentary's state and entry points.
    void (*AudioCommentDispatchEvent)(Event_structEvent*);
    void (*AudioComment_CutsceneEnd)(int);
    void (*AudioComment_Substitute)(int, int);
    void (*Aud_CommentaryRecordEjection)();
    void (*Aud_CommentaryRecordInjury)();
    void (*AudioComment_PlayQueuedColor)();
    // Field facts, run-scored calls, last play.
    void (*AudioComment_pbpRun)(Player_tPlayer*);
    void (*Aud_ClearBaseHit)();
    void (*Aud_ClearDoublePlay)();
    void (*Aud_CommentaryGroundRuleDouble)();
    int (*Aud_CommentaryLastPlay)();
    void (*AudioCOmment_CheckforFirstTwoBattersOut)();
    int (*AudioComment_colorRunScored)(int, int);
    int (*AudioComment_GetLastPlayType)();
    // Play colour.
    void (*AudioComment_colorBaseRunnerOnBase)();
    void (*AudioComment_PlayerHoldBall)(int);
    void (*AudioComment_colorLastPlay)();
    // Batted balls.
    void (*AudioComment_pbpSetHit)(int*);
    void (*AudioComment_pbpHit)(int*, GEvt_tFieldLocation, int);
    // Base hits and home runs.
    void (*AudioComment_pbpBaseHit)();
    void (*Aud_CommentaryHR)();
    int (*AudioCommment_ColorHomeRun)();
    // Running.
    int (*AudioComment_GetBallThrow)();
    int (*AudioComment_GetInSteal)();
    void (*AudioComment_pbpStealAttemptBaseRunnerSafe)(int, Player_tPlayer*);
    void (*AudioComment_pbpStealAttemptStart)(Player_tPlayer*, int);
    void (*AudioComment_pbpTagOut)(Player_tPlayer*);
    void (*AudioComment_pbpThrowTo)(int, int);
    void (*Aud_CommentBaseRunnerFirst)(int, Player_tPlayer*);
    void (*Aud_CommentForceOutNoThrow)(Player_tPlayer*, int);
    void (*Aud_CommentForceOut)(int, int, Player_tPlayer*);
    // Defence.
    void (*Audio_pbpAvoidHitByPitch)();
    int (*Aud_CommentaryHitByPitch)();
    void (*Aud_CommentaryError)(Player_tPlayer*, int);
    int (*AudioComment_PitcherInningStart)();
    void (*AudioComment_colorDiving)();
    void (*AudioComment_pbpCaughtOut)(int);
    void (*AudioComment_pbpGather)(int);
    void (*AudioComment_colorDefensivePlay)(int*);
    void (*AudioComment_colorPastBall)(int*);
    void (*AudioComment_colorchargeAtHome)(int*);
    // Pitches and the count.
    void (*AudioComment_Pitch)();
    void (*AudioComment_StandOnMound)();
    void (*AudioComment_StartPitchSequence)();
    void (*_Count)();
    void (*Aud_CommentaryBall)(int*);
    void (*Aud_CommentaryStike)(int*);
    void (*AudioComment_ColorStrike)(int*);
    void (*AudioComment_ColorBall)(int*);
    // Game and innings.
    void (*Aud_CommentStartOfGame)();
    void (*Aud_CommentaryEndOfGame)();
    void (*Aud_CommentaryUpToBat)(Player_tPlayer*);
    void (*Aud_CommentaryEndOfInning)();
    void (*Aud_CommentaryShowDefense)();
    // The crowd.
    void (*CrowdAud_Init)();
    void (*CrowdAud_SetState)(Aud_tCheerStates);
    void (*CrowdAud_SetADSRState)(enumADSRState, float);
    void (*CrowdAud_QueueCrowdEffectHit)(int*);
    void (*CrowdAud_SetballPathValid)();
    void (*CrowdAud_RecordCatch)(int*);
    void (*CrowdAud_RecordRun)(int*);
    void (*CrowdAud_RunScores)(int*);
    void (*CrowdAud_Error)(int*);
    void (*CrowdAud_SetThrowToBase)(GEvt_tBase);
    void (*CrowdAud_ReactToPitcherOnMound)(int*);
    void (*CrowdAud_PlayCrowdEffectHitByPitch)();
    void (*CrowdAud_PlayCrowdEffectAvoidHitByPitch)();
    void (*CrowdAud_PlayCrowdEffectStealAttempt)(int*);
    void (*CrowdAud_PlayCrowdEffectStrike)(int);
    void (*CrowdAud_PlayCrowdEffectBall)(int);
    void (*CrowdAud_PlayCrowdEffectBallLands)(int*);
    int (*CrowdAud_IsBaseTouchPickOff)(int*);
    int (*CrowdAud_IsBaseTouchSteal)(int*);
    void (*CrowdAud_ReactToTouchbase)(int*);
    int (*CrowdAud_IsTagOutPickOff)(int*);
    int (*CrowdAud_IsTagOutSteal)(int*);
    void (*CrowdAud_EndOfInning)(int*);
    void (*CrowdAud_ReactToOut)(int*);
    // The announcer, organ and umpire.
    void (*Aud_PAStartOfFirst)();
    void (*Aud_PADecideOrgan)();
    void (*Aud_PADecideInningOrgan)();
    void (*Aud_PABatterIntro)(Player_tPlayer*);
    void (*Aud_PACrowdBatterReset)();
    void (*Aud_PAFirstPitch)();
    void (*Aud_PACrowdBatterIntro)();
    void (*Aud_PACrowdStrike)();
    void (*Aud_PADelay)();
    void (*AudioPA_HomeRun)();
    void (*Aud_UmpStrike)(int);
    void (*Aud_UmpBall)(int);
    void (*Aud_UmpFoul)();
    void (*Aud_UmpOut)();
    // The challenge's commentary.
    void (*Aud_HRDCommentaryUpToBat)(int);
    void (*Aud_HRDCommentSetHit)(int*);
    void (*Aud_HRDCommentaryHit)(int*, GEvt_tFieldLocation, int);
    void (*Aud_HRDCommentStrike)(int*);
    void (*Aud_HRDCommentaryHRHit)(int*);
    void (*Aud_HRDCommentSetLand)();
    void (*Aud_HRDCommentClearLand)();
    void (*Aud_HRDCommentEndOfGame)();
    void (*Aud_HRDCommentEndOfInning)();
    void (*Aud_HRDCommentStartOfGame)();
};

// The handlers the game is built with.
extern const AudioEvent_tHandlers AudioEvent_kGameHandlers;
// What the router calls; AudioEvent_kGameHandlers unless a test replaced it.
extern AudioEvent_tHandlers AudioEvent_handlers;
