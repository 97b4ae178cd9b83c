// The save and load screens' list page: a title row and the window of saves the slot shows,
// each laid out by the slot's ruler, with a row for a new save on the save screens.

#include "src/stats_screens/StDisp.h"

#include "src/core/save/SaveList.h"
#include "src/core/save/SaveLoad.h"
#include "src/stats_screens/StDispInternal.h"

#include <cstdio>
#include <cstring>

namespace
{
// Past this many records a missing save is a gap in the window, not the list's end.
constexpr int _kListedSaveMax = 25;

// Appends a text to pStr, cut where the buffer ends.
void _Append(char* pStr, unsigned int nStrLen, const char* pText)
{
    const size_t n = std::strlen(pStr);
    if (n + 1 < nStrLen)
        std::snprintf(pStr + n, nStrLen - n, "%s", pText);
}
}  // namespace

void _MakeSaveScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                     dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    char aLine[StDisp_kLineBytes];
    if (nField == dmvsym_StatsTitle_Field)
    {
        StDisp_PrintFormattedString(aLine, sizeof(aLine), "SAVE\tDATE\tKB\tTYPE", pSPage->pRuler);
        _Append(pStr, nStrLen, aLine);
        return;
    }
    if (nField != dmvsym_StatsDisp_Field)
        return;
    const int iRowCnt = pSPage->pRuler != nullptr ? pSPage->pRuler->iRowCnt : 0;
    bool bEmptySlot = false;
    for (int r = 0; r < iRowCnt; ++r)
    {
        const int n = pSPage->nRecord + r;
        const SaveLoad_tSavedGame* pSave = SaveGame_GetSlot(n);
        if (pSave == nullptr)
        {
            if (n < _kListedSaveMax)
            {
                bEmptySlot = true;
                break;
            }
            continue;
        }
        char aDate[64] = {};
        SaveLoad_FormatFileDate(pSave->u64LastWriteTime, aDate, sizeof(aDate));
        char aCells[160];
        std::snprintf(aCells, sizeof(aCells), "%.*s\t%s\t%d\t%s", int(sizeof(pSave->cFileName) - 1),
                      pSave->cFileName + 1, aDate, int(pSave->u32FileSizeBlocks),
                      SaveGame_GetSaveTypeName(pSave));
        StDisp_PrintFormattedString(aLine, sizeof(aLine), aCells, pSPage->pRuler);
        _Append(pStr, nStrLen, aLine);
    }
    const dmvSymbolType s = pSPage->nCurrentScreen;
    if (bEmptySlot && s != dmvsym_Load_Menu && s != dmvsym_Rosters_Load_Menu)
        _Append(pStr, nStrLen, "Empty\n");
}
