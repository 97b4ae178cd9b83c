// Throws: the animation by motion, sector and distance (left-handers mirrored), the easy lob
// with nobody on, starting a throw with its event, the release on the throw frame, the aim at
// the bag and the shortening of throws beyond the arm.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/anim/SpecialFrames.h"
#include "src/fielding/CatchData.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "tests/game/TeamTestKit.h"

namespace
{
// Exercises a fielder's throw from choosing the animation to the ball leaving his hand, using the
// shared game, team, ball and AI globals. SetUp puts a right-handed shortstop with the ball
// fielded and urgency high, and the tests vary motion, target, hand or runners from there.
// Fielder_SelectThrowAnim is checked alone against tables of expected animations.
// Fielder_StartThrow2 is then followed by frame-by-frame calls to Fielder_Update until the
// fielder's ball pointer clears. The last test checks the shortening of long throws as plain
// geometry, without a fielder.
class FielderThrowTest : public TeamTest
{
protected:
    void SetUp() override
    {
        // The base fixture runs first so that its own setup cannot overwrite the values set below.
        TeamTest::SetUp();
        Team_pteamDefense->poptions->eUserType = 1;
        Game_game.iState = GAME_STATE_FIELDED;
        tAiData.eUrgency = PLAYER_URGENCY_HIGH;
        Fielder_fielders.iThrowTargetBase = BASE_NULL;
        m_p = Player_applayer[PLAYER_ROLE_SHORTSTOP];
        m_p->pfielder->boolLeftHanded = 0;
        m_p->pfielder->pCatchEntry = nullptr;
        // Target() measures from this exact spot and facing, so the two must change together.
        Char_Reposition(m_p->pcharacter, 100.0f, 100.0f, 0.0f, 0.0f);
        Char_ChangeState(m_p->pcharacter, CHAR_STATE_FIELD);
    }
    // A target the feet given away, at the angle (degrees) from his facing (+x).
    Vector3_tVector Target(float fFeet, float fDegrees) const
    {
        // Positive angles turn from +x toward +y, his left: 100 ft at 90 degrees gives (100, 200),
        // and at 0 degrees (200, 100).
        const float a = fDegrees * 3.1415927f / 180.0f;
        return {100.0f + fFeet * std::cos(a), 100.0f + fFeet * std::sin(a), 0.0f};
    }
    Player_tPlayer* m_p = nullptr;
};

TEST_F(FielderThrowTest, TheRowComesFromTheMotionTheSectorAndTheDistance)
{
    // With nobody on base a standing throw becomes the easy lob, which would hide the rows tested
    // here.
    Runner(PLAYER_ROLE_RUNNERONFIRST, 1.3f, CHAR_STATE_BASERUN);
    // The entries are static because the fielder keeps only a pointer to them.
    static CatchData_tCatchEntry s_outfieldHigh = {0, 2, 0,  CATCHDATA_THROW_OUTFIELD_STRAIGHT_HIGH,
                                                   0, 0, {}, {}};
    static CatchData_tCatchEntry s_straightMed = {0, 2, 0,  CATCHDATA_THROW_STRAIGHT_MED,
                                                  0, 0, {}, {}};
    static CatchData_tCatchEntry s_backHigh = {0, 1, 0,  CATCHDATA_THROW_BACKHAND_HIGH,
                                               0, 0, {}, {}};
    static CatchData_tCatchEntry s_cutoff = {0, 1, 0, CATCHDATA_THROW_CUTOFF, 0, 0, {}, {}};
    struct
    {
        const char* pszName;
        Motion_eMotion eMotion;
        CatchData_tCatchEntry* pentry;
        // For the same backhand gather, 4 selects the _1 row and 3 the _2 row. The cut-off entry
        // at 3 falls back to the standing throw.
        int eUrgency;
        // Pairs of distances pin the limits: a dive changes rows between 119 and 120 ft, a
        // standing throw between 174 and 175. These cases use 0 degrees, where the cosine is
        // exactly 1, so rounding cannot push a target across its limit.
        float fFeet, fDegrees;
        // A left-hander gets the opposite side's row: 45 degrees to the left gives fshubwthrown45
        // for a right-hander but fshubwthrow45 for him.
        int boolLeft;
        int iAnim;
    } const acase[] = {
        {"jump", Mot_motion_F_Jump, nullptr, 4, 100, 0, 0, Mot_anim_fjlandthrow0},
        {"off the wall", Mot_motion_F_WallJump, nullptr, 4, 100, 180, 0, Mot_anim_fjlandthrow180},
        {"dive, near: from the knees", Mot_motion_F_Dive, nullptr, 4, 119, 0, 0,
         Mot_anim_ffdvkneethrow0_1},
        {"dive, far: up first", Mot_motion_F_Dive, nullptr, 4, 120, 0, 0, Mot_anim_fbthrow0},
        {"running, short: underhand", Mot_motion_F_Run, nullptr, 4, 29, 0, 0,
         Mot_anim_fnunderthrow0},
        {"running", Mot_motion_F_Jog, nullptr, 4, 100, 0, 0, Mot_anim_fnrunthrow0},
        {"running, long", Mot_motion_F_Run, nullptr, 4, 150, 0, 0, Mot_anim_fnrunrchthrow0},
        {"standing, short", Mot_motion_F_WBallLoop, nullptr, 4, 29, 0, 0, Mot_anim_fnunderthrow0},
        {"standing", Mot_motion_F_WBallLoop, nullptr, 4, 174, 0, 0, Mot_anim_fshubwthrow0},
        {"standing, long", Mot_motion_F_WBallLoop, nullptr, 4, 175, 0, 0, Mot_anim_fsofthrow0},
        {"standing, 45 to the left", Mot_motion_F_WBallLoop, nullptr, 4, 100, 45, 0,
         Mot_anim_fshubwthrown45},
        {"a left-hander's mirror", Mot_motion_F_WBallLoop, nullptr, 4, 100, 45, 1,
         Mot_anim_fshubwthrow45},
        {"a left-hander behind him", Mot_motion_F_WBallLoop, nullptr, 4, 100, 135, 1,
         Mot_anim_fshubwthrow135},
        {"outfield catch-and-throw", Mot_motion_F_OGRStraightHiGather, &s_outfieldHigh, 4, 200, 0,
         0, Mot_anim_ffefostrhithrow0_1},
        {"its other family", Mot_motion_F_OGRStraightHiGather, &s_outfieldHigh, 4, 200, 90, 0,
         Mot_anim_ffeostrhithrown90_1},
        {"a catch-and-throw without the sector stands", Mot_motion_F_CutOffCatch, &s_straightMed, 4,
         100, 45, 0, Mot_anim_fshubwthrown45},
        {"a cut-off man's own throw", Mot_motion_F_CutOffCatch, &s_cutoff, 4, 100, 0, 0,
         Mot_anim_ffcothrow0_1},
        {"infield gather at a HIGH play", Mot_motion_F_GatherBackHi, &s_backHigh, 4, 100, 0, 0,
         Mot_anim_febackhithrow0_1},
        {"the computer's easier one otherwise", Mot_motion_F_GatherBackHi, &s_backHigh, 3, 100, 0,
         0, Mot_anim_febackhithrow0_2},
        {"a gather without an entry stands", Mot_motion_F_GatherBackHi, nullptr, 3, 100, 0, 0,
         Mot_anim_fshubwthrow0},
        {"a class with no _2 row stands", Mot_motion_F_GatherBackHi, &s_cutoff, 3, 100, 0, 0,
         Mot_anim_fshubwthrow0},
        {"double-play pivot without its own throw", Mot_motion_F_SSDoublePlayGather, nullptr, 4,
         100, 0, 0, Mot_anim_fshubwthrow0},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        // Each case sets motion, entry, hand and urgency anew, so nothing carries over from the
        // case before.
        Char_StartMotion(m_p->pcharacter, c.eMotion);
        m_p->pfielder->pCatchEntry = c.pentry;
        m_p->pfielder->boolLeftHanded = c.boolLeft;
        tAiData.eUrgency = static_cast<uint8_t>(c.eUrgency);
        const Vector3_tVector target = Target(c.fFeet, c.fDegrees);
        EXPECT_EQ(Fielder_SelectThrowAnim(m_p, &target), c.iAnim);
    }
}

TEST_F(FielderThrowTest, NobodyOnGetsAnEasyLobExceptFromADive)
{
    struct
    {
        Motion_eMotion eMotion;
        // The lob changes to its long form between 149 and 150 ft. The dive at 100 ft is inside
        // the 120 ft limit and keeps its throw from the knees.
        float fFeet;
        int iAnim;
    } const acase[] = {
        {Mot_motion_F_WBallLoop, 149, Mot_anim_fseasythrow0},
        {Mot_motion_F_Run, 150, Mot_anim_fslongeasythrow0},
        {Mot_motion_F_Dive, 100, Mot_anim_ffdvkneethrow0_1},
    };
    for (const auto& c : acase)
    {
        Char_StartMotion(m_p->pcharacter, c.eMotion);
        const Vector3_tVector target = Target(c.fFeet, 0.0f);
        EXPECT_EQ(Fielder_SelectThrowAnim(m_p, &target), c.iAnim) << c.fFeet;
    }
}

TEST_F(FielderThrowTest, TheCatcherThrowsFromHisCrouch)
{
    Player_tPlayer* pc = Player_applayer[PLAYER_ROLE_CATCHER];
    Char_StartMotion(pc->pcharacter, Mot_motion_F_CrouchCatch);
    // One fixed point serves all the cases, which shows that the target base and the throwing hand
    // decide the crouch throw, not the aim point.
    const Vector3_tVector anywhere = {50.0f, 50.0f, 0.0f};
    struct
    {
        // Left-handedness swaps the first-base and third-base animations.
        int iBase, boolLeft, iAnim;
    } const acase[] = {
        {BASE_FIRST, 0, Mot_anim_fccrouchthrow1st},  {BASE_FIRST, 1, Mot_anim_fccrouchthrow3rd},
        {BASE_SECOND, 1, Mot_anim_fccrouchthrow2nd}, {BASE_THIRD, 0, Mot_anim_fccrouchthrow3rd},
        {BASE_THIRD, 1, Mot_anim_fccrouchthrow1st},
    };
    for (const auto& c : acase)
    {
        // The base is not an argument of the selector; it is read from the shared fielder state,
        // so it must be set before the call.
        Fielder_fielders.iThrowTargetBase = static_cast<uint8_t>(c.iBase);
        pc->pfielder->boolLeftHanded = c.boolLeft;
        EXPECT_EQ(Fielder_SelectThrowAnim(pc, &anywhere), c.iAnim) << c.iBase << c.boolLeft;
    }
    // This fixture's SetUp resets only the shortstop's hand, so the catcher's is put back here.
    pc->pfielder->boolLeftHanded = 0;
}

TEST_F(FielderThrowTest, AThrowStartsPublishesAndLeavesOnItsThrowFrame)
{
    Runner(PLAYER_ROLE_RUNNERONFIRST, 1.3f, CHAR_STATE_BASERUN);
    Char_StartMotion(m_p->pcharacter, Mot_motion_F_WBallLoop);
    Player_GiveBallToPlayer(PLAYER_ROLE_SHORTSTOP, &Ball_ballGame);
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_SHORTSTOP);
    // Seeded with a real base so that the later check for BASE_NULL proves the throw cleared it.
    tAiData.iCachedThrowBase = BASE_SECOND;
    // Drops events raised by the setup, so the count of one below belongs to this throw alone.
    s_events.clear();
    Fielder_StartThrow2(m_p, BASE_FIRST, nullptr);
    // Asked again after the start, the selector must still name the animation now playing; the
    // result also serves as the reference for the event and the throw mark.
    const int iAnim = Fielder_SelectThrowAnim(m_p, &Base_avectorBasePositions[BASE_FIRST]);
    EXPECT_NE(iAnim, 0);
    // Only the low 12 bits are compared with the animation's index.
    EXPECT_EQ(m_p->pcharacter->eAnim & 0xFFF, iAnim);
    EXPECT_EQ(m_p->pcharacter->iState, CHAR_STATE_THROW);
    EXPECT_EQ(Fielder_GetState(m_p), FIELDER_STATE_THROW);
    EXPECT_EQ(Fielder_fielders.iThrowTargetBase, BASE_FIRST);
    EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, PLAYER_ROLE_NULL);
    ASSERT_EQ(Of(EVENT_TYPE_throw).size(), 1u);
    EXPECT_EQ(Of(EVENT_TYPE_throw)[0].i1, BASE_FIRST);
    EXPECT_EQ(Of(EVENT_TYPE_throw)[0].i2, iAnim);

    // The ball leaves on the throw's THROW mark, at the bag 3 ft up.
    const float fThrow = SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(
        static_cast<Motion_eAnim>(iAnim), SpecialFrames_THROW);
    ASSERT_GT(fThrow, 0.0f);
    // The mark is in animation time, so playback speed shortens the wait: a mark at 0.5 s played
    // at speed 1.25 is due after 60 * 0.5 / 1.25 = 24 frames.
    const float fSpeed = AnimSeq_pGetActiveCtrl(&m_p->pcharacter->body.anim.animseq)->speed;
    int iFrames = 0;
    // One update runs before the animation advances, so iFrames counts the advances made before
    // release. The limit of 300 ends the loop if the ball never leaves.
    for (Fielder_Update(m_p); m_p->pball != nullptr && iFrames < 300; ++iFrames)
    {
        Char_TopOfFrameInit(m_p->pcharacter);
        Char_AnimationUpdate(m_p->pcharacter, GAME_FRAME_TIME, 1);
        Fielder_Update(m_p);
    }
    EXPECT_NEAR(static_cast<float>(iFrames), 60.0f * fThrow / fSpeed, 1.5f);
    EXPECT_EQ(m_p->pball, nullptr);
    EXPECT_EQ(Ball_ballGame.eState, BALL_STATE_INAIR);
    // The ball still names its thrower after release, although his own ball pointer is already
    // null.
    EXPECT_EQ(Ball_ballGame.pplayer, m_p);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_THROWN);
    EXPECT_EQ(tAiData.iCachedThrowBase, BASE_NULL);
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    EXPECT_FLOAT_EQ(Fielder_fielders.vectorThrowTarget.fX, first.fX);
    EXPECT_FLOAT_EQ(Fielder_fielders.vectorThrowTarget.fY, first.fY);
    EXPECT_FLOAT_EQ(Fielder_fielders.vectorThrowTarget.fZ, 3.0f);
    EXPECT_GT(Ball_ballGame.fXYSpeed, 50.0f);

    // Bases outside first to home are refused.
    Player_GiveBallToPlayer(PLAYER_ROLE_SHORTSTOP, &Ball_ballGame);
    // Back in the fielding state first, so that a refused throw shows as no change of state.
    Char_ChangeState(m_p->pcharacter, CHAR_STATE_FIELD);
    Fielder_StartThrow2(m_p, BASE_DUGOUT, nullptr);
    EXPECT_EQ(m_p->pcharacter->iState, CHAR_STATE_FIELD);
}

TEST_F(FielderThrowTest, AnAnimationWithItsOwnThrowFrameContinuesToIt)
{
    // A delivery carries a throw frame: started as a throw it is not replaced, and the ball
    // stays in the hand until that frame.
    Char_StartAnim(m_p->pcharacter, Mot_anim_pwovertop);
    Player_GiveBallToPlayer(PLAYER_ROLE_SHORTSTOP, &Ball_ballGame);
    // Read before the throw starts, as the reference for the release frame.
    const float fThrow =
        Char_fSpecialFramesGetTimeToNextChange(m_p->pcharacter, SpecialFrames_THROW);
    // More than 0.1 s is over 6 frames, well beyond the 1.5-frame tolerance below, so a ball let
    // go at once would fail.
    ASSERT_GT(fThrow, 0.1f);
    // An unchanged call count shows that starting the throw set no new animation.
    const int iCalls = CharAnim_iSetAnimCalls;
    Fielder_StartThrow2(m_p, BASE_SECOND, nullptr);
    EXPECT_EQ(CharAnim_iSetAnimCalls, iCalls);
    EXPECT_EQ(m_p->pcharacter->iState, CHAR_STATE_THROW);
    int iReleased = -1;
    for (int iFrame = 0; iFrame < 300 && iReleased < 0; ++iFrame)
    {
        // The fielder updates before the characters advance, so iFrame equals the number of
        // advances already made: a mark 0.5 s away is due at about frame 30.
        Game_UpdateTopOfFrameInitAnimation();
        Fielder_Update(m_p);
        if (m_p->pball == nullptr)
        {
            iReleased = iFrame;
        }
        Char_UpdateCharacters(GAME_FRAME_TIME);
    }
    EXPECT_NEAR(iReleased, fThrow * 60.0f, 1.5f);
}

TEST_F(FielderThrowTest, ThrowsBeyondTheArmAreBroughtIn)
{
    const Vector3_tVector from = {0.0f, 0.0f, 6.0f};
    struct
    {
        // A target beyond reach comes in to the smaller of 70 % of its distance and the reach.
        // With reach 185, 250 ft gives 175, while 300 ft would give 210 and is held to 185. At
        // exactly 185 ft nothing changes.
        float fFeet, fArm, fOut;
    } const acase[] = {
        {250.0f, 0.5f, 175.0f},  // reach 185 ft: 70 % of the distance
        {300.0f, 0.5f, 185.0f},  // the reach itself
        {185.0f, 0.5f, 185.0f},  // within reach: unchanged
        {300.0f, 1.0f, 200.0f},  // reach 200 ft
    };
    for (const auto& c : acase)
    {
        // The factors 0.6 and 0.8 make the horizontal distance equal fFeet: 250 ft is (150, 200),
        // brought in to (105, 140).
        Vector3_tVector target = {c.fFeet * 0.6f, c.fFeet * 0.8f, 3.0f};
        _AdjustThrowTargetForLongThrows(&from, &target, 170.0f + 30.0f * c.fArm);
        EXPECT_NEAR(std::hypot(target.fX, target.fY), c.fOut, 0.01f) << c.fFeet;
        // The shortening must keep the direction of the throw, and the target's height as well.
        EXPECT_NEAR(target.fY / target.fX, 0.8f / 0.6f, 1e-4f);
        EXPECT_EQ(target.fZ, 3.0f);
    }
}
}  // namespace
