/*
 * Drives the controller code end to end: input set on the fake pad device passes through the port
 * drivers in sPads into the records of Con_acontroller, where the tests look at levels, edges,
 * stick positions and velocities. Time is counted in reads, since one read polls the drivers once
 * and a freshly plugged pad needs several polls before it delivers input. The device, the drivers
 * and the records are global, so the fixture puts them back to a known state around each test. The
 * dead zone calculation is also tested alone, without a device.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/iop/Iop.h"
#include "platform/pad/Pad.h"
#include "platform/pad/PadDevice.h"
#include "platform/pad/PadScript.h"
#include "src/core/input/Con.h"
#include "src/core/input/KorvaPad.h"

namespace
{

// The controllers run on the fake pad library: tests plug controllers in and set their input
// through PadDev_*, or load a script. The driver starts once per process, as in the program.
class Controllers : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Both resets come before the initialisation, so the module list that
        // InitialisationRunsOnce compares holds just what the initialisation loaded.
        PadDev_Reset();
        Iop_Reset();
        Btn_InitControllers();
    }

    void SetUp() override
    {
        Restart();
    }
    void TearDown() override
    {
        Restart();
    }

    // Back to empty ports, fresh driver state and cleared records (the library stays open).
    static void Restart()
    {
        std::string error;
        // A failed ASSERT leaves only this function; the calling test would carry on with ports
        // and records that were not reset.
        ASSERT_TRUE(Pad_LoadScriptText("none", "", &error));  // no script input
        for (int port = 0; port < 2; port++)
        {
            PadDev_Detach(port);
            PadDev_SetReadFails(port, false);
            // The last argument is the dead zone in raw stick units, the 32 that
            // InitialisationRunsOnce finds again in deadZone.
            KorvaPadInit(&sPads[port], port, 0, 32);
        }
        for (Con_tController& c : Con_acontroller)
        {
            // Clearing the whole record also drops held levels, the last stick positions and
            // remaining vibration ticks, which would otherwise show up as edges or velocity in the
            // next test.
            c = Con_tController{};
            c.iControlMode = BTN_USERTYPE_COMPUTER;
        }
    }

    static void Read(int reads = 1)
    {
        // Each pass is one tick of a sixtieth of a second. Edges and velocities compare
        // neighbouring reads, so the exact number of reads matters to the callers.
        for (int i = 0; i < reads; i++)
            Con_tController::ReadControllers(0, 1.0f / 60.0f);
    }

    static const Con_tInputs& Raw(int i)
    {
        return Con_acontroller[i].inputsNonRemapped;
    }
    static const Con_tInputs& Remapped(int i)
    {
        return Con_acontroller[i].inputsRemapped;
    }
};

// Reads after plugging a full pad in until its port is ready: identify, analog mode, actuator
// alignment, pressure mode, one request completing per poll.
constexpr int kReadsToReady = 10;

TEST_F(Controllers, InitialisationRunsOnce)
{
    const std::vector<std::string> modules = {"cdrom0:\\IOP\\SIO2MAN.IRX",
                                              "cdrom0:\\IOP\\PADMAN.IRX"};
    EXPECT_EQ(Iop_GetState().asModules, modules);
    // Restart left this record at COMPUTER. Changing it by hand gives the second initialisation
    // something to lose: if it set up the records again, HUMAN would be gone.
    Con_acontroller[3].iControlMode = BTN_USERTYPE_HUMAN;
    Btn_InitControllers();
    EXPECT_EQ(Con_acontroller[3].iControlMode, BTN_USERTYPE_HUMAN);
    EXPECT_EQ(sPads[1].port, 1);
    EXPECT_EQ(sPads[1].deadZone, 32);
    const uint8_t align[6] = {0, 1, 255, 255, 255, 255};
    EXPECT_EQ(0, memcmp(sPads[0].act_align, align, 6));
}

TEST_F(Controllers, StartUpReachesReadyAndSurvivesAPulledPad)
{
    struct Step
    {
        // The driver's phase and pad type, and what Btn_ControllerAttached reports. Attached turns
        // 1 at the second read, long before the pad is ready at the tenth.
        int phase, type, attached;
    };
    // After each read following the plug-in.
    const Step steps[kReadsToReady] = {
        {KORVAPAD_PHASE_DETECT, KORVAPAD_TYPE_NONE, 0},  // identifying (state FINDPAD)
        {KORVAPAD_PHASE_DIGITAL, KORVAPAD_TYPE_DIGITAL, 1},
        {KORVAPAD_PHASE_ANALOG_WAIT, KORVAPAD_TYPE_DIGITAL, 1},
        {KORVAPAD_PHASE_DETECT, KORVAPAD_TYPE_ANALOG, 1},  // detect again, now analog
        {KORVAPAD_PHASE_ACT_ALIGN, KORVAPAD_TYPE_ANALOG, 1},
        {KORVAPAD_PHASE_ACT_ALIGN_WAIT, KORVAPAD_TYPE_ANALOG, 1},
        {KORVAPAD_PHASE_PRESS_QUERY, KORVAPAD_TYPE_ANALOG, 1},
        {KORVAPAD_PHASE_PRESS_REQUEST, KORVAPAD_TYPE_ANALOG, 1},
        {KORVAPAD_PHASE_PRESS_WAIT, KORVAPAD_TYPE_ANALOG, 1},
        {KORVAPAD_PHASE_READY, KORVAPAD_TYPE_PRESSURE, 1},
    };
    // The second round expects the same steps again, so it fails if unplugging leaves anything
    // behind in the driver that shortens or changes the start-up.
    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(round == 0 ? "first plug-in" : "plugged in again");
        PadDev_Attach(0, PAD_KIND_FULL);
        PadInput in;
        // Cross is held from the moment of plugging in, so its level can be checked right after
        // the read that makes the port ready.
        PadInput_Press(&in, PAD_CROSS);
        PadDev_SetInput(0, in);
        for (int r = 0; r < kReadsToReady; r++)
        {
            Read();
            EXPECT_EQ(sPads[0].phase, steps[r].phase) << "read " << r + 1;
            EXPECT_EQ(sPads[0].pad_type, steps[r].type) << "read " << r + 1;
            EXPECT_EQ(Btn_ControllerAttached(0), steps[r].attached) << "read " << r + 1;
        }
        EXPECT_TRUE(PadDev_IsAnalog(0));
        EXPECT_TRUE(PadDev_IsPressureMode(0));
        EXPECT_EQ(sPads[0].term_id, 0x79);
        EXPECT_EQ(Raw(0).aiButtonLevel[CON_BUTTON_RDOWN], 1);
        EXPECT_EQ(Btn_ControllerAttached(1), 0);

        // A single read after the pull has to bring the driver back to detection and clear the
        // held button from both the raw and the remapped inputs.
        PadDev_Detach(0);
        Read();
        EXPECT_EQ(Btn_ControllerAttached(0), 0);
        EXPECT_EQ(sPads[0].phase, KORVAPAD_PHASE_DETECT);
        EXPECT_EQ(sPads[0].pad_type, KORVAPAD_TYPE_NONE);
        EXPECT_EQ(Raw(0).aiButtonLevel[CON_BUTTON_RDOWN], 0);
        EXPECT_EQ(Remapped(0).aiButtonLevel[CON_BUTTON_RDOWN], 0);
    }
}

TEST_F(Controllers, FailedRequestsAreRetried)
{
    // The read before which the next request is made to fail: main mode, actuator
    // alignment, pressure mode. Each failure costs two reads (fail seen, request again).
    for (int failBefore : {3, 6, 9})
    {
        SCOPED_TRACE(failBefore);
        // SetUp runs once per test, not once per loop pass, so each case has to empty the port
        // itself to start again from the first read.
        Restart();
        PadDev_Attach(0, PAD_KIND_FULL);
        // The two calls always add up to ten reads, when an undisturbed pad would be ready. For
        // failBefore 3 that is 2 reads, the failure armed, then 8 more. The pad must still be
        // unready there, and ready after two further reads, at the twelfth. Reads 3, 6 and 9 are
        // those that end in a waiting phase in the step table above.
        Read(failBefore - 1);
        PadDev_FailNextRequest(0);
        Read(kReadsToReady + 1 - failBefore);
        EXPECT_NE(sPads[0].phase, KORVAPAD_PHASE_READY);
        Read(2);
        EXPECT_EQ(sPads[0].phase, KORVAPAD_PHASE_READY);
        EXPECT_EQ(sPads[0].pad_type, KORVAPAD_TYPE_PRESSURE);
    }
}

TEST_F(Controllers, DigitalPadIsAttachedButGivesNoInput)
{
    PadDev_Attach(1, PAD_KIND_DIGITAL);
    PadInput in;
    PadInput_Press(&in, PAD_START);
    PadDev_SetInput(1, in);
    Read(5);
    EXPECT_EQ(sPads[1].phase, KORVAPAD_PHASE_READY);
    EXPECT_EQ(sPads[1].pad_type, KORVAPAD_TYPE_DIGITAL);
    // The driver itself sees the button, yet the record stays at zero. Being attached and ready is
    // therefore not enough for input to reach the records; the pad type counts too.
    EXPECT_EQ(sPads[1].currentPadBtn, PAD_START);
    EXPECT_EQ(Btn_ControllerAttached(1), 1);
    EXPECT_EQ(Con_AnyButtonIsDown(1), 0);
    EXPECT_EQ(Raw(1).aiButtonLevel[CON_BUTTON_START], 0);
    EXPECT_EQ(Raw(1).aiButtonEdgeDown[CON_BUTTON_START], 0);
}

TEST_F(Controllers, ScriptedLevelsEdgesSticksAndRemap)
{
    std::string error;
    // Script tick k is read k + 1; the pad is ready after read 10.
    ASSERT_TRUE(Pad_LoadScriptText("t",
                                   "tick 0:  port0 attach\n"
                                   "tick 12: port0 CROSS lx=0.5 ry=0.15748\n"
                                   "tick 13: port0 CROSS L2 START lx=1 ly=-1\n"
                                   "tick 14: port0\n",
                                   &error))
        << error;
    // Thirteen reads end exactly on tick 12, the first tick with input, so edges and velocity are
    // measured against a pad at rest.
    Read(13);
    // Cross went down; the left stick is half right (raw 64); the right stick's raw 20 is
    // inside the driver's dead zone of 32.
    EXPECT_EQ(Raw(0).aiButtonLevel[CON_BUTTON_RDOWN], 1);
    // Levels tell what is held now, edges what changed since the read before.
    EXPECT_EQ(Raw(0).aiButtonEdgeDown[CON_BUTTON_RDOWN], 1);
    EXPECT_EQ(Raw(0).aiButtonEdgeUp[CON_BUTTON_RDOWN], 0);
    EXPECT_NEAR(Raw(0).afAnalogPosition[CON_AXIS_LEFT_X], 0.470588f, 1e-5f);
    EXPECT_EQ(Raw(0).afAnalogPosition[CON_AXIS_LEFT_Y], 0.0f);
    EXPECT_EQ(Raw(0).afAnalogPosition[CON_AXIS_RIGHT_Y], 0.0f);
    // Velocity is the change in position since the last read, not a rate per second: here 0.470588
    // - 0, at the next read 1 - 0.470588.
    EXPECT_NEAR(Raw(0).afAnalogVelocity[CON_AXIS_LEFT_X], 0.470588f, 1e-5f);
    EXPECT_EQ(Con_NonRemappedButtonIsPressed(0, CON_BUTTON_RDOWN), 1);
    EXPECT_EQ(Con_AnyButtonIsDown(0), 1);

    Read();  // held: level without edge; L2 is the black button
    EXPECT_EQ(Raw(0).aiButtonLevel[CON_BUTTON_RDOWN], 1);
    EXPECT_EQ(Raw(0).aiButtonEdgeDown[CON_BUTTON_RDOWN], 0);
    EXPECT_EQ(Raw(0).aiButtonEdgeDown[CON_BUTTON_BLACK], 1);
    EXPECT_EQ(Raw(0).aiButtonEdgeDown[CON_BUTTON_START], 1);
    EXPECT_EQ(Raw(0).aiButtonLevel[CON_BUTTON_LTRIG2], 0);
    EXPECT_FLOAT_EQ(Raw(0).afAnalogPosition[CON_AXIS_LEFT_X], 1.0f);
    EXPECT_FLOAT_EQ(Raw(0).afAnalogPosition[CON_AXIS_LEFT_Y], -1.0f);  // raw -127: fully up
    EXPECT_NEAR(Raw(0).afAnalogVelocity[CON_AXIS_LEFT_X], 1.0f - 0.470588f, 1e-5f);
    // IsDown follows the level and IsPressed the edge, so a button held for a second read is down
    // but no longer pressed.
    EXPECT_EQ(Con_NonRemappedButtonIsDown(0, CON_BUTTON_RDOWN), 1);
    EXPECT_EQ(Con_NonRemappedButtonIsPressed(0, CON_BUTTON_RDOWN), 0);

    Read();  // all released
    EXPECT_EQ(Raw(0).aiButtonLevel[CON_BUTTON_RDOWN], 0);
    EXPECT_EQ(Raw(0).aiButtonEdgeUp[CON_BUTTON_RDOWN], 1);
    EXPECT_EQ(Raw(0).aiButtonEdgeUp[CON_BUTTON_BLACK], 1);
    EXPECT_EQ(Raw(0).afAnalogPosition[CON_AXIS_LEFT_X], 0.0f);
    // The stick springs back from -1 to 0, so the velocity is 0 - (-1) = 1, although the position
    // is already zero.
    EXPECT_FLOAT_EQ(Raw(0).afAnalogVelocity[CON_AXIS_LEFT_Y], 1.0f);
    EXPECT_EQ(Con_AnyButtonIsDown(0), 0);

    Read();  // the release edge lasts one tick
    EXPECT_EQ(Raw(0).aiButtonEdgeUp[CON_BUTTON_RDOWN], 0);
    // No remapping is set up, so the two blocks must agree byte for byte, not just in the fields
    // checked above.
    EXPECT_EQ(memcmp(&Raw(0), &Remapped(0), sizeof(Con_tInputs)), 0);
}

TEST_F(Controllers, RemappedInputsFollowTheRawOnes)
{
    PadDev_Attach(0, PAD_KIND_FULL);
    Read(kReadsToReady);
    PadInput in;
    PadInput_Press(&in, PAD_SQUARE);
    PadInput_Press(&in, PAD_R1);
    PadInput_Press(&in, PAD_L3);
    in.rx = 255;
    PadDev_SetInput(0, in);
    // Exactly one read: the down edge checked below lasts a single tick, and a second read would
    // clear it.
    Read();
    EXPECT_EQ(Remapped(0).aiButtonLevel[CON_BUTTON_RLEFT], 1);
    EXPECT_EQ(Remapped(0).aiButtonLevel[CON_BUTTON_RTRIG1], 1);
    EXPECT_EQ(Remapped(0).aiButtonLevel[CON_BUTTON_LTHUMB], 1);
    EXPECT_EQ(Remapped(0).aiButtonEdgeDown[CON_BUTTON_RLEFT], 1);
    EXPECT_FLOAT_EQ(Remapped(0).afAnalogPosition[CON_AXIS_RIGHT_X], 1.0f);
    EXPECT_EQ(memcmp(&Raw(0), &Remapped(0), sizeof(Con_tInputs)), 0);
}

// The expected values fit a zone of d * (d / m)^2, where d is the dead zone passed in and m the
// larger of the two deflections, with each axis then rescaled as (v - zone) / (1 - zone). For the
// first case d is 32/127 and m is 64/127, so the zone is 8/127 and the result (64 - 8) / (127 - 8)
// = 0.470588. At full deflection the rescaling gives 1 again, and with both axes below d the
// result is zero.
TEST(ControllerDeadZone, ShrinksAsTheStickMovesOut)
{
    struct Case
    {
        float x, y, outX, outY;
    };
    const Case cases[] = {
        {64.0f / 127.0f, 0.0f, 0.470588f, 0.0f},    // half right
        {-64.0f / 127.0f, 0.0f, -0.470588f, 0.0f},  // half left: symmetric
        {0.2f, 0.1f, 0.0f, 0.0f},                   // inside the zone
        {0.25f, 0.26f, 0.017499f, 0.030599f},       // the other axis shrinks the zone
        {0.3f, 0.3f, 0.148683f, 0.148683f},
        {1.0f, 0.05f, 1.0f, 0.034556f},
        {1.0f, -1.0f, 1.0f, -1.0f},  // full deflection stays full
    };
    for (const Case& c : cases)
    {
        float x = c.x, y = c.y;
        // 0.2519685 is 32/127, the driver's raw dead zone on the scale where full deflection is 1.
        Con_ApplyJoystickDeadZone(&x, &y, 0.2519685f);
        EXPECT_NEAR(x, c.outX, 2e-6f) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.outY, 2e-6f) << c.x << "," << c.y;
    }
}

TEST_F(Controllers, VibrationRunsForItsDurationInReads)
{
    PadDev_Attach(0, PAD_KIND_FULL);
    Read(kReadsToReady);
    uint8_t motors[2];

    // The motors start with the call itself, before any read. The first motor is only on or off,
    // so 5.0 becomes 1, while the second takes a strength from 0 to 255.
    EXPECT_EQ(Btn_VibeControllerWithIntensity(0, 5.0f, 0.35f, 30), 1);
    PadDev_GetMotors(0, motors);
    EXPECT_EQ(motors[0], 1);
    EXPECT_EQ(motors[1], 89);  // trunc(255 x 0.35)
    // A duration of 30 keeps the motors running after 29 reads, and the 30th stops them. ASSERT
    // ends the test at the first wrong read instead of repeating the failure for the rest.
    for (int r = 1; r <= 29; r++)
    {
        Read();
        PadDev_GetMotors(0, motors);
        ASSERT_EQ(motors[1], 89) << "read " << r;
    }
    Read();
    PadDev_GetMotors(0, motors);
    EXPECT_EQ(motors[0], 0);
    EXPECT_EQ(motors[1], 0);
    EXPECT_EQ(Con_acontroller[0].iVibrationTicksRemaining, 0);

    // Out-of-range intensities stay inside the motor's byte; duration 0 lasts until the next read.
    Btn_VibeControllerWithIntensity(0, 0.0f, 1.5f, 0);
    PadDev_GetMotors(0, motors);
    EXPECT_EQ(motors[0], 0);
    // 1.5 x 255 is 382, which would wrap to 126 in a byte; the strength has to be held at 255
    // instead.
    EXPECT_EQ(motors[1], 255);
    Read();
    PadDev_GetMotors(0, motors);
    EXPECT_EQ(motors[1], 0);

    // Records without a port, and the empty stub.
    EXPECT_EQ(Btn_VibeControllerWithIntensity(3, 1.0f, 1.0f, 10), 1);
    // The call still returns 1 for a record without a port, but no ticks are stored, so the return
    // value does not prove that a motor runs.
    EXPECT_EQ(Con_acontroller[3].iVibrationTicksRemaining, 0);
    EXPECT_EQ(Btn_VibeController(0), 1);
}

TEST_F(Controllers, SecondPortIsIndependentAndFindable)
{
    PadDev_Attach(0, PAD_KIND_FULL);
    PadInput in;
    PadInput_Press(&in, PAD_TRIANGLE);
    PadDev_SetInput(0, in);
    Read(kReadsToReady);
    // The search returns the index of the first attached record from the first argument on, or the
    // second argument itself when there is none. A caller must compare against that bound before
    // using the result as an index.
    EXPECT_EQ(Btn_FindAttachedController(0, 4), 0);
    EXPECT_EQ(Btn_FindAttachedController(1, 5), 5);

    // Plugging a pad into port 1 clears record 1, not record 0.
    PadDev_Attach(1, PAD_KIND_FULL);
    // Two reads are enough for the pad to count as attached but not to make it ready, so record 1
    // has no input yet while Triangle stays held in record 0.
    Read(2);
    EXPECT_EQ(Btn_ControllerAttached(1), 1);
    EXPECT_EQ(Raw(0).aiButtonLevel[CON_BUTTON_RUP], 1);
    EXPECT_EQ(Remapped(0).aiButtonLevel[CON_BUTTON_RUP], 1);
    EXPECT_EQ(Con_AnyButtonIsDown(1), 0);
    EXPECT_EQ(Btn_FindAttachedController(1, 5), 1);
    // A negative start must not index in front of the records; the search finds record 0 as if it
    // had begun there.
    EXPECT_EQ(Btn_FindAttachedController(-3, 5), 0);

    PadDev_Detach(0);
    Read();
    EXPECT_EQ(Btn_FindAttachedController(0, 4), 1);
    EXPECT_EQ(Btn_FindAttachedController(2, 4), 4);  // records 2 and 3 have no port

    for (int bad : {-1, 6, 100})
    {
        EXPECT_EQ(Btn_ControllerAttached(bad), 0);
        EXPECT_EQ(Con_AnyButtonIsDown(bad), 0);
        EXPECT_EQ(Con_NonRemappedButtonIsDown(bad, CON_BUTTON_START), 0);
    }
    // CON_BUTTONS is not a button itself: asking for its state gives 0 and asking for its name
    // gives "?".
    EXPECT_EQ(Con_NonRemappedButtonIsDown(0, CON_BUTTONS), 0);
    EXPECT_EQ(Con_ControllerWasInserted(), 0);
    EXPECT_STREQ(Con_GetButtonName(CON_BUTTON_RDOWN), "CON_BUTTON_RDOWN");
    EXPECT_STREQ(Con_GetButtonName(CON_BUTTON_RTHUMB), "CON_BUTTON_RTHUMB");
    EXPECT_STREQ(Con_GetButtonName(CON_BUTTONS), "?");
}

TEST_F(Controllers, FailedReadGivesNoInputButKeepsTheRecordAttached)
{
    PadDev_Attach(0, PAD_KIND_FULL);
    PadInput in;
    PadInput_Press(&in, PAD_CIRCLE);
    PadDev_SetInput(0, in);
    Read(kReadsToReady);
    // The pad stays plugged in with Circle held and only the reading fails. The level must drop,
    // so that no stale button remains held, while the attached state is kept, unlike after a
    // detach.
    PadDev_SetReadFails(0, true);
    Read();
    EXPECT_EQ(Btn_ControllerAttached(0), 1);
    EXPECT_EQ(Raw(0).aiButtonLevel[CON_BUTTON_RRIGHT], 0);
}

}  // namespace
