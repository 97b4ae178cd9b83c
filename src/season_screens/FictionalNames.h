#pragma once
// The fictional-names prompt that a new season with a fictional league opens (SeasonSetup.cpp):
// while it is up it gives the players of the database new invented names, a hundred after each
// of its texts, and when the walk has passed the last player it closes the name tables and
// itself.

#include "src/movie/Dialog.h"

struct Stats_tDBForm;

// The naming's place in the database walk and its count; Season_NewSeason resets both before it
// opens the prompt.
extern Stats_tDBForm** _ppFictionalStats;
extern int _iNumGenerated;

void _FictionalNames_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                    int iParm, char* text);
