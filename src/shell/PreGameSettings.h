#pragma once
// Turning the shell set-up into one game: the demo and random matchups, the game settings and
// controller sides, and the set-up's mapping to and from the option rules of the options screens.
// The records themselves and their copies are declared in ShellGame.h.

#include "src/game/GEvt.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"

// The constant set-up every reset starts from, and the demo game's.
extern const Preg_tShellGameSettings _defaultShellOptions;
extern const Preg_tShellGameSettings _demoOptions;

// Demo (9): the demo table's options and a random matchup; none (0): a random matchup; other
// types change nothing. pModeRam and iSizeOfModeRam are kept.
void PreGameSettings_SetSettings(Preg_tGameTypes iGameType);
// Any two of the 33 sides (a club may meet itself), day or night, the home side's park and the
// away and home uniforms; the generator is seeded from the run's seed.
void PreGame_SetQuickStartTeams();

// Entry 0 of ausersettings is the away side, entry 1 the home side (iHomeUserSettings 1). On a
// resumed game the pad that resumed it takes the human side (both humans: sides are chosen again).
void PreGameSettings_SetControllers();
// A pad pulled out gives its side back to the computer.
void PreGameSettings_ValidateControllers();
// The side a pad controls; a pad of neither side acts for the side at bat.
GEvt_tSide PreGameSettings_GetSideFromControler(int iController);

// Whose per-side options an options screen edits.
enum Exhibition_tWhichTeamChoice
{
    Exhibition_kAwayChoice = 0,
    Exhibition_kHomeChoice = 1,
    Exhibition_kBothChoice = 2,
};
// The game options of the current set-up to their rules and back. Filled from two sides, the
// rules show the home side's values; the pitcher camera (3) shows as the low catcher view.
void PreGameSettings_SetToOptionsScreen(Exhibition_tWhichTeamChoice eWhichTeamChoice);
void PreGameSettings_SetFromOptionsScreen(Exhibition_tWhichTeamChoice eWhichTeamChoice);
// The six computer-player sliders of an options record to their rules and back.
void PreGameSettings_SetToSlidersScreen(Game_tOptions* pOptions);
void PreGameSettings_SetFromSlidersScreen(Game_tOptions* pOptions);
// Presentation, volumes (tenths on the rules), vibration and music: set-up to rules and back.
void PreGameSettings_SetFromPresentation();
void PreGameSettings_SetToPresentation();

// The presentation rule's setter _SetPresentation and the volume rules' _SetPresentationOption
// (RuleS.h) are defined with these mappings: a new preset puts its six volumes on the volume
// rules ("Custom" keeps them); any volume change makes the presentation "Custom".

// The game-difficulty preset (0 Rookie .. 3 Legend) on the game-option rules; the computer's
// level follows it.
void Exhibition_SetGameDifficultyChoice(int iDifficulty);
// Computer level 0..3 puts 20, 40, 60 or 80 on the pitching, batting and eye sliders' rules,
// 4 ("Custom") the saved options' values; throw strikes and stealing keep theirs.
void Exhibition_SetAISlidersChoice(int iDifficulty);
// The same on the current set-up's sliders; throw strikes and stealing always come from the
// saved options.
void Exhibition_SetAIDifficultyForGame(int iDifficulty);
