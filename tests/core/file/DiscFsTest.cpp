// The disc map, the synchronous disc file system and the asynchronous layer, on generated images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/cdvd/Cdvd.h"
#include "platform/iop/Iop.h"
#include "platform/sound/Sound.h"
#include "src/audio/AudioPS2.h"
#include "src/audio/SoundClient.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/DiscMap.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/file/SkyFs.h"
#include "tests/core/file/TestDisc.h"
#include "GameTestPaths.h"

namespace
{

// The i * 7 term alone repeats every 256 bytes, which would make all sectors alike. Adding the
// sector number, i >> 11, tells them apart: with seed 3, byte 0 is 3 and byte 2048 is 4, so a read
// from the wrong sector shows up in a comparison.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i * 7 + seed + (i >> 11));
    return v;
}

// Deliberately not a multiple of 2048: 14 full sectors take 28672 bytes, and the last holds 1328
// bytes of data and 720 of padding.
constexpr size_t kNamesSize = 30000;  // 15 sectors
const char* const kScript = "first line\r\nsecond line\r\n";

class DiscFs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MkDisc_tContent content;
        MkDisc_RegisterFile(&content, "STATS\\NAMES.BIN",
                            [](std::vector<uint8_t>* p)
                            {
                                *p = Pattern(kNamesSize, 3);
                                return true;
                            });
        MkDisc_RegisterFile(&content, "AUDIO\\SCRIPT.BIN",
                            [](std::vector<uint8_t>* p)
                            {
                                p->assign(kScript, kScript + std::strlen(kScript));
                                return true;
                            });
        // The image and its map must exist before the file system is initialised. If the build
        // fails, the ASSERT leaves SetUp and the test body does not run.
        ASSERT_TRUE(disc.Build(content, "discfs"));
        // The same pattern as the file on the disc, kept in memory so that a test can compare a
        // read at offset k with names.data() + k.
        names = Pattern(kNamesSize, 3);
        ClRwFileSys::init();
    }
    void TearDown() override
    {
        Cdvd_Reset();
    }

    TestDisc disc;
    std::vector<uint8_t> names;
};

TEST(DiscMap, PathRules)
{
    struct Case
    {
        const char* pszName;
        const char* pszRow;  // null: not found
    };
    const std::string sLong(300, 'A');
    // The drive prefix, letter case and version suffix make no difference to a lookup, but the
    // folder does belong to the name. An empty name, a bare prefix and a name of 300 characters
    // are ordinary misses that give null.
    const Case cases[] = {
        {"SYSTEM.DIR", "\\SYSTEM.DIR;1"},
        {"cdrom0:\\system.dir;1", "\\SYSTEM.DIR;1"},
        {"cdrom0:\\audio\\comment.bin", "\\AUDIO\\COMMENT.BIN;1"},
        {"STATS\\STATS.BIN", "\\STATS\\STATS.BIN;1"},
        {"GMX7004.ELF", nullptr},
        {"cdrom0:\\GMX7004.ELF;1", nullptr},
        {"MISSING.DIR", nullptr},
        {"cdrom0:", nullptr},
        {"", nullptr},
        {sLong.c_str(), nullptr},
    };
    for (const Case& c : cases)
    {
        const _MAPFile* pRow = DiscMap_Find(c.pszName);
        if (!c.pszRow)
        {
            EXPECT_EQ(pRow, nullptr) << c.pszName;
        }
        else
        {
            ASSERT_NE(pRow, nullptr) << c.pszName;
            EXPECT_STREQ(pRow->pszFileName, c.pszRow);
        }
    }
}

// The compiled map and the sample image the build makes agree.
TEST(SampleDisc, SystemDirOpensByBareName)
{
    const std::string sImage = std::string(GAME_TEST_BINARY_DIR) + "/disc/sample.iso";
    Cdvd_SetImagePath(sImage.c_str());
    Cdvd_Reset();
    // Installing no rows selects the compiled map, so this test does not depend on a map that a
    // fixture installed earlier.
    DiscMap_Install(nullptr, 0);
    ClRwFileSys::init();

    void* f = skyFopen("SYSTEM.DIR", "rb");
    ASSERT_NE(f, nullptr);
    char magic[4];
    EXPECT_EQ(skyFread(magic, 1, 4, f), 4u);
    EXPECT_EQ(std::memcmp(magic, "DIRF", 4), 0);
    EXPECT_EQ(skyFclose(f), 0);
    // The executable has no row in the map, as PathRules checks, so opening it by its full disc
    // path fails as well.
    EXPECT_EQ(skyFopen("cdrom0:\\GMX7004.ELF;1", "rb"), nullptr);

    const int h = ClRwFileSys::openDirFile("SYSTEM.DIR", 0, 0);
    EXPECT_GT(h, 0);
    ClRwFileSys::closeDirFile(h, 0);
    // Shows that both ways of opening, skyFopen and openDirFile, gave their file record back.
    EXPECT_EQ(SkyFs_GetOpenFileCount(), 0);
}

TEST_F(DiscFs, TheMapIsCheckedAgainstTheDisc)
{
    char szWhy[256] = "";
    EXPECT_TRUE(DiscMap_CheckDisc(szWhy, sizeof szWhy)) << szWhy;
    // The same names at other sectors, another length, or a file the disc lacks.
    for (int iCase = 0; iCase < 3; ++iCase)
    {
        // Each case starts from a fresh copy of the right map, so exactly one thing is wrong at a
        // time.
        std::vector<_MAPFile> wrong = disc.map;
        _MAPFile& row = wrong[0];
        // Start and end move together, so the length still agrees and only the position is wrong.
        // The next case lengthens the file by one sector, keeping end and length in step, so the
        // row is consistent in itself and only a comparison with the disc can expose it.
        if (iCase == 0)
            ++row.ulStartSector, ++row.ulEndSector;
        else if (iCase == 1)
            ++row.ulEndSector, ++row.ulSectorLength;
        else
            row.pszFileName = "\\STATS\\GONE.BIN;1";
        DiscMap_Install(wrong.data(), int(wrong.size()));
        EXPECT_FALSE(DiscMap_CheckDisc(szWhy, sizeof szWhy)) << iCase;
        // The reason has to name the offending file, which in the last case is the name the disc
        // lacks, and must stay on one line.
        EXPECT_NE(std::strstr(szWhy, iCase == 2 ? "GONE.BIN" : wrong[0].pszFileName), nullptr)
            << szWhy;
        EXPECT_EQ(std::strchr(szWhy, '\n'), nullptr);
    }
    // The rows installed last were wrong and their vector is gone, so the disc's own map is put
    // back before the test ends.
    DiscMap_Install(disc.map.data(), int(disc.map.size()));
}

TEST_F(DiscFs, OneSectorFileHasWholeSectorSize)
{
    void* f = skyFopen("SYSTEM.CNF", "rb");
    ASSERT_NE(f, nullptr);
    // The map counts sectors, not bytes, so a file's size is a multiple of 2048 and a short text
    // file appears to fill its sector.
    EXPECT_EQ(static_cast<skyFile*>(f)->SOF, 2048);
    std::vector<uint8_t> buf(4096);
    EXPECT_EQ(skyFeof(f), 0);
    // Asking for twice the size returns what there is. End of file is reported once the position
    // has reached the size, and a further read returns 0.
    EXPECT_EQ(skyFread(buf.data(), 1, 4096, f), 2048u);
    EXPECT_EQ(skyFeof(f), 1);
    EXPECT_EQ(skyFread(buf.data(), 1, 1, f), 0u);
    EXPECT_EQ(skyFclose(f), 0);
    EXPECT_EQ(skyFclose(f), -1) << "no file is open";

    // A second close of one file while another is open is refused: the record goes on the free
    // list once, and two later opens never share it.
    void* a = skyFopen("SYSTEM.CNF", "rb");
    void* b = skyFopen("SYSTEM.CNF", "rb");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(skyFclose(a), 0);
    EXPECT_EQ(skyFclose(a), -1);
    EXPECT_EQ(SkyFs_GetOpenFileCount(), 1);
    void* c = skyFopen("SYSTEM.CNF", "rb");
    void* d = skyFopen("SYSTEM.CNF", "rb");
    ASSERT_TRUE(c && d);
    EXPECT_NE(c, d);
    EXPECT_NE(c, b);
    EXPECT_NE(d, b);
    for (void* p : {b, c, d})
        EXPECT_EQ(skyFclose(p), 0);
    EXPECT_EQ(SkyFs_GetOpenFileCount(), 0);
}

TEST_F(DiscFs, SmallReadsAreServedFromTheBuffer)
{
    void* f = skyFopen("cdrom0:\\STATS\\NAMES.BIN;1", "rb");
    ASSERT_NE(f, nullptr);
    uint8_t buf[100];
    ASSERT_EQ(skyFseek(f, 10, 0), 0);
    // The count is taken after the seek, so the differences below measure the reads alone.
    const int reads0 = Cdvd_GetReadCount();
    ASSERT_EQ(skyFread(buf, 1, 100, f), 100u);
    EXPECT_EQ(Cdvd_GetReadCount(), reads0 + 1);
    EXPECT_EQ(std::memcmp(buf, names.data() + 10, 100), 0);
    ASSERT_EQ(skyFread(buf, 1, 100, f), 100u);
    EXPECT_EQ(Cdvd_GetReadCount(), reads0 + 1) << "second read served from the buffer";
    EXPECT_EQ(std::memcmp(buf, names.data() + 110, 100), 0);

    // Two reads of 100 from offset 10 leave the position at 210, so going back 50 lands on 160,
    // still inside the buffered data.
    ASSERT_EQ(skyFseek(f, -50, 1), 0);
    ASSERT_EQ(skyFread(buf, 1, 10, f), 10u);
    EXPECT_EQ(Cdvd_GetReadCount(), reads0 + 1)
        << "a relative seek inside the window keeps the buffer";
    EXPECT_EQ(std::memcmp(buf, names.data() + 160, 10), 0);

    // Goes to the same offset 160 whose bytes were just served from the buffer, so the extra disc
    // read can only come from the absolute seek having dropped it.
    ASSERT_EQ(skyFseek(f, 160, 0), 0);
    ASSERT_EQ(skyFread(buf, 1, 10, f), 10u);
    EXPECT_EQ(Cdvd_GetReadCount(), reads0 + 2) << "an absolute seek empties the buffer";
    EXPECT_EQ(skyFtell(f), 170);
    skyFclose(f);
}

TEST_F(DiscFs, LargeReadsAndTheEndOfFile)
{
    void* f = skyFopen("STATS\\NAMES.BIN", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> buf(40000, 0xEE);
    ASSERT_EQ(skyFseek(f, 100, 0), 0);
    ASSERT_EQ(skyFread(buf.data(), 1, 25000, f), 25000u);
    EXPECT_EQ(std::memcmp(buf.data(), names.data() + 100, 25000), 0);
    // The rest of the file: its bytes then the zero padding of its last sector, cut at SOF.
    const size_t uiLeft = 15 * 2048 - 25100;
    // Refilled with a marker that is not zero, so the padding written by the read can be told from
    // bytes it left alone: the last byte read must be 0 and the one after it still 0xEE.
    std::fill(buf.begin(), buf.end(), 0xEE);
    ASSERT_EQ(skyFread(buf.data(), 1, 40000, f), uiLeft);
    EXPECT_EQ(std::memcmp(buf.data(), names.data() + 25100, kNamesSize - 25100), 0);
    EXPECT_EQ(buf[uiLeft - 1], 0);
    EXPECT_EQ(buf[uiLeft], 0xEE);
    // Whole items only.
    ASSERT_EQ(skyFseek(f, -10, 2), 0);
    EXPECT_EQ(skyFread(buf.data(), 4, 3, f), 2u);
    skyFclose(f);
}

TEST_F(DiscFs, SeekRefusals)
{
    void* f = skyFopen("STATS\\NAMES.BIN", "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(skyFseek(f, 40, 0), 0);
    // Three refusals: a target before the start, a relative move from 40 to -1, and an unknown
    // origin. The position must still be 40 afterwards.
    EXPECT_EQ(skyFseek(f, -1, 0), -1);
    EXPECT_EQ(skyFseek(f, -41, 1), -1);
    EXPECT_EQ(skyFseek(f, 0, 3), -1);
    EXPECT_EQ(skyFtell(f), 40);
    EXPECT_EQ(skyFseek(f, 0, 2), 0);
    // The end is that of the last sector, 30720, not the 30000 bytes of real data.
    EXPECT_EQ(skyFtell(f), 15 * 2048);
    EXPECT_EQ(skyFeof(f), 1);
    skyFclose(f);
}

TEST_F(DiscFs, GetsTurnsCrLfIntoLfAndStopsAtTheLine)
{
    void* f = skyFopen("AUDIO\\SCRIPT.BIN", "rb");
    ASSERT_NE(f, nullptr);
    char line[64];
    ASSERT_NE(skyFgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "first line\n");
    // The position counts the bytes on the disc, ten letters plus CR and LF, although the string
    // handed back is only 11 characters long.
    EXPECT_EQ(skyFtell(f), 12);
    ASSERT_NE(skyFgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "second line\n");
    char tiny[4];
    ASSERT_EQ(skyFseek(f, 0, 0), 0);
    ASSERT_NE(skyFgets(tiny, sizeof tiny, f), nullptr);
    // Four bytes hold three characters and the terminator. A length of 1 leaves no room for a
    // character, so the next call returns null instead of an empty string.
    EXPECT_STREQ(tiny, "fir") << "no line feed within the length";
    EXPECT_EQ(skyFgets(tiny, 1, f), nullptr);
    skyFclose(f);
}

TEST_F(DiscFs, WritesAreRefused)
{
    // Opening for writing succeeds; it is the write calls that refuse, with 0 items from skyFwrite
    // and -1 from skyFputs, while a flush has nothing to do and reports success.
    void* f = skyFopen("STATS\\NAMES.BIN", "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(skyFwrite("x", 1, 1, f), 0u);
    EXPECT_EQ(skyFputs("x", f), -1);
    EXPECT_EQ(skyFflush(f), 0);
    EXPECT_EQ(skyFexist("STATS\\NAMES.BIN"), 1);
    EXPECT_EQ(skyFexist("STATS\\NOPE.BIN"), 0);
    skyFclose(f);
    EXPECT_EQ(SkyFs_GetOpenFileCount(), 0);
}

TEST_F(DiscFs, SynchronousReadsRetryThenRaiseTheDiscError)
{
    void* f = skyFopen("STATS\\NAMES.BIN", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> buf(3000);
    // Refusals at the start and errors during the read are both retried inside the one skyFread,
    // so the caller sees a full read and no fatal error.
    Cdvd_InjectRefusals(3);
    Cdvd_InjectReadErrors(2);
    ASSERT_EQ(skyFread(buf.data(), 1, 3000, f), 3000u);
    EXPECT_EQ(std::memcmp(buf.data(), names.data(), 3000), 0);
    EXPECT_FALSE(CD_HasFatalError());

    // More refusals than the retries can use up. The absolute seek empties the buffer, so the read
    // must go to the drive and cannot be answered from memory.
    Cdvd_InjectRefusals(1000);
    ASSERT_EQ(skyFseek(f, 0, 0), 0);
    EXPECT_EQ(skyFread(buf.data(), 1, 3000, f), 0u)
        << "a read that keeps failing reports nothing read";
    EXPECT_TRUE(CD_HasFatalError());
    skyFclose(f);
}

// Polls the layer until the read is no longer outstanding (bounded).
int PollUntilIdle()
{
    // A status of 1 means still reading, 0 done and -1 failed. If ten polls are not enough, 1 is
    // returned and the caller's check fails instead of the test hanging.
    int s = 1;
    for (int i = 0; i < 10 && s == 1; ++i)
        s = FileSys_GetAsyncFileIOStatus();
    return s;
}

TEST_F(DiscFs, AsyncReadCompletesOnALaterPoll)
{
    void* f = skyFopen("STATS\\NAMES.BIN", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> buf(4096);
    int32_t n = -1;
    // Starting a read sets the count from -1 to 0; the poll that finds the read complete fills in
    // the real number.
    ASSERT_EQ(FileSys_LoadDataAsync(f, buf.data(), 2048, 4096, &n), 1);
    EXPECT_EQ(n, 0) << "nothing reported before the read completes";
    int32_t m = 77;
    std::vector<uint8_t> other(4096);
    // Uses its own buffer and count, so that any trace left by the refused request would show: m
    // must keep its 77.
    EXPECT_EQ(FileSys_LoadDataAsync(f, other.data(), 0, 2048, &m), 0);
    EXPECT_EQ(m, 77) << "a second read while one is outstanding changes nothing";
    EXPECT_EQ(FileSys_GetAsyncFileIOStatus(), 0);
    EXPECT_EQ(n, 4096);
    EXPECT_EQ(std::memcmp(buf.data(), names.data() + 2048, 4096), 0)
        << "the second and third sectors";
    skyFclose(f);
}

TEST_F(DiscFs, AsyncReadOfAPartSectorStopsAtItsLength)
{
    void* f = skyFopen("STATS\\NAMES.BIN", "rb");
    ASSERT_NE(f, nullptr);
    // 3000 bytes are one full sector and 952 bytes of the next, while 100 bytes do not fill even
    // one. The 64 spare bytes hold a marker to catch a copy of whole sectors.
    for (int32_t iLength : {3000, 100})
    {
        std::vector<uint8_t> buf(size_t(iLength) + 64, 0xEE);
        int32_t n = -1;
        ASSERT_EQ(FileSys_LoadDataAsync(f, buf.data(), 4096, iLength, &n), 1);
        EXPECT_EQ(PollUntilIdle(), 0);
        EXPECT_EQ(n, iLength);
        EXPECT_EQ(std::memcmp(buf.data(), names.data() + 4096, size_t(iLength)), 0);
        EXPECT_EQ(buf[size_t(iLength)], 0xEE) << "nothing written past the length";
    }
    skyFclose(f);
}

TEST_F(DiscFs, AsyncReadRefusalsAndBadRequests)
{
    void* f = skyFopen("STATS\\NAMES.BIN", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> buf(8192);
    int32_t n = 0;
    // A null buffer, a zero length, an offset that is not a sector multiple and a range ending at
    // sector 16 of 15 are turned down before the drive is involved. They leave no error behind, so
    // the status stays 0.
    EXPECT_EQ(FileSys_LoadDataAsync(f, nullptr, 0, 2048, &n), 0);
    EXPECT_EQ(FileSys_LoadDataAsync(f, buf.data(), 0, 0, &n), 0);
    EXPECT_EQ(FileSys_LoadDataAsync(f, buf.data(), 100, 2048, &n), 0);
    EXPECT_EQ(FileSys_LoadDataAsync(f, buf.data(), 14 * 2048, 4096, &n), 0)
        << "past the file's end";
    EXPECT_EQ(FileSys_GetAsyncFileIOStatus(), 0);

    Cdvd_InjectRefusals(1);
    // Returns 0 just like a bad request, but here the drive refused, so the error code is kept and
    // the status is -1. A caller has to look at the status to tell the two apart.
    EXPECT_EQ(FileSys_LoadDataAsync(f, buf.data(), 0, 2048, &n), 0);
    EXPECT_EQ(FileSys_GetLastAsyncIOError(), CDVD_ERR_REFUSED);
    EXPECT_EQ(FileSys_GetAsyncFileIOStatus(), -1);

    // The stored error has to be cleared by hand, or the polls below could report the old failure
    // instead of the new one.
    FileSys_SetLastAsyncIOError(0);
    Cdvd_InjectReadErrors(1);
    // An error during the read, unlike a refusal, comes after the start was accepted, so only a
    // poll reveals it and the byte count stays 0.
    ASSERT_EQ(FileSys_LoadDataAsync(f, buf.data(), 0, 2048, &n), 1);
    EXPECT_EQ(PollUntilIdle(), -1) << "a failed read is reported, not taken as success";
    EXPECT_EQ(n, 0);
    skyFclose(f);
}

// The streaming path through the in-process sound module, bound as at start-up.
class StreamedLoads : public DiscFs
{
protected:
    void SetUp() override
    {
        // The disc comes first because the module reads its files from it. After that the order
        // matters: the module is installed and loaded before the client initialises, and the flush
        // sends the queued set-up commands so that tests begin with an empty batch.
        DiscFs::SetUp();
        Iop_Reset();
        Sound_Install();
        ASSERT_GE(sceSifLoadModule("cdrom0:\\IOP\\STREAM.IRX", 0, nullptr), 0);
        ASSERT_EQ(SOUND_InitIOP(), 1);
        ASSERT_EQ(SOUND_SetMaxStreamLimit(10), 0);
        ASSERT_GE(FlushIOPCommand(0), 0);
        FileSys_ResetAsync();
    }
    void TearDown() override
    {
        FileSys_ResetAsync();
        Sound_Reset();
        Iop_Reset();
        DiscFs::TearDown();
    }

    // Sound-module loads into main memory, by file id.
    static std::vector<int> LoadedFiles()
    {
        std::vector<int> out;
        // Keeps only loads on stream 9 whose text begins with "main"; rfind with position 0 can
        // match only at the very start. Loads into sound memory are left out, so the result lists
        // which files reached main memory, in order.
        for (const Sound_tEvent& e : Sound_GetEvents())
            if (e.eKind == SOUND_EVENT_LOAD && e.iStream == 9 && e.sWhat.rfind("main", 0) == 0)
                out.push_back(e.iSource);
        return out;
    }
};

TEST_F(StreamedLoads, AFileLoadsThroughTheSoundModule)
{
    // Read before the first open, because that open reserves the 0x18000 bytes of sound memory the
    // loader streams through.
    const unsigned uiSpuBefore = AudioPS2_GetSPUAddr();
    const uint32_t uiId = FileSys_OpenFile("stats\\names.bin");
    EXPECT_EQ(uiId, FILESYS_FIRST_STREAM_FILE_ID);
    EXPECT_EQ(AudioPS2_GetSPUAddr(), uiSpuBefore + 0x18000) << "the loader's stream buffer";
    // Kept open on purpose: the last two requests use this id, so they fail for their length and
    // range and not for an unknown file.
    EXPECT_EQ(FileSys_OpenFile("SYSTEM.DIR"), FILESYS_FIRST_STREAM_FILE_ID + 1);
    EXPECT_EQ(FileSys_OpenFile("NOPE.BIN"), 0u);
    std::vector<uint8_t> buf(4096, 0xEE);
    int32_t n = -1;
    ASSERT_EQ(FileSys_LoadDataAsyncMultistream(uiId, buf.data(), 2048, 3000, &n), 1);
    EXPECT_EQ(FileSys_LoadDataAsyncMultistream(uiId, buf.data(), 0, 2048, &n), 0)
        << "one read at a time";
    EXPECT_EQ(PollUntilIdle(), 0);
    EXPECT_EQ(n, 3000);
    EXPECT_EQ(std::memcmp(buf.data(), names.data() + 2048, 3000), 0);
    EXPECT_EQ(buf[3000], 0xEE) << "nothing written past the length";
    // Exactly one entry proves that the second request, made while the first was outstanding,
    // never reached the module.
    EXPECT_EQ(LoadedFiles(), std::vector<int>{int(uiId)});
    EXPECT_EQ(FileSys_CloseFile(uiId), 0);
    EXPECT_EQ(FileSys_LoadDataAsyncMultistream(uiId, buf.data(), 0, 2048, &n), 0)
        << "a freed id reads nothing";
    EXPECT_EQ(FileSys_LoadDataAsyncMultistream(uiId + 1, buf.data(), 0, 0, &n), 0);
    // 0x7FFFF000 + 4096 is 0x80000000, which does not fit a signed 32-bit number. A range check
    // that adds the two as signed values would overflow and could let the request through.
    EXPECT_EQ(FileSys_LoadDataAsyncMultistream(uiId + 1, buf.data(), 0x7FFFF000, 4096, &n), 0)
        << "past the file's end";
}

TEST_F(StreamedLoads, FileIdsStayBelowTheVoicesAndMusic)
{
    // The same file may be opened many times, and each open takes its own id. Ten opens use up 44
    // to 53, and the eleventh gets 0.
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < FILESYS_STREAM_FILE_IDS; ++i)
        ids.push_back(FileSys_OpenFile("SYSTEM.DIR"));
    EXPECT_EQ(ids.front(), 44u);
    EXPECT_EQ(ids.back(), 53u);
    EXPECT_EQ(FileSys_OpenFile("SYSTEM.DIR"), 0u) << "ids from 54 belong to voices and music";
    // With the other ids still taken, the only one the next open can return is the one just
    // closed.
    FileSys_CloseFile(46);
    EXPECT_EQ(FileSys_OpenFile("SYSTEM.DIR"), 46u);
}

TEST_F(StreamedLoads, ARefusedLoadIsADriveErrorAndTheNextOneLoads)
{
    const uint32_t uiId = FileSys_OpenFile("STATS\\NAMES.BIN");
    std::vector<uint8_t> buf(2048);
    int32_t n = -1;
    // The next call over the I/O link is refused, so the load fails at its start: 0 is returned,
    // an error is stored and the status becomes -1. Output is captured only to keep it out of the
    // test log.
    Iop_RefuseCalls(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(FileSys_LoadDataAsyncMultistream(uiId, buf.data(), 0, 2048, &n), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(FileSys_GetLastAsyncIOError(), 0);
    EXPECT_EQ(FileSys_GetAsyncFileIOStatus(), -1);
    // Without this the old error would still stand when the retry is polled.
    FileSys_SetLastAsyncIOError(0);
    ASSERT_EQ(FileSys_LoadDataAsyncMultistream(uiId, buf.data(), 0, 2048, &n), 1);
    EXPECT_EQ(PollUntilIdle(), 0);
    EXPECT_EQ(n, 2048);
    EXPECT_EQ(std::memcmp(buf.data(), names.data(), 2048), 0);
    EXPECT_EQ(LoadedFiles(), std::vector<int>{int(uiId)}) << "the refused load never ran";
}

TEST_F(StreamedLoads, ALoadTheModuleListsButRefusesIsADriveErrorAndTheRetryLoads)
{
    const uint32_t uiId = FileSys_OpenFile("STATS\\NAMES.BIN");
    // The module forgets the file behind the loader's back, as a reset of the module does.
    SOUND_FreeFileID(int(uiId));
    ASSERT_GE(FlushIOPCommand(0), 0);
    std::vector<uint8_t> buf(2048, 0xEE);
    int32_t n = -1;
    // The start is accepted because the loader still believes the file is registered with the
    // module; only the poll finds out that no data arrived.
    ASSERT_EQ(FileSys_LoadDataAsyncMultistream(uiId, buf.data(), 0, 2048, &n), 1);
    EXPECT_EQ(PollUntilIdle(), -1) << "listed and gone, but nothing was written";
    EXPECT_EQ(n, 0);
    EXPECT_EQ(buf[0], 0xEE);
    EXPECT_TRUE(LoadedFiles().empty());
    FileSys_SetLastAsyncIOError(0);
    ASSERT_EQ(FileSys_LoadDataAsyncMultistream(uiId, buf.data(), 0, 2048, &n), 1);
    EXPECT_EQ(PollUntilIdle(), 0) << "the loader registered the file again";
    EXPECT_EQ(n, 2048);
    EXPECT_EQ(std::memcmp(buf.data(), names.data(), 2048), 0);
    // The single entry belongs to the retry; the first attempt left no load event, as the empty
    // list before it shows.
    EXPECT_EQ(LoadedFiles(), std::vector<int>{int(uiId)});
}

// The module finishes a load at once and lists it in one status block; the front end's music
// polls the module every frame and can take that block before the loader's next poll.
TEST_F(StreamedLoads, ALoadWhoseListingAnotherClientTookStillCompletes)
{
    const uint32_t uiId = FileSys_OpenFile("STATS\\NAMES.BIN");
    std::vector<uint8_t> buf(4096, 0xEE);
    int32_t n = -1;
    ASSERT_EQ(FileSys_LoadDataAsyncMultistream(uiId, buf.data(), 2048, 2048, &n), 1);
    // Two flushes, so the block that lists the load has gone by and a later one no longer shows
    // it. The loader must still report the right count and data without having seen the listing
    // itself.
    ASSERT_GE(FlushIOPCommand(0), 0);
    ASSERT_GE(FlushIOPCommand(0), 0);
    EXPECT_EQ(PollUntilIdle(), 0);
    EXPECT_EQ(n, 2048);
    EXPECT_EQ(std::memcmp(buf.data(), names.data() + 2048, 2048), 0);
}

TEST_F(StreamedLoads, ADiscErrorDuringALoadIsRecovered)
{
    const uint32_t uiId = FileSys_OpenFile("STATS\\NAMES.BIN");
    std::vector<uint8_t> buf(4096);
    int32_t n = -1;
    Sound_InjectDiscErrors(1);
    // Capture starts before the load, since the error and recovery messages may be printed by the
    // start or by any of the polls. Recovery has to finish within the ten polls of PollUntilIdle.
    testing::internal::CaptureStdout();
    ASSERT_EQ(FileSys_LoadDataAsyncMultistream(uiId, buf.data(), 4096, 4096, &n), 1);
    const int iStatus = PollUntilIdle();
    const std::string sOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(iStatus, 0);
    EXPECT_EQ(n, 4096);
    EXPECT_EQ(std::memcmp(buf.data(), names.data() + 4096, 4096), 0);
    // Searches for the first and last recovery messages instead of comparing the whole text, so
    // other output in between does not matter.
    EXPECT_NE(sOut.find("MultiStream CD Error detected"), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("MultiStream fully functional again"), std::string::npos) << sOut;
}

}  // namespace

namespace
{

TEST(SifModules, LoadedByUpperCasedDiscPath)
{
    Iop_Reset();
    // A bare lower-case name is expanded to the full path in the IOP folder and upper-cased before
    // loading, without a version suffix.
    EXPECT_GE(SkyLoadSifModule("sio2man.irx"), 0);
    // Must be fatal, because calling back() on an empty list is undefined.
    ASSERT_FALSE(Iop_GetState().asModules.empty());
    EXPECT_EQ(Iop_GetState().asModules.back(), "cdrom0:\\IOP\\SIO2MAN.IRX");
}

}  // namespace
