// Human control translation: the controller's buttons and stick become the sides' commands.
#include <gtest/gtest.h>

#include <memory>

#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{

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
            Player_applayer[i] = nullptr;
        }
        for (int i = 0; i < 2; ++i)
        {
            m_options[i] = {};
            m_options[i].eUserType = BTN_USERTYPE_HUMAN;
            m_options[i].iControl = i;
            m_saved[i] = Team_ateam[i];
            Team_ateam[i] = {};
            Team_ateam[i].poptions = &m_options[i];
            Con_acontroller[i].inputsRemapped = Con_tInputs{};
            Con_acontroller[i].inputsNonRemapped = Con_tInputs{};
        }
        Team_pteamOffense = &Team_ateam[0];
        Team_pteamDefense = &Team_ateam[1];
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
        m_batterRecord.fStrikeZoneTop = 3.5f;
        m_batterRecord.fStrikeZoneBottom = 1.5f;
        m_batter.pbatter = &m_batterRecord;
        Player_applayer[PLAYER_ROLE_PITCHER] = &m_pitcher;
        Player_applayer[PLAYER_ROLE_BATTER] = &m_batter;
        Game_game.iState = GAME_STATE_SIGNALS;
        Game_game.iStateFrame = 1;
        Game_game.psettings = nullptr;
    }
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
    static void Stick(int i, float x, float y)
    {
        Con_acontroller[i].inputsNonRemapped.afAnalogPosition[0] = x;
        Con_acontroller[i].inputsNonRemapped.afAnalogPosition[1] = y;
    }
    static void Press(int i, int b)
    {
        Pad(i).aiButtonEdgeDown[b] = 1;
        Pad(i).aiButtonLevel[b] = 1;
    }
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
    EXPECT_EQ(Defense().ePitchType, PITCHER_PITCHTYPE_NULL);
    EXPECT_EQ(m_pitcherChar->eMotion, Mot_motion_P_StretchShakeOff);
}

TEST_F(TeamControlsTest, PickoffNeedsTheShoulderButtonHeld)
{
    Game_game.iState = GAME_STATE_SET;
    Press(1, CON_BUTTON_RUP);
    Team_TranslateHumanControls();
    EXPECT_EQ(Defense().eCommand, TEAM_COMMAND_PITCHCANCEL);
    Clear(1);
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
    m_batterChar->iState = CHAR_STATE_SET;
    Press(0, CON_BUTTON_RRIGHT);
    Team_TranslateHumanControls();
    EXPECT_EQ(Offense().eCommand, TEAM_COMMAND_STEP);
    EXPECT_EQ(Offense().eSwingType, BATTER_SWINGTYPE_POWER);
    Clear(0);
    m_batterChar->iState = CHAR_STATE_STEP;
    Pad(0).aiButtonEdgeUp[CON_BUTTON_RRIGHT] = 1;
    Team_TranslateHumanControls();
    EXPECT_EQ(Offense().eCommand, TEAM_COMMAND_SWING);
    EXPECT_EQ(Offense().eSwingType, BATTER_SWINGTYPE_POWER);
}

TEST_F(TeamControlsTest, CursorConversionsGuardAnEmptyZone)
{
    Vector2_structVector c;
    Team_ConvertLeftRightUpDownToCursor(2.0f, 1.0f, 0.0f, 0.0f, 1, &c);
    EXPECT_EQ(c.fX, 1.0f);
    EXPECT_EQ(c.fY, 1.0f);
    Team_ConvertLeftRightUpDownToCursor(0.5f, 0.5f, 0.7083333f, 1.0f, 0, &c);
    EXPECT_NEAR(c.fX, 0.25f, 1e-6f);
    EXPECT_NEAR(c.fY, 0.5f * 1.0f / 2.0f, 1e-6f);
    // A batter without a zone and an extension that cancels it: no division by zero.
    m_batterRecord.fStrikeZoneTop = m_batterRecord.fStrikeZoneBottom = 2.0f;
    Team_ConvertLeftRightUpDownToCursor(0.5f, 0.5f, -0.7083333f, 0.0f, 0, &c);
    EXPECT_EQ(c.fX, 0.0f);
    EXPECT_EQ(c.fY, 0.0f);
}

}  // namespace
