// The sample pitching profiles: a file the game's loader accepts, figures every style keeps
// (zone weights, count wishes, bonuses, situations, patterns), the styles' own bends, and every
// generated pitcher pointing at a record of the file.

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "src/ai/PitchingAI.h"
#include "tools/mkdisc/ai/PitchProfiles.h"
#include "tools/mkdisc/league/League.h"

namespace
{
// Adds the weights of one row of the 3 x 3 zone grid for a pitch slot. Row 0 is the top, zones 0
// to 2; row 2 is the bottom, zones 6 to 8.
int _Row(const PitchingAI_tProfile& p, int iSlot, int iRow)
{
    return p.s8PITCH_ZONE[3 * iRow][iSlot] + p.s8PITCH_ZONE[3 * iRow + 1][iSlot] +
           p.s8PITCH_ZONE[3 * iRow + 2][iSlot];
}

TEST(PitchProfileFileTest, LoaderAcceptsTwelveStyles)
{
    const std::vector<uint8_t> file = MkAi_PitchProfileFile();
    ASSERT_EQ(file.size(), 12u + 236u * MKAI_STYLE_CNT);
    uint32_t au32[3];
    std::memcpy(au32, file.data(), sizeof(au32));
    // The second header word is the size of the whole file and the third the number of records.
    EXPECT_EQ(au32[1], file.size());
    EXPECT_EQ(au32[2], static_cast<uint32_t>(MKAI_STYLE_CNT));
    ASSERT_EQ(PitchingAI_AdoptProfiles(file.data(), static_cast<uint32_t>(file.size()), "x"), 1);
    EXPECT_EQ(PitchingAI_GetNumProfiles(), MKAI_STYLE_CNT);
    for (int i = 0; i < MKAI_STYLE_CNT; ++i)
    {
        const PitchingAI_tProfile p = MkAi_PitchProfile(static_cast<MkAi_ePitchStyle>(i));
        // Compares whole records byte for byte, so the loader must keep each one unchanged and in
        // style order.
        EXPECT_EQ(std::memcmp(&_pitchProfilesGuru.pDB[i], &p, sizeof(p)), 0) << i;
    }
    // Clears the global table, since the file it was adopted from is freed when this test returns.
    _pitchProfilesGuru = PitchingAI_tGuru{};
}

TEST(PitchProfileFileTest, EveryStyleKeepsTheCommonFigures)
{
    for (int i = 0; i < MKAI_STYLE_CNT; ++i)
    {
        SCOPED_TRACE(i);
        const PitchingAI_tProfile p = MkAi_PitchProfile(static_cast<MkAi_ePitchStyle>(i));
        for (int iSlot = 0; iSlot < PITCHINGAI_SLOTS; ++iSlot)
        {
            int iSum = 0;
            for (int z = 0; z < 9; ++z)
            {
                iSum += p.s8PITCH_ZONE[z][iSlot];
                // Zone 4 is the middle of the plate. It must be strictly the least wanted zone in
                // each slot, besides staying under its own cap.
                if (z != 4)
                {
                    EXPECT_GT(p.s8PITCH_ZONE[z][iSlot], p.s8PITCH_ZONE[4][iSlot]) << z;
                }
            }
            // The nine weights work as percentages, with 97 to 103 allowed for the sum.
            EXPECT_NEAR(iSum, 100, 3);
            EXPECT_LE(p.s8PITCH_ZONE[4][iSlot], MKAI_MIDDLE_ZONE_MAX);
        }
        // Counts: 3 x balls + strikes.
        EXPECT_NEAR(p.s8WANT_STRIKE[0], 15, 2);  // 0-0
        EXPECT_NEAR(p.s8WANT_STRIKE[9], 45, 5);  // 3-0
        EXPECT_EQ(p.s8WANT_STRIKE[2], 0);        // 0-2
        EXPECT_EQ(p.s8WANT_BALL[2], 40);         // 0-2
        // Entries 9 to 11 are the counts 3-0, 3-1 and 3-2, where one more ball walks the batter.
        for (int k = 9; k < 12; ++k)
        {
            EXPECT_LE(p.s8WANT_BALL[k], 2) << k;  // three balls
        }
        // Slot 0 is the pitch for strikes: it has a strike bonus and no ball bonus. The other
        // slots are the reverse.
        EXPECT_GT(p.s8PITCH_STRIKEBONUS[0], 0);
        EXPECT_EQ(p.s8PITCH_BALLBONUS[0], 0);
        for (int iSlot = 1; iSlot < PITCHINGAI_SLOTS; ++iSlot)
        {
            EXPECT_EQ(p.s8PITCH_STRIKEBONUS[iSlot], 0);
            EXPECT_GT(p.s8PITCH_BALLBONUS[iSlot], 0);
        }
        // Situations: outs + 3 x (empty, 1, 2, 3, 12, 13, 23, 123).
        EXPECT_NEAR(p.s8GROUNDOUT[0 + 3 * 1], 55, 15);                  // runner on first, no outs
        // The index is outs + 3 x bases, so a runner on first is entry 4 with one out and 5 with
        // two.
        EXPECT_LT(p.s8GROUNDOUT[2 + 3 * 1], p.s8GROUNDOUT[1 + 3 * 1]);  // two outs: no DP
        // Entry 9 is a runner on third with no outs, compared with entry 0, empty bases and no
        // outs.
        EXPECT_GT(p.s8STRIKEOUT[0 + 3 * 3], p.s8STRIKEOUT[0]);          // runner on third
        for (int k = 0; k < PITCHINGAI_SITUATIONS; ++k)
        {
            EXPECT_LE(p.s8GROUNDOUT[k] + p.s8STRIKEOUT[k], 100) << k;
        }
        // Patterns: no repeats, the other height next; no same pitch twice.
        EXPECT_LT(p.s8LASTPITCH_ZONE[0][0], 0);
        // A negative entry counts against the pair and a positive one favours it. Repeating zone 0
        // or zone 7 is discouraged, while pairs from opposite rows, such as 1 and 7, are
        // encouraged.
        EXPECT_LT(p.s8LASTPITCH_ZONE[7][7], 0);
        EXPECT_GT(p.s8LASTPITCH_ZONE[1][7], 0);
        EXPECT_GT(p.s8LASTPITCH_ZONE[8][0], 0);
        EXPECT_LT(p.s8LASTPITCH_TYPE[0][0], 0);
        EXPECT_GT(p.s8LASTPITCH_TYPE[0][1], 0);
        EXPECT_GT(p.s8LASTPITCH_TYPE[2][0], 0);
        EXPECT_NEAR(p.s8OVERALL_STRIKE_CHANCE, MKAI_OVERALL_STRIKE_CHANCE, 5);
    }
}

TEST(PitchProfileFileTest, SinkersLowPowerFastballsHigh)
{
    const PitchingAI_tProfile sinker = MkAi_PitchProfile(MKAI_STYLE_SINKERBALL);
    const PitchingAI_tProfile power = MkAi_PitchProfile(MKAI_STYLE_POWER);
    const PitchingAI_tProfile cutter = MkAi_PitchProfile(MKAI_STYLE_CUTTER);
    for (int iSlot = 0; iSlot < PITCHINGAI_SLOTS; ++iSlot)
    {
        // The bottom row must weigh more than twice the top one, in each slot.
        EXPECT_GT(_Row(sinker, iSlot, 2), 2 * _Row(sinker, iSlot, 0)) << iSlot;
    }
    // The power style bends by slot: slot 0 goes high by more than two to one, while slot 1 leans
    // low.
    EXPECT_GT(_Row(power, 0, 0), 2 * _Row(power, 0, 2));
    EXPECT_GT(_Row(power, 1, 2), _Row(power, 1, 0));
    // Inside on a right-handed batter: the first column.
    EXPECT_GT(cutter.s8PITCH_ZONE[3][0], cutter.s8PITCH_ZONE[5][0]);
    EXPECT_GT(MkAi_PitchProfile(MKAI_STYLE_SINKERBALL).s8GROUNDOUT[0],
              MkAi_PitchProfile(MKAI_STYLE_FLYBALL).s8GROUNDOUT[0]);
}

TEST(PitchProfileFileTest, GeneratedPitchersUseManyStylesAllInTheFile)
{
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    std::set<int> styles;
    int nPitchers = 0;
    for (const Stats_tDBForm& p : league.aPlayers)
    {
        // Runs before the position filter, so fielders need a profile index within the file as
        // well.
        ASSERT_GE(p.s8GEN_PITCHING_PROFILE, 0);
        ASSERT_LT(p.s8GEN_PITCHING_PROFILE, MKAI_STYLE_CNT);
        if (p.s8GEN_POSITION != 1)
        {
            continue;
        }
        ++nPitchers;
        styles.insert(p.s8GEN_PITCHING_PROFILE);
        // Role 'C' must use the closer style, except for pitchers whose knuckle figure is 20 or
        // more, who may have another.
        if (p.cPITCH_ROLE == 'C' && p.s8PITCH_KNUCKLE_LIKELYHOOD < 20)
        {
            EXPECT_EQ(p.s8GEN_PITCHING_PROFILE, MKAI_STYLE_CLOSER);
        }
    }
    // Guards the loop above: with few or no pitchers its checks would pass without proving much.
    EXPECT_GT(nPitchers, 500);
    EXPECT_GE(styles.size(), 9u);
}
}  // namespace
