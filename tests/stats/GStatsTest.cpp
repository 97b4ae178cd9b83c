// Box score from scripted game events: scoring rules, decisions, snapshot and application.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Player.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "tests/season/SeasonTestSupport.h"
#include "src/shell/Hud.h"
#include "src/shell/HudState.h"
#include "src/stats/GStats.h"
#include "tools/gstatsscript/GStatsScript.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/User.h"
#include "tools/mkdisc/league/League.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Base.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Team.h"

namespace
{
// The timing model's picture of a play in which the fielder of role id - 1 holds the ball while
// the forced batter-runner is still 61 frames from first: that fielder answers for the play. Id
// 0 leaves nobody forced, so nobody answers.
void SetWhoShouldMakePlay(int id)
{
    // These records are static because Player_applayer and Ball_ballGame keep pointers to them
    // after this function returns. The runner record, the runner and the holder are cleared on
    // every call so that nothing carries over from the previous id.
    static Char_tCharacter s_runnerCharacter;
    static BaseRunner_tBaseRunner s_runnerRecord;
    static Player_tPlayer s_runner, s_holder;
    s_runnerCharacter.iState = CHAR_STATE_BASERUN;
    s_runnerRecord = BaseRunner_tBaseRunner{};
    s_runnerRecord.iRunnerAIForcedBase = id != 0 ? BASE_FIRST : BASE_NULL;
    s_runnerRecord.iFramesToThinkAdvance = 61;
    s_runner = Player_tPlayer{};
    s_runner.iRole = PLAYER_ROLE_BATTER;
    s_runner.pcharacter = &s_runnerCharacter;
    s_runner.pbaserunner = &s_runnerRecord;
    s_holder = Player_tPlayer{};
    // Role is one less than the position number: id 6 makes the holder role 5. The same sum turns
    // id 12 into role 11, which one of the cases uses for a fielder the side does not have.
    s_holder.iRole = static_cast<Player_enumRole>(id - 1);
    Player_applayer[PLAYER_ROLE_BATTER] = &s_runner;
    Ball_ballGame.eState = BALL_STATE_HELD;
    Ball_ballGame.pplayer = &s_holder;
}

// Building blocks: three strikeouts of a side, batters by position.
std::string K(int side, int pid)
{
    // The second number of gotOut tells how the out was made. A strikeout has 3 here, while the
    // longer scripts below use 1 for outs made at first or on a force and 0 for a caught fly.
    const std::string s = std::to_string(side), p = std::to_string(pid);
    return "play " + s + " " + p + "\npitch 0 12\nswing 1 0\nstrike 0 0\ngotOut " + p +
           " 3\nendOfPlay 0 0\n";
}
std::string Single(int side, int pid)
{
    // Only the batter moves here. A runner already on base needs his own touchBase lines, so plays
    // that push runners along are written out separately, as in WalkOffGame.
    const std::string s = std::to_string(side), p = std::to_string(pid);
    return "play " + s + " " + p + "\npitch 0 12\nswing 1 0\nhit 1 5\nland 0 0\ntouchBase " + p +
           " 1\nendOfPlay 0 0\n";
}
std::string Triple(int side, int pid)
{
    const std::string s = std::to_string(side), p = std::to_string(pid);
    return "play " + s + " " + p + "\npitch 0 12\nswing 1 0\nhit 1 7\nland 0 0\ntouchBase " + p +
           " 1\ntouchBase " + p + " 2\ntouchBase " + p + " 3\nendOfPlay 0 0\n";
}
// Home run with the runners (positions, with their bases) scoring ahead of the batter.
std::string HomeRun(int side, int pid, std::vector<std::pair<int, int>> runners = {})
{
    // The first number of land separates the kinds of landing: 0 for a fair ball in play, 1 for a
    // foul and 2 for a ball over the fence, as the scripts in these tests use it.
    const std::string s = std::to_string(side), p = std::to_string(pid);
    std::string out = "play " + s + " " + p + "\npitch 0 12\nswing 1 0\nhit 3 40\nland 2 0\n";
    for (auto [r, b] : runners)
    {
        // A runner starts from the base after his own, so {2, 1} yields touches of 2, 3 and 4 for
        // position 2. Each runner's whole trip is written before the next runner's, and all of
        // them before the batter's four touches.
        for (int k = b + 1; k <= 4; ++k)
        {
            out += "touchBase " + std::to_string(r) + " " + std::to_string(k) + "\n";
        }
    }
    for (int k = 1; k <= 4; ++k)
    {
        out += "touchBase " + p + " " + std::to_string(k) + "\n";
    }
    return out + "endOfPlay 0 0\n";
}
std::string ThreeK(int side, int first)
{
    // The three batters have consecutive positions, and the batting side uses 2 to 10 because
    // position 1 is the pitcher. So first may be at most 8: ThreeK(0, 8) sends up 8, 9 and 10.
    return K(side, first) + K(side, first + 1) + K(side, first + 2);
}

// Fixture for tests that play a scripted game and then read the resulting box score. Play or
// PlayWith fills the global game record, P finds a player's line in it, and TearDown clears the
// globals so that the next test starts without this one's game, season, pop-up or player pointers.
class GStatsTest : public ::testing::Test
{
protected:
    static void ClearPopup()
    {
        _hudDisplayInfo.aMilestoneMessage[0] = '\0';
    }
    // The HUD's pop-up ends with the text after the player's name ("" for none shown).
    static bool PopupEndsWith(const std::string& sTail)
    {
        const std::string s = Hud_GetMilestoneMessage();
        // The empty tail needs its own branch because every string ends with an empty string.
        // Without it, a case expecting no pop-up would accept any message.
        if (sTail.empty())
            return s.empty();
        // The comparison is strictly greater, so a message consisting of the tail alone, with no
        // player name ahead of it, does not match.
        return s.size() > sTail.size() &&
               s.compare(s.size() - sTail.size(), sTail.size(), sTail) == 0;
    }

    // Two zeroed club records (visitors 0, home 1) as the team database.
    void UseTwoBlankClubs()
    {
        MkLeague_tLeague league;
        league.aTeams.resize(2);
        m_teamFile = MkLeague_TeamFile(league);
        // The team pointer aims past the file header into m_teamFile's own bytes. The vector must
        // therefore stay alive and unchanged in size while the pointer is in use, and calling this
        // again replaces the bytes with zeroed clubs.
        Stats_pTeamDB =
            reinterpret_cast<Stats_tTeamDBForm*>(m_teamFile.data() + STATS_DB_HEADER_SIZE);
    }

    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the team pointer is cleared
        // while m_teamFile still exists. The ball and the player table are cleared because some
        // tests point them at static records of their own.
        Stats_Reset();
        Stats_pTeamDB = nullptr;
        Season_ResetServices();
        ClearPopup();
        Ball_ballGame = Ball_tBall{};
        for (Player_tPlayer*& pplayer : Player_applayer)
        {
            pplayer = nullptr;
        }
    }

    // Sets the script's game up, lets prepare() change the player records, then plays it.
    void PlayWith(const std::string& text, void (*prepare)())
    {
        // The order matters. GStatsScript_SetUpGame comes first because prepare changes the player
        // records it provides, and prepare must finish before the first event is played, so that
        // totals such as 1999 career hits are in place when the hit arrives. The fatal assertions
        // require this helper to return void.
        std::string err;
        ASSERT_TRUE(GStatsScript_Parse(text, &m_script, &err)) << err;
        ASSERT_TRUE(GStatsScript_SetUpGame(m_script));
        if (prepare)
        {
            prepare();
        }
        Event_Init();
        GStats_SetLineups();
        // The two indices form a half-open range of events, so 0 and size() play the whole script.
        // The snapshot test uses the same call to play a game in two pieces.
        GStatsScript_Run(m_script, 0, m_script.aEvents.size());
    }

    void Play(const std::string& text)
    {
        std::string err;
        ASSERT_TRUE(GStatsScript_Parse(text, &m_script, &err)) << err;
        ASSERT_TRUE(GStatsScript_Play(m_script));
    }
    static const GStats_tPlayerStatGatherInfo* P(int side, int pid)
    {
        // Any nonzero side means the home team. The search runs from the newest entry backwards,
        // so when a substitute shares a position with the man he replaced, the substitute is
        // found; a replaced starter has to be read through aLineUp directly. The result is null
        // when nobody has the position.
        const GStats_tTeamStatGatherInfo* t =
            GStats_GetTeamStatsPtr(side ? GEvt_HomeTeam : GEvt_VisitTeam);
        for (int i = t->nPlayersPlayedInGame - 1; i >= 0; --i)
        {
            if (t->aLineUp[i].iPosition == pid)
            {
                return &t->aLineUp[i];
            }
        }
        return nullptr;
    }
    GStatsScript_tScript m_script;
    std::vector<uint8_t> m_teamFile;
};

TEST(GStatsScriptTest, ParserReportsLineNumbers)
{
    struct
    {
        const char* text;
        const char* error;
    } const aCases[] = {
        {"inning 0 1\nbogus 1 2\n", "line 2: unknown event 'bogus'"},
        {"# c\n\npitch 1 x\n", "line 3: bad integer"},
        {"pitch 1 2 3\n", "line 1: an event takes at most two integers"},
        {"@length 0\n", "line 1: unknown setting or value '@length 0'"},
        {"@real\n", "line 1: a setting takes one integer"},
    };
    for (const auto& c : aCases)
    {
        GStatsScript_tScript s;
        std::string err;
        EXPECT_FALSE(GStatsScript_Parse(c.text, &s, &err)) << c.text;
        EXPECT_EQ(err, c.error);
    }
    GStatsScript_tScript s;
    std::string err;
    ASSERT_TRUE(GStatsScript_Parse("@length 7\n@real 0\ninning 0 1 # top\nendOfPlay\n", &s, &err))
        << err;
    EXPECT_EQ(s.iGameLength, 7);
    EXPECT_EQ(s.bIsRealGame, 0);
    ASSERT_EQ(s.aEvents.size(), 2u);
    EXPECT_EQ(s.aEvents[0].eType, EVENT_TYPE_inning);
    EXPECT_EQ(s.aEvents[0].a2, 1);
    EXPECT_EQ(s.aEvents[1].iLine, 4);
}

// One row per scoring situation: the script and the lines it must produce.
struct tCase
{
    const char* pszName;
    std::string script;
    int iVisitRuns;
    int iSide, iPid;  // player to check
    int nAB, nR, nH, nRBI, nSAC, iResult;
    int nPitcherR, nPitcherER;  // fielding side's starter
    int nErrors;                // fielding side's errors
};

TEST_F(GStatsTest, ScoringCases)
{
    const std::string top = "inning 0 1\n";
    // In the force-out row, runner 4 touches home before batter 5 is put out at first for the
    // third out, and the run must still vanish. In the foul row, runner 2 touches home before the
    // ball lands foul, so his run is withdrawn and his line keeps only the triple.
    const tCase aCases[] = {
        {"sacrifice fly",
         top + Triple(0, 2) +
             "play 0 3\npitch 0 12\nswing 1 0\nhit 3 8\ncatch 8 0\ngotOut 3 0\ntouchBase 2 "
             "4\nendOfPlay 0 0\n",
         1, 0, 3, 0, 0, 0, 1, 1, GStats_kPARes_SAC, 1, 1, 0},
        {"run on third out by force does not count",
         top + K(0, 2) + K(0, 3) + Triple(0, 4) +
             "play 0 5\npitch 0 12\nswing 1 0\nhit 1 5\nland 0 0\ntouchBase 4 4\ncatch 3 0\ngotOut "
             "5 1\nendOfPlay 0 0\n",
         0, 0, 5, 1, 0, 0, 0, 0, GStats_kPARes_GroundOut, 0, 0, 0},
        {"error with two outs makes later runs unearned",
         top + K(0, 2) + K(0, 3) +
             "play 0 4\npitch 0 12\nswing 1 0\nhit 1 6\nland 0 0\nerror 6 0\ntouchBase 4 "
             "1\nendOfPlay 0 0\n" +
             HomeRun(0, 5, {{4, 1}}),
         2, 0, 4, 1, 1, 0, 0, 0, GStats_kPARes_ERR, 2, 0, 1},
        {"double play",
         top + Single(0, 2) +
             "play 0 3\npitch 0 12\nswing 1 0\nhit 1 6\nland 0 0\ncatch 6 0\nthrow 0 0\ncatch 4 "
             "0\ngotOut 2 1\n"
             "catch 4 0\nthrow 0 0\ncatch 3 0\ngotOut 3 1\nendOfPlay 0 0\n",
         0, 0, 3, 1, 0, 0, 0, 0, GStats_kPARes_GI2P, 0, 0, 0},
        {"foul ball returns the runner",
         top + Triple(0, 2) +
             "play 0 3\npitch 0 12\nswing 1 0\nhit 1 70\ntouchBase 2 4\nland 1 0\nendOfPlay 0 0\n" +
             K(0, 3),
         0, 0, 2, 1, 0, 1, 0, 0, GStats_kPARes_3B, 0, 0, 0},
        {"home run with a man on", top + Single(0, 2) + HomeRun(0, 3, {{2, 1}}), 2, 0, 3, 1, 1, 1,
         2, 0, GStats_kPARes_HR, 2, 2, 0},
        {"caught fly on which the runner only advances is no sacrifice",
         top + Single(0, 2) +
             "play 0 3\npitch 0 12\nswing 1 0\nhit 3 8\ncatch 8 0\ngotOut 3 0\ntouchBase 2 "
             "2\nendOfPlay 0 0\n",
         0, 0, 3, 1, 0, 0, 0, 0, GStats_kPARes_FlyOut, 0, 0, 0},
    };
    for (const tCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Every row is a whole game of its own, and the expected numbers are counted from its
        // start, so rows can be added or reordered without affecting each other.
        Play(c.script);
        EXPECT_EQ(GStats_GetTheScore(GEvt_VisitTeam), c.iVisitRuns);
        const GStats_tPlayerStatGatherInfo* e = P(c.iSide, c.iPid);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->nSTAT_AB, c.nAB);
        EXPECT_EQ(e->nSTAT_R, c.nR);
        EXPECT_EQ(e->nSTAT_H, c.nH);
        EXPECT_EQ(e->nSTAT_RBI, c.nRBI);
        EXPECT_EQ(e->nSTAT_SAC, c.nSAC);
        EXPECT_EQ(GStats_GetPAResult(e->iLastPA), c.iResult);
        const GStats_tPlayerStatGatherInfo* pit = P(1 - c.iSide, 1);
        EXPECT_EQ(pit->nPSTAT_R, c.nPitcherR);
        EXPECT_EQ(pit->nPSTAT_ER, c.nPitcherER);
        GStats_tInningStats tot;
        // Inning 0 asks for the totals of the game; other numbers pick an inning's line. The home
        // side is fixed here because in every row the player to check bats for the visitors. A row
        // with iSide 1 would need the visitors' errors instead.
        GStats_GetLineScore(&tot, GStats_GetTeamStatsPtr(GEvt_HomeTeam), 0);
        EXPECT_EQ(tot.nErrors, c.nErrors);
        // The season fields of the copies grew with the game.
        const Stats_tDBForm* rec = GStats_GetEntryStats(e);
        EXPECT_EQ(rec->s16STAT_AB, c.nAB);
        EXPECT_EQ(rec->s16STAT_RBI, c.nRBI);
    }
}

TEST_F(GStatsTest, DoublePlayCreditsFielders)
{
    Play("inning 0 1\n" + Single(0, 2) +
         "play 0 3\npitch 0 12\nswing 1 0\nhit 1 6\nland 0 0\ncatch 6 0\nthrow 0 0\ncatch 4 "
         "0\ngotOut 2 1\n"
         "catch 4 0\nthrow 0 0\ncatch 3 0\ngotOut 3 1\nendOfPlay 0 0\n");
    // The play goes from position 6 to 4 to 3. The shortstop gets an assist, the second baseman a
    // putout for the runner and an assist for passing the ball on, and the first baseman the
    // putout of the batter.
    EXPECT_EQ(P(1, 6)->nFSTAT_ASSIST, 1);
    EXPECT_EQ(P(1, 4)->nFSTAT_PO, 1);
    EXPECT_EQ(P(1, 4)->nFSTAT_ASSIST, 1);
    EXPECT_EQ(P(1, 3)->nFSTAT_PO, 1);
    // Outs within an unfinished inning are kept as a fraction in thirds, so two outs give 2 here.
    EXPECT_EQ(P(1, 1)->nPSTAT_IP_FRAC, 2);
    EXPECT_EQ(GStats_GetOnBaseBits(), 0);
}

TEST_F(GStatsTest, FoulRestoresBasesAndRunnerCanGoOn)
{
    Play("inning 0 1\n" + Single(0, 2) +
         "play 0 3\npitch 0 12\nswing 1 0\nhit 1 70\ntouchBase 2 2\nland 1 0\nendOfPlay 0 0\n");
    // Bit 0 is the batter and bit 1 first base, giving 1 + 2 = 3. A foul does not finish the plate
    // appearance, so the batter's bit remains after endOfPlay, unlike after the double play above,
    // where the mask is 0.
    EXPECT_EQ(GStats_GetOnBaseBits(), 0x3);  // batter at the plate, runner back on first
    EXPECT_EQ(P(1, 1)->nPSTAT_S, 2);         // the single's and the foul's strikes
}

TEST_F(GStatsTest, PinchRunnerTakesBaseAndScores)
{
    Play("inning 0 1\n" + Single(0, 2) + "substitution 0 2\n" + HomeRun(0, 3, {{2, 1}}));
    const GStats_tTeamStatGatherInfo* v = GStats_GetTeamStatsPtr(GEvt_VisitTeam);
    // Ten starters and one substitute make 11. Starters are stored by position, so position 2 is
    // entry 1, and the substitute is appended as entry 10. Later script lines still call him
    // position 2. The count is a fatal check because entry 10 is read next.
    ASSERT_EQ(v->nPlayersPlayedInGame, 11);
    const GStats_tPlayerStatGatherInfo& starter = v->aLineUp[1];
    const GStats_tPlayerStatGatherInfo& runner = v->aLineUp[10];
    EXPECT_EQ(starter.nSTAT_H, 1);
    EXPECT_EQ(starter.nSTAT_R, 0);
    EXPECT_EQ(runner.nSTAT_R, 1);
    // The substitute inherits the batting order slot of the man he replaced, which is 0, the first
    // in the order.
    EXPECT_EQ(runner.nBattingOrder, 0);
    EXPECT_EQ(P(1, 1)->nPSTAT_ER, 2);  // the runner was the starter's responsibility
}

// A long game's bullpen: every reliever keeps a line of his own, up to the whole roster; a
// script bringing in one player more than the roster holds is refused at that line.
TEST_F(GStatsTest, EveryRelieverKeepsHisLineAndARosterLimitsTheScript)
{
    const int kRelievers = 15;  // 25 players, 10 of them starters
    std::string script = "@length 9\ninning 0 1\n";
    for (int i = 0; i < kRelievers; ++i)
    {
        // Three strikeouts end a half inning, so before every third reliever after the first three
        // the script closes the top half, plays the bottom half and opens the next inning. At i =
        // 3 this writes inning 1 1, then inning 0 2. Fifteen relievers thus fill five top halves.
        if (i > 0 && i % 3 == 0)
        {
            const std::string n = std::to_string(i / 3);
            script += "endOfInning 0 0\ninning 1 " + n + "\n" + ThreeK(1, 2) +
                      "endOfInning 0 0\ninning 0 " + std::to_string(i / 3 + 1) + "\n";
        }
        // Each reliever replaces the home pitcher and strikes out one batter. The batters go round
        // the order: i = 8 gives position 10, and i = 9 starts again with position 2.
        script += "substitution 1 1\n" + K(0, 2 + i % 9);
    }
    Play(script);
    const GStats_tTeamStatGatherInfo* h = GStats_GetTeamStatsPtr(GEvt_HomeTeam);
    ASSERT_EQ(h->nPlayersPlayedInGame, 10 + kRelievers);
    for (int i = 10; i < 10 + kRelievers; ++i)
    {
        EXPECT_EQ(h->aLineUp[i].nPSTAT_SO, 1) << "reliever " << i - 9;
        // Comparing each reliever with every earlier entry, starters included, shows that no two
        // lines refer to the same player record.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(h->aLineUp[i].pStats, h->aLineUp[j].pStats) << i << " and " << j;
    }
    GStatsScript_tScript s;
    std::string err;
    // Substitutions at no lineup position bring nobody in and are not counted.
    EXPECT_TRUE(GStatsScript_Parse(script + "substitution 1 0\n", &s, &err)) << err;
    // Every line of the script ends with a newline, so the number of newlines plus one is the line
    // number of the substitution appended next.
    const int iLine = int(std::count(script.begin(), script.end(), '\n')) + 1;
    EXPECT_FALSE(GStatsScript_Parse(script + "substitution 1 4\n", &s, &err));
    EXPECT_EQ(err, "line " + std::to_string(iLine) + ": more players than a roster holds (25)");
    // The other side's bench is its own.
    EXPECT_TRUE(GStatsScript_Parse(script + "substitution 0 4\n", &s, &err)) << err;
}

// A three-inning game: home leads 1-0 after one, a reliever finishes the third.
std::string SaveGame()
{
    // The home run is the only score. The visitors send up positions 2 to 10 once, all striking
    // out: six against the starter in two innings and three against the reliever in the third. The
    // home half of the third is not played because the home side leads. Several tests below rely
    // on these numbers.
    return "@length 3\ninning 0 1\n" + ThreeK(0, 2) + "endOfInning 0 0\ninning 1 1\n" +
           HomeRun(1, 2) + ThreeK(1, 3) + "endOfInning 0 0\ninning 0 2\n" + ThreeK(0, 5) +
           "endOfInning 0 0\ninning 1 2\n" + ThreeK(1, 6) +
           "endOfInning 0 0\ninning 0 3\nsubstitution 1 1\n" + ThreeK(0, 8) +
           "endOfInning 0 0\nendOfGame 0 0\n";
}

TEST_F(GStatsTest, DecisionsOfASaveGame)
{
    Play(SaveGame());
    EXPECT_TRUE(GStats_GameIsComplete());
    EXPECT_EQ(GStats_SideIsWinning(GEvt_HomeTeam), 1);
    const GStats_tTeamStatGatherInfo* h = GStats_GetTeamStatsPtr(GEvt_HomeTeam);
    const GStats_tPlayerStatGatherInfo& starter = h->aLineUp[0];
    const GStats_tPlayerStatGatherInfo& closer = h->aLineUp[10];
    EXPECT_EQ(starter.nPSTAT_W, 1);
    // Two innings are enough for the win because the game is scheduled for only three. The
    // reliever then finishes with the lead of one run and is credited with one inning and the
    // save.
    EXPECT_EQ(starter.nPSTAT_IP, 2);
    EXPECT_EQ(starter.nPSTAT_CG, 0);
    EXPECT_EQ(closer.nPSTAT_SV, 1);
    EXPECT_EQ(closer.nPSTAT_IP, 1);
    EXPECT_EQ(P(0, 1)->nPSTAT_L, 1);
    // Games started: each side's first pitcher, not the reliever.
    EXPECT_EQ(starter.nPSTAT_GS, 1);
    EXPECT_EQ(closer.nPSTAT_GS, 0);
    EXPECT_EQ(P(0, 1)->nPSTAT_GS, 1);
    // The visitors' starter pitched all of his side's innings: a complete game, though lost.
    EXPECT_EQ(P(0, 1)->nPSTAT_CG, 1);
    // Events after the end are ignored.
    Event_Publish(EVENT_TYPE_inning, 0, 4);
    EXPECT_EQ(GStats_GetRecord()->iInning, 3);
}

// Bottom of the only inning, 0-0: three singles load the bases, then a ball into the gap on which
// every runner and the batter would go round.
std::string WalkOffGame(const std::string& lastBall)
{
    // Touches of the runners come before the batter's, so each base is vacated before the next man
    // arrives. The third single moves 2 to third and 3 to second, then puts 4 on first, which
    // fills the bases.
    auto single = [](int pid, const std::string& runners)
    {
        const std::string p = std::to_string(pid);
        return "play 1 " + p + "\npitch 0 12\nswing 1 0\nhit 1 5\nland 0 0\n" + runners +
               "touchBase " + p + " 1\nendOfPlay 0 0\n";
    };
    // lastBall supplies only the hit and land lines; the touches after it are the same for both
    // uses. Runner 2's touch of home comes first and wins the game, so with a ball in play the
    // other three runs are in the script but must not count.
    return "@length 1\ninning 0 1\n" + ThreeK(0, 2) + "endOfInning 0 0\ninning 1 1\n" +
           single(2, "") + single(3, "touchBase 2 2\n") +
           single(4, "touchBase 2 3\ntouchBase 3 2\n") + "play 1 5\npitch 0 12\nswing 1 0\n" +
           lastBall +
           "touchBase 2 4\ntouchBase 3 3\ntouchBase 3 4\ntouchBase 4 2\ntouchBase 4 "
           "3\ntouchBase 4 4\ntouchBase 5 1\ntouchBase 5 2\ntouchBase 5 3\ntouchBase 5 "
           "4\nendOfPlay 0 0\nendOfGame 0 0\n";
}

TEST_F(GStatsTest, AWalkOffEndsWhenTheWinningRunScores)
{
    Play(WalkOffGame("hit 1 7\nland 0 0\n"));
    EXPECT_EQ(GStats_GetTheScore(GEvt_HomeTeam), 1);
    const GStats_tPlayerStatGatherInfo* batter = P(1, 5);
    EXPECT_EQ(batter->nSTAT_H, 1);
    EXPECT_EQ(batter->nSTAT_RBI, 1);
    EXPECT_EQ(batter->nSTAT_R, 0);
    // The script sends the batter round all the bases, yet he gets no extra-base hit. With the
    // winning run on third, one base was enough, so the hit is recorded as a single and his own
    // trip home is dropped.
    EXPECT_EQ(batter->nSTAT_2B + batter->nSTAT_3B + batter->nSTAT_HR, 0);
    EXPECT_EQ(GStats_GetPAResult(batter->iLastPA), GStats_kPARes_1B)
        << "the winning run needed one base";
    EXPECT_EQ(P(1, 2)->nSTAT_R, 1);
    EXPECT_EQ(P(1, 3)->nSTAT_R, 0);
    EXPECT_EQ(P(1, 4)->nSTAT_R, 0);
    EXPECT_EQ(P(0, 1)->nPSTAT_R, 1);
    EXPECT_EQ(P(0, 1)->nPSTAT_L, 1);

    // A ball over the fence counts every run.
    Play(WalkOffGame("hit 3 40\nland 2 0\n"));
    // Over the fence, the game does not stop at the winning run: the three runners and the batter
    // score, which also makes four runs batted in.
    EXPECT_EQ(GStats_GetTheScore(GEvt_HomeTeam), 4);
    EXPECT_EQ(P(1, 5)->nSTAT_HR, 1);
    EXPECT_EQ(P(1, 5)->nSTAT_RBI, 4);
}

// The winning run scores on a passed ball in the middle of a count: the batter's plate
// appearance never ended, so he gets no hit, at-bat or plate appearance for it.
TEST_F(GStatsTest, AWalkOffOnAPassedBallLeavesTheBatterUncounted)
{
    auto single = [](int pid, const std::string& runners)
    {
        const std::string p = std::to_string(pid);
        return "play 1 " + p + "\npitch 0 12\nswing 1 0\nhit 1 5\nland 0 0\n" + runners +
               "touchBase " + p + " 1\nendOfPlay 0 0\n";
    };
    // The last play has no hit, walk or out. The run comes from the touch of home after the ball
    // gets away from the catcher, so there is nothing that could close the batter's plate
    // appearance before the game ends.
    Play("@length 1\ninning 0 1\n" + ThreeK(0, 2) + "endOfInning 0 0\ninning 1 1\n" +
         single(2, "") + single(3, "touchBase 2 2\n") +
         single(4, "touchBase 2 3\ntouchBase 3 2\n") +
         "play 1 5\npitch 0 12\nerror 2 6\nball 4 0\ncatch 2 0\ntouchBase 2 4\n"
         "endOfPlay 0 0\nendOfGame 0 0\n");
    EXPECT_EQ(GStats_GetTheScore(GEvt_HomeTeam), 1);
    const GStats_tPlayerStatGatherInfo* batter = P(1, 5);
    EXPECT_EQ(batter->nSTAT_PA, 0);
    EXPECT_EQ(batter->nSTAT_AB, 0);
    EXPECT_EQ(batter->nSTAT_H, 0);
    EXPECT_EQ(batter->nSTAT_RBI, 0);
    GStats_tInningStats tot;
    GStats_GetLineScore(&tot, GStats_GetTeamStatsPtr(GEvt_HomeTeam), 0);
    EXPECT_EQ(tot.nHits, 3) << "three singles, nothing for the batter at the plate";
    EXPECT_EQ(P(1, 2)->nSTAT_R, 1);
}

// A runner who takes the next base during a pitch steals it, unless the pitch got by the
// catcher: then he advanced on the wild pitch or passed ball.
TEST_F(GStatsTest, AnAdvanceOnAPitchThatGotAwayIsNoStolenBase)
{
    const struct
    {
        const char* pszName;
        const char* pszGotAway;
        int nSB;
    } aCases[] = {
        {"steal", "", 1},
        {"wild pitch", "wildPitch 1 0\n", 0},
        {"passed ball", "passedBall 2 0\n", 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The event for the pitch that got away goes between the pitch and the ball call, ahead of
        // the runner's touch of second. The strikeout at the end completes the plate appearance of
        // batter 3, which the steal left open.
        Play("inning 0 1\n" + Single(0, 2) + "play 0 3\npitch 0 12\n" + c.pszGotAway +
             "ball 0 0\ntouchBase 2 2\nendOfPlay 0 0\n" + K(0, 3));
        EXPECT_EQ(P(0, 2)->nSTAT_SB, c.nSB);
        // A steal is counted twice, for the runner and against the catcher, so both figures must
        // follow the case. A caught stealing stays 0 in all three cases, because the runner always
        // arrives.
        EXPECT_EQ(P(1, 2)->nFSTAT_CATCHER_SB, c.nSB);
        EXPECT_EQ(P(0, 2)->nSTAT_CS, 0);
    }
}

TEST_F(GStatsTest, AGameEndedBeforeItsLengthIsDecidedOnce)
{
    // The save game's events with nine scheduled innings: it ends after three.
    Play("@length 9\n" + SaveGame().substr(std::string("@length 3\n").size()));
    EXPECT_FALSE(GStats_GameIsComplete()) << "three of nine innings: not for the databases";
    // Sums wins, losses, saves and complete games over every player of both sides. A second award
    // to anybody would raise the total, so one number is enough to compare before and after the
    // repeated endOfGame.
    auto decisions = []
    {
        int n = 0;
        for (const GStats_tTeamStatGatherInfo* t :
             {GStats_GetTeamStatsPtr(GEvt_VisitTeam), GStats_GetTeamStatsPtr(GEvt_HomeTeam)})
        {
            for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
            {
                n += t->aLineUp[i].nPSTAT_W + t->aLineUp[i].nPSTAT_L + t->aLineUp[i].nPSTAT_SV +
                     t->aLineUp[i].nPSTAT_CG;
            }
        }
        return n;
    };
    const int nAwarded = decisions();
    EXPECT_GT(nAwarded, 0);
    EXPECT_EQ(P(0, 1)->nPSTAT_L, 1);
    Event_Publish(EVENT_TYPE_endOfGame, 0, 0);
    EXPECT_EQ(decisions(), nAwarded);
    EXPECT_EQ(P(0, 1)->nPSTAT_L, 1);
}

TEST_F(GStatsTest, WalkOffCompleteGameNoHitterIsNoPerfectGameWithAWalk)
{
    // The leadoff walk is followed by three strikeouts, so the visitors have no hits but do have a
    // baserunner. That is why the pitcher gets the no-hitter and not the perfect game, and why one
    // man is left on base.
    Play("@length 1\ninning 0 1\nplay 0 2\npitch 0 3\nball 0 0\nbaseOnBalls 0 0\ntouchBase 2 "
         "1\nendOfPlay 0 0\n" +
         ThreeK(0, 3) + "endOfInning 0 0\ninning 1 1\n" + HomeRun(1, 2) + "endOfGame 0 0\n");
    const GStats_tPlayerStatGatherInfo* hp = P(1, 1);
    EXPECT_EQ(GStats_GetTheScore(GEvt_HomeTeam), 1);
    EXPECT_EQ(hp->nPSTAT_W, 1);
    EXPECT_EQ(hp->nPSTAT_CG, 1);
    EXPECT_EQ(hp->nPSTAT_SHO, 1);
    EXPECT_EQ(hp->nPSTAT_NH, 1);
    EXPECT_EQ(hp->nPSTAT_PG, 0);
    EXPECT_EQ(P(0, 1)->nPSTAT_L, 1);
    GStats_tInningStats tot;
    GStats_GetLineScore(&tot, GStats_GetTeamStatsPtr(GEvt_VisitTeam), 0);
    EXPECT_EQ(tot.nLOB, 1);
    EXPECT_EQ(tot.nInning, 1);
}

TEST_F(GStatsTest, TieIsNoLossForEitherSide)
{
    Play("@length 1\ninning 0 1\n" + ThreeK(0, 2) + "endOfInning 0 0\ninning 1 1\n" + ThreeK(1, 2) +
         "endOfInning 0 0\nendOfGame 0 0\n");
    // The club records are installed after the game and before it is applied, since applying is
    // what adds to them. A tie counts as a game played for both clubs but moves neither the wins
    // nor the losses.
    UseTwoBlankClubs();
    GStats_ApplyGameStatsToDB(GEvt_VisitTeam);
    GStats_ApplyGameStatsToDB(GEvt_HomeTeam);
    for (int side = 0; side < 2; ++side)
    {
        EXPECT_EQ(P(side, 1)->nPSTAT_L, 0);
        EXPECT_EQ(Stats_pTeamDB[side].s16STAT_L, 0);
        EXPECT_EQ(Stats_pTeamDB[side].s16STAT_W, 0);
        EXPECT_EQ(Stats_pTeamDB[side].s16STAT_G, 1);
    }
}

TEST_F(GStatsTest, ApplyingACompletedGameUpdatesTeamsPlayersAndUsers)
{
    Play(SaveGame());
    UseTwoBlankClubs();
    // A loss does not merely reduce a winning streak: it starts a losing one, stored as a negative
    // number. So 3 becomes -1 below.
    Stats_pTeamDB[0].s16GEN_WINSTREAK = 3;
    GStats_ApplyGameStatsToDB(GEvt_VisitTeam);
    GStats_ApplyGameStatsToDB(GEvt_HomeTeam);
    EXPECT_EQ(Stats_pTeamDB[1].s16STAT_W, 1);
    EXPECT_EQ(Stats_pTeamDB[1].s16STAT_HOMEWINS, 1);
    // The lowest bit of this field stands for the latest game and is set for a win.
    EXPECT_EQ(Stats_pTeamDB[1].s32LAST32 & 1, 1);
    EXPECT_EQ(Stats_pTeamDB[1].s16STAT_HR, 1);
    EXPECT_EQ(Stats_pTeamDB[1].s16PSTAT_SV, 1);
    EXPECT_EQ(Stats_pTeamDB[1].s16PSTAT_IP, 3);
    EXPECT_EQ(Stats_pTeamDB[0].s16STAT_L, 1);
    EXPECT_EQ(Stats_pTeamDB[0].s16GEN_WINSTREAK, -1);
    EXPECT_EQ(Stats_pTeamDB[0].s16STAT_SO, 9);
    const GStats_tTeamStatGatherInfo* h = GStats_GetTeamStatsPtr(GEvt_HomeTeam);
    const Stats_tDBForm* starter = GStats_GetEntryStats(&h->aLineUp[0]);
    EXPECT_EQ(starter->s8PSTAT_W, 1);
    EXPECT_EQ(starter->s16STAT_G, 1);
    EXPECT_EQ(starter->s8PSTAT_GS, 1) << "season starts, key 229";
    EXPECT_EQ(GStats_GetEntryStats(&h->aLineUp[10])->s8PSTAT_GS, 0);
    // Six strikeouts, and not twelve, show that applying the game does not add again what was
    // already added to the player's record while it was played. Wins, starts and games, by
    // contrast, are expected after the game has been applied.
    EXPECT_EQ(starter->s16PSTAT_SO, 6);  // added during the game
    EXPECT_EQ(GStats_GetEntryStats(&h->aLineUp[10])->s8PSTAT_SV, 1);

    // Users: slot 1 plays the visitors, slot 2 the home side.
    MkLeague_tLeague league;
    for (int i = 0; i < 2; ++i)
    {
        User_tDBForm u = {};
        u.s16INDEX = static_cast<int16_t>(i + 1);
        std::strcpy(u.aGEN_NAME, i ? "BETA" : "ALPHA");
        // Both users begin with one win, also set in the history bits. ALPHA's loss therefore
        // turns the streak to -1, while BETA's win makes it 2 and gives two wins in the last ten.
        u.s16STAT_W = 1;
        u.s32STAT_LAST32 = 1;
        league.aUsers.push_back(u);
    }
    const std::vector<uint8_t> file = MkLeague_UserFile(league);
    ASSERT_TRUE(User_InitFromMemory(file.data(), static_cast<uint32_t>(file.size())));
    GStats_ApplyGameStatsToUsers(1, 2);
    const User_tDBForm* a = User_GetUserByInx(1);
    const User_tDBForm* b = User_GetUserByInx(2);
    EXPECT_EQ(a->s16STAT_L, 1);
    EXPECT_EQ(a->s16STAT_AB, 9);
    EXPECT_EQ(User_GetStreak(a), -1);
    EXPECT_EQ(b->s16STAT_W, 2);
    EXPECT_EQ(b->s16STAT_HR, 1);
    EXPECT_EQ(b->s16STAT_R, 1);
    EXPECT_EQ(User_GetStreak(b), 2);
    EXPECT_EQ(User_GetWinsInLast10(b), 2);
}

TEST_F(GStatsTest, SeasonCountersSaturate)
{
    GStatsScript_tScript s;
    std::string err;
    ASSERT_TRUE(GStatsScript_Parse("inning 0 1\n" + HomeRun(0, 2), &s, &err));
    ASSERT_TRUE(GStatsScript_SetUpGame(s));
    // Visitors are stored from index 0 by position, so position 2 is index 1. The record is
    // changed between set-up and play, as PlayWith does, so that the home run meets counters that
    // are already full.
    Stats_tDBForm* batter = Stats_GetPlayerByIndex(1);  // visitors' catcher, position 2
    batter->s8STAT_HR = 127;
    batter->s16STAT_AB = 32767;
    Event_Init();
    GStats_SetLineups();
    GStatsScript_Run(s, 0, s.aEvents.size());
    EXPECT_EQ(P(0, 2)->nSTAT_HR, 1);
    // 127 and 32767 are the largest values of the signed 8-bit and 16-bit fields. One more would
    // wrap to a negative number, so the counters must stay put, while the game's own line still
    // counts the home run.
    EXPECT_EQ(batter->s8STAT_HR, 127);
    EXPECT_EQ(batter->s16STAT_AB, 32767);
}

TEST_F(GStatsTest, SnapshotOfAHalfPlayedGameRoundTrips)
{
    std::string err;
    GStatsScript_tScript s;
    ASSERT_TRUE(GStatsScript_Parse(SaveGame(), &s, &err));
    ASSERT_TRUE(GStatsScript_Play(s));
    std::vector<uint8_t> full(GSTATS_RECORD_SIZE);
    // The record of the uninterrupted game is the reference to which the interrupted and resumed
    // one is compared at the end.
    GStats_Save(full.data());

    // Up to and including the start of the second inning's top half.
    size_t cut = 0;
    for (size_t i = 0; i < s.aEvents.size(); ++i)
    {
        // Both halves of the second inning have 2 as their second number, so the loop stops at the
        // first match, the top half. The + 1 puts that event into the first part, and the second
        // part begins with the event after it.
        if (s.aEvents[i].eType == EVENT_TYPE_inning && s.aEvents[i].a2 == 2)
        {
            cut = i + 1;
            break;
        }
    }
    ASSERT_GT(cut, 0u);
    ASSERT_TRUE(GStatsScript_SetUpGame(s));
    Event_Init();
    GStats_SetLineups();
    GStatsScript_Run(s, 0, cut);
    // Called with null, GStats_Save only reports the size needed, which sizes the buffer for the
    // real save on the next line.
    std::vector<uint8_t> snap(GStats_Save(nullptr));
    ASSERT_EQ(GStats_Save(snap.data()), GSTATS_RECORD_SIZE);

    // Clearing the live game first makes sure that what follows can come only from the snapshot
    // and not from state left in memory.
    GStats_ClearGame();
    ASSERT_TRUE(GStats_LoadSnapshot(snap.data(), static_cast<uint32_t>(snap.size())));
    GStats_Init(0, 0, 0);  // continues the snapshot: the arguments are not used
    Event_Init();
    GStats_SetLineups();
    GStatsScript_Run(s, cut, s.aEvents.size());
    std::vector<uint8_t> resumed(GSTATS_RECORD_SIZE);
    GStats_Save(resumed.data());
    // The comparison is byte for byte over the whole record, so a counter that is not saved, or is
    // counted twice on resuming, shows up even if no other test reads it.
    EXPECT_EQ(resumed, full);
}

TEST_F(GStatsTest, BadSnapshotsAreDiscarded)
{
    std::string err;
    GStatsScript_tScript s;
    ASSERT_TRUE(GStatsScript_Parse("inning 0 1\n" + Single(0, 2) + "play 0 3\n", &s, &err));
    ASSERT_TRUE(GStatsScript_Play(s));
    GStats_tGameStatsInfo good;
    GStats_Save(&good);
    // Each case damages one field of a fresh copy of a good record, so a refusal can be traced to
    // that field. The offset past the used entries points at entry 20 of the visitors' line-up,
    // with 148 bytes per entry, while only ten are in use. The player count of 26 is one above the
    // roster.
    struct
    {
        const char* what;
        void (*corrupt)(GStats_tGameStatsInfo&);
    } const aCases[] = {
        {"batter offset inside an entry", [](GStats_tGameStatsInfo& g) { g.pCurrentBatter += 4; }},
        {"batter offset past the used entries", [](GStats_tGameStatsInfo& g)
         { g.pCurrentBatter = offsetof(GStats_tGameStatsInfo, visitStats) + 40 + 20 * 148; }},
        {"huge offset", [](GStats_tGameStatsInfo& g) { g.aOnBase[0].pEntry = 0xFFFFFFF0u; }},
        {"player count", [](GStats_tGameStatsInfo& g) { g.homeStats.nPlayersPlayedInGame = 26; }},
        {"player index", [](GStats_tGameStatsInfo& g) { g.visitStats.aLineUp[3].pStats = 5000; }},
        {"inning line", [](GStats_tGameStatsInfo& g) { g.pCurrentOTeamInning += 1; }},
        {"side", [](GStats_tGameStatsInfo& g) { g.pCurrentOTeam = 8; }},
        {"pitch history count",
         [](GStats_tGameStatsInfo& g) { g.visitStats.iPitchHistoryRecCnt = 128; }},
        {"outs", [](GStats_tGameStatsInfo& g) { g.iOutCnt = 4; }},
        {"base", [](GStats_tGameStatsInfo& g) { g.aOnBase[0].iBase = 4; }},
        {"pending position", [](GStats_tGameStatsInfo& g) { g.pLastPendingStat = 32; }},
    };
    for (const auto& c : aCases)
    {
        GStats_tGameStatsInfo bad = good;
        c.corrupt(bad);
        EXPECT_FALSE(GStats_LoadSnapshot(&bad, sizeof(bad))) << c.what;
        // A refused snapshot must leave the running game alone. The live record still equals good
        // because the same game was just saved from it.
        EXPECT_EQ(std::memcmp(GStats_GetRecord(), &good, sizeof(good)), 0) << c.what;
    }
    // One byte too few is refused as well. The untouched record is then accepted, which shows that
    // the refusals above came from the damage and not from the record itself.
    EXPECT_FALSE(GStats_LoadSnapshot(&good, sizeof(good) - 1));
    EXPECT_TRUE(GStats_LoadSnapshot(&good, sizeof(good)));
}

TEST_F(GStatsTest, LineScoreOfALongGame)
{
    std::string text = "@length 27\n";
    for (int i = 1; i <= 27; ++i)
    {
        text += "inning 0 " + std::to_string(i) + "\n" + HomeRun(0, 2) + ThreeK(0, 3) +
                "endOfInning 0 0\n";
    }
    Play(text);
    GStatsScript_tScript s;
    GStats_tInningStats line;
    GStats_tTeamStatGatherInfo* v = GStats_GetTeamStatsPtr(GEvt_VisitTeam);
    // Innings from 25 on are added together in the last line, so asking for 26 returns the runs of
    // innings 25, 26 and 27, one each, making 3. The totals still count all 27 innings.
    EXPECT_EQ(GStats_GetLineScore(&line, v, 26)->nRuns, 3);  // innings 25..27 share one line
    EXPECT_EQ(GStats_GetLineScore(&line, v, 3)->nRuns, 1);
    GStats_GetLineScore(&line, v, 0);
    EXPECT_EQ(line.nRuns, 27);
    EXPECT_EQ(line.nInning, 27);
    EXPECT_EQ(GStats_GetTheScore(GEvt_VisitTeam), 27);
}

// ---- Milestones, record book and news ----

// Every record of the book out of reach, so that a case beats only the entries it lowers.
void RecordBookOutOfReach()
{
    // 10000 lies above every figure the cases reach, the highest being 2000 career hits. The book
    // must be raised before a case lowers its own entries, or the lowered values would be lost.
    for (int k = 0; k < _kBattingSeasonRecordCnt; ++k)
        Season_GetSeasonBattingRecord(static_cast<_tBattingSeasonRecord>(k))->iValue = 10000;
    for (int k = 0; k < _kBattingCareerRecordCnt; ++k)
        Season_GetCareerBattingRecord(static_cast<_tBattingCareerRecord>(k))->iValue = 10000;
    for (int k = 0; k < _kPitchingSeasonRecordCnt; ++k)
        Season_GetSeasonPitchingRecord(static_cast<_tPitchingSeasonRecord>(k))->iValue = 10000;
    for (int k = 0; k < _kPitchingCareerRecordCnt; ++k)
        Season_GetCareerPitchingRecord(static_cast<_tPitchingCareerRecord>(k))->iValue = 10000;
}

std::vector<Season_tNewsType> NewsTypes()
{
    // The order of the log is kept, and the tests compare whole lists, so an extra, missing or
    // swapped news item fails them.
    std::vector<Season_tNewsType> v;
    for (const Season_tNews& n : SeasonTest_News())
    {
        v.push_back(static_cast<Season_tNewsType>(n.iType));
    }
    return v;
}

// Visitors' catcher (position 2, first in the order) and the home starter.
Stats_tDBForm* RoadBatter()
{
    return Stats_GetPlayerByIndex(1);
}
Stats_tDBForm* HomePitcher()
{
    // The home side's players are stored after all of the visitors', so the first one, the
    // starting pitcher, is at GSTATSSCRIPT_PER_SIDE. Adding 10 gives the first player after the
    // ten starters.
    return Stats_GetPlayerByIndex(GSTATSSCRIPT_PER_SIDE);
}

// One milestone or record situation. prepare is a plain function pointer, so the lambdas in the
// table cannot capture anything and reach the players through RoadBatter and HomePitcher.
struct tMilestoneCase
{
    const char* pszName;
    std::string script;
    void (*prepare)();  // player records and book, after the season is set up
    std::vector<Season_tNewsType> news;
    const char* pszPopup;  // the pop-up's text after the player's name; "" none
};

TEST_F(GStatsTest, MilestonesAndRecordsDuringAGame)
{
    const std::string top = "inning 0 1\n";
    const tMilestoneCase aCases[] = {
        {"2,000th career hit: the milestone only, though the season record falls too",
         top + Single(0, 2),
         []
         {
             Season_GetSeasonBattingRecord(_kBattingHits)->iValue = 0;
             RoadBatter()->s16GEN_CAREER_TOTAL_HITS = 1999;
         },
         {Season_kNews_Milestone_Hits},
         " - 2000 Career Hits!"},
        {"1,999th career hit is no milestone",
         top + Single(0, 2),
         [] { RoadBatter()->s16GEN_CAREER_TOTAL_HITS = 1998; },
         {},
         ""},
        {"season hit record",
         top + Single(0, 2),
         []
         {
             Season_GetSeasonBattingRecord(_kBattingHits)->iValue = 0;
             RoadBatter()->s16GEN_CAREER_TOTAL_HITS = 10;
         },
         {Season_kNews_Record_Hits},
         " - New Hits Record - 1!"},
        {"a home run checks hits, then home runs",
         top + HomeRun(0, 2),
         [] { RoadBatter()->s16GEN_CAREER_TOTAL_CG_HR = 399; },
         {Season_kNews_Milestone_HR},
         " - 400 Career Home Runs!"},
        {"career triples record",
         top + Triple(0, 2),
         []
         {
             // Both the record and the player's total start at 30, so the triple makes 31 and
             // passes the record. Milestone cases work the same way: each total starts one short
             // of its round number.
             Season_GetCareerBattingRecord(_kBattingCareerTriples)->iValue = 30;
             RoadBatter()->s16GEN_CAREER_TOTAL_SV_3B = 30;
         },
         {Season_kNews_Career_Record_Triples},
         " - New Career Triples Record - 31!"},
        {"strikeout: the pitcher's career record stops the check before the batter's season record",
         top + K(0, 2),
         []
         {
             Season_GetCareerPitchingRecord(_kPitchingCareerStrikeouts)->iValue = 50;
             Season_GetSeasonBattingRecord(_kBattingStrikeouts)->iValue = 0;
             HomePitcher()->s16GEN_CAREER_TOTAL_SO = 50;
         },
         {Season_kNews_Career_Record_PitcherSOs},
         " - New Career Strikeouts Record - 51!"},
        {"strikeout: the batter's season record when the pitcher has none",
         top + K(0, 2),
         [] { Season_GetSeasonBattingRecord(_kBattingStrikeouts)->iValue = 0; },
         {Season_kNews_Record_Strikeouts},
         " - New Strikeouts Record - 1!"},
        {"walk: the pitcher's season record after the batter's checks",
         top + "play 0 2\npitch 0 3\nball 0 0\nbaseOnBalls 0 0\ntouchBase 2 1\nendOfPlay 0 0\n",
         [] { Season_GetSeasonPitchingRecord(_kPitchingBasesOnBalls)->iValue = 0; },
         {Season_kNews_Record_PitcherBBs},
         " - New Walks Record - 1!"},
        {"stolen-base milestone",
         top + Single(0, 2) + "play 0 3\npitch 0 3\ntouchBase 2 2\nball 0 0\nendOfPlay 0 0\n",
         [] { RoadBatter()->s16GEN_CAREER_TOTAL_IP_SB = 499; },
         {Season_kNews_Milestone_SB},
         " - 500 Career Stolen Bases!"},
    };
    for (const tMilestoneCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The previous case's season, news and pop-up are dropped first. The new season is then
        // started, the whole book raised, and only after that does prepare, called within
        // PlayWith, lower the entries this case is about.
        Season_ResetServices();
        ClearPopup();
        ASSERT_NE(SeasonTest_Start(), nullptr);
        RecordBookOutOfReach();
        PlayWith(c.script, c.prepare);
        EXPECT_EQ(NewsTypes(), c.news);
        EXPECT_TRUE(PopupEndsWith(c.pszPopup)) << Hud_GetMilestoneMessage();
    }
}

TEST_F(GStatsTest, MilestonesNeedACurrentSeasonAndShowOnlyInAPlayedGame)
{
    struct
    {
        const char* pszName;
        bool bSeason, bOver, bReal;
        int nNews, nShown;
    } const aCases[] = {
        {"played game in a season", true, false, true, 1, 1},
        {"simulated game: news, no display", true, false, false, 1, 0},
        {"no season: nothing at all", false, false, true, 0, 0},
        {"season over: nothing at all", true, true, true, 0, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Season_ResetServices();
        Season_ClearNewsLog();
        ClearPopup();
        if (c.bSeason)
        {
            ASSERT_NE(SeasonTest_Start(), nullptr);
            RecordBookOutOfReach();
            SeasonTest_SetOver(c.bOver);
        }
        // The same hit, the 2000th of a career, is used in every row, so only the season and the
        // kind of game decide whether there is news and whether it is displayed.
        PlayWith(std::string(c.bReal ? "" : "@real 0\n") + "inning 0 1\n" + Single(0, 2),
                 [] { RoadBatter()->s16GEN_CAREER_TOTAL_HITS = 1999; });
        EXPECT_EQ(int(SeasonTest_News().size()), c.nNews);
        EXPECT_EQ(Hud_GetMilestoneMessage()[0] != '\0' ? 1 : 0, c.nShown);
    }
    // Nothing is logged without a season even when asked directly.
    Season_ResetServices();
    Season_ClearNewsLog();
    Season_AddToNewsLog(Season_kNews_Shutout, Season_GetDate(), nullptr, 0);
    EXPECT_EQ(SeasonTest_News().size(), 0u);
}

TEST_F(GStatsTest, DecisionsAtTheEndFeedTheRecordBook)
{
    ASSERT_NE(SeasonTest_Start(), nullptr);
    RecordBookOutOfReach();
    Season_GetSeasonPitchingRecord(_kPitchingLoses)->iValue = 0;
    PlayWith(SaveGame(),
             []
             {
                 HomePitcher()->s16GEN_CAREER_TOTAL_W_AB = 149;  // his 150th win
                 Stats_GetPlayerByIndex(GSTATSSCRIPT_PER_SIDE + 10)->s16GEN_CAREER_TOTAL_SV_3B =
                     99;  // the closer's 100th save
             });
    // At the end of the game the loss is reported first, then the save, then the win. The pop-up
    // holds one message at a time, which is why the check at the end finds the 150 wins.
    const std::vector<Season_tNewsType> expected = {
        Season_kNews_Record_Loses, Season_kNews_Milestone_Saves, Season_kNews_Milestone_Wins};
    EXPECT_EQ(NewsTypes(), expected);
    const std::vector<Season_tNews> news = SeasonTest_News();
    ASSERT_EQ(news.size(), 3u);
    EXPECT_EQ(news[1].iParam1, 100);
    EXPECT_EQ(news[1].iPlayerID, Stats_GetPlayerByIndex(GSTATSSCRIPT_PER_SIDE + 10)->s16GENERAL_ID);
    EXPECT_EQ(news[2].iParam1, 150);
    const Season_tSingleSeasonRecord* loses = Season_GetSeasonPitchingRecord(_kPitchingLoses);
    EXPECT_STREQ(loses->aName, "Road Abrane");
    EXPECT_EQ(loses->iYear, Franchise_GetYear());
    EXPECT_EQ(loses->iValue, 1);
    EXPECT_TRUE(PopupEndsWith(" - 150 Career Wins!")) << Hud_GetMilestoneMessage();
}

TEST_F(GStatsTest, HittingStreakNewsWhenTheGameIsApplied)
{
    struct
    {
        int iStreakBefore, iRecord;
        std::vector<Season_tNewsType> news;
    } const aCases[] = {
        {14, 10000, {Season_kNews_HittingStreak}},
        {15, 10000, {}},
        {19, 10000, {Season_kNews_HittingStreak}},
        {0, 0, {Season_kNews_Record_HittingStreak}},
    };
    // Static so that the lambda given to PlayWith can read it; that parameter is a plain function
    // pointer, and a captured local would not convert to one.
    static int s_iStreak;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.iStreakBefore);
        ASSERT_NE(SeasonTest_Start(), nullptr);
        RecordBookOutOfReach();
        Season_GetSeasonBattingRecord(_kBattingHittingStreak)->iValue = c.iRecord;
        s_iStreak = c.iStreakBefore;
        // Position 2 singles and positions 3 to 5 strike out. So the game extends one streak, that
        // of index 1, and ends another, the 5 given to index 2.
        PlayWith("@length 1\ninning 0 1\n" + Single(0, 2) + ThreeK(0, 3) +
                     "endOfInning 0 0\ninning 1 1\n" + ThreeK(1, 2) +
                     "endOfInning 0 0\nendOfGame 0 0\n",
                 []
                 {
                     RoadBatter()->s8GEN_STREAKS = static_cast<int8_t>(s_iStreak);
                     Stats_GetPlayerByIndex(2)->s8GEN_STREAKS = 5;
                 });
        GStats_ApplyGameStatsToDB(GEvt_VisitTeam);
        EXPECT_EQ(RoadBatter()->s8GEN_STREAKS, c.iStreakBefore + 1);
        EXPECT_EQ(NewsTypes(), c.news);
        EXPECT_EQ(RoadBatter()->aGEN_NAME, std::string("Road Bessik"));
        EXPECT_EQ(Stats_GetPlayerByIndex(2)->s8GEN_STREAKS,
                  0);  // hitless with at-bats: streak over
    }
}

// ---- Rules that read the ball and the fielding AI ----

TEST_F(GStatsTest, FairBallLandingPastTheBasesLetsUnforcedRunnersScore)
{
    // A runner on third crosses the plate before the ball lands; the play is still going on.
    // Landing past the bases the run counts at once, unless the batter could still be forced
    // for the third out; otherwise it waits for the end of the play.
    struct
    {
        const char* pszName;
        float fX, fY;
        bool bReal;
        int nOuts;
        int iRuns;
    } const aCases[] = {
        {"past first base's line", 90.5f, 40.0f, true, 0, 1},
        {"past third base's line", -20.0f, 150.0f, true, 1, 1},
        {"on the bag", 90.0f, 0.0f, true, 0, 0},
        {"in the infield", 60.0f, 60.0f, true, 0, 0},
        {"two out: the batter can still be forced", 200.0f, 200.0f, true, 2, 0},
        {"simulated game", 200.0f, 200.0f, false, 0, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::string text = std::string(c.bReal ? "" : "@real 0\n") + "inning 0 1\n";
        for (int i = 0; i < c.nOuts; ++i)
        {
            text += K(0, 5 + i);
        }
        // The position is cleared before the triple, so that its own landing is not judged by the
        // spot left over from the previous case. The case's position is set only after the triple,
        // for the ball that matters.
        Ball_ballGame.vectorPosition = {0.0f, 0.0f, 0.0f};
        Play(text + Triple(0, 4));
        Ball_ballGame.vectorPosition = {c.fX, c.fY, 0.0f};
        std::string err;
        GStatsScript_tScript rest;
        ASSERT_TRUE(GStatsScript_Parse(
            "play 0 2\npitch 0 12\nswing 1 0\nhit 1 5\ntouchBase 4 4\nland 0 0\n", &rest, &err));
        // Run continues the game in progress, with its runner on third and its outs; Play would
        // set up a new one. The script has no endOfPlay, so a run that does not count at once is
        // still waiting when the checks are made.
        GStatsScript_Run(rest, 0, rest.aEvents.size());
        EXPECT_EQ(GStats_GetTheScore(GEvt_VisitTeam), c.iRuns);
        EXPECT_EQ(P(0, 4)->nSTAT_R, c.iRuns);
        // The waiting run is held here until it is added to the score. Past the bases the score is
        // 1 and nothing waits; on the bag the score is 0 and 1 waits.
        EXPECT_EQ(GStats_GetRunsScoredLastPlay(), 1 - c.iRuns);
    }
}

TEST_F(GStatsTest, InfieldCatchMakesTheAIsFielderAnswerForTheRunner)
{
    const std::string grounder =
        "inning 0 1\nplay 0 2\npitch 0 12\nswing 1 0\nhit 1 5\nland 0 0\ncatch %d 0\n"
        "touchBase 2 1\nendOfPlay 0 0\n";
    struct
    {
        const char* pszName;
        int iCatcher, iAIChoice;
        bool bReal;
        int nHits, nShortstopErrors;
    } const aCases[] = {
        {"shortstop fields it, the AI names him", 6, 6, true, 0, 1},
        {"third baseman fields it, the AI names the shortstop", 5, 6, true, 0, 1},
        {"the AI names nobody", 6, 0, true, 1, 0},
        {"the AI names a position the side lacks", 6, 12, true, 1, 0},
        {"outfield catch", 8, 6, true, 1, 0},
        {"simulated game", 6, 6, false, 1, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        SetWhoShouldMakePlay(c.iAIChoice);
        // Checks the arranged picture itself, so that a change in the AI's timing is reported here
        // and not as a wrong box score further down.
        ASSERT_EQ(AI_WhoShouldMakePlay(1), c.iAIChoice);
        char text[256];
        std::snprintf(text, sizeof(text), grounder.c_str(), c.iCatcher);
        Play(std::string(c.bReal ? "" : "@real 0\n") + text);
        EXPECT_EQ(P(0, 2)->nSTAT_H, c.nHits);
        EXPECT_EQ(P(0, 2)->nSTAT_AB, 1);
        // The error goes to the fielder the AI names, not to the one who caught the ball: in the
        // second row position 5 fields it, and position 6 is charged. Reaching base on an error
        // costs the batter the hit but still counts as an at-bat.
        EXPECT_EQ(P(1, 6)->nFSTAT_ERR, c.nShortstopErrors);
        EXPECT_EQ(GStats_GetPAResult(P(0, 2)->iLastPA),
                  c.nHits ? GStats_kPARes_1B : GStats_kPARes_ERR);
    }
}

// A played game's script carries the scorer's judgement of an infield catch ("misplay N"): the
// replay takes it instead of asking the fielding AI, whose picture of the play a script lacks.
TEST_F(GStatsTest, ARecordedMisplayJudgementIsTakenInsteadOfTheAIs)
{
    const std::string grounder =
        "inning 0 1\nplay 0 2\npitch 0 12\nswing 1 0\nhit 1 5\nland 0 0\n%scatch %d 0\n"
        "touchBase 2 1\nendOfPlay 0 0\n";
    struct
    {
        const char* pszName;
        const char* pszMisplay;
        int iCatcher, iAIChoice;
        // The judgement is the position charged, 0 when nobody is, and -1 when the catch was not
        // judged at all, as for the outfield catch in the last row.
        int nHits, nShortstopErrors, iJudgement;
    } const aCases[] = {
        {"recorded shortstop, the AI names nobody", "misplay 6\n", 6, 0, 0, 1, 6},
        {"recorded nobody, the AI names the shortstop", "misplay 0\n", 6, 6, 1, 0, 0},
        {"nothing recorded: the AI's", "", 6, 6, 0, 1, 6},
        {"recorded for an outfield catch: not judged", "misplay 6\n", 8, 0, 1, 0, -1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        SetWhoShouldMakePlay(c.iAIChoice);
        char text[256];
        std::snprintf(text, sizeof(text), grounder.c_str(), c.pszMisplay, c.iCatcher);
        Play(text);
        EXPECT_EQ(P(0, 2)->nSTAT_H, c.nHits);
        EXPECT_EQ(P(1, 6)->nFSTAT_ERR, c.nShortstopErrors);
        EXPECT_EQ(GStats_GetCatchJudgement(), c.iJudgement);
    }
    // A judgement is for the next catch only.
    SetWhoShouldMakePlay(0);
    // The outfield catch uses up the recorded judgement even though it is not judged itself. The
    // infield catch after it therefore asks the AI, which names nobody, and the result is 0
    // instead of 6.
    Play("inning 0 1\nplay 0 2\nmisplay 6\ncatch 8 0\ncatch 6 0\n");
    EXPECT_EQ(GStats_GetCatchJudgement(), 0);
    GStatsScript_tScript s;
    std::string err;
    EXPECT_FALSE(GStatsScript_Parse("misplay -1\n", &s, &err));
    EXPECT_EQ(err, "line 1: a misplay names one position, 0 for nobody");
}

TEST_F(GStatsTest, FlyOutCatcherComesFromTheOnFieldPlayers)
{
    static Player_tPlayer s_centerFielder;
    s_centerFielder = Player_tPlayer{};
    s_centerFielder.iPosition = 8;
    // The catch event names position 7, while whocaughtflyOut gives an index into the table of
    // players on the field. If that slot holds a player, his position gets the putout; otherwise
    // position 7 keeps it.
    const std::string fly =
        "inning 0 1\nplay 0 2\npitch 0 12\nswing 1 0\nhit 3 30\ncatch 7 0\nwhocaughtflyOut %d 0\n"
        "gotOut 2 0\nendOfPlay 0 0\n";
    struct
    {
        int iPlayerIndex;
        int nLeftPO, nCenterPO;
    } const aCases[] = {
        {PLAYER_ROLE_CENTERFIELD, 0, 1},  // the table maps the index to position 8
        {PLAYER_ROLE_THIRDBASE, 1, 0},    // nobody there: the catch event's fielder stands
        {PLAYER_ROLES, 1, 0},             // out of the table
        {-1, 1, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.iPlayerIndex);
        Player_applayer[PLAYER_ROLE_CENTERFIELD] = &s_centerFielder;
        char text[256];
        std::snprintf(text, sizeof(text), fly.c_str(), c.iPlayerIndex);
        Play(text);
        EXPECT_EQ(P(1, 7)->nFSTAT_PO, c.nLeftPO);
        EXPECT_EQ(P(1, 8)->nFSTAT_PO, c.nCenterPO);
    }
}

TEST_F(GStatsTest, PitchLocationComesFromWhereTheBallCrossedThePlate)
{
    // The played game's pitch event carries the pitch type and its speed; the cell is the ball's.
    const std::string strikeout =
        "inning 0 1\nplay 0 2\npitch 3 91\nswing 1 0\nstrike 0 0\ngotOut 2 3\nendOfPlay 0 0\n";
    struct
    {
        // The expected cells fit a grid of five by five numbered from the top: cell = 5 * row +
        // column. The centre is 5 * 2 + 2 = 12, a pitch high and to the positive side is 5 * 0 + 4
        // = 4, and the low one is 5 * 4 + 2 = 22.
        float fAcross, fHeight;
        int iCell;
        int nChased;  // out-of-zone swings of the batting side at that pitch type
    } const aCases[] = {
        {0.0f, 0.0f, 12, 0},    // the heart of the zone
        {1.5f, 1.5f, 4, 1},     // high and away
        {-0.5f, -0.6f, 16, 0},  // low inside corner, still a strike
        {0.0f, -1.3f, 22, 1},   // in the dirt
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.iCell);
        Ball_ballGame.vectorPitchLocation = {c.fAcross, c.fHeight};
        Play(strikeout);
        const GStats_tTeamStatGatherInfo* fielding = GStats_GetTeamStatsPtr(GEvt_HomeTeam);
        ASSERT_EQ(fielding->iPitchHistoryRecCnt, 1);
        const uint16_t rec = fielding->aPitchHistory[0];
        // A pitch is packed into 16 bits, with the type in bits 1 to 4 and the cell in bits 5 to
        // 9. Type 3 in cell 12 contributes 3 << 1 = 6 and 12 << 5 = 384.
        EXPECT_EQ((rec >> 5) & 31, c.iCell);
        EXPECT_EQ((rec >> 1) & 15, 3);
        // The history belongs to the fielding side, but a swing outside the zone is counted for
        // the batting side, indexed by pitch type.
        EXPECT_EQ(GStats_GetTeamStatsPtr(GEvt_VisitTeam)->aiBallsSwungAt[3], c.nChased);
    }
}
}  // namespace
