#pragma once
// The attract-shell and shell modes' handlers, the front-end movie's top handler and the screens
// at the root of its menu tree: title, main menu, game modes, sports challenge, game options,
// the controller diagrams, the roster check before team select and the abandoning of a
// long-term mode.

#include <cstdint>

#include "src/movie/DMVSymbols.h"
#include "src/movie/Dialog.h"

struct DMV_CallBackInfo;

// Prints the heap line, starts the front-end movie and tells the HUD no game is over.
void PreGame_ModeShellDMVAttractOnEntry();
// Closes the movie and stops the music.
void PreGame_ModeShellOnExit();
// Runs the audio while the movie needs it, moves the focus by the pads and plays a frame.
void PreG_ShellUpdateHandler(uint32_t uiFrame, float fStep);
// Starts the front-end movie; after the first time the music stops and the background-music
// option's piece is asked for the next audio update.
void PreG_InitTitle();

// The front-end movie's top handler: any pad drives the menus (but on the pre-game
// substitution screens), then the common handler and _aMainCallbackFuncList; the statistics
// fields and the scroll bars' film loops are answered last.
void* _Attract_CBH(DMV_CallBackInfo* pInfo);
// The start marker (loading screen the first time, then the title), the title, main,
// game-modes, sports-challenge and game-options menus; the options and diagrams go on to
// Preg_Controllers_CBH and the credits.
void* _MainSel_CBH(DMV_CallBackInfo* pInfo);
// The twelve controller diagrams (six of the front end, six of the pause menu).
void* Preg_Controllers_CBH(DMV_CallBackInfo* pInfo);
// The player-card key on the roster, injury, free-agent, draft, rotation, All-Star and leader
// screens: the highlighted player becomes the card's and the card opens. An empty row does
// nothing.
void* _PlayerCard_CBH(DMV_CallBackInfo* pInfo);
// The portrait of the player the injury list highlights or the card shows.
void* _PlayerPic_CBH(DMV_CallBackInfo* pInfo);
// The scrolling background's three panels.
void* Preg_ScrollBackground_CBH(DMV_CallBackInfo* pInfo);

// Checks every club's roster, lineup and rotation (0-29 in order): a bad lineup or rotation is
// mended; a bad roster is mended with bRepair, else the question opens and the check stops
// (answer 0). All valid: team select, answer 1.
int _EnsureValidRosters(int bRepair);
// Abandons the running long-term mode: the set-up back to the saved options, the databases
// reloaded, the tournament, season, franchise and challenge modules closed; with bToMainMenu
// the main menu.
void Preg_KillMode(int bToMainMenu);
// Reloads the databases and marks the rosters unchanged.
void Preg_RestoreStats();

// The dialogs' callbacks: each acts on Dialog_kMessage_Exit (choice 1 is yes) and writes its
// text on Dialog_kMessage_NeedText.
void Preg_KillGame_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char* pText);
void _ChangeRoster_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char* pText);
void _BLCRestoreRosters_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char* pText);
void _KSCOverWriteCheckDialog_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char* pText);
void _ResetOptions_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char* pText);

// A controller diagram: its rows and screen.
struct Preg_tControllerScreen
{
    int iRows;
    dmvSymbolType screen;
};
constexpr int Preg_kControllerScreens = 6;
extern const Preg_tControllerScreen attractControllerScreens[Preg_kControllerScreens];
extern const Preg_tControllerScreen ingameControllerScreens[Preg_kControllerScreens];

// The module's state as the tests see it.
struct PreGame_tState
{
    float fShowDemoModeTimer;
    float fShowTitleScreenTimer;
    int bForceStartAfterDelay;
    int iMainSelButtonName;
    int iControllerRow;
    int iMaxControllerRow;
    int iTeamRef;
    int iScrollBackgroundX;
};
const PreGame_tState& PreGame_GetState();
// Back to the start values (tests).
void PreGame_ResetState();
