// The scroll-bar thumbs' screen handler: the statistics pages say which bar a request is for.

#include "src/movie/DMV.h"
#include "src/movie/ScrollBar.h"
#include "src/stats_screens/StDisp.h"

void* ScrollBar_ScrollHandler(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr || pInfo->action != dmvsym_spriteInfoRequest ||
        pInfo->field != dmvsym_scrollThumb_floop)
        return nullptr;
    const dmvSymbolType tSym = StDisp_GetScrollSymbol(pInfo);
    if (tSym == dmvsym_Null)
        return nullptr;
    return ScrollBar_DrawThumb(tSym, DMV_SpriteOf(pInfo));
}
