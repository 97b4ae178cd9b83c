/*
 * Runs the current mode by calling through its row of the handler table. RequestMode only stores a
 * wish, CheckForModeChange turns it into an exit and an entry, and Controls, Update and Draw
 * forward to whichever row is then current.
 */
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"

#include "platform/kernel/Diag.h"
#include "src/core/main/Main.h"

constinit AppDir_cAppDir AppDir_appdir;
int32_t AppDir_emodeDirtyPause = APPDIR_MODE_NULL;

void AppDir_cAppDir::RequestMode(AppDir_eMode emode)
{
    // The enum is unsigned, so this one test covers the range; 15, the count itself, is refused.
    if (emode >= APPDIR_MODES)
    {
        DIAG("AppDir: request for mode %d refused: modes are 0..%d", int(emode), APPDIR_MODES - 1);
        return;
    }
    emodeRequested = emode;
}

void AppDir_cAppDir::CheckForModeChange()
{
    if (emodeRequested == APPDIR_MODE_NULL)
    {
        return;
    }
    // A request for the mode already running calls no handler and is simply cleared.
    if (emodeRequested != emodeCurrent)
    {
        m_pTable[emodeCurrent].pfuncOnExit();
        // Read again: a request made inside on-exit redirects the change.
        if (emodeRequested != APPDIR_MODE_NULL)
        {
            // Switched before on-entry runs, so GetCurrentMode already answers the new mode inside
            // that handler.
            emodeCurrent = emodeRequested;
            DIAG("AppDir: enter %s", m_pTable[emodeCurrent].strName);
            m_pTable[emodeCurrent].pfuncOnEntry();
        }
    }
    // A request made inside on-entry is cleared here and lost.
    emodeRequested = APPDIR_MODE_NULL;
}

void AppDir_cAppDir::Controls(uint32_t uiFrame)
{
    m_pTable[emodeCurrent].pfuncControls(uiFrame, MN_TICK_SECONDS);
}

void AppDir_cAppDir::Update(uint32_t uiFrame)
{
    m_pTable[emodeCurrent].pfuncUpdate(uiFrame, MN_TICK_SECONDS);
}

void AppDir_cAppDir::Draw(uint32_t uiFrame, uint32_t uiDrawFrame)
{
    m_pTable[emodeCurrent].pfuncDraw(uiFrame, MN_TICK_SECONDS, uiDrawFrame);
}

void AppDir_NullOnEntryHandler() {}

void AppDir_NullControlHandler(uint32_t, float) {}

void AppDir_NullUpdateHandler(uint32_t, float) {}

void AppDir_NullDrawHandler(uint32_t, float, uint32_t) {}

void AppDir_NullOnExitHandler() {}

void AppDir_DefaultControlHandler(uint32_t uiFrame, float fStep)
{
    Con_tController::ReadControllers(uiFrame, fStep);
}
