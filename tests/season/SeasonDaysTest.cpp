// The season's days: clinching and tie-breaks over hand-set records, and the simulation driver's
// steps over a hand-made schedule.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/core/util/CallLog.h"
#include "src/game/Stadium.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/core/input/Con.h"
#include "src/season/PostSeason.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonRoster.h"
#include "src/season/Simulation.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsTeamAccess.h"
#include "tests/movie/SampleMovie.h"
#include "tests/season/SeasonFixture.h"

namespace
{
class SeasonDaysTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        Sim_Close();
        m_pSeason = SeasonTest_Start(162);
        ASSERT_NE(m_pSeason, nullptr);
        _seasonCBHInfo.iSimulationState = _kNoSimulation;
        _seasonCBHInfo.iSimWarning = _kNo_SimWarning;
        _seasonCBHInfo.bCheckHumanTeams = 0;
        _seasonCBHInfo.bPostSeasonSafety = 0;
    }

    void TearDown() override
    {
        Rand_SetScript(nullptr, 0);
        _seasonCBHInfo.iSimulationState = _kNoSimulation;
        MovieHarness::Stop();
        SeasonTest::TearDown();
    }

    static void Record(int iTeam, int iWins, int iLosses, int8_t cMark = 0)
    {
        Stats_pTeamDB[iTeam].s16STAT_W = int16_t(iWins);
        Stats_pTeamDB[iTeam].s16STAT_L = int16_t(iLosses);
        Stats_pTeamDB[iTeam].s8CLINCHED = cMark;
    }

    // A game on a day of April at 1 pm; scores 0-0 leave it unplayed.
    void Game(int iDay, int iVisit, int iHome, int iVisitScore = 0, int iHomeScore = 0)
    {
        Season_tMatchup& m = m_pSeason->aSchedule[m_pSeason->iScheduleLength++];
        m.date = {int8_t(iDay % 7), 3, int8_t(iDay), 1, 1300};
        m.iVisitTeam = uint8_t(iVisit);
        m.iHomeTeam = uint8_t(iHome);
        m.iVisitingScore = int8_t(iVisitScore);
        m.iHomeScore = int8_t(iHomeScore);
    }

    void MakeHuman(int iTeam)
    {
        m_pSeason->choices.iPlayerCnt = 1;
        m_pSeason->aTeamList[0].iTeamInx = iTeam;
    }

    Season_tSeason* m_pSeason = nullptr;
};

// National League West is clubs 0..4, Central 5..10, East 11..15.
TEST_F(SeasonDaysTest, ClubsClinchOnceNoRivalCanCatchThem)
{
    struct Case
    {
        const char* pszWhat;
        int iGameCnt;
        int iWins, iLosses;            // club 0
        int iRivalWins, iRivalLosses;  // club 1; every other National League club 0-9
        int8_t cLeaderMark;            // club 0's mark before the check
        int iTeam;                     // the club checked
        int8_t cExpected;
    };
    const Case aCases[] = {
        {"a 95-60 leader against an 85-70 rival: division clinched", 162, 95, 60, 85, 70, 0, 0,
         'x'},
        {"at 90-60 the rival can still catch him: 19 games left, margin 15", 162, 90, 60, 85, 70, 0,
         0, 0},
        {"at exactly half the games nobody is checked", 10, 5, 0, 0, 9, 0, 0, 0},
        {"one game more and he is", 10, 6, 0, 0, 9, 0, 0, 'x'},
        {"the wild card behind a division already clinched", 10, 8, 0, 7, 1, 'x', 1, 'y'},
        {"the wild card while the division is still open", 10, 8, 0, 7, 1, 0, 1, 'z'},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        m_pSeason->iGameCnt = c.iGameCnt;
        for (int i = 0; i < 16; ++i)
            Record(i, 0, 9);
        Record(0, c.iWins, c.iLosses, c.cLeaderMark);
        Record(1, c.iRivalWins, c.iRivalLosses);
        _CheckForClinch(c.iTeam);
        EXPECT_EQ(Stats_pTeamDB[c.iTeam].s8CLINCHED, c.cExpected);
    }
}

TEST_F(SeasonDaysTest, TiesAreBrokenHeadToHeadThenForHumanClubs)
{
    Game(1, 2, 3, 5, 2);  // club 2 wins at 3
    Game(2, 3, 2, 4, 1);  // club 3 wins at 2
    Game(3, 4, 2, 0, 0);  // unplayed: counts for nobody
    EXPECT_EQ(_GetTeamVsTeamWins(2, 3), 0);
    EXPECT_EQ(_GetTeamVsTeamWins(2, 2), 0);
    Stats_tTeamDBForm* apList[3] = {&Stats_pTeamDB[2], &Stats_pTeamDB[3], nullptr};
    _SortTeamsVsTeams(apList);
    EXPECT_EQ(apList[0]->s8INDEX, 2);  // a split keeps the order
    MakeHuman(3);
    _SortTeamsVsTeams(apList);
    EXPECT_EQ(apList[0]->s8INDEX, 3);  // a human club first among equals
    Game(4, 2, 3, 3, 1);               // club 2 takes the series
    EXPECT_EQ(_GetTeamVsTeamWins(2, 3), 1);
    EXPECT_EQ(_GetTeamVsTeamWins(3, 2), -1);
    _SortTeamsVsTeams(apList);
    EXPECT_EQ(apList[0]->s8INDEX, 2);
    Stats_tTeamDBForm* apOne[2] = {&Stats_pTeamDB[4], nullptr};
    _SortTeamsVsTeams(apOne);
    EXPECT_EQ(apOne[0]->s8INDEX, 4);
    EXPECT_EQ(_GetTeamCntInList(apList), 2);
}

// The running states over a range without an unplayed game go straight to their end states.
TEST_F(SeasonDaysTest, ARangeWithoutGamesEndsTheSimulation)
{
    Game(1, 2, 3, 5, 2);
    _seasonCBHInfo.endDate = {0, 3, 20, 1, 2359};
    const struct
    {
        uint8_t iFrom, iTo;
    } aCases[] = {{_kSimulateToThisGame, _kEndSimulationWithAGame1},
                  {_kSimulateThruThisGame, _kSimulateThisGame},
                  {_kSimulateToBoxScore, _kEndSimulationWithABoxScore},
                  {_kSimulateThisGame, _kEndSimulation1},
                  {_kNoSimulation, _kNoSimulation}};
    for (const auto& c : aCases)
    {
        _seasonCBHInfo.iSimulationState = c.iFrom;
        _NextSimulationState();
        EXPECT_EQ(_seasonCBHInfo.iSimulationState, c.iTo) << int(c.iFrom);
    }
    // The end of a simulation after the postseason started shows its prompt once.
    _seasonCBHInfo.iSimulationState = _kEndSimulation1;
    _seasonCBHInfo.bPostSeasonSafety = 1;
    CallLog_Clear();
    _EndSimulationState();
    EXPECT_TRUE(CallLog_Contains("Season postseason prompt"));
    EXPECT_EQ(_seasonCBHInfo.bPostSeasonSafety, 0);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
    EXPECT_EQ(_seasonCBHInfo.bCheckForNoMoreHumanGames, 1);
}

TEST_F(SeasonDaysTest, AnotherHumanClubsGameStopsTheSimulation)
{
    Game(1, 5, 6);
    MakeHuman(5);
    _seasonCBHInfo.endDate = {0, 3, 20, 1, 2359};
    _seasonCBHInfo.bCheckHumanTeams = 1;
    _seasonCBHInfo.iCurrentTeamInx = 7;
    _seasonCBHInfo.iSimulationState = _kSimulateToBoxScore;
    _NextSimulationState();
    EXPECT_EQ(_seasonCBHInfo.iSimWarning, _kHumanTeam_SimWarning);
    EXPECT_EQ(m_pSeason->aSchedule[0].iVisitingScore + m_pSeason->aSchedule[0].iHomeScore, 0);
    // The screens' own club never stops it: the game is tried, and one that cannot be simulated
    // (no tables here) stops the driver instead of being tried again.
    _seasonCBHInfo.iSimWarning = _kNo_SimWarning;
    _seasonCBHInfo.iCurrentTeamInx = 5;
    _seasonCBHInfo.bDialogIsOpen = 1;
    _NextSimulationState();
    EXPECT_EQ(_seasonCBHInfo.iSimWarning, _kNo_SimWarning);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);
    EXPECT_EQ(m_pSeason->pLastSimMatchup, 0);
}

TEST_F(SeasonDaysTest, ASimulatedAllStarGameIsNeverTied)
{
    Game(1, 30, 31);
    _seasonCBHInfo.endDate = {0, 3, 20, 1, 2359};
    _seasonCBHInfo.iSimulationState = _kSimulateToBoxScore;
    const int aiDraws[] = {5, 5};  // home, then visitors
    Rand_SetScript(aiDraws, 2);
    _NextSimulationState();
    EXPECT_EQ(m_pSeason->aSchedule[0].iHomeScore, 6);
    EXPECT_EQ(m_pSeason->aSchedule[0].iVisitingScore, 5);
    EXPECT_EQ(Rand_ScriptLeft(), 0);
}

// A hurt free agent whose injury days count the days of recovery.
Stats_tDBForm* _HurtFreeAgent(SeasonTest* pTest)
{
    Stats_tDBForm p = StatsTest::MakePlayer(500, -1, 4);
    p.s8GEN_TIME_INJURED = 100;
    EXPECT_TRUE(pTest->Load(std::vector<Stats_tDBForm>{p}));
    return Stats_GetPlayerByID(500);
}

TEST_F(SeasonDaysTest, TheCalendarMovesByMonthAndDay)
{
    Stats_tDBForm* pHurt = _HurtFreeAgent(this);
    ASSERT_NE(pHurt, nullptr);
    m_pSeason->todaysDate = {2, 3, 3, 1, 1300};
    Season_tDate next = {4, 3, 5, 1, 1900};
    _AdjustDate(&next);
    EXPECT_EQ(m_pSeason->todaysDate.iDay, 5);
    EXPECT_EQ(pHurt->s8GEN_TIME_INJURED, 98);
    // Exactly a month later is another day.
    Season_tDate month = {0, 4, 5, 1, 1900};
    _AdjustDate(&month);
    EXPECT_EQ(m_pSeason->todaysDate.iMonth, 4);
    EXPECT_EQ(pHurt->s8GEN_TIME_INJURED, 68);
    // The same day again: nothing.
    _AdjustDate(&month);
    EXPECT_EQ(pHurt->s8GEN_TIME_INJURED, 68);
}

// One recovery per day passed, counted on a hurt player's days.
TEST_F(SeasonDaysTest, EachDayPassedHealsOnce)
{
    Stats_tDBForm* pHurt = _HurtFreeAgent(this);
    ASSERT_NE(pHurt, nullptr);
    struct Case
    {
        int8_t iMonth, iDay;
        int nHeals;
    };
    const Case aCases[] = {{3, 4, 1}, {3, 5, 2}, {3, 9, 6}, {4, 3, 30}, {3, 3, 0}};
    for (const Case& c : aCases)
    {
        m_pSeason->todaysDate = {2, 3, 3, 1, 1300};
        pHurt->s8GEN_TIME_INJURED = 100;
        const Season_tDate next = {4, c.iMonth, c.iDay, 1, 1900};
        _AdjustDate(&next);
        EXPECT_EQ(100 - pHurt->s8GEN_TIME_INJURED, c.nHeals) << int(c.iMonth) << "/" << int(c.iDay);
    }
}

// Players of the week are named on Mondays of the regular season, once the first club has six
// games, and only in a season of at least 80 games.
TEST_F(SeasonDaysTest, PlayersOfTheWeekNeedALongEnoughSeason)
{
    struct Case
    {
        int iGameCnt, iFirstGames;
        int8_t iDayOfWeek;
        bool bNamed;
    };
    const Case aCases[] = {
        {162, 6, 1, true},  {80, 6, 1, true},   {40, 6, 1, false},
        {162, 5, 1, false}, {162, 6, 2, false},
    };
    // One batter in the National League, one in the American.
    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{MakePlayer(1, 4, 5), MakePlayer(2, 20, 5)}));
    for (const Case& c : aCases)
    {
        m_pSeason->iGameCnt = c.iGameCnt;
        m_pSeason->todaysDate = {int8_t(c.iDayOfWeek - 1), 4, 5, 1, 1300};
        Stats_pTeamDB[0].s16STAT_G = int16_t(c.iFirstGames);
        Season_ClearNewsLog();
        const Season_tDate next = {c.iDayOfWeek, 4, 6, 1, 1300};
        _AdjustDate(&next);
        bool bNamed = false;
        for (const Season_tNews& n : SeasonTest_News())
            bNamed |= n.iType == Season_kNews_PlayerWeekNL || n.iType == Season_kNews_PlayerWeekAL;
        EXPECT_EQ(bNamed, c.bNamed) << c.iGameCnt << " games, first club " << c.iFirstGames
                                    << ", day of week " << int(c.iDayOfWeek);
    }
}

// After the last regular-season game the postseason starts once, however often the pipeline runs
// for that day.
TEST_F(SeasonDaysTest, ThePostseasonStartsOnce)
{
    Game(1, 2, 3, 5, 2);
    GStats_ClearGame();
    Season_tMatchup last = m_pSeason->aSchedule[0];  // a copy: the schedule stays played
    Franchise_tFranchise* f = FranchiseTest_Use(SEASON_FIRST_YEAR);
    Stats_pTeamDB[29].s16GEN_EXPECTED_INCOME = 400;  // no wins: a quarter of the way to 0
    for (int iRun = 0; iRun < 2; ++iRun)
    {
        CallLog_Clear();
        f->aNumTeamWins[29] = -1;
        _ProcessPostGame(&last, &last.date, 0);
        // The postseason's start closes the books first (the clubs' wins stored), the incomes
        // among them.
        EXPECT_EQ(f->aNumTeamWins[29] != -1, iRun == 0) << "run " << iRun;
        EXPECT_EQ(Stats_pTeamDB[29].s16GEN_EXPECTED_INCOME, 300) << "run " << iRun;
        EXPECT_EQ(_seasonCBHInfo.bPostSeasonSafety, 1);
    }
}

// The user's own game: during the regular season the pipeline runs on the current matchup and
// the schedule screen follows; once the season is over the postseason prompt shows once.
TEST_F(SeasonDaysTest, AfterTheUsersGame)
{
    Game(1, 2, 3);
    Game(2, 3, 2);
    m_pSeason->pCurrentMatchup = 0;
    GStats_ClearGame();
    EXPECT_EQ(Season_PostGame(1), dmvsym_Season_Schedule_Menu);
    Preg_ShellGameSettings.nGameType = Preg_Franchise_GameType;
    EXPECT_EQ(Season_PostGame(0), dmvsym_Franchise_Schedule_Menu);
    Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
    // Afterwards the game goes to the postseason's current series, and the ladder's play menu
    // is the season's post-season menu.
    SeasonTest_SetOver(true);
    Tourney_StartPlayoffs(&m_pSeason->tournament, _tournyDescriptionSeed.aTeamList);
    m_pSeason->tournament.iCurrentBracket = 3;
    _seasonCBHInfo.bPostSeasonSafety = 1;
    CallLog_Clear();
    EXPECT_EQ(Season_PostGame(1), dmvsym_Season_MainPost_Menu);
    EXPECT_EQ(m_pSeason->tournament.aBrackets[3].iGamesPlayed, 1);
    EXPECT_TRUE(CallLog_Contains("Season postseason prompt"));
    EXPECT_EQ(_seasonCBHInfo.bPostSeasonSafety, 0);
    Tourney_Close();
}

// Release costs by the share of the season gone and the contract; who must be released.
TEST_F(SeasonDaysTest, ReleaseCostsAndWhoMustBeReleased)
{
    m_pSeason->endOfRegularSeason = {0, 8, 29, 1, 2359};  // 182 days after March 31
    const Season_tDate kMid = {1, 5, 30, 1, 1300};        // 91 days after March 31
    ASSERT_EQ(_dayInYear(&kMid) - _dayInYear(&m_pSeason->openningDate), 91);
    ASSERT_EQ(_dayInYear(&m_pSeason->endOfRegularSeason) - _dayInYear(&m_pSeason->openningDate),
              182);
    struct Case
    {
        const char* pszWhat;
        bool bMidSeason;
        int iSalary, iYears, iAge;
        float fCost;
        int bMust;
    };
    const Case aCases[] = {
        {"mid-season, one year at 10", true, 10, 1, 30, 3.75f, 1},
        {"mid-season, three years at 10", true, 10, 3, 30, 13.75f, 1},
        {"opening day: the whole salary's share", false, 10, 1, 30, 7.5f, 1},
        {"a 29-year-old never must be released", true, 10, 3, 29, 13.75f, 0},
        {"nor one whose release costs less than 1", true, 1, 1, 35, 0.375f, 0},
    };
    Stats_tDBForm p = MakePlayer(1, 4, 5);
    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{p}));
    Stats_tDBForm* pStats = Player(1);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        m_pSeason->todaysDate = c.bMidSeason ? kMid : m_pSeason->openningDate;
        pStats->s16GEN_SALARY = int16_t(c.iSalary);
        pStats->s8GEN_CONTRACT_LENGTH = int8_t(c.iYears);
        pStats->s8GEN_AGE = int8_t(c.iAge);
        EXPECT_FLOAT_EQ(Season_CalculateReleaseCost(pStats), c.fCost);
        EXPECT_EQ(Season_MustReleasePlayer(pStats), c.bMust);
    }
    // A season whose first and last days coincide costs nothing once under way.
    m_pSeason->endOfRegularSeason = m_pSeason->openningDate;
    m_pSeason->todaysDate = kMid;
    pStats->s8GEN_CONTRACT_LENGTH = 1;
    EXPECT_FLOAT_EQ(Season_CalculateReleaseCost(pStats), 0.0f);
    // Released: a free agent without backups, and the news says so.
    pStats->s16GEN_BACKUP_VS_RHP = 7;
    pStats->s8GEN_PERCENT_START_VS_RHP = 60;
    Season_ReleasePlayer2(pStats);
    EXPECT_EQ(pStats->s8GEN_TEAMINX, -1);
    EXPECT_EQ(pStats->s16GEN_BACKUP_VS_RHP, -1);
    EXPECT_EQ(pStats->s8GEN_PERCENT_START_VS_RHP, 0);
    const std::vector<Season_tNews> news = SeasonTest_News();
    ASSERT_FALSE(news.empty());
    EXPECT_EQ(news.back().iType, Season_kNews_Released);
}

// The user's game: the kind by the clubs' games played (162 games, half 81), day or night by the
// home park's local start, and the controllers and users by the human clubs.
TEST_F(SeasonDaysTest, StartingTheUsersGameFillsTheSetUp)
{
    struct Case
    {
        const char* pszWhat;
        int iVisitG, iHomeG;
        int16_t iTime;  // Eastern; club 0 plays in the Pacific zone
        int nHumans;    // 0 none, 1 the home club, 2 both
        int iKind, iConditions, iResult;
    };
    const Case aCases[] = {
        {"opening day", 0, 4, 1300, 0, GAME_GAMEKIND_OPENNING_DAY, 0, 0},
        {"last of the first half", 80, 95, 1300, 1, GAME_GAMEKIND_LAST_OF_FIRST_HALF, 0, 1},
        {"first half", 10, 12, 1959, 0, GAME_GAMEKIND_FIRST_HALF_SEASON, 0, 0},
        {"start of the second half", 81, 81, 2000, 2, GAME_GAMEKIND_START_OF_SECOND_HALF_SEASON, 1,
         1},
        {"second half", 100, 120, 2200, 0, GAME_GAMEKIND_SECOND_HALF_SEASON, 1, 0},
        {"six games left", 156, 158, 1300, 0, GAME_GAMEKIND_NEAR_PLAYOFFS, 0, 0},
        {"the last game", 161, 161, 1300, 0, GAME_GAMEKIND_NEAR_PLAYOFFS, 0, 0},
    };
    Game(1, 5, 0);
    m_pSeason->aTeamList[0] = {0, 3, 0, 0};
    m_pSeason->aTeamList[1] = {5, 7, 0, 0};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        Stats_pTeamDB[5].s16STAT_G = int16_t(c.iVisitG);
        Stats_pTeamDB[0].s16STAT_G = int16_t(c.iHomeG);
        m_pSeason->aSchedule[0].date.iTime24 = c.iTime;
        m_pSeason->choices.iPlayerCnt = int8_t(c.nHumans);
        Preg_tShellGameSettings& settings = Preg_ShellGameSettings;
        EXPECT_EQ(_StartAGame(&m_pSeason->aSchedule[0]), c.iResult);
        EXPECT_EQ(settings.nAwayTeamInx, 5);
        EXPECT_EQ(settings.nHomeTeamInx, 0);
        EXPECT_EQ(settings.iGameKind, c.iKind);
        EXPECT_EQ(settings.iGameConditions, c.iConditions);
        EXPECT_EQ(settings.nStadiumInx, StadiumDB_GetStadiumIndexByTeam(0));
        EXPECT_EQ(settings.iHomeUser, c.nHumans >= 1 ? 3 : -1);
        EXPECT_EQ(settings.iAwayUser, c.nHumans == 2 ? 7 : -1);
        EXPECT_EQ(settings.iAwayCntlrPort, 4);  // no controller attached
        EXPECT_EQ(settings.iHomeCntlrPort, 5);
    }
    // Two human clubs: the away club takes the first attached pad, the home club the next one.
    m_pSeason->choices.iPlayerCnt = 2;
    for (const auto& [iFirst, iSecond, iAway, iHome] :
         {std::array<int, 4>{1, 3, 1, 3}, {2, -1, 2, 5}})
    {
        for (int i = 0; i < 4; ++i)
        {
            Con_acontroller[i].iStatus = (i == iFirst || i == iSecond) ? CON_STATUS_ATTACHED : 0;
        }
        EXPECT_EQ(_StartAGame(&m_pSeason->aSchedule[0]), 1);
        EXPECT_EQ(Preg_ShellGameSettings.iAwayCntlrPort, iAway);
        EXPECT_EQ(Preg_ShellGameSettings.iHomeCntlrPort, iHome);
    }
    for (int i = 0; i < 4; ++i)
    {
        Con_acontroller[i].iStatus = 0;
    }
}

// The All-Star game: the National League visits in the first year; later the leagues take turns
// at home, and the park follows the year and the home league.
TEST_F(SeasonDaysTest, TheAllStarGameTakesTurnsAtHome)
{
    struct Case
    {
        int bFranchise, iYear;
        int iDraw;  // the park draw of later years
        int iVisit, iHome, iStadium;
    };
    const Case aCases[] = {
        {0, 0, 0, 30, 31, 20},    {1, 2003, 0, 30, 31, 20}, {1, 2004, 0, 31, 30, 7},
        {1, 2005, 3, 30, 31, 19}, {1, 2006, 3, 31, 30, 3},
    };
    Game(1, 31, 30);
    for (const Case& c : aCases)
    {
        FranchiseTest_End();
        if (c.bFranchise)
            FranchiseTest_Use(c.iYear);
        Rand_SetScript(&c.iDraw, 1);
        CallLog_Clear();
        _StartAGame(&m_pSeason->aSchedule[0]);
        EXPECT_TRUE(CallLog_Contains("Season All-Star vote prompt"));
        const Preg_tShellGameSettings& settings = Preg_ShellGameSettings;
        EXPECT_EQ(settings.iGameKind, GAME_GAMEKIND_SEASON_ALLSTAR);
        EXPECT_EQ(m_pSeason->aSchedule[0].iVisitTeam, c.iVisit) << c.iYear;
        EXPECT_EQ(m_pSeason->aSchedule[0].iHomeTeam, c.iHome) << c.iYear;
        EXPECT_EQ(settings.nAwayTeamInx, c.iVisit);
        EXPECT_EQ(settings.nHomeTeamInx, c.iHome);
        EXPECT_EQ(settings.nStadiumInx, c.iStadium) << c.iYear;
    }
}

// Playing out the season is offered only with nothing but computer games left: the progress
// prompt then sets the driver running to the end of the regular season and goes to the
// simulation screen, closing itself at once.
TEST_F(SeasonDaysTest, PlayingOutTheComputerGames)
{
    struct Case
    {
        const char* pszWhat;
        int iVisit, iHome;
        int iHuman;  // -1 none
        bool bPlayed;
        bool bRuns;
    };
    const Case aCases[] = {
        {"computer clubs only", 2, 3, -1, false, true},
        {"a human club's game", 2, 3, 3, false, false},
        {"the All-Star game", 30, 31, -1, false, false},
        {"nothing left", 2, 3, -1, true, false},
        {"a human club with every game played", 2, 3, 3, true, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        m_pSeason->iScheduleLength = 0;
        Game(1, 2, 3, 4, 1);
        Game(2, c.iVisit, c.iHome, c.bPlayed ? 5 : 0, c.bPlayed ? 2 : 0);
        m_pSeason->choices.iPlayerCnt = c.iHuman >= 0 ? 1 : 0;
        m_pSeason->aTeamList[0].iTeamInx = c.iHuman;
        m_pSeason->pLastSimMatchup = 0;
        _seasonCBHInfo.iSimulationState = _kNoSimulation;
        _seasonCBHInfo.bDialogIsOpen = 1;
        _seasonCBHInfo.iSimWarning = _kInjury_SimWarning;
        _seasonCBHInfo.endDate = {};
        samplemovie::StartOn(dmvsym_Season_Schedule_Menu);
        _PlayUnPlayedGames();
        samplemovie::Settle();
        EXPECT_TRUE(dialog_IsDialogClosed());
        if (!c.bRuns)
        {
            EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
            EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Season_Schedule_Menu);
            EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 1);
            continue;
        }
        EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kSimulateThruThisGame);
        EXPECT_EQ(Season_DateKey(_seasonCBHInfo.endDate),
                  Season_DateKey(m_pSeason->endOfRegularSeason));
        EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Franchise_Simulation_Menu);
        EXPECT_EQ(m_pSeason->pLastSimMatchup, -1);
        EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);  // the simulation screen starts the steps
        EXPECT_EQ(_seasonCBHInfo.iSimWarning, _kNo_SimWarning);
    }
}

// The end of a simulation that leads to the user's game sets the game up and goes to team select,
// unless a human club's lineup is not ready (here: a club without players), which abandons it.
TEST_F(SeasonDaysTest, TheUsersGameFollowsTheSimulation)
{
    Game(1, 5, 0);
    m_pSeason->pCurrentMatchup = 0;
    Stats_pTeamDB[5].s16STAT_G = 3;
    Stats_pTeamDB[0].s16STAT_G = 2;
    for (const bool bHuman : {false, true})
    {
        SCOPED_TRACE(bHuman ? "an empty human club" : "computer clubs");
        if (bHuman)
            MakeHuman(0);
        Preg_ShellGameSettings.iGameKind = 0;
        samplemovie::StartOn(dmvsym_Franchise_Simulation_Menu);
        _seasonCBHInfo.iSimulationState = _kEndSimulationWithAGame2;
        _EndSimulationState();
        samplemovie::Settle();
        EXPECT_EQ(DMV_GetCurrentMenu(),
                  bHuman ? dmvsym_Franchise_Simulation_Menu : dmvsym_TeamSelect1_Menu);
        EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
        EXPECT_EQ(Preg_ShellGameSettings.iGameKind,
                  bHuman ? 0 : int(GAME_GAMEKIND_FIRST_HALF_SEASON));
    }
}

}  // namespace

// The National League's four postseason entries (West 0..4, Central 5..10, East 11..15): winners
// by division, the wild card last; seeds by wins then club index; the best winner meets the wild
// card unless they share a division, when the other winner with more wins does.
TEST_F(SeasonDaysTest, PostseasonEntriesAndSeeds)
{
    struct Case
    {
        const char* pszWhat;
        std::vector<std::array<int, 3>> records;  // club, wins, losses; others 60-102
        std::vector<std::array<int, 4>> games;    // visitor, home, their scores (head to head)
        std::array<int, 4> aTeams, aSeeds;
    };
    const Case aCases[] = {
        {"wild card from another division",
         {{0, 100, 62}, {5, 95, 67}, {11, 90, 72}, {6, 94, 68}},
         {},
         {11, 5, 0, 6},
         {2, 1, 0, 3}},
        {"wild card from the best winner's division",
         {{0, 100, 62}, {5, 95, 67}, {11, 90, 72}, {1, 94, 68}},
         {},
         {11, 0, 5, 1},
         {2, 0, 1, 3}},
        {"equal wins seeded by index, the higher first",
         {{0, 95, 67}, {5, 95, 67}, {11, 95, 67}, {6, 90, 72}},
         {},
         {0, 5, 11, 6},
         {2, 1, 0, 3}},
        {"a three-way division tie settled head to head",
         {{0, 100, 62}, {1, 100, 62}, {2, 100, 62}, {5, 95, 67}, {11, 90, 72}},
         {{2, 1, 5, 1}, {2, 0, 5, 1}, {1, 0, 5, 1}},
         {11, 2, 5, 1},
         {2, 0, 1, 3}},
    };
    // The team sort list exists once the database is loaded.
    std::vector<uint8_t> region(m_teamImage.size());
    ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(m_teamImage.data(), uint32_t(m_teamImage.size()),
                                            region.data(), uint32_t(region.size())));
    for (const Case& c : aCases)
    {
        for (int i = 0; i < 30; ++i)
            Record(i, 60, 102);
        for (const auto& r : c.records)
            Record(r[0], r[1], r[2]);
        m_pSeason->iScheduleLength = 0;
        for (size_t g = 0; g < c.games.size(); ++g)
            Game(int(g) + 1, c.games[g][0], c.games[g][1], c.games[g][2], c.games[g][3]);
        Stats_TeamDB_SortByKey(Stats_kWinPercent_Key);
        Tourney_tTeamUserPair a[4] = {};
        ASSERT_TRUE(PostSeason_PickLeague(0, a)) << c.pszWhat;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(a[i].iTeamInx, c.aTeams[size_t(i)]) << c.pszWhat << ", entry " << i;
            EXPECT_EQ(a[i].iSeed, c.aSeeds[size_t(i)]) << c.pszWhat << ", entry " << i;
            EXPECT_EQ(a[i].iUserInx, -1) << c.pszWhat;
            // A place settled by the tie rule shows on the standings like a clinched one.
            EXPECT_EQ(Stats_pTeamDB[a[i].iTeamInx].s8CLINCHED, i < 3 ? 'x' : 'y')
                << c.pszWhat << ", entry " << i;
        }
        for (const auto& r : c.records)
        {
            if (std::find(c.aTeams.begin(), c.aTeams.end(), r[0]) == c.aTeams.end())
            {
                EXPECT_EQ(Stats_pTeamDB[r[0]].s8CLINCHED, 0) << c.pszWhat << ", club " << r[0];
            }
        }
    }
    Stats_TeamDB_Reset();
}

namespace
{
// Seven National League clubs tie for the wild card: the tie list keeps the first six in the
// standings' order, so the seventh cannot win it even by beating the others head to head, while
// the sixth can.
TEST_F(SeasonDaysTest, AWildCardTieOfSevenKeepsSix)
{
    std::vector<uint8_t> region(m_teamImage.size());
    ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(m_teamImage.data(), uint32_t(m_teamImage.size()),
                                            region.data(), uint32_t(region.size())));
    for (int i = 0; i < 30; ++i)
        Record(i, 60, 102);
    Record(0, 100, 62);
    Record(5, 99, 63);
    Record(11, 98, 64);
    for (int iTeam : {1, 2, 3, 6, 7, 12, 13})
        Record(iTeam, 90, 72);
    Stats_TeamDB_SortByKey(Stats_kWinPercent_Key);
    std::vector<int> tied;
    Stats_tTeamDBForm** ppSorted = Stats_TeamDB_GetSortList();
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
        if (ppSorted[i] != nullptr && ppSorted[i]->s16STAT_W == 90)
            tied.push_back(ppSorted[i]->s8INDEX);
    ASSERT_EQ(tied.size(), 7u);
    for (const size_t iBest : {size_t(6), size_t(5)})
    {
        SCOPED_TRACE(iBest);
        m_pSeason->iScheduleLength = 0;
        int iDay = 1;
        for (size_t i = 0; i < tied.size(); ++i)
            if (i != iBest)
                Game(iDay++, tied[iBest], tied[i], 5, 1);
        // No new sort: the heap sort is not stable, and the list keeps the order read above.
        Tourney_tTeamUserPair a[4] = {};
        ASSERT_TRUE(PostSeason_PickLeague(0, a));
        if (iBest == 6)
        {
            EXPECT_NE(a[3].iTeamInx, tied[6]);
            EXPECT_NE(std::find(tied.begin(), tied.begin() + 6, a[3].iTeamInx), tied.begin() + 6);
        }
        else
            EXPECT_EQ(a[3].iTeamInx, tied[iBest]);
    }
    Stats_TeamDB_Reset();
}
}  // namespace
