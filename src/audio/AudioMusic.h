#pragma once
// Music and crowd-bed streams: one stereo piece at a time on streams 0 (parent, left track) and
// 1 (child, right track) and sound channels 0 and 1, its buffer at sound-memory address 0x5010.

#include <cstdint>

#include "src/audio/AudioEffects.h"
#include "src/audio/AudioPS2.h"
#include "src/audio/AudioSys.h"

enum Aud_enumMusic : int
{
    sfk_FrountEndMusic = 0,
    sfk_crowd_idle_fr = 1,
    sfk_crowd_idle_sr = 2,  // no files: nothing plays
    sfk_MusicZNTVClip24 = 3,
    sfk_MusicZNTVClip18 = 4,
    sfk_MusicZNTVClip31 = 5,
    sfk_MusicZNTVClip35 = 6,
    sfk_MusicZNTVClip37 = 7,
    sfk_MusicZNTVClip51 = 8,
    sfk_numMusicClips = 9
};

// The shell's background-music option n plays piece n + 2 (option 0 is silence).
inline constexpr int AUDIO_MUSIC_OPTION_OFFSET = 2;
inline constexpr uint32_t AUDIO_MUSIC_SPU_ADDR = 0x5010;
// The music buffer must end below the effect bank.
inline constexpr uint32_t AUDIO_MUSIC_SPU_END = 0x70810;

class ClMusicManager final : public ClVagFileManager
{
public:
    uint32_t TrackSize = 0;  // bytes per track block
    uint16_t Pitch = 0;      // in the module's unit
    uint16_t SPUChan[2] = {0, 1};
    VagFileType VagFiles[sfk_numMusicClips] = {};  // iId: the file id of the piece's last start
};

extern ClMusicManager cMusicGuru;

// "Music Guru".
struct Aud_MusicGuruType
{
    Aud_structPlayBufferType* pPlayBuffer[2];  // records only
    void* apClip[64];                          // not used
    int queue;                                 // not used
    float fVolume;                             // in force, 1.4 boost included
    int iPlayIndex[2];                         // the piece started on buffer index 0 or 1, -1
    int iNextMusicSample[2];                   // a start asked for the next update, -1 none
    int s32DirFileIndex;                       // slot of the music archive
    int bPlaying;
};

Aud_MusicGuruType* Audio_MusicInit();
void Audio_OpenMusic();
// Starts piece a_s32Index at once (stopping what plays). Index 2, a missing or bad header, an
// index outside 0..8 or a buffer index above 1 start nothing (one line for the faults).
void Audio_MusicStart(int a_s32Index, unsigned u32BufferIndex);
// The start happens in the next Audio_Update; a later request for the same buffer replaces it.
void Audio_MusicPlayMusicNextFrame(int s32Index, unsigned u32BufferIndex);
void Audio_MusicStop();
// Stores min(fVolume, 1) x 1.4 (0.01 x 1.4 for 0 or less) and sends it to both channels.
void Audio_MusicSetVolume(float fVolume);
float Audio_getMusicVolume();
int Audio_MusicSetPan(int s32Handle, Aud_PlaybufferSpeakerConfig tConfig);

Aud_MusicGuruType* Audio_MusicGuru();
// Forgets the music record (Audio_Forget).
void Audio_MusicForget();
