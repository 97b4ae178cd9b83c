// The season calendar's month title, the day view (the games of one date with their Eastern and
// local times and the scores of those played) and the simulation screen (a division's or the
// wildcard's standings with the club's row lit, its last six results and the news ticker).

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

const char* const _aMonthNamesAbvr[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May ", "Jun.",
                                          "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
const char* const _aDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday"};

namespace
{

// The results walk starts on March 1.
constexpr Season_tDate _kResultsStart = {0, 2, 1, 1, 0};
// Lines of the news ticker, and its width in pixels.
constexpr int _kTickerLines = 6;
constexpr int _kTickerWidth = 300;
// A bound on the walks over the club records (33 records).
constexpr int _kMaxTeams = 64;

// A club's fixed-size text field as a terminated text; "" for a missing club.
template <size_t N>
const char* _Field(char (&aOut)[N], const char* pField, size_t nField)
{
    const size_t n = pField != nullptr ? strnlen(pField, std::min(nField, N - 1)) : 0;
    if (n > 0)
        std::memcpy(aOut, pField, n);
    aOut[n] = '\0';
    return aOut;
}

const char* _Nickname(char (&aOut)[32], int iTeam)
{
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
    return _Field(aOut, t != nullptr ? t->aNAME : nullptr, t != nullptr ? sizeof(t->aNAME) : 0);
}

const char* _Abbreviation(char (&aOut)[8], int iTeam)
{
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
    return _Field(aOut,
                  t != nullptr ? reinterpret_cast<const char*>(t->aPRINT_ABBREVIATION) : nullptr,
                  t != nullptr ? sizeof(t->aPRINT_ABBREVIATION) : 0);
}

// "%d:%02d" of a time (hours x 100 + minutes) on a 12-hour clock; kept until the next call.
const char* _PrintTime(int iTime24)
{
    static char aTime[16];
    int iTime = iTime24;
    if (iTime >= 1201)
        iTime -= 1200;
    int iHour = iTime / 100;
    if (iHour <= 0)
        iHour += 12;
    const int iMinutes = iTime % 100;
    std::snprintf(aTime, sizeof(aTime), "%d:%02d", iHour, iMinutes < 0 ? -iMinutes : iMinutes);
    return aTime;
}

// One game of the day: the clubs, the Eastern time with the local one in parentheses outside the
// Eastern zone, then the score once the game was played.
void _DayLine(char (&aLine)[256], const Season_tMatchup* m)
{
    char aVisit[32], aHome[32];
    _Nickname(aVisit, m->iVisitTeam);
    _Nickname(aHome, m->iHomeTeam);
    const Stats_tTeamDBForm* pHome = Stats_TeamDB_GetTeam(m->iHomeTeam);
    const char cZone = pHome != nullptr ? pHome->cTIME_ZONE : 'E';
    char aEastern[16];
    std::snprintf(aEastern, sizeof(aEastern), "%s", _PrintTime(m->date.iTime24));
    const char* pLocal = _PrintTime24(m->date.iTime24, m->iHomeTeam);
    if (cZone == 'E')
        std::snprintf(aLine, sizeof(aLine), "%s%s at %s%s, %s", aVisit, "", aHome, "", pLocal);
    else
        std::snprintf(aLine, sizeof(aLine), "%s%s at %s%s, %s (%s %s)", aVisit, "", aHome, "",
                      aEastern, pLocal,
                      cZone == 'C'   ? "CST"
                      : cZone == 'M' ? "MST"
                                     : "PST");
    if (m->iVisitingScore != 0 || m->iHomeScore != 0)
    {
        const size_t n = std::strlen(aLine);
        std::snprintf(aLine + n, sizeof(aLine) - n, " (%d-%d)", m->iVisitingScore, m->iHomeScore);
    }
}

// The standings panel: a division's clubs, or the league's six best clubs that lead no division.
void _SimulationStandings(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage)
{
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    const int T = pSPage->iTeamInx;
    pSPage->iaGenUse[0] = int16_t(T);
    const uint8_t d = uint8_t((pSPage->iLeague != 0 ? 4 : 0) + pSPage->nSubScrnInx);
    int nPrinted = 0;
    auto print = [&](Stats_tTeamDBForm* t, int iRow)
    {
        if (nPrinted++ == 0)
            pSPage->iTeamInx = t->s8INDEX;
        pSPage->nRow = int16_t(t->s8INDEX == T ? iRow : -1);
        _AppendStatsRow(pStr, nStrLen, iRow, pSPage->pPrintFields, pSPage, t, _DataColorFunc);
    };
    if (d != 3 && d != 7)
    {
        Stats_TeamDB_SortByKey(Stats_kGameOver500_Key);
        Stats_SetAccessValueByKey(pSPage->aAccessInfo, Stats_kDivision_Key, d);
        for (int r = 0; r < _kMaxTeams; ++r)
        {
            auto* t =
                reinterpret_cast<Stats_tTeamDBForm*>(StDisp_GetDisplayRecord2(nPage, r, nullptr));
            if (t == nullptr)
                break;
            print(t, r);
        }
    }
    else
    {
        Stats_SetAccessValueByKey(SearchCriteria_LeagueSearchCriteria, Stats_kLeague_Key,
                                  uint32_t(pSPage->iLeague));
        // The division leaders: the first club met wins a tie.
        const char aLetters[3] = {'W', 'C', 'E'};
        float afBest[3] = {-1.0f, -1.0f, -1.0f};
        Stats_tTeamDBForm* apLeader[3] = {};
        Stats_tTeamDBForm** pp = nullptr;
        for (int n = 0;
             n < _kMaxTeams &&
             (pp = Stats_TeamDB_GetNextTeam(pp, SearchCriteria_LeagueSearchCriteria, 0)) != nullptr;
             ++n)
            for (int i = 0; i < 3; ++i)
                if ((*pp)->aDIVISION[1] == aLetters[i])
                {
                    const float f = Stats_TeamDB_GetWinAverage(*pp);
                    if (f > afBest[i])
                    {
                        afBest[i] = f;
                        apLeader[i] = *pp;
                    }
                }
        Stats_TeamDB_SortByKey(Stats_kGameOver500_Key);
        pp = nullptr;
        for (int n = 0;
             n < _kMaxTeams && nPrinted < 6 &&
             (pp = Stats_TeamDB_GetNextTeam(pp, SearchCriteria_LeagueSearchCriteria, 0)) != nullptr;
             ++n)
            if (*pp != apLeader[0] && *pp != apLeader[1] && *pp != apLeader[2])
                print(*pp, nPrinted);
    }
    pSPage->iTeamInx = int8_t(T);
}

// The club's last six played games up to the slot's date, newest first.
void _SimulationResults(char* pStr, unsigned int nStrLen, const _tStatsPageInfo* pSPage)
{
    const int T = pSPage->iTeamInx;
    const Season_tMatchup* aLast[6] = {};
    Season_tMatchup* m = nullptr;
    // The walk ends with the schedule; the bound keeps a damaged one from looping.
    for (int n = 0; n < SEASON_MAX_MATCHUPS; ++n)
    {
        m = Season_GetNextGameInDateRange(&_kResultsStart, &pSPage->date, m, 1, 0);
        if (m == nullptr)
            break;
        if ((m->iVisitingScore == 0 && m->iHomeScore == 0) ||
            (m->iVisitTeam != T && m->iHomeTeam != T))
            continue;
        std::memmove(&aLast[1], &aLast[0], 5 * sizeof(aLast[0]));
        aLast[0] = m;
    }
    for (const Season_tMatchup* g : aLast)
    {
        if (g == nullptr)
            continue;
        const bool bAway = g->iVisitTeam == T;
        const bool bWon =
            bAway ? g->iVisitingScore > g->iHomeScore : !(g->iVisitingScore > g->iHomeScore);
        char aAbbr[8];
        _Abbreviation(aAbbr, bAway ? g->iHomeTeam : g->iVisitTeam);
        const int iMonth = g->date.iMonth;
        _Appendf(pStr, nStrLen, "%s%s %d: %c%s %d-%d %c\n", bWon ? _aYellowString : _aWhiteString,
                 iMonth >= 0 && iMonth < 12 ? _aMonthNamesAbvr[iMonth] : "", g->date.iDay,
                 bAway ? '@' : ' ', aAbbr, bAway ? g->iVisitingScore : g->iHomeScore,
                 bAway ? g->iHomeScore : g->iVisitingScore, bWon ? 'W' : 'L');
    }
}

// The club's six newest items of the simulator's view, alternating colours, wrapped and cut
// after six lines.
void _SimulationTicker(char* pStr, unsigned int nStrLen, const _tStatsPageInfo* pSPage)
{
    const size_t nStart = std::strlen(pStr);
    for (int i = 0; i < _kTickerLines; ++i)
    {
        const Season_tNews* pItem = Season_GetPrintNewsRecord(i, pSPage->iTeamInx, 1);
        if (pItem == nullptr)
            break;
        char aSentence[StDisp_kNewsSentenceBytes];
        _BuildNewsSentence(aSentence, pItem, 0);
        const char aColor[3] = {3, char(i % 2 == 0 ? StDisp_kWhite : StDisp_kYellow), 0};
        _AppendText(pStr, nStrLen, aColor);
        _AppendWrapped(pStr, nStrLen, aSentence, _kTickerWidth);
    }
    // At most six lines: cut after the sixth line end.
    int nLines = 0;
    for (size_t i = nStart; pStr[i] != '\0'; ++i)
    {
        const auto c = static_cast<unsigned char>(pStr[i]);
        if (c < 15 && c != 10 && pStr[i + 1] != '\0')
        {
            ++i;  // a two-byte code: its parameter is no line end
            continue;
        }
        if (pStr[i] == '\n' && ++nLines == _kTickerLines)
        {
            pStr[i + 1] = '\0';
            break;
        }
    }
}

}  // namespace

void _AppendUserRow(char* pStr, unsigned int nStrLen, int r, _tStatsPageInfo* pSPage, void* pRecord,
                    const char* pLine, _tColorFunc pColor)
{
    const char* const aTable[1] = {pLine};
    _pUserStringTable = aTable;
    _iUserStringCnt = 1;
    _iCurrentPrintRow = 0;
    _AppendStatsRow(pStr, nStrLen, r, _aDaySchedulePrintFields, pSPage, pRecord, pColor);
    // The table lives on this stack frame: no later row may read it.
    _pUserStringTable = nullptr;
    _iUserStringCnt = 0;
}

void _AppendWrapped(char* pStr, unsigned int nStrLen, const char* pText, int iWidth)
{
    char aText[StDisp_kNewsSentenceBytes];
    std::snprintf(aText, sizeof(aText), "%s", pText != nullptr ? pText : "");
    char* p = aText;
    // Each pass takes at least one character, so the loop ends.
    while (*p != '\0')
    {
        int n = _WordWrap(p, iWidth);
        if (n < 1)
            n = 1;
        const int nLen = int(std::strlen(p));
        if (n > nLen)
            n = nLen;
        const char c = p[n];
        p[n] = '\0';
        _AppendText(pStr, nStrLen, p);
        _AppendText(pStr, nStrLen, "\n");
        p[n] = c;
        p += n;
        if (*p == ' ')
            ++p;
    }
}

void _MakeScheduleScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                         dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr || nField != dmvsym_Month_Field)
        return;
    if (const char* pMonth = StDisp_GetMonthName(pSPage->date.iMonth))
        _Appendf(pStr, nStrLen, "%s", pMonth);
}

void _MakeDayScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    const Season_tDate& date = pSPage->date;
    if (nField == dmvsym_TeamName_Field)
    {
        if (date.iDayOfWeek >= 0 && date.iDayOfWeek < 7)
            _Appendf(pStr, nStrLen, "%s", _aDayNames[date.iDayOfWeek]);
        return;
    }
    if (nField == dmvsym_StatName_Field)
    {
        if (const char* pMonth = StDisp_GetMonthName(date.iMonth))
            _Appendf(pStr, nStrLen, "%s %d, %d", pMonth, date.iDay, Franchise_GetYear());
        return;
    }
    if (nField != dmvsym_StatsDisp_Field)
        return;
    auto dayRow = [&](int r, Season_tMatchup* m)
    {
        char aLine[256];
        _DayLine(aLine, m);
        _AppendUserRow(pStr, nStrLen, r, pSPage, m, aLine, _ScheduleDayColorFunc);
    };
    _ForEachListRecord<Season_tMatchup>(pStr, nStrLen, pSPage, "No Games Scheduled Today.", dayRow);
}

void _MakeSimulationScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    pSPage->nColumn = -1;
    pSPage->nRow = -1;
    switch (nField)
    {
    case dmvsym_StatName_Field:
        if (pSPage->nSubScrnInx >= 0 && pSPage->nSubScrnInx < 4)
            _Appendf(pStr, nStrLen, "%s %s", _LeagueName(pSPage->iLeague),
                     _DivisionName(pSPage->nSubScrnInx));
        break;
    case dmvsym_StatsDisp_Field: _SimulationStandings(pStr, nStrLen, pSPage); break;
    case dmvsym_GameInfo_Field: _SimulationResults(pStr, nStrLen, pSPage); break;
    case dmvsym_NewsDate_Field:
        if (const Season_tNews* pItem = Season_GetPrintNewsRecord(0, pSPage->iTeamInx, 0))
            if (pItem->iMonth >= 0 && pItem->iMonth < 12)
                _Appendf(pStr, nStrLen, "%s %d, %d", _aMonthNamesAbvr[pItem->iMonth], pItem->iDay,
                         Franchise_GetYear());
        break;
    case dmvsym_News_Field: _SimulationTicker(pStr, nStrLen, pSPage); break;
    default: break;
    }
}
