#pragma once
// In-game snapshots: at the start of every half inning the state of the running game is
// copied into six regions at the end of the persistent block, so a game saved during play
// resumes at that half inning after a load. A marker word in the first region says whether
// the regions hold a snapshot.

#include <cstdint>

enum SaveGame_tInGameSave : int
{
    SaveGame_kInfoBuffer = 0,        // the marker word
    SaveGame_kGStatsInGameSave = 1,  // the game's box score
    SaveGame_kLineupInGameSave = 2,  // both lineups
    SaveGame_kGTDBGameSave = 3,      // the game-time player copies
    SaveGame_kTeamGameSave = 4,      // each team's current batter
    SaveGame_kGameGameSave = 5,      // inning, half inning and side at bat
    SaveGame_kInGameSaveCnt = 6,
};

constexpr uint32_t SaveGame_kInGameMarker = 0xDEAFBEEFu;

// Region sizes; each writer answers its own for a null buffer, and they must stay these so
// that every build lays the block out alike.
constexpr uint32_t SaveGame_kInGameSizes[SaveGame_kInGameSaveCnt] = {4, 8900, 268, 19812, 8, 12};
constexpr uint32_t SaveGame_kInGameTotalSize = 29004;

// A region's writer: with a null buffer answers the region's size and writes nothing; with a
// buffer fills the region (no host pointers: pointers become portable values) and answers
// the size.
using SaveGame_tSaveFn = unsigned int (*)(void* pBuffer);

struct _tModuleSaveFrm
{
    const char* pSaveFunctionName;
    SaveGame_tSaveFn saveFunction;
    unsigned int iDataSize;
    void* pDataBuffer;  // the region inside the persistent block
};

// The owners of regions 1 to 5 give their writers before the cold start allocates the
// regions (GStats_Save, Lineup_Save, Stats_GTDB_Save, Team_Save, Game_Save).
void SaveGame_InGameSetWriter(SaveGame_tInGameSave iType, SaveGame_tSaveFn fn);

struct Game_tSettings;

// While a game loads: subscribes the snapshot ("Save Game") to the start of every half
// inning. Answers 0.
int SaveGame_InGameInit(int iIteration, Game_tSettings* pSettings);

// Cold start, after every other region: takes the six regions from the top of the block in
// one step and clears them. Answers 1, or 0 when the block has no room left.
int SaveGame_InGameAllocate();
// Calls the six writers in table order, each with its region: the marker first.
void SaveGame_InGameTakeSnapshot();
// Whether the marker is present; when it is and pOutput is not null, first copies region
// iType whole to pOutput.
int SaveGame_InGameLoad(SaveGame_tInGameSave iType, void* pOutput);
// Zeroes all six regions.
void SaveGame_InGameShutDown();
// Forgets the six regions without touching them: the block they lay in is being replaced
// (SaveGame_Init) or released (tests and tools).
void SaveGame_InGameForget();
// The region of one row (null before the allocation) and its size.
void* SaveGame_InGameRegion(SaveGame_tInGameSave iType, uint32_t* pSize);
