// The colour after a ball in play over the situation fixture: the last-play remark on an out (the
// fielder, the runners' moves, a run on the out, the sacrifice bunt), the pitcher's jams, and the
// batter-on-base remark on a safe hit, each heard through the router as its cut-scene starts.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/audio/AudioComment.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "tests/audio/CommentSituationKit.h"

namespace
{

using Said = std::vector<std::string>;

std::string _Bank(int iBank)
{
    return "bank " + std::to_string(iBank);
}
std::string B(int iBank)
{
    return _Bank(iBank);
}

Said _Heard()
{
    Said out;
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        out.push_back(r.bClip ? "clip " + std::to_string(r.iIndex) : _Bank(r.iIndex));
    }
    return out;
}

// Draw classes: k in n taken (the remainder below k) or not.
std::function<bool(int)> _In(int k, int n)
{
    return [k, n](int r) { return r % n < k; };
}
std::function<bool(int)> _Out(int k, int n)
{
    return [k, n](int r) { return r % n >= k; };
}
// One in four is a remainder of 0.
std::function<bool(int)> _OneIn4(bool bTaken)
{
    return [bTaken](int r) { return (r % 4 == 0) == bTaken; };
}

// Short names for the tables.
constexpr int kLiner = GEvt_kHTLiner;
constexpr int kFly = GEvt_kHTFlyball;
constexpr int kPop = GEvt_kHTPopFly;
constexpr int kGrounder = GEvt_kHTGrounder;
constexpr int kBunt = GEvt_kHTBunt;
constexpr int kFastball = GEvt_kPTFastball;
constexpr int kCurve = GEvt_kPTCurveball;
constexpr int kSlider = GEvt_kPTSlider;
constexpr int kChangeup = GEvt_kPTChangeup;
constexpr _enumPlayTypes kSingle = AudioComment_kPlayTypeSingle;
constexpr _enumPlayTypes kSingle1 = AudioComment_kPlayTypeSingleRunScoring;
constexpr _enumPlayTypes kSingle2 = AudioComment_kPlayTypeSingle2RunScoring;
constexpr _enumPlayTypes kSingle3 = AudioComment_kPlayTypeSingle3RunScoring;
constexpr _enumPlayTypes kDouble = AudioComment_kPlayTypeDouble;
constexpr _enumPlayTypes kDouble1 = AudioComment_kPlayTypeDoubleRunScoring;
constexpr _enumPlayTypes kDouble2 = AudioComment_kPlayTypeDouble2RunScoring;
constexpr _enumPlayTypes kTriple = AudioComment_kPlayTypeTriple;
constexpr _enumPlayTypes kTriple1 = AudioComment_kPlayTypeTripleRunScoring;
// Initial hit speeds: a soft and a hard liner.
constexpr float kSoft = 5.0f;
constexpr float kHard = 15.0f;

// Scene kinds as the router hears them.
constexpr int kBetweenPlays = 9;
constexpr int kBatterOnBase = 54;

class PlayColour : public CommentSituationTest
{
protected:
    void SetUp() override
    {
        CommentSituationTest::SetUp();
        settings_.iGameLength = 9;
        settings_.iStadium = 0;
    }

    // Runners on the bases given (each reached base on a hit the box score heard), a batter up,
    // the defense in its roles, the ball handed to the pitcher (the play's records start
    // afresh), nothing heard yet.
    Player_tPlayer* NewPlay(std::initializer_list<int> runners = {})
    {
        std::vector<int> bases(runners);
        std::sort(bases.rbegin(), bases.rend());
        for (const int iBase : bases)
        {
            Reach(iBase)->pbaserunner->eOnBase = Base_enumBase(iBase);
        }
        Game_game.iOuts = 0;
        Player_tPlayer* pBatter = Up();
        Team_tTeam& team = *Team_pteamDefense;
        for (int i = 0; i < team.iRosterSize; ++i)
        {
            Player_tPlayer* p = team.applayerRoster[i];
            if (p->iPosition >= 1 && p->iPosition <= 9)
            {
                p->iRole = Player_enumRole(p->iPosition - 1);
                Player_applayer[p->iRole] = p;
            }
        }
        OnMound();
        Aud_tCommentary = Aud_tCommentaryType{};
        _CommentaryGuru.HitGuru = AudioComment_HitGuruType{};
        _CommentaryGuru.bDivingCatch = 0;
        _CommentaryGuru.bPotentialTwoOutRally = 0;
        _CommentaryGuru.LastPlay.eLastPlayOffense = AudioComment_kPlayTypeNULL;
        tPitchRecord = tPitchRecorderType{};
        Clear();
        return pBatter;
    }

    // The ball put in play: its kind, where it came down and how hard it left the bat.
    static void Batted(int iHitType, int iLocation, float fSpeed = 5.0f)
    {
        AudioComment_HitGuruType& hit = _CommentaryGuru.HitGuru;
        hit.bHit = 1;
        hit.iLastHitType = iHitType;
        hit.iLastLandLocation = GEvt_tFieldLocation(iLocation);
        Aud_tCommentary.iLastLandLocation = iLocation;
        Ball_ballGame.fInitialHitSpeed = fSpeed;
    }

    // The runner who stood on iFrom as the pitcher took the mound.
    static Player_tPlayer* From(int iFrom)
    {
        const AudioComment_StartOfPlayType& s = _CommentaryGuru.StartOfPlay;
        return iFrom == 1 ? s.pRunnerOnFirst : iFrom == 2 ? s.pRunnerOnSecond : s.pRunnerOnThird;
    }
    static void LeaveRole(Player_tPlayer* p)
    {
        if (p->iRole >= PLAYER_ROLE_BATTER && Player_applayer[p->iRole] == p)
        {
            Player_applayer[p->iRole] = nullptr;
        }
        p->iRole = PLAYER_ROLE_NULL;
    }
    // That runner now stands on iTo (4: he scored).
    void Moves(int iFrom, int iTo)
    {
        Player_tPlayer* p = From(iFrom);
        ASSERT_NE(p, nullptr) << "nobody started on " << iFrom;
        LeaveRole(p);
        for (int iBase = iFrom + 1; iBase <= iTo; ++iBase)
        {
            Touch(p, iBase);
        }
        if (iTo == 4)
        {
            p->pbaserunner->eOnBase = BASE_HOME;
            return;
        }
        Aboard(p, iTo);
        p->pbaserunner->eOnBase = Base_enumBase(iTo);
    }
    // The batter (iWho 0) or the runner from a base is out: caught (kind 0) or forced (1).
    void Retired(int iWho, int iKind, int iBase)
    {
        Player_tPlayer* p = iWho == 0 ? Player_applayer[PLAYER_ROLE_BATTER] : From(iWho);
        ASSERT_NE(p, nullptr);
        AudioComment_LastPlayType& play = _CommentaryGuru.LastPlay;
        if (play.iNumOutsLastPlay < 3)
        {
            play.atOut[play.iNumOutsLastPlay] = {iKind, iBase, p};
        }
        play.iNumOutsLastPlay += 1;
        Game_game.iOuts += 1;
        p->pbaserunner->boolOut = 1;
        if (iWho != 0)
        {
            LeaveRole(p);
        }
    }
    static void Scene(int iKind)
    {
        Event_Publish(EVENT_TYPE_CutSceneStart, 0, iKind);
    }
    // The current pitcher's line: a reliever facing his first batter, or the starter.
    void Reliever(bool bFresh)
    {
        GStats_tPlayerStatGatherInfo* pLine =
            GStats_GetPlayerGameStats(Side() == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam,
                                      Player_applayer[PLAYER_ROLE_PITCHER]->pstats);
        ASSERT_NE(pLine, nullptr);
        pLine->nPSTAT_GS = bFresh ? 0 : 1;
        pLine->nFSTAT_PA = bFresh ? 1 : 12;
    }
};

// ---- Last play ----

struct LastPlayCase
{
    std::initializer_list<int> runners;
    int iHitType, iLocation;
    float fSpeed;
    int iHolder;  // role of the first fielder to hold the ball, -1 nobody
    // The outs of the play: {who (0 batter, else the runner from that base), kind, base}.
    std::vector<std::vector<int>> outs;
    std::vector<int> moves;  // the runners' moves, from and to as two digits
    Said said;
    const char* sWhy;
};

TEST_F(PlayColour, TheLastPlayIsColouredByItsFielderRunnersAndRuns)
{
    const LastPlayCase kCases[] = {
        // A fly or liner caught for the out.
        {{}, kLiner, 31, kSoft, 5, {{0, 0, 1}}, {}, {B(8258)}, "a shortstop's soft liner at 56D"},
        {{}, kLiner, 31, kHard, 5, {{0, 0, 1}}, {}, {B(8180)}, "a shortstop's hard liner at 56D"},
        {{}, kLiner, 40, kHard, 5, {{0, 0, 1}}, {}, {B(8180)}, "a shortstop's hard liner anywhere"},
        {{}, kLiner, 40, kSoft, 5, {{0, 0, 1}}, {}, {}, "a shortstop's soft liner out of his area"},
        {{}, kLiner, 14, kHard, 0, {{0, 0, 1}}, {}, {B(8182)}, "pitcher's hard liner"},
        {{}, kPop, 24, kSoft, 0, {{0, 0, 1}}, {}, {}, "a pitcher's pop away from the mound"},
        {{}, kPop, 3, kSoft, 1, {{0, 0, 1}}, {}, {B(8261)}, "a catcher's pop by the plate"},
        {{}, kLiner, 3, kHard, 1, {{0, 0, 1}}, {}, {}, "a catcher's liner"},
        {{}, kLiner, 47, kSoft, 6, {{0, 0, 1}}, {}, {B(8237)}, "right at the left fielder"},
        {{}, kLiner, 47, kHard, 6, {{0, 0, 1}}, {}, {}, "an outfielder's hard liner"},
        {{}, kFly, 62, kSoft, 6, {{0, 0, 1}}, {}, {B(8208)}, "LF at the wall"},
        {{}, kFly, 51, kSoft, 7, {{0, 0, 1}}, {}, {B(8219)}, "CF in the gap"},
        {{}, kPop, 86, kSoft, 8, {{0, 0, 1}}, {}, {}, "pop in foul ground"},
        {{}, kFly, 49, kSoft, -1, {{0, 0, 1}}, {}, {}, "nobody held the ball"},
        {{}, kFly, 49, kSoft, 7, {{0, 0, 1}}, {}, {}, "a diving catch is left to its replay"},
        // A run on the out.
        {{3}, kGrounder, 24, kSoft, 5, {{0, 1, 1}}, {34}, {B(8379)}, "run on a grounder to SS"},
        {{3}, kGrounder, 14, kSoft, 0, {{0, 1, 1}}, {34}, {B(8381)}, "run on a grounder to P"},
        {{3}, kFly, 49, kSoft, 7, {{0, 0, 1}}, {34}, {}, "a run on a one-out fly"},
        {{3}, kGrounder, 24, kSoft, 5, {{0, 1, 1}}, {}, {}, "a runner held at third"},
        // Grounders: the lead runner, the force with a runner to third, the out at first.
        {{1, 2}, kGrounder, 22, kSoft, 4, {{2, 1, 3}}, {12}, {B(8315)}, "lead runner at 3rd"},
        {{1, 2, 3}, kGrounder, 3, kSoft, 1, {{3, 1, 4}}, {12, 23}, {B(8325)}, "lead at home"},
        {{1, 2}, kGrounder, 24, kSoft, 5, {{1, 1, 2}}, {23}, {B(8300)}, "force at 2nd, 2-3"},
        {{1, 2}, kGrounder, 27, kSoft, 3, {{0, 1, 1}}, {12, 23}, {B(8291)}, "out at 1st, both up"},
        {{1}, kGrounder, 24, kSoft, 5, {{0, 1, 1}}, {13}, {B(8283)}, "out at 1st, 1-3"},
        {{1}, kGrounder, 14, kSoft, 0, {{0, 1, 1}}, {12}, {B(8280)}, "out at 1st, 1-2"},
        {{}, kGrounder, 24, kSoft, 5, {{0, 1, 1}}, {}, {}, "the out at first, nobody moved"},
        {{1}, kGrounder, 49, kSoft, 7, {{0, 1, 1}}, {12}, {}, "an outfielder first"},
        // Sacrifice bunts.
        {{1}, kBunt, 14, kSoft, 0, {{0, 1, 1}}, {12}, {B(8738)}, "sacrifice, runner up"},
        {{1, 2}, kBunt, 14, kSoft, 0, {{0, 1, 1}}, {12, 23}, {B(8740)}, "sacrifice, both up"},
        {{}, kBunt, 14, kSoft, 0, {{0, 1, 1}}, {}, {B(8763)}, "a bunt thrown out with nobody on"},
        {{1}, kBunt, 14, kSoft, 0, {{1, 1, 2}}, {}, {B(8755)}, "the lead runner forced at second"},
        {{1, 2}, kBunt, 13, kSoft, 4, {{2, 1, 3}}, {12}, {B(8756)}, "lead out at third"},
        {{1, 3}, kBunt, 2, kSoft, 1, {{3, 2, 4}}, {12}, {B(8769)}, "out at home"},
        {{1}, kBunt, 2, kSoft, 1, {{0, 0, 0}}, {}, {B(8771)}, "a bunt popped up with a runner on"},
        {{}, kBunt, 2, kSoft, 1, {{0, 0, 0}}, {}, {B(8776)}, "a bunt popped up with nobody on"},
        {{1}, kBunt, 2, kSoft, 1, {{0, 0, 0}, {1, 2, 1}}, {}, {B(8772)}, "popped, doubled off"},
        {{1, 2}, kBunt, 14, kSoft, 0, {{2, 1, 3}, {1, 1, 2}, {0, 1, 1}}, {}, {B(8768)}, "3 outs"},
    };
    for (const LastPlayCase& c : kCases)
    {
        NewGame();
        Score(0, 0, 3, 0);
        NewPlay(c.runners);
        Batted(c.iHitType, c.iLocation, c.fSpeed);
        if (c.iHolder >= 0)
        {
            AudioComment_PlayerHoldBall(c.iHolder);
        }
        _CommentaryGuru.bDivingCatch = std::string(c.sWhy).find("diving") != std::string::npos;
        for (const int iMove : c.moves)
        {
            Moves(iMove / 10, iMove % 10);
        }
        for (const std::vector<int>& o : c.outs)
        {
            Retired(o[0], o[1], o[2]);
        }
        EndPlay();
        // The jam remark asked first stays out of the way.
        NextAudioDraws({_Out(3, 10)});
        Clear();
        Scene(kBetweenPlays);
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
        for (const AudioComment_tPlayRequest& r : s_requests)
        {
            EXPECT_EQ(r.eType, AudioComment_kPlayResultColor) << c.sWhy;
        }
    }
}

TEST_F(PlayColour, ASqueezeCutDownAtThePlateIsTold)
{
    for (const int iAttempt : {4, 0})
    {
        NewPlay({1, 3});
        Batted(kBunt, 2);
        AudioComment_PlayerHoldBall(PLAYER_ROLE_CATCHER);
        Aud_tCommentary.iStolenBaseAttempt = iAttempt;
        Moves(1, 2);
        Retired(3, 2, 4);
        Scene(kBetweenPlays);
        EXPECT_EQ(_Heard(), Said{B(iAttempt == 4 ? 8770 : 8769)}) << "attempt " << iAttempt;
    }
}

// The catch events name the fielder whose play is looked back on: the first to hold the ball
// since the pitcher took the mound.
TEST_F(PlayColour, TheFirstFielderToHoldTheBallIsTheOneRemarkedOn)
{
    NewPlay({1, 2});
    Batted(kGrounder, 27);
    Event_Publish(EVENT_TYPE_catch, PLAYER_ROLE_SECONDBASE + 1, 0);
    Event_Publish(EVENT_TYPE_catch, PLAYER_ROLE_FIRSTBASE + 1, 0);
    EXPECT_EQ(_CommentaryGuru.LastPlay.pDefensivePlayer, Player_applayer[PLAYER_ROLE_SECONDBASE]);
    Moves(1, 2);
    Moves(2, 3);
    Retired(0, 1, 1);
    NextAudioDraws({_Out(3, 10)});
    Clear();
    Scene(kBetweenPlays);
    EXPECT_EQ(_Heard(), Said{B(8291)});

    // The next pitcher on the mound forgets him; roles past the fielders name nobody new.
    NewPlay();
    EXPECT_EQ(_CommentaryGuru.LastPlay.pDefensivePlayer, nullptr);
    AudioComment_PlayerHoldBall(-1);
    AudioComment_PlayerHoldBall(PLAYER_ROLES);
    EXPECT_EQ(_CommentaryGuru.LastPlay.pDefensivePlayer, nullptr);
    // No ball in play, nothing to look back on.
    _CommentaryGuru.HitGuru.bHit = 0;
    Scene(kBetweenPlays);
    EXPECT_EQ(_Heard(), Said{});
}

// ---- Jams ----

TEST_F(PlayColour, ThePitchersJamIsToldByInningScoreAndRunnersOrOuts)
{
    struct Case
    {
        int iAway, iHome, iInning, iHalf;
        std::initializer_list<int> runners;
        int iOuts;
        int iInto, iOutOf;  // the banks; 0 none (both answer 0)
        const char* sWhy;
    };
    const Case kCases[] = {
        {2, 0, 3, 1, {1, 2}, 1, 8474, 8486, "two on early, the batting side behind"},
        {1, 1, 5, 0, {1, 2, 3}, 2, 8477, 8490, "loaded early, tied"},
        {3, 0, 6, 0, {2, 3}, 3, 8478, 8494, "two on early, the batting side ahead by 3"},
        {0, 0, 8, 0, {1, 2, 3}, 3, 8483, 8500, "loaded in the eighth, tied"},
        {0, 3, 9, 0, {1, 3}, 1, 8480, 8495, "two on late, the batting side behind"},
        {0, 1, 7, 1, {1, 2, 3}, 2, 8485, 8502, "loaded late, the batting side ahead"},
        {0, 0, 4, 0, {2}, 1, 0, 0, "one on is no jam"},
        {4, 0, 4, 0, {1, 2}, 1, 0, 0, "the lead past 3"},
    };
    for (const Case& c : kCases)
    {
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, c.iHalf);
        NewPlay(c.runners);
        Game_game.iOuts = c.iOuts;
        NextAudioDraws({_In(3, 10)});
        EXPECT_EQ(_colorPitcherIntoJam(), c.iInto != 0 ? 1 : 0) << c.sWhy;
        NextAudioDraws({_In(3, 10)});
        EXPECT_EQ(_colorPitcherOuttaJam(), c.iOutOf != 0 ? 1 : 0) << c.sWhy;
        const Said said = c.iInto != 0 ? Said{B(c.iInto), B(c.iOutOf)} : Said{};
        EXPECT_EQ(_Heard(), said) << c.sWhy;
        for (const AudioComment_tPlayRequest& r : s_requests)
        {
            EXPECT_EQ(r.eType, AudioComment_kPitcherJamComment) << c.sWhy;
        }
    }
    // Seven times in ten, with nobody out, or a run in this inning: nothing said.
    NewGame();
    Score(0, 0, 8, 0);
    NewPlay({1, 2, 3});
    NextAudioDraws({_Out(3, 10), _In(3, 10)});
    EXPECT_EQ(_colorPitcherIntoJam(), 0);
    Game_game.iOuts = 0;
    EXPECT_EQ(_colorPitcherOuttaJam(), 1);
    EXPECT_EQ(_Heard(), Said{});
    Moves(3, 4);
    NextAudioDraws({_In(3, 10)});
    EXPECT_EQ(_colorPitcherIntoJam(), 0) << "a run in this inning";
}

// The catch that ends the inning with the bases loaded, no runs in, in the eighth of a tie game.
TEST_F(PlayColour, TheThirdOutLeavingThemLoadedIsAnEscapeThreeTimesInTen)
{
    for (const bool bDraw : {true, false})
    {
        NewGame();
        Score(0, 0, 8, 0);
        NewPlay({1, 2, 3});
        Batted(kFly, 49);
        AudioComment_PlayerHoldBall(PLAYER_ROLE_CENTERFIELD);
        Game_game.iOuts = 2;
        Retired(0, 0, 1);
        NextAudioDraws({bDraw ? _In(3, 10) : _Out(3, 10)});
        Clear();
        Scene(kBetweenPlays);
        EXPECT_EQ(_Heard(), Said{B(bDraw ? 8500 : 8215)}) << (bDraw ? "drawn" : "not drawn");
    }
}

// ---- Batter on base ----

struct OnBaseCase
{
    int iAway, iHome, iInning, iHalf;
    std::initializer_list<int> runners;  // as the pitcher took the mound
    _enumPlayTypes eP;
    int iHitType, iLocation;
    int iPitchType, iCell, iBalls, iStrikes;
    bool bLefty;
    std::vector<std::vector<int>> moves;  // {from, to}
    Said said;
    const char* sWhy;
};

class OnBase : public PlayColour
{
protected:
    // The batter reaches base on the hit as the case says, the runners move, the play ends; then
    // the batter-on-base colour, as the router asks for it when his scene starts.
    // fnBefore changes the situation last.
    void Play(const OnBaseCase& c, const std::vector<std::function<bool(int)>>& draws,
              const std::function<void()>& fnBefore = {})
    {
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, c.iHalf);
        Player_tPlayer* pBatter = NewPlay(c.runners);
        pBatter->pbatter->boolLeftHanded = c.bLefty ? 1 : 0;
        // A right-handed starter; a batter with no record to talk about.
        Player_applayer[PLAYER_ROLE_PITCHER]->pstats->cGEN_THROWS = 'R';
        Reliever(false);
        pBatter->pstats->s8STAT_SB = 0;
        pBatter->pstats->s8GEN_POSITION = 7;
        Hit(c.iHitType, c.iLocation);
        Batted(c.iHitType, c.iLocation);
        Aud_tCommentary.iLastPitchType = c.iPitchType;
        _CommentaryGuru.PitchGuru.iLastPitchLocation = c.iCell;
        Game_game.iBalls = c.iBalls;
        Game_game.iStrikes = c.iStrikes;
        for (const std::vector<int>& m : c.moves)
        {
            Moves(m[0], m[1]);
        }
        const int iBases = c.eP >= kTriple ? 3 : c.eP >= kDouble ? 2 : 1;
        for (int iBase = 1; iBase <= iBases; ++iBase)
        {
            Touch(pBatter, iBase);
        }
        EndPlay();
        _CommentaryGuru.LastPlay.eLastPlayOffense = c.eP;
        if (fnBefore)
        {
            fnBefore();
        }
        NextAudioDraws(draws);
        Clear();
        AudioComment_colorBaseRunnerOnBase();
    }
};

TEST_F(OnBase, AGroundRuleDoubleOrABuntSingleIsToldByTheRunners)
{
    struct Case
    {
        std::initializer_list<int> runners;
        _enumPlayTypes eP;
        int iHitType;  // a fly is a ground-rule double here
        std::vector<std::vector<int>> moves;
        Said said;
        const char* sWhy;
    };
    const Case kCases[] = {
        {{}, kDouble, kFly, {}, {B(8904)}, "ground-rule double, bases empty"},
        {{1}, kDouble, kFly, {}, {B(8905)}, "ground-rule double, first alone"},
        {{2}, kDouble, kFly, {}, {B(8906)}, "ground-rule double, on second"},
        {{1, 3}, kDouble, kFly, {}, {B(8906)}, "ground-rule double, two on"},
        {{}, kSingle, kBunt, {}, {B(8746)}, "bunt single, nobody on"},
        {{3}, kSingle, kBunt, {}, {B(8748)}, "bunt single, held at third"},
        {{1}, kSingle, kBunt, {{1, 2}}, {B(8747)}, "bunt single moving a runner up"},
        {{3}, kSingle1, kBunt, {{3, 4}}, {}, "bunt single, a run in"},
    };
    for (const Case& c : kCases)
    {
        const bool bGroundRule = c.iHitType == kFly;
        const OnBaseCase play = {0, 0,  3, 0, c.runners, c.eP,    c.iHitType, bGroundRule ? 60 : 14,
                                 0, 12, 0, 0, false,     c.moves, {},         c.sWhy};
        Play(play, {}, [bGroundRule] { _CommentaryGuru.HitGuru.bGroundRuleDouble = bGroundRule; });
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
    // Said once the play's end remark is not already made.
    NewPlay();
    Batted(kBunt, 14);
    _CommentaryGuru.HitGuru.bCommentEndOfPlayComment = 1;
    AudioComment_colorBaseRunnerOnBase();
    EXPECT_EQ(_Heard(), Said{});
}

TEST_F(OnBase, ALateHitOffAFreshRelieverIsToldByTheRunsAndTheScore)
{
    struct Case
    {
        int iAway, iHome;
        std::initializer_list<int> runners;
        _enumPlayTypes eP;
        std::vector<std::vector<int>> moves;
        bool bFresh;
        Said said;
        const char* sWhy;
    };
    const Case kCases[] = {
        {5, 0, {2}, kSingle1, {{2, 4}}, true, {B(8867)}, "single, down 5, a run in"},
        {5, 0, {2}, kSingle, {{2, 3}}, true, {B(8863)}, "single, down 5, no run"},
        {1, 0, {2}, kSingle1, {{2, 4}}, true, {B(8865)}, "single ties it"},
        {3, 0, {1, 2}, kDouble2, {{2, 4}, {1, 4}}, true, {B(8926)}, "double, from 3 down"},
        {0, 2, {1, 2}, kDouble2, {{2, 4}, {1, 4}}, true, {B(8928)}, "double, now ahead by 4"},
    };
    for (const Case& c : kCases)
    {
        // The home side bats in the bottom of the eighth.
        const OnBaseCase play = {c.iAway, c.iHome, 8, 1, c.runners, c.eP,    kLiner, 49,
                                 kSlider, 12,      1, 1, false,     c.moves, {},     c.sWhy};
        // The quiet-game draw missed.
        Play(play, {_Out(2, 4)}, [this, &c] { Reliever(c.bFresh); });
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
}

TEST_F(OnBase, ATripleAtAParkWithWallsToTalkAboutTriesThemFirst)
{
    struct Case
    {
        int iPark;
        int iLocation;
        bool bLefty;
        bool bPark, bBaseHit;  // the draws
        Said said;
        const char* sWhy;
    };
    const Case kCases[] = {
        {8, 53, false, true, false, {B(7425)}, "park 8, drawn"},
        {8, 53, false, false, true, {B(2269)}, "park 8, then the result"},
        {8, 53, false, false, false, {B(8943)}, "park 8, then the direction"},
        {26, 59, false, true, false, {B(7423)}, "park 26, deep right-centre"},
        {26, 56, true, true, false, {B(8936)}, "park 26, elsewhere"},
        {12, 62, true, true, false, {B(7426)}, "park 12, deep left-centre"},
        {4, 65, false, true, false, {B(7427)}, "park 4, deep right-centre"},
        {3, 57, false, true, false, {B(8941)}, "another park"},
        {3, 46, true, true, false, {B(8935)}, "a lefty down the left-field line"},
        {3, 37, true, true, false, {B(8939)}, "nowhere in particular"},
    };
    for (const Case& c : kCases)
    {
        settings_.iStadium = c.iPark;
        const OnBaseCase play = {0, 0,  3, 0, {},       kTriple, kLiner, c.iLocation,
                                 0, 12, 1, 1, c.bLefty, {},      {},     c.sWhy};
        // The jam's draw (nobody on: no jam), the park's where it has a remark, the result's.
        std::vector<std::function<bool(int)>> draws = {_In(10, 10)};
        const bool bParkRemark = c.iPark == 8 || (c.iPark == 26 && c.iLocation == 59) ||
                                 (c.iPark == 12 && c.iLocation == 62) ||
                                 (c.iPark == 4 && c.iLocation == 65);
        if (bParkRemark)
        {
            draws.push_back(c.bPark ? _In(3, 10) : _Out(3, 10));
        }
        draws.push_back(_OneIn4(c.bBaseHit));
        Play(play, draws);
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
}

TEST_F(OnBase, TheSingleSectionByRunnersCountPitchAndSituation)
{
    // A single in the top half.
    struct Case
    {
        int iAway, iHome, iInning;
        std::initializer_list<int> runners;
        int iLocation, iPitch, iCell, iBalls, iStrikes;
        bool bLefty;
        std::vector<std::vector<int>> moves;
        Said said;
        const char* sWhy;
    };
    const Case kCases[] = {
        {0, 0, 3, {1}, 52, 0, 12, 1, 1, false, {{1, 3}}, {B(8509)}, "first to third"},
        {0, 0, 8, {1}, 52, 0, 12, 1, 1, false, {{1, 3}}, {B(8511)}, "first to third, late, tied"},
        {0, 0, 3, {}, 52, 0, 12, 3, 1, false, {}, {B(8787)}, "a hitter's count"},
        {0, 0, 3, {}, 52, 0, 12, 0, 2, false, {}, {B(8788)}, "no balls, two strikes"},
        {0, 0, 5, {}, 46, kFastball, 12, 0, 0, false, {}, {B(8777)}, "first-pitch fastball, left"},
        {0, 0, 5, {}, 53, kFastball, 12, 2, 0, false, {}, {B(8782)}, "ahead: fastball, right"},
        {0, 0, 3, {}, 53, kFastball, 13, 1, 1, false, {}, {B(8813)}, "righty, column 3, right"},
        {0, 0, 3, {}, 46, kFastball, 11, 1, 1, true, {}, {B(8801)}, "lefty, his column 3"},
        {0, 0, 3, {}, 49, kFastball, 10, 1, 1, true, {}, {B(8818)}, "off the plate, up the middle"},
        {0, 0, 5, {}, 46, kCurve, 12, 0, 0, false, {}, {B(8783), B(8843)}, "curve, then situation"},
        {0, 0, 3, {}, 46, kSlider, 12, 1, 1, false, {}, {B(8797)}, "slider, same side, no more"},
        {0, 0, 3, {}, 46, kChangeup, 12, 1, 1, true, {}, {B(8792)}, "changeup, opposite sides"},
        {0, 0, 5, {}, 24, kFastball, 12, 0, 0, false, {}, {B(8843)}, "infield: leadoff situation"},
        {5, 0, 5, {}, 24, kFastball, 12, 0, 0, false, {}, {}, "infield, leadoff, lead 5: silence"},
        {0, 1, 8, {}, 24, kFastball, 12, 0, 0, false, {}, {B(8849)}, "infield, late, down one"},
        {0, 0, 5, {}, 47, kFastball, 12, 0, 0, false, {}, {B(8843)}, "straightaway left: no side"},
    };
    for (const Case& c : kCases)
    {
        const OnBaseCase play = {c.iAway,  c.iHome,     c.iInning, 0,       c.runners, kSingle,
                                 kLiner,   c.iLocation, c.iPitch,  c.iCell, c.iBalls,  c.iStrikes,
                                 c.bLefty, c.moves,     {},        c.sWhy};
        // The jam's draw, the player's own remark's.
        Play(play, {_In(10, 10), _OneIn4(false)});
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
}

TEST_F(OnBase, ADoubleIsToldByTheInningAndByHandAndDirection)
{
    // The runner from first held at third, in the third inning.
    struct Case
    {
        int iLocation;
        bool bLefty;
        Said said;
        const char* sWhy;
    };
    const Case kCases[] = {
        {46, false, {B(8891)}, "a righty deep to left"},
        {46, true, {B(8892)}, "a lefty deep to left"},
        {59, false, {B(8897)}, "a righty to right-centre"},
        {49, true, {B(8903)}, "short centre is no direction"},
    };
    for (const Case& c : kCases)
    {
        const OnBaseCase play = {0, 0,  3, 0, {1},      kDouble,  kLiner, c.iLocation,
                                 0, 12, 1, 1, c.bLefty, {{1, 3}}, {},     c.sWhy};
        Play(play, {_In(10, 10), _OneIn4(false)});
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
}

// Every draw of these plays misses: the two-in-four, one-in-four and three-in-ten chances.
std::vector<std::function<bool(int)>> _AllMissed()
{
    const auto miss = [](int r) { return r % 4 >= 2 && r % 10 >= 3; };
    return {miss, miss, miss, miss};
}

TEST_F(OnBase, RunsOnTheHitAreToldByTheScoreTheyMakeAndTheRally)
{
    struct Case
    {
        int iAway, iHome, iInning, iHalf;
        std::initializer_list<int> runners;
        _enumPlayTypes eP;
        std::vector<std::vector<int>> moves;
        bool bRally;
        Said said;
        const char* sWhy;
    };
    const Case kCases[] = {
        {0, 0, 1, 0, {2}, kSingle1, {{2, 4}}, false, {B(8855)}, "1-0 in the first"},
        {0, 0, 5, 1, {2}, kSingle1, {{2, 4}}, false, {B(8857)}, "1-0 in the fifth"},
        {0, 0, 9, 1, {2}, kSingle1, {{2, 4}}, false, {B(8860)}, "1-0 to win it in the ninth"},
        {1, 1, 5, 0, {2}, kSingle1, {{2, 4}}, true, {B(8504)}, "a two-out rally"},
        {1, 1, 5, 0, {1}, kSingle1, {{1, 4}}, false, {B(8513)}, "all the way from first"},
        {1, 1, 4, 0, {1, 2}, kSingle2, {{2, 4}, {1, 4}}, false, {B(8861)}, "two in early"},
        {1, 1, 8, 0, {1, 2}, kSingle2, {{2, 4}, {1, 4}}, false, {B(8862)}, "two in late, top half"},
        {0, 0, 9, 1, {2}, kDouble1, {{2, 4}}, false, {B(8919)}, "a double wins a scoreless game"},
        {0, 0, 3, 0, {1, 2}, kDouble2, {{2, 4}, {1, 4}}, false, {B(8920)}, "two-run double, 2-0"},
        {2, 2, 5, 0, {2}, kTriple1, {{2, 4}}, true, {B(8506)}, "a triple in a two-out rally"},
    };
    for (const Case& c : kCases)
    {
        const OnBaseCase play = {c.iAway, c.iHome, c.iInning, c.iHalf, c.runners, c.eP,
                                 kLiner,  49,      kSlider,   12,      1,         1,
                                 false,   c.moves, {},        c.sWhy};
        Play(play, _AllMissed(),
             [&c] { _CommentaryGuru.bPotentialTwoOutRally = c.bRally ? 1 : 0; });
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
}

TEST_F(OnBase, AfterTheSituationTheBatterAndTheInningAreToldThenTheResult)
{
    struct Case
    {
        std::initializer_list<int> runners;
        _enumPlayTypes eP;
        std::vector<std::vector<int>> moves;
        int iOuts;
        int iSteals, iSpeed, iPosition;
        Said said;
        const char* sWhy;
    };
    const Case kCases[] = {
        {{}, kSingle, {}, 0, 20, 90, 7, {B(8846)}, "a base stealer"},
        {{}, kSingle, {}, 0, 10, 90, 7, {}, "fast but no base stealer"},
        {{}, kSingle, {}, 0, 0, 50, 1, {B(8873)}, "the pitcher hits"},
        {{}, kSingle, {}, 1, 0, 50, 7, {B(8874)}, "a one-out single, nothing yet"},
        {{1}, kSingle, {{1, 2}}, 0, 0, 50, 7, {B(8876)}, "runners on, nobody out, scoreless"},
        {{1, 2, 3}, kSingle3, {{3, 4}, {2, 4}, {1, 4}}, 0, 0, 50, 7, {B(2261)}, "three in"},
    };
    for (const Case& c : kCases)
    {
        // An infield single in the third: no count, pitch or situation remark.
        const OnBaseCase play = {0,       0,  3, 0, c.runners, c.eP,    kGrounder, 24,
                                 kSlider, 12, 1, 1, false,     c.moves, {},        c.sWhy};
        Play(play, _AllMissed(),
             [&c]
             {
                 Stats_tDBForm* pStats = Player_applayer[PLAYER_ROLE_BATTER]->pstats;
                 pStats->s8STAT_SB = int8_t(c.iSteals);
                 pStats->s8RUNNING_SPEED = int8_t(c.iSpeed);
                 pStats->s8GEN_POSITION = int8_t(c.iPosition);
                 Game_game.iOuts = c.iOuts;
             });
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
}

// ---- A played half inning ----

// The banks each colour may say: the last play's (the fielders, the runs on an out, out of a jam,
// the sacrifice) and the batter on base's (into a jam, the runs, the count and pitch, the
// situation, the directions, the parks, and the base-hit colour it hands on to).
bool _LastPlayBank(int i)
{
    return (i >= 8178 && i <= 8382) || (i >= 8486 && i <= 8503) || (i >= 8738 && i <= 8743) ||
           (i >= 8755 && i <= 8776);
}
bool _OnBaseBank(int i)
{
    return (i >= 8474 && i <= 8485) || (i >= 8504 && i <= 8514) || (i >= 8746 && i <= 8752) ||
           (i >= 8777 && i <= 8944) || (i >= 7423 && i <= 7427) || (i >= 7488 && i <= 7520) ||
           (i >= 2259 && i <= 2272);
}

// Each out in play starts a between-plays scene, each safe hit the batter's: the last-play remark
// follows only the outs, the batter-on-base remark only the hits, and the box score, the router
// and the commentary hear the inning as the game tells it.
TEST_F(PlayColour, AnInningsOutsAndHitsEachGetTheirOwnColour)
{
    NewGame();
    Score(0, 0, 4, 0);
    settings_.iStadium = 8;
    int iLastPlayHeard = 0;
    int iOnBaseHeard = 0;
    // The remarks made once the scene starts: each must be its kind's.
    auto scene = [&](int iKind, const char* sWhy)
    {
        EndPlay();
        Clear();
        Scene(iKind);
        for (const AudioComment_tPlayRequest& r : s_requests)
        {
            if (r.bClip)
            {
                continue;
            }
            if (iKind == kBatterOnBase)
            {
                EXPECT_TRUE(_OnBaseBank(r.iIndex)) << sWhy << ": bank " << r.iIndex;
                EXPECT_FALSE(_LastPlayBank(r.iIndex)) << sWhy << ": bank " << r.iIndex;
                iOnBaseHeard += 1;
            }
            else
            {
                EXPECT_TRUE(_LastPlayBank(r.iIndex)) << sWhy << ": bank " << r.iIndex;
                EXPECT_FALSE(_OnBaseBank(r.iIndex)) << sWhy << ": bank " << r.iIndex;
                iLastPlayHeard += 1;
            }
        }
        UntilFree();
    };
    auto fielder = [](int iPosition) { return Player_applayer[iPosition - 1]; };
    // The fielder comes up with the ball.
    auto fields = [&](int iPosition, Player_enumCatchType eCatch)
    {
        Player_tPlayer* p = fielder(iPosition);
        p->pctCatchType = eCatch;
        Ball_ballGame.pplayer = p;
        Event_Publish(EVENT_TYPE_catch, iPosition, 0);
    };
    // The next batter up; the outs stay.
    auto next = [&]
    {
        const int iOuts = Game_game.iOuts;
        Player_tPlayer* p = NewPlay();
        Game_game.iOuts = iOuts;
        return p;
    };
    _AudioSrand(11);

    // A first-pitch fastball singled up the middle.
    Player_tPlayer* pFirst = next();
    Hit(kLiner, GEvt_FP_8A);
    Batted(kLiner, GEvt_FP_8A);
    Aud_tCommentary.iLastPitchType = kFastball;
    fields(8, PLAYER_CATCHTYPE_NULL);
    Touch(pFirst, 1);
    scene(kBatterOnBase, "a single");
    Aboard(pFirst, 1);
    pFirst->pbaserunner->eOnBase = BASE_FIRST;

    // A grounder to short: the batter out at first, the runner to second.
    Player_tPlayer* pSecond = next();
    Hit(kGrounder, GEvt_FP_6);
    Batted(kGrounder, GEvt_FP_6);
    fields(6, PLAYER_CATCHTYPE_NULL);
    Event_Publish(EVENT_TYPE_throw, GEvt_k1stBase, 0);
    Aud_tCommentary.eBallThrownToBase = GEvt_k1stBase;
    fields(3, PLAYER_CATCHTYPE_NULL);
    Touch(pFirst, 2);
    Aboard(pFirst, 2);
    pFirst->pbaserunner->eOnBase = BASE_SECOND;
    Out(pSecond, PLAYER_OUTTYPE_FORCE);
    scene(kBetweenPlays, "a grounder's out at first");

    // A fly caught in centre.
    Player_tPlayer* pThird = next();
    Hit(kFly, GEvt_FP_8A);
    Batted(kFly, GEvt_FP_8A);
    Game_game.iOuts += 1;
    pThird->pbaserunner->boolOut = 1;
    fields(8, PLAYER_CATCHTYPE_FLYOUT);
    Event_Publish(EVENT_TYPE_gotOut, pThird->iPosition, PLAYER_OUTTYPE_FLY);
    scene(kBetweenPlays, "a fly out");

    // A double into the left-centre gap: the runner holds at third.
    Player_tPlayer* pFourth = next();
    Hit(kLiner, GEvt_FP_78);
    Batted(kLiner, GEvt_FP_78);
    fields(7, PLAYER_CATCHTYPE_NULL);
    Touch(pFirst, 3);
    Aboard(pFirst, 3);
    pFirst->pbaserunner->eOnBase = BASE_THIRD;
    Touch(pFourth, 1);
    Touch(pFourth, 2);
    scene(kBatterOnBase, "a double");

    // A liner caught by the shortstop ends it.
    Player_tPlayer* pFifth = next();
    Hit(kLiner, GEvt_FP_6);
    Batted(kLiner, GEvt_FP_6, 15.0f);
    Game_game.iOuts += 1;
    pFifth->pbaserunner->boolOut = 1;
    fields(6, PLAYER_CATCHTYPE_FLYOUT);
    Event_Publish(EVENT_TYPE_gotOut, pFifth->iPosition, PLAYER_OUTTYPE_FLY);
    scene(kBetweenPlays, "the third out");

    EXPECT_GE(iLastPlayHeard, 3);
    EXPECT_GE(iOnBaseHeard, 2);
}

// Remarks that take the batter's hand or the pitcher's arm say nothing with the role empty.
TEST_F(OnBase, AnEmptyBatterOrPitcherRoleSaysNothingOfHandOrArm)
{
    // A slider with nobody pitching: on to the leadoff man's situation.
    const OnBaseCase slider = {0,       0,  5, 0, {},    kSingle, kLiner, 46,
                               kSlider, 12, 1, 1, false, {},      {},     "slider"};
    Play(slider, {_In(10, 10), _OneIn4(false)},
         [] { Player_applayer[PLAYER_ROLE_PITCHER] = nullptr; });
    EXPECT_EQ(_Heard(), Said{B(8843)});
    // A double's and a triple's direction with nobody batting.
    for (const _enumPlayTypes eP : {kDouble, kTriple})
    {
        const OnBaseCase hit = {0, 0,  3, 0, {1},   eP,       kLiner, 46,
                                0, 12, 1, 1, false, {{1, 3}}, {},     "a long hit"};
        Play(hit, {_In(10, 10), _OneIn4(false)},
             [] { Player_applayer[PLAYER_ROLE_BATTER] = nullptr; });
        EXPECT_EQ(_Heard(), Said{}) << int(eP);
    }
}

}  // namespace
