#pragma once
// The title mode's handlers (stand-in until the shell is built) and the cold start that builds
// the program's long-lived state.

#include <cstdint>

// Clears the event bus.
void Title_ModeTitleOnEntry();
// Advances the title movie and runs one step of the title's work; when it completes it requests
// the attract shell.
void Title_ModeTitleUpdate(uint32_t uiFrame, float fStep);
// Closes the movie and frees the resource manager's game set.
void Title_ModeTitleOnExit();
// Draws the title's badge centred on the screen, its finest levels decoded on the synthesizer
// this frame (inside the 2D camera's update; nothing until the system dictionary holds it).
void Title_DrawLogo();

// One step of the title's work: the cold start (once per run), then the shell set (every visit).
// Answers 1 on the call that completes it.
int Title_InitTitleInits();

// One step of the resumable cold start (one call per tick); answers 1 on the call that
// completes it and 1 on every later call: the long-lived state is built once per run.
int Title_InitTitleColdStartInits();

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

// Before a game loads: frees the shell's resources. (The simulation tables the cold start
// loaded stay for the whole run.)
void Title_PreGame();

// Reloads the player and team databases from the statistics archive (a long-term mode left, a
// save's league replaced): the league as the disc has it. An archive that cannot be read leaves
// the league as it is, with one line.
void Title_ModeShellReLoadStats();

// Forgets a completed cold start (tests).
void Title_ResetColdStart();
