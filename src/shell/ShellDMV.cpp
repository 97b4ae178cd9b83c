#include "src/shell/ShellDMV.h"

#include "platform/rw/RwCamera.h"
#include "src/core/main/Main.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/render/ZUDRender.h"

void ShellDMV_Paint2dShellDrawHandler(uint32_t, float, uint32_t)
{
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
