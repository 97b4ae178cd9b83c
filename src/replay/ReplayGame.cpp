#include "src/replay/ReplayGame.h"

#include "src/anim/Char.h"
#include "src/render/RenderGame.h"

ActionReplay_tCutscene ActionReplay_cutscene = {};
Replay_tReplay Replay_replay = {};
Ren_tRender Act_renderCutscene = {};
int32_t bCutsceneEditorModeActive = 0;

void GameReplay_Init(Replay_tReplay* preplay)
{
    *preplay = Replay_tReplay{};
}

void ActionReplay_Init()
{
    ActionReplay_cutscene = ActionReplay_tCutscene{};
}

namespace
{

int _bOnFieldCharacter(const Char_tCharacter* pcharacter)
{
    const Char_eType e = pcharacter != nullptr ? pcharacter->eType : CHAR_TYPE_NULL;
    return e == CHAR_TYPE_PLAYER || e == CHAR_TYPE_BASECOACH || e == CHAR_TYPE_UMP ? 1 : 0;
}

}  // namespace

int GameReplay_IsReplayCharacter(const Char_tCharacter* pcharacter)
{
    return _bOnFieldCharacter(pcharacter);
}

void GameReplay_DrawCursor(Ren_tRender*) {}

void ActionReplay_SelectCutscene() {}

void ActionReplay_SelectHomeRunCutscene() {}

int ActionReplay_Start()
{
    return 0;
}

void ActionReplay_QueCancel() {}

void ActionReplay_EventRecorderUpdate() {}

void GameReplay_StartRecorder()
{
    Replay_replay.bRecording = 1;
    Replay_replay.iFrame = 0;
}

void GameReplay_StopRecorder()
{
    Replay_replay.bRecording = 0;
}

void GameReplay_RequestReplayBlock() {}

void Replay_Update(Replay_tReplay*, float) {}
