#pragma once
// Registers the sample league's files with the sample disc: the record files of
// "STATS\STATS.BIN" (see League.h).

struct MkDisc_tContent;

void MkDisc_Register_league(MkDisc_tContent* pContent);
