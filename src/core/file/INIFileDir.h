#pragma once
// INI files read from DIR archive members (the INI reader itself is in core/util).
#include "src/core/util/INIFile.h"

// Reads the archive member fileName of the open DIR archive dirHandle into the active heap and
// parses it. Answers null when the member is missing or empty (the record block stays allocated
// in the heap); a read that stops short keeps what arrived.
[[nodiscard]] tINIFile* INIFile_OpenFileFromDIRFile(const char* fileName, int dirHandle);
