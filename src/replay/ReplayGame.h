#pragma once
// What the game asks of action replays and the instant-replay recorder (stand-ins until they
// are built); the cut-scenes are CutScene.h's. The records are what the game reads.

#include <cstdint>

#include "src/replay/CutScene.h"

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

extern ActionReplay_tCutscene ActionReplay_cutscene;
extern Replay_tReplay Replay_replay;

// Set up when a game loads: the instant-replay recorder and the action replay. The loader sets
// bCutsceneEditorModeActive in the cut-scene editor mode.
void GameReplay_Init(Replay_tReplay* preplay);
void ActionReplay_Init();
extern int32_t bCutsceneEditorModeActive;

// The render context of action replays (drawn through the game view's camera).
struct Ren_tRender;
extern Ren_tRender Act_renderCutscene;

// 1 when the character takes part in the instant replay (stand-in: players, base coaches and
// umpires; bench characters do not).
struct Char_tCharacter;
int GameReplay_IsReplayCharacter(const Char_tCharacter* pcharacter);
// The instant-replay screen's cursor (stand-in: draws nothing).
void GameReplay_DrawCursor(Ren_tRender* a_prender);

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
