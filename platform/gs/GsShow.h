// Showing the display buffer: to a window through a present callback, and as PNG shots.
#pragma once

#include <cstdint>

// Host side hook for the window (e.g. Host_PresentFrame). Null: no window.
typedef void (*Gs_tPresentFn)(const uint32_t* pRgba, int width, int height);
void Gs_SetPresentCallback(Gs_tPresentFn fn);

// Headless shots: every `everyN`-th shown frame is written as "<dir>/frame_NNNNNN.png"
// (N = the shown-frame count, from 1); the folder is made when missing. everyN <= 0 turns the
// periodic shots off (dir still takes Gs_ShowDisplayAndShoot's shot); a null dir turns all off.
void Gs_SetShotOptions(const char* dir, int everyN);

// Shows the current display buffer: reads it as RGBA, hands it to the present callback and
// writes a shot when one is due. Called once per frame where the kit shows its camera's raster.
// Answers the number of frames shown so far.
uint32_t Gs_ShowDisplay();

// Shows the current display buffer at once (window and, with a shot folder set, the PNG
// "<dir>/<pszName>"), whatever the shot interval; for a screen the run ends on. Answers false
// when the PNG was due and could not be written.
bool Gs_ShowDisplayAndShoot(const char* pszName);

// With periodic shots on, the nFrames-th frame shown from now (1: the next) is also written as
// "<dir>/<pszName>"; a later request replaces one not yet taken.
void Gs_ShootIn(uint32_t nFrames, const char* pszName);

// Shown frames from now to the next shot, periodic or requested: 1 when the next frame shown is
// one, 0 with periodic shots off.
uint32_t Gs_FramesToNextShot();

// Counts a frame as shown without drawing or reading it: a run that draws only the frames it
// shoots keeps the shots' numbering.
void Gs_SkipFrame();

// True once a shot could not be written (shots then stop): the run ends as failed.
bool Gs_ShotFailed();

// Called by the frame loop once per drawn frame. A frame that showed nothing still has the
// display on screen: it is shown again, so shots and the window follow the frame count.
void Gs_EndFrame();
