// The least of the statistics navigation that the pages use until it is built: the cursor row
// and the record window of a slot (kept within the slot's list), the column, the scroll bar's
// symbol (and which bar a thumb request belongs to) and fitted names.

#include "src/stats_screens/StDisp.h"

#include "src/stats_screens/StDispInternal.h"
#include "src/movie/DMVRuntime.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
char _aFitted[64] = {};
}  // namespace

int StDisp_GetRow(int nStatsPage)
{
    return _Page(nStatsPage)->nRow;
}

int StDisp_GetRecordNumber(int nStatsPage, int iRow)
{
    return _Page(nStatsPage)->nRecord + iRow;
}

int StDisp_ChangeRow(int nStatsPage, int nDelta, int bPlaySound)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    const int iRowCnt = p->pRuler != nullptr ? p->pRuler->iRowCnt : 0;
    int iRow = p->nRow + nDelta;
    if (iRow >= iRowCnt)
    {
        StDisp_ChangeRecord(nStatsPage, iRow - iRowCnt + 1, bPlaySound);
        iRow = iRowCnt - 1;
    }
    else if (iRow < 0)
    {
        StDisp_ChangeRecord(nStatsPage, iRow, bPlaySound);
        iRow = 0;
    }
    const int c = StDisp_GetDisplayRecordCnt(nStatsPage);
    if (c < 1)
        iRow = 0;
    else if (iRow >= c)
    {
        StDisp_ChangeRecord(nStatsPage, -999, bPlaySound);
        iRow = c - 1;
    }
    p->nRow = int16_t(std::max(iRow, 0));
    return p->nRow;
}

int StDisp_ChangeRecord(int nStatsPage, int nDelta, int)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    _ForgetWalks();
    const int iWanted = p->nRecord + nDelta;
    StDisp_GetDisplayRecordCnt(nStatsPage);
    const int iRowCnt = p->pRuler != nullptr ? p->pRuler->iRowCnt : 0;
    const int iLast = std::max(0, p->iRecordCnt - iRowCnt);
    const int iNew = std::clamp(iWanted, 0, iLast);
    if (iNew == p->nRecord)
        return 0;
    p->nRecord = int16_t(iNew);
    return 1;
}

int StDisp_SetColumn(int nStatsPage, int iValue)
{
    _Page(nStatsPage)->nColumn = int8_t(iValue);
    return iValue;
}

void StDisp_SetScrollBar(int nStatsPage, dmvSymbolType tScrollSym)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    if (p->pRuler == nullptr)
        return;
    StDisp_GetDisplayRecordCnt(nStatsPage);
    p->tScrollSym = tScrollSym;
}

const char* StDisp_PrintName(const char* pText, int iWidth)
{
    const size_t nFit = std::min(sizeof(_aFitted) - 1, size_t(std::max(iWidth, 0) / 10));
    std::snprintf(_aFitted, sizeof(_aFitted), "%.*s", int(nFit), pText != nullptr ? pText : "");
    return _aFitted;
}

dmvSymbolType StDisp_GetScrollSymbol(DMV_CallBackInfo* pInfo)
{
    // The bar clip that holds the requested thumb, when a slot has set that bar up.
    DMV_SpriteInfo* pSprite = pInfo != nullptr ? DMV_SpriteOf(pInfo) : nullptr;
    const DMV_structObj* pObj = pSprite != nullptr ? pSprite->void_op : nullptr;
    for (int iDepth = 0; pObj != nullptr && iDepth < 16; ++iDepth)
    {
        const dmvSymbolType name = pObj->placeObject.iNameSymb;
        if (name == dmvsym_scrollV1_floop || name == dmvsym_scrollV2_floop)
        {
            for (int i = 0; i < StDisp_kSlotCnt; ++i)
                if (_Page(i)->tScrollSym == name)
                    return name;
            return dmvsym_Null;
        }
        pObj = pObj->pParentScore != nullptr ? pObj->pParentScore->pParentObj : nullptr;
    }
    return dmvsym_Null;
}
