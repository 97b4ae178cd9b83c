// The pitch: specification limits, control radius, fatigue, where the pitch goes and its
// release into the game ball.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/pad/PadDevice.h"
#include "platform/pad/PadScript.h"

#include "src/anim/AnimationManager.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/input/Con.h"
#include "src/core/input/KorvaPad.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/Base.h"
#include "src/game/Batter.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "tests/anim/AnimWorldKit.h"
#include "tools/mkdisc/anim/AnimContent.h"
#include "tests/game/BallTestKit.h"
#include "tests/game/GameTestKit.h"

namespace
{

// Checks pitching from the single formulas up to a whole delivery in a running game. PitcherTest
// works on a hand-built team, batter and options, while the later fixtures start a real game with
// the sample league and step it frame by frame. The pitching code reaches its team, batter, ball
// and game through globals, so each test points those at its own objects first and puts them back
// before the objects die. Since aim and speed have a random part, many checks are bounds worked
// out from the rating, the limits and the control radius rather than exact values.
class PitcherTest : public BallWorldTest
{
protected:
    void SetUp() override
    {
        BallWorldTest::SetUp();
        // The loop variable is a reference to the pointer, so this clears the global table itself.
        // A slot left over from an earlier test could point at a player that no longer exists.
        for (Player_tPlayer*& p : Player_applayer)
        {
            p = nullptr;
        }
        m_batter = {};
        m_batter.fStrikeZoneTop = 3.5f;
        m_batter.fStrikeZoneBottom = 1.5f;
        m_batterPlayer = {};
        m_batterPlayer.pbatter = &m_batter;
        Player_applayer[PLAYER_ROLE_BATTER] = &m_batterPlayer;
        m_options = {};
        m_options.ePitchSpeed = 1;
        m_options.eVariablePitchCursor = PITCHER_VARIABLEPITCHCURSORRANGE_HIGH;
        m_team = {};
        // The team holds a pointer to m_options, not a copy, so a test that changes m_options
        // later changes the next pitch.
        m_team.poptions = &m_options;
        Pitcher_tPitcher& p = m_team.pitcher;
        p.fHealth = 1.0f;
        p.fWarmth = 1.0f;
        p.fControl = 1.0f;
        // Each pitch type starts enabled, so a test only has to switch off or alter the one it is
        // about.
        for (Pitcher_tPitchAbility& a : p.aability)
        {
            a = {1, 80.0f, 0.5f, 0.8f, 0.2f};
        }
        // m_team dies with the fixture, so the earlier defence is kept here for TearDown to put
        // back.
        m_savedDefense = Team_pteamDefense;
        Team_pteamDefense = &m_team;
        // A fixed seed gives each test the same run of random numbers, whatever ran before it.
        Rand_srand(7);
    }
    void TearDown() override
    {
        Team_pteamDefense = m_savedDefense;
        // Of the player slots, SetUp fills this one after clearing them all, and it points into
        // the fixture, so it must not outlive the test.
        Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
        BallWorldTest::TearDown();
    }
    // A target at the plate's front in zone units of the batter.
    static Vector3_tVector Target(float a, float h)
    {
        Vector3_tVector t;
        // a runs across the plate and h up it: (0, 0) is the centre of the zone and (1, 1) a
        // corner. The depth 0.7071 puts the point on the same front plane, x + y = 1.4142, that
        // PlateCrossing measures against.
        Pitcher_ConvertStrikeZoneToTarget(a, h, 0.7071f, &t);
        return t;
    }
    // Moves along the plate (across, feet) and up (feet) between two points.
    static void Offset(const Vector3_tVector& from, const Vector3_tVector& to, float* pacross,
                       float* pup)
    {
        *pacross = 0.7071f * ((to.fX - from.fX) - (to.fY - from.fY));
        *pup = to.fZ - from.fZ;
    }
    // Throws one pitch of the type from the mound's release point.
    void Throw(int iType)
    {
        // The cast lets a test pass a number that is no pitch type, as the fastball test does with
        // 42.
        m_team.pitcher.iPitchType = static_cast<Pitcher_enumPitchType>(iType);
        // The ball is put back before each throw because the last pitch left it in flight. (41,
        // 41) is about 58 ft from the origin, on the line x = y that runs through the middle of
        // the plate.
        Ball_ballGame.vectorPosition = {41.0f, 41.0f, 6.0f};
        Pitcher_PitchBall(&m_team, nullptr);
    }

    // These are members because they point at each other and the globals point at them: the player
    // at the batter, the team at the options. They have to stay in place for the whole test.
    Batter_tBatter m_batter{};
    Player_tPlayer m_batterPlayer{};
    Game_tUserOptions m_options{};
    Team_tTeam m_team{};
    Team_tTeam* m_savedDefense = nullptr;
};

// The last two cases lie just outside the type range, one below and one above, and must get the
// fastball's limits instead of reading past a table.
TEST_F(PitcherTest, SpeedLimitsByPitchType)
{
    const struct
    {
        int iType;
        float fMin, fMax;
    } cases[] = {{PITCHER_PITCHTYPE_FASTBALL, 60, 105},
                 {PITCHER_PITCHTYPE_KNUCKLEBALL, 60, 80},
                 {PITCHER_PITCHTYPE_SPLITTER, 80, 100},
                 {-1, 60, 105},
                 {PITCHER_PITCHTYPES, 60, 105}};
    for (const auto& c : cases)
    {
        float lo, hi;
        Pitcher_GetMinMaxSpeed(c.iType, &lo, &hi);
        EXPECT_EQ(lo, c.fMin) << c.iType;
        EXPECT_EQ(hi, c.fMax) << c.iType;
    }
}

TEST_F(PitcherTest, SlowCurveballIsHeldAtItsMinimumSpeed)
{
    // 1.46667 x 60 - 2.93333 = 85.07 ft/s before the random loss: always lifted to 88 + 0.5.
    m_team.pitcher.aability[PITCHER_PITCHTYPE_CURVEBALL].fSpeedMPH = 60.0f;
    for (int i = 0; i < 5; ++i)
    {
        Throw(PITCHER_PITCHTYPE_CURVEBALL);
        EXPECT_NEAR(Ball_ballGame.fSpeed, 1.46667f * 60.0f + 0.5f, 1e-3f);
        EXPECT_EQ(Ball_ballGame.fSpin, 50.0f);
        EXPECT_FLOAT_EQ(Ball_ballGame.fTimeMultiplier, 0.6f * 1.03f);
    }
    // SetUp zeroes the team, so the count is exactly the throws made in this test.
    EXPECT_EQ(m_team.pitcher.iPitchesToBatter, 5);
    EXPECT_GT(m_team.pitcher.iFramesToPlate, 20);
}

// At 95 mph the bounds are about 136.9 and 142.8 ft/s, well below the fastball's limit of 105 mph
// (154 ft/s), so the speed limits do not hide the effect of rating and effort.
TEST_F(PitcherTest, FastballSpeedFollowsRatingEffortAndRandomLoss)
{
    m_team.pitcher.aability[PITCHER_PITCHTYPE_FASTBALL].fSpeedMPH = 95.0f;
    m_team.pitcher.fEffortTime = 0.7f;  // full effort
    // The loss is random, so repeated throws are held against both ends of its range.
    for (int i = 0; i < 20; ++i)
    {
        Throw(PITCHER_PITCHTYPE_FASTBALL);
        // 95 mph - 2 mph + 4 mph of effort - up to 4 mph at random, + 0.5 ft/s.
        const float fBase = 1.46667f * 95.0f - 2.93333f + 5.86667f + 0.5f;
        EXPECT_LE(Ball_ballGame.fSpeed, fBase + 1e-3f);
        EXPECT_GE(Ball_ballGame.fSpeed, fBase - 5.86667f - 1e-3f);
    }
    // A type he does not throw goes as a fastball.
    m_team.pitcher.aability[PITCHER_PITCHTYPE_SCREWBALL].boolEnable = 0;
    Throw(PITCHER_PITCHTYPE_SCREWBALL);
    EXPECT_EQ(m_team.pitcher.iPitchType, PITCHER_PITCHTYPE_FASTBALL);
    // 42 lies beyond the last type. The pitch must replace iPitchType itself, since later code
    // reads the type from the pitcher.
    Throw(42);
    EXPECT_EQ(m_team.pitcher.iPitchType, PITCHER_PITCHTYPE_FASTBALL);
}

TEST_F(PitcherTest, KnuckleballGetsTwoWobbleForcesAndItsOwnPace)
{
    m_options.ePitchSpeed = 3;
    Throw(PITCHER_PITCHTYPE_KNUCKLEBALL);
    // The two lengths are added, not the vectors, because the forces may point in different
    // directions while their strengths still share one total.
    const float f1 = std::sqrt(
        Ball_ballGame.vectorKnuckleballForce1.fX * Ball_ballGame.vectorKnuckleballForce1.fX +
        Ball_ballGame.vectorKnuckleballForce1.fY * Ball_ballGame.vectorKnuckleballForce1.fY +
        Ball_ballGame.vectorKnuckleballForce1.fZ * Ball_ballGame.vectorKnuckleballForce1.fZ);
    const float f2 = std::sqrt(
        Ball_ballGame.vectorKnuckleballForce2.fX * Ball_ballGame.vectorKnuckleballForce2.fX +
        Ball_ballGame.vectorKnuckleballForce2.fY * Ball_ballGame.vectorKnuckleballForce2.fY +
        Ball_ballGame.vectorKnuckleballForce2.fZ * Ball_ballGame.vectorKnuckleballForce2.fZ);
    // Strength 20 + 20 x movement 0.5 = 30, split 0.3..1 and the rest.
    EXPECT_NEAR(f1 + f2, 30.0f, 1e-3f);
    // The first force gets at least 0.3 of the total 30, which is 9, and the second gets what is
    // left, at most 21.
    EXPECT_GE(f1, 9.0f - 1e-3f);
    EXPECT_FLOAT_EQ(Ball_ballGame.fTimeMultiplier, 0.6f * 1.35f);
    // The same game ball is used again, so a pitch of another type has to clear the wobble left by
    // the knuckleball.
    Throw(PITCHER_PITCHTYPE_SLIDER);
    EXPECT_EQ(Ball_ballGame.vectorKnuckleballForce1.fX, 0.0f);
}

TEST_F(PitcherTest, ControlRadiusByOptionAndEffectiveness)
{
    const struct
    {
        int eRange;
        float fControl, fHealth, fRadius;
    } cases[] = {
        {PITCHER_VARIABLEPITCHCURSORRANGE_HIGH, 0.5f, 1.0f, 0.705f},
        {PITCHER_VARIABLEPITCHCURSORRANGE_MEDIUM, 0.5f, 1.0f, 0.525f},
        {PITCHER_VARIABLEPITCHCURSORRANGE_LOW, 0.5f, 1.0f, 0.35f},
        {PITCHER_VARIABLEPITCHCURSORRANGE_NONE, 0.5f, 1.0f, 0.0f},
        {PITCHER_VARIABLEPITCHCURSORRANGE_HIGH, 0.5f, 0.25f, 0.705f * 1.5f},
        {PITCHER_VARIABLEPITCHCURSORRANGE_HIGH, 0.0f, 0.0f, 1.25f},  // limited
    };
    for (const auto& c : cases)
    {
        // A new pitcher for each row, so no radius is carried over from the row before.
        Pitcher_tPitcher p = {};
        p.fControl = c.fControl;
        p.fHealth = c.fHealth;
        p.fWarmth = 1.0f;
        Pitcher_UpdateFatiguedControlRadius(&p, c.eRange);
        EXPECT_NEAR(p.fFatiguedControlRadius, c.fRadius, 1e-5f) << c.eRange << " " << c.fHealth;
    }
}

// The last argument switches fatigue on. With it off, health must stay exactly the same, yet still
// be written to the record.
TEST_F(PitcherTest, FatigueOffStillWritesHealth)
{
    Stats_tDBForm record = {};
    Pitcher_tPitcher p = {};
    p.fHealth = 0.6f;
    p.fBurnRate = 0.01f;
    Pitcher_UpdateHealth(&p, &record, 1.0f, 0);
    EXPECT_EQ(p.fHealth, 0.6f);
    // The pitcher's own value is compared exactly, but the one read back from the record is
    // allowed 0.01 of difference.
    EXPECT_NEAR(Stats_GetHealth(&record), 0.6f, 0.01f);
    // With fatigue on, this pitch costs 1.5 times the burn rate: 0.6 - 0.015 = 0.585.
    Pitcher_UpdateHealth(&p, &record, 1.0f, 1);
    EXPECT_NEAR(p.fHealth, 0.6f - 0.015f, 1e-6f);
    p.boolPitchOut = 1;
    Pitcher_UpdateHealth(&p, &record, 1.0f, 1);
    EXPECT_NEAR(p.fHealth, 0.585f, 1e-6f) << "a pitch-out costs nothing";
}

TEST_F(PitcherTest, PitchOutAndPlunk)
{
    Pitcher_tPitcher& p = m_team.pitcher;
    // A radius of 1 would scatter a normal pitch, so the exact comparisons below also prove that a
    // pitch-out and a plunk get no random error.
    p.fFatiguedControlRadius = 1.0f;
    p.boolPitchOut = 1;
    // The chosen target is the centre of the zone, and the pitch-out has to ignore it. Its fixed
    // spot is 0.7071 x 3.5, or about 2.5 ft, across from the middle.
    p.vectorTarget = Target(0, 0);
    Vector3_tVector aim;
    Pitcher_ComputePitchLocation(&p, &aim);
    EXPECT_EQ(aim.fX, 1.75f);
    EXPECT_EQ(aim.fY, -1.75f);
    EXPECT_EQ(aim.fZ, 3.5f);
    // The target is moved to the pitch-out's spot too, so target and aim agree afterwards.
    EXPECT_EQ(p.vectorTarget.fX, 1.75f);
    EXPECT_EQ(p.boolPlunkBatter, 0);

    // Two half-plate widths to a right-handed batter's side: at him, no control error.
    p.boolPitchOut = 0;
    p.vectorTarget = Target(-2.001f, 0.3f);  // 2 units, less the conversion's rounding
    Pitcher_ComputePitchLocation(&p, &aim);
    EXPECT_EQ(p.boolPlunkBatter, 1);
    // The sideways aim is fixed, opposite to the pitch-out's, while the height stays that of the
    // target.
    EXPECT_EQ(aim.fX, -1.75f);
    EXPECT_EQ(aim.fY, 1.75f);
    EXPECT_FLOAT_EQ(aim.fZ, p.vectorTarget.fZ);

    // The same for a left-handed batter lies across the plate the other way.
    m_batter.boolLeftHanded = 1;
    // The call above left the flag set. Clearing it makes sure that the 1 expected below comes
    // from the left-handed case.
    p.boolPlunkBatter = 0;
    p.vectorTarget = Target(2.001f, 0.3f);
    Pitcher_ComputePitchLocation(&p, &aim);
    EXPECT_EQ(p.boolPlunkBatter, 1);
    EXPECT_EQ(aim.fX, 1.75f);
    EXPECT_EQ(aim.fY, -1.75f);
}

// The scatter changes shape with the target: at a corner it runs along one line through the
// corner, at the centre it fills a disc. Both scale with the control radius times a factor for the
// pitch type.
TEST_F(PitcherTest, CornerGetsEdgeScatterOnlyAndCentreTheDiscOnly)
{
    Pitcher_tPitcher& p = m_team.pitcher;
    // With a radius of 1, R in the table is simply the factor of the type. For a fastball the disc
    // is 0.75 ft and the corner moves at most 0.53 ft across.
    p.fFatiguedControlRadius = 1.0f;
    const struct
    {
        int iType;
        float R;
    } types[] = {{PITCHER_PITCHTYPE_FASTBALL, 0.75f},
                 {PITCHER_PITCHTYPE_KNUCKLEBALL, 1.25f},
                 {PITCHER_PITCHTYPE_SLIDER, 1.0f}};
    for (const auto& t : types)
    {
        p.iPitchType = static_cast<Pitcher_enumPitchType>(t.iType);
        float fLargest = 0.0f;
        // Enough tries for some to land near the edge of the disc, which the check after the loop
        // needs.
        for (int i = 0; i < 200; ++i)
        {
            // The corner: E = 1, the whole move along (1, 1) in zone units, 1.5 times as far up.
            p.boolPlunkBatter = 0;
            p.vectorTarget = Target(1.0f, 1.0f);
            Vector3_tVector aim;
            Pitcher_ComputePitchLocation(&p, &aim);
            float across, up;
            Offset(p.vectorTarget, aim, &across, &up);
            EXPECT_LE(std::fabs(across), 0.7072f * t.R);
            // The ratio holds for a move in either direction, so this pins the scatter to its line
            // while the check above limits only its length.
            EXPECT_NEAR(up, 1.5f * across, 1e-4f);

            // The centre: only the disc of radius R.
            p.vectorTarget = Target(0.0f, 0.0f);
            Pitcher_ComputePitchLocation(&p, &aim);
            Offset(p.vectorTarget, aim, &across, &up);
            const float d = std::hypot(across, up);
            EXPECT_LE(d, t.R + 1e-4f);
            fLargest = std::fmax(fLargest, d);
        }
        // The upper bounds alone would also pass with no scatter at all, so the widest miss must
        // come close to the full radius.
        EXPECT_GT(fLargest, 0.8f * t.R) << t.iType;
    }
}

TEST_F(PitcherTest, StretchOrWindup)
{
    // 5 serves only as a value other than 0; an animation of 0 means that he has no wind-up.
    m_team.pitcher.iWindupDeliveryAnim = static_cast<Motion_eAnim>(5);
    EXPECT_EQ(Pitcher_UseStretchDelivery(), 0);
    m_team.pitcher.iWindupDeliveryAnim = static_cast<Motion_eAnim>(0);
    EXPECT_EQ(Pitcher_UseStretchDelivery(), 1);
    m_team.pitcher.iWindupDeliveryAnim = static_cast<Motion_eAnim>(5);
    Game_tSettings settings{};
    // The home run derby forces the stretch even for a pitcher who has a wind-up.
    settings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    Game_game.psettings = &settings;
    EXPECT_EQ(Pitcher_UseStretchDelivery(), 1);
    // settings is a local, so the global pointer must be cleared before the test returns.
    Game_game.psettings = nullptr;

    m_team.pitcher.aability[PITCHER_PITCHTYPE_SINKER].boolEnable = 0;
    // Bit t of the mask stands for pitch type t. The fixture enables all nine, so only the
    // sinker's bit is missing.
    EXPECT_EQ(Pitcher_GetPitchEnableMask(), 0x1FF & ~(1 << PITCHER_PITCHTYPE_SINKER));
}

}  // namespace

namespace
{

// Adds nothing to GameTest, whose SetUp has already built both teams from the sample league.
class PitcherLeagueTest : public GameTest
{
};

// Where a copy of the ball crosses the front of the plate (x + y = 2 x 0.7071).
Vector3_tVector PlateCrossing(Ball_tBall ball)
{
    // The ball comes in by value, so the steps below move a copy and leave the game ball at its
    // release.
    const Vector3_tVector n = {0.7071f, 0.7071f, 0.0f};
    // Signed distance to the front plane, positive on the mound's side. From (41, 41) it is 82 x
    // 0.7071 - 1, or about 57 ft.
    auto dist = [&](const Vector3_tVector& p) { return (p.fX + p.fY) * n.fX - 1.0f; };
    float prev = dist(ball.vectorPosition);
    for (int i = 0; i < 300; ++i)
    {
        Ball_UpdateMotion(&ball, 0, 0, 0, 1, 0);
        const float now = dist(ball.vectorPosition);
        if (now <= 0.0f)
        {
            // The crossing lies between two steps, so it is found by proportion: with 1.5 ft to go
            // before the step and 0.5 ft past after it, t is 0.75. This relies on
            // vectorLastPosition being where the step began.
            const float t = prev / (prev - now);
            const Vector3_tVector& a = ball.vectorLastPosition;
            const Vector3_tVector& b = ball.vectorPosition;
            return {a.fX + (b.fX - a.fX) * t, a.fY + (b.fY - a.fY) * t, a.fZ + (b.fZ - a.fZ) * t};
        }
        prev = now;
    }
    // A ball that does not arrive within 300 steps gets a point so far away that the caller's
    // distance check fails.
    return {1e9f, 1e9f, 1e9f};
}

TEST_F(PitcherLeagueTest, SampleLeaguePitchersThrowEveryPitchTheyHave)
{
    Batter_tBatter batter = {};
    batter.fStrikeZoneTop = 3.5f;
    batter.fStrikeZoneBottom = 1.5f;
    Player_tPlayer batterPlayer = {};
    batterPlayer.pbatter = &batter;
    Player_tPlayer* savedBatter = Player_applayer[PLAYER_ROLE_BATTER];
    Team_tTeam* savedDefense = Team_pteamDefense;
    Player_applayer[PLAYER_ROLE_BATTER] = &batterPlayer;
    Rand_srand(11);
    int iThrown = 0;
    for (Team_tTeam& team : Team_ateam)
    {
        // Pitcher_GetPitchEnableMask takes no argument and reads the defending team, so the
        // pointer has to follow the loop.
        Team_pteamDefense = &team;
        Pitcher_tPitcher& p = team.pitcher;
        // The comparison fails for zero and for not-a-number, and the next check rules out
        // infinity.
        ASSERT_GT(p.fBurnRate, 0.0f);
        ASSERT_TRUE(std::isfinite(p.fBurnRate));
        ASSERT_NE(Pitcher_GetPitchEnableMask() & 1, 0) << "every pitcher has a fastball";
        // Full health and warmth leave his control rating as what sets him apart in the radius.
        p.fHealth = 1.0f;
        p.fWarmth = 1.0f;
        Pitcher_UpdateFatiguedControlRadius(&p, PITCHER_VARIABLEPITCHCURSORRANGE_HIGH);
        for (int t = 0; t < PITCHER_PITCHTYPES; ++t)
        {
            if (!p.aability[t].boolEnable)
            {
                continue;
            }
            float lo, hi;
            Pitcher_GetMinMaxSpeed(t, &lo, &hi);
            // The same factors per pitch type as in the corner and centre test, here on the radius
            // of a real pitcher.
            const float R =
                p.fFatiguedControlRadius * (t == PITCHER_PITCHTYPE_FASTBALL      ? 0.75f
                                            : t == PITCHER_PITCHTYPE_KNUCKLEBALL ? 1.25f
                                                                                 : 1.0f);
            float spread = 0.0f;
            for (int i = 0; i < 10; ++i)
            {
                p.iPitchType = static_cast<Pitcher_enumPitchType>(t);
                // At the centre only the disc applies, so the miss can be held against R alone.
                Pitcher_ConvertStrikeZoneToTarget(0.0f, 0.0f, 0.7071f, &p.vectorTarget);
                Ball_ballGame.vectorPosition = {41.0f, 41.0f, 6.0f};
                Pitcher_PitchBall(&team, nullptr);
                ++iThrown;
                // The limits are in mph and the ball's speed in ft/s, with 0.5 added after
                // limiting: a fastball must leave at 88.5 to 154.5.
                EXPECT_GE(Ball_ballGame.fSpeed, 1.46667f * lo + 0.5f - 1e-3f) << t;
                EXPECT_LE(Ball_ballGame.fSpeed, 1.46667f * hi + 0.5f + 1e-3f) << t;
                const Vector3_tVector c = PlateCrossing(Ball_ballGame);
                const float across =
                    0.7071f * ((c.fX - p.vectorTarget.fX) - (c.fY - p.vectorTarget.fY));
                const float d = std::hypot(across, c.fZ - p.vectorTarget.fZ);
                // The control disc, and the aiming search's quarter foot.
                EXPECT_LE(d, R + 0.25f) << t;
                spread = std::fmax(spread, d);
            }
            // Ten pitches through one point would mean that the control error never reached the
            // ball's flight.
            EXPECT_GT(spread, 0.0f) << t;
        }
    }
    // Ten throws are made per enabled type, so two pitchers with nothing but a fastball would stop
    // at 20.
    EXPECT_GT(iThrown, 20);
    Team_pteamDefense = savedDefense;
    Player_applayer[PLAYER_ROLE_BATTER] = savedBatter;
}

}  // namespace

namespace
{

// Starts each test in a running game that waits for the signs, with a pitcher on the mound.
class PitcherStateTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
        ASSERT_NE(Player_applayer[PLAYER_ROLE_PITCHER], nullptr);
    }
    void Enter(Game_enumState eState)
    {
        // The request is not carried out at once; the next frame does that, hence the single frame
        // before the check.
        Game_RequestStateChange(eState);
        Frames(1);
        ASSERT_EQ(Game_game.iState, eState);
    }
};

// Follows a pitch from the signs through the set and the delivery to the release, first with a
// wind-up, then from the stretch. Each stage has to be reached before the next one is requested.
TEST_F(PitcherStateTest, SignsSetDeliveryAndReleaseOnTheThrowMark)
{
    // The wind-up releases 1.2 s into the delivery, the stretch (no wind-up) 0.9 s, with the ball
    // in his throwing hand, head-high and out in front of him at the release.
    const struct
    {
        bool bWindup;
        float fRelease;
    } cases[] = {{true, 1.2f}, {false, 0.9f}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.bWindup ? "wind-up" : "stretch");
        if (!k.bWindup)
        {
            // The first case used up the fixture's own game, so the second builds a new one, with
            // the pitch count and recorded events back at nothing.
            TearDown();
            SetUp();
            // Without a wind-up he pitches from the stretch from his next signs on.
            Team_pteamDefense->pitcher.iWindupDeliveryAnim = static_cast<Motion_eAnim>(0);
            Char_tCharacter* pc = Player_applayer[PLAYER_ROLE_PITCHER]->pcharacter;
            // Going back to idle and to the new-play state makes him take up his signs again, now
            // without a wind-up.
            Char_StartMotion(pc, Mot_motion_P_Idle);
            Char_ChangeState(pc, CHAR_STATE_STARTNEWPLAY);
        }
        Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
        Char_tCharacter& c = *ppitcher->pcharacter;
        Player_GiveBallToPlayer(PLAYER_ROLE_PITCHER, &Ball_ballGame);
        Frames(2);
        EXPECT_EQ(c.iState, CHAR_STATE_SIGNALS) << c.eMotion;
        // 3.92699 is 5/4 of pi, or 225 degrees: from the mound, at positive x and y, he faces home
        // at the origin.
        EXPECT_FLOAT_EQ(c.fDirection, 3.92699f);
        EXPECT_EQ(newPitcherAnimation, 2);

        Enter(GAME_STATE_SET);
        // The set is reached when its animation allows, so the loop waits for the state, with a
        // limit that keeps a stuck pitcher from hanging the test.
        for (int i = 0; i < 300 && c.iState != CHAR_STATE_SET; ++i)
        {
            Frames(1);
        }
        ASSERT_EQ(c.iState, CHAR_STATE_SET) << int{c.iState} << " " << c.eMotion;
        EXPECT_EQ(c.eMotion, k.bWindup ? Mot_motion_P_WindupSet : Mot_motion_P_StretchWaitForSign);

        Pitcher_tPitcher& pitcher = Team_pteamDefense->pitcher;
        pitcher.iPitchType = PITCHER_PITCHTYPE_FASTBALL;
        Pitcher_ConvertStrikeZoneToTarget(0, 0, 0.7071f, &pitcher.vectorTarget);
        Enter(GAME_STATE_DELIVER);
        Vector3_tVector held{};
        for (int i = 0; i < 300 && pitcher.iPitchesToBatter == 0; ++i)
        {
            // Read before each frame, so when the loop ends it holds the ball's last place in his
            // hand, not its first place in flight.
            held = Ball_ballGame.vectorPosition;
            Frames(1);
        }
        ASSERT_EQ(pitcher.iPitchesToBatter, 1);
        EXPECT_EQ(c.eMotion,
                  k.bWindup ? Mot_motion_P_WindupDelivery : Mot_motion_P_StretchDelivery);
        // Frames are the smallest step of time here, so the release may be off by one and a half
        // of them, 0.025 s.
        EXPECT_NEAR(pitcher.fDeliveryEndTime - pitcher.fDeliveryStartTime, k.fRelease,
                    1.5f / 60.0f);
        // Without a stadium world the ground pass stands him on flat ground.
        EXPECT_NEAR(held.fZ - c.vectorPosition.fZ, 5.5f, 1.0f);
        EXPECT_NEAR(std::hypot(held.fX - Pitcher_vectorMound.fX, held.fY - Pitcher_vectorMound.fY),
                    4.5f, 1.5f);
        EXPECT_LT(held.fX, Pitcher_vectorMound.fX) << "in front of him, toward home";
        // Released on the delivery's throw mark: the ball flies at the plate.
        EXPECT_EQ(c.iState, CHAR_STATE_DELIVER);
        // The ball has one holder at a time; once it is in the air he must no longer point to it.
        EXPECT_EQ(ppitcher->pball, nullptr);
        EXPECT_EQ(Ball_ballGame.eState, BALL_STATE_INAIR);
        EXPECT_GT(Ball_ballGame.fSpeed, 80.0f);
        EXPECT_LT(Ball_ballGame.vectorVelocity.fX, 0.0f);
        // SetUp clears the recorder, so each case counts only its own pitch.
        EXPECT_EQ(Of(EVENT_TYPE_startOfPitch).size(), 1u);
    }
}

// The game's animation memory with its on-demand archive, set up before the game starts.
class PitcherOnDemandTest : public PitcherStateTest
{
protected:
    void SetUp() override
    {
        // This has to come before the game's SetUp, which makes its own sample animations only if
        // no in-game animation memory exists yet.
        m_pWorld = std::make_unique<AnimTest_World>();
        ASSERT_TRUE(m_pWorld->Ok());
        PitcherStateTest::SetUp();
    }
    void TearDown() override
    {
        // The game goes first, since its characters still use sequences held in the world's
        // animation memory.
        PitcherStateTest::TearDown();
        m_pWorld.reset();
    }
    std::unique_ptr<AnimTest_World> m_pWorld;
};

// The on-demand animations of the two pitchers stay paired: set-up loads his five, a pitching
// change or a swap moves the count from one pitcher's set to the other's.
TEST_F(PitcherOnDemandTest, SignatureAnimationsLoadAndUnloadInPairs)
{
    auto counts = []
    {
        std::vector<int> v(Motion_kAnims);
        for (int a = 0; a < Motion_kAnims; ++a)
        {
            v[static_cast<size_t>(a)] = AnimationManager_GetUseCount(static_cast<Motion_eAnim>(a));
        }
        return v;
    };
    // Works out, from a player's record alone, how many times each animation should be loaded for
    // him. The scratch pitcher keeps the real ones unchanged.
    auto set = [](const Stats_tDBForm* pstats)
    {
        Pitcher_tPitcher p{};
        Pitcher_SetSignatureAnims(&p, pstats);
        std::vector<int> v(Motion_kAnims);
        auto add = [&v](Motion_eAnim e)
        {
            // 0 stands for no animation and is not counted.
            if (e != 0)
            {
                ++v[static_cast<size_t>(e)];
            }
        };
        add(p.iWindupDeliveryAnim);
        // A return to the mound belongs to the wind-up, so a pitcher without one has neither:
        // three animations instead of five.
        if (p.iWindupDeliveryAnim != 0)
        {
            add(Motion_eAnimGetSigReturnToMoundAnim(static_cast<uint8_t>(pstats->s8STYLE_WINDUP)));
        }
        add(p.iStretchAnim);
        add(p.iStretchDeliveryAnim);
        // The return after a stretch pitch comes from the same lookup as the wind-up's, with the
        // pitch style moved up by 51, so style 3 is looked up as 54.
        add(Motion_eAnimGetSigReturnToMoundAnim(static_cast<uint8_t>(pstats->s8STYLE_PITCH + 51)));
        return v;
    };
    // Only the on-demand animations count users; the permanent ones are always there.
    auto onDemand = [](std::vector<int> v)
    {
        for (size_t a = 0; a < v.size(); ++a)
        {
            v[a] = MkAnim_IsOnDemand(static_cast<int>(a)) ? v[a] : 0;
        }
        return v;
    };
    auto expect = [](const std::vector<int>& before, const std::vector<int>& minus,
                     const std::vector<int>& plus, const std::vector<int>& after)
    {
        for (size_t a = 0; a < before.size(); ++a)
        {
            // An animation shared by both pitchers loses one user and gains one, so its count must
            // stay as it was.
            EXPECT_EQ(after[a], before[a] - minus[a] + plus[a]) << "animation " << a;
        }
    };
    EXPECT_EQ(AnimationManager_IsDirFileOpen(), 0) << "closed again after the loads";
    Team_tTeam* pteam = Team_pteamDefense;
    Player_tPlayer* pout = Player_applayer[PLAYER_ROLE_PITCHER];
    const std::vector<int> outSet = set(pout->pstats);
    int iLoaded = 0;
    for (const int n : outSet)
    {
        iLoaded += n;
    }
    // Counted before the filter, because some of the five may be permanent animations.
    EXPECT_EQ(iLoaded, 5);
    int iOnDemand = 0;
    for (const int n : onDemand(outSet))
    {
        iOnDemand += n;
    }
    // Without at least one on-demand animation the comparisons below would hold without testing
    // anything.
    EXPECT_GT(iOnDemand, 0);
    const std::vector<int> before = counts();
    for (size_t a = 0; a < before.size(); ++a)
    {
        // At least, not exactly: other users, such as the other side's pitcher, may hold the same
        // animation.
        EXPECT_GE(before[a], onDemand(outSet)[a]) << "animation " << a;
    }

    // A pitching change.
    Player_tPlayer* pin = nullptr;
    for (int i = 0; i < pteam->iRosterSize && pin == nullptr; ++i)
    {
        Player_tPlayer* p = pteam->applayerRoster[i];
        // Looks for a pitcher by his record who has no position in the current line-up.
        if (p->iPosition == 0 && p->pstats->s8GEN_POSITION == 1)
        {
            pin = p;
        }
    }
    ASSERT_NE(pin, nullptr);
    Lineup_SubstitutePlayer(Team_Side(pteam), 1, pin->pstats);
    ASSERT_EQ(Player_applayer[PLAYER_ROLE_PITCHER], pin);
    const std::vector<int> afterChange = counts();
    // The change is checked against the counts just before it, so loads made during set-up cancel
    // out.
    expect(before, onDemand(outSet), onDemand(set(pin->pstats)), afterChange);

    // A swap of the pitcher with the catcher while his side bats still pairs them.
    Game_game.iInning = 1;
    Team_tTeam* pbatting = Team_pteamOffense;
    Player_tPlayer* pitcher = nullptr;
    Player_tPlayer* catcher = nullptr;
    for (int i = 0; i < pbatting->iRosterSize; ++i)
    {
        Player_tPlayer* p = pbatting->applayerRoster[i];
        pitcher = p->iPosition == TEAM_POSITION_PITCHER ? p : pitcher;
        catcher = p->iPosition == 2 ? p : catcher;
    }
    ASSERT_NE(pitcher, nullptr);
    ASSERT_NE(catcher, nullptr);
    Lineup_SwapPlayers(Team_Side(pbatting), TEAM_POSITION_PITCHER, 2);  // its events swap
    ASSERT_EQ(catcher->iPosition, TEAM_POSITION_PITCHER);
    // Compared with the counts after the first change, since the swap builds on them.
    expect(afterChange, onDemand(set(pitcher->pstats)), onDemand(set(catcher->pstats)), counts());

    // Styles outside their ranges name no animation: nothing loads for them.
    Stats_tDBForm odd = *pin->pstats;
    // Set in a copy, so the league's own record keeps its styles.
    odd.s8STYLE_WINDUP = 60;
    odd.s8STYLE_PITCH = -3;
    Pitcher_tPitcher p{};
    Pitcher_SetSignatureAnims(&p, &odd);
    EXPECT_EQ(p.iWindupDeliveryAnim, 0);
    EXPECT_EQ(p.iStretchAnim, 0);
    EXPECT_EQ(p.iStretchDeliveryAnim, 0);
}

// A human pitcher on a scripted pad: the sign chosen with the button, the delivery started and
// the effort grown by holding it, the ball released on the wind-up's throw mark.
TEST_F(PitcherStateTest, HumanPitchesFromAScriptedPad)
{
    Btn_InitControllers();
    for (int port = 0; port < 2; ++port)
    {
        // Both ports start empty, so the script's attach is the only source of input.
        PadDev_Detach(port);
        KorvaPadInit(&sPads[port], port, 0, 32);
    }
    std::string error;
    ASSERT_TRUE(Pad_LoadScriptText("pitch",
                                   "tick 0: port0 attach\n"
                                   "tick 20: port0 CROSS\n"
                                   "tick 22: port0\n"
                                   "tick 150: port0 CROSS\n"
                                   "tick 400: port0\n",
                                   &error))
        << error;
    Player_GiveBallToPlayer(PLAYER_ROLE_PITCHER, &Ball_ballGame);
    const Pitcher_tPitcher& pitcher = Team_pteamDefense->pitcher;
    bool bSet = false;
    // One tick is one frame, with the pads read first so that the frame sees that tick's buttons.
    // The press at tick 20 gives the sign; the one at 150 starts the delivery and is held.
    for (uint32_t uTick = 0; uTick < 600 && pitcher.iPitchesToBatter == 0; ++uTick)
    {
        Con_tController::ReadControllers(uTick, GAME_FRAME_TIME);
        Frames(1);
        // Remembered along the way, because the game has left the set by the time the loop ends.
        bSet |= Game_game.iState == GAME_STATE_SET;
    }
    EXPECT_TRUE(bSet);
    EXPECT_EQ(pitcher.iPitchesToBatter, 1);
    EXPECT_EQ(pitcher.iPitchType, PITCHER_PITCHTYPE_FASTBALL);
    // The loop stops in the frame of the release, when the next state has been requested but not
    // yet entered.
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_PITCH);
    EXPECT_NEAR(pitcher.fDeliveryEndTime - pitcher.fDeliveryStartTime, 1.2f, 1.5f / 60.0f);
    EXPECT_GT(pitcher.fEffortTime, 0.7f) << "held through the delivery: full effort";
    EXPECT_EQ(Ball_ballGame.eState, BALL_STATE_INAIR);
    EXPECT_TRUE(Pad_LoadScriptText("none", "", &error));
    PadDev_Detach(0);
    // The button was still down at the release, about 72 ticks into a hold of 250, and the
    // controllers are global. Clearing them keeps the press out of later tests.
    Con_acontroller[0].inputsRemapped = Con_tInputs{};
    Con_acontroller[0].inputsNonRemapped = Con_tInputs{};
}

TEST_F(PitcherStateTest, PickoffWithoutABaseRestartsThePlay)
{
    Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    Fielder_fielders.iThrowTargetBase = BASE_NULL;
    Char_ChangeState(ppitcher->pcharacter, CHAR_STATE_PICKOFF);
    // Called directly instead of through a frame, so the pitcher's own reaction is seen before the
    // game acts on the request.
    Pitcher_Update(ppitcher);
    EXPECT_EQ(ppitcher->pcharacter->iState, CHAR_STATE_STARTNEWPLAY);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_STARTNEWPLAY);
}

TEST_F(PitcherStateTest, PointsAtANearbyPopFlyAndLeavesHomeToTheCatcher)
{
    Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    Char_tCharacter& c = *ppitcher->pcharacter;
    Game_game.iState = GAME_STATE_HITINAIR;
    Fielder_fielders.eHitType = FIELDER_HITTYPE_POPFLY;
    // The catch belongs to the first baseman, which leaves the pitcher free to point.
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_FIRSTBASE;
    // A made-up path that peaks at time 100 and lands at 200, at (60, 60), about 27 ft beyond the
    // pitcher's release point.
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {2, 200, {60, 60, 0}};
    Ball_PathData.tEvents[BALL_PATHEVENT_APEX] = {1, 100, {50, 50, 90}};
    Char_ChangeState(&c, CHAR_STATE_FIELD);
    // Starts from 0 so that the 1 checked below shows that this update began the gesture.
    ppitcher->pfielder->iBehaviorTimer = 0;
    Pitcher_Update(ppitcher);
    EXPECT_EQ(c.eMotion, Mot_motion_P_PointPopFly);
    EXPECT_EQ(ppitcher->pfielder->iBehaviorTimer, 1);

    // Not a pop fly: with both him and the catcher covering home, he gives way.
    Fielder_fielders.eHitType = FIELDER_HITTYPE_GROUNDER;
    // Both are given home on purpose; only the pitcher is updated, and he must be the one to
    // change his assignment.
    Fielder_SetAssignment(ppitcher, FIELDER_ASSIGNMENT_COVER_HOME);
    Fielder_SetAssignment(Player_applayer[PLAYER_ROLE_CATCHER], FIELDER_ASSIGNMENT_COVER_HOME);
    Pitcher_Update(ppitcher);
    EXPECT_EQ(ppitcher->pfielder->eAssignment, FIELDER_ASSIGNMENT_HOLD_POSITION_OFF_BASE);
    // The ball path is global, so the invented events are taken out again for later tests.
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {};
    Ball_PathData.tEvents[BALL_PATHEVENT_APEX] = {};
}

}  // namespace
