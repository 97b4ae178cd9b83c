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

// The audio-options screen (dmvsym_AudioOptions_Menu): the audio rules on the options list with
// the six volumes as sliders (dmvsym_Slider_1..6). A change of presentation, volume, vibration or
// music goes into the set-up at once; the user's own "Custom" volumes are kept in the saved
// options, and leaving with back saves the options file only when something changed.
void* _AudioOptions_CBH(DMV_CallBackInfo* pInfo);
// The in-game options after the cursor row's value changed: a volume row takes effect at once
// (value / 11) with a test sound at the new volume; the vibration row set on pulses the pad.
void Preg_AudioFeedbackFromOptions(DMV_CallBackInfo* pInfo, int iUnused);
