#pragma once
// The audio front API: the effect, voice and music managers and the per-frame audio update
// (stand-in until the audio client is built).

#include "src/audio/AudioEffects.h"

// Advances streams, voices and the crowd by dt seconds; called by every game frame and by long
// computations so the streams keep flowing.
void Audio_Update(float dt);

// A game's audio: the event router subscribed while the game loads, the switch from the shell's
// sounds to the game's when loading ends and back when the game goes to the shell (stand-in:
// nothing plays).
void AudioEvent_Init();
void Audio_ShellToGame();
void Audio_GameToShell();

// Menu music (stand-in: records the calls): starts track iTrack, stops what plays.
void Audio_MusicStart(int iTrack);
void Audio_MusicStop();
