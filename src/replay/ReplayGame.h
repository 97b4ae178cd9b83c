#pragma once
// What the game asks of action replays (stand-ins until they are built) and of the instant
// replay (GameReplay.h); the cut-scenes are CutScene.h's. The records are what the game reads.

#include <cstdint>

#include "src/replay/CutScene.h"
#include "src/replay/GameReplay.h"

struct ActionReplay_tCutscene
{
    int32_t bIsActive;
    const void* ppending;  // the queued replay, null when none
    int32_t iReturnGame;   // 1 while handing the view back to the game
};

// The replay ring's object under the name the game's code and tests use.
using Replay_tReplay = tag_Replay_Object;

extern ActionReplay_tCutscene ActionReplay_cutscene;

// Set up when a game loads: the action replay. The loader sets bCutsceneEditorModeActive in the
// cut-scene editor mode.
void ActionReplay_Init();
extern int32_t bCutsceneEditorModeActive;

// The render context of action replays (drawn through the game view's camera).
struct Ren_tRender;
extern Ren_tRender Act_renderCutscene;

void ActionReplay_SelectCutscene();
void ActionReplay_SelectHomeRunCutscene();
// 1 when an action replay starts.
int ActionReplay_Start();
void ActionReplay_QueCancel();
void ActionReplay_EventRecorderUpdate();
