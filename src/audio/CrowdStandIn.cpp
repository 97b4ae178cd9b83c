// The least of the crowd the audio front API and the event router call, until it is built:
// nothing sounds; the router's writes to the crowd record are kept.

#include "src/audio/CrowdAudio.h"

Aud_tCrowdType Aud_tCrowd{};

void Aud_UpdateCrowd(float) {}
void CrowdAudio_GameToShell() {}

void CrowdAud_Init() {}
void CrowdAud_SetState(Aud_tCheerStates) {}
void CrowdAud_SetADSRState(enumADSRState, float) {}
void CrowdAud_QueueCrowdEffectHit(int*) {}
void CrowdAud_SetballPathValid() {}
void CrowdAud_RecordCatch(int*) {}
void CrowdAud_RecordRun(int*) {}
void CrowdAud_RunScores(int*) {}
void CrowdAud_Error(int*) {}
void CrowdAud_SetThrowToBase(GEvt_tBase) {}
void CrowdAud_ReactToPitcherOnMound(int*) {}
void CrowdAud_PlayCrowdEffectHitByPitch() {}
void CrowdAud_PlayCrowdEffectAvoidHitByPitch() {}
void CrowdAud_PlayCrowdEffectStealAttempt(int*) {}
void CrowdAud_PlayCrowdEffectStrike(int) {}
void CrowdAud_PlayCrowdEffectBall(int) {}
void CrowdAud_PlayCrowdEffectBallLands(int*) {}
int CrowdAud_IsBaseTouchPickOff(int*)
{
    return 0;
}
int CrowdAud_IsBaseTouchSteal(int*)
{
    return 0;
}
void CrowdAud_ReactToTouchbase(int*) {}
int CrowdAud_IsTagOutPickOff(int*)
{
    return 0;
}
int CrowdAud_IsTagOutSteal(int*)
{
    return 0;
}
void CrowdAud_EndOfInning(int*) {}
void CrowdAud_ReactToOut(int*) {}
