#include "src/shell/LoadingMovie.h"

#include <bit>
#include <cstdint>

#include "src/core/main/AppDir.h"
#include "src/core/main/Rand.h"
#include "src/game/Game.h"
#include "src/movie/PPix.h"
#include "src/shell/ShellGame.h"
#include "src/stats_screens/StDisp.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/shell/ShellMovie.h"

LoadScreen_tDrawInfo _LoadScreenDrawInfo = {};

void LoadingMovie_ModeLoadingMovieOnEntry()
{
    DMV_Init();
    DMV_StartMovie(&ShellMovie_aMovies[SHELLMOVIE_LOADING]);
}

void LoadingMovie_ModeLoadingMovieUpdate(uint32_t uiFrame, float fStep)
{
    DMV_MovieUpdateHandler(uiFrame, fStep);
    // A loading movie whose start failed (its line is printed) must not hold the program here:
    // the title comes next as it would from the movie's first frame.
    if (DMV_MovieIsPlaying(nullptr) == 0 && DMV_movieStackTop->moviePtr == nullptr)
        AppDir_appdir.RequestMode(APPDIR_MODE_TITLE);
}

void LoadingMovie_ModeLoadingMovieOnExit() {}

namespace
{

struct _tLoadingTips
{
    int iCurrentTip = 0;
    bool bLoadMovieImagesReady = false;  // the controller picture is drawn
};
_tLoadingTips _tips;

// Just under 2^-31 in single precision, so 11 x rand() x k stays below 11.
float _TipScale()
{
    return std::bit_cast<float>(uint32_t{0x2FFFFFEF});
}

}  // namespace

int LoadingMovie_GetCurrentTip()
{
    return _tips.iCurrentTip;
}

void* Loading_ShellToGame_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    // The end-of-game loading screen starts the return to the shell.
    if (pInfo->action == dmvsym_firstOfScreen && pInfo->subSectionID == dmvsym_ExitLoading_Menu)
        AppDir_appdir.RequestMode(APPDIR_MODE_GAMETOSHELL);
    // The home-run derby's loading shows no tip.
    if (Preg_GameSettings.iMode == PRDB_GAMEMODE_HOMERUNDERBY)
        return nullptr;
    if (void* pAnswer = DMV_Generic_CBH(pInfo))
        return pAnswer;
    if (pInfo->subSectionID != dmvsym_Loading_Menu)
        return nullptr;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        // The probable pitchers' fields read the loading page of the slots their ranges name.
        for (int iSlot = 0; iSlot < 3; ++iSlot)
            StDisp_SetScreen(iSlot, dmvsym_Loading_Menu, 0);
        _tips.bLoadMovieImagesReady = false;
        _tips.iCurrentTip = int(float(LoadingMovie_kTipCount) * (float(Rand_rand()) * _TipScale()));
        return nullptr;
    case dmvsym_intDataRequest:
        return pInfo->field == dmvsym_Loading_Tips ? DMV_AnswerInt(_tips.iCurrentTip) : nullptr;
    case dmvsym_spriteInfoRequest:
        if (pInfo->field == dmvsym_PS2_Controller && PPix_Controller(DMV_SpriteOf(pInfo)) != 0)
            _tips.bLoadMovieImagesReady = true;
        return nullptr;
    default: return nullptr;
    }
}
