// The coaches' free agency: which posts the computer clubs offer for, the salary cap of a round,
// the score of an offer and the end of a round (signing, keeping an offer, lapsing).

#include <vector>

#include "src/core/main/Rand.h"
#include "src/movie/DMV.h"
#include "src/season/FreeAgency.h"
#include "tests/movie/SampleMovie.h"
#include "tests/season/CoachFixture.h"

namespace
{
// Drives the coaches' free agency step by step and reads the outcome from the coach records and
// the list of signees. After _StartCoachFADraft has set up _pFACoachInfo, _GenerateCoachAIOffers
// writes the club with the best offer into the coach's s8BEST_OFFER, and _EndCoachFARound signs
// him, keeps the offer or drops it. The tests take these steps singly, except the last, which lets
// the automatic mode play the rounds out. The fixture adds scripted random draws, a lookup by name
// and the closing of free agency and movie.
class CoachFreeAgencyTest : public CoachTest
{
public:
    // Runs after each test, including those that started no free agency or have already ended it,
    // so the calls here must bear that. The base class comes last and takes the random script away
    // while m_script still exists.
    void TearDown() override
    {
        FA_EndCoachFreeAgency();
        MovieHarness::Stop();
        CoachTest::TearDown();
    }

    // Rand_SetScript gets a bare pointer, so the values move into the fixture and outlive this
    // call. A second call replaces the old buffer and sets the new script at once, with no draw in
    // between.
    void Script(std::vector<int> v)
    {
        m_script = std::move(v);
        Rand_SetScript(m_script.data(), int(m_script.size()));
    }

    // Answers the first loaded record with exactly this name, or null. Most callers use the result
    // unchecked, so the name must be among the coaches loaded by the test.
    static Coach_tDBForm* Named(const char* pszName)
    {
        for (int i = 0; i < Coach_GetCoachCnt(); ++i)
            if (std::strcmp(Coach_GetCoachByInx(i)->aGEN_NAME, pszName) == 0)
                return Coach_GetCoachByInx(i);
        return nullptr;
    }

    std::vector<int> m_script;
};

// The money loses a tenth for each year below the wanted number: 1 year of 5 is four short, so 20
// x 0.6 = 12. Extra years add nothing, and 12 years short gives 0, not a negative score.
TEST_F(CoachFreeAgencyTest, ScoreCostsATenthForEachYearShort)
{
    struct Case
    {
        int iYears, iMoney, iWanted, iScore;
    } aCases[] = {
        {5, 10, 5, 10}, {8, 10, 5, 10}, {4, 10, 5, 9},
        {1, 20, 5, 12}, {0, 10, 10, 0}, {0, 90, 12, 0},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(_ScoreOfferCoach(c.iYears, c.iMoney, c.iWanted), c.iScore)
            << c.iYears << " of " << c.iWanted << " years";
}

// One free coach of each kind is on offer, so a kind is in play when its coach has a club in
// s8BEST_OFFER. With both switches off the kinds are the same as with coaching alone.
TEST_F(CoachFreeAgencyTest, ComputerClubsOfferForTheKindsInPlay)
{
    struct Case
    {
        bool bCoaching, bScouting;
        const char* pszKinds;
    } aCases[] = {
        {true, true, "HBPMS"},
        {true, false, "HBPM"},
        {false, true, "S"},
        {false, false, "HBPM"},
    };
    for (const Case& c : aCases)
    {
        ASSERT_TRUE(LoadCoaches(FreeCoaches(1)));
        UseFranchise(SEASON_FIRST_YEAR + 1, 0, c.bCoaching, c.bScouting);
        _StartCoachFADraft();
        ASSERT_NE(_pFACoachInfo, nullptr);
        EXPECT_EQ(FA_GetCurCoachType(), 'F');
        _GenerateCoachAIOffers();
        std::string kinds;
        // The names run in the same order as the letters in pszKinds, because the collected string
        // is compared as a whole.
        for (const char* psz : {"H0", "B0", "P0", "M0", "S0"})
            if (Named(psz)->s8BEST_OFFER >= 0)
                kinds += psz[0];
        EXPECT_EQ(kinds, c.pszKinds) << c.bCoaching << c.bScouting;
        FA_EndCoachFreeAgency();
    }
}

TEST_F(CoachFreeAgencyTest, RoundCapPicksTheBestWhoFitsElseTheFirst)
{
    // Salaries 12, 3 and 4 (ratings / 10).
    struct Case
    {
        // Draw 8 gives cap 9, where Weak (3) and Good (4) fit and Good is rated higher. Draw 2
        // gives cap 3, which only Weak meets. Draw 0 gives cap 1, which nobody meets.
        int iCapDraw;  // cap = draw % 9 + 1
        const char* pszOffered;
    } aCases[] = {{8, "Good"}, {2, "Weak"}, {0, "Dear"}};
    for (const Case& c : aCases)
    {
        // Dear stands first in the file, which makes him the choice when no salary fits the cap.
        ASSERT_TRUE(
            LoadCoaches({MakeCoach("Dear", 'H', -1, 60, 60), MakeCoach("Weak", 'H', -1, 15, 15),
                         MakeCoach("Good", 'H', -1, 20, 20)}));
        UseFranchise(SEASON_FIRST_YEAR + 1, 0, true, false);
        std::vector<int> v(200, 0);
        Script(v);  // two years wanted each
        _StartCoachFADraft();
        ASSERT_NE(_pFACoachInfo, nullptr);
        // Then every offer 1 over the salary: only an offer above his demand becomes his best.
        v.assign(200, 1);
        // The cap is the first draw of the round, so only this entry differs from the ones used
        // for the offers.
        v[0] = c.iCapDraw;
        Script(v);
        _GenerateCoachAIOffers();
        for (const char* psz : {"Dear", "Weak", "Good"})
            EXPECT_EQ(Named(psz)->s8BEST_OFFER, std::string(psz) == c.pszOffered ? 0 : -1)
                << psz << " with the cap " << c.iCapDraw % 9 + 1;
        FA_EndCoachFreeAgency();
    }
}

// Four free coaches meet four outcomes: an offer below the demand stays open, one from a club with
// that post filled is dropped, one above the demand signs, and one from club 31 is ignored. Held
// exists only to fill the batting post of club 4.
TEST_F(CoachFreeAgencyTest, RoundSignsKeepsOrLapses)
{
    ASSERT_TRUE(LoadCoaches({MakeCoach("Low", 'H', -1), MakeCoach("Taken", 'B', -1),
                             MakeCoach("Signs", 'P', -1), MakeCoach("Held", 'B', 4),
                             MakeCoach("Nowhere", 'M', -1)}));
    // No free scouts and only scouts in play: the computer offers nothing.
    UseFranchise(SEASON_FIRST_YEAR + 1, 0, false, true);
    _StartCoachFADraft();
    ASSERT_NE(_pFACoachInfo, nullptr);
    // Writes an offer straight into the record, as amounts over or under his own demand. With
    // ratings 50 and 50 the demand is 10, so Low is offered 9, Taken 10 and Signs 11.
    auto offer = [](const char* psz, int iTeam, int iMoneyOver, int iYearsOver)
    {
        Coach_tDBForm* c = Named(psz);
        c->s8BEST_OFFER = int8_t(iTeam);
        c->s8GEN_SALARY = int8_t(Coach_GetSalary(c) + iMoneyOver);
        c->s8GEN_CONTRACT_LENGTH = int8_t(Coach_GetYearsWanted(c) + iYearsOver);
    };
    offer("Low", 3, -1, 0);
    offer("Taken", 4, 0, 0);
    offer("Signs", 6, 1, 1);
    offer("Nowhere", 31, 1, 1);  // a club that does not exist is no offer
    _EndCoachFARound();
    EXPECT_EQ(_pFACoachInfo->iRound, 1);

    Coach_tDBForm* pLow = Named("Low");
    EXPECT_EQ(pLow->s8GEN_TEAMINX, -1);
    EXPECT_EQ(pLow->s8BEST_OFFER, 3) << "a lower offer is kept";
    EXPECT_EQ(pLow->s8GEN_SALARY, Coach_GetSalary(pLow) - 1);

    Coach_tDBForm* pTaken = Named("Taken");
    EXPECT_EQ(pTaken->s8GEN_TEAMINX, -1);
    EXPECT_EQ(pTaken->s8BEST_OFFER, -1) << "club 4 has its batting coach";
    // A dropped offer also puts his salary back to his demand, whereas Low above keeps the lower
    // figure with his open offer.
    EXPECT_EQ(pTaken->s8GEN_SALARY, Coach_GetSalary(pTaken));
    EXPECT_EQ(pTaken->s8YEARS_WANTED, Coach_GetYearsWanted(pTaken));

    EXPECT_EQ(Named("Signs")->s8GEN_TEAMINX, 6);
    EXPECT_EQ(Named("Nowhere")->s8GEN_TEAMINX, -1);
    EXPECT_EQ(FA_GetNumCoachSignees(), 1);
    EXPECT_EQ(FA_GetCoachSignee(0), Named("Signs"));
    // An index past the last signee or below 0 answers null.
    EXPECT_EQ(FA_GetCoachSignee(1), nullptr);
    EXPECT_EQ(FA_GetCoachSignee(-1), nullptr);
}

TEST_F(CoachFreeAgencyTest, AutoDraftPlaysTheRoundsLeft)
{
    ASSERT_TRUE(LoadCoaches(FreeCoaches(3)));
    UseFranchise(SEASON_FIRST_YEAR + 1, 0, true, true);
    _StartCoachFADraft();
    ASSERT_NE(_pFACoachInfo, nullptr);
    // Must be set before the round ends: the single _EndCoachFARound below then plays all
    // remaining rounds and moves the movie to the signings log.
    _pFACoachInfo->bAutoDraft = 1;
    samplemovie::StartOn(dmvsym_Franchise_Schedule_Menu);
    _EndCoachFARound();
    EXPECT_EQ(_pFACoachInfo->iRound, FA_COACH_ROUNDS);
    EXPECT_EQ(samplemovie::Settle(), dmvsym_Franchise_CoachSigningsLog_Menu);

    // All 15 coaches began without a club, so those who have one now were signed here, and the
    // list of signees must match that number. The draws are not scripted, so no exact figure is
    // expected.
    int nSigned = 0;
    for (int i = 0; i < Coach_GetCoachCnt(); ++i)
        nSigned += Coach_GetCoachByInx(i)->s8GEN_TEAMINX >= 0 ? 1 : 0;
    EXPECT_GT(nSigned, 0);
    EXPECT_EQ(FA_GetNumCoachSignees(), nSigned) << "every round's signings are kept";
    for (int t = 0; t < 30; ++t)
        for (char cKind : std::string("HBPMS"))
        {
            int n = 0;
            for (int i = 0; i < Coach_GetCoachCnt(); ++i)
                n += Coach_GetCoachByInx(i)->s8GEN_TEAMINX == t &&
                             Coach_GetCoachByInx(i)->cGEN_IS_A_SCOUT == uint8_t(cKind)
                         ? 1
                         : 0;
            EXPECT_LE(n, 1) << "club " << t << " kind " << cKind;
        }
    for (int i = 0; i < FA_GetNumCoachSignees(); ++i)
    {
        EXPECT_GE(FA_GetCoachSignee(i)->s8GEN_SALARY, 1);
        EXPECT_GE(FA_GetCoachSignee(i)->s8GEN_CONTRACT_LENGTH, 1);
    }
    // Comes after the counts because it changes a club directly. H0 must end at club 7 whether or
    // not the rounds signed him elsewhere.
    FA_SignCoach(Named("H0"), 7);
    EXPECT_EQ(Named("H0")->s8GEN_TEAMINX, 7);
}

}  // namespace
