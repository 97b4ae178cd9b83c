// The season screens' handler frame and the set-up screens, driven through the screen driver
// with the options list ahead of the season handler as in the front end's list: the background
// logo, the alternate path, the screen table, the rules screen building the season, the
// pick-teams rows' clubs and users, its heap mark, and the fictional-names prompt's batches.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "src/core/save/SaveGame.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/Season.h"
#include "src/season_screens/FictionalNames.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/shell/NameGen.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/stats/User.h"
#include "tests/audio/EffectsProbe.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/season/SeasonFixture.h"
#include "tests/stats/UserFile.h"

namespace
{

void* _BlockAlloc(const char*, uint32_t u32Size, uint32_t u32Align)
{
    static std::vector<uint8_t> arena;
    arena.assign(u32Size + u32Align, 0);
    const uintptr_t u = reinterpret_cast<uintptr_t>(arena.data());
    return arena.data() + ((u32Align - u % u32Align) % u32Align);
}

// The front end's order for these screens: the options list, then the season (the driver hands
// the dialogs their messages itself).
void* _Handlers(DMV_CallBackInfo* pInfo)
{
    for (auto pf : {RuleS_CBH, Season_CBH})
        if (void* pAnswer = pf(pInfo))
            return pAnswer;
    return nullptr;
}

// A message straight to the season handler; the integer it answers, or kNoAnswer.
constexpr int kNoAnswer = -12345;
int _Ask(dmvSymbolType action, dmvSymbolType field, dmvSymbolType screen)
{
    DMV_CallBackInfo info = {action, field, screen, 0.0f, 0, nullptr, 0};
    void* pAnswer = Season_CBH(&info);
    return pAnswer == DMV_iTempBufferPtr ? DMV_iTempBuffer : kNoAnswer;
}

}  // namespace

class SeasonSetupTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        for (int i = 0; i < SEASON_CLUB_CNT; ++i)
            std::snprintf(Stats_pTeamDB[i].aNAME, sizeof(Stats_pTeamDB[i].aNAME), "Club%d", i);
        SaveGame_SetBlockAllocator(_BlockAlloc);
        unsigned char* pBlock = SaveGame_Init();
        ASSERT_NE(pBlock, nullptr);
        unsigned char* pMode = SaveGame_GetStickyRam("Game Mode Ram", sizeof(Season_tSeason));
        ASSERT_NE(pMode, nullptr);
        Preg_ShellGameSettings.pModeRam = static_cast<uint32_t>(pMode - pBlock);
        Preg_ShellGameSettings.iSizeOfModeRam = sizeof(Season_tSeason);
        Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
        const std::vector<uint8_t> users =
            StatsTest_UserFile({{1, "ANNA"}, {2, "BORIS"}, {3, "CLEO"}});
        ASSERT_TRUE(User_InitFromMemory(users.data(), uint32_t(users.size())));
        SampleDialogs_Install();
        EffectsProbe_Init();
        RuleS_SetDefaults(SEASONRules);
        DMV_DriverSetHandler(_Handlers);
    }

    void TearDown() override
    {
        DMV_DriverGoTo(dmvsym_MainSel_Menu);
        dialog_RudelyKill(0);
        RuleS_Shutdown();
        DMV_DriverSetHandler(nullptr);
        SaveGame_SetBlockAllocator(nullptr);
        Preg_ShellGameSettings.pModeRam = 0;
        Preg_ShellGameSettings.iSizeOfModeRam = 0;
        Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
        RuleS_SetDefaults(SEASONRules);
        SeasonTest::TearDown();
    }

    // A season of the given human players, each row on its own club and no user, through the
    // rules screen's advance; then on to pick teams, as the movie's advance goes.
    Season_tSeason* BuildSeason(int iPlayers)
    {
        DMV_DriverGoTo(dmvsym_Season_SetRules_Menu);
        PLAYER_CNTRule.iChoiceValue = int16_t(iPlayers);
        SEASON_LENGTHRule.iChoiceValue = 0;
        DMV_DriverButton(dmvsym_advanceButton, 1);
        DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);
        return Season_GetCurrentSeason();
    }

    static Tourney_tTeamUserPair& Row(int i)
    {
        return Season_GetCurrentSeason()->aTeamList[i];
    }

    static void ToRow(int iRow)
    {
        while (Rules_GetDataRow() < iRow)
            DMV_DriverButton(dmvsym_downButton, 1);
        while (Rules_GetDataRow() > iRow)
            DMV_DriverButton(dmvsym_upButton, 1);
    }
};

// The logo of the background: a pick-teams screen shows the highlighted row's club, the draft
// screen the league's (34), others the current club; nothing is answered without a season. The
// alternate path is taken once after the calendar sets it; a screen outside the table is not the
// handler's.
TEST_F(SeasonSetupTest, FrameAnswersLogoAltPathAndOnlyItsScreens)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    EXPECT_EQ(_Ask(dmvsym_intDataRequest, dmvsym_BG_Logo, dmvsym_Season_Main_Menu), kNoAnswer);
    ASSERT_NE(BuildSeason(2), nullptr);
    Row(1).iTeamInx = 12;
    _seasonCBHInfo.iCurrentTeamInx = 5;
    DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);
    ToRow(1);
    const struct
    {
        dmvSymbolType screen;
        int iLogo;
    } aCases[] = {{dmvsym_Season_PickTeams_Menu, 12}, {dmvsym_Franchise_PickTeam_Menu, 12},
                  {dmvsym_Season_Draft_Menu, 34},     {dmvsym_Season_Main_Menu, 5},
                  {dmvsym_Season_Schedule_Menu, 5},   {dmvsym_Trny_Sub1_Menu, 5}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(DMV_SymbolName(c.screen));
        EXPECT_EQ(_Ask(dmvsym_intDataRequest, dmvsym_BG_Logo, c.screen), c.iLogo);
    }

    EXPECT_EQ(_Ask(dmvsym_takeAltPathEnquiry, dmvsym_Null, dmvsym_Season_Day_Menu), kNoAnswer);
    _seasonCBHInfo.iAltPathFlag = 1;
    EXPECT_EQ(_Ask(dmvsym_takeAltPathEnquiry, dmvsym_Null, dmvsym_Season_Day_Menu), 1);
    EXPECT_EQ(_Ask(dmvsym_takeAltPathEnquiry, dmvsym_Null, dmvsym_Season_Day_Menu), kNoAnswer);

    EXPECT_EQ(Season_GetScreenGroup(dmvsym_MainSel_Menu), Season_kNone);
    EXPECT_EQ(_Ask(dmvsym_intDataRequest, dmvsym_Team20_Field, dmvsym_MainSel_Menu), kNoAnswer);
    EXPECT_EQ(_Ask(dmvsym_intDataRequest, dmvsym_Team20_Field, dmvsym_Season_Major_Roster), 5);
    EXPECT_EQ(Season_GetScreenGroup(dmvsym_Season_Draft_Menu), Season_kDraft);
    EXPECT_EQ(Season_GetScreenGroup(dmvsym_Franchise_CareerStatsGraph_Menu), Season_kCareerGraph);
}

// The season menus name the current club, step it over the human clubs with the shoulders and
// set the menu-sound filter by the number of human players; leaving the main menu backwards goes
// through the save check.
TEST_F(SeasonSetupTest, SeasonMenusNameAndStepTheHumanClubs)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    ASSERT_NE(BuildSeason(2), nullptr);
    Row(0).iTeamInx = 21;
    Row(1).iTeamInx = 4;
    std::snprintf(Stats_pTeamDB[21].aLOCATION, sizeof(Stats_pTeamDB[21].aLOCATION), "Harbor");
    DMV_DriverGoTo(dmvsym_Season_Main_Menu);
    EXPECT_EQ(Season_GetCurrentTeam(0), 4) << "the first human club from the top";
    DMV_DriverButton(dmvsym_rightTrigger, 1);
    EXPECT_EQ(Season_GetCurrentTeam(0), 21);
    EXPECT_STREQ(DMV_DriverStringRequest(dmvsym_TeamName_Field), "Harbor Club21");
    DMV_DriverButton(dmvsym_rightTrigger, 1);
    EXPECT_EQ(Season_GetCurrentTeam(0), 4);
    DMV_DriverButton(dmvsym_leftTrigger, 1);
    EXPECT_EQ(Season_GetCurrentTeam(0), 21);

    const struct
    {
        dmvSymbolType screen;
        int iTwo, iOne;  // the filter with two human players and with one
    } aMasks[] = {{dmvsym_Season_Main_Menu, 37, 39},    {dmvsym_Season_Management_Menu, 33, 35},
                  {dmvsym_Season_SetRules_Menu, 2, 2},  {dmvsym_Season_PickTeams_Menu, 18, 18},
                  {dmvsym_Season_Day_Menu, 11, 11},     {dmvsym_Season_TradeRoster_Menu, 40, 40},
                  {dmvsym_Season_Draft_Menu, -1, -1},   {dmvsym_Season_GenManager_Menu, 33, 35},
                  {dmvsym_Season_Setup_Menu, 35, 35},   {dmvsym_Season_Statistics_Menu, 39, 39},
                  {dmvsym_Season_MainPost_Menu, 39, 39}};
    for (const auto& m : aMasks)
    {
        SCOPED_TRACE(DMV_SymbolName(m.screen));
        Season_GetCurrentSeason()->choices.iPlayerCnt = 2;
        EXPECT_EQ(Season_GetSoundMask(m.screen), m.iTwo);
        Season_GetCurrentSeason()->choices.iPlayerCnt = 1;
        EXPECT_EQ(Season_GetSoundMask(m.screen), m.iOne);
    }

    SaveGame_MakeClean();
    DMV_DriverGoTo(dmvsym_Season_Main_Menu);
    EXPECT_EQ(_SaveGameInfo.bDirty, 1) << "a season's main menu marks the game changed";
    DMV_DriverButton(dmvsym_BackButton, 1);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Main_Menu) << "the save check decides";
}

// The rules screen: without a season the rules go back to their defaults on arrival, a season's
// choices stay; advance builds the season from the rules, a season game type with the custom
// roster flag cleared; back asks before the rosters are lost only in a season.
TEST_F(SeasonSetupTest, RulesScreenBuildsTheSeasonAndBackAsksOnlyInASeason)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    INJURIESRule.iChoiceValue = 0;
    DMV_DriverGoTo(dmvsym_Season_SetRules_Menu);
    EXPECT_EQ(INJURIESRule.iChoiceValue, 1);
    EXPECT_EQ(RuleS_GetScreen(), SEASONRules);

    // Back before a season is the movie's own.
    EXPECT_EQ(_Ask(dmvsym_BackButton, dmvsym_Season_SetRules_Menu, dmvsym_Season_SetRules_Menu),
              kNoAnswer);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Null);

    DMV_DriverGoTo(dmvsym_Season_SetRules_Menu);
    PLAYER_CNTRule.iChoiceValue = 3;
    SEASON_LENGTHRule.iChoiceValue = 1;
    AUTO_INJURYRule.iChoiceValue = 2;
    TRADE_DEADLINERule.iChoiceValue = 0;
    Preg_bUsingCustomRoster = 1;
    DMV_DriverButton(dmvsym_advanceButton, 1);
    const Season_tSeason* s = Season_GetCurrentSeason();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Preg_ShellGameSettings.nGameType, Preg_Season_GameType);
    EXPECT_EQ(Preg_bUsingCustomRoster, 0);
    EXPECT_EQ(s->choices.iPlayerCnt, 3);
    EXPECT_EQ(s->iGameCnt, 20);
    EXPECT_EQ(s->choices.iAutoInjury, 2);
    EXPECT_EQ(s->choices.bTradeDeadline, 0);
    EXPECT_EQ(s->choices.bInjuries, 1);

    // Back from pick teams to the rules: the season's choices are kept; back again asks and
    // stays.
    DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);
    DMV_DriverButton(dmvsym_BackButton, 1);
    ASSERT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_SetRules_Menu);
    DMV_DriverGoTo(dmvsym_Season_SetRules_Menu);
    EXPECT_EQ(PLAYER_CNTRule.iChoiceValue, 3);
    DMV_DriverButton(dmvsym_BackButton, 1);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeVerify_Dialog);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_SetRules_Menu);
    EXPECT_EQ(RuleS_GetScreen(), SEASONRules) << "the list stays while the question is up";
}

// The shoulders step the row's club past the clubs other rows hold, wrapping over the 30; the
// row's first text follows. Up and down move the preview to the new row's club.
TEST_F(SeasonSetupTest, ClubStepsSkipTakenClubs)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    ASSERT_NE(BuildSeason(3), nullptr);
    DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);
    const struct
    {
        int aClubs[3];  // the rows' clubs before the step
        int iRow;
        dmvSymbolType button;
        int iExpected;
    } aCases[] = {
        {{0, 1, 2}, 0, dmvsym_rightTrigger, 3},    // past rows 1 and 2
        {{0, 1, 2}, 2, dmvsym_rightTrigger, 3},    // the next free club
        {{5, 4, 3}, 0, dmvsym_leftTrigger, 2},     // past 4 and 3 going down
        {{0, 29, 28}, 0, dmvsym_leftTrigger, 27},  // wraps below 0 past the two at the top
        {{29, 0, 1}, 0, dmvsym_rightTrigger, 2},   // wraps above 29 past 0 and 1
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.iRow);
        for (int i = 0; i < 3; ++i)
            Row(i).iTeamInx = c.aClubs[i];
        ToRow(c.iRow);
        DMV_DriverButton(c.button, 1);
        EXPECT_EQ(Row(c.iRow).iTeamInx, c.iExpected);
        for (int i = 0; i < 3; ++i)
        {
            if (i != c.iRow)
            {
                EXPECT_EQ(Row(i).iTeamInx, c.aClubs[i]);
            }
        }
        EXPECT_EQ(DMV_DriverIntRequest(dmvsym_AwayTeamLogo, nullptr), c.iExpected);
    }
    char aText[RuleS_kFieldTextBytes];
    RuleS_GetFieldText(aText, sizeof(aText));
    EXPECT_NE(std::string(aText).find("Club2"), std::string::npos) << aText;
    ToRow(1);
    EXPECT_EQ(Preg_ShellGameSettings.nHomeTeamInx, Row(1).iTeamInx) << "the preview follows";
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_AwayTeamLogo, nullptr), Row(1).iTeamInx);
}

// With all 30 clubs human the club of a row cannot change; the shoulders only refresh the
// club's ratings and click.
TEST_F(SeasonSetupTest, ThirtyHumansKeepTheirClubs)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    ASSERT_NE(BuildSeason(30), nullptr);
    DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);
    ToRow(4);
    Stats_TeamDB_GetTeam(4)->s8HIT_RATING = -7;
    const int iClicks = EffectsProbe_Playing(sfk_darevavado_mov5b);
    DMV_DriverButton(dmvsym_rightTrigger, 1);
    DMV_DriverButton(dmvsym_leftTrigger, 1);
    EXPECT_EQ(EffectsProbe_Playing(sfk_darevavado_mov5b), iClicks + 2);
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        EXPECT_EQ(Row(i).iTeamInx, i);
    }
    EXPECT_NE(Stats_TeamDB_GetTeam(4)->s8HIT_RATING, -7);
}

// L2 and R2 step the row's user past the users other rows hold; a step that finds no other
// free user changes nothing. A user stepped to index 0 keeps the row's previous user id.
TEST_F(SeasonSetupTest, UserStepsSkipTakenUsersAndIndexZeroKeepsTheId)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    ASSERT_NE(BuildSeason(2), nullptr);
    DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);
    Row(1).iUserInx = 2;
    ToRow(0);
    DMV_DriverButton(dmvsym_blackButton, 1);  // 0 -> 1
    EXPECT_EQ(Row(0).iUserInx, 1);
    EXPECT_EQ(Row(0).iUserID, User_KSC_GetUserIDByInx(1));
    DMV_DriverButton(dmvsym_blackButton, 1);  // past row 1's user 2
    EXPECT_EQ(Row(0).iUserInx, 3);
    char aText[RuleS_kFieldTextBytes];
    RuleS_GetFieldText(aText, sizeof(aText));
    EXPECT_NE(std::string(aText).find("CLEO"), std::string::npos) << aText;
    DMV_DriverButton(dmvsym_whiteButton, 1);  // back past 2
    EXPECT_EQ(Row(0).iUserInx, 1);
    Row(0).iUserID = 777;
    DMV_DriverButton(dmvsym_whiteButton, 1);  // to index 0: the id stays
    EXPECT_EQ(Row(0).iUserInx, 0);
    EXPECT_EQ(Row(0).iUserID, 777u);
    EXPECT_NE(Row(0).iUserInx, Row(1).iUserInx);
}

// The heap mark is pushed on the screen's start and popped once however often it is left; rows
// and counts read from the season record stay within the 30 entries and the human players.
TEST_F(SeasonSetupTest, PickTeamsHeapMarkAndBadRowsAreSafe)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    ASSERT_NE(BuildSeason(2), nullptr);
    DMV_DriverGoTo(dmvsym_Season_Main_Menu);
    const size_t uFree = Mem_HeapAvailableBytes();
    DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);
    EXPECT_EQ(Season_PickTeamsHoldsHeapMark(), 1);
    EXPECT_LT(Mem_HeapAvailableBytes(), uFree) << "the list lives above the mark";
    DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);  // arriving again takes no second mark
    DMV_DriverGoTo(dmvsym_Season_Main_Menu);
    EXPECT_EQ(Season_PickTeamsHoldsHeapMark(), 0);
    EXPECT_EQ(Mem_HeapAvailableBytes(), uFree);
    DMV_CallBackInfo end = {dmvsym_endOfScreen,
                            dmvsym_Season_PickTeams_Menu,
                            dmvsym_Season_PickTeams_Menu,
                            0.0f,
                            0,
                            nullptr,
                            0};
    Season_CBH(&end);  // a second end pops nothing
    EXPECT_EQ(Mem_HeapAvailableBytes(), uFree);

    // A count past the 30 entries or below 0, and a club outside them.
    _seasonCBHInfo.iCurrentTeamInx = 6;
    for (int iBad : {40, -3})
    {
        SCOPED_TRACE(iBad);
        Season_GetCurrentSeason()->choices.iPlayerCnt = int8_t(iBad);
        DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);
        DMV_DriverButton(dmvsym_rightTrigger, 1);
        DMV_DriverButton(dmvsym_blackButton, 1);
        EXPECT_EQ(DMV_DriverIntRequest(dmvsym_AwayTeamLogo, nullptr), iBad > 0 ? 0 : 6);
        DMV_DriverGoTo(dmvsym_Season_Main_Menu);
    }
    Season_GetCurrentSeason()->choices.iPlayerCnt = 1;
    Row(0).iTeamInx = 99;
    DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);
    DMV_DriverButton(dmvsym_rightTrigger, 1);
    EXPECT_EQ(Row(0).iTeamInx, 99) << "a club outside the 30 is not stepped";
    EXPECT_EQ(_Ask(dmvsym_intDataRequest, dmvsym_BG_Logo, dmvsym_Season_PickTeams_Menu), 6);
}

// The names prompt closes its name tables by popping the top heap mark: pick teams, reached
// while it runs, takes its own mark and makes its list only once the prompt has closed, so that
// pop is the prompt's and the list stays above the screen's mark.
TEST_F(SeasonSetupTest, PickTeamsStartsAfterTheNamesPrompt)
{
    std::vector<Stats_tDBForm> players;
    for (int i = 1; i <= 250; ++i)
        players.push_back(MakePlayer(i, (i - 1) % 30, 7));
    ASSERT_TRUE(Load(players));
    ASSERT_NE(BuildSeason(2), nullptr);
    DMV_DriverGoTo(dmvsym_Season_Main_Menu);
    const size_t uFree = Mem_HeapAvailableBytes();

    NameGen_LoadNames();
    _ppFictionalStats = nullptr;
    _iNumGenerated = 0;
    ASSERT_EQ(dialog_Start(dmvsym_Generic_VMU, dmvsym_dialog_vmu, _FictionalNames_DialogCallback),
              1);
    DMV_DriverGoTo(dmvsym_Season_PickTeams_Menu);
    EXPECT_EQ(_seasonCBHInfo.pTeamPickRules, nullptr) << "not while the names are made";
    for (int i = 0; i < 200 && dialog_GetCallback() != nullptr; ++i)
        DMV_DriverFrame();
    ASSERT_EQ(_iNumGenerated, 250);
    DMV_DriverFrame();
    ASSERT_NE(_seasonCBHInfo.pTeamPickRules, nullptr);
    EXPECT_EQ(RuleS_GetScreen(), _seasonCBHInfo.pTeamPickRules);
    EXPECT_LT(Mem_HeapAvailableBytes(), uFree) << "the list is above the screen's mark";
    DMV_DriverGoTo(dmvsym_Season_Main_Menu);
    EXPECT_EQ(Mem_HeapAvailableBytes(), uFree);
}

// Advance from pick teams goes to the draft when a fantasy draft was chosen, else to the season
// main menu, and forgets the fictional league's reminder; the franchise's screen lets the
// movie go on.
TEST_F(SeasonSetupTest, AdvanceGoesToTheDraftOrTheMainMenu)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    for (int iDraft : {0, 2})
    {
        SCOPED_TRACE(iDraft);
        FANTASY_DRAFTRule.iChoiceValue = int16_t(iDraft);
        ASSERT_NE(BuildSeason(1), nullptr);
        _seasonCBHInfo.bRememberFictional = 1;
        DMV_DriverButton(dmvsym_advanceButton, 1);
        EXPECT_EQ(DMV_DriverCurrentMenu(),
                  iDraft != 0 ? dmvsym_Season_Draft_Menu : dmvsym_Season_Main_Menu);
        EXPECT_EQ(_seasonCBHInfo.bRememberFictional, 0);
    }
    _seasonCBHInfo.bRememberFictional = 1;
    EXPECT_EQ(
        _Ask(dmvsym_advanceButton, dmvsym_Franchise_PickTeam_Menu, dmvsym_Franchise_PickTeam_Menu),
        kNoAnswer);
    EXPECT_EQ(_seasonCBHInfo.bRememberFictional, 0);
}

// A league of 250 players is named in batches of 100, 100 and 50, one a frame after the text the
// frame before asked for, and the prompt closes at the end of the third; its text names the
// batch to come.
TEST_F(SeasonSetupTest, FictionalNamesComeAHundredAfterEachText)
{
    std::vector<Stats_tDBForm> players;
    for (int i = 1; i <= 250; ++i)
        players.push_back(MakePlayer(i, (i - 1) % 30, 7, "Original Name"));
    ASSERT_TRUE(Load(players));
    _ppFictionalStats = nullptr;
    _iNumGenerated = 0;
    char aText[DIALOG_TEXT_MAX] = {};
    _FictionalNames_DialogCallback(dmvsym_Generic_VMU, dmvsym_dialog_vmu, Dialog_kMessage_NeedText,
                                   0, aText);
    EXPECT_STREQ(aText, " ") << "before the first name";

    _ppFictionalStats = nullptr;
    _iNumGenerated = 0;
    DMV_DriverGoTo(dmvsym_MainSel_Menu);
    ASSERT_EQ(dialog_Start(dmvsym_Generic_VMU, dmvsym_dialog_vmu, _FictionalNames_DialogCallback),
              1);
    std::vector<int> batches;
    std::vector<std::string> texts;
    for (int i = 0; i < 200 && dialog_GetCallback() == _FictionalNames_DialogCallback; ++i)
    {
        const int iBefore = _iNumGenerated;
        DMV_DriverFrame();
        if (_iNumGenerated == iBefore)
            continue;
        batches.push_back(_iNumGenerated - iBefore);
        if (dialog_GetCallback() == _FictionalNames_DialogCallback)
            texts.push_back(dialog_GetText());
    }
    EXPECT_EQ(batches, (std::vector<int>{100, 100, 50}));
    EXPECT_EQ(texts, (std::vector<std::string>{"Generating players 101 to 200!",
                                               "Generating players 201 to 250!"}));
    EXPECT_EQ(dialog_GetCallback(), nullptr) << "closed at the end of the third";
    EXPECT_STRNE(Player(250)->aGEN_NAME, "Original Name");
    EXPECT_STRNE(Player(1)->aGEN_NAME, "Original Name");
    // Closed, it names no one again.
    DMV_DriverFrame();
    EXPECT_EQ(_iNumGenerated, 250);
}
