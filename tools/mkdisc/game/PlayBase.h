#pragma once
// The sample play-base table "PLAYBASE.BIN": the computer defence's play mode and alignment for
// every inning (1 to 10, the tenth standing for extra innings), out count (0 to 2) and base
// state, in eight score columns from the defence trailing by 5 or more to leading by 4 or more.

#include <cstdint>
#include <vector>

constexpr int MKGAME_PLAYBASE_RECORDS = 240;
constexpr int MKGAME_PLAYBASE_RECORD_SIZE = 40;
constexpr int MKGAME_PLAYBASE_HEADER_SIZE = 12;
constexpr int MKGAME_PLAYBASE_COLUMNS = 8;
// The inning from which a game counts as late.
constexpr int MKGAME_PLAYBASE_LATE_INNING = 7;
// From this inning a small lead is guarded along the lines with two outs.
constexpr int MKGAME_PLAYBASE_GUARD_INNING = 8;

// The defence's lead in runs that each score column stands for (-5: five or more behind).
extern const int MkGame_aPlayBaseColumnLead[MKGAME_PLAYBASE_COLUMNS];

struct MkGame_tPlayBaseCodes
{
    char aMode[2];
    char aPosition[2];
};

// The codes for one situation, by the first matching rule.
MkGame_tPlayBaseCodes MkGame_PlayBaseCodes(int iInning, int iOuts, bool bOnFirst, bool bOnSecond,
                                           bool bOnThird, int iLead);

// The whole file: 12-byte header {"PLBS", size, 240} and the 40-byte records by position
// (inning index + 10 x outs + 30 x first + 60 x second + 120 x third).
std::vector<uint8_t> MkGame_PlayBaseFile();
