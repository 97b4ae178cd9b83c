/*
 * Runs the save code against a memory card kept in a host folder, and checks both what the calls
 * answer and what ends up on disk. Saving and formatting are started by one call and then polled
 * to their end, while bAccessingSD keeps the device poll away. A change made directly in the
 * folder reaches the device record through SD_FrameUpdate, so tests force a poll before they read
 * sizes or card state. Sizes are counted in clusters of 1,024 bytes, with two directory entries to
 * a cluster.
 */
#include "TestCard.h"

#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveList.h"
#include "platform/kernel/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using testcard::FinishWrite;
using testcard::StartCard;

namespace
{

// A file that is missing or cannot be opened gives an empty string, so a comparison with real
// content fails without a check of its own.
std::string ReadHost(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteHost(const fs::path& p, size_t n, char fill = 'x')
{
    std::ofstream out(p, std::ios::binary);
    out << std::string(n, fill);
}

// A save made directly in the host folder: directory and data file.
void HostSave(const fs::path& card, const std::string& name, size_t size)
{
    // Such a save has no icon and no icon.sys, so it takes fewer clusters than one written by
    // SaveLoad_SaveFile. Its directory holds three entries with "." and "..", which is two
    // clusters.
    const fs::path dir = card / ("ROZERA-97354" + name);
    fs::create_directories(dir);
    WriteHost(dir / ("ROZERA-97354" + name), size);
}

class SaveCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = StartCard("card");
        ASSERT_FALSE(root.empty());
        card = root / "mc0";
    }
    void TearDown() override
    {
        // The fault and the root folder belong to the card code and not to this object, so they
        // are reset before the folder is deleted and the next test starts its own card.
        Mc_InjectFault(0, MC_FAULT_NONE);
        (void)Mc_SetRootFolder(nullptr);
        fs::remove_all(root);
    }
    // Starts a save and drives it to its end. A refused start returns the code left in done; an
    // accepted one must report 0, still running, before FinishWrite takes over.
    int Save(const char* name, const std::vector<unsigned char>& data)
    {
        int done = -1;
        if (!SaveLoad_SaveFile(0, name, data.data(), static_cast<uint32_t>(data.size()), &done))
            return done;
        EXPECT_EQ(done, 0);
        return FinishWrite();
    }
    fs::path root, card;
};

TEST_F(SaveCardTest, DeviceSizesFollowTheCardsFreeClusters)
{
    // One root file of 4,999 clusters plus the root's second cluster leave 3,000 free.
    WriteHost(card / "filler", 4999 * 1024);
    ASSERT_EQ(SD_FrameUpdate(1), 0) << "same card: no change";
    const SD_tStorageDeviceObj* dev = SD_GetDevice(0);
    // Two clusters are held back from both figures: 8000 * 1024 - 2048 = 8189952 in total and 3000
    // * 1024 - 2048 = 3069952 free. In blocks that is 7998 and 2998.
    EXPECT_EQ(dev->ullTotalBytes, 8189952u);
    EXPECT_EQ(dev->ullFreeBytes, 3069952u);
    ASSERT_EQ(SD_RefreshDevice(0), 1);
    EXPECT_EQ(dev->u32TotalBlocks, 7998u);
    EXPECT_EQ(dev->u32FreeBlocks, 2998u);
    char name[48];
    ASSERT_EQ(SD_GetDeviceName(0, name, sizeof(name)), 1);
    EXPECT_STREQ(name, "MEMORY CARD slot 1");
    // The name has 18 characters, so five bytes cannot hold it and the call answers 0 instead of
    // cutting it short.
    EXPECT_EQ(SD_GetDeviceName(0, name, 5), 0);
    EXPECT_EQ(SD_GetDeviceName(1, name, sizeof(name)), 0);
    uint32_t blocks = 0;
    EXPECT_EQ(SaveLoad_SpaceAvailable(0, &blocks), 3069952u);
    EXPECT_EQ(blocks, 2998u);
    // Used space is the total less the free space, so the two held-back clusters cancel out and
    // exactly the 5,000 occupied ones remain.
    EXPECT_EQ(SaveLoad_SpaceUsed(0, &blocks), 8189952u - 3069952u);
    EXPECT_EQ(blocks, 5000u);
    EXPECT_EQ(SaveLoad_SpaceAvailable(1, &blocks), 0u);
}

TEST_F(SaveCardTest, PollingEveryTenthCallFindsRemovalAndInsertion)
{
    ASSERT_TRUE(SaveLoad_IsStorageDeviceInserted(0));
    Mc_RemoveCard(0);
    // Unforced calls only count; the tenth one looks at the card. Until then a removal goes
    // unnoticed and the answer stays 0.
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(SD_FrameUpdate(0), 0) << "call " << i << " polled";
    EXPECT_EQ(SD_FrameUpdate(0), 1);
    // The record is updated in place, so this pointer shows each later removal and insertion
    // without being fetched again.
    const SD_tStorageDeviceObj* dev = SD_GetDevice(0);
    EXPECT_STREQ(dev->aRootPath, "");
    EXPECT_EQ(dev->ullTotalBytes, 0u);
    EXPECT_EQ(SD_RefreshDevice(0), 0);
    EXPECT_STREQ(dev->wcName, "");
    EXPECT_FALSE(SaveLoad_IsStorageDeviceInserted(0));
    SaveLoad_tSavedGame save;
    EXPECT_EQ(SaveLoad_FindFirstSaveGame(0, &save), -1);

    // A forced call always polls and restarts the count.
    Mc_InsertCard(0);
    // Five calls are used up before the forced one. Had the count run on, the fifth call after the
    // next removal would poll; nine quiet calls show that it began again at zero.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(SD_FrameUpdate(0), 0);
    EXPECT_EQ(SD_FrameUpdate(1), 1);
    EXPECT_STREQ(dev->aRootPath, SD_kRootPath);
    EXPECT_TRUE(SaveLoad_IsStorageDeviceMountable(0, nullptr));
    Mc_RemoveCard(0);
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(SD_FrameUpdate(0), 0);
    EXPECT_EQ(SD_FrameUpdate(0), 1);

    // While the save code holds the card the poll stays away.
    Mc_InsertCard(0);
    // The flag holds back even a forced poll. The insertion is not lost by this: the first poll
    // after the flag is lowered reports it.
    bAccessingSD = 1;
    EXPECT_EQ(SD_FrameUpdate(1), 0);
    bAccessingSD = 0;
    EXPECT_EQ(SD_FrameUpdate(1), 1);
}

TEST_F(SaveCardTest, UnformattedCardIsReportedAndFormatted)
{
    Mc_RemoveCard(0);
    // The removal has to be polled before the folder is exchanged, so that the insertion below
    // counts as a change and the card is examined anew.
    SD_FrameUpdate(1);
    fs::remove_all(card);
    WriteHost(root / "mc0.unformatted", 0);
    Mc_InsertCard(0);
    EXPECT_EQ(SD_FrameUpdate(1), 1);
    uint32_t status = 99;
    EXPECT_TRUE(SaveLoad_IsStorageDeviceUnformatted(0));
    EXPECT_TRUE(SaveLoad_IsStorageDeviceInserted(0));
    // An unformatted card counts as inserted but not as mountable, and the status tells why.
    EXPECT_FALSE(SaveLoad_IsStorageDeviceMountable(0, &status));
    EXPECT_EQ(status, SD_kStateUnformatted);

    int done = -1;
    ASSERT_EQ(SaveLoad_Format(0, &done), 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(SD_FrameUpdate(1), 0) << "the poll waits while the card is formatted";
    int polls = 0, ok = 0;
    // While the format runs the call returns 1 with done at 0. Success sets done to 1 and failure
    // turns the return value to 0, so the loop ends either way.
    while ((ok = SaveLoad_IsFormatDone(&done)) == 1 && done == 0)
        ++polls;
    EXPECT_GE(polls, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(bAccessingSD, 0);
    EXPECT_EQ(SD_FrameUpdate(1), 1);
    EXPECT_FALSE(SaveLoad_IsStorageDeviceUnformatted(0));
    EXPECT_TRUE(SaveLoad_IsStorageDeviceMountable(0, &status));
    // A newly formatted card has everything free except the two held-back clusters: 8192000 - 2048
    // = 8189952 bytes.
    EXPECT_EQ(SD_GetDevice(0)->ullFreeBytes, 8000u * 1024 - 2048);

    // A format of a card that was pulled fails.
    Mc_RemoveCard(0);
    // No poll has seen the removal yet, so the format still starts. The failure shows only in the
    // return value of the polling call.
    ASSERT_EQ(SaveLoad_Format(0, &done), 1);
    while ((ok = SaveLoad_IsFormatDone(&done)) == 1 && done == 0)
    {
    }
    EXPECT_EQ(ok, 0);
}

TEST(StrToSjis, FullWidthCharacters)
{
    struct Case
    {
        const char* text;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"A1", {0x82, 0x60, 0x82, 0x50}},
        {"z9 ", {0x82, 0x9A, 0x82, 0x58, 0x81, 0x40}},
        {"!~@\\", {0x81, 0x49, 0x81, 0x50, 0x81, 0x97, 0x81, 0x8F}},
    };
    for (const Case& c : cases)
    {
        unsigned char out[64];
        // The filler is not zero, so a zero after the last character proves that the function
        // wrote it.
        std::memset(out, 0xEE, sizeof(out));
        strtosjis(c.text, out, sizeof(out));
        EXPECT_EQ(std::vector<unsigned char>(out, out + c.bytes.size()), c.bytes) << c.text;
        EXPECT_EQ(out[c.bytes.size()], 0) << "the rest is cleared";
    }
    // A long text stops two bytes short of the end.
    unsigned char small[8];
    // Each character takes two bytes and the last two bytes of the buffer stay zero, so eight
    // bytes hold three characters. The third is C, two places after A: 0x60 + 2 = 0x62.
    strtosjis("ABCDEFG", small, sizeof(small));
    EXPECT_EQ(small[4], 0x82);
    EXPECT_EQ(small[5], 0x62);
    EXPECT_EQ(small[6], 0);
    EXPECT_EQ(small[7], 0);
}

TEST_F(SaveCardTest, SaveWritesDirectoryDataIconAndIconSys)
{
    struct Case
    {
        const char* name;
        const char* title;
        size_t size;
    };
    const Case cases[] = {{"SLeague", "GMX7R4  League", 917504},
                          {"GOptions", "GMX7R4  Options", 16384}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> data(c.size);
        // The pattern differs from one 256-byte stretch to the next: byte 0 is 0 but byte 256 is
        // 1. A chunk written twice or at a neighbouring place therefore shows in the comparison.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<unsigned char>(i ^ (i >> 8));
        ASSERT_EQ(Save(c.name, data), 1);
        const fs::path dir = card / (std::string("ROZERA-97354") + c.name);
        const std::string stored = ReadHost(dir / (std::string("ROZERA-97354") + c.name));
        EXPECT_EQ(stored, std::string(data.begin(), data.end()));
        const std::string icon = ReadHost(dir / "GMX_VIEW.ICO");
        EXPECT_EQ(icon, std::string(testcard::Icon().begin(), testcard::Icon().end()));

        const std::string sys = ReadHost(dir / "icon.sys");
        ASSERT_EQ(sys.size(), 964u);
        const auto* u = reinterpret_cast<const unsigned char*>(sys.data());
        EXPECT_EQ(sys.substr(0, 4), "PS2D");
        EXPECT_EQ(u[6], 12);
        EXPECT_EQ(u[16], 255);
        EXPECT_EQ(Le_Read32(u + 76), 255u);
        // The floats are copied out because the string's bytes need not be aligned for them.
        float f[4];
        std::memcpy(f, u + 80, 16);
        EXPECT_EQ(f[0], 1.0f);
        std::memcpy(f, u + 160, 16);
        EXPECT_EQ(f[2], 0.5f);
        std::memcpy(f, u + 176, 16);
        EXPECT_EQ(f[0], 0.5f);
        EXPECT_EQ(f[3], 0.0f);
        unsigned char title[68];
        strtosjis(c.title, title, sizeof(title));
        // All 68 bytes are compared, so the padding counts too. The League title has 14
        // characters, 28 bytes, and the zero checked next follows directly at 192 + 28.
        EXPECT_EQ(std::memcmp(u + 192, title, 68), 0);
        EXPECT_EQ(u[192 + 2 * std::strlen(c.title)], 0);
        // The title ends at 192 + 68 = 260. Three name fields of 64 bytes follow, all with the
        // same icon, and from 452 to the end at 964 the file is zero.
        for (int off : {260, 324, 388})
            EXPECT_STREQ(sys.c_str() + off, "GMX_VIEW.ICO");
        for (int i = 452; i < 964; ++i)
            ASSERT_EQ(u[i], 0);
    }

    // Listing: both saves, sizes by the card's rule.
    SaveLoad_tSavedGame save = {};
    std::vector<std::string> names;
    std::vector<uint32_t> sizes;
    int h = SaveLoad_FindFirstSaveGame(0, &save);
    ASSERT_EQ(h, 0);
    // The first find has already filled the record, so the body has to run once before the next
    // find overwrites it.
    do
    {
        names.push_back(save.cFileName);
        sizes.push_back(save.u32FileSizeBytes);
        EXPECT_EQ(save.u32FileSizeBlocks * 1024, save.u32FileSizeBytes);
        EXPECT_EQ(std::string(save.cFilePath), "/ROZERA-97354" + names.back());
        EXPECT_EQ(save.u64LastWriteTime, save.u64LastAccessTime);
        EXPECT_NE((save.u64LastWriteTime >> 16) & 0xFF, 0u) << "a month is filled in";
    } while (SaveLoad_FindNextSaveGame(h, &save));
    EXPECT_EQ(SaveLoad_FindClose(h), 1);
    // The order is by name and not by time of writing, for the league was saved first.
    EXPECT_EQ(names, (std::vector<std::string>{"GOptions", "SLeague"}));
    // Data, a 20,000-byte icon (20 KB), icon.sys (1 KB), five entries with "." and ".." (3 KB).
    EXPECT_EQ(sizes,
              (std::vector<uint32_t>{(16 + 20 + 1 + 3) * 1024u, (896 + 20 + 1 + 3) * 1024u}));
    EXPECT_TRUE(SaveLoad_FileExistsInAStorageDevice(0, "SLeague"));
    // A name that is only the beginning of an existing one must not match.
    EXPECT_FALSE(SaveLoad_FileExistsInAStorageDevice(0, "SLeagu"));
}

TEST_F(SaveCardTest, FindingSaves)
{
    _XGAME_FIND_DATA f;
    EXPECT_EQ(SD_FindFirstSaveGame(SD_kRootPath, &f, 0), -1);
    EXPECT_EQ(SD_FindFirstSaveGame("", &f, 0), -1);
    HostSave(card, "EOne", 10);
    HostSave(card, "RTwo", 2000);
    WriteHost(card / "ROZERA-97354file", 5);  // a file, not a save directory: no entries
    fs::create_directories(card / "OTHER-GAME");
    fs::create_directories(card / "ROZERA-97354Bad:Name");
    fs::create_directories(card / ("ROZERA-97354" + std::string(20, 'L')));
    ASSERT_EQ(SD_FindFirstSaveGame(SD_kRootPath, &f, 0), 1);
    EXPECT_STREQ(f.szSaveGameName, "EOne");
    EXPECT_STREQ(f.szSaveGameDirectory, "/ROZERA-97354EOne");
    // Ten bytes take one whole cluster, and the directory's three entries take two. The 2,000
    // bytes of the second save need two clusters, which makes four with the entries.
    EXPECT_EQ(f.ps2FileDesc.FileSizeByte, (1 + 2) * 1024u);
    EXPECT_TRUE(f.ps2FileDesc.AttrFile & MC_ATTR_SUBDIR);
    ASSERT_EQ(SD_FindNextSaveGame(1, &f, 0), 1);
    EXPECT_STREQ(f.szSaveGameName, "RTwo");
    EXPECT_EQ(f.ps2FileDesc.FileSizeByte, (2 + 2) * 1024u);
    // The end after two saves proves that the rest was passed over: the plain file, the folder
    // without the product code, the name with a colon and the name of 20 letters.
    EXPECT_EQ(SD_FindNextSaveGame(1, &f, 0), 0);
}

TEST_F(SaveCardTest, SpaceRule)
{
    uint32_t blocks = 0;
    SaveLoad_GetRequiredSaveGameSize(0xE0000, &blocks);
    // 0xE0000 bytes are 896 blocks. A further 76 are set aside for the rest of the save, which
    // makes 972.
    EXPECT_EQ(blocks, 972u);

    // A fresh root has no free entry: a new save needs the larger overhead.
    uint32_t missing = 0;
    const uint32_t huge = 20000000;
    const uint64_t free0 = SD_GetDevice(0)->ullFreeBytes;
    EXPECT_FALSE(SaveLoad_IsSpaceAvailable(0, huge, &missing));
    // 77824 is 76 clusters, one more than the 76800 asked for when the root has a free entry,
    // because the new directory then makes the root grow by a cluster.
    EXPECT_EQ(missing, huge + 77824 - free0);

    // One directory in the root leaves one free entry.
    fs::create_directories(card / "A");
    SD_FrameUpdate(1);
    const uint64_t free1 = SD_GetDevice(0)->ullFreeBytes;
    EXPECT_FALSE(SaveLoad_IsSpaceAvailable(0, huge, &missing));
    const uint32_t missingWithEntry = missing;
    EXPECT_EQ(missingWithEntry, huge + 76800 - free1);
    // The largest size that still fits: with 76800 added it equals the free space exactly, so one
    // byte more leaves one byte missing.
    const uint32_t fits = static_cast<uint32_t>(free1 - 76800);
    EXPECT_TRUE(SaveLoad_IsSpaceAvailable(0, fits, &missing));
    EXPECT_FALSE(SaveLoad_IsSpaceAvailable(0, fits + 1, &missing));
    EXPECT_EQ(missing, 1u);

    // An empty file fills that entry without taking a cluster: 1,024 bytes more needed.
    WriteHost(card / "B", 0);
    SD_FrameUpdate(1);
    ASSERT_EQ(SD_GetDevice(0)->ullFreeBytes, free1);
    EXPECT_FALSE(SaveLoad_IsSpaceAvailable(0, huge, &missing));
    EXPECT_EQ(missing, missingWithEntry + 1024);
    // The free space is unchanged, but the overhead is back at 77824, so the size that fitted
    // before is now 1,024 bytes too large.
    EXPECT_FALSE(SaveLoad_IsSpaceAvailable(0, fits, &missing));

    // Without a usable card nothing fits.
    Mc_RemoveCard(0);
    SD_FrameUpdate(1);
    EXPECT_FALSE(SaveLoad_IsSpaceAvailable(0, 100, &missing));
    // With no card the free space counts as zero and the larger overhead applies, so the whole
    // need is reported as missing.
    EXPECT_EQ(missing, 100u + 77824);
    int done = 0;
    std::vector<unsigned char> data(100);
    EXPECT_EQ(SaveLoad_SaveFile(0, "EFull", data.data(), 100, &done), 0);
    EXPECT_EQ(done, SaveGame_kFailed);
}

TEST_F(SaveCardTest, ListingCountsTwentySixAndProposesNames)
{
    // 30 game saves of mixed types and the options file.
    const char letters[] = {'E', 'R', 'F', 'S', 'P'};
    // The five letters take turns, which gives six saves of each type.
    for (int i = 0; i < 30; ++i)
        HostSave(card, std::string(1, letters[i % 5]) + "Save" + std::to_string(10 + i), 8);
    HostSave(card, "GOptions", 8);
    _SaveGameInfo.bCheckedCount = 0;
    EXPECT_EQ(_IterateSaveSlots(_AllSaveType), 1) << "the notice is due";
    // Counting stops one past the limit of 25, which is enough to know that there are too many.
    // The options file is not a game save and does not count.
    EXPECT_EQ(_iSaveCnt, 26);
    EXPECT_EQ(SaveGame_GetDisplayedSaveCnt(), 25);
    EXPECT_EQ(SaveGame_GetSlot(25), nullptr);
    EXPECT_TRUE(_IsOverSaveLimit());
    EXPECT_EQ(_IterateSaveSlots(_AllSaveType), 0) << "once per visit";

    // A screen that lists fewer still counts every game save.
    EXPECT_EQ(_IterateSaveSlots(_SeasonSaveType), 0);
    EXPECT_EQ(_iSaveCnt, 26);
    // The count stops before all 30 saves are seen, so not every season save has to appear in the
    // list; the test asks for one at least.
    ASSERT_GE(SaveGame_GetDisplayedSaveCnt(), 1);
    for (int i = 0; i < SaveGame_GetDisplayedSaveCnt(); ++i)
        EXPECT_EQ(SaveGame_GetSlot(i)->cFileName[0], 'S');
    EXPECT_STREQ(SaveGame_GetSaveTypeName(SaveGame_GetSlot(0)), "Season");

    _IterateSaveSlots(_FullGameSaveType);
    for (int i = 0; i < SaveGame_GetDisplayedSaveCnt(); ++i)
        EXPECT_NE(SaveGame_GetSlot(i)->cFileName[0], 'R');
    _IterateSaveSlots(_RosterContainingSaveType);
    for (int i = 0; i < SaveGame_GetDisplayedSaveCnt(); ++i)
        EXPECT_NE(SaveGame_GetSlot(i)->cFileName[0], 'E');
}

TEST_F(SaveCardTest, TwentyFiveSavesRefuseANewOne)
{
    for (int i = 0; i < 24; ++i)
        HostSave(card, "FFr" + std::to_string(i), 8);
    HostSave(card, "EExhib1", 8);
    _IterateSaveSlots(_ExhibitionSaveType);
    EXPECT_EQ(_iSaveCnt, 25);
    EXPECT_EQ(SaveGame_GetDisplayedSaveCnt(), 1);
    // The limit counts as reached at exactly 25, since one more save would exceed it. The count
    // covers all types although only the exhibition save is listed.
    EXPECT_TRUE(_IsOverSaveLimit());
    char name[9];
    _ProposeSaveName(_ExhibitionSaveType, name, sizeof(name));
    // The proposal takes the first free number: EExhib1 exists, so 2 follows, while no season save
    // exists and 1 is free.
    EXPECT_STREQ(name, "EExhib2");
    _ProposeSaveName(_SeasonSaveType, name, sizeof(name));
    EXPECT_STREQ(name, "SSeaso1");
    EXPECT_EQ(_IterateSaveSlots(_InvalidSaveType), 0);
    EXPECT_EQ(SaveGame_GetSlot(0), nullptr);

    fs::remove_all(card / "ROZERA-97354FFr0");
    _IterateSaveSlots(_AllSaveType);
    EXPECT_EQ(_iSaveCnt, 24);
    EXPECT_FALSE(_IsOverSaveLimit());
}

TEST_F(SaveCardTest, CardPulledMidWriteKeepsThePreviousSave)
{
    std::vector<unsigned char> oldData(SaveGame_kStickyRamSize, 0x11),
        newData(SaveGame_kStickyRamSize, 0x22);
    ASSERT_EQ(Save("EExhib1", oldData), 1);
    // The card is lost in two ways, by a removal between two polls and by a fault inside the
    // running write. Both passes must end with the old data intact, so the second starts from the
    // same save.
    for (int viaFault = 0; viaFault < 2; ++viaFault)
    {
        SCOPED_TRACE(viaFault ? "fault" : "removal between polls");
        int done = -1;
        ASSERT_EQ(SaveLoad_SaveFile(0, "EExhib1", newData.data(), SaveGame_kStickyRamSize, &done),
                  1);
        if (viaFault)
        {
            Mc_InjectFault(0, MC_FAULT_PULL_MID_WRITE);
        }
        else
        {
            // Open, write started, one poll of the running write, then the card goes.
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(SaveLoad_IsSaveDone(&done), 1);
            Mc_RemoveCard(0);
        }
        EXPECT_EQ(FinishWrite(), SaveGame_kFailed);
        EXPECT_EQ(bAccessingSD, 0);
        Mc_InsertCard(0);
        ASSERT_EQ(SD_FrameUpdate(1), 1);
        std::vector<unsigned char> back(SaveGame_kStickyRamSize);
        done = 0;
        // Unlike a save, a load is complete when the call returns: done is already 1 and the
        // buffer is filled.
        ASSERT_EQ(SaveLoad_LoadFile(0, "EExhib1", back.data(), SaveGame_kStickyRamSize, &done), 1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(back, oldData);
    }
}

TEST_F(SaveCardTest, LoadRefusesBadSizesAndNames)
{
    std::vector<unsigned char> buf(SaveGame_kStickyRamSize, 0x5A);
    const std::vector<unsigned char> untouched = buf;
    // The size must match exactly; one byte too few is refused like one too many. The buffer stays
    // as it was, so a caller keeps its data after a refused load.
    HostSave(card, "EShort", SaveGame_kStickyRamSize - 1);
    HostSave(card, "ELong", SaveGame_kStickyRamSize + 1);
    const std::string longName(20, 'N');
    const char* badNames[] = {"", "E/../x", "E:x", "E*", ".E", longName.c_str()};
    const char* badLoads[] = {"EShort", "ELong", "EMissing"};
    for (const char* name : badLoads)
    {
        SCOPED_TRACE(name);
        int done = 0;
        EXPECT_EQ(SaveLoad_LoadFile(0, name, buf.data(), SaveGame_kStickyRamSize, &done), 0);
        EXPECT_EQ(done, SaveGame_kFailed);
        EXPECT_EQ(buf, untouched);
    }
    for (const char* name : badNames)
    {
        SCOPED_TRACE(name);
        int done = 0;
        EXPECT_EQ(SaveLoad_LoadFile(0, name, buf.data(), SaveGame_kStickyRamSize, &done), 0);
        EXPECT_EQ(done, SaveGame_kFailed);
        done = 0;
        EXPECT_EQ(SaveLoad_SaveFile(0, name, buf.data(), 16, &done), 0);
        EXPECT_EQ(done, SaveGame_kFailed);
    }
    EXPECT_EQ(buf, untouched);
    int done = 0;
    EXPECT_EQ(SaveLoad_LoadFile(1, "EShort", buf.data(), SaveGame_kStickyRamSize, &done), 0);
    // 19 letters are the most a name may have: with the 12 characters of the product code that
    // makes 31. The list above holds the first length refused, 20.
    EXPECT_EQ(SaveLoad_SaveFile(0, std::string(19, 'N').c_str(), buf.data(), 16, &done), 1);
    EXPECT_EQ(FinishWrite(), 1);
}

TEST_F(SaveCardTest, DeleteRemovesTheWholeSave)
{
    std::vector<unsigned char> data(4000, 1);
    ASSERT_EQ(Save("RRoster1", data), 1);
    ASSERT_EQ(Save("RRoster2", data), 1);
    // Deleting needs the full name. A shared beginning must not remove either roster.
    EXPECT_EQ(SaveLoad_DeleteFile(0, "RRoster"), 0);
    EXPECT_EQ(SaveLoad_DeleteFile(0, "RRoster1"), 1);
    EXPECT_FALSE(fs::exists(card / "ROZERA-97354RRoster1"));
    EXPECT_TRUE(fs::exists(card / "ROZERA-97354RRoster2" / "icon.sys"));
    EXPECT_EQ(SaveLoad_DeleteFile(0, "RRoster1"), 0);
    EXPECT_FALSE(SaveLoad_FileExistsInAStorageDevice(0, "RRoster1"));
    EXPECT_TRUE(SaveLoad_FileExistsInAStorageDevice(0, "RRoster2"));
}

TEST_F(SaveCardTest, PollDuringAWriteStepReportsNoChange)
{
    std::vector<unsigned char> data(300000, 4);
    int done = -1;
    ASSERT_EQ(SaveLoad_SaveFile(0, "SPoll1", data.data(), 300000, &done), 1);
    // Every step leaves at most one command in flight; a forced poll then must not take the
    // card for gone, and the write goes on.
    for (int i = 0; i < 12 && done == 0; ++i)
    {
        EXPECT_EQ(SD_FrameUpdate(1), 0);
        ASSERT_TRUE(SaveLoad_IsStorageDeviceMountable(0, nullptr));
        SaveLoad_IsSaveDone(&done);
    }
    // The write may already have ended inside the loop, and then done holds the 1; otherwise
    // FinishWrite returns it. Combining the two accepts both courses.
    EXPECT_EQ(FinishWrite() | done, 1);
}

TEST_F(SaveCardTest, FullCardFailsTheWrite)
{
    std::vector<unsigned char> data(50000, 3);
    int done = -1;
    ASSERT_EQ(SaveLoad_SaveFile(0, "PCup1", data.data(), 50000, &done), 1);
    // The fault is set after the start, so the space check has passed and the failure comes from
    // the write itself.
    Mc_InjectFault(0, MC_FAULT_FULL);
    EXPECT_EQ(FinishWrite(), SaveGame_kFailed);
    // A fresh save that fails leaves nothing: no folder with an icon and no data.
    EXPECT_FALSE(fs::exists(card / "ROZERA-97354PCup1"));
    EXPECT_FALSE(SaveLoad_FileExistsInAStorageDevice(0, "PCup1"));
    int again = -1;
    EXPECT_EQ(SaveLoad_IsSaveDone(&again), 0);
    EXPECT_EQ(again, 0) << "idle after the failure";
}

TEST_F(SaveCardTest, InterruptedSaveCanBeLoadedAgainAndDeleted)
{
    std::vector<unsigned char> data(4000, 7);
    ASSERT_EQ(Save("RRoster1", data), 1);
    // A run that stopped mid-write left its temporary file beside the data file.
    const fs::path dir = card / "ROZERA-97354RRoster1";
    WriteHost(dir / "ROZERA-97354RRoster1:tmp", 1000);
    WriteHost(dir / "icon.sys:tmp", 10);
    // Setting the root again, followed by the reset and a forced poll, opens the card as a new run
    // of the program would.
    ASSERT_TRUE(Mc_SetRootFolder(root.c_str()));
    SaveLoad_Init(0);
    SD_FrameUpdate(1);
    EXPECT_FALSE(fs::exists(dir / "ROZERA-97354RRoster1:tmp")) << "swept when the card opened";
    EXPECT_FALSE(fs::exists(dir / "icon.sys:tmp"));
    std::vector<unsigned char> back(4000);
    int done = 0;
    ASSERT_EQ(SaveLoad_LoadFile(0, "RRoster1", back.data(), 4000, &done), 1);
    EXPECT_EQ(back, data);
    // Names the card cannot show never keep a folder from being deleted.
    WriteHost(dir / "notes:host", 10);
    // The link points nowhere, so deleting has to remove the link itself and not what it names.
    fs::create_symlink("/nonexistent", dir / "link");
    EXPECT_EQ(SaveLoad_DeleteFile(0, "RRoster1"), 1);
    EXPECT_FALSE(fs::exists(dir));
}

TEST_F(SaveCardTest, WriteProtectedCardSaysSo)
{
    fs::permissions(card, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::vector<unsigned char> data(4000, 1);
    testing::internal::CaptureStdout();
    int done = -1;
    const int r = SaveLoad_SaveFile(0, "EExhib1", data.data(), 4000, &done);
    const std::string out = testing::internal::GetCapturedStdout();
    // Write permission returns before the first check, so TearDown can empty the folder whatever
    // the checks find.
    fs::permissions(card, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(done, SaveGame_kFailed);
    EXPECT_NE(out.find("the card cannot be written"), std::string::npos) << out;
    // A card that refuses writing must not be reported as a full one, since deleting saves would
    // not help there.
    EXPECT_EQ(out.find("no room"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_empty(card));
}

TEST(SaveDates, PackingAndFormatting)
{
    const char* saved = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string keep = saved ? saved : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    const sceMcStDateTime t = {0, 7, 5, 9, 15, 3, 2003};
    const uint64_t packed = packDateTime(t);
    EXPECT_EQ(packed, uint64_t{7} << 48 | uint64_t{5} << 40 | uint64_t{9} << 32 |
                          uint64_t{15} << 24 | uint64_t{3} << 16 | 2003);
    // In this notation the sign is reversed: -9 means nine hours ahead of UTC. The card's time is
    // taken as UTC, so hour 9 becomes 18.
    setenv("TZ", "JST-9", 1);
    tzset();
    EXPECT_EQ((packDateTime(t) >> 32) & 0xFF, 18u) << "local time is nine hours ahead";
    // A variable that was not set is removed again, for an empty TZ is not the same as none.
    if (saved)
        setenv("TZ", keep.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    char buf[32];
    // The time was packed under UTC and the zone has been restored since, yet the hour stays 9:
    // formatting does not convert the time again.
    ASSERT_EQ(SaveLoad_FormatFileDate(packed, buf, sizeof(buf)), 1);
    EXPECT_STREQ(buf, "3/15/03");
    ASSERT_EQ(SaveLoad_FormatFileTime(packed, buf, sizeof(buf)), 1);
    EXPECT_STREQ(buf, "3/15/03\n9:05:07");
    // 17 bytes would hold the 7 characters of this date, but the call still refuses, so the room
    // it demands does not depend on the text. Nothing is written in that case.
    char small[17];
    std::memset(small, '#', sizeof(small));
    EXPECT_EQ(SaveLoad_FormatFileDate(packed, small, sizeof(small)), 0);
    EXPECT_EQ(SaveLoad_FormatFileTime(packed, small, sizeof(small)), 0);
    EXPECT_EQ(small[0], '#');
}

}  // namespace
