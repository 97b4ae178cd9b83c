// The create-a-player appearance page on the sample disc: a whole frame of the front end's movie
// (update and drawing into the software synthesizer) with the preview's body and bat posed and
// drawn, the identity page's frame for scale, and the preview's own share (its update and its
// drawing in the 3D shell camera).

#include <benchmark/benchmark.h>

#include "platform/gs/Gs.h"
#include "platform/gs/GsShow.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Mesh.h"
#include "src/render/ZUDRender.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/CreatePlayerScreens.h"
#include "src/shell/PreGame.h"
#include "tools/coldstart/ColdStart.h"

namespace
{

void _Frame()
{
    DMV_UpdateFlashButtons(nullptr);
    DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    AppDir_aModeTable[APPDIR_MODE_SHELLDMV].pfuncDraw(Mn_object.uiGameFrame, MN_TICK_SECONDS,
                                                      Mn_object.uiDrawFrame);
    Gs_EndFrame();
    ++Mn_object.uiDrawFrame;
}

// The program on the sample disc with the appearance page up for pool slot 0, its camera
// settled; once.
bool _AppearancePage()
{
    static int iState = 0;
    if (iState != 0)
        return iState == 1;
    iState = -1;
    bool bFinished = false;
    if (!ColdStart_Run("bench_shell", nullptr, 1, &bFinished) || !bFinished)
        return false;
    ClResource* pResources = Mn_GetResources();
    for (int i = 0; i < 1000 && pResources->initShell() == 0; ++i)
    {
    }
    Con_acontroller[0].iStatus = CON_STATUS_ATTACHED;
    DMV_DriverSetEcho(nullptr);
    PreG_InitTitle();
    for (int i = 0; i < 3000 && DMV_GetCurrentMenu() != dmvsym_Title_Scrn; ++i)
        _Frame();
    for (int i = 0; i < 1000 && pResources->loadCreatePlayerHeads() != 1; ++i)
    {
    }
    CreatePlayer_SetPlayer(_GetBuildAPlayerSlot(0));
    _createPlayerGuru.tTempPlayer.s8GEN_POSITION = 9;
    _LoadAPlayer();
    DMV_ForceMenuToMarker(nullptr, dmvsym_Rosters_CPAppearance_Menu);
    // The camera glides from its start to the stance's framing.
    for (int i = 0; i < 900; ++i)
        _Frame();
    if (DMV_GetCurrentMenu() != dmvsym_Rosters_CPAppearance_Menu ||
        _playerDrawInfo.bPlayerInited == 0)
        return false;
    iState = 1;
    return true;
}

void BM_AppearancePageFrame(benchmark::State& state)
{
    if (!_AppearancePage())
    {
        state.SkipWithError("the appearance page did not come up");
        return;
    }
    for (auto _ : state)
        _Frame();
}
BENCHMARK(BM_AppearancePageFrame)->Unit(benchmark::kMillisecond);

// The identity page of the same player: the front end's frame without a preview, for scale.
void BM_IdentityPageFrame(benchmark::State& state)
{
    if (!_AppearancePage())
    {
        state.SkipWithError("the appearance page did not come up");
        return;
    }
    DMV_ForceMenuToMarker(nullptr, dmvsym_Rosters_CPStats_Menu);
    for (int i = 0; i < 60; ++i)
        _Frame();
    for (auto _ : state)
        _Frame();
    DMV_ForceMenuToMarker(nullptr, dmvsym_Rosters_CPAppearance_Menu);
    for (int i = 0; i < 600; ++i)
        _Frame();
}
BENCHMARK(BM_IdentityPageFrame)->Unit(benchmark::kMillisecond);

// The preview alone: its animation and camera, then the body and bat drawn between the 2D
// scene's end and start.
void BM_PreviewPoseAndDraw(benchmark::State& state)
{
    if (!_AppearancePage())
    {
        state.SkipWithError("the appearance page did not come up");
        return;
    }
    for (auto _ : state)
    {
        CreatePlayer_Update();
        if (ZUDRender_BeginScene(Mn_pScene2DShell) == nullptr)
            continue;
        CMesh::BeginDraw();
        _DrawPlayer();
        CMesh::EndDraw();
        ZUDRender_EndScene(Mn_pScene2DShell);
        Gs_EndFrame();
    }
}
BENCHMARK(BM_PreviewPoseAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
