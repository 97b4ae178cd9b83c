// The team summary, award and history screens on the two-club league: the ranking score, the
// qualification of leaders, the scrolling text and its heap mark, the summary panel's career
// view, the award steps and pictures, the medallion, award and contender pages, the record book
// and the Hall of Fame.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/memory/Mem.h"
#include "src/movie/DMV.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "src/stats_screens/TeamSummary.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/stats_screens/StDispFixture.h"

namespace
{
// The text's lines with the renderer's codes dropped and each code run read as one tab.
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
    while (!lines.empty() && lines.back().empty())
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

class TeamSummaryTest : public StDispTest
{
public:
    void SetUp() override
    {
        StDispTest::SetUp();
        m_heapBytes.assign(1 << 16, 0);
        m_pPrevious = Mem_pActiveHeap;
        Mem_InitAHeap(&m_heap, "test", reinterpret_cast<uintptr_t>(m_heapBytes.data()),
                      m_heapBytes.size(), 16, 0);
        Mem_SetActiveHeap(&m_heap);
        // The team sort list the rankings walk is built by a load.
        const uint8_t* pImage =
            reinterpret_cast<const uint8_t*>(Stats_pTeamDB) - STATS_DB_HEADER_SIZE;
        m_teamImage.assign(pImage, pImage + STATS_DB_HEADER_SIZE + 33 * sizeof(Stats_tTeamDBForm));
        m_teamCopy = m_teamImage;
        ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(m_teamImage.data(), uint32_t(m_teamImage.size()),
                                                m_teamCopy.data(), uint32_t(m_teamCopy.size())));
        ASSERT_NE(SeasonTest_Start(10), nullptr);
        TeamSummary_ResetScreens();
    }

    void TearDown() override
    {
        TeamSummary_ResetScreens();
        FranchiseTest_End();
        Season_ResetServices();
        Stats_TeamDB_Reset();
        Mem_SetActiveHeap(m_pPrevious);
        StDispTest::TearDown();
    }

    static Stats_tTeamDBForm& Club(int i)
    {
        return *Stats_TeamDB_GetTeam(i);
    }

    // A message of the screen: screen events name it as the field, other messages as the screen.
    static void* Send(dmvSymbolType action, dmvSymbolType screen, dmvSymbolType field = dmvsym_Null,
                      char* pBuffer = nullptr)
    {
        const bool bScreenEvent = action == dmvsym_firstOfScreen ||
                                  action == dmvsym_startOfScreen || action == dmvsym_endOfScreen ||
                                  action == dmvsym_startOfFrame;
        DMV_CallBackInfo info = {action,
                                 bScreenEvent ? screen : field,
                                 screen,
                                 1.0f / 60.0f,
                                 0,
                                 reinterpret_cast<int*>(pBuffer),
                                 pBuffer != nullptr ? DMV_kWorkBufferBytes : 0};
        return TeamSummary_CBH(&info);
    }

    static int AskInt(dmvSymbolType screen, dmvSymbolType field)
    {
        void* p = Send(dmvsym_intDataRequest, screen, field);
        return p == DMV_iTempBufferPtr ? DMV_iTempBuffer : -999;
    }

    static std::string AskText(dmvSymbolType screen, dmvSymbolType field)
    {
        alignas(8) static char aBuffer[DMV_kWorkBufferBytes];
        std::memset(aBuffer, 0, sizeof(aBuffer));
        const char* p =
            DMV_AnswerString(Send(dmvsym_stringDataRequest, screen, field, aBuffer), aBuffer);
        return p != nullptr ? p : "<none>";
    }

    std::vector<uint8_t> m_teamImage, m_teamCopy;
    std::vector<uint8_t> m_heapBytes;
    Mem_tHeap m_heap{};
    Mem_tHeap* m_pPrevious = nullptr;
};

// Sets every club's ranking statistics so that club 0 takes place aPlace[k] (1-based) by key
// k of the eleven, the other clubs filling the other places in index order.
void PlaceClubZero(const int (&aPlace)[11])
{
    for (int k = 0; k < 11; ++k)
    {
        int iNext = 1;
        for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
        {
            int q = aPlace[k];
            if (i != 0)
            {
                if (iNext == aPlace[k])
                    ++iNext;
                q = iNext++;
            }
            Stats_tTeamDBForm& t = *Stats_TeamDB_GetTeam(i);
            const auto v = int16_t(1000 - 10 * q);
            switch (k)
            {
            case 0: t.s16STAT_AB = 2000, t.s16STAT_H = v; break;  // AVG and H
            case 1: t.s16STAT_HR = v; break;
            case 3: t.s16STAT_R = v; break;
            case 4: t.s16STAT_RBI = v; break;
            case 5: t.s16STAT_BB = v; break;
            case 6: t.s16STAT_SB = v; break;
            case 7: t.s16PSTAT_ER = int16_t(10 * q), t.s16PSTAT_IP = 1000; break;
            case 8: t.s16STAT_W = v; break;
            case 9: t.s16PSTAT_SV = v; break;
            case 10: t.s16PSTAT_SO = v; break;
            default: break;  // hits follow the average
            }
        }
    }
}
}  // namespace

TEST_F(TeamSummaryTest, TheScoreHalvesTheMeanPlaceOverTheElevenKeys)
{
    struct Case
    {
        int aPlace[11];
        int iScore;
    };
    // First everywhere; places summing to 21 (mean 1); fourth everywhere (44, mean 4).
    const Case cases[] = {{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 31},
                          {{1, 11, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 31},
                          {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 29}};
    for (const Case& c : cases)
    {
        PlaceClubZero(c.aPlace);
        EXPECT_EQ(TeamSummary_GetTeamRanking2(Stats_kPlayer_HR_Key, &Club(0)), c.aPlace[1]);
        EXPECT_EQ(TeamSummary_GetTeamRanking2(Stats_kPitcher_ERA_Key, &Club(0)), c.aPlace[7]);
        EXPECT_EQ(TeamSummary_CalculateTeamRankings2(&Club(0)), c.iScore) << c.aPlace[1];
    }
}

// A leader must average four plate appearances (batting) or two outs (pitching) a club game; a
// club without games qualifies everyone.
TEST_F(TeamSummaryTest, QualificationCountsWholeAppearancesPerClubGame)
{
    Stats_tDBForm* p = Stats_GetPlayerByID(2);
    struct Case
    {
        int iGames, iAB, iBB, iOuts;
        int bAvgUnqualified, bEraUnqualified;
    };
    const Case cases[] = {
        {10, 30, 9, 19, 1, 1},  // 3.9 a game, 1.9 outs a game
        {10, 30, 10, 20, 0, 0},
        {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        Club(0).s16STAT_G = int16_t(c.iGames);
        p->s16STAT_AB = int16_t(c.iAB);
        p->s16STAT_BB = int16_t(c.iBB);
        p->s16PSTAT_IP_ = int16_t(c.iOuts / 3);
        p->s8PSTAT_IP_FRAC = int8_t(c.iOuts % 3);
        EXPECT_EQ(_IsUnqualified(p, Stats_kPlayer_Avg_Key), c.bAvgUnqualified) << c.iAB + c.iBB;
        EXPECT_EQ(_IsUnqualified(p, Stats_kPitcher_ERA_Key), c.bEraUnqualified) << c.iOuts;
    }
}

// The club's leader by home runs is its best, ranked among every player; the average skips the
// unqualified; the text ends sorted by position and stays within its buffer.
TEST_F(TeamSummaryTest, LeadersTextNamesTheClubsBestWithTheirLeagueRank)
{
    int iRank = 0;
    const Stats_tDBForm* p = _GetPlayerRanking(Stats_kPlayer_HR_Key, &iRank);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->s16GENERAL_ID, 2);  // 30 home runs
    EXPECT_EQ(iRank, 1);
    Club(0).s16STAT_G = 10;
    for (int id : {1, 2, 3})
        Stats_GetPlayerByID(id)->s16STAT_AB = 5;  // unqualified
    Stats_GetPlayerByID(4)->s16STAT_AB = 40;
    Stats_GetPlayerByID(4)->s16STAT_H = 4;  // .100, qualified
    Stats_GetPlayerByID(1)->s16STAT_H = 5;  // 1.000 but unqualified
    p = _GetPlayerRanking(Stats_kPlayer_Avg_Key, &iRank);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->s16GENERAL_ID, 4);

    std::vector<char> text(TeamSummary_kLeaderTextBytes + 64, '\x7f');
    _MakeLeadersText(text.data());
    EXPECT_LT(std::strlen(text.data()), size_t(TeamSummary_kLeaderTextBytes));
    EXPECT_EQ(text[TeamSummary_kLeaderTextBytes], '\x7f');
    const std::vector<std::string> lines = Lines(text.data());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Team Rankings:");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Team Leaders:"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "HR\t30\t1"), lines.end());
    const auto it = std::find(lines.begin(), lines.end(), "P02");
    EXPECT_NE(it, lines.end());
    // Sorted back by position, as the player lists expect.
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
    ASSERT_NE(pp, nullptr);
    const Stats_tDBForm* pFirst = *pp;
    Stats_SortDBByKey(Stats_kPlayer_HR_Key);
    Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
    EXPECT_EQ(*Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0), pFirst);
    // Without a user's club nobody leads it, free agents included.
    Stats_GetPlayerByID(5)->s8GEN_TEAMINX = -1;
    Season_SetCurrentTeam(0, -1);
    EXPECT_EQ(_GetPlayerRanking(Stats_kPlayer_HR_Key, &iRank), nullptr);
    Season_SetCurrentTeam(0, 0);
}

// The text's heap mark is pushed once a visit and popped only while held.
TEST_F(TeamSummaryTest, TheSummaryHoldsOneHeapMarkAVisit)
{
    const dmvSymbolType s = dmvsym_Season_TeamSummary_Menu;
    const size_t nFree = Mem_HeapAvailableBytes();
    Send(dmvsym_firstOfScreen, s);
    EXPECT_EQ(TeamSummary_IsTextHeld(), 1);
    const size_t nHeld = Mem_HeapAvailableBytes();
    EXPECT_LE(nHeld + TeamSummary_kLeaderTextBytes, nFree);
    Send(dmvsym_firstOfScreen, s);  // a second first frame reuses the text
    EXPECT_EQ(Mem_HeapAvailableBytes(), nHeld);
    EXPECT_NE(AskText(s, dmvsym_StatsTopA_Field), "<none>");
    Send(dmvsym_endOfScreen, s);
    EXPECT_EQ(Mem_HeapAvailableBytes(), nFree);
    EXPECT_EQ(TeamSummary_IsTextHeld(), 0);
    // An end without a first leaves another screen's mark and block alone.
    Mem_PushHeapFunc();
    void* pOther = Mem_Alloc("other", 512);
    ASSERT_NE(pOther, nullptr);
    const size_t nOther = Mem_HeapAvailableBytes();
    Send(dmvsym_endOfScreen, s);
    EXPECT_EQ(Mem_HeapAvailableBytes(), nOther);
    Mem_PopHeapFunc(-1);
    EXPECT_EQ(AskText(s, dmvsym_StatName_Field), "Team Stats");
    EXPECT_EQ(AskText(s, dmvsym_StatTitle_Field), " ");
}

// The career view reads n/a only in the first year before the last game; "This Year" always
// waits for the last game; the team summaries add this season's record to the career's.
TEST_F(TeamSummaryTest, CareerPanelShowsRatingsOnceAYearIsAssessed)
{
    Franchise_tFranchise* f = FranchiseTest_Use(2003, 0);
    f->iManagerRatingCurrent = 70;
    f->iManagerRatingHi = 80;
    f->iManagerRatingLo = 40;
    f->iManagerRatingAvg = 60;
    f->iWins = 100;
    f->iLosses = 90;
    f->iPlayoffAppearances = 2;
    f->iWorldSeries = 1;
    struct Case
    {
        int iYear;
        bool bComplete;
        const char* pThisYear;
        const char* pHighest;
    };
    const Case cases[] = {{2003, false, "This Year: n/a", "Highest: n/a"},
                          {2003, true, "This Year: 70", "Highest: 80"},
                          {2005, false, "This Year: n/a", "Highest: 80"}};
    const dmvSymbolType s = dmvsym_Franchise_TeamSummary_Menu;
    Send(dmvsym_firstOfScreen, s);
    Send(dmvsym_rightTrigger, s);
    EXPECT_EQ(AskText(s, dmvsym_StatName_Field), "Career Stats");
    for (const Case& c : cases)
    {
        f->iYear = int16_t(c.iYear);
        Club(0).s16STAT_W = 6;
        Club(0).s16STAT_L = c.bComplete ? 4 : 3;
        const std::vector<std::string> lines = Lines(AskText(s, dmvsym_RulesDisp_Field));
        ASSERT_GE(lines.size(), 8u) << c.iYear;
        EXPECT_EQ(lines[0], "Manager Ratings (assessed yearly)");
        EXPECT_EQ(lines[1], c.pThisYear) << c.iYear << c.bComplete;
        EXPECT_EQ(lines[2], c.pHighest) << c.iYear << c.bComplete;
        EXPECT_EQ(lines[5], c.bComplete ? "Record: 106 - 94" : "Record: 106 - 93");
        EXPECT_EQ(lines[6], "Playoff Appearances: 2");
        EXPECT_EQ(lines[7], "World Series Won: 1");
    }
    // The manager summary shows the earlier seasons' record alone.
    const std::vector<std::string> manager =
        Lines(AskText(dmvsym_Franchise_Manager_Summary_Menu, dmvsym_RulesDisp_Field));
    ASSERT_GE(manager.size(), 6u);
    EXPECT_EQ(manager[5], "Record: 100 - 90");
    // Back to the season view: the club's record.
    Send(dmvsym_leftTrigger, s);
    const std::vector<std::string> season = Lines(AskText(s, dmvsym_RulesDisp_Field));
    ASSERT_GE(season.size(), 2u);
    EXPECT_EQ(season[0], "Team Stats");
    EXPECT_EQ(season[1], "Record: 6-3");
    Send(dmvsym_endOfScreen, s);
}

// The right trigger steps the Gold Glove row through nine positions and the Silver Slugger row
// through eight (reported from 9); the left trigger steps back round; the pictures follow.
TEST_F(TeamSummaryTest, IndividualAwardRowsStepThroughTheirPositions)
{
    const dmvSymbolType s = dmvsym_Season_IndividualAwards_Menu;
    Send(dmvsym_startOfScreen, s);
    struct Case
    {
        int iRow, nSteps, iFirstReported;
    };
    for (const Case& c : {Case{4, 9, 0}, Case{5, 8, 9}})
    {
        Page(0).nRow = int16_t(c.iRow);
        Send(dmvsym_upButton, s);
        for (int i = 0; i <= c.nSteps; ++i)
        {
            EXPECT_EQ(TeamSummary_GetCurrentSubAward(), c.iFirstReported + i % c.nSteps)
                << c.iRow << " step " << i;
            EXPECT_EQ(AskInt(s, dmvsym_Individual_Awards), c.iRow == 4 ? 2 : 3);
            EXPECT_EQ(Send(dmvsym_rightTrigger, s), DMV_iTempBufferPtr);
            EXPECT_EQ(DMV_iTempBuffer, -1);
        }
        Send(dmvsym_upButton, s);
        Send(dmvsym_leftTrigger, s);
        EXPECT_EQ(TeamSummary_GetCurrentSubAward(), c.iFirstReported + c.nSteps - 1);
    }
    // The award names of the selected steps: the slugger row starts at the catcher.
    Page(0).nRow = 5;
    Send(dmvsym_upButton, s);
    EXPECT_EQ(Lines(Field(0, dmvsym_StatTitle_Field)),
              std::vector<std::string>{"Silver Slugger Award - C"});
    const int aPictures[] = {0, 1, 5, 4};
    for (int r = 0; r < 4; ++r)
    {
        Page(0).nRow = int16_t(r);
        EXPECT_EQ(AskInt(s, dmvsym_Individual_Awards), aPictures[r]);
    }
}

// The contenders' award steps skip the pitchers' Silver Slugger in the American League, both
// ways and when the league changes on it.
TEST_F(TeamSummaryTest, AmericanLeagueContendersSkipThePitchersSilverSlugger)
{
    const dmvSymbolType s = dmvsym_Season_AwardContenders_Menu;
    Send(dmvsym_firstOfScreen, s);
    Send(dmvsym_startOfScreen, s);
    struct Step
    {
        dmvSymbolType action;
        int iAward, iLeague;
    };
    const Step steps[] = {
        {dmvsym_leftButton, 21, 0},
        {dmvsym_rightButton, 0, 0},
        {dmvsym_leftButton, 21, 0},
    };
    for (const Step& st : steps)
    {
        Send(st.action, s);
        EXPECT_EQ(TeamSummary_GetCurrentAward(), st.iAward);
    }
    for (int i = 0; i < 13; ++i)
        Send(dmvsym_rightButton, s);  // 21 -> 12
    EXPECT_EQ(TeamSummary_GetCurrentAward(), 12);
    Send(dmvsym_rightButton, s);
    EXPECT_EQ(TeamSummary_GetCurrentAward(), 13);  // the National League has it
    Send(dmvsym_rightTrigger, s);
    EXPECT_EQ(TeamSummary_GetCurrentLeague(), 1);
    EXPECT_EQ(TeamSummary_GetCurrentAward(), 14);
    EXPECT_EQ(AskInt(s, dmvsym_AwayTeamLogo), 1);
    Send(dmvsym_leftButton, s);
    EXPECT_EQ(TeamSummary_GetCurrentAward(), 12);
    Send(dmvsym_rightButton, s);
    EXPECT_EQ(TeamSummary_GetCurrentAward(), 14);
    EXPECT_EQ(AskInt(s, dmvsym_Individual_Awards), 3);
    Send(dmvsym_firstOfScreen, s);
    EXPECT_EQ(TeamSummary_GetCurrentAward(), 0);
    EXPECT_EQ(TeamSummary_GetCurrentLeague(), 0);
}

// With eight rows scrolled to medallion 11 the list shows 11-17 and lowers its start, so the
// next fill shows 10-17; a champion medallion with an empty first place names nobody.
TEST_F(TeamSummaryTest, MedallionListEndsAtTheTitleAndEmptyPlacesAreSkipped)
{
    Franchise_tFranchise* f = FranchiseTest_Use(2004, 0);
    std::memset(f->iTeamMedallions, FRANCHISE_NO_MEDALLION, sizeof(f->iTeamMedallions));
    f->iTeamMedallions[0][0] = 1;
    f->iTeamMedallions[0][1] = 0;
    f->iTeamMedallions[16][1] = 1;  // NL champion's first place empty
    StDisp_SetScreen(0, dmvsym_Franchise_TeamAwards_Menu, 0);
    StDisp_SetScreen(2, dmvsym_Franchise_TeamAwards_Menu, 0);
    Page(0).nRecord = 11;
    std::vector<std::string> lines = Lines(Field(0, dmvsym_StatsDisp_Field));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines.front(), "Thrifty Award");
    EXPECT_EQ(lines.back(), "World Series Champs");
    EXPECT_EQ(Page(0).nRecord, 10);
    lines = Lines(Field(0, dmvsym_StatsDisp_Field));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.front(), "Tightwad");

    const std::string aName0(Club(0).aNAME, strnlen(Club(0).aNAME, sizeof(Club(0).aNAME)));
    const std::string aName1(Club(1).aNAME, strnlen(Club(1).aNAME, sizeof(Club(1).aNAME)));
    Page(0).nRecord = 0;
    Page(0).nRow = 0;
    EXPECT_EQ(Lines(Field(0, dmvsym_StatTitle_Field)), std::vector<std::string>{"Batting Champs"});
    EXPECT_EQ(Lines(Field(2, dmvsym_StatsBotmB_Field)),
              (std::vector<std::string>{"1. " + aName1, "2. " + aName0}));
    Page(0).nRecord = 10;
    Page(0).nRow = 6;  // medallion 16
    EXPECT_EQ(Field(2, dmvsym_StatsBotmB_Field), "");
    EXPECT_EQ(AskInt(dmvsym_Franchise_TeamAwards_Menu, dmvsym_Team_Awards), 18);
}

// The season's winners by league with their clubs; a player of no club is "FRE"; a winner id
// that names nobody is skipped.
TEST_F(TeamSummaryTest, IndividualAwardWinnersNameTheirClubs)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    ASSERT_NE(s, nullptr);
    s->iMVP[0] = 2;
    s->iMVP[1] = 999;  // nobody
    s->iGoldGloveWinners[0][6] = 21;
    s->iGoldGloveWinners[1][6] = 4;
    Stats_GetPlayerByID(4)->s8GEN_TEAMINX = -1;
    StDisp_SetScreen(0, dmvsym_Season_IndividualAwards_Menu, 0);
    StDisp_SetScreen(2, dmvsym_Season_IndividualAwards_Menu, 0);
    const std::string abv0(reinterpret_cast<const char*>(Club(0).aPRINT_ABBREVIATION),
                           strnlen(reinterpret_cast<const char*>(Club(0).aPRINT_ABBREVIATION), 4));
    const std::string abv1(reinterpret_cast<const char*>(Club(1).aPRINT_ABBREVIATION),
                           strnlen(reinterpret_cast<const char*>(Club(1).aPRINT_ABBREVIATION), 4));
    EXPECT_EQ(Lines(Field(2, dmvsym_StatsBotmB_Field)),
              std::vector<std::string>{"P02 (" + abv0 + ")"});
    const std::vector<std::string> groups = Lines(Field(0, dmvsym_StatsDisp_Field));
    ASSERT_EQ(groups.size(), 6u);
    EXPECT_EQ(groups[4], "Gold Glove Awards");
    Send(dmvsym_startOfScreen, dmvsym_Season_IndividualAwards_Menu);
    Page(0).nRow = 4;
    for (int i = 0; i < 5; ++i)
        Send(dmvsym_rightTrigger, dmvsym_Season_IndividualAwards_Menu);  // shortstop
    EXPECT_EQ(Lines(Field(0, dmvsym_StatTitle_Field)),
              std::vector<std::string>{"Gold Glove Award - SS"});
    EXPECT_EQ(Lines(Field(2, dmvsym_StatsBotmB_Field)),
              (std::vector<std::string>{"P21 (" + abv1 + ")", "P04 (FRE)"}));
}

// The contenders of an award and league: at most eight, fewer when fewer match; the card's
// contender is the row's, or the list's last past its end.
TEST_F(TeamSummaryTest, ContendersListTheMatchingPlayersOfTheLeague)
{
    const dmvSymbolType s = dmvsym_Season_AwardContenders_Menu;
    Send(dmvsym_firstOfScreen, s);
    Send(dmvsym_startOfScreen, s);
    const int iLeague0 = Club(0).aDIVISION[0] == 'N' ? 0 : 1;
    if (iLeague0 != 0)
        Send(dmvsym_rightTrigger, s);
    EXPECT_EQ(Lines(Field(0, dmvsym_StatName_Field)),
              std::vector<std::string>{iLeague0 == 0 ? "National League" : "American League"});
    EXPECT_EQ(Lines(Field(0, dmvsym_AwardName_Field)),
              std::vector<std::string>{"Most Valuable Player"});
    // Club 0 has nine active major leaguers, club 1 six.
    const bool bShared = Club(1).aDIVISION[0] == Club(0).aDIVISION[0];
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsDisp_Field)).size(), 8u);
    Send(dmvsym_rightTrigger, s);
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsDisp_Field)).size(), bShared ? 0u : 6u);
    Send(dmvsym_leftTrigger, s);
    // The catchers' Gold Glove: one catcher in club 0 (P01); past the list, its last.
    for (int i = 0; i < 5; ++i)
        Send(dmvsym_rightButton, s);
    ASSERT_EQ(TeamSummary_GetCurrentAward(), 5);
    const std::vector<std::string> rows = Lines(Field(0, dmvsym_StatsDisp_Field));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("P01"), std::string::npos);
    Stats_tDBForm* p = StDisp_GetAwardContenderStats(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->s16GENERAL_ID, 1);
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsTopA_Field)).size(), 2u);
    // The player-card button shows the row's contender.
    EXPECT_EQ(Send(dmvsym_blackButton, s), DMV_iTempBufferPtr);
    EXPECT_EQ(Exhibition_GetCurrentPlayer(), p);
}

// The record book: at most 14 lines a page, so the batting season's streak needs a scroll; the
// average and earned-run forms; dashes for a mark nobody set.
TEST_F(TeamSummaryTest, RecordBookLinesByForm)
{
    Season_ClearRecordBook();
    Season_SetSeasonBattingRecord(_kBattingSluggingPct, "Ann Arbor", 2004, 1015);
    Season_SetSeasonBattingRecord(_kBattingBattingAvg, "Bo Bell", 2003, 406);
    Season_SetSeasonBattingRecord(_kBattingHittingStreak, "Cy Cole", 2005, 44);
    Season_SetSeasonPitchingRecord(_kPitchingERA, "Di Dale", 2006, 123);
    Season_SetCareerBattingRecord(_kBattingCareerOnBaseSlugPct, "Ed Eel", 1102);
    StDisp_SetScreen(0, dmvsym_Season_ZLRRecords_Menu, 0);
    struct Case
    {
        int iSection, nRecord;
        size_t nLines;
        int iLine;
        const char* pLine;
    };
    const Case cases[] = {
        {0, 0, 14, 7, "Slugging Percentage\t1.015\tAnn Arbor\t2004"},
        {0, 0, 14, 5, "Batting Avg\t.406\tBo Bell\t2003"},
        {0, 0, 14, 0, "At-Bats\t-\t-\t-"},
        {0, 1, 14, 13, "Hitting Streak\t44\tCy Cole\t2005"},
        {1, 0, 10, 3, "ERA\t1.23\tDi Dale\t2006"},
        {2, 0, 14, 8, "OPS\t1.102\tEd Eel"},
        {2, 0, 14, 0, "At-Bats\t-\t-"},
        {7, 0, 9, 8, "Shutouts\t-\t-"},
    };
    const char* aTitles[] = {"Single Season Batting Records (since 1900)",
                             "Single Season Pitching Records (since 1900)",
                             "Career Batting Records (since 1900)"};
    for (const Case& c : cases)
    {
        Page(0).iaGenUse[0] = int16_t(c.iSection);
        Page(0).nRecord = int16_t(c.nRecord);
        const std::vector<std::string> lines = Lines(Field(0, dmvsym_StatsDisp_Field));
        ASSERT_EQ(lines.size(), c.nLines) << c.iSection << "/" << c.nRecord;
        EXPECT_EQ(lines[size_t(c.iLine)], c.pLine) << c.iSection;
        EXPECT_EQ(Field(0, dmvsym_StatName_Field),
                  c.iSection <= 2 ? aTitles[c.iSection] : "Career Pitching Records (since 1900)");
    }
}

// A first baseman voted in with 87 percent; an empty hall shows the blank line and its text.
TEST_F(TeamSummaryTest, HallOfFameListsItsEntriesOrSaysItIsEmpty)
{
    Franchise_tFranchise* f = FranchiseTest_Use(2010, 0);
    StDisp_SetScreen(0, dmvsym_Franchise_HallofFame_Menu, 0);
    EXPECT_EQ(Field(0, dmvsym_StatsDisp_Field), "\nThere are no players in the Hall of Fame.");
    std::strcpy(f->aHallOfFame[0].aName, "Gus Gray");
    f->aHallOfFame[0].iPosition = 3;
    f->aHallOfFame[0].iYearInducted = 2009;
    f->aHallOfFame[0].iPercentVote = 87;
    f->aHallOfFame[1] = f->aHallOfFame[0];
    f->aHallOfFame[1].iPosition = 99;  // no such position
    f->iNumHallOfFame = 2;
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsDisp_Field)),
              (std::vector<std::string>{"Gus Gray\t1B\t2009\t87%", "Gus Gray\t  \t2009\t87%"}));
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsTitle_Field)),
              std::vector<std::string>{"Name\tPosition\tYear\tPercent of Ballots"});
}

// The performance page: the selected player's vitals line under its titles, his name, and the
// rows of the list; the progress page names the user's club.
TEST_F(TeamSummaryTest, PerformancePageDescribesTheSelectedPlayer)
{
    FranchiseTest_Use(2004, 0);
    const dmvSymbolType s = dmvsym_Franchise_Player_Performance_Menu;
    Send(dmvsym_firstOfScreen, s);
    Stats_tDBForm* p = StDisp_GetDisplayRecord(0, 0);
    ASSERT_NE(p, nullptr);
    p->cGEN_THROWS = 'R';
    p->cGEN_BATS = 'L';
    p->s8GEN_AGE = 27;
    const std::string sName(p->aGEN_NAME, strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME)));
    EXPECT_EQ(Lines(AskText(s, dmvsym_StatsTopA_Field)),
              std::vector<std::string>{"Pos\tThrows\tBats\tAge\tSalary\tRating"});
    const std::vector<std::string> vitals = Lines(Field(0, dmvsym_StatsTopB_Field));
    ASSERT_EQ(vitals.size(), 1u);
    EXPECT_NE(vitals[0].find("\tR\tL\t27\t"), std::string::npos) << vitals[0];
    EXPECT_EQ(Field(0, dmvsym_PlayerName_Field), sName);
    EXPECT_EQ(Lines(Field(0, dmvsym_StatsTitle_Field)),
              std::vector<std::string>{"NAME\tPOS\tEXPECTED\tACTUAL"});
    EXPECT_FALSE(Lines(Field(0, dmvsym_StatsDisp_Field)).empty());
    StDisp_SetScreen(0, dmvsym_Franchise_Player_Progress_Menu, 0);
    EXPECT_EQ(Field(0, dmvsym_TeamName_Field),
              std::string(Club(0).aNAME, strnlen(Club(0).aNAME, sizeof(Club(0).aNAME))));
}
