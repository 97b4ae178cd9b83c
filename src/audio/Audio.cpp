/*
 * Starts the audio subsystems, drives them once per update and switches them between shell and
 * game. The shared state is _audioGuru, whose bBuilt flag gates the update and whose mode decides
 * which volumes are followed. Option changes are not pushed here: each update compares the options
 * with the volumes in force and sends the differences. Audio_Init must succeed before Audio_Update
 * does anything, and Audio_GameToShell acts only after Audio_ShellToGame.
 */
#include "src/audio/Audio.h"

#include <algorithm>

#include "platform/kernel/Diag.h"

#include "src/audio/AudioCaptionsLog.h"
#include "src/audio/AudioComment.h"
#include "src/audio/AudioPA.h"
#include "src/audio/CrowdAudio.h"
#include "src/audio/SoundClient.h"
#include "src/shell/ShellGame.h"

namespace
{

_audioGuruType _audioGuru{};

const Game_tOptions& _Options()
{
    return Preg_ShellGameSettings.GameOptions;
}

void _FollowEffectMaster(float fVol)
{
    // The null test matters because a failed Audio_EffectsInit leaves this pointer null.
    if (_audioGuru.ptEffectsGuru != nullptr && _audioGuru.ptEffectsGuru->fVolume != fVol)
    {
        Audio_EffectSetMasterVolume(fVol);
    }
}

// The stored music volume carries the 1.4 boost, so it never equals the option: it is sent on
// every update.
void _UpdateShellVolume()
{
    Audio_MusicSetVolume(_Options().fMusicVol);
    _FollowEffectMaster(_Options().fGameFXVol);
}

// The volume Audio_MusicSetVolume gives an option, before the boost.
float _LimitedMusicVolume(float fVolume)
{
    return fVolume <= 0.0f ? 0.01f : std::min(fVolume, 1.0f);
}

// The crowd bed starts a little louder than the crowd option (Aud_UpdateCrowd), so the music
// follows the option only when the option changes, and keeps that lift over the new value
// unless the crowd is turned off.
void _FollowCrowdOption(float fCrowdVol)
{
    // Compares with the option last applied, not with the current music volume, which may carry a
    // lift and would then differ on every update.
    if (fCrowdVol == _audioGuru.fCrowdVolInForce)
    {
        return;
    }
    // The stored volume is divided by the boost to compare like with like. With 0.5 in force and
    // 0.84 stored, 0.84 / 1.4 = 0.6, so the lift is 0.1 and a new option of 0.7 is sent as 0.8. A
    // volume below the old option counts as no lift.
    const float fLift = std::max(0.0f, Audio_getMusicVolume() / AUDIO_VOLUME_BOOST -
                                           _LimitedMusicVolume(_audioGuru.fCrowdVolInForce));
    Audio_MusicSetVolume(fCrowdVol > 0.0f ? fCrowdVol + fLift : fCrowdVol);
    _audioGuru.fCrowdVolInForce = fCrowdVol;
}

void _UpdateGameVolume()
{
    const Game_tOptions& o = _Options();
    _FollowCrowdOption(o.fCrowdVol);
    if (AudioPA_GetPAVolume() != o.fPAVol)
    {
        AudioPA_SetVolume(o.fPAVol);
    }
    // Chatter runs 0.05 under the crowd option, so 0.8 gives 0.75. The test and the setter must
    // use the same expression, or the volume would be sent again on every update.
    if (AudioPA_GetChatterVolume() != o.fCrowdVol - 0.05f)
    {
        AudioPA_SetChatterVolume(o.fCrowdVol - 0.05f);
    }
    if (AudioPA_GetMusicVolume() != o.fPAVol - 0.05f)
    {
        AudioPA_SetMusicVolume(o.fPAVol - 0.05f);
    }
    if (AudioPA_GetUmpireVolume() != o.fUmpireVol)
    {
        AudioPA_SetUmpireVolume(o.fUmpireVol);
    }
    if (AudioComment_GetVolume() != o.fAnnouncerVol)
    {
        AudioComment_SetVolume(o.fAnnouncerVol);
    }
    _FollowEffectMaster(o.fGameFXVol);
}

}  // namespace

int Audio_Init()
{
    // A repeated call keeps the built systems and only forgets the voices. It answers 0, as a
    // failed start does; Audio_IsBuilt tells the two apart.
    if (_audioGuru.bBuilt)
    {
        Audio_VoicesForget();
        return 0;
    }
    AudioSys_Init();
    Audio_CaptionsLoad();
    _audioGuru.ptMusic = Audio_MusicInit();
    _audioGuru.ptVoice = Audio_VoiceSystemInit();
    _audioGuru.ptEffectsGuru = Audio_EffectsInit();
    // Leaving here keeps bBuilt at 0, so Audio_Update stays idle and the next Audio_Init runs the
    // whole start again.
    if (_audioGuru.ptMusic == nullptr || _audioGuru.ptVoice == nullptr ||
        _audioGuru.ptEffectsGuru == nullptr)
    {
        // The title retries a failed start for a while and then says it once.
        return 0;
    }
    Audio_EffectsLoad(0);
    Audio_EffectSetMasterVolume(_Options().fGameFXVol);
    Audio_MusicSetVolume(_Options().fMusicVol);
    AudioComment_SetVolume(_Options().fAnnouncerVol);
    _audioGuru.eMode = AUDIO_MODE_SHELL;
    _audioGuru.bBuilt = 1;
    _audioGuru.uiLastCounter = SOUND_client.SOUND_LastCounter;
    return 1;
}

void Audio_Update(float a_fElapsedTime)
{
    // Without this, the music pointer below could be used while still null.
    if (!_audioGuru.bBuilt)
    {
        return;
    }
    cEffectGuru.UpdateVags();
    for (int i = 0; i < cVoiceGuru.m_iNumVoices; ++i)
    {
        cVoiceGuru.m_Voices[i]->Update();
    }
    for (unsigned uBuffer = 0; uBuffer < 2; ++uBuffer)
    {
        // A start requested for either music buffer waits here until the update; -1 means none is
        // waiting.
        const int iNext = _audioGuru.ptMusic->iNextMusicSample[uBuffer];
        if (iNext != -1)
        {
            // Taken before the start: a piece that cannot start is not asked for again.
            _audioGuru.ptMusic->iNextMusicSample[uBuffer] = -1;
            Audio_MusicStart(iNext, uBuffer);
        }
    }
    if (_audioGuru.eMode == AUDIO_MODE_GAME)
    {
        _UpdateGameVolume();
        Aud_UpdateCrowd(a_fElapsedTime);
        AudioPA_Update(a_fElapsedTime);
        AudioComment_Update();
        // A pause holds back only the voice queues; volumes, crowd and commentary are still
        // updated.
        if (!_AudioSysGuru.bPaused)
        {
            _UpdateVoiceQueues();
        }
    }
    else
    {
        _UpdateShellVolume();
    }
    // True when the counter has moved since the end of the previous update, or since Audio_Init on
    // the first one.
    if (SOUND_client.SOUND_LastCounter != _audioGuru.uiLastCounter)
    {
        SOUND_GetStatus(SOUND_client.SOUND_IOP_REQUEST_LOAD, 0);
    }
    FlushIOPCommand(1);
    SOUND_HandleCDErrors();
    _audioGuru.uiLastCounter = SOUND_client.SOUND_LastCounter;
}

void Audio_ShellToGame()
{
    _audioGuru.eMode = AUDIO_MODE_GAME;
    _AudioSysGuru.bInGame = 1;
    _AudioSysGuru.bPaused = 0;
    AudioPA_Init();
    AudioPA_SetVolume(_Options().fPAVol);
    AudioPA_SetChatterVolume(_Options().fUmpireVol);
    AudioComment_Init();
    Audio_MusicSetVolume(_Options().fCrowdVol);
    // Recorded together with the volume just set, so the first update sees no option change and
    // leaves any lift of the crowd bed alone.
    _audioGuru.fCrowdVolInForce = _Options().fCrowdVol;
    _audioGuru.bGameAudioStarted = 1;
}

void Audio_GameToShell()
{
    // Makes a second call, or one before any game audio was started, harmless to the shell's music
    // and effects.
    if (!_audioGuru.bGameAudioStarted)
    {
        return;
    }
    _audioGuru.eMode = AUDIO_MODE_SHELL;
    // Leaves bPaused set; Audio_ShellToGame clears it when the next game starts.
    Audio_GamePaused();
    Audio_MusicStop();
    // The music volume followed the crowd option during the game, so the music option has to be
    // restored.
    Audio_MusicSetVolume(_Options().fMusicVol);
    CrowdAudio_GameToShell();
    Audio_EffectKillAll();
    AudioComment_ShutDown();
    AudioPA_ShutDown();
    Audio_VoicesShutDown();
    _audioGuru.bGameAudioStarted = 0;
    FlushIOPCommand(0);
}

int Audio_GamePaused()
{
    _AudioSysGuru.bPaused = 1;
    FlushIOPCommand(0);
    SOUND_Pause();
    FlushIOPCommand(0);
    return 0;
}

int Audio_GameUnPaused()
{
    _AudioSysGuru.bPaused = 0;
    FlushIOPCommand(0);
    SOUND_Resume();
    FlushIOPCommand(0);
    return 0;
}

void Audio_Forget()
{
    // Clears bBuilt along with the subsystem pointers, so updates stop and the next Audio_Init
    // builds everything anew.
    _audioGuru = {};
    Audio_EffectsForget();
    Audio_VoiceSystemForget();
    Audio_MusicForget();
    Audio_CaptionsForget();
}

int Audio_IsBuilt()
{
    return _audioGuru.bBuilt;
}

Audio_eMode Audio_GetMode()
{
    return _audioGuru.eMode;
}
