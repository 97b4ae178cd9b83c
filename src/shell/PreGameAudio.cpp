// The front end's navigation sounds: each screen says which it wants with the filter word, and
// the shell's handler list plays the rest as the movie reports the pad's moves and presses.

#include "src/shell/PreGameAudio.h"

#include "src/audio/AudioEffects.h"
#include "src/core/util/CallLog.h"
#include "src/movie/DMV.h"
#include "src/shell/ShellGame.h"

namespace
{

// A set bit mutes one sound; the other bits are carried but mean nothing here.
uint32_t _iSwitchAudioFilter = 0;

void _Play(int iClip)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iClip, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

bool _Muted(uint32_t uBit)
{
    return (_iSwitchAudioFilter & uBit) != 0;
}

}  // namespace

void Preg_FilterSwitchAudio(unsigned int uFilter)
{
    _iSwitchAudioFilter = uFilter;
    // The screen tools' transcripts show each screen's choice.
    CallLog_Note("Preg_FilterSwitchAudio %u", uFilter);
}

void* Preg_SwitchAudio(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    const dmvSymbolType action = pInfo->action;
    if (action == dmvsym_menuUp && !_Muted(PREG_AUDIO_kNoHighlightMove))
        _Play(sfk_menu_move_up_down);
    if ((action == dmvsym_leftTrigger || action == dmvsym_rightTrigger) &&
        !_Muted(PREG_AUDIO_kNoPageSwitch))
        _Play(sfk_menu_move_up_down);
    if (action == dmvsym_BackButton && !_Muted(PREG_AUDIO_kNoBack))
        _Play(sfk_menu_back_all);
    if (action == dmvsym_advanceButton && !_Muted(PREG_AUDIO_kNoAdvance))
        _Play(sfk_menu_forward_sub);
    return nullptr;
}
