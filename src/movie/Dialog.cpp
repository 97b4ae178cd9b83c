// The dialog state machine and the tickers (see Dialog.h).

#include "src/movie/Dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/DialogFile.h"
#include "src/movie/DialogLayout.h"
#include "src/movie/Font.h"
#include "src/movie/Shape.h"

namespace
{

// The order matters: dialog_EchoText tests for state >= kClosing to cover both closing and closed,
// and dialog_GetState hands out the raw number.
enum _eState : uint8_t
{
    kNew = 0,
    kOpening = 1,
    kOpen = 2,
    kClosing = 3,
    kClosed = 4,
};

constexpr int _kPageFramesPerRow = 120;
constexpr int _kTickerHints = 16;
constexpr int _kPanelDX = 64;  // the panel's corner from the background picture's position
constexpr int _kPanelDY = -25;
constexpr int _kTickerDY = -6;
constexpr int _kTickerIconDY = 14;
constexpr int _kMeasureRise = DIALOG_kRowPixels * (DIALOG_kIconRows + 1);

// _dialog_Guru: the files stay for the run; the rest is set by each opening.
struct _tGuru
{
    // The loaded files and the records found in them rest on these bytes, so neither vector may be
    // refilled while a dialog or ticker is running; dialog_InitFromMemory drops both first.
    std::vector<uint8_t> dialogBytes, tickerBytes;
    Dialog_tFile file;
    Dialog_tFile tickers;
    bool bDialogs = false, bTickers = false;
    dialog_tCallback pfCallback = nullptr;
    const uint8_t* pCurrent = nullptr;
    dmvSymbolType eName = dmvsym_Null, eType = dmvsym_Null;  // as asked for
    // Differs from eType when the file does not know the type asked for and dialog_default stands
    // in. Behaviour (choices, the close key) follows this one, while the callback is told eType.
    dmvSymbolType eRecordType = dmvsym_Null;                 // of the record shown
    // A single slot: a later key in the same frame replaces an earlier one. It is read only in the
    // open state, so a key pressed while the panel slides in waits here and acts once the panel is
    // open.
    dmvSymbolType ePendingKey = dmvsym_Null;
    dmvSymbolType eCloseButton = dmvsym_Null, ePrevCloseButton = dmvsym_Null;
    int iOwner = DIALOG_kAnyController;
    dialog_tEffectPlayer pfEffect = nullptr;
    // Lets code that calls out to a callback notice that the dialog was closed or replaced
    // meanwhile: it keeps the number from before the call and stops if the number has changed.
    unsigned uGeneration = 0;
};
_tGuru _guru;

// _animctrlDialog
struct _tAnim
{
    uint8_t state = kClosed;
    int iPageFrames = 0;
    int iEvenOddFrames = 0;
    // Set to 2 when the panel is out. The next start of frame makes it 1 and sends Exit, the one
    // after makes it 0 and drops the dialog, so the dialog is still current while its callback
    // handles Exit.
    int iClosing = 0;  // the closing countdown
    float fOffset = 0.0f, fTarget = 0.0f, fHeight = 0.0f;
};
_tAnim _anim;

// _headerDialog and the layout's results.
struct _tHeader
{
    int x = 0, y = 0;
    int iIconEdge = 999;
    int nChoices = 0;
    int nCycles = 0;
    int iTallest = 0;
    int iPageRows = 0;
    int nRows = 0;
};
_tHeader _header;
Dialog_tLayout _layout = {};
// The laid-out text, filled through _LayoutIn's pOut and printed whole by _DrawStep.
char _aWork[DMV_kWorkBufferBytes] = {};

int _iSelectedChoice = 0;
int _iCycle = 0;
int _iEvenOdd = 0;
int _iAlreadyOpened = 0;
dmvSymbolType _eHelpPending = dmvsym_Null;  // the help key without a dialog
// Set by the panel's sprite and film loop requests, then tested and cleared at the next start of
// frame, which makes up for whichever step did not happen.
bool _bDrawnThisFrame = false, _bMovedThisFrame = false;
unsigned _uFrame = 0;  // starts of frame seen

// The echo of the message last printed.
unsigned _uEchoGeneration = 0;
char _aEcho[DIALOG_TEXT_MAX * 2] = {};
char _aText[DIALOG_TEXT_MAX * 2] = {};

// _ticker_Guru
struct _tTicker
{
    const uint8_t* pRecord = nullptr;
    int iHintPos = 0;
    bool bHintsDue = true;
    unsigned uLastChange = 0;
    int iPage = -1;  // -1 the title, else the page's first hint
    int nHints = 0;
    int aiHints[_kTickerHints] = {};
};
_tTicker _ticker;

void _Play(int iEffect)
{
    if (_guru.pfEffect != nullptr)
        _guru.pfEffect(iEffect);
}

// The callback may kill the dialog or start another before this returns, so a caller that goes on
// using the dialog's state has to check it again, by pCurrent or by uGeneration.
void _Send(dialog_Messages msg, int iParm)
{
    if (_guru.pCurrent != nullptr && _guru.pfCallback != nullptr)
        _guru.pfCallback(_guru.eName, _guru.eType, msg, iParm, nullptr);
}

// Gathers the present state for a layout. The panel position must already be in _header, which is
// why _DrawStep sets x and y before anything else.
Dialog_tLayoutIn _LayoutIn()
{
    Dialog_tLayoutIn in = {};
    in.pFile = &_guru.file;
    in.pRecord = _guru.pCurrent;
    in.iPanelX = _header.x;
    in.iPanelY = _header.y;
    in.iSelectedChoice = _iSelectedChoice;
    in.iCycle = _iCycle;
    in.iEvenOdd = _iEvenOdd;
    in.iTallestPage = _header.iTallest;
    in.pfCallback = _guru.pfCallback;
    in.pOut = _aWork;
    in.iOutBytes = int(sizeof _aWork);
    return in;
}

void _Layout()
{
    const Dialog_tLayoutIn in = _LayoutIn();
    dialog_Layout(&in, &_layout);
    _header.nChoices = _layout.nChoices;
    _header.nCycles = _layout.nCycles;
    _header.iPageRows = _layout.iPageRows;
    _header.nRows = _layout.nRows;
    _header.iIconEdge = _layout.iIconEdge;
}

// One row more than the rows laid out: 4 rows give a height of 5 * DIALOG_kRowPixels.
float _Height()
{
    return float(DIALOG_kRowPixels * _header.nRows + DIALOG_kRowPixels);
}

// The drawing's state steps and layout (Drawing); bSeen: the panel is really drawn.
void _DrawStep(int x, int y, DMV_SpriteInfo* pSprite)
{
    _header.x = x + _kPanelDX;
    _header.y = y + _kPanelDY;
    switch (_anim.state)
    {
    case kNew:
    {
        // Measured where the tallest panel would stand: a panel resting below the screen
        // would otherwise drop every row past its first two and never open in full.
        _header.y -= _kMeasureRise;
        Dialog_tLayout scratch;
        Dialog_tLayoutIn in = _LayoutIn();
        _header.iTallest = dialog_MeasurePages(in, &scratch);
        _iCycle = 0;
        _Layout();
        _header.y += _kMeasureRise;
        // The target is fixed here from the raised measurement. While opening, fHeight follows
        // each new layout but fTarget stays, so rows dropped at the panel's low starting position
        // do not shorten the slide.
        _anim.state = kOpening;
        _anim.fHeight = _anim.fTarget = _Height();
        break;
    }
    case kOpening:
        _Layout();
        _anim.fHeight = _Height();
        break;
    case kOpen:
        _Layout();
        // Counts drawing steps in the open state, so AmOpen goes out on the second one and, as the
        // count moves past 2, not again. dialog_StartOwner resets the count.
        if (++_iAlreadyOpened == 2)
            _Send(Dialog_kMessage_AmOpen, 0);
        break;
    default: break;  // closing and closed: nothing is laid out
    }
    // A null sprite means an unseen step, which needs the state changes above but no drawing. The
    // dialog is tested again because AmOpen's callback may have dropped it.
    if (pSprite == nullptr || _guru.pCurrent == nullptr)
        return;
    // The rows' icons, then the text beside them.
    for (int i = 0; i < DIALOG_kIconRows && i < _header.nRows; ++i)
    {
        const Dialog_tIconRow& row = _layout.aIcons[i];
        if (!row.bHasIcon || row.iPicture <= 0)
            continue;
        // Works on copies of the place object and sprite, so moving an icon leaves the movie's own
        // background placement as it was.
        CFlashPlaceObject at = *pSprite->m_pPlaceObject;
        at.m_matMatrix.aaf[2][0] = float(row.x);
        at.m_matMatrix.aaf[2][1] = float(row.y);
        DMV_SpriteInfo icon = *pSprite;
        icon.imageInx = row.iPicture;
        icon.m_pPlaceObject = &at;
        DMV_DrawSprite(&icon);
    }
    DMF_SetWin(_header.x + DIALOG_kIconIndent, _header.y, 640, 480);
    DMF_SetPos(0, 0);
    DMF_SetFontExternal(dmvsym_AGMdCn18);
    DMF_SetJustifyExternal(dmvsym_JustifyLeft);
    // Lines step by a row, whatever the font's own height, so they stay beside their icons.
    int iHeight = 0, iLeading = 0;
    // The leading is read twice: as it stands, then with the set leading at 0, which leaves the
    // font's own share in iDelta. Height, iDelta and the new leading then add up to one row: with
    // a height of 20, an iDelta of 2 and rows of 25, the leading set is 3. The last call takes
    // iDelta off again to restore the earlier setting.
    DMF_GetFontInfo(nullptr, &iHeight, &iLeading);
    DMV_SetLeading(0);
    int iDelta = 0;
    DMF_GetFontInfo(nullptr, nullptr, &iDelta);
    DMV_SetLeading(DIALOG_kRowPixels - iHeight - iDelta);
    DMF_Puts(_aWork);
    DMF_FlushExternal();
    DMV_SetLeading(iLeading - iDelta);
}

// Panel motion: opening reaches the target, closing reaches or passes it.
void _MoveStep()
{
    if (_anim.state != kOpening && _anim.state != kClosing)
        return;
    // Opening and closing share this step; only the target differs, the panel height for opening
    // and 0 after dialog_Kill. The tests below clamp an overshoot, so the offset ends exactly on
    // the target.
    _anim.fOffset = dialog_PanelStep(_anim.fOffset, _anim.fTarget, _anim.fHeight);
    if (_anim.state == kOpening && _anim.fOffset >= _anim.fTarget)
    {
        _anim.fOffset = _anim.fTarget;
        _anim.state = kOpen;
    }
    else if (_anim.state == kClosing && _anim.fOffset <= _anim.fTarget)
    {
        _anim.fOffset = _anim.fTarget;
        _anim.state = kClosed;
        _anim.iClosing = 2;
    }
}

void _NoLongerCurrent()
{
    _guru.pCurrent = nullptr;
    _guru.pfCallback = nullptr;
    // Callers holding an older generation see from this that their dialog is gone, even if another
    // one is opened straight away.
    ++_guru.uGeneration;
}

bool _IsOwner(int iPad)
{
    return _guru.iOwner == DIALOG_kAnyController || iPad == _guru.iOwner;
}

// Notes the key for the next start of frame instead of acting on it here. The veto is returned for
// any pad key, including keys without a use and those of pads that do not own the dialog, so a
// modal dialog keeps them from the handlers after it.
void* _PadKey(dmvSymbolType key, int iPad)
{
    switch (key)
    {
    case dmvsym_AButton:
    case dmvsym_SButton:
    case dmvsym_actionButton:
    case dmvsym_advanceButton:
    case dmvsym_HelpButton:
        if (_IsOwner(iPad) && (key == _guru.eCloseButton || key == _guru.ePrevCloseButton))
            _guru.ePendingKey = dmvsym_actionButton;
        break;
    case dmvsym_BackButton:
    case dmvsym_downButton:
    case dmvsym_upButton:
        if (_IsOwner(iPad))
            _guru.ePendingKey = key;
        break;
    default: break;
    }
    return DMV_AnswerVeto();
}

void _TickerBuildPage()
{
    _ticker.uLastChange = _uFrame;
    int iNext = 0;
    // Pages alternate between hints and title, hints first: hints, title, then the hints from
    // iHintPos on. A negative title entry means there is no title, so hints are tried each time;
    // when no hints come back, the title page (-1) is chosen.
    const int iTitle = ticker_TitleEntry(_ticker.pRecord);
    const int nHints = _ticker.bHintsDue || iTitle < 0
                           ? ticker_HintPage(_ticker.pRecord, _ticker.iHintPos, _ticker.aiHints,
                                             _kTickerHints, &iNext)
                           : 0;
    if (nHints > 0)
    {
        _ticker.iPage = _ticker.aiHints[0];
        _ticker.nHints = nHints;
        // The next hint page carries on from here, after the title page in between.
        _ticker.iHintPos = iNext;
    }
    else
    {
        _ticker.iPage = -1;
        _ticker.nHints = 0;
    }
    _ticker.bHintsDue = !_ticker.bHintsDue;
}

void _TickerStart(dmvSymbolType screen)
{
    _ticker = {};
    _ticker.pRecord = _guru.bTickers ? dialog_FindTicker(&_guru.tickers, screen) : nullptr;
    if (_ticker.pRecord == nullptr)
        return;
    _ticker.iHintPos = 0;
    _ticker.bHintsDue = true;
    _TickerBuildPage();
}

void _TickerDraw(DMV_SpriteInfo* pSprite)
{
    if (_ticker.pRecord == nullptr)
        return;
    if (_guru.pCurrent != nullptr)
    {
        // Holding the change time at the present frame stops the ticker's clock while a dialog is
        // up, so the page gets its full time again once the dialog is gone.
        _ticker.uLastChange = _uFrame;
        return;
    }
    // The unsigned difference stays right even when _uFrame wraps round. A page change comes
    // before the alpha is read, so a new page starts with the alpha of age 0.
    if (_uFrame - _ticker.uLastChange >= unsigned(TICKER_kPageFrames))
        _TickerBuildPage();
    if (pSprite == nullptr || pSprite->m_pPlaceObject == nullptr)
        return;
    const int alpha = ticker_GetAlpha();
    int x = int(std::lround(pSprite->m_pPlaceObject->m_matMatrix.aaf[2][0]));
    const int y = int(std::lround(pSprite->m_pPlaceObject->m_matMatrix.aaf[2][1])) + _kTickerDY;
    DMF_SetFontExternal(dmvsym_AGMdCn18);
    DMF_SetJustifyExternal(dmvsym_JustifyLeft);
    DMF_SetColorByInx(2);
    DMF_SetAlpha(alpha);
    Ticker_tEntry entry;
    if (_ticker.iPage < 0)
    {
        if (!ticker_Entry(_ticker.pRecord, ticker_TitleEntry(_ticker.pRecord), &entry))
            return;
        DMF_SetWin(x, y, 640, 480);
        DMF_SetPos(0, 0);
        DMF_Puts(entry.pText);
        DMF_FlushExternal();
        return;
    }
    for (int i = 0; i < _ticker.nHints; ++i)
    {
        if (!ticker_Entry(_ticker.pRecord, _ticker.aiHints[i], &entry))
            continue;
        // The LR and WC pictures need more room: with x at 100, an ordinary icon is placed at 100
        // and its text at 116, a wide one at 108 and its text at 124.
        const bool bWide = entry.iIcon == DIALOG_kIconLR || entry.iIcon == DIALOG_kIconWC;
        if (entry.iIcon > 0)
        {
            CFlashPlaceObject at = *pSprite->m_pPlaceObject;
            at.m_matMatrix.aaf[2][0] = float(x + (bWide ? 8 : 0));
            at.m_matMatrix.aaf[2][1] = float(y + _kTickerIconDY);
            // Multiplied in, not assigned, so the icon fades with its text and still keeps any
            // transparency the movie gave the sprite.
            at.m_cxColorTransform.multiplier[3] *= float(alpha) / 255.0f;
            DMV_SpriteInfo icon = *pSprite;
            icon.imageInx = entry.iIcon;
            icon.m_pPlaceObject = &at;
            DMV_DrawSprite(&icon);
        }
        DMF_SetFontExternal(dmvsym_AGMdCn18);
        DMF_SetColorByInx(2);
        DMF_SetAlpha(alpha);
        DMF_SetWin(x + (bWide ? 24 : 16), y, 640, 480);
        DMF_SetPos(0, 0);
        DMF_Puts(entry.pText);
        DMF_FlushExternal();
        x += ticker_EntryWidth(entry);
    }
}

// Order matters here: first finish the previous frame's missing steps, then handle a waiting help
// key or pad key, then advance the timers, then tell the callback, and last run the closing
// countdown. Callbacks can end the dialog at several points, hence the repeated tests of pCurrent
// and uGeneration.
void _StartOfFrame(dmvSymbolType screen)
{
    ++_uFrame;
    // A frame that neither drew nor moved the panel steps the dialog unseen.
    if (_guru.pCurrent != nullptr)
    {
        if (!_bDrawnThisFrame)
            _DrawStep(0, 0, nullptr);
        if (!_bMovedThisFrame)
            _MoveStep();
    }
    _bDrawnThisFrame = _bMovedThisFrame = false;

    if (_guru.pCurrent == nullptr)
    {
        // Taken and cleared at once, so a help press counts for one frame only. Help opens only
        // where the movie has the dialog's background object, and it is looked up under the
        // screen's own name.
        const dmvSymbolType key = _eHelpPending;
        _eHelpPending = dmvsym_Null;
        if (key == dmvsym_HelpButton && DMV_CurrentMoviePtr != nullptr &&
            DMV_FindObjectByName(dmvsym_Dialog_Background_Pix) != nullptr)
            dialog_StartOwner(screen, dmvsym_dialog_help, nullptr, DIALOG_kAnyController);
        return;
    }
    // A help press noted before this dialog became current must not open help after it closes.
    _eHelpPending = dmvsym_Null;
    const unsigned uGeneration = _guru.uGeneration;
    if (_anim.state == kOpen && _guru.ePendingKey != dmvsym_Null)
    {
        const dmvSymbolType key = _guru.ePendingKey;
        _guru.ePendingKey = dmvsym_Null;
        if (key == dmvsym_BackButton)
            _Send(Dialog_kMessage_BButtonPress, 0);
        else if (key == dmvsym_actionButton)
        {
            // For the vmu and net types the close key is swallowed without effect; they stay until
            // code calls dialog_Kill or dialog_RudelyKill, or starts another dialog.
            if (_guru.eRecordType != dmvsym_dialog_vmu && _guru.eRecordType != dmvsym_dialog_net)
            {
                dialog_Kill();
                _Play(DIALOG_kEffectCollapse);
            }
        }
        else if ((key == dmvsym_downButton || key == dmvsym_upButton) &&
                 _guru.eRecordType == dmvsym_dialog_choice && _header.nChoices > 0)
        {
            const int iNew = std::clamp(_iSelectedChoice + (key == dmvsym_downButton ? 1 : -1), 0,
                                        _header.nChoices - 1);
            if (iNew != _iSelectedChoice)
            {
                _iSelectedChoice = iNew;
                _Play(DIALOG_kEffectMove);
            }
        }
        // The answer may have closed it or opened another.
        if (_guru.uGeneration != uGeneration)
            return;
    }
    // Longer pages stay longer: a page of 3 rows turns on the 361st frame, when the count first
    // exceeds 3 * 120. The modulo returns to page 0 after the last one, and the nCycles test
    // avoids dividing by zero.
    if (++_anim.iPageFrames > _kPageFramesPerRow * _header.iPageRows)
    {
        _anim.iPageFrames = 0;
        _iCycle = _header.nCycles > 0 ? (_iCycle + 1) % _header.nCycles : 0;
    }
    if (++_anim.iEvenOddFrames >= DIALOG_kPhaseFrames)
    {
        _anim.iEvenOddFrames = 0;
        _iEvenOdd = !_iEvenOdd;
    }
    _Send(Dialog_kMessage_StartOfFrame, -1);
    // The StartOfFrame callback may have started another dialog, whose fresh countdown must not be
    // touched here.
    if (_guru.uGeneration != uGeneration || _anim.iClosing <= 0)
        return;
    if (--_anim.iClosing == 1)
    {
        DMV_DriverPrint("dialog %s closed with %d", DMV_SymbolName(_guru.eName), _iSelectedChoice);
        _Send(Dialog_kMessage_Exit, _iSelectedChoice);
    }
    else if (_anim.iClosing == 0)
        _NoLongerCurrent();
}

}  // namespace

bool dialog_InitFromMemory(const uint8_t* pDialogs, uint32_t uiDialogs, const uint8_t* pTickers,
                           uint32_t uiTickers)
{
    // Must come before the byte vectors are refilled, since the current record belongs to the old
    // data; the ticker is cleared for the same reason.
    dialog_RudelyKill();
    _ticker = {};
    // A null pointer gives an empty vector whatever size was passed.
    _guru.dialogBytes.assign(pDialogs, pDialogs + (pDialogs != nullptr ? uiDialogs : 0));
    _guru.tickerBytes.assign(pTickers, pTickers + (pTickers != nullptr ? uiTickers : 0));
    _guru.bDialogs =
        dialog_LoadFile(&_guru.file, _guru.dialogBytes.data(), uint32_t(_guru.dialogBytes.size()),
                        DIALOG_kDialogSymbols, false, "dialogs.bin") >= 0;
    _guru.bTickers = dialog_LoadFile(&_guru.tickers, _guru.tickerBytes.data(),
                                     uint32_t(_guru.tickerBytes.size()), DIALOG_kTickerSymbols,
                                     true, "tickers.bin") >= 0;
    return _guru.bDialogs && _guru.bTickers;
}

void dialog_SetEffectPlayer(dialog_tEffectPlayer pfPlayer)
{
    _guru.pfEffect = pfPlayer;
}

int dialog_Start(dmvSymbolType dialog, dmvSymbolType kind, dialog_tCallback pfCallback)
{
    return dialog_StartOwner(dialog, kind, pfCallback, DIALOG_kAnyController);
}

int dialog_StartOwner(dmvSymbolType dialog, dmvSymbolType kind, dialog_tCallback pfCallback,
                      int iController)
{
    _guru.iOwner = iController;
    _iAlreadyOpened = 0;
    _anim = {};
    _anim.state = kNew;
    // Taken from the kind asked for, not from the type found, so a help request keeps the help
    // button as its close button even when the file falls back to dialog_default.
    const bool bHelp = kind == dmvsym_dialog_help;
    _guru.eCloseButton = bHelp ? dmvsym_HelpButton : dmvsym_actionButton;
    _guru.ePrevCloseButton = bHelp ? dmvsym_HelpButton : dmvsym_advanceButton;
    _header = {};
    const uint8_t* pRecord = nullptr;
    if (_guru.bDialogs)
    {
        const dmvSymbolType name =
            dialog_FileNames(&_guru.file, dialog) ? dialog : dmvsym_Default_Menu;
        const dmvSymbolType type =
            dialog_FileNames(&_guru.file, kind) ? kind : dmvsym_dialog_default;
        pRecord = dialog_FindDialog(&_guru.file, name, type);
        _guru.eRecordType = type;
    }
    if (pRecord == nullptr)
    {
        DMV_DriverPrint("dialog %s: no such dialog", DMV_SymbolName(dialog));
        return 0;
    }
    _guru.pfCallback = pfCallback;
    _guru.pCurrent = pRecord;
    // The names as asked for are kept, so a callback can recognise its dialog even when the
    // Default_Menu record is the one shown.
    _guru.eName = dialog;
    _guru.eType = kind;
    _guru.ePendingKey = dmvsym_Null;
    _iCycle = 0;
    _iEvenOdd = 0;
    // Kept to detect a Start callback that closes this dialog or opens another. In that case the
    // selection and the echo belong to the newer state and are left alone; the answer is 1 all the
    // same.
    const unsigned uGeneration = ++_guru.uGeneration;
    _Play(DIALOG_kEffectExpand);
    _Send(Dialog_kMessage_Start, -1);
    if (_guru.uGeneration == uGeneration)
    {
        // Reset only after Start, so a Start callback can still read the choice made in the dialog
        // before.
        _iSelectedChoice = 0;
        dialog_EchoText();
    }
    return 1;
}

void dialog_SetDialogCloseButton(dmvSymbolType button)
{
    _guru.ePrevCloseButton = _guru.eCloseButton;
    _guru.eCloseButton = button;
}

int dialog_IsDialogOpen()
{
    return _guru.pCurrent != nullptr && _anim.state == kOpen ? 1 : 0;
}

int dialog_IsDialogClosed()
{
    return _guru.pCurrent == nullptr ? 1 : 0;
}

dialog_tCallback dialog_GetCallback()
{
    return _guru.pCurrent != nullptr ? _guru.pfCallback : nullptr;
}

dmvSymbolType dialog_getCurrentDialog()
{
    return _guru.pCurrent != nullptr ? _guru.eName : dmvsym_Null;
}

const uint8_t* dialog_getCurrentRecord()
{
    return _guru.pCurrent;
}

void dialog_Kill(int)
{
    if (_guru.pCurrent == nullptr || _anim.state == kClosed || _anim.state == kClosing)
        return;
    // Only turns the panel round: _MoveStep brings the offset down to 0 and starts the countdown
    // that sends Exit. Further calls while it is closing do nothing, so the countdown is not
    // restarted.
    _anim.state = kClosing;
    _anim.fTarget = 0.0f;
}

void dialog_RudelyKill(int)
{
    if (_guru.pCurrent != nullptr)
    {
        // Once Exit is sent the dialog is only finishing: nothing is cut short.
        if (_anim.state != kClosed || _anim.iClosing > 1)
            DMV_DriverPrint("dialog %s closed at once", DMV_SymbolName(_guru.eName));
        _NoLongerCurrent();
    }
    _guru.pfCallback = nullptr;
    _anim.state = kClosed;
    _anim.iClosing = 0;
    _anim.fOffset = _anim.fTarget = 0.0f;
}

void* dialog_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    const dmvSymbolType action = pInfo->action;
    switch (action)
    {
    case dmvsym_startOfFrame:
        _StartOfFrame(pInfo->subSectionID);
        // Runs each frame, so a callback with runtime rows gets NeedText here every frame until
        // the dialog starts closing, besides any other requests for text.
        dialog_EchoText();
        return nullptr;
    case dmvsym_startOfScreen: _TickerStart(pInfo->subSectionID); return nullptr;
    case dmvsym_spriteInfoRequest:
    {
        DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo);
        if (pInfo->field == dmvsym_Ticker_Background_Pix)
            _TickerDraw(pSprite);
        else if (pInfo->field == dmvsym_Dialog_Background_Pix && _guru.pCurrent != nullptr &&
                 pSprite != nullptr && pSprite->m_pPlaceObject != nullptr)
        {
            _bDrawnThisFrame = true;
            const Matrix3x3_tMatrix& m = pSprite->m_pPlaceObject->m_matMatrix;
            _DrawStep(int(std::lround(m.aaf[2][0])), int(std::lround(m.aaf[2][1])), pSprite);
        }
        // The answer is null: the background picture itself is not drawn.
        return nullptr;
    }
    case dmvsym_filmLoopInfoRequest:
    {
        if (pInfo->field != dmvsym_helpmenu)
            return nullptr;
        DMV_FilmLoopInfo* pLoop = DMV_FilmLoopOf(pInfo);
        if (_guru.pCurrent != nullptr)
        {
            _bMovedThisFrame = true;
            // Moves before the offset is applied below, so the loop is placed with this frame's
            // offset. Subtracting from y raises the panel as the offset grows.
            _MoveStep();
        }
        if (pLoop != nullptr && pLoop->m_pPlaceObject != nullptr)
            pLoop->m_pPlaceObject->m_matMatrix.aaf[2][1] -= _anim.fOffset;
        return pLoop;
    }
    default: break;
    }
    if (!DMV_IsPadKeyMessage(action))
        return nullptr;
    if (_guru.pCurrent == nullptr)
    {
        if (action == dmvsym_HelpButton)
            _eHelpPending = dmvsym_HelpButton;
        // Null, not the veto: without a dialog the key is only noted and is not kept from the
        // other handlers.
        return nullptr;
    }
    return _PadKey(action, pInfo->itemNumb);
}

void dialog_StepFrame()
{
    DMV_CallBackInfo info = {
        dmvsym_startOfFrame, dmvsym_Null, DMV_GetCurrentMenu(), 1.0f / 60.0f, 0, nullptr, 0};
    dialog_CBH(&info);
}

// Returns a shared static buffer that the next call overwrites, so a caller that needs the text
// longer must copy it.
const char* dialog_GetText()
{
    _aText[0] = '\0';
    const uint8_t* pRecord = _guru.pCurrent;
    if (pRecord == nullptr)
        return _aText;
    const unsigned uGeneration = _guru.uGeneration;
    size_t n = 0;
    auto add = [&](const char* p)
    {
        // The line break is added only if it and the final zero both fit. Since n never exceeds
        // the size less 1, the length below cannot wrap round, and text that is too long is cut.
        if (n > 0 && n + 1 < sizeof _aText)
            _aText[n++] = '\n';
        const size_t len = std::min(std::strlen(p), sizeof _aText - 1 - n);
        std::memcpy(_aText + n, p, len);
        n += len;
        _aText[n] = '\0';
    };
    Dialog_eCommandType eKind = DPCMD_kNormal;
    // Walks the record's tokens after its first 4 bytes. A command takes 2 bytes, font and align
    // take 3, and a text takes its token, its characters and a zero: "Yes" is 1 + 3 + 1 = 5 bytes.
    // No bounds are tested here, so the walk depends on the record having been checked at loading.
    // A command's kind holds for the texts that follow until the next command.
    for (const uint8_t* p = pRecord + 4; *p != DIALOG_TOKEN_End;)
    {
        if (*p == DIALOG_TOKEN_Command)
        {
            eKind = dialog_CommandType(p[1]);
            p += 2;
        }
        else if (*p == DIALOG_TOKEN_Font || *p == DIALOG_TOKEN_Align)
            p += 3;
        else
        {
            const char* pText = reinterpret_cast<const char*>(p + 1);
            p += 2 + std::strlen(pText);
            if (eKind == DPCMD_kHeader)
                add(pText);
            else if (eKind == DPCMD_kRuntime && _guru.pfCallback != nullptr)
            {
                char aRuntime[DIALOG_TEXT_MAX] = {};
                _guru.pfCallback(_guru.eName, _guru.eType, Dialog_kMessage_NeedText, 0, aRuntime);
                aRuntime[DIALOG_TEXT_MAX - 1] = '\0';
                // NeedText may have closed or replaced the dialog.
                if (_guru.uGeneration != uGeneration)
                    return _aText;
                if (aRuntime[0] != '\0')
                    add(aRuntime);
            }
        }
    }
    return _aText;
}

int dialog_IsCloseButton(dmvSymbolType button)
{
    return _guru.pCurrent != nullptr &&
                   (button == _guru.eCloseButton || button == _guru.ePrevCloseButton)
               ? 1
               : 0;
}

// True from the moment a choice dialog becomes current, even while its panel is still moving; use
// dialog_IsDialogOpen to learn whether keys act.
int dialog_IsQuestionOpen()
{
    return _guru.pCurrent != nullptr && _guru.eRecordType == dmvsym_dialog_choice ? 1 : 0;
}

// Outlives the dialog: the last choice can still be read after closing, until another dialog
// starts.
int dialog_GetSelectedChoice()
{
    return _iSelectedChoice;
}

int dialog_GetChoiceCount()
{
    return _header.nChoices;
}

int dialog_GetState()
{
    return _anim.state;
}

float dialog_GetPanelOffset()
{
    return _anim.fOffset;
}

float dialog_GetPanelHeight()
{
    return _anim.fHeight;
}

int dialog_GetCyclePage()
{
    return _iCycle;
}

unsigned dialog_Generation()
{
    return _guru.uGeneration;
}

// The frame function has to lead to a start of frame in dialog_CBH, since keys are only acted on
// there. All three loops share one budget of frames. A changed generation counts as answered, so a
// dialog replaced by its callback gives 1, while one that ignores its close key gives 0 when the
// budget runs out.
int dialog_Answer(int iChoice, void (*pfFrame)())
{
    constexpr int kMaxFrames = 600;
    const unsigned uGeneration = _guru.uGeneration;
    auto press = [](dmvSymbolType key)
    {
        DMV_CallBackInfo info = {key,
                                 dmvsym_Null,
                                 DMV_GetCurrentMenu(),
                                 1.0f / 60.0f,
                                 _guru.iOwner == DIALOG_kAnyController ? 0 : _guru.iOwner,
                                 nullptr,
                                 0};
        dialog_CBH(&info);
    };
    int n = 0;
    for (; n < kMaxFrames && _guru.uGeneration == uGeneration && _anim.state != kOpen; ++n)
        pfFrame();
    while (n < kMaxFrames && _guru.uGeneration == uGeneration && _anim.state == kOpen &&
           iChoice != _iSelectedChoice && _header.nChoices > 0)
    {
        const int iBefore = _iSelectedChoice;
        // One press per frame, because the pending key is a single slot. Asking for choice 5 of 2
        // goes from 0 to 1, finds the next press changes nothing and leaves the loop, so the
        // dialog is closed with choice 1.
        press(iChoice > _iSelectedChoice ? dmvsym_downButton : dmvsym_upButton);
        pfFrame();
        ++n;
        if (_iSelectedChoice == iBefore)
            break;  // past the last choice
    }
    if (_guru.uGeneration == uGeneration)
        press(_guru.eCloseButton);
    for (; n < kMaxFrames && _guru.uGeneration == uGeneration; ++n)
        pfFrame();
    return _guru.uGeneration != uGeneration ? 1 : 0;
}

void dialog_EchoText()
{
    // A closing dialog shows nothing new (its answer may already have changed what it says).
    if (_guru.pCurrent == nullptr || _anim.state >= kClosing)
        return;
    const unsigned uGeneration = _guru.uGeneration;
    const char* pText = dialog_GetText();
    if (_guru.uGeneration != uGeneration)
        return;
    // The generation is compared as well as the text, so a newly opened dialog is printed even
    // when it says the same as the last one.
    if (_uEchoGeneration == uGeneration && std::strcmp(_aEcho, pText) == 0)
        return;
    _uEchoGeneration = uGeneration;
    // The last byte of _aEcho is never written and stays zero, which keeps the copy terminated.
    std::strncpy(_aEcho, pText, sizeof _aEcho - 1);
    DMV_DriverPrint("dialog %s: %s", DMV_SymbolName(_guru.eName), pText);
}

const uint8_t* ticker_GetCurrent()
{
    return _ticker.pRecord;
}

int ticker_GetPage()
{
    return _ticker.iPage;
}

int ticker_GetAge()
{
    return int(_uFrame - _ticker.uLastChange);
}

int ticker_GetAlpha()
{
    return ticker_Alpha(ticker_GetAge());
}
