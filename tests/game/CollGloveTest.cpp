// The ball against the fielders: glove radii, the first glove to touch the ball, the three error
// checks with their random draws, and the ball glancing off a body.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/core/main/Rand.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollInternal.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"

namespace
{

// The script value that Coll's draw (rand x 2^-31) turns into r.
int _R(double r)
{
    // r has to lie in 0 up to but not including 1: at 1.0 the product 2147483648 is one past the
    // largest 32-bit int. The cast drops the fraction, so 0.5 gives 1073741824.
    return static_cast<int>(r * 2147483648.0);
}

// Fielders standing in the field with their gloves where a test puts them; a grounder at
// 60 ft/s along +x through (100, 60, 0.5); the fielding side's errors option off.
class CollGloveTest : public ::testing::Test
{
protected:
    // Saves the globals before Reset overwrites them. TearDown puts the same set back, so other
    // tests in the program find the state they left.
    void SetUp() override
    {
        m_gameSaved = Game_game;
        m_ballSaved = Ball_ballGame;
        m_fieldersSaved = Fielder_fielders;
        m_aiSaved = tAiData;
        m_pdefenseSaved = Team_pteamDefense;
        m_poffenseSaved = Team_pteamOffense;
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            m_apsaved[i] = Player_applayer[i];
        }
        Reset();
    }
    // The scene of a new case.
    void Reset()
    {
        // Drops a script left by an earlier case, so that draws given to one case can't be used up
        // by the next.
        Rand_SetScript(nullptr, 0);
        for (Player_tPlayer*& pplayer : Player_applayer)
        {
            // Empties the role slots, so a case meets just the players it places itself. Without
            // this a fielder of the previous case would still stand in the field.
            pplayer = nullptr;
        }
        Game_game.psettings = nullptr;
        Game_game.iState = GAME_STATE_HITONGROUND;
        // One second is past the 0.25 s in which gloves ignore a fly and the 0.1 s in which bodies
        // do. Cases that switch to HITINAIR without setting a time rely on this.
        Game_game.fStateTime = 1.0f;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Game_game.iStrikes = 0;
        Game_game.iBalls = 0;
        Fielder_fielders = Fielder_tFielders{};
        // Value-initialisation would leave 0 here, which is a valid index into the role array, so
        // "nobody selected" has to be written as -1.
        Fielder_fielders.iSelectedFielderRole = -1;
        tAiData = Ai_tAiD{};
        // make_unique value-initialises the teams, so pitch-out and plunk flags set by one case
        // are gone in the next. The global team pointers don't own them and must be set again
        // after this.
        m_poffense = std::make_unique<Team_tTeam>();
        m_pdefense = std::make_unique<Team_tTeam>();
        m_options = Game_tUserOptions{};
        // With errors off a glove pass makes no draw. A test that wants errors sets its rate after
        // Reset, because Reset replaces the whole options struct.
        m_options.eErrors = FIELDER_ERRORRATE_OFF;
        m_pdefense->poptions = &m_options;
        Team_pteamDefense = m_pdefense.get();
        Team_pteamOffense = m_poffense.get();
        Ball_ballGame = Ball_tBall{};
        Ball_ballGame.eState = BALL_STATE_ONGROUND;
        Move({100.0f, 60.0f, 0.5f}, {60.0f, 0.0f, 0.0f});
    }
    // The globals point into this fixture while a test runs, so the saved pointers go back here,
    // before the fixture's members are destroyed.
    void TearDown() override
    {
        Rand_SetScript(nullptr, 0);
        Game_game = m_gameSaved;
        Ball_ballGame = m_ballSaved;
        Fielder_fielders = m_fieldersSaved;
        tAiData = m_aiSaved;
        Team_pteamDefense = m_pdefenseSaved;
        Team_pteamOffense = m_poffenseSaved;
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            Player_applayer[i] = m_apsaved[i];
        }
    }
    void Move(Vector3_tVector at, Vector3_tVector velocity)
    {
        Ball_ballGame.vectorPosition = at;
        Ball_ballGame.vectorVelocity = velocity;
        // Horizontal speed, without the vertical part. It is set along with the velocity because
        // the speed limits in these tests (1, 80 and 100 ft/s) would otherwise be tried with two
        // values that disagree.
        Ball_ballGame.fXYSpeed = std::hypot(velocity.fX, velocity.fY);
    }
    // A fielder in the role, ready to catch (boolCatch), his glove at the point.
    Player_tPlayer& Fielder(int iRole, Vector3_tVector glove)
    {
        // Starts from blank structs, so calling this twice for one role discards what a test
        // changed in between. Changes to a fielder therefore come after the call. The reference
        // returned points into the fixture's own array.
        Player_tPlayer& player = m_aplayer[iRole];
        player = Player_tPlayer{};
        m_acharacter[iRole] = Char_tCharacter{};
        m_afielder[iRole] = Fielder_tFielder{};
        Char_tCharacter& character = m_acharacter[iRole];
        character.iState = CHAR_STATE_SET;
        // The body stands on the ground 1 ft short of the glove in x, so a ball at the glove isn't
        // at the character's origin too.
        character.vectorPosition = {glove.fX - 1.0f, glove.fY, 0.0f};
        for (Vector3_tVector& at : character.avectorRegistration)
        {
            // Parks the registration points 100 ft up, where no ball in these tests flies. The
            // glove hand is then put in place, and a test that needs a body part, such as the
            // head, moves that one down.
            at = {0.0f, 0.0f, 100.0f};
        }
        character.avectorRegistration[CHAR_REGISTRATION_GLOVEHAND] = glove;
        m_afielder[iRole].boolCatch = 1;
        // These two rates are the base of the error chances worked out in the tests: 0.94 leaves
        // 0.06 for a misplayed gather, 0.97 leaves 0.03 for a misplayed throw or pitch.
        m_afielder[iRole].fGatherFieldingRate = 0.94f;
        m_afielder[iRole].fReceiveFieldingRate = 0.97f;
        // No expected radius is negative, so a -1 that survives the pass proves that this
        // fielder's glove was not examined.
        m_afielder[iRole].fBallGloveCollisionRadius = -1.0f;  // not written yet
        player.pcharacter = &character;
        player.pfielder = &m_afielder[iRole];
        player.iRole = static_cast<Player_enumRole>(iRole);
        player.iPosition = iRole + 1;
        Player_applayer[iRole] = &player;
        return player;
    }
    // One pass over the gloves with the draws given; answers the draws left unused.
    int Gloves(std::initializer_list<int> draws)
    {
        // The draws sit in a member array for the length of the pass. An empty list passes null,
        // the same as having no script.
        m_adraws.assign(draws);
        Rand_SetScript(m_adraws.empty() ? nullptr : m_adraws.data(),
                       static_cast<int>(m_adraws.size()));
        _CheckFieldersGloveVsBall();
        // Read before the script is cleared, since clearing it would lose the count. The number
        // left shows how many draws the code under test made.
        const int iLeft = Rand_ScriptLeft();
        Rand_SetScript(nullptr, 0);
        return iLeft;
    }
    // Both parts are needed: the ball also names a player while his throw is in flight, so the
    // pointer alone doesn't mean that he holds it.
    bool Holds(int iRole) const
    {
        return Ball_ballGame.eState == BALL_STATE_HELD &&
               Ball_ballGame.pplayer == &m_aplayer[iRole];
    }

    Game_tGame m_gameSaved{};
    Ball_tBall m_ballSaved{};
    Fielder_tFielders m_fieldersSaved{};
    Ai_tAiD m_aiSaved{};
    Team_tTeam* m_pdefenseSaved = nullptr;
    Team_tTeam* m_poffenseSaved = nullptr;
    Player_tPlayer* m_apsaved[PLAYER_ROLES]{};
    std::unique_ptr<Team_tTeam> m_poffense, m_pdefense;
    Game_tUserOptions m_options{};
    // These three arrays are indexed by role, and Fielder links the entries of one role to each
    // other.
    Player_tPlayer m_aplayer[PLAYER_ROLES]{};
    Char_tCharacter m_acharacter[PLAYER_ROLES]{};
    Fielder_tFielder m_afielder[PLAYER_ROLES]{};
    // The batter is kept apart from the role array because he needs a strike zone and no glove.
    // The pitch test fills him in and registers him.
    Player_tPlayer m_batter{};
    Batter_tBatter m_batting{};
    std::vector<int> m_adraws;
};

// Both gloves are within 4 ft of the ball at (100, 60, 0.5). The shortstop is placed first and is
// nearer, 1 ft against about 2.06 ft, yet the third baseman gets the ball, so neither nearness nor
// the order of placing decides.
TEST_F(CollGloveTest, TwoGlovesOnOneFrameTheLowerRoleTakesItAndTheOtherIsNotExamined)
{
    Fielder(PLAYER_ROLE_SHORTSTOP, {99.0f, 60.0f, 0.5f});
    Fielder(PLAYER_ROLE_THIRDBASE, {98.0f, 60.5f, 0.5f});
    EXPECT_EQ(Gloves({}), 0);
    EXPECT_TRUE(Holds(PLAYER_ROLE_THIRDBASE));
    EXPECT_EQ(m_afielder[PLAYER_ROLE_THIRDBASE].fBallGloveCollisionRadius, 4.0f);
    // Still the -1 written by Fielder: the search ended at the third baseman before it reached the
    // shortstop.
    EXPECT_EQ(m_afielder[PLAYER_ROLE_SHORTSTOP].fBallGloveCollisionRadius, -1.0f);
    // Touched in fair ground.
    EXPECT_EQ(Ball_ballGame.boolHitBallTouchedWhileFair, 1);
}

TEST_F(CollGloveTest, TheGloveTakesTheBallWithinItsRadiusOnceTheBallReachesItsPlane)
{
    const struct
    {
        const char* pszName;
        float fBehind;  // ball past the glove along its flight (negative: short of it)
        float fSpeed;
        bool bCaught;
    } acases[] = {
        {"exactly at the radius", 4.0f, 60.0f, true},
        {"just outside the radius", 4.01f, 60.0f, false},
        {"short of the glove's plane", -1.0f, 60.0f, false},
        {"at 1 ft/s: the plane test", 0.5f, 1.0f, true},
        {"under 1 ft/s, no gather frame", 0.5f, 0.99f, false},
        {"at 10 ft/s short of the plane, no gather frame", -0.5f, 10.0f, false},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        // A catch leaves the ball held, and a held ball gives a radius of 0, so without a fresh
        // scene the cases after the first catch would fail for the wrong reason.
        Reset();
        // The glove stays at x = 100 and the ball flies along +x, so fBehind is both the distance
        // and the side. At 4.0 the ball is at 104 and is caught, so the limit is inclusive; at
        // -1.0 it is well within 4 ft but hasn't reached the glove yet.
        Move({100.0f + c.fBehind, 60.0f, 0.5f}, {c.fSpeed, 0.0f, 0.0f});
        Fielder(PLAYER_ROLE_SECONDBASE, {100.0f, 60.0f, 0.5f});
        Gloves({});
        EXPECT_EQ(Holds(PLAYER_ROLE_SECONDBASE), c.bCaught);
    }
}

// Some cases meet two conditions at once to fix which rule wins. Changing the order of the checks
// in the radius function can break those even when each rule by itself is still right.
TEST_F(CollGloveTest, TheGloveRadiusFollowsItsRulesInOrder)
{
    struct Case
    {
        const char* pszName;
        // A plain function pointer, so the lambdas capture nothing and change the scene through
        // the player passed in or through the globals.
        void (*pSetUp)(Player_tPlayer& player);
        float fRadius;
    };
    const Case acases[] = {
        {"ready to catch", [](Player_tPlayer&) {}, 4.0f},
        {"not catching", [](Player_tPlayer& p) { p.pfielder->boolCatch = 0; }, 0.0f},
        {"diving without a catch",
         [](Player_tPlayer& p)
         {
             // boolCatch at 0 alone gives a radius of 0, as in the case before. The dive has to
             // override that and still give 2.5.
             p.pfielder->boolCatch = 0;
             p.pcharacter->iState = CHAR_STATE_DIVE;
         },
         2.5f},
        {"gathering on the run",
         [](Player_tPlayer& p) { p.pcharacter->eMotion = Mot_motion_F_CABToWBall; }, 8.0f},
        {"ball just off his body",
         [](Player_tPlayer& p)
         {
             // The gathering motion alone would give 8 ft. With the timer running the answer is 0,
             // so the timer has to be looked at before the motion.
             p.pfielder->fLimbCollisionTimer = 0.1f;
             p.pcharacter->eMotion = Mot_motion_F_CABToWBall;
         },
         0.0f},
        {"first 0.25 s of a fly",
         [](Player_tPlayer&)
         {
             Game_game.iState = GAME_STATE_HITINAIR;
             Game_game.fStateTime = 0.2f;
         },
         0.0f},
        {"0.25 s into a fly",
         [](Player_tPlayer&)
         {
             // Exactly 0.25 s already counts as late enough, so the comparison must exclude the
             // limit itself. The value is exact in binary, which makes the edge reliable.
             Game_game.iState = GAME_STATE_HITINAIR;
             Game_game.fStateTime = 0.25f;
         },
         4.0f},
        {"home run", [](Player_tPlayer&) { Game_game.iState = GAME_STATE_HOMERUN; }, 0.0f},
        {"fielded requested",
         [](Player_tPlayer&) { Game_game.iStateChangeRequest = GAME_STATE_FIELDED; }, 0.0f},
        {"ball held", [](Player_tPlayer&) { Ball_ballGame.eState = BALL_STATE_HELD; }, 0.0f},
        {"after an error", [](Player_tPlayer& p) { p.pcharacter->iState = CHAR_STATE_ERROR; },
         0.0f},
        {"holding his position",
         [](Player_tPlayer& p) { p.pfielder->eAssignment = FIELDER_ASSIGNMENT_HOLD_POSITION; },
         0.0f},
        {"cut-off man with no cut-off in play",
         [](Player_tPlayer& p) { p.pfielder->eAssignment = FIELDER_ASSIGNMENT_CUTOFF_HOME; }, 0.0f},
        {"cut-off man standing, cut-off in play",
         [](Player_tPlayer& p)
         {
             p.pfielder->eAssignment = FIELDER_ASSIGNMENT_CUTOFF_HOME;
             tAiData.bCutoff = 1;
         },
         4.0f},
        {"cut-off man moving",
         [](Player_tPlayer& p)
         {
             // The cut-off is in play here, as in the case before, so the 0 comes from his moving
             // and not from the flag.
             p.pfielder->eAssignment = FIELDER_ASSIGNMENT_CUTOFF_FIRST;
             p.pfielder->cState.eState = FIELDER_STATE_MOVE;
             tAiData.bCutoff = 1;
         },
         0.0f},
        {"his own throw in flight",
         [](Player_tPlayer& p)
         {
             // The throw has been requested but the state hasn't changed yet, and the ball still
             // names him as its player. Without this rule he could catch the ball he is just
             // letting go.
             Game_game.iState = GAME_STATE_FIELDED;
             Game_game.iStateChangeRequest = GAME_STATE_THROWN;
             Ball_ballGame.pplayer = &p;
         },
         0.0f},
        {"pitch not yet behind the plate",
         [](Player_tPlayer&)
         {
             // The pitch runs along the diagonal through home at the origin. At (-1.2, -1.2) it is
             // about 1.70 ft behind home and no glove may take it; at (-1.25, -1.25), about 1.77
             // ft, the radius becomes 10 ft.
             Game_game.iState = GAME_STATE_PITCH;
             Ball_ballGame.vectorPosition = {-1.2f, -1.2f, 2.0f};
         },
         0.0f},
        {"pitch behind the plate",
         [](Player_tPlayer&)
         {
             // The player here is a second baseman, so the 10 ft follows from the state and the
             // ball's place and not from the catcher's role.
             Game_game.iState = GAME_STATE_PITCH;
             Ball_ballGame.vectorPosition = {-1.25f, -1.25f, 2.0f};
         },
         10.0f},
    };
    for (const Case& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        Player_tPlayer& player = Fielder(PLAYER_ROLE_SECONDBASE, {100.0f, 60.0f, 0.5f});
        c.pSetUp(player);
        EXPECT_EQ(_GetBallGloveCollisionRadius(&player), c.fRadius);
    }
}

TEST_F(CollGloveTest, ThePitcherStaysOutOfAHardHitBallAndAThrowIsForTheManAtItsEnd)
{
    Player_tPlayer& pitcher = Fielder(PLAYER_ROLE_PITCHER, {60.0f, 40.0f, 3.0f});
    // The ball sits right on the glove in both checks, so speed alone makes the difference: 80
    // ft/s is already too hard for the pitcher, 79.9 is not.
    Move({60.0f, 40.0f, 3.0f}, {80.0f, 0.0f, 0.0f});
    EXPECT_EQ(_GetBallGloveCollisionRadius(&pitcher), 0.0f);
    Move({60.0f, 40.0f, 3.0f}, {79.9f, 0.0f, 0.0f});
    EXPECT_EQ(_GetBallGloveCollisionRadius(&pitcher), 4.0f);

    // A throw in the air from short (within 150 ft of home) to first: only within 10 ft of first.
    Player_tPlayer& first = Fielder(PLAYER_ROLE_FIRSTBASE, {88.0f, 1.0f, 4.0f});
    Game_game.iState = GAME_STATE_THROWN;
    Ball_ballGame.eState = BALL_STATE_INAIR;
    // The target is the origin, so the ball's x is its distance still to go: 10.1 ft is too far
    // and 10.0 is allowed. The glove, near x = 88, is far from the ball in both checks, because
    // the radius doesn't depend on that distance.
    Fielder_fielders.vectorThrowSource = {100.0f, 0.0f, 0.0f};
    Fielder_fielders.vectorThrowTarget = {0.0f, 0.0f, 0.0f};
    Move({10.1f, 0.0f, 4.0f}, {-100.0f, 0.0f, 0.0f});
    EXPECT_EQ(_GetBallGloveCollisionRadius(&first), 0.0f);
    Move({10.0f, 0.0f, 4.0f}, {-100.0f, 0.0f, 0.0f});
    EXPECT_EQ(_GetBallGloveCollisionRadius(&first), 4.0f);
    // From the deep outfield: from halfway on.
    Fielder_fielders.vectorThrowSource = {300.0f, 0.0f, 0.0f};
    // The throw is 300 ft long, so halfway is 150 ft from the target: at 150.1 the radius is 0, at
    // 150.0 it is 4. The 10 ft limit of the shorter throw would still give 0 here.
    Move({150.1f, 0.0f, 4.0f}, {-100.0f, 0.0f, 0.0f});
    EXPECT_EQ(_GetBallGloveCollisionRadius(&first), 0.0f);
    Move({150.0f, 0.0f, 4.0f}, {-100.0f, 0.0f, 0.0f});
    EXPECT_EQ(_GetBallGloveCollisionRadius(&first), 4.0f);
}

// At the normal rate F is 1 and q is 0.94, so a draw of 0.93 is clean and 0.95 an error. With few
// errors F is 0.5 and q = 1 - 0.5 x 0.06 = 0.97, so the same 0.95 is clean. The fly cases straddle
// 15 degrees, about 0.262 radians: 0.27 is over it and 0.26 under. The draw is made in both, and
// leaving it out for the higher fly would shift the random sequence for what follows.
TEST_F(CollGloveTest, GatherErrorsByTheErrorRateWithOneDrawBeforeTheLaunchAngleTest)
{
    // Grounders at 100 ft/s (s = 1): clean = the gather rate; q = 1 - F (1 - clean).
    const struct
    {
        const char* pszName;
        uint8_t eErrors;
        float fRate;
        int iState;
        float fHitPitch;
        double r;
        int iDrawsLeft;  // of two given
        bool bError;
    } acases[] = {
        {"off: no draw, no error", FIELDER_ERRORRATE_OFF, 0.5f, GAME_STATE_HITONGROUND, 0.0f, 0.99,
         2, false},
        {"normal, r under q", FIELDER_ERRORRATE_NORMAL, 0.94f, GAME_STATE_HITONGROUND, 0.0f, 0.93,
         1, false},
        {"normal, r over q", FIELDER_ERRORRATE_NORMAL, 0.94f, GAME_STATE_HITONGROUND, 0.0f, 0.95, 1,
         true},
        {"few: half the chance", FIELDER_ERRORRATE_FEW, 0.94f, GAME_STATE_HITONGROUND, 0.0f, 0.95,
         1, false},
        {"an unknown option counts as normal", 7, 0.94f, GAME_STATE_HITONGROUND, 0.0f, 0.95, 1,
         true},
        {"many: q below 0, an error at r = 0", FIELDER_ERRORRATE_MANY, 0.5f, GAME_STATE_HITONGROUND,
         0.0f, 0.0, 1, true},
        {"a 15-degree fly caught before it lands: drawn, no check", FIELDER_ERRORRATE_MANY, 0.5f,
         GAME_STATE_HITINAIR, 0.27f, 0.99, 1, false},
        {"a line drive under 15 degrees", FIELDER_ERRORRATE_MANY, 0.5f, GAME_STATE_HITINAIR, 0.26f,
         0.99, 1, true},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        // Must follow Reset, which turns errors off.
        m_options.eErrors = c.eErrors;
        Game_game.iState = c.iState;
        Ball_ballGame.fHitPitch = c.fHitPitch;
        Move({100.0f, 60.0f, 0.5f}, {100.0f, 0.0f, 0.0f});
        Fielder(PLAYER_ROLE_SECONDBASE, {99.0f, 60.0f, 0.5f});
        // Must follow Fielder, which writes 0.94 for the gather rate.
        m_afielder[PLAYER_ROLE_SECONDBASE].fGatherFieldingRate = c.fRate;
        // The second draw is a spare. One left means that exactly one was used, also when the
        // gather fails; two left means that none was made.
        EXPECT_EQ(Gloves({_R(c.r), _R(0.5)}), c.iDrawsLeft);
        EXPECT_EQ(Holds(PLAYER_ROLE_SECONDBASE), !c.bError);
        const Fielder_tFielder& f = m_afielder[PLAYER_ROLE_SECONDBASE];
        EXPECT_EQ(f.fErrorTimer, c.bError ? 1.0f : 0.0f);
        if (c.bError)
        {
            // With boolCatch cleared the radius falls to 0, so he can't simply pick the ball up on
            // the next pass.
            EXPECT_EQ(f.boolCatch, 0);
        }
        EXPECT_EQ(Fielder_fielders.boolGatherError, c.bError ? 1 : 0);
        EXPECT_EQ(m_acharacter[PLAYER_ROLE_SECONDBASE].iState == CHAR_STATE_ERROR, c.bError);
    }
}

// The second baseman comes first by role and the ball is within his radius, so the search ends
// with him. His running timer then keeps him from taking it, and the shortstop, whose glove is
// only 0.5 ft from the ball, gets no turn.
TEST_F(CollGloveTest, AFielderStillInHisErrorStopsTheSearchButTakesNothing)
{
    Fielder(PLAYER_ROLE_SECONDBASE, {99.0f, 60.0f, 0.5f});
    Fielder(PLAYER_ROLE_SHORTSTOP, {99.5f, 60.0f, 0.5f});
    m_afielder[PLAYER_ROLE_SECONDBASE].fErrorTimer = 0.5f;
    m_options.eErrors = FIELDER_ERRORRATE_MANY;
    // The one draw is left over: the timer is checked before the error chance, even at the highest
    // rate.
    EXPECT_EQ(Gloves({_R(0.99)}), 1);
    EXPECT_EQ(Ball_ballGame.eState, BALL_STATE_ONGROUND);
    EXPECT_EQ(m_afielder[PLAYER_ROLE_SHORTSTOP].fBallGloveCollisionRadius, -1.0f);
}

// The chance of an error is 1 - 0.97 = 0.03 for a hard throw and a quarter of that, 0.0075, for a
// slow one. So 0.98 is an error at 80 ft/s but clean at 79, where it takes a draw over 0.9925,
// such as 0.995. A clean catch uses one draw and an error two.
TEST_F(CollGloveTest, ThrowReceiptErrsOnlyBeforeThePlayIsStableAndSlowThrowsAQuarterAsOften)
{
    // Normal rate, receive rate 0.97: q = 0.97 at 80 ft/s and over, 0.9925 under it.
    const struct
    {
        const char* pszName;
        float fStable;
        float fSpeed;
        double r;
        int iDrawsLeft;  // of three given (the scoot draws one more)
        bool bError;
    } acases[] = {
        {"stable 1.0 s: never", 1.0f, 100.0f, 0.999, 3, false},
        {"hard throw, r over q", 0.5f, 80.0f, 0.98, 1, true},
        {"hard throw, r under q", 0.5f, 80.0f, 0.96, 2, false},
        {"slow throw, same r", 0.5f, 79.0f, 0.98, 2, false},
        {"slow throw, r over its q", 0.5f, 79.0f, 0.995, 1, true},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        m_options.eErrors = FIELDER_ERRORRATE_NORMAL;
        Game_game.iState = GAME_STATE_THROWN;
        Game_game.fStablePlayTime = c.fStable;
        Ball_ballGame.eState = BALL_STATE_INAIR;
        // The throw starts about 134 ft from home, under the 150 ft limit, so the ball has to be
        // within 10 ft of its target. It is, and at y = 0.5 it is also 0.5 ft past the glove at y
        // = 1, so nothing but the error check can stop the catch.
        Fielder_fielders.vectorThrowSource = {89.0f, 100.0f, 0.0f};
        Fielder_fielders.vectorThrowTarget = {89.0f, 1.0f, 0.0f};
        Fielder_fielders.iThrowTargetBase = BASE_FIRST;
        Move({89.0f, 0.5f, 4.0f}, {0.0f, -c.fSpeed, 0.0f});
        Fielder(PLAYER_ROLE_FIRSTBASE, {89.0f, 1.0f, 4.0f});
        EXPECT_EQ(Gloves({_R(c.r), _R(0.3), _R(0.3)}), c.iDrawsLeft);
        EXPECT_EQ(Holds(PLAYER_ROLE_FIRSTBASE), !c.bError);
        if (c.bError)
        {
            EXPECT_EQ(m_afielder[PLAYER_ROLE_FIRSTBASE].fErrorTimer, 1.0f);
            EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_LOOSEBALL);
            // The throw no longer leads to a base once it is dropped, so the target set above has
            // to be cleared.
            EXPECT_EQ(Fielder_fielders.iThrowTargetBase, BASE_NULL);
        }
    }
}

// Neither a wild pitch nor a passed ball is scored an error; which it is goes by where the pitch
// crossed the plate: out of the catcher's reach (beyond 1.25 zone units either way) the pitcher's
// wild pitch, else the catcher's passed ball.
TEST_F(CollGloveTest, APitchPastTheCatcherNeedsRunnersAWildAimAndFewerThanTwoStrikes)
{
    // Normal rate, receive rate 0.97. Aimed 2 zone units out: x = 0.75, f = 3.25, q = 0.9025.
    constexpr Event_enumType kWild = EVENT_TYPE_wildPitch;
    constexpr Event_enumType kPast = EVENT_TYPE_passedBall;
    constexpr Event_enumType kHeld = EVENT_TYPE_Null;
    const struct
    {
        const char* pszName;
        float fAcross;
        bool bRunner;
        int boolPitchOut, boolPlunk, iStrikes;
        int boolStrike;
        double r;
        Vector2_structVector crossed;  // where the pitch crossed the plate, zone units
        int iDrawsLeft;                // of three
        Event_enumType eScored;        // EVENT_TYPE_Null: he held it
    } acases[] = {
        {"out of reach: a wild pitch (ball)", 2.0f, true, 0, 0, 0, 0, 0.95, {2.1f, 0.0f}, 1, kWild},
        {"in the dirt: a wild pitch", 2.0f, true, 0, 0, 0, 0, 0.95, {0.2f, -1.3f}, 1, kWild},
        {"within reach: a passed ball", 2.0f, true, 0, 0, 0, 0, 0.95, {1.2f, -1.2f}, 1, kPast},
        {"a passed strike", 2.0f, true, 0, 0, 1, 1, 0.95, {0.9f, 0.0f}, 1, kPast},
        {"r under q", 2.0f, true, 0, 0, 0, 0, 0.90, {2.1f, 0.0f}, 2, kHeld},
        {"within 1.25 units: no draw", 1.2f, true, 0, 0, 0, 0, 0.999, {2.1f, 0.0f}, 3, kHeld},
        {"no runners", 2.0f, false, 0, 0, 0, 0, 0.999, {2.1f, 0.0f}, 3, kHeld},
        {"a pitch-out", 2.0f, true, 1, 0, 0, 0, 0.999, {2.1f, 0.0f}, 3, kHeld},
        {"a pitch at the batter", 2.0f, true, 0, 1, 0, 0, 0.999, {2.1f, 0.0f}, 3, kHeld},
        {"two strikes", 2.0f, true, 0, 0, 2, 0, 0.999, {2.1f, 0.0f}, 3, kHeld},
    };
    // Static because the subscriber's callback captures nothing and could not reach a local. It
    // outlives a case for the same reason, so each case clears it first.
    static std::vector<Event_structEvent> s_published;
    // Errors are listed too, so the later check for exactly one event also proves that no error
    // was published beside the wild pitch or passed ball. The list is passed without a count and
    // ends with EVENT_TYPE_Null.
    static const Event_enumType aeTypes[] = {EVENT_TYPE_wildPitch, EVENT_TYPE_passedBall,
                                             EVENT_TYPE_error, EVENT_TYPE_Null};
    Event_tSubscriberData subscriber{};
    Event_Init();
    Event_Subscribe(
        &subscriber, "pitch receipt test",
        [](Event_structEvent* pevent)
        {
            // Copies the event, since the checks run after the glove pass has returned.
            s_published.push_back(*pevent);
            return 0;
        },
        aeTypes);
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        s_published.clear();
        m_options.eErrors = FIELDER_ERRORRATE_NORMAL;
        Game_game.iState = GAME_STATE_PITCH;
        Game_game.iStrikes = c.iStrikes;
        Ball_ballGame.eState = BALL_STATE_INAIR;
        Ball_ballGame.boolStrike = c.boolStrike;
        Ball_ballGame.vectorPitchLocation = c.crossed;
        Pitcher_tPitcher& pitcher = m_pdefense->pitcher;
        pitcher.boolPitchOut = c.boolPitchOut;
        pitcher.boolPlunkBatter = c.boolPlunk;
        // The batter's zone, 1.5 to 3.5 ft, gives the aim its units.
        m_batting = Batter_tBatter{};
        m_batting.fStrikeZoneTop = 3.5f;
        m_batting.fStrikeZoneBottom = 1.5f;
        m_batter = Player_tPlayer{};
        m_batter.pbatter = &m_batting;
        Player_applayer[PLAYER_ROLE_BATTER] = &m_batter;
        // Needs the batter registered with his zone first, because the aim in zone units is turned
        // into feet by that zone. An aim of 2.0 is 0.75 beyond the 1.25 limit: the chance of
        // missing is 3.25 x 0.03 = 0.0975, so 0.95 gets past the catcher and 0.90 is held.
        Pitcher_ConvertStrikeZoneToTarget(c.fAcross, 0.0f, 0.7071f, &pitcher.vectorTarget);
        if (c.bRunner)
        {
            Player_tPlayer& runner = Fielder(PLAYER_ROLE_RUNNERONFIRST, {90.0f, 0.0f, 100.0f});
            // Fielder gives him a glove like the others. Taking it away leaves a player who counts
            // as a runner but can't field.
            runner.pfielder = nullptr;
        }
        // His glove is 100 ft up, so he is present without being able to take the pitch.
        Fielder(PLAYER_ROLE_PITCHER, {42.0f, 42.0f, 100.0f});
        Move({-2.5f, -2.5f, 2.0f}, {-90.0f, -90.0f, 0.0f});
        Fielder(PLAYER_ROLE_CATCHER, {-2.0f, -2.0f, 2.0f});
        // A held pitch that was checked uses one draw and a missed one two. Three left means that
        // a condition such as no runners or two strikes ruled the check out before any draw.
        EXPECT_EQ(Gloves({_R(c.r), _R(0.3), _R(0.3)}), c.iDrawsLeft);
        const bool bPast = c.eScored != EVENT_TYPE_Null;
        EXPECT_EQ(Holds(PLAYER_ROLE_CATCHER), !bPast);
        if (!bPast)
        {
            EXPECT_TRUE(s_published.empty());
            continue;
        }
        // Half a second, against 1.0 for a bad gather or a dropped throw.
        EXPECT_EQ(m_afielder[PLAYER_ROLE_CATCHER].fErrorTimer, 0.5f);
        EXPECT_EQ(m_acharacter[PLAYER_ROLE_CATCHER].iState, CHAR_STATE_ERROR);
        // A pitch that gets away still counts: the passed strike takes the count from one strike
        // to two, the others add a ball.
        EXPECT_EQ(Game_game.iStrikes, c.iStrikes + (c.boolStrike ? 1 : 0));
        EXPECT_EQ(Game_game.iBalls, c.boolStrike ? 0 : 1);
        ASSERT_EQ(s_published.size(), 1u);
        EXPECT_EQ(s_published[0].nID, c.eScored);
        // Charged to the pitcher (1) or to the catcher (2).
        EXPECT_EQ(s_published[0].anParameter[0], c.eScored == EVENT_TYPE_wildPitch ? 1 : 2);
    }
    Event_Init();
}

TEST_F(CollGloveTest, ABattedBallGlancesOffABodyOutOfReachOfTheGlove)
{
    // The ball flew through his head (3 ft up) this frame at 60 ft/s along +x.
    Player_tPlayer& fielder = Fielder(PLAYER_ROLE_SHORTSTOP, {0.0f, 0.0f, 100.0f});
    // Keeps his glove out of it, because a ball within the glove's radius isn't deflected by the
    // body.
    fielder.pfielder->boolCatch = 0;
    Char_tCharacter& character = m_acharacter[PLAYER_ROLE_SHORTSTOP];
    character.vectorPosition = {100.0f, 60.0f, 0.0f};
    character.avectorRegistration[CHAR_REGISTRATION_HEAD] = {100.0f, 60.0f, 3.0f};
    // Selected beforehand so that the -1 checked below shows the deflection itself dropping the
    // selection.
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_SHORTSTOP;
    Move({100.5f, 60.0f, 3.0f}, {60.0f, 0.0f, 0.0f});
    _CheckFieldersBodyVsBall();
    // Met the head's front: the normal points back along -x; v = 0.35 x 60 = 21, then
    // v -= 1.25 (v . n) n gives -5.25.
    EXPECT_NEAR(Ball_ballGame.vectorVelocity.fX, -5.25f, 1e-3f);
    // The ball was past the head at x = 100.5. It has to be put back on the side it came from, or
    // it would go on from behind him while moving backward.
    EXPECT_LT(Ball_ballGame.vectorPosition.fX, 100.0f);
    EXPECT_EQ(fielder.pfielder->fLimbCollisionTimer, 0.5f);
    EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, -1);
    EXPECT_EQ(Ball_ballGame.boolHitBallTouchedWhileFair, 1);
    // While his timer runs the ball passes through him.
    Move({100.5f, 60.0f, 3.0f}, {60.0f, 0.0f, 0.0f});
    _CheckFieldersBodyVsBall();
    // Exact equality, since a ball that isn't touched keeps its velocity unchanged.
    EXPECT_EQ(Ball_ballGame.vectorVelocity.fX, 60.0f);
}

TEST_F(CollGloveTest, NoDeflectionWhereTheGloveDecidesOrTooEarlyInAFly)
{
    // The glove is 0.5 ft above the ball, well inside the radius of 4 set below. That radius is
    // written by hand because no glove pass runs in this test.
    Player_tPlayer& fielder = Fielder(PLAYER_ROLE_SHORTSTOP, {100.5f, 60.0f, 3.5f});
    Char_tCharacter& character = m_acharacter[PLAYER_ROLE_SHORTSTOP];
    character.vectorPosition = {100.0f, 60.0f, 0.0f};
    character.avectorRegistration[CHAR_REGISTRATION_HEAD] = {100.0f, 60.0f, 3.0f};
    // Within his glove's radius (+0.01 ft).
    fielder.pfielder->fBallGloveCollisionRadius = 4.0f;
    Move({100.5f, 60.0f, 3.0f}, {60.0f, 0.0f, 0.0f});
    _CheckFieldersBodyVsBall();
    EXPECT_EQ(Ball_ballGame.vectorVelocity.fX, 60.0f);
    // A fly in its first 0.1 s.
    fielder.pfielder->fBallGloveCollisionRadius = 0.0f;
    Game_game.iState = GAME_STATE_HITINAIR;
    Game_game.fStateTime = 0.05f;
    _CheckFieldersBodyVsBall();
    EXPECT_EQ(Ball_ballGame.vectorVelocity.fX, 60.0f);
    // The limit itself already allows the deflection. The earlier calls left the ball untouched,
    // so the same scene now bounces, which shows that the glove and the time, and not a poor aim,
    // held it back before.
    Game_game.fStateTime = 0.1f;
    _CheckFieldersBodyVsBall();
    EXPECT_NE(Ball_ballGame.vectorVelocity.fX, 60.0f);
}

}  // namespace
