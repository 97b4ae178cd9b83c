#pragma once
// The random name generator: a generated player's full name, initial form and uniform back print,
// drawn from the two weighted name lists of "STATS\NAMES.BIN" ("FIRSTNAMESDB.BIN" and
// "LASTNAMESDB.BIN", record files of 20-byte records {name[16], f32 weight}). A batch loads the
// lists once; a name made without loaded lists reads the member it needs for each pick.

#include <cstdint>

struct Stats_tDBForm;

constexpr int NAMEGEN_RECORD_SIZE = 20;
constexpr int NAMEGEN_NAME_BYTES = 16;

// A record of either list: the name as it is shown (NUL-terminated, at most 15 characters) and
// its weight (any scale; only its share of the list's total counts). The file's order is the
// order of the cumulative walk.
struct Stats_tFirstNamesDBForm
{
    char aName[NAMEGEN_NAME_BYTES];
    float fFrequency;
};
static_assert(sizeof(Stats_tFirstNamesDBForm) == NAMEGEN_RECORD_SIZE);
using Stats_tLastNamesDBForm = Stats_tFirstNamesDBForm;

// Loads both lists in a new allocation scope of the active heap and reseeds the program's
// generator from psGetRandomSeed. Paired with NameGen_CloseNames, which closes the scope (and
// with it everything allocated since the load). A list that cannot be read is reported in one
// line; names are then "Player" and the player's id.
void NameGen_LoadNames();
void NameGen_CloseNames();
// Draws a first and a last name (two draws, first name first) and writes aGEN_NAME,
// aGEN_INITIAL_ and aGEN_BACK_PRINT_UNIFORM (each cut to its field), and sets
// s16GEN_PICTURE_INDEX to 0; nothing else changes. Without loaded lists each pick reads its
// member in a scope of its own, so the heap is back at its level afterwards.
void NameGen_MakeNewPlayerName(Stats_tDBForm* pStats);
