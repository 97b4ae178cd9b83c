// The cut-scene player and interpreter on small scripts of their own: the queue, a scene's start,
// steps and hand-back with their events, skipping, the camera's and the ball's interpolation, and
// streams that end too early. No game is loaded: scene characters are empty unless a test gives
// one.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/anim/Char.h"
#include "src/anim/MotionEnums.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/util/Event.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Ump.h"
#include "src/render/Camera.h"
#include "src/replay/CutScene.h"
#include "src/replay/CutSceneInternal.h"
#include "src/replay/CutScripts.h"
#include "src/shell/ShellGame.h"
#include "tests/core/util/HeapFixture.h"

namespace
{

// Scripts mix opcodes and arguments in one stream of words. Opcodes sit at a fixed base, so small
// numbers such as 17 or -1 can never be taken for one by accident.
int32_t Op(int n)
{
    return CUT_OPCODE_BASE + n;
}

// Fractions travel in a script as 16.16 fixed point: 0.5 becomes 32768 and -40 becomes -2621440.
// Rounding to nearest instead of truncating keeps the error within half a step, so 0.3 becomes
// 19661 rather than 19660.
int32_t Fx(float f)
{
    return static_cast<int32_t>(std::lround(f * 65536.0f));
}

// Log of scene events in order of arrival. It is global because the event callback is a plain
// function with no access to the fixture. UpdatesUntilHandBack reads it too, so a test may clear
// it between scenes but not during one.
std::vector<std::string> g_events;

// Turns each event into a short word for the log. Whatever is neither a start nor an end is logged
// as "early", which holds only because SetUp subscribes to exactly three types.
int RecordEvent(Event_structEvent* pevent)
{
    const char* name = pevent->nID == EVENT_TYPE_CutSceneStart ? "start"
                       : pevent->nID == EVENT_TYPE_CutSceneEnd ? "end"
                                                               : "early";
    std::string line = name;
    if (pevent->nID == EVENT_TYPE_CutSceneStart)
    {
        // The first parameter is the scene's id, so scene 600 logs "start 600".
        line += " " + std::to_string(pevent->anParameter[0]);
        // A return to the game asked for before a scene starts would show here.
        if (AppDir_appdir.GetRequestedMode() == APPDIR_MODE_GAME)
        {
            line += " (game)";
        }
    }
    g_events.push_back(line);
    return 1;
}

// The player works on global state, so the fixture resets it on both sides of every test. Several
// globals point into the fixture while a test runs: the options, the pending scene and the script
// words.
class CutSceneTest : public ActiveHeapTest
{
protected:
    void SetUp() override
    {
        ActiveHeapTest::SetUp();
        Event_Init();
        // A fresh application director has no mode requested, which lets a test tell "nothing was
        // asked for" from a request left by the test before.
        AppDir_appdir = AppDir_cAppDir();
        for (Player_tPlayer*& pplayer : Player_applayer)
        {
            pplayer = nullptr;
        }
        Game_game.poptions = &m_options;
        Game_game.psettings = nullptr;
        Preg_ShellGameSettings.iAwayCntlrPort = 4;
        Preg_ShellGameSettings.iHomeCntlrPort = 5;
        Preg_ShellGameSettings.nGameType = 2;
        // The default is a person on pad 0 for the home side against the computer.
        SetControls(0, 4);
        ClearPads();
        CutScene_Init(&Cut_cutscene);
        g_events.clear();
        // The list is passed without a count, so the zero entry at the end closes it and must stay
        // last.
        static const Event_enumType types[] = {EVENT_TYPE_CutSceneStart, EVENT_TYPE_CutSceneEnd,
                                               EVENT_TYPE_CutSceneEndEarly,
                                               static_cast<Event_enumType>(0)};
        Event_Subscribe(&m_subscriber, "test", RecordEvent, types);
    }
    void TearDown() override
    {
        // The subscriber record is a member and dies with the fixture, so the event system is
        // started afresh before that happens.
        Event_Init();
        ClearPads();
        Game_game.poptions = nullptr;
        // The scene record may still point at m_pending and m_script, so it is wiped before they
        // are destroyed.
        Cut_cutscene = Cut_tCutScene{};
        Cut_pendingPosition = 0;
        // Tests put the addresses of their own local players into these slots, and those are gone
        // by now.
        for (Player_tPlayer*& pplayer : Player_applayer)
        {
            pplayer = nullptr;
        }
        ActiveHeapTest::TearDown();
    }
    void SetControls(int iHome, int iAway)
    {
        // Without game settings the home side's options come first.
        m_options.auseroptions[0].iControl = iHome;
        m_options.auseroptions[1].iControl = iAway;
    }
    static void ClearPads()
    {
        for (Con_tController& controller : Con_acontroller)
        {
            controller.inputsNonRemapped = Con_tInputs{};
            controller.inputsRemapped = Con_tInputs{};
        }
    }
    // Makes the script the next scene and starts it.
    void StartScript(const std::vector<int32_t>& words)
    {
        // The words are copied into a member because the scene goes on reading them in later
        // updates, long after a caller's temporary list has been destroyed.
        m_script = words;
        m_pending = Cut_tPending{};
        m_pending.ps32Script = m_script.data();
        // The length counts words, not bytes.
        m_pending.s32Words = static_cast<int32_t>(m_script.size());
        // Scripts started here run under id 1, which is why tests expect "start 1" in the log.
        m_pending.eCutScene = 1;
        // Setting the pending scene directly bypasses the queue and the table of built-in scripts.
        Cut_cutscene.ppending = &m_pending;
        // A fatal assertion in a helper leaves only the helper; the calling test still runs on.
        ASSERT_EQ(CutScene_Start(), 1);
    }
    // Mode updates until the scene hands back (at most iLimit); answers how many it took.
    static int UpdatesUntilHandBack(int iLimit = 5000)
    {
        for (int i = 1; i <= iLimit; ++i)
        {
            const size_t nBefore = g_events.size();
            // The frame number begins at 1 on every call, even if the test has already made
            // updates of its own.
            CutScene_UpdateCutScene(static_cast<uint32_t>(i), 1.0f / 60.0f);
            for (size_t e = nBefore; e < g_events.size(); ++e)
            {
                // Searching backwards from position 0 can match only at the start of the line, so
                // this is a prefix test; "early" and "start 1" do not pass it.
                if (g_events[e].rfind("end", 0) == 0 && Cut_cutscene.ppending == nullptr)
                {
                    return i;
                }
            }
        }
        return -1;
    }
    // Runs a bare interpreter record over the script to its first wait.
    Cut_tCutScene Interpret(const std::vector<int32_t>& words)
    {
        m_script = words;
        Cut_tCutScene scene = {};
        scene.ps32Script = scene.ps32ScriptPos = m_script.data();
        // The end is one past the last word, so reading must stop when the position reaches it.
        scene.ps32ScriptEnd = m_script.data() + m_script.size();
        // This one call also reads ahead to the key behind the first wait, so the tests can
        // interpolate straight away.
        _CutScene_ProcessScript(&scene);
        return scene;
    }

    Game_tOptions m_options{};
    Event_tSubscriberData m_subscriber{};
    std::vector<int32_t> m_script;
    Cut_tPending m_pending{};
};

// Only the id is filled in. The queue looks up the script for it, as the first queue test checks
// against the table.
Cut_tPending Entry(int16_t id)
{
    Cut_tPending entry = {};
    entry.eCutScene = id;
    return entry;
}

void ExpectNear(const Vector3_tVector& v, float x, float y, float z)
{
    EXPECT_NEAR(v.fX, x, 1e-3f);
    EXPECT_NEAR(v.fY, y, 1e-3f);
    EXPECT_NEAR(v.fZ, z, 1e-3f);
}

}  // namespace

TEST_F(CutSceneTest, QueueKeepsEightInArrivalOrderAndRefusesTheNinthAndIdMinusOne)
{
    for (int16_t id = 0; id < 8; ++id)
    {
        Cut_tPending entry = Entry(static_cast<int16_t>(100 + id));
        // Success is answered with the caller's own pointer and refusal with null.
        EXPECT_EQ(_QueueCutScene(&entry), &entry);
    }
    Cut_tPending ninth = Entry(5);
    EXPECT_EQ(_QueueCutScene(&ninth), nullptr);
    // The position is both the number of entries and the next free index, so 8 means full, with
    // the newest entry at index 7.
    EXPECT_EQ(Cut_pendingPosition, 8);
    EXPECT_EQ(Cut_pendingCutscene[7].eCutScene, 107);
    Cut_tPending storage = {};
    ASSERT_EQ(_getNextCutScene(&storage), &storage);
    EXPECT_EQ(storage.eCutScene, 100);
    EXPECT_EQ(storage.ps32Script, Cut_ascripts[100].ps32Words);
    EXPECT_EQ(storage.s32Words, Cut_ascripts[100].s32Words);
    // Taking the oldest entry moves the others down by one: 101 is now at index 0 and the count
    // falls to 7.
    EXPECT_EQ(Cut_pendingCutscene[0].eCutScene, 101);
    EXPECT_EQ(Cut_pendingPosition, 7);

    // Resetting the count is enough to empty the queue; the old entries stay in the array but are
    // no longer reached.
    Cut_pendingPosition = 0;
    Cut_tPending none = Entry(CUT_SCRIPT_kNull);
    EXPECT_EQ(_QueueCutScene(&none), nullptr);
    EXPECT_EQ(Cut_pendingPosition, 0);
    // An id without a script is queued without one.
    Cut_tPending unknown = Entry(600);
    EXPECT_EQ(_QueueCutScene(&unknown), &unknown);
    EXPECT_EQ(Cut_pendingCutscene[0].ps32Script, nullptr);
    EXPECT_EQ(_getNextCutScene(&storage), &storage);
    // The one entry was taken by the call before, so the queue is empty and answers null.
    EXPECT_EQ(_getNextCutScene(&storage), nullptr);
}

TEST_F(CutSceneTest, StartWithNothingPendingRequestsNoMode)
{
    EXPECT_EQ(CutScene_Start(), 0);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_NULL);
}

TEST_F(CutSceneTest, ThreeQueuedScenesPlayInARowWithAnEndAfterEach)
{
    for (int16_t id : {0, 1, 2})
    {
        Cut_tPending entry = Entry(id);
        _QueueCutScene(&entry);
        // Called after each entry, because _QueueCutScene by itself only stores it in the array,
        // while a start works from the pending scene.
        CutScene_QueNewScene();
    }
    ASSERT_EQ(CutScene_Start(), 1);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_CUTSCENE);
    // Three unwritten scenes of 90 frames each, then the game.
    EXPECT_GT(UpdatesUntilHandBack(), 3 * 90);
    // None of the starts carries the "(game)" mark: the return to the game must not be requested
    // between two scenes, only after the last.
    const std::vector<std::string> expected = {"start 0", "end",     "start 1",
                                               "end",     "start 2", "end"};
    EXPECT_EQ(g_events, expected);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_GAME);
    EXPECT_EQ(Cut_cutscene.eCurrentScene, CUT_SCRIPT_kNull);
    EXPECT_EQ(Cut_cutscene.iReturnGame, 1);
}

TEST_F(CutSceneTest, AScriptPlaysItsWaitsAndEndsAtTheEndOpcode)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> script;
        int iUpdates;
    };
    // A wait of n frames is over in update n + 1, as the frame counter starts at 0: a wait of 5
    // gives 6 updates. A later wait directly before the end opcode adds nothing, so the 40 frames
    // of the third case do not count. With opcode 0x18 in between it is played: 3 + 4 + 1 = 8 in
    // the last case.
    const Case cases[] = {
        {"class and end only", {Op(0x00), 0, Op(0x19)}, 1},
        {"a first wait before the end is played", {Op(0x00), 0, Op(0x0B), 5, Op(0x19)}, 6},
        {"a later wait before the end is not",
         {Op(0x00), 0, Op(0x0B), 5, Op(0x0A), Fx(0.5f), Op(0x0B), 40, Op(0x19)},
         6},
        {"words that are no opcodes are skipped",
         {Op(0x00), 0, 17, Op(0x0B), 3, -1, Op(0x0B), 4, Op(0x18), Op(0x19)},
         8},
    };
    for (const Case& c : cases)
    {
        g_events.clear();
        StartScript(c.script);
        EXPECT_EQ(UpdatesUntilHandBack(), c.iUpdates) << c.what;
        EXPECT_EQ(g_events.back(), "end") << c.what;
        // Starting a scene requests the cut-scene mode, so finding the game mode here comes from
        // this case's own hand-back and not from the one before.
        EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_GAME) << c.what;
    }
}

// A single update has to pass the empty wait and settle in the 10-frame one, moving from 0.3 to
// 0.2. Had the empty wait used up an update, the current and next fields of view would still be
// 0.5 and 0.3.
TEST_F(CutSceneTest, AZeroFrameFirstWaitRunsOnWithinTheStartingUpdate)
{
    StartScript({Op(0x00), 0, Op(0x0A), Fx(0.5f), Op(0x0B), 0, Op(0x0A), Fx(0.3f), Op(0x0B), 10,
                 Op(0x0A), Fx(0.2f), Op(0x0B), 10, Op(0x19)});
    CutScene_UpdateCutScene(1, 1.0f / 60.0f);
    EXPECT_EQ(Cut_cutscene.s32StartFrame, 0);
    EXPECT_EQ(Cut_cutscene.s32EndFrame, 10);
    EXPECT_NEAR(Cut_cutscene.fCurrentFieldOfView, 0.3f, 1e-4f);
    EXPECT_NEAR(Cut_cutscene.fNextFieldOfView, 0.2f, 1e-4f);
    EXPECT_EQ(Cut_cutscene.s32CutSceneFrame, 1);
    EXPECT_EQ(Cut_cutscene.bIsActive, 1);
}

TEST_F(CutSceneTest, PadsThatSkipAScene)
{
    struct Case
    {
        int iHome, iAway;  // controls of the sides: 0..3 pads, 5 and 4 the computer
        int iPad;
        int iButton;
        bool bSkips;
    };
    // A pad playing for a side can skip, and an idle pad 1 cannot while pad 0 is in use. With both
    // sides on the computer, pads that belong to nobody can skip as well, here 3 and 4. Of the
    // buttons, start and right-down work and left-down does not.
    const Case cases[] = {
        {0, 4, 0, CON_BUTTON_START, true},  {0, 4, 0, CON_BUTTON_RDOWN, true},
        {0, 4, 1, CON_BUTTON_START, false}, {5, 4, 3, CON_BUTTON_START, true},
        {5, 4, 4, CON_BUTTON_RDOWN, true},  {0, 1, 1, CON_BUTTON_START, true},
        {0, 4, 0, CON_BUTTON_LDOWN, false},
    };
    for (const Case& c : cases)
    {
        SetControls(c.iHome, c.iAway);
        g_events.clear();
        StartScript({Op(0x00), 0, Op(0x0B), 100, Op(0x0B), 100, Op(0x19)});
        // The first update gets the scene going, so the press arrives while it is playing.
        CutScene_UpdateCutScene(1, 1.0f / 60.0f);
        // Only the raw inputs are set, and only as a fresh press; the remapped ones stay clear.
        Con_acontroller[c.iPad].inputsNonRemapped.aiButtonEdgeDown[c.iButton] = 1;
        CutScene_UpdateCutScene(2, 1.0f / 60.0f);
        // Nothing else resets the press, and left in place it would reach the following updates
        // and cases.
        ClearPads();
        const std::vector<std::string> skipped = {"start 1", "early", "end"};
        const std::vector<std::string> playing = {"start 1"};
        EXPECT_EQ(g_events, c.bSkips ? skipped : playing)
            << "pad " << c.iPad << " button " << c.iButton;
        // Let a scene still playing run out before the next case.
        UpdatesUntilHandBack();
    }
}

// Id 600 has no script, yet the full protocol is kept: the start is published, then the early end,
// then the end, so a listener waiting for the end is not left hanging.
TEST_F(CutSceneTest, AScriptWithoutAScriptEndsEarlyInItsFirstUpdate)
{
    Cut_tPending entry = Entry(600);
    _QueueCutScene(&entry);
    CutScene_QueNewScene();
    ASSERT_EQ(CutScene_Start(), 1);
    EXPECT_EQ(UpdatesUntilHandBack(), 1);
    const std::vector<std::string> expected = {"start 600", "early", "end"};
    EXPECT_EQ(g_events, expected);
}

// Opcodes 0x07, 0x08 and 0x09 give heading and elevation in radians and a distance. Heading turns
// from x towards y and elevation lifts towards z: a heading of a quarter turn at 10 ft gives (0,
// 10, 0), and an elevation of a quarter turn at 5 ft gives (0, 0, 5).
TEST_F(CutSceneTest, PolarFromPointsAboutTheLookAtPoint)
{
    struct Case
    {
        float h, e, d;
        float x, y, z;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f},
        {1.5707964f, 0.0f, 10.0f, 0.0f, 10.0f, 0.0f},
        {0.0f, 1.5707964f, 5.0f, 0.0f, 0.0f, 5.0f},
        {3.1415927f, 0.0f, 2.0f, -2.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        Cut_tCutScene scene =
            Interpret({Op(0x00), 0, Op(0x05), 0, 0, 0, Op(0x07), Fx(c.h), Op(0x08), Fx(c.e),
                       Op(0x09), Fx(c.d), Op(0x0B), 0, Op(0x19)});
        _InterpolateCamera(&scene);
        ExpectNear(CutScene_GetCamera()->vectorFrom, c.x, c.y, c.z);
    }
}

TEST_F(CutSceneTest, CameraMovesLinearlyThroughAWaitToTheNextKey)
{
    // Keys (A, P) before a 60-frame wait and (B, Q) after it.
    Cut_tCutScene scene =
        Interpret({Op(0x00), 0,        Op(0x05), Fx(0),    Fx(0),    Fx(0),    Op(0x06),
                   Fx(-40),  Fx(0),    Fx(10),   Op(0x0A), Fx(0.5f), Op(0x0B), 60,
                   Op(0x05), Fx(10),   Fx(20),   Fx(4),    Op(0x06), Fx(0),    Fx(-60),
                   Fx(30),   Op(0x0A), Fx(0.3f), Op(0x0B), 30,       Op(0x18), Op(0x19)});
    const Camera_tCamera* pcam = CutScene_GetCamera();
    // Frame 30 of 60 is half way, so each value is the mean of its two keys: the look-at point
    // between (0, 0, 0) and (10, 20, 4) is (5, 10, 2), and the field of view between 0.5 and 0.3
    // is 0.4.
    scene.s32CutSceneFrame = 30;
    _InterpolateCamera(&scene);
    ExpectNear(pcam->vectorAt, 5.0f, 10.0f, 2.0f);
    ExpectNear(pcam->vectorFrom, -20.0f, -30.0f, 20.0f);
    EXPECT_NEAR(pcam->angleFieldOfView, 0.4f, 1e-5f);
    scene.s32CutSceneFrame = 60;
    // The wait is over at frame 60, and processing again makes the second key the current one.
    EXPECT_EQ(_CutScene_ProcessScript(&scene), 1);
    // No key follows the second wait, which runs from frame 60 to 90, so the camera has to hold
    // still throughout.
    for (int32_t frame : {60, 75, 90})
    {
        scene.s32CutSceneFrame = frame;
        _InterpolateCamera(&scene);
        ExpectNear(pcam->vectorAt, 10.0f, 20.0f, 4.0f);
        ExpectNear(pcam->vectorFrom, 0.0f, -60.0f, 30.0f);
        EXPECT_NEAR(pcam->angleFieldOfView, 0.3f, 1e-5f);
    }
}

TEST_F(CutSceneTest, MixedKeyKindsTurnThePolarOneIntoAVector)
{
    // A vector from point now, a polar one (10 ft east of B) after the wait.
    Cut_tCutScene scene =
        Interpret({Op(0x00), 0,        Op(0x05), 0,        0,        0,  Op(0x06), Fx(-20),  Fx(0),
                   Fx(0),    Op(0x0B), 10,       Op(0x05), Fx(20),   0,  0,        Op(0x07), 0,
                   Op(0x08), 0,        Op(0x09), Fx(10),   Op(0x0B), 10, Op(0x19)});
    // The polar key resolves to its look-at point (20, 0, 0) plus 10 ft along x, which is (30, 0,
    // 0). Half way from (-20, 0, 0) to there is x = 5. Both keys must be vectors before they can
    // be blended.
    scene.s32CutSceneFrame = 5;
    _InterpolateCamera(&scene);
    EXPECT_EQ(scene.bCurrentIsVector, 1);
    EXPECT_EQ(scene.bNextIsVector, 1);
    ExpectNear(scene.v3NextFrom, 30.0f, 0.0f, 0.0f);
    ExpectNear(CutScene_GetCamera()->vectorFrom, 5.0f, 0.0f, 0.0f);
}

TEST_F(CutSceneTest, ThrownBallRisesToItsPeakSevenTenthsThrough)
{
    const Vector3_tVector from = {0.0f, 0.0f, 5.0f};
    const Vector3_tVector to = {80.0f, 0.0f, 5.0f};
    struct Case
    {
        int32_t frame, frames;
        float x, z;
    };
    // The ground path is linear while the height follows a parabola up to the peak: 0.7 of 80
    // frames is 56, where the ball is 3 ft above its start at 8. Half way up, at frame 28, it has
    // three quarters of the rise: 5 + 0.75 * 3 = 7.25.
    const Case cases[] = {
        {0, 80, 0.0f, 5.0f},    {56, 80, 56.0f, 8.0f}, {80, 80, 80.0f, 5.0f},
        {28, 80, 28.0f, 7.25f}, {0, 0, 80.0f, 5.0f},  // a throw of no frames lands at once
        {95, 80, 80.0f, 5.0f},                        // and stays where it landed
    };
    for (const Case& c : cases)
    {
        const Vector3_tVector ball = CutScene_BallInFlight(from, to, 3.0f, c.frame, c.frames);
        EXPECT_NEAR(ball.fX, c.x, 1e-3f) << c.frame << "/" << c.frames;
        EXPECT_NEAR(ball.fZ, c.z, 1e-3f) << c.frame << "/" << c.frames;
    }
}

TEST_F(CutSceneTest, AnimationOpcodeLeavesAnInactiveCharacterAlone)
{
    Char_tCharacter character = {};
    character.iState = CHAR_STATE_NULL;
    // An arbitrary value that differs from the script's 653, so an overwrite would show.
    character.eAnim = static_cast<Motion_eAnim>(42);
    Player_tPlayer pitcher = {};
    pitcher.pcharacter = &character;
    Player_applayer[PLAYER_ROLE_PITCHER] = &pitcher;
    // The counter is global and keeps growing across tests, so only its change during this one is
    // meaningful.
    const int iCalls = CharAnim_iSetAnimCalls;
    Cut_tCutScene scene =
        Interpret({Op(0x00), 0, Op(0x01), 0, Op(0x04), 653, Op(0x0B), 10, Op(0x19)});
    EXPECT_EQ(character.eAnim, 42);
    EXPECT_EQ(CharAnim_iSetAnimCalls, iCalls);
    EXPECT_EQ(scene.bAnimWasSet, 0);
    EXPECT_EQ(character.boolDraw, 1);  // the character opcode still shows him
}

// The characters a script selects, read without running it: opcodes' arguments are skipped
// (a character number as a wait or a place is not a selection), reading stops at the end opcode
// and at an opcode cut short, and characters outside 0-18 are not counted.
TEST(CutSceneScriptCharacters, SelectionsUpToTheEnd)
{
    const struct
    {
        const char* what;
        std::vector<int32_t> words;
        // Bit n stands for character n, so selecting 10 and 15 gives two bits.
        uint32_t u32Expected;
    } cases[] = {
        {"two selected",
         {Op(0), 0, Op(1), 10, Op(2), 0, 0, Op(1), 15, Op(0x19)},
         1u << 10 | 1u << 15},
        {"arguments are not selections",
         {Op(0), 1, Op(0x0B), Op(1), Op(2), Op(1), Op(1), Op(0x19)},
         0},
        {"nothing after the end", {Op(0), 0, Op(0x19), Op(1), 3}, 0},
        {"cut short", {Op(0), 0, Op(1), 4, Op(1)}, 1u << 4},
        {"outside 0-18", {Op(0), 0, Op(1), -1, Op(1), 19, Op(1), 18, Op(0x19)}, 1u << 18},
        {"empty", {}, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CutScene_ScriptCharacters(c.words.data(), c.words.data() + c.words.size()),
                  c.u32Expected)
            << c.what;
    }
    // An empty vector may or may not hand out a null pointer, so the null pair is checked on its
    // own.
    EXPECT_EQ(CutScene_ScriptCharacters(nullptr, nullptr), 0u);
}

// A scene character the script leaves out stands idle where he is for the scene instead of
// going on with his game animation: a runner caught jogging when the end of the game starts its
// scene mid-play was carried by his jog out through the stands. The scene's own characters keep
// what the scene gives them.
TEST_F(CutSceneTest, CharactersTheSceneLeavesOutStandIdle)
{
    Char_tCharacter apcharacter[3] = {};
    Player_tPlayer pitcher = {};
    Player_tPlayer runner = {};
    pitcher.pcharacter = &apcharacter[0];
    runner.pcharacter = &apcharacter[1];
    Player_applayer[PLAYER_ROLE_PITCHER] = &pitcher;
    Player_applayer[PLAYER_ROLE_RUNNERONFIRST] = &runner;
    // The fixture does not reset the umpires, so the test saves and restores them itself. The
    // checks in between are non-fatal, which lets the restoring line be reached.
    const Ump_tUmps umps = Ump_umps;
    Ump_umps = Ump_tUmps{};
    // All umpire slots count as used, but only the first has a character, so the empty ones must
    // be passed over.
    Ump_umps.iUmps = UMP_MAXUMPS;
    Ump_umps.aump[0].pcharacter = &apcharacter[2];
    for (Char_tCharacter& character : apcharacter)
    {
        // The characters need a live state, since one in the null state is left alone by animation
        // changes and the test would prove nothing.
        character.iState = CHAR_STATE_BASERUN;
        character.eAnim = Mot_anim_rjjogcycle;
    }
    StartScript({Op(0x00), 0, Op(0x01), 0, Op(0x0B), 30, Op(0x18), Op(0x19)});
    CutScene_UpdateCutScene(1, 1.0f / 60.0f);
    EXPECT_EQ(apcharacter[0].eAnim, Mot_anim_rjjogcycle);  // the scene's pitcher
    // Players and umpires get different idle animations, so the runner's and the umpire's expected
    // values differ.
    EXPECT_EQ(apcharacter[1].eAnim, Mot_anim_fsidleloop);
    EXPECT_EQ(apcharacter[2].eAnim, Mot_anim_uridleloop);
    Ump_umps = umps;
}

TEST_F(CutSceneTest, BadStreamsAreNeverReadPastTheirEnd)
{
    // An opcode cut short by the end of the stream ends the script there.
    Cut_tCutScene scene = Interpret({Op(0x00), 0, Op(0x05), Fx(1), Fx(2)});
    // Opcode 0x05 needs three arguments and finds two. The position goes to the end of the stream
    // instead of stopping on the incomplete opcode, so nothing can be read from it later.
    EXPECT_EQ(scene.ps32ScriptPos, scene.ps32ScriptEnd);
    EXPECT_EQ(_CutScene_Current(&scene), 0);
    // A stream without an end opcode ends at its last word.
    scene = Interpret({Op(0x00), 0, Op(0x0B), 5, Op(0x0A), Fx(0.5f)});
    EXPECT_EQ(scene.s32EndFrame, 5);
    EXPECT_EQ(_CutScene_Current(&scene), 0);
    // The last word is an argument and is still used; only what lies behind it is out of bounds.
    EXPECT_FLOAT_EQ(scene.fCurrentFieldOfView, 0.5f);
    // Roles out of range, negative ones too, leave the ball where it is.
    scene =
        Interpret({Op(0x00), 0, Op(0x10), 3, Op(0x11), -1, Op(0x10), 13, Op(0x0B), 1, Op(0x19)});
    // Role 3 was set first, and neither the -1 nor the 13 after it may replace it.
    EXPECT_EQ(scene.iCurrentRegChar, 3);
    EXPECT_EQ(scene.eBallState, CSBS_kInGlove);
}

TEST_F(CutSceneTest, GotOutRecordsTheBatterOutBetweenBases)
{
    BaseRunner_tBaseRunner runner = {};
    Player_tPlayer batter = {};
    batter.pbaserunner = &runner;
    Player_applayer[PLAYER_ROLE_BATTER] = &batter;
    struct Case
    {
        int32_t iPosition, iOutType;
        float fLocation;
        int iBase;  // 0: nothing recorded
    };
    // The location counts bases along the path, and an out is credited to a base near it: 1.29
    // still belongs to first and 1.3 already to second. At 3.7 the runner is too close to home,
    // and at 0.5 too far from first, for a record. Strikeouts, and outs of a position other than
    // the batter's 7, record nothing.
    const Case cases[] = {
        {7, PLAYER_OUTTYPE_FORCE, 0.7f, 1},  {7, PLAYER_OUTTYPE_TAG, 1.29f, 1},
        {7, PLAYER_OUTTYPE_TAG, 1.3f, 2},    {7, PLAYER_OUTTYPE_FLY, 3.69f, 3},
        {7, PLAYER_OUTTYPE_TAG, 3.7f, 0},    {7, PLAYER_OUTTYPE_FORCE, 0.5f, 0},
        {7, PLAYER_OUTTYPE_STRIKE, 1.0f, 0}, {6, PLAYER_OUTTYPE_FORCE, 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so a base recorded by the case before cannot pass for this one's
        // result.
        Cut_event = Cut_tEvent{};
        runner.fBasePathLocation = c.fLocation;
        Event_Publish(EVENT_TYPE_gotOut, c.iPosition, c.iOutType);
        EXPECT_EQ(Cut_event.boolBatterOutAtBase, c.iBase != 0 ? 1 : 0) << c.fLocation;
        EXPECT_EQ(Cut_event.iBatterOutAtBase, c.iBase) << c.fLocation;
    }
    // The first catch of a play is kept, later ones are not; a fair landing counts.
    Event_Publish(EVENT_TYPE_whocaught, 5, 0);
    Event_Publish(EVENT_TYPE_whocaught, 3, 0);
    // A first parameter of 1 is not a fair landing; 0, published below, is.
    Event_Publish(EVENT_TYPE_land, 1, 0);
    EXPECT_EQ(Cut_event.iPlayer_FirstCatch, 5);
    EXPECT_EQ(Cut_event.boolFairHit, 0);
    Event_Publish(EVENT_TYPE_land, 0, 0);
    EXPECT_EQ(Cut_event.boolFairHit, 1);
}

TEST_F(CutSceneTest, ABatterWalksIntoTheBoxOnTheSideHeBatsFrom)
{
    Batter_tBatter batting = {};
    Player_tPlayer batter = {};
    batter.pbatter = &batting;
    struct Case
    {
        Player_tPlayer* pbatter;
        int32_t boolLeftHanded;
        int16_t eScene;
    };
    // Scene 307 is for a left-handed batter and 348 for a right-handed one. With no batter in the
    // slot the choice must not follow the null pointer and falls to 348.
    const Case cases[] = {{&batter, 1, 307}, {&batter, 0, 348}, {nullptr, 0, 348}};
    for (const Case& c : cases)
    {
        // Emptied first, so that the scene found pending afterwards is the one this case asked
        // for.
        Cut_cutscene.ppending = nullptr;
        batting.boolLeftHanded = c.boolLeftHanded;
        Player_applayer[PLAYER_ROLE_BATTER] = c.pbatter;
        CutScene_QueSubstitution(GAME_NEWBATTER_WALKIN);
        ASSERT_NE(Cut_cutscene.ppending, nullptr);
        EXPECT_EQ(Cut_cutscene.ppending->eCutScene, c.eScene) << c.boolLeftHanded;
        EXPECT_EQ(Cut_cutscene.ppending->eCutSceneCategory, CutScene_kBatterIntro);
    }
}
