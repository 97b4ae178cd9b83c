// The roster editor through the screen driver over the sample league, with the front end's whole
// handler list: the triggers' walk over the clubs and free agents, the action prompts' release,
// league switch and move, the 22-player limit, one-step rating edits within their ranges, the
// pitcher and position-player swap, and the prompts' texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/file/DiscMap.h"
#include "src/core/main/AppDir.h"
#include "src/core/save/SaveGame.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season_screens/Rosters.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/Lineup.h"
#include "src/shell/PreGame.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats_screens/StDisp.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/stats/StatsFixture.h"

namespace
{

// A disc map holding only its stopper row: a reset reloads nothing over the test's league.
const _MAPFile kNoDisc[1] = {{"\\GAME.ELF;1", 0, 0, 1}};

class RostersTest : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        DiscMap_Install(kNoDisc, 1);
        Stats_TeamDB_Reset();
        LoadSampleLeague();
        Lineup_Init2(-1, nullptr, -1, nullptr);
        SampleDialogs_Install();
        PreGame_ResetState();
        Preg_ShellGameSettings = _defaultShellOptions;
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        DMV_DriverSetHandler(_Attract_CBH);
        Rosters_MakeClean();
        SaveGame_MakeClean();
        DMV_DriverGoTo(dmvsym_MainSel_Menu);
        DMV_DriverGoTo(dmvsym_Rosters_Main_Menu);
        DMV_DriverGoTo(dmvsym_Rosters_EditRoster_Menu);
    }

    void TearDown() override
    {
        dialog_RudelyKill(0);
        DMV_DriverSetHandler(nullptr);
        Stats_GTDB_Close(0);
        Stats_TeamDB_Reset();
        DiscMap_Install(nullptr, 0);
        StatsTest::TearDown();
    }

    static void Press(dmvSymbolType button)
    {
        DMV_DriverButton(button, 0);
    }
    static Stats_tDBForm* Cursor()
    {
        return StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
    }
    // The players slot 0 lists.
    static std::vector<Stats_tDBForm*> Listed()
    {
        std::vector<Stats_tDBForm*> out;
        const Stats_tAccessInfo* pCriteria = StDisp_GetAccessInfo(0);
        for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCriteria, 0); pp != nullptr;
             pp = Stats_FindNextPlayer(pp, pCriteria, 0))
            out.push_back(*pp);
        return out;
    }
    static bool IsListed(const Stats_tDBForm* p)
    {
        for (const Stats_tDBForm* q : Listed())
            if (q == p)
                return true;
        return false;
    }
    // The action prompt on the cursor row, answered.
    static void Act(int iAnswer)
    {
        Press(dmvsym_advanceButton);
        ASSERT_FALSE(dialog_IsDialogClosed());
        DMV_DriverAnswer(iAnswer);
    }
    static std::string PromptText(dialog_tCallback pf)
    {
        char acText[DIALOG_TEXT_MAX] = {};
        pf(dmvsym_Null, dmvsym_Null, Dialog_kMessage_NeedText, 0, acText);
        return acText;
    }
    static int CountOn(int iTeam, bool bPitchers)
    {
        int n = 0;
        for (Stats_tDBForm* p : ViewOrder())
            n += p->s8GEN_TEAMINX == iTeam && (p->s8GEN_POSITION == 1) == bPitchers ? 1 : 0;
        return n;
    }
};

// The triggers walk the clubs with the free agents between club 29 and club 0, both ways.
TEST_F(RostersTest, TriggersStepThroughTheClubsAndTheFreeAgents)
{
    EXPECT_EQ(StDisp_GetTeam(0), 0);
    struct Case
    {
        int iFrom;
        dmvSymbolType button;
        int iTo;
    };
    const Case kCases[] = {
        {28, dmvsym_rightTrigger, 29}, {29, dmvsym_rightTrigger, -1}, {-1, dmvsym_rightTrigger, 0},
        {0, dmvsym_leftTrigger, -1},   {-1, dmvsym_leftTrigger, 29},  {13, dmvsym_leftTrigger, 12},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.iFrom) + " " + DMV_SymbolName(c.button));
        StDisp_SetTeam(0, c.iFrom);
        Press(c.button);
        EXPECT_EQ(StDisp_GetTeam(0), c.iTo);
        EXPECT_EQ(_RosterCBHInfo.iTeamEditingInx, c.iTo);
        EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_EditRoster_Menu);
    }
    // The list follows the club: the free agents' list holds free agents only.
    StDisp_SetTeam(0, 0);
    Press(dmvsym_leftTrigger);
    for (const Stats_tDBForm* p : Listed())
        EXPECT_EQ(p->s8GEN_TEAMINX, STATS_TEAM_FREE_AGENT);
    // Coming back from another screen shows the same club again.
    DMV_DriverGoTo(dmvsym_Rosters_ReleaseTeam_Menu);
    Press(dmvsym_BackButton);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_EditRoster_Menu);
    EXPECT_EQ(StDisp_GetTeam(0), -1);
}

// Release makes him a free agent, listed with the free agents; the league switch flips his
// designation; both mark the rosters and the save changed. A free agent's prompt has no release.
TEST_F(RostersTest, ReleaseAndLeagueSwitchChangeThePlayerAndMarkTheRosters)
{
    Stats_tDBForm* p = Cursor();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->s8GEN_TEAMINX, 0);
    const int iLeague = p->s8GEN_LEAGUE_DESIGNATION;
    Act(2);
    EXPECT_EQ(p->s8GEN_LEAGUE_DESIGNATION, 1 - iLeague);
    EXPECT_EQ(Rosters_ChangedRoster(), 1);
    EXPECT_EQ(_SaveGameInfo.bDirty, 1);

    Rosters_MakeClean();
    ASSERT_EQ(Cursor(), p);
    EXPECT_EQ(PromptText(_EditRosterAction_DialogCallback),
              std::string("Select an action for ") + p->aGEN_NAME);
    Act(1);
    EXPECT_EQ(p->s8GEN_TEAMINX, STATS_TEAM_FREE_AGENT);
    EXPECT_FALSE(IsListed(p));
    EXPECT_EQ(Rosters_ChangedRoster(), 1);
    Press(dmvsym_leftTrigger);
    ASSERT_EQ(StDisp_GetTeam(0), -1);
    EXPECT_TRUE(IsListed(p));

    // The free agent's prompt: 1 switches the league, 0 does nothing.
    for (int i = 0; i < 2000 && Cursor() != p; ++i)
        StDisp_ChangeRow(0, 1, 0);
    ASSERT_EQ(Cursor(), p);
    Act(0);
    EXPECT_EQ(p->s8GEN_LEAGUE_DESIGNATION, 1 - iLeague);
    Act(1);
    EXPECT_EQ(p->s8GEN_LEAGUE_DESIGNATION, iLeague);
    EXPECT_EQ(p->s8GEN_TEAMINX, STATS_TEAM_FREE_AGENT);
}

// A move goes through the club list: to his own club nothing changes; to a full club the prompt
// names it, says the kind twice and 22, and he stays; to another club he joins it without his old
// depth-chart places.
TEST_F(RostersTest, MovesKeepTheTwentyTwoPlayerLimitAndClearTheDepthChart)
{
    Stats_tDBForm* p = Cursor();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->s8GEN_POSITION, 1);
    p->s8STARTING_PITCHING_ORDER = 2;
    p->s16GEN_BACKUP_VS_RHP = 77;
    p->s8HITTING_LINEUP_VS_LHP = 9;

    auto moveTo = [&](int iTeam)
    {
        Act(3);
        ASSERT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_ReleaseTeam_Menu);
        StDisp_SetRow(0, 0);
        StDisp_SetRecordNumber(0, 0);
        StDisp_ChangeRow(0, iTeam, 0);
        ASSERT_EQ(StDisp_GetRecordNumber(0, StDisp_GetRow(0)), iTeam);
        int bAnswered = 0;
        EXPECT_EQ(DMV_DriverIntRequest(dmvsym_AwayTeamLogo, &bAnswered), iTeam);
        Press(dmvsym_advanceButton);
    };

    moveTo(0);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_EditRoster_Menu);
    EXPECT_EQ(p->s8GEN_TEAMINX, 0);
    EXPECT_EQ(p->s8STARTING_PITCHING_ORDER, 2);
    EXPECT_EQ(Rosters_ChangedRoster(), 0);

    // Club 5 filled up to 22 pitchers from the other clubs' pitchers.
    for (Stats_tDBForm* q : ViewOrder())
        if (CountOn(5, true) < Rosters_kMaxOfAKind && q->s8GEN_POSITION == 1 &&
            q->s8GEN_TEAMINX > 5)
            q->s8GEN_TEAMINX = 5;
    ASSERT_EQ(CountOn(5, true), Rosters_kMaxOfAKind);
    ASSERT_EQ(Cursor(), p);
    moveTo(5);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_ReleaseTeam_Menu);
    ASSERT_FALSE(dialog_IsDialogClosed());
    const std::string sClub = Stats_TeamDB_GetTeam(5)->aNAME;
    EXPECT_EQ(std::string(dialog_GetText()),
              "The " + sClub +
                  " have too many pitchers.  You cannot put more than 22 pitchers on a team.");
    DMV_DriverAnswer(0);
    EXPECT_EQ(p->s8GEN_TEAMINX, 0);
    EXPECT_EQ(Rosters_ChangedRoster(), 0);
    Press(dmvsym_BackButton);

    ASSERT_EQ(Cursor(), p);
    moveTo(4);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_EditRoster_Menu);
    EXPECT_EQ(p->s8GEN_TEAMINX, 4);
    EXPECT_EQ(p->s8STARTING_PITCHING_ORDER, 0);
    EXPECT_EQ(p->s8HITTING_LINEUP_VS_LHP, 0);
    EXPECT_EQ(p->s16GEN_BACKUP_VS_RHP, -1);
    EXPECT_EQ(Rosters_ChangedRoster(), 1);
    EXPECT_FALSE(IsListed(p));

    // A hitter to a club with 22 hitters is told of hitters.
    _RosterCBHInfo.pCurrentPlayer->s8GEN_POSITION = 6;
    EXPECT_NE(PromptText(_TooManyPlayersDialogCallback).find("too many hitters"),
              std::string::npos);
}

// Left and right step the rating under the cursor by one within its entry's range; a value
// already outside the range comes inside on the first step; the overall rating follows.
TEST_F(RostersTest, RatingEditsStayInsideTheirRanges)
{
    struct Case
    {
        int iColumn;  // of the pitcher list
        int iValue;
        dmvSymbolType button;
        int iExpected;
    };
    const Case kCases[] = {
        {3, 127, dmvsym_rightButton, 127},  // stamina's top
        {3, 30, dmvsym_leftButton, 30},     // stamina's bottom
        {3, 90, dmvsym_rightButton, 91},   {4, 1, dmvsym_leftButton, 1},
        {4, 100, dmvsym_rightButton, 100}, {5, 0, dmvsym_leftButton, 1},  // outside: brought in
        {5, 120, dmvsym_rightButton, 100}, {6, 50, dmvsym_leftButton, 49},
    };
    Stats_tDBForm* p = Cursor();
    ASSERT_NE(p, nullptr);
    Act(4);
    ASSERT_EQ(_RosterCBHInfo.bModifying, 1);
    int bShown = 0;
    DMV_FilmLoopInfo loop = {};
    EXPECT_EQ(DMV_DriverFilmLoopRequest(dmvsym_EditRating_Pix, &loop), 1);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iColumn * 1000 + c.iValue);
        StDisp_SetColumn(0, c.iColumn);
        const Rosters_tAttribute* pAttr = Rosters_GetAttribute(0, c.iColumn);
        ASSERT_NE(pAttr, nullptr);
        p->*(pAttr->pField) = int8_t(c.iValue);
        Rosters_MakeClean();
        Press(c.button);
        EXPECT_EQ(p->*(pAttr->pField), c.iExpected);
        EXPECT_EQ(Rosters_ChangedRoster(), c.iExpected != c.iValue ? 1 : 0);
        EXPECT_EQ(StDisp_GetColumn(0), c.iColumn);  // the cursor stays while editing
    }
    // Every other button waits while a rating is edited; advance ends the edit.
    const int iTeam = StDisp_GetTeam(0);
    for (dmvSymbolType b : {dmvsym_rightTrigger, dmvsym_XButton, dmvsym_toggleButton,
                            dmvsym_BackButton, dmvsym_playerCardButton})
        Press(b);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_EditRoster_Menu);
    EXPECT_EQ(StDisp_GetTeam(0), iTeam);
    EXPECT_EQ(_editRosterToggleTracker, 0);
    Press(dmvsym_advanceButton);
    EXPECT_EQ(_RosterCBHInfo.bModifying, 0);
    EXPECT_TRUE(dialog_IsDialogClosed());
    bShown = DMV_DriverFilmLoopRequest(dmvsym_EditRating_Pix, &loop);
    EXPECT_EQ(bShown, 0);
    Press(dmvsym_rightButton);
    EXPECT_EQ(StDisp_GetColumn(0), 7);  // the column moves again
}

// The editable ratings by column set and list column: none under the name, position and overall
// rating, in the empty entries or past a set.
TEST_F(RostersTest, EachColumnFindsItsRatingAndEmptyColumnsNone)
{
    struct Case
    {
        int iSet, iColumn;
        int8_t Stats_tDBForm::*pField;
    };
    const Case kCases[] = {
        {0, 2, nullptr},
        {0, 3, &Stats_tDBForm::s8PITCH_STAMINA},
        {0, 11, &Stats_tDBForm::s8PITCHING_HR_L},
        {0, 12, nullptr},
        {0, 17, nullptr},
        {1, 3, &Stats_tDBForm::s8HITTING_RHP},
        {1, 12, &Stats_tDBForm::s8GEN_STEALING},
        {1, 17, &Stats_tDBForm::s8HITTING_SO},
        {1, 18, nullptr},
        {2, 3, &Stats_tDBForm::s8FIELDING_RANGE},
        {2, 15, &Stats_tDBForm::s8FIELDING_ABILITY_AT_RF},
        {2, 16, nullptr},
        {3, 3, nullptr},
        {-1, 3, nullptr},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iSet * 100 + c.iColumn);
        const Rosters_tAttribute* p = Rosters_GetAttribute(c.iSet, c.iColumn);
        if (c.pField == nullptr)
        {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->pField == c.pField);
        EXPECT_EQ(p->iLowest, c.pField == &Stats_tDBForm::s8PITCH_STAMINA ? 30 : 1);
        EXPECT_EQ(p->iHighest, c.pField == &Stats_tDBForm::s8PITCH_STAMINA ? 127 : 100);
    }
    // Edit ratings on a column without one is refused with the notice; nothing is edited.
    StDisp_SetColumn(0, 1);
    Act(4);
    EXPECT_EQ(_RosterCBHInfo.bModifying, 0);
    ASSERT_FALSE(dialog_IsDialogClosed());
    EXPECT_STREQ(dialog_GetText(), "You cannot edit this attribute.");
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Season_Custom_Dialog);
}

// X swaps the pitchers for the position players with the batting ratings, and back; the toggle
// walks the three column sets.
TEST_F(RostersTest, XSwapsPitchersAndPositionPlayersWithTheirColumnSets)
{
    auto allPitchers = [](bool bPitchers)
    {
        const std::vector<Stats_tDBForm*> v = Listed();
        bool b = !v.empty();
        for (const Stats_tDBForm* p : v)
            b = b && (p->s8GEN_POSITION == 1) == bPitchers;
        return b;
    };
    EXPECT_TRUE(allPitchers(true));
    struct Step
    {
        dmvSymbolType button;
        int iSet;
        bool bPitchers;
    };
    const Step kSteps[] = {
        {dmvsym_XButton, 1, false},      {dmvsym_XButton, 0, true},
        {dmvsym_toggleButton, 1, true},  {dmvsym_toggleButton, 2, true},
        {dmvsym_XButton, 1, false},      {dmvsym_toggleButton, 2, false},
        {dmvsym_toggleButton, 0, false}, {dmvsym_XButton, 0, true},
    };
    for (const Step& s : kSteps)
    {
        Press(s.button);
        EXPECT_EQ(_editRosterToggleTracker, s.iSet);
        EXPECT_EQ(StDisp_GetToggleFieldInx(0), s.iSet);
        EXPECT_TRUE(allPitchers(s.bPitchers));
        EXPECT_EQ(_RosterCBHInfo.iEditingKey,
                  s.bPitchers ? Stats_kPlayer_Pos_Key : Stats_kPlayer_NotPos_Key);
    }
    // The set and the kind come back after a visit elsewhere; a new visit starts over.
    Press(dmvsym_XButton);
    DMV_DriverGoTo(dmvsym_Rosters_ReleaseTeam_Menu);
    Press(dmvsym_BackButton);
    EXPECT_EQ(StDisp_GetToggleFieldInx(0), 1);
    EXPECT_TRUE(allPitchers(false));
    EXPECT_EQ(StDisp_GetColumn(0), Rosters_kFirstEditableColumn);
    DMV_DriverGoTo(dmvsym_Rosters_Main_Menu);
    DMV_DriverGoTo(dmvsym_Rosters_EditRoster_Menu);
    EXPECT_EQ(StDisp_GetToggleFieldInx(0), 0);
    EXPECT_TRUE(allPitchers(true));
}

// The rosters menu: reset asks, and yes reloads the rosters, clears the changed flag and says so;
// back starts the save check; the flag makes the home run challenge ask before it starts.
TEST_F(RostersTest, ResetClearsTheChangedFlagAndTheFlagMakesTheChallengeAsk)
{
    Act(2);
    ASSERT_EQ(Rosters_ChangedRoster(), 1);
    Press(dmvsym_BackButton);
    ASSERT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_Main_Menu);
    EXPECT_EQ(Preg_bUsingCustomRoster, 1);

    // The flag asks before the challenge (main select's game modes), until a reset clears it.
    DMV_DriverGoTo(dmvsym_GameModes_Menu);
    DMV_DriverButton(dmvsym_advanceButton, dmvsym_Main_BigLeague_Btn);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeVerify_Dialog);
    DMV_DriverAnswer(0);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_GameModes_Menu);

    DMV_DriverGoTo(dmvsym_Rosters_Main_Menu);
    DMV_DriverButton(dmvsym_advanceButton, dmvsym_RosterMain_ResetRstr_Btn);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Rosters_NewRoster_Dialog);
    DMV_DriverAnswer(0);
    EXPECT_EQ(Rosters_ChangedRoster(), 1);
    DMV_DriverButton(dmvsym_advanceButton, dmvsym_RosterMain_ResetRstr_Btn);
    SaveGame_MakeDirty();
    DMV_DriverAnswer(1);
    EXPECT_EQ(Rosters_ChangedRoster(), 0);
    EXPECT_EQ(_SaveGameInfo.bDirty, 0);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Rosters_LoadedDefault_Dialog);
    DMV_DriverAnswer(0);

    // Unsaved changes: back asks about the roster save before leaving.
    SaveGame_MakeDirty();
    Press(dmvsym_BackButton);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_Main_Menu);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Check_SaveRoster_Menu);
}

// The player card (L2) and the prompt's Edit Player take the cursor's player to their screens.
TEST_F(RostersTest, PlayerCardAndEditPlayerTakeTheCursorsPlayer)
{
    Stats_tDBForm* p = Cursor();
    ASSERT_NE(p, nullptr);
    Press(dmvsym_playerCardButton);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Player_Card_Scouting_Menu);
    EXPECT_EQ(Exhibition_GetCurrentPlayer(), p);
    Press(dmvsym_BackButton);
    ASSERT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_EditRoster_Menu);
    ASSERT_EQ(Cursor(), p);
    Act(5);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_EPStats_Menu);
    EXPECT_EQ(_createPlayerGuru.pCurrentPlayer, p);
}

// Quitting a mode's set-up from its back button: no keeps the mode; yes ends it (the default
// rosters back, the changed flag cleared) and goes back a page.
TEST_F(RostersTest, QuittingAModesSetUpResetsTheRosters)
{
    EXPECT_EQ(PromptText(Roster_RulesLoseRoster_DialogCallback),
              "Do you want to quit?  Your roster will be reset to default.");
    for (int iAnswer : {0, 1})
    {
        SCOPED_TRACE(iAnswer);
        DMV_DriverGoTo(dmvsym_MainSel_Menu);
        DMV_DriverGoTo(dmvsym_Season_Main_Menu);
        Preg_ShellGameSettings.nGameType = Preg_Season_GameType;
        Rosters_MakeDirty();
        dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                     Roster_RulesLoseRoster_DialogCallback);
        DMV_DriverAnswer(iAnswer);
        EXPECT_EQ(Rosters_ChangedRoster(), 1 - iAnswer);
        EXPECT_EQ(Preg_ShellGameSettings.nGameType,
                  iAnswer == 1 ? Preg_Null_GameType : Preg_Season_GameType);
        EXPECT_EQ(DMV_GetCurrentMenu(),
                  iAnswer == 1 ? dmvsym_MainSel_Menu : dmvsym_Season_Main_Menu);
    }
}

// True ratings show on the editor's screens and its create- and edit-player pages only.
TEST_F(RostersTest, TheRosterScreensAreTheEditorsAndItsPlayerPages)
{
    for (dmvSymbolType s : {dmvsym_Rosters_Main_Menu, dmvsym_Rosters_EditRoster_Menu,
                            dmvsym_Rosters_CPStats_Menu, dmvsym_Rosters_EPFundamentals_Menu})
        EXPECT_EQ(Rosters_IsRosterScreen(s), 1) << DMV_SymbolName(s);
    for (dmvSymbolType s :
         {dmvsym_Rosters_First_Menu, dmvsym_Rosters_Last_Menu, dmvsym_Franchise_Rosters_Menu})
        EXPECT_EQ(Rosters_IsRosterScreen(s), 0) << DMV_SymbolName(s);
}

}  // namespace
