#pragma once
// The title mode's handlers, the cold start that builds the program's long-lived state, and the
// statistics loading of every title visit.

#include <cstdint>

// Clears the event bus.
void Title_ModeTitleOnEntry();
// Advances the title movie and runs one step of the title's work; when it completes it requests
// the attract shell.
void Title_ModeTitleUpdate(uint32_t uiFrame, float fStep);
// Closes the movie and frees the resource manager's game set.
void Title_ModeTitleOnExit();

// Frames (10 s at 60 Hz) a failing resource set or audio start is retried: a set then stops the
// run on the disc-error screen, the audio lets it go on silent.
constexpr int Title_kRetryFrames = 600;

// One step of the title's work: the cold start (once per run), then the shell set and
// Title_LoadStats (every visit). Answers 1 on the call that completes it.
int Title_InitTitleInits();

// One step of the resumable cold start (one call per tick); answers 1 on the call that
// completes it and 1 on every later call: the long-lived state is built once per run.
int Title_InitTitleColdStartInits();

// One step of the statistics loading: prints the free system and active heap bytes, the first
// time tells the franchise its players are new, and steps the simulation tables' loader (on the
// shell's heap). Answers 1 when the tables are loaded.
int Title_LoadStats();

// The persistent block's regions reserved by the cold start (null before it, or when the block
// could not be taken).
struct Title_tColdStartRegions
{
    unsigned char* pPregameSettings;  // "Pregame Settings Ram"
    unsigned char* pNewsSaveBuffer;   // "News Save Buffer", on behalf of the season module
    unsigned char* pModeRam;          // "Game Mode Ram"
    uint32_t u32SizeOfModeRam;        // the largest record of the long-term modes
};
const Title_tColdStartRegions& Title_GetColdStartRegions();

// Before a game loads: closes the simulation tables and frees the shell's resources.
void Title_PreGame();

// Reloads the player and team databases from the statistics archive (a long-term mode left, a
// save's league replaced): the league as the disc has it. An archive that cannot be read leaves
// the league as it is, with one line.
void Title_ModeShellReLoadStats();

// Forgets a completed cold start (tests).
void Title_ResetColdStart();
