#pragma once
// The attract-shell and shell modes' handlers (stand-in until the shell is built).

#include <cstdint>

// Prints the heap line and sets up the title screen and the shell movie layer.
void PreGame_ModeShellDMVAttractOnEntry();
// Closes the movie and stops the music.
void PreGame_ModeShellOnExit();
// Advances the shell movie.
void PreG_ShellUpdateHandler(uint32_t uiFrame, float fStep);
// The title screen is up: the music stops and the background-music option's piece is asked for
// the next audio update.
void PreG_InitTitle();
