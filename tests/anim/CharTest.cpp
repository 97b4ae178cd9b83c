/*
 * Checks the character layer from its list and state machine to animation starts, level of detail,
 * root motion and replay snapshots. Most tests make a character, change its state or start a
 * motion, run one or more steps and then read the fields the step left behind. The character list,
 * the animator pool and the cut-scene and replay records are globals, so the fixture resets them
 * before each test. Positions of joints and registration points are meaningful only after a step
 * has posed the skeleton.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "src/anim/Char.h"
#include "src/render/Camera.h"
#include "src/replay/ReplayGame.h"
#include "tests/anim/AnimSampleKit.h"

namespace
{
// The lens at which distances count unscaled in the level of detail tests; half of it halves the
// distance.
constexpr float k32Degrees = 0.55850536f;

// Owns the characters, the camera and the sample game for one test. The list stores plain pointers
// to the characters, so it must be emptied before they are freed.
class CharTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_sample.Ok());
        Char_InitCharacterList();
        DataBody_RwAnimatorBodyInit(BODY_ANIMATOR_SLOTS);
        Cut_cutscene = Cut_tCutScene{};
        ActionReplay_cutscene = ActionReplay_tCutscene{};
        Replay_replay = Replay_tReplay{};
        // Sized once and not grown afterwards, because growing would move the characters while the
        // list still points at them. Eight is therefore the limit for Make.
        m_acharacter.assign(8, Char_tCharacter{});
        m_camera.vectorFrom = {0.0f, 0.0f, 5.5f};
        m_camera.angleFieldOfView = k32Degrees;
    }
    void TearDown() override
    {
        // Runs while m_acharacter is still alive; the second call leaves a fresh list for
        // whichever test follows.
        Char_destroyCharacterList();
        Char_InitCharacterList();
    }

    // Hands out the next unused slot without a bounds check, so a test may call it at most eight
    // times unless it sets m_iUsed back.
    Char_tCharacter* Make(Char_eType eType = CHAR_TYPE_PLAYER)
    {
        Char_tCharacter* p = &m_acharacter[m_iUsed++];
        Char_Init(p, eType, nullptr, nullptr);
        return p;
    }

    // One game frame's character step on the test camera.
    void Step()
    {
        // All characters are animated before the first one is updated, the order that the checks
        // on positions and clocks rely on.
        Char_AnimationUpdateCharacters(1.0f / 60.0f, &m_camera);
        for (int i = 0; i < Char_characterlist.iCharacters; ++i)
        {
            Char_Update(Char_characterlist.apcharacter[i]);
        }
    }

    AnimTest_SampleGame m_sample;  // the sample disc's animations, and the game's heaps
    std::vector<Char_tCharacter> m_acharacter;
    int m_iUsed = 0;
    Camera_tCamera m_camera{};
};

// Initialising lists a character but takes no animator and chooses no level of detail, hence the
// null resource and the -1. An umpire still starts with the player model.
TEST_F(CharTest, InitListsTheCharacterInactive)
{
    Char_tCharacter* p = Make(CHAR_TYPE_UMP);
    EXPECT_EQ(Char_characterlist.iCharacters, 1);
    EXPECT_EQ(Char_characterlist.apcharacter[0], p);
    EXPECT_EQ(p->iState, CHAR_STATE_NULL);
    EXPECT_EQ(p->boolDraw, 0);
    EXPECT_EQ(p->body.iType, CHAR_TYPE_UMP);
    EXPECT_EQ(p->body.iModel, BODY_MODEL_PLAYER);
    EXPECT_EQ(p->body.iLOD, -1);
    EXPECT_EQ(p->body.pAnimatorResource, nullptr);
}

// Follows the count of animators in use: entering IDLE takes one, going on to RUN keeps the total
// at one, and NULL gives it back. A total of two after RUN would mean that the old animator
// leaked.
TEST_F(CharTest, StateChangesTakeAndReturnAnimators)
{
    Char_tCharacter* p = Make();
    Char_ChangeState(p, CHAR_STATE_IDLE);
    EXPECT_EQ(p->boolDraw, 1);
    EXPECT_EQ(DataBody_AnimatorsInUse(), 1);
    Step();
    Step();
    // The same state again changes nothing: the clock runs on, no animator moves.
    Char_ChangeState(p, CHAR_STATE_IDLE);
    // Two steps were counted and the repeated state did not restart the clock; a real change sets
    // it to 0, as RUN shows below.
    EXPECT_EQ(p->iStateFrame, 2);
    EXPECT_EQ(DataBody_AnimatorsInUse(), 1);

    Char_ChangeState(p, CHAR_STATE_RUN);
    EXPECT_EQ(p->iPreviousState, CHAR_STATE_IDLE);
    EXPECT_EQ(p->iStateFrame, 0);
    EXPECT_EQ(DataBody_AnimatorsInUse(), 1);
    Step();
    Step();
    Step();
    EXPECT_EQ(p->iStateFrame, 3);
    // Three steps of 1/60 s make 0.05 s.
    EXPECT_FLOAT_EQ(p->fStateTime, 0.05f);

    Char_ChangeState(p, CHAR_STATE_NULL);
    EXPECT_EQ(p->boolDraw, 0);
    EXPECT_EQ(DataBody_AnimatorsInUse(), 0);
    Step();
    EXPECT_EQ(p->iStateFrame, 1);  // the clock counts in NULL too
}

// Only the bench type freezes by itself: after two steps it is in FREEZE, while a player given the
// same state stays in IDLE.
TEST_F(CharTest, BenchCharacterFreezesAfterItsSecondUpdate)
{
    Char_tCharacter* pbench = Make(CHAR_TYPE_BENCH);
    Char_tCharacter* pplayer = Make();
    Char_ChangeState(pbench, CHAR_STATE_IDLE);
    Char_ChangeState(pplayer, CHAR_STATE_IDLE);
    Step();
    EXPECT_EQ(pbench->iState, CHAR_STATE_IDLE);
    Step();
    EXPECT_EQ(pbench->iState, CHAR_STATE_FREEZE);
    EXPECT_EQ(pplayer->iState, CHAR_STATE_IDLE);
    // A frozen bench player keeps the pose prepared for drawing, except during a cut-scene.
    pbench->body.bAnimateDone = 1;
    // Both flags are set by hand, so a 0 after the top-of-frame call can only come from that call.
    pplayer->body.bAnimateDone = 1;
    Char_TopOfFrameInit(pbench);
    Char_TopOfFrameInit(pplayer);
    EXPECT_EQ(pbench->body.bAnimateDone, 1);
    EXPECT_EQ(pplayer->body.bAnimateDone, 0);
    Cut_cutscene.bIsActive = 1;
    Char_TopOfFrameInit(pbench);
    // With the cut-scene active the frozen bench player is cleared like the others, so he is
    // animated afresh.
    EXPECT_EQ(pbench->body.bAnimateDone, 0);
    // A null character is accepted and ignored; the call only has to return.
    Char_TopOfFrameInit(nullptr);
}

// Separates two things that change at different times: the joint a registration maps to swaps as
// soon as a mirrored start is made, while the cached position follows at the next step.
TEST_F(CharTest, MirroredStartsSwapTheRegistrationJoints)
{
    Char_tCharacter* p = Make();
    Char_SetStatePositionAndMotion(p, CHAR_STATE_IDLE, 10.0f, 20.0f, 0.0f, 1.0f, Mot_motion_F_Idle);
    EXPECT_EQ(Char_GetRegistrationJoint(p, CHAR_REGISTRATION_GLOVEHAND), 36);
    EXPECT_EQ(Char_GetRegistrationJoint(p, CHAR_REGISTRATION_THROWHAND), 58);
    Step();
    Vector3_tVector glove;
    Char_GetRegistrationPosition(p, CHAR_REGISTRATION_GLOVEHAND, &glove);
    Vector3_tVector joint;
    Char_GetJointPosition(p, 36, &joint);
    EXPECT_EQ(glove.fZ, joint.fZ);

    // Mirroring exchanges 36 and 58, so the glove hand is now read from 58 and the throwing hand
    // from 36.
    Char_StartMotionWithMirror(p, Mot_motion_F_Idle, 1);
    EXPECT_EQ(p->boolMirroredAnim, 1);
    EXPECT_EQ(Char_GetRegistrationJoint(p, CHAR_REGISTRATION_GLOVEHAND), 58);
    EXPECT_EQ(Char_GetRegistrationJoint(p, CHAR_REGISTRATION_THROWHAND), 36);
    EXPECT_EQ(Char_GetRegistrationJoint(p, CHAR_REGISTRATION_LEFTWRIST), 42);
    EXPECT_EQ(Char_GetRegistrationJoint(p, CHAR_REGISTRATION_HEAD), 60);
    // The cached points follow from the next update.
    Char_GetRegistrationPosition(p, CHAR_REGISTRATION_GLOVEHAND, &glove);
    // The variable joint still holds the position of joint 36 from before the mirrored start, so
    // equality shows that the cache has not moved yet.
    EXPECT_EQ(glove.fZ, joint.fZ);
    Step();
    Char_GetJointPosition(p, 58, &joint);
    Char_GetRegistrationPosition(p, CHAR_REGISTRATION_GLOVEHAND, &glove);
    EXPECT_EQ(glove.fX, joint.fX);
    EXPECT_EQ(glove.fY, joint.fY);
    EXPECT_EQ(glove.fZ, joint.fZ);
    // Evaluated on the posed skeleton: the hand is within an arm's reach of where he stands.
    EXPECT_LT(std::hypot(glove.fX - 10.0f, glove.fY - 20.0f), 4.0f);
    EXPECT_GT(glove.fZ, 1.0f);
}

// CHAR_REGISTRATIONS is one past the last valid index and -1 is below the first; both fall back to
// joint 1 and are not used to index the table.
TEST_F(CharTest, RegistrationsOutsideTheTableAnswerTheRoot)
{
    Char_tCharacter* p = Make();
    EXPECT_EQ(Char_GetRegistrationJoint(p, CHAR_REGISTRATIONS), 1);
    EXPECT_EQ(Char_GetRegistrationJoint(p, -1), 1);
    Vector3_tVector out;
    // No step has run, so the position itself is not checked, only that an index far outside the
    // table is survived.
    Char_GetRegistrationPosition(p, 200, &out);
}

// The throw state alone is not enough: with the idle motion the ball stays in the glove. Either
// boolBallInHand or a throwing motion moves it to the throwing hand, and the two are tried
// separately.
TEST_F(CharTest, HeldBallIsInTheThrowingHandDuringAThrow)
{
    Char_tCharacter* p = Make();
    Char_ChangeState(p, CHAR_STATE_THROW);
    Char_StartMotion(p, Mot_motion_F_Idle);
    EXPECT_EQ(Char_GetHeldBalleRegistration(p), CHAR_REGISTRATION_GLOVEHAND);
    p->boolBallInHand = 1;
    EXPECT_EQ(Char_GetHeldBalleRegistration(p), CHAR_REGISTRATION_THROWHAND);
    p->boolBallInHand = 0;
    Char_StartMotion(p, Mot_motion_F_Throw);
    EXPECT_EQ(Char_GetHeldBalleRegistration(p), CHAR_REGISTRATION_THROWHAND);
    // Needed before positions are compared, since they come from the posed skeleton.
    Step();
    Vector3_tVector ball, hand;
    Char_GetHeldBallPosition(p, &ball);
    Char_GetRegistrationPosition(p, CHAR_REGISTRATION_THROWHAND, &hand);
    EXPECT_EQ(ball.fZ, hand.fZ);
}

// Each start function must leave motion, animation and mirror in agreement, whichever of them the
// caller supplied. Starts without a mirror argument set the mirror back to 0, so it does not carry
// over from the start before.
TEST_F(CharTest, StartFunctionsRecordMotionAnimationAndMirror)
{
    Char_tCharacter* p = Make();
    // The start-at-once bit travels inside the motion id. It is stripped before the id is recorded
    // and shows up as a blend time of 0.
    Char_StartMotionWithMirrorAndSpeed(
        p, static_cast<Motion_eMotion>(Mot_motion_F_Run | Motion_kStartAtOnce), 1, 2.0f);
    EXPECT_EQ(p->eMotion, Mot_motion_F_Run);
    EXPECT_EQ(p->eAnim, Mot_anim_fnruncyclefast);
    EXPECT_EQ(p->boolMirroredAnim, 1);
    EXPECT_EQ(CharAnim_setanimLast.fSpeed, 2.0f);
    EXPECT_EQ(CharAnim_setanimLast.fBlendTime, 0.0f);

    p->body.bAnimateDone = 1;
    // The extra 0x1000 bit does not reach eAnim, and the motion is found from the animation:
    // fsofthrow45 gives F_OutFielderThrow. The flag set above must drop to 0, so that the new
    // animation is evaluated.
    Char_StartAnim(p, static_cast<Motion_eAnim>(Mot_anim_fsofthrow45 | 0x1000));
    EXPECT_EQ(p->eMotion, Mot_motion_F_OutFielderThrow);
    EXPECT_EQ(p->eAnim, Mot_anim_fsofthrow45);
    EXPECT_EQ(p->boolMirroredAnim, 0);
    EXPECT_EQ(p->body.bAnimateDone, 0);

    Char_StartAnimWithMirror(p, Mot_anim_fsofthrow90, 1);
    EXPECT_EQ(p->boolMirroredAnim, 1);
    Char_StartMotionWithSpeed(p, Mot_motion_F_Jog, 0.5f);
    EXPECT_EQ(p->eAnim, Mot_anim_fjjogcycle);
    EXPECT_EQ(p->boolMirroredAnim, 0);
    // A refused id leaves what was recorded.
    Char_StartMotion(p, static_cast<Motion_eMotion>(400));
    EXPECT_EQ(p->eMotion, Mot_motion_F_Jog);
}

TEST_F(CharTest, AnimationFinishesOneFrameBeforeItsEnd)
{
    Char_tCharacter* p = Make();
    Char_ChangeState(p, CHAR_STATE_IDLE);
    Char_StartMotion(p, Mot_motion_P_ReturnToMound);
    EXPECT_FALSE(Char_AnimIsFinished(p));
    // Unit time runs from 0 to 1 over the animation whatever its length, so 0.5 is halfway and 1.0
    // is the end.
    Char_SetAnimUnitTime(p, 0.5f);
    EXPECT_EQ(Char_GetAnimUnitTime(p), 0.5f);
    EXPECT_FALSE(Char_AnimIsFinished(p));
    Char_SetAnimUnitTime(p, 1.0f);
    EXPECT_TRUE(Char_AnimIsFinished(p));
}

// One row of the level of detail table. Distances are in feet, and an iForcedLOD of -1 leaves the
// choice to distance and type.
struct LodCase
{
    float fDistance, fFieldOfView;
    Char_eType eType;
    int iForcedLOD;
    int iLOD;
    bool bFullSkeleton;
};

// At the 32 degree lens a player has level 0 at 50 ft and level 5 at 60 ft. At half the angle 100
// ft counts as 50 ft, so level 0 returns. Bench characters get level 5 even at 10 ft, and an
// umpire keeps level 0 at 300 ft but on the reduced skeleton. A forced level overrides distance: 7
// at 10 ft, and 0 with the full skeleton at 300 ft.
TEST_F(CharTest, LevelOfDetailByScaledDistanceTypeAndForcing)
{
    const LodCase acase[] = {
        {50.0f, k32Degrees, CHAR_TYPE_PLAYER, -1, 0, true},
        {60.0f, k32Degrees, CHAR_TYPE_PLAYER, -1, 5, false},
        {100.0f, k32Degrees / 2.0f, CHAR_TYPE_PLAYER, -1, 0, true},
        {10.0f, k32Degrees, CHAR_TYPE_BENCH, -1, 5, false},
        {300.0f, k32Degrees, CHAR_TYPE_UMP, -1, 0, false},  // level 0, reduced skeleton
        {10.0f, k32Degrees, CHAR_TYPE_PLAYER, 7, 7, false},
        {300.0f, k32Degrees, CHAR_TYPE_PLAYER, 0, 0, true},
    };
    for (const LodCase& c : acase)
    {
        // Every row starts with an empty list and takes slot 0 again, so no character from an
        // earlier row is stepped along with it.
        Char_InitCharacterList();
        m_iUsed = 0;
        Char_tCharacter* p = Make(c.eType);
        p->body.iForcedLOD = c.iForcedLOD;
        Char_Reposition(p, c.fDistance, 0.0f, 37.0f, 0.0f);  // z plays no part
        Char_ChangeState(p, CHAR_STATE_IDLE);
        m_camera.angleFieldOfView = c.fFieldOfView;
        Step();
        EXPECT_EQ(p->body.iLOD, c.iLOD) << c.fDistance << " ft, type " << int(c.eType);
        EXPECT_EQ(p->body.anim.animseq.pHier,
                  c.bFullSkeleton ? AnimTitle_pPlayerHier : AnimTitle_pPlayerHierLow);
        // Joints are evaluated on the reduced skeleton too, not just on the full one.
        EXPECT_NE(p->body.anim.animseq.u32CtrlFlags & ANIMSEQ_CTRL_JOINTS_EVALUATED, 0u);
    }
    // Slot 0 holds the last row, at 300 ft with the unscaled lens. The field stores the squared
    // distance, 90000, and is filled in even though that row forces its level.
    EXPECT_FLOAT_EQ(m_acharacter[0].body.fDistanceToCamera, 300.0f * 300.0f);
}

// Half the angle turns 100 ft into 50 ft, stored squared as 2500. The scale is the plain ratio of
// the angles; a ratio of tangents would give about 2402. The camera's height of 5.5 must not count
// either, as it would add about 7.6, far beyond the tolerance.
TEST_F(CharTest, SixteenDegreeLensScalesTheDistance)
{
    Char_tCharacter* p = Make();
    Char_Reposition(p, 0.0f, 100.0f, 0.0f, 0.0f);
    m_camera.angleFieldOfView = k32Degrees / 2.0f;
    EXPECT_EQ(Char_SetCharacterLod(p, &m_camera), 0);
    EXPECT_NEAR(p->body.fDistanceToCamera, 2500.0f, 0.01f);
}

// Runs one character left in NULL, one in FREEZE and one in RUN through the same step, so the
// active one proves that the step would have moved the others.
TEST_F(CharTest, NullAndFrozenCharactersAreSkippedByBothPasses)
{
    Char_tCharacter* pnull = Make();
    Char_tCharacter* pfrozen = Make();
    Char_tCharacter* pactive = Make();
    Char_ChangeState(pfrozen, CHAR_STATE_FREEZE);
    Char_ChangeState(pactive, CHAR_STATE_RUN);
    for (Char_tCharacter* p : {pnull, pfrozen, pactive})
    {
        Char_Reposition(p, 1.0f, 2.0f, 0.0f, 0.5f);
        // Root motion the skipped ones must not receive.
        p->body.anim.drawSkin.vector3Position = {9.0f, 9.0f, 0.0f};
    }
    Step();
    for (Char_tCharacter* p : {pnull, pfrozen})
    {
        // Neither the draw skin nor the joints were touched, and the position stays at the 1.0 set
        // above instead of jumping to 9.0.
        EXPECT_EQ(DrawSkin_bUpdateDone(&p->body.anim.drawSkin), 0);
        EXPECT_EQ(p->body.anim.animseq.u32CtrlFlags & ANIMSEQ_CTRL_JOINTS_EVALUATED, 0u);
        EXPECT_EQ(p->vectorPosition.fX, 1.0f);
    }
    EXPECT_EQ(DrawSkin_bUpdateDone(&pactive->body.anim.drawSkin), 1);
    EXPECT_NE(pactive->body.anim.animseq.u32CtrlFlags & ANIMSEQ_CTRL_JOINTS_EVALUATED, 0u);
    EXPECT_EQ(pactive->vectorPosition.fX, 9.0f);  // root motion copied back
    EXPECT_EQ(pfrozen->iStateFrame, 1);           // the clock keeps counting
}

// Uses the x position as a counter: each update that really advances the sequence adds 1, so 0, 1
// and 1 tell which of the three calls spent time.
TEST_F(CharTest, AnimationUpdateHonoursTheSequenceFlags)
{
    Char_tCharacter* p = Make();
    Char_ChangeState(p, CHAR_STATE_RUN);
    _DrawSkin_tDrawSkin& drawskin = p->body.anim.drawSkin;
    // Root motion of one foot along x per update that spends time, none for one that does not.
    p->body.anim.animseq.pRootState->v3DeltaRoot = {1.0f, 0.0f, 0.0f};
    // Already updated this frame with 0x100000 set: not advanced again.
    p->body.anim.animseq.u32CtrlFlags = 0x100000;
    // The state change above has left the character updated for this frame; together with the flag
    // this makes the call a no-op for root motion.
    Char_AnimationUpdate(p, 0.5f, 1);
    EXPECT_EQ(p->vectorPosition.fX, 0.0f);
    // A frame that has not updated yet advances and moves.
    Char_TopOfFrameInit(p);
    Char_AnimationUpdate(p, 0.5f, 1);
    EXPECT_EQ(p->vectorPosition.fX, 1.0f);
    // A low control flag holds the sequence: advanced by 0, but the joints are required.
    Char_TopOfFrameInit(p);
    // Replaces the whole flag word, so 0x100000 from the first case no longer plays a part.
    p->body.anim.animseq.u32CtrlFlags = 0x1;
    drawskin.bRequireAllJointsEval = 0;
    Char_AnimationUpdate(p, 0.5f, 1);
    // Still 1 rather than 2, because a step of 0 brings no root motion.
    EXPECT_EQ(p->vectorPosition.fX, 1.0f);
    EXPECT_EQ(drawskin.bRequireAllJointsEval, 1);
    // Both pointers name a character only while its update is running and must be null once the
    // call returns.
    EXPECT_EQ(_pcharacterCurrentlyAnimating, nullptr);
    EXPECT_EQ(Char_pAnimationCurrentCharacter, nullptr);
}

// Initialises one character more than fits. The extra one is left out, and the last slot still
// belongs to the last character that fitted.
TEST_F(CharTest, TheListHoldsSeventyCharacters)
{
    std::vector<Char_tCharacter> acharacter(CHAR_MAX_CHARACTERS + 1);
    for (Char_tCharacter& c : acharacter)
    {
        Char_Init(&c, CHAR_TYPE_PLAYER, nullptr, nullptr);
    }
    EXPECT_EQ(Char_characterlist.iCharacters, CHAR_MAX_CHARACTERS);
    EXPECT_EQ(Char_characterlist.apcharacter[CHAR_MAX_CHARACTERS - 1],
              &acharacter[CHAR_MAX_CHARACTERS - 1]);
    // The list points into the local vector, so it is emptied before that vector goes out of scope
    // and before TearDown walks the list.
    Char_InitCharacterList();
}

// The flags are switched on one after another and none is switched off, so each line shows the new
// one winning over those already set: action replay over replay, replay over cut-scene, cut-scene
// over game.
TEST_F(CharTest, UpdateTypeOfTheCurrentCharacter)
{
    Char_tCharacter* pcurrent = nullptr;
    EXPECT_EQ(Char_CurrentCharacterAnimating(&pcurrent), CHAR_UPDATETYPE_GAME);
    EXPECT_EQ(pcurrent, nullptr);
    Cut_cutscene.bIsActive = 1;
    EXPECT_EQ(Char_CurrentCharacterAnimating(&pcurrent), CHAR_UPDATETYPE_CUTSCENE);
    Replay_replay.bShellIsActive = 1;
    EXPECT_EQ(Char_CurrentCharacterAnimating(&pcurrent), CHAR_UPDATETYPE_REPLAY);
    ActionReplay_cutscene.bIsActive = 1;
    EXPECT_EQ(Char_CurrentCharacterAnimating(&pcurrent), CHAR_UPDATETYPE_ACTIONREPLAY);
}
}  // namespace

namespace
{

// A start the controller refuses (the bind pose has a translation on every node, more than a
// body's controller takes) puts the old animation back as it was bound: unmirrored, at its key,
// its decoded data untouched, and the refusal is counted for the played-game checks.
TEST_F(CharTest, RefusedStartRestoresTheOldAnimationAsItWasBound)
{
    Char_tCharacter* p = Make();
    _CharAnim_tCharAnim& anim = p->body.anim;
    CharAnim_SetAnim(&anim, Mot_anim_fnruncyclefast, 0.0f, 0x80000000u, 1.0f);
    // Moves the current key away from the start; otherwise an animation restarted from its
    // beginning would pass for a restored one.
    for (int i = 0; i < 5; ++i)
    {
        CharAnim_Update(&anim, 1.0f / 60.0f);
    }
    _ANIMSEQ* pseq = anim.drawSkin.pAnimSeq;
    ASSERT_NE(pseq, nullptr);
    // A copy, not a reference, because the refused start may rewrite this controller in place.
    const _ANIMCTRL before = *pseq->pCurAnimCtrl;
    ASSERT_NE(before.p_animdata, nullptr);
    ASSERT_EQ(before.u32AnimFlags & ANIMCTRL_FLAG_MIRROR, 0u);
    const _CHANNEL_LIST_TRANS* ptrans = before.p_animdata->p_dynamic_channels_trans;
    ASSERT_NE(ptrans, nullptr);
    const _CHANNEL_TRANS& channel = ptrans->p_Channel.get()[0];
    // The key values are copied out as well. The restored controller must point to the same data,
    // so comparing pointers alone would miss keys that were changed in place.
    const std::vector<Vector3_tVector> akeys(
        channel.keyvalues.get(), channel.keyvalues.get() + channel.channel_data.s32_NumKeys);

    // The counter is global and may already be above 0, so only the increase by one is checked.
    const int iRefused = CharAnim_iStartsRefused;
    CharAnim_SetAnim(&anim, Mot_anim_bindpose, 0.0f, 0x80000000u, 1.0f);
    ASSERT_EQ(anim.bStartRefused, 1);
    EXPECT_EQ(CharAnim_iStartsRefused, iRefused + 1);
    EXPECT_EQ(CharAnim_iLastRefusedAnim, Mot_anim_bindpose);

    // Read again through the sequence, since the current controller need not be the one it was
    // before.
    const _ANIMCTRL& after = *pseq->pCurAnimCtrl;
    EXPECT_EQ(after.e_animenum, Mot_anim_fnruncyclefast);
    EXPECT_EQ(after.p_animdata, before.p_animdata);
    EXPECT_EQ(after.u32AnimFlags & ANIMCTRL_FLAG_MIRROR, 0u) << "restored mirrored";
    EXPECT_EQ(after.curkey, before.curkey);
    const _CHANNEL_TRANS& again = after.p_animdata->p_dynamic_channels_trans->p_Channel.get()[0];
    ASSERT_EQ(again.channel_data.s32_NumKeys, static_cast<int32_t>(akeys.size()));
    for (size_t k = 0; k < akeys.size(); ++k)
    {
        EXPECT_EQ(again.keyvalues.get()[k].fX, akeys[k].fX) << "key " << k;
        EXPECT_EQ(again.keyvalues.get()[k].fY, akeys[k].fY) << "key " << k;
    }
    // Checks the restored state a second time through the snapshot, which is what a replay would
    // store.
    _CharAnim_tReplayAnimInfo info{};
    CharAnim_ReplayRecorderAnimInfoGet(&anim, &info);
    EXPECT_EQ(info.u32Flags1 & ANIMCTRL_FLAG_MIRROR, 0u) << "the replay records it mirrored";

    // The next start plays as asked.
    CharAnim_SetAnim(&anim, Mot_anim_fnruncyclefast, 0.0f, 0x80000000u, 1.0f);
    // The refusal flag describes the latest start only, so an accepted one clears it.
    EXPECT_EQ(anim.bStartRefused, 0);
}

// The replay snapshot: the body's sequence as it reports itself, the bat's active animation or
// -1, 0, 0 without one.
TEST_F(CharTest, ReplaySnapshotTakesTheBodyAndTheBat)
{
    Char_tCharacter* p = Make();
    _CharAnim_tCharAnim& anim = p->body.anim;
    CharAnim_SetAnim(&anim, Mot_anim_fnruncyclefast, 0.0f, 0, 1.0f);
    // No bat is attached yet, so entry 4 must read -1, 0, 0; entry 2 is -1 as well with a single
    // body animation playing.
    _CharAnim_tReplayAnimInfo info{};
    CharAnim_ReplayRecorderAnimInfoGet(&anim, &info);
    EXPECT_EQ(info.iAnim1, Mot_anim_fnruncyclefast);
    EXPECT_EQ(info.iAnim2, -1);
    EXPECT_EQ(info.iAnim4, -1);
    EXPECT_EQ(info.f32Key4, 0.0f);
    EXPECT_EQ(info.u32Flags4, 0u);

    // A bare sequence filled in by hand stands for the bat, so the values 12, 0.25 and the mirror
    // flag can only have come from it.
    _ANIMSEQ batseq{};
    AnimSeq_ClearState(&batseq);
    batseq.animCtrl1.e_animenum = 12;
    batseq.animCtrl1.curkey = 0.25f;
    batseq.animCtrl1.u32AnimFlags = ANIMCTRL_FLAG_MIRROR;
    _DrawSkin_tDrawSkin bat{};
    DrawSkin_Init(&bat, &batseq, nullptr);
    anim.pDrawSkinBat = &bat;
    CharAnim_ReplayRecorderAnimInfoGet(&anim, &info);
    // The bat is a local variable, so it is detached before the checks and before the character is
    // torn down. The snapshot in info is already a copy of the values.
    anim.pDrawSkinBat = nullptr;
    // Attaching a bat fills entry 4 and leaves the body's own entry as it was.
    EXPECT_EQ(info.iAnim1, Mot_anim_fnruncyclefast);
    EXPECT_EQ(info.iAnim4, 12);
    EXPECT_EQ(info.f32Key4, 0.25f);
    EXPECT_EQ(info.u32Flags4, ANIMCTRL_FLAG_MIRROR);
}

}  // namespace
