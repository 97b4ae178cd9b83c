#pragma once
// The application director: which of the program's fifteen top-level modes runs. Any part of
// the program may request a mode; the request takes effect at the start of the next tick (the
// current mode's on-exit handler, then the new mode's on-entry handler), so a mode's handlers
// never see the mode change in the middle of a tick. Only the main thread touches it.

#include <cstdint>

enum AppDir_eMode : uint8_t
{
    APPDIR_MODE_NULL = 0,
    APPDIR_MODE_LOADINGMOVIE = 1,
    APPDIR_MODE_TITLE = 2,
    APPDIR_MODE_SHELLDMV_ATTRACT = 3,
    APPDIR_MODE_SHELLDMV = 4,
    APPDIR_MODE_PRE_GAMEINIT = 5,
    APPDIR_MODE_GAMEINIT = 6,
    APPDIR_MODE_GAME = 7,
    APPDIR_MODE_CUTSCENE = 8,
    APPDIR_MODE_ACTIONREPLAY = 9,
    APPDIR_MODE_PAUSE = 10,
    APPDIR_MODE_INSTANTREPLAY = 11,
    APPDIR_MODE_SWIPE = 12,
    APPDIR_MODE_LASTPITCH = 13,
    APPDIR_MODE_GAMETOSHELL = 14,
    APPDIR_MODES = 15,
};

using AppDir_tOnEntry = void (*)();
using AppDir_tControls = void (*)(uint32_t uiFrame, float fStep);
using AppDir_tUpdate = void (*)(uint32_t uiFrame, float fStep);
using AppDir_tDraw = void (*)(uint32_t uiFrame, float fStep, uint32_t uiDrawFrame);
using AppDir_tOnExit = void (*)();

// One row of the mode table; every handler slot is filled (the null handlers where a mode has
// no work).
struct AppDir_cModeSpec
{
    char strName[36];  // the mode's enumerator name
    AppDir_tOnEntry pfuncOnEntry;
    AppDir_tControls pfuncControls;
    AppDir_tUpdate pfuncUpdate;
    AppDir_tDraw pfuncDraw;
    AppDir_tOnExit pfuncOnExit;
};

// The fixed table, 15 rows indexed by mode.
extern const AppDir_cModeSpec AppDir_aModeTable[APPDIR_MODES];

class AppDir_cAppDir final
{
public:
    // Starts in the null mode with no request. Tests may hand in a table of their own.
    constexpr explicit AppDir_cAppDir(const AppDir_cModeSpec* pTable = AppDir_aModeTable)
        : emodeCurrent(APPDIR_MODE_NULL), emodeRequested(APPDIR_MODE_NULL), m_pTable(pTable)
    {
    }

    AppDir_eMode GetCurrentMode() const
    {
        return emodeCurrent;
    }
    AppDir_eMode GetRequestedMode() const
    {
        return emodeRequested;
    }

    // Records the wanted mode and nothing else; a later request before the next tick replaces
    // it, and APPDIR_MODE_NULL withdraws it. A value outside the table is refused with a
    // diagnostic.
    void RequestMode(AppDir_eMode emode);

    // At the start of every tick: applies a pending request for another mode (on-exit, switch,
    // on-entry; a request made inside on-exit redirects the change) and clears the request.
    void CheckForModeChange();

    // The current mode's handlers with the frame number and the fixed step 1/60 s.
    void Controls(uint32_t uiFrame);
    void Update(uint32_t uiFrame);
    void Draw(uint32_t uiFrame, uint32_t uiDrawFrame);

private:
    AppDir_eMode emodeCurrent;
    AppDir_eMode emodeRequested;  // APPDIR_MODE_NULL: no request pending
    const AppDir_cModeSpec* m_pTable;
};

// The one director.
extern AppDir_cAppDir AppDir_appdir;

// The mode the pause menu returns to once play is clean again; APPDIR_MODE_NULL for none.
extern int32_t AppDir_emodeDirtyPause;

// The null handlers and the controls handler of every mode but the null mode (reads the
// controllers).
void AppDir_NullOnEntryHandler();
void AppDir_NullControlHandler(uint32_t uiFrame, float fStep);
void AppDir_NullUpdateHandler(uint32_t uiFrame, float fStep);
void AppDir_NullDrawHandler(uint32_t uiFrame, float fStep, uint32_t uiDrawFrame);
void AppDir_NullOnExitHandler();
void AppDir_DefaultControlHandler(uint32_t uiFrame, float fStep);
