#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/HostFile.h"

namespace
{

// The file holds what was written, in order; a file that cannot be created is null (and closing
// null is no failure); a write the device refuses fails the close instead of passing unseen.
TEST(HostFile, WritesCreatesAndReportsFailures)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "host_file_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "script.events").string();
    {
        std::ofstream(path) << "left over\n";
    }
    Host_tTextFile* pFile = Host_CreateTextFile(path);
    ASSERT_NE(pFile, nullptr);
    Host_WriteText(pFile, "# game\n");
    Host_WriteText(pFile, "pitch 0 91\n");
    EXPECT_TRUE(Host_CloseTextFile(pFile));
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    EXPECT_EQ(text.str(), "# game\npitch 0 91\n");

    EXPECT_EQ(Host_CreateTextFile((dir / "no such folder" / "x").string()), nullptr);
    EXPECT_TRUE(Host_CloseTextFile(nullptr));

    if (std::filesystem::exists("/dev/full"))
    {
        Host_tTextFile* pFull = Host_CreateTextFile("/dev/full");
        ASSERT_NE(pFull, nullptr);
        Host_WriteText(pFull, std::string(100000, 'x'));
        EXPECT_FALSE(Host_CloseTextFile(pFull));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
