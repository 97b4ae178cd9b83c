/*
 * Checks an intrusive doubly linked list, where the link lives inside each record and the root
 * stores its byte offset. The fixture wires a list to a free list, so removed records move there
 * instead of dropping out. Tests change the list by record address, then compare the order that
 * Ids reads back from walks in both directions. The add and remove calls return the resulting
 * number of records.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "src/core/util/Link.h"

namespace
{

struct Item
{
    int id;
    double payload;  // puts the link at a non-zero offset
    _Link_s link;
};

std::vector<int> Ids(const _Link_ListRoot& root)
{
    std::vector<int> ids;
    // The walk hands out record addresses, not link addresses, so the cast goes straight to Item.
    for (void* r = Link_GetHead(&root); r; r = Link_GetNext(&root, r))
    {
        ids.push_back(static_cast<Item*>(r)->id);
    }
    // The backward walk must agree.
    std::vector<int> back;
    for (void* r = Link_GetTail(&root); r; r = Link_GetPrevious(&root, r))
    {
        // Inserting at the front reverses the tail-first walk, so both vectors end up in
        // head-first order.
        back.insert(back.begin(), static_cast<Item*>(r)->id);
    }
    EXPECT_EQ(ids, back);
    EXPECT_EQ(static_cast<int>(ids.size()), Link_GetSize(&root));
    return ids;
}

class LinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i)
        {
            items[i].id = i;
        }
        Link_InitEmbedded(&list, &freeList, offsetof(Item, link));
        // Both roots use the same offset because a removed record is chained into the free list
        // through the same link member.
        Link_InitRoot(&freeList, offsetof(Item, link));
    }
    Item items[6];
    _Link_ListRoot list;
    _Link_ListRoot freeList;
};

TEST_F(LinkTest, InsertAtHeadTailAndMiddle)
{
    EXPECT_EQ(Link_AddToTail(&list, &items[1]), 1);
    EXPECT_EQ(Link_AddToHead(&list, &items[0]), 2);
    EXPECT_EQ(Link_AddToTail(&list, &items[3]), 3);
    EXPECT_EQ(Link_AddAtElement(&list, &items[1], &items[2]), 4);  // middle
    EXPECT_EQ(Link_AddAtElement(&list, &items[3], &items[4]), 5);  // after the tail: appends
    EXPECT_EQ(Link_AddAtElement(&list, nullptr, &items[5]), 6);    // null: prepends
    EXPECT_EQ(Ids(list), (std::vector<int>{5, 0, 1, 2, 3, 4}));
    // A null position means outside the list: next gives the head and previous gives the tail.
    // Stepping off either end gives null again.
    EXPECT_EQ(Link_GetNext(&list, nullptr), &items[5]);
    EXPECT_EQ(Link_GetPrevious(&list, nullptr), &items[4]);
    EXPECT_EQ(Link_GetNext(&list, &items[4]), nullptr);
    EXPECT_EQ(Link_GetPrevious(&list, &items[5]), nullptr);
}

TEST_F(LinkTest, RemoveMovesToFreeListInOrder)
{
    for (Item& it : items)
    {
        Link_AddToTail(&list, &it);
    }
    EXPECT_EQ(Link_Remove(&list, &items[2]), 5);  // middle
    EXPECT_EQ(Link_Remove(&list, &items[0]), 4);  // head
    EXPECT_EQ(Link_Remove(&list, &items[5]), 3);  // tail
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3, 4}));
    // Each removed record is appended at the tail, so the free list keeps the order of removal.
    EXPECT_EQ(Ids(freeList), (std::vector<int>{2, 0, 5}));

    Link_FreeList(&list);
    EXPECT_EQ(Ids(list), std::vector<int>{});
    EXPECT_EQ(list.pFreeList, &freeList);
    EXPECT_EQ(Ids(freeList), (std::vector<int>{2, 0, 5, 1, 3, 4}));
    // The emptied list is usable again with the same offset.
    Link_Remove(&freeList, &items[4]);
    // A record has a single link, so item 4 had to leave the free list before it could join this
    // one.
    Link_AddToTail(&list, &items[4]);
    EXPECT_EQ(Ids(list), (std::vector<int>{4}));
}

TEST_F(LinkTest, RemoveOnlyRecordLeavesEmptyRootAndOwnLinks)
{
    _Link_ListRoot plain;
    Link_InitRoot(&plain, offsetof(Item, link));
    Link_AddToTail(&plain, &items[0]);
    Link_AddToTail(&plain, &items[1]);
    Link_Remove(&plain, &items[0]);
    // Without a free list the removed record keeps its old links.
    EXPECT_EQ(items[0].link.pNext, &items[1].link);
    EXPECT_EQ(Link_Remove(&plain, &items[1]), 0);
    EXPECT_EQ(plain.pHead, nullptr);
    EXPECT_EQ(plain.pTail, nullptr);
    EXPECT_EQ(Link_GetHead(&plain), nullptr);
    Link_AddToTail(&plain, &items[2]);
    Link_FreeList(&plain);
    EXPECT_EQ(Link_GetSize(&plain), 0);
    EXPECT_EQ(plain.nOffsetToLink, static_cast<int16_t>(offsetof(Item, link)));
}

}  // namespace
