#pragma once
// The substitution screens' pieces shared between their files and their tests: the in-game
// screens' handler and every dialog callback.

#include "src/movie/DMVSymbols.h"
#include "src/movie/Dialog.h"

struct DMV_CallBackInfo;
struct Stats_tDBForm;

// The bullpen, bench and double-switch screens; null for any other screen.
void* _Sub_HandleInGameScreens(DMV_CallBackInfo* pInfo);
// A confirmed change: the new player at the old one's card position (an injury pair noted), the
// forced change fulfilled, the card's pitcher the screens' current pitcher.
void _Sub_Confirmed(Stats_tDBForm* pOld, Stats_tDBForm* pNew);

// A pitch's rating on the bullpen's pitcher panel, 0..100: the fastball's control, movement and
// speed / 100 over three, the other pitches' control and movement over two; 0 for a pitch type
// outside the nine or no pitcher.
int Sub_PitchRating(Stats_tDBForm* p, int iPitchType);
// The panel: stamina (at least 1), ERA, wins, losses and up to five rated pitches.
void Sub_PitcherPanelText(Stats_tDBForm* p, char* pOut, unsigned int nLen);

#define SUB_DIALOG_CALLBACK(name)                                                                  \
    void name(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm, char* pText)
SUB_DIALOG_CALLBACK(_ConfirmBullpenOnlySub_Callback);
SUB_DIALOG_CALLBACK(_ConfirmBullpenSub_Callback);
SUB_DIALOG_CALLBACK(_ConfirmBullpenFullSub_Callback);
SUB_DIALOG_CALLBACK(_ConfirmPullFromBullpen_Callback);
SUB_DIALOG_CALLBACK(_ConfirmBullpenFromWarmupSub_Callback);
SUB_DIALOG_CALLBACK(_ConfirmBullpenFromWarmupSubDH_Callback);
SUB_DIALOG_CALLBACK(_ConfirmReplaceSub_Callback);
SUB_DIALOG_CALLBACK(_ConfirmStartDoubleSwitchSub_Callback);
SUB_DIALOG_CALLBACK(_ConfirmContDoubleSwitchSub_Callback);
SUB_DIALOG_CALLBACK(_DSBenchReplaceSub_Callback);
SUB_DIALOG_CALLBACK(_ReplacePitcherDialog_Callback);
SUB_DIALOG_CALLBACK(_NoMoreDoubleSwitch_Callback);
SUB_DIALOG_CALLBACK(_CantSubPitcher_Callback);
SUB_DIALOG_CALLBACK(_CantSubstitute_Callback);
SUB_DIALOG_CALLBACK(_ForceSubstitution_Callback);
SUB_DIALOG_CALLBACK(_ForcePitcherSubstitution_Callback);
SUB_DIALOG_CALLBACK(_InvalidPitcher_Callback);
SUB_DIALOG_CALLBACK(_ChoosePitcherLocDialog_Callback);
#undef SUB_DIALOG_CALLBACK
