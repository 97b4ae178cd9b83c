#pragma once
// The random name generator: a generated player's full name, initial form and uniform back print.
// Stand-in (NameGenStandIn.cpp) until the generator with its name lists is built: it invents
// names from its own syllables, unique over thousands of calls, taking the generator's two
// draws per name as the real one does.

struct Stats_tDBForm;

// Loads the name lists and reseeds the program's generator from psGetRandomSeed. Paired with
// NameGen_CloseNames.
void NameGen_LoadNames();
void NameGen_CloseNames();
// Draws a first and a last name (two draws) and writes aGEN_NAME, aGEN_INITIAL_ and
// aGEN_BACK_PRINT_UNIFORM, and sets s16GEN_PICTURE_INDEX to 0; nothing else changes.
void NameGen_MakeNewPlayerName(Stats_tDBForm* pStats);
