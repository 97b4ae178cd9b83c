// The coaches' advice over the sample league: the same sentence until the club's statistics
// change, the player drawn, each threshold's table, and the steady or no-news answers where
// there is nobody to talk about.

#include <set>

#include "src/core/main/Rand.h"
#include "src/season/CoachReportsTables.h"
#include "src/season/Transactions.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsCalc.h"
#include "tests/season/CoachFixture.h"

namespace
{
// Prepares a sample league, fixes the random draws or the seed, asks for a piece of advice and
// compares it with the sentence rebuilt from the same text table and player name. Most tests go
// through Report, which passes page and option in the shared _coachRecordsGuru; others call the
// prospect or finance evaluation directly. Scripted draws are used up in order, so a script has to
// be set just before the call it is meant for. The tests write straight into the loaded player and
// club records, which is why SetUp loads the league again each time.
class CoachReportsTest : public CoachTest
{
public:
    void SetUp() override
    {
        CoachTest::SetUp();
        LoadSampleLeague();
        UseFranchise(SEASON_FIRST_YEAR, 0);
    }

    // The result is copied into a std::string before aText goes out of scope, so an answer
    // pointing into that buffer stays usable.
    static std::string Report(int iPage, int iOption)
    {
        _coachRecordsGuru.iDraftSlotInx = iPage;
        _coachRecordsGuru.iCurrentBarColumn = iOption;
        char aText[COACH_REPORT_TEXT_MAX];
        return Coach_MakeTradeReport(aText);
    }

    // Builds the expected sentence with the same buffer size, so an overlong one is cut at
    // COACH_REPORT_TEXT_MAX. A format with a single %s ignores b, since printf formatting skips
    // surplus arguments.
    static std::string Say(const char* pFormat, const std::string& a, const std::string& b = "")
    {
        char aText[COACH_REPORT_TEXT_MAX];
        std::snprintf(aText, sizeof(aText), pFormat, a.c_str(), b.c_str());
        return aText;
    }

    // A player as the advice names him.
    static std::string Name(Stats_tDBForm* p)
    {
        // The integer getter hands the name out as a pointer value, hence the cast back.
        return reinterpret_cast<const char*>(Stats_GetIntFieldByKey(p, Stats_kPlayer_Name_Key));
    }

    // The club's players of a list in list order.
    static std::vector<Stats_tDBForm*> Players(Stats_tAccessInfo* pList, int iTeam)
    {
        // The club goes into entry 0 of a shared criteria list and stays there after the call, so
        // a list passed here must keep its club in that entry.
        pList[0].nValue = uint32_t(iTeam);
        std::vector<Stats_tDBForm*> v;
        // Each search resumes from the previous hit; null starts at the top of the list and a null
        // answer ends it.
        for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pList, 0); pp != nullptr;
             pp = Stats_FindNextPlayer(pp, pList, 0))
            v.push_back(*pp);
        return v;
    }

    // The static vector outlives the call, so the pointer given to Rand_SetScript stays valid
    // until the next Script replaces the numbers.
    static void Script(std::vector<int> values)
    {
        static std::vector<int> s;
        s = std::move(values);
        Rand_SetScript(s.data(), int(s.size()));
    }
};
}  // namespace

TEST_F(CoachReportsTest, TheSameAdviceUntilTheClubsStatisticsChange)
{
    // An invalid roster gets the fix-roster sentence instead of advice, and the comparisons below
    // would then hold without testing anything.
    ASSERT_TRUE(Transactions_IsValidRoster(0));
    ASSERT_TRUE(Lineup_VerifyLineup(0));
    ASSERT_TRUE(Lineup_CheckPitchingRotation(0));
    const std::pair<int, int> aReports[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0},
                                            {1, 1}, {2, 0}, {2, 1}, {3, 0}};
    // Part-way through, a report's ratings reseed from the clock (as every scouted rating does),
    // so the clock answers alike for each report here: only the draws before it differ.
    const auto steady = [](int iPage, int iOption)
    {
        psSetRandomSeedOverride(true, 11);
        return Report(iPage, iOption);
    };
    for (auto [iPage, iOption] : aReports)
    {
        const std::string s = steady(iPage, iOption);
        // Moves the generator on between the two reports, so equal texts show that the choice does
        // not depend on where the generator stood.
        for (int i = 0; i < 5; ++i)
            (void)Rand_rand();
        EXPECT_EQ(steady(iPage, iOption), s) << iPage << "/" << iOption;
        EXPECT_NE(s, " ");
    }
    psSetRandomSeedOverride(false, 0);
    EXPECT_EQ(Report(0, 0), CoachReports_pTradeIdeasText);
    EXPECT_EQ(Report(3, 1), " ");  // no such option
    // As games are played the seed moves and the advice with it.
    std::set<std::string> seen;
    for (int iAB = 0; iAB < 40; ++iAB)
    {
        // Only the at-bats change, from 0 to 39. Different seeds may still draw the same sentence,
        // so the check asks for more than three distinct texts and not for forty.
        Stats_TeamDB_GetTeam(0)->s16STAT_AB = int16_t(iAB);
        seen.insert(Report(1, 1));
    }
    EXPECT_GT(seen.size(), 3u);
}

TEST_F(CoachReportsTest, CoachabilityDrawsTheKthPlayerOrTheLastForZero)
{
    const std::vector<Stats_tDBForm*> fielders =
        Players(SearchCriteria_TeamFieldersSearchCriteria, 0);
    const std::vector<Stats_tDBForm*> pitchers =
        Players(SearchCriteria_TeamPitchersSearchCriteria, 0);
    ASSERT_GT(fielders.size(), 3u);
    ASSERT_GT(pitchers.size(), 3u);
    struct
    {
        int iPage;
        // k is the first scripted draw and counts players from 1, iSentence is the second and
        // counts sentences from 0. So k = 3 expects index 2 and k = 1 index 0, while k = 0 expects
        // the last player.
        int k, iSentence;
        const std::vector<Stats_tDBForm*>& players;
        size_t nWant;
    } const aCases[] = {
        {1, 0, 0, fielders, fielders.size() - 1},
        {1, 3, 1, fielders, 2},
        {2, 0, 2, pitchers, pitchers.size() - 1},
        {2, 1, 0, pitchers, 0},
    };
    for (const auto& c : aCases)
    {
        Script({c.k, c.iSentence});
        EXPECT_EQ(Report(c.iPage, 0),
                  Say(CoachReports_aCoachabilityText.apText[c.iSentence], Name(c.players[c.nWant])))
            << c.iPage << " k " << c.k;
        EXPECT_EQ(Rand_ScriptLeft(), 0);
    }
    // A rating of 0 measures no change: steady.
    pitchers.back()->s8GEN_RATING = 0;
    // The draw of 0 picks the last pitcher, the one whose rating was just zeroed; the 1 picks the
    // sentence.
    Script({0, 1});
    EXPECT_EQ(Report(2, 1), Say(CoachReports_aSteadyText.apText[1], Name(pitchers.back())));
}

TEST_F(CoachReportsTest, PotentialThresholdsPickTheirSentences)
{
    // Fixes the list order, so that minors[2] here is also the third player the report walks over.
    Stats_SortDBByKey(Stats_kPlayer_ID_Key);
    const std::vector<Stats_tDBForm*> minors = Players(SearchCriteria_MinorLeagueSearchCriteria, 0);
    ASSERT_GT(minors.size(), 2u);
    // At 30 nobody passes the under-28 test, which leaves pKid as the only candidate once he is
    // made 27.
    for (Stats_tDBForm* p : minors)
        p->s8GEN_AGE = 30;
    // k = 2: the second minor leaguer on; the first of those under 28 is the third.
    Stats_tDBForm* pKid = minors[2];
    pKid->s8GEN_AGE = 27;
    struct
    {
        // Both limits are probed on either side: 64 is poor, 65 and 80 are no news, 81 is great.
        int iPotential;
        const CoachReports_tSentences* pTable;  // null: no news
    } const aCases[] = {
        {64, &CoachReports_aPoorPotentialText},
        {65, nullptr},
        {80, nullptr},
        {81, &CoachReports_aGreatPotentialText},
    };
    for (const auto& c : aCases)
    {
        pKid->s8GEN_POTENTIAL_RATING = int8_t(c.iPotential);
        Script({2, 3});
        EXPECT_EQ(Report(3, 0), c.pTable != nullptr ? Say(c.pTable->apText[3], Name(pKid))
                                                    : CoachReports_pNoPotentialNewsText)
            << c.iPotential;
    }
    // Nobody under 28 from the k-th on.
    pKid->s8GEN_AGE = 28;
    // He is young enough but stands before the second place, where the search starts, so the
    // no-news answer also shows that it does not wrap round to the top.
    minors[0]->s8GEN_AGE = 20;
    Script({2, 3});
    EXPECT_EQ(Report(3, 0), CoachReports_pNoPotentialNewsText);
}

TEST_F(CoachReportsTest, ProspectNamesABetterMinorLeaguerAndHisPosition)
{
    // The expected man is found with the Transactions searches: the club's worst player first,
    // then the best replacement at that player's position.
    Stats_tDBForm* pWorst = Transactions_FindWorstPlayer(0, 1, 0, 0, 0);
    ASSERT_NE(pWorst, nullptr);
    Stats_tDBForm* pBetter =
        Transactions_FindBestReplacementPlayer(0, GEvt_tPlayerID(pWorst->s8GEN_POSITION), 0);
    ASSERT_NE(pBetter, nullptr);
    pBetter->s8GEN_RATING = 99;
    // The position names are indexed by position less 1, so anything outside 1 to 9 would read
    // beyond the table in the expectation below.
    ASSERT_GE(pBetter->s8GEN_POSITION, 1);
    ASSERT_LE(pBetter->s8GEN_POSITION, 9);
    Script({0, 3});  // position players; the fourth sentence
    char aText[COACH_REPORT_TEXT_MAX];
    EXPECT_EQ(std::string(Coach_EvaluateProspect(aText)),
              Say(CoachReports_aProspectText.apText[3], Name(pBetter),
                  CoachReports_apPositionNames[pBetter->s8GEN_POSITION - 1]));
    for (Stats_tDBForm* p : Players(SearchCriteria_MinorLeagueSearchCriteria, 0))
        p->s8GEN_RATING = 0;
    Script({0});
    EXPECT_EQ(std::string(Coach_EvaluateProspect(aText)), CoachReports_pNoMovesText);
}

TEST_F(CoachReportsTest, FinanceThresholdsPickTheirTables)
{
    Franchise_tFranchise* f = FranchiseTest_Start(SEASON_FIRST_YEAR, 0);
    ASSERT_NE(f, nullptr);
    f->choices.bCoachesOn = 1;
    f->season.choices.bTradeDeadline = 1;
    Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(0);
    // Taken once, before the cases alter wins, losses and cash; each case expects this same
    // weakness.
    const std::string sWeak = StatsCalc_GetTextWeakness(0);
    struct
    {
        bool bPastDeadline;
        // The record matters as a share of wins: .800 is content, .600 wants help, .500 needs it
        // badly. At 0-0 there are no games to divide by, and the answer is the lost cause.
        int iWins, iLosses;
        float fCash;  // well off with plenty, not with a deep hole
        const CoachReports_tSentences& table;
    } const aCases[] = {
        {false, 80, 20, 0.0f, CoachReports_aManagerFinancePreDeadlineContentText},
        {false, 60, 40, 5000.0f, CoachReports_aManagerFinancePreDeadlineBuyHelpText},
        {false, 60, 40, -5000.0f, CoachReports_aManagerFinancePreDeadlineCantBuyText},
        {false, 50, 50, 5000.0f, CoachReports_aManagerFinancePreDeadlineNeedHelpBadlyText},
        {false, 0, 0, -5000.0f, CoachReports_aManagerFinancePreDeadlineLostCauseText},
        {true, 80, 20, 5000.0f, CoachReports_aManagerFinancePostDeadlineText},
        {true, 80, 20, -5000.0f, CoachReports_aManagerFinancePostDeadlineCantAffordText},
    };
    for (const auto& c : aCases)
    {
        SeasonTest_SetOver(c.bPastDeadline);
        ASSERT_EQ(Season_IsPastTradeDeadline(), c.bPastDeadline ? 1 : 0);
        t->s16STAT_W = int16_t(c.iWins);
        t->s16STAT_L = int16_t(c.iLosses);
        t->fGEN_CASH_ON_HAND = c.fCash;
        // Goes through the whole table, the scripted draw being the index of the sentence.
        for (int i = 0; i < c.table.iCnt; ++i)
        {
            Script({i});
            char aText[COACH_REPORT_TEXT_MAX];
            EXPECT_EQ(std::string(Coach_EvaluateFinances(aText)), Say(c.table.apText[i], sWeak))
                << c.iWins << "-" << c.iLosses << " cash " << c.fCash << " sentence " << i;
        }
    }
    // The manager's advice option answers the same.
    Script({1});
    char aText[COACH_REPORT_TEXT_MAX];
    const std::string sDirect = Coach_EvaluateFinances(aText);
    // The direct call used up the one scripted draw, so it is set again for the report.
    Script({1});
    EXPECT_EQ(Report(0, 2), sDirect);
}

TEST_F(CoachReportsTest, AnInvalidRosterIsToBeFixedFirst)
{
    // Players has gathered the whole list before the first club is changed, so freeing the
    // pitchers cannot disturb the search that finds them.
    for (Stats_tDBForm* p : Players(SearchCriteria_TeamPitchersSearchCriteria, 0))
        p->s8GEN_TEAMINX = -1;
    ASSERT_FALSE(Transactions_IsValidRoster(0));
    for (auto [iPage, iOption] : {std::pair{0, 0}, std::pair{2, 1}})
        EXPECT_EQ(Report(iPage, iOption), Say(CoachReports_pFixRosterText, "roster"));
}
