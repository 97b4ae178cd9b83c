// Scouting: the scout's eye (strays, seeding, factors), the views through a club's and the user's
// scout, the progress figure, the report and its phrase tables, the pitch list and the prospects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/core/util/CallLog.h"
#include "src/movie/Font.h"
#include "src/season/Lifeline.h"
#include "src/season/Scout.h"
#include "src/season/ScoutTables.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsKeys.h"
#include "tests/season/CoachFixture.h"

namespace
{
// Checks how a club sees players through its scout and what is built on that view: potential,
// progress, reports, pitch grades and prospects. The view is the true rating plus a stray drawn
// from a seed made of the rating, the player's name and the scout's judgement, so the same
// question gives the same answer. Most tests load a few scouts, start a franchise that names the
// user's club, and compare the public views with a direct call of _AdjustRating or with the plain
// truth. Without a franchise, with scouting off or for a club without a scout, the views fall back
// on true figures. The report buffer and the seed override are global, so TearDown resets them.
class ScoutTest : public CoachTest
{
public:
    void TearDown() override
    {
        // Tests hand in arrays from their own stack frame, so the buffer must be let go before a
        // later report could write into a dead one.
        Scout_SetScoutingReportBuffer(nullptr, 0);
        psSetRandomSeedOverride(false, 0);
        if (!dialog_IsDialogClosed())
            dialog_RudelyKill(0);
        CoachTest::TearDown();
    }

    // A scout of the club with the judgements, bonuses and attention asked.
    static Coach_tDBForm Scout(const char* pszName, int iTeam, int iPitch, int iHit,
                               int iOwnBonus = 0, int iOtherBonus = 0, int iRookiesBonus = 0)
    {
        Coach_tDBForm c = MakeCoach(pszName, 'S', iTeam, iPitch, iHit);
        c.s8SCOUT_OWN_TEAM_BONUS = int8_t(iOwnBonus);
        c.s8SCOUT_OTHER_TEAM_BONUS = int8_t(iOtherBonus);
        c.s8SCOUT_ROOKIES_BONUS = int8_t(iRookiesBonus);
        // Attention is split evenly, 25 to each of the four fields. The prospect search depends on
        // the foreign share.
        c.s8SCOUT_OWN_TEAM = c.s8SCOUT_OTHER_TEAM = c.s8SCOUT_ROOKIES = c.s8SCOUT_FOREIGN = 25;
        return c;
    }

    // An established player (not a newcomer to any scout) of the club.
    static Stats_tDBForm Veteran(const char* pszName, int iTeam, int iPos, int iRating, int iAge)
    {
        Stats_tDBForm p = MakePlayer(100, iTeam, iPos, pszName);
        p.s8GEN_RATING = int8_t(iRating);
        // Potential equals the rating, so a report or view finds no room to grow unless a test
        // sets it higher.
        p.s8GEN_POTENTIAL_RATING = int8_t(iRating);
        p.s8GEN_AGE = int8_t(iAge);
        // Experience of 5000 is past the newcomer limit of 3000, and the years with the club rule
        // it out as well, so the rookies bonus stays out of the factor at any age.
        p.s16GEN_EXPERIENCE = 5000;
        p.s8GEN_YEARS_TEAM = 3;
        return p;
    }

    // Formats a phrase as the report does.
    static std::string Said(const char* pszPhrase, const char* pszName, const char* pszPos = "")
    {
        char a[512];
        // Name and position are both passed whatever the phrase uses; snprintf ignores arguments
        // left over, so phrases with no, one or two placeholders all work.
        std::snprintf(a, sizeof(a), pszPhrase, pszName, pszPos);
        return a;
    }
};

// ---- the scout's eye ----

TEST_F(ScoutTest, AdjustRatingMatchesTheSeededDrawExactly)
{
    // Worked by hand from the generator's rule: seed = rating + name bytes + judgement +
    // 82734689, one draw times 0x2FFFFFEF, the spread cut toward zero twice.
    const struct
    {
        const char* pszName;
        int iJudge, iRating, iAge;
        float fFactor;
        int iSeen;
    } aCases[] = {
        {"Zed Quill", 50, 20, 21, 1.0f, 21},    {"Zed Quill", 50, 40, 21, 1.0f, 38},
        {"Zed Quill", 50, 60, 21, 1.0f, 54},    {"Zed Quill", 50, 80, 21, 1.0f, 87},
        {"Zed Quill", 0, 60, 19, 1.0f, 65},     {"Zed Quill", 50, 60, 23, 1.0f, 56},
        {"Zed Quill", 20, 60, 29, 0.5f, 59},    {"Bo", 50, 40, 21, 1.0f, 32},
        {"Marty Oakes", 50, 60, 21, 1.0f, 52},  {"Abcdef Ghij", 50, 3, 21, 1.0f, 0},
        {"Rollo Tamsin", 0, 97, 19, 1.0f, 100}, {"Rollo Tamsin", 30, 70, 26, 0.6f, 71},
    };
    // The table also holds both ends of the scale: a 3 strays down and stops at 0, a 97 strays up
    // and stops at 100.
    for (const auto& c : aCases)
    {
        // The record supplies the name for the seed. Rating and age are arguments, which lets the
        // same player be judged at another rating or in another year.
        Stats_tDBForm p = MakePlayer(1, 0, 2, c.pszName);
        EXPECT_EQ(_AdjustRating(c.iJudge, c.iRating, c.iAge, c.fFactor, &p), c.iSeen)
            << c.pszName << " " << c.iJudge << " " << c.iRating << " " << c.iAge;
    }
}

TEST_F(ScoutTest, StrayStaysWithinTheSpreadOfJudgementAgeAndFactor)
{
    // Full spread at judgement 0 is 16 points, at 50 it is 8 and at 100 nothing. It shrinks with
    // age, from 8 at 21 to 5 at 22 and 1 at 35, and scales with the factor. Judgement is held to
    // 0..100, so 150 acts as 100 and -40 as 0; the factor is held to 0..1.
    const struct
    {
        int iJudge, iAge;
        float fFactor;
        int iMaxStray;
    } aCases[] = {
        {50, 21, 1.0f, 8},  {50, 22, 1.0f, 5},   {50, 25, 1.0f, 4}, {50, 28, 1.0f, 2},
        {50, 35, 1.0f, 1},  {100, 19, 1.0f, 0},  {50, 19, 0.0f, 0}, {0, 19, 1.0f, 16},
        {150, 19, 1.0f, 0}, {-40, 19, 1.0f, 16}, {50, 19, 2.0f, 8}, {50, 19, -1.0f, 0},
        {50, 19, 0.5f, 4},
    };
    const char* apszNames[] = {"Zed Quill", "Bo", "Marty Oakes", "Al Vance", "Rollo Tamsin"};
    for (const auto& c : aCases)
    {
        // Five names times 61 ratings give 305 views for each case. Ratings from 20 to 80 keep
        // even a stray of 16 inside 0..100, so the ends of the scale cannot hide part of the
        // spread.
        int iWorst = 0;
        for (const char* pszName : apszNames)
            for (int iRating = 20; iRating <= 80; ++iRating)
            {
                Stats_tDBForm p = MakePlayer(1, 0, 2, pszName);
                const int iSeen = _AdjustRating(c.iJudge, iRating, c.iAge, c.fFactor, &p);
                iWorst = std::max(iWorst, std::abs(iSeen - iRating));
            }
        // Within the spread, and the spread is used.
        EXPECT_EQ(iWorst, c.iMaxStray) << c.iJudge << " " << c.iAge << " " << c.fFactor;
    }
}

TEST_F(ScoutTest, AnyStoredRatingScoutsToZeroToHundred)
{
    Stats_tDBForm p = MakePlayer(1, 0, 2, "Zed Quill");
    // The list has the limits of a signed byte and the values around 0 and 100. Age 19 with factor
    // 1 allows the widest stray.
    for (int iRating : {-128, -1, 0, 100, 101, 127})
        for (int iJudge : {0, 50, 100})
        {
            const int iSeen = _AdjustRating(iJudge, iRating, 19, 1.0f, &p);
            EXPECT_GE(iSeen, 0) << iRating;
            EXPECT_LE(iSeen, 100) << iRating;
        }
}

TEST_F(ScoutTest, RepeatCallsAgreeAndTheGeneratorGoesOnFromTheClock)
{
    Stats_tDBForm p = MakePlayer(1, 0, 2, "Marty Oakes");
    // Fixes the seed that is otherwise taken from the clock, so the draw after the call can be
    // foretold.
    psSetRandomSeedOverride(true, 5);
    const int iFirst = _AdjustRating(40, 66, 20, 1.0f, &p);
    const int iAfter = Rand_rand();
    // Moves the generator somewhere else, to show that the seen rating does not depend on where it
    // stood before.
    Rand_srand(99);
    EXPECT_EQ(_AdjustRating(40, 66, 20, 1.0f, &p), iFirst);
    psSetRandomSeedOverride(true, 5);
    Rand_srand(psGetRandomSeed());
    // The look reseeds the generator for its own draw and then again from the clock seed. The draw
    // after it therefore equals the first draw after seeding by hand, and no later draw depends on
    // the player just looked at.
    EXPECT_EQ(Rand_rand(), iAfter);
}

TEST_F(ScoutTest, ScoutFactorByNewcomerOwnOrOtherClub)
{
    // The factor is 1 minus the bonus over 50, so bonuses of 10, 20 and 30 give 0.8 for the own
    // club, 0.6 for others and 0.4 for newcomers.
    Coach_tDBForm s = Scout("Eye", 3, 50, 50, 10, 20, 30);
    // A newcomer has at most 3000 experience, is at most 23 and has no year with a club. The
    // middle rows each break one of these three conditions.
    const struct
    {
        int iExperience, iAge, iYearsTeam, iTeam;
        float fFactor;
    } aCases[] = {
        {3000, 23, 0, 3, 0.4f},   // a newcomer, even on the scout's own club: rookies bonus
        {3001, 23, 0, 3, 0.8f},   // too experienced: own club
        {3000, 24, 0, 5, 0.6f},   // too old: another club
        {3000, 23, 1, -1, 0.6f},  // a year with a club: a free agent is another club's
        {5000, 30, 4, 3, 0.8f},
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = MakePlayer(1, c.iTeam, 2);
        p.s16GEN_EXPERIENCE = int16_t(c.iExperience);
        p.s8GEN_AGE = int8_t(c.iAge);
        p.s8GEN_YEARS_TEAM = int8_t(c.iYearsTeam);
        EXPECT_FLOAT_EQ(_GetScoutFactor(&s, &p), c.fFactor) << c.iExperience << " " << c.iAge;
    }
    // Bonuses past 50 or below 0 keep the factor within 0..1.
    Stats_tDBForm v = Veteran("V", 3, 2, 50, 30);
    s.s8SCOUT_OWN_TEAM_BONUS = 80;
    // A bonus of 80 would give -0.6 and is held at 0, so the scout makes no error; -30 would give
    // 1.6 and is held at 1.
    EXPECT_FLOAT_EQ(_GetScoutFactor(&s, &v), 0.0f);
    s.s8SCOUT_OWN_TEAM_BONUS = -30;
    EXPECT_FLOAT_EQ(_GetScoutFactor(&s, &v), 1.0f);
}

// ---- views ----

TEST_F(ScoutTest, ScoutsOffOrNoScoutGiveTheTruth)
{
    // Judgement 0 on both sides makes this scout stray the most, so a view that wrongly went
    // through him would show.
    ASSERT_TRUE(LoadCoaches({Scout("Blind", 3, 0, 0)}));
    Stats_tDBForm p = Veteran("Zed Quill", 3, 2, 61, 21);
    p.s8GEN_POTENTIAL_RATING = 77;
    // The true figures come straight from the lifeline, before any franchise or scout is in place.
    const int iLast = Lifeline_GetFutureRating(&p, -1);
    const int iNext = Lifeline_GetFutureRating(&p, 2);
    const struct
    {
        const char* pszWhat;
        int iYear;  // 0: no franchise
        bool bScouting;
        // The views without a team argument go by the user's club, so the case without a scout
        // names club 4 for both.
        int iUserTeam, iTeam;
    } aCases[] = {
        {"no franchise", 0, true, 3, 3},
        {"scouts off", 2003, false, 3, 3},
        {"club without a scout", 2003, true, 4, 4},
        {"no club", 2003, true, 4, -1},
    };
    for (const auto& c : aCases)
    {
        if (c.iYear != 0)
            UseFranchise(c.iYear, c.iUserTeam, true, c.bScouting);
        else
            FranchiseTest_End();
        // Without a franchise the potential view returns the present rating of 61 and not the
        // stored 77. The display version below gives 77 in all the cases.
        const int iPeak = c.iYear != 0 ? 77 : 61;
        EXPECT_EQ(Scout_GetScoutValue(c.iTeam, &p), 61) << c.pszWhat;
        EXPECT_EQ(Scout_GetScoutRating(c.iTeam, &p), 61) << c.pszWhat;
        EXPECT_EQ(Scout_GetPotentialRating(c.iTeam, &p), iPeak) << c.pszWhat;
        EXPECT_EQ(Scout_GetFutureRating(c.iTeam, &p, 2), iNext) << c.pszWhat;
        EXPECT_EQ(Scout_GetDispRating(&p), 61) << c.pszWhat;
        EXPECT_EQ(Scout_DispPotentialRating(&p), 77) << c.pszWhat;
        EXPECT_EQ(Scout_GetLastYearRating(&p, 1), iLast) << c.pszWhat;
        EXPECT_EQ(Scout_BiasDisplay(44, 21, 0, &p), 44) << c.pszWhat;
        EXPECT_EQ(Lifeline_GetProgress(&p, 1), 61 - iLast) << c.pszWhat;
        EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Rating_Key), 61) << c.pszWhat;
    }
    // A null record reads 0 everywhere.
    EXPECT_EQ(Scout_GetScoutValue(3, nullptr), 0);
    EXPECT_EQ(Scout_GetPotentialRating(3, nullptr), 0);
    EXPECT_EQ(Scout_GetLastYearRating(nullptr, 1), 0);
    EXPECT_EQ(Lifeline_GetProgress(nullptr, 0), 0);
}

TEST_F(ScoutTest, EachClubSeesThroughItsOwnScoutsJudgement)
{
    // Club 3's scout judges pitchers perfectly and hitters not at all; club 5's the reverse.
    ASSERT_TRUE(LoadCoaches({Scout("Arms", 3, 100, 0), Scout("Bats", 5, 0, 100)}));
    UseFranchise(2003, 3);
    // Club 3 must see pitchers exactly and club 5 hitters; the counters gather how often each goes
    // wrong on the other kind.
    int nPitcherOff = 0, nHitterOff = 0;
    for (const char* pszName : {"Zed Quill", "Bo", "Marty Oakes", "Al Vance", "Rollo Tamsin"})
        for (int iRating = 30; iRating <= 70; iRating += 5)
        {
            // Position 1 is judged by the pitching judgement and position 6 by the hitting one.
            // Two records alike but for the position show which was used.
            Stats_tDBForm pitcher = Veteran(pszName, 9, 1, iRating, 21);
            Stats_tDBForm hitter = Veteran(pszName, 9, 6, iRating, 21);
            EXPECT_EQ(Scout_GetScoutValue(3, &pitcher), iRating);
            EXPECT_EQ(Scout_GetScoutValue(5, &hitter), iRating);
            nPitcherOff += Scout_GetScoutValue(5, &pitcher) != iRating ? 1 : 0;
            nHitterOff += Scout_GetScoutValue(3, &hitter) != iRating ? 1 : 0;
            // 16 is the widest stray there is, reached at judgement 0 by a young player with no
            // bonus.
            EXPECT_LE(std::abs(Scout_GetScoutValue(3, &hitter) - iRating), 16);
            // The user's views are club 3's.
            EXPECT_EQ(Scout_GetDispRating(&hitter), Scout_GetScoutValue(3, &hitter));
            EXPECT_EQ(Stats_GetIntFieldByKey(&hitter, Stats_kPlayer_Rating_Key),
                      Scout_GetScoutValue(3, &hitter));
            EXPECT_EQ(Scout_BiasDisplay(iRating, 21, 1, &hitter), iRating);
        }
    // Five names at nine ratings make 45 views for each kind. More than 20 have to be off, since a
    // stray may also come out as 0 by chance.
    EXPECT_GT(nPitcherOff, 20);
    EXPECT_GT(nHitterOff, 20);
}

TEST_F(ScoutTest, ScoutedPotentialIsTheHigherOfTwoViews)
{
    ASSERT_TRUE(LoadCoaches({Scout("Fuzzy", 3, 20, 20)}));
    UseFranchise(2003, 3);
    int nAbovePeak = 0;
    for (const char* pszName : {"Zed Quill", "Bo", "Marty Oakes", "Al Vance", "Rollo Tamsin"})
        for (int iRating = 40; iRating <= 70; iRating += 3)
        {
            Stats_tDBForm p = Veteran(pszName, 7, 4, iRating, 20);
            // The peak lies just 2 above the present rating, less than this scout can stray. His
            // view of the peak may therefore fall below his view of today, which is where taking
            // the higher one matters.
            p.s8GEN_POTENTIAL_RATING = int8_t(iRating + 2);
            const int iNow = Scout_GetScoutValue(3, &p);
            const int iPeak = Scout_GetPotentialRating(3, &p);
            EXPECT_GE(iPeak, iNow);
            Coach_tDBForm* s = Coach_GetCoach(3, _kScout);
            // The peak is looked at with the player's present age. If today were seen as 58 and
            // the peak as 55, the answer would be 58.
            EXPECT_EQ(iPeak, std::max(iNow, _AdjustRating(20, iRating + 2, 20, 1.0f, &p)));
            EXPECT_EQ(Scout_DispPotentialRating(&p), _GetPotentialRating(s, &p));
            nAbovePeak += iPeak > iRating + 2 ? 1 : 0;
        }
    EXPECT_GT(nAbovePeak, 0);  // a poor scout can see more than is there
}

TEST_F(ScoutTest, TheUsersScoutIsFoundAgainWhenGone)
{
    ASSERT_TRUE(LoadCoaches(
        {Scout("First", 3, 60, 60), Scout("Second", -1, 70, 70), Scout("Other", 8, 10, 10)}));
    UseFranchise(2003, 3);
    // By index the coaches are First at club 3, Second with no club and Other at club 8; the calls
    // below use those indexes.
    ASSERT_NE(_GetUserScout(), nullptr);
    EXPECT_STREQ(_GetUserScout()->aGEN_NAME, "First");
    Coach_FireCoach(Coach_GetCoachByInx(0));
    // Once he is fired the lookup must return null and not the man it found before.
    EXPECT_EQ(_GetUserScout(), nullptr);
    Coach_SignCoach(Coach_GetCoachByInx(1), 3);
    ASSERT_NE(_GetUserScout(), nullptr);
    EXPECT_STREQ(_GetUserScout()->aGEN_NAME, "Second");
    // Another user club: its scout.
    UseFranchise(2003, 8);
    // Changing the user's club has to change the answer as well, though club 3 still has its own
    // scout.
    ASSERT_NE(_GetUserScout(), nullptr);
    EXPECT_STREQ(_GetUserScout()->aGEN_NAME, "Other");
    // The coach file goes away: nobody.
    Coach_Forget();
    EXPECT_EQ(_GetUserScout(), nullptr);
}

TEST_F(ScoutTest, ProgressComparesThisYearWithLastYear)
{
    Stats_tDBForm p = Veteran("Zed Quill", 3, 6, 60, 26);
    p.s8GEN_PEAK1 = 29;
    p.s8GEN_PEAK2 = 32;
    // Last year's rating is worked out from the lifeline and does not read the present rating. The
    // test can thus set any gain by writing this year's rating as last year's plus the gain.
    const int iLast = Lifeline_GetFutureRating(&p, -1);
    for (int iGain : {3, -2, 0})
    {
        p.s8GEN_RATING = int8_t(iLast + iGain);
        ASSERT_EQ(Lifeline_GetFutureRating(&p, -1), iLast);  // last year does not read this year's
        EXPECT_EQ(Lifeline_GetProgress(&p, 0), iGain);
        EXPECT_EQ(Lifeline_GetProgress(&p, 1), iGain);  // no franchise: no scouts
    }
    // With scouts, both years as the user's scout sees them, each with its own stray.
    ASSERT_TRUE(LoadCoaches({Scout("Hazy", 3, 10, 10)}));
    UseFranchise(2003, 3);
    p.s8GEN_RATING = int8_t(iLast + 3);
    // This year is judged at age 26 and last year at 25. The rating is part of the seed, so the
    // two looks draw separately and the seen progress need not be the true 3.
    const int iSeenNow = _AdjustRating(10, iLast + 3, 26, 1.0f, &p);
    const int iSeenLast = _AdjustRating(10, iLast, 25, 1.0f, &p);
    EXPECT_EQ(Scout_GetLastYearRating(&p, 1), iSeenLast);
    // An argument of 0 asks for the truth even while scouts are on, and 1 for the user's scout's
    // view; the progress calls below follow the same rule.
    EXPECT_EQ(Scout_GetLastYearRating(&p, 0), iLast);
    EXPECT_EQ(Lifeline_GetProgress(&p, 1), iSeenNow - iSeenLast);
    EXPECT_EQ(Lifeline_GetProgress(&p, 0), 3);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Progress_Key), iSeenNow - iSeenLast);
}

TEST_F(ScoutTest, FutureRatingThroughTheClubsScout)
{
    ASSERT_TRUE(LoadCoaches({Scout("Hazy", 3, 30, 30)}));
    // The user runs club 0, so this view has to come from the scout of the club asked about and
    // not from the user's.
    UseFranchise(2003, 0);
    Stats_tDBForm p = Veteran("Al Vance", 6, 8, 55, 22);
    p.s8GEN_PEAK1 = 27;
    p.s8GEN_PEAK2 = 31;
    for (int iYears : {1, 3})
    {
        const int iTrue = Lifeline_GetFutureRating(&p, iYears);
        // The future rating is worked out first and then judged at the present age of 22, not the
        // age he will have reached.
        EXPECT_EQ(Scout_GetFutureRating(3, &p, iYears), _AdjustRating(30, iTrue, 22, 1.0f, &p));
        // Club 4 has no scout and gets the true future rating.
        EXPECT_EQ(Scout_GetFutureRating(4, &p, iYears), iTrue);
    }
}

// ---- the sample league ----

TEST_F(ScoutTest, SampleLeagueStraysShrinkWithAge)
{
    LoadSampleLeague();
    ASSERT_TRUE(LoadCoaches({Scout("Average Joe", 0, 50, 50)}));
    UseFranchise(2003, 0);
    double dYoung = 0, dOld = 0;
    int nYoung = 0, nOld = 0, nBelow = 0;
    // The search goes from one match to the next: null starts it, and a null result ends it.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        const int iSeen = Scout_GetScoutValue(0, p);
        const int iStray = std::abs(iSeen - p->s8GEN_RATING);
        // Players from 22 to 30 are counted in neither group, so the two averages stand clearly
        // apart.
        if (p->s8GEN_AGE < 22)
            dYoung += iStray, ++nYoung;
        else if (p->s8GEN_AGE >= 31)
            dOld += iStray, ++nOld;
        nBelow += Scout_GetPotentialRating(0, p) < iSeen ? 1 : 0;
    }
    RecordProperty("young", std::to_string(dYoung / nYoung));
    RecordProperty("old", std::to_string(dOld / nOld));
    ASSERT_GT(nYoung, 20);
    ASSERT_GT(nOld, 20);
    // Judgement 50 allows a stray of up to 8 before age 22, and an even draw over that range
    // averages about half of it, 4.
    EXPECT_NEAR(dYoung / nYoung, 4.0, 0.8);
    EXPECT_LT(dOld / nOld, 1.0);
    // Over the whole league the scouted potential must not fall below the scouted rating, not even
    // by one point.
    EXPECT_EQ(nBelow, 0);
}

// ---- reports ----

TEST_F(ScoutTest, RatingGroupsCutAtTheirBoundaries)
{
    const struct
    {
        int (*pfnGroup)(int);
        // Entry i is the lowest rating still in group i, from the best group down.
        std::vector<int> aCutoffs;
    } aCases[] = {
        {_GetRatingGroup, {95, 90, 85, 80, 75, 70, 60, 50, 40, 0}},
        {_GetPitchRatingGroup, {96, 90, 85, 80, 75, 70, 65, 60, 55, 50, 0}},
        {_GetHittingRatingGroup, {83, 70, 62, 54, 46, 38, 30, 0}},
        {_GetPowerRatingGroup, {80, 70, 62, 54, 46, 38, 30, 0}},
    };
    for (const auto& c : aCases)
    {
        for (size_t i = 0; i < c.aCutoffs.size(); ++i)
        {
            // A cut-off belongs to its own group and the value below it to the next: for the
            // overall rating 95 is group 0 and 94 is group 1.
            EXPECT_EQ(c.pfnGroup(c.aCutoffs[i]), int(i)) << c.aCutoffs[i];
            if (i + 1 < c.aCutoffs.size())
            {
                EXPECT_EQ(c.pfnGroup(c.aCutoffs[i] - 1), int(i + 1)) << c.aCutoffs[i] - 1;
            }
        }
        EXPECT_EQ(c.pfnGroup(127), 0);
        EXPECT_EQ(c.pfnGroup(-1), 7);  // below every cut-off
    }
}

TEST_F(ScoutTest, PhraseTablesKeepTheirPlaceholdersAndNeverRepeatInAGroup)
{
    int nPhrases = 0;
    // Counts "%s" and fails on any other conversion.
    const auto placeholders = [](const std::string& s)
    {
        int n = 0;
        // Steps over both characters of a placeholder. The phrases are used as printf formats with
        // just a name and a position, so any other conversion would read an argument that was not
        // passed.
        for (size_t i = s.find('%'); i != std::string::npos; i = s.find('%', i + 2))
        {
            EXPECT_EQ(s[i + 1], 's') << s;
            ++n;
        }
        return n;
    };
    const auto group = [&](const char* pszWhat, int n, auto phrase, int iMaxNames)
    {
        // The set is new for each call, so a phrase may turn up in two groups but not twice in
        // one.
        std::set<std::string> seen;
        for (int i = 0; i < n; ++i)
        {
            const std::string s = phrase(i);
            EXPECT_FALSE(s.empty()) << pszWhat << " " << i;
            EXPECT_TRUE(seen.insert(s).second) << pszWhat << " repeats: " << s;
            // The limit is the number of strings the report can fill in for this kind of phrase; 0
            // means the text is printed without a name.
            EXPECT_LE(placeholders(s), iMaxNames) << s;
            ++nPhrases;
        }
    };
    for (int g = 0; g < SCOUT_RATING_GROUP_CNT; ++g)
        group(
            "overall", SCOUT_OVERALL_CNT, [g](int i) { return ScoutTables_Overall(g, i); }, 2);
    group("potential", SCOUT_POTENTIAL_CNT, ScoutTables_Potential, 1);
    int nPowerNames = 0;
    for (int h = 0; h < SCOUT_HITTING_GROUP_CNT; ++h)
    {
        // Slugger phrases are chosen by hitting and power together, so each pair of groups is
        // checked as a table of its own.
        for (int w = 0; w < SCOUT_POWER_GROUP_CNT; ++w)
            group(
                "slugger", SCOUT_SLUGGER_CNT,
                [h, w](int i) { return ScoutTables_Slugger(h, w, i); }, 0);
        group(
            "hitting", SCOUT_HITTING_CNT, [h](int i) { return ScoutTables_Hitting(h, i); }, 0);
    }
    for (int w = 0; w < SCOUT_POWER_GROUP_CNT; ++w)
    {
        group(
            "power", SCOUT_POWER_CNT, [w](int i) { return ScoutTables_Power(w, i); }, 1);
        for (int i = 0; i < SCOUT_POWER_CNT; ++i)
            nPowerNames += placeholders(ScoutTables_Power(w, i));
    }
    EXPECT_EQ(nPowerNames, 1);  // one power phrase names the player
    group("defense", SCOUT_DEFENSE_CNT, ScoutTables_Defense, 2);
    for (int g = 0; g < SCOUT_FIELDING_GROUP_CNT; ++g)
        group(
            "fielding", SCOUT_FIELDING_CNT, [g](int i) { return ScoutTables_Fielding(g, i); }, 2);
    group("scrub", SCOUT_SCRUB_CNT, ScoutTables_Scrub, 1);
    for (int g = 0; g < SCOUT_PITCH_GROUP_CNT; ++g)
        group(
            "pitcher", SCOUT_PITCHER_CNT, [g](int i) { return ScoutTables_Pitcher(g, i); }, 1);
    // The total ties the separate counts to the declared one, so a row added to a table without
    // raising the constant for the whole fails here.
    EXPECT_EQ(nPhrases, SCOUT_PHRASE_CNT);
    // The fixed rows, and nothing outside the tables.
    EXPECT_STREQ(ScoutTables_Overall(0, 0),
                 "%s is easily one of the best %s in all of baseball.  ");
    EXPECT_STREQ(ScoutTables_Fielding(3, 0), "Fielding is his Achilles' heel.");
    // An index outside a table, too high or negative, gives an empty string and not a null
    // pointer, so callers can print what they get.
    EXPECT_STREQ(ScoutTables_Pitcher(11, 0), "");
    EXPECT_STREQ(ScoutTables_Slugger(0, 8, 0), "");
    EXPECT_STREQ(ScoutTables_Potential(-1), "");
    // The places of prospects: 35 distinct, from the first to the last given.
    std::set<std::string> places(Locations_List, Locations_List + SCOUT_LOCATION_CNT);
    // A set drops duplicates, so equal sizes mean that no place is listed twice.
    EXPECT_EQ(places.size(), size_t(SCOUT_LOCATION_CNT));
    EXPECT_STREQ(Locations_List[0], "San Pedro de Macoris, DR");
    EXPECT_STREQ(Locations_List[SCOUT_LOCATION_CNT - 1], "Sydney, Australia");
}

// The report's kind by the player: one sentence of a group, or the composite.
TEST_F(ScoutTest, ReportKindsByPositionRatingAndPotential)
{
    char aReport[1024];
    Scout_SetScoutingReportBuffer(aReport, sizeof(aReport));
    // The scrub at 59 has a potential 31 higher and still gets a scrub line, while the generated
    // player at 50 gets one for great potential. At 60, a gap of 21 is great potential, 10 is room
    // to grow and 9 leads to the composite. Pitchers go by their rating alone.
    const struct
    {
        const char* pszWhat;
        int iPos, iRating, iPotential, bGenerated;
        char cKind;  // 'P' pitcher row, 'S' scrub, 'G' great potential, 'R' room to grow, 'O'
        int iGroup;
    } aCases[] = {
        {"ace", 1, 97, 97, 0, 'P', 0},
        {"weak arm", 1, 49, 70, 0, 'P', 10},
        {"scrub", 6, 59, 90, 0, 'S', 0},
        {"great potential", 6, 50, 75, 1, 'G', 0},
        {"potential 21 above", 6, 60, 81, 0, 'G', 0},
        {"room to grow", 6, 60, 70, 0, 'R', 0},
        {"potential 9 above", 6, 60, 69, 0, 'O', 6},
        {"star", 6, 95, 95, 0, 'O', 0},
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Veteran("Rollo Tamsin", 2, c.iPos, c.iRating, 27);
        p.s8GEN_POTENTIAL_RATING = int8_t(c.iPotential);
        p.s8GEN_IS_GENERATED_PLAYER = int8_t(c.bGenerated);
        const std::string s = Scout_MakeScoutingReport(&p);
        // Which phrase is used depends on a draw, so the test gathers the whole row and asks that
        // the report be one of them. Potential phrases 0 to 9 mean room to grow and 10 to 19 great
        // potential.
        std::set<std::string> allowed;
        for (int i = 0; i < 12; ++i)
        {
            if (c.cKind == 'P')
                allowed.insert(Said(ScoutTables_Pitcher(c.iGroup, i), p.aGEN_NAME));
            else if (c.cKind == 'S' && i < SCOUT_SCRUB_CNT)
                allowed.insert(Said(ScoutTables_Scrub(i), p.aGEN_NAME));
            else if (c.cKind == 'G' && i < 10)
                allowed.insert(Said(ScoutTables_Potential(10 + i), p.aGEN_NAME));
            else if (c.cKind == 'R' && i < 10)
                allowed.insert(Said(ScoutTables_Potential(i), p.aGEN_NAME));
        }
        if (c.cKind != 'O')
        {
            EXPECT_EQ(allowed.count(s), 1u) << c.pszWhat << ": " << s;
            continue;
        }
        // The composite begins with an overall phrase of the rating's row naming the position.
        bool bOverall = false;
        // rfind from position 0 matches only at the start of the report. The position's name is
        // asked for with the phrase's own index, because the wording may differ from phrase to
        // phrase.
        for (int i = 0; i < SCOUT_OVERALL_CNT; ++i)
            bOverall = bOverall || s.rfind(Said(ScoutTables_Overall(c.iGroup, i), p.aGEN_NAME,
                                                _GetPositionName(&p, i)),
                                           0) == 0;
        EXPECT_TRUE(bOverall) << c.pszWhat << ": " << s;
    }
}

TEST_F(ScoutTest, FieldingPhraseByCatchingAndAllRoundDefence)
{
    char aReport[1024];
    Scout_SetScoutingReportBuffer(aReport, sizeof(aReport));
    // Range, arm and catching must all be above 80 for a defence phrase: 80, 95 and 95 falls back
    // on catching alone. By catching, 90 gives group 0, 80 to 89 group 1 and 45 group 3, while 46
    // to 79 adds no phrase.
    const struct
    {
        int iRange, iArm, iCatching, iGroup;  // -1 defence phrases, 4 none
    } aCases[] = {
        {81, 81, 81, -1}, {80, 95, 95, 0}, {50, 50, 90, 0}, {50, 50, 89, 1},
        {50, 50, 80, 1},  {50, 50, 79, 4}, {50, 50, 46, 4}, {50, 50, 45, 3},
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Veteran("Al Vance", 2, 6, 72, 28);
        p.s8FIELDING_RANGE = int8_t(c.iRange);
        p.s8FIELDING_ARM_STRENGTH = int8_t(c.iArm);
        p.s8FIELDING_CATCHING = int8_t(c.iCatching);
        const std::string s = Scout_MakeScoutingReport(&p);
        int nFound = 0;
        // All the groups are searched and not just the expected one, so a phrase from a wrong
        // group is reported as well.
        for (int g = -1; g < SCOUT_FIELDING_GROUP_CNT; ++g)
            for (int j = 0; j < SCOUT_FIELDING_CNT; ++j)
            {
                const char* pszPhrase = g < 0 ? ScoutTables_Defense(j) : ScoutTables_Fielding(g, j);
                const std::string said = Said(pszPhrase, p.aGEN_NAME, _GetPositionName(&p, j));
                // Each phrase before ends with two blanks.
                const std::string tail = ".  " + said;
                // The lengths are compared first because they are unsigned: a tail longer than the
                // report would wrap the start position to a huge number. The leading full stop and
                // blanks make sure a whole sentence is matched.
                const bool bEnds = s.size() >= tail.size() &&
                                   s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
                if (bEnds)
                {
                    EXPECT_EQ(g, c.iGroup) << c.iCatching << ": " << s;
                    ++nFound;
                }
            }
        // Exactly one phrase may close the report, or none where catching is middling.
        EXPECT_EQ(nFound, c.iGroup == 4 ? 0 : 1) << c.iCatching << ": " << s;
    }
}

TEST_F(ScoutTest, ReportRepeatsForTheSameViewAndStaysInItsBuffer)
{
    char aReport[1024];
    Scout_SetScoutingReportBuffer(aReport, sizeof(aReport));
    // A name full of conversions shows that it is passed as an argument and not used as part of
    // the format.
    Stats_tDBForm p = Veteran("%s%n%d Percy", 2, 6, 72, 28);
    p.s8FIELDING_CATCHING = 95;
    psSetRandomSeedOverride(true, 8);
    const std::string s = Scout_MakeScoutingReport(&p);
    const int iAfter = Rand_rand();
    EXPECT_NE(s.find("%s%n%d Percy"), std::string::npos) << s;  // the name printed as it is
    // Another seed in between shows that the report draws from its own seed and not from the
    // running generator.
    Rand_srand(4);
    EXPECT_EQ(Scout_MakeScoutingReport(&p), s);
    psSetRandomSeedOverride(true, 8);
    Rand_srand(psGetRandomSeed());
    // Like a single look, the report leaves the generator freshly seeded from the clock.
    EXPECT_EQ(Rand_rand(), iAfter);
    // A small buffer holds the start of the report, terminated; nothing past it is touched.
    char aSmall[40];
    std::memset(aSmall, '#', sizeof(aSmall));
    // The size given is 24 of the 40 bytes, so 23 characters and the terminator fit and the last
    // 16 must keep their filler.
    Scout_SetScoutingReportBuffer(aSmall, 24);
    EXPECT_EQ(std::string(Scout_MakeScoutingReport(&p)), s.substr(0, 23));
    for (size_t i = 24; i < sizeof(aSmall); ++i)
        EXPECT_EQ(aSmall[i], '#') << i;
    // Without a buffer, or for nobody, the report is empty.
    Scout_SetScoutingReportBuffer(nullptr, 100);
    // A size of 100 without a buffer must not be believed; the answer is an empty string and not
    // null.
    EXPECT_STREQ(Scout_MakeScoutingReport(&p), "");
    Scout_SetScoutingReportBuffer(aReport, sizeof(aReport));
    EXPECT_STREQ(Scout_MakeScoutingReport(nullptr), "");
}

// The layout by the current font's widths (none without a font): "name:" left-aligned at x 30
// and the grade centred on x 260, pen moves of at most 127 pixels each.
std::string PitchLine(const std::string& name, int iGrade)
{
    const std::string cell = name + ":";
    const std::string grade = std::to_string(iGrade);
    // The braces make a string of two characters, the move code 1 and its distance of 30, and not
    // one character repeated.
    std::string s = {char(1), char(30)};
    s += cell;
    int iPen = 30;
    for (char c : cell)
        iPen += DMV_GetCharacterDWidth(static_cast<unsigned char>(c));
    // The distance runs from the end of the name to the left edge of the centred grade, half the
    // width rounded up. Without a font the widths are 0, so 230 is left and is split into moves of
    // 127 and 103.
    for (int iStep = 260 - iPen - (DMV_GetStringWidth(grade.c_str()) + 1) / 2; iStep != 0;)
    {
        // A move is stored in one signed byte, so longer ones have to be split. The loop stops at
        // 0, which also keeps a zero byte from ending the text early.
        const int iMove = std::clamp(iStep, -128, 127);
        s += {char(1), char(iMove)};
        iStep -= iMove;
    }
    return s + grade + "\n";
}

TEST_F(ScoutTest, PitchListsTheMostThrownFirstAtMostFive)
{
    // The likelihoods of 20, 50 and 30 set the order slider, changeup, fastball. The fastball has
    // the best grade and still comes last, so sorting by grade would fail.
    Stats_tDBForm arm = Veteran("Arm", 2, 1, 70, 28);
    arm.s8PITCH_FASTBALL_LIKELYHOOD = 20;
    arm.s8PITCH_FASTBALL_CONTROL = 60;
    arm.s8PITCH_FASTBALL_MOVEMENT = 30;
    arm.s8PITCH_FASTBALL_SPEED = 90;
    arm.s8PITCH_SLIDER_LIKELYHOOD = 50;
    arm.s8PITCH_SLIDER_CONTROL = 40;
    arm.s8PITCH_SLIDER_MOVEMENT = 70;
    arm.s8PITCH_CHANGEUP_LIKELYHOOD = 30;
    arm.s8PITCH_CHANGEUP_CONTROL = 81;
    arm.s8PITCH_CHANGEUP_MOVEMENT = 10;
    ASSERT_TRUE(Load(FileOf({arm})));
    // A league of one: its bounds are his own, so the unit attributes are his ratings / 100.
    Stats_InitNormalizers();
    // A reference to the loaded record, so the pitches added further down are seen by the next
    // listing.
    Stats_tDBForm& p = *Stats_GetPlayerByIndex(0);
    // The text already there has to survive: the listing is added to the end of the buffer. The
    // later calls therefore empty it first.
    char aList[512] = "start:";
    Scout_PrintPitchRatings(&p, aList, sizeof(aList));
    // Slider 0.5 + 50 x 1.1 = 55; changeup 0.5 + 50 x 0.91 = 46; fastball 0.5 + 100 x 1.8 / 3
    // = 60, each cut toward zero.
    EXPECT_EQ(std::string(aList), "start:" + PitchLine("Slider", 55) + PitchLine("Changeup", 46) +
                                      PitchLine("Fastball", 60));
    // Six pitches thrown: the five most thrown.
    p.s8PITCH_CURVE_LIKELYHOOD = 5;
    // The sinker at 4 is the fifth most thrown and stays in; the cutter at 3 is sixth and drops
    // out.
    p.s8PITCH_SINKER_LIKELYHOOD = 4;
    p.s8PITCH_CUTTER_LIKELYHOOD = 3;
    aList[0] = '\0';
    Scout_PrintPitchRatings(&p, aList, sizeof(aList));
    const std::string s = aList;
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 5);
    EXPECT_NE(s.find("Sinker"), std::string::npos);
    EXPECT_EQ(s.find("Cutter"), std::string::npos);
    // A small buffer is cut and terminated.
    char aSmall[32];
    std::memset(aSmall, '#', sizeof(aSmall));
    aSmall[0] = '\0';
    Scout_PrintPitchRatings(&p, aSmall, 16);
    // Of the 16 bytes given, 15 hold text and the last the terminator; the rest of the array must
    // stay untouched.
    EXPECT_EQ(std::strlen(aSmall), 15u);
    for (size_t i = 16; i < sizeof(aSmall); ++i)
        EXPECT_EQ(aSmall[i], '#') << i;
}

// ---- prospects ----

class ProspectTest : public ScoutTest
{
public:
    void SetUp() override
    {
        ScoutTest::SetUp();
        // The prompt is recognised by a name in the call log, so entries from setting up must not
        // be there when a test starts.
        CallLog_Clear();
    }

    static int Prompts()
    {
        // This tells whether the prompt was logged at all, not how often, so a loop has to clear
        // the log before each look.
        return CallLog_Contains("_AddProspect_DialogCallback") ? 1 : 0;
    }
};

TEST_F(ProspectTest, NoAttentionNoFreeAgentOrNoScoutFindsNobody)
{
    std::vector<Stats_tDBForm> players;
    // Pitchers and fielders take turns, all of them on club 4, so there is no free agent to turn
    // into a prospect.
    for (int i = 0; i < 20; ++i)
        players.push_back(MakePlayer(i + 1, 4, i % 2 == 0 ? 1 : 6));
    ASSERT_TRUE(Load(FileOf(players)));
    ASSERT_NE(FranchiseTest_Start(2003, 3), nullptr);
    Coach_tDBForm s = Scout("Away", 3, 100, 100);
    // The helper gives each kind of attention 25, so all four are set back to 0 by hand for this
    // case.
    s.s8SCOUT_OWN_TEAM = s.s8SCOUT_OTHER_TEAM = s.s8SCOUT_ROOKIES = s.s8SCOUT_FOREIGN = 0;
    ASSERT_TRUE(LoadCoaches({s}));
    Scout_SetScoutingOn(1);
    // Every draw 0: always below the chance, if there is any.
    std::vector<int> zeros(64, 0);
    Rand_SetScript(zeros.data(), int(zeros.size()));
    Scout_LookForProspect();
    EXPECT_EQ(Rand_ScriptLeft(), 64);  // zero attention: no draw at all
    // Attention abroad but no free agent: the search stops after its first draw of n.
    Coach_GetCoachByInx(0)->s8SCOUT_FOREIGN = 100;
    Rand_SetScript(zeros.data(), int(zeros.size()));
    Scout_LookForProspect();
    // Two of the 64 draws are gone: one that decides whether a prospect turns up and the first one
    // of the search.
    EXPECT_EQ(Rand_ScriptLeft(), 62);
    EXPECT_EQ(Prompts(), 0);
    // Scouting off: no draw.
    Scout_SetScoutingOn(0);
    Rand_SetScript(zeros.data(), int(zeros.size()));
    Scout_LookForProspect();
    EXPECT_EQ(Rand_ScriptLeft(), 64);
    // The script is dropped before the vector it was given goes out of scope.
    Rand_SetScript(nullptr, 0);
}

TEST_F(ProspectTest, AScoutOfSixtyAQuarterAbroadFindsOneOrTwoASeason)
{
    LoadSampleLeague();
    int nFound = 0;
    // Ten seeds stand for ten seasons. Franchise and scout are set up anew for each, so nothing
    // found in one season carries over.
    for (uint32_t iSeed = 1; iSeed <= 10; ++iSeed)
    {
        ASSERT_NE(FranchiseTest_Start(2003, 3, 162), nullptr);
        ASSERT_TRUE(LoadCoaches({Scout("Globetrotter", 3, 60, 60)}));
        Scout_SetScoutingOn(1);
        Rand_srand(iSeed);
        for (int iGame = 0; iGame < 162; ++iGame)
        {
            // Cleared before each game, or one prompt would be counted again in all the games
            // after it.
            CallLog_Clear();
            Scout_LookForProspect();
            if (Prompts() == 0)
                continue;
            ++nFound;
            // The prospect as the user's scout saw him, and the free agent he would replace. He
            // is named after the look, and the scout's error draws on the name: the look was
            // under the free agent's name.
            ASSERT_NE(_SpecialPlayerGuru.pStats, nullptr);
            Stats_tDBForm seen = _SpecialPlayerGuru.tStats;
            // Works on a copy, so the stored prospect keeps his new name while the view is
            // repeated with the seed used at the time.
            std::memcpy(seen.aGEN_NAME, _SpecialPlayerGuru.pStats->aGEN_NAME,
                        sizeof seen.aGEN_NAME);
            EXPECT_GE(Scout_DispPotentialRating(&seen), 71);
            // The free agent is still unsigned, because the replacement waits for the user's
            // answer to the dialog.
            EXPECT_EQ(_SpecialPlayerGuru.pStats->s8GEN_TEAMINX, -1);
            EXPECT_LT(_SpecialPlayerGuru.tStats.s8GEN_AGE, 30);
            EXPECT_GE(_SpecialPlayerGuru.tStats.s8GEN_POTENTIAL, 6);
            EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeVerify_Dialog);
            // The open prompt is closed without an answer, so the next look starts with no dialog
            // in the way.
            dialog_RudelyKill(0);
        }
    }
    RecordProperty("prospects", nFound);
    // One or two prospects a season over ten seasons make 10 to 20. The seeds are fixed, so the
    // count does not change from run to run.
    EXPECT_GE(nFound, 10);
    EXPECT_LE(nFound, 20);
}
}  // namespace
