#pragma once
// The front end's navigation sounds (`Preg_FilterSwitchAudio` is declared with the set-up's
// services in ShellGame.h).

struct DMV_CallBackInfo;

// Bits of the filter word: a set bit mutes that sound.
constexpr unsigned int PREG_AUDIO_kNoValueClick = 1;
constexpr unsigned int PREG_AUDIO_kNoPageSwitch = 2;
constexpr unsigned int PREG_AUDIO_kNoBack = 4;
constexpr unsigned int PREG_AUDIO_kNoAdvance = 8;
constexpr unsigned int PREG_AUDIO_kNoHighlightMove = 16;

// Member of the shell's handler list: plays the sound of a focus move, a page switch, back or
// advance unless the screen's filter word mutes it. Always answers null.
void* Preg_SwitchAudio(DMV_CallBackInfo* pInfo);
