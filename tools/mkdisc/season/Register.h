#pragma once
// Registers the season's files with the sample disc: the six schedules of
// "STATS\SCHEDULE.BIN".

struct MkDisc_tContent;

void MkDisc_Register_season(MkDisc_tContent* pContent);
