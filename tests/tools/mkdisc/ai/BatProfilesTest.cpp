// The sample batting profiles: a file the loader accepts, the figures every hitter type keeps,
// the types' bends, and every generated player pointing at a record, pitchers at the pitcher's.

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "src/ai/BattingAI.h"
#include "tools/mkdisc/ai/BatProfiles.h"
#include "tools/mkdisc/league/League.h"

namespace
{
TEST(BatProfileFileTest, LoaderAcceptsTwelveTypes)
{
    const std::vector<uint8_t> file = MkAi_BatProfileFile();
    // A 12-byte header, then 44 bytes for each profile.
    ASSERT_EQ(file.size(), 12u + 44u * MKAI_BAT_CNT);
    ASSERT_EQ(BattingAI_AdoptProfiles(file.data(), static_cast<uint32_t>(file.size()), "x"), 1);
    EXPECT_EQ(BattingAI_GetNumProfiles(), MKAI_BAT_CNT);
    // The adopted bytes belong to the local vector, so the loader is given an empty input before
    // they are freed.
    BattingAI_AdoptProfiles(nullptr, 0, "none");
}

TEST(BatProfileFileTest, EveryTypeKeepsTheCommonFigures)
{
    for (int i = 0; i < MKAI_BAT_CNT; ++i)
    {
        SCOPED_TRACE(i);
        const BattingAI_tProfile p = MkAi_BatProfile(static_cast<MkAi_eBatStyle>(i));
        // Counts are indexed as 3 x balls + strikes, so 0-0 is entry 0 and 3-0 is entry 9. The
        // loop below skips these two because they have figures of their own.
        EXPECT_NEAR(p.s16desire[0], 40, 20);  // 0-0
        EXPECT_EQ(p.s16desire[9], 15);        // 3-0
        for (int k = 0; k < 12; ++k)
        {
            if (k == 0 || k == 9)
                continue;
            // A remainder of 2 means two strikes: entries 2, 5, 8 and 11 are 0-2, 1-2, 2-2 and
            // 3-2. There the desire to swing must be higher, since another strike ends the at-bat.
            if (k % 3 == 2)
            {
                EXPECT_GE(p.s16desire[k], 120) << k;
                EXPECT_LE(p.s16desire[k], 150) << k;
            }
            else
            {
                EXPECT_GE(p.s16desire[k], 60) << k;
                EXPECT_LE(p.s16desire[k], 80) << k;
            }
        }
        // The zones form a 3 x 3 grid: 4 is the middle, 1, 3, 5 and 7 the sides, and 0, 2, 6 and 8
        // the corners.
        EXPECT_EQ(p.s16desire_zone[4], 100);
        for (int z : {1, 3, 5, 7})
        {
            EXPECT_GE(p.s16desire_zone[z], 80) << z;
            EXPECT_LE(p.s16desire_zone[z], 100) << z;
        }
        for (int z : {0, 2, 6, 8})
        {
            EXPECT_GE(p.s16desire_zone[z], 58) << z;
            EXPECT_LE(p.s16desire_zone[z], 78) << z;
        }
        EXPECT_NEAR(p.s8desire_overall_strikes, 90, 5);
        EXPECT_GE(p.s8desire_overall_balls, 16);
        EXPECT_LE(p.s8desire_overall_balls, 42);
    }
    // These two types sit at the ends of the 16 to 42 range checked in the loop.
    EXPECT_EQ(MkAi_BatProfile(MKAI_BAT_PATIENT).s8desire_overall_balls, 16);
    EXPECT_EQ(MkAi_BatProfile(MKAI_BAT_FREE_SWINGER).s8desire_overall_balls, 42);
    const BattingAI_tProfile high = MkAi_BatProfile(MKAI_BAT_HIGH_BALL);
    const BattingAI_tProfile low = MkAi_BatProfile(MKAI_BAT_LOW_BALL);
    // Zone 1 is in the top row and zone 7 in the bottom one, so the two types must lean opposite
    // ways.
    EXPECT_GT(high.s16desire_zone[1], high.s16desire_zone[7]);
    EXPECT_LT(low.s16desire_zone[1], low.s16desire_zone[7]);
}

TEST(BatProfileFileTest, GeneratedPlayersUseManyTypesPitchersThePitchers)
{
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    std::set<int> types;
    for (const Stats_tDBForm& p : league.aPlayers)
    {
        ASSERT_GE(p.s8GEN_BATTING_PROFILE, 0);
        ASSERT_LT(p.s8GEN_BATTING_PROFILE, MKAI_BAT_CNT);
        // Position 1 is the pitcher, and pitchers must all share the one pitcher's profile.
        if (p.s8GEN_POSITION == 1)
        {
            ASSERT_EQ(p.s8GEN_BATTING_PROFILE, MKAI_BAT_PITCHER);
        }
        types.insert(p.s8GEN_BATTING_PROFILE);
    }
    EXPECT_GE(types.size(), 9u);
}
}  // namespace
