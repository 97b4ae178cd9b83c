#pragma once
// The fictional-names prompt that a new season with a fictional league opens: it gives every
// player of the database a new invented name. Stand-in (FictionalNamesStandIn.cpp) until the
// season set-up screens are built: it names every player at once when it opens, then closes
// the name tables and itself.

#include "src/movie/Dialog.h"

struct Stats_tDBForm;

// The naming's place in the database walk and its count; Season_NewSeason resets both before it
// opens the prompt.
extern Stats_tDBForm** _ppFictionalStats;
extern int _iNumGenerated;

void _FictionalNames_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                    int iParm, char* text);
