#pragma once
// The audio client's per-frame update (stand-in until the audio client is built).

// Advances streams, voices and the crowd by dt seconds; called by every game frame and by long
// computations so the streams keep flowing.
void Audio_Update(float dt);

// A game's audio: the event router subscribed while the game loads, the switch from the shell's
// sounds to the game's when loading ends and back when the game goes to the shell (stand-in:
// nothing plays).
void AudioEvent_Init();
void Audio_ShellToGame();
void Audio_GameToShell();

// Starts a sound-effect clip and answers its handle (stand-in: records the clip).
int Audio_EffectPlay(int a_iClipIndex, int a_bLoop, void (*a_pCallback)(int), int a_tPriority);
// Sets the volume of a playing effect, 0.0..1.0.
void Audio_EffectSetVolume(int s32EffectHandle, float fVol);

// Menu music (stand-in: records the calls): starts track iTrack, stops what plays.
void Audio_MusicStart(int iTrack);
void Audio_MusicStop();
