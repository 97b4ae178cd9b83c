#pragma once
// The substitution screens' working records (the screens' handlers and their tests read them).

#include <cstdint>

#include "src/game/GEvt.h"
#include "src/movie/DMVSymbols.h"
#include "src/shell/Substitution.h"

struct Stats_tDBForm;

// One change of a side, from Sub_StartSubstitutions to the next start.
struct _tSubstitutionInfo
{
    int bNotNeedToRebuildScreens;
    int bIsPreGameSub;
    dmvSymbolType iNextMenuSymb;  // handed to the movie once on its next marker request
    int nCurrentMenuItem;
    int nCurrentBenchTeam;
    int bDesignatedHitter;
    GEvt_tSide nCurrentLineUpSide;
    Stats_tDBForm* pOldPlayerStats;     // the player to be replaced (the pitcher on the bullpen)
    Stats_tDBForm* pTempPlayerStats;    // under the cursor, or chosen for replacement
    Stats_tDBForm* pNewPlayerStats;     // the chosen replacement
    Stats_tDBForm* pDoubleSwitchStats;  // the starter whose slot the new pitcher takes
    GEvt_tPlayerID iReplacePosition;    // still to fill in a double switch (0 when complete)
    int bDS_FirstTime;
    int iPageNum;  // the active bullpen list: 0 the first page, 1 the second
};
extern _tSubstitutionInfo _substitutionInfo;

// A change the game forced on a human side, pending until a confirmed substitution.
struct _tForcedSubstitutionInfo
{
    Stats_tDBForm* pPlayer;          // a non-pitcher who must be replaced
    Stats_tDBForm* pEjectedPitcher;  // a pitcher who must be replaced
    Sub_tSubReason nReasonForSub;
    dmvSymbolType iNextMenuSymb;  // the screen after the first forced change
};
extern _tForcedSubstitutionInfo _forcedSubstitutionInfo;

// The lineup rearrangement of a bench screen, from its opening to its commit.
constexpr int InGameSub_kBenchEntries = 17;  // 16 players and the terminator
struct _tInGameSubInfo
{
    GEvt_tSide tSide;
    GEvt_tPlayerID aStartingPos[9];  // by batting slot, when the screen opened
    GEvt_tPlayerID aCurPos[9];       // and now
    Stats_tDBForm* apStartingLineup[9];
    Stats_tDBForm* apCurLineup[9];
    Stats_tDBForm* pDHPitcher;  // the pitcher while a designated hitter bats
    int iSubInx;
    Stats_tDBForm* apBench[InGameSub_kBenchEntries];  // bench non-pitchers, null-terminated
};
extern _tInGameSubInfo _InGameSubInfo;

// The pre-game screen's state: two bits a field.
struct _tPreGameSubInfo
{
    uint8_t bAwayDone : 2;     // the visiting side confirmed (from the start without a user)
    uint8_t bHomeDone : 2;     // the home side confirmed
    uint8_t bHome : 2;         // the side whose controller made the last selection
    uint8_t bHumanVScpu : 2;   // a human plays the computer
    uint8_t bCPUHomeDone : 2;  // 0 while the visiting human edits the computer home pitcher
    uint8_t bCPUAwayDone : 2;  // 0 while the home human edits the computer visiting pitcher
    uint8_t : 4;
    int8_t aScreenInx[2];
};
static_assert(sizeof(_tPreGameSubInfo) == 4);
extern _tPreGameSubInfo _PreGameSubInfo;
extern int bDialogRunning;  // the removed-controller dialog is open
