/*
 * Paints the current movie frame into the 2D shell scene and keeps a 0/1 flag for 3D shell
 * drawing, which lasts from a setter call until the next paint.
 */
#include "src/shell/ShellDMV.h"

#include "platform/rw/RwCamera.h"
#include "src/core/main/Main.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/render/ZUDRender.h"

namespace
{
int _b3DShellDrawn = 0;
}  // namespace

void ShellDMV_Set3DShellDrawn(int bDrawn)
{
    _b3DShellDrawn = bDrawn != 0 ? 1 : 0;
}

int ShellDMV_Get3DShellDrawn()
{
    return _b3DShellDrawn;
}

void ShellDMV_Paint2dShellDrawHandler(uint32_t, float, uint32_t)
{
    // Reset ahead of the early returns, so the flag drops even when no movie plays.
    _b3DShellDrawn = 0;
    if (DMV_IsMoviePlaying() == 0 || Mn_GetCamera2D() == nullptr)
    {
        return;
    }
    const RwRGBA clear = {0, 0, 0, 0};
    RwCameraClear(Mn_GetCamera2D(), &clear, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    if (ZUDRender_BeginScene(Mn_pScene2DShell) == nullptr)
    {
        return;
    }
    DMV_DrawHandler(nullptr);
    ZUDRender_EndScene(Mn_pScene2DShell);
    ZUDRender_DrawScene(Mn_pScene2DShell);
}
