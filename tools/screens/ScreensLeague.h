#pragma once
// The screens tool's statistics commands for the league pages and the player card.

#include <string>
#include <vector>

// Prints one field's text under a label, as the tool prints pages.
typedef void (*ScreensLeague_tPrinter)(const char* pLabel, const char* pText);

// Runs "stats SUB ..." for the subcommands of this file: 0 for one it does not know, 1 when done,
// 2 when done and the movie should run frames to show the page.
int ScreensLeague_Stats(const std::vector<std::string>& a, ScreensLeague_tPrinter pfnPrint);
