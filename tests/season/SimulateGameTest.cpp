// Simulated games: half innings played from scripted draws over two small clubs and tables whose
// probabilities are known exactly, whole games from rigged ratings, and a thousand seeded games
// between the sample league's clubs.

#include <cstring>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/core/util/CallLog.h"
#include "src/core/util/Event.h"
#include "src/game/Stadium.h"
#include "src/season/SeasonDays.h"
#include "src/season/Simulation.h"
#include "src/shell/EndOfGame.h"
#include "src/shell/Hud.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "tests/season/SeasonFixture.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "tools/mkdisc/season/SimTables.h"

namespace
{
constexpr int kVisit = 16, kHome = 17;  // the home club's league plays with the designated hitter
constexpr float kNo = 0.5f;             // a draw that passes every test it is not meant for

// The rand() value whose draw is d.
int R(float d)
{
    return static_cast<int>(static_cast<double>(d) * 2147483648.0);
}

// Draws of one plate appearance with the test tables: average .300 for everybody, no defence
// term, accuracy .98, every ball equally likely to reach each fielder; the batters hit no home
// runs (rate .00166), triples .001, doubles .0166 and strike out at .28, walk at .1011.
using Draws = std::vector<float>;
Draws Cat(std::initializer_list<Draws> parts)
{
    Draws out;
    for (const Draws& d : parts)
        out.insert(out.end(), d.begin(), d.end());
    return out;
}
const Draws kSteal = {kNo};  // a steal check that makes no attempt
const Draws kHBP = {0.005f};
const Draws kWalk = {kNo, 0.05f};
Draws InPlay(int iFielder)
{
    return {kNo, kNo, (static_cast<float>(iFielder) - 0.5f) / 9.0f};
}
Draws Hit(int iBases, int iFielder = 8)
{
    const float d = iBases == 4 ? 0.001f : iBases == 3 ? 0.002f : iBases == 2 ? 0.01f : 0.1f;
    return Cat({InPlay(iFielder), {d}});
}
const Draws kK = Cat({InPlay(5), {0.9f, 0.1f}});
Draws Error(int iFielder)
{
    return Cat({InPlay(iFielder), {0.9f, kNo, 0.999f}});
}
Draws Fly(int iFielder)
{
    return Cat({InPlay(iFielder), {0.9f, kNo, kNo, 0.0f}});
}
// A ground ball; dDouble, the double-play draw, only where the ball is not thrown to first.
Draws Ground(int iFielder, float dDouble = -1.0f)
{
    Draws d = Cat({InPlay(iFielder), {0.9f, kNo, kNo, 0.999f}});
    if (dDouble >= 0.0f)
        d.push_back(dDouble);
    return d;
}

struct _tEventLog
{
    std::vector<Event_structEvent> events;
} g_log;
int _Record(Event_structEvent* e)
{
    g_log.events.push_back(*e);
    return 0;
}

class SimGameTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        m_savedSettings = Preg_ShellGameSettings;
        Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
        Preg_ShellGameSettings.iGameLength = 9;
        StadiumDB_Reset();
        Sim_Close();
        Lineup_Init2(-1, nullptr, -1, nullptr);
        UseTables(TestTables());
        std::vector<Stats_tDBForm> a = Club(kVisit, 0), b = Club(kHome, 100);
        a.insert(a.end(), b.begin(), b.end());
        ASSERT_TRUE(Load(a));
        Stats_InitNormalizers();
        for (int iTeam : {kVisit, kHome})
        {
            Stats_pTeamDB[iTeam].s8PITCHING_ROTATION_POS = 1;
            Stats_pTeamDB[iTeam].s8PITCHING_ROTATION_SIZE = 2;
        }
    }

    void TearDown() override
    {
        Rand_SetScript(nullptr, 0);
        Event_Init();
        Stats_GTDB_Close(0);
        GStats_ClearGame();
        Lineup_Init2(-1, nullptr, -1, nullptr);
        Sim_Close();
        StadiumDB_Reset();
        Preg_ShellGameSettings = m_savedSettings;
        SeasonTest::TearDown();
    }

    static std::vector<std::vector<uint8_t>> TestTables()
    {
        std::vector<_tSimRatingData> chart(SIM_RATING_ROWS, _tSimRatingData{});
        for (size_t i = 0; i < chart.size(); ++i)
        {
            chart[i].s8Rating = static_cast<int8_t>(i);
            chart[i].fBatting_Avg_ = 0.3f;
        }
        const float f9 = 1.0f / 9.0f;
        const _tFieldRatingTable even = {f9, f9, f9, f9, f9, f9, f9, f9, f9};
        const _tFieldRatingTable none = {};
        const _tFieldRatingTable sure = {0.98f, 0.98f, 0.98f, 0.98f, 0.98f,
                                         0.98f, 0.98f, 0.98f, 0.98f};
        return {MkSim_RecordFile(chart), MkSim_RecordFile(std::vector<_tFieldRatingTable>{even}),
                MkSim_RecordFile(std::vector<_tFieldRatingTable>(SIM_RATING_ROWS, none)),
                MkSim_RecordFile(std::vector<_tFieldRatingTable>(SIM_RATING_ROWS, sure))};
    }

    void UseTables(const std::vector<std::vector<uint8_t>>& tables)
    {
        Sim_Close();
        std::vector<MkDisc_tDirMember> members;
        for (int i = 0; i < Sim_kTableCnt; ++i)
            members.push_back({Sim_apszTableNames[i], tables[size_t(i)]});
        std::vector<uint8_t> archive;
        ASSERT_TRUE(MkDisc_BuildDir(members, &archive));
        memfs::Files()["STATS\\STATS.BIN"] = archive;
        int iStep = 0, n = 0;
        do
            iStep = Sim_Init(iStep);
        while (iStep != 0 && ++n < 100);
        ASSERT_EQ(Sim_GetRefusedMember(), nullptr);
    }

    // Nine hitters (the ninth the designated hitter) batting in the order of their positions, a
    // starter, four relievers and a second starter, and two bench hitters. IDs from iBase + 1.
    static std::vector<Stats_tDBForm> Club(int iTeam, int iBase)
    {
        std::vector<Stats_tDBForm> a;
        for (int i = 0; i < 9; ++i)
        {
            Stats_tDBForm p = MakePlayer(iBase + 1 + i, iTeam, i < 8 ? 2 + i : 7);
            p.cGEN_THROWS = p.cGEN_BATS = 'R';
            p.s8GEN_HEALTH_RATING = 80;
            p.s8HITTING_RHP = p.s8HITTING_LHP = 50;
            p.s8HITTING_2B_R = p.s8HITTING_2B_L = 5;
            p.s8HITTING_3B_R = p.s8HITTING_3B_L = 5;
            p.s8HITTING_ON_BY_WALK = 10;
            p.s8HITTING_OUT_BY_KO = 28;
            p.s8FIELDING_ARM_STRENGTH = 70;
            p.s8FIELDING_ACCURACY = 70;
            p.s8FIELDING_ABILITY_AT_C = 100;
            SetStarter(&p, i);
            a.push_back(p);
        }
        for (int i = 0; i < 6; ++i)
        {
            Stats_tDBForm p = MakeStaffPitcher(iBase + 20 + i, iTeam, i);
            p.cGEN_BATS = 'R';
            p.s8PITCH_BB = 9;
            p.s8PITCH_OUT_BY_KO = 28;
            p.s8PITCH_AGAINST_RHB = p.s8PITCH_AGAINST_LHB = 50;
            a.push_back(p);
        }
        for (int i = 0; i < 2; ++i)
        {
            Stats_tDBForm p = MakePlayer(iBase + 30 + i, iTeam, 7);
            p.cGEN_BATS = 'R';
            p.s8GEN_HEALTH_RATING = 80;
            p.s8HITTING_RHP = p.s8HITTING_LHP = 40;
            a.push_back(p);
        }
        return a;
    }

    // The game-time copy of a side's batter in a slot (0..8), or its pitcher.
    static Stats_tDBForm* Batter(int iSide, int iSlot)
    {
        return Lineup_GetPlayerFromBattingOrder(iSide, iSlot);
    }
    static Stats_tDBForm* Pitcher(int iSide)
    {
        return Lineup_GetPlayerFromPosition(iSide, GEvt_kPitcher);
    }
    static Stats_tDBForm* OnBase(int iBase)
    {
        return Sim_GetSimulationData()->apOnBase[iBase];
    }

    void StartGame()
    {
        Stats_GTDB_Clear();
        Stats_GTDB_Open(kVisit, kHome);
        ASSERT_TRUE(Sim_BeginGame(kVisit, kHome));
        static Event_tSubscriberData recorder;
        static const Event_enumType aTypes[] = {EVENT_TYPE_pitch, EVENT_TYPE_play,
                                                EVENT_TYPE_substitution, EVENT_TYPE_Null};
        Event_Subscribe(&recorder, "test", _Record, aTypes);
        g_log.events.clear();
    }

    // Scripts the draws (and one more that must stay unused) and plays the visitors' first.
    void PlayTop(const Draws& draws)
    {
        m_script.clear();
        for (float d : draws)
            m_script.push_back(R(d));
        m_script.push_back(R(kNo));
        Rand_SetScript(m_script.data(), int(m_script.size()));
        ASSERT_TRUE(_SimOneHalfInning(GEvt_VisitTeam, 1));
        EXPECT_EQ(Rand_ScriptLeft(), 1) << "draws taken: " << m_script.size() - 1;
        Rand_SetScript(nullptr, 0);
    }

    // Everything the half inning put on the box score's line of the visitors' first.
    static GStats_tInningStats FirstInning()
    {
        GStats_tInningStats line{};
        GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(GEvt_VisitTeam), 1);
        return line;
    }
    static const GStats_tPlayerStatGatherInfo& Line(int iSide, Stats_tDBForm* p)
    {
        static const GStats_tPlayerStatGatherInfo none{};
        const GStats_tPlayerStatGatherInfo* g = GStats_GetPlayerGameStats(GEvt_tSide(iSide), p);
        return g != nullptr ? *g : none;
    }

    // The pitch events as {pitches, strikes}.
    static std::vector<std::pair<int, int>> Pitches()
    {
        std::vector<std::pair<int, int>> out;
        for (const Event_structEvent& e : g_log.events)
            if (e.nID == EVENT_TYPE_pitch)
                out.push_back({e.anParameter[0], e.anParameter[1]});
        return out;
    }

    Preg_tShellGameSettings m_savedSettings;
    std::vector<int> m_script;
};

// Runners on a single, an error and a fly: who scores and where everybody stands.
TEST_F(SimGameTest, SinglesErrorsAndFliesMoveTheRunnersByTheOuts)
{
    struct Case
    {
        const char* pszWhat;
        Draws draws;
        int iRuns;
        int aiOnBase[4];  // batting slot + 1 of the runner on each base (index 1..3), 0 empty
    };
    const Case aCases[] = {
        {"a two-out single scores the runner from second",
         Cat({Hit(2), kSteal, kK, kSteal, kK, kSteal, Hit(1), kSteal, kK}),
         1,
         {0, 4, 0, 0}},
        {"with fewer outs he stops at third",
         Cat({Hit(2), kSteal, Hit(1), kSteal, kK, kSteal, kK, kSteal, kK}),
         0,
         {0, 2, 0, 1}},
        {"an error moves the runners as a single does",
         Cat({Hit(2), kSteal, Error(6), kSteal, kK, kSteal, kK, kSteal, kK}),
         0,
         {0, 2, 0, 1}},
        {"a fly to left with one out: the runners on second and third tag up",
         Cat({kWalk, kSteal, kWalk, kSteal, kWalk, Fly(7), kSteal, kK, kSteal, kK}),
         1,
         {0, 3, 0, 2}},
        {"a fly to centre advances nobody",
         Cat({kWalk, kSteal, kWalk, kSteal, kWalk, Fly(8), kK, kK}),
         0,
         {0, 3, 2, 1}},
        {"a fly to right advances nobody",
         Cat({kWalk, kSteal, kWalk, kSteal, kWalk, Fly(9), kK, kK}),
         0,
         {0, 3, 2, 1}},
        {"a fly to left for the third out advances nobody",
         Cat({kWalk, kSteal, kWalk, kSteal, kWalk, kK, kK, Fly(7)}),
         0,
         {0, 3, 2, 1}},
        {"hit by a pitch forces only the runners behind him",
         Cat({Hit(2), kSteal, kHBP, kSteal, kK, kSteal, kK, kSteal, kK}),
         0,
         {0, 2, 1, 0}},
        {"a home run clears the bases",
         Cat({kWalk, kSteal, Hit(3), Hit(4), kK, kK, kK}),
         3,
         {0, 0, 0, 0}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        StartGame();
        PlayTop(c.draws);
        EXPECT_EQ(FirstInning().nRuns, c.iRuns);
        for (int iBase = 1; iBase <= 3; ++iBase)
        {
            Stats_tDBForm* pWanted =
                c.aiOnBase[iBase] > 0 ? Batter(GEvt_VisitTeam, c.aiOnBase[iBase] - 1) : nullptr;
            EXPECT_EQ(OnBase(iBase), pWanted) << "base " << iBase;
        }
        Event_Init();
        Stats_GTDB_Close(0);
    }
}

// Force plays on ground balls, and the double play.
TEST_F(SimGameTest, GroundBallsForceTheLeadRunnerAndTurnTwoOnlyWithNobodyOut)
{
    struct Case
    {
        const char* pszWhat;
        Draws draws;
        int iRuns;
        int aiOnBase[4];
        int iNextSlot;  // the visitors' next batter (0-based)
    };
    const Case aCases[] = {
        {"bases loaded, none out: force at home, double play at first, the others move up",
         Cat({kWalk, kSteal, kWalk, kSteal, kWalk, Ground(6, 0.9f), kK}),
         0,
         {0, 0, 3, 2},
         5},
        {"the same ball without the double play: the batter reaches first",
         Cat({kWalk, kSteal, kWalk, kSteal, kWalk, Ground(6, 0.1f), kK, kK}),
         0,
         {0, 4, 3, 2},
         6},
        {"no double play with one out",
         Cat({kK, kWalk, kSteal, Ground(6, 0.9f), kSteal, kK}),
         0,
         {0, 3, 0, 0},
         4},
        {"no double-play draw on a force at first: the runner from second moves up",
         Cat({Hit(2), kSteal, Ground(6), kK, kK}),
         0,
         {0, 0, 0, 1},
         4},
        {"the first baseman's own ball goes to the pitcher",
         Cat({Ground(3), kK, kK}),
         0,
         {0, 0, 0, 0},
         3},
        {"runners on first and second: the force is at third",
         Cat({kWalk, kSteal, kWalk, kSteal, Ground(4, 0.1f), kSteal, kK, kSteal, kK}),
         0,
         {0, 3, 2, 0},
         5},
        {"a run that crosses after the third out does not count",
         Cat({kK, kK, Hit(3), kWalk, kSteal, Ground(6, 0.1f)}),
         0,
         {0, 5, 0, 0},
         5},
        {"with one out the same run counts",
         Cat({kK, Hit(3), kWalk, kSteal, Ground(6, 0.1f), kSteal, kK}),
         1,
         {0, 4, 0, 0},
         5},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        StartGame();
        PlayTop(c.draws);
        EXPECT_EQ(FirstInning().nRuns, c.iRuns);
        for (int iBase = 1; iBase <= 3; ++iBase)
        {
            Stats_tDBForm* pWanted =
                c.aiOnBase[iBase] > 0 ? Batter(GEvt_VisitTeam, c.aiOnBase[iBase] - 1) : nullptr;
            EXPECT_EQ(OnBase(iBase), pWanted) << "base " << iBase;
        }
        EXPECT_EQ(Sim_GetSimulationData()->apBatterInx[GEvt_VisitTeam], c.iNextSlot);
        Event_Init();
        Stats_GTDB_Close(0);
    }
}

// The pitch counts of each outcome, and the pitcher's vigor as he throws them.
TEST_F(SimGameTest, PitchCountsAndVigor)
{
    StartGame();
    // A walk, a hit batter, a strike-out, a single, a home run and two ground balls.
    PlayTop(Cat({kWalk, kSteal, kHBP, kSteal, kK, kSteal, Hit(1), Hit(4), Ground(3), Ground(3)}));
    // m = 9 + 15: a count of n throws n x 76 / 100 strikes; one pitch never adds a strike.
    const std::vector<std::pair<int, int>> expected = {{6, 2}, {2, 1}, {1, 0}, {5, 3},
                                                       {1, 0}, {2, 1}, {1, 0}, {3, 2},
                                                       {1, 0}, {2, 1}, {1, 0}, {2, 1}};
    EXPECT_EQ(Pitches(), expected);
    // 27 pitches of a pitcher with stamina 60: vigor 1 - 26 x 0.6666 / 60, his health with it.
    Stats_tDBForm* pHome = Pitcher(GEvt_HomeTeam);
    const float fVigor = Sim_GetSimulationData()->aTeamProbabilites[GEvt_HomeTeam].pitcher.fVigor;
    EXPECT_NEAR(fVigor, 1.0f - 27.0f * 0.6666f / 60.0f, 1e-4f);
    EXPECT_EQ(pHome->s8GEN_HEALTH_RATING, static_cast<int>(100.0f * fVigor));
    const GStats_tPlayerStatGatherInfo& g = Line(GEvt_HomeTeam, pHome);
    EXPECT_EQ(g.nPSTAT_PITCH_COUNT, 27);
    EXPECT_EQ(g.nPSTAT_BB, 1);
    EXPECT_EQ(g.nPSTAT_SO, 1);
    EXPECT_EQ(g.nPSTAT_HR, 1);
    // The play events name the side and each batter's position, in batting order.
    std::vector<int> aPlays;
    for (const Event_structEvent& e : g_log.events)
        if (e.nID == EVENT_TYPE_play)
        {
            EXPECT_EQ(e.anParameter[0], GEvt_VisitTeam);
            aPlays.push_back(e.anParameter[1]);
        }
    EXPECT_EQ(aPlays, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
}

// A pitcher without stamina (a position player on the mound) is spent at once, never below 0;
// a tired pitcher's vigor stops at 0.
TEST_F(SimGameTest, VigorStaysWithinItsRangeWithoutStamina)
{
    for (int iStamina : {0, 1})
    {
        SCOPED_TRACE(iStamina);
        StartGame();
        Pitcher(GEvt_HomeTeam)->s8PITCH_STAMINA = static_cast<int8_t>(iStamina);
        PlayTop(Cat({kWalk, kSteal, kK, kSteal, kK, kSteal, kK}));
        const float fVigor =
            Sim_GetSimulationData()->aTeamProbabilites[GEvt_HomeTeam].pitcher.fVigor;
        EXPECT_EQ(fVigor, 0.0f);
        EXPECT_EQ(Pitcher(GEvt_HomeTeam)->s8GEN_HEALTH_RATING, 0);
        Event_Init();
        Stats_GTDB_Close(0);
    }
}

// Steals: the runner on second tries for third first, at 0.15 times the chances of a steal of
// second; a runner caught for the third out leaves the batter to lead off the next inning.
TEST_F(SimGameTest, StealsOfThirdComeFirstAtFifteenPercentOfTheRates)
{
    // Aggressiveness 100: a steal of second is tried at .27, of third at .0405; with stealing 70
    // against a catcher's arm of 70 one succeeds at .8, of third at .12.
    struct Case
    {
        const char* pszWhat;
        Draws draws;
        int aiOnBase[4];
        int iStolen, iCaught;
        int iNextSlot;
    };
    const Case aCases[] = {
        {"a draw of .05 tries for second",
         Cat({kWalk, {0.05f, 0.7f}, {0.05f}, kK, {0.05f}, kK, {0.05f}, kK}),
         {0, 0, 1, 0},
         1,
         0,
         4},
        {"but not for third",
         Cat({Hit(2), {0.05f}, kK, {0.05f}, kK, {0.05f}, kK}),
         {0, 0, 1, 0},
         0,
         0,
         4},
        {"a draw of .03 tries for third, .1 makes it",
         Cat({Hit(2), {0.03f, 0.1f}, kK, kK, kK}),
         {0, 0, 0, 1},
         1,
         0,
         4},
        {"where .2 is caught", Cat({Hit(2), {0.03f, 0.2f}, kK, kK}), {0, 0, 0, 0}, 0, 1, 3},
        {"with runners on first and second only the lead runner is asked",
         Cat({kWalk, {0.5f}, kWalk, {0.03f, 0.1f}, {0.05f, 0.7f}, kK, kK, kK}),
         {0, 0, 2, 1},
         2,
         0,
         5},
        {"caught for the third out: the batter leads off next",
         Cat({kK, kK, kWalk, {0.05f, 0.9f}}),
         {0, 0, 0, 0},
         0,
         1,
         3},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        StartGame();
        for (int iSlot = 0; iSlot < 9; ++iSlot)
        {
            Batter(GEvt_VisitTeam, iSlot)->s8RUNNING_AGRESSIVENESS = 100;
            Batter(GEvt_VisitTeam, iSlot)->s8GEN_STEALING = 70;
        }
        PlayTop(c.draws);
        for (int iBase = 1; iBase <= 3; ++iBase)
        {
            Stats_tDBForm* pWanted =
                c.aiOnBase[iBase] > 0 ? Batter(GEvt_VisitTeam, c.aiOnBase[iBase] - 1) : nullptr;
            EXPECT_EQ(OnBase(iBase), pWanted) << "base " << iBase;
        }
        int nStolen = 0, nCaught = 0;
        for (int iSlot = 0; iSlot < 9; ++iSlot)
        {
            nStolen += Line(GEvt_VisitTeam, Batter(GEvt_VisitTeam, iSlot)).nSTAT_SB;
            nCaught += Line(GEvt_VisitTeam, Batter(GEvt_VisitTeam, iSlot)).nSTAT_CS;
        }
        EXPECT_EQ(nStolen, c.iStolen);
        EXPECT_EQ(nCaught, c.iCaught);
        EXPECT_EQ(Sim_GetSimulationData()->apBatterInx[GEvt_VisitTeam], c.iNextSlot);
        Event_Init();
        Stats_GTDB_Close(0);
    }
}

// Whole games from constant draws of .5: a batter marked W walks every time (walk rate 1.01),
// one marked K strikes out (rate .84, never a hit: the hit rate is .265); nobody runs.
TEST_F(SimGameTest, WholeGamesEndByTheRules)
{
    struct Case
    {
        const char* pszWhat;
        const char* pszVisit;  // by batting slot
        const char* pszHome;
        int iLength;
        bool bDecided;
        int iVisitInnings, iHomeInnings;
        int iVisitRuns, iHomeRuns;
    };
    const Case aCases[] = {
        {"the home club leading after the top of the ninth does not bat", "KKKKKKKKK", "WWWWKKKKK",
         9, true, 9, 8, 0, 5},
        {"a 7-inning setting is raised to 9", "KKKKKKKKK", "WWWWKKKKK", 7, true, 9, 8, 0, 5},
        {"tied after nine: extra innings until a half ends with a decision", "KKKKKWWWW",
         "KKKWWWWKK", 9, true, 10, 10, 5, 6},
        {"undecided after 99 innings: stopped", "KKKKKKKKK", "KKKKKKKKK", 9, false, 99, 99, 0, 0},
        {"a half inning past 200 plate appearances: stopped", "WWWWWWWWW", "KKKKKKKKK", 9, false, 1,
         0, 197, 0},
    };
    std::vector<int> script(20000, R(kNo));
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        Preg_ShellGameSettings.iGameLength = c.iLength;
        for (int i = 0; i < 9; ++i)
        {
            for (int iSide = 0; iSide < 2; ++iSide)
            {
                Stats_tDBForm* p = Stats_GetPlayerByID(100 * iSide + 1 + i);
                const bool bWalks = (iSide == 0 ? c.pszVisit : c.pszHome)[i] == 'W';
                p->s8HITTING_ON_BY_WALK = bWalks ? 100 : 0;
                p->s8HITTING_OUT_BY_KO = 42;
            }
        }
        for (int iID : {20, 21, 22, 23, 24, 25, 120, 121, 122, 123, 124, 125})
            Stats_GetPlayerByID(iID)->s8PITCH_OUT_BY_KO = 56;
        Stats_GTDB_Clear();
        Stats_GTDB_Open(kVisit, kHome);
        Rand_SetScript(script.data(), int(script.size()));
        EXPECT_EQ(Sim_SimulateGame(kVisit, kHome), c.bDecided);
        EXPECT_GT(Rand_ScriptLeft(), 0);
        Rand_SetScript(nullptr, 0);
        EXPECT_EQ(Preg_ShellGameSettings.iGameLength, 9);
        EXPECT_EQ(GStats_GetTeamStatsPtr(GEvt_VisitTeam)->nOInningCnt, c.iVisitInnings);
        EXPECT_EQ(GStats_GetTeamStatsPtr(GEvt_HomeTeam)->nOInningCnt, c.iHomeInnings);
        EXPECT_EQ(GStats_GetTheScore(GEvt_VisitTeam), c.iVisitRuns);
        EXPECT_EQ(GStats_GetTheScore(GEvt_HomeTeam), c.iHomeRuns);
        // Only a game that reached its ninth inning counts for the databases.
        EXPECT_EQ(GStats_GameIsComplete() != 0, c.iVisitInnings >= 9);
        Stats_GTDB_Close(0);
    }
}

// A club that cannot field a card is rebuilt once; a club without pitchers still cannot, and the
// game is refused at once.
TEST_F(SimGameTest, IncompleteCardsAreRebuiltOnceThenRefused)
{
    // The visitors' depth charts lost: the rebuild makes them again and the game is played.
    for (int i = 1; i <= 9; ++i)
    {
        Stats_tDBForm* p = Stats_GetPlayerByID(i);
        p->s8HITTING_LINEUP_VS_RHP = p->s8HITTING_LINEUP_VS_LHP = 0;
        p->s8HITTING_LINEUP_VS_RHP_DH = p->s8HITTING_LINEUP_VS_LHP_DH = 0;
    }
    Stats_GTDB_Clear();
    Stats_GTDB_Open(kVisit, kHome);
    Rand_srand(7);
    EXPECT_TRUE(Sim_SimulateGame(kVisit, kHome));
    EXPECT_NE(GStats_GetTheScore(GEvt_VisitTeam), GStats_GetTheScore(GEvt_HomeTeam));
    EXPECT_GT(Stats_GetPlayerByID(1)->s8HITTING_LINEUP_VS_RHP_DH, 0);
    Preg_ProcessEndOfGame();

    // The home club without a pitcher: no draw is made and the bus is left empty.
    for (int iID = 120; iID <= 125; ++iID)
        Stats_GetPlayerByID(iID)->s8GEN_TEAMINX = 20;
    Stats_GTDB_Clear();
    Stats_GTDB_Open(kVisit, kHome);
    Rand_srand(7);
    const int iFirst = Rand_rand();
    Rand_srand(7);
    EXPECT_FALSE(Sim_SimulateGame(kVisit, kHome));
    EXPECT_EQ(Rand_rand(), iFirst);
    g_log.events.clear();
    Event_Publish(EVENT_TYPE_play, 0, 2);
    EXPECT_TRUE(g_log.events.empty());
    Stats_GTDB_Close(0);
}

// The end of a game by the game type: what reaches the player records and the tournament.
TEST_F(SimGameTest, TheEndOfAGameFoldsItAwayByTheGameType)
{
    struct Case
    {
        const char* pszWhat;
        uint8_t nGameType;
        int iAwayClub;  // as the shell's set-up names it
        bool bToDatabases;
        bool bToTourney;
    };
    const Case aCases[] = {
        {"an exhibition leaves the records as they were", Preg_Exhibition_GameType, kVisit, false,
         false},
        {"a season game counts; with no season on, its postseason is the tournament's",
         Preg_Season_GameType, kVisit, true, true},
        {"a franchise game counts", Preg_Franchise_GameType, kVisit, true, true},
        {"an All-Star game never counts", Preg_Season_GameType, 30, false, true},
        {"a tournament game counts and goes to its ladder", Preg_Tournament_GameType, kVisit, true,
         true},
        {"a home-run challenge counts nowhere", Preg_BLC_GameType, kVisit, false, false},
    };
    // A ladder of the two clubs, its final under way: the series statistics show what reached it.
    Tourney_tDesc desc = _tournyDescriptionSeed;
    desc.iTeamCnt = 2;
    desc.iRoundInfo = 3;
    desc.aTeamList[0].iTeamInx = kVisit;
    desc.aTeamList[1].iTeamInx = kHome;
    Tourney_tTourney ladder;
    _New_Tournament(&ladder, &desc);
    _SeedTournament();
    ladder.iCurrentBracket = 0;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        _Stats_Clear(-1);
        Preg_ShellGameSettings.nGameType = c.nGameType;
        Preg_ShellGameSettings.nAwayTeamInx = c.iAwayClub;
        Preg_ShellGameSettings.iAwayUser = Preg_ShellGameSettings.iHomeUser = -1;
        Stats_tDBForm* pMaster = Stats_GetPlayerByID(1);
        const int iAtBats = pMaster->s16STAT_AB;
        Stats_GTDB_Clear();
        Stats_GTDB_Open(kVisit, kHome);
        Rand_srand(11);
        ASSERT_TRUE(Sim_SimulateGame(kVisit, kHome));
        const int iGameAtBats = Line(GEvt_VisitTeam, Batter(GEvt_VisitTeam, 0)).nSTAT_AB;
        ASSERT_GT(iGameAtBats, 0);
        CallLog_Clear();
        Preg_ProcessEndOfGame();
        EXPECT_EQ(Stats_GetPlayerByID(1), pMaster);  // the master view is current again
        EXPECT_EQ(pMaster->s16STAT_AB, iAtBats + (c.bToDatabases ? iGameAtBats : 0));
        EXPECT_EQ(ladder.trnyTrophy.aTrnyTmStats[0].nTSTAT_AB +
                          ladder.trnyTrophy.aTrnyTmStats[1].nTSTAT_AB >
                      0,
                  c.bToTourney);
    }
    Tourney_Close();
}

// After an exhibition both clubs' rotations move on by one (the last starter wraps to the first)
// and nobody on either major-league roster stays injured or tired; the minors keep theirs.
TEST_F(SimGameTest, AnExhibitionAdvancesBothRotationsAndHealsBothRosters)
{
    Lineup_Init2(kVisit, nullptr, kHome, nullptr);
    Stats_pTeamDB[kVisit].s8PITCHING_ROTATION_POS = 1;
    Stats_pTeamDB[kHome].s8PITCHING_ROTATION_POS = 2;  // the last of two
    const int aiHurt[] = {1, 20, 101, 125};            // batters and pitchers of both clubs
    const int iMinor = 2;
    for (int iID : {1, 20, 101, 125, iMinor})
    {
        Stats_tDBForm* p = Stats_GetPlayerByID(iID);
        ASSERT_NE(p, nullptr) << iID;
        p->s8GEN_TIME_INJURED = 12;
        p->s8GEN_INJURY_TYPE = 3;
        p->s8GEN_HEALTH_RATING = 40;
    }
    Stats_SendToMinors(Stats_GetPlayerByID(iMinor));
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    EXPECT_EQ(Preg_PostGameDispatch(1), dmvsym_MainSel_Menu);
    EXPECT_EQ(Stats_pTeamDB[kVisit].s8PITCHING_ROTATION_POS, 2);
    EXPECT_EQ(Stats_pTeamDB[kHome].s8PITCHING_ROTATION_POS, 1);
    for (int iID : aiHurt)
    {
        const Stats_tDBForm* p = Stats_GetPlayerByID(iID);
        EXPECT_EQ(p->s8GEN_TIME_INJURED, 0) << iID;
        EXPECT_EQ(p->s8GEN_INJURY_TYPE, 0) << iID;
        EXPECT_EQ(p->s8GEN_HEALTH_RATING, 100) << iID;
    }
    EXPECT_EQ(Stats_GetPlayerByID(iMinor)->s8GEN_TIME_INJURED, 12);
}

// A season game that ends before it is complete counts for the users only: the databases keep
// their figures and no box score follows. Quit from the pause menu it leads to the main menu,
// otherwise to the season's own post-game screen.
TEST_F(SimGameTest, AQuitSeasonGameGoesToUsersOnly)
{
    ASSERT_NE(SeasonTest_Start(162), nullptr);
    for (const bool bQuit : {false, true})
    {
        SCOPED_TRACE(bQuit ? "quit" : "ended unfinished");
        Preg_ShellGameSettings.nGameType = Preg_Season_GameType;
        Preg_ShellGameSettings.nAwayTeamInx = kVisit;
        Preg_ShellGameSettings.iAwayUser = Preg_ShellGameSettings.iHomeUser = -1;
        Stats_tDBForm* pMaster = Stats_GetPlayerByID(1);
        const int iAtBats = pMaster->s16STAT_AB;
        StartGame();
        GStats_tPlayerStatGatherInfo* g =
            GStats_GetPlayerGameStats(GEvt_VisitTeam, Batter(GEvt_VisitTeam, 0));
        ASSERT_NE(g, nullptr);
        g->nSTAT_AB = 3;
        ASSERT_EQ(GStats_GameIsComplete(), 0);
        HUD_SetUserQuitGame(bQuit ? 1 : 0);
        EXPECT_EQ(PreGame_ProcessStartupTransisiton(),
                  bQuit ? dmvsym_MainSel_Menu : dmvsym_Season_Schedule_Menu);
        EXPECT_EQ(Stats_GetPlayerByID(1), pMaster);  // the game-time copies are closed
        EXPECT_EQ(pMaster->s16STAT_AB, iAtBats);
        Event_Init();
    }
    Season_Close();
}

// The roster upkeep after a season game: hitters tired by their plate appearances, bench players
// rested, the rotation advanced.
TEST_F(SimGameTest, HittersTireByTheirPlateAppearancesAndTheRotationTurns)
{
    Season_tSeason* s = SeasonTest_Start(162);
    ASSERT_NE(s, nullptr);
    s->choices.bPlayerFatigue = 1;
    s->aTeamLastMatchupDay[kVisit] = _dayInYear(&s->todaysDate);  // played yesterday: 1 day
    StartGame();
    Stats_pTeamDB[kVisit].s8PITCHING_ROTATION_POS = 5;
    Stats_pTeamDB[kVisit].s8PITCHING_ROTATION_SIZE = 5;
    const int aiPA[3] = {4, 1, 0};
    for (int iSlot = 0; iSlot < 3; ++iSlot)
    {
        GStats_tPlayerStatGatherInfo* g =
            GStats_GetPlayerGameStats(GEvt_VisitTeam, Batter(GEvt_VisitTeam, iSlot));
        ASSERT_NE(g, nullptr);
        g->nSTAT_PA = int16_t(aiPA[iSlot]);
    }
    Stats_GTDB_Close(0);
    for (int iID : {1, 2, 3, 30})
    {
        Stats_GetPlayerByID(iID)->s8GEN_INJURY_RATING = 10;
        Stats_GetPlayerByID(iID)->s8GEN_HEALTH_RATING = 80;
    }
    _PostGameRosterAdjustments(GEvt_VisitTeam, &s->todaysDate, 0);
    EXPECT_EQ(Stats_GetPlayerByID(1)->s8GEN_HEALTH_RATING, 77);    // 4 PA: (10 + 5) x 5 / 25
    EXPECT_EQ(Stats_GetPlayerByID(2)->s8GEN_HEALTH_RATING, 85);    // 1 PA: 5 back
    EXPECT_EQ(Stats_GetPlayerByID(3)->s8GEN_HEALTH_RATING, 80);    // in the game, no PA
    EXPECT_EQ(Stats_GetPlayerByID(30)->s8GEN_HEALTH_RATING, 100);  // rested on the bench
    EXPECT_EQ(Stats_pTeamDB[kVisit].s8PITCHING_ROTATION_POS, 1);
    Season_Close();
}

// A thousand seeded games between the sample league's clubs: every one has a winner, its box
// score's totals agree with its line scores, and a second run repeats it byte for byte.
class SimSampleTest : public SimGameTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        m_savedSettings = Preg_ShellGameSettings;
        Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
        Preg_ShellGameSettings.iGameLength = 9;
        Lineup_Init2(-1, nullptr, -1, nullptr);
        std::vector<std::vector<uint8_t>> tables;
        for (int i = 0; i < Sim_kTableCnt; ++i)
            tables.push_back(MkSim_TableFile(static_cast<Sim_tTable>(i)));
        UseTables(tables);
        LoadSampleLeague();
        Stats_InitNormalizers();
        m_parks = MkGame_StadiumFile();
        ASSERT_TRUE(StadiumDB_Adopt(m_parks.data(), uint32_t(m_parks.size())));
    }

    // Plays one game; answers the box score's bytes.
    static std::vector<uint8_t> Play(int iVisit, int iHome, uint32_t uSeed)
    {
        Stats_GTDB_Clear();
        Stats_GTDB_Open(iVisit, iHome);
        Rand_srand(uSeed);
        EXPECT_TRUE(Sim_SimulateGame(iVisit, iHome));
        const GStats_tGameStatsInfo* g = GStats_GetRecord();
        const auto* p = reinterpret_cast<const uint8_t*>(g);
        std::vector<uint8_t> bytes(p, p + sizeof(*g));
        Preg_ProcessEndOfGame();
        return bytes;
    }

    std::vector<uint8_t> m_parks;
};

TEST_F(SimSampleTest, AThousandGamesHaveWinnersConsistentBoxScoresAndRepeat)
{
    std::vector<std::vector<uint8_t>> first;
    int nExtra = 0;
    for (int iGame = 0; iGame < 1000; ++iGame)
    {
        const int iVisit = iGame % 30, iHome = (iGame / 30 + 1 + iGame) % 30;
        first.push_back(Play(iVisit, iHome == iVisit ? (iHome + 1) % 30 : iHome, uint32_t(iGame)));
        const GStats_tGameStatsInfo* g = GStats_GetRecord();
        SCOPED_TRACE(iGame);
        ASSERT_TRUE(g->bGameIsComplete);
        ASSERT_NE(GStats_GetTheScore(GEvt_VisitTeam), GStats_GetTheScore(GEvt_HomeTeam));
        nExtra += g->visitStats.nOInningCnt > 9 ? 1 : 0;
        for (const GStats_tTeamStatGatherInfo* t : {&g->visitStats, &g->homeStats})
        {
            const GStats_tTeamStatGatherInfo* o =
                t == &g->visitStats ? &g->homeStats : &g->visitStats;
            GStats_tInningStats line{};
            GStats_GetLineScore(&line, const_cast<GStats_tTeamStatGatherInfo*>(t), 0);
            int iRuns = 0, iHits = 0, iAllowedHits = 0, iAllowedRuns = 0;
            for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
            {
                iRuns += t->aLineUp[i].nSTAT_R;
                iHits += t->aLineUp[i].nSTAT_H;
            }
            for (int i = 0; i < o->nPlayersPlayedInGame; ++i)
            {
                iAllowedHits += o->aLineUp[i].nPSTAT_H;
                iAllowedRuns += o->aLineUp[i].nPSTAT_R;
            }
            ASSERT_EQ(iRuns, line.nRuns);
            ASSERT_EQ(iHits, line.nHits);
            ASSERT_EQ(iAllowedHits, line.nHits);
            ASSERT_EQ(iAllowedRuns, line.nRuns);
        }
    }
    EXPECT_GT(nExtra, 0);  // some went to extra innings
    for (int iGame = 0; iGame < 1000; ++iGame)
    {
        const int iVisit = iGame % 30, iHome = (iGame / 30 + 1 + iGame) % 30;
        ASSERT_EQ(Play(iVisit, iHome == iVisit ? (iHome + 1) % 30 : iHome, uint32_t(iGame)),
                  first[size_t(iGame)])
            << "game " << iGame;
    }
}

}  // namespace

namespace
{
// A simulated All-Star game with a box score: both squads are drawn, the game is played between
// clubs 30 and 31, and nothing of it reaches the league's records, even with another game's
// clubs left in the set-up.
TEST_F(SimSampleTest, AnAllStarGameWithABoxScorePlaysTheTwoSquadsAndCountsForNobody)
{
    Season_tSeason* s = SeasonTest_Start(162);
    ASSERT_NE(s, nullptr);
    Season_tMatchup& m = s->aSchedule[0];
    m.date = {2, 6, 15, 1, 1900};
    m.iVisitTeam = 30;
    m.iHomeTeam = 31;
    s->iScheduleLength = 1;
    s->pCurrentMatchup = 0;
    s->todaysDate = m.date;
    Preg_ShellGameSettings.nGameType = Preg_Season_GameType;
    Preg_ShellGameSettings.nAwayTeamInx = 3;
    Preg_ShellGameSettings.nHomeTeamInx = 4;
    std::vector<std::pair<int, int>> before;
    for (const Stats_tDBForm& q : m_league.aPlayers)
    {
        const Stats_tDBForm* p = Stats_GetPlayerByID(q.s16GENERAL_ID);
        before.emplace_back(p->s8GEN_TEAMINX, p->s16STAT_AB);
    }
    _seasonCBHInfo.iSimulationState = _kEndSimulationWithABoxScore;
    Rand_srand(11);
    _EndSimulationState();
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
    const GStats_tGameStatsInfo* g = GStats_GetRecord();
    EXPECT_TRUE(g->bGameIsComplete);
    EXPECT_NE(GStats_GetTheScore(GEvt_VisitTeam), GStats_GetTheScore(GEvt_HomeTeam));
    EXPECT_EQ(Stats_GTDB_GetCopyCnt(), 50u);
    for (size_t i = 0; i < before.size(); ++i)
    {
        const Stats_tDBForm* p = Stats_GetPlayerByID(m_league.aPlayers[i].s16GENERAL_ID);
        ASSERT_EQ(p->s8GEN_TEAMINX, before[i].first) << p->s16GENERAL_ID;
        ASSERT_EQ(p->s16STAT_AB, before[i].second) << p->s16GENERAL_ID;
    }
}
}  // namespace
