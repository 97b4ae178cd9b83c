/*
 * Drives the pad library through its scePad calls against a simulated controller device, then
 * checks the input sources that feed that device. A test changes the device through PadDev, polls
 * with scePadGetState and reads the block with scePadRead. The poll is what moves things on: it
 * identifies a new controller, completes a pending mode request and advances the tick that scripts
 * run on. The later tests supply input from script text, keyboard state, SDL key events and
 * virtual gamepads, and mostly check the same port blocks. Device state is shared between tests,
 * so the fixture resets it on both sides of each one.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pad/Pad.h"
#include "platform/pad/PadDevice.h"
#include "platform/pad/PadHost.h"
#include "platform/pad/PadScript.h"

namespace
{

class PadLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset and scePadInit must leave both ports closed between them. Opening a port that
        // is already open returns 0, which would stop the next test here.
        PadDev_Reset();
        ASSERT_EQ(scePadInit(0), 1);
        ASSERT_EQ(scePadPortOpen(0, 0, dma0), 1);
        ASSERT_EQ(scePadPortOpen(1, 0, dma1), 1);
    }
    void TearDown() override
    {
        // Runs even when an ASSERT has ended the test early, so an attached controller or a
        // pending request does not reach the next test.
        PadDev_Reset();
    }

    // One read of both ports, as the game makes once per tick.
    void PollBoth()
    {
        scePadGetState(0, 0);
        scePadGetState(1, 0);
    }

    // One buffer per port, which the library writes the latest block into. They are fixture
    // members so that they outlive the test body and are still valid during the reset in TearDown.
    alignas(64) unsigned char dma0[256] = {};
    alignas(64) unsigned char dma1[256] = {};
};

TEST_F(PadLibrary, PortOpenRefusesBadArguments)
{
    EXPECT_EQ(scePadPortOpen(0, 0, dma0), 0);  // already open
    // The valid range is ports 0 and 1 with slot 0: here the port is one too high, and on the next
    // line the slot is.
    EXPECT_EQ(scePadPortOpen(2, 0, dma0), 0);
    EXPECT_EQ(scePadPortOpen(0, 1, dma0), 0);
    // Port 1 is closed first so that the null buffer is the only reason left to refuse the open
    // that follows.
    EXPECT_EQ(scePadPortClose(1, 0), 1);
    EXPECT_EQ(scePadPortOpen(1, 0, nullptr), 0);
    EXPECT_EQ(scePadGetState(1, 0), PAD_STATE_DISCONNECTED);
}

TEST_F(PadLibrary, FullPadGoesFromDigitalToAnalogWithPressure)
{
    EXPECT_EQ(scePadGetState(0, 0), PAD_STATE_DISCONNECTED);
    PadDev_Attach(0, PAD_KIND_FULL);
    // The first poll after an attach only finds the controller and the second reports it stable,
    // so tests that need a settled pad poll twice.
    EXPECT_EQ(scePadGetState(0, 0), PAD_STATE_FINDPAD);
    EXPECT_EQ(scePadGetState(0, 0), PAD_STATE_STABLE);
    EXPECT_EQ(scePadInfoMode(0, 0, PAD_INFO_MODE_CUR_ID, 0), PAD_ID_DIGITAL);
    // The extended id is nonzero here because this pad has other modes to switch to. A
    // digital-only pad reports 0 for it, while the current id is the same for both.
    EXPECT_EQ(scePadInfoMode(0, 0, PAD_INFO_MODE_CUR_EXID, 0), PAD_ID_DIGITAL);

    PadInput in;
    PadInput_Press(&in, PAD_CROSS, 200);
    PadInput_Press(&in, PAD_START);
    in.lx = 10;
    in.ry = 250;
    PadDev_SetInput(0, in);

    unsigned char block[PAD_DATA_BYTES];
    // The return value is the block's length in bytes: 4 in digital mode, 8 in analog, 20 with
    // pressures and 0 when nothing can be read. The new input shows without another poll.
    ASSERT_EQ(scePadRead(0, 0, block), 4);
    EXPECT_EQ(block[0], 0);
    // The low digit counts the 16-bit words after the two header bytes. 0x41 gives 2 + 1 * 2 = 4
    // bytes, 0x73 gives 2 + 3 * 2 = 8, and 0x79 gives 2 + 9 * 2 = 20.
    EXPECT_EQ(block[1], 0x41);
    // Button bits are active low, with byte 2 as the high half, so the XOR turns them into a mask
    // where 1 means held.
    EXPECT_EQ((block[2] << 8 | block[3]) ^ 0xFFFF, PAD_CROSS | PAD_START);

    // The mode request is accepted, runs until the next poll, and blocks other requests.
    ASSERT_EQ(scePadSetMainMode(0, 0, 1, 3), 1);
    EXPECT_EQ(scePadGetReqState(0, 0), PAD_REQ_BUSY);
    EXPECT_EQ(scePadEnterPressMode(0, 0), 0);
    EXPECT_FALSE(PadDev_IsAnalog(0));
    // This poll completes the request. The port stays stable throughout, so only scePadGetReqState
    // tells that a change was under way.
    EXPECT_EQ(scePadGetState(0, 0), PAD_STATE_STABLE);
    EXPECT_EQ(scePadGetReqState(0, 0), PAD_REQ_COMPLETE);
    EXPECT_EQ(scePadInfoMode(0, 0, PAD_INFO_MODE_CUR_ID, 0), PAD_ID_ANALOG);

    ASSERT_EQ(scePadRead(0, 0, block), 8);
    EXPECT_EQ(block[1], 0x73);
    EXPECT_EQ(block[4], 128);  // right x
    EXPECT_EQ(block[5], 250);  // right y
    EXPECT_EQ(block[6], 10);   // left x
    EXPECT_EQ(block[7], 128);  // left y

    // Index -1 asks for the number of motors instead of the details of one.
    EXPECT_EQ(scePadInfoAct(0, 0, -1, 0), 2);
    EXPECT_EQ(scePadInfoPressMode(0, 0), 1);
    ASSERT_EQ(scePadEnterPressMode(0, 0), 1);
    // Pressure mode is a request like the main mode, so it takes effect only after a poll.
    scePadGetState(0, 0);
    EXPECT_TRUE(PadDev_IsPressureMode(0));
    ASSERT_EQ(scePadRead(0, 0, block), 20);
    EXPECT_EQ(block[1], 0x79);
    // The twelve pressure bytes follow the 8-byte analog block, hence the offset of 8.
    EXPECT_EQ(block[8 + PAD_PRESS_CROSS], 200);
    EXPECT_EQ(block[8 + PAD_PRESS_CIRCLE], 0);
    EXPECT_EQ(dma0[8 + PAD_PRESS_CROSS], 200);  // the port's buffer holds the same block

    const unsigned char motors[6] = {1, 180, 0, 0, 0, 0};
    EXPECT_EQ(scePadSetActDirect(0, 0, motors), 1);
    uint8_t sent[2];
    PadDev_GetMotors(0, sent);
    EXPECT_EQ(sent[0], 1);
    EXPECT_EQ(sent[1], 180);

    // Unplugging loses everything: mode, pressure mode, motors.
    PadDev_Detach(0);
    EXPECT_EQ(scePadGetState(0, 0), PAD_STATE_DISCONNECTED);
    EXPECT_EQ(scePadRead(0, 0, block), 0);
    EXPECT_EQ(scePadInfoMode(0, 0, PAD_INFO_MODE_CUR_ID, 0), 0);
    // Plugging the same kind back in starts from digital mode with the motors at zero, so a game
    // has to make its mode requests again.
    PadDev_Attach(0, PAD_KIND_FULL);
    EXPECT_FALSE(PadDev_IsAnalog(0));
    PadDev_GetMotors(0, sent);
    EXPECT_EQ(sent[1], 0);
}

TEST_F(PadLibrary, DigitalOnlyPadRefusesAnalogFeatures)
{
    PadDev_Attach(1, PAD_KIND_DIGITAL);
    scePadGetState(1, 0);
    EXPECT_EQ(scePadGetState(1, 0), PAD_STATE_STABLE);
    EXPECT_EQ(scePadInfoMode(1, 0, PAD_INFO_MODE_CUR_ID, 0), PAD_ID_DIGITAL);
    EXPECT_EQ(scePadInfoMode(1, 0, PAD_INFO_MODE_CUR_EXID, 0), 0);
    EXPECT_EQ(scePadSetMainMode(1, 0, 1, 3), 0);
    EXPECT_EQ(scePadInfoAct(1, 0, -1, 0), 0);
    EXPECT_EQ(scePadInfoPressMode(1, 0), 0);
    // The four elements left out are zero.
    const unsigned char motors[6] = {1, 255};
    EXPECT_EQ(scePadSetActDirect(1, 0, motors), 0);
}

TEST_F(PadLibrary, AnalogPadWithoutPressureRefusesPressureMode)
{
    PadDev_Attach(0, PAD_KIND_ANALOG);
    scePadGetState(0, 0);
    scePadGetState(0, 0);
    // The motors are reported while the pad is still in digital mode, so the answer depends on the
    // kind of controller and not on its current mode.
    EXPECT_EQ(scePadInfoAct(0, 0, -1, 0), 2);
    EXPECT_EQ(scePadInfoPressMode(0, 0), 0);
    // An unsupported mode is refused at the call with 0. It is not accepted and then failed at the
    // next poll.
    EXPECT_EQ(scePadEnterPressMode(0, 0), 0);
}

TEST_F(PadLibrary, InjectedFaults)
{
    PadDev_Attach(0, PAD_KIND_FULL);
    scePadGetState(0, 0);
    scePadGetState(0, 0);
    // The fault strikes when the request completes, not when it is made: the call still returns 1
    // and the failure appears after the poll. It is used up by one request.
    PadDev_FailNextRequest(0);
    ASSERT_EQ(scePadSetMainMode(0, 0, 1, 3), 1);
    scePadGetState(0, 0);
    EXPECT_EQ(scePadGetReqState(0, 0), PAD_REQ_FAILED);
    EXPECT_FALSE(PadDev_IsAnalog(0));
    ASSERT_EQ(scePadSetMainMode(0, 0, 1, 3), 1);  // the retry succeeds
    scePadGetState(0, 0);
    EXPECT_EQ(scePadGetReqState(0, 0), PAD_REQ_COMPLETE);

    unsigned char block[PAD_DATA_BYTES];
    PadDev_SetReadFails(0, true);
    EXPECT_EQ(scePadRead(0, 0, block), 0);
    PadDev_SetReadFails(0, false);
    // The full 8 bytes come back, so a failed read does not cost the controller its analog mode.
    EXPECT_EQ(scePadRead(0, 0, block), 8);

    // A request still running when the controller is pulled fails.
    ASSERT_EQ(scePadEnterPressMode(0, 0), 1);
    PadDev_Detach(0);
    // No poll comes between the detach and this check, so a caller waiting for the request to end
    // is not left on busy.
    EXPECT_EQ(scePadGetReqState(0, 0), PAD_REQ_FAILED);
}

TEST_F(PadLibrary, EachReadOfBothPortsIsOneTick)
{
    PollBoth();
    // The first round of polls belongs to tick 0, so three rounds end at tick 2.
    EXPECT_EQ(PadDev_GetTick(), 0u);
    PollBoth();
    PollBoth();
    EXPECT_EQ(PadDev_GetTick(), 2u);
    scePadGetState(0, 0);  // only port 0 read: still one poll per port per tick
    scePadGetState(0, 0);
    // Polling a port already polled in the current tick starts the next one, so two reads of port
    // 0 alone take the count from 2 to 4.
    EXPECT_EQ(PadDev_GetTick(), 4u);
}

// ---- Scripts ----

class PadScript : public PadLibrary
{
protected:
    // Reads port `port` as a block after the tick's poll.
    std::vector<unsigned char> Read(int port)
    {
        // Sized for the longest block, then cut to the bytes actually read. A failed read gives an
        // empty vector, so check the size before indexing.
        std::vector<unsigned char> block(PAD_DATA_BYTES);
        int n = scePadRead(port, 0, block.data());
        block.resize(static_cast<size_t>(n));
        return block;
    }
};

TEST_F(PadScript, AppliesEachLineAtItsTick)
{
    std::string error;
    // The text also varies what the parser must tolerate: blank and comment lines, lower-case
    // button names, and a colon with or without spaces around it.
    ASSERT_TRUE(Pad_LoadScriptText("t.txt",
                                   "# a comment line\n"
                                   "\n"
                                   "tick 0: port0 attach\n"
                                   "tick 2: port0 CROSS start lx=0.5 ly=-1   # trailing comment\n"
                                   "tick 3 : port0 circle=0.5 port1 attach=digital SELECT\n"
                                   "tick 4:port1 SELECT\n"
                                   "tick 5: port0 detach port1\n",
                                   &error))
        << error;

    // Bring port 0 to analog pressure mode so the whole block is visible.
    PollBoth();  // tick 0
    EXPECT_TRUE(PadDev_IsAttached(0));
    EXPECT_FALSE(PadDev_IsAttached(1));
    PollBoth();  // tick 1
    // The two mode requests are made a tick apart, because the second would be refused while the
    // first is still running.
    ASSERT_EQ(scePadSetMainMode(0, 0, 1, 3), 1);
    PollBoth();  // tick 2
    ASSERT_EQ(scePadEnterPressMode(0, 0), 1);
    std::vector<unsigned char> b = Read(0);
    // Still 8 bytes, because the pressure request made just above waits for the tick 3 poll.
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ((b[2] << 8 | b[3]) ^ 0xFFFF, PAD_CROSS | PAD_START);
    // Sticks scale by 127 around the centre of 128: 0.5 gives 63.5, rounded to 64, and -1 gives
    // 128 - 127 = 1, not 0.
    EXPECT_EQ(b[6], 192);  // lx 0.5 -> 128 + 64
    EXPECT_EQ(b[7], 1);    // ly -1 -> full up

    PollBoth();  // tick 3: the whole state of port 0 is replaced
    b = Read(0);
    ASSERT_EQ(b.size(), 20u);
    EXPECT_EQ((b[2] << 8 | b[3]) ^ 0xFFFF, PAD_CIRCLE);
    EXPECT_EQ(b[6], 128);
    EXPECT_EQ(b[7], 128);
    // Pressure scales by 255, so 0.5 gives 127.5, rounded to 128.
    EXPECT_EQ(b[8 + PAD_PRESS_CIRCLE], 128);
    EXPECT_TRUE(PadDev_IsAttached(1));
    PollBoth();  // tick 4: port 1 identified
    b = Read(1);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ((b[2] << 8 | b[3]) ^ 0xFFFF, PAD_SELECT);

    PollBoth();  // tick 5
    EXPECT_FALSE(PadDev_IsAttached(0));
    EXPECT_EQ(Read(1).size(), 4u);
    // A port named with nothing after it releases everything but stays attached, so the block is
    // still 4 bytes long.
    EXPECT_EQ((Read(1)[2] << 8 | Read(1)[3]) ^ 0xFFFF, 0);
}

TEST_F(PadScript, MalformedLinesAreReportedWithTheirLineNumber)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Line numbers start at 1 and count blank and comment lines, as the second entry shows. Ticks
    // must strictly increase. Attachment is followed from line to line during the load, so
    // pressing a button on an empty port is an error before any tick runs. NaN has its own entry
    // because it compares false against both limits, so a plain range check could miss it.
    const Case cases[] = {
        {"tick 0: port0 attach\ntick 1: port0 CROS\n", "demo.txt:2: unknown button 'CROS'"},
        {"tick 0: port0 attach\n\n# c\ntick 0: port0\n",
         "demo.txt:4: tick 0 does not come after tick 0"},
        {"tick 0 port0 attach\n", "demo.txt:1: expected ':' after the tick number"},
        {"tock 0: port0 attach\n", "demo.txt:1: expected 'tick N:' at the start of the line"},
        {"tick x: port0 attach\n", "demo.txt:1: bad tick number 'x'"},
        {"tick -1: port0 attach\n", "demo.txt:1: bad tick number '-1'"},
        {"tick 0:\n", "demo.txt:1: expected at least one port after 'tick 0:'"},
        {"tick: port0 attach\n", "demo.txt:1: expected a tick number after 'tick'"},
        {"tick 1 2: port0 attach\n", "demo.txt:1: expected ':' after the tick number"},
        {"tick 0: port0 attach:\n", "demo.txt:1: unknown button 'attach:'"},
        {"tick 0: CROSS\n", "demo.txt:1: expected 'port0' or 'port1' before 'CROSS'"},
        {"tick 0: port2 attach\n", "demo.txt:1: unknown port 'port2' (port0 or port1)"},
        {"tick 0: port0 attach port0\n", "demo.txt:1: port0 given twice"},
        {"tick 0: port0 CROSS\n", "demo.txt:1: port0 has no controller attached"},
        {"tick 0: port0 attach lx=1.5\n",
         "demo.txt:1: stick value 'lx=1.5' is not a number from -1 to 1"},
        {"tick 0: port0 attach ry=\n",
         "demo.txt:1: stick value 'ry=' is not a number from -1 to 1"},
        {"tick 0: port0 attach ly=nan\n",
         "demo.txt:1: stick value 'ly=nan' is not a number from -1 to 1"},
        {"tick 0: port0 attach CROSS=0\n",
         "demo.txt:1: pressure 'CROSS=0' is not a number above 0 and up to 1"},
        {"tick 0: port0 attach CROSS CROSS\n", "demo.txt:1: button 'CROSS' given twice"},
        {"tick 0: port0 attach=wireless\n",
         "demo.txt:1: unknown controller kind 'wireless' (full, analog or digital)"},
        {"tick 0: port0 attach\ntick 1: port0 attach\n", "demo.txt:2: port0 is already attached"},
        {"tick 0: port1 detach\n", "demo.txt:1: port1 has no controller to detach"},
        {"tick 0: port0 attach\ntick 1: port0 detach CROSS\n",
         "demo.txt:2: port0: a detached controller holds nothing"},
        {"tick 0: port0 attach detach\n", "demo.txt:1: port0: attach and detach together"},
        {"tick 99999999999: port0 attach\n", "demo.txt:1: bad tick number '99999999999'"},
    };
    for (const Case& c : cases)
    {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(Pad_LoadScriptText("demo.txt", c.text, &error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST_F(PadScript, FailedLoadKeepsTheScriptThatWasActive)
{
    std::string error;
    ASSERT_TRUE(Pad_LoadScriptText("good", "tick 0: port0 attach CROSS\n", &error));
    EXPECT_FALSE(Pad_LoadScriptText("bad", "tick 0: port0 BOGUS\n", &error));
    PollBoth();
    // Tick 1 has no script line, yet CROSS is still held when the block is read: a state lasts
    // until a later line changes it.
    PollBoth();
    std::vector<unsigned char> b = Read(0);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ((b[2] << 8 | b[3]) ^ 0xFFFF, PAD_CROSS);
}

TEST_F(PadScript, FilesAndTheExampleScript)
{
    std::string error;
    EXPECT_FALSE(Pad_LoadScript("/nonexistent/input.txt", &error));
    // The message carries no line number, since no line was read.
    EXPECT_EQ(error, "/nonexistent/input.txt: cannot open the input script");

    const char* source = std::getenv("GAME_SOURCE_DIR");
    // Must stop the test here, because building a std::string from a null pointer is undefined.
    // The variable has to name the source tree's root.
    ASSERT_NE(source, nullptr);
    std::string demo = std::string(source) + "/tools/input/demo.txt";
    EXPECT_TRUE(Pad_LoadScript(demo.c_str(), &error)) << error;
}

TEST(PadHostKeyboard, KeysBecomeButtonsAndFullStickDeflections)
{
    // The layout of SDL's keyboard state array: one byte per scancode, nonzero while the key is
    // down.
    std::vector<uint8_t> keys(SDL_NUM_SCANCODES, 0);
    keys[SDL_SCANCODE_K] = 1;       // cross
    keys[SDL_SCANCODE_RETURN] = 1;  // start
    keys[SDL_SCANCODE_UP] = 1;
    keys[SDL_SCANCODE_A] = 1;  // left stick left
    keys[SDL_SCANCODE_T] = 1;  // right stick up
    keys[SDL_SCANCODE_G] = 1;  // and down: cancels
    PadInput in;
    PadHost_KeyboardToInput(keys.data(), static_cast<int>(keys.size()), &in);
    EXPECT_EQ(in.buttons, PAD_CROSS | PAD_START | PAD_UP);
    EXPECT_EQ(in.pressure[PAD_PRESS_CROSS], 255);
    // A key gives the full 0 here, where a script's -1 gives 1.
    EXPECT_EQ(in.lx, 0);
    EXPECT_EQ(in.ly, 128);
    EXPECT_EQ(in.rx, 128);
    EXPECT_EQ(in.ry, 128);

    // A short keyboard state array is not read past its end.
    PadInput none;
    // SDL's letter scancodes begin with A at 4, so a length of 4 leaves out each key pressed
    // above.
    PadHost_KeyboardToInput(keys.data(), 4, &none);
    EXPECT_EQ(none.buttons, 0);
}

}  // namespace

namespace
{

// The host's input with no gamepad present: the keyboard's controller is in port 0 while the
// host is enabled, and a script takes precedence over it.
TEST_F(PadLibrary, HostInputPlugsTheKeyboardControllerIntoPortZero)
{
    ASSERT_TRUE(PadHost_Enable());
    // The controller is there as soon as the host is enabled, before any poll.
    EXPECT_TRUE(PadDev_IsAttached(0));
    EXPECT_FALSE(PadDev_IsAttached(1));
    PollBoth();
    PollBoth();
    EXPECT_TRUE(PadDev_IsAttached(0));

    std::string error;
    ASSERT_TRUE(Pad_LoadScriptText("s", "tick 0: port1 attach\ntick 1: port1 detach\n", &error));
    // Two ticks have already passed, yet the script's tick 0 applies at this poll: its ticks count
    // from the load.
    PollBoth();
    EXPECT_TRUE(PadDev_IsAttached(1));
    PollBoth();
    EXPECT_FALSE(PadDev_IsAttached(1));

    PadHost_Disable();
    // Disabling unplugs the controller at once, without waiting for a poll.
    EXPECT_FALSE(PadDev_IsAttached(0));
}

// A key that went down and up between two ticks (a long frame) is held for one tick, not lost.
TEST_F(PadScript, AKeyTappedBetweenTwoTicksIsHeldForOne)
{
    ASSERT_TRUE(PadHost_Enable());
    PollBoth();
    SDL_Event down = {};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_DOWN;
    // The event goes straight to the handler, so SDL's own keyboard state never shows the key as
    // down. The press can reach the next tick only if the handler remembers it.
    PadHost_HandleEvent(down);
    SDL_Event repeat = down;
    // A different key from the first, so a repeat wrongly taken as a tap would add CROSS to the
    // exact mask checked below.
    repeat.key.keysym.scancode = SDL_SCANCODE_K;
    repeat.key.repeat = 1;
    PadHost_HandleEvent(repeat);  // a key's auto-repeat is not a new tap
    PollBoth();
    EXPECT_EQ((Read(0)[2] << 8 | Read(0)[3]) ^ 0xFFFF, PAD_DOWN);
    PollBoth();
    EXPECT_EQ((Read(0)[2] << 8 | Read(0)[3]) ^ 0xFFFF, 0);
    PadHost_Disable();
}

// A virtual-pad script reaches the game through SDL's game-controller reads: buttons, triggers
// and sticks arrive as from a plugged-in gamepad, port1's script drives the second gamepad, and
// unplugging it takes the port away again. The keyboard's controller stays in port 0 throughout.
TEST_F(PadScript, AVirtualPadScriptIsReadThroughTheGamepadPath)
{
    std::string error;
    ASSERT_TRUE(Pad_LoadVirtualPadScriptText("v.txt",
                                             "tick 0: port0 attach\n"
                                             "tick 1: port0 CROSS START R2 lx=1 ry=-1\n"
                                             "tick 2: port0 port1 attach TRIANGLE\n"
                                             "tick 3: port1 detach\n",
                                             &error))
        << error;
    // The virtual script is loaded before the host is enabled, so its gamepad is in place for the
    // first poll.
    ASSERT_TRUE(PadHost_Enable());

    PollBoth();  // tick 0: the gamepad is plugged in, nothing held
    ASSERT_TRUE(PadDev_IsAttached(0));
    EXPECT_EQ((Read(0)[2] << 8 | Read(0)[3]) ^ 0xFFFF, 0);
    ASSERT_EQ(scePadSetMainMode(0, 0, 1, 3), 1);
    PollBoth();  // tick 1
    std::vector<unsigned char> b = Read(0);
    ASSERT_EQ(b.size(), 8u);
    // SDL reports triggers as axes, so R2 has to be turned back into a button bit on the way.
    EXPECT_EQ((b[2] << 8 | b[3]) ^ 0xFFFF, PAD_CROSS | PAD_START | PAD_R2);
    EXPECT_EQ(b[5], 1);    // ry full up
    EXPECT_EQ(b[6], 255);  // lx full right
    EXPECT_FALSE(PadDev_IsAttached(1));

    PollBoth();  // tick 2: port 0 released, the second gamepad in port 1
    EXPECT_EQ((Read(0)[2] << 8 | Read(0)[3]) ^ 0xFFFF, 0);
    ASSERT_TRUE(PadDev_IsAttached(1));
    PollBoth();  // tick 3: unplugged
    EXPECT_FALSE(PadDev_IsAttached(1));
    // Port 1 loses its controller with its gamepad, while port 0 keeps the keyboard's.
    EXPECT_TRUE(PadDev_IsAttached(0));
    PadHost_Disable();
}

}  // namespace
