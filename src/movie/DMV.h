#pragma once
// Movie UI framework: what the frame loop and the modes call of it. Stand-in until the movie
// framework is built: no movie is read or drawn; an opened movie only runs its start-up
// callback at its first update.

#include <cstdint>

struct DMV_structMovie;

// Update handler of the loading-movie mode: advances the playing movie by one step.
void DMV_MovieUpdateHandler(uint32_t uiFrame, float fStep);

// Closes a movie; null closes the current one.
void DMV_CloseMovie(DMV_structMovie* pMovie);

// Stand-in entry: starts the named movie; pfStartup (may be null) runs once at its first
// update, as a movie's own start-up callback does.
void DMV_OpenMovie(const char* pName, void (*pfStartup)());

// Non-zero while a movie is open.
int DMV_IsMoviePlaying();
