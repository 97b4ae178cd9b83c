#pragma once
// Stand-ins for the parts of the on-field game that are not built yet: the pause director's
// mode. Each keeps only what the game object, the state machine and the rules read or call,
// under the names the finished modules will have.

#include <cstdint>

#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

// ---- Application director ----

// The mode the pause menu returns to once play is clean again; APPDIR_MODE_NULL for none.
// (Belongs to the director; kept here until the director has it.)
extern int32_t AppDir_emodeDirtyPause;
