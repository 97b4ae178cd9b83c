#include "src/replay/ReplayGame.h"

#include "src/anim/Char.h"
#include "src/render/RenderGame.h"

namespace
{
// Something to point at: the stand-in has no scene records.
const int _iQueuedScene = 1;
}  // namespace

Cut_tCutscene Cut_cutscene = {};
ActionReplay_tCutscene ActionReplay_cutscene = {};
Replay_tReplay Replay_replay = {};
Ren_tRender Cut_renderCutscene = {};
Ren_tRender Act_renderCutscene = {};
int32_t bCutsceneEditorModeActive = 0;

void GameReplay_Init(Replay_tReplay* preplay)
{
    *preplay = Replay_tReplay{};
}

void CutScene_Init(Cut_tCutscene* pcutscene)
{
    *pcutscene = Cut_tCutscene{};
}

void ActionReplay_Init()
{
    ActionReplay_cutscene = ActionReplay_tCutscene{};
}

void CutScene_Enable() {}

namespace
{

int _bOnFieldCharacter(const Char_tCharacter* pcharacter)
{
    const Char_eType e = pcharacter != nullptr ? pcharacter->eType : CHAR_TYPE_NULL;
    return e == CHAR_TYPE_PLAYER || e == CHAR_TYPE_BASECOACH || e == CHAR_TYPE_UMP ? 1 : 0;
}

}  // namespace

int CutScene_IsCutsceneCharacter(const Char_tCharacter* pcharacter)
{
    return _bOnFieldCharacter(pcharacter);
}

int GameReplay_IsReplayCharacter(const Char_tCharacter* pcharacter)
{
    return _bOnFieldCharacter(pcharacter);
}

void GameReplay_DrawCursor(Ren_tRender*) {}

void CutScene_QueStartOfGame(int)
{
    Cut_cutscene.ppending = &_iQueuedScene;
}

void CutScene_QueStartOfInning()
{
    Cut_cutscene.ppending = &_iQueuedScene;
}

void CutScene_QueSubstitution(int)
{
    Cut_cutscene.ppending = &_iQueuedScene;
}

void CutScene_QueEndOfInning()
{
    Cut_cutscene.ppending = &_iQueuedScene;
}

void CutScene_QueEndOfGame(int, int)
{
    Cut_cutscene.ppending = &_iQueuedScene;
}

void CutScene_QueWalkBatter()
{
    Cut_cutscene.ppending = &_iQueuedScene;
}

void CutScene_QuePlayerWithAnOwie()
{
    Cut_cutscene.ppending = &_iQueuedScene;
}

void CutScene_SelectEndOfPlayQue() {}

void CutScene_Start()
{
    Cut_cutscene.ppending = nullptr;
}

void CutScene_Clear()
{
    Cut_cutscene.ppending = nullptr;
    Cut_cutscene.bHRQueued = 0;
}

int CutScene_bIsHRQueued()
{
    return Cut_cutscene.bHRQueued;
}

void Cutscene_SetEventEndOfHalf() {}

void Cutscene_EventRecorderUpdate() {}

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
