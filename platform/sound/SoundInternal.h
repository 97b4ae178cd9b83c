#pragma once
// Between the module and its outputs.
#include <cstdint>
#include <string>

// One mixed tick of interleaved stereo frames, to every open output.
void SoundOut_Tick(const int16_t* pFrames, int iFrames);
// One event line, to the log file when one is open.
void SoundOut_LogLine(const std::string& sLine);
