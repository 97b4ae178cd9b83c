// The movie fuzzers' answer to the runtime's load request: the file's bytes, the materials and
// the byte count, as the program's own load handler gives them.
#pragma once

#include <cstdint>
#include <vector>

#include "src/movie/DMVRuntime.h"

inline void* FuzzMovie_AnswerLoad(DMV_CallBackInfo* p, std::vector<uint8_t>& bytes,
                                  DMV_tMaterials& materials)
{
    DMV_PutBufferPointer(p->buffer, 0, bytes.data());
    DMV_PutBufferPointer(p->buffer, 1, &materials);
    DMV_PutBufferPointer(p->buffer, 2, reinterpret_cast<void*>(uintptr_t(bytes.size())));
    return p->buffer;
}
