// The statistics engine's game panels: the month calendar of the season screens (one cell sprite
// drawn again for every day), the inning-by-inning line score, the due-up panels, the one-line
// summary of a player's game with leader stars, and the formatters the screens call directly.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/core/math/Vector.h"
#include "src/movie/DMV.h"
#include "src/movie/Font.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

// These nudge the text window away from the sprite's corner. Together with iTextXOffset 12 and
// iTextYOffset -5, the window starts 4 right of and 3 above the corner that lies half a cell size
// from the cell's position.
constexpr int _iCalendarXOffset = -8;
constexpr int _iCalendarYOffset = 2;
constexpr int _iCalendarXOffset2 = 10;
// Times are written as HHMM, so a whole day is 2400 units and not 1440 minutes. Day counts are
// multiplied by this before they go to Season_AddTimeToDate.
constexpr int _kTimePerDay = 2400;
// February always has 28 days on the calendar.
constexpr int _aDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The calendar's steps, kept in the cell sprite's own counter.
enum : int32_t
{
    // No case names this value: the switch's default handles it, so a sprite whose counter is 0
    // starts the month afresh.
    _kCalStartOfMonth = 0,
    _kCalPlaceCell = 1,
    _kCalCellText = 2,
    _kCalNextDay = 3,
};

// The month being drawn. It has to outlive a request, because a cell placed in one request gets
// its text in the next; the start of a month resets it whole.
_tCalendarGuru _calendar = {};

// The team's print abbreviation, "FRE" for a team index outside 0..32 or a missing record.
const char* _Abbreviation(int iTeam, char (&aBuf)[8])
{
    // The range check comes before the lookup, so the team table is not asked for an index outside
    // 0..32.
    const Stats_tTeamDBForm* t = iTeam >= 0 && iTeam <= 32 ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
    if (t == nullptr)
        return "FRE";
    // The precision limits the read to the size of the record's field, so the field needs no
    // terminator. The result lives in the caller's array and is cut to 7 characters.
    std::snprintf(aBuf, sizeof(aBuf), "%.*s", int(sizeof(t->aPRINT_ABBREVIATION)),
                  reinterpret_cast<const char*>(t->aPRINT_ABBREVIATION));
    return aBuf;
}

// Appends to a text of nLen bytes in all; a line that does not fit whole is not written.
[[gnu::format(printf, 3, 4)]] void _Append(char* pStr, size_t nLen, const char* pFormat, ...)
{
    // The text must already be terminated, since its length is measured anew on each call. With 16
    // bytes and 10 characters present, 5 more fit; a sixth makes w 6, which is not below 16 - 10,
    // and the whole addition is taken back.
    const size_t n = std::strlen(pStr);
    if (n + 1 >= nLen)
        return;
    va_list args;
    va_start(args, pFormat);
    const int w = std::vsnprintf(pStr + n, nLen - n, pFormat, args);
    va_end(args);
    if (w < 0 || size_t(w) >= nLen - n)
        pStr[n] = '\0';
}

// The text of the cell of the calendar's date (Algorithms' step 2).
void _CalendarCellText(int w)
{
    _tCalendarGuru& c = _calendar;
    char* pText = c.aCellText;
    const size_t nLen = sizeof(c.aCellText);
    pText[0] = '\0';
    const int iDay = c.date.iDay;
    const Season_tMatchup* g = c.pGame;
    if (g == nullptr)
    {
        // Without a game the move in _aXOffsetStr keeps the parameter it came with; the right-edge
        // fitting below is for days with a game.
        _Append(pText, nLen, "%c%c%s%d\n", 3, 4, _aXOffsetStr, iDay);
        return;
    }
    const int iTeam = _aStatsDisplayInfoTab[0].iTeamInx;
    const bool bAway = g->iVisitTeam == iTeam;
    const int iOpponent = bAway ? g->iHomeTeam : g->iVisitTeam;
    // The visiting index alone decides this: 30 and 31 are the league sides, and 32 is excluded so
    // that it is treated like a club.
    const bool bAllStar = g->iVisitTeam >= 30 && g->iVisitTeam != 32;
    char aAbbr[8];
    const char* pAbbr = bAllStar ? "ASG" : _Abbreviation(iOpponent, aAbbr);
    // This opponent with a two-digit day is written without the move code, so the day follows the
    // abbreviation directly and there is no parameter to fit.
    if (iOpponent == 13 && iDay >= 10)
        _Append(pText, nLen, "%s%d\n", pAbbr, iDay);
    else
    {
        _Append(pText, nLen, "%s%s%d\n", pAbbr, _aXOffsetStr, iDay);
        // The move puts the day number against the cell's right edge.
        char* pMove = std::strchr(pText, 1);
        // Byte 1 is the renderer's pen-move code and the byte after it is the signed distance. The
        // second test makes sure that there is a parameter byte to overwrite and not the
        // terminator.
        if (pMove != nullptr && pMove[1] != '\0')
        {
            // The move is the space left over in the cell. With w 60, margin 15 and a text 40
            // wide, it is 10 + 60 - 15 - 40 = 15. The distance is stored in one signed byte, hence
            // the clamp.
            const int iMove = _iCalendarXOffset2 + w - c.iRightMargin - DMV_GetStringWidth(pText);
            pMove[1] = static_cast<char>(std::clamp(iMove, -128, 127));
        }
    }
    // A score of 0-0 is taken as a game not yet played, so the cell shows the starting time where
    // a result would stand.
    if (g->iVisitingScore == 0 && g->iHomeScore == 0)
    {
        _Append(pText, nLen, "%s\n", _PrintTime24(g->date.iTime24, g->iHomeTeam));
        return;
    }
    if (!bAllStar)
    {
        // The page's team comes first in the result, whether it played at home or away.
        const int iUs = bAway ? g->iVisitingScore : g->iHomeScore;
        const int iThem = bAway ? g->iHomeScore : g->iVisitingScore;
        // The blank after the letter is dropped when both scores have two digits, to keep the line
        // short: 7-3 gives "W 7-3", 12-10 gives "W12-10".
        _Append(pText, nLen, iUs < 10 || iThem < 10 ? "%c %d-%d" : "%c%d-%d",
                iUs > iThem ? 'W' : 'L', iUs, iThem);
        return;
    }
    // The All-Star game: team 30 is the National League's side, 31 the American League's.
    const int iNL = g->iVisitTeam == 30 ? g->iVisitingScore : g->iHomeScore;
    const int iAL = g->iVisitTeam == 31 ? g->iVisitingScore : g->iHomeScore;
    // An equal score is decided for the home side, so one league is always named as the winner.
    const bool bNLWon = iNL != iAL ? iNL > iAL : g->iHomeTeam == 30;
    const Stats_tTeamDBForm* pUser = Stats_TeamDB_GetTeam(Franchise_GetTeam());
    // The user's league has its score first, while the suffix names the winner. If the National
    // League wins 5-3 and the user's club is in the other league, the cell reads "3-5 NL". Without
    // a team record the National League comes first.
    const bool bUserNL = pUser == nullptr || pUser->aDIVISION[0] == 'N';
    _Append(pText, nLen, bNLWon ? "%d-%d NL" : "%d-%d AL", bUserNL ? iNL : iAL,
            bUserNL ? iAL : iNL);
}

}  // namespace

// Turns an HHMM time into a 12-hour text in the home team's zone; the given time counts as that of
// zone 'E', which is not shifted. 1905 for a 'P' team becomes 1605, then 405, and prints "4:05".
// The text is in a static buffer that the next call overwrites, so copy it before calling again.
const char* _PrintTime24(int iTime24, int iHomeTeam)
{
    static char aTime[16];
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iHomeTeam);
    int iTime = iTime24;
    switch (t != nullptr ? t->cTIME_ZONE : 'E')
    {
    case 'C': iTime -= 100; break;
    case 'M': iTime -= 200; break;
    case 'P': iTime -= 300; break;
    default: break;
    }
    // The limit is 1201 so that noon stays 1200 and prints "12:00". 1230 becomes 30, whose hour 0
    // is raised to 12 below, giving "12:30".
    if (iTime >= 1201)
        iTime -= 1200;
    int iHour = iTime / 100;
    if (iHour <= 0)
        iHour += 12;
    std::snprintf(aTime, sizeof(aTime), "%d:%02d", iHour, std::abs(iTime % 100));
    return aTime;
}

const _tCalendarGuru* _GetCalendarGuru()
{
    return &_calendar;
}

// Works as a coroutine: each request returns the sprite set up for one day, and nullptr ends the
// month. The first request runs the start and places day 1; each later one writes the text of the
// cell placed before, advances the date and places the next cell. The step is kept in the sprite's
// counter and the data in _calendar, so the two must stay in step.
DMV_SpriteInfo* StDisp_MakeCalendar(char*, DMV_SpriteInfo* pSprite, unsigned int, dmvSymbolType)
{
    if (pSprite == nullptr)
        return nullptr;
    _tCalendarGuru& c = _calendar;
    const _tStatsPageInfo* p0 = &_aStatsDisplayInfoTab[0];
    // Each request runs the steps until a cell is placed (drawn) or the month ends; at most
    // one pass over the four steps, so a request always returns.
    for (int iStep = 0; iStep < 5; ++iStep)
    {
        switch (pSprite->imageCntr)
        {
        case _kCalPlaceCell:
        {
            Vector2_structVector size = {};
            DMV_GetSpriteSize(pSprite, &size);
            const int w = int(size.fX), h = int(size.fY);
            // Column 0 begins a new row. If the month starts in column 3, day 1 stands three cell
            // widths and gaps to the right, and day 5 gives (3 + 5 - 1) % 7 = 0, back at the left
            // edge and one row down.
            const int iWeekday = (c.iFirstWeekday + c.date.iDay - 1) % 7;
            if (c.date.iDay == 1)
                c.x = c.iFirstX + c.iFirstWeekday * (w + c.iColumnGap);
            else if (iWeekday != 0)
                c.x += w + c.iColumnGap;
            else
            {
                c.x = c.iFirstX;
                c.y = c.date.iDay - 1 + c.iFirstWeekday < 7 ? c.iFirstY : c.y + h + c.iRowGap;
            }
            DMV_SetSpriteX(pSprite, float(c.x));
            DMV_SetSpriteY(pSprite, float(c.y));
            // The position is read back after the move and kept, because the text window is set
            // from it in the next request.
            DMV_GetSpritePosition2(pSprite, &c.iCellX, &c.iCellY);
            // The previous result is passed in as well, so pGame must carry over from day to day
            // and be null at the start of a month.
            c.pGame = Season_GetNextGameForDate(&c.date, c.pGame, p0->iTeamInx);
            int iImage = 0;
            // Images 0, 1 and 2 stand for no game, an away game and a home game; 3 to 5 are the
            // same for the page's current day. A home game on that day gives 2 + 3 = 5.
            if (c.pGame != nullptr)
                iImage = c.pGame->iHomeTeam == p0->iTeamInx ? 2 : 1;
            if (c.date.iDay == p0->date.iDay)
                iImage += 3;
            pSprite->imageInx = iImage;
            pSprite->imageCntr = _kCalCellText;
            return pSprite;
        }
        case _kCalCellText:
        {
            Vector2_structVector size = {};
            DMV_GetSpriteSize(pSprite, &size);
            const int w = int(size.fX), h = int(size.fY);
            DMF_NewFrame();
            // Half the cell size is taken off, so the kept position counts as the cell's centre.
            DMF_SetWin(_iCalendarXOffset + c.iCellX + c.iTextXOffset - w / 2,
                       _iCalendarYOffset + c.iCellY + c.iTextYOffset - h / 2, w - 12, h + 5);
            // The font must be set before _CalendarCellText, which measures the text to place the
            // day number.
            DMF_SetFontExternal(dmvsym_AGBoldCn13);
            DMF_SetJustifyExternal(dmvsym_JustifyLeft);
            _CalendarCellText(w);
            DMF_Puts(c.aCellText);
            DMF_FlushExternal();
            pSprite->imageCntr = _kCalNextDay;
            break;
        }
        case _kCalNextDay:
        {
            // Set before the end is tested, so the counter is left at this step when the month is
            // over too.
            pSprite->imageCntr = _kCalPlaceCell;
            Season_tDate next;
            // The last date is the limit, and a result of 0 means that the step would pass it. The
            // new date goes to a temporary first, so c.date changes only on success.
            if (Season_AddTimeToDate(&next, &c.date, _kTimePerDay, nullptr, &c.lastDate) == 0)
                return nullptr;  // the month is drawn
            c.date = next;
            break;
        }
        default:
        {
            // The start of a month (and a counter no step knows).
            c = _tCalendarGuru{};
            c.iRowGap = 3;
            c.iColumnGap = 1;
            c.iTextYOffset = -5;
            c.iTextXOffset = 12;
            c.iRightMargin = 15;
            DMF_GetFontInfo(&c.iFontWidth, &c.iFontHeight, nullptr);
            // A saved month outside the year is taken as January; a day outside the month as
            // its first, so the month's table is never read outside.
            Season_tDate d = p0->date;
            const int iMonth = d.iMonth >= 0 && d.iMonth < 12 ? d.iMonth : 0;
            d.iMonth = int8_t(iMonth);
            if (d.iDay < 1 || d.iDay > _aDaysInMonth[iMonth])
                d.iDay = 1;
            // The double remainder brings negative values into 0..6 as well, so -1 becomes 6; a
            // plain % would leave it negative and shift the first row to the left.
            d.iDayOfWeek = int8_t(((d.iDayOfWeek % 7) + 7) % 7);
            // Whole days: a day's games are searched from its midnight.
            d.iTime24 = 0;
            // Steps back to the first of the month: from the 15th that is -14 * 2400 = -33600. The
            // weekday of the resulting date then becomes the column of day 1.
            Season_AddTimeToDate(&c.date, &d, -(d.iDay - 1) * _kTimePerDay, nullptr, nullptr);
            Season_AddTimeToDate(&c.lastDate, &c.date, (_aDaysInMonth[iMonth] - 1) * _kTimePerDay,
                                 nullptr, nullptr);
            c.iFirstWeekday = c.date.iDayOfWeek;
            // The sprite's own position is the origin of the grid. It has to be read here, before
            // the first cell moves the sprite.
            DMV_GetSpritePosition2(pSprite, &c.iFirstX, &c.iFirstY);
            c.x = c.iFirstX;
            c.y = c.iFirstY;
            c.pGame = nullptr;
            pSprite->imageCntr = _kCalPlaceCell;
            break;
        }
        }
    }
    return nullptr;
}

// Appends one line per side and does not clear pStr first, unlike the due-up panels. Mode 0 takes
// the field's ruler and leaves out errors; mode 2 also writes zeros and an X in the inning being
// played.
void StDisp_MakeLineScorePanel(char* pStr, unsigned int nLen, int iMode)
{
    if (pStr == nullptr || nLen == 0)
        return;
    const _tRuler* pRuler = iMode == 0 ? &_lineScoreRulerField : &_lineScoreRuler;
    GStats_tTeamStatGatherInfo* aSides[2] = {GStats_GetTeamStatsPtr(GEvt_tSide(0)),
                                             GStats_GetTeamStatsPtr(GEvt_tSide(1))};
    if (aSides[0] == nullptr || aSides[1] == nullptr)
        return;
    const int n = aSides[1]->nInningCnt;
    // n is the inning in progress and b the side at bat in it: 1 once side 1's two inning counts
    // are equal, otherwise 0.
    const int b = aSides[1]->nInningCnt == aSides[1]->nOInningCnt ? 1 : 0;
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        GStats_tTeamStatGatherInfo* s = aSides[iSide];
        char aLine[512] = {};
        char aAbbr[8];
        // pTStats is used as a team number here; it is converted, not followed.
        _Append(aLine, sizeof(aLine), "%s \t", _Abbreviation(int(s->pTStats), aAbbr));
        // Innings count from 1 in GStats_GetLineScore. Index 0 gives the game's totals, which the
        // end of the line uses.
        auto runs = [s](int i)
        {
            GStats_tInningStats inning = {};
            return int(GStats_GetLineScore(&inning, s, i)->nRuns);
        };
        for (int i = 1; i <= 9; ++i)
        {
            const int r = runs(i);
            // Finished innings show their runs and later ones stay blank. In inning n, side 0
            // counts as finished once side 1 bats. With n 5 and b 0, side 0's fifth shows its runs
            // so far, blank while they are 0 unless the mode is 2, and side 1's fifth is blank or,
            // in mode 2, an X.
            if (i < n)
                _Append(aLine, sizeof(aLine), "%2d\t", r);
            else if (i > n)
                _Append(aLine, sizeof(aLine), " \t");
            else if (iSide == 0 && b == 1)
                _Append(aLine, sizeof(aLine), "%2d\t", r);
            else if (iSide == b)
                _Append(aLine, sizeof(aLine), r != 0 || iMode == 2 ? "%2d\t" : " \t", r);
            else
                _Append(aLine, sizeof(aLine), iMode == 2 ? "X\t" : " \t");
        }
        // The tenth column gathers all extra innings: with n 12 it holds the runs of innings 10,
        // 11 and 12. Before the tenth it still needs its tab, or the totals would slide one column
        // to the left.
        if (n < 10)
            _Append(aLine, sizeof(aLine), " \t");
        else
        {
            int iExtra = 0;
            for (int i = 10; i <= n && i <= GSTATS_INNINGS; ++i)
                iExtra += runs(i);
            _Append(aLine, sizeof(aLine), "%2d\t", iExtra);
        }
        GStats_tInningStats tot = {};
        GStats_GetLineScore(&tot, s, 0);
        // The field's ruler has no errors column.
        if (iMode == 0)
            _Append(aLine, sizeof(aLine), "%2d\t%2d", tot.nRuns, tot.nHits);
        else
            _Append(aLine, sizeof(aLine), "%2d\t%2d\t%2d", tot.nRuns, tot.nHits, tot.nErrors);
        char aOut[StDisp_kLineBytes] = {};
        _PrintFormatedString(aOut, sizeof(aOut), aLine, pRuler, 22);
        _AppendText(pStr, nLen, aOut);
    }
}

void StDisp_MakeDueUpPanel(char* pStr, int iFirst, int iSide, unsigned int nLen)
{
    if (pStr == nullptr || nLen == 0)
        return;
    pStr[0] = '\0';
    char aOut[StDisp_kLineBytes] = {};
    _PrintFormatedString(aOut, sizeof(aOut), " \tNAME\tAB\tR\tH\tRBI\tHR\tSO", &_dueUpPauseRuler,
                         23);
    _AppendText(pStr, nLen, _aYellowString);
    _AppendText(pStr, nLen, aOut);
    _AppendText(pStr, nLen, _aWhiteString);
    for (int i = 0; i < 3; ++i)
    {
        // Wraps around the nine batting places: from 8 the rows are 8, 0 and 1. The added 9 keeps
        // a negative start in range, so -1 becomes 8.
        const int k = (((iFirst + i) % 9) + 9) % 9;
        _iCurrentPrintRow = k;
        Stats_tDBForm* pPlayer = Lineup_GetPlayerFromBattingOrder(iSide, k);
        // A batter without game statistics is still listed, with zeros in each column.
        GStats_tPlayerStatGatherInfo* g =
            pPlayer != nullptr ? GStats_GetPlayerGameStats(GEvt_tSide(iSide), pPlayer) : nullptr;
        // Stays empty when the place has no player; the empty row is still printed, so the panel
        // keeps its three rows.
        char aLine[256] = {};
        if (pPlayer != nullptr)
        {
            // A byte below the blank could end the line or be read as a renderer code, so it is
            // replaced by a blank.
            const char cBats = pPlayer->cGEN_BATS >= ' ' ? char(pPlayer->cGEN_BATS) : ' ';
            std::snprintf(aLine, sizeof(aLine), "%c\t%s\t%d\t%d\t%d\t%d\t%d\t%d", cBats,
                          StDisp_PrintName(pPlayer->aGEN_INITIAL_, 140), g ? g->nSTAT_AB : 0,
                          g ? g->nSTAT_R : 0, g ? g->nSTAT_H : 0, g ? g->nSTAT_RBI : 0,
                          g ? g->nSTAT_HR : 0, g ? g->nSTAT_SO : 0);
        }
        _PrintFormatedString(aOut, sizeof(aOut), aLine, &_dueUpPauseRuler, 23);
        _AppendText(pStr, nLen, aOut);
    }
}

void StDisp_MakeDueUpPanel2(char* pStr, int iFirst, int iSide, unsigned int nLen)
{
    if (pStr == nullptr || nLen == 0)
        return;
    pStr[0] = '\0';
    // A temporary page that belongs to no screen slot, filled with what _PrintStatsData needs to
    // print player rows. The -1 values mark that there is no sort column and no power bar.
    _tStatsPageInfo page = {};
    page.pPrintFields = _aDueUpFields;
    page.pRuler = &_aDueUpRuler;
    page.iVertSpacing = 22;
    page.iLastSortColumn = -1;
    page.iPowerBarKeyInx = -1;
    page.pIntCheckFunction = Stats_FieldIsAnInt;
    page.pIntFieldFunction = Stats_GetIntFieldByKey;
    page.pFloatFieldFunction = Stats_GetFloatFieldByKey;
    for (int i = 0; i < 3; ++i)
    {
        const int k = (((iFirst + i) % 9) + 9) % 9;
        _iCurrentPrintRow = k;
        Stats_tDBForm* pPlayer = Lineup_GetPlayerFromBattingOrder(iSide, k);
        // A missing batter adds no line here, whereas StDisp_MakeDueUpPanel keeps an empty row for
        // him.
        if (pPlayer == nullptr)
            continue;
        char aLine[StDisp_kLineBytes] = {};
        _PrintStatsData(aLine, i + 1, _aDueUpFields, &page, pPlayer, nullptr);
        _AppendText(pStr, nLen, aLine);
    }
}

// Appends one bullet line of values and field names. pKeys ends at a 0 key, and pbCompare, if
// given, runs parallel to it: a nonzero entry asks for a star when the player leads his side in
// that key. Asking has a side effect, as it changes the in-game search criteria and the shared
// sort order.
void StDisp_PrintBulletText(Stats_tDBForm* pStats, Stats_tAccessKey* pKeys, int* pbCompare,
                            char* pStr, unsigned int nLen)
{
    if (pStr == nullptr || nLen == 0 || pStats == nullptr)
        return;
    _AppendText(pStr, nLen, "- ");
    for (int i = 0; pKeys != nullptr && pKeys[i] != 0 && i < kMaxKeyListLen; ++i)
    {
        const Stats_tAccessKey iKey = pKeys[i];
        if (i > 0)
            _AppendText(pStr, nLen, "  ");
        StDisp_PrintStat(pStr, nLen, pStats, iKey);
        const _tPrintFieldDesc* d = _GetPrintFieldDesc(iKey);
        _AppendText(pStr, nLen, " ");
        _AppendText(pStr, nLen, d != nullptr && d->pName != nullptr ? d->pName : "");
        if (pbCompare == nullptr || pbCompare[i] == 0)
            continue;
        // The leader of his side of the game in the shared order by the key.
        Stats_SetAccessValueByKey(SearchCriteria_InGameSearchCriteria, Stats_kPlayer_Side_Key,
                                  uint32_t(Stats_GetIntFieldByKey(pStats, Stats_kPlayer_Side_Key)));
        // The sort must come before the search, since the first player found in the new order is
        // taken as the leader.
        Stats_SortDBByKey(iKey);
        Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_InGameSearchCriteria, 0);
        if (pp == nullptr || *pp == nullptr)
            continue;
        bool bLeads;
        if (Stats_FieldIsAnInt(iKey))
        {
            // Values are compared, not records, so players tied with the leader get the star too.
            // A value of 0 earns none, or everybody would lead in a category that nobody has
            // scored in.
            const intptr_t v = Stats_GetIntFieldByKey(pStats, iKey);
            bLeads = v != 0 && v == Stats_GetIntFieldByKey(*pp, iKey);
        }
        else
        {
            // Exact equality works here because both values are read by the same function and key,
            // so the leader matches himself.
            const float v = Stats_GetFloatFieldByKey(pStats, iKey);
            bLeads = v != 0.0f && v == Stats_GetFloatFieldByKey(*pp, iKey);
        }
        if (bLeads)
            _AppendText(pStr, nLen, "*");
    }
    _AppendText(pStr, nLen, "\n");
}

const char* StDisp_PrintPosition(Stats_tDBForm* pStats)
{
    return reinterpret_cast<const char*>(_PrintPositions(pStats, 0));
}

const char* StDisp_PrintPotential(Stats_tDBForm* pStats)
{
    // A null record is passed on with a rating of 0, so the record is not read here.
    return reinterpret_cast<const char*>(
        _PrintPotentialRating(pStats, pStats != nullptr ? pStats->s8GEN_POTENTIAL : 0));
}

const char* StDisp_GetCoachRating(int iRating)
{
    // The formatter comes from the shared table and gets the rating without a record; if the table
    // has none, the result is an empty text and not null.
    const _tFormatFn pFormat = _GetFormatFunc(_kFmt_PrintCoachRating);
    return pFormat != nullptr ? reinterpret_cast<const char*>(pFormat(nullptr, iRating)) : "";
}
