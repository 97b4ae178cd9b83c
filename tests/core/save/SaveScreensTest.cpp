// The save and load screens on the sample front-end movie (pads, forced screens, answered
// questions) on a cold-started block and a card folder per test.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestCard.h"
#include "tests/core/save/ColdStartBlock.h"
#include "platform/kernel/LittleEndian.h"
#include "src//core/file/RwFileSys.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/core/save/SaveList.h"
#include "src/core/util/CallLog.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/movie/Typewriter.h"
#include "tests/movie/KeyboardTyping.h"
#include "src/season/SeasonServices.h"
#include "src/season_screens/Rosters.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "src/stats_screens/StDisp.h"
#include "tests/audio/EffectsProbe.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/movie/MovieHarness.h"
#include "tools/mkdisc/movie/MovieCompile.h"
#include "src/core/main/AppDir.h"
#include "src/shell/PreGame.h"

namespace fs = std::filesystem;

namespace
{

using H = MovieHarness;

class SaveScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testcard::ColdStartOnBlock();
        ASSERT_EQ(SaveGame_GetStickyRamBase(), testcard::Block());
        m_root = testcard::StartCard("screens");
        ASSERT_FALSE(m_root.empty());
        Season_ResetServices();
        CallLog_Clear();
        EffectsProbe_Init();
        _SaveGameInfo.iNextScreen = dmvsym_Null;
        SaveGame_MakeClean();
        const MkMovie_tResult movie = MkMovie_CompileFile(MkMovie_SamplePath("ATTRACT"));
        ASSERT_EQ(movie.sError, "");
        H::Start(movie.bytes, "ATTRACT", _Attract_CBH);
        for (int i = 0; i < 600 && H::Screen() != dmvsym_Title_Scrn; ++i)
            H::Frame();
        ASSERT_EQ(H::Settle(), dmvsym_Title_Scrn);
    }

    void TearDown() override
    {
        H::Stop();
        dialog_RudelyKill(0);
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        SaveGame_SetBlockAllocator(nullptr);
        Mn_GetResources()->freeSystem(true);
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // Small saves made on the host: listed like real ones.
    void MakeSaves(char cLetter, int n, const char* pStem = "Small")
    {
        for (int i = 1; i <= n; ++i)
        {
            const std::string sDir = std::string(SD_kProductCode) + cLetter + pStem +
                                     (i < 10 ? "0" : "") + std::to_string(i);
            fs::create_directories(m_root / "mc0" / sDir);
            std::ofstream(m_root / "mc0" / sDir / sDir, std::ios::binary).write("x", 1);
        }
    }

    static void Frames(int n)
    {
        H::Frames(n);
    }

    // The movie sent to a screen as code sends it (a screen shown again is left for the title
    // first, so it is entered anew).
    static void GoTo(dmvSymbolType screen)
    {
        if (H::Screen() == screen)
            GoTo(dmvsym_Title_Scrn);
        H::Frames(2);
        EXPECT_EQ(DMV_ForceMenuToMarker(nullptr, screen), 1) << DMV_SymbolName(screen);
        H::Frames(2);
        EXPECT_EQ(H::Settle(120), screen);
    }

    // A pad button pressed on the screen shown, then frames until it has settled.
    static void Press(int button)
    {
        H::Frames(2);
        H::Press(button);
        H::Settle(120);
    }

    // The open question answered as a player answers it, then frames until the screen settles.
    static void Answer(int iChoice)
    {
        ASSERT_TRUE(dialog_IsQuestionOpen());
        dialog_Answer(iChoice, [] { H::Frame(); });
        H::Settle(120);
    }

    // Saves on the current save screen: new row (or the given one), then the typed name.
    void SaveAt(int iRow, const char* pName)
    {
        StDisp_ChangeRow(0, iRow - StDisp_GetRow(0), 100);
        Press(CON_BUTTON_RDOWN);
        Answer(1);
        ASSERT_TRUE(TW_IsOpen());
        ASSERT_TRUE(keyboard::Type(pName));
        Frames(200);
    }

    // Loads the first save listed on the load screen, answering its question yes.
    void LoadFirstRow()
    {
        GoTo(dmvsym_Load_Menu);
        Press(CON_BUTTON_RDOWN);
        Answer(1);
        Frames(200);
    }

    bool SaveDirExists(const std::string& sName) const
    {
        return fs::exists(m_root / "mc0" / (std::string(SD_kProductCode) + sName));
    }

    fs::path m_root;
};

TEST_F(SaveScreens, SaveLimitCountsEveryTypeAndOverwriteStillWorks)
{
    MakeSaves('F', 20);
    MakeSaves('R', 5);
    GoTo(dmvsym_Season_Save_Menu);
    EXPECT_EQ(SaveGame_GetDisplayedSaveCnt(), 0);
    EXPECT_EQ(_iSaveCnt, 25);
    Press(CON_BUTTON_RDOWN);  // the empty row
    Answer(1);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_OverSaveLimit_Dialog);
    EXPECT_FALSE(TW_IsOpen());
    Answer(0);

    // The roster save screen lists its five: overwriting one asks for the name.
    GoTo(dmvsym_Rosters_Save_Menu);
    ASSERT_EQ(SaveGame_GetDisplayedSaveCnt(), 5);
    Press(CON_BUTTON_RDOWN);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_OverwriteChoice_Dialog);
    Answer(1);
    EXPECT_TRUE(TW_IsOpen());
    EXPECT_TRUE(keyboard::Type(nullptr));  // the save's own name is accepted
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Saving_Dialog);
    dialog_RudelyKill(0);
}

TEST_F(SaveScreens, ThirtySavesListAtMostTwentyFiveAndNoticeOncePerVisit)
{
    MakeSaves('S', 30);
    GoTo(dmvsym_Season_Save_Menu);
    EXPECT_EQ(_iSaveCnt, 26);
    EXPECT_EQ(SaveGame_GetDisplayedSaveCnt(), 25);
    EXPECT_STREQ(dialog_GetText(), "More Than 25 save files exist.  Not all files may be visible.");
    Answer(0);
    // Listing again in the same visit says nothing; a new visit says it again.
    Press(CON_BUTTON_RTRIG1);
    EXPECT_TRUE(dialog_IsDialogClosed());
    GoTo(dmvsym_Load_Menu);
    EXPECT_FALSE(dialog_IsDialogClosed());
}

TEST_F(SaveScreens, ListFiltersByScreen)
{
    MakeSaves('E', 2);
    MakeSaves('R', 3);
    MakeSaves('F', 1);
    MakeSaves('S', 4);
    MakeSaves('P', 5);
    const struct
    {
        dmvSymbolType screen;
        int nListed;
    } aCases[] = {
        {dmvsym_Load_Menu, 12},        {dmvsym_Rosters_Load_Menu, 13},
        {dmvsym_Rosters_Save_Menu, 3}, {dmvsym_Season_Save_Menu, 4},
        {dmvsym_Trny_Save_Menu, 5},    {dmvsym_Franchise_Save_Menu, 1},
        {dmvsym_InGame_Save_Menu, 2},  // no long-term mode: exhibition saves
    };
    for (const auto& c : aCases)
    {
        GoTo(c.screen);
        EXPECT_EQ(SaveGame_GetDisplayedSaveCnt(), c.nListed) << DMV_SymbolName(c.screen);
        for (int i = 0; i < SaveGame_GetDisplayedSaveCnt(); ++i)
        {
            const char c0 = SaveGame_GetSlot(i)->cFileName[0];
            if (c.screen == dmvsym_Load_Menu)
            {
                EXPECT_NE(c0, 'R');
            }
            if (c.screen == dmvsym_Rosters_Load_Menu)
            {
                EXPECT_NE(c0, 'E');
            }
        }
    }
    ASSERT_NE(SeasonTest_Start(), nullptr);
    EXPECT_EQ(SaveGame_GetSaveTypeFromScreen(dmvsym_InGame_Save_Menu), _SeasonSaveType);
    FranchiseTest_Use(SEASON_FIRST_YEAR);
    EXPECT_EQ(SaveGame_GetSaveTypeFromScreen(dmvsym_InGame_Save_Menu), _FranchiseSaveType);
}

TEST_F(SaveScreens, ProposedNamesAndTypedNames)
{
    // The first exhibition save is EExhib1, the next EExhib2.
    GoTo(dmvsym_InGame_Save_Menu);
    SaveAt(0, nullptr);
    ASSERT_EQ(dialog_getCurrentDialog(), dmvsym_Season_Custom_Dialog);
    Answer(0);
    EXPECT_TRUE(SaveDirExists("EExhib1"));
    GoTo(dmvsym_InGame_Save_Menu);
    SaveAt(1, nullptr);
    Answer(0);
    EXPECT_TRUE(SaveDirExists("EExhib2"));

    // Typed names: another listed save's name is refused with a dialog, the overwritten
    // save's own name is accepted; bad names are refused.
    GoTo(dmvsym_InGame_Save_Menu);
    ASSERT_EQ(SaveGame_GetDisplayedSaveCnt(), 2);
    StDisp_ChangeRow(0, -StDisp_GetRow(0), 100);  // overwrite EExhib1
    Press(CON_BUTTON_RDOWN);
    Answer(1);
    ASSERT_TRUE(TW_IsOpen());
    const struct
    {
        const char* pTyped;
        int iAccepted;
        bool bDialog;
    } aCases[] = {
        {"Exhib2", 0, true},
        {"", 0, false},
        {"Exhib1", 1, false},
    };
    for (const auto& c : aCases)
    {
        char aText[16];
        std::snprintf(aText, sizeof(aText), "%s", c.pTyped);
        EXPECT_EQ(SaveGame_ValidationCallback(aText), c.iAccepted) << c.pTyped;
        EXPECT_EQ((dialog_IsDialogClosed() == 0), c.bDialog) << c.pTyped;
        if (c.bDialog)
        {
            EXPECT_STREQ(dialog_GetText(), "That name already exists.  Please enter another.");
        }
        dialog_RudelyKill(0);
    }
    char aLong[] = "Exhibit1";
    EXPECT_EQ(SaveGame_ValidationCallback(aLong), 0);
    char aSlash[] = "Ex/b";
    EXPECT_EQ(SaveGame_ValidationCallback(aSlash), 0);
    // The keyboard drops what a card name cannot hold and stops at seven characters.
    EXPECT_TRUE(keyboard::Type("Ne/w:Name12"));
    Frames(200);
    Answer(0);
    EXPECT_TRUE(SaveDirExists("ENewName"));
    EXPECT_FALSE(SaveDirExists("EExhib1"));  // the overwritten save under its old name is gone
    EXPECT_TRUE(SaveDirExists("EExhib2"));
}

TEST_F(SaveScreens, RosterSaveKeepsTheSettingsRegionAndLoadsAsRosters)
{
    unsigned char* pRegion = Title_GetColdStartRegions().pPregameSettings;
    ASSERT_NE(pRegion, nullptr);
    std::memset(pRegion, 0x5A, SaveGame_kPregameSettingsSize);
    Preg_ShellGameSettings.nGameType = Preg_Franchise_GameType;
    GoTo(dmvsym_Rosters_Save_Menu);
    SaveAt(0, "Trade");
    Answer(0);
    EXPECT_EQ(pRegion[0], 0x5A);
    EXPECT_EQ(pRegion[SaveGame_kPregameSettingsSize - 1], 0x5A);

    // A franchise save on the roster load screen replaces the block but leaves no mode. (The
    // roster save went back to the title, which starts with no game type.)
    Preg_ShellGameSettings.nGameType = Preg_Franchise_GameType;
    GoTo(dmvsym_Franchise_Save_Menu);
    SaveAt(0, "Dynasty");
    Answer(0);
    EXPECT_EQ(pRegion[1], Preg_Franchise_GameType);  // the franchise save carries its set-up
    pRegion[1] = 0;
    Rosters_MakeClean();
    GoTo(dmvsym_Rosters_Load_Menu);
    ASSERT_EQ(SaveGame_GetDisplayedSaveCnt(), 2);
    int iRow = 0;
    while (std::strcmp(SaveGame_GetSlot(iRow)->cFileName, "FDynasty") != 0)
        ++iRow;
    StDisp_ChangeRow(0, iRow - StDisp_GetRow(0), 100);
    Press(CON_BUTTON_RDOWN);
    EXPECT_STREQ(dialog_GetText(), "Load the Roster?  You will lose any unsaved roster.");
    Answer(1);
    Frames(200);
    EXPECT_STREQ(dialog_GetText(), "Load completed successfully.");
    EXPECT_EQ(pRegion[1], Preg_Franchise_GameType);  // the block holds the save
    EXPECT_EQ(Preg_ShellGameSettings.nGameType, Preg_Null_GameType);
    EXPECT_EQ(Rosters_ChangedRoster(), 1);
    Answer(0);
    EXPECT_FALSE(CallLog_Contains("Franchise_Reload"));
}

TEST_F(SaveScreens, FailedLoadsLeaveTheBlockAndGameTypesOutsideTheTableCountAsNone)
{
    GoTo(dmvsym_Season_Save_Menu);
    Preg_ShellGameSettings.nGameType = 200;  // not a game type
    SaveAt(0, "Odd");
    Answer(0);
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    const uint32_t u32Mark = 0x12345678;
    unsigned char* pModeRam = Title_GetColdStartRegions().pModeRam;
    Le_Write32(pModeRam, u32Mark);

    // A flipped byte: the block is untouched.
    const std::string sFile = std::string(SD_kProductCode) + "SOdd";
    {
        std::fstream f(m_root / "mc0" / sFile / sFile,
                       std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(600000).put('\x77');
    }
    LoadFirstRow();
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_LoadFailed_Dialog);
    EXPECT_EQ(Le_Read32(pModeRam), u32Mark);
    EXPECT_EQ(Preg_ShellGameSettings.nGameType, Preg_Exhibition_GameType);
    Answer(0);

    // Saved again intact, it loads, and the unknown game type reads as none.
    GoTo(dmvsym_Season_Save_Menu);
    Preg_ShellGameSettings.nGameType = 200;
    Le_Write32(pModeRam, 0);
    SaveAt(0, nullptr);
    Answer(0);
    Le_Write32(pModeRam, u32Mark);
    LoadFirstRow();
    EXPECT_STREQ(dialog_GetText(), "Load completed successfully.");
    EXPECT_EQ(Le_Read32(pModeRam), 0u);
    EXPECT_EQ(Preg_ShellGameSettings.nGameType, Preg_Null_GameType);
    EXPECT_EQ(Preg_ShellGameSettings.pModeRam, uint32_t(pModeRam - testcard::Block()));
}

// A save whose checksum holds but whose set-up names a club outside the league is refused
// whole; a tournament save without a ladder loads and sends the user back, as a damaged season
// does.
TEST_F(SaveScreens, SetUpsOutOfRangeAndLadderlessTournamentsAreRefused)
{
    unsigned char* pModeRam = Title_GetColdStartRegions().pModeRam;
    std::memset(pModeRam, 0, 64);  // no ladder
    Preg_ShellGameSettings.nGameType = Preg_Season_GameType;
    Preg_ShellGameSettings.nAwayTeamInx = 40;
    GoTo(dmvsym_Season_Save_Menu);
    SaveAt(0, "Crafted");
    Answer(0);
    Preg_ShellGameSettings.nAwayTeamInx = 4;
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    const uint32_t u32Mark = 0x12345678;
    Le_Write32(pModeRam, u32Mark);
    LoadFirstRow();
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_LoadFailed_Dialog);
    EXPECT_EQ(Le_Read32(pModeRam), u32Mark);
    EXPECT_EQ(Preg_ShellGameSettings.nAwayTeamInx, 4);
    EXPECT_EQ(Preg_ShellGameSettings.nGameType, Preg_Exhibition_GameType);
    Answer(0);

    Le_Write32(pModeRam, 0);
    Preg_ShellGameSettings.nGameType = Preg_Tournament_GameType;
    GoTo(dmvsym_Trny_Save_Menu);
    SaveAt(0, "Ladder");
    Answer(0);
    GoTo(dmvsym_MainSel_Menu);
    GoTo(dmvsym_Load_Menu);
    int iRow = 0;
    while (SaveGame_GetSlot(iRow) != nullptr &&
           std::strstr(SaveGame_GetSlot(iRow)->cFileName, "PLadder") == nullptr)
        ++iRow;
    ASSERT_NE(SaveGame_GetSlot(iRow), nullptr);
    StDisp_ChangeRow(0, iRow - StDisp_GetRow(0), 100);
    Press(CON_BUTTON_RDOWN);
    Answer(1);
    Frames(200);
    EXPECT_STREQ(dialog_GetText(), "Load completed successfully.");
    Answer(0);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_MainSel_Menu);
}

TEST(ShellSettingsCheck, TheDefaultsHoldAndEachSettingHasItsRange)
{
    Preg_tShellGameSettings s = Preg_ShellGameSettings;
    Preg_CopyDefaultToCurr();
    const Preg_tShellGameSettings defaults = Preg_ShellGameSettings;
    Preg_ShellGameSettings = s;
    EXPECT_EQ(Preg_CheckShellSettings(defaults), nullptr);
    const struct
    {
        const char* pszBad;
        void (*pfSet)(Preg_tShellGameSettings&);
    } aCases[] = {
        {"club", [](Preg_tShellGameSettings& p) { p.nHomeTeamInx = 33; }},
        {"club", [](Preg_tShellGameSettings& p) { p.nAwayTeamInx = -1; }},
        {"ballpark", [](Preg_tShellGameSettings& p) { p.nStadiumInx = 127; }},
        {"conditions", [](Preg_tShellGameSettings& p) { p.iWind = 2; }},
        {"innings", [](Preg_tShellGameSettings& p) { p.iGameLength = 0; }},
        {"innings", [](Preg_tShellGameSettings& p) { p.iGameLength = 10; }},
        {"designated hitter", [](Preg_tShellGameSettings& p) { p.iDesignatedHitter = 3; }},
        {"controller port", [](Preg_tShellGameSettings& p) { p.iHomeCntlrPort = 6; }},
        {"side's control",
         [](Preg_tShellGameSettings& p) { p.GameOptions.auseroptions[1].iControl = -1; }},
        {"side's control",
         [](Preg_tShellGameSettings& p) { p.GameOptions.auseroptions[0].eUserType = 3; }},
        {"batting control",
         [](Preg_tShellGameSettings& p) { p.GameOptions.auseroptions[0].eBattingControl = 3; }},
        {"background music",
         [](Preg_tShellGameSettings& p) { p.GameOptions.iBackgroundMusic = 7; }},
        {"volume", [](Preg_tShellGameSettings& p) { p.GameOptions.fCrowdVol = std::nanf(""); }},
        {"volume", [](Preg_tShellGameSettings& p) { p.GameOptions.fMusicVol = 1.5f; }},
        {"slider", [](Preg_tShellGameSettings& p) { p.GameOptions.iStealing = 101; }},
    };
    for (const auto& c : aCases)
    {
        Preg_tShellGameSettings p = defaults;
        c.pfSet(p);
        const char* pszBad = Preg_CheckShellSettings(p);
        ASSERT_NE(pszBad, nullptr) << c.pszBad;
        EXPECT_STREQ(pszBad, c.pszBad);
    }
    // The ends of the ranges hold.
    Preg_tShellGameSettings p = defaults;
    p.nHomeTeamInx = 32;
    p.nStadiumInx = 126;
    p.iGameLength = 1;
    p.iAwayCntlrPort = 5;
    p.GameOptions.iBackgroundMusic = 6;
    p.GameOptions.fPAVol = 0.0f;
    p.GameOptions.iPitchAbility = 100;
    EXPECT_EQ(Preg_CheckShellSettings(p), nullptr);
}

TEST_F(SaveScreens, PulledCardKeepsTheOverwrittenSave)
{
    GoTo(dmvsym_Season_Save_Menu);
    SaveAt(0, "League");
    Answer(0);
    const std::string sFile = std::string(SD_kProductCode) + "SLeague";
    const fs::path file = m_root / "mc0" / sFile / sFile;
    const auto size = fs::file_size(file);

    GoTo(dmvsym_Season_Save_Menu);
    StDisp_ChangeRow(0, -StDisp_GetRow(0), 100);
    Press(CON_BUTTON_RDOWN);
    Answer(1);
    ASSERT_TRUE(keyboard::Type(nullptr));
    Mc_InjectFault(0, MC_FAULT_PULL_MID_WRITE);
    Frames(200);
    EXPECT_STREQ(dialog_GetText(),
                 "The memory card in MEMORY CARD slot 1 was removed during use.  Save failed.");
    EXPECT_EQ(fs::file_size(file), size);
    Mc_InsertCard(0);
}

TEST_F(SaveScreens, SaveCheckAndInGameControls)
{
    GoTo(dmvsym_MainSel_Menu);
    GoTo(dmvsym_Season_Main_Menu);
    SaveGame_StartSaveCheck(dmvsym_Title_Scrn);  // nothing to save: straight back
    H::Settle(120);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_MainSel_Menu);
    EXPECT_EQ(EffectsProbe_Playing(sfk_menu_back_all), 1);

    GoTo(dmvsym_Rosters_Main_Menu);
    SaveGame_MakeDirty();
    SaveGame_StartSaveCheck(dmvsym_Title_Scrn);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Check_SaveRoster_Menu);
    Answer(2);
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Title_Scrn);
    EXPECT_EQ(_SaveGameInfo.iNextScreen, dmvsym_MainSel_Menu);

    // The in-game save screen belongs to the in-game movie, which has no save screens yet: the
    // headless driver shows it (the front end's top handler would take the pads back each frame).
    DMV_DriverSetHandler(SaveGame_CBH);
    DMV_DriverGoTo(dmvsym_Title_Scrn);
    DMV_DriverGoTo(dmvsym_InGame_Save_Menu);
    EXPECT_EQ(DMV_GetControlOwner(nullptr), 100);
    EXPECT_EQ(HUD_GetHold(), 1);
    DMV_DriverButton(dmvsym_BackButton, 0);
    EXPECT_EQ(DMV_GetControlOwner(nullptr), HUD_GetController() + 1);
    EXPECT_EQ(HUD_GetHold(), 0);
    DMV_DriverSetHandler(nullptr);
}

}  // namespace
