/*
 * Defines the shared pause-return mode, which starts out as none.
 */
#include "src/game/GameStandIns.h"

#include "src/core/main/AppDir.h"

int32_t AppDir_emodeDirtyPause = APPDIR_MODE_NULL;
