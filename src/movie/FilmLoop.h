#pragma once
// Film loops under program control: each named clip of a screen (a banner, a score plate, a
// meter) gets a small state machine. Code requests a state with FilmLoop_SendMsg; when the movie
// asks the screen handler for the clip's information, the handler calls FilmLoop_Process, which
// plays the clip from the marker of the transition between the current and the requested state.
// The owner (the in-game overlay) installs the tables; the module itself is table driven.

#include <cstdint>

#include "src/movie/DMVSymbols.h"

struct DMV_FilmLoopInfo;

// One film loop; a table ends with a row whose iStateName is negative.
struct FilmLoop_tInfo
{
    int8_t iStateName;         // the film loop's index in its table
    int8_t bIsContinuousFeed;  // once at rest in a state other than 0, goes back to 0 by itself
    int8_t iCurrentState;      // 0: hidden
    int8_t iNextState;         // the requested state
    dmvSymbolType iFilmLoopSymbol;  // the clip's instance name in the movie
    int8_t iSteadyStateCounter;     // requests of full drawing left before fast drawing
};

// A row of the shared transition table; the table ends with a row whose iFrom is negative.
// State numbers are common to all film loops of a table.
struct FilmLoop_tTransition
{
    int32_t iFrom, iTo;
    dmvSymbolType symTransition;  // the marker in the clip to play from; 0 changes at once
};

// The owner's state function: run once per FilmLoop_Process; answers the function for the next
// call (null: none).
struct FilmLoop_tStateFn
{
    FilmLoop_tStateFn (*pf)();
};

// Installs the owner's start state function and both tables (kept, not copied; they live as
// long as the owner's screens). A null table uninstalls them.
void FilmLoop_Init(FilmLoop_tStateFn start, FilmLoop_tInfo* paStateInfo,
                   const FilmLoop_tTransition* paTransitions);
// Every film loop to state 0 with no full drawing left; bFullReset also drops the requests.
void FilmLoop_Reset(int bFullReset);
// Requests state iNext; a hidden film loop asked for another state wakes its clip.
void FilmLoop_SendMsg(int iLoopInx, int iNext);
// Steps the film loop for one request of its clip's information; answers pFLoop.
DMV_FilmLoopInfo* FilmLoop_Process(int iLoopInx, DMV_FilmLoopInfo* pFLoop);
// Hidden: state 0 with no full drawing left. An index outside the table, or no table: hidden.
int FilmLoop_IsHidden(int iLoopInx);
// Fast: no full drawing left (also for an index outside the table).
int FilmLoop_IsFast(int iLoopInx);
// Two more requests of full drawing; the clip turns fast drawing off.
void FilmLoop_Redraw(int iLoopInx);
// The current and the requested state; 0 without a table or outside it.
int FilmLoop_GetCurrentState(int iLoopInx);
int FilmLoop_GetNextState(int iLoopInx);
