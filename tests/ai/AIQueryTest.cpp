// The movement estimate: rates, buffers, the animation a player must finish, a fielder's
// reaction, a runner's dive back and fatigue; the urgency choice, the catch time and the
// urgency planes.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/SpecialFrames.h"
#include "src/fielding/Fielder.h"
#include "src/game/BaseRunner.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "tests/game/TeamTestKit.h"

namespace
{
// Checks the AI's movement queries against frame counts worked out by hand. SetUp gives the
// shortstop a known start: computer defence, nobody selected, neutral speed and a motion that adds
// no wait of its own. Ahead builds targets from the position saved there in m_from, and Move
// passes them to AI_Query_Move. The urgency and catch-time tests build on the same 90 ft run,
// while the runner and plane tests use other players. Times are whole frames at 60 a second, and
// 9999 stands for never arriving.
class AIQueryTest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        Team_pteamDefense->poptions->eUserType = 1;  // the computer's defence
        Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_NULL);
        m_p = Player_applayer[PLAYER_ROLE_SHORTSTOP];
        // A multiplier of 1 leaves the bare urgency rates, so the expected frames are distance
        // divided by rate.
        m_p->pfielder->fRunSpeedMultiplier = 1.0f;
        Fielder_ClearAllFielderStates();
        Char_ChangeState(m_p->pcharacter, CHAR_STATE_FIELD);
        Char_StartMotion(m_p->pcharacter, Mot_motion_F_WOBallLoop);
        // Saved after the state and motion are set, so both ends of a measured move start from
        // where he now stands.
        m_from = m_p->pcharacter->vectorPosition;
    }
    Vector3_tVector Ahead(float fFeet) const
    {
        return {m_from.fX + fFeet, m_from.fY, 0.0f};
    }
    // The buffers are in feet. With iDelays 0 only the run itself is counted; with 1 the reaction
    // and any unfinished animation are added.
    int Move(int eUrgency, float fFeet, float fSrc, float fDst, int iDelays, float fScale = 1.0f)
    {
        const Vector3_tVector to = Ahead(fFeet);
        return AI_Query_Move(m_p, eUrgency, &m_from, &to, 0, fScale, fSrc, fDst, iDelays);
    }
    Player_tPlayer* m_p = nullptr;
    Vector3_tVector m_from{};
};

// Frames are (distance - source buffer - target buffer) / (rate x scale x multiplier), with the
// fraction dropped: 90 / 0.4435 = 202.9 gives 202. A speed of zero or less gives 9999 rather than
// a division by zero or a negative time.
TEST_F(AIQueryTest, RatesByUrgencyAndScaleWithBuffers)
{
    struct
    {
        int eUrgency;
        float fFeet, fSrc, fDst, fScale, fMultiplier;
        int iFrames;
    } const acase[] = {
        {PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1.0f, 1.0f, 202},    // 90 / 0.4435
        {PLAYER_URGENCY_MEDIUM, 90.0f, 0.0f, 0.0f, 1.0f, 1.0f, 301},  // 90 / 0.2988
        {PLAYER_URGENCY_LOW, 90.0f, 0.0f, 0.0f, 1.0f, 1.0f, 648},     // 90 / 0.1388
        {PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 10.0f, 1.0f, 1.0f, 180},   // 80 ft left
        {PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 2.0f, 1.0f, 101},    // twice the rate
        {PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1.0f, 1.1f, 184},
        {PLAYER_URGENCY_HIGH, 4.0f, 3.0f, 2.0f, 1.0f, 1.0f, 0},      // within the buffers
        {PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1.0f, 0.0f, 9999},  // no speed: never
        {PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 0.0f, 1.0f, 9999},  // no scale: never
        {PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1.0f, -1.0f, 9999},
    };
    for (const auto& c : acase)
    {
        // The multiplier belongs to the fielder while the scale is an argument of the query, so
        // the table varies them separately.
        m_p->pfielder->fRunSpeedMultiplier = c.fMultiplier;
        EXPECT_EQ(Move(c.eUrgency, c.fFeet, c.fSrc, c.fDst, 0, c.fScale), c.iFrames)
            << c.eUrgency << " " << c.fFeet << " " << c.fScale << " " << c.fMultiplier;
    }
}

TEST_F(AIQueryTest, AComputerFielderReactsForFortyFiveFramesAHumansSelectedOneNotAtAll)
{
    // The reaction is added to the run: 45 + 202 = 247 frames, three quarters of a second before
    // he moves.
    EXPECT_EQ(Move(PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1), 45 + 202);
    // Running already: no delay.
    Char_StartMotion(m_p->pcharacter, Mot_motion_F_Run);
    EXPECT_EQ(Move(PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1), 202);
    // Back to the standing loop, since a running motion would hide the reaction in the checks
    // below.
    Char_StartMotion(m_p->pcharacter, Mot_motion_F_WOBallLoop);
    // A person's side: his selected fielder reacts himself, so does anyone while no one is
    // selected outside FIELDED; an unselected fielder of his still waits.
    Team_pteamDefense->poptions->eUserType = 0;
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_SHORTSTOP);
    EXPECT_EQ(Move(PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1), 202);
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_CENTERFIELD);
    EXPECT_EQ(Move(PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1), 45 + 202);
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_NULL);
    Game_game.iState = GAME_STATE_HITINAIR;
    EXPECT_EQ(Move(PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1), 202);
    Game_game.iState = GAME_STATE_FIELDED;
    EXPECT_EQ(Move(PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1), 45 + 202);
}

TEST_F(AIQueryTest, BusyMotionsAndThrowsAreFinishedFirstEvenAtTheTarget)
{
    // A comebacker just started: all of it is left, then the reaction.
    Char_StartMotion(m_p->pcharacter, Mot_motion_P_Comebacker);
    const float fComebacker = SpecialFrames_f32MotionQueryGetLengthSeconds(m_p->pcharacter->eAnim);
    ASSERT_GT(fComebacker, 0.0f);
    // He is already inside the 3 ft buffer, so the run is 0 and only the waits remain. The
    // tolerance of one frame absorbs the dropped fraction.
    EXPECT_NEAR(Move(PLAYER_URGENCY_HIGH, 0.0f, 3.0f, 0.0f, 1), 60.0f * fComebacker + 45.0f, 1.0f);
    EXPECT_EQ(Move(PLAYER_URGENCY_HIGH, 0.0f, 3.0f, 0.0f, 0), 0);  // without delays he is there
    // Throwing: the throw's rest replaces the busy motion's.
    Char_StartMotion(m_p->pcharacter, Mot_motion_F_WOBallLoop);
    const float fLoop = SpecialFrames_f32MotionQueryGetLengthSeconds(m_p->pcharacter->eAnim);
    ASSERT_GT(fLoop, 0.0f);
    // The loop adds nothing in the FIELD state; the THROW state is what makes its remaining length
    // count.
    Char_ChangeState(m_p->pcharacter, CHAR_STATE_THROW);
    EXPECT_NEAR(Move(PLAYER_URGENCY_HIGH, 0.0f, 3.0f, 0.0f, 1), 60.0f * fLoop + 45.0f, 1.0f);
    // Leaving THROW first keeps the full throw time out of the first-step check.
    Char_ChangeState(m_p->pcharacter, CHAR_STATE_FIELD);
    // A first step counts half its rest instead of the reaction.
    Fielder_ChangeState(m_p, FIELDER_STATE_MOVEACCEL);
    // Half the rest is 30 frames per second of animation: a 1 s loop would give 30 + 202 = 232,
    // with no 45 added.
    EXPECT_NEAR(Move(PLAYER_URGENCY_HIGH, 90.0f, 0.0f, 0.0f, 1), 30.0f * fLoop + 202.0f, 1.0f);
}

TEST_F(AIQueryTest, RunnersDiveBackWhateverTheDistanceAndTireWithDirectionChanges)
{
    Player_tPlayer* r = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.1f);
    BaseRunner_tBaseRunner* br = r->pbaserunner;
    br->fSpeed = 1.0f;
    br->eState = BASERUNNER_STATE_RUN;
    br->ePreviousBase = BASE_FIRST;
    br->eLeadoffStation = 0;
    Char_StartMotion(r->pcharacter, Mot_motion_BR_LeadOffLoop);
    const Vector3_tVector from = r->pcharacter->vectorPosition;
    // The dive back from the first station lasts until its SAFE mark (all of it without one).
    float fDive = SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(Mot_anim_rlleaddiveback_2,
                                                                    SpecialFrames_SAFE);
    // A negative time means the animation has no SAFE mark.
    if (fDive < 0.0f)
    {
        fDive = SpecialFrames_f32MotionQueryGetLengthSeconds(Mot_anim_rlleaddiveback_2);
    }
    ASSERT_GT(fDive, 0.0f);
    // Going back to his previous base is timed by the dive alone, so 0 ft and about 70 ft must
    // give the same frames.
    for (float fFar : {0.0f, 50.0f})
    {
        const Vector3_tVector to = {fFar, fFar, 0.0f};
        EXPECT_EQ(
            AI_Query_Move(r, PLAYER_URGENCY_HIGH, &from, &to, BASE_FIRST, 1.0f, 0.0f, 0.0f, 1),
            static_cast<int>(60.0f * fDive));
    }
    // Toward the next base from a lead a second of delay.
    const Vector3_tVector second = Base_avectorBasePositions[BASE_SECOND];
    const float d = std::hypot(second.fX - from.fX, second.fY - from.fY);
    // The runner's HIGH rate is 0.4468 ft a frame, not the fielder's 0.4435. From 81 ft away this
    // would be 60 + 181 = 241.
    EXPECT_EQ(
        AI_Query_Move(r, PLAYER_URGENCY_HIGH, &from, &second, BASE_SECOND, 1.0f, 0.0f, 0.0f, 1),
        60 + static_cast<int>(d / 0.4468f));
    // Eight changes of direction: 0.4468 x max(1.0 - 0.5, 0.75).
    br->iDirChange = 8;
    // The factor 0.5 is below the floor, so 0.75 applies and the rate becomes 0.3351. Delays are
    // off to leave out the 60-frame wait.
    EXPECT_EQ(
        AI_Query_Move(r, PLAYER_URGENCY_HIGH, &from, &second, BASE_SECOND, 1.0f, 0.0f, 0.0f, 0),
        static_cast<int>(d / (0.4468f * 0.75f)));
    // A runner with no speed at all never arrives.
    br->iDirChange = 0;
    br->fSpeed = 0.0f;
    EXPECT_EQ(
        AI_Query_Move(r, PLAYER_URGENCY_HIGH, &from, &second, BASE_SECOND, 1.0f, 0.0f, 0.0f, 0),
        9999);
}

TEST_F(AIQueryTest, TheUrgencyIsTheSlowestInTimeAndNoneWhenEvenHighMisses)
{
    Game_game.iState = GAME_STATE_HITINAIR;
    const Vector3_tVector here = Ahead(1.0f);
    // One foot away he counts as there: LOW is returned with 0 frames left, although a LOW run
    // plus the reaction would take longer.
    EXPECT_EQ(AI_Query_Move_Urgency(m_p, &here, 0), PLAYER_URGENCY_LOW);
    const Vector3_tVector far = Ahead(90.0f);
    // LOW 45 + 648, MEDIUM 45 + 301, HIGH 45 + 202 frames.
    EXPECT_EQ(AI_Query_Move_Urgency(m_p, &far, 1000), PLAYER_URGENCY_LOW);
    EXPECT_EQ(AI_Query_Move_Urgency(m_p, &far, 400), PLAYER_URGENCY_MEDIUM);
    EXPECT_EQ(AI_Query_Move_Urgency(m_p, &far, 300), PLAYER_URGENCY_HIGH);
    EXPECT_EQ(AI_Query_Move_Urgency(m_p, &far, 200), PLAYER_URGENCY_NULL);
    Game_game.iState = GAME_STATE_PITCH;
    // In the PITCH state the time left does not decide: 1 frame is far below 247, yet the answer
    // is HIGH and not NULL.
    EXPECT_EQ(AI_Query_Move_Urgency(m_p, &far, 1), PLAYER_URGENCY_HIGH);
}

TEST_F(AIQueryTest, CatchTimeIsNoneForTheHolderElseHisMoveWithAFiveFootReach)
{
    const Vector3_tVector far = Ahead(95.0f);
    Ball_ballGame.eState = BALL_STATE_HELD;
    Ball_ballGame.pplayer = m_p;
    // Holding the ball overrides distance, so a target 95 ft away still costs 0 frames.
    EXPECT_EQ(AI_Query_Catch_Time(m_p, PLAYER_URGENCY_HIGH, &m_from, &far, 1.0f, 0.0f), 0);
    Ball_ballGame.eState = BALL_STATE_NULL;
    Ball_ballGame.pplayer = nullptr;
    // The query takes the 5 ft reach off itself, leaving 90 ft and 202 frames; the full 95 ft
    // would take 214.
    EXPECT_EQ(AI_Query_Catch_Time(m_p, PLAYER_URGENCY_HIGH, &m_from, &far, 1.0f, 0.0f), 45 + 202);
}

TEST_F(AIQueryTest, TheUrgencyPlaneTestIsInclusive)
{
    Player_tPlayer* p = Player_applayer[PLAYER_ROLE_THIRDBASE];
    // Facing 0 points along +X, so his plane runs along Y through his position. The direction has
    // to be set before the planes are built from it.
    Char_AdjustDirection(p->pcharacter, 0.0f);
    AI_SetUrgencyPlanes();
    const Vector3_tVector at = p->pcharacter->vectorPosition;
    const Vector3_tVector on = {at.fX, at.fY + 40.0f, 0.0f};
    const Vector3_tVector behind = {at.fX - 1.0f, at.fY, 0.0f};
    const Vector3_tVector ahead = {at.fX + 1.0f, at.fY, 0.0f};
    // A point 40 ft to the side has the same X and lies exactly on the plane, which counts as
    // crossed.
    EXPECT_EQ(AI_QueryUrgencyPlaneCross(PLAYER_ROLE_THIRDBASE, &on), 1);
    EXPECT_EQ(AI_QueryUrgencyPlaneCross(PLAYER_ROLE_THIRDBASE, &behind), 1);
    EXPECT_EQ(AI_QueryUrgencyPlaneCross(PLAYER_ROLE_THIRDBASE, &ahead), 0);
    // The answer depends on the role asked about: the point behind the third baseman gives 0 for
    // the catcher and the left fielder.
    EXPECT_EQ(AI_QueryUrgencyPlaneCross(PLAYER_ROLE_CATCHER, &behind), 0);
    EXPECT_EQ(AI_QueryUrgencyPlaneCross(PLAYER_ROLE_LEFTFIELD, &behind), 0);
}
}  // namespace
