// The dialog compiler: the sample sources load cleanly into the game's dialog reader, and
// broken sources fail naming their file and line.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "src/movie/DialogFile.h"
#include "src/movie/DialogLayout.h"
#include "tools/mkdisc/movie/DialogCompile.h"

namespace
{

TEST(DialogCompile, TheSampleSourcesLoadWithEveryRecordKept)
{
    const MkDialog_tResult r = MkDialog_CompileFolder(MkDialog_SampleFolder());
    ASSERT_EQ(r.sError, "");
    // Static storage zero-initialises both tables before the loader fills them.
    static Dialog_tFile dialogs, tickers;
    // The capture spans both loads, so a single line printed by either one fails the empty-output
    // check below.
    testing::internal::CaptureStdout();
    const int nDialogs = dialog_LoadFile(&dialogs, r.dialogs.data(), uint32_t(r.dialogs.size()),
                                         DIALOG_kDialogSymbols, false, "dialogs.bin");
    const int nTickers = dialog_LoadFile(&tickers, r.tickers.data(), uint32_t(r.tickers.size()),
                                         DIALOG_kTickerSymbols, true, "tickers.bin");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(nDialogs, dialogs.iCount);
    EXPECT_EQ(nTickers, tickers.iCount);
    // The fallback every unknown dialog opens, and the yes/no order the handlers expect.
    EXPECT_NE(dialog_FindDialog(&dialogs, dmvsym_Default_Menu, dmvsym_dialog_default), nullptr);
    const uint8_t* p =
        dialog_FindDialog(&dialogs, dmvsym_OverwriteChoice_Dialog, dmvsym_dialog_choice);
    // The walk below dereferences this pointer, so a missing dialog has to end the test here.
    ASSERT_NE(p, nullptr);
    std::string choices;
    // Starts 4 bytes into the record and steps one byte at a time, not one token, testing for a
    // row at each offset. The text is read in place as a NUL-terminated string after the command,
    // its letter and the text token. Rows "No" then "Yes" give "No;Yes;", so a swapped order fails
    // as well as a missing row.
    for (const uint8_t* q = p + 4; *q != DIALOG_TOKEN_End; ++q)
        if (q[0] == DIALOG_TOKEN_Command && q[1] == 'Z' && q[2] == DIALOG_TOKEN_Text)
            choices += std::string(reinterpret_cast<const char*>(q + 3)) + ";";
    EXPECT_EQ(choices, "No;Yes;");
    const uint8_t* t = dialog_FindTicker(&tickers, dmvsym_MainSel_Menu);
    ASSERT_NE(t, nullptr);
    Ticker_tEntry e;
    // The entry is uninitialised until this call succeeds, hence the assert before its text is
    // read.
    ASSERT_TRUE(ticker_Entry(t, ticker_TitleEntry(t), &e));
    EXPECT_STREQ(e.pText, "Main Menu");
}

TEST(DialogCompile, SameSourcesSameBytes)
{
    const MkDialog_tResult a = MkDialog_CompileFolder(MkDialog_SampleFolder());
    const MkDialog_tResult b = MkDialog_CompileFolder(MkDialog_SampleFolder());
    EXPECT_EQ(a.dialogs, b.dialogs);
    EXPECT_EQ(a.tickers, b.tickers);
}

TEST(DialogCompile, BrokenSourcesNameTheirLine)
{
    const struct
    {
        const char* pSource;
        const char* pError;
    } cases[] = {
        {"dialog NoSuchThing_Dialog choice\n", "a.dlg:1: unknown name \"NoSuchThing_Dialog\""},
        {"# c\ndialog SaveChoice_Dialog maybe\n", "a.dlg:2: unknown dialog type \"maybe\""},
        {"row Z \"Yes\"\n", "a.dlg:1: \"row\" outside a dialog or ticker"},
        {"dialog SaveChoice_Dialog choice\n  row Z \"Yes\n", "a.dlg:2: unterminated text"},
        {"dialog SaveChoice_Dialog choice\n  row z \"Yes\"\n", "a.dlg:2: row LETTER \"TEXT\""},
        {"ticker MainSel_Menu\n  row A \"x\"\n", "a.dlg:2: a ticker holds"},
        {"dialog SaveChoice_Dialog choice\n  font NoFont\n", "a.dlg:2: font NAME"},
    };
    for (const auto& c : cases)
    {
        const MkDialog_tResult r = MkDialog_Compile({{"a.dlg", c.pSource}});
        // Searching backwards from position 0 can match only at the start, so the result is 0 for
        // a prefix and npos otherwise. An expected text such as "a.dlg:2: a ticker holds" may
        // therefore stop short of the full message.
        EXPECT_EQ(r.sError.rfind(c.pError, 0), 0u) << r.sError;
        EXPECT_TRUE(r.dialogs.empty());
    }
}

}  // namespace
