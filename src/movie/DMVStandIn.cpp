// Stand-in of the movie player and its screen driver (see DMV.h).

#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"

#include <array>
#include <cstdarg>
#include <cstring>

namespace
{

// Cleared when the movie closes.
struct _tStandInMovie
{
    const char* pName;
    void (*pfStartup)();
    bool bOpen;
    bool bStarted;
    uint32_t u32Updates;  // update-handler calls since it was opened
};
_tStandInMovie _movie;

constexpr int _kHistoryMax = 32;
constexpr int _kMaxForcedPerCall = 8;  // markers followed per driver call (a handler loop ends)

// Cleared by DMV_StandInSetHandler; lives for the run otherwise.
struct _tDriver
{
    DMV_tScreenHandler pfHandler = nullptr;
    std::array<dmvSymbolType, _kHistoryMax> aHistory{};
    int nHistory = 0;
    dmvSymbolType ePendingMarker = dmvsym_Null;
    bool bPopFrame = false;  // the next marker replaces the current screen
    int iControlOwner = 1;
    bool bTypewriter = false;
    FILE* pEcho = nullptr;
    int aBuffer[516] = {};  // room for a 2,048-byte text after its 16-byte head
};
_tDriver _drv;

constexpr std::array<const char*, dmvsym_Count> _aNames = {
#define DMV_SYMBOL_NAME(name) #name,
    DMV_SYMBOL_LIST(DMV_SYMBOL_NAME)
#undef DMV_SYMBOL_NAME
};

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

void _Enter()
{
    const dmvSymbolType screen = _Current();
    DMV_StandInPrint("screen %s", DMV_SymbolName(screen));
    if (_Send(dmvsym_firstOfScreen, dmvsym_Null, 0, nullptr, 0))
        DMV_StandInPrint("screen %s vetoed its first frame", DMV_SymbolName(screen));
    // The handler may already have sent the movie elsewhere.
    if (_drv.ePendingMarker == dmvsym_Null && _Current() == screen)
        _Send(dmvsym_startOfScreen, dmvsym_Null, 0, nullptr, 0);
}

void _Leave()
{
    if (!_drv.bTypewriter)
        _Send(dmvsym_endOfScreen, dmvsym_Null, 0, nullptr, 0);
    _drv.bTypewriter = false;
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
        if (marker == dmvsym_PreviousPage || marker == dmvsym_ThreePagesBack)
        {
            const int nBack = marker == dmvsym_PreviousPage ? 1 : 3;
            _drv.nHistory = _drv.nHistory > nBack ? _drv.nHistory - nBack : 1;
            if (_drv.nHistory > 0)
                _Enter();
        }
        else
        {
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

void DMV_MovieUpdateHandler(uint32_t, float)
{
    if (_movie.bOpen)
    {
        ++_movie.u32Updates;
    }
    if (_movie.bOpen && !_movie.bStarted)
    {
        _movie.bStarted = true;
        if (_movie.pfStartup != nullptr)
            _movie.pfStartup();
    }
}

void DMV_CloseMovie(DMV_structMovie*)
{
    _movie = _tStandInMovie{};
}

void DMV_OpenMovie(const char* pName, void (*pfStartup)())
{
    _movie = _tStandInMovie{pName, pfStartup, true, false, 0};
}

const char* DMV_StandInMovieName()
{
    return _movie.bOpen ? _movie.pName : nullptr;
}

uint32_t DMV_StandInMovieUpdates()
{
    return _movie.u32Updates;
}

int DMV_IsMoviePlaying()
{
    return _movie.bOpen ? 1 : 0;
}

const char* DMV_SymbolName(dmvSymbolType sym)
{
    return sym >= 0 && sym < dmvsym_Count ? _aNames[sym] : "dmvsym_?";
}

dmvSymbolType DMV_SymbolFromName(const char* pName)
{
    for (int i = 0; pName != nullptr && i < dmvsym_Count; ++i)
        if (std::strcmp(_aNames[i], pName) == 0)
            return dmvSymbolType(i);
    return dmvsym_Null;
}

dmvSymbolType DMV_GetPrevMenu(int iDepth)
{
    const int iBack = iDepth <= -2 ? -iDepth / 2 - 1 : 0;
    return iBack < _drv.nHistory ? _drv.aHistory[_drv.nHistory - 1 - iBack] : dmvsym_Null;
}

dmvSymbolType DMV_GetCurrentMenu()
{
    return _Current();
}

void DMV_ForceMenuToMarker(DMV_structMovie*, dmvSymbolType marker)
{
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
    _ApplyPending();
    dialog_StandInFrame();
    _ApplyPending();
}

void DMV_StandInButton(dmvSymbolType button, int iItem)
{
    if (dialog_StandInButton(button) == 0 && !_drv.bTypewriter)
    {
        const bool bVeto = _Send(button, dmvsym_Null, iItem, nullptr, 0);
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
    if (pbAnswered != nullptr)
        *pbAnswered = pAnswer != nullptr;
    return pAnswer != nullptr ? *static_cast<int*>(pAnswer) : 0;
}

const char* DMV_StandInStringRequest(dmvSymbolType field)
{
    std::memset(_drv.aBuffer, 0, sizeof(_drv.aBuffer));
    void* pAnswer = nullptr;
    _Send(dmvsym_stringDataRequest, field, 0, _drv.aBuffer, int(sizeof(_drv.aBuffer)), &pAnswer);
    char* pText = reinterpret_cast<char*>(_drv.aBuffer);
    pText[sizeof(_drv.aBuffer) - 1] = '\0';
    return pAnswer != nullptr ? pText + DMV_kTextOffset : "";
}

void DMV_StandInSpriteRequest(dmvSymbolType field, DMV_SpriteInfo* pSprite)
{
    _Send(dmvsym_spriteInfoRequest, field, 0, reinterpret_cast<int*>(pSprite),
          int(sizeof(*pSprite)));
}

int DMV_StandInFilmLoopRequest(dmvSymbolType field, DMV_FilmLoopInfo* pFilmLoop)
{
    void* pAnswer = nullptr;
    _Send(dmvsym_filmLoopRequest, field, 0, reinterpret_cast<int*>(pFilmLoop),
          int(sizeof(*pFilmLoop)), &pAnswer);
    return pAnswer != nullptr ? 1 : 0;
}

void DMV_StandInLeaveForTypewriter()
{
    _Send(dmvsym_endOfScreen, dmvsym_Null, 0, nullptr, 0);
    _drv.bTypewriter = true;
    DMV_StandInPrint("typewriter open over %s", DMV_SymbolName(_Current()));
}

void DMV_StandInReturnFromTypewriter()
{
    _drv.bTypewriter = false;
    DMV_StandInPrint("typewriter closed; back to %s", DMV_SymbolName(_Current()));
    _Send(dmvsym_startOfScreen, dmvsym_Null, 0, nullptr, 0);
    _ApplyPending();
}

int DMV_StandInTypewriterIsOpen()
{
    return _drv.bTypewriter ? 1 : 0;
}

void DMV_SetFilmLoopColor(DMV_FilmLoopInfo* pFilmLoop, int iRed, int iGreen, int iBlue, int iAlpha)
{
    if (pFilmLoop == nullptr)
        return;
    pFilmLoop->r = uint8_t(iRed);
    pFilmLoop->g = uint8_t(iGreen);
    pFilmLoop->b = uint8_t(iBlue);
    pFilmLoop->a = uint8_t(iAlpha);
}

namespace
{
dmvSymbolType _iFilmLoopShown = dmvsym_Null;
}  // namespace

void DMV_StandInShowFilmLoop(dmvSymbolType iFilmLoopName)
{
    _iFilmLoopShown = iFilmLoopName;
}

DMV_FilmLoopInfo* DMV_FindFilmLoopByName(DMV_FilmLoopInfo* pFLoop, dmvSymbolType iFilmLoopName)
{
    if (pFLoop == nullptr || iFilmLoopName == dmvsym_Null || iFilmLoopName != _iFilmLoopShown)
    {
        return nullptr;
    }
    return pFLoop;
}
