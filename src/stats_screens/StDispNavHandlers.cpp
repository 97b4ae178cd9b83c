// The statistics pages' common message handler, a member of the shell and pause handler lists:
// the scroll-bar thumb, the column-highlight bar, the row-highlight bar with the up and down
// buttons, the column arrows and the sort button of every page; and the slot stack that keeps
// all four pages around a nested screen.

#include <algorithm>
#include <iterator>

#include "platform/kernel/Diag.h"
#include "src/core/math/Matrix.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/ScrollBar.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

constexpr int _kEffectMoveUpDown = 5;  // sfk_menu_move_up_down
// Added to the column bar's width: a centred column's bar reaches past its neighbours' halves,
// a left- or right-aligned one stops short of the next column.
constexpr int _iCenterAlignMargin = 8;
constexpr int _iLeftAlignMargin = -20;
// The column-bar film loop's own width in pixels.
constexpr int _kColumnBarWidth = 40;

constexpr int _kStackLevels = 4;

// Cleared by StDisp_ClearStack; each level is a whole copy of the four pages.
struct _tStatsStack
{
    _tStatsPageInfo aLevels[_kStackLevels][StDisp_kSlotCnt];
    int iStackTop;  // saved levels, 0..4
    int bQueuePop;  // a pop waits for the next start of a screen
} _stack = {};

int _SlotOf(const _tStatsPageInfo* p)
{
    return int(p - _aStatsDisplayInfoTab);
}

// The screens whose sort button sorts the shown list.
constexpr dmvSymbolType _aSortScreens[] = {
    dmvsym_Season_Sub2_Menu,
    dmvsym_Season_TradeRoster_Menu,
    dmvsym_Franchise_Player_Progress_Menu,
    dmvsym_Franchise_MidSeasonFA_Menu,
    dmvsym_Franchise_CoachSigning_Menu,
    dmvsym_Franchise_OffSeasonHireCoaches_Menu,
    dmvsym_Franchise_RookieDraft_Menu,
    dmvsym_Franchise_Coaches_Scouts_Menu,
    dmvsym_Trny_Rosters_Menu,
    dmvsym_Season_PitcherRotation_Menu,
    dmvsym_Trny_PitcherRotation_Menu,
    dmvsym_Franchise_PitcherRotation_Menu,
    dmvsym_Franchise_Rosters_Menu,
    dmvsym_Season_Rosters_Menu,
    dmvsym_Rosters_EditRoster_Menu,
    dmvsym_KSC_Stats_Menu,
    dmvsym_UR_Stats_Menu,
    dmvsym_UserRecords_Menu,
    dmvsym_Season_FreeAgent_Menu,
    dmvsym_Franchise_Free_Agent_Draft_Menu,
    dmvsym_Season_Major_Roster,
    dmvsym_Season_Minor_Roster,
    dmvsym_Franchise_Major_Roster,
    dmvsym_Franchise_Minor_Roster,
    dmvsym_Franchise_Contracts_Menu,
    dmvsym_Season_Draft_Roster_Menu,
    dmvsym_Franchise_Draft_Menu,
    dmvsym_Season_UserDraft_Menu,
    dmvsym_Season_TeamStats_Menu,
    dmvsym_Franchise_TeamStats_Menu,
    dmvsym_Trny_Team_Stats_Menu,
    dmvsym_Team_Stats_Menu,  // the exhibition twin of the team statistics pages
    dmvsym_Season_PostPlayerStats_Menu,
    dmvsym_Franchise_PostPlayerStats_Menu,
    dmvsym_Franchise_PlayerStats_Menu,
    dmvsym_Season_PlayerStats_Menu,
    dmvsym_Trny_Player_Stats_Menu,
    dmvsym_Player_Stats_Menu,  // the exhibition twin of the player statistics pages
};
static_assert(sizeof(_aSortScreens) / sizeof(_aSortScreens[0]) == 38);

using _tHandler = void* (*)(DMV_CallBackInfo*);

// The slot's own sort re-applied: sorting twice by the same column reverses and restores the
// direction, so the shared order ends on that slot's key and direction.
void _Resort(int nStatsPage)
{
    const int iColumn = _aStatsDisplayInfoTab[nStatsPage].iLastSortColumn;
    StDisp_SortByFixedColumn(nStatsPage, iColumn);
    StDisp_SortByFixedColumn(nStatsPage, iColumn);
}

}  // namespace

_tStatsPageInfo* _GetScrollPage(DMV_CallBackInfo* cbInfo)
{
    if (cbInfo == nullptr || cbInfo->action != dmvsym_spriteInfoRequest)
        return nullptr;
    DMV_SpriteInfo* pSprite = DMV_SpriteOf(cbInfo);
    DMV_structObj* pObj = pSprite != nullptr ? pSprite->void_op : nullptr;
    if (pObj == nullptr)
        return nullptr;
    for (_tStatsPageInfo& page : _aStatsDisplayInfoTab)
    {
        const dmvSymbolType sym = page.tScrollSym;
        if (sym == dmvsym_Null)
            continue;
        if (DMV_ObjectIsADecendent(pObj, sym) != 0)
            return &page;
        // The first bar is the page's when the object lies outside the second one.
        if (sym == dmvsym_scrollV1_floop &&
            DMV_ObjectIsADecendent(pObj, dmvsym_scrollV2_floop) == 0)
            return &page;
    }
    return nullptr;
}

_tStatsPageInfo* _GetColumnPage(DMV_CallBackInfo* cbInfo)
{
    if (cbInfo == nullptr)
        return nullptr;
    if (_aStatsDisplayInfoTab[0].nCurrentScreen == dmvsym_Season_TradeRoster_Menu)
        return &_aStatsDisplayInfoTab[_dispOppStats != 0 ? 1 : 0];
    for (_tStatsPageInfo& page : _aStatsDisplayInfoTab)
        if (page.tColSym != dmvsym_Null && page.tColSym == cbInfo->field)
            return &page;
    return nullptr;
}

_tStatsPageInfo* _GetColArrowPage(DMV_CallBackInfo* cbInfo)
{
    if (cbInfo == nullptr || cbInfo->action != dmvsym_spriteInfoRequest)
        return nullptr;
    for (_tStatsPageInfo& page : _aStatsDisplayInfoTab)
        if ((page.tLColArrowSym != dmvsym_Null && page.tLColArrowSym == cbInfo->field) ||
            (page.tRColArrowSym != dmvsym_Null && page.tRColArrowSym == cbInfo->field))
            return &page;
    return nullptr;
}

int _IsColumnMsg(DMV_CallBackInfo* cbInfo)
{
    return cbInfo != nullptr && cbInfo->action == dmvsym_filmLoopInfoRequest &&
                   cbInfo->field == dmvsym_ColumnBack_Pix && _GetColumnPage(cbInfo) != nullptr
               ? 1
               : 0;
}

int _IsColArrowMsg(DMV_CallBackInfo* cbInfo)
{
    return _GetColArrowPage(cbInfo) != nullptr ? 1 : 0;
}

dmvSymbolType StDisp_GetScrollSymbol(DMV_CallBackInfo* pInfo)
{
    const _tStatsPageInfo* p = _GetScrollPage(pInfo);
    return p != nullptr ? p->tScrollSym : dmvsym_Null;
}

void* StDisp_RowHandler(DMV_CallBackInfo* cbInfo)
{
    if (cbInfo == nullptr)
        return nullptr;
    for (_tStatsPageInfo& page : _aStatsDisplayInfoTab)
    {
        if (page.nCurrentScreen != cbInfo->subSectionID)
            continue;
        const int nSlot = page.iScreenInx;
        switch (cbInfo->action)
        {
        case dmvsym_intDataRequest:
            if (page.tRowSym != dmvsym_Null && cbInfo->field == page.tRowSym)
                return DMV_AnswerInt(page.bRowHandledByScreen != 0 ? -1 : StDisp_GetRow(nSlot));
            break;
        case dmvsym_upButton:
        case dmvsym_downButton:
            // The screen's own handlers still see the button: no answer.
            if (cbInfo->field == page.nCurrentScreen && page.bRowHandledByScreen == 0)
                StDisp_ChangeRow(nSlot, cbInfo->action == dmvsym_upButton ? -1 : 1,
                                 page.bPlaySound);
            break;
        default: break;
        }
    }
    return nullptr;
}

void* StDisp_ColumnHandler(DMV_CallBackInfo* cbInfo)
{
    if (_IsColumnMsg(cbInfo) == 0)
        return nullptr;
    const _tStatsPageInfo* p = _GetColumnPage(cbInfo);
    const _tRuler* r = p->pRuler;
    if (r == nullptr || p->bColHandledByScreen != 0 || r->iColumnCnt - r->iFirstSelCol < 2)
        return nullptr;
    const int nColumns = std::min<int>(r->iColumnCnt, 14);
    const int c = p->nColumn;
    if (c < 0 || c >= nColumns)
        return nullptr;
    const int16_t* x = r->aiColumnPositions;
    const int8_t a = r->aiColumnAlignment[c];
    int w = 999;
    if (c > 0 && a == 0)
        w = x[c] - x[c - 1];
    if (c < nColumns - 1)
        w = std::min(w, x[c + 1] - x[c]);
    w += a == 0 ? _iCenterAlignMargin : _iLeftAlignMargin;
    if (w <= 0)
        return nullptr;
    DMV_FilmLoopInfo* pLoop = DMV_FilmLoopOf(cbInfo);
    if (pLoop == nullptr)
        return nullptr;
    if (pLoop->m_pPlaceObject != nullptr)
    {
        Matrix3x3_tMatrix* m = &pLoop->m_pPlaceObject->m_matMatrix;
        Matrix3x3_TransXY(m, float(x[c]), 0.0f);
        Matrix3x3_ScaleXY(m, float(w) / float(_kColumnBarWidth), 1.0f);
        if (a == -1)
            Matrix3x3_TransXY(m, float(w / 2 - 2), 0.0f);
        else if (a == 1)
            Matrix3x3_TransXY(m, float(-(w / 2)), 0.0f);
    }
    return pLoop;
}

void* StDisp_ColArrowHandler(DMV_CallBackInfo* cbInfo)
{
    _tStatsPageInfo* p = _GetColArrowPage(cbInfo);
    if (p == nullptr)
        return nullptr;
    const int nSlot = _SlotOf(p);
    if (cbInfo->field == p->tLColArrowSym)
        return p->nField != 0 ? static_cast<void*>(DMV_SpriteOf(cbInfo)) : nullptr;
    // The right arrow shows while one more step of the scroll would move the list: the step is
    // tried and taken back at once, without sound.
    const int iField = p->nField;
    if (StDisp_ChangeField(nSlot, 1, 0) == iField)
        return nullptr;
    StDisp_ChangeField(nSlot, -1, 0);
    return DMV_SpriteOf(cbInfo);
}

void* _Sort_CBH(DMV_CallBackInfo* cbInfo)
{
    if (cbInfo == nullptr || cbInfo->action != dmvsym_sortButton)
        return nullptr;
    if (std::find(std::begin(_aSortScreens), std::end(_aSortScreens), cbInfo->field) ==
        std::end(_aSortScreens))
        return nullptr;
    _PlaySound(_kEffectMoveUpDown);
    int nSlot = 0;
    if (cbInfo->field == dmvsym_Season_TradeRoster_Menu)
        nSlot = _dispOppStats != 0 ? 1 : 0;
    else if (cbInfo->field == dmvsym_Season_Sub2_Menu)
        nSlot = 1;
    const _tStatsPageInfo* p = &_aStatsDisplayInfoTab[nSlot];
    const int iLock = p->pRuler != nullptr ? p->pRuler->iLockColumnCnt : 0;
    const int iIndex = p->nColumn >= iLock ? p->nColumn + p->nField : p->nColumn;
    StDisp_SortByFixedColumn(nSlot, iIndex);
    return DMV_AnswerVeto();
}

void* StDisp_MsgHandler(DMV_CallBackInfo* cbInfo)
{
    static constexpr _tHandler _aMsgHandlers[] = {ScrollBar_ScrollHandler, StDisp_ColumnHandler,
                                                  StDisp_RowHandler, StDisp_ColArrowHandler,
                                                  _Sort_CBH};
    if (cbInfo == nullptr)
        return nullptr;
    for (_tHandler pfHandler : _aMsgHandlers)
        if (void* pAnswer = pfHandler(cbInfo))
            return pAnswer;
    if (cbInfo->action == dmvsym_startOfScreen && _stack.bQueuePop != 0)
    {
        StDisp_PopScreens();
        _stack.bQueuePop = 0;
    }
    return nullptr;
}

void StDisp_ClearStack()
{
    _stack.iStackTop = 0;
}

void StDisp_PushScreens()
{
    if (_stack.iStackTop >= _kStackLevels)
    {
        DIAG("statistics slot stack full (%d levels): push ignored", _kStackLevels);
        return;
    }
    std::copy(std::begin(_aStatsDisplayInfoTab), std::end(_aStatsDisplayInfoTab),
              _stack.aLevels[_stack.iStackTop]);
    ++_stack.iStackTop;
}

void StDisp_PopScreens()
{
    if (_stack.iStackTop <= 0)
    {
        DIAG("statistics slot stack empty: pop ignored");
        return;
    }
    --_stack.iStackTop;
    std::copy(std::begin(_stack.aLevels[_stack.iStackTop]),
              std::end(_stack.aLevels[_stack.iStackTop]), _aStatsDisplayInfoTab);
    // The restored walks were made over an order the nested screens may have changed.
    _ForgetWalks();
    if (_aStatsDisplayInfoTab[0].nCurrentScreen == dmvsym_Season_TradeRoster_Menu)
    {
        const int nSlot = _dispOppStats != 0 ? 1 : 0;
        if (_aStatsDisplayInfoTab[nSlot].iLastSortColumn >= 0)
            _Resort(nSlot);
        return;
    }
    for (int i = 0; i < StDisp_kSlotCnt; ++i)
    {
        const _tStatsPageInfo& page = _aStatsDisplayInfoTab[i];
        if (page.iLastSortColumn >= 0)
        {
            _Resort(i);
            return;
        }
        if (page.tScrollSym != dmvsym_Null && page.pRuler != nullptr)
            ScrollBar_Init(page.tScrollSym, page.iRecordCnt, page.pRuler->iRowCnt, 1);
    }
}

void StDisp_QueuePopScreens()
{
    _stack.bQueuePop = 1;
}
