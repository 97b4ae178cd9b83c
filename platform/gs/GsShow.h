// Showing the display buffer: to a window through a present callback, and as PNG shots.
#pragma once

#include <cstdint>

// Host side hook for the window (e.g. Host_PresentFrame). Null: no window.
typedef void (*Gs_tPresentFn)(const uint32_t* pRgba, int width, int height);
void Gs_SetPresentCallback(Gs_tPresentFn fn);

// Headless shots: every `everyN`-th shown frame is written as "<dir>/frame_NNNNNN.png"
// (N = the shown-frame count, from 1); the folder is made when missing. everyN <= 0 or a null
// dir turns shots off.
void Gs_SetShotOptions(const char* dir, int everyN);

// Shows the current display buffer: reads it as RGBA, hands it to the present callback and
// writes a shot when one is due. Called once per frame where the kit shows its camera's raster.
// Answers the number of frames shown so far.
uint32_t Gs_ShowDisplay();

// Called by the frame loop once per drawn frame. A frame that showed nothing still has the
// display on screen: it is shown again, so shots and the window follow the frame count.
void Gs_EndFrame();
