// The season pages in a real font over a hand-made schedule and news log: the day's games with
// their times and scores, the simulation page's standings, results and ticker, the news
// sentences and the news pages, and items of a damaged save.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Font.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/stats_screens/SeasonPageFixture.h"

namespace
{

// The text's lines with the renderer's codes dropped and each code run inside a line read as a
// tab.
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
        if (c < 15)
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

// The colour in force at the first character of each line.
std::vector<int> Colours(const std::string& s)
{
    std::vector<int> colours;
    int iColour = 0;
    bool bLineStart = true;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 10)
        {
            bLineStart = true;
            continue;
        }
        if (c < 15)
        {
            if (c == 3 && i + 1 < s.size())
                iColour = s[i + 1];
            ++i;
            continue;
        }
        if (bLineStart)
            colours.push_back(iColour);
        bLineStart = false;
    }
    return colours;
}

// A season with named clubs ("Club07", short "C07"), a movie started for its fonts and three
// players: 101 of club 3, 102 a free agent, 103 of club 5.
class StDispSeasonPages : public SeasonPageTest
{
public:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SeasonPageTest::SetUp());
        DMF_NewFrame();
        ASSERT_EQ(DMF_SetFontExternal(dmvsym_Arial15), 1);
        // The clubs loaded, so their walks and sorts have their order.
        m_teamRegion.assign(m_teamImage.size(), 0);
        ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(m_teamImage.data(), uint32_t(m_teamImage.size()),
                                                m_teamRegion.data(),
                                                uint32_t(m_teamRegion.size())));
        for (int i = 0; i < 33; ++i)
        {
            std::snprintf(Stats_pTeamDB[i].aNAME, sizeof(Stats_pTeamDB[i].aNAME), "Club%02d", i);
            std::snprintf(reinterpret_cast<char*>(Stats_pTeamDB[i].aPRINT_ABBREVIATION), 4, "C%02d",
                          i);
        }
        std::vector<Stats_tDBForm> players = {MakePlayer(101, 3, 2, "Ann Able"),
                                              MakePlayer(102, -1, 3, "Free Man"),
                                              MakePlayer(103, 5, 4, "Cy Cole")};
        std::snprintf(players[0].aGEN_INITIAL_, sizeof(players[0].aGEN_INITIAL_), "A. Able");
        players[0].s8GEN_CONTRACT_LENGTH = 4;
        players[0].s32GEN_FUTURESALARY = 900;
        players[0].s16GEN_SALARY = 700;
        ASSERT_TRUE(Load(players));
        m_pSeason = SeasonTest_Start();
        ASSERT_NE(m_pSeason, nullptr);
    }
    void TearDown() override
    {
        Stats_TeamDB_Reset();
        SeasonPageTest::TearDown();
    }

    void Schedule(const std::vector<Season_tMatchup>& games)
    {
        m_pSeason->iScheduleLength = int(games.size());
        for (size_t i = 0; i < games.size(); ++i)
            m_pSeason->aSchedule[i] = games[i];
    }
    static std::string Make(_tPageMaker pMaker, int nPage, dmvSymbolType nField)
    {
        char aText[4096] = {};
        pMaker(aText, sizeof(aText), &_aStatsDisplayInfoTab[nPage], nField);
        return aText;
    }
    static std::string Sentence(const Season_tNews& item, int bOffSeason = 0)
    {
        char aText[StDisp_kNewsSentenceBytes];
        _BuildNewsSentence(aText, &item, bOffSeason);
        return aText;
    }
    static Season_tNews Item(int iType, int iParam, int iPlayerID, int iTeam, int iMonth = 3,
                             int iDay = 20)
    {
        Season_tNews n = {};
        n.iType = int8_t(iType);
        n.iParam1 = iParam;
        n.iMonth = int8_t(iMonth);
        n.iDay = int8_t(iDay);
        n.iPlayerID = iPlayerID;
        n.iTeamInx = int8_t(iTeam);
        return n;
    }
    // Appends an item to the log as the engine would, dated April 20.
    void Log(const Season_tNews& item)
    {
        _tNewsData* n = Season_GetNewsData();
        n->aLeagueNewsQueue[n->iNewsHead] = item;
        n->iNewsHead = (n->iNewsHead + 1) % SEASON_NEWS_SLOTS;
    }

    static _tStatsPageInfo& Page0()
    {
        return _aStatsDisplayInfoTab[0];
    }

    Season_tSeason* m_pSeason = nullptr;
    std::vector<uint8_t> m_teamRegion;
};

TEST_F(StDispSeasonPages, TheDayListsItsGamesWithEasternAndLocalTimesAndScoresOncePlayed)
{
    m_pSeason->choices.iPlayerCnt = 1;
    m_pSeason->aTeamList[0].iTeamInx = 12;  // the user's club
    Stats_pTeamDB[5].cTIME_ZONE = 'M';
    Schedule({
        G(3, 20, 1230, 1, 12),        // an Eastern home club: one time
        G(3, 20, 1305, 11, 2),        // Pacific
        G(3, 20, 1905, 14, 5, 0, 0),  // Mountain, not played: no score
        G(3, 20, 2005, 13, 7, 5, 3),  // Central, played
        G(3, 21, 1905, 14, 5, 2, 1),  // the next day
    });
    StDisp_SetScreen(0, dmvsym_Season_Day_Menu, 0);
    Season_tDate day = D(3, 20, 0, 0);
    StDisp_SetDate(0, &day);
    EXPECT_EQ(Make(_MakeDayScreen, 0, dmvsym_TeamName_Field), "Sunday");
    EXPECT_EQ(Make(_MakeDayScreen, 0, dmvsym_StatName_Field), "April 20, 2003");
    const std::string s = Make(_MakeDayScreen, 0, dmvsym_StatsDisp_Field);
    EXPECT_EQ(Lines(s), (std::vector<std::string>{
                            "Club01 at Club12, 12:30",
                            "Club11 at Club02, 1:05 (10:05 PST)",
                            "Club14 at Club05, 7:05 (5:05 MST)",
                            "Club13 at Club07, 8:05 (7:05 CST) (5-3)",
                        }));
    // The user's club's game in the highlight colour.
    EXPECT_EQ(Colours(s), (std::vector<int>{8, 1, 1, 1}));

    // A day without games, and dates a damaged save may hold.
    Season_tDate empty = D(3, 22, 0, 2);
    StDisp_SetDate(0, &empty);
    EXPECT_EQ(Make(_MakeDayScreen, 0, dmvsym_StatsDisp_Field), "No Games Scheduled Today.");
    Season_tDate bad = D(12, 3, 0, 7);
    StDisp_SetDate(0, &bad);
    EXPECT_EQ(Make(_MakeDayScreen, 0, dmvsym_TeamName_Field), "");
    EXPECT_EQ(Make(_MakeDayScreen, 0, dmvsym_StatName_Field), "");
    EXPECT_EQ(Make(_MakeScheduleScreen, 0, dmvsym_Month_Field), "");
    Season_tDate may = D(4, 1, 0, 3);
    StDisp_SetDate(0, &may);
    EXPECT_EQ(Make(_MakeScheduleScreen, 0, dmvsym_Month_Field), "May");
}

// The club's last six played games up to the page's date, newest first: won games in the
// highlight colour, "@" before an away opponent, the club's runs first.
TEST_F(StDispSeasonPages, TheResultsAreTheClubsLastSixPlayedGamesNewestFirst)
{
    Schedule({
        G(3, 1, 1905, 3, 7, 4, 2),   // away win (falls off: seven counted games)
        G(3, 2, 1905, 8, 3, 6, 1),   // home loss
        G(3, 3, 1905, 3, 9),         // not played
        G(3, 4, 1905, 1, 2, 3, 1),   // not the club's
        G(3, 5, 1905, 9, 3, 2, 2),   // home, visitors not ahead: a win
        G(3, 6, 1905, 3, 10, 1, 5),  // away loss
        G(3, 7, 1905, 3, 11, 12, 3), G(3, 8, 1905, 12, 3, 0, 1), G(3, 9, 1905, 3, 13, 7, 6),
        G(3, 10, 1905, 3, 14, 9, 0),  // after the page's date
    });
    StDisp_SetScreen(0, dmvsym_Franchise_Simulation_Menu, 0);
    StDisp_SetTeam(0, 3);
    Season_tDate day = D(3, 9, 2359);
    StDisp_SetDate(0, &day);
    const std::string s = Make(_MakeSimulationScreen, 0, dmvsym_GameInfo_Field);
    EXPECT_EQ(Lines(s), (std::vector<std::string>{
                            "Apr. 9: @C13 7-6 W",
                            "Apr. 8:  C12 1-0 W",
                            "Apr. 7: @C11 12-3 W",
                            "Apr. 6: @C10 1-5 L",
                            "Apr. 5:  C09 2-2 W",
                            "Apr. 2:  C08 1-6 L",
                        }));
    EXPECT_EQ(Colours(s), (std::vector<int>{8, 8, 8, 1, 8, 1}));
    // Every call leaves the page without a cursor.
    EXPECT_EQ(Page0().nColumn, -1);
    EXPECT_EQ(Page0().nRow, -1);
    // Before any game is played nothing shows.
    Season_tDate march = D(2, 31, 2359);
    StDisp_SetDate(0, &march);
    EXPECT_EQ(Make(_MakeSimulationScreen, 0, dmvsym_GameInfo_Field), "");
}

// The division panel lights the club's row; the wildcard panel leaves out the division leaders,
// so a leading club has no row there.
TEST_F(StDispSeasonPages, TheStandingsLightTheClubAndTheWildcardLeavesOutTheLeaders)
{
    for (int i = 0; i < 30; ++i)
    {
        Stats_pTeamDB[i].s16STAT_W = 40;
        Stats_pTeamDB[i].s16STAT_L = 40;
    }
    // NL West 0-4, Central 5-10, East 11-15.
    const struct
    {
        int iTeam, iWins;
    } kWins[] = {{3, 60},  {7, 55}, {12, 50}, {1, 48}, {8, 47},
                 {13, 46}, {0, 45}, {9, 44},  {14, 43}};
    for (const auto& w : kWins)
    {
        Stats_pTeamDB[w.iTeam].s16STAT_W = int16_t(w.iWins);
        Stats_pTeamDB[w.iTeam].s16STAT_L = int16_t(80 - w.iWins);
    }
    auto firstCells = [](const std::string& s)
    {
        std::vector<std::string> names;
        for (const std::string& l : Lines(s))
            names.push_back(l.substr(0, 6));
        return names;
    };
    StDisp_SetScreen(0, dmvsym_Franchise_Simulation_Menu, 0);
    StDisp_SetTeam(0, 1);
    StDisp_SetLeague(0, 0);
    StDisp_SetSubScreen(0, 0);
    EXPECT_EQ(Make(_MakeSimulationScreen, 0, dmvsym_StatName_Field), "National League  West");
    std::string s = Make(_MakeSimulationScreen, 0, dmvsym_StatsDisp_Field);
    ASSERT_EQ(firstCells(s).size(), 5u);
    EXPECT_EQ(firstCells(s)[0], "Club03");
    EXPECT_EQ(firstCells(s)[1], "Club01");
    EXPECT_EQ(Colours(s), (std::vector<int>{1, 8, 1, 1, 1}));
    EXPECT_EQ(Page0().iTeamInx, 1);
    EXPECT_EQ(Page0().iaGenUse[0], 1);

    // The wildcard of the National League for a division leader.
    StDisp_SetTeam(0, 3);
    StDisp_SetSubScreen(0, 3);
    EXPECT_EQ(Make(_MakeSimulationScreen, 0, dmvsym_StatName_Field), "National League  Wildcard");
    s = Make(_MakeSimulationScreen, 0, dmvsym_StatsDisp_Field);
    EXPECT_EQ(firstCells(s), (std::vector<std::string>{"Club01", "Club08", "Club13", "Club00",
                                                       "Club09", "Club14"}));
    EXPECT_EQ(Colours(s), (std::vector<int>(6, 1)));
    EXPECT_EQ(Page0().iTeamInx, 3);
    // The same panel for a club that leads nothing lights its row.
    StDisp_SetTeam(0, 13);
    s = Make(_MakeSimulationScreen, 0, dmvsym_StatsDisp_Field);
    EXPECT_EQ(Colours(s), (std::vector<int>{1, 1, 8, 1, 1, 1}));
}

// The ticker: the club's newest items in alternating colours, wrapped to 300 pixels and cut
// after six lines even inside an item; the news date is the newest item's.
TEST_F(StDispSeasonPages, TheTickerAlternatesColoursAndStopsAtSixLines)
{
    StDisp_SetScreen(0, dmvsym_Franchise_Simulation_Menu, 0);
    StDisp_SetTeam(0, 3);
    EXPECT_EQ(Make(_MakeSimulationScreen, 0, dmvsym_News_Field), "");
    EXPECT_EQ(Make(_MakeSimulationScreen, 0, dmvsym_NewsDate_Field), "");
    Log(Item(Season_kNews_NoHitter, 0, 101, 3, 3, 18));
    Log(Item(Season_kNews_Shutout, 0, 101, 3, 3, 19));
    std::string s = Make(_MakeSimulationScreen, 0, dmvsym_News_Field);
    EXPECT_EQ(Lines(s), (std::vector<std::string>{"Ann Able has thrown a shutout!",
                                                  "Ann Able has thrown a no hitter!"}));
    EXPECT_EQ(Colours(s), (std::vector<int>{1, 8}));
    EXPECT_EQ(Make(_MakeSimulationScreen, 0, dmvsym_NewsDate_Field), "Apr. 19, 2003");

    for (int i = 0; i < 6; ++i)
        Log(Item(Season_kNews_Career_Record_StolenBases, 900 + i, 101, 3));
    s = Make(_MakeSimulationScreen, 0, dmvsym_News_Field);
    const std::vector<std::string> lines = Lines(s);
    ASSERT_EQ(lines.size(), 6u);
    ASSERT_EQ(std::count(s.begin(), s.end(), '\n'), 6);
    EXPECT_EQ(s.back(), '\n');
    // Each long item takes more than one line; every line fits 300 pixels.
    EXPECT_EQ(lines[0].find("Ann Able has broken"), 0u);
    EXPECT_NE(lines[1].find("905!"), std::string::npos);
    for (const std::string& l : lines)
        EXPECT_LE(DMV_GetStringWidth(l.c_str()), 300) << l;
    EXPECT_EQ(Colours(s), (std::vector<int>{1, 1, 8, 8, 1, 1}));
}

// The sentences of the table and those built in code, with the cases the log may hold.
TEST_F(StDispSeasonPages, NewsItemsBecomeTheirSentences)
{
    const struct
    {
        Season_tNews item;
        const char* pNews;       // the news page's and ticker's sentence
        const char* pOffSeason;  // the off-season page's, when different
    } kCases[] = {
        {Item(Season_kNews_CalledUp, 0, 102, -1), "Free Man (FRE) called up", nullptr},
        {Item(Season_kNews_ShoppedPlayer, 0, 102, -1),
         "The Free Agent are shopping Free Man and are welcoming trades", nullptr},
        {Item(Season_kNews_Record_Slugging, 1043, 101, 3),
         "Ann Able has broken the slugging pct. record - 1.043!", nullptr},
        {Item(Season_kNews_Record_Slugging, 652, 101, 3),
         "Ann Able has broken the slugging pct. record - .652!", nullptr},
        {Item(Season_kNews_Career_Record_OPS, 1001, 101, 3),
         "A. Able broke the career OPS record - 1.001!", nullptr},
        {Item(Season_kNews_Record_ERA, 185, 101, 3), "Ann Able has broken the ERA record - 1.85!",
         nullptr},
        {Item(Season_kNews_Record_BattingAvg, 412, 101, 3),
         "Ann Able has broken the batting avg record - .412!", nullptr},
        {Item(Season_kNews_Resigned, 0, 101, 3),
         "Club03 have re-signed Ann Able to a 3 year extension worth 900 budget points per year",
         nullptr},
        {Item(Season_kNews_SignedFA, 0, 101, 3),
         "Club03 have signed Ann Able to a 4 year deal worth 700 budget points per year", nullptr},
        {Item(Season_kNews_Career_Record_Doubles, 600, 101, 3),
         "Ann Able has broken the career doubles record - 600", nullptr},
        {Item(Season_kNews_Decreased_Fan_Interest, 5, -1, 5),
         "Fan Interest in the Club05 has decreased, leading to a lower team income", nullptr},
        {Item(Season_kNews_AcquiredTrade, 7, 101, 3), "Club03 acquire Ann Able from Club07",
         nullptr},
        {Item(Season_kNews_AcquiredFA, -1, 101, 3), "Club03 acquire Ann Able from Free Agency",
         nullptr},
        {Item(Season_kNews_Released, 9, 102, -1), "The Club09 release Free Man", nullptr},
        {Item(Season_kNews_HomeFieldWorldSeries, 1, -1, 0),
         "The NL has won the All-Star Game and has earned home field advantage in the World "
         "Series!",
         nullptr},
        {Item(Season_kNews_HomeFieldWorldSeries, 0, -1, 0),
         "The AL has won the All-Star Game and has earned home field advantage in the World "
         "Series!",
         nullptr},
        {Item(Season_kNews_AIchange, 0, -1, 3),
         "Club03: The GM is blaming the manager for his team's poor performance", nullptr},
        // Reason 3 by (club + year) modulo 3: (3 + 2003) % 3 = 2.
        {Item(Season_kNews_AIchange, 3, -1, 3),
         "Club03: The GM is fed up with his team's poor performance and has vowed to make changes",
         nullptr},
        {Item(Season_kNews_AIchange, 4, -1, 3), "", nullptr},
        {Item(Season_kNews_AIchange, -1, -1, 3), "", nullptr},
        // Week and month awards: the item's club on the news page, the player's own after the
        // season; a player on no club gets no sentence.
        {Item(Season_kNews_PlayerWeekNL, 0, 101, 7), "A. Able (C07) is the NL Player of the Week!",
         "A. Able (C03) is the NL Player of the Week!"},
        {Item(Season_kNews_PitcherMonthAL, 0, 102, 7), "", ""},
        // No subject where the sentence speaks of one.
        {Item(Season_kNews_Milestone_Hits, 3000, 999, 3), "", nullptr},
        {Item(Season_kNews_Resigned, 0, -1, 3), "", nullptr},
        {Item(Season_kNews_CoachFired, 0, 5, 3), "", nullptr},
        // Kinds without a sentence.
        {Item(Season_kNews_None, 0, 101, 3), "Silly News!", nullptr},
        {Item(Season_kNews_Traded, 0, 101, 3), "Silly News!", nullptr},
        {Item(Season_kNews_Count, 0, 101, 3), "Silly News!", nullptr},
        {Item(120, 0, 101, 3), "Silly News!", nullptr},
        {Item(-7, 0, 101, 3), "Silly News!", nullptr},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(int(c.item.iType));
        EXPECT_EQ(Sentence(c.item, 0), c.pNews);
        EXPECT_EQ(Sentence(c.item, 1), c.pOffSeason != nullptr ? c.pOffSeason : c.pNews);
    }
    // The table's rows: every kind once, the counter last.
    for (int t = Season_kNews_None; t < Season_kNews_Count; ++t)
    {
        int n = 0;
        for (const _NewsStruct& row : _StatDispNewsStruct)
            n += row.nNewsType == t;
        EXPECT_LE(n, 1) << t;
    }
}

// The news page: the club's title, the list with dates, short club names and names, the
// selected item's name, date and wrapped sentence; an empty log says so once.
TEST_F(StDispSeasonPages, TheNewsPageListsItemsAndDetailsTheSelectedOne)
{
    StDisp_SetScreen(0, dmvsym_Season_News_Menu, 0);
    Page0().iTeamInx = SEASON_NEWS_ALL_TEAMS;
    EXPECT_EQ(Make(_MakeNewsScreen, 0, dmvsym_TeamName_Field), "Major Leagues");
    Page0().iTeamInx = 3;
    EXPECT_EQ(Make(_MakeNewsScreen, 0, dmvsym_TeamName_Field), "Club03");
    Page0().iTeamInx = 31;
    EXPECT_EQ(Make(_MakeNewsScreen, 0, dmvsym_TeamName_Field), "");
    Page0().iTeamInx = SEASON_NEWS_ALL_TEAMS;
    ASSERT_EQ(Page0().pRuler->iRowCnt, 12);
    EXPECT_EQ(Make(_MakeNewsScreen, 0, dmvsym_StatsTopA_Field), "No News Has Been Reported!\n");
    EXPECT_EQ(Make(_MakeNewsScreen, 0, dmvsym_PlayerName_Field), "");

    Log(Item(Season_kNews_CalledUp, 0, 102, -1, 3, 18));
    Log(Item(Season_kNews_Milestone_Hits, 3000, 999, 3, 3, 19));  // its player is gone
    Log(Item(Season_kNews_AIchange, 1, -1, 5, 4, 2));
    const std::vector<std::string> list = Lines(Make(_MakeNewsScreen, 0, dmvsym_StatsTopA_Field));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].find("May  2: \tC05"), 0u) << list[0];
    EXPECT_EQ(list[1], "Apr. 19: \tC03");
    EXPECT_EQ(list[2], "Apr. 18: \tFRE\tFree Man");

    const struct
    {
        int iRow;
        const char* pName;
        const char* pDate;
    } kRows[] = {
        {0, "Club05", "May  2 2003"}, {1, " ", "Apr. 19 2003"}, {2, "Free Man", "Apr. 18 2003"}};
    for (const auto& r : kRows)
    {
        Page0().nRow = int16_t(r.iRow);
        EXPECT_EQ(Make(_MakeNewsScreen, 0, dmvsym_PlayerName_Field), r.pName);
        EXPECT_EQ(Make(_MakeNewsScreen, 0, dmvsym_StatsBotmA_Field), r.pDate);
    }
    // The selected sentence wrapped at 180 pixels, no blank at a line's start.
    Page0().nRow = 0;
    const std::vector<std::string> sentence =
        Lines(Make(_MakeNewsScreen, 0, dmvsym_StatsBotmB_Field));
    ASSERT_GE(sentence.size(), 3u);
    std::string joined;
    for (const std::string& l : sentence)
    {
        EXPECT_LE(DMV_GetStringWidth(l.c_str()), 180) << l;
        EXPECT_NE(l[0], ' ');
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined,
              "Club05: The GM wants to trade away players he feels are dragging down the team");
}

// The off-season page: its title by the user's club, and each item's date and sentence.
TEST_F(StDispSeasonPages, TheOffSeasonPageTitlesTheUsersClubAndListsSentences)
{
    StDisp_SetScreen(0, dmvsym_Franchise_Regression_Menu, 0);
    Page0().iTeamInx = 3;
    EXPECT_EQ(Make(_MakeOffSeasonNewsScreen, 0, dmvsym_TeamName_Field), "League News");
    EXPECT_EQ(Make(_MakeOffSeasonNewsScreen, 0, dmvsym_StatsDisp_Field),
              "No News Has Been Reported!\n");
    Log(Item(Season_kNews_Retired, 0, 103, 5, 9, 30));
    Log(Item(Season_kNews_BatterMonthNL, 0, 101, 7, 9, 30));
    Page0().iTeamInx = SEASON_NEWS_ALL_TEAMS;
    Page0().nColumn = -1;
    Page0().nRow = 1;
    const std::string s = Make(_MakeOffSeasonNewsScreen, 0, dmvsym_StatsDisp_Field);
    EXPECT_EQ(Lines(s), (std::vector<std::string>{"Oct. 30: A. Able (C03) is the NL Batter of "
                                                  "the Month!",
                                                  "Oct. 30: Cy Cole (C05) retires"}));
    EXPECT_EQ(Colours(s), (std::vector<int>{1, 8}));  // the selected row
    // The user's own club.
    Season_ResetServices();
    ASSERT_NE(FranchiseTest_Start(SEASON_FIRST_YEAR, 3), nullptr);
    Page0().iTeamInx = 3;
    EXPECT_EQ(Make(_MakeOffSeasonNewsScreen, 0, dmvsym_TeamName_Field), "Club03 News");
}

// Items of a damaged save: kinds, months, clubs and subjects outside their tables are read as
// missing, never used as indexes.
TEST_F(StDispSeasonPages, DamagedNewsItemsAreCheckedBeforeUse)
{
    StDisp_SetScreen(0, dmvsym_Season_News_Menu, 0);
    Page0().iTeamInx = SEASON_NEWS_ALL_TEAMS;
    Log(Item(Season_kNews_CalledUp, 0, 101, 50, 3, 20));          // a club past the records
    Log(Item(Season_kNews_CoachHired, 0, 1 << 30, 3, 3, 20));     // a coach past the table
    Log(Item(Season_kNews_Milestone_HR, 500, 101, 3, 12, 20));    // a month past December
    Log(Item(Season_kNews_Milestone_HR, 500, 101, 3, -100, 20));  // and before January
    Log(Item(100, 0, 101, -100, 3, 20));
    const std::vector<std::string> list = Lines(Make(_MakeNewsScreen, 0, dmvsym_StatsTopA_Field));
    EXPECT_EQ(list, (std::vector<std::string>{"Apr. 20: \tFRE\tAnn Able", " 20: \tC03\tAnn Able",
                                              " 20: \tC03\tAnn Able", "Apr. 20: \tC03",
                                              "Apr. 20: \tFRE\tAnn Able"}));
    for (int r = 0; r < 5; ++r)
    {
        Page0().nRow = int16_t(r);
        EXPECT_LT(Make(_MakeNewsScreen, 0, dmvsym_StatsBotmB_Field).size(), 256u);
        Make(_MakeNewsScreen, 0, dmvsym_StatsBotmA_Field);
    }
    EXPECT_EQ(Sentence(Item(Season_kNews_CalledUp, 0, 101, 50)), "Ann Able (FRE) called up");
    EXPECT_EQ(Sentence(Item(Season_kNews_Released, 77, 101, 3)), "The  release Ann Able");
    EXPECT_EQ(Sentence(Item(Season_kNews_Increased_Fan_Interest, -3, -1, -3)),
              "Fan Interest in the  has increased, leading to a higher team income!");
}

}  // namespace
