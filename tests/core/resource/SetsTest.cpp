/*
 * Loads the program's resource sets in turn on a started program and checks that releasing them
 * puts the active heap back where it was. The system set comes in with the title's cold start and
 * stays; the free bytes and heap stack depth are recorded above it, and the shell set, a game set
 * and a second game set with out-of-range settings are loaded and freed against that mark. Loads
 * are polled through Run until they report completion. The last test needs no started program and
 * checks the animation, club and uniform lookups at and beyond their bounds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/cdvd/Cdvd.h"
#include "platform/kernel/Kernel.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/ClubStems.h"
#include "src/core/resource/Resource.h"
#include "src/game/Game.h"
#include "src/shell/Title.h"
#include "src/stream/StreamAnims.h"
#include "platform/rw/RpWorld.h"
#include "tests/SoundModuleStart.h"
#include "GameTestPaths.h"

namespace
{

// The program started on the sample disc as far as the title's cold start.
class ResourceSets : public ::testing::Test
{
protected:
    // A failed assertion here leaves SetUp and gtest skips the test body, but TearDown still runs.
    void SetUp() override
    {
        Cdvd_SetImagePath(GAME_TEST_BINARY_DIR "/disc/sample.iso");
        Kernel_Reset(Kernel_VirtualClock());
        ASSERT_TRUE(TestStart_BindSoundModule());
        // The program's global state outlives a test, so it is reset before the two start events
        // build on it.
        Mn_object = Mn_tsObject{};
        psTimerStart();
        ASSERT_EQ(RsEventHandler(rsINITIALIZE, nullptr), rsEVENTPROCESSED);
        ASSERT_EQ(RsEventHandler(rsRWINITIALIZE, nullptr), rsEVENTPROCESSED);
        // This resets the cold start without running it; the test polls it to its end and so loads
        // the system set.
        Title_ResetColdStart();
    }
    void TearDown() override
    {
        RsEventHandler(rsRWTERMINATE, nullptr);
        psTimerStop();
    }
    // Answers the number of the call that first returned non-zero, or -1 after 100000 calls. The
    // tests ask for more than 1, which rejects a load that never ends and also one that finishes
    // within a single call.
    template <typename F>
    static int Run(F f)
    {
        for (int i = 1; i <= 100000; ++i)
            if (f() != 0)
                return i;
        return -1;
    }
    static size_t Free()
    {
        return Mem_HeapAvailableBytes();
    }
};

TEST_F(ResourceSets, EachSetLoadsAboveTheSystemMarkAndFreesBackToIt)
{
    ClResource& r = *Mn_GetResources();
    ASSERT_GT(Run([] { return Title_InitTitleColdStartInits(); }), 1);
    // The system set: dictionary 0, the base models and animations, the in-game movie.
    EXPECT_EQ(r.mSystemStage, 0);
    ASSERT_NE(r.getTextureDictionary(RESOURCE_TXD_SYSTEM), nullptr);
    EXPECT_NE(r.mpDefaultPortrait, nullptr);
    for (int iModel : {0, 1, 2, 4, 5, 7, 9, 24, 27})
        EXPECT_NE(r.getModel(iModel), nullptr) << iModel;
    for (int iAnim : {0, 1, 2, 3})
        EXPECT_NE(r.getAnim(iAnim), nullptr) << iAnim;
    // The bodies' skeletons have the nodes their joint maps count: player 32, hands 18, bat 4.
    const int aiNodes[][2] = {{0, 32}, {1, 32}, {2, 32}, {4, 18}, {5, 18}, {7, 4}};
    for (const auto& m : aiNodes)
    {
        // The hierarchy is looked up on the clump's own frame, so a hierarchy attached to a child
        // frame would fail here.
        const RpHAnimFrameExtension* pExt =
            RpHAnimFrameGetExtension(RpClumpGetFrame(r.getModel(m[0])));
        ASSERT_NE(pExt, nullptr) << m[0];
        ASSERT_NE(pExt->hierarchy, nullptr) << m[0];
        EXPECT_EQ(pExt->hierarchy->numNodes, m[1]) << "model " << m[0];
    }
    for (RpDMorphAnimation* p : r.mpFaceAnims)
        EXPECT_NE(p, nullptr);
    EXPECT_NE(r.getMovieDictionary(RESOURCE_MOVIE_INGAME), nullptr);
    ASSERT_GE(r.mSystemHeapIndex, 0);
    // The baseline is taken after the system set, which stays loaded to the end. The two figures
    // catch different mistakes: the free bytes show that memory came back, the stack index that
    // pushes and pops balance.
    const size_t uAtMark = Free();
    const int iMarks = Mem_pActiveHeap->s8StackIndex;

    // The shell set, then its release back to the mark.
    ASSERT_GT(Run([&] { return r.initShell(); }), 1);
    EXPECT_NE(r.getTextureDictionary(RESOURCE_TXD_TEAM0), nullptr);
    EXPECT_NE(r.getTextureDictionary(RESOURCE_TXD_HEADS), nullptr);
    EXPECT_NE(r.getMovieDictionary(RESOURCE_MOVIE_ATTRACT), nullptr);
    // Shows that the shell set really takes heap memory; without it the equality after the release
    // could hold for a load that did nothing.
    EXPECT_LT(Free(), uAtMark);
    r.freeShell();
    EXPECT_EQ(r.getTextureDictionary(RESOURCE_TXD_TEAM0), nullptr);
    EXPECT_EQ(r.getMovieData(RESOURCE_MOVIE_ATTRACT), nullptr);
    EXPECT_EQ(r.getMovieData(RESOURCE_MOVIE_LOADING), nullptr);
    EXPECT_EQ(Free(), uAtMark);
    EXPECT_EQ(Mem_pActiveHeap->s8StackIndex, iMarks);
    // Not loaded: nothing happens, not even the pop.
    const Mem_tHeapStartEnd now = Mem_pActiveHeap->heapCurrent;
    r.freeShell();
    EXPECT_EQ(Mem_pActiveHeap->heapCurrent.u32Start, now.u32Start);
    EXPECT_EQ(Mem_pActiveHeap->s8StackIndex, iMarks);

    // The game set with both sides in the same club and uniform: two dictionaries all the same.
    Game_tSettings settings{};
    settings.iStadium = 0;
    settings.ausersettings[0].eTeam = 4;
    settings.ausersettings[1].eTeam = 4;
    ASSERT_GT(Run([&] { return r.initGame(&settings); }), 1);
    EXPECT_EQ(r.mGameStage, 0);
    ASSERT_NE(r.getTextureDictionary(RESOURCE_TXD_TEAM0), nullptr);
    ASSERT_NE(r.getTextureDictionary(RESOURCE_TXD_TEAM1), nullptr);
    EXPECT_NE(r.getTextureDictionary(RESOURCE_TXD_TEAM0),
              r.getTextureDictionary(RESOURCE_TXD_TEAM1));
    // The jersey is looked for in the second side's dictionary, so sharing a club must not leave
    // that side with an empty one.
    const std::string sJersey = std::string(Resource_aClubStems[4]) + "_jersey";
    EXPECT_NE(RwTexDictionaryFindNamedTexture(r.getTextureDictionary(RESOURCE_TXD_TEAM1),
                                              sJersey.c_str()),
              nullptr);
    EXPECT_NE(r.getTextureDictionary(RESOURCE_TXD_GAME), nullptr);
    for (int iModel : {6, 10, 11, 12, 13, 14, 15, 16, 17, 20, 23, 26, 28})
        EXPECT_NE(r.getModel(iModel), nullptr) << iModel;
    EXPECT_NE(r.getAnim(6), nullptr);
    EXPECT_NE(r.mpReplayBuffer, nullptr);
    r.freeGame();
    // Model 25 and the world belong to the park load, which StadiumTest.cpp covers on its own.
    EXPECT_EQ(r.getModel(25), nullptr);
    EXPECT_EQ(r.getModel(28), nullptr);
    EXPECT_EQ(r.getWorldBsp(), nullptr);
    EXPECT_EQ(r.mpReplayBuffer, nullptr);
    EXPECT_EQ(r.getTextureDictionary(RESOURCE_TXD_TEAM1), nullptr);
    EXPECT_EQ(Free(), uAtMark);
    EXPECT_EQ(Mem_pActiveHeap->s8StackIndex, iMarks);
    // The system set stays.
    EXPECT_NE(r.getModel(0), nullptr);

    // A park index outside the database, a club and a uniform outside the tables (a save's
    // values): the generic side's home dictionary for both, no park, and the set completes.
    settings.iStadium = 999;
    settings.ausersettings[0].eTeam = 200;
    settings.ausersettings[1].eUniformType = 9;
    settings.ausersettings[1].eTeam = 40;
    ASSERT_GT(Run([&] { return r.initGame(&settings); }), 1);
    EXPECT_EQ(r.getWorldBsp(), nullptr);
    for (int iSlot : {RESOURCE_TXD_TEAM0, RESOURCE_TXD_TEAM1})
    {
        ASSERT_NE(r.getTextureDictionary(iSlot), nullptr) << iSlot;
        EXPECT_NE(RwTexDictionaryFindNamedTexture(r.getTextureDictionary(iSlot), "gen_jersey"),
                  nullptr);
    }
    // The release has to work with no world loaded and still return to the same mark.
    r.freeGame();
    EXPECT_EQ(Free(), uAtMark);
}

TEST(ResourceTables, AnimationByModelAndBoundedStems)
{
    auto r = std::make_unique<ClResource>();
    RtAnimAnimation* aAnims[RESOURCE_ANIMS];
    for (int i = 0; i < RESOURCE_ANIMS; ++i)
    {
        // Every slot gets the address of its own array element: distinct, non-null values that are
        // compared but not followed, so no real animation is needed.
        aAnims[i] = reinterpret_cast<RtAnimAnimation*>(&aAnims[i]);
        r->mpAnims[i] = aAnims[i];
    }
    const int aExpected[][2] = {{7, 1}, {9, 0}, {4, 2}, {5, 3}, {0, 0}, {23, 0}};
    for (const auto& e : aExpected)
        EXPECT_EQ(r->getAnimByModel(e[0]), aAnims[e[1]]) << "model " << e[0];

    struct Stem
    {
        int iTeam;
        const char* pszStem;
    };
    // Team 29 still reads its own table entry, while 33, 34, -1 and 255 fall back to the generic
    // stem.
    const Stem stems[] = {{0, Resource_aClubStems[0]},
                          {29, Resource_aClubStems[29]},
                          {33, "gen"},
                          {34, "gen"},
                          {-1, "gen"},
                          {255, "gen"}};
    for (const Stem& s : stems)
        EXPECT_STREQ(Resource_ClubStem(s.iTeam), s.pszStem) << s.iTeam;
    // The letters sit in an int array and are turned back into char for the comparison. Type 5
    // still has a letter of its own, 'e'; 6 and -1 fall back to 'h'.
    const int aiUniform[][2] = {{0, 'h'}, {1, 'a'}, {5, 'e'}, {6, 'h'}, {-1, 'h'}};
    for (const auto& u : aiUniform)
        EXPECT_EQ(Resource_UniformLetter(u[0]), char(u[1])) << u[0];
}

}  // namespace
