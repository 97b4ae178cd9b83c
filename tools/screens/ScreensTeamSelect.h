#pragma once
// The screens tool's team-select command:
//   teamselect           print the set-up team select edits and shows: both teams with their
//                        uniforms and rows, the ballpark, and each pad's seat, profile and icon

#include <string>
#include <vector>

// Runs the command; false for any other.
bool ScreensTeamSelect_Run(const std::vector<std::string>& a);
