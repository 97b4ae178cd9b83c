// The computer's base running in a started game: the pre-pitch steals, hit-and-run, squeeze and
// leads over scripted rolls, the running decision of each live-ball state over hand-set timing
// values, the guarded orders, a human side's runners, the coach's and slide questions, and the
// records that must only make a runner hold.

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "tests/game/TeamTestKit.h"

namespace
{
// The fixture puts a computer-run offence into a neutral mid-game situation, and the helpers then
// change the one thing a test is about. Runners come from OnBases for the decisions before the
// pitch, or from Running for a live ball. State and Fly describe the play, and Rolls fixes the
// random answers. Most of this is shared global state, so a table-driven test has to rewrite
// whatever the previous row left behind. Running and Fly both fill in default timing values, so a
// row's own timings must be written after them.
class BaseRunnerAITest : public TeamTest
{
protected:
    // Neutral start: tied, fifth inning of nine, none out, no count, middling batter, bases empty.
    // A test that changes none of this relies on it, so a new default here can shift expectations
    // far below.
    void SetUp() override
    {
        TeamTest::SetUp();
        // The options are copied before the user type is overwritten. Several tests switch the
        // side to human through the same pointer, and TearDown writes this copy back.
        m_saved = *Team_pteamOffense->poptions;
        Team_pteamOffense->poptions->eUserType = BTN_USERTYPE_COMPUTER;
        Team_pteamOffense->bHumanInputThisPlay = 0;
        Game_game.poptions->iStealing = 40;  // the stealing slider's factor 1
        Game_game.iBalls = Game_game.iStrikes = Game_game.iOuts = 0;
        Game_game.iInning = 5;
        Game_game.psettings->iGameLength = 9;
        Ai_ManagerData = Ai_tManagerData{};
        Lead(0);
        ClearRunners();
        Batting(0.5f, 0.5f, 0.5f);
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
        tAiData = Ai_tAiD{};
        Ball_PathData.tEvents[0] = Ball_tPathEvent{};
        Ball_PathData.tEvents[1] = Ball_tPathEvent{};
        // Pi/4, or 45 degrees, which these tests use as a plainly fair direction. The foul case
        // replaces it with -0.5.
        Ball_ballGame.fHitYaw = 0.7853982f;
    }
    void TearDown() override
    {
        // The script is withdrawn first, so that no later code draws from m_aiRolls, which goes
        // away with this fixture.
        Rand_SetScript(nullptr, 0);
        *Team_pteamOffense->poptions = m_saved;
        TeamTest::TearDown();
    }

    // Empties the three runner slots and also resets the men who were in them. Their records
    // outlive the slot, so a steal flag or a running state left on one could show up in the next
    // row of a table.
    void ClearRunners()
    {
        for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
        {
            // An empty base has a null slot, so the man is reset only when there is one. The slot
            // itself is cleared either way.
            if (Player_tPlayer* p = Player_applayer[iRole])
            {
                p->iRole = PLAYER_ROLE_NULL;
                p->pbaserunner->bWillSteal = 0;
                Char_ChangeState(p->pcharacter, CHAR_STATE_NULL);
            }
            Player_applayer[iRole] = nullptr;
        }
        m_iNextBench = 0;
    }
    // Runners on the bases named by a string of '1', '2', '3', each with a speed rating (0..100)
    // at most iSpeed and at least iSpeed - 4.
    void OnBases(const char* psz, int iSpeed = 95)
    {
        ClearRunners();
        for (; *psz != '\0'; ++psz)
        {
            const int iBase = *psz - '0';
            // The runner roles follow the batter's role in base order, so '1' gives the runner on
            // first and '3' the runner on third. The base number also serves as his location on
            // the paths.
            Player_tPlayer* p = Runner(PLAYER_ROLE_BATTER + iBase, static_cast<float>(iBase));
            SpeedRating(p, iSpeed - 4, iSpeed);
        }
    }
    // A stored speed whose rating lies in [lo, hi] (the rating scales it by his health).
    static void SpeedRating(Player_tPlayer* p, int iLo, int iHi)
    {
        for (int s = 0; s <= 100; ++s)
        {
            p->pstats->s8RUNNING_SPEED = static_cast<int8_t>(s);
            const int iRating = Rating(p);
            if (iRating >= iLo && iRating <= iHi)
            {
                return;
            }
        }
        // This failure is not fatal: the test runs on with a stored speed of 100. Tests that
        // depend on the exact class therefore check it again with an ASSERT.
        ADD_FAILURE() << "no stored speed rates " << iLo << ".." << iHi;
    }
    static int Rating(Player_tPlayer* p)
    {
        return Stats_GetHitAttribute(p->pstats, Stats_kHitAttrType_Speed, 0, 1, 1);
    }
    // A stored speed whose unit speed lies inside (lo, hi); false when none does.
    static bool UnitSpeed(Player_tPlayer* p, float fLo, float fHi)
    {
        for (int s = 0; s <= 100; ++s)
        {
            p->pstats->s8RUNNING_SPEED = static_cast<int8_t>(s);
            const float f = Stats_GetUnitHitAttr(p->pstats, Stats_kHitAttrType_Speed, 0, 1, 1);
            if (f > fLo && f < fHi)
            {
                return true;
            }
        }
        return false;
    }
    // Both sets of attributes get the same values, so the outcome does not depend on which hand
    // the pitcher throws with.
    static void Batting(float fContact, float fPower, float fBuntSac)
    {
        Batter_tBatter* b = Player_applayer[PLAYER_ROLE_BATTER]->pbatter;
        for (Batter_tAttributes* a :
             {&b->attributesVsRightHandedPitcher, &b->attributesVsLeftHandedPitcher})
        {
            a->fContact = fContact;
            a->fPower = fPower;
            a->fBuntSac = fBuntSac;
        }
    }
    // The offence's lead in runs (negative: behind).
    static void Lead(int iLead)
    {
        SetRuns(Team_Side(Team_pteamOffense), iLead > 0 ? iLead : 0);
        SetRuns(Team_Side(Team_pteamDefense), iLead < 0 ? -iLead : 0);
    }
    static void Count(int iBalls, int iStrikes, int iOuts)
    {
        Game_game.iBalls = iBalls;
        Game_game.iStrikes = iStrikes;
        Game_game.iOuts = iOuts;
    }
    // An empty slot counts as not stealing, so Flagged can ask about all three bases whoever is
    // on.
    static int Steals(int iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        return p != nullptr ? p->pbaserunner->bWillSteal : 0;
    }
    // "123" style: which runners were flagged.
    static std::string Flagged()
    {
        std::string s;
        for (int iBase = 1; iBase <= 3; ++iBase)
        {
            if (Steals(PLAYER_ROLE_BATTER + iBase))
            {
                s += static_cast<char>('0' + iBase);
            }
        }
        return s;
    }
    // Every roll answers r.
    void Rolls(int r, int n = 8)
    {
        for (int i = 0; i < n && i < 8; ++i)
        {
            m_aiRolls[i] = r;
        }
        Rand_SetScript(m_aiRolls, n);
    }

    // A running runner (BASERUN) between or on his bases, with the timing values given.
    Player_tPlayer* Running(int iRole, float fLocation, int eTarget = BASE_NULL)
    {
        Player_tPlayer* p = Runner(iRole, fLocation, CHAR_STATE_BASERUN);
        BaseRunner_tBaseRunner* r = p->pbaserunner;
        const int iBase = static_cast<int>(fLocation);
        // He counts as on a base only at a whole number. At 2.0 he stands on second, while at 2.1
        // the integer part is still 2 but he is on the way to third and has no base.
        r->eOnBase =
            fLocation == static_cast<float>(iBase) ? static_cast<Base_enumBase>(iBase) : BASE_NULL;
        r->eRunTargetBase = static_cast<Base_enumBase>(eTarget);
        r->eState = BASERUNNER_STATE_RUN;
        r->fSpeed = 1.0f;
        Char_StartMotion(p->pcharacter, Mot_motion_BR_Run);
        for (int b = 0; b < 6; ++b)
        {
            p->iFramesToBase[b] = 60;
            tAiData.iBallTimeToBase[b] = 60;
        }
        return p;
    }
    static void State(int iState, int iPrevious = GAME_STATE_PITCH, float fTime = 1.0f)
    {
        Game_game.iState = static_cast<uint8_t>(iState);
        Game_game.iPreviousState = static_cast<uint8_t>(iPrevious);
        Game_game.fStateTime = fTime;
    }
    // A fly ball at the point, landing there in iFrames, nobody able to get there first or
    // (bCatch) the closest fielder under it in time.
    static void Fly(const Vector3_tVector& landing, int iFrames, bool bCatch, float fHeight = 60.0f)
    {
        State(GAME_STATE_HITINAIR);
        Ball_ballGame.eState = BALL_STATE_INAIR;
        Ball_ballGame.vectorPosition = {landing.fX * 0.8f, landing.fY * 0.8f, fHeight};
        // The distance from home is stored separately from the position, so it is worked out again
        // here to keep the two in agreement.
        Ball_ballGame.fXYDistanceFromHome =
            std::hypot(Ball_ballGame.vectorPosition.fX, Ball_ballGame.vectorPosition.fY);
        Ball_PathData.tEvents[0] = {1, Ball_PathData.iCurrentFrame + iFrames, landing};
        tAiData.vectorClosest = landing;
        tAiData.iFramesTillClosestIntercept = bCatch ? iFrames - 30 : iFrames + 30;
        tAiData.iFramesTillClosestTravel = tAiData.iFramesTillClosestIntercept;
    }
    static Base_enumBase Sent(const Player_tPlayer* p)
    {
        return p->pbaserunner->eSentToBase;
    }

    Game_tUserOptions m_saved{};
    // A member rather than a local of Rolls, so the array lives until TearDown takes the script
    // away.
    int m_aiRolls[8] = {};
};

// The roll tells what each row proves. Roll 0 with nobody flagged means the chance was 0 or the
// steal was ruled out before rolling. Roll 99 with runners flagged means they go without depending
// on luck, as with a full count, two outs and the bases behind them filled.
TEST_F(BaseRunnerAITest, StealsByBasesCountAndSpeed)
{
    // The rows with 3-2 and two outs show that being forced is what matters. With "12" or "123"
    // even men rated at most 10 go. With "23" or "2" first base is empty, nobody has to move, and
    // the automatic start does not apply.
    const struct
    {
        const char* pszName;
        const char* pszBases;
        int iSpeed, iBalls, iStrikes, iOuts, iLead, iRoll;
        const char* pszFlagged;
    } acase[] = {
        {"second and third: nobody", "23", 95, 0, 0, 0, 0, 0, ""},
        {"second and third, 3-2, 2 outs, first empty: nobody", "23", 95, 3, 2, 2, 0, 0, ""},
        {"loaded, 3-2, 2 outs: all go", "123", 10, 3, 2, 2, 0, 99, "123"},
        {"first and second, 3-2, 2 outs: both", "12", 10, 3, 2, 2, 0, 99, "12"},
        {"second alone, 3-2, 2 outs: the ordinary rule", "2", 95, 3, 2, 2, 0, 99, ""},
        {"first and third: first weighed as usual", "13", 95, 2, 1, 1, 0, 0, "1"},
        {"first, slower than 41: never", "1", 40, 2, 1, 1, 0, 0, ""},
        {"first, slower than 41, 3-2 with 2 outs", "1", 40, 3, 2, 2, 0, 99, "1"},
        {"second, class 3: chance 0", "2", 65, 2, 1, 1, 1, 0, ""},
        {"six runs ahead: nobody", "1", 95, 2, 1, 1, 6, 0, ""},
        {"six runs behind: nobody", "1", 95, 2, 1, 1, -6, 0, ""},
        {"second goes, then first weighed", "12", 95, 2, 1, 1, 1, 0, "12"},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        OnBases(c.pszBases, c.iSpeed);
        Count(c.iBalls, c.iStrikes, c.iOuts);
        Lead(c.iLead);
        Rolls(c.iRoll);
        BaseRunnerAI_ShouldStealBase();
        EXPECT_EQ(Flagged(), c.pszFlagged);
    }
}

// Pins the exact chance by rolling on both sides of it: with a chance of 20, roll 19 must send the
// runner and roll 20 must not.
TEST_F(BaseRunnerAITest, StealChanceIsTheTableTimesMultiplierAndSlider)
{
    // A class-0 runner on first, 3-2 with 1 out, tied: 40 x 0.5 = 20; the slider at 100
    // doubles it; a slugger at the plate ahead by 1 with 2 outs: 10 (2-2) x 2.0 = 20.
    const struct
    {
        int iBalls, iStrikes, iOuts, iLead, iSlider;
        float fPower;
        int iChance;
    } acase[] = {
        {3, 2, 1, 0, 40, 0.5f, 20}, {3, 2, 1, 0, 100, 0.5f, 40}, {3, 2, 1, 0, 0, 0.5f, 0},
        {2, 2, 2, 1, 40, 0.9f, 20}, {2, 2, 0, -3, 40, 0.9f, 0},
    };
    // The same runner serves for the whole table, so his flag has to be cleared by hand before
    // each roll.
    OnBases("1", 95);
    Player_tPlayer* p = Player_applayer[PLAYER_ROLE_RUNNERONFIRST];
    // The expected chances hold only for the fastest class, so the test stops here if the set-up
    // did not give him a rating of at least 91.
    ASSERT_GE(Rating(p), 91) << "set-up";
    for (const auto& c : acase)
    {
        Count(c.iBalls, c.iStrikes, c.iOuts);
        Lead(c.iLead);
        Batting(0.5f, c.fPower, 0.5f);
        Game_game.poptions->iStealing = c.iSlider;
        for (int iRoll : {c.iChance - 1, c.iChance})
        {
            // A chance of 0 has no roll below it, so only the roll that must fail is tried.
            if (iRoll < 0)
            {
                continue;
            }
            p->pbaserunner->bWillSteal = 0;
            Rolls(iRoll, 1);
            BaseRunnerAI_ShouldStealBase();
            EXPECT_EQ(p->pbaserunner->bWillSteal, iRoll < c.iChance ? 1 : 0)
                << c.iBalls << "-" << c.iStrikes << " outs " << c.iOuts << " roll " << iRoll;
        }
    }
    // Without an options record (a runner set up outside a full game) the slider stands at the
    // options' default, factor 1.
    Game_tOptions* poptions = Game_game.poptions;
    // The pointer is put back once the two rolls are done. The checks in between are EXPECTs,
    // which do not leave the function, so a failure there cannot skip the restoring.
    Game_game.poptions = nullptr;
    Count(3, 2, 1);
    Lead(0);
    Batting(0.5f, 0.5f, 0.5f);
    // The same situation as the first row of the table, so the chance must again be 20: 19 goes
    // and 20 stays.
    for (int iRoll : {19, 20})
    {
        p->pbaserunner->bWillSteal = 0;
        Rolls(iRoll, 1);
        BaseRunnerAI_ShouldStealBase();
        EXPECT_EQ(p->pbaserunner->bWillSteal, iRoll < 20 ? 1 : 0) << "no options, roll " << iRoll;
    }
    Game_game.poptions = poptions;
    // The runner on second staying blocks the runner on first: one roll only.
    OnBases("12", 95);
    Count(2, 1, 1);
    Lead(1);
    Rolls(99, 2);
    BaseRunnerAI_ShouldStealBase();
    EXPECT_EQ(Flagged(), "");
    // Two rolls were laid out and one must be left. The runner on second used the first and
    // stayed, and the runner on first was turned down without drawing the second.
    EXPECT_EQ(Rand_ScriptLeft(), 1);
}

// Pairs of rows on either side of a chance fix its value: 19 and 20 for two men on with a full
// count, 64 and 65 for a man on first at 3-2 with one out. The other rows use roll 0, so they fail
// to start the play because of the situation and not the roll.
TEST_F(BaseRunnerAITest, HitAndRun)
{
    const struct
    {
        const char* pszName;
        const char* pszBases;
        int iBalls, iStrikes, iOuts, iLead;
        float fContact;
        int iRoll;
        const char* pszFlagged;
    } acase[] = {
        {"first and second, full count", "12", 3, 2, 0, 0, 0.9f, 19, "12"},
        {"first and second, full count, roll 20", "12", 3, 2, 0, 0, 0.9f, 20, ""},
        {"first and second, 2-2", "12", 2, 2, 0, 0, 0.9f, 0, ""},
        {"first, 3-2, 1 out: 65", "1", 3, 2, 1, 0, 0.9f, 64, "1"},
        {"first, 3-2, 1 out, roll 65", "1", 3, 2, 1, 0, 0.9f, 65, ""},
        {"first, 0-1: 0", "1", 0, 1, 0, 0, 0.9f, 0, ""},
        {"weak contact", "1", 3, 2, 1, 0, 0.7f, 0, ""},
        {"behind by 3", "1", 3, 2, 1, -3, 0.9f, 0, ""},
        {"ahead by 5", "1", 3, 2, 1, 5, 0.9f, 0, ""},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        OnBases(c.pszBases);
        // OnBases has just given him a rating of 91 to 95, so this must come after it. The play
        // wants a runner of middling speed, and in the "12" rows the man on second keeps his high
        // rating.
        ASSERT_TRUE(UnitSpeed(Player_applayer[PLAYER_ROLE_RUNNERONFIRST], 0.45f, 0.65f));
        ASSERT_TRUE(UnitSpeed(Player_applayer[PLAYER_ROLE_BATTER], 0.0f, 0.5f));
        Count(c.iBalls, c.iStrikes, c.iOuts);
        Lead(c.iLead);
        Batting(c.fContact, 0.5f, 0.5f);
        Rolls(c.iRoll);
        BaseRunnerAI_HitandRun();
        EXPECT_EQ(Flagged(), c.pszFlagged);
    }
    // A runner too fast, or too slow, for it.
    for (const auto& [fLo, fHi] : {std::pair{0.75f, 1.01f}, std::pair{-0.01f, 0.35f}})
    {
        OnBases("1");
        ASSERT_TRUE(UnitSpeed(Player_applayer[PLAYER_ROLE_RUNNERONFIRST], fLo, fHi));
        Count(3, 2, 2);
        Batting(0.9f, 0.5f, 0.5f);
        Rolls(0);
        BaseRunnerAI_HitandRun();
        EXPECT_EQ(Flagged(), "") << fLo;
    }
}

// A squeeze needs two things together: the runner on third starts and the manager orders a bunt.
// Each row checks both, and also that no other runner is flagged.
TEST_F(BaseRunnerAITest, SqueezeOnlyInItsSituations)
{
    // Rolls 19 and 20 fix the first chance at 20 from both sides. Rolls 29 and 4 only show that
    // those chances are at least 30 and 5. Each refusing row apart from roll 20 uses roll 0, so
    // the situation itself must rule the play out.
    const struct
    {
        const char* pszName;
        const char* pszBases;
        int iBalls, iStrikes, iOuts, iInning, iLead;
        float fBuntSac;
        int iRoll;
        bool bSqueeze;
    } acase[] = {
        {"third, 1-0, none out, tied: 20", "3", 1, 0, 0, 5, 0, 0.8f, 19, true},
        {"roll 20", "3", 1, 0, 0, 5, 0, 0.8f, 20, false},
        {"first and third, 1 out, tied: 30", "13", 1, 1, 1, 5, 0, 0.8f, 29, true},
        {"no balls", "3", 0, 0, 0, 5, 0, 0.8f, 0, false},
        {"two strikes", "3", 1, 2, 0, 5, 0, 0.8f, 0, false},
        {"two outs", "3", 1, 0, 2, 5, 0, 0.8f, 0, false},
        {"bases loaded", "123", 1, 0, 0, 5, 0, 0.8f, 0, false},
        {"third inning", "3", 1, 0, 0, 3, 0, 0.8f, 0, false},
        {"poor bunter", "3", 1, 0, 0, 5, 0, 0.5f, 0, false},
        {"ahead by 4", "3", 1, 0, 0, 5, 4, 0.8f, 0, false},
        {"behind by 3: 5", "3", 1, 0, 0, 5, -3, 0.8f, 4, true},
        {"nobody on third", "12", 1, 0, 0, 5, 0, 0.8f, 0, false},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        OnBases(c.pszBases);
        Count(c.iBalls, c.iStrikes, c.iOuts);
        Game_game.iInning = c.iInning;
        Lead(c.iLead);
        Batting(0.5f, 0.5f, c.fBuntSac);
        // The order stays in the manager's data after a call, so a successful row would otherwise
        // make the next refusal look wrong.
        Ai_ManagerData.bBunt = 0;
        Rolls(c.iRoll);
        BaseRunnerAI_PerformSqueezePlay();
        EXPECT_EQ(Steals(PLAYER_ROLE_RUNNERONTHIRD), c.bSqueeze ? 1 : 0);
        EXPECT_EQ(Ai_ManagerData.bBunt, c.bSqueeze ? 1 : 0);
        EXPECT_EQ(Flagged(), c.bSqueeze ? "3" : "");
    }
    // A shorter game counts its innings as if it had nine.
    OnBases("3");
    Count(1, 0, 0);
    // The table has the squeeze allowed in the fifth inning of a nine-inning game. With the length
    // at 12 the sixth is still too early and the seventh is late enough, so the inning is weighed
    // against the length of the game.
    Game_game.psettings->iGameLength = 12;
    Game_game.iInning = 6;
    Rolls(0);
    BaseRunnerAI_PerformSqueezePlay();
    EXPECT_EQ(Flagged(), "");
    Game_game.iInning = 7;
    Rolls(0);
    BaseRunnerAI_PerformSqueezePlay();
    EXPECT_EQ(Flagged(), "3");
}

// The chance depends on the foremost runner, on which attempt this is and on whether he is already
// set to steal. In both pairs of rows the steal flag adds 10 to the chance: 5 becomes 15, and 0
// becomes 10.
TEST_F(BaseRunnerAITest, LeadOffByTheLeadRunnersSpeedAndThePitcher)
{
    Player_applayer[PLAYER_ROLE_PITCHER]->pstats->cPITCH_ROLE = 'S';  // pitcher group 3
    const struct
    {
        const char* pszBases;
        int iSpeed, iAttempt;
        bool bWillSteal;
        int iChance;
    } acase[] = {
        {"1", 100, 0, false, 80}, {"1", 100, 1, false, 5}, {"1", 100, 1, true, 15},
        {"12", 0, 0, false, 0},   {"12", 0, 0, true, 10},
    };
    for (const auto& c : acase)
    {
        OnBases(c.pszBases);
        // The second character of the string is its terminator for "1" and a base for "12", so
        // this picks the man on second when there is one.
        Player_tPlayer* pLead =
            Player_applayer[PLAYER_ROLE_BATTER + (c.pszBases[1] != '\0' ? 2 : 1)];
        // Writes the stored speed directly, over the one from OnBases, to reach the two ends of
        // the scale. The ASSERT below confirms that 100 falls in group 0 and 0 in group 3.
        pLead->pstats->s8RUNNING_SPEED = static_cast<int8_t>(c.iSpeed);
        pLead->pbaserunner->bWillSteal = c.bWillSteal ? 1 : 0;
        ASSERT_EQ(BaseRunnerAI_GetSpeedGroup(pLead), c.iSpeed == 100 ? 0 : 3) << "set-up";
        for (int iRoll : {c.iChance - 1, c.iChance})
        {
            if (iRoll < 0)
            {
                continue;
            }
            // The command stays set until something overwrites it, so without this an earlier
            // success would be read as the answer to the next roll.
            Team_pteamOffense->command.eCommand = TEAM_COMMAND_NULL;
            Rolls(iRoll, 1);
            BaseRunnerAI_LeadoffUpdate(c.iAttempt);
            EXPECT_EQ(Team_pteamOffense->command.eCommand == TEAM_COMMAND_RUNNERADVANCELEADOFF,
                      iRoll < c.iChance)
                << c.pszBases << " attempt " << c.iAttempt << " roll " << iRoll;
        }
    }
    ClearRunners();
    // A roll of 0 would pass any chance above zero, so only the empty bases can account for the
    // missing command.
    Rolls(0);
    Team_pteamOffense->command.eCommand = TEAM_COMMAND_NULL;
    BaseRunnerAI_LeadoffUpdate(0);
    EXPECT_EQ(Team_pteamOffense->command.eCommand, TEAM_COMMAND_NULL);
}

// A fourth ball, a third strike or a third out means there is no pitch to run on. The men on first
// and third, the good contact and bunting values and the roll of 0 all favour a play, so it is the
// count that has to stop it.
TEST_F(BaseRunnerAITest, NothingBeforeAPitchThatCannotCome)
{
    Player_applayer[PLAYER_ROLE_PITCHER]->pstats->cPITCH_ROLE = 'S';
    Batting(0.9f, 0.5f, 0.9f);
    for (const auto& [iBalls, iStrikes, iOuts] : {std::tuple{4, 0, 0}, {0, 3, 0}, {1, 0, 3}})
    {
        OnBases("13");
        Count(iBalls, iStrikes, iOuts);
        Rolls(0);
        Team_pteamOffense->command.eCommand = TEAM_COMMAND_NULL;
        BaseRunnerAI_ShouldStealBase();
        BaseRunnerAI_HitandRun();
        BaseRunnerAI_PerformSqueezePlay();
        BaseRunnerAI_LeadoffUpdate(0);
        EXPECT_EQ(Flagged(), "");
        EXPECT_EQ(Ai_ManagerData.bBunt, 0);
        EXPECT_EQ(Team_pteamOffense->command.eCommand, TEAM_COMMAND_NULL);
        // All 8 rolls must still be there after four calls, which shows that each decision gives
        // up before it reaches the random numbers.
        EXPECT_EQ(Rand_ScriptLeft(), 8) << "no roll drawn";
    }
}

// The fly is set to be caught in time, yet with two outs he still leaves second for third, since
// there is nothing to gain by waiting. He goes back only when the batter is already out or the
// ball is plainly foul.
TEST_F(BaseRunnerAITest, TwoOutsEveryoneRunsOnContact)
{
    Count(0, 0, 2);
    const struct
    {
        const char* pszName;
        int iState;
        bool bBatterOut, bFoul;
        Base_enumBase eSent;
    } acase[] = {
        {"fly", GAME_STATE_HITINAIR, false, false, BASE_THIRD},
        {"grounder", GAME_STATE_HITONGROUND, false, false, BASE_THIRD},
        {"fly caught", GAME_STATE_HITINAIR, true, false, BASE_SECOND},
        {"fly obviously foul", GAME_STATE_HITINAIR, false, true, BASE_SECOND},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        ClearRunners();
        Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONSECOND, 2.1f);
        Fly({200.0f, 200.0f, 0.0f}, 90, true);
        // Has to follow Fly, which sets the state to a ball in the air whatever the row asks for.
        State(c.iState);
        Player_applayer[PLAYER_ROLE_BATTER]->pbaserunner->boolOut = c.bBatterOut ? 1 : 0;
        Ball_ballGame.fHitYaw = c.bFoul ? -0.5f : 0.7853982f;
        BaseRunnerAI_SendRunner(p);
        EXPECT_EQ(Sent(p), c.eSent);
        // ClearRunners resets the runners but not the batter, so his out is taken back here before
        // the next row.
        Player_applayer[PLAYER_ROLE_BATTER]->pbaserunner->boolOut = 0;
    }
}

// On a catchable deep fly with fewer than two outs, the answer comes from comparing times. The
// ball's time to the base ahead decides whether a man on third tags up, and its time to his own
// base against his run back decides how far off he dares to be.
TEST_F(BaseRunnerAITest, FlyBallsHoldTagOrGoPartway)
{
    Count(0, 0, 1);
    const Vector3_tVector deep = {290.0f, 150.0f, 0.0f};
    // In the last two rows the margin is what counts. With the ball back in 30 frames against his
    // 40 he must return. With 40 against 30 he would still win, but by only 10 frames, so he stops
    // where he is.
    const struct
    {
        const char* pszName;
        int iRole;
        float fLocation;
        Motion_eMotion eMotion;
        float fStateTime;
        int iBallToNext;  // frames for the ball to the base ahead
        int iBallBack;    // frames for the ball to his base
        int iRunBack;     // his frames back to it
        bool bHeld;
        Base_enumBase eSent;
    } acase[] = {
        {"leading off at the crack: hold", PLAYER_ROLE_RUNNERONFIRST, 1.1f,
         Mot_motion_BR_LeadOffLoop, 0.1f, 200, 200, 10, true, BASE_NULL},
        {"third can beat the throw home: tags", PLAYER_ROLE_RUNNERONTHIRD, 3.1f, Mot_motion_BR_Run,
         1.0f, 400, 200, 10, false, BASE_THIRD},
        {"third cannot: goes partway", PLAYER_ROLE_RUNNERONTHIRD, 3.1f, Mot_motion_BR_Run, 1.0f,
         100, 200, 10, false, BASE_HOME},
        {"first, spare frames, early on the path: goes", PLAYER_ROLE_RUNNERONFIRST, 1.3f,
         Mot_motion_BR_Run, 1.0f, 200, 200, 10, false, BASE_SECOND},
        {"first, past 0.7 of the path: holds", PLAYER_ROLE_RUNNERONFIRST, 1.75f, Mot_motion_BR_Run,
         1.0f, 200, 200, 10, true, BASE_NULL},
        {"the ball back first: returns", PLAYER_ROLE_RUNNERONFIRST, 1.5f, Mot_motion_BR_Run, 1.0f,
         200, 30, 40, false, BASE_FIRST},
        {"the ball back nearly first: holds", PLAYER_ROLE_RUNNERONFIRST, 1.3f, Mot_motion_BR_Run,
         1.0f, 200, 40, 30, true, BASE_NULL},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        ClearRunners();
        Player_tPlayer* p = Running(c.iRole, c.fLocation, c.iRole - PLAYER_ROLE_BATTER + 1);
        Char_StartMotion(p->pcharacter, c.eMotion);
        const int iBase = c.iRole - PLAYER_ROLE_BATTER;
        Fly(deep, 120, true);
        // Fly has just set the state time to 1.0, and the first row needs 0.1 to stand for the
        // crack of the bat.
        Game_game.fStateTime = c.fStateTime;
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
        tAiData.iBallTimeToBase[iBase + 1] = c.iBallToNext;
        tAiData.iBallTimeToBase[iBase] = c.iBallBack;
        p->iFramesToBase[iBase] = c.iRunBack;
        BaseRunnerAI_SendRunner(p);
        EXPECT_EQ(p->pbaserunner->boolHold, c.bHeld ? 1 : 0);
        EXPECT_EQ(Sent(p), c.eSent);
    }
    // A home run coming first: no tagging up.
    ClearRunners();
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONTHIRD, 3.1f, BASE_HOME);
    Fly(deep, 120, true);
    tAiData.iBallTimeToBase[BASE_HOME] = 400;
    tAiData.iBallTimeToBase[BASE_THIRD] = 200;
    p->iFramesToBase[BASE_THIRD] = 10;
    // The second path event comes at frame 100, ahead of the landing at frame 120. The timings are
    // those of the row in which the man on third tags up, so this event alone must keep him from
    // being sent back to third.
    Ball_PathData.tEvents[1] = {1, Ball_PathData.iCurrentFrame + 100, deep};
    BaseRunnerAI_SendRunner(p);
    EXPECT_NE(Sent(p), BASE_THIRD);
}

// A runner held part way off on a deep fly counts the turn he must make before he can run back:
// once the ball would be back within 20 frames of his run plus that turn he heads back, not
// only once it would beat his run alone.
TEST_F(BaseRunnerAITest, AHeldRunnerCountsHisTurnBackOnAFly)
{
    Count(0, 0, 1);
    const struct
    {
        const char* pszName;
        int iBallBack, iRunBack;
        Base_enumBase eSent;
    } acase[] = {
        {"plenty of time: goes on", 400, 80, BASE_SECOND},
        {"time for the run but not the turn: back", 100, 80, BASE_FIRST},
        {"the ball back first: back", 60, 80, BASE_FIRST},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        ClearRunners();
        Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.4f, BASE_NULL);
        // Running leaves him in the running state, so the hold is set afterwards. It is what makes
        // the turn matter here.
        p->pbaserunner->eState = BASERUNNER_STATE_HOLD;
        Fly({290.0f, 150.0f, 0.0f}, 120, true);
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
        tAiData.iBallTimeToBase[BASE_FIRST] = c.iBallBack;
        p->iFramesToBase[BASE_FIRST] = c.iRunBack;
        BaseRunnerAI_SendRunner(p);
        EXPECT_EQ(Sent(p), c.eSent);
    }
}

// A runner still running on part way off on a deep fly counts the same turn before he goes
// farther: with spare frames for the run back but not for the turn as well he stops.
TEST_F(BaseRunnerAITest, ARunnerRunningOnCountsHisTurnBackBeforeGoingFarther)
{
    Count(0, 0, 1);
    const struct
    {
        const char* pszName;
        int iBallBack, iRunBack;
        bool bHeld;
        Base_enumBase eSent;
    } acase[] = {
        {"plenty of time: goes on", 400, 30, false, BASE_SECOND},
        {"time for the run but not the turn: stops", 110, 30, true, BASE_NULL},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        ClearRunners();
        Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.3f, BASE_SECOND);
        Char_StartMotion(p->pcharacter, Mot_motion_BR_Run);
        Fly({290.0f, 150.0f, 0.0f}, 120, true);
        Game_game.fStateTime = 1.0f;
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
        tAiData.iBallTimeToBase[BASE_SECOND] = 200;
        tAiData.iBallTimeToBase[BASE_FIRST] = c.iBallBack;
        p->iFramesToBase[BASE_FIRST] = c.iRunBack;
        BaseRunnerAI_SendRunner(p);
        EXPECT_EQ(p->pbaserunner->boolHold, c.bHeld ? 1 : 0);
        EXPECT_EQ(Sent(p), c.eSent);
    }
}

// Depth, ball height and the fielder's task are varied in turn. The second and third rows differ
// only in the pop-up flag, which turns a hold into a return to first.
TEST_F(BaseRunnerAITest, ShallowFliesAndPopUpsSendRunnersBack)
{
    Count(0, 0, 0);
    const struct
    {
        const char* pszName;
        Vector3_tVector landing;
        float fHeight;
        int iSelected;
        bool bHeld;
        Base_enumBase eSent;
        // The default lets the other rows leave it out, so only the pop-up row has to name it.
        bool bPopUp = false;
    } acase[] = {
        {"shallow, ball high: back",
         {120.0f, 120.0f, 0.0f},
         60.0f,
         PLAYER_ROLE_SECONDBASE,
         false,
         BASE_FIRST},
        {"shallow, ball low, infielder: hold",
         {120.0f, 120.0f, 0.0f},
         10.0f,
         PLAYER_ROLE_SECONDBASE,
         true,
         BASE_NULL},
        {"shallow, ball low, infielder on the pop-up: back",
         {120.0f, 120.0f, 0.0f},
         10.0f,
         PLAYER_ROLE_SECONDBASE,
         false,
         BASE_FIRST,
         true},
        {"deep, outfielder: goes partway",
         {290.0f, 150.0f, 0.0f},
         60.0f,
         PLAYER_ROLE_CENTERFIELD,
         false,
         BASE_SECOND},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        ClearRunners();
        Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.2f, BASE_SECOND);
        Fly(c.landing, 120, true, c.fHeight);
        // Moves the fielder's meeting point 40 units away from the landing point. Fly puts the two
        // together, so this must come after it.
        tAiData.vectorClosest = {c.landing.fX + 40.0f, c.landing.fY, 0.0f};
        tAiData.iBallTimeToBase[BASE_FIRST] = 200;
        p->iFramesToBase[BASE_FIRST] = 10;
        Fielder_fielders.iSelectedFielderRole = static_cast<int8_t>(c.iSelected);
        // Written in both directions on each row, because the mode belongs to the fielder and
        // would otherwise carry over from one row to the next.
        Player_applayer[c.iSelected]->pfielder->eSelectedFielderMode =
            c.bPopUp ? FIELDER_SELECTEDFIELDERMODE_POPUP : FIELDER_SELECTEDFIELDERMODE_SHAG;
        BaseRunnerAI_SendRunner(p);
        EXPECT_EQ(p->pbaserunner->boolHold, c.bHeld ? 1 : 0);
        EXPECT_EQ(Sent(p), c.eSent);
    }
}

// The man on second is not forced, as first is empty, so he may choose. A ball 20 frames from
// third beats his 120 and keeps him there when an infielder has it. He goes when an outfielder has
// to field it, or when the ball needs 200 frames.
TEST_F(BaseRunnerAITest, GroundersAndLooseBalls)
{
    Count(0, 0, 0);
    // The last two rows differ only in the state before the loose ball. The same slow ball sends
    // him back after a fielded play, but on to third when it got loose from a pitch.
    const struct
    {
        const char* pszName;
        int iState, iPrevious;
        float fBallSpeed;
        int iBallToThird, iSelected;
        bool bHeld;
        Base_enumBase eSent;
    } acase[] = {
        {"grounder to short, first empty: holds", GAME_STATE_HITONGROUND, GAME_STATE_PITCH, 60.0f,
         20, PLAYER_ROLE_SHORTSTOP, true, BASE_NULL},
        {"grounder through to the outfield: goes", GAME_STATE_HITONGROUND, GAME_STATE_PITCH, 60.0f,
         20, PLAYER_ROLE_LEFTFIELD, false, BASE_THIRD},
        {"he beats the ball to third: goes", GAME_STATE_HITONGROUND, GAME_STATE_PITCH, 60.0f, 200,
         PLAYER_ROLE_SHORTSTOP, false, BASE_THIRD},
        {"slow loose ball after a play: back", GAME_STATE_LOOSEBALL, GAME_STATE_FIELDED, 20.0f, 20,
         PLAYER_ROLE_LEFTFIELD, false, BASE_SECOND},
        {"slow loose ball off a pitch: goes", GAME_STATE_LOOSEBALL, GAME_STATE_PITCH, 20.0f, 20,
         PLAYER_ROLE_LEFTFIELD, false, BASE_THIRD},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        ClearRunners();
        Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONSECOND, 2.0f);
        State(c.iState, c.iPrevious);
        Ball_ballGame.eState = BALL_STATE_ONGROUND;
        Ball_ballGame.vectorPosition = {40.0f, 100.0f, 0.0f};
        Ball_ballGame.fXYDistanceFromHome = std::hypot(40.0f, 100.0f);
        Ball_ballGame.fXYSpeed = c.fBallSpeed;
        tAiData.vectorClosest = {45.0f, 110.0f, 0.0f};
        tAiData.iFramesTillClosestIntercept = 60;
        p->iFramesToBase[BASE_THIRD] = 120;
        tAiData.iBallTimeToBase[BASE_THIRD] = c.iBallToThird;
        p->iFramesToBase[BASE_SECOND] = 0;
        tAiData.iBallTimeToBase[BASE_SECOND] = 50;
        Fielder_fielders.iSelectedFielderRole = static_cast<int8_t>(c.iSelected);
        BaseRunnerAI_SendRunner(p);
        EXPECT_EQ(p->pbaserunner->boolHold, c.bHeld ? 1 : 0);
        EXPECT_EQ(Sent(p), c.eSent);
    }
    // A forced runner always goes.
    ClearRunners();
    Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    // Once the batter is running he needs first base, which forces the man there to leave it.
    Char_ChangeState(pBatter->pcharacter, CHAR_STATE_BASERUN);
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    State(GAME_STATE_FIELDED);
    // The ball reaches second in 5 frames against the runner's 60, so on timing alone he would be
    // out. He must go all the same, because first is no longer his. Set after Running, which puts
    // the time back to 60.
    tAiData.iBallTimeToBase[BASE_SECOND] = 5;
    BaseRunnerAI_SendRunner(p);
    EXPECT_EQ(Sent(p), BASE_SECOND);
}

// SendForward and SendBack can refuse an order when the base is taken. This test calls them
// directly, so no running decision comes in between.
TEST_F(BaseRunnerAITest, GuardedOrdersAndTheExtraBase)
{
    Player_tPlayer* pFirst = Running(PLAYER_ROLE_RUNNERONFIRST, 1.5f, BASE_SECOND);
    Player_tPlayer* pSecond = Running(PLAYER_ROLE_RUNNERONSECOND, 2.0f);
    // Second base is taken: forward does nothing; unforced back to first does.
    BaseRunnerAI_SendForward(pFirst);
    EXPECT_EQ(Sent(pFirst), BASE_NULL);
    BaseRunnerAI_SendBack(pFirst, 0);
    EXPECT_EQ(Sent(pFirst), BASE_FIRST);
    // Someone on first: the unforced return does nothing, the forced one goes.
    pSecond->pbaserunner->eOnBase = BASE_NULL;
    pSecond->pbaserunner->ePreviousBase = BASE_FIRST;
    pFirst->pbaserunner->eSentToBase = BASE_NULL;
    pFirst->pbaserunner->eOnBase = BASE_FIRST;
    pSecond->pbaserunner->eSentToBase = BASE_NULL;
    BaseRunnerAI_SendBack(pSecond, 0);
    EXPECT_EQ(Sent(pSecond), BASE_NULL);
    // With the second argument at 1 the occupied base no longer stops the order, while the same
    // call with 0 has just left him without one.
    BaseRunnerAI_SendBack(pSecond, 1);
    EXPECT_EQ(Sent(pSecond), BASE_FIRST);

    // The extra base: a computer runner going to second who beats the ball to third by more
    // than 20 frames is sent on to third; a human side's runner only to second.
    ClearRunners();
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.8f, BASE_SECOND);
    p->iFramesToBase[BASE_SECOND] = 10;
    // Running gave him 60 frames to third, so a ball 9000 frames away leaves far more than the 20
    // needed. With 20 for the ball below, he would lose by 40 frames and stops at second.
    tAiData.iBallTimeToBase[BASE_THIRD] = 9000;
    BaseRunnerAI_SendForward(p);
    EXPECT_EQ(Sent(p), BASE_THIRD);
    tAiData.iBallTimeToBase[BASE_THIRD] = 20;
    BaseRunnerAI_SendForward(p);
    EXPECT_EQ(Sent(p), BASE_SECOND);
    tAiData.iBallTimeToBase[BASE_THIRD] = 9000;
    Team_pteamOffense->poptions->eUserType = BTN_USERTYPE_HUMAN;
    // His last order was already second base. Unless it is cleared, the check below would pass
    // even if the call did nothing.
    p->pbaserunner->eSentToBase = BASE_NULL;
    BaseRunnerAI_SendForward(p);
    EXPECT_EQ(Sent(p), BASE_SECOND);
}

// When a person runs the side, the computer moves a runner one base beyond where he began and
// leaves the rest to the user.
TEST_F(BaseRunnerAITest, AHumanSidesRunnersGoAtMostOneBase)
{
    Team_pteamOffense->poptions->eUserType = BTN_USERTYPE_HUMAN;
    State(GAME_STATE_FIELDED);
    tAiData.iBallTimeToBase[BASE_THIRD] = 9000;
    // Started on first, has touched second, would go on: sent back to second every frame.
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 2.3f, BASE_THIRD);
    // Third would be easy to reach, 10 frames against 9000, so it must be the one-base limit that
    // turns him back and not the timing.
    p->iFramesToBase[BASE_THIRD] = 10;
    for (int i = 0; i < 3; ++i)
    {
        // Renews the order to third before each call, so that the limit is shown to apply again on
        // every frame and not just the first time.
        p->pbaserunner->eSentToBase = BASE_THIRD;
        BaseRunnerAI_SendRunner(p);
        EXPECT_EQ(Sent(p), BASE_SECOND);
    }
    // Within his one base he is run as usual.
    ClearRunners();
    p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.3f, BASE_SECOND);
    p->iFramesToBase[BASE_SECOND] = 10;
    tAiData.iBallTimeToBase[BASE_SECOND] = 9000;
    BaseRunnerAI_SendRunner(p);
    EXPECT_EQ(Sent(p), BASE_SECOND);
    // Once the user has touched the runners, nothing.
    p->pbaserunner->eSentToBase = BASE_FIRST;
    Team_pteamOffense->bHumanInputThisPlay = 1;
    BaseRunnerAI_SendRunner(p);
    EXPECT_EQ(Sent(p), BASE_FIRST);
    Team_pteamOffense->bHumanInputThisPlay = 0;
    // Standing on a base, a ground ball he could take does not start him.
    ClearRunners();
    p = Running(PLAYER_ROLE_RUNNERONSECOND, 2.0f);
    tAiData.iBallTimeToBase[BASE_THIRD] = 9000;
    p->iFramesToBase[BASE_THIRD] = 10;
    BaseRunnerAI_SendRunner(p);
    // He is ordered to the base he already stands on, which keeps him there although he would
    // easily beat the ball to third.
    EXPECT_EQ(Sent(p), BASE_SECOND);
}

// Out-of-range bases must be caught before they are used to look anything up, and the result must
// be a plain hold with no order left standing.
TEST_F(BaseRunnerAITest, CorruptRecordsOnlyMakeTheRunnerHold)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    for (int iCase = 0; iCase < 4; ++iCase)
    {
        ClearRunners();
        Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.3f, BASE_SECOND);
        State(GAME_STATE_FIELDED);
        BaseRunner_tBaseRunner* r = p->pbaserunner;
        // Gives him a live order to second, so the check for no base proves that the call
        // withdraws it.
        r->eSentToBase = BASE_SECOND;
        switch (iCase)
        {
        case 0: r->eOnBase = static_cast<Base_enumBase>(9); break;
        case 1: r->eAwardedBase = static_cast<Base_enumBase>(200); break;
        case 2: r->ePreviousBase = BASE_DUGOUT; break;
        // Covers case 3, a negative base, where the cases above use values that are too large or
        // are not a base on the field.
        default: r->eRunTargetBase = static_cast<Base_enumBase>(-3); break;
        }
        BaseRunnerAI_SendRunner(p);
        EXPECT_EQ(r->boolHold, 1) << iCase;
        EXPECT_EQ(Sent(p), BASE_NULL) << iCase;
        // The question about advancing on a grounder refuses for a bad current or awarded base. A
        // bad previous or target base leaves its answer at 1.
        EXPECT_EQ(BaseRunnerAI_AdvanceOnGrounderPossible(p), iCase == 0 || iCase == 1 ? 0 : 1)
            << iCase;
    }
    // A speed of 0 and a location that is not a number or far off the paths: he holds on the
    // deep fly instead of dividing by zero or looping.
    Count(0, 0, 1);
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
    // The last row is the control: with sound values the same runner is not held, so the holds in
    // the first two rows come from the zero speed and the NaN. The huge but finite location must
    // return without a hold.
    const struct
    {
        float fSpeed, fLocation;
        bool bHeld;
    } acase[] = {
        {0.0f, 1.3f, true}, {1.0f, fNaN, true}, {1.0f, 3.0e38f, false}, {1.0f, 1.3f, false}};
    for (const auto& c : acase)
    {
        ClearRunners();
        Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONFIRST, 1.3f, BASE_NULL);
        p->pbaserunner->eState = BASERUNNER_STATE_HOLD;
        p->pbaserunner->fSpeed = c.fSpeed;
        p->pbaserunner->fBasePathLocation = c.fLocation;
        Fly({290.0f, 150.0f, 0.0f}, 120, true);
        // The ball needs 2000 frames against his 10, so a shortage of time cannot be the reason
        // for any hold seen here.
        tAiData.iBallTimeToBase[BASE_FIRST] = 2000;
        p->iFramesToBase[BASE_FIRST] = 10;
        BaseRunnerAI_SendRunner(p);
        EXPECT_EQ(p->pbaserunner->boolHold, c.bHeld ? 1 : 0) << c.fSpeed << " " << c.fLocation;
    }
    // Questions about bases that do not exist answer 0.
    EXPECT_EQ(BaseRunnerAI_PotentialClosePlayAtBase(nullptr, 7), 0);
    // The runner is a real one, left on first by the last row, so the 0 can only be due to the
    // base number.
    EXPECT_EQ(BaseRunnerAI_ShouldSendRunner(Player_applayer[PLAYER_ROLE_RUNNERONFIRST],
                                            static_cast<Base_enumBase>(6)),
              0);
}

// Asks two separate questions of one runner between second and third: should the coach wave him
// on, and will it be close? They can agree, as when he is sent although the play is close.
TEST_F(BaseRunnerAITest, CoachAndClosePlayQuestions)
{
    Player_tPlayer* p = Running(PLAYER_ROLE_RUNNERONSECOND, 2.5f, BASE_THIRD);
    const Vector3_tVector& third = Base_avectorBasePositions[BASE_THIRD];
    // For a fielded ball the margin decides closeness: 85 against 60 is 25 frames and close, 91
    // against 60 is 31 and not. A ball near the base makes it close whatever the times. In the fly
    // rows a fielder 10 frames behind the landing still counts as catching it, while one 50 frames
    // behind does not.
    const struct
    {
        const char* pszName;
        int iState, iOuts;
        float fBallFromThird;
        int iRun, iBall;  // frames to third
        int iLanding, iTravel;
        int iSend, iClose;
    } acase[] = {
        {"grounder, he beats it", GAME_STATE_HITONGROUND, 0, 200.0f, 40, 60, 0, 0, 1, 0},
        {"grounder, it beats him", GAME_STATE_HITONGROUND, 0, 200.0f, 60, 50, 0, 0, 0, 1},
        {"grounder, ball at the base", GAME_STATE_HITONGROUND, 0, 10.0f, 10, 90, 0, 0, 1, 1},
        {"fielded, near enough to the base", GAME_STATE_FIELDED, 0, 80.0f, 10, 90, 0, 0, 1, 1},
        {"fielded, by 25 frames", GAME_STATE_FIELDED, 0, 200.0f, 60, 85, 0, 0, 1, 1},
        {"fielded, by 31 frames", GAME_STATE_FIELDED, 0, 200.0f, 60, 91, 0, 0, 1, 0},
        {"fly falls in", GAME_STATE_HITINAIR, 0, 200.0f, 60, 91, 50, 100, 1, 0},
        {"fly caught", GAME_STATE_HITINAIR, 0, 200.0f, 60, 91, 50, 60, 0, 0},
        {"fly, two outs", GAME_STATE_HITINAIR, 2, 200.0f, 60, 91, 50, 60, 1, 0},
        {"signs: never sent", GAME_STATE_SIGNALS, 0, 200.0f, 10, 90, 0, 0, 0, 0},
        {"signs, ball near the base", GAME_STATE_SIGNALS, 0, 60.0f, 10, 90, 0, 0, 0, 1},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        State(c.iState);
        Game_game.iOuts = c.iOuts;
        // Places the ball the given distance from third along one axis, so the number in the row
        // is its true horizontal distance from the base.
        Ball_ballGame.vectorPosition = {third.fX + c.fBallFromThird, third.fY, 3.0f};
        Ball_PathData.tEvents[0] = {1, Ball_PathData.iCurrentFrame + c.iLanding, {200, 200, 0}};
        tAiData.iFramesTillClosestTravel = c.iTravel;
        p->iFramesToBase[BASE_THIRD] = c.iRun;
        tAiData.iBallTimeToBase[BASE_THIRD] = c.iBall;
        EXPECT_EQ(BaseRunnerAI_ShouldSendRunner(p, BASE_THIRD), c.iSend);
        EXPECT_EQ(BaseRunnerAI_PotentialClosePlayAtBase(p, BASE_THIRD), c.iClose);
    }
    // A throw to the base is always close; without a runner only the ball counts.
    State(GAME_STATE_THROWN);
    // Well away from third, so that the target of the throw decides the answer and not the
    // nearness of the ball.
    Ball_ballGame.vectorPosition = {300.0f, 300.0f, 5.0f};
    Fielder_fielders.iThrowTargetBase = BASE_THIRD;
    EXPECT_EQ(BaseRunnerAI_PotentialClosePlayAtBase(nullptr, BASE_THIRD), 1);
    // The same throw aimed at home no longer concerns third, and with no runner given there are no
    // times to compare.
    Fielder_fielders.iThrowTargetBase = BASE_HOME;
    EXPECT_EQ(BaseRunnerAI_PotentialClosePlayAtBase(nullptr, BASE_THIRD), 0);
    // Forced back to his base after a catch: the coach never sends him.
    State(GAME_STATE_FIELDED);
    p->pbaserunner->eForcedBase = BASE_SECOND;
    // The last row left him 10 frames from third, so 9000 for the ball would surely get him sent.
    // The base he is forced back to must outweigh that.
    tAiData.iBallTimeToBase[BASE_THIRD] = 9000;
    EXPECT_EQ(BaseRunnerAI_ShouldSendRunner(p, BASE_THIRD), 0);
}
}  // namespace
