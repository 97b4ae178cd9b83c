// The least of the statistics display that the save and load screens use: the selected row
// of each display slot and the save-list page.

#include "src/stats_screens/StDisp.h"

#include "src/core/save/SaveList.h"
#include "src/core/save/SaveLoad.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace
{

constexpr int _kSlots = 4;

// Cleared by StDisp_SetScreen on slot 0.
struct _tSlot
{
    int nScreen;
    int iRow;
    int iRecord;
};
_tSlot _aSlots[_kSlots] = {};
char _aFitted[64] = {};

_tSlot* _Slot(int nStatsPage)
{
    return nStatsPage >= 0 && nStatsPage < _kSlots ? &_aSlots[nStatsPage] : nullptr;
}

int _Step(int iValue, int iStep, int iClamp)
{
    return std::clamp(iValue + iStep, 0, std::max(iClamp - 1, 0));
}

}  // namespace

void StDisp_SetScreen(int nStatsPage, int nScreen, int)
{
    if (nStatsPage == 0)
        std::fill(std::begin(_aSlots), std::end(_aSlots), _tSlot{});
    if (_tSlot* p = _Slot(nStatsPage))
        *p = {nScreen, 0, 0};
}

int StDisp_GetScreen(int nStatsPage)
{
    const _tSlot* p = _Slot(nStatsPage);
    return p != nullptr ? p->nScreen : 0;
}

int StDisp_GetRow(int nStatsPage)
{
    const _tSlot* p = _Slot(nStatsPage);
    return p != nullptr ? p->iRow : 0;
}

int StDisp_GetRecordNumber(int nStatsPage, int iRow)
{
    const _tSlot* p = _Slot(nStatsPage);
    return p != nullptr ? p->iRecord + iRow : iRow;
}

void StDisp_ChangeRow(int nStatsPage, int iStep, int iClamp)
{
    if (_tSlot* p = _Slot(nStatsPage))
        p->iRow = _Step(p->iRow, iStep, iClamp);
}

void StDisp_ChangeRecord(int nStatsPage, int iStep, int iClamp)
{
    if (_tSlot* p = _Slot(nStatsPage))
        p->iRecord = _Step(p->iRecord, iStep, iClamp);
}

void StDisp_SetScrollBar(int, DMV_FilmLoopInfo*) {}

const char* StDisp_PrintName(const char* pText, int iWidth)
{
    const size_t nFit = std::min(sizeof(_aFitted) - 1, size_t(std::max(iWidth, 0) / 10));
    std::snprintf(_aFitted, sizeof(_aFitted), "%.*s", int(nFit), pText != nullptr ? pText : "");
    return _aFitted;
}

int _MakeSaveScreen(char* pOut, unsigned int u32Size, int bSaveScreen)
{
    if (pOut == nullptr || u32Size == 0)
        return 0;
    pOut[0] = '\0';
    size_t n = 0;
    // Appends a line, cut where the buffer ends.
    auto add = [&](const char* pLine)
    {
        const int iWritten = std::snprintf(pOut + n, u32Size - n, "%s\n", pLine);
        n = std::min<size_t>(n + size_t(std::max(iWritten, 0)), u32Size - 1);
    };
    add("SAVE\tDATE\tKB\tTYPE");
    for (int i = 0; i < SaveGame_GetDisplayedSaveCnt(); ++i)
    {
        const SaveLoad_tSavedGame* pSave = SaveGame_GetSlot(i);
        if (pSave == nullptr)
            break;
        char aDate[40] = {};
        SaveLoad_FormatFileDate(pSave->u64LastWriteTime, aDate, sizeof(aDate));
        char aLine[128];
        std::snprintf(aLine, sizeof(aLine), "%s\t%s\t%d\t%s",
                      pSave->cFileName[0] != '\0' ? pSave->cFileName + 1 : "", aDate,
                      int(pSave->u32FileSizeBlocks), SaveGame_GetSaveTypeName(pSave));
        add(aLine);
    }
    if (bSaveScreen)
        add("Empty");
    return int(n);
}
