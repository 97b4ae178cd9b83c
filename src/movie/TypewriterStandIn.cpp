// Stand-in of the on-screen keyboard (see Typewriter.h).

#include "src/movie/DMV.h"
#include "src/movie/Typewriter.h"

#include <cstring>

namespace
{

// One less than the size of aText in TW_StandInType, which leaves a byte for the terminator.
constexpr int _kMaxText = 63;

// Set while an entry is open.
struct _tEntry
{
    bool bOpen = false;
    char* pTarget = nullptr;
    int iLimit = 0;
    int iFilter = TW_kFilterAny;
    TW_tAcceptFn pfAccept = nullptr;
};
_tEntry _entry;

bool _Offered(char c, int iFilter)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7E)
        return false;
    if (iFilter == TW_kFilterCardName)
        return std::strchr("/\\:*?", c) == nullptr;
    return true;
}

}  // namespace

void TW_StartTypewriter(int, char* pTargetStr, int strLen, int iFilter, TW_tAcceptFn pFunc, int)
{
    // A start while an entry is open is dropped, so the first caller's target and validation stay
    // in force.
    if (_entry.bOpen || pTargetStr == nullptr)
        return;
    _entry = {true, pTargetStr, strLen < 0 ? 0 : (strLen > _kMaxText ? _kMaxText : strLen), iFilter,
              pFunc};
    DMV_DriverLeaveForTypewriter();
}

int TW_IsOpen()
{
    return _entry.bOpen ? 1 : 0;
}

// Types a whole text in one call; null types the target's present content again. Characters the
// filter refuses are dropped without using up the limit. A refusal by the validation answers 0 and
// leaves the entry open with its target unchanged.
int TW_StandInType(const char* pText)
{
    if (!_entry.bOpen)
        return 0;
    char aText[_kMaxText + 1] = {};
    const char* pSource = pText != nullptr ? pText : _entry.pTarget;
    int n = 0;
    for (const char* p = pSource; *p != '\0' && n < _entry.iLimit; ++p)
        if (_Offered(*p, _entry.iFilter))
            aText[n++] = *p;
    DMV_DriverPrint("typed \"%s\"", aText);
    if (_entry.pfAccept != nullptr && _entry.pfAccept(aText) == 0)
        return 0;
    // The extra byte copies the terminator, which the zero fill of aText put there.
    std::memcpy(_entry.pTarget, aText, size_t(n) + 1);
    // Cleared before the driver call, so TW_IsOpen already answers 0 inside it.
    _entry = {};
    DMV_DriverReturnFromTypewriter();
    return 1;
}

void* TW_TypeWriter_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr || !_entry.bOpen)
        return nullptr;
    const dmvSymbolType action = pInfo->action;
    return DMV_IsPadKeyMessage(action) ? DMV_AnswerVeto() : nullptr;
}
