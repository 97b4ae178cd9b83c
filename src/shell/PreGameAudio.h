#pragma once
// The front end's navigation sounds (`Preg_FilterSwitchAudio` is declared with the set-up's
// services in ShellGame.h).

#include <cstdint>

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

enum dmvSymbolType : int16_t;
// Steps a number field one place for a button (left, up and the left trigger go down, any other
// up), wrapping from one end to the other when wrap is set, else stopping there. A start outside
// min..max is first put inside. With a test, a value it answers negative for is passed over (a
// search without wrap that ends on a refused end keeps the start; with wrap one turn at most). A
// changed value plays the click unless the filter word mutes it.
int Preg_AdjustAField(int number, dmvSymbolType buttSymb, int min, int max, int wrap,
                      int (*iTest)(int));
