/*
 * Tests a bounded priority queue that hands out the node with the greatest key first. Nodes are
 * inserted with a key, an object pointer and a number, and the tests check both the order of
 * extraction and the array behind it. DrainKeys empties a heap to read that order, and the null
 * from an empty heap ends its loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "src/core/util/SHeap.h"
#include "tests/core/util/HeapFixture.h"

namespace
{

using SHeapTest = ActiveHeapTest;

std::vector<int> DrainKeys(SHeap* h)
{
    std::vector<int> keys;
    while (SHeap_Node* n = SHeap_Extract_Max(h))
    {
        keys.push_back(n->iKey);
    }
    return keys;
}

TEST_F(SHeapTest, ExtractsGreatestFirst)
{
    SHeap* h = SHeap_Init(8);
    ASSERT_NE(h, nullptr);
    // Only the addresses matter, as identities to find again in the extracted node; the values are
    // not read.
    int objects[4];
    const int keys[] = {5, 9, 1, 7};
    for (int i = 0; i < 4; ++i)
    {
        SHeap_Node* n = SHeap_Insert(h, keys[i], &objects[i], 100 + i);
        ASSERT_NE(n, nullptr);
    }
    EXPECT_EQ(SHeap_GetSize(h), 4);
    SHeap_Node* top = SHeap_Extract_Max(h);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->iKey, 9);
    EXPECT_EQ(top->pObj, &objects[1]);
    EXPECT_EQ(top->iGeneral, 101);
    EXPECT_EQ(DrainKeys(h), (std::vector<int>{7, 5, 1}));
    EXPECT_EQ(SHeap_Extract_Max(h), nullptr);
    EXPECT_EQ(SHeap_GetSize(h), 0);
    SHeap_Kill(h);
}

TEST_F(SHeapTest, IndexesTrackSlotsAndEqualKeysRise)
{
    SHeap* h = SHeap_Init(16);
    ASSERT_NE(h, nullptr);
    const int keys[] = {4, 4, 8, -3, 8, 0, 15, 4, 2, 8, -3};
    for (int i = 0; i < 11; ++i)
    {
        SHeap_Insert(h, keys[i], nullptr, i);
        for (int slot = 1; slot <= h->iSize; ++slot)
        {
            EXPECT_EQ(h->heap[slot]->iIndex, slot);
            if (slot > 1)
            {
                // Slots count from 1 and the parent of a slot is half its number, rounded down, so
                // slot 5 hangs below slot 2. Checking after each insert catches an index that was
                // not updated during a swap.
                EXPECT_LE(h->heap[slot]->iKey, h->heap[slot / 2]->iKey);
            }
        }
    }
    // A node with a key equal to its parent's rises above it.
    EXPECT_EQ(h->heap[1]->iGeneral, 6);
    SHeap* e = SHeap_Init(2);
    SHeap_Insert(e, 3, nullptr, 0);
    SHeap_Insert(e, 3, nullptr, 1);
    // The later of two equal keys comes out first, so callers can't rely on insertion order for
    // ties.
    EXPECT_EQ(SHeap_Extract_Max(e)->iGeneral, 1);

    EXPECT_EQ(DrainKeys(h), (std::vector<int>{15, 8, 8, 8, 4, 4, 4, 2, 0, -3, -3}));
}

TEST_F(SHeapTest, RefusesInsertBeyondMaximum)
{
    SHeap* h = SHeap_Init(2);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(SHeap_Insert(h, 1, nullptr, 0), nullptr);
    EXPECT_NE(SHeap_Insert(h, 2, nullptr, 0), nullptr);
    EXPECT_EQ(SHeap_Insert(h, 3, nullptr, 0), nullptr);
    EXPECT_EQ(SHeap_GetSize(h), 2);
    SHeap_Extract_Max(h);
    EXPECT_NE(SHeap_Insert(h, 3, nullptr, 0), nullptr);  // a freed slot is usable again
    // Extraction took key 2, so 1 and the newly accepted 3 remain.
    EXPECT_EQ(DrainKeys(h), (std::vector<int>{3, 1}));
}

}  // namespace
