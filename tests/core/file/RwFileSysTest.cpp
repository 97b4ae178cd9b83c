// DIR archives: slots, look-ups, reads, member streams, nested archives, bad archives, and the
// asynchronous queues on a generated image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/DirMemberFiles.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/file/SkyFs.h"
#include "src/core/memory/Mem.h"
#include "tests/core/file/MemFileSys.h"
#include "tests/core/file/TestDisc.h"
#include "tools/mkdisc/disc/DirWriter.h"
#include "platform/kernel/LittleEndian.h"

namespace
{

// Byte i is (i * 13 + seed) modulo 256, so with seed 2 byte 20 is 262 - 256 = 6. Two seeds give
// different bytes at the same position, which lets a test tell which member was read.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i * 13 + seed);
    return v;
}

// A failed build is recorded as a test failure and the bytes are returned anyway, because ASSERT
// cannot be used in a function that returns a value.
std::vector<uint8_t> Archive(const std::vector<MkDisc_tDirMember>& members)
{
    std::vector<uint8_t> out;
    EXPECT_TRUE(MkDisc_BuildDir(members, &out));
    return out;
}

const char* const kLongName = "ABCDEFGHIJKLMNOPQRSTUVWX";  // 24 characters: no terminator on disc

// ---- Synchronous archive reading over in-memory files ---------------------------------------

class Archives : public ::testing::Test
{
protected:
    // Clears the file map and open counter, which outlive each test, then builds GAME.DIR. Its
    // five members have indexes 0 to 4 in the order given: kLongName is 2, INNER.DIR is a valid
    // archive in itself, and BROKEN.DIR is pattern bytes without an archive header.
    void SetUp() override
    {
        memfs::Files().clear();
        memfs::OpenCount() = 0;
        ClRwFileSys::init(&memfs::kFunctions);
        inner = Archive({{"DATA.BIN", Pattern(3000, 1)}});
        memfs::Files()["GAME.DIR"] = Archive({{"First.bin", Pattern(100, 2)},
                                              {"SECOND.BIN", Pattern(5000, 3)},
                                              {kLongName, Pattern(10, 4)},
                                              {"INNER.DIR", inner},
                                              {"BROKEN.DIR", Pattern(64, 5)}});
    }
    void TearDown() override
    {
        // Nested archives go first, since they use their parent's file and are counted in its
        // mChildCount. One that still has children of its own is left for the second loop.
        for (int h = 1; h <= CLRWFILESYS_DIR_SLOTS; ++h)
            if (ClRwFileSys::mDirectories[h - 1].mpFile &&
                ClRwFileSys::mDirectories[h - 1].mChildCount == 0 &&
                ClRwFileSys::mDirectories[h - 1].mpParent)
                ClRwFileSys::closeDirFile(h, 0);
        // Closes what is left. This also calls closeDirFile on handles that are already closed or
        // were never opened; if such a call closed a file again, the count checked below would not
        // be 0.
        for (int h = 1; h <= CLRWFILESYS_DIR_SLOTS; ++h)
            ClRwFileSys::closeDirFile(h, 0);
        EXPECT_EQ(memfs::OpenCount(), 0) << "every archive's file is closed";
    }
    std::vector<uint8_t> inner;
};

// 150 one-byte members fit every slot capacity, 200, 1,000 and 1,550, so the free slot with the
// least room is expected each time. Handles are slot index plus one, which leaves 0 to mean
// failure.
TEST_F(Archives, SlotsAreChosenBySmallestFittingCapacity)
{
    std::vector<MkDisc_tDirMember> members;
    for (int i = 0; i < 150; ++i)
        members.push_back({"M" + std::to_string(i), {uint8_t(i)}});
    const std::vector<uint8_t> bytes = Archive(members);
    for (const char* pszName : {"A.DIR", "B.DIR", "C.DIR", "D.DIR"})
        memfs::Files()[pszName] = bytes;
    EXPECT_EQ(ClRwFileSys::openDirFile("A.DIR", 0, 0), 3) << "the 200-entry slot";
    EXPECT_EQ(ClRwFileSys::openDirFile("B.DIR", 0, 0), 2) << "the 1,000-entry slot";
    EXPECT_EQ(ClRwFileSys::openDirFile("C.DIR", 0, 0), 1) << "the 1,550-entry slot";
    EXPECT_EQ(ClRwFileSys::openDirFile("D.DIR", 0, 0), 0);
    EXPECT_EQ(memfs::OpenCount(), 3) << "the refused archive's file is closed";
    EXPECT_EQ(ClRwFileSys::getFileInDirSize(1, "m149"), 1u);
}

// Each case is an archive with one thing wrong. The entry count sits at byte 12, and 32-byte
// entries follow a 32-byte header, each starting with its sector and then its size.
TEST_F(Archives, BadArchivesAreRefusedAndLeaveNoSlotTaken)
{
    struct Case
    {
        const char* pszWhat;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    const std::vector<uint8_t> good = Archive({{"A", Pattern(3000, 1)}, {"B", Pattern(10, 2)}});
    cases.push_back(
        {"shorter than a header", std::vector<uint8_t>(good.begin(), good.begin() + 20)});
    auto magic = good;
    magic[0] = 'X';
    cases.push_back({"wrong magic", magic});
    auto table = good;
    Le_Write32(
        table.data() + 12,
        100);  // 100 entries do not fit in the archive's 6,144 bytes? they do: make it larger
    // 1,000 entries need 32 + 32 * 1,000 = 32,032 bytes, far more than this archive holds.
    Le_Write32(table.data() + 12, 1000);
    cases.push_back({"entry table past the end", table});
    auto beyond = good;
    Le_Write32(beyond.data() + 32 + 32 + 4, 5000);  // B's size runs past the archive
    cases.push_back({"member past the end", beyond});
    auto negative = good;
    Le_Write32(negative.data() + 32, 0x80000000u);
    cases.push_back({"negative sector", negative});
    auto huge = good;
    // Times the 2,048-byte sector size this no longer fits in 32 bits; the wrapped product would
    // be -2,048, so a range check must not depend on it.
    Le_Write32(huge.data() + 32, 0x7FFFFFFFu);
    cases.push_back({"sector overflowing the offset", huge});
    std::vector<uint8_t> many(32 + 32 * 1551, 0);
    std::memcpy(many.data(), "DIRF", 4);
    Le_Write32(many.data() + 12, 1551);
    cases.push_back({"more entries than any slot", many});
    cases.push_back(
        {"truncated member table", std::vector<uint8_t>(good.begin(), good.begin() + 48)});

    for (const Case& c : cases)
    {
        // Replaces the bytes under the same name, which works only because the refused open before
        // it has released its file.
        memfs::Files()["BAD.DIR"] = c.bytes;
        EXPECT_EQ(ClRwFileSys::openDirFile("BAD.DIR", 0, 0), 0) << c.pszWhat;
        EXPECT_EQ(memfs::OpenCount(), 0) << c.pszWhat;
    }
    // All three slots are still free.
    memfs::Files()["GOOD.DIR"] = good;
    // Opening the same file three times without closing takes one slot per call, so a slot leaked
    // by a refusal would make one of these opens return 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(ClRwFileSys::openDirFile("GOOD.DIR", 0, 0), 0);
}

TEST_F(Archives, LookUpsMatchNamesRegardlessOfCase)
{
    const int h = ClRwFileSys::openDirFile("GAME.DIR", 0, 0);
    ASSERT_GT(h, 0);
    EXPECT_EQ(ClRwFileSys::getFileInDirSize(h, "first.BIN"), 100u);
    EXPECT_EQ(ClRwFileSys::getFileInDirSize(h, "abcdefghijklmnopqrstuvwx"), 10u)
        << "a full 24-character name";
    EXPECT_EQ(ClRwFileSys::getFileInDirSize(h, "ABCDEFGHIJKLMNOPQRSTUVWXY"), 0u)
        << "longer than an entry holds";
    EXPECT_EQ(ClRwFileSys::getFileInDirSize(h, "FIRST"), 0u);
    EXPECT_EQ(ClRwFileSys::getFileInDirSize(h, "MISSING.BIN"), 0u);
    // The header and table take 32 + 5 * 32 = 192 bytes and end in sector 0. First.bin occupies
    // sector 1 with its 100 bytes, so SECOND.BIN starts at sector 2.
    EXPECT_EQ(ClRwFileSys::getSectorOffsetInDirByFileName(h, "SECOND.BIN"), 2);
    EXPECT_EQ(ClRwFileSys::getFileInDirSize(h + 1, "FIRST.BIN"), 0u) << "a handle that is not open";
    // One byte more than the on-disc name field, because a 24-character name has no terminator
    // there and needs one here.
    char name[CLRWFILESYS_NAME_SIZE + 1];
    uint32_t len = 0;
    ASSERT_EQ(ClRwFileSys::getFileDataByIndex(h, 2, name, &len), 1);
    EXPECT_STREQ(name, kLongName);
    EXPECT_EQ(len, 10u);
    EXPECT_EQ(ClRwFileSys::getFileDataByIndex(h, 5, name, &len), 0);
    EXPECT_EQ(ClRwFileSys::getFileDataByIndex(h, -1, name, &len), 0);
}

TEST_F(Archives, ReadFileFromDirHonoursTheBufferSize)
{
    const int h = ClRwFileSys::openDirFile("GAME.DIR", 0, 0);
    ASSERT_GT(h, 0);
    // 0xEE marks untouched bytes: buf[5000] keeping it shows that a synchronous read delivers the
    // member's exact size, not whole sectors.
    std::vector<uint8_t> buf(6000, 0xEE);
    EXPECT_EQ(ClRwFileSys::readFileFromDir(h, "second.bin", buf.data(), 0), 1);
    EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 5000), Pattern(5000, 3));
    EXPECT_EQ(buf[5000], 0xEE);
    std::vector<uint8_t> small(4999, 0xEE);
    // One byte short is refused before anything is copied; a buffer size of 0, as above, turns
    // this check off.
    EXPECT_EQ(ClRwFileSys::readFileFromDir(h, "SECOND.BIN", small.data(), 4999), 0);
    EXPECT_EQ(small[0], 0xEE) << "nothing read";
    EXPECT_EQ(ClRwFileSys::readFileFromDir(h, "SECOND.BIN", buf.data(), 5000), 1);
    EXPECT_EQ(ClRwFileSys::readFileFromDir(h, "NOPE.BIN", buf.data(), 0), 0);

    alignas(64) static uint8_t heapBytes[16384];
    Mem_tHeap heap;
    Mem_InitAHeap(&heap, "test", reinterpret_cast<uintptr_t>(heapBytes), sizeof heapBytes, 16, 0);
    Mem_SetActiveHeap(&heap);
    void* pBlock = ClRwFileSys::readAllocFileDir(h, "First.bin", "test");
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(std::memcmp(pBlock, Pattern(100, 2).data(), 100), 0);
    EXPECT_EQ(ClRwFileSys::readAllocFileDir(h, "NOPE.BIN", "test"), nullptr);
    Mem_SetActiveHeap(nullptr);
}

TEST_F(Archives, MemberStreamsStopAtTheirMember)
{
    const int h = ClRwFileSys::openDirFile("GAME.DIR", 0, 0);
    ASSERT_GT(h, 0);
    ClMemberStream stream;
    ASSERT_EQ(ClRwFileSys::getStream("FIRST.BIN", h, &stream), 100u);
    uint8_t buf[4096];
    EXPECT_EQ(ClMemberStream_Read(&stream, buf, 40), 40u);
    // Another read of the shared file between stream reads.
    std::vector<uint8_t> other(5000);
    // Moves the position of the file both reads share. The stream must go back to its own place,
    // member byte 40, before continuing.
    ASSERT_EQ(ClRwFileSys::readFileFromDir(h, "SECOND.BIN", other.data(), 0), 1);
    EXPECT_EQ(ClMemberStream_Skip(&stream, 10), 0);
    // 40 bytes read plus 10 skipped leave 50 of the 100, so this request for 4,046 returns 50.
    // Each piece lands at its own member offset in buf; bytes 40 to 49 were skipped and are not
    // compared.
    EXPECT_EQ(ClMemberStream_Read(&stream, buf + 50, sizeof buf - 50), 50u);
    const std::vector<uint8_t> want = Pattern(100, 2);
    EXPECT_EQ(std::memcmp(buf, want.data(), 40), 0);
    EXPECT_EQ(std::memcmp(buf + 50, want.data() + 50, 50), 0);
    EXPECT_EQ(ClMemberStream_Read(&stream, buf, sizeof buf), 0u);
    EXPECT_EQ(ClMemberStream_Skip(&stream, 1), -1);
    EXPECT_EQ(ClRwFileSys::getStream("NOPE.BIN", h, &stream), 0u);
}

TEST_F(Archives, MemberFileFunctionsOpenOneMemberByName)
{
    const int h = ClRwFileSys::openDirFile("GAME.DIR", 0, 0);
    ASSERT_GT(h, 0);
    const FileSys_tFileFunctions& f = DirMemberFiles_fileFunctions;
    // The function table has no archive argument, so the handle is set here for the calls that
    // follow and cleared at the end.
    DirMemberFiles_SetArchive(h);
    EXPECT_TRUE(f.rwfexist("first.bin"));
    EXPECT_FALSE(f.rwfexist("NOPE.BIN"));
    EXPECT_EQ(f.rwfopen("FIRST.BIN", "wb"), nullptr) << "nothing is written";
    void* pFile = f.rwfopen("First.BIN", "rb");
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(f.rwfopen("SECOND.BIN", "rb"), nullptr) << "one member at a time";
    uint8_t buf[200];
    EXPECT_EQ(f.rwfread(buf, 4, 10, pFile), 10u);
    EXPECT_EQ(f.rwfseek(pFile, 10, 1), 0);
    EXPECT_EQ(f.rwfseek(pFile, 0, 0), -1) << "forward from the current position only";
    EXPECT_EQ(f.rwftell(pFile), 50);
    EXPECT_EQ(f.rwfread(buf + 50, 1, sizeof buf, pFile), 50u) << "reads stop at the member";
    EXPECT_EQ(f.rwfeof(pFile), 1);
    const std::vector<uint8_t> want = Pattern(100, 2);
    EXPECT_EQ(std::memcmp(buf, want.data(), 40), 0);
    EXPECT_EQ(std::memcmp(buf + 50, want.data() + 50, 50), 0);
    EXPECT_EQ(f.rwfclose(pFile), 0);
    pFile = f.rwfopen("SECOND.BIN", "rb");
    ASSERT_NE(pFile, nullptr) << "free again once closed";
    f.rwfclose(pFile);
    DirMemberFiles_SetArchive(0);
    EXPECT_FALSE(f.rwfexist("FIRST.BIN"));
}

TEST_F(Archives, NestedArchivesShareTheParentFile)
{
    const int hParent = ClRwFileSys::openDirFile("GAME.DIR", 0, 0);
    ASSERT_GT(hParent, 0);
    // Both refusals must leave the parent's child count alone, because it is expected to be
    // exactly 1 after the one successful open below.
    EXPECT_EQ(ClRwFileSys::openDirFileFromDirFile("BROKEN.DIR", hParent, 0), 0);
    EXPECT_EQ(ClRwFileSys::openDirFileFromDirFile("NOPE.DIR", hParent, 0), 0);
    const int hInner = ClRwFileSys::openDirFileFromDirFile("inner.dir", hParent, 0);
    ASSERT_GT(hInner, 0);
    EXPECT_EQ(ClRwFileSys::mDirectories[hParent - 1].mChildCount, 1);
    EXPECT_EQ(memfs::OpenCount(), 1);
    std::vector<uint8_t> buf(3000);
    ASSERT_EQ(ClRwFileSys::readFileFromDir(hInner, "DATA.BIN", buf.data(), 0), 1);
    EXPECT_EQ(buf, Pattern(3000, 1));
    // The child is closed before its parent; this lowers the parent's count and leaves the file to
    // the parent, which still reads from it below.
    ClRwFileSys::closeDirFile(hInner, 0);
    EXPECT_EQ(ClRwFileSys::mDirectories[hParent - 1].mChildCount, 0);
    EXPECT_EQ(memfs::OpenCount(), 1) << "the shared file stays open";
    ASSERT_EQ(ClRwFileSys::readFileFromDir(hParent, "FIRST.BIN", buf.data(), 0), 1);
}

TEST_F(Archives, OpenPathsAndFileSizes)
{
    const int h = ClRwFileSys::openDirFile("GAME.DIR", 0, 0);
    ASSERT_GT(h, 0);
    EXPECT_EQ(ClRwFileSys::isDirFileOpen("GAME.DIR"), h);
    EXPECT_EQ(ClRwFileSys::isDirFileOpen("game.dir"), -1) << "exact comparison";
    ClRwFileSys::closeDirFile(h, 0);
    EXPECT_EQ(ClRwFileSys::isDirFileOpen("GAME.DIR"), -1) << "a closed slot is not open";
    // The slot keeps its name after the close, so isDirFileOpen has to check more than the name.
    EXPECT_STREQ(ClRwFileSys::getDirFileNameFromHandle(h), "GAME.DIR");
    EXPECT_STREQ(ClRwFileSys::getDirFileNameFromHandle(9), "");
    EXPECT_EQ(ClRwFileSys::getFileSize("GAME.DIR"), int32_t(memfs::Files()["GAME.DIR"].size()));
    EXPECT_EQ(ClRwFileSys::getFileSize("NOPE.DIR"), 0);
}

// ---- The asynchronous queues on a generated image -------------------------------------------

struct Done
{
    std::string sLabel;
    // Bytes delivered, in whole sectors; 0 for an empty member and for a read that failed or was
    // cancelled.
    int32_t iBytes;
    int iPass;
};
std::vector<Done> g_done;
int g_iPass = 0;

// The user data must be a C string, because a std::string is built from it. Reads that pass
// nullptr in these tests are the ones expected to be refused, so their callback must not run.
void Record(void* pUserData, int32_t iBytes, int32_t iReserved)
{
    EXPECT_EQ(iReserved, 0);
    g_done.push_back({static_cast<const char*>(pUserData), iBytes, g_iPass});
}

// Works on a disc image with SYSTEM.DIR and an INNER.DIR nested in it. Queued reads advance when
// Pass calls updateAsyncIOStatus, which lets a test fix the pass in which a read starts or
// completes. Record notes each completion in g_done.
class Queues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MkDisc_tContent content;
        MkDisc_RegisterMember(&content, "SYSTEM.DIR", "Readme.txt",
                              [](std::vector<uint8_t>* p)
                              {
                                  *p = Pattern(700, 9);
                                  return true;
                              });
        MkDisc_RegisterMember(&content, "SYSTEM.DIR", "INNER.DIR/DATA.BIN",
                              [](std::vector<uint8_t>* p)
                              {
                                  *p = Pattern(3000, 1);
                                  return true;
                              });
        MkDisc_RegisterMember(&content, "SYSTEM.DIR", "INNER.DIR/BIG.BIN",
                              [](std::vector<uint8_t>* p)
                              {
                                  *p = Pattern(20000, 2);
                                  return true;
                              });
        MkDisc_RegisterMember(&content, "SYSTEM.DIR", "INNER.DIR/EMPTY.BIN",
                              [](std::vector<uint8_t>* p)
                              {
                                  p->clear();
                                  return true;
                              });
        ASSERT_TRUE(disc.Build(content, "queues"));
        // Called without a function table, so files come from the disc image built just before and
        // not from the other fixture's in-memory table.
        ClRwFileSys::init();
        g_done.clear();
        g_iPass = 0;
        hSystem = ClRwFileSys::openDirFile("SYSTEM.DIR", 1, 0);
        ASSERT_GT(hSystem, 0);
        hInner = ClRwFileSys::openDirFileFromDirFile("INNER.DIR", hSystem, 1);
        ASSERT_GT(hInner, 0);
    }
    void TearDown() override
    {
        // The inner archive goes first because it uses the file of hSystem; after both closes no
        // disc file may remain open.
        ClRwFileSys::closeDirFile(hInner, 1);
        ClRwFileSys::closeDirFile(hSystem, 1);
        EXPECT_EQ(SkyFs_GetOpenFileCount(), 0);
        Cdvd_Reset();
    }
    // One idle pass.
    void Pass()
    {
        ++g_iPass;
        ClRwFileSys::updateAsyncIOStatus();
    }
    // uiDone is the total since the start of the test, not the number of new completions. The pass
    // limit keeps a lost callback from looping forever, so callers check g_done.size() afterwards.
    void PassUntil(size_t uiDone, int iMaxPasses = 50)
    {
        for (int i = 0; i < iMaxPasses && g_done.size() < uiDone; ++i)
            Pass();
    }

    TestDisc disc;
    int hSystem = 0;
    int hInner = 0;
};

TEST_F(Queues, NestedMemberReadSynchronouslyAndThroughTheQueue)
{
    std::vector<uint8_t> sync(3000);
    ASSERT_EQ(ClRwFileSys::readFileFromDir(hInner, "data.bin", sync.data(), 0), 1);
    EXPECT_EQ(sync, Pattern(3000, 1));

    // 3,000 bytes take two sectors, and the queue writes whole sectors, so the buffer needs 4,096
    // bytes. The 16 extra ones catch a write past that.
    std::vector<uint8_t> buf(4096 + 16, 0xEE);
    ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(hInner, "DATA.BIN", buf.data(), 0,
                                                const_cast<char*>("data"), Record,
                                                ClRwFileSys::PRIORITY_LOW),
              1);
    // The first pass only starts the read; the second finds it finished and calls back.
    Pass();
    EXPECT_TRUE(g_done.empty()) << "no callback in the pass that started the read";
    Pass();
    ASSERT_EQ(g_done.size(), 1u);
    EXPECT_EQ(g_done[0].iBytes, 4096) << "whole sectors";
    EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 3000), Pattern(3000, 1));
    EXPECT_EQ(buf[4096], 0xEE);
}

TEST_F(Queues, BufferSizeIsWholeSectors)
{
    std::vector<uint8_t> buf(4096);
    // 4,000 bytes would hold the 3,000-byte member but not its two sectors, so the read is refused
    // instead of overrunning the buffer.
    EXPECT_EQ(
        ClRwFileSys::readFileFromDirAsync(hInner, "DATA.BIN", buf.data(), 4000, nullptr, Record, 0),
        0);
    EXPECT_EQ(ClRwFileSys::readFileFromDirAsync(hInner, "DATA.BIN", buf.data(), 4096,
                                                const_cast<char*>("d"), Record, 0),
              1);
    EXPECT_EQ(
        ClRwFileSys::readFileFromDirAsync(hInner, "NOPE.BIN", buf.data(), 0, nullptr, Record, 0),
        0);
    PassUntil(1);
    ASSERT_EQ(g_done.size(), 1u);
    EXPECT_EQ(g_done[0].iBytes, 4096);
}

TEST_F(Queues, HighPriorityFirstThenSlotOrder)
{
    std::vector<uint8_t> a(20480), b(4096), c(2048);
    ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(hInner, "BIG.BIN", a.data(), 0,
                                                const_cast<char*>("low1"), Record, 0),
              1);
    ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(hInner, "DATA.BIN", b.data(), 0,
                                                const_cast<char*>("low2"), Record, 0),
              1);
    // Queued last but with priority 1. No read has started yet, since no pass has run, so it
    // overtakes both others.
    ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(hSystem, "README.TXT", c.data(), 0,
                                                const_cast<char*>("high"), Record, 1),
              1);
    PassUntil(3);
    ASSERT_EQ(g_done.size(), 3u);
    EXPECT_EQ(g_done[0].sLabel, "high");
    EXPECT_EQ(g_done[1].sLabel, "low1");
    EXPECT_EQ(g_done[2].sLabel, "low2");
    // Each read starts in the pass that completes the one before and completes in the next.
    EXPECT_EQ(g_done[0].iPass, 2);
    EXPECT_EQ(g_done[1].iPass, 3);
    EXPECT_EQ(g_done[2].iPass, 4);
    EXPECT_EQ(std::vector<uint8_t>(a.begin(), a.begin() + 20000), Pattern(20000, 2));
    EXPECT_EQ(std::vector<uint8_t>(c.begin(), c.begin() + 700), Pattern(700, 9));
}

TEST_F(Queues, AFullQueueRefuses)
{
    std::vector<uint8_t> buf(4096);
    for (int i = 0; i < CLRWFILESYS_QUEUE_SIZE; ++i)
        ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(hInner, "DATA.BIN", buf.data(), 0,
                                                    const_cast<char*>("x"), Record, 1),
                  1);
    EXPECT_EQ(
        ClRwFileSys::readFileFromDirAsync(hInner, "DATA.BIN", buf.data(), 0, nullptr, Record, 1),
        0);
    EXPECT_EQ(ClRwFileSys::readFileFromDirAsync(hInner, "DATA.BIN", buf.data(), 0,
                                                const_cast<char*>("y"), Record, 0),
              1)
        << "the other queue has room";
    // With one completion per pass after the first, this takes CLRWFILESYS_QUEUE_SIZE + 2 passes,
    // so the limit is set above the default 50.
    PassUntil(CLRWFILESYS_QUEUE_SIZE + 1, 100);
    ASSERT_EQ(g_done.size(), size_t(CLRWFILESYS_QUEUE_SIZE + 1));
    EXPECT_EQ(g_done.back().sLabel, "y");
}

TEST_F(Queues, FailingReadsAreRetriedThenRaiseTheDiscError)
{
    std::vector<uint8_t> buf(20480);
    Cdvd_InjectRefusals(3);
    Cdvd_InjectReadErrors(2);
    ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(hInner, "BIG.BIN", buf.data(), 0,
                                                const_cast<char*>("big"), Record, 0),
              1);
    PassUntil(1);
    ASSERT_EQ(g_done.size(), 1u);
    EXPECT_EQ(g_done[0].iBytes, 20480);
    EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 20000), Pattern(20000, 2));
    EXPECT_FALSE(CD_HasFatalError());

    // Enough errors that the retries run out before a read succeeds. The callback still comes,
    // with 0 bytes, and the fatal flag tells this from an empty member.
    Cdvd_InjectReadErrors(1000);
    ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(hInner, "BIG.BIN", buf.data(), 0,
                                                const_cast<char*>("bad"), Record, 0),
              1);
    PassUntil(2);
    ASSERT_EQ(g_done.size(), 2u) << "a read that keeps failing completes instead of hanging";
    EXPECT_EQ(g_done[1].iBytes, 0);
    EXPECT_TRUE(CD_HasFatalError());
}

TEST_F(Queues, EmptyMembersAndPlainDataReads)
{
    std::vector<uint8_t> buf(4096);
    ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(hInner, "EMPTY.BIN", buf.data(), 0,
                                                const_cast<char*>("empty"), Record, 0),
              1);
    // readDataFromDirAsync takes a byte offset in the file that holds the archive, so the inner
    // archive's start in its parent is added to the member's sector times 2,048.
    const int32_t iOffset = ClRwFileSys::mDirectories[hInner - 1].mOffsetInParent +
                            ClRwFileSys::getSectorOffsetInDirByFileName(hInner, "DATA.BIN") * 2048;
    ASSERT_EQ(ClRwFileSys::readDataFromDirAsync(hInner, iOffset, 4096, buf.data(),
                                                const_cast<char*>("data"), Record, 0),
              1);
    // Both bad requests are sector-aligned, so their range is the reason for the refusal: one
    // starts before the file, the other asks for 1 GiB.
    EXPECT_EQ(
        ClRwFileSys::readDataFromDirAsync(hInner, -2048, 2048, buf.data(), nullptr, Record, 0), 0);
    EXPECT_EQ(ClRwFileSys::readDataFromDirAsync(hInner, 0, 1 << 30, buf.data(), nullptr, Record, 0),
              0);
    PassUntil(2);
    ASSERT_EQ(g_done.size(), 2u);
    EXPECT_EQ(g_done[0].iBytes, 0);
    EXPECT_EQ(g_done[1].iBytes, 4096);
    EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 3000), Pattern(3000, 1));
    EXPECT_FALSE(CD_HasFatalError());
}

TEST_F(Queues, ClosingAnArchiveCancelsItsReadsAndMisalignedReadsAreRefused)
{
    // A second open of the same archive takes its own slot, so closing it leaves hSystem and
    // hInner usable.
    const int h = ClRwFileSys::openDirFile("SYSTEM.DIR", 1, 0);
    ASSERT_GT(h, 0);
    std::vector<uint8_t> running(2048, 0xEE), waiting(2048, 0xEE), other(2048);
    ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(h, "README.TXT", running.data(), 0,
                                                const_cast<char*>("running"), Record, 1),
              1);
    ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(h, "README.TXT", waiting.data(), 0,
                                                const_cast<char*>("waiting"), Record, 0),
              1);
    Pass();  // the first read starts
    ASSERT_TRUE(g_done.empty());
    // Runs the callback of the queued read inside the call. The read in flight is reported only in
    // a later pass, so its buffer must outlive the close.
    ClRwFileSys::closeDirFile(h, 1);
    ASSERT_EQ(g_done.size(), 1u) << "the waiting read is cancelled at the close";
    EXPECT_EQ(g_done[0].sLabel, "waiting");
    EXPECT_EQ(g_done[0].iBytes, 0);
    // A new open reuses the closed file's record; nothing queued may read through it.
    const int hAgain = ClRwFileSys::openDirFile("SYSTEM.DIR", 1, 0);
    ASSERT_GT(hAgain, 0);
    PassUntil(2);
    ASSERT_EQ(g_done.size(), 2u);
    EXPECT_EQ(g_done[1].sLabel, "running");
    EXPECT_EQ(g_done[1].iBytes, 0) << "the read in flight reports its archive closed";
    Pass();
    Pass();
    EXPECT_EQ(g_done.size(), 2u);

    // A plain read off a sector is the caller's fault: refused, and the disc is not blamed.
    EXPECT_EQ(ClRwFileSys::readDataFromDirAsync(hAgain, 100, 2048, other.data(),
                                                const_cast<char*>("odd"), Record, 0),
              0);
    // Waits for a third completion that must not come, so all ten passes run.
    PassUntil(3, 10);
    EXPECT_EQ(g_done.size(), 2u);
    EXPECT_FALSE(CD_HasFatalError());
    ClRwFileSys::closeDirFile(hAgain, 1);
}

TEST_F(Queues, StreamingArchivesReadOnlyAsynchronously)
{
    // The last argument 1 opens the archive for streaming: its disc file is closed again after the
    // open, so synchronous reads and nested opens are refused while queued reads still work.
    const int h = ClRwFileSys::openDirFile("SYSTEM.DIR", 1, 1);
    ASSERT_GT(h, 0);
    EXPECT_EQ(SkyFs_GetOpenFileCount(), 1) << "its disc file is closed; the first archive's stays";
    std::vector<uint8_t> buf(2048);
    EXPECT_EQ(ClRwFileSys::readFileFromDir(h, "README.TXT", buf.data(), 0), 0);
    EXPECT_EQ(ClRwFileSys::openDirFileFromDirFile("INNER.DIR", h, 1), 0);
    ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(h, "README.TXT", buf.data(), 0,
                                                const_cast<char*>("s"), Record, 1),
              1);
    PassUntil(1);
    ASSERT_EQ(g_done.size(), 1u);
    EXPECT_EQ(g_done[0].iBytes, 2048);
    EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 700), Pattern(700, 9));
    ClRwFileSys::closeDirFile(h, 1);
}

TEST_F(Queues, FileSizeIsWholeSectors)
{
    // On the disc image the size is rounded up to 2,048-byte sectors; the in-memory table gives
    // the exact byte count, as OpenPathsAndFileSizes shows.
    const int32_t iSize = ClRwFileSys::getFileSize("SYSTEM.DIR");
    EXPECT_GT(iSize, 0);
    EXPECT_EQ(iSize % 2048, 0);
    EXPECT_EQ(ClRwFileSys::getFileSize("GMX7004.ELF"), 0);
}

}  // namespace
