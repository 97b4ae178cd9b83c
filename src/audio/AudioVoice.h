#pragma once
// Streamed voices: spoken clips streamed from the disc, one clip at a time per voice. A voice is
// one stream feeding one sound channel (the k-th voice made uses stream and channel 2 + k and a
// 32,768-byte buffer of sound memory); it can chain a second clip right after the first, keeps a
// queue of five clips to play next, and watches its stream to see the clip end.

#include <cstdint>

#include "src/audio/AudioEffects.h"
#include "src/audio/AudioPS2.h"
#include "src/audio/AudioSys.h"
#include "src/audio/SoundClient.h"

enum VoiceStatus : int
{
    VOICE_STATUS_FREE = 0,
    VOICE_STATUS_STOPPING = 1,  // not entered on this platform
    VOICE_STATUS_PLAYING = 2
};

inline constexpr int AUDIO_VOICE_QUEUE_ENTRIES = 5;
// Voices that may exist: streams 2..8 (stream 9 is the disc loader's).
inline constexpr int AUDIO_MAX_VOICES = 7;
inline constexpr int AUDIO_VOICE_RECORDS = 9;
inline constexpr int AUDIO_FIRST_VOICE_CHANNEL = 2;
inline constexpr uint32_t AUDIO_VOICE_BUFFER_BYTES = 32768;
inline constexpr uint32_t AUDIO_VOICE_RATE = 24000;
inline constexpr uint32_t AUDIO_SECTOR_BYTES = 2048;
// Callers' clip ids are not used for playback; one carrying this bit names a comment bank
// rather than a clip (captions say so).
inline constexpr int AUDIO_VOICE_BANK_ID = 0x10000;

struct Aud_DirFileLocationInfo
{
    int s32Sector;
    unsigned u32Size;  // bytes
    uint16_t u16TimeOfLastUse;
};

struct Aud_QueueVoiceType
{
    Aud_DirFileLocationInfo tSectorInfo[AUDIO_VOICE_QUEUE_ENTRIES];
    int s32QueueClipIndex[AUDIO_VOICE_QUEUE_ENTRIES];  // the callers' ids, kept with the entries
    int s32NumEntries;
};

class ClVoice;

// The caller's handle ("Voice", from the active heap).
struct Aud_structVoice
{
    ClVoice* pVagVoice;
    Aud_QueueVoiceType queue;
    float fVolume;  // 1.0 at creation
    float fPitch;
    int s32DirFileIndex;  // the voice's file id
    VoiceStatus eStatus;
    unsigned u32VoiceFadeStep;
    const char* pszName;  // the owner's name for the voice (captions); may be null
};

// The stream player of one voice ("Audio - Voice").
class ClVoice final : public ClVagFileManager
{
public:
    void init(const char* a_psFileName, int a_iFileID, uint16_t a_u16SPUChan,
              uint16_t a_u16StreamChan, Aud_structVoice* a_pVoice);
    // Once a frame: pitch 0 while paused, the watchdog, the natural end (starting a chained
    // clip at once) and the 10 s start timeout.
    void Update();
    // Starts a chained or queued clip at a_fVol (no boost); a_s32ClipIndex is the caller's id.
    void playWithSectorOffsetAndSize(uint32_t a_u32ByteSize, uint32_t a_u32SectorOffset,
                                     float a_fVol, int a_s32ClipIndex);

    VagFileType m_VagFile;
    int m_bUniqueFile;
    uint16_t m_SPUChan;
    unsigned m_SPUAddr;
    uint16_t m_StreamChan;
    int m_bPlaying;  // the end watch is active
    Aud_structVoice* m_pParentVoice;
    SOUND_CHAIN_INFO m_ChainData;
    int m_bChained;
    float m_fVol;
    int m_SPUHighAddr;
    int m_bLooped;
    float m_StartSeconds;
    float m_CurrentSeconds;
    float m_TotalLength;
    const char* m_psFileName;  // the clip file (for captions)
    int m_iChainClipIndex;     // the caller's id of the chained clip
};

class ClVoiceManager final : public ClVagFileManager
{
public:
    ClVoice* NewVoice(const char* a_psFileName, int a_iFileID, Aud_structVoice* a_pVoice);

    int m_iNumVoices = 0;
    int m_iCurrentStreamChannel = AUDIO_FIRST_VOICE_CHANNEL;
    int m_iCurrentSPUChannel = AUDIO_FIRST_VOICE_CHANNEL;
    ClVoice* m_Voices[AUDIO_VOICE_RECORDS] = {};
};

extern ClVoiceManager cVoiceGuru;

struct Aud_VoicePlayBufferNode
{
    Aud_structPlayBufferType* pPlayBuffer;
    int bUsed;
};

// "Voice Guru": the callers' voices in creation order.
struct Aud_VoiceGuruType
{
    Aud_structVoice* apVoice[AUDIO_VOICE_RECORDS];
    Aud_VoicePlayBufferNode apPlayBuffersNodes[18];  // not used on this platform
    int iNumPlayBuffers;
    int s32NumVoices;
};

// A cleared voice record with no voices and both channel counters at 2.
Aud_VoiceGuruType* Audio_VoiceSystemInit();
// A new voice, or null without a voice record or when seven exist (one line). With a file name
// the voice registers that clip file under a new file id; with null it shares a_s32DirFileIndex.
// size is not used.
Aud_structVoice* Audio_VoiceInit(int size, const char* a_sDirFileName, int a_s32DirFileIndex);
// Plays a clip now, or queues it while the voice plays (a sixth queued clip is dropped).
void Audio_VoicePlayWithSectorInfo(Aud_structVoice* pVoice, uint32_t a_u32ByteSize,
                                   uint32_t a_u32SectorOffset, int a_s32ClipIndex);
// Plays clip 1 now and clip 2 right after it; nothing while the voice plays.
void Audio_VoicePlayWithSectorInfoSitched(Aud_structVoice* pVoice, uint32_t a_u32ByteSize1,
                                          uint32_t a_u32SectorOffset1, int a_s32ClipIndex1,
                                          uint32_t a_u32ByteSize2, uint32_t a_u32SectorOffset2,
                                          int a_s32ClipIndex2);
// Sends a_fVol x 1.4 to the voice's channel; a null voice does nothing.
void Audio_VoiceSetVolume(Aud_structVoice* a_pVoice, float a_fVol);
// Stops the voice's stream (its queue stays); a null voice does nothing.
void Audio_VoiceStop(Aud_structVoice* a_pVoice);
void Audio_VoiceStopDeferred(Aud_structVoice* a_pVoice);
// No pan on this platform.
void Aud_VoiceSetPan(Aud_structVoice* a_pVoice, Aud_PlaybufferSpeakerConfig tConfig);
// Releases every voice: streams, channels, file ids and sound memory go back.
void Audio_VoicesShutDown();
// Once a frame in game mode when not paused: a free voice starts its first queued clip.
void _UpdateVoiceQueues();
// Clears the playing and chained flags of every voice (a repeated audio start-up).
void Audio_VoicesForget();

// Forgets the voice record and every voice (Audio_Forget).
void Audio_VoiceSystemForget();
// The voice record made by Audio_VoiceSystemInit, or null before it.
Aud_VoiceGuruType* Audio_VoiceGuru();
