/*
 * Tests the checksum, the hand-out of regions from the persistent block and the in-game snapshots
 * kept in that block. The checksum tests compare the sliced and one-pass sums with a bitwise
 * reference. The region tests share a fixture that makes a new block for each test, because
 * SaveGame_Init has to run before regions are requested. Regions and snapshots draw on the same
 * space, so an offset depends on what was requested earlier. Allocator, writers and active heap
 * are global state, which the tests put back afterwards.
 */
#include "TestCard.h"

#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"
#include "platform/kernel/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// The checksum rule written out bit by bit, independent of the table and of zlib.
uint32_t ReferenceChecksum(const std::vector<unsigned char>& image)
{
    // The register starts with all bits set and takes each byte low bit first. 0u - (reg & 1u) is
    // all ones when the low bit is set and zero otherwise, so the polynomial is applied without a
    // branch. The sum starts at byte 4 because the first word holds the checksum itself. The final
    // register is not inverted; only the constant is added, wrapping at 32 bits.
    uint32_t reg = 0xFFFFFFFFu;
    for (size_t i = 4; i < image.size(); ++i)
    {
        reg ^= image[i];
        for (int b = 0; b < 8; ++b)
            reg = (reg >> 1) ^ (0xEDB88320u & (0u - (reg & 1u)));
    }
    return reg + SaveGame_kCRCConstant;
}

// The same seed gives the same bytes on every run, so a failure can be repeated. The
// multiplication wraps at 32 bits, and bits 16 to 23 are taken because the low bits of such a
// generator repeat after short periods.
std::vector<unsigned char> Pattern(size_t n, uint32_t seed)
{
    std::vector<unsigned char> v(n);
    for (size_t i = 0; i < n; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        v[i] = static_cast<unsigned char>(seed >> 16);
    }
    return v;
}

TEST(SaveGameChecksum, SlicedEqualsOnePassAndFollowsTheRule)
{
    struct Case
    {
        size_t size;
        uint32_t seed;
    };
    // The full block (112 slices), a tail shorter than a slice, exactly one slice, no data.
    const Case cases[] = {{SaveGame_kStickyRamSize, 1}, {8192 * 3 + 4 + 17, 2}, {8196, 3}, {4, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        std::vector<unsigned char> image = Pattern(c.size, c.seed);
        const uint32_t expected = ReferenceChecksum(image);
        EXPECT_EQ(SaveGame_ComputeChecksum(image.data(), static_cast<uint32_t>(c.size)), expected);

        SaveGame_StartChecksum(image.data(), static_cast<uint32_t>(c.size));
        int frames = 0;
        // The loop counts only the calls that answer "not finished", hence the +1 below. For the
        // second case 24593 bytes are summed: three slices of 8192 and a tail of 17, so three
        // calls answer false and the fourth answers true. With no data at all, one call is still
        // needed.
        while (!SaveGame_ChecksumSlice())
            ++frames;
        EXPECT_EQ(frames + 1, static_cast<int>(c.size > 4 ? (c.size - 4 + 8191) / 8192 : 1));
        // Storing and matching take no arguments: they work on the image passed to
        // SaveGame_StartChecksum, which must stay alive until then. Writing the result into the
        // first word does not disturb the sum, since that word is left out of it.
        SaveGame_StoreChecksum();
        EXPECT_EQ(Le_Read32(image.data()), expected);
        EXPECT_TRUE(SaveGame_ChecksumMatches());
    }
}

TEST(SaveGameChecksum, FirstWordStaysOutAndZeroImageIsRegisterPlusConstant)
{
    std::vector<unsigned char> image(SaveGame_kStickyRamSize, 0);
    const uint32_t zero = SaveGame_ComputeChecksum(image.data(), SaveGame_kStickyRamSize);
    EXPECT_EQ(zero, ReferenceChecksum(image));
    // Subtracting the constant gives back the bare register, so _CrcChecker must return it without
    // a final inversion. That lets a sum be continued from one slice to the next.
    EXPECT_EQ(zero - SaveGame_kCRCConstant,
              _CrcChecker(0xFFFFFFFFu, image.data() + 4, SaveGame_kStickyRamSize - 4));
    Le_Write32(image.data(), 0x12345678);
    EXPECT_EQ(SaveGame_ComputeChecksum(image.data(), SaveGame_kStickyRamSize), zero);
    // A length of zero returns the register it was given, here an arbitrary value.
    EXPECT_EQ(_CrcChecker(0xABCDEF01u, image.data(), 0), 0xABCDEF01u);

    // Any flipped byte after the first word changes the checksum.
    image[SaveGame_kStickyRamSize - 1] ^= 0x40;
    EXPECT_NE(SaveGame_ComputeChecksum(image.data(), SaveGame_kStickyRamSize), zero);
}

// Places the block inside a larger buffer at an offset the test chooses.
std::vector<unsigned char>* g_pArena = nullptr;
size_t g_iArenaOffset = 0;

void* ArenaAlloc(const char*, uint32_t size, uint32_t align)
{
    return testcard::PlaceInArena(g_pArena, g_iArenaOffset, size, align, 0xCC);
}

// A writer answers its size whether or not it gets a buffer, so a null pointer asks for the size
// alone. A non-null buffer must have room for all 8900 bytes.
unsigned int FakeBoxScore(void* p)
{
    if (p)
        std::memset(p, 0xB5, 8900);
    return 8900;
}

// Twelve characters and a terminator; only the twelve are copied, so readers compare with memcmp
// and a length. The text is changed during a test to tell an old snapshot from the live state.
char g_aGameState[13] = "inning 7 top";

unsigned int FakeGame(void* p)
{
    if (p)
        std::memcpy(p, g_aGameState, 12);
    return 12;
}

// The arena and its offset are set before SaveGame_Init, which calls the allocator at once.
// TearDown removes the allocator and both fake writers, because they are global and the allocator
// uses an arena that dies with the fixture.
class StickyRamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_pArena = &arena;
        g_iArenaOffset = 0;
        SaveGame_SetBlockAllocator(ArenaAlloc);
        block = SaveGame_Init();
        ASSERT_NE(block, nullptr);
    }
    void TearDown() override
    {
        SaveGame_SetBlockAllocator(nullptr);
        SaveGame_InGameSetWriter(SaveGame_kGStatsInGameSave, nullptr);
        SaveGame_InGameSetWriter(SaveGame_kGameGameSave, nullptr);
    }
    std::vector<unsigned char> arena;
    unsigned char* block = nullptr;
};

TEST_F(StickyRamTest, RegionsAreHandedOutInOrderAtTheirOffsets)
{
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % SaveGame_kStickyRamAlign, 0u);
    for (uint32_t i = 0; i < SaveGame_kStickyRamSize; ++i)
        ASSERT_EQ(block[i], 0) << "block not zeroed at " << i;
    EXPECT_EQ(SaveGame_GetStickyRamUsed(), 4u);  // "Validation Header" (0) and "Check Sum" (4)
    // A region of size 0 answers the address of the region that follows it.
    unsigned char* empty = SaveGame_GetStickyRam("empty", 0);
    unsigned char* pregame =
        SaveGame_GetStickyRam("Pregame Settings Ram", SaveGame_kPregameSettingsSize);
    EXPECT_EQ(empty, pregame);
    EXPECT_EQ(pregame - block, 4);
    unsigned char* news = SaveGame_GetStickyRam("News Save Buffer", SaveGame_kNewsSaveBufferSize);
    // The offset follows from the order of requests: 4 bytes of header, then 300 of pregame
    // settings. Asking in another order would move every later region.
    EXPECT_EQ(news - block, 304);
    unsigned char* mode = SaveGame_GetStickyRam("Game Mode Ram", SaveGame_kFranchiseRecordSize);
    EXPECT_EQ(mode - block, 41276);
    unsigned char* teams = SaveGame_GetStickyRam("statsload", 9700);
    EXPECT_EQ(teams - block, static_cast<ptrdiff_t>(SaveGame_kFixedFrontSize));

    // The largest that still fits leaves exactly the snapshots' room.
    const uint32_t left =
        SaveGame_kStickyRamSize - SaveGame_GetStickyRamUsed() - SaveGame_kInGameTotalSize;
    // This asks for one byte more than all the space left, the snapshots' share included. The next
    // request, 0xFFFFFFFF, would wrap to a small number if simply added to the bytes used. Both
    // must fail without using up space, or the exact fit below would not succeed.
    EXPECT_EQ(SaveGame_GetStickyRam("too big", left + SaveGame_kInGameTotalSize + 1), nullptr);
    EXPECT_EQ(SaveGame_GetStickyRam("huge", 0xFFFFFFFFu), nullptr);
    ASSERT_NE(SaveGame_GetStickyRam("StatsDB", left), nullptr);
    ASSERT_EQ(SaveGame_InGameAllocate(), 1);
    EXPECT_EQ(SaveGame_GetStickyRamUsed(), SaveGame_kStickyRamSize);
    EXPECT_EQ(SaveGame_InGameAllocate(), 0) << "a full block has no room for a second set";
}

TEST_F(StickyRamTest, SnapshotsWriteMarkerAndRegionsAndLoadBack)
{
    SaveGame_InGameSetWriter(SaveGame_kGStatsInGameSave, FakeBoxScore);
    SaveGame_InGameSetWriter(SaveGame_kGameGameSave, FakeGame);
    ASSERT_EQ(SaveGame_InGameAllocate(), 1);
    // Nothing else has been requested, so the first snapshot region starts right after the
    // checksum word.
    uint32_t offset = 4, size = 0;
    for (int i = 0; i < SaveGame_kInGameSaveCnt; ++i)
    {
        auto* p = static_cast<unsigned char*>(
            SaveGame_InGameRegion(static_cast<SaveGame_tInGameSave>(i), &size));
        EXPECT_EQ(p - block, static_cast<ptrdiff_t>(offset)) << "regions lie back to back";
        EXPECT_EQ(size, SaveGame_kInGameSizes[i]);
        offset += size;
    }
    char out[12] = {};
    EXPECT_EQ(SaveGame_InGameLoad(SaveGame_kGameGameSave, out), 0) << "no snapshot at cold start";

    // The start of a half inning reaches the snapshot through the event bus; what changes
    // later in the half inning stays out of it.
    Event_Init();
    ASSERT_EQ(SaveGame_InGameInit(0, nullptr), 0);
    // A play is not a snapshot point, so the marker must still be absent; only the inning event
    // below writes it.
    Event_Publish(EVENT_TYPE_play, 0, 0);
    EXPECT_EQ(SaveGame_InGameLoad(SaveGame_kInfoBuffer, nullptr), 0);
    Event_Publish(EVENT_TYPE_inning, 0, 0);
    // The live state changes after the snapshot was taken. Loading must give back "inning 7 top",
    // which shows that the bytes were copied at the event and not fetched from the writer at load
    // time.
    std::memcpy(g_aGameState, "inning 7 mid", 12);
    Event_Init();
    EXPECT_EQ(Le_Read32(block + 4), SaveGame_kInGameMarker);
    EXPECT_EQ(block[4], 0xEF) << "marker little-endian";
    EXPECT_EQ(SaveGame_InGameLoad(SaveGame_kInfoBuffer, nullptr), 1);
    ASSERT_EQ(SaveGame_InGameLoad(SaveGame_kGameGameSave, out), 1);
    EXPECT_EQ(std::memcmp(out, "inning 7 top", 12), 0);
    std::vector<unsigned char> box(8900);
    ASSERT_EQ(SaveGame_InGameLoad(SaveGame_kGStatsInGameSave, box.data()), 1);
    EXPECT_EQ(box, std::vector<unsigned char>(8900, 0xB5));
    // The marker is valid at this point, so index 6 is refused for its value and not for lack of a
    // snapshot.
    EXPECT_EQ(SaveGame_InGameLoad(static_cast<SaveGame_tInGameSave>(6), out), 0);

    // Leaving the game clears them: every reader then starts fresh.
    SaveGame_InGameShutDown();
    // Puts the shared text back for tests that run later in the same process.
    std::memcpy(g_aGameState, "inning 7 top", 12);
    for (int i = 0; i < SaveGame_kInGameSaveCnt; ++i)
        EXPECT_EQ(SaveGame_InGameLoad(static_cast<SaveGame_tInGameSave>(i), nullptr), 0);
    for (uint32_t i = 4; i < 4 + SaveGame_kInGameTotalSize; ++i)
        ASSERT_EQ(block[i], 0);
}

TEST(StickyRamHeap, BlockComesFromTheActiveHeapAtItsAlignment)
{
    // Room for one block plus a little for alignment and the heap's own records, but far too
    // little for a second block.
    std::vector<unsigned char> memory(SaveGame_kStickyRamSize + 4096);
    Mem_tHeap heap;
    Mem_InitAHeap(&heap, "DRAM", reinterpret_cast<uintptr_t>(memory.data()) + 16,
                  memory.size() - 16, 16, 0);
    // The heap and its memory are locals, so the previous heap has to be active again before they
    // go out of scope.
    Mem_tHeap* previous = Mem_pActiveHeap;
    Mem_SetActiveHeap(&heap);
    SaveGame_SetBlockAllocator(nullptr);
    unsigned char* block = SaveGame_Init();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
    // The field holds a mask: an alignment of 16 is stored as 15. The block needs 64, so the
    // raised value must not remain for later allocations.
    EXPECT_EQ(heap.s16Align, 15) << "the heap's alignment is put back";
    EXPECT_LT(Mem_HeapAvailableBytes(), 4096u);
    // No room left: the next cold start reports it and answers null.
    EXPECT_EQ(SaveGame_Init(), nullptr);
    Mem_SetActiveHeap(previous);
}

}  // namespace
