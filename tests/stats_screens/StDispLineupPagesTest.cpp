// The roster-management tables on the two-club league: the lineup and depth-chart pages' titles,
// selected-player panels and lists (pitcher dashes, numbered empty places), the double switch,
// the rotation and the bullpen.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/stats_screens/StDispFixture.h"

namespace
{

std::string Field(int nPage, dmvSymbolType nField)
{
    char aText[4096];
    if (StDisp_GetFieldText(aText, sizeof(aText), nPage, nField) == nullptr)
        return "";
    return aText;
}

std::string Text(const char* p, size_t n)
{
    return std::string(p, strnlen(p, n));
}

// Club 0's depth chart against right-handed starters without the designated hitter: IDs 1..6
// bat first to sixth at positions 2..7, the pitcher ID 7 plays centre field batting seventh;
// the eighth and ninth places are empty.
class StDispLineupPagesTest : public StDispTest
{
public:
    void SetUp() override
    {
        StDispTest::SetUp();
        for (int i = 0; i < 7; ++i)
            SetStarter(Stats_GetPlayerByID(1 + i), i);
    }

    // Row r of a slot's page as the printer lays it out with the given keys and colour.
    static std::string Row(int s, int r, Stats_tAccessKey* pKeys, _tColorFunc pColor)
    {
        char aLine[StDisp_kLineBytes] = {};
        _PrintStatsData(aLine, r, pKeys, &Page(s), StDisp_GetDisplayRecord(s, r), pColor);
        return aLine;
    }
    // An empty place: its colour, then its text laid out by the slot's ruler.
    static std::string Empty(int s, bool bYellow, const std::string& text)
    {
        char aLine[StDisp_kLineBytes] = {};
        _PrintFormatedString(aLine, sizeof(aLine), text.c_str(), Page(s).pRuler, 0);
        return std::string(bYellow ? _aYellowString : _aWhiteString) + aLine;
    }
};

// Titles: the side and the team (the All-Star teams by their leagues), the team against the
// variant, the depth chart's abbreviation ("FRE" past the clubs), the set shown.
TEST_F(StDispLineupPagesTest, TitlesNameTheSideTeamVariantAndSet)
{
    const std::string name0 = Text(Stats_TeamDB_GetTeam(0)->aNAME, 16);
    const std::string abbr0 =
        Text(reinterpret_cast<const char*>(Stats_TeamDB_GetTeam(0)->aPRINT_ABBREVIATION), 4);
    struct Case
    {
        dmvSymbolType nScreen;
        int iTeam, iSide, iVariant;
        std::string team, info;
    };
    const Case kCases[] = {
        {dmvsym_Season_Sub1_Menu, 0, 0, 1, "Visiting Team: " + name0,
         name0 + " Vs. Right Hand Pitchers, No DH"},
        {dmvsym_Season_Sub1_Menu, 0, 1, 3, "Home Team: " + name0,
         name0 + " Vs. Right Hand Pitchers, With DH"},
        {dmvsym_Season_Sub1_Menu, 30, 0, 0, "Visiting Team: National League All-Stars", ""},
        {dmvsym_Season_Sub1_Menu, 31, 1, 2, "Home Team: American League All-Stars", ""},
        {dmvsym_Season_Sub3_Menu, 0, 0, 2, "Visiting Team: " + name0,
         "Depth Chart - " + abbr0 + " Vs. Left Hand Pitchers, With DH"},
        {dmvsym_Season_Sub3_Menu, 40, 0, 0,
         "Visiting Team: ", "Depth Chart - FRE Vs. Left Hand Pitchers, No DH"},
        {dmvsym_Season_Sub3_Menu, 0, 0, 4, "Visiting Team: " + name0,
         "Depth Chart - " + abbr0 + " Vs. "},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(DMV_SymbolName(c.nScreen)) + " " + std::to_string(c.iTeam));
        StDisp_SetScreen(0, c.nScreen, 0);
        Page(0).iTeamInx = int8_t(c.iTeam);
        Page(0).iSide = GEvt_tSide(c.iSide);
        Page(0).iaGenUse[0] = int16_t(c.iVariant);
        EXPECT_EQ(Field(0, dmvsym_TeamName_Field), c.team);
        // The All-Star teams' own records carry their names on the lineup page's title.
        if (c.iTeam < 30 || c.nScreen == dmvsym_Season_Sub3_Menu)
        {
            EXPECT_EQ(Field(0, dmvsym_TeamInfo_Field), c.info);
        }
    }
    StDisp_SetScreen(0, dmvsym_Season_Sub1_Menu, 0);
    EXPECT_EQ(Field(0, dmvsym_StatName_Field), "- Stats");
    StDisp_TogglePrintFields(0, 0);
    EXPECT_EQ(Field(0, dmvsym_StatName_Field), "- Ratings");
    StDisp_SetScreen(0, dmvsym_Season_PitcherRotation_Menu, 0);
    EXPECT_EQ(Field(0, dmvsym_TeamInfo_Field), "Pitching Ratings");
    StDisp_TogglePrintFields(0, 0);
    EXPECT_EQ(Field(0, dmvsym_TeamInfo_Field), "Pitching Stats");
}

// The selected player's panels: height in feet and inches and weight, the throwing and batting
// hands; nothing at an empty place.
TEST_F(StDispLineupPagesTest, PanelsDescribeTheSelectedPlayer)
{
    Stats_tDBForm* p = Stats_GetPlayerByID(2);  // batting second: row 1
    p->s8GEN_HEIGHT = 74;
    p->s16GEN_WEIGHT = 205;
    p->cGEN_THROWS = 'L';
    p->cGEN_BATS = 'S';
    for (dmvSymbolType nScreen : {dmvsym_Season_Sub1_Menu, dmvsym_Season_Sub3_Menu})
    {
        SCOPED_TRACE(DMV_SymbolName(nScreen));
        StDisp_SetScreen(0, nScreen, 0);
        StDisp_SetTeam(0, 0);
        Page(0).nRow = 1;
        EXPECT_EQ(Field(0, dmvsym_StatsTopA_Field), "height: 6ft 2in.\nweight: 205lb.\n");
        EXPECT_EQ(Field(0, dmvsym_StatsTopB_Field), "throws: L,  bats: S\n");
        Page(0).nRow = 8;
        EXPECT_EQ(Field(0, dmvsym_StatsTopA_Field), "");
        EXPECT_EQ(Field(0, dmvsym_StatsTopB_Field), "");
    }
}

// The lineup list: a pitcher shows dashes on the Sub1 screens and the depth charts but his own
// line elsewhere; the empty places among the nine are numbered, yellow on slot 0's cursor row
// and white otherwise, whatever slot lists them.
TEST_F(StDispLineupPagesTest, LineupsDashAPitcherAndNumberTheEmptyPlaces)
{
    // The bench screen's three rows are moved down to the fifth to seventh batters.
    struct Case
    {
        dmvSymbolType nScreen;
        bool bDashes, bDepth;
        int iFirst;
    };
    const Case kCases[] = {
        {dmvsym_Season_Sub1_Menu, true, false, 0},   {dmvsym_Franchise_Sub1_Menu, true, false, 0},
        {dmvsym_Season_Sub2_Menu, false, false, 4},  {dmvsym_Season_Sub3_Menu, true, true, 0},
        {dmvsym_Franchise_Sub5_Menu, true, true, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(DMV_SymbolName(c.nScreen));
        StDisp_SetScreen(0, c.nScreen, 0);
        StDisp_SetTeam(0, 0);
        Page(0).nRow = 7;
        Page(0).nRecord = int16_t(c.iFirst);
        const _tColorFunc pColor = c.bDepth ? _PlayerColumnColorFunc2 : _PlayerColumnColorFunc;
        std::string expected;
        bool bPitcherSeen = false;
        for (int r = 0; r < Page(0).pRuler->iRowCnt; ++r)
        {
            const int iRecord = c.iFirst + r;
            if (iRecord < 7)
            {
                // The pitcher (ID 7) bats seventh.
                const bool bPitcher = iRecord == 6;
                bPitcherSeen = bPitcherSeen || bPitcher;
                _iCurrentPrintRow = iRecord;
                expected += Row(
                    0, r, bPitcher && c.bDashes ? _aLineUpAltPitcherFields : Page(0).pPrintFields,
                    pColor);
            }
            else if (r < 9)
                expected += Empty(0, r == 7,
                                  std::to_string(r + 1) +
                                      (c.bDepth ? "\t-\t-\t-" : "\t-\t-\t-\t-\t-\t-\t-"));
        }
        EXPECT_TRUE(bPitcherSeen);
        EXPECT_EQ(Field(0, dmvsym_LineupDisp_Field), expected);
    }
    // The depth chart's backups on slot 1: its empty places follow slot 0's cursor row.
    StDisp_SetScreen(0, dmvsym_Season_Sub3_Menu, 0);
    StDisp_SetScreen(1, dmvsym_Season_Sub3_Menu, 0);
    StDisp_SetTeam(0, 0);
    StDisp_SetTeam(1, 0);
    Page(0).nRow = 8;
    Page(1).nRow = 7;
    std::string backups;
    for (int r = 0; r < 7; ++r)
    {
        _iCurrentPrintRow = r;
        backups += Row(1, r, Page(1).pPrintFields, _PlayerColumnColorFunc2);
    }
    backups += Empty(1, false, "-\t-") + Empty(1, true, "-\t-");
    EXPECT_EQ(Field(1, dmvsym_BackupDisp_Field), backups);
    // The lineup page has no backups.
    StDisp_SetScreen(0, dmvsym_Season_Sub1_Menu, 0);
    EXPECT_EQ(Field(0, dmvsym_BackupDisp_Field), "");
}

// The bullpen: the pitcher on the mound without colours, the pen with the page's colours, the
// warm-up list without; the rotation's rows with a record.
TEST_F(StDispLineupPagesTest, BullpenAndRotationListTheirPitchers)
{
    StDisp_SetScreen(0, dmvsym_BullPen_Menu, 0);
    Stats_tDBForm* pMound = Stats_GetPlayerByID(8);
    Page(0).pPlayerStats = pMound;
    const std::string mound = Field(0, dmvsym_PitcherDisp_Field);
    EXPECT_NE(mound.find(Text(pMound->aGEN_NAME, sizeof(pMound->aGEN_NAME))), std::string::npos);
    EXPECT_EQ(mound.find('\3'), std::string::npos);
    Page(0).pPlayerStats = nullptr;
    EXPECT_EQ(Field(0, dmvsym_PitcherDisp_Field), "");
    std::string pen;
    for (int r = 0; r < Page(0).pRuler->iRowCnt; ++r)
        if (StDisp_GetDisplayRecord(0, r) != nullptr)
            pen += Row(0, r, _aBullPenPrintFields, _PlayerColumnColorFunc);
    EXPECT_EQ(Field(0, dmvsym_BullPenDisp_Field), pen);

    StDisp_SetScreen(0, dmvsym_BullPen2_Menu, 0);
    EXPECT_EQ(Field(0, dmvsym_WarmupDisp_Field).find('\3'), std::string::npos);

    StDisp_SetScreen(0, dmvsym_Season_PitcherRotation_Menu, 0);
    StDisp_SetTeam(0, 0);
    std::string rotation;
    int nRows = 0;
    for (int r = 0; r < Page(0).pRuler->iRowCnt; ++r)
        if (StDisp_GetDisplayRecord(0, r) != nullptr)
        {
            rotation += Row(0, r, Page(0).pPrintFields, _PlayerColumnColorFunc);
            ++nRows;
        }
    EXPECT_GT(nRows, 0);
    EXPECT_EQ(Field(0, dmvsym_LineupDisp_Field), rotation);
}

}  // namespace
