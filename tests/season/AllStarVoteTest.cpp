// The All-Star vote step by step, who is rated and when, and the squads drawn for clubs 30 and
// 31 (fewer eligible players than places; the sample league's full squads).

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "src/season/AllStar.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsGTDB.h"
#include "tests/season/SeasonFixture.h"

namespace
{
class AllStarVoteTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        m_pSeason = SeasonTest_Start(162);
        ASSERT_NE(m_pSeason, nullptr);
        // The All-Star game on July 15; today is June 1, before the break.
        Season_tMatchup& m = m_pSeason->aSchedule[0];
        m.date = {2, 6, 15, 1, 1900};
        m.iVisitTeam = 30;
        m.iHomeTeam = 31;
        m_pSeason->iScheduleLength = 1;
        m_pSeason->todaysDate = {3, 5, 1, 1, 1200};
        _seasonCBHInfo.iAllStarState = _kNull_AllStarState;
    }

    void TearDown() override
    {
        Lineup_Init2(-1, nullptr, -1, nullptr);
        SeasonTest::TearDown();
    }

    static Stats_tDBForm Hitter(int iID, int iTeam, int iPos)
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, iPos);
        p.s8GEN_RATING = 80;
        p.s16STAT_H = int16_t(40 + iID % 7);
        p.s8STAT_HR = int8_t(10 + iID % 5);
        p.s16STAT_RBI = 30;
        p.s16STAT_R = 30;
        return p;
    }

    static Stats_tDBForm Pitcher(int iID, int iTeam, char cRole)
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, 1);
        p.cPITCH_ROLE = cRole;
        p.s8GEN_RATING = 75;
        p.s8PSTAT_W = 6;
        p.s8PSTAT_SV = cRole == 'C' ? 15 : 0;
        p.s16PSTAT_IP_ = cRole == 'S' ? 80 : 30;
        p.s16PSTAT_ER = 25;
        p.s16PSTAT_SO = 90;
        return p;
    }

    static std::map<int, int> Ratings()
    {
        std::map<int, int> m;
        for (Stats_tDBForm** pp =
                 Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
             pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
            m[(*pp)->s16GENERAL_ID] = (*pp)->s16GEN_ALLSTAR_RATING;
        return m;
    }

    static void ClearRatings(int iRating = 0)
    {
        for (Stats_tDBForm** pp =
                 Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
             pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
            (*pp)->s16GEN_ALLSTAR_RATING = int16_t(iRating);
    }

    // Runs the vote from its start; answers the steps until it reported completion.
    static int Vote()
    {
        _seasonCBHInfo.iAllStarState = _kStartup_AllStarState;
        for (int n = 1; n <= 100; ++n)
            if (_RateTheAllStars() != 0)
                return n;
        return -1;
    }

    Season_tSeason* m_pSeason = nullptr;
};

// Clubs 0..15 are the National League, 16..29 the American.
TEST_F(AllStarVoteTest, TheVoteRatesEachLeagueSlotBySlotAndSortsByRating)
{
    std::vector<Stats_tDBForm> a = {Hitter(1, 0, 2),    Hitter(2, 3, 6),  Hitter(3, 12, 8),
                                    Pitcher(4, 5, 'S'), Hitter(5, 20, 3), Pitcher(6, 25, 'S'),
                                    Pitcher(7, 7, 'C'), Hitter(8, 18, 4), Hitter(9, 19, 5),
                                    Hitter(10, -1, 4),  Hitter(11, 2, 9), Hitter(12, 22, 7)};
    a[8].s8GEN_LEAGUE_DESIGNATION = 0;  // a minor leaguer
    a[9].s8GEN_RATING = 99;             // a free agent
    a[10].s8GEN_TIME_INJURED = 12;      // hurt
    ASSERT_TRUE(Load(a));
    Stats_GetPlayerByID(12)->s8GEN_TIME_LEFT_ON_DL = 15;  // on the disabled list

    _RateTheAllStars2();
    const std::map<int, int> onePass = Ratings();
    ClearRatings();
    // Start, then per league: its start, twelve slots, the end of the slots; then the finish.
    EXPECT_EQ(Vote(), 1 + 2 * 14 + 1);
    const std::map<int, int> voted = Ratings();
    for (int iID : {1, 2, 3, 4, 5, 6, 8})
    {
        EXPECT_GT(voted.at(iID), 0) << iID;
        // Hitters and starters are rated by the same formula both ways.
        EXPECT_EQ(voted.at(iID), onePass.at(iID)) << iID;
    }
    EXPECT_GT(voted.at(7), 0);  // the closer: the relief slot
    for (int iID : {9, 10, 11, 12})
        EXPECT_EQ(voted.at(iID), 0) << iID;
    // Once done the vote stays done, and the view is best first.
    EXPECT_EQ(_RateTheAllStars(), 1);
    int iLast = 1 << 30;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        EXPECT_LE((*pp)->s16GEN_ALLSTAR_RATING, iLast);
        iLast = (*pp)->s16GEN_ALLSTAR_RATING;
    }
    // A vote that was never started does nothing.
    _seasonCBHInfo.iAllStarState = _kNull_AllStarState;
    EXPECT_EQ(_RateTheAllStars(), 0);
}

// After the break, or with no All-Star game in the schedule, nobody is rated by either the
// vote or the one pass, and stored ratings stay.
TEST_F(AllStarVoteTest, NobodyIsRatedAfterTheBreakOrWithoutAnAllStarDay)
{
    ASSERT_TRUE(
        Load(std::vector<Stats_tDBForm>{Hitter(1, 0, 2), Hitter(2, 20, 6), Pitcher(3, 4, 'S')}));
    const struct
    {
        const char* pszWhat;
        Season_tDate today;
        int iScheduleLength;
    } aCases[] = {
        {"the day after the game", {3, 6, 16, 1, 1200}, 1},
        {"late in the season", {3, 8, 1, 1, 1200}, 1},
        {"no All-Star game", {3, 5, 1, 1, 1200}, 0},
    };
    for (const auto& c : aCases)
    {
        m_pSeason->todaysDate = c.today;
        m_pSeason->iScheduleLength = c.iScheduleLength;
        ClearRatings(123);
        _RateTheAllStars2();
        EXPECT_EQ(Vote(), 30) << c.pszWhat;
        for (const auto& [iID, iRating] : Ratings())
            EXPECT_EQ(iRating, 123) << c.pszWhat << ", player " << iID;
    }
}

// The copies of a side: their IDs, each checked for the squad's club.
std::multiset<int> SquadOf(int iSide, int iTeam)
{
    std::multiset<int> ids;
    Stats_GTDB_Open(-1, -1);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        if ((*pp)->s8GEN_SIDE_IN_GAME != iSide)
            continue;
        EXPECT_EQ((*pp)->s8GEN_TEAMINX, iTeam);
        ids.insert((*pp)->s16GENERAL_ID);
    }
    Stats_GTDB_Close(0);
    return ids;
}

// Nine eligible National Leaguers (and some who are not) make a squad of nine, nobody twice.
TEST_F(AllStarVoteTest, FewerThanTwentyFiveEligibleMakeASmallerSquad)
{
    std::vector<Stats_tDBForm> a;
    for (int i = 0; i < 9; ++i)
        a.push_back(i < 3 ? Pitcher(i + 1, i, i == 0 ? 'S' : 'M') : Hitter(i + 1, i, 2 + i % 8));
    a.push_back(Hitter(20, 20, 2));  // American League
    a.push_back(Hitter(21, 1, 3));
    a.back().s8GEN_TIME_INJURED = 5;
    a.push_back(Hitter(22, -1, 4));  // free agent
    ASSERT_TRUE(Load(a));
    Stats_GTDB_Clear();
    Season_MakeAllStarTeam(GEvt_VisitTeam, 30);
    const std::multiset<int> squad = SquadOf(GEvt_VisitTeam, 30);
    EXPECT_EQ(squad, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Stats_GTDB_GetCopyCnt(), 9u);
    // Rated on the way, as a season is active.
    for (int iID = 1; iID <= 9; ++iID)
        EXPECT_GT(Stats_GetPlayerByID(iID)->s16GEN_ALLSTAR_RATING, 0) << iID;
}

// The sample league fills both squads: 25 each, nine pitchers, every infield position, nobody
// twice, each from his own league.
TEST_F(AllStarVoteTest, TheSampleLeaguesSquadsAreTwentyFiveByPosition)
{
    LoadSampleLeague();
    Stats_GTDB_Clear();
    Season_MakeAllStarTeam(GEvt_VisitTeam, 30);
    Season_MakeAllStarTeam(GEvt_HomeTeam, 31);
    for (int iSide : {0, 1})
    {
        const int iTeam = 30 + iSide;
        SCOPED_TRACE(iTeam);
        const std::multiset<int> squad = SquadOf(iSide, iTeam);
        ASSERT_EQ(squad.size(), 25u);
        EXPECT_EQ(std::set<int>(squad.begin(), squad.end()).size(), 25u);
        int nPitchers = 0, nStarters = 0;
        std::set<int> positions;
        for (int iID : squad)
        {
            const Stats_tDBForm* p = Stats_GetPlayerByID(iID);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->s8GEN_TEAMINX < 16, iSide == 0) << iID;
            nPitchers += p->s8GEN_POSITION == 1 ? 1 : 0;
            nStarters += p->s8GEN_POSITION == 1 && p->cPITCH_ROLE == 'S' ? 1 : 0;
            positions.insert(p->s8GEN_POSITION);
        }
        EXPECT_EQ(nPitchers, 9);
        EXPECT_GE(nStarters, 2);
        EXPECT_LE(nStarters, 7);
        for (int iPos = 2; iPos <= 6; ++iPos)
            EXPECT_TRUE(positions.count(iPos)) << iPos;
    }
}
}  // namespace
