#pragma once
// The screens tool's commands for the season pages (ScreensSeason.cpp).

#include <string>
#include <vector>

// "stats date MONTH DAY [TIME]", "stats team SLOT CLUB"; false for anything else.
bool ScreensSeason_Stats(const std::vector<std::string>& a);
// "season news KIND FIGURE CLUB": an item about the club's first active major leaguer.
bool ScreensSeason_News(const std::vector<std::string>& a);
