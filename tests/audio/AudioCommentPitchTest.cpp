// Pitch sequences, the count calls, the ball, strike, walk and strike-out calls and their
// statistics queries, on the situation fixture: two sample clubs with real line-ups, hands and
// box score. The sound's random stream is seeded so that the handler's first draw is one the
// case asks for.

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/anim/MotionEnums.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentShuffle.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "tests/audio/CommentSituationKit.h"

namespace
{

// Half and a third of 0x7FFFFFFF, rounded down. The tests use them as borders for the sound's
// random draws when they steer a handler to one of its choices.
constexpr int kHalf = 0x3FFFFFFF;
constexpr int kThird = 0x2AAAAAAA;
constexpr int kStrike = AudioComment_kStrikeComment;
constexpr int kCount = AudioComment_kCountComment;

// Turns a request into text, so that a failed comparison prints what was said. A negative
// iFirstClip means that nothing is stitched in front. Bank 657 behind name clip 12 reads "bank 657
// after clip 12 (type N)". The request's remaining fields are left out, so two requests that
// differ only there compare equal.
std::string _Say(const AudioComment_tPlayRequest& r)
{
    std::string s = (r.bClip ? "clip " : "bank ") + std::to_string(r.iIndex);
    if (r.iFirstClip >= 0)
    {
        s += " after clip " + std::to_string(r.iFirstClip);
    }
    return s + " (type " + std::to_string(int(r.eType)) + ")";
}

// Lists the requests in the order they were made. Comparing the whole vector therefore checks the
// number of calls and their order as well as the banks, and an extra call fails a case just as a
// wrong one does.
std::vector<std::string> _Said()
{
    std::vector<std::string> out;
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        out.push_back(_Say(r));
    }
    return out;
}

// Builds the expected text through _Say itself, so expected and actual wording cannot drift apart.
// iFirst is the name clip that goes before the bank, and -1 stands for a call without a name.
std::string _Bank(int iBank, int iType = kStrike, int iFirst = -1)
{
    return _Say({iBank, 0, iFirst, AudioComment_enumCommentType(iType), 0.0f, 0});
}

// The banks of the calls, or none.
std::vector<std::string> _Banks(std::initializer_list<int> banks, int iType = kStrike)
{
    // An empty list gives an empty vector, which is what silence compares equal to. A 0 in the
    // list is not silence: it becomes the text "bank 0". Tables that use 0 for "says nothing" must
    // branch on it before they come here.
    std::vector<std::string> out;
    for (const int iBank : banks)
    {
        out.push_back(_Bank(iBank, iType));
    }
    return out;
}

// Seeds the sound's random stream so that its next draw passes the test.
void _NextDraw(const std::function<bool(int)>& fnWanted)
{
    // Tries seeds from 1 upwards until the first draw after seeding passes. The stream is shared
    // state, so this must be the last step before the handler runs: any draw taken in between
    // would use up the one that was searched for.
    for (uint32_t uSeed = 1; uSeed < 100000; ++uSeed)
    {
        _AudioSrand(uSeed);
        if (fnWanted(_AudioRand()))
        {
            // The test above consumed the draw, so the same seed is set again to make it the next
            // one.
            _AudioSrand(uSeed);
            return;
        }
    }
    // FAIL leaves this helper but not the test that called it. The case goes on with whatever draw
    // comes next, so a later mismatch in the same case may be a consequence of this failure.
    FAIL() << "no seed gives the draw wanted";
}

// The draw a case wants: any, below half, at or above half, and the like.
enum eDraw
{
    kAny,
    kLow,   // below half
    kHigh,  // half or above
    kBelowThird,
    kThirdToHalf,  // a third or above, below 0x40000000
    // The two remainder choices serve the mound remark and the count at the pitch. There a
    // remainder of 2 by three picks the silent or short form, and remainders 0 and 1 pick the full
    // one.
    kMod3Is2,
    kMod3Not2,
};

// Tests one draw against a wish, for use inside _NextDraw. The wishes need not cover the whole
// range between them: 0x3FFFFFFF itself is neither kLow nor kHigh, so a case never rests on which
// side of the border a handler puts it.
bool _DrawIs(eDraw e, int r)
{
    switch (e)
    {
    case kAny: return true;
    case kLow: return r < kHalf;
    case kHigh: return r >= 0x40000000;
    case kBelowThird: return r < kThird;
    case kThirdToHalf: return r >= kThird && r < kHalf;
    case kMod3Is2: return r % 3 == 2;
    case kMod3Not2: return r % 3 != 2;
    }
    return false;
}

// Keeps the pitch cases independent of each other. The commentary state is global and outlives a
// test, so SetUp clears what silences or diverts a call, AtBat sets what one pitch depends on, and
// each case then changes what it is about before it calls the handler.
class Pitch : public CommentSituationTest
{
protected:
    void SetUp() override
    {
        CommentSituationTest::SetUp();
        // An empty pitch record: no pitches, balls, strikes or results. Cases set the entries they
        // need by hand, since no pitch is really thrown here.
        tPitchRecord = tPitchRecorderType{};
        // These three would change the outcome if a test left them set. A skipped introduction
        // makes the ball and strike calls name the batter first, while a passed ball sequence or a
        // throwing error keeps the ball call quiet.
        _CommentaryGuru.bBatterIntroSkipped = 0;
        _CommentaryGuru.eCurrentSequence = CommentarySequence_kNull;
        _CommentaryGuru.bThrowingError = 0;
        // Makes the ninth the last inning. The on-deck and walk tables depend on it when they tell
        // the ninth and extra innings from the eighth.
        settings_.iGameLength = 9;
    }
    void TearDown() override
    {
        // Both sides are cleared, because the teams swap roles between halves and a case may have
        // set the flag on either pitcher. A flag left on would turn later balls into pitch-out
        // calls. This is done before the base class takes its own state down.
        for (Team_tTeam& side : sides_)
        {
            side.pitcher.boolPitchOut = 0;
        }
        CommentSituationTest::TearDown();
    }

    // The pitcher on the mound and the next batter at the plate, the count and the sequence.
    Player_tPlayer* AtBat(int iBalls, int iStrikes, _tPitchSequenceEnum eSequence)
    {
        // Up comes first because the steps below write to the batter it returns. Who that is
        // follows from aiNextSlot_, so a case that needs a certain batter sets the slot before
        // calling AtBat.
        Player_tPlayer* pBatter = Up();
        Player_applayer[PLAYER_ROLE_PITCHER] = Pitcher();
        Game_game.iBalls = iBalls;
        Game_game.iStrikes = iStrikes;
        _CommentaryGuru.eCurrentPitchSequence = eSequence;
        // Neutral values for what a case may override: pitch type 0, motion 0 and a swing without
        // criticism. They are overwritten on every call, so a case has to set its own motion, type
        // or critique after AtBat. Outs, the skipped introduction flag and eCurrentSequence are
        // not touched and carry over.
        Aud_tCommentary.iLastPitchType = 0;
        pBatter->pcharacter->eMotion = Motion_eMotion(0);
        pBatter->pbatter->swingcritique = Batter_tSwingCritique{};
        // Last, so that requests from an earlier call or from bringing the batter up do not count
        // as said by the handler under test.
        Clear();
        return pBatter;
    }
    // The fielding side's pitcher (he bats ninth in the fixture's orders).
    Player_tPlayer* Pitcher()
    {
        // The fielding side changes with the half inning, so it is looked up on each call.
        // Anything but the second club as defence is taken as the first.
        const int iDefense = Team_pteamDefense == &sides_[1] ? 1 : 0;
        for (Player_tPlayer& p : players_[iDefense])
        {
            if (p.iPosition == 1)
            {
                return &p;
            }
        }
        // Reached when the line-up has nobody at position 1. Callers use the result directly, so
        // they depend on the fixture's line-ups having a pitcher in the order.
        return nullptr;
    }
    Player_tPlayer* NonPitcher(int iSlot)
    {
        Player_tPlayer* p = Batting(iSlot);
        return p->iPosition == 1 ? Batting((iSlot + 1) % 9) : p;
    }
    // Handedness decides whether a pitch cell is mirrored before a bank is chosen: cell 4 counts
    // as cell 0 for a left-hander. The setting stays with the player, so table tests set it for
    // each case instead of relying on a default.
    static void Hand(Player_tPlayer* p, int bLeft)
    {
        p->pbatter->boolLeftHanded = bLeft;
    }
    // The name clip the handler will stitch in front of the player's call (asked before the
    // handler runs: naming him forgets who was named last).
    static int NameOf(Player_tPlayer* p)
    {
        // Cleared on both sides of the query. Before it, so that somebody named in an earlier case
        // cannot influence the clip; after it, so that the handler starts from the same state as
        // the query and arrives at the same clip.
        _ForgetLastNamedPlayer();
        const int iName = _getPlayerName(p);
        _ForgetLastNamedPlayer();
        return iName;
    }
    // The game record of a player on the field.
    static GStats_tPlayerStatGatherInfo* Record(Player_tPlayer* p)
    {
        // Finds the record by the player's own side and his statistics form. The pointer leads
        // into the live game record, so what a test writes through it, such as six walks allowed,
        // is what the handlers count.
        return GStats_GetPlayerGameStats(p->pteam->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam,
                                         p->pstats);
    }
};

// ---- Choosing the sequence ----

TEST_F(Pitch, EveryChoiceAtNoCountStepsTheFirstPitchCycle)
{
    Game_game.iBalls = Game_game.iStrikes = 0;
    // Find where the program's cycle stands.
    for (int i = 0; i < 3 && _CommentaryGuru.eCurrentPitchSequence != _kComeToStrikeMed; ++i)
    {
        // Three choices are enough for a full turn of the cycle, which goes from medium to short
        // to count and back to medium.
        AudioComment_StartPitchSequence();
    }
    // The expected steps below are counted from here, so the test stops unless the starting point
    // was found.
    ASSERT_EQ(_CommentaryGuru.eCurrentPitchSequence, _kComeToStrikeMed);
    // Four steps for a cycle of three: one whole turn and then the first step again, which shows
    // that it wraps.
    const _tPitchSequenceEnum kThen[] = {_kComeToStrikeShort, _kComeToCount, _kComeToStrikeMed,
                                         _kComeToStrikeShort};
    for (size_t i = 0; i < std::size(kThen); ++i)
    {
        // A choice at another count in between does not step the cycle.
        Game_game.iBalls = 2;
        // At 2-0 the choice comes from another source and overwrites eCurrentPitchSequence. The
        // cycle must therefore keep its place somewhere else, or the next choice at 0-0 would lose
        // its turn.
        AudioComment_StartPitchSequence();
        Game_game.iBalls = 0;
        AudioComment_StartPitchSequence();
        EXPECT_EQ(_CommentaryGuru.eCurrentPitchSequence, kThen[i]) << "step " << i;
    }
    // Choosing a sequence is silent; the sounds come from the handlers that read the choice later.
    EXPECT_TRUE(s_requests.empty());
}

// Covers the counts other than 0-0. With two strikes or three balls the sequence comes from the
// values -6 to -4, at the remaining counts from 0 to 10. 0-0 is missing from the table because it
// steps the first-pitch cycle instead.
TEST_F(Pitch, TwoStrikesOrThreeBallsChooseFromTheShortTable)
{
    struct Case
    {
        int iBalls, iStrikes;
        int iLow, iHigh;
    };
    const Case cases[] = {
        {2, 0, 0, 10},  {1, 1, 0, 10},  {0, 1, 0, 10},  {2, 1, 0, 10},  {0, 2, -6, -4},
        {3, 1, -6, -4}, {3, 2, -6, -4}, {1, 2, -6, -4}, {3, 0, -6, -4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iBalls) + "-" + std::to_string(c.iStrikes));
        Game_game.iBalls = c.iBalls;
        Game_game.iStrikes = c.iStrikes;
        std::set<int> seen;
        // The ordinary sequences come from a counter with a period of 31 draws in which each of
        // them turns up at least once. 120 draws are nearly four periods, so a value missing from
        // the set is a fault and not bad luck.
        for (int i = 0; i < 120; ++i)
        {
            AudioComment_StartPitchSequence();
            const int e = _CommentaryGuru.eCurrentPitchSequence;
            ASSERT_GE(e, c.iLow);
            ASSERT_LE(e, c.iHigh);
            seen.insert(e);
        }
        // With both bounds asserted on each draw, the size of the set is enough to prove that all
        // values came up: 10 - 0 + 1 = 11 for the ordinary table and -4 - (-6) + 1 = 3 for the
        // short one.
        EXPECT_EQ(int(seen.size()), c.iHigh - c.iLow + 1) << "every value comes up";
    }
}

// One period of the range-31 counter: thirty different indices, then index 0, which starts the
// next period; every ordinary sequence comes up one to three times in it.
TEST_F(Pitch, ARange31PeriodGivesThirtyIndicesAndZero)
{
    // Draws until index 0, the end of a period, so that the 31 draws below make up exactly one
    // period. Earlier tests leave the counter anywhere.
    while (CModuloCounter_Draw(&cmodPitchSequence) != 0)
    {
    }
    // A copy by value. Drawing from it tells what the real counter will give next without moving
    // the real one, so the second half of the test can follow the production code draw by draw.
    CModuloCounter shadow = cmodPitchSequence;
    std::vector<int> indices;
    for (int i = 0; i < 31; ++i)
    {
        indices.push_back(CModuloCounter_Draw(&shadow));
    }
    EXPECT_EQ(indices.back(), 0);
    // The closing 0 is left out. Thirty different values between 1 and 31 mean that one number of
    // that range is skipped in the period.
    const std::set<int> distinct(indices.begin(), indices.end() - 1);
    EXPECT_EQ(distinct.size(), 30u);
    EXPECT_GE(*distinct.begin(), 1);
    EXPECT_LE(*distinct.rbegin(), 31);

    // 1-1 is an ordinary count: it takes neither the first-pitch cycle nor the short table, so
    // each choice uses one draw of the range-31 counter.
    Game_game.iBalls = 1;
    Game_game.iStrikes = 1;
    int aiTimes[_kNumPitchSequences] = {};
    for (size_t i = 0; i < indices.size(); ++i)
    {
        AudioComment_StartPitchSequence();
        const int e = _CommentaryGuru.eCurrentPitchSequence;
        // The index is folded by remainder. With the eleven ordinary sequences, index 25 gives
        // sequence 3. The real counter and the copied one must stay in step, so a draw too many or
        // too few inside the choice shows up at once.
        ASSERT_EQ(e, indices[i] % _kNumPitchSequences) << "draw " << i;
        aiTimes[e] += 1;
    }
    for (int e = 0; e < _kNumPitchSequences; ++e)
    {
        // The bounds follow from the folding. Among 1 to 31, remainder 10 comes from 10 and 21, so
        // it comes up once if one of those is the skipped number. Remainder 1 comes from 1, 12 and
        // 23, so three times at most. The closing 0 adds one to remainder 0, which otherwise has
        // 11 and 22.
        EXPECT_GE(aiTimes[e], 1) << e;
        EXPECT_LE(aiTimes[e], 3) << e;
    }
}

// ---- The per-pitch reset and the situation remark ----

TEST_F(Pitch, TheMoundResetsThePlayAndStandSequencesMayAskForTheSituation)
{
    struct Case
    {
        _tPitchSequenceEnum e;
        eDraw draw;
        bool bRemark;
    };
    // Both conditions for the remark are varied on their own. _kStandToStrikeOut and
    // _kStandToStrikeLong appear with a speaking and a silent draw, and sequences that do not
    // begin with the pitcher standing stay silent even with the speaking draw.
    const Case cases[] = {
        {_kStandToStrikeLong, kMod3Not2, true},  {_kStandToStrikeMed, kMod3Not2, true},
        {_kStandToStrikeShort, kMod3Not2, true}, {_kStandToCount, kMod3Not2, true},
        {_kStandToStrikeOut, kMod3Not2, true},   {_kStandToStrikeOut, kMod3Is2, false},
        {_kStandToStrikeLong, kMod3Is2, false},  {_kPitchToStrikeLong, kMod3Not2, false},
        {_kComeToStrikeMed, kMod3Not2, false},   {_kCountToColor, kMod3Not2, false},
    };
    // The situation is set once for all cases: top of the fourth, one out, a runner on second. The
    // handler has to read it afresh each time, and the remark expected is the one for just this
    // situation.
    Half(4, 0);
    Game_game.iOuts = 1;
    Player_tPlayer* pRunner = Batting(2);
    Aboard(pRunner, 2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.e));
        _CommentaryGuru.eCurrentPitchSequence = c.e;
        // Every field the handler should reset gets a telling value first. Without this the checks
        // after the call would also pass if it reset nothing.
        _CommentaryGuru.bThrowingError = 1;
        _CommentaryGuru.PitchGuru.bPitched = 1;
        _CommentaryGuru.eCurrentSequence = CommentarySequence_kPassedBall;
        _CommentaryGuru.LastPlay.iNumOutsLastPlay = 2;
        _CommentaryGuru.ThrowGuru.iNumThrows = 3;
        HoldVoice(false);
        Clear();
        // Seeded again for each case, since the previous call may have used a draw and moved the
        // stream.
        _NextDraw([&](int r) { return _DrawIs(c.draw, r); });
        AudioComment_StandOnMound();
        EXPECT_EQ(_CommentaryGuru.bThrowingError, 0);
        EXPECT_EQ(_CommentaryGuru.PitchGuru.bPitched, 0);
        EXPECT_EQ(_CommentaryGuru.eCurrentSequence, CommentarySequence_kNull);
        EXPECT_EQ(_CommentaryGuru.LastPlay.iNumOutsLastPlay, 0);
        EXPECT_EQ(_CommentaryGuru.ThrowGuru.iNumThrows, 0);
        // The throw state is not just zeroed: it is marked as present again with no throws in it.
        EXPECT_EQ(_CommentaryGuru.ThrowGuru.bPresent, 1);
        // The start of the play is recorded even when nothing is said, because these checks stand
        // outside the branch on bRemark.
        EXPECT_EQ(_CommentaryGuru.StartOfPlay.eSituation, _kRunnerOnSecond);
        EXPECT_EQ(_CommentaryGuru.StartOfPlay.pRunnerOnSecond, pRunner);
        EXPECT_EQ(_CommentaryGuru.StartOfPlay.iOuts, 1);
        if (c.bRemark)
        {
            ASSERT_EQ(s_requests.size(), 1u);
            EXPECT_EQ(s_requests[0].iIndex, 1553) << "one out, a runner on second";
            EXPECT_EQ(s_requests[0].eType, AudioComment_kStandOnMoundComment);
        }
        else
        {
            EXPECT_TRUE(s_requests.empty()) << _Said()[0];
        }
        // Empties the commentary queue, so that a remark from this case cannot hold back or follow
        // the next one.
        _CommentaryGuru.tQueue.iSize = 0;
    }
}

// ---- The count calls ----

TEST_F(Pitch, TheCountAtThePitch)
{
    // The order matters, because each value is the row number of kBases further down.
    enum Runners
    {
        kEmpty,
        kFirst,
        kSecond,
        kFirstSecond,
        kSecondThird,
        kLoaded,
    };
    struct Case
    {
        int iBalls, iStrikes;
        Runners runners;
        int iOuts;
        // Whether the pitch before was a strike. It can decide between speech and silence: at 2-2
        // with a runner on first the call is bank 2237 after a ball and nothing after a strike.
        int bAfterStrike;
        eDraw draw;
        int iBank;  // 0: silent
    };
    // The full call depends on the runners: 1-0 is bank 2210 with nobody on and 2211 with a runner
    // on first. At 3-2 with two out it turns on first base: first alone gives 2245, first and
    // second or loaded 2246, and runners without first 2244, the same as loaded with one out. The
    // short call drops all this, so 1-0 with a man on first becomes 2557.
    const Case cases[] = {
        {0, 0, kLoaded, 1, 0, kAny, 2209},
        {1, 0, kEmpty, 0, 0, kMod3Not2, 2210},
        {1, 0, kFirst, 0, 0, kMod3Not2, 2211},
        {2, 0, kEmpty, 0, 0, kMod3Not2, 2212},
        {3, 0, kSecond, 0, 0, kMod3Not2, 2218},
        {1, 1, kEmpty, 0, 1, kMod3Not2, 2220},
        {1, 1, kFirst, 0, 0, kMod3Not2, 2221},
        {2, 1, kFirst, 0, 1, kMod3Not2, 2226},
        {3, 1, kEmpty, 0, 1, kMod3Not2, 2231},
        {3, 1, kLoaded, 2, 1, kMod3Not2, 2233},
        {1, 2, kFirst, 0, 1, kMod3Not2, 2566},
        {2, 2, kEmpty, 0, 0, kMod3Not2, 2235},
        {2, 2, kFirst, 0, 0, kMod3Not2, 2237},
        {2, 2, kFirst, 0, 1, kMod3Not2, 0},
        {0, 1, kEmpty, 0, 1, kMod3Not2, 0},
        {0, 2, kFirst, 0, 1, kMod3Not2, 0},
        {3, 2, kEmpty, 0, 0, kMod3Not2, 2238},
        {3, 2, kEmpty, 2, 1, kMod3Not2, 2239},
        {3, 2, kLoaded, 1, 1, kMod3Not2, 2244},
        {3, 2, kFirst, 2, 1, kMod3Not2, 2245},
        {3, 2, kSecond, 2, 1, kMod3Not2, 2244},
        {3, 2, kSecondThird, 2, 0, kMod3Not2, 2244},
        {3, 2, kFirstSecond, 2, 0, kMod3Not2, 2246},
        {3, 2, kLoaded, 2, 0, kMod3Not2, 2246},
        // The short call names the count alone.
        {1, 0, kFirst, 0, 0, kMod3Is2, 2557},
        {3, 0, kEmpty, 0, 0, kMod3Is2, 2559},
        {2, 1, kEmpty, 0, 0, kMod3Is2, 2564},
        {3, 2, kFirstSecond, 2, 0, kMod3Is2, 2568},
        {0, 2, kEmpty, 0, 0, kMod3Is2, 0},
    };
    // One row for each value of Runners in the same order; the columns are first, second and third
    // base.
    static constexpr int kBases[6][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                         {1, 1, 0}, {0, 1, 1}, {1, 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iBalls) + "-" + std::to_string(c.iStrikes) + " runners " +
                     std::to_string(c.runners) + " outs " + std::to_string(c.iOuts) +
                     " after a strike " + std::to_string(c.bAfterStrike));
        // A new half comes before the runners are put on, so that the bases hold this case's men
        // and not those of the case before.
        Half(3, 0);
        for (int b = 0; b < 3; ++b)
        {
            if (kBases[c.runners][b])
            {
                // The loop counts bases from 0 while Aboard takes 1 to 3. A runner on first is the
                // batter from slot 4, one on second from slot 5 and one on third from slot 6.
                Aboard(Batting(b + 4), b + 1);
            }
        }
        AtBat(c.iBalls, c.iStrikes, _kPitchToStrikeMed);
        Game_game.iOuts = c.iOuts;
        _CommentaryGuru.PitchGuru.bLastPitchIsStrike = c.bAfterStrike;
        // Cleared so that the check after the call shows that the handler itself set it. It is set
        // whether or not the count is spoken.
        _CommentaryGuru.PitchGuru.bPitched = 0;
        _NextDraw([&](int r) { return _DrawIs(c.draw, r); });
        AudioComment_Pitch();
        EXPECT_EQ(_CommentaryGuru.PitchGuru.bPitched, 1);
        if (c.iBank != 0)
        {
            EXPECT_EQ(_Said(), _Banks({c.iBank}, kCount));
        }
        else
        {
            EXPECT_TRUE(s_requests.empty()) << _Said()[0];
        }
    }
}

// Uses the 0-0 count, which has a call for any draw. Silence in the first list can then come from
// the sequence alone, and not from a count or a draw that has nothing to say.
TEST_F(Pitch, TheCountAtThePitchIsOnlyForPitchSequences)
{
    const _tPitchSequenceEnum kSilent[] = {
        _kStandToStrikeOut, _kStrikeOutShortToColor, _kComeToStrikeShort,
        _kComeToStrikeMed,  _kComeToCount,           _kStandToStrikeLong,
        _kStandToCount,     _kStrikeLongToCount,     _kCountToColor};
    const _tPitchSequenceEnum kSpeaking[] = {_kPitchToStrikeOut, _kPitchToStrikeLong,
                                             _kPitchToStrikeMed, _kPitchToStrikeShort};
    for (const _tPitchSequenceEnum e : kSilent)
    {
        AtBat(0, 0, e);
        AudioComment_Pitch();
        EXPECT_TRUE(s_requests.empty()) << int(e);
        // A silent sequence still marks the pitch as thrown, so that step comes before or apart
        // from the choice of a call.
        EXPECT_EQ(_CommentaryGuru.PitchGuru.bPitched, 1);
    }
    for (const _tPitchSequenceEnum e : kSpeaking)
    {
        AtBat(0, 0, e);
        AudioComment_Pitch();
        EXPECT_EQ(_Said(), _Banks({2209}, kCount)) << int(e);
    }
}

TEST_F(Pitch, TheCountAfterThePitch)
{
    // Rows are strikes and columns are balls, so kBanks[1][0] = 1053 is 0-1 and kBanks[2][3] =
    // 1052 is 3-2. The 0 for 0-0 means silence.
    const int kBanks[3][4] = {
        {0, 1041, 1042, 1046}, {1053, 1047, 1048, 1049}, {1054, 1050, 1051, 1052}};
    const _tPitchSequenceEnum kCounting[] = {_kStandToCount, _kCountToColor, _kComeToCount,
                                             _kStrikeLongToCount};
    for (const _tPitchSequenceEnum e :
         {_kStandToCount, _kCountToColor, _kComeToCount, _kStrikeLongToCount, _kPitchToStrikeLong,
          _kStrikeShortToColor, _kStandToStrikeOut})
    {
        // Says whether the sequence is one that leaves the count for after the pitch. The other
        // sequences run through the same counts and must stay silent at all of them.
        const bool bCounts =
            std::find(std::begin(kCounting), std::end(kCounting), e) != std::end(kCounting);
        // The loops go one past the table on purpose, to three strikes and four balls. The batter
        // is finished there and no count may be named.
        for (int iStrikes = 0; iStrikes <= 3; ++iStrikes)
        {
            for (int iBalls = 0; iBalls <= 4; ++iBalls)
            {
                SCOPED_TRACE(std::to_string(int(e)) + ": " + std::to_string(iBalls) + "-" +
                             std::to_string(iStrikes));
                AtBat(iBalls, iStrikes, e);
                _Count();
                // The limits are tested before the table is read. At four balls or three strikes
                // the index would lie outside kBanks, and the short circuit keeps it from being
                // used.
                const int iBank =
                    bCounts && iBalls < 4 && iStrikes < 3 ? kBanks[iStrikes][iBalls] : 0;
                if (iBank != 0)
                {
                    EXPECT_EQ(_Said(), _Banks({iBank}, kCount));
                }
                else
                {
                    EXPECT_TRUE(s_requests.empty()) << _Said()[0];
                }
            }
        }
    }
}

// ---- Batter-view cells, pitch-type banks and the sequence starters ----

TEST_F(Pitch, BatterViewCellsAndPitchTypeBanks)
{
    Player_tPlayer* pBatter = AtBat(0, 0, _kStandToStrikeLong);
    struct Cell
    {
        int iIn, bLeft, iOut;
    };
    // The cells form five rows of five, and a left-hander sees them with the column turned round.
    // Cell 23 is row 4, column 3, so it becomes column 1 and cell 21; cell 5 becomes 9; the middle
    // column stays, so 12 is 12. Numbers outside 0 to 24 give -1 for either hand.
    for (const Cell& c : {Cell{4, 0, 4}, Cell{4, 1, 0}, Cell{12, 1, 12}, Cell{23, 1, 21},
                          Cell{5, 1, 9}, Cell{-1, 0, -1}, Cell{25, 1, -1}, Cell{127, 0, -1}})
    {
        Hand(pBatter, c.bLeft);
        EXPECT_EQ(_ColorStrikePitchLocation(c.iIn), c.iOut) << c.iIn << " left " << c.bLeft;
    }
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    EXPECT_EQ(_ColorStrikePitchLocation(4), 4) << "nobody at the plate: as it stands";
    // Fastball .. sinker in order; the splitter (7) takes B + 8, the cut fastball (8) B + 7.
    const int kBanks[] = {100, 101, 102, 103, 104, 105, 106, 108, 107};
    for (int iType = 0; iType < 9; ++iType)
    {
        // 100 is the first bank of the group and 112 the bank for an unknown pitch. The groups in
        // the ball and strike tables follow the same arithmetic, so the exchange of types 7 and 8
        // shows up there too.
        EXPECT_EQ(_PitchTypeBank(100, 112, iType), kBanks[iType]) << iType;
    }
    // Types just outside 0 to 8 on both sides, and one far beyond, take the second bank instead of
    // counting on past the group.
    for (const int iType : {-1, 9, 127})
    {
        EXPECT_EQ(_PitchTypeBank(100, 112, iType), 112) << iType;
    }
}

TEST_F(Pitch, HitFoulAndHomeRunSequences)
{
    // The last digit of the draw decides: 0 to 7 calls the location and 8 or 9 the generic hit, so
    // eight in ten go to the location. The cases are the two ends of each range.
    for (const auto& [draw, eWanted] : {std::pair{0, _kHitLocation}, std::pair{7, _kHitLocation},
                                        std::pair{8, _kHitGeneric}, std::pair{9, _kHitGeneric}})
    {
        const int iDraw = draw;  // a lambda may not capture a structured binding here
        _NextDraw([iDraw](int r) { return r % 10 == iDraw; });
        AudioComment_StartHittingSequence();
        EXPECT_EQ(_CommentaryGuru.HitGuru.eCurrentHitSequence, eWanted) << draw;
    }
    // A reference to the live field, so it shows each new step without being read again.
    _tFoulSequenceEnum& eFoul = _CommentaryGuru.HitGuru.eCurrentFoulSequence;
    eFoul = FoulSeq_kLong;
    // From long the cycle goes to hit, short and long again. The fourth entry repeats the first to
    // show that it wraps.
    const _tFoulSequenceEnum kSteps[] = {FoulSeq_kHit, FoulSeq_kShort, FoulSeq_kLong, FoulSeq_kHit};
    for (const _tFoulSequenceEnum e : kSteps)
    {
        AudioComment_StartFoulSequence();
        EXPECT_EQ(eFoul, e);
    }
    eFoul = _tFoulSequenceEnum(7);
    AudioComment_StartFoulSequence();
    EXPECT_EQ(eFoul, 7) << "an unknown step is left alone";

    // Cycles of four themes: each used once, the first never the type theme.
    std::fill(std::begin(_CommentaryGuru.abHomeRunSequenceBuckets),
              std::end(_CommentaryGuru.abHomeRunSequenceBuckets), 0);
    // The buckets were emptied just above, so each round of four draws here lines up with one
    // cycle of the handler. Six rounds also cover the refill after all four themes are used.
    for (int iCycle = 0; iCycle < 6; ++iCycle)
    {
        std::set<int> themes;
        for (int i = 0; i < 4; ++i)
        {
            AudioComment_StartHomeRunSequence();
            const int s = _CommentaryGuru.eCurrentHomeRunSequence;
            if (i == 0)
            {
                EXPECT_NE(s, _kColor_HomeRunType) << "cycle " << iCycle;
            }
            themes.insert(s);
        }
        // Four draws and four different themes mean that none was repeated within the cycle.
        EXPECT_EQ(themes.size(), 4u) << "cycle " << iCycle;
    }
}

// ---- Ball calls ----

struct BallCase
{
    const char* pszWhat;
    _tPitchSequenceEnum e;
    // The count and the number of pitches as they stand after this ball. A first-pitch ball is
    // therefore 1-0 on one pitch, not 0-0 on none.
    int iBalls, iStrikes, iPitches;
    // iCell is where the pitch came in, on the 5 x 5 grid, and is handed to the handler. iAimed is
    // the target cell on the finer 9 x 9 grid, which the handler reads from the game. A long call
    // needs both: either of them on a strike cell can silence it.
    int iCell, iAimed;
    int bLeft = 0;
    int bPitchOut = 0;
    int iMotion = 0;
    int iType = 0;
    eDraw draw = kAny;
    std::vector<int> banks = {};  // said in order (the on-deck remark after a name)
};

TEST_F(Pitch, BallCalls)
{
    // The location calls come in groups built like _PitchTypeBank. Low in the middle starts at
    // 570, so a changeup (3) is 573 and the generic call 570 + 12 = 582. The group for cell 0
    // starts at 503, where the splitter gives 503 + 8 = 511 and the cut fastball 503 + 7 = 510. A
    // low draw picks the generic call and a high one the pitch type.
    const BallCase cases[] = {
        {"pitch-out ball one in a long sequence",
         _kStandToStrikeLong,
         1,
         0,
         1,
         14,
         44,
         0,
         1,
         0,
         0,
         kAny,
         {1055}},
        {"pitch-out ball two in a medium sequence",
         _kComeToStrikeMed,
         2,
         1,
         3,
         14,
         44,
         0,
         1,
         0,
         0,
         kAny,
         {1059}},
        {"pitch-out ball three", _kPitchToStrikeMed, 3, 1, 5, 0, 0, 0, 1, 0, 0, kAny, {1060}},
        {"short ball two", _kStrikeOutShortToColor, 2, 2, 5, 0, 0, 0, 0, 0, 0, kAny, {1059}},
        {"medium, right-handed, cell 0",
         _kStandToStrikeMed,
         2,
         0,
         2,
         0,
         0,
         0,
         0,
         0,
         0,
         kAny,
         {2596}},
        {"medium, left-handed, cell 0 seen as 4",
         _kStandToStrikeMed,
         2,
         0,
         2,
         0,
         0,
         1,
         0,
         0,
         0,
         kAny,
         {2603}},
        {"medium, high", _kStrikeMedToColor, 2, 1, 3, 2, 4, 0, 0, 0, 0, kAny, {2594}},
        {"medium, low", _kPitchToStrikeMed, 2, 1, 3, 22, 76, 0, 0, 0, 0, kAny, {2601}},
        {"medium on a strike cell says nothing",
         _kPitchToStrikeMed,
         2,
         1,
         3,
         12,
         40,
         0,
         0,
         0,
         0,
         kAny,
         {}},
        {"no ball call in a count sequence", _kStandToCount, 2, 1, 3, 22, 76, 0, 0, 0, 0, kAny, {}},
        {"first pitch low", _kStandToStrikeLong, 1, 0, 1, 22, 76, 0, 0, 0, 0, kAny, {281}},
        {"first pitch low and inside, left-handed",
         _kPitchToStrikeLong,
         1,
         0,
         1,
         24,
         80,
         1,
         0,
         0,
         0,
         kAny,
         {282}},
        {"first pitch on a strike cell",
         _kPitchToStrikeLong,
         1,
         0,
         1,
         12,
         76,
         0,
         0,
         0,
         0,
         kAny,
         {}},
        {"second pitch, two balls", _kStrikeLongToCount, 2, 0, 2, 22, 76, 0, 0, 0, 0, kAny, {284}},
        {"third pitch, three balls: no on-deck remark",
         _kStrikeLongToCount,
         3,
         0,
         3,
         22,
         76,
         0,
         0,
         0,
         0,
         kAny,
         {290}},
        {"checked swing",
         _kStandToStrikeOut,
         2,
         2,
         5,
         22,
         76,
         0,
         0,
         Mot_motion_B_SwingCheck,
         0,
         kAny,
         {2079}},
        {"location, generic", _kStandToStrikeLong, 1, 1, 2, 22, 76, 0, 0, 0, 3, kLow, {582}},
        {"location, changeup", _kStandToStrikeLong, 1, 1, 2, 22, 76, 0, 0, 0, 3, kHigh, {573}},
        {"location, splitter", _kPitchToStrikeOut, 2, 2, 4, 0, 0, 0, 0, 0, 7, kHigh, {511}},
        {"location, cut fastball", _kPitchToStrikeOut, 2, 2, 4, 0, 0, 0, 0, 0, 8, kHigh, {510}},
        {"location, unknown type", _kPitchToStrikeOut, 2, 2, 4, 6, 26, 0, 0, 0, -1, kHigh, {543}},
        {"aimed at a strike cell: nothing",
         _kPitchToStrikeOut,
         2,
         2,
         4,
         6,
         40,
         0,
         0,
         0,
         0,
         kAny,
         {}},
    };
    for (const BallCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Half(2, 0);
        Player_tPlayer* pBatter = AtBat(c.iBalls, c.iStrikes, c.e);
        Hand(pBatter, c.bLeft);
        // The flag sits on the fielding side's pitcher and must be set after Half, which decides
        // who that is.
        Team_pteamDefense->pitcher.boolPitchOut = c.bPitchOut;
        pBatter->pcharacter->eMotion = Motion_eMotion(c.iMotion);
        Aud_tCommentary.iLastPitchType = c.iType;
        tPitchRecord.iNumPitchs = c.iPitches;
        Game_game.iPitchTargetLocation2 = uint8_t(c.iAimed);
        int p[2] = {c.iCell, 0};
        // After Half and AtBat, so that nothing they do can use up the chosen draw before the
        // handler takes it.
        _NextDraw([&](int r) { return _DrawIs(c.draw, r); });
        Aud_CommentaryBall(p);
        // Stays empty for a case without banks, and an empty list is the expectation of silence.
        std::vector<std::string> wanted;
        for (const int iBank : c.banks)
        {
            wanted.push_back(_Bank(iBank));
        }
        EXPECT_EQ(_Said(), wanted);
        // The cell is stored as it was passed in, not mirrored. The left-handed case in cell 0
        // speaks bank 2603, as for cell 4, yet records 0. It is also stored when nothing was said.
        EXPECT_EQ(_CommentaryGuru.PitchGuru.iLastPitchLocation, c.iCell) << "as it came";
        // The count call of the next pitch reads this to tell whether the pitch before it was a
        // strike.
        EXPECT_EQ(_CommentaryGuru.PitchGuru.bLastPitchIsStrike, 0);
        Team_pteamDefense->pitcher.boolPitchOut = 0;
    }
}

TEST_F(Pitch, BallFourWalksAndOtherCallsMayHaveTheFloor)
{
    Half(2, 0);
    Player_tPlayer* pBatter = AtBat(4, 1, _kStandToStrikeMed);
    Game_game.iOuts = 1;  // not the inning's leadoff man
    // Five pitches select bank 657. The walk call depends on the number of pitches, and four or
    // six would give another bank.
    tPitchRecord.iNumPitchs = 5;
    int p[2] = {22, 0};
    // The name has to be asked for before the handler runs, and again for each case, because the
    // pitcher on the mound may be another one.
    int iName = NameOf(Pitcher());
    Aud_CommentaryBall(p);
    EXPECT_EQ(_Said(), std::vector<std::string>{_Bank(657, kStrike, iName)})
        << "ball four goes to the walk call in any sequence";

    AtBat(4, 0, _kStandToStrikeLong);
    tPitchRecord.iNumPitchs = 4;
    Team_pteamDefense->pitcher.boolPitchOut = 1;
    iName = NameOf(Pitcher());
    Aud_CommentaryBall(p);
    EXPECT_EQ(_Said(), std::vector<std::string>{_Bank(663, kStrike, iName)})
        << "a pitch-out fourth ball is still a walk, and the pitch-out walk comes first";
    Team_pteamDefense->pitcher.boolPitchOut = 0;

    // Each of the two events is tried alone, with the other switched off, so either is enough to
    // silence ball four. The sequence is one that would speak the walk otherwise.
    for (const bool bPassedBall : {true, false})
    {
        AtBat(4, 0, _kStandToStrikeLong);
        _CommentaryGuru.eCurrentSequence =
            bPassedBall ? CommentarySequence_kPassedBall : CommentarySequence_kNull;
        _CommentaryGuru.bThrowingError = bPassedBall ? 0 : 1;
        Aud_CommentaryBall(p);
        EXPECT_TRUE(s_requests.empty()) << _Said()[0];
        EXPECT_EQ(_CommentaryGuru.PitchGuru.iLastPitchLocation, 22) << "still recorded";
    }
    // AtBat does not reset these two, so they are put back by hand before the next part.
    _CommentaryGuru.eCurrentSequence = CommentarySequence_kNull;
    _CommentaryGuru.bThrowingError = 0;

    // A skipped introduction: the batter is named at 1-0 before any sequence test.
    pBatter = AtBat(1, 0, _kStandToCount);
    _CommentaryGuru.bBatterIntroSkipped = 1;
    iName = NameOf(pBatter);
    Aud_CommentaryBall(p);
    EXPECT_EQ(_Said(), std::vector<std::string>{_Bank(2610, kStrike, iName)});
    // The skipped introduction flag is still on. At 2-0 it has no effect, and a count sequence has
    // no ball call of its own, so nothing is said.
    AtBat(2, 0, _kStandToCount);
    Aud_CommentaryBall(p);
    EXPECT_TRUE(s_requests.empty()) << "only at 1-0";
    _CommentaryGuru.bBatterIntroSkipped = 0;
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    AtBat(1, 0, _kStandToCount);
    // AtBat has just put a batter at the plate, so the pointer must be cleared after it and
    // directly before the call.
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    _CommentaryGuru.bBatterIntroSkipped = 1;
    Aud_CommentaryBall(p);
    EXPECT_TRUE(s_requests.empty()) << "nobody to name";
    _CommentaryGuru.bBatterIntroSkipped = 0;
}

TEST_F(Pitch, LongBallsAreRecordedInThePitchRecord)
{
    AtBat(1, 1, _kStandToStrikeLong);
    int p[2] = {22, 0};
    Game_game.iPitchTargetLocation2 = 76;
    tPitchRecord.iNumPitchs = 2;
    tPitchRecord.iNumBalls = 0;
    Aud_CommentaryBall(p);
    // The result goes in at the index given by the number of the pitch: pitch 2 fills entry 2, not
    // entry 1. The strike call later looks up the first pitch in entry 1.
    EXPECT_EQ(tPitchRecord.iPitchResults[2], 10);
    EXPECT_EQ(tPitchRecord.iNumBalls, 1);
    // Past the twentieth pitch only the count goes on.
    tPitchRecord = tPitchRecorderType{};
    // The first index past the end of the result array. Nothing may be stored there, but the ball
    // still has to be counted.
    tPitchRecord.iNumPitchs = AUDIO_PITCH_RESULTS;
    Aud_CommentaryBall(p);
    EXPECT_EQ(tPitchRecord.iNumBalls, 1);
    // All entries are checked, so a result that was wrapped round or clamped into the array would
    // be noticed too.
    for (const int iResult : tPitchRecord.iPitchResults)
    {
        EXPECT_EQ(iResult, 0);
    }
    // Short and medium calls record nothing.
    tPitchRecord = tPitchRecorderType{};
    tPitchRecord.iNumPitchs = 2;
    _CommentaryGuru.eCurrentPitchSequence = _kStandToStrikeMed;
    Aud_CommentaryBall(p);
    EXPECT_EQ(tPitchRecord.iNumBalls, 0);
    EXPECT_EQ(tPitchRecord.iPitchResults[2], 0);
}

// Three balls in a long sequence: the location call, then the on-deck batter.
TEST_F(Pitch, TheOnDeckRemarkAtThreeBalls)
{
    struct Case
    {
        const char* pszWhat;
        int iAway, iHome, iInning, iHalf;
        int iRunners;  // on first, second, third in turn
        int iOuts;
        // Slot 3 puts slot 4 on deck. Slot 7 puts slot 8 on deck, which is the pitcher.
        int iNextSlot;  // the batter's slot; the on-deck batter bats next
        int iBank;      // 0: no remark
    };
    // The first five cases change one condition at a time. The remark is dropped when the game is
    // tied in the bottom of the last inning or later with the bases loaded and two out. In the
    // tying run case the home side has 1 and trails 4: the man on first, the batter and the
    // on-deck batter make 1 + 3 = 4.
    const Case cases[] = {
        {"bases loaded, two out, tied, bottom of the last inning", 2, 2, 9, 1, 3, 2, 3, 0},
        {"the same in the eighth", 2, 2, 8, 1, 3, 2, 3, 9487},
        {"the same in extra innings", 2, 2, 10, 1, 3, 2, 3, 0},
        {"the same in the top half", 2, 2, 9, 0, 3, 2, 3, 9487},
        {"the same with one out", 2, 2, 9, 1, 3, 1, 3, 9486},
        {"the on-deck batter is the tying run", 4, 1, 9, 1, 1, 1, 3, 9488},
        {"a pitcher on deck in the seventh", 0, 0, 7, 0, 0, 0, 7, 9489},
        {"a pitcher on deck with two out", 0, 0, 6, 0, 0, 2, 7, 9490},
        {"a pitcher on deck in the fifth", 0, 0, 5, 0, 0, 0, 7, 9486},
        {"early, nobody on", 0, 0, 2, 0, 0, 0, 1, 9486},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, c.iHalf);
        for (int b = 0; b < c.iRunners; ++b)
        {
            Aboard(Batting(b), b + 1);
        }
        // Set before AtBat, because that is where the next batter is taken from this slot.
        aiNextSlot_[Side()] = c.iNextSlot;
        Game_game.iOuts = c.iOuts;
        AtBat(3, 1, _kPitchToStrikeLong);
        // The on-deck player is looked up from the team's batter index, so the index has to match
        // the man at the plate before the query below.
        Team_pteamOffense->iBatter = c.iNextSlot;
        Player_tPlayer* pOnDeck = Batter_GetOnDeckPlayer();
        // The player is dereferenced and named below, so the test must stop here without one.
        ASSERT_NE(pOnDeck, nullptr);
        if (c.iNextSlot == 7)
        {
            // Guards the premise of the three pitcher cases. With another order they would fail on
            // the bank, and the reason would be hard to see.
            ASSERT_EQ(pOnDeck->pstats->s8GEN_POSITION, 1) << "the pitcher bats ninth";
        }
        tPitchRecord.iNumPitchs = 5;
        Game_game.iPitchTargetLocation2 = 76;
        Aud_tCommentary.iLastPitchType = 0;
        int p[2] = {22, 0};
        const int iName = NameOf(pOnDeck);
        // The low draw fixes the first call to the generic location, bank 582, so that just the
        // on-deck remark differs between the cases.
        _NextDraw([](int r) { return r < kHalf; });
        Aud_CommentaryBall(p);
        // The order counts: first the location without a name, then the remark with the on-deck
        // batter's name in front.
        std::vector<std::string> wanted = {_Bank(582)};
        if (c.iBank != 0)
        {
            wanted.push_back(_Bank(c.iBank, kStrike, iName));
        }
        EXPECT_EQ(_Said(), wanted);
        _CommentaryGuru.tQueue.iSize = 0;
    }
}

// ---- Strike calls ----

struct StrikeCase
{
    const char* pszWhat;
    _tPitchSequenceEnum e;
    int iSwing;  // entry 1: 1 swung, 2 taken
    // Both include the strike being called, so strike one on the first pitch is 1 and 1.
    int iStrikes, iPitches;
    int iZone;   // the strike cell (5 x 5 inside the zone)
    int iAimed;  // 9 x 9
    int bLeft = 0;
    int iMotion = 0;
    int iType = 0;
    eDraw draw = kAny;
    int iBank = 0;  // 0: silent
    // How the first pitch ended, in the same code as iSwing: 1 swung, 2 taken. It goes into entry
    // 1 of the results and matters when the first two pitches were both strikes.
    int iFirstResult = 0;
    Batter_tSwingCritique critique = {};
};

// Starts from an empty critique, so whatever is not one of these four flags stays off. Several
// flags may be on at once, which the table uses to test which one is taken first.
Batter_tSwingCritique _Critique(bool bEarly, bool bLate, bool bHigh, bool bLow)
{
    Batter_tSwingCritique c{};
    c.boolTooEarly = bEarly;
    c.boolTooLate = bLate;
    c.boolWayTooHigh = bHigh;
    c.boolWayTooLow = bLow;
    return c;
}

TEST_F(Pitch, StrikeCalls)
{
    // Cells on the 9 x 9 grid are row * 9 + column: 40 is the centre, 10 and 70 lie in the ring
    // inside the edge, and 72 is row 8, column 0. For swings at the border the type group starts
    // at 203, so a cut fastball is 203 + 7 = 210. Cell 3 has no location bank, so even the low
    // draw falls back to the type: 203 + 5 = 208. Late comes before early and way high before way
    // low, but late and early need a draw below a third.
    const StrikeCase cases[] = {
        {"short, strike one", _kComeToStrikeShort, 2, 1, 1, 12, 40, 0, 0, 0, kAny, 1061},
        {"short, strike two", _kStrikeShortToColor, 1, 2, 3, 12, 40, 0, 0, 0, kAny, 1062},
        {"a bunt try in a long sequence", _kStandToStrikeLong, 1, 2, 3, 12, 40, 0,
         Mot_motion_B_BuntTry, 0, kAny, 1062},
        {"a bunt try in a medium sequence", _kStandToStrikeMed, 1, 1, 2, 12, 40, 0,
         Mot_motion_B_BuntTry, 0, kAny, 1061},
        {"medium, left-handed, cell 4 seen as 0", _kStandToStrikeMed, 2, 1, 2, 4, 30, 1, 0, 0, kAny,
         2578},
        {"medium, right-handed, cell 4", _kComeToStrikeMed, 2, 1, 2, 4, 30, 0, 0, 0, kAny, 2590},
        {"medium, cell 12, left-handed", _kStrikeMedToColor, 2, 1, 2, 12, 40, 1, 0, 0, kAny, 2592},
        {"medium, cell 12, right-handed", _kPitchToStrikeMed, 2, 1, 2, 12, 40, 0, 0, 0, kAny, 2592},
        {"medium, a cell without a bank", _kPitchToStrikeMed, 2, 2, 3, 6, 40, 0, 0, 0, kAny, 1062},
        {"nothing in a count sequence", _kCountToColor, 2, 1, 2, 12, 40, 0, 0, 0, kAny, 0},
        {"long, an unknown swing", _kStandToStrikeLong, 0, 1, 2, 12, 40, 0, 0, 0, kAny, 0},
        // Called strikes.
        {"first pitch called, plainly", _kStandToStrikeLong, 2, 1, 1, 12, 40, 0, 0, 3, kLow, 24},
        {"first pitch called, a changeup", _kStandToStrikeLong, 2, 1, 1, 12, 40, 0, 0, 3, kHigh,
         15},
        {"first pitch called, a splitter", _kPitchToStrikeLong, 2, 1, 1, 12, 40, 0, 0, 7, kHigh,
         20},
        {"first pitch called, unknown type", _kPitchToStrikeLong, 2, 1, 1, 12, 40, 0, 0, -1, kHigh,
         12},
        {"two called strikes to start", _kStrikeLongToCount, 2, 2, 2, 12, 40, 0, 0, 0, kAny, 10, 2},
        {"a swing and then a called strike", _kStrikeLongToCount, 2, 2, 2, 12, 40, 0, 0, 0, kLow,
         149, 1},
        {"called on a checked swing", _kStandToStrikeOut, 2, 1, 3, 12, 40, 0,
         Mot_motion_B_SwingCheck, 0, kAny, 2074},
        {"called, up and in, generic", _kPitchToStrikeOut, 2, 2, 4, 0, 30, 0, 0, 1, kLow, 37},
        {"called, up and in, slider", _kPitchToStrikeOut, 2, 2, 4, 0, 30, 0, 0, 1, kHigh, 26},
        {"called, left-handed cell 0 seen as 4, slider", _kPitchToStrikeOut, 2, 2, 4, 0, 30, 1, 0,
         1, kHigh, 52},
        {"called, outside corner, cut fastball", _kStandToStrikeLong, 2, 1, 3, 14, 41, 0, 0, 8,
         kHigh, 71},
        {"called, no strike cell", _kStandToStrikeLong, 2, 1, 3, -1, 40, 0, 0, 0, kAny, 0},
        // Swinging strikes.
        {"first pitch swung at, plainly", _kStandToStrikeLong, 1, 1, 1, 12, 40, 0, 0, 7, kLow, 162},
        {"first pitch swung at, a splitter", _kStandToStrikeLong, 1, 1, 1, 12, 40, 0, 0, 7, kHigh,
         158},
        {"first pitch swung at, unknown", _kStandToStrikeLong, 1, 1, 1, 12, 40, 0, 0, -1, kHigh,
         162},
        {"two swinging strikes to start", _kPitchToStrikeLong, 1, 2, 2, 12, 40, 0, 0, 0, kAny, 164,
         1},
        {"late on a fastball", _kPitchToStrikeLong, 1, 1, 3, 12, 40, 0, 0, 0, kBelowThird, 167, 0,
         _Critique(true, true, true, false)},
        {"late on a slider", _kPitchToStrikeLong, 1, 1, 3, 12, 40, 0, 0, 1, kBelowThird, 168, 0,
         _Critique(false, true, false, false)},
        {"early", _kPitchToStrikeLong, 1, 1, 3, 12, 40, 0, 0, 1, kBelowThird, 169, 0,
         _Critique(true, false, false, false)},
        {"late and early missing the draw: way high", _kPitchToStrikeLong, 1, 1, 3, 12, 40, 0, 0, 1,
         kThirdToHalf, 170, 0, _Critique(true, true, true, true)},
        {"way low", _kPitchToStrikeLong, 1, 1, 3, 12, 40, 0, 0, 1, kAny, 171, 0,
         _Critique(false, false, false, true)},
        {"in the zone off the centre", _kPitchToStrikeLong, 1, 2, 3, 12, 31, 0, 0, 1, kAny, 1062},
        {"the centre, location", _kPitchToStrikeLong, 1, 1, 3, 12, 40, 0, 0, 1, kLow, 189},
        {"the centre, a sinker", _kPitchToStrikeLong, 1, 1, 3, 12, 40, 0, 0, 6, kHigh, 183},
        {"the ring, location", _kPitchToStrikeLong, 1, 1, 3, 12, 10, 0, 0, 1, kLow, 202},
        {"the ring, a knuckleball", _kPitchToStrikeLong, 1, 1, 3, 12, 70, 0, 0, 5, kHigh, 195},
        {"the border, row 0", _kPitchToStrikeLong, 1, 1, 3, 12, 1, 0, 0, 5, kLow, 215},
        {"the border, cell 3 has no location", _kPitchToStrikeLong, 1, 1, 3, 12, 3, 0, 0, 5, kLow,
         208},
        {"the border, corner of column 8", _kPitchToStrikeLong, 1, 1, 3, 12, 8, 0, 0, 5, kLow, 218},
        {"the border, column 0", _kPitchToStrikeLong, 1, 1, 3, 12, 72, 0, 0, 5, kLow, 217},
        {"the border, row 8", _kPitchToStrikeLong, 1, 1, 3, 12, 75, 0, 0, 5, kLow, 216},
        {"the border, a type", _kPitchToStrikeLong, 1, 1, 3, 12, 75, 0, 0, 8, kHigh, 210},
        {"the border, unknown type", _kPitchToStrikeLong, 1, 1, 3, 12, 75, 0, 0, -1, kHigh, 215},
    };
    for (const StrikeCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Half(2, 0);
        Player_tPlayer* pBatter = AtBat(0, c.iStrikes, c.e);
        Hand(pBatter, c.bLeft);
        pBatter->pcharacter->eMotion = Motion_eMotion(c.iMotion);
        // After AtBat, which clears the critique.
        pBatter->pbatter->swingcritique = c.critique;
        Aud_tCommentary.iLastPitchType = c.iType;
        tPitchRecord.iNumPitchs = c.iPitches;
        tPitchRecord.iNumStrikes = c.iStrikes;
        // The handler compares the second strike with how the first pitch ended. It is written for
        // every case, as 0 by default, so that no result is left from the case before.
        tPitchRecord.iPitchResults[1] = c.iFirstResult;
        // Signed, because -1 stands for no strike cell and must arrive as -1. The target cell next
        // to it is unsigned and has no such value.
        Game_game.iStrikeLocation = int8_t(c.iZone);
        Game_game.iPitchTargetLocation2 = uint8_t(c.iAimed);
        // The 7 differs from every strike cell in the table, so the check on the recorded location
        // proves that it comes from this argument, while the banks follow iStrikeLocation.
        int p[2] = {7, c.iSwing};
        _NextDraw([&](int r) { return _DrawIs(c.draw, r); });
        Aud_CommentaryStike(p);
        if (c.iBank != 0)
        {
            EXPECT_EQ(_Said(), _Banks({c.iBank}));
        }
        else
        {
            EXPECT_TRUE(s_requests.empty()) << _Said()[0];
        }
        EXPECT_EQ(_CommentaryGuru.PitchGuru.iLastPitchLocation, 7);
        EXPECT_EQ(_CommentaryGuru.PitchGuru.bLastPitchIsStrike, 1);
    }
}

TEST_F(Pitch, StrikeThreeIsTheStrikeOutAndASkippedIntroductionNamesTheBatter)
{
    Half(2, 0);
    // A long, a count and a medium sequence. The count sequence has no strike call of its own, so
    // hearing the strike-out there shows that strike three is handled before the sequence is
    // looked at.
    for (const _tPitchSequenceEnum e : {_kStandToStrikeLong, _kCountToColor, _kComeToStrikeMed})
    {
        Player_tPlayer* pBatter = AtBat(1, 3, e);
        tPitchRecord.iNumStrikes = 3;
        Aud_tCommentary.iLastPitchType = 1;
        pBatter->pcharacter->eMotion = Motion_eMotion(0);
        int p[2] = {12, 1};
        Aud_CommentaryStike(p);
        EXPECT_EQ(_Said(), _Banks({9501})) << "a swinging strike-out on a slider, nobody out";
    }
    // Set before AtBat, which leaves it alone. The sequence and swing are those that spoke above,
    // so the passed ball is the only reason for silence.
    _CommentaryGuru.eCurrentSequence = CommentarySequence_kPassedBall;
    AtBat(1, 3, _kStandToStrikeLong);
    tPitchRecord.iNumStrikes = 3;
    int p[2] = {12, 1};
    Aud_CommentaryStike(p);
    EXPECT_TRUE(s_requests.empty()) << "a passed ball has the floor";
    _CommentaryGuru.eCurrentSequence = CommentarySequence_kNull;

    struct Case
    {
        int iSwing;
        int iBank;
    };
    // Swinging and taken each have a bank with the batter's name; any other swing value has none.
    for (const Case& c : {Case{1, 2612}, Case{2, 2611}, Case{0, 0}})
    {
        // A short sequence would call strike one by itself with bank 1061. Silence for swing 0
        // therefore shows that the skipped introduction takes over the call completely, even if it
        // has nothing to say.
        Player_tPlayer* pBatter = AtBat(0, 1, _kStandToStrikeShort);
        _CommentaryGuru.bBatterIntroSkipped = 1;
        tPitchRecord.iNumStrikes = 1;
        int q[2] = {12, c.iSwing};
        const int iName = NameOf(pBatter);
        Aud_CommentaryStike(q);
        if (c.iBank != 0)
        {
            EXPECT_EQ(_Said(), std::vector<std::string>{_Bank(c.iBank, kStrike, iName)});
        }
        else
        {
            EXPECT_TRUE(s_requests.empty()) << "before any sequence test: " << _Said()[0];
        }
    }
    _CommentaryGuru.bBatterIntroSkipped = 0;
}

// ---- Walks ----

TEST_F(Pitch, WalkCalls)
{
    struct Case
    {
        const char* pszWhat;
        int iAway, iHome, iInning, iHalf;
        std::vector<int> bases;  // occupied, 1..3
        int iOuts;
        int iPitches;
        int bPitchOut;
        int iBank;   // 0: silent
        int iNamed;  // 0 pitcher, 9 batter, -1 no name
        // Extra set-up for one case. It runs after AtBat and the common values, so it can change
        // the records of the players now on the field or override the batter's slot.
        std::function<void(Pitch*)> fnMore = nullptr;
    };
    // Changes the slot the rules read but leaves the man at the plate alone. Slot 8 can thus be
    // tested with a position player batting, which keeps the rule for a walk to the pitcher out of
    // the way.
    auto slot = [](int iSlot) { return [iSlot](Pitch*) { Team_pteamOffense->iBatter = iSlot; }; };
    // The rules are tried in order and the first that fits speaks or stays silent. In the last
    // inning bank 610 appears where the runners on equal the runs behind (2 and 2, 0 and 0, 3 and
    // 3), which makes the batter the winning run. One down with two on says nothing at all rather
    // than falling through to a later rule.
    const Case cases[] = {
        {"a pitch-out on four pitches", 0, 0, 3, 0, {}, 1, 4, 1, 663, 0},
        {"bottom of the ninth, down two with two on", 3, 1, 9, 1, {1, 2}, 1, 5, 0, 610, 0},
        {"bottom of the ninth, down one with two on", 3, 2, 9, 1, {1, 2}, 1, 5, 0, 0, 0},
        {"bottom of the ninth, tied, nobody on", 2, 2, 9, 1, {}, 0, 5, 0, 610, 0},
        {"bottom of extra innings, bases loaded, down three",
         5,
         2,
         11,
         1,
         {1, 2, 3},
         2,
         7,
         0,
         610,
         0},
        {"top of the eighth, down one, second and third", 1, 2, 8, 0, {2, 3}, 1, 5, 0, 0, 0},
        {"top of the eighth, down one, bases empty", 1, 2, 8, 0, {}, 1, 5, 0, 618, 0},
        {"seventh, down one, first", 1, 2, 7, 0, {1}, 1, 5, 0, 620, 0},
        {"seventh, down one, first and second", 1, 2, 7, 0, {1, 2}, 1, 5, 0, 622, 0},
        {"seventh, down one, loaded", 1, 2, 7, 0, {1, 2, 3}, 1, 5, 0, 624, 0},
        {"sixth, down one, loaded", 1, 2, 6, 0, {1, 2, 3}, 1, 5, 0, 626, 0},
        {"bases loaded", 0, 0, 3, 0, {1, 2, 3}, 1, 5, 0, 626, 0},
        {"six walks already",
         0,
         0,
         3,
         0,
         {1},
         1,
         5,
         0,
         635,
         0,
         [](Pitch*) { Pitch::Record(Player_applayer[PLAYER_ROLE_PITCHER])->nPSTAT_BB = 6; }},
        {"five walks already",
         0,
         0,
         3,
         0,
         {1},
         1,
         5,
         0,
         657,
         0,
         [](Pitch*) { Pitch::Record(Player_applayer[PLAYER_ROLE_PITCHER])->nPSTAT_BB = 5; }},
        {"four walks for the batter",
         0,
         0,
         3,
         0,
         {1},
         1,
         5,
         0,
         637,
         -1,
         [](Pitch*) { Pitch::Record(Player_applayer[PLAYER_ROLE_BATTER])->nSTAT_BB = 4; }},
        {"the ninth batter", 0, 0, 3, 0, {3}, 1, 5, 0, 641, 0, slot(8)},
        {"the game's first batter", 0, 0, 1, 0, {}, 0, 5, 0, 642, 0, slot(0)},
        {"the first batter in the bottom of the first", 0, 0, 1, 1, {}, 0, 5, 0, 644, 0, slot(0)},
        {"the inning's leadoff man", 0, 0, 3, 0, {}, 0, 5, 0, 644, 0, slot(4)},
        {"first and second", 0, 0, 3, 0, {1, 2}, 2, 5, 0, 653, 0},
        {"four pitches", 0, 0, 3, 0, {1}, 1, 4, 0, 655, 0},
        {"six pitches", 0, 0, 3, 0, {2}, 1, 6, 0, 659, 9},
        {"anything else", 0, 0, 3, 0, {1, 3}, 2, 3, 0, 665, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, c.iHalf);
        for (const int b : c.bases)
        {
            // Bases 1 to 3 take the men from slots 5 to 7, so a runner is neither the batter in
            // slot 1 nor the pitcher in slot 8.
            Aboard(Batting(b + 4), b);
        }
        aiNextSlot_[Side()] = 1;  // a position player bats
        AtBat(4, 1, _kStandToStrikeLong);
        // The default slot, written before fnMore so that a case can replace it.
        Team_pteamOffense->iBatter = 1;
        Game_game.iOuts = c.iOuts;
        tPitchRecord.iNumPitchs = c.iPitches;
        Team_pteamDefense->pitcher.boolPitchOut = c.bPitchOut;
        if (c.fnMore)
        {
            c.fnMore(this);
        }
        int p[2] = {22, 0};
        // Asked after fnMore and directly before the call. The case that names nobody passes -1,
        // which _Bank turns into a call without a name clip.
        const int iName = c.iNamed < 0 ? -1 : NameOf(Player_applayer[c.iNamed]);
        Aud_CommentaryBall(p);
        if (c.iBank == 0)
        {
            EXPECT_TRUE(s_requests.empty()) << _Said()[0];
        }
        else
        {
            EXPECT_EQ(_Said(), std::vector<std::string>{_Bank(c.iBank, kStrike, iName)});
        }
        Team_pteamDefense->pitcher.boolPitchOut = 0;
    }
}

TEST_F(Pitch, AWalkToThePitcherAndRulesWithoutTheirPlayer)
{
    Half(3, 0);
    // Slot 8 brings the pitcher himself to bat. He is then both the pitcher and the ninth batter,
    // so two walk rules fit and their order can be tested.
    aiNextSlot_[Side()] = 8;
    Player_tPlayer* pBatter = AtBat(4, 0, _kStandToStrikeLong);
    ASSERT_EQ(pBatter->iPosition, 1);
    Team_pteamOffense->iBatter = 8;
    Game_game.iOuts = 1;
    tPitchRecord.iNumPitchs = 4;
    int p[2] = {22, 0};
    const int iName = NameOf(Pitcher());
    Aud_CommentaryBall(p);
    EXPECT_EQ(_Said(), std::vector<std::string>{_Bank(639, kStrike, iName)})
        << "the pitcher's walk comes before the ninth batter's";

    // No pitcher on the mound: a rule that names him says nothing.
    AtBat(4, 0, _kStandToStrikeLong);
    // After AtBat, which puts the pitcher back on the mound. The rule is still chosen, but without
    // the name it is not spoken in part.
    Player_applayer[PLAYER_ROLE_PITCHER] = nullptr;
    tPitchRecord.iNumPitchs = 4;
    Game_game.iOuts = 1;
    Aud_CommentaryBall(p);
    EXPECT_TRUE(s_requests.empty()) << _Said()[0];
}

// ---- Strike-outs ----

TEST_F(Pitch, StrikeOutCalls)
{
    struct Case
    {
        const char* pszWhat;
        // The defaults describe a plain case: a swinging strike-out on type 0 in a long sequence,
        // nobody out, top of the third, no score. Each entry states what differs. Designated
        // initialisers must follow the order of the members, so a new member has to be placed with
        // the existing entries in mind.
        _tPitchSequenceEnum e = _kStandToStrikeLong;
        int iSwing = 1;
        int iType = 0;
        int iOuts = 0;
        std::vector<int> bases = {};
        eDraw draw = kAny;
        // Totals before this strike-out. The pitcher's 7 gives 9567 and 21 gives 9567 + 14 = 9581,
        // where it stops, so 24 gives the same. The batter's 3 to 6 give 9584 to 9587; below and
        // above that range the ordinary call is used.
        int iPitcherSO = 0, iBatterSO = 0;
        int iMotion = 0;
        int iBank = 0;
        int iAway = 0, iHome = 0, iInning = 3, iHalf = 0;
    };
    // Each pitch type has three banks, one for each number of outs. Swinging starts at 9498, so a
    // slider (1) gives 9501 to 9503, and a splitter takes place 8: 9498 + 24 + 2 = 9524 with two
    // out. Taken starts at 9532, so a curveball with nobody out is 9538. Most cases meant to miss
    // a special rule use a slider, whose bank shows that the ordinary call was reached.
    const Case cases[] = {
        {.pszWhat = "short, swinging",
         .e = _kStrikeOutShortToColor,
         .iPitcherSO = 12,
         .iBank = 9564},
        {.pszWhat = "short, taken", .e = _kStrikeOutShortToColor, .iSwing = 2, .iBank = 9563},
        {.pszWhat = "close and late, runner on second",
         .iOuts = 1,
         .bases = {2},
         .iPitcherSO = 9,
         .iBank = 9565,
         .iAway = 3,
         .iHome = 2,
         .iInning = 6},
        {.pszWhat = "close and late, but two out",
         .iType = 1,
         .iOuts = 2,
         .bases = {2},
         .iBank = 9503,
         .iAway = 3,
         .iHome = 2,
         .iInning = 6},
        {.pszWhat = "late, but a two-run game",
         .iType = 1,
         .iOuts = 1,
         .bases = {3},
         .iBank = 9502,
         .iAway = 4,
         .iHome = 2,
         .iInning = 8},
        {.pszWhat = "pitcher had 6", .iType = 1, .iPitcherSO = 6, .iBank = 9501},
        {.pszWhat = "pitcher had 7", .iPitcherSO = 7, .iBank = 9567},
        {.pszWhat = "pitcher had 21", .iPitcherSO = 21, .iBank = 9581},
        {.pszWhat = "pitcher had 24", .iPitcherSO = 24, .iBank = 9581},
        {.pszWhat = "batter had 2", .iType = 1, .iBatterSO = 2, .iBank = 9501},
        {.pszWhat = "batter had 3", .iBatterSO = 3, .iBank = 9584},
        {.pszWhat = "batter had 6", .iBatterSO = 6, .iBank = 9587},
        {.pszWhat = "batter had 7", .iType = 1, .iBatterSO = 7, .iBank = 9501},
        {.pszWhat = "a two-strike bunt, nobody out",
         .iMotion = Mot_motion_B_BuntTry,
         .iBank = 9492},
        {.pszWhat = "a two-strike bunt, two out",
         .iOuts = 2,
         .iMotion = Mot_motion_B_BuntTry,
         .iBank = 9494},
        {.pszWhat = "swinging at a cut fastball, one out", .iType = 8, .iOuts = 1, .iBank = 9520},
        {.pszWhat = "swinging at a splitter, two out", .iType = 7, .iOuts = 2, .iBank = 9524},
        {.pszWhat = "swinging, unknown type", .iType = -1, .iBank = 9525},
        {.pszWhat = "the third out, bases empty", .iType = 2, .iOuts = 3, .iBank = 9525},
        {.pszWhat = "the third out, stranded on third", .iOuts = 3, .bases = {3}, .iBank = 9526},
        {.pszWhat = "the third out, a runner on second, no runs",
         .iOuts = 3,
         .bases = {2},
         .iBank = 9525},
        {.pszWhat = "the third out, first only, no runs this inning",
         .iOuts = 3,
         .bases = {1},
         .iBank = 9525,
         .iAway = 1},
        {.pszWhat = "the third out, on second after one run",
         .iOuts = 3,
         .bases = {2},
         .iBank = 9527,
         .iAway = 1,
         .iInning = 1},
        {.pszWhat = "the third out, on third after three runs",
         .iOuts = 3,
         .bases = {1, 3},
         .iBank = 9528,
         .iAway = 3,
         .iInning = 1},
        {.pszWhat = "still in a fielder's motion", .iOuts = 1, .iMotion = 250, .iBank = 9531},
        {.pszWhat = "taken, plainly", .iSwing = 2, .iType = 2, .draw = kLow, .iBank = 9562},
        {.pszWhat = "taken, a curveball", .iSwing = 2, .iType = 2, .draw = kHigh, .iBank = 9538},
        {.pszWhat = "taken, a splitter with two out",
         .iSwing = 2,
         .iType = 7,
         .iOuts = 2,
         .draw = kHigh,
         .iBank = 9558},
        {.pszWhat = "taken, unknown type", .iSwing = 2, .iType = 20, .draw = kHigh, .iBank = 9562},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        // Each case writes strike-out totals into the game record and sets its own score, so it
        // begins with a new game.
        NewGame();
        // Runs in the first inning belong to the visitors' first turn; iInning 1 stays in it.
        if (c.iInning == 1)
        {
            Half(1, 0);
            for (int i = 0; i < c.iAway; ++i)
            {
                // One run for each homer, scored in the half inning being played. The third-out
                // calls look at the runs of this inning, which a score brought in from earlier
                // innings would not provide.
                Homer();
            }
        }
        else
        {
            Score(c.iAway, c.iHome, c.iInning, c.iHalf);
        }
        for (const int b : c.bases)
        {
            Aboard(Batting((b + 4) % 9), b);
        }
        aiNextSlot_[Side()] = 1;
        Player_tPlayer* pBatter = AtBat(1, 3, c.e);
        // Outs are set after the batter is up. The value 3 stands for a strike-out that has
        // already been counted as the third out.
        Game_game.iOuts = c.iOuts;
        tPitchRecord.iNumStrikes = 3;
        Aud_tCommentary.iLastPitchType = c.iType;
        pBatter->pcharacter->eMotion = Motion_eMotion(c.iMotion);
        // Written once the pitcher and batter are known, for every case, including the zeros, so
        // that neither total depends on what happened before.
        Record(Pitcher())->nPSTAT_SO = int16_t(c.iPitcherSO);
        Record(pBatter)->nSTAT_SO = int16_t(c.iBatterSO);
        int p[2] = {12, c.iSwing};
        _NextDraw([&](int r) { return _DrawIs(c.draw, r); });
        Aud_CommentaryStike(p);
        // There is no branch for silence here: every case in the table names a bank, and a second
        // request would fail the comparison too.
        EXPECT_EQ(_Said(), _Banks({c.iBank}));
    }
}

// ---- Statistics queries ----

TEST_F(Pitch, GameStatisticsQueriesAndTheScoreDelta)
{
    // The difference is the batting side's runs minus the other side's: 3 - 5 = -2 while the
    // visitors bat, and 5 - 3 = 2 once the home side is up with the same score.
    Score(3, 5, 4, 0);
    EXPECT_EQ(_GetScoreDelta(), -2) << "the visitors bat";
    Half(4, 1);
    EXPECT_EQ(_GetScoreDelta(), 2);
    Player_tPlayer* p = Batting(2);
    GStats_tPlayerStatGatherInfo* pRecord = Record(p);
    ASSERT_NE(pRecord, nullptr);
    // Three different values, so a query that read a neighbouring field would return the wrong
    // number.
    pRecord->nSTAT_BB = 2;
    pRecord->nPSTAT_BB = 3;
    pRecord->nPSTAT_HBP_ALLOWED = 4;
    const int iSide = p->pteam->boolHomeTeam;
    EXPECT_EQ(_GetNumberOfTimesWalked(iSide, p->pstats), 2);
    EXPECT_EQ(_GetNumberOfWalksPitched(iSide, p->pstats), 3);
    EXPECT_EQ(_GetNumberOfHitByPitchesAllowed(iSide, p->pstats), 4);
    // Without a game record (the other side's list, no player, a bad side): 0.
    for (const int iBadSide : {1 - iSide, 2, -1})
    {
        EXPECT_EQ(_GetNumberOfTimesWalked(iBadSide, p->pstats), 0) << iBadSide;
    }
    EXPECT_EQ(_GetNumberOfWalksPitched(iSide, nullptr), 0);
    // A form that belongs to neither club, asked for on a valid side: the lookup finds no record,
    // and the answer is 0.
    Stats_tDBForm stranger{};
    EXPECT_EQ(_GetNumberOfHitByPitchesAllowed(iSide, &stranger), 0);
}

}  // namespace
