/*
 * Holds the action replay's state but plays nothing: ActionReplay_Start always answers 0,
 * ActionReplay_Init clears ActionReplay_cutscene, and the other functions are empty.
 */
#include "src/replay/ReplayGame.h"

#include "src/anim/Char.h"
#include "src/render/RenderGame.h"

ActionReplay_tCutscene ActionReplay_cutscene = {};
Ren_tRender Act_renderCutscene = {};
int32_t bCutsceneEditorModeActive = 0;

void ActionReplay_Init()
{
    ActionReplay_cutscene = ActionReplay_tCutscene{};
}

void ActionReplay_SelectCutscene() {}

void ActionReplay_SelectHomeRunCutscene() {}

int ActionReplay_Start()
{
    return 0;
}

void ActionReplay_QueCancel() {}

void ActionReplay_EventRecorderUpdate() {}
