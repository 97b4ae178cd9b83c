#pragma once
// Registers the computer players' files with the sample disc: "PITCHPROFILES.BIN" inside
// "STATS\STATS.BIN".

struct MkDisc_tContent;

void MkDisc_Register_ai(MkDisc_tContent* pContent);
