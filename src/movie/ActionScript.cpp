// The script interpreter: values, the byte stack, variables, and the run of action records.
// Scripts never branch and never compute; what runs is pushes, jumps, play and stop, variables,
// declarations and calls. Every action is left by its length, so one the interpreter does not
// know is read over whole, and no read leaves the record the script came in.

#include "src/movie/ActionScript.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/movie/DMVRuntime.h"

namespace
{

// Action codes the interpreter runs.
enum : uint8_t
{
    _kActionEnd = 0x00,
    _kActionPlay = 0x06,
    _kActionStop = 0x07,
    _kActionPop = 0x17,
    _kActionGetVariable = 0x1C,
    _kActionSetVariable = 0x1D,
    _kActionGetProperty = 0x22,
    _kActionSetProperty = 0x23,
    _kActionCallFunction = 0x3D,
    _kActionReturn = 0x3E,
    _kActionNewObject = 0x40,
    _kActionSetMember = 0x4F,
    _kActionCallMethod = 0x52,
    // Codes from here on have the high bit set, which is how ParseActionScript knows that a 16-bit
    // length and a payload follow; the codes below 0x80 are one byte long.
    _kActionGotoFrame = 0x81,
    _kActionConstantPool = 0x88,
    _kActionPush = 0x96,
    _kActionDefineFunction = 0x9B,
    _kActionGotoFrame2 = 0x9F,
};

// Properties with an answer of their own.
enum : int
{
    _kPropX = 0,
    _kPropY = 1,
    _kPropCurrentFrame = 4,
    _kPropWidth = 8,
    _kPropHeight = 9,
};

// Cleared by ActionScript_Reset; lives for the program otherwise.
struct _tState
{
    CActionScript script;
    CActionStack stack;
    // The rows behind script.theVariableTab, which only points here. ActionScript_Reset makes that
    // link, so the table cannot be used before it has run.
    std::array<_tSymbolValuePair, ActionScript_kMaxGlobals> aGlobalSymbolValueTable{};
    ActionScript_tTrace pfTrace = nullptr;
};
_tState _as;

// CVariableTable::Get answers by reference, so a name that is not found needs a null that outlives
// the call.
const CActionData _nullActionData = CActionData::Null();

// Runs the first reset before main. It must stay below _as and _nullActionData, because objects in
// one source file are constructed in the order they are defined.
[[maybe_unused]] const bool _bReady = (ActionScript_Reset(), true);

// Indexed by the symbol minus dmvsym_AGlue_StartMovie, so the rows must stand in the order of the
// symbols: the symbol three past the first runs AGlue_PushAndGo.
constexpr std::array<ActionScript_tGlue, 14> _aGlue = {
    AGlue_StartMovie,     AGlue_MenuIntro,
    AGlue_MenuHold,       AGlue_PushAndGo,
    AGlue_MenuExit,       AGlue_HitHelpKey,
    AGlue_HitBackKey,     AGlue_HitAdvanceKey,
    AGlue_HitActionKey,   AGlue_SetFrameNumberForObject,
    AGlue_HideMovieClip,  AGlue_EnableMovieClipRTC,
    AGlue_EnableShapeRTC, AGlue_SetFrameBasedOnTargetPlatform,
};
// Catches a row or symbol added on one side only. It compares counts, so two rows swapped would
// still compile.
static_assert(_aGlue.size() ==
              size_t(dmvsym_AGlue_SetFrameBasedOnTargetPlatform - dmvsym_AGlue_StartMovie + 1));

// The script's constant pool: strings in place in its record.
struct _tPool
{
    // Pointers into the record, not copies: they hold only while the movie's data stays loaded.
    // Pushing one copies the text into the value.
    std::array<const char*, ActionScript_kMaxPoolStrings> apString{};
    int nStrings = 0;
};

// A reader over [pBase, pEnd) at p (p outside: at pEnd).
CInputScript _Reader(const uint8_t* pBase, const uint8_t* pEnd, const uint8_t* p)
{
    CInputScript r;
    r.SetFileBounds(pBase, size_t(pEnd - pBase));
    r.SetFileBuffer(p);
    return r;
}

// A string of the open record: its text, or null when no NUL ends it inside the record.
const char* _GetString(CInputScript* r)
{
    // The search for the NUL stops at the record's end, so GetString is called only when the whole
    // text lies inside. On failure the reader moves to the end, which also ends the loop in _Push.
    if (r->pBufferPos >= r->pTagEnd ||
        std::memchr(r->pBufferPos, 0, size_t(r->pTagEnd - r->pBufferPos)) == nullptr)
    {
        r->SetFileBuffer(r->pTagEnd);
        return nullptr;
    }
    return r->GetString();
}

void _ReadPool(CInputScript* a, _tPool* pPool)
{
    // The count's high byte is not read; a pool keeps at most its first 127 strings.
    int n = a->GetWord() & 0xFF;
    if (n > ActionScript_kMaxPoolStrings)
        n = ActionScript_kMaxPoolStrings;
    // A second pool in the same script replaces the first instead of adding to it. The count goes
    // up only for strings really read, so a short record leaves a smaller pool.
    pPool->nStrings = 0;
    for (int i = 0; i < n; ++i)
    {
        const char* p = _GetString(a);
        if (p == nullptr)
            break;
        pPool->apString[size_t(pPool->nStrings++)] = p;
    }
}

// Push: values until the action's end. A type the interpreter does not read pushes a null and
// abandons the rest of the record; so does an overflow.
void _Push(CInputScript* a, const _tPool& pool, CActionStack* pStack)
{
    while (a->pBufferPos < a->pTagEnd)
    {
        const uint8_t type = a->GetByte();
        CActionData v;
        bool bStop = false;
        switch (type)
        {
        case _kString_stackData:
        {
            const char* p = _GetString(a);
            // An unterminated string still pushes an empty one, so the number of values on the
            // stack stays what the later actions expect.
            v = CActionData::FromString(p != nullptr ? p : "");
            break;
        }
        case _kDouble_stackData: v = CActionData::FromDouble(a->GetDouble()); break;
        case _kInt_stackData: v = CActionData::FromInt(int32_t(a->GetDWord())); break;
        case _kDictionary_stackData:
        {
            const int i = a->GetByte();
            // An index past the pool pushes a null, again to keep the stack's count right: with 5
            // strings kept, index 4 is the last that gives text.
            v = i < pool.nStrings ? CActionData::FromString(pool.apString[size_t(i)])
                                  : CActionData::Null();
            break;
        }
        default: bStop = true; break;
        }
        // The push stands first in the test so that the null for an unread type reaches the stack
        // before the loop is left. The length of such a value is unknown, so nothing after it
        // could be read in step.
        if (!pStack->Push(v) || bStop)
            break;
    }
}

void _TraceJump(const DMV_structScore* pTimeline)
{
    if (pTimeline != nullptr)
        ActionScript_Trace("jump: timeline %d to frame %d, %s", pTimeline->iIndex,
                           pTimeline->nextFrame,
                           (pTimeline->iFlags & DMV_SCORE_PLAYING) ? "playing" : "stopped");
}

// A value as a trace shows it: "text", a symbol's name, a number, an object's instance name.
void _FormatValue(const CActionData& v, char* pOut, size_t uiSize)
{
    switch (v.iType)
    {
    case _kString_stackData: std::snprintf(pOut, uiSize, "\"%s\"", v.uData.acString); break;
    case _kDouble_stackData: std::snprintf(pOut, uiSize, "%g", v.uData.dValue); break;
    case _kInt_stackData: std::snprintf(pOut, uiSize, "%d", int(v.uData.iValue)); break;
    case _kSymbol_stackData:
        std::snprintf(pOut, uiSize, "%s", DMV_SymbolName(dmvSymbolType(v.uData.iSymbol)));
        break;
    case _kPointer_stackData:
        if (const DMV_structObj* pObj = v.AsObject())
            std::snprintf(pOut, uiSize, "object %s", DMV_SymbolName(pObj->placeObject.iNameSymb));
        else
            std::snprintf(pOut, uiSize, "%s", v.uData.uiPointer == 0 ? "null" : "pointer");
        break;
    default: std::snprintf(pOut, uiSize, "null"); break;
    }
}

void _TraceGlue(dmvSymbolType name, const CVariableTable* pArgs)
{
    char acArgs[200] = "";
    size_t at = 0;
    // snprintf answers the length it wanted, not the length it wrote, so at can pass the buffer:
    // at 190 with 30 more wanted it becomes 220. The test on at then ends the loop before sizeof
    // acArgs - at could wrap round.
    for (int i = 0; pArgs != nullptr && i < pArgs->iCurrentTableSize && at < sizeof acArgs; ++i)
    {
        const _tSymbolValuePair& row = pArgs->pSymbValueTab[i];
        char acValue[96];
        _FormatValue(row.value, acValue, sizeof acValue);
        // The first 7 characters of a symbol's name are left out of the trace, here and for the
        // function's own name below.
        const int n = std::snprintf(acArgs + at, sizeof acArgs - at, "%s%s=%s", i > 0 ? ", " : "",
                                    DMV_SymbolName(row.iNameSymb) + 7, acValue);
        at += n > 0 ? size_t(n) : 0;
    }
    ActionScript_Trace("glue: %s(%s)", DMV_SymbolName(name) + 7, acArgs);
}

}  // namespace

// ---- values ----

CActionData CActionData::Null()
{
    return CActionData{};
}

CActionData CActionData::FromInt(int32_t i)
{
    CActionData v;
    v.iType = _kInt_stackData;
    v.iSize = 4;
    v.uData.iValue = i;
    return v;
}

CActionData CActionData::FromDouble(double d)
{
    CActionData v;
    v.iType = _kDouble_stackData;
    v.iSize = 8;
    v.uData.dValue = d;
    return v;
}

CActionData CActionData::FromSymbol(dmvSymbolType sym)
{
    CActionData v;
    v.iType = _kSymbol_stackData;
    v.iSize = 2;
    v.uData.iSymbol = sym;
    return v;
}

// One type serves two uses: an object reference made by FromObject, and the byte offset of a
// function declaration. Nothing in the value tells them apart, so the code that takes it has to
// know which it expects.
CActionData CActionData::FromPointer(uint32_t uiRef)
{
    CActionData v;
    v.iType = _kPointer_stackData;
    v.iSize = 4;
    v.uData.uiPointer = uiRef;
    return v;
}

// Copies at most ActionScript_kMaxString characters and always ends them with a NUL; longer text
// is cut. iSize counts the NUL and is a signed byte, so that limit must not go above 126. pText
// must not be null.
CActionData CActionData::FromString(const char* pText)
{
    CActionData v;
    v.iType = _kString_stackData;
    size_t n = 0;
    while (n < size_t(ActionScript_kMaxString) && pText[n] != '\0')
        ++n;
    std::memcpy(v.uData.acString, pText, n);
    v.uData.acString[n] = '\0';
    v.iSize = int8_t(n + 1);
    return v;
}

// Stores the slot number plus one, so that 0 is left to mean no object: slot 0 becomes 1, slot 41
// becomes 42. The object must be one of the DMV_ObjectSlot array, since the number comes from a
// pointer difference. AsObject undoes it.
CActionData CActionData::FromObject(const DMV_structObj* pObj)
{
    return FromPointer(pObj != nullptr ? uint32_t(pObj - DMV_ObjectSlot(0)) + 1 : 0);
}

// Changes the value in place. Anything but a string is left as it was and answers false, so
// callers may use it on a value that is already a symbol and test iType afterwards.
bool CActionData::StringToSymbol()
{
    if (iType != _kString_stackData)
        return false;
    *this = FromSymbol(dmvSymbolType(DMV_StringToSymbol(uData.acString)));
    return true;
}

// Looks a string up without changing the value, unlike StringToSymbol. Numbers, pointers and nulls
// are no names and answer dmvsym_Null.
dmvSymbolType CActionData::AsSymbol() const
{
    if (iType == _kSymbol_stackData)
        return dmvSymbolType(uData.iSymbol);
    if (iType == _kString_stackData)
        return dmvSymbolType(DMV_StringToSymbol(uData.acString));
    return dmvsym_Null;
}

int32_t CActionData::AsInt() const
{
    switch (iType)
    {
    case _kInt_stackData: return uData.iValue;
    case _kSymbol_stackData: return uData.iSymbol;
    case _kDouble_stackData:
    {
        // A fraction is cut toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN fails both
        // comparisons and so takes the 0 branch.
        const double d = uData.dValue;
        // Out of range and NaN are 0 rather than undefined.
        return d > -2147483648.0 && d < 2147483648.0 ? int32_t(d) : 0;
    }
    default: return 0;
    }
}

// Zero, a number past the last slot, and a slot whose object has no parent score all answer null,
// so callers need only the one test.
DMV_structObj* CActionData::AsObject() const
{
    if (iType != _kPointer_stackData || uData.uiPointer == 0 ||
        uData.uiPointer > uint32_t(DMV_kObjectCount))
        return nullptr;
    DMV_structObj* pObj = DMV_ObjectSlot(int(uData.uiPointer) - 1);
    return pObj->pParentScore != nullptr ? pObj : nullptr;
}

// No conversion takes place: the integer 1 and the double 1.0 differ. Doubles are compared by
// their bytes, so 0.0 and -0.0 differ while a NaN equals a NaN with the same bytes.
bool CActionData::operator==(const CActionData& o) const
{
    if (iType != o.iType || iSize != o.iSize)
        return false;
    switch (iType)
    {
    case _kString_stackData: return std::strcmp(uData.acString, o.uData.acString) == 0;
    case _kDouble_stackData:
        return std::memcmp(&uData.dValue, &o.uData.dValue, sizeof(double)) == 0;
    case _kInt_stackData: return uData.iValue == o.uData.iValue;
    case _kSymbol_stackData: return uData.iSymbol == o.uData.iSymbol;
    case _kPointer_stackData: return uData.uiPointer == o.uData.uiPointer;
    default: return true;
    }
}

// ---- the stack ----

bool CActionStack::Push(const CActionData& v)
{
    // A value lies on the stack as its payload with the type byte on top, so that Pop learns from
    // the first byte how many more to take. A null is the type byte alone. Room is checked before
    // the first byte is written, so a refused push leaves the earlier values whole; bOverflow then
    // ends the script.
    uint8_t b[8] = {};
    int n = 0;
    switch (v.iType)
    {
    case _kSymbol_stackData:
    {
        const uint16_t u = uint16_t(v.uData.iSymbol);
        b[0] = uint8_t(u >> 8);
        b[1] = uint8_t(u);
        n = 2;
        break;
    }
    case _kInt_stackData:
    case _kPointer_stackData:
    {
        const uint32_t u =
            v.iType == _kInt_stackData ? uint32_t(v.uData.iValue) : v.uData.uiPointer;
        // The high byte goes first, so Pop meets the low byte first: 0x01020304 is stored as 01 02
        // 03 04 and comes back as 04 03 02 01, which Pop joins with rising shifts.
        for (int k = 0; k < 4; ++k)
            b[k] = uint8_t(u >> (8 * (3 - k)));
        n = 4;
        break;
    }
    case _kDouble_stackData:
    {
        uint8_t d[8];
        std::memcpy(d, &v.uData.dValue, 8);
        // Each 4-byte half is turned round on its own, while the halves keep their order. Pop
        // relies on exactly this order, so the two tables must change together.
        const int aOrder[8] = {3, 2, 1, 0, 7, 6, 5, 4};
        for (int k = 0; k < 8; ++k)
            b[k] = d[aOrder[k]];
        n = 8;
        break;
    }
    case _kString_stackData:
    {
        // The text goes down without its NUL, then its size counting the NUL, then the type. "ab"
        // takes 4 bytes: 'a', 'b', 3 and the type, which is the len + 2 tested below.
        const int len = v.iSize > 0 ? v.iSize - 1 : 0;
        if (iStackHeight + len + 2 > kBytes)
        {
            bOverflow = true;
            return false;
        }
        for (int k = 0; k < len; ++k)
            aByteStack[iStackHeight++] = int8_t(v.uData.acString[k]);
        aByteStack[iStackHeight++] = int8_t(len + 1);
        aByteStack[iStackHeight++] = _kString_stackData;
        return true;
    }
    default: break;
    }
    if (iStackHeight + n + 1 > kBytes)
    {
        bOverflow = true;
        return false;
    }
    for (int k = 0; k < n; ++k)
        aByteStack[iStackHeight++] = int8_t(b[k]);
    aByteStack[iStackHeight++] = v.iType;
    return true;
}

CActionData CActionStack::Pop()
{
    // An empty stack answers null rather than failing, so an action with too few operands goes on
    // with nulls.
    if (iStackHeight <= 0)
        return CActionData::Null();
    const int8_t type = aByteStack[--iStackHeight];
    // Takes n bytes, the topmost first. When fewer are left the stack is emptied, because what
    // remains can no longer be split into values.
    auto take = [this](int n, uint8_t* pOut)
    {
        if (iStackHeight < n)
        {
            iStackHeight = 0;
            return false;
        }
        for (int k = 0; k < n; ++k)
            pOut[k] = uint8_t(aByteStack[--iStackHeight]);
        return true;
    };
    uint8_t b[8] = {};
    switch (type)
    {
    case _kSymbol_stackData:
        if (!take(2, b))
            return CActionData::Null();
        // The step through int16_t brings back the sign of a negative symbol: the bytes 0xFF 0xFF
        // give -1, not 65535.
        return CActionData::FromSymbol(dmvSymbolType(int16_t(uint16_t(b[0] | b[1] << 8))));
    case _kInt_stackData:
    case _kPointer_stackData:
    {
        if (!take(4, b))
            return CActionData::Null();
        const uint32_t u =
            uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return type == _kInt_stackData ? CActionData::FromInt(int32_t(u))
                                       : CActionData::FromPointer(u);
    }
    case _kDouble_stackData:
    {
        if (!take(8, b))
            return CActionData::Null();
        // Popped 4, 5, 6, 7, 0, 1, 2, 3.
        const uint8_t d[8] = {b[4], b[5], b[6], b[7], b[0], b[1], b[2], b[3]};
        double x;
        std::memcpy(&x, d, 8);
        return CActionData::FromDouble(x);
    }
    case _kString_stackData:
    {
        if (iStackHeight < 1)
            return CActionData::Null();
        const int size = aByteStack[--iStackHeight];
        const int len = size - 1;
        // A size of 0 or less, one too long for a value's buffer, or one larger than what is left
        // means the bytes are not a string; the stack is emptied before anything is copied.
        if (len < 0 || len > ActionScript_kMaxString || iStackHeight < len)
        {
            iStackHeight = 0;
            return CActionData::Null();
        }
        CActionData v;
        v.iType = _kString_stackData;
        v.iSize = int8_t(size);
        // The characters were pushed in reading order, so they are copied as one block from their
        // first byte. Taking them one at a time would turn the text round.
        iStackHeight -= len;
        std::memcpy(v.uData.acString, &aByteStack[iStackHeight], size_t(len));
        v.uData.acString[len] = '\0';
        return v;
    }
    default:
    {
        CActionData v;
        v.iType = type;
        return v;
    }
    }
}

// ---- variables ----

void CVariableTable::Init(_tSymbolValuePair* pRows, int iMaxRows)
{
    // The rows stay the caller's and must outlive the table. Only the count is reset; old rows are
    // not cleared, but no lookup reaches them.
    pSymbValueTab = pRows;
    iTableMaxSize = iMaxRows;
    iCurrentTableSize = 0;
}

// Overwrites the row of a known name, which works even when the table is full, and otherwise adds
// one. False means either a null name or no room; callers that report a full table must tell the
// two apart.
bool CVariableTable::Set(dmvSymbolType name, const CActionData& v)
{
    if (name == dmvsym_Null)
        return false;
    for (int i = 0; i < iCurrentTableSize; ++i)
        if (pSymbValueTab[i].iNameSymb == name)
        {
            pSymbValueTab[i].value = v;
            return true;
        }
    if (iCurrentTableSize >= iTableMaxSize)
        return false;
    pSymbValueTab[iCurrentTableSize++] = {name, v};
    return true;
}

const CActionData& CVariableTable::Get(dmvSymbolType name) const
{
    // The null name is refused here as well as in Set, because CallActionFunction fills its rows
    // directly and a parameter's name may have no symbol.
    for (int i = 0; name != dmvsym_Null && i < iCurrentTableSize; ++i)
        if (pSymbValueTab[i].iNameSymb == name)
            return pSymbValueTab[i].value;
    return _nullActionData;
}

// ---- the interpreter ----

CActionScript* ActionScript_GetInstance()
{
    return &_as.script;
}

void ActionScript_Reset()
{
    // Setting the count to 0 is enough to forget the globals. The trace hook is not touched, so a
    // trace stays on across a reset.
    _as.script.theVariableTab.Init(_as.aGlobalSymbolValueTable.data(), ActionScript_kMaxGlobals);
    _as.script.glueFunctionReturnValue = CActionData::FromPointer(0);
    _as.stack.Clear();
    _as.script.pActionStack = &_as.stack;
}

void ActionScript_SetTrace(ActionScript_tTrace pfTrace)
{
    _as.pfTrace = pfTrace;
}

void ActionScript_Trace(const char* pFormat, ...)
{
    if (_as.pfTrace == nullptr)
        return;
    // A longer line is cut to 255 characters. The buffer is gone when the hook returns, so a hook
    // that keeps the line must copy it.
    char acLine[256];
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(acLine, sizeof acLine, pFormat, args);
    va_end(args);
    _as.pfTrace(acLine);
}

// Climbs from a score to the score holding its parent object until one carries DMV_SCORE_TIMELINE.
// Null comes back when the chain ends first, or when DMV_kMaxNesting climbs have not found one,
// which also stops a chain that leads back into itself.
DMV_structScore* ActionScript_Timeline(DMV_structScore* pScore)
{
    for (int i = 0; pScore != nullptr && !(pScore->iFlags & DMV_SCORE_TIMELINE); ++i)
    {
        if (i >= DMV_kMaxNesting)
            return nullptr;
        pScore = pScore->pParentObj != nullptr ? pScore->pParentObj->pParentScore : nullptr;
    }
    return pScore;
}

// Acts on the nearest timeline at or above pScore, not on pScore itself, and does nothing when
// there is none. SetHideMode and SetSleepMode follow the same rule.
void CActionScript::SetPlayMode(DMV_structScore* pScore, int bOn)
{
    if (DMV_structScore* s = ActionScript_Timeline(pScore))
        s->iFlags = bOn ? uint16_t(s->iFlags | DMV_SCORE_PLAYING)
                        : uint16_t(s->iFlags & ~DMV_SCORE_PLAYING);
}

void CActionScript::SetHideMode(DMV_structScore* pScore, int bOn)
{
    if (DMV_structScore* s = ActionScript_Timeline(pScore))
        s->iFlags =
            bOn ? uint16_t(s->iFlags | DMV_SCORE_HIDDEN) : uint16_t(s->iFlags & ~DMV_SCORE_HIDDEN);
}

void CActionScript::SetSleepMode(DMV_structScore* pScore, int bOn)
{
    if (DMV_structScore* s = ActionScript_Timeline(pScore))
        s->iFlags = bOn ? uint16_t(s->iFlags | DMV_SCORE_SLEEPING)
                        : uint16_t(s->iFlags & ~DMV_SCORE_SLEEPING);
}

// Text and symbols are looked up as markers of the current movie for this very timeline; any other
// value is taken as a number, with null and pointers counting as 0. iOffset is added to either
// kind.
void CActionScript::GoToExpression(const CActionData& value, DMV_structScore* pScore, int iOffset,
                                   int bPlay)
{
    DMV_structScore* s = ActionScript_Timeline(pScore);
    if (s == nullptr)
        return;
    int iFrame = 0;
    if (value.iType == _kString_stackData || value.iType == _kSymbol_stackData)
    {
        // A missing marker is frame 0.
        const dmvSymbolType marker = value.AsSymbol();
        const DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
        iFrame = pMovie != nullptr ? DMV_MarkerToFrame(pMovie->movieSource, marker, s->iIndex) : 0;
    }
    else
    {
        iFrame = value.AsInt();
    }
    // Bounded before the sum, so no figure from a script overflows it.
    constexpr int kLimit = 1 << 20;
    // Each figure is held within 1048576 either way, so the sum stays within 2097152 and far
    // inside an int.
    iFrame = iFrame < -kLimit ? -kLimit : iFrame > kLimit ? kLimit : iFrame;
    iOffset = iOffset < -kLimit ? -kLimit : iOffset > kLimit ? kLimit : iOffset;
    DMV_GoToFrame(s, iFrame, iOffset, bPlay);
    // Caught up within this update.
    s->iFlags |= DMV_SCORE_JUMPPENDING;
    _TraceJump(s);
}

// Answers for the timeline the script runs on; without one the current frame is 0.
void CActionScript::GetProperty(CActionData* pResult, const CActionData& indexValue,
                                DMV_structScore* pScore)
{
    const DMV_structScore* s = ActionScript_Timeline(pScore);
    switch (indexValue.AsInt())
    {
    // No geometry stands behind these: fixed figures (single-precision values widened).
    case _kPropX: *pResult = CActionData::FromDouble(double(1.2345f)); break;
    case _kPropY: *pResult = CActionData::FromDouble(double(98765.4f)); break;
    case _kPropWidth: *pResult = CActionData::FromDouble(double(1111.1f)); break;
    case _kPropHeight: *pResult = CActionData::FromDouble(double(2222.2f)); break;
    case _kPropCurrentFrame:
        *pResult = CActionData::FromInt(s != nullptr ? s->currentFrame : 0);
        break;
    // A property without an answer of its own gives back its index: asking for property 7 yields
    // 7.
    default: *pResult = indexValue; break;
    }
}

// Replaces the name on the stack with an object reference. Only dmvsym_this and dmvsym__parent
// lead to an object; every other name, one set by the script included, pushes the null reference.
// The globals are not searched here.
void CActionScript::Evaluate(DMV_structScore* pScore)
{
    CActionData name = pActionStack->Pop();
    name.StringToSymbol();
    const DMV_structObj* pObj = nullptr;
    if (name.iType == _kSymbol_stackData && pScore != nullptr)
    {
        if (name.uData.iSymbol == dmvsym_this)
            pObj = pScore->pParentObj;
        else if (name.uData.iSymbol == dmvsym__parent && pScore->pParentObj != nullptr &&
                 pScore->pParentObj->pParentScore != nullptr)
            pObj = pScore->pParentObj->pParentScore->pParentObj;
    }
    pActionStack->Push(CActionData::FromObject(pObj));
}

int CActionScript::CallActionGlueFunction(dmvSymbolType name, DMV_structScore* pScore,
                                          const CVariableTable* pArgs)
{
    // Cleared before the call, so a glue function that sets no answer yields a null pointer and
    // not the answer of the one before.
    glueFunctionReturnValue = CActionData::FromPointer(0);
    // This range test is also the bounds check for the table index below.
    if (name < dmvsym_AGlue_StartMovie || name > dmvsym_AGlue_SetFrameBasedOnTargetPlatform)
        return 0;
    _TraceGlue(name, pArgs);
    _aGlue[size_t(name - dmvsym_AGlue_StartMovie)](DMV_CurrentMoviePtr, pScore, pArgs);
    pActionStack->Push(glueFunctionReturnValue);
    return 1;
}

// Expects the name already popped, with the argument count on top and the arguments beneath it.
// pReader must cover the whole file, because the name's value is an offset from its base to the
// parameter list, which may lie in another script than the one running.
void CActionScript::CallActionFunction(CInputScript* pReader, DMV_structScore* pScore,
                                       dmvSymbolType name)
{
    const CActionData fn = theVariableTab.Get(name);
    const int32_t nArgs = pActionStack->Pop().AsInt();
    std::array<_tSymbolValuePair, ActionScript_kMaxParameters> aLocals{};
    CVariableTable locals;
    locals.Init(aLocals.data(), ActionScript_kMaxParameters);
    int nParams = 0;
    if (fn.iType == _kPointer_stackData && pReader != nullptr &&
        fn.uData.uiPointer < size_t(pReader->pBufferEndPos - pReader->pBufferBasePos))
    {
        // The declaration is read with a reader of its own: the caller's stays where it is.
        CInputScript d = _Reader(pReader->pBufferBasePos, pReader->pBufferEndPos,
                                 pReader->pBufferBasePos + fn.uData.uiPointer);
        const int nDeclared = d.GetWord() & 0xFF;
        for (int i = 0; i < nDeclared; ++i)
        {
            const char* p = _GetString(&d);
            if (p == nullptr)
                break;
            // Parameters bind by position; names past the table's room take no argument.
            if (nParams < ActionScript_kMaxParameters)
                aLocals[size_t(nParams++)] = {dmvSymbolType(DMV_StringToSymbol(p)),
                                              CActionData::Null()};
        }
        d.GetWord();  // the body's size: the body never runs
    }
    // The rows were written straight into aLocals, so the count is set by hand. Going through Set
    // would merge parameters of the same name and shift the later ones.
    locals.iCurrentTableSize = nParams;
    // The arguments: the first popped is the first parameter; the rest are dropped.
    for (int32_t i = 0; i < nArgs && pActionStack->iStackHeight > 0; ++i)
    {
        const CActionData v = pActionStack->Pop();
        if (i < nParams)
            aLocals[size_t(i)].value = v;
    }
    // A glue function runs only if the globals hold a value under its name, so the script must
    // have declared it first. Whichever way this goes, one result is pushed for the caller, room
    // permitting.
    if (fn.iType == _kNull_stackData || CallActionGlueFunction(name, pScore, &locals) == 0)
        pActionStack->Push(glueFunctionReturnValue);
}

void CActionScript::ParseActionScript(CInputScript* pReader, DMV_structScore* pScore)
{
    CActionStack* st = pActionStack;
    // Each script starts from an empty stack, so no script leans on what an earlier one left.
    st->Clear();
    const uint8_t* pBase = pReader->pBufferBasePos;
    const uint8_t* pFileEnd = pReader->pBufferEndPos;
    const uint8_t* pPos = pReader->pBufferPos;
    const uint8_t* pEnd = pReader->pTagEnd;
    // Without a record end, or with one past the file, the file's end is the limit; the start is
    // then held within it.
    if (pEnd == nullptr || pEnd > pFileEnd)
        pEnd = pFileEnd;
    if (pPos > pEnd)
        pPos = pEnd;
    // Two readers on one base: this one spans the file so that calls can reach declarations
    // elsewhere, while r stops at the record's end and walks the actions.
    CInputScript file = _Reader(pBase, pFileEnd, pPos);
    CInputScript r = _Reader(pBase, pEnd, pPos);
    const DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    _tPool pool;
    bool bReturned = false;
    bool bBodyPastEnd = false;  // a function body running past the record ends the script
    while (!st->bOverflow && r.pBufferPos < pEnd)
    {
        const uint8_t code = r.GetByte();
        if (code == _kActionEnd)
            break;
        uint32_t len = 0;
        if (code >= 0x80)
        {
            if (r.Remaining() < 2)
                break;
            len = r.GetWord();
            if (len > r.Remaining())
                break;  // an action past its record ends the script
        }
        // Fixed before the action runs, so the next one starts here however much of the payload
        // was read. The reader a ends here too, which keeps an action from reading into its
        // neighbour.
        const uint8_t* pActionEnd = r.pBufferPos + len;
        CInputScript a = _Reader(pBase, pActionEnd, r.pBufferPos);
        switch (code)
        {
        case _kActionPlay: SetPlayMode(pScore, 1); break;
        case _kActionStop: SetPlayMode(pScore, 0); break;
        case _kActionPop: st->Pop(); break;
        case _kActionGetVariable: Evaluate(pScore); break;
        case _kActionSetVariable:
        {
            // The value was pushed last and comes off first. A name that is neither text nor
            // symbol drops the value; a null name is left out of the message because Set refuses
            // it for that reason and not for lack of room.
            const CActionData value = st->Pop();
            CActionData name = st->Pop();
            name.StringToSymbol();
            if (name.iType == _kSymbol_stackData &&
                !theVariableTab.Set(dmvSymbolType(name.uData.iSymbol), value) &&
                name.uData.iSymbol != dmvsym_Null)
                DIAG("script: no room for global variable %d (%d kept)", name.uData.iSymbol,
                     ActionScript_kMaxGlobals);
            break;
        }
        case _kActionGetProperty:
        {
            const CActionData index = st->Pop();
            const CActionData target = st->Pop();
            CActionData value;
            GetProperty(&value, index, pScore);
            // A target that is a name receives the value as a global and nothing is pushed; only
            // without a name does the value go on the stack.
            const dmvSymbolType name = target.AsSymbol();
            if (name == dmvsym_Null)
                st->Push(value);
            else
                theVariableTab.Set(name, value);
            break;
        }
        // Nothing is set: the three operands are only taken off, so that the values beneath stay
        // in step.
        case _kActionSetProperty:
        case _kActionSetMember:
            st->Pop();
            st->Pop();
            st->Pop();
            break;
        case _kActionCallFunction:
        case _kActionCallMethod:
        {
            CActionData name = st->Pop();
            name.StringToSymbol();
            if (code == _kActionCallMethod)
                st->Pop();  // the object
            CallActionFunction(&file, pScore, name.AsSymbol());
            break;
        }
        case _kActionReturn: bReturned = true; break;
        // No object is made; the class name itself is left as the result.
        case _kActionNewObject:
        {
            const CActionData name = st->Pop();
            st->Pop();
            st->Push(name);
            break;
        }
        case _kActionGotoFrame:
        {
            const DMV_structScore* s = ActionScript_Timeline(pScore);
            const int bPlaying = s != nullptr && (s->iFlags & DMV_SCORE_PLAYING) ? 1 : 0;
            // The offset of 1 turns the record's count from 0 into frames counted from 1: a stored
            // 4 goes to frame 5. The play state is read beforehand and passed on, so the jump
            // itself neither starts nor stops the timeline.
            GoToExpression(CActionData::FromInt(a.GetWord()), pScore, 1, bPlaying);
            break;
        }
        case _kActionConstantPool: _ReadPool(&a, &pool); break;
        case _kActionPush: _Push(&a, pool, st); break;
        case _kActionDefineFunction:
        {
            const char* pName = _GetString(&a);
            if (pName == nullptr)
                break;
            // The offset must be taken at this point, after the name and before the parameter
            // count, since that is where CallActionFunction starts reading.
            const CActionData fn = CActionData::FromPointer(uint32_t(a.pBufferPos - pBase));
            if (*pName == '\0')
                st->Push(fn);
            else if (!theVariableTab.Set(dmvSymbolType(DMV_StringToSymbol(pName)), fn) &&
                     DMV_StringToSymbol(pName) != 0)
                DIAG("script: no room for function %s (%d globals kept)", pName,
                     ActionScript_kMaxGlobals);
            // The body follows the declaration and never runs here: it is stepped over too.
            const int nParams = a.GetWord() & 0xFF;
            for (int i = 0; i < nParams; ++i)
                if (_GetString(&a) == nullptr)
                    break;
            const uint32_t uiBody = a.GetWord();
            // The action's length covers the declaration only, so the body's size is added to
            // reach the next action: a declaration ending at offset 40 with a body of 25 bytes
            // continues at 65.
            if (uiBody > size_t(pEnd - pActionEnd))
                bBodyPastEnd = true;
            else
                pActionEnd += uiBody;
            break;
        }
        case _kActionGotoFrame2:
        {
            // Bit 0x01 says whether to play after the jump and bit 0x02 that a word with an offset
            // follows. Without that bit the offset is 0.
            const uint8_t flags = a.GetByte();
            const CActionData frame = st->Pop();
            const int iBias = (flags & 0x02) ? a.GetWord() : 0;
            GoToExpression(frame, pScore, iBias, flags & 0x01);
            break;
        }
        default: break;  // read over
        }
        // A glue call's handler may have closed the movie; nothing of it is left to run on.
        if (bReturned || bBodyPastEnd || DMV_CurrentMoviePtr != pMovie)
            break;
        r.SetFileBuffer(pActionEnd);
    }
    if (st->bOverflow)
        DIAG("script: the stack passed %d bytes; the script ends", CActionStack::kBytes);
    // Glue results and overflows left the stack where they stopped; the caller pops one value.
    if (!bReturned)
        st->Push(CActionData::FromPointer(0));
}
