// The mode table: fifteen rows indexed by AppDir_eMode, each handler slot filled.

#include "src/core/main/AppDir.h"

#include <cstring>

#include "src/game/Game.h"
#include "src/game/GameInit.h"
#include "src/movie/DMV.h"
#include "src/render/GameDraw.h"
#include "src/render/Swipe.h"
#include "src/replay/ActionReplay.h"
#include "src/replay/CutScene.h"
#include "src/replay/LastPitch.h"
#include "src/shell/Hud.h"
#include "src/shell/LoadingMovie.h"
#include "src/shell/Pause.h"
#include "src/shell/PreGame.h"
#include "src/shell/ShellDMV.h"
#include "src/shell/Title.h"

namespace
{
// The director calls through the slots without testing them for null, so a mode with nothing to do
// at some point has to name one of these empty handlers.
constexpr AppDir_tOnEntry kNullEntry = AppDir_NullOnEntryHandler;
constexpr AppDir_tControls kReadControllers = AppDir_DefaultControlHandler;
constexpr AppDir_tUpdate kNullUpdate = AppDir_NullUpdateHandler;
// Four rows use this: the null mode, attract, pre-game-init and game-to-shell. The director draws
// nothing itself in those modes.
constexpr AppDir_tDraw kNullDraw = AppDir_NullDrawHandler;
constexpr AppDir_tOnExit kNullExit = AppDir_NullOnExitHandler;
}  // namespace

// The rows must stand in enumerator order, since the director finds them by index alone and
// strName serves only as text: mode 10, pause, has to be the eleventh row. A new mode needs its
// row at the matching position and a larger APPDIR_MODES; a missing row would compile and leave
// null handlers at the end. Several handlers are shared, so a change to one reaches more than one
// mode: modes 7 to 13 all draw with GameDraw_DrawHandler, pause and instant replay share an update
// handler, and so do the two shell modes.
const AppDir_cModeSpec AppDir_aModeTable[APPDIR_MODES] = {
    {"APPDIR_MODE_NULL", kNullEntry, AppDir_NullControlHandler, kNullUpdate, kNullDraw, kNullExit},
    {"APPDIR_MODE_LOADINGMOVIE", LoadingMovie_ModeLoadingMovieOnEntry, kReadControllers,
     LoadingMovie_ModeLoadingMovieUpdate, ShellDMV_Paint2dShellDrawHandler,
     LoadingMovie_ModeLoadingMovieOnExit},
    {"APPDIR_MODE_TITLE", Title_ModeTitleOnEntry, kReadControllers, Title_ModeTitleUpdate,
     ShellDMV_Paint2dShellDrawHandler, Title_ModeTitleOnExit},
    {"APPDIR_MODE_SHELLDMV_ATTRACT", PreGame_ModeShellDMVAttractOnEntry, kReadControllers,
     PreG_ShellUpdateHandler, kNullDraw, kNullExit},
    {"APPDIR_MODE_SHELLDMV", kNullEntry, kReadControllers, PreG_ShellUpdateHandler,
     ShellDMV_Paint2dShellDrawHandler, PreGame_ModeShellOnExit},
    {"APPDIR_MODE_PRE_GAMEINIT", GameInit_PreModeGameInitOnEntry, kReadControllers,
     GameInit_PreUpdateHandler, kNullDraw, kNullExit},
    {"APPDIR_MODE_GAMEINIT", GameInit_ModeGameInitOnEntry, kReadControllers, GameInit_UpdateHandler,
     GameInit_DrawHandler, GameInit_ModeGameInitOnExit},
    {"APPDIR_MODE_GAME", kNullEntry, kReadControllers, Game_Update, GameDraw_DrawHandler,
     kNullExit},
    {"APPDIR_MODE_CUTSCENE", kNullEntry, kReadControllers, CutScene_UpdateCutScene,
     GameDraw_DrawHandler, kNullExit},
    {"APPDIR_MODE_ACTIONREPLAY", kNullEntry, kReadControllers, ActionReplay_UpdateActionReplay,
     GameDraw_DrawHandler, kNullExit},
    {"APPDIR_MODE_PAUSE", HUD_Pause_OnEntryHandler, kReadControllers, HUD_Pause_UpdateHandler,
     GameDraw_DrawHandler, HUD_Pause_OnExitHandler},
    {"APPDIR_MODE_INSTANTREPLAY", Pause_ReplayInit, kReadControllers, HUD_Pause_UpdateHandler,
     GameDraw_DrawHandler, kNullExit},
    {"APPDIR_MODE_SWIPE", kNullEntry, kReadControllers, Swipe_UpdateHandler, GameDraw_DrawHandler,
     kNullExit},
    {"APPDIR_MODE_LASTPITCH", LastPitch_OnEntry, kReadControllers, LastPitch_UpdateHandler,
     GameDraw_DrawHandler, LastPitch_OnExit},
    {"APPDIR_MODE_GAMETOSHELL", GameInit_ModeGameToShellOnEntry, kReadControllers,
     GameToShell_UpdateHandler, kNullDraw, GameInit_ModeGameToShellOnExit},
};
