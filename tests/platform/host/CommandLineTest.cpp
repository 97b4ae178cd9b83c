/*
 * Runs argument lists through Host_ParseCommandLine and checks the return code, the filled
 * Host_tCommandLine and the error text. Parse puts a program name in front of each list and passes
 * a fixed executable folder, so the expected default paths do not depend on the machine. Accepted
 * lists return 0. Rejected ones return 2, leave the output struct as it was and give a single
 * usage line.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/host/CommandLine.h"

namespace
{

// Takes args by value because it inserts "game" as argv[0]. The size is read after that, so
// {"--frames", "600"} reaches the parser with a count of 3. No null pointer follows the last
// argument, so the parser has to stop at the count.
int Parse(std::vector<const char*> args, Host_tCommandLine* pOut, std::string* pError)
{
    args.insert(args.begin(), "game");
    return Host_ParseCommandLine(int(args.size()), args.data(), "/opt/g/bin", pOut, pError);
}

TEST(CommandLine, DefaultsAreBesideTheExecutable)
{
    Host_tCommandLine cl;
    std::string sError;
    ASSERT_EQ(Parse({}, &cl, &sError), 0);
    EXPECT_EQ(cl.sDisc, "/opt/g/bin/../disc/sample.iso");
    EXPECT_EQ(cl.sCard, "/opt/g/bin/../card");
    EXPECT_EQ(cl.sOut, "/opt/g/bin/../out");
    EXPECT_TRUE(cl.sInput.empty());
    EXPECT_FALSE(cl.bHeadless || cl.bFrames || cl.bSeed || cl.bShots);
}

TEST(CommandLine, EveryOptionIsParsed)
{
    Host_tCommandLine cl;
    std::string sError;
    // 4294967295 is the largest 32-bit value and must pass; the rejected lists below hold
    // 4294967296, one more.
    ASSERT_EQ(Parse({"--disc", "d.iso", "--headless", "--frames", "600", "--seed", "4294967295",
                     "--card", "c", "--out", "o", "--input", "in.txt", "--shots", "3"},
                    &cl, &sError),
              0)
        << sError;
    EXPECT_EQ(cl.sDisc, "d.iso");
    EXPECT_TRUE(cl.bHeadless);
    EXPECT_TRUE(cl.bFrames);
    EXPECT_EQ(cl.u32Frames, 600u);
    EXPECT_TRUE(cl.bSeed);
    EXPECT_EQ(cl.u32Seed, 4294967295u);
    EXPECT_EQ(cl.sCard, "c");
    EXPECT_EQ(cl.sOut, "o");
    EXPECT_EQ(cl.sInput, "in.txt");
    EXPECT_TRUE(cl.bShots);
    EXPECT_EQ(cl.u32Shots, 3u);
    EXPECT_FALSE(cl.bCpuGame);

    ASSERT_EQ(Parse({"--cpu-game", "3:17", "--innings", "3"}, &cl, &sError), 0) << sError;
    EXPECT_TRUE(cl.bCpuGame);
    EXPECT_EQ(cl.iCpuAway, 3);
    EXPECT_EQ(cl.iCpuHome, 17);
    EXPECT_EQ(cl.u32Innings, 3u);
    // cl still holds 3 innings from the previous parse. Expecting 0 shows that a successful parse
    // resets options that are not given. 29:0 also uses both ends of the club range.
    ASSERT_EQ(Parse({"--cpu-game", "29:0"}, &cl, &sError), 0) << sError;
    EXPECT_EQ(cl.u32Innings, 0u);  // played out
    EXPECT_EQ(cl.u32Halves, 0u);
    EXPECT_EQ(cl.sEvents, "");
    ASSERT_EQ(Parse({"--cpu-game", "3:17", "--halves", "1", "--events", "g.events"}, &cl, &sError),
              0)
        << sError;
    EXPECT_EQ(cl.u32Halves, 1u);
    EXPECT_EQ(cl.sEvents, "g.events");
    // -1 means that no --human was given; 0 is the away side and 1 the home side, in the order of
    // the clubs in 3:17.
    EXPECT_EQ(cl.iHumanSide, -1);
    for (const auto& [pSide, iSide] : {std::pair{"away", 0}, {"home", 1}})
    {
        ASSERT_EQ(Parse({"--cpu-game", "3:17", "--human", pSide}, &cl, &sError), 0) << sError;
        EXPECT_EQ(cl.iHumanSide, iSide);
    }
}

TEST(CommandLine, BadOptionsGiveOneUsageLineAndCode2)
{
    // Numbers have to be digits through the whole string and fit 32 bits, so "-5", "+1", "12x",
    // the empty string and 4294967296 all fail. No entry may be an empty list, because args[0]
    // labels a failure.
    const std::vector<std::vector<const char*>> kBad = {
        {"--bogus"},
        {"-help"},
        {"headless"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-5"},
        {"--frames", "12x"},
        {"--frames", ""},
        {"--seed", "4294967296"},
        {"--shots", "+1"},
        {"--disc"},
        {"--disc", ""},
        {"--out", "o", "--card"},
        // A value that is itself an option is a forgotten value.
        {"--disc", "--headless"},
        {"--card", "-h"},
        {"--seed", "--frames", "3"},
        // Headless, 0 ticks would never end.
        {"--headless", "--frames", "0"},
        {"--frames", "0", "--headless"},
        // Two different clubs 0..29; innings only with a game, 1..99.
        {"--cpu-game", "3"},
        {"--cpu-game", "3:"},
        {"--cpu-game", ":17"},
        {"--cpu-game", "3:30"},
        {"--cpu-game", "4:4"},
        {"--cpu-game", "3:17:1"},
        {"--cpu-game", "-3:17"},
        {"--innings", "3"},
        {"--cpu-game", "3:17", "--innings", "0"},
        {"--cpu-game", "3:17", "--innings", "100"},
        // Half innings 1..199, not with innings; events only with a game.
        {"--halves", "2"},
        {"--cpu-game", "3:17", "--halves", "0"},
        {"--cpu-game", "3:17", "--halves", "200"},
        {"--cpu-game", "3:17", "--halves", "2", "--innings", "1"},
        {"--events", "g.events"},
        {"--cpu-game", "3:17", "--events", ""},
        // A side of a game.
        {"--human", "away"},
        {"--cpu-game", "3:17", "--human", "both"},
        {"--cpu-game", "3:17", "--human"},
        // The virtual gamepads are read by a window only, and a direct script would hide them.
        {"--virtual-pad", "p.input", "--headless"},
        {"--virtual-pad", "p.input", "--input", "q.input"},
    };
    for (const auto& args : kBad)
    {
        Host_tCommandLine cl;
        // The marker shows that nothing is written before the whole list is accepted: "--out o
        // --card" has a valid option ahead of the faulty one, and even the defaults must not reach
        // cl.
        cl.sDisc = "untouched";
        std::string sError;
        EXPECT_EQ(Parse(args, &cl, &sError), 2) << args[0];
        EXPECT_EQ(cl.sDisc, "untouched");
        EXPECT_NE(sError.find("usage: game"), std::string::npos) << sError;
        EXPECT_EQ(sError.find('\n'), std::string::npos) << sError;
    }
}

TEST(CommandLine, HelpAndZeroFramesInAWindow)
{
    for (const char* pHelp : {"--help", "-h"})
    {
        Host_tCommandLine cl;
        std::string sError;
        ASSERT_EQ(Parse({"--headless", pHelp}, &cl, &sError), 0) << pHelp << ": " << sError;
        EXPECT_TRUE(cl.bHelp) << pHelp;
    }
    // In a window 0 ticks runs until the window is closed, as without --frames.
    Host_tCommandLine cl;
    std::string sError;
    ASSERT_EQ(Parse({"--frames", "0"}, &cl, &sError), 0) << sError;
    EXPECT_FALSE(cl.bHelp);
    // bFrames tells an explicit 0 from a missing option, since the count alone would be the same.
    EXPECT_TRUE(cl.bFrames);
}

}  // namespace
