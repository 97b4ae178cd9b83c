// Pad navigation: button states and their condition actions, focus and its spatial moves, pad
// owners and repeats. The host calls DMV_UpdateFlashButtons once per frame before the movie
// update; screen handlers are asked before each focus move and may veto it.

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "src/core/input/Con.h"
#include "src/movie/DMVRuntime.h"

namespace
{

// The condition a button runs when it changes state; rows not listed run nothing.
struct _tTransition
{
    // Both are button state flags. A row with from 0 ends the table, so 0 cannot serve as a
    // starting state.
    uint8_t from, to;
    uint16_t action;
};
// A pair missing here is a refused change: the button keeps its state. PSWF_DoButtonAction turns a
// condition word of 8 into 4 before comparing, so the action 8 of the last real row changes the
// state but matches no condition; those scripts have already run with the press.
constexpr _tTransition _aButtonTransitionTab[] = {{kButtStateFlag_Up, kButtStateFlag_Over, 1},
                                                  {kButtStateFlag_Up, kButtStateFlag_Down, 4},
                                                  {kButtStateFlag_Over, kButtStateFlag_Up, 2},
                                                  {kButtStateFlag_Over, kButtStateFlag_Down, 4},
                                                  {kButtStateFlag_Down, kButtStateFlag_Up, 2},
                                                  {kButtStateFlag_Down, kButtStateFlag_Over, 8},
                                                  {0, 0, 0}};

struct _tMask
{
    uint8_t iButton;  // Con_eButton
    bool bRepeat;     // read held; else only a fresh press counts
};
// Indexed by symbol minus dmvsym_firstButton, so the rows must stay in the order of the symbols.
constexpr _tMask _aButtonMaskTab[15] = {
    {CON_BUTTON_RLEFT, true},   {CON_BUTTON_START, true},  {CON_BUTTON_RUP, true},
    {CON_BUTTON_RRIGHT, false}, {CON_BUTTON_RDOWN, true},  {CON_BUTTON_LUP, true},
    {CON_BUTTON_LDOWN, true},   {CON_BUTTON_LLEFT, true},  {CON_BUTTON_LRIGHT, true},
    {CON_BUTTON_LTRIG1, true},  {CON_BUTTON_RTRIG1, true}, {CON_BUTTON_BLACK, true},
    {CON_BUTTON_WHITE, true},   {CON_BUTTON_LTHUMB, true}, {CON_BUTTON_RTHUMB, true}};

constexpr uint16_t _kKeyA = 0xC200, _kKeyB = 0xC400, _kKeyC = 0xC600;
constexpr float _kFirstRepeat = 0.5f, _kRepeat = 0.1f, _kRivalLockout = 0.1f;
// The dead zone is in stick units. The two repeat times are used up by deflection on each call,
// not by elapsed time.
constexpr float _fAnalogDeadZone = 0.5f, _fAnalogRepeatTime0 = 9.0f, _fAnalogRepeatTime = 3.0f;
constexpr float _kIntroLockout = 100000.0f;
constexpr double _kSearchLimit = 480.0 * 480.0;
constexpr float _kNoTop = 999999.0f;

// The button to focus as soon as it exists (one for the program).
dmvSymbolType _iDefaultButtonName = dmvsym_Null;

bool _IsButton(const DMV_structScore* s)
{
    // The parent object holds the position and the name, so code that has passed this test may
    // call _X and _Y or read the name without testing the pointer again.
    return (s->iFlags & DMV_SCORE_BUTTON) != 0 && s->pParentObj != nullptr;
}

bool _Focusable(const DMV_structScore* s)
{
    // PSWF_ParseSpecial works out the hit flag afresh at each read of the button's record, so a
    // button can gain or lose focusability between updates.
    return _IsButton(s) && (s->iFlags & DMV_SCORE_HITTEST) != 0;
}

float _X(const DMV_structScore* s)
{
    return s->pParentObj->placeObject.m_matMatrix.aaf[2][0];
}

float _Y(const DMV_structScore* s)
{
    return s->pParentObj->placeObject.m_matMatrix.aaf[2][1];
}

// Pads are numbered 1-4 here; their records are 0-3. Any other number reads no pad.
int _Record(int iPad)
{
    return iPad >= 1 && iPad <= 4 ? iPad - 1 : -1;
}

int _PadReads(int iPad, int iButton, bool bEdges)
{
    const int r = _Record(iPad);
    if (r < 0)
        return 0;
    return bEdges ? Con_NonRemappedButtonIsPressed(r, iButton)
                  : Con_NonRemappedButtonIsDown(r, iButton);
}

bool _OwnerAllows(int iOwner, int iPad)
{
    // Owners 0 and 100 both admit every pad; any other owner admits only the pad of the same
    // number.
    return iOwner == 0 || iOwner == 100 || iOwner == iPad;
}

// A fresh press of the owning pad, or of any pad while none owns the movie (which then does).
bool _OwnerPressed(DMV_structMovie* pMovie, int iButton)
{
    const int iOwner = DMV_GetControlOwner(pMovie);
    // Asking about pad 0 is true just for the open owners 0 and 100. The request then goes out as
    // 0, which makes DMV_GUIButtons search all four pads and store the one it finds as owner. With
    // owner 2 only pad 2 is read.
    return DMV_GUIButtons(pMovie, _OwnerAllows(iOwner, 0) ? 0 : iOwner, 1, iButton) != 0;
}

bool _Alive(const DMV_structMovie* pMovie)
{
    // Condition scripts and screen handlers can change the current movie. Test this after each
    // call that may run one, before the movie or its buttons are used again.
    return DMV_CurrentMoviePtr == pMovie;
}

// Runs one key condition on every button in score-list order; whether any ran.
bool _RunKey(DMV_structMovie* pMovie, uint16_t key)
{
    bool bRan = false;
    for (DMV_structScore* s = pMovie->pScoreHead; s != nullptr && _Alive(pMovie); s = s->pNext)
        if (_IsButton(s))
        {
            s->iButtonAction = key;
            // The call stands left of the || so that it is made for every button; the other way
            // round, the first button that ran would stop the rest from running.
            bRan = PSWF_DoButtonAction(s) != 0 || bRan;
        }
    return bRan;
}

int _ChangeButtonState(DMV_structScore* pButton, int state)
{
    for (const _tTransition* t = _aButtonTransitionTab; t->from != 0; ++t)
        if (t->from == pButton->iButtonState && t->to == state)
        {
            // Only the new state is written here. iButtonState follows when PSWF_ParseSpecial next
            // reads the record, so a second change before that still starts from the old state.
            // The result tells whether a script ran, not whether the state changed.
            pButton->iButtonNewState = uint16_t(state);
            pButton->iButtonAction = t->action;
            return PSWF_DoButtonAction(pButton);
        }
    return 0;
}

void _MoveFocus(DMV_structMovie* pMovie, DMV_structScore* pNew)
{
    // The old button's action runs while it still has the focus, and it may end the movie, hence
    // the test before the focus is stored. pNew must not be null.
    if (DMV_structScore* pOld = pMovie->pCurrentButton)
        _ChangeButtonState(pOld, kButtStateFlag_Up);
    if (!_Alive(pMovie))
        return;
    pMovie->pCurrentButton = pNew;
    _ChangeButtonState(pNew, kButtStateFlag_Over);
}

// A firing returns the pad number.
int _RepeatButton(DMV_structMovie* pMovie, int iPad, int symbol)
{
    const int i = symbol - dmvsym_firstButton;
    const _tMask& mask = _aButtonMaskTab[i];
    auto& row = pMovie->aRepeatInfoTab[iPad - 1];
    // A row with bRepeat false reads only the fresh press. On the next update it reads as up,
    // which clears its timer, so it fires once per press and never repeats.
    bool bDown = _PadReads(iPad, mask.iButton, !mask.bRepeat) != 0;
    // A locked button is treated as up, which also zeroes its repeat timer. If it is still held
    // when the lockout runs out, it fires as a new press.
    if (row[i].fButtonLockoutTimer > 0.0f)
    {
        row[i].fButtonLockoutTimer -= pMovie->fTimeElapsed;
        bDown = false;
    }
    if (!bDown)
    {
        row[i].fButtonRepeatTimer = 0.0f;
        return 0;
    }
    // A button held locks its rivals out for a moment, so a diagonal reads as one direction.
    auto lock = [&](dmvSymbolType rival)
    {
        // The lockout is renewed on each update the button reads as down, not only when it fires.
        // When two rivals go down in the same update, the one with the lower symbol is handled
        // first and shuts out the other.
        if (rival != symbol)
            row[rival - dmvsym_firstButton].fButtonLockoutTimer = _kRivalLockout;
    };
    if (symbol >= dmvsym_upButton && symbol <= dmvsym_rightButton)
        for (dmvSymbolType d :
             {dmvsym_upButton, dmvsym_downButton, dmvsym_leftButton, dmvsym_rightButton})
            lock(d);
    else if (symbol == dmvsym_leftTrigger || symbol == dmvsym_rightTrigger)
        lock(symbol == dmvsym_leftTrigger ? dmvsym_rightTrigger : dmvsym_leftTrigger);
    else if (symbol == dmvsym_blackButton || symbol == dmvsym_whiteButton)
        lock(symbol == dmvsym_blackButton ? dmvsym_whiteButton : dmvsym_blackButton);
    // Zero marks a press that has not fired yet: it fires at once and then waits the longer first
    // delay.
    if (row[i].fButtonRepeatTimer == 0.0f)
    {
        // The first button to fire claims an unowned movie for its pad. The pad loop in
        // DMV_UpdateFlashButtons tests the owner again for each pad, so later pads are shut out
        // within the same update.
        if (pMovie->nControlOwnerInx == 0)
            pMovie->nControlOwnerInx = iPad;
        row[i].fButtonRepeatTimer = _kFirstRepeat;
        return iPad;
    }
    row[i].fButtonRepeatTimer -= pMovie->fTimeElapsed;
    if (row[i].fButtonRepeatTimer > 0.0f)
        return 0;
    // Adding instead of assigning keeps the overshoot, so the rate does not drift. A timer of 0.01
    // less an elapsed 0.03 is -0.02, and the next wait becomes 0.08.
    row[i].fButtonRepeatTimer += _kRepeat;
    return iPad;
}

// The stick's direction symbol when it fires, else 0. Its counters run in deflection units.
dmvSymbolType _AnalogRepeater(DMV_structMovie* pMovie, int iPad)
{
    DMV_SetCntlrInx(iPad);
    auto& info = pMovie->aAnalogRepeatInfoTab[iPad - 1];
    Vector2_structVector v = {0.0f, 0.0f};
    const int bRead = DMV_GUIAnalogControllers(pMovie, iPad, &v, 0);
    dmvSymbolType dir;
    float fMagnitude;
    // The axis with the larger deflection decides, and a tie counts as vertical. A refused read
    // leaves the vector at zero.
    if (std::fabs(v.fX) > std::fabs(v.fY))
    {
        dir = v.fX > 0.0f ? dmvsym_rightButton : dmvsym_leftButton;
        fMagnitude = std::fabs(v.fX) - _fAnalogDeadZone;
    }
    else
    {
        dir = v.fY < 0.0f ? dmvsym_upButton : dmvsym_downButton;
        fMagnitude = std::fabs(v.fY) - _fAnalogDeadZone;
    }
    // Coming back inside the dead zone clears the state, so the next push fires at once. A
    // deflection of exactly 0.5 is still outside it: it fires once, but then takes nothing off the
    // timer and does not repeat.
    if (!bRead || fMagnitude < 0.0f)
    {
        info.iButton = dmvsym_Null;
        info.fButtonRepeatTimer = 0.0f;
        return dmvsym_Null;
    }
    if (dir != info.iButton)
    {
        info.iButton = dir;
        info.fButtonRepeatTimer = 0.0f;
    }
    if (info.fButtonRepeatTimer == 0.0f)
    {
        info.fButtonRepeatTimer = _fAnalogRepeatTime0;
        return dir;
    }
    // A harder push repeats faster. A deflection of 1.0 leaves 0.5 beyond the dead zone, so the
    // first repeat comes 18 calls after the first firing (9 / 0.5) and the later ones every 6 (3 /
    // 0.5).
    info.fButtonRepeatTimer -= fMagnitude;
    if (info.fButtonRepeatTimer > 0.0f)
        return dmvsym_Null;
    info.fButtonRepeatTimer += _fAnalogRepeatTime;
    return dir;
}

// The focusable button the direction leads to from the focused one; the focused one when none.
DMV_structScore* _DARepeatingMouseToNewButton(DMV_structMovie* pMovie, dmvSymbolType dir)
{
    // The caller must have checked that a button has the focus, since its position is read for
    // each candidate.
    DMV_structScore* pFrom = pMovie->pCurrentButton;
    DMV_structScore* pBest = pFrom;
    double best = _kSearchLimit;
    for (DMV_structScore* s = pMovie->pScoreHead; s != nullptr; s = s->pNext)
    {
        if (s == pFrom || !_Focusable(s))
            continue;
        const double dx = double(_X(s)) - _X(pFrom);
        double d = -(double(_Y(s)) - _Y(pFrom));  // up positive
        double cost;
        if (dir == dmvsym_leftButton || dir == dmvsym_rightButton)
        {
            // A candidate must lie on the asked side and within 45 degrees of the axis; a button
            // straight above or below is not reached sideways.
            if ((dir == dmvsym_leftButton ? dx >= 0.0 : dx <= 0.0) || dx * dx < d * d)
                continue;
            // Distance across the direction counts three times. A level button 100 away costs
            // 10000, while one 80 away and 50 off the line costs 6400 + 7500 = 13900, so the level
            // one wins.
            cost = dx * dx + 3.0 * d * d;
        }
        else if (dir == dmvsym_downButton || dir == dmvsym_upButton)
        {
            // The screen wraps vertically: down from the bottom row reaches the top row.
            if (dir == dmvsym_downButton && d > 0.0)
                d -= 480.0;
            // The wrap comes before the side test and the cost. Going down from y 400 to a button
            // at y 50, d is 350 and becomes -130, so with equal x it costs 16900. A button on the
            // same row has d 0 and is refused.
            if (dir == dmvsym_upButton && d < 0.0)
                d += 480.0;
            if ((dir == dmvsym_downButton ? d >= 0.0 : d <= 0.0) || dx * dx > d * d)
                continue;
            cost = 3.0 * dx * dx + d * d;
        }
        else
            continue;
        // The limit is exclusive, so a level button 480 or more away sideways is out of reach. On
        // equal cost the earlier button in the score list stays.
        if (cost < best)
        {
            best = cost;
            pBest = s;
        }
    }
    return pBest;
}

void _Focus(DMV_structMovie* pMovie)
{
    // While a default name is waiting, the choice of the topmost button is skipped, so the focus
    // is not given elsewhere before the named button appears.
    if (_iDefaultButtonName != dmvsym_Null)
    {
        if (DMV_SetCurrentButtonByName(pMovie, _iDefaultButtonName))
            _iDefaultButtonName = dmvsym_Null;
        return;
    }
    if (pMovie->pCurrentButton != nullptr)
        return;
    DMV_structScore* pTop = nullptr;
    float fTop = _kNoTop;
    // The focusable button with the smallest y wins, and on a tie the first in the list.
    for (DMV_structScore* s = pMovie->pScoreHead; s != nullptr; s = s->pNext)
        if (_Focusable(s) && _Y(s) < fTop)
        {
            fTop = _Y(s);
            pTop = s;
        }
    if (pTop != nullptr)
        _MoveFocus(pMovie, pTop);
}

}  // namespace

int DMV_ChangeButtonState(DMV_structScore* pButton, int state)
{
    return pButton != nullptr ? _ChangeButtonState(pButton, state) : 0;
}

void DMV_SetDefaultButton(DMV_structMovie*, dmvSymbolType name)
{
    _iDefaultButtonName = name;
}

dmvSymbolType DMV_GetDefaultButton()
{
    return _iDefaultButtonName;
}

void DMV_ClearSelectedButton(DMV_structMovie* pMovie, DMV_structScore* pButton)
{
    if (pMovie == nullptr || pMovie->pCurrentButton == nullptr)
        return;
    // A null pButton clears whatever has the focus; a given one clears it only if it is the
    // focused button.
    if (pButton != nullptr && pButton != pMovie->pCurrentButton)
        return;
    DMV_structScore* pOld = pMovie->pCurrentButton;
    // Unlike in _MoveFocus, the focus is dropped before the old button's action runs, so a script
    // run by it finds no button focused.
    pMovie->pCurrentButton = nullptr;
    _ChangeButtonState(pOld, kButtStateFlag_Up);
}

dmvSymbolType DMV_GetCurrentButtonName(const DMV_structMovie* pMovie)
{
    const DMV_structScore* p = pMovie != nullptr ? pMovie->pCurrentButton : nullptr;
    return p != nullptr && p->pParentObj != nullptr ? p->pParentObj->placeObject.iNameSymb
                                                    : dmvsym_Null;
}

int DMV_SetCurrentButtonByName(DMV_structMovie* pMovie, dmvSymbolType name)
{
    if (pMovie == nullptr || name == dmvsym_Null)
        return 0;
    for (DMV_structScore* s = pMovie->pScoreHead; s != nullptr; s = s->pNext)
        if (_IsButton(s) && s->pParentObj->placeObject.iNameSymb == name)
        {
            // A button that already has the focus counts as found, but its actions are not run
            // again.
            if (s != pMovie->pCurrentButton)
                _MoveFocus(pMovie, s);
            return 1;
        }
    return 0;
}

int DMV_SetButtonStateByName(DMV_structMovie* pMovie, dmvSymbolType name, int state)
{
    if (pMovie == nullptr || name == dmvsym_Null)
        return 0;
    for (DMV_structScore* s = pMovie->pScoreHead; s != nullptr; s = s->pNext)
        if (_IsButton(s) && s->pParentObj->placeObject.iNameSymb == name)
        {
            // The table is searched here first because _ChangeButtonState returns 0 both for a
            // refused change and for one without a script. The 1 means the change was allowed. The
            // focus does not move.
            for (const _tTransition* t = _aButtonTransitionTab; t->from != 0; ++t)
                if (t->from == s->iButtonState && t->to == state)
                {
                    _ChangeButtonState(s, state);
                    return 1;
                }
            return 0;
        }
    return 0;
}

int DMV_GUIButtons(DMV_structMovie* pMovie, int nController, int bEdges, int iButton)
{
    if (pMovie == nullptr)
        return 0;
    int iPad = 0;
    // 99 stands for the movie's owner, while 0 and 100 search pads 1 to 4 and take the lowest that
    // reads.
    int n = nController == 99 ? pMovie->nControlOwnerInx : nController;
    if (n == 0 || n == 100)
    {
        for (int p = 1; p <= 4 && iPad == 0; ++p)
            if (_PadReads(p, iButton, bEdges != 0))
                iPad = p;
    }
    else if (_PadReads(n, iButton, bEdges != 0))
        iPad = n;
    if (iPad != 0 && bEdges)
    {
        pMovie->iLastControllerPressed = iPad;
        // Only a request for 0 claims the movie. A search asked for as 100, or as 99 with no
        // owner, finds a pad without making it the owner.
        if (nController == 0)
            pMovie->nControlOwnerInx = iPad;
    }
    if (iPad != 0)
        pMovie->iCntlrInx = iPad;
    return iPad;
}

int DMV_GUIAnalogControllers(DMV_structMovie* pMovie, int nController,
                             Vector2_structVector* pUnitVector, int bLockout)
{
    // Cleared before any refusal, so a caller that ignores the result still gets a centred stick.
    pUnitVector->fX = pUnitVector->fY = 0.0f;
    if (pMovie == nullptr)
        return 0;
    if (bLockout && DMV_FetchInt(pMovie, dmvsym_noAnalogEnquiry, 0) != 0)
        return 0;
    const int r = _Record(nController);
    if (r < 0 || !_OwnerAllows(pMovie->nControlOwnerInx, nController))
        return 0;
    const Con_tController& c = Con_acontroller[r];
    if (c.iControlMode != 2 && c.boolKeyboard)
        return 0;
    pUnitVector->fX = c.inputsNonRemapped.afAnalogPosition[CON_AXIS_LEFT_X];
    pUnitVector->fY = c.inputsNonRemapped.afAnalogPosition[CON_AXIS_LEFT_Y];
    return 1;
}

int DMV_GetControlOwner(DMV_structMovie* pMovie)
{
    if (pMovie == nullptr && DMV_DriverServes())
        return DMV_DriverControlOwner();
    if (pMovie == nullptr)
        pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        return 0;
    const int n = pMovie->nControlOwnerInx;
    // Asking for the owner also releases one whose pad has been detached, so that another pad can
    // take over.
    if (n >= 1 && n <= 4 && !Btn_ControllerAttached(n - 1))
        pMovie->nControlOwnerInx = 0;
    return pMovie->nControlOwnerInx;
}

int DMV_GetCntlrInx()
{
    return DMV_CurrentMoviePtr != nullptr ? DMV_CurrentMoviePtr->iCntlrInx : 0;
}

void DMV_SetCntlrInx(int n)
{
    if (n != 0 && DMV_CurrentMoviePtr != nullptr)
        DMV_CurrentMoviePtr->iCntlrInx = n;
}

int DMV_GetLastControllerPressed(const DMV_structMovie* pMovie)
{
    // Turns the stored 1-4 into a record number 0-3; before any press is noted, a stored 0 gives
    // -1.
    return pMovie != nullptr ? pMovie->iLastControllerPressed - 1 : -1;
}

dmvSymbolType DMV_GetLastButtonPressed(const DMV_structMovie* pMovie)
{
    return pMovie != nullptr ? pMovie->iLastButtonPressed : dmvsym_Null;
}

void DMV_SetLastButtonPressed(DMV_structMovie* pMovie, dmvSymbolType symbol)
{
    if (pMovie != nullptr)
        pMovie->iLastButtonPressed = symbol;
}

int DMV_GetBackButton(DMV_structMovie* pMovie)
{
    if (pMovie == nullptr)
        return 0;
    DMV_GetControlOwner(pMovie);
    return _OwnerPressed(pMovie, CON_BUTTON_RUP) ? 1 : 0;
}

void DMV_LockOutButtons(DMV_structMovie* pMovie)
{
    if (pMovie == nullptr)
        return;
    // This fills the repeat timer, not the lockout timer, so a button held now stays silent, while
    // the first _RepeatButton call that finds it up zeroes the timer and frees it.
    for (auto& pad : pMovie->aRepeatInfoTab)
        for (dmvSymbolType key : {dmvsym_SButton, dmvsym_AButton})
            pad[key - dmvsym_firstButton].fButtonRepeatTimer = _kIntroLockout;
}

void DMV_SetMenuLatch(DMV_structMovie* pMovie, dmvSymbolType marker)
{
    if (pMovie != nullptr)
        pMovie->iForceMenuSymbLatch = marker;
}

int DMV_GetPlayStackSize(const DMV_structMovie*)
{
    return 0;
}

void DMV_UpdateFlashButtons(DMV_structMovie* pMovie)
{
    if (pMovie == nullptr)
        pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        return;
    _Focus(pMovie);
    if (!_Alive(pMovie) || pMovie->bMenuNavigationLockout)
        return;
    DMV_structScore* pFocus = pMovie->pCurrentButton;
    if (pFocus == nullptr)
    {
        if (_OwnerPressed(pMovie, CON_BUTTON_START))
        {
            _RunKey(pMovie, _kKeyA);
            return;
        }
        if (_OwnerPressed(pMovie, CON_BUTTON_RDOWN))
        {
            // The A key is only a fallback, for when no button has a condition for the C key.
            if (!_RunKey(pMovie, _kKeyC) && _Alive(pMovie))
                _RunKey(pMovie, _kKeyA);
            return;
        }
    }
    else
    {
        // The latch stands in for one press and is cleared before the action runs, so it cannot
        // press twice. Without a focused button it stays set.
        bool bAccept = pMovie->bActionButtonLatch != 0;
        pMovie->bActionButtonLatch = 0;
        if (!bAccept)
            bAccept =
                _OwnerPressed(pMovie, CON_BUTTON_START) || _OwnerPressed(pMovie, CON_BUTTON_RDOWN);
        // Only fresh presses are read, so Down does not last as long as the button is held: once
        // iButtonState is Down, the next update without a new press goes back to Over. If a script
        // ran, the rest of the update is skipped.
        if (bAccept && pFocus->iButtonState != kButtStateFlag_Down)
        {
            if (_ChangeButtonState(pFocus, kButtStateFlag_Down) || !_Alive(pMovie))
                return;
        }
        else if (!bAccept && pFocus->iButtonState == kButtStateFlag_Down)
        {
            if (_ChangeButtonState(pFocus, kButtStateFlag_Over) || !_Alive(pMovie))
                return;
        }
    }
    // When no button has a condition for the B key, the update carries on with navigation.
    if (DMV_GetBackButton(pMovie) && (_RunKey(pMovie, _kKeyB) || !_Alive(pMovie)))
        return;
    if (_OwnerPressed(pMovie, CON_BUTTON_RRIGHT) &&
        (DMV_FetchIntField(pMovie, dmvsym_HelpButton, pMovie->subSectionLableID, 0) >= 0 ||
         !_Alive(pMovie)))
        return;
    dmvSymbolType dir = dmvsym_Null;
    auto fired = [&](dmvSymbolType symbol, int iPad)
    {
        // Each firing is reported, but only the first sets the direction. If a trigger fires
        // before a direction does, the search below finds nothing and the focus stays.
        DMV_SendExtendedCallBackMsg(pMovie, symbol, pMovie->subSectionLableID, iPad, nullptr);
        if (dir == dmvsym_Null)
            dir = symbol;
    };
    for (int iPad = 1; iPad <= 4 && _Alive(pMovie); ++iPad)
    {
        if (!Btn_ControllerAttached(iPad - 1) || !_OwnerAllows(pMovie->nControlOwnerInx, iPad))
            continue;
        if (dmvSymbolType s = _AnalogRepeater(pMovie, iPad))
            fired(s, iPad);
        for (int symbol = dmvsym_firstButton; symbol <= dmvsym_lastButton && _Alive(pMovie);
             ++symbol)
            if (_RepeatButton(pMovie, iPad, symbol))
                fired(dmvSymbolType(symbol), iPad);
    }
    if (!_Alive(pMovie) || pMovie->pCurrentButton == nullptr)
        return;
    // Read again because the handlers called above may have moved the focus.
    pFocus = pMovie->pCurrentButton;
    DMV_structScore* pNew = _DARepeatingMouseToNewButton(pMovie, dir);
    if (pNew == pFocus)
        return;
    // A negative answer, such as that of DMV_AnswerVeto, stops the move; no answer reads as 0 and
    // allows it.
    if (DMV_FetchIntField(pMovie, dmvsym_menuUp, pMovie->subSectionLableID,
                          DMV_GetCurrentButtonName(pMovie)) < 0 ||
        !_Alive(pMovie))
        return;
    _MoveFocus(pMovie, pNew);
}
