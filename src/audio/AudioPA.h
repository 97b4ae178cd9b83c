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
