// The running game's calls over the situation fixture: steals from the break to the result,
// pick-offs, throw calls, tag outs, safe calls, force outs and double plays, driven through the
// router's events as the game publishes them where the road matters.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/anim/Char.h"
#include "src/anim/MotionEnums.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "tests/audio/CommentSituationKit.h"

namespace
{

using Said = std::vector<std::string>;

// The kind of sound goes into the text along with its number, so a bank and a clip with the same
// number never compare equal, and a failed list prints readably.
std::string _Bank(int iBank)
{
    return "bank " + std::to_string(iBank);
}
std::string _Clip(int iClip)
{
    return "clip " + std::to_string(iClip);
}

// Keeps the order of the requests and their indices only. The type, the delay and the clip said in
// front are dropped, so tests that care about those read s_requests directly.
Said _Heard()
{
    Said out;
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        out.push_back(r.bClip ? _Clip(r.iIndex) : _Bank(r.iIndex));
    }
    return out;
}

// Bases count from 1 for first to 4 for home, one above the array index. The 0 that some tables
// use for "no throw" must not come in here, as it would read before the array.
Vector3_tVector _Base(int iBase)
{
    return AudioComment_avBasePositions[iBase - 1];
}

// A point iFeet from the base towards the mound.
Vector3_tVector _Off(int iBase, float fFeet)
{
    Vector3_tVector v = _Base(iBase);
    const float fLength = std::sqrt(v.fX * v.fX + v.fY * v.fY);
    if (fLength > 0.0f)
    {
        // Scales the base's own vector, so the point moves along the line from the base to the
        // origin. For a base 90 from the origin, 30 gives the factor 60/90; 120 gives -30/90, a
        // point beyond the origin but still 120 from the base.
        const float fToMound = (fLength - fFeet) / fLength;
        v.fX *= fToMound;
        v.fY *= fToMound;
    }
    else
    {
        // A base at the origin has no direction to scale, so the point goes out on the diagonal.
        // Each component is the distance times the root of one half, which makes the whole vector
        // fFeet long.
        v.fX = v.fY = fFeet * 0.70710678f;
    }
    return v;
}

// The tests share one pattern: NewPlay builds the situation, the helpers move runners, ball and
// fielders, Clear drops the calls made on the way, and then one event or direct call is judged by
// what _Heard returns. The helpers write the game's globals, so each scene needs its own NewPlay.
class RunningCalls : public CommentSituationTest
{
protected:
    void SetUp() override
    {
        CommentSituationTest::SetUp();
        // Fixed before the first play, because the tables below speak of the seventh, eighth and
        // ninth innings.
        settings_.iGameLength = 9;
        NewPlay();
    }

    // A batter up, the defense in its roles, the ball handed to the pitcher, nothing heard yet.
    Player_tPlayer* NewPlay(std::initializer_list<int> runners = {})
    {
        // A test that wants another number of outs has to set it after NewPlay, since this line
        // would wipe it.
        Game_game.iOuts = 0;
        Player_tPlayer* pBatter = Up();
        Field();
        // The runners are placed only once Up has supplied the batter they are built from.
        Runners(pBatter, runners);
        Ball_ballGame.pplayer = nullptr;
        OnMound();
        // Wipes whatever the set-up calls above left in the commentary state. The thrown-to base
        // is then set by hand, so it has to come after this reset.
        Aud_tCommentary = Aud_tCommentaryType{};
        Aud_tCommentary.eBallThrownToBase = GEvt_kAtBat;
        // Comes last, so that calls caused by bringing up the batter, the runners or the pitcher
        // never count as heard in a test.
        Clear();
        return pBatter;
    }

    // The defense in its fielding roles: position p plays role p - 1.
    void Field()
    {
        Team_tTeam& team = *Team_pteamDefense;
        for (int i = 0; i < team.iRosterSize; ++i)
        {
            Player_tPlayer* p = team.applayerRoster[i];
            // Only positions 1 to 9 may become slots 0 to 8; another value would index outside the
            // defense. If two men on the roster share a position, the later one takes the slot.
            if (p->iPosition >= 1 && p->iPosition <= 9)
            {
                p->iRole = Player_enumRole(p->iPosition - 1);
                Player_applayer[p->iRole] = p;
            }
        }
    }
    static Player_tPlayer* Fielder(int iPosition)
    {
        // The reverse of Field's mapping, so it is good only after Field has run: position 6 reads
        // slot 5.
        return Player_applayer[iPosition - 1];
    }
    static Player_tPlayer* Runner(int iBase)
    {
        // The slots after the batter's belong to the bases, so Runner(1) is the slot right behind
        // his. Running does not move a man to another slot: the runner from first is still
        // Runner(1) while he heads for second.
        return Player_applayer[PLAYER_ROLE_BATTER + iBase];
    }
    // The fielder at that point with the ball.
    static void Holds(int iPosition, const Vector3_tVector& at)
    {
        Player_tPlayer* p = Fielder(iPosition);
        // The fielder, the ball and the ball's distance from home are moved together, so they
        // agree. A test that wants the ball away from its holder overwrites the ball's position
        // after this call.
        p->pcharacter->vectorPosition = at;
        Ball_ballGame.pplayer = p;
        Ball_ballGame.vectorPosition = at;
        Ball_ballGame.fXYDistanceFromHome = std::sqrt(at.fX * at.fX + at.fY * at.fY);
    }
    // The runner off his base, running for iTarget.
    static void Running(Player_tPlayer* p, int iTarget)
    {
        p->pcharacter->iState = CHAR_STATE_BASERUN;
        // Clearing the base is what makes him count as between bases. His previous base is left
        // alone.
        p->pbaserunner->eOnBase = BASE_NULL;
        p->pbaserunner->eRunTargetBase = Base_enumBase(iTarget);
    }
    // A throw in play (the ball is then live); a throw before the pitch keeps its state.
    static void Throw(int iBase, int iAnimation = 0)
    {
        // Published before the state changes, so listeners still see the state in which the ball
        // was thrown. A pick-off throw in the set state or a throw during the pitch leaves the
        // state as it was.
        Event_Publish(EVENT_TYPE_throw, iBase, iAnimation);
        if (Game_game.iState == GAME_STATE_HITONGROUND || Game_game.iState == GAME_STATE_FIELDED)
        {
            Game_game.iState = GAME_STATE_THROWN;
        }
    }
    static void Steal(Player_tPlayer* p, int iBase)
    {
        // The state has to be set before the break is published. Only the event goes out: the
        // runner still stands on his base until the test also calls Running.
        Game_game.iState = GAME_STATE_PITCH;
        Event_Publish(EVENT_TYPE_runTo, p->iPosition, iBase);
    }
    // The touch as the game tells it: at once, and to the audio a few frames later.
    static void Arrives(Player_tPlayer* p, int iBase)
    {
        // Both events go out back to back, with no frames run in between, so the calls can be
        // checked right after this returns.
        Event_Publish(EVENT_TYPE_touchBase, p->iPosition, iBase);
        Event_Publish(EVENT_TYPE_AudiotouchBase, p->iPosition, iBase);
    }
    // A ground ball in play: the batter off for first.
    void Grounder()
    {
        // Only the batter is sent off. Men already on base stay there until a test calls Running
        // for them, and the call of the hit itself is cleared away.
        Hit(GEvt_kHTGrounder, GEvt_FP_6M);
        Running(Player_applayer[PLAYER_ROLE_BATTER], 1);
        Clear();
    }
};

// ---- Steals ----

TEST_F(RunningCalls, AStealIsCalledOnceForTheBaseTheLeadRunnerTakes)
{
    struct Case
    {
        std::initializer_list<int> runners;
        int iFrom, iTo;  // the runner who breaks and where the run takes him
        int iOuts, iBalls, iStrikes;
        Said said;
        const char* sWhy;
    };
    // The call follows the base the lead runner starts from, not the target in the event: from
    // first to third still gives 1210, and from second to home 1215. In the two-man rows the
    // trailing runner breaks first, yet only the lead runner's bank is expected. The full count
    // with two out expects silence, while the same outs with one strike fewer give the call.
    const Case kCases[] = {
        {{1}, 1, 2, 0, 0, 0, {_Bank(1210)}, "a steal of second"},
        {{1}, 1, 3, 1, 1, 1, {_Bank(1210)}, "a hit-and-run from first is a steal of second"},
        {{1, 2}, 1, 2, 0, 0, 0, {_Bank(1215)}, "a double steal is a steal of third"},
        {{2}, 2, 4, 0, 0, 0, {_Bank(1215)}, "from second going home: a steal of third"},
        {{2, 3}, 2, 3, 0, 0, 0, {_Bank(1217)}, "third taken too: a steal of home"},
        {{3}, 3, 4, 1, 2, 0, {_Bank(1217)}, "a steal of home"},
        {{1}, 1, 2, 2, 3, 2, {}, "two out and a full count: the runners go anyway"},
        {{1}, 1, 2, 2, 3, 1, {_Bank(1210)}, "two out, three and one"},
    };
    for (const Case& c : kCases)
    {
        NewPlay(c.runners);
        // Outs, balls and strikes go in before the break is published, because the expected call
        // depends on them.
        Game_game.iOuts = c.iOuts;
        Game_game.iBalls = c.iBalls;
        Game_game.iStrikes = c.iStrikes;
        Steal(Runner(c.iFrom), c.iTo);
        // The trailing runner of a double steal is not called again.
        if (c.runners.size() > 1)
        {
            Steal(Runner(c.iFrom + 1), c.iTo + 1);
        }
        // The whole list is compared, so a second call for the same steal fails as surely as a
        // missing one.
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
        // The silent row has no first request to look at, so the type and the steal flag are
        // checked only where a call is expected.
        if (!c.said.empty())
        {
            EXPECT_EQ(s_requests[0].eType, AudioComment_kStealAttempt) << c.sWhy;
            EXPECT_EQ(AudioComment_GetInSteal(), 1) << c.sWhy;
        }
    }
}

TEST_F(RunningCalls, AStolenBaseIsCalledByTheThrowAndColouredByTheSituation)
{
    struct Case
    {
        int iFrom;
        int iThrowTo;        // 0: no throw
        float fBallFeet;     // the ball's distance from the base stolen
        int iInning, iOuts;  // the visitors bat
        int iAway, iHome;
        int iLead;  // the runner's lead station
        Said said;
        const char* sWhy;
    };
    // The first sound gives the result, the second the colour. The colour has an order of
    // preference: with two out the lone runner's 8527 replaces the lead's 8515, but tied in the
    // eighth with two out gives 8537 instead. Down two runs in the eighth is no close game, so
    // station 0 gives 8515 again. The visitors bat, so 1 to 2 means down one.
    const Case kCases[] = {
        {1, 0, 90, 2, 0, 0, 0, 2, {_Clip(4419)}, "no throw"},
        {1, 3, 90, 2, 0, 0, 0, 2, {_Clip(4419), _Bank(8524)}, "the catcher threw to third"},
        {1, 2, 60, 2, 0, 0, 0, 2, {_Bank(2251), _Bank(8521)}, "the throw wide of second"},
        {2, 3, 60, 2, 0, 0, 0, 2, {_Bank(2251), _Bank(8522)}, "the throw wide of third"},
        {1, 2, 5, 2, 0, 0, 0, 4, {_Bank(2256), _Bank(8517)}, "close, a big lead"},
        {1, 2, 5, 2, 0, 0, 0, 1, {_Bank(2256), _Bank(8516)}, "close, a fair lead"},
        {1, 2, 5, 2, 0, 0, 0, 0, {_Bank(2256), _Bank(8515)}, "close, a short lead"},
        {1, 2, 5, 2, 2, 0, 0, 0, {_Bank(2256), _Bank(8527)}, "two out, the lone runner"},
        {1, 2, 5, 8, 1, 0, 0, 0, {_Bank(2256), _Bank(8536)}, "late and tied"},
        {1, 2, 5, 8, 2, 0, 0, 0, {_Bank(2256), _Bank(8537)}, "late and tied, two out"},
        {1, 2, 5, 8, 1, 1, 2, 0, {_Bank(2256), _Bank(8538)}, "late, down one"},
        {1, 2, 5, 8, 2, 1, 2, 0, {_Bank(2256), _Bank(8539)}, "late, down one, two out"},
        {1, 2, 5, 8, 1, 0, 2, 0, {_Bank(2256), _Bank(8515)}, "late, down two: by his lead"},
        {2, 3, 5, 2, 0, 0, 0, 3, {_Bank(2257), _Bank(8520)}, "third, close, a big lead"},
        {2, 3, 5, 2, 0, 0, 0, 2, {_Bank(2257), _Bank(8519)}, "third, close, a fair lead"},
        {2, 3, 5, 7, 1, 0, 0, 2, {_Bank(2257), _Bank(8540)}, "third, late and tied"},
        {2, 3, 5, 7, 2, 0, 0, 2, {_Bank(2257), _Bank(8541)}, "third, late and tied, two out"},
        {2, 3, 5, 2, 2, 0, 0, 2, {_Bank(2257), _Bank(8528)}, "third, two out, the lone runner"},
        {3, 4, 5, 2, 0, 0, 0, 2, {_Bank(2258), _Bank(8526)}, "home, close"},
    };
    for (const Case& c : kCases)
    {
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, 0);
        NewPlay({c.iFrom});
        Player_tPlayer* pRunner = Runner(c.iFrom);
        Game_game.iOuts = c.iOuts;
        // The lead is fixed while he is still on his base, before the break is published.
        pRunner->pbaserunner->eLeadoffStation = uint8_t(c.iLead);
        Steal(pRunner, c.iFrom + 1);
        Running(pRunner, c.iFrom + 1);
        // The ball starts with the catcher at the plate, so the throw that follows counts as his.
        Holds(2, _Base(4));
        if (c.iThrowTo != 0)
        {
            Throw(c.iThrowTo);
        }
        const int iBase = c.iFrom + 1;
        // Nothing flies in this fixture, so the ball is put by hand where it should be when the
        // runner arrives. It has to follow Holds and Throw, as Holds had put it at the plate.
        Ball_ballGame.vectorPosition = _Off(iBase, c.fBallFeet);
        Ball_ballGame.fXYDistanceFromHome = c.fBallFeet;
        Clear();
        // These two are preconditions of the stolen base call, not its result. Clear empties the
        // heard requests but leaves the steal's state in place. A failed ASSERT leaves the test,
        // so the remaining rows are not run.
        ASSERT_EQ(_CommentaryGuru.PitchGuru.eStealSeq, StealSequence_kStealAttempt) << c.sWhy;
        ASSERT_EQ(Aud_tCommentary.iState2, Aud_kCommentarySteal) << c.sWhy;
        Arrives(pRunner, iBase);
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
        // The colour line has to carry the steal's type too, not only the result before it.
        for (const AudioComment_tPlayRequest& r : s_requests)
        {
            EXPECT_EQ(r.eType, AudioComment_kStealAttempt) << c.sWhy;
        }
    }
}

// ---- Pick-offs ----

TEST_F(RunningCalls, APickOffThrowIsCalledAfterAMomentAndItsResultOnce)
{
    NewPlay({1});
    Player_tPlayer* pRunner = Runner(1);
    // Throw leaves this state alone, so the ball does not become live and the throw stays a
    // pick-off.
    Game_game.iState = GAME_STATE_SET;
    Holds(1, {0.0f, 60.5f * 0.70710678f, 0.0f});
    Throw(1);
    // An ASSERT, because the lines after it read the first request and would run past the end of
    // an empty list.
    ASSERT_EQ(s_requests.size(), 1u);
    EXPECT_EQ(_Bank(s_requests[0].iIndex), _Bank(2057));
    EXPECT_FLOAT_EQ(s_requests[0].fDelay, 0.75f);
    EXPECT_EQ(s_requests[0].eType, AudioComment_kBaseRunnerOnBase);
    EXPECT_EQ(Aud_tCommentary.eBallThrownToBase, GEvt_k1stBase);
    // He dives back in, the first baseman has it at the bag: back in time, said once (no safe
    // call at first after it, nor for his next touches).
    Holds(3, _Base(1));
    // The motion tells a runner diving back from one merely standing on his base. He was never
    // sent off with Running, so he still belongs to first.
    pRunner->pcharacter->eMotion = Mot_motion_BR_Leadoff_Dive_Back;
    Clear();
    Arrives(pRunner, 1);
    // The repeated touch must add nothing: one request is expected for the two arrivals.
    Arrives(pRunner, 1);
    EXPECT_EQ(_Heard(), (Said{_Bank(2068)}));
    EXPECT_EQ(Aud_tCommentary.iBaseRunnerState, 1);
    // This finished state is what keeps the next throw over quiet. Clear does not reset it, so the
    // second part of the test depends on the first.
    EXPECT_EQ(_CommentaryGuru.PitchGuru.eStealSeq, StealSequence_kDone);

    // A second throw over while the first is done: no call.
    Holds(1, {0.0f, 42.0f, 0.0f});
    Clear();
    Throw(1);
    EXPECT_EQ(_Heard(), Said{});
}

TEST_F(RunningCalls, TheStealingRunnerInIsCalledOnceAsThePickOffResult)
{
    struct Case
    {
        bool bThrowCalled;  // the steal's throw marked the throw call made
        int iBase;
        Said said;
        _tStealSequence_eState eAfter;
    };
    // He steals second in all three rows. In at second, the words depend on whether a throw call
    // counts as made: 4419 without, 2256 with. In at third is not the base he was stealing, so a
    // plain safe call, 1380, is expected and the steal stays open.
    const Case kCases[] = {
        {false, 2, {_Clip(4419)}, StealSequence_kStealSuccessful},
        {true, 2, {_Bank(2256)}, StealSequence_kStealSuccessful},
        {true, 3, {_Bank(1380)}, StealSequence_kStealAttempt},
    };
    for (const Case& c : kCases)
    {
        NewPlay({1});
        Player_tPlayer* pRunner = Runner(1);
        Steal(pRunner, 2);
        Running(pRunner, 2);
        // The flag is set by hand instead of by a throw, so that it is the only thing that differs
        // between the first two rows.
        _CommentaryGuru.ThrowGuru.bPlayedThisPlay = c.bThrowCalled ? 1 : 0;
        Holds(6, _Off(c.iBase, 20.0f));
        Clear();
        // Called directly rather than through the touch events, so the base can differ from the
        // one he runs for.
        Aud_CommentBaseRunnerFirst(c.iBase, pRunner);
        EXPECT_EQ(_Heard(), c.said) << c.bThrowCalled << " at " << c.iBase;
        EXPECT_EQ(_CommentaryGuru.PitchGuru.eStealSeq, c.eAfter);
    }
}

// Two ways for a throw by the pitcher to stay silent: the steal already under way keeps its own
// state, and a throw to an empty base must not start a pick-off at all, so the state stays null.
TEST_F(RunningCalls, NoPickOffCallDuringAStealOrWithTheBaseEmpty)
{
    // The runner on first breaks; the pitcher then throws over to first.
    NewPlay({1});
    Player_tPlayer* pRunner = Runner(1);
    Steal(pRunner, 2);
    Game_game.iState = GAME_STATE_SET;
    Holds(1, {0.0f, 42.0f, 0.0f});
    // Drops the call of the break itself, leaving only what the throw adds.
    Clear();
    Throw(1);
    EXPECT_EQ(_Heard(), Said{});
    EXPECT_EQ(_CommentaryGuru.PitchGuru.eStealSeq, StealSequence_kStealAttempt);

    // Nobody on second.
    NewPlay({1});
    Game_game.iState = GAME_STATE_SET;
    Holds(1, {0.0f, 42.0f, 0.0f});
    Throw(2);
    EXPECT_EQ(_Heard(), Said{});
    EXPECT_EQ(_CommentaryGuru.PitchGuru.eStealSeq, StealSequence_kNull);
}

// ---- Throw calls ----

TEST_F(RunningCalls, ThrowCallsAlternateKindsAroundABusyVoiceAndStopAtTheThirdThrow)
{
    struct Case
    {
        std::vector<bool> busy;  // the voice at each throw, to first
        Said said;
        const char* sWhy;
    };
    // In the second row the first throw finds the voice busy, so its call is lost and the next
    // throw gets 1361 instead of the 1353 a first throw would get. With two calls lost, the third
    // throw comes too late even though the voice is free.
    const Case kCases[] = {
        {{false, false}, {_Bank(1353)}, "the base named; one call a play"},
        {{true, false}, {_Bank(1361)}, "after a busy voice: the other kind"},
        {{true, true, false}, {}, "the third throw is not called"},
        {{true, true, true, false}, {}, "nor the fourth of a rundown"},
    };
    for (const Case& c : kCases)
    {
        NewPlay({1});
        Grounder();
        // The runner from first is sent along with the batter, so the play is still moving when
        // the throws come.
        Running(Runner(1), 2);
        Holds(6, _Off(2, 40.0f));
        for (const bool bBusy : c.busy)
        {
            HoldVoice(bBusy);
            Throw(1);
        }
        // The voice is freed again so that a busy last throw cannot leak into the next row.
        HoldVoice(false);
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
        // Only the first throw decides this flag. Once its call is lost to a busy voice the flag
        // stays 0, even in the row where the second throw is called.
        EXPECT_EQ(_CommentaryGuru.ThrowGuru.bPresent, c.busy[0] ? 0 : 1) << c.sWhy;
        EXPECT_EQ(AudioComment_GetBallThrow(), 1);
    }
}

TEST_F(RunningCalls, ThrowsThatAreNotCalled)
{
    struct Case
    {
        int iThrower;
        std::function<void()> fnSituation;
        const char* sWhy;
    };
    // Each row changes one thing in a play whose throw would otherwise be called. The row with
    // three out has to stay last, because the check after the loop reads the throw record it
    // leaves behind.
    const Case kCases[] = {
        {6, [] { _CommentaryGuru.HitGuru.bBaseHit = 1; }, "after a base-hit call"},
        {8, [] {}, "an outfielder's throw"},
        {6, [] { _CommentaryGuru.BaseRunnerGuru.eDoublePlayState = DoublePlay_kStateOneOut; },
         "a double play is on"},
        {6, [] { _CommentaryGuru.eCurrentSequence = CommentarySequence_kInfieldGather; },
         "an infield gather"},
        {6,
         []
         {
             Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
             pBatter->pbaserunner->boolOut = 1;
             pBatter->pbaserunner->eRunTargetBase = BASE_NULL;
         },
         "the batter out, nobody running"},
        {6,
         []
         {
             Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
             pBatter->pbaserunner->eOnBase = BASE_FIRST;
             pBatter->pbaserunner->ePreviousBase = BASE_FIRST;
         },
         "the runners stable"},
        {6, [] { Game_game.iOuts = 3; }, "three out"},
    };
    for (const Case& c : kCases)
    {
        NewPlay();
        Grounder();
        // The outfielder stands on the same infield spot as the shortstop, so it is his position
        // number that silences the call, not the place he throws from.
        Holds(c.iThrower, _Off(2, 40.0f));
        // Runs after the grounder and Holds, so that neither can overwrite what the row sets up.
        c.fnSituation();
        Throw(1);
        EXPECT_EQ(_Heard(), Said{}) << c.sWhy;
    }
    // The outfielder's throw is remembered; a steal's throw counts as called.
    EXPECT_EQ(_CommentaryGuru.ThrowGuru.iNumThrows, 0) << "three out: not recorded";
    NewPlay();
    Grounder();
    Holds(8, {0.0f, 300.0f, 0.0f});
    Throw(1);
    EXPECT_EQ(_CommentaryGuru.ThrowGuru.bLastThrowOutFielder, 1);
    NewPlay({1});
    Player_tPlayer* pRunner = Runner(1);
    Steal(pRunner, 2);
    Running(pRunner, 2);
    Holds(2, _Base(4));
    Clear();
    Throw(2);
    EXPECT_EQ(_Heard(), Said{});
    // The steal's throw makes no sound but marks the throw call as made for this play. That is the
    // flag the runner's arrival reads when it chooses between 4419 and 2256.
    EXPECT_EQ(_CommentaryGuru.ThrowGuru.bPlayedThisPlay, 1);
    EXPECT_EQ(Aud_tCommentary.eBallThrownToBase, GEvt_k2ndBase);
}

TEST_F(RunningCalls, ThrowRecordsStopAtTwenty)
{
    NewPlay();
    Grounder();
    Holds(6, _Off(2, 40.0f));
    // Each throw carries its own animation number, 100 to 124, so the record shows which throws
    // were kept.
    for (int i = 0; i < 25; ++i)
    {
        Throw(1, 100 + i);
    }
    const AudioComment_ThrowGuruType& t = _CommentaryGuru.ThrowGuru;
    EXPECT_EQ(t.iNumThrows, 20);
    EXPECT_EQ(t.aLastThreeThrows[19], 6);
    // Slot 19 holds 119, the twentieth throw. The five after it are dropped: the record keeps the
    // first twenty and does not shift to make room for the latest.
    EXPECT_EQ(t.aLastThreeThrowAnimations[19], 119);
    EXPECT_EQ(t.pFirstThrowPlayer, Fielder(6));
    EXPECT_EQ(t.iLastBaseTarget, 1);
}

// ---- Tag outs ----

TEST_F(RunningCalls, TagOutsAreCalledByBaseDistanceAndSequence)
{
    // The three steals have to stay next to each other and in this order, since the test picks
    // them out with a range comparison.
    enum Seq
    {
        None,
        StealSecond,
        StealThird,
        StealHome,
        PickOff
    };
    struct Case
    {
        Seq eSeq;
        int iHolder;  // fielding position
        int iBase;
        float fFeet;  // from the base
        int iThrows;  // the catcher's, to the base
        int iOutsBefore;
        Said said;
        const char* sWhy;
    };
    // In a steal of second a tag 10 ft away is still caught stealing, 2248, while 16 ft gives
    // 4407. Without a steal 14 ft still counts as at second, 1429, and 20 ft as in the base path,
    // 1435. At third, 4411 needs both the third baseman and a single throw; a second throw or the
    // shortstop gives 4412.
    const Case kCases[] = {
        {StealSecond, 6, 2, 16, 1, 0, {_Clip(4407)}, "16 ft from second in a steal"},
        {StealSecond, 6, 2, 10, 1, 0, {_Bank(2248)}, "caught stealing second"},
        {StealThird, 5, 3, 0, 1, 0, {_Clip(4411)}, "the catcher's one throw to third"},
        {StealThird, 5, 3, 0, 2, 0, {_Clip(4412)}, "two throws"},
        {StealThird, 6, 3, 0, 1, 0, {_Clip(4412)}, "the shortstop covering"},
        {StealHome, 2, 4, 0, 0, 2, {_Clip(4413)}, "home, the third out"},
        {StealHome, 2, 4, 0, 0, 0, {_Clip(4414)}, "home"},
        {PickOff, 3, 1, 0, 0, 0, {_Bank(2063)}, "picked off"},
        {None, 3, 1, 5, 0, 0, {_Bank(1427)}, "at first"},
        {None, 4, 2, 14, 0, 0, {_Bank(1429)}, "at second, 14 ft"},
        {None, 5, 3, 0, 0, 0, {_Bank(1431)}, "at third"},
        {None, 2, 4, 0, 0, 0, {_Bank(1433)}, "at the plate"},
        {None, 4, 2, 20, 0, 0, {_Bank(1435)}, "in the base path"},
    };
    for (const Case& c : kCases)
    {
        // The runner starts one base behind the one he steals. In the rows without a steal he
        // starts from first whatever base the tag is at.
        const int iFrom = c.eSeq == StealThird ? 2 : c.eSeq == StealHome ? 3 : 1;
        NewPlay({iFrom});
        Player_tPlayer* pRunner = Runner(iFrom);
        Game_game.iOuts = c.iOutsBefore;
        if (c.eSeq >= StealSecond && c.eSeq <= StealHome)
        {
            Steal(pRunner, iFrom + 1);
        }
        else if (c.eSeq == PickOff)
        {
            Game_game.iState = GAME_STATE_SET;
            Holds(1, {0.0f, 42.0f, 0.0f});
            // The pick-off state comes from a real throw in the set state, which is why this
            // branch publishes one instead of writing the state.
            Throw(1);
        }
        Running(pRunner, iFrom + 1);
        // The catcher has to hold the ball while the counted throws go out; the man who makes the
        // tag takes it only afterwards.
        Holds(2, _Base(4));
        for (int i = 0; i < c.iThrows; ++i)
        {
            Throw(c.iBase);
        }
        Holds(c.iHolder, _Off(c.iBase, c.fFeet));
        Clear();
        Out(pRunner, PLAYER_OUTTYPE_TAG);
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
        if (c.eSeq >= StealSecond && c.eSeq <= StealHome)
        {
            EXPECT_EQ(_CommentaryGuru.PitchGuru.eStealSeq, StealSequence_kStealUnsuccessful);
        }
        const AudioComment_LastPlayType& play = _CommentaryGuru.LastPlay;
        EXPECT_EQ(play.iNumOutsLastPlay, 1) << c.sWhy;
        EXPECT_EQ(play.atOut[0].iType, 2) << c.sWhy;
        // The base is found from where the ball is held, not from where the runner was going: in
        // the plain row at third he is running for second and 3 is still recorded.
        EXPECT_EQ(play.atOut[0].iBase, c.iBase) << c.sWhy;
        EXPECT_EQ(play.atOut[0].pPlayer, pRunner) << c.sWhy;
    }
}

TEST_F(RunningCalls, TheThirdOutOfAPlayIsCalledByItsBaseAndAFourthIsNotWrittenPastTheRecord)
{
    Player_tPlayer* pBatter = NewPlay({1, 2});
    Grounder();
    Holds(5, _Base(3));
    Out(Runner(2), PLAYER_OUTTYPE_FORCE);
    Holds(4, _Base(2));
    Out(Runner(1), PLAYER_OUTTYPE_FORCE);
    Holds(3, _Base(1));
    Clear();
    // The third out on the same play, after forces at third and second. The two earlier outs are
    // what make this tag at first 1285 and not the usual 1427.
    Out(pBatter, PLAYER_OUTTYPE_TAG);
    EXPECT_EQ(_Heard(), (Said{_Bank(1285)}));
    // More on the same play: counted, not written.
    AudioComment_LastPlayType& play = _CommentaryGuru.LastPlay;
    // A marker, not a player: the record's own address is a value no out would store. If a fourth
    // or fifth out were written beyond the third slot, the marker in this field could be
    // overwritten. It must never be followed as a player.
    Player_tPlayer* const pGuard = reinterpret_cast<Player_tPlayer*>(&play);
    play.pDefensivePlayer = pGuard;
    Clear();
    AudioComment_pbpTagOut(pBatter);
    Aud_CommentForceOut(2, 1, pBatter);
    // Three outs through the events and two by direct call. The count goes on to 5 while the last
    // slot still shows the third out.
    EXPECT_EQ(play.iNumOutsLastPlay, 5);
    EXPECT_EQ(play.atOut[2].pPlayer, pBatter);
    EXPECT_EQ(play.atOut[2].iBase, 1);
    EXPECT_EQ(play.pDefensivePlayer, pGuard);
    // Takes the marker out again, so nothing later can use it as a player.
    play.pDefensivePlayer = nullptr;
}

TEST_F(RunningCalls, NobodyWithTheBallOrNoRunnerSaysNothing)
{
    Player_tPlayer* pBatter = NewPlay({1});
    Grounder();
    // With no holder the first three calls have no fielder to name. From the next Holds on there
    // is a fielder, and it is the runner who is null.
    Ball_ballGame.pplayer = nullptr;
    Throw(1);
    AudioComment_pbpTagOut(Runner(1));
    Aud_CommentForceOutNoThrow(pBatter, 1);
    Holds(4, _Base(2));
    AudioComment_pbpTagOut(nullptr);
    Aud_CommentForceOutNoThrow(nullptr, 2);
    Aud_CommentForceOut(2, 1, nullptr);
    Aud_CommentBaseRunnerFirst(1, nullptr);
    AudioComment_pbpStealAttemptStart(nullptr, 2);
    AudioComment_pbpStealAttemptBaseRunnerSafe(2, nullptr);
    EXPECT_EQ(_Heard(), Said{});
    // The outs are on the play all the same.
    EXPECT_EQ(_CommentaryGuru.LastPlay.iNumOutsLastPlay, 5);
    // The five outs are the two tag calls and the three force calls; the safe and steal calls add
    // none. The throw made with nobody holding the ball is recorded too, with 0 as its thrower.
    EXPECT_EQ(_CommentaryGuru.ThrowGuru.iNumThrows, 1);
    EXPECT_EQ(_CommentaryGuru.ThrowGuru.aLastThreeThrows[0], 0);
}

// ---- Safe calls ----

TEST_F(RunningCalls, SafeCallsByPlayDistanceSlideAndThrowKind)
{
    struct Case
    {
        float fBallFeet;  // from first
        bool bSliding;
        bool bPresent;  // a throw call was not missed
        bool bFlag;     // the throw call's kind flag
        Said said;
        int iState;
        int bBatterNoted;
        const char* sWhy;
    };
    // The third column splits the table. When it is true, 30 ft is close, 60 ft leaves plenty of
    // time and 90 ft is silent, though the state still becomes 1. When it is false other banks
    // apply, and at 120 ft the state stays 0 as well. One sliding row, 2009, speaks without noting
    // the batter.
    const Case kCases[] = {
        {90, false, true, false, {}, 1, 0, "90 ft away: not called"},
        {30, false, true, false, {_Bank(1376)}, 1, 1, "close"},
        {30, false, true, true, {_Bank(1384)}, 1, 1, "close, the other kind"},
        {60, false, true, false, {_Bank(2010)}, 1, 1, "plenty of time"},
        {60, false, true, true, {_Bank(2019)}, 1, 1, "plenty of time, the other kind"},
        {60, true, true, false, {_Bank(2005)}, 1, 1, "sliding"},
        {60, true, true, true, {_Bank(2009)}, 1, 0, "sliding, the other kind"},
        {30, true, false, false, {_Bank(2150)}, 1, 1, "past the play, sliding, close"},
        {30, true, false, true, {_Bank(2146)}, 1, 1, "past the play, sliding, the base named"},
        {30, false, false, false, {_Bank(2155)}, 1, 1, "past the play, close"},
        {30, false, false, true, {_Bank(2151)}, 1, 1, "past the play, close, the base named"},
        {60, false, false, false, {_Bank(2163)}, 1, 1, "past the play, medium"},
        {60, false, false, true, {_Bank(2159)}, 1, 1, "past the play, medium, the base named"},
        {120, false, false, false, {}, 0, 0, "past the play, far"},
    };
    for (const Case& c : kCases)
    {
        Player_tPlayer* pBatter = NewPlay();
        Grounder();
        Holds(6, _Off(2, 40.0f));
        Throw(1);
        Ball_ballGame.vectorPosition = _Off(1, c.fBallFeet);
        AudioComment_ThrowGuruType& t = _CommentaryGuru.ThrowGuru;
        // Written after the throw, because the throw itself sets this record and would overwrite
        // the row's values.
        t.bPresent = c.bPresent ? 1 : 0;
        t.bThrowBaseSpecific = c.bFlag ? 1 : 0;
        pBatter->pcharacter->eMotion = c.bSliding ? Mot_motion_BR_SlideJog : Mot_motion_BR_Run;
        Clear();
        Arrives(pBatter, 1);
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
        EXPECT_EQ(Aud_tCommentary.iBaseRunnerState, c.iState) << c.sWhy;
        EXPECT_EQ(_CommentaryGuru.LastPlay.bCommentBatterAtBase, c.bBatterNoted) << c.sWhy;
        for (const AudioComment_tPlayRequest& r : s_requests)
        {
            EXPECT_EQ(r.eType, AudioComment_kBaseRunnerOnBase) << c.sWhy;
        }
    }
}

TEST_F(RunningCalls, SafeCallsStayQuiet)
{
    struct Case
    {
        std::function<void(Player_tPlayer*)> fnSituation;
        const char* sWhy;
    };
    // The same arrival, with the ball 10 ft from first, silenced by one condition at a time. The
    // outfielder's row checks only that 29 frames after the throw is still too soon; it does not
    // fix where the wait ends.
    const Case kCases[] = {
        {[](Player_tPlayer*) { _CommentaryGuru.HitGuru.bGroundRuleDouble = 1; },
         "a ground-rule double"},
        {[](Player_tPlayer* p) { p->pbaserunner->boolOut = 1; }, "a runner already out"},
        {[](Player_tPlayer*) { _CommentaryGuru.HitGuru.bBaseHit = 1; },
         "the batter at first after a base-hit call"},
        {[](Player_tPlayer*) { _CommentaryGuru.bThrowingError = 1; }, "a throwing error"},
        {[](Player_tPlayer*)
         {
             _CommentaryGuru.ThrowGuru.bLastThrowOutFielder = 1;
             _CommentaryGuru.ThrowGuru.iFrameOfLastThrow = Game_game.iGameFrame - 29;
         },
         "an outfielder's throw 29 frames ago"},
        {[](Player_tPlayer* p) { p->pcharacter->eMotion = Mot_motion_BR_StandLoop; },
         "standing on the bag"},
    };
    for (const Case& c : kCases)
    {
        Player_tPlayer* pBatter = NewPlay();
        Grounder();
        Holds(6, _Off(2, 40.0f));
        Throw(1);
        Ball_ballGame.vectorPosition = _Off(1, 10.0f);
        // Applied after the throw, since the throw writes some of the same fields, the thrower's
        // kind among them.
        c.fnSituation(pBatter);
        Clear();
        Arrives(pBatter, 1);
        EXPECT_EQ(_Heard(), Said{}) << c.sWhy;
    }
}

TEST_F(RunningCalls, SafeOnAnErrorCountsTheRuns)
{
    struct Case
    {
        std::initializer_list<int> runners;
        int iRuns;
        int iThrowTo;
        int iBank;
    };
    // The bank depends on whether a man was on base, on the runs and on the base thrown to. One
    // runner and one run give 9623 at first and 9624 at second. From two runs on the base no
    // longer matters: 2 at first and 3 at second both give 9625.
    const Case kCases[] = {
        {{}, 0, 1, 9619},  {{}, 0, 2, 9620},  {{1}, 0, 1, 9621}, {{1}, 0, 2, 9622},
        {{1}, 1, 1, 9623}, {{1}, 1, 2, 9624}, {{1}, 2, 1, 9625}, {{1}, 3, 2, 9625},
    };
    for (const Case& c : kCases)
    {
        NewPlay(c.runners);
        Grounder();
        // The batter, or the runner from first when the throw goes to second.
        Player_tPlayer* pRunner = c.iThrowTo == 1 || c.runners.size() == 0
                                      ? Player_applayer[PLAYER_ROLE_BATTER]
                                      : Runner(1);
        Running(pRunner, c.iThrowTo);
        Holds(6, _Off(2, 40.0f));
        Throw(c.iThrowTo);
        Ball_ballGame.vectorPosition = _Off(c.iThrowTo, 10.0f);
        _CommentaryGuru.ThrowGuru.bPresent = 1;
        _CommentaryGuru.bFieldingError = 1;
        // The runs are written straight into the play's record, so no runner has to be brought
        // home.
        _CommentaryGuru.LastPlay.iRuns = c.iRuns;
        Clear();
        Arrives(pRunner, c.iThrowTo);
        EXPECT_EQ(_Heard(), (Said{_Bank(c.iBank)})) << c.iRuns << " runs, thrown to " << c.iThrowTo;
    }
}

// ---- Force outs and double plays ----

TEST_F(RunningCalls, ADoublePlayIsCalledInHalvesAndTheRelayByItsFielders)
{
    struct Case
    {
        int iOuts;
        std::vector<int> relay;  // the fielders who throw, then the one who ends it
        int iFirstForceAt;
        Said said;
        const char* sWhy;
    };
    // In six-four-three the shortstop throws to second, the force there gives 10347, the second
    // baseman throws on, and the out at first gives 1282 followed by the relay, 1306. A lead force
    // at third opens with 1267 instead. Fielders without a relay bank, or a third throw, leave
    // just the two halves.
    const Case kCases[] = {
        {1, {6, 4, 3}, 2, {_Bank(10347), _Bank(1282), _Bank(1306)}, "six-four-three"},
        {0, {4, 6, 3}, 2, {_Bank(10347), _Bank(1282), _Bank(1302)}, "four-six-three"},
        {0, {6, 5, 4}, 3, {_Bank(1267), _Bank(1282), _Bank(1314)}, "the lead runner at third"},
        {1, {6, 1, 3}, 2, {_Bank(10347), _Bank(1282)}, "no relay bank for six-one-three"},
        {1, {6, 4, 4, 3}, 2, {_Bank(10347), _Bank(1282)}, "three throws: no relay named"},
    };
    for (const Case& c : kCases)
    {
        // A force at third needs men on first and second, while one at second needs only the man
        // on first.
        NewPlay(c.iFirstForceAt == 3 ? std::initializer_list<int>{1, 2}
                                     : std::initializer_list<int>{1});
        Game_game.iOuts = c.iOuts;
        Grounder();
        Player_tPlayer* pLead = Runner(c.iFirstForceAt - 1);
        for (int iBase = 1; iBase < c.iFirstForceAt; ++iBase)
        {
            Running(Runner(iBase), iBase + 1);
        }
        // The throws: to the force, on around, and the last to first.
        const size_t uThrows = c.relay.size() - 1;
        // Every throw but the last goes to the force base, the last to first. With 6, 4, 4, 3 that
        // is three throws: second, second, first.
        for (size_t i = 0; i < uThrows; ++i)
        {
            Holds(c.relay[i], _Off(i == 0 ? 2 : c.iFirstForceAt, 30.0f));
            Throw(i + 1 == uThrows ? 1 : c.iFirstForceAt);
            if (i == 0)
            {
                Holds(c.relay[1], _Base(c.iFirstForceAt));
                // The lead runner is out right after the first throw, so the play is already half
                // done when the relay throw goes out. That order is what makes the later out at
                // first the second half.
                Out(pLead, PLAYER_OUTTYPE_FORCE);
            }
        }
        Holds(c.relay.back(), _Base(1));
        Out(Player_applayer[PLAYER_ROLE_BATTER], PLAYER_OUTTYPE_FORCE);
        Said heard;
        for (const std::string& s : _Heard())
        {
            // The throw calls are no part of it.
            if (s != _Bank(1355) && s != _Bank(1357) && s != _Bank(1353) && s != _Bank(1361))
            {
                heard.push_back(s);
            }
        }
        EXPECT_EQ(heard, c.said) << c.sWhy;
        EXPECT_EQ(_CommentaryGuru.BaseRunnerGuru.eDoublePlayState, DoublePlay_kStateTwoOut)
            << c.sWhy;
    }
}

TEST_F(RunningCalls, TheRelayReadsOnlyFieldingPositions)
{
    // Values on both sides of 1 to 9. The 0 can really occur, as a throw with nobody holding the
    // ball records it. The second half is still called, but no relay may be looked up.
    for (const int iOdd : {0, 10, -1, 99})
    {
        NewPlay({1});
        Grounder();
        Holds(6, _Base(2));
        AudioComment_ThrowGuruType& t = _CommentaryGuru.ThrowGuru;
        // Two throws are written by hand, since Holds and Throw cannot produce a thrower such as
        // 99.
        t.iNumThrows = 2;
        t.aLastThreeThrows[0] = iOdd;
        t.aLastThreeThrows[1] = 4;
        _CommentaryGuru.BaseRunnerGuru.eDoublePlayState = DoublePlay_kStateOneOut;
        Holds(3, _Base(1));
        Clear();
        Aud_CommentForceOut(1, 1, Player_applayer[PLAYER_ROLE_BATTER]);
        EXPECT_EQ(_Heard(), (Said{_Bank(1282)})) << iOdd;
    }
}

TEST_F(RunningCalls, AForceWithoutAThrowNamesTheFieldersPlay)
{
    struct Case
    {
        int iHolder, iBase;
        bool bDoublePlay;  // a runner still going for second
        Said said;
    };
    // The fielder and the base pick the bank together: the shortstop gets 2188 at second and 2192
    // at third. Pairs without a bank, such as the third baseman at first, stay silent.
    const Case kCases[] = {
        {3, 1, false, {_Bank(2186)}},
        {4, 2, false, {_Bank(2188)}},
        {6, 2, false, {_Bank(2188)}},
        {6, 2, true, {_Bank(2193)}},
        {4, 1, false, {_Bank(2190)}},
        {6, 3, false, {_Bank(2192)}},
        {5, 3, false, {_Bank(2196)}},
        {1, 2, false, {_Bank(2200)}},
        {1, 1, false, {_Bank(2198)}},
        {5, 1, false, {}},
        {8, 2, false, {}},
    };
    for (const Case& c : kCases)
    {
        NewPlay({1, 2});
        Grounder();
        // The man forced at a base comes from the one before it: the batter at first, Runner(2) at
        // third.
        Player_tPlayer* pForced =
            c.iBase == 1 ? Player_applayer[PLAYER_ROLE_BATTER] : Runner(c.iBase - 1);
        Running(Runner(1), 2);
        if (!c.bDoublePlay)
        {
            // Everybody else has his base.
            for (int iBase = 1; iBase <= 2; ++iBase)
            {
                // Puts each man on the base ahead of where he started and so undoes the running
                // set above, which leaves no second runner to double up.
                Runner(iBase)->pbaserunner->eOnBase = Base_enumBase(iBase + 1);
            }
        }
        Holds(c.iHolder, _Base(c.iBase));
        Clear();
        Out(pForced, PLAYER_OUTTYPE_FORCE);
        EXPECT_EQ(_Heard(), c.said) << "holder " << c.iHolder << " at " << c.iBase;
        if (c.bDoublePlay)
        {
            ASSERT_EQ(s_requests.size(), 1u);
            // His last name in front (named again now, he gets his full name).
            const int iRecord = _getPlayerName(Fielder(c.iHolder)) - kFullName;
            EXPECT_EQ(s_requests[0].iFirstClip, kLastName + iRecord);
        }
    }
}

TEST_F(RunningCalls, AnInfieldForceCallsTheGamesLastOut)
{
    struct Case
    {
        int iInning, iAway, iHome;
        int iOutsBefore;
        int iBase;
        int iBank;
        const char* sWhy;
    };
    // The visitors bat, so 1 to 3 has the fielding side ahead. With two out before the play in the
    // ninth that ends the game, 9298; the same out in the eighth or with the score tied gives
    // 2378. At second the inning's last out and the second out share 2381.
    const Case kCases[] = {
        {9, 1, 3, 2, 1, 9298, "the ninth, the fielding side ahead: the game's last out"},
        {9, 3, 3, 2, 1, 2378, "tied: the inning's last out"},
        {9, 4, 3, 2, 1, 2378, "the batting side ahead"},
        {8, 1, 3, 2, 1, 2378, "the eighth"},
        {9, 1, 3, 1, 1, 2372, "two out"},
        {9, 1, 3, 0, 1, 2370, "one out"},
        {9, 1, 3, 2, 2, 9299, "the game's last out at second"},
        {9, 3, 3, 2, 2, 2381, "tied, at second"},
        {9, 1, 3, 1, 2, 2381, "two out, at second"},
    };
    for (const Case& c : kCases)
    {
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, 0);
        Player_tPlayer* pBatter = NewPlay();
        // The call expects the out to be counted already, so a row with two out before the play
        // sets three.
        Game_game.iOuts = c.iOutsBefore + 1;
        _CommentaryGuru.eCurrentSequence = CommentarySequence_kInfieldGather;
        Holds(c.iBase == 1 ? 3 : 4, _Base(c.iBase));
        Clear();
        Aud_CommentForceOut(c.iBase, 1, pBatter);
        EXPECT_EQ(_Heard(), (Said{_Bank(c.iBank)})) << c.sWhy;
        // The checked access throws if nothing was heard, where a plain index would read past the
        // end.
        EXPECT_EQ(s_requests.at(0).eType, AudioComment_kBaseRunnerOut);
    }
    // A fielding error: who made it.
    for (const bool bThrowerErred : {true, false})
    {
        Player_tPlayer* pBatter = NewPlay();
        Grounder();
        Holds(6, _Off(2, 40.0f));
        Throw(1);
        // Set only after the throw, because an infield gather changes how throws are handled. The
        // throw has to be on record first, so that the man in error can be told apart as its
        // thrower or the one receiving it.
        _CommentaryGuru.eCurrentSequence = CommentarySequence_kInfieldGather;
        _CommentaryGuru.bFieldingError = 1;
        _CommentaryGuru.pPlayerInError = bThrowerErred ? Fielder(6) : Fielder(3);
        Holds(3, _Base(1));
        Clear();
        Aud_CommentForceOut(1, 1, pBatter);
        EXPECT_EQ(_Heard(), (Said{_Bank(bThrowerErred ? 9617 : 9618)}));
    }
}

TEST_F(RunningCalls, AThrownForceIsCalledByTheRunnersDistance)
{
    struct Case
    {
        bool bThrowCalled;  // an infielder's throw with its call not missed
        bool bSliding;
        float fFeet;  // the runner from first
        bool bFlag;
        Said said;
        int iState;
    };
    // With the throw called, a slide 2 ft away gives 1414, and a runner still on his feet gets a
    // bank that rises with his distance: 2020 at 5 ft, 2025 at 8, 2033 at 45. Without it, 15 ft
    // gives 2174 and 16 ft already 2175, so a step lies between them. The state left behind, 0 or
    // 2, shows which half was used.
    const Case kCases[] = {
        {true, true, 2, false, {_Bank(1414)}, 0},    {true, true, 2, true, {_Bank(1425)}, 0},
        {true, false, 5, false, {_Bank(2020)}, 0},   {true, false, 5, true, {_Bank(2024)}, 0},
        {true, false, 8, false, {_Bank(2025)}, 0},   {true, false, 44, true, {_Bank(2032)}, 0},
        {true, false, 45, false, {_Bank(2033)}, 0},  {true, false, 60, true, {_Bank(2037)}, 0},
        {false, false, 15, false, {_Bank(2174)}, 2}, {false, false, 16, false, {_Bank(2175)}, 2},
        {false, false, 45, false, {_Bank(2180)}, 2}, {false, false, 5, true, {_Bank(2032)}, 2},
    };
    for (const Case& c : kCases)
    {
        Player_tPlayer* pBatter = NewPlay();
        Grounder();
        Holds(6, _Off(2, 40.0f));
        Throw(1);
        AudioComment_ThrowGuruType& t = _CommentaryGuru.ThrowGuru;
        t.bPresent = c.bThrowCalled ? 1 : 0;
        t.bThrowBaseSpecific = c.bFlag ? 1 : 0;
        // The distance comes from this field of the player, so his position on the field does not
        // have to be moved.
        pBatter->fDistanceFromFirst = c.fFeet;
        pBatter->pcharacter->eMotion = c.bSliding ? Mot_motion_BR_SlideStand : Mot_motion_BR_Run;
        Holds(3, _Base(1));
        Clear();
        Out(pBatter, PLAYER_OUTTYPE_FORCE);
        EXPECT_EQ(_Heard(), c.said) << c.fFeet << " ft";
        EXPECT_EQ(Aud_tCommentary.iBaseRunnerState, c.iState) << c.fFeet << " ft";
    }
}

TEST_F(RunningCalls, TheSecondHalfOfADoublePlayMayBeSafe)
{
    Player_tPlayer* pBatter = NewPlay({1});
    Grounder();
    Running(Runner(1), 2);
    Holds(6, _Off(2, 30.0f));
    Throw(2);
    Holds(4, _Base(2));
    Out(Runner(1), PLAYER_OUTTYPE_FORCE);
    Throw(1);
    // The ball is still 20 ft from first when he gets there, which makes the relay late.
    Ball_ballGame.vectorPosition = _Off(1, 20.0f);
    // He has reached first, nobody else is running.
    pBatter->pbaserunner->eOnBase = BASE_FIRST;
    // Drops the calls of the first out and of the relay throw, so only the safe call remains.
    Clear();
    Arrives(pBatter, 1);
    EXPECT_EQ(_Heard(), (Said{_Bank(1271)}));
}

// One scene changed step by step, so the order matters: the outs, the ball and the runner carry
// over from one check to the next.
TEST_F(RunningCalls, ADoublePlayIsPossible)
{
    NewPlay({1});
    Running(Runner(1), 2);
    Ball_ballGame.vectorPosition = _Base(2);
    EXPECT_EQ(Aud_IsPotentalDoublePlay(_kForceOut, 0), 1);
    Ball_ballGame.vectorPosition = _Base(1);
    EXPECT_EQ(Aud_IsPotentalDoublePlay(_kForceOut, 0), 0) << "the ball at first";
    Ball_ballGame.vectorPosition = _Base(2);
    Game_game.iOuts = 3;
    EXPECT_EQ(Aud_IsPotentalDoublePlay(_kForceOut, 0), 0) << "three out";
    Game_game.iOuts = 1;
    // The ball is back at second and one is out. A caught ball needs no location here, because a
    // runner off his base is enough.
    EXPECT_EQ(Aud_IsPotentalDoublePlay(_kCaughtOut, 0), 1) << "a runner going";
    Runner(1)->pbaserunner->eOnBase = BASE_FIRST;
    Runner(1)->pbaserunner->eRunTargetBase = BASE_NULL;
    EXPECT_EQ(Aud_IsPotentalDoublePlay(_kForceOut, 0), 0) << "he stands on first";
    EXPECT_EQ(Aud_IsPotentalDoublePlay(_kCaughtOut, 0), 0) << "nobody going, no location";
    // With the runner back on first, the last argument decides: 37 and 70 make a double play
    // possible, 0 and 50 do not.
    EXPECT_EQ(Aud_IsPotentalDoublePlay(_kCaughtOut, 37), 1) << "an infield location";
    EXPECT_EQ(Aud_IsPotentalDoublePlay(_kCaughtOut, 70), 1) << "a shallow foul location";
    EXPECT_EQ(Aud_IsPotentalDoublePlay(_kCaughtOut, 50), 0) << "the outfield";
    NewPlay();
    EXPECT_EQ(Aud_IsPotentalDoublePlay(_kCaughtOut, 10), 0) << "nobody on";
}

}  // namespace
