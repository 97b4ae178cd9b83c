/*
 * Builds the memory that animation runtime tests work on: channel lists in one block, a heap put
 * into a global slot for a while, and a skeleton over its own vectors. The three list builders
 * share _List, which takes the list, then all its records, then each channel's key times and
 * values from the block in turn. Nothing is given back singly; pointers from Take last as long as
 * the block.
 */
#include "AnimTestKit.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>

void AnimTest_Block::_Free::operator()(void* p) const
{
    std::free(p);
}

// aligned_alloc expects a size that is a multiple of the alignment, so pass multiples of 16.
AnimTest_Block::AnimTest_Block(size_t uBytes)
    : m_pBlock(static_cast<uint8_t*>(std::aligned_alloc(16, uBytes))), m_uSize(uBytes)
{
    // A non-zero fill makes a field the builder forgot to set stand out instead of passing for
    // zero or null.
    std::memset(m_pBlock.get(), 0xCD, uBytes);
}

void* AnimTest_Block::Take(size_t uBytes, size_t uAlign)
{
    // Rounds the offset up: 70 with alignment 16 becomes 80. The block itself starts on a 16-byte
    // boundary, so alignments up to 16 hold for the address too.
    m_uUsed = (m_uUsed + uAlign - 1) / uAlign * uAlign;
    if (m_uUsed + uBytes > m_uSize)
    {
        std::fprintf(stderr, "AnimTest_Block of %zu bytes is full\n", m_uSize);
        std::abort();
    }
    void* p = m_pBlock.get() + m_uUsed;
    m_uUsed += uBytes;
    return p;
}

template <typename TList, typename TRecord, typename TValue>
static TList* _List(AnimTest_Block* pBlock, const std::vector<AnimTest_Channel<TValue>>& channels,
                    size_t uValueAlign)
{
    auto* pList = static_cast<TList*>(pBlock->Take(sizeof(TList)));
    // The records are taken together before any channel data, so their addresses are fixed and a
    // channel may share with one later in the list.
    auto* pRecords = static_cast<TRecord*>(pBlock->Take(sizeof(TRecord) * channels.size()));
    pList->u32_NumChannels = static_cast<uint32_t>(channels.size());
    pList->p_Channel.set(channels.empty() ? nullptr : pRecords);
    for (size_t i = 0; i < channels.size(); ++i)
    {
        const AnimTest_Channel<TValue>& c = channels[i];
        TRecord* r = &pRecords[i];
        r->channel_data.u32_anim_node_index = c.u32Node;
        if (c.iShare >= 0)
        {
            // A sharing record holds no count: s32_NumKeys carries the other channel's index less
            // the base, and p_keys points at that channel's record instead of at floats.
            r->channel_data.s32_NumKeys = c.iShare - ANIMDATA_SHARED_CHANNEL_BASE;
            r->channel_data.p_keys.set(&pRecords[c.iShare]);
        }
        else
        {
            r->channel_data.s32_NumKeys = static_cast<int32_t>(c.afKeys.size());
            auto* pfKeys = static_cast<float*>(pBlock->Take(sizeof(float) * c.afKeys.size()));
            if (!c.afKeys.empty())
            {
                std::memcpy(pfKeys, c.afKeys.data(), sizeof(float) * c.afKeys.size());
            }
            r->channel_data.p_keys.set(c.afKeys.empty() ? nullptr : pfKeys);
        }
        // Key times can end on any multiple of 4, so values are aligned on their own: quaternions
        // after keys ending at offset 92 start at 96.
        auto* pValues =
            static_cast<TValue*>(pBlock->Take(sizeof(TValue) * c.aValues.size(), uValueAlign));
        if (!c.aValues.empty())
        {
            std::memcpy(pValues, c.aValues.data(), sizeof(TValue) * c.aValues.size());
        }
        r->keyvalues.set(c.aValues.empty() ? nullptr : pValues);
    }
    return pList;
}

_CHANNEL_LIST_BOOL* AnimTest_Block::BoolList(const std::vector<AnimTest_BoolChannel>& channels)
{
    return _List<_CHANNEL_LIST_BOOL, _CHANNEL_BOOL>(this, channels, 4);
}

_CHANNEL_LIST_TRANS* AnimTest_Block::TransList(const std::vector<AnimTest_TransChannel>& channels)
{
    return _List<_CHANNEL_LIST_TRANS, _CHANNEL_TRANS>(this, channels, 4);
}

_CHANNEL_LIST_QUAT* AnimTest_Block::QuatList(const std::vector<AnimTest_QuatChannel>& channels)
{
    return _List<_CHANNEL_LIST_QUAT, _CHANNEL_QUAT>(this, channels, 16);
}

// The slot's old heap is saved before the body overwrites the slot. The 64 spare bytes cover the
// rounding up to 16.
AnimTest_Heap::AnimTest_Heap(Mem_tHeap** ppSlot, size_t uBytes, int iAlign, size_t uOffset)
    : m_ppSlot(ppSlot), m_pPrevious(*ppSlot), m_memory(uBytes + 64 + uOffset)
{
    // Start uOffset bytes past a 16-byte boundary, so tests can place the heap off alignment.
    uintptr_t uStart = reinterpret_cast<uintptr_t>(m_memory.data());
    // From address 1001 with uOffset 4 the heap starts at 1008 + 4 = 1012.
    uStart = (uStart + 15) / 16 * 16 + uOffset;
    Mem_InitAHeap(&heap, "test animation heap", uStart, uBytes, iAlign, 0);
    *ppSlot = &heap;
}

// Heaps nested on the same slot must end in reverse order, or the slot is left with the wrong one.
AnimTest_Heap::~AnimTest_Heap()
{
    *m_ppSlot = m_pPrevious;
}

AnimTest_Skeleton::AnimTest_Skeleton(const std::vector<uint32_t>& au32Flags)
    : nodes(au32Flags.size()), map(au32Flags.size())
{
    for (size_t i = 0; i < au32Flags.size(); ++i)
    {
        nodes[i] = tHierarchyNode{};
        nodes[i].u32_UID = static_cast<uint32_t>(i);
        nodes[i].u32_type = au32Flags[i];
        nodes[i].restOrientation = {0.0f, 0.0f, 0.0f, 1.0f};
        map[i] = static_cast<uint8_t>(i);
    }
    hier.num_nodes = static_cast<uint8_t>(au32Flags.size());
    // hier points into the vectors, so neither may be resized afterwards. The counts are bytes,
    // which limits a skeleton to 255 nodes.
    hier.nodes = nodes.data();
    hier.maplist = map.data();
    hier.maplist_length = static_cast<uint8_t>(au32Flags.size());
    hier.fScale = 1.0f;
}

Vector4_structVector AnimTest_AxisAngle(float x, float y, float z, float a)
{
    const float fLength = std::sqrt(x * x + y * y + z * z);
    // Dividing by the length lets the axis have any size but zero: (0, 0, 2) turned by pi gives s
    // = 0.5 and the quaternion (0, 0, 1, 0).
    const float s = std::sin(a / 2.0f) / fLength;
    return {x * s, y * s, z * s, std::cos(a / 2.0f)};
}
