#pragma once
// What the game asks of the HUD and of the shell's set-up record (stand-ins until the HUD and the
// game set-up are built: the HUD calls do nothing and the set-up record holds what is read or
// written of it).

#include <cstddef>
#include <cstdint>

#include "src/game/Game.h"
#include "src/shell/Hud.h"
#include "src/shell/Pause.h"
#include "src/shell/Substitution.h"

// Kinds of game or long-term mode in progress (Preg_tShellGameSettings::nGameType).
enum Preg_tGameTypes : uint8_t
{
    Preg_Null_GameType = 0,  // nothing chosen: the title and attract state
    Preg_QuickStart_GameType = 1,
    Preg_Exhibition_GameType = 2,
    Preg_Tournament_GameType = 3,
    Preg_Season_GameType = 4,
    Preg_Franchise_GameType = 5,
    Preg_BLC_GameType = 6,  // home-run challenge
    Preg_KSC_GameType = 7,  // the sports-challenge mode
    Preg_Network_GameType = 8,
    Preg_Demo_GameType = 9,
    Preg_GameType_Cnt = 10,
};

// The shell set-up, stored byte for byte in game saves ("Pregame Settings Ram") and in the
// options file: 300 bytes, little-endian, no host pointers.
struct Preg_tShellGameSettings
{
    uint8_t eGameMode;  // prdb_eGameMode
    uint8_t nGameType;  // Preg_tGameTypes
    uint8_t aPad0[2];
    int32_t nAwayTeamInx;  // 0..29 clubs, 30 and 31 the All-Star sides, 32 the classic side
    int32_t nHomeTeamInx;
    int32_t eAwayUniformType;
    int32_t eHomeUniformType;
    int32_t iAwayUser;  // user-profile index, -1 none
    int32_t iHomeUser;
    uint32_t iAwayUserID;  // finds the profile again after a load
    uint32_t iHomeUserID;
    int32_t nStadiumInx;
    int32_t iDefaultStadium;
    int32_t iGameConditions;  // 0 day, 1 night
    int32_t iWind;            // 0 off (also hides the displayed wind), 1 on
    int32_t iMonth;
    int32_t iGameLength;        // innings per game, 1..9
    int32_t iDesignatedHitter;  // 0 home club's league, 1 always, 2 never
    int32_t bSwingInfo;
    int32_t iBullpen;
    int32_t iIngameEjections;
    int32_t iGameKind;
    int32_t iAwayCntlrPort;  // 0..3, 4 the computer
    int32_t iHomeCntlrPort;  // 0..3, 5 the computer
    // The game-mode region of the persistent block as a byte offset from the block's start
    // (the console kept its address), and its size: a save loads at any address.
    uint32_t pModeRam;
    uint32_t iSizeOfModeRam;
    char aNetHandle[17];
    uint8_t aPad[15];
    Game_tOptions GameOptions;  // the options the game is played with
};
static_assert(sizeof(Game_tUserOptions) == 52);
static_assert(sizeof(Game_tOptions) == 172);
static_assert(sizeof(Preg_tShellGameSettings) == 300);
static_assert(offsetof(Preg_tShellGameSettings, iWind) == 48);
static_assert(offsetof(Preg_tShellGameSettings, iIngameEjections) == 72);
static_assert(offsetof(Preg_tShellGameSettings, pModeRam) == 88);
static_assert(offsetof(Preg_tShellGameSettings, aNetHandle) == 96);
static_assert(offsetof(Preg_tShellGameSettings, GameOptions) == 128);
static_assert(offsetof(Game_tOptions, iChannels) == 104);
static_assert(offsetof(Game_tOptions, iAIDifficulty) == 140);
static_assert(offsetof(Game_tOptions, boolAIPitcherCam) == 168);

// The current set-up (initially the defaults) and the options the user keeps.
extern Preg_tShellGameSettings Preg_ShellGameSettings;
extern Preg_tShellGameSettings Preg_SavedOptions;
// Set when the roster editor is entered; cleared when a new season or tournament is built.
extern int32_t Preg_bUsingCustomRoster;

// The first setting of a loaded set-up outside its range, by name, or null when all hold: the
// clubs (0..32), the parks, day or night, wind, innings (1..9), the designated-hitter rule,
// the controller ports and records, the user types and batting controls, the background music,
// finite volumes of 0..1 and the sliders (0..100). A set-up from a card is checked before use.
const char* Preg_CheckShellSettings(const Preg_tShellGameSettings& s);

// Resets the current set-up to the defaults, keeping pModeRam, iSizeOfModeRam and a non-zero
// nGameType.
void Preg_CopyDefaultToCurr();
// Copies the saved options over the current set-up, keeping pModeRam and iSizeOfModeRam.
void Preg_CopySavedToCurrent();
// Copies the current set-up into the saved options, keeping the saved sliders.
void Preg_CopyCurrentToSaved();
Preg_tShellGameSettings* Preg_GetSavedOptions();

// The HUD and the pause mode (Hud.h, Pause.h) that the game and the set-up call.

// 1 while an injured player lies on the field.
int HUD_InjuryOnField();
// 1 while an injured player's substitution is under way.
int HUD_InjuryInProgress();

// ---- the injury flow (HudEvents.cpp) ----

struct Player_tPlayer;
struct Stats_tDBForm;
// Raised by the injury module: keeps the dialogue's title and text (63 characters each), the
// injured player and his side; the injury scene shows it and its end settles the change.
void Hud_Show_InjuryPopup(const char* pTitle, const char* pMessage, Player_tPlayer* pPlayer,
                          GEvt_tSide eSide);
Player_tPlayer* HUD_GetInjuredPlayer();
// When a human side's injury substitution was under way: clears it, returns to the game and
// answers 1; else 0.
int HUD_ReturnFromInjury();
// Forgets any injury and subscribes the HUD to the game's events ("HUD"): the side at bat, the
// batter, the pitch counts, the banners and the cut-scenes' plates.
void Hud_InjuryInit();
// The dialogue of the last pop-up ("" before any).
const char* Hud_GetInjuryTitle();
const char* Hud_GetInjuryMessage();

// The screen's navigation-sound filter word (PreGameAudio.h; the save and load screens pass 2).
void Preg_FilterSwitchAudio(unsigned int uFilter);

// All six volumes of the current options to 0 (while the save screens run).
void PreGameSettings_SetMutePresentation();
// The settings of the next game, built by PreGameSettings_SetGameMatchup.
extern Game_tSettings Preg_GameSettings;
// Builds Preg_GameSettings from the current set-up (entry 0 the away side; ports 4 and 5 are
// the computer; a club, park, length or port out of range takes the default), builds All-Star
// sides, opens the game-time copies of both rosters and the lineup cards (both from the in-game
// snapshot when there is one). Also after a load of a game saved in play.
void PreGameSettings_SetGameMatchup();
// The game's mode (prdb_eGameMode); asks for the pre-game initialisation mode.
void Preg_InitAllPreGameVars(int nGameMode);

// ---- stand-ins of the set-up screens and the HUD for the save screens ----
// They record their calls (CallLog) until their screens are built.

// The in-game display's hold while the in-game save screen runs.
void HUD_SetHold(int bHold);
int HUD_GetHold();
// The controller (0..3) that opened the in-game menus.
int HUD_GetController();
// Whether the player asked to quit the game; cleared when bClear is set.
int HUD_UserQuitGame(int bClear);
void HUD_SetUserQuitGame(int bQuit);  // stand-in control
// The game about to start comes from a save made in play.
void HUD_SetLoadedFromFile(int bLoaded);
int HUD_IsLoadedFromFile();
// Sides are to be chosen again before a resumed game goes on.
void HUD_SetGotoChooseSides(int bGoto);
int HUD_GetGotoChooseSides();

// Picking starts on a team slot: clubs only, or also the All-Star and legends sides (bAllTeams).
void Exhibition_StartPickATeam(int* pTeam, int bAllTeams);

struct Player_tPlayer;

// Non-zero when the batter is the human player of the home-run derby.
int BLC_IsHumanPlayer(const Player_tPlayer* pplayer);
// The record of home-run-derby contestant 0..7, or null (none, or an index past 7).
Stats_tDBForm* BLC_GetHrDerbyParticipant(int iIndex);
// The contestant's place 0..7 in the derby (bInGame: among the game's batters), negative when
// he is none.
int BLC_GetHrDerbyParticipantIndex(Stats_tDBForm* pStats, int bInGame);
// The challenge's screens of the in-game movie, and its menu choice on the neutral HUD screen.
void* BLC_CBH(DMV_CallBackInfo* pInfo);
void BLC_DerbyMenuDispatch();
// Ends the home-run challenge's module.
void BLC_Close();

// The player the player-card screens show next, and the one they show (null for none).
void Exhibition_SetCurrentPlayer(Stats_tDBForm* pStats);
Stats_tDBForm* Exhibition_GetCurrentPlayer();
// Non-zero while the leader screens show batting leaders.
int Exhibition_IsBattingLeaders();
// The real-life career years loaded for the player shown, and each year's record (null past the
// loaded count).
int Exhibition_GetNumBatterCareerYears();
int Exhibition_GetNumPitcherCareerYears();
const void* Exhibition_GetBatterCareerStats(int i);
const void* Exhibition_GetPitcherCareerStats(int i);
// The rows of the rules screen shown; negative when no rules screen is current.
int Rules_GetDispRowCount();
// Which side's computer pre-game substitutions run: 0 none, 1 or 2.
int Sub_GetPreGameSubCPUActive();
