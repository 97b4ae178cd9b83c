/*
 * Checks how crowd files are loaded and how their sequences change the rasters that textures show.
 * A test builds a file as words or takes the sample park's, loads it with loadAnimData or through
 * the resource manager and Crowd_Init, ticks it and compares rasters. Loaded sequences point into
 * the file's words, so the buffer has to outlive the ticking. The sets, the crowd count and the
 * resource manager's pointers are globals, which the fixture resets around a test. A set has to be
 * destroyed before its dictionary, because ticking leaves textures sharing rasters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/anim/Crowd.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/replay/ReplayGame.h"
#include "src/stream/StreamTextures.h"
#include "src/texture/ZUDTexture.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/game/SampleParks.h"
#include "tools/mkdisc/resources/Crowd.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/resources/Stadium.h"

namespace
{

constexpr uint32_t kMark = 0xFF000000u;  // the native mark; its other order reads 255
constexpr uint32_t kSpeed = CROWD_SPEED_BIT;

// Its own inverse: 0x01020304 becomes 0x04030201, and a second call gives the first value back.
uint32_t Swap(uint32_t u)
{
    return (u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24);
}

// A file of F frames and the given sequences (each a list of instructions).
std::vector<uint32_t> File(uint32_t uFrames, std::initializer_list<std::vector<uint32_t>> seqs)
{
    // The header is three words: mark, frame count, sequence count. Each sequence follows as its
    // length and then its instructions, so File(2, {{2, 1}}) is kMark, 2, 1, 2, 2, 1. Nothing is
    // checked here, which lets a test write counts that the loader must refuse.
    std::vector<uint32_t> f = {kMark, uFrames, uint32_t(seqs.size())};
    for (const auto& s : seqs)
    {
        f.push_back(uint32_t(s.size()));
        f.insert(f.end(), s.begin(), s.end());
    }
    return f;
}

class Crowd : public AssetFixture
{
protected:
    // The extension that ZUDTextureGetExtension returns is this plugin's space inside a texture,
    // so the plugin has to be attached before a texture is created.
    void AttachPlugins() override
    {
        AssetFixture::AttachPlugins();
        ASSERT_TRUE(ZUDTexturePluginAttach());
    }
    // The base comes first so that the kit is up. The sets and the count are globals, and a test
    // that stopped early could otherwise hand its state to the next one.
    void SetUp() override
    {
        AssetFixture::SetUp();
        sCrowdData = {};
        sAnimData = {};
        sNumberOfCrowds = 0;
    }
    // The order matters. Crowd_destroy needs the textures alive to give them their rasters back,
    // the dictionary can go only after that, and the base closes the kit last.
    void TearDown() override
    {
        Crowd_destroy();
        ClResource* r = Mn_GetResources();
        r->mpTextureDictionaries[RESOURCE_TXD_STADIUM] = nullptr;
        // These may still point at a test's local vectors, which are gone by now, so they are
        // cleared along with their sizes.
        r->mpCrowdData = r->mpAnimData = nullptr;
        r->mCrowdDataSize = r->mAnimDataSize = 0;
        if (dict != nullptr)
            RwTexDictionaryDestroy(dict);
        AssetFixture::TearDown();
    }

    // A current dictionary holding frames "<prefix>001_anm" up, each with a raster of its own and
    // its width recorded in the extension (so a copied record shows whose it is).
    void Frames(const char* pszPrefix, int iCount)
    {
        if (dict == nullptr)
            dict = RwTexDictionaryCreate();
        // loadAnimData is given a name prefix but no dictionary, so the tests that call it
        // directly rely on the current one.
        RwTexDictionarySetCurrent(dict);
        for (int i = 0; i < iCount; ++i)
        {
            RwTexture* t = RwTextureCreate(RwRasterCreate(4, 4, 32, rwRASTERTYPETEXTURE));
            char ac[16];
            // Names count from 001, as instructions do: index 0 with prefix "c" gives "c001_anm",
            // which instruction 1 shows.
            std::snprintf(ac, sizeof ac, "%s%03d_anm", pszPrefix, i + 1);
            RwTextureSetName(t, ac);
            // The value has nothing to do with the 4 by 4 raster; it is a tag. Frame 1 carries 100
            // and frame 2 carries 101, counted afresh for each prefix.
            ZUDTextureGetExtension(t)->width = uint32_t(100 + i);
            // The dictionary takes over the one reference the texture was created with, which is
            // the refCount of 1 expected again after a destroy.
            RwTexDictionaryAddTexture(dict, t);
        }
    }
    // PARK01's dictionary, crowd and flag files from the sample disc's writers as the resource
    // manager's (the files live in the fixture).
    void UseFirstPark()
    {
        ASSERT_FALSE(s_parkTxd.empty());
        ASSERT_NE(Open(s_parkTxd, rwID_TEXDICTIONARY), nullptr);
        dict = RwTexDictionaryStreamRead(stream);
        ASSERT_NE(dict, nullptr);
        const std::vector<uint8_t> crowdBytes = MkCrowd_CrowdFile(0);
        const std::vector<uint8_t> flagBytes = MkCrowd_FlagFile(0);
        // The writers give bytes, but the set reads words. Copying into word vectors gives the
        // alignment, and a size in bytes is four times the word count.
        m_crowd.assign(crowdBytes.size() / 4, 0);
        m_flags.assign(flagBytes.size() / 4, 0);
        std::memcpy(m_crowd.data(), crowdBytes.data(), m_crowd.size() * 4);
        std::memcpy(m_flags.data(), flagBytes.data(), m_flags.size() * 4);
        ClResource* r = Mn_GetResources();
        r->mpTextureDictionaries[RESOURCE_TXD_STADIUM] = dict;
        r->mpCrowdData = m_crowd.data();
        r->mCrowdDataSize = int32_t(m_crowd.size() * 4);
        r->mpAnimData = m_flags.data();
        r->mAnimDataSize = int32_t(m_flags.size() * 4);
    }
    // Members rather than locals of UseFirstPark, because the loaded sequences keep pointing into
    // these words until the set is destroyed in TearDown.
    std::vector<uint32_t> m_crowd, m_flags;

    // The lookup takes no reference, so a test can read refCount through it without changing the
    // number.
    RwTexture* Tex(const char* pszName) const
    {
        return RwTexDictionaryFindNamedTexture(dict, pszName);
    }

    // Ticks one sequence of a loaded set on texture 0 and answers the ticks (from 1) on which
    // texture 0 changed, with the frame it then showed.
    static std::vector<std::pair<int, int>> Steps(animData* set, int iTicks)
    {
        std::vector<std::pair<int, int>> out;
        RwTexture* target = set->mapTextures[0];
        RwRaster* last = nullptr;
        for (int t = 1; t <= iTicks; ++t)
        {
            RwRaster* before = RwTextureGetRaster(target);
            tickAnim(&set->maSequences[0], target, set->mapRasters, set->maExtensionData);
            RwRaster* now = RwTextureGetRaster(target);
            // The first tick is recorded even without a change: a sequence starting with frame 1
            // puts texture 0's own raster on it, and the expected lists would otherwise lack their
            // {1, 1}.
            if (now != before || (t == 1 && last == nullptr))
                for (uint32_t k = 0; k < set->mNumberOfFrames; ++k)
                    if (set->mapRasters[k] == now)
                        out.push_back({t, int(k + 1)});
            // Frames are reported from 1 to match the instructions, so raster index 0 is frame 1.
            last = now;
        }
        return out;
    }

    // The sample park's dictionary, made before any test starts the kit (its writer runs a kit of
    // its own).
    static void SetUpTestSuite()
    {
        // A failed write leaves the bytes empty. UseFirstPark then fails on its first check, while
        // tests that build their own files still run.
        if (s_parkTxd.empty() && !MkRes_ParkDictionary(&s_parkTxd))
            s_parkTxd.clear();
    }
    static inline std::vector<uint8_t> s_parkTxd;

    RwTexDictionary* dict = nullptr;
};

TEST_F(Crowd, AFileInTheOtherByteOrderLoadsTheSame)
{
    Frames("c", 3);
    // Eleven words: the three of the header, then 3 and its instructions at words 4 to 6, then 3
    // and its instructions at words 8 to 10.
    std::vector<uint32_t> native = File(3, {{1, 2, 3}, {kSpeed | 9, 3, 1}});
    std::vector<uint32_t> swapped = native;
    for (uint32_t& w : swapped)
        w = Swap(w);
    ASSERT_EQ(swapped[0], CROWD_FOREIGN_MARK);

    animData a{}, b{};
    ASSERT_EQ(loadAnimData(native.data(), int(native.size() * 4), &a, "c"), native.data());
    ASSERT_EQ(loadAnimData(swapped.data(), int(swapped.size() * 4), &b, "c"), swapped.data());
    EXPECT_EQ(swapped, native) << "converted in place, the mark included";
    EXPECT_EQ(b.mWasInited, 1u);
    EXPECT_EQ(b.mNumberOfFrames, 3u);
    EXPECT_EQ(b.mNumberOfSequences, 2u);
    for (int s = 0; s < 2; ++s)
    {
        ASSERT_EQ(b.maSequences[s].mNumberOfInstructions, a.maSequences[s].mNumberOfInstructions);
        // The two sets point into different buffers, so offsets are compared instead of addresses:
        // 4 for sequence 0 and 8 for sequence 1. This also shows that the instructions are used
        // where they lie, not copied.
        EXPECT_EQ(b.maSequences[s].mpInstructions - swapped.data(),
                  a.maSequences[s].mpInstructions - native.data());
        EXPECT_EQ(b.maSequences[s].mSpeed, CROWD_START_SPEED);
    }
    EXPECT_EQ(b.maSequences[1].mpInstructions[0], kSpeed | 9);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(b.mapTextures[i], a.mapTextures[i]);
        EXPECT_EQ(b.mapRasters[i], RwTextureGetRaster(b.mapTextures[i]));
        EXPECT_NE(ZUDTextureGetExtension(b.mapTextures[i])->flags & ZUDTEX_LEVELS01ONLY, 0u)
            << "frames sample levels 0 and 1 only";
        EXPECT_EQ(b.maExtensionData[i].width, uint32_t(100 + i));
    }
    // Each load took a reference of its own.
    Crowd_destroyAnim(&a);
    Crowd_destroyAnim(&b);
}

// A step sets the wait for the next one before it reads a speed word, and the word uses up no tick
// of its own. With {1, speed 1, 2, 3}, tick 8 reads the word and shows frame 2, but the wait of 7
// is already running, so frame 3 comes at tick 15 and just then the 2-tick pace begins: 17, 19,
// 21. A word at the front is read again on each wrap without costing a tick.
TEST_F(Crowd, StepsComeEverySpeedPlusOneTicksAndANewSpeedActsOneStepLate)
{
    Frames("c", 3);
    const struct
    {
        const char* what;
        std::vector<uint32_t> seq;
        std::vector<std::pair<int, int>> steps;  // (tick, frame shown)
    } cases[] = {
        {"frames only: 7 ticks a frame, wrapping",
         {1, 2, 3},
         {{1, 1}, {8, 2}, {15, 3}, {22, 1}, {29, 2}}},
        {"speed 1 read with the second step: the next still 7 ticks on, then every 2",
         {1, kSpeed | 1, 2, 3},
         {{1, 1}, {8, 2}, {15, 3}, {17, 1}, {19, 2}, {21, 3}, {23, 1}, {25, 2}, {27, 3}, {29, 1}}},
        {"a speed first: the first step at once, the second at the old speed",
         {kSpeed | 3, 2, 3},
         {{1, 2}, {8, 3}, {12, 2}, {16, 3}, {20, 2}, {24, 3}, {28, 2}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> f = File(3, {c.seq});
        animData set{};
        ASSERT_NE(loadAnimData(f.data(), int(f.size() * 4), &set, "c"), nullptr);
        EXPECT_EQ(Steps(&set, 30), c.steps);
        // The next load takes its rasters from the textures, so texture 0 must have its own back
        // by then. The first case ends with it showing frame 2; left so, frames 1 and 2 would
        // share a raster and Steps would report both.
        Crowd_destroyAnim(&set);
    }
}

TEST_F(Crowd, TheEndOfASequenceIsMarkedAndTheExtensionTravelsWithTheRaster)
{
    Frames("c", 2);
    // The order is reversed so that the first step gives texture 0 a raster that isn't its own,
    // which makes the copied extension visible.
    std::vector<uint32_t> f = File(2, {{2, 1}});
    animData set{};
    ASSERT_NE(loadAnimData(f.data(), int(f.size() * 4), &set, "c"), nullptr);
    sequenceData& s = set.maSequences[0];
    RwTexture* t = set.mapTextures[0];
    tickAnim(&s, t, set.mapRasters, set.maExtensionData);
    EXPECT_EQ(RwTextureGetRaster(t), set.mapRasters[1]);
    EXPECT_EQ(ZUDTextureGetExtension(t)->width, 101u) << "frame 2's record came with its raster";
    EXPECT_EQ(s.mReachedEnd, 0u);
    // The first step was tick 1, so these seven are ticks 2 to 8 and the last of them takes the
    // second step. That step uses up the sequence: the end mark goes up and the position is back
    // at 0 at once, not on the following step.
    for (int i = 0; i < 7; ++i)
        tickAnim(&s, t, set.mapRasters, set.maExtensionData);
    EXPECT_EQ(RwTextureGetRaster(t), set.mapRasters[0]);
    EXPECT_EQ(s.mReachedEnd, 1u);
    EXPECT_EQ(s.mCurrentInstruction, 0u);
    Crowd_destroyAnim(&set);
}

TEST_F(Crowd, TenSequencesAnimateTwoCrowdTexturesAndDestroyRestoresEveryRaster)
{
    Frames("c", 4);
    Frames("f", 2);
    // Ten sequences give two crowd cards. The counts expected in these tests fit the number of
    // sequences divided by 4 and rounded down: 10 gives 2, 4 gives 1 and 16 gives 4.
    std::vector<uint32_t> crowd =
        File(4, {{2, 3}, {3, 4}, {4, 1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}});
    std::vector<uint32_t> flags = File(2, {{2, 1}, {1, 2}});
    ClResource* r = Mn_GetResources();
    r->mpTextureDictionaries[RESOURCE_TXD_STADIUM] = dict;
    r->mpCrowdData = crowd.data();
    r->mCrowdDataSize = int32_t(crowd.size() * 4);
    r->mpAnimData = flags.data();
    r->mAnimDataSize = int32_t(flags.size() * 4);
    // With no current dictionary, Crowd_Init has to find the frames through the resource manager's
    // stadium slot.
    RwTexDictionarySetCurrent(nullptr);
    Crowd_Init();
    ASSERT_EQ(sCrowdData.mWasInited, 1u);
    ASSERT_EQ(sAnimData.mWasInited, 1u);
    EXPECT_EQ(sNumberOfCrowds, 2);

    // Taken after loading but before the first tick, while the textures still show their own
    // rasters. Indexes 0 to 3 are the crowd frames, 4 and 5 the flag frames.
    std::vector<RwRaster*> own;
    for (const char* n : {"c001_anm", "c002_anm", "c003_anm", "c004_anm", "f001_anm", "f002_anm"})
        own.push_back(RwTextureGetRaster(Tex(n)));
    Crowd_Tick();
    EXPECT_EQ(RwTextureGetRaster(Tex("c001_anm")), own[1]) << "crowd card 0 shows frame 2";
    EXPECT_EQ(RwTextureGetRaster(Tex("c002_anm")), own[2]) << "crowd card 1 shows frame 3";
    // Sequence 2 starts with frame 4, so ticking it would have put own[3] here.
    EXPECT_EQ(RwTextureGetRaster(Tex("c003_anm")), own[2]) << "sequence 2 is not a crowd card";
    EXPECT_EQ(RwTextureGetRaster(Tex("f001_anm")), own[5]) << "every second-set sequence ticks";
    EXPECT_EQ(RwTextureGetRaster(Tex("f002_anm")), own[4]);

    // The dictionary's reference keeps the textures after the set lets go of them.
    Crowd_destroy();
    EXPECT_EQ(sCrowdData.mWasInited, 0u);
    EXPECT_EQ(sAnimData.mWasInited, 0u);
    const char* names[] = {"c001_anm", "c002_anm", "c003_anm", "c004_anm", "f001_anm", "f002_anm"};
    for (size_t i = 0; i < own.size(); ++i)
    {
        EXPECT_EQ(RwTextureGetRaster(Tex(names[i])), own[i]) << names[i];
        EXPECT_EQ(Tex(names[i])->refCount, 1) << names[i];
        // The tags start from 100 again for the flags, so index 4 expects 100 and index 5 expects
        // 101. A record left over from another frame would show up here.
        EXPECT_EQ(ZUDTextureGetExtension(Tex(names[i]))->width,
                  uint32_t(100 + (i < 4 ? i : i - 4)));
    }
    // Both sets are already marked as not loaded. Releasing them again would take away the
    // dictionary's own reference.
    Crowd_destroy();
    Crowd_Tick();
    for (size_t i = 0; i < own.size(); ++i)
        EXPECT_EQ(Tex(names[i])->refCount, 1) << "a second destroy and a tick do nothing";
}

// Cut-scenes, action replays and the pause screen's instant-replay viewer keep the crowd moving;
// the pause menu alone does not.
TEST_F(Crowd, CutScenesReplaysAndTheInstantReplayTickTheCrowd)
{
    Frames("c", 2);
    std::vector<uint32_t> crowd = File(2, {{1, 2}, {1}, {1}, {1}});  // one crowd card
    ClResource* r = Mn_GetResources();
    r->mpTextureDictionaries[RESOURCE_TXD_STADIUM] = dict;
    r->mpCrowdData = crowd.data();
    r->mCrowdDataSize = int32_t(crowd.size() * 4);
    Crowd_Init();
    ASSERT_EQ(sNumberOfCrowds, 1);
    // The replay state is a global that the mode handlers change, so it starts blank here and is
    // blanked again at the end for the tests that follow.
    Replay_replay = {};
    struct Case
    {
        AppDir_eMode eMode;
        bool bEnter;  // run the mode's on-entry handler first
        bool bTicks;
    };
    // The order counts: the pause mode is entered before the instant replay, as the viewer belongs
    // to the pause screen, and the check after the loop reads what the last entry left behind.
    for (const Case& c :
         {Case{APPDIR_MODE_CUTSCENE, false, true}, Case{APPDIR_MODE_ACTIONREPLAY, false, true},
          Case{APPDIR_MODE_PAUSE, true, false}, Case{APPDIR_MODE_INSTANTREPLAY, true, true}})
    {
        const AppDir_cModeSpec& spec = AppDir_aModeTable[c.eMode];
        SCOPED_TRACE(spec.strName);
        if (c.bEnter)
            spec.pfuncOnEntry();
        // A copy, because the update changes the sequence in place; the later one can be a
        // reference.
        const sequenceData before = sCrowdData.maSequences[0];
        spec.pfuncUpdate(0, 1.0f / 60.0f);
        const sequenceData& after = sCrowdData.maSequences[0];
        // The raster would not show these ticks. Three of the four modes tick, the first step
        // shows frame 1, which is the card's own, and frame 2 would come at tick 8. The clock or
        // the position does tell.
        EXPECT_EQ(after.mClock != before.mClock ||
                      after.mCurrentInstruction != before.mCurrentInstruction,
                  c.bTicks);
    }
    EXPECT_EQ(Replay_replay.bShellIsActive, 1) << "the instant-replay screen is up";
    Replay_replay = {};
}

TEST_F(Crowd, BadFilesAreRefusedOrTheirBadSequencesStayStill)
{
    Frames("c", 3);
    // Files refused whole.
    {
        std::vector<uint32_t> tooMany = File(51, {{1}});
        animData set{};
        EXPECT_EQ(loadAnimData(tooMany.data(), int(tooMany.size() * 4), &set, "c"), nullptr);
        EXPECT_EQ(set.mWasInited, 0u);
        // Just the header, 12 bytes long. The same words are refused when 11 bytes are given and
        // accepted at 12, which pins the limit from both sides.
        std::vector<uint32_t> shortFile = {kMark, 3, 0};
        EXPECT_EQ(loadAnimData(shortFile.data(), 11, &set, "c"), nullptr) << "under 12 bytes";
        EXPECT_EQ(loadAnimData(nullptr, 100, &set, "c"), nullptr);
        EXPECT_EQ(set.mWasInited, 0u);
        EXPECT_NE(loadAnimData(shortFile.data(), 12, &set, "c"), nullptr) << "no sequences is fine";
        Crowd_destroyAnim(&set);
    }
    // Sequences kept still (each case: a good sequence 0 then the bad sequence 1).
    const struct
    {
        const char* what;
        std::vector<uint32_t> tail;  // words after the good sequence
        uint32_t uSequences;
    } cases[] = {
        {"empty", {0}, 2},
        {"frame 0", {2, 1, 0}, 2},
        {"a frame above the count", {1, 4}, 2},
        {"only speed words (would loop for ever)", {2, kSpeed | 1, kSpeed | 2}, 2},
        {"running past the end", {5, 1, 2}, 2},
        {"a count that wraps the position", {0xFFFFFFFFu, 1}, 2},
        {"the count itself past the end", {}, 2},
        {"more sequences than the record holds (only 100 read)", {}, 1000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> f = {kMark, 3, c.uSequences, 2, 2, 3};
        f.insert(f.end(), c.tail.begin(), c.tail.end());
        animData set{};
        ASSERT_NE(loadAnimData(f.data(), int(f.size() * 4), &set, "c"), nullptr);
        EXPECT_LE(set.mNumberOfSequences, uint32_t(CROWD_MAX_SEQUENCES));
        EXPECT_EQ(set.maSequences[0].mNumberOfInstructions, 2u) << "the good one is kept";
        // A refused sequence is kept as an empty one, so the sequences before it stay usable and
        // tickAnim has nothing to step through.
        EXPECT_EQ(set.maSequences[1].mNumberOfInstructions, 0u);
        RwTexture* t = set.mapTextures[1];
        RwRaster* before = RwTextureGetRaster(t);
        // At the starting pace of 7 ticks a step, 50 ticks would hold eight steps: ticks 1, 8 and
        // so on up to 50.
        for (int i = 0; i < 50; ++i)
            tickAnim(&set.maSequences[1], t, set.mapRasters, set.maExtensionData);
        EXPECT_EQ(RwTextureGetRaster(t), before);
        Crowd_destroyAnim(&set);
    }
}

TEST_F(Crowd, CardsBeyondTheFramesAndMissingFramesAreSkipped)
{
    Frames("c", 2);  // frame 3 is missing from the dictionary
    // 16 sequences: 4 crowd cards over 3 frames; card 1 steps to the missing frame, card 2 is the
    // missing texture, card 3 has no frame texture at all.
    std::vector<uint32_t> crowd =
        File(3, {{2}, {3}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}});
    std::vector<uint32_t> flags = File(1, {{1}, {1}, {1}});  // 3 sequences over 1 frame
    Frames("f", 1);
    ClResource* r = Mn_GetResources();
    r->mpTextureDictionaries[RESOURCE_TXD_STADIUM] = dict;
    r->mpCrowdData = crowd.data();
    r->mCrowdDataSize = int32_t(crowd.size() * 4);
    r->mpAnimData = flags.data();
    r->mAnimDataSize = int32_t(flags.size() * 4);
    Crowd_Init();
    ASSERT_EQ(sCrowdData.mWasInited, 1u);
    EXPECT_EQ(sCrowdData.mapTextures[2], nullptr);
    EXPECT_EQ(sNumberOfCrowds, 4);
    RwRaster* own1 = RwTextureGetRaster(Tex("c002_anm"));
    for (int i = 0; i < 40; ++i)
        Crowd_Tick();
    // Card 0 shows frame 2 from its first step on, so both textures end up with the second one's
    // raster.
    EXPECT_EQ(RwTextureGetRaster(Tex("c001_anm")), own1);
    EXPECT_EQ(RwTextureGetRaster(Tex("c002_anm")), own1)
        << "a step to a missing frame leaves the card as it was";
    Crowd_destroy();
    // Frames without a texture took no reference, and releasing the set must not upset the count
    // of those that have one.
    EXPECT_EQ(Tex("c001_anm")->refCount, 1);
    EXPECT_EQ(Tex("f001_anm")->refCount, 1);
}

// A game stopped without the playfield's unload (the computer game's watchdog) frees the park
// straight from the resource manager: the cards must get their own rasters back first, or the
// dictionary would free a shared raster twice.
TEST_F(Crowd, TheParksUnloadGivesTheCardsTheirRastersBeforeTheDictionaryGoes)
{
    ASSERT_NO_FATAL_FAILURE(UseFirstPark());
    ClResource* r = Mn_GetResources();
    Crowd_Init();
    ASSERT_EQ(sCrowdData.mWasInited, 1u);
    // Compares each pair of textures in the dictionary once. A shared raster is the state the
    // unload has to undo, so the test first ticks until there is one; without it the unload would
    // prove nothing.
    auto shared = [&]
    {
        for (RwTexture* a = dict->first; a != nullptr; a = a->nextInDict)
            for (RwTexture* b = a->nextInDict; b != nullptr; b = b->nextInDict)
                if (RwTextureGetRaster(a) == RwTextureGetRaster(b))
                    return true;
        return false;
    };
    for (int i = 0; i < 60 && !shared(); ++i)
        Crowd_Tick();
    ASSERT_TRUE(shared()) << "no card ever showed another's frame";
    r->unloadStadiumModel();
    EXPECT_EQ(r->mpTextureDictionaries[RESOURCE_TXD_STADIUM], nullptr);
    // The unload itself destroyed the crowd set, as the test made no call to Crowd_destroy.
    EXPECT_EQ(sCrowdData.mWasInited, 0u);
    dict = nullptr;  // gone with the park
}

// The sample disc's first park: its crowd and flag files over its dictionary. The crowd cards and
// the flags change at the speeds their files give.
TEST_F(Crowd, TheSampleParksCrowdAndFlagsMoveAtTheirSpeeds)
{
    ASSERT_NO_FATAL_FAILURE(UseFirstPark());
    Crowd_Init();
    ASSERT_EQ(sCrowdData.mWasInited, 1u);
    ASSERT_EQ(sAnimData.mWasInited, 1u);
    EXPECT_EQ(sCrowdData.mNumberOfFrames, uint32_t(MKCROWD_FRAMES));
    EXPECT_EQ(sAnimData.mNumberOfFrames, uint32_t(MKCROWD_FLAG_FRAMES));
    ASSERT_EQ(sNumberOfCrowds, MKCROWD_CROWDS);
    for (uint32_t i = 0; i < sCrowdData.mNumberOfFrames; ++i)
        ASSERT_NE(sCrowdData.mapTextures[i], nullptr) << "crowd frame " << i + 1;
    for (uint32_t i = 0; i < sAnimData.mNumberOfFrames; ++i)
        ASSERT_NE(sAnimData.mapTextures[i], nullptr) << "flag frame " << i + 1;

    // Each card's first step reads its speed word and shows its first frame; the second comes 7
    // ticks later at the starting speed, and the others every speed + 1 ticks.
    struct Card
    {
        RwTexture* t;
        uint32_t uSpeed;
        std::vector<int> changes;
    };
    std::vector<Card> cards;
    for (animData* set : {&sCrowdData, &sAnimData})
    {
        // In the crowd set just the first sNumberOfCrowds sequences drive a card, while in the
        // flag set each sequence does.
        const uint32_t n = set == &sCrowdData ? uint32_t(sNumberOfCrowds) : set->mNumberOfSequences;
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint32_t w = set->maSequences[i].mpInstructions[0];
            ASSERT_NE(w & CROWD_SPEED_BIT, 0u);
            // Clearing the bit leaves the speed, which counts the ticks waited between steps: the
            // step comes one tick after them.
            const uint32_t uSpeed = w & ~CROWD_SPEED_BIT;
            EXPECT_GE(uSpeed, MKCROWD_SPEED_MIN);
            EXPECT_LE(uSpeed, MKCROWD_SPEED_MAX);
            cards.push_back({set->mapTextures[i], uSpeed, {}});
        }
    }
    ASSERT_EQ(cards.size(), size_t(MKCROWD_CROWDS + MKCROWD_FLAG_SEQUENCES));
    constexpr int kTicks = 60;
    for (int t = 1; t <= kTicks; ++t)
    {
        // One Crowd_Tick moves all the cards, so their rasters are noted together before it.
        std::vector<RwRaster*> before;
        for (const Card& c : cards)
            before.push_back(RwTextureGetRaster(c.t));
        Crowd_Tick();
        for (size_t i = 0; i < cards.size(); ++i)
            if (RwTextureGetRaster(cards[i].t) != before[i])
                cards[i].changes.push_back(t);
    }
    for (const Card& c : cards)
    {
        SCOPED_TRACE(RwTextureGetName(c.t));
        std::vector<int> want;
        // The second step is at tick 8 whatever the speed. A speed of 12 then gives 8, 21, 34, 47
        // and 60. A step is seen as a change of raster, so this also needs neighbouring frames in
        // a sequence to differ.
        for (int t = 8; t <= kTicks; t += int(c.uSpeed) + 1)
            want.push_back(t);
        // The first step may show the card's own frame (no change).
        std::vector<int> got = c.changes;
        // Whether tick 1 shows as a change depends on the card's first frame, so it is dropped
        // before comparing.
        if (!got.empty() && got.front() == 1)
            got.erase(got.begin());
        EXPECT_EQ(got, want);
    }
}

// Every park's files hold the named figures: 12 crowd frames in 8 sequences, 4 flag frames, speeds
// of 6 to 12 ticks, frames within their sets.
TEST_F(Crowd, EveryParksFilesHoldTheNamedFigures)
{
    for (int iPark = 0; iPark < MKGAME_PARK_CNT; ++iPark)
    {
        SCOPED_TRACE(iPark);
        for (bool bCrowd : {true, false})
        {
            std::vector<uint8_t> b = bCrowd ? MkCrowd_CrowdFile(iPark) : MkCrowd_FlagFile(iPark);
            std::vector<uint32_t> w(b.size() / 4);
            std::memcpy(w.data(), b.data(), b.size());
            ASSERT_GE(w.size(), 3u);
            EXPECT_EQ(w[0], kMark);
            const uint32_t uFrames = bCrowd ? MKCROWD_FRAMES : MKCROWD_FLAG_FRAMES;
            EXPECT_EQ(w[1], uFrames);
            EXPECT_EQ(w[2], uint32_t(bCrowd ? MKCROWD_SEQUENCES : MKCROWD_FLAG_SEQUENCES));
            // Walks the file just as it is laid out: past the three header words, then a length
            // and that many instructions for each sequence.
            size_t at = 3;
            for (uint32_t s = 0; s < w[2]; ++s)
            {
                ASSERT_LT(at, w.size());
                const uint32_t n = w[at++];
                // Checked before the words are read, so a wrong length ends the test instead of
                // running off the vector.
                ASSERT_LE(at + n, w.size());
                for (uint32_t i = 0; i < n; ++i, ++at)
                    if (w[at] & CROWD_SPEED_BIT)
                    {
                        EXPECT_GE(w[at] & ~CROWD_SPEED_BIT, MKCROWD_SPEED_MIN);
                        EXPECT_LE(w[at] & ~CROWD_SPEED_BIT, MKCROWD_SPEED_MAX);
                    }
                    else
                    {
                        EXPECT_GE(w[at], 1u);
                        EXPECT_LE(w[at], uFrames);
                    }
            }
            // The sequences have to use up the file exactly; words left over mean that a count is
            // wrong.
            EXPECT_EQ(at, w.size());
        }
    }
}

}  // namespace
