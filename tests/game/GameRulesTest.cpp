// The rules: counts with cell remapping, walks and hit batsmen, outs by mode, half innings,
// the end of a play and the end of the game.

#include "src/game/GameRules.h"
#include "src/game/GameEvent.h"
#include "src/game/Ump.h"
#include "tests/game/GameTestKit.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
using RulesTest = GameTest;

TEST_F(RulesTest, CalledStrikeOnABallCellMovesItsCellsOntoTheZone)
{
    struct Case
    {
        int iCell, iCell5, iCell9, iStrike;
    };
    const Case cases[] = {
        {GEvt_kPitchLoc11B, GEvt_kPitchLoc12S, GEvt_kPitchLoc2_40S, GEvt_kStrikeLoc_11S},
        {GEvt_kPitchLoc16B, GEvt_kPitchLoc17S, GEvt_kPitchLoc2_49S, GEvt_kStrikeLoc_21S},
        {GEvt_kPitchLoc21B, GEvt_kPitchLoc17S, GEvt_kPitchLoc2_49S, GEvt_kStrikeLoc_21S},
        {GEvt_kPitchLoc22B, GEvt_kPitchLoc17S, GEvt_kPitchLoc2_49S, GEvt_kStrikeLoc_21S},
        {GEvt_kPitchLoc23B, GEvt_kPitchLoc18S, GEvt_kPitchLoc2_50S, GEvt_kStrikeLoc_23S},
        {GEvt_kPitchLoc20B, GEvt_kPitchLoc19S, GEvt_kPitchLoc2_51S, GEvt_kStrikeLoc_25S},
        {GEvt_kPitchLoc24B, GEvt_kPitchLoc19S, GEvt_kPitchLoc2_51S, GEvt_kStrikeLoc_25S},
        {GEvt_kPitchLoc25B, GEvt_kPitchLoc19S, GEvt_kPitchLoc2_51S, GEvt_kStrikeLoc_25S},
        {GEvt_kPitchLoc15B, GEvt_kPitchLoc14S, GEvt_kPitchLoc2_42S, GEvt_kStrikeLoc_15S},
        {GEvt_kPitchLoc4B, GEvt_kPitchLoc9S, GEvt_kPitchLoc2_33S, GEvt_kStrikeLoc_5S},
        {GEvt_kPitchLoc5B, GEvt_kPitchLoc9S, GEvt_kPitchLoc2_33S, GEvt_kStrikeLoc_5S},
        {GEvt_kPitchLoc10B, GEvt_kPitchLoc9S, GEvt_kPitchLoc2_33S, GEvt_kStrikeLoc_5S},
        {GEvt_kPitchLoc3B, GEvt_kPitchLoc8S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_3S},
        {GEvt_kPitchLoc1B, GEvt_kPitchLoc7S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},
        {GEvt_kPitchLoc2B, GEvt_kPitchLoc7S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},
        {GEvt_kPitchLoc6B, GEvt_kPitchLoc7S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},
        // A strike cell keeps its cells.
        {GEvt_kPitchLoc13S, GEvt_kPitchLoc13S, 77, 4},
        {GEvt_kPitchLoc7S, GEvt_kPitchLoc7S, 77, 4},
    };
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));  // the first batter is up
    for (const Case& c : cases)
    {
        Game_game.iStrikes = 0;
        Game_game.iPitchTargetLocation = static_cast<uint8_t>(c.iCell);
        Game_game.iPitchTargetLocation2 = 77;
        Game_game.iStrikeLocation = 4;
        s_events.clear();
        Game_IncStrikeCount(1);
        EXPECT_EQ(Game_game.iPitchTargetLocation, c.iCell5) << c.iCell;
        EXPECT_EQ(Game_game.iPitchTargetLocation2, c.iCell9) << c.iCell;
        EXPECT_EQ(Game_game.iStrikeLocation, c.iStrike) << c.iCell;
        ASSERT_EQ(Of(EVENT_TYPE_strike).size(), 1u);
        EXPECT_EQ(Of(EVENT_TYPE_strike)[0],
                  (GameTestKit_tEvent{EVENT_TYPE_strike, c.iCell5, 2, 0}));
        EXPECT_TRUE(GameEvent_PitchLocIsAStrike(static_cast<GEvt_enumPitchLocation>(c.iCell5)));
    }
}

TEST_F(RulesTest, SwingingStrikesKeepTheCellAndTheThirdStrikesOut)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));  // the first batter is up
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    pbatter->pbatter->boolSwung = 1;
    Game_game.iPitchTargetLocation = GEvt_kPitchLoc25B;
    Game_IncStrikeCount(1);
    Game_IncStrikeCount(0);  // counted without an event: the cell moves onto the zone
    EXPECT_EQ(Game_game.iPitchTargetLocation, GEvt_kPitchLoc19S);
    EXPECT_EQ(pbatter->pbatter->boolStruckOut, 0);
    Game_IncStrikeCount(1);
    EXPECT_EQ(Game_game.iStrikes, 3);
    EXPECT_EQ(pbatter->pbatter->boolStruckOut, 1);
    const std::vector<GameTestKit_tEvent> strikes = Of(EVENT_TYPE_strike);
    ASSERT_EQ(strikes.size(), 2u);
    EXPECT_EQ(strikes[0], (GameTestKit_tEvent{EVENT_TYPE_strike, GEvt_kPitchLoc25B, 1, 0}));
    EXPECT_EQ(strikes[1], (GameTestKit_tEvent{EVENT_TYPE_strike, GEvt_kPitchLoc19S, 1, 0}));
}

// A batter character without his record and no side at bat (a character set up outside a full
// game): the count goes on without them.
TEST_F(RulesTest, CountsWithoutTheBattersRecordOrASideAtBat)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));  // the first batter is up
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    Batter_tBatter* precord = pbatter->pbatter;
    pbatter->pbatter = nullptr;
    for (int i = 0; i < 3; ++i)
        Game_IncStrikeCount(1);
    EXPECT_EQ(Game_game.iStrikes, 3);
    pbatter->pbatter = precord;
    Team_tTeam* poffense = Team_pteamOffense;
    Team_pteamOffense = nullptr;
    Game_game.iBalls = 0;
    Ball_ballGame.boolPitchHitBatter = 1;
    Game_IncBallCount();
    Ball_ballGame.boolPitchHitBatter = 0;
    Team_pteamOffense = poffense;
    EXPECT_EQ(Of(EVENT_TYPE_hitByPitch).size(), 1u);
}

TEST_F(RulesTest, BallsAreAnnouncedOffTheZoneAndTheFourthWalks)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));  // the first batter is up
    struct Case
    {
        int iCell, iAnnounced;
    };
    const Case cases[] = {
        {GEvt_kPitchLoc12S, GEvt_kPitchLoc11B}, {GEvt_kPitchLoc17S, GEvt_kPitchLoc21B},
        {GEvt_kPitchLoc18S, GEvt_kPitchLoc23B}, {GEvt_kPitchLoc19S, GEvt_kPitchLoc25B},
        {GEvt_kPitchLoc14S, GEvt_kPitchLoc15B}, {GEvt_kPitchLoc9S, GEvt_kPitchLoc5B},
        {GEvt_kPitchLoc8S, GEvt_kPitchLoc3B},   {GEvt_kPitchLoc7S, GEvt_kPitchLoc1B},
        {GEvt_kPitchLoc13S, GEvt_kPitchLoc13S}, {GEvt_kPitchLoc2B, GEvt_kPitchLoc2B},
    };
    for (const Case& c : cases)
    {
        Game_game.iBalls = 0;
        Game_game.iPitchTargetLocation = static_cast<uint8_t>(c.iCell);
        s_events.clear();
        Game_IncBallCount();
        ASSERT_EQ(Of(EVENT_TYPE_ball).size(), 1u);
        EXPECT_EQ(Of(EVENT_TYPE_ball)[0].i1, c.iAnnounced) << c.iCell;
        EXPECT_EQ(Game_game.iPitchTargetLocation, c.iCell);  // the stored cell is unchanged
    }

    // Ball four on a 3-2 count.
    Game_game.iBalls = 3;
    Game_game.iStrikes = 2;
    s_events.clear();
    Game_IncBallCount();
    EXPECT_EQ(Of(EVENT_TYPE_baseOnBalls).size(), 1u);
    EXPECT_EQ(Game_game.iBalls, 0);
    EXPECT_EQ(Game_game.iStrikes, 0);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER]->pbaserunner->eAwardedBase, BASE_FIRST);

    // A hit batsman on 0-2: the offense is charged a plunk.
    Game_game.iBalls = 0;
    Game_game.iStrikes = 2;
    Ball_ballGame.boolPitchHitBatter = 1;
    s_events.clear();
    Game_IncBallCount();
    EXPECT_EQ(Of(EVENT_TYPE_hitByPitch).size(), 1u);
    EXPECT_TRUE(Of(EVENT_TYPE_baseOnBalls).empty());
    EXPECT_EQ(Game_game.iBalls, 0);
    EXPECT_EQ(Game_game.iStrikes, 0);
    EXPECT_EQ(Team_pteamOffense->iPlunkCount, 1);
    EXPECT_EQ(Team_pteamOffense->iPlunkPitcher, 0);
}

TEST_F(RulesTest, ModesDecideWhatIsCounted)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));  // the first batter is up
    struct Case
    {
        prdb_eGameMode eMode;
        int iBalls, iStrikes, iOuts;
    };
    const Case cases[] = {
        {PRDB_GAMEMODE_EXHIBITION, 1, 1, 1},
        {PRDB_GAMEMODE_FUNGO, 1, 1, 0},
        {PRDB_GAMEMODE_HOMERUNDERBY, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        m_settings.iMode = c.eMode;
        Game_game.iBalls = Game_game.iStrikes = Game_game.iOuts = 0;
        Ump_umps.iUmpOuts = 0;
        Game_game.fStablePlayTime = 5.0f;
        Game_IncBallCount();
        Game_IncStrikeCount(1);
        Game_IncOutCount();
        EXPECT_EQ(Game_game.iBalls, c.iBalls) << c.eMode;
        EXPECT_EQ(Game_game.iStrikes, c.iStrikes) << c.eMode;
        EXPECT_EQ(Game_game.iOuts, c.iOuts) << c.eMode;
        EXPECT_EQ(Ump_umps.iUmpOuts, c.iOuts) << c.eMode;
        // Derby outs leave the timer alone; counted and fungo outs restart it.
        EXPECT_EQ(Game_game.fStablePlayTime, c.eMode == PRDB_GAMEMODE_HOMERUNDERBY ? 5.0f : 0.0f)
            << c.eMode;
    }
}

TEST_F(RulesTest, HalfInningsAlternateSidesAndResetTheCount)
{
    Frames(1);  // PREGAME: top of the first
    EXPECT_EQ(Team_pteamOffense, Team_pteamAway);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_PITCHER], Team_GetPositionPlayer(Team_pteamHome, 1));
    const int aExpected[][3] = {
        {1, 1, GEvt_HomeTeam}, {2, 0, GEvt_VisitTeam}, {2, 1, GEvt_HomeTeam}};
    for (const auto& e : aExpected)
    {
        Game_game.iOuts = 3;
        Game_game.iBalls = 2;
        Game_game.iStrikes = 1;
        Game_game.iHRDOuts = 4;
        Ump_umps.iUmpOuts = 3;
        s_events.clear();
        _StartHalfInning();
        EXPECT_EQ(Game_game.iInning, e[0]);
        EXPECT_EQ(Game_game.iHalfInning, e[1]);
        EXPECT_EQ(Game_game.iSideAtBat, e[2]);
        EXPECT_EQ(Game_game.iOuts + Game_game.iBalls + Game_game.iStrikes + Game_game.iHRDOuts +
                      Ump_umps.iUmpOuts,
                  0);
        EXPECT_EQ(Team_pteamOffense, e[2] == GEvt_HomeTeam ? Team_pteamHome : Team_pteamAway);
        // The batter comes up with the next play.
        EXPECT_EQ(Player_applayer[PLAYER_ROLE_BATTER], nullptr);
        EXPECT_EQ(Player_applayer[PLAYER_ROLE_CATCHER],
                  Team_GetPositionPlayer(Team_pteamDefense, 2));
        EXPECT_NE(Player_applayer[PLAYER_ROLE_CATCHER], nullptr);
        EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONFIRST], nullptr);
        ASSERT_EQ(Of(EVENT_TYPE_inning).size(), 1u);
        EXPECT_EQ(Of(EVENT_TYPE_inning)[0], (GameTestKit_tEvent{EVENT_TYPE_inning, e[1], e[0], 0}));
    }
}

TEST_F(RulesTest, EndOfGameByInningHalfOutsAndScore)
{
    struct Case
    {
        int iLength, iInning, iHalf, iOuts, iVisitors, iHome, iOver;
    };
    const Case cases[] = {
        {9, 8, 1, 3, 5, 0, 0},   // before the last scheduled inning: never over
        {9, 9, 0, 2, 0, 1, 0},   // home ahead in the top of the ninth: not before the third out
        {9, 9, 0, 3, 0, 1, 1},   // ...then the bottom half is not played
        {9, 9, 1, 0, 2, 3, 1},   // home goes ahead in the bottom: over at once
        {9, 9, 1, 3, 2, 2, 0},   // tied after nine: extra innings
        {9, 12, 1, 1, 4, 5, 1},  // walk-off in the twelfth
        {9, 12, 0, 3, 4, 4, 0},  // still tied
        {9, 9, 1, 2, 3, 1, 0},   // visitors ahead: only after the third out of the bottom
        {9, 9, 1, 3, 3, 1, 1},  {3, 3, 1, 3, 2, 1, 1},  // a shortened game reads its own length
        {3, 3, 0, 3, 0, 2, 1},  {3, 2, 1, 3, 9, 0, 0},
    };
    for (const Case& c : cases)
    {
        m_settings.iGameLength = c.iLength;
        Game_game.iInning = c.iInning;
        Game_game.iHalfInning = c.iHalf;
        Game_game.iOuts = c.iOuts;
        SetRuns(GEvt_VisitTeam, c.iVisitors);
        SetRuns(GEvt_HomeTeam, c.iHome);
        EXPECT_EQ(Game_EndOfGameCheck(), c.iOver)
            << "length " << c.iLength << " inning " << c.iInning << " half " << c.iHalf << " outs "
            << c.iOuts << " " << c.iVisitors << "-" << c.iHome;
    }
}

TEST_F(RulesTest, ThreeOutsEndTheHalfInningAndTheGameEndsInGameOver)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    // Three outs in the top of the first: the next half starts through BETWEENINNINGS.
    for (int i = 0; i < 3; ++i)
    {
        Game_IncOutCount();
    }
    s_events.clear();
    Game_PlayIsOver();
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_BETWEENINNINGS);
    EXPECT_EQ(Of(EVENT_TYPE_endOfPlay).size(), 1u);
    EXPECT_EQ(Of(EVENT_TYPE_endOfInning).size(), 1u);
    Frames(1);
    EXPECT_EQ(Game_game.iState, GAME_STATE_BETWEENINNINGS);
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    EXPECT_EQ(Game_game.iInning, 1);
    EXPECT_EQ(Game_game.iHalfInning, 1);
    EXPECT_EQ(Game_game.iOuts, 0);

    // Fewer outs: the same batter stays (SIGNALS), a new one comes up (STARTNEWPLAY).
    Game_IncOutCount();
    Game_PlayIsOver();
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_SIGNALS);
    Char_ChangeState(Player_applayer[PLAYER_ROLE_BATTER]->pcharacter, CHAR_STATE_NULL);
    Game_PlayIsOver();
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_STARTNEWPLAY);

    // A three-inning game with the home side ahead after the top of the third.
    m_settings.iGameLength = 3;
    Game_game.iInning = 3;
    Game_game.iHalfInning = 0;
    SetRuns(GEvt_HomeTeam, 2);
    Game_game.iOuts = 3;
    s_events.clear();
    Game_PlayIsOver();
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_GAMEOVER);
    EXPECT_EQ(Of(EVENT_TYPE_endOfGame).size(), 1u);
    EXPECT_TRUE(Of(EVENT_TYPE_endOfInning).empty());
    Frames(1);
    EXPECT_EQ(Game_game.iState, GAME_STATE_GAMEOVER);
}

TEST_F(RulesTest, EndOfPlayWaitsForStableRunnersOrThreeSecondsAfterTheThirdOut)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    Game_RequestStateChange(GAME_STATE_THROWN);
    Frames(1);
    Game_game.fStablePlayTime = 0.0f;
    // The stable-play timer grows a frame at a time: 2.5 s is 150 frames.
    int iFrames = 0;
    while (Game_game.iState == GAME_STATE_THROWN && iFrames < 400)
    {
        Frames(1);
        ++iFrames;
    }
    EXPECT_GE(iFrames, 150);
    EXPECT_LE(iFrames, 152);
    EXPECT_FALSE(Of(EVENT_TYPE_Audio_kEndOfPlayComment).empty());

    // Three outs: 180 frames whatever the runners do.
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    Game_game.iOuts = 3;
    Game_RequestStateChange(GAME_STATE_FIELDED);
    Frames(1);
    Char_ChangeState(Player_applayer[PLAYER_ROLE_BATTER]->pcharacter,
                     CHAR_STATE_BASERUN);  // never stable
    iFrames = 1;
    while (Game_game.iStateChangeRequest != GAME_STATE_BETWEENINNINGS && iFrames < 400)
    {
        Frames(1);
        ++iFrames;
    }
    EXPECT_EQ(iFrames, 180);
}
}  // namespace
