#pragma once
// A movie's texture dictionary read piece by piece as the disc delivers it.

#include <cstdint>

struct RwTexDictionary;

// Feeds one piece of a dictionary file (bIsFirstTime for the piece holding its start). Answers the
// dictionary on the piece that completes it, else null: while more pieces are needed, and after a
// broken file was abandoned (its textures destroyed, with a line). uiMemberBytes, when not 0, is
// the whole file's size: chunk sizes and the texture count are checked against it before any
// copy. A first piece always starts afresh.
RwTexDictionary* StreamRwTexDictionaryFromMemChunk(void* txdChunk, int chunkSize, int bIsFirstTime,
                                                   uint32_t uiMemberBytes = 0);
// Whether a dictionary is under construction (more pieces wanted).
bool MovieStream_InProgress();
// Drops a dictionary under construction and what it carries.
void MovieStream_Abandon();
