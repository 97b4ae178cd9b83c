#pragma once
// The screens tool's commands of the options list:
//   rules TABLE [RULER [MASK]]  show a rules table on the options list (with a ruler and a hide
//                               mask of rows whose value is not shown)
//   rules defaults              give the shown table's rows their defaults
//   rules print                 print the shown rows: ">" on the lit rows, the label and the value

#include <string>
#include <vector>

// Runs one of these commands; false for any other (or a bad argument).
bool ScreensRules_Run(const std::vector<std::string>& a);
