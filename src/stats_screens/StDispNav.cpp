// Moving over a statistics page: the cursor row inside the record window, the cursor column
// over the visible columns with the sideways scroll of the key list, the toggled column sets
// and the bars the movie draws for a page. Every move stops at the ends of the list and sounds
// only when what it moves changed.

#include <algorithm>

#include "src/movie/ScrollBar.h"
#include "src/shell/ShellGame.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

constexpr int _kEffectMoveUpDown = 5;  // sfk_menu_move_up_down

void _MoveSound(int bPlaySound)
{
    if (bPlaySound != 0)
        _PlaySound(_kEffectMoveUpDown);
}

int _RowCnt(const _tStatsPageInfo* p)
{
    return p->pRuler != nullptr ? p->pRuler->iRowCnt : 0;
}

int _ColumnCnt(const _tStatsPageInfo* p)
{
    return p->pRuler != nullptr ? p->pRuler->iColumnCnt : 0;
}

// Pages without column movement give -1 locked columns: none lock.
int _LockColumnCnt(const _tStatsPageInfo* p)
{
    return p->pRuler != nullptr ? std::max<int>(0, p->pRuler->iLockColumnCnt) : 0;
}

bool _IsPreGameSubScreen(dmvSymbolType s)
{
    return s == dmvsym_PreGameSub_Menu || s == dmvsym_PreGameSub2_Menu;
}

// The cursor row moved and the window scrolled by one move, without the heading skips.
int _ChangeRowOnce(int nStatsPage, _tStatsPageInfo* p, int nDelta, int bPlaySound)
{
    const int iRowCnt = _RowCnt(p);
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

// Whether the cursor of a pre-game substitution page must move on: the computer side's rows 0
// and 2 take no cursor, and on the other pages a heading (a row without a record) takes none.
// The answer is the move to repeat, 0 when the cursor may stay.
int _PreGameSkip(int nStatsPage, const _tStatsPageInfo* p, int nDelta)
{
    const int iCPU = Sub_GetPreGameSubCPUActive();
    // A move of 0 that must go on goes down: repeating 0 would never end.
    const int iOn = nDelta != 0 ? nDelta : 1;
    if (iCPU != 0 && iCPU == nStatsPage + 1)
    {
        if (p->nRow == 2)
            return iOn;
        if (p->nRow == 0)
            return 1;
        return 0;
    }
    if (StDisp_GetDisplayRecordCnt(nStatsPage) < 1)
        return 0;
    return StDisp_GetDisplayRecord(nStatsPage, p->nRow) == nullptr ? iOn : 0;
}

}  // namespace

int StDisp_SetRow(int nStatsPage, int iValue)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    p->nRow = int16_t(iValue);
    return p->nRow;
}

int StDisp_GetRow(int nStatsPage)
{
    return _Page(nStatsPage)->nRow;
}

int StDisp_ChangeRow(int nStatsPage, int nDelta, int bPlaySound)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    const int iOld = p->nRow;
    _ChangeRowOnce(nStatsPage, p, nDelta, bPlaySound);
    if (_IsPreGameSubScreen(p->nCurrentScreen))
    {
        // Headings are skipped; a skip that cannot get off a heading at one end of the list
        // turns back once, so a list of headings only ends on its first row. Each way is
        // bounded by the rows the list can hold.
        const int iLimit = 2 * (std::max(0, int(p->iRecordCnt)) + _RowCnt(p)) + 4;
        int nMove = _PreGameSkip(nStatsPage, p, nDelta);
        bool bTurned = false;
        for (int i = 0; nMove != 0 && i < iLimit; ++i)
        {
            const int iRowWas = p->nRow, iRecordWas = p->nRecord;
            _ChangeRowOnce(nStatsPage, p, nMove, bPlaySound);
            if (p->nRow == iRowWas && p->nRecord == iRecordWas)
            {
                if (bTurned)
                    break;
                bTurned = true;
                nMove = -nMove;
                continue;
            }
            nMove = _PreGameSkip(nStatsPage, p, nMove);
        }
    }
    if (p->nRow != iOld)
        _MoveSound(bPlaySound);
    return p->nRow;
}

int StDisp_ChangeRecordNoSound(int nStatsPage, int nDelta)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    _ForgetWalks();
    const int iWanted = p->nRecord + nDelta;
    StDisp_GetDisplayRecordCnt(nStatsPage);
    const int iRowCnt = _RowCnt(p);
    if (p->tScrollSym != dmvsym_Null)
        ScrollBar_Init(p->tScrollSym, p->iRecordCnt, iRowCnt, 1);
    const int iLast = std::max(0, p->iRecordCnt - iRowCnt);
    const int iNew = std::clamp(iWanted, 0, iLast);
    if (p->tScrollSym != dmvsym_Null)
        ScrollBar_SetPos(p->tScrollSym, iNew);
    if (iNew == p->nRecord)
        return 0;
    p->nRecord = int16_t(iNew);
    return 1;
}

int StDisp_ChangeRecord(int nStatsPage, int nDelta, int bPlaySound)
{
    const int bMoved = StDisp_ChangeRecordNoSound(nStatsPage, nDelta);
    if (bMoved != 0)
        _MoveSound(bPlaySound);
    return bMoved;
}

void StDisp_SetRecordNumber(int nStatsPage, int iValue)
{
    _Page(nStatsPage)->nRecord = int16_t(iValue);
}

int StDisp_GetRecordNumber(int nStatsPage, int iRow)
{
    return _Page(nStatsPage)->nRecord + iRow;
}

int StDisp_SetColumn(int nStatsPage, int iValue)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    p->nColumn = int8_t(iValue);
    return p->nColumn;
}

int StDisp_GetColumn(int nStatsPage)
{
    return _Page(nStatsPage)->nColumn;
}

int StDisp_GetField(int nStatsPage)
{
    return _Page(nStatsPage)->nField;
}

int StDisp_ChangeField(int nStatsPage, int nDelta, int bPlaySound)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    // At the largest scroll the list's last keys fill the ruler's last columns.
    const int iLast = std::max(0, _CountKeys(p->pPrintFields) - _ColumnCnt(p));
    const int iNew = std::clamp(p->nField + nDelta, 0, iLast);
    if (iNew != p->nField)
    {
        p->nField = int8_t(iNew);
        _MoveSound(bPlaySound);
    }
    return p->nField;
}

int StDisp_ChangeColumn(int nStatsPage, int nDelta, int bPlaySound)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    const int iOld = p->nColumn;
    if (nDelta > 0 && p->nField + p->nColumn + nDelta >= _CountKeys(p->pPrintFields))
        return p->nColumn;  // the list ends there
    const int iLock = _LockColumnCnt(p);
    const int iFirstSel = p->pRuler != nullptr ? p->pRuler->iFirstSelCol : 0;
    int iColumn = p->nColumn + nDelta;
    if (iColumn < 0 && p->nField == 0)
        iColumn = 0;
    else if (iColumn < iLock)
    {
        const int iFieldWas = p->nField;
        StDisp_ChangeField(nStatsPage, iColumn - iLock, bPlaySound);
        if (p->nField != iFieldWas)
            iColumn = iLock;  // the cursor stays on the first scrolling column
        else if (iColumn < iFirstSel)
            iColumn = iFirstSel;
    }
    else if (iColumn >= _ColumnCnt(p))
    {
        StDisp_ChangeField(nStatsPage, 1, bPlaySound);
        iColumn = _ColumnCnt(p) - 1;
    }
    p->nColumn = int8_t(iColumn);
    if (p->nColumn != iOld)
        _MoveSound(bPlaySound);
    return p->nColumn;
}

int StDisp_GetToggleFieldInx(int nStatsPage)
{
    const _tStatsPageInfo* p = _Page(nStatsPage);
    return p->pToggleFields != nullptr ? p->pToggleFields->iInx : 0;
}

void StDisp_TogglePrintFields(int nStatsPage, int bPlaySound)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    if (_tToggleFields* t = p->pToggleFields)
    {
        // The record's size is the table's; a set outside its five lists is never taken.
        const int iSize = std::clamp<int>(t->iSize, 1, 5);
        const int iNext = (t->iInx + 1) % iSize;
        if (iNext != t->iInx && t->pFields[iNext] != nullptr)
        {
            t->iInx = iNext;
            p->pPrintFields = t->pFields[iNext];
            _MoveSound(bPlaySound);
        }
    }
    const int k = _CountKeys(p->pPrintFields);
    if (p->nField + _ColumnCnt(p) >= k)
        p->nField = int8_t(k - _ColumnCnt(p));
    if (p->nField < 0)
        p->nField = 0;
    if (p->nColumn + p->nField >= k)
        p->nColumn = int8_t(std::max(0, k - p->nField - 1));  // an empty set keeps column 0
    const dmvSymbolType s = p->nCurrentScreen;
    if (s == dmvsym_Franchise_PlayerStats_Menu || s == dmvsym_Season_PlayerStats_Menu ||
        s == dmvsym_Trny_Player_Stats_Menu || s == dmvsym_Player_Stats_Menu)
        StDisp_SetTeam(nStatsPage, p->iTeamInx);
}

void StDisp_SetScrollBar(int nStatsPage, dmvSymbolType tScrollSym)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    if (p->pRuler == nullptr)
        return;
    StDisp_GetDisplayRecordCnt(nStatsPage);
    p->tScrollSym = tScrollSym;
    ScrollBar_Init(tScrollSym, p->iRecordCnt, p->pRuler->iRowCnt, 1);
}

void StDisp_SetRowBar(int nStatsPage, dmvSymbolType sym)
{
    _Page(nStatsPage)->tRowSym = sym;
}

void StDisp_SetColumnBar(int nStatsPage, dmvSymbolType sym)
{
    _Page(nStatsPage)->tColSym = sym;
}
