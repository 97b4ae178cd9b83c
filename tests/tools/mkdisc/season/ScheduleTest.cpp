// The sample schedules: every member is a valid schedule file the season accepts, with the
// shape the disc promises.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "src/season/Season.h"
#include "tools/mkdisc/league/League.h"
#include "tools/mkdisc/season/Schedule.h"

namespace
{
// The league is generated on the first call and kept, so all tests build from the same clubs and
// the returned reference stays valid.
const std::vector<Stats_tTeamDBForm>& Teams()
{
    static const std::vector<Stats_tTeamDBForm> teams =
        MkLeague_Generate(MKLEAGUE_DEFAULT_SEED).aTeams;
    return teams;
}

constexpr int _aDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Months count from 0 and days from 1, in a year without a leap day: April 1 is month 3, day 1,
// giving 31 + 28 + 31 + 1 = 91.
int DayOfYear(const Season_tDate& d)
{
    int n = d.iDay;
    for (int m = 0; m < d.iMonth; ++m)
        n += _aDaysInMonth[m];
    return n;
}

// Teams 30 and 31 lie outside the clubs 0-29, which is what sets this game apart.
bool IsAllStar(const Season_tMatchup& m)
{
    return m.iVisitTeam == 30 && m.iHomeTeam == 31;
}
}  // namespace

TEST(ScheduleTest, EveryMemberGivesEachClubItsGamesHalfAtHomeOncePerDay)
{
    for (int i = 0; i < SEASON_LENGTH_CNT; ++i)
    {
        const int N = _aScheduleGameCnt[i];
        SCOPED_TRACE(_aScheduleFileNames[i]);
        const std::vector<Season_tMatchup> games = MkSchedule_Build(Teams(), N);
        // Each game serves two clubs, so 30 clubs with N games need 30 * N / 2, plus the All-Star
        // game: 2431 for N = 162.
        ASSERT_EQ(games.size(), size_t(30 * N / 2 + 1));

        // The file is one the season accepts.
        const std::vector<uint8_t> file = MkSchedule_File(games);
        // The same object serves every pass, so parsing must replace the length left by the
        // schedule before.
        static Season_tSeason s;
        ASSERT_TRUE(
            Season_ParseSchedule(&s, _aScheduleFileNames[i], file.data(), uint32_t(file.size())));
        EXPECT_EQ(s.iScheduleLength, int(games.size()));

        std::map<int, int> played, home;
        std::set<std::pair<int, int>> clubDays;
        // Start values no real day can have: 999 is past any day of the year and 0 is before the
        // first.
        int iAllStarDay = -1, iFirst = 999, iLast = 0;
        std::map<int, int> gamesOnDay;
        for (size_t k = 0; k < games.size(); ++k)
        {
            const Season_tMatchup& m = games[k];
            if (k > 0)
            {
                // Equal keys are allowed, since many games share a day.
                EXPECT_LE(Season_DateKey(games[k - 1].date), Season_DateKey(m.date));
            }
            const int d = DayOfYear(m.date);
            // The weekday follows the date in a year starting on a Wednesday.
            EXPECT_EQ(m.date.iDayOfWeek, (MKSCHEDULE_JAN1_WEEKDAY + d - 1) % 7);
            // Counted before the All-Star game is skipped, because the check that it is alone on
            // its day needs it included.
            ++gamesOnDay[d];
            if (IsAllStar(m))
            {
                // Still -1 only if no earlier All-Star game was seen, so a second one fails here.
                EXPECT_EQ(iAllStarDay, -1);
                iAllStarDay = d;
                continue;
            }
            ASSERT_LT(m.iVisitTeam, 30);
            ASSERT_LT(m.iHomeTeam, 30);
            ASSERT_NE(m.iVisitTeam, m.iHomeTeam);
            iFirst = std::min(iFirst, d);
            iLast = std::max(iLast, d);
            ++played[m.iVisitTeam];
            ++played[m.iHomeTeam];
            ++home[m.iHomeTeam];
            // The insert reports false when the pair is already there, which rules out two games
            // for a club on one day.
            EXPECT_TRUE(clubDays.insert({m.iVisitTeam, d}).second) << "club twice on day " << d;
            EXPECT_TRUE(clubDays.insert({m.iHomeTeam, d}).second) << "club twice on day " << d;
        }
        for (int c = 0; c < 30; ++c)
        {
            EXPECT_EQ(played[c], N) << "club " << c;
            // Home games add up to 15 * N over the 30 clubs, so this can hold only for an even N.
            EXPECT_EQ(home[c], N / 2) << "club " << c;
        }
        // The All-Star game is alone on its day, with no game the day before or after, and lies
        // in the middle of the span.
        ASSERT_GT(iAllStarDay, 0);
        EXPECT_EQ(gamesOnDay[iAllStarDay], 1);
        EXPECT_EQ(gamesOnDay.count(iAllStarDay - 1), 0u);
        EXPECT_EQ(gamesOnDay.count(iAllStarDay + 1), 0u);
        // For example, a season from day 91 to 271 with the game on day 196 gives 105 / 180, about
        // 0.58.
        const double fAt = double(iAllStarDay - iFirst) / double(iLast - iFirst);
        EXPECT_GT(fAt, 0.4);
        EXPECT_LT(fAt, 0.7);
    }
}

TEST(ScheduleTest, TheFullSeasonHasTheShapeOfARealOne)
{
    const std::vector<Season_tMatchup> games = MkSchedule_Build(Teams(), 162);
    const std::vector<Stats_tTeamDBForm>& t = Teams();
    std::map<int, int> div, inter, offDays;
    std::map<int, std::set<int>> daysPlayed;
    int iFirst = 999, iLast = 0;
    for (const Season_tMatchup& m : games)
    {
        const int d = DayOfYear(m.date);
        if (IsAllStar(m))
        {
            EXPECT_EQ(m.date.iMonth, 6);  // mid-July
            EXPECT_GE(m.date.iDay, 8);
            EXPECT_LE(m.date.iDay, 22);
            continue;
        }
        iFirst = std::min(iFirst, d);
        iLast = std::max(iLast, d);
        const Stats_tTeamDBForm& v = t[m.iVisitTeam];
        const Stats_tTeamDBForm& h = t[m.iHomeTeam];
        // Both clubs get the game in their tallies. The first letter of aDIVISION decides inter;
        // div needs both letters equal, and a game in the same league but another division adds to
        // neither.
        for (int c : {int(m.iVisitTeam), int(m.iHomeTeam)})
        {
            daysPlayed[c].insert(d);
            if (v.aDIVISION[0] != h.aDIVISION[0])
                ++inter[c];
            else if (v.aDIVISION[1] == h.aDIVISION[1])
                ++div[c];
        }
        // Eastern times: a 1905 or 1305 local start moved by the home park's zone.
        const int iOffset = h.cTIME_ZONE == 'P' ? 300 : h.cTIME_ZONE == 'C' ? 100 : 0;
        // Times are written as HHMM, so whole hours can be subtracted directly: 2205 at a 'P' park
        // is 1905 local.
        const int iLocal = m.date.iTime24 - iOffset;
        EXPECT_TRUE(iLocal == 1905 || iLocal == 1305) << m.date.iTime24;
        // Days 0 and 6 must be afternoon games; on the other days either start is accepted.
        if (m.date.iDayOfWeek == 0 || m.date.iDayOfWeek == 6)
        {
            EXPECT_EQ(iLocal, 1305);
        }
    }
    // Opening near April 1, the last games near September 28.
    EXPECT_NEAR(iFirst, 91, 3);
    // Day 271 is September 28: 243 days through August plus 28.
    EXPECT_NEAR(iLast, 271, 3);
    for (int c = 0; c < 30; ++c)
    {
        SCOPED_TRACE(c);
        // Integer arithmetic makes the bounds 56 and 81 games.
        EXPECT_GE(div[c], 162 * 35 / 100);
        EXPECT_LE(div[c], 162 * 50 / 100);
        EXPECT_GE(inter[c], 15);
        EXPECT_LE(inter[c], 18);
        // Days in the span, both ends included, less the days the club played: 181 - 162 = 19 for
        // days 91 to 271. The All-Star day counts as off.
        const int iOff = (iLast - iFirst + 1) - int(daysPlayed[c].size());
        EXPECT_GE(iOff, 15);
        EXPECT_LE(iOff, 25);
    }
}

TEST(ScheduleTest, FullSeasonSeriesRunTwoToFourGames)
{
    // A series: a club's consecutive games against one opponent in the same roles.
    const std::vector<Season_tMatchup> games = MkSchedule_Build(Teams(), 162);
    for (int c = 0; c < 30; ++c)
    {
        int iLength = 0, iVisit = -1, iHome = -1;
        for (const Season_tMatchup& m : games)
        {
            if (m.iVisitTeam != c && m.iHomeTeam != c)
                continue;
            // Both roles must match, so a return visit between the same two clubs starts a new
            // series.
            if (m.iVisitTeam == iVisit && m.iHomeTeam == iHome)
            {
                ++iLength;
                continue;
            }
            // The length is 0 before the club's first game, when there is no finished series to
            // check.
            if (iLength > 0)
            {
                EXPECT_GE(iLength, 2) << "club " << c;
                EXPECT_LE(iLength, 4) << "club " << c;
            }
            iLength = 1;
            iVisit = m.iVisitTeam;
            iHome = m.iHomeTeam;
        }
    }
}
