// The save and load screens on the sample front-end movie: their list pages as the movie's text
// boxes ask for them, and a save made with the pads.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/core/save/FrontEndMovie.h"
#include "src/core/save/SaveList.h"
#include "src/movie/Typewriter.h"
#include "tests/movie/KeyboardTyping.h"
#include "src/stats_screens/StDisp.h"

namespace fs = std::filesystem;

namespace
{

using frontend::Cells;
using frontend::Names;
using H = MovieHarness;
using SaveMovie = frontend::FrontEndMovie;

// Each screen's list as its text boxes show it: the title row in the ruler's four columns, the
// saves of the screen's types (name, kilobytes, type), and on the save screens the row for a
// new save.
TEST_F(SaveMovie, ListPagesShowTheSavesOfTheirScreen)
{
    MakeSaves('S', 3);
    MakeSaves('F', 2);
    MakeSaves('R', 1);
    StartOnTitle();
    const struct
    {
        dmvSymbolType screen;
        std::vector<std::string> names;
        const char* pType;  // of every save listed
    } aCases[] = {
        {dmvsym_Season_Save_Menu, {"Small01", "Small02", "Small03", "Empty"}, "Season"},
        {dmvsym_Franchise_Save_Menu, {"Small01", "Small02", "Empty"}, "Franchise"},
        {dmvsym_Rosters_Save_Menu, {"Small01", "Empty"}, "Roster"},
        {dmvsym_Trny_Save_Menu, {"Empty"}, ""},
        {dmvsym_Load_Menu,
         {"Small01", "Small02", "Small01", "Small02", "Small03"},
         nullptr},  // franchises, then seasons; no new-save row
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(DMV_SymbolName(c.screen));
        ASSERT_EQ(Show(c.screen), c.screen);
        EXPECT_EQ(Cells(H::AskText(dmvsym_StatsTitle_Field)),
                  (std::vector<std::vector<std::string>>{{"SAVE", "DATE", "KB", "TYPE"}}));
        const std::string sPage = H::AskText(dmvsym_StatsDisp_Field);
        EXPECT_EQ(Names(sPage), c.names);
        for (const std::vector<std::string>& row : Cells(sPage))
        {
            if (row.size() == 1)
                continue;  // the new-save row
            ASSERT_EQ(row.size(), 4u);
            EXPECT_EQ(row[2], "3");
            if (c.pType != nullptr)
            {
                EXPECT_EQ(row[3], c.pType);
            }
        }
        // The text boxes' neighbours: the chosen save's name, the card's name.
        EXPECT_EQ(H::AskText(dmvsym_StatName_Field), "MEMORY CARD slot 1");
    }
}

// Twelve saves: the page shows the ruler's nine rows from the first record shown; moving the
// cursor past the last row scrolls the window, which reaches the new-save row at the end.
TEST_F(SaveMovie, LongListShowsANineRowWindow)
{
    MakeSaves('S', 12);
    StartOnTitle();
    ASSERT_EQ(Show(dmvsym_Season_Save_Menu), dmvsym_Season_Save_Menu);
    std::vector<std::string> want;
    for (int i = 1; i <= 9; ++i)
        want.push_back("Small0" + std::to_string(i));
    EXPECT_EQ(Names(H::AskText(dmvsym_StatsDisp_Field)), want);

    StDisp_ChangeRow(0, 12, 0);  // the new-save row
    EXPECT_EQ(SaveGame_GetSlot(StDisp_GetRecordNumber(0, StDisp_GetRow(0))), nullptr);
    want.clear();
    for (int i = StDisp_GetRecordNumber(0, 0) + 1; i <= 12; ++i)
        want.push_back(std::string(i < 10 ? "Small0" : "Small") + std::to_string(i));
    want.push_back("Empty");
    EXPECT_EQ(want.size(), 9u);
    EXPECT_EQ(Names(H::AskText(dmvsym_StatsDisp_Field)), want);
}

// A roster save made on the movie with the pads: cross on the new-save row asks, yes opens the
// keyboard, the typed name is saved and the movie goes back; the lists then show the save, and
// triangle steps back through the screens shown.
TEST_F(SaveMovie, ARosterSavedWithThePadsJoinsTheList)
{
    StartOnTitle();
    ASSERT_EQ(Show(dmvsym_Rosters_Save_Menu), dmvsym_Rosters_Save_Menu);
    EXPECT_EQ(Names(H::AskText(dmvsym_StatsDisp_Field)), std::vector<std::string>{"Empty"});
    H::Frames(2);
    H::Press(CON_BUTTON_RDOWN);
    H::Frames(30);
    ASSERT_EQ(dialog_getCurrentDialog(), dmvsym_SaveRoster_Dialog);
    EXPECT_EQ(H::Screen(), dmvsym_Rosters_Save_Menu);  // the advance was the handler's
    ASSERT_TRUE(dialog_IsQuestionOpen());
    dialog_Answer(1, [] { H::Frame(); });
    ASSERT_TRUE(TW_IsOpen());
    EXPECT_TRUE(keyboard::Type("Trade"));
    for (int i = 0; i < 600 && !dialog_IsDialogClosed(); ++i)
    {
        H::Frame();
        if (dialog_IsQuestionOpen())
            dialog_Answer(0, [] { H::Frame(); });
    }
    EXPECT_TRUE(fs::exists(m_root / "mc0" / (std::string(SD_kProductCode) + "RTrade")));
    // Saved, the movie goes back to the page the save screen was entered from.
    EXPECT_EQ(H::Settle(), dmvsym_Title_Scrn);
    ASSERT_EQ(Show(dmvsym_Rosters_Save_Menu), dmvsym_Rosters_Save_Menu);
    EXPECT_EQ(Names(H::AskText(dmvsym_StatsDisp_Field)),
              (std::vector<std::string>{"Trade", "Empty"}));

    ASSERT_EQ(Show(dmvsym_Rosters_Load_Menu), dmvsym_Rosters_Load_Menu);
    EXPECT_EQ(Names(H::AskText(dmvsym_StatsDisp_Field)), std::vector<std::string>{"Trade"});
    EXPECT_EQ(H::AskText(dmvsym_StatsTopA_Field), "Trade\n");
    H::Frames(2);
    H::Press(CON_BUTTON_RUP);
    EXPECT_EQ(H::Settle(), dmvsym_Rosters_Save_Menu);
}

}  // namespace
