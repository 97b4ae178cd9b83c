// The pages that stand around one game: the box score of the pause menu and the end of the game
// (summary, each side's batting and pitching), the in-game quick-key panel with the batter's and
// the pitcher's season lines, and the pre-game substitution lists with the selected player's
// panel.

#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

#include "src/core/main/AppDir.h"
#include "src/game/Game.h"
#include "src/movie/DMVSymbols.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace
{

// Builds the text of the pages around one game, one movie field per call. For the box score, the
// chosen sub-page is first laid out whole into a line buffer from the game's gathered statistics;
// the slot's record count is then set from its lines and only the visible window is copied out,
// which is what makes the page scroll. The quick-key panel and the substitution pages print
// straight into the field. They read the batter, side, cursor and lists from fixed slots while
// using the calling slot's layout, and both change shared layout state as they print.
constexpr const char* _aPostGameNames[] = {"Post Game", "Visiting Team", "Home Team",
                                           "Visiting Pitchers", "Home Pitchers"};
constexpr int _kSubPageCnt = int(sizeof(_aPostGameNames) / sizeof(_aPostGameNames[0]));

// Position labels by game position 0..10, without the padding of the list pages' texts.
constexpr const char* _aPositionNoSpaceStrngs[] = {"",   "P",  "C",  "1B", "2B", "3B",
                                                   "SS", "LF", "CF", "RF", "DH"};
constexpr int _kPositionCnt = int(sizeof(_aPositionNoSpaceStrngs) / sizeof(char*));

// The box-score body is built whole before the page shows a window of it.
constexpr size_t _kBodyBytes = 2048;
// Width in pixels the name lists wrap at.
constexpr int _kListWidth = 500;

// A record's name field as a terminated text (the field need not be terminated).
template <size_t N>
void _CopyName(char (&aOut)[N], const char* pName, size_t nField)
{
    const size_t n = std::min(N - 1, strnlen(pName, nField));
    std::memcpy(aOut, pName, n);
    aOut[n] = '\0';
}

// The length of the line at p up to its line end (or the terminator); two-byte codes are
// stepped over whole, so a pen move of 10 pixels is no line end.
size_t _LineLength(const char* p)
{
    size_t n = 0;
    while (p[n] != '\0' && p[n] != 10)
    {
        const auto c = static_cast<unsigned char>(p[n]);
        // Codes below 15 other than 8, 9 and the line end take the next byte as their argument.
        // For the bytes 'A', 1, 10, 'B', 10 the answer is 4: the first 10 belongs to the code 1. A
        // code standing just before the terminator counts as one byte, so the scan cannot run past
        // the end.
        if (c < 15 && c != 8 && c != 9 && p[n + 1] != '\0')
            n += 2;
        else
            ++n;
    }
    return n;
}

// The box-score body: whole lines only; once a line does not fit, nothing more is taken, so the
// page counts only what it can show.
struct _tBody
{
    char a[_kBodyBytes];
    // Bytes used, not counting the terminator that follows them.
    size_t n = 0;
    // Once set it stays set, so a short later line cannot slip in after a longer one was refused
    // and leave a gap in the page.
    bool bFull = false;

    _tBody()
    {
        a[0] = '\0';
    }
    // Takes every line of a laid-out text (each ended by a line end).
    void Lines(const char* pText)
    {
        for (const char* p = pText; *p != '\0' && !bFull;)
        {
            const size_t nLine = _LineLength(p);
            // The 2 covers the line end and the terminator. With 2000 bytes used, a line of 46
            // bytes still fits the 2048 and one of 47 does not. _Window's line buffer relies on
            // this bound.
            if (n + nLine + 2 > sizeof(a))
            {
                bFull = true;
                break;
            }
            std::memcpy(a + n, p, nLine);
            n += nLine;
            a[n++] = 10;
            a[n] = '\0';
            p += nLine;
            // A last line without a line end is taken too and gets one, so the body consists of
            // complete lines.
            if (*p == 10)
                ++p;
        }
    }
    // A tab-separated source laid out by the ruler, then taken line by line.
    void Place(const char* pSrc, const _tRuler* pRuler)
    {
        char aLine[StDisp_kLineBytes];
        aLine[0] = '\0';
        _PrintFormatedString(aLine, sizeof(aLine), pSrc, pRuler, 22);
        Lines(aLine);
    }
    // A text word-wrapped to the lists' width, each line laid out by the ruler.
    void Wrapped(const char* pSrc, const _tRuler* pRuler)
    {
        char aSrc[StDisp_kLineBytes];
        // The wrap takes a writable source, so it works on a copy.
        std::snprintf(aSrc, sizeof(aSrc), "%s", pSrc);
        char aWrapped[StDisp_kLineBytes];
        StDisp_WordWrap(aWrapped, aSrc, sizeof(aWrapped), _kListWidth);
        // The wrap ends every line; the layout adds the last line end itself.
        const size_t nWrapped = std::strlen(aWrapped);
        if (nWrapped > 0 && aWrapped[nWrapped - 1] == 10)
            aWrapped[nWrapped - 1] = '\0';
        Place(aWrapped, pRuler);
    }
};

// An entry named by its byte offset in the box-score record, or null when the offset is not
// that of one of the two sides' entries.
const GStats_tPlayerStatGatherInfo* _EntryAt(uint32_t off)
{
    const GStats_tGameStatsInfo* g = GStats_GetRecord();
    if (g == nullptr || off == 0)
        return nullptr;
    for (const GStats_tTeamStatGatherInfo* t : {&g->homeStats, &g->visitStats})
    {
        const size_t base = size_t(reinterpret_cast<const uint8_t*>(t->aLineUp) -
                                   reinterpret_cast<const uint8_t*>(g));
        // The offsets are unsigned, so a smaller one has to be skipped before the subtraction or
        // it would wrap to a huge index.
        if (off < base)
            continue;
        const size_t i = (off - base) / sizeof(GStats_tPlayerStatGatherInfo);
        if ((off - base) % sizeof(GStats_tPlayerStatGatherInfo) == 0 && i < GSTATS_LINEUP_MAX)
            return &t->aLineUp[i];
    }
    return nullptr;
}

// The players of a side's game, in the order they entered.
int _PlayedCnt(const GStats_tTeamStatGatherInfo* t)
{
    return std::clamp(int(t->nPlayersPlayedInGame), 0, GSTATS_LINEUP_MAX);
}

void _TeamName(char* pOut, size_t nOut, int iTeam)
{
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
    if (t == nullptr)
    {
        pOut[0] = '\0';
        return;
    }
    std::snprintf(pOut, nOut, "%.*s", int(strnlen(t->aNAME, sizeof(t->aNAME))), t->aNAME);
}

int _Runs(GStats_tTeamStatGatherInfo* t)
{
    // Zeroed first, so the runs read 0 if the line score fills nothing in.
    GStats_tInningStats totals = {};
    GStats_GetLineScore(&totals, t, 0);
    return totals.nRuns;
}

// Name fields of an entry's player ("" without one).
struct _tNames
{
    char aName[sizeof(Stats_tDBForm::aGEN_NAME) + 1] = "";
    char aInitial[sizeof(Stats_tDBForm::aGEN_INITIAL_) + 1] = "";
};
_tNames _NamesOf(const Stats_tDBForm* p)
{
    _tNames n;
    if (p != nullptr)
    {
        _CopyName(n.aName, p->aGEN_NAME, sizeof(p->aGEN_NAME));
        _CopyName(n.aInitial, p->aGEN_INITIAL_, sizeof(p->aGEN_INITIAL_));
    }
    return n;
}

// "WP:", "LP:" with the pitcher of record of a side (the label alone without one).
void _DecisionLine(_tBody& body, const char* pLabel, const GStats_tTeamStatGatherInfo* t,
                   bool bSeason)
{
    char aLine[256];
    // The pitcher of record is stored as an offset into the game record, not as a pointer, and
    // goes through _EntryAt first.
    const Stats_tDBForm* p = GStats_GetEntryStats(_EntryAt(t->pPitcherOfRecord));
    if (p == nullptr)
        std::snprintf(aLine, sizeof(aLine), "%s:\t", pLabel);
    else if (bSeason)
        std::snprintf(aLine, sizeof(aLine), "%s:\t%s (%d-%d)", pLabel, _NamesOf(p).aName,
                      p->s8PSTAT_W, p->s8PSTAT_L);
    else
        std::snprintf(aLine, sizeof(aLine), "%s:\t%s", pLabel, _NamesOf(p).aName);
    body.Place(aLine, &_lineScoreRuler2);
}

void _SummaryPage(_tBody& body, bool bSeason)
{
    GStats_tTeamStatGatherInfo* v = GStats_GetTeamStatsPtr(GEvt_VisitTeam);
    GStats_tTeamStatGatherInfo* h = GStats_GetTeamStatsPtr(GEvt_HomeTeam);
    // Any answer of 0 or less, a tie included, puts the home side in the winner's place. The
    // choice decides which side supplies WP and SV and which LP.
    const bool bVisitWins = GStats_SideIsWinning(GEvt_VisitTeam) > 0;
    const GStats_tTeamStatGatherInfo* w = bVisitWins ? v : h;
    const GStats_tTeamStatGatherInfo* l = bVisitWins ? h : v;
    _DecisionLine(body, "WP", w, bSeason);
    _DecisionLine(body, "LP", l, bSeason);
    // Unlike the WP and LP lines, which keep their label without a pitcher, the save line is left
    // out entirely when there is none.
    if (const Stats_tDBForm* s = GStats_GetEntryStats(_EntryAt(w->pSavingPitcher)))
    {
        char aLine[256];
        if (bSeason)
            std::snprintf(aLine, sizeof(aLine), "SV:\t%s (%d)", _NamesOf(s).aName, s->s8PSTAT_SV);
        else
            std::snprintf(aLine, sizeof(aLine), "SV:\t%s", _NamesOf(s).aName);
        body.Place(aLine, &_lineScoreRuler2);
    }
    // Home runs, three names a line.
    char aLine[StDisp_kLineBytes];
    // A line is placed after its third name and the next starts with a blank and a tab, so its
    // names stay in the second column. Four hitters give "HR:", A, B, C and then D on a line of
    // its own. With no home runs the bare label is never placed.
    std::snprintf(aLine, sizeof(aLine), "HR:\t");
    int nOnLine = 0;
    for (const GStats_tTeamStatGatherInfo* t : {v, h})
        for (int i = 0; i < _PlayedCnt(t); ++i)
        {
            const GStats_tPlayerStatGatherInfo& e = t->aLineUp[i];
            if (e.nSTAT_HR == 0)
                continue;
            const Stats_tDBForm* p = GStats_GetEntryStats(&e);
            const _tNames names = _NamesOf(p);
            char aName[128];
            if (bSeason && p != nullptr)
            {
                // The game count is printed only above one, the season count in brackets: two
                // today and 14 in all reads "2 (14)", one today just "(14)".
                if (e.nSTAT_HR == 1)
                    std::snprintf(aName, sizeof(aName), "%s (%d)", names.aInitial, p->s8STAT_HR);
                else
                    std::snprintf(aName, sizeof(aName), "%s %d (%d)", names.aInitial, e.nSTAT_HR,
                                  p->s8STAT_HR);
            }
            else if (e.nSTAT_HR == 1)
                std::snprintf(aName, sizeof(aName), "%s", names.aInitial);
            else
                std::snprintf(aName, sizeof(aName), "%s %d", names.aInitial, e.nSTAT_HR);
            const size_t n = std::strlen(aLine);
            std::snprintf(aLine + n, sizeof(aLine) - n, "%s%s", nOnLine > 0 ? ", " : "", aName);
            if (++nOnLine == 3)
            {
                body.Place(aLine, &_lineScoreRuler2);
                std::snprintf(aLine, sizeof(aLine), " \t");
                // Back to 0, so the next name starts without a comma and an untouched continuation
                // line is not placed after the loop.
                nOnLine = 0;
            }
        }
    if (nOnLine > 0)
        body.Place(aLine, &_lineScoreRuler2);
}

// A side's batting or pitching name list: "name (n), " for each player with a count, the last
// comma cut.
template <typename F>
void _NameList(char* pOut, size_t nOut, const GStats_tTeamStatGatherInfo* t, bool bBattersOnly,
               F count)
{
    pOut[0] = '\0';
    for (int i = 0; i < _PlayedCnt(t); ++i)
    {
        const GStats_tPlayerStatGatherInfo& e = t->aLineUp[i];
        if (bBattersOnly && (e.nBattingOrder < 0 || e.nBattingOrder > 8))
            continue;
        const int n = count(e);
        if (n == 0)
            continue;
        // The text never fills more than nOut - 1 bytes, so the size left is at least one and a
        // list that is too long is cut rather than overrun.
        const size_t nUsed = std::strlen(pOut);
        char aCount[16] = "";
        if (n > 0)
            std::snprintf(aCount, sizeof(aCount), " (%d)", n);
        std::snprintf(pOut + nUsed, nOut - nUsed, "%s%s, ",
                      _NamesOf(GStats_GetEntryStats(&e)).aInitial, aCount);
    }
    _RemoveTrailingComma(pOut);
}

// Positions 0 and 2..9 take their label straight from the table, and so does 10 once nFSTAT_PA is
// above zero. The rest go by the player: one whose own position is pitcher is "P", then position
// 10 is "DH", and the others are split by at-bats. Position 11 with nFSTAT_PA at 0 gives "PH" with
// two at-bats and "PR" with none.
const char* _PositionLabel(const GStats_tPlayerStatGatherInfo& e)
{
    const int iPos = e.iPosition;
    if (iPos != 1 && (e.nFSTAT_PA > 0 || iPos < 10))
        return iPos >= 0 && iPos < _kPositionCnt ? _aPositionNoSpaceStrngs[iPos] : "";
    const Stats_tDBForm* p = GStats_GetEntryStats(&e);
    if (p != nullptr && p->s8GEN_POSITION == 1)
        return "P";
    if (iPos == 10)
        return "DH";
    return e.nSTAT_AB != 0 ? "PH" : "PR";
}

// Prints a side's batters, their totals and the notes below them. The totals add up only the
// entries that got a line, those with a batting order of 0..8.
void _BattingPage(_tBody& body, const GStats_tTeamStatGatherInfo* t)
{
    GStats_tPlayerStatGatherInfo totals = {};
    // The totals belong to no player, so the index is set to -1 instead of keeping the 0 of the
    // initialiser.
    totals.pStats = -1;
    char aLine[StDisp_kLineBytes];
    // The outer loop walks the batting order and the inner one the order of entry, so a substitute
    // is listed right below the player whose place he took.
    for (int iSlot = 0; iSlot <= 8; ++iSlot)
        for (int i = 0; i < _PlayedCnt(t); ++i)
        {
            const GStats_tPlayerStatGatherInfo& e = t->aLineUp[i];
            if (e.nBattingOrder != iSlot)
                continue;
            aLine[0] = '\0';
            _PrintBoxScoreLine(aLine, _NamesOf(GStats_GetEntryStats(&e)).aInitial,
                               _PositionLabel(e), &e);
            body.Lines(aLine);
            totals.nSTAT_2B += e.nSTAT_2B;
            totals.nSTAT_3B += e.nSTAT_3B;
            totals.nSTAT_AB += e.nSTAT_AB;
            totals.nSTAT_BB += e.nSTAT_BB;
            totals.nSTAT_CS += e.nSTAT_CS;
            totals.nSTAT_H += e.nSTAT_H;
            totals.nSTAT_HBP += e.nSTAT_HBP;
            totals.nSTAT_HR += e.nSTAT_HR;
            totals.nSTAT_R += e.nSTAT_R;
            totals.nSTAT_RBI += e.nSTAT_RBI;
            totals.nSTAT_SB += e.nSTAT_SB;
            totals.nSTAT_SO += e.nSTAT_SO;
            totals.nFSTAT_ERR += e.nFSTAT_ERR;
        }
    body.Place(" ", &_boxScoreRuler);
    aLine[0] = '\0';
    _PrintBoxScoreLine(aLine, "TOTALS", nullptr, &totals);
    body.Lines(aLine);
    // With nothing to note the page ends at the totals, without a trailing blank line for the
    // reader to scroll to.
    if (totals.nSTAT_SB == 0 && totals.nSTAT_CS == 0 && totals.nFSTAT_ERR == 0 &&
        totals.nSTAT_HBP == 0)
        return;
    body.Place(" ", &_boxScoreRuler);
    char aList[StDisp_kLineBytes];
    char aText[StDisp_kLineBytes];
    // Each note pairs its label and total with a pointer to the field it counts, so a further note
    // needs just another row here, its sum in the loop above and its term in the test for an empty
    // section.
    const struct
    {
        const char* pLabel;
        int iTotal;
        bool bBattersOnly;
        int16_t GStats_tPlayerStatGatherInfo::*pCount;
    } kLists[] = {
        {"SB", totals.nSTAT_SB, true, &GStats_tPlayerStatGatherInfo::nSTAT_SB},
        {"CS", totals.nSTAT_CS, true, &GStats_tPlayerStatGatherInfo::nSTAT_CS},
        {"E", totals.nFSTAT_ERR, false, &GStats_tPlayerStatGatherInfo::nFSTAT_ERR},
        {"HBP", totals.nSTAT_HBP, true, &GStats_tPlayerStatGatherInfo::nSTAT_HBP},
    };
    for (const auto& k : kLists)
    {
        if (k.iTotal == 0)
            continue;
        _NameList(aList, sizeof(aList), t, k.bBattersOnly,
                  [&](const GStats_tPlayerStatGatherInfo& e) { return int(e.*k.pCount); });
        // No tab follows the label, so label and names form one cell and the wrapped lines all
        // start in the ruler's first column.
        std::snprintf(aText, sizeof(aText), "%s:  %s", k.pLabel, aList);
        body.Wrapped(aText, &_boxScoreRuler);
    }
}

void _PitchingPage(_tBody& body, const GStats_tTeamStatGatherInfo* t)
{
    GStats_tPlayerStatGatherInfo totals = {};
    totals.pStats = -1;
    char aList[StDisp_kLineBytes] = "";
    char aLine[StDisp_kLineBytes];
    // Thirds of an inning are summed apart from the whole innings and carried over once after the
    // loop.
    int iThirds = 0;
    for (int i = 0; i < _PlayedCnt(t); ++i)
    {
        const GStats_tPlayerStatGatherInfo& e = t->aLineUp[i];
        // An entry gets a pitching line only if it is at position 1 with a positive nFSTAT_PA; the
        // others add nothing to the totals.
        if (e.iPosition != 1 || e.nFSTAT_PA <= 0)
            continue;
        const _tNames names = _NamesOf(GStats_GetEntryStats(&e));
        aLine[0] = '\0';
        _PrintPitchingLine(aLine, names.aInitial, &e);
        body.Lines(aLine);
        totals.nPSTAT_IP += e.nPSTAT_IP;
        iThirds += e.nPSTAT_IP_FRAC;
        totals.nPSTAT_H += e.nPSTAT_H;
        totals.nPSTAT_R += e.nPSTAT_R;
        totals.nPSTAT_ER += e.nPSTAT_ER;
        totals.nPSTAT_BB += e.nPSTAT_BB;
        totals.nPSTAT_SO += e.nPSTAT_SO;
        totals.nPSTAT_PITCH_COUNT += e.nPSTAT_PITCH_COUNT;
        // Strikes are never shown above the pitches they are part of.
        const size_t n = std::strlen(aList);
        // Each item starts with a blank and ends with a bare comma, so cutting the last character
        // after the loop is enough to finish the list. 70 strikes recorded against 65 pitches
        // would print as 65-65.
        std::snprintf(aList + n, sizeof(aList) - n, " %s %d-%d,", names.aInitial,
                      e.nPSTAT_PITCH_COUNT, std::min(e.nPSTAT_S, e.nPSTAT_PITCH_COUNT));
    }
    const size_t nList = std::strlen(aList);
    if (nList > 0)
        aList[nList - 1] = '\0';
    // Two pitchers with 5 innings and 2 thirds and 3 innings and 2 thirds sum to 8 and 4 thirds,
    // which becomes 9 innings and 1 third.
    totals.nPSTAT_IP = int16_t(totals.nPSTAT_IP + iThirds / 3);
    totals.nPSTAT_IP_FRAC = int16_t(iThirds % 3);
    body.Place(" ", &_pitchingLineRuler);
    aLine[0] = '\0';
    _PrintPitchingLine(aLine, "TOTALS", &totals);
    body.Lines(aLine);
    body.Place(" ", &_pitchingLineRuler);
    char aText[StDisp_kLineBytes];
    std::snprintf(aText, sizeof(aText), "Pitches-Strikes:%s", aList);
    body.Wrapped(aText, &_pitchingLineRuler);
}

// Lines nRecord .. nRecord + rows - 1 of the body into the field; the slot counts the body's
// lines and its first line shown is kept within them.
void _Window(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, const _tBody& body)
{
    // Lines are measured with the same _LineLength that stored them, so a 10 that is the argument
    // of a code is not counted as a line end here either.
    int nLines = 0;
    for (const char* p = body.a; *p != '\0';)
    {
        const size_t n = _LineLength(p);
        if (p[n] != 10)
            break;
        ++nLines;
        p += n + 1;
    }
    pSPage->iRecordCnt = int16_t(std::min(nLines, 0x7FFF));
    // The slot number is recovered from the page's place in the slot table, since the scroll
    // function takes a number. A page from outside the table keeps its position as it is.
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    // A move of 0 pulls the window back inside the new line count, for instance after changing
    // from a long sub-page to a short one. It needs iRecordCnt set before it, and nRecord may be
    // read only after it.
    if (nPage >= 0 && nPage < StDisp_kSlotCnt)
        StDisp_ChangeRecordNoSound(nPage, 0);
    const int iFirst = pSPage->nRecord, iLast = iFirst + _RulerRowCnt(pSPage);
    int iLine = 0;
    // Lines differ in length, so the ones above the window have to be walked over too; the loop
    // ends at the last visible row.
    for (const char* p = body.a; *p != '\0' && iLine < iLast; ++iLine)
    {
        const size_t n = _LineLength(p);
        if (p[n] != 10)
            break;
        if (iLine >= iFirst)
        {
            char aLine[_kBodyBytes];
            // Fits because the body never stores a line longer than its own size less the line end
            // and the terminator.
            std::memcpy(aLine, p, n);
            aLine[n] = 10;
            aLine[n + 1] = '\0';
            _AppendText(pStr, nStrLen, aLine);
        }
        p += n + 1;
    }
}

}  // namespace

void _MakePostGameScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                         dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    const int iSub = pSPage->nSubScrnInx;
    const bool bSubPage = iSub >= 0 && iSub < _kSubPageCnt;
    GStats_tTeamStatGatherInfo* v = GStats_GetTeamStatsPtr(GEvt_VisitTeam);
    GStats_tTeamStatGatherInfo* h = GStats_GetTeamStatsPtr(GEvt_HomeTeam);
    // Both sides are needed even on a one-sided page, since the line score and the summary read
    // the two together.
    if (v == nullptr || h == nullptr)
        return;
    // Sub-pages 1 and 3 show the visiting side, 2 and 4 the home side.
    GStats_tTeamStatGatherInfo* pSide = iSub == 2 || iSub == 4 ? h : v;
    char aSideName[64];
    _TeamName(aSideName, sizeof(aSideName), pSide->pTStats);
    char aText[StDisp_kLineBytes];
    switch (nField)
    {
    case dmvsym_TeamName_Field:
        if (!bSubPage)
            return;
        _AppendText(pStr, nStrLen, iSub == 0 ? "Totals" : aSideName);
        return;
    case dmvsym_StatName_Field:
        if (bSubPage)
            _AppendText(pStr, nStrLen, _aPostGameNames[iSub]);
        return;
    case dmvsym_LineScore_Field:
    {
        char aVisit[64], aHome[64];
        _TeamName(aVisit, sizeof(aVisit), v->pTStats);
        _TeamName(aHome, sizeof(aHome), h->pTStats);
        // The same test picks the heading and the line-score mode, so they agree: from the pause
        // menu the current half inning with mode 1, otherwise FINAL with mode 2.
        const bool bPause = AppDir_appdir.GetCurrentMode() == APPDIR_MODE_PAUSE;
        if (bPause)
            std::snprintf(aText, sizeof(aText), "%s (%d) vs %s (%d) - %s %d\n", aVisit, _Runs(v),
                          aHome, _Runs(h), Game_game.iHalfInning == 0 ? "TOP" : "BTM",
                          int(Game_game.iInning));
        else
            std::snprintf(aText, sizeof(aText), "%s (%d) vs %s (%d) - FINAL\n", aVisit, _Runs(v),
                          aHome, _Runs(h));
        _AppendText(pStr, nStrLen, aText);
        StDisp_MakeLineScorePanel(pStr, nStrLen, bPause ? 1 : 2);
        return;
    }
    case dmvsym_StatsTitle_Field:
    {
        if (iSub < 1 || iSub >= _kSubPageCnt)
            return;
        const bool bBatting = iSub <= 2;
        std::snprintf(aText, sizeof(aText),
                      bBatting ? "%s\tAB\tR\tH\tRBI\t2B\t3B\tHR\tBB\tSO\tAVG"
                               : "%s\tIP\tH\tR\tER\tBB\tSO\tERA",
                      aSideName);
        char aLine[StDisp_kLineBytes];
        aLine[0] = '\0';
        // Laid out with the same ruler as the lines of the body, which keeps the headings above
        // their columns.
        _PrintFormatedString(aLine, sizeof(aLine), aText,
                             bBatting ? &_boxScoreRuler : &_pitchingLineRuler, 22);
        _AppendText(pStr, nStrLen, aLine);
        return;
    }
    case dmvsym_StatsDisp_Field:
    {
        // Built anew for each request, so the page follows a game still in progress. A sub-page
        // outside 0..4 leaves the body empty, and the window then sets the record count to 0.
        _tBody body;
        // General value 0 of the slot turns on the season figures in the summary: wins and losses,
        // saves and home-run totals.
        const bool bSeason = pSPage->iaGenUse[0] != 0;
        if (iSub == 0)
            _SummaryPage(body, bSeason);
        else if (iSub == 1 || iSub == 2)
            _BattingPage(body, pSide);
        else if (iSub == 3 || iSub == 4)
            _PitchingPage(body, pSide);
        _Window(pStr, nStrLen, pSPage, body);
        return;
    }
    default: return;
    }
}

void _MakeQuickKeyScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                         dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // The batter and the side come from slot 0, whichever slot the panel itself is drawn in.
    const _tStatsPageInfo& s0 = _aStatsDisplayInfoTab[0];
    char aLine[StDisp_kLineBytes];
    aLine[0] = '\0';
    switch (nField)
    {
    case dmvsym_StatsATitle_Field:
        // The panel has two tables with different columns but one ruler pointer in its slot. Each
        // field therefore sets its own ruler before printing and cannot count on the one an
        // earlier field left.
        pSPage->pRuler = &_aQuickKeyBatterRuler;
        _PrintStatsHeader(aLine, _aQuickKeyBatter, pSPage, 0, StDisp_kBlack);
        break;
    case dmvsym_StatsTopA_Field:
        pSPage->pRuler = &_aQuickKeyBatterRuler;
        if (s0.pPlayerStats != nullptr)
            _PrintStatsData(aLine, 0, _aQuickKeyBatter, pSPage, s0.pPlayerStats, nullptr);
        break;
    case dmvsym_StatsBTitle_Field:
        pSPage->pRuler = &_aQuickKeyPitcherRuler;
        _PrintStatsHeader(aLine, _aQuickKeyPitcher, pSPage, 0, StDisp_kBlack);
        break;
    case dmvsym_StatsTopB_Field:
        pSPage->pRuler = &_aQuickKeyPitcherRuler;
        // The pitcher is looked up in the current lineup of slot 0's side on each request, so a
        // pitching change shows at the next fill. Without one the line stays empty.
        if (Stats_tDBForm* p = Lineup_GetPlayerFromPosition(s0.iSide, GEvt_kPitcher))
            _PrintStatsData(aLine, 0, _aQuickKeyPitcher, pSPage, p, nullptr);
        break;
    default: return;
    }
    _AppendText(pStr, nStrLen, aLine);
}

namespace
{

// One of the two substitution lists: slot s's records on the calling slot's layout. Bench rows
// (from the tenth on) show the suggested position in place of the lineup position.
void _PreGameSubList(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, int s)
{
    const bool bCpu = Sub_GetPreGameSubCPUActive() == s + 1;
    const int nCnt = StDisp_GetDisplayRecordCnt(s);
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
    {
        // The key table is shared, so the change holds for the rest of the loop and has to be
        // undone after it. Rows count from 0 over the whole list: in a window starting at record 4
        // the switch comes at row 6.
        if (r + pSPage->nRecord >= 10)
            _aPreGameSubFields[1] = Stats_kPlayer_SuggestedPos_Key;
        // Leaves the loop, not the function, because the key restored below must be put back on
        // every path.
        if (r > nCnt - 1)
            break;
        // Keeps the print row within 10..19: row 3 in a window starting at record 2 gives 15, and
        // everything from 9 up gives 19. The list the computer is handling uses 19 for all its
        // rows.
        _iCurrentPrintRow = bCpu ? 19 : std::min(r + 10 + pSPage->nRecord, 19);
        char* pHeading = nullptr;
        // A null record can be a heading or an empty row. Both fall through to the cell below, so
        // an empty row still takes up its height and the rows after it stay in place.
        if (Stats_tDBForm* p = StDisp_GetDisplayRecord2(s, r, &pHeading))
        {
            _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p,
                            _PlayerColumnColorFunc3);
            continue;
        }
        char aCell[StDisp_kCellBytes];
        // The size is two short of the cell so that room is left behind the text for the row
        // spacing added next.
        std::snprintf(aCell, sizeof(aCell) - 2, "%s", pHeading != nullptr ? pHeading : "");
        _InsertRowSpacing(aCell + std::strlen(aCell), pSPage->iVertSpacing);
        _PrintAt(pStr, nStrLen, aCell, 100, 0, 0, StDisp_kYellow);
    }
    // Puts the lineup key back, so the next list starts with lineup positions in its first rows.
    _aPreGameSubFields[1] = Stats_kPlayerLineup_Key;
}

// The selected player of slot s: his name (tired below 80 health) and his season line.
void _PreGameSubPanel(char* pStr, unsigned int nStrLen, int s)
{
    // Clears the field first, so the panel replaces its text where the lists append to theirs. A
    // cursor on a heading or an empty row leaves it blank.
    pStr[0] = '\0';
    Stats_tDBForm* p = StDisp_GetDisplayRecord2(s, _aStatsDisplayInfoTab[s].nRow, nullptr);
    if (p == nullptr)
        return;
    char aName[StDisp_kCellBytes] = "";
    StDisp_PrintStat(aName, sizeof(aName), p, Stats_kPlayer_Name_Key);
    char aText[StDisp_kLineBytes];
    if (p->s8GEN_HEALTH_RATING < 80)
        std::snprintf(aText, sizeof(aText), "%s%s %s\n", _aYellowString,
                      StDisp_PrintName(aName, 200), "(tired)");
    else
        std::snprintf(aText, sizeof(aText), "%s%s\n", _aYellowString, StDisp_PrintName(aName, 200));
    _AppendText(pStr, nStrLen, aText);
    if (p->s8GEN_POSITION == 1)
        std::snprintf(aText, sizeof(aText), "%sW:%d L:%d ERA:%.2f", _aWhiteString,
                      int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Wins_Key)),
                      int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Loses_Key)),
                      double(Stats_GetFloatFieldByKey(p, Stats_kPitcher_ERA_Key)));
    else
    {
        const int iAvg = int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Avg_Key));
        const int iHR = int(Stats_GetIntFieldByKey(p, Stats_kPlayer_HR_Key));
        const int iRBI = int(Stats_GetIntFieldByKey(p, Stats_kPlayer_RBI_Key));
        // The average is held in thousandths and printed behind a fixed point: 300 gives .300 and
        // 45 gives .045. A perfect 1000 would come out as .1000, hence its own format.
        if (iAvg == 1000)
            std::snprintf(aText, sizeof(aText), "%sAVG:1.000 HR:%d RBI:%d", _aWhiteString, iHR,
                          iRBI);
        else
            std::snprintf(aText, sizeof(aText), "%sAVG:.%03d HR:%d RBI:%d", _aWhiteString, iAvg,
                          iHR, iRBI);
    }
    _AppendText(pStr, nStrLen, aText);
}

}  // namespace

void _MakePreGameSubScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    switch (nField)
    {
    case dmvsym_TeamASelected_Field:
    case dmvsym_TeamBSelected_Field:
    {
        const int iTeam =
            Lineup_GetTeam(nField == dmvsym_TeamASelected_Field ? GEvt_VisitTeam : GEvt_HomeTeam);
        if (Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam))
        {
            char aName[StDisp_kCellBytes] = "";
            StDisp_PrintTeamStat(aName, sizeof(aName), t, Stats_kPlayer_TeamName_Key);
            _AppendText(pStr, nStrLen, aName);
        }
        return;
    }
    // The titles stay empty, as the lineup page leaves them: the generic filler prints the
    // slot's column header.
    case dmvsym_StatsTopA_Field: _PreGameSubList(pStr, nStrLen, pSPage, 0); return;
    case dmvsym_StatsBotmA_Field: _PreGameSubList(pStr, nStrLen, pSPage, 1); return;
    case dmvsym_StatsTopB_Field: _PreGameSubPanel(pStr, nStrLen, 0); return;
    case dmvsym_StatsBotmB_Field: _PreGameSubPanel(pStr, nStrLen, 1); return;
    default: return;
    }
}
