#pragma once
// The credits screen (dmvsym_Credits_Menu): the pages play one after another, their lines
// sliding in from the right one after the other, stopping centred, holding two seconds and
// fading out in one; after the last page the first comes again. The page text is built for the
// bitmap-font driver every frame and handed to the screen's text field dmvsym_StatsDisp_Field.

#include <cstddef>

struct DMV_CallBackInfo;

enum _tCPage_Mode : int
{
    _kCPageMode_Null = 0,
    _kCPageMode_LetIn = 1,
    _kCPageMode_Hold = 2,
    _kCPageFadeOut = 3,
};

constexpr int _iRightCreditEdge = 600;   // the first line's centre when a page starts, pixels
constexpr int _iLetInSpeed = 10;         // pixels per frame
constexpr int _iLeftCreditEdge = -1000;  // the let-in ends here
constexpr int _iPerRowOffset = 80;       // each further line starts this much further right
constexpr float _fCPageHoldTime = 2.0f;  // seconds
constexpr float _fCPageFadeTime = 1.0f;  // seconds
constexpr int _iCreditLineCentre = 256;  // a line stops with its centre here (field pixels)
constexpr int _iCreditRightEdge = 640;   // nothing is written from x 641 on

// The page state: set at the screen's first frame, stepped once a frame.
struct Credits_tPageInfo
{
    int iMode;                     // _tCPage_Mode
    const char* const* ppCredits;  // the page table, ended by a null entry
    int iPage;
    int iColOffset;  // the first line's centre before it stops, pixels
    float fTimer;    // seconds left in the hold or the fade
};
extern Credits_tPageInfo _creditPageInfo;

// The program's credit pages: lines separated by newlines, a heading first; ended by null.
extern const char* const apCredits[];

// The screen's handler (a member of the front end's handler list).
void* Credits_HandleCreditsScreen(DMV_CallBackInfo* pInfo);

// One frame of the page state (elapsed seconds): answers whether a mode is set.
int _UpdateCreditsPage(float fElapsed);
// The current page's text as the field shows it this frame, measured with the current font,
// into pOut (nOut bytes, always terminated; a line that does not fit is left out whole).
void _DrawCreditsPage(char* pOut, size_t nOut);
