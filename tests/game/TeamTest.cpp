// The sides: rosters, half innings, the next batter, runner orders, pick-offs, substitutions
// and swaps, and what they refuse.

#include <initializer_list>

#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/fielding/Fielder.h"
#include "src/game/Bench.h"
#include "src/game/GameInit.h"
#include "src/game/Ump.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "tests/game/TeamTestKit.h"

namespace
{
// Builds a game, puts a side into a given situation, calls one team operation and checks the
// players, roles and assignments it leaves. The role table Player_applayer links these steps: half
// innings and substitutions fill it, and orders and coverage are read through the players in it.
// Tests that change the lineup or settings rebuild the game in a fixed order, with Event_Init
// before the game is initialised, because the game subscribes again. Substitutions go in through
// Lineup_SubstitutePlayer and reach the team by its event. This helper counts a side's game-time
// records by asking for the next one until null comes back.
int _CopiesOf(int iSide)
{
    int n = 0;
    while (Stats_GTDB_GetNthPlayer(iSide, n) != nullptr)
    {
        ++n;
    }
    return n;
}

// Roster index, game-time record index and iRosterID must be the same number, and each character
// must point back at its player.
TEST_F(TeamTest, RostersFollowTheGameTimeCopiesUpTo25)
{
    for (Team_tTeam* pteam : {Team_pteamAway, Team_pteamHome})
    {
        const int iSide = Team_Side(pteam);
        EXPECT_EQ(pteam->iRosterSize, std::min(_CopiesOf(iSide), TEAM_ROSTER_MAX));
        for (int i = 0; i < pteam->iRosterSize; ++i)
        {
            const Player_tPlayer* p = pteam->applayerRoster[i];
            EXPECT_EQ(p->pstats, Stats_GTDB_GetNthPlayer(iSide, i));
            EXPECT_EQ(p->iRosterID, i);
            EXPECT_EQ(p->pcharacter->pParent, p);
            EXPECT_NE(p->pbatter, nullptr);
        }
    }
    // Characters: 25 per side, two coaches each, four umpires and twelve bench players.
    EXPECT_EQ(Char_characterlist.iCharacters,
              Team_pteamAway->iRosterSize + Team_pteamHome->iRosterSize + 4 + 4 + 12);
}

// A side with fewer copies gives a shorter roster; with more, the roster stops at 25.
TEST_F(TeamTest, ShortAndLongRosters)
{
    // The two cases lie on either side of the limit: 12 copies give a roster of 12, 31 copies give
    // one of 25.
    struct
    {
        int iMajors;  // major leaguers of the visiting club in the copies
    } const acase[] = {{12}, {31}};
    for (const auto& c : acase)
    {
        // The old copies are dropped first, because the new ones are made by Stats_GTDB_Open from
        // the designations changed below.
        Stats_GTDB_Close(0);
        Stats_GTDB_Clear();
        // Every player of the visiting club, majors or not, may become a copy.
        std::vector<Stats_tDBForm*> aclub;
        for (uint32_t i = 0; i < Stats_GetMasterRecordCnt(); ++i)
        {
            Stats_tDBForm* p = Stats_GetPlayerByIndex(static_cast<int>(i));
            if (p->s8GEN_TEAMINX == kVisitingClub)
            {
                aclub.push_back(p);
            }
        }
        // Checked before any record is altered, so a club too small for the case fails without
        // leaving changed designations behind.
        ASSERT_GE(static_cast<int>(aclub.size()), c.iMajors);
        std::vector<int8_t> asaved;
        for (size_t i = 0; i < aclub.size(); ++i)
        {
            asaved.push_back(aclub[i]->s8GEN_LEAGUE_DESIGNATION);
            // The first iMajors players become major leaguers and the rest do not, whatever they
            // were, so the number of copies is exact.
            aclub[i]->s8GEN_LEAGUE_DESIGNATION = static_cast<int>(i) < c.iMajors ? 1 : 0;
        }
        Stats_GTDB_Open(kVisitingClub, kHomeClub);
        Lineup_Init(kVisitingClub, kHomeClub, 0);
        Event_Init();  // the game subscribes afresh
        GameInit_InitGameAtOnce(&m_settings, &m_options);
        // The limit belongs to the roster, not to the copies: all 31 records exist even though 25
        // of them are used.
        EXPECT_EQ(_CopiesOf(GEvt_VisitTeam), c.iMajors);
        EXPECT_EQ(Team_pteamAway->iRosterSize, std::min(c.iMajors, TEAM_ROSTER_MAX));
        // These master records are shared by both cases. Without the restore, the second case
        // would save the first one's changes as if they were the originals.
        for (size_t i = 0; i < aclub.size(); ++i)
        {
            aclub[i]->s8GEN_LEAGUE_DESIGNATION = asaved[i];
        }
    }
}

TEST_F(TeamTest, DefenseTakesRolesByPositionAndTheDesignatedHitterHasNone)
{
    for (const int bDH : {0, 1})
    {
        m_settings.iDesignatedHitter = bDH;
        Lineup_Init(kVisitingClub, kHomeClub, bDH);
        Event_Init();  // the game subscribes afresh
        GameInit_InitGameAtOnce(&m_settings, &m_options);
        // The table is emptied so that every role found below was filled by
        // Team_StartDefensiveHalfInning and not left from the game's start.
        for (Player_tPlayer*& p : Player_applayer)
        {
            p = nullptr;
        }
        Team_StartDefensiveHalfInning(Team_pteamHome);
        EXPECT_EQ(Team_pteamHome->boolAtBat, 0);
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            ASSERT_NE(Player_applayer[iRole], nullptr) << iRole;
            // Roles count from 0 and positions from 1, so the pitcher is role 0 and position 1,
            // the right fielder role 8 and position 9.
            EXPECT_EQ(Player_applayer[iRole]->iPosition, iRole + 1);
            EXPECT_EQ(Player_applayer[iRole]->iRole, iRole);
        }
        Player_tPlayer* pdh = Team_GetPositionPlayer(Team_pteamHome, TEAM_POSITION_DH);
        if (bDH)
        {
            ASSERT_NE(pdh, nullptr);
            // He is on the roster with a position, yet holds no role while his side is in the
            // field.
            EXPECT_EQ(pdh->iRole, PLAYER_ROLE_NULL);
        }
        else
        {
            EXPECT_EQ(pdh, nullptr);
        }
        // Each slot of the batting order has a position of its own.
        bool abPosition[11] = {};
        for (int iSlot = 0; iSlot < 9; ++iSlot)
        {
            const int iPosition = Lineup_GetPositionFromBattingOrder(GEvt_HomeTeam, iSlot);
            // With a designated hitter the pitcher does not bat, so the order uses positions 2 to
            // 10; without one it uses 1 to 9. Nine slots with no repeats therefore cover the whole
            // range.
            ASSERT_GE(iPosition, bDH ? 2 : 1);
            ASSERT_LE(iPosition, bDH ? 10 : 9);
            EXPECT_FALSE(abPosition[iPosition]);
            abPosition[iPosition] = true;
        }
    }
}

// The sides wear their clubs' uniforms: the fielders, the batter, the base coaches and the bench
// are dressed for what they do in their side's set, the umpires in theirs with no side.
TEST_F(TeamTest, EveryoneIsDressedForWhatHeDoes)
{
    m_settings.ausersettings[0].eTeam = kHomeClub;
    m_settings.ausersettings[0].eUniformType = 0;  // home
    m_settings.ausersettings[1].eTeam = kVisitingClub;
    m_settings.ausersettings[1].eUniformType = 1;  // away
    Event_Init();                                  // the game subscribes afresh
    GameInit_InitGameAtOnce(&m_settings, &m_options);
    // The pitcher and batter read below have to be in their roles, so a game that does not reach
    // the signs ends the test here.
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));
    auto set = [](const Char_tCharacter* c) -> const ClAccessory&
    { return c->body.mAccessoryData; };
    auto drawn = [](const ClAccessory& a, int piece) { return a.mDrawTable[piece] != 0; };
    // Gives the index of the side's user settings, 0 for the home club here, which is what mTeam
    // is compared with. It is not the number Team_Side returns.
    auto side = [&](const Team_tTeam* pteam)
    { return pteam->psettings == &m_settings.ausersettings[0] ? 0 : 1; };
    const ClAccessory& pitcher = set(Player_applayer[PLAYER_ROLE_PITCHER]->pcharacter);
    const ClAccessory& batter = set(Player_applayer[PLAYER_ROLE_BATTER]->pcharacter);
    EXPECT_EQ(int(pitcher.mTeam), side(Team_pteamDefense));
    EXPECT_EQ(int(batter.mTeam), side(Team_pteamOffense));
    // Guards the two checks above: both could pass with one shared set if the sides had the same
    // settings.
    EXPECT_NE(pitcher.mTeam, batter.mTeam);
    EXPECT_TRUE(drawn(pitcher, 123)) << "the fielders' cap";
    EXPECT_TRUE(drawn(pitcher, 160)) << "the uniform";
    EXPECT_TRUE(drawn(batter, 42)) << "the bat";
    EXPECT_FALSE(drawn(batter, 123)) << "a helmet, not the cap";
    for (const BaseCoach_tBaseCoach& coach : Team_pteamOffense->tBaseCoaches.aCoachs)
    {
        EXPECT_EQ(int(set(&coach.character).mTeam), side(Team_pteamOffense));
        EXPECT_TRUE(drawn(set(&coach.character), 147)) << "the coach's plain back";
    }
    const ClAccessory& plate = set(Ump_umps.aump[UMP_HOMEPLATE].pcharacter);
    const ClAccessory& first = set(Ump_umps.aump[UMP_FIRSTBASE].pcharacter);
    // Pieces 7 and 8 exclude each other: the plate umpire draws 8 without 7, the first base umpire
    // 7 without 8.
    EXPECT_TRUE(drawn(plate, 8) && !drawn(plate, 7)) << "the chest protector";
    EXPECT_TRUE(drawn(first, 7) && !drawn(first, 8));
    EXPECT_EQ(int(plate.mTeam), -1);
    // The bench is filled for the offense first, so its first player is expected in the batting
    // side's set.
    Bench_AssignPlayers(Team_pteamOffense, Team_pteamDefense);
    const ClAccessory& bench = set(Bench_applayer[0]->pcharacter);
    EXPECT_EQ(int(bench.mTeam), side(Team_pteamOffense));
    EXPECT_TRUE(drawn(bench, 123) && drawn(bench, 160) && !drawn(bench, 42));
}

TEST_F(TeamTest, NextBatterByTheBattingOrderAndTheDerbyWraps)
{
    Team_tTeam* pteam = Team_pteamOffense;
    // Batting slots count from 0, so 4 is the fifth batter in the order.
    pteam->iBatter = 4;
    Team_StartNextBatter(pteam);
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    ASSERT_NE(pbatter, nullptr);
    EXPECT_EQ(pbatter->iPosition, Lineup_GetPositionFromBattingOrder(Team_Side(pteam), 4));
    EXPECT_EQ(pbatter->pcharacter->iState, CHAR_STATE_STARTNEWPLAY);
    EXPECT_EQ(pteam->iBatter, 4);  // a regular game moves on with the batter, not here

    m_settings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    Game_game.iHRDOuts = 2;
    // Slot 8 is the last of nine, so the derby goes back to 0, and the outs of the previous
    // batter, 2 here, start again from 0.
    pteam->iBatter = 8;
    Team_StartNextBatter(pteam);
    EXPECT_EQ(pteam->iBatter, 0);
    EXPECT_EQ(Game_game.iHRDOuts, 0);
}

// A slot with no position on the card, or a position nobody plays, brings up nobody.
TEST_F(TeamTest, ABattingSlotWithNoPositionOrPlayerIsRefused)
{
    Team_tTeam* pteam = Team_pteamOffense;
    const int iSide = Team_Side(pteam);
    // Kept to show that a refusal leaves the batter already at the plate where he is.
    Player_tPlayer* pbefore = Player_applayer[PLAYER_ROLE_BATTER];
    // Both cards as they are, but the player of slot 2 bats nowhere.
    Lineup_tLineup aacard[2][LINEUP_POSITIONS] = {};
    for (int iCard = 0; iCard < 2; ++iCard)
    {
        for (int iPosition = 1; iPosition < LINEUP_POSITIONS; ++iPosition)
        {
            // The card counts batting slots from 1 and uses 0 for a player who does not bat, while
            // the getter counts from 0; hence the + 1.
            aacard[iCard][iPosition] = {Lineup_GetPlayerFromPosition(iCard, iPosition),
                                        Lineup_GetBattingOrderFromPosition(iCard, iPosition) + 1};
        }
    }
    const int iPosition = Lineup_GetPositionFromBattingOrder(iSide, 2);
    // Position 0 is the answer for an empty slot, so slot 2 has to have a real position for the
    // change below to mean anything.
    ASSERT_NE(iPosition, 0);
    aacard[iSide][iPosition].nBattingOrderInx = 0;
    Lineup_Init2(kVisitingClub, aacard[0], kHomeClub, aacard[1]);
    EXPECT_EQ(Lineup_GetPositionFromBattingOrder(iSide, 2), 0);
    pteam->iBatter = 2;
    Team_StartNextBatter(pteam);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER], pbefore);
    // A slot whose position nobody on the roster plays.
    aacard[iSide][iPosition].nBattingOrderInx = 3;
    // Card value 3 is slot 2 again, so the card is valid once more and the refusal has to come
    // from the roster.
    Lineup_Init2(kVisitingClub, aacard[0], kHomeClub, aacard[1]);
    for (int i = 0; i < pteam->iRosterSize; ++i)
    {
        if (pteam->applayerRoster[i]->iPosition == iPosition)
        {
            // Position 0 marks a player who is not in the game, so the search for the slot's
            // position finds nobody.
            pteam->applayerRoster[i]->iPosition = 0;
        }
    }
    Team_StartNextBatter(pteam);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER], pbefore);
}

struct AdvanceCase
{
    const char* pszName;
    int iState;  // Game_enumState
    uint8_t eBase;
    float afAt[3];  // runners on first, second, third: base-path location, < 0 none
    int aiSent[3];  // expected eSentToBase of each
};

TEST_F(TeamTest, AdvanceOrdersSendOneRunnerPerBaseLeadRunnerFirst)
{
    // An order without a base sends a runner to a base at most 1.33 ahead: from 2.6, third is 0.4
    // away and home 1.4, so he goes to third. A named base has no such limit, as the runner sent
    // from first to third shows, but it takes one runner, the one furthest along: with all three
    // on, only third's goes home. Naming first sends nobody.
    const AdvanceCase acase[] = {
        // Every base within 1.33: second's runner to third, first's to second.
        {"all", GAME_STATE_HITONGROUND, BASE_NULL, {1.0f, 2.0f, -1.0f}, {2, 3, 0}},
        // Too far short of every base: 2.6 is more than 1.33 short of home.
        {"window", GAME_STATE_HITONGROUND, BASE_NULL, {-1.0f, 2.6f, -1.0f}, {0, 3, 0}},
        {"home only", GAME_STATE_HITONGROUND, BASE_HOME, {1.0f, 2.0f, 3.0f}, {0, 0, 4}},
        {"third from afar", GAME_STATE_HITONGROUND, BASE_THIRD, {1.0f, -1.0f, -1.0f}, {3, 0, 0}},
        {"first: nothing", GAME_STATE_HITONGROUND, BASE_FIRST, {1.0f, 2.0f, -1.0f}, {0, 0, 0}},
        // Before the pitch is in play the forced runner ahead goes too.
        {"forced", GAME_STATE_SET, BASE_SECOND, {1.0f, 2.0f, -1.0f}, {2, 3, 0}},
    };
    for (const AdvanceCase& c : acase)
    {
        // Each case gets a game of its own, so runners and orders from the one before cannot
        // affect it.
        SetUp();
        // Without a batter in the table, the order concerns the runners of the case alone.
        Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
        Player_tPlayer* ap[3] = {};
        for (int i = 0; i < 3; ++i)
        {
            if (c.afAt[i] >= 0.0f)
            {
                ap[i] = Runner(PLAYER_ROLE_RUNNERONFIRST + i, c.afAt[i]);
            }
        }
        Game_game.iState = static_cast<uint8_t>(c.iState);
        Game_game.iStateFrame = 3;
        Team_pteamOffense->command.eCommand = TEAM_COMMAND_RUNNERADVANCE;
        Team_pteamOffense->command.eBase = c.eBase;
        Team_UpdateOffense();
        for (int i = 0; i < 3; ++i)
        {
            if (ap[i] != nullptr)
            {
                EXPECT_EQ(ap[i]->pbaserunner->eSentToBase, c.aiSent[i]) << c.pszName << " " << i;
            }
        }
        TearDown();
    }
    // The loop has taken its last game down, so this builds one for the TearDown the framework
    // still calls.
    SetUp();
}

TEST_F(TeamTest, HoldAndRetreatOrders)
{
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    Player_tPlayer* pfirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.5f, CHAR_STATE_BASERUN);
    Player_tPlayer* psecond = Runner(PLAYER_ROLE_RUNNERONSECOND, 2.5f, CHAR_STATE_BASERUN);
    // Both runners are between bases and already sent on, so the orders below have something to
    // stop and turn round.
    BaseRunner_SendToBase(pfirst, BASE_SECOND);
    BaseRunner_SendToBase(psecond, BASE_THIRD);
    Game_game.iState = GAME_STATE_HITONGROUND;
    Team_pteamOffense->command.eCommand = TEAM_COMMAND_RUNNERHOLD;
    // The order names third and reaches the runner bound for it; the one going to second runs on
    // without a hold.
    Team_pteamOffense->command.eBase = BASE_THIRD;
    Team_UpdateOffense();
    EXPECT_EQ(psecond->pbaserunner->boolHold, 1);
    EXPECT_EQ(psecond->pbaserunner->eSentToBase, BASE_NULL);
    EXPECT_EQ(pfirst->pbaserunner->boolHold, 0);

    Team_pteamOffense->command.eCommand = TEAM_COMMAND_RUNNERRETREAT;
    // With no base named, the retreat applies to both runners, and each returns to the base behind
    // him: 1.5 to first, 2.5 to second.
    Team_pteamOffense->command.eBase = BASE_NULL;
    Team_UpdateOffense();
    EXPECT_EQ(pfirst->pbaserunner->eSentToBase, BASE_FIRST);
    EXPECT_EQ(psecond->pbaserunner->eSentToBase, BASE_SECOND);
    EXPECT_EQ(pfirst->pbaserunner->boolHold, 0);
}

// The first baseman's assignment alone separates the two cases; state, runner and command are the
// same.
TEST_F(TeamTest, PickoffsToAHeldBaseThrowAndToAnUnheldOneMakeALiveBall)
{
    for (const bool bHeld : {true, false})
    {
        SetUp();
        Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
        Player_tPlayer* pfirstBase = Player_applayer[PLAYER_ROLE_FIRSTBASE];
        Fielder_SetAssignment(pfirstBase, bHeld ? FIELDER_ASSIGNMENT_HOLD_FIRST
                                                : FIELDER_ASSIGNMENT_HOLD_POSITION);
        Game_game.iState = GAME_STATE_SET;
        Game_game.iStateFrame = 4;
        // Request and event list are cleared just before the update, so whatever is found
        // afterwards comes from this one call.
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Team_pteamDefense->command.eCommand = TEAM_COMMAND_THROW;
        Team_pteamDefense->command.eBase = BASE_FIRST;
        s_events.clear();
        Team_UpdateDefense();
        const Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
        if (bHeld)
        {
            EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_PICKOFF);
            EXPECT_EQ(ppitcher->pcharacter->iState, CHAR_STATE_PICKOFF);
            // Exactly one throw event, carrying the base; the size is asserted first because the
            // next line reads element 0.
            ASSERT_EQ(Of(EVENT_TYPE_throw).size(), 1u);
            EXPECT_EQ(Of(EVENT_TYPE_throw)[0].i1, BASE_FIRST);
            EXPECT_EQ(Fielder_fielders.iThrowTargetBase, BASE_FIRST);
        }
        else
        {
            // Nobody is there to take a throw, so the pitcher becomes the selected fielder with
            // the ball in play, and the first baseman is sent to cover. No throw event is sent.
            EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_FIELDED);
            EXPECT_EQ(ppitcher->pcharacter->iState, CHAR_STATE_FIELD);
            EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, PLAYER_ROLE_PITCHER);
            EXPECT_EQ(pfirstBase->pfielder->eAssignment, FIELDER_ASSIGNMENT_COVER_FIRST);
            EXPECT_TRUE(Of(EVENT_TYPE_throw).empty());
        }
        TearDown();
    }
    SetUp();
    // No runner on the base: no pick-off.
    Game_game.iState = GAME_STATE_SET;
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    Team_pteamDefense->command.eCommand = TEAM_COMMAND_THROW;
    Team_pteamDefense->command.eBase = BASE_SECOND;
    Team_UpdateDefense();
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
}

TEST_F(TeamTest, StealAndBuntCoverage)
{
    // At 1.2 and sent to second while the pitch is on its way, this runner is stealing.
    Player_tPlayer* prunner = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.2f, CHAR_STATE_BASERUN);
    BaseRunner_SendToBase(prunner, BASE_SECOND);
    Fielder_SetAssignment(Player_applayer[PLAYER_ROLE_SHORTSTOP], FIELDER_ASSIGNMENT_HOLD_SECOND);
    Game_game.iState = GAME_STATE_PITCH;
    // The batter's waggle motion is what tells the defense of a bunt; no command is given for it.
    Char_StartMotion(Player_applayer[PLAYER_ROLE_BATTER]->pcharacter, Mot_motion_B_BuntWaggle);
    Team_UpdateDefense();
    // The bunt coverage is given after the steal's: the shortstop ends covering third.
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_SHORTSTOP]->pfielder->eAssignment,
              FIELDER_ASSIGNMENT_COVER_THIRD);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_FIRSTBASE]->pfielder->eAssignment,
              FIELDER_ASSIGNMENT_COVER_HOME);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_SECONDBASE]->pfielder->eAssignment,
              FIELDER_ASSIGNMENT_COVER_FIRST);
    // Once the catcher has the pitch, the steal and bunt coverage is undone for the four
    // infielders and the catcher becomes the selected fielder.
    Game_game.iState = GAME_STATE_PITCHCATCH;
    Team_UpdateDefense();
    for (const int iRole : {PLAYER_ROLE_FIRSTBASE, PLAYER_ROLE_SECONDBASE, PLAYER_ROLE_THIRDBASE,
                            PLAYER_ROLE_SHORTSTOP})
    {
        EXPECT_EQ(Player_applayer[iRole]->pfielder->eAssignment, FIELDER_ASSIGNMENT_HOLD_POSITION);
    }
    EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, PLAYER_ROLE_CATCHER);
}

TEST_F(TeamTest, SubstitutionMovesRolePositionBallAndFlags)
{
    Team_tTeam* pteam = Team_pteamDefense;
    Player_tPlayer* pout = Player_applayer[PLAYER_ROLE_PITCHER];
    // The pitcher is given the ball so that the test can see it pass to his substitute, along with
    // the ball's own pointer to its holder.
    Player_GiveBallToPlayer(PLAYER_ROLE_PITCHER, &Ball_ballGame);
    Player_tPlayer* pin = nullptr;
    for (int i = 0; i < pteam->iRosterSize && pin == nullptr; ++i)
    {
        Player_tPlayer* p = pteam->applayerRoster[i];
        // Position 0 means he is not in the game; the 1 on his record makes him a pitcher.
        if (p->iPosition == 0 && p->pstats->s8GEN_POSITION == 1)
        {
            pin = p;
        }
    }
    ASSERT_NE(pin, nullptr);
    // Cleared so that the pitching change flag checked below must come from this substitution.
    Game_game.bNewBatter = 0;
    const int iStateBefore = pout->pcharacter->iState;
    // Points into the character's own draw table, so the same pointer shows the value before and
    // after he is dressed.
    const char* pUniform = &pin->pcharacter->body.mAccessoryData.mDrawTable[160];
    EXPECT_EQ(*pUniform, 0) << "out of the game he wears no playing uniform";
    Lineup_SubstitutePlayer(Team_Side(pteam), 1, pin->pstats);  // its event substitutes
    EXPECT_EQ(*pUniform, 1) << "he is dressed to pitch";
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_PITCHER], pin);
    EXPECT_EQ(pin->iRole, PLAYER_ROLE_PITCHER);
    EXPECT_EQ(pin->iPosition, 1);
    EXPECT_EQ(pin->pball, &Ball_ballGame);
    EXPECT_EQ(Ball_ballGame.pplayer, pin);
    // The substitute carries on in the state the outgoing pitcher was in, so the play need not
    // start over for him, while the outgoing character goes to the null state.
    EXPECT_EQ(pin->pcharacter->iState, iStateBefore);
    EXPECT_EQ(pin->pcharacter->eMotion, Mot_motion_F_Idle);
    EXPECT_EQ(pout->iRole, PLAYER_ROLE_NULL);
    EXPECT_EQ(pout->iPosition, 0);
    EXPECT_EQ(pout->pcharacter->iState, CHAR_STATE_NULL);
    EXPECT_EQ(pout->pball, nullptr);
    EXPECT_EQ(Game_game.bNewBatter, GAME_NEWBATTER_PITCHINGCHANGE);
    EXPECT_EQ(AppDir_emodeDirtyPause, APPDIR_MODE_PAUSE);

    // An incoming player who is on no roster entry: nothing changes.
    static Stats_tDBForm stranger = {};
    Player_tPlayer* pshort = Player_applayer[PLAYER_ROLE_SHORTSTOP];
    // The lineup accepts the change and sends its event, but the team finds no roster player with
    // this record, so role and position stay as they were.
    Lineup_SubstitutePlayer(Team_Side(pteam), 6, &stranger);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_SHORTSTOP], pshort);
    EXPECT_EQ(pshort->iPosition, 6);
    // Positions outside 1 to 10. No expectation follows; the calls only have to return without
    // harm to the test run.
    for (const int iBad : {0, 11, 200})
    {
        Team_Substitute(pteam, static_cast<GEvt_tPlayerID>(iBad));
    }
}

TEST_F(TeamTest, APinchHitterStaysAtThePlateWhateverHisLastPlayLeftOnHisRecord)
{
    Team_tTeam* pteam = Team_pteamOffense;
    Player_tPlayer* pout = Player_applayer[PLAYER_ROLE_BATTER];
    ASSERT_NE(pout, nullptr);
    Player_tPlayer* pin = Bench();
    ASSERT_NE(pin, nullptr);
    // Put out in an earlier play of the game.
    pin->pbaserunner->boolOut = 1;
    pin->pbaserunner->ePreviousBase = BASE_SECOND;
    Lineup_SubstitutePlayer(Team_Side(pteam), pout->iPosition, pin->pstats);
    ASSERT_EQ(Player_applayer[PLAYER_ROLE_BATTER], pin);
    EXPECT_EQ(pin->pbaserunner->boolOut, 0);
    EXPECT_EQ(pin->pbaserunner->ePreviousBase, BASE_NULL);
    // The substitution alone does not prove enough: it is this reassignment that takes a batter
    // marked out away from the plate.
    BaseRunner_ReassignBaseRunnerRoles();  // as at the start of the next pitch
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER], pin);
}

// A batter hurt on the play that put him out is replaced after the out: his substitute takes
// the slot, not the plate, and the next batter in the order comes up.
TEST_F(TeamTest, ASubstituteForABatterAlreadyOutDoesNotBatAgain)
{
    Team_tTeam* pteam = Team_pteamOffense;
    Player_tPlayer* pout = Player_applayer[PLAYER_ROLE_BATTER];
    ASSERT_NE(pout, nullptr);
    Player_tPlayer* pin = Bench();
    ASSERT_NE(pin, nullptr);
    // This time the out belongs to the current play, so it has to count for the substitute as
    // well.
    pout->pbaserunner->boolOut = 1;
    Lineup_SubstitutePlayer(Team_Side(pteam), pout->iPosition, pin->pstats);
    // He does get the batter's role at first; the reassignment below then empties it, leaving the
    // plate for the next batter.
    ASSERT_EQ(Player_applayer[PLAYER_ROLE_BATTER], pin);
    BaseRunner_ReassignBaseRunnerRoles();  // as at the start of the next play
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER], nullptr);
    EXPECT_EQ(pin->iRole, PLAYER_ROLE_NULL);
}

// A pinch hitter's character has played nothing yet: he steps in playing the animation of the
// batter he replaces; when that one played none either, nothing is started (the bind pose is
// no animation a body's controller can play).
TEST_F(TeamTest, APinchHitterTakesOverTheOutgoingBattersAnimation)
{
    Team_tTeam* pteam = Team_pteamOffense;
    Player_tPlayer* pout = Player_applayer[PLAYER_ROLE_BATTER];
    ASSERT_NE(pout, nullptr);
    Char_StartMotion(pout->pcharacter, Mot_motion_B_Idle);
    const Motion_eAnim eIdle = pout->pcharacter->eAnim;
    // The outgoing batter must really be playing something, or this half would test the same case
    // as the second.
    ASSERT_NE(eIdle, Mot_anim_bindpose);
    Player_tPlayer* pin = Bench();
    ASSERT_NE(pin, nullptr);
    ASSERT_EQ(pin->pcharacter->eAnim, Mot_anim_bindpose);
    Lineup_SubstitutePlayer(Team_Side(pteam), pout->iPosition, pin->pstats);
    ASSERT_EQ(Player_applayer[PLAYER_ROLE_BATTER], pin);
    EXPECT_EQ(pin->pcharacter->eAnim, eIdle);
    EXPECT_EQ(CharAnim_setanimLast.eAnim, eIdle);
    // The start must go to the substitute's own body; the animation number alone would also match
    // a restart on the outgoing batter.
    EXPECT_EQ(CharAnim_setanimLast.pcharanim, &pin->pcharacter->body.anim);

    // For a batter called up who has played nothing yet, there is nothing to restart.
    Player_tPlayer* pnext = Bench();
    ASSERT_NE(pnext, nullptr);
    // Puts the current batter back to having played nothing, so the next substitute has no
    // animation to take over.
    pin->pcharacter->eAnim = Mot_anim_bindpose;
    const int iStarts = CharAnim_iSetAnimCalls;
    Lineup_SubstitutePlayer(Team_Side(pteam), pin->iPosition, pnext->pstats);
    ASSERT_EQ(Player_applayer[PLAYER_ROLE_BATTER], pnext);
    // An unchanged count shows that no start was attempted at all, not even one with the bind
    // pose.
    EXPECT_EQ(CharAnim_iSetAnimCalls, iStarts);
    EXPECT_EQ(pnext->pcharacter->eAnim, Mot_anim_bindpose);
}

TEST_F(TeamTest, SwapsExchangePositionsRolesAndPlaces)
{
    Team_tTeam* pteam = Team_pteamDefense;
    Game_game.iInning = 1;
    Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_FIRSTBASE];
    Player_tPlayer* pthird = Player_applayer[PLAYER_ROLE_THIRDBASE];
    // Copied by value, because the swap moves the character this position is read from.
    const Vector3_tVector atFirst = pfirst->pcharacter->vectorPosition;
    Player_GiveBallToPlayer(PLAYER_ROLE_FIRSTBASE, &Ball_ballGame);
    // A swap comes in two halves: the first names one position, and the second names the other and
    // carries out the exchange.
    Team_SwapPlayers(EVENT_TYPE_swap1, pteam, 3);
    Team_SwapPlayers(EVENT_TYPE_swap2, pteam, 5);
    EXPECT_EQ(pfirst->iPosition, 5);
    EXPECT_EQ(pthird->iPosition, 3);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_FIRSTBASE], pthird);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_THIRDBASE], pfirst);
    EXPECT_EQ(pthird->pcharacter->vectorPosition.fX, atFirst.fX);
    // The ball stays with the role, not the man: the new first baseman has it, and the ball's own
    // pointer follows.
    EXPECT_EQ(pthird->pball, &Ball_ballGame);
    EXPECT_EQ(Ball_ballGame.pplayer, pthird);
    EXPECT_EQ(pfirst->pcharacter->eAnim, Mot_anim_fskickdirt);

    // A second half without a first, or positions outside 1..10, change nothing.
    Team_SwapPlayers(EVENT_TYPE_swap2, pteam, 3);
    EXPECT_EQ(pthird->iPosition, 3);
    // A valid first half followed by 11, and then a first half of 0 followed by a valid position:
    // one bad half is enough to refuse the pair.
    Team_SwapPlayers(EVENT_TYPE_swap1, pteam, 3);
    Team_SwapPlayers(EVENT_TYPE_swap2, pteam, 11);
    EXPECT_EQ(pthird->iPosition, 3);
    Team_SwapPlayers(EVENT_TYPE_swap1, pteam, 0);
    Team_SwapPlayers(EVENT_TYPE_swap2, pteam, 3);
    EXPECT_EQ(pthird->iPosition, 3);
}

// Records 0 to 5 are taken as they are. Anything else goes by side: the home team gets 5, so 6
// becomes 5, and the visitors get 4, so both -1 and 99 become 4.
TEST_F(TeamTest, ControllerRecordsOutsideTheirRangeAreTheComputers)
{
    struct
    {
        int iControl;
        int bHome;
        int iRecord;
    } const acase[] = {{0, 1, 0}, {3, 0, 3}, {5, 1, 5}, {6, 1, 5}, {-1, 0, 4}, {99, 0, 4}};
    for (const auto& c : acase)
    {
        Game_tUserOptions options = {};
        options.iControl = c.iControl;
        Team_tTeam team = {};
        team.poptions = &options;
        team.boolHomeTeam = c.bHome;
        EXPECT_EQ(Team_ControllerRecord(&team), c.iRecord) << c.iControl;
    }
}

TEST_F(TeamTest, LoadDrawAssetsPacesOverTheRoster)
{
    Team_tTeam* pteam = Team_pteamHome;
    int iStep = 0;
    int iPasses = 0;
    // The returned step is passed back in until it is 0 again. The limit of 200 calls ends the
    // test if that never happens, and the check after the loop then fails.
    for (int i = 0; i < 200; ++i)
    {
        iStep = Team_LoadDrawAssets(pteam, iStep);
        // Step 4 comes up once for each player loaded, so counting it counts the players.
        iPasses += iStep == 4 ? 1 : 0;
        if (iStep == 0)
        {
            break;
        }
    }
    EXPECT_EQ(iStep, 0);
    // The same limit as for the roster applies: one pass per copy, at most 25.
    EXPECT_EQ(iPasses, _CopiesOf(GEvt_HomeTeam) < 25 ? _CopiesOf(GEvt_HomeTeam) : 25);
}
// During the pitch a human batter's swing target follows his swing cursor; a computer batter's
// stays where the computer put it (the cursor, left at the centre, would move it there).
TEST_F(TeamTest, OnlyAHumanBattersCursorPlacesHisSwingTarget)
{
    Player_tPlayer* pplayer = Player_applayer[PLAYER_ROLE_BATTER];
    ASSERT_NE(pplayer, nullptr);
    Game_tUserOptions* poptions = Team_pteamOffense->poptions;
    ASSERT_NE(poptions, nullptr);
    // The options are changed through the side's pointer, so they are saved whole and written back
    // at the end for whoever else uses them.
    const Game_tUserOptions saved = *poptions;
    struct
    {
        int eUserType;
        bool bKept;
    } const acase[] = {{BTN_USERTYPE_COMPUTER, true}, {BTN_USERTYPE_HUMAN, false}};
    for (const auto& c : acase)
    {
        poptions->eUserType = static_cast<uint8_t>(c.eUserType);
        poptions->eBattingControl = GAME_STANDARD_HITTING;
        Batter_tBatter* pbatter = pplayer->pbatter;
        // Cursor at the centre, target at (0.8, -0.6): the two are kept apart so that the result
        // shows which one decided.
        pbatter->vectorSwingCursor = {0.0f, 0.0f};
        pbatter->vectorCursorOrigin = {0.0f, 0.0f};
        Pitcher_ConvertStrikeZoneToTarget(0.8f, -0.6f, 1.0f, &pbatter->vectorSwingTarget);
        Game_game.iState = GAME_STATE_PITCH;
        Game_game.iStateFrame = 3;
        Team_UpdateOffense();
        float lr, ud;
        // The target is turned back into zone coordinates, where the computer's must still read
        // (0.8, -0.6) and the human's (0, 0), the cursor's place.
        Pitcher_ConvertToLeftRightUpDown(&pbatter->vectorSwingTarget, &lr, &ud);
        if (c.bKept)
        {
            EXPECT_NEAR(lr, 0.8f, 1e-3f) << c.eUserType;
            EXPECT_NEAR(ud, -0.6f, 1e-3f) << c.eUserType;
        }
        else
        {
            EXPECT_NEAR(lr, 0.0f, 1e-3f) << c.eUserType;
            EXPECT_NEAR(ud, 0.0f, 1e-3f) << c.eUserType;
        }
    }
    *poptions = saved;
}
}  // namespace
