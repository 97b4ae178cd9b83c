// The player card on the two-club league: its career row lists by mode and player (shown
// newest first, the totals line lit), the vitals line, the general panel by mode and days out,
// the scouting report's lines, and the bounds on a damaged career chain.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/memory/Mem.h"
#include "src/season/Franchise.h"
#include "src/season/Scout.h"
#include "src/season/Season.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/stats_screens/StDispFixture.h"
#include "tests/stats_screens/StDispPageText.h"

namespace
{

// Short names that keep the expected row lists readable. A row's iIndex holds either one of these
// markers or a stored season's place in the player's own chain counted from 0, so a chain at pool
// indexes 10 and 11 is expected as 0 and 1.
constexpr int T = StDisp_kCareerTotals;
constexpr int C = StDisp_kCareerCurrent;
constexpr int A = StDisp_kCareerAverage;

// Each test arranges league and player data, picks a screen and player for slot 0, then reads the
// page back as text through Field, or calls the row builders directly. What the tests set in the
// player records and the global settings stays in force from one step to the next, so loops over
// cases set it again on each pass.
class StDispCardPagesTest : public StDispTest
{
public:
    void SetUp() override
    {
        StDispTest::SetUp();
        Stats_InitCareerStats();
        // An index of -1 means no stored seasons, so only the players a test passes to Chain have
        // a career history.
        for (Stats_tDBForm* p : ViewOrder())
            p->s16GEN_CAREER_STATS_INDEX = -1;
    }

    // Gives the player a chain of stored seasons at pool indexes from iFirst, one a year.
    static void Chain(int iID, int iFirst, int n, int iFirstYear)
    {
        Stats_GetPlayerByID(iID)->s16GEN_CAREER_STATS_INDEX = int16_t(iFirst);
        for (int i = 0; i < n; ++i)
        {
            Stats_tCareerStats* c = Stats_GetCareerStats(iFirst + i);
            // A fatal assertion needs a function that returns void, and it leaves only Chain; the
            // calling test carries on.
            ASSERT_NE(c, nullptr);
            c->s16Year = int16_t(iFirstYear + i);
            // Links each record to the next and ends the chain with -1. Chain(2, 10, 2, year)
            // gives 10 -> 11 -> -1.
            c->s16NextIndex = int16_t(i + 1 < n ? iFirst + i + 1 : -1);
        }
    }

    // The builder returns only the count and leaves the rows in the table behind _GetCareerRows,
    // so they are copied out here before another build. The order is the builder's, oldest first,
    // and not the order shown on the page.
    static std::vector<int> CardRows(int iID, bool bPitching)
    {
        const int n = _BuildCardCareerRows(Stats_GetPlayerByID(iID), bPitching);
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            out.push_back(_GetCareerRows()[i].iIndex);
        return out;
    }

    static void Card(dmvSymbolType nScreen, int iID)
    {
        StDisp_SetScreen(0, nScreen, 0);
        StDisp_SetPlayer(0, Stats_GetPlayerByID(iID));
    }

    static std::string Field(dmvSymbolType nField)
    {
        char aText[8192];
        // A null answer is turned into an empty string, so a test comparing with "" accepts both a
        // field without an answer and one that prints nothing.
        if (StDisp_GetFieldText(aText, sizeof(aText), 0, nField) == nullptr)
            return "";
        return aText;
    }

    // The lines of a field, their cells joined by '|'.
    static std::vector<std::string> Lines(dmvSymbolType nField)
    {
        std::vector<std::string> out;
        for (const PageLine& l : PageLines(Field(nField).c_str()))
        {
            std::string s;
            for (const PageCell& c : l)
                s += (s.empty() ? "" : "|") + c.text;
            out.push_back(s);
        }
        return out;
    }
};

}  // namespace

// On the card of his own role a player has the average row in every case here. Stored seasons
// appear only within a season, the current row only once a game counts or in a tournament, and the
// totals row only when there is a stored or current row to add up. On the other role's card the
// current row stands alone, or nothing does, as for batter 2 on the pitching card in a season.
TEST_F(StDispCardPagesTest, CareerRowsFollowTheModeAndThePlayer)
{
    // 1, 2: batters without and with two stored seasons; 7: a pitcher with one.
    Chain(2, 10, 2, SEASON_FIRST_YEAR - 2);
    // The stored years stop one short of the season's first year, so no stored row stands for the
    // current season.
    Chain(7, 20, 1, SEASON_FIRST_YEAR - 1);
    enum Mode
    {
        kNone,            // no season, no tournament
        kSeason,          // a season whose figures count already
        kSeasonUnplayed,  // a season before its first game
        kTourney,
    };
    struct Case
    {
        Mode mode;
        int iID;
        bool bPitching;
        std::vector<int> rows;  // oldest first
    };
    const Case cases[] = {
        {kNone, 1, false, {A}},
        {kSeason, 1, false, {A, C, T}},
        {kSeasonUnplayed, 1, false, {A}},
        {kSeason, 2, false, {A, 0, 1, C, T}},
        {kSeasonUnplayed, 2, false, {A, 0, 1, T}},
        {kSeason, 7, false, {C}},
        {kSeason, 7, true, {A, 0, C, T}},
        {kNone, 7, true, {A}},
        {kSeason, 2, true, {}},
        {kTourney, 1, false, {A, C, T}},
        {kTourney, 2, true, {C}},
        {kTourney, 7, true, {A, C, T}},
    };
    for (const Case& c : cases)
    {
        // Season and game type are global, so both are cleared first; otherwise a season started
        // for one case would still be running in the next.
        Season_ResetServices();
        Preg_ShellGameSettings.nGameType = 0;
        if (c.mode == kSeason || c.mode == kSeasonUnplayed)
        {
            Season_tSeason* s = SeasonTest_Start();
            ASSERT_NE(s, nullptr);
            // A score in the first scheduled game is the only difference between the two season
            // modes, and it is what brings in the current row.
            s->aSchedule[0].iVisitingScore = c.mode == kSeason ? 3 : 0;
        }
        if (c.mode == kTourney)
            Preg_ShellGameSettings.nGameType = Preg_Tournament_GameType;
        // The pointer difference prints the case's place in the table on failure; it works because
        // c is a reference into cases and not a copy.
        EXPECT_EQ(CardRows(c.iID, c.bPitching), c.rows) << (&c - cases);
        // The builder also leaves its row count in this global, which must agree with the list,
        // even for the empty one.
        EXPECT_EQ(_iNumIndices, int(c.rows.size()));
    }
    // The setting outlives the test, so a tournament must not be left on for those that follow.
    Preg_ShellGameSettings.nGameType = 0;
}

TEST_F(StDispCardPagesTest, TheBattingCardShowsTheNewestLineFirstAndLightsTheTotals)
{
    Chain(2, 10, 2, SEASON_FIRST_YEAR - 2);
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    s->aSchedule[0].iVisitingScore = 3;
    Card(dmvsym_Player_Card_BatStats_Menu, 2);
    const std::vector<PageLine> lines = PageLines(Field(dmvsym_StatsDisp_Field).c_str());
    std::vector<std::string> years;
    for (const PageLine& l : lines)
    {
        ASSERT_FALSE(l.empty());
        years.push_back(l[0].text);
        // The colour belongs to the whole line: every cell of the totals line is yellow and every
        // cell of the others white.
        for (const PageCell& cell : l)
            EXPECT_EQ(cell.iColor, l[0].text == "TOTALS" ? StDisp_kYellow : StDisp_kWhite)
                << l[0].text;
    }
    const std::string y = std::to_string(SEASON_FIRST_YEAR);
    EXPECT_EQ(years,
              (std::vector<std::string>{"TOTALS", y, std::to_string(SEASON_FIRST_YEAR - 1),
                                        std::to_string(SEASON_FIRST_YEAR - 2), "162 GM AVG"}));
    // The window scrolls the list: two lines down, the oldest season comes first.
    Page(0).nRecord = 3;
    // Record 3 passes over the totals and the two newest years, which leaves two lines: the oldest
    // season and the 162-game average.
    const std::vector<PageLine> later = PageLines(Field(dmvsym_StatsDisp_Field).c_str());
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0][0].text, std::to_string(SEASON_FIRST_YEAR - 2));
    // A pitcher on the batting card has this season's line alone.
    Card(dmvsym_Player_Card_BatStats_Menu, 7);
    EXPECT_EQ(PageLines(Field(dmvsym_StatsDisp_Field).c_str()).size(), 1u);
}

TEST_F(StDispCardPagesTest, ADamagedChainStopsTheListAtSixtyLines)
{
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    // A chain of 70 seasons and a chain that loops on itself.
    Chain(2, 100, 70, 1900);
    // One record linked to itself never reaches -1, so only the row limit can end the walk.
    Chain(3, 300, 1, 1990);
    Stats_GetCareerStats(300)->s16NextIndex = 300;
    // A chain that leaves the pool after its first season.
    Chain(4, 400, 1, 1990);
    Stats_GetCareerStats(400)->s16NextIndex = 9000;
    // The 70 stored seasons alone exceed the limit, so the count must be exactly the limit and not
    // the length of the chain.
    EXPECT_EQ(_BuildCardCareerRows(Stats_GetPlayerByID(2), false), StDisp_kMaxCareerRows);
    EXPECT_EQ(_BuildCardCareerRows(Stats_GetPlayerByID(3), false), StDisp_kMaxCareerRows);
    // A link outside the pool ends the chain as -1 would: the first season is kept and the totals
    // still follow. There is no current row because no game has a score.
    EXPECT_EQ(CardRows(4, false), (std::vector<int>{A, 0, T}));
    EXPECT_EQ(_BuildCardCareerRows(nullptr, false), 0);
}

TEST_F(StDispCardPagesTest, TheGeneralPanelByModeAndDaysOut)
{
    Stats_tDBForm* p = Stats_GetPlayerByID(3);
    p->s8GEN_AGE = 24;
    p->s8GEN_LOYALTY_TO_TEAM = 50;
    struct Case
    {
        bool bFranchise;
        int iDaysOut, iHealth;
        std::vector<std::string> tail;  // the status word and what follows
    };
    // Days out come before health: five days out with a health of 60 reads "Injured", while a
    // health of 70 with no days out reads "Tired". One day takes the singular.
    const Case cases[] = {
        {false, 0, 100, {"Fine"}},
        {false, 1, 100, {"Injured", "(1 Day)"}},
        {false, 2, 100, {"Injured", "(2 Days)"}},
        {false, 0, 70, {"Tired"}},
        {true, 0, 100, {"Fine"}},
        {true, 5, 60, {"Injured", "(5 Days)"}},
    };
    // The expected text comes from the rating printer itself, for the loyalty of 50 set above, so
    // the test checks where the rating appears and not its wording.
    const std::string sLoyalty = reinterpret_cast<const char*>(_PrintLoyaltyRating(p, 50));
    for (const Case& c : cases)
    {
        Season_ResetServices();
        Preg_ShellGameSettings.nGameType = 0;
        if (c.bFranchise)
        {
            ASSERT_NE(FranchiseTest_Start(), nullptr);
        }
        p->s8GEN_TIME_INJURED = int8_t(c.iDaysOut);
        p->s8GEN_HEALTH_RATING = int8_t(c.iHealth);
        Card(dmvsym_Player_Card_Scouting_Menu, 3);
        const std::vector<std::string> lines = Lines(dmvsym_StatsBotmA_Field);
        // Four lines come before the status word, so a tail of one makes five lines and an injury
        // with its day count six.
        ASSERT_EQ(lines.size(), 4 + c.tail.size()) << (&c - cases);
        EXPECT_EQ(lines[3], c.bFranchise ? sLoyalty : "n/a") << (&c - cases);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()), c.tail) << (&c - cases);
        if (!c.bFranchise)
        {
            EXPECT_EQ(lines[1], "n/a");
        }
    }
    // The career graph outside a franchise: rating, injury grade, status; never "Tired".
    Season_ResetServices();
    Preg_ShellGameSettings.nGameType = 0;
    // A health of 50 is below the 70 that read "Tired" on the panel, so "Fine" here shows that the
    // graph page leaves health out.
    p->s8GEN_TIME_INJURED = 0;
    p->s8GEN_HEALTH_RATING = 50;
    StDisp_SetScreen(0, dmvsym_Franchise_CareerStatsGraph_Menu, 0);
    StDisp_SetPlayer(0, p);
    const std::vector<std::string> graph = Lines(dmvsym_StatsBotmA_Field);
    ASSERT_EQ(graph.size(), 3u);
    EXPECT_EQ(graph[2], "Fine");
    EXPECT_EQ(Field(dmvsym_PlayerName_Field), "P03");
}

TEST_F(StDispCardPagesTest, TheVitalsLineInFeetAndInches)
{
    Stats_tDBForm* p = Stats_GetPlayerByID(2);
    p->cGEN_THROWS = 'L';
    p->cGEN_BATS = 'S';
    p->s8GEN_AGE = 27;
    // Height is stored in inches: 74 is 6 * 12 + 2, printed as 6'2".
    p->s8GEN_HEIGHT = 74;
    p->s16GEN_WEIGHT = 205;
    Card(dmvsym_Player_Card_BatStats_Menu, 2);
    const std::vector<PageLine> lines = PageLines(Field(dmvsym_StatsTopA_Field).c_str());
    ASSERT_EQ(lines.size(), 1u);
    std::vector<std::string> cells;
    for (const PageCell& c : lines[0])
        cells.push_back(c.text);
    ASSERT_EQ(cells.size(), 6u);
    // The first of the six cells is counted but not compared.
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 1, cells.end()),
              (std::vector<std::string>{"L", "S", "27", "6'2\"", "205"}));
    // A record without its letters still prints every cell.
    p->cGEN_THROWS = 0;
    // A zero letter would end a C string early if it were copied into the line as it is. Finding
    // the weight still in the last cell shows that the rest was printed.
    EXPECT_EQ(PageLines(Field(dmvsym_StatsTopA_Field).c_str())[0].back().text, "205");
    EXPECT_EQ(Field(dmvsym_PlayerName_Field), "P02");
}

TEST_F(StDispCardPagesTest, TheScoutingReportIsBrokenIntoLinesOfThePanelsWidth)
{
    Card(dmvsym_Player_Card_Scouting_Menu, 2);
    const std::string s = Field(dmvsym_StatsDisp_Field);
    ASSERT_FALSE(s.empty());
    const std::vector<PageLine> lines = PageLines(s.c_str());
    ASSERT_GE(lines.size(), 1u);
    std::string sJoined;
    for (const PageLine& l : lines)
    {
        ASSERT_LE(l.size(), 1u);
        if (!l.empty())
        {
            // The blank at a break is dropped and not carried to the start of the next line, which
            // is why the lines are joined again with one blank each.
            EXPECT_NE(l[0].text.front(), ' ');
            sJoined += (sJoined.empty() ? "" : " ") + l[0].text;
        }
    }
    // Nothing of the report is lost at the breaks (blanks compared as single blanks).
    char aReport[1024];
    // The report is built in a buffer lent by the caller. It is copied into sReport and the buffer
    // is then taken back, so that no pointer to this local array remains.
    Scout_SetScoutingReportBuffer(aReport, sizeof(aReport));
    const std::string sReport = Scout_MakeScoutingReport(Stats_GetPlayerByID(2));
    Scout_SetScoutingReportBuffer(nullptr, 0);
    // Drops leading and trailing blanks and shrinks each run to one, so "a  b " becomes "a b".
    // Both texts go through it because the page breaks change the spacing.
    auto words = [](const std::string& t)
    {
        std::string out;
        for (char c : t)
            if (c != ' ' || (!out.empty() && out.back() != ' '))
                out += c;
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out;
    };
    EXPECT_EQ(words(sJoined), words(sReport));
    // No player, no text.
    StDisp_SetPlayer(0, nullptr);
    EXPECT_EQ(Field(dmvsym_StatsTopA_Field), "");
}

TEST_F(StDispCardPagesTest, APitchersRatingsAreCentredInTheRestOfTheReportsEightLines)
{
    // Three pitches: three lines of ratings.
    Stats_tDBForm* p = Stats_GetPlayerByID(7);
    // Three pitches with a likelihood above zero are what give the three rating lines counted at
    // the end.
    p->s8PITCH_FASTBALL_LIKELYHOOD = 50;
    p->s8PITCH_SLIDER_LIKELYHOOD = 30;
    p->s8PITCH_CHANGEUP_LIKELYHOOD = 20;
    p->s8PITCH_FASTBALL_CONTROL = p->s8PITCH_SLIDER_CONTROL = p->s8PITCH_CHANGEUP_CONTROL = 60;
    p->s8PITCH_FASTBALL_MOVEMENT = p->s8PITCH_SLIDER_MOVEMENT = p->s8PITCH_CHANGEUP_MOVEMENT = 60;
    p->s8PITCH_FASTBALL_SPEED = 90;
    // The ratings sort in a heap of the moment.
    std::vector<uint8_t> heapBytes(1 << 16);
    Mem_tHeap heap;
    // The active heap is a global pointer, remembered here so it can be put back; the temporary
    // heap and its bytes are locals and must not stay active after the test.
    Mem_tHeap* pPrevious = Mem_pActiveHeap;
    Mem_InitAHeap(&heap, "test", reinterpret_cast<uintptr_t>(heapBytes.data()), heapBytes.size(),
                  16, 0);
    Mem_SetActiveHeap(&heap);
    Card(dmvsym_Player_Card_Scouting_Menu, 7);
    char aReport[1024];
    Scout_SetScoutingReportBuffer(aReport, sizeof(aReport));
    const std::string sReport = Scout_MakeScoutingReport(p);
    Scout_SetScoutingReportBuffer(nullptr, 0);
    char aRatings[512] = "";
    // Prints the ratings directly as the reference for the page, with the temporary heap already
    // active because the sort needs it.
    Scout_PrintPitchRatings(p, aRatings, int(sizeof(aRatings)));
    const std::vector<PageLine> ratings = PageLines(aRatings);
    const std::vector<PageLine> lines = PageLines(Field(dmvsym_StatsDisp_Field).c_str());
    // The report's lines, the blank lines, then the ratings' lines.
    size_t nReport = 0;
    // The report is taken to end at the first empty line; what remains is the padding and the
    // ratings.
    while (nReport < lines.size() && !lines[nReport].empty())
        ++nReport;
    ASSERT_GT(nReport, 0u);
    ASSERT_GE(lines.size(), nReport + ratings.size());
    const size_t nBlank = lines.size() - nReport - ratings.size();
    // Half of the free lines go above the ratings, rounded up. With two report lines and three
    // ratings, (8 - 2 - 3 + 1) / 2 gives 2 blank lines; with four report lines it gives 1. A long
    // report can make this negative, hence the floor of 0 below.
    const int iWant = (8 - int(nReport) - int(ratings.size()) + 1) / 2;
    EXPECT_EQ(int(nBlank), std::max(iWant, 0));
    for (size_t i = 0; i < ratings.size(); ++i)
    {
        ASSERT_EQ(lines[nReport + nBlank + i].size(), ratings[i].size()) << i;
        for (size_t c = 0; c < ratings[i].size(); ++c)
            EXPECT_EQ(lines[nReport + nBlank + i][c].text, ratings[i][c].text);
    }
    Mem_SetActiveHeap(pPrevious);
    ASSERT_EQ(ratings.size(), 3u);
    EXPECT_EQ(ratings[0][0].text, "Fastball:");
}

TEST_F(StDispCardPagesTest, TheCareerGraphsListByModeAndPlayer)
{
    const int iYear = SEASON_FIRST_YEAR;
    // Player 2's stored years are iYear - 2, iYear - 1 and iYear. The graph expects rows 0 and 1
    // and then the current row, so this year's stored record is not listed a second time. Player
    // 7's second record drops out in the same way.
    Chain(2, 10, 3, iYear - 2);  // the last stored season is this year's
    Chain(7, 20, 2, iYear - 1);
    struct Case
    {
        bool bFranchise;
        int iID;
        bool bPitching, bGenerated;
        std::vector<int> rows;
    };
    // Stored seasons appear only in a franchise and only for a player who is not generated; in the
    // other cases of his own role the average, current and totals rows remain. In the other role
    // the current row stands alone.
    const Case cases[] = {
        {true, 2, false, false, {A, 0, 1, C, T}},
        {true, 2, false, true, {A, C, T}},
        {false, 2, false, false, {A, C, T}},
        {true, 7, true, false, {A, 0, C, T}},
        {true, 7, false, false, {C}},
        {true, 2, true, false, {C}},
    };
    for (const Case& c : cases)
    {
        Season_ResetServices();
        Preg_ShellGameSettings.nGameType = 0;
        if (c.bFranchise)
        {
            ASSERT_NE(FranchiseTest_Start(), nullptr);
        }
        Stats_tDBForm* p = Stats_GetPlayerByID(c.iID);
        // Written for every case, since the player's record keeps the flag when the season
        // services are reset.
        p->s8GEN_IS_GENERATED_PLAYER = int8_t(c.bGenerated ? 1 : 0);
        const int n = _BuildGraphCareerRows(p, c.bPitching);
        std::vector<int> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back(_GetCareerRows()[i].iIndex);
        EXPECT_EQ(rows, c.rows) << (&c - cases);
    }
    Preg_ShellGameSettings.nGameType = 0;
}

TEST_F(StDispCardPagesTest, RatingTitlesNameTheColumnOfTheirSlot)
{
    StDisp_SetScreen(0, dmvsym_Player_Card_PitchRatings_Menu, 0);
    StDisp_SetScreen(1, dmvsym_Player_Card_PitchRatings_Menu, 0);
    StDisp_SetScreen(2, dmvsym_Player_Card_PitchRatings_Menu, 0);
    auto longName = [](const Stats_tAccessKey* pKeys, int i)
    { return std::string(_GetPrintFieldDesc(pKeys[i])->pLongName); };
    auto field = [](int iSlot, dmvSymbolType f)
    {
        char a[256];
        StDisp_GetFieldText(a, sizeof(a), iSlot, f);
        return std::string(a);
    };
    struct Case
    {
        int iID;  // 7 a pitcher, 2 a batter
        int iSlot;
        dmvSymbolType nField;
        bool bAnswered;
    };
    // The same field is answered or left empty depending on slot and role: in slot 1 a pitcher has
    // the batting title and a batter the fielding title, and neither has the other's.
    const Case cases[] = {
        {7, 0, dmvsym_PitchRating_Field, true}, {7, 0, dmvsym_BatRating_Field, true},
        {7, 1, dmvsym_BatRating_Field, true},   {7, 1, dmvsym_FieldRating_Field, false},
        {2, 1, dmvsym_BatRating_Field, false},  {2, 1, dmvsym_FieldRating_Field, true},
        {7, 2, dmvsym_FieldRating_Field, true}, {7, 2, dmvsym_PitchRating_Field, false},
    };
    for (const Case& c : cases)
    {
        // All three slots get the same player and cursor, so the answers can differ only by the
        // slot and field asked for.
        for (int i = 0; i < 3; ++i)
        {
            StDisp_SetPlayer(i, Stats_GetPlayerByID(c.iID));
            Page(i).nColumn = 1;
            Page(i).nField = 1;
        }
        const std::string s = field(c.iSlot, c.nField);
        if (c.bAnswered)
        {
            // With column 1 and field 1 the title must be the long name of entry 2 in the key list
            // of the slot that was asked.
            EXPECT_EQ(s, longName(Page(c.iSlot).pPrintFields, 2)) << (&c - cases);
        }
        else
        {
            EXPECT_EQ(s, "") << (&c - cases);
        }
    }
}
