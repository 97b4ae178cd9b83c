#pragma once
// Reads the first object of a chunk type out of bytes a sample-disc writer made, or null.

#include <cstdint>
#include <vector>

#include "src/stream/Stream.h"

template <typename T>
T* ReadFirstChunk(const std::vector<uint8_t>& bytes, RwUInt32 uChunk, T* (*read)(RwStream*))
{
    RwMemory mem{const_cast<uint8_t*>(bytes.data()), RwUInt32(bytes.size())};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    T* object = nullptr;
    if (s != nullptr && RwStreamFindChunk(s, uChunk, nullptr, nullptr))
    {
        object = read(s);
    }
    if (s != nullptr)
    {
        RwStreamClose(s, nullptr);
    }
    return object;
}
