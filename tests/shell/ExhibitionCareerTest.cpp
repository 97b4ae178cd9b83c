// The card's career history over small career archives in memory: a player's seasons picked out
// of the sorted records, the derived statistics, the graph's scale, bars and years, and members
// that cannot be used.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/file/RwFileSys.h"
#include "src/movie/DMV.h"
#include "src/shell/Exhibition.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsCareer.h"
#include "src/stats_screens/StDisp.h"
#include "tests/core/file/MemFileSys.h"
#include "tests/stats/StatsFixture.h"
#include "tools/mkdisc/disc/DirWriter.h"
#include "tools/mkdisc/disc/RecordFile.h"

namespace
{

Stats_tCareerBatterDBForm _Bat(int iID, int iYear, int iAB, int iH, int i2B = 0, int i3B = 0,
                               int iHR = 0, int iBB = 0)
{
    Stats_tCareerBatterDBForm r = {};
    r.s16GENERAL_ID = int16_t(iID);
    r.s16YEAR = int16_t(iYear);
    r.s16GAMES = 100;
    r.s16ATBATS = int16_t(iAB);
    r.s16HITS = int16_t(iH);
    r.s8DOUBLES = int8_t(i2B);
    r.s8TRIPLES = int8_t(i3B);
    r.s8HOME_RUNS = int8_t(iHR);
    r.s16BB = int16_t(iBB);
    return r;
}

Stats_tCareerPitcherDBForm _Pitch(int iID, int iYear, int iW, int iL, int iIPx3, int iER)
{
    Stats_tCareerPitcherDBForm r = {};
    r.s16GENERAL_ID = int16_t(iID);
    r.s16YEAR = int16_t(iYear);
    r.s8WINS = int8_t(iW);
    r.s8LOSES = int8_t(iL);
    r.s16IP_X3 = int16_t(iIPx3);
    r.s16ER = int16_t(iER);
    return r;
}

class ExhibitionCareerTest : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        ClRwFileSys::init(&memfs::kFunctions);
        Exhibition_ResetScreens();
        _exhibitionCBHInfo = {};
        m_batter = MakePlayer(20, 3, 5, "Cal Brenner");
        m_pitcher = MakePlayer(30, 3, 1, "Dax Oren");
    }

    void TearDown() override
    {
        DMV_DriverSetHandler(nullptr);
        Exhibition_ResetScreens();
        _exhibitionCBHInfo = {};
        ClRwFileSys::init(nullptr);
        memfs::Files().clear();
        StatsTest::TearDown();
    }

    static void UseMembers(const std::vector<uint8_t>& batting,
                           const std::vector<uint8_t>& pitching)
    {
        std::vector<uint8_t> archive;
        ASSERT_TRUE(MkDisc_BuildDir(
            {{"CAREERSTATSBATTING.BIN", batting}, {"CAREERSTATSPITCHER.BIN", pitching}}, &archive));
        memfs::Files()["STATS\\CARSTATS.BIN"] = archive;
    }

    static void Use(const std::vector<Stats_tCareerBatterDBForm>& bat,
                    const std::vector<Stats_tCareerPitcherDBForm>& pitch)
    {
        UseMembers(MkDisc_RecordFile(0, 12, bat), MkDisc_RecordFile(0, 12, pitch));
    }

    // A card visit of the player reads his seasons.
    static void Visit(Stats_tDBForm* p)
    {
        _exhibitionCBHInfo.pCurrentPlayerStats = p;
        _bOpenCareerStats = true;
        Exhibition_ReadCareerStats(p);
    }

    // The graph of a type for the player, started as the card starts it.
    static void Graph(Stats_tDBForm* p, int iType)
    {
        Visit(p);
        Exhibition_SetCurrentGraphType(iType);
        DMV_DriverSetHandler(Exhibition_HandleCareerStatsGraphScreen);
        DMV_DriverGoTo(dmvsym_Franchise_CareerStatsGraph_Menu);
    }

    static std::string Text(dmvSymbolType field)
    {
        return DMV_DriverStringRequest(field);
    }

    Stats_tDBForm m_batter{}, m_pitcher{};
};

TEST_F(ExhibitionCareerTest, APlayersSeasonsArePickedFromTheSortedRecords)
{
    std::vector<Stats_tCareerBatterDBForm> bat = {_Bat(10, 1999, 300, 90), _Bat(20, 1998, 400, 120),
                                                  _Bat(20, 1999, 500, 150), _Bat(21, 2000, 1, 1),
                                                  _Bat(20, 2001, 9, 9)};  // after a larger id
    Use(bat, {_Pitch(30, 2001, 2, 2, 300, 38)});
    Visit(&m_batter);
    ASSERT_EQ(Exhibition_GetNumBatterCareerYears(), 2);
    EXPECT_EQ(Exhibition_GetNumPitcherCareerYears(), 0);  // a batter reads his member only
    const auto* r =
        static_cast<const Stats_tCareerBatterDBForm*>(Exhibition_GetBatterCareerStats(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->s16YEAR, 1999);
    EXPECT_EQ(Exhibition_GetBatterCareerStats(2), nullptr);
    EXPECT_EQ(Exhibition_GetBatterCareerStats(-1), nullptr);

    // Read once a visit: a changed file is not read again until the next visit.
    Use({}, {});
    Exhibition_ReadCareerStats(&m_batter);
    EXPECT_EQ(Exhibition_GetNumBatterCareerYears(), 2);

    // A generated player has none, whatever the file holds.
    Use(bat, {});
    m_batter.s8GEN_IS_GENERATED_PLAYER = 1;
    Visit(&m_batter);
    EXPECT_EQ(Exhibition_GetNumBatterCareerYears(), 0);

    // At most 40 seasons are kept.
    m_batter.s8GEN_IS_GENERATED_PLAYER = 0;
    std::vector<Stats_tCareerBatterDBForm> many;
    for (int i = 0; i < 45; ++i)
        many.push_back(_Bat(20, 1950 + i, 100, 30));
    Use(many, {});
    Visit(&m_batter);
    EXPECT_EQ(Exhibition_GetNumBatterCareerYears(), 40);
}

TEST_F(ExhibitionCareerTest, MembersThatCannotBeUsedGiveNoHistory)
{
    const std::vector<uint8_t> good =
        MkDisc_RecordFile(0, 12, std::vector{_Bat(20, 1999, 300, 90)});
    std::vector<uint8_t> overCount = good;
    overCount[8] = 2;  // two records counted, one present
    std::vector<uint8_t> negative = good;
    std::memset(&negative[8], 0xFF, 4);
    std::vector<uint8_t> huge = good;
    const int32_t iHuge = 0x7FFFFFFF;
    std::memcpy(&huge[8], &iHuge, 4);
    const std::vector<uint8_t> shortMember(11, 0);
    for (const std::vector<uint8_t>* pMember :
         std::vector<const std::vector<uint8_t>*>{&overCount, &negative, &huge, &shortMember})
    {
        UseMembers(*pMember, {});
        Visit(&m_batter);
        EXPECT_EQ(Exhibition_GetNumBatterCareerYears(), 0);
        EXPECT_EQ(Exhibition_GetBatterCareerStats(0), nullptr);
    }
    // No archive at all.
    memfs::Files().clear();
    Visit(&m_batter);
    EXPECT_EQ(Exhibition_GetNumBatterCareerYears(), 0);
    // The sound member again: the one season.
    UseMembers(good, {});
    Visit(&m_batter);
    EXPECT_EQ(Exhibition_GetNumBatterCareerYears(), 1);
}

TEST_F(ExhibitionCareerTest, DerivedStatisticsNeverDivideByZero)
{
    // 0 at-bats; then 100 hits, 20 doubles, 2 triples, 10 home runs, 50 walks in 400 at-bats.
    Use({_Bat(20, 1998, 0, 0, 0, 0, 0, 5), _Bat(20, 1999, 400, 100, 20, 2, 10, 50)},
        {_Pitch(30, 1998, 0, 3, 300, 20), _Pitch(30, 1999, 2, 2, 300, 38),
         _Pitch(30, 2000, 0, 0, 2, 3)});
    Visit(&m_batter);
    struct Case
    {
        int iType, iSeason, iValue;
    };
    const Case aBatting[] = {
        {1, 0, 0},    {13, 0, 0},   {14, 0, 0},   {15, 0, 0},
        {1, 1, 250},  {12, 1, 154},  // 100 + 20 + 2 x 2 + 3 x 10
        {13, 1, 385}, {14, 1, 375}, {15, 1, 760}, {16, 1, 1999},
        {6, 1, 10},   {17, 1, 0},   {-1, 1, 0},   {1, 2, 0},  // beyond the file: no saved seasons
    };
    for (const Case& c : aBatting)
        EXPECT_EQ(_GetHitterCareerYearStats(c.iType, c.iSeason), c.iValue)
            << "batting type " << c.iType << " season " << c.iSeason;
    Visit(&m_pitcher);
    const Case aPitching[] = {
        {3, 0, 0},    // 0 wins, 3 losses
        {3, 1, 50},   // 2 and 2
        {5, 1, 342},  // 38 earned runs in 100 innings
        {5, 2, 0},    // 3 earned runs in under an inning
        {6, 1, 100}, {13, 2, 2000}, {14, 1, 0},
    };
    for (const Case& c : aPitching)
        EXPECT_EQ(_GetPitcherCareerYearStats(c.iType, c.iSeason), c.iValue)
            << "pitching type " << c.iType << " season " << c.iSeason;
}

TEST_F(ExhibitionCareerTest, TheCardsRowsReadTheFileSeasons)
{
    Stats_tCareerBatterDBForm b = _Bat(20, 1999, 400, 100, 20, 2, 10, 50);
    b.s8TEAM = 40;  // no such club: printed blank, not read past the table
    Stats_tCareerPitcherDBForm r = _Pitch(30, 2000, 12, 8, 301, 38);
    Use({_Bat(20, 1998, 0, 0), b}, {r});
    Visit(&m_batter);
    StDisp_SetCurrentCareerIndex(1, 1);
    EXPECT_EQ(Stats_GetIntFieldByKey(&m_batter, Stats_kPlayer_Career_Year), 1999);
    EXPECT_EQ(Stats_GetIntFieldByKey(&m_batter, Stats_kPlayer_Career_HR), 10);
    EXPECT_EQ(Stats_GetIntFieldByKey(&m_batter, Stats_kPlayer_Career_Avg), 250);
    EXPECT_STREQ(
        reinterpret_cast<const char*>(Stats_GetIntFieldByKey(&m_batter, Stats_kPlayer_Career_Team)),
        " ");
    StDisp_SetCurrentCareerIndex(0, 1);
    EXPECT_EQ(Stats_GetIntFieldByKey(&m_batter, Stats_kPlayer_Career_Avg), 0);  // no at-bats
    StDisp_SetCurrentCareerIndex(2, 1);  // past the seasons read: an empty row
    EXPECT_EQ(Stats_GetIntFieldByKey(&m_batter, Stats_kPlayer_Career_Year), 0);
    Visit(&m_pitcher);
    StDisp_SetCurrentCareerIndex(0, 1);
    EXPECT_EQ(Stats_GetIntFieldByKey(&m_pitcher, Stats_kPitcher_Career_W), 12);
    EXPECT_EQ(Stats_GetIntFieldByKey(&m_pitcher, Stats_kPitcher_Career_IP_), 100);
    EXPECT_NEAR(Stats_GetFloatFieldByKey(&m_pitcher, Stats_kPitcher_Career_ERA), 3.41, 0.01);
    StDisp_SetHistoricalCareerIndexFlag(0);
}

TEST_F(ExhibitionCareerTest, ScaleTextsByType)
{
    struct Case
    {
        int v, iType, bPitcher;
        const char* pszText;
    };
    const Case aCases[] = {
        {312, 1, 0, ".312"}, {1045, 15, 0, "1.045"}, {342, 5, 1, "3.42"},
        {50, 3, 1, "50%"},   {0, 1, 0, " "},         {-4, 6, 0, " "},
        {12, 6, 0, "12"},    {312, 1, 1, "312"},     {7, 5, 1, "0.07"},
    };
    for (const Case& c : aCases)
    {
        char aText[32];
        Exhibition_FormatGraphScale(aText, sizeof(aText), c.v, c.iType, c.bPitcher);
        EXPECT_STREQ(aText, c.pszText) << c.v << " type " << c.iType;
    }
    for (const auto& [key, iType] :
         std::vector<std::pair<Stats_tAccessKey, int>>{{Stats_kPlayer_Career_OPS, 15},
                                                       {Stats_kPitcher_Career_IP_X3, 6},
                                                       {Stats_kPitcher_Career_SHO, 12},
                                                       {Stats_kPlayer_Career_Year, 1}})
        EXPECT_EQ(Exhibition_GraphTypeOfKey(key), iType) << key;
}

TEST_F(ExhibitionCareerTest, TwentySeasonsShowTheLastFifteen)
{
    // Home runs 1..20 from 1986 to 2005; the first five seasons are off the graph, so the scale
    // is taken over 6..20 even though season 1 is made the largest.
    std::vector<Stats_tCareerBatterDBForm> bat;
    for (int i = 0; i < 20; ++i)
        bat.push_back(_Bat(20, 1986 + i, 400, 100, 0, 0, i == 0 ? 90 : i + 1));
    Use(bat, {});
    Graph(&m_batter, 6);
    EXPECT_EQ(Exhibition_GetGraphHigh(), 20);
    EXPECT_EQ(Text(dmvsym_Year1_Field), "91");
    EXPECT_EQ(Text(dmvsym_Year8_Field), "98");
    EXPECT_EQ(Text(dmvsym_Year15_Field), "05");
    EXPECT_EQ(Text(dmvsym_StatName_Field).rfind("Career ", 0), 0u);
    EXPECT_EQ(Text(dmvsym_Low_Field), "0");
    EXPECT_EQ(Text(dmvsym_Mid3_Field), "10");
    EXPECT_EQ(Text(dmvsym_High_Field), "20");
    EXPECT_EQ(_GetCareerYearStatsScaled(6, 19, 0), 100);
    EXPECT_EQ(_GetCareerYearStatsScaled(6, 5, 0), 30);
    EXPECT_EQ(_GetCareerYearStatsScaled(6, 0, 0), 100);  // over the scale: held at the top

    // The triggers pass over the year: batting 15 -> 0 and 0 -> 15.
    Exhibition_SetCurrentGraphType(15);
    DMV_DriverButton(dmvsym_rightTrigger, 1);
    EXPECT_EQ(Exhibition_GetCurrentGraphType(), 0);
    DMV_DriverButton(dmvsym_leftTrigger, 1);
    EXPECT_EQ(Exhibition_GetCurrentGraphType(), 15);
    EXPECT_EQ(Text(dmvsym_High_Field), ".650");  // OPS of 2005: .400 slugging + .250 on-base
}

TEST_F(ExhibitionCareerTest, APlayerWithoutSeasonsGraphsNothing)
{
    Use({}, {});
    Graph(&m_pitcher, 8);
    EXPECT_EQ(Exhibition_GetGraphHigh(), 6);
    EXPECT_EQ(Text(dmvsym_Year1_Field), "  ");
    EXPECT_EQ(Text(dmvsym_StatName_Field), "Career Earned Runs");
    EXPECT_EQ(_GetCareerYearStatsScaled(8, 0, 1), 2);
    // The pitcher's triggers pass over the year too: 12 -> 0, 0 -> 12.
    Exhibition_SetCurrentGraphType(12);
    DMV_DriverButton(dmvsym_rightTrigger, 1);
    EXPECT_EQ(Exhibition_GetCurrentGraphType(), 0);
    DMV_DriverButton(dmvsym_leftTrigger, 1);
    EXPECT_EQ(Exhibition_GetCurrentGraphType(), 12);
    // Before any graph the scale is 0: every bar is 2 high, with no division by it.
    Exhibition_ResetScreens();
    EXPECT_EQ(Exhibition_GetGraphHigh(), 0);
    EXPECT_EQ(_GetCareerYearStatsScaled(8, 0, 1), 2);
}

}  // namespace
