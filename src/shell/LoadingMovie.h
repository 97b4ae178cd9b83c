#pragma once
// The loading-movie mode's handlers (stand-in until the shell is built).

// Starts the "LOADING" movie; its start-up callback requests the title mode.
void LoadingMovie_ModeLoadingMovieOnEntry();
// Does nothing.
void LoadingMovie_ModeLoadingMovieOnExit();
