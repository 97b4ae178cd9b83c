// The options file "GOptions": its size, the autosave and its questions, the start-up card
// check with autoloading, and the formatting dialog, on a cold-started block and a card folder
// per test.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestCard.h"
#include "tests/core/save/ColdStartBlock.h"
#include "platform/kernel/LittleEndian.h"
#include "src/audio/Audio.h"
#include "tests/audio/EffectsProbe.h"
#include "src//core/file/RwFileSys.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/core/util/CallLog.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "src/stats/User.h"

namespace fs = std::filesystem;

namespace
{

// The sizes follow from rounding users plus fixed content up to whole 8192-byte pieces. The pair
// 14472 and 14473 pins the fixed part: 24576 - 14472 = 10104 bytes. The last row then gives 18400
// + 8448 + 10104 = 36952, which needs five pieces, 40960.
TEST(OptionsFile, SizeIsWholeEightKibPiecesHoldingEverything)
{
    const struct
    {
        uint32_t u32Users, u32Size;
    } kCases[] = {
        {0, 16384},     // never shorter than two pieces
        {8448, 24576},  // no users: the pitch pool alone
        {184 * 10 + 8448, 24576},
        {14472, 24576},  // one byte short of four pieces
        {14473, 32768},
        {184 * 100 + 8448, 40960},
    };
    for (const auto& c : kCases)
    {
        const uint32_t s = SaveGame_OptionsFileSizeFor(c.u32Users);
        EXPECT_EQ(s, c.u32Size) << c.u32Users;
        EXPECT_EQ(s % 8192, 0u);
    }
}

// Each test gets a cold-started block, its own card folder and a reset options state, so no
// question, fault or dialog carries over from the test before. The tests drive everything through
// the menu driver: they open a menu or answer a dialog, then step frames until the work behind it
// has ended.
class OptionsFileFlow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testcard::ColdStartOnBlock();
        m_root = testcard::StartCard("options");
        // A fatal failure in SetUp makes the framework skip the test body but still run TearDown,
        // so TearDown has to cope with a half-finished start.
        ASSERT_FALSE(m_root.empty());
        // The helpers rename and compare the user at index 1, so an empty user block would leave
        // them nothing to work on.
        ASSERT_GT(User_GetTotalUserCnt(), 0);
        CallLog_Clear();
        EffectsProbe_Init();
        SaveGame_ResetOptionsState();
        // The autosave asks only when the card's status differs from the one remembered here.
        // Starting from OK makes the first missing, full or unformatted card count as a change.
        SaveGame_SetDeviceStatusAtLastCheck(SaveGame_kDevice0OK);
        DMV_DriverSetHandler(SaveGame_CBH);
        CreatePlayer_InitPlayerPool();
    }

    void TearDown() override
    {
        // A test that stopped at a failed assertion can leave a dialog open or a fault armed. Both
        // are cleared here, along with the driver's handler, because this state outlives the
        // fixture object.
        dialog_RudelyKill(0);
        Mc_InjectFault(0, MC_FAULT_NONE);
        DMV_DriverSetHandler(nullptr);
        SaveGame_SetBlockAllocator(nullptr);
        Mn_GetResources()->freeSystem(true);
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not turn a passed test into a failed one.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            DMV_DriverFrame();
    }

    // Frames until no dialog is current (the panels' opening and closing take frames of their
    // own); answers how many, at most nMax.
    int FramesUntilClosed(int nMax = 400)
    {
        // A return value of nMax does not tell a dialog that closed on the last frame from one
        // that never closed, so callers check dialog_IsDialogClosed as well.
        int n = 0;
        for (; n < nMax && !dialog_IsDialogClosed(); ++n)
            DMV_DriverFrame();
        return n;
    }

    // Saved options, a renamed first user and a created player that differ from the defaults.
    void MakeChanges()
    {
        Preg_tShellGameSettings& s = *Preg_GetSavedOptions();
        // The game type is set away from 0 on purpose: the file must hold 0 there whatever the
        // current options say, and a zero here would prove nothing.
        s.nGameType = Preg_Franchise_GameType;
        s.GameOptions.iBackgroundMusic = 3;
        s.iGameLength = 7;
        std::snprintf(User_GetUserByInx(1)->aGEN_NAME, 12, "%s", "ACE");
        reinterpret_cast<uint8_t*>(CreatePlayer_GetPlayerPool())[5] = 0x5A;
    }

    // Wipes from memory what MakeChanges set, leaving the file alone. The name becomes "X", which
    // is neither the saved "ACE" nor empty, so a later check can tell a loaded user from an
    // untouched one.
    void Forget()
    {
        *Preg_GetSavedOptions() = {};
        std::snprintf(User_GetUserByInx(1)->aGEN_NAME, 12, "%s", "X");
        CreatePlayer_InitPlayerPool();
        SaveGame_ResetOptionsState();
    }

    // The autosave returns 1 once the write has been started; the frames that follow carry it to
    // its end. The assertions leave only this helper, so after a failure the calling test still
    // runs on.
    void WriteOptions()
    {
        ASSERT_EQ(SaveGame_SaveAutoSaves(), 1);
        FramesUntilClosed();
        ASSERT_TRUE(dialog_IsDialogClosed());
        ASSERT_TRUE(fs::exists(OptionsPath()));
    }

    // A save is a directory holding a data file of the same name, product code first, hence the
    // name twice in the path.
    fs::path OptionsPath() const
    {
        const std::string s = std::string(SD_kProductCode) + "GOptions";
        return m_root / "mc0" / s / s;
    }

    void StartUp()
    {
        DMV_DriverGoTo(dmvsym_Loading_Menu);
    }

    // The text the open dialog showed when it opened.
    std::string Text()
    {
        return dialog_GetText();
    }

    fs::path m_root;
};

TEST_F(OptionsFileFlow, AutosaveThenStartUpLoadsWhatWasSavedWithGameTypeZero)
{
    MakeChanges();
    WriteOptions();
    EXPECT_EQ(fs::file_size(OptionsPath()), SaveGame_OptionsFileSize());
    {
        std::ifstream in(OptionsPath(), std::ios::binary);
        std::vector<unsigned char> file(SaveGame_OptionsFileSize());
        in.read(reinterpret_cast<char*>(file.data()), std::streamsize(file.size()));
        EXPECT_EQ(file[5], 0) << "the saved game type is always 0";
        // The first four bytes hold the checksum in little-endian order. The function is handed
        // the whole file, stored sum included, and must still return that sum.
        EXPECT_EQ(Le_Read32(file.data()),
                  SaveGame_ComputeChecksum(file.data(), uint32_t(file.size())));
    }
    Forget();
    StartUp();
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Blank_Menu);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Saving_Dialog);
    // The dialog first shows its loading text and changes it when the read is done. The limit of
    // 200 frames turns a load that hangs into a failed text check instead of an endless loop.
    for (int i = 0; i < 200 && Text() != "Saved settings loaded successfully."; ++i)
        Frames(1);
    EXPECT_EQ(Text(), "Saved settings loaded successfully.");
    FramesUntilClosed();
    EXPECT_TRUE(dialog_IsDialogClosed());
    EXPECT_EQ(Preg_GetSavedOptions()->nGameType, 0);
    EXPECT_EQ(Preg_GetSavedOptions()->iGameLength, 7);
    // The load must reach the settings in use as well as the saved copy checked above.
    EXPECT_EQ(Preg_ShellGameSettings.iGameLength, 7);
    EXPECT_STREQ(User_GetUserByInx(1)->aGEN_NAME, "ACE");
    EXPECT_EQ(reinterpret_cast<uint8_t*>(CreatePlayer_GetPlayerPool())[5], 0x5A);
    EXPECT_EQ(Audio_MusicGuru()->iPlayIndex[0], 5) << "background music 3 plays piece 5";
}

TEST_F(OptionsFileFlow, EmptyCardTakesTheDefaultsAndGoesToTheTitle)
{
    StartUp();
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Title_Scrn);
    EXPECT_TRUE(dialog_IsDialogClosed());
    EXPECT_NE(Audio_MusicGuru()->iPlayIndex[0], -1);
}

// A damaged file, a refused user block or a card pulled during the read: the defaults, and a
// notice that closes itself after 180 frames.
TEST_F(OptionsFileFlow, FailedAutoloadsTakeTheDefaults)
{
    struct Case
    {
        const char* pWhat;
        int iOffset;  // byte to spoil (-1 none)
        // Set for damage that has to get past the checksum, so that the check of the user data
        // itself is what refuses the file.
        bool bFixChecksum;
        bool bPull;
        dmvSymbolType eDialog;
    };
    // Where the user block starts in the file. The byte at 304 is the first user's index and the
    // name begins two bytes later, so the terminator case fills bytes 306 to 317.
    const uint32_t u32Users = 304;
    const Case kCases[] = {
        {"checksum", 100, false, false, dmvsym_SettingsLoadFailed_Dialog},
        {"user index", int(u32Users), true, false, dmvsym_SettingsLoadFailed_Dialog},
        {"name terminator", -2, true, false, dmvsym_SettingsLoadFailed_Dialog},
        {"pulled card", -1, false, true, dmvsym_Season_Custom_Dialog},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pWhat);
        MakeChanges();
        WriteOptions();
        std::vector<unsigned char> file(SaveGame_OptionsFileSize());
        {
            std::ifstream in(OptionsPath(), std::ios::binary);
            in.read(reinterpret_cast<char*>(file.data()), std::streamsize(file.size()));
        }
        if (c.iOffset >= 0)
            file[size_t(c.iOffset)] = 0x7F;
        if (c.iOffset == -2)  // the first user's name fills all 12 bytes
            std::memset(&file[u32Users + 2], 'A', 12);
        if (c.bFixChecksum)
            Le_Write32(file.data(), SaveGame_ComputeChecksum(file.data(), uint32_t(file.size())));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before StartUp reads the file.
        std::ofstream(OptionsPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        Forget();
        StartUp();
        if (c.bPull)
            Mc_RemoveCard(0);
        // The card is pulled only after the start-up has opened its dialog, so the removal hits a
        // read under way. The loop ends when the notice replaces that dialog.
        for (int i = 0; i < 100 && dialog_getCurrentDialog() == dmvsym_Saving_Dialog; ++i)
            Frames(1);
        EXPECT_EQ(dialog_getCurrentDialog(), c.eDialog);
        if (c.bPull)
        {
            EXPECT_EQ(
                Text(),
                "The memory card in MEMORY CARD slot 1 was removed during use.  Load failed.");
        }
        // After a failed load the saved options must equal the settings in use. Neither may hold
        // the 7 from the file, and the user keeps the name "X", so no part of a refused file is
        // taken over.
        EXPECT_EQ(Preg_GetSavedOptions()->iGameLength, Preg_ShellGameSettings.iGameLength);
        EXPECT_NE(Preg_GetSavedOptions()->iGameLength, 7);
        EXPECT_STREQ(User_GetUserByInx(1)->aGEN_NAME, "X");
        Frames(178);
        EXPECT_FALSE(dialog_IsDialogClosed());
        // It starts closing at its 180th frame; the panel then slides out.
        EXPECT_GE(FramesUntilClosed(), 3);
        EXPECT_TRUE(dialog_IsDialogClosed());
        dialog_RudelyKill(0);
        Mc_InsertCard(0);
        // A forced poll makes the device record see the card again before the next case writes its
        // file.
        SD_FrameUpdate(1);
    }
}

TEST_F(OptionsFileFlow, AutosaveQuestionsOncePerChangeOfStatus)
{
    // No card: asked once; going on without saving is not asked again.
    Mc_RemoveCard(0);
    EXPECT_EQ(SaveGame_SaveAutoSaves(), 0);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeVerify_Dialog);
    EXPECT_NE(Text().find("not inserted"), std::string::npos);
    // Answer 1 goes on without saving. The status is remembered, so the next autosave returns 0
    // without opening a dialog.
    DMV_DriverAnswer(1);
    EXPECT_EQ(SaveGame_SaveAutoSaves(), 0);
    EXPECT_TRUE(dialog_IsDialogClosed());
    // A full card is a change: its question; answer 0 with the card still full asks again.
    Mc_InsertCard(0);
    Mc_InjectFault(0, MC_FAULT_FULL);
    EXPECT_EQ(SaveGame_SaveAutoSaves(), 0);
    EXPECT_NE(Text().find("insufficient space to save user data.  You need"), std::string::npos)
        << Text();
    DMV_DriverAnswer(0);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeVerify_Dialog);
    DMV_DriverAnswer(1);
    EXPECT_TRUE(dialog_IsDialogClosed());
    EXPECT_EQ(SaveGame_SaveAutoSaves(), 0);
    EXPECT_TRUE(dialog_IsDialogClosed());
    // Room again: written.
    Mc_InjectFault(0, MC_FAULT_NONE);
    EXPECT_EQ(SaveGame_SaveAutoSaves(), 1);
}

TEST_F(OptionsFileFlow, FullCardWithTheFileAsksAndAnswerOneLoads)
{
    MakeChanges();
    WriteOptions();
    Forget();
    // The fault has to come after WriteOptions, since a full card would have stopped that write as
    // well.
    Mc_InjectFault(0, MC_FAULT_FULL);
    StartUp();
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeVerify_Dialog);
    EXPECT_EQ(Text(), "There is less than 972 kb available on the memory card inserted into MEMORY "
                      "CARD slot 1.  Some files require up to 972 kb.  Do you wish to continue "
                      "anyway?");
    DMV_DriverAnswer(1);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Saving_Dialog);
    FramesUntilClosed();
    EXPECT_EQ(Preg_GetSavedOptions()->iGameLength, 7);
    EXPECT_STREQ(User_GetUserByInx(1)->aGEN_NAME, "ACE");
}

TEST_F(OptionsFileFlow, FormattingAnUnformattedCardResumesTheAutosave)
{
    enum
    {
        kFormatted,
        kPulled,
        kFailed,
    };
    const struct
    {
        int iCase;
        const char* pszResult;
    } kCases[] = {
        {kFormatted, "Format Successful."},
        {kPulled, "The memory card was removed during use.  Format Failed."},
        {kFailed, "Format failed."},
    };
    for (const auto& k : kCases)
    {
        SCOPED_TRACE(k.pszResult);
        Mc_RemoveCard(0);
        // Deleting the folder also removes the options file of the previous case, so the existence
        // check further down speaks for this pass alone. The card is out while its folder is
        // exchanged for the marker file.
        fs::remove_all(m_root / "mc0");
        std::ofstream(m_root / "mc0.unformatted").put('\n');
        Mc_InsertCard(0);
        // Without this reset the second pass would find the status unchanged and ask no question.
        SaveGame_SetDeviceStatusAtLastCheck(SaveGame_kDevice0OK);
        EXPECT_EQ(SaveGame_SaveAutoSaves(), 0);
        EXPECT_NE(Text().find("is unformatted.  Do you wish to format this card?"),
                  std::string::npos);
        // Nothing in the loop clears this fault, which is why the failing format is the last row;
        // TearDown clears it.
        if (k.iCase == kFailed)
            Mc_InjectFault(0, MC_FAULT_FORMAT_FAILS);
        DMV_DriverAnswer(1);
        EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Saving_Dialog);
        if (k.iCase == kPulled)
            Mc_RemoveCard(0);
        Frames(20);
        EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Season_Custom_Dialog);
        EXPECT_EQ(Text(), k.pszResult);
        // Closing the success resumes the autosave that asked for the format; after a failure
        // nothing else happens.
        DMV_DriverAnswer(0);
        EXPECT_EQ(dialog_getCurrentDialog(),
                  k.iCase == kFormatted ? dmvsym_Saving_Dialog : dmvsym_Null);
        Frames(100);
        EXPECT_EQ(fs::exists(OptionsPath()), k.iCase == kFormatted);
        if (k.iCase == kFailed)
        {
            EXPECT_TRUE(fs::exists(m_root / "mc0.unformatted")) << "the card is as it was";
        }
        dialog_RudelyKill(0);
        if (k.iCase == kPulled)
            Mc_InsertCard(0);
    }
}

}  // namespace
