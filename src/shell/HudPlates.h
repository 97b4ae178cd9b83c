#pragma once
// The HUD's plates (start of game, line score, batter, pitcher, pinch runner, injury dialogue,
// end of game) and their scheduling: the banner layer offers them its messages while their
// film loops show.

#include "src/movie/DMV.h"

void* _ShowStartOfGamePlate(DMV_CallBackInfo* pInfo);
void* _ShowLineScorePlate(DMV_CallBackInfo* pInfo);
void* _ShowPlayerPlate(DMV_CallBackInfo* pInfo);
void* _ShowPitcherPlate(DMV_CallBackInfo* pInfo);
void* _ShowRunnerPlate(DMV_CallBackInfo* pInfo);
void* _ShowDialoguePlate(DMV_CallBackInfo* pInfo);
void* _ShowEndOfGamePlate(DMV_CallBackInfo* pInfo);
// The plates' per-frame housekeeping (closing spent plates, the bullpen notice, the power
// meter), from Hud_Work and Hud_Work2.
void _HandleOddFilmLoops();
