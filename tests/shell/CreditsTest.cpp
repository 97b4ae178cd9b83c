// The credits screen: the pages' timing (let-in by frames, hold and fade by time, the pages in
// turn), the page text built for the font driver (where each line stands, the fade's alpha, the
// cut at the right edge, whole lines only), and the screen's messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/movie/Credits.h"
#include "src/movie/DMV.h"
#include "src/movie/Font.h"
#include "tests/movie/SampleMovie.h"

namespace
{

// One line of a built page: where its code-1 moves put it, its alpha code (-1 without), the
// step codes (2) it carries and its characters.
struct Line
{
    int x = 0;
    int iAlpha = -1;
    int nMoves = 0;
    std::string sText;
};

std::vector<Line> Lines(const char* p)
{
    std::vector<Line> lines;
    Line line;
    bool bOpen = false;
    for (; *p != '\0'; ++p)
    {
        bOpen = true;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n')
        {
            lines.push_back(line);
            line = {};
            bOpen = false;
        }
        else if (c < 15)
        {
            const int arg = int8_t(p[1]);
            if (c == 1)
            {
                line.x += arg;
                ++line.nMoves;
                EXPECT_TRUE(arg >= -128 && arg <= 127);
            }
            if (c == 4)
                line.iAlpha = uint8_t(arg);
            ++p;
        }
        else
        {
            line.sText += char(c);
        }
    }
    EXPECT_FALSE(bOpen) << "a line without its newline";
    return lines;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Built(size_t nOut = 1500)
{
    std::vector<char> out(nOut, 'x');
    _DrawCreditsPage(out.data(), out.size());
    return out.data();
}

struct Credits : testing::Test
{
    void SetUp() override
    {
        MovieHarness::Stop();
        DMV_Init();
        DMF_NewFrame();  // no font: every width is 0
        _creditPageInfo = {};
    }
    void TearDown() override
    {
        _creditPageInfo = {};
    }
    static void Page(const char* const* ppPages, int iPage, int iMode, int iOffset, float fTimer)
    {
        _creditPageInfo = {iMode, ppPages, iPage, iOffset, fTimer};
    }
};

const char* const kPages[] = {"One\nTwo\nThree", "", "Last", nullptr};

// Let-in by 10 pixels a frame from 600: the 160th frame reaches -1000 and holds 2 s; then a 1 s
// fade; then the next page from 600, the empty one as long as any; after the last, the first.
TEST_F(Credits, PagesLetInHoldFadeAndFollowInTurn)
{
    Page(kPages, 0, _kCPageMode_LetIn, _iRightCreditEdge, 0.0f);
    for (int i = 0; i < 159; ++i)
        ASSERT_EQ(_UpdateCreditsPage(0.5f), 1);  // the let-in counts frames, not time
    EXPECT_EQ(_creditPageInfo.iMode, _kCPageMode_LetIn);
    EXPECT_EQ(_creditPageInfo.iColOffset, -990);
    _UpdateCreditsPage(0.0f);
    EXPECT_EQ(_creditPageInfo.iMode, _kCPageMode_Hold);
    EXPECT_FLOAT_EQ(_creditPageInfo.fTimer, 2.0f);

    struct Step
    {
        float fElapsed;
        int iMode;
        int iPage;
        float fTimer;
    };
    const Step kSteps[] = {
        {1.5f, _kCPageMode_Hold, 0, 0.5f},
        {1.0f, _kCPageFadeOut, 0, 1.0f},
        {0.25f, _kCPageFadeOut, 0, 0.75f},
        {0.75f, _kCPageMode_LetIn, 1, 0.0f},
    };
    for (const Step& s : kSteps)
    {
        _UpdateCreditsPage(s.fElapsed);
        EXPECT_EQ(_creditPageInfo.iMode, s.iMode);
        EXPECT_EQ(_creditPageInfo.iPage, s.iPage);
        EXPECT_FLOAT_EQ(_creditPageInfo.fTimer, s.fTimer);
    }
    EXPECT_EQ(_creditPageInfo.iColOffset, _iRightCreditEdge);
    EXPECT_EQ(Built(), "");  // the empty page shows nothing

    Page(kPages, 2, _kCPageFadeOut, _iLeftCreditEdge, 0.1f);
    _UpdateCreditsPage(0.2f);
    EXPECT_EQ(_creditPageInfo.iPage, 0);
    EXPECT_EQ(_creditPageInfo.iMode, _kCPageMode_LetIn);
    EXPECT_EQ(_creditPageInfo.iColOffset, _iRightCreditEdge);

    Page(kPages, 0, _kCPageMode_Null, 0, 0.0f);
    EXPECT_EQ(_UpdateCreditsPage(1.0f), 0);
}

// Each line's centre is the offset + 80 per line, never left of 256; a line whose left edge is
// 641 or more ends the text; the moves are pairs of at most 127; the fade adds the alpha.
TEST_F(Credits, LinesStandWhereTheOffsetPutsThem)
{
    const char* const kLong[] = {
        "L0\nL1\nL2\nL3\nL4\nL5\nL6\nL7\nL8\nL9\nL10\nL11\nL12\nL13\nL14\nL15\nL16", nullptr};
    struct Case
    {
        const char* pWhat;
        const char* const* ppPages;
        int iMode;
        int iOffset;
        float fTimer;
        std::vector<int> xs;
        int iAlpha;
    };
    const Case kCases[] = {
        {"from 600, the second line's edge at 680 ends the text",
         kPages,
         _kCPageMode_LetIn,
         600,
         0.0f,
         {600},
         -1},
        {"from 500, the third line's edge at 660 ends it",
         kPages,
         _kCPageMode_LetIn,
         500,
         0.0f,
         {500, 580},
         -1},
        {"the first line stops at 256", kPages, _kCPageMode_LetIn, 100, 0.0f, {256, 256, 260}, -1},
        {"line 15 arrives at -944", kLong, _kCPageMode_LetIn, -944, 0.0f,
         std::vector<int>(16, 256) + std::vector<int>{336}, -1},
        {"line 15 still on its way",
         kLong,
         _kCPageMode_LetIn,
         -934,
         0.0f,
         {256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 266, 346},
         -1},
        {"halfway through the fade", kPages, _kCPageFadeOut, -1000, 0.5f, {256, 256, 256}, 127},
        {"the fade's last moment keeps a byte",
         kPages,
         _kCPageFadeOut,
         -1000,
         0.001f,
         {256, 256, 256},
         1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pWhat);
        Page(c.ppPages, 0, c.iMode, c.iOffset, c.fTimer);
        const std::vector<Line> lines = Lines(Built().c_str());
        std::vector<int> xs;
        for (const Line& l : lines)
        {
            xs.push_back(l.x);
            EXPECT_EQ(l.nMoves, (l.x + 126) / 127);
            EXPECT_EQ(l.iAlpha, c.iAlpha);
        }
        EXPECT_EQ(xs, c.xs);
        if (!lines.empty())
        {
            EXPECT_EQ(lines[0].sText, c.ppPages == kPages ? "One" : "L0");
        }
    }
}

// With the sample movie's font: a line is centred by its width and cut where it passes the
// right edge; a wide line left of the field's edge moves left in steps of -128 at most.
TEST_F(Credits, LinesAreCentredByWidthAndCutAtTheRightEdge)
{
    MovieHarness::Start(samplemovie::Bytes("ATTRACT"), "ATTRACT", nullptr);
    MovieHarness::Frames(2);
    ASSERT_NE(DMF_SetFontExternal(dmvsym_Arial15), 0);
    const char* const kWide[] = {
        "A rather long line of the credits, wider than the whole screen is, "
        "so that it starts left of the field and is cut on its right\nTwo",
        nullptr};
    const int w = DMV_GetStringWidth(kWide[0]);
    ASSERT_GT(w, 800);
    const size_t nFirst = size_t(std::strchr(kWide[0], '\n') - kWide[0]);

    Page(kWide, 0, _kCPageMode_Hold, -1000, 1.0f);
    std::vector<Line> lines = Lines(Built().c_str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, 256 - (w + 1) / 2);
    EXPECT_LT(lines[0].x, -128);
    EXPECT_EQ(lines[0].nMoves, (-lines[0].x + 127) / 128);
    EXPECT_EQ(lines[0].sText, std::string(kWide[0], nFirst).substr(0, lines[0].sText.size()));
    EXPECT_LT(lines[0].sText.size(), nFirst);

    Page(kWide, 0, _kCPageMode_LetIn, 600, 0.0f);
    lines = Lines(Built().c_str());
    ASSERT_EQ(lines.size(), 1u);  // the second line's left edge is past the right edge
    const std::string& s = lines[0].sText;
    ASSERT_FALSE(s.empty());
    ASSERT_LT(s.size(), nFirst);
    EXPECT_EQ(s, std::string(kWide[0], s.size()));
    int x = lines[0].x;
    for (size_t i = 0; i + 1 < s.size(); ++i)
        x += DMV_GetCharacterDWidth(static_cast<unsigned char>(s[i]));
    EXPECT_LT(x, 641);  // the last character started inside the screen
    EXPECT_GE(x + DMV_GetCharacterDWidth(static_cast<unsigned char>(s.back())), 641);
    MovieHarness::Stop();
}

// A text that does not fit its buffer keeps its whole lines; the program's own pages are ten
// or more, end with an empty one and fit the handler's buffer when all lines stand centred.
TEST_F(Credits, OnlyWholeLinesAndTheProgramsPages)
{
    Page(kPages, 0, _kCPageMode_Hold, -1000, 1.0f);
    const std::string sAll = Built();
    const std::string sCut = Built(sAll.size());  // one byte short of the terminator
    EXPECT_EQ(sCut, sAll.substr(0, sAll.rfind('\n', sAll.size() - 2) + 1));
    EXPECT_EQ(Built(1), "");

    int n = 0;
    while (apCredits[n] != nullptr)
    {
        Page(apCredits, n, _kCPageMode_Hold, -1000, 1.0f);
        const std::string sPage = Built(DMV_kWorkBufferBytes - DMV_kTextOffset);
        const size_t nLines =
            std::count(apCredits[n], apCredits[n] + std::strlen(apCredits[n]), '\n') +
            (apCredits[n][0] != '\0' ? 1 : 0);
        EXPECT_EQ(Lines(sPage.c_str()).size(), nLines) << n;
        ++n;
    }
    EXPECT_GE(n, 10);
    EXPECT_STREQ(apCredits[n - 1], "");
}

// The screen's messages: its first frame starts the first page of the program's own; its frames
// step it; the advance and action buttons are refused; the text is the page for the screen's
// field only, on the credits screen only.
TEST_F(Credits, TheScreensMessages)
{
    auto send =
        [](dmvSymbolType action, dmvSymbolType field, dmvSymbolType screen, int* pBuffer, int iSize)
    {
        DMV_CallBackInfo info = {action, field, screen, 1.0f / 60.0f, 0, pBuffer, iSize};
        DMV_iTempBuffer = 0;
        return Credits_HandleCreditsScreen(&info);
    };
    const dmvSymbolType kScreen = dmvsym_Credits_Menu;
    EXPECT_EQ(send(dmvsym_firstOfScreen, kScreen, kScreen, nullptr, 0), nullptr);
    EXPECT_EQ(_creditPageInfo.ppCredits, apCredits);
    EXPECT_EQ(_creditPageInfo.iMode, _kCPageMode_LetIn);
    EXPECT_EQ(_creditPageInfo.iColOffset, _iRightCreditEdge);
    send(dmvsym_startOfFrame, kScreen, kScreen, nullptr, 0);
    EXPECT_EQ(_creditPageInfo.iColOffset, _iRightCreditEdge - _iLetInSpeed);
    for (dmvSymbolType key : {dmvsym_advanceButton, dmvsym_actionButton})
    {
        EXPECT_EQ(send(key, kScreen, kScreen, nullptr, 0), DMV_iTempBufferPtr);
        EXPECT_EQ(DMV_iTempBuffer, -1);
    }
    EXPECT_EQ(send(dmvsym_BackButton, kScreen, kScreen, nullptr, 0), nullptr);

    std::vector<int> buffer(DMV_kWorkBufferBytes / 4);
    char* pLent = reinterpret_cast<char*>(buffer.data());
    const void* pAnswer = send(dmvsym_stringDataRequest, dmvsym_StatsDisp_Field, kScreen,
                               buffer.data(), DMV_kWorkBufferBytes);
    ASSERT_NE(DMV_AnswerString(pAnswer, pLent), nullptr);
    const std::vector<Line> lines = Lines(DMV_AnswerString(pAnswer, pLent));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].sText, "Ballgame");
    EXPECT_EQ(lines[0].x, _iRightCreditEdge - _iLetInSpeed);
    EXPECT_EQ(send(dmvsym_stringDataRequest, dmvsym_StatsDisp_Field, dmvsym_Load_Menu,
                   buffer.data(), DMV_kWorkBufferBytes),
              nullptr);
    EXPECT_EQ(send(dmvsym_stringDataRequest, dmvsym_StatsTitle_Field, kScreen, buffer.data(),
                   DMV_kWorkBufferBytes),
              nullptr);
    EXPECT_EQ(send(dmvsym_startOfFrame, dmvsym_Load_Menu, dmvsym_Load_Menu, nullptr, 0), nullptr);
    EXPECT_EQ(_creditPageInfo.iColOffset, _iRightCreditEdge - _iLetInSpeed);
}

}  // namespace
