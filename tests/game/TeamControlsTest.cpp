// Human control translation: the controller's buttons and stick become the sides' commands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/pad/PadDevice.h"
#include "platform/pad/PadScript.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/core/input/Con.h"
#include "src/core/input/KorvaPad.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"

namespace
{

// Feeds button and stick state into Team_TranslateHumanControls and checks the command left on
// each side. The fixture saves the global teams and role table, then makes side 0 bat and side 1
// field, both human, each on the controller of its own number. Simple tests write the controller
// records by hand and translate once per imagined frame; PadScriptTest fills the same records from
// an input script, so there the tick decides what is pressed. No game loop runs, so a test sets
// game states, character states and ball positions itself before translating.
class TeamControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedOffense = Team_pteamOffense;
        m_savedDefense = Team_pteamDefense;
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            m_savedRoles[i] = Player_applayer[i];
            // Emptying the role table after saving it leaves the pitcher and batter built below as
            // the players the translation can find.
            Player_applayer[i] = nullptr;
        }
        for (int i = 0; i < 2; ++i)
        {
            m_options[i] = {};
            m_options[i].eUserType = BTN_USERTYPE_HUMAN;
            m_options[i].iControl = i;
            // The copy has to be taken before the next line zeroes the team, or TearDown would
            // restore an empty side.
            m_saved[i] = Team_ateam[i];
            Team_ateam[i] = {};
            Team_ateam[i].poptions = &m_options[i];
            // A press left over from an earlier test would otherwise be read as this test's input.
            Con_acontroller[i].inputsRemapped = Con_tInputs{};
            Con_acontroller[i].inputsNonRemapped = Con_tInputs{};
        }
        Team_pteamOffense = &Team_ateam[0];
        Team_pteamDefense = &Team_ateam[1];
        // With each pitch enabled, a refused pitch can come only from a test that switches one
        // off.
        for (Pitcher_tPitchAbility& a : Team_pteamDefense->pitcher.aability)
        {
            a.boolEnable = 1;
        }
        m_pitcherChar = std::make_unique<Char_tCharacter>();
        m_batterChar = std::make_unique<Char_tCharacter>();
        m_pitcher = {};
        m_pitcher.pcharacter = m_pitcherChar.get();
        m_batter = {};
        m_batter.pcharacter = m_batterChar.get();
        m_batterRecord = {};
        // The zone is 2 high, so its half height is 1; the cursor conversion test works its
        // numbers from that.
        m_batterRecord.fStrikeZoneTop = 3.5f;
        m_batterRecord.fStrikeZoneBottom = 1.5f;
        m_batter.pbatter = &m_batterRecord;
        Player_applayer[PLAYER_ROLE_PITCHER] = &m_pitcher;
        Player_applayer[PLAYER_ROLE_BATTER] = &m_batter;
        Game_game.iState = GAME_STATE_SIGNALS;
        // Frame 1 rather than 0, because the first frame of the signs ignores the buttons.
        Game_game.iStateFrame = 1;
        Game_game.psettings = nullptr;
    }
    // The role table points at players that are members of the fixture, so it has to be put back
    // before they are destroyed. The ball and Game_game are not restored here.
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i)
        {
            Team_ateam[i] = m_saved[i];
            Con_acontroller[i].inputsRemapped = Con_tInputs{};
            Con_acontroller[i].inputsNonRemapped = Con_tInputs{};
        }
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            Player_applayer[i] = m_savedRoles[i];
        }
        Team_pteamOffense = m_savedOffense;
        Team_pteamDefense = m_savedDefense;
    }
    static Con_tInputs& Pad(int i)
    {
        return Con_acontroller[i].inputsRemapped;
    }
    // The stick goes into the non-remapped record while Pad gives the remapped one: the
    // translation is tested with directions from the first and buttons from the second.
    static void Stick(int i, float x, float y)
    {
        Con_acontroller[i].inputsNonRemapped.afAnalogPosition[0] = x;
        Con_acontroller[i].inputsNonRemapped.afAnalogPosition[1] = y;
    }
    // Sets edge and level together, as on the frame a button goes down. A button held from an
    // earlier frame has its level alone, which tests write through Pad.
    static void Press(int i, int b)
    {
        Pad(i).aiButtonEdgeDown[b] = 1;
        Pad(i).aiButtonLevel[b] = 1;
    }
    // Stick positions survive this, since they are kept in the other record.
    static void Clear(int i)
    {
        Pad(i) = Con_tInputs{};
    }
    static const Team_tCommand& Offense()
    {
        return Team_ateam[0].command;
    }
    static const Team_tCommand& Defense()
    {
        return Team_ateam[1].command;
    }

    Game_tUserOptions m_options[2]{};
    Team_tTeam m_saved[2]{};
    Team_tTeam* m_savedOffense = nullptr;
    Team_tTeam* m_savedDefense = nullptr;
    Player_tPlayer* m_savedRoles[PLAYER_ROLES]{};
    std::unique_ptr<Char_tCharacter> m_pitcherChar, m_batterChar;
    Player_tPlayer m_pitcher{}, m_batter{};
    Batter_tBatter m_batterRecord{};
};

// The press is never cleared, so every call here counts as a fresh request and the stick alone
// changes the pitch.
TEST_F(TeamControlsTest, PitchChosenByTheStickAndTheFirstSignsFrameIgnored)
{
    Stick(1, 0.25f, 0.25f);
    Press(1, CON_BUTTON_RDOWN);
    Game_game.iStateFrame = 0;
    Team_TranslateHumanControls();
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_NULL) << "the first frame of the signs";
    Game_game.iStateFrame = 1;
    Team_TranslateHumanControls();
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_PITCH);
    EXPECT_EQ(Defense().ePitchType, PITCHER_PITCHTYPE_FASTBALL) << "0.25 lies in the dead zone";

    // Eight stick directions give eight different pitches; the fastball above is the ninth, chosen
    // by a centred stick.
    const struct
    {
        float x, y;
        int iType;
    } sticks[] = {{0, -1, PITCHER_PITCHTYPE_CHANGEUP},    {1, 0, PITCHER_PITCHTYPE_CURVEBALL},
                  {-1, 0, PITCHER_PITCHTYPE_SLIDER},      {0, 1, PITCHER_PITCHTYPE_SPLITTER},
                  {-1, -1, PITCHER_PITCHTYPE_SCREWBALL},  {-1, 1, PITCHER_PITCHTYPE_SINKER},
                  {1, -1, PITCHER_PITCHTYPE_KNUCKLEBALL}, {1, 1, PITCHER_PITCHTYPE_CUTFASTBALL}};
    for (const auto& s : sticks)
    {
        Stick(1, s.x, s.y);
        Team_TranslateHumanControls();
        EXPECT_EQ(Defense().ePitchType, s.iType) << s.x << " " << s.y;
    }

    // Without a changeup: no pitch, and one shake-off.
    Team_pteamDefense->pitcher.aability[PITCHER_PITCHTYPE_CHANGEUP].boolEnable = 0;
    Team_pteamDefense->pitcher.iWindupDeliveryAnim = static_cast<Motion_eAnim>(0);
    Stick(1, 0, -1);
    Team_TranslateHumanControls();
    // The type is null although the button is still down; PadScriptTest also checks that the
    // command itself remains a pitch.
    EXPECT_EQ(Defense().ePitchType, PITCHER_PITCHTYPE_NULL);
    EXPECT_EQ(m_pitcherChar->eMotion, Mot_motion_P_StretchShakeOff);
}

// The same button, RUP, cancels the pitch when pressed alone and throws to second when LTRIG1 is
// held with it.
TEST_F(TeamControlsTest, PickoffNeedsTheShoulderButtonHeld)
{
    Game_game.iState = GAME_STATE_SET;
    Press(1, CON_BUTTON_RUP);
    Team_TranslateHumanControls();
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_PITCHCANCEL);
    Clear(1);
    // Levels without edges: the pick-off is accepted from buttons already held down, so no new
    // press is needed on this frame.
    Pad(1).aiButtonLevel[CON_BUTTON_LTRIG1] = 1;
    Pad(1).aiButtonLevel[CON_BUTTON_RUP] = 1;
    Team_TranslateHumanControls();
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_THROW);
    EXPECT_EQ(Defense().eBase, BASE_SECOND);
    Clear(1);
    Press(1, CON_BUTTON_RRIGHT);
    Team_TranslateHumanControls();
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_PITCHOUT);
}

// The button is held throughout, so the ball's distance alone changes the bunt. At (42, 42) the
// ball is about 59 ft out, at (20, 21) it is 29 ft, just inside the limit.
TEST_F(TeamControlsTest, BuntTurnsFromSacrificeToHitAtThirtyFeet)
{
    Game_game.iState = GAME_STATE_PITCH;
    Pad(0).aiButtonLevel[CON_BUTTON_RUP] = 1;
    Ball_ballGame.vectorPosition = {42, 42, 5};
    Team_TranslateHumanControls();
    EXPECT_EQ(Offense().eCommand, TEAM_COMMAND_SWING);
    EXPECT_EQ(Offense().eSwingType, BATTER_SWINGTYPE_BUNTSAC);
    Ball_ballGame.vectorPosition = {20, 21, 3};
    Team_TranslateHumanControls();
    EXPECT_EQ(Offense().eSwingType, BATTER_SWINGTYPE_BUNTHIT);
}

TEST_F(TeamControlsTest, PowerHittingStridesOnThePressAndSwingsOnRelease)
{
    m_options[0].eBattingControl = 1;
    Game_game.iState = GAME_STATE_DELIVER;
    // Only the translation runs, so the test moves the batter's character from set to step by
    // hand, as the stride would.
    m_batterChar->iState = CHAR_STATE_SET;
    Press(0, CON_BUTTON_RRIGHT);
    Team_TranslateHumanControls();
    EXPECT_EQ(Offense().eCommand, TEAM_COMMAND_STEP);
    EXPECT_EQ(Offense().eSwingType, BATTER_SWINGTYPE_POWER);
    Clear(0);
    m_batterChar->iState = CHAR_STATE_STEP;
    // On the release frame the edge is up and the level is already 0, which Clear has just seen
    // to.
    Pad(0).aiButtonEdgeUp[CON_BUTTON_RRIGHT] = 1;
    Team_TranslateHumanControls();
    EXPECT_EQ(Offense().eCommand, TEAM_COMMAND_SWING);
    EXPECT_EQ(Offense().eSwingType, BATTER_SWINGTYPE_POWER);
}

TEST_F(TeamControlsTest, CursorConversionsGuardAnEmptyZone)
{
    Vector2_structVector c;
    // With the flag at 1 and no extension, 2.0 is cut back to the zone's edge at 1.0, while 1.0
    // passes unchanged.
    Team_ConvertLeftRightUpDownToCursor(2.0f, 1.0f, 0.0f, 0.0f, 1, &c);
    EXPECT_EQ(c.fX, 1.0f);
    EXPECT_EQ(c.fY, 1.0f);
    // The extension is added to the zone's half size before dividing. Vertically the half height
    // is 1 and the extension 1, so 0.5 becomes 0.5 * 1 / 2 = 0.25; horizontally the extension
    // equals the half width, which also halves the value.
    Team_ConvertLeftRightUpDownToCursor(0.5f, 0.5f, 0.7083333f, 1.0f, 0, &c);
    EXPECT_NEAR(c.fX, 0.25f, 1e-6f);
    EXPECT_NEAR(c.fY, 0.5f * 1.0f / 2.0f, 1e-6f);
    // A batter without a zone and an extension that cancels it: no division by zero.
    m_batterRecord.fStrikeZoneTop = m_batterRecord.fStrikeZoneBottom = 2.0f;
    // Both divisors are now 0: the half height because top equals bottom, the half width because
    // the negative extension cancels it. The result has to be 0 on both axes, not an infinity or
    // NaN.
    Team_ConvertLeftRightUpDownToCursor(0.5f, 0.5f, -0.7083333f, 0.0f, 0, &c);
    EXPECT_EQ(c.fX, 0.0f);
    EXPECT_EQ(c.fY, 0.0f);
}

TEST_F(TeamControlsTest, OneButtonHittingFollowsTheBallWithOneErrorPerPitch)
{
    m_options[0].eBattingControl = 2;
    Team_pteamDefense->pitcher.iPitchType = PITCHER_PITCHTYPE_FASTBALL;
    Game_game.iState = GAME_STATE_PITCH;
    // The aiming error is drawn on the pitch's frame 0 and kept afterwards, so this call has to
    // come before the ones with frame 1.
    Game_game.iStateFrame = 0;
    // A fixed seed makes the drawn error repeatable; the checks below rely on its bounds, not on
    // its value.
    Rand_srand(11);
    Pitcher_ConvertStrikeZoneToTarget(0.5f, 0.25f, 30.0f, &Ball_ballGame.vectorPosition);
    Team_ConvertSwingCursorToTarget();
    float lr0, ud0;
    Pitcher_ConvertToLeftRightUpDown(&m_batterRecord.vectorSwingTarget, &lr0, &ud0);
    // The ball's point scaled by 0.8, 0.2 lower for a fastball, and an error within its bounds.
    EXPECT_LE(std::fabs(lr0 - 0.8f * 0.5f), 0.25f);
    // Here 0.8 * 0.25 - 0.2 is 0, so the height may lie anywhere from -0.625 to 0.625; sideways
    // the centre is 0.4, give or take 0.25.
    EXPECT_LE(std::fabs(ud0 - (0.8f * 0.25f - 0.2f)), 0.625f);

    // Later frames keep the error and follow the ball; a curveball aims 0.4 higher.
    Game_game.iStateFrame = 1;
    Pitcher_ConvertStrikeZoneToTarget(-0.5f, 0.75f, 20.0f, &Ball_ballGame.vectorPosition);
    Team_ConvertSwingCursorToTarget();
    float lr1, ud1;
    Pitcher_ConvertToLeftRightUpDown(&m_batterRecord.vectorSwingTarget, &lr1, &ud1);
    // Subtracting the two results removes the common error, leaving the ball's movement times 0.8:
    // -0.8 sideways and 0.4 upward. The different distances passed in, 30 and 20, do not matter.
    EXPECT_NEAR(lr1 - lr0, 0.8f * (-0.5f - 0.5f), 1e-4f);
    EXPECT_NEAR(ud1 - ud0, 0.8f * (0.75f - 0.25f), 1e-4f);
    Team_pteamDefense->pitcher.iPitchType = PITCHER_PITCHTYPE_CURVEBALL;
    Team_ConvertSwingCursorToTarget();
    float lr2, ud2;
    Pitcher_ConvertToLeftRightUpDown(&m_batterRecord.vectorSwingTarget, &lr2, &ud2);
    // The ball has not moved, so a changed pitch type may shift the height but not the side.
    EXPECT_NEAR(lr2, lr1, 1e-4f);
    EXPECT_NEAR(ud2 - ud1, 0.4f, 1e-4f);
}

// The same translation fed by a scripted input file through the controller library and the
// controller records, as the program reads its pads.
class PadScriptTest : public TeamControlsTest
{
protected:
    // The base SetUp comes first because the controller records it writes to are replaced here.
    void SetUp() override
    {
        TeamControlsTest::SetUp();
        Btn_InitControllers();  // once per process, as in the program
        for (int port = 0; port < 2; ++port)
        {
            PadDev_Detach(port);
            KorvaPadInit(&sPads[port], port, 0, 32);
            Con_acontroller[port] = Con_tController{};
            // Set after the record is replaced, since the fresh record would wipe it.
            Con_acontroller[port].iControlMode = BTN_USERTYPE_HUMAN;
        }
        const char* pszDir = std::getenv("GAME_SOURCE_DIR");
        // The fatal check stops SetUp before a string is built from a null pointer; googletest
        // then skips the test body.
        ASSERT_NE(pszDir, nullptr);
        const std::string path = std::string(pszDir) + "/tests/game/HumanControls.pad";
        std::string error;
        ASSERT_TRUE(Pad_LoadScript(path.c_str(), &error)) << error;
    }
    // Loading an empty script first keeps this one from feeding later tests.
    void TearDown() override
    {
        std::string error;
        EXPECT_TRUE(Pad_LoadScriptText("none", "", &error));
        for (int port = 0; port < 2; ++port)
        {
            PadDev_Detach(port);
            Con_acontroller[port] = Con_tController{};
        }
        TeamControlsTest::TearDown();
    }
    // One game frame's controls: the pads read, then both sides' commands.
    void Tick()
    {
        // The tick moves on after the read, so m_uTick names the next tick to be read, not the
        // last.
        Con_tController::ReadControllers(m_uTick++, 1.0f / 60.0f);
        Team_TranslateHumanControls();
    }
    // Runs the frames before the script's tick.
    void TickTo(uint32_t uTick)
    {
        // The given tick itself is not run: TickTo(23) from tick 21 reads 21 and 22. A tick
        // already passed runs nothing.
        while (m_uTick < uTick)
        {
            Tick();
        }
    }
    static void Motors(int port, int* piSmall, int* piLarge)
    {
        uint8_t m[2];
        PadDev_GetMotors(port, m);
        *piSmall = m[0];
        *piLarge = m[1];
    }

    uint32_t m_uTick = 0;
};

// The tick numbers have to agree with the script file; changing either side alone moves the
// presses away from the states set here.
TEST_F(PadScriptTest, ScriptedPadsGiveTheSidesTheirCommands)
{
    // Signs.
    TickTo(20);
    Game_game.iStateFrame = 0;
    Tick();
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_NULL) << "pressed on the signs' first frame";
    Game_game.iStateFrame = 1;
    TickTo(23);
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_PITCH);
    EXPECT_EQ(Defense().ePitchType, PITCHER_PITCHTYPE_FASTBALL);
    // The value has come through the pad's own conversion, so it is checked as a range instead of
    // exactly.
    const float fStickX = Con_acontroller[1].inputsNonRemapped.afAnalogPosition[0];
    EXPECT_GT(fStickX, 0.2f) << "the game sees about 0.25, inside the pitch dead zone only";
    EXPECT_LT(fStickX, 0.3f);

    Team_pteamDefense->pitcher.aability[PITCHER_PITCHTYPE_CHANGEUP].boolEnable = 0;
    Team_pteamDefense->pitcher.iWindupDeliveryAnim = static_cast<Motion_eAnim>(0);
    TickTo(31);
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_PITCH);
    EXPECT_EQ(Defense().ePitchType, PITCHER_PITCHTYPE_NULL);
    EXPECT_EQ(m_pitcherChar->eMotion, Mot_motion_P_StretchShakeOff);
    // The counter is taken after the shake-off has started; ticks 31 and 32 still ask for the
    // missing pitch and must not start it again.
    const int iStarts = CharAnim_iSetAnimCalls;
    TickTo(33);
    EXPECT_EQ(Defense().ePitchType, PITCHER_PITCHTYPE_NULL);
    EXPECT_EQ(CharAnim_iSetAnimCalls, iStarts) << "the shake-off plays once";

    // Set: cancel, look, pick-off.
    Game_game.iState = GAME_STATE_SET;
    TickTo(41);
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_PITCHCANCEL);
    TickTo(43);
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_LOOK);
    Tick();
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_THROW);
    EXPECT_EQ(Defense().eBase, BASE_SECOND);

    // The bunt: a sacrifice while the ball is 30 ft or more out, then a bunt for a hit.
    Game_game.iState = GAME_STATE_PITCH;
    TickTo(50);
    // The ball comes 4 ft nearer per tick: 32 ft at tick 57 is still a sacrifice, 28 ft at tick 58
    // is a bunt for a hit. Multiplying by 0.7071 on both axes gives a ground distance of d.
    for (int t = 50; t < 60; ++t)
    {
        const float d = 60.0f - 4.0f * static_cast<float>(t - 50);
        Ball_ballGame.vectorPosition = {d * 0.7071f, d * 0.7071f, 4.0f};
        Tick();
        EXPECT_EQ(Offense().eCommand, TEAM_COMMAND_SWING) << t;
        EXPECT_EQ(Offense().eSwingType,
                  d < 30.0f ? BATTER_SWINGTYPE_BUNTHIT : BATTER_SWINGTYPE_BUNTSAC)
            << d << " ft";
    }

    // Power hitting.
    m_options[0].eBattingControl = 1;
    Game_game.iState = GAME_STATE_DELIVER;
    m_batterChar->iState = CHAR_STATE_SET;
    TickTo(71);
    EXPECT_EQ(Offense().eCommand, TEAM_COMMAND_STEP);
    EXPECT_EQ(Offense().eSwingType, BATTER_SWINGTYPE_POWER);
    m_batterChar->iState = CHAR_STATE_STEP;
    // Ticks 71 to 74 hold the button without releasing it, so no second step is ordered; the swing
    // waits for tick 75.
    TickTo(75);
    EXPECT_EQ(Offense().eCommand, TEAM_COMMAND_NULL) << "held: still striding";
    Game_game.iState = GAME_STATE_PITCH;
    Tick();
    EXPECT_EQ(Offense().eCommand, TEAM_COMMAND_SWING);
    EXPECT_EQ(Offense().eSwingType, BATTER_SWINGTYPE_POWER);

    // Fielded: with the ball on the base a throw there is not legal; the fielder within 1.5 ft
    // of it stays put though the stick is pushed, one 10 ft away runs to it.
    Game_game.iState = GAME_STATE_FIELDED;
    Char_tCharacter firstChar{};
    Player_tPlayer first{};
    first.pcharacter = &firstChar;
    Player_applayer[PLAYER_ROLE_FIRSTBASE] = &first;
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_FIRSTBASE;
    const Vector3_tVector base = Base_avectorBasePositions[BASE_FIRST];
    // One foot from the base, inside the 1.5 ft limit; the second position below is 10 ft away.
    firstChar.vectorPosition = {base.fX - 1.0f, base.fY, 0.0f};
    Ball_ballGame.vectorPosition = firstChar.vectorPosition;
    TickTo(80);
    Tick();
    EXPECT_EQ(Defense().eBase, BASE_FIRST);
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_NULL) << "he stays on the base";
    firstChar.vectorPosition = {base.fX - 10.0f, base.fY, 0.0f};
    Ball_ballGame.vectorPosition = firstChar.vectorPosition;
    Tick();
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_MOVE);
    EXPECT_EQ(Defense().eUrgency, PLAYER_URGENCY_HIGH);
    EXPECT_EQ(Defense().vectorPosition.fX, base.fX);
    EXPECT_EQ(Defense().vectorPosition.fY, base.fY);
    // The player and his character are locals of this test, so the table must not keep pointing at
    // them.
    Player_applayer[PLAYER_ROLE_FIRSTBASE] = nullptr;
    // TearDown does not put this selection back, so the test clears it itself.
    Fielder_fielders.iSelectedFielderRole = -1;

    // The vibration hint: both motors, full for 4 frames in the band at the zone's edge, then
    // 0.35; out of the band they stop and the count starts again.
    Game_game.iState = GAME_STATE_SET;
    m_options[1].boolVibration = 1;
    TickTo(100);
    int iSmall, iLarge;
    for (int t = 100; t < 110; ++t)
    {
        Tick();
        Motors(1, &iSmall, &iLarge);
        EXPECT_EQ(iSmall, 1) << t;
        // Ticks 100 to 103 run the large motor at 255; after that 0.35 * 255 = 89.25 is cut to 89.
        EXPECT_EQ(iLarge, t < 104 ? 255 : 89) << t;
    }
    Tick();
    Motors(1, &iSmall, &iLarge);
    EXPECT_EQ(iSmall, 0);
    EXPECT_EQ(iLarge, 0);
    TickTo(120);
    // Full strength again, not 89, shows that leaving the band reset the frame count.
    Tick();
    Motors(1, &iSmall, &iLarge);
    EXPECT_EQ(iLarge, 255);
    // Vibration off: the band is silent.
    m_options[1].boolVibration = 0;
    Tick();
    Motors(1, &iSmall, &iLarge);
    EXPECT_EQ(iLarge, 0);
}

}  // namespace
