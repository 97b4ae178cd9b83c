// The user-record screens on the sample front-end movie, driven with the pads.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/core/save/FrontEndMovie.h"
#include "src/movie/Dialog.h"
#include "src/movie/Typewriter.h"
#include "tests/movie/KeyboardTyping.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"

namespace
{

using H = MovieHarness;
using UserMovie = frontend::FrontEndMovie;

// The Users button of the user-records menu opens the user list; cross on the new-user row opens
// the keyboard and the typed name makes the user, who then leads the high-score board; square
// asks to delete him and yes does. Triangle goes back to the menu, focused on the button that
// left it, and writes the options file to the card.
TEST_F(UserMovie, PadsMakeAndDeleteAUserAndBackWritesTheOptions)
{
    StartOnTitle();
    ASSERT_EQ(Show(dmvsym_User_Stats), dmvsym_User_Stats);
    H::Frame();
    const dmvSymbolType usersButton = dmvSymbolType(DMV_StringToSymbol("UserRecords_Users_Btn"));
    EXPECT_EQ(H::Focus(), usersButton);
    H::Press(CON_BUTTON_RDOWN);
    ASSERT_EQ(H::Settle(), dmvsym_UR_Stats_Menu);

    StDisp_ChangeRow(0, -StDisp_GetRow(0), 0);  // no users yet: the new-user row
    H::Press(CON_BUTTON_RDOWN);
    ASSERT_TRUE(TW_IsOpen());
    EXPECT_TRUE(keyboard::Type("ROOKIE"));
    EXPECT_EQ(H::Settle(), dmvsym_UR_Stats_Menu);
    EXPECT_STREQ(User_GetUserByInx(1)->aGEN_NAME, "ROOKIE");

    ASSERT_EQ(Show(dmvsym_UR_Highscores_Menu), dmvsym_UR_Highscores_Menu);
    EXPECT_EQ(H::AskText(dmvsym_StatName_Field), "Most Wins");
    EXPECT_NE(H::AskText(dmvsym_StatsDisp_Field).find("ROOKIE"), std::string::npos);
    H::Frames(2);
    H::Press(CON_BUTTON_RUP);
    ASSERT_EQ(H::Settle(), dmvsym_UR_Stats_Menu);

    H::Frames(2);
    H::Press(CON_BUTTON_RLEFT);
    H::Frames(30);
    ASSERT_EQ(dialog_getCurrentDialog(), dmvsym_Custom_DeleteUserRec_Dialog);
    EXPECT_STREQ(dialog_GetText(), "Confirm delete user: ROOKIE?\n");
    dialog_Answer(1, [] { H::Frame(); });
    EXPECT_EQ(User_GetUserByInx(1)->s16INDEX, USER_INDEX_EMPTY);

    const std::filesystem::path options =
        m_root / "mc0" / (std::string(SD_kProductCode) + "GOptions");
    EXPECT_FALSE(std::filesystem::exists(options));
    H::Press(CON_BUTTON_RUP);
    EXPECT_EQ(H::Settle(), dmvsym_User_Stats);
    for (int i = 0; i < 600 && !dialog_IsDialogClosed(); ++i)
        H::Frame();
    EXPECT_TRUE(std::filesystem::exists(options));
    H::Frame();
    EXPECT_EQ(H::Focus(), usersButton);
}

}  // namespace
