#include "src/audio/Audio.h"

void Audio_Update(float) {}

void AudioEvent_Init() {}

void Audio_ShellToGame() {}

void Audio_GameToShell() {}
