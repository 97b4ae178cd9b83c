// Stadium dynamic objects: the flip-book's frame choice, the hierarchical animation's moves, the
// half-rate clock, events and trigger types of the runtime, and the definition-file loader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpPTank.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/core/util/INIFile.h"
#include "src/game/Game.h"
#include "src/render/DynamicObjects.h"
#include "src/render/ParticleSystem.h"
#include "src/render/TexAnim.h"
#include "src/stream/StreamAnims.h"
#include "tests/render/KitSetup.h"

namespace
{

// Handed to kitsetup::Start as the attach callback. The second attach is tried only when the first
// succeeds, and a failure of either is reported as false.
RwBool _Attach()
{
    return RpPTankPluginAttach() && _rpHAnimStreamAttach();
}

// Each test gets its own heap, six named textures and an empty object table. Clumps and animations
// made by the helpers are recorded in vectors and destroyed by TearDown, so tests must not destroy
// them themselves.
class DynamicObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kitsetup::Start(0, _Attach));
        // 4 << 20 is 4,194,304 bytes. The heap is laid directly over this vector, so the vector
        // must not be resized while the heap is in use.
        memory.assign(4 << 20, 0);
        previous = Mem_pActiveHeap;
        Mem_InitAHeap(&heap, "test", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16,
                      0);
        Mem_SetActiveHeap(&heap);
        dict = RwTexDictionaryCreate();
        for (const char* name : {"sb_hr0", "sb_hr1", "sb_hr2", "sb_hr3", "flag_a", "spark"})
        {
            RwTexture* t =
                RwTextureCreate(RwRasterCreate(1, 1, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888));
            RwTextureSetName(t, name);
            RwTexDictionaryAddTexture(dict, t);
        }
        // Objects step on every second update. Without the reset, an odd number of updates in an
        // earlier test would move this test's first step.
        DO_ResetClock();
        // The count and the table are globals shared by all tests, so both are cleared before any
        // object is added.
        PF_NumDynamicObjects = 0;
        for (DO_sDynamicObj*& o : PF_DynamicObjects)
            o = nullptr;
    }
    void TearDown() override
    {
        // Objects go first, because they still point at the clumps and animations that are
        // destroyed below.
        for (uint32_t i = 0; i < PF_NumDynamicObjects; ++i)
            DO_Destroy(PF_DynamicObjects[i]);
        PF_NumDynamicObjects = 0;
        for (DO_sDynamicObj*& o : PF_DynamicObjects)
            o = nullptr;
        for (RpClump* c : clumps)
            RpClumpDestroy(c);
        for (RtAnimAnimation* a : anims)
            RtAnimAnimationDestroy(a);
        RwTexDictionaryDestroy(dict);
        // The test heap's storage dies with the fixture, so the heap that was active before SetUp
        // is put back.
        Mem_SetActiveHeap(previous);
    }

    // A 4-frame flip-book of the scoreboard textures.
    tag_TextureAnimation* Book()
    {
        tag_TextureAnimation* ta = TexAnim_Create(nullptr);
        // The frame count has to be set before the frames are filled, since an index at or past
        // the count is ignored.
        TexAnim_SetNumTextureFrames(ta, 4);
        for (uint32_t i = 0; i < 4; ++i)
            TexAnim_SetTextureFrameFromTextureNamesAtIndex(
                ta, ("sb_hr" + std::to_string(i)).c_str(), i);
        return ta;
    }
    // A one-bone model whose hierarchy sits on a child of the clump's frame; its material shows
    // the named texture.
    RpClump* Model(const char* texture = "sb_hr0")
    {
        RpClump* clump = RpClumpCreate();
        RwFrame* root = RwFrameCreate();
        RwFrame* bone = RwFrameCreate();
        // The hierarchy is put one level below the clump's own frame, so that
        // HAnim_InitializeHAnimDependencies has to search the children to find it.
        RwFrameAddChild(root, bone);
        RpClumpSetFrame(clump, root);
        RpHAnimHierarchy* h = RpHAnimHierarchyCreate(1, nullptr, nullptr, 0,
                                                     static_cast<RwInt32>(sizeof(RpHAnimKeyFrame)));
        RpHAnimFrameSetHierarchy(bone, h);  // destroyed with the frame
        // The geometry has no vertices or triangles, because only its material and flags matter.
        // It starts with the light flag so that the loader test can see the flag cleared.
        RpGeometry* g = RpGeometryCreate(0, 0, rpGEOMETRYLIGHT);
        RpMaterial* m = RpMaterialCreate();
        RwTexture* t = RwTextureRead(texture, nullptr);
        RpMaterialSetTexture(m, t);
        // The material holds its own reference to the texture, so the one gained by RwTextureRead
        // is released here. The material and the geometry are handed over in the same way below.
        RwTextureDestroy(t);
        RpGeometryAddMaterial(g, m);
        RpMaterialDestroy(m);
        RpAtomic* a = RpAtomicCreate();
        RpAtomicSetGeometry(a, g, 0);
        RpGeometryDestroy(g);
        RpAtomicSetFrame(a, root);
        RpClumpAddAtomic(clump, a);
        // Recording the clump makes TearDown its owner. Any object or animation using it only
        // borrows it.
        clumps.push_back(clump);
        return clump;
    }
    // A one-node animation of the given length.
    RtAnimAnimation* Anim(float duration)
    {
        // One node needs two key frames, one at each end, hence the 2.
        RtAnimAnimation* a = RtAnimAnimationCreate(rpHANIMSTDKEYFRAMETYPEID, 2, 0, duration);
        auto* k = static_cast<RpHAnimKeyFrame*>(a->pFrames);
        k[0].q.real = k[1].q.real = 1.0f;
        k[1].time = duration;
        // The later key is linked back to the earlier key of the same node, which is the pair the
        // interpolator blends between.
        k[1].prevFrame = &k[0];
        anims.push_back(a);
        return a;
    }
    tag_HierarchicalAnimation* Bones(float duration)
    {
        tag_HierarchicalAnimation* ha = HAnim_Create(nullptr);
        ha->pClump = Model();
        ha->pHAnimation = Anim(duration);
        // This must come after the clump and the animation are set, as it looks for the hierarchy
        // in the clump and ties the animation to it.
        HAnim_InitializeHAnimDependencies(ha);
        return ha;
    }
    // An object in the table with a hierarchical technique.
    DO_sDynamicObj* HObject(uint32_t type, uint32_t mask, float duration = 2.0f,
                            const char* model = "flag.dff")
    {
        auto* o =
            static_cast<DO_sDynamicObj*>(Mem_Alloc("dynamic objects", sizeof(DO_sDynamicObj)));
        *o = DO_sDynamicObj{};
        // Initialization runs twice: first for the bare object, then for the hierarchical part
        // once hAnim has been allocated.
        DO_Initialize(o, 0);
        o->hAnim = static_cast<sDO_HAnim*>(Mem_Alloc("dynamic objects", sizeof(sDO_HAnim)));
        DO_Initialize(o, DO_TECH_HANIM);
        o->iTechTypes = DO_TECH_HANIM;
        o->hAnim->hierarchicalAnim = Bones(duration);
        o->pDrawObjectClump = o->hAnim->hierarchicalAnim->pClump;
        // The name is stored as a bare pointer, so callers must pass a string that outlives the
        // object, such as a literal. Some behaviour depends on it: the cut-scene test tells its
        // objects apart by this name.
        o->hAnim->pGeomFileData.fileName = const_cast<char*>(model);
        o->hAnim->iTriggerTypeFlags = type;
        o->hAnim->iTriggerEventMask = mask;
        // An object with an event mask waits for its event, so it starts stopped. With a mask of 0
        // it is left running from creation.
        if (mask != 0)
            DO_StopAnimating(o);
        PF_DynamicObjects[PF_NumDynamicObjects++] = o;
        return o;
    }
    static float Pos(const DO_sDynamicObj* o)
    {
        return o->hAnim->hierarchicalAnim->rTimeBase;
    }
    // n object steps of s seconds (each is two game updates of s).
    static void Steps(int n, float s)
    {
        // Two updates of s add up to 2s, and the object step uses half of that. Steps(1, 0.5f)
        // therefore makes two updates of 0.5 and moves a running object by 0.5, not 1.0.
        for (int i = 0; i < 2 * n; ++i)
            DO_UpdateDynamicObjects(s);
    }

    std::vector<uint8_t> memory;
    Mem_tHeap heap{};
    Mem_tHeap* previous = nullptr;
    RwTexDictionary* dict = nullptr;
    std::vector<RpClump*> clumps;
    std::vector<RtAnimAnimation*> anims;
};

// ---- flip-book ---------------------------------------------------------------------------------

TEST_F(DynamicObjects, AFlipBookShowsTheFrameOfItsPositionAndHoldsOutsideIt)
{
    tag_TextureAnimation* ta = Book();
    ASSERT_NE(ta->pTexture, nullptr);
    // Filling the book leaves the position at its end: four frames of length 1 give 4.0, although
    // the texture still shows frame 0.
    EXPECT_EQ(ta->rTimeBase, 4.0f);
    // pDelays holds running end times, not single lengths, so the last entry equals the whole
    // length of the book.
    EXPECT_EQ(ta->pDelays[3], 4.0f);
    EXPECT_EQ(ta->pTexture->raster, ta->pRasters[0]);
    struct
    {
        float position;
        uint32_t index;
        // Cases run in order and depend on each other. 1.5 shows frame 1; -0.5 then sets the index
        // to 0 but leaves raster 1 in place. At 0.5 the index is already 0, so raster 1 is still
        // expected. Reordering the rows changes the expected values.
        int shown;  // frame whose raster the texture shows
    } const kCases[] = {{2.5f, 2, 2},  {4.0f, 3, 3}, {4.5f, 3, 3}, {1.5f, 1, 1},
                        {-0.5f, 0, 1}, {0.5f, 0, 1}, {3.5f, 3, 3}};
    for (const auto& c : kCases)
    {
        TexAnim_SetTexAnimPosition(ta, c.position);
        EXPECT_EQ(ta->iCurrRaster, c.index) << c.position;
        EXPECT_EQ(ta->pTexture->raster, ta->pRasters[c.shown]) << c.position;
    }
    // 0.5 to 3.5 in one move steps straight to frame 3.
    TexAnim_SetTexAnimPosition(ta, 0.0f);
    // Going through 1.5 makes the next move a real change of index from 1 to 0, which puts raster
    // 0 back for the assertion.
    TexAnim_SetTexAnimPosition(ta, 1.5f);
    TexAnim_SetTexAnimPosition(ta, 0.5f);
    ASSERT_EQ(ta->pTexture->raster, ta->pRasters[0]);
    TexAnim_SetTexAnimPosition(ta, 3.5f);
    EXPECT_EQ(ta->iCurrRaster, 3u);
    EXPECT_EQ(ta->pTexture->raster, ta->pRasters[3]);

    // The model's materials showing frame 0 now show the flipping texture.
    RpClump* clump = Model("sb_hr0");
    // A control model: its material shows a texture that is not in the book, so it must keep it.
    RpClump* other = Model("flag_a");
    TexAnim_SetTextureAnimationOnClump(ta, clump);
    TexAnim_SetTextureAnimationOnClump(ta, other);
    auto material = [](RpClump* c)
    {
        auto* a = static_cast<RpAtomic*>(c->atomics.items[0]);
        return RpMaterialGetTexture(RpGeometryGetMaterial(RpAtomicGetGeometry(a), 0));
    };
    // Kept in a local because TexAnim_Destroy clears ta->pTexture. The model's material still
    // refers to the texture, so it can be inspected after the book is gone.
    RwTexture* flipping = ta->pTexture;
    ASSERT_EQ(material(clump), flipping);
    EXPECT_NE(material(other), flipping);
    RwRaster* frame0 = ta->pRasters[0];
    TexAnim_Destroy(ta);
    EXPECT_EQ(ta->pTexture, nullptr);
    EXPECT_EQ(flipping->raster, nullptr) << "the raster is detached before destruction";
    const RwTexture* original = RwTexDictionaryFindNamedTexture(dict, "sb_hr0");
    ASSERT_NE(original, nullptr);
    // The flipping texture shares its rasters with the dictionary's textures. Had it been
    // destroyed with a raster attached, the dictionary entry would have lost its image.
    EXPECT_EQ(original->raster, frame0);
}

// Covers the counts and indices at the edges: zero frames, one frame over the maximum, an index
// past the end and a texture name that does not exist.
TEST_F(DynamicObjects, EmptyOrOversizedFlipBooksNeverIndex)
{
    tag_TextureAnimation* ta = TexAnim_Create(nullptr);
    TexAnim_SetNumTextureFrames(ta, 0);
    EXPECT_EQ(ta->pRasters, nullptr);
    TexAnim_SetTexAnimPosition(ta, 0.0f);
    TexAnim_SetTexAnimPosition(ta, 3.0f);
    EXPECT_EQ(ta->iCurrRaster, 0u);
    // Too large a count is refused outright, not cut down to the maximum, so the book stays empty
    // and even index 0 is then out of range.
    TexAnim_SetNumTextureFrames(ta, TEXANIM_MAX_FRAMES + 1);
    EXPECT_EQ(ta->numFrames, 0u);
    TexAnim_SetTextureFrameFromTextureNamesAtIndex(ta, "sb_hr0", 0);
    EXPECT_EQ(ta->pTexture, nullptr);
    // A refused count does not spoil the book; a valid one can still be set afterwards.
    TexAnim_SetNumTextureFrames(ta, 2);
    TexAnim_SetTextureFrameFromTextureNamesAtIndex(ta, "sb_hr0", 7);  // past the frames
    TexAnim_SetTextureFrameFromTextureNamesAtIndex(ta, "missing", 1);
    EXPECT_EQ(ta->pRasters[1], nullptr);
    TexAnim_Destroy(ta);
}

// ---- hierarchical animation --------------------------------------------------------------------

TEST_F(DynamicObjects, SmallMovesAreIncrementalLargeOnesSeekAndUpdatesClamp)
{
    tag_HierarchicalAnimation* ha = Bones(2.0f);
    ASSERT_NE(ha->pOutHierarchy, nullptr) << "found on a child frame";
    // Comparing with the full mask requires all three bits to be set, not just one of them.
    EXPECT_EQ(ha->pOutHierarchy->flags & 0x7000, 0x7000);
    // The interpolator keeps its own time, which has to agree with rTimeBase after every move.
    RtAnimInterpolator* ip = ha->pOutHierarchy->currentAnim;
    HAnim_SetHAnimPosition(ha, 0.1f);
    HAnim_SetHAnimPosition(ha, 1.0f);
    EXPECT_FLOAT_EQ(ha->rTimeBase, 1.0f);
    EXPECT_FLOAT_EQ(ip->currentTime, 1.0f);
    // Going back to 0.1 makes the next move 1.4 long, against 0.9 for the one above. Both must end
    // at exactly the requested time, whichever way they get there.
    HAnim_SetHAnimPosition(ha, 0.1f);
    HAnim_SetHAnimPosition(ha, 1.5f);
    EXPECT_FLOAT_EQ(ha->rTimeBase, 1.5f);
    EXPECT_FLOAT_EQ(ip->currentTime, 1.5f);
    HAnim_SetHAnimPosition(ha, 1.0f);
    // 1.0 + 5.0 is past the length of 2.0, so the position stops at 2.0. The next update gives 2.0
    // - 5.0 = -3.0 and stops at 0.
    HAnim_Update(ha, 5.0f);
    EXPECT_FLOAT_EQ(ha->rTimeBase, 2.0f);
    HAnim_Update(ha, -5.0f);
    EXPECT_FLOAT_EQ(ha->rTimeBase, 0.0f);
    // A model without a hierarchy never moves.
    tag_HierarchicalAnimation* none = HAnim_Create(nullptr);
    none->pClump = RpClumpCreate();
    clumps.push_back(none->pClump);
    RpClumpSetFrame(none->pClump, RwFrameCreate());
    none->pHAnimation = Anim(0.0f);
    HAnim_InitializeHAnimDependencies(none);
    EXPECT_EQ(none->pOutHierarchy, nullptr);
    HAnim_Update(none, 1.0f);
    EXPECT_EQ(none->rTimeBase, 0.0f);
}

// ---- runtime -----------------------------------------------------------------------------------

TEST_F(DynamicObjects, ObjectsAdvanceOnceEveryTwoUpdatesByHalfTheirTime)
{
    DO_sDynamicObj* o = HObject(DO_TRIGGER_LOOPING, 0);
    // The first of each pair of updates only gathers time. The second makes the step: 2/60
    // gathered, halved, is 1/60.
    DO_UpdateDynamicObjects(1.0f / 60.0f);
    EXPECT_EQ(Pos(o), 0.0f);
    DO_UpdateDynamicObjects(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Pos(o), 1.0f / 60.0f);
    // Looping wraps past the end.
    Steps(1, 2.1f);
    EXPECT_NEAR(Pos(o), 2.1f + 1.0f / 60.0f - 2.0f, 1e-5f);
    // An unknown trigger type never moves; a capture only starts it.
    DO_sDynamicObj* idle = HObject(0, DO_EVENT_BEGINGAME);
    // Type names are matched exactly. The lower-case spelling is not recognised, so the flags stay
    // 0.
    DO_SetTriggerType(idle, DO_TECH_HANIM, "looping");
    EXPECT_EQ(idle->hAnim->iTriggerTypeFlags, 0u);
    DO_CaptureBaseballGameBeginEvent();
    EXPECT_TRUE(DO_IsAnimating(idle));
    Steps(3, 0.1f);
    EXPECT_EQ(Pos(idle), 0.0f);
}

TEST_F(DynamicObjects, CutScenesStartAndStopTheirObjects)
{
    // This test goes through Event_Publish, unlike those that call the capture functions directly,
    // so the system is initialized first.
    DO_InitSystem();
    DO_sDynamicObj* hr = HObject(DO_TRIGGER_LOOPING, DO_EVENT_HOMEHOMERUN);
    DO_sDynamicObj* inc = HObject(DO_TRIGGER_LOOPING, DO_EVENT_HOMERUNINCREMENT);
    DO_sDynamicObj* batter = HObject(DO_TRIGGER_LOOPING, DO_EVENT_NEWBATTER);
    DO_sDynamicObj* visitor = HObject(DO_TRIGGER_LOOPING, DO_EVENT_VISITORHOMERUN);
    DO_sDynamicObj* train =
        HObject(DO_TRIGGER_LOOPING, DO_EVENT_HOMEHOMERUN, 2.0f, "E_train_GlobalSRT.dff");
    DO_sDynamicObj* apple =
        HObject(DO_TRIGGER_LOOPING, DO_EVENT_HOMEHOMERUN, 2.0f, "big_apple.dff");
    DO_sDynamicObj* win = HObject(DO_TRIGGER_LOOPING, DO_EVENT_HOMEWINGAME);
    DO_sDynamicObj* lose = HObject(DO_TRIGGER_LOOPING, DO_EVENT_VISITORWINGAME);
    // The side at bat decides whose home run the cut-scene stands for. With the home team batting,
    // the visitor object must stay still.
    Game_game.iSideAtBat = GEvt_HomeTeam;
    Event_Publish(EVENT_TYPE_CutSceneStart, 0, DO_CUTSCENE_HOMERUN);
    for (const DO_sDynamicObj* o : {hr, inc, batter, train, apple})
        EXPECT_TRUE(DO_IsAnimating(o));
    EXPECT_FALSE(DO_IsAnimating(visitor));
    Steps(1, 0.5f);
    EXPECT_FLOAT_EQ(Pos(inc), 0.5f);
    Event_Publish(EVENT_TYPE_CutSceneEnd, 0, 0);
    EXPECT_FALSE(DO_IsAnimating(hr));
    EXPECT_EQ(Pos(hr), 0.0f);
    EXPECT_TRUE(DO_IsAnimating(inc)) << "run increments are not killed";
    EXPECT_EQ(Pos(inc), 0.0f) << "but every object is rewound";
    // The train and the apple have the same trigger type and mask as hr. Only their model names
    // differ, and that alone keeps them running past the end of the cut-scene.
    EXPECT_TRUE(DO_IsAnimating(train));
    EXPECT_TRUE(DO_IsAnimating(apple));
    EXPECT_FLOAT_EQ(Pos(train), 0.5f) << "left running";
    // A tie starts no winner; a home lead starts the home side's.
    DO_CaptureBaseballGameOverEvent(3, 3);
    EXPECT_FALSE(DO_IsAnimating(win));
    EXPECT_FALSE(DO_IsAnimating(lose));
    // The home score comes first, so 4 to 3 is a home win.
    DO_CaptureBaseballGameOverEvent(4, 3);
    EXPECT_TRUE(DO_IsAnimating(win));
    EXPECT_FALSE(DO_IsAnimating(lose));
}

// All five objects last 2 s and start on the same event, so the differences below come from the
// trigger type, the no-reset bit and the run duration alone.
TEST_F(DynamicObjects, TriggerTypesRunTheirCourse)
{
    const uint32_t kGo = DO_EVENT_BEGINGAME;
    DO_sDynamicObj* once = HObject(DO_TRIGGER_TRIGGERED, kGo);
    // DO_EVENT_NORESETONCOMPLETION travels in the event mask but is an option, not an event: the
    // finished object stays at its end instead of rewinding.
    DO_sDynamicObj* held = HObject(DO_TRIGGER_TRIGGERED, kGo | DO_EVENT_NORESETONCOMPLETION);
    DO_sDynamicObj* swing = HObject(DO_TRIGGER_BACKANDFORTH, kGo);
    DO_sDynamicObj* there = HObject(DO_TRIGGER_TRIGGEREDBACKANDFORTH, kGo);
    DO_sDynamicObj* timed = HObject(DO_TRIGGER_LOOPINGFORDURATION, kGo);
    timed->hAnim->rUpdateDuration = 2.0f;
    DO_CaptureBaseballGameBeginEvent();
    Steps(3, 0.5f);  // 1.5 s
    EXPECT_FLOAT_EQ(Pos(swing), 1.5f);
    // 1.5 + 1.0 = 2.5 overshoots by 0.5. The swing turns that into 2.0 - 0.5 = 1.5 with a negative
    // speed, while the held object is cut to 2.0.
    Steps(1, 1.0f);  // past the end: 2.5 s
    EXPECT_FALSE(DO_IsAnimating(once));
    EXPECT_EQ(Pos(once), 0.0f);
    EXPECT_FALSE(DO_IsAnimating(held));
    EXPECT_FLOAT_EQ(Pos(held), 2.0f) << "holds its last frame";
    EXPECT_FLOAT_EQ(Pos(swing), 1.5f) << "reflected off the end";
    EXPECT_LT(swing->hAnim->hierarchicalAnim->rSpeed, 0.0f);
    EXPECT_FALSE(DO_IsAnimating(timed)) << "2 s run: stopped at the wrap that ended it";
    // The swing goes from 1.5 to 0.5, then to -0.5, which is reflected to 0.5 with the speed
    // positive again.
    Steps(2, 1.0f);  // 4.5 s: swing reflects off the start, there stops at it
    EXPECT_FLOAT_EQ(Pos(swing), 0.5f);
    EXPECT_GT(swing->hAnim->hierarchicalAnim->rSpeed, 0.0f);
    EXPECT_TRUE(DO_IsAnimating(swing)) << "back and forth never stops";
    EXPECT_FALSE(DO_IsAnimating(there));
    EXPECT_FALSE(DO_IsAnimating(timed));
}

// ---- loader ------------------------------------------------------------------------------------

class DynamicObjectFiles : public DynamicObjects
{
protected:
    void SetUp() override
    {
        // The base must run first, since Model and Anim below need its textures.
        DynamicObjects::SetUp();
        res = std::make_unique<ClResource>();
        // The resource keeps a raw pointer into this vector, so it gets its full size now and must
        // not grow later. Slots that are not filled keep an empty name.
        files.assign(8, ClDynamicObjectFiles{});
        res->mpDOFiles = files.data();
        res->mDOEntryCount = 8;
        Add("flag.dff", Model("flag_a"));
        Add("flag.anm", Anim(3.0f));
        Add("scoreboard.dff", Model("sb_hr0"));
    }
    void TearDown() override
    {
        // The entries belong to the vector, so the resource is made to let go of them before it is
        // destroyed.
        res->mpDOFiles = nullptr;
        res->mDOEntryCount = 0;
        res->DO_DefinitionFile = nullptr;
        res.reset();
        DynamicObjects::TearDown();
    }
    void Add(const char* name, void* data)
    {
        // n is the next free slot. There are eight, and the name with its terminator must fit in
        // mName.
        std::strcpy(files[n].mName, name);
        files[n++].mData = data;
    }
    int Load(const std::string& text)
    {
        // The text is copied into a member so that the buffer given to the INI reader outlives
        // this call.
        ini = text;
        res->DO_DefinitionFile =
            INIFile_OpenFileFromBuffer("test.ini", ini.data(), static_cast<int>(ini.size()));
        return DO_LoadDynamicObjectsFromResource(res.get());
    }
    std::unique_ptr<ClResource> res;
    std::vector<ClDynamicObjectFiles> files;
    int n = 0;
    std::string ini;
};

// Sections that name the same model become one object with several techniques. Sparks joins
// Fireworks because a particle section, which has no DFFName, takes its section name plus ".dff"
// as its model name.
TEST_F(DynamicObjectFiles, SectionsBuildJoinAndConvert)
{
    ASSERT_EQ(Load("[DYNAMICOBJECTS]\n"
                   "DynamicObject0=Flag\nDynamicObject1=FlagFlip\nDynamicObject2=Fireworks\n"
                   "DynamicObject3=Sparks\nDynamicObject4=Board\nDynamicObject6=Lost\n"
                   "[Flag]\nTechType=HAnim\nDFFName=flag.dff\nANMName=flag.anm\n"
                   "TriggerType=Looping\nUpdateDuration=10\n"
                   "[FlagFlip]\nTechType=TexAnim\nDFFName=flag.dff\nNumSequences=1\n"
                   "TextureList00=FlagSeq\n"
                   "[FlagSeq]\nNumFrames=1\nTexAnimSpeed=0.5\nTexture000=flag_a.tga\n"
                   "[Fireworks]\nTechType=Particle\nTextureName=spark\nParticleType=Sprite\n"
                   "ReleaseType=Burst\nDirectionType=Omni\nEmissionRate=40\n"
                   "ParticleLifeSpan=2\nPositionX=1\nPositionY=2\nPositionZ=3\n"
                   "ParticleDragCoefficient=20\nParticleEmitterStartTime=1\n"
                   "TriggerType=Triggered\nTriggerEvent00=HomeHomeRun\n"
                   "TriggerEvent01=HomeWinGame\n"
                   "[Sparks]\nTechType=TexAnim\nDFFName=Fireworks.dff\nNumSequences=1\n"
                   "TextureList00=SparkSeq\n"
                   "[SparkSeq]\nNumFrames=1\nTexture000=spark\nTriggerEvent00=HomeHomeRun\n"
                   "[Board]\nTechType=TexAnim\nDFFName=scoreboard.dff\nNumSequences=1\n"
                   "TextureList00=BoardSeq\n"
                   "[BoardSeq]\nNumFrames=4\nTexture000=sb_hr0\nTexture001=sb_hr1\n"
                   "Texture002=sb_hr2\nTexture003=sb_hr3\nTriggerType=TriggeredLoopingForDuration\n"
                   "UpdateDuration=6\nTriggerEvent00=HomeHomeRun\n"
                   "[Lost]\nTechType=HAnim\nDFFName=flag.dff\n"),
              0);
    // Entries are read in number order until one is missing. DynamicObject5 does not exist, so 6
    // is not reached, and the five that are read join into three.
    ASSERT_EQ(PF_NumDynamicObjects, 3u) << "flag, fireworks, board; Lost is past the gap";
    DO_sDynamicObj* flag = PF_DynamicObjects[0];
    // The HAnim and TexAnim bits together, from the two joined sections.
    EXPECT_EQ(flag->iTechTypes, 5u);
    // The joined flip-book shares the hierarchical part's model, so it is not drawn a second time.
    // The board stands alone and has this flag set.
    EXPECT_EQ(flag->texAnim->bNeedToRender, 0);
    EXPECT_FLOAT_EQ(flag->hAnim->rUpdateDuration, 3.0f) << "10 x 0.5 = 5, whole lengths of 3";
    // The speed in the file is multiplied by 60: 0.5 x 60 = 30.
    EXPECT_FLOAT_EQ(flag->texAnim->texAnims[0]->rSpeed, 30.0f);
    EXPECT_NE(flag->texAnim->texAnims[0]->pOriginalTexture, nullptr) << "flag_a.tga: flag_a";
    EXPECT_TRUE(DO_IsAnimating(flag)) << "no events: runs from the start";
    EXPECT_EQ(RpAtomicGetGeometry(static_cast<RpAtomic*>(flag->pDrawObjectClump->atomics.items[0]))
                      ->flags &
                  rpGEOMETRYLIGHT,
              0u);

    DO_sDynamicObj* fireworks = PF_DynamicObjects[1];
    EXPECT_STREQ(fireworks->particles->pGeomFileData.fileName, "Fireworks.dff");
    EXPECT_EQ(fireworks->iTechTypes, DO_TECH_PARTICLES | DO_TECH_TEXANIM);
    EXPECT_EQ(fireworks->pDrawObjectClump, nullptr);
    const sParticleSystem* ps = fireworks->particles->particleSystem;
    // The drag is divided by the square of 30.48: 20 / 929.03 = 0.02153.
    EXPECT_NEAR(ps->physicsData.drag, 0.02153f, 1e-5f);
    // Positions are scaled by 30.48 and the axes change places: file (1, 2, 3) becomes (1, 3, -2)
    // x 30.48, so Y comes from the file's Z, and Z is the file's Y negated.
    EXPECT_FLOAT_EQ(ps->emitterData.position.x, 30.48f);
    EXPECT_FLOAT_EQ(ps->emitterData.position.y, 91.44f);
    EXPECT_FLOAT_EQ(ps->emitterData.position.z, -60.96f);
    // Times in the file are halved, as with the durations: a start time of 1 becomes 0.5.
    EXPECT_FLOAT_EQ(fireworks->particles->rStartOffset, 0.5f);
    EXPECT_EQ(fireworks->particles->iTriggerEventMask, DO_EVENT_HOMEHOMERUN | DO_EVENT_HOMEWINGAME);
    EXPECT_FALSE(DO_IsAnimating(fireworks)) << "waits for its events";
    EXPECT_EQ(fireworks->texAnim->texAnims[0]->pTexture,
              RpPTankAtomicGetTexture(fireworks->particles->particleSystem->atomicData))
        << "the joined flip-book flips the tank's texture";

    DO_sDynamicObj* board = PF_DynamicObjects[2];
    // The name TriggeredLoopingForDuration gives the same flag as a plain loop for a duration;
    // waiting for the event comes from the mask.
    EXPECT_EQ(board->texAnim->iTriggerTypeFlags, DO_TRIGGER_LOOPINGFORDURATION);
    // 6 x 0.5 = 3.
    EXPECT_FLOAT_EQ(board->texAnim->rUpdateDuration, 3.0f);
    EXPECT_EQ(board->texAnim->bNeedToRender, 1);
}

// None of the models named here is among the resource's entries, yet the objects are still built
// and the load returns 0.
TEST_F(DynamicObjectFiles, TheTableStopsAtSixtyFourAndBadCountsKeepNothing)
{
    std::string text = "[DYNAMICOBJECTS]\n";
    for (int i = 0; i < 70; ++i)
        text += "DynamicObject" + std::to_string(i) + "=O" + std::to_string(i) + "\n";
    // Only O0 is a flip-book, and its count of 100000 sequences is far too large. It must end up
    // with none, while the object itself keeps its place.
    for (int i = 0; i < 70; ++i)
        text += "[O" + std::to_string(i) + "]\nTechType=" + (i == 0 ? "TexAnim" : "HAnim") +
                "\nDFFName=o" + std::to_string(i) +
                ".dff\nNumSequences=" + (i == 0 ? "100000" : "0") + "\n";
    ASSERT_EQ(Load(text), 0);
    EXPECT_EQ(PF_NumDynamicObjects, 64u);
    EXPECT_EQ(PF_DynamicObjects[0]->texAnim->numberOfTexAnims, 0u);
    // Index 63 holding o63 shows that the first 64 are kept in file order and the last six are
    // dropped.
    EXPECT_STREQ(PF_DynamicObjects[63]->hAnim->pGeomFileData.fileName, "o63.dff");
    // A file that needs no resource entries builds nothing and leaves the table.
    ASSERT_EQ(Load("[DYNAMICOBJECTS]\nDynamicObject0=P\n[P]\nTechType=Particle\n"), 0);
    EXPECT_EQ(PF_NumDynamicObjects, 64u);
}

}  // namespace
