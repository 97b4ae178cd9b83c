// The front end's navigation sounds: each screen says which it wants with the filter word, and
// the shell's handler list plays the rest as the movie reports the pad's moves and presses. Also
// the front end's audio options and the in-game options' immediate volume feedback.

#include "src/shell/PreGameAudio.h"

#include <cstring>

#include "src/audio/AudioEffects.h"
#include "src/audio/AudioMusic.h"
#include "src/core/input/Con.h"
#include "src/core/math/Vector.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/core/util/CallLog.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/stats_screens/StDisp.h"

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

namespace
{

// The set-up's options as the audio-options screen found them: leaving saves only a change.
Game_tOptions _saveOptions = {};

constexpr int kVolumeRows = 6;  // rows 1..6 of the audio table, after the presentation row
constexpr int kCustomPresentation = 3;

float* _VolumeOf(Game_tOptions& o, int iRow)
{
    switch (iRow)
    {
    case 1: return &o.fAnnouncerVol;
    case 2: return &o.fPAVol;
    case 3: return &o.fMusicVol;
    case 4: return &o.fCrowdVol;
    case 5: return &o.fUmpireVol;
    case 6: return &o.fGameFXVol;
    default: return nullptr;
    }
}

// The rule value slider n (1..6) shows, or -1 when none is shown.
int _SliderValue(dmvSymbolType field)
{
    const int iSlider = int(field) - int(dmvsym_Slider_1);
    RuleS_tRules* paRules = RuleS_GetScreen();
    if (iSlider < 0 || iSlider >= kVolumeRows || paRules == nullptr)
        return -1;
    const int iRow = iSlider + Rules_GetTopRow();
    if (iRow < 0 || iRow >= kVolumeRows)
        return -1;
    // The six volume rules follow the presentation row.
    const RuleS_tRule* pRule = paRules[iRow + 1].pRule;
    return pRule != nullptr ? pRule->iChoiceValue : -1;
}

// A volume's slider: its bar's length follows the rule's tenths, its left end stays put.
void* _DrawSlider(DMV_CallBackInfo* pInfo)
{
    DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo);
    if (pSprite == nullptr)
        return nullptr;
    const int iValue = _SliderValue(pInfo->field);
    if (iValue <= 0)
    {
        pSprite->imageInx = -1;
        return pSprite;
    }
    Vector2_structVector size = {0.0f, 0.0f}, centre = {0.0f, 0.0f};
    DMV_GetSpriteSize(pSprite, &size);
    DMV_GetSpriteRawCenter(pSprite, &centre);
    const float s = float(iValue > 10 ? 10 : iValue) / 10.0f;
    pSprite->imageInx = 0;
    // The scale is about the picture's reference point, which is its left end for a picture
    // placed by its corner and its middle for a centred one.
    DMV_ScaleSprite(pSprite, s, 1.0f);
    DMV_ChangeSpritePosition(pSprite, (size.fX * s - size.fX) / 2.0f + (1.0f - s) * centre.fX,
                             0.0f);
    return pSprite;
}

int16_t _Tenths(double dVolume)
{
    return int16_t(0.5 + 10.0 * dVolume);
}

// After the list changed a value: the music follows its rule, the set-up follows the rules, and
// the user's own "Custom" volumes live in the saved options.
void _AudioValueChanged()
{
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    if (o.iBackgroundMusic != BACKGROUND_MUSICRule.iChoiceValue)
    {
        o.iBackgroundMusic = BACKGROUND_MUSICRule.iChoiceValue;
        Audio_MusicStop();
        Audio_MusicStart(o.iBackgroundMusic + AUDIO_MUSIC_OPTION_OFFSET, 0);
    }
    PreGameSettings_SetToPresentation();
    Game_tOptions& saved = Preg_SavedOptions.GameOptions;
    RuleS_tRules* paRules = RuleS_GetScreen();
    if (paRules == nullptr || o.iPresentation != kCustomPresentation)
        return;
    if (Rules_GetDataRow() == 0)
    {
        for (int iRow = 1; iRow <= kVolumeRows; ++iRow)
            if (RuleS_tRule* pRule = paRules[iRow].pRule)
                pRule->iChoiceValue = _Tenths(*_VolumeOf(saved, iRow));
        PreGameSettings_SetToPresentation();
    }
    else
    {
        for (int iRow = 1; iRow <= kVolumeRows; ++iRow)
            if (const RuleS_tRule* pRule = paRules[iRow].pRule)
                *_VolumeOf(saved, iRow) = float(pRule->iChoiceValue / 10.0);
    }
}

}  // namespace

void* _AudioOptions_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr || pInfo->subSectionID != dmvsym_AudioOptions_Menu)
        return nullptr;
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        _saveOptions = s.GameOptions;
        // The volumes show as sliders, not numbers.
        RuleS_SetScreen2(GAME_OPTIONSRules, nullptr, 126);
        StDisp_SetScreen(0, dmvsym_RULES_SCREEN, 1);
        PreGameSettings_SetFromPresentation();
        Preg_FilterSwitchAudio(10);
        return nullptr;
    case dmvsym_intDataRequest:
        if (pInfo->field < dmvsym_Slider_1 || pInfo->field > dmvsym_Slider_6)
            return nullptr;
        return DMV_AnswerInt(_SliderValue(pInfo->field));
    case dmvsym_spriteInfoRequest:
        if (pInfo->field < dmvsym_Slider_1 || pInfo->field > dmvsym_Slider_6)
            return nullptr;
        return _DrawSlider(pInfo);
    case dmvsym_leftButton:
    case dmvsym_rightButton: _AudioValueChanged(); return nullptr;
    case dmvsym_BackButton:
        if (std::memcmp(&s.GameOptions, &_saveOptions, sizeof(_saveOptions)) != 0)
        {
            PreGameSettings_SetToPresentation();
            Preg_CopyCurrentToSaved();
            SaveGame_SaveAutoSaves();
        }
        return nullptr;
    case dmvsym_advanceButton:
    case dmvsym_actionButton: return DMV_AnswerVeto();
    default: return nullptr;
    }
}

void Preg_AudioFeedbackFromOptions(DMV_CallBackInfo*, int)
{
    Audio_EffectBlockAll();
    const int v = RuleS_ChangeChoice(0);
    const int iRow = Rules_GetDataRow();
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    float* pVolume = _VolumeOf(o, iRow);
    float fBefore = 0.0f, fNew = 0.0f;
    if (pVolume != nullptr)
    {
        fBefore = *pVolume;
        fNew = float(v) / 11.0f;
        *pVolume = fNew;
    }
    if (iRow == 7 && v == 1)
    {
        Audio_EffectUnBlockAll();
        Btn_VibeController(DMV_GetLastControllerPressed(DMV_CurrentMoviePtr));
        return;
    }
    Audio_EffectUnBlockAll();
    if (pVolume == nullptr)
        return;
    if (fNew >= 0.0f)
        Audio_EffectSetVolume(
            Audio_EffectPlay(sfk_darevavado_back, 0, nullptr, AUDIO_PRIORITY_MEDIUM), fNew);
    // The in-game list marks a hand-set volume as "At the Park".
    if (fNew != fBefore)
        PRESENTATIONRule.iChoiceValue = 2;
}
