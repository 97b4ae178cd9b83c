/*
 * Checks a heap that hands out memory from both ends of one buffer, and a pool of equal blocks
 * carved from it. Allocations move the start edge up or the end edge down; push stores both edges
 * as a mark and pop brings them back. The pool takes its memory from the active heap, a global,
 * and keeps it for later inits until Mem_StaticPoolForget. Tests that set the active heap
 * therefore clear it again when they end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "src/core/memory/Mem.h"

namespace
{

// A heap over a buffer of its own, aligned so the heap's rounding starts at its first byte.
class HeapTest : public ::testing::Test
{
protected:
    static constexpr size_t kLength = 64 * 1024;
    alignas(256) uint8_t m_aBuffer[kLength];
    Mem_tHeap m_heap;

    void SetUp() override
    {
        Mem_InitAHeap(&m_heap, "TEST", Base(), kLength, 128, 0);
    }
    uintptr_t Base() const
    {
        return reinterpret_cast<uintptr_t>(m_aBuffer);
    }
    uintptr_t Addr(void* p) const
    {
        return reinterpret_cast<uintptr_t>(p);
    }
};

TEST_F(HeapTest, SizesRoundToTheAlignmentFromBothEnds)
{
    const struct
    {
        size_t uSize;
        uintptr_t uRounded;
    } kCases[] = {{1, 128}, {127, 128}, {128, 128}, {129, 256}, {1000, 1024}};
    for (const auto& c : kCases)
    {
        Mem_ResetAHeap(&m_heap);
        void* pA = Mem_AllocInAHeap(&m_heap, "a", c.uSize);
        void* pB = Mem_AllocInAHeap(&m_heap, "b", c.uSize);
        EXPECT_EQ(Addr(pA), Base());
        EXPECT_EQ(Addr(pB) - Addr(pA), c.uRounded) << c.uSize;
        void* pE = Mem_AllocFromEndOfAHeap(&m_heap, "e", c.uSize);
        EXPECT_EQ(Addr(pE), Base() + kLength - c.uRounded) << c.uSize;
        EXPECT_EQ(m_heap.heapCurrent.u32End, Addr(pE));
        EXPECT_EQ(Mem_AHeapAvailableBytes(&m_heap), kLength - 3 * c.uRounded);
    }
    // A zero size allocates nothing and answers the current edge.
    uintptr_t uStart = m_heap.heapCurrent.u32Start;
    EXPECT_EQ(Addr(Mem_AllocInAHeap(&m_heap, "zero", 0)), uStart);
    EXPECT_EQ(m_heap.heapCurrent.u32Start, uStart);
}

TEST_F(HeapTest, UnalignedRangeIsRoundedInward)
{
    Mem_tHeap heap;
    // Base + 5 rounds up to Base + 128 and the end, Base + 1005, rounds down to Base + 896, the
    // last multiple of 128 in the range.
    Mem_InitAHeap(&heap, "ODD", Base() + 5, 1000, 128, 0);
    EXPECT_EQ(heap.heapCurrent.u32Start, Base() + 128);
    EXPECT_EQ(heap.heapCurrent.u32End, Base() + 896);
    EXPECT_EQ(heap.u32LowWaterMark, 1024u);  // the length rounded up

    Mem_tHeap tiny;
    // Here the start rounds up to Base + 128 and the end down to Base, so the edges have crossed;
    // the free size must read 0 rather than wrap to a huge unsigned value.
    Mem_InitAHeap(&tiny, "TINY", Base() + 1, 100, 128, 0);
    EXPECT_EQ(Mem_AHeapAvailableBytes(&tiny), 0u);
    EXPECT_EQ(Mem_AllocInAHeap(&tiny, "x", 1), nullptr);
}

// Push answers the index of the mark it stores and pop the index it returns to. Mem_PopAHeap
// brings back both edges; Mem_PopAHeapEnd brings back the end alone, so the 1000 bytes at the
// start, rounded to 1024, stay allocated.
TEST_F(HeapTest, MarksRestoreBothEndsOrOnlyTheEnd)
{
    Mem_tHeapStartEnd before = m_heap.heapCurrent;
    EXPECT_EQ(Mem_PushAHeap(&m_heap), 0);
    ASSERT_NE(Mem_AllocInAHeap(&m_heap, "start", 1000), nullptr);
    ASSERT_NE(Mem_AllocFromEndOfAHeap(&m_heap, "end", 500), nullptr);
    EXPECT_EQ(Mem_PopAHeap(&m_heap), 0);
    EXPECT_EQ(m_heap.heapCurrent.u32Start, before.u32Start);
    EXPECT_EQ(m_heap.heapCurrent.u32End, before.u32End);

    EXPECT_EQ(Mem_PushAHeap(&m_heap), 0);
    ASSERT_NE(Mem_AllocInAHeap(&m_heap, "start", 1000), nullptr);
    ASSERT_NE(Mem_AllocFromEndOfAHeap(&m_heap, "end", 500), nullptr);
    EXPECT_EQ(Mem_PopAHeapEnd(&m_heap), 0);
    EXPECT_EQ(m_heap.heapCurrent.u32Start, before.u32Start + 1024);
    EXPECT_EQ(m_heap.heapCurrent.u32End, before.u32End);

    // Nested marks pop in reverse order.
    Mem_ResetAHeap(&m_heap);
    EXPECT_EQ(Mem_PushAHeap(&m_heap), 0);
    ASSERT_NE(Mem_AllocInAHeap(&m_heap, "shell", 256), nullptr);
    Mem_tHeapStartEnd shell = m_heap.heapCurrent;
    EXPECT_EQ(Mem_PushAHeap(&m_heap), 1);
    ASSERT_NE(Mem_AllocInAHeap(&m_heap, "game", 4096), nullptr);
    EXPECT_EQ(Mem_PopAHeap(&m_heap), 1);
    EXPECT_EQ(m_heap.heapCurrent.u32Start, shell.u32Start);
    EXPECT_EQ(Mem_PopAHeap(&m_heap), 0);
    EXPECT_EQ(m_heap.heapCurrent.u32Start, Base());
}

// s8StackIndex counts the marks in use, so a full stack reads MEM_HEAP_MARKS. A refused push or
// pop answers -1 and leaves the start edge where it was; the direct save and restore calls refuse
// an index outside the stack in the same way.
TEST_F(HeapTest, SeventeenthPushAndPopOfEmptyStackAreRefused)
{
    EXPECT_EQ(Mem_PopAHeap(&m_heap), -1);
    EXPECT_EQ(Mem_PopAHeapEnd(&m_heap), -1);
    for (int i = 0; i < MEM_HEAP_MARKS; ++i)
    {
        ASSERT_EQ(Mem_PushAHeap(&m_heap), i);
        ASSERT_NE(Mem_AllocInAHeap(&m_heap, "step", 128), nullptr);
    }
    Mem_tHeapStartEnd full = m_heap.heapCurrent;
    EXPECT_EQ(Mem_PushAHeap(&m_heap), -1);
    EXPECT_EQ(m_heap.s8StackIndex, MEM_HEAP_MARKS);
    EXPECT_EQ(m_heap.heapCurrent.u32Start, full.u32Start);
    for (int i = MEM_HEAP_MARKS - 1; i >= 0; --i)
    {
        ASSERT_EQ(Mem_PopAHeap(&m_heap), i);
    }
    EXPECT_EQ(m_heap.heapCurrent.u32Start, Base());
    EXPECT_EQ(Mem_PopAHeap(&m_heap), -1);
    EXPECT_EQ(m_heap.heapCurrent.u32Start, Base());
    EXPECT_EQ(Mem_SaveAHeap(&m_heap, 16), -1);
    EXPECT_EQ(Mem_RestoreAHeap(&m_heap, -1), -1);
}

TEST_F(HeapTest, ExhaustionIsRefusedAndNothingOverlaps)
{
    // Fill from both ends with uneven sizes until refused; no two blocks may overlap and
    // none may leave the heap.
    struct Block
    {
        uintptr_t uStart;
        uintptr_t uEnd;
    };
    std::vector<Block> blocks;
    // Five sizes against two alternating ends make each size come from both ends. Rounded they
    // take 3072, 256, 7040, 128 and 12032 bytes; after fourteen blocks 9984 bytes are left and the
    // next 12032 are refused.
    const size_t kSizes[] = {3000, 129, 7000, 1, 12000};
    for (int i = 0;; ++i)
    {
        size_t uSize = kSizes[i % 5];
        void* p = (i % 2) == 0 ? Mem_AllocInAHeap(&m_heap, "fill", uSize)
                               : Mem_AllocFromEndOfAHeap(&m_heap, "fill", uSize);
        if (p == nullptr)
        {
            break;
        }
        blocks.push_back({Addr(p), Addr(p) + uSize});
        // Ends the loop if the heap never refuses.
        ASSERT_LT(i, 1000);
    }
    EXPECT_LT(Mem_AHeapAvailableBytes(&m_heap), 12032u);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        EXPECT_GE(blocks[i].uStart, Base());
        EXPECT_LE(blocks[i].uEnd, Base() + kLength);
        for (size_t j = i + 1; j < blocks.size(); ++j)
        {
            EXPECT_TRUE(blocks[i].uEnd <= blocks[j].uStart || blocks[j].uEnd <= blocks[i].uStart);
        }
    }
    Mem_tHeapStartEnd before = m_heap.heapCurrent;
    // Rounding these sizes up to 128 would wrap round to 0, which would look like a request for
    // nothing; they must be refused before that.
    EXPECT_EQ(Mem_AllocInAHeap(&m_heap, "huge", SIZE_MAX), nullptr);
    EXPECT_EQ(Mem_AllocFromEndOfAHeap(&m_heap, "huge", SIZE_MAX - 5), nullptr);
    EXPECT_EQ(m_heap.heapCurrent.u32Start, before.u32Start);
    EXPECT_EQ(m_heap.heapCurrent.u32End, before.u32End);
    EXPECT_EQ(m_heap.u32LowWaterMark, Mem_AHeapAvailableBytes(&m_heap));
}

TEST_F(HeapTest, ExhaustionMessageNamesHeapAndBlock)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(Mem_AllocInAHeap(&m_heap, "Stadium World", kLength + 1), nullptr);
    std::string sOut = testing::internal::GetCapturedStdout();
    EXPECT_NE(sOut.find("TEST"), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("Stadium World"), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("Mem.cpp:"), std::string::npos) << sOut;
}

TEST_F(HeapTest, LowWaterMarkAndAlignmentChange)
{
    ASSERT_NE(Mem_AllocInAHeap(&m_heap, "a", 4096), nullptr);
    EXPECT_EQ(m_heap.u32LowWaterMark, kLength - 4096);
    Mem_ResetAHeap(&m_heap);
    EXPECT_EQ(m_heap.u32LowWaterMark, kLength - 4096);  // survives a reset

    Mem_SetActiveHeap(&m_heap);
    ASSERT_NE(Mem_Alloc("x", 1), nullptr);  // start now Base + 128
    // The answer is the previous alignment as a mask, one less than its size: 127 for 128, later
    // 63 for 64.
    EXPECT_EQ(Mem_SetHeapAlign(64), 127);
    uintptr_t uY = Addr(Mem_Alloc("y", 1));
    uintptr_t uZ = Addr(Mem_Alloc("z", 1));
    EXPECT_EQ(uY + 64, uZ);
    EXPECT_EQ(Mem_SetHeapAlign(127 + 1), 63);
    EXPECT_EQ(m_heap.heapCurrent.u32Start % 128, Base() % 128);  // rounded back up to 128
    // y and z took 64 bytes each from Base + 128, so the edge stands at Base + 256.
    EXPECT_EQ(m_heap.heapCurrent.u32Start, Base() + 256);
    // The active heap is global and would outlive m_heap.
    Mem_SetActiveHeap(nullptr);
}

TEST(ActiveHeap, NothingActiveAnswersZeroAndRefuses)
{
    Mem_SetActiveHeap(nullptr);
    EXPECT_EQ(Mem_HeapAvailableBytes(), 0u);
    EXPECT_EQ(Mem_Alloc("x", 16), nullptr);
    EXPECT_EQ(Mem_PushHeapFunc(), -1);
    EXPECT_EQ(Mem_PopHeapFunc(0), -1);
}

// The pool remembers its memory between inits, and that memory lies in the fixture's heap, so it
// is forgotten before and after each test; otherwise the next test could get a pointer into a
// buffer that is gone.
class PoolTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        Mem_SetActiveHeap(&m_heap);
        Mem_StaticPoolForget();
    }
    void TearDown() override
    {
        Mem_StaticPoolForget();
        Mem_SetActiveHeap(nullptr);
    }
};

TEST_F(PoolTest, HandsOutBlocksInOrderAndReusesTheFreedOne)
{
    Mem_tPoolDescriptor* pPool = nullptr;
    ASSERT_EQ(Mem_StaticPoolInit(32, 10, &pPool), 1);
    ASSERT_NE(pPool, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pPool->u8Signature), 4), "MDSC");
    // One bit per block: 10 blocks need 2 bytes, stored in 4.
    EXPECT_EQ(pPool->u32AllocatorCount, 2u);
    EXPECT_EQ(pPool->pMemBlock - pPool->pu8Allocators, 4);  // bitmap storage rounded to 4

    std::vector<uint8_t*> blocks;
    for (int i = 0; i < 10; ++i)
    {
        auto* p = static_cast<uint8_t*>(Mem_PoolAlloc(pPool));
        ASSERT_EQ(p, pPool->pMemBlock + 32 * i);
        blocks.push_back(p);
    }
    EXPECT_EQ(pPool->pu8Allocators[0], 0xFF);
    EXPECT_EQ(pPool->pu8Allocators[1], 0xC0);  // most significant bit is the lowest block
    EXPECT_EQ(Mem_PoolAlloc(pPool), nullptr);  // the 11th
    EXPECT_EQ(pPool->u32CurrentAllocations, 10u);

    Mem_PoolFree(pPool, blocks[3]);
    EXPECT_EQ(pPool->u32CurrentAllocations, 9u);
    EXPECT_EQ(Mem_PoolAlloc(pPool), blocks[3]);
    EXPECT_EQ(pPool->u32MaxAllocations, 10u);
}

TEST_F(PoolTest, BadFreesAndBadInitsAreRefused)
{
    Mem_tPoolDescriptor* pPool = nullptr;
    EXPECT_EQ(Mem_StaticPoolInit(0, 10, &pPool), 0);
    EXPECT_EQ(Mem_StaticPoolInit(16, 10, nullptr), 0);
    ASSERT_EQ(Mem_StaticPoolInit(16, 8, &pPool), 1);
    void* p = Mem_PoolAlloc(pPool);
    Mem_PoolFree(pPool, static_cast<uint8_t*>(p) + 1);  // not a block start
    Mem_PoolFree(pPool, pPool->pMemBlockEnd);           // past the end
    Mem_PoolFree(pPool, pPool->pMemBlock + 16);         // not in use
    Mem_PoolFree(nullptr, p);
    EXPECT_EQ(pPool->u32CurrentAllocations, 1u);
    EXPECT_EQ(Mem_PoolAlloc(nullptr), nullptr);

    // A later init reuses the first memory; one that needs more is refused.
    Mem_tPoolDescriptor* pAgain = nullptr;
    // 4 blocks of 16 bytes fit into the memory kept for 8, so the same descriptor comes back with
    // its count cleared; 9 blocks do not fit.
    EXPECT_EQ(Mem_StaticPoolInit(16, 4, &pAgain), 1);
    EXPECT_EQ(pAgain, pPool);
    EXPECT_EQ(pAgain->u32CurrentAllocations, 0u);
    EXPECT_EQ(Mem_StaticPoolInit(16, 9, &pAgain), 0);

    // A pool larger than the active heap is refused without overrunning it.
    Mem_StaticPoolForget();
    // The 1,024,000 bytes asked for exceed the 65,536 of the heap. Forgetting the pool first makes
    // the request go to the heap instead of the kept memory.
    EXPECT_EQ(Mem_StaticPoolInit(1024, 1000, &pAgain), 0);
}

}  // namespace
