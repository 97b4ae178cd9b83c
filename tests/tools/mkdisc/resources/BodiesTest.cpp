// The sample disc's body models: their sizes against the figures named in the generator, the
// skeleton they are bound to, every uniform piece present, and the renderer's limits.
#include "tools/mkdisc/resources/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "src/anim/PlayerSkeleton.h"

namespace
{

// The letters of the glyph atlas as the back of a uniform shows them: each capital read back
// from its cell at the accessory offset (3 x 5 dots) is its own shape, and the ones that are easy
// to draw wrong have theirs.
TEST(Bodies, TheNameAtlasSpellsEveryCapital)
{
    const MkAssets_tNativeTexture t = MkBody_NameNumTexture("namenum", 0x000000, 0xFFFFFF);
    ASSERT_EQ(t.iWidth, 128);
    auto ink = [&](double x, double y)
    { return t.aPixels[size_t(4 * (int(y) * t.iWidth + int(x)))] == 0; };
    const int kU[5] = {0, 24, 49, 74, 99}, kV[6] = {0, 31, 63, 95, 127, 159};
    std::set<std::string> seen;
    for (int i = 0; i < 26; ++i)
    {
        // Capital i is glyph 13 + i: five to a row of the atlas, a 24 x 31 cell of 256ths.
        const double x0 = kU[i % 5] * 128.0 / 255.0, y0 = kV[i / 5] * 128.0 / 255.0;
        const double w = 24.0 * 128.0 / 256.0, h = 31.0 * 128.0 / 256.0;
        std::string dots;
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx)
                dots += ink(x0 + w * (0.15 + 0.7 * (gx + 0.5) / 3),
                            y0 + h * (0.1 + 0.8 * (gy + 0.5) / 5))
                            ? '#'
                            : ' ';
        const char c = char('A' + i);
        EXPECT_TRUE(seen.insert(dots).second) << c << " looks like another letter";
        const char* want = c == 'E'   ? "####  ####  ###"
                           : c == 'F' ? "####  ## #  #  "
                           : c == 'M' ? "# ######## ## #"
                           : c == 'W' ? "# ## ## ##### #"
                           : c == 'S' ? " ###   #   ### "
                                      : nullptr;
        if (want != nullptr)
        {
            EXPECT_EQ(dots, want) << c;
        }
    }
}

TEST(Bodies, TriangleBudgetsOfTheModels)
{
    struct Case
    {
        MkBody_eModel model;
        int lo, hi;  // triangles drawn for a fielder (bodies) or in all (hands, bat)
    };
    const std::vector<int> fielder = MkBody_FielderPieces();
    for (const Case& c :
         {Case{MKBODY_PLAYER_D00, MKBODY_D00_TRIANGLES_MIN, MKBODY_D00_TRIANGLES_MAX},
          Case{MKBODY_PLAYER_D05, MKBODY_D05_TRIANGLES_MIN, MKBODY_D05_TRIANGLES_MAX},
          Case{MKBODY_PLAYER_D07, MKBODY_D07_TRIANGLES_MIN, MKBODY_D07_TRIANGLES_MAX}})
    {
        SCOPED_TRACE(c.model);
        const MkBody_tStats s = MkBody_Stats(c.model);
        int drawn = 0;
        for (int p : fielder)
            drawn += s.aiPieceTriangles[size_t(p)];
        EXPECT_GE(drawn, c.lo) << s.iTriangles;
        EXPECT_LE(drawn, c.hi);
        EXPECT_GE(s.iShadowTriangles, 200);
        EXPECT_LE(s.iShadowTriangles, 400);
        // Every piece but the bat (its own model) has a shape.
        for (int p = 0; p < MKBODY_PIECES; ++p)
            EXPECT_EQ(s.aiPieceTriangles[size_t(p)] > 0, p != 42) << p;
    }
    for (MkBody_eModel hand : {MKBODY_LEFTHAND, MKBODY_RIGHTHAND})
    {
        const MkBody_tStats s = MkBody_Stats(hand);
        // One hand as drawn: the bare hand's piece (68 or 100) and its fingers.
        const int bare = s.aiPieceTriangles[hand == MKBODY_LEFTHAND ? 68 : 100];
        EXPECT_GE(bare, MKBODY_HAND_TRIANGLES_MIN);
        EXPECT_LE(bare, MKBODY_HAND_TRIANGLES_MAX);
        EXPECT_GT(s.aiPieceTriangles[hand == MKBODY_LEFTHAND ? 69 : 101], 0);  // a mitt
    }
    EXPECT_GT(MkBody_Stats(MKBODY_BAT).aiPieceTriangles[42], 0);
    const MkBody_tStats ump = MkBody_Stats(MKBODY_UMPIRE);
    EXPECT_GE(ump.iTriangles, MKBODY_UMPIRE_TRIANGLES_MIN);
    EXPECT_LE(ump.iTriangles, MKBODY_UMPIRE_TRIANGLES_MAX);
    for (int p : {0, 1, 7, 8})
        EXPECT_GT(ump.aiPieceTriangles[size_t(p)], 0) << p;
}

TEST(Bodies, RestJointsStandTheAthleteOnTheGround)
{
    const auto joints = MkBody_RestJoints();
    // The feet's ground nodes on z = 0, the head node below the athlete's height by about half a
    // head, facing +x.
    EXPECT_NEAR(joints[PLAYERSKELETON_L_FOOT_LOC][14], 0.0f, 1e-4f);
    EXPECT_NEAR(joints[PLAYERSKELETON_R_FOOT_LOC][14], 0.0f, 1e-4f);
    const float head = joints[PLAYERSKELETON_HEAD][14];
    EXPECT_GT(head, MKBODY_HEIGHT_IN / 12.0 - 0.8);
    EXPECT_LT(head, MKBODY_HEIGHT_IN / 12.0 - 0.3);
    EXPECT_GT(joints[PLAYERSKELETON_L_TOE][12], joints[PLAYERSKELETON_L_FOOT][12]);
    // The left side on +y.
    EXPECT_GT(joints[PLAYERSKELETON_L_HUMERUS][13], 0.5f);
    EXPECT_LT(joints[PLAYERSKELETON_R_HUMERUS][13], -0.5f);
    // The body's 32 nodes.
    EXPECT_EQ(MkBody_aBodyJointMap[2], 1);
    EXPECT_EQ(MkBody_aBodyJointMap[21], 20);
    EXPECT_EQ(MkBody_aBodyJointMap[22], 36);
    EXPECT_EQ(MkBody_aBodyJointMap[31], 60);
}

}  // namespace
