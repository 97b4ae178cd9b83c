#include "src/shell/LoadingMovie.h"

#include "src/core/main/AppDir.h"
#include "src/movie/DMV.h"

LoadScreen_tDrawInfo _LoadScreenDrawInfo = {};

namespace
{
void _LoadingMovieStartup()
{
    AppDir_appdir.RequestMode(APPDIR_MODE_TITLE);
}
}  // namespace

void LoadingMovie_ModeLoadingMovieOnEntry()
{
    DMV_OpenMovie("LOADING", _LoadingMovieStartup);
}

void LoadingMovie_ModeLoadingMovieOnExit() {}
