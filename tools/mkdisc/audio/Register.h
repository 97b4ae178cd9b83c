#pragma once
// Registers the sample disc's effect bank ("AUDIO\ENTIRE.MSH" and ".MSB", 54 sounds synthesized
// here) and its music and crowd-bed pieces ("AUDIO\<name>.MIH" and ".MIB", stereo loops played
// from note tables and noise of our own), and the spoken clip files with their indexes and the
// captions manifest (made once, on first use, from the speech catalogues).

#include <cstdint>
#include <string>
#include <vector>

struct MkDisc_tContent;

void MkDisc_Register_audio(MkDisc_tContent* pContent);

// Where the spoken clips are cached (empty: nowhere) and how many threads encode them (0: one a
// core); set before the disc is built.
void MkAudio_SetSpeechOptions(const std::string& sCacheDir, int iThreads);

// The 54 effect sounds at 22,050 Hz, by effect id (loops flagged).
struct MkAudio_tSample;
std::vector<MkAudio_tSample> MkAudio_EffectSounds();
