// The front end's root screens driven through the screen driver over the sample league: the
// title's demo and start, the main and game-modes menus, leaving a long-term mode, the roster
// check before team select, the controller diagrams, the player card and the scrolling
// background.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/file/DiscMap.h"
#include "src/core/main/AppDir.h"
#include "src/game/Stadium.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Dialog.h"
#include "src/season/Transactions.h"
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

// A disc map holding only its stopper row.
const _MAPFile kNoDisc[1] = {{"\\GAME.ELF;1", 0, 0, 1}};

class PreGameTest : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        // No disc: leaving a mode reloads nothing over the test's league.
        DiscMap_Install(kNoDisc, 1);
        Stats_TeamDB_Reset();
        LoadSampleLeague();
        Lineup_Init2(-1, nullptr, -1, nullptr);
        SampleDialogs_Install();
        PreGame_ResetState();
        Preg_ShellGameSettings = _defaultShellOptions;
        Preg_SavedOptions = _defaultShellOptions;
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        DMV_DriverSetHandler(_Attract_CBH);
    }

    void TearDown() override
    {
        dialog_RudelyKill(0);
        DMV_DriverSetHandler(nullptr);
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        Stats_GTDB_Close(0);
        Stats_TeamDB_Reset();
        DiscMap_Install(nullptr, 0);
        StatsTest::TearDown();
    }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            DMV_DriverFrame();
    }

    // Club iClub's active major-league pitchers become free agents: too few for a valid roster.
    static void ReleasePitchers(int iClub)
    {
        for (Stats_tDBForm* p : ViewOrder())
            if (p->s8GEN_TEAMINX == iClub && p->s8GEN_POSITION == 1)
                p->s8GEN_TEAMINX = -1;
    }

    static std::string DialogText()
    {
        char acText[DIALOG_TEXT_MAX] = {};
        _ChangeRoster_DialogCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_NeedText, 0, acText);
        return acText;
    }
};

// The title starts the demo game once 30 seconds pass without a key: a demo set-up and the
// pre-game mode requested.
TEST_F(PreGameTest, TheTitleStartsTheDemoAfterThirtySecondsIdle)
{
    DMV_DriverGoTo(dmvsym_Title_Scrn);
    Frames(29 * 60);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_NULL);
    EXPECT_EQ(Preg_ShellGameSettings.nGameType, Preg_Null_GameType);
    Frames(61);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_PRE_GAMEINIT);
    EXPECT_EQ(Preg_ShellGameSettings.nGameType, Preg_Demo_GameType);
    EXPECT_EQ(Preg_GameSettings.iMode, PRDB_GAMEMODE_EXHIBITION);
    EXPECT_NE(Preg_GameSettings.iCondition, 2);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Title_Scrn);
}

// START is held back by the title (the movie's own jump refused) and takes the menu on the next
// frame with a random matchup already set up; the demo clock is then out of the way. A second
// press within the frame changes nothing; the action key is refused.
TEST_F(PreGameTest, StartReachesTheMainMenuNextFrameWithARandomMatchup)
{
    Preg_ShellGameSettings.nAwayTeamInx = -1;
    Preg_ShellGameSettings.nHomeTeamInx = -1;
    DMV_DriverGoTo(dmvsym_Title_Scrn);
    Frames(10 * 60);
    DMV_DriverButton(dmvsym_actionButton, 0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Title_Scrn);
    DMV_DriverButton(dmvsym_advanceButton, 0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Title_Scrn);
    EXPECT_EQ(PreGame_GetState().bForceStartAfterDelay, 1);
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    EXPECT_GE(s.nAwayTeamInx, 0);
    EXPECT_LE(s.nAwayTeamInx, 32);
    EXPECT_GE(s.nHomeTeamInx, 0);
    EXPECT_LE(s.nHomeTeamInx, 32);
    EXPECT_EQ(s.nStadiumInx, StadiumDB_GetStadiumIndexByTeam(s.nHomeTeamInx));
    Frames(1);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_MainSel_Menu);
    EXPECT_EQ(PreGame_GetState().bForceStartAfterDelay, 0);
    Frames(30 * 60);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_NULL);
}

// The main menu's exhibition is always club 4 at club 16 in 16's park; the valid sample league
// goes straight on to team select. The menu answers the button last chosen.
TEST_F(PreGameTest, TheMainMenusExhibitionIsClubFourAtSixteen)
{
    DMV_DriverGoTo(dmvsym_MainSel_Menu);
    int bAnswered = 0;
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_Null, &bAnswered), dmvsym_Main_Exhibition_Btn);
    DMV_DriverButton(dmvsym_advanceButton, dmvsym_Main_Exhibition_Btn);
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    EXPECT_EQ(s.nAwayTeamInx, 4);
    EXPECT_EQ(s.nHomeTeamInx, 16);
    EXPECT_EQ(s.nStadiumInx, StadiumDB_GetStadiumIndexByTeam(16));
    EXPECT_EQ(s.iDefaultStadium, s.nStadiumInx);
    EXPECT_EQ(s.nGameType, Preg_Exhibition_GameType);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_TeamSelect1_Menu);

    DMV_DriverGoTo(dmvsym_MainSel_Menu);
    DMV_DriverButton(dmvsym_actionButton, dmvsym_Main_Options_Btn);
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_Null, &bAnswered), dmvsym_Main_Options_Btn);
}

// Opening the main or game-modes menu with a season, franchise or tournament loaded leaves it:
// the saved options come back over the set-up and the type is none. An exhibition or nothing
// stays as it is.
TEST_F(PreGameTest, ASeasonIsClosedOnTheMenusAnExhibitionIsNot)
{
    struct Case
    {
        dmvSymbolType screen;
        Preg_tGameTypes eType;
        bool bLeft;
    };
    const Case kCases[] = {
        {dmvsym_MainSel_Menu, Preg_Season_GameType, true},
        {dmvsym_MainSel_Menu, Preg_Franchise_GameType, true},
        {dmvsym_MainSel_Menu, Preg_Tournament_GameType, true},
        {dmvsym_MainSel_Menu, Preg_Exhibition_GameType, false},
        {dmvsym_MainSel_Menu, Preg_Null_GameType, false},
        {dmvsym_GameModes_Menu, Preg_Season_GameType, true},
        {dmvsym_GameModes_Menu, Preg_Exhibition_GameType, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.screen) + " type " + std::to_string(c.eType));
        Preg_SavedOptions.iGameLength = 9;
        Preg_ShellGameSettings.iGameLength = 3;
        Preg_ShellGameSettings.nGameType = c.eType;
        DMV_DriverGoTo(c.screen);
        EXPECT_EQ(Preg_ShellGameSettings.nGameType, c.bLeft ? Preg_Null_GameType : c.eType);
        EXPECT_EQ(Preg_ShellGameSettings.iGameLength, c.bLeft ? 9 : 3);
    }
}

// A club with too few pitchers stops the check with a question naming it (the movie stays on the
// menu); yes mends that club and checks all clubs again, which reaches team select; no leaves the
// menu where it was and the roster as it was.
TEST_F(PreGameTest, TheRosterCheckStopsAtABadClubAndChecksAllAgainAfterYes)
{
    struct Case
    {
        int iAnswer;
        dmvSymbolType expected;
        int iValidAfter;
    };
    const Case kCases[] = {{1, dmvsym_TeamSelect1_Menu, 1}, {0, dmvsym_MainSel_Menu, 0}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iAnswer);
        LoadSampleLeague();
        ReleasePitchers(7);
        ASSERT_EQ(Transactions_IsValidRoster(7), 0);
        DMV_DriverGoTo(dmvsym_MainSel_Menu);
        DMV_DriverButton(dmvsym_advanceButton, dmvsym_Main_Exhibition_Btn);
        EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_MainSel_Menu);
        ASSERT_NE(dialog_getCurrentRecord(), nullptr);
        EXPECT_EQ(PreGame_GetState().iTeamRef, 7);
        const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(7);
        ASSERT_NE(pTeam, nullptr);
        EXPECT_EQ(DialogText(), std::string("There is a problem with the ") + pTeam->aNAME +
                                    "' roster.  Would you like it to be automatically fixed?");
        DMV_DriverAnswer(c.iAnswer);
        EXPECT_EQ(DMV_DriverCurrentMenu(), c.expected);
        EXPECT_EQ(Transactions_IsValidRoster(7), c.iValidAfter);
        dialog_RudelyKill(0);
    }
    // With the repair flag nothing is asked.
    LoadSampleLeague();
    ReleasePitchers(12);
    DMV_DriverGoTo(dmvsym_MainSel_Menu);
    EXPECT_EQ(_EnsureValidRosters(1), 1);
    EXPECT_EQ(dialog_getCurrentRecord(), nullptr);
    EXPECT_EQ(Transactions_IsValidRoster(12), 1);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_TeamSelect1_Menu);
}

// The triggers cycle each table's six diagrams both ways, each within its own table; up and down
// wrap the highlighted row within the diagram's rows; advance is refused on a front-end diagram
// and goes back to the game's menu on an in-game one.
TEST_F(PreGameTest, DiagramsCycleWithinTheirTableAndRowsWrap)
{
    // The in-game diagrams are the pause menu's, which hands them to the diagrams' handler.
    for (const Preg_tControllerScreen* pTable : {attractControllerScreens, ingameControllerScreens})
    {
        DMV_DriverSetHandler(pTable == attractControllerScreens ? _Attract_CBH
                                                                : Preg_Controllers_CBH);
        DMV_DriverGoTo(pTable[0].screen);
        std::vector<dmvSymbolType> seen;
        for (int i = 0; i < Preg_kControllerScreens; ++i)
        {
            DMV_DriverButton(dmvsym_rightTrigger, 0);
            seen.push_back(DMV_DriverCurrentMenu());
        }
        EXPECT_EQ(seen, (std::vector<dmvSymbolType>{pTable[1].screen, pTable[2].screen,
                                                    pTable[3].screen, pTable[4].screen,
                                                    pTable[5].screen, pTable[0].screen}));
        DMV_DriverButton(dmvsym_leftTrigger, 0);
        EXPECT_EQ(DMV_DriverCurrentMenu(), pTable[5].screen);

        DMV_DriverGoTo(pTable[3].screen);  // base running: 12 rows
        int bAnswered = 0;
        EXPECT_EQ(DMV_DriverIntRequest(dmvsym_StatLineBackrnd_Pix, &bAnswered), 0);
        DMV_DriverButton(dmvsym_upButton, 0);
        EXPECT_EQ(DMV_DriverIntRequest(dmvsym_StatLineBackrnd_Pix, &bAnswered), 11);
        DMV_DriverButton(dmvsym_downButton, 0);
        DMV_DriverButton(dmvsym_downButton, 0);
        EXPECT_EQ(DMV_DriverIntRequest(dmvsym_StatLineBackrnd_Pix, &bAnswered), 1);
    }
    EXPECT_EQ(attractControllerScreens[0].iRows, 10);
    EXPECT_EQ(attractControllerScreens[4].iRows, 3);

    DMV_DriverGoTo(dmvsym_InGame_ControllerBatting_Menu);
    DMV_DriverButton(dmvsym_advanceButton, 0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_HUD_Menu);
    DMV_DriverSetHandler(_Attract_CBH);
    DMV_DriverGoTo(dmvsym_ControllerBatting_Menu);
    DMV_DriverButton(dmvsym_advanceButton, 0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_ControllerBatting_Menu);
}

// The player-card key on a roster opens the highlighted player's card and refuses the movie's own
// step; on a list whose highlighted row holds nobody it does nothing: no card, no refusal, the
// screen stays. Screens off the card's list never answer it.
TEST_F(PreGameTest, APlayerCardPressOnAnEmptyRowDoesNothing)
{
    auto press = [](dmvSymbolType screen)
    {
        DMV_CallBackInfo info = {};
        info.action = dmvsym_playerCardButton;
        info.subSectionID = screen;
        return _PlayerCard_CBH(&info);
    };
    DMV_DriverGoTo(dmvsym_Season_Major_Roster);
    StDisp_SetScreen(0, dmvsym_Season_Major_Roster, 0);
    StDisp_SetTeam(0, 3);
    Stats_tDBForm* pFirst = StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
    ASSERT_NE(pFirst, nullptr);
    Exhibition_SetCurrentPlayer(nullptr);
    EXPECT_EQ(press(dmvsym_MainSel_Menu), nullptr);
    EXPECT_EQ(Exhibition_GetCurrentPlayer(), nullptr);
    EXPECT_NE(press(dmvsym_Season_Major_Roster), nullptr);
    EXPECT_EQ(Exhibition_GetCurrentPlayer(), pFirst);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Player_Card_Scouting_Menu);

    // Club 3 without players: the list is empty.
    for (Stats_tDBForm* p : ViewOrder())
        if (p->s8GEN_TEAMINX == 3)
            p->s8GEN_TEAMINX = -1;
    DMV_DriverGoTo(dmvsym_Season_Major_Roster);
    StDisp_SetScreen(0, dmvsym_Season_Major_Roster, 0);
    StDisp_SetTeam(0, 3);
    ASSERT_EQ(StDisp_GetDisplayRecord(0, StDisp_GetRow(0)), nullptr);
    Exhibition_SetCurrentPlayer(nullptr);
    EXPECT_EQ(press(dmvsym_Season_Major_Roster), nullptr);
    EXPECT_EQ(Exhibition_GetCurrentPlayer(), nullptr);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Major_Roster);
}

// The three background panels sit 302 and 602 pixels apart and move 2 pixels left a frame,
// wrapping from below -896 by 1,856; a panel at -302 or further left is not drawn.
TEST_F(PreGameTest, TheBackgroundScrollsTwoPixelsAFrameAndWraps)
{
    CFlashPlaceObject place = {};
    DMV_FilmLoopInfo loop = {};
    loop.m_pPlaceObject = &place;
    int aBuffer[8] = {};
    DMV_PutBufferPointer(aBuffer, 0, &loop);
    auto ask = [&](dmvSymbolType field, float* pfX)
    {
        DMV_CallBackInfo info = {};
        info.action = dmvsym_filmLoopInfoRequest;
        info.field = field;
        info.buffer = aBuffer;
        void* pAnswer = Preg_ScrollBackground_CBH(&info);
        *pfX = place.m_matMatrix.aaf[2][0];
        return pAnswer != nullptr;
    };
    float fX = 0.0f;
    EXPECT_TRUE(ask(dmvsym_ZNTV_BG1, &fX));
    EXPECT_EQ(fX, 0.0f);
    EXPECT_TRUE(ask(dmvsym_ZNTV_BG2, &fX));
    EXPECT_EQ(fX, 300.0f);  // the first panel has moved on by 2
    EXPECT_TRUE(ask(dmvsym_ZNTV_BG3, &fX));
    EXPECT_EQ(fX, 600.0f);
    // Frame k draws the first panel at -2k; after -896 comes 958.
    for (int k = 1; k < 449; ++k)
        ask(dmvsym_ZNTV_BG1, &fX);
    EXPECT_EQ(fX, -896.0f);
    EXPECT_EQ(PreGame_GetState().iScrollBackgroundX, 958);
    // At -302 or less a panel is placed but not drawn.
    PreGame_ResetState();
    for (int k = 0; k < 151; ++k)
        ask(dmvsym_ZNTV_BG1, &fX);
    EXPECT_EQ(fX, -300.0f);
    EXPECT_TRUE(ask(dmvsym_ZNTV_BG2, &fX));
    EXPECT_FALSE(ask(dmvsym_ZNTV_BG1, &fX));
    EXPECT_EQ(fX, -302.0f);
}

}  // namespace
