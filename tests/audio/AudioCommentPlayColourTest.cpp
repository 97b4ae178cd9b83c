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

Said _Heard()
{
    Said out;
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        out.push_back(r.bClip ? "clip " + std::to_string(r.iIndex) : _Bank(r.iIndex));
    }
    return out;
}

// Seeds the sound's random stream so that its next draws fall in the classes wanted, in order.
void _NextDraws(const std::vector<std::function<bool(int)>>& wanted)
{
    for (uint32_t uSeed = 1; uSeed < 200000; ++uSeed)
    {
        _AudioSrand(uSeed);
        bool bAll = true;
        for (const auto& fn : wanted)
        {
            bAll = bAll && fn(_AudioRand());
        }
        if (bAll)
        {
            _AudioSrand(uSeed);
            return;
        }
    }
    FAIL() << "no seed gives the draws wanted";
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
        GStats_tPlayerStatGatherInfo* pLine = GStats_GetPlayerGameStats(
            Side() == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam,
            Player_applayer[PLAYER_ROLE_PITCHER]->pstats);
        ASSERT_NE(pLine, nullptr);
        pLine->nPSTAT_GS = bFresh ? 0 : 1;
        pLine->nFSTAT_PA = bFresh ? 1 : 12;
    }
};

// ---- Last play ----

struct LastPlayCase
{
    const char* sWhy;
    std::initializer_list<int> runners;
    int iHitType, iLocation;
    float fSpeed;
    int iHolder;  // role of the first fielder to hold the ball, -1 nobody
    // The outs of the play: {who (0 batter, else the runner from that base), kind, base}.
    std::vector<std::vector<int>> outs;
    std::vector<std::vector<int>> moves;  // {from, to}
    Said said;
};

TEST_F(PlayColour, TheLastPlayIsColouredByItsFielderRunnersAndRuns)
{
    const LastPlayCase kCases[] = {
        // A fly or liner caught for the out.
        {"a shortstop's soft liner at 56D", {}, GEvt_kHTLiner, 31, 5.0f, 5, {{0, 0, 1}}, {},
         {_Bank(8258)}},
        {"a shortstop's hard liner at 56D", {}, GEvt_kHTLiner, 31, 15.0f, 5, {{0, 0, 1}}, {},
         {_Bank(8180)}},
        {"a shortstop's hard liner anywhere", {}, GEvt_kHTLiner, 40, 15.0f, 5, {{0, 0, 1}}, {},
         {_Bank(8180)}},
        {"a shortstop's soft liner out of his area", {}, GEvt_kHTLiner, 40, 5.0f, 5, {{0, 0, 1}},
         {}, {}},
        {"a pitcher's hard liner at the mound", {}, GEvt_kHTLiner, 14, 15.0f, 0, {{0, 0, 1}}, {},
         {_Bank(8182)}},
        {"a pitcher's pop away from the mound", {}, GEvt_kHTPopFly, 24, 5.0f, 0, {{0, 0, 1}}, {},
         {}},
        {"a catcher's pop by the plate", {}, GEvt_kHTPopFly, 3, 5.0f, 1, {{0, 0, 1}}, {},
         {_Bank(8261)}},
        {"a catcher's liner", {}, GEvt_kHTLiner, 3, 15.0f, 1, {{0, 0, 1}}, {}, {}},
        {"right at the left fielder", {}, GEvt_kHTLiner, 47, 5.0f, 6, {{0, 0, 1}}, {},
         {_Bank(8237)}},
        {"an outfielder's hard liner", {}, GEvt_kHTLiner, 47, 15.0f, 6, {{0, 0, 1}}, {}, {}},
        {"left fielder at the left-centre wall", {}, GEvt_kHTFlyball, 62, 5.0f, 6, {{0, 0, 1}},
         {}, {_Bank(8208)}},
        {"centre fielder in the right-centre gap", {}, GEvt_kHTFlyball, 51, 5.0f, 7,
         {{0, 0, 1}}, {}, {_Bank(8219)}},
        {"a pop caught in foul ground is not looked back on", {}, GEvt_kHTPopFly, 86, 5.0f, 8,
         {{0, 0, 1}}, {}, {}},
        {"nobody held the ball", {}, GEvt_kHTFlyball, 49, 5.0f, -1, {{0, 0, 1}}, {}, {}},
        {"a diving catch is left to its replay", {}, GEvt_kHTFlyball, 49, 5.0f, 7, {{0, 0, 1}},
         {}, {}},
        // A run on the out.
        {"a run on a one-out grounder to short", {3}, GEvt_kHTGrounder, 24, 5.0f, 5,
         {{0, 1, 1}}, {{3, 4}}, {_Bank(8379)}},
        {"a run on a one-out grounder to the pitcher", {3}, GEvt_kHTGrounder, 14, 5.0f, 0,
         {{0, 1, 1}}, {{3, 4}}, {_Bank(8381)}},
        {"a run on a one-out fly", {3}, GEvt_kHTFlyball, 49, 5.0f, 7, {{0, 0, 1}}, {{3, 4}}, {}},
        {"a runner held at third", {3}, GEvt_kHTGrounder, 24, 5.0f, 5, {{0, 1, 1}}, {}, {}},
        // Grounders: the lead runner, the force with a runner to third, the out at first.
        {"the lead runner forced at third by the third baseman", {1, 2}, GEvt_kHTGrounder, 22,
         5.0f, 4, {{2, 1, 3}}, {{1, 2}}, {_Bank(8315)}},
        {"the lead runner forced at home by the catcher", {1, 2, 3}, GEvt_kHTGrounder, 3, 5.0f,
         1, {{3, 1, 4}}, {{1, 2}, {2, 3}}, {_Bank(8325)}},
        {"the force at second, a runner to third", {1, 2}, GEvt_kHTGrounder, 24, 5.0f, 5,
         {{1, 1, 2}}, {{2, 3}}, {_Bank(8300)}},
        {"the out at first, both runners up", {1, 2}, GEvt_kHTGrounder, 27, 5.0f, 3, {{0, 1, 1}},
         {{1, 2}, {2, 3}}, {_Bank(8291)}},
        {"the out at first, first to third", {1}, GEvt_kHTGrounder, 24, 5.0f, 5, {{0, 1, 1}},
         {{1, 3}}, {_Bank(8283)}},
        {"the out at first, first to second", {1}, GEvt_kHTGrounder, 14, 5.0f, 0, {{0, 1, 1}},
         {{1, 2}}, {_Bank(8280)}},
        {"the out at first, nobody moved", {}, GEvt_kHTGrounder, 24, 5.0f, 5, {{0, 1, 1}}, {},
         {}},
        {"an outfielder holding a grounder first", {1}, GEvt_kHTGrounder, 49, 5.0f, 7,
         {{0, 1, 1}}, {{1, 2}}, {}},
        // Sacrifice bunts.
        {"a sacrifice moves the runner up", {1}, GEvt_kHTBunt, 14, 5.0f, 0, {{0, 1, 1}},
         {{1, 2}}, {_Bank(8738)}},
        {"a sacrifice moves both runners up", {1, 2}, GEvt_kHTBunt, 14, 5.0f, 0, {{0, 1, 1}},
         {{1, 2}, {2, 3}}, {_Bank(8740)}},
        {"a bunt thrown out with nobody on", {}, GEvt_kHTBunt, 14, 5.0f, 0, {{0, 1, 1}}, {},
         {_Bank(8763)}},
        {"the lead runner forced at second", {1}, GEvt_kHTBunt, 14, 5.0f, 0, {{1, 1, 2}}, {},
         {_Bank(8755)}},
        {"the lead runner out at third", {1, 2}, GEvt_kHTBunt, 13, 5.0f, 4, {{2, 1, 3}},
         {{1, 2}}, {_Bank(8756)}},
        {"a runner from third out at home", {1, 3}, GEvt_kHTBunt, 2, 5.0f, 1, {{3, 2, 4}},
         {{1, 2}}, {_Bank(8769)}},
        {"a bunt popped up with a runner on", {1}, GEvt_kHTBunt, 2, 5.0f, 1, {{0, 0, 0}}, {},
         {_Bank(8771)}},
        {"a bunt popped up with nobody on", {}, GEvt_kHTBunt, 2, 5.0f, 1, {{0, 0, 0}}, {},
         {_Bank(8776)}},
        {"a bunt popped up and a runner doubled off", {1}, GEvt_kHTBunt, 2, 5.0f, 1,
         {{0, 0, 0}, {1, 2, 1}}, {}, {_Bank(8772)}},
        {"a triple play on a bunt", {1, 2}, GEvt_kHTBunt, 14, 5.0f, 0,
         {{2, 1, 3}, {1, 1, 2}, {0, 1, 1}}, {}, {_Bank(8768)}},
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
        for (const std::vector<int>& m : c.moves)
        {
            Moves(m[0], m[1]);
        }
        for (const std::vector<int>& o : c.outs)
        {
            Retired(o[0], o[1], o[2]);
        }
        EndPlay();
        // The jam remark asked first stays out of the way.
        _NextDraws({_Out(3, 10)});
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
        Batted(GEvt_kHTBunt, 2);
        AudioComment_PlayerHoldBall(PLAYER_ROLE_CATCHER);
        Aud_tCommentary.iStolenBaseAttempt = iAttempt;
        Moves(1, 2);
        Retired(3, 2, 4);
        Scene(kBetweenPlays);
        EXPECT_EQ(_Heard(), Said{_Bank(iAttempt == 4 ? 8770 : 8769)}) << "attempt " << iAttempt;
    }
}

// The catch events name the fielder whose play is looked back on: the first to hold the ball
// since the pitcher took the mound.
TEST_F(PlayColour, TheFirstFielderToHoldTheBallIsTheOneRemarkedOn)
{
    NewPlay({1, 2});
    Batted(GEvt_kHTGrounder, 27);
    Event_Publish(EVENT_TYPE_catch, PLAYER_ROLE_SECONDBASE + 1, 0);
    Event_Publish(EVENT_TYPE_catch, PLAYER_ROLE_FIRSTBASE + 1, 0);
    EXPECT_EQ(_CommentaryGuru.LastPlay.pDefensivePlayer, Player_applayer[PLAYER_ROLE_SECONDBASE]);
    Moves(1, 2);
    Moves(2, 3);
    Retired(0, 1, 1);
    _NextDraws({_Out(3, 10)});
    Clear();
    Scene(kBetweenPlays);
    EXPECT_EQ(_Heard(), Said{_Bank(8291)});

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
        const char* sWhy;
        int iAway, iHome, iInning, iHalf;
        std::initializer_list<int> runners;
        int iOuts;
        int iInto, iOutOf;  // the banks; 0 none (both answer 0)
    };
    const Case kCases[] = {
        {"two on early, the batting side behind", 2, 0, 3, 1, {1, 2}, 1, 8474, 8486},
        {"loaded early, tied", 1, 1, 5, 0, {1, 2, 3}, 2, 8477, 8490},
        {"two on early, the batting side ahead by 3", 3, 0, 6, 0, {2, 3}, 3, 8478, 8494},
        {"loaded in the eighth, tied", 0, 0, 8, 0, {1, 2, 3}, 3, 8483, 8500},
        {"two on late, the batting side behind", 0, 3, 9, 0, {1, 3}, 1, 8480, 8495},
        {"loaded late, the batting side ahead", 0, 1, 7, 1, {1, 2, 3}, 2, 8485, 8502},
        {"one on is no jam", 0, 0, 4, 0, {2}, 1, 0, 0},
        {"the lead past 3", 4, 0, 4, 0, {1, 2}, 1, 0, 0},
    };
    for (const Case& c : kCases)
    {
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, c.iHalf);
        NewPlay(c.runners);
        Game_game.iOuts = c.iOuts;
        _NextDraws({_In(3, 10)});
        EXPECT_EQ(_colorPitcherIntoJam(), c.iInto != 0 ? 1 : 0) << c.sWhy;
        _NextDraws({_In(3, 10)});
        EXPECT_EQ(_colorPitcherOuttaJam(), c.iOutOf != 0 ? 1 : 0) << c.sWhy;
        const Said said = c.iInto != 0 ? Said{_Bank(c.iInto), _Bank(c.iOutOf)} : Said{};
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
    _NextDraws({_Out(3, 10), _In(3, 10)});
    EXPECT_EQ(_colorPitcherIntoJam(), 0);
    Game_game.iOuts = 0;
    EXPECT_EQ(_colorPitcherOuttaJam(), 1);
    EXPECT_EQ(_Heard(), Said{});
    Moves(3, 4);
    _NextDraws({_In(3, 10)});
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
        Batted(GEvt_kHTFlyball, 49);
        AudioComment_PlayerHoldBall(PLAYER_ROLE_CENTERFIELD);
        Game_game.iOuts = 2;
        Retired(0, 0, 1);
        _NextDraws({bDraw ? _In(3, 10) : _Out(3, 10)});
        Clear();
        Scene(kBetweenPlays);
        EXPECT_EQ(_Heard(), Said{_Bank(bDraw ? 8500 : 8215)}) << (bDraw ? "drawn" : "not drawn");
    }
}

// ---- Batter on base ----

struct OnBaseCase
{
    const char* sWhy;
    int iAway, iHome, iInning, iHalf;
    std::initializer_list<int> runners;  // as the pitcher took the mound
    _enumPlayTypes eP;
    int iHitType, iLocation;
    int iPitchType, iCell, iBalls, iStrikes;
    bool bLefty;
    std::vector<std::vector<int>> moves;  // {from, to}
    Said said;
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
        const int iBases = c.eP >= AudioComment_kPlayTypeTriple   ? 3
                           : c.eP >= AudioComment_kPlayTypeDouble ? 2
                                                                  : 1;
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
        _NextDraws(draws);
        Clear();
        AudioComment_colorBaseRunnerOnBase();
    }
};

TEST_F(OnBase, AGroundRuleDoubleOrABuntSingleIsToldByTheRunners)
{
    const OnBaseCase kCases[] = {
        {"ground-rule double, bases empty", 0, 0, 3, 0, {}, AudioComment_kPlayTypeDouble,
         GEvt_kHTFlyball, 60, 0, 12, 0, 0, false, {}, {_Bank(8904)}},
        {"ground-rule double, first alone occupied", 0, 0, 3, 0, {1},
         AudioComment_kPlayTypeDouble, GEvt_kHTFlyball, 60, 0, 12, 0, 0, false, {},
         {_Bank(8905)}},
        {"ground-rule double, a runner on second", 0, 0, 3, 0, {2},
         AudioComment_kPlayTypeDouble, GEvt_kHTFlyball, 60, 0, 12, 0, 0, false, {},
         {_Bank(8906)}},
        {"ground-rule double, two on", 0, 0, 3, 0, {1, 3}, AudioComment_kPlayTypeDouble,
         GEvt_kHTFlyball, 60, 0, 12, 0, 0, false, {}, {_Bank(8906)}},
        {"bunt single, nobody on", 0, 0, 3, 0, {}, AudioComment_kPlayTypeSingle, GEvt_kHTBunt, 14,
         0, 12, 0, 0, false, {}, {_Bank(8746)}},
        {"bunt single, the runner held at third", 0, 0, 3, 0, {3}, AudioComment_kPlayTypeSingle,
         GEvt_kHTBunt, 14, 0, 12, 0, 0, false, {}, {_Bank(8748)}},
        {"bunt single moving a runner up", 0, 0, 3, 0, {1}, AudioComment_kPlayTypeSingle,
         GEvt_kHTBunt, 14, 0, 12, 0, 0, false, {{1, 2}}, {_Bank(8747)}},
        {"bunt single, a run in", 0, 0, 3, 0, {3}, AudioComment_kPlayTypeSingleRunScoring,
         GEvt_kHTBunt, 14, 0, 12, 0, 0, false, {{3, 4}}, {}},
    };
    for (const OnBaseCase& c : kCases)
    {
        const bool bGroundRule = std::string(c.sWhy).find("ground-rule") != std::string::npos;
        Play(c, {}, [bGroundRule] { _CommentaryGuru.HitGuru.bGroundRuleDouble = bGroundRule; });
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
    // Said once the play's end remark is not already made.
    NewPlay();
    Batted(GEvt_kHTBunt, 14);
    _CommentaryGuru.HitGuru.bCommentEndOfPlayComment = 1;
    AudioComment_colorBaseRunnerOnBase();
    EXPECT_EQ(_Heard(), Said{});
}

TEST_F(OnBase, ALateHitOffAFreshRelieverIsToldByTheRunsAndTheScore)
{
    struct Case
    {
        const char* sWhy;
        int iAway, iHome;
        std::initializer_list<int> runners;
        _enumPlayTypes eP;
        std::vector<std::vector<int>> moves;
        bool bFresh;
        Said said;
    };
    const Case kCases[] = {
        {"single, down 5, a run in", 5, 0, {2}, AudioComment_kPlayTypeSingleRunScoring, {{2, 4}},
         true, {_Bank(8867)}},
        {"single, down 5, no run", 5, 0, {2}, AudioComment_kPlayTypeSingle, {{2, 3}}, true,
         {_Bank(8863)}},
        {"single ties it", 1, 0, {2}, AudioComment_kPlayTypeSingleRunScoring, {{2, 4}}, true,
         {_Bank(8865)}},
        {"double, down 3 before two runs", 3, 0, {1, 2}, AudioComment_kPlayTypeDouble2RunScoring,
         {{2, 4}, {1, 4}}, true, {_Bank(8926)}},
        {"double, now ahead by 4", 0, 2, {1, 2}, AudioComment_kPlayTypeDouble2RunScoring,
         {{2, 4}, {1, 4}}, true, {_Bank(8928)}},
    };
    for (const Case& c : kCases)
    {
        // The home side bats in the bottom of the eighth.
        const OnBaseCase play = {c.sWhy, c.iAway, c.iHome, 8, 1, c.runners, c.eP, GEvt_kHTLiner,
                                 49, GEvt_kPTSlider, 12, 1, 1, false, c.moves, {}};
        // The quiet-game draw missed.
        Play(play, {_Out(2, 4)}, [this, &c] { Reliever(c.bFresh); });
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
}

TEST_F(OnBase, ATripleAtAParkWithWallsToTalkAboutTriesThemFirst)
{
    struct Case
    {
        const char* sWhy;
        int iPark;
        int iLocation;
        bool bLefty;
        bool bPark, bBaseHit;  // the draws
        Said said;
    };
    const Case kCases[] = {
        {"park 8, drawn", 8, 53, false, true, false, {_Bank(7425)}},
        {"park 8, then the result", 8, 53, false, false, true, {_Bank(2269)}},
        {"park 8, then the direction", 8, 53, false, false, false, {_Bank(8943)}},
        {"park 26, deep right-centre", 26, 59, false, true, false, {_Bank(7423)}},
        {"park 26, elsewhere", 26, 56, true, true, false, {_Bank(8936)}},
        {"park 12, deep left-centre", 12, 62, true, true, false, {_Bank(7426)}},
        {"park 4, deep right-centre", 4, 65, false, true, false, {_Bank(7427)}},
        {"another park", 3, 57, false, true, false, {_Bank(8941)}},
        {"a lefty down the left-field line", 3, 46, true, true, false, {_Bank(8935)}},
        {"nowhere in particular", 3, 37, true, true, false, {_Bank(8939)}},
    };
    for (const Case& c : kCases)
    {
        settings_.iStadium = c.iPark;
        const OnBaseCase play = {c.sWhy, 0, 0, 3, 0, {}, AudioComment_kPlayTypeTriple,
                                 GEvt_kHTLiner, c.iLocation, 0, 12, 1, 1, c.bLefty, {}, {}};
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
    const auto single = AudioComment_kPlayTypeSingle;
    const auto liner = GEvt_kHTLiner;
    const OnBaseCase kCases[] = {
        {"first to third", 0, 0, 3, 0, {1}, single, liner, 52, 0, 12, 1, 1, false, {{1, 3}},
         {_Bank(8509)}},
        {"first to third late, tied", 0, 0, 8, 0, {1}, single, liner, 52, 0, 12, 1, 1, false,
         {{1, 3}}, {_Bank(8511)}},
        {"a hitter's count", 0, 0, 3, 0, {}, single, liner, 52, 0, 12, 3, 1, false, {},
         {_Bank(8787)}},
        {"down no balls and two strikes", 0, 0, 3, 0, {}, single, liner, 52, 0, 12, 0, 2, false,
         {}, {_Bank(8788)}},
        {"a first-pitch fastball to left", 0, 0, 5, 0, {}, single, liner, 46, GEvt_kPTFastball,
         12, 0, 0, false, {}, {_Bank(8777)}},
        {"a fastball ahead in the count to right", 0, 0, 5, 0, {}, single, liner, 53,
         GEvt_kPTFastball, 12, 2, 0, false, {}, {_Bank(8782)}},
        {"a righty's fastball in column 3 to right", 0, 0, 3, 0, {}, single, liner, 53,
         GEvt_kPTFastball, 13, 1, 1, false, {}, {_Bank(8813)}},
        {"a lefty's fastball in column 3 as he sees it, to left", 0, 0, 3, 0, {}, single, liner,
         46,
         GEvt_kPTFastball, 11, 1, 1, true, {}, {_Bank(8801)}},
        {"a fastball off the plate up the middle", 0, 0, 3, 0, {}, single, liner, 49,
         GEvt_kPTFastball, 10, 1, 1, true, {}, {_Bank(8818)}},
        {"a first-pitch curve, then the leadoff man's situation", 0, 0, 5, 0, {}, single, liner,
         46, GEvt_kPTCurveball, 12, 0, 0, false, {}, {_Bank(8783), _Bank(8843)}},
        {"a slider, same side, then nothing more", 0, 0, 3, 0, {}, single, liner, 46,
         GEvt_kPTSlider, 12, 1, 1, false, {}, {_Bank(8797)}},
        {"a changeup, opposite sides", 0, 0, 3, 0, {}, single, liner, 46, GEvt_kPTChangeup, 12,
         1, 1, true, {}, {_Bank(8792)}},
        {"an infield single: the leadoff man's situation", 0, 0, 5, 0, {}, single, liner, 24,
         GEvt_kPTFastball, 12, 0, 0, false, {}, {_Bank(8843)}},
        {"an infield single, leadoff, the lead 5: silence", 5, 0, 5, 0, {}, single, liner, 24,
         GEvt_kPTFastball, 12, 0, 0, false, {}, {}},
        {"an infield single, late leadoff, down one", 0, 1, 8, 0, {}, single, liner, 24,
         GEvt_kPTFastball, 12, 0, 0, false, {}, {_Bank(8849)}},
        {"straightaway left is no side: the leadoff man's situation", 0, 0, 5, 0, {}, single,
         liner, 47, GEvt_kPTFastball, 12, 0, 0, false, {}, {_Bank(8843)}},
    };
    for (const OnBaseCase& c : kCases)
    {
        // The jam's draw, the player's own remark's.
        Play(c, {_In(10, 10), _OneIn4(false)});
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
}

TEST_F(OnBase, ADoubleIsToldByTheInningAndByHandAndDirection)
{
    const auto dbl = AudioComment_kPlayTypeDouble;
    const auto liner = GEvt_kHTLiner;
    const OnBaseCase kCases[] = {
        {"a righty deep to left", 0, 0, 3, 0, {1}, dbl, liner, 46, 0, 12, 1, 1, false, {{1, 3}},
         {_Bank(8891)}},
        {"a lefty deep to left", 0, 0, 3, 0, {1}, dbl, liner, 46, 0, 12, 1, 1, true, {{1, 3}},
         {_Bank(8892)}},
        {"a righty to right-centre", 0, 0, 3, 0, {1}, dbl, liner, 59, 0, 12, 1, 1, false,
         {{1, 3}}, {_Bank(8897)}},
        {"short centre is no direction", 0, 0, 3, 0, {1}, dbl, liner, 49, 0, 12, 1, 1, true,
         {{1, 3}}, {_Bank(8903)}},
    };
    for (const OnBaseCase& c : kCases)
    {
        Play(c, {_In(10, 10), _OneIn4(false)});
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
        const char* sWhy;
        int iAway, iHome, iInning, iHalf;
        std::initializer_list<int> runners;
        _enumPlayTypes eP;
        std::vector<std::vector<int>> moves;
        bool bRally;
        Said said;
    };
    const auto one = AudioComment_kPlayTypeSingleRunScoring;
    const Case kCases[] = {
        {"1-0 in the first", 0, 0, 1, 0, {2}, one, {{2, 4}}, false, {_Bank(8855)}},
        {"1-0 in the fifth", 0, 0, 5, 1, {2}, one, {{2, 4}}, false, {_Bank(8857)}},
        {"1-0 to win it in the ninth", 0, 0, 9, 1, {2}, one, {{2, 4}}, false, {_Bank(8860)}},
        {"a two-out rally", 1, 1, 5, 0, {2}, one, {{2, 4}}, true, {_Bank(8504)}},
        {"all the way from first", 1, 1, 5, 0, {1}, one, {{1, 4}}, false, {_Bank(8513)}},
        {"two in early", 1, 1, 4, 0, {1, 2}, AudioComment_kPlayTypeSingle2RunScoring,
         {{2, 4}, {1, 4}}, false, {_Bank(8861)}},
        {"two in late, top half", 1, 1, 8, 0, {1, 2}, AudioComment_kPlayTypeSingle2RunScoring,
         {{2, 4}, {1, 4}}, false, {_Bank(8862)}},
        {"a double wins a scoreless game", 0, 0, 9, 1, {2}, AudioComment_kPlayTypeDoubleRunScoring,
         {{2, 4}}, false, {_Bank(8919)}},
        {"a two-run double breaks a scoreless tie", 0, 0, 3, 0, {1, 2},
         AudioComment_kPlayTypeDouble2RunScoring, {{2, 4}, {1, 4}}, false, {_Bank(8920)}},
        {"a triple in a two-out rally", 2, 2, 5, 0, {2}, AudioComment_kPlayTypeTripleRunScoring,
         {{2, 4}}, true, {_Bank(8506)}},
    };
    for (const Case& c : kCases)
    {
        const OnBaseCase play = {c.sWhy, c.iAway, c.iHome, c.iInning, c.iHalf, c.runners, c.eP,
                                 GEvt_kHTLiner, 49, GEvt_kPTSlider, 12, 1, 1, false, c.moves, {}};
        Play(play, _AllMissed(),
             [&c] { _CommentaryGuru.bPotentialTwoOutRally = c.bRally ? 1 : 0; });
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
    }
}

TEST_F(OnBase, AfterTheSituationTheBatterAndTheInningAreToldThenTheResult)
{
    struct Case
    {
        const char* sWhy;
        std::initializer_list<int> runners;
        _enumPlayTypes eP;
        std::vector<std::vector<int>> moves;
        int iOuts;
        int iSteals, iSpeed, iPosition;
        Said said;
    };
    const auto single = AudioComment_kPlayTypeSingle;
    const Case kCases[] = {
        {"a base stealer", {}, single, {}, 0, 20, 90, 7, {_Bank(8846)}},
        {"fast but no base stealer", {}, single, {}, 0, 10, 90, 7, {}},
        {"the pitcher hits", {}, single, {}, 0, 0, 50, 1, {_Bank(8873)}},
        {"a one-out single, nothing yet", {}, single, {}, 1, 0, 50, 7, {_Bank(8874)}},
        {"runners on, nobody out, scoreless", {1}, single, {{1, 2}}, 0, 0, 50, 7, {_Bank(8876)}},
        {"three in: the result", {1, 2, 3}, AudioComment_kPlayTypeSingle3RunScoring,
         {{3, 4}, {2, 4}, {1, 4}}, 0, 0, 50, 7, {_Bank(2261)}},
    };
    for (const Case& c : kCases)
    {
        // An infield single in the third: no count, pitch or situation remark.
        const OnBaseCase play = {c.sWhy, 0, 0, 3, 0, c.runners, c.eP, GEvt_kHTGrounder, 24,
                                 GEvt_kPTSlider, 12, 1, 1, false, c.moves, {}};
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
    Hit(GEvt_kHTLiner, GEvt_FP_8A);
    Batted(GEvt_kHTLiner, GEvt_FP_8A);
    Aud_tCommentary.iLastPitchType = GEvt_kPTFastball;
    fields(8, PLAYER_CATCHTYPE_NULL);
    Touch(pFirst, 1);
    scene(kBatterOnBase, "a single");
    Aboard(pFirst, 1);
    pFirst->pbaserunner->eOnBase = BASE_FIRST;

    // A grounder to short: the batter out at first, the runner to second.
    Player_tPlayer* pSecond = next();
    Hit(GEvt_kHTGrounder, GEvt_FP_6);
    Batted(GEvt_kHTGrounder, GEvt_FP_6);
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
    Hit(GEvt_kHTFlyball, GEvt_FP_8A);
    Batted(GEvt_kHTFlyball, GEvt_FP_8A);
    Game_game.iOuts += 1;
    pThird->pbaserunner->boolOut = 1;
    fields(8, PLAYER_CATCHTYPE_FLYOUT);
    Event_Publish(EVENT_TYPE_gotOut, pThird->iPosition, PLAYER_OUTTYPE_FLY);
    scene(kBetweenPlays, "a fly out");

    // A double into the left-centre gap: the runner holds at third.
    Player_tPlayer* pFourth = next();
    Hit(GEvt_kHTLiner, GEvt_FP_78);
    Batted(GEvt_kHTLiner, GEvt_FP_78);
    fields(7, PLAYER_CATCHTYPE_NULL);
    Touch(pFirst, 3);
    Aboard(pFirst, 3);
    pFirst->pbaserunner->eOnBase = BASE_THIRD;
    Touch(pFourth, 1);
    Touch(pFourth, 2);
    scene(kBatterOnBase, "a double");

    // A liner caught by the shortstop ends it.
    Player_tPlayer* pFifth = next();
    Hit(GEvt_kHTLiner, GEvt_FP_6);
    Batted(GEvt_kHTLiner, GEvt_FP_6, 15.0f);
    Game_game.iOuts += 1;
    pFifth->pbaserunner->boolOut = 1;
    fields(6, PLAYER_CATCHTYPE_FLYOUT);
    Event_Publish(EVENT_TYPE_gotOut, pFifth->iPosition, PLAYER_OUTTYPE_FLY);
    scene(kBetweenPlays, "the third out");

    EXPECT_GE(iLastPlayHeard, 3);
    EXPECT_GE(iOnBaseHeard, 2);
}

}  // namespace
