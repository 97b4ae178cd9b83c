// The batted-ball and foul-ball play-by-play over scripted balls on the sample park: the ball
// launched as bat contact launches it, its path predicted frame by frame, the router and the
// commentary hearing the hit and the path as the game publishes them.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rw/RpWorld.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/CollHitLocation.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/render/Playfield.h"
#include "src/stream/AssetStreams.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamPlugins.h"
#include "tests/audio/CommentSituationKit.h"
#include "tests/platform/rw/RwTestEngine.h"
#include "tools/mkdisc/assets/Ballpark.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

constexpr float kDegree = 0.017453292f;

// One scripted batted ball: speed (ft/s), direction (degrees from the first-base line) and
// launch angle (degrees).
struct Swing
{
    float fSpeed;
    float fYaw;
    float fLaunch;
};

class HitCalls : public CommentSituationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RwEngineInit(&rwtest::kCountingMemory, rwENGINEINITNOFREELISTS, 32768));
        ASSERT_TRUE(RpWorldPluginAttach());
        ASSERT_TRUE(RpCollisionPluginAttach());
        ASSERT_TRUE(RpUserDataPluginAttach());
        ASSERT_TRUE(StreamAssets_Attach());
        ASSERT_TRUE(RwEngineOpen(nullptr));
        ASSERT_TRUE(RwEngineStart());
        CommentSituationTest::SetUp();
        MkStream_tWriter w;
        MkAssets_World(w, MkAssets_BallparkWorld(MkAssets_MakeBallpark(MkAssets_kSamplePark)));
        world_ = w.aBytes;
        ASSERT_TRUE(CollPlayfield_ReadWorld(world_.data(), world_.size()));
        Ball_Init(&Ball_ballGame);
        // The standard park's fences for the landing locations, still air, and no state change
        // waiting from an earlier game.
        Coll_InitStadiumfDistances(0);
        Game_game.vectorWindVelocity = {0.0f, 0.0f};
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Up();
        OnMound();
    }
    void TearDown() override
    {
        RpWorldDestroy(PF_Playfield.prpworldCollision);
        PF_UnLoadPlayfield();
        CollPlayfield_Init();
        CommentSituationTest::TearDown();
        EXPECT_TRUE(RwEngineStop());
        EXPECT_TRUE(RwEngineClose());
        EXPECT_TRUE(RwEngineTerm());
    }

    // Bat contact as the game makes it: the ball launched, its landing location and hit type
    // decided, the hit event published; then frames until the path is predicted (the router
    // hands it to the hit call) and a second more for queued calls. Answers the hit type.
    int Hit(const Swing& s, int iForceType = -1)
    {
        _CommentaryGuru.HitGuru.bHit = 0;
        const Vector3_tVector contact = {1.0f, 1.0f, 3.0f};
        const float fYaw = s.fYaw * kDegree;
        const float fLaunch = s.fLaunch * kDegree;
        const Vector3_tVector dir = {std::cos(fLaunch) * std::cos(fYaw),
                                     std::cos(fLaunch) * std::sin(fYaw), std::sin(fLaunch)};
        const Vector3_tVector axis = {0.0f, 0.0f, 1.0f};
        Game_game.iState = GAME_STATE_PITCH;
        Game_game.iStateFrame = 1;
        Ball_Hit(&Ball_ballGame, &contact, s.fSpeed, fYaw, fLaunch, &dir, 0.0f, &axis);
        Game_game.iLastHitLocation = Coll_GetHitLocation();
        Coll_DetermineHitType(fLaunch, s.fSpeed);
        const int iType = iForceType >= 0 ? iForceType : Game_game.iLastHitType;
        Game_game.iState = GAME_STATE_HITINAIR;
        Event_Publish(EVENT_TYPE_hit, iType, Game_game.iLastHitLocation);
        for (int i = 0; i < 600 && _CommentaryGuru.HitGuru.bHit == 0; ++i)
        {
            Ball_Update(&Ball_ballGame, 1.0f / 60.0f);
            Frame();
        }
        EXPECT_EQ(_CommentaryGuru.HitGuru.bHit, 1) << "the path was never predicted";
        Frame(60);
        return iType;
    }

    // Hits until the hitting sequence drawn is the one wanted (the draw is the commentary's own
    // generator, seeded afresh for each try); the requests are those of the last try.
    void HitInSequence(const Swing& s, _tHittingSequenceEnum eWanted, int iForceType = -1)
    {
        for (uint32_t uSeed = 1; uSeed < 100; ++uSeed)
        {
            _AudioSrand(uSeed);
            Clear();
            Hit(s, iForceType);
            if (_CommentaryGuru.HitGuru.eCurrentHitSequence == eWanted)
            {
                return;
            }
        }
        ADD_FAILURE() << "the sequence was never drawn";
    }

    std::vector<uint8_t> world_;
};

// "bank 924 (type 18, delay 0.000000)" and the like, for readable failures.
std::string _Say(const AudioComment_tPlayRequest& r)
{
    return (r.bClip ? "clip " : "bank ") + std::to_string(r.iIndex) + " (type " +
           std::to_string(int(r.eType)) + ", delay " + std::to_string(r.fDelay) + ")";
}
std::string _Bank(int iBank, int iType, float fDelay = 0.0f)
{
    return _Say({iBank, 0, -1, AudioComment_enumCommentType(iType), fDelay, 0});
}
std::string _Clip(int iClip)
{
    return _Say({iClip, 1, -1, AudioComment_kHitComment, 0.0f, 0});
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

// ---- Home runs ----

TEST_F(HitCalls, ADriveThatWillClearTheFenceGetsTheHomeRunCallAlone)
{
    struct Case
    {
        Swing s;
        int iBank;
    };
    // All three carry well past 430 ft: the long column, by direction.
    const Case kCases[] = {
        {{160, 45, 30}, 924},
        {{160, 70, 30}, 922},
        {{160, 0, 30}, 927},
    };
    for (const Case& c : kCases)
    {
        // What the last play left: the new hit starts the play's records afresh.
        __CommentaryGuru& g = _CommentaryGuru;
        g.tQuedShot.iIndex = 3;
        g.eCurrentSequence = CommentarySequence_kThrow;
        g.BaseRunnerGuru.eDoublePlayState = DoublePlay_kStateOneOut;
        g.PitchGuru.eStealSeq = StealSequence_kDone;
        g.HitGuru.bCommentEndOfPlayComment = g.HitGuru.bRolledIntoOutField = 1;
        Clear();
        Hit(c.s);
        EXPECT_EQ(g.tQuedShot.iIndex, -1);
        EXPECT_EQ(g.eCurrentSequence, CommentarySequence_kNull);
        EXPECT_EQ(g.BaseRunnerGuru.eDoublePlayState, DoublePlay_kStateNull);
        EXPECT_EQ(g.PitchGuru.eStealSeq, StealSequence_kNull);
        EXPECT_EQ(g.HitGuru.bCommentEndOfPlayComment + g.HitGuru.bRolledIntoOutField, 0);
        EXPECT_EQ(AudioComment_getLastHitType(), GEvt_kHTFlyball);
        ASSERT_EQ(Coll_WillBeDefiniteHomeRun(40.0f), 1) << c.s.fYaw;
        EXPECT_EQ(_Said(), (std::vector<std::string>{_Bank(c.iBank, AudioComment_kHomeRun)}))
            << c.s.fYaw;
        const AudioComment_HitGuruType& h = _CommentaryGuru.HitGuru;
        EXPECT_EQ(_CommentaryGuru.bDefiniteHomeRunPbpSaid, 1);
        EXPECT_GE(h.fLastHitDistance, 430.0f);
        EXPECT_NEAR(h.iLastHitAngle, c.s.fYaw, 1.0f);
        EXPECT_EQ(h.iLastHitType, GEvt_kHTFlyball);
        EXPECT_EQ(h.bHit, 1);
    }
}

TEST_F(HitCalls, TheWalkOffCallNeedsTheBottomOfExactlyTheNinth)
{
    struct Case
    {
        int iInning, iHalf, iAway, iHome, iRunners;
        int iBank;
        const char* sWhy;
    };
    const Case kCases[] = {
        {9, 1, 2, 2, 0, 1786, "tied in the bottom of the ninth: it wins the game"},
        {9, 1, 3, 1, 2, 1786, "two down with two on: the three runs win it"},
        {9, 1, 3, 1, 0, 924, "two down with nobody on: it does not"},
        {10, 1, 2, 2, 0, 924, "the tenth: the ordinary call"},
        {9, 0, 2, 2, 0, 924, "the top of the ninth"},
    };
    for (const Case& c : kCases)
    {
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, c.iHalf);
        Up();
        for (int iBase = 1; iBase <= c.iRunners; ++iBase)
        {
            Aboard(Batting(8 - iBase), iBase);
        }
        OnMound();
        ASSERT_EQ(_DecideRunnersOnBase(), c.iRunners) << c.sWhy;
        Clear();
        Hit({160, 45, 30});
        EXPECT_EQ(_Said(), (std::vector<std::string>{_Bank(c.iBank, AudioComment_kHomeRun)}))
            << c.sWhy;
    }
}

// ---- Fair balls ----

TEST_F(HitCalls, FairBallsAreCalledByTypeAndLandingLocation)
{
    struct Case
    {
        Swing s;
        int iRunnerOnFirst;  // at the pitch
        int iOuts;
        int iType;
        int iLocation;
        int iBank;
        const char* sWhy;
    };
    const Case kCases[] = {
        {{165, 62, -4}, 1, 1, GEvt_kHTGrounder, GEvt_FP_1SA, 2316, "smashed, a double-play ball"},
        {{165, 62, -4}, 0, 1, GEvt_kHTGrounder, GEvt_FP_1SA, 1005, "smashed, nobody on"},
        {{165, 62, -4}, 1, 2, GEvt_kHTGrounder, GEvt_FP_1SA, 1005, "smashed, two out"},
        {{100, 0, 10}, 0, 0, GEvt_kHTLiner, GEvt_FP_3, 883, "a fast liner at first"},
        {{72, 45, 60}, 0, 0, GEvt_kHTPopFly, GEvt_FP_4M, 707, "a pop below 61 ft"},
        {{74, 45, 60}, 0, 0, GEvt_kHTPopFly, GEvt_FP_4M, 798, "a pop of 61 ft: the high table"},
        {{100, 20, 30}, 0, 0, GEvt_kHTFlyball, GEvt_FP_9S, 688, "a fly to right"},
        {{110, 20, 45}, 0, 0, GEvt_kHTFlyball, GEvt_FP_9D, 2288, "a towering fly to deep right"},
    };
    for (const Case& c : kCases)
    {
        Half(3, 0);
        Up();
        if (c.iRunnerOnFirst)
        {
            Aboard(Batting(7), 1);
        }
        OnMound();
        Game_game.iOuts = c.iOuts;
        HitInSequence(c.s, _kHitLocation);
        const AudioComment_HitGuruType& h = _CommentaryGuru.HitGuru;
        EXPECT_EQ(h.iLastHitType, c.iType) << c.sWhy;
        EXPECT_EQ(h.iLastLandLocation, c.iLocation) << c.sWhy;
        EXPECT_EQ(_Said(),
                  (std::vector<std::string>{_Bank(c.iBank, AudioComment_kHitComment, 0.35f)}))
            << c.sWhy;
    }
    // The queued call leaves the queue for the voice once its delay has passed.
    _CommentaryGuru.eCurrentType = AudioComment_kNullComment;
    HitInSequence({110, 20, 45}, _kHitLocation);
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 0);
    EXPECT_EQ(_CommentaryGuru.eCurrentType, AudioComment_kHitComment);
}

TEST_F(HitCalls, TheGenericCallKnowsFiveHitTypesAndTheRestAreSilent)
{
    // The generic sequence by hit type (the event's), then the types no call knows, in either
    // sequence.
    const std::pair<int, int> kGeneric[] = {{GEvt_kHTGrounder, 1765},
                                            {GEvt_kHTLiner, 1769},
                                            {GEvt_kHTPopFly, 1783},
                                            {GEvt_kHTFlyball, 1771},
                                            {GEvt_kHTBunt, 1037}};
    const Swing kGrounder = {100, 45, 0};
    for (const auto& [iType, iBank] : kGeneric)
    {
        HitInSequence(kGrounder, _kHitGeneric, iType);
        EXPECT_EQ(_Said(),
                  (std::vector<std::string>{_Bank(iBank, AudioComment_kHitComment, 0.35f)}))
            << iType;
    }
    HitInSequence(kGrounder, _kHitLocation, GEvt_kHTBunt);
    EXPECT_EQ(_Said(), (std::vector<std::string>{_Bank(1037, AudioComment_kHitComment, 0.35f)}))
        << "a bunt in the location sequence";
    for (const int iType : {GEvt_kHTDribbler, GEvt_kHTFlare, GEvt_kHTChopper, GEvt_kHTBleeder,
                            GEvt_kHTSlice, GEvt_kHTTowering, GEvt_kHTSmash, GEvt_kHTBloop})
    {
        for (int iSeed = 1; iSeed <= 6; ++iSeed)
        {
            _AudioSrand(uint32_t(iSeed));
            Clear();
            Hit(kGrounder, iType);
            EXPECT_TRUE(s_requests.empty()) << "type " << iType << " seed " << iSeed;
        }
    }
}

// ---- Foul balls ----

TEST_F(HitCalls, ADriveJustPastThePoleGetsThePoleCallBeforeTheSequence)
{
    _tFoulSequenceEnum& eFoul = _CommentaryGuru.HitGuru.eCurrentFoulSequence;
    for (const _tFoulSequenceEnum eBefore : {FoulSeq_kLong, FoulSeq_kHit, FoulSeq_kShort})
    {
        eFoul = eBefore;
        Clear();
        Hit({175, 91, 22});
        EXPECT_GE(_CommentaryGuru.HitGuru.fLastHitDistance, 350.0f);
        EXPECT_EQ(_Said(), (std::vector<std::string>{_Bank(916, AudioComment_kHitComment)}));
        EXPECT_NE(eFoul, eBefore) << "the sequence steps all the same";
        // Past 92 degrees the sequence decides: above 350 ft on the third-base side. The drive
        // comes down in the seats beyond the line: stepped on from the hit, a souvenir.
        eFoul = eBefore;
        Clear();
        Hit({175, 93, 22});
        EXPECT_GT(_CommentaryGuru.HitGuru.iLastHitAngle, 92.0f);
        if (eBefore == FoulSeq_kHit)
            EXPECT_EQ(_Said(), (std::vector<std::string>{_Clip(3798)}));
        else
            EXPECT_EQ(_Said(), (std::vector<std::string>{_Bank(1244, AudioComment_kHitComment)}));
    }
}

TEST_F(HitCalls, AFoulGrounderGetsTheRollerClipAndStepsTheSequence)
{
    _tFoulSequenceEnum& eFoul = _CommentaryGuru.HitGuru.eCurrentFoulSequence;
    const std::pair<_tFoulSequenceEnum, _tFoulSequenceEnum> kSteps[] = {
        {FoulSeq_kLong, FoulSeq_kHit},
        {FoulSeq_kHit, FoulSeq_kShort},
        {FoulSeq_kShort, FoulSeq_kLong}};
    for (const auto& [eBefore, eAfter] : kSteps)
    {
        eFoul = eBefore;
        Clear();
        Hit({100, 120, 0});
        EXPECT_EQ(_CommentaryGuru.HitGuru.iLastLandLocation, GEvt_FP_25F);
        EXPECT_EQ(_Said(), (std::vector<std::string>{_Clip(3800)}));
        EXPECT_EQ(eFoul, eAfter);
    }
}

TEST_F(HitCalls, FoulFliesAndLinersAreCalledBySequenceDirectionAndStands)
{
    struct Case
    {
        Swing s;
        _tFoulSequenceEnum eBefore;  // stepped once before anything is said
        std::string sSaid;
        AudioComment_enumCommentaryState eState;
        const char* sWhy;
    };
    const AudioComment_enumCommentaryState kNull = AudioComment_kStateNull;
    const AudioComment_enumCommentaryState kFoulHit = AudioComment_kStateFoulHit;
    // A fly popped back into the seats behind the plate, 45 ft up.
    const Swing kBackstop = {100, 170, 30};
    // A high fly, 222 ft down the third-base side, short of the seats.
    const Swing kThirdSide = {100, 91, 60};
    // A liner 270 ft down the first-base side, short of the seats.
    const Swing kLiner = {160, -10, 10};
    const Case kCases[] = {
        {kBackstop, FoulSeq_kShort, _Bank(759, 9), kNull, "long: the long pop-fly table"},
        {kBackstop, FoulSeq_kLong, _Bank(850, 9), kFoulHit, "hit: the close pop-fly table"},
        {kBackstop, FoulSeq_kHit, _Clip(3798), kNull, "short, in the stands: the souvenir"},
        {kThirdSide, FoulSeq_kShort, _Bank(1835, 9), kNull, "long: the long high table"},
        {kThirdSide, FoulSeq_kLong, _Bank(1835, 9), kNull, "hit: no close call, then long"},
        {kThirdSide, FoulSeq_kHit, _Bank(1835, 9), kNull, "short, not in the stands: as hit"},
        {kLiner, FoulSeq_kShort, _Bank(1846, 9), kNull, "long: the liner table"},
        {kLiner, FoulSeq_kLong, _Bank(1846, 9), kFoulHit, "hit: the liner table"},
    };
    for (const Case& c : kCases)
    {
        _CommentaryGuru.HitGuru.eCurrentFoulSequence = c.eBefore;
        _CommentaryGuru.eState = kNull;
        Clear();
        Hit(c.s);
        EXPECT_EQ(_Said(), (std::vector<std::string>{c.sSaid})) << c.sWhy;
        EXPECT_EQ(_CommentaryGuru.eState, c.eState) << c.sWhy;
    }
}

// ---- Bad input ----

TEST_F(HitCalls, NoPredictedLandingOrNoLocationLeavesOnlyTheGenericCall)
{
    // The path's landing event is not valid: distance and angle 0, the generic call only.
    for (int iSeed = 1; iSeed <= 6; ++iSeed)
    {
        _AudioSrand(uint32_t(iSeed));
        _CommentaryGuru.HitGuru.fLastHitDistance = 99.0f;
        _CommentaryGuru.HitGuru.iLastHitAngle = 99.0f;
        Event_Publish(EVENT_TYPE_hit, GEvt_kHTGrounder, GEvt_FP_1SA);
        for (Ball_tPathEvent& e : Ball_PathData.tEvents)
        {
            e = {};
        }
        Game_game.iState = GAME_STATE_HITINAIR;
        Clear();
        Event_Publish(EVENT_TYPE_hitBallPathCalculated, 0, 0);
        const AudioComment_HitGuruType& h = _CommentaryGuru.HitGuru;
        EXPECT_EQ(h.fLastHitDistance, 0.0f);
        EXPECT_EQ(h.iLastHitAngle, 0.0f);
        EXPECT_EQ(h.bHitDownLine, 0);
        EXPECT_EQ(_Said(),
                  (std::vector<std::string>{_Bank(1765, AudioComment_kHitComment, 0.35f)}));
    }
    // A location code outside the 127 is no location: no grounder cell, so the generic call.
    Clear();
    const Swing kSmashed = {165, 62, -4};
    for (int iSeed = 1;; ++iSeed)
    {
        ASSERT_LT(iSeed, 100);
        _AudioSrand(uint32_t(iSeed));
        Hit(kSmashed);
        if (_CommentaryGuru.HitGuru.eCurrentHitSequence == _kHitLocation)
        {
            break;
        }
    }
    for (int iSeed = 1; iSeed <= 6; ++iSeed)
    {
        _AudioSrand(uint32_t(iSeed));
        Clear();
        AudioComment_pbpHit(nullptr, GEvt_tFieldLocation(200), 3);
        EXPECT_EQ(_CommentaryGuru.HitGuru.iLastLandLocation, GEvt_FP_NULL);
        EXPECT_EQ(_Said(),
                  (std::vector<std::string>{_Bank(1765, AudioComment_kHitComment, 0.35f)}));
    }
}

}  // namespace
