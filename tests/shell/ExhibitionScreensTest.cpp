// The exhibition handler's option and statistics screens driven through the front end's
// handler over the sample league: the per-side game options, the sliders' locks and custom
// values, the leaders' card player, the card's pages and the post-season team steps.

#include <gtest/gtest.h>

#include <string>

#include "src/core/main/AppDir.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/Tourney.h"
#include "src/shell/Exhibition.h"
#include "src/shell/Lineup.h"
#include "src/shell/PreGame.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/stats_screens/StDisp.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/stats/StatsFixture.h"

namespace
{

// Runs the exhibition screens without drawing them: a test moves the screen driver to a menu,
// presses buttons as pad 1, and reads back field text, field integers and the shell's global
// state. That state is shared by the whole program, so SetUp puts the settings, the exhibition
// record and the statistics display stack back to known values before it installs the handler and
// enters the main menu. TearDown removes the dialog and the handler before the data beneath them.
// A test therefore starts from the main menu, which is also where Back leads from a screen opened
// first.
class ExhibitionScreensTest : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        LoadSampleLeague();
        Lineup_Init2(-1, nullptr, -1, nullptr);
        PreGame_ResetState();
        // The working settings and the saved options start equal. The slider test then writes to
        // the saved copy alone, so a value on screen shows which of the two it was read from.
        Preg_ShellGameSettings = _defaultShellOptions;
        Preg_SavedOptions = _defaultShellOptions;
        Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        _exhibitionCBHInfo = {};
        Exhibition_ResetScreens();
        StDisp_ClearStack();
        SampleDialogs_Install();
        // The handler has to be in place before the move to the main menu, so that the handler
        // sees this first screen change too.
        DMV_DriverSetHandler(_Attract_CBH);
        DMV_DriverGoTo(dmvsym_MainSel_Menu);
    }

    void TearDown() override
    {
        dialog_RudelyKill(0);
        DMV_DriverSetHandler(nullptr);
        RuleS_Shutdown();
        Exhibition_ResetScreens();
        _exhibitionCBHInfo = {};
        Tourney_Close();
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        StatsTest::TearDown();
    }

    static void Press(dmvSymbolType button, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            DMV_DriverButton(button, 1);
    }

    static std::string Text(dmvSymbolType field)
    {
        return DMV_DriverStringRequest(field);
    }

    static int Int(dmvSymbolType field)
    {
        // Starts at 0 so that a field nobody answers fails the check below, instead of passing off
        // a default value as an answer. The field's symbol is printed with the failure.
        int bAnswered = 0;
        const int v = DMV_DriverIntRequest(field, &bAnswered);
        EXPECT_EQ(bAnswered, 1) << field;
        return v;
    }

    // The first player of the league at a position (1 a pitcher), with a club.
    static Stats_tDBForm* FirstAt(bool bPitcher)
    {
        // A negative club index marks a player without a club, who is passed over. The comparison
        // serves both kinds: with bPitcher true position 1 matches, with false any other position
        // does.
        for (Stats_tDBForm* p : ViewOrder())
            if (p->s8GEN_TEAMINX >= 0 && (p->s8GEN_POSITION == 1) == bPitcher)
                return p;
        // Null when the league has no such player; the caller asserts on it before using the
        // record.
        return nullptr;
    }
};

TEST_F(ExhibitionScreensTest, XAlternatesTheSidesAndBackKeepsEach)
{
    _exhibitionCBHInfo.eWhichTeamChoice = Exhibition_kBothChoice;  // as team select leaves it
    DMV_DriverGoTo(dmvsym_Exhibition_Rules_Menu);
    EXPECT_EQ(Text(dmvsym_TeamName_Field), "Both Teams' Options");
    const char* aSides[] = {"Away Team's Options", "Home Team's Options", "Away Team's Options"};
    // Starting from both sides, three presses give away, home, away. The third shows that X then
    // alternates between the two sides and does not come round to both again. It also leaves the
    // away side showing for the difficulty steps below.
    for (const char* pszSide : aSides)
    {
        Press(dmvsym_XButton);
        EXPECT_EQ(Text(dmvsym_TeamName_Field), pszSide);
    }
    // The away side's difficulty changed, then home shown and back to away: kept per side.
    const int iBefore = GAME_DIFFICULTYRule.iChoiceValue;
    int iRow = Rules_GetDataRow();
    // The row is looked up by its rule, so the test does not depend on the order of the list. The
    // limit of 40 steps turns a missing rule into a failed assertion instead of an endless loop.
    for (int n = 0; RuleS_GetScreen()[iRow].pRule != &GAME_DIFFICULTYRule && n < 40; ++n)
        iRow = RuleS_ChangeRow(1);
    ASSERT_EQ(RuleS_GetScreen()[iRow].pRule, &GAME_DIFFICULTYRule);
    Press(dmvsym_rightButton);
    const int iAway = GAME_DIFFICULTYRule.iChoiceValue;
    ASSERT_NE(iAway, iBefore);
    EXPECT_EQ(_exhibitionCBHInfo.iCurrDifficulty, iAway);
    Press(dmvsym_XButton);
    // The home side still has the value from before the change, as both sides began with the same
    // difficulty. The next press brings the away side's own value back.
    EXPECT_EQ(GAME_DIFFICULTYRule.iChoiceValue, iBefore);
    Press(dmvsym_XButton);
    EXPECT_EQ(GAME_DIFFICULTYRule.iChoiceValue, iAway);
    // Advance never leaves; Back goes to the screen before.
    Press(dmvsym_advanceButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Exhibition_Rules_Menu);
    Press(dmvsym_BackButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_MainSel_Menu);
}

TEST_F(ExhibitionScreensTest, SlidersLockAtAPresetAndCustomTakesTheSavedValues)
{
    Game_tOptions& saved = Preg_SavedOptions.GameOptions;
    // The six saved values differ from one another and from the preset's 40, so each number on
    // screen names its source. At Pro the first four rows read 40 from the preset, while rows five
    // and six already read the saved 33 and 44.
    saved.iPitchAbility = 70;
    saved.iBattingAvg = 65;
    saved.iTakeBalls = 55;
    saved.iSwingStrikes = 45;
    saved.iThrowStrikes = 33;
    saved.iStealing = 44;
    DMV_DriverGoTo(dmvsym_GameplaySliders_Menu);
    EXPECT_EQ(Text(dmvsym_StatsDisp_Field), "Pro");
    EXPECT_EQ(Int(dmvsym_Slider_1), 40);
    EXPECT_EQ(Int(dmvsym_Slider_4), 40);
    EXPECT_EQ(Int(dmvsym_Slider_5), 33);
    EXPECT_EQ(Text(dmvsym_StatsTopA_Field), "40\n40\n40\n40\n");
    EXPECT_EQ(Text(dmvsym_StatsBotmA_Field), "33\n44\n");

    // Row 1 at Pro: locked.
    Press(dmvsym_downButton);
    Press(dmvsym_rightButton);
    EXPECT_EQ(Int(dmvsym_Slider_1), 40);
    // Row 5 can change, but is not saved away from Custom.
    Press(dmvsym_downButton, 4);
    Press(dmvsym_rightButton);
    // Checks just that the value moved, since the size or direction of the step on this row is not
    // what the test is about.
    EXPECT_NE(Int(dmvsym_Slider_5), 33);
    EXPECT_EQ(saved.iThrowStrikes, 33);

    // The level to Custom (Pro, All-Star, Legend, Custom): the saved sliders come in.
    Press(dmvsym_upButton, 5);
    // Five presses up went from row 5 back to the level in row 0. Three steps to the right then go
    // from Pro over All-Star and Legend to Custom.
    Press(dmvsym_rightButton, 3);
    EXPECT_EQ(Text(dmvsym_StatsDisp_Field), "Custom");
    EXPECT_EQ(Text(dmvsym_StatsTopA_Field), "70\n65\n55\n45\n");
    EXPECT_EQ(_exhibitionCBHInfo.iGameplayLevel, 4);
    // At Custom rows 1-4 change and are saved at once.
    Press(dmvsym_downButton);
    Press(dmvsym_rightButton);
    EXPECT_EQ(Int(dmvsym_Slider_1), 71);
    // The step from 70 to 71 is in the saved options before Back is pressed, so leaving the screen
    // is not what saves it.
    EXPECT_EQ(saved.iPitchAbility, 71);
    Press(dmvsym_BackButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_MainSel_Menu);
}

TEST_F(ExhibitionScreensTest, ALeaderBecomesTheCardsPlayerWhenTheLeadersScreenEnds)
{
    DMV_DriverGoTo(dmvsym_Batting_Leaders_Menu);
    EXPECT_EQ(Exhibition_IsBattingLeaders(), 1);
    EXPECT_EQ(Text(dmvsym_Title_Field), "- BATTING");
    StDisp_SetRow(0, 1);
    // The record is read while the leaders are still displayed, because after the button the card
    // is the current screen and the row can no longer be relied on.
    Stats_tDBForm* pLeader = StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
    ASSERT_NE(pLeader, nullptr);
    EXPECT_EQ(Exhibition_GetCurrentPlayer(), nullptr);  // highlighted is not chosen
    Press(dmvsym_playerCardButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Player_Card_Scouting_Menu);
    // The choice is made on the way out of the leaders: it was null a moment ago and is now the
    // highlighted record. The display's first slot must agree with it.
    EXPECT_EQ(Exhibition_GetCurrentPlayer(), pLeader);
    EXPECT_EQ(StDisp_GetPlayer(0), pLeader);
    // Back from the card returns to the leaders.
    Press(dmvsym_BackButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Batting_Leaders_Menu);
}

TEST_F(ExhibitionScreensTest, CardPagesCycleByTheTriggersAndBackLeavesTheCard)
{
    struct Case
    {
        bool bPitcher;
        // The pages reached by one, two and three presses of the right trigger from the scouting
        // page. The third entry is the scouting page again, so the cycle has three pages.
        dmvSymbolType aPages[3];
    };
    const Case aCases[] = {
        {true,
         {dmvsym_Player_Card_PitchStats_Menu, dmvsym_Player_Card_PitchRatings_Menu,
          dmvsym_Player_Card_Scouting_Menu}},
        {false,
         {dmvsym_Player_Card_BatStats_Menu, dmvsym_Player_Card_BatRatings_Menu,
          dmvsym_Player_Card_Scouting_Menu}},
    };
    for (const Case& c : aCases)
    {
        Stats_tDBForm* p = FirstAt(c.bPitcher);
        ASSERT_NE(p, nullptr);
        // The player list is entered before the card so that it is the screen Back must return to
        // at the end of the case.
        DMV_DriverGoTo(dmvsym_Player_Stats_Menu);
        Exhibition_SetCurrentPlayer(p);
        DMV_DriverGoTo(dmvsym_Player_Card_Scouting_Menu);
        for (dmvSymbolType page : c.aPages)
        {
            Press(dmvsym_rightTrigger);
            EXPECT_EQ(DMV_DriverCurrentMenu(), page) << c.bPitcher;
        }
        // The left trigger walks back the same way.
        Press(dmvsym_leftTrigger);
        EXPECT_EQ(DMV_DriverCurrentMenu(), c.aPages[1]);
        // Toggle: a pitcher's statistics go to his batting, batting to defence, and defence
        // back to the kind's own statistics.
        Press(dmvsym_leftTrigger);
        EXPECT_EQ(DMV_DriverCurrentMenu(), c.aPages[0]);
        // A pitcher has one more stop: pitching, batting, defence, pitching. A batter's own
        // statistics are the batting page already, so his round is batting, defence, batting.
        if (c.bPitcher)
        {
            Press(dmvsym_toggleButton);
            EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Player_Card_BatStats_Menu);
        }
        Press(dmvsym_toggleButton);
        EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Player_Card_Defense_Menu);
        Press(dmvsym_toggleButton);
        EXPECT_EQ(DMV_DriverCurrentMenu(), c.aPages[0]);
        EXPECT_EQ(StDisp_GetPlayer(2), p);
        // Several pages were turned since the card was opened, yet one Back leads to the list and
        // not to the page before.
        Press(dmvsym_BackButton);
        EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Player_Stats_Menu) << c.bPitcher;
    }
}

TEST_F(ExhibitionScreensTest, ACardRequestOnAnEmptyRowIsRefused)
{
    DMV_DriverGoTo(dmvsym_Player_Stats_Menu);
    StDisp_SetTeam(0, -7);  // no club: no rows
    ASSERT_EQ(StDisp_GetDisplayRecord(0, StDisp_GetRow(0)), nullptr);
    Press(dmvsym_playerCardButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Player_Stats_Menu);
    EXPECT_EQ(Exhibition_GetCurrentPlayer(), nullptr);
}

TEST_F(ExhibitionScreensTest, PostSeasonTeamStepsSkipClubsOutsideTheTournament)
{
    Tourney_tDesc d = _tournyDescriptionSeed;
    d.iTeamCnt = 2;
    d.iRoundInfo = 0;
    d.aTeamList[0].iTeamInx = 5;
    d.aTeamList[1].iTeamInx = 12;
    // Static, so that the tournament outlives the test's body and still exists when TearDown
    // closes it.
    static Tourney_tTourney s_tourney;
    _New_Tournament(&s_tourney, &d);
    // Confirms that club 5 is in and its neighbour 6 is out. Without that, a plain step of one
    // could not be told from a step that skips.
    ASSERT_EQ(Tourney_TeamParticipated(5), 1);
    ASSERT_EQ(Tourney_TeamParticipated(6), 0);
    for (dmvSymbolType screen : {dmvsym_Season_PostPlayerStats_Menu, dmvsym_Trny_Player_Stats_Menu})
    {
        DMV_DriverGoTo(screen);
        StDisp_SetTeam(0, 5);
        Press(dmvsym_rightTrigger);
        // The right trigger passes over clubs 6 to 11. The next press wraps from 12 round to 5,
        // and the left trigger wraps the other way, from 5 to 12.
        EXPECT_EQ(StDisp_GetTeam(0), 12) << screen;
        Press(dmvsym_rightTrigger);
        EXPECT_EQ(StDisp_GetTeam(0), 5) << screen;
        Press(dmvsym_leftTrigger);
        EXPECT_EQ(StDisp_GetTeam(0), 12) << screen;
    }
    // The exhibition's list steps through every club.
    DMV_DriverGoTo(dmvsym_Player_Stats_Menu);
    StDisp_SetTeam(0, 5);
    Press(dmvsym_rightTrigger);
    // The tournament is still open here, so the skipping belongs to the post-season screens and
    // not to the mere presence of a tournament.
    EXPECT_EQ(StDisp_GetTeam(0), 6);
}

}  // namespace
