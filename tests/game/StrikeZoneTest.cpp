// Strike-zone units, cursor and target conversions, the three grids and the pitch-path record.

#include <cmath>

#include "src/game/StrikeZone.h"
#include "tests/game/GameTestKit.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// Plays the game up to the signals so that a batter with a strike zone exists, because the
// conversions read the zone from him. The assertions end a test early if he is absent, and the
// tests can then use his pointer directly.
class StrikeZoneTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // A batter in role 9 with the default zone.
        ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));
        ASSERT_NE(Player_applayer[PLAYER_ROLE_BATTER], nullptr);
    }
};

// In zone units the middle is 0 and the edges are -1 and 1, both across and in height. The test
// goes from field to zone units, then out to a target and back.
TEST_F(StrikeZoneTest, FieldPointsAndTargetsConvertBothWays)
{
    float fAcross, fHeight;
    // The top of the zone straight over the plate's middle line (x = y).
    Vector3_tVector top = {0.3f, 0.3f, PITCHER_ZONE_TOP_DEFAULT};
    Pitcher_ConvertToLeftRightUpDown(&top, &fAcross, &fHeight);
    EXPECT_FLOAT_EQ(fAcross, 0.0f);
    EXPECT_FLOAT_EQ(fHeight, 1.0f);
    // One half plate width toward first base, at the bottom.
    Vector3_tVector edge = {0.5f + 0.7083333f / (2 * 0.7071f), 0.5f - 0.7083333f / (2 * 0.7071f),
                            1.833f};
    // The 0.5 on both axes cancels in x - y, leaving 0.7083333 / 0.7071, which the conversion
    // scales to 1.
    Pitcher_ConvertToLeftRightUpDown(&edge, &fAcross, &fHeight);
    EXPECT_NEAR(fAcross, 1.0f, 1e-5f);
    EXPECT_NEAR(fHeight, -1.0f, 1e-5f);

    Vector3_tVector target;
    Pitcher_ConvertStrikeZoneToTarget(0.5f, -0.25f, 0.625f, &target);
    Pitcher_ConvertToLeftRightUpDown(&target, &fAcross, &fHeight);
    EXPECT_NEAR(fAcross, 0.5f, 1e-4f);
    EXPECT_NEAR(fHeight, -0.25f, 1e-4f);
    // The third argument fixes the target's depth: x + y is twice 0.625, whatever the position
    // across.
    EXPECT_NEAR(target.fX + target.fY, 2 * 0.625f, 1e-5f);

    const Vector2_structVector cursor = {0.25f, -0.5f}, origin = {0.25f, 0.0f};
    Pitcher_ConvertCursorToStrikeZone(&cursor, &origin, 0.7083333f, (3.917f - 1.833f) / 2, &fAcross,
                                      &fHeight);
    EXPECT_NEAR(fAcross, 1.0f, 1e-5f);   // (0.25 + 0.25) x (1 + 1)
    EXPECT_NEAR(fHeight, -1.0f, 1e-5f);  // -0.5 x (1 + 1)
}

// Every call here lacks something to divide by or to read from: a zone without height, a half
// width of zero, or no batter at all.
TEST_F(StrikeZoneTest, NoBatterOrNoZoneGivesZeroNotInfinity)
{
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // Starting from 9 shows that the zeros below were really written.
    float fAcross = 9.0f, fHeight = 9.0f;
    const Vector3_tVector point = {2.0f, 1.0f, 3.0f};
    const Vector2_structVector cursor = {0.5f, 0.5f}, origin = {0.0f, 0.0f};

    pbatter->pbatter->fStrikeZoneTop = pbatter->pbatter->fStrikeZoneBottom =
        2.5f;  // a zone with no height
    Pitcher_ConvertToLeftRightUpDown(&point, &fAcross, &fHeight);
    EXPECT_TRUE(std::isfinite(fAcross));
    EXPECT_EQ(fHeight, 0.0f);
    Pitcher_ConvertCursorToStrikeZone(&cursor, &origin, 0.0f, 1.0f, &fAcross, &fHeight);
    EXPECT_TRUE(std::isfinite(fHeight));

    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    Pitcher_ConvertToLeftRightUpDown(&point, &fAcross, &fHeight);
    EXPECT_EQ(fAcross, 0.0f);
    EXPECT_EQ(fHeight, 0.0f);
    // Without a batter the point counts as the middle of the zone.
    EXPECT_EQ(Pitcher_ConvertToPitchLocation(&point), GEvt_kPitchLoc13S);
    // Put back so that teardown finds the role table as SetUp left it.
    Player_applayer[PLAYER_ROLE_BATTER] = pbatter;
}

// All three grids number their cells by row from the top left. The point 0.65, 0.65 is cell 1 x 5
// + 3 = 8 in the coarse grid, 3 x 9 + 5 = 32 in the fine one and 0 x 5 + 4 = 4 in the grid that
// divides the zone itself. That last grid gives -1 for a point outside the zone.
TEST_F(StrikeZoneTest, GridsPlaceZonePointsInTheirCells)
{
    struct Case
    {
        float fAcross, fHeight;
        int iCell5, iCell9, iStrike;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 12, 40, 12},
        {0.0f, 1.0f, 7, 31, 2},  // the top edge: row 1 of the grid, row 0 of the zone
        {0.0f, 1.01f, 2, 22, -1},
        {-1.5f, 1.5f, 0, 10, -1},   // 1.5 high is in row 1 of the fine grid
        {0.0f, -1.5f, 22, 58, -1},  // 1.5 low shares row 6 with 1.2 low
        {0.0f, -1.2f, 22, 58, -1},
        {0.0f, -2.5f, 22, 76, -1},
        {1.5f, 0.0f, 14, 42, -1},  // 1.5 across shares column 6 with 1.2
        {1.2f, 0.0f, 14, 42, -1},
        {2.5f, 0.0f, 14, 44, -1},
        {-0.9f, -0.9f, 16, 48, 20},
        {0.65f, 0.65f, 8, 32, 4},
        {-0.333f, 0.333f, 12, 40, 6},  // on a boundary: the inner side
    };
    for (const Case& c : cases)
    {
        const Vector2_structVector zone = {c.fAcross, c.fHeight};
        EXPECT_EQ(Pitcher_ConvertToPitchLocation2D(&zone), c.iCell5)
            << c.fAcross << ", " << c.fHeight;
        EXPECT_EQ(Pitcher_ConvertToPitchLocation2(&zone, 0), c.iCell9)
            << c.fAcross << ", " << c.fHeight;
        EXPECT_EQ(Pitcher_ConvertDiscreetStrikeLocation(&zone), c.iStrike)
            << c.fAcross << ", " << c.fHeight;
    }
    // Batter-relative columns are mirrored for a left-handed batter only.
    const Vector2_structVector inside = {-1.5f, 0.0f};
    // Row 4 starts at cell 36, so column 1 is 37. For a left-handed batter the column becomes 8 -
    // 1 = 7, but only when the second argument asks for batter-relative cells.
    EXPECT_EQ(Pitcher_ConvertToPitchLocation2(&inside, 1), 37);
    Player_applayer[PLAYER_ROLE_BATTER]->pbatter->boolLeftHanded = 1;
    EXPECT_EQ(Pitcher_ConvertToPitchLocation2(&inside, 1), 36 + 7);
    EXPECT_EQ(Pitcher_ConvertToPitchLocation2(&inside, 0), 37);
    // Comparisons with NaN are false, so plain range tests could let it through to some cell; it
    // has to end as the null location.
    const Vector2_structVector nan = {std::nanf(""), 0.0f};
    EXPECT_EQ(Pitcher_ConvertDiscreetStrikeLocation(&nan), GEvt_kStrikeLocNull);
}

// The two limits act differently: positions past the sixtieth are dropped, while pitches past the
// twelfth reuse the last record.
TEST_F(StrikeZoneTest, PitchPathsKeepTwelvePitchesOfSixtyPositions)
{
    Pitcher_tPitchSequence& seq = Game_game.pitchsequence;
    Pitcher_InitPitchSequence(&seq);
    Vector3_tVector ball = {1.0f, 2.0f, 3.0f};
    // Without a started path there is no record to write to, so the call must return before it
    // indexes the array.
    Pitcher_RecordPitchPathPosition(&seq, &ball);  // before any pitch: nothing
    EXPECT_EQ(seq.iPitches, 0);
    for (int iPitch = 0; iPitch < 13; ++iPitch)
    {
        Pitcher_StartPitchPath(&seq);
        for (int i = 0; i < 70; ++i)
        {
            // The x value names both pitch and position: 1259 is position 59 of pitch 12, counted
            // from zero.
            ball.fX = static_cast<float>(100 * iPitch + i);
            Pitcher_RecordPitchPathPosition(&seq, &ball);
        }
    }
    EXPECT_EQ(seq.iPitches, 12);
    EXPECT_EQ(seq.apitchrecord[11].iPositions, 60);
    EXPECT_EQ(seq.apitchrecord[11].avectorPosition[0].fX, 1200.0f);  // the thirteenth overwrote it
    EXPECT_EQ(seq.apitchrecord[11].avectorPosition[59].fX, 1259.0f);
    // Record 10 still holds its own pitch, so the reuse is confined to the last slot.
    EXPECT_EQ(seq.apitchrecord[10].avectorPosition[0].fX, 1000.0f);
    Pitcher_InitPitchSequence(&seq);
    EXPECT_EQ(seq.iPitches, 0);
    // The reset also clears the position counts inside the records, not just the number of
    // pitches.
    EXPECT_EQ(seq.apitchrecord[11].iPositions, 0);
}
}  // namespace
