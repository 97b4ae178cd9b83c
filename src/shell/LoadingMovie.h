#pragma once
// The loading-movie mode's handlers.

#include <cstdint>

// Starts the "LOADING" movie; its top handler requests the title mode 180 frames into its screen.
void LoadingMovie_ModeLoadingMovieOnEntry();
// Updates the movie; requests the title mode when the movie could not start.
void LoadingMovie_ModeLoadingMovieUpdate(uint32_t uiFrame, float fStep);
// Does nothing.
void LoadingMovie_ModeLoadingMovieOnExit();

struct DMV_CallBackInfo;
// Member of the in-game movie's pause handler list, serving its loading screens: the end-of-game
// loading screen starts the return to the shell; the loading screen before a game answers the
// tip it shows (one of LoadingMovie_kTipCount, chosen again at each start, none in the home-run
// derby) and draws the controller picture.
void* Loading_ShellToGame_CBH(DMV_CallBackInfo* pInfo);
constexpr int LoadingMovie_kTipCount = 11;
// The tip chosen at the loading screen's last start.
int LoadingMovie_GetCurrentTip();

// The loading screen's record, shared with the game's loader: while bDoLoadScreen is set the
// loading movie is updated and drawn between the loading stages.
struct LoadScreen_tDrawInfo
{
    int32_t bDoLoadScreen;
};
extern LoadScreen_tDrawInfo _LoadScreenDrawInfo;
