/*
 * Checks the engine's start-up and shutdown, its plugins, frame counter, video modes, error
 * record, free lists, and the file and memory tables a program may replace. The legal path is
 * init, open, start, then stop, close, term, and a test that takes part of it by hand undoes what
 * it did, so the next one finds an idle engine. Tests on RwEngineFixture leave that to the
 * fixture. The callbacks get no pointer to test data, so they report through file-scope counters
 * and a vector, which a test must reset before it counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwTexture.h"
#include "tests/platform/rw/RwTestEngine.h"

// At each state on the way up and down, steps that don't belong there are tried too. A refused
// call must also leave the state as it was, because the next legal step is still expected to
// succeed.
TEST(RwEngine, LifecycleStepsOnlyInOrder)
{
    EXPECT_FALSE(RwEngineOpen(nullptr));
    EXPECT_FALSE(RwEngineStart());
    EXPECT_FALSE(RwEngineTerm());
    ASSERT_TRUE(RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768));
    EXPECT_FALSE(RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768));
    EXPECT_EQ(RwEngineGetResArenaSize(), 32768u);
    EXPECT_FALSE(RwEngineStart());  // not open yet
    ASSERT_TRUE(RwEngineOpen(nullptr));
    EXPECT_FALSE(RwEngineOpen(nullptr));
    ASSERT_TRUE(RwEngineStart());
    EXPECT_FALSE(RwEngineClose());  // must stop first
    EXPECT_FALSE(RwEngineTerm());
    EXPECT_TRUE(RwEngineStop());
    EXPECT_TRUE(RwEngineClose());
    EXPECT_TRUE(RwEngineTerm());
    EXPECT_EQ(RwEngineGetStatus(), rwENGINESTATUSIDLE);
}

namespace
{

// What the engine plugins' callbacks saw, in order: +id for an open, -id for a close.
std::vector<int> g_aCalls;
// Makes _Open2 answer null, which the engine takes as a failed open. The test sets it for each
// pass and clears it at the end.
bool g_bFailSecondOpen = false;

void* _Open1(void* instance, RwInt32, RwInt32)
{
    g_aCalls.push_back(1);
    return instance;
}
// Records the call before deciding the answer, so a failed open still shows up as 2 in g_aCalls.
void* _Open2(void* instance, RwInt32, RwInt32)
{
    g_aCalls.push_back(2);
    return g_bFailSecondOpen ? nullptr : instance;
}
void* _Close1(void* instance, RwInt32, RwInt32)
{
    g_aCalls.push_back(-1);
    return instance;
}
void* _Close2(void* instance, RwInt32, RwInt32)
{
    g_aCalls.push_back(-2);
    return instance;
}

}  // namespace

// Runs the whole cycle twice, first with both opens succeeding, then with the second failing. The
// second pass also relies on term forgetting the plugins, as it registers the same ids and expects
// the same offsets.
TEST(RwEngine, PluginsOpenInOrderCloseInReverseAndAFailedOpenUndoesTheOthers)
{
    for (bool bFail : {false, true})
    {
        SCOPED_TRACE(bFail);
        g_aCalls.clear();
        g_bFailSecondOpen = bFail;
        EXPECT_LT(RwEngineRegisterPlugin(0, 0x7001, _Open1, _Close1), 0);  // not inited
        ASSERT_TRUE(RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768));
        EXPECT_EQ(RwEngineRegisterPlugin(4, 0x7001, _Open1, _Close1), 0);
        // The first plugin asked for 4 bytes at offset 0, yet the next one starts at 16: sizes are
        // rounded up so that each plugin's data begins on a 16-byte step.
        EXPECT_EQ(RwEngineRegisterPlugin(0, 0x7002, _Open2, _Close2), 16);
        EXPECT_LT(RwEngineRegisterPlugin(0, 0x7002, _Open2, _Close2), 0);  // the same id
        EXPECT_EQ(RwEngineGetPluginOffset(0x7002), 16);
        EXPECT_EQ(RwEngineOpen(nullptr), bFail ? 0 : 1);
        if (!bFail)
        {
            EXPECT_LT(RwEngineRegisterPlugin(0, 0x7003, nullptr, nullptr), 0);  // opened
            EXPECT_TRUE(RwEngineClose());
            EXPECT_EQ(g_aCalls, (std::vector<int>{1, 2, -2, -1}));
        }
        else
        {
            // Plugin 2 was called but did not open, so it gets no close; plugin 1 did open and is
            // closed. The engine falls back to inited, which is why term works below without a
            // close.
            EXPECT_EQ(g_aCalls, (std::vector<int>{1, 2, -1}));
            EXPECT_EQ(RwEngineGetStatus(), rwENGINESTATUSINITED);
        }
        EXPECT_TRUE(RwEngineTerm());
        EXPECT_EQ(RwEngineGetPluginOffset(0x7001), -1);
    }
    g_bFailSecondOpen = false;
}

TEST(RwEngine, EachCameraUpdateIsANewRenderFrame)
{
    ASSERT_TRUE(RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768));
    ASSERT_TRUE(RwEngineOpen(nullptr));
    ASSERT_TRUE(RwEngineStart());
    RwCamera* camera = RwCameraCreate();
    const RwUInt32 first = RwEngineGetRenderFrame();
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    EXPECT_EQ(RwEngineGetRenderFrame(), first + 1);
    EXPECT_EQ(RwCameraBeginUpdate(camera), nullptr);  // already updating: no new frame
    EXPECT_EQ(RwEngineGetRenderFrame(), first + 1);
    RwCameraEndUpdate(camera);
    // This pair adds one frame and not two: begin moves the counter on, end leaves it alone. With
    // the first update that makes first + 2.
    RwCameraBeginUpdate(camera);
    RwCameraEndUpdate(camera);
    EXPECT_EQ(RwEngineGetRenderFrame(), first + 2);
    RwCameraDestroy(camera);
    EXPECT_TRUE(RwEngineStop());
    EXPECT_TRUE(RwEngineClose());
    EXPECT_TRUE(RwEngineTerm());
}

TEST(RwEngine, GameVideoModeAndDeepZ)
{
    ASSERT_TRUE(RwEngineInit(nullptr, 1, 0));
    ASSERT_TRUE(RwEngineOpen(nullptr));
    // The mode constant is used as an index, so the count must be greater than it, not just equal.
    ASSERT_GT(RwEngineGetNumVideoModes(), rwVIDEOMODE_GAME);
    ASSERT_TRUE(RwEngineSetVideoMode(rwVIDEOMODE_GAME));
    RwVideoMode mode;
    ASSERT_NE(RwEngineGetVideoModeInfo(&mode, RwEngineGetCurrentVideoMode()), nullptr);
    EXPECT_EQ(mode.width, 640);
    EXPECT_EQ(mode.height, 448);
    EXPECT_EQ(mode.depth, 16);
    EXPECT_EQ(mode.flags, rwVIDEOMODEEXCLUSIVE | rwVIDEOMODEINTERLACE | rwVIDEOMODEFSAA1);
    EXPECT_EQ(mode.flags & rwVIDEOMODEFSAA0, 0u);
    // Valid indexes run from 0 to the count less one, so the count itself is the first one
    // refused.
    EXPECT_EQ(RwEngineGetVideoModeInfo(&mode, RwEngineGetNumVideoModes()), nullptr);
    // The depth choice has to come between open and start; once started, the Z buffer reports 32
    // bits.
    EXPECT_TRUE(RpSkySelectDeepZBuffer(1));
    ASSERT_TRUE(RwEngineStart());
    EXPECT_EQ(RpSkyGetZBufferDepth(), 32);
    EXPECT_FALSE(RpSkySelectDeepZBuffer(0));  // too late once started
    EXPECT_FALSE(RwEngineSetVideoMode(0));
    RwSubSystemInfo info;
    EXPECT_NE(RwEngineGetSubSystemInfo(&info, RwEngineGetCurrentSubSystem()), nullptr);
    RwEngineStop();
    RwEngineClose();
    RwEngineTerm();
}

TEST(RwEngine, ErrorStateKeepsLatestAndRecentHistory)
{
    RwError e;
    // Throws away any error left by earlier tests, since the record outlives a single test and
    // reading it clears it.
    RwErrorGet(&e);
    _rwErrorSetCode(1, E_RW_BADOPEN);
    _rwErrorSetCode(1, E_RW_NOFILE);
    // The history counts back from the newest: 0 is the last error set, 1 the one before it.
    EXPECT_EQ(_rwErrorGetRecent(0).errorCode, E_RW_NOFILE);
    EXPECT_EQ(_rwErrorGetRecent(1).errorCode, E_RW_BADOPEN);
    RwErrorGet(&e);
    EXPECT_EQ(e.pluginID, 1);
    EXPECT_EQ(e.errorCode, E_RW_NOFILE);
    RwErrorGet(&e);
    EXPECT_EQ(e.errorCode, E_RW_NOERROR);  // reading clears
}

TEST(RwEngine, FreeListReusesEntriesAndPurgesEmptyBlocks)
{
    // Blocks hold 4 entries each, so the six allocations below fill one block and put two entries
    // in a second.
    RwFreeList* list = RwFreeListCreate(24, 4, 16);
    ASSERT_NE(list, nullptr);
    void* e[6];
    for (void*& p : e)
        ASSERT_NE(p = RwFreeListAlloc(list), nullptr);
    EXPECT_EQ(RwFreeListPurgeAllFreeLists(), 0);  // both blocks in use
    EXPECT_FALSE(RwFreeListDestroy(list));
    // Entries 4 and 5 are the only ones in the second block. Freeing them empties it, and the
    // purge then releases exactly one block.
    for (int i = 4; i < 6; ++i)
        ASSERT_NE(RwFreeListFree(list, e[i]), nullptr);
    EXPECT_EQ(RwFreeListPurgeAllFreeLists(), 1);
    ASSERT_NE(RwFreeListFree(list, e[0]), nullptr);
    EXPECT_EQ(RwFreeListAlloc(list), e[0]);           // a freed entry is handed out again
    EXPECT_EQ(RwFreeListFree(list, &list), nullptr);  // not an entry of this list
    // Only the first four are still out; 4 and 5 went back earlier and their block is gone. The
    // list can be destroyed once nothing is out.
    for (int i = 0; i < 4; ++i)
        RwFreeListFree(list, e[i]);
    EXPECT_TRUE(RwFreeListDestroy(list));
}

namespace
{
int _opens = 0;
void* _CountingOpen(const RwChar*, const RwChar*)
{
    ++_opens;
    return nullptr;
}
}  // namespace

TEST_F(RwEngineFixture, FileInterfaceCanBeReplacedAndExistGoesThroughTheTable)
{
    // Copied by value, so the original functions are still at hand after the table has been
    // replaced.
    RwFileFunctions saved = *RwOsGetFileInterface();
    RwFileFunctions f = saved;
    f.rwfopen = _CountingOpen;
    RwOsSetFileInterface(&f);
    _opens = 0;
    // rwfexist itself was not replaced. It answers false because the open it makes through the
    // table gets null, and the count of 1 proves it went that way.
    EXPECT_FALSE(RwOsGetFileInterface()->rwfexist("anything"));
    EXPECT_EQ(_opens, 1);
    RwOsSetFileInterface(&saved);
}

TEST_F(RwEngineFixture, AllocationsGoThroughReplaceableFunctions)
{
    RwFrame* f = RwFrameCreate();
    ASSERT_NE(f, nullptr);
    RwFrameDestroy(f);
}

namespace
{
int _mallocs = 0;
void* _CountingMalloc(size_t n)
{
    ++_mallocs;
    return std::malloc(n);
}
}  // namespace

namespace
{
int _callocsLeft = 0;
// Hands out memory _callocsLeft times, then fails. The count drops on failures too, so it can go
// below zero and must be set afresh before more allocations are wanted.
void* _RationedCalloc(size_t n, size_t size)
{
    return _callocsLeft-- > 0 ? std::calloc(n, size) : nullptr;
}
}  // namespace

TEST(RwEngineMemory, GeometryWithoutRoomForNormalsFreesItsVerticesOnce)
{
    RwMemoryFunctions m = {std::malloc, std::free, std::realloc, _RationedCalloc};
    ASSERT_TRUE(RwEngineInit(&m, 1, 0));
    _callocsLeft = 1;  // the vertices fit, the normals do not
    // The plain std::free is in the table, so freeing the vertices twice on this failure path
    // would hit the C heap directly.
    EXPECT_EQ(RpGeometryCreate(4, 0, rpGEOMETRYNORMALS), nullptr);
    _callocsLeft = 1000;
    RpGeometry* g = RpGeometryCreate(4, 2, rpGEOMETRYNORMALS | rpGEOMETRYPRELIT);
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g->morphTarget[0].normals, nullptr);
    EXPECT_TRUE(RpGeometryDestroy(g));
    RwEngineTerm();
}

TEST(RwEngineMemory, InitTakesMemoryFunctions)
{
    RwMemoryFunctions m = {_CountingMalloc, std::free, std::realloc, std::calloc};
    ASSERT_TRUE(RwEngineInit(&m, 1, 0));
    // Reset after init, so that anything init allocated for itself is not counted as the frame's.
    _mallocs = 0;
    RwFrame* f = RwFrameCreate();
    EXPECT_EQ(_mallocs, 1);
    RwFrameDestroy(f);
    RwEngineTerm();
    _mallocs = 0;
    f = RwFrameCreate();  // term restores the C library
    EXPECT_EQ(_mallocs, 0);
    RwFrameDestroy(f);
}
