// Roster upkeep of the season: each club's weakest area, the depth charts' soundness, resting
// regulars before a game, and the rebalancing prompt.

#include <cstring>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/SeasonRoster.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "tests/season/SeasonFixture.h"

namespace
{
class SeasonRosterTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        m_pSeason = SeasonTest_Start(162);
        ASSERT_NE(m_pSeason, nullptr);
    }

    void TearDown() override
    {
        Rand_SetScript(nullptr, 0);
        if (!dialog_IsDialogClosed())
            dialog_RudelyKill(0);
        SeasonTest::TearDown();
    }

    // A major-league shortstop with the four area ratings: hitting against both hands, home
    // runs (power), speed and every fielding skill; in all four lineups.
    static Stats_tDBForm Regular(int iID, int iTeam, int iPower, int iHitting, int iSpeed,
                                 int iDefense)
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, 6);
        p.s8HITTING_LHP = p.s8HITTING_RHP = int8_t(iHitting);
        p.s8HITTING_HR_L = p.s8HITTING_HR_R = int8_t(iPower);
        p.s8RUNNING_SPEED = int8_t(iSpeed);
        p.s8FIELDING_ACCURACY = p.s8FIELDING_ANTICPATION = p.s8FIELDING_ARM_STRENGTH =
            int8_t(iDefense);
        p.s8FIELDING_CATCHING = p.s8FIELDING_JUMPDIVE = p.s8FIELDING_RANGE = p.s8FIELDING_RELEASE =
            int8_t(iDefense);
        p.s8HITTING_LINEUP_VS_LHP = p.s8HITTING_LINEUP_VS_LHP_DH = 1;
        p.s8HITTING_LINEUP_VS_RHP = p.s8HITTING_LINEUP_VS_RHP_DH = 1;
        p.s8GEN_PERCENT_START_VS_LHP = p.s8GEN_PERCENT_START_VS_LHP_DH = 100;
        p.s8GEN_PERCENT_START_VS_RHP = p.s8GEN_PERCENT_START_VS_RHP_DH = 100;
        p.s16GEN_BACKUP_VS_LHP = p.s16GEN_BACKUP_VS_LHP_DH = -1;
        p.s16GEN_BACKUP_VS_RHP = p.s16GEN_BACKUP_VS_RHP_DH = -1;
        p.s8GEN_HEALTH_RATING = 100;
        return p;
    }

    // A major leaguer on no lineup and without backups.
    static Stats_tDBForm Bench(int iID, int iTeam)
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, 6);
        p.s16GEN_BACKUP_VS_LHP = p.s16GEN_BACKUP_VS_LHP_DH = -1;
        p.s16GEN_BACKUP_VS_RHP = p.s16GEN_BACKUP_VS_RHP_DH = -1;
        p.s8GEN_HEALTH_RATING = 100;
        return p;
    }

    Season_tSeason* m_pSeason = nullptr;
};

// Every club has one regular rated 50 in every area except clubs 0..nBetter-1, whose power is
// 70; club 29's regular has the case's ratings. A place counts the clubs not rated lower, plus
// one: below 11 in every area is no weakness.
TEST_F(SeasonRosterTest, TheWeakestAreaByPlaceInTheLeague)
{
    struct Case
    {
        const char* pszWhat;
        int iPower, iHitting, iSpeed, iDefense;
        int nBetterPower;
        int iExpected;
    };
    const Case aCases[] = {
        {"best everywhere: no weakness", 60, 60, 60, 60, 0, -1},
        {"eight clubs hit more homers: place 10, still none", 60, 60, 60, 60, 8, -1},
        {"nine do: place 11, power", 60, 60, 60, 60, 9, 0},
        {"last everywhere: power first among equal places", 40, 40, 40, 40, 0, 0},
        {"slow", 60, 60, 40, 60, 0, 2},
        {"hitting and speed tied last: hitting", 60, 40, 40, 60, 0, 1},
        {"only the glove is weak", 60, 60, 60, 40, 0, 3},
        {"tied with the league in defense is last too", 60, 60, 60, 50, 0, 3},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        std::vector<Stats_tDBForm> players;
        for (int t = 0; t < 29; ++t)
            players.push_back(Regular(t + 1, t, t < c.nBetterPower ? 70 : 50, 50, 50, 50));
        players.push_back(Regular(30, 29, c.iPower, c.iHitting, c.iSpeed, c.iDefense));
        ASSERT_TRUE(Load(players));
        m_pSeason->todaysDate = m_pSeason->openningDate;
        EXPECT_EQ(Season_FindTeamWeakness(29), c.iExpected);
        EXPECT_EQ(m_pSeason->aWeaknesses[29], c.iExpected);
    }
}

// The weaknesses are computed for the league at once and kept for 30 days; opening day and the
// first day of the postseason compute them afresh.
TEST_F(SeasonRosterTest, WeaknessesAreRecomputedAfterThirtyDays)
{
    std::vector<Stats_tDBForm> players;
    for (int t = 0; t < 29; ++t)
        players.push_back(Regular(t + 1, t, 50, 50, 50, 50));
    players.push_back(Regular(30, 29, 60, 60, 60, 60));
    ASSERT_TRUE(Load(players));
    Stats_tDBForm* pStar = Player(30);
    m_pSeason->todaysDate = {1, 3, 10, 1, 1300};  // April 10
    m_pSeason->lastWeaknessCalcDate = m_pSeason->todaysDate;
    m_pSeason->aWeaknesses[29] = 3;
    EXPECT_EQ(Season_FindTeamWeakness(29), 3);  // the stored one
    struct Step
    {
        const char* pszWhat;
        Season_tDate today;
        int iSpeed;  // of club 29's regular from now on
        int iExpected;
    };
    const Step aSteps[] = {
        {"opening day computes", {1, 2, 31, 1, 1300}, 60, -1},
        {"30 days later: kept", {3, 3, 30, 1, 1300}, 40, -1},
        {"31 days later: computed", {4, 4, 1, 1, 1300}, 40, 2},
        {"a day later again: kept", {5, 4, 2, 1, 1300}, 60, 2},
        {"the postseason's first day computes", {2, 8, 30, 1, 1300}, 60, -1},
    };
    for (const Step& s : aSteps)
    {
        SCOPED_TRACE(s.pszWhat);
        pStar->s8RUNNING_SPEED = int8_t(s.iSpeed);
        m_pSeason->todaysDate = s.today;
        EXPECT_EQ(Season_FindTeamWeakness(29), s.iExpected);
    }
    EXPECT_EQ(m_pSeason->lastWeaknessCalcDate.iMonth, 8);
    EXPECT_EQ(m_pSeason->lastWeaknessCalcDate.iDay, 30);
    EXPECT_EQ(Season_FindTeamWeakness(-1), -1);
    EXPECT_EQ(Season_FindTeamWeakness(30), -1);
}

// A club's depth charts are usable while no hurt starter is in them (with injuries on) and every
// backup set is a major leaguer of the club.
TEST_F(SeasonRosterTest, DepthChartsAreUsableWithSoundStartersAndBackups)
{
    struct Case
    {
        const char* pszWhat;
        bool bInjuries;
        int iStarterInjured;  // days
        int iBenchOnDL;       // days
        int iBackupID;        // of the starter against right-handers; 9 unknown
        int iBackupTeam, iBackupLeague;
        int iExpected;
    };
    const Case aCases[] = {
        {"sound", true, 0, 0, 2, 4, 1, 1},
        {"no backup", true, 0, 0, -1, 4, 1, 1},
        {"starter hurt", true, 5, 0, 2, 4, 1, 0},
        {"starter hurt, injuries off", false, 5, 0, 2, 4, 1, 1},
        {"a player off the lineups on the disabled list", true, 0, 15, 2, 4, 1, 1},
        {"backup unknown", true, 0, 0, 9, 4, 1, 0},
        {"backup traded away", true, 0, 0, 2, 7, 1, 0},
        {"backup sent down", true, 0, 0, 2, 4, 0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        Stats_tDBForm starter = Regular(1, 4, 50, 50, 50, 50);
        starter.s8GEN_TIME_INJURED = int8_t(c.iStarterInjured);
        starter.s16GEN_BACKUP_VS_RHP = int16_t(c.iBackupID);
        Stats_tDBForm backup = Bench(2, c.iBackupTeam);
        backup.s8GEN_LEAGUE_DESIGNATION = int8_t(c.iBackupLeague);
        Stats_tDBForm bench = Bench(3, 4);
        bench.s8GEN_TIME_LEFT_ON_DL = int8_t(c.iBenchOnDL);
        ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{starter, backup, bench}));
        m_pSeason->choices.bInjuries = c.bInjuries ? 1 : 0;
        EXPECT_EQ(_DepthChartValid(4), c.iExpected);
    }
}

// Resting regulars against a right-handed starter without a designated hitter: regulars 1 and 2
// at 50 percent share backup 3; regular 4 starts every game (backup 5).
class PreGameRestTest : public SeasonRosterTest
{
public:
    void SetUp() override
    {
        SeasonRosterTest::SetUp();
        Stats_tDBForm a = Regular(1, kTeam, 50, 50, 50, 50);
        Stats_tDBForm b = Regular(2, kTeam, 50, 50, 50, 50);
        Stats_tDBForm d = Regular(4, kTeam, 50, 50, 50, 50);
        for (Stats_tDBForm* p : {&a, &b})
        {
            p->s8GEN_PERCENT_START_VS_RHP = 50;
            p->s16GEN_BACKUP_VS_RHP = 3;
        }
        d.s16GEN_BACKUP_VS_RHP = 5;
        ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{a, b, Bench(3, kTeam), d, Bench(5, kTeam)}));
        Stats_pTeamDB[kTeam].s16STAT_W = 5;
        Stats_pTeamDB[kTeam].s16STAT_L = 5;
        Card();
    }

    // The home card: regular 1 catches, 2 plays first, 4 second.
    static void Card()
    {
        Lineup_tLineup aCard[11] = {};
        aCard[GEvt_kCatcher] = {Player(1), 1};
        aCard[GEvt_kCatcher + 1] = {Player(2), 2};
        aCard[GEvt_kCatcher + 2] = {Player(4), 3};
        Lineup_Init2(0, aCard, kTeam, aCard);
    }

    // The ids on the home card's catcher, first and second base.
    static std::vector<int> Playing()
    {
        std::vector<int> ids;
        for (int iPos = GEvt_kCatcher; iPos <= GEvt_kCatcher + 2; ++iPos)
        {
            const Stats_tDBForm* p = Lineup_GetPlayerFromPosition(1, iPos);
            ids.push_back(p != nullptr ? p->s16GENERAL_ID : -1);
        }
        return ids;
    }

    static constexpr int kTeam = 4;
};

// The pair's shares add up to 100: one draw below 50 rests the first, else the second; exactly
// one of them rests and the everyday regular draws nothing.
TEST_F(PreGameRestTest, TwoRegularsSharingABackupOneRests)
{
    struct Case
    {
        int iDraw;
        std::vector<int> playing;
    };
    const Case aCases[] = {{0, {3, 2, 4}}, {49, {3, 2, 4}}, {50, {1, 3, 4}}, {99, {1, 3, 4}}};
    for (const Case& c : aCases)
    {
        Card();
        const int aiDraws[] = {c.iDraw, 0};
        Rand_SetScript(aiDraws, 2);
        EXPECT_EQ(Season_PreGameDepthChartAdjustments(kTeam, 1, 0, 1), 1) << c.iDraw;
        EXPECT_EQ(Rand_ScriptLeft(), 1);  // one draw: the everyday regular is no candidate
        EXPECT_EQ(Playing(), c.playing) << c.iDraw;
    }
}

// The same club with the same record rests the same regular; the generator is reseeded
// afterwards from the seed sequence, not left at the club's seed.
TEST_F(PreGameRestTest, TheSameRecordRestsTheSameRegular)
{
    psSetRandomSeedOverride(true, 77);
    Season_PreGameDepthChartAdjustments(kTeam, 1, 0, 1);
    const std::vector<int> first = Playing();
    const int iAfter = Rand_rand();
    Card();
    Season_PreGameDepthChartAdjustments(kTeam, 1, 0, 1);
    EXPECT_EQ(Playing(), first);
    EXPECT_NE(Rand_rand(), iAfter);
    psSetRandomSeedOverride(false, 0);
}

TEST_F(PreGameRestTest, NobodyRestsWithoutACandidate)
{
    struct Case
    {
        const char* pszWhat;
        int iWins, iLosses;
        bool bSeasonOver;
        int iPercent;  // of regulars 1 and 2
        bool bBackupStarts;
    };
    const Case aCases[] = {
        {"no decisions yet", 0, 0, false, 50, false},
        {"the regular season is over", 5, 5, true, 50, false},
        {"both start every game", 5, 5, false, 100, false},
        {"the backup is a regular himself", 5, 5, false, 50, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        Card();
        Stats_pTeamDB[kTeam].s16STAT_W = int16_t(c.iWins);
        Stats_pTeamDB[kTeam].s16STAT_L = int16_t(c.iLosses);
        SeasonTest_SetOver(c.bSeasonOver);
        Player(1)->s8GEN_PERCENT_START_VS_RHP = Player(2)->s8GEN_PERCENT_START_VS_RHP =
            int8_t(c.iPercent);
        Player(3)->s8HITTING_LINEUP_VS_RHP = c.bBackupStarts ? 4 : 0;
        Player(3)->s8GEN_PERCENT_START_VS_RHP = c.bBackupStarts ? 100 : 0;
        const int aiDraw[] = {0};
        Rand_SetScript(aiDraw, 1);
        EXPECT_EQ(Season_PreGameDepthChartAdjustments(kTeam, 1, 0, 1), 0);
        EXPECT_EQ(Playing(), (std::vector<int>{1, 2, 4}));
    }
}

// A backup who has left the club makes the charts unusable: they are built again and nobody
// rests this time.
TEST_F(PreGameRestTest, UnusableDepthChartsAreRebuilt)
{
    Stats_SetTeam(Player(3), 9);
    EXPECT_EQ(Season_PreGameDepthChartAdjustments(kTeam, 1, 0, 1), 0);
    EXPECT_EQ(Playing(), (std::vector<int>{1, 2, 4}));
    for (int iID : {1, 2})
        EXPECT_NE(Player(iID)->s16GEN_BACKUP_VS_RHP, 3) << iID;
    EXPECT_EQ(_DepthChartValid(kTeam), 1);
}

// One computer club is fixed per frame, after its name has been shown; human clubs are skipped
// and the prompt closes itself after the last club.
TEST_F(SeasonRosterTest, TheRebalancingPromptFixesOneComputerClubAFrame)
{
    m_pSeason->choices.iPlayerCnt = 2;
    m_pSeason->aTeamList[0].iTeamInx = 0;
    m_pSeason->aTeamList[1].iTeamInx = 2;
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        std::snprintf(Stats_pTeamDB[i].aNAME, sizeof(Stats_pTeamDB[i].aNAME), "Club%d", i);
    dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                 Season_RebalanceTeams_DialogCallback);
    EXPECT_STREQ(dialog_GetText(), "Fixing the Club1's roster");
    dialog_StepFrame();  // opening: nothing is fixed yet
    EXPECT_STREQ(dialog_GetText(), "Fixing the Club1's roster");
    // Each text as it changes: nothing is fixed while the panel opens, then one club a frame.
    std::vector<std::string> shown;
    for (int iFrame = 0; iFrame < 200 && !dialog_IsDialogClosed(); ++iFrame)
    {
        dialog_StepFrame();
        if (!dialog_IsDialogClosed() && (shown.empty() || shown.back() != dialog_GetText()))
        {
            shown.push_back(dialog_GetText());
            EXPECT_TRUE(dialog_GetState() >= 2 || shown.size() == 1) << shown.back();
        }
    }
    EXPECT_TRUE(dialog_IsDialogClosed());
    ASSERT_EQ(shown.size(), 29u);  // club 1 while opening, clubs 3..29, then the closing blank
    EXPECT_EQ(shown.front(), "Fixing the Club1's roster");
    EXPECT_EQ(shown[1], "Fixing the Club3's roster");
    EXPECT_EQ(shown[27], "Fixing the Club29's roster");
    EXPECT_EQ(shown.back(), " ");
}

TEST_F(SeasonRosterTest, TheFullRosterNotice)
{
    dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                 Season_CantSignFreeAgent_DialogCallback);
    EXPECT_STREQ(dialog_GetText(), "With 50 players on your minor league and major league roster, "
                                   "you can not sign any free agents.");
}

}  // namespace
