#pragma once
// The screens tool's commands of the end-of-season screens:
//   season awards        decide the season's record breakers and award winners and print them
//   season club N        the season screens' club of side 0 (the user's club)
//   summary              print the team summary's whole scrolling text as it is built now
//   fields FIELD ...     print the text the screen shown answers for each field, line by line
//   stats section N      the record-book section of display slot 0 (0-3)

#include <string>
#include <vector>

// Runs one of these commands; false for any other (or a bad argument).
bool ScreensAwards_Run(const std::vector<std::string>& a);
