// The least of the statistics printing core that the trophy pages, the scouting report and the
// generic page titles use, until the printing core is built: placing a text at a pen position,
// laying a tabbed text out by a ruler with the renderer's in-band codes, and a header of the
// visible columns' short names. Widths are the stand-in's 10 pixels a character.

#include <algorithm>
#include <cstring>
#include <string>

#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{
constexpr int kCharWidth = 10;

// The width of a text: two-byte codes (every byte below 15) take none; a line end stops it.
int _Width(const char* p)
{
    int w = 0;
    for (; *p != '\0' && *p != 10; ++p)
    {
        if (static_cast<unsigned char>(*p) < 15)
        {
            if (p[1] == '\0')
                break;
            ++p;
            continue;
        }
        w += kCharWidth;
    }
    return w;
}
}  // namespace

int StDisp_PrintAt(char* pDest, unsigned int iLen, const char* pSrc, int iDestX, int iSrcX,
                   int iAlign, int iColor)
{
    const int iWidth = _Width(pSrc);
    int iStep = iDestX - iSrcX;
    if (iAlign == 0)
        iStep -= (iWidth + 1) / 2;
    else if (iAlign == 1)
        iStep -= iWidth;
    size_t n = std::strlen(pDest);
    auto put = [&](char c)
    {
        if (n + 1 < iLen)
        {
            pDest[n++] = c;
            pDest[n] = '\0';
        }
    };
    int iMoved = 0;
    while (iStep != 0)
    {
        const int iMove = iStep > 127 ? 127 : (iStep < -128 ? -128 : iStep);
        put(1);
        put(static_cast<char>(iMove));
        iStep -= iMove;
        iMoved += iMove;
    }
    put(3);
    put(static_cast<char>(iColor));
    for (const char* p = pSrc; *p != '\0'; ++p)
        put(*p);
    return iSrcX + iMoved + iWidth;
}

void StDisp_PrintFormattedString(char* pStr, int iSize, const char* pStrIn,
                                 const StDisp_tRuler* pRuler)
{
    if (pStr == nullptr || iSize <= 0)
        return;
    int n = 0;
    pStr[0] = '\0';
    auto put = [&](char c)
    {
        if (n + 1 < iSize)
        {
            pStr[n++] = c;
            pStr[n] = '\0';
        }
    };
    int x = 0, iColumn = 0;
    const char* p = pStrIn != nullptr ? pStrIn : "";
    while (true)
    {
        const size_t nCell = std::strcspn(p, "\t\n");
        if (nCell > 0 && pRuler != nullptr && iColumn < pRuler->iColumnCnt && iColumn < 14)
        {
            const std::string cell(p, nCell);
            const int iWidth = _Width(cell.c_str());
            int iStep = pRuler->aiColumnPositions[iColumn] - x;
            if (pRuler->aiColumnAlignment[iColumn] == 0)
                iStep -= (iWidth + 1) / 2;
            else if (pRuler->aiColumnAlignment[iColumn] == 1)
                iStep -= iWidth;
            while (iStep != 0)
            {
                const int iMove = iStep > 127 ? 127 : (iStep < -128 ? -128 : iStep);
                put(1);
                put(static_cast<char>(iMove));
                iStep -= iMove;
                x += iMove;
            }
            for (char c : cell)
                put(c);
            x += iWidth;
        }
        p += nCell;
        if (*p == '\t')
            ++iColumn;
        else if (*p == '\n')
        {
            put(10);
            iColumn = 0;
            x = 0;
        }
        else
            break;
        ++p;
    }
    put(10);
}

void _PrintStatsHeader(char* pStr, Stats_tAccessKey* pKeys, _tStatsPageInfo* pSPage, signed char,
                       int)
{
    if (pStr == nullptr)
        return;
    pStr[0] = '\0';
    if (pKeys == nullptr || pSPage == nullptr || pSPage->pRuler == nullptr)
        return;
    const int nKeys = _CountKeys(pKeys);
    const int nLock = std::max<int>(0, pSPage->pRuler->iLockColumnCnt);
    std::string line;
    for (int c = 0; c < pSPage->pRuler->iColumnCnt && c < 14; ++c)
    {
        const int i = c < nLock ? c : c + pSPage->nField;
        if (i >= nKeys)
            break;
        const _tPrintFieldDesc* d = _GetPrintFieldDesc(pKeys[i]);
        if (c > 0)
            line += '\t';
        line += d != nullptr && d->pName != nullptr ? d->pName : "";
    }
    StDisp_PrintFormattedString(pStr, StDisp_kLineBytes, line.c_str(), pSPage->pRuler);
}
