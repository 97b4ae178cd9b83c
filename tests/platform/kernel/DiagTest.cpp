// The run's cap on the lines of one diagnostic site, and the count it prints at the end.

#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/Diag.h"
#include "platform/kernel/DiagRepeat.h"

namespace
{

int _Count(const std::string& s, const std::string& what)
{
    int n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

TEST(Diag, EachSitePrintsUpToTheLimitThenOnlyCountsAndTheCountsComeAtTheEnd)
{
    Diag_SetRepeatLimit(3);
    testing::internal::CaptureStdout();
    for (int i = 0; i < 10; ++i)
    {
        DIAG("every frame %d", i);
        if (i < 2)
            DIAG("twice");
    }
    Diag_PrintSuppressed();
    const std::string out = testing::internal::GetCapturedStdout();
    Diag_SetRepeatLimit(0);

    EXPECT_EQ(_Count(out, "every frame"), 3);
    EXPECT_NE(out.find("every frame 2\n"), std::string::npos);  // the first three, in order
    EXPECT_EQ(_Count(out, "twice"), 2);
    // One count line, for the site that went past the cap, naming it.
    EXPECT_EQ(_Count(out, "more lines from here not shown"), 1);
    EXPECT_NE(out.find("DiagTest.cpp:"), std::string::npos);
    EXPECT_NE(out.find("(7 more lines from here not shown)"), std::string::npos);
}

TEST(Diag, WithoutALimitEveryLinePrintsAndNothingIsCounted)
{
    Diag_SetRepeatLimit(0);
    testing::internal::CaptureStdout();
    for (int i = 0; i < 20; ++i)
        DIAG("line %d", i);
    Diag_PrintSuppressed();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(_Count(out, "line "), 20);
    EXPECT_EQ(_Count(out, "not shown"), 0);
}

}  // namespace
