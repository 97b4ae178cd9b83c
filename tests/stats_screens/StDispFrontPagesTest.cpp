// The front end's and the in-game pages on the two-club league: the created players, the
// injured reserve, the pitchers' status and lineups, the user standings and boards, the club
// history and the challenge's award codes.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/shell/Lineup.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsViews.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/stats/UserFile.h"
#include "tests/stats_screens/StDispFixture.h"

namespace
{
// The text's lines with the renderer's codes dropped and each code run read as one tab.
std::vector<std::string> Lines(const char* s)
{
    std::vector<std::string> lines(1);
    bool bGap = false;
    for (const char* p = s; *p != '\0'; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        if (c == 10)
        {
            lines.emplace_back();
            bGap = false;
            continue;
        }
        if (c < 15)
        {
            if (p[1] == '\0')
                break;
            ++p;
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

bool Has(const std::vector<std::string>& lines, const std::string& s)
{
    for (const std::string& l : lines)
        if (l.find(s) != std::string::npos)
            return true;
    return false;
}
}  // namespace

using StDispFrontPagesTest = StDispTest;

// The created-player list: names, then a yellow new-player row when the list ends inside the
// window; the details of the cursor's entry.
TEST_F(StDispFrontPagesTest, CreatedPlayersEndWithTheNewPlayerRowWhileTheWindowHasRoom)
{
    uint8_t* pPool = reinterpret_cast<uint8_t*>(CreatePlayer_GetPlayerPool());
    auto fill = [&](int nUsed)
    {
        CreatePlayer_InitPlayerPool();
        for (int i = 0; i < CreatePlayer_kPoolCnt; ++i)
        {
            auto* s = reinterpret_cast<Stats_tDBForm*>(pPool + i * CreatePlayer_kRecordSize);
            s->s8GEN_TEAMINX = int8_t(i < nUsed ? STATS_TEAM_FREE_AGENT : STATS_TEAM_CREATED);
            std::snprintf(s->aGEN_NAME, sizeof(s->aGEN_NAME), "Made%02d", i);
        }
    };
    struct Case
    {
        int nUsed;
        bool bNewRow;
    };
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{12, false}, Case{24, false}})
    {
        fill(c.nUsed);
        StDisp_SetScreen(0, dmvsym_Rosters_CreatePlayer_Menu, 1);
        const std::string sList = Field(0, dmvsym_StatsDisp_Field);
        const std::vector<std::string> lines = Lines(sList.c_str());
        const int nShown = std::min(c.nUsed, int(Page(0).pRuler->iRowCnt));
        ASSERT_EQ(int(lines.size()), nShown + (c.bNewRow ? 1 : 0)) << c.nUsed;
        EXPECT_EQ(Has(lines, "[create new player]"), c.bNewRow) << c.nUsed;
        if (c.bNewRow)
        {
            EXPECT_NE(sList.find(std::string(_aYellowString) + "[create new player]"),
                      std::string::npos);
        }
    }
    // The import list names the players, one a line, with no new-player row.
    fill(3);
    StDisp_SetScreen(0, dmvsym_Rosters_PlayerImport_Menu, 1);
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsDisp_Field).c_str()),
              (std::vector<std::string>{"Made00", "Made01", "Made02"}));
    // Details of entry 1 under the cursor; an empty entry leaves them empty.
    auto* s = reinterpret_cast<Stats_tDBForm*>(pPool + 1 * CreatePlayer_kRecordSize);
    s->s8GEN_POSITION = 5;
    std::memcpy(s->aGEN_INITIAL_, "M. Maker", 8);
    Page(0).nRow = 1;
    EXPECT_EQ(Field(0, dmvsym_PlayerPosition_Field), "Position: Third Baseman");
    EXPECT_EQ(Field(0, dmvsym_PlayerName_Field).find("M. Maker"), 0u);
    EXPECT_EQ(Field(0, dmvsym_StatsBotmA_Field).find("Throws "), 0u);
    s->s8GEN_POSITION = 11;  // outside the names: no name, no stray read
    EXPECT_EQ(Field(0, dmvsym_PlayerPosition_Field), "Position: ");
    Page(0).nRow = 5;  // past the used entries
    EXPECT_EQ(Field(0, dmvsym_PlayerPosition_Field), "");
    EXPECT_EQ(Field(0, dmvsym_StatsBotmB_Field), "");
}

// Three users: three rows, then the yellow new-user row; each board is titled and ranks by its
// own key; board indexes outside 0..7 wrap.
TEST_F(StDispFrontPagesTest, UserStandingsEndWithTheNewUserRowAndBoardsTakeTheirKeys)
{
    std::vector<std::pair<int, const char*>> users = {{1, "Ann"}, {2, "Bo"}, {3, "Cy"}};
    for (int i = 3; i < 10; ++i)
        users.push_back({-2, ""});
    const std::vector<uint8_t> f = StatsTest_UserFile(users);
    ASSERT_TRUE(User_InitFromMemory(f.data(), uint32_t(f.size())));
    StDisp_SetScreen(0, dmvsym_UR_Stats_Menu, 1);
    const std::string sList = Field(0, dmvsym_StatsDisp_Field);
    const std::vector<std::string> lines = Lines(sList.c_str());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "[create new user]");
    EXPECT_NE(sList.find(std::string(_aYellowString) + "[create new user]"), std::string::npos);
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(Has({lines[size_t(r)]}, "create")) << r;

    struct Board
    {
        int iSub;
        const char* pTitle;
        int iKey;
    };
    StDisp_SetScreen(0, dmvsym_UR_Highscores_Menu, 1);
    for (const Board& b :
         {Board{0, "Most Wins", Stats_kUser_W_Key},
          Board{5, "Home Run Leaders", Stats_kUser_HR_Key},
          Board{7, "Var Ovirad Aradidazo\x80 Best Distance Average", Stats_kUser_DerbyDistAvg_Key},
          Board{9, "Most Losses", Stats_kUser_L_Key}})
    {
        Page(0).nSubScrnInx = b.iSub;
        EXPECT_EQ(Field(0, dmvsym_StatName_Field), b.pTitle) << b.iSub;
        const std::vector<std::string> rows = Lines(Field(0, dmvsym_StatsDisp_Field).c_str());
        EXPECT_EQ(rows.size(), 3u) << b.iSub;
        EXPECT_EQ(_aUserLeadersPrintFields[2], b.iKey) << b.iSub;
        EXPECT_EQ(_aUserLeadersPrintFields[3], Stats_kNull_Key);
        EXPECT_EQ(_GetUserStandingKey(b.iSub), b.iKey);
    }
}

// The club history splits "record (division)"; a text without "(...)" is all record.
TEST_F(StDispFrontPagesTest, ClubHistorySplitsRecordAndDivision)
{
    struct Case
    {
        const char* pHistory;
        const char* pRecord;
        const char* pDivision;
    };
    for (const Case& c :
         {Case{"88-74 (2nd Central)", "88-74", "2nd Central"},
          Case{"62-100 (5th East)", "62-100", "5th East"}, Case{"81-81", "81-81", ""},
          Case{"70-92 (4th", "70-92 (4th", ""}, Case{"", "", ""}})
    {
        char aRecord[64], aDivision[64];
        _SplitClubHistory(c.pHistory, std::strlen(c.pHistory) + 1, aRecord, aDivision,
                          sizeof(aRecord));
        EXPECT_STREQ(aRecord, c.pRecord) << c.pHistory;
        EXPECT_STREQ(aDivision, c.pDivision) << c.pHistory;
    }
    // A field filled to its last byte is read within it.
    char aFull[28];
    std::memset(aFull, '9', sizeof(aFull));
    char aRecord[64], aDivision[64];
    _SplitClubHistory(aFull, sizeof(aFull), aRecord, aDivision, sizeof(aRecord));
    EXPECT_EQ(std::strlen(aRecord), sizeof(aFull));
}

// The pick-team page: one rating a line, and the club's history with its championships.
TEST_F(StDispFrontPagesTest, PickTeamShowsRatingsAndTheClubsHistory)
{
    StDisp_SetScreen(0, dmvsym_Season_PickTeams_Menu, 1);
    StDisp_SetTeam(0, 1);
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsTopA_Field).c_str()).size(), 3u);
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(1);
    ASSERT_NE(pTeam, nullptr);
    std::snprintf(pTeam->aGEN_2000_RECORD, sizeof(pTeam->aGEN_2000_RECORD), "88-74 (2nd Central)");
    struct Case
    {
        int nChampionships;
        const char* pText;
    };
    for (const Case& c : {Case{0, "2002 Record: 88-74\nDivision: 2nd Central\nChampionships: None"},
                          Case{3, "2002 Record: 88-74\nDivision: 2nd Central\nChampionships: 3"}})
    {
        pTeam->s8GEN_CHAMPIONSHIPS = int8_t(c.nChampionships);
        EXPECT_EQ(Field(0, dmvsym_CurrentTeamStats_Field), c.pText);
    }
}

// The best-game page's award codes stand at x 0 whatever the ruler's first column, and the
// slot's ruler is given back as it was.
TEST_F(StDispFrontPagesTest, AwardCodesStartAtTheLeftAndTheRulerIsRestored)
{
    const std::vector<uint8_t> f = StatsTest_UserFile({{1, "Ann"}});
    ASSERT_TRUE(User_InitFromMemory(f.data(), uint32_t(f.size())));
    StDisp_SetScreen(0, dmvsym_KSC_AVG_Menu, 1);
    ASSERT_NE(Page(0).pPlayerStats, nullptr);
    const _tRuler* pOwn = Page(0).pRuler;
    ASSERT_NE(pOwn, nullptr);
    const std::string sCodes = Field(0, dmvsym_RulesDisp_Field);
    EXPECT_EQ(Page(0).pRuler, pOwn);
    _tRuler moved = *pOwn;
    moved.aiColumnPositions[0] = int16_t(pOwn->aiColumnPositions[0] + 60);
    const _tRuler saved = moved;
    Page(0).pRuler = &moved;
    EXPECT_EQ(Field(0, dmvsym_RulesDisp_Field), sCodes);
    EXPECT_EQ(Page(0).pRuler, &moved);
    EXPECT_EQ(std::memcmp(&moved, &saved, sizeof(moved)), 0);
    EXPECT_EQ(Field(0, dmvsym_UserName_Field), "Ann");
    const std::vector<std::string> best = Lines(Field(0, dmvsym_StatsDisp_Field).c_str());
    ASSERT_FALSE(best.empty());
    EXPECT_EQ(best[0], "Hitting");
    EXPECT_TRUE(Has(best, "Pitching"));
}

// In a game: the pitchers' season and game innings as whole.thirds, the lineups with zeros for
// a player the game has no line for, and the loading page's pitcher rows; a side without a
// pitcher leaves the status empty.
TEST_F(StDispFrontPagesTest, InGamePagesShowThePitchersAndTheLineups)
{
    // Cards by position: club 0 pitches ID 7 and bats IDs 1..6, club 1 pitches ID 24 and bats
    // IDs 20..23.
    Lineup_tLineup visit[11] = {}, home[11] = {};
    visit[1] = {Stats_GetPlayerByID(7), 0};
    for (int i = 0; i < 6; ++i)
        visit[2 + i] = {Stats_GetPlayerByID(1 + i), 1 + i};
    home[1] = {Stats_GetPlayerByID(24), 0};
    for (int i = 0; i < 4; ++i)
        home[2 + i] = {Stats_GetPlayerByID(20 + i), 1 + i};
    Lineup_Init2(0, visit, 1, home);
    GStats_Init(0, 1, 9);
    GStats_SetLineups();
    Stats_tDBForm* pV = Lineup_GetPlayerFromPosition(0, 1);
    ASSERT_NE(pV, nullptr);
    GStats_tPlayerStatGatherInfo* g = GStats_GetPlayerGameStats(GEvt_VisitTeam, pV);
    ASSERT_NE(g, nullptr);
    pV->s16PSTAT_IP_ = 20;
    pV->s8PSTAT_IP_FRAC = 2;
    g->nPSTAT_IP = 5;
    g->nPSTAT_IP_FRAC = 1;
    g->nPSTAT_S = 41;
    g->nPSTAT_B = 23;
    g->nPSTAT_PITCH_COUNT = 64;
    StDisp_SetScreen(0, dmvsym_PitcherStatus_Menu, 1);
    const std::vector<std::string> top = Lines(Field(0, dmvsym_StatsTopA_Field).c_str());
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[1], "20.2\t5.1");
    EXPECT_EQ(Field(0, dmvsym_StatsBotmA_Field), "41\n23\n\n64");
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsTopB_Field).c_str()).size(), 4u);

    StDisp_SetScreen(0, dmvsym_Lineups_Menu, 1);
    const std::vector<std::string> lineup = Lines(Field(0, dmvsym_StatsTopA_Field).c_str());
    ASSERT_EQ(lineup.size(), 6u);
    EXPECT_NE(lineup[1].find("\t30\t0"), std::string::npos) << lineup[1];  // ID 2: 30 HR, 0 SB

    StDisp_SetScreen(0, dmvsym_Loading_Menu, 1);
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsBotmA_Field).c_str()).size(), 1u);
    EXPECT_EQ(Page(0).pRuler, &_aQuickKeyPitcherRuler);
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsATitle_Field).c_str()).size(), 1u);

    GStats_ClearGame();
    StDisp_SetScreen(0, dmvsym_PitcherStatus_Menu, 1);
    EXPECT_EQ(Field(0, dmvsym_StatsTopA_Field), "");
    EXPECT_EQ(Field(0, dmvsym_StatsBotmB_Field), "");
}

// The injured reserve: the disabled players, or only the note when there are none.
TEST_F(StDispFrontPagesTest, AnEmptyReserveShowsOnlyTheNote)
{
    StDisp_SetScreen(0, dmvsym_Season_InjuredReserve_Menu, 1);
    StDisp_SetTeam(0, 0);
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsTopA_Field).c_str()),
              (std::vector<std::string>{"No one on the disabled list!"}));
    EXPECT_EQ(Field(0, dmvsym_StatsBotmA_Field), "");
    Stats_GetPlayerByID(3)->s8GEN_TIME_INJURED = 12;
    StDisp_SetTeam(0, 0);
    const std::vector<std::string> rows = Lines(Field(0, dmvsym_StatsTopA_Field).c_str());
    EXPECT_FALSE(Has(rows, "No one")) << rows.size();
    EXPECT_TRUE(Has(rows, "P03"));
    EXPECT_EQ(Field(0, dmvsym_StatsBotmA_Field), "P03");
}
