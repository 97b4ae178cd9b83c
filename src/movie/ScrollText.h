#pragma once
// Scrolling text: a block of lines moves up through a window at a rate in pixels per second,
// lines fading in above the bottom and out below the top. Each line of the prepared text sits
// behind five control-code pairs {code, argument} that are rewritten every frame: the first sets
// the line's alpha (code 4), the other four of the first visible line move it down (code 2) to
// where the block stands, or repeat the alpha. The text stops 3 seconds after its last line has
// left the top. One scrolling text at a time.

// The prepared text's room: 10 bytes of prefix per line plus the line itself.
constexpr int ScrollText_kTextBytes = 1500;
constexpr int ScrollText_kPrefixBytes = 10;
// Seconds the window stays empty after the last line has passed the top.
constexpr float ScrollText_kDelayAfterEnd = 3.0f;

// The window's top and bottom (pixels, y down) and the rate (pixels per second); the fade
// bands come from the current font's height and leading. The text is stopped.
void ScrollText_Init(int iTop, int iBottom, float fRate);
// Prepares pText (lines ended by newlines) to rise from the bottom fade band. A text longer
// than the buffer keeps its whole lines that fit.
void ScrollText_Start(const char* pText);
// Moves the block up by fLapsed seconds at the rate.
void ScrollText_Update(float fLapsed);
// The text to print this frame from the window's top line: "" while the window is empty after
// the end, null once stopped.
const char* ScrollText_GetText(float fLapsed);
void ScrollText_SetRate(float fRate);
float ScrollText_GetRate();

// The first cChr outside control codes (a byte below 8 as signed, with the byte after it), or
// null at the terminator; a code whose argument is the terminator ends the text.
const char* ScrollText_StrChr(const char* pStr, char cChr);
// Copies a prepared text of at most iMaxLen bytes (a code and its argument are copied together
// or not at all) and terminates it (pDest holds iMaxLen + 1 bytes); answers pDest.
char* ScrollText_StrCpy(char* pDest, const char* pSrc, int iMaxLen);

// The state (tests).
struct ScrollText_tInfo
{
    float fRate;
    int iTopYFadeEnd, iTopYFadeBegin;   // alpha 0 at the first, 255 from the second down
    int iBtmYFadeEnd, iBtmYFadeBegin;   // alpha 255 down to the first, 0 from the second down
    float fLoc;                         // y of the first line
    float fLapsed;                      // -1 at start; not used
    float fDelayAfterEnd;               // seconds since the last line left
    char aText[ScrollText_kTextBytes];  // the prepared text; a first byte of 0: stopped
};
const ScrollText_tInfo* ScrollText_GetInfo();
