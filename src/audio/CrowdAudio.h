#pragma once
// The home crowd: the bed streams, the cheer, clap and boo loops driven by level envelopes, and
// the one-shot cheers and "ohh"s fired by play events. The audio front API steps it once a frame
// in game mode; the event router calls the reactions (p: the event's parameters).

#include "src/game/GEvt.h"

// The crowd's reaction state.
enum Aud_tCheerStates : int
{
    Aud_kStateNull = -1,
    Aud_kStatePitchSelect = 0,
    Aud_kStatePitch = 1,
    Aud_kStatePickoff = 2,
    Aud_kStateHit = 3,
    Aud_kStateLand = 4,
    Aud_kStateCatch = 5,
    Aud_kStateHitByPitch = 6,
    Aud_kStateAvoidHitByPitch = 7,
    Aud_kStateStrikeOut = 8,
    Aud_kEndOfPlay = 9
};

// The crowd's envelopes.
enum enumADSRState : int
{
    ADSRStateIdle = -1,
    ADSRStateExcessLargeCheer = 0,
    ADSRStateLargeCheer = 1,
    ADSRStateMediumCheer = 2,
    ADSRStateSmallCheer = 3,
    ADSRStateAww = 4,
    ADSRStateBoo = 5,
    ADSRStateDipCheer = 6,
    ADSRStateLinear = 7,
    ADSRStatePitcherhasBall = 8,
    ADSRStatePitchReleased = 9,
    ADSRStates = 10
};

// The one crowd record. Lives for the run; the play fields are cleared at each new batter
// (CrowdAud_SetState with Aud_kEndOfPlay), the bed flag when the game goes back to the shell.
struct Aud_tCrowdType
{
    int iState = Aud_kStateNull;     // Aud_tCheerStates
    int iPort = -1;                  // handle of the one-shot now playing (may be -1: refused)
    int iSample = -1;                // effect id of the one-shot now playing, -1 none
    float fVolume = 0.0f;            // volume of that one-shot
    float fVolumeDest = 0.0f;        // kept with the record, not used
    int bActive = 0;                 // kept with the record, not used
    float fReactionDelay = 0.0f;     // seconds until the deferred reaction
    int s32DelayParameters[2] = {};  // the hit event's parameters, kept for the deferred reaction
    int bReactionDelayActive = 0;
    int bCrowdPlaying = 0;   // the bed streams are started
    int bBallPathValid = 0;  // the batted ball's predicted path is known
    int bStealAttempt = 0;
    int bCheckBallEnteringOutfield = 0;  // watch a ground ball for reaching the outfield
    int bRunnerShouldTag[3] = {};        // runners on first, second, third after a caught fly
    int bRunnerHasTagged[3] = {};
    int s32StealAttemptPlayer = 0;  // fielding position of the runner who started the steal
    int s32GameFrameLastCatch = 0;
    GEvt_tBase ebLastBaseThrowTarget = GEvt_kAtBat;
};
extern Aud_tCrowdType Aud_tCrowd;

// Once a frame in game mode (seconds elapsed): nothing while the game is paused; otherwise the
// baseline, the envelopes, the ground-ball watch, the deferred reaction and the loop volumes.
void Aud_UpdateCrowd(float a_fElapsedTime);
// The game goes back to the shell: the next game starts the bed and loops again. The streams and
// effects themselves are stopped by the front API.
void CrowdAudio_GameToShell();

// Starts the bed (music slot 0) and the three loops at volume 0 unless they play; resets both
// envelopes.
void CrowdAud_Init();
void CrowdAud_SetState(Aud_tCheerStates csNewState);
// Starts an envelope with a loudness modifier (0..1) unless the primary envelope already plays
// it; publishes EVENT_TYPE_ADSRState with the primary envelope's state.
void CrowdAud_SetADSRState(enumADSRState eADSRNewState, float fLevelModifier);
// Plays a one-shot reaction: sfk_CheerLarge or sfk_CheerSmall (a cheer sized by the level),
// sfk_crowd_ohh, or any other effect id as it is; level 0..1 (more is capped). A request for the
// one-shot already sounding is dropped.
void CrowdAud_PlayEffect(int iSample, float fVolume);

// The reactions to play events.
void CrowdAud_QueueCrowdEffectHit(int* anParameter);
void CrowdAud_SetballPathValid();
void CrowdAud_RecordCatch(int* anParameter);
void CrowdAud_RecordRun(int* anParameter);
void CrowdAud_RunScores(int* anParameter);
void CrowdAud_Error(int* anParameter);
void CrowdAud_SetThrowToBase(GEvt_tBase ebNewBase);
void CrowdAud_ReactToPitcherOnMound(int* anParameter);
void CrowdAud_PlayCrowdEffectHitByPitch();
void CrowdAud_PlayCrowdEffectAvoidHitByPitch();
void CrowdAud_PlayCrowdEffectStealAttempt(int* anParameter);
void CrowdAud_PlayCrowdEffectStrike(int iStrikeType);
void CrowdAud_PlayCrowdEffectBall(int iUnused);
void CrowdAud_PlayCrowdEffectBallLands(int* anParameter);
// Each answers non-zero when it took the base touch or the tag out as its own.
int CrowdAud_IsBaseTouchPickOff(int* anParameter);
int CrowdAud_IsBaseTouchSteal(int* anParameter);
// May rewrite the base parameter: home plate (4) becomes 0.
void CrowdAud_ReactToTouchbase(int* anParameter);
int CrowdAud_IsTagOutPickOff(int* anParameter);
int CrowdAud_IsTagOutSteal(int* anParameter);
void CrowdAud_EndOfInning(int* anParameter);
void CrowdAud_ReactToOut(int* anParameter);
// The announcer's introduction of a batter: a cheer for a home batter.
void CrowdAud_ReactToPlayerIntroduction();
