// The least of the crowd the audio front API calls, until it is built: nothing sounds.

#include "src/audio/CrowdAudio.h"

void Aud_UpdateCrowd(float) {}
void CrowdAudio_GameToShell() {}
