#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwTexture.h"
#include "tests/platform/rw/RwTestEngine.h"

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

TEST(RwEngine, GameVideoModeAndDeepZ)
{
    ASSERT_TRUE(RwEngineInit(nullptr, 1, 0));
    ASSERT_TRUE(RwEngineOpen(nullptr));
    ASSERT_GT(RwEngineGetNumVideoModes(), rwVIDEOMODE_GAME);
    ASSERT_TRUE(RwEngineSetVideoMode(rwVIDEOMODE_GAME));
    RwVideoMode mode;
    ASSERT_NE(RwEngineGetVideoModeInfo(&mode, RwEngineGetCurrentVideoMode()), nullptr);
    EXPECT_EQ(mode.width, 640);
    EXPECT_EQ(mode.height, 448);
    EXPECT_EQ(mode.depth, 16);
    EXPECT_EQ(mode.flags, rwVIDEOMODEEXCLUSIVE | rwVIDEOMODEINTERLACE | rwVIDEOMODEFSAA1);
    EXPECT_EQ(mode.flags & rwVIDEOMODEFSAA0, 0u);
    EXPECT_EQ(RwEngineGetVideoModeInfo(&mode, RwEngineGetNumVideoModes()), nullptr);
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
    RwErrorGet(&e);
    _rwErrorSetCode(1, E_RW_BADOPEN);
    _rwErrorSetCode(1, E_RW_NOFILE);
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
    RwFreeList* list = RwFreeListCreate(24, 4, 16);
    ASSERT_NE(list, nullptr);
    void* e[6];
    for (void*& p : e)
        ASSERT_NE(p = RwFreeListAlloc(list), nullptr);
    EXPECT_EQ(RwFreeListPurgeAllFreeLists(), 0);  // both blocks in use
    EXPECT_FALSE(RwFreeListDestroy(list));
    for (int i = 4; i < 6; ++i)
        ASSERT_NE(RwFreeListFree(list, e[i]), nullptr);
    EXPECT_EQ(RwFreeListPurgeAllFreeLists(), 1);
    ASSERT_NE(RwFreeListFree(list, e[0]), nullptr);
    EXPECT_EQ(RwFreeListAlloc(list), e[0]);           // a freed entry is handed out again
    EXPECT_EQ(RwFreeListFree(list, &list), nullptr);  // not an entry of this list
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
    RwFileFunctions saved = *RwOsGetFileInterface();
    RwFileFunctions f = saved;
    f.rwfopen = _CountingOpen;
    RwOsSetFileInterface(&f);
    _opens = 0;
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
