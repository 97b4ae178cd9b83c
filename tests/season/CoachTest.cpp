// The coach database and staffs: loading and refusing files, searches, field access, sorts,
// salaries and contract wishes, hiring, firing, filling staffs and the coaching switch.

#include <algorithm>
#include <cmath>

#include "src/season/Coach.h"
#include "tests/season/CoachFixture.h"

// Builds small coach files in memory, loads them and checks what the database then answers about
// searches, sorts, salaries, contract wishes and staffs. The tests share one database, with
// _coachRecordsGuru and the SearchCriteria lists beside it, so each loads its own coaches and sets
// the list values it needs before searching. Coaches are reached by index, by club and type or
// through a criteria list, and changes are made in place through the returned pointers. Budgets,
// contract wishes and the filling of staffs also depend on the franchise, which has to be set up
// or ended before those calls. The first test spoils a good file in five ways.
TEST_F(CoachTest, BadFilesLeaveCoachingOffAndOddClubsReadAsFree)
{
    UseFranchise(SEASON_FIRST_YEAR, 0);
    ASSERT_TRUE(LoadCoaches({MakeCoach("Al Ames", 'H', 2), MakeCoach("Bo Bell", 'B', 2)}));
    // Each case spoils a fresh copy of this image, so the damage does not add up.
    const std::vector<uint8_t> good = m_coachFile;
    struct
    {
        const char* pszWhat;
        // The spoilers rely on the layout of the image: a 12-byte header with the count in bytes 8
        // and 9, low byte first, then 64 bytes for each record. The unterminated name is 18
        // letters written from 12 + 64 = 76, the start of the second record.
        void (*pfnSpoil)(std::vector<uint8_t>&);
    } const aCases[] = {
        {"shorter than a header", [](std::vector<uint8_t>& f) { f.resize(11); }},
        {"count beyond the size", [](std::vector<uint8_t>& f) { f[8] = 3; }},
        {"a record cut short", [](std::vector<uint8_t>& f) { f.pop_back(); }},
        {"name not terminated", [](std::vector<uint8_t>& f)
         { std::fill(f.begin() + 12 + 64, f.begin() + 12 + 64 + 18, uint8_t('x')); }},
        {"more than 1,000 records",
         [](std::vector<uint8_t>& f)
         {
             // The size is made to fit 1,001 whole records, so that only the limit on the count
             // can refuse the file. The count is stored as 233 and 3: 3 x 256 + 233 = 1001.
             f.resize(12 + 64 * 1001, 0);
             f[8] = 1001 & 0xFF;
             f[9] = 1001 >> 8;
         }},
    };
    for (const auto& c : aCases)
    {
        m_coachFile = good;
        c.pfnSpoil(m_coachFile);
        EXPECT_FALSE(
            Coach_InitFromImage(m_coachFile.data(), static_cast<uint32_t>(m_coachFile.size())))
            << c.pszWhat;
        // The first case follows a successful load, so these empty answers also show that a
        // refused file does not leave the earlier coaches in place.
        EXPECT_EQ(Coach_GetCoachCnt(), 0) << c.pszWhat;
        EXPECT_EQ(Coach_GetDataBase(), nullptr) << c.pszWhat;
        EXPECT_EQ(Coach_IsCoachingOn(), 0) << c.pszWhat;
        EXPECT_EQ(Coach_GetCoach(2, _kHeadCoach), nullptr) << c.pszWhat;
    }

    // A club outside -1..29 is read as free; an unknown staff letter never staffs a club.
    ASSERT_TRUE(LoadCoaches({MakeCoach("Cy Cole", 'H', 45), MakeCoach("Di Dunn", 'H', -7),
                             MakeCoach("Ed Eng", 'X', -1)}));
    EXPECT_EQ(Coach_IsCoachingOn(), 1);
    EXPECT_EQ(Coach_GetCoachByInx(0)->s8GEN_TEAMINX, -1);
    EXPECT_EQ(Coach_GetCoachByInx(1)->s8GEN_TEAMINX, -1);
    // The argument 1 includes the user's own club 0. The free head coaches go out in list order,
    // Cy Cole to club 0 and Di Dunn to club 1, while the X coach fits no slot.
    Coaches_FillCoachingStaffs(1);
    EXPECT_EQ(Coach_GetCoachByInx(2)->s8GEN_TEAMINX, -1);
    EXPECT_EQ(_GetCoachRating(Coach_GetCoachByInx(2)), 0);
    EXPECT_STREQ(Coach_GetCoach(0, _kHeadCoach)->aGEN_NAME, "Cy Cole");
    EXPECT_STREQ(Coach_GetCoach(1, _kHeadCoach)->aGEN_NAME, "Di Dunn");
}

// The salary is a tenth of the two ratings' sum with the fraction dropped, then halved for M or
// cut to three quarters for S, dropped to a whole number again and never below 1. For S with 30
// and 30 this is 60 / 10 = 6, then 4.5, so 4.
TEST_F(CoachTest, SalaryByTypeAndRatings)
{
    struct
    {
        char cType;
        int iPitch, iHit, iWant;
    } const aCases[] = {
        {'H', 5, 4, 1},  // ratings summing to 9 still earn 1
        {'B', 0, 0, 1},   {'P', -60, -40, 1}, {'H', 40, 45, 8}, {'M', 40, 45, 4},  // (int)(0.5 x 8)
        {'S', 40, 45, 6},  // (int)(0.75 x 8)
        {'M', 95, 95, 9}, {'S', 95, 95, 14},  {'S', 30, 30, 4}, {'B', 95, 95, 19},
    };
    for (const auto& c : aCases)
    {
        Coach_tDBForm k = MakeCoach("K", c.cType, -1, c.iPitch, c.iHit);
        EXPECT_EQ(Coach_GetSalary(&k), c.iWant) << c.cType << " " << c.iPitch << "+" << c.iHit;
    }
}

TEST_F(CoachTest, SearchesFollowTheListAndSkipMatches)
{
    ASSERT_TRUE(LoadCoaches({MakeCoach("Al", 'H', 3), MakeCoach("Bo", 'B', 3),
                             MakeCoach("Cy", 'H', 3), MakeCoach("Di", 'H', -1)}));
    // Entry 0 holds the club and entry 1 the staff letter, and a coach must match both: Bo is out
    // by his letter and Di by her club.
    SearchCriteria_CoachonTeam[0].nValue = 3;
    SearchCriteria_CoachonTeam[1].nValue = 'H';
    EXPECT_STREQ((*Coach_GetNextCoach(nullptr, SearchCriteria_CoachonTeam, 0))->aGEN_NAME, "Al");
    // The last argument is the number of matches to pass over: 1 skips Al and finds Cy, 2 runs
    // past the last match and gives null.
    EXPECT_STREQ((*Coach_GetNextCoach(nullptr, SearchCriteria_CoachonTeam, 1))->aGEN_NAME, "Cy");
    EXPECT_EQ(Coach_GetNextCoach(nullptr, SearchCriteria_CoachonTeam, 2), nullptr);
    EXPECT_EQ(Names(Coach_GetNextCoach(nullptr, SearchCriteria_CoachonTeam, 0),
                    SearchCriteria_CoachonTeam),
              (std::vector<std::string>{"Al", "Cy"}));
    // Identity 4 is the coach at index 3, so identities count from 1 here. The null key ends the
    // list.
    const Stats_tAccessInfo byID[] = {{Stats_kCoach_ID_Key, 4}, {Stats_kNull_Key, 0}};
    EXPECT_STREQ((*Coach_GetNextCoach(nullptr, byID, 0))->aGEN_NAME, "Di");
    // Keys other than type, club and identity match everybody.
    const Stats_tAccessInfo other[] = {{Stats_kCoachHitRating, 99}, {Stats_kNull_Key, 0}};
    EXPECT_EQ(Names(Coach_GetNextCoach(nullptr, other, 0), other).size(), 4u);

    EXPECT_STREQ(Coach_GetCoach(3, _kHeadCoach)->aGEN_NAME, "Al");
    EXPECT_STREQ(Coach_GetCoach(3, _kBattingCoach)->aGEN_NAME, "Bo");
    // Club 3 has no scout, 5 and -1 are no staff types, and clubs stop at 29. Club -1 answers null
    // even though the free Di carries that value.
    const std::pair<int, int> aNobody[] = {{3, _kScout}, {3, 5}, {3, -1}, {30, 0}, {-1, 0}};
    for (auto [iTeam, iType] : aNobody)
        EXPECT_EQ(Coach_GetCoach(iTeam, iType), nullptr) << iTeam << " " << iType;
    EXPECT_EQ(Coach_GetCoachByInx(-1), nullptr);
    EXPECT_EQ(Coach_GetCoachByInx(4), nullptr);
    EXPECT_STREQ(Coach_GetCoachByInx(3)->aGEN_NAME, "Di");
    EXPECT_EQ(Coach_GetDraftSlot(5), nullptr);
    for (const Coach_tDBForm* a = Coach_GetAverageCoach();
         int b : {a->s8COACH_HITRATING, a->s8GEN_SALARY})
        EXPECT_EQ(b, 0);
}

TEST_F(CoachTest, FieldsByKey)
{
    Coach_tDBForm k = MakeCoach("Gus Gray", 'P', 6, 70, 40);
    k.s8GEN_CONTRACT_LENGTH = 3;
    // Kept different from the rule's (70 + 40) / 10 = 11, so that Stats_kCoachCost, which reads
    // the field, can be told from Stats_kCoachSalaryWanted, which works the salary out.
    k.s8GEN_SALARY = 2;
    ASSERT_TRUE(LoadCoaches({k}));
    Coach_tDBForm* c = Coach_GetCoachByInx(0);
    // The name comes back as a pointer in an integer, which is why the getter's result must be as
    // wide as a pointer.
    EXPECT_STREQ(reinterpret_cast<const char*>(Coach_GetIntFieldByKey(c, Stats_kCoachName_Key)),
                 "Gus Gray");
    struct
    {
        int iKey;
        intptr_t iWant;
    } const aCases[] = {
        {Stats_kCoachScout_Key, 'P'},
        {Stats_kCoachTeamInx_Key, 6},
        {Stats_kCoachHitRating, 40},
        {Stats_kCoachPitchRating, 70},
        {Stats_kCoachContractLength, 3},
        {Stats_kCoachCost, 2},
        {Stats_kCoachSalaryWanted, 11},  // by the salary rule, not the field
        {Stats_kCoach_ID_Key, 0},
        {Stats_kPlayer_Name_Key, 0},
        {Stats_kAll_Key, 0},
    };
    for (const auto& t : aCases)
    {
        EXPECT_EQ(Coach_GetIntFieldByKey(c, t.iKey), t.iWant) << t.iKey;
        if (t.iKey >= Stats_kFirstCoach && t.iKey <= Stats_kCoachSalaryWanted)
        {
            EXPECT_EQ(Coach_GetFloatFieldByKey(c, t.iKey), float(t.iWant)) << t.iKey;
        }
    }
    EXPECT_EQ(Coach_GetIntFieldByKey(nullptr, Stats_kCoachHitRating), 0);
    // A player key reads as 0 on a coach, although Coach_FieldIsAnInt still counts it among the
    // integers.
    EXPECT_EQ(Coach_GetFloatFieldByKey(c, Stats_kPlayer_Rating_Key), 0.0f);
    EXPECT_TRUE(Coach_FieldIsAnInt(Stats_kCoachName_Key));  // shown as text, not as a float
    EXPECT_TRUE(Coach_FieldIsAnInt(Stats_kPlayer_Rating_Key));
    EXPECT_TRUE(Coach_FieldIsAnInt(Stats_kCoachSalaryWanted));
    EXPECT_FALSE(Coach_FieldIsAnInt(Stats_kAll_Key));
}

TEST_F(CoachTest, SortsByNumbersNamesAndLettersBothWays)
{
    ASSERT_TRUE(LoadCoaches({MakeCoach("Mo", 'P', -1, 50, 61), MakeCoach("Al", 'S', -1, 50, 45),
                             MakeCoach("Zed", 'B', -1, 50, 80), MakeCoach("Cy", 'H', -1, 50, 30),
                             MakeCoach("Bo", 'M', -1, 50, 90)}));
    // Walks the whole database through a list that matches everybody, so the names come out in the
    // present sort order.
    auto order = []
    { return Names(Coach_GetNextCoach(nullptr, SearchCriteria_AllSearchCriteria, 0), nullptr); };
    struct
    {
        // Coach_SortByKey puts the largest number first but names from A to Z. Staff letters sort
        // as numbers, so S (83) leads and B (66) comes last. The salaries in the last case follow
        // the rule: Bo, an M with 50 + 90, earns half of 14, which is 7.
        int iKey;
        bool bReverse;
        std::vector<std::string> want;
    } const aCases[] = {
        {Stats_kCoachHitRating, false, {"Bo", "Zed", "Mo", "Al", "Cy"}},
        {Stats_kCoachHitRating, true, {"Cy", "Al", "Mo", "Zed", "Bo"}},
        {Stats_kCoachName_Key, false, {"Al", "Bo", "Cy", "Mo", "Zed"}},
        {Stats_kCoachName_Key, true, {"Zed", "Mo", "Cy", "Bo", "Al"}},
        {Stats_kCoachScout_Key, false, {"Al", "Mo", "Bo", "Cy", "Zed"}},    // S P M H B
        {Stats_kCoachSalaryWanted, true, {"Al", "Bo", "Cy", "Mo", "Zed"}},  // 6 7 8 11 13
    };
    for (const auto& c : aCases)
    {
        if (c.bReverse)
            Coach_SortByKeyReverse(c.iKey);
        else
            Coach_SortByKey(c.iKey);
        EXPECT_EQ(order(), c.want) << c.iKey << (c.bReverse ? " reversed" : "");
        // The key is recorded by both sorts, but not the direction they ran in.
        EXPECT_EQ(_coachRecordsGuru.iSortKey, c.iKey);
    }
    // Searches follow the order of the last sort.
    SearchCriteria_FreeCoaches2[0].nValue = uint32_t(-1);
    EXPECT_STREQ((*Coach_GetNextCoach(nullptr, SearchCriteria_FreeCoaches2, 0))->aGEN_NAME, "Al");
}

TEST_F(CoachTest, YearsWantedAndAskForFactorFromTheNameAndYear)
{
    std::string sHigh(17, '\x80');  // 17 x -128: the sum goes negative
    struct
    {
        const char* pszName;
        // 0 stands for no franchise, and 2003 is then taken as the year. The name's character
        // values are added to the year, so A (65) gives 2068, or 2075 in 2010; the sum is 7
        // higher, and so is the factor in hundredths. A negative sum must still give a usable
        // number of years and factor.
        int iYear;
        int iYears;
        float fFactor;
    } const aCases[] = {
        {"A", 0, 4, 1.22f},               // 2003 + 65 = 2068
        {"A", 2010, 1, 1.29f},            // 2075
        {sHigh.c_str(), 0, 3, 1.13f},     // 2003 - 2176 = -173
        {sHigh.c_str(), 2003, 3, 1.13f},  // the same year in a franchise
    };
    for (const auto& c : aCases)
    {
        // The case before may have left a franchise running, and its year would be used, so the
        // cases without one end it explicitly.
        if (c.iYear != 0)
            UseFranchise(c.iYear, 0);
        else
            FranchiseTest_End();
        Coach_tDBForm k = MakeCoach(c.pszName, 'H', -1);
        EXPECT_EQ(Coach_GetYearsWanted(&k), c.iYears) << c.iYear;
        EXPECT_FLOAT_EQ(Coach_GetAskForFactor(&k), c.fFactor) << c.iYear;
    }
}

TEST_F(CoachTest, FillingStaffsSkipsTheUsersClubUnlessAsked)
{
    UseFranchise(SEASON_FIRST_YEAR, 4, true, false);
    ASSERT_TRUE(LoadCoaches(FreeCoaches(31)));
    Coaches_FillCoachingStaffs(0);
    for (int iTeam = 0; iTeam < 30; ++iTeam)
        for (int iType = 0; iType < _kCoachTypeCnt; ++iType)
        {
            Coach_tDBForm* c = Coach_GetCoach(iTeam, iType);
            // The user's club 4 is skipped because the argument was 0.
            const bool bWant = iTeam != 4 && iType != _kScout;  // scouting is off
            ASSERT_EQ(c != nullptr, bWant) << iTeam << " " << iType;
            if (c == nullptr)
                continue;
            // Hiring sets the salary by the rule and a contract of two or three years.
            EXPECT_EQ(c->s8GEN_SALARY, Coach_GetSalary(c));
            EXPECT_GE(c->s8GEN_CONTRACT_LENGTH, 2);
            EXPECT_LE(c->s8GEN_CONTRACT_LENGTH, 3);
        }
    // The first free coach of each type in list order went to the first club.
    EXPECT_STREQ(Coach_GetCoach(0, _kHeadCoach)->aGEN_NAME, "H0");
    // Club 4 took nobody, so club 5 gets the fifth head coach, H4, and not H5.
    EXPECT_STREQ(Coach_GetCoach(5, _kHeadCoach)->aGEN_NAME, "H4");
    Coaches_FillCoachingStaffs(1);
    // The other 29 clubs took M0 to M28, which leaves M29 as the next in the list.
    EXPECT_STREQ(Coach_GetCoach(4, _kMinorsCoach)->aGEN_NAME, "M29");
    EXPECT_EQ(Coach_GetCoach(4, _kScout), nullptr);
    // With no free coach left of a type the slot stays empty.
    Scout_SetScoutingOn(1);
    // Firing puts a head coach back among the free ones, so the refill is sure to find somebody
    // for club 9, whether him or another.
    Coach_FireCoach(Coach_GetCoach(9, _kHeadCoach));
    Coaches_FillCoachingStaffs(1);
    for (int iTeam = 0; iTeam < 30; ++iTeam)
        EXPECT_NE(Coach_GetCoach(iTeam, _kScout), nullptr) << iTeam;
    EXPECT_NE(Coach_GetCoach(9, _kHeadCoach), nullptr);
}

TEST_F(CoachTest, ReplacementIsTheLastOfTheBestAffordable)
{
    Coach_tDBForm fired = MakeCoach("Old", 'H', 2, 50, 50);
    fired.s8GEN_SALARY = 10;
    // Dee and Eve have the best ratings but cannot be chosen: Dee is a batting coach, and Eve is
    // under contract with club 5.
    ASSERT_TRUE(LoadCoaches({fired, MakeCoach("Ann", 'H', -1, 70, 70),
                             MakeCoach("Ben", 'H', -1, 60, 80), MakeCoach("Cal", 'H', -1, 25, 25),
                             MakeCoach("Dee", 'B', -1, 95, 95), MakeCoach("Eve", 'H', 5, 99, 99)}));
    // Without finances the budget is 999: of Ann and Ben (both 70) the later one.
    EXPECT_STREQ(Coach_FindReplacement(Coach_GetCoachByInx(0))->aGEN_NAME, "Ben");
    // In a franchise the club's remaining budget (income 5 - payroll 10) plus the salary, 5.
    UseFranchise(SEASON_FIRST_YEAR, 0);
    // Cal costs exactly the 5 available, so a salary equal to the budget is still affordable,
    // while Ann and Ben at 140 / 10 = 14 are out of reach.
    Stats_TeamDB_GetTeam(2)->s16GEN_EXPECTED_INCOME = 5;
    EXPECT_STREQ(Coach_FindReplacement(Coach_GetCoachByInx(0))->aGEN_NAME, "Cal");  // salary 5
    // One less leaves 4 - 10 + 10 = 4, below Cal's 5, and the answer is null.
    Stats_TeamDB_GetTeam(2)->s16GEN_EXPECTED_INCOME = 4;
    EXPECT_EQ(Coach_FindReplacement(Coach_GetCoachByInx(0)), nullptr);
}

TEST_F(CoachTest, ResetGivesEvenSharesAndNoBonuses)
{
    Coach_tDBForm k = MakeCoach("Kay", 'P', 3, 80, 70);
    // These values are set so that the reset has something to replace; a record full of zeros
    // would pass the bonus checks without it.
    k.s8PITCHING_VELOCITY = 70;
    k.s8PITCHING_VELOCITY_BONUS = 4;
    k.s8SCOUT_FOREIGN_BONUS = -2;
    k.s8GEN_SALARY = 1;
    k.s8GEN_FUTURESALARY = 9;
    ASSERT_TRUE(LoadCoaches({k, MakeCoach("Lou", 'S', -1, 40, 45)}));
    _InitializeCoachValues();
    for (int i = 0; i < 2; ++i)
    {
        const Coach_tDBForm* c = Coach_GetCoachByInx(i);
        // Reads the shares as one array, which relies on all 17 of them lying next to each other
        // in the record in the order of the groups below. Each group is given as its first index
        // and its length.
        const int8_t* s = &c->s8MANAGER_COACH_TIME;
        // Manager, batting, pitching, minors and scouting shares, each group adding up to 100.
        const int aGroups[][2] = {{0, 4}, {4, 3}, {7, 4}, {11, 2}, {13, 4}};
        for (const auto& g : aGroups)
        {
            int iSum = 0;
            for (int j = g[0]; j < g[0] + g[1]; ++j)
                iSum += s[j];
            EXPECT_EQ(iSum, 100) << i << " group at " << g[0];
        }
        // 100 does not divide by the three batting shares, so contact has 34 and the other two
        // make up 66.
        EXPECT_EQ(c->s8BATTING_CONTACT, 34);
        const int8_t* b = &c->s8MANAGER_STEALING_BONUS;
        // The bonuses too are read as an array of COACH_BONUS_CNT neighbouring fields, so a field
        // put between them would be checked as well.
        EXPECT_TRUE(std::all_of(b, b + COACH_BONUS_CNT, [](int8_t v) { return v == 0; }));
        EXPECT_EQ(c->s8GEN_SALARY, Coach_GetSalary(c));
        EXPECT_EQ(c->s8GEN_FUTURESALARY, 0);
    }
    // The first is (80 + 70) / 10 = 15; the second is a scout with 85, so 0.75 x 8 = 6.
    EXPECT_EQ(Coach_GetCoachByInx(0)->s8GEN_SALARY, 15);
    EXPECT_EQ(Coach_GetCoachByInx(1)->s8GEN_SALARY, 6);
}

TEST_F(CoachTest, SigningFillsTheUsersSlotAndFiringFreesTheCoach)
{
    UseFranchise(SEASON_FIRST_YEAR, 8);
    Coach_tDBForm k = MakeCoach("Ned Nye", 'B', -1, 60, 70);
    // With no contract length set, signing has to fall back on the years the coach wants.
    k.s8GEN_CONTRACT_LENGTH = 0;
    ASSERT_TRUE(LoadCoaches({k, MakeCoach("Oz Orr", 'P', -1)}));
    Coach_tDBForm* c = Coach_GetCoachByInx(0);
    // Selects the user's batting slot before the signing for his own club 8. It stays selected for
    // the next hire, so that one could overwrite the slot if the club were not looked at.
    _coachRecordsGuru.iDraftSlotInx = _kBattingCoach;
    Coach_SignCoach(c, 8);
    EXPECT_EQ(c->s8GEN_TEAMINX, 8);
    EXPECT_EQ(Coach_GetDraftSlot(_kBattingCoach)->pCoach, c);
    EXPECT_EQ(c->s8GEN_CONTRACT_LENGTH, Coach_GetYearsWanted(c));  // no hire without years
    // Another club's hire leaves the user's slots alone.
    Coach_SignCoach(Coach_GetCoachByInx(1), 9);
    EXPECT_EQ(Coach_GetDraftSlot(_kBattingCoach)->pCoach, c);
    EXPECT_EQ(Coach_GetCoach(9, _kPitchingCoach), Coach_GetCoachByInx(1));
    Coach_SignCoach(Coach_GetCoachByInx(1), 30);  // not a club: nothing
    EXPECT_EQ(Coach_GetCoachByInx(1)->s8GEN_TEAMINX, 9);

    // Three stale values that firing must replace: the salary goes back to the rule's (60 + 70) /
    // 10 = 13, the best offer to -1 for none, and the years wanted are worked out again.
    c->s8GEN_SALARY = 2;
    c->s8BEST_OFFER = 7;
    c->s8YEARS_WANTED = 0;
    Coach_FireCoach(c);
    EXPECT_EQ(c->s8GEN_TEAMINX, -1);
    EXPECT_EQ(c->s8BEST_OFFER, -1);
    EXPECT_EQ(c->s8GEN_SALARY, 13);
    EXPECT_EQ(c->s8YEARS_WANTED, Coach_GetYearsWanted(c));
    EXPECT_EQ(Coach_GetCoach(8, _kBattingCoach), nullptr);
}

TEST_F(CoachTest, CoachingIsTheFranchisesChoiceWithCoachesLoaded)
{
    ASSERT_TRUE(LoadCoaches({MakeCoach("Al", 'H', 0)}));
    EXPECT_EQ(Coach_IsCoachingOn(), 0);  // no franchise
    Coach_SetCoachingOn(1);              // nothing to store it in
    // The franchise starts with its coaching choice off, so loaded coaches alone do not switch
    // coaching on.
    Franchise_tFranchise* f = UseFranchise(SEASON_FIRST_YEAR, 0, false);
    EXPECT_EQ(Coach_IsCoachingOn(), 0);
    // The 5 is stored as 1, so the choice stays a plain 0 or 1.
    Coach_SetCoachingOn(5);
    EXPECT_EQ(f->choices.bCoachesOn, 1);
    EXPECT_EQ(Coach_IsCoachingOn(), 1);
    // The franchise's choice is still 1 here, but without loaded coaches the answer is 0: both are
    // needed.
    Coach_Forget();
    EXPECT_EQ(Coach_IsCoachingOn(), 0);
}
