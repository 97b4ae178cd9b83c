#pragma once
// The screens tool's roster-editor commands:
//   rosters              print the editor's state: the club or the free agents, the kind and
//                        column set listed, the cursor's player with his club, league and the
//                        rating under the cursor, the editing and changed-roster flags
//   rosters fill CLUB    other clubs' pitchers join club CLUB (0-29) until it holds 22
//   rosters player ID    print a player's club, league, overall rating and stamina
//   rosters rating V     set the rating under the edit list's cursor to V (the steps from there
//                        are the editor's)

#include <string>
#include <vector>

// Runs the command; false for any other.
bool ScreensRosters_Run(const std::vector<std::string>& a);
