/*
 * Starts the host without a window and checks the resulting run: its frame count, the output
 * folder and the virtual clock. Each Host_Start is matched by a Host_Stop before the next one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/host/Host.h"
#include "platform/kernel/Kernel.h"

namespace
{

TEST(Host, HeadlessRunIsUnpacedWithADefaultLengthAndAnOutputFolder)
{
    // Two levels deep and removed first, so the start has to create the missing parent too.
    std::filesystem::path out = std::filesystem::temp_directory_path() / "host_test_out" / "nested";
    std::filesystem::remove_all(out.parent_path());

    Host_tCommandLine commandLine;
    commandLine.bHeadless = true;
    commandLine.sOut = out.string();
    Host_tRun run = Host_Start(commandLine);
    EXPECT_TRUE(run.bHeadless);
    EXPECT_FALSE(run.bWindow);
    EXPECT_FALSE(Host_HasWindow());
    EXPECT_EQ(run.u32Frames, HOST_HEADLESS_DEFAULT_FRAMES);
    EXPECT_TRUE(std::filesystem::is_directory(out));
    EXPECT_TRUE(Kernel_IsVirtualClock());

    std::vector<uint32_t> frame(16 * 8, 0xFF00FF00u);
    Host_PresentFrame(frame.data(), 16, 8);  // nothing to show headless
    EXPECT_FALSE(Host_BeginPass(1));
    Host_Stop();

    // Without bFrames the default length would apply.
    commandLine.bFrames = true;
    commandLine.u32Frames = 42;
    EXPECT_EQ(Host_Start(commandLine).u32Frames, 42u);
    Host_Stop();
    std::filesystem::remove_all(out.parent_path());
}

}  // namespace
