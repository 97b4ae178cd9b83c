// Team database: loading, searches, standings sorts, win share, last-32 mask, clinch mark.

#include "src/stats/StatsGuru.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsViews.h"
#include "tests/stats/StatsRatingsFixture.h"
#include "tests/season/SeasonTestSupport.h"

namespace
{
class TeamTest : public RatingsTest
{
public:
    // Copies the names of the 30 clubs in the present order of the sort list. The team file must
    // be loaded first, since the list is null without one.
    static std::vector<std::string> SortedNames()
    {
        std::vector<std::string> a;
        Stats_tTeamDBForm** pList = Stats_TeamDB_GetSortList();
        for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
            a.push_back(pList[i]->aNAME);
        return a;
    }
};

TEST_F(TeamTest, SampleTeamFileLoadsWithItsFurtherSides)
{
    // The generated league has 33 sides: the 30 clubs and three more, which are stored in the
    // database but stay out of the sort list.
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    ASSERT_TRUE(LoadTeams(league.aTeams));
    EXPECT_EQ(Stats_TeamDB_GetPackedStatsSize(), 33 * 292);
    EXPECT_EQ(0, std::memcmp(Stats_pTeamDB, league.aTeams.data(), 33 * 292));
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(Stats_TeamDB_GetTeam(i)->s8INDEX, i);
    // The sort list holds the 30 clubs only.
    EXPECT_EQ(Stats_TeamDB_GetSortList()[29], Stats_TeamDB_GetTeam(29));
    // The All-Star sides rate 100 whatever their players.
    EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(Stats_TeamDB_GetTeam(30), Stats_kTeam_Overall_Rating),
              100);
    // Before any player database is set up there is no view to walk: no payroll, no figure.
    _tDBMaster* pSaved = _statsGuru.pStatsDBMaster;
    // Taken away for two lookups and put back below, so that the fixture's teardown finds the
    // player database it set up.
    _statsGuru.pStatsDBMaster = nullptr;
    EXPECT_EQ(Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0), nullptr);
    EXPECT_EQ(Stats_TeamDB_GetFloatFieldByKey(Stats_TeamDB_GetTeam(3), Stats_kTeam_WinsPerBP_Key),
              0.0f);
    _statsGuru.pStatsDBMaster = pSaved;
}

TEST_F(TeamTest, BadTeamFilesAreRefused)
{
    std::vector<Stats_tTeamDBForm> aTeams = MakeTeams(29);
    // The loader reports a refusal on standard output, so the text is captured to check that it
    // names the file.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LoadTeams(aTeams));  // fewer than the 30 clubs
    MkLeague_tLeague league;
    league.aTeams = MakeTeams();
    std::vector<uint8_t> file = MkLeague_TeamFile(league);
    // The header now claims 31 records while the data holds 30.
    file[8] = 31;  // a count that disagrees with the size
    EXPECT_FALSE(Stats_TeamDB_LoadFromMemory(file.data(), static_cast<uint32_t>(file.size()),
                                             file.data(), 0));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("TeamDB.bin"), std::string::npos) << out;
    // Neither refused file leaves a half-built sort list behind.
    EXPECT_EQ(Stats_TeamDB_GetSortList(), nullptr);
}

TEST_F(TeamTest, WinShareAndStandingsTieOnNames)
{
    std::vector<Stats_tTeamDBForm> aTeams = MakeTeams();
    // The share is wins / games plus (wins - losses) / 100000, held within 0 to 1. Team 3 gets 90
    // / 162 = 0.55556 plus 18 / 100000 = 0.00018, so 0.55574. Team 0 would come to -0.00005 and
    // team 4 to 1.00003, which the limits turn into 0 and 1.
    const struct
    {
        int iTeam, w, l;
        float fShare;
    } aCases[] = {
        {0, 0, 5, 0.0f},    // not negative
        {1, 50, 50, 0.5f},  // 0.5 + 0.0005 − 0.0005
        {2, 40, 40, 0.5f}, {3, 90, 72, 90.0f / 162.0f + 18.0f / 100000.0f},
        {4, 3, 0, 1.0f},  // clamped
    };
    for (const auto& t : aCases)
    {
        aTeams[t.iTeam].s16STAT_W = static_cast<int16_t>(t.w);
        aTeams[t.iTeam].s16STAT_L = static_cast<int16_t>(t.l);
    }
    // Team 25 ties with teams 1 and 2 too; its name sorts after theirs.
    aTeams[25].s16STAT_W = 10;
    aTeams[25].s16STAT_L = 10;
    ASSERT_TRUE(LoadTeams(aTeams));
    for (const auto& t : aCases)
        EXPECT_FLOAT_EQ(Stats_TeamDB_GetWinAverage(Stats_TeamDB_GetTeam(t.iTeam)), t.fShare)
            << t.iTeam;

    // By share the order is 1.0, 0.55574 and then three clubs at exactly 0.5, whose names decide.
    // The small term for wins minus losses is 0 for all three, so it does not split them.
    Stats_TeamDB_SortByKey(Stats_kWinPercent_Key);
    const std::vector<std::string> names = SortedNames();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"Team 04", "Team 03", "Team 01", "Team 02", "Team 25"}));
    EXPECT_EQ(names.back(), "Team 29");  // all the 0 shares by name, team 0 among them
    // Wins (key 253): descending, ties by name.
    Stats_TeamDB_SortByKey(Stats_kPlayer_Wins_Key);
    // By wins alone the figures are 90, 50 and 40, so team 4, first by share with its 3 wins,
    // falls behind team 25 with 10.
    EXPECT_EQ(SortedNames()[0], "Team 03");
    EXPECT_EQ(SortedNames()[1], "Team 01");
    EXPECT_EQ(SortedNames()[2], "Team 02");
    // Reverse order, and a key without a compare leaves the order as it is.
    Stats_TeamDB_SortByKeyReverse(Stats_kPlayer_Wins_Key);
    EXPECT_EQ(SortedNames()[29], "Team 03");
    const std::vector<std::string> before = SortedNames();
    Stats_TeamDB_SortByKey(Stats_kLast10);
    EXPECT_EQ(SortedNames(), before);
}

TEST_F(TeamTest, LastGamesMaskStreakAndSeasonReset)
{
    ASSERT_TRUE(LoadTeams(MakeTeams()));
    Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(5);
    // Runs for and against, oldest game first. The last argument of the calls below is 1 for a
    // home game and 0 for a road game.
    const int aiRuns[][2] = {{5, 1}, {3, 2}, {7, 0}, {2, 2}, {4, 3}, {6, 5}};  // W W W tie(L) W W
    for (const auto& g : aiRuns)
        Stats_TeamDB_RecordGameResult(t, g[0], g[1], 1);
    // Each result shifts the older ones up by one bit. The first win ends in bit 5 and the tie,
    // counted as a loss, in bit 2, which gives 111011.
    EXPECT_EQ(t->s32LAST32 & 0x3F, 0b111011);  // bit 0 the latest
    EXPECT_EQ(Stats_TeamDB_GetWinsInLastN(t), 5);
    // The tie ended the run of three wins, so just the last two games count.
    EXPECT_EQ(Stats_TeamDB_GetStreak(t), 2);
    EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(t, Stats_kStreak), 2);
    EXPECT_EQ(t->s16STAT_W, 5);
    EXPECT_EQ(t->s16STAT_L, 1);
    EXPECT_EQ(t->s16STAT_HOMEWINS, 5);
    EXPECT_EQ(t->s16STAT_G, 6);
    Stats_TeamDB_RecordGameResult(t, 0, 1, 0);
    Stats_TeamDB_RecordGameResult(t, 0, 1, 0);
    // A losing streak is negative: the first loss turns +2 into -1 and the second makes it -2.
    EXPECT_EQ(Stats_TeamDB_GetStreak(t), -2);
    // The tie at home and the two road games make 3 losses, of which 2 are road losses.
    EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(t, Stats_kPlayer_Loses_Key), 3);
    EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(t, 262), 2);  // road losses

    t->s8GEN_CHAMPIONSHIPS = 3;
    // Clears the season's figures but not the club's history. The rotation position goes to 1, not
    // 0.
    Stats_TeamDB_ClearAllStats();
    EXPECT_EQ(t->s16STAT_W, 0);
    EXPECT_EQ(t->s32LAST32, 0);
    EXPECT_EQ(t->s8PITCHING_ROTATION_POS, 1);
    EXPECT_EQ(t->s16GEN_WINSTREAK, -2);  // streak and history survive
    EXPECT_EQ(t->s8GEN_CHAMPIONSHIPS, 3);
}

TEST_F(TeamTest, SearchesByDivisionLeagueAndClub)
{
    ASSERT_TRUE(LoadTeams(MakeTeams()));
    // Collects the indexes of the matching clubs in search order. The criteria come in by value
    // because the null key that ends the list is added here. Each result is handed back as the
    // start of the next search, which goes on after it.
    auto matches = [](std::vector<Stats_tAccessInfo> crit)
    {
        crit.push_back({Stats_kNull_Key, 0});
        std::vector<int> a;
        for (Stats_tTeamDBForm** pp = Stats_TeamDB_GetNextTeam(nullptr, crit.data(), 0); pp;
             pp = Stats_TeamDB_GetNextTeam(pp, crit.data(), 0))
            a.push_back((*pp)->s8INDEX);
        return a;
    };
    // Division numbers do not run W, C, E in both leagues: "NW" is 0 and "NE" is 2, but "AC" is 5
    // and not 4.
    EXPECT_EQ(matches({{Stats_kDivision_Key, 5}}), (std::vector<int>{20, 21, 22, 23, 24}));  // "AC"
    EXPECT_EQ(matches({{Stats_kDivision_Key, 0}}), (std::vector<int>{0, 1, 2, 3, 4}));       // "NW"
    EXPECT_EQ(matches({{Stats_kLeague_Key, 0}}).size(), 15u);
    EXPECT_EQ(matches({{Stats_kLeague_Key, 1}}).front(), 15);
    // League 2 matches the clubs of both leagues.
    EXPECT_EQ(matches({{Stats_kLeague_Key, 2}}).size(), 30u);
    EXPECT_EQ(matches({{Stats_kPlayer_Team_Key, 7}}), (std::vector<int>{7}));
    Stats_tAccessInfo crit[] = {{Stats_kLeague_Key, 0}, {Stats_kNull_Key, 0}};
    EXPECT_EQ((*Stats_TeamDB_GetNextTeam(nullptr, crit, 3))->s8INDEX, 3);  // skips 3 matches
    // A list longer than the search's 32 entries is refused, not copied past them.
    EXPECT_TRUE(matches(std::vector<Stats_tAccessInfo>(40, {Stats_kLeague_Key, 2})).empty());
    // 31 criteria and the null key fill the 32 entries exactly, so this is the longest list that
    // still works.
    EXPECT_EQ(matches(std::vector<Stats_tAccessInfo>(31, {Stats_kLeague_Key, 2})).size(), 30u);
    // Club 12 is in the 'N' half and 12 / 5 = 2 picks 'E', so it belongs to "NE".
    EXPECT_EQ(Stats_TeamDB_GetDivisionInxForTeam(Stats_TeamDB_GetTeam(12)), 2);
}

TEST_F(TeamTest, ClinchMarkAndTeamKeys)
{
    std::vector<Stats_tTeamDBForm> aTeams = MakeTeams();
    aTeams[0].s8CLINCHED = 'x';
    // With the mark, this name of 15 letters grows to 18 characters and must come back whole.
    std::strcpy(aTeams[1].aNAME, "Fifteen Letters");
    aTeams[1].s8CLINCHED = 'y';
    aTeams[2].s16STAT_H = 2;
    aTeams[2].s16STAT_AB = 3;
    aTeams[2].s16PSTAT_IP = 8;
    aTeams[2].s8PSTAT_IP_FRAC = 1;
    aTeams[2].s16PSTAT_ER = 5;
    ASSERT_TRUE(LoadTeams(aTeams));
    // The key returns the address of a text as an integer. The text is copied at once into a
    // string, so a later call cannot change what is compared.
    auto name = [](int i)
    {
        return std::string(reinterpret_cast<const char*>(Stats_TeamDB_GetIntFieldByKey(
            Stats_TeamDB_GetTeam(i), Stats_kPlayer_TeamNameWithClinch_Key)));
    };
    EXPECT_EQ(name(0), "Team 00");  // no current season
    ASSERT_NE(SeasonTest_Start(), nullptr);
    EXPECT_EQ(name(0), "Team 00 -x");
    EXPECT_EQ(name(1), "Fifteen Letters -y");
    SeasonTest_SetOver(true);
    Tourney_tTourney ladder;
    Tourney_StartPlayoffs(&ladder, _tournyDescriptionSeed.aTeamList);
    EXPECT_EQ(name(0), "Team 00 -x");  // no postseason game yet
    // The playoffs read the bracket through the pointer given to Tourney_StartPlayoffs, so writing
    // to the local ladder changes what the name key answers.
    ladder.iCurrentBracket = 3;        // the postseason has begun
    EXPECT_EQ(name(0), "Team 00");
    // The ladder is a local variable, so the playoffs are closed while it still exists.
    Tourney_Close();

    Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(2);
    EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(t, Stats_kPlayer_Avg_Key),
              666);  // truncated, not rounded
    // 2 hits in 3 at-bats are 0.6667; this key rounds the same record's figure where the plain
    // average key cuts it off.
    EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(t, Stats_kPlayer_Avg_RHP_Key), 667);
    // 8 innings and one out are 8 * 3 + 1 = 25 outs, or 25 / 3 innings, so the ERA is 45 / 8.333 =
    // 5.4. The innings key below answers in outs.
    EXPECT_FLOAT_EQ(Stats_TeamDB_GetFloatFieldByKey(t, Stats_kPitcher_ERA_Key),
                    9.0f * 5 / (25.0f / 3));
    EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(t, Stats_kPitcher_IP_Key), 25);
    EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(t, Stats_kPlayer_LOB_Key), 1856);
    EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(t, Stats_kPitcher_ERA_Key),
              0);  // an f32 key read as int
    EXPECT_EQ(Stats_TeamDB_FieldIsAnInt(Stats_kWinPercent_Key), 0);
    // An unknown key reads as 0.
    EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(t, 5000), 0);
}
}  // namespace
