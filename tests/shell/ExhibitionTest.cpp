// Team select and the choose-sides screens driven through the screen driver over the sample
// league, its parks and three users: seating the pads, the icons' steps, the rows, the teams'
// range, profiles, starting the game and the in-game seating.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/file/DiscMap.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/game/Stadium.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/Season.h"
#include "src/season/Tourney.h"
#include "src/shell/Exhibition.h"
#include "src/shell/HudState.h"
#include "src/shell/Lineup.h"
#include "src/shell/PreGame.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/User.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/stats/StatsFixture.h"
#include "tests/stats/UserFile.h"
#include "tools/mkdisc/game/Stadiums.h"

namespace
{

const _MAPFile kNoDisc[1] = {{"\\GAME.ELF;1", 0, 0, 1}};

class ExhibitionTest : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        DiscMap_Install(kNoDisc, 1);
        Stats_TeamDB_Reset();
        LoadSampleLeague();
        m_parks = MkGame_StadiumFile();
        m_parkWords.assign((m_parks.size() + 3) / 4, 0);
        std::memcpy(m_parkWords.data(), m_parks.data(), m_parks.size());
        ASSERT_EQ(StadiumDB_Adopt(reinterpret_cast<uint8_t*>(m_parkWords.data()),
                                  uint32_t(m_parks.size())),
                  1);
        const std::vector<uint8_t> users =
            StatsTest_UserFile({{1, "ANNA"}, {2, "BORIS"}, {3, "CLEO"}});
        ASSERT_TRUE(User_InitFromMemory(users.data(), uint32_t(users.size())));
        Lineup_Init2(-1, nullptr, -1, nullptr);
        SampleDialogs_Install();
        PreGame_ResetState();
        Preg_ShellGameSettings = _defaultShellOptions;
        Preg_SavedOptions = _defaultShellOptions;
        Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        _teamSelectInfo = {};
        _exhibitionCBHInfo = {};
        Attach({0, 1});
        DMV_DriverSetHandler(_Attract_CBH);
    }

    void TearDown() override
    {
        Tourney_Close();
        dialog_RudelyKill(0);
        DMV_DriverSetHandler(nullptr);
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        for (Con_tController& c : Con_acontroller)
            c.iStatus = 0;
        Stats_GTDB_Close(0);
        StadiumDB_Reset();
        Stats_TeamDB_Reset();
        DiscMap_Install(nullptr, 0);
        StatsTest::TearDown();
    }

    static void Attach(std::initializer_list<int> pads)
    {
        for (int i = 0; i < 4; ++i)
            Con_acontroller[i].iStatus = 0;
        for (int i : pads)
            Con_acontroller[i].iStatus = CON_STATUS_ATTACHED;
    }

    // Pad p (1-4) presses a button.
    static void Press(dmvSymbolType button, int iPad)
    {
        DMV_DriverButton(button, iPad);
    }

    static int Column(int iPad)
    {
        return _teamSelectInfo.aiPadColumn[iPad - 1];
    }

    static std::string Text(dmvSymbolType field)
    {
        return DMV_DriverStringRequest(field);
    }

    static std::string DialogText(dialog_tCallback pf)
    {
        char acText[DIALOG_TEXT_MAX] = {};
        pf(dmvsym_Null, dmvsym_Null, Dialog_kMessage_NeedText, 0, acText);
        return acText;
    }

    std::vector<uint8_t> m_parks;
    std::vector<uint32_t> m_parkWords;
};

// Each side holds one pad: a second pad stops in the middle against a taken side, and a pad
// coming back to the middle frees its side. A message from a pad outside 1-4 moves nothing.
TEST_F(ExhibitionTest, ASecondPadCannotJoinAnOccupiedSide)
{
    DMV_DriverGoTo(dmvsym_TeamSelect1_Menu);
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(Column(p), 1);
    Press(dmvsym_rightButton, 1);
    Press(dmvsym_rightButton, 1);
    EXPECT_EQ(Column(1), 2);
    Press(dmvsym_rightButton, 2);
    EXPECT_EQ(Column(2), 1) << "the home side is taken";
    Press(dmvsym_leftButton, 2);
    EXPECT_EQ(Column(2), 0);
    Press(dmvsym_leftButton, 1);
    Press(dmvsym_leftButton, 1);
    EXPECT_EQ(Column(1), 1) << "the away side is taken";
    Press(dmvsym_rightButton, 2);
    Press(dmvsym_rightButton, 2);
    EXPECT_EQ(Column(2), 2);
    const Preg_tShellGameSettings before = Preg_ShellGameSettings;
    for (int iBad : {0, 5, -1, 100})
    {
        Press(dmvsym_leftButton, iBad);
        Press(dmvsym_blackButton, iBad);
        Press(dmvsym_rightTrigger, iBad);
    }
    EXPECT_EQ(Column(1), 1);
    EXPECT_EQ(Column(2), 2);
    EXPECT_EQ(std::memcmp(&before, &Preg_ShellGameSettings, sizeof(before)), 0);
}

// One human plays a challenge game: once a pad sits on a side the others stay in the middle, and
// the seated pad takes the first human profile when the side has no owner.
TEST_F(ExhibitionTest, TheChallengeSeatsOneHuman)
{
    Preg_ShellGameSettings.nGameType = Preg_KSC_GameType;
    DMV_DriverGoTo(dmvsym_KSC_TeamSelect_Menu);
    EXPECT_EQ(Preg_ShellGameSettings.nAwayTeamInx, 4);
    EXPECT_EQ(Preg_ShellGameSettings.nHomeTeamInx, 16);
    Press(dmvsym_leftButton, 2);
    EXPECT_EQ(Column(2), 0);
    EXPECT_EQ(_teamSelectInfo.aiPadUser[1], User_NextUserIndex(0, 1, 0));
    EXPECT_EQ(Text(dmvsym_UserName2_Field), "ANNA");
    Press(dmvsym_rightButton, 1);
    EXPECT_EQ(Column(1), 1);
    Press(dmvsym_leftButton, 1);
    EXPECT_EQ(Column(1), 1);
    // Without a seat the challenge is refused with its notice.
    Press(dmvsym_rightButton, 2);
    Press(dmvsym_advanceButton, 1);
    EXPECT_TRUE(dialog_IsQuestionOpen());
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_NULL);
    EXPECT_EQ(DialogText(_KSC_NoCPUGame_DialogCallback),
              "You need to select a side to play a Kavo Sports Challenge game.");
}

// An icon moves a ninth of the way across each frame, at least a unit, and lands exactly on its
// target; up and down it moves at most 6 units a frame.
TEST_F(ExhibitionTest, IconsStepANinthOfTheWay)
{
    struct Case
    {
        int iFromX, iFromY, iColumn;
        std::vector<int> dx, dy;
    };
    const Case cases[] = {
        {0, 0, 2, {7, 6, 6, 5, 4, 4, 4, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 0}, {}},
        {59, 0, 2, {1, 0}, {}},
        {0, 0, 0, {-7, -6, -6, -5, -4, -4, -4, -3, -3, -2}, {}},
        {-60, 15, 0, {0, 0, 0, 0}, {-6, -6, -3, 0}},
        {60, -10, 1, {-7}, {6}},
    };
    for (const Case& c : cases)
    {
        _teamSelectInfo.aIconPos[2] = {c.iFromX, c.iFromY};
        for (size_t i = 0; i < std::max(c.dx.size(), c.dy.size()); ++i)
        {
            const int x = _teamSelectInfo.aIconPos[2].x, y = _teamSelectInfo.aIconPos[2].y;
            _MoveSideSelectIcon(nullptr, 2, c.iColumn);
            if (i < c.dx.size())
            {
                EXPECT_EQ(_teamSelectInfo.aIconPos[2].x - x, c.dx[i]) << c.iFromX << " step " << i;
            }
            if (i < c.dy.size())
            {
                EXPECT_EQ(_teamSelectInfo.aIconPos[2].y - y, c.dy[i]) << c.iFromY << " step " << i;
            }
        }
    }
    _teamSelectInfo.aIconPos[2] = {0, 0};
    for (int i = 0; i < 40; ++i)
        _MoveSideSelectIcon(nullptr, 2, 2);
    EXPECT_EQ(_teamSelectInfo.aIconPos[2].x, 60);
}

// Up and down move a side's row; the ballpark row belongs to one side at a time. A pad in the
// middle edits nothing.
TEST_F(ExhibitionTest, OneSideEditsTheBallpark)
{
    DMV_DriverGoTo(dmvsym_TeamSelect1_Menu);
    const uint8_t* g = _exhibitionCBHInfo.iCurrentChoiceGroup;
    Press(dmvsym_downButton, 1);
    EXPECT_EQ(g[0], _changeTeam) << "a pad in the middle";
    Press(dmvsym_leftButton, 1);
    Press(dmvsym_rightButton, 2);
    Press(dmvsym_downButton, 1);
    Press(dmvsym_downButton, 2);
    EXPECT_EQ(g[0], _changeUniform);
    EXPECT_EQ(g[1], _changeUniform);
    Press(dmvsym_downButton, 1);
    EXPECT_EQ(g[0], _changeStadium);
    Press(dmvsym_downButton, 2);
    EXPECT_EQ(g[1], _changeUniform);
    int bAnswered = 0;
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_StatLineBackrnd_Pix, &bAnswered), 3);
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_StatLineBackrnd2_Pix, &bAnswered), 2);
    Press(dmvsym_upButton, 1);
    Press(dmvsym_upButton, 1);
    Press(dmvsym_upButton, 1);
    EXPECT_EQ(g[0], _changeTeam);
    // The ballpark row steps the parks with wrap and stops following the home club.
    Press(dmvsym_downButton, 2);
    EXPECT_EQ(g[1], _changeStadium);
    Preg_ShellGameSettings.nStadiumInx = StadiumDB_GetRecordCount() - 1;
    Press(dmvsym_rightTrigger, 2);
    EXPECT_EQ(Preg_ShellGameSettings.nStadiumInx, 0);
    EXPECT_EQ(_exhibitionCBHInfo.bAutoFieldSelection, 0);
}

// The team row steps through the clubs, then the All-Star and legends sides when all teams may
// be picked (the National side at home takes an All-Star park); with clubs only it wraps. A
// classic uniform becomes the alternate on an All-Star side; the uniform row of an All-Star side
// has three uniforms.
TEST_F(ExhibitionTest, TheTeamRowReachesTheAllStarSides)
{
    DMV_DriverGoTo(dmvsym_TeamSelect1_Menu);
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    Press(dmvsym_rightButton, 1);
    Press(dmvsym_rightButton, 1);
    s.nHomeTeamInx = 29;
    Press(dmvsym_rightTrigger, 1);
    EXPECT_EQ(s.nHomeTeamInx, 30);
    // An All-Star park: the franchise's first year's or second's, else a league's own.
    auto allStarPark = [](int iPark, int iFirst, int iLast)
    { return iPark == 20 || iPark == 7 || (iPark >= iFirst && iPark <= iLast); };
    EXPECT_EQ(Text(dmvsym_TeamBSelected_Field), "NL");
    EXPECT_TRUE(allStarPark(s.nStadiumInx, 0, 15)) << s.nStadiumInx;
    Press(dmvsym_rightTrigger, 1);
    EXPECT_EQ(Text(dmvsym_TeamBSelected_Field), "AL");
    EXPECT_TRUE(allStarPark(s.nStadiumInx, 16, 29)) << s.nStadiumInx;
    Press(dmvsym_rightTrigger, 1);
    Press(dmvsym_rightTrigger, 1);
    EXPECT_EQ(s.nHomeTeamInx, 0);
    EXPECT_EQ(s.nStadiumInx, StadiumDB_GetStadiumIndexByTeam(0)) << "the park follows the club";

    // Classic uniform 4, then to team 31.
    s.nHomeTeamInx = 30;
    s.eHomeUniformType = 4;
    Press(dmvsym_rightTrigger, 1);
    EXPECT_EQ(s.nHomeTeamInx, 31);
    EXPECT_EQ(s.eHomeUniformType, 2);
    Press(dmvsym_downButton, 1);
    Press(dmvsym_rightTrigger, 1);
    EXPECT_EQ(s.eHomeUniformType, 0);
    EXPECT_EQ(Text(dmvsym_TeamBUniform_Field), "Home Uniform");

    // The challenge picks from the clubs only.
    s.nGameType = Preg_KSC_GameType;
    DMV_DriverGoTo(dmvsym_KSC_TeamSelect_Menu);
    Press(dmvsym_rightButton, 2);
    Press(dmvsym_rightButton, 2);
    s.nHomeTeamInx = 29;
    Press(dmvsym_rightTrigger, 2);
    EXPECT_EQ(s.nHomeTeamInx, 0);

    // A season's teams are fixed, and so is its park.
    s.nGameType = Preg_Season_GameType;
    DMV_DriverGoTo(dmvsym_TeamSelect1_Menu);
    Press(dmvsym_rightButton, 1);
    Press(dmvsym_rightButton, 1);
    const int iHome = s.nHomeTeamInx;
    Press(dmvsym_rightTrigger, 1);
    EXPECT_EQ(s.nHomeTeamInx, iHome);
    EXPECT_EQ(DialogText(_CantChangeStadium_DialogCallback),
              "Stadium changes are disabled in season and franchise games.");
}

// The first of the screen puts a ballpark outside the parks at the home club's, an All-Star
// side's classic uniform back to a plain one, and every pad in the middle.
TEST_F(ExhibitionTest, TheScreenStartsFromASoundSetUp)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    for (int iPark : {-1, StadiumDB_GetRecordCount(), 100000})
    {
        s.nStadiumInx = iPark;
        s.nAwayTeamInx = 31;
        s.eAwayUniformType = 5;
        s.nHomeTeamInx = 32;
        s.eHomeUniformType = 3;
        _teamSelectInfo.aiPadColumn[0] = 2;
        DMV_DriverGoTo(dmvsym_TeamSelect1_Menu);
        EXPECT_EQ(s.nStadiumInx, StadiumDB_GetStadiumIndexByTeam(32));
        EXPECT_EQ(s.eAwayUniformType, 1);
        EXPECT_EQ(s.eHomeUniformType, 0);
        EXPECT_EQ(Column(1), 1);
    }
    EXPECT_EQ(Text(dmvsym_TeamASelected_Field), "AL");
    EXPECT_EQ(Text(dmvsym_TeamBSelected_Field), "Legends");
    s.nStadiumInx = 100000;
    EXPECT_EQ(Text(dmvsym_StadiumSelected_Field), "");
    s.nStadiumInx = 3;
    const Stadium_tData* pPark = StadiumDB_GetStadiumByIndex(3);
    ASSERT_NE(pPark, nullptr);
    EXPECT_EQ(Text(dmvsym_StadiumSelected_Field), std::string("At ") + pPark->aFIELD);
}

// The profile buttons of a seated pad: the next profile, past one another seated pad holds,
// taken from a pad in the middle; a profile index without a record shows no name.
TEST_F(ExhibitionTest, ProfilesArePassedOverOrTaken)
{
    DMV_DriverGoTo(dmvsym_TeamSelect1_Menu);
    int* u = _teamSelectInfo.aiPadUser;
    Press(dmvsym_blackButton, 1);
    EXPECT_EQ(u[0], 0) << "a pad in the middle";
    Press(dmvsym_leftButton, 1);
    Press(dmvsym_rightButton, 2);
    Press(dmvsym_blackButton, 1);
    EXPECT_EQ(u[0], 1);
    EXPECT_EQ(Text(dmvsym_UserName1_Field), "ANNA");
    Press(dmvsym_blackButton, 2);
    EXPECT_EQ(u[1], 2) << "ANNA is pad 1's";
    Press(dmvsym_whiteButton, 2);
    EXPECT_EQ(u[1], 2) << "back to ANNA passes on to the next";
    u[2] = 3;
    Press(dmvsym_blackButton, 2);
    EXPECT_EQ(u[1], 3);
    EXPECT_EQ(u[2], 0) << "the pad in the middle loses it";
    u[3] = 57;
    EXPECT_EQ(Text(dmvsym_UserName4_Field), "");
}

// With every pad in the middle the computer plays both sides and the game starts loading at
// once; with a pad seated, a pad in the middle cannot start it, and the seated pad's side and
// profile go into the set-up on the way to the pre-game lineups.
TEST_F(ExhibitionTest, AllPadsInTheMiddleStartAtOnce)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    DMV_DriverGoTo(dmvsym_TeamSelect1_Menu);
    Press(dmvsym_advanceButton, 2);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_PRE_GAMEINIT);
    EXPECT_EQ(s.iAwayCntlrPort, 4);
    EXPECT_EQ(s.iHomeCntlrPort, 5);
    EXPECT_EQ(s.iAwayUser, -1);
    EXPECT_EQ(s.iHomeUser, -1);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_TeamSelect1_Menu) << "the movie's own move refused";

    AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
    DMV_DriverGoTo(dmvsym_TeamSelect1_Menu);
    Press(dmvsym_rightButton, 2);
    Press(dmvsym_blackButton, 2);
    Press(dmvsym_advanceButton, 1);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_NULL) << "pad 1 sits in the middle";
    Press(dmvsym_actionButton, 2);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_NULL);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_PreGameSub_Menu) << "the human sees the lineups";
    EXPECT_EQ(s.iAwayCntlrPort, 4);
    EXPECT_EQ(s.iHomeCntlrPort, 1);
    EXPECT_EQ(s.iHomeUser, 1);
    EXPECT_EQ(s.iHomeUserID, User_KSC_GetUserIDByInx(1));
}

// A pulled pad goes to the middle with no profile, its icon dimmed, its arrows gone; the other
// pads keep their seats.
TEST_F(ExhibitionTest, APulledPadGoesToTheMiddle)
{
    DMV_DriverGoTo(dmvsym_TeamSelect1_Menu);
    Press(dmvsym_rightButton, 2);
    Press(dmvsym_blackButton, 2);
    Press(dmvsym_leftButton, 1);
    int bAnswered = 0;
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_Cont2_Arrows, &bAnswered), 2);
    Attach({0});
    DMV_FilmLoopInfo loop = {};
    DMV_DriverFilmLoopRequest(dmvsym_P2Controller_FLoop, &loop);
    EXPECT_EQ(Column(2), 1);
    EXPECT_EQ(_teamSelectInfo.aiPadUser[1], 0);
    DMV_DriverIntRequest(dmvsym_Cont2_Arrows, &bAnswered);
    EXPECT_EQ(bAnswered, 0);
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_Cont1_Arrows, &bAnswered), 2);
    EXPECT_EQ(Column(1), 0);
}

// The owner of a side: in a tournament the user of the bracket's club on that side, none (0)
// for the computer's; without a season loaded a season's side has none; other game types keep
// the pad's user.
TEST_F(ExhibitionTest, TheOwnerOfASide)
{
    EXPECT_EQ(_GetUserForSide(0, 2), 2);
    EXPECT_EQ(_GetUserForSide(7, 2), 2);
    Preg_ShellGameSettings.nGameType = Preg_Season_GameType;
    EXPECT_EQ(_GetUserForSide(0, 2), 0) << "no season loaded";

    // Eight clubs, the first two managed by users 3 and 1, the others by the computer (-1) or
    // nobody (-2).
    std::vector<uint8_t> region(sizeof(Tourney_tTourney) + 16);
    Tourney_tTeamUserPair aEntries[TOURNEY_MAX_TEAMS] = {};
    const int aiUser[TOURNEY_MAX_TEAMS] = {3, 1, -1, -2, -1, -1, -2, -1};
    for (int i = 0; i < TOURNEY_MAX_TEAMS; ++i)
        aEntries[i] = {i, aiUser[i], i + 1, 0};
    Tourney_StartPlayoffs(region.data(), aEntries);
    Tourney_tTourney* pTourney = Tourney_GetCurrentTourney();
    ASSERT_NE(pTourney, nullptr);
    pTourney->iCurrentBracket = 0;
    Tourney_tBracket* pBracket = Tourney_GetBracket();
    ASSERT_NE(pBracket, nullptr);
    Preg_ShellGameSettings.nGameType = Preg_Tournament_GameType;
    pBracket->aiTeamInx[0] = 0;
    pBracket->aiTeamInx[1] = 3;
    EXPECT_EQ(_GetUserForSide(0, 2), 3);
    EXPECT_EQ(_GetUserForSide(1, 2), 0) << "nobody's club";
    pBracket->aiTeamInx[0] = 2;
    pBracket->aiTeamInx[1] = 1;
    EXPECT_EQ(_GetUserForSide(0, 2), 0) << "the computer's club";
    EXPECT_EQ(_GetUserForSide(1, 2), 1);
    Tourney_Close();
}

// The choose-sides screens seat the set-up's human sides; advance writes the seating back and
// returns to the game (after a resumed game's load through the banner in the cut-scene mode);
// back from the pause menu's screen hands the HUD to the pressing pad; action is refused.
TEST_F(ExhibitionTest, TheGamesSeatingIsAppliedOnAdvanceAndBack)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    s.iAwayCntlrPort = 1;
    s.iAwayUser = 2;
    s.iHomeCntlrPort = 5;
    DMV_DriverSetHandler(Exhibition_HandleSelectScreen);
    DMV_DriverGoTo(dmvsym_Loading_ChooseSide_Menu);
    EXPECT_EQ(Column(2), 0);
    EXPECT_EQ(_teamSelectInfo.aiPadUser[1], 2);
    EXPECT_EQ(Column(1), 1);
    Press(dmvsym_rightButton, 1);
    Press(dmvsym_rightButton, 1);
    Press(dmvsym_BackButton, 1);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Loading_ChooseSide_Menu) << "back refused";
    EXPECT_EQ(HUD_GetHold(), 1);
    Press(dmvsym_advanceButton, 1);
    EXPECT_EQ(s.iAwayCntlrPort, 1);
    EXPECT_EQ(s.iHomeCntlrPort, 0);
    EXPECT_EQ(s.iAwayUser, 2);
    EXPECT_EQ(HUD_GetHold(), 0);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_CUTSCENE);
    EXPECT_NE(DMV_DriverCurrentMenu(), dmvsym_Loading_ChooseSide_Menu);

    DMV_DriverSetHandler(Exhibition_HandleSelectScreen);
    DMV_DriverGoTo(dmvsym_ChooseSide_Menu);
    EXPECT_EQ(Column(2), 0);
    EXPECT_EQ(Column(1), 2);
    Press(dmvsym_rightButton, 2);
    Press(dmvsym_advanceButton, 2);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_ChooseSide_Menu) << "pad 2 sits in the middle";
    Press(dmvsym_actionButton, 1);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_ChooseSide_Menu);
    Press(dmvsym_BackButton, 1);
    EXPECT_EQ(s.iAwayCntlrPort, 4);
    EXPECT_EQ(s.iHomeCntlrPort, 0);
    EXPECT_EQ(s.iAwayUser, -1);
    EXPECT_EQ(HUD_GetController(), 0);
}

}  // namespace
