// The schedule archive, the calendar arithmetic and the schedule searches (see Season.h).

#include <cstdlib>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/season/Season.h"
#include "src/stats/StatsTeamDB.h"

// Loads a season's game list from a binary archive, checks it record by record, and answers date
// and matchup questions over the resulting array. The parser accepts games only in ascending date
// order. The range search relies on that order to stop early, and the by-date lookup, the game
// count and the home and visitor swap all run on top of it. Loading fills the season it is given,
// while the searches read the current one and find nothing when there is none. Date arithmetic
// uses fixed month lengths without a leap day.
const Season_tDate _startOfMarch = {0, 2, 1, 1, 0};
const Season_tDate _endOfOctober = {0, 9, 31, 1, 0};
const Season_tDate _TradeDeadline = {0, 6, 31, 1, 2359};

namespace
{
constexpr int _DaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr uint32_t _kHeaderSize = 16;
// Clock times are written as hours times 100 plus minutes, so a whole day is 2400 and 7:05 pm is
// 1905.
constexpr int _kDay = 2400;

Season_tSeason* _Season()
{
    return Season_GetCurrentSeason();
}

// A length outside 0 to SEASON_MAX_MATCHUPS counts as an empty schedule, so the loops below cannot
// run past the array.
int _ScheduleLength(const Season_tSeason* s)
{
    return (s->iScheduleLength < 0 || s->iScheduleLength > SEASON_MAX_MATCHUPS)
               ? 0
               : s->iScheduleLength;
}

// Such a game matches whichever club Season_GetNextGameForDate is asked about. Visitor 32 is not
// included.
bool _IsAllStarGame(const Season_tMatchup& m)
{
    return m.iVisitTeam == 30 || m.iVisitTeam == 31 || m.iVisitTeam > 32;
}

bool _Involves(const Season_tMatchup& m, int iTeam)
{
    return m.iVisitTeam == iTeam || m.iHomeTeam == iTeam;
}

// A 0-0 score is the only mark of an unplayed game; a single run on either side, as in 1-0, makes
// it played.
bool _Played(const Season_tMatchup& m)
{
    return m.iVisitingScore != 0 || m.iHomeScore != 0;
}
}  // namespace

// Checks the size and each record before the length is set, so iScheduleLength changes only when
// the whole file passes. Records are stored as they are checked, so a failure midway has already
// overwritten the earlier entries.
bool Season_ParseSchedule(Season_tSeason* pSeason, const char* pszMember, const uint8_t* pData,
                          uint32_t uSize)
{
    if (pData == nullptr || uSize < _kHeaderSize)
    {
        DIAG("%s: %u bytes, shorter than its header", pszMember, uSize);
        return false;
    }
    const int32_t iCount = static_cast<int32_t>(Le_Read32(pData + 4));
    if (iCount < 0 || iCount > SEASON_MAX_MATCHUPS)
    {
        DIAG("%s: %d games, more than %d", pszMember, iCount, SEASON_MAX_MATCHUPS);
        return false;
    }
    // The size must match the count exactly: 162 games need 16 + 1620 = 1636 bytes. This also
    // keeps the record reads below inside the buffer.
    if (uSize != _kHeaderSize + 10u * static_cast<uint32_t>(iCount))
    {
        DIAG("%s: %u bytes, not 16 + 10 x %d", pszMember, uSize, iCount);
        return false;
    }
    int32_t iLastKey = INT32_MIN;
    for (int32_t i = 0; i < iCount; ++i)
    {
        const uint8_t* r = pData + _kHeaderSize + 10 * i;
        Season_tMatchup m;
        m.date.iDayOfWeek = static_cast<int8_t>(r[0]);
        m.date.iMonth = static_cast<int8_t>(r[1]);
        m.date.iDay = static_cast<int8_t>(r[2]);
        m.date.iYear = static_cast<int8_t>(r[3]);
        m.date.iTime24 = static_cast<int16_t>(Le_Read16(r + 4));
        m.iVisitingScore = static_cast<int8_t>(r[6]);
        m.iHomeScore = static_cast<int8_t>(r[7]);
        m.iVisitTeam = r[8];
        m.iHomeTeam = r[9];
        const Season_tDate& d = m.date;
        // The month is tested before it indexes the day table. Months count from 0, and day 29 of
        // month 1 is refused because the table gives it 28 days.
        if (d.iDayOfWeek < 0 || d.iDayOfWeek > 6 || d.iMonth < 0 || d.iMonth > 11 || d.iDay < 1 ||
            d.iDay > _DaysInMonth[d.iMonth] || d.iTime24 < 0 || d.iTime24 >= _kDay)
        {
            DIAG("%s: game %d has a bad date", pszMember, i);
            return false;
        }
        if (m.iVisitTeam > 32 || m.iHomeTeam > 32)
        {
            DIAG("%s: game %d names club %u", pszMember, i,
                 unsigned(m.iVisitTeam > 32 ? m.iVisitTeam : m.iHomeTeam));
            return false;
        }
        if (m.iVisitTeam == m.iHomeTeam)
        {
            DIAG("%s: game %d has club %u on both sides", pszMember, i, unsigned(m.iHomeTeam));
            return false;
        }
        const int32_t iKey = Season_DateKey(d);
        // Equal keys are allowed, since several games can share a date and time; only a step
        // backwards is refused.
        if (iKey < iLastKey)
        {
            DIAG("%s: game %d is out of date order", pszMember, i);
            return false;
        }
        iLastKey = iKey;
        pSeason->aSchedule[i] = m;
    }
    // Clears the slots after the last game so that nothing from a longer, earlier schedule
    // remains.
    std::memset(pSeason->aSchedule + iCount, 0,
                sizeof(Season_tMatchup) * static_cast<size_t>(SEASON_MAX_MATCHUPS - iCount));
    pSeason->iScheduleLength = iCount;
    return true;
}

bool Season_LoadSchedule(Season_tSeason* pSeason, int iSeasonLength)
{
    static const char* const pszArchive = "STATS\\SCHEDULE.BIN";
    if (iSeasonLength < 0 || iSeasonLength >= SEASON_LENGTH_CNT)
    {
        DIAG("season length %d has no schedule", iSeasonLength);
        return false;
    }
    const char* pszMember = _aScheduleFileNames[iSeasonLength];
    const int hDir = ClRwFileSys::openDirFile(pszArchive, 0, 0);
    if (hDir == 0)
    {
        DIAG("%s: cannot open the schedule archive", pszArchive);
        return false;
    }
    const uint32_t uSize = ClRwFileSys::getFileInDirSize(hDir, pszMember);
    bool bOk = false;
    // The size is bounded before anything is allocated, and a size of 0 is refused with the
    // oversized ones.
    if (uSize == 0 || uSize > _kHeaderSize + 10u * SEASON_MAX_MATCHUPS)
    {
        DIAG("%s: %u bytes, not a schedule of at most %d games", pszMember, uSize,
             SEASON_MAX_MATCHUPS);
    }
    else
    {
        // The push is matched by the pop below on all three outcomes: failed allocation, failed
        // read and parse. The buffer is needed only until the parser has copied its records.
        Mem_PushHeapFunc();
        uint8_t* pBuffer = static_cast<uint8_t*>(Mem_Alloc("Season", uSize));
        if (pBuffer == nullptr)
        {
            DIAG("%s: no room for %u bytes", pszMember, uSize);
        }
        else if (!ClRwFileSys::readFileFromDir(hDir, pszMember, pBuffer, uSize))
        {
            DIAG("%s: read failed", pszMember);
        }
        else
        {
            bOk = Season_ParseSchedule(pSeason, pszMember, pBuffer, uSize);
        }
        Mem_PopHeapFunc(-1);
    }
    ClRwFileSys::closeDirFile(hDir, 0);
    return bOk;
}

// Moves a date by a signed amount in clock units, 2400 per day, holding it between the optional
// limits. The result is non-zero when the date moved, judged against pSource, so pTarget must be a
// separate object for it to mean anything.
int Season_AddTimeToDate(Season_tDate* pTarget, const Season_tDate* pSource, int iTimeDelta,
                         const Season_tDate* pMin, const Season_tDate* pMax)
{
    *pTarget = *pSource;
    int iLeft = iTimeDelta;
    while (iLeft != 0)
    {
        // At most one day is taken per pass, so one carry or borrow of day, weekday and month is
        // enough. A delta of 6000 goes as 2400, 2400 and 1200.
        const int iStep = iLeft > _kDay ? _kDay : (iLeft < -_kDay ? -_kDay : iLeft);
        iLeft -= iStep;
        int iTime = pTarget->iTime24 + iStep;
        int iDay = pTarget->iDay;
        int iWeekday = pTarget->iDayOfWeek;
        int iMonth = pTarget->iMonth;
        if (iTime >= _kDay)
        {
            iTime -= _kDay;
            ++iDay;
            ++iWeekday;
        }
        else if (iTime < 0)
        {
            iTime += _kDay;
            --iDay;
            --iWeekday;
        }
        if (iWeekday >= 7)
            iWeekday -= 7;
        else if (iWeekday < 0)
            iWeekday += 7;
        // A month outside 0..11 (bad data) is taken modulo 12 so the table is never overrun.
        iMonth = ((iMonth % 12) + 12) % 12;
        // Adding 2400 to 30 April gives day 31, which is past 30 and becomes 1 May.
        if (iDay > _DaysInMonth[iMonth])
        {
            iDay -= _DaysInMonth[iMonth];
            iMonth = (iMonth + 1) % 12;
        }
        else if (iDay < 1)
        {
            // Going back, the month changes first because the borrowed days are those of the
            // earlier month: 1 March less 2400 is day 0, then 28 February.
            iMonth = (iMonth + 11) % 12;
            iDay += _DaysInMonth[iMonth];
        }
        pTarget->iTime24 = static_cast<int16_t>(iTime);
        pTarget->iDay = static_cast<int8_t>(iDay);
        pTarget->iDayOfWeek = static_cast<int8_t>(iWeekday);
        pTarget->iMonth = static_cast<int8_t>(iMonth);
        // The limits apply after each day's step, and the lower one is tested last, so it wins if
        // the two conflict.
        if (pMax != nullptr && Season_DateKey(*pMax) < Season_DateKey(*pTarget))
            *pTarget = *pMax;
        if (pMin != nullptr && Season_DateKey(*pTarget) < Season_DateKey(*pMin))
            *pTarget = *pMin;
    }
    return Season_DateKey(*pTarget) != Season_DateKey(*pSource);
}

// Counts from 1, so 1 April is 31 + 28 + 31 + 1 = 91.
int _dayInYear(const Season_tDate* pDate)
{
    int n = 0;
    for (int m = 0; m < pDate->iMonth && m < 12; ++m)
        n += _DaysInMonth[m];
    return n + pDate->iDay;
}

// Time and weekday are ignored, but the year must match too.
int _SameDayInYear(const Season_tDate* pA, const Season_tDate* pB)
{
    return pA->iMonth == pB->iMonth && pA->iDay == pB->iDay && pA->iYear == pB->iYear;
}

namespace
{
// Minutes on a common scale for subtracting dates. Years 0 and 1 both add nothing; later years add
// 365 days each.
int64_t _Minutes(const Season_tDate& d)
{
    int64_t m = (d.iTime24 / 100) * 60 + d.iTime24 % 100;
    if (d.iDay >= 2)
        m += int64_t(d.iDay - 1) * 1440;
    for (int i = 0; i < d.iMonth && i < 12; ++i)
        m += int64_t(_DaysInMonth[i]) * 1440;
    if (d.iYear >= 2)
        m += int64_t(d.iYear - 1) * 365 * 1440;
    return m;
}
}  // namespace

// Gives the gap as years, months, days and clock time, all negative when the first date is the
// earlier. Noon on 3 April against midnight on 1 April is 3600 minutes: 2 days and time 1200.
Season_tDate Season_GetDateDifference(const Season_tDate* pDate1, const Season_tDate* pDate2)
{
    const int64_t m1 = _Minutes(*pDate1), m2 = _Minutes(*pDate2);
    const bool bNegative = m1 <= m2;
    int64_t D = std::llabs(m1 - m2);
    int64_t iYears = 0, iDays = 0;
    if (D > 525600)
    {
        iYears = D / 525600;
        D -= iYears * 525600;
    }
    int M = 0;
    // Whole months are taken off with January's length first, whatever month the dates fall in.
    // The comparison is strict, so a gap of exactly 31 days stays as days.
    while (M < 12 && int64_t(_DaysInMonth[M]) * 1440 < D)
    {
        D -= int64_t(_DaysInMonth[M]) * 1440;
        ++M;
    }
    if (D > 1440)
    {
        iDays = D / 1440;
        D -= iDays * 1440;
    }
    const int64_t iTime = (D / 60) * 100 + D % 60;
    const int s = bNegative ? -1 : 1;
    Season_tDate r;
    r.iDayOfWeek = 0;
    r.iMonth = static_cast<int8_t>(s * M);
    r.iDay = static_cast<int8_t>(s * iDays);
    r.iYear = static_cast<int8_t>(s * iYears);
    r.iTime24 = static_cast<int16_t>(s * iTime);
    return r;
}

Season_tMatchup* Season_GetMatchup(int32_t iIndex)
{
    Season_tSeason* s = _Season();
    if (s == nullptr || iIndex < 0 || iIndex >= _ScheduleLength(s))
        return nullptr;
    return &s->aSchedule[iIndex];
}

// Returns -1 for a null pointer or one outside the current schedule, such as a copy of a matchup.
int32_t Season_GetMatchupIndex(const Season_tMatchup* pMatchup)
{
    Season_tSeason* s = _Season();
    if (s == nullptr || pMatchup == nullptr || pMatchup < s->aSchedule ||
        pMatchup >= s->aSchedule + _ScheduleLength(s))
        return -1;
    return static_cast<int32_t>(pMatchup - s->aSchedule);
}

// Pass null to start and the last result to continue. With bInclusive set, a game exactly at the
// end date still counts.
Season_tMatchup* Season_GetNextGameInDateRange(const Season_tDate* pStartDate,
                                               const Season_tDate* pEndDate,
                                               Season_tMatchup* pMatchup, int bInclusive,
                                               int bUnPlayedOnly)
{
    Season_tSeason* s = _Season();
    if (s == nullptr)
        return nullptr;
    const int32_t iStart = Season_DateKey(*pStartDate), iEnd = Season_DateKey(*pEndDate);
    const int n = _ScheduleLength(s);
    // A valid entry gives at least 1 here, so 0 can only mean that the index lookup returned -1.
    int i = pMatchup == nullptr ? 0 : Season_GetMatchupIndex(pMatchup) + 1;
    if (pMatchup != nullptr && i == 0)
        return nullptr;  // not an entry of this schedule
    for (; i < n; ++i)
    {
        Season_tMatchup* m = &s->aSchedule[i];
        const int32_t k = Season_DateKey(m->date);
        if (k < iStart)
            continue;
        // Later games cannot be earlier in date, so the first one past the end finishes the
        // search.
        if (bInclusive ? k > iEnd : k >= iEnd)
            return nullptr;
        if (bUnPlayedOnly && _Played(*m))
            continue;
        return m;
    }
    return nullptr;
}

Season_tMatchup* _GetNextGameInDateRange(const Season_tDate* pStartDate,
                                         const Season_tDate* pEndDate, Season_tMatchup* pMatchup,
                                         int bInclusive, int bUnPlayedOnly)
{
    return Season_GetNextGameInDateRange(pStartDate, pEndDate, pMatchup, bInclusive, bUnPlayedOnly);
}

Season_tMatchup* Season_GetNextGameForDate(const Season_tDate* pDate, Season_tMatchup* pMatchup,
                                           int iTeamInx)
{
    Season_tDate end = *pDate;
    // A time of 0 asks for the whole day, so the end is stretched to 2400. With another time, the
    // range starts and ends at that same moment.
    if (end.iTime24 == 0)
        end.iTime24 = _kDay;
    for (Season_tMatchup* m = Season_GetNextGameInDateRange(pDate, &end, pMatchup, 1, 0);
         m != nullptr; m = Season_GetNextGameInDateRange(pDate, &end, m, 1, 0))
    {
        if (iTeamInx < 0 || _IsAllStarGame(*m) || _Involves(*m, iTeamInx))
            return m;
    }
    return nullptr;
}

// Counts unplayed games in the range up to and including pMatchup1, or all of them when it is
// null. Comparing pointers works because the search moves forward through one array.
int _GetCountOfGamesIncludingMatchup(const Season_tDate* pStartDate, const Season_tDate* pEndDate,
                                     const Season_tMatchup* pMatchup1)
{
    int n = 0;
    for (Season_tMatchup* m = Season_GetNextGameInDateRange(pStartDate, pEndDate, nullptr, 1, 1);
         m != nullptr; m = Season_GetNextGameInDateRange(pStartDate, pEndDate, m, 1, 1))
    {
        if (pMatchup1 != nullptr && m > pMatchup1)
            break;
        ++n;
    }
    return n;
}

// Only unplayed games are swapped, so there are no scores to exchange with the clubs.
void Season_FlipSchedule()
{
    Season_tSeason* s = _Season();
    if (s == nullptr)
        return;
    for (Season_tMatchup* m =
             Season_GetNextGameInDateRange(&_startOfMarch, &_endOfOctober, nullptr, 1, 1);
         m != nullptr; m = Season_GetNextGameInDateRange(&_startOfMarch, &_endOfOctober, m, 1, 1))
    {
        const uint8_t t = m->iVisitTeam;
        m->iVisitTeam = m->iHomeTeam;
        m->iHomeTeam = t;
    }
}

// Finds the pairing's first game on that date, then walks outwards until either club meets someone
// else or the roles reverse. Returns 0 when there is no such game.
int Season_GetSeriesLength(int iVisitTeam, int iHomeTeam, const Season_tDate* pDate,
                           int* psiGamesPlayed)
{
    if (psiGamesPlayed != nullptr)
        *psiGamesPlayed = 0;
    Season_tSeason* s = _Season();
    if (s == nullptr)
        return 0;
    const int n = _ScheduleLength(s);
    int iFound = -1;
    for (int i = 0; i < n && iFound < 0; ++i)
    {
        const Season_tMatchup& m = s->aSchedule[i];
        if (m.iVisitTeam == iVisitTeam && m.iHomeTeam == iHomeTeam &&
            _SameDayInYear(&m.date, pDate))
            iFound = i;
    }
    if (iFound < 0)
        return 0;
    // +1 for the same pairing in the same roles, 0 for a game of neither club, -1 ends the walk.
    auto step = [&](const Season_tMatchup& m)
    {
        if (m.iVisitTeam == iVisitTeam && m.iHomeTeam == iHomeTeam)
            return 1;
        if (_Involves(m, iVisitTeam) || _Involves(m, iHomeTeam))
            return -1;
        return 0;
    };
    int iCount = 1;
    for (int i = iFound - 1; i >= 0; --i)
    {
        const int k = step(s->aSchedule[i]);
        if (k < 0)
            break;
        iCount += k;
    }
    // Taken between the two walks, so it covers this game and the earlier ones. For the middle
    // game of three it is 2, while the final result is 3.
    if (psiGamesPlayed != nullptr)
        *psiGamesPlayed = iCount;
    for (int i = iFound + 1; i < n; ++i)
    {
        const int k = step(s->aSchedule[i]);
        if (k < 0)
            break;
        iCount += k;
    }
    return iCount;
}

// Moves the stored time to the home club's zone, one hour per step: 1905 becomes 1605 for 'P'. An
// unknown club or another zone letter leaves it as stored.
int _LocalTime(const Season_tMatchup* pMatchup)
{
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(pMatchup->iHomeTeam);
    const int iTime = pMatchup->date.iTime24;
    if (t == nullptr)
        return iTime;
    switch (t->cTIME_ZONE)
    {
    case 'C': return iTime - 100;
    case 'M': return iTime - 200;
    case 'P': return iTime - 300;
    default: return iTime;
    }
}

// The current game's date in local time, or the season's date when no matchup is current. The
// static result is overwritten by the next call, so copy it to keep it.
Season_tDate* Season_GetGameDate()
{
    static Season_tDate _gameDate;
    Season_tSeason* s = _Season();
    const Season_tMatchup* m = s != nullptr ? Season_GetMatchup(s->pCurrentMatchup) : nullptr;
    if (m == nullptr)
        return Season_GetDate();
    _gameDate = m->date;
    _gameDate.iTime24 = static_cast<int16_t>(_LocalTime(m));
    return &_gameDate;
}
