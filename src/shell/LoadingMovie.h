#pragma once
// The loading-movie mode's handlers (stand-in until the shell is built).

// Starts the "LOADING" movie; its start-up callback requests the title mode.
void LoadingMovie_ModeLoadingMovieOnEntry();
// Does nothing.
void LoadingMovie_ModeLoadingMovieOnExit();

#include <cstdint>

// The loading screen's record, shared with the game's loader: while bDoLoadScreen is set the
// loading movie is updated and drawn between the loading stages.
struct LoadScreen_tDrawInfo
{
    int32_t bDoLoadScreen;
};
extern LoadScreen_tDrawInfo _LoadScreenDrawInfo;
