#pragma once
// The two scroll bars of the statistics pages (clips dmvsym_scrollV1_floop and
// dmvsym_scrollV2_floop): a thumb sprite sized to the page's share of the total and placed by
// the position. Heights and positions are in any one unit the caller chooses.

#include "src/movie/DMVSymbols.h"

struct DMV_CallBackInfo;
struct DMV_SpriteInfo;

// Shows the bar with position 0; symbols other than the two bars are ignored.
void ScrollBar_Init(dmvSymbolType tSym, int iTotalHeight, int iPageHeight, int bVertical);
void ScrollBar_SetPos(dmvSymbolType tSym, int iPos);
// Scales and moves the thumb of the request; answers pSprite, or null (no thumb drawn) when the
// bar is unknown or hidden, its total is 0 or less, or the page is not smaller than the total.
DMV_SpriteInfo* ScrollBar_DrawThumb(dmvSymbolType tSym, DMV_SpriteInfo* pSprite);
// Screen handler: answers the thumb request (dmvsym_spriteInfoRequest of
// dmvsym_scrollThumb_floop) for the bar the statistics page names; null for anything else.
void* ScrollBar_ScrollHandler(DMV_CallBackInfo* pInfo);

// The bar's values (tests).
struct ScrollBar_tInfo
{
    int bShow;
    int iTotalHeight, iPageHeight;
    int bVertical;  // the track is the thumb's height (else its width)
    int iPos;
    int iSize;
    int iFlashTimer;  // not used
};
const ScrollBar_tInfo* ScrollBar_GetInfo(dmvSymbolType tSym);
