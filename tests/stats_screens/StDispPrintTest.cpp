// The printing core: visible columns, cell placement by the ruler, pen moves, the header, data,
// name-and-value and tabbed layouts, the format and colour functions, and the bounds of every
// writer. Texts are read back as the renderer walks them, with the drawing fixture's font.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GameTestPaths.h"
#include "src/movie/Font.h"
#include "src/shell/RuleS.h"
#include "src/stats/StatsDB.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsViews.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/movie/MovieRun.h"
#include "tests/stats_screens/StDispFixture.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace
{

// One run of characters between codes, with the pen where it starts and ends and its colour.
struct Cell
{
    // x0 and x1 are pixels from the left edge of the line. A colour of -1 means that no colour
    // code came before the cell.
    int x0 = 0, x1 = 0, iColor = -1;
    std::string text;
};
using Line = std::vector<Cell>;

// The text as the renderer walks it: lines of cells (a code ends a cell).
std::vector<Line> Decode(const char* s)
{
    // Decoding starts with one line and opens another at each line end, so a text that closes with
    // a line end yields an extra empty line. The line counts expected below include it.
    std::vector<Line> lines(1);
    int x = 0, iColor = -1;
    bool bInCell = false;
    for (const char* p = s; *p != '\0'; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        if (c == 10)
        {
            lines.emplace_back();
            // The pen goes back to the left edge, but iColor is kept, so a colour set on one line
            // still applies to cells of the next until another code changes it.
            x = 0;
            bInCell = false;
            continue;
        }
        // Bytes below 15 are two-byte codes, the second byte being the argument. Bytes 8 and 9 are
        // excepted and count as characters; 10 was dealt with above.
        if (c < 15 && c != 8 && c != 9)
        {
            // A code without its argument ends the walk here. Skipping two bytes would carry p
            // past the terminator.
            if (p[1] == '\0')
                break;
            // The argument is signed, so a pen move can go left: byte 0x80 is -128. Only codes 1
            // and 3 have an effect here; the others are stepped over but still end the cell.
            const int iArg = static_cast<int8_t>(p[1]);
            if (c == 1)
                x += iArg;
            else if (c == 3)
                iColor = iArg;
            ++p;
            bInCell = false;
            continue;
        }
        if (!bInCell)
            lines.back().push_back({x, x, iColor, ""});
        bInCell = true;
        Cell& cell = lines.back().back();
        cell.text += char(c);
        // Widths come from the movie's current font, so positions mean something only after SetUp
        // has opened the movie and chosen the font.
        x += DMV_GetCharacterDWidth(c);
        cell.x1 = x;
    }
    return lines;
}

std::vector<std::string> Texts(const Line& line)
{
    std::vector<std::string> out;
    for (const Cell& c : line)
        out.push_back(c.text);
    return out;
}

// Format functions hand back their text as an intptr_t. A null pointer becomes "(null)", so a
// comparison fails with a readable message instead of building a string from null.
std::string Str(intptr_t v)
{
    const char* s = reinterpret_cast<const char*>(v);
    return s != nullptr ? s : "(null)";
}

}  // namespace

// The two-club league with the drawing fixture's movie open for its font (Arial15).
class StDispPrintTest : public StDispTest
{
public:
    void SetUp() override
    {
        StDispTest::SetUp();
        DMV_Init();
        const MkMovie_tResult movie = MkMovie_CompileFile(std::string(GAME_TEST_SOURCE_DIR) +
                                                          "/tests/movie/movies/drawing/movie.mvs");
        ASSERT_EQ(movie.sError, "");
        MovieRun::file = movie.bytes;
        // The source data is a member because DMV_StartMovie is given its address, which has to
        // stay valid beyond SetUp, while the tests run.
        m_source = {"DRAWING", MovieRun::Handler, 0};
        DMV_StartMovie(&m_source);
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
        DMF_NewFrame();
        // The font is chosen last, once the movie is started and one update of a sixtieth of a
        // second has run. Every width measured by the tests and by Decode depends on it.
        ASSERT_EQ(DMF_SetFontExternal(dmvsym_Arial15), 1);
        // With a width of zero, centred, right-aligned and left-aligned text would all start at
        // the same x, and the placement checks would prove nothing.
        ASSERT_GT(DMV_GetStringWidth("HR"), 0);
    }
    void TearDown() override
    {
        DMV_CloseMovie(nullptr);
        // One test points this global at an array on its own stack. Clearing the pointer and the
        // count keeps the next test from reading an array that is gone.
        _pUserStringTable = nullptr;
        _iUserStringCnt = 0;
        StDispTest::TearDown();
    }

    // Slot 0 showing keys by a ruler of its own.
    _tStatsPageInfo& Show(Stats_tAccessKey* pKeys, const _tRuler* pRuler, int nField = 0)
    {
        // Only the keys, ruler, scroll and colour function are replaced. The cursor's nRow and
        // nColumn keep their values, so a test that depends on them sets them itself. Clearing
        // pColorFunc means colours come only from what the test passes in or sets afterwards.
        _tStatsPageInfo& p = Page(0);
        p.pPrintFields = pKeys;
        p.pRuler = pRuler;
        p.nField = int8_t(nField);
        p.pColorFunc = nullptr;
        return p;
    }

    static Stats_tDBForm* Player(int iID)
    {
        return Stats_GetPlayerByID(iID);
    }

private:
    DMV_tMovieSourceData m_source = {};
};

// The first nLock columns show the first keys, and the rest start at key nLock + nField. With
// three columns, one locked and a scroll of 2, column 0 is G and the next key is number 1 + 2 = 3,
// so 2B and 3B follow. A lock of -1 acts as 0. A scroll of 9 lands beyond the null key and leaves
// only the locked G, and eight columns over seven keys stop at the null key.
TEST_F(StDispPrintTest, LockedColumnsStayAndTheScrollSkipsTheKeysAfterThem)
{
    // Keys A..G are G, AB, H, 2B, 3B, HR, RBI.
    Stats_tAccessKey keys[] = {Stats_kPlayer_G_Key,   Stats_kPlayer_AB_Key, Stats_kPlayer_H_Key,
                               Stats_kPlayer_2B_Key,  Stats_kPlayer_3B_Key, Stats_kPlayer_HR_Key,
                               Stats_kPlayer_RBI_Key, Stats_kNull_Key};
    struct Case
    {
        int nCols, nLock, nField;
        std::vector<std::string> names;
    };
    for (const Case& c :
         {Case{3, 1, 2, {"G", "2B", "3B"}}, Case{3, 0, 0, {"G", "AB", "H"}},
          Case{4, 2, 3, {"G", "AB", "HR", "RBI"}}, Case{3, -1, 1, {"AB", "H", "2B"}},
          Case{2, 1, 9, {"G"}}, Case{8, 1, 0, {"G", "AB", "H", "2B", "3B", "HR", "RBI"}}})
    {
        const _tRuler ruler = {int16_t(c.nCols),
                               int16_t(c.nLock),
                               0,
                               5,
                               0,
                               {20, 80, 140, 200, 260, 320, 380, 440},
                               {0, 0, 0, 0, 0, 0, 0, 0},
                               nullptr};
        Show(keys, &ruler, c.nField);
        char aLine[StDisp_kLineBytes];
        _PrintStatsHeader(aLine, keys, &Page(0), 0, StDisp_kWhite);
        EXPECT_EQ(Texts(Decode(aLine)[0]), c.names) << c.nLock << " " << c.nField;
        // The data line must agree with the header on the number of columns, or figures would
        // stand under the wrong names.
        _PrintStatsData(aLine, 0, keys, &Page(0), Player(1), nullptr);
        EXPECT_EQ(Decode(aLine)[0].size(), c.names.size());
    }
}

// Header and data treat a key without a descriptor differently. The header skips it, so HR moves
// up to the second ruler position, 150; the data line uses up the column, so the same HR figure
// stands at 250.
TEST_F(StDispPrintTest, KeysWithoutARowTakeNoHeaderColumnButLeaveTheirDataColumnEmpty)
{
    Stats_tAccessKey keys[] = {Stats_kPlayer_G_Key, Stats_tAccessKey(377), Stats_kPlayer_HR_Key,
                               Stats_kNull_Key};
    const _tRuler ruler = {3, 0, 0, 5, 0, {50, 150, 250}, {-1, -1, -1}, nullptr};
    Show(keys, &ruler);
    // The test rests on key 377 having no descriptor. If it is ever given one, this stops the test
    // before the column checks mislead.
    ASSERT_EQ(_GetPrintFieldDesc(377), nullptr);
    Player(1)->s16STAT_G = 7;
    char aLine[StDisp_kLineBytes];
    _PrintStatsHeader(aLine, keys, &Page(0), 0, StDisp_kWhite);
    const Line header = Decode(aLine)[0];
    ASSERT_EQ(Texts(header), (std::vector<std::string>{"G", "HR"}));
    EXPECT_EQ(header[1].x0, 150);
    _PrintStatsData(aLine, 0, keys, &Page(0), Player(1), nullptr);
    const Line data = Decode(aLine)[0];
    ASSERT_EQ(Texts(data), (std::vector<std::string>{"7", "5"}));
    EXPECT_EQ(data[0].x0, 50);
    EXPECT_EQ(data[1].x0, 250);
}

TEST_F(StDispPrintTest, CellsStandAtTheRulerXByTheirAlignment)
{
    // Centred, right-aligned and left-aligned at x 100, 300 and 400.
    const _tRuler ruler = {3, 0, 0, 5, 0, {100, 300, 400}, {0, 1, -1}, nullptr};
    const int w = DMV_GetStringWidth("HR");
    // The tabbed layout honours all three.
    char aOut[StDisp_kLineBytes];
    _PrintFormatedString(aOut, sizeof(aOut), "HR\tHR\tHR", &ruler, 22);
    Line line = Decode(aOut)[0];
    ASSERT_EQ(line.size(), 3u);
    // Half the width is rounded up, so centred text of odd width leans one pixel left: a width of
    // 15 at x 100 starts at 92.
    EXPECT_EQ(line[0].x0, 100 - (w + 1) / 2);
    EXPECT_EQ(line[1].x0 + w, 300);
    EXPECT_EQ(line[2].x0, 400);
    // Header and data lines centre only: the right-aligned column starts at its x.
    Stats_tAccessKey keys[] = {Stats_kPlayer_HR_Key, Stats_kPlayer_HR_Key, Stats_kPlayer_HR_Key,
                               Stats_kNull_Key};
    Show(keys, &ruler);
    _PrintStatsHeader(aOut, keys, &Page(0), 0, StDisp_kWhite);
    line = Decode(aOut)[0];
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0].x0, 100 - (w + 1) / 2);
    EXPECT_EQ(line[1].x0, 300);
    EXPECT_EQ(line[2].x0, 400);
    // _PrintAt: placed and coloured, answering the pen after it.
    aOut[0] = '\0';
    // The text is right-aligned, so it ends exactly at x 300, and that is also the pen returned. A
    // caller can pass this value as the starting pen of the next cell.
    const int iPen = _PrintAt(aOut, sizeof(aOut), "HR", 300, 0, 1, StDisp_kRed);
    line = Decode(aOut)[0];
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].x0 + w, 300);
    EXPECT_EQ(line[0].iColor, StDisp_kRed);
    EXPECT_EQ(iPen, 300);
}

// A move's argument is one signed byte, so a long distance is split up: 300 is 127 + 127 + 46 and
// -300 is -128 - 128 - 44. A distance of zero writes no move at all; a zero argument would also be
// read as the end of the string.
TEST_F(StDispPrintTest, PenMovesAreWrittenInStepsOfAtMost127)
{
    struct Case
    {
        int iStep;
        std::vector<int> moves;
    };
    for (const Case& c :
         {Case{300, {127, 127, 46}}, Case{127, {127}}, Case{-300, {-128, -128, -44}}, Case{0, {}}})
    {
        char aOut[64] = {};
        // Empty text leaves only the codes in the buffer. Starting from pen 10 shows that the
        // moves cover the difference between target and pen, not the target x itself.
        const int iPen = _PrintAt(aOut, sizeof(aOut), "", 10 + c.iStep, 10, -1, StDisp_kYellow);
        std::vector<int> moves;
        size_t i = 0;
        for (; aOut[i] == 1; i += 2)
            moves.push_back(static_cast<int8_t>(aOut[i + 1]));
        EXPECT_EQ(moves, c.moves) << c.iStep;
        // What remains after the moves is exactly the colour code, which fixes the order: moves
        // first, then colour, then text.
        EXPECT_EQ(std::string(aOut + i), std::string(_aYellowString));
        EXPECT_EQ(iPen, 10 + c.iStep);
    }
}

TEST_F(StDispPrintTest, TabbedTextsFillColumnsAndRows)
{
    const _tRuler ruler = {3, 0, 0, 5, 0, {0, 100, 200}, {-1, -1, -1}, nullptr};
    char aOut[256];
    // Two tabs in a row leave column 1 empty, but it still counts, so C stands at the third ruler
    // position, 200.
    _PrintFormatedString(aOut, sizeof(aOut), "A\t\tC", &ruler, 22);
    std::vector<Line> lines = Decode(aOut);
    ASSERT_EQ(lines.size(), 2u);  // the final line end
    ASSERT_EQ(Texts(lines[0]), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(lines[0][1].x0, 200);
    _PrintFormatedString(aOut, sizeof(aOut), "A\n\nB\tD", &ruler, 22);
    lines = Decode(aOut);
    // Four lines: A, the blank row, B with D, and the empty one that Decode opens after the final
    // line end.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Texts(lines[0]), std::vector<std::string>{"A"});
    EXPECT_TRUE(lines[1].empty());
    EXPECT_EQ(Texts(lines[2]), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(lines[2][1].x0, 100);
    // The one-line form: a line end is a character of its cell and starts no row; no line end
    // is added.
    StDisp_FormatString(aOut, sizeof(aOut), "A\tB\nC\tD", &ruler);
    ASSERT_NE(std::strstr(aOut, "B\nC"), nullptr);
    // Decode would split the text at byte 10, so the raw bytes are searched. The first line end in
    // the whole output is the one right after B, so none was added before it.
    EXPECT_EQ(std::strchr(aOut, 10), std::strstr(aOut, "B\nC") + 1);
    EXPECT_EQ(aOut[std::strlen(aOut) - 1], 'D');
}

// The fourth argument picks the layout: 0 puts short names across the ruler, 1 puts one name on
// each line, and 2 puts long names across. In the vertical form each name stands at the first
// column's x, 40, and the second column's 300 is not used.
TEST_F(StDispPrintTest, TheHeaderListsNamesVerticallyOrByTheirLongNames)
{
    Stats_tAccessKey keys[] = {Stats_kPlayer_G_Key, Stats_kPlayer_HR_Key, Stats_kNull_Key};
    const _tRuler ruler = {2, 0, 0, 5, 0, {40, 300}, {-1, 0}, nullptr};
    Show(keys, &ruler);
    char aLine[StDisp_kLineBytes];
    _PrintStatsHeader(aLine, keys, &Page(0), 1, StDisp_kGrey);
    std::vector<Line> lines = Decode(aLine);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_EQ(lines[i].size(), 1u);
        EXPECT_EQ(lines[i][0].x0, 40);
        EXPECT_EQ(lines[i][0].iColor, StDisp_kGrey);
    }
    EXPECT_EQ(lines[1][0].text, "HR");
    _PrintStatsHeader(aLine, keys, &Page(0), 2, StDisp_kWhite);
    EXPECT_EQ(Texts(Decode(aLine)[0]), (std::vector<std::string>{"Games Played", "Home Runs"}));
}

// The function passed in wins over the page's pColorFunc, and with neither no colour code is
// written, so the line keeps whatever colour was set before it.
TEST_F(StDispPrintTest, DataCellsTakeTheGivenColourFunctionElseThePagesElseNone)
{
    Stats_tAccessKey keys[] = {Stats_kPlayer_Name_Key, Stats_kPlayer_HR_Key, Stats_kNull_Key};
    const _tRuler ruler = {2, 0, 0, 5, 0, {0, 200}, {-1, 0}, nullptr};
    _tStatsPageInfo& p = Show(keys, &ruler);
    p.nRow = 1;
    p.nColumn = 0;
    char aLine[StDisp_kLineBytes];
    // The second argument is the row number given to the colour function. It equals the cursor's
    // nRow here, so both cells are lit; the calls below pass row 0, which only a column match can
    // light.
    _PrintStatsData(aLine, 1, keys, &p, Player(2), _RowColorFunc);
    EXPECT_EQ(aLine[std::strlen(aLine) - 1], 10);
    Line line = Decode(aLine)[0];
    ASSERT_EQ(Texts(line), (std::vector<std::string>{"P02", "30"}));
    EXPECT_EQ(line[0].iColor, StDisp_kYellow);
    EXPECT_EQ(line[1].iColor, StDisp_kYellow);
    p.pColorFunc = _ColumnColorFunc;
    _PrintStatsData(aLine, 0, keys, &p, Player(2), nullptr);
    line = Decode(aLine)[0];
    EXPECT_EQ(line[0].iColor, StDisp_kYellow);  // the selected column
    EXPECT_EQ(line[1].iColor, StDisp_kWhite);
    p.pColorFunc = nullptr;
    _PrintStatsData(aLine, 0, keys, &p, Player(2), nullptr);
    EXPECT_EQ(std::strchr(aLine, 3), nullptr);
}

// The cell count runs over keys, not over printed cells. With two columns, G takes column 0, key
// 377 uses up column 1 without printing, and HR wraps to the next line.
TEST_F(StDispPrintTest, NameAndValueCellsWrapAfterTheRulersLastColumn)
{
    Stats_tAccessKey keys[] = {Stats_kPlayer_G_Key, Stats_tAccessKey(377), Stats_kPlayer_HR_Key,
                               Stats_kNull_Key};
    const _tRuler ruler = {2, 0, 0, 5, 0, {0, 200}, {-1, 1}, nullptr};
    _tStatsPageInfo& p = Show(keys, &ruler);
    Player(1)->s16STAT_G = 12;
    char aOut[512];
    // The first of the two colour functions is for the names and the second for the values.
    // Without a name function the names come out white. The colour change between name and value
    // is what makes Decode see two cells.
    _PrintStatsCols(aOut, sizeof(aOut), keys, &p, Player(1), nullptr, _YellowColorFunc);
    const std::vector<Line> lines = Decode(aOut);
    // Two lines and no empty third: unlike the tabbed layout, this one adds no line end after its
    // last row.
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(Texts(lines[0]), (std::vector<std::string>{"G: ", "12"}));
    EXPECT_EQ(lines[0][0].iColor, StDisp_kWhite);
    EXPECT_EQ(lines[0][1].iColor, StDisp_kYellow);
    EXPECT_EQ(lines[0][0].x0, 0);
    // The key without a row took column 1; HR starts the next line in column 0.
    ASSERT_EQ(Texts(lines[1]), (std::vector<std::string>{"HR: ", "5"}));
    EXPECT_EQ(lines[1][0].x0, 0);
}

TEST_F(StDispPrintTest, SingleStatisticsAppendTheFormattedValue)
{
    Player(1)->s16STAT_AB = 100;
    Player(1)->s16STAT_H = 34;
    char aOut[64] = "x";
    StDisp_PrintStat(aOut, sizeof(aOut), Player(1), Stats_kPlayer_HR_Key);
    EXPECT_STREQ(aOut, "x5");
    StDisp_PrintStat(aOut, sizeof(aOut), Player(1), Stats_kPlayer_Name_Key);
    EXPECT_STREQ(aOut, "x5P01");
    aOut[0] = '\0';
    StDisp_PrintTeamStat(aOut, sizeof(aOut), Stats_TeamDB_GetTeam(0), Stats_kStreak);
    EXPECT_FALSE(std::string(aOut).empty());
    EXPECT_STREQ(StDisp_GetStatHeaderName(Stats_kPlayer_HR_Key), "Home Runs");
    // A key without a descriptor gives an empty string, not null, so callers can print the result
    // without a check.
    EXPECT_STREQ(StDisp_GetStatHeaderName(Stats_tAccessKey(377)), "");
    Show(_aPlayerStatsNonPitcherFields, &_aStatsRuler2);
    EXPECT_EQ(StDisp_GetStatKey(0, 2), Stats_kPlayer_G_Key);
    // A column before the first key or far past the last one gives the null key, so the lookup has
    // to stop at the list's end and not index blindly.
    EXPECT_EQ(StDisp_GetStatKey(0, -1), Stats_kNull_Key);
    EXPECT_EQ(StDisp_GetStatKey(0, 500), Stats_kNull_Key);
}

TEST_F(StDispPrintTest, FormatFunctionsWriteTheirNotations)
{
    Stats_tDBForm* p = Player(3);
    struct Case
    {
        _tFormatFunc f;
        intptr_t v;
        const char* pText;
    };
    // Averages are whole thousandths: 345 is .345, 5 is padded to .005, and the leading digit
    // shows only from 1000 up. Innings are counted in outs, so 5 is one inning and two outs, 1.2,
    // and 27 is 9. A win record packs wins above the low byte and losses in it: 5 * 256 + 3 is
    // 5-3. Values outside a table still get a text: potential 13 falls back to D- and club -1 to
    // FRE. The negative career years are the summary lines.
    const Case cases[] = {
        {_kFmt_PrintBattingAverage, 345, ".345"},
        {_kFmt_PrintBattingAverage, 1000, "1.000"},
        {_kFmt_PrintBattingAverage, 1250, "1.250"},
        {_kFmt_PrintBattingAverage, 5, ".005"},
        {_kFmt_PrintInningsPitched, 0, "0"},
        {_kFmt_PrintInningsPitched, 1, "0.1"},
        {_kFmt_PrintInningsPitched, 5, "1.2"},
        {_kFmt_PrintInningsPitched, 27, "9"},
        {_kFmt_PrintIP, 0, "0"},
        {_kFmt_PrintIP, 2, "0.2"},
        {_kFmt_PrintIP, 30, "10"},
        {_kFmt_PrintFieldingPercentage, 1000, "1.000"},
        {_kFmt_PrintFieldingPercentage, 987, ".987"},
        {_kFmt_PrintWinRecord, 5 * 256 + 3, "5-3"},
        {_kFmt_PrintCoachRating, -20, "F"},
        {_kFmt_PrintCoachRating, 55, "C"},
        {_kFmt_PrintCoachRating, 100, "A+"},
        {_kFmt_PrintCoachRating, 250, "A+"},
        {_kFmt_PrintPotentialRating, 12, "A+"},
        {_kFmt_PrintPotentialRating, 0, "D-"},
        {_kFmt_PrintPotentialRating, 13, "D-"},
        {_kFmt_PrintTeamAbvr, 33, "FRE"},
        {_kFmt_PrintTeamAbvr, -1, "FRE"},
        {_kFmt_PrintDash, 0, "-"},
        {_kFmt_PrintCareerYear, -1, "TOTALS"},
        {_kFmt_PrintCareerYear, -2, "162 GM AVG"},
        {_kFmt_PrintCareerYearPitcher, -2, "SEASON AVG"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(_GetFormatFunc(c.f)(p, c.v)), c.pText) << int(c.f) << " " << c.v;
    // Grades by their thresholds (each the lowest value of its grade).
    struct Grade
    {
        intptr_t (*f)(Stats_tDBForm*, intptr_t);
        int iPos;
        intptr_t v;
        const char* pText;
    };
    // The pairs sit on both sides of a grade's edge, so moving a limit by one fails a case. Injury
    // runs the other way from loyalty: the smaller value has the better grade. Performance has
    // separate scales for position 1 and the others: an A takes 30 at position 1 but only 19 at
    // position 2.
    const Grade grades[] = {
        {_PrintInjuryRating, 2, 2, "A+"},
        {_PrintInjuryRating, 2, 3, "A"},
        {_PrintInjuryRating, 2, 44, "D"},
        {_PrintInjuryRating, 2, 45, "D-"},
        {_PrintLoyaltyRating, 2, -81, "F"},
        {_PrintLoyaltyRating, 2, -80, "D-"},
        {_PrintLoyaltyRating, 2, 0, "C"},
        {_PrintLoyaltyRating, 2, 91, "A+"},
        {_GetFormatFunc(_kFmt_PrintPerformance), 1, 30, "A"},
        {_GetFormatFunc(_kFmt_PrintPerformance), 1, 29, "A-"},
        {_GetFormatFunc(_kFmt_PrintPerformance), 1, 1, "F"},
        {_GetFormatFunc(_kFmt_PrintPerformance), 2, 19, "A"},
        {_GetFormatFunc(_kFmt_PrintPerformance), 2, 6, "D+"},
        {_GetFormatFunc(_kFmt_PrintPerformance), 2, 3, "F"},
    };
    for (const Grade& g : grades)
    {
        // The position is written before each call because the performance grade reads it from the
        // record, not from the value.
        p->s8GEN_POSITION = int8_t(g.iPos);
        EXPECT_EQ(Str(g.f(p, g.v)), g.pText) << g.iPos << " " << g.v;
    }
    // Value 12 prints A+ in the table above. Here the age in the record overrides it, so the
    // result does not depend on the value alone.
    p->s8GEN_AGE = 29;
    EXPECT_EQ(Str(_PrintPotentialRating(p, 12)), "n/a");
}

TEST_F(StDispPrintTest, RolesPositionsAndHealthComeFromTheRecord)
{
    Stats_tDBForm* p = Player(7);  // a pitcher
    struct Case
    {
        int iPos;
        char cRole;
        int iRotation;
        const char *pPosition, *pRole;
    };
    // The role shapes the position text only for position 1; a shortstop with role C still prints
    // SS, though the role text says Closer. An unknown role prints "P " and Starter, a rotation
    // number above zero is appended as in Starter2, and position 42, outside the table, gives two
    // blanks so the column keeps its width.
    for (const Case& c : {Case{1, 'C', 0, "CL", "Closer"}, Case{1, 'U', 0, "SU", "Set-up"},
                          Case{1, 'S', 2, "SP", "Starter2"}, Case{1, 'S', 0, "SP", "Starter"},
                          Case{1, 'X', 0, "P ", "Starter"}, Case{6, 'C', 0, "SS", "Closer"},
                          Case{10, 0, 0, "DH", "Starter"}, Case{42, 0, 0, "  ", "Starter"}})
    {
        p->s8GEN_POSITION = int8_t(c.iPos);
        p->cPITCH_ROLE = uint8_t(c.cRole);
        p->s8STARTING_PITCHING_ORDER = int8_t(c.iRotation);
        EXPECT_EQ(Str(_PrintPositions(p, 0)), c.pPosition) << c.iPos << c.cRole;
        EXPECT_EQ(Str(_GetFormatFunc(_kFmt_PrintPitchingRole)(p, 0)), c.pRole) << c.iPos << c.cRole;
    }
    // All-Star groups.
    for (const auto& [iPos, pText] :
         {std::pair{8, "Outfielders"}, {2, "Catchers"}, {6, "Shortstops"}, {10, "  "}})
    {
        p->s8GEN_POSITION = int8_t(iPos);
        EXPECT_EQ(Str(_GetFormatFunc(_kFmt_PrintASPositions)(p, 0)), pText) << iPos;
    }
    // Health bars are the font's glyphs 129..152; the words by their bands.
    p->s8GEN_POSITION = 1;
    // The expected glyphs fit 129 + health * 23 / 100 rounded down: 51 gives 11.73, so 140, and 25
    // gives 5.75, so 134. Health 50 and 51 share a glyph but not a word, which puts the edge
    // between Tired and Fine there.
    for (const auto& [iHealth, cGlyph, pWord] : {std::tuple{100, 152, "Rested"},
                                                 {51, 140, "Fine"},
                                                 {50, 140, "Tired"},
                                                 {25, 134, "Exhausted"},
                                                 {0, 129, "Exhausted"}})
    {
        p->s8GEN_HEALTH_RATING = int8_t(iHealth);
        const std::string glyph = Str(_GetFormatFunc(_kFmt_PrintHealth)(p, 0));
        ASSERT_EQ(glyph.size(), 1u);
        // The glyph codes are above 127 and would compare as negative where char is signed, hence
        // the cast.
        EXPECT_EQ(static_cast<unsigned char>(glyph[0]), cGlyph) << iHealth;
        EXPECT_EQ(Str(_GetFormatFunc(_kFmt_PrintHealthString)(p, 0)), pWord) << iHealth;
    }
}

TEST_F(StDispPrintTest, ClubLinesCountGamesBackLastTenAndStreaks)
{
    Stats_tTeamDBForm* pRef = Stats_TeamDB_GetTeam(0);
    Stats_tTeamDBForm* pThis = Stats_TeamDB_GetTeam(1);
    // Club 0 becomes the team of page 0, and the games back below are measured against its 50-30
    // record.
    StDisp_SetTeam(0, 0);
    // Format functions take a player record, so a club's record is passed through the same
    // parameter type. The club formats read it as a club, which makes it essential to pair them
    // with club records only.
    auto* pRecord = reinterpret_cast<Stats_tDBForm*>(pThis);
    struct Case
    {
        int w, l;
        const char* pText;
    };
    // Games back is half the sum of the differences in wins and losses. For 45-34 that is (5 + 4)
    // / 2 = 4.5, and for 46-30 it is (4 + 0) / 2 = 2, printed without a decimal. A level record
    // prints a dash.
    pRef->s16STAT_W = 50;
    pRef->s16STAT_L = 30;
    for (const Case& c : {Case{45, 34, "4.5"}, Case{50, 31, "0.5"}, Case{50, 30, "-"},
                          Case{46, 30, "2"}, Case{52, 28, "-"}, Case{51, 30, "0.5"}})
    {
        pThis->s16STAT_W = int16_t(c.w);
        pThis->s16STAT_L = int16_t(c.l);
        EXPECT_EQ(Str(_GetFormatFunc(_kFmt_PrintGamesBack)(pRecord, 0)), c.pText)
            << c.w << "-" << c.l;
    }
    // Six games, four won: 4-2; the streak of a club that has none prints three dashes.
    pThis->s16STAT_W = 4;
    pThis->s16STAT_L = 2;
    // Each bit is one game, set for a win. Only 4 + 2 = 6 games have been played, so only six bits
    // may count; taking ten would turn the unused zero bits into losses and print 4-6.
    pThis->s32LAST32 = 0b001111;
    pThis->s16GEN_WINSTREAK = 0;
    EXPECT_EQ(Str(_GetFormatFunc(_kFmt_PrintLast10)(pRecord, 0)), "4-2");
    EXPECT_EQ(Str(_GetFormatFunc(_kFmt_PrintStreak)(pRecord, 0)), "---");
    pThis->s16GEN_WINSTREAK = -3;
    // The losing streak keeps its minus sign after the letter.
    EXPECT_EQ(Str(_GetFormatFunc(_kFmt_PrintStreak)(pRecord, 0)), "L-3");
}

// With the cursor at row 2, column 3, the table fixes which state wins when several apply. 1 is
// the plain colour, 8 the selection, 5 injured, 2 tired and 3 the minor leaguer. Injury beats the
// selection wherever a function looks at it, but in _TeamRosterColorFunc the selected row beats 3.
// _MajorMinorColumnColorFunc has a colour of its own, 9, for a minor leaguer in the selected row.
TEST_F(StDispPrintTest, ColourFunctionsFollowTheCursorSelectionAndThePlayer)
{
    _tStatsPageInfo& p = Page(0);
    p.nRow = 2;
    p.nColumn = 3;
    Stats_tDBForm* pHealthy = Player(1);
    Stats_tDBForm* pHurt = Player(2);
    pHurt->s8GEN_TIME_INJURED = 4;
    Stats_tDBForm* pTired = Player(3);
    pTired->s8GEN_HEALTH_RATING = 70;
    // Full health is set explicitly so that this player cannot count as tired, as the one with 70
    // does.
    pHealthy->s8GEN_HEALTH_RATING = 100;
    // Nothing is set on this record here, so the cases expecting 3 or 9 rely on how the fixture
    // sets up player 10.
    Stats_tDBForm* pMinor = Player(10);
    struct Case
    {
        _tColorFunc f;
        Stats_tDBForm* pStats;
        int iRow, iCol, iColor;
    };
    const Case cases[] = {
        {_YellowColorFunc, pHealthy, 0, 0, 8},
        {_RowColorFunc, pHealthy, 2, 0, 8},
        {_RowColorFunc, pHealthy, 1, 3, 1},
        {_ColumnColorFunc, pHealthy, 1, 3, 8},
        {_ColumnColorFunc, pHealthy, 1, 1, 1},
        {_DataColorFunc, pHealthy, 2, 0, 8},
        {_PlayerColumnColorFunc, pHurt, 2, 3, 5},
        {_PlayerColumnColorFunc, pHealthy, 0, 3, 8},
        {_PlayerColumnColorFunc2, pHurt, 0, 0, 5},
        {_PlayerColumnColorFunc2, pHealthy, 0, 3, 1},
        {_PlayerColumnColorFunc3, pTired, 2, 3, 2},
        {_PlayerColumnColorFunc3, pHealthy, 2, 0, 8},
        {_TeamRosterColorFunc, pMinor, 0, 0, 3},
        {_TeamRosterColorFunc, pMinor, 2, 0, 8},
        {_TeamRosterColorFunc, pHealthy, 0, 0, 1},
        {_MajorMinorNoRowFunc, pMinor, 2, 3, 3},
        {_MajorMinorNoRowFunc, pHealthy, 2, 3, 1},
        {_MajorMinorColumnColorFunc, pHurt, 0, 0, 5},
        {_MajorMinorColumnColorFunc, pHurt, 2, 3, 5},
        {_MajorMinorColumnColorFunc, pHealthy, 0, 0, 1},
        {_MajorMinorColumnColorFunc, pHealthy, 2, 0, 8},
        {_MajorMinorColumnColorFunc, pHealthy, 0, 3, 8},
        {_MajorMinorColumnColorFunc, pMinor, 0, 0, 3},
        {_MajorMinorColumnColorFunc, pMinor, 2, 0, 9},
        {_UserTeamColorFunc, pHealthy, 2, 3, 1},
        {_UserTeamColorFunc, nullptr, 2, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.f(c.pStats, Stats_kPlayer_HR_Key, 0, &p, c.iRow, c.iCol), c.iColor)
            << (&c - cases);
    // The totals line is lit; the per-season average and this season's line are not.
    StDisp_SetCurrentCareerIndex(StDisp_kCareerTotals, 0);
    EXPECT_EQ(_CareerStatsColorFunc(pHealthy, Stats_kPlayer_HR_Key, 0, &p, 0, 0), 8);
    StDisp_SetCurrentCareerIndex(StDisp_kCareerAverage, 0);
    EXPECT_EQ(_CareerStatsColorFunc(pHealthy, Stats_kPlayer_HR_Key, 0, &p, 0, 0), 1);
    StDisp_SetCurrentCareerIndex(-1, 0);
    EXPECT_EQ(_CareerStatsColorFunc(pHealthy, Stats_kPlayer_HR_Key, 0, &p, 0, 0), 1);
}

TEST_F(StDispPrintTest, WritersStopAtTheirBufferAndNeverSplitACode)
{
    // Every length of a placed, coloured cell: the text is a prefix of the whole and ends on
    // a whole code.
    char aWhole[64] = {};
    // 400 pixels take four moves, 127 * 3 + 19, so the cell is 8 bytes of moves, 2 of colour and 6
    // letters: 16 in all. The loop runs to 17, the first size that also has room for the
    // terminator.
    _PrintAt(aWhole, sizeof(aWhole), "ABCDEF", 400, 0, -1, StDisp_kRed);
    const size_t nWhole = std::strlen(aWhole);
    for (unsigned n = 1; n <= nWhole + 1; ++n)
    {
        // The buffer is eight bytes longer than the size passed on and filled with Z, so a write
        // just past the limit shows up at out[n] without touching foreign memory.
        std::vector<char> out(n + 8, 'Z');
        // _PrintAt appends, so the buffer must hold a terminated string before the call.
        out[0] = '\0';
        _PrintAt(out.data(), n, "ABCDEF", 400, 0, -1, StDisp_kRed);
        const size_t nGot = std::strlen(out.data());
        ASSERT_LT(nGot, n);
        EXPECT_EQ(out[n], 'Z') << n;
        EXPECT_EQ(std::string(out.data()), std::string(aWhole, nGot)) << n;
        // A cut inside the four moves and the colour ends between two codes.
        if (nGot < 10)
        {
            // The first ten bytes are five two-byte codes. An odd length would mean a code without
            // its argument, and a reader would then take the next byte written as that argument.
            EXPECT_EQ(nGot % 2, 0u) << n;
        }
    }
    // Appending stops before a code that would not fit whole.
    char aSmall[5] = "ab";
    // "abc" plus the two-byte code and the terminator needs six bytes and there are five. The x
    // alone would still fit but is not written either: output stops at the first piece that does
    // not fit, and nothing after it is tried.
    _AppendText(aSmall, sizeof(aSmall), "c\x03\x05x");
    EXPECT_STREQ(aSmall, "abc");
    // The name-and-value layout with a short buffer.
    Stats_tAccessKey keys[] = {Stats_kPlayer_G_Key, Stats_kPlayer_HR_Key, Stats_kNull_Key};
    const _tRuler ruler = {1, 0, 0, 5, 0, {300}, {-1}, nullptr};
    Show(keys, &ruler);
    char aCols[9];
    // No terminator is put in first, since _PrintStatsCols starts its text afresh where _PrintAt
    // appends. It is told of only 6 of the 9 bytes, so the Z at index 6 is the first byte it must
    // leave alone. The move to x 300 alone would take six.
    std::memset(aCols, 'Z', sizeof(aCols));
    _PrintStatsCols(aCols, 6, keys, &Page(0), Player(1), nullptr, nullptr);
    EXPECT_LT(std::strlen(aCols), 6u);
    EXPECT_EQ(aCols[6], 'Z');
}

// These formats ignore the record and the value, hence the null and 0. They read globals instead:
// the table, its count and the row being printed, all of which must be set before the call.
TEST_F(StDispPrintTest, UserTablesPrintOnlyTheirOwnRows)
{
    intptr_t (*f)(Stats_tDBForm*, intptr_t) = _GetFormatFunc(_kFmt_PrintUserString);
    _pUserStringTable = nullptr;
    _iCurrentPrintRow = 0;
    EXPECT_EQ(Str(f(nullptr, 0)), "");
    const char* const names[] = {"SAVE A", "SAVE B"};
    _pUserStringTable = names;
    _iUserStringCnt = 2;
    _iCurrentPrintRow = 1;
    EXPECT_EQ(Str(f(nullptr, 0)), "SAVE B");
    // With a count of 2 the valid rows are 0 and 1. The row just past the end and a negative one
    // both give an empty text, not a read outside the table.
    for (int iRow : {2, -1})
    {
        _iCurrentPrintRow = iRow;
        EXPECT_EQ(Str(f(nullptr, 0)), "") << iRow;
    }
    EXPECT_EQ(_GetFormatFunc(_kFmt_PrintUserNumber)(nullptr, 0), 0);
    _iCurrentPrintRow = 4;
    // The result is the number itself, not a pointer to text, and it counts from one: row 4 gives
    // 5.
    EXPECT_EQ(_GetFormatFunc(_kFmt_PrintCurrentRow)(nullptr, 0), 5);
}

TEST_F(StDispPrintTest, BoxScoreLinesLayTheGameOutWithTheSeasonFigures)
{
    Stats_tDBForm* p = Player(1);
    p->s16STAT_AB = 100;
    p->s16STAT_H = 31;
    GStats_tPlayerStatGatherInfo g = {};
    // pStats holds an index into the player records despite its name, and -1 stands for no player.
    g.pStats = Stats_GetPlayerIndex(p);
    g.nSTAT_AB = 4;
    g.nSTAT_R = 1;
    g.nSTAT_H = 2;
    g.nSTAT_HR = 1;
    g.nSTAT_SO = 3;
    char aLine[StDisp_kLineBytes];
    _PrintBoxScoreLine(aLine, "P01", "C", &g);
    Line line = Decode(aLine)[0];
    // The average is taken from the season record, 31 hits in 100 at-bats, not from the 2 for 4 of
    // this game.
    const std::string sAvg =
        Str(StDisp_PrintBattingAverage(p, Stats_GetIntFieldByKey(p, Stats_kPlayer_Avg_Key)));
    // Figures that were never set still print as "0", so each column keeps its place. The position
    // is joined to the name in one cell.
    EXPECT_EQ(Texts(line), (std::vector<std::string>{"P01 (C)", "4", "1", "2", "0", "0", "0", "1",
                                                     "0", "3", sAvg}));
    g.pStats = -1;
    _PrintBoxScoreLine(aLine, "P01", nullptr, &g);
    // Without a player index the season average is dropped, leaving ten cells instead of eleven,
    // and a null position drops the brackets.
    EXPECT_EQ(Decode(aLine)[0].size(), 10u);
    EXPECT_EQ(Decode(aLine)[0][0].text, "P01");
    // Innings as whole innings and thirds; the season ERA only for a named pitcher.
    struct Case
    {
        int iWhole, iThirds;
        const char* pInnings;
    };
    // Each part is left out when it is zero: 0 and 1 print "1/3", and 7 and 0 print "7". pStats is
    // still -1 from above, so these lines have seven cells and no ERA.
    for (const Case& c : {Case{5, 2, "5 2/3"}, Case{0, 1, "1/3"}, Case{7, 0, "7"}})
    {
        g.nPSTAT_IP = int16_t(c.iWhole);
        g.nPSTAT_IP_FRAC = int16_t(c.iThirds);
        _PrintPitchingLine(aLine, "P07", &g);
        line = Decode(aLine)[0];
        ASSERT_EQ(line.size(), 7u) << c.pInnings;
        EXPECT_EQ(line[1].text, c.pInnings);
    }
    g.pStats = Stats_GetPlayerIndex(Player(7));
    _PrintPitchingLine(aLine, "P07", &g);
    EXPECT_EQ(Decode(aLine)[0].size(), 8u);
    EXPECT_EQ(Decode(aLine)[0][7].text, "0.00");
}

// The rules page's note: the options list's cursor row's help text broken into lines of at most
// 150 pixels (only the blanks at the breaks are gone); nothing without a table or a note.
TEST_F(StDispPrintTest, RulesNoteWrapsTheCursorRowsHelp)
{
    StDisp_SetScreen(0, dmvsym_RULES_SCREEN, 1);
    auto note = []
    {
        char aText[2048];
        std::vector<std::string> out;
        // A null result and a text without characters both come back as an empty list, so the
        // checks for no note accept either.
        if (StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsTopA_Field) == nullptr)
            return out;
        for (const Line& line : Decode(aText))
            for (const Cell& c : line)
            {
                // The line starts at pen 0, so x1 is its width in pixels. EXPECT is needed here
                // because ASSERT cannot be used in a function that returns a value, such as this
                // lambda.
                EXPECT_LE(c.x1, 150) << c.text;
                out.push_back(c.text);
            }
        return out;
    };
    // The screen is already set but RuleS has no table yet, so the field must cope with the
    // missing list.
    EXPECT_TRUE(note().empty());
    const char* apOnOff[] = {"Wind", "Off", "On", nullptr};
    RuleS_tRule wind = {apOnOff, 0, -1, -1, 0, nullptr}, errors = wind, none = wind;
    const char* pLong = "Wind could be a factor in outdoor ballparks, depending on how you set "
                        "this option.";
    // The last entry, with a null rule, ends the table. The third has a rule but no help text, the
    // case checked at the end.
    RuleS_tRules table[] = {
        {&wind, 0, "Short note."}, {&errors, 0, pLong}, {&none, 0, nullptr}, {nullptr, 0, nullptr}};
    RuleS_SetScreen(table, nullptr);
    EXPECT_EQ(note(), std::vector<std::string>{"Short note."});
    // The argument is a step, not a row number: two calls with 1 take the cursor from row 0 to 1
    // and then to 2.
    RuleS_ChangeRow(1);
    const std::vector<std::string> lines = note();
    // At least three lines are required, so that the joined text below really tests the breaks and
    // not a note that came back whole.
    ASSERT_GT(lines.size(), 2u);
    std::string sJoined;
    for (const std::string& l : lines)
        sJoined += (sJoined.empty() ? "" : " ") + l;
    // Joining the lines with single blanks must give back the exact note, so no word is lost,
    // split or repeated at a break.
    EXPECT_EQ(sJoined, pLong);
    RuleS_ChangeRow(1);
    EXPECT_TRUE(note().empty());
    RuleS_Shutdown();
}
