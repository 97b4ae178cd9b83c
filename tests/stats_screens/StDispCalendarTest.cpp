// The month calendar drawn cell by cell over a hand-made schedule: where each day's cell stands,
// which picture it shows and what it says; and a saved date outside the calendar.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "src/core/math/Vector.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Font.h"
#include "src/movie/Shape.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/stats_screens/SeasonPageFixture.h"

namespace
{

// One drawn cell.
struct Cell
{
    int x, y, iImage;
    std::string text;
};

// A season fixture with a movie started for its fonts and a 40 x 30 cell sprite at (100, 50).
class StDispCalendar : public SeasonPageTest
{
public:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SeasonPageTest::SetUp());
        m_shape.m_ULCornerVector = {0.0f, 0.0f};
        m_shape.m_LRCornerVector = {40.0f, 30.0f};
        m_obj.pShape = &m_shape;
        m_place.m_matMatrix.aaf[2][0] = 100.0f;
        m_place.m_matMatrix.aaf[2][1] = 50.0f;
        m_sprite = {0, 0, 0, 0, DMV_kSpriteSignature, &m_obj, &m_place};
        for (int i = 0; i < 33; ++i)
            std::snprintf(reinterpret_cast<char*>(Stats_pTeamDB[i].aPRINT_ABBREVIATION), 4, "T%02d",
                          i);
    }

    // Draws slot 0's month: the cells by day, the requests counted.
    std::map<int, Cell> Draw(int* pRequests = nullptr)
    {
        std::map<int, Cell> cells;
        m_sprite.imageCntr = 0;
        int iLastDay = 0, n = 0;
        for (; n < 200; ++n)
        {
            DMV_SpriteInfo* pAnswer = StDisp_MakeCalendar(nullptr, &m_sprite, 0, dmvsym_Null);
            const _tCalendarGuru* c = _GetCalendarGuru();
            if (iLastDay != 0)
                cells[iLastDay].text = c->aCellText;  // drawn at the start of this request
            if (pAnswer == nullptr)
                break;
            EXPECT_EQ(pAnswer, &m_sprite);
            iLastDay = c->date.iDay;
            cells[iLastDay] = {c->iCellX, c->iCellY, m_sprite.imageInx, ""};
        }
        if (pRequests != nullptr)
            *pRequests = n + 1;
        return cells;
    }

    CFlashShape m_shape;
    DMV_structObj m_obj = {};
    CFlashPlaceObject m_place = *DMV_IdentityPlaceObject();
    DMV_SpriteInfo m_sprite = {};
};

TEST_F(StDispCalendar, TheMonthIsDrawnCellByCell)
{
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    // May, whose 1st is a Wednesday, for club 3 (a Pacific club).
    const std::vector<Season_tMatchup> games = {
        G(4, 5, 1905, 3, 7, 5, 3),      // away, won 5 to 3
        G(4, 12, 1305, 10, 3),          // home, not played yet (the selected day)
        G(4, 20, 1905, 3, 12, 10, 12),  // away, lost 10 to 12
        G(4, 21, 1905, 8, 3, 4, 4),     // home, a tie
        G(4, 22, 1905, 13, 3, 1, 2),    // club 13, day 10 or more: no move code
        G(4, 23, 1905, 3, 40, 1, 0),    // an opponent outside the league's clubs
        G(5, 1, 1905, 3, 7),            // June: not drawn
    };
    s->iScheduleLength = int(games.size());
    for (size_t i = 0; i < games.size(); ++i)
        s->aSchedule[i] = games[i];
    _aStatsDisplayInfoTab[0] = {};
    _aStatsDisplayInfoTab[0].iTeamInx = 3;
    Season_tDate selected = D(4, 12, 1100, 0);  // a Sunday
    StDisp_SetDate(0, &selected);

    int nRequests = 0;
    const std::map<int, Cell> cells = Draw(&nRequests);
    ASSERT_EQ(cells.size(), 31u);
    EXPECT_EQ(nRequests, 32) << "one request a day and the one that ends the month";
    Vector2_structVector size = {};
    DMV_GetSpriteSize(&m_sprite, &size);
    const int w = int(size.fX), h = int(size.fY);
    ASSERT_GT(w, 0);

    // Places: day 1 three cells right of the first cell, Sundays back at the first column.
    const struct
    {
        int iDay, iColumn, iRow;
    } kPlaces[] = {{1, 3, 0}, {4, 6, 0}, {5, 0, 1}, {11, 6, 1}, {12, 0, 2}, {31, 5, 4}};
    for (const auto& c : kPlaces)
    {
        EXPECT_EQ(cells.at(c.iDay).x, 100 + c.iColumn * (w + 1)) << c.iDay;
        EXPECT_EQ(cells.at(c.iDay).y, 50 + c.iRow * (h + 3)) << c.iDay;
    }

    // Pictures: 0 no game, 1 away, 2 home, + 3 on the selected day.
    const struct
    {
        int iDay, iImage;
        std::string text;
    } kCells[] = {
        {2, 0, std::string("\x03\x04\x01\x30") + "2\n"},
        {5, 1, "T07\x01?5\nW 5-3"},
        {12, 5, "T10\x01?12\n10:05\n"},
        {20, 1, "T12\x01?20\nL10-12"},
        {21, 2, "T08\x01?21\nL 4-4"},
        {22, 2, "T1322\nW 2-1"},
        {23, 1, "FRE\x01?23\nW 1-0"},
    };
    for (const auto& c : kCells)
    {
        SCOPED_TRACE(c.iDay);
        EXPECT_EQ(cells.at(c.iDay).iImage, c.iImage);
        // The move code's amount ('?') is the room left in the cell.
        std::string got = cells.at(c.iDay).text;
        const size_t iMove = got.find('\x01');
        if (iMove != std::string::npos && c.iImage != 0)
        {
            const std::string line = got.substr(0, got.find('\n'));
            const int iRoom = 10 + w - 15 - DMV_GetStringWidth(line.c_str());
            EXPECT_EQ(int(int8_t(got[iMove + 1])), iRoom);
            got[iMove + 1] = '?';
        }
        EXPECT_EQ(got, c.text);
    }
}

TEST_F(StDispCalendar, TheAllStarGameNamesTheWinningLeague)
{
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    struct Case
    {
        int iVisitScore, iHomeScore;
        const char* pText;  // the user's club (0) is a National League club
    };
    const Case kCases[] = {{5, 3, "3-5 AL"}, {2, 7, "7-2 NL"}, {4, 4, "4-4 NL"}};
    for (const Case& c : kCases)
    {
        s->iScheduleLength = 1;
        s->aSchedule[0] = G(6, 15, 1905, 31, 30, c.iVisitScore, c.iHomeScore);
        _aStatsDisplayInfoTab[0] = {};
        _aStatsDisplayInfoTab[0].iTeamInx = 0;
        Season_tDate july = D(6, 1, 0, 2);
        StDisp_SetDate(0, &july);
        const std::map<int, Cell> cells = Draw();
        const std::string text = cells.at(15).text;
        EXPECT_EQ(text.substr(0, 3), "ASG");
        EXPECT_EQ(text.substr(text.find('\n') + 1), c.pText);
    }
}

// A saved date outside the calendar is read as a day of January: the month's table is never
// read outside and every request still ends.
TEST_F(StDispCalendar, ASavedDateOutsideTheCalendarDrawsAWholeMonth)
{
    ASSERT_NE(SeasonTest_Start(), nullptr);
    for (Season_tDate bad : {D(14, 3, 0), D(-3, 3, 0), D(1, 40, 0), D(1, -2, 0, 9)})
    {
        _aStatsDisplayInfoTab[0] = {};
        StDisp_SetDate(0, &bad);
        const std::map<int, Cell> cells = Draw();
        EXPECT_GE(cells.size(), 28u);
        EXPECT_LE(cells.size(), 31u);
        EXPECT_EQ(cells.begin()->first, 1);
    }
    EXPECT_EQ(StDisp_MakeCalendar(nullptr, nullptr, 0, dmvsym_Null), nullptr);
}

}  // namespace
