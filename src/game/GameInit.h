#pragma once
// Staged loading and teardown of a game. The pre-game initialisation mode waits for the loading
// screen; the game initialisation mode runs the loading table, one stage call per frame with the
// loading movie updated in between; the game-to-shell mode destroys the game and goes back to
// the title. Every stage and every sub-step of Game_Init is a resumable step: it is called with
// the step it answered last time (0 at first) and answers the next one, 0 when it has finished.

#include <cstdint>

struct Game_tSettings;
struct Game_tOptions;

// One loading stage: its name (diagnostics) and its step function. A stage answering
// GAMEINIT_STAGE_FAILED ends the load: one line, then the game goes back to the title.
struct _tInitTable
{
    const char* pFuncName;
    int (*pFunc)(int a_iIteration, Game_tSettings* a_pSettings);
};
constexpr int GAMEINIT_STAGES = 11;
constexpr int GAMEINIT_STAGE_FAILED = -1;
// The eleven stages in order, closed by a record whose name and function are null.
extern const _tInitTable _aGame_InitializationTable[GAMEINIT_STAGES + 1];

// The loader's state: the stage being run, the step to pass it next and the settings (always
// the front end's Preg_GameSettings). Set by the game initialisation mode's entry.
struct GameInit_tLoadInfo
{
    const _tInitTable* pCurrentInitRecord;
    int32_t iSubStateIndex;
    Game_tSettings* pSettings;
};
extern GameInit_tLoadInfo _gameLoadInfo;

// The four modes' handlers.
void GameInit_PreModeGameInitOnEntry();
void GameInit_PreUpdateHandler(uint32_t uiFrame, float fStep);
void GameInit_ModeGameInitOnEntry();
void GameInit_UpdateHandler(uint32_t uiFrame, float fStep);
void GameInit_DrawHandler(uint32_t uiFrame, float fStep, uint32_t uiDrawFrame);
void GameInit_ModeGameInitOnExit();
void GameInit_ModeGameToShellOnEntry();
void GameToShell_UpdateHandler(uint32_t uiFrame, float fStep);
void GameInit_ModeGameToShellOnExit();

// The game is over or quit: the HUD's game-over state, then the game-to-shell mode.
void GInit_GameToShell();

// The game's own set-up in thirteen sub-steps (each one frame unless it waits): seed, clear the
// game record and roles, take the settings and options (not owned; they must outlive the game),
// controllers and bat, umpires and bench, both sides at the loader's pace, uniforms, the ball,
// the snapshot or a new game with PREGAME requested, and the catch calibration. Answers the next
// sub-step, 0 when done.
int Game_Init(Game_tSettings* a_psettings, Game_tOptions* a_poptions, int iIteration);

// Tears the game's own objects down (also safe when no game was built).
void Game_Destroy();

// Tools and tests that build a game without the loading modes: the loading table's event bus,
// game-event subscriber and box score (the game's first stage), then Game_Init to its end. They
// play no cut-scenes: the queue is left disabled.
void GameInit_InitGameAtOnce(Game_tSettings* a_psettings, Game_tOptions* a_poptions);

// In-game snapshot regions 5 (inning i32, half i32, side at bat i8, 3 bytes not written) and
// 4 (the batting slot of team slot 0 and of team slot 1, i32 each). With a null pointer they
// write nothing; both answer their region's size, 12 and 8.
unsigned int Game_Save(void* vPtr);
unsigned int Team_Save(void* vPtr);

// The game's snapshot read back and checked: inning 1..99, half 0 or 1 with the side at bat
// matching it, both batting slots 0..8. False (one diagnostic line for a bad one) when there is
// none or it is bad: then a new game starts.
struct GameInit_tSnapshot
{
    int32_t iInning;
    int32_t iHalfInning;
    int8_t iSideAtBat;
    int32_t aiBatter[2];  // by team slot
};
bool GameInit_ReadSnapshot(GameInit_tSnapshot* psnapshot);
// The batting slot team slot iTeamSlot (0 or 1) resumes at: the snapshot's when Game_Init found
// a sound one, else 0 (the top of the order).
int GameInit_ResumedBatter(int iTeamSlot);
