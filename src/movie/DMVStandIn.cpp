// Stand-in of the movie player and its screen driver (see DMV.h).

#include "platform/kernel/Diag.h"
#include "src/movie/ActionScript.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Dialog.h"

#include <array>
#include <cstdarg>
#include <cstring>

namespace
{

// Sends a screen handler the events of its screens, and moves a movie's main timeline between menu
// screens. The first half keeps its state in _drv: an entry point sends an event through _Send,
// the handler may leave a marker, and _ApplyPending then changes the history and sends the leave
// and enter events. The second half uses the movie's playStack, where each screen has two words,
// its frame and a button name. Intro pushes that pair, hold permits navigation, an advance puts
// the target on top, and exit takes the target off and moves the timeline.
constexpr int _kHistoryMax = 32;
constexpr int _kMaxForcedPerCall = 8;  // markers followed per driver call (a handler loop ends)

// Cleared by DMV_StandInSetHandler; lives for the run otherwise.
struct _tDriver
{
    DMV_tScreenHandler pfHandler = nullptr;
    // Oldest screen first; the current one is at nHistory - 1.
    std::array<dmvSymbolType, _kHistoryMax> aHistory{};
    int nHistory = 0;
    dmvSymbolType ePendingMarker = dmvsym_Null;
    bool bPopFrame = false;  // the next marker replaces the current screen
    int iControlOwner = 1;
    // While set, the screen underneath gets no frame or button events, and its endOfScreen has
    // already been sent.
    bool bTypewriter = false;
    FILE* pEcho = nullptr;
    int aBuffer[516] = {};  // room for a 2,048-byte text after its 16-byte head
};
_tDriver _drv;

dmvSymbolType _Current()
{
    return _drv.nHistory > 0 ? _drv.aHistory[_drv.nHistory - 1] : dmvsym_Null;
}

// Sends one event to the current screen's handler; answers whether it vetoed.
bool _Send(dmvSymbolType action, dmvSymbolType field, int iItem, int* pBuffer, int iSize,
           void** ppAnswer = nullptr)
{
    // ppAnswer is left untouched on this path, so callers that pass one must set it to null
    // beforehand.
    if (_drv.pfHandler == nullptr || _Current() == dmvsym_Null)
        return false;
    DMV_CallBackInfo info = {action, field, _Current(), 1.0f / 60.0f, iItem, pBuffer, iSize};
    // Zeroed first so that a -1 left by an earlier event is not read as a veto of this one. A veto
    // needs both the shared buffer's address as the answer and -1 in it.
    DMV_iTempBuffer = 0;
    void* pAnswer = _drv.pfHandler(&info);
    if (ppAnswer != nullptr)
        *ppAnswer = pAnswer;
    return pAnswer == DMV_iTempBufferPtr && DMV_iTempBuffer == -1;
}

void _Enter()
{
    const dmvSymbolType screen = _Current();
    DMV_StandInPrint("screen %s", DMV_SymbolName(screen));
    // A veto is only printed. What holds back startOfScreen is a marker set by the handler or a
    // change of the current screen.
    if (_Send(dmvsym_firstOfScreen, dmvsym_Null, 0, nullptr, 0))
        DMV_StandInPrint("screen %s vetoed its first frame", DMV_SymbolName(screen));
    // The handler may already have sent the movie elsewhere.
    if (_drv.ePendingMarker == dmvsym_Null && _Current() == screen)
        _Send(dmvsym_startOfScreen, dmvsym_Null, 0, nullptr, 0);
}

void _Leave()
{
    // Opening the typewriter has already sent endOfScreen, so a second one is not sent when the
    // screen is left from there.
    if (!_drv.bTypewriter)
        _Send(dmvsym_endOfScreen, dmvsym_Null, 0, nullptr, 0);
    _drv.bTypewriter = false;
}

void _Push(dmvSymbolType screen)
{
    if (_drv.nHistory == _kHistoryMax)
    {
        // A full history drops its oldest screen: the 31 newer entries move down one place and the
        // new screen takes the last.
        std::memmove(&_drv.aHistory[0], &_drv.aHistory[1],
                     sizeof(_drv.aHistory[0]) * (_kHistoryMax - 1));
        --_drv.nHistory;
    }
    _drv.aHistory[_drv.nHistory++] = screen;
}

// Follows the markers the handlers set, a bounded number of times.
void _ApplyPending()
{
    for (int i = 0; i < _kMaxForcedPerCall && _drv.ePendingMarker != dmvsym_Null; ++i)
    {
        const dmvSymbolType marker = _drv.ePendingMarker;
        // Cleared before any handler runs, so that a marker set while leaving or entering is kept
        // for the next round. After eight rounds a marker still pending waits for the next driver
        // call.
        _drv.ePendingMarker = dmvsym_Null;
        _Leave();
        if (marker == dmvsym_PreviousPage || marker == dmvsym_ThreePagesBack)
        {
            const int nBack = marker == dmvsym_PreviousPage ? 1 : 3;
            // Going back stops at the oldest screen. With five entries ThreePagesBack leaves two;
            // with three entries, 3 > 3 fails and one is left.
            _drv.nHistory = _drv.nHistory > nBack ? _drv.nHistory - nBack : 1;
            if (_drv.nHistory > 0)
                _Enter();
        }
        else
        {
            // Dropping the current screen first makes the new one take its place: with A, B in the
            // history, a move to C gives A, C, and back from C leads to A.
            if (_drv.bPopFrame && _drv.nHistory > 0)
                --_drv.nHistory;
            _Push(marker);
            _Enter();
        }
        _drv.bPopFrame = false;
    }
}

}  // namespace

int DMV_iTempBuffer = 0;
int* DMV_iTempBufferPtr = &DMV_iTempBuffer;

const char* DMV_StandInMovieName()
{
    return DMV_StandInMovieStarted() ? DMV_movieStackTop->movieName : nullptr;
}

dmvSymbolType DMV_GetPrevMenu(int iDepth)
{
    // Depth counts down in twos: -2 is the current screen, -4 the one before it, -6 the one before
    // that. A value above -2 also means the current screen, and going past the oldest gives
    // dmvsym_Null.
    const int iBack = iDepth <= -2 ? -iDepth / 2 - 1 : 0;
    return iBack < _drv.nHistory ? _drv.aHistory[_drv.nHistory - 1 - iBack] : dmvsym_Null;
}

dmvSymbolType DMV_GetCurrentMenu()
{
    return _Current();
}

void DMV_ForceMenuToMarker(DMV_structMovie*, dmvSymbolType marker)
{
    // Only noted here, because this may be called from inside a handler. The move happens in
    // _ApplyPending once the handler has returned, and a later marker replaces an earlier one.
    _drv.ePendingMarker = marker;
}

void DMV_PopMenuStackFrameNoWind(DMV_structMovie*)
{
    _drv.bPopFrame = true;
}

void DMV_SetControlOwner(DMV_structMovie*, int iOwner)
{
    if (iOwner != _drv.iControlOwner)
        DMV_StandInPrint("control owner %d", iOwner);
    _drv.iControlOwner = iOwner;
}

int DMV_GetControlOwner()
{
    return _drv.iControlOwner;
}

void DMV_StandInSetEcho(FILE* pOut)
{
    _drv.pEcho = pOut;
}

// Adds the line end itself, so formats carry none; without an echo file nothing is written.
void DMV_StandInPrint(const char* pFormat, ...)
{
    if (_drv.pEcho == nullptr)
        return;
    va_list args;
    va_start(args, pFormat);
    std::vfprintf(_drv.pEcho, pFormat, args);
    va_end(args);
    std::fputc('\n', _drv.pEcho);
}

// The old handler gets no endOfScreen. The echo file and the control owner are kept across the
// change.
void DMV_StandInSetHandler(DMV_tScreenHandler pfHandler)
{
    _drv.pfHandler = pfHandler;
    _drv.nHistory = 0;
    _drv.ePendingMarker = dmvsym_Null;
    _drv.bPopFrame = false;
    _drv.bTypewriter = false;
}

void DMV_StandInGoTo(dmvSymbolType screen)
{
    // The old screen must be left before the push, because _Send addresses whichever screen is on
    // top of the history.
    if (_drv.nHistory > 0)
        _Leave();
    _Push(screen);
    _Enter();
    _ApplyPending();
}

void DMV_StandInFrame()
{
    if (!_drv.bTypewriter)
        _Send(dmvsym_startOfFrame, dmvsym_Null, 0, nullptr, 0);
    // Pending moves are applied twice: first so that the dialog's frame runs on the screen the
    // handler moved to, then for a marker set during the dialog's frame.
    _ApplyPending();
    dialog_StandInFrame();
    _ApplyPending();
}

void DMV_StandInButton(dmvSymbolType button, int iItem)
{
    // The dialog is offered the button first, and a nonzero result keeps it from the screen.
    if (dialog_StandInButton(button) == 0 && !_drv.bTypewriter)
    {
        const bool bVeto = _Send(button, dmvsym_Null, iItem, nullptr, 0);
        // Back has a default action: unless the handler vetoed it or chose a marker of its own, it
        // returns to the previous page.
        if (!bVeto && button == dmvsym_BackButton && _drv.ePendingMarker == dmvsym_Null)
            _drv.ePendingMarker = dmvsym_PreviousPage;
    }
    _ApplyPending();
}

void DMV_StandInAnswer(int iAnswer)
{
    if (dialog_IsQuestionOpen())
        dialog_StandInAnswer(iAnswer);
    _ApplyPending();
}

int DMV_StandInIntRequest(dmvSymbolType field, int* pbAnswered)
{
    void* pAnswer = nullptr;
    _Send(dmvsym_intDataRequest, field, 0, _drv.aBuffer, int(sizeof(_drv.aBuffer)), &pAnswer);
    // Tells an answer of 0 apart from no answer, since both return 0.
    if (pbAnswered != nullptr)
        *pbAnswered = pAnswer != nullptr;
    return pAnswer != nullptr ? *static_cast<int*>(pAnswer) : 0;
}

const char* DMV_StandInStringRequest(dmvSymbolType field)
{
    // Clearing the whole buffer keeps text of an earlier request from showing through. The result
    // points into this shared buffer, so it holds only until the next int or string request.
    std::memset(_drv.aBuffer, 0, sizeof(_drv.aBuffer));
    void* pAnswer = nullptr;
    _Send(dmvsym_stringDataRequest, field, 0, _drv.aBuffer, int(sizeof(_drv.aBuffer)), &pAnswer);
    char* pText = reinterpret_cast<char*>(_drv.aBuffer);
    pText[sizeof(_drv.aBuffer) - 1] = '\0';
    return pAnswer != nullptr ? pText + DMV_kTextOffset : "";
}

void DMV_StandInSpriteRequest(dmvSymbolType field, DMV_SpriteInfo* pSprite)
{
    // The handler receives the address of a pointer, passed as the int buffer with size 0. The
    // slot lives on this stack frame and must not be kept after the call.
    void* slot[1] = {pSprite};
    _Send(dmvsym_spriteInfoRequest, field, 0, reinterpret_cast<int*>(slot), 0);
}

int DMV_StandInFilmLoopRequest(dmvSymbolType field, DMV_FilmLoopInfo* pFilmLoop)
{
    void* slot[1] = {pFilmLoop};
    void* pAnswer = nullptr;
    _Send(dmvsym_filmLoopInfoRequest, field, 0, reinterpret_cast<int*>(slot), 0, &pAnswer);
    return pAnswer != nullptr ? 1 : 0;
}

void DMV_StandInLeaveForTypewriter()
{
    // Sent while the screen is still current. The history does not change, so closing the
    // typewriter comes back to the same screen.
    _Send(dmvsym_endOfScreen, dmvsym_Null, 0, nullptr, 0);
    _drv.bTypewriter = true;
    DMV_StandInPrint("typewriter open over %s", DMV_SymbolName(_Current()));
}

void DMV_StandInReturnFromTypewriter()
{
    // Cleared before the pending moves are applied; otherwise _Leave would skip endOfScreen for a
    // screen that has just been started again.
    _drv.bTypewriter = false;
    DMV_StandInPrint("typewriter closed; back to %s", DMV_SymbolName(_Current()));
    _Send(dmvsym_startOfScreen, dmvsym_Null, 0, nullptr, 0);
    _ApplyPending();
}

int DMV_StandInTypewriterIsOpen()
{
    return _drv.bTypewriter ? 1 : 0;
}

namespace
{

// A one-frame timeline: the film loop the driver shows and the timeline that holds it.
constexpr uint8_t _kLoopRecord[] = {39, 4, 0, 0, 0, 1, 0, 0, 0, 0};
// The timeline now shown, or null. It is kept between calls so that the next call can delete it.
DMV_structScore* _pLoopHolder = nullptr;

}  // namespace

void DMV_StandInShowFilmLoop(dmvSymbolType iFilmLoopName)
{
    if (_pLoopHolder != nullptr)
        DMV_DeleteScore(_pLoopHolder);
    _pLoopHolder = nullptr;
    if (iFilmLoopName == dmvsym_Null)
        return;
    DMV_structMovie* pMovie = DMV_MovieRecord();
    _pLoopHolder = DMV_CreateScore(pMovie, nullptr, _kLoopRecord, 0);
    DMV_structObj* pObj = _pLoopHolder != nullptr ? DMV_CreateObject(_pLoopHolder, 1) : nullptr;
    // When no object could be made, a holder that was created stays in _pLoopHolder and is deleted
    // by the next call.
    if (pObj == nullptr)
        return;
    pObj->placeObject.iNameSymb = iFilmLoopName;
    pObj->pChildScore = DMV_CreateScore(pMovie, pObj, _kLoopRecord, 1);
}

// ---- navigation glue ----
//
// The screens' navigation: intro, hold, advance and exit keep the movie's own history words and
// move its main timeline; an advance records the focused button's name.

namespace
{

DMV_structScore* _MainTimeline(DMV_structMovie* pMovie)
{
    return pMovie != nullptr ? pMovie->pScoreHead : nullptr;
}

dmvSymbolType _FocusedName(const DMV_structMovie* pMovie)
{
    // The name belongs to the object that places the button, not to the button's score, hence the
    // step through pParentObj.
    const DMV_structScore* pButton = pMovie->pCurrentButton;
    return pButton != nullptr && pButton->pParentObj != nullptr
               ? pButton->pParentObj->placeObject.iNameSymb
               : dmvsym_Null;
}

void _HistoryPush(DMV_structMovie* pMovie, uint32_t uiWord)
{
    // A word that does not fit is dropped silently, so _DoAdvance checks for room before it
    // changes the stack.
    if (pMovie->playStackTop < DMV_kPlayStackWords)
        pMovie->playStack[pMovie->playStackTop++] = uiWord;
}

uint32_t _HistoryPop(DMV_structMovie* pMovie)
{
    // An empty history reads as 0, which DMV_PopMenuStackFrame takes as having no frame to return
    // to.
    return pMovie->playStackTop > 0 ? pMovie->playStack[--pMovie->playStackTop] : 0;
}

// The main timeline's next frame becomes a frame value (a marker symbol or a number), keeping
// its play state. It is taken at the next update, after the screen left has had its end.
void _MainTo(DMV_structMovie* pMovie, const CActionData& where)
{
    DMV_structScore* pMain = _MainTimeline(pMovie);
    if (pMain == nullptr)
        return;
    // Remembers whether a jump was already pending. Only a flag raised by this call is removed
    // below, so an earlier jump still catches up within its update.
    const bool bPending = (pMain->iFlags & DMV_SCORE_JUMPPENDING) != 0;
    ActionScript_GetInstance()->GoToExpression(where, pMain, 0,
                                               (pMain->iFlags & DMV_SCORE_PLAYING) ? 1 : 0);
    if (!bPending)
        pMain->iFlags &= uint16_t(~DMV_SCORE_JUMPPENDING);
}

}  // namespace

void DMV_PopMenuStackFrame(DMV_structMovie* pMovie)
{
    if (pMovie == nullptr)
        return;
    // The words come off in reverse order of pushing: the button name first, then the frame.
    const uint32_t uiName = _HistoryPop(pMovie);
    const uint32_t uiFrame = _HistoryPop(pMovie);
    DMV_SetDefaultButton(pMovie, dmvSymbolType(uint16_t(uiName)));
    if (uiFrame != 0)
        _MainTo(pMovie, CActionData::FromInt(int32_t(uiFrame)));
    else
        DMV_SendCallBackMsg(pMovie, dmvsym_popMovie, pMovie->subSectionLableID);
    // The value 1 makes the next intro accept whatever label it finds and send startOfScreen
    // without firstOfScreen, as fits a return.
    pMovie->newSubSectionLabelID = dmvSymbolType(1);
}

namespace
{

void _DoAdvance(DMV_structMovie* pMovie, dmvSymbolType target)
{
    if (pMovie->bMenuNavigationLockout)
        return;
    // Two words for each page, counting the current screen's own pair. Exit pops one pair more
    // than this, so PreviousPage on the first screen is accepted and then ends in popMovie.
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
    // With frame 12 and 0 on the stack, the result is 12, the focused button's name, the target.
    // Exit removes the target and leaves the pair for a later return.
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
    // Further advances are refused until the next screen's hold clears this.
    pMovie->bMenuNavigationLockout = 1;
}

// A negative answer to the key's question vetoes it.
bool _Vetoed(DMV_structMovie* pMovie, dmvSymbolType key, int iItem)
{
    return DMV_FetchIntField(pMovie, key, pMovie->subSectionLableID, iItem) < 0;
}

void _AdvanceKey(DMV_structMovie* pMovie, bool bMayTakeDefault);

void _PushAndGo(DMV_structMovie* pMovie, dmvSymbolType target, bool bFromAdvanceKey)
{
    if (pMovie->bMenuNavigationLockout)
        return;
    if (target == dmvsym_RunTimeMarker)
        target = DMV_FetchMarker(pMovie, pMovie->subSectionLableID);
    // The handler just asked may have closed or replaced the movie, so the record is checked
    // before it is used again. The same test follows other handler calls below.
    if (DMV_CurrentMoviePtr != pMovie)
        return;
    if (target == dmvsym_NoWhere)
    {
        // The advance key's own default led here: it is not taken again.
        _AdvanceKey(pMovie, !bFromAdvanceKey);
        return;
    }
    // A move to the previous page skips the advance question; other targets can be vetoed by the
    // handler.
    if (target != dmvsym_PreviousPage &&
        _Vetoed(pMovie, dmvsym_advanceButton, _FocusedName(pMovie)))
        return;
    if (DMV_CurrentMoviePtr == pMovie)
        _DoAdvance(pMovie, target);
}

void _AdvanceKey(DMV_structMovie* pMovie, bool bMayTakeDefault)
{
    // Without a usable default frame the key moves nothing: if not vetoed, it is only recorded as
    // the last button pressed.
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
    // Read before the label is overwritten, because the default button is later asked for by the
    // screen that was left.
    const dmvSymbolType previous = pMovie->subSectionLableID;
    const dmvSymbolType label = dmvSymbolType(
        DMV_FrameLabel(pMovie->movieSource, pTimeline->currentFrame, pTimeline->iIndex));
    if (pMovie->newSubSectionLabelID == dmvSymbolType(1) || pMovie->newSubSectionLabelID == label)
    {
        // A label equal to the awaited one is a forward move and gets firstOfScreen; the value 1,
        // after a start or a return, gets startOfScreen alone.
        const bool bFirst = pMovie->newSubSectionLabelID == label;
        pMovie->subSectionLableID = label;
        pMovie->newSubSectionLabelID = dmvsym_Null;
        if (pMovie->iForceMenuSymbLatch == label)
            pMovie->iForceMenuSymbLatch = dmvsym_Null;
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
    _HistoryPush(pMovie, uint32_t(pMain != nullptr ? pMain->currentFrame : 0));
    // Holds the place of the button name, which is not known until the player advances; _DoAdvance
    // swaps it then.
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
    // Must come before the latched marker is followed, since _DoAdvance does nothing while the
    // lockout is set.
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
    const dmvSymbolType target = dmvSymbolType(int16_t(_HistoryPop(pMovie)));
    // One pair more than the pages to go back, because the current screen's pair lies on top.
    // PreviousPage pops the current frame and then the one before, and the last frame popped
    // decides where the timeline goes.
    const int nFrames = target == dmvsym_ThreePagesBack ? 4
                        : target == dmvsym_TwoPagesBack ? 3
                        : target == dmvsym_PreviousPage ? 2
                                                        : 0;
    for (int i = 0; i < nFrames && DMV_CurrentMoviePtr == pMovie; ++i)
        DMV_PopMenuStackFrame(pMovie);
    if (nFrames == 0 && target != dmvsym_Null && target != dmvsym_NoWhere)
    {
        // Set to the target so that the intro at that label recognises a first entry.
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
    // Written after _AdvanceKey, which may have recorded the advance button, so that the action
    // button is the one that remains.
    if (DMV_CurrentMoviePtr == pMovie)
        pMovie->iLastButtonPressed = dmvsym_actionButton;
}
