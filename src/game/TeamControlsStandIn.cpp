// Human control translation comes with the controls module; no command is filled yet.

#include "src/game/Team.h"

void Team_TranslateHumanControls() {}

void Team_SetSwingCursor() {}

void Team_ConvertSwingCursorToTarget() {}
