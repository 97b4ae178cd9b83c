// The statistics engine's text helpers in a real font (fitted names, word wrap, bytes in a width,
// pen moves, trailing commas, inning ordinals) and its small panels on the two-club fixture
// league (team ratings, rating bars, the select dot, team colours).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "GameTestPaths.h"
#include "platform/rw/RwTypes.h"
#include "src/core/math/Matrix.h"
#include "src/game/Game.h"
#include "src/movie/Font.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamDB.h"
#include "tests/movie/MovieRun.h"
#include "tests/stats_screens/StDispFixture.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace
{

// A movie started for its fonts; the texts are measured in Arial15.
struct StDispText : MovieRun
{
    void SetUp() override
    {
        MovieRun::SetUp();
        const MkMovie_tResult movie = MkMovie_CompileFile(std::string(GAME_TEST_SOURCE_DIR) +
                                                          "/tests/movie/movies/drawing/movie.mvs");
        ASSERT_EQ(movie.sError, "");
        file = movie.bytes;
        Start("DRAWING");
        DMF_NewFrame();
        ASSERT_EQ(DMF_SetFontExternal(dmvsym_Arial15), 1);
        ASSERT_GT(W("A"), 0);
    }
    // A text's width as drawn, and the sum of its characters' advances (what the wrap adds).
    static int W(const char* p)
    {
        return DMV_GetStringWidth(p);
    }
    static int CW(const char* p)
    {
        int w = 0;
        for (; *p != '\0'; ++p)
            w += DMV_GetCharacterDWidth(static_cast<unsigned char>(*p));
        return w;
    }
};

TEST_F(StDispText, NamesFitTheirWidthOrAreCutWithAnEllipsis)
{
    const char* pName = "Quentin Barrowcliffe";
    EXPECT_EQ(StDisp_PrintName(pName, W(pName)), pName) << "a name that fits is itself";
    for (int iWidth : {W(pName) - 1, CW("Quentin") + W("..."), W("...") + 1, 0})
    {
        const std::string cut = StDisp_PrintName(pName, iWidth);
        ASSERT_GE(cut.size(), 3u);
        EXPECT_EQ(cut.substr(cut.size() - 3), "...");
        const std::string kept = cut.substr(0, cut.size() - 3);
        EXPECT_EQ(std::string(pName).substr(0, kept.size()), kept);
        if (W("...") <= iWidth)
        {
            EXPECT_LE(W("...") + CW(kept.c_str()), iWidth) << iWidth;
            // One more character would not have fitted.
            const std::string more = std::string(pName).substr(0, kept.size() + 1);
            EXPECT_GT(W("...") + CW(more.c_str()), iWidth) << iWidth;
        }
    }
    EXPECT_EQ(std::string(StDisp_PrintName(pName, CW("Quentin") + W("..."))), "Quentin...");
    EXPECT_STREQ(StDisp_PrintName(nullptr, 100), "");
}

TEST_F(StDispText, WordWrapBreaksAtTheLastBlankAndTakesACharacterALine)
{
    struct Case
    {
        const char* pText;
        int iWidth;
        int iFirstLine;
    };
    const Case kCases[] = {
        {"HOME RUNS", CW("HOME RU"), 4},        // the second word does not fit: broken at the blank
        {"HOME RUNS", CW("HOME RUNS") + 3, 9},  // the whole text fits
        {"AAAAAAAA", CW("AAAA"), 3},  // one long word: broken before the character that filled it
        {"AB", 0, 1},                 // no width: still a character a line
        {"AB", -40, 1},
        {"", 100, 0},
    };
    for (const Case& c : kCases)
    {
        std::string s = c.pText;
        EXPECT_EQ(_WordWrap(s.data(), c.iWidth), c.iFirstLine) << c.pText << " in " << c.iWidth;
    }

    struct WholeCase
    {
        const char* pText;
        int iWidth;
        const char* pLines;
        int iResult;
    };
    const WholeCase kWhole[] = {
        {"ONE TWO THREE", CW("ONE TWO") + 1, "ONE TWO\nTHREE\n", 3},
        {"AAAAAAAA", CW("AAAA"), "AAA\nAAA\nAA\n", 4},  // no character is lost at a break
        {"AB", 0, "A\nB\n", 3},
        {"", 50, "", 1},
    };
    for (const WholeCase& c : kWhole)
    {
        std::string s = c.pText;
        char aOut[64];
        std::memset(aOut, 'x', sizeof(aOut));
        EXPECT_EQ(StDisp_WordWrap(aOut, s.data(), sizeof(aOut), c.iWidth), c.iResult) << c.pText;
        EXPECT_STREQ(aOut, c.pLines);
    }
    // A small buffer takes whole lines only and stays terminated.
    std::string s = "ONE ONE ONE";
    char aSmall[12];
    std::memset(aSmall, 'x', sizeof(aSmall));
    StDisp_WordWrap(aSmall, s.data(), sizeof(aSmall), CW("ONE") + 1);
    EXPECT_STREQ(aSmall, "ONE\nONE\n");
}

TEST_F(StDispText, BytesInAWidthCountCodesWithoutWidth)
{
    struct Case
    {
        std::string text;
        int iWidth;
        int nBytes;
    };
    const Case kCases[] = {
        {"ABC", CW("AB"), 2},
        {"ABC", CW("ABC"), 3},
        {std::string("\x03\x08") + "ABC", CW("AB"), 4},  // a colour code and two characters
        {std::string("A\x01\x30") + "BC", CW("AB"), 4},  // a pen move inside
        {std::string("AB\x03"), 1000, 3},                // a code cut off at the end
        {"ABC", CW("A") - 1, 0},
    };
    for (const Case& c : kCases)
    {
        std::string s = c.text;
        EXPECT_EQ(StDisp_CharsInWidth(s.data(), c.iWidth), c.nBytes) << c.iWidth;
    }
}

TEST(StDispTextCodes, PenMovesCommasAndOrdinals)
{
    struct MoveCase
    {
        int iDx;
        unsigned nLen;
        std::string codes;
    };
    const MoveCase kMoves[] = {
        {300, 32, std::string("\x01\x7f\x01\x7f\x01\x2e", 6)},
        {-200, 32, std::string("\x01\x80\x01\xb8", 4)},
        {0, 32, ""},
        {300, 4, std::string("\x01\x7f", 2)},  // the buffer holds one whole code
    };
    for (const MoveCase& c : kMoves)
    {
        char aBuf[32] = {};
        _MoveCursor(aBuf, c.nLen, c.iDx);
        EXPECT_EQ(std::string(aBuf), c.codes) << c.iDx;
    }

    struct CommaCase
    {
        const char* pIn;
        const char* pOut;
    };
    const CommaCase kCommas[] = {
        {"Rook, Bishop, ", "Rook, Bishop"},
        {"Rook,\t ", "Rook"},
        {"Rook, Bishop", "Rook, Bishop"},
        {",  ", ",  "},  // reaching the first character leaves the text
        {"", ""},
    };
    for (const CommaCase& c : kCommas)
    {
        char aBuf[32];
        std::strcpy(aBuf, c.pIn);
        EXPECT_EQ(_RemoveTrailingComma(aBuf), int(std::strlen(c.pIn)));
        EXPECT_STREQ(aBuf, c.pOut);
    }

    const struct
    {
        int iInning;
        const char* pText;
    } kInnings[] = {{1, "1st"},   {2, "2nd"},     {3, "3rd"},    {4, "4th"},
                    {11, "11th"}, {12, "12th"},   {13, "13th"},  {21, "21st"},
                    {22, "22nd"}, {111, "111th"}, {103, "103rd"}};
    const int iWas = Game_game.iInning;
    for (const auto& c : kInnings)
    {
        Game_game.iInning = c.iInning;
        char aBuf[16];
        StDisp_PrintInning(aBuf);
        EXPECT_STREQ(aBuf, c.pText);
    }
    Game_game.iInning = iWas;

    char aLine[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(StDisp_InsertRowSpacing(aLine), aLine + 1);
    EXPECT_EQ(aLine[0], 10);
    EXPECT_EQ(aLine[1], '\0');
}

TEST(StDispTextCodes, TeamColoursByIndexWithGreyOutside)
{
    const struct
    {
        int iTeam;
        RwRGBA color;
    } kCases[] = {{0, {57, 58, 150, 255}},    {3, {244, 121, 32, 255}},
                  {29, {0, 90, 156, 255}},    {30, {210, 210, 210, 255}},
                  {31, {210, 210, 210, 255}}, {-1, {210, 210, 210, 255}}};
    for (const auto& c : kCases)
    {
        const RwRGBA got = StDisp_GetTeamSecondColor(c.iTeam);
        EXPECT_EQ(std::memcmp(&got, &c.color, sizeof(got)), 0) << c.iTeam;
    }
}

using StDispPanelTest = StDispTest;

TEST_F(StDispPanelTest, TeamRatingsFillARowOrWeighTheStaff)
{
    int aiExpected[11];
    for (int i = 0; i < 8; ++i)
        aiExpected[i] = StatsCalc_CalculateRating(0, StatsCalc_tPos(StatsCalc_kCatcher + i), 0);
    aiExpected[8] = StatsCalc_CalculateStartingStaffRating(0);
    aiExpected[9] = StatsCalc_CalculateBullpenRating(0);
    aiExpected[10] = StatsCalc_CalculateCloserRating(0);
    EXPECT_EQ(StDisp_DispRatings(0, 0), 0);
    EXPECT_EQ(StDisp_DispRatings(1, 1), 0);
    int iSum = 0;
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(StDisp_GetRating(0, i), aiExpected[i]) << i;
        iSum += i < 8 ? aiExpected[i] : 0;
    }
    EXPECT_EQ(StDisp_DispRatings(-1, 0),
              iSum + 5 * aiExpected[8] + 3 * aiExpected[9] + aiExpected[10]);
    // Row -1 stores nothing; indexes outside the panel read 0.
    EXPECT_EQ(StDisp_GetRating(0, 8), aiExpected[8]);
    EXPECT_EQ(StDisp_GetRating(2, 0), 0);
    EXPECT_EQ(StDisp_GetRating(0, 11), 0);
    EXPECT_EQ(StDisp_GetRating(-1, 0), 0);
}

TEST_F(StDispPanelTest, RatingBarsAreTheClubsValuesWithinAHundred)
{
    static Stats_tAccessKey aKeys[] = {Stats_kPlayer_AB_Key, Stats_tAccessKey(0)};
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 0);
    Page(0).pPrintFields = aKeys;
    Page(0).iTeamInx = 1;
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(1);
    const int16_t iWas = pTeam->s16STAT_AB;
    for (const auto& c : {std::pair{57, 57}, {250, 100}, {-5, 0}})
    {
        pTeam->s16STAT_AB = int16_t(c.first);
        EXPECT_EQ(StDisp_MakeFlashPowerBars(0, 0), c.second) << c.first;
    }
    EXPECT_EQ(StDisp_MakeFlashPowerBars(0, 1), 0) << "past the list";
    EXPECT_EQ(StDisp_MakeFlashPowerBars(0, -1), 0);
    Page(0).iTeamInx = 40;
    EXPECT_EQ(StDisp_MakeFlashPowerBars(0, 0), 0) << "no such club";
    pTeam->s16STAT_AB = iWas;
}

TEST_F(StDispPanelTest, TheSelectDotStandsOnTheFirstMarkersRow)
{
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 0);
    StDisp_SetScreen(1, dmvsym_Title_Scrn, 0);
    Page(0).iVertSpacing = 20;
    struct Case
    {
        int iMarker, iRecord;
        bool bShown;
        float fY;
    };
    const Case kCases[] = {
        {5, 2, true, 60.0f}, {2, 2, true, 0.0f}, {1, 2, false, 0.0f}, {-1, 0, false, 0.0f}};
    for (const Case& c : kCases)
    {
        Page(0).aiSelectMarkers[0] = int16_t(c.iMarker);
        Page(0).nRecord = int16_t(c.iRecord);
        CFlashPlaceObject place = *DMV_IdentityPlaceObject();
        DMV_FilmLoopInfo loop = {};
        loop.m_pPlaceObject = &place;
        EXPECT_EQ(StDisp_MakeSelectDots(0, &loop) != nullptr, c.bShown) << c.iMarker;
        EXPECT_FLOAT_EQ(place.m_matMatrix.aaf[2][1], c.fY) << c.iMarker;
    }
    // A given spacing; the trade view's other club reads slot 1.
    CFlashPlaceObject place = *DMV_IdentityPlaceObject();
    DMV_FilmLoopInfo loop = {};
    loop.m_pPlaceObject = &place;
    Page(1).aiSelectMarkers[0] = 3;
    Page(1).nRecord = 0;
    StDisp_SetTradeDispScrn(1);
    EXPECT_EQ(StDisp_MakeSelectDots2(0, &loop, 10), &loop);
    EXPECT_FLOAT_EQ(place.m_matMatrix.aaf[2][1], 30.0f);
    StDisp_SetTradeDispScrn(0);
}

// The line score of the two sides: innings played so far, the home half not needed ("X") once
// the game is over, extra innings together in the tenth column, runs, hits and errors.
TEST_F(StDispPanelTest, TheLineScoreShowsTheInningsPlayed)
{
    struct Case
    {
        const char* what;
        int iMode, nHome, nHomeBatted;
        std::vector<int> visitRuns, homeRuns;
        const char* pVisit;  // the cells after the abbreviation
        const char* pHome;
    };
    const Case kCases[] = {
        {"over after 9, the home half not needed",
         2,
         9,
         8,
         {1, 0, 0, 0, 2, 0, 0, 0, 0},
         {0, 3, 0, 0, 0, 0, 1, 0},
         " 1\t 0\t 0\t 0\t 2\t 0\t 0\t 0\t 0\t \t 3\t 5\t 1",
         " 0\t 3\t 0\t 0\t 0\t 0\t 1\t 0\tX\t \t 4\t 5\t 1"},
        {"the field's panel: a scoreless last half blank, no errors column",
         0,
         9,
         8,
         {1, 0, 0, 0, 2, 0, 0, 0, 0},
         {0, 3, 0, 0, 0, 0, 1, 0},
         " 1\t 0\t 0\t 0\t 2\t 0\t 0\t 0\t \t \t 3\t 5",
         " 0\t 3\t 0\t 0\t 0\t 0\t 1\t 0\t \t \t 4\t 5"},
        {"eleven innings: the tenth column adds the extra ones",
         1,
         11,
         11,
         {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 2},
         {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1},
         " 0\t 0\t 1\t 0\t 0\t 0\t 0\t 0\t 1\t 2\t 4\t 5\t 1",
         " 0\t 0\t 0\t 2\t 0\t 0\t 0\t 0\t 0\t 1\t 3\t 5\t 1"},
        {"top of the third, no run yet",
         1,
         3,
         2,
         {1, 0, 0},
         {0, 2},
         " 1\t 0\t \t \t \t \t \t \t \t \t 1\t 5\t 1",
         " 0\t 2\t \t \t \t \t \t \t \t \t 2\t 5\t 1"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        GStats_ClearGame();
        GStats_tTeamStatGatherInfo* v = GStats_GetTeamStatsPtr(GEvt_VisitTeam);
        GStats_tTeamStatGatherInfo* h = GStats_GetTeamStatsPtr(GEvt_HomeTeam);
        v->pTStats = 0;
        h->pTStats = 1;
        h->nInningCnt = c.nHome;
        h->nOInningCnt = c.nHomeBatted;
        v->nInningCnt = v->nOInningCnt = c.nHome;
        for (size_t i = 0; i < c.visitRuns.size(); ++i)
            v->aInnings[i].nRuns = uint8_t(c.visitRuns[i]);
        for (size_t i = 0; i < c.homeRuns.size(); ++i)
            h->aInnings[i].nRuns = uint8_t(c.homeRuns[i]);
        v->aInnings[0].nHits = h->aInnings[0].nHits = 5;
        v->aInnings[1].nErrors = h->aInnings[1].nErrors = 1;
        const _tRuler* pRuler = c.iMode == 0 ? &_lineScoreRulerField : &_lineScoreRuler;
        std::string expected;
        for (int iTeam : {0, 1})
        {
            const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
            const std::string source =
                std::string(reinterpret_cast<const char*>(t->aPRINT_ABBREVIATION), 3) + " \t" +
                (iTeam == 0 ? c.pVisit : c.pHome);
            char aLine[StDisp_kLineBytes] = {};
            _PrintFormatedString(aLine, sizeof(aLine), source.c_str(), pRuler, 22);
            expected += aLine;
        }
        char aOut[StDisp_kLineBytes] = "before:";
        StDisp_MakeLineScorePanel(aOut, sizeof(aOut), c.iMode);
        EXPECT_EQ(std::string(aOut), "before:" + expected);
    }
    GStats_ClearGame();
}

// The three batters due up from a batting-order place, wrapping after the ninth; the pause
// panel with its yellow header and each batter's game so far.
TEST_F(StDispPanelTest, TheDueUpPanelsListTheNextThreeBatters)
{
    // Club 0's card: positions 2..7 bat 1st to 6th (IDs 1..6), the pitchers 7th to 9th.
    // Positions 8 and 9 are IDs 8 and 9 batting 7th and 8th; the pitcher, ID 7, bats 9th.
    Lineup_tLineup card[LINEUP_POSITIONS] = {};
    for (int iPos = 2; iPos <= 7; ++iPos)
        card[iPos] = {Stats_GetPlayerByID(iPos - 1), iPos - 1};
    card[8] = {Stats_GetPlayerByID(8), 7};
    card[9] = {Stats_GetPlayerByID(9), 8};
    card[1] = {Stats_GetPlayerByID(7), 9};
    Lineup_Init2(0, card, 1, card);
    GStats_ClearGame();

    char aOut[StDisp_kLineBytes];
    StDisp_MakeDueUpPanel(aOut, 8, 0, sizeof(aOut));
    std::string expected = _aYellowString;
    char aLine[StDisp_kLineBytes];
    _PrintFormatedString(aLine, sizeof(aLine), " \tNAME\tAB\tR\tH\tRBI\tHR\tSO", &_dueUpPauseRuler,
                         23);
    expected += aLine;
    expected += _aWhiteString;
    for (int iID : {7, 1, 2})  // the ninth batter, then the first and second
    {
        const Stats_tDBForm* p = Stats_GetPlayerByID(iID);
        const std::string source = std::string(1, p->cGEN_BATS >= ' ' ? char(p->cGEN_BATS) : ' ') +
                                   "\t" + p->aGEN_INITIAL_ + "\t0\t0\t0\t0\t0\t0";
        _PrintFormatedString(aLine, sizeof(aLine), source.c_str(), &_dueUpPauseRuler, 23);
        expected += aLine;
    }
    EXPECT_EQ(std::string(aOut), expected);

    // The short panel: a line for each of the three, in order.
    StDisp_MakeDueUpPanel2(aOut, 5, 0, sizeof(aOut));
    const std::string two = aOut;
    const size_t i6 = two.find("P06"), i8 = two.find("P08"), i9 = two.find("P09");
    ASSERT_NE(i6, std::string::npos);
    EXPECT_LT(i6, i8);
    EXPECT_LT(i8, i9);
    EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 3);
    Lineup_Init2(-1, nullptr, -1, nullptr);
}

// A bullet line: each key's value and short name, a star where the player leads his side of the
// game in a compared key.
TEST_F(StDispPanelTest, BulletLinesStarTheLeadersOfTheirSide)
{
    for (int iID = 20; iID <= 25; ++iID)
        Stats_GetPlayerByID(iID)->s8GEN_SIDE_IN_GAME = 1;
    static Stats_tAccessKey aKeys[] = {Stats_kPlayer_HR_Key, Stats_kPlayer_AB_Key,
                                       Stats_tAccessKey(0)};
    int abCompare[] = {1, 0};
    auto cell = [](Stats_tDBForm* p, Stats_tAccessKey iKey)
    {
        char aValue[64] = {};
        StDisp_PrintStat(aValue, sizeof(aValue), p, iKey);
        return std::string(aValue) + " " + _GetPrintFieldDesc(iKey)->pName;
    };
    const struct
    {
        int iID;
        bool bStar;
    } kCases[] = {{2, true}, {1, false}, {22, true}, {20, false}};  // 22 leads club 1's side
    for (const auto& c : kCases)
    {
        Stats_tDBForm* p = Stats_GetPlayerByID(c.iID);
        char aOut[256] = "> ";
        StDisp_PrintBulletText(p, aKeys, abCompare, aOut, sizeof(aOut));
        EXPECT_EQ(std::string(aOut), "> - " + cell(p, aKeys[0]) + (c.bStar ? "*" : "") + "  " +
                                         cell(p, aKeys[1]) + "\n")
            << c.iID;
    }
    // A small buffer is never overrun.
    char aSmall[8] = {};
    StDisp_PrintBulletText(Stats_GetPlayerByID(2), aKeys, abCompare, aSmall, sizeof(aSmall));
    EXPECT_LT(std::strlen(aSmall), sizeof(aSmall));
}

}  // namespace
