// The statistics pages' scroll-bar thumbs.

#include "src/movie/ScrollBar.h"

#include <cmath>

#include "src/movie/DMV.h"
#include "src/core/math/Vector.h"

namespace
{

// Entry = symbol - dmvsym_scrollV1_floop. Kept until the next ScrollBar_Init.
ScrollBar_tInfo _aInfo[2] = {};

ScrollBar_tInfo* _Bar(dmvSymbolType tSym)
{
    const int i = int(tSym) - int(dmvsym_scrollV1_floop);
    return i >= 0 && i < 2 ? &_aInfo[i] : nullptr;
}

// Halves round up, also below zero (a cast would round -74.5 to -74 and push the thumb a
// pixel down whenever the thumb shrinks by an odd number of pixels).
int _Round(float v)
{
    return int(std::floor(v + 0.5f));
}

}  // namespace

void ScrollBar_Init(dmvSymbolType tSym, int iTotalHeight, int iPageHeight, int bVertical)
{
    ScrollBar_tInfo* p = _Bar(tSym);
    if (p == nullptr)
        return;
    p->bShow = 1;
    p->iTotalHeight = iTotalHeight;
    p->iPageHeight = iPageHeight;
    p->bVertical = bVertical;
    p->iPos = 0;
    p->iSize = 0;
}

void ScrollBar_SetPos(dmvSymbolType tSym, int iPos)
{
    if (ScrollBar_tInfo* p = _Bar(tSym))
        p->iPos = iPos;
}

const ScrollBar_tInfo* ScrollBar_GetInfo(dmvSymbolType tSym)
{
    return _Bar(tSym);
}

DMV_SpriteInfo* ScrollBar_DrawThumb(dmvSymbolType tSym, DMV_SpriteInfo* pSprite)
{
    const ScrollBar_tInfo* p = _Bar(tSym);
    if (p == nullptr || pSprite == nullptr || !p->bShow || p->iTotalHeight <= 0 ||
        p->iPageHeight >= p->iTotalHeight)
        return nullptr;
    Vector2_structVector size = {0.0f, 0.0f}, centre = {0.0f, 0.0f};
    DMV_GetSpriteSize(pSprite, &size);
    DMV_GetSpriteRawCenter(pSprite, &centre);
    const float fTrack = p->bVertical ? size.fY : size.fX;
    const float s = float(p->iPageHeight) / float(p->iTotalHeight);
    const float fOffset = fTrack * float(p->iPos) / float(p->iTotalHeight);
    DMV_ScaleSprite(pSprite, 1.0f, s);
    // The track's top edge stays put at position 0 whatever the thumb's reference point.
    const int iDown =
        _Round(fOffset) + _Round((fTrack * s - fTrack) / 2.0f) + _Round((1.0f - s) * centre.fY);
    DMV_ChangeSpritePosition(pSprite, 0.0f, float(iDown));
    return pSprite;
}
