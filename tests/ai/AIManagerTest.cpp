// The computer managers in a started game: the offence manager state by state (the pre-pitch
// calls, the second lead, the pickoff retreat, the sacrifice bunt and the batter), the late
// defensive replacements, the retaliation chance and the ejections after a mound charge.

#include <string>
#include <vector>

#include "src/ai/AI.h"
#include "src/ai/BattingAI.h"
#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/core/main/Rand.h"
#include "src/core/util/CallLog.h"
#include "src/fielding/Fielder.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/shell/Lineup.h"
#include "src/shell/SubstitutionState.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"
#include "tests/game/TeamTestKit.h"
#include "tools/mkdisc/ai/BatProfiles.h"

namespace
{
class AIManagerTest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        m_savedOffense = *Team_pteamOffense->poptions;
        m_savedDefense = *Team_pteamDefense->poptions;
        Team_pteamOffense->poptions->eUserType = BTN_USERTYPE_COMPUTER;
        Team_pteamDefense->poptions->eUserType = BTN_USERTYPE_COMPUTER;
        s_bat = MkAi_BatProfileFile();
        ASSERT_EQ(BattingAI_AdoptProfiles(s_bat.data(), static_cast<uint32_t>(s_bat.size()),
                                          BATTINGAI_FILE_NAME),
                  1);
        Game_game.poptions->iStealing = 40;
        Game_game.psettings->iGameLength = 9;
        Game_game.iInning = 5;
        Count(0, 0, 0);
        Ai_ManagerData = Ai_tManagerData{};
        BatAI_Init();
        Lead(0);
        ClearRunners();
        _bEjectPitcher = 0;
    }
    void TearDown() override
    {
        Rand_SetScript(nullptr, 0);
        _bEjectPitcher = 0;
        BattingAI_AdoptProfiles(nullptr, 0, "none");
        *Team_pteamOffense->poptions = m_savedOffense;
        *Team_pteamDefense->poptions = m_savedDefense;
        TeamTest::TearDown();
    }

    void ClearRunners()
    {
        for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
        {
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
    // Runners (leading off) on the bases named by '1', '2', '3'.
    void OnBases(const char* psz)
    {
        ClearRunners();
        for (; *psz != '\0'; ++psz)
        {
            const int iBase = *psz - '0';
            Player_tPlayer* p = Runner(PLAYER_ROLE_BATTER + iBase, static_cast<float>(iBase));
            p->pstats->s8RUNNING_SPEED = 95;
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
    static void State(int iState, int iFrame, float fTime = 0.5f)
    {
        Game_game.iState = static_cast<uint8_t>(iState);
        Game_game.iStateFrame = iFrame;
        Game_game.fStateTime = fTime;
    }
    // One frame of the offence manager from a cleared command.
    static Team_tCommand Offense(int iState, int iFrame, float fTime = 0.5f)
    {
        State(iState, iFrame, fTime);
        Team_pteamOffense->command = Team_tCommand{};
        Ai_UpdateOffense();
        return Team_pteamOffense->command;
    }
    void Rolls(std::vector<int> rolls)
    {
        m_rolls = std::move(rolls);
        Rand_SetScript(m_rolls.data(), static_cast<int>(m_rolls.size()));
    }
    static void BuntingBatter(float fBuntSac, float fContact)
    {
        Batter_tBatter* b = Player_applayer[PLAYER_ROLE_BATTER]->pbatter;
        for (Batter_tAttributes* a :
             {&b->attributesVsRightHandedPitcher, &b->attributesVsLeftHandedPitcher})
        {
            a->fBuntSac = fBuntSac;
            a->fContact = fContact;
        }
    }

    Game_tUserOptions m_savedOffense{}, m_savedDefense{};
    std::vector<int> m_rolls;
    static std::vector<uint8_t> s_bat;
};
std::vector<uint8_t> AIManagerTest::s_bat;

// The signs' third frame (frame 2) clears the bunt and the check swing before the runners'
// calls, so a squeeze put on there stands; the other frames ask nothing.
TEST_F(AIManagerTest, TheSignsAskTheRunnersOnceAfterClearingTheBunt)
{
    OnBases("3");
    Count(1, 0, 0);
    BuntingBatter(0.8f, 0.5f);
    const struct
    {
        int iFrame, iRoll;
        bool bAsked, bSqueeze;
    } aCases[] = {
        {0, 0, false, false}, {1, 0, false, false}, {3, 0, false, false},
        {2, 19, true, true},  {2, 20, true, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.iFrame * 100 + c.iRoll);
        Player_applayer[PLAYER_ROLE_RUNNERONTHIRD]->pbaserunner->bWillSteal = 0;
        Ai_ManagerData.bBunt = 1;
        Ai_ManagerData.bCheckSwing = 1;
        Rolls(std::vector<int>(8, c.iRoll));
        Offense(GAME_STATE_SIGNALS, c.iFrame);
        EXPECT_EQ(Rand_ScriptLeft() < 8, c.bAsked);
        EXPECT_EQ(Ai_ManagerData.bCheckSwing, c.bAsked ? 0 : 1);
        EXPECT_EQ(Ai_ManagerData.bBunt, c.bAsked && !c.bSqueeze ? 0 : 1);
        EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONTHIRD]->pbaserunner->bWillSteal,
                  c.bSqueeze ? 1 : 0);
    }
}

// The extra lead is asked for only on the set's first frame (state time exactly 0).
TEST_F(AIManagerTest, TheSecondLeadOnlyAsTheSetStarts)
{
    OnBases("1");
    for (const float fTime : {0.0f, 1.0f / 60.0f, 0.5f})
    {
        Rolls({0, 0, 0, 0});
        Offense(GAME_STATE_SET, fTime == 0.0f ? 0 : 1, fTime);
        EXPECT_EQ(Rand_ScriptLeft() < 4, fTime == 0.0f) << fTime;
    }
}

// During a pickoff the runner at the throw's base is sent back with a chance of 5 points a
// frame: certain by frame 20. A throw to home, the dugout or an empty base draws nothing.
TEST_F(AIManagerTest, APickoffSendsTheRunnerBackFivePointsAFrame)
{
    OnBases("12");
    const struct
    {
        int iBase, iFrame, iRoll;
        bool bDrawn, bRetreat;
    } aCases[] = {
        {BASE_FIRST, 0, 0, true, false},    {BASE_FIRST, 1, 4, true, true},
        {BASE_FIRST, 1, 5, true, false},    {BASE_SECOND, 10, 49, true, true},
        {BASE_SECOND, 10, 50, true, false}, {BASE_FIRST, 20, 99, true, true},
        {BASE_THIRD, 20, 0, false, false},  {BASE_HOME, 20, 0, false, false},
        {BASE_DUGOUT, 20, 0, false, false}, {BASE_NULL, 20, 0, false, false},
        {200, 20, 0, false, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.iBase * 1000 + c.iFrame * 100 + c.iRoll);
        Fielder_fielders.iThrowTargetBase = static_cast<uint8_t>(c.iBase);
        Rolls({c.iRoll});
        const Team_tCommand cmd = Offense(GAME_STATE_PICKOFF, c.iFrame);
        EXPECT_EQ(Rand_ScriptLeft() == 0, c.bDrawn);
        EXPECT_EQ(cmd.eCommand == TEAM_COMMAND_RUNNERRETREAT, c.bRetreat);
    }
    // Every roll is certain from frame 20 on.
    Fielder_fielders.iThrowTargetBase = BASE_FIRST;
    for (int iRoll = 0; iRoll < 100; iRoll += 9)
    {
        Rolls({iRoll});
        EXPECT_EQ(Offense(GAME_STATE_PICKOFF, 20).eCommand, TEAM_COMMAND_RUNNERRETREAT);
    }
}

// A sacrifice decided on the delivery's frame 1 keeps the bunt command on every later frame of
// the delivery and of the pitch (the batter offers at a pitch down the middle); a roll at the
// chance bunts nothing, and later frames of the delivery draw no new roll.
TEST_F(AIManagerTest, ASacrificeIsDecidedOnceAndHeldThroughThePitch)
{
    OnBases("1");
    Game_game.iInning = 8;
    BuntingBatter(1.0f, 0.0f);
    const int iChance = BattingAI_GetSacbuntProb();
    ASSERT_GT(iChance, 0);
    Team_pteamDefense->pitcher.vectorStrikeZoneLocation = {0.0f, 0.0f};
    Team_pteamDefense->pitcher.iFramesToPlate = 30;
    Team_pteamDefense->pitcher.boolPitchOut = 0;
    for (const bool bBunt : {true, false})
    {
        SCOPED_TRACE(bBunt);
        Ai_ManagerData.bBunt = 0;
        Rolls({bBunt ? iChance - 1 : iChance});
        Team_tCommand cmd = Offense(GAME_STATE_DELIVER, 1);
        EXPECT_EQ(Rand_ScriptLeft(), 0);
        EXPECT_EQ(Ai_ManagerData.bBunt, bBunt ? 1 : 0);
        EXPECT_EQ(cmd.eCommand == TEAM_COMMAND_SWING, bBunt);
        for (int iFrame = 2; iFrame <= 6; ++iFrame)
        {
            Rolls({0});
            cmd = Offense(GAME_STATE_DELIVER, iFrame);
            EXPECT_EQ(Rand_ScriptLeft(), 1) << iFrame;
            EXPECT_EQ(cmd.eCommand == TEAM_COMMAND_SWING, bBunt) << iFrame;
            if (bBunt)
            {
                EXPECT_EQ(cmd.eSwingType, BATTER_SWINGTYPE_BUNTSAC);
            }
        }
        Rolls(std::vector<int>(32, 0));
        for (int iFrame = 0; iFrame <= 6; ++iFrame)
        {
            cmd = Offense(GAME_STATE_PITCH, iFrame);
            if (bBunt)
            {
                EXPECT_EQ(cmd.eCommand, TEAM_COMMAND_SWING) << iFrame;
                // On the release frame the batter's own swing decision comes after the bunt
                // command and names its swing; the next frame renews the bunt.
                if (iFrame != 1)
                {
                    EXPECT_EQ(cmd.eSwingType, BATTER_SWINGTYPE_BUNTSAC) << iFrame;
                }
            }
        }
    }
}

// The batter reacts to the pitch on its first frame (frame 1) and swings in the frames after;
// frame 0 leaves him as he was.
TEST_F(AIManagerTest, TheBatterReactsAtReleaseAndSwingsAfter)
{
    Team_pteamDefense->pitcher.vectorStrikeZoneLocation = {0.0f, 0.0f};
    Team_pteamDefense->pitcher.iFramesToPlate = 30;
    Team_pteamDefense->pitcher.boolPitchOut = 0;
    Rolls(std::vector<int>(64, 0));
    _battingAIInfo.iState = _kBAIState_Off;
    Offense(GAME_STATE_PITCH, 0);
    EXPECT_EQ(_battingAIInfo.iState, _kBAIState_Off);
    Offense(GAME_STATE_PITCH, 1);
    EXPECT_EQ(_battingAIInfo.iState, _kBAIState_PreSwing);
    ASSERT_EQ(_battingAIInfo.bSwing, 1);
    bool bSwung = false;
    for (int iFrame = 2; iFrame < 40 && !bSwung; ++iFrame)
    {
        bSwung = Offense(GAME_STATE_PITCH, iFrame).eCommand == TEAM_COMMAND_SWING;
    }
    EXPECT_TRUE(bSwung);
}

// ---- late defensive replacements ----

class AIDefensiveSubsTest : public AIManagerTest
{
protected:
    void SetUp() override
    {
        AIManagerTest::SetUp();
        m_eSide = Team_Side(Team_pteamDefense);
    }
    // Every fielder on the field (the pitcher too) fields so badly that anyone on the bench is
    // better: each asked replacement is made.
    static void PoorFielders()
    {
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Player_applayer[iRole]->pstats->s8FIELDING_ACCURACY = 0;
        }
    }
    // Positions (1 pitcher .. 9 right field) whose lineup player changed.
    std::string Changed(const std::vector<Stats_tDBForm*>& before) const
    {
        std::string s;
        for (int iPos = GEvt_kPitcher; iPos <= GEvt_kRightFielder; ++iPos)
        {
            if (Lineup_GetPlayerFromPosition(m_eSide, iPos) != before[size_t(iPos)])
            {
                s += static_cast<char>('0' + iPos);
            }
        }
        return s;
    }
    std::vector<Stats_tDBForm*> Card() const
    {
        std::vector<Stats_tDBForm*> v(10, nullptr);
        for (int iPos = GEvt_kPitcher; iPos <= GEvt_kRightFielder; ++iPos)
        {
            v[size_t(iPos)] = Lineup_GetPlayerFromPosition(m_eSide, iPos);
        }
        return v;
    }
    GEvt_tSide m_eSide = GEvt_VisitTeam;
};

// Seventh equivalent inning: a lead of 2 changes nothing; with 3 each fielder is replaced on a
// roll below 15 until the first change, then below 3 (a quarter), then below 0. Later innings
// need smaller leads and give larger chances; shorter games count innings as if of nine.
TEST_F(AIDefensiveSubsTest, ReplacementsByEquivalentInningAndLead)
{
    const struct
    {
        const char* pszWhat;
        int iInning, iLength, iLead;
        std::vector<int> rolls;  // catcher .. right field
        const char* pszChanged;  // positions: 2 catcher .. 9 right field
        int nDrawn;
    } aCases[] = {
        {"7th, lead 2", 7, 9, 2, {0, 0, 0, 0, 0, 0, 0, 0}, "", 0},
        {"7th, lead 3: 15 then 3", 7, 9, 3, {14, 2, 3, 2, 0, 0, 0, 0}, "23", 8},
        {"7th, lead 3: first at 15 misses", 7, 9, 3, {15, 14, 3, 2, 99, 99, 99, 99}, "35", 8},
        {"7th, lead 3: a sixth after two", 7, 9, 3, {0, 0, 0, 0, 0, 0, 0, 0}, "23", 8},
        {"6th, lead 9", 6, 9, 9, {0, 0, 0, 0, 0, 0, 0, 0}, "", 0},
        {"8th, lead 2: 35", 8, 9, 2, {35, 34, 99, 99, 99, 99, 99, 99}, "3", 8},
        {"9th, lead 1: 75, 18, 3, then 0", 9, 9, 1, {0, 0, 0, 0, 0, 0, 0, 0}, "234", 8},
        {"9th, lead 1: 75", 9, 9, 1, {75, 74, 99, 99, 99, 99, 99, 99}, "3", 8},
        {"10th, lead 1", 10, 9, 1, {75, 74, 99, 99, 99, 99, 99, 99}, "3", 8},
        {"7-inning game, 5th is the 7th", 5, 7, 3, {14, 99, 99, 99, 99, 99, 99, 99}, "2", 8},
        {"behind", 9, 9, -3, {0, 0, 0, 0, 0, 0, 0, 0}, "", 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        // A fresh game for each case: its bench is full again.
        TearDown();
        SetUp();
        PoorFielders();
        Game_game.iInning = c.iInning;
        Game_game.psettings->iGameLength = c.iLength;
        Lead(-c.iLead);
        const std::vector<Stats_tDBForm*> before = Card();
        Rolls(c.rolls);
        AI_NonSim_DefensiveSubstitutions();
        EXPECT_EQ(Changed(before), c.pszChanged);
        EXPECT_EQ(int(c.rolls.size()) - Rand_ScriptLeft(), c.nDrawn);
    }
}

// ---- retaliation ----

TEST_F(AIManagerTest, RetaliationOnlyAtTheLeadOffBatterAfterOneOrTwoPlunks)
{
    const struct
    {
        const char* pszWhat;
        int iInning, iDefenseLead, iPitchCount, iOuts;
        const char* pszBases;
        int iPlunks, bPitcherPlunked, iChance;
    } aCases[] = {
        {"one plunk", 3, 0, 0, 0, "", 1, 0, 25},
        {"two plunks", 3, 0, 0, 0, "", 2, 0, 50},
        {"the pitcher plunked", 3, 0, 0, 0, "", 1, 1, 50},
        {"two, one the pitcher", 3, 0, 0, 0, "", 2, 1, 75},
        {"no plunk", 3, 0, 0, 0, "", 0, 0, 0},
        {"three plunks", 3, 0, 0, 0, "", 3, 1, 0},
        {"second pitch", 3, 0, 1, 0, "", 1, 0, 0},
        {"one out", 3, 0, 0, 1, "", 1, 0, 0},
        {"runner on first", 3, 0, 0, 0, "1", 1, 0, 0},
        {"runner on third", 3, 0, 0, 0, "3", 2, 1, 0},
        {"5th, close", 5, 0, 0, 0, "", 1, 0, 25},
        {"6th, ahead 4", 6, 4, 0, 0, "", 1, 0, 0},
        {"6th, behind 4", 6, -4, 0, 0, "", 2, 0, 0},
        {"6th, ahead 5", 6, 5, 0, 0, "", 1, 0, 25},
        {"9th, behind 5", 9, -5, 0, 0, "", 2, 1, 75},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        Game_game.iInning = c.iInning;
        Lead(-c.iDefenseLead);
        Ai_ManagerData.iPitchCount = c.iPitchCount;
        Count(0, 0, c.iOuts);
        OnBases(c.pszBases);
        Team_pteamDefense->iPlunkCount = c.iPlunks;
        Team_pteamDefense->iPlunkPitcher = c.bPitcherPlunked;
        EXPECT_EQ(_AI_Calc_Sit_Retaliation(), c.iChance);
    }
}

// ---- ejections ----

class AIEjectionTest : public AIManagerTest
{
protected:
    // The defence's bullpen: pitchers of its side not in the game.
    static std::vector<Stats_tDBForm*> Bullpen()
    {
        std::vector<Stats_tDBForm*> v;
        const uint32_t nSide = static_cast<uint32_t>(Team_Side(Team_pteamDefense));
        SearchCriteria_PitchingSubs[0].nValue = nSide;
        SearchCriteria_PitchingSubs[1].nValue = nSide;
        for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_PitchingSubs, 0);
             pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_PitchingSubs, 0))
        {
            v.push_back(*pp);
        }
        return v;
    }
};

// A mound charge ejects the pitcher only when a reliever (not a starter) is available; back in
// the game a computer defence replaces him itself, a human one is sent to the substitution
// screens (and the answer says so).
TEST_F(AIEjectionTest, ThePitcherGoesOnlyWhenAReliefPitcherCanComeIn)
{
    std::vector<Stats_tDBForm*> bullpen = Bullpen();
    ASSERT_FALSE(bullpen.empty());
    const GEvt_tSide eDefense = Team_Side(Team_pteamDefense);
    Stats_tDBForm* pPitcher = Lineup_GetPlayerFromPosition(eDefense, GEvt_kPitcher);

    // Only starters left: nobody is ejected.
    std::vector<char> roles;
    for (Stats_tDBForm* p : bullpen)
    {
        roles.push_back(p->cPITCH_ROLE);
        p->cPITCH_ROLE = 'S';
    }
    AI_PrepareEjections();
    EXPECT_EQ(_bEjectPitcher, 0);
    EXPECT_EQ(AI_EjectPlayers(), 0);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(eDefense, GEvt_kPitcher), pPitcher);

    // One reliever: a human defence must make the change itself.
    bullpen.back()->cPITCH_ROLE = 'M';
    AI_PrepareEjections();
    EXPECT_EQ(_bEjectPitcher, 1);
    Team_pteamDefense->poptions->eUserType = BTN_USERTYPE_HUMAN;
    CallLog_Clear();
    EXPECT_EQ(AI_EjectPlayers(), 1);
    EXPECT_EQ(_bEjectPitcher, 0);
    EXPECT_EQ(_forcedSubstitutionInfo.pEjectedPitcher, Player_applayer[PLAYER_ROLE_PITCHER]->pstats)
        << "the side's forced pitching change";
    EXPECT_EQ(_forcedSubstitutionInfo.pPlayer, nullptr);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(eDefense, GEvt_kPitcher), pPitcher);
    EXPECT_EQ(AI_EjectPlayers(), 0);

    // A computer defence brings the reliever in.
    Team_pteamDefense->poptions->eUserType = BTN_USERTYPE_COMPUTER;
    AI_PrepareEjections();
    EXPECT_EQ(AI_EjectPlayers(), 0);
    EXPECT_EQ(_bEjectPitcher, 0);
    EXPECT_NE(Lineup_GetPlayerFromPosition(eDefense, GEvt_kPitcher), pPitcher);
    for (size_t i = 0; i < bullpen.size(); ++i)
    {
        bullpen[i]->cPITCH_ROLE = roles[i];
    }
}
}  // namespace
