/*
 * Runs the sceMc memory card calls against a temporary host folder and compares what they report
 * with the files found there. A command takes two steps: the call queues it and returns 0, then
 * sceMcSync carries it out and hands over the result; Done joins the two. The card in port 0 is
 * the folder mc0, and one command can be pending at a time. The last test converts BCD clock
 * values to local time under several time zones.
 */
#include "platform/mc/Mc.h"
#include "platform/mc/Scf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Completes the command just queued (q is the queuing call's answer).
int Done(int q)
{
    // A nonzero answer means that nothing was queued, so there is nothing to sync. Passing it on
    // lets a test compare refused and failed commands in the same way.
    if (q != 0)
        return q;
    // 12345 is not a result any test expects, so a sync that leaves it unset is noticed.
    int cmd = 0, result = 12345;
    EXPECT_EQ(sceMcSync(MC_SYNC_WAIT, &cmd, &result), MC_EXEC_FINISH);
    return result;
}

// Reads past the card calls, straight from the host. A missing file gives an empty string, the
// same as an empty file.
std::string ReadHost(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteHost(const fs::path& p, const std::string& s)
{
    std::ofstream out(p, std::ios::binary);
    out << s;
}

class McTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart and the counter keeps the tests of one run
        // apart.
        static int s_n = 0;
        root = fs::temp_directory_path() /
               ("mc-test-" + std::to_string(getpid()) + "-" + std::to_string(s_n++));
        fs::remove_all(root);
        ASSERT_TRUE(Mc_SetRootFolder(root.c_str()));
        // With steps of 128 KiB, the 300000-byte writes of the pull test do not fit in one step,
        // so a card can be removed between two polls.
        Mc_SetWriteStepBytes(128 * 1024);
        card = root / "mc0";
    }
    void TearDown() override
    {
        (void)Mc_SetRootFolder(nullptr);
        // Deleted only after the card code has been given a null root and no longer uses this
        // folder.
        fs::remove_all(root);
    }
    // Returns the command's result; the free clusters and the format flag go to the optional
    // pointers. A query also uses up the new-card answer: the first after an insertion gives
    // MC_RES_NEWCARD, the next MC_RES_SUCCEED. Adding or removing a call can therefore change what
    // a later one sees.
    int Info(int* pFree = nullptr, int* pFormat = nullptr, int port = 0)
    {
        int type = -1, fr = -1, fmt = -1;
        const int r = Done(sceMcGetInfo(port, 0, &type, &fr, &fmt));
        if (pFree)
            *pFree = fr;
        if (pFormat)
            *pFormat = fmt;
        return r;
    }
    // Closes the file even when the write failed, and then returns the write's error rather than
    // the close's. Success is the 0 of the close, not the number of bytes.
    int WriteFile(const char* name, const std::string& data, int mode = MC_WRONLY | MC_CREAT)
    {
        const int fd = Done(sceMcOpen(0, 0, name, mode));
        if (fd < 0)
            return fd;
        const int w = Done(sceMcWrite(fd, data.data(), static_cast<int>(data.size())));
        const int c = Done(sceMcClose(fd));
        return w < 0 ? w : c;
    }
    // Returns at most 32 names. An error code is negative, so the loop does not run and the list
    // is empty.
    std::vector<std::string> List(const char* pattern)
    {
        sceMcTblGetDir t[32];
        const int n = Done(sceMcGetDir(0, 0, pattern, 0, 32, t));
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back(t[i].EntryName);
        return names;
    }
    fs::path root, card;
};

TEST_F(McTest, CommandsCompleteOnlyInTheSyncCall)
{
    int type = -1, fr = -1, fmt = -1;
    // The pointers are kept after this call and filled during the sync, so the variables have to
    // live until then.
    ASSERT_EQ(sceMcGetInfo(0, 0, &type, &fr, &fmt), 0);
    EXPECT_EQ(type, -1) << "filled inside the queuing call";
    // A second command is turned away while one is pending, and the pending one is not disturbed:
    // the sync below still reports MC_FUNC_GETINFO.
    EXPECT_EQ(sceMcGetInfo(0, 0, &type, &fr, &fmt), MC_RES_BUSY);
    EXPECT_EQ(sceMcChdir(0, 0, "/", nullptr), MC_RES_BUSY);
    int cmd = 0, result = 0;
    ASSERT_EQ(sceMcSync(MC_SYNC_NOWAIT, &cmd, &result), MC_EXEC_FINISH);
    EXPECT_EQ(cmd, MC_FUNC_GETINFO);
    EXPECT_EQ(result, MC_RES_NEWCARD);
    EXPECT_EQ(type, MC_TYPE_PS2);
    EXPECT_EQ(fr, static_cast<int>(MC_USER_CLUSTERS));
    EXPECT_EQ(fmt, 1);
    // With nothing pending, even the waiting form returns, and says idle.
    EXPECT_EQ(sceMcSync(MC_SYNC_WAIT, &cmd, &result), MC_EXEC_IDLE);
}

TEST_F(McTest, CardStatesInsertionRemovalAndFormat)
{
    int fr = 0, fmt = 0;
    EXPECT_EQ(Info(), MC_RES_NEWCARD);
    EXPECT_EQ(Info(), MC_RES_SUCCEED);
    ASSERT_EQ(WriteFile("keep", "data"), 0);

    Mc_RemoveCard(0);
    EXPECT_EQ(Info(), MC_RES_NOCARD);
    EXPECT_EQ(Done(sceMcOpen(0, 0, "keep", MC_RDONLY)), MC_RES_NOCARD);
    EXPECT_EQ(ReadHost(card / "keep"), "data") << "pulling a card loses nothing on the host";
    Mc_InsertCard(0);
    EXPECT_EQ(Info(), MC_RES_NEWCARD);

    // An unformatted card in port 1; port 1 started empty.
    EXPECT_EQ(Info(nullptr, nullptr, 1), MC_RES_NOCARD);
    // In this folder layout an empty marker file stands for an unformatted card in port 1; the
    // format below removes it.
    WriteHost(root / "mc1.unformatted", "");
    EXPECT_EQ(Info(&fr, &fmt, 1), MC_RES_NOFORMAT);
    EXPECT_EQ(fmt, 0);
    // The second query succeeds although the card is still unformatted, so success alone does not
    // mean it can be used: the mkdir after it fails.
    EXPECT_EQ(Info(&fr, &fmt, 1), MC_RES_SUCCEED);
    EXPECT_EQ(Done(sceMcMkdir(1, 0, "x")), MC_RES_NOFORMAT);

    // A format takes more than one no-wait poll and leaves a blank formatted card.
    ASSERT_EQ(sceMcFormat(1, 0), 0);
    int cmd = 0, result = -99;
    EXPECT_EQ(sceMcSync(MC_SYNC_NOWAIT, &cmd, &result), MC_EXEC_RUN);
    // Each no-wait poll moves the format on, so the loop needs no body.
    while (sceMcSync(MC_SYNC_NOWAIT, &cmd, &result) == MC_EXEC_RUN)
    {
    }
    EXPECT_EQ(result, 0);
    // A freshly formatted card counts as newly inserted.
    EXPECT_EQ(Info(&fr, &fmt, 1), MC_RES_NEWCARD);
    EXPECT_EQ(fmt, 1);
    EXPECT_EQ(fr, static_cast<int>(MC_USER_CLUSTERS));
    EXPECT_FALSE(fs::exists(root / "mc1.unformatted"));

    // Formatting port 0 empties it.
    EXPECT_EQ(Done(sceMcFormat(0, 0)), 0);
    EXPECT_TRUE(fs::is_empty(card));
}

TEST_F(McTest, ClusterAndEntryAccounting)
{
    int fr = 0;
    Info(&fr);
    ASSERT_EQ(fr, 8000);
    // The root holds "." and ".." in one cluster: no free entry; a first entry costs a cluster.
    EXPECT_EQ(Done(sceMcGetEntSpace(0, 0, ".")), 0);
    ASSERT_EQ(Done(sceMcMkdir(0, 0, "/SAVE")), 0);
    Info(&fr);
    EXPECT_EQ(fr, 8000 - 1 - 1);  // root grows by one cluster, the directory takes one
    // A directory cluster holds two entries. The root now has ".", ".." and "SAVE" in two
    // clusters, which leaves one place free.
    EXPECT_EQ(Done(sceMcGetEntSpace(0, 0, "/")), 1);
    ASSERT_EQ(Done(sceMcChdir(0, 0, "/SAVE", nullptr)), 0);
    ASSERT_EQ(WriteFile("a", std::string(3000, 'a')), 0);  // 3 clusters, dir grows by one
    Info(&fr);
    // 2 clusters went to the mkdir, 3 to the data (3000 bytes in clusters of 1024) and 1 to the
    // directory, where "a" follows "." and ".." and needs a new cluster: 7994 are left.
    EXPECT_EQ(fr, 8000 - 2 - 3 - 1);
    ASSERT_EQ(WriteFile("b", std::string(1024, 'b')), 0);  // 1 cluster, third entry fits
    Info(&fr);
    // Only the data costs a cluster this time, because the entry of "b" takes the place left
    // beside "a": 7993.
    EXPECT_EQ(fr, 8000 - 2 - 3 - 1 - 1);
    EXPECT_EQ(Done(sceMcMkdir(0, 0, "/SAVE")), MC_RES_EXISTS);
}

TEST_F(McTest, FullCardRefusesWritesAndKeepsTheOldFile)
{
    ASSERT_EQ(WriteFile("f", "old contents"), 0);
    Mc_InjectFault(0, MC_FAULT_FULL);
    int fr = -1;
    Info(&fr);
    EXPECT_EQ(fr, 0);
    // Opening an existing file takes no space, so a full card shows only at the write.
    const int fd = Done(sceMcOpen(0, 0, "f", MC_WRONLY | MC_CREAT));
    ASSERT_GE(fd, 0);
    const std::string big(5000, 'x');
    EXPECT_EQ(Done(sceMcWrite(fd, big.data(), 5000)), MC_RES_FULL);
    // The close reports the failed write again, so a caller that looks only at the close still
    // learns that the new contents were not stored.
    EXPECT_EQ(Done(sceMcClose(fd)), MC_RES_FULL);
    EXPECT_EQ(ReadHost(card / "f"), "old contents");
    EXPECT_EQ(Done(sceMcMkdir(0, 0, "dir")), MC_RES_FULL);
    Mc_InjectFault(0, MC_FAULT_NONE);

    // A file larger than the whole card never fits.
    const std::string huge(MC_USER_CLUSTERS * MC_CLUSTER_SIZE, 'h');
    // The data alone would need all 8000 clusters, and "f" already occupies some.
    EXPECT_EQ(WriteFile("huge", huge), MC_RES_FULL);
    EXPECT_FALSE(fs::exists(card / "huge"));
}

TEST_F(McTest, CardPulledMidWriteLeavesTheOldFile)
{
    const std::string oldData(300000, 'o'), newData(300000, 'n');
    ASSERT_EQ(WriteFile("save", oldData), 0);
    for (int viaFault = 0; viaFault < 2; ++viaFault)
    {
        SCOPED_TRACE(viaFault ? "injected fault" : "scripted removal between polls");
        // On the second pass this puts back the card that the first pass removed.
        Mc_InsertCard(0);
        const int fd = Done(sceMcOpen(0, 0, "save", MC_WRONLY | MC_CREAT));
        ASSERT_GE(fd, 0);
        ASSERT_EQ(sceMcWrite(fd, newData.data(), static_cast<int>(newData.size())), 0);
        int cmd = 0, result = 0;
        if (viaFault)
        {
            // Set after the write was queued, so the fault strikes a command that is already
            // pending.
            Mc_InjectFault(0, MC_FAULT_PULL_MID_WRITE);
        }
        else
        {
            // The write must still be running here; if it had finished, the removal would come too
            // late to interrupt anything.
            ASSERT_EQ(sceMcSync(MC_SYNC_NOWAIT, &cmd, &result), MC_EXEC_RUN);
            Mc_RemoveCard(0);
        }
        while (sceMcSync(MC_SYNC_NOWAIT, &cmd, &result) == MC_EXEC_RUN)
        {
        }
        EXPECT_EQ(result, MC_RES_NOCARD);
        // The descriptor outlives the card and still has to be closed; the close returns the same
        // error.
        EXPECT_EQ(Done(sceMcClose(fd)), MC_RES_NOCARD);
        EXPECT_EQ(ReadHost(card / "save"), oldData);
        EXPECT_EQ(std::distance(fs::directory_iterator(card), {}), 1) << "temporary file left";
    }
}

TEST_F(McTest, WritesReplaceWholeAndReadBack)
{
    ASSERT_EQ(WriteFile("f", std::string(5000, 'a')), 0);
    // Without truncation an open for writing keeps the tail; with it the file is replaced.
    ASSERT_EQ(WriteFile("f", "bb", MC_RDWR | MC_CREAT), 0);
    // "bb" replaces the first two bytes and 4998 of the old 5000 remain.
    EXPECT_EQ(ReadHost(card / "f"), "bb" + std::string(4998, 'a'));
    ASSERT_EQ(WriteFile("f", "cc", MC_WRONLY | MC_TRUNC), 0);
    EXPECT_EQ(ReadHost(card / "f"), "cc");

    const int fd = Done(sceMcOpen(0, 0, "f", MC_RDONLY));
    ASSERT_GE(fd, 0);
    char buf[8] = {};
    // Asking for 8 bytes of a 2-byte file is no error; the result is the count actually read.
    EXPECT_EQ(Done(sceMcRead(fd, buf, 8)), 2);
    EXPECT_EQ(std::string(buf, 2), "cc");
    EXPECT_EQ(Done(sceMcWrite(fd, "x", 1)), MC_RES_DENIED);
    EXPECT_EQ(Done(sceMcClose(fd)), 0);
    // The first close gave up the descriptor, so a second one is refused.
    EXPECT_EQ(Done(sceMcClose(fd)), MC_RES_BADHANDLE);
    EXPECT_EQ(Done(sceMcOpen(0, 0, "missing", MC_RDONLY)), MC_RES_NOENTRY);
}

TEST_F(McTest, NamesOutsideTheCharacterSetAreRefused)
{
    // 32 characters is one too many; a name of 31 is accepted below.
    const std::string longName(32, 'n');
    const char* bad[] = {"..", "/a/../b",   "a:b",   "a\\b",
                         "a*", "tab\there", "\x80x", longName.c_str()};
    for (const char* name : bad)
    {
        SCOPED_TRACE(name);
        // The name is checked before anything is looked up: "/a/../b" gives a bad name although
        // there is no "/a" on the card.
        EXPECT_EQ(Done(sceMcOpen(0, 0, name, MC_WRONLY | MC_CREAT)), MC_RES_BADNAME);
        EXPECT_EQ(Done(sceMcMkdir(0, 0, name)), MC_RES_BADNAME);
    }
    EXPECT_EQ(Done(sceMcMkdir(0, 0, std::string(31, 'n').c_str())), 0);
    const std::string tooLongPath = "/" + std::string(300, 'p');
    EXPECT_EQ(Done(sceMcChdir(0, 0, tooLongPath.c_str(), nullptr)), MC_RES_BADNAME);

    // Host entries the card cannot name, temporary files and links stay invisible.
    WriteHost(card / "ok", "1");
    WriteHost(card / (std::string(40, 'L')), "1");
    // A colon is refused in card names, so a host file named like this cannot collide with one
    // created through the card calls.
    WriteHost(card / "ok:tmp", "1");
    // The link leads out of the card folder, so it must be neither listed nor followed by an open.
    fs::create_symlink("/etc/passwd", card / "link");
    EXPECT_EQ(List("/*"), (std::vector<std::string>{".", "..", std::string(31, 'n'), "ok"}));
    EXPECT_EQ(Done(sceMcOpen(0, 0, "link", MC_RDONLY)), MC_RES_DENIED);
}

TEST_F(McTest, DirectoriesListingsAndDeletion)
{
    ASSERT_EQ(Done(sceMcMkdir(0, 0, "GAMEa")), 0);
    ASSERT_EQ(Done(sceMcMkdir(0, 0, "GAMEb")), 0);
    ASSERT_EQ(Done(sceMcMkdir(0, 0, "OTHER")), 0);
    char old[MC_PATH_MAX + 1] = {};
    ASSERT_EQ(Done(sceMcChdir(0, 0, "GAMEa", old)), 0);
    EXPECT_STREQ(old, "/");
    // A relative name, so the file lands in GAMEa, the current folder since the chdir above.
    ASSERT_EQ(WriteFile("data", std::string(2048, 'd')), 0);
    ASSERT_EQ(Done(sceMcChdir(0, 0, "/", old)), 0);
    EXPECT_STREQ(old, "/GAMEa");

    EXPECT_EQ(List("/GAME*"), (std::vector<std::string>{"GAMEa", "GAMEb"}));
    EXPECT_EQ(List("/GAMEa/*"), (std::vector<std::string>{".", "..", "data"}));
    // Without a leading slash the pattern applies to the current folder, which is the root again.
    EXPECT_EQ(List("GAME?"), (std::vector<std::string>{"GAMEa", "GAMEb"}));
    sceMcTblGetDir e[2];
    ASSERT_EQ(Done(sceMcGetDir(0, 0, "/GAMEa/data", 0, 2, e)), 1);
    EXPECT_EQ(e[0].FileSizeByte, 2048u);
    EXPECT_TRUE(e[0].AttrFile & MC_ATTR_FILE);
    ASSERT_EQ(Done(sceMcGetDir(0, 0, "/GAMEa", 0, 2, e)), 1);
    EXPECT_TRUE(e[0].AttrFile & MC_ATTR_SUBDIR);
    EXPECT_TRUE(e[0]._Modify.Month >= 1 && e[0]._Modify.Month <= 12);

    // A listing continues where the previous call stopped.
    ASSERT_EQ(Done(sceMcGetDir(0, 0, "/*", 0, 2, e)), 2);
    EXPECT_STREQ(e[0].EntryName, ".");
    // Mode 1 goes on from the listing that mode 0 began. The root has five entries, so pages of
    // two give 2, 2 and 1.
    ASSERT_EQ(Done(sceMcGetDir(0, 0, "/*", 1, 2, e)), 2);
    EXPECT_STREQ(e[0].EntryName, "GAMEa");
    ASSERT_EQ(Done(sceMcGetDir(0, 0, "/*", 1, 2, e)), 1);
    EXPECT_STREQ(e[0].EntryName, "OTHER");

    EXPECT_EQ(Done(sceMcDelete(0, 0, "/GAMEa")), MC_RES_DENIED) << "not empty";
    EXPECT_EQ(Done(sceMcDelete(0, 0, "/GAMEa/data")), 0);
    EXPECT_EQ(Done(sceMcDelete(0, 0, "/GAMEa")), 0);
    EXPECT_EQ(Done(sceMcDelete(0, 0, "/GAMEa")), MC_RES_NOENTRY);
    EXPECT_EQ(Done(sceMcChdir(0, 0, "/GAMEa", nullptr)), MC_RES_NOENTRY);
}

TEST(ScfTest, LocalTimeFromTheCardClock)
{
    const char* saved = std::getenv("TZ");
    // Copied at once, because the setenv calls below may invalidate the pointer. Afterwards saved
    // only tells whether TZ was set.
    const std::string keep = saved ? saved : "";
    struct Case
    {
        const char* tz;
        Scf_tClock in, out;
    };
    // BCD fields: stat, second, minute, hour, pad, day, month, year.
    const Case cases[] = {
        {"UTC0",
         {0, 0x07, 0x05, 0x09, 0, 0x15, 0x03, 0x03},
         {0, 0x07, 0x05, 0x09, 0, 0x15, 0x03, 0x03}},
        {"JST-9",
         {0, 0x00, 0x30, 0x20, 0, 0x31, 0x12, 0x03},
         {0, 0x00, 0x30, 0x05, 0, 0x01, 0x01, 0x04}},
        {"EST5",
         {0, 0x59, 0x59, 0x02, 0, 0x01, 0x03, 0x04},
         {0, 0x59, 0x59, 0x21, 0, 0x29, 0x02, 0x04}},
    };
    // The input is UTC, and a POSIX TZ string counts hours west of it. JST-9 thus adds nine: 20:30
    // on 31 December 03 becomes 05:30 on 1 January 04. EST5 takes off five: 02:59:59 on 1 March 04
    // becomes 21:59:59 on 29 February, a leap day.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tz);
        setenv("TZ", c.tz, 1);
        tzset();
        Scf_tClock clk = c.in;
        EXPECT_EQ(sceScfGetLocalTimefromRTC(&clk), 1);
        // Compares all bytes, so stat and pad have to come through unchanged as well.
        EXPECT_EQ(std::memcmp(&clk, &c.out, sizeof(clk)), 0)
            << std::hex << int(clk.hour) << " " << int(clk.day) << " " << int(clk.month);
    }
    // 0x7A is not BCD, since its low digit is above 9; the conversion answers 0.
    Scf_tClock bad = {0, 0x7A, 0, 0, 0, 1, 1, 3};
    EXPECT_EQ(sceScfGetLocalTimefromRTC(&bad), 0);
    if (saved)
        setenv("TZ", keep.c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library read the restored TZ, so later tests in this process get their own zone
    // back.
    tzset();
}

}  // namespace
