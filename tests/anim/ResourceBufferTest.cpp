/*
 * Drives a fixed 4,096-byte block through the ResourceBuffer calls and checks the bookkeeping the
 * buffer keeps inside it. Each test starts from a fresh block with a 4-byte alignment and a
 * callback that notes which owners lose their memory. After calls that change the layout, the
 * tests walk the address-ordered list and both type lists and compare them with each other and
 * with the fill bytes. Small tests pin exact offsets and refusals, and a long seeded run compares
 * the buffer with a simple model of live entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "src/anim/ResourceBuffer.h"
#include "src/core/main/Rand.h"

namespace
{

// Owners told by the remove callback, in order.
std::vector<std::pair<void*, void*>> g_removed;

// The callback has no context argument, so it writes to a file-wide list. SetUp and the seeded
// test clear that list, or owners from earlier calls would be counted again.
void RecordRemove(void* pOwner, void* pData)
{
    g_removed.push_back({pOwner, pData});
}

// Owners are plain numbers dressed as pointers. They are compared and never dereferenced, so an id
// such as 10 needs no object behind it.
void* Owner(uintptr_t id)
{
    return reinterpret_cast<void*>(id);
}

class ResourceBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_removed.clear();
        // aligned_alloc wants a size that is a multiple of the alignment; 4,096 is 256 times 16. A
        // new kSize must keep to that.
        m_pBlock = static_cast<int8_t*>(std::aligned_alloc(16, kSize));
        ASSERT_TRUE(ResourceBuffer_Init(&m_buffer, m_pBlock, kSize, 4, RecordRemove));
    }
    void TearDown() override
    {
        std::free(m_pBlock);
    }

    struct EntryView
    {
        uint32_t u32Offset;
        uint32_t u32Size;
        uint16_t u16Type;
    };

    // Checks every invariant and answers the entries in address order.
    std::vector<EntryView> Check()
    {
        // Check walks the address list once, sorting offsets into free and used, then asks
        // TypeList for each type's own list. Both views must name the same entries, so an entry
        // left on the wrong list, or on none, shows up here.
        std::vector<EntryView> all;
        std::set<uint32_t> freeSet;
        std::set<uint32_t> usedSet;
        uint32_t u32Expected = 0;
        uint32_t u32Prev = RESOURCEBUFFER_NO_ENTRY;
        for (uint32_t off = m_buffer.ResourceEntryList.u32Head; off != RESOURCEBUFFER_NO_ENTRY;)
        {
            const ResourceBuffer_Entry* e = ResourceBuffer_pEntryAt(&m_buffer, off);
            // Tiling: each entry starts where the previous one ends.
            EXPECT_EQ(off, u32Expected);
            EXPECT_EQ(e->LinkEntry.u32Prev, u32Prev);
            EXPECT_TRUE(e->u16Type == RESOURCEBUFFER_TYPE_FREE ||
                        e->u16Type == RESOURCEBUFFER_TYPE_USED);
            // An entry's data starts 32 bytes after its header. That 32 is written out throughout
            // these tests, so a change of header size means changing them all.
            const int8_t* d = reinterpret_cast<const int8_t*>(e) + 32;
            if (e->u16Type == RESOURCEBUFFER_TYPE_FREE)
            {
                // A free entry must have lost its owner and its users, and its data must read 0xFF
                // throughout; used data must read 0xAA. The tests therefore never write into the
                // memory they get, as that would fail the fill check.
                EXPECT_EQ(static_cast<void*>(e->pOwner), nullptr);
                EXPECT_EQ(e->u16UseCount, 0);
                freeSet.insert(off);
                EXPECT_TRUE(
                    std::all_of(d, d + e->u32DataSize, [](int8_t b) { return uint8_t(b) == 0xFF; }))
                    << "free fill at " << off;
            }
            else
            {
                usedSet.insert(off);
                EXPECT_TRUE(
                    std::all_of(d, d + e->u32DataSize, [](int8_t b) { return uint8_t(b) == 0xAA; }))
                    << "used fill at " << off;
            }
            all.push_back({off, e->u32DataSize, e->u16Type});
            // The next header must sit right behind this data. An entry at 3964 with 100 bytes
            // ends at 3964 + 32 + 100 = 4096, the block's end, which is what the size check after
            // the loop expects of the last entry.
            u32Expected = off + 32 + e->u32DataSize;
            u32Prev = off;
            off = e->LinkEntry.u32Next;
        }
        EXPECT_EQ(u32Expected, m_buffer.u32ResourceBufferSize);
        EXPECT_EQ(m_buffer.ResourceEntryList.u32Tail, u32Prev);
        EXPECT_EQ(m_buffer.ResourceEntryList.u32Count, all.size());
        // Type lists are not in address order, so they are compared as sets. A doubled entry would
        // vanish in a set, but TypeList also compares the plain length with the expected count.
        std::vector<uint32_t> freeList = TypeList(m_buffer.ResourceEntryListFree, freeSet.size());
        EXPECT_EQ(std::set<uint32_t>(freeList.begin(), freeList.end()), freeSet);
        std::vector<uint32_t> usedList = TypeList(m_buffer.ResourceEntryListUsed, usedSet.size());
        EXPECT_EQ(std::set<uint32_t>(usedList.begin(), usedList.end()), usedSet);
        return all;
    }

    // A type list's entries, checked in both directions.
    std::vector<uint32_t> TypeList(const ResourceBuffer_ListRoot& root, size_t uExpected)
    {
        std::vector<uint32_t> forward;
        uint32_t u32Prev = RESOURCEBUFFER_NO_ENTRY;
        // The length bound ends the walk if the links form a ring. The size checks below then fail
        // instead of the test hanging.
        for (uint32_t off = root.u32Head;
             off != RESOURCEBUFFER_NO_ENTRY && forward.size() <= kSize;)
        {
            const ResourceBuffer_Entry* e = ResourceBuffer_pEntryAt(&m_buffer, off);
            EXPECT_EQ(e->LinkType.u32Prev, u32Prev);
            forward.push_back(off);
            u32Prev = off;
            off = e->LinkType.u32Next;
        }
        EXPECT_EQ(root.u32Tail, u32Prev);
        EXPECT_EQ(root.u32Count, forward.size());
        EXPECT_EQ(forward.size(), uExpected);
        return forward;
    }

    uint32_t Offset(const void* pData)
    {
        // Turns a data pointer into the offset of its header, the form the lists use: data at byte
        // 3996 of the block gives 3964.
        return uint32_t(static_cast<const int8_t*>(pData) - m_pBlock) - 32;
    }

    static constexpr uint32_t kSize = 4096;
    int8_t* m_pBlock = nullptr;
    ResourceBuffer_ResourceBuffer m_buffer{};
};

// The header takes 32 of the 4,096 bytes, leaving 4,064 for data. The alignment of 4 is kept as
// the mask 3, and the end pointer stands 32 bytes before the real end, the last place a header
// could start.
TEST_F(ResourceBufferTest, InitMakesOneFreeEntry)
{
    const std::vector<EntryView> all = Check();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].u32Size, kSize - 32);
    EXPECT_EQ(m_buffer.s16Align, 3);
    EXPECT_EQ(m_buffer.pResourceBufferEnd, m_pBlock + kSize - 32);
}

// The first request ends at the block's end: 100 bytes and a header put it at 3964. The second
// takes 40 + 32 = 72 bytes below it, at 3892. The free entry stays at offset 0 and shrinks to
// 3,860 bytes.
TEST_F(ResourceBufferTest, EntriesAreCutFromTheEndRoundedToTheAlignment)
{
    void* a = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(1), 100);
    void* b = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(2), 37);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Offset(a), kSize - 132);
    EXPECT_EQ(Offset(b), kSize - 132 - 72);  // 37 rounds up to 40
    EXPECT_EQ(ResourceBuffer_pGetEntry(b)->u32DataSize, 40u);
    EXPECT_EQ(ResourceBuffer_GetUserCount(a), 1);
    EXPECT_EQ(static_cast<void*>(ResourceBuffer_pGetEntry(a)->pOwner), Owner(1));
    const std::vector<EntryView> all = Check();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].u32Size, kSize - 32 - 132 - 72);
    // The used list keeps the order of handing out.
    EXPECT_EQ(m_buffer.ResourceEntryListUsed.u32Head, Offset(a));
}

TEST_F(ResourceBufferTest, ALeftoverOfAHeaderOrLessTakesTheWholeEntry)
{
    // Leaves exactly 32 bytes beside the request: no room for a header and data.
    void* a = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(1), kSize - 32 - 32);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Offset(a), 0u);
    EXPECT_EQ(ResourceBuffer_pGetEntry(a)->u32DataSize, kSize - 32);
    ASSERT_EQ(Check().size(), 1u);
    EXPECT_EQ(m_buffer.ResourceEntryListFree.u32Count, 0u);

    // With 36 bytes left over the free entry keeps 4.
    ResourceBuffer_DecrementUserCount(a);
    ResourceBuffer_FreeUnusedEntry(&m_buffer, static_cast<int8_t*>(a));
    // This asks for 4,028 bytes, so 36 remain: a 32-byte header and 4 bytes of data. The new
    // entry's header therefore lands at offset 36.
    void* b = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(2), kSize - 32 - 36);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Offset(b), 36u);
    EXPECT_EQ(Check()[0].u32Size, 4u);
}

TEST_F(ResourceBufferTest, FreeingThreeNeighboursInAnyOrderLeavesOneEntry)
{
    // next_permutation only visits all six orders when it starts from the sorted one. Between them
    // they free an entry with no free neighbour, with one on either side, and with one on both.
    std::vector<int> order = {0, 1, 2};
    do
    {
        ResourceBuffer_Abort(&m_buffer);
        // Gives the single entry's data the 0xFF pattern that Check demands of free memory, so
        // each round starts from the same bytes.
        ResourceBuffer_MemFill(ResourceBuffer_pEntryAt(&m_buffer, 0), 0xFF);
        // Take the whole block in three entries so the merge covers everything.
        void* p[3];
        p[0] = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(10), 1000);
        p[1] = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(11), 1000);
        // The third size works out at 2,000, so three headers and 1,000 + 1,000 + 2,000 bytes fill
        // the 4,096 exactly and no free entry is left over.
        p[2] = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(12), kSize - 32 * 3 - 2000);
        ASSERT_EQ(Check().size(), 3u);
        for (int i : order)
        {
            ResourceBuffer_DecrementUserCount(p[i]);
            ResourceBuffer_FreeUnusedEntry(&m_buffer, static_cast<int8_t*>(p[i]));
            Check();
        }
        const std::vector<EntryView> all = Check();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].u32Size, kSize - 32);
        EXPECT_EQ(all[0].u16Type, RESOURCEBUFFER_TYPE_FREE);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(ResourceBufferTest, EntriesWithUsersAreNeverTakenBack)
{
    void* a = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(1), 1000);
    void* b = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(2), 1000);
    void* c = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(3), 1000);
    ResourceBuffer_DecrementUserCount(b);

    ResourceBuffer_FreeUnusedEntry(&m_buffer, static_cast<int8_t*>(a));  // one user: kept
    EXPECT_TRUE(g_removed.empty());
    // A needed size of 0 means no entry is ever enough, so the sweep passes over every unused
    // entry and answers null. Only b has no users; a and c on either side of it stay.
    EXPECT_EQ(ResourceBuffer_ReclaimUnusedEntries(&m_buffer, 0), nullptr);
    ASSERT_EQ(g_removed.size(), 1u);
    EXPECT_EQ(g_removed[0].first, Owner(2));
    EXPECT_EQ(g_removed[0].second, b);
    EXPECT_EQ(ResourceBuffer_GetUserCount(a), 1);
    EXPECT_EQ(ResourceBuffer_GetUserCount(c), 1);
    EXPECT_EQ(m_buffer.ResourceEntryListUsed.u32Count, 2u);
    Check();
}

TEST_F(ResourceBufferTest, ReclaimingStopsAtTheFirstEntryLargeEnough)
{
    void* a = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(1), 1000);
    void* b = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(2), 1000);
    void* c = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(3), 1000);
    void* d = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(4), 900);
    ASSERT_NE(d, nullptr);
    // All four become unused, so from here on only the size asked for decides how many are taken
    // back.
    for (void* p : {a, b, c, d})
    {
        ResourceBuffer_DecrementUserCount(p);
    }
    // a frees alone (1,000 bytes); b merges into a (2,032): enough for 1,500; c and d stay.
    ResourceBuffer_Entry* pFree = ResourceBuffer_ReclaimUnusedEntries(&m_buffer, 1500);
    ASSERT_NE(pFree, nullptr);
    EXPECT_EQ(pFree->u32DataSize, 2032u);
    // Entries are cut from the end downwards, so b lies below a. The merged entry keeps the lower
    // header, which is b's, and gains a's header as data: 1,000 + 32 + 1,000 = 2,032.
    EXPECT_EQ(pFree, ResourceBuffer_pGetEntry(b));
    ASSERT_EQ(g_removed.size(), 2u);
    EXPECT_EQ(g_removed[1].first, Owner(2));
    EXPECT_EQ(m_buffer.ResourceEntryListUsed.u32Count, 2u);
    Check();

    // A request that only fits after reclaiming takes the room of unused entries.
    void* e = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(5), 3000);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(g_removed.size(), 3u);  // c merged with the free a-b: enough
    EXPECT_EQ(g_removed[2].first, Owner(3));
    Check();
}

// Abort drops the used entries without calling the owners, unlike Destroy. The next request is cut
// as from a new buffer: 64 + 32 bytes from the end, at kSize - 96.
TEST_F(ResourceBufferTest, AfterAbortTheFirstRequestIsCarvedFromTheEnd)
{
    ASSERT_NE(ResourceBuffer_GetResourceMemory(&m_buffer, Owner(1), 500), nullptr);
    ResourceBuffer_Abort(&m_buffer);
    EXPECT_TRUE(g_removed.empty());
    EXPECT_EQ(m_buffer.ResourceEntryListUsed.u32Count, 0u);
    void* a = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(2), 64);
    EXPECT_EQ(Offset(a), kSize - 96);
}

// Destroy ignores use counts: b has two users and its owner is still told. Owners are told in the
// order they were served, and one entry remains in the address list.
TEST_F(ResourceBufferTest, DestroyTellsEveryOwner)
{
    void* a = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(1), 10);
    void* b = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(2), 10);
    ResourceBuffer_IncrementUserCount(b);
    ResourceBuffer_Destroy(&m_buffer);
    ASSERT_EQ(g_removed.size(), 2u);
    EXPECT_EQ(g_removed[0], std::make_pair(Owner(1), a));
    EXPECT_EQ(g_removed[1], std::make_pair(Owner(2), b));
    EXPECT_EQ(m_buffer.ResourceEntryListUsed.u32Count, 0u);
    EXPECT_EQ(m_buffer.ResourceEntryList.u32Count, 1u);
}

TEST_F(ResourceBufferTest, FaultsAreRefused)
{
    // No room even after reclaiming.
    void* a = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(1), 3000);
    EXPECT_EQ(ResourceBuffer_GetResourceMemory(&m_buffer, Owner(2), 3000), nullptr);
    // Rounding this size up to a multiple of 4 in 32 bits would wrap to 0, so it has to be refused
    // before it can look like a tiny request.
    EXPECT_EQ(ResourceBuffer_GetResourceMemory(&m_buffer, Owner(2), 0xFFFFFFFFu), nullptr);
    EXPECT_TRUE(g_removed.empty());

    // A count of 0 stays 0; a count at its top stays there.
    ResourceBuffer_DecrementUserCount(a);
    ResourceBuffer_DecrementUserCount(a);
    EXPECT_EQ(ResourceBuffer_GetUserCount(a), 0);
    // Written straight into the header to reach the top of the 16-bit count without 65,535 calls.
    // One more step would wrap it to 0 and make an entry in use look unused.
    ResourceBuffer_pGetEntry(a)->u16UseCount = 0xFFFF;
    ResourceBuffer_IncrementUserCount(a);
    EXPECT_EQ(ResourceBuffer_GetUserCount(a), 0xFFFF);
    // With the count back at 0 the entry could be freed, so the refusals below come from the wrong
    // addresses and not from a remaining user.
    ResourceBuffer_pGetEntry(a)->u16UseCount = 0;

    // Addresses that are no used entry's data.
    int8_t* p = static_cast<int8_t*>(a);
    ResourceBuffer_FreeUnusedEntry(&m_buffer, p + 4);
    ResourceBuffer_FreeUnusedEntry(&m_buffer, m_pBlock + 32);  // the free entry's data
    ResourceBuffer_FreeUnusedEntry(&m_buffer, nullptr);
    EXPECT_TRUE(g_removed.empty());
    EXPECT_EQ(m_buffer.ResourceEntryListUsed.u32Count, 1u);
    Check();

    // A block that cannot hold one entry, or a bad alignment, is refused.
    ResourceBuffer_ResourceBuffer bad{};
    // 32 bytes hold a header and no data. The refusals after the failed request cover an alignment
    // that is no power of two, a block that starts off the 4-byte boundary, and a null block.
    EXPECT_FALSE(ResourceBuffer_Init(&bad, m_pBlock, 32, 4, nullptr));
    EXPECT_EQ(ResourceBuffer_GetResourceMemory(&bad, Owner(1), 1), nullptr);
    EXPECT_FALSE(ResourceBuffer_Init(&bad, m_pBlock, 1024, 6, nullptr));
    EXPECT_FALSE(ResourceBuffer_Init(&bad, m_pBlock + 2, 1024, 4, nullptr));
    EXPECT_FALSE(ResourceBuffer_Init(&bad, nullptr, 1024, 4, nullptr));
}

// Keeps a model of each live entry's address and use count beside the real buffer. Of 100 draws,
// 40 request, 15 add a user, 30 drop one, 12 free one entry and 3 sweep; with nothing live each
// call is a request.
TEST_F(ResourceBufferTest, TenThousandSeededCallsKeepTheInvariants)
{
    struct Live
    {
        void* pData;
        uint16_t u16Count;
    };
    std::map<uintptr_t, Live> live;  // by owner id, in handing-out order of ids
    uintptr_t uNextOwner = 1;
    Rand_srand(20261212);
    for (int iCall = 0; iCall < 10000; ++iCall)
    {
        g_removed.clear();
        const int iOp = Rand_rand() % 100;
        // Taken before the call, because the call itself may drop owners. Only ids that had no
        // users at this moment may turn up in the callback's list.
        std::set<uintptr_t> zeroBefore;
        for (const auto& [id, l] : live)
        {
            if (l.u16Count == 0)
            {
                zeroBefore.insert(id);
            }
        }
        if (iOp < 40 || live.empty())
        {
            const uint32_t u32Size = 1 + Rand_rand() % 600;
            void* p = ResourceBuffer_GetResourceMemory(&m_buffer, Owner(uNextOwner), u32Size);
            if (p != nullptr)
            {
                EXPECT_GE(ResourceBuffer_pGetEntry(p)->u32DataSize, u32Size);
                live[uNextOwner] = {p, 1};
            }
            // Ids go up even when the request fails and are not used again. Rising ids therefore
            // stand for the order of handing out, which the sorted check at the end relies on.
            ++uNextOwner;
        }
        else
        {
            auto it = live.begin();
            std::advance(it, Rand_rand() % live.size());
            if (iOp < 55)
            {
                ResourceBuffer_IncrementUserCount(it->second.pData);
                ++it->second.u16Count;
            }
            else if (iOp < 85)
            {
                if (it->second.u16Count > 0)
                {
                    ResourceBuffer_DecrementUserCount(it->second.pData);
                    --it->second.u16Count;
                }
            }
            else if (iOp < 97)
            {
                // The entry may still have users. The model does not look first: if the buffer
                // freed it anyway, its id would be missing from zeroBefore and the check below
                // would fail.
                ResourceBuffer_FreeUnusedEntry(&m_buffer, static_cast<int8_t*>(it->second.pData));
            }
            else
            {
                ResourceBuffer_ReclaimUnusedEntries(&m_buffer, 0);
            }
        }
        // Every owner told was unused and is gone; nobody with users was told.
        for (const auto& [pOwner, pData] : g_removed)
        {
            const uintptr_t id = reinterpret_cast<uintptr_t>(pOwner);
            ASSERT_TRUE(zeroBefore.count(id)) << "call " << iCall << " owner " << id;
            EXPECT_EQ(live[id].pData, pData);
            live.erase(id);
        }
        for (const auto& [id, l] : live)
        {
            ASSERT_EQ(ResourceBuffer_GetUserCount(l.pData), l.u16Count) << "call " << iCall;
            ASSERT_EQ(static_cast<void*>(ResourceBuffer_pGetEntry(l.pData)->pOwner), Owner(id));
        }
        Check();
        ASSERT_EQ(m_buffer.ResourceEntryListUsed.u32Count, live.size()) << "call " << iCall;
        // Check uses EXPECT, which lets the test run on. Stopping here names the first call that
        // broke a rule, before later calls bury it under follow-on failures.
        if (HasFailure())
        {
            FAIL() << "after call " << iCall;
        }
    }
    // The used list keeps the order of handing out.
    std::vector<uintptr_t> order;
    for (uint32_t off = m_buffer.ResourceEntryListUsed.u32Head; off != RESOURCEBUFFER_NO_ENTRY;
         off = ResourceBuffer_pEntryAt(&m_buffer, off)->LinkType.u32Next)
    {
        order.push_back(
            reinterpret_cast<uintptr_t>(ResourceBuffer_pEntryAt(&m_buffer, off)->pOwner));
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_GT(uNextOwner, 3000u);
}

}  // namespace
