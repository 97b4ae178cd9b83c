// The defence's calls over the situation fixture: hit batsmen, errors and passed balls, caught
// outs (catch motions, fouls, the last out, where it came down), gathers and the colour on a
// defensive replay.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/anim/Char.h"
#include "src/anim/MotionEnums.h"
#include "src/audio/AudioComment.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "tests/audio/CommentSituationKit.h"

namespace
{

using Said = std::vector<std::string>;

// Requests are compared as short texts, so a whole case's expectation is a list of strings and a
// failed check prints which bank or clip was played instead.
std::string _Bank(int iBank)
{
    return "bank " + std::to_string(iBank);
}
std::string _Clip(int iClip)
{
    return "clip " + std::to_string(iClip);
}
// Stitched behind a name clip.
std::string _NamedBank(int iBank)
{
    return "name, bank " + std::to_string(iBank);
}
std::string _NamedClip(int iClip)
{
    return "name, clip " + std::to_string(iClip);
}

// Flattens the kit's recorded requests, in the order they were made, into the texts the tables
// hold. A request with a name clip in front gets the prefix "name, ", so bank 630 behind a name
// reads "name, bank 630" and equals _NamedBank(630). Whose name it was is lost here; NamedFor
// checks that separately.
Said _Heard()
{
    Said out;
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        // A bank and a clip can carry the same number, so bClip has to pick the word as well as
        // the index.
        const std::string s = r.bClip ? _Clip(r.iIndex) : _Bank(r.iIndex);
        out.push_back(r.iFirstClip >= 0 ? "name, " + s : s);
    }
    return out;
}

// Seeds the sound's random stream so that its next draw falls in the class wanted.
void _NextDraw(const std::function<bool(int)>& fnWanted)
{
    for (uint32_t uSeed = 1; uSeed < 100000; ++uSeed)
    {
        _AudioSrand(uSeed);
        if (fnWanted(_AudioRand()))
        {
            // The test draw above has already moved the stream on, so the same seed is set again
            // to make the handler's first draw the value just accepted.
            _AudioSrand(uSeed);
            return;
        }
    }
    // FAIL() returns from this helper alone. The test that called it goes on with the stream as
    // the last seed left it, so later mismatches in the same case may only be a consequence.
    FAIL() << "no seed gives the draw wanted";
}

// A draw that the handler treats as it would treat iLike, by the classes the handler tells
// apart (a key function of the draw).
void _DrawLike(int iLike, const std::function<int(int)>& fnKey)
{
    _NextDraw([&](int r) { return fnKey(r) == fnKey(iLike); });
}

// The name-list record of a name clip (full or last name).
int _Record(int iNameClip)
{
    return iNameClip >= kLastName ? iNameClip - kLastName : iNameClip - kFullName;
}

class DefenceCalls : public CommentSituationTest
{
protected:
    // GoogleTest builds the fixture before it calls SetUp, so the lower limit is in place by the
    // time the kit's own SetUp runs. The lowest bank expected in these tables is 630.
    DefenceCalls()
    {
        // The pitcher's name calls and the catch motions use banks below the kit's usual range.
        iFirstBank_ = 600;
    }

    void SetUp() override
    {
        CommentSituationTest::SetUp();
        // The cases about the ninth and extra innings count on a nine-inning game. With another
        // length, the rows that expect the end-of-game calls would no longer describe the last
        // inning.
        settings_.iGameLength = 9;
        NewPlay();
    }

    // A batter up, runners on the bases given, the defense in its roles, nothing heard yet.
    Player_tPlayer* NewPlay(std::initializer_list<int> runners = {})
    {
        Game_game.iOuts = 0;
        Player_tPlayer* pBatter = Up();
        Team_tTeam& team = *Team_pteamDefense;
        for (int i = 0; i < team.iRosterSize; ++i)
        {
            Player_tPlayer* p = team.applayerRoster[i];
            // Roster entries whose position is outside 1 to 9 hold no fielding role and are
            // skipped.
            if (p->iPosition >= 1 && p->iPosition <= 9)
            {
                // Roles count from 0 and positions from 1: the pitcher, position 1, gets role 0
                // and the right fielder, position 9, role 8. Fielder relies on this mapping.
                p->iRole = Player_enumRole(p->iPosition - 1);
                Player_applayer[p->iRole] = p;
                // A dive or a leap set by an earlier case would otherwise still be on the fielder
                // and turn the next plain catch into a motion call.
                p->pcharacter->eMotion = Motion_eMotion(0);
                p->pctCatchType = PLAYER_CATCHTYPE_NULL;
            }
        }
        Runners(pBatter, runners);
        Ball_ballGame.pplayer = nullptr;
        OnMound();
        Aud_tCommentary = Aud_tCommentaryType{};
        // The value-initialised struct is not enough for this field: the tables use GEvt_kAtBat to
        // mean that no throw to a base has been made, so it is written explicitly.
        Aud_tCommentary.eBallThrownToBase = GEvt_kAtBat;
        _CommentaryGuru.eState = AudioComment_kStateNull;
        _CommentaryGuru.eCurrentSequence = CommentarySequence_kNull;
        // Comes last so that requests made while the play was being set up do not show in _Heard.
        Clear();
        return pBatter;
    }

    // Takes a position from 1 to 9 and is valid once NewPlay has filled the roles. Zero would
    // index before the array, which is why tables that use 0 for "none" test for it before
    // calling.
    static Player_tPlayer* Fielder(int iPosition)
    {
        return Player_applayer[iPosition - 1];
    }
    // Bases count from 1, since offset 0 from PLAYER_ROLE_BATTER is the batter himself.
    static Player_tPlayer* Runner(int iBase)
    {
        return Player_applayer[PLAYER_ROLE_BATTER + iBase];
    }

    // The ball in the air of that kind and landing spot, as the batted-ball call left it.
    static void InTheAir(int iHitType, int iLocation, _tHittingSequenceEnum eSeq = _kHitLocation)
    {
        AudioComment_HitGuruType& hit = _CommentaryGuru.HitGuru;
        hit.iLastHitType = iHitType;
        hit.iLastLandLocation = GEvt_tFieldLocation(iLocation);
        hit.eCurrentHitSequence = eSeq;
        Aud_tCommentary.iLastLandLocation = iLocation;
        Game_game.iState = GAME_STATE_HITINAIR;
    }

    // The fielder at that position catches it for an out (the game counts the out first).
    static void CatchesIt(int iPosition)
    {
        Player_tPlayer* p = Fielder(iPosition);
        p->pctCatchType = PLAYER_CATCHTYPE_FLYOUT;
        Ball_ballGame.pplayer = p;
        Event_Publish(EVENT_TYPE_catch, iPosition, 0);
    }

    // The name clip in front of request i is that player's.
    static bool NamedFor(size_t i, Player_tPlayer* pPlayer)
    {
        return i < s_requests.size() &&
               _Record(s_requests[i].iFirstClip) == _Record(_getPlayerName(pPlayer));
    }
};

// ---- Hit batsmen ----

TEST_F(DefenceCalls, AHitBatsmanIsCalledByRunnersPlaceAndPitch)
{
    struct Case
    {
        std::initializer_list<int> runners;
        int iInning, iHalf, iAway, iHome;
        int iDraw;
        int iCell;
        int iPitchType;
        Said said;
        const char* sWhy;
    };
    // In iHalf, 0 is the top and 1 the bottom of the inning. The home-side-down row has 3 for the
    // away team and 2 for the home team, so a hit batsman would tie the game, not win it.
    const Case kCases[] = {
        {{1, 2}, 3, 0, 0, 0, 0, 2, GEvt_kPTFastball, {_Bank(8945)}, "two on, a location draw"},
        {{1, 2}, 3, 0, 0, 0, 1, 2, GEvt_kPTSlider, {_Bank(8945)}, "two on, a pitcher draw"},
        {{2, 3}, 9, 1, 2, 2, 1, 2, GEvt_kPTSlider, {_Bank(8945)}, "two on in the ninth"},
        {{1, 2, 3}, 9, 1, 3, 3, 1, 2, GEvt_kPTSlider, {_Bank(8961)}, "loaded, ninth, tied"},
        {{1, 2, 3}, 10, 1, 1, 1, 0, 2, GEvt_kPTSlider, {_Bank(8961)}, "loaded, extra innings"},
        {{1, 2, 3}, 9, 0, 3, 3, 1, 2, GEvt_kPTSlider, {_Bank(8960)}, "loaded, top of the ninth"},
        {{1, 2, 3}, 9, 1, 3, 2, 1, 2, GEvt_kPTSlider, {_Bank(8960)}, "loaded, home side down"},
        {{1, 2, 3}, 8, 1, 0, 0, 1, 2, GEvt_kPTSlider, {_Bank(8960)}, "loaded, eighth, tied"},
        {{}, 3, 0, 0, 0, 4, 2, GEvt_kPTSlider, {_Bank(8950)}, "up high"},
        {{1}, 3, 0, 0, 0, 8, 12, GEvt_kPTSlider, {_Bank(8951)}, "the middle rows"},
        {{3}, 3, 0, 0, 0, 12, 22, GEvt_kPTSlider, {_Bank(8952)}, "down low"},
        {{}, 3, 0, 0, 0, 1, 2, GEvt_kPTFastball, {_NamedBank(630), _Bank(8945)}, "fastball"},
        {{}, 3, 0, 0, 0, 1, 2, GEvt_kPTCurveball, {_NamedBank(630), _Bank(8945)}, "curveball"},
        {{}, 3, 0, 0, 0, 1, 2, GEvt_kPTChangeup, {_NamedBank(630), _Bank(8947)}, "changeup"},
        {{}, 3, 0, 0, 0, 5, 2, GEvt_kPTKnuckleball, {_NamedBank(630), _Bank(8949)}, "knuckler"},
        {{1}, 3, 0, 0, 0, 2, 2, GEvt_kPTSinker, {_NamedBank(630), _Bank(8948)}, "sinker"},
        {{}, 3, 0, 0, 0, 1073741823, 2, GEvt_kPTFastball, {_NamedBank(633)}, "it got away"},
    };
    for (const Case& c : kCases)
    {
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, c.iHalf);
        // Has to follow NewGame and Score, because NewPlay fills the roles from whichever team is
        // Team_pteamDefense at that moment.
        NewPlay(c.runners);
        Game_game.iPitchTargetLocation = uint8_t(c.iCell);
        Aud_tCommentary.iLastPitchType = c.iPitchType;
        // A place one time in four, else the pitcher's count, or a pitch that got away.
        _DrawLike(c.iDraw, [](int r) { return r % 4 == 0 ? 0 : (r < 1073741823 ? 1 : 2); });
        Event_Publish(EVENT_TYPE_hitByPitchComment, 0, 0);
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
        EXPECT_EQ(_CommentaryGuru.PitchGuru.bHitByPitch, 1) << c.sWhy;
        for (size_t i = 0; i < s_requests.size(); ++i)
        {
            EXPECT_EQ(s_requests[i].eType, AudioComment_kHitByPitch) << c.sWhy;
            // A pitcher draw makes two requests, the named one and then the pitch line with no
            // name, so the name is checked only where there is one.
            if (s_requests[i].iFirstClip >= 0)
            {
                EXPECT_TRUE(NamedFor(i, Player_applayer[PLAYER_ROLE_PITCHER])) << c.sWhy;
            }
        }
    }
}

// The target cells lie in rows of five. Both ends of each band are tested: 0 to 4 are high, 5 to
// 19 the middle and 20 to 24 low. A steal attempt or a pickoff in progress silences the call,
// whatever the cell.
TEST_F(DefenceCalls, ADodgedPitchIsCalledByItsHeightOutsideASteal)
{
    struct Case
    {
        int iCell;
        _tStealSequence_eState eSteal;
        Said said;
    };
    const Case kCases[] = {
        {0, StealSequence_kNull, {_Bank(2076)}},  {4, StealSequence_kNull, {_Bank(2076)}},
        {5, StealSequence_kNull, {_Bank(2077)}},  {19, StealSequence_kNull, {_Bank(2077)}},
        {20, StealSequence_kNull, {_Bank(2078)}}, {24, StealSequence_kNull, {_Bank(2078)}},
        {2, StealSequence_kStealAttempt, {}},     {22, StealSequence_kPickOff, {}},
    };
    for (const Case& c : kCases)
    {
        NewPlay();
        Game_game.iPitchTargetLocation = uint8_t(c.iCell);
        // Written for every row, since the two steal rows would otherwise leave their value behind
        // for a row added after them.
        _CommentaryGuru.PitchGuru.eStealSeq = c.eSteal;
        Event_Publish(EVENT_TYPE_avoidHitByPitch, 0, 0);
        EXPECT_EQ(_Heard(), c.said) << "cell " << c.iCell;
    }
}

// ---- Errors ----

TEST_F(DefenceCalls, AnErrorIsCalledByItsKindAndMarksThePlay)
{
    struct Case
    {
        std::initializer_list<int> runners;
        int iPosition;  // charged
        int iError;
        Said said;
        AudioComment_enumCommentType eType;
        int bThrowing, bFielding;
        _tCommentarySequence eSeq;
    };
    const auto kNone = CommentarySequence_kNull;
    const Case kCases[] = {
        {{},
         2,
         GEvt_kETPassedBall,
         {_Bank(1993)},
         AudioComment_kBallComment,
         0,
         0,
         CommentarySequence_kPassedBall},
        {{2},
         2,
         GEvt_kETPassedBall,
         {_Bank(1994)},
         AudioComment_kBallComment,
         0,
         0,
         CommentarySequence_kPassedBall},
        {{}, 3, GEvt_kETThrowReceive, {_Bank(9632)}, AudioComment_kErrorName, 1, 0, kNone},
        {{1}, 6, GEvt_kETNonPopFlyGather, {_Bank(9614)}, AudioComment_kErrorName, 0, 3, kNone},
        {{}, 7, GEvt_kETPopFlyGather, {_Clip(13226)}, AudioComment_kErrorName, 0, 1, kNone},
        {{}, 8, GEvt_kETPopFlyGather, {_Clip(13227)}, AudioComment_kErrorName, 0, 1, kNone},
        {{}, 9, GEvt_kETPopFlyGather, {_Clip(13228)}, AudioComment_kErrorName, 0, 1, kNone},
        {{}, 6, GEvt_kETPopFlyGather, {_Clip(13237)}, AudioComment_kErrorName, 0, 3, kNone},
        {{1}, 2, GEvt_kETCollisionAtHome, {}, AudioComment_kNullComment, 0, 0, kNone},
        {{1}, 1, GEvt_kETWildPitch, {}, AudioComment_kNullComment, 0, 0, kNone},
        {{}, 4, 0, {}, AudioComment_kNullComment, 0, 0, kNone},
        {{}, 4, 7, {}, AudioComment_kNullComment, 0, 0, kNone},
    };
    for (const Case& c : kCases)
    {
        NewPlay(c.runners);
        // The router hands over the offense's player of the position charged.
        Event_Publish(EVENT_TYPE_error, c.iPosition, c.iError);
        const std::string sWhy =
            "error " + std::to_string(c.iError) + " by " + std::to_string(c.iPosition);
        EXPECT_EQ(_Heard(), c.said) << sWhy;
        // Rows that expect silence have no request whose type could be compared; their
        // kNullComment is just a filler.
        if (!s_requests.empty())
        {
            EXPECT_EQ(s_requests[0].eType, c.eType) << sWhy;
        }
        EXPECT_EQ(_CommentaryGuru.bThrowingError, c.bThrowing) << sWhy;
        EXPECT_EQ(_CommentaryGuru.bFieldingError, c.bFielding) << sWhy;
        EXPECT_EQ(_CommentaryGuru.eCurrentSequence, c.eSeq) << sWhy;
        // The player is recorded even for kinds that say nothing, including 0 and 7. The assertion
        // stops the test before the next line would read through a null pointer.
        ASSERT_NE(_CommentaryGuru.pPlayerInError, nullptr) << sWhy;
        // Compares positions, not pointers: the player handed over belongs to the offense, while
        // Fielder would return the defense's man at the same position.
        EXPECT_EQ(_CommentaryGuru.pPlayerInError->iPosition, c.iPosition) << sWhy;
    }
}

// Covers both ways in: the direct call returns 0, and the inning event that leads to it makes no
// request either.
TEST_F(DefenceCalls, ThePitchersNewInningIsNotRemarkedOn)
{
    EXPECT_EQ(AudioComment_PitcherInningStart(), 0);
    Event_Publish(EVENT_TYPE_inning, 2, 0);
    EXPECT_EQ(_Heard(), Said{});
}

// ---- Caught outs ----

TEST_F(DefenceCalls, ACaughtBallIsCalledByMotionOutsFoulSideAndWhereItCameDown)
{
    struct Case
    {
        int iPosition;
        int iOuts;  // with this out
        int iInning, iHalf, iAway, iHome;
        int iHitType, iLocation;
        Motion_eMotion eMotion;
        _tCatchingSequenceEnum eSeqBefore;
        bool bFoulHit;
        int iDraw;
        Said said;
        const char* sWhy;
    };
    const auto M0 = Motion_eMotion(0);
    const auto kGen = CatchingSeq_kGeneric;        // flips to the location call
    const auto kNotGen = CatchingSeq_kNotGeneric;  // flips to the plain call
    const int F = GEvt_kHTFlyball, P = GEvt_kHTPopFly, L = GEvt_kHTLiner;
    // The leading side depends on the half: in the top the home team fields, so 1 to 4 in the
    // ninth is a win, and in the bottom the visitors do, so 4 to 2 in the tenth is one too. A foul
    // with no call for its spot falls back to the plain line for the outs: location 92 with two
    // out gives 1773, the same bank as the plain two-out fly.
    const Case kCases[] = {
        {8, 3, 5, 0, 0, 0, F, 49, M0, kGen, false, 0, {_NamedBank(1774)}, "a routine third out"},
        {8, 3, 9, 0, 1, 4, F, 49, M0, kGen, false, 0, {_NamedBank(9306)}, "the last out of a win"},
        {8, 3, 10, 1, 4, 2, F, 49, M0, kGen, false, 0, {_NamedBank(9306)}, "extra-inning win"},
        {8, 3, 9, 0, 4, 1, F, 49, M0, kGen, false, 0, {_NamedBank(1774)}, "the fielders trail"},
        {8, 3, 8, 0, 1, 4, F, 49, M0, kGen, false, 0, {_NamedBank(1774)}, "the eighth"},
        {8,
         3,
         5,
         0,
         0,
         0,
         F,
         49,
         Mot_motion_F_Dive,
         kGen,
         false,
         0,
         {_NamedBank(1106)},
         "a diving third out"},
        {7,
         1,
         5,
         0,
         0,
         0,
         F,
         47,
         Mot_motion_F_BackHandDive,
         kGen,
         false,
         0,
         {_NamedBank(1106)},
         "backhand dive"},
        {9,
         2,
         5,
         0,
         0,
         0,
         L,
         52,
         Mot_motion_F_WOBallToJump,
         kNotGen,
         false,
         0,
         {_NamedBank(1110)},
         "a leap"},
        {6,
         1,
         5,
         0,
         0,
         0,
         P,
         16,
         Mot_motion_F_SlideToWBall,
         kGen,
         false,
         0,
         {_NamedBank(1108)},
         "a sliding catch"},
        {8,
         2,
         5,
         0,
         0,
         0,
         F,
         62,
         Mot_motion_F_OverTheShoulderCatch,
         kGen,
         false,
         0,
         {_NamedBank(1112)},
         "over the shoulder"},
        {7, 1, 5, 0, 0, 0, L, 46, M0, kGen, false, 0, {_NamedClip(1829)}, "liner in left, low"},
        {7, 1, 5, 0, 0, 0, L, 46, M0, kGen, false, 536870912, {_NamedClip(1830)}, "high draw"},
        {8, 2, 5, 0, 0, 0, L, 57, M0, kGen, false, 0x7FFFFFFF, {_NamedClip(1836)}, "liner, centre"},
        {8, 2, 5, 0, 0, 0, L, 63, M0, kGen, false, 0, {_NamedBank(1141)}, "liner at the wall"},
        {6, 1, 5, 0, 0, 0, L, 24, M0, kGen, false, 0, {_NamedClip(1866)}, "liner at short"},
        {7, 1, 5, 0, 0, 0, F, 47, M0, kGen, false, 0, {_NamedBank(1127)}, "fly in left"},
        {7, 2, 5, 0, 0, 0, F, 46, M0, kGen, false, 0, {_NamedBank(1116)}, "fly in short left"},
        {6, 1, 5, 0, 0, 0, P, 16, M0, kGen, false, 0, {_NamedBank(1152)}, "pop at short"},
        {2, 1, 5, 0, 0, 0, P, 1, M0, kGen, false, 0, {_NamedBank(1181)}, "pop behind the plate"},
        {9, 1, 5, 0, 0, 0, F, 65, M0, kGen, false, 0, {_NamedBank(1143)}, "fly at the wall"},
        {7, 1, 5, 0, 0, 0, F, 47, M0, kNotGen, false, 0, {_NamedBank(1772)}, "plain, one out"},
        {7, 2, 5, 0, 0, 0, F, 47, M0, kNotGen, false, 0, {_NamedBank(1773)}, "plain, two out"},
        {3, 2, 5, 0, 0, 0, P, 74, M0, kNotGen, true, 0, {_NamedBank(1168)}, "foul by first"},
        {2, 1, 5, 0, 0, 0, P, 66, M0, kGen, true, 0, {_NamedBank(1179)}, "foul behind home"},
        {7, 1, 5, 0, 0, 0, F, 88, M0, kGen, true, 0, {_NamedBank(1166)}, "foul deep in left"},
        {9, 2, 5, 0, 0, 0, F, 82, M0, kGen, true, 0, {_NamedBank(1175)}, "foul by right"},
        {5, 1, 5, 0, 0, 0, P, 72, M0, kGen, true, 0, {_NamedBank(1162)}, "foul by third"},
        {5, 2, 5, 0, 0, 0, P, 92, M0, kGen, true, 0, {_NamedBank(1773)}, "foul, far side"},
        {5,
         3,
         9,
         0,
         1,
         4,
         P,
         72,
         Mot_motion_F_Dive,
         kGen,
         true,
         0,
         {_NamedBank(9306)},
         "a foul to end the game: no motion call in the foul state"},
    };
    for (const Case& c : kCases)
    {
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, c.iHalf);
        NewPlay();
        Game_game.iOuts = c.iOuts;
        InTheAir(c.iHitType, c.iLocation);
        // The motion, catch sequence and foul state follow NewPlay, which resets the motion and
        // the state to their empty values.
        Fielder(c.iPosition)->pcharacter->eMotion = c.eMotion;
        _CommentaryGuru.eCurrentCatchSequence = c.eSeqBefore;
        _CommentaryGuru.eState = c.bFoulHit ? AudioComment_kStateFoulHit : AudioComment_kStateNull;
        // 536870911 is 2^29 - 1, the last low draw. A row with 536870912 is therefore the first
        // high one: for the same liner to left it changes clip 1829 into 1830.
        _DrawLike(c.iDraw, [](int r) { return r > 536870911 ? 1 : 0; });
        Clear();
        CatchesIt(c.iPosition);
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
        // The checks below read the first request, so an empty list has to end the test here.
        ASSERT_FALSE(s_requests.empty()) << c.sWhy;
        EXPECT_TRUE(NamedFor(0, Fielder(c.iPosition))) << c.sWhy;
        EXPECT_EQ(s_requests[0].eType, AudioComment_kCaughtOutComment) << c.sWhy;
        // The foul state is used up and keeps the catch sequence; otherwise it flips.
        EXPECT_EQ(_CommentaryGuru.eState, AudioComment_kStateNull) << c.sWhy;
        const _tCatchingSequenceEnum eFlipped = c.eSeqBefore == kGen ? kNotGen : kGen;
        EXPECT_EQ(_CommentaryGuru.eCurrentCatchSequence, c.bFoulHit ? c.eSeqBefore : eFlipped)
            << c.sWhy;
        // Only the two dive motions count as a real dive. The wider bDivingCatch below is also set
        // by the leap, the slide and the over-the-shoulder catch. On a foul neither is set, even
        // with a dive, because the motion is not looked at.
        const bool bDive = c.eMotion == Mot_motion_F_Dive || c.eMotion == Mot_motion_F_BackHandDive;
        EXPECT_EQ(_CommentaryGuru.bReallyDoveAndNotJustOverTheShoulder, bDive && !c.bFoulHit)
            << c.sWhy;
        EXPECT_EQ(_CommentaryGuru.bDivingCatch, c.eMotion != M0 && !c.bFoulHit) << c.sWhy;
        // The out is on the play's record, the batter's.
        EXPECT_EQ(_CommentaryGuru.LastPlay.iNumOutsLastPlay, 1) << c.sWhy;
        EXPECT_EQ(_CommentaryGuru.LastPlay.atOut[0].pPlayer, Player_applayer[PLAYER_ROLE_BATTER])
            << c.sWhy;
        EXPECT_EQ(_CommentaryGuru.ThrowGuru.pLastCatchPlayer, Fielder(c.iPosition)) << c.sWhy;
    }
}

// Three catches of the same liner show the alternation: the first and third must match and the
// second must differ. Which clip comes first depends on how often the call was made before, so the
// test accepts either as the start.
TEST_F(DefenceCalls, ALinerWithNoCallOfItsOwnAlternatesTwoClips)
{
    Said said;
    for (int i = 0; i < 3; ++i)
    {
        NewPlay();
        Game_game.iOuts = 1;
        InTheAir(GEvt_kHTLiner, GEvt_FP_4);
        // Each catch flips this sequence. Without setting it back, the second pass would take the
        // plain call by outs and not reach the pair of clips.
        _CommentaryGuru.eCurrentCatchSequence = CatchingSeq_kGeneric;
        Clear();
        CatchesIt(4);
        ASSERT_EQ(s_requests.size(), 1u);
        said.push_back(_Heard()[0]);
    }
    EXPECT_NE(said[0], said[1]);
    EXPECT_EQ(said[0], said[2]);
    for (const std::string& s : said)
    {
        EXPECT_TRUE(s == _NamedClip(1907) || s == _NamedClip(1910)) << s;
    }
}

// Valid fielding roles run from 0 to 8. For a role outside that range the out still goes on the
// play's record, but nothing is said. The second half checks that an out beyond the third raises
// the count without touching the entries already there.
TEST_F(DefenceCalls, NoCatcherOrTooManyOutsSayNothingAndWriteNothingPastTheRecord)
{
    for (const int iRole : {-1, 9, 12, 100})
    {
        // The count is expected to be 1 on every pass, so the record has to start empty for each
        // play.
        NewPlay();
        Game_game.iOuts = 1;
        InTheAir(GEvt_kHTFlyball, GEvt_FP_8A);
        AudioComment_pbpCaughtOut(iRole);
        EXPECT_EQ(_Heard(), Said{}) << iRole;
        EXPECT_EQ(_CommentaryGuru.LastPlay.iNumOutsLastPlay, 1) << iRole;
    }
    NewPlay();
    Game_game.iOuts = 3;
    InTheAir(GEvt_kHTFlyball, GEvt_FP_8A);
    AudioComment_LastPlayType& play = _CommentaryGuru.LastPlay;
    play.iNumOutsLastPlay = 3;
    // Distinct values in the third entry make an overwrite visible. A catch would put the batter
    // there, not the second baseman.
    const _OutType kThird = {5, 3, Fielder(4)};
    play.atOut[2] = kThird;
    CatchesIt(8);
    // The count may thus be larger than the number of entries kept, so code that looks up the last
    // out cannot use count minus one as an index without a limit.
    EXPECT_EQ(play.iNumOutsLastPlay, 4);
    EXPECT_EQ(play.atOut[2].pPlayer, kThird.pPlayer);
    EXPECT_EQ(play.atOut[2].iType, kThird.iType);
}

// ---- Gathers ----

TEST_F(DefenceCalls, AGrounderIsGatheredAloudOnlyWithNoDoublePlayOn)
{
    struct Case
    {
        int iPosition;
        int iOuts;
        std::initializer_list<int> runners;
        int iHitType;
        _tCommentarySequence eSeq;
        int bFieldingError;
        bool bCalled;
        const char* sWhy;
    };
    const int G = GEvt_kHTGrounder;
    const auto kNull = CommentarySequence_kNull;
    const Case kCases[] = {
        {6, 1, {1}, G, kNull, 0, false, "short, runner on first, one out: two is on"},
        {6, 1, {}, G, kNull, 0, true, "short, nobody on"},
        {6, 0, {3}, G, kNull, 0, false, "a runner on third, nobody out"},
        {4, 2, {1}, G, kNull, 0, true, "two out, only the runner on first"},
        {4, 2, {}, G, kNull, 0, true, "two out, nobody on"},
        {4, 2, {2}, G, kNull, 0, false, "two out, a runner on second"},
        {4, 2, {1, 2}, G, kNull, 0, false, "two out, first and second"},
        {1, 0, {}, G, kNull, 0, true, "the pitcher"},
        {2, 0, {}, G, kNull, 0, true, "the catcher"},
        {8, 0, {}, G, kNull, 0, false, "an outfielder"},
        {5, 0, {}, GEvt_kHTLiner, kNull, 0, false, "a liner on a hop"},
        {5, 0, {}, G, CommentarySequence_kThrow, 0, false, "a sequence is running"},
        {5, 0, {}, G, kNull, 3, false, "after a bobble"},
    };
    for (const Case& c : kCases)
    {
        NewPlay(c.runners);
        Game_game.iOuts = c.iOuts;
        _CommentaryGuru.HitGuru.iLastHitType = c.iHitType;
        _CommentaryGuru.eCurrentSequence = c.eSeq;
        // Written for every row because NewPlay does not set it directly, and a nonzero value left
        // over from a bobble would silence the next grounder.
        _CommentaryGuru.bFieldingError = c.bFieldingError;
        Game_game.iState = GAME_STATE_HITONGROUND;
        Player_tPlayer* p = Fielder(c.iPosition);
        // The catch event is the same one used for a ball caught in the air; this type marks it as
        // a gather.
        p->pctCatchType = PLAYER_CATCHTYPE_GROUNDER;
        Ball_ballGame.pplayer = p;
        Event_Publish(EVENT_TYPE_catch, c.iPosition, 0);
        EXPECT_EQ(_Heard(), c.bCalled ? Said{_NamedBank(1596)} : Said{}) << c.sWhy;
        if (c.bCalled)
        {
            EXPECT_TRUE(NamedFor(0, p)) << c.sWhy;
            EXPECT_EQ(_CommentaryGuru.eCurrentSequence, CommentarySequence_kInfieldGather)
                << c.sWhy;
        }
        else
        {
            // A silent gather must leave the running sequence as it was, whether null or a throw.
            EXPECT_EQ(_CommentaryGuru.eCurrentSequence, c.eSeq) << c.sWhy;
        }
    }
    // Roles just below and just above the valid 0 to 8. The table's last row is silent, so the
    // request list is already empty here; a called row placed at the end would need a Clear first.
    AudioComment_pbpGather(-1);
    AudioComment_pbpGather(9);
    EXPECT_EQ(_Heard(), Said{});
}

// ---- Colour ----

TEST_F(DefenceCalls, TheDefensivePlayRemarkFollowsTheReplayKind)
{
    // Says whose name should come before the remark, so that a call with the right bank but the
    // wrong fielder's name still fails. kAlone means no name is checked.
    enum Name
    {
        kAlone,
        kThrower,
        kFirstFielder
    };
    struct Case
    {
        int iKind;
        _tStealSequence_eState eSteal;
        int iThrower;  // position of the last thrower, 0 none
        int iFirst;    // position of the first fielder to hold the ball, 0 none
        int iThrows;
        GEvt_tBase eThrownTo;
        int iPitchType;
        int iBalls, iStrikes;
        int iOutBase;  // base of the play's last out, 0 none
        int iDraw;
        Said said;
        Name eName;
        const char* sWhy;
    };
    const auto kNo = StealSequence_kNull;
    const auto kCS = StealSequence_kStealUnsuccessful;
    const auto kPO = StealSequence_kPickOffSuccessful;
    const auto kAtBat = GEvt_kAtBat;
    const int FB = GEvt_kPTFastball, SL = GEvt_kPTSlider;
    // An even draw on a caught stealing names the catcher; an odd one goes by pitch type first and
    // then by count. A fastball at 1-1 gets 9004, a slider at 2-0 gets 9009, and a slider at 1-1
    // fits neither and gets nothing. When the pitcher made the throw, the draw no longer matters.
    // A pickoff with no out recorded falls back to the plain remark, here clip 11810.
    const Case kCases[] = {
        {2, kNo, 0, 3, 0, kAtBat, SL, 0, 0, 0, 0, {_Clip(11810)}, kAlone, "first, no throw"},
        {2, kNo, 0, 3, 0, kAtBat, SL, 0, 0, 0, 1, {_Clip(11811)}, kAlone, "no throw, 1"},
        {2, kNo, 0, 3, 0, kAtBat, SL, 0, 0, 0, 7, {_Clip(11813)}, kAlone, "no throw, 2"},
        {2, kNo, 0, 3, 0, kAtBat, SL, 0, 0, 0, 3, {_Clip(11818)}, kAlone, "no throw, 3"},
        {2, kNo, 0, 3, 0, kAtBat, SL, 0, 0, 0, 9, {_Clip(11819)}, kAlone, "no throw, 4"},
        {2, kNo, 6, 6, 1, GEvt_k1stBase, SL, 0, 0, 0, 0, {_Bank(8988)}, kAlone, "thrown"},
        {2, kNo, 0, 1, 0, GEvt_k1stBase, SL, 0, 0, 0, 0, {_Bank(8988)}, kAlone, "to the base"},
        {3, kNo, 6, 6, 1, GEvt_k2ndBase, SL, 0, 0, 0, 0, {}, kAlone, "close at second"},
        {4, kNo, 6, 6, 1, GEvt_k3rdBase, SL, 0, 0, 0, 0, {}, kAlone, "close at third"},
        {3, kCS, 2, 2, 1, GEvt_k2ndBase, FB, 1, 1, 2, 1, {_Bank(9004)}, kAlone, "cs, fastball"},
        {4,
         kCS,
         2,
         2,
         1,
         GEvt_k3rdBase,
         GEvt_kPTCurveball,
         1,
         1,
         3,
         3,
         {_Bank(9005)},
         kAlone,
         "cs, curve"},
        {3,
         kCS,
         2,
         2,
         1,
         GEvt_k2ndBase,
         GEvt_kPTChangeup,
         1,
         1,
         2,
         5,
         {_Bank(9006)},
         kAlone,
         "cs, changeup"},
        {3, kCS, 2, 2, 1, GEvt_k2ndBase, SL, 0, 0, 2, 1, {_Bank(9008)}, kAlone, "cs, 0-0"},
        {3, kCS, 2, 2, 1, GEvt_k2ndBase, SL, 2, 0, 2, 1, {_Bank(9009)}, kAlone, "cs, 2-0"},
        {3, kCS, 2, 2, 1, GEvt_k2ndBase, SL, 3, 1, 2, 1, {_Bank(9010)}, kAlone, "cs, 3-1"},
        {3, kCS, 2, 2, 1, GEvt_k2ndBase, SL, 1, 1, 2, 1, {}, kAlone, "cs, 1-1 slider"},
        {2, kCS, 2, 2, 1, GEvt_k2ndBase, FB, 0, 0, 2, 1, {}, kAlone, "cs, odd draw, first"},
        {3,
         kCS,
         2,
         2,
         1,
         GEvt_k2ndBase,
         FB,
         0,
         0,
         2,
         0,
         {_NamedBank(9002)},
         kThrower,
         "cs at second, even"},
        {4,
         kCS,
         2,
         2,
         1,
         GEvt_k3rdBase,
         FB,
         0,
         0,
         3,
         2,
         {_NamedBank(9003)},
         kThrower,
         "cs at third, even"},
        {2, kCS, 2, 2, 1, GEvt_k2ndBase, FB, 0, 0, 2, 2, {}, kAlone, "cs, even, first"},
        {3, kCS, 1, 1, 1, GEvt_k2ndBase, FB, 0, 0, 2, 0, {_Bank(9015)}, kAlone, "pitcher threw"},
        {4, kCS, 1, 1, 1, GEvt_k3rdBase, FB, 0, 0, 3, 0, {_Bank(9016)}, kAlone, "off third"},
        {3, kPO, 1, 1, 1, GEvt_k2ndBase, FB, 0, 0, 2, 0, {_Bank(9015)}, kAlone, "picked off"},
        {2, kPO, 1, 3, 0, kAtBat, FB, 0, 0, 0, 0, {_Clip(11810)}, kAlone, "no out recorded"},
        {17, kNo, 0, 3, 0, kAtBat, FB, 0, 0, 0, 0, {_NamedBank(8970)}, kFirstFielder, "1B leap"},
        {17, kNo, 0, 4, 0, kAtBat, FB, 0, 0, 0, 0, {_NamedBank(8978)}, kFirstFielder, "2B leap"},
        {17, kNo, 0, 6, 0, kAtBat, FB, 0, 0, 0, 0, {_NamedBank(8978)}, kFirstFielder, "SS leap"},
        {17, kNo, 0, 5, 0, kAtBat, FB, 0, 0, 0, 0, {_NamedBank(8984)}, kFirstFielder, "3B leap"},
        {17, kNo, 0, 9, 0, kAtBat, FB, 0, 0, 0, 0, {_Bank(8990)}, kAlone, "RF leap"},
        {17, kNo, 0, 2, 0, kAtBat, FB, 0, 0, 0, 0, {}, kAlone, "the catcher's leap"},
        {17, kNo, 0, 0, 0, kAtBat, FB, 0, 0, 0, 0, {}, kAlone, "nobody held it"},
        {20, kNo, 0, 7, 0, kAtBat, FB, 0, 0, 0, 0, {_NamedBank(8991)}, kFirstFielder, "off line"},
        {20, kNo, 0, 6, 0, kAtBat, FB, 0, 0, 0, 0, {}, kAlone, "off line, infield"},
        {16, kNo, 0, 8, 0, kAtBat, FB, 0, 0, 0, 0, {_NamedBank(8992)}, kFirstFielder, "wall"},
        {9, kNo, 9, 9, 1, GEvt_k2ndBase, FB, 0, 0, 0, 0, {_NamedBank(8993)}, kThrower, "to 2nd"},
        {10, kNo, 9, 9, 1, GEvt_k3rdBase, FB, 0, 0, 0, 0, {_NamedBank(8994)}, kThrower, "to 3rd"},
        {11, kNo, 7, 7, 1, GEvt_kHomePlate, FB, 0, 0, 0, 0, {_NamedBank(8995)}, kThrower, "home"},
        {11, kNo, 6, 6, 1, GEvt_kHomePlate, FB, 0, 0, 0, 0, {}, kAlone, "home from short"},
        {8, kNo, 9, 9, 1, GEvt_k1stBase, FB, 0, 0, 0, 0, {}, kAlone, "to first: no remark"},
    };
    for (const Case& c : kCases)
    {
        NewPlay();
        __CommentaryGuru& g = _CommentaryGuru;
        g.PitchGuru.eStealSeq = c.eSteal;
        g.ThrowGuru.pLastThrowPlayer = c.iThrower != 0 ? Fielder(c.iThrower) : nullptr;
        g.LastPlay.pDefensivePlayer = c.iFirst != 0 ? Fielder(c.iFirst) : nullptr;
        g.ThrowGuru.iNumThrows = c.iThrows;
        Aud_tCommentary.eBallThrownToBase = c.eThrownTo;
        Aud_tCommentary.iLastPitchType = c.iPitchType;
        Game_game.iBalls = c.iBalls;
        Game_game.iStrikes = c.iStrikes;
        // Without an out base no entry is written and the count is left alone, which is what the
        // row for a pickoff with no out recorded depends on.
        if (c.iOutBase != 0)
        {
            g.LastPlay.atOut[0] = {3, c.iOutBase, Runner(c.iOutBase)};
            g.LastPlay.iNumOutsLastPlay = 1;
        }
        // Odd or even for a caught stealing, one of five for the no-throw clips.
        _DrawLike(c.iDraw, [](int r) { return r % 10; });
        // The handler takes a pointer to a non-const int, so the constant row's value is copied
        // first.
        int iKind = c.iKind;
        AudioComment_colorDefensivePlay(&iKind);
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
        if (c.eName != kAlone)
        {
            EXPECT_TRUE(NamedFor(0, c.eName == kThrower ? Fielder(c.iThrower) : Fielder(c.iFirst)))
                << c.sWhy;
        }
        for (const AudioComment_tPlayRequest& r : s_requests)
        {
            EXPECT_EQ(r.eType, AudioComment_kCaughtOutComment) << c.sWhy;
        }
    }
    // A null kind must be ignored. The last row above is silent, so an empty list here shows that
    // this call added nothing.
    AudioComment_colorDefensivePlay(nullptr);
    EXPECT_EQ(_Heard(), Said{});
}

TEST_F(DefenceCalls, APickOffAtFirstIsRemarkedOnByThePitchersHand)
{
    Player_tPlayer* pPitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    ASSERT_NE(pPitcher->pstats, nullptr);
    // The throwing hand is changed in the pitcher's own stats record, which NewPlay does not
    // restore, so the value is saved here and put back at the end.
    const uint8_t cHand = pPitcher->pstats->cGEN_THROWS;
    struct Case
    {
        uint8_t cThrows;
        int iOuts;  // outs recorded on the play, the last at first; none: the close play's remark
        Said said;
    };
    const Case kCases[] = {{'R', 1, {_Bank(9013)}},
                           {'L', 1, {_Bank(9014)}},
                           {'R', 4, {_Bank(9013)}},
                           {'L', 0, {_Bank(8988)}}};
    for (const Case& c : kCases)
    {
        NewPlay({1});
        pPitcher->pstats->cGEN_THROWS = c.cThrows;
        __CommentaryGuru& g = _CommentaryGuru;
        g.PitchGuru.eStealSeq = StealSequence_kPickOffSuccessful;
        g.ThrowGuru.pLastThrowPlayer = pPitcher;
        g.ThrowGuru.iNumThrows = 1;
        for (int i = 0; i < 3; ++i)
        {
            // Entries past the recorded outs point to second base, so reading the wrong one loses
            // the pickoff remark. With one out, entry 0 is at first and the other two at second.
            // With a count of 4 all three are at first, and the lookup has to stop at the third
            // entry. With none, the remark falls back to 8988 for a thrown ball.
            g.LastPlay.atOut[i] = {3, i < c.iOuts ? 1 : 2, Runner(1)};
        }
        g.LastPlay.iNumOutsLastPlay = c.iOuts;
        int iKind = 2;
        AudioComment_colorDefensivePlay(&iKind);
        EXPECT_EQ(_Heard(), c.said) << c.cThrows << " " << c.iOuts;
    }
    // EXPECT checks do not leave the function, so this line is reached even after a mismatch. An
    // ASSERT inside the loop could skip it and leave the changed hand for later tests.
    pPitcher->pstats->cGEN_THROWS = cHand;
}

// Without a real dive the remark is an unnamed clip chosen by draw; with one, the fielder is named
// and the bank depends on hit type and position. A grounder is remarked on just for the third
// baseman, and only when the play brought two outs.
TEST_F(DefenceCalls, ADivingCatchIsRemarkedOnByHitTypeAndFielder)
{
    struct Case
    {
        int iPosition;
        bool bRealDive;
        int iHitType;
        int iOutsOnPlay;
        int iFirstHolder;
        int iDraw;
        Said said;
        const char* sWhy;
    };
    const int F = GEvt_kHTFlyball, P = GEvt_kHTPopFly, L = GEvt_kHTLiner, G = GEvt_kHTGrounder;
    const Case kCases[] = {
        {4, false, L, 1, 4, 0, {_Clip(11832)}, "an infielder's stretch"},
        {4, false, L, 1, 4, 3, {_Clip(11833)}, "an infielder's stretch, odd draw"},
        {8, false, F, 1, 8, 5, {_Clip(11834)}, "an outfielder's"},
        {8, false, F, 1, 8, 6, {_Clip(11832)}, "an outfielder's, 6"},
        {2, false, P, 1, 2, 1, {}, "the catcher"},
        {3, true, P, 1, 3, 0, {_NamedBank(8969)}, "first base, pop fly"},
        {7, true, F, 1, 7, 0, {_NamedBank(8989)}, "left field, fly"},
        {6, true, F, 1, 6, 0, {_NamedBank(8976)}, "short, fly"},
        {1, true, P, 1, 1, 0, {_NamedBank(8976)}, "the pitcher, pop fly"},
        {3, true, L, 1, 3, 0, {_NamedBank(8968)}, "first base, liner"},
        {4, true, L, 1, 4, 0, {_NamedBank(8974)}, "second base, liner"},
        {6, true, L, 1, 6, 0, {_NamedBank(8974)}, "short, liner"},
        {5, true, L, 1, 5, 0, {_NamedBank(8983)}, "third, liner"},
        {9, true, L, 1, 9, 0, {_NamedBank(8989)}, "right, liner"},
        {1, true, L, 1, 1, 0, {}, "the pitcher, liner"},
        {5, true, G, 2, 5, 0, {_NamedBank(8982)}, "third starts two outs"},
        {5, true, G, 1, 5, 0, {}, "one out on the grounder"},
        {6, true, G, 2, 6, 0, {}, "short starts two outs"},
        {5, true, GEvt_kHTBunt, 2, 5, 0, {}, "a bunt"},
    };
    for (const Case& c : kCases)
    {
        NewPlay();
        __CommentaryGuru& g = _CommentaryGuru;
        g.ThrowGuru.pLastCatchPlayer = Fielder(c.iPosition);
        g.ThrowGuru.pFirstThrowPlayer = Fielder(c.iFirstHolder);
        g.bReallyDoveAndNotJustOverTheShoulder = c.bRealDive ? 1 : 0;
        g.HitGuru.iLastHitType = c.iHitType;
        g.LastPlay.iNumOutsLastPlay = c.iOutsOnPlay;
        // One of two for an infielder, of three for an outfielder.
        _DrawLike(c.iDraw, [](int r) { return r % 6; });
        // Goes through the replay event with kind 7 instead of calling the handler, so the routing
        // from replay kind to remark is tested too.
        Event_Publish(EVENT_TYPE_ActionReplayStart, 7, 0);
        EXPECT_EQ(_Heard(), c.said) << c.sWhy;
        if (!c.said.empty() && s_requests[0].iFirstClip >= 0)
        {
            EXPECT_TRUE(NamedFor(0, Fielder(c.iPosition))) << c.sWhy;
        }
    }
}

// The charge at home is remarked on for the catcher alone: the pitcher and the first baseman on
// either side of his position number, and no catcher at all, give silence.
TEST_F(DefenceCalls, TheCatcherChargingAndAPassedBallAreRemarkedOn)
{
    __CommentaryGuru& g = _CommentaryGuru;
    g.ThrowGuru.pLastCatchPlayer = Fielder(2);
    int iKind = 6;
    AudioComment_colorchargeAtHome(&iKind);
    EXPECT_EQ(_Heard(), Said{_NamedBank(8997)});
    EXPECT_TRUE(NamedFor(0, Fielder(2)));

    for (const int iPosition : {1, 3})
    {
        // Clears the catcher's remark from the list; without it the silent cases would still see
        // the earlier request.
        NewPlay();
        g.ThrowGuru.pLastCatchPlayer = Fielder(iPosition);
        AudioComment_colorchargeAtHome(&iKind);
        EXPECT_EQ(_Heard(), Said{}) << iPosition;
    }
    g.ThrowGuru.pLastCatchPlayer = nullptr;
    AudioComment_colorchargeAtHome(&iKind);
    EXPECT_EQ(_Heard(), Said{});

    iKind = 19;
    AudioComment_colorPastBall(&iKind);
    EXPECT_EQ(_Heard(), Said{_Bank(8542)});
}

}  // namespace
