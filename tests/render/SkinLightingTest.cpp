// Skin lighting parameters, the renderer's lighting table and the skin matrix library.
#include "src/render/SkinGenericVector.h"
#include "src/render/SkinLighting.h"

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Gives each case the library's own defaults, so that a case changes just the fields it tests
// before handing the struct to RpSkinSetLightingParams.
RpSkinLightingParams Defaults()
{
    RpSkinLightingParams p;
    RpSkinInitLightingParamsStruct(&p);
    return p;
}

TEST(SkinLighting, DefaultsAndTheLightingTable)
{
    const RpSkinLightingParams d = Defaults();
    EXPECT_EQ(d.inf_dir.y, -1.0f);
    // Negative zero compares equal to 0.0f, so EXPECT_EQ could not tell the two apart; the sign
    // bit can.
    EXPECT_TRUE(std::signbit(d.inf_dir.z));
    EXPECT_EQ(d.inf_diffuse_color.alpha, 255.0f);
    EXPECT_EQ(d.inf_bump_specular_power, 31u);
    EXPECT_EQ(d.inf_flat_specular_power, 31u);
    EXPECT_EQ(d.hemi_axis.y, 1.0f);
    EXPECT_EQ(d.self_shadow_ambient, 0.34f);
    EXPECT_EQ(d.skin_sat_fact, 0.24f);
    EXPECT_EQ(d.fill_dir.y, -1.0f);

    // Cases run in order: each starts from the lighting the one before left.
    struct Case
    {
        const char* what;
        // Plain function pointers, so the lambdas capture nothing: set and check share state only
        // through the installed parameters and the globals colourData, gDiffAxis and gHemiAxis.
        void (*set)();
        void (*check)();
    };
    const Case cases[] = {
        {"255 becomes 127.5; sky, ground and directional spread over the rows",
         []
         {
             RpSkinLightingParams p = Defaults();
             p.hemi_top_color = {255, 200, 100, 255};
             p.hemi_bottom_color = {55, 0, 20, 255};
             p.inf_diffuse_color = {255, 128, 2, 255};
             RpSkinSetLightingParams(&p);
         },
         []
         {
             // h = (S - G) / 2 and b = (S + G) / 2 on the halved colours.
             EXPECT_EQ(colourData[0][0], 50.0f);
             // Red halves to S = 127.5 and G = 27.5, giving h = 50 and b = 77.5. Row 0 holds the
             // h, b pairs of red and then green, row 1 starts with the blue pair (S = 50, G = 10:
             // 20 and 30), and row 2 holds the halved directional colour.
             EXPECT_EQ(colourData[0][1], 77.5f);
             EXPECT_EQ(colourData[0][2], 50.0f);
             EXPECT_EQ(colourData[0][3], 50.0f);
             EXPECT_EQ(colourData[1][0], 20.0f);
             EXPECT_EQ(colourData[1][1], 30.0f);
             EXPECT_EQ(colourData[2][0], 127.5f);
             EXPECT_EQ(colourData[2][1], 64.0f);
             EXPECT_EQ(colourData[2][2], 1.0f);
             EXPECT_EQ(gDiffAxis[1], 1.0f);  // the negated direction
             EXPECT_EQ(gHemiAxis[1], 1.0f);
         }},
        {"null installs the defaults: colour entries 0, depth entries untouched",
         []
         {
             // Marker values go into the two depth entries first, so that the check can tell
             // entries left alone from entries rewritten with zero.
             colourData[1][2] = 4096.0f;
             colourData[1][3] = 6.0f;
             RpSkinSetLightingParams(nullptr);
         },
         []
         {
             for (int r = 0; r < 3; ++r)
             {
                 for (int c = 0; c < (r == 2 ? 3 : 4); ++c)
                 {
                     const bool bDepth = r == 1 && c >= 2;
                     EXPECT_TRUE(bDepth || colourData[r][c] == 0.0f) << r << "," << c;
                 }
             }
             EXPECT_EQ(colourData[1][2], 4096.0f);
             EXPECT_EQ(colourData[1][3], 6.0f);
             RpSkinLightingParams got;
             RpSkinGetLightingParams(&got);
             EXPECT_EQ(got.inf_flat_specular_power, 31u);
             EXPECT_EQ(gDiffAxis[1], 1.0f);
         }},
        {"zero inf_dir stays zero",
         []
         {
             RpSkinLightingParams p = Defaults();
             // A zero vector has no length to divide by, so it must bypass the normalising step.
             // Negating it may give -0.0, which still compares equal to 0.0f.
             p.inf_dir = {0, 0, 0};
             RpSkinSetLightingParams(&p);
         },
         []
         {
             EXPECT_EQ(gDiffAxis[0], 0.0f);
             EXPECT_EQ(gDiffAxis[1], 0.0f);
             EXPECT_EQ(gDiffAxis[2], 0.0f);
         }},
        // The rule tests the squared length: 1.005 squared (1.010025) is outside 1.01.
        {"squared length 1.005 is used unscaled, length 2 is normalised, fill_dir kept",
         []
         {
             RpSkinLightingParams p = Defaults();
             // 1.0025 squared is 1.00500625, inside the limit, so the value survives unscaled. (0,
             // 0, 2) has squared length 4 and comes out as (0, 0, 1). fill_dir has length 5 and is
             // left as given.
             p.inf_dir = {1.0025f, 0, 0};
             p.hemi_axis = {0, 0, 2};
             p.fill_dir = {3, 4, 0};
             RpSkinSetLightingParams(&p);
         },
         []
         {
             EXPECT_EQ(gDiffAxis[0], -1.0025f);
             EXPECT_EQ(gHemiAxis[2], 1.0f);
             RpSkinLightingParams got;
             RpSkinGetLightingParams(&got);
             // The getter returns the directions as stored after the normalising rule, with
             // inf_dir in its original sign; the negation shows only in gDiffAxis.
             EXPECT_EQ(got.inf_dir.x, 1.0025f);
             EXPECT_EQ(got.hemi_axis.z, 1.0f);
             EXPECT_EQ(got.fill_dir.x, 3.0f);
             EXPECT_EQ(got.fill_dir.y, 4.0f);
             RpSkinGetLightingParams(nullptr);  // does nothing
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.set();
        c.check();
    }

    // light_LightInit adds the ambient colour to the base.
    const RwRGBAReal sky = RwRGBARealInit(10, 20, 30, 0), ground = RwRGBARealInit(2, 4, 6, 0),
                     amb = RwRGBARealInit(1, 1, 1, 0), diff = RwRGBARealInit(7, 8, 9, 0);
    // This entry point takes its colours as they are, without halving: the red base is (10 + 2) /
    // 2 + 1 = 7 and the blue base (30 + 6) / 2 + 1 = 19. The direction is still negated.
    const RwV3d axis = {0, 1, 0}, dir = {0, 0, -1};
    light_LightInit(&sky, &ground, &amb, &axis, &diff, &dir);
    EXPECT_EQ(colourData[0][1], 7.0f);
    EXPECT_EQ(colourData[1][1], 19.0f);
    EXPECT_EQ(gDiffAxis[2], 1.0f);
}

// Reads the list row by row. It must hold 16 values, since the iterator is advanced without
// comparing it with the end.
GenericMatrix44 M(std::initializer_list<float> v)
{
    GenericMatrix44 m;
    auto it = v.begin();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = *it++;
    return m;
}

TEST(SkinGenericVector, ProductsMatchHandWorkedValues)
{
    const GenericMatrix44 a = M({1, 2, 0, 0, 0, 1, 0, 3, 0, 0, 2, 0, 0, 0, 0, 1});
    const GenericMatrix44 b = M({1, 0, 0, 5, 0, 2, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1});
    GenericMatrix44 c;
    GenericMatrix44_Multiply(&c, &a, &b);
    // Row 0 of a times b: (1, 4, 0, 5); row 1: (0, 2, 0, 3); row 2: (2, 0, 2, 0).
    const float want[4][4] = {{1, 4, 0, 5}, {0, 2, 0, 3}, {2, 0, 2, 0}, {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(c.m[r][k], want[r][k]) << r << "," << k;
    GenericMatrix44_Multiply(&c, &c, &c);  // in place
    EXPECT_EQ(c.m[0][1], 12.0f);           // 1*4 + 4*2

    const GenericVector4 p = {{1, 2, 3, 1}};
    GenericVector4 q;
    // Computes a times the column vector p. Translation sits in column 3 and is picked up by w =
    // 1, so y is 1*2 + 3*1 = 5, while x is 1*1 + 2*2 = 5.
    GenericMatrix44_TransformTransposed(&q, &a, &p);
    EXPECT_EQ(q.v[0], 5.0f);
    EXPECT_EQ(q.v[1], 5.0f);
    EXPECT_EQ(q.v[2], 6.0f);
    EXPECT_EQ(q.v[3], 1.0f);
    EXPECT_EQ(GenericMatrix44_GetRow(&a, 1).v[3], 3.0f);
    GenericMatrix44 id;
    GenericMatrix44_Identity(&id);
    EXPECT_EQ(id.m[2][2], 1.0f);
    EXPECT_EQ(id.m[2][3], 0.0f);

    // Row-vector product: A turns x into y (90 degrees about z) at (1, 0, 0); B scales by 2 and
    // moves by (0, 0, 10). C.right = 2 y, C.pos = (2, 0, 10).
    RwMatrix A = {}, B = {};
    A.right = {0, 1, 0};
    A.up = {-1, 0, 0};
    A.at = {0, 0, 1};
    A.pos = {1, 0, 0};
    B.right = {2, 0, 0};
    B.up = {0, 2, 0};
    B.at = {0, 0, 2};
    B.pos = {0, 0, 10};
    _rpGenericMatrixTransposed t;
    // The order of the operands shows in pos: A then B gives x = 1*2 + 0 = 2, while B then A would
    // give x = 1.
    _rpGenericMatrixMultiplyTranspose(&t, &A, &B);
    EXPECT_EQ(t.right_x, 0.0f);
    EXPECT_EQ(t.right_y, 2.0f);
    EXPECT_EQ(t.up_x, -2.0f);
    EXPECT_EQ(t.at_z, 2.0f);
    EXPECT_EQ(t.pos_x, 2.0f);
    EXPECT_EQ(t.pos_z, 10.0f);
    EXPECT_EQ(t.pad4, 1.0f);

    // The atomic's frame as a column-vector matrix.
    RwFrame* f = RwFrameCreate();
    RpAtomic* atomic = RpAtomicCreate();
    RpAtomicSetFrame(atomic, f);
    const RwV3d move = {4, 5, 6};
    // Replace discards whatever the frame held, leaving a pure translation; the checks then expect
    // it in column 3, with ones on the diagonal.
    RwFrameTranslate(f, &move, rwCOMBINEREPLACE);
    const GenericMatrix44 w = GenericMatrix44_ModelToWorldTransposed(atomic);
    EXPECT_EQ(w.m[0][3], 4.0f);
    EXPECT_EQ(w.m[2][3], 6.0f);
    EXPECT_EQ(w.m[1][1], 1.0f);
    EXPECT_EQ(w.m[3][3], 1.0f);
    RpAtomicDestroy(atomic);
    RwFrameDestroy(f);
}

}  // namespace
