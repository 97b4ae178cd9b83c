#pragma once
// What the game asks of the HUD and of the shell's set-up record (stand-ins until the HUD and the
// game set-up are built: the HUD calls do nothing and the set-up record holds what is read or
// written of it).

#include <cstdint>

#include "src/game/Game.h"

// Kinds of game the shell starts.
enum Preg_eGameType : int32_t
{
    Preg_None_GameType = 0,
    Preg_QuickStart_GameType = 1,
    Preg_Exhibition_GameType = 2,
    Preg_Tournament_GameType = 3,
    Preg_Season_GameType = 4,
    Preg_Franchise_GameType = 5,
    Preg_HomeRunDerby_GameType = 6,
    Preg_KSC_GameType = 7,
    Preg_Network_GameType,
    Preg_Demo_GameType,
};

// The parts of the shell set-up record the game, the statistics and the challenge set-up use.
struct Preg_tShellGameSettings
{
    int32_t iGameType;        // Preg_eGameType
    int32_t iWind;            // the displayed wind option: 0 shows no wind speed
    int32_t iGameLength = 9;  // innings per game, 1..9 (leader-board qualification)
    int32_t iDesignatedHitter = 0;
    int32_t bSwingInfo = 0;
    int32_t iBullpen = 0;
    int32_t iIngameEjections = 0;
    Game_tOptions GameOptions = {};  // the options the game is played with
};

extern Preg_tShellGameSettings Preg_ShellGameSettings;

// The HUD's work of one game frame; the frame number is the game mode's.
void Hud_Work(unsigned int uiGameFrame, float dt);
// Scoreboard transition (1 normal, 3 ball in play).
void HUD_SetScoreboard(int iTransition);
// Opens the pause menu for a controller record.
void Hud_Start_Pause(int iController);
void Hud_CheckForValidPitcher();
// 1 while an injured player lies on the field.
int HUD_InjuryOnField();
void HUD_CloseBanners();
void Hud_Show_Pitch_Plate();

struct Player_tPlayer;

// The computer's substitutions before a batter (side, and for the offense its batting slot).
void Sub_DefensiveSubstitutions(GEvt_tSide eSide);
void Sub_OffensiveSubstitutions(GEvt_tSide eSide, int iBatter, int bPinchRun);
// Non-zero when the batter is the human player of the home-run derby.
int BLC_IsHumanPlayer(const Player_tPlayer* pplayer);
