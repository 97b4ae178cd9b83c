/*
 * Drives the debug terminal by printing characters into it, then reads back its cells, its cursor
 * and the strings it hands to the charset drawing code. The fixture starts the engine and the
 * charset module, creates an 80 by 16 terminal and hooks the draw call, so rendered strings land
 * in a shared list. A separate test starts the engine on counting memory functions and makes
 * creation fail at one allocation after another. The last test needs no engine and polls the
 * keyboard with a negative handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rw/RtCharset.h"
#include "platform/rw/RwEngine.h"
#include "src/core/main/DebugTerminal.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"

namespace
{

std::vector<RtCharsetString> _drawn;

// Appends, so the rows and the cursor of one render pass stay in draw order even when they come in
// several calls. A test has to clear the list before the pass it looks at.
void _RecordDraw(const RtCharset*, const RtCharsetString* strings, RwInt32 count)
{
    _drawn.insert(_drawn.end(), strings, strings + count);
}

class DebugTerminal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768));
        ASSERT_TRUE(RwEngineOpen(nullptr));
        ASSERT_TRUE(RwEngineStart());
        ASSERT_TRUE(RtCharsetOpen());
        const RwRGBA fg{0, 255, 255, 255}, bg{0, 0, 0, 0};
        // The terminal comes last, on a started engine with the charset module open; TearDown
        // undoes these steps in reverse order.
        terminal = RsTerminalCreate(80, 16, &fg, &bg, nullptr, nullptr);
        ASSERT_NE(terminal, nullptr);
        // terminal_help takes no argument, so the terminal it prints to has to be reachable from
        // outside the fixture.
        RsGlobal.terminal = terminal;
        _drawn.clear();
        RtCharsetSetDrawHook(_RecordDraw);
    }
    void TearDown() override
    {
        RtCharsetSetDrawHook(nullptr);
        RsGlobal.terminal = nullptr;
        RsTerminalDestroy(terminal);
        RtCharsetClose();
        EXPECT_TRUE(RwEngineStop());
        EXPECT_TRUE(RwEngineClose());
        EXPECT_TRUE(RwEngineTerm());
    }

    std::string Row(int y) const
    {
        const RwChar* row = terminal->screen + y * terminal->width;
        size_t n = 0;
        // A full row has no terminating zero and the next row's cells follow straight on, so the
        // width must end the scan too.
        while (n < static_cast<size_t>(terminal->width) && row[n])
            n++;
        return std::string(row, n);
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c; c++)
            RsTerminalPrintChar(terminal, *c);
    }

    RsTerminal* terminal = nullptr;
};

TEST_F(DebugTerminal, CreatedOffWithCursorOnTheLastRowAndTwoCommands)
{
    EXPECT_EQ(terminal->state, RSTERMINALSTATEOFF);
    EXPECT_EQ(terminal->width, 80);
    EXPECT_EQ(terminal->height, 16);
    EXPECT_EQ(terminal->cursorX, 0);
    EXPECT_EQ(terminal->cursorY, 15);
    // While off, the terminal lies wholly above the top edge: 16 rows of 14 pixels make 224, so
    // row 0 starts at -224 and row 15 ends at 0.
    EXPECT_EQ(terminal->position, -224);
    EXPECT_EQ(terminal->blinkWait, 10);
    EXPECT_EQ(terminal->lockedLines, 0);
    EXPECT_EQ(terminal->display, RsTerminalRender);
    // The cells sit right behind the struct in the same block, so a plain copy of the struct would
    // still point at the old cells.
    EXPECT_EQ(terminal->screen, reinterpret_cast<RwChar*>(terminal + 1));
    ASSERT_EQ(terminal->numCommands, 2);
    EXPECT_STREQ(terminal->commands[0].command, "help");
    EXPECT_EQ(terminal->commands[0].fp, terminal_help);
    EXPECT_STREQ(terminal->commands[1].command, "quit");
    EXPECT_EQ(terminal->commands[2].fp, nullptr);
    RwInt32 w = 0, h = 0;
    EXPECT_TRUE(RsTerminalGetPixelSize(terminal, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 224);
}

TEST_F(DebugTerminal, EightyOneCharactersScrollOnce)
{
    Type("top\n");  // row 15 moves up to 14
    EXPECT_EQ(Row(14), "top");
    std::string line(80, 'a');
    Type(line.c_str());
    EXPECT_EQ(terminal->cursorY, 15);
    EXPECT_EQ(terminal->cursorX, 0);
    // "top" goes from row 14 to row 13 and no further, so filling the last column and printing the
    // next letter cost one scroll together, not two.
    Type("b");
    EXPECT_EQ(Row(15), "b");
    EXPECT_EQ(Row(14), line);
    EXPECT_EQ(Row(13), "top");
    EXPECT_EQ(terminal->cursorX, 1);
}

TEST_F(DebugTerminal, EditingCharacters)
{
    Type("abc\b");
    EXPECT_EQ(Row(15), "ab");
    EXPECT_EQ(terminal->cursorX, 2);
    Type("\b\b\b");  // not past column 0
    EXPECT_EQ(terminal->cursorX, 0);
    EXPECT_EQ(Row(15), "");
    Type("x\x7Fy");  // delete is ignored
    EXPECT_EQ(Row(15), "xy");
    Type("\r");
    EXPECT_EQ(Row(14), "xy");
    EXPECT_EQ(terminal->cursorX, 0);
}

TEST_F(DebugTerminal, TabCompletesCommandsOrMovesToTheNextStop)
{
    // Only the word before the cursor is completed: q grows to quit, and in "run h" the h alone
    // grows, which leaves the cursor at 4 + 4 = 8.
    Type("q\t");
    EXPECT_EQ(Row(15), "quit");
    EXPECT_EQ(terminal->cursorX, 4);
    Type("\nrun h\t");
    EXPECT_EQ(Row(15), "run help");
    EXPECT_EQ(terminal->cursorX, 8);
    Type("\nxyz\t");  // nothing completes: the next multiple of 8
    EXPECT_EQ(terminal->cursorX, 8);
    Type("\n\t");  // an empty word completes nothing either
    EXPECT_EQ(terminal->cursorX, 8);
    terminal->cursorX = 75;
    Type("\t");  // past the width: column 0
    EXPECT_EQ(terminal->cursorX, 0);
}

TEST_F(DebugTerminal, HelpListsTheCommandsInColumns)
{
    // Names are padded to 8 columns, the last one included, hence the trailing blanks. The closing
    // newline then scrolls the list up to row 14.
    terminal_help();
    EXPECT_EQ(Row(14), "help    quit    ");
    EXPECT_EQ(Row(15), "");
    EXPECT_EQ(terminal->cursorX, 0);
}

TEST_F(DebugTerminal, QuitEndsTheFrameLoop)
{
    RsGlobal.quit = 0;
    terminal_quit();
    EXPECT_EQ(RsGlobal.quit, 1);
    RsGlobal.quit = 0;
}

TEST_F(DebugTerminal, RenderDrawsEveryRowAndBlinksTheCursor)
{
    Type("hello");
    EXPECT_EQ(RsTerminalRender(nullptr), 0);
    std::vector<int> cursorShown;
    for (int i = 0; i < 12; i++)
    {
        // A pass draws 16 rows, and the underscore follows as a 17th string only while the blink
        // shows it, so the size of the list tells the two phases apart.
        _drawn.clear();
        ASSERT_EQ(RsTerminalRender(terminal), 1);
        ASSERT_GE(_drawn.size(), 16u);
        EXPECT_STREQ(_drawn[15].text, "hello");
        EXPECT_EQ(_drawn[15].y, -224 + 14 * 15);
        cursorShown.push_back(_drawn.size() == 17u);
        if (_drawn.size() == 17u)
        {
            EXPECT_STREQ(_drawn[16].text, "_");
            EXPECT_EQ(_drawn[16].x, _drawn[15].x + 8 * 5);
        }
    }
    // Counts 1..5 hidden, 6..11 shown (11 restarts the count), then hidden again.
    const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(cursorShown, expected);
}

TEST_F(DebugTerminal, PrintfFormatsThroughPrintChar)
{
    RsTerminalPrintf(terminal, "%s %d\n", "count", 42);
    EXPECT_EQ(Row(14), "count 42");
    std::string longText(600, 'z');
    RsTerminalPrintf(terminal, "%s", longText.c_str());  // cut at 511 characters
    // 511 is 6 * 80 + 31, so the cursor stops in column 31 after six full rows.
    EXPECT_EQ(terminal->cursorX, 511 % 80);
}

TEST(DebugTerminalCreate, FailedAllocationsLeaveNothingBehind)
{
    // Allocations allowed from here, and blocks live (so a failure can be seen to free all).
    static int allowed = 0;
    // Both counters are static because the lambdas below must capture nothing to convert to plain
    // function pointers.
    static int live = 0;
    static RwMemoryFunctions functions = {[](size_t size) -> void*
                                          {
                                              void* p = allowed-- > 0 ? std::malloc(size) : nullptr;
                                              live += p != nullptr;
                                              return p;
                                          },
                                          [](void* p)
                                          {
                                              live -= p != nullptr;
                                              std::free(p);
                                          },
                                          [](void* p, size_t size) -> void*
                                          {
                                              void* q =
                                                  allowed-- > 0 ? std::realloc(p, size) : nullptr;
                                              // Only a realloc of null adds a block; resizing an
                                              // existing one leaves the count alone.
                                              live += p == nullptr && q != nullptr;
                                              return q;
                                          },
                                          [](size_t n, size_t size) -> void*
                                          {
                                              void* p =
                                                  allowed-- > 0 ? std::calloc(n, size) : nullptr;
                                              live += p != nullptr;
                                              return p;
                                          }};
    allowed = 1 << 20;
    ASSERT_TRUE(RwEngineInit(&functions, rwENGINEINITNOFREELISTS, 32768));
    ASSERT_TRUE(RwEngineOpen(nullptr));
    ASSERT_TRUE(RwEngineStart());
    ASSERT_TRUE(RtCharsetOpen());
    const RwRGBA fg{0, 255, 255, 255}, bg{0, 0, 0, 0};
    // The engine and the charset module hold blocks of their own, so leaks are measured against
    // this level and not against zero.
    const int liveBefore = live;
    allowed = 1000;
    RsTerminal* t = RsTerminalCreate(80, 16, &fg, &bg, nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    // Read before the destroy call, so it counts the allocation calls of one whole creation and
    // nothing else.
    const int needed = 1000 - allowed;
    RsTerminalDestroy(t);
    ASSERT_EQ(live, liveBefore);
    for (int n = 0; n < needed; n++)
    {
        // The first n calls succeed and the later ones fail: 0 stops creation at once, needed - 1
        // stops it at its last allocation.
        allowed = n;
        EXPECT_EQ(RsTerminalCreate(80, 16, &fg, &bg, nullptr, nullptr), nullptr) << n;
        EXPECT_EQ(live, liveBefore) << "blocks left after failing at allocation " << n;
    }
    allowed = 1 << 20;
    RtCharsetClose();
    EXPECT_TRUE(RwEngineStop());
    EXPECT_TRUE(RwEngineClose());
    EXPECT_TRUE(RwEngineTerm());
}

TEST(SkyKeyboard, NegativePipeDescriptorDoesNothing)
{
    static int events = 0;
    RsGlobal.keyboard.used = 1;
    RsGlobal.keyboard.inputEventHandler = [](RsEvent, void*) -> RsEventStatus
    {
        events++;
        return rsEVENTPROCESSED;
    };
    // The keyboard is marked as used and has a handler, so the negative handle is the one thing
    // left to keep events from arriving.
    SkyState.keyboardHandle = -1;
    for (int i = 0; i < 3; i++)
        SkyHandleKeyboard();
    EXPECT_EQ(events, 0);
    RsGlobal.keyboard.used = 0;
    RsGlobal.keyboard.inputEventHandler = nullptr;
}

}  // namespace
