// The commentary's field and runner facts, the base-situation deciders, the run-scored calls, the
// last play with its run-scored colour, the situation remark and the router's small resets, on
// the situation fixture: two sample clubs whose plays are published as game events.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/core/main/Rand.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"
#include "tests/audio/CommentSituationKit.h"

namespace
{

using Facts = CommentSituationTest;

// "bank 1955 after clip 4012 (type 10, delay 0)" and the like, for readable failures.
std::string _Say(const AudioComment_tPlayRequest& r)
{
    std::string s = (r.bClip ? "clip " : "bank ") + std::to_string(r.iIndex);
    // A negative iFirstClip means no clip leads in, so clip 0 would still be printed.
    if (r.iFirstClip >= 0)
    {
        s += " after clip " + std::to_string(r.iFirstClip);
    }
    // std::to_string writes a float with six decimals, so a one-second delay reads "delay
    // 1.000000". Expected and actual texts both pass through here, so the format cannot cause a
    // mismatch by itself.
    return s + " (type " + std::to_string(int(r.eType)) + ", delay " + std::to_string(r.fDelay) +
           (r.bColour ? ", colour)" : ")");
}

std::vector<std::string> _Said()
{
    // The order of s_requests is kept, so comparing the result with a list checks the order and
    // number of the requests as well as their content.
    std::vector<std::string> out;
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        out.push_back(_Say(r));
    }
    return out;
}

std::string _Bank(int iBank, int iType, float fDelay = 0.0f, int iFirst = -1, bool bColour = false)
{
    // The expected text is built by _Say from a request with the clip flag at 0, so a changed
    // wording in _Say cannot break the comparisons. The defaults describe a plain bank: no delay,
    // no clip before it, no colour.
    return _Say({iBank, 0, iFirst, AudioComment_enumCommentType(iType), fDelay, bColour ? 1 : 0});
}

// ---- Field facts ----

TEST_F(Facts, LandingLocationsAnswerTheFieldQuestions)
{
    // One bit per question. Comparing the whole mask checks the questions that must be answered no
    // together with those that must be answered yes.
    enum : unsigned
    {
        kInfield = 1 << 0,
        kFoul = 1 << 1,
        kGap = 1 << 2,
        kLines = 1 << 3,
        kLeft = 1 << 4,
        kDeepLeft = 1 << 5,
        kRight = 1 << 6,
        kDeepRight = 1 << 7,
        kLeftCenter = 1 << 8,
        kDeepLeftCenter = 1 << 9,
        kCenter = 1 << 10,
        kRightCenter = 1 << 11,
        kDeepRightCenter = 1 << 12,
        kDeepCenter = 1 << 13,
    };
    struct Case
    {
        const char* pszWhat;
        int iLocation;       // of the hit event
        // Kept apart from iLocation because the foul question follows this value while the zone
        // questions follow the other: 8A as the event's location with 2F here gives centre and
        // foul together.
        int iHitRecord;      // the hit record's landing location
        float fAngle;        // degrees
        unsigned uExpected;  // the questions answered yes
    };
    // Several rows sit on either side of a limit. With the right-field location, 5 degrees counts
    // as down the line and 6 does not; with the left-field one, 85 does and 84 does not. The angle
    // needs a matching location: 1 degree with a centre-field code is only centre. Zero, negative
    // and too large locations all answer as infield and not foul.
    const std::vector<Case> cases = {
        {"no location: infield, nothing else", 0, 0, 45.0f, kInfield},
        {"deepest infield code", GEvt_FP_3, 0, 45.0f, kInfield},
        {"shallow third-base line", GEvt_FP_5S, 0, 2.0f, kInfield | kLines},
        {"first outfield code", GEvt_FP_5D, 0, 45.0f, 0},
        {"down the right-field line at 5 degrees", GEvt_FP_9L, 0, 5.0f, kLines | kDeepRight},
        {"6 degrees is not down the line", GEvt_FP_9L, 0, 6.0f, kDeepRight},
        {"84 degrees is not either", GEvt_FP_7LD, 0, 84.0f, kDeepLeft},
        {"85 degrees is", GEvt_FP_7LD, 0, 85.0f, kLines | kDeepLeft},
        {"the angle alone is no line", GEvt_FP_8A, 0, 1.0f, kCenter},
        {"shallow left line", GEvt_FP_7LS, 0, 45.0f, kLeft},
        {"shallow right line", GEvt_FP_9LS, 0, 45.0f, kRight},
        {"left-centre gap", GEvt_FP_78, 0, 45.0f, kGap | kLeftCenter},
        {"shallow left-centre is no gap", GEvt_FP_78S, 0, 45.0f, kLeftCenter},
        {"deep left-centre gap", GEvt_FP_78XD, 0, 45.0f, kGap | kDeepLeftCenter},
        {"right-centre gap", GEvt_FP_89, 0, 45.0f, kGap | kRightCenter},
        {"deep right-centre gap", GEvt_FP_89D, 0, 45.0f, kGap | kDeepRightCenter},
        {"shallow centre", GEvt_FP_8SB, 0, 45.0f, kCenter},
        {"deep centre", GEvt_FP_8XDB, 0, 45.0f, kDeepCenter},
        {"straightaway left is no zone", GEvt_FP_7, 0, 45.0f, 0},
        {"foul by the hit record", GEvt_FP_8A, GEvt_FP_2F, 45.0f, kCenter | kFoul},
        {"last foul code", 0, GEvt_FP_9LDFO, 45.0f, kInfield | kFoul},
        {"over the fence is not foul", 0, GEvt_FP_9LH, 45.0f, kInfield},
        {"a negative location is none", -5, -5, 45.0f, kInfield},
        {"past the last code is none", 127, 1000, 45.0f, kInfield},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        // The three inputs are written directly, without a hit event, so location, hit record and
        // angle can be combined freely, even with codes outside the list.
        Aud_tCommentary.iLastLandLocation = c.iLocation;
        _CommentaryGuru.HitGuru.iLastLandLocation = GEvt_tFieldLocation(c.iHitRecord);
        _CommentaryGuru.HitGuru.iLastHitAngle = c.fAngle;
        // Any nonzero answer sets its bit, so this test does not insist on exactly 1; the test of
        // the published hit below does that for three of the questions.
        const unsigned uGot =
            (_DecideHitInfield() ? kInfield : 0u) | (_DecideHitFoul() ? kFoul : 0u) |
            (_DecideHitInGap() ? kGap : 0u) | (_DecideHitDownLines() ? kLines : 0u) |
            (_DecideHitLeft() ? kLeft : 0u) | (_DecideHitDeepLeft() ? kDeepLeft : 0u) |
            (_DecideHitRight() ? kRight : 0u) | (_DecideHitDeepRight() ? kDeepRight : 0u) |
            (_DecideHitLeftCenter() ? kLeftCenter : 0u) |
            (_DecideHitDeepLeftCenter() ? kDeepLeftCenter : 0u) |
            (_DecideHitCenter() ? kCenter : 0u) | (_DecideHitRightCenter() ? kRightCenter : 0u) |
            (_DecideHitDeepRightCenter() ? kDeepRightCenter : 0u) |
            (_DecideHitDeepCenter() ? kDeepCenter : 0u);
        EXPECT_EQ(uGot, c.uExpected);
    }
}

// A hit event's location reaches the questions through the router.
TEST_F(Facts, TheHitEventsLocationIsAsked)
{
    Up();
    // No field is written by hand here: the answers must come from the location carried by the
    // published hit.
    Hit(GEvt_kHTLiner, GEvt_FP_89D);
    EXPECT_EQ(_DecideHitDeepRightCenter(), 1);
    EXPECT_EQ(_DecideHitInGap(), 1);
    EXPECT_EQ(_DecideHitInfield(), 0);
}

// ---- Runner facts and base situations ----

TEST_F(Facts, RunnerFactsReadTheRolesWithTheirFallBacks)
{
    // A role: 0 empty, else the base the runner last stood on; negative: that runner is out;
    // 9: occupied by a player without a runner record; 8: a runner whose character is idle.
    struct Case
    {
        const char* pszWhat;
        int aiRole[3];  // runner on first, second, third
        // The expected answers for first, second and third, each 0 or 1. They can differ from
        // aiRole, since the runner who started on first may already stand on second or third.
        int aiFacts[3];
        _tSituationType eSituation;
    };
    // The later rows fix which runner counts. In {3, 2, 0} the runner from second is still aboard
    // and stands on second, so the runner from first who last touched third does not fill third.
    // In {2, -2, 0} the runner from second is out, so the one from first fills second.
    const std::vector<Case> cases = {
        {"bases empty", {0, 0, 0}, {0, 0, 0}, _kBasesEmpty},
        {"first", {1, 0, 0}, {1, 0, 0}, _kRunnerOnFirst},
        {"second", {0, 2, 0}, {0, 1, 0}, _kRunnerOnSecond},
        {"third", {0, 0, 3}, {0, 0, 1}, _kRunnerOnThird},
        {"first and second", {1, 2, 0}, {1, 1, 0}, _kRunnersOnFirstAndSecond},
        {"first and third", {1, 0, 3}, {1, 0, 1}, _kRunnersOnFirstAndThird},
        {"second and third", {0, 2, 3}, {0, 1, 1}, _kRunnersOnSecondAndThird},
        {"loaded", {1, 2, 3}, {1, 1, 1}, _kBasesLoaded},
        {"the runner from first took second", {2, 0, 0}, {0, 1, 0}, _kRunnerOnSecond},
        {"the runner from first took third", {3, 0, 0}, {0, 0, 1}, _kRunnerOnThird},
        {"the runner from second took third", {0, 3, 0}, {0, 0, 1}, _kRunnerOnThird},
        {"the runner from second is out: first's runner on second counts",
         {2, -2, 0},
         {0, 1, 0},
         _kRunnerOnSecond},
        {"a runner put out no longer counts", {-1, 2, -3}, {0, 1, 0}, _kRunnerOnSecond},
        {"the lead runner decides third", {3, 2, 0}, {0, 1, 0}, _kRunnerOnSecond},
        {"no runner record is no runner", {9, 9, 9}, {0, 0, 0}, _kBasesEmpty},
        {"an idle character is no runner", {8, 8, 8}, {0, 0, 0}, _kBasesEmpty},
    };
    // Holds the players' own runner records, because a role of 9 replaces the pointer in the
    // player with null. This relies on Batting giving the same player for the same number in each
    // pass.
    BaseRunner_tBaseRunner* apSaved[3] = {};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        for (int i = 0; i < 3; ++i)
        {
            Player_tPlayer* p = Batting(i + 1);
            // Empties the role left by the previous case; a role of 0 then needs nothing more and
            // skips the rest of the setup.
            Player_applayer[PLAYER_ROLE_RUNNERONFIRST + i] = nullptr;
            // True on the first pass, before any case has nulled the pointer. Saving later could
            // store the null instead of the record.
            if (apSaved[i] == nullptr)
            {
                apSaved[i] = p->pbaserunner;
            }
            p->pbaserunner = apSaved[i];
            // Undoes the idle state that a role of 8 leaves behind, so the next case starts with
            // an active character.
            p->pcharacter->iState = CHAR_STATE_LEADOFF;
            const int iRole = c.aiRole[i];
            if (iRole == 0)
            {
                continue;
            }
            Aboard(p, i + 1);
            Player_applayer[PLAYER_ROLE_RUNNERONFIRST + i] = p;
            // Decodes the role: -2 gives base 2 with the out flag set, 3 gives base 3, and 9 % 8
            // gives base 1. For 8 the remainder is 0, which does not matter since the idle
            // character already rules the runner out.
            p->pbaserunner->ePreviousBase = Base_enumBase(iRole < 0 ? -iRole : iRole % 8);
            p->pbaserunner->boolOut = iRole < 0 ? 1 : 0;
            // Must come after the base and out fields are written, because those writes go through
            // this pointer.
            if (iRole == 9)
            {
                p->pbaserunner = nullptr;
            }
            if (iRole == 8)
            {
                p->pcharacter->iState = CHAR_STATE_NULL;
            }
        }
        EXPECT_EQ(_DecideBaseRunnerOnFirst(), c.aiFacts[0]);
        EXPECT_EQ(_DecideBaseRunnerOnSecond(), c.aiFacts[1]);
        EXPECT_EQ(_DecideBaseRunnerOnThird(), c.aiFacts[2]);
        EXPECT_EQ(_getBaseSituation(), c.eSituation);
        // The return value is the number of runners, not a yes or no: the loaded bases must give
        // 3.
        EXPECT_EQ(_DecideRunnersOnBase(), c.aiFacts[0] + c.aiFacts[1] + c.aiFacts[2]);
        // Each "exactly these bases" decider answers for its situation alone.
        const int aiDeciders[8] = {0,
                                   _DecideRunnerOnFirst(),
                                   _DecideRunnerOnSecond(),
                                   _DecideRunnerOnThird(),
                                   _DecideRunnerOnFirstAndSecond(),
                                   _DecideRunnerOnFirstAndThird(),
                                   _DecideRunnerOnSecondAndThird(),
                                   _DecideBasesLoaded()};
        // Starts at 1 because slot 0, the empty bases, is a placeholder with no decider. The index
        // is compared with eSituation, so the array has to follow the order of the _tSituationType
        // values.
        for (int s = 1; s < 8; ++s)
        {
            EXPECT_EQ(aiDeciders[s], s == c.eSituation ? 1 : 0) << "decider " << s;
        }
    }
    // Puts the records back after the loop too. If a case with a role of 9 came last, the players
    // would otherwise be left with null pointers.
    for (int i = 0; i < 3; ++i)
    {
        Batting(i + 1)->pbaserunner = apSaved[i];
    }
}

// Cells 0 to 24 run in rows of five, so the right-handed column is the cell modulo 5 and the
// left-handed one is 4 minus that. Cell 13 gives 3 and, mirrored, 1; the middle column 2 mirrors
// to itself. A cell outside the range gives -1 for both hands, not a mirrored value.
TEST_F(Facts, PitchColumnsAreMirroredForLeftHandedBatters)
{
    // {cell, column for a right-handed batter, for a left-handed one}
    const int aCases[][3] = {
        {0, 0, 4},  {4, 4, 0},    {7, 2, 2},    {13, 3, 1},     {21, 1, 3},
        {24, 4, 0}, {-1, -1, -1}, {25, -1, -1}, {1000, -1, -1},
    };
    for (const auto& c : aCases)
    {
        _CommentaryGuru.PitchGuru.iLastPitchLocation = c[0];
        // The argument selects the batter's hand: 0 for right-handed, 1 for left-handed.
        EXPECT_EQ(_DecidePitchLocation(0), c[1]) << "cell " << c[0];
        EXPECT_EQ(_DecidePitchLocation(1), c[2]) << "cell " << c[0] << ", left-handed";
    }
}

// ---- Run-scored play-by-play ----

TEST_F(Facts, EverySituationCellCallsItsRunnerWithHisName)
{
    // Which name clip must lead into the bank. N expects no leading clip at all, which shows as -1
    // in the request.
    enum
    {
        N,  // no name
        P,  // name
        X,  // excited name
    };
    struct Row
    {
        int iRole;  // 9 the batter, 10..12 the runner who started on first..third
        int iBank;  // 0: not called
        int iName;
    };
    // For each situation and expected hit (single, double, triple), the call for each scorer:
    // the batter, then the runners from first, second and third.
    struct Cell
    {
        _tSituationType eSituation;
        // Index into kExpected: 0 single, 1 double, 2 triple.
        int iGroup;
        // A cell with fewer than four scorers leaves the remaining rows zeroed, and the loop takes
        // a role of 0 as unused.
        Row aRows[4];
    };
    // Each row is played as a separate scoring run. A bank of 0 does not mean that the run is
    // ignored: it must still be counted, but nothing may be said.
    const std::vector<Cell> cells = {
        {_kBasesEmpty, 0, {{9, 1885, N}}},
        {_kBasesEmpty, 1, {{9, 1888, N}}},
        {_kBasesEmpty, 2, {{9, 1891, N}}},
        {_kRunnerOnFirst, 0, {{9, 1900, N}, {10, 1894, N}}},
        {_kRunnerOnFirst, 1, {{9, 1903, N}, {10, 1902, N}}},
        {_kRunnerOnFirst, 2, {{9, 1906, N}, {10, 1905, N}}},
        {_kRunnerOnSecond, 0, {{9, 1945, N}, {11, 1942, N}}},
        {_kRunnerOnSecond, 1, {{9, 1948, N}, {11, 1946, X}}},
        {_kRunnerOnSecond, 2, {{9, 1954, N}, {11, 1949, X}}},
        {_kRunnerOnThird, 0, {{9, 1973, N}, {12, 1970, P}}},
        {_kRunnerOnThird, 1, {{9, 0, N}, {12, 0, N}}},
        {_kRunnerOnThird, 2, {{9, 1979, N}, {12, 1977, P}}},
        {_kRunnersOnFirstAndSecond, 0, {{9, 1913, X}, {10, 1909, X}, {11, 1908, N}}},
        {_kRunnersOnFirstAndSecond, 1, {{9, 1917, X}, {10, 1916, X}, {11, 1915, N}}},
        {_kRunnersOnFirstAndSecond, 2, {{9, 0, N}, {10, 0, N}, {11, 0, N}}},
        {_kRunnersOnFirstAndThird, 0, {{9, 1930, P}, {10, 1929, N}, {12, 1921, P}}},
        {_kRunnersOnFirstAndThird, 1, {{9, 1934, P}, {10, 1933, N}, {12, 1931, P}}},
        // The runner on third is the one who can score from there on a triple.
        {_kRunnersOnFirstAndThird, 2, {{9, 1937, P}, {10, 1936, P}, {12, 1935, P}}},
        {_kRunnersOnSecondAndThird, 0, {{9, 1958, N}, {11, 1956, X}, {12, 1955, P}}},
        {_kRunnersOnSecondAndThird, 1, {{9, 1962, N}, {11, 1960, P}, {12, 1959, P}}},
        {_kRunnersOnSecondAndThird, 2, {{9, 1969, N}, {11, 1967, X}, {12, 1963, P}}},
        {_kBasesLoaded, 0, {{9, 1989, N}, {10, 1984, N}, {11, 1982, N}, {12, 1980, P}}},
        {_kBasesLoaded, 1, {{9, 0, N}, {10, 0, N}, {11, 0, N}, {12, 0, N}}},
        {_kBasesLoaded, 2, {{9, 0, N}, {10, 0, N}, {11, 0, N}, {12, 0, N}}},
    };
    static constexpr _enumPlayTypes kExpected[3] = {
        AudioComment_kPlayTypeSingle, AudioComment_kPlayTypeDouble, AudioComment_kPlayTypeTriple};
    // Which bases each situation fills.
    static constexpr bool kOn[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                       {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (const Cell& cell : cells)
    {
        for (const Row& row : cell.aRows)
        {
            if (row.iRole == 0)
            {
                continue;
            }
            SCOPED_TRACE("situation " + std::to_string(cell.eSituation) + ", hit group " +
                         std::to_string(cell.iGroup) + ", scorer role " +
                         std::to_string(row.iRole));
            // A fresh half for each scorer keeps runners and calls of the previous row out of this
            // one. The batting side is the one whose names are in aHomeNameList, which the lookup
            // below depends on.
            Half(3, 1);
            for (int i = 0; i < 3; ++i)
            {
                if (kOn[cell.eSituation][i])
                {
                    Aboard(Batting(i + 1), i + 1);
                }
            }
            // The runners have to be aboard before the batter comes up, since the situation is
            // recorded for the start of the play. The assertion below stops the row if that setup
            // did not take.
            Player_tPlayer* pBatter = Up();
            OnMound();
            ASSERT_EQ(_CommentaryGuru.StartOfPlay.eSituation, cell.eSituation);
            Hit();
            // Set after Hit() so that the table, and not whatever the hit event left here, decides
            // the expected play.
            _CommentaryGuru.BaseRunnerGuru.eProbablePlayType = kExpected[cell.iGroup];
            // Role 9 uses the pointer returned by Up(); roles 10 to 12 index Player_applayer
            // directly, where the runners who started on first to third are found.
            Player_tPlayer* pScorer = row.iRole == 9 ? pBatter : Player_applayer[row.iRole];
            ASSERT_NE(pScorer, nullptr);
            const AudioComment_tPlayerSpecificFixed& names =
                _CommentaryGuru.aHomeNameList[pScorer->iRosterID];
            // A player who is announced by number gets his number clip in place of either name
            // clip, so the expectation must ask the same question as the commentary. The value
            // goes unused for rows marked N.
            const int iName = AudioComment_DecideUsePlayerNumber(pScorer)
                                  ? _PlayerNumberClip(pScorer->pstats)
                              : row.iName == X ? names.s16LastNameHI
                                               : names.s16LastName;
            // The voice must be free or the run would go uncalled. Forgetting the last-named
            // player and clearing the requests then removes the effects of the batter's
            // introduction and the hit, leaving just what the score brings.
            HoldVoice(false);
            _ForgetLastNamedPlayer();
            Clear();
            // The count is compared with its value just before the touch, so the check is about
            // this one run.
            const int iRunsBefore = _CommentaryGuru.LastPlay.iRuns;
            Touch(pScorer, 4);
            EXPECT_EQ(_CommentaryGuru.LastPlay.iRuns, iRunsBefore + 1);
            if (row.iBank == 0)
            {
                // The streamed text is evaluated only when the check fails. There is then at least
                // one request, so index 0 exists.
                EXPECT_TRUE(s_requests.empty()) << _Said()[0];
                continue;
            }
            EXPECT_EQ(_Said(),
                      std::vector<std::string>{_Bank(row.iBank, AudioComment_kBaseRunningComment,
                                                     0.0f, row.iName == N ? -1 : iName)});
        }
    }
}

TEST_F(Facts, TwoRunnersScoreOnOneSingleFromSecondAndThird)
{
    Half(4, 1);
    Player_tPlayer* pSecond = Batting(1);
    Player_tPlayer* pThird = Batting(2);
    Aboard(pSecond, 2);
    Aboard(pThird, 3);
    Up();
    OnMound();
    Clear();  // the batter's introduction
    Hit();
    // With runners on second and third and a single expected, the calls must match that cell of
    // the table above: 1955 with the plain name for the runner from third, 1956 with the excited
    // name for the one from second.
    _CommentaryGuru.BaseRunnerGuru.eProbablePlayType = AudioComment_kPlayTypeSingle;
    HoldVoice(false);
    Touch(pThird, 4);
    // The first call has to finish before the second runner scores. While the voice is busy a run
    // is counted but neither called nor queued, so the second call would be missing.
    UntilFree();
    Touch(pSecond, 4);
    const auto& home = _CommentaryGuru.aHomeNameList;
    // Same choice as in the table test: the number clip replaces the given name clip for a player
    // announced by number.
    auto name = [&](Player_tPlayer* p, int iClip)
    { return AudioComment_DecideUsePlayerNumber(p) ? _PlayerNumberClip(p->pstats) : iClip; };
    EXPECT_EQ(_Said(), (std::vector<std::string>{
                           _Bank(1955, AudioComment_kBaseRunningComment, 0.0f,
                                 name(pThird, home[pThird->iRosterID].s16LastName)),
                           _Bank(1956, AudioComment_kBaseRunningComment, 0.0f,
                                 name(pSecond, home[pSecond->iRosterID].s16LastNameHI)),
                       }));
    EXPECT_EQ(_CommentaryGuru.LastPlay.iRuns, 2);
}

TEST_F(Facts, RunsAreCountedButNotAlwaysCalled)
{
    enum eBefore
    {
        kNothing,
        kForceOut,
        kCaughtFly,
        kVoiceBusy,
        kHitBatsman,
        kFoul,
        kNoExpectedHit,
        kRunnerOut,
        kThreeOuts,
        kFlyUp,
        kInfielderHoldsTwoOut,
        kOutfielderHoldsTwoOut,
    };
    struct Case
    {
        const char* pszWhat;
        eBefore eWhat;
        // Separate from bCalled because there are three outcomes: counted and called, counted in
        // silence, and not counted at all.
        int iRunsCounted;
        bool bCalled;
    };
    const std::vector<Case> cases = {
        {"a run on a single is counted and called", kNothing, 1, true},
        {"after a force out on the play: counted, unsaid", kForceOut, 1, false},
        {"after a caught fly: counted, unsaid", kCaughtFly, 1, false},
        {"the voice busy: counted, nothing queued", kVoiceBusy, 1, false},
        {"on a hit batsman: counted, unsaid", kHitBatsman, 1, false},
        {"a foul ball: counted, unsaid", kFoul, 1, false},
        {"no expected hit: not called", kNoExpectedHit, 1, false},
        {"a runner who is out: nothing", kRunnerOut, 0, false},
        {"three outs: nothing", kThreeOuts, 0, false},
        {"the fly still up: nothing", kFlyUp, 0, false},
        {"an infielder holds it with two out: nothing", kInfielderHoldsTwoOut, 0, false},
        {"an outfielder holds it with two out: counted and called", kOutfielderHoldsTwoOut, 1,
         true},
    };
    // One player stands in for whichever fielder a case needs; his role is set just for that case.
    Player_tPlayer* pHolder = &players_[0][3];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Half(2, 1);
        Player_tPlayer* pRunner = Batting(1);
        Aboard(pRunner, 2);
        Player_tPlayer* pBatter = Up();
        OnMound();
        Hit();
        // The baseline for each case is a run that would be called: a single expected, a fair
        // landing spot, nobody holding the ball and a free voice. The switch then changes one
        // circumstance.
        _CommentaryGuru.BaseRunnerGuru.eProbablePlayType = AudioComment_kPlayTypeSingle;
        _CommentaryGuru.HitGuru.iLastLandLocation = GEvt_FP_8A;
        Ball_ballGame.pplayer = nullptr;
        HoldVoice(false);
        switch (c.eWhat)
        {
        case kNothing: break;
        case kForceOut: Out(pBatter, PLAYER_OUTTYPE_FORCE); break;
        case kCaughtFly:
            Player_applayer[PLAYER_ROLE_LEFTFIELD] = pHolder;
            pHolder->pctCatchType = PLAYER_CATCHTYPE_FLYOUT;
            // The event carries the fielder's role plus one, so the role must be filled before
            // publishing. The catch type and the role are taken back afterwards, and the batter's
            // out follows as its own event.
            Event_Publish(EVENT_TYPE_catch, PLAYER_ROLE_LEFTFIELD + 1, 0);
            pHolder->pctCatchType = Player_enumCatchType(0);
            Player_applayer[PLAYER_ROLE_LEFTFIELD] = nullptr;
            Out(pBatter, PLAYER_OUTTYPE_FLY);
            break;
        case kVoiceBusy: HoldVoice(true); break;
        case kHitBatsman: _CommentaryGuru.PitchGuru.bHitByPitch = 1; break;
        case kFoul: _CommentaryGuru.HitGuru.iLastLandLocation = GEvt_FP_3F; break;
        case kNoExpectedHit:
            _CommentaryGuru.BaseRunnerGuru.eProbablePlayType = AudioComment_kPlayTypeHomeRun;
            // Any call for a run needs a single, double or triple as the expected play; a home run
            // serves here as a value outside those three.
            break;
        case kRunnerOut: pRunner->pbaserunner->boolOut = 1; break;
        case kThreeOuts: Game_game.iOuts = 3; break;
        case kFlyUp: Game_game.iState = GAME_STATE_HITINAIR; break;
        // Both cases share the setup of two out and a held ball and differ only in the holder's
        // role. With the shortstop the run does not even count; with the left fielder it counts
        // and is called.
        case kInfielderHoldsTwoOut:
        case kOutfielderHoldsTwoOut:
            Game_game.iOuts = 2;
            Ball_ballGame.pplayer = pHolder;
            pHolder->iRole =
                c.eWhat == kInfielderHoldsTwoOut ? PLAYER_ROLE_SHORTSTOP : PLAYER_ROLE_LEFTFIELD;
            break;
        }
        // Comes after the switch so that requests made by the outs and the catch are not taken for
        // the call of the run.
        Clear();
        // An empty request list alone would not show that a call had been put off, so the queue's
        // length is compared as well.
        const int iQueued = _CommentaryGuru.tQueue.iSize;
        Touch(pRunner, 4);
        EXPECT_EQ(_CommentaryGuru.LastPlay.iRuns, c.iRunsCounted);
        if (c.bCalled)
        {
            // The runner from second scoring on a single, so the same nameless bank 1942 as in
            // that cell of the table.
            EXPECT_EQ(_Said(),
                      std::vector<std::string>{_Bank(1942, AudioComment_kBaseRunningComment)});
        }
        else
        {
            EXPECT_TRUE(s_requests.empty()) << _Said()[0];
        }
        EXPECT_EQ(_CommentaryGuru.tQueue.iSize, iQueued) << "nothing is queued";
        // Takes back what a case wrote to the ball, the shared fielder and the pitch record. A
        // hit-by-pitch flag left at 1, for example, could silence the cases that follow.
        Ball_ballGame.pplayer = nullptr;
        pHolder->iRole = PLAYER_ROLE_NULL;
        _CommentaryGuru.PitchGuru.bHitByPitch = 0;
    }
}

// ---- The last play and the run-scored colour ----

TEST_F(Facts, TheLastPlayIsTheBattersHitWithItsRuns)
{
    struct Case
    {
        const char* pszWhat;
        int iRunners;  // runners on first.. (1 first, 2 first and second, 3 loaded)
        // The batter touches this many bases, one after another, and the last one decides between
        // single, double and triple.
        int iBatterBases;
        int iScoring;  // runners who score, lead runner first
        bool bWalk;
        // The batter is tagged out after touching his bases; the play then has no type, even
        // though a run has scored.
        bool bBatterOut;
        _enumPlayTypes eExpected;
    };
    const std::vector<Case> cases = {
        {"a single", 0, 1, 0, false, false, AudioComment_kPlayTypeSingle},
        {"a single that scores one", 1, 1, 1, false, false, AudioComment_kPlayTypeSingleRunScoring},
        {"a single that scores three", 3, 1, 3, false, false,
         AudioComment_kPlayTypeSingle3RunScoring},
        {"a double that scores two", 2, 2, 2, false, false,
         AudioComment_kPlayTypeDouble2RunScoring},
        {"a triple", 0, 3, 0, false, false, AudioComment_kPlayTypeTriple},
        {"a batter out at second after a run", 1, 1, 1, false, true, AudioComment_kPlayTypeNULL},
        {"a walk with the bases loaded", 3, 1, 1, true, false, AudioComment_kPlayTypeNULL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        NewGame();
        Half(3, 0);
        std::vector<Player_tPlayer*> aboard;
        // The runners get aboard by real singles. With three of them, the first ends on third, the
        // second on second and the last on first, so the vector runs from the lead runner back.
        for (int i = 0; i < c.iRunners; ++i)
        {
            Player_tPlayer* p = Up();
            Hit();
            // Everybody aboard moves up one.
            for (size_t k = 0; k < aboard.size(); ++k)
            {
                // Before the third single the vector holds two players: index 0 moves to base 3
                // and index 1 to base 2. Going from the front, each runner leaves his base before
                // the next one takes it.
                Touch(aboard[k], int(aboard.size() - k) + 1);
            }
            Touch(p, 1);
            EndPlay();
            aboard.push_back(p);
        }
        // Sets the starting bases for the play under test: of three players, index 0 goes to third
        // and index 2 to first.
        for (size_t k = 0; k < aboard.size(); ++k)
        {
            Aboard(aboard[k], int(aboard.size() - k));
        }
        Player_tPlayer* pBatter = Up();
        OnMound();
        HoldVoice(false);
        // A walk is published as a pitch and a base on balls with no hit event, so the run it
        // forces in gives no play type.
        if (c.bWalk)
        {
            Game_game.iState = GAME_STATE_PITCH;
            Event_Publish(EVENT_TYPE_pitch, 0, 90);
            Game_game.iBalls = 4;
            Event_Publish(EVENT_TYPE_baseOnBalls, pBatter->iPosition, 0);
        }
        else
        {
            Hit();
        }
        for (int k = 0; k < c.iScoring; ++k)
        {
            // The base this scorer starts from. With three runners it is 3, 2 and 1 in turn, and
            // adding it to the batter's role gives the role of the runner who started there.
            const int iFrom = c.iRunners - k;
            for (int b = iFrom + 1; b <= 4; ++b)
            {
                Touch(Player_applayer[PLAYER_ROLE_BATTER + iFrom], b);
            }
        }
        for (int b = 1; b <= c.iBatterBases; ++b)
        {
            Touch(pBatter, b);
        }
        if (c.bBatterOut)
        {
            Out(pBatter, PLAYER_OUTTYPE_TAG);
        }
        // Asked before the play ends and again after it through AudioComment_GetLastPlayType: the
        // end of the play must keep the type. The clear in between limits the last check to what
        // EndPlay itself requests.
        EXPECT_EQ(_GetLastPlay(), c.eExpected);
        Clear();
        EndPlay();
        EXPECT_EQ(AudioComment_GetLastPlayType(), c.eExpected);
        EXPECT_TRUE(s_requests.empty()) << "the end of the play only tests: " << _Said()[0];
    }
}

TEST_F(Facts, RunScoredColourByInningAndLead)
{
    struct Case
    {
        int iInning;
        int iOffense, iDefense;  // the score once the play's runs count
        int iBank;               // 0 none
    };
    // What counts is the inning and the lead, offense minus defense. The first inning has its own
    // banks, then come innings 2 to 4, 5 and 6, and 7 and 8; the rows for the ninth and twelfth
    // expect none. Neighbouring leads mark a limit: in the fifth and sixth, a lead of 4 (5-1)
    // gives 7857 and a lead of 5 (6-1) gives 7858. A 0-0 score in the fourth brings no remark,
    // while 2-2 in the third does.
    const std::vector<Case> cases = {
        {1, 1, 1, 7832}, {1, 2, 0, 7833}, {1, 4, 1, 7834}, {1, 5, 0, 7835}, {1, 7, 0, 7836},
        {1, 1, 3, 7837}, {1, 1, 4, 7838}, {1, 1, 7, 7839}, {1, 1, 9, 7840}, {3, 2, 2, 7841},
        {4, 0, 0, 0},    {2, 3, 1, 7845}, {4, 4, 0, 7846}, {3, 6, 0, 7847}, {2, 8, 1, 7848},
        {4, 1, 2, 7849}, {3, 1, 4, 7850}, {2, 1, 6, 7851}, {4, 1, 9, 7852}, {5, 3, 3, 7853},
        {6, 4, 3, 7854}, {5, 5, 1, 7857}, {6, 6, 1, 7858}, {5, 8, 1, 7859}, {6, 1, 3, 7860},
        {5, 1, 5, 7861}, {6, 2, 7, 7862}, {5, 1, 8, 7863}, {7, 2, 2, 7864}, {8, 3, 1, 7865},
        {7, 4, 0, 7866}, {8, 6, 1, 7870}, {7, 9, 1, 7871}, {8, 2, 4, 7872}, {7, 1, 5, 7873},
        {8, 1, 6, 7874}, {7, 1, 9, 7875}, {9, 2, 1, 0},    {12, 5, 5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("inning " + std::to_string(c.iInning) + ", " + std::to_string(c.iOffense) +
                     "-" + std::to_string(c.iDefense));
        NewGame();
        // The batting side is home: its runs in the first, the visitors' too.
        Score(c.iDefense, c.iOffense, c.iInning, 1);
        Clear();
        // The return value must agree with the requests: 1 when a remark was made, 0 when there is
        // none for this inning and score.
        EXPECT_EQ(AudioComment_colorRunScored(0, 1), c.iBank != 0 ? 1 : 0);
        if (c.iBank != 0)
        {
            EXPECT_EQ(_Said(), std::vector<std::string>{
                                   _Bank(c.iBank, AudioComment_kPlayResultColor, 0.0f, -1, true)});
        }
        else
        {
            EXPECT_TRUE(s_requests.empty()) << _Said()[0];
        }
    }
}

// A two-run double in the sixth that puts the batting side 4-3 up: the end of the play only
// tests for a remark; the action replay of the run makes it.
TEST_F(Facts, ATwoRunDoubleInTheSixthIsRemarkedOnAtTheReplay)
{
    // The visitors have 3 and the batting home side 2, so the two runs of the double make it 4-3.
    Score(3, 2, 6, 1);
    Player_tPlayer* pFirst = Up();
    Hit();
    Touch(pFirst, 1);
    EndPlay();
    Player_tPlayer* pSecond = Up();
    Hit();
    Touch(pFirst, 2);
    Touch(pSecond, 1);
    EndPlay();
    // Places both runners for the new play where the two singles left them, before the batter
    // comes up.
    Aboard(pFirst, 2);
    Aboard(pSecond, 1);
    Player_tPlayer* pBatter = Up();
    OnMound();
    Hit();
    HoldVoice(true);  // the play-by-play is still speaking
    // The runner from second goes home before the one from first moves, and each touches the bases
    // in order. Two scorers and a batter who stops at second make this a two-run double.
    Touch(pFirst, 3);
    Touch(pFirst, 4);
    Touch(pSecond, 2);
    Touch(pSecond, 3);
    Touch(pSecond, 4);
    Touch(pBatter, 1);
    Touch(pBatter, 2);
    // Cleared after the runs, so the empty list below speaks for the end of the play alone.
    Clear();
    EndPlay();
    EXPECT_EQ(AudioComment_GetLastPlayType(), AudioComment_kPlayTypeDouble2RunScoring);
    EXPECT_TRUE(s_requests.empty()) << _Said()[0];
    EXPECT_EQ(GStats_GetTheScore(GEvt_HomeTeam), 4);
    // The voice is released before the replay starts, so the remark does not depend on how a busy
    // voice is treated. A one-run lead in the sixth gives 7854, as in the table above.
    HoldVoice(false);
    Event_Publish(EVENT_TYPE_ActionReplayStart, 15, 0);
    EXPECT_EQ(_Said(),
              std::vector<std::string>{_Bank(7854, AudioComment_kPlayResultColor, 0.0f, -1, true)});
}

TEST_F(Facts, ASqueezeIsColouredEvenInTheTestingForm)
{
    struct Case
    {
        const char* pszWhat;
        // The runner sets off for home while the pitch is being delivered. This is what separates
        // the suicide squeeze from the safety squeeze.
        bool bRunnerGoing;
        bool bOutMade;  // the batter is forced at first (the remark comes with the cut-scene)
        int iOuts;
        int iBank;  // 0: no squeeze remark
    };
    // In the labels, "nobody out" means that the play itself brings no out: the suicide row starts
    // with one out. With two out at the start the same play gives no remark, though the batter is
    // safe and the run scores.
    const std::vector<Case> cases = {
        {"safety squeeze, nobody out", false, false, 0, 8750},
        {"suicide squeeze, nobody out", true, false, 1, 8749},
        {"safety squeeze for an out", false, true, 0, 8744},
        {"suicide squeeze for an out", true, true, 0, 8745},
        {"with two out it is no squeeze", true, false, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        NewGame();
        Score(0, 0, 3, 1);
        Game_game.iOuts = c.iOuts;
        Player_tPlayer* pRunner = Reach(3);
        Player_tPlayer* pBatter = Up();
        OnMound();
        if (c.bRunnerGoing)
        {
            // The state has to be set before the event, so that the run counts as started during
            // the delivery.
            Game_game.iState = GAME_STATE_DELIVER;
            Event_Publish(EVENT_TYPE_runTo, pRunner->iPosition, 4);
        }
        Hit(GEvt_kHTBunt, GEvt_FP_1);
        // Written again after Hit(), so the record holds a bunt whatever the event left there. It
        // is set back to 0 at the end of the case.
        _CommentaryGuru.HitGuru.iLastHitType = GEvt_kHTBunt;
        // The voice stays busy for the rest of the case, and the remark is expected all the same.
        // The calls of runs differ: a busy voice suppresses them.
        HoldVoice(true);
        Touch(pRunner, 4);
        Clear();
        // With the batter forced there is no hit, so the end of the play stays silent and the
        // cut-scene brings the remark. With the batter safe, the remark already comes at the end
        // of the play.
        if (c.bOutMade)
        {
            Out(pBatter, PLAYER_OUTTYPE_FORCE);
            EndPlay();
            EXPECT_TRUE(s_requests.empty()) << "no hit, nothing tested at the end of the play";
            Event_Publish(EVENT_TYPE_CutSceneStart, 0, 59);
        }
        else
        {
            Touch(pBatter, 1);
            EndPlay();
            EXPECT_EQ(AudioComment_GetLastPlayType(), AudioComment_kPlayTypeSingleRunScoring);
        }
        if (c.iBank != 0)
        {
            EXPECT_EQ(_Said(), std::vector<std::string>{
                                   _Bank(c.iBank, AudioComment_kPlayResultColor, 0.0f, -1, true)});
        }
        else
        {
            EXPECT_TRUE(s_requests.empty()) << _Said()[0];
        }
        _CommentaryGuru.HitGuru.iLastHitType = 0;
    }
}

// ---- The situation remark, the two-out check and the clears ----

TEST_F(Facts, TheSituationRemarkSaysTheOutsAndRunnersASecondLater)
{
    // Rows are the outs, 0 to 2, and columns the situations in the order of kOn. One out with
    // runners on first and third is row 1, column 5, so bank 1556.
    const int aiBanks[3][8] = {
        {1540, 1541, 1542, 1543, 1544, 1545, 1546, 1547},
        {1548, 1552, 1553, 1554, 1555, 1556, 1557, 1558},
        {1559, 1560, 1561, 1567, 1568, 1569, 1570, 1571},
    };
    static constexpr bool kOn[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                       {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (int iOuts = 0; iOuts <= 3; ++iOuts)
    {
        for (int s = 0; s < 8; ++s)
        {
            SCOPED_TRACE(std::to_string(iOuts) + " out, situation " + std::to_string(s));
            Half(5, 0);
            for (int i = 0; i < 3; ++i)
            {
                if (kOn[s][i])
                {
                    Aboard(Batting(i + 1), i + 1);
                }
            }
            // Set after the half has begun and the runners are aboard, so that the setup cannot
            // change the number of outs under test.
            Game_game.iOuts = iOuts;
            HoldVoice(false);
            Clear();
            Aud_CommentarySituation();
            // Three outs must bring no remark. Leaving the pass here also matters for the table,
            // which has no row 3 to read.
            if (iOuts == 3)
            {
                EXPECT_TRUE(s_requests.empty());
                continue;
            }
            // The delay of 1.0 is part of the expected request, so the remark is recorded at once
            // although it is not yet due.
            EXPECT_EQ(_Said(), std::vector<std::string>{_Bank(
                                   aiBanks[iOuts][s], AudioComment_kStandOnMoundComment, 1.0f)});
            EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 1) << "it waits its second in the queue";
            // The waiting remark is dropped by hand; otherwise it would add to the queue and the
            // next pass would not find a size of 1.
            _CommentaryGuru.tQueue.iSize = 0;
        }
    }
}

TEST_F(Facts, TheTwoOutRallyFlagClearsWhenTheFirstTwoBattersAreOut)
{
    struct Case
    {
        const char* pszWhat;
        bool bFirstReaches;
        // The flag starts at 1 in both cases, so 0 here shows that the second out cleared it and 1
        // that it was left alone.
        int iFlag;  // after the second out
    };
    const std::vector<Case> cases = {
        {"first two batters out", false, 0},
        {"a batter reached before the second out", true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        NewGame();
        Half(2, 0);
        // Set by hand after the half begins, so the test does not depend on what normally raises
        // it.
        _CommentaryGuru.bPotentialTwoOutRally = 1;
        Player_tPlayer* p = Up();
        Hit();
        // In this case three batters come up: the first reaches, and the next two make the outs. p
        // is moved on to the second batter, so the out below is his.
        if (c.bFirstReaches)
        {
            Touch(p, 1);
            EndPlay();
            Aboard(p, 1);
            p = Up();
            Hit();
        }
        Out(p, PLAYER_OUTTYPE_FLY);
        EndPlay();
        EXPECT_EQ(_CommentaryGuru.bPotentialTwoOutRally, 1) << "one out";
        p = Up();
        Hit();
        Out(p, PLAYER_OUTTYPE_FORCE);
        // Checked before EndPlay, which shows that the out itself clears the flag and not the end
        // of the play.
        EXPECT_EQ(_CommentaryGuru.bPotentialTwoOutRally, c.iFlag);
        EndPlay();
    }
}

TEST_F(Facts, GroundRuleDoubleAndTheClearsOfANewPlay)
{
    HoldVoice(false);
    // The call comes straight from this event, with no hit, batter or runner set up first and no
    // name leading in.
    Event_Publish(EVENT_TYPE_groundRuleDouble, 0, 0);
    EXPECT_EQ(_Said(), std::vector<std::string>{_Bank(1761, AudioComment_kGroundRuleDouble)});
    // Both values are made non-default by hand, so the checks below can tell that the new batter's
    // arrival cleared them.
    _CommentaryGuru.BaseRunnerGuru.eDoublePlayState = DoublePlay_kStateTwoOut;
    _CommentaryGuru.bDefiniteHomeRunPbpSaid = 1;
    Up();
    EXPECT_EQ(_CommentaryGuru.BaseRunnerGuru.eDoublePlayState, DoublePlay_kStateNull);
    EXPECT_EQ(_CommentaryGuru.bDefiniteHomeRunPbpSaid, 0);
}

}  // namespace
