// Stand-in for the cut-scene selection rules: nothing is queued yet, so the game goes on at once
// wherever it asks for a scene. The written scenes (4, 10, 35, 307) are played by the tests and
// checked by scenecheck until the selection picks them.

#include "src/replay/CutScene.h"

void CutScene_QueStartOfGame(int) {}

void CutScene_QueStartOfInning() {}

void CutScene_QueSubstitution(int) {}

void CutScene_QueEndOfInning() {}

void CutScene_QueEndOfGame(int, int) {}

void CutScene_QueWalkBatter() {}

void CutScene_QuePlayerWithAnOwie() {}

void CutScene_SelectEndOfPlayQue() {}
