// The create-a-player pages through the headless screen driver: the name entry's limits and the
// short forms of the name, the edit page's position lock, the pitch selection's limits, the
// rating pages' shifted stamina and paired sliders, and style indexes from outside.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/movie/Typewriter.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/CreatePlayerScreens.h"
#include "src/shell/RuleS.h"
#include "src/stats/StatsDB.h"
#include "tests/movie/KeyboardTyping.h"
#include "tests/movie/SampleDialogs.h"

namespace
{

void* Chain(DMV_CallBackInfo* pInfo)
{
    if (void* p = RuleS_CBH(pInfo))
        return p;
    return CreatePlayer_CBH(pInfo);
}

struct CreatePlayerScreens : testing::Test
{
    Stats_tDBForm edited{};
    // The identity page counts weight, age and potential from their own bases; other tables
    // share these rules.
    RuleS_tRule savedRules[3] = {PLAYER_WEIGHTRule, PLAYER_AGERule, PLAYER_POTENTIALRule};

    void SetUp() override
    {
        SampleDialogs_Install();
        DMV_DriverSetHandler(Chain);
        edited = {};
        edited.s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
        edited.cIS_BUILD_A_PLAYER_SLOT = 'Y';
        edited.s8GEN_POSITION = 2;
        edited.cGEN_THROWS = 'R';
        edited.cGEN_BATS = 'R';
        edited.s8GEN_HEIGHT = 72;
        edited.s16GEN_WEIGHT = 185;
        edited.s8GEN_AGE = 25;
        edited.s8GEN_POTENTIAL = 6;
        std::strcpy(edited.aGEN_NAME, "New Player");
    }
    void TearDown() override
    {
        dialog_RudelyKill(0);
        RuleS_Shutdown();
        DMV_DriverSetHandler(nullptr);
        PLAYER_WEIGHTRule = savedRules[0];
        PLAYER_AGERule = savedRules[1];
        PLAYER_POTENTIALRule = savedRules[2];
    }
    void Edit()
    {
        CreatePlayer_SetPlayer(&edited);
    }
    Stats_tDBForm& Temp()
    {
        return _createPlayerGuru.tTempPlayer;
    }
    // The options list's cursor onto a table row (rows before it all shown).
    void RulesRow(int iRow)
    {
        RuleS_ChangeRow(-64);
        RuleS_ChangeRow(iRow);
        ASSERT_EQ(Rules_GetDataRow(), iRow);
    }
    int Slider(int n)
    {
        int bAnswered = 0;
        const int v = DMV_DriverIntRequest(dmvSymbolType(dmvsym_Slider_1 + n), &bAnswered);
        EXPECT_EQ(bAnswered, 1);
        return v;
    }
    void Rows(int n)
    {
        for (int i = 0; i < n; ++i)
            DMV_DriverButton(dmvsym_downButton, 0);
    }
};

// Typing a name: the keyboard takes at most 14 letters and never more than the other name leaves
// of 22; the name typed replaces its half of the record's name and its short forms.
TEST_F(CreatePlayerScreens, TypedNameKeepsBothNamesWithinTwentyTwoLetters)
{
    struct Case
    {
        const char* pName;
        int iRow;
        const char* pTyped;
        const char* pExpectedName;
        int iCapacity;
    };
    const Case kCases[] = {
        {"Al Vanderhoffstet", 0, "Bartholomewsen", "Bartholo Vanderhoffstet", 9},
        {"Maximilianjohn Li", 1, "Abernathybrooks", "Maximilianjohn Abernath", 9},
        {"Al Li", 0, "Bartholomewsenx", "Bartholomewsen Li", 15},
        {"Al Li", 1, "Ng", "Al Ng", 15},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        std::strcpy(edited.aGEN_NAME, c.pName);
        Edit();
        DMV_DriverGoTo(dmvsym_Rosters_CPStats_Menu);
        RulesRow(c.iRow);
        DMV_DriverButton(dmvsym_XButton, 0);
        ASSERT_TRUE(TW_IsOpen());
        EXPECT_EQ(CreatePlayer_GetPageState().iKeyboardLimit, c.iCapacity);
        ASSERT_TRUE(keyboard::Type(c.pTyped));
        ASSERT_EQ(DMV_GetCurrentMenu(), dmvsym_Rosters_CPStats_Menu);
        EXPECT_STREQ(Temp().aGEN_NAME, c.pExpectedName);
        EXPECT_LE(std::strlen(Temp().aGEN_NAME), 23u);
    }
}

// The initial form and the uniform's back print take at most 14 letters of the last name.
TEST_F(CreatePlayerScreens, ShortFormsCutTheLastNameToFourteenLetters)
{
    struct Case
    {
        const char* pName;
        const char* pInitials;
        const char* pBack;
    };
    const Case kCases[] = {
        {"Jo Vanderhoffstett", "J. Vanderhoffstet", "VANDERHOFFSTET"},    // 15 letters
        {"Jo Vanderhoffstetter", "J. Vanderhoffstet", "VANDERHOFFSTET"},  // 17
        {"Jo Cartwrightsons", "J. Cartwrightsons", "CARTWRIGHTSONS"},     // 14: whole
        {"", "N. Player", "PLAYER"},                                      // none: "New Player"
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        std::memset(edited.aGEN_NAME, 0, sizeof edited.aGEN_NAME);
        std::strcpy(edited.aGEN_NAME, c.pName);
        Edit();
        DMV_DriverGoTo(dmvsym_Rosters_EPStats_Menu);
        const std::string initials(Temp().aGEN_INITIAL_,
                                   strnlen(Temp().aGEN_INITIAL_, sizeof Temp().aGEN_INITIAL_));
        const std::string back(
            Temp().aGEN_BACK_PRINT_UNIFORM,
            strnlen(Temp().aGEN_BACK_PRINT_UNIFORM, sizeof Temp().aGEN_BACK_PRINT_UNIFORM));
        EXPECT_EQ(initials, c.pInitials);
        EXPECT_EQ(back, c.pBack);
    }
}

// On the edit page a pitcher stays a pitcher and a position player cannot become one; the create
// page lets either change.
TEST_F(CreatePlayerScreens, EditPageLocksThePitcherRow)
{
    struct Case
    {
        dmvSymbolType screen;
        int iPosition;
        dmvSymbolType button;
        int iExpected;
    };
    const Case kCases[] = {
        {dmvsym_Rosters_EPStats_Menu, 1, dmvsym_rightButton, 1},
        {dmvsym_Rosters_EPStats_Menu, 1, dmvsym_leftButton, 1},
        {dmvsym_Rosters_EPStats_Menu, 2, dmvsym_leftButton, 9},   // over the pitcher to right field
        {dmvsym_Rosters_EPStats_Menu, 9, dmvsym_rightButton, 2},  // and round the other way
        {dmvsym_Rosters_EPStats_Menu, 3, dmvsym_rightButton, 4},
        {dmvsym_Rosters_CPStats_Menu, 2, dmvsym_leftButton, 1},
        {dmvsym_Rosters_CPStats_Menu, 1, dmvsym_rightButton, 2},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.iPosition << " " << int(c.button));
        edited.s8GEN_POSITION = int8_t(c.iPosition);
        Edit();
        DMV_DriverGoTo(c.screen);
        RulesRow(2);
        DMV_DriverButton(c.button, 0);
        EXPECT_EQ(Temp().s8GEN_POSITION, c.iExpected);
    }
}

// A new player confirmed on the create page joins as a free agent; a first baseman made a catcher
// gets the catcher's mitt, and one made an outfielder the common glove.
TEST_F(CreatePlayerScreens, AdvanceWritesTheIdentityAndTheGloveOfTheNewPosition)
{
    edited.s8GEN_TEAMINX = STATS_TEAM_CREATED;
    edited.s8GEN_POSITION = 3;
    edited.cACC_COLOR_GLOVE = 'M';
    Edit();
    DMV_DriverGoTo(dmvsym_Rosters_CPStats_Menu);
    RulesRow(2);
    DMV_DriverButton(dmvsym_leftButton, 0);  // first base to catcher
    RulesRow(6);
    DMV_DriverButton(dmvsym_rightButton, 0);  // 6'1"
    DMV_DriverButton(dmvsym_advanceButton, 0);
    EXPECT_EQ(Temp().s8GEN_POSITION, 2);
    EXPECT_EQ(Temp().cACC_COLOR_GLOVE, 'K');
    EXPECT_EQ(Temp().s8GEN_HEIGHT, 73);
    EXPECT_EQ(Temp().s8GEN_TEAMINX, STATS_TEAM_FREE_AGENT);
    EXPECT_EQ(Temp().s16GEN_WEIGHT, 185);
    EXPECT_EQ(Temp().s8GEN_AGE, 25);

    edited = Temp();
    Edit();
    DMV_DriverGoTo(dmvsym_Rosters_CPStats_Menu);
    RulesRow(2);
    for (int i = 0; i < 6; ++i)
        DMV_DriverButton(dmvsym_rightButton, 0);  // catcher to centre field
    DMV_DriverButton(dmvsym_advanceButton, 0);
    EXPECT_EQ(Temp().s8GEN_POSITION, 8);
    EXPECT_EQ(Temp().cACC_COLOR_GLOVE, 'A');
}

// One to five pitches: a sixth is refused with its notice, the fastball cannot be dropped, and a
// pitch dropped loses its ratings.
TEST_F(CreatePlayerScreens, PitchSelectionKeepsOneToFivePitchesWithTheFastball)
{
    edited.s8GEN_POSITION = 1;
    int8_t* aSpeeds[] = {&edited.s8PITCH_FASTBALL_SPEED, &edited.s8PITCH_SLIDER_SPEED,
                         &edited.s8PITCH_CURVE_SPEED, &edited.s8PITCH_CHANGEUP_SPEED,
                         &edited.s8PITCH_SCREWBALL_SPEED};
    for (int8_t* p : aSpeeds)
        *p = 85;
    edited.s8PITCH_FASTBALL_CONTROL = 70;
    Edit();
    DMV_DriverGoTo(dmvsym_Rosters_CPPitching2_Menu);
    EXPECT_EQ(_createPlayerGuru.iNumPitches, 5);

    Rows(6);  // the sinker
    DMV_DriverButton(dmvsym_XButton, 0);
    EXPECT_EQ(_createPlayerGuru.iNumPitches, 5);
    EXPECT_EQ(_createPlayerGuru.aPitchesSelected[6], 0);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_CreatePlayer_TooManyPitches_Dialog);
    dialog_RudelyKill(0);

    for (int i = 0; i < 6; ++i)
        DMV_DriverButton(dmvsym_upButton, 0);
    DMV_DriverButton(dmvsym_XButton, 0);  // the fastball
    EXPECT_EQ(_createPlayerGuru.aPitchesSelected[0], 1);
    EXPECT_EQ(Temp().s8PITCH_FASTBALL_CONTROL, 70);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_CreatePlayer_MustHaveFastball_Dialog);
    dialog_RudelyKill(0);

    Rows(1);  // the slider out, the sinker in with its starting ratings
    DMV_DriverButton(dmvsym_XButton, 0);
    EXPECT_EQ(Temp().s8PITCH_SLIDER_SPEED, 0);
    Rows(5);
    DMV_DriverButton(dmvsym_XButton, 0);
    EXPECT_EQ(_createPlayerGuru.iNumPitches, 5);
    EXPECT_EQ(Temp().s8PITCH_SINKER_CONTROL, 50);
    EXPECT_EQ(Temp().s8PITCH_SINKER_MOVEMENT, 50);
    EXPECT_EQ(Temp().s8PITCH_SINKER_SPEED, 80);
    int bAnswered = 0;
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_Checkbox_7, &bAnswered), 1);
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_Checkbox_2, &bAnswered), 0);
}

// The stamina row shows 27 less than the stored stamina while the page is up; changes made there
// are kept when it goes.
TEST_F(CreatePlayerScreens, StaminaSliderShowsTwentySevenLess)
{
    edited.s8GEN_POSITION = 1;
    edited.s8PITCH_STAMINA = 80;
    Edit();
    DMV_DriverGoTo(dmvsym_Rosters_CPPitching1_Menu);
    EXPECT_EQ(Slider(11), 53);
    Rows(11);
    DMV_DriverButton(dmvsym_rightButton, 0);
    EXPECT_EQ(Slider(11), 54);
    DMV_DriverGoTo(dmvsym_Rosters_CPPitching2_Menu);
    EXPECT_EQ(Temp().s8PITCH_STAMINA, 81);
}

// A combined row moves (L + 3R) / 4 by one a press and keeps the left-right ratio; its two rows
// move alone.
TEST_F(CreatePlayerScreens, CombinedRowMovesBothSidesAtTheirRatio)
{
    edited.s8HITTING_HR_L = 40;
    edited.s8HITTING_HR_R = 80;
    Edit();
    DMV_DriverGoTo(dmvsym_Rosters_CPHitting_Menu);
    EXPECT_EQ(Slider(9), 70);
    Rows(9);
    for (int i = 0; i < 4; ++i)
        DMV_DriverButton(dmvsym_rightButton, 0);
    EXPECT_EQ(Slider(9), 73);  // 42 and 84: (42 + 3 x 84) / 4
    EXPECT_NEAR(double(Temp().s8HITTING_HR_L) / Temp().s8HITTING_HR_R, 0.5, 0.02);
    Rows(1);  // home runs against left-handers alone
    DMV_DriverButton(dmvsym_leftButton, 0);
    EXPECT_EQ(Temp().s8HITTING_HR_L, 41);
    EXPECT_EQ(Temp().s8HITTING_HR_R, 84);
    EXPECT_EQ(Slider(10), 41);
    EXPECT_EQ(Slider(12), -1);  // past the page's rows
}

// Style indexes from a card outside their tables read entry 0; letters outside their lists read
// as the list's first.
TEST_F(CreatePlayerScreens, StylesOutsideTheirTablesUseEntryZero)
{
    edited.s8GEN_POSITION = 1;
    edited.s8STYLE_STANCE = 120;
    edited.s8STYLE_WINDUP = 60;
    edited.s8STYLE_PITCH = -7;
    edited.cACC_SOCK_TYPE = 'Q';
    Edit();
    DMV_DriverGoTo(dmvsym_Rosters_CPAppearance_Menu);
    EXPECT_EQ(BATTING_STANCERule.iChoiceValue, 0);
    EXPECT_EQ(WINDUP_ANIMRule.iChoiceValue, 1);
    EXPECT_EQ(STRETCH_ANIMRule.iChoiceValue, 0);
    EXPECT_EQ(SOCK_TYPERule.iChoiceValue, 0);
    EXPECT_EQ(_playerDrawInfo.a_iAnimationList[10], aiBattingMotions[0]);
    EXPECT_EQ(_playerDrawInfo.a_iAnimationList[11], aiWindupAnimations[0]);
    EXPECT_EQ(_playerDrawInfo.a_iAnimationList[12], aiStretchAnimations[0]);
    // A change on the page writes indexes inside the tables back.
    RulesRow(0);
    DMV_DriverButton(dmvsym_rightButton, 0);
    EXPECT_GE(Temp().s8STYLE_STANCE, 0);
    EXPECT_LT(Temp().s8STYLE_STANCE, CreatePlayer_kBattingMotionCnt);
    EXPECT_EQ(Temp().cACC_SOCK_TYPE, 'A');
}

}  // namespace
