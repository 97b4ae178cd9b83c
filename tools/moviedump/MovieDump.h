#pragma once
// Lists what a movie file holds: its blocks, the main block's characters, markers and names,
// every timeline with its placements and actions, buttons, texts, shapes and fonts. The dump
// reads the file only through the movie reader, so it also walks damaged files to their end.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Dumps the movie pName of the uiSize bytes at pBuffer to pOut (null: nothing printed, the walk
// still runs). With a null or empty name the first block of the chain is taken as the main
// block. Answers 1, or 0 when the file holds no such movie.
int MovieDump_Write(const uint8_t* pBuffer, size_t uiSize, const char* pName, FILE* pOut);
