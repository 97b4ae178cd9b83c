// Series statistics: rates, the comparators with their minimums, and the trophy pages.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "src/season/TourneyStats.h"
#include "tests/season/SeasonFixture.h"

namespace
{
class TourneyStatsTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        Tourney_tDesc d = _tournyDescriptionSeed;
        d.iTeamCnt = 2;
        d.iRoundInfo = 3;
        _New_Tournament(&m_ladder, &d);
        _iABMin = 2;
        _iIPMin = 5;
    }

    void TearDown() override
    {
        Tourney_Close();
        SeasonTest::TearDown();
    }

    _tTrnyStats& Line(int i, const char* pszName)
    {
        _tTrnyStats& l = m_ladder.trnyTrophy.aTrnyTmStats[0].aTrnyStats[i];
        l.nID = int16_t(i + 1);
        std::strncpy(l.aNAME, pszName, sizeof(l.aNAME) - 1);
        return l;
    }

    // The page as plain text: moves become one space per 10 pixels, colours vanish.
    std::string Page(int iPage)
    {
        char aText[2048];
        Tourney_GetTrophyText(iPage, 0, aText, sizeof(aText));
        std::string out;
        for (const char* p = aText; *p != '\0'; ++p)
        {
            if (*p == 1 && p[1] != '\0')
                out.append(size_t(std::max(0, int(static_cast<signed char>(*++p)) / 10)), ' ');
            else if (*p == 3 && p[1] != '\0')
                ++p;
            else
                out += *p;
        }
        return out;
    }

    Tourney_tTourney m_ladder{};
};

TEST_F(TourneyStatsTest, RatesAndTheirDivisors)
{
    struct Case
    {
        const char* pszWhat;
        int iAB, iH, i2B, i3B, iHR, iBB;
        float fBA, fSLG, fOBP;
        int iTB;
    };
    const Case aCases[] = {
        {"1 for 1: the divisor is 1", 1, 1, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 1},
        {"no at-bat", 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0},
        {"a walk only", 0, 0, 0, 0, 0, 1, 0.0f, 0.0f, 1.0f, 0},
        {"2 for 4 with a double and a homer", 4, 2, 1, 0, 1, 1, 0.5f, 1.5f, 0.6f, 6},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        _tTrnyStats l = {};
        l.nSTAT_AB = int16_t(c.iAB);
        l.nSTAT_H = int16_t(c.iH);
        l.nSTAT_2B = int8_t(c.i2B);
        l.nSTAT_3B = int8_t(c.i3B);
        l.nSTAT_HR = int8_t(c.iHR);
        l.nSTAT_BB = int16_t(c.iBB);
        EXPECT_FLOAT_EQ(_Stats_GetBA(&l), c.fBA);
        EXPECT_FLOAT_EQ(_Stats_GetSLG(&l), c.fSLG);
        EXPECT_FLOAT_EQ(_Stats_GetOBP(&l), c.fOBP);
        EXPECT_EQ(_Stats_GetTB(&l), c.iTB);
        EXPECT_EQ(_Stats_GetIntFieldByKey(&l, Trny_kSTAT_TB_Key), c.iTB);
        EXPECT_EQ(_Stats_GetFloatFieldByKey(&l, Trny_kSTAT_AB_Key), 0.0f);  // a field key
    }
    // The team record's rates, read by name and through their keys.
    _tTrnyTmStats t = {};
    t.nTSTAT_AB = 30;
    t.nTSTAT_H = 9;
    t.nTSTAT_2B = 2;
    t.nTSTAT_3B = 1;
    t.nTSTAT_HR = 1;
    t.nTSTAT_AB_WITH_RISP = 1;  // the divisor is at least 1
    t.nTSTAT_H_RISP = 1;
    EXPECT_EQ(_Stats_TmGetTB(&t), 9 + 2 + 2 + 3);
    EXPECT_EQ(_Stats_TmGetIntFieldByKey(&t, Trny_kTSTAT_TB_Key), 16);
    EXPECT_FLOAT_EQ(_Stats_TmGetBA(&t), 0.3f);
    EXPECT_FLOAT_EQ(_Stats_TmGetFloatFieldByKey(&t, Trny_kTSTAT_SLG_Key), 16.0f / 30.0f);
    EXPECT_FLOAT_EQ(_Stats_TmGetSLG(&t), 16.0f / 30.0f);
    EXPECT_FLOAT_EQ(_Stats_TmGetBA_RISP(&t), 1.0f);
    EXPECT_FLOAT_EQ(_Stats_TmGetFloatFieldByKey(&t, Trny_kTSTAT_BA_RISP_Key), 1.0f);
    _tTrnyStats p = {};
    p.nPSTAT_IP = 6;
    p.nPSTAT_IP_FRAC = 3;
    p.nPSTAT_R = 2;
    EXPECT_FLOAT_EQ(_Stats_GetERA(&p), 9.0f * (2.0f / (6.0f + 0.3333f * 3.0f)));
    p.nPSTAT_IP = p.nPSTAT_IP_FRAC = 0;
    EXPECT_TRUE(std::isinf(_Stats_GetERA(&p)));  // runs without an out
}

// 1 for 1 bats 1.000 but does not lead while the minimum is 2 at-bats; pitchers below the
// innings minimum sort last, and so does an infinite earned-run average.
TEST_F(TourneyStatsTest, ComparatorsKeepTheirMinimums)
{
    _tTrnyStats one = {}, regular = {}, unused = {};
    one.nID = 1;
    one.nSTAT_AB = one.nSTAT_H = 1;
    regular.nID = 2;
    regular.nSTAT_AB = 4;
    regular.nSTAT_H = 1;
    _iCurKey = Trny_kSTAT_BA_Key;
    EXPECT_EQ(_Stats_FloatCmpMinAB(&one, &regular), 1);
    EXPECT_EQ(_Stats_FloatCmpMinAB(&regular, &one), -1);
    EXPECT_EQ(_Stats_FloatCmpMinAB(&one, &unused), 0);  // both below the minimum
    _iABMin = 1;
    EXPECT_EQ(_Stats_FloatCmpMinAB(&one, &regular), -1);
    _iCurKey = Trny_kSTAT_H_Key;
    EXPECT_EQ(_Stats_IntCmp(&unused, &one), 1);
    EXPECT_EQ(_Stats_IntCmp(&one, &regular), 0);
    _tTrnyStats ace = {}, wild = {};
    ace.nID = 3;
    ace.nPSTAT_IP = 9;
    ace.nPSTAT_R = 1;
    wild.nID = 4;
    wild.nPSTAT_IP = 9;
    wild.nPSTAT_R = 5;
    _iCurKey = Trny_kPSTAT_ERA_Key;
    EXPECT_EQ(_Stats_FloatRCmpMinIP(&ace, &wild), -1);  // smaller first
    wild.nPSTAT_IP = 4;
    EXPECT_EQ(_Stats_FloatRCmpMinIP(&wild, &ace), 1);
}

TEST_F(TourneyStatsTest, TheSortOrdersEveryLine)
{
    _tTrnyStats aLines[TOURNEY_LINES] = {};
    _tTrnyStats* ap[TOURNEY_LINES];
    const int aiHits[] = {3, 9, 1, 9, 4, 0, 7};
    for (int i = 0; i < TOURNEY_LINES; ++i)
    {
        ap[i] = &aLines[i];
        if (i < 7)
        {
            aLines[i].nID = int16_t(i + 1);
            aLines[i].nSTAT_H = int16_t(aiHits[i]);
        }
    }
    _iCurKey = Trny_kSTAT_H_Key;
    _Stats_QuickSort(ap, 0, TOURNEY_LINES - 1, _Stats_IntCmp);
    std::vector<int> hits;
    for (int i = 0; i < 7; ++i)
        hits.push_back(ap[i]->nSTAT_H);
    EXPECT_EQ(hits, (std::vector<int>{9, 9, 7, 4, 3, 1, 0}));
    EXPECT_EQ(ap[7]->nID, 0);  // unused lines last
}

// The pages: no "HR" section when the leader has none, every pitcher tied for the most wins,
// ERA with two decimals, the MVP's line.
TEST_F(TourneyStatsTest, TrophyPages)
{
    _tTrnyStats& a = Line(0, "A. Able");
    a.nSTAT_AB = 8;
    a.nSTAT_H = 4;
    a.nSTAT_RBI = 3;
    _tTrnyStats& b = Line(1, "B. Baker");
    b.nSTAT_AB = 1;
    b.nSTAT_H = 1;
    for (int i = 2; i < 5; ++i)
    {
        _tTrnyStats& p = Line(i, i == 2 ? "C. Cole" : i == 3 ? "D. Dunn" : "E. Eck");
        p.nPSTAT_W = 1;
        p.nPSTAT_IP = int16_t(5 + i);
        p.nPSTAT_R = 2;
    }
    const std::string batting = Page(1);
    EXPECT_EQ(batting.find("HR"), std::string::npos);
    EXPECT_NE(batting.find("RBI"), std::string::npos);
    // BA: Able leads at .500; Baker's 1.000 has too few at-bats.
    EXPECT_NE(batting.find("A. Able"), std::string::npos);
    EXPECT_EQ(batting.find("B. Baker"), std::string::npos);
    EXPECT_NE(batting.find("0.500"), std::string::npos);
    const std::string pitching = Page(2);
    const size_t w = pitching.find("W\n");
    ASSERT_NE(w, std::string::npos);
    const std::string wins = pitching.substr(w, pitching.find("ERA") - w);
    for (const char* name : {"C. Cole", "D. Dunn", "E. Eck"})
        EXPECT_NE(wins.find(name), std::string::npos) << name;
    EXPECT_NE(pitching.find("2.00"), std::string::npos);  // 9 x 2 / 9 for the 9-inning man
    EXPECT_EQ(pitching.find("2.000"), std::string::npos);
    const std::string mvp = Page(0);
    EXPECT_EQ(mvp.find("SERIES MVP"), size_t(mvp.find_first_not_of(' ')));
    EXPECT_NE(mvp.find("A. Able"), std::string::npos);
    EXPECT_EQ(m_ladder.trnyTrophy.pMVP, 0);
    EXPECT_NE(Page(3).find("KEY TEAM STATS"), std::string::npos);
    // A new series clears the record: the pages show nothing of the old one.
    _Stats_Clear(0);
    m_ladder.trnyTrophy.pMVP = -1;
    EXPECT_EQ(Page(1).find("A. Able"), std::string::npos);
}

}  // namespace
