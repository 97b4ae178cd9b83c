#pragma once
// The crowd as the audio front API drives it: its per-frame update and the way back to the shell.

void Aud_UpdateCrowd(float a_fElapsedTime);
void CrowdAudio_GameToShell();
