#include "src/shell/Hud.h"

namespace
{
RwCamera* _pCamera2d = nullptr;
}

int Hud_InitModule(RwCamera* pCamera2d)
{
    _pCamera2d = pCamera2d;
    return 1;
}

RwCamera* Hud_GetCamera2D()
{
    return _pCamera2d;
}

void HUD_Pause_OnEntryHandler()
{
}

void HUD_Pause_OnExitHandler()
{
}

void HUD_Pause_UpdateHandler(uint32_t, float)
{
}
