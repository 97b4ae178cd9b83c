// Tags, the plate collision and the double-play pivot: who can be tagged, the tag table with its
// wrap-round and left-handed mirrors, the end of a tag, recoveries and relay throws found by
// name, the catcher's collision decision and block, the pivot's break-out and its run rates.

#include <cmath>
#include <string>

#include "src/anim/CharAnim.h"
#include "src/anim/Motion.h"
#include "tests/fielding/CoverTestKit.h"

namespace
{
using FielderCoverTagTest = CoverTest;

// Returns the name as a std::string so that the tests can match prefixes and build a partner's
// name. A selector's 0 for "none" is looked up as animation 0, so a selector that finds nothing
// shows up as a wrong name.
std::string Name(int iAnim)
{
    return Motion_GetAnimName(static_cast<Motion_eAnim>(iAnim));
}

// One runner is taken through all the cases and the answer is read from the timer, which is how
// _CheckForTagPlay reports a tag. The rows after the first two each spoil one condition of the
// stealing case, so a failing row points at the condition that broke.
TEST_F(FielderCoverTagTest, OnlyARunnerCloseToTheBaseAndStillRunningOffersATag)
{
    Player_tPlayer* p = Cover(PLAYER_ROLE_THIRDBASE, BASE_THIRD, Base_avectorBasePositions[3]);
    FielderCover_tCover& cover = p->pfielder->cover;
    Player_tPlayer* prunner = Runner(PLAYER_ROLE_RUNNERONSECOND, 2.5f, CHAR_STATE_BASERUN);
    BaseRunner_tBaseRunner* r = prunner->pbaserunner;
    struct
    {
        const char* pszName;
        // The whole part is the base last passed and the fraction the share of the 90 ft to the
        // next one: 2.655 leaves 0.345 x 90 = 31 ft to third, while 3.2 is 18 ft beyond it.
        float fLocation;  // 2.78: 20 ft from third
        uint8_t eHeading, eOnBase, eForced;
        int bOut;
        Baserunner_eState eState;
        bool bTag;
        FielderCover_eBaseSide eSide;
    } const acase[] = {
        {"20 ft off, stealing", 2.78f, BASE_THIRD, BASE_NULL, BASE_NULL, 0, BASERUNNER_STATE_RUN,
         true, FIELDERCOVER_BASESIDE_STEALING},
        {"going back to third", 3.2f, BASE_THIRD, BASE_NULL, BASE_NULL, 0, BASERUNNER_STATE_RUN,
         true, FIELDERCOVER_BASESIDE_TAGGINGUP},
        {"31 ft off", 2.655f, BASE_THIRD, BASE_NULL, BASE_NULL, 0, BASERUNNER_STATE_RUN, false,
         FIELDERCOVER_BASESIDE_STEALING},
        {"on the bag", 2.99f, BASE_THIRD, BASE_THIRD, BASE_NULL, 0, BASERUNNER_STATE_RUN, false,
         FIELDERCOVER_BASESIDE_STEALING},
        {"forced there", 2.78f, BASE_THIRD, BASE_NULL, BASE_THIRD, 0, BASERUNNER_STATE_RUN, false,
         FIELDERCOVER_BASESIDE_STEALING},
        {"out", 2.78f, BASE_THIRD, BASE_NULL, BASE_NULL, 1, BASERUNNER_STATE_RUN, false,
         FIELDERCOVER_BASESIDE_STEALING},
        {"holding", 2.78f, BASE_THIRD, BASE_NULL, BASE_NULL, 0, BASERUNNER_STATE_HOLD, false,
         FIELDERCOVER_BASESIDE_STEALING},
        {"heading elsewhere", 2.78f, BASE_HOME, BASE_NULL, BASE_NULL, 0, BASERUNNER_STATE_RUN,
         false, FIELDERCOVER_BASESIDE_STEALING},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        // The leg the runner is on: 2.78 gives second to third with t = 0.78, and 3.2 gives third
        // to home with t = 0.2, so index 4 is read as the end of the last leg.
        const int iBase = c.fLocation >= 3.0f ? 3 : 2;
        const Vector3_tVector& a = Base_avectorBasePositions[iBase];
        const Vector3_tVector& b = Base_avectorBasePositions[iBase + 1];
        const float t = c.fLocation - static_cast<float>(iBase);
        const Vector3_tVector at = {a.fX + (b.fX - a.fX) * t, a.fY + (b.fY - a.fY) * t, 0.0f};
        // The body is moved to the same spot as the path location set next. The two must agree, or
        // a case would describe a runner in two places at once.
        Char_AdjustPosition(prunner->pcharacter, &at);
        r->fBasePathLocation = c.fLocation;
        r->ePreviousBase = static_cast<Base_enumBase>(iBase);
        r->eHeadingBase = static_cast<Base_enumBase>(c.eHeading);
        r->eOnBase = static_cast<Base_enumBase>(c.eOnBase);
        r->eForcedBase = static_cast<Base_enumBase>(c.eForced);
        r->boolOut = c.bOut;
        r->eState = c.eState;
        // State and timer are put back for every case, otherwise the window opened by one row
        // would still be running in the next.
        cover.eState = FIELDERCOVER_STATE_READY;
        cover.fPotentialTagTimer = 0.0f;
        _CheckForTagPlay(p);
        // A tag opens the window at its full 0.75 s. With no tag a timer that starts at 0 stays
        // there, so the count does not go below zero.
        EXPECT_FLOAT_EQ(cover.fPotentialTagTimer, c.bTag ? 0.75f : 0.0f);
        if (c.bTag)
        {
            EXPECT_EQ(cover.esidePotentialTag, c.eSide);
        }
    }
    // Without a runner the window runs down, and closes at once when the defence plays on.
    cover.fPotentialTagTimer = 0.5f;
    // The last row left the runner heading home, so nothing renews the window here and one call
    // takes off a single frame of 1/60 s.
    _CheckForTagPlay(p);
    EXPECT_NEAR(cover.fPotentialTagTimer, 0.5f - 1.0f / 60.0f, 1e-6f);
    // He covers third, so a throw planned for home means that the play has moved on from his base.
    tAiData.iCachedThrowBase = BASE_HOME;
    _CheckForTagPlay(p);
    EXPECT_FLOAT_EQ(cover.fPotentialTagTimer, 0.0f);
    // Nor is any tag watched after an off-line throw.
    tAiData.iCachedThrowBase = BASE_NULL;
    // The check before emptied the timer. It has to be running again for the drop to zero to show
    // anything.
    cover.fPotentialTagTimer = 0.5f;
    Fielder_fielders.boolOfflineThrow = 1;
    _CheckForTagPlay(p);
    EXPECT_FLOAT_EQ(cover.fPotentialTagTimer, 0.0f);
}

// The table is indexed by his facing less the corner's own facing, in steps of 45 degrees taken
// round to 0 to 7. Facing 225 is direction 5, and 5 - 3 = 2 picks the 90 degree tag; facing 45
// gives -2, which becomes 6, the "n90" one.
TEST_F(FielderCoverTagTest, TheTagTableWrapsTheRelativeFacingAndMirrorsForALeftHander)
{
    // First base's INFIELD corner faces 135 degrees (direction 3).
    Player_tPlayer* p = Cover(PLAYER_ROLE_FIRSTBASE, BASE_FIRST, Base_avectorBasePositions[1]);
    FielderCover_tCover& cover = p->pfielder->cover;
    cover.eLocation = FIELDERCOVER_LOCATION_INFIELD;
    // The window must be open for any tag to be picked, as the last check of this test shows.
    cover.fPotentialTagTimer = 0.5f;
    struct
    {
        FielderCover_eDirection eDirection;
        FielderCover_eBaseSide eSide;
        int boolLeft;
        int iAnim;
    } const acase[] = {
        {FIELDERCOVER_DIRECTION_135, FIELDERCOVER_BASESIDE_STEALING, 0, Mot_anim_fbwfctagshortl0},
        {FIELDERCOVER_DIRECTION_135, FIELDERCOVER_BASESIDE_TAGGINGUP, 0, Mot_anim_fbwfctagshortr0},
        {FIELDERCOVER_DIRECTION_225, FIELDERCOVER_BASESIDE_STEALING, 0, Mot_anim_fbwfctagshortl90},
        // 0 - 3 is -3: taken round to 5, which has no tag; 1 - 3 gives 6, 2 - 3 gives 7.
        {FIELDERCOVER_DIRECTION_0, FIELDERCOVER_BASESIDE_STEALING, 0, 0},
        {FIELDERCOVER_DIRECTION_45, FIELDERCOVER_BASESIDE_STEALING, 0, Mot_anim_fbwfctagshortln90},
        {FIELDERCOVER_DIRECTION_90, FIELDERCOVER_BASESIDE_TAGGINGUP, 0, Mot_anim_fbwfctagshortrn45},
        // A left-hander plays the mirror: sides swapped, angle negated.
        {FIELDERCOVER_DIRECTION_45, FIELDERCOVER_BASESIDE_STEALING, 1, Mot_anim_fbwfctagshortr90},
        {FIELDERCOVER_DIRECTION_135, FIELDERCOVER_BASESIDE_STEALING, 1, Mot_anim_fbwfctagshortr0},
        {FIELDERCOVER_DIRECTION_90, FIELDERCOVER_BASESIDE_TAGGINGUP, 1, Mot_anim_fbwfctagshortl45},
    };
    for (const auto& c : acase)
    {
        cover.eDirection = c.eDirection;
        cover.esidePotentialTag = c.eSide;
        p->pfielder->boolLeftHanded = c.boolLeft;
        EXPECT_EQ(_SelectTagAnim(p), c.iAnim) << c.eDirection << " " << c.eSide << c.boolLeft;
    }
    cover.fPotentialTagTimer = 0.0f;
    // Facing and side still fit the last row, which did have a tag, so the 0 comes from the closed
    // window alone.
    EXPECT_EQ(_SelectTagAnim(p), 0);
}

// Partners are checked by walking the whole animation list by name. A newly added tag or gather
// therefore fails here until it has its partner and the expected count is raised.
TEST_F(FielderCoverTagTest, RecoveriesAndRelayThrowsAreTheNamedPartners)
{
    // Every tag the table or its mirrors can give recovers with its "_r" animation.
    int iTags = 0;
    for (int iAnim = 0; iAnim < Motion_kAnims; ++iAnim)
    {
        const std::string name = Name(iAnim);
        // A search anchored at position 0 is a "starts with" test. Names containing "_r" are
        // recoveries themselves and have no further recovery.
        if (name.rfind("fbwfctag", 0) == 0 && name.find("_r") == std::string::npos)
        {
            ++iTags;
            EXPECT_EQ(Name(_SelectTagRecoverAnim(iAnim)), name + "_r");
        }
    }
    // The count keeps the loop from passing on an empty or shortened list.
    EXPECT_EQ(iTags, 20);
    EXPECT_EQ(_SelectTagRecoverAnim(Mot_anim_fbcoverbaseloop), 0);

    // Each of the 30 gathers at second relays with its "ffedb" throw when aimed at first.
    Player_tPlayer* p = Cover(PLAYER_ROLE_SECONDBASE, BASE_SECOND, Base_avectorBasePositions[2]);
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    // The two points lie about 17 ft (12 and 12) and 21 ft (15 and 15) from first along the
    // ground, one on each side of the distance at which a throw still counts as aimed at first.
    const Vector3_tVector nearFirst = {first.fX + 12.0f, first.fY + 12.0f, 4.0f};
    const Vector3_tVector farFromFirst = {first.fX + 15.0f, first.fY + 15.0f, 4.0f};
    int iGathers = 0;
    for (int iAnim = 0; iAnim < Motion_kAnims; ++iAnim)
    {
        const std::string name = Name(iAnim);
        if (name.rfind("fffdb", 0) != 0)
        {
            continue;
        }
        ++iGathers;
        // The selector takes no animation; it goes by the one the character is playing, so each
        // gather has to be started first.
        Char_StartAnim(p->pcharacter, static_cast<Motion_eAnim>(iAnim));
        // The five letters "fffdb" are replaced by "ffedb" and the rest of the name, which tells
        // the gathers apart, is kept.
        EXPECT_EQ(Name(FielderCover_SelectDPThrowAnim(p, &nearFirst)), "ffedb" + name.substr(5));
        EXPECT_EQ(FielderCover_SelectDPThrowAnim(p, &farFromFirst), 0) << name;
    }
    EXPECT_EQ(iGathers, 30);
    Char_StartAnim(p->pcharacter, Mot_anim_fjjogcycle);
    EXPECT_EQ(FielderCover_SelectDPThrowAnim(p, &nearFirst), 0);
}

// There are two ways out of a tag. A change of side ends it at once, even in mid-animation with
// time left on both timers; otherwise the animation must be finished and both timers used up.
TEST_F(FielderCoverTagTest, ATagEndsWhenTheRunnerTurnsRoundOrTheTimersRunOut)
{
    Player_tPlayer* p = Cover(PLAYER_ROLE_SECONDBASE, BASE_SECOND, Base_avectorBasePositions[2]);
    FielderCover_tCover& cover = p->pfielder->cover;
    struct
    {
        const char* pszName;
        FielderCover_eBaseSide eNow;
        // A held time of 0.01 s is less than one frame (0.0167 s), so a single update uses it up,
        // while 0.1 s outlasts it.
        float fPotential, fHeld;
        bool bFinished;
        bool bEnds;
    } const acase[] = {
        {"still playing", FIELDERCOVER_BASESIDE_STEALING, 0.0f, 0.0f, false, false},
        {"runner turned round", FIELDERCOVER_BASESIDE_TAGGINGUP, 0.5f, 0.25f, false, true},
        {"held after the tag", FIELDERCOVER_BASESIDE_STEALING, 0.0f, 0.1f, true, false},
        {"both timers out", FIELDERCOVER_BASESIDE_STEALING, 0.0f, 0.01f, true, true},
        {"a runner still coming", FIELDERCOVER_BASESIDE_STEALING, 0.5f, 0.0f, true, false},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        Char_StartAnim(p->pcharacter, Mot_anim_fbwfctagshortl0);
        if (c.bFinished)
        {
            // Unit time runs from 0 to 1 over the animation, so 1 puts it at its end without
            // playing it.
            Char_SetAnimUnitTime(p->pcharacter, 1.0f);
        }
        ASSERT_EQ(Char_AnimIsFinished(p->pcharacter) != 0, c.bFinished);
        cover.eState = FIELDERCOVER_STATE_TAG;
        // The side the tag was started for. _UpdateTag compares it with the side seen now, and a
        // difference means that the runner has turned round.
        cover.esideTagHeld = FIELDERCOVER_BASESIDE_STEALING;
        cover.esidePotentialTag = c.eNow;
        cover.fPotentialTagTimer = c.fPotential;
        cover.fTagHeldTimer = c.fHeld;
        _UpdateTag(p);
        EXPECT_EQ(cover.eState, c.bEnds ? FIELDERCOVER_STATE_TAGRECOVER : FIELDERCOVER_STATE_TAG);
        if (c.bEnds)
        {
            EXPECT_EQ(p->pcharacter->eAnim, Mot_anim_fbwfctagshortl0_r);
        }
    }
}

// The first two rows meet all the conditions and the later ones each break one. The block
// animations are checked apart from the decision, since they depend only on facing, hand and a
// recorded runner.
TEST_F(FielderCoverTagTest, TheCatcherCollidesOnlyRightHandedFacingThePathWithTheBallAlmostThere)
{
    Player_tPlayer* pc = Cover(PLAYER_ROLE_CATCHER, BASE_HOME, {1.0f, 1.0f, 0.0f});
    FielderCover_tCover& cover = pc->pfielder->cover;
    struct
    {
        const char* pszName;
        int boolLeft;
        FielderCover_eDirection eDirection;
        FielderCover_eState eState;
        // Distance over speed gives the time to the plate: 20 ft at 100 ft/s is 0.2 s, 50 ft is
        // 0.5 s and too late. A speed of 0 gives no arrival at all and must count as no collision.
        float fBallFeet, fBallSpeed;
        int bOffline, iSelected;
        int bCollides;
    } const acase[] = {
        {"waiting, facing 45, 0.2 s away", 0, FIELDERCOVER_DIRECTION_45,
         FIELDERCOVER_STATE_WAITFORCATCH, 20, 100, 0, PLAYER_ROLE_NULL, 1},
        {"catching, facing 90", 0, FIELDERCOVER_DIRECTION_90, FIELDERCOVER_STATE_CATCH, 20, 100, 0,
         PLAYER_ROLE_NULL, 1},
        {"left-handed", 1, FIELDERCOVER_DIRECTION_45, FIELDERCOVER_STATE_WAITFORCATCH, 20, 100, 0,
         PLAYER_ROLE_NULL, 0},
        {"facing 0", 0, FIELDERCOVER_DIRECTION_0, FIELDERCOVER_STATE_WAITFORCATCH, 20, 100, 0,
         PLAYER_ROLE_NULL, 0},
        {"ball 0.5 s away", 0, FIELDERCOVER_DIRECTION_45, FIELDERCOVER_STATE_WAITFORCATCH, 50, 100,
         0, PLAYER_ROLE_NULL, 0},
        {"ball not moving", 0, FIELDERCOVER_DIRECTION_45, FIELDERCOVER_STATE_WAITFORCATCH, 20, 0, 0,
         PLAYER_ROLE_NULL, 0},
        {"off-line throw", 0, FIELDERCOVER_DIRECTION_45, FIELDERCOVER_STATE_WAITFORCATCH, 20, 100,
         1, PLAYER_ROLE_NULL, 0},
        {"user-controlled", 0, FIELDERCOVER_DIRECTION_45, FIELDERCOVER_STATE_WAITFORCATCH, 20, 100,
         0, PLAYER_ROLE_CATCHER, 0},
        {"still ready", 0, FIELDERCOVER_DIRECTION_45, FIELDERCOVER_STATE_READY, 20, 100, 0,
         PLAYER_ROLE_NULL, 0},
    };
    Game_game.iState = GAME_STATE_THROWN;
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        pc->pfielder->boolLeftHanded = c.boolLeft;
        cover.eBase = BASE_HOME;
        cover.eLocation = FIELDERCOVER_LOCATION_INFIELD;
        cover.eDirection = c.eDirection;
        cover.eState = c.eState;
        Fielder_fielders.boolOfflineThrow = c.bOffline;
        Fielder_fielders.iSelectedFielderRole = static_cast<int8_t>(c.iSelected);
        // The ball is on the 45 degree line and moves back down it toward the plate; 0.7071 splits
        // distance and speed evenly between x and y.
        Ball({c.fBallFeet * 0.7071f, c.fBallFeet * 0.7071f, 5.0f},
             {-c.fBallSpeed * 0.7071f, -c.fBallSpeed * 0.7071f, 0.0f});
        EXPECT_EQ(FielderCover_DecideCatcherCollision(), c.bCollides);
    }
    // Facing 0 has no collision decision but does have a block for a recorded runner.
    Player_tPlayer* prunner = Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.9f, CHAR_STATE_BASERUN);
    struct
    {
        // A left-hander gets the mirror, as with the tags: the side letter changes and the angle
        // changes sign, so "rn45" at facing 0 becomes "l45", and "r45" at facing 90 becomes
        // "ln45".
        int boolLeft;
        FielderCover_eDirection eDirection;
        int iAnim;
    } const ablock[] = {
        {0, FIELDERCOVER_DIRECTION_0, Mot_anim_fbcbtoblockrn45},
        {0, FIELDERCOVER_DIRECTION_45, Mot_anim_fbcbtoblockplater0},
        {0, FIELDERCOVER_DIRECTION_90, Mot_anim_fbcbtoblockplater45},
        {1, FIELDERCOVER_DIRECTION_0, Mot_anim_fbcbtoblockplatel45},
        {1, FIELDERCOVER_DIRECTION_45, Mot_anim_fbcbtoblockplatel0},
        {1, FIELDERCOVER_DIRECTION_90, Mot_anim_fbcbtoblockln45},
        {0, FIELDERCOVER_DIRECTION_135, 0},
    };
    cover.pplayerCollisionBaseRunner = prunner;
    for (const auto& b : ablock)
    {
        pc->pfielder->boolLeftHanded = b.boolLeft;
        cover.eDirection = b.eDirection;
        EXPECT_EQ(_SelectCollisionAnim(pc), b.iAnim) << b.boolLeft << b.eDirection;
    }
    cover.pplayerCollisionBaseRunner = nullptr;
    EXPECT_EQ(_SelectCollisionAnim(pc), 0);
}

// Sets up a live double play: a runner off first, the batter running and not out, and a ground
// ball hit this instant. The tests then change one part of it at a time.
class FielderCoverPivotTest : public CoverTest
{
protected:
    void SetUp() override
    {
        CoverTest::SetUp();
        Runner(PLAYER_ROLE_RUNNERONFIRST, 1.3f, CHAR_STATE_BASERUN);
        Char_ChangeState(Player_applayer[PLAYER_ROLE_BATTER]->pcharacter, CHAR_STATE_BASERUN);
        Player_applayer[PLAYER_ROLE_BATTER]->pbaserunner->boolOut = 0;
        Game_game.iState = GAME_STATE_HITONGROUND;
        // No time has passed since the hit, so the time limit on the pivot cannot end it before a
        // test moves this back.
        Ball_ballGame.fHitTime = Game_game.fGameTime;
        Ball({60.0f, 60.0f, 0.0f}, {-30.0f, 0.0f, 0.0f});
        m_p = Cover(PLAYER_ROLE_SECONDBASE, BASE_SECOND, From(BASE_SECOND, 40.0f, -45.0f));
    }
    Player_tPlayer* m_p = nullptr;
};

// Each row asks the break-out question directly and then through FielderCover_Update, which must
// drop the cover state to null on a yes and leave a waiting pivot alone on a no.
TEST_F(FielderCoverPivotTest, ThePivotStartsInADoublePlayAndIsGivenUpLater)
{
    ASSERT_EQ(FielderAI_IsDoublePlaySituation(), 1);
    FielderCover_Update(m_p);
    EXPECT_EQ(m_p->pfielder->cover.eState, FIELDERCOVER_STATE_DPMOVE);
    EXPECT_EQ(FielderCover_IsTimeToBreakoutOfDoublePlayMode(), 0);
    struct
    {
        const char* pszName;
        Game_enumState eState;
        // The limit is reached at 3.5 s exactly. It does not hold once the ball is on its way to
        // second: that row is 5 s after the hit and the pivot stays.
        float fSinceHit;
        float fBallFeet;
        int iThrowBase;
        int bOut;
        int bBreak;
    } const acase[] = {
        {"3.4 s after the hit", GAME_STATE_HITONGROUND, 3.4f, 80, BASE_NULL, 0, 0},
        {"3.5 s", GAME_STATE_HITONGROUND, 3.5f, 80, BASE_NULL, 0, 1},
        {"ball 150 ft out", GAME_STATE_FIELDED, 1.0f, 150.1f, BASE_NULL, 0, 1},
        {"thrown to second", GAME_STATE_THROWN, 5.0f, 80, BASE_SECOND, 0, 0},
        {"thrown elsewhere", GAME_STATE_THROWN, 1.0f, 80, BASE_FIRST, 0, 1},
        {"batter-runner out", GAME_STATE_HITONGROUND, 1.0f, 80, BASE_NULL, 1, 1},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        Game_game.iState = c.eState;
        Ball_ballGame.fHitTime = Game_game.fGameTime - c.fSinceHit;
        // 0.7071 is a little under the true factor, so 150 would come out at 149.999 ft; 150.1 is
        // used to land just beyond the limit.
        Ball({c.fBallFeet * 0.7071f, c.fBallFeet * 0.7071f, 0.0f}, {});
        Fielder_fielders.iThrowTargetBase = static_cast<uint8_t>(c.iThrowBase);
        Player_applayer[PLAYER_ROLE_BATTER]->pbaserunner->boolOut = c.bOut;
        EXPECT_EQ(FielderCover_IsTimeToBreakoutOfDoublePlayMode(), c.bBreak);
        // Set again for each row, because a break-out in the row before leaves the state at null.
        m_p->pfielder->cover.eState = FIELDERCOVER_STATE_DPWAIT;
        FielderCover_Update(m_p);
        EXPECT_EQ(m_p->pfielder->cover.eState,
                  c.bBreak ? FIELDERCOVER_STATE_NULL : FIELDERCOVER_STATE_DPWAIT);
    }
}

// The speed wanted is the distance left over the time left less 0.18 s. It picks the running
// cycle, and the rate is that speed over the cycle's own speed, held between 0.5 and 1.25.
TEST_F(FielderCoverPivotTest, RelayRunRatesAreClampedToHalfAndOneAndAQuarter)
{
    Vector3_tVector target;
    // The spot is 4.265 ft along each axis from second, about 6 ft from the base.
    _GetDPMoveTarget(m_p, &target);
    EXPECT_FLOAT_EQ(target.fX, Base_avectorBasePositions[BASE_SECOND].fX + 4.265f);
    EXPECT_FLOAT_EQ(target.fY, Base_avectorBasePositions[BASE_SECOND].fY - 4.265f);
    // 10 ft short of his spot, running the jog cycle.
    const Vector3_tVector at = {target.fX + 10.0f, target.fY, 0.0f};
    struct
    {
        int iBallFrames;  // until the ball is at second
        int iAnim;
        // Worked through for 60 frames: 10 ft in 0.82 s is 12.2 ft/s, which the 10.4 ft/s jog
        // covers at 1.17. At 42 frames it is 19.2 ft/s, for the fast jog at 1.07. The first row
        // would need 0.1 and is raised to 0.5.
        float fRate;
    } const acase[] = {
        {600, Mot_anim_fjjogcycle, 0.5f},  // 1 ft/s wanted
        {60, Mot_anim_fjjogcycle, 10.0f / (1.0f - 0.18f) / 10.4f},
        {42, Mot_anim_fjjogcycle_fast, 10.0f / (0.7f - 0.18f) / 17.9f},
        {26, Mot_anim_fnruncyclefast, 1.25f},  // 39 ft/s wanted
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.iBallFrames);
        // Every row starts from the same 10 ft, facing the spot along -x, since the distance left
        // enters the speed.
        Char_Reposition(m_p->pcharacter, at.fX, at.fY, 0.0f, 3.1415927f);
        Char_StartAnim(m_p->pcharacter, Mot_anim_fjjogcycle);
        m_p->pfielder->cover.eState = FIELDERCOVER_STATE_DPMOVE;
        tAiData.iBallTimeToBase[BASE_SECOND] = c.iBallFrames;
        _UpdateDPMove(m_p);
        EXPECT_EQ(m_p->pcharacter->eAnim, c.iAnim);
        // The rate is read from the controller that is playing, after _UpdateDPMove may have
        // changed the animation.
        _ANIMCTRL* pctrl = AnimSeq_pGetActiveCtrl(&m_p->pcharacter->body.anim.animseq);
        EXPECT_NEAR(pctrl->speed, c.fRate, 1e-4f);
    }
    // A thrown ball that does not move never arrives: the slowest rate.
    Game_game.iState = GAME_STATE_THROWN;
    // With the throw aimed at second the arrival is judged from the ball's own motion. The 26
    // frames left in iBallTimeToBase by the last row would call for the fast run at 1.25 instead.
    Fielder_fielders.iThrowTargetBase = BASE_SECOND;
    Ball({20.0f, 20.0f, 5.0f}, {});
    Char_Reposition(m_p->pcharacter, at.fX, at.fY, 0.0f, 3.1415927f);
    // He starts in the fast jog so that the drop to the plain jog is a change the check can see.
    Char_StartAnim(m_p->pcharacter, Mot_anim_fjjogcycle_fast);
    _UpdateDPMove(m_p);
    EXPECT_EQ(m_p->pcharacter->eAnim, Mot_anim_fjjogcycle);
    EXPECT_NEAR(AnimSeq_pGetActiveCtrl(&m_p->pcharacter->body.anim.animseq)->speed, 0.5f, 1e-4f);
}
}  // namespace
