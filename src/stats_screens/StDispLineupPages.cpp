// The roster-management tables: the batting lineup with its bench (the in-game substitution
// screens and the long-term modes' lineup screens), the depth charts by pitcher hand and
// designated hitter, the double switch, the pitching rotation and the bullpen.

#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

#include "src/movie/DMVSymbols.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"

#include <cstdio>
#include <cstring>

namespace
{

// Depth-chart variants by the slot's first general value.
constexpr const char* _aVersesNames[] = {"Left Hand Pitchers, No DH", "Right Hand Pitchers, No DH",
                                         "Left Hand Pitchers, With DH",
                                         "Right Hand Pitchers, With DH"};
// Taken from the table itself, so adding a variant name widens the range _VariantName accepts.
constexpr int _kVariantCnt = int(sizeof(_aVersesNames) / sizeof(_aVersesNames[0]));

// The All-Star teams' indexes.
constexpr int _kNationalAllStars = 30;
constexpr int _kAmericanAllStars = 31;

// iaGenUse[0] is checked against the table before it indexes it: 2 gives "Left Hand Pitchers, With
// DH", while -1 or 4 gives an empty string, and the heading then ends after "Vs. ".
const char* _VariantName(const _tStatsPageInfo* pSPage)
{
    const int i = pSPage->iaGenUse[0];
    return i >= 0 && i < _kVariantCnt ? _aVersesNames[i] : "";
}

// The slot number is found by pointer subtraction, so pSPage must point at an element of
// _aStatsDisplayInfoTab; a copy of a page gives a meaningless number. The address of element 1
// gives 1.
int _Slot(const _tStatsPageInfo* pSPage)
{
    return int(pSPage - _aStatsDisplayInfoTab);
}

// The slot's team name: the All-Star teams by their leagues, else the club's record.
void _TeamTitle(char* pOut, size_t nOut, int iTeam)
{
    // Terminated first, so a team with no record leaves an empty string and not stale stack bytes.
    // The precision from strnlen keeps the print inside aNAME even if the name fills the field
    // with no terminator.
    pOut[0] = '\0';
    if (iTeam == _kNationalAllStars)
        std::snprintf(pOut, nOut, "National League All-Stars");
    else if (iTeam == _kAmericanAllStars)
        std::snprintf(pOut, nOut, "American League All-Stars");
    else if (const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam))
        std::snprintf(pOut, nOut, "%.*s", int(strnlen(t->aNAME, sizeof(t->aNAME))), t->aNAME);
}

// Unlike _TeamTitle, this has no league names for 30 and 31: every index goes to the team
// database, and one without a record gives an empty string.
void _TeamName(char* pOut, size_t nOut, int iTeam)
{
    pOut[0] = '\0';
    if (const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam))
        std::snprintf(pOut, nOut, "%.*s", int(strnlen(t->aNAME, sizeof(t->aNAME))), t->aNAME);
}

// The print abbreviation of clubs 0..32, "FRE" for anything else.
void _TeamAbbreviation(char* pOut, size_t nOut, int iTeam)
{
    // The range test comes before the lookup, so an index outside 0..32 never reaches the database
    // and takes the same "FRE" path as a missing record.
    const Stats_tTeamDBForm* t = iTeam >= 0 && iTeam <= 32 ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
    if (t == nullptr)
    {
        std::snprintf(pOut, nOut, "FRE");
        return;
    }
    const auto* a = reinterpret_cast<const char*>(t->aPRINT_ABBREVIATION);
    std::snprintf(pOut, nOut, "%.*s", int(strnlen(a, sizeof(t->aPRINT_ABBREVIATION))), a);
}

// A printable hand letter ("?" for a record without one).
char _Hand(uint8_t c)
{
    // Codes 32 to 126 pass through. A zero byte must not, because printed with %c it would end the
    // text early.
    return c >= ' ' && c < 127 ? char(c) : '?';
}

// The record of the slot's own cursor row in its own list.
Stats_tDBForm* _Selected(_tStatsPageInfo* pSPage)
{
    // nRow counts from the top of the window, not from the start of the list. Callers must expect
    // null, both for a page outside the slot range and for a row with no record.
    const int s = _Slot(pSPage);
    if (s < 0 || s >= StDisp_kSlotCnt)
        return nullptr;
    return StDisp_GetDisplayRecord2(s, pSPage->nRow, nullptr);
}

// The record of row r of the calling slot.
Stats_tDBForm* _Row(_tStatsPageInfo* pSPage, int r)
{
    const int s = _Slot(pSPage);
    if (s < 0 || s >= StDisp_kSlotCnt)
        return nullptr;
    return StDisp_GetDisplayRecord2(s, r, nullptr);
}

// A row printed with no colour function at all (not even the page's own).
void _AppendPlainRow(char* pStr, unsigned int nStrLen, int r, Stats_tAccessKey* pKeys,
                     _tStatsPageInfo* pSPage, Stats_tDBForm* p)
{
    // Passing a null colour function does not switch off the page's own, so that one is taken off
    // for the call and put back afterwards for the rows and fields printed later.
    const _tColorFunc pSaved = pSPage->pColorFunc;
    pSPage->pColorFunc = nullptr;
    _AppendStatsRow(pStr, nStrLen, r, pKeys, pSPage, p, nullptr);
    pSPage->pColorFunc = pSaved;
}

// Every row of the window that has a record, with the slot's print fields.
void _RecordRows(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, _tColorFunc pColor)
{
    // A row without a record is skipped and does not end the loop, and r stays the window row:
    // with row 2 empty, the next record is still passed as row 3.
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
        if (Stats_tDBForm* p = _Row(pSPage, r))
            _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p, pColor);
}

// An empty batting place: yellow on slot 0's cursor row, else white, whatever slot lists it.
void _EmptyPlace(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, int r,
                 const char* pText)
{
    // The cursor is read from slot 0 even when another slot is being listed, so an empty backup
    // place lights up together with the lineup row beside it.
    _AppendText(pStr, nStrLen, r == _aStatsDisplayInfoTab[0].nRow ? _aYellowString : _aWhiteString);
    char aLine[StDisp_kLineBytes];
    aLine[0] = '\0';
    // Without a ruler there are no columns to lay the text out in; aLine stays empty and just the
    // colour string is added.
    if (pSPage->pRuler != nullptr)
        _PrintFormatedString(aLine, sizeof(aLine), pText, pSPage->pRuler, 0);
    _AppendText(pStr, nStrLen, aLine);
}

// On these three menus the lineup page shows a pitcher with the alternative key list; on other
// screens the pitcher keeps the page's own print fields.
bool _IsSub1Screen(dmvSymbolType s)
{
    return s == dmvsym_Season_Sub1_Menu || s == dmvsym_Trny_Sub1_Menu ||
           s == dmvsym_Franchise_Sub1_Menu;
}

// The batting lineup: a pitcher's line shows dashes in the statistics columns where bPitcherForm,
// an empty place among the nine its number and dashes.
void _LineupList(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, bool bPitcherForm,
                 _tColorFunc pColor, bool bDepthChart)
{
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
    {
        // Set before the row is printed, so code reading this global during the print sees the
        // current row. It is the place in the list, moved on by 10 when iaGenUse[2] is set:
        // nRecord 2 and r 3 give 5, or 15.
        _iCurrentPrintRow = pSPage->nRecord + r + (pSPage->iaGenUse[2] != 0 ? 10 : 0);
        if (Stats_tDBForm* p = _Row(pSPage, r))
        {
            // Position 1 is the pitcher. Depth charts pass bPitcherForm as true every time; the
            // lineup page passes it by screen.
            Stats_tAccessKey* pKeys = bPitcherForm && p->s8GEN_POSITION == 1
                                          ? _aLineUpAltPitcherFields
                                          : pSPage->pPrintFields;
            _AppendStatsRow(pStr, nStrLen, r, pKeys, pSPage, p, pColor);
        }
        else if (r < 9)
        {
            // The text has to match the column count of its page: a number and three dashes on a
            // depth chart, a number and seven on a lineup. Rows from the tenth on print nothing
            // when empty.
            char aText[64];
            std::snprintf(aText, sizeof(aText),
                          bDepthChart ? "%d\t-\t-\t-" : "%d\t-\t-\t-\t-\t-\t-\t-", r + 1);
            _EmptyPlace(pStr, nStrLen, pSPage, r, aText);
        }
    }
}

// Differs from _LineupList in that it leaves _iCurrentPrintRow alone and gives an empty place two
// dashes without a number, since the batting number already stands in the lineup list.
void _BackupList(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage)
{
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
    {
        if (Stats_tDBForm* p = _Row(pSPage, r))
            _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p,
                            _PlayerColumnColorFunc2);
        else if (r < 9)
            _EmptyPlace(pStr, nStrLen, pSPage, r, "-\t-");
    }
}

// The fields the lineup and depth-chart pages share.
void _LineupOrDepthChart(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                         dmvSymbolType nField, bool bDepthChart)
{
    char aText[StDisp_kLineBytes];
    // Each call fills one movie field. A field not listed here adds nothing to pStr.
    switch (nField)
    {
    case dmvsym_TeamName_Field:
    {
        char aTeam[64];
        _TeamTitle(aTeam, sizeof(aTeam), pSPage->iTeamInx);
        std::snprintf(aText, sizeof(aText), "%s Team: %s", pSPage->iSide != 0 ? "Home" : "Visiting",
                      aTeam);
        _AppendText(pStr, nStrLen, aText);
        return;
    }
    case dmvsym_TeamInfo_Field:
    {
        char aTeam[64];
        // The depth chart heading uses the abbreviation, so a team without a club record reads
        // "Depth Chart - FRE Vs. ..."; the lineup heading would show an empty name instead.
        if (bDepthChart)
        {
            _TeamAbbreviation(aTeam, sizeof(aTeam), pSPage->iTeamInx);
            std::snprintf(aText, sizeof(aText), "Depth Chart - %s Vs. %s", aTeam,
                          _VariantName(pSPage));
        }
        else
        {
            _TeamName(aTeam, sizeof(aTeam), pSPage->iTeamInx);
            std::snprintf(aText, sizeof(aText), "%s Vs. %s", aTeam, _VariantName(pSPage));
        }
        _AppendText(pStr, nStrLen, aText);
        return;
    }
    case dmvsym_StatName_Field:
        // Toggle index 0 is the statistics set here, the opposite of the rotation page. A depth
        // chart leaves the field blank.
        if (!bDepthChart)
            _AppendText(pStr, nStrLen,
                        StDisp_GetToggleFieldInx(_Slot(pSPage)) == 0 ? "- Stats" : "- Ratings");
        return;
    // The top and bottom fields share one text, about the player on this slot's own cursor row. An
    // empty row leaves the field blank.
    case dmvsym_StatsTopA_Field:
    case dmvsym_StatsBotmA_Field:
        if (const Stats_tDBForm* p = _Selected(pSPage))
        {
            // iInches goes in holding the whole height; both variables are passed by address, and
            // the print uses what the call leaves in them.
            int iFeet = 0, iInches = p->s8GEN_HEIGHT;
            _ConvertInchesToFeetInches(&iFeet, &iInches);
            std::snprintf(aText, sizeof(aText), "height: %dft %din.\nweight: %dlb.\n", iFeet,
                          iInches, int(p->s16GEN_WEIGHT));
            _AppendText(pStr, nStrLen, aText);
        }
        return;
    case dmvsym_StatsTopB_Field:
    case dmvsym_StatsBotmB_Field:
        if (const Stats_tDBForm* p = _Selected(pSPage))
        {
            std::snprintf(aText, sizeof(aText), "throws: %c,  bats: %c\n", _Hand(p->cGEN_THROWS),
                          _Hand(p->cGEN_BATS));
            _AppendText(pStr, nStrLen, aText);
        }
        return;
    case dmvsym_LineupDisp_Field:
        // The two pages differ in the pitcher's key list, the colour function and the width of an
        // empty place, and all three are settled here.
        _LineupList(pStr, nStrLen, pSPage, bDepthChart || _IsSub1Screen(pSPage->nCurrentScreen),
                    bDepthChart ? _PlayerColumnColorFunc2 : _PlayerColumnColorFunc, bDepthChart);
        return;
    case dmvsym_BenchDisp_Field:
        _RecordRows(pStr, nStrLen, pSPage,
                    bDepthChart ? _PlayerColumnColorFunc2 : _PlayerColumnColorFunc);
        return;
    case dmvsym_BackupDisp_Field:
        // The lineup page has no backup list, so the field stays empty there.
        if (bDepthChart)
            _BackupList(pStr, nStrLen, pSPage);
        return;
    default: return;
    }
}

// Run first by each screen function below, because they read the page and append to the buffer
// without further checks.
bool _Usable(const char* pStr, unsigned int nStrLen, const _tStatsPageInfo* pSPage)
{
    return pStr != nullptr && nStrLen != 0 && pSPage != nullptr;
}

}  // namespace

// Called once per field. Text is added through the append helpers and nothing here clears pStr
// first, so the caller decides what it starts with.
void _MakeLineUpScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                       dmvSymbolType nField)
{
    if (_Usable(pStr, nStrLen, pSPage))
        _LineupOrDepthChart(pStr, nStrLen, pSPage, nField, false);
}

// Expects iaGenUse[0] to hold the variant for the heading; the players themselves come from the
// slot's list.
void _MakeDepthChartScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField)
{
    if (_Usable(pStr, nStrLen, pSPage))
        _LineupOrDepthChart(pStr, nStrLen, pSPage, nField, true);
}

// Handles the two lists and no heading fields. Empty lineup places print nothing here, where the
// lineup page would show dashes.
void _MakeDoubleSwitchScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                             dmvSymbolType nField)
{
    if (!_Usable(pStr, nStrLen, pSPage))
        return;
    if (nField == dmvsym_LineupDisp_Field)
    {
        for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
        {
            // The list place for the colour function's row, without the extra 10 that the lineup
            // page may add.
            _iCurrentPrintRow = pSPage->nRecord + r;
            if (Stats_tDBForm* p = _Row(pSPage, r))
                _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p,
                                _DoubleSwitchColorFunc);
        }
    }
    else if (nField == dmvsym_BenchDisp_Field)
        _RecordRows(pStr, nStrLen, pSPage, _PlayerColumnColorFunc);
}

void _MakeRotationScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                         dmvSymbolType nField)
{
    if (!_Usable(pStr, nStrLen, pSPage))
        return;
    // Toggle index 0 means ratings on this page, while on the lineup page it means statistics; the
    // order of the toggle lists must agree with each page's own test.
    if (nField == dmvsym_TeamInfo_Field)
        _AppendText(pStr, nStrLen,
                    StDisp_GetToggleFieldInx(_Slot(pSPage)) != 0 ? "Pitching Stats"
                                                                 : "Pitching Ratings");
    else if (nField == dmvsym_LineupDisp_Field)
        _RecordRows(pStr, nStrLen, pSPage, _PlayerColumnColorFunc);
}

// Uses fixed key lists for its three fields and ignores the page's pPrintFields, so toggling the
// print fields does not change these columns.
void _MakeBullPenScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                        dmvSymbolType nField)
{
    if (!_Usable(pStr, nStrLen, pSPage))
        return;
    switch (nField)
    {
    case dmvsym_PitcherDisp_Field:
        // This pitcher comes from the page's pPlayerStats and not from the list, and is printed as
        // row 0 without colour. A null pointer leaves the field blank.
        if (pSPage->pPlayerStats != nullptr)
            _AppendPlainRow(pStr, nStrLen, 0, _aBullPenPrintFields, pSPage, pSPage->pPlayerStats);
        return;
    case dmvsym_BullPenDisp_Field:
        for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
            if (Stats_tDBForm* p = _Row(pSPage, r))
                _AppendStatsRow(pStr, nStrLen, r, _aBullPenPrintFields, pSPage, p,
                                _PlayerColumnColorFunc);
        return;
    case dmvsym_WarmupDisp_Field:
        // Walks the same slot rows as the bullpen list but with the warm-up keys, and plain, so
        // the cursor row is not coloured.
        for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
            if (Stats_tDBForm* p = _Row(pSPage, r))
                _AppendPlainRow(pStr, nStrLen, r, _aBullPenWarmupPrintFields, pSPage, p);
        return;
    default: return;
    }
}

// Tells which slot's list a movie field shows; -1 means the field has no list, so callers must
// test it before using it as an index.
int StDisp_GetListFieldSlot(dmvSymbolType nField)
{
    switch (nField)
    {
    case dmvsym_TeamInfo_Field:
    case dmvsym_LineupDisp_Field: return 0;
    case dmvsym_BackupDisp_Field: return 1;
    case dmvsym_BenchDisp_Field:
        // On a depth chart the backups take slot 1 and the bench moves to slot 2, provided slot 2
        // has a print function. Otherwise the bench is in slot 1.
        return StDisp_IsDepthChartScreen() && _aStatsDisplayInfoTab[2].pPrintFunction != nullptr
                   ? 2
                   : 1;
    default: return -1;
    }
}
