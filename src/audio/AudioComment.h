#pragma once
// The broadcast commentary as the audio front API drives it: game start and end, the per-frame
// update and its volume.

void AudioComment_Init();
void AudioComment_ShutDown();
void AudioComment_Update();
float AudioComment_GetVolume();
void AudioComment_SetVolume(float fVol);
