// The disc drive and file I/O over an ISO image made by the disc writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "platform/cdvd/CdvdIso.h"
#include "platform/cdvd/FileIo.h"
#include "tools/mkdisc/disc/IsoWriter.h"

namespace
{

// Checks the drive calls, the file calls and the ISO directory reader against small images built
// in memory and written to the temporary directory. The fixture points the drive at a new image,
// resets drive and file state, and opens the same image directly, so a test can look up a sector
// number there and hand it to the drive. Drive reads are queued first and finish in a sync call,
// where the callback adds its reason to a global list. The last test brings its own image with
// sector codes beside it and restores the drive's image path when done.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i * 11 + seed);
    return v;
}

std::vector<int> g_reasons;
// Has to be a plain function to be installed with sceCdCallback, so it has no fixture to write to
// and uses the global list.
void OnDone(int iReason)
{
    g_reasons.push_back(iReason);
}

class Drive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // FIVE.BIN fills exactly five sectors, while ODD.BIN's 3000 bytes take one full sector and
        // 952 bytes of a second, which gives the file tests an end inside a sector.
        const std::vector<MkDisc_tIsoFile> files = {
            {"\\DATA\\FIVE.BIN;1", Pattern(5 * 2048, 1)},
            {"\\DATA\\ODD.BIN;1", Pattern(3000, 2)},
            {"\\ROOT.TXT;1", {'h', 'i'}},
        };
        std::vector<uint8_t> image;
        ASSERT_TRUE(MkDisc_BuildIso(files, "T", &image));
        // The process id in the name keeps test processes running at the same time from
        // overwriting each other's image.
        sPath =
            (std::filesystem::temp_directory_path() / ("cdvd_" + std::to_string(getpid()) + ".iso"))
                .string();
        ASSERT_TRUE(MkDisc_WriteHostFile(sPath, image));
        Cdvd_SetImagePath(sPath.c_str());
        Cdvd_Reset();
        Cdvd_ResetFileIo();
        // The list is global and would otherwise still hold reasons from an earlier test.
        g_reasons.clear();
        ASSERT_EQ(sceCdInit(0), 1);
        ASSERT_EQ(sceCdDiskReady(0), CDVD_DISK_READY);
        ASSERT_TRUE(CdvdIso_Open(&iso, sPath.c_str()));
    }
    void TearDown() override
    {
        CdvdIso_Close(&iso);
        Cdvd_Reset();
        std::filesystem::remove(sPath);
    }
    // Looks the file up through the fixture's own image handle, not through the drive. It uses
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value; after a
    // failed lookup the result means nothing.
    uint32_t Lsn(const char* pszPath)
    {
        CdvdIso_tFile f;
        EXPECT_TRUE(CdvdIso_FindFile(&iso, pszPath, &f));
        return f.uiLsn;
    }
    std::string sPath;
    CdvdIso_tImage iso;
    const sceCdRMode mode{0, 1, 0, 0};
};

TEST_F(Drive, ImageDirectoryRoundTrips)
{
    std::vector<CdvdIso_tFile> files;
    ASSERT_TRUE(CdvdIso_ListFiles(&iso, &files));
    ASSERT_EQ(files.size(), 3u);
    EXPECT_STREQ(files[0].szPath, "\\DATA\\FIVE.BIN;1");
    EXPECT_STREQ(files[1].szPath, "\\DATA\\ODD.BIN;1");
    EXPECT_STREQ(files[2].szPath, "\\ROOT.TXT;1");
    EXPECT_EQ(files[1].uiSize, 3000u);
    CdvdIso_tFile f;
    // A device prefix, lower case, a missing version suffix, forward slashes and a missing leading
    // separator must all lead to the same sector.
    for (const char* pszForm : {"cdrom0:\\DATA\\ODD.BIN;1", "\\data\\odd.bin", "data/odd.bin"})
    {
        ASSERT_TRUE(CdvdIso_FindFile(&iso, pszForm, &f)) << pszForm;
        EXPECT_EQ(f.uiLsn, files[1].uiLsn);
    }
    EXPECT_FALSE(CdvdIso_FindFile(&iso, "DATA", &f)) << "a directory is not a file";
    EXPECT_FALSE(CdvdIso_FindFile(&iso, "\\DATA\\NONE.BIN", &f));
    // ROOT.TXT is a file, so a path that goes through it as if it were a directory must fail.
    EXPECT_FALSE(CdvdIso_FindFile(&iso, "ROOT.TXT\\X", &f));
}

// The image's bytes with one directory's record patched by edit(record) (the record of the
// entry named name in the root directory).
std::vector<uint8_t> PatchedImage(const std::string& name,
                                  void (*edit)(std::vector<uint8_t>* pImage, size_t iRecord))
{
    const std::vector<MkDisc_tIsoFile> files = {{"\\D\\A.BIN;1", Pattern(9 * 2048, 3)},
                                                {"\\B.BIN;1", Pattern(100, 4)}};
    std::vector<uint8_t> image;
    EXPECT_TRUE(MkDisc_BuildIso(files, "T", &image));
    // In ISO 9660 the primary volume descriptor is in sector 16, and the root directory's record
    // starts at byte 156 of it.
    const size_t pvd = 16 * 2048;
    // A record's start sector is at offset 2, little-endian. Only its low 16 bits are read, which
    // is enough while the root lies below sector 65536.
    const size_t root = size_t(image[pvd + 156 + 2] | image[pvd + 156 + 3] << 8) * 2048;
    // Each record begins with its own length, so adding that steps to the next one, and a zero
    // length ends the walk. The name's length is at offset 32 and its text at 33. The match is by
    // prefix: "B.BIN" finds "B.BIN;1".
    for (size_t off = root; image[off] != 0; off += image[off])
        if (std::string(reinterpret_cast<const char*>(&image[off + 33]), image[off + 32])
                .rfind(name, 0) == 0)
            edit(&image, off);
    return image;
}

// Stores v low byte first: 2048 becomes 00 08 00 00. ISO records hold such numbers in both byte
// orders, and the edits here change just the little-endian half.
void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

TEST_F(Drive, CraftedDirectoriesAreRefusedCheaply)
{
    // Directory D and seven more laid in A.BIN's sectors, each holding twelve sub-directories
    // that are all the next one: within the depth bound, yet 12^8 directory reads.
    const std::vector<uint8_t> wide = PatchedImage(
        "D",
        [](std::vector<uint8_t>* pImage, size_t iRecord)
        {
            const uint32_t lsn = uint32_t((*pImage)[iRecord + 2] | (*pImage)[iRecord + 3] << 8);
            // A.BIN's nine sectors, found by their pattern (3, 14, 25, ...).
            uint32_t first = 0;
            while ((*pImage)[size_t(first) * 2048] != 3 ||
                   (*pImage)[size_t(first) * 2048 + 1] != 14)
                ++first;
            // Level 0 overwrites D's own sector, and levels 1 to 7 go to sectors first + 1 to
            // first + 7, inside A.BIN's nine. Each level's records point to first + level + 1, so
            // level 6 leads to the empty level 7.
            for (uint32_t level = 0; level < 8; ++level)
            {
                uint8_t* pDir = pImage->data() + size_t(level == 0 ? lsn : first + level) * 2048;
                // Clearing the sector also supplies the zero length that ends the list after
                // twelve records, at byte 12 * 34 = 408.
                std::memset(pDir, 0, 2048);
                if (level == 7)
                    continue;  // the last level holds nothing
                for (int i = 0; i < 12; ++i)
                {
                    // A record is 33 fixed bytes plus a one-letter name, 34 in all. Flag value 2
                    // at offset 25 marks a directory, and the names run from E to P.
                    uint8_t* r = pDir + i * 34;
                    r[0] = 34;
                    Put32(r + 2, first + level + 1);
                    Put32(r + 10, 2048);
                    r[25] = 2;
                    r[32] = 1;
                    r[33] = uint8_t('E' + i);
                }
            }
        });
    // The root's file record claims 4 GiB.
    const std::vector<uint8_t> huge =
        PatchedImage("B.BIN", [](std::vector<uint8_t>* pImage, size_t iRecord)
                     { Put32(pImage->data() + iRecord + 10, 0xFFFFFFFFu); });
    for (const auto* pImage : {&wide, &huge})
    {
        const std::string sCrafted = sPath + ".crafted";
        ASSERT_TRUE(MkDisc_WriteHostFile(sCrafted, *pImage));
        CdvdIso_tImage crafted;
        ASSERT_TRUE(CdvdIso_Open(&crafted, sCrafted.c_str()));
        std::vector<CdvdIso_tFile> files;
        EXPECT_FALSE(CdvdIso_ListFiles(&crafted, &files));
        CdvdIso_tFile f;
        // In the wide image B.BIN's own root record is intact, so looking it up works although
        // listing everything is refused. In the huge image that record is the bad one, so both
        // fail.
        EXPECT_EQ(CdvdIso_FindFile(&crafted, "B.BIN", &f), pImage == &wide);
        CdvdIso_Close(&crafted);
        std::filesystem::remove(sCrafted);
    }
}

TEST_F(Drive, NotAnImageIsRefused)
{
    const std::string sBad = sPath + ".bad";
    // 40000 bytes reach past sector 16, so the open fails on what the descriptor sector holds and
    // not because the file is too short to have one.
    ASSERT_TRUE(MkDisc_WriteHostFile(sBad, std::vector<uint8_t>(40000, 0)));
    CdvdIso_tImage bad;
    EXPECT_FALSE(CdvdIso_Open(&bad, sBad.c_str()));
    EXPECT_FALSE(CdvdIso_Open(&bad, (sPath + ".missing").c_str()));
    std::filesystem::remove(sBad);
}

TEST_F(Drive, ReadCompletesOnALaterPollWithItsCallback)
{
    sceCdCallback(OnDone);
    std::vector<uint8_t> buf(2 * 2048);
    const uint32_t uiLsn = Lsn("DATA\\FIVE.BIN");
    // Starts at the file's second sector, which is why the comparison below begins 2048 bytes into
    // the pattern.
    ASSERT_EQ(sceCdRead(uiLsn + 1, 2, buf.data(), &mode), 1);
    EXPECT_TRUE(g_reasons.empty()) << "never inside the call that queued the read";
    EXPECT_EQ(sceCdRead(uiLsn, 1, buf.data(), &mode), 0) << "one read at a time";
    EXPECT_EQ(sceCdGetError(), CDVD_ERR_BUSY);
    // This poll completes the read and runs the callback before it returns. The completion also
    // replaces the busy error left by the refused second call.
    EXPECT_EQ(sceCdSync(1), 0);
    ASSERT_EQ(g_reasons, std::vector<int>{CDVD_FUNC_READ});
    EXPECT_EQ(sceCdGetError(), CDVD_ERR_NONE);
    const std::vector<uint8_t> want = Pattern(5 * 2048, 1);
    EXPECT_EQ(std::memcmp(buf.data(), want.data() + 2048, buf.size()), 0);
    // Installing null hands back the previous handler, and OnDone is no longer installed when the
    // test ends.
    EXPECT_EQ(sceCdCallback(nullptr), &OnDone);
}

TEST_F(Drive, LatencyRefusalsAndErrors)
{
    std::vector<uint8_t> buf(2048);
    const uint32_t uiLsn = Lsn("DATA\\FIVE.BIN");
    // With a latency of 2, two polls report the read as still pending and the third completes it.
    Cdvd_SetLatency(2);
    ASSERT_EQ(sceCdRead(uiLsn, 1, buf.data(), &mode), 1);
    EXPECT_EQ(sceCdSync(1), 1);
    EXPECT_EQ(sceCdSync(1), 1);
    EXPECT_EQ(sceCdSync(1), 0);
    Cdvd_SetLatency(5);
    ASSERT_EQ(sceCdRead(uiLsn, 1, buf.data(), &mode), 1);
    EXPECT_EQ(sceCdSync(0), 0) << "a blocking sync completes the read";

    // A refusal shows at once as a return of 0 with nothing queued. An injected read error lets
    // the call return 1 and appears only after the sync.
    Cdvd_InjectRefusals(1);
    EXPECT_EQ(sceCdRead(uiLsn, 1, buf.data(), &mode), 0);
    EXPECT_EQ(sceCdGetError(), CDVD_ERR_REFUSED);
    Cdvd_InjectReadErrors(1);
    // The file's first byte is 1, so a delivered sector would overwrite this filler.
    std::fill(buf.begin(), buf.end(), 0xEE);
    ASSERT_EQ(sceCdRead(uiLsn, 1, buf.data(), &mode), 1);
    EXPECT_EQ(sceCdSync(0), 0);
    EXPECT_EQ(sceCdGetError(), CDVD_ERR_READ);
    EXPECT_EQ(buf[0], 0xEE) << "a failed read delivers nothing";
    // A sector past the end of the image is accepted when queued and fails on completion.
    ASSERT_EQ(sceCdRead(100000, 1, buf.data(), &mode), 1);
    EXPECT_EQ(sceCdSync(0), 0);
    EXPECT_EQ(sceCdGetError(), CDVD_ERR_ILLEGAL_LSN);
    // Counts the accepted reads, including the two that ended in an error; the refused call is not
    // among them.
    EXPECT_EQ(Cdvd_GetReadCount(), 4);
}

TEST_F(Drive, NoDiscRefusesReads)
{
    Cdvd_SetImagePath((sPath + ".missing").c_str());
    std::vector<uint8_t> buf(2048);
    EXPECT_EQ(sceCdDiskReady(0), CDVD_DISK_NOT_READY);
    EXPECT_EQ(sceCdRead(20, 1, buf.data(), &mode), 0);
    EXPECT_EQ(sceCdGetError(), CDVD_ERR_NO_DISC);
}

TEST_F(Drive, FileIoReadsDiscFiles)
{
    const int fd = sceOpen("cdrom0:\\DATA\\ODD.BIN;1", SCE_RDONLY);
    ASSERT_GE(fd, 0);
    const std::vector<uint8_t> want = Pattern(3000, 2);
    std::vector<uint8_t> buf(4000);
    ASSERT_EQ(sceLseek(fd, 2000, SCE_SEEK_SET), 2000);
    // Takes 48 bytes from the first sector, up to 2048, and 52 from the second.
    EXPECT_EQ(sceRead(fd, buf.data(), 100), 100) << "across a sector boundary";
    EXPECT_EQ(std::memcmp(buf.data(), want.data() + 2000, 100), 0);
    // The position is now 2100, so 3000 - 2100 = 900 bytes remain.
    EXPECT_EQ(sceRead(fd, buf.data(), 4000), 900) << "stops at the file's end";
    EXPECT_EQ(sceRead(fd, buf.data(), 4000), 0);
    EXPECT_EQ(sceLseek(fd, 0, SCE_SEEK_END), 3000);
    EXPECT_EQ(sceLseek(fd, -1, SCE_SEEK_SET), -1);
    EXPECT_EQ(sceIoctl(fd, 1, nullptr), 0);
    EXPECT_EQ(sceClose(fd), 0);
    EXPECT_EQ(sceRead(fd, buf.data(), 1), -1);
    EXPECT_LT(sceOpen("cdrom0:\\DATA\\ODD.BIN;1", 0x0002), 0) << "writing is refused";
    EXPECT_LT(sceOpen("host0:\\DATA\\ODD.BIN;1", SCE_RDONLY), 0);
    EXPECT_LT(sceOpen("cdrom0:\\DATA\\NONE.BIN;1", SCE_RDONLY), 0);
}

}  // namespace

// With its check file beside it, a damaged sector is a read error for the drive and for file
// reads, while the sectors around it still read; check files that do not fit are set aside.
TEST(DriveChecks, ADamagedSectorIsAReadErrorWhenTheImageCarriesItsCodes)
{
    const std::vector<MkDisc_tIsoFile> files = {{"\\DATA\\FIVE.BIN;1", Pattern(5 * 2048, 1)}};
    std::vector<uint8_t> image;
    ASSERT_TRUE(MkDisc_BuildIso(files, "T", &image));
    const std::string sPath =
        (std::filesystem::temp_directory_path() / ("edc_" + std::to_string(getpid()) + ".iso"))
            .string();
    const std::vector<uint8_t> edc = CdvdIso_MakeEdc(image);
    // The drive's image path outlasts this test, so the old one is kept and put back at the end.
    const std::string sDriveImage = Cdvd_GetImagePath();
    ASSERT_EQ(edc.size(), CDVD_EDC_HEADER_BYTES + 4 * (image.size() / 2048));

    CdvdIso_tImage clean;
    ASSERT_TRUE(MkDisc_WriteHostFile(sPath, image));
    ASSERT_TRUE(MkDisc_WriteHostFile(sPath + ".edc", edc));
    ASSERT_TRUE(CdvdIso_Open(&clean, sPath.c_str()));
    CdvdIso_tFile file;
    ASSERT_TRUE(CdvdIso_FindFile(&clean, "DATA\\FIVE.BIN", &file));
    EXPECT_EQ(clean.edc.size(), image.size() / 2048);
    CdvdIso_Close(&clean);

    // One byte of the file's third sector changed after the codes were made.
    image[size_t(file.uiLsn + 2) * 2048 + 100] ^= 0x40;
    // Only the image is rewritten. The check file still holds the code of the unchanged third
    // sector, so the two now disagree.
    ASSERT_TRUE(MkDisc_WriteHostFile(sPath, image));
    Cdvd_SetImagePath(sPath.c_str());
    Cdvd_Reset();
    Cdvd_ResetFileIo();
    const sceCdRMode mode{0, 1, 0, 0};
    std::vector<uint8_t> buf(5 * 2048);
    ASSERT_EQ(sceCdRead(file.uiLsn, 2, buf.data(), &mode), 1);
    EXPECT_EQ(sceCdSync(0), 0);
    EXPECT_EQ(sceCdGetError(), CDVD_ERR_NONE) << "the sectors before it read";
    // Covers the file's second to fourth sectors, with the damaged third in the middle.
    ASSERT_EQ(sceCdRead(file.uiLsn + 1, 3, buf.data(), &mode), 1);
    EXPECT_EQ(sceCdSync(0), 0);
    EXPECT_EQ(sceCdGetError(), CDVD_ERR_READ);
    const int fd = sceOpen("cdrom0:\\DATA\\FIVE.BIN;1", SCE_RDONLY);
    ASSERT_GE(fd, 0);
    // The whole call fails; it does not return a short count for the two good sectors before the
    // damage.
    EXPECT_LT(sceRead(fd, buf.data(), int(buf.size())), 0) << "file reads see the error too";
    sceClose(fd);

    // Check files that do not fit the image: a wrong magic, a wrong count, a short body.
    const auto withCount = [&](uint32_t n)
    {
        std::vector<uint8_t> v = edc;
        // The sector count is a little-endian number at offset 8 of the check file.
        Put32(v.data() + 8, n);
        return v;
    };
    std::vector<uint8_t> badMagic = edc;
    badMagic[0] = 'X';
    std::vector<uint8_t> shortBody = edc;
    shortBody.pop_back();
    // The last entry is cut to five bytes, too short even to reach the count.
    for (const std::vector<uint8_t>& bad :
         {badMagic, withCount(uint32_t(image.size() / 2048) + 1), shortBody,
          std::vector<uint8_t>(edc.begin(), edc.begin() + 5)})
    {
        ASSERT_TRUE(MkDisc_WriteHostFile(sPath + ".edc", bad));
        CdvdIso_tImage unchecked;
        ASSERT_TRUE(CdvdIso_Open(&unchecked, sPath.c_str()));
        EXPECT_TRUE(unchecked.edc.empty());
        // The image still contains the changed byte, so reading all five sectors successfully
        // shows that no codes are being applied.
        EXPECT_TRUE(CdvdIso_ReadSectors(&unchecked, file.uiLsn, 5, buf.data())) << "read unchecked";
        CdvdIso_Close(&unchecked);
    }
    Cdvd_SetImagePath(sDriveImage.c_str());
    Cdvd_Reset();
    std::filesystem::remove(sPath);
    std::filesystem::remove(sPath + ".edc");
}
