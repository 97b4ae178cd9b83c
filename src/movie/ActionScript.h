#pragma once
// The movies' scripts: action records of DoAction frames and button conditions. Only a small
// subset runs (pushes, jumps, play and stop, variables, function declarations and calls); a
// call to a declared function whose name is a glue symbol runs native code, which reads its
// arguments by the declared parameter names. Every other action is read over.

#include <cstdint>

#include "src/movie/DMVSymbols.h"

class CInputScript;
struct DMV_structMovie;
struct DMV_structObj;
struct DMV_structScore;

// What a value holds.
enum _tPushDataType : int8_t
{
    _kNull_stackData = -1,
    _kString_stackData = 0,
    _kDouble_stackData = 6,
    _kInt_stackData = 7,
    _kDictionary_stackData = 8,  // a pool index; only inside Push records
    _kSymbol_stackData = 10,
    _kPointer_stackData = 11,
};

// Longest string a value holds, without its NUL; longer ones are cut.
constexpr int ActionScript_kMaxString = 63;

// A typed value. A pointer value is a 32-bit reference rather than an address: an object is its
// pool slot + 1 (0 is null), a code position its byte offset from the start of the script's
// buffer. Each is checked where it is used.
class CActionData final
{
public:
    int8_t iType = _kNull_stackData;
    int8_t iSize = 0;  // bytes of data
    union
    {
        char acString[ActionScript_kMaxString + 1];
        double dValue;
        int32_t iValue;
        int16_t iSymbol;
        uint32_t uiPointer;
    } uData = {};

    static CActionData Null();
    static CActionData FromInt(int32_t i);
    static CActionData FromDouble(double d);
    static CActionData FromSymbol(dmvSymbolType sym);
    static CActionData FromPointer(uint32_t uiRef);
    // The text cut to ActionScript_kMaxString characters.
    static CActionData FromString(const char* pText);
    // A reference to an object (null gives the null reference).
    static CActionData FromObject(const DMV_structObj* pObj);

    // A string value becomes the symbol of its text (DMV_StringToSymbol); answers whether it did.
    bool StringToSymbol();
    // The symbol of a string or symbol value; 0 for any other type.
    dmvSymbolType AsSymbol() const;
    // A number of an int, double or symbol value; 0 for any other type.
    int32_t AsInt() const;
    // The live object a pointer value names, or null.
    DMV_structObj* AsObject() const;
    bool operator==(const CActionData& o) const;
    void Print() const {}
};

// The script stack: values stored as bytes, type byte on top.
class CActionStack final
{
public:
    static constexpr int kBytes = 2048;
    int8_t aByteStack[kBytes] = {};
    int iStackHeight = 0;
    bool bOverflow = false;  // a push did not fit since the last Clear

    // False, leaving the stack as it was and setting bOverflow, when the value's bytes do not
    // fit.
    bool Push(const CActionData& v);
    // The top value; the null value when the stack is empty (or its bytes run short).
    CActionData Pop();
    void Clear()
    {
        iStackHeight = 0;
        bOverflow = false;
    }
};

struct _tSymbolValuePair
{
    dmvSymbolType iNameSymb;
    CActionData value;
};

// Variables by name (linear search).
class CVariableTable final
{
public:
    int iCurrentTableSize = 0;
    int iTableMaxSize = 0;
    _tSymbolValuePair* pSymbValueTab = nullptr;

    void Init(_tSymbolValuePair* pRows, int iMaxRows);
    // Sets the named variable, appending a row for a new name; false when the table is full or
    // the name is 0.
    bool Set(dmvSymbolType name, const CActionData& v);
    // The named variable's value, or the null value.
    const CActionData& Get(dmvSymbolType name) const;
    void Clear()
    {
        iCurrentTableSize = 0;
    }
};

// Global variables the program keeps.
constexpr int ActionScript_kMaxGlobals = 64;
// Parameters a declared function binds; more are not bound.
constexpr int ActionScript_kMaxParameters = 16;
// Strings a script's constant pool keeps.
constexpr int ActionScript_kMaxPoolStrings = 127;

// The one interpreter of the program. Its variables, stack and last glue result persist for the
// program's life; the stack is emptied as each script starts.
class CActionScript final
{
public:
    CVariableTable theVariableTab;
    CActionData glueFunctionReturnValue;
    CActionStack* pActionStack = nullptr;

    // Runs the action records from the reader's position to its open record's end (pTagEnd)
    // for the timeline pScore. Code positions are offsets from the reader's pBufferBasePos.
    void ParseActionScript(CInputScript* pReader, DMV_structScore* pScore);
    // Calls the function named name; pReader is the running script's.
    void CallActionFunction(CInputScript* pReader, DMV_structScore* pScore, dmvSymbolType name);
    // Runs the glue function of a glue symbol with its argument table, pushing its result;
    // 0 for any other symbol.
    int CallActionGlueFunction(dmvSymbolType name, DMV_structScore* pScore,
                               const CVariableTable* pArgs);
    // GetVariable: pops a name and pushes what it names.
    void Evaluate(DMV_structScore* pScore);
    // The property iIndex of the timeline at or above pScore; pIndexValue answers unknown
    // indexes.
    void GetProperty(CActionData* pResult, const CActionData& indexValue, DMV_structScore* pScore);
    // Jumps the timeline at or above pScore to a marker (string or symbol value) or frame
    // number, plus iOffset, clamped to the timeline's length, with play state bPlay.
    void GoToExpression(const CActionData& value, DMV_structScore* pScore, int iOffset, int bPlay);
    // The playing (0x001), hidden (0x002) or sleeping (0x080) flag of the timeline at or above
    // pScore.
    void SetPlayMode(DMV_structScore* pScore, int bOn);
    void SetHideMode(DMV_structScore* pScore, int bOn);
    void SetSleepMode(DMV_structScore* pScore, int bOn);
};

CActionScript* ActionScript_GetInstance();
// Empties the globals, the stack and the last glue result (program start; tests).
void ActionScript_Reset();
// The nearest timeline at or above pScore (a button's is its parent's), or null.
DMV_structScore* ActionScript_Timeline(DMV_structScore* pScore);

// A line for each jump and glue call, for tools that show what scripts do; null prints none.
using ActionScript_tTrace = void (*)(const char* pLine);
void ActionScript_SetTrace(ActionScript_tTrace pfTrace);
[[gnu::format(printf, 1, 2)]] void ActionScript_Trace(const char* pFormat, ...);

// ---- glue ----

// A glue function: the current movie, the calling timeline and its argument table; its result
// goes in glueFunctionReturnValue.
using ActionScript_tGlue = void (*)(DMV_structMovie* pMovie, DMV_structScore* pScore,
                                    const CVariableTable* pArgs);
void AGlue_StartMovie(DMV_structMovie* pMovie, DMV_structScore* pScore,
                      const CVariableTable* pArgs);
void AGlue_MenuIntro(DMV_structMovie* pMovie, DMV_structScore* pScore, const CVariableTable* pArgs);
void AGlue_MenuHold(DMV_structMovie* pMovie, DMV_structScore* pScore, const CVariableTable* pArgs);
void AGlue_PushAndGo(DMV_structMovie* pMovie, DMV_structScore* pScore, const CVariableTable* pArgs);
void AGlue_MenuExit(DMV_structMovie* pMovie, DMV_structScore* pScore, const CVariableTable* pArgs);
void AGlue_HitHelpKey(DMV_structMovie* pMovie, DMV_structScore* pScore,
                      const CVariableTable* pArgs);
void AGlue_HitBackKey(DMV_structMovie* pMovie, DMV_structScore* pScore,
                      const CVariableTable* pArgs);
void AGlue_HitAdvanceKey(DMV_structMovie* pMovie, DMV_structScore* pScore,
                         const CVariableTable* pArgs);
void AGlue_HitActionKey(DMV_structMovie* pMovie, DMV_structScore* pScore,
                        const CVariableTable* pArgs);
void AGlue_SetFrameNumberForObject(DMV_structMovie* pMovie, DMV_structScore* pScore,
                                   const CVariableTable* pArgs);
void AGlue_HideMovieClip(DMV_structMovie* pMovie, DMV_structScore* pScore,
                         const CVariableTable* pArgs);
void AGlue_EnableMovieClipRTC(DMV_structMovie* pMovie, DMV_structScore* pScore,
                              const CVariableTable* pArgs);
void AGlue_EnableShapeRTC(DMV_structMovie* pMovie, DMV_structScore* pScore,
                          const CVariableTable* pArgs);
void AGlue_SetFrameBasedOnTargetPlatform(DMV_structMovie* pMovie, DMV_structScore* pScore,
                                         const CVariableTable* pArgs);
// A target marker argument: a symbol, or a string turned into one; dmvsym_NoWhere without one.
dmvSymbolType ActionScript_MarkerArgument(const CVariableTable* pArgs, dmvSymbolType name);
