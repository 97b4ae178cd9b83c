// The HUD's plates and their scheduling over two small clubs in a game: the game lines, the
// pitcher plate's phrases, the player of the game, the pop-ups, and what the game's events and
// cut-scenes bring up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "GameTestPaths.h"
#include "src/core/input/Con.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/movie/FilmLoop.h"
#include "src/movie/Font.h"
#include "src/replay/CutScene.h"
#include "src/shell/Hud.h"
#include "src/shell/HudPlates.h"
#include "src/shell/HudState.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamAccess.h"
#include "tests/movie/MovieRun.h"
#include "tests/stats/StatsFixture.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace
{

// Plays short pieces of a game to the HUD and checks what it would show. SetUp loads two small
// clubs, opens their box score and lineups, starts the HUD and points the global team pointers at
// the fixture's own teams. A test then publishes game events or calls a plate function directly,
// and reads the result from the display record, the film loops' next states and the plate timers.
// The HUD needs to know who is at bat, so tests of events publish an inning and a play before the
// pitches. TearDown puts the shared pointers and settings back.
class HudPlates : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        // Ids from 1 belong to the visitors and ids from 101 to the home side. Tests fetch players
        // by these numbers, such as 30 for a visiting bench hitter and 121 for a home pitcher.
        std::vector<Stats_tDBForm> a = Club(0, 0), b = Club(1, 100);
        a.insert(a.end(), b.begin(), b.end());
        ASSERT_TRUE(Load(a));
        Stats_InitNormalizers();
        LoadClubs();
        savedShell = Preg_ShellGameSettings;
        Preg_ShellGameSettings.iGameLength = 9;
        Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
        Preg_ShellGameSettings.bSwingInfo = 1;
        Event_Init();
        // A box score left open by an earlier test is closed before this one is cleared and
        // opened. The lineups follow, and the statistics take their lineups from them, so this
        // order has to stay.
        Stats_GTDB_Close(0);
        GStats_ClearGame();
        Stats_GTDB_Clear();
        Stats_GTDB_Open(0, 1);
        Lineup_Init(0, 1, 0);
        GStats_Init(1, 1, 9);
        GStats_SetLineups();
        Hud_Init(0, nullptr);
        for (int i = 0; i < 2; ++i)
        {
            aTeam[i] = {};
            aOptions[i] = {};
            aTeam[i].poptions = &aOptions[i];
            // Both sides start with the computer. A test that needs a human, for the swing text or
            // the injury screens, changes the user type of that side.
            aOptions[i].eUserType = BTN_USERTYPE_COMPUTER;
        }
        // The old pointers are kept because the new ones lead into this fixture, which is gone
        // after the test.
        savedAway = Team_pteamAway;
        savedHome = Team_pteamHome;
        Team_pteamAway = &aTeam[0];
        Team_pteamHome = &aTeam[1];
        Game_game.iState = GAME_STATE_SIGNALS;
        // A phrase once picked for a pitch type is kept in this table, so one test's choice would
        // otherwise carry over into the next.
        for (_tPitchInfo& info : _aPitchInfo)
            info.pSelText = nullptr;
    }

    void TearDown() override
    {
        Event_Init();
        Team_pteamAway = savedAway;
        Team_pteamHome = savedHome;
        // The swing test points this entry at a player on its own stack, which no longer exists by
        // now.
        Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
        Preg_ShellGameSettings = savedShell;
        FilmLoop_Init({nullptr}, nullptr, nullptr);
        Stats_GTDB_Close(0);
        Stats_TeamDB_Reset();
        StatsTest::TearDown();
    }

    // Nine starters (positions 2-9, a second left fielder on the bench of the order), a staff of
    // six and two bench hitters; ids from iBase + 1.
    static std::vector<Stats_tDBForm> Club(int iTeam, int iBase)
    {
        std::vector<Stats_tDBForm> a;
        for (int i = 0; i < 9; ++i)
        {
            // For i from 0 to 7 the positions run from 2 to 9. The ninth starter, i = 8, takes 7
            // again. The first club's ids are 1 to 9 and the second's 101 to 109.
            Stats_tDBForm p = MakePlayer(iBase + 1 + i, iTeam, i < 8 ? 2 + i : 7,
                                         ("Batter " + std::to_string(iBase + 1 + i)).c_str());
            p.cGEN_BATS = 'R';
            p.s8GEN_HEALTH_RATING = 80;
            SetStarter(&p, i);
            a.push_back(p);
        }
        // Staff ids run from iBase + 20 to iBase + 25, which leaves a gap after the starters and
        // another before the bench at iBase + 30.
        for (int i = 0; i < 6; ++i)
            a.push_back(MakeStaffPitcher(iBase + 20 + i, iTeam, i));
        for (int i = 0; i < 2; ++i)
        {
            Stats_tDBForm p = MakePlayer(iBase + 30 + i, iTeam, 7, "Bench Bat");
            p.s8GEN_HEALTH_RATING = 80;
            a.push_back(p);
        }
        return a;
    }

    void LoadClubs()
    {
        MkLeague_tLeague league;
        league.aTeams.resize(30);
        for (int i = 0; i < 30; ++i)
        {
            // Zeroed first, so that a field not set below is 0 and not whatever the vector's
            // memory would suggest; then the index and the rotation are filled in.
            std::memset(&league.aTeams[size_t(i)], 0, sizeof(Stats_tTeamDBForm));
            league.aTeams[size_t(i)].s8INDEX = int8_t(i);
            league.aTeams[size_t(i)].s8PITCHING_ROTATION_POS = 1;
            league.aTeams[size_t(i)].s8PITCHING_ROTATION_SIZE = 2;
        }
        Stats_TeamDB_Reset();
        m_teamFile = MkLeague_TeamFile(league);
        // The region holds the file and has room for 64 more team records. It and the file are
        // members, so the memory lasts until TearDown resets the team database.
        m_teamRegion.assign(m_teamFile.size() + 64 * sizeof(Stats_tTeamDBForm), 0);
        ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(m_teamFile.data(), uint32_t(m_teamFile.size()),
                                                m_teamRegion.data(),
                                                uint32_t(m_teamRegion.size())));
    }

    // The side's player at a lineup position and his line of this game.
    static Stats_tDBForm* At(int iSide, int iPosition)
    {
        return Lineup_GetPlayerFromPosition(iSide, iPosition);
    }
    static GStats_tPlayerStatGatherInfo* Line(const Stats_tDBForm* p)
    {
        // The side comes from the player's own record and not from the caller, so the player must
        // belong to a side of the current game.
        return GStats_GetPlayerGameStats(GEvt_tSide(p->s8GEN_SIDE_IN_GAME), p);
    }
    static std::string Plate(Stats_tDBForm* p, int bPlayerOfGame)
    {
        char aText[512];
        _MakePlayerPlate(aText, sizeof aText, p, bPlayerOfGame);
        return aText;
    }
    static void Publish(Event_enumType e, int p0 = 0, int p1 = 0)
    {
        Event_Publish(e, p0, p1);
    }
    static std::string Banner()
    {
        // With no banner the pointer is null, which std::string must not be given; an empty string
        // stands for it.
        return _hudDisplayInfo.pBannerMessage != nullptr ? _hudDisplayInfo.pBannerMessage : "";
    }

    Team_tTeam aTeam[2];
    Game_tUserOptions aOptions[2];
    Team_tTeam *savedAway, *savedHome;
    Preg_tShellGameSettings savedShell;
    std::vector<uint8_t> m_teamFile, m_teamRegion;
};

TEST_F(HudPlates, GameLinesByRoleAndCounters)
{
    Stats_tDBForm* pPitcher = At(GEvt_HomeTeam, GEvt_kPitcher);
    Stats_tDBForm* pBatter = At(GEvt_VisitTeam, 2);
    ASSERT_NE(pPitcher, nullptr);
    ASSERT_NE(pBatter, nullptr);
    GStats_tPlayerStatGatherInfo* p = Line(pPitcher);
    GStats_tPlayerStatGatherInfo* b = Line(pBatter);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(b, nullptr);
    p->nPSTAT_IP = 6;
    p->nPSTAT_H = 3;
    p->nPSTAT_ER = 1;
    p->nPSTAT_SO = 7;
    p->nPSTAT_BB = 2;
    p->nSTAT_AB = 2;  // he batted too: not his line as player of the game
    struct Case
    {
        const char* pszWhat;
        Stats_tDBForm* pStats;
        int bPlayerOfGame;
        // A null function leaves the line as it is, which the two pitcher cases use to keep the
        // numbers set above. Otherwise the batter's counters are cleared and the function fills
        // them in.
        void (*set)(GStats_tPlayerStatGatherInfo*);
        const char* pszLine;
    };
    const Case cases[] = {
        {"a pitcher as player of the game: his pitching line", pPitcher, 1, nullptr,
         "6 IP,  3 H,  1 ER,  7 K,  2 BB\n"},
        {"the same pitcher's batter plate: his at-bats", pPitcher, 0, nullptr, "0 for 2\n"},
        {"walks only: no hits for at-bats", pBatter, 0,
         [](GStats_tPlayerStatGatherInfo* g) { g->nSTAT_BB = 1; }, "BB\n"},
        {"two walks print their count", pBatter, 0,
         [](GStats_tPlayerStatGatherInfo* g) { g->nSTAT_BB = 2; }, "2 BB\n"},
        {"a hit and a home run with three driven in", pBatter, 0,
         [](GStats_tPlayerStatGatherInfo* g)
         {
             // A count of one prints its label alone, so the single home run is HR, while the
             // three runs driven in print as 3 RBI.
             g->nSTAT_AB = 4;
             g->nSTAT_H = 2;
             g->nSTAT_HR = 1;
             g->nSTAT_RBI = 3;
         },
         "2 for 4, HR, 3 RBI\n"},
        {"five counters list the first four in table order", pBatter, 0,
         [](GStats_tPlayerStatGatherInfo* g)
         {
             // Home run, triple, double and runs driven in fill the four places. The strike-out is
             // the fifth counter and is left out.
             g->nSTAT_AB = 5;
             g->nSTAT_H = 3;
             g->nSTAT_HR = 1;
             g->nSTAT_3B = 1;
             g->nSTAT_2B = 1;
             g->nSTAT_RBI = 2;
             g->nSTAT_SO = 1;
         },
         "3 for 5, HR, 3B, 2B, 2 RBI\n"},
        {"nothing done: an empty line", pBatter, 0, [](GStats_tPlayerStatGatherInfo*) {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        if (c.set != nullptr)
        {
            // These two fields are put aside and written back, so that clearing a raw stretch of
            // the record cannot disturb them.
            const int32_t iKeep = b->pStats;
            const int8_t iPos = b->iPosition;
            // Clears 22 counters of 16 bits, 44 bytes, starting at the plate appearances. Without
            // this the counts of one case would add items to the next one's line.
            std::memset(reinterpret_cast<char*>(b) +
                            offsetof(GStats_tPlayerStatGatherInfo, nSTAT_PA),
                        0, sizeof(int16_t) * 22);
            b->pStats = iKeep;
            b->iPosition = iPos;
            c.set(b);
        }
        EXPECT_EQ(Plate(c.pStats, c.bPlayerOfGame), c.pszLine);
    }
    // No record, or a side outside the game: nothing, without reading past the box score.
    EXPECT_EQ(Plate(nullptr, 1), "");
    // A copy is given the bad side, so the real batter keeps his own. Side 7 is beyond the two
    // sides that have a box score.
    Stats_tDBForm stray = *pBatter;
    stray.s8GEN_SIDE_IN_GAME = 7;
    EXPECT_EQ(Plate(&stray, 0), "");
}

TEST_F(HudPlates, PitchPhrasesArePickedOncePerPitchTypeAndOnlyForPitchesThrown)
{
    Stats_tDBForm* pStarter = At(GEvt_HomeTeam, GEvt_kPitcher);
    Stats_tDBForm* pOther = Stats_GetPlayerByID(125);  // the home side's second starter
    ASSERT_NE(pStarter, nullptr);
    ASSERT_NE(pOther, nullptr);
    // Both throw a fastball first and a slider second, graded differently.
    auto arm = [](Stats_tDBForm* p, int iFastball, int iSlider)
    {
        p->s8PITCH_FASTBALL_SPEED = int8_t(iFastball);
        p->s8PITCH_FASTBALL_CONTROL = 90;
        p->s8PITCH_FASTBALL_MOVEMENT = 60;
        p->s8PITCH_SLIDER_SPEED = 80;
        p->s8PITCH_SLIDER_CONTROL = 50;
        p->s8PITCH_SLIDER_MOVEMENT = int8_t(iSlider);
    };
    arm(pStarter, 98, 72);
    arm(pOther, 86, 40);
    GEvt_enumPitchType eBest, eSecond;
    // The ranking is checked first, because the bullet points below name the best pitch on the
    // first line and the second best on the next.
    _GetBestPitches(pStarter, &eBest, &eSecond);
    EXPECT_EQ(eBest, GEvt_kPTFastball);
    EXPECT_EQ(eSecond, GEvt_kPTSlider);

    char aFirst[512], aSecond[512];
    _MakePitcherBulletPoints(pStarter, aFirst, sizeof aFirst);
    ASSERT_NE(_aPitchInfo[GEvt_kPTFastball].pSelText, nullptr);
    const std::string sFastball = _aPitchInfo[GEvt_kPTFastball].pSelText;
    // Which of the four phrases is picked is not fixed, so any of them passes. The expected text
    // is then built from the phrase that was actually stored.
    const std::vector<std::string> aTop = {"Scorching", "High 90's", "Devastating", "Overpowering"};
    EXPECT_NE(std::find(aTop.begin(), aTop.end(), sFastball), aTop.end()) << sFastball;
    ASSERT_NE(_aPitchInfo[GEvt_kPTSlider].pSelText, nullptr);
    EXPECT_EQ(std::string(aFirst), "- " + sFastball + " Fastball\n- " +
                                       _aPitchInfo[GEvt_kPTSlider].pSelText + " Slider\n");
    // The slower fastball reads the phrase picked for the first.
    _MakePitcherBulletPoints(pOther, aSecond, sizeof aSecond);
    // At 86 the second pitcher's fastball is well below the first one's 98, and his slider moves
    // less. Equal texts therefore show that the stored phrases were read and not picked again by
    // his own ratings.
    EXPECT_EQ(std::string(aSecond), aFirst);

    // A one-pitch pitcher has no second line; a pitcher throwing nothing has none at all.
    pOther->s8PITCH_SLIDER_SPEED = 0;
    // A speed of 0 means that he does not throw the pitch. Taking away the slider and then the
    // fastball leaves one line and then none.
    _MakePitcherBulletPoints(pOther, aSecond, sizeof aSecond);
    EXPECT_EQ(std::string(aSecond), "- " + sFastball + " Fastball\n");
    pOther->s8PITCH_FASTBALL_SPEED = 0;
    _MakePitcherBulletPoints(pOther, aSecond, sizeof aSecond);
    EXPECT_EQ(std::string(aSecond), "");
    // A short buffer holds what fits.
    char aShort[8];
    _MakePitcherBulletPoints(pStarter, aShort, sizeof aShort);
    // Eight bytes hold seven characters and the terminator, so the text is cut but still ends
    // properly.
    EXPECT_EQ(std::strlen(aShort), sizeof aShort - 1);
}

TEST_F(HudPlates, ThePlayerOfTheGameIsTheWinningSidesBestLineWithoutTouchingHisVotes)
{
    Stats_tDBForm* pHomeBat = At(GEvt_HomeTeam, 3);
    Stats_tDBForm* pHomeOther = At(GEvt_HomeTeam, 4);
    Stats_tDBForm* pRoadBat = At(GEvt_VisitTeam, 3);
    Stats_tDBForm* pRoadPitcher = At(GEvt_VisitTeam, GEvt_kPitcher);
    for (Stats_tDBForm* p : {pHomeBat, pHomeOther, pRoadBat, pRoadPitcher})
    {
        ASSERT_NE(p, nullptr);
        // The same rating for the four of them, so that a change to one of these ratings would
        // show at the end of the test.
        p->s16GEN_ALLSTAR_RATING = 500;
    }
    // A single and a walk: 1 + 1 + (1 - 3) / 2 = 1. Two driven in on a 1-for-4: 1 + 5 - 1 = 5.
    Line(pHomeBat)->nSTAT_AB = 3;
    Line(pHomeBat)->nSTAT_H = 1;
    Line(pHomeBat)->nSTAT_BB = 1;
    // The last term is (1 - 4) / 2, which in whole numbers is -1. Two runs driven in give 5, so
    // each is worth two and a half.
    Line(pRoadBat)->nSTAT_AB = 4;
    Line(pRoadBat)->nSTAT_H = 1;
    Line(pRoadBat)->nSTAT_RBI = 2;
    // Seven innings, one earned run, eight strike-outs and two walks: 3 + 6 = 9.
    Line(pRoadPitcher)->nPSTAT_IP = 7;
    Line(pRoadPitcher)->nPSTAT_ER = 1;
    Line(pRoadPitcher)->nPSTAT_SO = 8;
    Line(pRoadPitcher)->nPSTAT_BB = 2;
    struct Case
    {
        const char* pszWhat;
        int iRoad, iHome;
        Stats_tDBForm* pWant;
    };
    // The winning side is settled before the lines are compared. In the tie the visiting pitcher's
    // 9 is the best score of the game, yet the home batter with 1 is chosen.
    const Case cases[] = {
        {"the visitors win: their pitcher's line beats their batter's", 3, 1, pRoadPitcher},
        {"a tie: the home side", 2, 2, pHomeBat},
        {"the home side wins", 0, 1, pHomeBat},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        // Runs in the first inning are enough to set the score, as the other innings stay at zero.
        GStats_GetTeamStatsPtr(GEvt_VisitTeam)->aInnings[0].nRuns = uint8_t(c.iRoad);
        GStats_GetTeamStatsPtr(GEvt_HomeTeam)->aInnings[0].nRuns = uint8_t(c.iHome);
        EXPECT_EQ(_MakeMVP(), c.pWant);
    }
    // Equal scores: the higher player id.
    Line(pHomeOther)->nSTAT_AB = 3;
    Line(pHomeOther)->nSTAT_H = 1;
    Line(pHomeOther)->nSTAT_BB = 1;
    // Worked out from the records, so the test does not rely on which position was given the
    // higher id.
    Stats_tDBForm* pHigher =
        pHomeOther->s16GENERAL_ID > pHomeBat->s16GENERAL_ID ? pHomeOther : pHomeBat;
    EXPECT_EQ(_MakeMVP(), pHigher);
    // Chosen once a game and kept; nobody's votes are touched.
    _hudDisplayInfo.pPlayerOfGame = nullptr;
    EXPECT_EQ(HUD_GetPlayerOfGame(), pHigher);
    // Three home runs would raise the other batter's line above the chosen one's if it were worked
    // out again. The answer stays the same because it was stored.
    Line(pHomeBat)->nSTAT_HR = 3;
    EXPECT_EQ(HUD_GetPlayerOfGame(), pHigher);
    for (Stats_tDBForm* p : {pHomeBat, pHomeOther, pRoadBat, pRoadPitcher})
        EXPECT_EQ(p->s16GEN_ALLSTAR_RATING, 500);
    // A score past a byte is not cut: sixty runs driven in (150) outscore a seven-inning start.
    Line(pRoadBat)->nSTAT_RBI = 60;
    GStats_GetTeamStatsPtr(GEvt_VisitTeam)->aInnings[0].nRuns = 9;
    // The score is 1 + 150 - 1 = 150. Held in a signed byte it would read as -106 and lose to the
    // pitcher's 9.
    EXPECT_EQ(_MakeMVP(), pRoadBat);
}

TEST_F(HudPlates, PopUpsFormatTheirTablesTextAndALaterOneReplacesAnEarlier)
{
    Stats_tDBForm* p = At(GEvt_VisitTeam, 2);
    ASSERT_NE(p, nullptr);
    const std::string sName = p->aGEN_NAME;
    Hud_Show_Milestone(p, Hud_kMilestone_RBI, 1000, 1);
    EXPECT_EQ(std::string(Hud_GetMilestoneMessage()), sName + " - 1000 Career RBI's!");
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_MILESTONE), HUD_FLS_MILESTONE);
    // The pop-up needs both parts: the film loop's state brings it up and the timer, here four
    // seconds, limits how long it stays.
    EXPECT_FLOAT_EQ(_aHUDPlateTimerTable[HUD_TIMER_MILESTONE].fTimer, 4.0f);
    struct Case
    {
        void (*show)(Stats_tDBForm*);
        const char* pszTail;  // "" shows nothing: the last text stays
    };
    // The last four show nothing: a batting average, a winning streak and two milestone numbers
    // outside the table, 10 and -1. They come after the others so that there is an earlier text
    // for them to leave alone.
    const Case cases[] = {
        {[](Stats_tDBForm* q) { Hud_Show_BattingRecord(q, _kBattingRBIs, 150); },
         " - New RBI Record - 150!"},
        {[](Stats_tDBForm* q) { Hud_Show_BattingCareerRecord(q, _kBattingCareerRBIs, 2300); },
         " - New Career RBI's Record - 2300!"},
        {[](Stats_tDBForm* q) { Hud_Show_PitchingRecord(q, _kPitchingLoses, 22); },
         " - New Losses Record - 22!"},
        {[](Stats_tDBForm* q) { Hud_Show_PitchingCareerRecord(q, _kPitchingCareerShutouts, 61); },
         " - New Career Shutout Record - 61!"},
        {[](Stats_tDBForm* q) { Hud_Show_BattingRecord(q, _kBattingBattingAvg, 400); }, ""},
        {[](Stats_tDBForm* q) { Hud_Show_PitchingRecord(q, _kPitchingWinStreak, 20); }, ""},
        {[](Stats_tDBForm* q) { Hud_Show_Milestone(q, Hud_tMilestoneEnum(10), 20, 1); }, ""},
        {[](Stats_tDBForm* q) { Hud_Show_Milestone(q, Hud_tMilestoneEnum(-1), 20, 1); }, ""},
    };
    // Carries the text expected to be on show from one case to the next. It changes just when a
    // case has a text of its own.
    std::string sLast = Hud_GetMilestoneMessage();
    for (const Case& c : cases)
    {
        c.show(p);
        if (c.pszTail[0] != '\0')
            sLast = sName + c.pszTail;
        EXPECT_EQ(std::string(Hud_GetMilestoneMessage()), sLast);
    }
    // A name that fills its field and a long value stay within the 64-byte message.
    Stats_tDBForm longName = *p;
    // Fills the name to its last byte and leaves no terminator, so the formatter has to stop at
    // the width of the field. The check below finds 24 letters and then the space.
    std::memset(longName.aGEN_NAME, 'W', sizeof longName.aGEN_NAME);
    Hud_Show_PitchingCareerRecord(&longName, _kPitchingCareerCompleteGames, 2000000000);
    // The long name, the record's label and a ten-digit number together exceed the message, which
    // is cut at 63 characters and its terminator.
    EXPECT_EQ(std::strlen(Hud_GetMilestoneMessage()), sizeof _hudDisplayInfo.aMilestoneMessage - 1);
    EXPECT_EQ(std::string(Hud_GetMilestoneMessage()).substr(0, 25), std::string(24, 'W') + " ");
}

TEST_F(HudPlates, BannersFollowThePitchAndThePlay)
{
    Publish(EVENT_TYPE_inning, GEvt_VisitTeam);
    // Names the batter by side and lineup position. The checks after it depend on a batter being
    // known.
    Publish(EVENT_TYPE_play, GEvt_VisitTeam, 2);
    ASSERT_NE(_hudDisplayInfo.pCurrentBatterStats, nullptr);
    _tPlateTimerRec& banner = _aHUDPlateTimerTable[HUD_TIMER_BANNER];

    // A walk: BALL, then WALK within the same pitch, the timer started again.
    Publish(EVENT_TYPE_pitch, 0, 91);
    Publish(EVENT_TYPE_ball);
    EXPECT_EQ(Banner(), "BALL");
    Hud_RunPlateTimers(1.0f);
    Publish(EVENT_TYPE_baseOnBalls);
    EXPECT_EQ(Banner(), "WALK");
    // One second was run off after BALL. A timer that had not been started again would stand a
    // second lower.
    EXPECT_FLOAT_EQ(banner.fTimer, 3.0f);
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_PITCHRESULT), HUD_FLS_PITCHRESULT);
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_SWINGINFO), HUD_FLS_SWINGINFO);

    // A foul fly caught for an out: OUT, and the landing that follows shows no FOUL.
    Publish(EVENT_TYPE_play, GEvt_VisitTeam, 3);
    Publish(EVENT_TYPE_pitch, 0, 90);
    // The out comes before the landing, as when a ball is caught in foul ground. The landing with
    // 1 as its first value would otherwise read FOUL, as it does for the next batter.
    Publish(EVENT_TYPE_gotOut, 0, PLAYER_OUTTYPE_FLY);
    Publish(EVENT_TYPE_land, 1, 0);
    EXPECT_EQ(Banner(), "OUT");
    // The next batter's foul is one.
    Publish(EVENT_TYPE_play, GEvt_VisitTeam, 4);
    Publish(EVENT_TYPE_land, 1, 0);
    EXPECT_EQ(Banner(), "FOUL");

    // Out types, a ground-rule double.
    const struct
    {
        int iOutType;
        const char* pszBanner;
    } outs[] = {{PLAYER_OUTTYPE_STRIKE, "STRIKEOUT"},
                {PLAYER_OUTTYPE_INFIELDFLY, "INFIELD FLY RULE"},
                {PLAYER_OUTTYPE_TAG, "OUT"}};
    // No pitch is published between the outs, so each banner has to replace the one before it.
    for (const auto& o : outs)
    {
        Publish(EVENT_TYPE_gotOut, 0, o.iOutType);
        EXPECT_EQ(Banner(), o.pszBanner);
    }
    Publish(EVENT_TYPE_groundRuleDouble);
    EXPECT_EQ(Banner(), "GROUND-RULE DOUBLE");

    // Home runs: the distance and height in whole feet; with the bases loaded a grand slam.
    Ball_ballGame = Ball_tBall{};
    Ball_ballGame.fXYDistanceFromHome = 401.9f;
    Ball_ballGame.vectorPosition.fZ = 12.7f;
    Publish(EVENT_TYPE_pitch, 0, 90);
    Publish(EVENT_TYPE_land, 2, 0);
    EXPECT_EQ(Banner(), "HOME RUN!");
    // Each part loses its fraction before they are added: 401 + 12 = 413. Adding first would give
    // 414.6 and print 414.
    EXPECT_STREQ(_hudDisplayInfo.pSwingType, "413 feet");
    _hudDisplayInfo.iBaseCnt = 3;  // the bases loaded when the pitch was thrown
    // The same landing as before; the three runners alone turn the home run into a grand slam.
    Publish(EVENT_TYPE_land, 2, 0);
    EXPECT_EQ(Banner(), "GRAND SLAM!");
    EXPECT_STREQ(_hudDisplayInfo.pSwingType, "413 feet");
    // The ball is global too, so its distance and height are not left for later tests.
    Ball_ballGame = Ball_tBall{};

    // A throw closes a spent banner at once, a running one over its fade.
    Publish(EVENT_TYPE_throw);
    // No time has passed since the grand slam, so its banner is still running. The throw cuts it
    // to 0.4 seconds of fade and does not remove it outright.
    EXPECT_FLOAT_EQ(banner.fTimer, 0.4f);
}

TEST_F(HudPlates, SwingInformationForAHumanBatterWithTheOptionOn)
{
    Publish(EVENT_TYPE_inning, GEvt_VisitTeam);
    Publish(EVENT_TYPE_play, GEvt_VisitTeam, 2);
    Batter_tBatter batter{};
    Player_tPlayer player{};
    player.pbatter = &batter;
    Player_applayer[PLAYER_ROLE_BATTER] = &player;
    // Set once for the whole test; the cases differ in the critique, the option and who is
    // batting.
    batter.boolSwung = 1;
    struct Case
    {
        const char* pszWhat;
        bool bOption, bHuman;
        Batter_tSwingCritique critique;
        const char* pszText;
    };
    // Three flags give the longest combination in the table. Too low is worded as under the ball,
    // and too high in the next critique as over it.
    Batter_tSwingCritique all{};
    all.boolTooEarly = all.boolTooOutside = all.boolTooLow = 1;
    Batter_tSwingCritique late{};
    late.boolTooLate = late.boolTooHigh = 1;
    const Case cases[] = {
        {"the longest text fits", true, true, all, "Swung Early Outside Under Ball"},
        {"late and over", true, true, late, "Swung Late Over Ball"},
        {"no flags: not \"Swung\" alone", true, true, {}, ""},
        {"swing information off", false, true, all, ""},
        {"the computer batting", true, false, all, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Preg_ShellGameSettings.bSwingInfo = c.bOption ? 1 : 0;
        // The visitors are at bat, so it is their user type that decides. The text needs both the
        // human and the option.
        aOptions[0].eUserType = c.bHuman ? BTN_USERTYPE_HUMAN : BTN_USERTYPE_COMPUTER;
        batter.swingcritique = c.critique;
        Publish(EVENT_TYPE_pitch, 0, 90);
        Publish(EVENT_TYPE_strike);
        // The strike banner appears in each case. What the option, the user and the flags control
        // is the swing text beside it.
        EXPECT_EQ(Banner(), "STRIKE");
        EXPECT_STREQ(_hudDisplayInfo.pSwingType, c.pszText);
    }
    // The next pitch's signals empty it.
    Preg_ShellGameSettings.bSwingInfo = 1;
    aOptions[0].eUserType = BTN_USERTYPE_HUMAN;
    batter.swingcritique = all;
    Publish(EVENT_TYPE_strike);
    ASSERT_STRNE(_hudDisplayInfo.pSwingType, "");
    // SetUp left the game in its signals state, which is when this call empties the text. The
    // strike just before made sure that there was one to empty.
    _HandleOddFilmLoops();
    EXPECT_STREQ(_hudDisplayInfo.pSwingType, "");
}

TEST_F(HudPlates, SubstitutionsChangeTheBatterDueUpOrRestartANewPitchersCounts)
{
    Publish(EVENT_TYPE_inning, GEvt_VisitTeam);
    Publish(EVENT_TYPE_play, GEvt_VisitTeam, 2);
    Stats_tDBForm* pStarter = At(GEvt_VisitTeam, 2);
    ASSERT_EQ(_hudDisplayInfo.pCurrentBatterStats, pStarter);
    // Three pitches of the home pitcher: a ball, a strike and one put in play.
    Publish(EVENT_TYPE_pitch, 0, 90);
    Publish(EVENT_TYPE_ball);
    Publish(EVENT_TYPE_pitch, 0, 90);
    Publish(EVENT_TYPE_strike);
    Publish(EVENT_TYPE_pitch, 0, 90);
    Publish(EVENT_TYPE_hit);
    // The three pitches split into one ball and two strikes, as a ball put in play counts as a
    // strike. The counts belong to the side in the field, so the visitors have none.
    EXPECT_EQ(_hudDisplayInfo.aiPitchCnt[GEvt_HomeTeam], 3);
    EXPECT_EQ(_hudDisplayInfo.aiBallCnt[GEvt_HomeTeam], 1);
    EXPECT_EQ(_hudDisplayInfo.aiStrikeCnt[GEvt_HomeTeam], 2);
    EXPECT_EQ(_hudDisplayInfo.aiPitchCnt[GEvt_VisitTeam], 0);

    // A pinch hitter for the batter due up is the batter at once.
    Stats_tDBForm* pPinch = Stats_GetPlayerByID(30);
    ASSERT_NE(pPinch, nullptr);
    // The test publishes no event here, so the HUD has to learn of the change through the
    // substitution itself.
    Lineup_SubstitutePlayer(GEvt_VisitTeam, 2, pPinch);
    EXPECT_EQ(_hudDisplayInfo.pCurrentBatterStats, pPinch);
    // A change elsewhere in the order leaves him up.
    Lineup_SubstitutePlayer(GEvt_VisitTeam, 5, Stats_GetPlayerByID(31));
    EXPECT_EQ(_hudDisplayInfo.pCurrentBatterStats, pPinch);

    // A new home pitcher starts from nothing; the visitors' counts are not his.
    _hudDisplayInfo.aiPitchCnt[GEvt_VisitTeam] = 9;
    // The visitors' count was set to 9 just before this, so that clearing both sides by mistake
    // would be noticed.
    Lineup_SubstitutePlayer(GEvt_HomeTeam, GEvt_kPitcher, Stats_GetPlayerByID(121));
    EXPECT_EQ(_hudDisplayInfo.aiPitchCnt[GEvt_HomeTeam], 0);
    EXPECT_EQ(_hudDisplayInfo.aiBallCnt[GEvt_HomeTeam], 0);
    EXPECT_EQ(_hudDisplayInfo.aiStrikeCnt[GEvt_HomeTeam], 0);
    EXPECT_EQ(_hudDisplayInfo.aiPitchCnt[GEvt_VisitTeam], 9);

    // Parameters outside the sides and positions change nothing and index nothing.
    const Hud_tDisplayInfo before = _hudDisplayInfo;
    // There are two sides, 0 and 1, so 2, -1 and 5 name none. Position 11 is past the lineup and 0
    // is before it. Used as an index, such a value would reach outside the count arrays.
    Publish(EVENT_TYPE_inning, 2);
    Publish(EVENT_TYPE_play, -1, 2);
    Publish(EVENT_TYPE_play, GEvt_VisitTeam, 11);
    Publish(EVENT_TYPE_substitution, 5, 1);
    Publish(EVENT_TYPE_substitution, GEvt_HomeTeam, 0);
    EXPECT_EQ(_hudDisplayInfo.iTeamAtBat, before.iTeamAtBat);
    EXPECT_EQ(_hudDisplayInfo.pCurrentBatterStats, before.pCurrentBatterStats);
    EXPECT_EQ(std::memcmp(_hudDisplayInfo.aiPitchCnt, before.aiPitchCnt, sizeof before.aiPitchCnt),
              0);
}

TEST_F(HudPlates, CutScenesBringUpTheirPlatesAndAnUnknownOneDuringAnotherChangesNothing)
{
    Publish(EVENT_TYPE_inning, GEvt_HomeTeam);
    Publish(EVENT_TYPE_play, GEvt_HomeTeam, 3);
    // The plates of players come with or without a portrait, as the resources have one.
    struct Case
    {
        int iCategory;
        // The plain plate and its state, then the plate with a portrait. A portrait loop of -1
        // means that the scene has just the one plate.
        int iLoop, iState, iPicLoop, iPicState;
    };
    const Case cases[] = {
        {CutScene_kStartOfGame, HUD_FL_BIGBANNER, HUD_FLS_GAMEINTRO, -1, 0},
        {CutScene_kStartOfInning, HUD_FL_LINESCORE, HUD_FLS_LINESCORE, -1, 0},
        {CutScene_kBatterIntro, HUD_FL_PLAYERPLATE_NOPIC, HUD_FLS_PLAYERPLATE_NOPIC,
         HUD_FL_PLAYERPLATE_PIC, HUD_FLS_PLAYERPLATE_PIC},
        {CutScene_kPitcherIntro, HUD_FL_PITCHERPLATE_NOPIC, HUD_FLS_PITCHERPLATE_NOPIC,
         HUD_FL_PITCHERPLATE_PIC, HUD_FLS_PITCHERPLATE_PIC},
        {CutScene_kPitcherSubstitution, HUD_FL_PITCHERPLATE_NOPIC, HUD_FLS_PITCHERPLATE_NOPIC,
         HUD_FL_PITCHERPLATE_PIC, HUD_FLS_PITCHERPLATE_PIC},
        {CutScene_kRunnerSubstitution, HUD_FL_PINCHRUNNER, HUD_FLS_PINCHRUNNER, -1, 0},
        {CutScene_kEndOfGame, HUD_FL_POG, HUD_FLS_POG, -1, 0},
    };
    auto up = [](const Case& c)
    {
        // Counts how many of the two plates are up. Expecting exactly 1 accepts either plate and
        // rejects both together, which would give 2, or neither.
        return (FilmLoop_GetNextState(c.iLoop) == c.iState ? 1 : 0) +
               (c.iPicLoop >= 0 && FilmLoop_GetNextState(c.iPicLoop) == c.iPicState ? 1 : 0);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iCategory);
        Publish(EVENT_TYPE_CutSceneStart, 1, c.iCategory);
        EXPECT_EQ(up(c), 1);
        EXPECT_EQ(_hudDisplayInfo.iCurrentCutScene, c.iCategory);
        Publish(EVENT_TYPE_CutSceneEnd, -1, c.iCategory);
        // The plate of the end of the game is left out of this check: the test does not ask for it
        // to go when its scene ends.
        if (c.iCategory != CutScene_kEndOfGame)
        {
            EXPECT_EQ(up(c), 0);
        }
        // Zero means that no scene is followed. The next case depends on it, because a scene that
        // is still followed can keep another from taking over.
        EXPECT_EQ(_hudDisplayInfo.iCurrentCutScene, 0);
    }
    EXPECT_NE(_hudDisplayInfo.pPlayerOfGame, nullptr) << "the end of the game chose him";

    // A home-run scene while the line score's is followed changes nothing.
    Publish(EVENT_TYPE_CutSceneStart, 10, CutScene_kStartOfInning);
    Publish(EVENT_TYPE_CutSceneStart, 200, CutScene_kHomeRun);
    // The scene followed and its plate are both unchanged, so the second start neither took over
    // nor closed the line score.
    EXPECT_EQ(_hudDisplayInfo.iCurrentCutScene, CutScene_kStartOfInning);
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_LINESCORE), HUD_FLS_LINESCORE);
    Publish(EVENT_TYPE_CutSceneEnd, -1, CutScene_kStartOfInning);
    // Alone, it is followed.
    Publish(EVENT_TYPE_CutSceneStart, 200, CutScene_kHomeRun);
    // The same event that was passed over a moment ago now counts, so what decided it was the
    // scene already running and not the home run itself.
    EXPECT_EQ(_hudDisplayInfo.iCurrentCutScene, CutScene_kHomeRun);
}

TEST_F(HudPlates, TheInjuryScenesEndHandsAHumanSideToItsScreensAndTheComputerReplacesItsOwn)
{
    Publish(EVENT_TYPE_inning, GEvt_VisitTeam);
    Stats_tDBForm* pStarter = At(GEvt_HomeTeam, 3);
    ASSERT_NE(pStarter, nullptr);
    Player_tPlayer injured{};
    injured.iRole = PLAYER_ROLE_FIRSTBASE;
    // The position here is what ties the injury to the lineup: the replacement is looked for at
    // position 3 of the home side, where the starter was found.
    injured.iPosition = 3;
    injured.pstats = pStarter;
    // The human case has to come first because it leaves the starter in the lineup. The computer's
    // case replaces him, and he would then be missing for the other.
    for (const bool bHuman : {true, false})
    {
        SCOPED_TRACE(bHuman ? "a human side" : "the computer's side");
        aOptions[GEvt_HomeTeam].eUserType = bHuman ? BTN_USERTYPE_HUMAN : BTN_USERTYPE_COMPUTER;
        Hud_Show_InjuryPopup("Injured", "He is out 5 days with a sore wrist", &injured,
                             GEvt_HomeTeam);
        ASSERT_EQ(HUD_InjuryOnField(), 1);
        Publish(EVENT_TYPE_CutSceneStart, 441, CutScene_kInjurySubstitution);
        // The start of the scene ends the stage on the field, while the card itself is up from
        // here until the scene ends.
        EXPECT_EQ(HUD_InjuryOnField(), 0);
        EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_DIALOGUE), HUD_FLS_DIALOGUE);
        Publish(EVENT_TYPE_CutSceneEnd, -1, CutScene_kInjurySubstitution);
        // The injured player is let go on both paths. For the human side the injury as a whole is
        // still in progress, which is a separate answer checked below.
        EXPECT_EQ(HUD_GetInjuredPlayer(), nullptr);
        EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_DIALOGUE), 0);
        EXPECT_EQ(_aHUDPlateTimerTable[HUD_TIMER_INJURY].bReset, 0);
        // The human chooses on the substitution screens, so the card waits; the computer's
        // replacement takes first base at once.
        EXPECT_EQ(HUD_InjuryInProgress(), bHuman ? 1 : 0);
        Stats_tDBForm* pNow = At(GEvt_HomeTeam, 3);
        if (bHuman)
        {
            EXPECT_EQ(pNow, pStarter);
            // Coming back from the substitution screens answers 1 because an injury was waiting,
            // and ends it. The second case thus starts with none in progress.
            EXPECT_EQ(HUD_ReturnFromInjury(), 1);
            EXPECT_EQ(HUD_InjuryInProgress(), 0);
        }
        else
        {
            EXPECT_NE(pNow, pStarter);
            // Checked as well because an empty position would also differ from the starter.
            EXPECT_NE(pNow, nullptr);
        }
    }
}

// The game lines measured in a font: a movie started for its fonts, the texts in Arial15.
class HudGameLineWrap : public HudPlates
{
public:
    void SetUp() override
    {
        HudPlates::SetUp();
        DMV_Init();
        const MkMovie_tResult movie = MkMovie_CompileFile(std::string(GAME_TEST_SOURCE_DIR) +
                                                          "/tests/movie/movies/drawing/movie.mvs");
        ASSERT_EQ(movie.sError, "");
        // The movie's source handler serves these bytes, so they have to be there before the movie
        // is started.
        MovieRun::file = movie.bytes;
        DMV_StartMovie(&source);
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
        DMF_NewFrame();
        // Widths are measured in the current font, so it is chosen after the movie has started and
        // run a frame. The check on the letter A makes sure that measuring works; with widths of 0
        // no line would ever be too long.
        ASSERT_EQ(DMF_SetFontExternal(dmvsym_Arial15), 1);
        ASSERT_GT(DMV_GetStringWidth("A"), 0);
    }
    void TearDown() override
    {
        // The movie is closed while its bytes still exist; they are cleared after that.
        DMV_CloseMovie(nullptr);
        DMV_Init();
        MovieRun::file.clear();
        HudPlates::TearDown();
    }
    static std::vector<std::string> Lines(const std::string& s)
    {
        std::vector<std::string> a;
        size_t i = 0;
        // Takes the text up to each line break, so "a\nb\n" gives a and b. Text after the last
        // break is dropped, which suits the plates as their lines end with one.
        for (size_t j; (j = s.find('\n', i)) != std::string::npos; i = j + 1)
            a.push_back(s.substr(i, j - i));
        return a;
    }
    DMV_tMovieSourceData source = {"DRAWING", MovieRun::Handler, 0};
};

TEST_F(HudGameLineWrap, APlayerOfTheGamesItemThatWouldPassThePlateStartsALineAfterItsComma)
{
    Stats_tDBForm* pBatter = At(GEvt_VisitTeam, 2);
    ASSERT_NE(pBatter, nullptr);
    GStats_tPlayerStatGatherInfo* g = Line(pBatter);
    ASSERT_NE(g, nullptr);
    // Two-digit counts make the items wide, and four counters fill the places a line has, so the
    // text is as long as this test needs.
    g->nSTAT_AB = 15;
    g->nSTAT_H = 12;
    g->nSTAT_HR = 11;
    g->nSTAT_3B = 12;
    g->nSTAT_2B = 13;
    g->nSTAT_BB = 14;
    const std::string sFlat = "12 for 15, 11 HR, 12 3B, 13 2B, 14 BB";
    // If a change of font or width let the text fit on one line, the checks below would prove
    // nothing, so the test stops here.
    ASSERT_GT(DMV_GetStringWidth(sFlat.c_str()), HUD_GAMELINE_WIDTH) << "the line must wrap";

    // As player of the game the items stay whole: each line ends with its comma and fits.
    const std::vector<std::string> pog = Lines(Plate(pBatter, 1));
    ASSERT_GE(pog.size(), 2u);
    std::string sJoined;
    for (size_t i = 0; i < pog.size(); ++i)
    {
        EXPECT_LE(DMV_GetStringWidth(pog[i].c_str()), HUD_GAMELINE_WIDTH) << pog[i];
        if (i + 1 < pog.size())
        {
            // The comma stays at the end of the line it closes. The last line has no item after it
            // and so is not checked for one.
            EXPECT_EQ(pog[i].back(), ',') << pog[i];
        }
        sJoined += (i > 0 ? " " : "") + pog[i];
    }
    // Putting a space where each break was gives the flat text back, so wrapping replaced spaces
    // and neither lost nor repeated an item.
    EXPECT_EQ(sJoined, sFlat);
    // On the batter plate the word wrap alone breaks it, within the width too.
    for (const std::string& line : Lines(Plate(pBatter, 0)))
        EXPECT_LE(DMV_GetStringWidth(line.c_str()), HUD_GAMELINE_WIDTH) << line;
}

}  // namespace
