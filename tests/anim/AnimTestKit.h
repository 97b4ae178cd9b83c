#pragma once
// Builds plain (not compressed) channel data in one block, as the decoder lays it out, for
// tests of the animation runtime. Lists, records, key times and values are written in place, so
// their block-relative references hold.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "src/anim/AnimData.h"
#include "src/anim/Hier.h"
#include "src/core/memory/Mem.h"

// One channel to build. A sharing channel (iShare >= 0) names the channel of the same list
// whose key times it uses and has no key times of its own; it still has one value per key.
template <typename TValue>
struct AnimTest_Channel
{
    uint32_t u32Node;
    std::vector<float> afKeys;
    std::vector<TValue> aValues;
    int iShare = -1;
};

using AnimTest_BoolChannel = AnimTest_Channel<int32_t>;
using AnimTest_TransChannel = AnimTest_Channel<Vector3_tVector>;
using AnimTest_QuatChannel = AnimTest_Channel<Vector4_structVector>;

class AnimTest_Block
{
public:
    explicit AnimTest_Block(size_t uBytes = 1 << 16);

    // Bytes of the block, 16-byte aligned.
    void* Take(size_t uBytes, size_t uAlign = 4);

    _CHANNEL_LIST_BOOL* BoolList(const std::vector<AnimTest_BoolChannel>& channels);
    _CHANNEL_LIST_TRANS* TransList(const std::vector<AnimTest_TransChannel>& channels);
    _CHANNEL_LIST_QUAT* QuatList(const std::vector<AnimTest_QuatChannel>& channels);

private:
    struct _Free
    {
        void operator()(void* p) const;
    };
    std::unique_ptr<uint8_t, _Free> m_pBlock;
    size_t m_uSize;
    size_t m_uUsed = 0;
};

// A heap over memory owned by the fixture, installed as one of the animation heaps for the
// lifetime of the object (the previous heap comes back afterwards).
class AnimTest_Heap
{
public:
    AnimTest_Heap(Mem_tHeap** ppSlot, size_t uBytes, int iAlign = 16, size_t uOffset = 0);
    ~AnimTest_Heap();
    Mem_tHeap heap{};

private:
    Mem_tHeap** m_ppSlot;
    Mem_tHeap* m_pPrevious;
    std::vector<uint8_t> m_memory;
};

// A skeleton of n nodes with identity map, the given flags and rest transforms, owning its
// nodes and map.
struct AnimTest_Skeleton
{
    explicit AnimTest_Skeleton(const std::vector<uint32_t>& au32Flags);
    std::vector<tHierarchyNode> nodes;
    std::vector<uint8_t> map;
    tHierarchy hier{};
};

// Unit rotation by a radians about the axis (x, y, z), which need not be unit length.
Vector4_structVector AnimTest_AxisAngle(float x, float y, float z, float a);
