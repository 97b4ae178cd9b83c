// The shell set-up's hand-over to a game over the sample league: demo and random matchups, the
// game settings with All-Star sides and the designated hitter, controller sides, the copies, and
// the set-up's mapping to the option rules with the presentation and difficulty presets.

#include <gtest/gtest.h>

#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Rand.h"
#include "src/game/Stadium.h"
#include "src/movie/DMVRuntime.h"
#include "src/season/SeasonServices.h"
#include "src/shell/Lineup.h"
#include "src/shell/PreGameSettings.h"
#include "src/stats/StatsTeamAccess.h"
#include "tests/stats/StatsFixture.h"

namespace
{

// Drives the shell's set-up record, Preg_ShellGameSettings, through the hand-over functions and
// checks what arrives in the game record Preg_GameSettings, in the option rules and in the saved
// record. All of these are globals, so the fixture puts the records back to a known state before
// each test and drops script, movie and rosters after it. Tests that need clubs or rosters call
// LoadSampleLeague first, then change single fields of the set-up, call one function and compare.
// The option rules are not reset here, so each test sets the rule values it depends on.
class PreGameSettingsTest : public StatsTest
{
public:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the stats calls in between run
        // while it is in place.
        StatsTest::SetUp();
        Stats_TeamDB_Reset();
        Lineup_Init2(-1, nullptr, -1, nullptr);
        // The set-up and the saved record start from the same defaults. Some tests lean on this:
        // the slider test expects iStealing to be still 40 at its end without ever having set it.
        Preg_ShellGameSettings = _defaultShellOptions;
        Preg_SavedOptions = _defaultShellOptions;
        Preg_GameSettings = Game_tSettings{};
        HUD_SetLoadedFromFile(0);
        HUD_SetGotoChooseSides(0);
    }

    void TearDown() override
    {
        // A script left in place would answer the random draws of whatever test runs next.
        Rand_SetScript(nullptr, 0);
        HUD_SetLoadedFromFile(0);
        HUD_SetGotoChooseSides(0);
        // The resumed-game test points this at a movie record on its own stack, so the pointer
        // must not outlive the test body.
        DMV_CurrentMoviePtr = nullptr;
        // A failed ASSERT leaves a test before its own Stats_GTDB_Close, so the rosters are
        // cleared here as well.
        Stats_GTDB_Clear();
        Stats_TeamDB_Reset();
        StatsTest::TearDown();
    }

    // A club of each league of the sample: its division code's first letter.
    static int ClubOfLeague(char cLeague)
    {
        // Only the clubs, 0 to 29, are searched; the All-Star sides from 30 up are left out. The
        // lowest match wins, and -1 means that the league has no club, which callers must check
        // before using the result as an index.
        for (int i = 0; i < 30; ++i)
            if (Stats_TeamDB_GetTeam(i)->aDIVISION[0] == cLeague)
                return i;
        return -1;
    }
};

TEST_F(PreGameSettingsTest, DemoAndRandomMatchupsDrawAnySidesWithTheHomePark)
{
    LoadSampleLeague();
    struct Case
    {
        Preg_tGameTypes eType;
        int aiRand[3];  // away, home, day or night as the generator answers them
        int iAway, iHome, iConditions;
    };
    // The expected sides are the generator's answers modulo 33 and the conditions its answer
    // modulo 2. In the second case 63 gives 30, 34 gives 1 and 2 gives 0; in the fourth 65 gives
    // 32 and 3 gives 1. The last case expects the default set-up's own 4 at 16, so its scripted 1
    // and 2 must not show up.
    const Case cases[] = {
        {Preg_Demo_GameType, {5, 5, 1}, 5, 5, 1},  // a club against itself
        {Preg_Demo_GameType, {63, 34, 2}, 30, 1, 0},
        {Preg_Null_GameType, {30, 31, 0}, 30, 31, 0},     // the two All-Star sides
        {Preg_Null_GameType, {32, 65, 3}, 32, 32, 1},     // the classic side, twice
        {Preg_Exhibition_GameType, {1, 2, 1}, 4, 16, 1},  // no draw at all
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << int(c.eType) << " " << c.aiRand[0]);
        Preg_ShellGameSettings = _defaultShellOptions;
        Preg_tShellGameSettings& s = Preg_ShellGameSettings;
        // Set beforehand so that the null-type cases can show that the type asked for is not
        // stored: a plain draw leaves the set-up an exhibition.
        s.nGameType = Preg_Exhibition_GameType;
        // Marker values for the mode region. They have to survive in every case, even the demo,
        // which takes the rest of its set-up from the demo table.
        s.pModeRam = 0x1234;
        s.iSizeOfModeRam = 77;
        s.iGameLength = 3;
        s.eAwayUniformType = s.eHomeUniformType = 4;
        // Three answers for three draws, used in the order away, home, conditions. A change in the
        // order or number of draws would move the values to the wrong fields.
        Rand_SetScript(c.aiRand, 3);
        PreGameSettings_SetSettings(c.eType);
        Rand_SetScript(nullptr, 0);
        EXPECT_EQ(s.nAwayTeamInx, c.iAway);
        EXPECT_EQ(s.nHomeTeamInx, c.iHome);
        EXPECT_EQ(s.iGameConditions, c.iConditions);
        EXPECT_EQ(s.pModeRam, 0x1234u);
        EXPECT_EQ(s.iSizeOfModeRam, 77u);
        // An exhibition's set-up is the player's own, so length and uniforms stay as set above and
        // the checks for a drawn matchup do not apply.
        if (c.eType == Preg_Exhibition_GameType)
        {
            EXPECT_EQ(s.iGameLength, 3);
            EXPECT_EQ(s.eAwayUniformType, 4);
            continue;
        }
        // The park follows the home side, also when that side is an All-Star or the classic one,
        // and it becomes the default stadium too.
        EXPECT_EQ(s.nStadiumInx, StadiumDB_GetStadiumIndexByTeam(c.iHome));
        EXPECT_EQ(s.iDefaultStadium, s.nStadiumInx);
        EXPECT_EQ(s.eAwayUniformType, 1);
        EXPECT_EQ(s.eHomeUniformType, 0);
        // The demo plays the demo table's game; a plain draw keeps the rest of the set-up.
        const bool bDemo = c.eType == Preg_Demo_GameType;
        EXPECT_EQ(s.nGameType, bDemo ? Preg_Demo_GameType : Preg_Exhibition_GameType);
        EXPECT_EQ(s.iGameLength, bDemo ? 9 : 3);
        // Ports 4 and 5 are the computer's for the away and the home side, so a drawn game starts
        // with no human seated.
        EXPECT_EQ(s.iAwayCntlrPort, 4);
        EXPECT_EQ(s.iHomeCntlrPort, 5);
    }
    // The drawn sides go into the set-up, not into the demo table it was filled from, so the table
    // still reads 27 at 0 after the demo cases.
    EXPECT_EQ(_demoOptions.nAwayTeamInx, 27);
    EXPECT_EQ(_demoOptions.nHomeTeamInx, 0);
    EXPECT_EQ(_demoOptions.iGameConditions, 0);
}

TEST_F(PreGameSettingsTest, TheMatchupSeatsAwayFirstBuildsAllStarsAndSettlesTheDesignatedHitter)
{
    LoadSampleLeague();
    const int iA = ClubOfLeague('A'), iN = ClubOfLeague('N');
    // Without a club of each league the case table would carry -1 as a team, so the test stops
    // here.
    ASSERT_GE(iA, 0);
    ASSERT_GE(iN, 0);
    struct Case
    {
        int iAway, iHome, iDH;
        int bExpectDH;  // -1: the game's field stays as it was
    };
    // With rule 0 the first letter of the home side's division code decides: 'A' gives 1, anything
    // else here gives 0. Rules 1 and 2 fix the result, so each is tried at the home club that
    // would give the opposite under rule 0.
    const Case cases[] = {
        {iN, iA, 0, 1},   // "AL Home Team" at an 'A' club
        {iA, iN, 0, 0},   // ... at an 'N' club
        {iA, iN, 1, 1},   // "Always On"
        {iN, iA, 2, 0},   // "Always Off"
        {iN, 31, 0, 1},   // the American All-Star side's code starts with 'A'
        {31, 30, 0, 0},   // both All-Star sides, the National at home
        {iA, iA, 0, 1},   // a club against itself
        {iN, iA, 7, -1},  // no such rule
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iAway << " at " << c.iHome << " dh " << c.iDH);
        Preg_tShellGameSettings& s = Preg_ShellGameSettings;
        s.nAwayTeamInx = c.iAway;
        s.nHomeTeamInx = c.iHome;
        s.eAwayUniformType = 2;
        s.eHomeUniformType = 3;
        s.iDesignatedHitter = c.iDH;
        s.nStadiumInx = 7;
        s.iGameLength = 4;
        s.iGameConditions = 1;
        s.iMonth = 8;
        s.iGameKind = 2;
        // A value no rule produces. Under rule 7 it must still be 5 afterwards, which shows that
        // an unknown rule writes nothing.
        Preg_GameSettings.iDesignatedHitter = 5;
        PreGameSettings_SetGameMatchup();
        const Game_tSettings& g = Preg_GameSettings;
        // This is the index of the home side's record in ausersettings, so record 0 is the
        // visitors' and record 1 the home side's.
        EXPECT_EQ(g.iHomeUserSettings, 1);
        EXPECT_EQ(g.ausersettings[0].eTeam, c.iAway);
        EXPECT_EQ(g.ausersettings[0].eUniformType, 2);
        EXPECT_EQ(g.ausersettings[1].eTeam, c.iHome);
        EXPECT_EQ(g.ausersettings[1].eUniformType, 3);
        EXPECT_EQ(g.iStadium, 7);
        EXPECT_EQ(g.iGameLength, 4);
        EXPECT_EQ(g.iCondition, 1);
        EXPECT_EQ(g.iMonth, 8);
        EXPECT_EQ(g.iGameKind, 2);
        EXPECT_EQ(g.iDesignatedHitter, c.bExpectDH < 0 ? 5 : c.bExpectDH);
        // Both computer sides on their own records.
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(g.ausersettings[i].XXX_iControl, 4 + i);
            EXPECT_EQ(g.ausersettings[i].XXX_iControlMode, BTN_USERTYPE_COMPUTER);
        }
        // The cards were built from the sides' game-time rosters; an All-Star side's players
        // carry its index, so it was built before the rosters were opened.
        const int aiTeam[2] = {c.iAway, c.iHome};
        for (int iSide = 0; iSide < 2; ++iSide)
        {
            // Position 1 is the pitcher. The null check has to be an ASSERT because the next line
            // reads through the pointer.
            const Stats_tDBForm* pPitcher = Lineup_GetPlayerFromPosition(iSide, 1);
            ASSERT_NE(pPitcher, nullptr) << "side " << iSide;
            EXPECT_EQ(pPitcher->s8GEN_TEAMINX, aiTeam[iSide]) << "side " << iSide;
        }
        if (c.bExpectDH >= 0)
        {
            EXPECT_EQ(Lineup_HasDH(), c.bExpectDH);
        }
        // The matchup opened the game-time rosters; they are closed so that the next case builds
        // from its own two sides.
        Stats_GTDB_Close(0);
    }
}

TEST_F(PreGameSettingsTest, ASetUpValueOutOfRangeTakesTheDefault)
{
    LoadSampleLeague();
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    // Each value lies outside its range: 33 is one past the last side, 32, and port 6 is one past
    // the home computer's 5.
    s.nAwayTeamInx = 33;
    s.nHomeTeamInx = -1;
    s.nStadiumInx = 500;
    s.iGameLength = 0;
    s.iAwayCntlrPort = 6;
    s.iHomeCntlrPort = -3;
    PreGameSettings_SetGameMatchup();
    EXPECT_EQ(s.nAwayTeamInx, _defaultShellOptions.nAwayTeamInx);
    EXPECT_EQ(s.nHomeTeamInx, _defaultShellOptions.nHomeTeamInx);
    // The stadium falls back on the default held in the same record, while the two teams come from
    // the default set-up table.
    EXPECT_EQ(s.nStadiumInx, s.iDefaultStadium);
    EXPECT_EQ(s.iGameLength, 9);
    EXPECT_EQ(s.iAwayCntlrPort, 4);
    EXPECT_EQ(s.iHomeCntlrPort, 5);
    // The set-up is corrected before it is copied, so the game record receives the corrected team
    // and length and not the 33 and 0 put in above.
    EXPECT_EQ(Preg_GameSettings.ausersettings[0].eTeam, _defaultShellOptions.nAwayTeamInx);
    EXPECT_EQ(Preg_GameSettings.iGameLength, 9);

    // The music number the audio rules and the track start read.
    for (int iMusic : {0, 7, -2})
    {
        // Tracks run from 1 to 6. 0, 7 and -2 all become 1, in the set-up as well as in the rule,
        // while 6 further down passes unchanged.
        s.GameOptions.iBackgroundMusic = iMusic;
        PreGameSettings_SetFromPresentation();
        EXPECT_EQ(s.GameOptions.iBackgroundMusic, 1) << iMusic;
        EXPECT_EQ(BACKGROUND_MUSICRule.iChoiceValue, 1) << iMusic;
    }
    s.GameOptions.iBackgroundMusic = 6;
    PreGameSettings_SetFromPresentation();
    EXPECT_EQ(BACKGROUND_MUSICRule.iChoiceValue, 6);
    Stats_GTDB_Close(0);
}

TEST_F(PreGameSettingsTest, ThePreGameModeAndConditions)
{
    struct Case
    {
        int iMode, iCondition, iExpectCondition, iExpectMonth;
    };
    // Condition 2 is turned into 0 whatever the mode, and 1 is kept. The month stays at the 4 set
    // below except for the home run derby, which moves it to 6.
    const Case cases[] = {
        {PRDB_GAMEMODE_EXHIBITION, 2, 0, 4},
        {PRDB_GAMEMODE_EXHIBITION, 1, 1, 4},
        {PRDB_GAMEMODE_HOMERUNDERBY, 2, 0, 6},
    };
    for (const Case& c : cases)
    {
        Preg_GameSettings.iCondition = c.iCondition;
        Preg_GameSettings.iMonth = 4;
        Preg_InitAllPreGameVars(c.iMode);
        EXPECT_EQ(Preg_GameSettings.iMode, c.iMode);
        EXPECT_EQ(Preg_GameSettings.iCondition, c.iExpectCondition);
        EXPECT_EQ(Preg_GameSettings.iMonth, c.iExpectMonth);
        EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_PRE_GAMEINIT);
    }
}

TEST_F(PreGameSettingsTest, AResumedGameSeatsThePadThatResumedIt)
{
    DMV_structMovie movie = {};
    struct Case
    {
        int bLoaded, iAway, iHome, iLastPad;
        int iExpectAway, iExpectHome, bChooseSides;
    };
    // Ports 0 to 3 are pads, 4 and 5 the computer. In the second case pad 1 held the away side and
    // pad 2 resumed the game, so away becomes 2 and home stays 5. With two humans seated, both
    // ports drop to 4 and the choose-sides flag is raised.
    const Case cases[] = {
        {0, 1, 5, 2, 1, 5, 0},   // a fresh game keeps its ports
        {1, 1, 5, 2, 2, 5, 0},   // one human away: he moves to the pad pressed
        {1, 4, 0, 3, 4, 3, 0},   // one human at home
        {1, 4, 5, 3, 4, 3, 0},   // computer against computer: the pad takes the home side
        {1, 0, 1, 0, 4, 4, 1},   // two humans: sides are chosen again
        {1, 2, 2, 2, 2, 2, 0},   // ... unless both are the pad pressed
        {1, 1, 5, -1, 1, 5, 0},  // no pad known: nothing moves
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.bLoaded << " " << c.iAway << " " << c.iHome << " " << c.iLastPad);
        // The movie keeps the pad number plus one, so pad 2 is stored as 3 and 0 stands for no
        // pad, the -1 of the last case.
        movie.iLastControllerPressed = c.iLastPad + 1;
        DMV_CurrentMoviePtr = &movie;
        HUD_SetLoadedFromFile(c.bLoaded);
        HUD_SetGotoChooseSides(0);
        Preg_tShellGameSettings& s = Preg_ShellGameSettings;
        s.iAwayCntlrPort = c.iAway;
        s.iHomeCntlrPort = c.iHome;
        PreGameSettings_SetControllers();
        EXPECT_EQ(s.iAwayCntlrPort, c.iExpectAway);
        EXPECT_EQ(s.iHomeCntlrPort, c.iExpectHome);
        EXPECT_EQ(HUD_GetGotoChooseSides(), c.bChooseSides);
        const Game_tSettings& g = Preg_GameSettings;
        EXPECT_EQ(g.iHomeUserSettings, 1);
        const int aiPort[2] = {c.iExpectAway, c.iExpectHome};
        for (int i = 0; i < 2; ++i)
        {
            // The seat is held twice, in the game record and in the set-up's user options, and
            // both must agree on port and user type.
            const Game_tUserOptions& u = s.GameOptions.auseroptions[i];
            const int iType = aiPort[i] < 4 ? BTN_USERTYPE_HUMAN : BTN_USERTYPE_COMPUTER;
            EXPECT_EQ(g.ausersettings[i].XXX_iControl, aiPort[i]);
            EXPECT_EQ(u.iControl, aiPort[i]);
            EXPECT_EQ(u.eUserType, iType);
            EXPECT_EQ(g.ausersettings[i].XXX_iControlMode, iType);
        }
    }
}

TEST_F(PreGameSettingsTest, PadsFindTheirSideAndAPulledPadGivesItBack)
{
    Game_tSettings& g = Preg_GameSettings;
    // Pad 2 sits on record 0 and pad 0 on record 1. Pads 1 and 3 hold no side, so for them the
    // answer is the side at bat.
    g.ausersettings[0].XXX_iControl = 2;
    g.ausersettings[1].XXX_iControl = 0;
    Game_game.iSideAtBat = GEvt_HomeTeam;
    g.iHomeUserSettings = 1;
    EXPECT_EQ(PreGameSettings_GetSideFromControler(2), GEvt_VisitTeam);
    EXPECT_EQ(PreGameSettings_GetSideFromControler(0), GEvt_HomeTeam);
    EXPECT_EQ(PreGameSettings_GetSideFromControler(1), GEvt_HomeTeam);  // the side at bat
    Game_game.iSideAtBat = GEvt_VisitTeam;
    EXPECT_EQ(PreGameSettings_GetSideFromControler(3), GEvt_VisitTeam);
    // The side is found through iHomeUserSettings and not from the record's position, so changing
    // it swaps the answers for the same two pads.
    g.iHomeUserSettings = 0;  // a record with the home side first
    EXPECT_EQ(PreGameSettings_GetSideFromControler(2), GEvt_HomeTeam);
    EXPECT_EQ(PreGameSettings_GetSideFromControler(0), GEvt_VisitTeam);

    // Pad 1 is in, pads 0 and 2 are out.
    const Con_tController saved[3] = {Con_acontroller[0], Con_acontroller[1], Con_acontroller[2]};
    // The controller table is shared and the fixture does not reset it, hence the copy above and
    // the restore at the end.
    Con_acontroller[0].iStatus = 0;
    Con_acontroller[1].iStatus = CON_STATUS_ATTACHED;
    Con_acontroller[2].iStatus = 0;
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    s.iAwayCntlrPort = 1;
    s.iHomeCntlrPort = 2;
    s.iAwayUser = 3;
    s.iHomeUser = 4;
    // The attached pad 1 keeps its side and its user 3. Pad 2 is out, so the home side goes to the
    // computer's port 5 and its user becomes -1; an away side given back the same way gets port 4.
    PreGameSettings_ValidateControllers();
    EXPECT_EQ(s.iAwayCntlrPort, 1);
    EXPECT_EQ(s.iAwayUser, 3);
    EXPECT_EQ(s.iHomeCntlrPort, 5);
    EXPECT_EQ(s.iHomeUser, -1);
    s.iAwayCntlrPort = 0;
    PreGameSettings_ValidateControllers();
    EXPECT_EQ(s.iAwayCntlrPort, 4);
    EXPECT_EQ(s.iAwayUser, -1);
    for (int i = 0; i < 3; ++i)
        Con_acontroller[i] = saved[i];
}

TEST_F(PreGameSettingsTest, CopiesKeepTheModeRegionTheGameTypeAndTheSavedSliders)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    for (uint8_t nType : {Preg_Null_GameType, Preg_Season_GameType, Preg_Demo_GameType})
    {
        s.nGameType = nType;
        s.pModeRam = 640;
        s.iSizeOfModeRam = 99;
        s.iGameLength = 2;
        // The length goes from 2 back to the default 9, but the game type and the mode region
        // belong to the running mode and are kept.
        Preg_CopyDefaultToCurr();
        EXPECT_EQ(s.nGameType, nType);
        EXPECT_EQ(s.iGameLength, 9);
        EXPECT_EQ(s.pModeRam, 640u);
        EXPECT_EQ(s.iSizeOfModeRam, 99u);
    }

    Preg_SavedOptions.GameOptions.iStealing = 77;
    Preg_SavedOptions.GameOptions.iPitchAbility = 12;
    s.GameOptions.iStealing = 3;
    s.GameOptions.iPitchAbility = 4;
    s.GameOptions.fCrowdVol = 0.3f;
    // The computer sliders in the saved record are left alone, so 77 and 12 stay although the
    // set-up holds 3 and 4. Other options such as the crowd volume are copied.
    Preg_CopyCurrentToSaved();
    EXPECT_EQ(Preg_SavedOptions.GameOptions.iStealing, 77);
    EXPECT_EQ(Preg_SavedOptions.GameOptions.iPitchAbility, 12);
    EXPECT_FLOAT_EQ(Preg_SavedOptions.GameOptions.fCrowdVol, 0.3f);

    s.pModeRam = 8;
    Preg_SavedOptions.pModeRam = 16;
    // In this direction the sliders do come across, 77 replacing 3, while the current mode region
    // stays 8 and does not take the saved 16.
    Preg_CopySavedToCurrent();
    EXPECT_EQ(s.pModeRam, 8u);
    EXPECT_EQ(s.GameOptions.iStealing, 77);
    EXPECT_EQ(Preg_GetSavedOptions(), &Preg_SavedOptions);
}

TEST_F(PreGameSettingsTest, GameOptionRulesShowTheChosenSideAndStoreBack)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    Game_tUserOptions* u = s.GameOptions.auseroptions;
    // The two sides differ in every field set here, so the rule's value tells which side it was
    // read from.
    u[0].ePitchSpeed = 0;
    u[1].ePitchSpeed = 3;
    u[0].eErrors = 1;
    u[1].eErrors = 3;
    u[0].ePitchCam = 3;  // the pitcher camera
    u[1].ePitchCam = 2;
    s.iGameLength = 6;
    s.GameOptions.iAIDifficulty = 2;

    PreGameSettings_SetToOptionsScreen(Exhibition_kAwayChoice);
    EXPECT_EQ(PITCH_SPEEDRule.iChoiceValue, 0);
    EXPECT_EQ(USER_CAMERA_VIEWSRule.iChoiceValue, 0) << "the pitcher camera shows as Catcher Low";
    EXPECT_EQ(ERRORSRule.iChoiceValue, 3) << "errors are the home side's whatever the choice";
    EXPECT_EQ(GAME_LENGTHRule.iChoiceValue, 6);
    EXPECT_EQ(AI_DIFFICULTYRule.iChoiceValue, 2);
    // One screen can show only one value for both sides, and it shows the home side's: speed 3 and
    // camera 2.
    PreGameSettings_SetToOptionsScreen(Exhibition_kBothChoice);
    EXPECT_EQ(PITCH_SPEEDRule.iChoiceValue, 3);
    EXPECT_EQ(USER_CAMERA_VIEWSRule.iChoiceValue, 2);

    // Storing the away side's screen writes the camera back as 0 and leaves the home side.
    PreGameSettings_SetToOptionsScreen(Exhibition_kAwayChoice);
    PITCH_SPEEDRule.iChoiceValue = 2;
    // Errors apply to the game as a whole: stored from the away side's screen, the 0 still reaches
    // both sides' records.
    ERRORSRule.iChoiceValue = 0;
    GAME_LENGTHRule.iChoiceValue = 3;
    PreGameSettings_SetFromOptionsScreen(Exhibition_kAwayChoice);
    EXPECT_EQ(u[0].ePitchCam, 0);
    EXPECT_EQ(u[0].ePitchSpeed, 2);
    EXPECT_EQ(u[1].ePitchSpeed, 3);
    EXPECT_EQ(u[1].ePitchCam, 2);
    EXPECT_EQ(u[0].eErrors, 0);
    EXPECT_EQ(u[1].eErrors, 0);
    EXPECT_EQ(s.iGameLength, 3);
    // A rule with no choice made leaves its field.
    GAME_LENGTHRule.iChoiceValue = -1;
    PreGameSettings_SetFromOptionsScreen(Exhibition_kHomeChoice);
    EXPECT_EQ(s.iGameLength, 3);
    // The home side's options were not loaded to the screen first, so the rule still holds the 2
    // chosen for the away side, and that replaces the home side's 3. Load a side before storing
    // it.
    EXPECT_EQ(u[1].ePitchSpeed, 2);

    // The sliders of any record; the saved ones stay where they are.
    Game_tOptions o = s.GameOptions;
    o.iThrowStrikes = 91;
    PreGameSettings_SetToSlidersScreen(&o);
    EXPECT_EQ(CPU_THROW_STRIKESRule.iChoiceValue, 91);
    CPU_STEALINGRule.iChoiceValue = 100;
    PreGameSettings_SetFromSlidersScreen(&Preg_SavedOptions.GameOptions);
    EXPECT_EQ(Preg_SavedOptions.GameOptions.iStealing, 100);
    // This 91 was set in the local copy only. It got here through the rules, which kept it between
    // the two calls.
    EXPECT_EQ(Preg_SavedOptions.GameOptions.iThrowStrikes, 91);
    // Only the record passed in is written, so the set-up keeps its default.
    EXPECT_EQ(s.GameOptions.iStealing, 40);
}

TEST_F(PreGameSettingsTest, PresentationsSetTheVolumesAndAVolumeChangeMakesItCustom)
{
    struct Case
    {
        int iFrom, iTo;
        int aiVolumes[6];  // announcer, PA, music, crowd, umpire, effects after the change
    };
    // Six different values, in the same order as aiVolumes and apVolume, so a volume written to
    // the wrong rule shows up.
    const int aiMine[6] = {1, 2, 3, 4, 5, 6};
    // The presets are chosen coming from 3, because choosing the preset already in force leaves
    // the volumes alone, as the last case checks.
    const Case cases[] = {
        {3, 0, {8, 7, 8, 8, 7, 10}}, {3, 1, {7, 4, 5, 6, 4, 7}}, {3, 2, {0, 10, 8, 9, 7, 10}},
        {0, 3, {1, 2, 3, 4, 5, 6}},  // "Custom" keeps what is on the rules
        {0, 0, {1, 2, 3, 4, 5, 6}},  // the preset in force again: the volumes stay
    };
    RuleS_tRule* const apVolume[6] = {&ANNOUNCER_VOLUMERule, &PA_ANNOUNCER_VOLUMERule,
                                      &MUSIC_VOLUMERule,     &CROWD_VOLUMERule,
                                      &UMPIRE_VOLUMERule,    &GAME_FX_VOLUMERule};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iFrom << " to " << c.iTo);
        // Written straight to the field so that the rule's set function, which would change the
        // volumes, runs only once, for the change under test.
        PRESENTATIONRule.iChoiceValue = int16_t(c.iFrom);
        for (int i = 0; i < 6; ++i)
            apVolume[i]->iChoiceValue = int16_t(aiMine[i]);
        PRESENTATIONRule.pSetFunc(&PRESENTATIONRule, c.iTo);
        EXPECT_EQ(PRESENTATIONRule.iChoiceValue, c.iTo);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(apVolume[i]->iChoiceValue, c.aiVolumes[i]) << i;
    }
    for (RuleS_tRule* p : apVolume)
    {
        // Put back to a preset for each volume, otherwise the first change to 3 would hide a rule
        // that does not make it.
        PRESENTATIONRule.iChoiceValue = 1;
        p->pSetFunc(p, 9);
        EXPECT_EQ(p->iChoiceValue, 9);
        EXPECT_EQ(PRESENTATIONRule.iChoiceValue, 3);
    }

    // The set-up to the rules (tenths, rounded) and back.
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    o.iPresentation = 1;
    // 0.26 is 2.6 tenths and rounds to 3. Going back, 3 becomes 0.3, so a volume that is not a
    // whole tenth changes on the round trip.
    o.fAnnouncerVol = 0.26f;
    o.fPAVol = 0.7f;
    o.fGameFXVol = 1.0f;
    o.auseroptions[0].boolVibration = 0;
    o.auseroptions[1].boolVibration = 1;
    o.iBackgroundMusic = 4;
    PreGameSettings_SetFromPresentation();
    EXPECT_EQ(PRESENTATIONRule.iChoiceValue, 1);
    EXPECT_EQ(ANNOUNCER_VOLUMERule.iChoiceValue, 3);
    EXPECT_EQ(PA_ANNOUNCER_VOLUMERule.iChoiceValue, 7);
    EXPECT_EQ(GAME_FX_VOLUMERule.iChoiceValue, 10);
    EXPECT_EQ(RUMBLE_PACKRule.iChoiceValue, 1) << "the home side's";
    EXPECT_EQ(BACKGROUND_MUSICRule.iChoiceValue, 4);
    CROWD_VOLUMERule.iChoiceValue = 2;
    RUMBLE_PACKRule.iChoiceValue = 0;
    BACKGROUND_MUSICRule.iChoiceValue = 6;
    PreGameSettings_SetToPresentation();
    EXPECT_FLOAT_EQ(o.fCrowdVol, 0.2f);
    EXPECT_FLOAT_EQ(o.fAnnouncerVol, 0.3f);
    EXPECT_EQ(o.auseroptions[0].boolVibration, 0);
    EXPECT_EQ(o.auseroptions[1].boolVibration, 0);
    EXPECT_EQ(o.iBackgroundMusic, 6);
    PreGameSettings_SetMutePresentation();
    for (float f :
         {o.fPAVol, o.fAnnouncerVol, o.fMusicVol, o.fCrowdVol, o.fUmpireVol, o.fGameFXVol})
        EXPECT_EQ(f, 0.0f);
}

TEST_F(PreGameSettingsTest, DifficultyPresetsAndComputerLevels)
{
    struct Case
    {
        int iLevel;
        int iCursor, iSpeed, iErrors, iVariable, iKZone, iPreview, iBullpen;
    };
    const Case cases[] = {
        {0, 3, 0, 0, 0, 1, 1, 0},
        {1, 2, 1, 2, 2, 1, 0, 0},
        {2, 1, 2, 2, 2, 0, 0, 1},
        {3, 0, 3, 2, 2, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iLevel);
        // Every level sets these two rules to 1 and 0, so they start from other values to show
        // that the preset really writes them.
        FIELD_LOCKRule.iChoiceValue = 0;
        BATTING_CONTROLRule.iChoiceValue = 2;
        Exhibition_SetGameDifficultyChoice(c.iLevel);
        EXPECT_EQ(AI_DIFFICULTYRule.iChoiceValue, c.iLevel);
        EXPECT_EQ(BATTING_CURSORRule.iChoiceValue, c.iCursor);
        EXPECT_EQ(PITCH_SPEEDRule.iChoiceValue, c.iSpeed);
        EXPECT_EQ(ERRORSRule.iChoiceValue, c.iErrors);
        EXPECT_EQ(VARIABLE_PITCH_CURSORRule.iChoiceValue, c.iVariable);
        EXPECT_EQ(K_ZONERule.iChoiceValue, c.iKZone);
        EXPECT_EQ(PITCH_PREVIEWRule.iChoiceValue, c.iPreview);
        EXPECT_EQ(ACTIVE_BULLPENRule.iChoiceValue, c.iBullpen);
        EXPECT_EQ(FIELD_LOCKRule.iChoiceValue, 1);
        EXPECT_EQ(BATTING_CONTROLRule.iChoiceValue, 0);
    }
    // Level 4 ("Custom") sets the computer's level alone.
    Exhibition_SetGameDifficultyChoice(4);
    EXPECT_EQ(AI_DIFFICULTYRule.iChoiceValue, 4);
    // The 0 is what level 3, the last pass of the loop, left behind.
    EXPECT_EQ(BATTING_CURSORRule.iChoiceValue, 0);

    Game_tOptions& saved = Preg_SavedOptions.GameOptions;
    // Six different saved values, so a level that copies the wrong slider is noticed.
    saved.iPitchAbility = 11;
    saved.iBattingAvg = 12;
    saved.iTakeBalls = 13;
    saved.iSwingStrikes = 14;
    saved.iThrowStrikes = 15;
    saved.iStealing = 16;
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    for (int iLevel : {0, 1, 2, 3, 4, 5})
    {
        SCOPED_TRACE(iLevel);
        // 99 marks a value that was not written. It is none of the preset numbers and none of the
        // saved ones.
        CPU_PITCH_ABILITYRule.iChoiceValue = CPU_STEALINGRule.iChoiceValue = 99;
        o.iPitchAbility = o.iStealing = 99;
        // This call fills the rules and the next one the set-up, which is why each result is
        // checked in both places.
        Exhibition_SetAISlidersChoice(iLevel);
        Exhibition_SetAIDifficultyForGame(iLevel);
        // Levels 0 to 3 give 20, 40, 60 and 80, level 4 takes the saved 11, and level 5 is no
        // level, so the 99 stays.
        const int iExpect = iLevel < 4 ? 20 * (iLevel + 1) : (iLevel == 4 ? 11 : 99);
        EXPECT_EQ(CPU_PITCH_ABILITYRule.iChoiceValue, iExpect);
        // No level moves the stealing rule, not even 4. The set-up's own stealing is different: it
        // takes the saved 16 even at level 5, where the pitch ability is left alone.
        EXPECT_EQ(CPU_STEALINGRule.iChoiceValue, 99);
        EXPECT_EQ(o.iPitchAbility, iExpect);
        EXPECT_EQ(o.iStealing, 16) << "always the saved one";
        if (iLevel == 4)
        {
            EXPECT_EQ(CPU_SWING_STRIKESRule.iChoiceValue, 14);
            EXPECT_EQ(o.iTakeBalls, 13);
        }
    }
}

}  // namespace
