/*
 * Keeps one record of the open movie: opening overwrites it and closing zeroes it. The first
 * update after opening calls the startup function, if given, with bStarted already set so it runs
 * once.
 */
#include "src/movie/DMV.h"

namespace
{
// Cleared when the movie closes.
struct _tStandInMovie
{
    const char* pName;
    void (*pfStartup)();
    bool bOpen;
    bool bStarted;
};
_tStandInMovie _movie;
}  // namespace

void DMV_MovieUpdateHandler(uint32_t, float)
{
    if (_movie.bOpen && !_movie.bStarted)
    {
        _movie.bStarted = true;
        if (_movie.pfStartup != nullptr)
        {
            _movie.pfStartup();
        }
    }
}

void DMV_CloseMovie(DMV_structMovie*)
{
    _movie = _tStandInMovie{};
}

void DMV_OpenMovie(const char* pName, void (*pfStartup)())
{
    _movie = _tStandInMovie{pName, pfStartup, true, false};
}

int DMV_IsMoviePlaying()
{
    return _movie.bOpen ? 1 : 0;
}
