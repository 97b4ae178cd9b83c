// The simulation tables and the plate-appearance model: loading and checking the four members,
// the pitcher record, both halves of a plate appearance, the refill and the expected rates, and
// the rates the sample league's regulars come to.

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "src/core/main/Rand.h"
#include "src/game/Stadium.h"
#include "src/season/Simulation.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsAttributes.h"
#include "tests/season/SeasonFixture.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "tools/mkdisc/season/SimTables.h"

namespace
{
// Each test starts with nothing loaded and valid bytes for the tables in m_members. A test swaps
// bytes there, calls UseArchive to pack them into the in-memory file system, then Load to run the
// loader over them. Changing m_members after UseArchive has no effect until it is called again,
// and a load that is already present has to be closed first.
class SimTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        // The simulation tables and the line-up cards are global, so whatever ran before could
        // still be in place. Sim_Init does nothing while its data is present, so without the close
        // a test could run on the tables of another one.
        Sim_Close();
        Lineup_Init2(-1, nullptr, -1, nullptr);
        for (int i = 0; i < Sim_kTableCnt; ++i)
            m_members[i] = MkSim_TableFile(static_cast<Sim_tTable>(i));
    }

    void TearDown() override
    {
        // The pitcher and fielder records and the cards can point at players that were locals of
        // the test body and are gone by now. They are dropped here, before the base fixture takes
        // down its own state.
        Sim_Close();
        Lineup_Init2(-1, nullptr, -1, nullptr);
        StadiumDB_Reset();
        SeasonTest::TearDown();
    }

    // The statistics archive with the four members as they stand in m_members (an empty one is
    // left out).
    void UseArchive()
    {
        std::vector<MkDisc_tDirMember> members;
        for (int i = 0; i < Sim_kTableCnt; ++i)
            if (!m_members[i].empty())
                members.push_back({Sim_apszTableNames[i], m_members[i]});
        std::vector<uint8_t> archive;
        // A failed ASSERT leaves only this function, not the test that called it. The archive is
        // then not replaced and the caller carries on with whatever was there.
        ASSERT_TRUE(MkDisc_BuildDir(members, &archive));
        memfs::Files()["STATS\\STATS.BIN"] = archive;
    }

    // Runs the loader to its end; answers the steps it answered.
    static std::vector<int> Load()
    {
        std::vector<int> steps;
        int iStep = 0;
        do
        {
            // Each answer is the argument of the next call, and 0 both starts the loader and
            // reports its end, hence the do-while. The closing 0 is recorded too, so a load that
            // ends at once gives {0}. The limit of 100 stops a loader that never ends from hanging
            // the run.
            iStep = Sim_Init(iStep);
            steps.push_back(iStep);
        } while (iStep != 0 && steps.size() < 100);
        return steps;
    }

    // A batter who hits .300-ish against anybody; the ratings the model reads, both hands alike.
    static Stats_tDBForm Batter(int iID, char cBats, int iOverall, int i2Bs, int i3Bs, int iHRs)
    {
        Stats_tDBForm p = MakePlayer(iID, 0, 9);
        p.cGEN_BATS = static_cast<uint8_t>(cBats);
        p.cGEN_THROWS = 'R';
        p.s8GEN_HEALTH_RATING = 100;
        // Ratings are signed bytes, so arguments have to stay within 127; the tests use 0 to 100.
        // Left and right start equal, and a test that needs a split overwrites the _L fields
        // afterwards.
        p.s8HITTING_RHP = p.s8HITTING_LHP = static_cast<int8_t>(iOverall);
        p.s8HITTING_2B_R = p.s8HITTING_2B_L = static_cast<int8_t>(i2Bs);
        p.s8HITTING_3B_R = p.s8HITTING_3B_L = static_cast<int8_t>(i3Bs);
        p.s8HITTING_HR_R = p.s8HITTING_HR_L = static_cast<int8_t>(iHRs);
        p.s8HITTING_ON_BY_WALK = 10;
        p.s8HITTING_OUT_BY_KO = 30;
        p.s8HITTING_OUT_BY_FLY = 35;
        p.s8HITTING_OUT_BY_GROUNDER = 35;
        return p;
    }

    static Stats_tDBForm Pitcher(int iID, char cThrows, int iVsRight, int iVsLeft, int iHealth)
    {
        Stats_tDBForm p = MakePlayer(iID, 1, 1);
        p.cGEN_THROWS = static_cast<uint8_t>(cThrows);
        p.s8PITCH_AGAINST_RHB = static_cast<int8_t>(iVsRight);
        p.s8PITCH_AGAINST_LHB = static_cast<int8_t>(iVsLeft);
        p.s8GEN_HEALTH_RATING = static_cast<int8_t>(iHealth);
        p.s8PITCH_BB = 9;
        p.s8PITCH_OUT_BY_KO = 21;
        // The right and left figures differ on purpose of the checks: home runs 40 against 70,
        // doubles 60 against 30. A model that read the fields for the wrong hand would give
        // visibly different rates.
        p.s8PITCHING_HR_R = 40;
        p.s8PITCHING_2B_R = 60;
        p.s8PITCHING_HR_L = 70;
        p.s8PITCHING_2B_L = 30;
        return p;
    }

    // Both cards: side 0 bats with its nine players in slots 1..9 (positions 2..10 as listed),
    // side 1's pitcher faces them and its fielders take the ball.
    static void Cards(Stats_tDBForm* pBatter, Stats_tDBForm* pPitcher, Stats_tDBForm* pFielder)
    {
        Lineup_tLineup visit[LINEUP_POSITIONS] = {};
        Lineup_tLineup home[LINEUP_POSITIONS] = {};
        // The batting side gets a single entry, at position 2 in batting slot 1, so the tests that
        // use these cards ask for slot index 0. The other side has the same fielder at positions 2
        // to 9, so his record comes back whichever of those positions is drawn. Null players are
        // passed on as they are.
        visit[2] = {pBatter, 1};
        home[1] = {pPitcher, 0};
        for (int iPos = 2; iPos <= 9; ++iPos)
            home[iPos] = {pFielder, iPos - 1};
        Lineup_Init2(0, visit, 1, home);
    }

    std::vector<uint8_t> m_members[Sim_kTableCnt];
};

TEST_F(SimTest, LoadsTheFourMembersOneStepPerCallAndOnlyOnce)
{
    UseArchive();
    // Each member takes two calls, answered 2 and then 1, which makes eight; then come 3 and the
    // final 0. That is ten calls in all, the same number the game-initialisation stage below must
    // need.
    EXPECT_EQ(Load(), (std::vector<int>{2, 1, 2, 1, 2, 1, 2, 1, 3, 0}));
    EXPECT_EQ(Sim_GetRefusedMember(), nullptr);
    _tSimulationData* pData = Sim_GetSimulationData();
    ASSERT_NE(pData, nullptr);
    // Present: a second load does nothing; closing forgets, and the next load reads again.
    EXPECT_EQ(Sim_Init(0), 0);
    EXPECT_EQ(Sim_GetSimulationData(), pData);
    Sim_Close();
    EXPECT_EQ(Sim_GetSimulationData(), nullptr);
    // The game-initialisation stage: 1 while the loader has more to do, then 0.
    int iStep = 0, nCalls = 0;
    do
    {
        // Unlike Load, this loop does not hand back the last answer: the first call passes 0 to
        // start and later ones pass 1 to go on. Any other argument, such as the 7 below, comes
        // straight back.
        iStep = Sim_LoadInGameData(nCalls == 0 ? 0 : 1, nullptr);
        ++nCalls;
    } while (iStep != 0 && nCalls < 100);
    EXPECT_EQ(nCalls, 10);
    EXPECT_NE(Sim_GetSimulationData(), nullptr);
    EXPECT_EQ(Sim_LoadInGameData(7, nullptr), 7);
}

TEST_F(SimTest, TheDiscsTablesHaveTheirFigures)
{
    const std::vector<_tSimRatingData> chart = MkSim_RatingChart();
    ASSERT_EQ(chart.size(), size_t(SIM_RATING_ROWS));
    // The two averages are added to get a hitter's chance against a pitcher. A batter in row 49
    // has .296; a pitcher in row 66 leaves that alone, one in row 100 takes it to about .251 and
    // one in row 0 lifts it to about .336.
    EXPECT_NEAR(chart[49].fBatting_Avg_, 0.296, 0.0005);
    EXPECT_NEAR(chart[20].fBatting_Avg_, 0.200, 0.0005);
    EXPECT_NEAR(chart[0].fVs_Avg, 0.040, 0.0005);
    EXPECT_NEAR(chart[66].fVs_Avg, 0.0, 0.0005);
    EXPECT_NEAR(chart[100].fVs_Avg, -0.045, 0.0005);
    // Rows are found by using the rating as an index, so each must carry its own number. Both
    // averages must move strictly in one direction, so that a better rating never gives a worse
    // result.
    for (size_t i = 1; i < chart.size(); ++i)
    {
        EXPECT_GT(chart[i].fBatting_Avg_, chart[i - 1].fBatting_Avg_) << i;
        EXPECT_LT(chart[i].fVs_Avg, chart[i - 1].fVs_Avg) << i;
        EXPECT_EQ(chart[i].s8Rating, int(i));
    }
    for (const _tFieldRatingTable& row : MkSim_BattersHits())
    {
        // The nine shares divide all balls among the fielders, so they add up to 1. If a row fell
        // short, the draw could run past it; HandsBoundsAndHitClasses shows that such a ball goes
        // to position 9.
        EXPECT_NEAR(row.fP + row.fC + row.f1B + row.f2B + row.f3B + row.fSS + row.fLF + row.fCF +
                        row.fRF,
                    1.0, 1e-5);
        EXPECT_FLOAT_EQ(row.fP, 0.04f);
        EXPECT_FLOAT_EQ(row.fC, 0.04f);
    }
    EXPECT_EQ(MkSim_BattersHits().size(), 5u);
    const auto def = MkSim_DefensiveAdj();
    EXPECT_FLOAT_EQ(def[0].fSS, 0.0f);
    EXPECT_NEAR(def[100].fSS, 0.025, 1e-6);
    const auto acc = MkSim_FieldAcc();
    // Accuracy rises faster at the low end: the shortstop gains .045 from rating 0 to 44, but only
    // .025 from 44 to 100. At the same rating the centre fielder stands higher, .98 against .965.
    EXPECT_NEAR(acc[0].fSS, 0.92, 1e-6);
    EXPECT_NEAR(acc[44].fSS, 0.965, 1e-6);
    EXPECT_NEAR(acc[44].fCF, 0.98, 1e-6);
    EXPECT_NEAR(acc[100].fSS, 0.99, 1e-6);
    // The unedited files must pass the check, because BadMembersAreRefusedByName starts from them
    // and takes a refusal as the result of its one edit.
    for (int i = 0; i < Sim_kTableCnt; ++i)
    {
        const std::vector<uint8_t> file = MkSim_TableFile(static_cast<Sim_tTable>(i));
        EXPECT_TRUE(Sim_CheckTable(static_cast<Sim_tTable>(i), file.data(), uint32_t(file.size())))
            << Sim_apszTableNames[i];
    }
}

TEST_F(SimTest, BadMembersAreRefusedByName)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* pszWhat;
        Sim_tTable iTable;
        std::vector<uint8_t> bytes;
    };
    // Both helpers take a good table, let the caller spoil it and encode it again, so header and
    // size still agree with the rows. Only the content, or the row count, is then left to be
    // refused.
    auto chart = [](auto edit)
    {
        std::vector<_tSimRatingData> rows = MkSim_RatingChart();
        edit(rows);
        return MkSim_RecordFile(rows);
    };
    auto field = [](std::vector<_tFieldRatingTable> rows, auto edit)
    {
        edit(rows);
        return MkSim_RecordFile(rows);
    };
    // A field table is a 12-byte header and 36 bytes a row, so 101 rows make 12 + 3636 = 3648
    // bytes. Losing the last byte leaves a size that no row count can give.
    std::vector<uint8_t> truncated = MkSim_TableFile(Sim_kFieldAcc);
    truncated.pop_back();
    // The NaN and infinity cases matter because every ordered comparison with NaN is false, so a
    // range test written as "below or above" lets it through. The 8-byte member is shorter than
    // the header itself, so a count cannot simply be read from it.
    const Case aCases[] = {
        {"100 rows", Sim_kRatingChart, chart([](auto& r) { r.pop_back(); })},
        {"carried NaN", Sim_kRatingChart, chart([&](auto& r) { r[7].fClutch_Situation = fNaN; })},
        {"average above 1", Sim_kRatingChart, chart([](auto& r) { r[3].fBatting_Avg_ = 1.5f; })},
        {"pitcher offset .3", Sim_kRatingChart, chart([](auto& r) { r[90].fVs_Avg = -0.3f; })},
        {"no hit classes", Sim_kBattersHits, MkSim_RecordFile(std::vector<_tFieldRatingTable>{})},
        {"negative share", Sim_kBattersHits,
         field(MkSim_BattersHits(), [](auto& r) { r[2].fLF = -0.1f; })},
        {"defence offset .3", Sim_kDefensiveAdj,
         field(MkSim_DefensiveAdj(), [](auto& r) { r[50].fCF = 0.3f; })},
        {"infinite accuracy", Sim_kFieldAcc,
         field(MkSim_FieldAcc(),
               [](auto& r) { r[10].f2B = std::numeric_limits<float>::infinity(); })},
        {"accuracy above 1", Sim_kFieldAcc,
         field(MkSim_FieldAcc(), [](auto& r) { r[100].fRF = 1.01f; })},
        {"size not 12 + count x 36", Sim_kFieldAcc, truncated},
        {"header only", Sim_kDefensiveAdj, std::vector<uint8_t>(8)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_FALSE(Sim_CheckTable(c.iTable, c.bytes.data(), uint32_t(c.bytes.size())));
        // Through the loader: the bad member is named, the others still load.
        Sim_Close();
        // All members are rebuilt, not just the one to be spoiled, so that the bad bytes of the
        // previous case do not stay behind and get refused in place of this one.
        for (int i = 0; i < Sim_kTableCnt; ++i)
            m_members[i] = MkSim_TableFile(static_cast<Sim_tTable>(i));
        m_members[c.iTable] = c.bytes;
        UseArchive();
        // The loader ends with 0 whether or not a member was refused, so the step tells nothing
        // about success. Callers have to ask Sim_GetRefusedMember, which is null after a good
        // load.
        EXPECT_EQ(Load().back(), 0);
        ASSERT_NE(Sim_GetRefusedMember(), nullptr);
        EXPECT_STREQ(Sim_GetRefusedMember(), Sim_apszTableNames[c.iTable]);
    }
    // A missing member, and no archive at all.
    Sim_Close();
    for (int i = 0; i < Sim_kTableCnt; ++i)
        m_members[i] = MkSim_TableFile(static_cast<Sim_tTable>(i));
    m_members[Sim_kBattersHits].clear();
    UseArchive();
    Load();
    EXPECT_STREQ(Sim_GetRefusedMember(), "BattersHits.bin");
    Sim_Close();
    memfs::Files().erase("STATS\\STATS.BIN");
    // With no archive the very first call ends the load, and the name reported is that of the
    // archive instead of a member.
    EXPECT_EQ(Load(), std::vector<int>{0});
    EXPECT_STREQ(Sim_GetRefusedMember(), "STATS\\STATS.BIN");
}

TEST_F(SimTest, PitcherRowsFollowHisSplitsAndVigor)
{
    UseArchive();
    Load();
    struct Case
    {
        int iHealth, iVsRight, iVsLeft, iRowRight, iRowLeft;
    };
    // The cases agree with a factor of four times the vigor, held at 1 from .25 upwards. Health 20
    // gives vigor .2 and factor .8, so 80 becomes row 64 and 60 becomes row 48; health 0 sends
    // both splits to row 0.
    const Case aCases[] = {
        {20, 80, 60, 64, 48},   // vigor 0.2 scales both splits by 0.8
        {25, 80, 60, 80, 60},   // from 0.25 the splits stand
        {100, 100, 0, 100, 0},  // the ends of the chart
        {0, 90, 90, 0, 0},      // spent
    };
    for (const Case& c : aCases)
    {
        Stats_tDBForm pitcher = Pitcher(1, 'R', c.iVsRight, c.iVsLeft, c.iHealth);
        Cards(nullptr, &pitcher, nullptr);
        Sim_SetPitcherProbabilites(GEvt_HomeTeam);
        const _tPitcherProbabilites& P = Sim_GetSimulationData()->aTeamProbabilites[1].pitcher;
        EXPECT_EQ(P.pStats, &pitcher);
        EXPECT_EQ(P.fVigor, static_cast<float>(c.iHealth) / 100.0f);
        EXPECT_EQ(P.pRAgainstRHB->s8Rating, c.iRowRight) << c.iHealth;
        EXPECT_EQ(P.pRAgainstLHB->s8Rating, c.iRowLeft) << c.iHealth;
    }
}

TEST_F(SimTest, APlateAppearanceMatchesTheHandComputedProbabilities)
{
    // Every ball to the shortstop (class 0); the disc's chart, defence and accuracy tables.
    std::vector<_tFieldRatingTable> hits(2, _tFieldRatingTable{});
    // With the whole share on one position the draw still takes place, but its result no longer
    // matters. The test can then work out the fielder's terms for the shortstop alone.
    hits[0].fSS = 1.0f;
    m_members[Sim_kBattersHits] = MkSim_RecordFile(hits);
    UseArchive();
    Load();
    ASSERT_EQ(Sim_GetRefusedMember(), nullptr);
    StadiumDB_Reset();
    std::vector<uint8_t> parks = MkGame_StadiumFile();
    ASSERT_TRUE(StadiumDB_Adopt(parks.data(), uint32_t(parks.size())));

    Stats_tDBForm batter = Batter(10, 'R', 60, 50, 30, 60);
    Stats_tDBForm pitcher = Pitcher(11, 'R', 70, 50, 100);
    Stats_tDBForm fielder = MakePlayer(12, 1, 6);
    fielder.s8FIELDING_RANGE = 80;
    fielder.s8FIELDING_ANTICPATION = 60;
    fielder.s8FIELDING_RELEASE = 70;
    fielder.s8FIELDING_ARM_STRENGTH = 90;
    fielder.s8FIELDING_JUMPDIVE = 50;
    fielder.s8FIELDING_CATCHING = 40;
    fielder.s8FIELDING_ACCURACY = 75;
    fielder.s8FIELDING_ABILITY_AT_SS = 80;
    Cards(&batter, &pitcher, &fielder);
    _tSimulationData* pData = Sim_GetSimulationData();
    Stats_tTeamDBForm visit = m_teams[0], home = m_teams[1];
    visit.fHITTING_ROAD_EFFECT = -0.004f;
    home.fPITCHING_HOME_EFFECT = -0.003f;
    pData->aTeamProbabilites[0].pTeamDB = &visit;
    pData->aTeamProbabilites[1].pTeamDB = &home;
    // The pitcher record is filled before either half of the plate appearance. Its row for
    // right-handed batters, 70 here, enters the average checked further down.
    Sim_SetPitcherProbabilites(GEvt_HomeTeam);

    Sim_tAtBatProbablilites& ab = pData->aTeamProbabilites[0].aAB[0];
    _SetUpBatterProbibilites1(&ab, GEvt_VisitTeam, 0);
    EXPECT_EQ(ab.pStats, &batter);
    // The batter's walk rating 10 and the pitcher's 9 are multiplied and divided by 8.9, which
    // gives 10.11 per cent. The comparison is exact, so the float operations have to run in the
    // same order as in the model.
    EXPECT_EQ(ab.fBB, static_cast<float>(10 * 9) / 8.9f / 100.0f);
    EXPECT_EQ(ab.fHBP, 0.01137f);

    // The number that follows the second half is kept, then the same seed is replayed with one
    // number thrown away. The two agree only if the model took exactly one; an added or dropped
    // draw would shift all later random events of a game.
    Rand_srand(4321);
    _SetUpBatterProbibilites2(&ab, GEvt_VisitTeam);
    // One draw, for the fielder.
    const int iNext = Rand_rand();
    Rand_srand(4321);
    Rand_rand();
    EXPECT_EQ(Rand_rand(), iNext);

    // The shortstop: each attribute x 0.8 (his ability there), weighted .3/.15/.2/.25/.1/0.
    EXPECT_EQ(pData->fielder.iPosition, 6);
    EXPECT_EQ(pData->fielder.pStats, &fielder);
    // In order the terms are range, anticipation, release, arm strength, jump and dive, and
    // catching, whose weight is 0. The sum picks the row of the defence table. The accuracy table
    // is read by the accuracy attribute alone, 75 x .8, which also happens to be row 60.
    const float fSum = 0.0f + 0.3f * 64.0f + 0.15f * 48.0f + 0.2f * 56.0f + 0.25f * 72.0f +
                       0.1f * 40.0f + 0.0f * 32.0f;  // 59.6 -> rating 60
    ASSERT_EQ(static_cast<int>(fSum + 0.5f), 60);
    const float fDefAdj = MkSim_DefensiveAdj()[60].fSS;
    EXPECT_EQ(pData->fielder.fFieldingAccuracy, MkSim_FieldAcc()[60].fSS);  // 75 x 0.8
    EXPECT_EQ(pData->fielder.fPutOut, 0.183f);

    // A right-handed batter against a right-hander: the pitcher's right-hand row (70) and fields;
    // his overall 60 reads 62 at full health (60 x 1.05f falls just short of 63).
    const auto chart = MkSim_RatingChart();
    float avg = chart[70].fVs_Avg + chart[62].fBatting_Avg_;
    // The pitcher's home-run rating 40 gives x = .33 - 39/300 = .2. The batter's rating 60 enters
    // squared as 3600, so the rate is 3600 x .04 / 2951, about .049.
    const float x = 0.33f - static_cast<float>(40 - 1) / 300.0f;
    const float fHR = static_cast<float>(3600.0 * (double(x) * double(x)) / 2951.0);
    // The pitcher's doubles rating 60 serves both rates, as 95 - 60 = 35 for triples and 105 - 60
    // = 45 for doubles. The batter's ratings count from 5: triples 30 gives 25 and doubles 50
    // gives 45. The results are about .003 and .032.
    const float f3B = 18.868f * (static_cast<float>(95 - 60) / 1100.0f) * 25.0f / 5000.0f;
    const float f2B = 45.0f * (19.042f * 45.0f) / 1210000.0f;
    const float fPark = StadiumDB_GetStadiumByTeam(1)->fHITTING_BALLPARK_EFFECT;
    EXPECT_NE(fPark, 0.0f);
    // Float addition depends on its order and the checks below are exact, so the park, the two
    // team effects, the defence and the constant are applied one after another in this sequence.
    avg = avg + fPark;
    avg = avg + -0.004f + -0.003f;
    avg = avg - fDefAdj - 0.035f;
    EXPECT_EQ(ab.fHR, fHR);
    EXPECT_EQ(ab.f3B, f3B);
    EXPECT_EQ(ab.f2B, f2B);
    // The average covers all hits, and singles are what remains after the other three are taken
    // out. A change to any extra-base rate therefore moves singles the opposite way and leaves the
    // total alone.
    EXPECT_EQ(ab.f1B, avg - f2B - f3B - fHR);
    // The batter's strike-out share .30 is scaled by the pitcher's 21 over 28, which is .75,
    // giving .225. The fly and grounder shares come from the batter's ratings unchanged.
    EXPECT_EQ(ab.fKO, 0.3f * (21.0f * (1.0f / 28.0f)));
    EXPECT_EQ(ab.fOutByFly, 0.35f);
    EXPECT_EQ(ab.fOutByGrounder, 0.35f);
    EXPECT_GT(ab.f1B, 0.15f);

    // The refill after a substitution: no draw, no park, home/road or defence term; fBB from the
    // eye rating.
    Sim_tAtBatProbablilites refill = ab;
    Rand_srand(99);
    // Seeding twice with 99 and comparing the first number proves that the refill draws nothing.
    // Here walks are the batter's .10 alone, and the chart average is multiplied by .90 before the
    // constant and the extra-base hits come off.
    Sim_SetUpBatterProbibilites(&refill, GEvt_VisitTeam, 0);
    const int iAfter = Rand_rand();
    Rand_srand(99);
    EXPECT_EQ(Rand_rand(), iAfter);
    EXPECT_EQ(refill.fBB, 0.01f * 10.0f);
    EXPECT_EQ(refill.f1B, (1.0f - 0.01f * 10.0f) * (chart[70].fVs_Avg + chart[62].fBatting_Avg_) -
                              0.035f - f2B - f3B - fHR);
    EXPECT_EQ(refill.fKO, ab.fKO);
    EXPECT_EQ(refill.fHBP, ab.fHBP);
}

TEST_F(SimTest, HandsBoundsAndHitClasses)
{
    std::vector<_tFieldRatingTable> hits(2, _tFieldRatingTable{});
    hits[0].fSS = 1.0f;  // class 0: the shortstop
    hits[1].fLF = 0.0f;  // class 1 sums to 0: every draw passes it
    m_members[Sim_kBattersHits] = MkSim_RecordFile(hits);
    UseArchive();
    Load();
    // The pitcher throws left, with row 30 against right-handers and 90 against left-handers. The
    // switch hitter is still expected in row 90, so his side does not depend on the pitcher's
    // hand.
    Stats_tDBForm pitcher = Pitcher(11, 'L', 30, 90, 100);
    Stats_tDBForm fielder = MakePlayer(12, 1, 6);
    struct Case
    {
        const char* pszWhat;
        char cBats;
        int iOverall, i2Bs, i3Bs, iHRs, iClass;
        int iChartRow;   // the pitcher row used
        int iFielder;    // who got the ball
        float fHR, f2B;  // where a bound applies, else -1
        bool bNoSingles;
    };
    // Doubles 5 and home runs 0 both work out to 0 and are lifted to their lower bounds. Classes 7
    // and -2 lie outside the two-row table and fall back to class 0. For the weak batter, home
    // runs alone come to 10000 x .04 / 2951 = .136; with doubles and triples that exceeds his
    // whole average, so singles stop at 0.
    const Case aCases[] = {
        {"right-handed", 'R', 50, 50, 30, 50, 0, 30, 6, -1, -1, false},
        {"switch hitter as a left", 'S', 50, 50, 30, 50, 0, 90, 6, -1, -1, false},
        {"left-handed", 'L', 50, 50, 30, 50, 0, 90, 6, -1, -1, false},
        {"2Bs 5 and HRs 0", 'R', 50, 5, 30, 0, 0, 30, 6, 0.00166f, 0.0166f, false},
        {"class past the table", 'R', 50, 50, 30, 50, 7, 30, 6, -1, -1, false},
        {"negative class", 'R', 50, 50, 30, 50, -2, 30, 6, -1, -1, false},
        {"row short of the draw", 'R', 50, 50, 30, 50, 1, 30, 9, -1, -1, false},
        {"weak batter: no negative singles", 'R', 0, 100, 100, 100, 0, 30, 6, -1, -1, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        Stats_tDBForm batter = Batter(10, c.cBats, c.iOverall, c.i2Bs, c.i3Bs, c.iHRs);
        batter.s8HITTING_HIT_DISTRIBUTION = static_cast<int8_t>(c.iClass);
        Cards(&batter, &pitcher, &fielder);
        Sim_SetPitcherProbabilites(GEvt_HomeTeam);
        _tSimulationData* pData = Sim_GetSimulationData();
        const _tPitcherProbabilites& P = pData->aTeamProbabilites[1].pitcher;
        EXPECT_EQ((c.cBats == 'R' ? P.pRAgainstRHB : P.pRAgainstLHB)->s8Rating, c.iChartRow);
        Sim_tAtBatProbablilites ab{};
        _SetUpBatterProbibilites1(&ab, GEvt_VisitTeam, 0);
        _SetUpBatterProbibilites2(&ab, GEvt_VisitTeam);
        EXPECT_EQ(pData->fielder.iPosition, c.iFielder);
        if (c.fHR >= 0)
        {
            EXPECT_EQ(ab.fHR, c.fHR);
        }
        if (c.f2B >= 0)
        {
            EXPECT_EQ(ab.f2B, c.f2B);
        }
        EXPECT_GE(ab.f1B, 0.0f);
        if (c.bNoSingles)
        {
            EXPECT_EQ(ab.f1B, 0.0f);
        }
        // The pitcher's split fields for the batter's hand: a left-hander's HR 70 against
        // left-handed and switch hitters, 40 against right-handers.
        const int iPitcherHR = c.cBats == 'R' ? 40 : 70;
        if (c.fHR < 0)
        {
            // For home-run rating 50 the pitcher's 40 gives x = .2 and a rate of about .034, while
            // his 70 gives x = .1 and about .008. The wrong hand would thus be off by a factor of
            // four.
            const float x = 0.33f - static_cast<float>(iPitcherHR - 1) / 300.0f;
            EXPECT_EQ(ab.fHR,
                      _CheckBounds(static_cast<float>(c.iHRs * c.iHRs * (double(x) * x) / 2951.0),
                                   0.00166f, 0.25f));
        }
    }
}

TEST_F(SimTest, ExpectedRatesOfAHitter)
{
    UseArchive();
    Load();
    Stats_tDBForm p = Batter(1, 'R', 55, 40, 25, 50);
    p.s8HITTING_LHP = 45;
    p.s8HITTING_2B_L = 60;
    p.s8HITTING_HR_L = 30;
    p.s8RUNNING_SPEED = 70;
    p.s8HITTING_ON_BY_WALK = 9;
    const auto chart = MkSim_RatingChart();
    // Speed 70 at full health reads 73 (x 1.05).
    EXPECT_EQ(Sim_GetPlayerExpectedProbability(&p, Stats_kRatingType_Speed), 73.0f / 100.0f);
    EXPECT_EQ(Sim_GetPlayerExpectedProbability(&p, Stats_kRatingType_BB), 0.09f);
    // There is no pitcher here, so the sides are blended as three quarters against right-handers
    // and one quarter against left-handers. The hitting ratings pick rows 55 and 45 directly,
    // without the health factor that speed gets.
    EXPECT_EQ(Sim_GetPlayerExpectedProbability(&p, Stats_kRatingType_H),
              0.75f * chart[55].fBatting_Avg_ + 0.25f * chart[45].fBatting_Avg_ - 0.035f);
    // The factor 55 is 105 - 50, the doubles formula with a pitcher rated 50. Ratings 40 and 60
    // give 35 and 55, so the sides are about .030 and .048 and the blend about .035.
    EXPECT_EQ(Sim_GetPlayerExpectedProbability(&p, Stats_kRatingType_2B),
              0.75f * (55.0f * (19.042f * 35.0f) / 1210000.0f) +
                  0.25f * (55.0f * (19.042f * 55.0f) / 1210000.0f));
    EXPECT_EQ(Sim_GetPlayerExpectedProbability(&p, Stats_kRatingType_3B),
              0.75f * (0.7718727f * 20.0f / 5000.0f) + 0.25f * (0.7718727f * 20.0f / 5000.0f));
    // This is .33 - 49/300, again a pitcher rated 50. The left side, 30 squared, has weight .25
    // and the right side, 50 squared, .75; together they come to about .020. Each term is rounded
    // to float before the addition.
    const double dx = 0.16666669f;
    EXPECT_EQ(Sim_GetPlayerExpectedProbability(&p, Stats_kRatingType_HR),
              static_cast<float>(900.0 * (dx * dx) / 2951.0 * 0.25) +
                  static_cast<float>(2500.0 * (dx * dx) / 2951.0 * 0.75));
    for (int iOther : {-1, 6, 99})
        EXPECT_EQ(Sim_GetPlayerExpectedProbability(&p, static_cast<Stats_tPlayerRating>(iOther)),
                  0.0f);
    EXPECT_EQ(Sim_GetPlayerExpectedProbability(nullptr, Stats_kRatingType_H), 0.0f);
}
}  // namespace

namespace
{
TEST_F(SimTest, TheSampleLeagueBatsLikeALeague)
{
    UseArchive();
    Load();
    ASSERT_EQ(Sim_GetRefusedMember(), nullptr);
    LoadSampleLeague();
    Stats_InitNormalizers();
    std::vector<uint8_t> parks = MkGame_StadiumFile();
    ASSERT_TRUE(StadiumDB_Adopt(parks.data(), uint32_t(parks.size())));

    // The regulars' expected rates: hit about .259, walk about .09, home run about .028.
    double fH = 0, fBB = 0, fHR = 0;
    int n = 0;
    for (const Stats_tDBForm& q : m_league.aPlayers)
    {
        // A regular is a player on a club, with a league designation, who has a batting slot in
        // the line-up against right-handers with the designated hitter. Nine for each of 30 clubs
        // makes the 270 required below, which also keeps the divisions by n valid.
        if (q.s8GEN_TEAMINX < 0 || q.s8GEN_LEAGUE_DESIGNATION < 1 ||
            q.s8HITTING_LINEUP_VS_RHP_DH < 1)
            continue;
        Stats_tDBForm* p = Stats_GetPlayerByID(q.s16GENERAL_ID);
        fH += Sim_GetPlayerExpectedProbability(p, Stats_kRatingType_H);
        fBB += Sim_GetPlayerExpectedProbability(p, Stats_kRatingType_BB);
        fHR += Sim_GetPlayerExpectedProbability(p, Stats_kRatingType_HR);
        ++n;
    }
    ASSERT_EQ(n, 30 * 9);
    EXPECT_NEAR(fH / n, 0.259, 0.006);
    EXPECT_NEAR(fBB / n, 0.09, 0.008);
    EXPECT_NEAR(fHR / n, 0.028, 0.005);

    // Every club at home to the next, with the designated hitter in the second league's parks:
    // the average, walks, strike-outs and errors of the plate appearances of both line-ups.
    double fAvg = 0, fWalk = 0, fK = 0, fErr = 0;
    int nPA = 0;
    _tSimulationData* pData = Sim_GetSimulationData();
    Rand_srand(2003);
    for (int h = 0; h < 30; ++h)
    {
        // Every club is at home once and away once: club 0 receives club 1, and club 29 receives
        // club 0. Thus each line-up bats in two different parks.
        const int v = (h + 1) % 30;
        Stats_GTDB_Clear();
        Stats_GTDB_Open(v, h);
        Lineup_Init(v, h, h >= 16);
        // The team records have to be set again for each pairing, since the model takes the road
        // and home effects from them. Both pitchers are then filled, because both sides bat and
        // each faces the other's.
        pData->aTeamProbabilites[0].pTeamDB = &Stats_pTeamDB[v];
        pData->aTeamProbabilites[1].pTeamDB = &Stats_pTeamDB[h];
        Sim_SetPitcherProbabilites(GEvt_VisitTeam);
        Sim_SetPitcherProbabilites(GEvt_HomeTeam);
        for (int iSide = 0; iSide < 2; ++iSide)
            for (int iSlot = 0; iSlot < 9; ++iSlot)
                for (int k = 0; k < 20; ++k)
                {
                    // The second half draws a fielder, so each slot is run 20 times to even out
                    // the draws: 30 games x 2 sides x 9 slots x 20 gives 10800 appearances. The
                    // seed is fixed, which keeps the averages the same from run to run.
                    Sim_tAtBatProbablilites ab{};
                    _SetUpBatterProbibilites1(&ab, GEvt_tSide(iSide), iSlot);
                    _SetUpBatterProbibilites2(&ab, GEvt_tSide(iSide));
                    ASSERT_NE(ab.pStats, nullptr);
                    const double fHit = ab.f1B + ab.f2B + ab.f3B + ab.fHR;
                    fAvg += fHit;
                    fWalk += ab.fBB;
                    // Hits, strike-outs and errors apply only when the batter is neither hit nor
                    // walked. With walks .09 and hit batters .01137 that leaves .899; a hit chance
                    // of .245 leaves .678 for outs, and a strike-out share of .30 makes about .204
                    // an appearance.
                    const double fNoWalk = 1.0 - ab.fHBP - ab.fBB;
                    fK += fNoWalk * (1.0 - fHit) * ab.fKO;
                    // An error needs a ball in play that is not a hit, times the chance that the
                    // fielder fails. The fielder record is shared and the next second half
                    // overwrites it, so it is read here, within the same pass.
                    fErr += fNoWalk * (1.0 - fHit) * (1.0 - ab.fKO) *
                            (1.0 - pData->fielder.fFieldingAccuracy);
                    ++nPA;
                }
        Stats_GTDB_Close(0);
    }
    // About 38 plate appearances a club a game.
    EXPECT_GE(fAvg / nPA, 0.240);
    EXPECT_LE(fAvg / nPA, 0.247);
    EXPECT_NEAR(fWalk / nPA, 0.09, 0.01);
    // Real leagues strike out in about 22 % of plate appearances.
    EXPECT_NEAR(fK / nPA, 0.205, 0.025);
    EXPECT_GE(38.0 * fErr / nPA, 0.5);
    EXPECT_LE(38.0 * fErr / nPA, 0.7);
}
}  // namespace
