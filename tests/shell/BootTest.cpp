// The boot movie's hand-over to the title, the loading screen's tips and the attract movie's
// start marker.

#include <gtest/gtest.h>

#include <vector>

#include "src/core/main/AppDir.h"
#include "src/core/main/Rand.h"
#include "src/game/Game.h"
#include "src/movie/DMV.h"
#include "src/shell/EndOfGame.h"
#include "src/shell/Hud.h"
#include "src/shell/LoadingMovie.h"
#include "src/shell/ShellGame.h"
#include "src/shell/ShellMovie.h"

namespace
{

void* Send(void* (*pfHandler)(DMV_CallBackInfo*), dmvSymbolType action, dmvSymbolType screen,
           dmvSymbolType field = dmvsym_Null)
{
    DMV_CallBackInfo info = {action, field, screen, 0.0f, 0, nullptr, 0};
    return pfHandler(&info);
}

class BootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedSettings = Preg_ShellGameSettings;
        m_savedGame = Preg_GameSettings;
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
    }
    void TearDown() override
    {
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        Rand_SetScript(nullptr, 0);
        Preg_ShellGameSettings = m_savedSettings;
        Preg_GameSettings = m_savedGame;
        ShellMovie_ResetBoot();
        PreGame_ResetStartupTransition();
    }

    Preg_tShellGameSettings m_savedSettings{};
    Game_tSettings m_savedGame{};
};

TEST_F(BootTest, TheBootMovieHandsOverToTheTitle180FramesAfterItsScreenStarts)
{
    struct Case
    {
        const char* pszWhat;
        bool bScreenStarted;
        int nFrames;
        bool bTitle;
    };
    const Case aCases[] = {
        {"179 frames into its screen it still shows", true, 179, false},
        {"frame 180 asks for the title", true, 180, true},
        {"frames before its screen count down from 3", false, 2, false},
        {"the third of them asks for the title", false, 3, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        ShellMovie_ResetBoot();
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        if (c.bScreenStarted)
        {
            EXPECT_EQ(Send(_StartUp_CBH, dmvsym_startOfScreen, dmvsym_Loading_Menu), nullptr);
        }
        for (int i = 0; i < c.nFrames; ++i)
            EXPECT_EQ(Send(_StartUp_CBH, dmvsym_startOfFrame, dmvsym_Loading_Menu), nullptr);
        EXPECT_EQ(AppDir_appdir.GetRequestedMode(),
                  c.bTitle ? APPDIR_MODE_TITLE : APPDIR_MODE_NULL);
    }
    // Until the mode changes, every later frame asks again.
    AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
    (void)Send(_StartUp_CBH, dmvsym_startOfFrame, dmvsym_Loading_Menu);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_TITLE);
}

// The tip is chosen from the generator at each start of the loading screen: its whole range
// maps onto tips 0-10.
TEST_F(BootTest, TheLoadingScreenShowsOneOfElevenTipsChosenAtEachStart)
{
    Preg_GameSettings.iMode = PRDB_GAMEMODE_EXHIBITION;
    struct Case
    {
        int iDraw;
        int iTip;
    };
    const Case aCases[] = {
        {0, 0},          {0x0BA2E000, 0},  // just under 1/11 of the range
        {0x0BA2F000, 1},                   // just over
        {0x40000000, 5}, {RAND_MAX_VALUE, 10},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.iDraw);
        Rand_SetScript(&c.iDraw, 1);
        (void)Send(Loading_ShellToGame_CBH, dmvsym_startOfScreen, dmvsym_Loading_Menu);
        EXPECT_EQ(LoadingMovie_GetCurrentTip(), c.iTip);
        void* pAnswer = Send(Loading_ShellToGame_CBH, dmvsym_intDataRequest, dmvsym_Loading_Menu,
                             dmvsym_Loading_Tips);
        ASSERT_NE(pAnswer, nullptr);
        EXPECT_EQ(*static_cast<int*>(pAnswer), c.iTip);
    }
    // Other fields and screens are not the tips'.
    EXPECT_EQ(Send(Loading_ShellToGame_CBH, dmvsym_intDataRequest, dmvsym_Loading_Menu,
                   dmvsym_Inning_Field),
              nullptr);
    EXPECT_EQ(
        Send(Loading_ShellToGame_CBH, dmvsym_intDataRequest, dmvsym_HUD_Menu, dmvsym_Loading_Tips),
        nullptr);
}

TEST_F(BootTest, TheHomeRunDerbyLoadsWithoutATip)
{
    Preg_GameSettings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    const int iDraw = RAND_MAX_VALUE;
    Rand_SetScript(&iDraw, 1);
    (void)Send(Loading_ShellToGame_CBH, dmvsym_startOfScreen, dmvsym_Loading_Menu);
    EXPECT_EQ(Rand_ScriptLeft(), 1);  // no draw made
    EXPECT_EQ(Send(Loading_ShellToGame_CBH, dmvsym_intDataRequest, dmvsym_Loading_Menu,
                   dmvsym_Loading_Tips),
              nullptr);
}

TEST_F(BootTest, TheEndOfGameLoadingScreenStartsTheWayBackToTheShell)
{
    for (const int iMode : {PRDB_GAMEMODE_EXHIBITION, PRDB_GAMEMODE_HOMERUNDERBY})
    {
        Preg_GameSettings.iMode = iMode;
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        (void)Send(Loading_ShellToGame_CBH, dmvsym_startOfScreen, dmvsym_ExitLoading_Menu);
        EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_NULL);
        (void)Send(Loading_ShellToGame_CBH, dmvsym_firstOfScreen, dmvsym_ExitLoading_Menu);
        EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_GAMETOSHELL) << iMode;
    }
}

// With nothing played the attract movie starts on the loading screen (and its card check) the
// first time since power-on, on the title after that; a demo game leads to the title too.
TEST_F(BootTest, TheAttractMovieStartsOnTheLoadingScreenFirstThenOnTheTitle)
{
    PreGame_ResetStartupTransition();
    struct Step
    {
        uint8_t nGameType;
        dmvSymbolType marker;
    };
    const Step aSteps[] = {
        {Preg_Null_GameType, dmvsym_Loading_Menu},
        {Preg_Null_GameType, dmvsym_Title_Scrn},
        {Preg_Demo_GameType, dmvsym_Title_Scrn},
        {Preg_Null_GameType, dmvsym_Title_Scrn},
    };
    std::vector<dmvSymbolType> markers;
    for (const Step& s : aSteps)
    {
        Preg_ShellGameSettings.nGameType = s.nGameType;
        markers.push_back(PreGame_ProcessStartupTransisiton());
    }
    std::vector<dmvSymbolType> wanted;
    for (const Step& s : aSteps)
        wanted.push_back(s.marker);
    EXPECT_EQ(markers, wanted);

    // A demo as the very first start still goes through the loading screen.
    PreGame_ResetStartupTransition();
    Preg_ShellGameSettings.nGameType = Preg_Demo_GameType;
    EXPECT_EQ(PreGame_ProcessStartupTransisiton(), dmvsym_Loading_Menu);
}

// The screen after a game: the main menu for the types without a post-game step, for a type
// that never comes here, and for a game quit from the pause menu.
TEST_F(BootTest, ThePostGameDispatchAnswersTheMainMenuWhereNoModeTakesOver)
{
    struct Case
    {
        int nGameType;
        bool bQuit;
        dmvSymbolType next;
    };
    const Case aCases[] = {
        {Preg_Null_GameType, false, dmvsym_MainSel_Menu},
        {Preg_BLC_GameType, false, dmvsym_MainSel_Menu},
        {Preg_QuickStart_GameType, false, dmvsym_MainSel_Menu},
        {Preg_Network_GameType, false, dmvsym_MainSel_Menu},
        {Preg_Demo_GameType, false, dmvsym_MainSel_Menu},
        {200, false, dmvsym_MainSel_Menu},
        {Preg_KSC_GameType, false, dmvsym_KSC_MainSel_Menu},
        {Preg_KSC_GameType, true, dmvsym_MainSel_Menu},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nGameType);
        Preg_ShellGameSettings.nGameType = uint8_t(c.nGameType);
        HUD_SetUserQuitGame(c.bQuit ? 1 : 0);
        EXPECT_EQ(Preg_PostGameDispatch(1), c.next);
        EXPECT_EQ(HUD_UserQuitGame(0), 0);  // the quit is read once
    }
}

}  // namespace
