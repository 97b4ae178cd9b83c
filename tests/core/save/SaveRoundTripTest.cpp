/*
 * Runs a helper program once to save the block and again to load it, each time in a new process
 * with the block at another offset, then damages the file and expects the load to fail. The runs
 * share only the card folder, so the save has to succeed first.
 */
#include "src/core/save/SaveGame.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{

// status is -1 when the helper could not be started or did not exit normally. address keeps its
// line break, which does no harm as it is only compared.
struct HelperRun
{
    int status;
    std::string address;
};

HelperRun RunHelper(const std::string& mode, const fs::path& card, int offset)
{
    const std::string cmd = std::string(SAVE_ROUNDTRIP_HELPER) + " " + mode + " '" + card.string() +
                            "' " + std::to_string(offset);
    HelperRun run{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return run;
    char line[64] = {};
    if (std::fgets(line, sizeof(line), p))
        run.address = line;
    // pclose waits for the helper to end, so its files are complete when this returns.
    const int st = pclose(p);
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return run;
}

TEST(SaveRoundTrip, BlockSavedByOneProcessLoadsInAnotherAtAnotherAddress)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path card =
        fs::temp_directory_path() / ("save-roundtrip-" + std::to_string(getpid()));
    fs::remove_all(card);

    const HelperRun saved = RunHelper("save", card, 0);
    ASSERT_EQ(saved.status, 0);
    const fs::path file = card / "mc0" / "ROZERA-97354SRoundTrp" / "ROZERA-97354SRoundTrp";
    ASSERT_EQ(fs::file_size(file), SaveGame_kStickyRamSize);

    const HelperRun loaded = RunHelper("load", card, 4096 + 192);
    EXPECT_EQ(loaded.status, 0) << "fields differ or the checksum failed";
    EXPECT_NE(loaded.address, saved.address);

    // One flipped byte: the load fails and the block keeps what it held.
    {
        // Opening for both reading and writing keeps the file's contents. The braces close the
        // stream, so the changed byte is on disk before the helper reads it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(500000);
        const char c = static_cast<char>(f.get());
        f.seekp(500000);
        f.put(static_cast<char>(c ^ 0x01));
    }
    EXPECT_EQ(RunHelper("loadfail", card, 640).status, 0);
    fs::remove_all(card);
}

}  // namespace
