#pragma once
// Registers the on-field game's files with the sample disc: "STADIUMDB.BIN" and
// "PLAYBASE.BIN" inside "STATS\STATS.BIN".

struct MkDisc_tContent;

void MkDisc_Register_game(MkDisc_tContent* pContent);
