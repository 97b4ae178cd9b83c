#pragma once
// The loading-movie mode's handlers.

#include <cstdint>

// Starts the "LOADING" movie; its top handler requests the title mode at its first frame.
void LoadingMovie_ModeLoadingMovieOnEntry();
// Updates the movie; requests the title mode when the movie could not start.
void LoadingMovie_ModeLoadingMovieUpdate(uint32_t uiFrame, float fStep);
// Does nothing.
void LoadingMovie_ModeLoadingMovieOnExit();

// The loading screen's record, shared with the game's loader: while bDoLoadScreen is set the
// loading movie is updated and drawn between the loading stages.
struct LoadScreen_tDrawInfo
{
    int32_t bDoLoadScreen;
};
extern LoadScreen_tDrawInfo _LoadScreenDrawInfo;
