// The least of the statistics printing core that the trophy pages and the scouting report use,
// until the printing core is built: placing a text at a pen position and laying a tabbed text out
// by a ruler, with the renderer's in-band codes. Widths are the stand-in's 10 pixels a character.

#include <cstring>
#include <string>

#include "src/stats_screens/StDisp.h"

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
