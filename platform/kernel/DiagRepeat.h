#pragma once
// A run's cap on the lines of one DIAG site (file and line): a fault met every frame would
// otherwise print a line a frame. 0 (the default) prints every line; a site past the cap prints
// no more, and Diag_PrintSuppressed (at the run's end) names each such site with its count.
// DIAG_FAIL lines are never capped.

void Diag_SetRepeatLimit(int iLimit);
void Diag_PrintSuppressed();
