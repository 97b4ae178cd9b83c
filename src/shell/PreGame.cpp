#include "src/shell/PreGame.h"

#include "src/core/main/Main.h"
#include "src/movie/DMV.h"

void PreGame_ModeShellDMVAttractOnEntry()
{
    // RwFreeListPurgeAllFreeLists() before and after, once the rendering kit is wired here.
    Mn_PrintHeapLine(__FILE__, __LINE__);
}

void PreGame_ModeShellOnExit()
{
    DMV_CloseMovie(nullptr);
}

void PreG_ShellUpdateHandler(uint32_t uiFrame, float fStep)
{
    DMV_MovieUpdateHandler(uiFrame, fStep);
}
