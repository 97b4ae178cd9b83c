// The scene compiler: what it refuses (by file and line), what it writes, the catalogue and the
// minimal stream, and the written scenes against the authoring rules' length limits.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/mkdisc/scenes/SceneCompiler.h"
#include "GameTestPaths.h"

namespace
{

// A file that cannot be opened yields an empty string, not a failure here. The caller notices
// later: an empty scene is refused as not opening with class.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string SceneDir()
{
    return std::string(GAME_TEST_SOURCE_DIR) + "/tools/mkdisc/scenes/";
}

// The word an opcode takes in a stream: the base plus its number, so Op(0x19), the closing end, is
// the base plus 25.
int32_t Op(int n)
{
    return MKSCENE_OPCODE_BASE + n;
}

}  // namespace

TEST(SceneCompiler, RefusesBadSourcesNamingFileAndLine)
{
    struct Case
    {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"class 0\njump 3\nend\n", "s.scene:2: unknown opcode jump"},
        {"class 0\nop 26 1\nend\n", "s.scene:2: unknown opcode 26"},
        {"class 0\nlook 1 2\nend\n", "s.scene:2: look takes 3 arguments, not 2"},
        {"class 0\nwait\nend\n", "s.scene:2: wait takes 1 arguments, not 0"},
        {"# no class\nchar pitcher\nend\n", "s.scene:2: a scene opens with class"},
        {"", "s.scene:0: a scene opens with class"},
        {"class 0\nwait 30\n\n", "s.scene:2: a scene closes with end"},
        {"class 0\nend\nwait 3\n", "s.scene:3: nothing may follow end"},
        {"class 0\nchar 19\nend\n", "s.scene:2: character outside 0-18: 19"},
        {"class 0\nchar -1\nend\n", "s.scene:2: character outside 0-18: -1"},
        {"class 0\nchar shortstop\nend\n", "s.scene:2: character outside 0-18: shortstop"},
        {"class 0\nglove 13\nend\n", "s.scene:2: role outside 0-12: 13"},
        {"class 0\nhand -1\nend\n", "s.scene:2: role outside 0-12: -1"},
        {"class 0\nanim fsidleloopx\nend\n",
         "s.scene:2: animation outside the motion vocabulary: fsidleloopx"},
        {"class 0\nanim 1637\nend\n", "s.scene:2: animation outside the motion vocabulary: 1637"},
        {"class 0\nwait -5\nend\n", "s.scene:2: not a frame count: -5"},
        {"class 0\nfov 0.5x\nend\n", "s.scene:2: not a number within +-32768: 0.5x"},
        {"class 0\nfrom 40000 0 0\nend\n", "s.scene:2: not a number within +-32768: 40000"},
        {"class 0\nfov $f\nend\n", "s.scene:2: unknown parameter $f"},
    };
    for (const Case& c : cases)
    {
        // A marker value, so that a refused compile which cleared or appended to the output would
        // show up as a change.
        std::vector<int32_t> words = {123};
        std::string error;
        EXPECT_FALSE(MkScene_Compile(c.source, "s.scene", &words, &error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
        EXPECT_EQ(words, std::vector<int32_t>{123}) << "a refused source writes nothing";
    }
}

TEST(SceneCompiler, WritesOpcodesWithIntegerAndFixedArguments)
{
    // Covers the ways a value can be written: a parameter given by set before class, a character
    // by name, one animation both by name and by number, a trailing comment, and a raw opcode
    // through op.
    const char* source = "# a template\n"
                         "set who catcher\n"
                         "class 0\n"
                         "char $who\n"
                         "place -2.5 60.5  # feet\n"
                         "anim Mot_anim_fsidleloop\n"
                         "anim 653\n"
                         "throw 40 3 -1.5 -1.5 3\n"
                         "op 24\n"
                         "wait 90\n"
                         "end\n";
    std::vector<int32_t> words;
    std::string error;
    ASSERT_TRUE(MkScene_Compile(source, "t.scene", &words, &error)) << error;
    // Coordinates are stored as 16.16 fixed point: -2.5 * 65536 = -163840 and 60.5 * 65536 =
    // 3964928. Counts and ids stay plain integers, so throw keeps its leading 40 as it is but
    // turns 3 into 196608.
    const std::vector<int32_t> expected = {
        Op(0x00), 0,  Op(0x01), 1,      Op(0x02), -163840, 3964928,  Op(0x04), 653, Op(0x04), 653,
        Op(0x12), 40, 196608,   -98304, -98304,   196608,  Op(0x18), Op(0x0B), 90,  Op(0x19)};
    EXPECT_EQ(words, expected);
    // The length comes from wait alone; the 40 in throw adds nothing to it.
    EXPECT_EQ(MkScene_Frames(words), 90);
}

TEST(SceneCompiler, MinimalStreamIsAValidNinetyFrameScene)
{
    const std::vector<int32_t> words = MkScene_MinimalStream();
    // Stops the test before the indexing below could read past a short stream.
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(words[0], Op(0x00));
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(words.back(), Op(0x19));
    EXPECT_EQ(MkScene_Frames(words), 90);
}

TEST(SceneCompiler, CatalogueNamesEveryIdInOrder)
{
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(MkScene_ReadCatalogue(ReadFile(SceneDir() + "catalogue.txt"), &names, &error))
        << error;
    // The count has to hold before the fixed indices below, up to 437, may be read.
    ASSERT_EQ(names.size(), 487u);
    EXPECT_EQ(names[3], "StartOfGame_01");
    EXPECT_EQ(names[107], "On_Out_Catcher_Close_01");
    EXPECT_EQ(names[437], "Lineup_Intro_01");
    // Ids must run from 0 without a gap. After 0 the reader wants 1, so the 2 is refused and the
    // message names the id it expected.
    EXPECT_FALSE(MkScene_ReadCatalogue("0 A\n2 B\n", &names, &error));
    EXPECT_EQ(error, "catalogue:2: expected \"1 name\"");
    // The numbering is right here, but one entry is not a whole catalogue, so a cut-off list is
    // refused too.
    EXPECT_FALSE(MkScene_ReadCatalogue("0 A\n", &names, &error));
}

TEST(SceneCompiler, WrittenScenesCompileWithinTheLengthLimits)
{
    // Each file name is also passed as the source name, so a compile error points to the scene and
    // line at fault. The first scene that does not compile ends the test.
    for (const char* file :
         {"0004_Start_Of_Game_Left_01.scene", "0010_StartOfInning_HomeTeam_1.scene",
          "0035_End_of_Game_Season_2.scene", "0307_Batter_Intro_Lefty_Close_01.scene",
          "0348_Batter_Intro_Righty_Close_01.scene"})
    {
        std::vector<int32_t> words;
        std::string error;
        ASSERT_TRUE(MkScene_Compile(ReadFile(SceneDir() + file), file, &words, &error)) << error;
        const int frames = MkScene_Frames(words);
        EXPECT_GE(frames, 90) << file;
        EXPECT_LE(frames, 3000) << file;
    }
}

TEST(SceneCompiler, GeneratedSourceNamesEachArrayAndItsLength)
{
    std::vector<std::string> names(2);
    names[0] = "A_01";
    names[1] = "B_01";
    // The second stream is left empty on purpose, to reach the fallback checked at the end.
    const std::vector<std::vector<int32_t>> streams = {{Op(0x00), 0, Op(0x19)}, {}};
    const std::string source = MkScene_GenerateSource(names, streams);
    EXPECT_NE(source.find("const int32_t Cut_as32A_01[] = {\n    -842998272, 0, -842998247,\n};"),
              std::string::npos);
    // The table entry holds a count of words: sizeof gives bytes, and each int32_t takes 4.
    EXPECT_NE(source.find("{Cut_as32B_01, sizeof Cut_as32B_01 / 4, \"B_01\"}"), std::string::npos);
    // An unwritten scene takes the minimal stream.
    EXPECT_NE(source.find("Cut_as32B_01[] = {\n    -842998272, 0, -842998267"), std::string::npos);
}

// A walk-in scene leaves the batter by the spot the game puts him on when play resumes: the
// other box would show him stepping in on the wrong side of the plate.
TEST(SceneCompiler, WalkInScenesLeaveTheBatterInHisOwnBox)
{
    // The scene's text is scanned directly instead of being compiled, so a parameter such as $who
    // would not be replaced: the batter has to be written out by name.
    struct Case
    {
        const char* file;
        float fX, fY;  // the box's spot
    };
    // The two spots mirror each other and lie about 5.7 apart, so the limit of 1.0 below cannot
    // accept the wrong box.
    const Case cases[] = {{"0307_Batter_Intro_Lefty_Close_01.scene", 2.6f, -1.4f},
                          {"0348_Batter_Intro_Righty_Close_01.scene", -1.4f, 2.6f}};
    for (const Case& c : cases)
    {
        std::istringstream in(ReadFile(SceneDir() + c.file));
        std::string line, sChar;
        // Far outside the field, so a scene that never places the batter fails the distance check.
        float fX = 1e9f, fY = 1e9f;
        while (std::getline(in, line))
        {
            std::istringstream words(line);
            std::string op;
            words >> op;
            // A place line does not say whom it moves; it belongs to the latest char, so that name
            // is kept from line to line.
            if (op == "char")
            {
                words >> sChar;
            }
            else if (op == "place" && sChar == "batter")
            {
                // Later placements overwrite earlier ones, which leaves the batter's final spot
                // for the check.
                words >> fX >> fY;
            }
        }
        EXPECT_LT(std::hypot(fX - c.fX, fY - c.fY), 1.0f) << c.file;
    }
}
