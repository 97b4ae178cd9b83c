#pragma once
// Registers the sample disc's effect bank ("AUDIO\ENTIRE.MSH" and ".MSB", 54 sounds synthesized
// here) and its music and crowd-bed pieces ("AUDIO\<name>.MIH" and ".MIB", stereo loops played
// from note tables and noise of our own).

#include <cstdint>
#include <vector>

struct MkDisc_tContent;

void MkDisc_Register_audio(MkDisc_tContent* pContent);

// The 54 effect sounds at 22,050 Hz, by effect id (loops flagged).
struct MkAudio_tSample;
std::vector<MkAudio_tSample> MkAudio_EffectSounds();
