#pragma once
// The platform-neutral mixer layer beneath the effect, voice and music managers: the audio
// system's master volume and pan, the registry of play-buffer records, the table of open clip
// archives, the sound-memory heap, the paused and in-game flags and the speaker query. Sound
// itself flows through the streaming client (SoundClient.h); the playback entry points here do
// nothing on this platform.

#include <cstdint>

#include "src/core/memory/Mem.h"

inline constexpr int AUDIOSYS_MAX_PLAYBUFFERS = 48;
inline constexpr int AUDIOSYS_MAX_CLIPS = 160;
inline constexpr int AUDIOSYS_MAX_DIRFILES = 4;

// One play-buffer record (136 bytes, "PlayBuffer"). Only the first four fields are used on this
// platform; the rest belongs to the neutral playback path.
struct Aud_structPlayBufferType
{
    float fVolume;         // 0.0..1.0
    int iState;            // 0 idle
    int iPlayBufferIndex;  // -1 at creation
    int bLoading;
    uint8_t aNeutralPath[120];
};
static_assert(sizeof(Aud_structPlayBufferType) == 136);

struct Aud_structClipType;

struct Aud_structPlayBufferManagerType
{
    Aud_structPlayBufferType* apPlayBuffer[AUDIOSYS_MAX_PLAYBUFFERS];
    int iNumPlayBuffers;
};

struct Aud_structClipManagerType
{
    Aud_structClipType* apClip[AUDIOSYS_MAX_CLIPS];
    int iNumClips;
};

enum Aud_enumSpeakerTypes : int
{
    AUD_SPEAKER_MONO = 0,
    AUD_SPEAKER_STEREO = 1,
    AUD_SPEAKER_SURROUND = 2,  // never answered on this platform
};

enum Aud_enumPanTypes : int
{
    AUD_PAN_STEREO = 0,
    AUD_PAN_SURROUND = 1,
};

struct Aud_PlaybufferSpeakerConfig
{
    Aud_enumPanTypes eType;
    float fFrontRightVol, fFrontLeftVol, fFrontCenterVol, fBackRightVol, fBackLeftVol;
};

// Set up by AudioSys_Init at the title's cold start; lives for the run.
struct AudioSys_AudioSysGuruType
{
    float fMasterVolume;  // 0.0..1.0
    float fMasterPan;     // -1.0..1.0
    Aud_structPlayBufferManagerType tPlayBufferGuru;
    Aud_structClipManagerType tClipGuru;
    int apDirFile[AUDIOSYS_MAX_DIRFILES];       // archive handles of the disc-file layer
    uint8_t mIsDirfile[AUDIOSYS_MAX_DIRFILES];  // 1 archive, 0 plain file
    int iNumOpenDirFiles;
    Mem_tHeap systemHeap;  // sound memory: empty on this platform
    Mem_tHeap* pSystemHeap;
    void* pStartOfData;
    uint32_t u32MemSize;
    int iState;
    int bPaused;  // the game is paused
    int bInGame;
};

extern AudioSys_AudioSysGuruType _AudioSysGuru;

// Start-up from main, before any other audio call: loads the sound modules, binds the
// streaming module and sends its set-up. Answers 1, or 0 when the module never binds (one line;
// start-up ends).
int AudioSys_InitHardware();

// The first audio call of the title's cold start: no play buffers, clips or archives, an empty
// sound heap, master volume 1.0 and pan 0.0.
void AudioSys_Init();

// A new play-buffer record from the active heap, or null when 48 exist (or the heap is full).
// Size, rate and format are not kept on this platform.
Aud_structPlayBufferType* AudioSys_CreatePlayBuffer(uint32_t a_u32Size, int a_iSampleRate,
                                                    int a_iBitsPerSample, int a_iChannels);
Aud_structPlayBufferType* AudioSys_HardwareCreatePlayBuffer(uint32_t a_u32Size, int a_iSampleRate,
                                                            int a_iBitsPerSample, int a_iChannels);
// Clamped to 0.0..1.0, then every record's volume is applied again.
void AudioSys_SetMasterVolume(float a_fVol);
// Clamped to -1.0..1.0.
void AudioSys_SetMasterPan(float a_fPan);
void AudioSys_SetBufferVolume(Aud_structPlayBufferType* a_pPlayBuffer, float a_fVol);
// The first non-null idle record of the array (its loading flag cleared), or null.
Aud_structPlayBufferType* AudioSys_FindFreeBuffer(Aud_structPlayBufferType** a_apPlayBuffer,
                                                  int iNumPlayBuffer);
Aud_enumSpeakerTypes AudioSys_GetHardwareSpeakerConfig();

// Opens an archive into the next of four slots: answers the slot, or -1 when four are open or
// the archive cannot be opened.
int AudioSys_OpenDirFile(const char* a_sFileName, int bIsAsync);
// Closes a slot and moves the higher slots down by one: answers 0, or -1 for a slot not open.
int AudioSys_CloseDirFile(int iIndex, int bIsAsync);

// Nothing on this platform: the managers play through the streaming client.
void AudioSys_PlayBuffer(Aud_structPlayBufferType* a_pPlayBuffer, int a_bLoop);
void AudioSys_PlayBufferPause(Aud_structPlayBufferType* a_pPlayBuffer, int a_bPause);
void AudioSys_PlayBufferSetPan(Aud_structPlayBufferType* a_pPlayBuffer, float a_fPan);
void AudioSys_WriteToPlayBuffer(Aud_structPlayBufferType* a_pPlayBuffer, const void* a_pData,
                                uint32_t a_u32Size);
void AudioSys_SetBufferSampleRate(Aud_structPlayBufferType* a_pPlayBuffer, int a_iSampleRate);
