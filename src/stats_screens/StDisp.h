#pragma once
// The statistics display, as far as the player database uses it.

// The side (0 visiting, 1 home) shown by the statistics display; the in-game criteria ask it.
int StDisp_GetSide();

// The career row the statistics display shows: -1 this season, -2 career, -3 per season, 0 and
// up a year of the player's history (or of the historical player-card data when
// StDisp_GetIsHistoricalCareerIndex is non-zero).
int StDisp_GetCurrentCareerIndex();
int StDisp_GetIsHistoricalCareerIndex();
void StDisp_SetCurrentCareerIndex(int iIndex, int bHistorical);
