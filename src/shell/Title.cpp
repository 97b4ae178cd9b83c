#include "src/shell/Title.h"

#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/movie/DMV.h"

void Title_ModeTitleOnEntry()
{
    // Event_Init(): the event bus is cleared here once the event bus lands.
}

int Title_InitTitleColdStartInits()
{
    // The long-lived state (system resources, animation tables, persistent block, long-term
    // mode blocks, databases, audio, dialogs, award codes, pictures) is built here step by
    // step; the stand-in has nothing to build and completes at once.
    return 1;
}

void Title_ModeTitleUpdate(uint32_t uiFrame, float fStep)
{
    DMV_MovieUpdateHandler(uiFrame, fStep);
    if (Title_InitTitleColdStartInits() != 0)
    {
        AppDir_appdir.RequestMode(APPDIR_MODE_SHELLDMV_ATTRACT);
    }
}

void Title_ModeTitleOnExit()
{
    DMV_CloseMovie(nullptr);
    if (ClResource* pResources = Mn_GetResources())
    {
        pResources->freeGame();
    }
}
