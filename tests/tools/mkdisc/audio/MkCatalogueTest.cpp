// The speech catalogues: rows, families and their words, and the rows that fail the build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/mkdisc/audio/MkCatalogue.h"

namespace
{

// One good row of each sort goes through the parser, and the flat list that comes back is compared
// in order. Blank and # lines yield no entry but still count, so the first row is reported as
// t.txt:3.
TEST(MkCatalogue, RowsAndFamiliesExpandToNumberedLines)
{
    // A family gives one entry for each n, so 14996+2n for n=22..23 yields 15040 and 15042. {n} is
    // spoken as n itself, while {ordinal} counts from one, so n=0 gives "first". A bank row keeps
    // its alternatives together in one entry; the 4056 clip family deals its three lines out, one
    // to each number.
    const std::string sText =
        "# a comment\n"
        "\n"
        "2330 | bank | pbp | grounder left | Through the left side! / Past third!\n"
        "14996+2n for n=22..23 | clip | pbp | a number | number {n}\n"
        "3749+n for n=0..1 | clip | announcer | lead-off | Leading off the {ordinal}\n"
        "3683+n for n=0..0 | clip | announcer | welcome | Welcome, {city} {club}!\n"
        "4056+n for n=0..2 | clip | umpire | ball two | Ball two! / Ball! / Ball, two!\n"
        "8016 | clip | vendor | a vendor | Peanuts here!\n";
    std::vector<MkCatalogue_tEntry> entries;
    std::string sError;
    ASSERT_TRUE(MkCatalogue_Parse(sText, "t.txt", &entries, &sError)) << sError;
    struct Expect
    {
        int iNumber;
        MkCatalogue_eKind eKind;
        MkSpeech_eSpeaker eSpeaker;
        std::vector<std::string> lines;
        const char* pszWhere;
    };
    const std::vector<Expect> expected = {
        {2330,
         MKCATALOGUE_BANK,
         MKSPEECH_PLAY_BY_PLAY,
         {"Through the left side!", "Past third!"},
         "t.txt:3"},
        {15040, MKCATALOGUE_CLIP, MKSPEECH_PLAY_BY_PLAY, {"number twenty-two"}, "t.txt:4"},
        {15042, MKCATALOGUE_CLIP, MKSPEECH_PLAY_BY_PLAY, {"number twenty-three"}, "t.txt:4"},
        {3749, MKCATALOGUE_CLIP, MKSPEECH_ANNOUNCER, {"Leading off the first"}, "t.txt:5"},
        {3750, MKCATALOGUE_CLIP, MKSPEECH_ANNOUNCER, {"Leading off the second"}, "t.txt:5"},
        {3683, MKCATALOGUE_CLIP, MKSPEECH_ANNOUNCER, {"Welcome, Vellmoor Lanternfish!"}, "t.txt:6"},
        {4056, MKCATALOGUE_CLIP, MKSPEECH_UMPIRE, {"Ball two!"}, "t.txt:7"},
        {4057, MKCATALOGUE_CLIP, MKSPEECH_UMPIRE, {"Ball!"}, "t.txt:7"},
        {4058, MKCATALOGUE_CLIP, MKSPEECH_UMPIRE, {"Ball, two!"}, "t.txt:7"},
        {8016, MKCATALOGUE_CLIP, MKSPEECH_VENDOR, {"Peanuts here!"}, "t.txt:8"},
    };
    // The sizes must agree before the loop, which indexes entries by the length of expected.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].iNumber);
        EXPECT_EQ(entries[i].iNumber, expected[i].iNumber);
        EXPECT_EQ(entries[i].eKind, expected[i].eKind);
        EXPECT_EQ(entries[i].eSpeaker, expected[i].eSpeaker);
        EXPECT_EQ(entries[i].lines, expected[i].lines);
        EXPECT_EQ(entries[i].sWhere, expected[i].pszWhere);
    }
}

// Each case breaks a single rule of the row format, and the message must begin with the file and
// line of the row.
TEST(MkCatalogue, BadRowsFailNamingTheRow)
{
    // The less obvious cases: "/ /" holds separators but no words, 5..2 runs backwards, 0..2 needs
    // three lines and is given two, and 32767+n is within the limit at n=0 but passes it at n=1.
    const struct
    {
        const char* pszRow;
        const char* pszError;
    } cases[] = {
        {"2330 | bank | pbp | no lines |  ", "b.txt:2: the row has no lines"},
        {"2330 | bank | pbp | no lines | / /", "b.txt:2: the row has no lines"},
        {"2330 | bank | sportscaster | x | Hello there!",
         "b.txt:2: unknown speaker \"sportscaster\""},
        {"2330 | phrase | pbp | x | Hello there!", "b.txt:2: unknown kind \"phrase\""},
        {"23a0 | clip | pbp | x | Hello there!", "b.txt:2: \"23a0\" is not a number or a family"},
        {"3261+n for n=5..2 | clip | pbp | x | {n}",
         "b.txt:2: \"3261+n for n=5..2\" is not a number"},
        {"2330 | clip | pbp | Hello there!", "b.txt:2: a row has five fields"},
        {"4056+n for n=0..2 | clip | umpire | x | One! / Two!",
         "b.txt:2: a clip row gives one line"},
        {"32767+n for n=0..1 | clip | pbp | x | {n}", "b.txt:2: number 32768 is above 32,767"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszRow);
        std::vector<MkCatalogue_tEntry> entries;
        std::string sError;
        EXPECT_FALSE(MkCatalogue_Parse(std::string("# header\n") + c.pszRow + "\n", "b.txt",
                                       &entries, &sError));
        // rfind from position 0 matches only at the start, so a message may go on after the
        // expected text but may not have anything before it.
        EXPECT_EQ(sError.rfind(c.pszError, 0), 0u) << sError;
    }
}

// Parse adds to the entries it is given, which lets rows of several files be checked against each
// other. Uniqueness is a separate step, so a clash does not make Parse itself fail.
TEST(MkCatalogue, ANumberTwiceInOneSpaceFailsNamingBothRows)
{
    std::vector<MkCatalogue_tEntry> entries;
    std::string sError;
    // The family takes clips 3261 to 3360. The bank also numbered 3261 does not clash, because a
    // number need only be unique within its kind.
    ASSERT_TRUE(MkCatalogue_Parse("3261+n for n=0..99 | clip | pbp | score | It's {n}\n"
                                  "3261 | bank | pbp | a bank of the same number | Fine here.\n",
                                  "a.txt", &entries, &sError));
    EXPECT_TRUE(MkCatalogue_CheckUnique(entries, &sError)) << "clips and banks are apart";
    // Clip 3300 is already the family's n=39. The same vector is passed again, so a.txt's entries
    // are still there to collide with.
    ASSERT_TRUE(MkCatalogue_Parse("3300 | clip | colour | again | Thirty-nine again.\n", "b.txt",
                                  &entries, &sError));
    EXPECT_FALSE(MkCatalogue_CheckUnique(entries, &sError));
    // The later row is named first and the one that already holds the number second. For a family
    // that is the line of its row, not the single n.
    EXPECT_EQ(sError, "b.txt:1: clip 3300 is already given at a.txt:1");
}

// Cardinal and ordinal are checked side by side. Only the last word changes for an ordinal, as in
// twenty-first, and the cases cover irregular forms such as twelfth, tens ending in -ieth, and the
// "and" after a hundred.
TEST(MkCatalogue, NumberWords)
{
    const struct
    {
        int n;
        const char* pszWords;
        const char* pszOrdinal;
    } cases[] = {
        {0, "zero", "zeroth"},
        {1, "one", "first"},
        {7, "seven", "seventh"},
        {12, "twelve", "twelfth"},
        {19, "nineteen", "nineteenth"},
        {20, "twenty", "twentieth"},
        {21, "twenty-one", "twenty-first"},
        {23, "twenty-three", "twenty-third"},
        {40, "forty", "fortieth"},
        {99, "ninety-nine", "ninety-ninth"},
        {100, "one hundred", "one hundredth"},
        {115, "one hundred and fifteen", "one hundred and fifteenth"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MkSpeech_NumberWords(c.n), c.pszWords);
        EXPECT_EQ(MkSpeech_OrdinalWords(c.n), c.pszOrdinal);
    }
}

}  // namespace
