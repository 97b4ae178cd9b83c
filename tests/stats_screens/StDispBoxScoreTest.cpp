// The pages around one game over box scores of scripted games: the summary with decisions and
// home runs, each side's batting and pitching, the window over the body, the line-score field,
// the quick-key panel and the pre-game substitution lists and panel.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestPaths.h"
#include "src/core/main/AppDir.h"
#include "src/game/Game.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/stats_screens/StDispFixture.h"
#include "tools/gstatsscript/GStatsScript.h"

namespace
{

// The text's lines with the renderer's codes dropped and each code run inside a line read as
// one tab.
std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> lines(1);
    bool bGap = false;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 10)
        {
            lines.emplace_back();
            bGap = false;
            continue;
        }
        if (c < 15 && c != 8 && c != 9)
        {
            ++i;
            bGap = !lines.back().empty();
            continue;
        }
        if (bGap)
            lines.back() += '\t';
        bGap = false;
        lines.back() += char(c);
    }
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string Field(int nPage, dmvSymbolType nField)
{
    char aText[4096];
    if (StDisp_GetFieldText(aText, sizeof(aText), nPage, nField) == nullptr)
        return "";
    return aText;
}

std::string TeamName(int iTeam)
{
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
    return std::string(t->aNAME, strnlen(t->aNAME, sizeof(t->aNAME)));
}

// Every mode with the null handlers: the director changes mode in a test without running a mode.
const AppDir_cModeSpec* QuietModes()
{
    static AppDir_cModeSpec aModes[APPDIR_MODES];
    for (int i = 0; i < APPDIR_MODES; ++i)
        aModes[i] = {"",
                     AppDir_NullOnEntryHandler,
                     AppDir_NullControlHandler,
                     AppDir_NullUpdateHandler,
                     AppDir_NullDrawHandler,
                     AppDir_NullOnExitHandler};
    return aModes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The box score of the example game (three innings: the road club loses 1-2, the home club's
// starter wins, its closer saves, one two-run home run, the road shortstop's error), with the
// pages on slot 0.
class StDispBoxScoreTest : public StDispTest
{
public:
    void SetUp() override
    {
        StDispTest::SetUp();
        GStatsScript_tScript script;
        std::string sError;
        ASSERT_TRUE(GStatsScript_Parse(
            ReadFile(std::string(GAME_TEST_SOURCE_DIR) + "/tools/boxscore/example.events"), &script,
            &sError))
            << sError;
        ASSERT_TRUE(GStatsScript_Play(script));
        ASSERT_TRUE(GStats_GameIsComplete());
        v = GStats_GetTeamStatsPtr(GEvt_VisitTeam);
        h = GStats_GetTeamStatsPtr(GEvt_HomeTeam);
        v->pTStats = 0;
        h->pTStats = 1;
        StDisp_SetScreen(0, dmvsym_BoxScore1_Menu, 0);
    }
    void TearDown() override
    {
        GStats_ClearGame();
        Lineup_Init2(-1, nullptr, -1, nullptr);
        StDispTest::TearDown();
    }

    // The whole body of a sub-page: the window moved over it row page by row page.
    std::vector<std::string> Body(int iSub, int bSeason = 0)
    {
        StDisp_SetSubScreen(0, iSub);
        StDisp_SetGenUsageVar(0, 0, bSeason);
        std::vector<std::string> all;
        for (int iFirst = 0; iFirst < 200; iFirst += 9)
        {
            // The page moves a window past the end back so that it ends on the last line.
            Page(0).nRecord = int16_t(iFirst);
            const std::vector<std::string> shown = Lines(Field(0, dmvsym_StatsDisp_Field));
            for (size_t i = 0; i < shown.size(); ++i)
                if (size_t(Page(0).nRecord) + i >= all.size())
                    all.push_back(shown[i]);
            if (Page(0).nRecord + int(shown.size()) >= Page(0).iRecordCnt)
                break;
        }
        EXPECT_EQ(int(all.size()), Page(0).iRecordCnt);
        return all;
    }

    // The entry of the side's player whose short name is given.
    static GStats_tPlayerStatGatherInfo* Entry(GStats_tTeamStatGatherInfo* t, const char* pName)
    {
        for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
            if (std::string(GStats_GetEntryStats(&t->aLineUp[i])->aGEN_INITIAL_) == pName)
                return &t->aLineUp[i];
        ADD_FAILURE() << pName;
        return &t->aLineUp[0];
    }

    // A box-score line as the row printer lays it out.
    static std::string BattingLine(const char* pName, const char* pPos,
                                   const GStats_tPlayerStatGatherInfo* e)
    {
        char aLine[StDisp_kLineBytes] = {};
        _PrintBoxScoreLine(aLine, pName, pPos, e);
        return Lines(aLine)[0];
    }

    GStats_tTeamStatGatherInfo* v = nullptr;
    GStats_tTeamStatGatherInfo* h = nullptr;
};

// The summary: the winner's and loser's pitchers of record, the save, the home runs; season
// figures in brackets only with the first general value set.
TEST_F(StDispBoxScoreTest, TheSummaryNamesTheDecisionsAndHomeRuns)
{
    Stats_tDBForm* pWin = GStats_GetEntryStats(Entry(h, "H. Abrane"));
    Stats_tDBForm* pLoss = GStats_GetEntryStats(Entry(v, "R. Abrane"));
    Stats_tDBForm* pSave = GStats_GetEntryStats(Entry(h, "H. Kelvo"));
    Stats_tDBForm* pHomer = GStats_GetEntryStats(Entry(h, "H. Corvane"));
    pWin->s8PSTAT_W = 7;
    pWin->s8PSTAT_L = 3;
    pLoss->s8PSTAT_W = 2;
    pLoss->s8PSTAT_L = 9;
    pSave->s8PSTAT_SV = 12;
    pHomer->s8STAT_HR = 21;
    EXPECT_EQ(Body(0), (std::vector<std::string>{"WP:\tHome Abrane", "LP:\tRoad Abrane",
                                                 "SV:\tHome Kelvo", "HR:\tH. Corvane"}));
    EXPECT_EQ(Body(0, 1),
              (std::vector<std::string>{"WP:\tHome Abrane (7-3)", "LP:\tRoad Abrane (2-9)",
                                        "SV:\tHome Kelvo (12)", "HR:\tH. Corvane (21)"}));
    EXPECT_EQ(Lines(Field(0, dmvsym_StatName_Field)), (std::vector<std::string>{"Post Game"}));
    EXPECT_EQ(Lines(Field(0, dmvsym_TeamName_Field)), (std::vector<std::string>{"Totals"}));
    // The summary has no column titles: the generic filler has no print fields to head.
    EXPECT_EQ(Field(0, dmvsym_StatsTitle_Field), "");

    // Before a decision (the pause menu) a side has no pitcher of record: the label alone, and
    // no save line without a saving pitcher.
    v->pPitcherOfRecord = h->pPitcherOfRecord = 0;
    h->pSavingPitcher = 0;
    EXPECT_EQ(Body(0, 1), (std::vector<std::string>{"WP:", "LP:", "HR:\tH. Corvane (21)"}));
}

// Home runs three names a line: a fourth starts a line with a blank first cell; exactly three
// leave no empty continuation; a player with more than one shows his count.
TEST_F(StDispBoxScoreTest, HomeRunsGoThreeNamesALine)
{
    Entry(h, "H. Corvane")->nSTAT_HR = 0;
    const char* aBatters[] = {"R. Bessik", "R. Corvane", "R. Dulmer", "R. Eskow"};
    for (const char* p : aBatters)
        GStats_GetEntryStats(Entry(v, p))->s8STAT_HR = 30;
    Entry(v, "R. Bessik")->nSTAT_HR = 1;
    Entry(v, "R. Corvane")->nSTAT_HR = 2;
    Entry(v, "R. Dulmer")->nSTAT_HR = 1;
    std::vector<std::string> body = Body(0);
    ASSERT_EQ(body.size(), 4u);
    EXPECT_EQ(body[3], "HR:\tR. Bessik, R. Corvane 2, R. Dulmer");
    Entry(v, "R. Eskow")->nSTAT_HR = 1;
    body = Body(0, 1);
    ASSERT_EQ(body.size(), 5u);
    EXPECT_EQ(body[3], "HR:\tR. Bessik (30), R. Corvane 2 (30), R. Dulmer (30)");
    // The continuation's first cell is a blank, so the name stands in the second column.
    EXPECT_EQ(body[4], " \tR. Eskow (30)");
}

// Batting by order with position labels, the totals after a blank line, and the lists of stolen
// bases, caught stealing, errors and hit batsmen after another only when there are any.
TEST_F(StDispBoxScoreTest, BattingListsTheOrderTotalsAndOnlyTheListsThatHaveNames)
{
    // The home side: no steal, error or hit batsman: the totals line ends the page.
    std::vector<std::string> home = Body(2);
    ASSERT_EQ(home.size(), 11u);
    EXPECT_EQ(home[0], BattingLine("H. Bessik", "C", Entry(h, "H. Bessik")));
    EXPECT_EQ(home[8], BattingLine("H. Jorrick", "DH", Entry(h, "H. Jorrick")));
    EXPECT_EQ(home[9], " ");
    EXPECT_EQ(home[10].substr(0, 7), "TOTALS\t");
    EXPECT_NE(home[10].find("\t7\t2\t1\t2\t"), std::string::npos) << home[10];
    EXPECT_EQ(Lines(Field(0, dmvsym_TeamName_Field)).at(0), TeamName(1));
    EXPECT_EQ(Lines(Field(0, dmvsym_StatName_Field)).at(0), "Home Team");
    const std::vector<std::string> title = Lines(Field(0, dmvsym_StatsTitle_Field));
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NE(title[0].find("\tAB\tR\tH\tRBI\t2B\t3B\tHR\tBB\tSO\tAVG"), std::string::npos);

    // The road side: the shortstop's error, and a steal, a caught stealing and a hit batsman
    // added: listed in the order SB, CS, E, HBP with the counts.
    Entry(v, "R. Bessik")->nSTAT_SB = 2;
    Entry(v, "R. Gorrin")->nSTAT_SB = 1;
    Entry(v, "R. Gorrin")->nSTAT_HBP = 1;
    Entry(v, "R. Hesket")->nSTAT_CS = 1;
    std::vector<std::string> road = Body(1);
    ASSERT_EQ(road.size(), 16u);
    EXPECT_EQ(road[11], " ");
    EXPECT_EQ(road[12], "SB:  R. Bessik (2), R. Gorrin (1)");
    EXPECT_EQ(road[13], "CS:  R. Hesket (1)");
    EXPECT_EQ(road[14], "E:  R. Faltro (1)");
    EXPECT_EQ(road[15], "HBP:  R. Gorrin (1)");
}

// The position label of a batter's line: his game position, else P for a pitcher batting, DH,
// PH for a pinch hitter who batted, PR for a runner who never batted or fielded.
TEST_F(StDispBoxScoreTest, PositionLabelsMarkPitchersPinchHittersAndRunners)
{
    struct Case
    {
        const char* what;
        int iPosition, iRecordPos, nAB, nFieldPA;
        const char* pLabel;
    };
    const Case kCases[] = {
        {"a fielder at his position", 5, 5, 3, 2, "3B"},
        {"a fielder who never fielded still shows it", 7, 7, 1, 0, "LF"},
        {"the pitcher batting", 1, 1, 2, 4, "P"},
        {"a pinch hitter in the pitcher's place", 1, 4, 1, 0, "PH"},
        {"a pinch runner in the pitcher's place", 1, 4, 0, 0, "PR"},
        {"the designated hitter", 10, 10, 3, 0, "DH"},
        {"a pinch hitter for the designated hitter", 10, 6, 1, 0, "DH"},
        {"a pitcher in the hitter's place", 10, 1, 1, 0, "P"},
        {"a fielder placed at the designated hitter's place", 10, 6, 1, 3, "DH"},
    };
    GStats_tPlayerStatGatherInfo* e = Entry(h, "H. Eskow");
    Stats_tDBForm* p = GStats_GetEntryStats(e);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        e->iPosition = int8_t(c.iPosition);
        p->s8GEN_POSITION = int8_t(c.iRecordPos);
        e->nSTAT_AB = int16_t(c.nAB);
        e->nFSTAT_PA = int16_t(c.nFieldPA);
        const std::vector<std::string> body = Body(2);
        ASSERT_GE(body.size(), 4u);
        EXPECT_EQ(body[3], BattingLine("H. Eskow", c.pLabel, e));
    }
}

// Pitching: the pitchers who worked in the order they came in, totals with the thirds carried,
// and the pitches-strikes list (strikes never above the pitches).
TEST_F(StDispBoxScoreTest, PitchingTotalsCarryThirdsAndListPitchesAndStrikes)
{
    GStats_tPlayerStatGatherInfo* pStarter = Entry(h, "H. Abrane");
    GStats_tPlayerStatGatherInfo* pCloser = Entry(h, "H. Kelvo");
    ASSERT_GT(pStarter->nFSTAT_PA, 0);
    ASSERT_GT(pCloser->nFSTAT_PA, 0);
    pStarter->nPSTAT_IP = 1;
    pStarter->nPSTAT_IP_FRAC = 2;
    pCloser->nPSTAT_IP = 1;
    pCloser->nPSTAT_IP_FRAC = 2;
    pStarter->nPSTAT_PITCH_COUNT = 31;
    pStarter->nPSTAT_S = 20;
    pCloser->nPSTAT_PITCH_COUNT = 9;
    pCloser->nPSTAT_S = 12;
    const std::vector<std::string> body = Body(4);
    ASSERT_EQ(body.size(), 6u);
    char aLine[StDisp_kLineBytes] = {};
    _PrintPitchingLine(aLine, "H. Abrane", pStarter);
    EXPECT_EQ(body[0], Lines(aLine)[0]);
    _PrintPitchingLine(aLine, "H. Kelvo", pCloser);
    EXPECT_EQ(body[1], Lines(aLine)[0]);
    EXPECT_EQ(body[2], " ");
    EXPECT_EQ(body[3].substr(0, 12), "TOTALS\t3 1/3") << body[3];
    EXPECT_EQ(body[4], " ");
    EXPECT_EQ(body[5], "Pitches-Strikes: H. Abrane 31-20, H. Kelvo 9-9");
    EXPECT_EQ(Lines(Field(0, dmvsym_StatName_Field)).at(0), "Home Pitchers");
    EXPECT_NE(Lines(Field(0, dmvsym_StatsTitle_Field)).at(0).find("\tIP\tH\tR\tER\tBB\tSO\tERA"),
              std::string::npos);
    // The road side's starter alone.
    EXPECT_EQ(Body(3).size(), 5u);
}

// The window: the rows from the first line shown, the count of the body's lines, the first line
// kept within them; sub-pages outside 0-4 are empty. A body that would not fit its buffer ends at
// the last whole line and counts only those.
TEST_F(StDispBoxScoreTest, TheWindowShowsTheBodysRowsAndAnOverlongBodyEndsAtAWholeLine)
{
    const std::vector<std::string> all = Body(1);
    ASSERT_GT(all.size(), 9u);
    Page(0).nRecord = 3;
    std::vector<std::string> shown = Lines(Field(0, dmvsym_StatsDisp_Field));
    EXPECT_EQ(shown, std::vector<std::string>(all.begin() + 3, all.begin() + 12));
    // A first line past the end is moved back so the last rows fill the page.
    Page(0).nRecord = 30;
    shown = Lines(Field(0, dmvsym_StatsDisp_Field));
    EXPECT_EQ(Page(0).nRecord, int(all.size()) - 9);
    EXPECT_EQ(shown, std::vector<std::string>(all.end() - 9, all.end()));

    for (int iSub : {-1, 5, 99})
    {
        StDisp_SetSubScreen(0, iSub);
        Page(0).nSubScrnInx = iSub;
        EXPECT_EQ(Field(0, dmvsym_StatsDisp_Field), "") << iSub;
        EXPECT_EQ(Page(0).iRecordCnt, 0) << iSub;
        EXPECT_EQ(Field(0, dmvsym_StatName_Field), "") << iSub;
    }

    // Every one of 25 road players, each with a name of full length, batting with a steal, a
    // caught stealing, an error and a hit batsman: their names alone are more than the body
    // holds.
    v->nPlayersPlayedInGame = GSTATS_LINEUP_MAX;
    for (int i = 0; i < GSTATS_LINEUP_MAX; ++i)
    {
        GStats_tPlayerStatGatherInfo& e = v->aLineUp[i];
        Stats_tDBForm* p = Stats_pDB + i;
        std::snprintf(p->aGEN_INITIAL_, sizeof(p->aGEN_INITIAL_), "R. Longname%06d", i);
        e.pStats = Stats_GetPlayerIndex(p);
        e.nBattingOrder = int16_t(i % 9);
        e.nSTAT_SB = e.nSTAT_CS = e.nSTAT_HBP = e.nFSTAT_ERR = 1;
    }
    StDisp_SetSubScreen(0, 1);
    std::vector<std::string> lines;
    for (int iFirst = 0; iFirst < 200; iFirst += 9)
    {
        Page(0).nRecord = int16_t(iFirst);
        const std::string shown = Field(0, dmvsym_StatsDisp_Field);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), '\n');
        const std::vector<std::string> decoded = Lines(shown);
        // A window moved back over lines already seen adds only the new ones.
        const size_t nNew = size_t(Page(0).nRecord) + decoded.size() - lines.size();
        lines.insert(lines.end(), decoded.end() - long(nNew), decoded.end());
        if (Page(0).nRecord + int(decoded.size()) >= Page(0).iRecordCnt)
            break;
    }
    EXPECT_EQ(int(lines.size()), Page(0).iRecordCnt);
    // Every batter and the totals are there; the lists stop before the last one.
    ASSERT_GE(lines.size(), 27u);
    EXPECT_EQ(lines[26].substr(0, 7), "TOTALS\t");
    for (const std::string& l : lines)
        EXPECT_NE(l.substr(0, 4), "HBP:") << l;
}

// The line-score field: "FINAL" after the game, the half inning and inning in the pause mode.
TEST_F(StDispBoxScoreTest, TheLineScoreFieldSaysFinalOrTheHalfInningInThePause)
{
    const std::string visit = TeamName(0), home = TeamName(1);
    std::vector<std::string> lines = Lines(Field(0, dmvsym_LineScore_Field));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], visit + " (1) vs " + home + " (2) - FINAL");
    AppDir_appdir = AppDir_cAppDir(QuietModes());
    AppDir_appdir.RequestMode(APPDIR_MODE_PAUSE);
    AppDir_appdir.CheckForModeChange();
    Game_game.iInning = 7;
    Game_game.iHalfInning = 1;
    lines = Lines(Field(0, dmvsym_LineScore_Field));
    Game_game.iHalfInning = 0;
    const std::vector<std::string> top = Lines(Field(0, dmvsym_LineScore_Field));
    AppDir_appdir = AppDir_cAppDir();
    Game_game.iInning = 0;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], visit + " (1) vs " + home + " (2) - BTM 7");
    EXPECT_EQ(top.at(0), visit + " (1) vs " + home + " (2) - TOP 7");
}

// The pages of the game on the two-club league: club 0's card (IDs 1..6 at positions 2..7 bat
// first to sixth, the pitchers ID 8 and 9 at positions 8 and 9 bat seventh and eighth, the
// pitcher ID 7 ninth).
class StDispGamePagesTest : public StDispTest
{
public:
    void SetUp() override
    {
        StDispTest::SetUp();
        for (int iID = 20; iID <= 25; ++iID)
            Stats_GetPlayerByID(iID)->s8GEN_SIDE_IN_GAME = 1;
        Lineup_tLineup card[LINEUP_POSITIONS] = {};
        for (int iPos = 2; iPos <= 7; ++iPos)
            card[iPos] = {Stats_GetPlayerByID(iPos - 1), iPos - 1};
        card[8] = {Stats_GetPlayerByID(8), 7};
        card[9] = {Stats_GetPlayerByID(9), 8};
        card[1] = {Stats_GetPlayerByID(7), 9};
        Lineup_tLineup card1[LINEUP_POSITIONS] = {};
        for (int iPos = 3; iPos <= 6; ++iPos)
            card1[iPos] = {Stats_GetPlayerByID(iPos + 17), iPos - 2};
        card1[1] = {Stats_GetPlayerByID(24), 5};
        Lineup_Init2(0, card, 1, card1);
        GStats_ClearGame();
    }
    void TearDown() override
    {
        Lineup_Init2(-1, nullptr, -1, nullptr);
        StDispTest::TearDown();
    }
};

// The quick-key panel: the batter's season line from slot 0's player and the pitcher of slot
// 0's side, each on its own ruler, which the field sets on the slot.
TEST_F(StDispGamePagesTest, TheQuickKeyPanelShowsTheBatterAndThePitcherOfTheSide)
{
    StDisp_SetScreen(0, dmvsym_QuickKey_Menu, 0);
    StDisp_SetScreen(1, dmvsym_QuickKey2_Menu, 0);
    Stats_tDBForm* pBatter = Stats_GetPlayerByID(21);
    Page(0).pPlayerStats = pBatter;
    Page(0).iSide = GEvt_VisitTeam;
    auto expected = [](Stats_tAccessKey* pKeys, const _tRuler* pRuler, Stats_tDBForm* p)
    {
        _tStatsPageInfo page = Page(0);
        page.pRuler = pRuler;
        char aLine[StDisp_kLineBytes] = {};
        if (p == nullptr)
            _PrintStatsHeader(aLine, pKeys, &page, 0, StDisp_kBlack);
        else
            _PrintStatsData(aLine, 0, pKeys, &page, p, nullptr);
        return std::string(aLine);
    };
    EXPECT_EQ(Field(0, dmvsym_StatsATitle_Field),
              expected(_aQuickKeyBatter, &_aQuickKeyBatterRuler, nullptr));
    EXPECT_EQ(Field(0, dmvsym_StatsTopA_Field),
              expected(_aQuickKeyBatter, &_aQuickKeyBatterRuler, pBatter));
    EXPECT_EQ(Page(0).pRuler, &_aQuickKeyBatterRuler);
    // Slot 1's title; the pitcher row belongs to slot 0's field but names the side's pitcher.
    EXPECT_EQ(Field(1, dmvsym_StatsBTitle_Field),
              expected(_aQuickKeyPitcher, &_aQuickKeyPitcherRuler, nullptr));
    EXPECT_EQ(Field(0, dmvsym_StatsTopB_Field),
              expected(_aQuickKeyPitcher, &_aQuickKeyPitcherRuler, Stats_GetPlayerByID(7)));
    EXPECT_EQ(Page(0).pRuler, &_aQuickKeyPitcherRuler);
    Page(0).iSide = GEvt_HomeTeam;
    EXPECT_EQ(Field(0, dmvsym_StatsTopB_Field),
              expected(_aQuickKeyPitcher, &_aQuickKeyPitcherRuler, Stats_GetPlayerByID(24)));
    // No batter: an empty row; the header stays.
    Page(0).pPlayerStats = nullptr;
    EXPECT_EQ(Field(0, dmvsym_StatsTopA_Field), "");
}

// The pre-game substitution list: the lineup, then the bench and bullpen under yellow headings;
// bench rows show the suggested position, and the key list is whole again afterwards.
TEST_F(StDispGamePagesTest, ThePreGameListShowsTheLineupThenHeadedBenchAndBullpen)
{
    // Club 0's minor leaguers called up: ID 10 sits on the bench, ID 11 in the bullpen.
    Stats_GetPlayerByID(10)->s8GEN_LEAGUE_DESIGNATION = 1;
    Stats_GetPlayerByID(11)->s8GEN_LEAGUE_DESIGNATION = 1;
    StDisp_SetScreen(0, dmvsym_PreGameSub_Menu, 0);
    StDisp_SetScreen(1, dmvsym_PreGameSub_Menu, 0);
    Page(0).iSide = GEvt_VisitTeam;
    StDisp_SetTeam(0, 0);
    Page(1).iSide = GEvt_HomeTeam;
    StDisp_SetTeam(1, 1);
    std::vector<std::string> headings;
    std::string benchLine;
    // Club 0 from its top and moved down to its bench; club 1 (a short lineup, no bench).
    for (const auto& [s, iFirst] : {std::pair{0, 0}, {0, 3}, {1, 0}})
    {
        SCOPED_TRACE(std::to_string(s) + " " + std::to_string(iFirst));
        Page(s).nRecord = int16_t(iFirst);
        const int nCnt = StDisp_GetDisplayRecordCnt(s);
        const std::string text =
            Field(s, s == 0 ? dmvsym_StatsTopA_Field : dmvsym_StatsBotmA_Field);
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(int(lines.size()), nCnt);
        for (int r = 0; r < nCnt; ++r)
        {
            char* pHeading = nullptr;
            Stats_tDBForm* p = StDisp_GetDisplayRecord2(s, r, &pHeading);
            if (p != nullptr)
            {
                EXPECT_NE(lines[size_t(r)].find(p->aGEN_NAME), std::string::npos) << r;
                if (p->s16GENERAL_ID == 10)
                    benchLine = lines[size_t(r)];
                continue;
            }
            // A heading (or an empty place) stands in yellow.
            const std::string sHeading = pHeading != nullptr ? pHeading : "";
            EXPECT_EQ(lines[size_t(r)], sHeading) << r;
            EXPECT_NE(text.find("\3\10" + sHeading + "\n"), std::string::npos) << r;
            if (!sHeading.empty())
                headings.push_back(sHeading);
        }
        EXPECT_EQ(_aPreGameSubFields[1], Stats_kPlayerLineup_Key);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Bench", "Bench", "Bullpen"}));
    // The bench player (the list's eleventh row) shows no order number and his suggested
    // position where a lineup player shows his place.
    char aSuggested[StDisp_kCellBytes] = {};
    StDisp_PrintStat(aSuggested, sizeof(aSuggested), Stats_GetPlayerByID(10),
                     Stats_kPlayer_SuggestedPos_Key);
    ASSERT_GT(std::strlen(aSuggested), 0u);
    EXPECT_EQ(benchLine, std::string(aSuggested) + "\tP10");
}

// The selected player's panel: his name in yellow, "(tired)" below 80 health, then a pitcher's
// record and earned-run average or a batter's average, home runs and runs batted in.
TEST_F(StDispGamePagesTest, ThePreGamePanelShowsTheSelectedPlayersLine)
{
    StDisp_SetScreen(0, dmvsym_PreGameSub_Menu, 0);
    Page(0).iSide = GEvt_VisitTeam;
    StDisp_SetTeam(0, 0);
    Stats_tDBForm* p = Stats_GetPlayerByID(1);  // batting first: row 0
    auto name = [](Stats_tDBForm* pStats)
    {
        char aName[StDisp_kCellBytes] = {};
        StDisp_PrintStat(aName, sizeof(aName), pStats, Stats_kPlayer_Name_Key);
        return std::string(aName);
    };
    const std::string yellow = "\3\10", white = "\3\1";
    struct Case
    {
        const char* what;
        int iHealth, nAB, nH;
        const char* pTail;
    };
    const Case kCases[] = {
        {"rested, a perfect average", 100, 3, 3, "AVG:1.000 HR:5 RBI:0"},
        {"tired, a quarter", 79, 8, 2, "AVG:.250 HR:5 RBI:0"},
        {"just rested enough, no at-bat", 80, 0, 0, "AVG:.000 HR:5 RBI:0"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        p->s8GEN_HEALTH_RATING = int8_t(c.iHealth);
        p->s16STAT_AB = int16_t(c.nAB);
        p->s16STAT_H = int16_t(c.nH);
        Page(0).nRow = 0;
        EXPECT_EQ(Field(0, dmvsym_StatsTopB_Field),
                  yellow + name(p) + (c.iHealth < 80 ? " (tired)" : "") + "\n" + white + c.pTail);
    }
    // The pitcher batting ninth.
    Stats_tDBForm* pPitcher = Stats_GetPlayerByID(7);
    pPitcher->s8GEN_HEALTH_RATING = 100;
    pPitcher->s8PSTAT_W = 4;
    pPitcher->s8PSTAT_L = 2;
    Page(0).nRow = 8;
    char aERA[32];
    std::snprintf(aERA, sizeof(aERA), "%.2f",
                  double(Stats_GetFloatFieldByKey(pPitcher, Stats_kPitcher_ERA_Key)));
    EXPECT_EQ(Field(0, dmvsym_StatsTopB_Field),
              yellow + name(pPitcher) + "\n" + white + "W:4 L:2 ERA:" + aERA);
    // No player at the selected row: an empty panel.
    Page(0).nRow = 40;
    EXPECT_EQ(Field(0, dmvsym_StatsTopB_Field), "");
}

}  // namespace
