#pragma once
// Sound-memory addresses and streaming file ids handed out to the effect, voice and music
// managers and to the disc loader's streaming path.

#include <cstdint>
#include <vector>

// The empty base of the effect, voice and music managers; it owns the class-wide counters.
class ClVagFileManager
{
public:
    // The next free sound-memory address for stream buffers: 0x5010 at start, moved on as
    // buffers are placed (and replaced once the effect bank has loaded).
    static uint32_t m_iCurrentSPUAddr;
    // The next free file id of the streaming client, from 0.
    static int iVagFile;

    // Reads a disc file whole (open, size by seeking to the end, read, close) into *pOut.
    // Answers 1, or 0 with one line when the file is missing or unreadable.
    static int _Load_File(const char* a_psFileName, std::vector<uint8_t>* pOut);
};

inline constexpr uint32_t AUDIOPS2_FIRST_SPU_ADDR = 0x5010;

// The next free sound-memory address for a stream buffer.
unsigned AudioPS2_GetSPUAddr();
// Moves the next free address on by a_iAddition bytes (the disc loader's buffer).
void AudioPS2_IncrementSPUAddr(int a_iAddition);
