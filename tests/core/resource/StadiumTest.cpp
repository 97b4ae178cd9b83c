/*
 * Checks the readers of park data on text held in memory, then loads parks from the test disc's
 * archives and takes them down again. The StadiumText cases call the number, light and object
 * readers directly on the fixture's fresh resource manager. The StadiumLoad cases poll a load
 * until it returns zero, look at what it left in the manager and the emitters, and release it. The
 * object definitions in kIni serve both halves, since StadiumTest_Ini hands the same text out as
 * bytes, so a change to them shifts the expected counts in both. The random seed override is
 * global, and the tests that set it switch it off at their end.
 */
#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RtAnim.h"
#include "src/core/file/INIFileDir.h"
#include "src/core/main/Rand.h"
#include "src/core/util/INIFile.h"
#include "src/render/BGEmitter.h"
#include "src/render/PMEmitter.h"
#include "src/render/DynamicObjects.h"
#include "src/render/Lights.h"
#include "tests/core/resource/ResourceFixture.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "tools/mkdisc/resources/Stadium.h"

namespace
{

tINIFile* Ini(const std::string& sText)
{
    return INIFile_OpenFileFromBuffer("test.ini", sText.data(), int(sText.size()));
}

// A subclass is a gtest suite of its own, so the disc is built and dropped once for these tests
// and once more for StadiumLoad.
class StadiumText : public ResourceFixture
{
};

TEST_F(StadiumText, NumberReadersSkipSeparatorsAndGiveBackWhatEndsANumber)
{
    // Both readers advance the pointer and lower the count they are given, so successive calls
    // walk one buffer. The text has 11 characters: reading 12 uses two and leaves the pointer on
    // the comma, which the float reader then skips as a separator.
    std::string s = "12,-5.5,.25";
    char* p = s.data();
    int n = int(s.size());
    EXPECT_EQ(ClResource::intFromAsciiStream(p, n), 12);
    EXPECT_EQ(*p, ',') << "the comma that ended 12 is given back";
    EXPECT_FLOAT_EQ(ClResource::floatFromAsciiStream(p, n), -5.5f);
    EXPECT_FLOAT_EQ(ClResource::floatFromAsciiStream(p, n), 0.25f);
    EXPECT_EQ(n, 0);

    // The int reader needs a character after the number. In " \t-42 x" the space ends -42 and is
    // given back, leaving 2 characters; "7" has nothing after it, so the answer is 0 and the digit
    // stays unread. Text that is no number, as in "x5", is not consumed either.
    const struct
    {
        const char* pszText;
        int iInt;
        int iLeft;  // characters left after the int reader
    } ints[] = {
        {" \t-42 x", -42, 2}, {"7", 0, 1}, {"x5", 0, 2}, {"", 0, 0}, {",,, 3 ", 3, 1},
    };
    for (const auto& c : ints)
    {
        SCOPED_TRACE(c.pszText);
        std::string t = c.pszText;
        char* q = t.data();
        int m = int(t.size());
        EXPECT_EQ(ClResource::intFromAsciiStream(q, m), c.iInt);
        EXPECT_EQ(m, c.iLeft);
    }
    std::string f = "  9";
    char* q = f.data();
    int m = 3;
    EXPECT_FLOAT_EQ(ClResource::floatFromAsciiStream(q, m), 9.0f) << "a float may end the data";
}

TEST_F(StadiumText, NightLightsAreTakenWholeOrNotAtAll)
{
    std::string good = MkRes_NightLightText(0);
    const MkAssets_tParkLamps lamps = MkAssets_ParkLamps(0);
    const std::vector<MkAssets_tTower> towers = MkAssets_ParkTowers(0);
    ASSERT_FALSE(towers.empty()) << "the first park is open and lit from towers";
    res->parseLightData(good.data(), int(good.size()));
    ASSERT_EQ(res->mLightLocationsValid, 1);
    EXPECT_EQ(res->mNumberMainNightLights, int(towers.size()));
    EXPECT_EQ(res->mNumberMinorNightLights, int(lamps.aMinor.size()));
    EXPECT_EQ(res->mNumberNightFlareLocs, int(towers.size()));
    // The main lights and the flares are the banks on the park model's towers; the small lamps
    // hang on the same towers or on the roof over the stands, none in the open sky.
    auto onTower = [&](const Vector3_tVector& p, float reach)
    {
        // A point is on a tower when it lies within reach of it in X and Y and its height is
        // between the tower's fZ and one lamp bank above that.
        for (const MkAssets_tTower& t : towers)
            if (std::hypot(p.fX - t.fX, p.fY - t.fY) <= reach && p.fZ >= t.fZ &&
                p.fZ <= t.fZ + MkAssets_kLampBankHeight)
                return true;
        return false;
    };
    for (int i = 0; i < res->mNumberMainNightLights; ++i)
    {
        EXPECT_TRUE(onTower(res->mMajorNight[i], 3.0f)) << i;
        EXPECT_TRUE(onTower(res->mNightLoc[i], 3.0f)) << i;
    }
    const bool bCanopy = MkGame_ParkStyle(0).bCanopy;
    for (int i = 0; i < res->mNumberMinorNightLights; ++i)
        EXPECT_TRUE(onTower(res->mMinorNight[i], MkAssets_kLampBankHalf + 1.0f) ||
                    (bCanopy && res->mMinorNight[i].fZ > 30.0f))
            << i;

    // "2 1 2 3 4 5" promises two lights, which need six numbers, and has five. "1 1 2 3 1 4 5 6"
    // holds one light at (1, 2, 3) and one at (4, 5, 6), then ends where the third count belongs.
    const char* apszBad[] = {
        "129 0 0 0",        // a count above 128
        "-1 0 0 0",         // below 0
        "2 1 2 3 4 5",      // runs out in the first table
        "1 1 2 3 1 4 5 6",  // no third count
        "",
    };
    for (const char* pszBad : apszBad)
    {
        SCOPED_TRACE(pszBad);
        std::string t = pszBad;
        // The good parse left the flag at 1, so it is cleared by hand before every bad text; the
        // counts and tables keep the good values, against which a partial write would show.
        res->mLightLocationsValid = 0;
        res->parseLightData(t.data(), int(t.size()));
        EXPECT_EQ(res->mLightLocationsValid, 0);
        EXPECT_EQ(res->mNumberMainNightLights, int(towers.size()))
            << "the tables stay as they were";
        // Entry 1 is the telling one: a parser that stored while reading "2 1 2 3 4 5" would have
        // put 4 here. The tolerance allows for the value having passed through text.
        EXPECT_NEAR(res->mMajorNight[1].fX, lamps.aMajor[1].x, 0.05f);
    }
}

TEST_F(StadiumText, LightingKeysFillBothRecords)
{
    // The two sections take different routes to a direction: angles where yaw and pitch are both
    // given, otherwise the X, Y, Z keys. The night's hemisphere axis is all zeros and has no
    // length to normalise by.
    tINIFile* f = Ini("[PS2DAY]\nInf_yaw=90\nInf_pitch=0\nInf_diffuse_color_G=77\n"
                      "Hemi_yaw=10\nHemi_axis_X=0\nHemi_axis_Y=0\nHemi_axis_Z=2\n"
                      "[PS2NIGHT]\nInf_yaw=30\nInf_dir_X=3\nInf_dir_Y=0\nInf_dir_Z=4\n"
                      "Hemi_axis_X=0\nHemi_axis_Y=0\nHemi_axis_Z=0\nSkin_sat_factor=0.5\n");
    ASSERT_NE(f, nullptr);
    // One call fills both records, although it is given the day's letter; the night's values are
    // checked below without a second load.
    res->loadLightParametersFromINIFile(f, 'd');
    const LightParams& d = LightParamsDay;
    // Angles are in degrees: yaw 90 with pitch 0 gives x 0 and y 1, within the rounding of the
    // trigonometry.
    EXPECT_NEAR(d.inf_dir.x, 0.0f, 1e-6f);
    EXPECT_NEAR(d.inf_dir.y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(d.inf_diffuse_color.green, 77.0f) << "unscaled";
    EXPECT_FLOAT_EQ(d.inf_diffuse_color.red, 0.0f);
    EXPECT_FLOAT_EQ(d.inf_diffuse_color.alpha, 255.0f) << "alpha keeps the reset's value";
    // Hemi_yaw without Hemi_pitch: the axis from X, Y, Z, normalised.
    EXPECT_FLOAT_EQ(d.hemi_axis.z, 1.0f);
    // No fill angles: (1, 0, 0).
    EXPECT_FLOAT_EQ(d.fill_dir.x, 1.0f);
    EXPECT_FLOAT_EQ(d.fill_dir.y, 0.0f);
    // The night's X, Y, Z of (3, 0, 4) has length 5, so normalising gives (0.6, 0, 0.8).
    const LightParams& n = LightParamsNight;
    // Inf_yaw without Inf_pitch: from X, Y, Z.
    EXPECT_FLOAT_EQ(n.inf_dir.x, 0.6f);
    EXPECT_FLOAT_EQ(n.inf_dir.z, 0.8f);
    // A zero axis keeps the default.
    EXPECT_FLOAT_EQ(n.hemi_axis.y, 1.0f);
    EXPECT_FLOAT_EQ(n.skin_sat_fact, 0.5f);
    EXPECT_EQ(n.inf_bump_specular_power, 0u) << "missing keys give 0";
}

// The sample disc's lights file: both conditions' main lights point down, so bodies are lit from
// above, and the day's matches the sun's figures. By night bodies are lit as the floodlit field
// is: the main light dimmer than the sun and cooler, the banks all round brighter than the dark
// field under them.
TEST_F(StadiumText, TheDiscsLightsShineDown)
{
    tINIFile* f = Ini(MkRes_LightParamsIni());
    ASSERT_NE(f, nullptr);
    res->loadLightParametersFromINIFile(f, 'd');
    EXPECT_LT(LightParamsDay.inf_dir.y, -0.5f);
    EXPECT_LT(LightParamsNight.inf_dir.y, -0.5f);
    // In a vector of unit length, x 0.43 and z -0.24 leave about 0.87 for y, and the check above
    // makes that negative.
    EXPECT_NEAR(LightParamsDay.inf_dir.x, 0.43f, 0.01f);
    EXPECT_NEAR(LightParamsDay.inf_dir.z, -0.24f, 0.01f);
    EXPECT_LT(LightParamsNight.inf_diffuse_color.red, LightParamsDay.inf_diffuse_color.red);
    EXPECT_GT(LightParamsNight.inf_diffuse_color.blue, LightParamsNight.inf_diffuse_color.red);
    EXPECT_GT(LightParamsNight.hemi_top_color.green, LightParamsNight.hemi_bottom_color.green);
    EXPECT_FLOAT_EQ(LightParamsDay.hemi_axis.y, 1.0f);
}

// The dynamic objects of the FULL park's day archive: a flag (model and animation), a scoreboard,
// particles, a ghost whose model is not in the archive, then a gap before object 5.
const char* const kIni =
    "[DYNAMICOBJECTS]\n"
    "DynamicObject0=Flag\nDynamicObject1=Scoreboard\nDynamicObject2=Fireworks\n"
    "DynamicObject3=Ghost\nDynamicObject5=Lost\n"
    "[Flag]\nTechType=HAnim\nDFFName=flag.dff\nANMName=flag.anm\n"
    "[Scoreboard]\nTechType=TexAnim\nDFFName=scoreboard.dff\n"
    "[Fireworks]\nTechType=Particle\n"
    "[Ghost]\nTechType=TexAnim\nDFFName=ghost.dff\n"
    "[Lost]\nTechType=TexAnim\nDFFName=lost.dff\n";

TEST_F(StadiumText, ObjectsCountUpToTheFirstMissingKey)
{
    res->DO_DefinitionFile = Ini("[DYNAMICOBJECTS]\nDynamicObject0=A\nDynamicObject2=B\n"
                                 "[A]\nTechType=HAnim\n[B]\nTechType=TexAnim\n");
    // The result counts archive entries, not objects: an HAnim object needs a model and an
    // animation, so A alone makes 2. Object 1 is missing, so B is not reached.
    EXPECT_EQ(res->GetMaxNumDOResourceEntries(), 2) << "object 0 only";
    res->DO_DefinitionFile = Ini(kIni);
    // Flag needs 2 entries, Scoreboard 1, Fireworks none as a particle object, and Ghost 1 even
    // though its model is not in the archive.
    EXPECT_EQ(res->GetMaxNumDOResourceEntries(), 4);
    res->DO_DefinitionFile = nullptr;
    EXPECT_EQ(res->GetMaxNumDOResourceEntries(), 0);
}

class StadiumLoad : public ResourceFixture
{
protected:
    // Answers the number of calls until the load returned zero, or -1 after 10000. Zero means
    // finished here, the reverse of Run in SetsTest.cpp. Asking for more than 1 rejects both a
    // stalled load and one done in a single call.
    int Load(const char* pszStem, int iCondition)
    {
        for (int i = 1; i <= 10000; ++i)
            if (res->loadStadiumModel(pszStem, iCondition) == 0)
                return i;
        return -1;
    }
};

TEST_F(StadiumLoad, AWholeParkLoadsAndGoesAway)
{
    // The sky is drawn at random, so a fixed seed makes the same park load on every run.
    psSetRandomSeedOverride(true, 5);
    // Counts the live objects over all plugin kinds before the load; the same sum after the
    // release must match, which catches an object left behind.
    const int iLive = []
    {
        int n = 0;
        for (int k = 0; k < rwPLUGINKIND_COUNT; ++k)
            n += _rwPluginRegistryOf(RwPluginObjectKind(k))->liveObjects;
        return n;
    }();
    ASSERT_GT(Load("FULL", 0), 1);
    EXPECT_NE(res->getTextureDictionary(RESOURCE_TXD_STADIUM), nullptr);
    EXPECT_NE(res->getModel(25), nullptr);
    ASSERT_NE(res->getWorldBsp(), nullptr);
    EXPECT_EQ(res->mCrowdDataSize, 5000);
    ASSERT_NE(res->mpCrowdData, nullptr);
    EXPECT_EQ(static_cast<const uint8_t*>(res->mpCrowdData)[1], uint8_t(7 + 1));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(res->mpCrowdData) % 64, 0u);
    EXPECT_EQ(res->mAnimDataSize, 300);
    EXPECT_EQ(res->mNumberMainNightLights, int(MkAssets_ParkLamps(0).aMajor.size()));
    ASSERT_NE(res->mpSky, nullptr);
    EXPECT_EQ(res->mpSky->mDayNight, 'd');
    EXPECT_NE(res->GetSkyClump(), nullptr);
    EXPECT_NE(res->GetSkyHAnimation(), nullptr);
    EXPECT_NE(res->getTextureDictionary(RESOURCE_TXD_SKY), nullptr);
    EXPECT_EQ(res->GetMaxNumDOResourceEntries(), 4);
    EXPECT_NE(res->GetDynamicObjectData("flag.dff"), nullptr);
    EXPECT_NE(res->GetDynamicObjectData("flag.anm"), nullptr);
    EXPECT_NE(res->GetDynamicObjectData("scoreboard.dff"), nullptr);
    EXPECT_EQ(res->GetDynamicObjectData("ghost.dff"), nullptr) << "not in the archive";
    EXPECT_EQ(res->GetDynamicObjectData("lost.dff"), nullptr) << "past the gap";
    // Flag, Scoreboard, Fireworks and Ghost (its model missing); Lost is past the gap.
    EXPECT_EQ(DO_LoadDynamicObjectsFromResource(res.get()), 0);
    // This four counts objects, Fireworks included, while the four from GetMaxNumDOResourceEntries
    // counts archive entries; the two agree by coincidence.
    EXPECT_EQ(PF_NumDynamicObjects, 4u);
    EXPECT_EQ(ClRwFileSys::isDirFileOpen("stadiums.dir"), -1) << "closed at the end";
    // The dust emitters come with the park: sixteen puffs of four and the ball's cloud of 32.
    ASSERT_NE(ballGroundEmitter, nullptr);
    EXPECT_EQ(ballGroundEmitter->emitters[0].emitterData.numParticles, 32u);
    EXPECT_NE(ballGroundEmitter->emitters[0].atomicData, nullptr);
    for (const sParticleSystem& ps : playerEmitters.emitter)
        EXPECT_EQ(ps.emitterData.numParticles, 4u);

    // Released as freeGame releases them.
    if (res->mpSky->mHAnimation != nullptr)
        RtAnimAnimationDestroy(res->mpSky->mHAnimation);
    // The sky's animation and clump are destroyed by hand and the calls below take the rest. The
    // live count at the end holds only if together they cover every plugin object the load made.
    RpClumpDestroy(res->mpSky->mClump);
    res->unloadDynamicObjects();
    // The fixture's TearDown destroys both emitter arrays again, so these two calls must accept
    // emitters that are already gone.
    PMEmitter_DestroyEmitterArray();
    BGEmitter_DestroyEmitterArray();
    EXPECT_EQ(ballGroundEmitter, nullptr);
    res->unloadTextureDictionary(RESOURCE_TXD_SKY);
    res->unloadStadiumModel();
    int iLiveAfter = 0;
    for (int k = 0; k < rwPLUGINKIND_COUNT; ++k)
        iLiveAfter += _rwPluginRegistryOf(RwPluginObjectKind(k))->liveObjects;
    EXPECT_EQ(iLiveAfter, iLive);
    EXPECT_EQ(res->getWorldBsp(), nullptr);
    EXPECT_EQ(res->getModel(25), nullptr);
    psSetRandomSeedOverride(false, 0);
}

// A missing optional file leaves its size at 0 or its pointer null instead of stopping the load,
// and the release has to cope with a park that has no world.
TEST_F(StadiumLoad, WithoutItsOptionalFilesTheLoadStillCompletes)
{
    ASSERT_GT(Load("BARE", 7), 1);  // no such condition: the day park
    EXPECT_NE(res->getTextureDictionary(RESOURCE_TXD_STADIUM), nullptr);
    EXPECT_EQ(res->mCrowdDataSize, 0);
    EXPECT_EQ(res->mpCrowdData, nullptr);
    EXPECT_EQ(res->mLightLocationsValid, 0);
    EXPECT_EQ(res->mpSky, nullptr);
    EXPECT_EQ(res->GetMaxNumDOResourceEntries(), 0);
    EXPECT_EQ(res->getWorldBsp(), nullptr);
    res->unloadStadiumModel();
    EXPECT_EQ(res->getTextureDictionary(RESOURCE_TXD_STADIUM), nullptr);
}

TEST_F(StadiumLoad, ANightParkDrawsOnlyTheThreeNightSkies)
{
    std::set<std::string> skies;
    res->mhStadiumDir = 0;
    const int hPark = ClRwFileSys::openDirFile("STADIUMS.DIR", 1, 0);
    ASSERT_GT(hPark, 0);
    // The night archive lies inside the park archive and is opened through its handle, so the two
    // are closed in the reverse order at the end.
    const int hNight = ClRwFileSys::openDirFileFromDirFile("FULLn_DO.dir", hPark, 1);
    ASSERT_GT(hNight, 0);
    // Many seeds give the draw room to show every sky it can pick. The sets are compared for
    // equality, so a sky that never appears fails the test just as an unexpected one does.
    for (uint32_t uSeed = 0; uSeed < 200; ++uSeed)
    {
        psSetRandomSeedOverride(true, uSeed);
        int i = 0;
        while (res->loadSkyFromDIRFileAsync("Night", hNight) != 0 && ++i < 1000)
        {
        }
        ASSERT_NE(res->mpSky, nullptr);
        // The set keeps its own copy of the name, which it needs because the record's memory is
        // given up at the end of the round.
        skies.insert(res->mpSky->mModelName);
        RpClumpDestroy(res->mpSky->mClump);
        RtAnimAnimationDestroy(res->mpSky->mHAnimation);
        res->unloadTextureDictionary(RESOURCE_TXD_SKY);
        // Cleared so that a round which loads nothing cannot pass on the sky of the round before.
        res->mpSky = nullptr;
        // Rewinds the heap to its starting extent, so 200 rounds need no more room than one. It
        // has to come last, after everything that still reads the sky record.
        heap.heapCurrent = heap.heapOriginal;  // the sky records are heap memory
    }
    psSetRandomSeedOverride(false, 0);
    EXPECT_EQ(skies, (std::set<std::string>{"night01_instanced.dff", "night03_instanced.dff",
                                            "night07_instanced.dff"}));
    ClRwFileSys::closeDirFile(hNight, 1);
    ClRwFileSys::closeDirFile(hPark, 1);
}

}  // namespace

// Stands outside the unnamed namespace so that other test sources can link to it, while kIni stays
// private here. The bytes stop before the terminating zero, as the text of a file would.
std::vector<uint8_t> StadiumTest_Ini()
{
    return std::vector<uint8_t>(kIni, kIni + std::strlen(kIni));
}
