// Dialog layout, panel motion and ticker pages.

#include "src/movie/DialogLayout.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "src/movie/Font.h"

namespace
{

// Turns a checked dialog record into wrapped text with embedded control codes plus a table of icon
// positions, and works out panel movement, ticker pages and ticker fading. dialog_Layout walks the
// tokens and keeps its state in a _tPass: a command sets the row's kind, icon and visibility, and
// the text after it goes through _OnText, _Text and _Line into the output. The row written last is
// remembered so that a later one can replace it. dialog_MeasurePages repeats that pass once per
// cycle page, and its answer is meant for iTallestPage of the real pass.
struct _tLetter
{
    Dialog_eCommandType eType;
    int iIcon;
};

constexpr std::array<_tLetter, 26> _aLetters = {{
    {DPCMD_kNormal, 10}, {DPCMD_kNormal, 11}, {DPCMD_kNormal, 13}, {DPCMD_kNormal, 7},   // A-D
    {DPCMD_kNormal, -1}, {DPCMD_kRuntime, 0}, {DPCMD_kNormal, -1}, {DPCMD_kHeader, 0},   // E-H
    {DPCMD_kCycle, 19},  {DPCMD_kCycle, 19},  {DPCMD_kNormal, -1}, {DPCMD_kNormal, 14},  // I-L
    {DPCMD_kNormal, -1}, {DPCMD_kNormal, 3},  {DPCMD_kNormal, -1}, {DPCMD_kNormal, 6},   // M-P
    {DPCMD_kNormal, 20}, {DPCMD_kNormal, 15}, {DPCMD_kNormal, 17}, {DPCMD_kCycle, 18},   // Q-T
    {DPCMD_kNormal, 85}, {DPCMD_kNormal, 21}, {DPCMD_kNormal, 12}, {DPCMD_kNormal, 8},   // U-X
    {DPCMD_kNormal, 9},  {DPCMD_kChoice, 2},                                             // Y-Z
}};
// _Letter indexes by distance from 'A', so the table needs exactly one entry per capital letter.
static_assert(_aLetters.size() == 'Z' - 'A' + 1);

const _tLetter* _Letter(int letter)
{
    return letter >= 'A' && letter <= 'Z' ? &_aLetters[size_t(letter - 'A')] : nullptr;
}

// The text output: bounded, always terminated, codes written whole or not at all.
struct _tOut
{
    char* p;
    int iBytes;
    int iAt;

    bool Room(int n) const
    {
        // Keeps one byte back for the terminator: with iBytes 10 and iAt 8, one more character
        // fits but a two-byte code does not.
        return iAt + n <= iBytes - 1;
    }
    void Put(char c)
    {
        if (Room(1))
            p[iAt++] = c;
        p[iAt] = '\0';
    }
    void Code(int code, int arg)
    {
        if (!Room(2))
            return;
        p[iAt++] = char(code);
        p[iAt++] = char(arg);
        p[iAt] = '\0';
    }
};

// The state of one pass (_ParseDialogBinary's layout state).
struct _tPass
{
    const Dialog_tLayoutIn* pIn;
    Dialog_tLayout* pOut;
    _tOut out;
    Dialog_eCommandType eType;
    int iIcon;
    // Icon of the last command, whether or not its text was shown; iPrevIcon below belongs to the
    // last text actually written.
    int iLastIcon;
    dmvSymbolType eAlign;
    bool bShow;
    int iRow;
    // The row written last: where its text starts in the output, its first row, icon and text.
    int iPrevAt, iPrevRow, iPrevIcon;
    // Points into the record, or is null after a runtime row.
    const char* pPrevText;
};

void _SetIcon(_tPass& s, int iRow, int x, int iPicture)
{
    if (iRow < 0 || iRow >= DIALOG_kIconRows)
        return;  // rows past the icon table show no icon
    Dialog_tIconRow& r = s.pOut->aIcons[iRow];
    r = {iPicture > 0 ? 1 : 0, x, s.pIn->iPanelY + iRow * DIALOG_kRowPixels + 14, iPicture};
}

void _RemovePreviousRow(_tPass& s)
{
    // Rewinding to iPrevAt drops the row's leading code as well as its text, and every line it
    // wrapped to.
    s.out.iAt = s.iPrevAt;
    s.out.p[s.out.iAt] = '\0';
    // A wrapped text spans several rows, so all of them are cleared, within the bounds of the icon
    // table.
    for (int r = s.iPrevRow; r < s.iRow && r < DIALOG_kIconRows; ++r)
        s.pOut->aIcons[r] = {};
    s.iRow = s.iPrevRow;
}

// Writes one line (bytes [pStart, pEnd)) as a row; false when it is dropped below the screen.
bool _Line(_tPass& s, const char* pStart, const char* pEnd, bool bFirst, int iPicture)
{
    const int y = s.pIn->iPanelY + s.iRow * DIALOG_kRowPixels;
    if (y >= DIALOG_kMaxRowY)
        return false;
    int x = s.pIn->iPanelX;
    if (s.eAlign == dmvsym_JustifyCenter)
    {
        int width = 0;
        for (const char* p = pStart; p < pEnd; ++p)
            width += DMV_GetCharacterDWidth(uint8_t(*p));
        // Centres the text itself on the 640-pixel screen, with the icon hanging to its left. With
        // width 200 and iPanelX 40 the shift is 220 - 26 - 40 = 154, sent as moves of 127 and 27;
        // x becomes 194 and the text starts at 220.
        int shift = (640 - width) / 2 - DIALOG_kIconIndent - s.pIn->iPanelX;
        x += shift;
        // Moves of at most 127 each way; a zero argument would end the text.
        while (shift != 0)
        {
            const int step = std::clamp(shift, -127, 127);
            s.out.Code(1, step);
            shift -= step;
        }
        // Tracks the leftmost icon among centred rows; the starting value 999 lets the first one
        // win.
        if (bFirst && iPicture > 0)
            s.pOut->iIconEdge = std::min(s.pOut->iIconEdge, x);
    }
    for (const char* p = pStart; p < pEnd && s.out.Room(1); ++p)
        s.out.Put(*p);
    if (bFirst && iPicture > 0)
        _SetIcon(s, s.iRow, s.eAlign == dmvsym_JustifyCenter ? x : s.pIn->iPanelX, iPicture);
    s.out.Put('\n');
    // Counted even when the output is full, so row numbers and icon positions don't depend on the
    // buffer size.
    ++s.iRow;
    return true;
}

// Wraps a text into rows at the last space before the line width; a newline breaks.
void _Text(_tPass& s, const char* pText, int iPicture)
{
    int width = s.eAlign == dmvsym_JustifyCenter ? 540 : 590 - s.pIn->iPanelX;
    if (iPicture > 0)
        width -= DIALOG_kIconIndent;
    const char* pLine = pText;
    bool bFirst = true;
    while (true)
    {
        int w = 0;
        const char* pSpace = nullptr;
        const char* p = pLine;
        for (; *p != '\0' && *p != '\n'; ++p)
        {
            const int cw = DMV_GetCharacterDWidth(uint8_t(*p));
            // The p > pLine test accepts at least one character per line, however wide, or the
            // loop would never advance.
            if (w + cw > width && p > pLine)
                break;
            if (*p == ' ')
                pSpace = p;
            w += cw;
        }
        const bool bWrapped = *p != '\0' && *p != '\n';
        // With 10-pixel characters and width 45, "AB CD" overflows at D and is cut at the space,
        // giving "AB" and "CD". A word with no space before the limit is cut where it overflows.
        const char* pEnd = bWrapped && pSpace != nullptr ? pSpace : p;
        if (!_Line(s, pLine, pEnd, bFirst, iPicture))
            return;
        bFirst = false;
        if (*pEnd == '\0')
            return;
        // Swallows the space or newline that ended the line; after a cut inside a word there is
        // nothing to skip.
        pLine = pEnd + (*pEnd == ' ' || *pEnd == '\n' ? 1 : 0);
        // A trailing newline adds no empty row, though a wholly empty text still takes one.
        if (*pLine == '\0')
            return;
    }
}

bool _Pair(int a, int b, int x, int y)
{
    return (a == x && b == y) || (a == y && b == x);
}

void _OnText(_tPass& s, const char* pText)
{
    const Dialog_tLayoutIn& in = *s.pIn;
    Dialog_tLayout& o = *s.pOut;
    const bool bChoice = s.eType == DPCMD_kChoice, bCycle = s.eType == DPCMD_kCycle;
    const int iChoice = o.nChoices, iPage = o.nCycles;
    // Counted before the bShow test, so hidden pages keep their numbers and nCycles ends up as the
    // full page count.
    o.nChoices += bChoice ? 1 : 0;
    o.nCycles += bCycle ? 1 : 0;
    if (!s.bShow)
        return;
    char aRuntime[DIALOG_TEXT_MAX];
    if (s.eType == DPCMD_kRuntime)
    {
        std::memset(aRuntime, 0, sizeof aRuntime);
        if (in.pfCallback != nullptr)
            in.pfCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_NeedText, 0, aRuntime);
        aRuntime[sizeof aRuntime - 1] = '\0';
        // An empty answer becomes a space, so the row carries a character of text.
        if (aRuntime[0] == '\0')
            std::strcpy(aRuntime, " ");
        pText = aRuntime;
    }
    int iPicture = s.iIcon;
    // Two neighbouring hints with the same text and icons 14 and 15, or 12 and 13, in either
    // order, become one row: the first is taken back and the text is written again with the
    // combined picture.
    if (s.pPrevText != nullptr && std::strcmp(s.pPrevText, pText) == 0 &&
        (_Pair(s.iPrevIcon, s.iIcon, 14, 15) || _Pair(s.iPrevIcon, s.iIcon, 12, 13)))
    {
        iPicture = _Pair(s.iPrevIcon, s.iIcon, 14, 15) ? DIALOG_kIconLR : DIALOG_kIconWC;
        _RemovePreviousRow(s);
    }
    if (bChoice && iChoice == in.iSelectedChoice)
        iPicture = DIALOG_kIconPointer;
    s.iPrevAt = s.out.iAt;
    s.iPrevRow = s.iRow;
    s.iPrevIcon = s.iIcon;
    // aRuntime dies with this call, so its address must not be kept for the next comparison.
    s.pPrevText = pText == aRuntime ? nullptr : pText;
    // Written after iPrevAt is noted, so removing the row removes this code too. The argument is 8
    // for the selected choice and 1 for everything else.
    s.out.Code(3, bChoice && iChoice == in.iSelectedChoice ? 8 : 1);
    const int iFirstRow = s.iRow;
    _Text(s, pText, iPicture);
    if (bCycle && iPage == in.iCycle)
    {
        o.iPageRows = s.iRow - iFirstRow;
        // Pads a short page so that the rows below stay put while pages change. With 2 rows and
        // iTallestPage 4, two newlines follow; iPageRows stays 2.
        while (s.iRow - iFirstRow < in.iTallestPage &&
               in.iPanelY + s.iRow * DIALOG_kRowPixels < DIALOG_kMaxRowY && s.out.Room(1))
        {
            s.out.Put('\n');
            ++s.iRow;
        }
    }
}

}  // namespace

Dialog_eCommandType dialog_CommandType(int letter)
{
    const _tLetter* p = _Letter(letter);
    return p != nullptr ? p->eType : DPCMD_kNormal;
}

int dialog_CommandIcon(int letter)
{
    const _tLetter* p = _Letter(letter);
    return p != nullptr ? p->iIcon : -1;
}

void dialog_Layout(const Dialog_tLayoutIn* pIn, Dialog_tLayout* pOut)
{
    *pOut = {};
    pOut->iIconEdge = 999;
    _tPass s = {};
    s.pIn = pIn;
    s.pOut = pOut;
    s.out = {pIn->pOut, pIn->iOutBytes, 0};
    // Without a buffer the caller gets the cleared layout, with no rows or icons.
    if (s.out.iBytes <= 0 || s.out.p == nullptr)
        return;
    s.out.p[0] = '\0';
    s.iLastIcon = -1;
    s.iIcon = -1;
    s.eType = DPCMD_kNormal;
    s.eAlign = dmvsym_JustifyLeft;
    s.bShow = true;
    s.iPrevIcon = -1;
    DMF_SetFontExternal(dmvsym_AGMdCn18);
    // The record was checked at load: every token is whole and 0x7F ends it.
    for (const uint8_t* p = pIn->pRecord + 4; *p != DIALOG_TOKEN_End;)
    {
        switch (*p)
        {
        case DIALOG_TOKEN_Command:
        {
            const int letter = p[1];
            p += 2;
            s.eType = dialog_CommandType(letter);
            s.iIcon = dialog_CommandIcon(letter);
            // nCycles holds the pages seen so far, which is the number of the page this command is
            // about to start.
            if (s.eType == DPCMD_kCycle)
                s.bShow = pOut->nCycles == pIn->iCycle;
            else if (s.eType == DPCMD_kNormal && s.iIcon == s.iLastIcon)
            {
                // Two hints of one button take turns on one row.
                s.bShow = pIn->iEvenOdd != 0;
                // On odd phases the second hint replaces the first; on even phases it is hidden
                // and the first stays.
                if (s.bShow)
                    _RemovePreviousRow(s);
            }
            else
                s.bShow = true;
            s.iLastIcon = s.iIcon;
            break;
        }
        case DIALOG_TOKEN_Font:
        {
            DMF_SetFontExternal(dialog_FileSymbol(pIn->pFile, dialog_ReadI16(p + 1)));
            // Index 0 is not sent, because a zero argument would end the text early.
            if (const int i = DMF_CurrentFontIndex(); i > 0)
                s.out.Code(11, i);
            p += 3;
            break;
        }
        case DIALOG_TOKEN_Align:
            s.eAlign = dialog_FileSymbol(pIn->pFile, dialog_ReadI16(p + 1)) == dmvsym_JustifyCenter
                           ? dmvsym_JustifyCenter
                           : dmvsym_JustifyLeft;
            p += 3;
            break;
        default:  // DIALOG_TOKEN_Text
        {
            const char* pText = reinterpret_cast<const char*>(p + 1);
            _OnText(s, pText);
            // Steps over the token byte, the text and its NUL.
            p += 2 + std::strlen(pText);
            break;
        }
        }
    }
    pOut->nRows = s.iRow;
}

int dialog_MeasurePages(Dialog_tLayoutIn in, Dialog_tLayout* pScratch)
{
    // Measuring must run without padding, or each page would report rows added for another. in is
    // a copy, so the caller's cycle and padding are untouched, but the text buffer it points to is
    // overwritten.
    in.iTallestPage = 0;
    in.iCycle = 0;
    dialog_Layout(&in, pScratch);
    const int nPages = std::min(pScratch->nCycles, DIALOG_kMeasuredPages);
    int iTallest = pScratch->iPageRows;
    for (int page = 1; page < nPages; ++page)
    {
        in.iCycle = page;
        dialog_Layout(&in, pScratch);
        iTallest = std::max(iTallest, pScratch->iPageRows);
    }
    return iTallest;
}

float dialog_PanelStep(float o, float t, float h)
{
    // Opening slows down near the target: from 60 towards 90 the step is 30 / 3 + 2 = 12. Closing
    // speeds up: with h 200, 196 moves by -2 and 194 by -3, and the -1 gets it started when o
    // equals h. The constant 2 can carry o past t, and o equal to t takes the closing branch, so
    // the caller has to decide when to stop.
    float step = t - o > 0.0f ? (t - o) / 3.0f + 2.0f : std::min((o - h) / 2.0f, -1.0f);
    step = std::clamp(step, -32.0f, 32.0f);
    return o + step;
}

bool ticker_Entry(const uint8_t* pRecord, int i, Ticker_tEntry* pEntry)
{
    if (pRecord == nullptr || i < 0)
        return false;
    // Entries vary in length, so each call walks from the first one. Only a record that passed its
    // load check may be given, since 0x7F is the sole stop.
    const uint8_t* p = pRecord + 4;
    for (int k = 0;; ++k)
    {
        if (*p == DIALOG_TOKEN_End)
            return false;
        const char* pText = reinterpret_cast<const char*>(p + 3);
        if (k == i)
        {
            *pEntry = {p[1], dialog_CommandIcon(p[1]), pText};
            return true;
        }
        // Three bytes before the text and its NUL after: "Go" takes 6 bytes.
        p += 4 + std::strlen(pText);
    }
}

int ticker_EntryWidth(const Ticker_tEntry& entry)
{
    const bool bWide = entry.iIcon == DIALOG_kIconLR || entry.iIcon == DIALOG_kIconWC;
    // A 100-pixel text needs 142, or 158 with a wide icon. The font must already be selected, as
    // ticker_HintPage does.
    return 16 + DMV_GetStringWidth(entry.pText) + 26 + (bWide ? 16 : 0);
}

int ticker_TitleEntry(const uint8_t* pRecord)
{
    Ticker_tEntry e;
    // In tickers the letter T marks the title; ticker_HintPage skips such entries.
    for (int i = 0; ticker_Entry(pRecord, i, &e); ++i)
        if (e.letter == 'T')
            return i;
    return -1;
}

int ticker_HintPage(const uint8_t* pRecord, int iStart, int* aiOut, int iMax, int* pNext)
{
    DMF_SetFontExternal(dmvsym_AGMdCn18);
    int nEntries = 0;
    Ticker_tEntry e;
    while (ticker_Entry(pRecord, nEntries, &e))
        ++nEntries;
    *pNext = 0;
    if (nEntries == 0)
        return 0;
    int i = iStart >= 0 && iStart < nEntries ? iStart : 0;
    // The first hint at or after iStart.
    int iFirst = -1;
    for (int k = 0; k < nEntries; ++k)
    {
        // Wraps past the end, so a start after the last hint finds the first one again.
        const int j = (i + k) % nEntries;
        ticker_Entry(pRecord, j, &e);
        if (e.letter != 'T')
        {
            iFirst = j;
            break;
        }
    }
    if (iFirst < 0)
        return 0;
    int n = 0, width = 0;
    int j = iFirst;
    for (int k = 0; k < nEntries; ++k, j = (j + 1) % nEntries)
    {
        ticker_Entry(pRecord, j, &e);
        if (e.letter == 'T')
            continue;
        if (n > 0 && j == iFirst)
            break;  // wrapped round to the page's start
        const int w = ticker_EntryWidth(e);
        // With hints of 142 pixels, two make 284 and a third would make 426, over 420, so it opens
        // the next page. The n > 0 test lets an overlong hint through alone instead of stalling on
        // it.
        if (n > 0 && (width + w > TICKER_kWidth || n == iMax))
            break;
        if (n < iMax)
            aiOut[n] = j;
        ++n;
        width += w;
    }
    *pNext = j;
    // When every hint fits, j has come full circle to iFirst and the next page repeats this one.
    return n;
}

int ticker_Alpha(int d)
{
    // Mirrors the second half so the fade-out retraces the fade-in: frame 237 has the alpha of
    // frame 3.
    if (d >= DIALOG_kPhaseFrames)
        d = 240 - d;
    // Also keeps zero away from the division below.
    if (d <= 0)
        return 0;
    // Frames 1 and 2 give 0, frame 3 gives 255 - 113 = 142, frame 4 gives 191, and from frame 15
    // on the result snaps to 255.
    const int a = 255 - TICKER_kAlphaRate / (d * d);
    return a >= 251 ? 255 : a <= 0 ? 0 : a;
}
