#pragma once
// The stadium announcer, organ and umpire's voices: their game start and end, per-frame update
// and the volumes the audio update keeps in step with the options.

void AudioPA_Init();
void AudioPA_ShutDown();
void AudioPA_Update(float a_fElapsedTime);
float AudioPA_GetPAVolume();
void AudioPA_SetVolume(float fVol);
float AudioPA_GetChatterVolume();
void AudioPA_SetChatterVolume(float fVol);
float AudioPA_GetMusicVolume();
void AudioPA_SetMusicVolume(float fVol);
float AudioPA_GetUmpireVolume();
void AudioPA_SetUmpireVolume(float fVol);

// The router's calls to the announcer, organ and umpire. Aud_PABatterIntro does nothing
// without a batter.
struct Player_tPlayer;
void Aud_PAStartOfFirst();
void Aud_PADecideOrgan();
void Aud_PADecideInningOrgan();
void Aud_PABatterIntro(Player_tPlayer* pBatter);
void Aud_PACrowdBatterReset();
void Aud_PAFirstPitch();
void Aud_PACrowdBatterIntro();
void Aud_PACrowdStrike();
void Aud_PADelay();
void AudioPA_HomeRun();
void Aud_UmpStrike(int iStrikes);
void Aud_UmpBall(int iBalls);
void Aud_UmpFoul();
void Aud_UmpOut();
void Aud_UmpSafe();
