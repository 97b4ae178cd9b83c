// The screens' navigation: intro, hold, advance and exit keep the movie's own history words and
// move its main timeline; an advance records the focused button's name. Code forces screens
// through the same advance.

#include "platform/kernel/Diag.h"
#include "src/movie/ActionScript.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"

namespace
{

DMV_structScore* _MainTimeline(DMV_structMovie* pMovie)
{
    return pMovie != nullptr ? pMovie->pScoreHead : nullptr;
}

dmvSymbolType _FocusedName(const DMV_structMovie* pMovie)
{
    const DMV_structScore* pButton = pMovie->pCurrentButton;
    return pButton != nullptr && pButton->pParentObj != nullptr
               ? pButton->pParentObj->placeObject.iNameSymb
               : dmvsym_Null;
}

// A full history drops the word without a sign, so a caller whose words must stay paired checks
// the room first, as _DoAdvance does.
void _HistoryPush(DMV_structMovie* pMovie, uint32_t uiWord)
{
    if (pMovie->playStackTop < DMV_kPlayStackWords)
        pMovie->playStack[pMovie->playStackTop++] = uiWord;
}

uint32_t _HistoryPop(DMV_structMovie* pMovie)
{
    return pMovie->playStackTop > 0 ? pMovie->playStack[--pMovie->playStackTop] : 0;
}

// The main timeline's next frame becomes a frame value (a marker symbol or a number), keeping
// its play state. It is taken at the next update, after the screen left has had its end.
void _MainTo(DMV_structMovie* pMovie, const CActionData& where)
{
    DMV_structScore* pMain = _MainTimeline(pMovie);
    if (pMain == nullptr)
        return;
    // DMV_SCORE_JUMPPENDING would make _UpdateScoreBody take the jump within the same update. Only
    // a flag raised by this call is dropped; one set earlier belongs to another jump and stays.
    const bool bPending = (pMain->iFlags & DMV_SCORE_JUMPPENDING) != 0;
    ActionScript_GetInstance()->GoToExpression(where, pMain, 0,
                                               (pMain->iFlags & DMV_SCORE_PLAYING) ? 1 : 0);
    if (!bPending)
        pMain->iFlags &= uint16_t(~DMV_SCORE_JUMPPENDING);
}

}  // namespace

// Takes one screen's pair off the history: the button name on top, which becomes the default
// button, and under it the main timeline's frame to return to. When the frame is 0, as it is from
// an empty history, the handler gets dmvsym_popMovie instead.
void DMV_PopMenuStackFrame(DMV_structMovie* pMovie)
{
    if (pMovie == nullptr)
        return;
    const uint32_t uiName = _HistoryPop(pMovie);
    const uint32_t uiFrame = _HistoryPop(pMovie);
    DMV_SetDefaultButton(pMovie, dmvSymbolType(uint16_t(uiName)));
    if (uiFrame != 0)
        _MainTo(pMovie, CActionData::FromInt(int32_t(uiFrame)));
    else
        DMV_SendCallBackMsg(pMovie, dmvsym_popMovie, pMovie->subSectionLableID);
    // The value 1 lets the next AGlue_MenuIntro accept whatever label it finds, since a return
    // knows a frame number and not a label.
    pMovie->newSubSectionLabelID = dmvSymbolType(1);
}

namespace
{

void _DoAdvance(DMV_structMovie* pMovie, dmvSymbolType target)
{
    if (pMovie->bMenuNavigationLockout)
        return;
    // A screen at rest holds two words, so the step needs 2, 4 or 6 of them. AGlue_MenuExit pops
    // one pair more than that; with exactly this many words its last pop finds nothing and sends
    // dmvsym_popMovie.
    const int iNeeded = target == dmvsym_ThreePagesBack ? 6
                        : target == dmvsym_TwoPagesBack ? 4
                        : target == dmvsym_PreviousPage ? 2
                                                        : 0;
    if (pMovie->playStackTop < iNeeded)
        return;
    // The top's 0 gives way to a button name and the target: one word more.
    if (pMovie->playStackTop + 1 > DMV_kPlayStackWords)
    {
        DIAG("movie: menu history full (%d words); advance to %s refused", pMovie->playStackTop,
             DMV_SymbolName(target));
        return;
    }
    // With [10, 0] and button B focused, an advance to C leaves [10, B, C]. AGlue_MenuExit takes C
    // off again, and [10, B] stays as the way back.
    _HistoryPop(pMovie);
    _HistoryPush(pMovie, uint32_t(uint16_t(_FocusedName(pMovie))));
    _HistoryPush(pMovie, uint32_t(uint16_t(target)));
    ActionScript_Trace("advance: to %s", DMV_SymbolName(target));
    // The screen's exit animation plays from the next frame.
    if (DMV_structScore* pMain = _MainTimeline(pMovie))
    {
        pMain->iFlags |= DMV_SCORE_PLAYING;
        pMain->nextFrame = pMain->currentFrame + 1;
    }
    // Locked until the next hold, so another key press during the exit cannot change the words the
    // exit is about to pop.
    pMovie->bMenuNavigationLockout = 1;
}

// A negative answer to the key's question vetoes it.
bool _Vetoed(DMV_structMovie* pMovie, dmvSymbolType key, int iItem)
{
    return DMV_FetchIntField(pMovie, key, pMovie->subSectionLableID, iItem) < 0;
}

// Declared ahead because the two functions call each other. An advance key whose default turns out
// to be dmvsym_NoWhere comes back with bMayTakeDefault false, which ends the exchange.
void _AdvanceKey(DMV_structMovie* pMovie, bool bMayTakeDefault);

void _PushAndGo(DMV_structMovie* pMovie, dmvSymbolType target, bool bFromAdvanceKey)
{
    if (pMovie->bMenuNavigationLockout)
        return;
    if (target == dmvsym_RunTimeMarker)
        target = DMV_FetchMarker(pMovie, pMovie->subSectionLableID);
    // Fetching the marker may have closed the movie; the same test follows the veto question
    // below.
    if (DMV_CurrentMoviePtr != pMovie)
        return;
    if (target == dmvsym_NoWhere)
    {
        // The advance key's own default led here: it is not taken again.
        _AdvanceKey(pMovie, !bFromAdvanceKey);
        return;
    }
    // Going back is not put to the advance question; AGlue_HitBackKey asks its own, with
    // dmvsym_BackButton.
    if (target != dmvsym_PreviousPage &&
        _Vetoed(pMovie, dmvsym_advanceButton, _FocusedName(pMovie)))
        return;
    if (DMV_CurrentMoviePtr == pMovie)
        _DoAdvance(pMovie, target);
}

void _AdvanceKey(DMV_structMovie* pMovie, bool bMayTakeDefault)
{
    if (bMayTakeDefault && pMovie->iDefaultFrameRef != dmvsym_NoWhere &&
        pMovie->iDefaultFrameRef != dmvsym_Null)
        _PushAndGo(pMovie, pMovie->iDefaultFrameRef, true);
    else if (!_Vetoed(pMovie, dmvsym_advanceButton, _FocusedName(pMovie)))
        pMovie->iLastButtonPressed = dmvsym_advanceButton;
}

}  // namespace

void AGlue_MenuIntro(DMV_structMovie* pMovie, DMV_structScore* pScore, const CVariableTable* pArgs)
{
    const DMV_structScore* pTimeline = ActionScript_Timeline(pScore);
    if (pMovie == nullptr || pTimeline == nullptr)
        return;
    pMovie->bMenuNavigationLockout = 1;
    const dmvSymbolType previous = pMovie->subSectionLableID;
    const dmvSymbolType label = dmvSymbolType(
        DMV_FrameLabel(pMovie->movieSource, pTimeline->currentFrame, pTimeline->iIndex));
    // Either 1, left by a return or a movie start, or the exact label an advance aimed for. Any
    // other label sends no messages, yet the history and default button are still set up. Only the
    // exact match counts as a first visit, so a movie's opening screen gets dmvsym_startOfScreen
    // alone.
    if (pMovie->newSubSectionLabelID == dmvSymbolType(1) || pMovie->newSubSectionLabelID == label)
    {
        const bool bFirst = pMovie->newSubSectionLabelID == label;
        pMovie->subSectionLableID = label;
        pMovie->newSubSectionLabelID = dmvsym_Null;
        // The forced change is met by entering this screen; left latched, the hold would advance
        // to it once more.
        if (pMovie->iForceMenuSymbLatch == label)
            pMovie->iForceMenuSymbLatch = dmvsym_Null;
        if (bFirst)
            DIAG("movie: screen %s", DMV_SymbolName(label));
        // The run's log shows every screen entered, a return too, before its handler speaks.
        DMV_DriverPrint("screen %s", DMV_SymbolName(label));
        if (bFirst)
            DMV_SendCallBackMsg(pMovie, dmvsym_firstOfScreen, label);
        if (DMV_CurrentMoviePtr == pMovie)
            DMV_SendCallBackMsg(pMovie, dmvsym_startOfScreen, label);
        if (DMV_CurrentMoviePtr != pMovie)
            return;
        DMV_LockOutButtons(pMovie);
    }
    pMovie->iDefaultFrameRef = ActionScript_MarkerArgument(pArgs, dmvsym_iFrameRef);
    pMovie->bActionButtonLatch = 0;
    const DMV_structScore* pMain = _MainTimeline(pMovie);
    // The frame goes in first so that it lies under the name when popped. The 0 holds the place of
    // the button name that _DoAdvance writes when the screen is left.
    _HistoryPush(pMovie, uint32_t(pMain != nullptr ? pMain->currentFrame : 0));
    _HistoryPush(pMovie, 0);
    pMovie->pCurrentButton = nullptr;
    const int iDefault = DMV_FetchIntWDefault(pMovie, previous, 0);
    if (DMV_CurrentMoviePtr != pMovie)
        return;
    if (iDefault != 0)
        DMV_SetDefaultButton(pMovie, dmvSymbolType(iDefault));
    for (int16_t& w : pMovie->iAnalogButtonLockout)
        w = -1;
}

void AGlue_MenuHold(DMV_structMovie* pMovie, DMV_structScore*, const CVariableTable*)
{
    if (pMovie == nullptr)
        return;
    ActionScript_GetInstance()->SetPlayMode(_MainTimeline(pMovie), 0);
    // Unlocked before the latch is looked at, because _DoAdvance refuses while the lock is on. A
    // latched advance that goes through locks it again.
    pMovie->bMenuNavigationLockout = 0;
    pMovie->iLastButtonPressed = dmvsym_Null;
    if (pMovie->iForceMenuSymbLatch != dmvsym_Null)
    {
        const dmvSymbolType latched = pMovie->iForceMenuSymbLatch;
        pMovie->iForceMenuSymbLatch = dmvsym_Null;
        _DoAdvance(pMovie, latched);
    }
}

void AGlue_PushAndGo(DMV_structMovie* pMovie, DMV_structScore*, const CVariableTable* pArgs)
{
    if (pMovie != nullptr)
        _PushAndGo(pMovie, ActionScript_MarkerArgument(pArgs, dmvsym_iFrameRef), false);
}

void AGlue_MenuExit(DMV_structMovie* pMovie, DMV_structScore*, const CVariableTable*)
{
    if (pMovie == nullptr)
        return;
    // Symbols are stored as their low 16 bits, so the cast through int16_t restores a negative
    // one: -3 is kept as 65533 and read back as -3.
    const dmvSymbolType target = dmvSymbolType(int16_t(_HistoryPop(pMovie)));
    // One pair more than the pages stepped, as the top pair belongs to the screen being left. From
    // [10, B, 30, F] dmvsym_PreviousPage pops F and 30, then B and 10, so the jump that counts is
    // the last, to frame 10.
    const int nFrames = target == dmvsym_ThreePagesBack ? 4
                        : target == dmvsym_TwoPagesBack ? 3
                        : target == dmvsym_PreviousPage ? 2
                                                        : 0;
    for (int i = 0; i < nFrames && DMV_CurrentMoviePtr == pMovie; ++i)
        DMV_PopMenuStackFrame(pMovie);
    if (nFrames == 0 && target != dmvsym_Null && target != dmvsym_NoWhere)
    {
        pMovie->newSubSectionLabelID = target;
        _MainTo(pMovie, CActionData::FromSymbol(target));
    }
}

void AGlue_HitBackKey(DMV_structMovie* pMovie, DMV_structScore*, const CVariableTable*)
{
    if (pMovie == nullptr || _Vetoed(pMovie, dmvsym_BackButton, 0) || DMV_CurrentMoviePtr != pMovie)
        return;
    _DoAdvance(pMovie, dmvsym_PreviousPage);
    pMovie->iLastButtonPressed = dmvsym_BackButton;
}

void AGlue_HitAdvanceKey(DMV_structMovie* pMovie, DMV_structScore*, const CVariableTable*)
{
    if (pMovie != nullptr)
        _AdvanceKey(pMovie, true);
}

void AGlue_HitActionKey(DMV_structMovie* pMovie, DMV_structScore*, const CVariableTable*)
{
    if (pMovie == nullptr || _Vetoed(pMovie, dmvsym_actionButton, _FocusedName(pMovie)) ||
        DMV_CurrentMoviePtr != pMovie)
        return;
    _AdvanceKey(pMovie, true);
    // Written last, since _AdvanceKey may just have put dmvsym_advanceButton in the same field.
    if (DMV_CurrentMoviePtr == pMovie)
        pMovie->iLastButtonPressed = dmvsym_actionButton;
}

namespace
{

DMV_structMovie* _MovieOrCurrent(DMV_structMovie* pMovie)
{
    return pMovie != nullptr ? pMovie : DMV_CurrentMoviePtr;
}

bool _IsPageStep(dmvSymbolType marker)
{
    return marker == dmvsym_PreviousPage || marker == dmvsym_TwoPagesBack ||
           marker == dmvsym_ThreePagesBack;
}

}  // namespace

// iDepth counts back from the top of the history. With [10, B, 30, 0], -2 reads 30, the current
// screen, and -4 reads 10, the one before; an odd offset here would take a button name for a
// frame. Zero, positive and too deep offsets give dmvsym_Null.
dmvSymbolType DMV_GetPrevMenu(int iDepth)
{
    if (DMV_DriverServes())
        return DMV_DriverPrevMenu(iDepth);
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    const DMV_structScore* pMain = _MainTimeline(pMovie);
    const int64_t iWord = int64_t(pMovie->playStackTop) + iDepth;
    if (pMain == nullptr || iWord < 0 || iWord >= pMovie->playStackTop)
        return dmvsym_Null;
    return dmvSymbolType(
        DMV_FrameLabel(pMovie->movieSource, int(pMovie->playStack[iWord]), pMain->iIndex));
}

dmvSymbolType DMV_GetCurrentMenu()
{
    if (DMV_DriverServes())
        return DMV_DriverCurrentMenu();
    return DMV_CurrentMoviePtr->subSectionLableID;
}

// Answers 1 once the request is passed on, which does not prove that _DoAdvance took it. Unlike a
// key press, a forced change is put to no veto.
int DMV_ForceMenuToMarker(DMV_structMovie* pMovie, dmvSymbolType marker)
{
    if (pMovie == nullptr && DMV_DriverServes())
        return DMV_DriverForceMenuToMarker(marker);
    pMovie = _MovieOrCurrent(pMovie);
    if (pMovie == nullptr || marker == dmvsym_Null || marker == pMovie->subSectionLableID)
        return 0;
    const DMV_structScore* pMain = _MainTimeline(pMovie);
    // Page steps name no frame of the movie, so only other markers are looked up; frame 0 means an
    // unknown one.
    if (!_IsPageStep(marker) &&
        (pMain == nullptr || DMV_MarkerToFrame(pMovie->movieSource, marker, pMain->iIndex) == 0))
    {
        DIAG("movie: no screen %s to go to", DMV_SymbolName(marker));
        return 0;
    }
    // A screen still entering or leaving takes the change at its next hold.
    if (pMovie->bMenuNavigationLockout)
        DMV_SetMenuLatch(pMovie, marker);
    else
        _DoAdvance(pMovie, marker);
    return 1;
}

void DMV_PopMenuStackFrameNoWind(DMV_structMovie* pMovie)
{
    if (pMovie == nullptr && DMV_DriverServes())
    {
        DMV_DriverPopMenuStackFrameNoWind();
        return;
    }
    pMovie = _MovieOrCurrent(pMovie);
    // Drops one pair without moving the timeline or telling the handler: 5 words become 3, and 2
    // or fewer become none.
    if (pMovie != nullptr)
        pMovie->playStackTop = pMovie->playStackTop > 2 ? pMovie->playStackTop - 2 : 0;
}

void DMV_SetControlOwner(DMV_structMovie* pMovie, int iOwner)
{
    if (pMovie == nullptr && DMV_DriverServes())
    {
        DMV_DriverSetControlOwner(iOwner);
        return;
    }
    pMovie = _MovieOrCurrent(pMovie);
    if (pMovie == nullptr)
        return;
    // 0 and 100 are taken whoever has control, but 1 to 4 only when none of those four has it:
    // with owner 2, asking for 3 changes nothing. Other numbers are ignored.
    if (iOwner == 0 || iOwner == 100)
        pMovie->nControlOwnerInx = iOwner;
    else if (iOwner >= 1 && iOwner <= 4)
    {
        const int iNow = DMV_GetControlOwner(pMovie);
        if (iNow < 1 || iNow > 4)
            pMovie->nControlOwnerInx = iOwner;
    }
}
