#pragma once
// The one game in progress: its record Game_game, the settings and options it is played with,
// and the fixed-order frame update.

#include <cstdint>

#include "src/core/main/Main.h"
#include "src/core/math/Vector.h"
#include "src/game/GEvt.h"
#include "src/game/GameState.h"
#include "src/game/StrikeZone.h"
#include "src/render/RenderGame.h"

// Game modes. Every mode but the home-run derby is a regular game.
enum prdb_eGameMode : int32_t
{
    PRDB_GAMEMODE_EXHIBITION = 0,  // every ordinary game, whatever the long-term mode
    PRDB_GAMEMODE_NETWORK = 1,
    PRDB_GAMEMODE_FUNGO = 2,         // counts no outs
    PRDB_GAMEMODE_HOMERUNDERBY = 3,  // counts no balls, strikes or outs
    PRDB_GAMEMODE_ANIVIEWER = 4,
    PRDB_GAMEMODE_CUTSCENEEDITOR = 5,
};

// How much the game matters, for presentation and audio (Preg_tShellGameSettings::iGameKind).
enum Game_enumGameKinds : int32_t
{
    GAME_GAMEKIND_EXHIBITION = 0,
    GAME_GAMEKIND_DIVISION = 1,
    GAME_GAMEKIND_DIVISION_DECIDE = 2,
    GAME_GAMEKIND_LEAGUE_CHAMP = 3,
    GAME_GAMEKIND_LEAGUE_CHAMP_DECIDE = 4,
    GAME_GAMEKIND_WORLD_SERIES = 5,
    GAME_GAMEKIND_WORLD_SERIES_DECIDE = 6,
    GAME_GAMEKIND_OPENNING_DAY = 7,
    GAME_GAMEKIND_LAST_OF_FIRST_HALF = 8,
    GAME_GAMEKIND_NEAR_PLAYOFFS = 9,
    GAME_GAMEKIND_SEASON_ALLSTAR = 10,
    GAME_GAMEKIND_REALLY_NEAR_PLAYOFFS = 11,
    GAME_GAMEKIND_FIRST_HALF_SEASON = 12,
    GAME_GAMEKIND_SECOND_HALF_SEASON = 13,
    GAME_GAMEKIND_START_OF_FIRST_HALF_SEASON = 14,
    GAME_GAMEKIND_START_OF_SECOND_HALF_SEASON = 15,
};

// One side as the front end sets it up.
struct Game_tUserSettings
{
    uint8_t eTeam;             // Stat_tTeamEnum: the club
    uint8_t eUniformType;      // Game_eUniformType
    int32_t XXX_iControlMode;  // copied into the side's user options at loading
    int32_t XXX_iControl;
};

// What the front end hands to a game (pointed to, not copied; owned by the set-up).
struct Game_tSettings
{
    int32_t iMode;              // prdb_eGameMode
    uint8_t eTeam;              // not read by the game
    int32_t iStadium;           // stadium database index
    int32_t iCondition;         // weather and lighting (renderer)
    int32_t iWind;              // non-zero: wind may blow
    int32_t iMonth;             // 3 (March) .. 10 (October)
    int32_t iHomeUserSettings;  // 0: ausersettings[0] is the home side, else entry 1
    int32_t iGameLength;        // scheduled innings; in the home-run derby the outs of a round
    int32_t iDesignatedHitter;
    int32_t iGameKind;  // Game_enumGameKinds, read by presentation and audio
    uint8_t eBLCGameType;
    uint8_t eBLCGameDifficulty;
    uint8_t eBLCPitchLocation;
    const char* pszProtocol;  // network game parameters, not read here
    const char* pszTopology;
    Game_tUserSettings ausersettings[2];
};

// One side's control options.
struct Game_tUserOptions
{
    uint8_t eUserType;  // Btn_eUserType: 0 human, 1 computer, 2 network
    int32_t iControl;   // controller record: 0..3 ports, 4 computer away side, 5 computer home side
    int32_t eDifficulty;
    uint8_t ePitchCam;
    uint8_t ePitchSpeed;
    uint8_t eBattingCursorSize;
    uint8_t eVariablePitchCursor;
    int32_t boolVisiblePitchCursor;
    int32_t boolPitchPreview;
    int32_t boolVisibleStrikeZone;
    uint8_t eErrors;
    int32_t boolPitcherFatigue;
    uint8_t eBattingControl;  // GAME_*_HITTING
    int32_t boolDefenceControl;
    int32_t boolFieldLock;
    int32_t boolVibration;
};

// The batting controls of Game_tUserOptions::eBattingControl.
constexpr uint8_t GAME_STANDARD_HITTING = 0;
constexpr uint8_t GAME_POWERPRO_HITTING = 1;
constexpr uint8_t GAME_ONEBUTTON_HITTING = 2;

// Options a game is played with (kept in the shell set-up record).
struct Game_tOptions
{
    Game_tUserOptions auseroptions[2];  // same order as Game_tSettings::ausersettings
    uint8_t iChannels;
    int32_t iPresentation;
    int32_t iBackgroundMusic;
    float fPAVol, fAnnouncerVol, fMusicVol, fCrowdVol, fUmpireVol, fGameFXVol;
    uint8_t iAIDifficulty;  // Gameplay_eLevel
    // Sliders, 0..100 (turned into factors by Slider_GetGameValue).
    int32_t iBattingAvg, iThrowStrikes, iTakeBalls, iSwingStrikes, iStealing, iPitchAbility;
    int32_t boolAIPitcherCam;
};

// Bits of Game_tGame::bNewBatter: presentation scenes owed before the next play.
enum
{
    GAME_NEWBATTER_WALKIN = 1,
    GAME_NEWBATTER_PITCHINGCHANGE = 2,
    GAME_NEWBATTER_RUNNERSUB = 4,
    GAME_NEWBATTER_DEFENSIVESUB = 8,
};

// Cleared and filled by game initialisation; lives until the game-to-shell mode destroys the
// game. The clocks advance only in the frame update, so they stand still during cut-scenes,
// action replays and pauses.
struct Game_tGame
{
    Ren_tRender renderGame;
    _View_tView viewGame;
    Game_tSettings* psettings;  // not owned
    Game_tOptions* poptions;    // not owned
    int32_t iGameFrame;         // simulation frames since the game began
    float fGameTime;            // seconds, 1/60 per frame
    uint8_t iState;             // Game_enumState
    uint8_t iPreviousState;
    float fStateTime;     // seconds in the current state
    int32_t iStateFrame;  // frames in the current state
    float fPreviousStateTime;
    int32_t iPreviousStateFrame;
    uint8_t iStateChangeRequest;  // GAME_STATE_NULL = none pending
    int32_t iInning;              // from 1; 0 before the first half inning
    int32_t iHalfInning;          // 0 top, 1 bottom
    int32_t iOuts, iBalls, iStrikes;
    int8_t iSideAtBat;              // GEvt_tSide
    int32_t bNewBatter;             // GAME_NEWBATTER_* bits
    int32_t iHRDOuts;               // home-run derby only
    float fPitchXYSpeedMPH;         // horizontal speed of the last pitch; cleared in SET
    uint8_t iPitchTargetLocation;   // GEvt_enumPitchLocation
    uint8_t iPitchTargetLocation2;  // GEvt_enumPitchLocation2
    int8_t iStrikeLocation;         // GEvt_enumStrikeLocation
    Pitcher_tPitchSequence pitchsequence;
    float fHitDistance;                       // cleared on entering SIGNALS
    uint8_t iLastHitType;                     // GEvt_tHitType
    uint8_t iLastHitLocation;                 // GEvt_tFieldLocation
    float fStablePlayTime;                    // seconds the runners have been continuously stable
    Vector2_structVector vectorWindVelocity;  // feet per second, set once at loading
    int32_t bPaused;                          // 1 under the pause or start-up menus
    float fCheerLevel;                        // 1.0 from the bat meeting the ball
};

extern Game_tGame Game_game;

// Game time per frame, whatever step the caller hands in: the program's fixed tick.
constexpr float GAME_FRAME_TIME = MN_TICK_SECONDS;

// Update handler of the game mode: one fixed step. The frame number goes to the HUD.
void Game_Update(unsigned int a_uiGameFrame, float a_timeElapsed);
// Set by the headless computer-game driver: while it answers non-zero, a game that is over stays
// in the game mode (audio and crowd still updated each frame) instead of going to the shell.
// Null in the program.
extern int (*Game_pfnHoldGameOver)();

// The game's random numbers, from the program's one generator: 0..2^31-1, and [0, 1).
int Game_IntRand();
float Game_FloatRand();

// Top-of-frame reset of every character's animation use / release of it all (game teardown).
void Game_UpdateTopOfFrameInitAnimation();
void Game_FreeAllAnimationUse();

// Control modes of ports 0..3 from the two sides' options (everything else computer).
void Game_InitControlModes(const Game_tOptions* poptions);

// Called when a pause menu, replay or cut-scene hands control back: requests STARTNEWPLAY
// unless the state or the pending request is PREGAME, BETWEENINNINGS, STARTNEWPLAY or GAMEOVER.
void Game_CheckForShellStartNewPlay();

// 0 for PREGAME, BETWEENINNINGS and STARTNEWPLAY, 1 otherwise (asked by the pause menu).
int Game_StateRequiresDirtyPauseToBeNull(Game_enumState eState);

// True from the hit until the ball is dead: in the air, on the ground, fielded, thrown or loose.
bool Game_IsBallInPlay();

// 1 for every mode but the home-run derby. With no settings, a regular game.
int Game_IsRegularGame();
int Game_IsMode(prdb_eGameMode eMode);
