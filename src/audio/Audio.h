#pragma once
// The audio front API: builds the effect, voice and music managers, switches between the shell's
// sounds and a game's, follows the volume options, pauses and resumes, and runs the one
// per-frame audio update that every long-running loop of the program calls.

#include "src/audio/AudioEffects.h"
#include "src/audio/AudioMusic.h"
#include "src/audio/AudioVoice.h"

enum Audio_eMode : int
{
    AUDIO_MODE_SHELL = 0,
    AUDIO_MODE_GAME = 1
};

// The front API's state. Built by the first Audio_Init; lives for the run.
struct _audioGuruType
{
    Audio_eMode eMode;
    Aud_MusicGuruType* ptMusic;
    Aud_VoiceGuruType* ptVoice;
    Aud_EffectsGuruType* ptEffectsGuru;
    int bBuilt;              // the first Audio_Init has run
    int bGameAudioStarted;   // Audio_ShellToGame ran and Audio_GameToShell has not
    uint32_t uiLastCounter;  // the module counter at the end of the previous update
    float fCrowdVolInForce;  // the crowd option the game's music volume last followed
};

// At the title's cold start (after AudioSys_InitHardware). The first call builds everything,
// loads the effect bank and applies the volume options: answers 1. Later calls only clear the
// voices' playing and chained flags: answer 0.
int Audio_Init();

// Once a frame from every long-running loop: end watches, pending music starts, the volume
// follow-up, in a game the crowd, announcer, commentary and voice queues, and the frame's
// command batch sent without waiting. Does nothing before Audio_Init.
void Audio_Update(float a_fElapsedTime);

// A game's audio: the event router subscribed while the game loads, the switch from the shell's
// sounds to the game's when loading ends and back when the game goes to the shell (which leaves
// the module paused).
void AudioEvent_Init();
void Audio_ShellToGame();
void Audio_GameToShell();

// The game's pause: game effects and voices are held, menu effects play on. Answer 0.
int Audio_GamePaused();
int Audio_GameUnPaused();

Audio_eMode Audio_GetMode();
// Answers 1 once Audio_Init has built the managers.
int Audio_IsBuilt();

// Forgets the managers built by Audio_Init (their memory went with a forgotten cold start), so
// the next Audio_Init builds them again. Nothing is sent to the module.
void Audio_Forget();
