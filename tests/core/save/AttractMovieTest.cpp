// The start-up card check on the sample front-end movie, and the pads walking its menus.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestCard.h"
#include "tests/core/save/ColdStartBlock.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/shell/PreGame.h"
#include "src/shell/Title.h"
#include "src/stats/User.h"
#include "tests/movie/MovieHarness.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace fs = std::filesystem;

namespace
{

class AttractMovie : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testcard::ColdStartOnBlock();
        m_root = testcard::StartCard("attract");
        ASSERT_FALSE(m_root.empty());
        SaveGame_ResetOptionsState();
        const MkMovie_tResult movie = MkMovie_CompileFile(MkMovie_SamplePath("ATTRACT"));
        ASSERT_EQ(movie.sError, "");
        m_bytes = movie.bytes;
    }

    void TearDown() override
    {
        MovieHarness::Stop();
        dialog_RudelyKill(0);
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        SaveGame_SetBlockAllocator(nullptr);
        Mn_GetResources()->freeSystem(true);
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // A name of the movie (a program symbol or one of the movie's own).
    static dmvSymbolType Sym(const char* pName)
    {
        return dmvSymbolType(DMV_StringToSymbol(pName));
    }

    fs::path m_root;
    std::vector<uint8_t> m_bytes;
};

}  // namespace

// The first start shows the loading screen, whose card check (an empty formatted card: the
// default options) sends the movie on to the title while the intro still runs; asking for the
// start marker moves the program on to the shell mode. A later start goes to the title at once.
// Then the pads: START on the title, down and triangle on the main menu, which starts the menu
// history (back stays); cross on Load Game and back. While a dialog is open
// the pads reach no screen.
TEST_F(AttractMovie, TheCardCheckRunsOnTheLoadingScreenAndThePadsWalkTheMenus)
{
    using H = MovieHarness;
    H::Start(m_bytes, "ATTRACT", _Attract_CBH);
    H::Frames(2);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_SHELLDMV);
    EXPECT_EQ(H::Walk(), (std::vector<dmvSymbolType>{dmvsym_Loading_Menu, dmvsym_Title_Scrn}));
    H::Stop();

    AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
    H::Start(m_bytes, "ATTRACT", _Attract_CBH);
    H::Frames(2);
    EXPECT_EQ(H::Walk(), std::vector<dmvSymbolType>{dmvsym_Title_Scrn});
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_SHELLDMV);
    H::Frame();
    EXPECT_EQ(H::Focus(), Sym("Start_Btn"));

    // A question open over the title takes START (its close key there: the question closes with
    // the choice selected, "No") and the screen stays.
    static int s_iAnswer;
    s_iAnswer = -1;
    dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                 [](dmvSymbolType, dmvSymbolType, dialog_Messages m, int iParm, char*)
                 {
                     if (m == Dialog_kMessage_Exit)
                         s_iAnswer = iParm;
                 });
    H::Frames(30);  // the panel slides in
    H::Press(CON_BUTTON_START);
    H::Frames(60);
    EXPECT_EQ(s_iAnswer, 0);
    EXPECT_EQ(H::Settle(), dmvsym_Title_Scrn);
    EXPECT_TRUE(dialog_IsDialogClosed());

    H::Frames(2);
    H::Press(CON_BUTTON_START);
    EXPECT_EQ(H::Settle(), dmvsym_MainSel_Menu);
    H::Frame();
    EXPECT_EQ(H::Focus(), Sym("Main_Exhibition_Btn"));
    H::Press(CON_BUTTON_LDOWN);
    EXPECT_EQ(H::Focus(), Sym("Main_Season_Btn"));
    // The main menu starts the menu history: back stays on it, the focus on the button chosen
    // last.
    H::Press(CON_BUTTON_RUP);
    EXPECT_EQ(H::Settle(), dmvsym_MainSel_Menu);
    H::Frame();
    EXPECT_EQ(H::Focus(), Sym("Main_Exhibition_Btn"));

    // Load Game and back: the main menu focuses the button that left it.
    for (int i = 0; i < 3; ++i)
        H::Press(CON_BUTTON_LDOWN);
    EXPECT_EQ(H::Focus(), Sym("Main_Load_Btn"));
    H::Press(CON_BUTTON_RDOWN);
    EXPECT_EQ(H::Settle(), dmvsym_Load_Menu);
    H::Frames(2);
    H::Press(CON_BUTTON_RUP);
    EXPECT_EQ(H::Settle(), dmvsym_MainSel_Menu);
    H::Frame();
    EXPECT_EQ(H::Focus(), Sym("Main_Load_Btn"));
}
