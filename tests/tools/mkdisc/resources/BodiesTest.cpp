// The sample disc's body models: their sizes against the figures named in the generator, the
// skeleton they are bound to, every uniform piece present, and the renderer's limits.
#include "tools/mkdisc/resources/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/anim/PlayerSkeleton.h"

namespace
{

TEST(Bodies, TriangleBudgetsOfTheModels)
{
    struct Case
    {
        MkBody_eModel model;
        int lo, hi;  // triangles drawn for a fielder (bodies) or in all (hands, bat)
    };
    const std::vector<int> fielder = MkBody_FielderPieces();
    for (const Case& c : {Case{MKBODY_PLAYER_D00, 2500, 3500}, Case{MKBODY_PLAYER_D05, 800, 1300},
                          Case{MKBODY_PLAYER_D07, 300, 550}})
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
        EXPECT_GE(bare, 200);
        EXPECT_LE(bare, 400);
        EXPECT_GT(s.aiPieceTriangles[hand == MKBODY_LEFTHAND ? 69 : 101], 0);  // a mitt
    }
    EXPECT_GT(MkBody_Stats(MKBODY_BAT).aiPieceTriangles[42], 0);
    const MkBody_tStats ump = MkBody_Stats(MKBODY_UMPIRE);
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
