#pragma once
// File functions over the members of one open DIR archive, for readers that find files by name
// (the kit's texture search reads archive members through them): a member's name opens that
// member read-only. One member is open at a time, seeks go forward from the current position
// only (all the kit's readers need), nothing is written. Main thread only.
#include "src/core/file/FileFunctions.h"

// Points the functions at the open archive iHandle (0: no archive, every open fails). An open
// member stays readable until it is closed.
void DirMemberFiles_SetArchive(int iHandle);

extern const FileSys_tFileFunctions DirMemberFiles_fileFunctions;
