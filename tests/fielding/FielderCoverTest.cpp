// The base-cover state machine: stand points on and off the bag, arrival, the hand-over of a
// cover man who holds the ball, the catch at the base with its fallbacks, the hysteresis of the
// side of the bag and the facing, and the queries other fielding parts ask.

#include <cmath>

#include "src/anim/CharAnim.h"
#include "tests/fielding/CoverTestKit.h"

namespace
{
constexpr float kDeg = 3.1415927f / 180.0f;

// Each test starts with the first baseman covering first, with the base's own coordinates as his
// position, so a test that needs him settled on his stand point has to move him there itself.
class FielderCoverTest : public CoverTest
{
protected:
    void SetUp() override
    {
        CoverTest::SetUp();
        m_p = Cover(PLAYER_ROLE_FIRSTBASE, BASE_FIRST, Base_avectorBasePositions[BASE_FIRST]);
    }
    // The point follows boolStandOnBase and eLocation, so a test has to set both before this call.
    // The direction is in radians, and he is always put at ground height.
    void StandOnHisPoint(float fDirection = 0.0f)
    {
        Vector3_tVector stand;
        _GetStandPosition(m_p, &stand);
        Char_Reposition(m_p->pcharacter, stand.fX, stand.fY, 0.0f, fDirection);
    }
    // Hands out the live record, not a copy: a test writes a state here to drop him into the
    // middle of the sequence, and reads the result of the update from the same place.
    FielderCover_tCover& C()
    {
        return m_p->pfielder->cover;
    }
    Player_tPlayer* m_p = nullptr;
};

TEST_F(FielderCoverTest, TheStandPointIsOnTheBagOnAForceElseAStepOff)
{
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    Vector3_tVector stand;
    // The corner's signs are applied to each axis separately, so the stand point is farther from
    // the base than k itself: 0.6 on both axes is about 0.85 ft away, 1.75 on both is about 2.47
    // ft.
    for (int bOn : {1, 0})
    {
        C().boolStandOnBase = bOn;
        C().eLocation = FIELDERCOVER_LOCATION_INFIELD;  // the corner (-1, 1) from first
        _GetStandPosition(m_p, &stand);
        const float k = bOn ? 0.6f : 1.75f;
        EXPECT_FLOAT_EQ(stand.fX, first.fX - k);
        EXPECT_FLOAT_EQ(stand.fY, first.fY + k);
        EXPECT_FLOAT_EQ(stand.fZ, 0.0f);
    }

    // A force makes him stand on the bag, except from SET to PITCHCATCH.
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // A forced base counts only while its runner is running the bases, so the batter's character
    // state has to change as well as his eForcedBase. The force then stays in place for the whole
    // table, and the game state alone decides the answer.
    Char_ChangeState(pbatter->pcharacter, CHAR_STATE_BASERUN);
    pbatter->pbaserunner->eForcedBase = BASE_FIRST;
    struct
    {
        Game_enumState eState;
        int bOn;
    } const acase[] = {
        {GAME_STATE_SET, 0},     {GAME_STATE_PICKOFF, 0},    {GAME_STATE_DELIVER, 0},
        {GAME_STATE_PITCH, 0},   {GAME_STATE_PITCHCATCH, 0}, {GAME_STATE_HITONGROUND, 1},
        {GAME_STATE_FIELDED, 1}, {GAME_STATE_THROWN, 1},
    };
    for (const auto& c : acase)
    {
        Game_game.iState = c.eState;
        // Every row starts again far from the bag and in MOVE, because the update of the row
        // before may have moved him or changed his state.
        Char_Reposition(m_p->pcharacter, 60.0f, 30.0f, 0.0f, 0.0f);
        C().eState = FIELDERCOVER_STATE_MOVE;
        FielderCover_Update(m_p);
        EXPECT_EQ(C().boolStandOnBase, c.bOn) << c.eState;
    }
}

// The state he arrives in depends on where the throw is going. With the throw coming to first he
// skips the settling phase. With another target, or none, he goes through MOVEDECEL first.
TEST_F(FielderCoverTest, ArrivingHeIsReadyAtOnceOnlyForAThrowToHisBase)
{
    for (int iBase : {BASE_FIRST, BASE_SECOND, BASE_NULL})
    {
        C().eState = FIELDERCOVER_STATE_MOVE;
        StandOnHisPoint();
        Vector3_tVector at = m_p->pcharacter->vectorPosition;
        // Only x is shifted, so his distance from the point is exactly this offset.
        at.fX += 0.35f;  // within 0.4 ft
        Char_AdjustPosition(m_p->pcharacter, &at);
        Fielder_fielders.iThrowTargetBase = static_cast<uint8_t>(iBase);
        FielderCover_Update(m_p);
        if (iBase == BASE_FIRST)
        {
            EXPECT_EQ(C().eState, FIELDERCOVER_STATE_READY);
        }
        else
        {
            EXPECT_EQ(C().eState, FIELDERCOVER_STATE_MOVEDECEL) << iBase;
            // The fielder state is cleared on arrival, so the running states no longer move him
            // while he settles. The last check of this test is the counterpart: still far away, he
            // has a running state.
            EXPECT_EQ(Fielder_GetState(m_p), FIELDER_STATE_NULL);
        }
    }
    // Settling on the point: the offset shrinks to 30 % and changes sign each frame.
    C().eState = FIELDERCOVER_STATE_MOVEDECEL;
    Vector3_tVector stand;
    _GetStandPosition(m_p, &stand);
    const Vector3_tVector off = {stand.fX + 0.3f, stand.fY - 0.2f, 0.0f};
    Char_AdjustPosition(m_p->pcharacter, &off);
    FielderCover_Update(m_p);
    // The offset is multiplied by -0.3: 0.3 in x becomes -0.09 and -0.2 in y becomes +0.06, so he
    // ends up on the opposite side of the point on both axes.
    EXPECT_NEAR(m_p->pcharacter->vectorPosition.fX, stand.fX - 0.09f, 1e-4f);
    EXPECT_NEAR(m_p->pcharacter->vectorPosition.fY, stand.fY + 0.06f, 1e-4f);
    // Farther out he runs to the point.
    C().eState = FIELDERCOVER_STATE_MOVE;
    Char_Reposition(m_p->pcharacter, 60.0f, 30.0f, 0.0f, 0.0f);
    FielderCover_Update(m_p);
    EXPECT_EQ(C().eState, FIELDERCOVER_STATE_MOVE);
    EXPECT_NE(Fielder_GetState(m_p), FIELDER_STATE_NULL);
}

// Whatever cover state he is in, having the ball ends the cover job: the cover state goes to NULL,
// the fielder state to STOPPED, and he becomes the selected fielder, all within one update.
TEST_F(FielderCoverTest, ACoverManWhoHoldsTheBallIsSelectedAtOnce)
{
    struct
    {
        int iRole, iBase;
        FielderCover_eState eState;
    } const acase[] = {
        {PLAYER_ROLE_FIRSTBASE, BASE_FIRST, FIELDERCOVER_STATE_MOVE},
        {PLAYER_ROLE_FIRSTBASE, BASE_FIRST, FIELDERCOVER_STATE_MOVEDECEL},
        {PLAYER_ROLE_FIRSTBASE, BASE_FIRST, FIELDERCOVER_STATE_CHANGELOC},
        {PLAYER_ROLE_FIRSTBASE, BASE_FIRST, FIELDERCOVER_STATE_TURN},
        {PLAYER_ROLE_FIRSTBASE, BASE_FIRST, FIELDERCOVER_STATE_READY},
        {PLAYER_ROLE_FIRSTBASE, BASE_FIRST, FIELDERCOVER_STATE_TAGRECOVER},
        {PLAYER_ROLE_SECONDBASE, BASE_SECOND, FIELDERCOVER_STATE_DPMOVE},
        {PLAYER_ROLE_SHORTSTOP, BASE_SECOND, FIELDERCOVER_STATE_DPWAIT},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.eState);
        // He is placed 20 ft from the base, so the hand-over cannot depend on his having reached
        // the bag.
        Player_tPlayer* p = Cover(c.iRole, c.iBase, From(c.iBase, 20.0f, 200.0f));
        // Six rows in a row use the first baseman. Without clearing the selection, the check below
        // would pass on what the previous row left behind.
        Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_NULL);
        p->pfielder->cover.eState = c.eState;
        p->pball = &Ball_ballGame;
        FielderCover_Update(p);
        EXPECT_EQ(p->pfielder->cover.eState, FIELDERCOVER_STATE_NULL);
        EXPECT_EQ(Fielder_GetState(p), FIELDER_STATE_STOPPED);
        EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, c.iRole);
        // The last two rows put different men on second base. Taking the ball and the cover job
        // away after each row keeps a former holder or a second cover man out of the next one.
        p->pball = nullptr;
        Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_HOLD_POSITION);
    }
}

// Once the ball is no longer being thrown to his base, the wait has to end. Whether it ends in
// CATCH or in READY depends only on whether he already has the ball.
TEST_F(FielderCoverTest, ABallCaughtWithoutAThrowHereEndsTheWaitWithoutASearch)
{
    struct
    {
        const char* pszName;
        Game_enumState eState;
        int iThrowBase;
        bool bHolds;
        FielderCover_eState eAfter;
    } const acase[] = {
        {"thrown elsewhere, he has it", GAME_STATE_THROWN, BASE_SECOND, true,
         FIELDERCOVER_STATE_CATCH},
        {"loose ball, he has it", GAME_STATE_LOOSEBALL, BASE_FIRST, true, FIELDERCOVER_STATE_CATCH},
        {"thrown elsewhere, no ball: back to ready", GAME_STATE_THROWN, BASE_SECOND, false,
         FIELDERCOVER_STATE_READY},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        StandOnHisPoint(135.0f * kDeg);
        C().eDirection = FIELDERCOVER_DIRECTION_135;
        C().eState = FIELDERCOVER_STATE_WAITFORCATCH;
        Char_StartMotion(m_p->pcharacter, Mot_motion_F_CoverBaseToWFC);
        // Remembered because a man who already has the ball goes to CATCH without a catch
        // animation: the waiting animation runs on and boolCatch stays 0.
        const int iAnimBefore = m_p->pcharacter->eAnim;
        Game_game.iState = c.eState;
        Fielder_fielders.iThrowTargetBase = static_cast<uint8_t>(c.iThrowBase);
        // The ball far off, coming slowly: no catch search would start.
        Ball(From(BASE_FIRST, 120.0f, 135.0f, 5.0f), {-1.0f, 1.0f, 0.0f});
        m_p->pball = c.bHolds ? &Ball_ballGame : nullptr;
        FielderCover_Update(m_p);
        EXPECT_EQ(C().eState, c.eAfter);
        if (c.bHolds)
        {
            EXPECT_EQ(m_p->pcharacter->eAnim, iAnimBefore);
            EXPECT_EQ(m_p->pfielder->boolCatch, 0);
        }
        m_p->pball = nullptr;
    }
}

// When no regular catch is found but the ball is close, the motion he is waiting in picks the
// replacement. The two waiting motions each have their own catch animation. The plain cover loop
// has none, so he goes on waiting there.
TEST_F(FielderCoverTest, ABallNearlyOnHimIsTakenWithTheFallbackCatch)
{
    struct
    {
        Motion_eMotion eMotion;
        int iAnim;  // 0: he keeps waiting
    } const acase[] = {
        {Mot_motion_F_CoverBaseToWFC, Mot_anim_fbwfc_zone5_1},
        {Mot_motion_F_WOBallToCAB, Mot_anim_fncab_zone5_4},
        {Mot_motion_F_CoverBaseLoop, 0},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.eMotion);
        StandOnHisPoint(135.0f * kDeg);
        C().eDirection = FIELDERCOVER_DIRECTION_135;
        C().eState = FIELDERCOVER_STATE_WAITFORCATCH;
        // A row that ends in a catch leaves boolCatch at 1 and the fielder state at CATCH, so both
        // are put back before the next row.
        m_p->pfielder->boolCatch = 0;
        Fielder_ChangeState(m_p, FIELDER_STATE_STOPPED);
        Char_StartMotion(m_p->pcharacter, c.eMotion);
        Game_game.iState = GAME_STATE_THROWN;
        Fielder_fielders.iThrowTargetBase = BASE_FIRST;
        // The throw comes from 135 degrees, the way he already faces, so the catch must leave his
        // direction as it is.
        Fielder_fielders.vectorThrowSource = From(BASE_FIRST, 120.0f, 135.0f);
        // 8 ft short of him and far too high for any glove: close, and nothing found.
        const Vector3_tVector& at = m_p->pcharacter->vectorPosition;
        Ball(
            {at.fX - 8.0f * std::cos(135.0f * kDeg), at.fY - 8.0f * std::sin(135.0f * kDeg), 40.0f},
            {100.0f * std::cos(-45.0f * kDeg), 100.0f * std::sin(-45.0f * kDeg), 0.0f});
        FielderCover_Update(m_p);
        if (c.iAnim == 0)
        {
            EXPECT_EQ(C().eState, FIELDERCOVER_STATE_WAITFORCATCH);
            continue;
        }
        EXPECT_EQ(C().eState, FIELDERCOVER_STATE_CATCH);
        EXPECT_EQ(m_p->pcharacter->eAnim, c.iAnim);
        EXPECT_EQ(m_p->pfielder->boolCatch, 1);
        EXPECT_EQ(Fielder_GetState(m_p), FIELDER_STATE_CATCH);
        EXPECT_FLOAT_EQ(m_p->pcharacter->fDirection, 135.0f * kDeg);
        _ANIMCTRL* pctrl = AnimSeq_pGetActiveCtrl(&m_p->pcharacter->body.anim.animseq);
        // The fallback catch plays at one and a half times normal speed, read from the control
        // that is active after the update.
        EXPECT_FLOAT_EQ(pctrl->speed, 1.5f);
    }
}

// Two margins are tested apart from each other: 20 degrees for changing the side of the bag and 5
// degrees for turning on the spot. They stop him from switching back and forth when the ball lies
// near an edge.
TEST_F(FielderCoverTest, SideOfTheBagAndFacingHoldUntilTheBallIsPastTheMargin)
{
    Vector3_tVector infield;
    _GetLocationPoint(BASE_FIRST, FIELDERCOVER_LOCATION_INFIELD, &infield);
    struct
    {
        const char* pszName;
        FielderCover_eDirection eDirection;  // facing now, on the INFIELD corner
        float fYaw;                          // of the ball from the INFIELD corner, degrees
        FielderCover_eState eAfter;
        FielderCover_eLocation eLocation;
        FielderCover_eDirection eDirectionAfter;
    } const acase[] = {
        // The INFIELD side reaches 67.5 degrees either way of 135, 20 more while he is on it.
        {"19 past the side's edge: stays", FIELDERCOVER_DIRECTION_45, 48.5f,
         FIELDERCOVER_STATE_READY, FIELDERCOVER_LOCATION_INFIELD, FIELDERCOVER_DIRECTION_45},
        {"21 past it: moves round", FIELDERCOVER_DIRECTION_45, 46.5f, FIELDERCOVER_STATE_CHANGELOC,
         FIELDERCOVER_LOCATION_RIGHT, FIELDERCOVER_DIRECTION_45},
        // Facings turn 5 degrees past the sector's edge at 157.5.
        {"4 past the facing's edge: stays", FIELDERCOVER_DIRECTION_135, 161.5f,
         FIELDERCOVER_STATE_READY, FIELDERCOVER_LOCATION_INFIELD, FIELDERCOVER_DIRECTION_135},
        {"6 past it: turns", FIELDERCOVER_DIRECTION_135, 163.5f, FIELDERCOVER_STATE_TURN,
         FIELDERCOVER_LOCATION_INFIELD, FIELDERCOVER_DIRECTION_180},
    };
    // The side's lower edge is 135 - 67.5 = 67.5, and the margin moves it to 47.5: a ball at 48.5
    // keeps him, one at 46.5 sends him round. Both lie inside the 45-degree facing, which ends at
    // 22.5 and 67.5, so no turn interferes. The facing edge of 157.5 moves to 162.5, between 161.5
    // and 163.5, and both of those are well inside the INFIELD side.
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        C().eLocation = FIELDERCOVER_LOCATION_INFIELD;
        C().eDirection = c.eDirection;
        C().eState = FIELDERCOVER_STATE_READY;
        // The facing constants count in steps of 45 degrees, so the value converts directly to the
        // angle he must stand at. A body direction that disagreed with eDirection would blur the
        // test.
        StandOnHisPoint(static_cast<float>(c.eDirection) * 45.0f * kDeg);
        const float a = c.fYaw * kDeg;
        Ball({infield.fX + 60.0f * std::cos(a), infield.fY + 60.0f * std::sin(a), 0.0f}, {});
        FielderCover_Update(m_p);
        EXPECT_EQ(C().eState, c.eAfter);
        EXPECT_EQ(C().eLocation, c.eLocation);
        EXPECT_EQ(C().eDirection, c.eDirectionAfter);
    }
    // Starting afresh there is no margin: 66 degrees is already on the RIGHT side.
    C().eState = FIELDERCOVER_STATE_NULL;
    // The old side is left in place on purpose. 66 degrees is 1.5 past the plain edge but far
    // inside the widened one at 47.5, so he would stay on INFIELD if the margin still applied.
    C().eLocation = FIELDERCOVER_LOCATION_INFIELD;
    Ball({infield.fX + 60.0f * std::cos(66.0f * kDeg), infield.fY + 60.0f * std::sin(66.0f * kDeg),
          0.0f},
         {});
    FielderCover_Update(m_p);
    EXPECT_EQ(C().eLocation, FIELDERCOVER_LOCATION_RIGHT);
}

TEST_F(FielderCoverTest, QueriesAnswerWhoCoversWhenHeIsReadyAndWhereTheForcesAre)
{
    EXPECT_EQ(Player_GetPlayerCoveringBase(BASE_FIRST), m_p);
    EXPECT_EQ(Player_GetPlayerCoveringBase(BASE_SECOND), nullptr);
    EXPECT_EQ(Player_GetPlayerCoveringBase(BASE_NULL), nullptr);
    EXPECT_EQ(Player_GetPlayerCoveringBase(BASE_DUGOUT), nullptr);
    // Minus one means that no time can be given. It is the answer for a base nobody covers, and
    // further down also for a man already in CATCH or TAG, or in the character state ERROR.
    EXPECT_FLOAT_EQ(FieldCover_GetTimeUntilReadyToCatch(BASE_SECOND), -1.0f);
    struct
    {
        FielderCover_eState eState;
        float fSeconds;
    } const acase[] = {
        {FIELDERCOVER_STATE_MOVEDECEL, 0.5f}, {FIELDERCOVER_STATE_TURN, 0.5f},
        {FIELDERCOVER_STATE_READY, 0.5f},     {FIELDERCOVER_STATE_WAITFORCATCH, 0.0f},
        {FIELDERCOVER_STATE_CATCH, -1.0f},    {FIELDERCOVER_STATE_TAG, -1.0f},
    };
    for (const auto& c : acase)
    {
        C().eState = c.eState;
        EXPECT_FLOAT_EQ(FieldCover_GetTimeUntilReadyToCatch(BASE_FIRST), c.fSeconds) << c.eState;
    }
    // On the way he needs half a second more than his run there.
    C().eState = FIELDERCOVER_STATE_MOVE;
    Char_Reposition(m_p->pcharacter, 40.0f, 40.0f, 0.0f, 0.0f);
    const float fFar = FieldCover_GetTimeUntilReadyToCatch(BASE_FIRST);
    StandOnHisPoint();
    // Both calls are made in MOVE, so only the distance differs. On the point the run takes next
    // to nothing and the fixed half second remains as the lower limit.
    EXPECT_GT(fFar, FieldCover_GetTimeUntilReadyToCatch(BASE_FIRST));
    EXPECT_GE(FieldCover_GetTimeUntilReadyToCatch(BASE_FIRST), 0.5f);
    Char_ChangeState(m_p->pcharacter, CHAR_STATE_ERROR);
    EXPECT_FLOAT_EQ(FieldCover_GetTimeUntilReadyToCatch(BASE_FIRST), -1.0f);
    Char_ChangeState(m_p->pcharacter, CHAR_STATE_FIELD);

    Player_tPlayer* prunner = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.2f, CHAR_STATE_BASERUN);
    // A runner on the bases is no force by himself. Either the potential or the actual forced base
    // has to name the base, and the next lines try each one alone.
    EXPECT_EQ(FielderCover_IsForceAtBase(BASE_SECOND), 0);
    prunner->pbaserunner->ePotentialForwardForcedBase = BASE_SECOND;
    EXPECT_EQ(FielderCover_IsForceAtBase(BASE_SECOND), 1);
    // This also prepares the check of BASE_NULL below: the field now holds that very value, and a
    // bare comparison would report a force there.
    prunner->pbaserunner->ePotentialForwardForcedBase = BASE_NULL;
    prunner->pbaserunner->eForcedBase = BASE_SECOND;
    EXPECT_EQ(FielderCover_IsForceAtBase(BASE_SECOND), 1);
    EXPECT_EQ(FielderCover_IsForceAtBase(BASE_THIRD), 0);
    // A runner without a forced base never makes "no base" a force.
    EXPECT_EQ(FielderCover_IsForceAtBase(BASE_NULL), 0);
    // His eForcedBase still names second. Leaving BASERUN is enough to end the force.
    Char_ChangeState(prunner->pcharacter, CHAR_STATE_NULL);
    EXPECT_EQ(FielderCover_IsForceAtBase(BASE_SECOND), 0);
}
}  // namespace
