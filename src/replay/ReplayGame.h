#pragma once
// What the game asks of cut-scenes, action replays and the instant-replay recorder (stand-ins
// until they are built). Queuing a scene makes it pending; starting it plays nothing and clears
// it, so the game never waits on a scene. The records are what the game reads.

#include <cstdint>

struct Cut_tCutscene
{
    int32_t bIsActive;       // 1 while a cut-scene plays (the game frame stands still)
    const void* ppending;    // the queued scene, null when none
    int32_t bRestoreScreen;  // set by every game-state request
    int32_t bHRQueued;       // a home-run scene is queued
    int32_t iReturnGame;     // 1 while handing the view back to the game
};

struct ActionReplay_tCutscene
{
    int32_t bIsActive;
    const void* ppending;  // the queued replay, null when none
    int32_t iReturnGame;   // 1 while handing the view back to the game
};

struct Replay_tReplay
{
    int32_t bRecording;
    int32_t iFrame;          // replay frame counter
    int32_t bShellIsActive;  // the instant-replay screen is up
    int32_t bReplaying;      // the instant replay is playing back
    int32_t bRestoreScreen;  // the screen under the replay must be restored first
};

extern Cut_tCutscene Cut_cutscene;
extern ActionReplay_tCutscene ActionReplay_cutscene;
extern Replay_tReplay Replay_replay;

// Set up when a game loads: the instant-replay recorder, the cut-scene record, the action
// replay; CutScene_Enable lets scenes be queued. The loader sets bCutsceneEditorModeActive in
// the cut-scene editor mode.
void GameReplay_Init(Replay_tReplay* preplay);
void CutScene_Init(Cut_tCutscene* pcutscene);
void ActionReplay_Init();
void CutScene_Enable();
extern int32_t bCutsceneEditorModeActive;

// The render contexts of cut-scenes and action replays (drawn through the game view's camera).
struct Ren_tRender;
extern Ren_tRender Cut_renderCutscene;
extern Ren_tRender Act_renderCutscene;

// 1 when the character takes part in cut-scenes or in the instant replay (stand-in: players,
// base coaches and umpires; bench characters do not).
struct Char_tCharacter;
int CutScene_IsCutsceneCharacter(const Char_tCharacter* pcharacter);
int GameReplay_IsReplayCharacter(const Char_tCharacter* pcharacter);
// The instant-replay screen's cursor (stand-in: draws nothing).
void GameReplay_DrawCursor(Ren_tRender* a_prender);

void CutScene_QueStartOfGame(int iArg);
void CutScene_QueStartOfInning();
void CutScene_QueSubstitution(int bNewBatter);
void CutScene_QueEndOfInning();
void CutScene_QueEndOfGame(int iArg1, int iArg2);
void CutScene_QueWalkBatter();
void CutScene_QuePlayerWithAnOwie();
void CutScene_SelectEndOfPlayQue();
// Starts the pending scene, if any.
void CutScene_Start();
void CutScene_Clear();
int CutScene_bIsHRQueued();
void Cutscene_SetEventEndOfHalf();
void Cutscene_EventRecorderUpdate();

void ActionReplay_SelectCutscene();
void ActionReplay_SelectHomeRunCutscene();
// 1 when an action replay starts.
int ActionReplay_Start();
void ActionReplay_QueCancel();
void ActionReplay_EventRecorderUpdate();

void GameReplay_StartRecorder();
void GameReplay_StopRecorder();
void GameReplay_RequestReplayBlock();
// Records one frame of the instant replay.
void Replay_Update(Replay_tReplay* preplay, float fFrame);
