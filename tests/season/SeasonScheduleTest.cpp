// The calendar arithmetic and the schedule searches.

#include "tests/season/SeasonFixture.h"

namespace
{
// Months count from 0 and days from 1, so D(9, 31, 0) is October 31 at midnight. The time is hours
// times 100 plus minutes, and the year is fixed at 1. The weekday runs from 0 to 6 and is left at
// 0 where it does not matter.
Season_tDate D(int iMonth, int iDay, int iTime, int iWeekday = 0)
{
    return {static_cast<int8_t>(iWeekday), static_cast<int8_t>(iMonth), static_cast<int8_t>(iDay),
            1, static_cast<int16_t>(iTime)};
}

// A score of 0 to 0 stands for a game not yet played; giving any runs makes it a played one.
Season_tMatchup G(int iMonth, int iDay, int iTime, int iVisit, int iHome, int iVisitScore = 0,
                  int iHomeScore = 0)
{
    return {D(iMonth, iDay, iTime), static_cast<int8_t>(iVisitScore),
            static_cast<int8_t>(iHomeScore), static_cast<uint8_t>(iVisit),
            static_cast<uint8_t>(iHome)};
}

// Games are copied over the front of the season's own schedule, so pointers into aSchedule can
// serve as expected results. Older entries past the new length stay in the array, and the list
// must fit into it.
void SetSchedule(Season_tSeason* s, const std::vector<Season_tMatchup>& games)
{
    s->iScheduleLength = int(games.size());
    for (size_t i = 0; i < games.size(); ++i)
        s->aSchedule[i] = games[i];
}

// For failure messages; the month is printed as stored, so October shows as 9.
std::string Str(const Season_tDate& d)
{
    return std::to_string(d.iMonth) + "/" + std::to_string(d.iDay) + " " +
           std::to_string(d.iTime24) + " w" + std::to_string(d.iDayOfWeek) + " y" +
           std::to_string(d.iYear);
}
}  // namespace

TEST_F(SeasonTest, AddingTimeWrapsTheYearAndKeepsToTheLimits)
{
    const Season_tDate oct31 = D(9, 31, 0);
    const struct
    {
        const char* pszName;
        Season_tDate from;
        // Counted like clock times: 2400 is a day and 100 an hour. Larger amounts are added in
        // steps of at most 2400, so 10,000 is four days and 400, which takes weekday 6 to 3.
        int iDelta;
        const Season_tDate *pMin, *pMax;
        Season_tDate expected;
        // 0 when the result equals the start, also when a limit undid the addition.
        int iChanged;
    } aCases[] = {
        {"December 31 plus a day", D(11, 31, 1200, 6), 2400, nullptr, nullptr, D(0, 1, 1200, 0), 1},
        {"January 1 less a day", D(0, 1, 0, 0), -2400, nullptr, nullptr, D(11, 31, 0, 6), 1},
        {"two days from 2359", D(4, 30, 2359, 5), 4800, nullptr, nullptr, D(5, 1, 2359, 0), 1},
        {"past October 31 becomes October 31 at 0", D(9, 30, 2359, 1), 4800, nullptr, &oct31,
         D(9, 31, 0, 0), 1},
        {"10,000 in steps: 2400 x 4 + 400", D(2, 1, 0, 6), 10000, nullptr, nullptr, D(2, 5, 400, 3),
         1},
        {"each step clamped: stuck at the maximum", D(9, 30, 0, 4), 10000, nullptr, &oct31,
         D(9, 31, 0, 0), 1},
        {"clamped back to where it was", D(9, 31, 0, 2), 2400, nullptr, &oct31, D(9, 31, 0, 0), 0},
        {"kept above the minimum", D(2, 2, 0, 0), -4800, &_startOfMarch, nullptr, D(2, 1, 0, 0), 1},
        {"no time", D(6, 4, 1305, 5), 0, nullptr, nullptr, D(6, 4, 1305, 5), 0},
        {"minutes are plain numbers", D(6, 4, 1350, 5), 20, nullptr, nullptr, D(6, 4, 1370, 5), 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Season_tDate out;
        // A null limit leaves that side open.
        EXPECT_EQ(Season_AddTimeToDate(&out, &c.from, c.iDelta, c.pMin, c.pMax), c.iChanged);
        EXPECT_EQ(Season_DateKey(out), Season_DateKey(c.expected)) << Str(out);
        // Even the rows that cross New Year keep the year: December 31 plus a day is January 1 of
        // the same year 1.
        EXPECT_EQ(out.iYear, 1);  // never changed
        // Only the rows without limits state a meaningful weekday; the limited ones leave it at 0.
        if (c.pMax == nullptr && c.pMin == nullptr)
        {
            EXPECT_EQ(out.iDayOfWeek, c.expected.iDayOfWeek) << Str(out);
        }
    }
    // February has 28 days here: 273 days up to the end of September and 31 more make 304.
    EXPECT_EQ(_dayInYear(&oct31), 304);
    const Season_tDate jan1 = D(0, 1, 0);
    EXPECT_EQ(_dayInYear(&jan1), 1);
}

TEST_F(SeasonTest, DateDifferences)
{
    const struct
    {
        Season_tDate a, b;
        int iMonth, iDay, iYear, iTime;
    } aCases[] = {
        {D(3, 2, 1000), D(3, 1, 1000), 0, 0, 0, 2400},  // exactly one day: time 2400
        {D(4, 1, 0), D(3, 1, 0), 0, 30, 0, 0},          // 30 days of April
        {D(2, 1, 0), D(1, 1, 0), 0, 28, 0, 0},
        {D(0, 1, 0), D(0, 1, 0), 0, 0, 0, 0},
        {D(3, 1, 1330), D(3, 1, 1200), 0, 0, 0, 130},
        {D(3, 1, 1200), D(3, 1, 1330), 0, 0, 0, -130},  // negative: every field negated
        {D(5, 2, 0), D(3, 1, 0), 2, 3, 0, 0},  // 62 days: whole months counted from January
    };
    for (const auto& c : aCases)
    {
        // The first date less the second. 62 days exceed January and February together (59), which
        // leaves 2 months and 3 days, although the dates lie in April and June.
        const Season_tDate r = Season_GetDateDifference(&c.a, &c.b);
        EXPECT_EQ(r.iMonth, c.iMonth) << Str(c.a) << " - " << Str(c.b);
        EXPECT_EQ(r.iDay, c.iDay) << Str(c.a) << " - " << Str(c.b);
        EXPECT_EQ(r.iYear, c.iYear);
        EXPECT_EQ(r.iTime24, c.iTime) << Str(c.a) << " - " << Str(c.b);
    }
    // 31 days from January 1: 31 days, not one month.
    Season_tDate a = D(1, 1, 0), b = D(0, 1, 0);
    // A month is taken off only when the days exceed it, and 31 do not exceed January's 31.
    EXPECT_EQ(Season_GetDateDifference(&a, &b).iDay, 31);
    EXPECT_EQ(Season_GetDateDifference(&a, &b).iMonth, 0);
    // Across years.
    a.iYear = 3;
    EXPECT_EQ(Season_GetDateDifference(&a, &b).iYear, 2);
}

TEST_F(SeasonTest, SearchesOfTheSchedule)
{
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    // Listed in order of date and time, as the searches walk forward from a given game to the
    // next.
    SetSchedule(s, {
                       G(3, 1, 1305, 1, 2, 3, 1),  // 0, played
                       G(3, 1, 1905, 3, 4),        // 1
                       G(3, 2, 1905, 1, 2),        // 2
                       G(3, 2, 2005, 5, 6),        // 3
                       G(3, 3, 0, 30, 31),         // 4: the All-Star game
                       G(3, 4, 1305, 2, 1),        // 5
                   });
    const Season_tDate apr1 = D(3, 1, 0), apr2 = D(3, 2, 0), apr2Late = D(3, 2, 1905);
    // Inclusive or not at the end key.
    EXPECT_EQ(Season_GetNextGameInDateRange(&apr1, &apr2Late, &s->aSchedule[1], 1, 0),
              &s->aSchedule[2]);
    // The search starts behind the game passed in, and game 2 begins exactly at the end key, so
    // the fourth argument alone decides whether it is found.
    EXPECT_EQ(Season_GetNextGameInDateRange(&apr1, &apr2Late, &s->aSchedule[1], 0, 0), nullptr);
    // The last argument 1 passes over played games, so game 0 is skipped for game 1. April 2 at
    // time 0 ends the range before that day's games.
    EXPECT_EQ(Season_GetNextGameInDateRange(&apr1, &apr2, nullptr, 1, 1), &s->aSchedule[1]);
    EXPECT_EQ(_GetNextGameInDateRange(&apr2, &apr2Late, nullptr, 1, 0), &s->aSchedule[2]);
    // A bare date covers its whole day; a time starts the search there and ends it there.
    EXPECT_EQ(Season_GetNextGameForDate(&apr2, nullptr, 5), &s->aSchedule[3]);
    const Season_tDate apr1At1300 = D(3, 1, 1300);
    // Club 1 plays at 1305, five minutes later, and a date with a time matches that time alone.
    // Club -1, any club, finds nothing either.
    EXPECT_EQ(Season_GetNextGameForDate(&apr1At1300, nullptr, 1), nullptr);
    EXPECT_EQ(Season_GetNextGameForDate(&apr1At1300, nullptr, -1), nullptr);
    const Season_tDate apr1At1305 = D(3, 1, 1305);
    // Played games are found too, and a club counts whether it visits or, like club 2 here, is at
    // home.
    EXPECT_EQ(Season_GetNextGameForDate(&apr1At1305, nullptr, 2), &s->aSchedule[0]);
    EXPECT_EQ(Season_GetNextGameForDate(&apr1, &s->aSchedule[0], -1), &s->aSchedule[1]);
    // The All-Star game belongs to every club.
    const Season_tDate apr3 = D(3, 3, 0);
    EXPECT_EQ(Season_GetNextGameForDate(&apr3, nullptr, 17), &s->aSchedule[4]);
    // Unplayed games up to and including a game.
    const Season_tDate apr4 = D(3, 4, 2400);
    // Games 1, 2 and 3 count and game 0 is left out as played. With no game given the count runs
    // to the end of the range, All-Star game included.
    EXPECT_EQ(_GetCountOfGamesIncludingMatchup(&apr1, &apr4, &s->aSchedule[3]), 3);
    EXPECT_EQ(_GetCountOfGamesIncludingMatchup(&apr1, &apr4, nullptr), 5);
    // The flip swaps the unplayed games only.
    Season_FlipSchedule();
    EXPECT_EQ(s->aSchedule[0].iVisitTeam, 1);
    EXPECT_EQ(s->aSchedule[1].iVisitTeam, 4);
    EXPECT_EQ(s->aSchedule[1].iHomeTeam, 3);
}

TEST_F(SeasonTest, SeriesLengthAndGameNumber)
{
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    // Clubs 1 and 2 meet Monday and Tuesday at 2's park, Wednesday at 1's; 3 and 4 play too.
    SetSchedule(s, {
                       G(4, 5, 1905, 1, 2, 4, 2),  // Monday, played
                       G(4, 5, 1905, 3, 4),
                       G(4, 6, 1905, 1, 2),
                       G(4, 7, 1305, 2, 1),
                       G(4, 8, 1905, 2, 1),
                       G(4, 9, 1905, 1, 7),
                   });
    // A series is a run of games between the same visitor and host, so the move to club 1's park
    // on Wednesday starts a new one at number 1. Monday's played game still counts, and the game
    // of clubs 3 and 4 in between does not break the run. On day 9 club 1 visits club 7, so 1 at 2
    // gives length and number 0.
    const struct
    {
        int iVisit, iHome, iMonth, iDay, iLength, iNumber;
    } aCases[] = {
        {1, 2, 4, 5, 2, 1}, {1, 2, 4, 6, 2, 2}, {2, 1, 4, 7, 2, 1},
        {2, 1, 4, 8, 2, 2}, {3, 4, 4, 5, 1, 1}, {1, 2, 4, 9, 0, 0},
    };
    for (const auto& c : aCases)
    {
        const Season_tDate d = D(c.iMonth, c.iDay, 0);
        // A number no series can have, so a result left unwritten would show.
        int iNumber = -5;
        EXPECT_EQ(Season_GetSeriesLength(c.iVisit, c.iHome, &d, &iNumber), c.iLength)
            << c.iVisit << "@" << c.iHome << " " << c.iDay;
        EXPECT_EQ(iNumber, c.iNumber) << c.iVisit << "@" << c.iHome << " " << c.iDay;
    }
    const Season_tDate d = D(4, 5, 0);
    // The game number is optional: null asks for the length alone.
    EXPECT_EQ(Season_GetSeriesLength(1, 2, &d, nullptr), 2);
}

TEST_F(SeasonTest, LocalStartTimesFromTheHomeParksZone)
{
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    // The schedule is kept in Eastern time; each zone further west takes off 100, down to 300 for
    // 'P'. An unknown letter leaves the time as it is.
    const struct
    {
        int iHome;
        uint8_t cZone;
        int iLocal;
    } aCases[] = {{12, 'E', 1905}, {7, 'C', 1805}, {8, 'M', 1705}, {2, 'P', 1605}, {9, 'X', 1905}};
    for (const auto& c : aCases)
    {
        Stats_TeamDB_GetTeam(c.iHome)->cTIME_ZONE = c.cZone;
        const Season_tMatchup m = G(5, 10, 1905, 20, c.iHome);
        EXPECT_EQ(_LocalTime(&m), c.iLocal) << c.cZone;
    }
    // The game's date for the announcer: the current game's, in local time; else today.
    SetSchedule(s, {G(5, 10, 2205, 20, 2)});
    // With no current game the very pointer of today's date comes back.
    EXPECT_EQ(Season_GetGameDate(), Season_GetDate());
    // Despite the name this is an index into the schedule, and 0 is its first game, not a null.
    // Club 2 still has zone 'P' from the loop above, so 2205 becomes 1905.
    s->pCurrentMatchup = 0;
    EXPECT_EQ(Season_GetGameDate()->iTime24, 1905);
    EXPECT_EQ(Season_GetGameDate()->iDay, 10);
}
