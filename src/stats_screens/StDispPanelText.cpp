// The statistics engine's small text services: names fitted to a width, the inning ordinal,
// word wrapping and the bytes that fit a width (in the current font's widths), pen-move codes,
// a final comma cut off, a line end; and the getters screens read of a page.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "src/game/Game.h"
#include "src/movie/Font.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

// The fitted name of the last StDisp_PrintName that had to cut one; overwritten by each cut.
char aTrunkated[64] = {};

constexpr char _kEllipsis[] = "...";

// Bytes below this value are two-byte codes of the renderer (the code and its parameter).
constexpr unsigned char _kFirstCharacter = 15;

int _CharWidth(char c)
{
    return DMV_GetCharacterDWidth(static_cast<unsigned char>(c));
}

}  // namespace

const char* StDisp_PrintName(const char* pName, int iWidth)
{
    if (pName == nullptr)
        return "";
    if (DMV_GetStringWidth(pName) <= iWidth)
        return pName;
    const int iEllipsis = DMV_GetStringWidth(_kEllipsis);
    const size_t nRoom = sizeof(aTrunkated) - sizeof(_kEllipsis);
    int iTaken = 0;
    size_t n = 0;
    while (pName[n] != '\0' && n < nRoom && iEllipsis + iTaken + _CharWidth(pName[n]) <= iWidth)
    {
        iTaken += _CharWidth(pName[n]);
        aTrunkated[n] = pName[n];
        ++n;
    }
    std::memcpy(aTrunkated + n, _kEllipsis, sizeof(_kEllipsis));
    return aTrunkated;
}

void StDisp_PrintInning(char* pStr)
{
    if (pStr == nullptr)
        return;
    const int i = Game_game.iInning;
    const int iTens = i % 100;
    const char* pSuffix = "th";
    if (iTens < 11 || iTens > 19)
    {
        switch (i % 10)
        {
        case 1: pSuffix = "st"; break;
        case 2: pSuffix = "nd"; break;
        case 3: pSuffix = "rd"; break;
        default: break;
        }
    }
    std::sprintf(pStr, "%d%s", i, pSuffix);
}

int _WordWrap(char* pStr, int iWidth)
{
    if (pStr == nullptr || pStr[0] == '\0')
        return 0;
    int iTaken = 0, n = 0, iBlank = -1;
    while (pStr[n] != '\0' && iTaken < iWidth)
    {
        if (pStr[n] == ' ')
            iBlank = n;
        iTaken += _CharWidth(pStr[n]);
        ++n;
    }
    const bool bGoesOn = pStr[n] != '\0';
    int iLen = n;
    if (bGoesOn && iBlank < 0)
        iLen = n - 1;  // a word longer than the line breaks before the character that filled it
    else if (bGoesOn || iTaken > iWidth)
        iLen = iBlank >= 0 ? iBlank : n - 1;
    // A line takes at least one character, or the text would never end; a blank at the start
    // makes an empty line and is skipped.
    if (iLen < 1 && pStr[0] != ' ')
        iLen = 1;
    return std::max(iLen, 0);
}

int StDisp_WordWrap(char* pDest, char* pSrc, unsigned int nLen, int iWidth)
{
    if (pDest == nullptr || nLen == 0)
        return 0;
    pDest[0] = '\0';
    if (pSrc == nullptr)
        return 1;
    size_t nOut = 0;
    int nLines = 0;
    const char* p = pSrc;
    while (*p != '\0')
    {
        const int iLen = _WordWrap(const_cast<char*>(p), iWidth);
        // The line, its line end and the terminator, as far as the buffer holds them.
        if (nOut + size_t(iLen) + 2 > nLen)
            break;
        std::memcpy(pDest + nOut, p, size_t(iLen));
        nOut += size_t(iLen);
        pDest[nOut++] = 10;
        pDest[nOut] = '\0';
        ++nLines;
        p += iLen;
        // The blank at the break is dropped; a word broken inside keeps all its characters.
        if (*p == ' ')
            ++p;
    }
    return nLines + 1;
}

int StDisp_CharsInWidth(char* pStr, int iWidth)
{
    if (pStr == nullptr)
        return 0;
    int n = 0;
    for (const char* p = pStr; *p != '\0';)
    {
        if (static_cast<unsigned char>(*p) < _kFirstCharacter)
        {
            if (p[1] == '\0')
                return n + 1;  // a code cut off at the end
            n += 2;
            p += 2;
            continue;
        }
        iWidth -= _CharWidth(*p);
        if (iWidth < 0)
            break;
        ++n;
        ++p;
    }
    return n;
}

void _MoveCursor(char* pStr, unsigned int nLen, int iDx)
{
    if (pStr == nullptr)
        return;
    size_t n = std::strlen(pStr);
    while (iDx != 0 && n + 3 <= nLen)
    {
        const int iStep = std::clamp(iDx, -128, 127);
        pStr[n++] = 1;
        pStr[n++] = static_cast<char>(iStep);
        pStr[n] = '\0';
        iDx -= iStep;
    }
}

int _RemoveTrailingComma(char* pStr)
{
    if (pStr == nullptr)
        return 0;
    const int iLen = int(std::strlen(pStr));
    for (int i = iLen - 1; i > 0; --i)
    {
        if (pStr[i] == ' ' || pStr[i] == '\t')
            continue;
        if (pStr[i] == ',')
            pStr[i] = '\0';
        break;
    }
    return iLen;
}

char* StDisp_InsertRowSpacing(char* pStr)
{
    pStr[0] = 10;
    pStr[1] = '\0';
    return pStr + 1;
}

int StDisp_GetRowSpacing(int nStatsPage)
{
    return _Page(nStatsPage)->iVertSpacing;
}

int StDisp_GetMaxRows(int nStatsPage)
{
    const _tStatsPageInfo* p = _Page(nStatsPage);
    return p->pRuler != nullptr ? p->pRuler->iRowCnt : 0;
}

int StDisp_IsDepthChartScreen()
{
    // No page maker is not the depth chart's.
    const _tPageMaker pMaker = _aStatsDisplayInfoTab[0].pPrintFunction;
    return pMaker != nullptr && pMaker == _MakeDepthChartScreen ? 1 : 0;
}
