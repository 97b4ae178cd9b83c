// The franchise record: its queries with and without a franchise, the checks of a reloaded
// record, a new franchise and the year change.

#include <cstring>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/core/save/SaveGame.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season_screens/FranchiseScreens.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "tests/season/SeasonFixture.h"

namespace
{
// The persistent block for the whole test program: the season module keeps pointers into it.
void* _BlockAlloc(const char*, uint32_t u32Size, uint32_t u32Align)
{
    // Static, so the block outlives the fixture that asked for it. There is a single arena, so a
    // further call clears it and may move it: a block from an earlier call must not be used after
    // that.
    static std::vector<uint8_t> arena;
    // The extra u32Align bytes leave room to move the start forward to an aligned address without
    // running past the end.
    arena.assign(u32Size + u32Align, 0);
    const uintptr_t u = reinterpret_cast<uintptr_t>(arena.data());
    // The outer remainder handles a start that is already aligned. With an alignment of 16, an
    // address 4 past a boundary moves by 12, while one on the boundary gives 16 % 16 = 0. The
    // alignment must not be 0.
    return arena.data() + ((u32Align - u % u32Align) % u32Align);
}
}  // namespace

// Runs the franchise record inside a real save block, as the game keeps it, so that creation,
// reload and year change work on the memory they would use in play. SetUp obtains the block,
// reserves the mode area in it and tells the shell settings where it lies; without that the
// franchise would have no storage. NewFranchise() then builds a record from players loaded
// beforehand, and the tests change the live record or the player rows and call one step. TearDown
// puts back the globals that the settings, the budget rule and the filing date live in.
class FranchiseTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        // The allocator has to be in place before SaveGame_Init asks it for the block, and the
        // mode area can be reserved only after that.
        SaveGame_SetBlockAllocator(_BlockAlloc);
        unsigned char* pBlock = SaveGame_Init();
        ASSERT_NE(pBlock, nullptr);
        unsigned char* pMode = SaveGame_GetStickyRam("Game Mode Ram", Franchise_Init());
        // Stored as a distance from the start of the block and not as an address, which would not
        // fit 32 bits on a 64-bit machine.
        Preg_ShellGameSettings.pModeRam = static_cast<uint32_t>(pMode - pBlock);
        Preg_ShellGameSettings.iSizeOfModeRam = sizeof(Franchise_tFranchise);
        _startOfFreeAgentFilings = FRANCHISE_FIRST_FILING_DATE;
    }

    void TearDown() override
    {
        SaveGame_SetBlockAllocator(nullptr);
        Preg_ShellGameSettings.pModeRam = 0;
        Preg_ShellGameSettings.iSizeOfModeRam = 0;
        // A new franchise can leave its mark on this global rule, so it goes back to -1 for
        // whichever test comes next.
        LEAGUE_BUDGETSRule.iChoiceValue = -1;
        _startOfFreeAgentFilings = FRANCHISE_FIRST_FILING_DATE;
        SeasonTest::TearDown();
    }

    // A 20-game franchise with the user's club 3.
    Franchise_tFranchise* NewFranchise(int bRandomizePotential = 0, int iFantasyDraft = 0)
    {
        // The flags are positional, and only the last one varies between tests: it tells whether
        // the start draws new potentials or keeps the loaded ones.
        const Franchise_tFranchiseChoices fc = {0, 0, 0, 1,
                                                static_cast<int8_t>(bRandomizePotential)};
        Season_tSeasonChoices sc = Choices(1);
        sc.iFantasyDraft = static_cast<int8_t>(iFantasyDraft);
        if (!_NewFranchise(&fc, &sc))
            return nullptr;
        Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
        // The club is set on the finished record. The pointer returned is the live record in the
        // mode area, so writes through it count; it is null when creation fails, and callers
        // assert on that.
        f->team.iTeamInx = 3;
        return f;
    }

    static Stats_tDBForm Paid(int iID, int iTeam, int iSalary, int iYears)
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, 2);
        p.s16GEN_SALARY = static_cast<int16_t>(iSalary);
        p.s8GEN_CONTRACT_LENGTH = static_cast<int8_t>(iYears);
        p.s8GEN_AGE = 25;
        // One potential for everyone, so a test can tell at once whether the start kept the
        // potentials or drew new ones.
        p.s8GEN_POTENTIAL = 7;
        return p;
    }
};

TEST_F(FranchiseTest, QueriesFallBackOutsideTheFranchise)
{
    // Set before the queries so that the 12 expected from Franchise_GetTeam() can be recognised as
    // the season's current club, which it falls back on without a franchise.
    Season_SetCurrentTeam(0, 12);
    EXPECT_FALSE(Franchise_IsFranchiseMode());
    EXPECT_EQ(Franchise_GetCurrentFranchise(), nullptr);
    EXPECT_EQ(Franchise_GetYear(), 2003);
    EXPECT_TRUE(Franchise_IsFirstYear());
    EXPECT_EQ(Franchise_GetTeam(), 12);
    EXPECT_EQ(Franchise_GetSeasonLength(), 0);
    EXPECT_EQ(Franchise_GetMedallionWinner(0, 0), 255);
    EXPECT_EQ(Franchise_GetHallOfFameCnt(), 0);
    EXPECT_EQ(Franchise_GetHallOfFameRecord(0), nullptr);

    Franchise_tFranchise* f = FranchiseTest_Use(2004, 7);
    f->iTeamMedallions[2][1] = 9;
    f->iNumHallOfFame = 1;
    EXPECT_EQ(Franchise_GetYear(), 2004);
    EXPECT_FALSE(Franchise_IsFirstYear());
    EXPECT_EQ(Franchise_GetTeam(), 7);
    EXPECT_EQ(Franchise_GetMedallionWinner(2, 1), 9);
    // One step outside on each side of both indexes: awards run from 0 to 17 and places from 0 to
    // 5. A refused index gives 255, the same answer as an award without a winner.
    for (auto [iAward, i] : {std::pair{-1, 0}, {18, 0}, {0, -1}, {0, 6}})
        EXPECT_EQ(Franchise_GetMedallionWinner(iAward, i), 255) << iAward << " " << i;
    // With one man inducted, index 0 alone is valid. The pointer is into the record itself, not to
    // a copy.
    EXPECT_EQ(Franchise_GetHallOfFameRecord(0), &f->aHallOfFame[0]);
    EXPECT_EQ(Franchise_GetHallOfFameRecord(1), nullptr);
    EXPECT_EQ(Franchise_GetHallOfFameRecord(-1), nullptr);
}

TEST_F(FranchiseTest, ReloadRefusesARecordNoRunCouldWrite)
{
    ASSERT_TRUE(Load({Paid(1, 3, 5, 2)}));
    ASSERT_NE(NewFranchise(), nullptr);
    // A full copy of a record known to load. Each case starts from it, so a refusal can only come
    // from the one field that the case spoils.
    const Franchise_tFranchise good = *Franchise_GetCurrentFranchise();
    struct Case
    {
        const char* pszWhat;
        void (*spoil)(Franchise_tFranchise*);
    };
    // Most cases lie one step outside the allowed range. The medallion case uses the last place of
    // the last row, so a check that stopped short of the end of the table would miss it.
    const Case aCases[] = {
        {"year before the first", [](Franchise_tFranchise* f) { f->iYear = 2002; }},
        {"year past the last", [](Franchise_tFranchise* f) { f->iYear = 2203; }},
        {"club 30", [](Franchise_tFranchise* f) { f->team.iTeamInx = 30; }},
        {"club -1", [](Franchise_tFranchise* f) { f->team.iTeamInx = -1; }},
        {"101 inducted", [](Franchise_tFranchise* f) { f->iNumHallOfFame = 101; }},
        {"ring index -1", [](Franchise_tFranchise* f) { f->iHallOfFameIndex = -1; }},
        {"medallion club 30", [](Franchise_tFranchise* f) { f->iTeamMedallions[17][5] = 30; }},
        {"choice 2", [](Franchise_tFranchise* f) { f->choices.bScoutsOn = 2; }},
        {"unterminated name",
         [](Franchise_tFranchise* f)
         {
             // The count must be 1 first, so that the entry with the unterminated name is one in
             // use.
             f->iNumHallOfFame = 1;
             std::memset(f->aHallOfFame[0].aName, 'x', sizeof(f->aHallOfFame[0].aName));
         }},
        {"season schedule length", [](Franchise_tFranchise* f) { f->season.iScheduleLength = -1; }},
    };
    for (const Case& c : aCases)
    {
        // Works in each round because the previous one ended by reloading the good record. A
        // refused reload leaves no current franchise, though the memory behind f stays valid.
        Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
        ASSERT_NE(f, nullptr) << c.pszWhat;
        *f = good;
        c.spoil(f);
        EXPECT_FALSE(Franchise_Reload(f)) << c.pszWhat;
        EXPECT_EQ(Franchise_GetCurrentFranchise(), nullptr) << c.pszWhat;
        *f = good;
        ASSERT_TRUE(Franchise_Reload(f)) << c.pszWhat;
    }
    // A reload also restores the season module: its current club is the franchise's, and its
    // current season is the one inside the record, not a copy.
    EXPECT_EQ(Season_GetCurrentTeam(0), 3);
    EXPECT_EQ(Season_GetCurrentSeason(), &Franchise_GetCurrentFranchise()->season);
}

TEST_F(FranchiseTest, NewFranchiseStartsItsClubsAndPlayers)
{
    // Starting a franchise releases the non-players, so he is expected back as a free agent.
    Stats_tDBForm nonPlayer = Paid(2, STATS_TEAM_NONE, 0, 0);
    Stats_tDBForm minor = Paid(3, 3, 1, 2);
    minor.s8GEN_LEAGUE_DESIGNATION = 0;
    Stats_tDBForm pitcher = Paid(4, 3, 30, 2);
    pitcher.s8GEN_POSITION = 1;
    pitcher.s8GEN_RATING = 92;
    pitcher.cPITCH_SUGGESTED_ROLE = 'S';
    // A leftover value that the start has to clear, like the cash given to club 3 below.
    pitcher.s32GEN_FUTURESALARY = 44;
    ASSERT_TRUE(Load({Paid(1, 3, 20, 2), nonPlayer, minor, pitcher}));
    Stats_pTeamDB[3].fGEN_CASH_ON_HAND = 90.0f;
    Franchise_tFranchise* f = NewFranchise();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Preg_ShellGameSettings.nGameType, Preg_Franchise_GameType);
    EXPECT_EQ(f->iYear, 2003);
    EXPECT_EQ(Season_GetCurrentSeason(), &f->season);
    EXPECT_EQ(Player(2)->s8GEN_TEAMINX, STATS_TEAM_FREE_AGENT);
    EXPECT_EQ(Player(4)->s16GEN_VALUE, 54);
    EXPECT_EQ(Player(4)->s32GEN_FUTURESALARY, 0);
    EXPECT_EQ(Player(3)->s16GEN_SALARY, 0);    // no fantasy draft: minor leaguers unpaid
    EXPECT_EQ(Player(1)->s8GEN_POTENTIAL, 7);  // potentials kept
    EXPECT_GE(Player(1)->s8GEN_PEAK2, Player(1)->s8GEN_PEAK1);
    EXPECT_EQ(Player(1)->s8GEN_ARCHTYPE, 2);
    EXPECT_EQ(f->choices.bFinancesOn, 1);
    // Standard budgets: the payroll (minor leaguer still paid then) plus 25 to 75; cash cleared.
    const int iBudget = Stats_pTeamDB[3].s16GEN_EXPECTED_INCOME;
    // The payroll is 20 + 1 + 30 = 51, so the budget lies between 76 and 126. The 1 of the minor
    // leaguer counts although his salary reads 0 by now: budgets are set before his pay is
    // removed, and swapping the two steps would change them.
    EXPECT_GE(iBudget, 20 + 1 + 30 + 25);
    EXPECT_LE(iBudget, 20 + 1 + 30 + 75);
    EXPECT_EQ(Stats_pTeamDB[3].fGEN_CASH_ON_HAND, 0.0f);
}

TEST_F(FranchiseTest, RandomizedPotentialsFollowTheGradeShares)
{
    // The pairs sit on both sides of the steps. Draws 0 to 10 give grade 1, which is 11 in 100; 83
    // to 88 give grade 10, 89 to 94 grade 11, and 95 to 99 grade 12, which is 5 in 100.
    const std::pair<int, int> aDraws[] = {{0, 1},   {10, 1},  {11, 2},  {50, 5},
                                          {51, 6},  {82, 9},  {83, 10}, {88, 10},
                                          {89, 11}, {94, 11}, {95, 12}, {99, 12}};
    for (auto [r, iGrade] : aDraws)
        EXPECT_EQ(Franchise_PotentialFromDraw(r), iGrade) << r;
    std::vector<Stats_tDBForm> v;
    for (int i = 0; i < 400; ++i)
        v.push_back(Paid(i + 1, i % 30, 5, 2));
    ASSERT_TRUE(Load(v));
    // Every player's projection reseeds the generator: from the clock they would all draw alike
    // within one millisecond, so the run's seeds follow a sequence here.
    psSetRandomSeedOverride(true, 5);
    ASSERT_NE(NewFranchise(1), nullptr);
    psSetRandomSeedOverride(false, 0);
    // Grades run from 1 to 12; slot 0 is there to catch a player left without a grade. Of 400
    // players about 44 should have grade 1 and 20 grade 12, a gap wide enough for a comparison
    // without exact counts.
    int anGrade[13] = {};
    for (int i = 0; i < 400; ++i)
        ++anGrade[Player(i + 1)->s8GEN_POTENTIAL];
    EXPECT_EQ(anGrade[0], 0);
    EXPECT_GT(anGrade[1], anGrade[12]);  // 11 % against 5 %
    // All 400 were loaded with potential 7, so a full slot 7 would mean that nothing was drawn.
    EXPECT_LT(anGrade[7], 400);
}

TEST_F(FranchiseTest, YearChangeAgesPaysAndReleases)
{
    Stats_tDBForm freeAgent = Paid(2, STATS_TEAM_FREE_AGENT, 0, 0);
    Stats_tDBForm created = Paid(3, STATS_TEAM_CREATED, 0, 0);
    // Two contracts in their last year, one paid 8 and one paid 0. Only the paid one runs out.
    Stats_tDBForm ending = Paid(4, 3, 8, 1);
    Stats_tDBForm unpaid = Paid(5, 3, 0, 1);
    unpaid.s8GEN_LEAGUE_DESIGNATION = 0;
    unpaid.s8GEN_AGE = 22;  // too young for a minor leaguer to retire
    std::vector<Stats_tDBForm> v = {Paid(1, 3, 5, 3), freeAgent, created, ending, unpaid};
    // A full pool of young non-players (set aside below, after the start has freed them): no
    // free agent is set aside and none of them retires.
    for (int i = 0; i < 150; ++i)
    {
        Stats_tDBForm p = Paid(100 + i, STATS_TEAM_FREE_AGENT, 0, 0);
        p.s8GEN_AGE = 20;
        p.s8GEN_LEAGUE_DESIGNATION = 0;
        v.push_back(p);
    }
    ASSERT_TRUE(Load(v));
    Franchise_tFranchise* f = NewFranchise(0, 3);
    ASSERT_NE(f, nullptr);
    // A copy, because the year change rebuilds the schedule in place and the home and away check
    // at the end needs the first year's pairing.
    const Season_tMatchup first = f->season.aSchedule[0];
    // Has to wait until after NewFranchise(), which turns non-players into free agents.
    Player(3)->s8GEN_TEAMINX = STATS_TEAM_NONE;  // set aside after the start, as a retiree is
    for (int i = 0; i < 150; ++i)
        Player(100 + i)->s8GEN_TEAMINX = STATS_TEAM_NONE;

    ASSERT_TRUE(Franchise_StartNewSeason());
    EXPECT_EQ(f->iYear, 2004);
    EXPECT_EQ(Player(1)->s8GEN_AGE, 26);
    EXPECT_EQ(Player(2)->s8GEN_AGE, 26);  // a free agent ages too
    EXPECT_EQ(Player(3)->s8GEN_AGE, 25);  // a non-player does not
    EXPECT_EQ(Player(1)->s8GEN_TEAMINX, 3);
    EXPECT_EQ(Player(1)->s8GEN_CONTRACT_LENGTH, 2);
    EXPECT_EQ(Player(5)->s8GEN_TEAMINX, 3);  // salary 0 never ends
    EXPECT_EQ(Player(5)->s8GEN_CONTRACT_LENGTH, 1);
    // His last year is used up, so he leaves the club as a free agent and drops out of the major
    // league roster.
    EXPECT_EQ(Player(4)->s8GEN_TEAMINX, STATS_TEAM_FREE_AGENT);
    EXPECT_EQ(Player(4)->s8GEN_LEAGUE_DESIGNATION, 0);
    // Everyone developed carries his formula rating and, short of peak 1, the projection to it.
    for (int iID : {1, 2, 4, 5})
    {
        Stats_tDBForm* p = Player(iID);
        EXPECT_EQ(p->s8GEN_RATING, LifeLine_CalculateBatterRating(p)) << iID;
        // Guards the projection below: the years to the first peak must be positive for it to
        // apply.
        ASSERT_LT(p->s8GEN_AGE, p->s8GEN_PEAK1) << iID;
        EXPECT_EQ(p->s8GEN_POTENTIAL_RATING,
                  Lifeline_GetFutureRating(p, p->s8GEN_PEAK1 - p->s8GEN_AGE))
            << iID;
    }
    // The news of his filing is dated the filing date as it stands after any move, for his club.
    std::vector<Season_tNews> aFree;
    // Gathered before the loop below starts further seasons, whose own filings could add to the
    // list. One item is expected, for player 4; the unpaid player 5 did not file.
    for (const Season_tNews& n : SeasonTest_News())
        if (n.iType == Season_kNews_Free)
            aFree.push_back(n);
    ASSERT_EQ(aFree.size(), 1u);
    EXPECT_EQ(aFree[0].iPlayerID, 4);
    EXPECT_EQ(aFree[0].iTeamInx, 3);
    EXPECT_EQ(aFree[0].iMonth, _startOfFreeAgentFilings.iMonth);
    EXPECT_EQ(aFree[0].iDay, _startOfFreeAgentFilings.iDay);
    // The fantasy draft is remembered but the new season was built without it.
    EXPECT_EQ(f->season.choices.iFantasyDraft, 3);
    EXPECT_EQ(_seasonCBHInfo.iFantasyDraft, 0);
    // Home and away swap in 2004 and 2006, not in 2005.
    const struct
    {
        int iYear;
        bool bFlipped;
    } aYears[] = {{2004, true}, {2005, false}, {2006, true}};
    for (const auto& y : aYears)
    {
        // The first row finds 2004 already reached and starts nothing. The other rows move on by
        // one season, so the years have to be listed without gaps.
        if (f->iYear < y.iYear)
        {
            ASSERT_TRUE(Franchise_StartNewSeason());
        }
        ASSERT_EQ(f->iYear, y.iYear);
        EXPECT_EQ(f->season.aSchedule[0].iHomeTeam, y.bFlipped ? first.iVisitTeam : first.iHomeTeam)
            << y.iYear;
    }
}

TEST_F(FranchiseTest, FilingDateMovesUpToTheThirtieth)
{
    // Only the day is set; the month stays as SetUp left it. The day moves on by one per call and
    // then holds: 28, 29, 30, 30, so the date does not slip out of its month.
    _startOfFreeAgentFilings.iDay = 28;
    for (int iExpected : {29, 30, 30})
    {
        _SetNewFreeAgentFilingDate();
        EXPECT_EQ(_startOfFreeAgentFilings.iDay, iExpected);
    }
    EXPECT_EQ(_startOfFreeAgentFilings.iMonth, 10);
}
