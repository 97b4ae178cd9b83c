// Derived statistics, qualification, award ratings and grades.

#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDerived.h"
#include "src/season/Tourney.h"
#include "src/shell/ShellGame.h"
#include "tests/stats/StatsRatingsFixture.h"
#include "tests/season/SeasonTestSupport.h"

namespace
{
// Team records are loaded for each test, because qualification depends on the games a player's
// club has played. Club 0 has a full 162, club 1 only 10.
class DerivedTest : public RatingsTest
{
public:
    void SetUp() override
    {
        // The base fixture is set up before the teams are loaded. A failed ASSERT here keeps the
        // test body from running.
        RatingsTest::SetUp();
        std::vector<Stats_tTeamDBForm> aTeams = MakeTeams();
        aTeams[0].s16STAT_G = 162;
        aTeams[1].s16STAT_G = 10;
        ASSERT_TRUE(LoadTeams(aTeams));
    }
};

// Rates come back as whole thousandths, rounded: 2 / 3 gives 667, not 666.
TEST_F(DerivedTest, AveragesAndRates)
{
    Stats_tDBForm p = MakePlayer(1, 0, 7);
    const struct
    {
        int iH, iAB, iBB, iHR, iAvg, iSlg, iObp;
    } aCases[] = {
        {2, 3, 0, 0, 667, 667, 667},
        {1, 3, 0, 0, 333, 333, 333},
        {0, 0, 2, 0, 0, 0, 1000},  // no at-bats: average and slugging 0, OPS = on-base
        {1, 4, 0, 1, 250, 1000, 250},
    };
    // One record serves all rows, so each row writes all four inputs. In the last, a home run in
    // four at-bats makes four total bases: slugging 1000.
    for (const auto& t : aCases)
    {
        p.s16STAT_H = static_cast<int16_t>(t.iH);
        p.s16STAT_AB = static_cast<int16_t>(t.iAB);
        p.s16STAT_BB = static_cast<int16_t>(t.iBB);
        p.s8STAT_HR = static_cast<int8_t>(t.iHR);
        EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Avg_Key), t.iAvg);
        EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Slg_Key), t.iSlg);
        EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_OB_Key), t.iObp);
        EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_OPS_Key), t.iSlg + t.iObp);
    }
    // Constant statistics the box score does not count.
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_LOB_Key), 96);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_GIDP_Key), 11);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPitcher_HLD_Key), 10);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPitcher_WP_Key), 6);
    EXPECT_FLOAT_EQ(Stats_GetFloatFieldByKey(&p, Stats_kPitcher_IP_PER_S_Key), 5.3f);

    Stats_tDBForm q = MakePlayer(2, 0, 1);
    q.s16PSTAT_IP_ = 8;
    q.s8PSTAT_IP_FRAC = 1;
    q.s16PSTAT_ER = 5;
    q.s8PSTAT_SVO = 4;
    q.s8PSTAT_SV = 3;
    // Innings are counted in thirds: 8 x 3 + 1 = 25. The ERA is then 5 x 27 / 25 = 5.4.
    EXPECT_EQ(Stats_GetIntFieldByKey(&q, Stats_kPitcher_IP_Key), 25);
    EXPECT_FLOAT_EQ(Stats_GetFloatFieldByKey(&q, Stats_kPitcher_ERA_Key), 5.4f);
    // Blown saves are chances minus saves, 4 - 3 = 1, and their share is 1 / 4.
    EXPECT_EQ(Stats_GetIntFieldByKey(&q, Stats_kPitcher_BS_Key), 1);
    EXPECT_FLOAT_EQ(Stats_GetFloatFieldByKey(&q, Stats_kPitcher_BSP_Key), 0.25f);
    EXPECT_FLOAT_EQ(Stats_GetFloatFieldByKey(&q, Stats_kWinPercent_Key), 0.0f);  // no wins
}

// Checks plate appearances for batters, innings for pitchers and the separate limits of the
// qualified keys. The order matters, because the records and the global game settings carry over
// from block to block.
TEST_F(DerivedTest, Qualification)
{
    Stats_tDBForm b = MakePlayer(1, 0, 7);
    b.s16STAT_AB = 480;
    b.s16STAT_BB = 20;
    b.s8STAT_HBP = 2;  // 502 plate appearances: 3.098 x 162 = 501.9
    EXPECT_EQ(Stats_CheckBatterQual(&b, Stats_kPlayer_Avg_Key), 1);
    // One plate appearance fewer makes 501, short of 501.9.
    b.s8STAT_HBP = 1;
    EXPECT_EQ(Stats_CheckBatterQual(&b, Stats_kPlayer_Avg_Key), 0);
    EXPECT_EQ(Stats_CheckBatterQual(&b, Stats_kPlayer_HR_Key), 1);  // a record field
    // The qualified average wants 31 x 162 / 10 = 502 at-bats.
    EXPECT_EQ(Stats_GetIntFieldByKey(&b, Stats_kPlayer_AvgQual_Key), 0);
    b.s16STAT_AB = 502;
    b.s16STAT_H = 151;
    // 151 / 502 = 0.3008, rounded to 301.
    EXPECT_EQ(Stats_GetIntFieldByKey(&b, Stats_kPlayer_AvgQual_Key), 301);
    // A free agent never qualifies; a pitcher never for the career average.
    Stats_tDBForm fa = b;
    fa.s8GEN_TEAMINX = -1;
    EXPECT_EQ(Stats_CheckBatterQual(&fa, Stats_kPlayer_HR_Key), 0);
    Stats_tDBForm p = MakePitcher(2, 1, 'S', 70);
    // Far more at-bats than needed, so it is his position that rules him out.
    p.s16STAT_AB = 5000;
    EXPECT_EQ(Stats_CheckBatterQual(&p, Stats_kPlayer_Career_Total_Avg), 0);

    // Pitchers: 5-inning games ask IP3 x 100 >= 167 x G (club 1 has played 10).
    Preg_ShellGameSettings.iGameLength = 5;
    p.s16PSTAT_IP_ = 5;
    p.s8PSTAT_IP_FRAC = 1;  // 16 thirds: 1600 < 1670
    EXPECT_EQ(Stats_CheckPitcherQual(&p, Stats_kPitcher_ERA_Key), 0);
    p.s8PSTAT_IP_FRAC = 2;  // 17 thirds
    EXPECT_EQ(Stats_CheckPitcherQual(&p, Stats_kPitcher_ERA_Key), 1);
    EXPECT_EQ(Stats_CheckPitcherQual(&p, Stats_kPitcher_BS_Key), 1);
    EXPECT_EQ(Stats_CheckPitcherQual(&b, Stats_kPitcher_Career_Total_W), 0);
    // In a tournament the innings alone are not enough: the pitcher's club must also be in the
    // team list. His 17 thirds stay the same, so the list alone turns 0 into 1.
    Preg_ShellGameSettings.nGameType = Preg_Tournament_GameType;
    Tourney_tDesc desc = _tournyDescriptionSeed;
    desc.iTeamCnt = 8;
    desc.iRoundInfo = 9;
    Tourney_tTourney ladder;
    _New_Tournament(&ladder, &desc);
    ladder.iCurrentBracket = 0;
    EXPECT_EQ(Stats_CheckPitcherQual(&p, Stats_kPitcher_ERA_Key),
              0);  // club 1 not in the tournament
    ladder.description.aTeamList[5].iTeamInx = 1;
    EXPECT_EQ(Stats_CheckPitcherQual(&p, Stats_kPitcher_ERA_Key), 1);
    // Closes the tournament and resets the global game type, so the checks below run under
    // ordinary rules.
    Tourney_Close();
    Preg_ShellGameSettings.nGameType = Preg_Null_GameType;

    // Qualified ERA: 999990 below the innings, so that he sorts last.
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPitcher_ERAQual_Key), 999990);
    p.s16PSTAT_IP_ = 10;
    p.s8PSTAT_IP_FRAC = 0;
    p.s16PSTAT_ER = 3;
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPitcher_ERAQual_Key), 2700);
}

// Award keys turn a season into one whole number and drop the fraction: 0.9 x 587 = 528.3 gives
// 528.
TEST_F(DerivedTest, AwardRatings)
{
    Stats_tDBForm h = MakePlayer(1, 0, 7);
    h.s8GEN_RATING = 80;
    h.s16STAT_AB = 500;
    h.s16STAT_H = 150;  // A = 300
    h.s16STAT_R = 90;
    h.s8STAT_HR = 30;
    h.s16STAT_RBI = 100;
    h.s16STAT_BB = 60;
    h.s16STAT_SO = 100;
    h.s8STAT_SB = 20;
    h.s8STAT_CS = 5;
    h.s8STAT_HBP = 4;
    // 0.9 x (40 + 4 + 180 + 60 + 8 + 30 + 60 + 60 + 200 − 50 − 5) = 0.9 x 587
    EXPECT_EQ(Stats_GetIntFieldByKey(&h, Stats_kPlayer_MVP_Key), static_cast<int>(0.9f * 587.0f));
    // The Silver Slugger leaves out the 40 and adds 7: 0.9 x 554 = 498.6, so 498.
    EXPECT_EQ(Stats_GetIntFieldByKey(&h, Stats_kPlayer_SilverSlugger_Key),
              static_cast<int>(0.9f * (587.0f - 40 + 2 + 5)));
    // No stored season: a rookie, rated as for the MVP; with 130 career at-bats no longer.
    EXPECT_EQ(Stats_GetIntFieldByKey(&h, Stats_kPlayer_RookieYear_Key),
              static_cast<int>(0.9f * 587.0f));
    // Only the career at-bats change, which is enough to end the rookie status.
    h.s16GEN_CAREER_TOTAL_W_AB = 130;
    EXPECT_EQ(Stats_GetIntFieldByKey(&h, Stats_kPlayer_RookieYear_Key), 0);
    Stats_tDBForm fa = h;
    fa.s8GEN_TEAMINX = -1;
    for (int iKey : {Stats_kPlayer_MVP_Key, Stats_kPlayer_SilverSlugger_Key,
                     Stats_kPlayer_GoldGlove_Key, Stats_kPitcher_PitcherOfYear_Key})
        EXPECT_EQ(Stats_GetIntFieldByKey(&fa, iKey), 0) << iKey;

    Stats_tDBForm s = MakePitcher(2, 0, 'S', 80);
    s.s8PSTAT_SV = 5;
    s.s8PSTAT_W = 10;
    EXPECT_EQ(Stats_GetIntFieldByKey(&s, Stats_kPitcher_RelieverOfYear_Key), 0);  // a starter
    Stats_tDBForm c = MakePitcher(3, 0, 'C', 80);
    c.s8PSTAT_W = 3;
    c.s8PSTAT_SV = 30;
    c.s8PSTAT_SVO = 34;
    c.s8PSTAT_L = 2;
    // 3 wins add 6 and 30 saves 90; 4 blown saves cost 8 and 2 losses 4. The sum is 92.
    EXPECT_EQ(Stats_GetIntFieldByKey(&c, Stats_kPitcher_RelieverOfYear_Key), 6 + 8 + 90 - 8 - 4);
    // Without a season the pitcher of the year falls back to rating / 50.
    EXPECT_EQ(Stats_GetIntFieldByKey(&s, Stats_kPitcher_PitcherOfYear_Key), 1);

    // All-Star: votes count first; the tie-breaker comes from the name and hits allowed.
    Stats_tDBForm a = MakePlayer(4, 0, 7, "AB");
    a.s8GEN_RATING = 70;
    a.s16GEN_ALLSTAR_RATING = 3;
    const int t = 1 * 'B';  // 0 x 'A' + 1 x 'B'
    // 3 votes plus 70 / 10 make 10, so the key is 100066. The leading part decides as long as the
    // tie-breaker stays below 10,000.
    EXPECT_EQ(Stats_GetIntFieldByKey(&a, Stats_kPlayer_AllStarRating_Key), (3 + 7) * 10000 + t);
    EXPECT_EQ(Stats_GetIntFieldByKey(&a, Stats_kPlayer_AllStarRating_Key2), 10);
    a.s16GEN_ALLSTAR_RATING = 0;
    EXPECT_EQ(Stats_GetIntFieldByKey(&a, Stats_kPlayer_AllStarRating_Key), 70);
    // A score in the schedule makes the season count as under way, and the rating is then scaled:
    // 7000 + 70 x 66 / 100 = 7046.
    SeasonTest_Start()->aSchedule[0].iVisitingScore = 3;
    EXPECT_EQ(Stats_GetIntFieldByKey(&a, Stats_kPlayer_AllStarRating_Key), 7000 + 70 * t / 100);
}

TEST_F(DerivedTest, RosterKeysAndBackupName)
{
    Stats_tDBForm b = MakePlayer(1, 0, 7, "Backup Guy");
    Stats_tDBForm p = MakePlayer(2, 0, 8);
    // Player 1 backs him up against right-handers, nobody against left-handers. iGenUseInx picks
    // the side: 1 for right, 0 for left.
    p.s16GEN_BACKUP_VS_RHP = 1;
    p.s8GEN_PERCENT_START_VS_RHP = 70;
    p.s16GEN_BACKUP_VS_LHP = -1;
    ASSERT_TRUE(Load({b, p}));
    Stats_tDBForm* pp = Player(2);
    // Asks again on each call, because the result depends on the global index and on the fields of
    // pp.
    auto backup = [pp]()
    {
        return std::string(reinterpret_cast<const char*>(
            Stats_GetIntFieldByKey(pp, Stats_kPlayer_Backup_Name_Key)));
    };
    EXPECT_EQ(backup(), "Backup Guy");
    // The share the starter leaves: 100 - 70.
    EXPECT_EQ(Stats_GetIntFieldByKey(pp, Stats_kPlayer_Playing_Pct_Key), 30);
    _seasonCBHInfo.iGenUseInx = 0;
    EXPECT_EQ(backup(), " - ");  // a backup ID of -1
    _seasonCBHInfo.iGenUseInx = 1;
    // An ID that finds no player must give the dash too, not a null address.
    pp->s16GEN_BACKUP_VS_RHP = 77;  // nobody has it
    EXPECT_EQ(backup(), " - ");

    const struct
    {
        char cRole;
        int iOrder, iWant;
    } aSort[] = {{'S', 0, 10}, {'S', 2, 14}, {'L', 0, 9}, {'U', 0, 7},
                 {'R', 0, 6},  {'C', 0, 1},  {'X', 0, 0}};
    // The key ranks the roles: a starter is worth 10, and order 2 lifts him to 14. An unknown
    // letter gives 0, below the 1 of 'C'.
    for (const auto& t : aSort)
    {
        pp->cPITCH_ROLE = static_cast<uint8_t>(t.cRole);
        pp->s8STARTING_PITCHING_ORDER = static_cast<int8_t>(t.iOrder);
        EXPECT_EQ(Stats_GetIntFieldByKey(pp, Stats_kPlayer_Pitcher_Key), t.iWant) << t.cRole;
    }
}

// The right-handed side counts three times: (42 + 243) / 4 = 71.25, cut to 71 for hitting and
// pitching alike.
TEST_F(DerivedTest, DisplayRatingsWeighTheRightHandedSide)
{
    Stats_tDBForm p = MakePlayer(1, 0, 7);
    p.s8HITTING_RHP = 81;
    p.s8HITTING_LHP = 42;
    p.s8PITCH_AGAINST_RHB = 81;
    p.s8PITCH_AGAINST_LHB = 42;
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Rating_Avg), (42 + 3 * 81) >> 2);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Rating_Avg_RHP), 81);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Rating_Avg_LHP), 42);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPitcher_Rating_Avg), (42 + 3 * 81) / 4);
    p.s8FIELDING_CATCHING = 90;
    p.s8FIELDING_RANGE = 60;
    p.s8FIELDING_ARM_STRENGTH = 30;
    p.s8FIELDING_ABILITY_AT_CF = 50;
    // The ability of 50 acts as a percentage here, halving the 60 that the pitcher's figure keeps
    // whole.
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_DefRating_CF), 30);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_DefRating_Pitcher), 60);
}

// The actual grade is computed from the stored career record, not from the live season line, so
// the second pitcher must go through Load, the pool's initialisation and the store first.
TEST_F(DerivedTest, PerformanceGrades)
{
    Stats_tDBForm p = MakePitcher(1, 0, 'S', 75);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Expected_Perfomance_Key), 20);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Actual_Performance_Key),
              0);  // no career record

    // A 162-game season: 36 IP, 8 ER (ERA 2.0 → 19), 40 SO (1.11 per inning → 8),
    // 10-2 in 12 decisions (12 > 16 x 162 / 162 is false; 12 > 4: 0.83 → 5), no saves.
    Stats_tDBForm q = MakePitcher(2, 0, 'S', 75);
    q.s16GEN_CAREER_STATS_INDEX = -1;
    // Without games the store would pass him over, leaving nothing to grade.
    q.s8PSTAT_G = 10;
    q.s16PSTAT_IP_ = 36;
    q.s16PSTAT_ER = 8;
    q.s16PSTAT_SO = 40;
    q.s8PSTAT_W = 10;
    q.s8PSTAT_L = 2;
    ASSERT_TRUE(Load({q}));
    Stats_InitCareerStats();
    Stats_StoreCareerStats(0);
    EXPECT_EQ(Stats_GetIntFieldByKey(Player(2), Stats_kPlayer_Actual_Performance_Key), 19 + 8 + 5);
}
}  // namespace
