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

int Preg_AdjustAField(int number, dmvSymbolType buttSymb, int min, int max, int wrap,
                      int (*iTest)(int))
{
    if (max < min)
        return number;
    // A start outside the range would never meet an end of it.
    const int iStart = number < min ? min : (number > max ? max : number);
    const bool bDown = buttSymb == dmvsym_leftButton || buttSymb == dmvsym_upButton ||
                       buttSymb == dmvsym_leftTrigger;
    int iValue = iStart;
    for (;;)
    {
        if (bDown)
            iValue = iValue > min ? iValue - 1 : (wrap ? max : min);
        else
            iValue = iValue < max ? iValue + 1 : (wrap ? min : max);
        if (iTest == nullptr || iTest(iValue) >= 0)
            break;
        if (!wrap && (iValue == min || iValue == max))
        {
            iValue = iStart;
            break;
        }
        if (iValue == iStart)
            break;
    }
    if (iValue != iStart && !_Muted(PREG_AUDIO_kNoValueClick))
        _Play(sfk_darevavado_mov5b);
    return iValue;
}
