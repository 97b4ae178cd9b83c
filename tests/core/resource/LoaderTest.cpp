/*
 * Builds the disc image that the resource tests read from and checks the resource loader against
 * it. SetUpTestSuite registers members as functions that hand out bytes, then has TestDisc build
 * the image from them. The table tests follow one order: begin the update, add items, call
 * loader_ProcessTable until it returns 0, end the update. They then look at the filled slots, the
 * loader's counters and state, and the heap's bounds and marks. The last test goes round the table
 * and calls the direct loaders. The movie tests read from this same disc, so a change to its
 * members can reach them too.
 */
#include <cstring>

#include "platform/cdvd/Cdvd.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RtAnim.h"
#include "src/core/file/CdFileSys.h"
#include "src/stream/StreamAnims.h"
#include "tests/core/resource/ResourceFixture.h"
#include "tools/mkdisc/assets/Ballpark.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/resources/Stadium.h"

// One image is held for the fixture class as a whole. GoogleTest runs SetUpTestSuite once for each
// suite derived from the fixture, and each run replaces the disc here.
std::unique_ptr<TestDisc> ResourceFixture::disc;

namespace
{

// Makes bytes that a test can compute again instead of storing: Pattern(3000, 9) starts 9, 16, 23
// and wraps modulo 256. Since 7 is odd, the sequence repeats only after 256 bytes, so data taken
// from a wrong offset shows, unless it is off by a multiple of 256.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i * 7 + seed);
    return v;
}

// Wraps fixed bytes in the callback form that the disc content takes. The lambda captures the
// vector by value, so it still has its bytes when the caller's temporary is gone, and it copies
// them out, so it can be called more than once. It reports success for an empty vector too, which
// is how empty.bin becomes a member of size 0.
MkDisc_FileFn Bytes(std::vector<uint8_t> v)
{
    return [v](std::vector<uint8_t>* p)
    {
        *p = v;
        return true;
    };
}

}  // namespace

// These need external linkage to be found from here, so their definitions must stay outside any
// unnamed namespace, as that of MovieTest_TruncatedDictionary does.
std::vector<uint8_t> MovieTest_TruncatedDictionary();
std::vector<uint8_t> HeadsTest_HeadData();
std::vector<uint8_t> StadiumTest_Ini();

// Some members are broken or left out on purpose, and the tests count on it: junk.dff holds no
// clump, the LOADING dictionary is cut short and INGAME has no mvtex.txd. Completing them would
// turn a failure case into a success.
void ResourceFixture::SetUpTestSuite()
{
    MkDisc_tContent c;
    MkDisc_RegisterMember(&c, "SYSTEM.DIR", "ball.dff", Bytes(MkAssets_BallBytes()));
    MkDisc_RegisterMember(&c, "SYSTEM.DIR", "junk.dff", Bytes(Pattern(100, 3)));
    MkDisc_RegisterMember(&c, "SYSTEM.DIR", "pose.anm", Bytes(MkRes_BindPose(3)));
    MkDisc_RegisterMember(&c, "SYSTEM.DIR", "face.dma", Bytes(MkRes_FaceAnimation(2)));
    MkDisc_RegisterMember(&c, "SYSTEM.DIR", "tex.txd", Bytes(MkRes_GameDictionary()));
    MkDisc_RegisterMember(&c, "SYSTEM.DIR", "raw.bin", Bytes(Pattern(3000, 9)));
    MkDisc_RegisterMember(&c, "SYSTEM.DIR", "empty.bin", Bytes({}));
    MkDisc_RegisterMember(&c, "SYSTEM.DIR", "face.nat",
                          Bytes(MkRes_TextureUnit(MkRes_PlainTexture("face", 16, 16, 0x5080A0))));
    // The same ball in a second archive lets one table load from two archives; the item with the
    // stadium callback reads this copy.
    MkDisc_RegisterMember(&c, "GAME.DIR", "ball.dff", Bytes(MkAssets_BallBytes()));
    // Movies: a whole one near 3 MiB, one whose dictionary is cut short, one with none.
    std::vector<std::string> names;
    MkDisc_RegisterMember(&c, "DMVBIN\\ATTRACT.BIN", "mvdata.bin",
                          Bytes(MkRes_MovieBinary("ATTRACT", {})));
    MkDisc_RegisterMember(&c, "DMVBIN\\ATTRACT.BIN", "mvtex.txd",
                          Bytes(MkRes_MovieDictionary("a", MKRES_ATTRACT_TXD_BYTES, &names)));
    MkDisc_RegisterMember(&c, "DMVBIN\\LOADING.BIN", "mvdata.bin",
                          Bytes(MkRes_MovieBinary("LOADING", {})));
    MkDisc_RegisterMember(&c, "DMVBIN\\LOADING.BIN", "mvtex.txd",
                          Bytes(MovieTest_TruncatedDictionary()));
    MkDisc_RegisterMember(&c, "DMVBIN\\INGAME.BIN", "mvdata.bin",
                          Bytes(MkRes_MovieBinary("INGAME", {})));
    // Portraits: the ring's format, twelve players', one in another format, and the head data.
    MkDisc_RegisterMember(&c, "PORTRAIT.DIR", "ring.nat",
                          Bytes(MkRes_TextureUnit(MkRes_PortraitTexture("ring", 0x404040))));
    // Player i gets the grey 0x101010 times i, from 0x101010 for p1 to 0xC0C0C0 for p12, so the
    // portraits differ in colour. This works up to i = 15, 0xF0F0F0; 16 would carry from one
    // channel into the next.
    for (int i = 1; i <= 12; ++i)
        MkDisc_RegisterMember(&c, "PORTRAIT.DIR", "p" + std::to_string(i) + ".nat",
                              Bytes(MkRes_TextureUnit(MkRes_PortraitTexture(
                                  "p" + std::to_string(i), 0x101010u * uint32_t(i)))));
    MkDisc_RegisterMember(&c, "PORTRAIT.DIR", "odd.nat",
                          Bytes(MkRes_TextureUnit(MkRes_PlainTexture("odd", 32, 32, 0x0000FF))));
    MkDisc_RegisterMember(&c, "PORTRAIT.DIR", RESOURCE_HEADDATA_NAME, Bytes(HeadsTest_HeadData()));
    // Parks: FULL has every file the stadium loading reads (and a dynamic object whose model is
    // missing); BARE has its dictionary alone.
    MkRes_RegisterPark(&c, "FULL");
    MkDisc_RegisterMember(&c, "STADIUMS.DIR", "FULLd_DO.dir/FULLd_DO.ini",
                          Bytes(StadiumTest_Ini()));
    MkDisc_RegisterMember(&c, "STADIUMS.DIR", "FULLd.txd", Bytes(MkRes_GameDictionary()));
    MkDisc_RegisterMember(&c, "STADIUMS.DIR", "FULLd.dff", Bytes(MkAssets_BallBytes()));
    MkDisc_RegisterMember(&c, "STADIUMS.DIR", "FULL.bsp",
                          Bytes(MkAssets_BallparkBytes(MkAssets_kSamplePark)));
    MkDisc_RegisterMember(&c, "STADIUMS.DIR", "FULLd.crd", Bytes(Pattern(5000, 1)));
    MkDisc_RegisterMember(&c, "STADIUMS.DIR", "FULLd.anm", Bytes(Pattern(300, 2)));
    MkDisc_RegisterMember(&c, "STADIUMS.DIR", "BAREd.txd", Bytes(MkRes_GameDictionary()));
    disc = std::make_unique<TestDisc>();
    ASSERT_TRUE(disc->Build(c, "resource"));
}

namespace
{

class LoaderTable : public ResourceFixture
{
};

// Loads one model into a separate slot per item, so a repeated name must be accepted and a skipped
// item shows as a null slot. The array has one slot more than the table has items; it belongs to
// the refused item and must stay null.
TEST_F(LoaderTable, HoldsEightyItemsAndReadsEachOnce)
{
    RpClump* apClumps[LOADER_MAX_ITEMS + 1] = {};
    res->loader_BeginTableUpdate();
    for (int i = 0; i < LOADER_MAX_ITEMS; ++i)
        ASSERT_EQ(res->loader_AddResourceItemToTable("SYSTEM.DIR", "ball.dff", nullptr, 0, apClumps,
                                                     i, loadRWModelCallback),
                  0);
    EXPECT_EQ(res->loader_AddResourceItemToTable("SYSTEM.DIR", "ball.dff", nullptr, 0, apClumps,
                                                 LOADER_MAX_ITEMS, loadRWModelCallback),
              LOADER_TABLE_REFUSED);
    // The items were added as ball.dff, so the lookup has to ignore case.
    EXPECT_TRUE(res->loadItemIsInTable("BALL.DFF"));
    EXPECT_FALSE(res->loadItemIsInTable("bat.dff"));
    EXPECT_GT(Process(), LOADER_MAX_ITEMS);  // one read at a time, each over several calls
    EXPECT_EQ(res->mLoaderTable.tableState, LOADER_TABLE_DONE);
    EXPECT_EQ(res->loader_AddResourceItemToTable("SYSTEM.DIR", "ball.dff", nullptr, 0, apClumps, 0,
                                                 loadRWModelCallback),
              LOADER_TABLE_REFUSED)
        << "items are added only while the table is open";
    res->loader_EndTableUpdate();
    for (int i = 0; i < LOADER_MAX_ITEMS; ++i)
    {
        ASSERT_NE(apClumps[i], nullptr) << i;
        // Ending the table does not free what it loaded; the clumps belong to the test from then
        // on.
        RpClumpDestroy(apClumps[i]);
    }
    EXPECT_EQ(apClumps[LOADER_MAX_ITEMS], nullptr);
    // The loader opened the archive and leaves it open for its owner.
    EXPECT_GT(ClRwFileSys::isDirFileOpen("SYSTEM.DIR"), 0);
}

// With nothing to read, the first call already returns 0 and the table is done. The heap is
// measured before the table is opened and again after it is ended, so whatever opening takes,
// ending must give back.
TEST_F(LoaderTable, AnEmptyTableCompletesAtOnceAndTheHeapComesBack)
{
    const Mem_tHeapStartEnd before = HeapNow();
    const int iMarks = heap.s8StackIndex;
    res->loader_BeginTableUpdate();
    EXPECT_EQ(res->loader_ProcessTable(false), 0);
    EXPECT_EQ(res->mLoaderTable.tableState, LOADER_TABLE_DONE);
    EXPECT_EQ(res->loader_ProcessTable(false), 0) << "a finished table is not read again";
    res->loader_EndTableUpdate();
    EXPECT_EQ(res->mLoaderTable.tableState, LOADER_TABLE_ENDED);
    EXPECT_EQ(HeapNow().u32Start, before.u32Start);
    EXPECT_EQ(HeapNow().u32End, before.u32End);
    EXPECT_EQ(heap.s8StackIndex, iMarks);
}

// Without a slot or callback, the result is the bytes themselves, left in the buffer passed in.
// The loader then needs no temporary memory, so the mark count and the heap's end must hold still
// between calls while the read runs, not just afterwards.
TEST_F(LoaderTable, ACallersBufferKeepsTheBytesAndTakesNoMark)
{
    // The fill makes bytes that were never written show up in the comparison below.
    std::vector<uint8_t> buffer(4096, 0xEE);
    res->loader_BeginTableUpdate();
    ASSERT_EQ(res->loader_AddResourceItemToTable("SYSTEM.DIR", "raw.bin",
                                                 reinterpret_cast<char*>(buffer.data()),
                                                 int(buffer.size()), nullptr, -1, nullptr),
              0);
    const int iMarks = heap.s8StackIndex;
    const uintptr_t uEnd = HeapNow().u32End;
    int iCalls = 0;
    // The limit turns a read that never finishes into failed checks below instead of a hang.
    while (res->loader_ProcessTable(false) != 0 && ++iCalls < 1000)
    {
        EXPECT_EQ(heap.s8StackIndex, iMarks);
        EXPECT_EQ(HeapNow().u32End, uEnd);
    }
    res->loader_EndTableUpdate();
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 3000), Pattern(3000, 9));
    EXPECT_EQ(res->mLoaderTable.iLoaded, 1);
}

// Thirteen good and bad items share one table, and a failure must not stop the items after it. The
// order of the list matters: the first three fail before a read is queued, the dictionary comes
// before the texture that is added to it, and slot 0 of apClumps is the target of three failures
// before the last item fills it.
TEST_F(LoaderTable, EveryKindOfItemAndEveryFailureLeavesItsSlotAndTheNextLoads)
{
    const Mem_tHeapStartEnd before = HeapNow();
    const int iMarks = heap.s8StackIndex;
    RpClump* apClumps[4] = {};
    RtAnimAnimation* apAnims[2] = {};
    RpDMorphAnimation* apFaces[2] = {};
    RwTexDictionary* apDicts[2] = {};
    RwTexture* apTextures[2] = {};
    // The slot's own address serves as a marker that is not null and cannot equal a loaded
    // texture. It is compared but never dereferenced. Had the slot started null, leaving it alone
    // and clearing it would look the same.
    RwTexture* pKept = reinterpret_cast<RwTexture*>(&apTextures[1]);  // an unreadable item keeps it
    apTextures[1] = pKept;
    res->loader_BeginTableUpdate();
    struct Item
    {
        const char* pszArchive;
        const char* pszName;
        void* pSlots;
        int iSlot;
        ClLoaderCallback callback;
    };
    const Item items[] = {
        {"SYSTEM.DIR", "nothere.dff", apClumps, 0, loadRWModelCallback},  // not found
        {"SYSTEM.DIR", "empty.bin", apClumps, 0, loadRWModelCallback},    // size 0
        {"NOPE.DIR", "ball.dff", apClumps, 0, loadRWModelCallback},       // no such archive
        {"SYSTEM.DIR", "junk.dff", apClumps, 1, loadRWModelCallback},     // no clump inside
        {"SYSTEM.DIR", "ball.dff", apClumps, 2, loadRWModelCallback},
        {"SYSTEM.DIR", "ball.dff", apClumps, 3, loadRWModelCallback},
        {"SYSTEM.DIR", "pose.anm", apAnims, 0, loadRWAnimCallback},
        {"SYSTEM.DIR", "face.dma", apFaces, 1, loadRWFaceAnimCallback},
        {"SYSTEM.DIR", "tex.txd", apDicts, 0, loadRWTextureDicCallback},
        {"SYSTEM.DIR", "face.nat", apDicts, 0, loadRWTextureCallback},
        {"SYSTEM.DIR", "face.nat", apTextures, 0, loadRWNatTextureCallback},
        {"SYSTEM.DIR", "junk.dff", apTextures, 1, loadRWNatTextureCallback},
        {"GAME.DIR", "ball.dff", apClumps, 0, loadRWStadiumClumpCallback},
    };
    for (const Item& it : items)
        ASSERT_EQ(res->loader_AddResourceItemToTable(it.pszArchive, it.pszName, nullptr, 0,
                                                     it.pSlots, it.iSlot, it.callback),
                  0);
    // The archive reader's queue is full: the first read is refused and asked again later.
    static std::vector<uint8_t> scratch(4096);
    const int hSystem = ClRwFileSys::openDirFile("SYSTEM.DIR", 1, 0);
    ASSERT_GT(hSystem, 0);
    // These reads take up the queue before the loader asks for its first one. Their data does not
    // matter, so they share one buffer, which is static so that it outlives this test should a
    // read still be pending when it returns.
    for (int i = 0; i < CLRWFILESYS_QUEUE_SIZE; ++i)
        ASSERT_EQ(ClRwFileSys::readFileFromDirAsync(hSystem, "raw.bin", scratch.data(), 0, nullptr,
                                                    nullptr, ClRwFileSys::PRIORITY_LOW),
                  1);
    // One call passes over items 0, 1 and 2, which have nothing to read, and stops at item 3,
    // junk.dff, whose read finds no room. Returning 1 means the table still has work.
    EXPECT_EQ(res->loader_ProcessTable(false), 1);
    EXPECT_EQ(res->mLoaderTable.iCurrentItem, 3) << "the first read waits for room in the queue";
    ASSERT_GT(Process(), 1);
    res->loader_EndTableUpdate();

    EXPECT_EQ(apClumps[1], nullptr);
    ASSERT_NE(apClumps[2], nullptr);
    ASSERT_NE(apClumps[3], nullptr);
    ASSERT_NE(apClumps[0], nullptr);  // the park's clump, through the stadium callback
    ASSERT_NE(apAnims[0], nullptr);
    EXPECT_EQ(apFaces[0], nullptr);
    ASSERT_NE(apFaces[1], nullptr);
    // Two items wrote to this slot: tex.txd made the dictionary, and loadRWTextureCallback then
    // added its texture to it instead of replacing it.
    ASSERT_NE(apDicts[0], nullptr);
    EXPECT_NE(RwTexDictionaryFindNamedTexture(apDicts[0], "face"), nullptr);
    EXPECT_EQ(RwTexDictionaryCount(apDicts[0]), 12);  // the game dictionary's eleven and the face
    ASSERT_NE(apTextures[0], nullptr);
    EXPECT_STREQ(RwTextureGetName(apTextures[0]), "face");
    EXPECT_EQ(apTextures[1], pKept);
    // Loaded are two balls, the pose, the face animation, the dictionary, face.nat twice and the
    // ball from GAME.DIR: 2 + 1 + 1 + 1 + 2 + 1 = 8. Missing are the three with nothing to read
    // and junk.dff twice: 3 + 2 = 5. So a member that was read but could not be used counts as
    // missing as well.
    EXPECT_EQ(res->mLoaderTable.iLoaded, 8);
    EXPECT_EQ(res->mLoaderTable.iMissing, 5);
    // Temporary buffers and items are gone: the heap is as it was.
    EXPECT_EQ(HeapNow().u32Start, before.u32Start);
    EXPECT_EQ(HeapNow().u32End, before.u32End);
    EXPECT_EQ(heap.s8StackIndex, iMarks);

    for (int i : {0, 2, 3})
        RpClumpDestroy(apClumps[i]);
    RtAnimAnimationDestroy(apAnims[0]);
    RpDMorphAnimationDestroy(apFaces[1]);
    // This texture is in no dictionary and needs its own destroy, while the one added to
    // apDicts[0] goes with it. Slot 1 still holds the marker and must not be destroyed.
    RwTextureDestroy(apTextures[0]);
    RwTexDictionaryDestroy(apDicts[0]);
}

// The archive is opened before the errors are injected, so that they hit the reads of the member
// and not the opening. The 1000 errors have to outlast the tries for item 0; once the table moves
// on to item 1 they are cleared, and that item can load.
TEST_F(LoaderTable, AFailedReadLeavesItsSlotNullAndTheNextLoads)
{
    RpClump* apClumps[2] = {};
    res->loader_BeginTableUpdate();
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(res->loader_AddResourceItemToTable("SYSTEM.DIR", "ball.dff", nullptr, 0, apClumps,
                                                     i, loadRWModelCallback),
                  0);
    ASSERT_GT(ClRwFileSys::openDirFile("SYSTEM.DIR", 1, 0), 0);
    // Every try of the first read fails and the archive reader gives up on it; the drive mends
    // before the second item's read is tried again.
    Cdvd_InjectReadErrors(1000);
    int iCalls = 0;
    while (res->loader_ProcessTable(false) != 0 && ++iCalls < 10000)
    {
        if (res->mLoaderTable.iCurrentItem >= 1)
            Cdvd_InjectReadErrors(0);
    }
    // Covers a loop that ran out before item 0 was given up. It comes before the assertion, which
    // returns from the test when it fails and would leave the drive failing for later tests.
    Cdvd_InjectReadErrors(0);
    ASSERT_LT(iCalls, 10000);
    res->loader_EndTableUpdate();
    EXPECT_EQ(apClumps[0], nullptr);
    ASSERT_NE(apClumps[1], nullptr);
    EXPECT_EQ(res->mLoaderTable.iMissing, 1);
    RpClumpDestroy(apClumps[1]);
}

// The direct loaders give their result in the same call, with no table to poll, and the caller
// owns it. Null is the answer for a member that is no texture, a name that is not in the archive
// and a model cut off after 20 bytes.
TEST_F(LoaderTable, DirectLoadersReadOneMember)
{
    const int h = ClRwFileSys::openDirFile("SYSTEM.DIR", 0, 0);
    ASSERT_GT(h, 0);
    const int iMarks = heap.s8StackIndex;
    RwTexture* pTexture = loadNatFromDirfile("face.nat", h);
    ASSERT_NE(pTexture, nullptr);
    EXPECT_STREQ(RwTextureGetName(pTexture), "face");
    // Marks taken during the load are released before it returns, although the texture lives on.
    EXPECT_EQ(heap.s8StackIndex, iMarks);
    RwTextureDestroy(pTexture);
    EXPECT_EQ(loadNatFromDirfile("junk.dff", h), nullptr);
    EXPECT_EQ(loadNatFromDirfile("nothere.nat", h), nullptr);
    std::vector<uint8_t> ball = MkAssets_BallBytes();
    RpClump* pClump = loadModelFromMemory(reinterpret_cast<char*>(ball.data()), int(ball.size()));
    ASSERT_NE(pClump, nullptr);
    RpClumpDestroy(pClump);
    EXPECT_EQ(loadModelFromMemory(reinterpret_cast<char*>(ball.data()), 20), nullptr);
}

}  // namespace
