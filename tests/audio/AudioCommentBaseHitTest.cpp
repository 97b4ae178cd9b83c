// The base-hit call at a fair landing and the base-hit colour, on the situation fixture: the
// batter's run to first timed by the computer players' own movement query, the ball's time to
// first set as the timing model would, outfielders standing at set depths.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/ai/AI.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/core/main/Main.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "tests/audio/CommentSituationKit.h"

namespace
{

std::string _Say(const AudioComment_tPlayRequest& r)
{
    return (r.bClip ? "clip " : "bank ") + std::to_string(r.iIndex) + " (type " +
           std::to_string(int(r.eType)) + (r.bColour ? ", colour)" : ")");
}

std::vector<std::string> _Said()
{
    std::vector<std::string> out;
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        out.push_back(_Say(r));
    }
    return out;
}

std::vector<std::string> _Bank(int iBank, int iType, bool bColour = false)
{
    if (iBank == 0)
    {
        return {};
    }
    return {_Say({iBank, 0, -1, AudioComment_enumCommentType(iType), 0.0f, bColour ? 1 : 0})};
}

class BaseHits : public CommentSituationTest
{
protected:
    void SetUp() override
    {
        CommentSituationTest::SetUp();
        Mn_object.f32Seconds = 500.0f;  // colour stamps of 0 would mean never heard
        savedAi_ = tAiData;
        std::copy(std::begin(Ball_PathData.tEvents), std::end(Ball_PathData.tEvents), savedPath_);
        Half(3, 0);
        Bat();
        OnMound();
        // The visitors bat: three of the home side stand in the outfield, 290 ft out.
        for (int iRole = PLAYER_ROLE_LEFTFIELD; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Player_tPlayer* p = &players_[1][iRole];
            p->fDistanceFromHome = 290.0f;
            Player_applayer[iRole] = p;
        }
        for (Ball_tPathEvent& e : Ball_PathData.tEvents)
        {
            e = Ball_tPathEvent{};
        }
        Clear();
    }
    void TearDown() override
    {
        tAiData = savedAi_;
        std::copy(std::begin(savedPath_), std::end(savedPath_), Ball_PathData.tEvents);
        for (int iRole = PLAYER_ROLE_LEFTFIELD; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Player_applayer[iRole] = nullptr;
        }
        CommentSituationTest::TearDown();
    }

    // The next batter up, as fast as the runners' ratings make a runner of speed 1.
    void Bat()
    {
        batter_ = Up();
        batter_->pbaserunner->fSpeed = 1.0f;
    }
    // A runner on the base: a team-mate of the batter's a few places ahead in the order.
    void RunnerOn(int iBase)
    {
        Aboard(Batting((batter_->iRosterID + iBase) % 9), iBase);
    }

    // Frames the batter needs from a point to first base, as the estimate times him.
    int ToFirst(const Vector3_tVector& from) const
    {
        const Vector3_tVector& first = AudioComment_avBasePositions[0];
        return AI_Query_Move(batter_, PLAYER_URGENCY_HIGH, &from, &first, BASE_FIRST, 1.0f, 0.0f,
                             0.0f, 0);
    }
    // The ball's time to first that makes the batter's hit come out as ePlay.
    int BallTimeFor(_enumPlayTypes ePlay) const
    {
        const int T = ToFirst(batter_->pcharacter->vectorPosition);
        const int S = ToFirst(AudioComment_avBasePositions[1]) + 30;
        switch (ePlay)
        {
        case AudioComment_kPlayTypeSingle: return T + 1;
        case AudioComment_kPlayTypeDouble: return T + S + 1;
        case AudioComment_kPlayTypeTriple: return T + 2 * S + 1;
        default: return T;
        }
    }

    // A fair ball comes down: where, at what angle and distance, with the batter bound for ePlay.
    void Land(int iLocation, float fAngle, float fFeet, _enumPlayTypes ePlay)
    {
        Aud_tCommentary.iLastLandLocation = iLocation;
        _CommentaryGuru.HitGuru.iLastHitAngle = fAngle;
        _CommentaryGuru.HitGuru.bBaseHit = 0;
        Ball_ballGame.fXYDistanceFromHome = fFeet;
        tAiData.iBallTimeToBase[BASE_FIRST] = BallTimeFor(ePlay);
        Clear();
        Event_Publish(EVENT_TYPE_land, GEvt_kBFair, 2);
    }

    Player_tPlayer* batter_ = nullptr;

private:
    Ai_tAiD savedAi_{};
    Ball_tPathEvent savedPath_[BALL_PATH_EVENTS]{};
};

// ---- The estimate ----

TEST_F(BaseHits, TheEstimateWeighsTheBallAgainstOneTwoOrThreeLegs)
{
    struct Case
    {
        int T, S, B;
        int ePlay;
        int iMargin;
    };
    // 240 frames to first, 270 for each base beyond.
    const Case kCases[] = {
        {240, 270, 240, AudioComment_kPlayTypeNULL, 0},     // a tie goes to the ball
        {240, 270, 241, AudioComment_kPlayTypeSingle, -1},  // beats it by a frame
        {240, 270, 510, AudioComment_kPlayTypeSingle, -270},
        {240, 270, 511, AudioComment_kPlayTypeDouble, -1},
        {240, 270, 780, AudioComment_kPlayTypeDouble, -270},
        {240, 270, 781, AudioComment_kPlayTypeTriple, -1},
        {240, 270, 5000, AudioComment_kPlayTypeTriple, -4220},
        {240, 270, 100, AudioComment_kPlayTypeNULL, 140},  // thrown out by 140 frames
        {0, 30, 1, AudioComment_kPlayTypeSingle, -1},
    };
    for (const Case& c : kCases)
    {
        int iMargin = 12345;
        EXPECT_EQ(AudioComment_EstimatePlayType(c.T, c.S, c.B, &iMargin), c.ePlay)
            << c.T << " " << c.S << " " << c.B;
        EXPECT_EQ(iMargin, c.iMargin) << c.T << " " << c.S << " " << c.B;
    }
}

TEST_F(BaseHits, TheEstimateTimesTheBatterFromWhereHeStands)
{
    int iMargin = 0;
    tAiData.iBallTimeToBase[BASE_FIRST] = 0;
    EXPECT_EQ(_DecideBaseRunnerPlayType(&iMargin), AudioComment_kPlayTypeNULL);
    const int T = ToFirst(batter_->pcharacter->vectorPosition);
    ASSERT_GT(T, 60) << "a run of 90 ft from the plate";
    ASSERT_LT(T, 600);
    EXPECT_EQ(iMargin, T);
    tAiData.iBallTimeToBase[BASE_FIRST] = 100000;
    EXPECT_EQ(_DecideBaseRunnerPlayType(&iMargin), AudioComment_kPlayTypeTriple);
    EXPECT_LT(iMargin, 0);
    // Standing on first he is there already: any delay of the ball makes it a single.
    batter_->pcharacter->vectorPosition = AudioComment_avBasePositions[0];
    tAiData.iBallTimeToBase[BASE_FIRST] = 1;
    EXPECT_EQ(_DecideBaseRunnerPlayType(&iMargin), AudioComment_kPlayTypeSingle);
    EXPECT_EQ(iMargin, -1);
    // Nobody at bat: no estimate.
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    iMargin = 7;
    EXPECT_EQ(_DecideBaseRunnerPlayType(&iMargin), AudioComment_kPlayTypeNULL);
    EXPECT_EQ(iMargin, 0);
}

// ---- The landing call ----

TEST_F(BaseHits, TheLandingCallSaysWhereTheBallGotThroughAndWhoComesAround)
{
    constexpr _enumPlayTypes k1B = AudioComment_kPlayTypeSingle;
    constexpr _enumPlayTypes k2B = AudioComment_kPlayTypeDouble;
    constexpr _enumPlayTypes k3B = AudioComment_kPlayTypeTriple;
    struct Case
    {
        int iLocation;
        float fAngle;
        float fFeet;
        _enumPlayTypes ePlay;
        int iRunners;  // bits: 1 first, 2 second, 4 third
        bool bWall;
        int iBank;
        const char* sWhy;
    };
    const Case kCases[] = {
        // Down the lines: the line test comes before the runners.
        {GEvt_FP_9L, 2, 250, k2B, 6, false, 1070, "a double down the line, runners on 2nd, 3rd"},
        {GEvt_FP_7LD, 88, 320, k3B, 0, false, 1070, "a triple down the left-field line"},
        {GEvt_FP_9L, 2, 250, k1B, 0, false, 2334, "a single cut off by the right fielder"},
        {GEvt_FP_7LS, 88, 200, k1B, 0, false, 2333, "a shallow single down the left-field line"},
        {GEvt_FP_9L, 2, 300, k1B, 0, false, 0, "a single already past the right fielder"},
        {GEvt_FP_7L, 88, 300, k1B, 4, false, 0, "past the left fielder: runners do not matter"},
        // Gaps: runners first, then extra bases, then a single held in front of both.
        {GEvt_FP_78, 60, 280, k1B, 6, false, 1072, "gap, runners on second and third"},
        {GEvt_FP_89D, 30, 330, k2B, 4, false, 1074, "gap, runner on third"},
        {GEvt_FP_78D, 60, 330, k3B, 3, false, 1079, "gap, runners on first and second"},
        {GEvt_FP_78XD, 60, 380, k2B, 1, false, 1081, "gap, a double, runner on first"},
        {GEvt_FP_89, 30, 260, k1B, 0, false, 2338, "gap, a single held in front"},
        {GEvt_FP_89XD, 30, 260, k1B, 0, false, 2333, "gap, a single, not one of the five"},
        {GEvt_FP_78, 60, 300, k1B, 1, false, 0, "gap, a single past the outfielders"},
        {GEvt_FP_78, 60, 174, k2B, 6, false, 0, "174 ft: silent even in a gap with runners"},
        {GEvt_FP_78, 60, 175, k2B, 6, false, 1072, "175 ft is called"},
        // Off the wall.
        {GEvt_FP_7D, 80, 340, k2B, 0, true, 2339, "off the wall in deep left"},
        {GEvt_FP_8XDB, 50, 400, k3B, 0, true, 2339, "off the wall in deepest center"},
        {GEvt_FP_8DA, 50, 390, k2B, 0, true, 0, "off the wall in deep center"},
        // Anywhere else.
        {GEvt_FP_8A, 50, 250, k1B, 4, false, 2333, "a single in front, a runner on third"},
        {GEvt_FP_8A, 50, 300, k1B, 4, false, 1085, "a single past them, a runner on third"},
        {GEvt_FP_8A, 50, 300, k1B, 3, false, 0, "a single past them, nobody on third"},
        {GEvt_FP_8DA, 50, 350, k2B, 6, false, 1083, "a double, runners on second and third"},
        {GEvt_FP_8DA, 50, 350, k2B, 3, false, 1087, "a double, runner on second"},
        {GEvt_FP_8DA, 50, 350, k3B, 5, false, 1085, "a triple, runners on first and third"},
        {GEvt_FP_8DA, 50, 350, k2B, 1, false, 0, "a double, runner on first"},
    };
    for (const Case& c : kCases)
    {
        Half(3, 0);
        Bat();
        for (int iBase = 1; iBase <= 3; ++iBase)
        {
            if (c.iRunners & (1 << (iBase - 1)))
            {
                RunnerOn(iBase);
            }
        }
        OnMound();
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, 100, {0.0f, 0.0f, 0.0f}};
        Ball_PathData.tEvents[BALL_PATHEVENT_WALL] = {c.bWall ? 1 : 0, 90, {200.0f, 200.0f, 5.0f}};
        Land(c.iLocation, c.fAngle, c.fFeet, c.ePlay);
        EXPECT_EQ(_CommentaryGuru.BaseRunnerGuru.eProbablePlayType, c.ePlay) << c.sWhy;
        EXPECT_EQ(_Said(), _Bank(c.iBank, AudioComment_kBaseHit)) << c.sWhy;
        EXPECT_EQ(_CommentaryGuru.HitGuru.bBaseHit, c.iBank != 0 ? 1 : 0) << c.sWhy;
    }
}

TEST_F(BaseHits, NoCallWhenTheBatterWillNotReachOrTheBallBouncedOut)
{
    // Thrown out at first: the estimate is kept, nothing said.
    _CommentaryGuru.BaseRunnerGuru.eProbablePlayType = AudioComment_kPlayTypeTriple;
    Land(GEvt_FP_78, 60, 300, AudioComment_kPlayTypeNULL);
    EXPECT_EQ(_CommentaryGuru.BaseRunnerGuru.eProbablePlayType, AudioComment_kPlayTypeNULL);
    EXPECT_TRUE(s_requests.empty()) << _Said()[0];
    // A ground-rule double: it landed fair, then left the park.
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, 100, {200.0f, 250.0f, 0.0f}};
    Ball_PathData.tEvents[BALL_PATHEVENT_HOMERUN] = {1, 130, {250.0f, 290.0f, 2.0f}};
    Land(GEvt_FP_78D, 60, 330, AudioComment_kPlayTypeDouble);
    EXPECT_EQ(_CommentaryGuru.BaseRunnerGuru.eProbablePlayType, AudioComment_kPlayTypeDouble);
    EXPECT_TRUE(s_requests.empty());
    EXPECT_EQ(_CommentaryGuru.HitGuru.bBaseHit, 0);
}

TEST_F(BaseHits, AnEmptyOutfieldRoleOrNoBatterGivesNoCall)
{
    // The right fielder's role is empty: nobody to be in front of on the right side.
    Player_applayer[PLAYER_ROLE_RIGHTFIELD] = nullptr;
    for (const int iLocation : {GEvt_FP_9L, GEvt_FP_89, GEvt_FP_9})
    {
        Land(iLocation, iLocation == GEvt_FP_9L ? 2.0f : 30.0f, 250, AudioComment_kPlayTypeSingle);
        EXPECT_TRUE(s_requests.empty()) << iLocation;
    }
    // Not even the runner from third coming in is called on that side.
    RunnerOn(3);
    Land(GEvt_FP_9, 30.0f, 300, AudioComment_kPlayTypeSingle);
    EXPECT_TRUE(s_requests.empty());
    // The left side still has its fielders.
    Land(GEvt_FP_7, 60, 300, AudioComment_kPlayTypeSingle);
    EXPECT_EQ(_Said(), _Bank(1085, AudioComment_kBaseHit));
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    Land(GEvt_FP_78, 60, 250, AudioComment_kPlayTypeTriple);
    EXPECT_TRUE(s_requests.empty());
    EXPECT_EQ(_CommentaryGuru.BaseRunnerGuru.eProbablePlayType, AudioComment_kPlayTypeNULL);
}

// ---- Colour ----

TEST_F(BaseHits, TheResultColourNamesTheHitAndItsRuns)
{
    struct Case
    {
        _enumPlayTypes ePlay;
        int iBank;
    };
    const Case kCases[] = {
        {AudioComment_kPlayTypeNULL, 0},
        {AudioComment_kPlayTypeSingle, 0},
        {AudioComment_kPlayTypeSingleRunScoring, 2259},
        {AudioComment_kPlayTypeSingle3RunScoring, 2261},
        {AudioComment_kPlayTypeDouble, 2262},
        {AudioComment_kPlayTypeDouble2RunScoring, 2264},
        {AudioComment_kPlayTypeDouble3RunScoring, 2265},
        {AudioComment_kPlayTypeTriple, 2269},
        {AudioComment_kPlayTypeTripleRunScoring, 2270},
        {AudioComment_kPlayTypeTriple3RunScoring, 2272},
        {AudioComment_kPlayTypeHomeRun, 0},
        {AudioComment_kPlayTypeUnsuccessfulSteal, 0},
    };
    for (const Case& c : kCases)
    {
        Clear();
        EXPECT_EQ(_colorBaseHit(c.ePlay), c.iBank != 0 ? 1 : 0) << int(c.ePlay);
        EXPECT_EQ(_Said(), _Bank(c.iBank, AudioComment_kPlayResultColor)) << int(c.ePlay);
    }
    // Once the batter at base has been talked about, no result remark.
    _CommentaryGuru.LastPlay.bCommentBatterAtBase = 1;
    Clear();
    EXPECT_EQ(_colorBaseHit(AudioComment_kPlayTypeDouble), 0);
    EXPECT_TRUE(s_requests.empty());
}

TEST_F(BaseHits, ThePitchColourReadsTheCellAsTheBatterSeesItAgainstHisRatings)
{
    Stats_tDBForm* pStats = batter_->pstats;
    struct Case
    {
        bool bLefty;
        int iTarget;  // the pitch's cell as the catcher sees it
        int8_t* ps8Rating;
        int iRating;  // -2..2: -1.0 .. 1.0 in halves
        int iPitchType;
        int iBank;
        const char* sWhy;
    };
    const Case kCases[] = {
        {false, 6, &pStats->s8HITTING_ZONE_00, 2, 0, 7501, "up and in, hot"},
        {true, 6, &pStats->s8HITTING_ZONE_02, 2, 0, 7503, "a lefty's cell 6 is his cell 8"},
        {true, 6, &pStats->s8HITTING_ZONE_00, 2, 0, 0, "a lefty's cell 6 is not his cell 6"},
        {false, 18, &pStats->s8HITTING_ZONE_22, 1, 0, 7505, "half hot counts as hot"},
        {false, 16, &pStats->s8HITTING_ZONE_20, -1, 0, 0, "half cold is not cold"},
        {false, 16, &pStats->s8HITTING_ZONE_20, -2, 0, 7519, "cold"},
        {false, 11, &pStats->s8HITTING_ZONE_10, -2, 0, 7520, "cold, the inner half"},
        {false, 7, &pStats->s8HITTING_ZONE_01, 0, 0, 0, "neither hot nor cold"},
        {false, 12, &pStats->s8HITTING_ZONE_11, -2, 2, 7490, "down the middle: by pitch type"},
        {true, 12, &pStats->s8HITTING_ZONE_11, 2, 7, 7495, "down the middle: a splitter"},
        {false, 12, &pStats->s8HITTING_ZONE_11, 2, 9, 0, "down the middle: no such pitch"},
        {false, 12, &pStats->s8HITTING_ZONE_11, 2, -1, 0, "down the middle: no pitch type"},
        {false, 0, &pStats->s8HITTING_ZONE_00, 2, 0, 0, "out of the zone"},
        {false, 25, &pStats->s8HITTING_ZONE_00, 2, 0, 0, "no such cell"},
    };
    pStats->cGEN_BATS = 'R';  // the ratings are read as stored
    for (const Case& c : kCases)
    {
        for (int8_t* p :
             {&pStats->s8HITTING_ZONE_00, &pStats->s8HITTING_ZONE_01, &pStats->s8HITTING_ZONE_02,
              &pStats->s8HITTING_ZONE_10, &pStats->s8HITTING_ZONE_11, &pStats->s8HITTING_ZONE_12,
              &pStats->s8HITTING_ZONE_20, &pStats->s8HITTING_ZONE_21, &pStats->s8HITTING_ZONE_22})
        {
            *p = 0;
        }
        *c.ps8Rating = int8_t(c.iRating);
        batter_->pbatter->boolLeftHanded = c.bLefty ? 1 : 0;
        Game_game.iPitchTargetLocation = uint8_t(c.iTarget);
        Aud_tCommentary.iLastPitchType = c.iPitchType;
        Aud_tCommentary.iLastLandLocation = GEvt_FP_8A;
        Clear();
        EXPECT_EQ(_colorBaseHitPitchType(), c.iBank != 0 ? 1 : 0) << c.sWhy;
        EXPECT_EQ(_Said(), _Bank(c.iBank, AudioComment_kBatterOnBase, true)) << c.sWhy;
    }
    // The same remark again at once is held back by its repeat window; a ball that stayed in the
    // infield gets none.
    Game_game.iPitchTargetLocation = 12;
    Aud_tCommentary.iLastPitchType = 2;
    Clear();
    EXPECT_EQ(_colorBaseHitPitchType(), 0);
    EXPECT_TRUE(s_requests.empty());
    Aud_tCommentary.iLastPitchType = 0;
    Aud_tCommentary.iLastLandLocation = GEvt_FP_6M;
    EXPECT_EQ(_colorBaseHitPitchType(), 0);
    Aud_tCommentary.iLastLandLocation = GEvt_FP_8A;
    EXPECT_EQ(_colorBaseHitPitchType(), 1);
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    Aud_tCommentary.iLastPitchType = 1;
    EXPECT_EQ(_colorBaseHitPitchType(), 0);
}

TEST_F(BaseHits, HisOwnDoubleRemarkIsHeardOnceAndTheOtherRemarksAreSilent)
{
    // The visitors' batter has a clip of his own for a double (kind 2: bit 13).
    int16_t as16Clips[] = {4321};
    AudioComment_tPlayerSpecificFixed& record = _CommentaryGuru.aAwayNameList[batter_->iRosterID];
    record.u16CommentMask = 0x2000;
    record.ps16Comments = as16Clips;
    ASSERT_EQ(_DecideCanPlayPlayerSpecific(batter_), 1);
    EXPECT_EQ(_colorDouble(AudioComment_kPlayTypeDoubleRunScoring), 0) << "only a plain double";
    EXPECT_EQ(_colorDouble(AudioComment_kPlayTypeDouble), 1);
    EXPECT_EQ(_Said(), (std::vector<std::string>{
                           _Say({4321, 1, -1, AudioComment_kPlayResultColor, 0.0f, 0})}));
    Clear();
    EXPECT_EQ(_colorDouble(AudioComment_kPlayTypeDouble), 0) << "his later doubles";
    EXPECT_EQ(record.getCommentIndex(epsDouble), -1);
    for (const _enumPlayTypes e : {AudioComment_kPlayTypeSingle, AudioComment_kPlayTypeTriple})
    {
        EXPECT_EQ(_colorSinglePlayerSpecific(e), 0);
        EXPECT_EQ(_colorTriplePlayerSpecific(e), 0);
    }
    EXPECT_EQ(_colorBaseHitLocation(), 0);
    EXPECT_TRUE(s_requests.empty());
    // No batter: no record to read.
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    EXPECT_EQ(_colorDouble(AudioComment_kPlayTypeDouble), 0);
    record.u16CommentMask = 0;
    record.ps16Comments = nullptr;
}

}  // namespace
