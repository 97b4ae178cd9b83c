#pragma once
// The user-records screens: the user lists (create, rename, delete), the high-score list, the
// two tendency pages of each kind (the 5 x 5 hot-zone grid, the per-pitch-type lines) and the
// challenge pages with the average code. Main thread only; the movie UI calls the
// handler.

#include "platform/rw/RwTypes.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/stats/User.h"

// The screen handler of the user-records screens: null, or the address of its answer.
void* User_CBH(DMV_CallBackInfo* pInfo);
// Whether User_CBH serves a screen.
bool User_IsUserScreen(dmvSymbolType screen);
// The delete dialog's callback: its text, and on a yes the chosen record emptied.
void _DeleteUserRecord_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                      int iParm, char* text);

// The colour of hot-zone cell k (0..24) of a profile; the pitching page shows the batters'
// success as the pitcher's failure (blue for red).
RwRGBA User_HotZoneColor(const User_tBattingProfileData& profile, int k, int bPitching);
// The screens' user and pitch type (tests and the screens tool).
int User_ScreensCurrentUser();
int User_ScreensPitchType();
// Forgets the screens' state (tests).
void User_ResetScreens();
