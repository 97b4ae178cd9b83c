// Retirement at the year change: the hall-of-fame score from career totals, retiring one player
// (news, career records, the vote and the ring of 100), the choice of the year's retirees from
// the five heaps, and the recycling of free agents into the non-player pool.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/season/FranchiseRetire.h"
#include "src/season_screens/FranchiseScreens.h"
#include "tests/season/SeasonFixture.h"

namespace
{

// Builds players with chosen ages, ratings and career totals, retires or recycles them, and reads
// the outcome from the player rows, the news and the franchise's hall of fame. SetCareer copies
// one of these structs into a player, and the score computed from it is also the vote percentage
// of an inducted player. The tests climb from the score, through the retirement of one player, to
// the yearly choice that retires many. A double field name holds one total for pitchers and
// another for batters: AB_W is wins for the one and at-bats for the other, so a set of totals
// means something only together with a position.
struct Career
{
    int G = 0, H = 0, AB_W = 0, L_2B = 0, SV_3B = 0, CG_HR = 0, SHO_RBI = 0, ER_R = 0, BB = 0,
        SO = 0, IP_SB = 0;
};

void SetCareer(Stats_tDBForm* p, const Career& c)
{
    // All eleven totals are written, so a field left out of the struct becomes 0 and nothing
    // remains from an earlier career. The fields are 16 bits wide; the largest total used here,
    // 12,000, fits.
    p->s16GEN_CAREER_TOTAL_GAMES = int16_t(c.G);
    p->s16GEN_CAREER_TOTAL_HITS = int16_t(c.H);
    p->s16GEN_CAREER_TOTAL_W_AB = int16_t(c.AB_W);
    p->s16GEN_CAREER_TOTAL_L_2B = int16_t(c.L_2B);
    p->s16GEN_CAREER_TOTAL_SV_3B = int16_t(c.SV_3B);
    p->s16GEN_CAREER_TOTAL_CG_HR = int16_t(c.CG_HR);
    p->s16GEN_CAREER_TOTAL_SHO_RBI = int16_t(c.SHO_RBI);
    p->s16GEN_CAREER_TOTAL_ER_RUNS = int16_t(c.ER_R);
    p->s16GEN_CAREER_TOTAL_BB = int16_t(c.BB);
    p->s16GEN_CAREER_TOTAL_SO = int16_t(c.SO);
    p->s16GEN_CAREER_TOTAL_IP_SB = int16_t(c.IP_SB);
}

// A second baseman worth 57 points: (57 + 25) x 100 / 92 = 89.
Career GreatHitter()
{
    Career c;
    // The rates that follow: 2,400 / 8,000 = .300. The 1,590 singles, 450 doubles, 60 triples and
    // 300 home runs make 3,870 bases, or .483. On base he is (2,400 + 900) / 8,900 = .370. The
    // record test below counts on these figures.
    c.G = 2200, c.H = 2400, c.AB_W = 8000, c.L_2B = 450, c.SV_3B = 60, c.CG_HR = 300;
    c.SHO_RBI = 1100, c.ER_R = 1300, c.BB = 900, c.IP_SB = 250;
    return c;
}

class FranchiseRetireTest : public SeasonTest
{
public:
    void TearDown() override
    {
        // Filing date is a global that one test changes, so it is put back for the tests that
        // follow.
        _startOfFreeAgentFilings = FRANCHISE_FIRST_FILING_DATE;
        SeasonTest::TearDown();
    }

    // A player of the club, healthy, in the majors, age 30, rated 60, peak 2 at 40.
    static Stats_tDBForm Veteran(int iID, int iTeam, int iPos = 4,
                                 const char* pszName = "Old Timer")
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, iPos, pszName);
        p.s8GEN_AGE = 30;
        p.s8GEN_RATING = 60;
        // The second peak at 40 lies well beyond his 30 years, so he does not count as past his
        // peak. A test that wants that lowers s8GEN_PEAK2 itself.
        p.s8GEN_PEAK1 = 35;
        p.s8GEN_PEAK2 = 40;
        // A running contract, different from the retired mark, so Retired() is false until
        // something retires him.
        p.s8GEN_CONTRACT_LENGTH = 2;
        return p;
    }

    static std::vector<Season_tNews> NewsOf(int iType)
    {
        std::vector<Season_tNews> v;
        // Returns copies in the order of the news list, so a test may keep them. It filters by
        // type only; tests with several cases depend on the news of the previous case being gone.
        for (const Season_tNews& n : SeasonTest_News())
            if (n.iType == iType)
                v.push_back(n);
        return v;
    }

    static bool Retired(int iID)
    {
        // Both signs are needed: a plain non-player has STATS_TEAM_NONE too, but not the mark in
        // his contract. The ID must belong to a loaded player, as the pointer is used unchecked.
        const Stats_tDBForm* p = Player(iID);
        return p->s8GEN_TEAMINX == STATS_TEAM_NONE &&
               p->s8GEN_CONTRACT_LENGTH == FRANCHISE_RETIRED_MARK;
    }
};

TEST_F(FranchiseRetireTest, HallOfFameScoreFollowsTheCareerTables)
{
    struct Case
    {
        const char* pszWhat;
        int iPos;
        Career c;
        int iScore;
    };
    auto pitcher = [](int W, int L)
    {
        Career c;
        c.AB_W = W, c.L_2B = L;
        return c;
    };
    auto hitter = [](int H)
    {
        Career c;
        // Hits stay far below a .200 average, so the 1,649 and 1,650 cases differ by the hit
        // points alone.
        c.H = H, c.AB_W = 10000;  // an average of .164 or so: no rate points
        return c;
    };
    Career ace;  // 20 + 11 + 7 + 5 (ERA 2.9) + 0 (K) + 5 + 6 + 3 + 0 + 2 = 59
    // The earned run average is 1,450 x 9 / 4,500 = 2.90. The raw 59 becomes (59 + 25) x 100 / 92
    // = 91.3, cut to 91.
    ace.AB_W = 300, ace.L_2B = 150, ace.SO = 1100, ace.IP_SB = 4500, ace.BB = 1200;
    ace.H = 4000, ace.ER_R = 1450, ace.CG_HR = 250, ace.SHO_RBI = 60;
    Career raw44;  // 25 + 5 + 5 + 5 + 4; walks, hits and runs too many for their points
    // 350 wins against 350 losses is an even .500, which earns no share points, so the other
    // totals carry the score. (44 + 25) x 100 / 92 is exactly 75.
    raw44.AB_W = 350, raw44.L_2B = 350, raw44.SHO_RBI = 150, raw44.CG_HR = 700, raw44.IP_SB = 6000;
    raw44.BB = 6000, raw44.H = 12000, raw44.ER_R = 6000, raw44.SO = 1800;
    Career raw43 = raw44;
    // One strikeout fewer costs one raw point, so 1,800 is a step of the table. (43 + 25) x 100 /
    // 92 = 73.9 shows that the fraction is cut and not rounded.
    raw43.SO = 1799;
    Career huge = GreatHitter();
    // Totals no career could reach, on the position with the highest bonus, to force the result
    // past 100.
    huge.H = 9000, huge.ER_R = 5000, huge.SHO_RBI = 5000, huge.CG_HR = 2000, huge.IP_SB = 900;
    // The rows without a career show the position bonus alone. A first baseman has none: 25 x 100
    // / 92 = 27. A catcher has 20: 45 x 100 / 92 = 48, and a second baseman 14: 39 x 100 / 92 =
    // 42. Pitchers start from 27 as well, and one raw point lifts that to 28.
    const Case aCases[] = {
        {"110 wins: no win points", 1, pitcher(110, 105), 27},
        {"111 wins: one win point, .513 no share points", 1, pitcher(111, 105), 28},
        {"111 and 100: a win point and a share point", 1, pitcher(111, 100), 29},
        {"an ace", 1, ace, 91},
        {"a raw 44 scores 75", 1, raw44, 75},
        {"a raw 43 scores 73", 1, raw43, 73},
        {"1,649 hits: none", 3, hitter(1649), 27},
        {"1,650 hits: one", 3, hitter(1650), 28},
        {"a great second baseman", 4, GreatHitter(), 89},
        {"capped at 100", 2, huge, 100},
        {"no career, catcher", 2, {}, 48},
        {"no career, shortstop", 6, {}, 44},
        {"no career, second base", 4, {}, 42},
        {"no career, third base", 5, {}, 41},
        {"no career, centre field", 8, {}, 40},
        {"no career, right field", 9, {}, 33},
        {"no career, left field", 7, {}, 30},
        {"no career, first base", 3, {}, 27},
        {"no career, designated hitter", 10, {}, 27},
    };
    for (const Case& c : aCases)
    {
        Stats_tDBForm p = MakePlayer(1, 0, c.iPos);
        SetCareer(&p, c.c);
        EXPECT_EQ(_GetHallOfFameScore(&p), c.iScore) << c.pszWhat;
    }
    EXPECT_EQ(_GetHallOfFameScore(nullptr), 0);
}

TEST_F(FranchiseRetireTest, OnlyAHealthyMajorLeaguerRetiresWithNewsAndAVote)
{
    struct Case
    {
        const char* pszWhat;
        int iTeam, iLeague, iDL, iContract;
        bool bNews, bInducted;
    };
    // Each case ends as retired; what varies is whether anyone hears of it. A minor leaguer, a man
    // on the disabled list and one already marked go silently, without a vote even with this
    // career. The non-player is announced but not voted on.
    const Case aCases[] = {
        {"a major leaguer", 5, 1, 0, 2, true, true},
        {"a free agent in the majors", STATS_TEAM_FREE_AGENT, 1, 0, 0, true, true},
        {"a minor leaguer", 5, 0, 0, 2, false, false},
        {"on the disabled list", 5, 1, 12, 2, false, false},
        {"already retired", 5, 1, 0, FRANCHISE_RETIRED_MARK, false, false},
        {"a non-player", STATS_TEAM_NONE, 1, 0, 1, true, false},
    };
    for (const Case& c : aCases)
    {
        Stats_tDBForm p = Veteran(7, c.iTeam);
        p.s8GEN_LEAGUE_DESIGNATION = int8_t(c.iLeague);
        p.s8GEN_CONTRACT_LENGTH = int8_t(c.iContract);
        SetCareer(&p, GreatHitter());
        ASSERT_TRUE(Load({p})) << c.pszWhat;
        Franchise_tFranchise* f = FranchiseTest_Start(2010, 5);
        ASSERT_NE(f, nullptr);
        Player(7)->s8GEN_TIME_LEFT_ON_DL = int8_t(c.iDL);  // the load starts everyone healthy
        // A date unlike the usual one, so that the 10 and 12 checked below can only come from the
        // filing date.
        _startOfFreeAgentFilings = {0, 10, 12, 1, 0};

        // Called on the live row, since it rewrites the player's club and contract in place.
        _RetirePlayer(Player(7));
        EXPECT_TRUE(Retired(7)) << c.pszWhat;
        const std::vector<Season_tNews> retired = NewsOf(Season_kNews_Retired);
        // An ASSERT, because the checks below read retired[0], which does not exist when the list
        // is empty.
        ASSERT_EQ(retired.size(), c.bNews ? 1u : 0u) << c.pszWhat;
        if (c.bNews)
        {
            EXPECT_EQ(retired[0].iTeamInx, c.iTeam) << c.pszWhat;
            EXPECT_EQ(retired[0].iParam1, c.iTeam) << c.pszWhat;
            EXPECT_EQ(retired[0].iMonth, 10) << c.pszWhat;
            EXPECT_EQ(retired[0].iDay, 12) << c.pszWhat;
        }
        EXPECT_EQ(NewsOf(Season_kNews_HallOfFame).size(), c.bInducted ? 1u : 0u) << c.pszWhat;
        ASSERT_EQ(f->iNumHallOfFame, c.bInducted ? 1 : 0) << c.pszWhat;
        if (c.bInducted)
        {
            // The entry keeps his name, position and the franchise year, and the vote is the 89
            // worked out at GreatHitter().
            EXPECT_STREQ(f->aHallOfFame[0].aName, "Old Timer") << c.pszWhat;
            EXPECT_EQ(f->aHallOfFame[0].iPosition, 4) << c.pszWhat;
            EXPECT_EQ(f->aHallOfFame[0].iYearInducted, 2010) << c.pszWhat;
            EXPECT_EQ(f->aHallOfFame[0].iPercentVote, 89) << c.pszWhat;
        }
        Season_ResetServices();
    }
}

TEST_F(FranchiseRetireTest, TheHallOfFameIsARingOfOneHundred)
{
    struct Case
    {
        // The index is the next slot to write and may rest at 100: writing slot 99 leaves it
        // there, and the wrap to 0 comes with the next induction. The count stops at 100 while the
        // index goes round.
        int iIndex, iCount;  // before
        int iWritten, iIndexAfter, iCountAfter;
    };
    const Case aCases[] = {
        {0, 0, 0, 1, 1},        {57, 57, 57, 58, 58},
        {99, 99, 99, 100, 100}, {100, 100, 0, 1, 100},  // the 101st overwrites the first
        {1, 100, 1, 2, 100},
    };
    Stats_tDBForm p = Veteran(7, 5);
    // The whole field is filled, so a copy that trusted a terminator would run on into the next
    // field. The 23 letters expected below show that the hall's copy is cut and closed.
    std::memset(p.aGEN_NAME, 'N', sizeof(p.aGEN_NAME));  // a name without its terminator
    SetCareer(&p, GreatHitter());
    for (const Case& c : aCases)
    {
        ASSERT_TRUE(Load({p}));
        Franchise_tFranchise* f = FranchiseTest_Start(2004, 5);
        ASSERT_NE(f, nullptr);
        // Set after the start, which begins a new record. One induction then shows a single step
        // of the ring from the given state.
        f->iHallOfFameIndex = c.iIndex;
        f->iNumHallOfFame = c.iCount;
        _RetirePlayer(Player(7));
        EXPECT_EQ(f->iHallOfFameIndex, c.iIndexAfter) << c.iIndex;
        EXPECT_EQ(f->iNumHallOfFame, c.iCountAfter) << c.iIndex;
        EXPECT_EQ(std::string(f->aHallOfFame[c.iWritten].aName), std::string(23, 'N')) << c.iIndex;
        EXPECT_EQ(f->aHallOfFame[c.iWritten].iYearInducted, 2004) << c.iIndex;
        Season_ResetServices();
    }
}

TEST_F(FranchiseRetireTest, ARetireeBreaksTheCareerRecordsHeBeats)
{
    Stats_tDBForm hitter = Veteran(1, 5, 4, "Record Hitter");
    SetCareer(&hitter, GreatHitter());  // .300, slugging .483, on-base .370
    Stats_tDBForm shortOfPA = hitter;
    // The copy needs its own ID, or Player() could not tell the two apart.
    shortOfPA.s16GENERAL_ID = 2;
    // 900 / 2,000 is .450 and would beat the record hitter, so only the limit on plate appearances
    // keeps him out. He has the same name as the hitter, so it is the value check of 300 that
    // would catch him.
    shortOfPA.s16GEN_CAREER_TOTAL_W_AB = 2000;  // 2,000 + 900 walks: below 3,000
    shortOfPA.s16GEN_CAREER_TOTAL_HITS = 900;
    Stats_tDBForm ace = Veteran(3, 5, 1, "Record Ace");
    Career c;
    // 750 x 9 / 3,000 = 2.25, stored as 225. Batting rates are stored in thousandths instead.
    c.IP_SB = 3000, c.ER_R = 750;  // 2.25
    SetCareer(&ace, c);
    Stats_tDBForm noInnings = Veteran(4, 5, 1, "No Innings");
    ASSERT_TRUE(Load({hitter, shortOfPA, ace, noInnings}));
    ASSERT_NE(FranchiseTest_Start(2005, 5), nullptr);
    // 299 is beaten by one point, 483 is only equalled, and 900 is out of reach for a sum of about
    // .853. For pitchers the lower value wins, so 225 beats 250.
    Season_SetCareerBattingRecord(_kBattingCareerBattingAvg, "Old Mark", 299);
    Season_SetCareerBattingRecord(_kBattingCareerSluggingPct, "Old Mark", 483);  // equal: kept
    Season_SetCareerBattingRecord(_kBattingCareerOnBasePct, "Old Mark", 100);
    Season_SetCareerBattingRecord(_kBattingCareerOnBaseSlugPct, "Old Mark", 900);
    Season_SetCareerPitchingRecord(_kPitchingCareerERA, "Old Mark", 250);

    // The order matters: the pitcher without innings comes after the ace, so an average of 0 taken
    // for real would replace the 225 and be noticed.
    for (int iID : {1, 2, 3, 4})
        _RetirePlayer(Player(iID));
    const struct
    {
        int iNews;
        const char* pszHolder;
        int iValue;
        const Season_tCareerRecord* pRecord;
    } aRecords[] = {
        {Season_kNews_Career_Record_BattingAvg, "Record Hitter", 300,
         Season_GetCareerBattingRecord(_kBattingCareerBattingAvg)},
        {Season_kNews_Career_Record_Slugging, "Old Mark", 483,
         Season_GetCareerBattingRecord(_kBattingCareerSluggingPct)},
        {Season_kNews_Career_Record_OBP, "Record Hitter", 370,
         Season_GetCareerBattingRecord(_kBattingCareerOnBasePct)},
        {Season_kNews_Career_Record_OPS, "Old Mark", 900,
         Season_GetCareerBattingRecord(_kBattingCareerOnBaseSlugPct)},
        {Season_kNews_Career_Record_ERA, "Record Ace", 225,
         Season_GetCareerPitchingRecord(_kPitchingCareerERA)},
    };
    for (const auto& r : aRecords)
    {
        ASSERT_NE(r.pRecord, nullptr) << r.iNews;
        EXPECT_STREQ(r.pRecord->aName, r.pszHolder) << r.iNews;
        EXPECT_EQ(r.pRecord->iValue, r.iValue) << r.iNews;
        const std::vector<Season_tNews> news = NewsOf(r.iNews);
        // The holder expected tells whether the record fell. A broken record has exactly one news
        // item, with the new value in iParam1; a kept one has none.
        const bool bBroken = std::strcmp(r.pszHolder, "Old Mark") != 0;
        ASSERT_EQ(news.size(), bBroken ? 1u : 0u) << r.iNews;
        if (bBroken)
        {
            EXPECT_EQ(news[0].iParam1, r.iValue) << r.iNews;
        }
    }
}

TEST_F(FranchiseRetireTest, TheWorstVeteransGoFirstAndAnEmptyHeapPassesItsPicks)
{
    // Heap A alone: 25 veterans of 29 to 32 rated 1..25; heap B: 20 of 33 rated 77. A gives its
    // 23 worst, B its 20; the two best of A stay.
    std::vector<Stats_tDBForm> v;
    for (int i = 0; i < 25; ++i)
    {
        // The ID equals the rating, so the later check on IDs below 24 is a check on the 23 lowest
        // ratings. The ages run through 29 to 32 so that age within the heap does not decide.
        Stats_tDBForm p = Veteran(i + 1, i % 30);
        p.s8GEN_AGE = int8_t(29 + i % 4);
        p.s8GEN_RATING = int8_t(i + 1);
        v.push_back(p);
    }
    // Exactly as many as heap B may give. With one fewer, B would fall back on heap A and take one
    // of the two men who should stay.
    for (int i = 0; i < 20; ++i)
    {
        Stats_tDBForm p = Veteran(100 + i, i);
        p.s8GEN_AGE = 33;
        p.s8GEN_RATING = 77;
        v.push_back(p);
    }
    Stats_tDBForm young = Veteran(200, 3);  // in no heap
    young.s8GEN_AGE = 28;
    v.push_back(young);
    ASSERT_TRUE(Load(v));
    ASSERT_NE(FranchiseTest_Start(2004, 0), nullptr);

    // The return value and the stored counter must agree: 23 + 20 = 43. Nobody sits in two heaps
    // here, so picks and retired players are the same number.
    EXPECT_EQ(_FindRetiringPlayers(), 43);
    EXPECT_EQ(Franchise_GetRetirementPicks(), 43);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(Retired(i + 1), i < 23) << "rated " << i + 1;
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(Retired(100 + i));
    EXPECT_FALSE(Retired(200));
    EXPECT_EQ(NewsOf(Season_kNews_Retired).size(), 43u);
}

TEST_F(FranchiseRetireTest, HeapBFallsBackToHeapAAndEachRetireeHasOneNewsItem)
{
    // 30 veterans of 30 (heap A only): 23 from A, then B's 20 picks fall back to A's last 7.
    // One 36-year-old rated 50 past his peak sits in A, B, C and D: picked up to four times,
    // announced once. A 44-year-old minor leaguer retires at once, silently.
    std::vector<Stats_tDBForm> v;
    for (int i = 0; i < 30; ++i)
        v.push_back(Veteran(i + 1, i));
    // Rated 50 against the 60 of the others, he is the worst of heap A and goes with its first
    // picks. His later picks find him already marked, which is what keeps the news to one item.
    Stats_tDBForm everywhere = Veteran(50, 8);
    everywhere.s8GEN_AGE = 36;
    everywhere.s8GEN_RATING = 50;
    everywhere.s8GEN_PEAK2 = 34;
    Stats_tDBForm ancient = Veteran(60, 9);
    ancient.s8GEN_AGE = 44;
    ancient.s8GEN_LEAGUE_DESIGNATION = 0;
    v.push_back(everywhere);
    v.push_back(ancient);
    ASSERT_TRUE(Load(v));
    ASSERT_NE(FranchiseTest_Start(2004, 0), nullptr);

    // The result counts picks, not people: 35 picks retire 32 players, and 31 of those are
    // announced, since the minor leaguer goes silently.
    const int nPicks = _FindRetiringPlayers();
    for (int iID = 1; iID <= 30; ++iID)
        EXPECT_TRUE(Retired(iID)) << iID;
    EXPECT_TRUE(Retired(50));
    EXPECT_TRUE(Retired(60));
    // A's 31 entries all go to A's picks and B's fallbacks; B, C and D hold him once each, E the
    // ancient one.
    EXPECT_EQ(nPicks, 31 + 1 + 1 + 1 + 1);
    const std::vector<Season_tNews> news = NewsOf(Season_kNews_Retired);
    EXPECT_EQ(news.size(), 31u);
    EXPECT_EQ(std::count_if(news.begin(), news.end(),
                            [](const Season_tNews& n) { return n.iPlayerID == 50; }),
              1);
    EXPECT_EQ(std::count_if(news.begin(), news.end(),
                            [](const Season_tNews& n) { return n.iPlayerID == 60; }),
              0);
}

TEST_F(FranchiseRetireTest, TheMostPromisingMinorLeaguerStays)
{
    // 86 minor leaguers of 25 for 85 picks of heap E; the one rated to reach 99 keeps his place,
    // a 22-year-old is in no heap.
    std::vector<Stats_tDBForm> v;
    for (int i = 0; i < 86; ++i)
    {
        Stats_tDBForm p = Veteran(i + 1, i % 30);
        p.s8GEN_AGE = 25;
        p.s8GEN_LEAGUE_DESIGNATION = 0;
        // Age and current rating are the same for all 86, so the potential rating alone decides
        // who is left. The one who stays is index 40, which is ID 41.
        p.s8GEN_POTENTIAL_RATING = int8_t(i == 40 ? 99 : 5);
        v.push_back(p);
    }
    Stats_tDBForm kid = Veteran(100, 2);
    kid.s8GEN_AGE = 22;
    kid.s8GEN_LEAGUE_DESIGNATION = 0;
    v.push_back(kid);
    ASSERT_TRUE(Load(v));
    ASSERT_NE(FranchiseTest_Start(2004, 0), nullptr);

    EXPECT_EQ(_FindRetiringPlayers(), 85);
    for (int i = 0; i < 86; ++i)
        EXPECT_EQ(Retired(i + 1), i != 40) << i + 1;
    EXPECT_FALSE(Retired(100));
    // 85 men have retired, yet there is no news, because a minor leaguer's retirement is not
    // announced.
    EXPECT_TRUE(NewsOf(Season_kNews_Retired).empty());
}

TEST_F(FranchiseRetireTest, RecyclingFillsThePoolFromFreeAgentsWithoutAContract)
{
    struct Case
    {
        const char* pszWhat;
        int nNonPlayers, nFree, nSigned;
        int nRecycled;
    };
    // The pool is filled up to 150. 140 leaves room for 10 of the 20 free agents; 5 leaves room
    // for 145, but only the 3 without a contract may go, although 4 signed ones are at hand.
    const Case aCases[] = {
        {"ten short", 140, 20, 5, 10},
        {"the free agents run out", 5, 3, 4, 3},
        {"the pool is full", 150, 6, 0, 0},
    };
    for (const Case& c : aCases)
    {
        std::vector<Stats_tDBForm> v;
        int iID = 1;
        for (int i = 0; i < c.nNonPlayers; ++i)
        {
            Stats_tDBForm p = Veteran(iID++, STATS_TEAM_NONE);
            p.s8GEN_CONTRACT_LENGTH = FRANCHISE_RETIRED_MARK;
            v.push_back(p);
        }
        // IDs run on through the three groups, so the unsigned free agents are iFirstFree up to
        // iFirstSigned, and the signed ones from there up to iID.
        const int iFirstFree = iID;
        for (int i = 0; i < c.nFree; ++i)
        {
            Stats_tDBForm p = Veteran(iID++, STATS_TEAM_FREE_AGENT);
            p.s8GEN_CONTRACT_LENGTH = int8_t(-(i % 2));  // 0 or -1
            v.push_back(p);
        }
        const int iFirstSigned = iID;
        for (int i = 0; i < c.nSigned; ++i)
            v.push_back(Veteran(iID++, STATS_TEAM_FREE_AGENT));  // contract 2: not touched
        ASSERT_TRUE(Load(v)) << c.pszWhat;
        ASSERT_NE(FranchiseTest_Start(2004, 0), nullptr);

        _RecyclePlayers();
        int nRecycled = 0;
        for (int i = iFirstFree; i < iFirstSigned; ++i)
        {
            const Stats_tDBForm* p = Player(i);
            // Holds for the unsigned free agents who were not moved as well: with a full pool
            // nobody is recycled, yet their contracts still read 1 afterwards.
            EXPECT_EQ(p->s8GEN_CONTRACT_LENGTH, 1) << c.pszWhat << " " << i;
            nRecycled += p->s8GEN_TEAMINX == STATS_TEAM_NONE ? 1 : 0;
        }
        EXPECT_EQ(nRecycled, c.nRecycled) << c.pszWhat;
        for (int i = iFirstSigned; i < iID; ++i)
        {
            // Signed free agents keep both club and contract, even when the pool is still short of
            // 150.
            EXPECT_EQ(Player(i)->s8GEN_TEAMINX, STATS_TEAM_FREE_AGENT) << c.pszWhat;
            EXPECT_EQ(Player(i)->s8GEN_CONTRACT_LENGTH, 2) << c.pszWhat;
        }
        Season_ResetServices();
    }
}

}  // namespace
