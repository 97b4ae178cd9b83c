// The statistics printing core: a page's key list, ruler and record become one text with the
// renderer's in-band codes. Cells stand at the ruler's x by their alignment; the pen is moved
// with codes of at most 127 pixels each and followed through the font's character widths.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "src/core/util/Print.h"
#include "src/movie/Font.h"
#include "src/season/Coach.h"
#include "src/shell/InGameSub.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

const char _aWhiteString[3] = {3, StDisp_kWhite, 0};
const char _aYellowString[3] = {3, StDisp_kYellow, 0};
const char _aXOffsetStr[3] = {1, 48, 0};
const char* const _aPositionStrngs[11] = {"  ", "P ", "C ", "1B", "2B", "3B",
                                          "SS", "LF", "CF", "RF", "DH"};
const char* const _aBattingOrderStrngs[20] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "",
                                              "1", "2", "3", "4", "5", "6", "7", "8", "9", ""};

int _iCurrentPrintRow = 0;
const char* const* _pUserStringTable = nullptr;
int _iUserStringCnt = 0;
const int* _pUserNumberTable = nullptr;
int _iUserNumberCnt = 0;

const char* _PositionText(int iPos)
{
    return iPos >= 0 && iPos < 11 ? _aPositionStrngs[iPos] : _aPositionStrngs[0];
}

namespace
{

bool _IsCode(unsigned char c)
{
    // Every byte below 15 but the line end and the two one-byte codes 8 and 9 takes a parameter.
    return c != 0 && c < 15 && c != 8 && c != 9 && c != 10;
}

// A bounded writer over a caller's buffer, appending after what is there.
struct _tOut
{
    char* p;
    size_t nCap;
    size_t n;
    bool bFull;

    _tOut(char* pBuf, size_t nBytes, bool bAppend)
        : p(pBuf), nCap(pBuf != nullptr ? nBytes : 0), n(0), bFull(nCap == 0)
    {
        if (nCap == 0)
            return;
        if (bAppend)
            n = strnlen(p, nCap - 1);
        p[n] = '\0';
    }
    void Char(char c)
    {
        if (bFull || n + 1 >= nCap)
        {
            bFull = true;
            return;
        }
        p[n++] = c;
        p[n] = '\0';
    }
    void Code(int iCode, int iArg)
    {
        if (bFull || n + 2 >= nCap)
        {
            bFull = true;
            return;
        }
        p[n++] = char(iCode);
        p[n++] = char(iArg);
        p[n] = '\0';
    }
    // Copies a text whole (codes as pairs); answers the pen advance of its characters.
    int Text(const char* s)
    {
        int iAdvance = 0;
        for (; s != nullptr && *s != '\0'; ++s)
        {
            const auto c = static_cast<unsigned char>(*s);
            if (_IsCode(c))
            {
                if (s[1] == '\0')
                    break;
                Code(c, s[1]);
                ++s;
                continue;
            }
            Char(char(c));
            if (c >= 15)
                iAdvance += DMV_GetCharacterDWidth(c);
        }
        return iAdvance;
    }
};

// Moves the pen by iStep in codes of at most 127 (or -128); answers the amount moved.
int _Move(_tOut& o, int iStep)
{
    int iMoved = 0;
    while (iStep != 0)
    {
        const int iMove = std::clamp(iStep, -128, 127);
        o.Code(1, iMove);
        iStep -= iMove;
        iMoved += iMove;
    }
    return iMoved;
}

// Places text t in a column at iPos: centred (alignment 0), ending at it (1, when bRight) or
// starting at it. x is the pen.
void _PlaceCell(_tOut& o, int& x, const char* t, int iPos, int iAlign, bool bRight)
{
    const int iWidth = DMV_GetStringWidth(t);
    int iStep = iPos - x;
    if (iAlign == 0)
        iStep -= (iWidth + 1) / 2;
    else if (iAlign == 1 && bRight)
        iStep -= iWidth;
    x += _Move(o, iStep);
    x += o.Text(t);
}

int _Cols(const _tRuler* r)
{
    return r != nullptr ? std::clamp<int>(r->iColumnCnt, 0, 14) : 0;
}

// The shown entries of a key list: the locked ones, then those after the sideways scroll. f
// answers whether the key took a column; the walk ends after the ruler's columns.
template <typename F>
void _ForVisibleKeys(const Stats_tAccessKey* pKeys, const _tStatsPageInfo* pSPage, F f)
{
    if (pKeys == nullptr || pSPage == nullptr || pSPage->pRuler == nullptr)
        return;
    const int nLock = std::max<int>(0, pSPage->pRuler->iLockColumnCnt);
    const int nSkip = std::max<int>(0, pSPage->nField);
    const int nCols = _Cols(pSPage->pRuler);
    int iCol = 0;
    for (int i = 0; i < kMaxKeyListLen && pKeys[i] != Stats_kNull_Key && iCol < nCols; ++i)
    {
        if (i >= nLock && i < nLock + nSkip)
            continue;
        if (f(pKeys[i], iCol))
            ++iCol;
    }
}

// The conversion letter of a format's first conversion ('d' when none).
char _Conversion(const char* pFormat)
{
    for (const char* p = pFormat; p != nullptr && *p != '\0'; ++p)
    {
        if (*p != '%')
            continue;
        if (p[1] == '%')
        {
            ++p;
            continue;
        }
        for (++p; *p != '\0' && std::strchr("-+ #0123456789.*:hlL", *p) != nullptr; ++p)
        {
        }
        return *p != '\0' ? *p : 'd';
    }
    return 'd';
}

// The text of one cell of record pStats (integer or float path, format function), with the
// integer value handed to the colour functions.
int _FormatCell(char* pCell, const _tPrintFieldDesc* d, _tStatsPageInfo* pSPage, void* pStats)
{
    auto* pRecord = static_cast<Stats_tDBForm*>(pStats);
    if (pSPage->pIntCheckFunction != nullptr && !pSPage->pIntCheckFunction(d->iKey))
    {
        const float f = pSPage->pFloatFieldFunction != nullptr
                            ? pSPage->pFloatFieldFunction(pRecord, d->iKey)
                            : 0.0f;
        _FormatFloat(pCell, d->pFormat, f);
        return int(f);
    }
    intptr_t v =
        pSPage->pIntFieldFunction != nullptr ? pSPage->pIntFieldFunction(pRecord, d->iKey) : 0;
    if (const _tFormatFn fn = _GetFormatFunc(d->pFormatFunc))
        v = fn(pRecord, v);
    _FormatInt(pCell, d->pFormat, v);
    return int(v);
}

bool _IsSubListScreen(dmvSymbolType s)
{
    return s == dmvsym_DefensiveSub_Menu || s == dmvsym_OffensiveSub1_Menu ||
           s == dmvsym_OffensiveSub2_Menu;
}

// The bounded formatting both paths end in.
void _Format(char* pCell, const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    VP_VSNPrintf(pCell, StDisp_kCellBytes, pFormat != nullptr ? pFormat : "", args);
    va_end(args);
}

// The table-driven single-value printer behind the record printers.
template <typename Rec>
void _PrintStatBy(char* pStr, unsigned int nLen, Rec* pStats, Stats_tAccessKey iKey,
                  int (*pIsInt)(int), intptr_t (*pInt)(Rec*, int), float (*pFloat)(Rec*, int))
{
    const _tPrintFieldDesc* d = _GetPrintFieldDesc(iKey);
    if (d == nullptr || pStr == nullptr || nLen == 0)
        return;
    char aCell[StDisp_kCellBytes];
    if (pIsInt(iKey))
    {
        intptr_t v = pInt(pStats, iKey);
        if (const _tFormatFn fn = _GetFormatFunc(d->pFormatFunc))
            v = fn(reinterpret_cast<Stats_tDBForm*>(pStats), v);
        _FormatInt(aCell, d->pFormat, v);
    }
    else
        _FormatFloat(aCell, d->pFormat, pFloat(pStats, iKey));
    _AppendText(pStr, nLen, aCell);
}

}  // namespace

void _FormatInt(char* pCell, const char* pFormat, intptr_t iValue)
{
    switch (_Conversion(pFormat))
    {
    case 's':
    {
        const char* s = reinterpret_cast<const char*>(iValue);
        _Format(pCell, pFormat, s != nullptr ? s : "");
        break;
    }
    case 'f': _Format(pCell, pFormat, double(iValue)); break;
    default: _Format(pCell, pFormat, int(iValue)); break;
    }
}

void _FormatFloat(char* pCell, const char* pFormat, double fValue)
{
    switch (_Conversion(pFormat))
    {
    case 's': _Format(pCell, pFormat, ""); break;
    case 'f': _Format(pCell, pFormat, fValue); break;
    default: _Format(pCell, pFormat, int(fValue)); break;
    }
}

void _AppendText(char* pStr, unsigned int nLen, const char* pSrc)
{
    _tOut o(pStr, nLen, true);
    o.Text(pSrc);
}

void _Appendf(char* pStr, unsigned int nStrLen, const char* pFormat, ...)
{
    char aText[StDisp_kLineBytes];
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(aText, sizeof(aText), pFormat, args);
    va_end(args);
    _AppendText(pStr, nStrLen, aText);
}

int _PrintAt(char* pDest, unsigned int iLen, const char* pSrc, int iDestX, int iSrcX, int iAlign,
             int iColor)
{
    const char* s = pSrc != nullptr ? pSrc : "";
    const int iWidth = DMV_GetStringWidth(s);
    int iStep = iDestX - iSrcX;
    if (iAlign == 0)
        iStep -= (iWidth + 1) / 2;
    else if (iAlign == 1)
        iStep -= iWidth;
    _tOut o(pDest, iLen, true);
    const int iMoved = _Move(o, iStep);
    o.Code(3, iColor);
    o.Text(s);
    return iSrcX + iMoved + iWidth;
}

int StDisp_PrintAt(char* pDest, unsigned int iLen, const char* pSrc, int iDestX, int iSrcX,
                   int iAlign, int iColor)
{
    return _PrintAt(pDest, iLen, pSrc, iDestX, iSrcX, iAlign, iColor);
}

char* _InsertRowSpacing(char* pStr, int)
{
    pStr[0] = 10;
    pStr[1] = '\0';
    return pStr + 1;
}

void _PrintStatsHeader(char* pStr, Stats_tAccessKey* pKeys, _tStatsPageInfo* pSPage,
                       signed char iFlags, int iColor)
{
    if (pStr == nullptr)
        return;
    _tOut o(pStr, StDisp_kLineBytes, false);
    if (pSPage == nullptr || pSPage->pRuler == nullptr)
        return;
    const bool bVertical = (iFlags & 1) != 0;
    const bool bLong = (iFlags & 2) != 0;
    int x = 0;
    _ForVisibleKeys(pKeys, pSPage,
                    [&](Stats_tAccessKey iKey, int iCol)
                    {
                        const _tPrintFieldDesc* d = _GetPrintFieldDesc(iKey);
                        if (d == nullptr)
                            return false;
                        o.Code(3, iColor);
                        const char* pName = bLong ? d->pLongName : d->pName;
                        _PlaceCell(o, x, pName != nullptr ? pName : "",
                                   pSPage->pRuler->aiColumnPositions[iCol],
                                   pSPage->pRuler->aiColumnAlignment[iCol], false);
                        if (!bVertical)
                            return true;
                        o.Char(10);
                        x = 0;
                        return false;
                    });
}

void _PrintStatsData(char* pStr, int iRowNumber, Stats_tAccessKey* pKeys, _tStatsPageInfo* pSPage,
                     void* pStats, _tColorFunc pFunc)
{
    if (pStr == nullptr)
        return;
    _tOut o(pStr, StDisp_kLineBytes, false);
    if (pSPage == nullptr)
        return;
    const _tColorFunc pColor = pFunc != nullptr ? pFunc : pSPage->pColorFunc;
    int x = 0;
    _ForVisibleKeys(
        pKeys, pSPage,
        [&](Stats_tAccessKey iKey, int iCol)
        {
            const _tPrintFieldDesc* d = _GetPrintFieldDesc(iKey);
            if (d == nullptr)
                return true;
            char aCell[StDisp_kCellBytes] = {};
            int iValue = 0;
            if (_IsSubListScreen(pSPage->nCurrentScreen) && pSPage->iScreenInx == 0 &&
                iKey == Stats_kPlayerLineup_Key &&
                (pSPage->pIntCheckFunction == nullptr || pSPage->pIntCheckFunction(iKey)))
                std::snprintf(
                    aCell, sizeof(aCell), "%s",
                    _PositionText(InGameSub_GetPositionFromInx(pSPage->nRecord + iRowNumber)));
            else
                iValue = _FormatCell(aCell, d, pSPage, pStats);
            if (pColor != nullptr)
                o.Code(3, pColor(pStats, iKey, iValue, pSPage, iRowNumber, iCol));
            _PlaceCell(o, x, aCell, pSPage->pRuler->aiColumnPositions[iCol],
                       pSPage->pRuler->aiColumnAlignment[iCol], false);
            return true;
        });
    o.Char(10);
}

void _PrintStatsCols(char* pStr, unsigned int nLen, Stats_tAccessKey* pKeys,
                     _tStatsPageInfo* pSPage, void* pStats, _tColorFunc pStatNameF,
                     _tColorFunc pValueF)
{
    _tOut o(pStr, nLen, false);
    if (pKeys == nullptr || pSPage == nullptr || pSPage->pRuler == nullptr)
        return;
    const _tRuler* r = pSPage->pRuler;
    const int nCols = _Cols(r);
    if (nCols == 0)
        return;
    int x = 0, iCol = 0, v = 0;
    for (int i = 0; i < kMaxKeyListLen && pKeys[i] != Stats_kNull_Key; ++i)
    {
        if (const _tPrintFieldDesc* d = _GetPrintFieldDesc(pKeys[i]))
        {
            char aCell[StDisp_kCellBytes * 2] = {};
            _tOut c(aCell, sizeof(aCell), false);
            const int iName = pStatNameF != nullptr
                                  ? pStatNameF(pStats, d->iKey, v, pSPage, 0, iCol)
                                  : StDisp_kWhite;
            if (d->pName != nullptr && d->pName[0] != '\0')
            {
                c.Code(3, iName);
                c.Text(d->pName);
                c.Text(": ");
            }
            c.Code(3, pValueF != nullptr ? pValueF(pStats, d->iKey, v, pSPage, 0, iCol)
                                         : StDisp_kWhite);
            char aValue[StDisp_kCellBytes] = {};
            v = _FormatCell(aValue, d, pSPage, pStats);
            c.Text(aValue);
            _PlaceCell(o, x, aCell, r->aiColumnPositions[iCol], r->aiColumnAlignment[iCol], true);
        }
        if (++iCol >= nCols)
        {
            o.Char(10);
            iCol = 0;
            x = 0;
        }
    }
}

namespace
{
// Lays a source out by a ruler: cells at tabs; with bLines a line end starts the next row.
void _LayOut(_tOut& o, const char* pSrc, const _tRuler* pRuler, bool bLines)
{
    const int nCols = _Cols(pRuler);
    const char* p = pSrc != nullptr ? pSrc : "";
    int x = 0, iCol = 0;
    char aCell[StDisp_kLineBytes];
    while (true)
    {
        const size_t nCell = bLines ? std::strcspn(p, "\t\n") : std::strcspn(p, "\t");
        if (nCell > 0 && iCol < nCols)
        {
            const size_t n = std::min(nCell, sizeof(aCell) - 1);
            std::memcpy(aCell, p, n);
            aCell[n] = '\0';
            _PlaceCell(o, x, aCell, pRuler->aiColumnPositions[iCol],
                       pRuler->aiColumnAlignment[iCol], true);
        }
        p += nCell;
        if (*p == '\t')
            ++iCol;
        else if (*p == '\n' && bLines)
        {
            o.Char(10);
            iCol = 0;
            x = 0;
        }
        else
            break;
        ++p;
    }
}
}  // namespace

void _PrintFormatedString(char* a_pDest, unsigned int nLen, const char* a_pSrc,
                          const _tRuler* a_pRuler, int)
{
    _tOut o(a_pDest, nLen, false);
    _LayOut(o, a_pSrc, a_pRuler, true);
    o.Char(10);
}

void StDisp_PrintFormattedString(char* pStr, int iSize, const char* pStrIn,
                                 const StDisp_tRuler* pRuler)
{
    _PrintFormatedString(pStr, iSize > 0 ? unsigned(iSize) : 0, pStrIn, pRuler, 22);
}

void StDisp_FormatString(char* pStr, int iSize, const char* pStrIn, const StDisp_tRuler* pRuler)
{
    _tOut o(pStr, iSize > 0 ? size_t(iSize) : 0, false);
    _LayOut(o, pStrIn, pRuler, false);
}

void StDisp_PrintStat(char* pStr, unsigned int nLen, Stats_tDBForm* pStats, Stats_tAccessKey iKey)
{
    _PrintStatBy<Stats_tDBForm>(pStr, nLen, pStats, iKey, Stats_FieldIsAnInt,
                                Stats_GetIntFieldByKey, Stats_GetFloatFieldByKey);
}

void StDisp_PrintTeamStat(char* pStr, unsigned int nLen, Stats_tTeamDBForm* pStats,
                          Stats_tAccessKey iKey)
{
    _PrintStatBy<Stats_tTeamDBForm>(pStr, nLen, pStats, iKey, Stats_TeamDB_FieldIsAnInt,
                                    Stats_TeamDB_GetIntFieldByKey, Stats_TeamDB_GetFloatFieldByKey);
}

void StDisp_PrintCoachStat(char* pStr, unsigned int nLen, Coach_tDBForm* pStats,
                           Stats_tAccessKey iKey)
{
    _PrintStatBy<Coach_tDBForm>(pStr, nLen, pStats, iKey, Coach_FieldIsAnInt,
                                Coach_GetIntFieldByKey, Coach_GetFloatFieldByKey);
}

void _PrintGeneralStat(char* pStr, unsigned int nLen, _tStatsPageInfo* pSPage, void* pStats,
                       Stats_tAccessKey iKey)
{
    const _tPrintFieldDesc* d = _GetPrintFieldDesc(iKey);
    if (d == nullptr || pSPage == nullptr || pStr == nullptr || nLen == 0)
        return;
    char aCell[StDisp_kCellBytes];
    _FormatCell(aCell, d, pSPage, pStats);
    _AppendText(pStr, nLen, aCell);
}

const char* StDisp_GetStatHeaderName(Stats_tAccessKey iKey)
{
    const _tPrintFieldDesc* d = _GetPrintFieldDesc(iKey);
    return d != nullptr && d->pLongName != nullptr ? d->pLongName : "";
}

Stats_tAccessKey StDisp_GetStatKey(int nStatsPage, int iIndex)
{
    const _tStatsPageInfo* p = _Page(nStatsPage);
    if (p->pPrintFields == nullptr || iIndex < 0 || iIndex >= _CountKeys(p->pPrintFields))
        return Stats_kNull_Key;
    return p->pPrintFields[iIndex];
}

void _ConvertInchesToFeetInches(int* pFeet, int* pInches)
{
    *pFeet = *pInches / 12;
    *pInches %= 12;
}

namespace
{
// The player a gathered line names, or null.
Stats_tDBForm* _GatheredPlayer(const GStats_tPlayerStatGatherInfo* pGStats)
{
    return pGStats->pStats >= 0 ? Stats_GetPlayerByIndex(pGStats->pStats) : nullptr;
}
}  // namespace

void _PrintBoxScoreLine(char* pStr, const char* pName, const char* pPos,
                        const GStats_tPlayerStatGatherInfo* pGStats)
{
    if (pStr == nullptr || pGStats == nullptr)
        return;
    char aSrc[StDisp_kLineBytes];
    char aPos[StDisp_kCellBytes] = "";
    if (pPos != nullptr)
        std::snprintf(aPos, sizeof(aPos), " (%s)", pPos);
    int n =
        std::snprintf(aSrc, sizeof(aSrc), "%s%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d",
                      pName != nullptr ? pName : "", aPos, pGStats->nSTAT_AB, pGStats->nSTAT_R,
                      pGStats->nSTAT_H, pGStats->nSTAT_RBI, pGStats->nSTAT_2B, pGStats->nSTAT_3B,
                      pGStats->nSTAT_HR, pGStats->nSTAT_BB, pGStats->nSTAT_SO);
    if (Stats_tDBForm* p = _GatheredPlayer(pGStats);
        p != nullptr && n >= 0 && n < int(sizeof(aSrc)))
        std::snprintf(aSrc + n, sizeof(aSrc) - size_t(n), "\t%s",
                      reinterpret_cast<const char*>(StDisp_PrintBattingAverage(
                          p, Stats_GetIntFieldByKey(p, Stats_kPlayer_Avg_Key))));
    _PrintFormatedString(pStr, StDisp_kLineBytes, aSrc, &_boxScoreRuler, 22);
}

void _PrintPitchingLine(char* pStr, const char* pName, const GStats_tPlayerStatGatherInfo* pGStats)
{
    if (pStr == nullptr || pGStats == nullptr)
        return;
    char aInnings[32];
    const int iWhole = pGStats->nPSTAT_IP, iThirds = pGStats->nPSTAT_IP_FRAC;
    if (iThirds == 0)
        std::snprintf(aInnings, sizeof(aInnings), "%d", iWhole);
    else if (iWhole == 0)
        std::snprintf(aInnings, sizeof(aInnings), "%d/3", iThirds);
    else
        std::snprintf(aInnings, sizeof(aInnings), "%d %d/3", iWhole, iThirds);
    char aSrc[StDisp_kLineBytes];
    int n =
        std::snprintf(aSrc, sizeof(aSrc), "%s\t%s\t%d\t%d\t%d\t%d\t%d",
                      pName != nullptr ? pName : "", aInnings, pGStats->nPSTAT_H, pGStats->nPSTAT_R,
                      pGStats->nPSTAT_ER, pGStats->nPSTAT_BB, pGStats->nPSTAT_SO);
    if (n >= 0 && n < int(sizeof(aSrc)))
    {
        if (Stats_tDBForm* p = _GatheredPlayer(pGStats))
            std::snprintf(aSrc + n, sizeof(aSrc) - size_t(n), "\t%0.2f",
                          double(Stats_GetERA(p, Stats_kPitcher_ERA_Key)));
        else
            std::snprintf(aSrc + n, sizeof(aSrc) - size_t(n), "\t");
    }
    _PrintFormatedString(pStr, StDisp_kLineBytes, aSrc, &_pitchingLineRuler, 22);
}

int _RulerRowCnt(const _tStatsPageInfo* pSPage)
{
    return pSPage->pRuler != nullptr ? pSPage->pRuler->iRowCnt : 0;
}

void _AppendLaidOut(char* pStr, unsigned int nStrLen, const char* pText, const _tRuler* pRuler)
{
    char aLine[StDisp_kLineBytes];
    aLine[0] = '\0';
    _PrintFormatedString(aLine, sizeof(aLine), pText, pRuler, 22);
    _AppendText(pStr, nStrLen, aLine);
}

void _AppendStatsRow(char* pStr, unsigned int nStrLen, int r, Stats_tAccessKey* pKeys,
                     _tStatsPageInfo* pSPage, void* pStats, _tColorFunc pFunc)
{
    char aLine[StDisp_kLineBytes];
    aLine[0] = '\0';
    _PrintStatsData(aLine, r, pKeys, pSPage, pStats, pFunc);
    _AppendText(pStr, nStrLen, aLine);
}
