#pragma once
// --captions: a line on standard output for every voice clip as it starts,
//   caption <tick> <game frame> <voice> bank|clip <number> "<text>"
// with the vertical-blank tick, the game frame (the draw frame outside a game), the voice's name
// from its owner, the caller's id (a bank number when marked AUDIO_VOICE_BANK_ID) and the clip's
// words from the captions manifest.

#include <cstdint>

struct Aud_structVoice;

inline constexpr const char* AUDIO_CAPTIONS_MANIFEST = "cdrom0:\\AUDIO\\SCRIPT.BIN;1";

// Turns the caption lines on (before Audio_Init, which reads the manifest).
void Audio_CaptionsEnable(int bOn);
int Audio_CaptionsEnabled();
// Reads the manifest into memory of its own (not the game's heaps). A missing or bad manifest
// is ignored with one line: clips are then captioned without words.
void Audio_CaptionsLoad();
// Forgets the manifest read (Audio_Forget): the next Audio_Init reads it again.
void Audio_CaptionsForget();
// The clip file's clip starting at uiSector has just been started on pVoice.
void Audio_CaptionVoiceStart(const Aud_structVoice* pVoice, const char* pszFile, uint32_t uiSector,
                             int iClipIndex);
