// Scrolling text: the prepared buffer and its per-frame rewrite of the line prefixes.

#include "src/movie/ScrollText.h"

#include <cstring>

#include "src/movie/Font.h"

namespace
{

// Cleared by ScrollText_Init; one scrolling text at a time.
ScrollText_tInfo _scrollInfo = {};

constexpr char _kCodeDown = 2;
constexpr char _kCodeAlpha = 4;
constexpr int _kMaxStep = 127;  // a code's argument is a signed byte

// A byte that starts a two-byte control code: codes 1 to 7 and every byte from 0x80 up.
bool _IsCode(char c)
{
    return c != 0 && static_cast<signed char>(c) < 8;
}

// The line step of the current font (height plus leading).
int _LineStep()
{
    int iWidth = 0, iHeight = 0, iLeading = 0;
    DMF_GetFontInfo(&iWidth, &iHeight, &iLeading);
    return iHeight + iLeading;
}

// The line after the one starting at p (its prefix included), or null after the last.
char* _NextLine(char* p)
{
    const char* pNewLine = ScrollText_StrChr(p, '\n');
    return pNewLine != nullptr && pNewLine[1] != 0 ? p + (pNewLine - p) + 1 : nullptr;
}

int _Alpha(int y)
{
    const ScrollText_tInfo& s = _scrollInfo;
    int iAlpha = 0;
    if (y < s.iTopYFadeBegin)
        iAlpha = int(255.0f * float(y - s.iTopYFadeEnd) / float(s.iTopYFadeBegin - s.iTopYFadeEnd));
    else if (y < s.iBtmYFadeEnd)
        iAlpha = 255;
    else if (y < s.iBtmYFadeBegin)
        iAlpha = int(255.0f *
                     (1.0f - float(y - s.iBtmYFadeEnd) / float(s.iBtmYFadeBegin - s.iBtmYFadeEnd)));
    // An alpha of 0 would end the text where it stands.
    return iAlpha > 0 ? iAlpha : 1;
}

}  // namespace

const ScrollText_tInfo* ScrollText_GetInfo()
{
    return &_scrollInfo;
}

void ScrollText_Init(int iTop, int iBottom, float fRate)
{
    int iWidth = 0, iHeight = 0, iLeading = 0;
    DMF_GetFontInfo(&iWidth, &iHeight, &iLeading);
    ScrollText_tInfo& s = _scrollInfo;
    s = ScrollText_tInfo{};
    s.iTopYFadeEnd = iTop;
    s.iTopYFadeBegin = iTop + iHeight + iLeading;
    s.iBtmYFadeBegin = iBottom - iHeight;
    s.iBtmYFadeEnd = iBottom - iHeight - iHeight - iLeading;
    s.fRate = fRate;
    s.fLapsed = -1.0f;
}

void ScrollText_Start(const char* pText)
{
    ScrollText_tInfo& s = _scrollInfo;
    s.fLoc = float(s.iBtmYFadeBegin);
    s.fLapsed = -1.0f;
    s.fDelayAfterEnd = 0.0f;
    std::memset(s.aText, 0, sizeof s.aText);
    if (pText == nullptr)
        return;
    int iAt = 0;
    const char* p = pText;
    while (*p != 0)
    {
        // The line runs to its newline (kept) or to the end of the text; a code whose argument
        // is the terminator ends the text and is dropped.
        size_t n = 0;
        bool bLast = false;
        for (;;)
        {
            if (p[n] == 0 || (_IsCode(p[n]) && p[n + 1] == 0))
            {
                bLast = true;
                break;
            }
            if (_IsCode(p[n]))
            {
                n += 2;
                continue;
            }
            if (p[n++] == '\n')
                break;
        }
        // Whole lines only, and room for the terminator.
        if (iAt + ScrollText_kPrefixBytes + int(n) >= ScrollText_kTextBytes || n == 0)
            break;
        char* pPrefix = s.aText + iAt;
        pPrefix[0] = _kCodeAlpha;
        pPrefix[1] = char(255);
        for (int k = 1; k < 5; ++k)
        {
            pPrefix[2 * k] = _kCodeDown;
            pPrefix[2 * k + 1] = char(_kMaxStep);
        }
        std::memcpy(pPrefix + ScrollText_kPrefixBytes, p, n);
        iAt += ScrollText_kPrefixBytes + int(n);
        p += n;
        if (bLast)
            break;
    }
    s.aText[iAt] = 0;
}

void ScrollText_Update(float fLapsed)
{
    if (_scrollInfo.aText[0] != 0)
        _scrollInfo.fLoc -= fLapsed * _scrollInfo.fRate;
}

const char* ScrollText_GetText(float fLapsed)
{
    ScrollText_tInfo& s = _scrollInfo;
    if (s.aText[0] == 0)
        return nullptr;
    int y = int(s.fLoc + 0.5f);
    const int iStep = _LineStep();
    char* pFirst = s.aText;
    while (y < s.iTopYFadeEnd)
    {
        pFirst = _NextLine(pFirst);
        y += iStep;
        if (pFirst != nullptr)
            continue;
        s.fDelayAfterEnd += fLapsed;
        if (s.fDelayAfterEnd < ScrollText_kDelayAfterEnd)
        {
            static const char s_empty[1] = {0};
            return s_empty;
        }
        s.fDelayAfterEnd = 0.0f;
        s.aText[0] = 0;
        return nullptr;
    }
    int iDown = y;
    for (char* pLine = pFirst; pLine != nullptr; pLine = _NextLine(pLine), y += iStep)
    {
        const char cAlpha = char(_Alpha(y));
        pLine[1] = cAlpha;
        for (int k = 1; k < 5; ++k)
        {
            if (pLine == pFirst && iDown > 0)
            {
                const int iMove = iDown < _kMaxStep ? iDown : _kMaxStep;
                pLine[2 * k] = _kCodeDown;
                pLine[2 * k + 1] = char(iMove);
                iDown -= iMove;
            }
            else
            {
                pLine[2 * k] = _kCodeAlpha;
                pLine[2 * k + 1] = cAlpha;
            }
        }
    }
    return pFirst;
}

void ScrollText_SetRate(float fRate)
{
    _scrollInfo.fRate = fRate;
}

float ScrollText_GetRate()
{
    return _scrollInfo.fRate;
}

const char* ScrollText_StrChr(const char* pStr, char cChr)
{
    if (pStr == nullptr)
        return nullptr;
    for (const char* p = pStr; *p != 0;)
    {
        if (_IsCode(*p))
        {
            if (p[1] == 0)
                return nullptr;
            p += 2;
            continue;
        }
        if (*p == cChr)
            return p;
        ++p;
    }
    return nullptr;
}

char* ScrollText_StrCpy(char* pDest, const char* pSrc, int iMaxLen)
{
    int n = 0;
    for (const char* p = pSrc; p != nullptr && *p != 0;)
    {
        const int iBytes = _IsCode(*p) ? 2 : 1;
        if (iBytes == 2 && p[1] == 0)
            break;  // a code without its argument ends the text
        if (n + iBytes > iMaxLen)
            break;
        std::memcpy(pDest + n, p, size_t(iBytes));
        n += iBytes;
        p += iBytes;
    }
    pDest[n] = 0;
    return pDest;
}
