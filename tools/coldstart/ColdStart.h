#pragma once
// What the command-line drivers of the game (simgame, season) share: a whole-number argument, and
// the program started as it starts, on a virtual clock with a seed in place of the clock's,
// through the title's cold start.

#include <cstdint>

// A whole decimal number within [lLow, lHigh] into *plOut; false for anything else.
bool ColdStart_Number(const char* psz, long lLow, long lHigh, long* plOut);

// Starts the program on the disc image pszDisc (the default one when null) and runs the title's
// cold start; *pbFinished tells whether it ended within its call limit. False, after one line
// naming pszTool, when the program did not start.
bool ColdStart_Run(const char* pszTool, const char* pszDisc, uint32_t u32Seed, bool* pbFinished);

// Shuts the program down again.
void ColdStart_Stop();
