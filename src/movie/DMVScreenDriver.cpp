// The headless screen driver (see DMV.h): it sends screen handlers the events of a screen and
// keeps a menu history of its own, so screens can be scripted without their movie.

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

constexpr int _kHistoryMax = 32;
constexpr int _kMaxForcedPerCall = 8;  // markers followed per driver call (a handler loop ends)

// Cleared by DMV_DriverSetHandler; lives for the run otherwise.
struct _tDriver
{
    DMV_tScreenHandler pfHandler = nullptr;
    std::array<dmvSymbolType, _kHistoryMax> aHistory{};
    int nHistory = 0;
    dmvSymbolType ePendingMarker = dmvsym_Null;
    bool bPopFrame = false;  // the next marker replaces the current screen
    int iControlOwner = 1;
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
    if (_drv.pfHandler == nullptr || _Current() == dmvsym_Null)
        return false;
    DMV_CallBackInfo info = {action, field, _Current(), 1.0f / 60.0f, iItem, pBuffer, iSize};
    DMV_iTempBuffer = 0;
    void* pAnswer = _drv.pfHandler(&info);
    if (ppAnswer != nullptr)
        *ppAnswer = pAnswer;
    return pAnswer == DMV_iTempBufferPtr && DMV_iTempBuffer == -1;
}

// A data request of the screen shown: the driver's when it drives screens, else the playing
// movie's (its top handler, on its current screen).
void* _Ask(dmvSymbolType action, dmvSymbolType field, int* pBuffer, int iSize)
{
    if (DMV_DriverServes())
    {
        void* pAnswer = nullptr;
        _Send(action, field, 0, pBuffer, iSize, &pAnswer);
        return pAnswer;
    }
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    if (pMovie->callBackHandler == nullptr || pMovie->subSectionLableID == dmvsym_Null)
        return nullptr;
    DMV_CallBackInfo info = {action,  field, pMovie->subSectionLableID, 1.0f / 60.0f, 0,
                             pBuffer, iSize};
    return pMovie->callBackHandler(&info);
}

// A message to the dialogs' handler, which runs before the screen's.
void* _SendDialog(dmvSymbolType action, int iItem)
{
    DMV_CallBackInfo info = {action, dmvsym_Null, _Current(), 1.0f / 60.0f, iItem, nullptr, 0};
    return dialog_CBH(&info);
}

void _Enter()
{
    const dmvSymbolType screen = _Current();
    DMV_DriverPrint("screen %s", DMV_SymbolName(screen));
    if (_Send(dmvsym_firstOfScreen, dmvsym_Null, 0, nullptr, 0))
        DMV_DriverPrint("screen %s vetoed its first frame", DMV_SymbolName(screen));
    // The handler may already have sent the movie elsewhere.
    if (_drv.ePendingMarker == dmvsym_Null && _Current() == screen)
    {
        _SendDialog(dmvsym_startOfScreen, 0);
        _Send(dmvsym_startOfScreen, dmvsym_Null, 0, nullptr, 0);
    }
}

// Back to a screen of the history: as on the movie, a return is no first frame.
void _Return()
{
    DMV_DriverPrint("screen %s", DMV_SymbolName(_Current()));
    _SendDialog(dmvsym_startOfScreen, 0);
    _Send(dmvsym_startOfScreen, dmvsym_Null, 0, nullptr, 0);
}

void _Leave()
{
    _Send(dmvsym_endOfScreen, dmvsym_Null, 0, nullptr, 0);
}

void _Push(dmvSymbolType screen)
{
    if (_drv.nHistory == _kHistoryMax)
    {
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
        _drv.ePendingMarker = dmvsym_Null;
        _Leave();
        // The pop is taken by this move; the screen entered may ask for its own.
        const bool bPop = _drv.bPopFrame;
        _drv.bPopFrame = false;
        if (marker == dmvsym_PreviousPage || marker == dmvsym_ThreePagesBack)
        {
            // A screen off the history is not returned to: back goes to the one before.
            const int nBack = (marker == dmvsym_PreviousPage ? 1 : 3) + (bPop ? 1 : 0);
            _drv.nHistory = _drv.nHistory > nBack ? _drv.nHistory - nBack : 1;
            if (_drv.nHistory > 0)
                _Return();
        }
        else
        {
            if (bPop && _drv.nHistory > 0)
                --_drv.nHistory;
            _Push(marker);
            _Enter();
        }
    }
}

}  // namespace

const char* DMV_OpenMovieName()
{
    return DMV_MovieStarted() ? DMV_movieStackTop->movieName : nullptr;
}

bool DMV_DriverServes()
{
    return _drv.pfHandler != nullptr || DMV_CurrentMoviePtr == nullptr;
}

dmvSymbolType DMV_DriverPrevMenu(int iDepth)
{
    const int iBack = iDepth <= -2 ? -iDepth / 2 - 1 : 0;
    return iBack < _drv.nHistory ? _drv.aHistory[_drv.nHistory - 1 - iBack] : dmvsym_Null;
}

dmvSymbolType DMV_DriverCurrentMenu()
{
    return _Current();
}

int DMV_DriverForceMenuToMarker(dmvSymbolType marker)
{
    if (marker == dmvsym_Null)
        return 0;
    _drv.ePendingMarker = marker;
    return 1;
}

void DMV_DriverPopMenuStackFrameNoWind()
{
    _drv.bPopFrame = true;
}

void DMV_DriverSetControlOwner(int iOwner)
{
    if (iOwner != _drv.iControlOwner)
        DMV_DriverPrint("control owner %d", iOwner);
    _drv.iControlOwner = iOwner;
}

int DMV_DriverControlOwner()
{
    return _drv.iControlOwner;
}

void DMV_DriverSetEcho(FILE* pOut)
{
    _drv.pEcho = pOut;
}

void DMV_DriverPrint(const char* pFormat, ...)
{
    if (_drv.pEcho == nullptr)
        return;
    va_list args;
    va_start(args, pFormat);
    std::vfprintf(_drv.pEcho, pFormat, args);
    va_end(args);
    std::fputc('\n', _drv.pEcho);
}

void DMV_DriverSetHandler(DMV_tScreenHandler pfHandler)
{
    _drv.pfHandler = pfHandler;
    _drv.nHistory = 0;
    _drv.ePendingMarker = dmvsym_Null;
    _drv.bPopFrame = false;
}

void DMV_DriverGoTo(dmvSymbolType screen)
{
    if (_drv.nHistory > 0)
        _Leave();
    _Push(screen);
    _Enter();
    _ApplyPending();
}

void DMV_DriverFrame()
{
    _Send(dmvsym_startOfFrame, dmvsym_Null, 0, nullptr, 0);
    _ApplyPending();
    _SendDialog(dmvsym_startOfFrame, 0);
    _ApplyPending();
}

void DMV_DriverButton(dmvSymbolType button, int iItem)
{
    // An open dialog keeps every key from the screen.
    const bool bDialog = dialog_getCurrentRecord() != nullptr;
    _SendDialog(button, iItem);
    if (!bDialog)
    {
        const bool bVeto = _Send(button, dmvsym_Null, iItem, nullptr, 0);
        if (!bVeto && button == dmvsym_BackButton && _drv.ePendingMarker == dmvsym_Null)
            _drv.ePendingMarker = dmvsym_PreviousPage;
    }
    _ApplyPending();
}

void DMV_DriverAnswer(int iAnswer)
{
    if (dialog_IsQuestionOpen())
        dialog_Answer(iAnswer, DMV_DriverFrame);
    _ApplyPending();
}

int DMV_DriverIntRequest(dmvSymbolType field, int* pbAnswered)
{
    void* pAnswer = _Ask(dmvsym_intDataRequest, field, _drv.aBuffer, int(sizeof(_drv.aBuffer)));
    if (pbAnswered != nullptr)
        *pbAnswered = pAnswer != nullptr;
    return pAnswer != nullptr ? *static_cast<int*>(pAnswer) : 0;
}

const char* DMV_DriverStringRequest(dmvSymbolType field)
{
    std::memset(_drv.aBuffer, 0, sizeof(_drv.aBuffer));
    void* pAnswer = _Ask(dmvsym_stringDataRequest, field, _drv.aBuffer, int(sizeof(_drv.aBuffer)));
    char* pText = reinterpret_cast<char*>(_drv.aBuffer);
    pText[sizeof(_drv.aBuffer) - 1] = '\0';
    return pAnswer != nullptr ? pText + DMV_kTextOffset : "";
}

void DMV_DriverSpriteRequest(dmvSymbolType field, DMV_SpriteInfo* pSprite)
{
    void* slot[1] = {pSprite};
    _Ask(dmvsym_spriteInfoRequest, field, reinterpret_cast<int*>(slot), 0);
}

int DMV_DriverFilmLoopRequest(dmvSymbolType field, DMV_FilmLoopInfo* pFilmLoop)
{
    void* slot[1] = {pFilmLoop};
    void* pAnswer = _Ask(dmvsym_filmLoopInfoRequest, field, reinterpret_cast<int*>(slot), 0);
    return pAnswer != nullptr ? 1 : 0;
}

namespace
{

// A one-frame timeline: the film loop the driver shows and the timeline that holds it.
constexpr uint8_t _kLoopRecord[] = {39, 4, 0, 0, 0, 1, 0, 0, 0, 0};
DMV_structScore* _pLoopHolder = nullptr;

}  // namespace

void DMV_DriverShowFilmLoop(dmvSymbolType iFilmLoopName)
{
    if (_pLoopHolder != nullptr)
        DMV_DeleteScore(_pLoopHolder);
    _pLoopHolder = nullptr;
    if (iFilmLoopName == dmvsym_Null)
        return;
    DMV_structMovie* pMovie = DMV_MovieRecord();
    _pLoopHolder = DMV_CreateScore(pMovie, nullptr, _kLoopRecord, 0);
    DMV_structObj* pObj = _pLoopHolder != nullptr ? DMV_CreateObject(_pLoopHolder, 1) : nullptr;
    if (pObj == nullptr)
        return;
    pObj->placeObject.iNameSymb = iFilmLoopName;
    pObj->pChildScore = DMV_CreateScore(pMovie, pObj, _kLoopRecord, 1);
}
