// Catches: the catch-set search over a ball coming straight at the fielder (catch frames below
// 10, the landing restriction, an entry given up, ties, glove sides), the search at a base, the
// reverse catch-and-throw's turn, the pop-fly loop, the gather's turn and slide as the sample
// animations play, and the calibration against the animations as played.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/anim/SpecialFrames.h"
#include "src/fielding/CatchData.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "tests/game/BallPathWriter.h"
#include "tests/game/TeamTestKit.h"
#include "tools/mkdisc/anim/MotionArch.h"

namespace
{
constexpr float kPi = 3.1415927f;

CatchData_tCatchEntry Entry(int iCatchDir, int iFrame, Vector3_tVector glove,
                            int iAnim = Mot_anim_fngrstrmd_lc)
{
    return {static_cast<int16_t>(iAnim),
            static_cast<int8_t>(iCatchDir),
            0,
            CATCHDATA_THROW_NULL,
            iFrame,
            60,
            glove,
            {}};
}

class FielderCatchTest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        Game_game.iState = GAME_STATE_HITONGROUND;
        m_p = Player_applayer[PLAYER_ROLE_SHORTSTOP];
        m_p->pfielder->boolLeftHanded = 0;
        Char_Reposition(m_p->pcharacter, 100.0f, 100.0f, 0.0f, 0.0f);
        Char_ChangeState(m_p->pcharacter, CHAR_STATE_FIELD);
        Char_StartMotion(m_p->pcharacter, Mot_motion_F_WOBallLoop);
    }
    // The ball comes straight at him along -x, 3 ft up, reaching the point 2 ft in front of
    // him at frame iAt (counted from the path's present).
    void Incoming(float fSpeed, int iAt = 50, int iPresent = 0)
    {
        BallPathWriter_WriteLine({102.0f, 100.0f, 3.0f}, iPresent + iAt, {-fSpeed, 0.0f, 0.0f}, 300,
                                 iPresent);
    }
    Fielder_CalcCatchResults Search(CatchData_tCatchEntry* pset, int n, float fMaxError,
                                    int iRestrictGlove = 0, int iRestrictLanding = 0)
    {
        Fielder_CalcCatchResults r{};
        Fielder_PickCatchAnim(m_p, pset, &r, n, 0, iRestrictGlove, iRestrictLanding, 0, fMaxError,
                              0, 0);
        return r;
    }
    Player_tPlayer* m_p = nullptr;
};

TEST_F(FielderCatchTest, TheSearchOverABallComingStraightIn)
{
    const Vector3_tVector kGlove = {2.0f, 0.0f, 3.0f};
    struct
    {
        const char* pszName;
        int iFrame;       // the entries' catch frame
        float fSpeed;     // ft/s
        int iLanding;     // frame of the landing event, -1 none
        int iPresent;     // the path's present frame
        float fMaxError;  // feet
        int iGloveSide;   // the entry's glove side
        int iRestrictGlove, iRestrictLanding;
        int iValid, iCatchFrames;
    } const acase[] = {
        {"caught at its own frame", 50, 60, -1, 0, 7, 2, 0, 0, 1, 50},
        {"catch frames below 10 give nothing", 8, 60, -1, 0, 7, 2, 0, 0, 0, 0},
        {"a landing before the catch forbids it", 50, 60, 20, 0, 7, 2, 0, 1, 0, 0},
        {"unless landing is not restricted", 50, 60, 20, 0, 7, 2, 0, 0, 1, 50},
        {"a landing already past restricts nothing", 50, 60, 20, 30, 7, 2, 0, 1, 1, 50},
        {"out of reach at the first frame tried: given up", 50, 60, -1, 0, 3, 2, 0, 0, 0, 0},
        {"a fast ball on the wrong glove side", 50, 60, -1, 0, 7, 0, 1, 0, 0, 0},
        {"the side it arrives on", 50, 60, -1, 0, 7, 2, 1, 0, 1, 50},
        {"30 ft/s: any glove side", 50, 30, -1, 0, 7, 0, 1, 0, 1, 50},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        Incoming(c.fSpeed, 50, c.iPresent);
        if (c.iLanding >= 0)
        {
            Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {2, c.iLanding, {}};
        }
        CatchData_tCatchEntry aset[1] = {Entry(c.iGloveSide, c.iFrame, kGlove)};
        const Fielder_CalcCatchResults r =
            Search(aset, 1, c.fMaxError, c.iRestrictGlove, c.iRestrictLanding);
        EXPECT_EQ(r.iValid, c.iValid);
        if (c.iValid)
        {
            EXPECT_EQ(r.iAnimCatchFrames, c.iCatchFrames);
            EXPECT_EQ(r.boolStartAnim, 1);
            EXPECT_FLOAT_EQ(r.fAnimSpeedAdjust, 1.0f);
            EXPECT_NEAR(r.fDistError, 0.0f, 1e-3f);
            EXPECT_NEAR(r.fAnimDirection, 0.0f, 1e-4f);
        }
    }
}

TEST_F(FielderCatchTest, FramesAroundTheCatchFrameAndTies)
{
    // The ball reaches the glove 4 frames before the entry's catch frame: the animation is
    // played faster to put its catch on that frame.
    Incoming(60.0f, 46);
    CatchData_tCatchEntry aset[2] = {Entry(2, 50, {2.0f, 0.0f, 3.0f}),
                                     Entry(2, 50, {2.0f, 0.0f, 3.0f})};
    Fielder_CalcCatchResults r = Search(aset, 1, 7.0f);
    ASSERT_EQ(r.iValid, 1);
    EXPECT_EQ(r.iAnimCatchFrames, 46);
    EXPECT_FLOAT_EQ(r.fAnimSpeedAdjust, 1.0f + 4.0f / 50.0f);
    // Equal scores: the later entry replaces the earlier; at a base the earlier stays.
    Incoming(60.0f, 50);
    r = Search(aset, 2, 7.0f);
    EXPECT_EQ(r.pCatchEntry, &aset[1]);
    Fielder_CalcCatchResults base{};
    Fielder_PickCatchAtBaseAnim(m_p, aset, &base, 2, 3.0f);
    EXPECT_EQ(base.pCatchEntry, &aset[0]);
    EXPECT_EQ(base.boolStartAnim, 1);
}

TEST_F(FielderCatchTest, AtABaseAShorterCatchFittingBetterWaitsForItsMoment)
{
    Incoming(60.0f, 50);
    CatchData_tCatchEntry aset[2] = {Entry(0, 50, {2.5f, 0.0f, 3.0f}, Mot_anim_fncab_zone5_4),
                                     Entry(0, 40, {2.0f, 0.0f, 3.0f}, Mot_anim_fncab_zone6_4)};
    Fielder_CalcCatchResults r{};
    Fielder_PickCatchAtBaseAnim(m_p, aset, &r, 2, 3.0f);
    ASSERT_EQ(r.iValid, 1);
    EXPECT_EQ(r.pCatchEntry, &aset[1]);
    EXPECT_EQ(r.iAnimCatchFrames, 50);
    EXPECT_EQ(r.boolStartAnim, 0);
    // Alone, the longer one starts now.
    Fielder_PickCatchAtBaseAnim(m_p, aset, &r, 1, 3.0f);
    EXPECT_EQ(r.pCatchEntry, &aset[0]);
    EXPECT_EQ(r.boolStartAnim, 1);
    EXPECT_NEAR(r.fDistError, 0.5f, 1e-3f);
}

TEST_F(FielderCatchTest, TheReverseCatchAndThrowTurnsHimEvenWhenTheBaseIsMissed)
{
    // A fly ball over the centre fielder's head, 12 frames from his glove: he runs facing away
    // from home with the ball still to land, 4.5 ft off, 20 degrees left of his facing.
    Player_tPlayer* pcf = Player_applayer[PLAYER_ROLE_CENTERFIELD];
    const BallPathWriter_tLaunch fly = BallPathWriter_FlyBall();
    const int iLanding = BallPathWriter_Write(fly);
    ASSERT_GT(iLanding, 60);
    const int iAt = iLanding - 20;
    BallPathWriter_Write(fly, 600, iAt - 12);
    const Vector3_tVector ball = Ball_PathData.atFrameData[iAt].vectorPosition;
    const float fFacing = kPi / 4.0f;
    const float fToBall = fFacing + 20.0f * kPi / 180.0f;
    Char_Reposition(pcf->pcharacter, ball.fX - 4.5f * std::cos(fToBall),
                    ball.fY - 4.5f * std::sin(fToBall), 0.0f, fFacing);
    Char_ChangeState(pcf->pcharacter, CHAR_STATE_FIELD);
    Char_StartMotion(pcf->pcharacter, Mot_motion_F_Run);
    pcf->pfielder->boolDive = pcf->pfielder->boolJump = 0;
    ASSERT_EQ(_CheckForReverseCatch(pcf), 1);
    // Both reverse entries catch 12 frames after they start, the glove 4 ft in front at the
    // ball's height.
    CatchData_tCatchEntry saved[2] = {CatchData_ReverseCompound[0], CatchData_ReverseCompound[1]};
    for (CatchData_tCatchEntry& e : CatchData_ReverseCompound)
    {
        e.iCatchFrame = 12;
        e.vectorGlovePosition = {4.0f, 0.0f, ball.fZ};
    }
    // Third base is far from the catch: the catch-and-throw fails, and so do the plain
    // catches at that height, but he has turned toward the ball.
    EXPECT_EQ(_SelectAnticipatedGather(pcf, 0.5f, BASE_THIRD, 0), 0);
    EXPECT_EQ(pcf->pfielder->boolCatch, 0);
    EXPECT_GT(pcf->pcharacter->fDirection - fFacing, 0.2f);
    // Without a base to reach, the same catch is made.
    Char_AdjustDirection(pcf->pcharacter, fFacing);
    EXPECT_EQ(_SelectAnticipatedGather(pcf, 0.5f, BASE_NULL, 0), 1);
    EXPECT_EQ(pcf->pfielder->boolCompoundCatch, 1);
    EXPECT_EQ(pcf->pfielder->boolCatch, 1);
    EXPECT_EQ(Fielder_GetState(pcf), FIELDER_STATE_CATCH);
    EXPECT_TRUE(pcf->pfielder->pCatchEntry == &CatchData_ReverseCompound[0] ||
                pcf->pfielder->pCatchEntry == &CatchData_ReverseCompound[1]);
    CatchData_ReverseCompound[0] = saved[0];
    CatchData_ReverseCompound[1] = saved[1];
}

TEST_F(FielderCatchTest, APopFlyInTheLoopIsTakenWhenItsOwnEntryFitsTheFramesLeft)
{
    BallPathWriter_Write({{100.0f, 100.0f, 3.0f}, 90.0f, 0.0f, 1.4f});
    const int iBelow6 = Ball_FramesTillEvent(BALL_PATHEVENT_BELOW6);
    ASSERT_GT(iBelow6, 60);
    Char_StartAnim(m_p->pcharacter, Mot_anim_fspopflyloop_2);
    ASSERT_EQ(m_p->pcharacter->eMotion, Mot_motion_F_PopFlyLoop);
    const CatchData_tCatchEntry saved = CatchData_Popflys[1];
    CatchData_Popflys[1].iCatchFrame = 40;
    m_p->pfielder->boolCatch = 0;
    _SelectAnticipatedPopup(m_p);
    EXPECT_EQ(m_p->pfielder->boolCatch, 0);  // too early
    Ball_PathData.iCurrentFrame += iBelow6 - 40;
    _SelectAnticipatedPopup(m_p);
    EXPECT_EQ(m_p->pfielder->boolCatch, 1);
    EXPECT_EQ(m_p->pcharacter->eAnim, Mot_anim_fspopflycatch_2);
    EXPECT_EQ(m_p->pfielder->pCatchEntry, &CatchData_Popflys[1]);
    EXPECT_EQ(Fielder_GetState(m_p), FIELDER_STATE_CATCH);
    CatchData_Popflys[1] = saved;
}

// The gather as the game plays it, a frame at a time, until the catch frame (the next change
// of the gather channel is within a frame); the ball's path moves on with it.
void PlayGatherToItsCatchFrame(Player_tPlayer* p)
{
    Char_tCharacter* pc = p->pcharacter;
    for (int i = 0; i < 120; ++i)
    {
        const float t = Char_fSpecialFramesGetTimeToNextChange(pc, SpecialFrames_GATHER);
        if (t >= 0.0f && t <= 1.0f / 60.0f + 1e-4f)
        {
            return;
        }
        // As a game frame: the gather update, the animation, then the velocity from the move.
        const Vector3_tVector before = pc->vectorPosition;
        Game_UpdateTopOfFrameInitAnimation();
        Fielder_UpdateGatheringFielder(p);
        Char_UpdateCharacters(1.0f / 60.0f);
        const Vector3_tVector& now = pc->vectorPosition;
        const Vector3_tVector velocity = {(now.fX - before.fX) * 60.0f,
                                          (now.fY - before.fY) * 60.0f,
                                          (now.fZ - before.fZ) * 60.0f};
        Char_SetVelocity(pc, &velocity);
        ++Ball_PathData.iCurrentFrame;
    }
    ADD_FAILURE() << "no catch frame";
}

// A standing fielder 3 ft off a grounder's line: the catch chosen for him (one taken on the run)
// carries him in toward the ball and turns him while it plays, so that the glove meets the ball
// on the catch frame.
TEST_F(FielderCatchTest, AFielderOffAGroundersLineChargesAndTurnsTheGloveOntoTheBall)
{
    Char_tCharacter* pc = m_p->pcharacter;
    // Rolling along -x half a foot up, 3 ft to his left, passing him 60 frames from now; the
    // catch is chosen as the game chooses it, on the first frame one fits.
    BallPathWriter_WriteLine({100.0f, 103.0f, 0.5f}, 60, {-60.0f, 0.0f, 0.0f}, 200);
    int iChosen = 0;
    for (; iChosen < 60 && _SelectAnticipatedGather(m_p, 3.0f, BASE_NULL, 1) == 0; ++iChosen)
    {
        ++Ball_PathData.iCurrentFrame;
    }
    ASSERT_LT(iChosen, 60);
    const Fielder_tFielder* f = m_p->pfielder;
    const int iCatch = f->pCatchEntry->iCatchFrame;
    const Vector3_tVector at = pc->vectorPosition;
    PlayGatherToItsCatchFrame(m_p);
    Vector3_tVector ball;
    Ball_GetFuturePosition(&ball, 0);
    Vector3_tVector glove;
    Char_GetJointPosition(pc, 36, &glove);
    // Facing on and standing, the glove would be 3 ft off; the search reckons the catch's travel
    // along the final facing while he turns onto it as he goes, which leaves about a foot.
    const float fMiss =
        std::hypot(std::hypot(glove.fX - ball.fX, glove.fY - ball.fY), glove.fZ - ball.fZ);
    EXPECT_LT(fMiss, 1.5f) << "catch frame " << iCatch;
    EXPECT_GT(f->fAdjustDirEnd, 0.2f);
    EXPECT_NEAR(pc->fDirection, f->fAdjustDirEnd, 0.02f);
    // He met the ball some feet in front of his spot, on the side of its line.
    EXPECT_GT(pc->vectorPosition.fX - at.fX, 3.0f);
    EXPECT_GE(pc->vectorPosition.fY, at.fY);
}

// The glove's remaining offset is taken off the character's position over the frames to the
// catch frame while he moves faster than 2 ft/s (a running catch, over the shoulder or a plain
// one taken on the run); a standing catch keeps it.
TEST_F(FielderCatchTest, OnlyAMovingGatherSlidesTheGloveOntoTheBall)
{
    Char_tCharacter* pc = m_p->pcharacter;
    Fielder_tFielder* f = m_p->pfielder;
    BallPathWriter_WriteLine({100.0f, 100.0f, 5.0f}, 300, {-60.0f, 0.0f, 0.0f}, 600);
    const Vector3_tVector kOffset = {1.5f, -1.0f, 0.0f};
    struct
    {
        Motion_eAnim eAnim;
        bool bSlides;
    } const acase[] = {{Mot_anim_fndots180, true},
                       {Mot_anim_fngrstrmd_lc, true},
                       {Mot_anim_fnwoballstrcatchmd, false}};
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.eAnim);
        // The same catch played twice from the same place, without and with the offset.
        Vector3_tVector aEnd[2];
        for (int iRun = 0; iRun < 2; ++iRun)
        {
            Ball_PathData.iCurrentFrame = 0;
            Char_Reposition(pc, 100.0f, 100.0f, 0.0f, 0.0f);
            Char_StartMotion(pc, Mot_motion_F_WOBallLoop);
            Char_UpdateCharacters(1.0f / 60.0f);
            Fielder_ChangeState(m_p, FIELDER_STATE_CATCH);
            f->boolCatch = 1;
            f->boolJump = 0;
            f->fAdjustDirStart = f->fAdjustDirEnd = 0.0f;
            f->vectorGloveBallDiff = iRun == 0 ? Vector3_tVector{} : kOffset;
            Char_StartAnim(pc, c.eAnim);
            PlayGatherToItsCatchFrame(m_p);
            aEnd[iRun] = pc->vectorPosition;
        }
        const float dx = aEnd[1].fX - aEnd[0].fX;
        const float dy = aEnd[1].fY - aEnd[0].fY;
        if (c.bSlides)
        {
            EXPECT_NEAR(dx, kOffset.fX, 0.1f);
            EXPECT_NEAR(dy, kOffset.fY, 0.1f);
            EXPECT_NEAR(f->vectorGloveBallDiff.fX, 0.0f, 0.1f);
        }
        else
        {
            EXPECT_NEAR(dx, 0.0f, 1e-3f);
            EXPECT_NEAR(dy, 0.0f, 1e-3f);
            EXPECT_FLOAT_EQ(f->vectorGloveBallDiff.fX, kOffset.fX);
        }
        f->boolCatch = 0;
    }
}

TEST_F(FielderCatchTest, TheCalibrationMatchesTheAnimationsAsPlayed)
{
    // The game set-up calibrated every entry; play a few again from the origin toward first.
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    Char_tCharacter* pc = m_p->pcharacter;
    for (int iSet = 0; iSet < CATCHDATA_SETS; ++iSet)
    {
        for (int i = 0; i < CatchTypeSize[iSet]; i += 4)
        {
            const CatchData_tCatchEntry& e = CatchData[iSet][i];
            SCOPED_TRACE(e.iAnim);
            const Motion_eAnim eAnim = static_cast<Motion_eAnim>(e.iAnim);
            EXPECT_GE(e.iCatchFrame, 10);
            EXPECT_EQ(e.iTotalFrames,
                      static_cast<int>(SpecialFrames_f32MotionQueryGetLengthSeconds(eAnim) * 60.0f +
                                       0.001f));
            // Frame by frame as the game plays it: the start shows the first key, the next
            // update spends the time.
            Char_TopOfFrameInit(pc);
            Char_Reposition(pc, 0.0f, 0.0f, 0.0f, std::atan2(first.fY, first.fX));
            Char_StartAnim(pc, eAnim);
            Char_AnimateWithBrov(pc, 0.0f);
            Char_TopOfFrameInit(pc);
            Char_AnimateWithBrov(pc, static_cast<float>(e.iCatchFrame) / 60.0f);
            Vector3_tVector glove;
            Char_GetJointPosition(pc, 36, &glove);
            EXPECT_NEAR(glove.fX, e.vectorGlovePosition.fX, 0.02f);
            EXPECT_NEAR(glove.fY, e.vectorGlovePosition.fY, 0.02f);
            EXPECT_NEAR(glove.fZ, e.vectorGlovePosition.fZ, 0.02f);
        }
    }
    // Against the animations as the disc generator made them: every entry's catch frame is its
    // gather frame, and its glove the point the animation reaches for there, seen from the way
    // the character faces at its first key (a character plays root turns, not the facing an
    // animation starts in) and turned the few tenths of a degree toward first base.
    const float fToFirst = std::atan2(first.fY, first.fX);
    for (int iSet = 0; iSet < CATCHDATA_SETS; ++iSet)
    {
        for (int i = 0; i < CatchTypeSize[iSet]; ++i)
        {
            const CatchData_tCatchEntry& e = CatchData[iSet][i];
            SCOPED_TRACE(e.iAnim);
            const MkMot_tPerformance perf = MkMot_Perform(e.iAnim);
            EXPECT_EQ(e.iCatchFrame, perf.figures.iGatherFrame);
            const float a = fToFirst - static_cast<float>(perf.frames.front().fHeading);
            const float gx = static_cast<float>(perf.figures.vGlove.x);
            const float gy = static_cast<float>(perf.figures.vGlove.y);
            const Vector3_tVector& got = e.vectorGlovePosition;
            EXPECT_NEAR(got.fX, std::cos(a) * gx - std::sin(a) * gy, 0.1f);
            EXPECT_NEAR(got.fY, std::sin(a) * gx + std::cos(a) * gy, 0.1f);
            EXPECT_NEAR(got.fZ, static_cast<float>(perf.figures.vGlove.z), 0.1f);
        }
    }
    // The glove is measured in the catch, not in the ready pose it starts from: a high grounder
    // is taken well above a low one.
    float fHigh = -1.0f;
    float fLow = -1.0f;
    for (int i = 0; i < CatchTypeSize[1]; ++i)
    {
        const CatchData_tCatchEntry& e = CatchData[1][i];
        if (e.iAnim == Mot_anim_fngrstrhi_lc)
        {
            fHigh = e.vectorGlovePosition.fZ;
        }
        else if (e.iAnim == Mot_anim_fngrstrlo_lc)
        {
            fLow = e.vectorGlovePosition.fZ;
        }
    }
    ASSERT_GE(fLow, 0.0f);
    EXPECT_GT(fHigh, fLow + 1.0f);
    // A body without a character measures nothing (and does not fail).
    CatchData_Calibrate(nullptr);
}
}  // namespace
