#include "src/shell/LoadingMovie.h"

#include "src/core/main/AppDir.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/shell/ShellMovie.h"

LoadScreen_tDrawInfo _LoadScreenDrawInfo = {};

void LoadingMovie_ModeLoadingMovieOnEntry()
{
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
