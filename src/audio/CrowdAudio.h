#pragma once
// The crowd as the audio front API and the event router drive it: its per-frame update, the way
// back to the shell, the reaction state the router writes and the reactions to play events
// (p: the event's parameters).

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

// The one crowd record (the fields the router writes). Lives for the run.
struct Aud_tCrowdType
{
    int iState;  // Aud_tCheerStates
    int bStealAttempt;
};
extern Aud_tCrowdType Aud_tCrowd;

void Aud_UpdateCrowd(float a_fElapsedTime);
void CrowdAudio_GameToShell();

void CrowdAud_Init();
void CrowdAud_SetState(Aud_tCheerStates csNewState);
void CrowdAud_SetADSRState(enumADSRState eADSRNewState, float fLevelModifier);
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
void CrowdAud_ReactToTouchbase(int* anParameter);
int CrowdAud_IsTagOutPickOff(int* anParameter);
int CrowdAud_IsTagOutSteal(int* anParameter);
void CrowdAud_EndOfInning(int* anParameter);
void CrowdAud_ReactToOut(int* anParameter);
