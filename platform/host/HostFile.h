#pragma once
// Text files a run writes on the host for the developer (a computer game's event script): the
// game's code writes host files through here only.

#include <string>

struct Host_tTextFile;

// Creates (or empties) the file; null, with a diagnostic, when it cannot be created.
Host_tTextFile* Host_CreateTextFile(const std::string& sPath);
// Appends the text; a failed write is remembered for the close.
void Host_WriteText(Host_tTextFile* pFile, const std::string& sText);
// Closes the file (null is allowed): false when a write or the close failed.
bool Host_CloseTextFile(Host_tTextFile* pFile);
