#pragma once
// Laying a dialog record out into rows of text with pad-button icons, the panel's motion, and
// the tickers' pages and fading. Pure steps over the checked files (DialogFile.h); the dialog
// handler keeps the state they are given.

#include <cstdint>

#include "src/movie/Dialog.h"
#include "src/movie/DialogFile.h"

// Row kinds of the command letters.
enum Dialog_eCommandType : int
{
    DPCMD_kUnknown = -1,
    DPCMD_kHeader = 0,
    DPCMD_kNormal = 1,
    DPCMD_kChoice = 2,
    DPCMD_kCycle = 3,
    DPCMD_kRuntime = 4,
};

// Picture numbers of the pad-icon strip.
constexpr int DIALOG_kIconPointer = 1;  // the selected choice
constexpr int DIALOG_kIconLR = 20;      // L and R on one row
constexpr int DIALOG_kIconWC = 21;      // W and C on one row

constexpr int DIALOG_kIconRows = 19;
constexpr int DIALOG_kRowPixels = 25;
constexpr int DIALOG_kMaxRowY = 481;    // a row reaching this y is dropped
constexpr int DIALOG_kIconIndent = 26;  // text starts this far right of the icon
constexpr int DIALOG_kMeasuredPages = 8;
constexpr int TICKER_kWidth = 420;        // _iTickerWidth
constexpr int TICKER_kAlphaRate = 1024;   // _iTickerAlphaRate
constexpr int TICKER_kPageFrames = 241;   // frames a ticker page stays
constexpr int DIALOG_kPhaseFrames = 121;  // frames of one odd/even phase

// The kind and icon of a command letter (_GetCommandTypeFromDialogSymbol, _MatchBtnKeyToBitmap);
// the icon is a picture number, 0 or -1 for none.
Dialog_eCommandType dialog_CommandType(int letter);
int dialog_CommandIcon(int letter);

struct Dialog_tIconRow
{
    int bHasIcon;
    int x, y;
    int iPicture;
};

// One layout pass's inputs.
struct Dialog_tLayoutIn
{
    const Dialog_tFile* pFile;
    const uint8_t* pRecord;  // a checked dialog record
    int iPanelX, iPanelY;
    int iSelectedChoice;          // _iDialogSelectedChoice
    int iCycle;                   // _iDialogCycle: the cycle page shown
    int iEvenOdd;                 // _iDialogEvenOdd: 1 on odd phases
    int iTallestPage;             // rows the current page is padded to (0 while measuring)
    dialog_tCallback pfCallback;  // asked for runtime rows' texts; may be null
    char* pOut;                   // the text output (the movie's work buffer)
    int iOutBytes;
};

// What a pass laid out. Cleared by each pass.
struct Dialog_tLayout
{
    int nChoices;
    int nCycles;    // cycle pages
    int iPageRows;  // rows of the current cycle page (before padding)
    int nRows;      // rows written
    int iIconEdge;  // left edge of centred choices' icons, 999 when none
    Dialog_tIconRow aIcons[DIALOG_kIconRows];
};

// _ParseDialogBinary: lays the record out into pIn->pOut (NUL-terminated, cut to fit, a
// control code never split) and pOut's rows and icons. Uses the current font driver state for
// widths; leaves the font driver on the last font the record chose.
void dialog_Layout(const Dialog_tLayoutIn* pIn, Dialog_tLayout* pOut);
// Lays out each cycle page in turn (at most 8) and answers the rows of the tallest, 0 for a
// dialog without cycle rows.
int dialog_MeasurePages(Dialog_tLayoutIn in, Dialog_tLayout* pScratch);

// The panel's next offset towards target t (opening when t > o; closing otherwise, with height h).
float dialog_PanelStep(float o, float t, float h);

// A ticker entry: its letter, its icon and its text, or null past the list.
struct Ticker_tEntry
{
    int letter;
    int iIcon;
    const char* pText;
};
// The entry at index i of a checked ticker record, false past its end.
bool ticker_Entry(const uint8_t* pRecord, int i, Ticker_tEntry* pEntry);
// Pixels a hint needs on a page: 16 for the icon, its text's width (current font), 26 of gap, 16
// more for the wide icons 20 and 21.
int ticker_EntryWidth(const Ticker_tEntry& entry);
// The hint page starting at the first hint at or after iStart (wrapping): its hints' indexes
// into aiOut (at most iMax), and in *pNext the index the next page starts at. Answers the count;
// 0 when the ticker has no hints. A hint wider than the ticker fills a page alone. Measured in
// the tickers' font, which it leaves selected.
int ticker_HintPage(const uint8_t* pRecord, int iStart, int* aiOut, int iMax, int* pNext);
// The title entry's index, -1 when none.
int ticker_TitleEntry(const uint8_t* pRecord);
// The ticker's alpha d frames after a page change.
int ticker_Alpha(int d);
