// Dialog and ticker files, the dialog layout (rows, icons, choices, cycle pages, wrapping,
// centring), the panel's motion and the tickers' pages and fading.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/movie/DialogLayout.h"
#include "src/movie/Font.h"
#include "tests/movie/DialogBytes.h"
#include "tests/movie/MovieRun.h"
#include "tests/movie/ShapeBytes.h"

namespace
{

// Names 1.. of the test files.
const std::vector<std::string> _names = {"SaveChoice_Dialog", "dialog_choice",  "JustifyCenter",
                                         "Default_Menu",      "dialog_default", "dialog_help",
                                         "MainSel_Menu"};
// One-based positions in _names, so the order there must not change without these. Number 6,
// dialog_help, has no constant.
constexpr int kSave = 1, kChoice = 2, kCenter = 3, kDefault = 4, kDefaultType = 5, kMain = 7;

// Every character 10 pixels wide (the space too), so a text of n characters measures 10 n.
struct Dialogs : MovieRun
{
    Dialog_tFile dfile = {};
    // Kept as a member so that the file's bytes outlive the Load call that built them.
    std::vector<uint8_t> bytes;
    char aOut[DMV_kWorkBufferBytes] = {};
    Dialog_tLayout lay = {};

    void SetUp() override
    {
        MovieRun::SetUp();
        std::vector<FontCell> cells;
        // Cells cover the characters 33 to 126; the space, 32, gets no cell of its own.
        for (int c = 33; c <= 126; ++c)
            cells.push_back({c, 0, 0, 8, 12, 1, 0, 10});
        std::vector<uint8_t> fonts = FontBlock(1, 0, 18, 10, 126, cells);
        fonts.insert(fonts.end(), 4, 0);
        file = MovieFile("D", {}, {"AGMdCn18"}, {MovieOneFrame()}, fonts);
        // Text is measured with the playing movie's font, so the movie must be started before a
        // test lays anything out.
        Start("D");
        DMF_NewFrame();
    }
    // Expects every record to be kept and answers the first; tests with several read
    // dfile.apRecords. A second call replaces bytes and reloads dfile, so take the returned record
    // anew each time.
    const uint8_t* Load(const std::vector<std::vector<uint8_t>>& records)
    {
        bytes = dlg::File(_names, records);
        EXPECT_EQ(dialog_LoadFile(&dfile, bytes.data(), uint32_t(bytes.size()),
                                  DIALOG_kDialogSymbols, false, "dialogs.bin"),
                  int(records.size()));
        return dfile.apRecords[0];
    }
    // Starts from choice 0, phase 0, page 0, no page padding and no callback; a test then sets
    // only the fields it is about.
    Dialog_tLayoutIn In(const uint8_t* pRecord, int x = 100, int y = 100)
    {
        return {&dfile, pRecord, x, y, 0, 0, 0, 0, nullptr, aOut, int(sizeof aOut)};
    }
    // The output with its control codes spelt out: "{3,8}" for code 3 with argument 8.
    std::string Spelt() const
    {
        std::string s;
        for (const char* p = aOut; *p != '\0'; ++p)
            if (uint8_t(*p) < 15 && *p != '\n')
            {
                s += "{" + std::to_string(int(*p)) + "," + std::to_string(int(int8_t(p[1]))) + "}";
                ++p;
            }
            else
                s += *p;
        return s;
    }
    // One picture number per row, 0 where a row has no icon. Zeros at the end are trimmed so that
    // expectations need not know the table's length, while zeros between icons stay and keep the
    // row positions visible.
    std::vector<int> Pictures() const
    {
        std::vector<int> v;
        for (const Dialog_tIconRow& r : lay.aIcons)
            v.push_back(r.bHasIcon ? r.iPicture : 0);
        while (!v.empty() && v.back() == 0)
            v.pop_back();
        return v;
    }
};

TEST(DialogLetters, EveryLetterHasItsKindAndIcon)
{
    struct Case
    {
        char letter;
        Dialog_eCommandType eType;
        int iIcon;
    };
    // The last three cases fix the fall-back: a letter without a meaning, a lower-case one and 0
    // are of the normal kind with icon -1. That differs from icon 0, which the known letters 'F'
    // and 'H' give.
    const Case cases[] = {
        {'A', DPCMD_kNormal, 10}, {'B', DPCMD_kNormal, 11}, {'C', DPCMD_kNormal, 13},
        {'D', DPCMD_kNormal, 7},  {'F', DPCMD_kRuntime, 0}, {'H', DPCMD_kHeader, 0},
        {'I', DPCMD_kCycle, 19},  {'J', DPCMD_kCycle, 19},  {'L', DPCMD_kNormal, 14},
        {'N', DPCMD_kNormal, 3},  {'P', DPCMD_kNormal, 6},  {'Q', DPCMD_kNormal, 20},
        {'R', DPCMD_kNormal, 15}, {'S', DPCMD_kNormal, 17}, {'T', DPCMD_kCycle, 18},
        {'U', DPCMD_kNormal, 85}, {'V', DPCMD_kNormal, 21}, {'W', DPCMD_kNormal, 12},
        {'X', DPCMD_kNormal, 8},  {'Y', DPCMD_kNormal, 9},  {'Z', DPCMD_kChoice, 2},
        {'E', DPCMD_kNormal, -1}, {'a', DPCMD_kNormal, -1}, {0, DPCMD_kNormal, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(dialog_CommandType(c.letter), c.eType) << c.letter;
        EXPECT_EQ(dialog_CommandIcon(c.letter), c.iIcon) << c.letter;
    }
}

// Each bad record is refused with one line naming it; the sound one before it is kept.
TEST(DialogFiles, BadRecordsAreRefusedOneLineEach)
{
    struct Case
    {
        const char* pWhat;
        std::vector<uint8_t> record;
        const char* pLine;
    };
    const Case cases[] = {
        // Without its end the walk runs into the name list, whose letters are no tokens.
        {"no end", dlg::Dialog(1, 2, {dlg::Cmd('Z'), dlg::Text("Yes")}, false), "token"},
        {"unknown token", dlg::Dialog(1, 2, {{0x09}}), "unknown token"},
        {"name past table", dlg::Dialog(40, 2, {dlg::Text("x")}), "past the table"},
        {"font past table", dlg::Dialog(1, 2, {dlg::Font(300)}), "past the table"},
    };
    // The sound record goes first in each file, so a count of 1 shows that refusing the second
    // does not cost the first.
    const std::vector<uint8_t> good = dlg::Dialog(1, 2, {dlg::Cmd('Z'), dlg::Text("Yes")});
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> bytes = dlg::File(_names, {good, c.record});
        Dialog_tFile f;
        // Both streams are captured and joined, so the test does not depend on which of them the
        // message goes to.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int kept =
            dialog_LoadFile(&f, bytes.data(), uint32_t(bytes.size()), 405, false, "dialogs.bin");
        const std::string out =
            testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(kept, 1) << c.pWhat;
        EXPECT_NE(f.apRecords[0], nullptr) << c.pWhat;
        // A refused record leaves a null in its own slot, so code that walks apRecords has to
        // expect gaps.
        EXPECT_EQ(f.apRecords[1], nullptr) << c.pWhat;
        EXPECT_NE(out.find("dialogs.bin: record 1"), std::string::npos) << c.pWhat << ": " << out;
        EXPECT_NE(out.find(c.pLine), std::string::npos) << c.pWhat << ": " << out;
    }
}

TEST(DialogFiles, BrokenHeadersCountsAndOffsetsNeverReachOutside)
{
    // With one record, its offset is at byte 12, the record at 16 and the name list at 24; the
    // file is 124 bytes long. Each case below damages a fresh copy.
    const std::vector<uint8_t> good = dlg::File(_names, {dlg::Dialog(1, 2, {dlg::Text("a")})});
    Dialog_tFile f;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(dialog_LoadFile(&f, good.data(), 11, 405, false, "d"), -1) << "short header";
    std::vector<uint8_t> b = good;
    // Second byte of the name list's offset: 24 becomes 0xFF18, or 65304. A bad header fails the
    // whole file with -1.
    b[9] = 0xFF;  // the name list far outside
    EXPECT_EQ(dialog_LoadFile(&f, b.data(), uint32_t(b.size()), 405, false, "d"), -1);
    b = good;
    b[4] = b[5] = 0xFF;  // a count past the file: only the offsets inside it are read
    EXPECT_GE(dialog_LoadFile(&f, b.data(), uint32_t(b.size()), 405, false, "d"), 1);
    // At most (124 - 12) / 4 = 28 offsets fit behind the header, however large the stored count of
    // 65535 is.
    EXPECT_LE(f.iCount, int(b.size() - 12) / 4);
    b = good;
    // The offset 16 becomes 0xFF10. Only the record is lost, so the answer is 0 kept records and
    // not -1.
    b[13] = 0xFF;  // the record's offset outside the file
    EXPECT_EQ(dialog_LoadFile(&f, b.data(), uint32_t(b.size()), 405, false, "d"), 0);
    b = good;
    // The overwritten byte is the empty name that closes the list; the seven names before it are
    // still whole.
    b.back() = 'x';  // a name list that never ends: the names before the break are kept
    EXPECT_EQ(dialog_LoadFile(&f, b.data(), uint32_t(b.size()), 405, false, "d"), 1);
    EXPECT_EQ(f.nSymbols, int(_names.size()));
    // A text running to the file's end: id, count 1, name list at 16, record at 17.
    std::vector<uint8_t> t;
    for (uint32_t w : {0u, 1u, 16u, 17u})
        dlg::Put32(&t, w);
    // The first zero is an empty name list and the next four are the record's name and type. The
    // list stands before the record here because File would put names behind the text, and their
    // bytes could end it.
    t.insert(t.end(), {0, 0, 0, 0, 0, 0x04, 'a', 'b'});
    EXPECT_EQ(dialog_LoadFile(&f, t.data(), uint32_t(t.size()), 405, false, "d"), 0);
    const std::string out =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("d: record 0 holds an unterminated text"), std::string::npos) << out;
}

TEST_F(Dialogs, RecordsAreFoundByNameAndType)
{
    // The first two records share a name, so only the type can tell them apart.
    Load({dlg::Dialog(kSave, kDefaultType, {dlg::Text("a")}),
          dlg::Dialog(kSave, kChoice, {dlg::Text("b")}),
          dlg::Dialog(kDefault, kDefaultType, {dlg::Text("c")})});
    EXPECT_EQ(dialog_FindDialog(&dfile, dmvsym_SaveChoice_Dialog, dmvsym_dialog_choice),
              dfile.apRecords[1]);
    EXPECT_EQ(dialog_FindDialog(&dfile, dmvsym_Default_Menu, dmvsym_dialog_default),
              dfile.apRecords[2]);
    EXPECT_EQ(dialog_FindDialog(&dfile, dmvsym_MainSel_Menu, dmvsym_dialog_choice), nullptr);
    // This asks about the name list, not the records: MainSel_Menu is listed and answers true
    // although no record uses it, as the lookup above shows.
    EXPECT_TRUE(dialog_FileNames(&dfile, dmvsym_MainSel_Menu));
    EXPECT_FALSE(dialog_FileNames(&dfile, dmvsym_Load_Menu));
    EXPECT_EQ(dialog_FileSymbol(&dfile, DIALOG_kUnnamed), dmvsym_Null);
}

// Yes/no questions list "No" then "Yes": the pointer and the yellow colour follow the choice.
TEST_F(Dialogs, ChoicesShowThePointerAndColourOnTheSelectedOne)
{
    const uint8_t* p = Load({dlg::Dialog(kSave, kChoice,
                                         {dlg::Cmd('H'), dlg::Text("Save?"), dlg::Cmd('Z'),
                                          dlg::Text("No"), dlg::Cmd('Z'), dlg::Text("Yes")})});
    Dialog_tLayoutIn in = In(p);
    // Choices count from 0, so 1 selects "Yes".
    in.iSelectedChoice = 1;
    dialog_Layout(&in, &lay);
    // Each row opens with code 3, whose argument is 8 on the selected choice and 1 elsewhere. The
    // icons follow suit: picture 1 on the selected choice, 2 on the other, none on the header.
    EXPECT_EQ(Spelt(), "{3,1}Save?\n{3,1}No\n{3,8}Yes\n");
    EXPECT_EQ(lay.nChoices, 2);
    EXPECT_EQ(lay.nRows, 3);
    EXPECT_EQ(Pictures(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(lay.aIcons[2].x, 100);
    // Rows are 25 pixels apart and an icon sits 14 below its row's top: row 2 starts at 150, its
    // icon at 164.
    EXPECT_EQ(lay.aIcons[2].y, 100 + 2 * 25 + 14);
    // No choices: nothing is selected and the count stays 0.
    p = Load({dlg::Dialog(kSave, kChoice, {dlg::Cmd('A'), dlg::Text("OK")})});
    in = In(p);
    // The selected choice is still 0 here, yet the hint keeps its own icon 10, since only 'Z' rows
    // count as choices.
    dialog_Layout(&in, &lay);
    EXPECT_EQ(lay.nChoices, 0);
    EXPECT_EQ(Pictures(), (std::vector<int>{10}));
}

TEST_F(Dialogs, SameTextOnLAndROrWAndCIsOneRowWithTheCombinedIcon)
{
    struct Case
    {
        char a, b;
        const char* pTextB;
        std::vector<int> pictures;
    };
    // A joined pair shows the icon of another letter: 20 is that of 'Q' and 21 that of 'V'. The
    // order of L and R does not matter, but the texts must be equal; otherwise each row keeps its
    // own icon.
    const Case cases[] = {
        {'L', 'R', "Page", {20}},     {'R', 'L', "Page", {20}},
        {'W', 'C', "Zoom", {21}},     {'L', 'R', "Other", {14, 15}},  // different texts stay apart
        {'L', 'C', "Page", {14, 13}},                                 // not a pair
    };
    for (const Case& c : cases)
    {
        const uint8_t* p =
            Load({dlg::Dialog(kSave, kChoice,
                              {dlg::Cmd(c.a), dlg::Text(c.a == 'W' ? "Zoom" : "Page"),
                               dlg::Cmd(c.b), dlg::Text(c.pTextB)})});
        const Dialog_tLayoutIn in = In(p);
        dialog_Layout(&in, &lay);
        EXPECT_EQ(Pictures(), c.pictures) << c.a << c.b << c.pTextB;
        EXPECT_EQ(lay.nRows, int(c.pictures.size())) << c.a << c.b;
    }
}

// Two hints of one button take turns: the first on even phases, the second on odd ones.
TEST_F(Dialogs, SameIconRowsTakeTurnsByPhase)
{
    const uint8_t* p = Load({dlg::Dialog(
        kSave, kChoice, {dlg::Cmd('A'), dlg::Text("Select"), dlg::Cmd('A'), dlg::Text("Accept")})});
    Dialog_tLayoutIn in = In(p);
    dialog_Layout(&in, &lay);
    EXPECT_EQ(Spelt(), "{3,1}Select\n");
    in.iEvenOdd = 1;
    dialog_Layout(&in, &lay);
    EXPECT_EQ(Spelt(), "{3,1}Accept\n");
    // Only the row whose turn it is takes up space, so the row count is the same in both phases.
    EXPECT_EQ(lay.nRows, 1);
}

TEST_F(Dialogs, CyclePagesShowOneAtATimePaddedToTheTallest)
{
    const std::string sLong(60, 'x');  // 600 pixels: two rows at panel x 100 (width 464)
    const uint8_t* p =
        Load({dlg::Dialog(kSave, kChoice,
                          {dlg::Cmd('T'), dlg::Text("one"), dlg::Cmd('T'), dlg::Text(sLong),
                           dlg::Cmd('T'), dlg::Text("three"), dlg::Cmd('A'), dlg::Text("Back")})});
    Dialog_tLayoutIn in = In(p);
    // Measuring answers the rows of the tallest page and leaves the number of pages in
    // lay.nCycles. The caller passes the height back in iTallestPage, which is what makes the
    // layout pad shorter pages.
    EXPECT_EQ(dialog_MeasurePages(in, &lay), 2);
    EXPECT_EQ(lay.nCycles, 3);
    in.iTallestPage = 2;
    for (int page : {0, 2})
    {
        in.iCycle = page;
        dialog_Layout(&in, &lay);
        EXPECT_EQ(lay.nRows, 3) << "one row of text, one blank, the hint";
        // The page's own text rows, without the blank that pads it. The padding keeps the "Back"
        // hint on the third row whichever page shows.
        EXPECT_EQ(lay.iPageRows, 1);
        EXPECT_EQ(Pictures(), (std::vector<int>{18, 0, 10}));
    }
    in.iCycle = 1;
    dialog_Layout(&in, &lay);
    // Without a space to break at, the text is cut where the width ends: 464 / 10 gives 46
    // characters, and 14 are left for the second row. This is the tallest page, so no blank
    // follows.
    EXPECT_EQ(Spelt(),
              "{3,1}" + std::string(46, 'x') + "\n" + std::string(14, 'x') + "\n{3,1}Back\n");
    // No cycle rows: one page.
    p = Load({dlg::Dialog(kSave, kChoice, {dlg::Cmd('H'), dlg::Text("a")})});
    EXPECT_EQ(dialog_MeasurePages(In(p), &lay), 0);
    EXPECT_EQ(lay.nCycles, 0);
}

TEST_F(Dialogs, WordsWrapAtTheLastSpaceAndCentredLinesMoveRight)
{
    // Width at panel x 40 with an icon: 590 - 40 - 26 = 524 pixels, 52 characters.
    const std::string sText = std::string(30, 'a') + " " + std::string(30, 'b') + "\nc";
    const uint8_t* p = Load({dlg::Dialog(kSave, kChoice, {dlg::Cmd('A'), dlg::Text(sText)})});
    Dialog_tLayoutIn in = In(p, 40, 60);
    dialog_Layout(&in, &lay);
    // The first line has 61 characters, more than the 52 that fit, so it breaks at its space,
    // which is dropped. The newline in the text starts a row of its own.
    EXPECT_EQ(Spelt(), "{3,1}" + std::string(30, 'a') + "\n" + std::string(30, 'b') + "\nc\n");
    EXPECT_EQ(Pictures(), (std::vector<int>{10})) << "the icon on the text's first row only";
    // Centred: (640 - 40) / 2 - 26 - 40 = 234 pixels right, in moves of at most 127.
    p = Load({dlg::Dialog(kSave, kChoice,
                          {dlg::Align(kCenter), dlg::Cmd('Z'), dlg::Text(std::string(4, 'y'))})});
    in = In(p, 40, 60);
    dialog_Layout(&in, &lay);
    // The text is 40 pixels wide and so belongs at 300. It would start at 40 + 26 = 66, which
    // leaves 234 to move, split into 127 and 107 because a code's argument is one signed byte.
    EXPECT_EQ(Spelt(), "{3,8}{1,127}{1,107}yyyy\n");
    // The icon edge moves by the same 234 pixels; otherwise the icon would stay at the panel's
    // left while its text is centred.
    EXPECT_EQ(lay.iIconEdge, 40 + 234);
    EXPECT_EQ(lay.aIcons[0].x, 40 + 234);
}

TEST_F(Dialogs, RowsBelowTheScreenAndPastTheIconTableAreDropped)
{
    std::vector<std::vector<uint8_t>> tokens;
    for (int i = 0; i < 24; ++i)
    {
        tokens.push_back(dlg::Cmd('Z'));
        tokens.push_back(dlg::Text("c" + std::to_string(i)));
    }
    const uint8_t* p = Load({dlg::Dialog(kSave, kChoice, tokens)});
    Dialog_tLayoutIn in = In(p, 100, 0);
    dialog_Layout(&in, &lay);
    EXPECT_EQ(lay.nRows, 20) << "rows at y 0..475; y 500 is past 480";
    // Choices are counted even when their rows are dropped, so the count is larger than the number
    // of rows shown.
    EXPECT_EQ(lay.nChoices, 24);
    // Every choice has a picture, so Pictures trims nothing and its size shows that the table is
    // filled to the last slot.
    EXPECT_EQ(Pictures().size(), size_t(DIALOG_kIconRows));
    EXPECT_EQ(std::string(aOut).find("c20"), std::string::npos);
}

TEST_F(Dialogs, RuntimeRowsAskTheCallbackAndTheOutputStaysBounded)
{
    // Static, because the callback below is a lambda without captures and can still read it; the
    // test changes the answer between layouts.
    static std::string sAnswer;
    const dialog_tCallback pf =
        [](dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* pText)
    {
        if (msg == Dialog_kMessage_NeedText)
            std::strncpy(pText, sAnswer.c_str(), DIALOG_TEXT_MAX);  // may fill it unterminated
    };
    const uint8_t* p = Load({dlg::Dialog(kSave, kChoice, {dlg::Cmd('F'), dlg::Text("")})});
    Dialog_tLayoutIn in = In(p);
    in.pfCallback = pf;
    sAnswer = "";
    dialog_Layout(&in, &lay);
    EXPECT_EQ(Spelt(), "{3,1} \n") << "an empty answer is a blank";
    sAnswer = std::string(400, 'q');
    dialog_Layout(&in, &lay);
    const std::string sOut = aOut;
    // One byte of the callback's buffer is kept for the terminator, so an answer that fills it
    // loses its last character.
    EXPECT_EQ(std::count(sOut.begin(), sOut.end(), 'q'), DIALOG_TEXT_MAX - 1);
    // A small work buffer: cut and terminated, a code never split.
    char aSmall[8];
    in.pOut = aSmall;
    // Eight bytes hold the code and its argument, five letters and the terminator; the rest of the
    // answer and the row's newline are cut.
    in.iOutBytes = sizeof aSmall;
    sAnswer = "abcdefghij";
    dialog_Layout(&in, &lay);
    // The literal is in two pieces because 'a' to 'e' are hex digits and would otherwise be read
    // as part of the \x01 escape.
    EXPECT_EQ(std::string(aSmall), std::string("\x03\x01"
                                               "abcde"));
}

TEST(DialogPanel, OpeningAndClosingSteps)
{
    struct Case
    {
        float o, t, h, next;
    };
    // Opening adds a third of the remaining way plus 2, so it slows down but still arrives.
    // Closing takes half the distance from the full height, so it speeds up; the limit of -1 gets
    // it moving at the top, where that distance is 0. Both are held to 32 pixels a step.
    const Case cases[] = {
        {0, 150, 150, 32},          // (150 / 3 + 2) = 52 clamped to 32
        {120, 150, 150, 132},       // 30 / 3 + 2
        {149, 150, 150, 151.333f},  // overshoots: the caller stops at t
        {150, 0, 150, 149},         // closing from the top: at most -1
        {100, 0, 150, 75},          // (100 - 150) / 2
        {10, 0, 150, -22},          // -70 clamped to -32
    };
    for (const Case& c : cases)
        EXPECT_NEAR(dialog_PanelStep(c.o, c.t, c.h), c.next, 1e-3) << c.o << " " << c.t;
}

TEST(Tickers, AlphaFadesInAndOutAroundEachChange)
{
    // The fades mirror each other over 240 frames: 10 and 230 both give 245, 2 and 238 both give
    // 0. A negative age is fully transparent.
    const int cases[][2] = {{0, 0},   {2, 0},     {10, 245},  {20, 255},  {200, 255},
                            {238, 0}, {230, 245}, {120, 255}, {121, 255}, {-5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ticker_Alpha(c[0]), c[1]) << c[0];
}

TEST_F(Dialogs, TickerPagesFitTheWidthAndAlwaysMoveOn)
{
    // Widths: 16 + 10 n + 26, 16 more for L/R.
    const std::vector<uint8_t> rec = dlg::Ticker(kMain, {{'T', "Main Menu"},
                                                         {'A', std::string(20, 'a')},
                                                         {'B', std::string(15, 'b')},
                                                         {'Q', std::string(10, 'q')},
                                                         {'X', std::string(50, 'x')}});
    bytes = dlg::File(_names, {rec});
    ASSERT_EQ(dialog_LoadFile(&dfile, bytes.data(), uint32_t(bytes.size()), 400, true, "t"), 1);
    const uint8_t* p = dialog_FindTicker(&dfile, dmvsym_MainSel_Menu);
    ASSERT_NE(p, nullptr);
    // The title is entry 0, so the hints are entries 1 to 4. Each HintPage call answers how many
    // entries it put into ai and sets next to where the following page starts.
    EXPECT_EQ(ticker_TitleEntry(p), 0);
    int ai[8], next = -1;
    // 242 + 192 > 420: A alone... then B + Q: 192 + 158 = 350; X 542 alone; wraps to A.
    EXPECT_EQ(ticker_HintPage(p, 0, ai, 8, &next), 1);
    EXPECT_EQ(ai[0], 1);
    EXPECT_EQ(ticker_HintPage(p, next, ai, 8, &next), 2);
    EXPECT_EQ(std::vector<int>(ai, ai + 2), (std::vector<int>{2, 3}));
    // If a hint that is too wide were refused, next would stay on it and the ticker would never
    // get past it.
    EXPECT_EQ(ticker_HintPage(p, next, ai, 8, &next), 1);
    EXPECT_EQ(ai[0], 4) << "wider than the ticker: a page of its own";
    EXPECT_EQ(ticker_HintPage(p, next, ai, 8, &next), 1);
    EXPECT_EQ(ai[0], 1) << "wrapped past the title";
    // Only a title: no hint pages.
    bytes = dlg::File(_names, {dlg::Ticker(kMain, {{'T', "Title"}})});
    ASSERT_EQ(dialog_LoadFile(&dfile, bytes.data(), uint32_t(bytes.size()), 400, true, "t"), 1);
    // Zero entries is a valid answer that callers have to expect for a ticker without hints.
    EXPECT_EQ(ticker_HintPage(dfile.apRecords[0], 0, ai, 8, &next), 0);
}

}  // namespace
