// The computer manager's substitutions over two small clubs in a game: the box score's record
// set to each situation, the generator seeded.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/core/util/Event.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/replay/CutScene.h"
#include "src/season/Injury.h"
#include "src/shell/Hud.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/stats/GStats.h"
#include "src/stats/GStatsInternal.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamAccess.h"
#include "tests/stats/StatsFixture.h"
#include "tools/mkdisc/season/Injuries.h"

namespace
{
// Pitcher IDs of either club (plus 100 for the home club): the starter, the relievers by kind,
// a second starter.
enum : int
{
    // Club builds these numbers by position in its loops: staff pitchers are iBase + 20 + i for i
    // from 0 to 5, bench hitters iBase + 30 + i for i from 0 to 2. A change to either side has to
    // be made in both.
    kStarter = 20,
    kLong = 21,
    kMiddle = 22,
    kSetup = 23,
    kCloser = 24,
    kOtherStarter = 25,
    kBench1 = 30,  // bench hitters
    kBench2 = 31,
    kBenchCatcher = 32,
};

// StartGame sets it back to 0, so an expected count covers the changes since the last StartGame,
// not those of the whole test.
int g_nSubEvents = 0;
int _CountSubs(Event_structEvent* e)
{
    g_nSubEvents += e->nID == EVENT_TYPE_substitution ? 1 : 0;
    return 0;
}

// Fixture with two loaded clubs and a running game. Team 0 visits with IDs from 1, team 1 is at
// home with IDs from 101. A test sets the score with Situation and the pitcher's line with
// PitcherLine, calls one substitution rule and then reads the lineup and the event count.
class SubTest : public StatsTest
{
public:
    // The order matters: the player records and the team file have to be loaded, and the game
    // settings made, before StartGame opens both clubs and builds their lineups.
    void SetUp() override
    {
        StatsTest::SetUp();
        std::vector<Stats_tDBForm> a = Club(0, 0), b = Club(1, 100);
        a.insert(a.end(), b.begin(), b.end());
        ASSERT_TRUE(Load(a));
        Stats_InitNormalizers();
        LoadClubs();
        Preg_ShellGameSettings.iGameLength = 9;
        Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
        StartGame();
        HUD_RecordSubstitutePlayers(nullptr, nullptr);
    }

    // The team database is reset while m_teamRegion still exists, because the region it was loaded
    // into is freed with the fixture.
    void TearDown() override
    {
        Event_Init();
        Stats_GTDB_Close(0);
        Stats_TeamDB_Reset();
        StatsTest::TearDown();
    }

    // Begins a new game between the same clubs. Tests with a table of cases call it for each case,
    // so that a player taken out in one case is available in the next. Lineup and player pointers
    // are fetched again after it.
    void StartGame()
    {
        Event_Init();
        Stats_GTDB_Close(0);
        GStats_ClearGame();
        Stats_GTDB_Clear();
        Stats_GTDB_Open(0, 1);
        Lineup_Init(0, 1, 0);
        GStats_Init(1, 1, 9);
        GStats_SetLineups();
        // Both objects are static because the subscription is handed their addresses and outlives
        // this call. The type list ends with a zero entry.
        static Event_tSubscriberData counter;
        static Event_enumType aTypes[] = {EVENT_TYPE_substitution, static_cast<Event_enumType>(0)};
        Event_Subscribe(&counter, const_cast<char*>("sub counter"), _CountSubs, aTypes);
        // Zeroed last, so that nothing published while the game is being set up is counted.
        g_nSubEvents = 0;
    }

    // Builds one club: nine starters, six staff pitchers and three bench hitters. Starters 1 to 8
    // take positions 2 to 9, so player 1 catches and player 6 is in left field; the ninth has
    // position 7 again and is left without a place in the field when there is no designated
    // hitter.
    static std::vector<Stats_tDBForm> Club(int iTeam, int iBase)
    {
        std::vector<Stats_tDBForm> a;
        for (int i = 0; i < 9; ++i)
        {
            Stats_tDBForm p = MakePlayer(iBase + 1 + i, iTeam, i < 8 ? 2 + i : 7);
            p.cGEN_THROWS = 'R';
            p.cGEN_BATS = 'R';
            p.s8GEN_HEALTH_RATING = 80;  // the health factor 0.8 + 80 / 400 is exactly 1
            // Only the visitors' player 5, in batting slot 4 counted from 0, gets 34. He is the
            // weak bat that the pinch-hitting test relies on.
            p.s8HITTING_RHP = int8_t(iBase == 0 && i == 4 ? 34 : 50);  // the fifth batter
            p.s8HITTING_LHP = 50;
            p.s8RUNNING_SPEED = 40;
            SetStarter(&p, i);
            a.push_back(p);
        }
        for (int i = 0; i < 6; ++i)
            a.push_back(MakeStaffPitcher(iBase + 20 + i, iTeam, i));
        const int aBenchPos[] = {7, 5, 2};
        for (int i = 0; i < 3; ++i)
        {
            Stats_tDBForm p = MakePlayer(iBase + 30 + i, iTeam, aBenchPos[i]);
            p.cGEN_BATS = 'R';
            p.s8GEN_HEALTH_RATING = 80;
            // The three ratings order the bench differently. Hitting is 60, 70, 80, power 70, 50,
            // 30 and speed 90, 70, 50. The first is therefore the fastest, the third the best
            // hitter but a catcher, and the second the best hitter once catchers are excluded.
            p.s8HITTING_RHP = int8_t(60 + 10 * i);
            p.s8HITTING_HR_R = int8_t(70 - 20 * i);
            p.s8RUNNING_SPEED = int8_t(90 - 20 * i);
            a.push_back(p);
        }
        return a;
    }

    // Loads a league of 30 blank teams, each with its own index, a rotation of two and the
    // rotation at position 1.
    void LoadClubs()
    {
        MkLeague_tLeague league;
        league.aTeams.resize(30);
        for (int i = 0; i < 30; ++i)
        {
            std::memset(&league.aTeams[size_t(i)], 0, sizeof(Stats_tTeamDBForm));
            league.aTeams[size_t(i)].s8INDEX = int8_t(i);
            league.aTeams[size_t(i)].s8PITCHING_ROTATION_POS = 1;
            league.aTeams[size_t(i)].s8PITCHING_ROTATION_SIZE = 2;
        }
        Stats_TeamDB_Reset();  // the region of an earlier test is gone
        m_teamFile = MkLeague_TeamFile(league);
        // The file and the region are members, not locals, so that the memory given to the team
        // database stays valid for the whole test.
        m_teamRegion.assign(m_teamFile.size() + 64 * sizeof(Stats_tTeamDBForm), 0);
        ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(m_teamFile.data(), uint32_t(m_teamFile.size()),
                                                m_teamRegion.data(),
                                                uint32_t(m_teamRegion.size())));
    }

    // Tests compare this pointer directly with what the lineup returns, so equality means the same
    // record and not merely equal contents.
    static Stats_tDBForm* ByID(int iID)
    {
        return Stats_GetPlayerByID(iID);
    }

    // The game at an inning (with outs), the side's runs and the opponent's, the opponent's runs
    // of this inning included in its total.
    static void Situation(GEvt_tSide iSide, int iInning, int iOuts, int iRuns, int iOppRuns,
                          int iOppThisInning = 0)
    {
        _gameStatsInfo.iInning = iInning;
        _gameStatsInfo.iOutCnt = iOuts;
        GStats_tTeamStatGatherInfo* us = GStats_GetTeamStatsPtr(iSide);
        GStats_tTeamStatGatherInfo* them =
            GStats_GetTeamStatsPtr(iSide == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam);
        // Every inning of both sides is cleared first, so a side's total is exactly what the lines
        // below put in, whatever an earlier call left there.
        for (int i = 0; i < GSTATS_INNINGS; ++i)
        {
            us->aInnings[i].nRuns = 0;
            them->aInnings[i].nRuns = 0;
        }
        // The side's runs all go into the first inning, since just their total is given.
        us->aInnings[0].nRuns = uint8_t(iRuns);
        them->aInnings[0].nRuns = uint8_t(iOppRuns - iOppThisInning);
        // Added rather than assigned, because in the first inning this is the entry written just
        // above. With 3 opposing runs, 1 of them in inning 1, the entry becomes 2 and then 3. The
        // inning must be at least 1, and iOppThisInning no more than iOppRuns, or the unsigned
        // value wraps.
        them->aInnings[iInning - 1].nRuns =
            uint8_t(them->aInnings[iInning - 1].nRuns + iOppThisInning);
    }

    // The side's pitcher's line so far.
    static void PitcherLine(GEvt_tSide iSide, int iPitches, int iHits, int iER, int iIP)
    {
        // The line belongs to whoever is pitching at this moment, so the call has to follow
        // StartGame and precede the substitution under test.
        GStats_tPlayerStatGatherInfo* g =
            GStats_GetPlayerGameStats(iSide, Lineup_GetPlayerFromPosition(iSide, GEvt_kPitcher));
        ASSERT_NE(g, nullptr);
        g->nPSTAT_PITCH_COUNT = int16_t(iPitches);
        g->nPSTAT_H = int16_t(iHits);
        g->nPSTAT_ER = int16_t(iER);
        g->nPSTAT_IP = int16_t(iIP);
        // Home runs and walks are zeroed so that the values passed in alone make the difference
        // between cases.
        g->nPSTAT_HR = 0;
        g->nPSTAT_BB = 0;
    }

    // One random number turned into a percentage from 0 to 99. The factor is slightly under 1 /
    // 2^31, so even the largest 31-bit draw stays below 100. Percentile() < 50 thus holds for 50
    // of the 100 values. Each call uses up one draw, which lets a test predict the program's
    // decision from the same seed.
    static int Percentile()
    {
        return static_cast<int>(100.0f * (4.6566082e-10f * static_cast<float>(Rand_rand())));
    }

    std::vector<uint8_t> m_teamFile, m_teamRegion;
};

// The home starter leads 1-0 without a hit through twelve innings of one continuing game, his
// pitch count rising from 30 to 360. StartGame isn't called in the loop, so the final count of 0
// covers all twelve innings.
TEST_F(SubTest, AStarterWithANoHitterIsNeverRemovedByTheFirstRule)
{
    for (int iInning = 1; iInning <= 12; ++iInning)
    {
        Situation(GEvt_HomeTeam, iInning, 0, 1, 0);
        PitcherLine(GEvt_HomeTeam, 30 * iInning, 0, 0, iInning - 1);
        // The first number after seed 7 is noted and the generator is seeded again. If the rule
        // had drawn even once, the next number read after it would be the second of the sequence,
        // not this one.
        Rand_srand(7);
        const int iNext = Rand_rand();
        Rand_srand(7);
        Sub_DefensiveSubstitutions(GEvt_HomeTeam);
        EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher), ByID(100 + kStarter));
        EXPECT_EQ(Rand_rand(), iNext) << "no draw in inning " << iInning;
    }
    EXPECT_EQ(g_nSubEvents, 0);
}

TEST_F(SubTest, NinthInningWithAThreeRunLead)
{
    // First-rule chance 50 in a shutout, 95 after one run; the fatigue rule adds 0 (score 7)
    // and 4 (score 15 x 0.15) for the starter.
    const struct
    {
        int iOppRuns, iER, iChance, iRemoval;
    } aCases[] = {{0, 0, 50, 0}, {1, 1, 95, 4}};
    for (const auto& c : aCases)
    {
        int nReplaced = 0;
        for (uint32_t uSeed = 1; uSeed <= 100; ++uSeed)
        {
            StartGame();
            // The opponent's runs are added to both sides, so the lead stays at three: 3-0 in the
            // first case, 4-1 in the second.
            Situation(GEvt_HomeTeam, 9, 0, 3 + c.iOppRuns, c.iOppRuns);
            PitcherLine(GEvt_HomeTeam, 110, 1, c.iER, 9);
            Rand_srand(uSeed);
            // The second percentage is drawn only when the first rule keeps the pitcher, because
            // || stops at a true left side. The expected draws follow that order, and changing it
            // would shift the prediction for many seeds.
            const bool bExpected = Percentile() < c.iChance || Percentile() < c.iRemoval;
            Rand_srand(uSeed);
            Sub_DefensiveSubstitutions(GEvt_HomeTeam);
            Stats_tDBForm* p = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
            EXPECT_EQ(p != ByID(100 + kStarter), bExpected) << "seed " << uSeed;
            if (p != ByID(100 + kStarter))
            {
                EXPECT_EQ(p, ByID(100 + kCloser));  // leading in the ninth: the closer's list
                EXPECT_EQ(g_nSubEvents, 1);
                ++nReplaced;
            }
        }
        // Each seed has been checked on its own; this checks the overall rate against the first
        // rule's chance, as the second rule hardly moves it. In the second case it adds at most 4
        // percent of the remaining 5.
        EXPECT_NEAR(nReplaced, c.iChance, 15) << c.iChance;
    }
}

TEST_F(SubTest, RelieverListsBySituationAndTeam)
{
    // The lists without the health limit, through the ejection rule.
    const struct
    {
        const char* pszName;
        int iInning, iLead, iTeam;
        int iExpected;
    } aCases[] = {
        {"trailing in the ninth: the long man first", 9, -1, 1, kLong},
        {"tied in the ninth: the closer", 9, 0, 1, kCloser},
        {"eighth: the setup man", 8, 1, 1, kSetup},
        {"sixth: the middle man", 6, 0, 1, kMiddle},
        {"third: the long man", 3, 2, 1, kLong},
        {"a rout in the ninth: the long man", 9, 6, 1, kLong},
        {"team 32 uses the ordinary lists", 6, 0, 32, kMiddle},
        {"team 30: a starter", 6, 0, 30, kOtherStarter},
        {"team 31 in the closer's situation: the closer's list", 9, 1, 31, kCloser},
        {"team 40: the All-Star list too", 3, 0, 40, kOtherStarter},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        StartGame();
        // The lead is turned into a score with one side at zero: 6 becomes 6-0 and -1 becomes 0-1.
        Situation(GEvt_HomeTeam, c.iInning, 1, c.iLead > 0 ? c.iLead : 0,
                  c.iLead < 0 ? -c.iLead : 0);
        Stats_tDBForm* pOld = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
        // The team number goes into the outgoing pitcher's own record, which is how a case selects
        // a special team's list while the same two clubs play. It is put back to 1 after the
        // checks.
        pOld->s8GEN_TEAMINX = int8_t(c.iTeam);
        // The visitors are the side passed, while the ejected pitcher belongs to the home club.
        // The batter is null, so just the pitcher is replaced.
        Sub_AIReplaceEjectedPlayers(GEvt_VisitTeam, nullptr, pOld);
        EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher),
                  ByID(100 + c.iExpected));
        EXPECT_EQ(g_nSubEvents, 1);
        pOld->s8GEN_TEAMINX = 1;
    }
    // The health limit of the pitching change: a tired closer is passed over for the setup man.
    StartGame();
    Situation(GEvt_HomeTeam, 10, 0, 1, 0);
    // The five hits matter: without any, the starter would be kept, as the no-hitter test shows
    // for this same inning and score.
    PitcherLine(GEvt_HomeTeam, 120, 5, 0, 9);
    ByID(100 + kCloser)->s8GEN_HEALTH_RATING = 20;
    Rand_srand(3);
    Sub_DefensiveSubstitutions(GEvt_HomeTeam);  // inning 10: chance 100
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher), ByID(100 + kSetup));
}

TEST_F(SubTest, APitcherWhoLeftNeverComesBack)
{
    // Tied in the ninth the closer's list runs closer, setup, middle, long; each reliever taken
    // out stays in the box score and is passed over by the next change.
    Situation(GEvt_HomeTeam, 9, 1, 0, 0);
    // One game runs through the whole array, so each step depends on the one before. The starter
    // gives way to the closer, he to the setup man, then come the middle man and the long man,
    // which makes four events.
    const int aExpected[] = {kCloser, kSetup, kMiddle, kLong};
    for (int iExpected : aExpected)
    {
        Stats_tDBForm* pOld = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
        Sub_AIReplaceEjectedPlayers(GEvt_VisitTeam, nullptr, pOld);
        EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher),
                  ByID(100 + iExpected));
    }
    EXPECT_EQ(g_nSubEvents, 4);
    // The closer's line can still be found after he has left; it is the trace that keeps him from
    // being chosen again.
    EXPECT_NE(GStats_GetPlayerGameStats(GEvt_HomeTeam, ByID(100 + kCloser)), nullptr);
}

TEST_F(SubTest, PinchHittingByPressure)
{
    // Overall hitting 34 (health factor 1) is pinch-hit for at pressure 11, not at 10.
    ASSERT_EQ(Stats_GetHitAttribute(Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 4),
                                    Stats_kHitAttrType_Overall, 1, 1, 1),
              34);
    // The first two cases sit on either side of the limit: two runs behind in the ninth brings a
    // pinch hitter, one run behind does not. A three-run deficit is enough in the eighth, and a
    // lead of three never is.
    const struct
    {
        int iInning, iRuns, iOppRuns;
        bool bReplaced;
    } aCases[] = {{9, 0, 2, true}, {9, 0, 1, false}, {8, 0, 3, true}, {9, 3, 0, false}};
    for (const auto& c : aCases)
    {
        StartGame();
        Stats_tDBForm* pWeak = Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 4);
        Situation(GEvt_VisitTeam, c.iInning, 1, c.iRuns, c.iOppRuns);
        Sub_OffensiveSubstitutions(GEvt_VisitTeam, 4, 0);
        Stats_tDBForm* pNow = Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 4);
        EXPECT_EQ(pNow != pWeak, c.bReplaced) << c.iInning << " " << c.iRuns << "-" << c.iOppRuns;
        EXPECT_EQ(g_nSubEvents, c.bReplaced ? 1 : 0);
        if (c.bReplaced)
        {
            // Trailing by two or more with the bases empty and one out: the best overall
            // hitter of the bench who is not a catcher.
            EXPECT_EQ(pNow, ByID(kBench2));
        }
    }
    // With no bench left, nobody comes in.
    StartGame();
    // All four have to be ruled out, since any one left healthy could come in. The casts give the
    // braced list a single element type, which the loop needs because 9 is a plain int and the
    // others are enumerators.
    for (int iID : {9, int(kBench1), int(kBench2), int(kBenchCatcher)})  // 9: idle without a DH
        ByID(iID)->s8GEN_TIME_INJURED = 5;
    Stats_tDBForm* pWeak = Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 4);
    // Five behind in the ninth is a larger deficit than the two that brought a change above, so
    // the empty bench alone explains why the batter stays.
    Situation(GEvt_VisitTeam, 9, 1, 0, 5);
    Sub_OffensiveSubstitutions(GEvt_VisitTeam, 4, 0);
    EXPECT_EQ(Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 4), pWeak);
    EXPECT_EQ(g_nSubEvents, 0);
}

TEST_F(SubTest, APitcherAtBatLeavesOnlyWhenAReliefManCanFollow)
{
    Stats_tDBForm* pPitcher = Lineup_GetPlayerFromPosition(GEvt_VisitTeam, GEvt_kPitcher);
    // The slot is looked up rather than assumed. A negative result would mean the pitcher does not
    // bat, and the test would have nothing to examine.
    const int iSlot = Lineup_GetBattingOrderFromPlayer(GEvt_VisitTeam, pPitcher);
    ASSERT_GE(iSlot, 0);
    // A position player on the mound: stamina 0 is tested before anything divides by it.
    pPitcher->s8PITCH_STAMINA = 0;
    Situation(GEvt_VisitTeam, 3, 0, 0, 0);
    Sub_OffensiveSubstitutions(GEvt_VisitTeam, iSlot, 0);
    EXPECT_NE(Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, iSlot), pPitcher);
    // With every reliever hurt he bats for himself.
    StartGame();
    pPitcher = Lineup_GetPlayerFromPosition(GEvt_VisitTeam, GEvt_kPitcher);
    pPitcher->s8PITCH_STAMINA = 0;
    // The loop relies on the reliever IDs being consecutive, 21 to 25, and it includes the second
    // starter, so nobody on the staff is fit to follow.
    for (int iID = kLong; iID <= kOtherStarter; ++iID)
        ByID(iID)->s8GEN_HEALTH_RATING = 10;
    // The slot found in the first game is used again, as both games start from the same lineup.
    Sub_OffensiveSubstitutions(GEvt_VisitTeam, iSlot, 0);
    EXPECT_EQ(Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, iSlot), pPitcher);
    EXPECT_EQ(g_nSubEvents, 0);
}

TEST_F(SubTest, PinchRunningLateInACloseGame)
{
    // Runners on first and second, third empty: the runner on second is the one considered.
    auto onBase = [](int iBase, int iID)
    {
        GStats_tPlayerStatGatherInfo* g = GStats_GetPlayerGameStats(GEvt_VisitTeam, ByID(iID));
        ASSERT_NE(g, nullptr);
        // The base entry refers to the runner by the offset of his line in the game statistics,
        // not by a pointer. He must therefore have a line in the current game, which is why
        // runners are placed after StartGame.
        _gameStatsInfo.aOnBase[iBase] = {iBase, GStats_OffsetOf(g)};
    };
    const struct
    {
        int iInning, iRuns, iOppRuns;
        bool bReplaced;
    } aCases[] = {{9, 0, 1, true}, {7, 0, 1, false}, {9, 2, 1, false}, {9, 0, 3, false}};
    for (const auto& c : aCases)
    {
        StartGame();
        Situation(GEvt_VisitTeam, c.iInning, 1, c.iRuns, c.iOppRuns);
        onBase(1, 1);
        onBase(2, 2);
        // Bit n stands for base n, and 14 masks bases 1 to 3. First and second give 2 + 4 = 6; a
        // runner on third would add 8.
        ASSERT_EQ(GStats_GetOnBaseBits() & 14, 6);
        Rand_srand(11);
        // Slot 2 is the batter, player 3, who is not on base. The last argument is 1 here, where
        // the pinch-hitting calls pass 0.
        Sub_OffensiveSubstitutions(GEvt_VisitTeam, 2, 1);
        // Player 2 is the first baseman, so his replacement shows up at that position in the
        // lineup.
        const bool bReplaced =
            Lineup_GetPlayerFromPosition(GEvt_VisitTeam, GEvt_k1Baseman) != ByID(2);
        EXPECT_EQ(bReplaced, c.bReplaced) << c.iInning << " " << c.iRuns << "-" << c.iOppRuns;
        // The runner on first is the catcher, and he stays in the game in every case, including
        // the one where the runner ahead of him is replaced.
        EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_VisitTeam, GEvt_kCatcher), ByID(1));
        if (c.bReplaced)
        {
            // The fastest bench player, noted for the HUD.
            EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_VisitTeam, GEvt_k1Baseman), ByID(kBench1));
            EXPECT_EQ(HUD_GetSubstitutedPlayer(0), ByID(2));
            EXPECT_EQ(HUD_GetSubstitutedPlayer(1), ByID(kBench1));
            EXPECT_EQ(g_nSubEvents, 1);
        }
    }
    // Without a runner on the bench nobody goes in.
    StartGame();
    for (int iID : {9, int(kBench1), int(kBench2), int(kBenchCatcher)})
        ByID(iID)->s8GEN_TIME_INJURED = 5;
    EXPECT_EQ(Sub_BestPinchRunner(GEvt_VisitTeam), nullptr);
    // Only visitors were marked injured, so the home bench still has players: availability is
    // judged for each side separately.
    EXPECT_EQ(Sub_HasBenchSubs(GEvt_HomeTeam), 1);
    // The same score, inning and runners as the first case, which did bring in a runner, so the
    // difference comes from the bench.
    Situation(GEvt_VisitTeam, 9, 1, 0, 1);
    onBase(1, 1);
    onBase(2, 2);
    Sub_OffensiveSubstitutions(GEvt_VisitTeam, 2, 1);
    EXPECT_EQ(g_nSubEvents, 0);
}

TEST_F(SubTest, InjuredAndEjectedPlayersAreReplaced)
{
    Situation(GEvt_VisitTeam, 5, 1, 0, 0);
    // The visitors are at bat in all four cases. The role then decides the club: the pitcher and
    // the shortstop are changed on the home card, the batter and the runner on the visitors' card.
    const struct
    {
        Player_enumRole eRole;
        int iID;           // the injured player
        GEvt_tSide eSide;  // whose card changes
        int iPosition;
    } aCases[] = {
        {PLAYER_ROLE_PITCHER, 100 + kStarter, GEvt_HomeTeam, GEvt_kPitcher},
        {PLAYER_ROLE_SHORTSTOP, 105, GEvt_HomeTeam, GEvt_kShortStop},
        {PLAYER_ROLE_BATTER, 3, GEvt_VisitTeam, GEvt_k2Baseman},
        {PLAYER_ROLE_RUNNERONTHIRD, 4, GEvt_VisitTeam, GEvt_k3Baseman},
    };
    for (const auto& c : aCases)
    {
        StartGame();
        Player_tPlayer player{};
        player.iRole = c.eRole;
        player.pstats = ByID(c.iID);
        Stats_tDBForm* pNew = Sub_AIReplaceInjuredPlayers(GEvt_VisitTeam, &player);
        ASSERT_NE(pNew, nullptr) << c.eRole;
        EXPECT_EQ(Lineup_GetPlayerFromPosition(c.eSide, c.iPosition), pNew) << c.eRole;
        EXPECT_EQ(g_nSubEvents, 1);
    }
    // An ejected batter gives way to the fastest bench player, noted for the HUD.
    StartGame();
    Sub_AIReplaceEjectedPlayers(GEvt_VisitTeam, ByID(6), nullptr);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_VisitTeam, GEvt_kLeftFielder), ByID(kBench1));
    EXPECT_EQ(HUD_GetSubstitutedPlayer(0), ByID(6));
    // Nothing to replace, or nobody to replace him with: nothing changes.
    EXPECT_EQ(Sub_AIReplaceInjuredPlayers(GEvt_VisitTeam, nullptr), nullptr);
    Player_tPlayer coach{};
    // This player has a real record, but his null role matches nobody on the field, so the role
    // alone is enough to refuse a replacement.
    coach.iRole = PLAYER_ROLE_NULL;
    coach.pstats = ByID(1);
    EXPECT_EQ(Sub_AIReplaceInjuredPlayers(GEvt_VisitTeam, &coach), nullptr);
    // The one event is the ejected batter's; neither refused call added another.
    EXPECT_EQ(g_nSubEvents, 1);
}

TEST_F(SubTest, ALateDefensiveReplacementNeedsAClearlyBetterArm)
{
    // The home left fielder (accuracy 50) against bench outfielder 130.
    const struct
    {
        // The limit lies between 55 and 56 against a fielder of 50: a lead of 5 is not enough, a
        // lead of 6 is.
        int iBenchAccuracy;
        int iReplaced;
    } aCases[] = {{56, 1}, {55, 0}, {30, 0}};
    for (const auto& c : aCases)
    {
        StartGame();
        Stats_tDBForm* pFielder = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kLeftFielder);
        pFielder->s8FIELDING_ACCURACY = 50;
        // Fielder and challenger have the same ability in left field, so accuracy alone separates
        // them.
        pFielder->s8FIELDING_ABILITY_AT_LF = 100;
        ByID(100 + kBench1)->s8FIELDING_ABILITY_AT_LF = 100;
        // The rest of the bench, including the idle ninth starter, is set to 0 so that no one but
        // player 130 can win the place.
        for (int iID : {109, 100 + int(kBench1), 100 + int(kBench2), 100 + int(kBenchCatcher)})
            ByID(iID)->s8FIELDING_ACCURACY = int8_t(iID == 100 + kBench1 ? c.iBenchAccuracy : 0);
        EXPECT_EQ(Sub_ReplaceTheFielder(GEvt_HomeTeam, pFielder), c.iReplaced) << c.iBenchAccuracy;
        EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kLeftFielder) != pFielder,
                  c.iReplaced != 0);
    }
}
}  // namespace

// A played game's injury: the events test their players with the program's draws, the HUD shows
// the pop-up, the injury scene's start marks it shown and its end brings the replacement in and
// records the pair for the season's handling.
TEST_F(SubTest, APlayedGamesInjuryIsShownThenSettledByItsScene)
{
    // The table holds this one ailment with equal shortest and longest terms, so an injury has a
    // known name and lasts 5 whatever is drawn. The zeroed struct also supplies the terminator
    // that strncpy may leave out.
    _tInjuryData ailment{};
    std::strncpy(ailment.aAILMENT, "Sore elbow", sizeof(ailment.aAILMENT) - 1);
    ailment.s8MIN_GAMES = 5;
    ailment.s16MAX_GAMES = 5;
    ailment.s8POS_MINOR_LIKELYHOOD = ailment.s8PITCH_MINOR_LIKELYHOOD = 10;
    ailment.s8POS_MAJOR_LIKELYHOOD = ailment.s8PITCH_MAJOR_LIKELYHOOD = 10;
    const std::vector<uint8_t> table = MkInjury_File({ailment});
    ASSERT_TRUE(Injury_SetInjuryData(table.data(), uint32_t(table.size())));
    InjuryInGame_Init();
    Hud_InjuryInit();

    Team_tTeam visitors{}, home{};
    home.boolHomeTeam = 1;
    // These globals outlive the test but will point at its local objects, so the old values are
    // kept and restored at the end.
    Team_tTeam* const pOldOffense = Team_pteamOffense;
    Team_tTeam* const pOldDefense = Team_pteamDefense;
    Team_pteamOffense = &visitors;
    Team_pteamDefense = &home;
    Player_tPlayer pitcher{}, second{}, shortstop{};
    pitcher.iRole = PLAYER_ROLE_PITCHER;
    pitcher.iPosition = GEvt_kPitcher;
    pitcher.pstats = ByID(100 + kStarter);
    second.iRole = PLAYER_ROLE_SECONDBASE;
    second.iPosition = GEvt_k2Baseman;
    second.pstats = ByID(103);
    shortstop.iRole = PLAYER_ROLE_SHORTSTOP;
    shortstop.iPosition = GEvt_kShortStop;
    shortstop.pstats = ByID(105);
    for (Player_tPlayer* pl : {&pitcher, &second, &shortstop})
    {
        pl->pstats->s8GEN_INJURY_RATING = 50;
        pl->pstats->s8GEN_SERIOUS_INJURY_RATING = 50;
        // The table is indexed by role and holds pointers to the locals above, which is why it is
        // emptied before the test returns.
        Player_applayer[pl->iRole] = pl;
    }
    pitcher.pstats->s8PITCH_STAMINA = 30;

    // The chances of a draw: a pitcher is tested at his stamina raised to 40, a catch at 4.
    constexpr float kUnit = 4.6566082e-10f;
    // With injury rating 50 the pitcher's minor chance is 0.0002375 x 50 / 40 x 4 = 0.0011875 and
    // his major chance 0.0004. The catch divides by 4 instead of 40, which makes its minor chance
    // ten times as large, 0.011875.
    const float fPitchMinor = 0.0002375f * 50.0f / 40.0f * 4.0f;
    const float fPitchMajor = 0.00008f * 50.0f / 40.0f * 4.0f;
    const float fCatchMinor = 0.0002375f * 50.0f / 4.0f * 4.0f;
    // Dividing by kUnit turns a chance back into the raw number to be drawn; a tenth above the
    // limit just misses. The order is minor, then major: the second value, about 0.00044, would
    // count as a hit if it were tested against the minor chance.
    const int aMiss[] = {int(fPitchMinor * 1.1f / kUnit), int(fPitchMajor * 1.1f / kUnit)};
    const int aCatchMiss[] = {int(fCatchMinor * 1.1f / kUnit), 0x7FFFFFFF};
    // A tenth below the minor limit is a hit. The two zeros feed the further draws that follow a
    // hit.
    const int aHit[] = {int(fPitchMinor * 0.9f / kUnit), 0, 0};
    struct
    {
        const char* pszName;
        Event_enumType eType;
        int32_t iValue;
        const int* pDraws;
        int nDraws, nLeft;  // the script's length and what is left of it
    } aCases[] = {
        {"a pitch that misses both draws", EVENT_TYPE_pitch, 0, aMiss, 2, 0},
        {"a catch at second base tests nobody", EVENT_TYPE_catch, GEvt_k2Baseman, aHit, 3, 3},
        {"a catch at short tests him", EVENT_TYPE_catch, GEvt_kShortStop, aCatchMiss, 2, 0},
        {"a swing tests nobody", EVENT_TYPE_swing, 0, aHit, 3, 3},
        {"a pitch that hits", EVENT_TYPE_pitch, 0, aHit, 3, 0},
        {"nothing after the game's first injury", EVENT_TYPE_pitch, 0, aHit, 3, 3},
    };
    // The cases share one game and run in order. The fifth causes the injury, and the sixth leaves
    // its script untouched only because of it.
    for (const auto& c : aCases)
    {
        Rand_SetScript(c.pDraws, c.nDraws);
        Event_Publish(c.eType, c.iValue, 0);
        EXPECT_EQ(Rand_ScriptLeft(), c.nLeft) << c.pszName;
        // The script is removed after each case, so later draws do not come from a leftover one.
        Rand_SetScript(nullptr, 0);
    }
    EXPECT_EQ(Injury_GetInGameInjuries(), 1);
    EXPECT_EQ(pitcher.pstats->s8GEN_TIME_INJURED, 5);
    EXPECT_EQ(HUD_InjuryOnField(), 1);
    EXPECT_EQ(HUD_GetInjuredPlayer(), &pitcher);
    EXPECT_STREQ(Hud_GetInjuryTitle(), "Injured");
    const std::string sText =
        std::string(pitcher.pstats->aGEN_NAME) + " is out 5 days with Sore elbow";
    EXPECT_EQ(Hud_GetInjuryMessage(), sText);

    // Another kind of scene changes nothing; the injury scene's start shows the pop-up, its end
    // brings a reliever in.
    Event_Publish(EVENT_TYPE_CutSceneEnd, -1, CutScene_kStartOfInning);
    EXPECT_EQ(HUD_GetInjuredPlayer(), &pitcher);
    Event_Publish(EVENT_TYPE_CutSceneStart, 438, CutScene_kInjurySubstitution);
    EXPECT_EQ(HUD_InjuryOnField(), 0);
    // The start only takes down the mark on the field; the pitcher is still in the game until the
    // scene ends.
    EXPECT_EQ(g_nSubEvents, 0);
    Event_Publish(EVENT_TYPE_CutSceneEnd, -1, CutScene_kInjurySubstitution);
    EXPECT_EQ(HUD_GetInjuredPlayer(), nullptr);
    EXPECT_EQ(HUD_InjuryInProgress(), 0);
    Stats_tDBForm* pReliever = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
    ASSERT_NE(pReliever, nullptr);
    EXPECT_NE(pReliever, ByID(100 + kStarter));
    EXPECT_NE(pReliever->cPITCH_ROLE, 'S');
    EXPECT_EQ(g_nSubEvents, 1);
    // The pair is kept as the season's records.
    EXPECT_EQ(Lineup_GetTeamInjuries(GEvt_HomeTeam, 0, 0),
              Stats_GTDB_GameToMaster(ByID(100 + kStarter)));
    // The season's records refer to the master database, so the game's record is mapped to its
    // master before comparing. Index 0 of the pair is the injured player and index 1 his
    // replacement.
    EXPECT_EQ(Lineup_GetTeamInjuries(GEvt_HomeTeam, 0, 1), Stats_GTDB_GameToMaster(pReliever));

    for (Player_tPlayer*& pl : Player_applayer)
        pl = nullptr;
    Team_pteamOffense = pOldOffense;
    Team_pteamDefense = pOldDefense;
    // The injury data was set from a vector local to this test, so it is let go before that vector
    // is destroyed.
    Injury_ForgetInjuryData();
}
