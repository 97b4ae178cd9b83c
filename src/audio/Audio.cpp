#include "src/audio/Audio.h"

#include "src/core/util/CallLog.h"

void Audio_Update(float) {}

void AudioEvent_Init() {}

void Audio_ShellToGame() {}

void Audio_GameToShell() {}

int Audio_EffectPlay(int a_iClipIndex, int, void (*)(int), int)
{
    CallLog_Note("Audio_EffectPlay %d", a_iClipIndex);
    return a_iClipIndex;
}

void Audio_EffectSetVolume(int, float) {}
