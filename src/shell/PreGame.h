#pragma once
// The attract-shell and shell modes' handlers and the front-end movie's top handler (its least
// form until the shell is built).

#include <cstdint>

// Prints the heap line and sets up the title screen and the shell movie layer.
void PreGame_ModeShellDMVAttractOnEntry();
// Closes the movie and stops the music.
void PreGame_ModeShellOnExit();
// Advances the shell movie.
void PreG_ShellUpdateHandler(uint32_t uiFrame, float fStep);
// Starts the front-end movie; after the first time the music stops and the background-music
// option's piece is asked for the next audio update.
void PreG_InitTitle();
struct DMV_CallBackInfo;
// The front-end movie's top handler: the common handler, then the screen handlers. The movie's
// start marker is the loading screen (with the start-up card check) the first time and the title
// after that; asking for it also moves on to the shell mode.
void* _Attract_CBH(DMV_CallBackInfo* pInfo);
