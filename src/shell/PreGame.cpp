#include <cstdio>
#include "src/core/input/Con.h"
#include "src/shell/PreGame.h"

#include "platform/kernel/Diag.h"
#include "platform/rw/RwEngine.h"
#include "src/audio/Audio.h"
#include "src/core/main/Main.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/shell/ShellGame.h"

void PreGame_ModeShellDMVAttractOnEntry()
{
    RwFreeListPurgeAllFreeLists();
    Mn_PrintHeapLine(__FILE__, __LINE__);
    // The title screen and the shell movie layer are set up here once the shell is built.
    RwFreeListPurgeAllFreeLists();
}

void PreGame_ModeShellOnExit()
{
    DMV_CloseMovie(nullptr);
}

void PreG_InitTitle()
{
    Audio_MusicStop();
    Audio_MusicPlayMusicNextFrame(
        Preg_ShellGameSettings.GameOptions.iBackgroundMusic + AUDIO_MUSIC_OPTION_OFFSET, 0);
}

void PreG_ShellUpdateHandler(uint32_t uiFrame, float fStep)
{
    Audio_Update(fStep);
    for (int i = 0; i < 2; i++)
    {
        const Con_tInputs& in = Con_acontroller[i].inputsRemapped;
        for (int b = 0; b < CON_BUTTONS; b++)
        {
            if (in.aiButtonEdgeDown[b])
                DIAG("attract: frame %u controller %d %s down", uiFrame, i, Con_GetButtonName(b));
            if (in.aiButtonEdgeUp[b])
                DIAG("attract: frame %u controller %d %s up", uiFrame, i, Con_GetButtonName(b));
        }
    }
    // The pads move the focus before the movie's frame runs its scripts.
    DMV_UpdateFlashButtons(nullptr);
    DMV_MovieUpdateHandler(uiFrame, fStep);
}
