// Stadium lights and skin lighting: the game's world lights by condition, the skin lighting they
// hand over, the loading screen's lights and the one-vector basis.
#include "src/render/Lights.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "src/core/main/Main.h"
#include "src/game/Game.h"
#include "src/render/RenderGame.h"
#include "tests/render/KitSetup.h"

namespace
{

// Call-back for RpWorldForAllLights, with data pointing at the int to raise. Returning the light
// keeps the walk going; a null return would end it early.
RpLight* CountLight(RpLight* light, void* data)
{
    ++*static_cast<int*>(data);
    return light;
}

// Gives each test an empty main world and cleared day and night records, which are globals and
// would otherwise carry one test's edits into the next.
class Lights : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kitsetup::Reset(0);
        const RwBBox box = {{1000, 1000, 1000}, {-1000, -1000, -1000}};
        Mn_object.pRpWorldMain = RpWorldCreate(&box);
        LightParamsDay.clear();
        LightParamsNight.clear();
    }
    void TearDown() override
    {
        // Both closes run whatever the test opened, so they have to accept lights that were never
        // opened or are already closed. They come before the world is destroyed, while the lights
        // can still be taken out of it.
        Ren_LightsClose();
        Ren_LoadScreenLightsClose();
        RpWorldDestroy(Mn_object.pRpWorldMain);
        Mn_object.pRpWorldMain = nullptr;
        // The skin lighting is not part of the world, so destroying the world does not undo what a
        // test handed over.
        RpSkinSetLightingParams(nullptr);
    }
    static int WorldLights()
    {
        int n = 0;
        RpWorldForAllLights(Mn_GetWorldMain(), CountLight, &n);
        return n;
    }
    // Opens the lights for a game whose settings are zero but for the condition: the tests use 0
    // for day, 1 for night and 2 for a condition without lights.
    static void Open(int condition)
    {
        Game_tSettings settings{};
        settings.iCondition = condition;
        Ren_LightsOpen(&settings);
    }
};

void ExpectV(const RwV3d& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

// Only at is given, and right and up follow from it. In each row up is the cross product of at and
// right: (0.6, 0, 0.8) with (0, 1, 0) gives (-0.8, 0, 0.6).
TEST(LightsBasis, RightComesFromTheAxisAlongWhichAtIsSmallest)
{
    const struct
    {
        RwV3d at, right, up;
    } cases[] = {
        // Ties never pick x or y: straight down takes z.
        {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  // along z itself: x completes it
        {{0.6f, 0.0f, 0.8f}, {0, 1, 0}, {-0.8f, 0, 0.6f}},
        {{0.0f, 0.6f, 0.8f}, {1, 0, 0}, {0, 0.8f, -0.6f}},
    };
    for (const auto& c : cases)
    {
        // Packs the direction into one number to tell the rows apart in a failure message: (0.6,
        // 0, 0.8) shows as 60.8.
        SCOPED_TRACE(c.at.x * 100 + c.at.y * 10 + c.at.z);
        RwMatrix m;
        RwMatrixSetIdentity(&m);
        // A position other than zero shows that building the basis leaves the translation alone.
        m.pos = {1, 2, 3};
        RwMatrixCreateBasis(&m, &c.at);
        ExpectV(m.right, c.right.x, c.right.y, c.right.z);
        ExpectV(m.up, c.up.x, c.up.y, c.up.z);
        ExpectV(m.at, c.at.x, c.at.y, c.at.z);
        ExpectV(m.pos, 1, 2, 3);
    }
    // A zero vector leaves the matrix as it is.
    RwMatrix m;
    RwMatrixSetIdentity(&m);
    const RwV3d zero = {0, 0, 0};
    RwMatrixCreateBasis(&m, &zero);
    ExpectV(m.at, 0, 0, 1);
}

TEST_F(Lights, DayLightsTheWorldAndTheSkinFromItsRecordButNotItsFill)
{
    LightParamsDay.inf_diffuse_color = {255, 127.5f, 0, 255};
    LightParamsDay.hemi_top_color = {200, 100, 50, 255};
    LightParamsDay.fill_dir = {1, 0, 0};
    // The fill values differ from the ones expected below, so a fill that leaked into the skin
    // lighting would show.
    LightParamsDay.fill_diffuse_color = {99, 99, 99, 255};
    Open(0);
    ASSERT_NE(Ren_pRpLightAmbient, nullptr);
    ASSERT_NE(Ren_pRpLightDirectionalA, nullptr);
    ASSERT_NE(Ren_pRpLightDirectionalB, nullptr);
    ASSERT_NE(Ren_pRpLightGroundReflection, nullptr);
    EXPECT_EQ(WorldLights(), 4);
    EXPECT_FLOAT_EQ(RpLightGetColor(Ren_pRpLightAmbient)->red, 0.3f);
    EXPECT_FLOAT_EQ(RpLightGetColor(Ren_pRpLightDirectionalA)->green, 0.5f);
    EXPECT_FLOAT_EQ(RpLightGetColor(Ren_pRpLightDirectionalB)->blue, 0.88f);
    EXPECT_FLOAT_EQ(RpLightGetColor(Ren_pRpLightGroundReflection)->red, 0.45f);
    // The main light shines along inf_dir; the ground light straight up (-90 degrees about x).
    const RwMatrix* main = RwFrameGetLTM(RpLightGetFrame(Ren_pRpLightDirectionalA));
    ExpectV(main->at, 0.422362f, -0.875212f, -0.23457f);
    const RwMatrix* ground = RwFrameGetLTM(RpLightGetFrame(Ren_pRpLightGroundReflection));
    ExpectV(ground->at, 0, 1, 0);
    RpSkinLightingParams got;
    RpSkinGetLightingParams(&got);
    // Skin colours are handed over on the record's 0 to 255 scale, while the world lights above
    // use 0 to 1.
    EXPECT_FLOAT_EQ(got.hemi_top_color.red, 200.0f);
    EXPECT_FLOAT_EQ(got.inf_diffuse_color.green, 127.5f);
    ExpectV(got.fill_dir, 0, -1, 0);
    EXPECT_FLOAT_EQ(got.fill_diffuse_color.red, 0.0f);
}

TEST_F(Lights, ANightGameAfterADayGameRebuildsEveryLight)
{
    Open(0);
    // There is no close in between: four lights instead of eight show that the second opening
    // replaced the first set.
    Open(1);
    EXPECT_EQ(WorldLights(), 4);
    EXPECT_FLOAT_EQ(RpLightGetColor(Ren_pRpLightAmbient)->red, 0.35f);
    EXPECT_FLOAT_EQ(RpLightGetColor(Ren_pRpLightDirectionalB)->blue, 0.4f);
    EXPECT_FLOAT_EQ(RpLightGetColor(Ren_pRpLightGroundReflection)->red, 0.1f);
    Ren_LightsClose();
    EXPECT_EQ(WorldLights(), 0);
    EXPECT_EQ(Ren_pRpLightDirectionalA, nullptr);
    Ren_LightsClose();  // closing again does no harm
}

TEST_F(Lights, OtherConditionsMakeNoLightsAndKeepTheSkinLighting)
{
    RpSkinLightingParams before;
    RpSkinGetLightingParams(&before);
    // Changed after the snapshot, so if the record were handed over the red would become 200 and
    // differ from before.
    LightParamsDay.hemi_top_color = {200, 100, 50, 255};
    Open(2);
    EXPECT_EQ(WorldLights(), 0);
    EXPECT_EQ(Ren_pRpLightAmbient, nullptr);
    RpSkinLightingParams after;
    RpSkinGetLightingParams(&after);
    EXPECT_EQ(after.hemi_top_color.red, before.hemi_top_color.red);
    // Ren_LightsSet takes 100 and 110 only.
    Ren_LightsSet(0);
    RpSkinGetLightingParams(&after);
    EXPECT_EQ(after.hemi_top_color.red, before.hemi_top_color.red);
    Ren_LightsSet(100);
    RpSkinGetLightingParams(&after);
    EXPECT_EQ(after.hemi_top_color.red, 200.0f);
}

TEST_F(Lights, ZeroDirectionsKeepTheDefaults)
{
    // A zero vector has no length to divide by, so normalising it would give NaN; the defaults
    // must stand instead.
    LightParamsNight.inf_dir = {0, 0, 0};
    LightParamsNight.hemi_axis = {0, 0, 0};
    Open(1);
    RpSkinLightingParams got;
    RpSkinGetLightingParams(&got);
    EXPECT_FALSE(std::isnan(got.inf_dir.x));
    ExpectV(got.inf_dir, 0, -1, 0);
    ExpectV(got.hemi_axis, 0, 1, 0);
}

TEST_F(Lights, LoadingScreenLightsTheSkinFromItsFirstLight)
{
    Ren_LoadScreenLightsOpen();
    EXPECT_EQ(WorldLights(), 3);
    ASSERT_NE(Ren_pRpLoadScreenLightDirectional[0], nullptr);
    const RwMatrix* m = RwFrameGetLTM(RpLightGetFrame(Ren_pRpLoadScreenLightDirectional[0]));
    RpSkinLightingParams got;
    RpSkinGetLightingParams(&got);
    // Compared with the first light's own matrix instead of fixed numbers, so the test holds if
    // that light is turned.
    ExpectV(got.inf_dir, m->at.x, m->at.y, m->at.z);
    EXPECT_FLOAT_EQ(RpLightGetColor(Ren_pRpLoadScreenLightDirectional[1])->green, 0.6f);
    Ren_LoadScreenLightsClose();
    EXPECT_EQ(WorldLights(), 0);
}

}  // namespace
