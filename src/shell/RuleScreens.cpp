// The options-list screen: one rules table at a time, laid out by a ruler, with a cursor over
// its shown rows, a scrolled window of them, values stepped with wrapping, clamping and skipped
// choices, and the shown rows printed for the movie.

#include "src/shell/RuleS.h"

#include "src/audio/AudioEffects.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Font.h"
#include "src/movie/ScrollBar.h"
#include "src/shell/ShellGame.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Routes the movie's button presses and data requests to a single attached rules table.
// RuleS_SetScreen2 fills the shared record _rs with the table, its ruler and a cursor at the top;
// from then on RuleS_CBH turns buttons into RuleS_ChangeRow and RuleS_ChangeChoice and answers
// text requests from RuleS_GetFieldText. The chosen values live in the rules themselves, not in
// _rs, so they outlast the screen. RuleS_Shutdown detaches the table, after which the row and
// value calls do nothing until the next set-up.
RuleS_tRRuler _defaultRuler = {12, 0, 0, 0, 0, 22, {0, 236}, {-1, 0}};
RuleS_tRRuler _RulesRuler = {12, 0, 0, 0, 0, 22, {0, 225}, {-1, 0}};
RuleS_tRRuler _ExhibiitonRulesRuler = {12, 0, 0, 0, 1, 22, {0, 225}, {-1, 0}};
RuleS_tRRuler _OptionsRuler2 = {12, 0, 0, 0, 1, 22, {0, 225}, {-1, 0}};
RuleS_tRRuler _teamSelectRuler = {9, 0, 0, 0, 0, 22, {0, 225}, {-1, 0}};
RuleS_tRRuler _playerAttributeRuler = {12, 0, 1, 0, 1, 22, {30, 160}, {0, 0}};
RuleS_tRRuler _playerAppearanceRuler = {13, 0, 0, 0, 1, 22, {0, 236}, {-1, 0}};

namespace
{

// Rows of a table counted at most (a table ends at its first null rule).
constexpr int _kMaxRows = 256;
// Choice texts of a rule counted at most.
constexpr int _kMaxChoices = 1024;
// Text rules and numeric rules of this many choices or more wrap at their ends.
constexpr int _kWrapChoiceCnt = 20;

// iTopRow + iCursor is a position among the visible rows, not a table index; _TableRow converts
// it. With table row 2 hidden, visible position 2 is table row 3.
struct _tRulesScreen
{
    RuleS_tRules* paRules;
    const RuleS_tRRuler* pRuler;
    int iCursor;  // among the window's rows
    int iTopRow;  // the first shown row, counted over visible rows
    int nRows;    // rows of the table, hidden ones included
    // Bits go by table index, so hiding a row does not shift the bits of the rows after it.
    int iHideMask;
    // Tested by the button handler alone. RuleS_SetScreen2 clears it, so a lock has to be set
    // after the table is.
    int bLock;
};
_tRulesScreen _rs = {};

void _Play(int iClip)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iClip, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

bool _IsVisible(const RuleS_tRules& row)
{
    return row.pRule != nullptr && row.pRule->iChoiceBasis >= 0;
}

int _VisibleCnt()
{
    // Counted afresh on each call, since a rule's basis can turn negative or back while its table
    // is shown.
    int n = 0;
    for (int i = 0; i < _rs.nRows; ++i)
        n += _IsVisible(_rs.paRules[i]) ? 1 : 0;
    return n;
}

// The table index of visible row v; -1 when there is none.
int _TableRow(int v)
{
    // v counts down on visible rows only, because the visibility test comes first in the
    // condition. A negative v ends the loop at once and gives -1.
    for (int i = 0; i < _rs.nRows && v >= 0; ++i)
        if (_IsVisible(_rs.paRules[i]) && v-- == 0)
            return i;
    return -1;
}

RuleS_tRule* _CursorRule()
{
    if (_rs.paRules == nullptr)
        return nullptr;
    const int i = _TableRow(_rs.iTopRow + _rs.iCursor);
    return i >= 0 ? _rs.paRules[i].pRule : nullptr;
}

bool _IsNumeric(const RuleS_tRule* pRule)
{
    // The label is tested before entry 1 is read: a list with a null label has no choices, and its
    // later entries are not to be relied on.
    return pRule->paRulesText != nullptr && pRule->paRulesText[0] != nullptr &&
           pRule->paRulesText[1] == RuleS_kNumericMarker;
}

// The text of a choice value of a text rule; null outside its choices.
const char* _ChoiceText(const RuleS_tRule* pRule, int iValue)
{
    // From value to index: with a basis of 3, value 5 is index 2, and its text is entry 3 because
    // entry 0 is the label.
    const int i = iValue - pRule->iChoiceBasis;
    if (pRule->paRulesText == nullptr || _IsNumeric(pRule) || i < 0 ||
        i >= Rules_GetChoiceCount(const_cast<RuleS_tRule*>(pRule)))
        return nullptr;
    return pRule->paRulesText[1 + i];
}

bool _HeldByAnotherRow(const RuleS_tRule* pRule, int iValue)
{
    for (int i = 0; i < _rs.nRows; ++i)
    {
        const RuleS_tRules& row = _rs.paRules[i];
        // Rules are compared by address, so a rule does not block its own value even if two rows
        // point at it. Hidden rows hold nothing back.
        if (_IsVisible(row) && row.pRule != pRule && row.pRule->iChoiceValue == iValue)
            return true;
    }
    return false;
}

bool _Skipped(const RuleS_tRule* pRule, int iValue)
{
    if (_IsNumeric(pRule))
    {
        // A skip of -1 matches no candidate, as a visible rule's values start at 0 or more.
        if (iValue == pRule->iSkip1 || iValue == pRule->iSkip2)
            return true;
    }
    else
    {
        // This is the four-letter text "NULL", a placeholder that keeps its place in the
        // numbering; a null pointer would end the list instead.
        const char* pText = _ChoiceText(pRule, iValue);
        if (pText != nullptr && std::strcmp(pText, "NULL") == 0)
            return true;
    }
    return _rs.pRuler != nullptr && _rs.pRuler->bNoDupes != 0 && _HeldByAnotherRow(pRule, iValue);
}

void _Store(RuleS_tRule* pRule, int iValue)
{
    // A setter takes over the storing entirely, so callers must read iChoiceValue again rather
    // than assume iValue went in.
    if (pRule->pSetFunc != nullptr)
        pRule->pSetFunc(pRule, iValue);
    else
        pRule->iChoiceValue = int16_t(iValue);
}

void _Scroll(int iDelta)
{
    // The last window is kept full: 15 visible rows with 12 shown allow tops 0 to 3, and a list
    // shorter than the window stays at 0.
    const int iMaxTop = std::max(0, _VisibleCnt() - int(_rs.pRuler->iRowCnt));
    const int iTop = std::clamp(_rs.iTopRow + iDelta, 0, iMaxTop);
    if (iTop == _rs.iTopRow)
        return;
    _rs.iTopRow = iTop;
    ScrollBar_SetPos(dmvsym_scrollV1_floop, iTop);
}

// Writes to a bounded text: codes and characters whole or not at all.
struct _tOut
{
    char* p;
    size_t nCap;  // bytes in all, terminator included
    size_t n;
    bool bFull;

    void Put(const char* s, size_t k)
    {
        // The extra 1 keeps room for the terminator: with 10 bytes and 7 used, a piece of 3 is
        // refused. Once one piece fails, later shorter ones are refused too, so the text ends at a
        // clean point instead of missing something in its middle.
        if (bFull || n + k + 1 > nCap)
        {
            bFull = true;
            return;
        }
        std::memcpy(p + n, s, k);
        n += k;
        p[n] = '\0';
    }
    void Code(int iCode, int iArg)
    {
        // The argument travels as one signed byte, hence the -128 to 127 steps in _PrintColumn.
        // That loop stops at a gap of 0, so it never writes a zero argument, which would end the
        // string early.
        const char a[2] = {char(iCode), char(iArg)};
        Put(a, 2);
    }
};

// A column's text at the ruler's column position, the pen moved from where it stands.
void _PrintColumn(_tOut& o, int& iPrinted, const char* pText, int iColumnX, int iAlign)
{
    const int iWidth = DMV_GetStringWidth(pText);
    // A value 20 wide centred on 225 after a 60 wide label gives 225 - 60 - 10 = 155, sent as
    // steps of 127 and 28. The pen then stands at 215, and at 235 after the text.
    int iGap = iColumnX - iPrinted;
    if (iAlign == 0)
        iGap -= iWidth / 2;
    while (iGap != 0)
    {
        const int iStep = std::clamp(iGap, -128, 127);
        o.Code(1, iStep);
        iGap -= iStep;
    }
    // Uses the same rounded half width as the gap above, so the tracked position agrees with the
    // moves sent.
    iPrinted = iColumnX - (iAlign == 0 ? iWidth / 2 : 0);
    o.Put(pText, std::strlen(pText));
    iPrinted += iWidth;
}

// The value text of a rule: "-" without a valid choice.
void _ValueText(const RuleS_tRule* pRule, char* pOut, size_t nOut)
{
    const int iValue = pRule->iChoiceValue;
    const int i = iValue - pRule->iChoiceBasis;
    // With a basis of 1 and three choices, value 4 has index 3 and prints as "-", like a rule with
    // no choice made.
    if (iValue < 0 || i < 0 || i >= Rules_GetChoiceCount(const_cast<RuleS_tRule*>(pRule)))
    {
        std::snprintf(pOut, nOut, "-");
        return;
    }
    if (_IsNumeric(pRule))
    {
        std::snprintf(pOut, nOut, "%3d", iValue);
        return;
    }
    const char* pText = _ChoiceText(pRule, iValue);
    std::snprintf(pOut, nOut, "%s", pText != nullptr ? pText : "-");
}

const char* _Label(const RuleS_tRule* pRule)
{
    // Never null, so the result can be measured and printed directly.
    return pRule->paRulesText != nullptr && pRule->paRulesText[0] != nullptr ? pRule->paRulesText[0]
                                                                             : "";
}

// A text answer at byte 16 of the request's buffer.
void* _AnswerTextOf(DMV_CallBackInfo* p, const char* pText)
{
    // The buffer must hold at least one byte past the offset, for the terminator. Longer texts are
    // cut to the room left.
    if (p->buffer == nullptr || p->bufferSize <= DMV_kTextOffset)
        return nullptr;
    p->buffer[0] = DMV_kTextOffset;
    char* pDest = reinterpret_cast<char*>(p->buffer) + DMV_kTextOffset;
    std::snprintf(pDest, size_t(p->bufferSize - DMV_kTextOffset), "%s", pText);
    return p->buffer;
}

bool _AnyRowUnset()
{
    // Hidden rows are ignored: the player cannot reach them to give them a value.
    for (int i = 0; i < _rs.nRows; ++i)
        if (_IsVisible(_rs.paRules[i]) && _rs.paRules[i].pRule->iChoiceValue < 0)
            return true;
    return false;
}

}  // namespace

void RuleS_SetScreen2(RuleS_tRules* paRules, RuleS_tRRuler* pRuler, int iHideMask)
{
    Audio_EffectBlockAll();
    Preg_FilterSwitchAudio(18);
    // Must come before the rows are counted, as nRows is the counter itself and has to start from
    // 0.
    _rs = _tRulesScreen{};
    _rs.paRules = paRules;
    _rs.pRuler = pRuler != nullptr ? pRuler : &_defaultRuler;
    _rs.iHideMask = iHideMask;
    while (paRules != nullptr && _rs.nRows < _kMaxRows && paRules[_rs.nRows].pRule != nullptr)
        ++_rs.nRows;
    ScrollBar_Init(dmvsym_scrollV1_floop, _rs.nRows, _rs.pRuler->iRowCnt, 1);
    // A step of 0 moves nothing but gives the first row a value if it has none. That can play the
    // value sound, which is why it happens between the block and the unblock.
    RuleS_ChangeRow(0);
    Audio_EffectUnBlockAll();
}

void RuleS_SetScreen(RuleS_tRules* paRules, RuleS_tRRuler* pRuler)
{
    RuleS_SetScreen2(paRules, pRuler, 0);
}

void RuleS_Shutdown()
{
    // nRows keeps its old count, so the helpers that walk the rows depend on their callers testing
    // paRules first.
    _rs.paRules = nullptr;
}

RuleS_tRules* RuleS_GetScreen()
{
    return _rs.paRules;
}

void RuleS_SetLock(int bLock)
{
    _rs.bLock = bLock;
}

int Rules_GetDispRowCount()
{
    return _rs.paRules != nullptr ? _VisibleCnt() : -1;
}

int Rules_GetDataRow()
{
    if (_rs.paRules == nullptr)
        return 0;
    // A cursor without a row also answers 0, which looks the same as table row 0.
    return std::max(0, _TableRow(_rs.iTopRow + _rs.iCursor));
}

int Rules_GetTopRow()
{
    return _rs.iTopRow;
}

// Moves the cursor inside the window first and scrolls only when it leaves. With 15 visible rows,
// 12 shown and the cursor on 11, a step down makes the top 1 and leaves the cursor on 11; at top 3
// nothing moves.
int RuleS_ChangeRow(int iDelta)
{
    if (_rs.paRules == nullptr)
        return 0;
    const int nVisible = _VisibleCnt();
    const int iWindow = std::min(int(_rs.pRuler->iRowCnt), nVisible);
    if (iWindow <= 0)
        return Rules_GetDataRow();
    // Judged before the cursor moves, so a press against either end of the list stays silent.
    const int iTarget = _rs.iTopRow + _rs.iCursor + iDelta;
    if (iDelta != 0 && iTarget >= 0 && iTarget < nVisible)
        _Play(sfk_menu_move_up_down);
    _rs.iCursor += iDelta;
    if (_rs.iCursor < 0)
    {
        _Scroll(iDelta);
        _rs.iCursor = 0;
    }
    else if (_rs.iCursor >= iWindow)
    {
        _Scroll(iDelta);
        _rs.iCursor = iWindow - 1;
    }
    // Landing on a row without a value picks its first choice that is not skipped, going through
    // the rule's setter like a press of the right button.
    if (RuleS_tRule* pRule = _CursorRule(); pRule != nullptr && pRule->iChoiceValue < 0)
        RuleS_ChangeChoice(1);
    return Rules_GetDataRow();
}

int Rules_GetChoiceCount(RuleS_tRule* pRule)
{
    if (pRule == nullptr || pRule->paRulesText == nullptr || pRule->paRulesText[0] == nullptr)
        return 0;
    // Entry 2 is a number kept in a pointer's place and must never be dereferenced.
    if (_IsNumeric(pRule))
        return int(std::clamp<intptr_t>(reinterpret_cast<intptr_t>(pRule->paRulesText[2]), 0,
                                        _kMaxChoices));
    int n = 0;
    while (n < _kMaxChoices && pRule->paRulesText[1 + n] != nullptr)
        ++n;
    return n;
}

// Steps an index from 0 to nCount - 1 by iDelta until a choice is not skipped, then stores it.
// With four texts, basis 0 and value 3, a step of 1 wraps to 0; if that text is "NULL", it goes on
// to 1.
int RuleS_ChangeChoice(int iDelta)
{
    RuleS_tRule* pRule = _CursorRule();
    if (pRule == nullptr)
        return 0;
    const int nCount = Rules_GetChoiceCount(pRule);
    const int iOld = pRule->iChoiceValue;
    const int iBasis = pRule->iChoiceBasis;
    // A rule without choices is never stepped.
    if (nCount <= 0)
        return iOld;
    // A value outside the choices (none made yet, or from a card) steps from before the first.
    int iIndex = iOld - iBasis;
    const bool bValid = iOld >= 0 && iIndex >= 0 && iIndex < nCount;
    if (!bValid)
    {
        if (iDelta == 0)
            return iOld;
        // Starting just outside the range makes the first step land on the first choice going
        // right, or on the last going left.
        iIndex = iDelta > 0 ? -1 : nCount;
    }
    const bool bWrap = !_IsNumeric(pRule) || nCount >= _kWrapChoiceCnt;
    int iNew = iOld;
    bool bFound = false;
    // Each candidate is looked at once at most: a turn that meets only skipped choices keeps
    // the value.
    for (int nTries = 0; nTries <= nCount; ++nTries)
    {
        const int iPrev = iIndex;
        iIndex += iDelta;
        // The remainder of a negative number is negative in C++, so nCount is added and the
        // remainder taken again: with 5 choices, -1 becomes 4.
        if (bWrap)
            iIndex = ((iIndex % nCount) + nCount) % nCount;
        else
            iIndex = std::clamp(iIndex, 0, nCount - 1);
        if (!_Skipped(pRule, iIndex + iBasis))
        {
            iNew = iIndex + iBasis;
            bFound = true;
            break;
        }
        // Clamped onto a skipped end, or re-applying a skipped value: no way on.
        if (iIndex == iPrev)
            break;
    }
    // Nothing usable was met, so neither the sound nor the setter runs.
    if (!bFound)
        return pRule->iChoiceValue;
    // A step of 0 gets here with the value unchanged: it is silent, yet still runs the setter
    // again.
    if (iNew != iOld)
        _Play(sfk_darevavado_mov5b);
    _Store(pRule, iNew);
    return pRule->iChoiceValue;
}

void RuleS_SetDefaults(RuleS_tRules* paRules)
{
    for (int i = 0; paRules != nullptr && i < _kMaxRows && paRules[i].pRule != nullptr; ++i)
    {
        RuleS_tRule* pRule = paRules[i].pRule;
        const int nCount = Rules_GetChoiceCount(pRule);
        const int iDef = paRules[i].iDefValue;
        const bool bFits = _IsNumeric(pRule) ? iDef <= nCount : iDef < nCount;
        // Written straight to the rule, past its setter, so setting defaults does not set off
        // changes in other rules. A default below the first choice leaves the value alone.
        if (iDef >= pRule->iChoiceBasis && bFits)
            pRule->iChoiceValue = int16_t(iDef);
    }
}

// Stores the pointer, not a copy, so the string must live as long as the rule shows it. The text
// list belongs to the rule, so other tables pointing at that rule change too. Numeric rules are
// refused because their entries are the marker and the count.
void RuleS_SetRuleRecord(RuleS_tRules* paRules, int iRuleInx, int iRecordInx, char* pNewString)
{
    if (paRules == nullptr || iRuleInx < 0 || iRuleInx >= _kMaxRows || iRecordInx < 0)
        return;
    // Each row up to the wanted one is checked, since only the null rule tells where the table
    // ends.
    for (int i = 0; i <= iRuleInx; ++i)
        if (paRules[i].pRule == nullptr)
            return;
    RuleS_tRule* pRule = paRules[iRuleInx].pRule;
    // Entry 0 is the label; the others must be texts the list already has.
    if (pRule->paRulesText == nullptr || _IsNumeric(pRule) ||
        (iRecordInx > 0 && iRecordInx > Rules_GetChoiceCount(pRule)))
        return;
    pRule->paRulesText[iRecordInx] = pNewString;
}

char* RuleS_GetFieldText(char* pTargStrng, unsigned int nLen)
{
    if (pTargStrng == nullptr || nLen == 0)
        return pTargStrng;
    pTargStrng[0] = '\0';
    if (_rs.paRules == nullptr)
        return pTargStrng;
    _tOut o{pTargStrng, std::min<size_t>(nLen, RuleS_kFieldTextBytes), 0, false};
    const RuleS_tRRuler& ruler = *_rs.pRuler;
    const int nVisible = _VisibleCnt();
    for (int v = _rs.iTopRow; v < nVisible && v < _rs.iTopRow + ruler.iRowCnt; ++v)
    {
        const int i = _TableRow(v);
        const RuleS_tRule* pRule = _rs.paRules[i].pRule;
        // In the non-zero mode an unset row is lit as well, its value being negative.
        const bool bLit = ruler.bHighLightNonZero != 0 ? pRule->iChoiceValue != 0
                                                       : v == _rs.iTopRow + _rs.iCursor;
        o.Code(3, bLit ? 8 : 1);
        // The pen position starts again at 0 for each row, since every row ends with a line break.
        int iPrinted = 0;
        _PrintColumn(o, iPrinted, _Label(pRule), ruler.aiColumnPositions[0],
                     ruler.aiColumnAlignment[0]);
        // i is the table index: a mask of 4 hides the value of table row 2. Rows from 31 up always
        // show theirs, which keeps the shift within the int's width.
        if (i >= 31 || ((_rs.iHideMask >> i) & 1) == 0)
        {
            char aValue[64];
            _ValueText(pRule, aValue, sizeof(aValue));
            _PrintColumn(o, iPrinted, aValue, ruler.aiColumnPositions[1],
                         ruler.aiColumnAlignment[1]);
        }
        o.Put("\n", 1);
    }
    return pTargStrng;
}

// A null answer means there is nothing to return. Requests this list does not answer leave the
// switch with a break and are offered to the scroll bar.
void* RuleS_CBH(DMV_CallBackInfo* cbInfo)
{
    if (cbInfo == nullptr || _rs.paRules == nullptr)
        return nullptr;
    switch (cbInfo->action)
    {
    case dmvsym_endOfScreen: RuleS_Shutdown(); return nullptr;
    case dmvsym_rightButton:
    case dmvsym_leftButton:
        if (_rs.bLock == 0)
            RuleS_ChangeChoice(cbInfo->action == dmvsym_rightButton ? 1 : -1);
        return nullptr;
    case dmvsym_downButton:
    case dmvsym_upButton:
    {
        const int iStep = cbInfo->action == dmvsym_downButton ? 1 : -1;
        RuleS_ChangeRow(iStep);
        // Headings are passed over.
        if (_CursorRule() == &RULES_HEADINGRule)
            RuleS_ChangeRow(iStep);
        return nullptr;
    }
    // Leaving forward is refused while a shown row still has no value.
    case dmvsym_advanceButton: return _AnyRowUnset() ? DMV_AnswerVeto() : nullptr;
    case dmvsym_BackButton:
        // With a smaller play stack the table stays attached.
        if (DMV_GetPlayStackSize(nullptr) >= 2)
            RuleS_Shutdown();
        return nullptr;
    case dmvsym_stringDataRequest:
        if (cbInfo->field == dmvsym_RulesDisp_Field)
        {
            DMF_SetDropShadow(1);
            char aText[RuleS_kFieldTextBytes];
            RuleS_GetFieldText(aText, sizeof(aText));
            return _AnswerTextOf(cbInfo, aText);
        }
        if (cbInfo->field == dmvsym_RulesOption_Field)
        {
            DMF_SetDropShadow(1);
            const RuleS_tRule* pRule = _CursorRule();
            return _AnswerTextOf(cbInfo, pRule != nullptr ? _Label(pRule) : "");
        }
        break;
    case dmvsym_intDataRequest:
        // The cursor's place within the window, not the table row, so it stays the same while the
        // list scrolls under it.
        if (cbInfo->field == dmvsym_StatLineBackrnd_Pix)
            return DMV_AnswerInt(_rs.iCursor);
        break;
    default: break;
    }
    if (void* pAnswer = ScrollBar_ScrollHandler(cbInfo))
        return pAnswer;
    // No statistics page owns the list's bar: its thumb is the list's.
    if (cbInfo->action == dmvsym_spriteInfoRequest && cbInfo->field == dmvsym_scrollThumb_floop)
        return ScrollBar_DrawThumb(dmvsym_scrollV1_floop, DMV_SpriteOf(cbInfo));
    return nullptr;
}
